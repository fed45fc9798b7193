// Shared set-up of the OGG/OGM editor tests: a fresh home, the shared state and the editor's
// options at their start values, a main window as the design builds it with its bars wired, the
// editor on it as the active editor, and a dialog service that records and answers dialogs.
#pragma once

#include "editors/ogg/OggEditor.h"
#include "shell/app/DialogService.h"
#include "shell/window/MainWindow.h"
#include "support/FixturePage.h"
#include "support/TestSupport.h"

#include <deque>
#include <memory>

namespace quillon::test {

class OggDialogs : public DialogService {
public:
  int showMessage(const TMessageDialog &dialog) override {
    shown.append(dialog);
    if (answers.empty())
      return mrOk;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  QStringList showFileDialog(const TFileDialogRequest &request) override {
    fileRequests.append(request);
    if (fileAnswers.empty())
      return {};
    QStringList answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }
  QList<TMessageDialog> shown;
  std::deque<int> answers;  // one result per message box, then mrOk
  QList<TFileDialogRequest> fileRequests;
  std::deque<QStringList> fileAnswers;  // one list of chosen names per file dialog
};

class OggEditorTest : public QuillonHomeTest {
protected:
  void SetUp() override;
  void TearDown() override;

  TFrm_uvo &window() { return *m_window; }
  TOGG &editor() { return *m_editor; }
  // Frees the editor before the window, as closing the program does.
  void resetEditor() { m_editor.reset(); }
  OggDialogs &dialogs() { return *m_dialogs; }
  template <class T>
  T *comp(const char *name) {
    return m_window->comp<T>(QLatin1String(name));
  }

  // A new tab (without an automatic chapter) holding chapters from "Name@HH:MM:SS.mmm" words
  // ("-" for an empty name); it becomes the current tab.
  TOGGTab *tabWith(const QString &description);
  // The chapters of a tab as "Name@time" words, the focused one marked with "*".
  static std::string chaptersOf(const TOGGTab *tab);
  std::string current() const { return chaptersOf(m_editor->CurrentTab()); }
  // The page captions and the slots ("Tag") of the pages, in page order.
  QStringList pageCaptions() const;
  QList<int> pageTags() const;
  QString statusText() const;

private:
  std::unique_ptr<TFrm_uvo> m_window;
  FixturePage<TOGG> m_editor;
  OggDialogs *m_dialogs = nullptr;
};

}  // namespace quillon::test
