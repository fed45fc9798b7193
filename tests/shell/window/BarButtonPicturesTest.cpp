// Each bar button of the pages shows its picture of the window's image lists, whether its page
// is built with the window or on its first showing: the icon it shows is that list's picture.
#include <memory>

#include "shell/ShellTestSupport.h"
#include "shell/app/PageCommands.h"
#include "shell/window/Controls.h"

namespace quillon::test {
namespace {

// One expected pairing: the button and the image list are both given by the names they are looked
// up under in the window, and the index counts within that list alone. Index 2, for example,
// appears below with ImL_16, ImL_32 and ImL_48, and each stands for a separate entry.
struct ButtonPicture {
  const char *button;
  const char *list;
  int index;
};

// Several buttons may share one entry, as the file bar's save and save-as buttons both expect
// ImL_32 index 2, so a repeated list and index is no mistake. A button that gets another picture
// needs its row changed here too.
const ButtonPicture kButtonPictures[] = {
    {"SpB_qN_ChapEditsBa_Matroska", "ImL_16", 0},
    {"SpB_qN_ChapEditsBa_OGG", "ImL_16", 1},
    {"SpB_qN_ChapEditsBa_AVCHD", "ImL_16", 2},
    {"SpB_qN_ChapEditsBa_Converter", "ImL_16", 3},
    {"SpB_D2mkvBar_Bluray", "ImL_16", 51},
    {"SpB_D2mkvBar_DVD", "ImL_16", 40},
    {"SpB_MToolBar_Tags", "ImL_16", 53},
    {"SpB_MToolBar_Menu", "ImL_16", 54},
    {"SpB_MToolBar_MultiMKV", "ImL_16", 118},
    {"SpB_qN_FiBa_Open_Files", "ImL_32", 0},
    {"SpB_qN_FiBa_Open_DiskFolder", "ImL_32", 1},
    {"SpB_qN_FiBa_Files_save_as", "ImL_32", 2},
    {"SpB_qN_FiBa_Files_save", "ImL_32", 2},
    {"SpB_MT_FiBa_OpenFiles", "ImL_32", 21},
    {"SpB_MT_FiBa_OpenFolder", "ImL_32", 47},
    {"SpB_MT_FiBa_FileSaveAs", "ImL_32", 21},
    {"SpB_MT_FiBa_FileSave", "ImL_32", 21},
    {"SpB_qN_FeatBa_MultiChaps", "ImL_32", 11},
    {"SpB_qN_FeatBa_ChapNaming", "ImL_32", 10},
    {"SpB_qN_FeatBa_ChapTimeEdit", "ImL_32", 12},
    {"SpB_qN_FeatBa_ChapSplit", "ImL_32", 57},
    {"SpB_qN_FeatBa_SourceFPS", "ImL_32", 14},
    {"SpB_qN_FeatBa_DiskOption", "ImL_32", 1},
    {"SpB_qN_FeatBa_Settings", "ImL_32", 46},
    {"SpB_qN_FeatBa_VideoPlay", "ImL_32", 58},
    {"SpB_qN_CtrlBa_XML_new", "ImL_32", 21},
    {"SpB_qN_CtrlBa_XML_Edition_addFirst", "ImL_32", 38},
    {"SpB_qN_CtrlBa_XML_Edition_addLast", "ImL_32", 39},
    {"SpB_qN_CtrlBa_XML_Edition_addBefore", "ImL_32", 40},
    {"SpB_qN_CtrlBa_XML_Edition_addAfter", "ImL_32", 41},
    {"SpB_qN_CtrlBa_XML_Chap_addFirst", "ImL_32", 42},
    {"SpB_qN_CtrlBa_XML_Chap_addLast", "ImL_32", 43},
    {"SpB_qN_CtrlBa_XML_Chap_addBefor", "ImL_32", 44},
    {"SpB_qN_CtrlBa_XML_Chap_addAfter", "ImL_32", 45},
    {"SpB_qN_CtrlBa_XML_Chap_addSubFirst", "ImL_32", 23},
    {"SpB_qN_CtrlBa_XML_Chap_addSubLast", "ImL_32", 22},
    {"SpB_qN_CtrlBa_XML_up", "ImL_32", 24},
    {"SpB_qN_CtrlBa_XML_down", "ImL_32", 25},
    {"SpB_qN_CtrlBa_XML_Duplicate", "ImL_32", 26},
    {"SpB_qN_CtrlBa_XML_del", "ImL_32", 27},
    {"SpB_qN_CtrlBa_XML_Copy", "ImL_32", 32},
    {"SpB_qN_CtrlBa_XML_Tags", "ImL_32", 35},
    {"SpB_qN_CtrlBa_AVCHD_OGG_new", "ImL_32", 3},
    {"SpB_qN_CtrlBa_AVCHD_OGG_addFirst", "ImL_32", 42},
    {"SpB_qN_CtrlBa_AVCHD_OGG_addLast", "ImL_32", 43},
    {"SpB_qN_CtrlBa_AVCHD_OGG_addBefore", "ImL_32", 44},
    {"SpB_qN_CtrlBa_AVCHD_OGG_addAfter", "ImL_32", 45},
    {"SpB_qN_CtrlBa_AVCHD_OGG_up", "ImL_32", 24},
    {"SpB_qN_CtrlBa_AVCHD_OGG_down", "ImL_32", 25},
    {"SpB_qN_CtrlBa_AVCHD_OGG_copy", "ImL_32", 26},
    {"SpB_qN_CtrlBa_AVCHD_OGG_del", "ImL_32", 27},
    {"SpB_MT_Ctrlbar_Tags_New", "ImL_32", 21},
    {"SpB_MT_Ctrlbar_Tags_Add", "ImL_32", 28},
    {"SpB_MT_Ctrlbar_Tags_Tag", "ImL_32", 29},
    {"SpB_MT_Ctrlbar_Tags_SimpleTag", "ImL_32", 30},
    {"SpB_MT_Ctrlbar_Tags_SubSimpleTag", "ImL_32", 22},
    {"SpB_MT_Ctrlbar_Tags_UpDown", "ImL_32", 31},
    {"SpB_MT_Ctrlbar_Tags_Duplicate", "ImL_32", 26},
    {"SpB_MT_Ctrlbar_Tags_Copy", "ImL_32", 32},
    {"SpB_MT_Ctrlbar_Tags_Delete", "ImL_32", 27},
    {"SpB_MT_Ctrlbar_Tags_Play", "ImL_32", 58},
    {"SpB_MT_Ctrlbar_Tags_Settings", "ImL_32", 46},
    {"SpB_MT_MenuStart", "ImL_48", 2},
    {"SpB_MT_MenuReset", "ImL_48", 1},
    {"SpB_MT_MenuPlay", "ImL_32", 58},
    {"SpB_MT_MenuMainMkFile", "ImL_32", 63},
    {"SpB_MT_MenuAddEdition", "ImL_32", 64},
    {"SpB_MT_MenuAddFile", "ImL_32", 65},
    {"SpB_MT_MultiMKVStart", "ImL_48", 2},
    {"SpB_MT_MultiMKVReset", "ImL_48", 1},
    {"SpB_MT_MultiMKVPlay", "ImL_32", 58},
    {"SpB_MT_MultiMKVAddEdition", "ImL_32", 64},
    {"SpB_MT_MultiMKVAddPart", "ImL_32", 65},
    {"SpB_MT_MultiMKV_Undo", "ImL_32", 69},
    {"SpB_MT_MultiMKV_Join", "ImL_32", 52},
    {"SpB_D2m_BD_MKV", "ImL_48", 0},
    {"SpB_D2m_DVD_MKV", "ImL_48", 0},
    {"SpB_D2m_BD_RunBatch", "ImL_32", 54},
    {"SpB_D2m_DVD_RunBatch", "ImL_32", 54},
    {"SpB_D2m_BD_UserExit", "ImL_32", 55},
    {"SpB_D2m_DVD_UserExit", "ImL_32", 55},
    {"SpB_D2m_BD_AddSub", "ImL_32", 56},
    {"SpB_D2m_DVD_AddSub", "ImL_32", 56},
    {"SpB_D2m_BD_Multi", "ImL_32", 52},
    {"SpB_D2m_DVD_DemuxMulti", "ImL_32", 52},
    {"SpB_D2m_BD_Cutting", "ImL_32", 13},
    {"SpB_D2m_DVD_Cutting", "ImL_32", 13},
    {"SpB_D2m_BD_PlayOpen", "ImL_32", 58},
    {"SpB_D2m_DVD_PlayOpen", "ImL_32", 58},
};

// Pages may be built as late as their first showing, so all of them are built before the first
// lookup; the table mixes buttons of many pages.
TEST_F(ShellTest, EachBarButtonShowsItsListsPicture) {
  buildEveryPage();
  for (const ButtonPicture &c : kButtonPictures) {
    // All rows run through the same assertions, so the trace adds the button's name to a failure
    // message to tell which row broke.
    SCOPED_TRACE(c.button);
    auto *button = window().comp<TSpeedButton>(QLatin1String(c.button));
    // A fatal assertion leaves the test at once: it keeps the null pointer from being used below,
    // but the rows after a missing button then go unchecked.
    ASSERT_NE(button, nullptr);
    auto *list = window().comp<TImageList>(QLatin1String(c.list));
    ASSERT_NE(list, nullptr);
    // A null icon has cache key 0, so without this check an empty list entry and a button with no
    // icon would compare as equal.
    ASSERT_FALSE(list->icon(c.index).isNull());
    // Copies of a QIcon share its cache key, while an icon loaded separately from the same image
    // gets another. Equality thus proves that the button holds the list's own icon, not a
    // lookalike.
    EXPECT_EQ(button->icon().cacheKey(), list->icon(c.index).cacheKey());
  }
}

// A page's bar as its builder hands it over: two buttons with a picture, one without.
struct TStandInBar {
  TControlRef<TSpeedButton> Start;
  TControlRef<TSpeedButton> Stop;
  TControlRef<TSpeedButton> Plain;
};

// Start and Stop draw from different lists, index 2 of kImL48 and index 19 of kImL16, so a mix-up
// of lists or rows shows up in the tests. Plain leaves out the last initializer, which is how a
// row declares no picture.
constexpr TBarCommandRow<TStandInBar> kStandInRows[] = {
    {ControlOf<&TStandInBar::Start>, kBarClick, kAnyEditorCode, nullptr, nullptr, {kImL48, 2}},
    {ControlOf<&TStandInBar::Stop>, kBarClick, kAnyEditorCode, nullptr, nullptr, {kImL16, 19}},
    {ControlOf<&TStandInBar::Plain>, kBarClick, kAnyEditorCode, nullptr, nullptr},
};

// A stand-in page on the window, its bar's buttons on two panels of it.
struct StandInPage {
  // Stop sits on the inner panel, Start and Plain directly on the sheet, so a test can address a
  // part of the page or the whole. A null window makes the sheet a top-level widget that belongs
  // to no window.
  explicit StandInPage(QWidget *window)
      : sheet(new QWidget(window)),
        panel(new QWidget(sheet)),
        bar{.Start = new TSpeedButton(sheet),
            .Stop = new TSpeedButton(panel),
            .Plain = new TSpeedButton(sheet)} {
    // Runs in the body because the rows reach the buttons through the bar's members, which must be
    // filled by then.
    DeclareBarCommands(bar, kStandInRows);
  }
  // Qt's parent ownership takes the panel and all three buttons along with the sheet. The page has
  // to go before its window, which would otherwise delete the sheet first as its own child.
  ~StandInPage() { delete sheet; }
  // Members are initialized in the order they are declared: panel needs sheet as its parent, and
  // bar needs both, so this order must stay.
  QWidget *sheet;
  QWidget *panel;
  TStandInBar bar;
};

// Finds the list by its enumerator, the same way the rows name it, and expects the window to have
// that list.
QIcon pictureOf(TFrm_uvo &window, TImageListOf list, int index) {
  return ImageListOf(&window, list)->icon(index);
}

TEST_F(ShellTest, DeclaredBarPicturesShowOnTheBuiltPageOnly) {
  const StandInPage page(&window());
  // A page built: only its own buttons take their pictures.
  ApplyDesignImages(&window(), page.panel);
  // Start lies outside the panel, so it is still bare; this also shows that declaring the rows
  // sets no icon by itself.
  EXPECT_TRUE(page.bar.Start->icon().isNull());
  EXPECT_EQ(page.bar.Stop->icon().cacheKey(), pictureOf(window(), kImL16, 19).cacheKey());

  // The sheet encloses the panel, so this pass covers the whole page, including the buttons that
  // the first one left out.
  ApplyDesignImages(&window(), page.sheet);
  EXPECT_EQ(page.bar.Start->icon().cacheKey(), pictureOf(window(), kImL48, 2).cacheKey());
  EXPECT_TRUE(page.bar.Plain->icon().isNull()) << "a row without a picture leaves its button as it is";
}

TEST_F(ShellTest, DeclaredBarPicturesShowOnTheirOwnWindowOnly) {
  // Without a parent the sheet is outside the window's widget tree, though its rows are declared
  // just like those of any other page.
  const StandInPage elsewhere(nullptr);
  // With no page given, the call covers the whole window.
  ApplyDesignImages(&window());
  EXPECT_TRUE(elsewhere.bar.Start->icon().isNull());

  // A page whose controls are gone is passed over; the same page declared anew shows again.
  auto page = std::make_unique<StandInPage>(&window());
  // Destroyed explicitly before the next call: assigning a new page straight away would build it
  // while the old one was still alive, and no pass would ever meet a declaration whose controls
  // are gone.
  page.reset();
  ApplyDesignImages(&window());
  page = std::make_unique<StandInPage>(&window());
  ApplyDesignImages(&window());
  // The second page repeats the same rows with new controls, so the dead declaration must not
  // block or replace the new one.
  EXPECT_EQ(page->bar.Start->icon().cacheKey(), pictureOf(window(), kImL48, 2).cacheKey());
}

}  // namespace
}  // namespace quillon::test
