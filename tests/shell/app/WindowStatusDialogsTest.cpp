// Two main windows, each with its own status bar, options and run state: a status, a message
// dialog or a file dialog asked for by the second window (the window itself, a control or item
// in it, one of its commands) shows in the second window and leaves the first as it was.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>

#include <functional>
#include <memory>

#include "headless/texts/TextCatalogue.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/PageHelp.h"
#include "shell/window/WindowMenus.h"

namespace quillon::test {
namespace {

const QString kBefore = QStringLiteral("before");

// Records, for each message, the status colours of both windows while it was open.
class WindowRecordingDialogs : public ScriptedDialogs {
public:
  int showMessage(const TMessageDialog &dialog) override {
    firstColours.append(WindowStateOf(first).Run.StatusColor);
    secondColours.append(WindowStateOf(second).Run.StatusColor);
    return ScriptedDialogs::showMessage(dialog);
  }
  const TFrm_uvo *first = nullptr;
  const TFrm_uvo *second = nullptr;
  QList<TColor> firstColours, secondColours;
};

class WindowStatusDialogsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    SetMainWindow(&window());
    // The second window's options differ from the first's in every colour the tests read.
    m_options.ColorOK = 0x00010203;
    m_options.ColorWarning = 0x00040506;
    m_options.ColorError = 0x00070809;
    m_options.ColorHelp = 0x000A0B0C;
    m_options.ShowHelpStB = true;
    m_second = std::make_unique<TFrm_uvo>(TWindowState{m_options, m_run});
    auto recorder = std::make_unique<WindowRecordingDialogs>();
    dialogs = recorder.get();
    dialogs->first = &window();
    dialogs->second = m_second.get();
    SetDialogService(std::move(recorder));
    for (TFrm_uvo *form : {&window(), m_second.get()}) statusBar(*form)->setPanelText(kBefore);
    RunState().StatusColor = clBtnFace;
    m_run.StatusColor = clBtnFace;
  }
  void TearDown() override {
    m_second.reset();
    ShellTest::TearDown();
  }
  TFrm_uvo &first() { return window(); }
  TFrm_uvo &second() { return *m_second; }
  static TStatusBar *statusBar(TFrm_uvo &form) { return form.comp<TStatusBar>(QStringLiteral("StB_uvo")); }
  static QString statusText(TFrm_uvo &form) { return statusBar(form)->panelText(); }
  // The objects a caller of the second window may hand over: the window, a control in it, an
  // item (not a widget) it owns, and an action of its menus.
  QList<std::pair<const char *, const QObject *>> ownersInSecond() {
    return {{"window", &second()},
            {"control", statusBar(second())->panel()},
            {"item", second().comp<TOpenDialog>(QStringLiteral("OpD_uvo"))},
            {"menu action", second().PageControls<TMainMenu>().Mit_uvo_Editors_OpenFileRecentItems[0].get()}};
  }

  TWindowOptions m_options = WindowOptions();
  TRunState m_run;
  WindowRecordingDialogs *dialogs = nullptr;

private:
  std::unique_ptr<TFrm_uvo> m_second;
};

TEST_F(WindowStatusDialogsTest, AStatusShowsInTheWindowOfItsOwnerOnly) {
  for (const auto &[what, owner] : ownersInSecond()) {
    SCOPED_TRACE(what);
    ASSERT_EQ(MainWindowOf(owner), &second());
    ShowStatus(owner, m_options.ColorOK, QStringLiteral("saved"), false);
    EXPECT_EQ(statusText(second()), QStringLiteral("saved"));
    EXPECT_EQ(m_run.StatusColor, m_options.ColorOK);
    EXPECT_EQ(statusText(first()), kBefore);
    EXPECT_EQ(RunState().StatusColor, clBtnFace);

    // Help goes by the owner's window's options and colour.
    WindowOptions().ShowHelpStB = false;
    ShowStatusHelp(owner, QStringLiteral("help"), false);
    EXPECT_EQ(statusText(second()), QStringLiteral("help"));
    EXPECT_EQ(m_run.StatusColor, m_options.ColorHelp);
    EXPECT_EQ(statusText(first()), kBefore);
    WindowOptions().ShowHelpStB = true;
    statusBar(second())->setPanelText(kBefore);
  }
}

TEST_F(WindowStatusDialogsTest, HelpWaitsWhileTheOwnersWindowIsBusyNotAnother) {
  const QObject *control = statusBar(second())->panel();
  RunState().Busy = true;
  ShowStatusHelp(control, QStringLiteral("help"), true);
  EXPECT_EQ(statusText(second()), QStringLiteral("help"));
  RunState().Busy = false;
  m_run.Busy = true;
  ShowStatusHelp(control, QStringLiteral("later help"), true);
  EXPECT_EQ(statusText(second()), QStringLiteral("help"));
  EXPECT_EQ(statusText(first()), kBefore);
}

TEST_F(WindowStatusDialogsTest, AnOwnerInNoWindowWritesToTheProgramsMainWindow) {
  QLineEdit loose;
  for (const QObject *owner : {static_cast<const QObject *>(nullptr), static_cast<const QObject *>(&loose)}) {
    ShowStatus(owner, WindowOptions().ColorOK, QStringLiteral("started"), false);
    EXPECT_EQ(statusText(first()), QStringLiteral("started"));
    EXPECT_EQ(statusText(second()), kBefore);
    statusBar(first())->setPanelText(kBefore);
  }
}

// A control's declared help in the second window shows there; leaving it keeps a result that
// window was told to keep once, whatever the first window keeps.
TEST_F(WindowStatusDialogsTest, DeclaredHelpAndTheKeptResultAreThoseOfTheControlsWindow) {
  QLineEdit control(&second());
  BindDeclaredHelp(
      &control, [] { return QStringLiteral("help of the control"); }, true, THelpLeave::KeepResult);
  QEvent enter(QEvent::Enter), leave(QEvent::Leave);
  QApplication::sendEvent(&control, &enter);
  EXPECT_EQ(statusText(second()), QStringLiteral("help of the control"));
  ShowStatus(&control, m_options.ColorOK, QStringLiteral("saved"), false);
  m_run.KeepStatusOnce = true;
  RunState().KeepStatusOnce = false;
  QApplication::sendEvent(&control, &leave);
  EXPECT_EQ(statusText(second()), QStringLiteral("saved"));
  EXPECT_FALSE(m_run.KeepStatusOnce);
  QApplication::sendEvent(&control, &leave);
  EXPECT_TRUE(statusText(second()).isEmpty());
  EXPECT_EQ(statusText(first()), kBefore);
}

TEST_F(WindowStatusDialogsTest, ARecentFileGoneIsReportedInTheWindowItWasChosenIn) {
  OpenRecentFile(homeFile(QStringLiteral("gone.xml")), &second());
  EXPECT_EQ(statusText(second()), GetDlgText(Dlg::ReloadingNotPossibleBecause));
  EXPECT_EQ(m_run.StatusColor, m_options.ColorWarning);
  EXPECT_EQ(statusText(first()), kBefore);
}

// Each message dialog goes over the window it is asked for and colours that window's status bar
// while it is open, in that window's colours; the first window's status bar stays as it was.
TEST_F(WindowStatusDialogsTest, AMessageDialogGoesOverItsWindowAndColoursItsStatusBar) {
  TMTX failed;
  failed.ErrorCode = TMTX::ErrMKVpropeditFailed;
  failed.ErrorText = QStringLiteral("cannot write");
  const QObject *control = statusBar(second())->panel();
  const struct {
    const char *what;
    std::function<void()> ask;
    TColor whileOpen;
  } cases[] = {
      {"error text", [&] { ShowErrorText(control, QStringLiteral("failed")); }, m_options.ColorError},
      {"overwrite question", [&] { AskOverwriteFile(&second()); }, m_options.ColorWarning},
      {"MKVToolNix failure", [&] { ReportMTXError(control, failed); }, m_options.ColorError},
      {"linking result", [&] { ShowLinkingResult(control, QStringLiteral("linked"), false); },
       m_options.ColorOK},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    dialogs->shown.clear();
    dialogs->firstColours.clear();
    dialogs->secondColours.clear();
    c.ask();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown.front().window, &second());
    EXPECT_EQ(dialogs->secondColours, QList<TColor>{c.whileOpen});
    EXPECT_EQ(dialogs->firstColours, QList<TColor>{clBtnFace});
    EXPECT_EQ(RunState().StatusColor, clBtnFace);
    EXPECT_EQ(statusText(first()), kBefore);
  }
}

// The main menu's Matroska-file commands of the second window prepare that window's open dialog
// and show it for that window.
TEST_F(WindowStatusDialogsTest, AFileDialogIsPreparedInAndShownForItsWindow) {
  auto *firstOpen = first().comp<TOpenDialog>(QStringLiteral("OpD_uvo"));
  auto *secondOpen = second().comp<TOpenDialog>(QStringLiteral("OpD_uvo"));
  firstOpen->title = kBefore;
  RemoveFromMatroskaFiles(&second(), true, false);  // the scripted dialog is cancelled
  ASSERT_EQ(dialogs->fileRequests.size(), 1);
  EXPECT_EQ(dialogs->fileRequests.front().window, &second());
  EXPECT_EQ(secondOpen->title, GetCmpText(Cmp::RemoveChaptersMatroskaFiles));
  EXPECT_EQ(firstOpen->title, kBefore);

  // The save dialog asks before replacing a file by the second window's option, over it.
  const QString existing = homeFile(QStringLiteral("chapters.xml"));
  writeFile(existing, "<Chapters/>");
  WindowOptions().WarningOverrideFile = false;
  m_options.WarningOverrideFile = true;
  dialogs->fileAnswers.push_back({existing});
  dialogs->answers.push_back(mrOk);
  PrepareSaveDialog(&second(), TSaveDialogKind::MatroskaChapters, home(), QStringLiteral("chapters.xml"));
  EXPECT_EQ(ExecuteSaveDialog(&second()), existing);
  ASSERT_EQ(dialogs->fileRequests.size(), 2);
  EXPECT_EQ(dialogs->fileRequests.back().window, &second());
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown.front().caption, GetDlgText(Dlg::OverwriteFile));
  EXPECT_EQ(dialogs->shown.front().window, &second());
}

// The real service puts a dialog over the window it is for, unless that window's own dialog is
// the active one; a dialog for no window goes over the active window.
TEST_F(WindowStatusDialogsTest, TheRealDialogGoesOverItsWindowOrThatWindowsActiveDialog) {
  EXPECT_EQ(DialogOwner(&second()), &second());
  EXPECT_EQ(DialogOwner(nullptr), QApplication::activeWindow());
  first().show();
  QApplication::setActiveWindow(&first());
  ASSERT_EQ(QApplication::activeWindow(), &first());
  EXPECT_EQ(DialogOwner(&second()), &second());
  EXPECT_EQ(DialogOwner(&first()), &first());
  EXPECT_EQ(DialogOwner(nullptr), &first());
  QDialog secondsTool(&second());
  second().show();
  secondsTool.show();
  QApplication::setActiveWindow(&secondsTool);
  ASSERT_EQ(QApplication::activeWindow(), &secondsTool);
  EXPECT_EQ(DialogOwner(&second()), &secondsTool);
  EXPECT_EQ(DialogOwner(&first()), &first());
}

}  // namespace
}  // namespace quillon::test
