// What the main menu's items and the window's actions get besides their commands: the shortcut of
// their command in the hotkeys store, and the picture each item shows. Items are named here as
// the user and the hotkeys file know them.
#include <QAction>
#include <QImage>
#include <QMenuBar>

#include <memory>

#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/ShellDispatch.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/stores/HotKeys.h"
#include "shell/window/MainWindow.h"
#include "shell/window/WindowImages.h"

namespace quillon::test {
namespace {

// Two tables drive the tests: one pairs a command name of the hotkeys store with an action of the
// window, the other an item with its index in the 16-pixel image list. The shortcut test publishes
// a store full of distinct keys through the global HotKeys, applies the shortcuts, then compares
// each action with the key stored for its command. The picture test sets the menu images and
// compares rendered pixels, or checks that there is no icon for an item in the menu bar itself.
struct ShortcutCase {
  const char *command;  // as the hotkeys file names it
  const char *item;
};

const ShortcutCase kShortcutCases[] = {
    {"Open Settings", "Mit_uvo_qNSettings"},
    {"Auto Focus", "Act_AutoFocusOnOff"},
    {"Chapter Editors", "Mit_uvo_qNChapEdits"},
    {"Chapter Editor - Matroska", "Act_ChapEdit_Matroska"},
    {"Chapter Editor - OGG-OGM", "Act_ChapEdit_OGG"},
    {"Chapter Editor - multiAVCHD", "Act_ChapEdit_AVCHD"},
    {"Chapter Editor - Converter", "Act_ChapEdit_Converter"},
    {"Multi Chapters", "Act_Feature_MultiChapters"},
    {"Chapter Naming", "Act_Feature_ChapterNaming"},
    {"Time Adjustment", "Act_Feature_TimeEdit"},
    {"Split Chapters", "Act_Feature_SplitChaps"},
    {"Special Tools OK and Exit", "Act_Feature_OKandExit"},
    {"Special Tools OK only", "Act_Feature_OKonly"},
    {"Chapter Database", "Mit_uvo_qNDatabase"},
    {"Disc2mkv", "Mit_uvo_qNDisc2mkv"},
    {"Matroska Tools", "Mit_uvo_qNMatroskaTools"},
    {"Matroska Tags", "Act_MkTools_Tags"},
    {"Exit", "Mit_uvo_qNExit"},
    {"New", "Mit_uvo_Editors_New"},
    {"Clear", "Mit_uvo_Editors_Clear"},
    {"Open Files", "Mit_uvo_Editors_OpenFile"},
    {"Open Disc - Folder", "Mit_uvo_Editors_OpenDiscFolder"},
    {"Append Files", "Mit_uvo_Editors_AppendFile"},
    {"Append Disc - Folder", "Mit_uvo_Editors_AppendDiscFolder"},
    {"Reload", "Mit_uvo_Editors_OpenFileReload"},
    {"Save File As", "Mit_uvo_Editors_SaveFileAs"},
    {"Save File", "Mit_uvo_Editors_SaveFile"},
    {"Save All", "Mit_uvo_Editors_SaveAll"},
    {"Tabmanagement Open", "Mit_uvo_Editors_TabManagement"},
    {"Close", "Mit_uvo_Editors_Close"},
    {"Remove Chapters", "Mit_uvo_Editors_DelMkChaps"},
    {"Remove Tags", "Mit_uvo_Editors_DelMkTags"},
    {"Remove Track Statistics Tags", "Mit_uvo_Editors_DelMkStatsTags"},
    {"Add Track Statistics Tags", "Mit_uvo_Editors_AddMkStatsTags"},
};

class MainMenuItemsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    // ApplyGlobalShortcuts and SetMainMenuImages take no window argument, so the window is
    // registered before a test body can call them.
    SetMainWindow(&window());
  }
  void TearDown() override {
    // HotKeys is a bare pointer into the object m_store owns, so it is cleared before the reset
    // and never dangles. A test that made no store passes through here with both already empty.
    HotKeys = nullptr;
    m_store.reset();
    ShellTest::TearDown();
  }
  // A hotkeys store in which every global entry has a key of its own, so that an item given
  // another command's key shows.
  void useStoreWithDistinctKeys() {
    m_store = std::make_unique<THotKeys>(homeFile(QStringLiteral("Hotkeys.qnh")));
    HotKeys = m_store.get();
    for (int index = 0; index < HotKeys->GlobalHotkeyCount(); ++index) {
      // The index picks the key: 0 to 25 give Ctrl+Alt+A to Ctrl+Alt+Z, and 26 to 51 the same
      // letters with Shift added. That makes 52 different keys; index 52 would repeat the key of
      // index 26.
      const Qt::KeyboardModifiers modifiers = index < 26
                                                  ? Qt::ControlModifier | Qt::AltModifier
                                                  : Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
      HotKeys->SetGlobalHotkey(index, quint16('A' + index % 26), modifiers);
    }
  }

private:
  std::unique_ptr<THotKeys> m_store;
};

TEST_F(MainMenuItemsTest, EachItemTakesTheShortcutOfItsHotkeyCommand) {
  useStoreWithDistinctKeys();
  // Created before the shortcuts are applied, because its exit action is checked below for a key
  // from that same call.
  CreateAuxiliaryWindow(&window());
  ApplyGlobalShortcuts();
  for (const ShortcutCase &c : kShortcutCases) {
    SCOPED_TRACE(c.item);
    auto *item = window().comp<QAction>(QLatin1String(c.item));
    ASSERT_NE(item, nullptr);
    const QKeySequence stored = HotKeys->GetGlobalShortcut(QLatin1String(c.command));
    // Without this check, a command the store does not know would give an empty sequence, and an
    // action with no shortcut would match it.
    EXPECT_FALSE(stored.isEmpty()) << c.command << " is not in the store";
    EXPECT_EQ(item->shortcut(), stored);
  }
  // The auxiliary window's exit action takes its command's key too.
  ASSERT_NE(Frm_DFF, nullptr);
  QAction *exit = Frm_DFF->ExitAction();
  EXPECT_FALSE(HotKeys->GetGlobalShortcut(QStringLiteral("Exit Form2")).isEmpty());
  EXPECT_EQ(exit->shortcut(), HotKeys->GetGlobalShortcut(QStringLiteral("Exit Form2")));
}

struct PictureCase {
  const char *item;
  int picture;  // in the window's 16-pixel image list
};

const PictureCase kPictureCases[] = {
    {"Mit_uvo_qNSettings", 77},
    {"Mit_uvo_qNChapEdits", 55},
    {"Mit_uvo_qNDatabase", 56},
    {"Mit_uvo_qNDisc2mkv", 78},
    {"Mit_uvo_qNMatroskaTools", 0},
    {"Mit_uvo_qNExit", 79},
    {"Mit_uvo_Editors_Clear", 47},
    {"Mit_uvo_Editors_OpenFile", 80},
    {"Mit_uvo_Editors_AppendFile", 80},
    {"Mit_uvo_Editors_OpenFileReload", 8},
    {"Mit_uvo_Editors_OpenFileRecent", 43},
    {"Mit_uvo_Editors_TabManagement", 119},
    {"Mit_uvo_Editors_Close", 23},
    {"Mit_uvo_Editors_DelMkChaps", 47},
    {"Mit_uvo_Editors_DelMkTags", 81},
    {"Mit_uvo_Editors_DelMkStatsTags", 81},
    {"Mit_uvo_Editors_AddMkStatsTags", 71},
    {"Mit_uvo_DataBase", 56},
    {"Mit_uvo_DB_ChapUpload", 113},
    {"Mit_uvo_DB_ChapEdit", 48},
    {"Mit_uvo_DB_Acc", 110},
    {"Mit_uvo_DB_Acc_Edit", 111},
    {"Mit_uvo_DB_Logs", 106},
    {"Mit_uvo_DB_LogOut", 79},
};

QImage pictureOf(const QIcon &icon) {
  // QIcon has no equality operator, so both sides are rendered at one size and compared as pixels.
  // A null icon gives a null image, and two null images are equal.
  return icon.pixmap(16, 16).toImage();
}

TEST_F(MainMenuItemsTest, EachItemShowsItsPictureExceptInTheMenuBarItself) {
  SetMainMenuImages();
  const TImageList *images = ImageListOf(&window(), kImL16);
  ASSERT_NE(images, nullptr);
  const QList<QAction *> barItems = window().menuBar()->actions();
  int inBar = 0, shown = 0;
  for (const PictureCase &c : kPictureCases) {
    SCOPED_TRACE(c.item);
    auto *item = window().comp<QAction>(QLatin1String(c.item));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->property("ImageIndex"), QVariant(c.picture));
    if (barItems.contains(item)) {
      // A picture in the menu bar would take the place of the title.
      ++inBar;
      EXPECT_TRUE(item->icon().isNull());
    } else {
      // Pixels alone would not tell a missing icon from one that renders empty, so presence is
      // compared first.
      EXPECT_EQ(item->icon().isNull(), images->icon(c.picture).isNull());
      EXPECT_EQ(pictureOf(item->icon()), pictureOf(images->icon(c.picture)));
      shown += !item->icon().isNull();
    }
  }
  // Of the items in the table only Mit_uvo_DataBase is a top-level title; the other two titles
  // have no row here.
  EXPECT_EQ(inBar, 1);
  // If the list held no pictures at all, every comparison above would match null with null.
  EXPECT_GT(shown, 0);  // the list has pictures only for some of the indexes
}

}  // namespace
}  // namespace quillon::test
