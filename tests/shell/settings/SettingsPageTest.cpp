// The settings page of a started main window: its navigation tree and the sheet each request
// opens, leaving it to the editor group of before, the hotkey lists edited through the capture
// of the dialog service (a changed key spreading over its group, the hotkeys file), the global
// shortcuts on the menu items, the outside-program folders and the single-instance option.
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <nlohmann/json.hpp>

#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsProfilesPanel.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/disc/tools/BDSup2Sub.h"
#include "services/disc/tools/DGIndexNV.h"
#include "services/disc/tools/Eac3to.h"
#include "services/disc/tools/PgcDemux.h"
#include "services/mkvtools/tags/TagsSettings.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellDispatch.h"
#include "shell/app/StatusDialogs.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/settings/SettingsHotkeyLists.h"
#include "shell/settings/SettingsPage.h"
#include "shell/settings/SettingsToolFoldersSheet.h"
#include "shell/settings/ToolFolders.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/HotKeysDefaults.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/window/ButtonBars.h"
#include "support/InterfaceLanguageScope.h"

namespace quillon::test {
namespace {

using nlohmann::ordered_json;

class SettingsPageTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    core = TQuillon::Create();  // the writable home, the hotkeys store
    dialogs = scriptDialogs();
    TFrm_uvo &form = window();
    ASSERT_TRUE(form.FormCreate());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  void TearDown() override {
    SetMKVToolNixFolder(QString());
    SingleInstanceLinkHooks() = {};
    ShellTest::TearDown();  // the window goes before the store its hotkey tree reads
    core.reset();
  }
  // Shows the component hotkeys as a user gets there: the "Hotkeys" node, then its second tab.
  void showComponentHotkeys() {
    ShowSettingsPage(window());
    QAbstractItemModel *model = navigation()->model();
    navigation()->setCurrentIndex(model->index(2, 0, model->index(0, 0)));
    ASSERT_EQ(shownSheet(), QStringLiteral("TaS_Set_GUI_Hotkeys"));
    auto *tabs = comp<TPageControl>(QStringLiteral("PgC_Set_GUI_Hotkeys"));
    tabs->setCurrentWidget(comp(QStringLiteral("TaS_Set_GUI_HKs_Comps")));
  }
  template <class T = QWidget>
  T *comp(const QString &name) {
    T *found = window().comp<T>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  QString shownSheet() {
    return comp<TPageStack>(QStringLiteral("PgC_Settings"))->currentWidget()->objectName();
  }
  QTreeView *navigation() { return comp<QTreeView>(QStringLiteral("VST_Settings")); }
  QString focusedNodeText() { return navigation()->currentIndex().data().toString(); }
  QTreeView *componentTree() { return comp<QTreeView>(QStringLiteral("VST_Set_GUI_HKs_Comps")); }
  QTreeWidget *globalList() { return comp<QTreeWidget>(QStringLiteral("LiV_Set_GUI_HKs_GlobalGUI")); }
  QLineEdit *toolEdit(int index) {
    return comp<TLabeledEdit>(QLatin1String(ToolFolderTable()[index].edit))->edit();
  }
  QString toolState(int index) {
    return comp<QLabel>(QLatin1String(ToolFolderTable()[index].stateLabel))->text();
  }
  void openSheet(int sheet) { ShowSettingsSheet(window(), TSettingsTarget(sheet)); }

  // The command node of the component tree, found by the texts of its three levels.
  QModelIndex commandNode(int groupCaption, int componentCaption, int commandCaption) {
    QAbstractItemModel *model = componentTree()->model();
    for (int g = 0; g < model->rowCount(); ++g) {
      const QModelIndex group = model->index(g, 0);
      if (group.data().toString() != GetCmpText(groupCaption))
        continue;
      for (int c = 0; c < model->rowCount(group); ++c) {
        const QModelIndex component = model->index(c, 0, group);
        // A component is shown without the control kind its caption starts with ("VST - ").
        const QString shown = component.data().toString();
        if (shown.isEmpty() || !GetCmpText(componentCaption).endsWith(shown))
          continue;
        for (int k = 0; k < model->rowCount(component); ++k) {
          const QModelIndex command = model->index(k, 0, component);
          if (command.data().toString() == GetCmpText(commandCaption))
            return command;
        }
      }
    }
    return {};
  }
  // The stored entries of the hotkeys file (as written) of one command name in every component.
  static std::vector<ordered_json> storedEntries(const QString &file, const std::string &command) {
    QFile in(file);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    const ordered_json document = ordered_json::parse(in.readAll().toStdString());
    std::vector<ordered_json> found;
    for (const auto &[groupName, group] : document.at("Component Hotkeys").items())
      for (const auto &[componentName, component] : group.items())
        for (const auto &[name, entry] : component.items())
          if (name == command)
            found.push_back(entry);
    return found;
  }
  void releaseKey(QWidget *target, Qt::Key key) { QTest::keyRelease(target, key); }
  QString StatusPanelText() { return comp<TStatusBar>(QStringLiteral("StB_uvo"))->panelText(); }

  std::unique_ptr<TQuillon> core;
  ScriptedDialogs *dialogs = nullptr;
};

TEST_F(SettingsPageTest, TreeHasFifteenNodesAndEachShowsItsSheet) {
  ShowSettingsPage(window());
  EXPECT_EQ(ActiveEditorOf(&window()), aeSettings);
  EXPECT_EQ(comp<TPageStack>(QStringLiteral("PgC_uvo"))->currentWidget()->objectName(),
            QStringLiteral("TaS_uvo_Settings"));
  EXPECT_TRUE(SettingsPageBuilt(window()));
  EXPECT_FALSE(SettingsUpdating(&window()));
  struct Node {
    int captionId;
    const char *sheet;
  };
  const Node expected[] = {
      {102, "TaS_Set_GUI"},         {103, "TaS_Set_GUI_XBars"},    {256, "TaS_Set_GUI_OftenSelections"},
      {390, "TaS_Set_GUI_Hotkeys"}, {1, "TaS_Set_ChapEdits"},      {12, "TaS_Set_ChapMatroska"},
      {13, "TaS_Set_ChapOGG"},      {14, "TaS_Set_ChapAVCHD"},     {397, "TaS_Set_Database"},
      {130, "TaS_Set_Disc2mkv"},    {4, "TaS_Set_MkT_Tags"},       {139, "TaS_Set_MkT_Tags"},
      {513, "TaS_Set_MkT_Menu"},    {796, "TaS_Set_MkT_MultiMKV"}, {336, "TaS_Set_ExternTools"}};
  EXPECT_EQ(shownSheet(), QStringLiteral("TaS_Set_GUI"));  // the first node is focused
  // Walk the tree with the arrow keys as a user would: every node, in order, shows its sheet.
  QTreeView *tree = navigation();
  int visited = 0;
  for (const Node &node : expected) {
    SCOPED_TRACE(node.sheet);
    EXPECT_EQ(focusedNodeText(), GetCmpText(node.captionId));
    EXPECT_EQ(shownSheet(), QLatin1String(node.sheet));
    ++visited;
    QTest::keyClick(tree, Qt::Key_Down);
  }
  EXPECT_EQ(visited, 15);
  EXPECT_EQ(focusedNodeText(), GetCmpText(Cmp::ExternalPrograms));  // the last node: Down stays there
}

TEST_F(SettingsPageTest, RequestsOpenTheSheetOfThePreviousEditorAndLeaveToItsGroup) {
  struct Case {
    int previous;
    int sheet;
    int expectedCaption;  // -1: the first node stays focused
    TPageGroup backGroup;
  };
  const Case cases[] = {
      {aeMatroska, 0, 12, TPageGroup::Chapters},    {aeOGG, 0, 13, TPageGroup::Chapters},
      {aeAVCHD, 0, 14, TPageGroup::Chapters},       {aeConverter, 0, 1, TPageGroup::Chapters},
      {aeDatabase, 0, 397, TPageGroup::Database},   {aeMTTags, 0, 139, TPageGroup::MatroskaTools},
      {aeMTMenu, 0, -1, TPageGroup::MatroskaTools}, {aeDVD2mkv, 9, 336, TPageGroup::Discs},
      {aeOGG, 5, -1, TPageGroup::Chapters},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << "previous " << c.previous << " sheet " << c.sheet);
    SetActiveEditor(&window(), c.previous);
    // Start each case from the first node so that "nothing selected" is visible.
    if (SettingsPageBuilt(window()))
      navigation()->setCurrentIndex(navigation()->model()->index(0, 0));
    openSheet(c.sheet);
    EXPECT_EQ(ActiveEditorOf(&window()), aeSettings);
    EXPECT_EQ(SettingsPreviousEditor(window()), c.previous);
    EXPECT_EQ(focusedNodeText(), GetCmpText(c.expectedCaption < 0 ? 102 : c.expectedCaption));
    EXPECT_EQ(BarHolderOf(&window())->CurrentGroup(),
              std::nullopt);  // no group is marked on the settings page
    // The back button leaves to the group of the editor of before.
    QTest::mouseClick(comp<TSpeedButton>(QStringLiteral("SpB_uvo_Settings_BacktoEditor")), Qt::LeftButton);
    EXPECT_EQ(BarHolderOf(&window())->CurrentGroup(), c.backGroup);
    EXPECT_NE(ActiveEditorOf(&window()), aeSettings);
  }
}

TEST_F(SettingsPageTest, SettingsMenuTwiceReturnsToTheEditorOfBefore) {
  SetActiveEditor(&window(), aeMatroska);
  comp<QAction>(QStringLiteral("Mit_uvo_qNSettings"))->trigger();
  EXPECT_EQ(ActiveEditorOf(&window()), aeSettings);
  comp<QAction>(QStringLiteral("Mit_uvo_qNSettings"))->trigger();
  EXPECT_EQ(ActiveEditorOf(&window()), aeMatroska);
  EXPECT_EQ(comp<TPageStack>(QStringLiteral("PgC_uvo"))->currentWidget()->objectName(),
            QStringLiteral("TaS_uvo_ChapEdits"));
  // A request for a sheet while the page is shown keeps the page.
  ShowSettingsPage(window());
  ShowSettingsSheet(window(), TSettingsTarget::OutsidePrograms);
  EXPECT_EQ(ActiveEditorOf(&window()), aeSettings);
  EXPECT_EQ(shownSheet(), QStringLiteral("TaS_Set_ExternTools"));
}

// "Add Chapter first" (caption 45, sign "[acf]") stands in several components of the OGG/OGM,
// multiAVCHD and converter groups; "Clear" of the globals has no sign.
TEST_F(SettingsPageTest, HotkeyEditsSpreadOverTheirGroupSignAndReachTheHotkeysFile) {
  struct Case {
    bool groupChange;
    quint16 key;
    Qt::KeyboardModifiers shift;
    Qt::Key how;  // Qt::Key_unknown: double click; else the key released on the tree
    bool expectSpread;
  };
  const Case cases[] = {
      {true, 'K', Qt::ControlModifier, Qt::Key_unknown, true},
      {false, 'J', Qt::ShiftModifier | Qt::AltModifier, Qt::Key_Return, false},
      {true, 0, Qt::NoModifier, Qt::Key_Delete, true},  // clearing spreads the same way
  };
  showComponentHotkeys();
  const QModelIndex node = commandNode(394, 428, 45);  // OGG/OGM editor, VST - Chapters, Add Chapter first
  ASSERT_TRUE(node.isValid());
  componentTree()->scrollTo(node);
  const QString file = ProgramFolders().App + kHotkeysFileName;
  const std::size_t total = storedEntries(file, "Add Chapter first").size();
  ASSERT_GT(total, 2u);
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << "key " << c.key << " group change " << c.groupChange);
    // The option is the check box on the sheet.
    comp<QCheckBox>(QStringLiteral("ChB_Set_GUI_HKs_CompsMultiChanging"))->setChecked(c.groupChange);
    ASSERT_EQ(WindowOptions().HotkeyCompGroupChange, c.groupChange);
    componentTree()->setCurrentIndex(node);
    if (c.key != 0)
      dialogs->captureAnswers.push_back(TCapturedKey{c.key, c.shift});
    if (c.how == Qt::Key_unknown) {
      QApplication::processEvents();  // the view lays out the rows it scrolled to
      const QPoint cell = componentTree()->visualRect(node).center();
      QTest::mouseClick(componentTree()->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
      QTest::mouseDClick(componentTree()->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    } else {
      releaseKey(componentTree(), c.how);
    }
    EXPECT_TRUE(HotKeys->Changed());
    EXPECT_EQ(componentTree()->model()->index(node.row(), 1, node.parent()).data().toString(),
              HotkeyKeyText(c.key, c.shift));
    ASSERT_TRUE(HotKeys->SaveHotkeys());
    int withKey = 0;
    for (const ordered_json &entry : storedEntries(file, "Add Chapter first")) {
      if (entry.at("KEY") == c.key && entry.at("CTRL") == c.shift.testFlag(Qt::ControlModifier) &&
          entry.at("SHIFT") == c.shift.testFlag(Qt::ShiftModifier) &&
          entry.at("ALT") == c.shift.testFlag(Qt::AltModifier))
        ++withKey;
    }
    EXPECT_EQ(withKey, c.expectSpread ? int(total) : 1);
  }
  // The capture was asked for the command by its name.
  EXPECT_EQ(dialogs->captureCommands.value(0), GetCmpText(45));
  // A group node is no command: nothing is asked.
  componentTree()->setCurrentIndex(node.parent().parent());
  const int asked = dialogs->captureShown;
  releaseKey(componentTree(), Qt::Key_Space);
  EXPECT_EQ(dialogs->captureShown, asked);
}

// The components of the Hotkeys tree are named by what they are, without the control kind their
// captions start with, in every language.
TEST_F(SettingsPageTest, HotkeysTreeShowsNoControlKind) {
  InterfaceLanguageScope language;
  for (const char *code : {"en", "de", "it"}) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(language.Switch(QString::fromLatin1(code)));
    showComponentHotkeys();
    QAbstractItemModel *model = componentTree()->model();
    int components = 0;
    for (int g = 0; g < model->rowCount(); ++g) {
      const QModelIndex group = model->index(g, 0);
      for (int c = 0; c < model->rowCount(group); ++c) {
        ++components;
        const QString shown = model->index(c, 0, group).data().toString();
        EXPECT_FALSE(shown.startsWith(QLatin1String("VST"))) << shown.toStdString();
      }
    }
    EXPECT_GT(components, 10);
  }
}

TEST_F(SettingsPageTest, CancelledCaptureChangesNothing) {
  showComponentHotkeys();
  const QModelIndex node = commandNode(394, 428, 45);
  componentTree()->setCurrentIndex(node);
  const QString before = componentTree()->model()->index(node.row(), 1, node.parent()).data().toString();
  releaseKey(componentTree(), Qt::Key_Space);
  EXPECT_EQ(dialogs->captureShown, 1);
  EXPECT_FALSE(HotKeys->Changed());
  EXPECT_EQ(componentTree()->model()->index(node.row(), 1, node.parent()).data().toString(), before);
}

TEST_F(SettingsPageTest, GlobalShortcutEditsReachTheirMenuItems) {
  ShowSettingsPage(window());
  QTreeWidget *list = globalList();
  ASSERT_EQ(list->topLevelItemCount(), HotKeys->GlobalHotkeyCount());
  EXPECT_EQ(list->topLevelItem(0)->text(0), GetCmpText(Cmp::Preferences));  // "Preferences"
  auto *settings = comp<QAction>(QStringLiteral("Mit_uvo_qNSettings"));
  EXPECT_EQ(settings->shortcut(), QKeySequence(Qt::ALT | Qt::Key_P));  // start-up gave the default

  list->setCurrentItem(list->topLevelItem(0));
  dialogs->captureAnswers.push_back(TCapturedKey{'G', Qt::ControlModifier | Qt::ShiftModifier});
  releaseKey(list, Qt::Key_Return);
  EXPECT_EQ(settings->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
  EXPECT_EQ(list->topLevelItem(0)->text(1), HotkeyKeyText('G', Qt::ControlModifier | Qt::ShiftModifier));
  EXPECT_EQ(HotKeys->GetGlobalShortcut(QStringLiteral("Open Settings")), settings->shortcut());
  EXPECT_EQ(StatusPanelText(), GetDlgText(Dlg::NewShortcutUsed));

  releaseKey(list, Qt::Key_Delete);
  EXPECT_TRUE(settings->shortcut().isEmpty());
  EXPECT_TRUE(list->topLevelItem(0)->text(1).isEmpty());
  EXPECT_EQ(StatusPanelText(), GetDlgText(Dlg::ShortcutSuccessfullyDeleted));
  ASSERT_TRUE(HotKeys->SaveHotkeys());
  THotKeys reread(ProgramFolders().App + kHotkeysFileName);
  EXPECT_TRUE(reread.GetGlobalShortcut(QStringLiteral("Open Settings")).isEmpty());

  // "Exit - Window2" belongs to the exit action of the auxiliary window.
  ASSERT_NE(Frm_DFF, nullptr);
  QAction *auxExit = Frm_DFF->ExitAction();
  ASSERT_NE(auxExit, nullptr);
  int auxRow = -1;
  for (int i = 0; i < HotKeys->GlobalHotkeyCount(); ++i) {
    if (HotKeys->GetGlobalHotkeyCaptionID(i) == 498)
      auxRow = i;
  }
  ASSERT_GE(auxRow, 0);
  list->setCurrentItem(list->topLevelItem(auxRow));
  dialogs->captureAnswers.push_back(TCapturedKey{'Q', Qt::ControlModifier});
  releaseKey(list, Qt::Key_Space);
  EXPECT_EQ(auxExit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(HotKeys->GetGlobalShortcut(QStringLiteral("Exit Form2")), auxExit->shortcut());

  // An unknown caption number stands for no command, and no command changes no menu item.
  EXPECT_TRUE(GlobalShortcutCommand(12345).isEmpty());
  const QKeySequence newShortcut = comp<QAction>(QStringLiteral("Mit_uvo_Editors_New"))->shortcut();
  ApplyGlobalShortcut(GlobalShortcutCommand(12345), QKeySequence(Qt::Key_F9));
  EXPECT_EQ(comp<QAction>(QStringLiteral("Mit_uvo_Editors_New"))->shortcut(), newShortcut);
  for (QAction *action : window().findChildren<QAction *>())
    EXPECT_NE(action->shortcut(), QKeySequence(Qt::Key_F9)) << action->objectName().toStdString();
}

// Each global entry edited on the page lands on the one item that takes its command's key when
// the shortcuts are given from the store: the page and the start-up agree on every entry.
TEST_F(SettingsPageTest, EveryGlobalShortcutEditReachesTheItemOfItsCommand) {
  ShowSettingsPage(window());
  ASSERT_NE(Frm_DFF, nullptr);
  QTreeWidget *list = globalList();
  const auto holding = [this](const QKeySequence &shortcut) {
    QList<QAction *> found;
    for (QAction *action : window().findChildren<QAction *>())
      if (action->shortcut() == shortcut)
        found << action;
    if (Frm_DFF->ExitAction()->shortcut() == shortcut && !found.contains(Frm_DFF->ExitAction()))
      found << Frm_DFF->ExitAction();
    return found;
  };
  for (int row = 0; row < HotKeys->GlobalHotkeyCount(); ++row) {
    SCOPED_TRACE(list->topLevelItem(row)->text(0).toStdString());
    const quint16 key = quint16(row < 26 ? 'A' + row : '0' + row - 26);
    const Qt::KeyboardModifiers shift = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    const QKeySequence shortcut(VirtualKeyCombination(key, true, true, true));
    list->setCurrentItem(list->topLevelItem(row));
    dialogs->captureAnswers.push_back(TCapturedKey{key, shift});
    releaseKey(list, Qt::Key_Return);
    const QList<QAction *> edited = holding(shortcut);
    ASSERT_EQ(edited.size(), 1);
    ApplyGlobalShortcuts();
    EXPECT_EQ(holding(shortcut), edited);
  }
}

TEST_F(SettingsPageTest, TheCaptureDialogCatchesTheKeyOfAGlobalShortcut) {
  auto owned = std::make_unique<CaptureThroughTheDialog>();
  CaptureThroughTheDialog *capture = owned.get();
  SetDialogService(std::move(owned));
  ShowSettingsPage(window());
  QTreeWidget *list = globalList();
  list->setCurrentItem(list->topLevelItem(1));  // "Autofocus for input fields (on/off)"
  QString named;
  capture->modalAnswers.push_back([&named](QDialog &dialog) {
    // The dialog names the command whose key it catches.
    named = dialog.findChild<QLabel *>(QStringLiteral("Lbl_ShortcutCommand"))->text() + u'|' +
            dialog.windowTitle();
    QTest::keyPress(&dialog, Qt::Key_F7, Qt::ShiftModifier);
    QTest::keyRelease(&dialog, Qt::Key_F7, Qt::ShiftModifier);
    return dialog.result();
  });
  releaseKey(list, Qt::Key_Return);
  EXPECT_EQ(capture->modalShown, 1);
  const QString command = list->topLevelItem(1)->text(0);
  ASSERT_FALSE(command.isEmpty());
  EXPECT_EQ(named, command + u'|' + GetCmpText(Cmp::CatchShortcut) + QStringLiteral(": ") + command);
  EXPECT_EQ(comp<QAction>(QStringLiteral("Act_AutoFocusOnOff"))->shortcut(),
            QKeySequence(Qt::SHIFT | Qt::Key_F7));
  EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("Shift + F7"));
  // Closed without a key: nothing changes.
  capture->modalAnswers.push_back([](QDialog &) { return 0; });
  QTest::keyRelease(list, Qt::Key_Space);
  EXPECT_EQ(capture->modalShown, 2);
  EXPECT_EQ(comp<QAction>(QStringLiteral("Act_AutoFocusOnOff"))->shortcut(),
            QKeySequence(Qt::SHIFT | Qt::Key_F7));
}

TEST_F(SettingsPageTest, ToolFoldersAreRecognisedOnPathInAFolderOrNotAtAll) {
  const QString tools = homeFile(QStringLiteral("tools"));
  QDir().mkpath(tools);
  writeFakeTool(tools, QStringLiteral("eac3to"));
  writeFakeTool(tools, QStringLiteral("DGIndexNV"));
  ShowSettingsSheet(window(), TSettingsTarget::OutsidePrograms);
  EXPECT_EQ(shownSheet(), QStringLiteral("TaS_Set_ExternTools"));

  struct Case {
    int tool;
    QString typed;
    bool found;
    QString path;  // where the program is shown
  };
  const QString onPath = QStandardPaths::findExecutable(QStringLiteral("mkvmerge"));
  ASSERT_FALSE(onPath.isEmpty());
  const Case cases[] = {
      {toolMKVToolNix, QString(), true, QFileInfo(onPath).absoluteFilePath()},  // empty: PATH
      {toolEac3to, tools, true, tools + QStringLiteral("/eac3to")},
      {toolDGIndexNV, tools + u'/', true, tools + QStringLiteral("/DGIndexNV")},
      {toolTsMuxeR, tools, false, {}},
      {toolEac3to, homeFile(QStringLiteral("missing")), false, {}},
      {toolMKVToolNix, homeFile(QStringLiteral("missing")), false, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    QLineEdit *edit = toolEdit(c.tool);
    edit->clear();
    QTest::keyClicks(edit, c.typed);
    EXPECT_EQ(ToolFolder(c.tool), c.typed);  // stored as typed
    const TToolProgram program = RecognizeToolProgram(c.tool);
    EXPECT_EQ(program.exists, c.found);
    if (c.found) {
      EXPECT_EQ(program.path, c.path);
      EXPECT_TRUE(toolState(c.tool).startsWith(c.path));
    } else {
      EXPECT_TRUE(toolState(c.tool).startsWith(GetDlgText(Dlg::ExternalProgramNotFound)));
    }
  }
  // mkvmerge on PATH again: its version, as the real program reports it, follows the path.
  toolEdit(toolMKVToolNix)->clear();
  EXPECT_TRUE(waitUntil([&] { return toolState(toolMKVToolNix).contains(QLatin1String("mkvmerge v")); }));
}

TEST_F(SettingsPageTest, DroppedFoldersAreRecognisedOrReported) {
  const QString both = homeFile(QStringLiteral("both"));
  const QString pgc = homeFile(QStringLiteral("pgc"));
  const QString jar = homeFile(QStringLiteral("jar"));
  for (const QString &folder : {both, pgc, jar}) QDir().mkpath(folder);
  writeFakeTool(both, QStringLiteral("mkvmerge"));
  writeFakeTool(both, QStringLiteral("eac3to"));
  writeFakeTool(pgc, QStringLiteral("PgcDemuxMod"));
  writeFile(jar + QStringLiteral("/BDSup2Sub.jar"), "PK");
  ShowSettingsSheet(window(), TSettingsTarget::OutsidePrograms);
  QWidget *sheet = comp(QStringLiteral("TaS_Set_ExternTools"));
  struct Case {
    QStringList names;
    QString onto;  // component under the drop (empty: the sheet)
    int tool;      // the edit that takes the name, -1 none
    QString status;
  };
  const QString found = GetDlgText(Dlg::ExternalProgramFound) + u' ';
  const Case cases[] = {
      {{both, pgc}, {}, toolMKVToolNix, found + QStringLiteral("MKVToolNix")},
      {{both + u'/'}, {}, toolMKVToolNix, found + QStringLiteral("MKVToolNix")},
      {{pgc}, {}, toolPgcDemux, found + QStringLiteral("PgcDemux(Mod)")},
      {{jar}, {}, toolBDSup2Sub, found + QStringLiteral("BDSup2Sub")},
      {{jar + QStringLiteral("/BDSup2Sub.jar")}, {}, -1, GetDlgText(Dlg::NoExternalProgramFound)},  // a file
      {{homeFile(QStringLiteral("empty"))}, {}, -1, GetDlgText(Dlg::NoExternalProgramFound)},
      {{pgc}, QStringLiteral("LaE_Set_ExT_PathDGIndexNV"), toolDGIndexNV, QString()},  // taken as dropped
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.names.constFirst().toStdString());
    for (int i = 0; i < 7; ++i) toolEdit(i)->clear();
    ShowStatus(nullptr, clBtnFace, QString(), false);
    QObject *target = c.onto.isEmpty() ? static_cast<QObject *>(sheet) : comp(c.onto);
    DetectToolFolder(window(), c.names, target);
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(toolEdit(i)->text(), i == c.tool ? c.names.constFirst() : QString()) << i;
    EXPECT_EQ(StatusPanelText(), c.status);
  }
  // A real drop event on the sheet goes the same way.
  toolEdit(toolMKVToolNix)->clear();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(pgc)});
  QWidget *page = comp(QStringLiteral("TaS_uvo_Settings"));
  QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(page, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(page, &drop);
  EXPECT_EQ(toolEdit(toolPgcDemux)->text(), pgc);
  EXPECT_EQ(TPgcDemux::Folder(), pgc);
}

TEST_F(SettingsPageTest, EnterInAFolderEditOpensItsFolderDialog) {
  ShowSettingsSheet(window(), TSettingsTarget::OutsidePrograms);
  const QString chosen = homeFile(QStringLiteral("chosen"));
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    dialogs->fileAnswers.push_back({chosen + QString::number(i)});
    const int before = dialogs->fileRequests.size();
    QTest::keyClick(toolEdit(i), Qt::Key_Return, Qt::ShiftModifier);  // Shift+Enter: nothing
    EXPECT_EQ(dialogs->fileRequests.size(), before);
    QTest::keyClick(toolEdit(i), Qt::Key_Return);
    ASSERT_EQ(dialogs->fileRequests.size(), before + 1);
    EXPECT_EQ(dialogs->fileRequests.last().kind, TFileDialogRequest::Kind::Folder);
    EXPECT_EQ(toolEdit(i)->text(), chosen + QString::number(i));
    EXPECT_EQ(ToolFolder(i), chosen + QString::number(i));
  }
  // The folder button does the same; a cancelled dialog changes nothing.
  QTest::mouseClick(comp<TSpeedButton>(QStringLiteral("SpB_Set_ExT_Patheac3to")), Qt::LeftButton);
  EXPECT_EQ(Teac3to::Folder(), chosen + QStringLiteral("1"));
}

// The profiles folder chosen on the "Tags" sheet: an open tag-profiles panel shows the profiles
// of the new folder at once.
TEST_F(SettingsPageTest, ChosenProfilesFolderReloadsTheOpenProfilesPanel) {
  const QString folder = homeFile(QStringLiteral("profiles"));
  QDir().mkpath(folder);
  writeFile(folder + QStringLiteral("/Show.xml"),
            "<?xml version=\"1.0\"?>\n<Tags><Tag><Targets><TargetTypeValue>50</TargetTypeValue></Targets>"
            "<Simple><Name>TITLE</Name><String>Show</String></Simple></Tag></Tags>\n");
  TagsProfilesSettings().Folder = homeFile(QStringLiteral("none"));
  TMkTagsProfiles *panel = OpenTagsProfiles(&window(), nullptr, WindowOptions());
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Store->Count(), 0);

  ShowSettingsPage(window());
  navigation()->setCurrentIndex(navigation()->model()->index(0, 0, navigation()->model()->index(4, 0)));
  ASSERT_EQ(shownSheet(), QStringLiteral("TaS_Set_MkT_Tags"));
  dialogs->fileAnswers.push_back({folder});
  QTest::keyClick(comp<TLabeledEdit>(QStringLiteral("LaE_Set_MkT_Tags_ProfilesFolder"))->edit(),
                  Qt::Key_Return);
  ASSERT_EQ(dialogs->fileRequests.size(), 1);
  EXPECT_EQ(TagsProfilesSettings().Folder, folder);
  EXPECT_EQ(comp<TLabeledEdit>(QStringLiteral("LaE_Set_MkT_Tags_ProfilesFolder"))->edit()->text(), folder);
  EXPECT_EQ(panel->Store->Count(), 1);
}

TEST_F(SettingsPageTest, SingleInstanceOptionCreatesAndDeletesTheMarker) {
  int started = 0, stopped = 0;
  SingleInstanceLinkHooks().start = [&] { ++started; };
  SingleInstanceLinkHooks().stop = [&] { ++stopped; };
  const QString marker = UniqueInstanceMarkerFile();
  EXPECT_EQ(marker, ProgramFolders().App + QStringLiteral("1.qn"));
  ShowSettingsPage(window());
  auto *unique = comp<QCheckBox>(QStringLiteral("ChB_Set_GUI_GeneralUnique"));
  EXPECT_FALSE(unique->isChecked());
  EXPECT_FALSE(QFile::exists(marker));

  unique->click();
  EXPECT_TRUE(QFile::exists(marker));
  EXPECT_EQ(QFileInfo(marker).size(), 0);
  EXPECT_EQ(started, 1);
  unique->click();
  EXPECT_FALSE(QFile::exists(marker));
  EXPECT_EQ(stopped, 1);
  unique->click();
  EXPECT_TRUE(QFile::exists(marker));
  EXPECT_EQ(started, 2);
}

TEST_F(SettingsPageTest, FillingThePageStoresNothing) {
  writeFile(ProgramFolders().App + QStringLiteral("1.qn"), "");
  Teac3to::SetFolder(QStringLiteral("/opt/eac3to"));
  WindowOptions().HotkeyCompGroupChange = false;
  int started = 0;
  SingleInstanceLinkHooks().start = [&] { ++started; };
  EXPECT_TRUE(SettingsUpdating(&window()));  // from the page object's creation on
  ShowSettingsPage(window());
  EXPECT_FALSE(SettingsUpdating(&window()));
  EXPECT_TRUE(comp<QCheckBox>(QStringLiteral("ChB_Set_GUI_GeneralUnique"))->isChecked());
  EXPECT_EQ(started, 0);  // filling is no user change
  EXPECT_FALSE(comp<QCheckBox>(QStringLiteral("ChB_Set_GUI_HKs_CompsMultiChanging"))->isChecked());
  EXPECT_EQ(toolEdit(toolEac3to)->text(), QStringLiteral("/opt/eac3to"));
  EXPECT_FALSE(HotKeys->Changed());
}

// The auto-focus key turns the option over from the first press on, before the settings page
// was ever shown (its controls are filled on that first showing), and the page then shows it.
TEST_F(SettingsPageTest, AutoFocusKeyTurnsTheOptionOverBeforeThePageWasShown) {
  WindowOptions().autoFocusValues = true;
  QAction *key = comp<QAction>(QStringLiteral("Act_AutoFocusOnOff"));
  key->trigger();
  EXPECT_FALSE(WindowOptions().autoFocusValues);
  key->trigger();
  EXPECT_TRUE(WindowOptions().autoFocusValues);
  key->trigger();
  EXPECT_FALSE(WindowOptions().autoFocusValues);
  ShowSettingsPage(window());
  EXPECT_FALSE(comp<QCheckBox>(QStringLiteral("ChB_Set_GUI_GeneralAutoFocus"))->isChecked());
  key->trigger();
  EXPECT_TRUE(WindowOptions().autoFocusValues);
  EXPECT_TRUE(comp<QCheckBox>(QStringLiteral("ChB_Set_GUI_GeneralAutoFocus"))->isChecked());
}

}  // namespace
}  // namespace quillon::test
