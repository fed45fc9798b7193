// Shared set-up of the shell tests: a fresh home, the shared state back at its start values,
// and a scripted dialog service that records every dialog and answers from a script.
#pragma once

#include <QAbstractItemView>
#include <QLineEdit>
#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

#include "shell/app/DialogService.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/window/MainWindow.h"
#include "support/TestSupport.h"

namespace quillon {
class THotKeys;
}

namespace quillon::test {

class ScriptedDialogs : public DialogService {
public:
  // Answers that stand for a key pressed on the question: the result its window gives then
  // (the real windows' answers are checked against these in DialogWindowsTest).
  static constexpr int kEnter = -1;   // the default button, or the first one when none is named
  static constexpr int kEscape = -2;  // "Cancel", the only button, or none at all
  static int keyResult(const TMessageDialog &dialog, int key) {
    if (key == kEnter)
      return dialog.defaultResult != mrNone ? dialog.defaultResult
                                            : (dialog.buttons.isEmpty() ? mrNone : dialog.buttons[0].result);
    for (const TDialogButton &button : dialog.buttons)
      if (button.result == mrCancel)
        return mrCancel;
    return dialog.buttons.size() == 1 ? dialog.buttons[0].result : int(mrNone);
  }
  int showMessage(const TMessageDialog &dialog) override {
    shown.append(dialog);
    if (answers.empty())
      return mrNone;
    const int answer = answers.front();
    answers.pop_front();
    return answer == kEnter || answer == kEscape ? keyResult(dialog, answer) : answer;
  }
  QStringList showFileDialog(const TFileDialogRequest &request) override {
    fileRequests.append(request);
    if (fileAnswers.empty())
      return {};
    QStringList answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }
  // The program's own modal dialogs (language tags, ...): each is handed to the next script
  // step, which works its controls and returns the result; without one it is cancelled.
  int showModalDialog(QDialog &dialog) override {
    ++modalShown;
    if (modalAnswers.empty())
      return 0;
    auto answer = std::move(modalAnswers.front());
    modalAnswers.pop_front();
    return answer(dialog);
  }
  // The shortcut capture: each call takes the next scripted key (nothing: cancelled).
  std::optional<TCapturedKey> captureShortcut(const QString &command) override {
    ++captureShown;
    captureCommands << command;
    if (captureAnswers.empty())
      return std::nullopt;
    const std::optional<TCapturedKey> answer = captureAnswers.front();
    captureAnswers.pop_front();
    return answer;
  }
  QList<TMessageDialog> shown;
  std::deque<int> answers;
  QList<TFileDialogRequest> fileRequests;
  std::deque<QStringList> fileAnswers;  // one list of chosen names per file dialog
  int modalShown = 0;
  std::deque<std::function<int(QDialog &)>> modalAnswers;
  int captureShown = 0;
  QStringList captureCommands;  // what each capture was asked for
  std::deque<std::optional<TCapturedKey>> captureAnswers;
};

// Scripted dialogs with the program's real shortcut capture dialog behind the capture: the key a
// script step presses in it becomes the shortcut.
class CaptureThroughTheDialog : public ScriptedDialogs {
public:
  std::optional<TCapturedKey> captureShortcut(const QString &command) override {
    return DialogService::captureShortcut(command);
  }
};

// What stands under the name of a file a run is about to write: nothing, a file of the user's
// (asked about before it is replaced, with "Cancel" for Enter and Escape), or a file this program
// wrote before (replaced without a question).
enum class TFileThere { Nothing, UsersFile, OwnEarlierFile };
struct TReplaceQuestionCase {
  const char *name;
  TFileThere there;
  int key;  // the answer to the question, where one is asked
};
// Every way the question before replacing a file of the user's can go.
inline constexpr TReplaceQuestionCase kReplaceQuestionCases[] = {
    {"no file there", TFileThere::Nothing, ScriptedDialogs::kEnter},
    {"a file of the user's there, Enter", TFileThere::UsersFile, ScriptedDialogs::kEnter},
    {"a file of the user's there, Escape", TFileThere::UsersFile, ScriptedDialogs::kEscape},
    {"a file of the user's there, replaced", TFileThere::UsersFile, mrOk},
    {"this program's own earlier file there", TFileThere::OwnEarlierFile, ScriptedDialogs::kEnter},
};

// Puts the options records of the features (the settings file's sections) back to their start
// values.
void ResetFeatureSettings();

// Writes a German catalogue of the test's own into `folder`: every caption, message and help
// text is its English text marked "DE·", so that each translated text is told from its English
// one. Entries name their text by its English value only (each value once), which keeps the
// reader's parse small.
void WriteMarkedGermanCatalogue(const QString &folder);

class ShellTest : public QuillonHomeTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // Installs a scripted dialog service; the returned object stays owned by the service.
  ScriptedDialogs *scriptDialogs();
  // A main window as the design builds it (start-up not yet run).
  TFrm_uvo &window();
  // Closes the main window as the user does; the program would end after it, the test does not.
  bool closeWindow();
  // Clicks the window's button of that name as the user does; fails the test when there is none.
  void clickButton(const char *name);
  // Builds every page and part the window builds on its first showing, for a test that works
  // controls of several pages by name.
  void buildEveryPage();

private:
  std::unique_ptr<TFrm_uvo> m_window;
};

// A window created as the design builds it, with scripted dialogs, shown and painted (the
// program's start-up not run): what a test of its bars, menus and drop targets needs.
class ShownWindowTest : public ShellTest {
protected:
  void SetUp() override;
};

// The started window as a user meets it: scripted dialogs, the hotkeys store with its default
// keys, the window created, shown and active (so that keys reach the focused control), at its
// default size. Helpers drive it by clicks and keys.
class StartedWindowTest : public ShellTest {
protected:
  StartedWindowTest();
  ~StartedWindowTest() override;
  void SetUp() override;
  void TearDown() override;
  // Runs in the fresh home before the window starts (to write its settings file, say).
  virtual void beforeStart() {}
  template <class T = QWidget>
  T *comp(const char *name) {
    return window().comp<T>(QLatin1String(name));
  }
  // The edit a user types into for a named field (the edit of a labelled edit or an editable
  // combo box).
  QLineEdit *field(const char *name);
  // A left click on the row of a list or tree.
  void clickRow(QAbstractItemView *view, const QModelIndex &index);
  // A key pressed where the focus is.
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

  ScriptedDialogs *dialogs = nullptr;

private:
  std::unique_ptr<THotKeys> m_store;
};

// A write into Matroska files that a command started runs off the window's thread: it still
// runs when the command has returned (false when none does), and this waits for its end.
inline bool awaitMatroskaWrite() {
  const bool running = MatroskaSaveRunning();
  EXPECT_TRUE(waitUntil([] { return !MatroskaSaveRunning(); }));
  return running;
}

}  // namespace quillon::test
