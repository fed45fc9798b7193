// Start-up order of the long-lived objects, the settings-read question and its three outcomes,
// and the window's own events (show, resize, close).
#include <QCheckBox>
#include <QCloseEvent>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>

#include "headless/commandline/CommandLine.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/Startup.h"

namespace quillon::test {
namespace {

// What start-up did, in order, as seen from outside: each object of the order table notes its
// class when it is made, "SetMainWindow" is noted before the first object made after the
// window became known, and the settings reader, the language switch and the editor switch
// note themselves through the services and handlers a test may install.
class StartupRecorder {
public:
  StartupRecorder() {
    for (TAppObject &object : AppObjects())
      object.create = [this, name = QLatin1String(object.className)](TFrm_uvo &window) {
        note(name);
        // The bars' stand-in serves the window in their place.
        if (name == QLatin1String("TXBar"))
          m_served = std::make_unique<TServedHost<TCoreHooks>>(window.SharedHosts(), &m_bars);
      };
    SetRecaptionHandler([this] { note(QStringLiteral("SetLanguage ") + InterfaceLanguage()); });
  }
  ~StartupRecorder() { SetRecaptionHandler({}); }
  void note(const QString &step) {
    if (MainWindow && !steps.contains(QStringLiteral("SetMainWindow")))
      steps << QStringLiteral("SetMainWindow");
    steps << step;
  }
  QStringList steps;

private:
  // Bars that note the editor switch and, as the real bars do, make the editor active.
  class SwitchNotingBars final : public TCoreHooks {
  public:
    explicit SwitchNotingBars(StartupRecorder &recorder) : m_recorder(recorder) {}
    void MarkSideBarGroup(TPageGroup) override { m_recorder.note(QStringLiteral("SwitchToEditor")); }
    void SelectEditor(int code) override { SetActiveEditor(MainWindow, code); }
    void ActivateDatabase() override { SetActiveEditor(MainWindow, aeDatabase); }
    void ActiveEditorChanged() override {}

  private:
    StartupRecorder &m_recorder;
  };
  SwitchNotingBars m_bars{*this};
  std::unique_ptr<TServedHost<TCoreHooks>> m_served;
};

int Position(const QStringList &trace, const QString &step) {
  const int at = trace.indexOf(step);
  EXPECT_GE(at, 0) << step.toStdString() << " missing from "
                   << trace.join(QStringLiteral(", ")).toStdString();
  return at;
}

TEST_F(ShellTest, ObjectsAreMadeInTheirOrderAroundTheSettingsRead) {
  StartupRecorder recorder;
  QStringList seenByReader;
  StartupServices().readSettings = [&] {
    // The reader sees every page object but no editor yet, and the window is known.
    recorder.note(QStringLiteral("ReadSettings"));
    seenByReader = recorder.steps;
    EXPECT_EQ(MainWindow, &window());
    StartupSwitches() = {true, QStringLiteral("de"), QStringLiteral("qnOGG")};
    return QString();
  };
  ASSERT_TRUE(window().FormCreate());

  const QStringList trace = recorder.steps;
  QStringList expectedObjects;
  for (const TAppObject &object : AppObjects()) expectedObjects << QLatin1String(object.className);
  QStringList madeObjects = trace;
  madeObjects.removeIf([&](const QString &step) { return !expectedObjects.contains(step); });
  EXPECT_EQ(madeObjects, expectedObjects);

  EXPECT_LT(Position(trace, "TMT_MultiMKV"), Position(trace, "SetMainWindow"));
  EXPECT_LT(Position(trace, "SetMainWindow"), Position(trace, "TXBar"));
  EXPECT_LT(Position(trace, "TSettings"), Position(trace, "ReadSettings"));
  EXPECT_LT(Position(trace, "ReadSettings"), Position(trace, "TMatroska"));
  EXPECT_FALSE(seenByReader.contains(QStringLiteral("TMatroska")));
  // The stored language and editor are applied only after the editors exist.
  EXPECT_LT(Position(trace, "TMT_Tags"), Position(trace, "SetLanguage de"));
  EXPECT_LT(Position(trace, "SetLanguage de"), Position(trace, "SwitchToEditor"));
  EXPECT_EQ(InterfaceLanguage(), QStringLiteral("de"));
  EXPECT_EQ(ActiveEditorOf(&window()), aeOGG);
}

TEST_F(ShellTest, WithoutASettingsReaderStartUpUsesTheDefaults) {
  ASSERT_TRUE(window().FormCreate());
  EXPECT_EQ(InterfaceLanguage(), QStringLiteral("en"));
  EXPECT_EQ(ActiveEditorOf(&window()), aeMatroska);
  EXPECT_EQ(window().windowTitle(), TitlePrefix() + GetCmpText(Cmp::Matroska));
}

struct FailureCase {
  const char *what;
  int answer;
  bool continues;
};

class SettingsFailureTest : public ShellTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SettingsFailureTest, QuestionDecidesWhetherStartUpGoesOn) {
  const FailureCase &item = GetParam();
  StartupRecorder recorder;
  ScriptedDialogs *dialogs = scriptDialogs();
  dialogs->answers.push_back(item.answer);
  bool wroteSettings = false;
  StartupServices().writeSettings = [&] { wroteSettings = true; };
  StartupServices().readSettings = [] {
    // A reader that fails still may have seen the stored language: it must not be applied.
    StartupSwitches() = {true, QStringLiteral("it"), QStringLiteral("qnOGG")};
    return QStringLiteral("bad colour value \"green\"");
  };

  EXPECT_EQ(window().FormCreate(), item.continues);

  ASSERT_EQ(dialogs->shown.size(), 1);
  const TMessageDialog &question = dialogs->shown.front();
  EXPECT_EQ(question.kind, TMsgDlgType::Error);
  EXPECT_EQ(question.caption, GetDlgText(Dlg::SettingsFile));
  EXPECT_EQ(question.text, GetDlgText(Dlg::ErrorOccurredWhileLoadingSettings) +
                               QStringLiteral("\r\n\r\nbad colour value \"green\""));
  ASSERT_EQ(question.buttons.size(), 2);
  EXPECT_EQ(question.buttons[0].result, mrIgnore);
  EXPECT_EQ(question.buttons[0].label, GetCmpText(Cmp::Continue));
  EXPECT_EQ(question.buttons[1].result, mrClose);
  EXPECT_EQ(question.buttons[1].label, GetCmpText(Cmp::Terminate));

  const QStringList &trace = recorder.steps;
  EXPECT_EQ(trace.contains(QStringLiteral("TMatroska")), item.continues) << item.what;
  EXPECT_EQ(trace.contains(QStringLiteral("TMT_Tags")), item.continues) << item.what;
  EXPECT_FALSE(trace.contains(QStringLiteral("SwitchToEditor")));
  EXPECT_EQ(ActiveEditorOf(&window()), aeNone);
  if (item.continues) {
    // Closing the question without a button continues like "Continue": English texts.
    EXPECT_TRUE(trace.contains(QStringLiteral("SetLanguage en"))) << item.what;
    EXPECT_EQ(InterfaceLanguage(), QStringLiteral("en"));
  } else {
    EXPECT_FALSE(trace.contains(QStringLiteral("SetLanguage en")));
    EXPECT_TRUE(InterfaceLanguage().isEmpty());
  }
  EXPECT_FALSE(wroteSettings);
}

INSTANTIATE_TEST_SUITE_P(Answers, SettingsFailureTest,
                         ::testing::Values(FailureCase{"Continue", mrIgnore, true},
                                           FailureCase{"Terminate", mrClose, false},
                                           FailureCase{"closed without a button", mrNone, true}));

// A termination request while the question is open (the signal handler rejects the question,
// so it closes without a button) ends start-up as "Terminate" does: no editor is made and the
// settings that could not be read are not written over.
TEST_F(ShellTest, TerminationRequestDuringTheSettingsQuestionEndsStartUp) {
  class TerminatedWhileOpen : public DialogService {
  public:
    int showMessage(const TMessageDialog &) override {
      ++shown;
      RequestStartupTermination();
      return mrNone;
    }
    int shown = 0;
  };
  StartupRecorder recorder;
  auto service = std::make_unique<TerminatedWhileOpen>();
  TerminatedWhileOpen *dialogs = service.get();
  SetDialogService(std::move(service));
  bool wroteSettings = false;
  StartupServices().writeSettings = [&] { wroteSettings = true; };
  StartupServices().readSettings = [] { return QStringLiteral("cannot open the settings"); };

  EXPECT_FALSE(window().FormCreate());
  EXPECT_EQ(dialogs->shown, 1);
  EXPECT_TRUE(recorder.steps.contains(QStringLiteral("TSettings")));
  EXPECT_FALSE(recorder.steps.contains(QStringLiteral("TMatroska")));
  EXPECT_FALSE(recorder.steps.contains(QStringLiteral("SetLanguage en")));
  EXPECT_FALSE(wroteSettings);
}

// A file name on the command line whose bytes are no valid UTF-8 is not looked for in vain (it
// would be reported as missing): it is set apart, to be named with the files that could not be
// opened, and the other names go on to be opened.
TEST_F(ShellTest, CommandLineNamesThatAreNoValidUtf8AreSetApart) {
  QByteArray program = "quillon";
  QByteArray latin1 = "/m/caf\xE9.txt";
  QByteArray utf8 = "/m/caf\xC3\xA9.txt";
  QByteArray option = "-l";
  char *argv[] = {program.data(), option.data(), latin1.data(), utf8.data()};
  SetProgramArguments(4, argv);
  ScriptedDialogs *dialogs = scriptDialogs();
  QStringList unreadable;
  const QStringList readable = ReadableCommandLineFiles(ProgramArguments().mid(1), unreadable);
  SetProgramArguments(0, nullptr);

  EXPECT_EQ(readable, (QStringList{QStringLiteral("-l"), QStringLiteral("/m/caf\u00e9.txt")}));
  EXPECT_EQ(unreadable, QStringList{QStringLiteral("/m/caf\ufffd.txt")});
  EXPECT_TRUE(dialogs->shown.isEmpty());  // named later, in the load's one message
}

// The main window comes first: the writes a killed Quillon left are settled, then the command
// line's files (their panels and messages) are loaded once the main loop runs, over the shown
// window; one of the files may be such a write's.
TEST_F(ShellTest, CommandLineFilesLoadAfterTheWindowIsShown) {
  TFrm_uvo &form = window();
  SetMainWindow(&form);
  int loads = 0;
  int settles = 0;
  bool windowShownFirst = false;
  bool settledFirst = false;
  QStringList given;
  StartupServices().settleUnfinishedWrites = [&] { ++settles; };
  StartupServices().loadCommandLineFiles = [&](const QStringList &arguments, const QStringList &unreadable) {
    ++loads;
    windowShownFirst = form.isVisible();
    settledFirst = settles == 1;
    given = arguments + unreadable;
  };
  ShowMainWindowThenLoad(form, {QStringLiteral("/m/a.mpls")}, {QStringLiteral("/m/caf\ufffd.txt")});
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(loads, 0);  // not before the main loop runs
  QTRY_COMPARE_WITH_TIMEOUT(loads, 1, 60000);
  EXPECT_TRUE(windowShownFirst);
  EXPECT_TRUE(settledFirst);
  EXPECT_EQ(given, (QStringList{QStringLiteral("/m/a.mpls"), QStringLiteral("/m/caf\ufffd.txt")}));

  // Without files nothing is loaded; the left writes are settled all the same.
  form.hide();
  ShowMainWindowThenLoad(form, {}, {});
  QTRY_COMPARE_WITH_TIMEOUT(settles, 2, 60000);
  EXPECT_EQ(loads, 1);
}

TEST_F(ShellTest, CloseQueryWritesSettingsOnceAndStopsRelayout) {
  int writes = 0;
  StartupServices().writeSettings = [&] { ++writes; };
  TFrm_uvo &form = window();
  ASSERT_TRUE(form.FormCreate());
  form.show();
  auto *splitter = form.comp<TSplitter>(QStringLiteral("Spl_ChapEdits"));

  // Making the window narrow with a wide side area pulls the splitter back to 426.
  form.resize(1400, form.height());
  splitter->setPosition(430);
  ASSERT_EQ(splitter->position(), 430);
  form.resize(1000, form.height());
  EXPECT_EQ(splitter->position(), 426);

  EXPECT_FALSE(form.FClosing);
  bool canClose = false;
  form.FormCloseQuery(canClose);
  EXPECT_TRUE(canClose);
  EXPECT_TRUE(form.FClosing);
  EXPECT_EQ(writes, 1);

  // Once closing, the rule no longer runs: the splitter may stand left of 426.
  form.resize(1400, form.height());
  splitter->setPosition(430);
  form.resize(1000, form.height());
  EXPECT_LT(splitter->position(), 426);
}

TEST_F(ShellTest, ExitMenuItemClosesTheWindowThroughTheCloseQuery) {
  int writes = 0;
  StartupServices().writeSettings = [&] { ++writes; };
  TFrm_uvo &form = window();
  form.show();
  form.comp<QAction>(QStringLiteral("Mit_uvo_qNExit"))->trigger();
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(form.FClosing);
  EXPECT_EQ(writes, 1);
}

TEST_F(ShellTest, AutoFocusActionTogglesTheSettingsCheckBox) {
  TFrm_uvo &form = window();
  form.BuildPage(SettingsPageKey);
  auto *autoFocus = form.comp<QCheckBox>(QStringLiteral("ChB_Set_GUI_GeneralAutoFocus"));
  QSignalSpy changes(autoFocus, &QCheckBox::stateChanged);
  QAction *action = form.comp<QAction>(QStringLiteral("Act_AutoFocusOnOff"));
  action->trigger();
  EXPECT_TRUE(autoFocus->isChecked());
  action->trigger();
  EXPECT_FALSE(autoFocus->isChecked());
  EXPECT_EQ(changes.size(), 2);  // the check box's change handler runs each time
}

TEST_F(ShellTest, StoredMaximisedStateShowsMaximisedOnce) {
  TFrm_uvo &form = window();
  form.Tag = -1;
  form.show();
  EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(form.Tag, 0);
  form.showNormal();
  form.hide();
  form.show();
  EXPECT_FALSE(form.windowState() & Qt::WindowMaximized);
}

TEST_F(ShellTest, DroppedFilesGoToTheLoadSystem) {
  TFrm_uvo &form = window();
  QStringList received;
  QObject::connect(&form, &TFrm_uvo::filesDropped, [&](const QStringList &files) { received = files; });
  form.FormDropFiles({QStringLiteral("/tmp/a.mkv"), QStringLiteral("/tmp/b.xml")});
  EXPECT_EQ(received, (QStringList{"/tmp/a.mkv", "/tmp/b.xml"}));
}

}  // namespace
}  // namespace quillon::test
