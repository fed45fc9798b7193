// Shared set-up of the tags editor tests: a fresh home, the shared state and the editor's
// options at their start values, a main window as the design builds it with the shell's bars,
// the tags editor on it, and a scripted dialog service.
#pragma once

#include "mkvtools/tags/TagsEditor.h"
#include "shell/ShellTestSupport.h"
#include "shell/window/MainWindow.h"
#include "support/FixturePage.h"
#include "support/MatroskaTagsTestSupport.h"
#include "support/TestSupport.h"

#include <memory>

namespace quillon::test {

class TagsEditorTest : public QuillonHomeTest {
protected:
  void SetUp() override;
  void TearDown() override;

  TFrm_uvo &window() { return *m_window; }
  TMT_Tags &editor() { return *m_editor; }
  ScriptedDialogs &dialogs() { return *m_dialogs; }
  // A new tab holding the tags of a description (see tagsFrom), filled into its tree.
  TMT_TagsTab *tabWith(const QString &description);
  // The current tab's tags in the compact form of tagsDump ("(no tab)" without one).
  QString currentTags() const;
  // The visible page captions, in page order.
  QStringList pageCaptions() const;
  // Whether the tab list and the pages are in the same order, the current index follows the
  // shown page and every tree matches its tags.
  ::testing::AssertionResult tabsInStep() const;
  // The text of the status bar.
  QString statusText() const;
  template <class T>
  T *comp(const char *name) const {
    return m_window->comp<T>(QLatin1String(name));
  }

private:
  std::unique_ptr<TFrm_uvo> m_window;
  FixturePage<TMT_Tags> m_editor;
  ScriptedDialogs *m_dialogs = nullptr;
};

}  // namespace quillon::test
