#include "shell/app/Startup.h"

#include <QPushButton>
#include <QTimer>

#include "database/page/ChapterDB.h"
#include "disc/DiscPage.h"
#include "disc/bd/BdPage.h"
#include "disc/dvd/DvdPage.h"
#include "editors/avchd/AvchdEditor.h"
#include "editors/converter/ConverterPage.h"
#include "editors/import/FileImport.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/multichaps/MultiChapsPage.h"
#include "editors/naming/ChapNamingPage.h"
#include "editors/ogg/OggEditor.h"
#include "editors/split/SplitChaptersPanel.h"
#include "editors/timeedit/TimeEdit.h"
#include "headless/commandline/CommandLine.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/MatroskaToolsPage.h"
#include "mkvtools/menu/MenuPage.h"
#include "mkvtools/multimkv/MultiMKVPage.h"
#include "mkvtools/tags/TagsEditor.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/app/ShellDispatch.h"
#include "shell/app/SingleInstance.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/settings/SettingsPage.h"
#include "shell/tabs/TabManagement.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

TStartupServices defaultServices() {
  TStartupServices services;
  services.runCommandLineOnly = [] { return false; };
  services.forwardToRunningInstance = [] { return ForwardToRunningInstance(); };
  services.applyGlobalShortcuts = [] { ApplyGlobalShortcuts(); };
  services.readSettings = [] { return ReadSettings(); };
  services.writeSettings = [] { WriteSettings(); };
  services.loadCommandLineFiles = [](const QStringList &parameters, const QStringList &unreadable) {
    LoadCommandLineFiles(parameters, unreadable);
  };
  services.settleUnfinishedWrites = [] { SettleUnfinishedWrites(); };
  return services;
}

std::array<TAppObject, 18> defaultObjects() {
  return {{
      {1, "TQuillon", nullptr},
      {2, "TFrm_uvo", nullptr},
      {3, "TFrm_DFF", CreateAuxiliaryWindow},
      {7, "TDVD2mkvEditor", CreateDVD2mkvEditor},
      {8, "TBD2mkvEditor", CreateBD2mkvEditor},
      {10, "TMT_Menu", CreateMenuTool},
      {11, "TMT_MultiMKV", CreateMultiMKVTool},
      {12, "TXBar", [] { CreateXBar(MainWindow); }},
      {13, "TConverter", CreateConverterPage},
      {14, "TChapNaming", CreateChapNaming},
      {15, "TMultiChaps", CreateMultiChaps},
      {16, "TTimeEdit", CreateTimeEdit},
      {17, "TLoadSystem", CreateFileImport},
      {19, "TSettings", CreateSettings},
      {20, "TMatroska", CreateMatroskaEditor},
      {21, "TOGG", CreateOggEditor},
      {22, "TAVCHD", CreateAvchdEditor},
      {23, "TMT_Tags", CreateTagsEditor},
  }};
}

void CreateObjects(int first, int last) {
  for (TAppObject &object : AppObjects()) {
    if (object.order < first || object.order > last || !object.create)
      continue;
    object.create();
  }
}

// The main window's fixed layout: the focus buttons go behind their bar panels (they can still
// take the focus there) and a few panels get their start geometry.
void SetUpFixedLayout(TFrm_uvo *form) {
  // The page controls PgC_uvo, PgC_DataBase, PgC_DB_Main_Top and PgC_Disc2mkv are built as
  // stacks without tabs, so there is nothing to hide here.
  // The pages built on their first showing get their part when they are built: the database
  // page its top panels' height, the disc page its focus button, the Matroska tools page its
  // focus buttons, the split panel of the multi-file tool, the start panel of the tag profiles
  // and the bars shown or hidden.
  auto lowerFocusButtons = [form] {
    for (const char *name :
         {"Btn_Focus_SiBa", "Btn_Focus_ChapEditsBa", "Btn_Focus_CtrlBa", "Btn_Focus_FiBa", "Btn_Focus_FeatBa",
          "Btn_Focus_D2mkvBar", "Btn_Focus_MToolBar", "Btn_Focus_MT_FiBa", "Btn_Focus_MT_CtrlBa"}) {
      if (auto *button = qobject_cast<QPushButton *>(form->builtComponent(QLatin1String(name))))
        button->lower();
    }
  };
  auto fixDatabaseTop = [form] {
    if (auto *top = qobject_cast<QWidget *>(form->builtComponent(QStringLiteral("PgC_DB_Main_Top"))))
      top->setFixedHeight(90);
  };
  auto fixMkTools = [form] {
    auto built = [form](const char *name) {
      return qobject_cast<QWidget *>(form->builtComponent(QLatin1String(name)));
    };
    if (QWidget *split = built("Pan_MT_MultiMKV_EditionsSplit"))
      split->move(split->x(), 50);
    if (QWidget *start = built("Pan_MkTagsProfilesStart")) {
      if (start->parentWidget())
        start->setGeometry(start->parentWidget()->rect());
      start->raise();
    }
  };
  lowerFocusButtons();
  form->WhenPageBuilt(QString(DatabasePageName), form, [=](bool) { fixDatabaseTop(); });
  // A page built with the window had its focus buttons lowered above and its bars set up with
  // the window's.
  form->WhenPageBuilt(QString(DiscPageName), form, [=](bool later) {
    if (later)
      lowerFocusButtons();
  });
  form->WhenPageBuilt(QString(MkToolsPageName), form, [=](bool later) {
    if (later)
      lowerFocusButtons();
    fixMkTools();
    if (!later)
      return;
    for (const auto &[bar, shown] :
         {std::pair{"Pan_MT_Filebar_down", ShowFilebar}, std::pair{"Pan_MT_Ctrlbar_down", ShowControllbar}}) {
      if (auto *down = qobject_cast<QWidget *>(form->builtComponent(QLatin1String(bar))))
        down->setVisible(shown);
    }
  });
}

bool &startupTermination() {
  static bool requested = false;
  return requested;
}

bool &programTermination() {
  static bool requested = false;
  return requested;
}

void ApplyLanguage(const QString &word) {
  QString errorText;
  SetLanguage(word, &errorText);
}

}  // namespace

TStartupServices &StartupServices() {
  static TStartupServices services = defaultServices();
  return services;
}

void ResetStartupServices() {
  StartupServices() = defaultServices();
  AppObjects() = defaultObjects();
  StartupSwitches() = TStartupSwitches{};
  startupTermination() = false;
  programTermination() = false;
}

void RequestStartupTermination() {
  startupTermination() = true;
}

bool StartupTerminationRequested() {
  return startupTermination();
}

void RequestTermination() {
  programTermination() = true;
}

bool TerminationRequested() {
  return programTermination();
}

TStartupSwitches &StartupSwitches() {
  static TStartupSwitches switches;
  return switches;
}

std::array<TAppObject, 18> &AppObjects() {
  static std::array<TAppObject, 18> objects = defaultObjects();
  return objects;
}

QStringList ReadableCommandLineFiles(const QStringList &parameters, QStringList &unreadable) {
  QStringList undecodable;
  for (int index : UnreadableProgramArguments()) undecodable.append(ProgramArguments().value(index));
  QStringList readable;
  for (const QString &parameter : parameters)
    (undecodable.contains(parameter) ? unreadable : readable).append(parameter);
  return readable;
}

void ShowMainWindowThenLoad(QWidget &window, const QStringList &parameters, const QStringList &unreadable) {
  window.show();
  // The files load once the main loop runs: their panels and messages open over the window.
  // Writes a killed Quillon left unfinished are settled first: one of the files may be theirs.
  QTimer::singleShot(0, &window, [parameters, unreadable] {
    StartupServices().settleUnfinishedWrites();
    if (!parameters.isEmpty() || !unreadable.isEmpty())
      StartupServices().loadCommandLineFiles(parameters, unreadable);
  });
}

int AskSettingsReadFailed(const QString &errorText) {
  TMessageDialog question;
  question.kind = TMsgDlgType::Error;
  question.caption = GetDlgText(Dlg::SettingsFile);
  question.text = GetDlgText(Dlg::ErrorOccurredWhileLoadingSettings) + QStringLiteral("\r\n\r\n") + errorText;
  question.buttons = {{mrIgnore, GetCmpText(Cmp::Continue)}, {mrClose, GetCmpText(Cmp::Terminate)}};
  return Dialogs().showMessage(question);
}

bool CreateAppObjects(TFrm_uvo *form) {
  CreateObjects(3, 11);
  SetUpFixedLayout(form);
  SetMainWindow(form);
  // The database page object takes and wires the controls of its page when that is
  // built, so it needs the window.
  CreateChapterDB();
  CreateObjects(12, 19);
  // The split panel's object is made on its first opening; its commands are connected now.
  InstallSplitChapters();
  StartupServices().applyGlobalShortcuts();

  StartupSwitches() = TStartupSwitches{};
  const QString errorText = StartupServices().readSettings();
  if (!errorText.isEmpty()) {
    // A failed read skips the stored language and editor. Closing the question without a
    // button continues as "Continue" does, so that the window gets its English texts; a
    // termination request while it is open ends the program as "Terminate" does.
    if (AskSettingsReadFailed(errorText) == mrClose || StartupTerminationRequested()) {
      return false;
    }
    StartupSwitches().pending = false;
    ApplyLanguage(QStringLiteral("en"));
  }

  CreateObjects(20, 23);
  InstallTabManagement();

  // The stored language and editor are applied now that the editors exist.
  const TStartupSwitches switches = StartupSwitches();
  if (switches.pending) {
    ApplyLanguage(switches.language);
    SwitchToEditor(switches.lastEditor);
  }
  return true;
}

}  // namespace quillon
