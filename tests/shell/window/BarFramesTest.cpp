// The bars' colours and focus on a started window, the pages built on their first showing
// included: every bar panel and lower strip takes its colour, the pointer on a bar gives the
// keyboard focus to that bar's focus button, and only the bars that show captions paint them.
#include <QApplication>
#include <QTest>

#include "headless/texts/TextCatalogue.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/texts/AccessibleNames.h"
#include "shell/window/BarFrames.h"
#include "shell/window/ButtonBars.h"

namespace quillon::test {
namespace {

// A bar with its lower strip and focus button, and the buttons that show its page.
struct BarCase {
  const char *bar;
  const char *down;
  const char *focus;
  std::vector<const char *> show;
  Cmp focusName;  // how assistive tools name the focus button: after the bar it serves
};
const BarCase kBars[] = {
    {"Pan_uvo_Sidebar", "Pan_uvo_Sidebar_down", "Btn_Focus_SiBa", {"SpB_Sidebar_chapters"}, Cmp::XBars},
    {"Pan_qN_ChapEditsbar",
     "Pan_qN_ChapEditsbar_down",
     "Btn_Focus_ChapEditsBa",
     {"SpB_Sidebar_chapters"},
     Cmp::ChapterEditors},
    {"Pan_qN_Filebar", "Pan_qN_Filebar_down", "Btn_Focus_FiBa", {"SpB_Sidebar_chapters"}, Cmp::ShowFileBars},
    {"Pan_qN_Featurebar",
     "Pan_qN_Featurebar_down",
     "Btn_Focus_FeatBa",
     {"SpB_Sidebar_chapters"},
     Cmp::ShowSpecialToolsBar},
    {"Pan_qN_Controllbar_XML",
     "Pan_qN_Controllbar_down",
     "Btn_Focus_CtrlBa",
     {"SpB_Sidebar_chapters", "SpB_qN_ChapEditsBa_Matroska"},
     Cmp::ShowOperationBars},
    {"Pan_qN_Controllbar_AVCHD_OGG",
     "Pan_qN_Controllbar_down",
     "Btn_Focus_CtrlBa",
     {"SpB_Sidebar_chapters", "SpB_qN_ChapEditsBa_OGG"},
     Cmp::ShowOperationBars},
    {"Pan_D2mkvBar", "Pan_D2mkvBar_down", "Btn_Focus_D2mkvBar", {"SpB_Sidebar_Disk2mkv"}, Cmp::DiscToMkv},
    {"Pan_MToolBar", "Pan_MToolBar_down", "Btn_Focus_MToolBar", {"SpB_Sidebar_Matroska"}, Cmp::MatroskaTools},
    {"Pan_MT_Filebar",
     "Pan_MT_Filebar_down",
     "Btn_Focus_MT_FiBa",
     {"SpB_Sidebar_Matroska", "SpB_MToolBar_Tags"},
     Cmp::ShowFileBars},
    {"Pan_MT_Ctrlbar_Tags",
     "Pan_MT_Ctrlbar_down",
     "Btn_Focus_MT_CtrlBa",
     {"SpB_Sidebar_Matroska", "SpB_MToolBar_Tags"},
     Cmp::ShowOperationBars},
};

// Bars that take the bar colour but have no strip or focus button of their own.
const char *const kColourOnlyBars[] = {"Pan_D2m_DVD_CtrlBar", "Pan_D2m_BD_CtrlBar", "Pan_MT_Menu_CtrlBar",
                                       "Pan_MT_MultiMKV_CtrlBar"};

// The buttons whose captions take the bar caption colours, and some that show no caption.
const char *const kCaptionedButtons[] = {
    "SpB_Sidebar_database", "SpB_qN_ChapEditsBa_OGG", "SpB_qN_FiBa_Open_Files", "SpB_qN_FiBa_Files_save",
    "SpB_D2mkvBar_DVD",     "SpB_MToolBar_Menu",      "SpB_MT_FiBa_OpenFiles",  "SpB_MT_FiBa_FileSave"};
const char *const kUncaptionedButtons[] = {"SpB_qN_FeatBa_Settings", "SpB_qN_CtrlBa_XML_new",
                                           "SpB_MT_Ctrlbar_Tags_New"};

class BarFramesTest : public StartedWindowTest {
protected:
  void SetUp() override {
    StartedWindowTest::SetUp();
    // Every page and part, so that the bars built on their first showing are there.
    for (const char *button : {"SpB_Sidebar_Disk2mkv", "SpB_Sidebar_Matroska", "SpB_MToolBar_Menu",
                               "SpB_MToolBar_MultiMKV", "SpB_MToolBar_Tags", "SpB_Sidebar_chapters"})
      click(button);
  }
  void click(const char *name) {
    auto *button = window().comp<QAbstractButton>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  TPanel *panel(const char *name) { return window().comp<TPanel>(QLatin1String(name)); }
  QColor captionColour(const char *name) {
    return window()
        .comp<QWidget>(QLatin1String(name))
        ->palette()
        .color(QPalette::Active, QPalette::ButtonText);
  }
};

TEST_F(BarFramesTest, EveryBarAndStripTakesItsColour) {
  BarHolderOf(&window())->SetColorPanelBar(0x00123456);
  BarHolderOf(&window())->SetColorPanelDown(0x00654321);
  for (const BarCase &c : kBars) {
    ASSERT_NE(panel(c.bar), nullptr) << c.bar;
    EXPECT_EQ(panel(c.bar)->color(), 0x00123456u) << c.bar;
    ASSERT_NE(panel(c.down), nullptr) << c.down;
    EXPECT_EQ(panel(c.down)->color(), 0x00654321u) << c.down;
  }
  for (const char *bar : kColourOnlyBars) {
    ASSERT_NE(panel(bar), nullptr) << bar;
    EXPECT_EQ(panel(bar)->color(), 0x00123456u) << bar;
  }
}

TEST_F(BarFramesTest, ThePointerOnABarOrItsStripFocusesItsFocusButton) {
  for (const BarCase &c : kBars) {
    for (const char *button : c.show) click(button);
    for (const char *part : {c.bar, c.down}) {
      if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
      BarHolderOf(&window())->PanelMouseEnter(panel(part));
      ASSERT_NE(QApplication::focusWidget(), nullptr) << part;
      EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.focus)) << part;
    }
  }
}

// A focus button sits behind the other parts of its strip, unseen, and carries the name of its
// bar for assistive tools, on pages built later too.
TEST_F(BarFramesTest, EachFocusButtonSitsBehindItsStripAndIsNamedAfterItsBar) {
  NameImageButtons();
  for (const BarCase &c : kBars) {
    SCOPED_TRACE(c.focus);
    auto *focus = window().comp<QWidget>(QLatin1String(c.focus));
    ASSERT_NE(focus, nullptr);
    const QList<QWidget *> parts = focus->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(parts.constFirst(), focus);
    EXPECT_EQ(focus->accessibleName(), GetCmpText(c.focusName));
  }
}

TEST_F(BarFramesTest, OnlyTheBarsThatShowCaptionsPaintThem) {
  const QColor before = captionColour(kUncaptionedButtons[0]);
  BarHolderOf(&window())->SetColorSpBFont(0x00ABCDEF);
  for (const char *button : kCaptionedButtons)
    EXPECT_EQ(captionColour(button), toQColor(0x00ABCDEF)) << button;
  for (const char *button : kUncaptionedButtons) {
    ASSERT_NE(window().comp<QWidget>(QLatin1String(button)), nullptr) << button;
    EXPECT_NE(captionColour(button), toQColor(0x00ABCDEF)) << button;
  }
  EXPECT_EQ(captionColour(kUncaptionedButtons[0]), before);
}

// The editor bars the pages declare select their group's editors in the group's order, each
// by its own button on the bar.
TEST_F(BarFramesTest, EditorBarsDeclareTheirGroupsEditorsInOrder) {
  std::vector<std::vector<int>> declared;
  ForEachBarFrame(&window(), [&](const TBarFrame &frame) {
    if (frame.choices.empty())
      return;
    std::vector<int> codes;
    for (const TEditorChoice &choice : frame.choices) {
      EXPECT_EQ(BarOfButton(choice.button), frame.bar.data()) << choice.editorCode;
      codes.push_back(choice.editorCode);
    }
    declared.push_back(codes);
  });
  for (TPageGroup group : {TPageGroup::Chapters, TPageGroup::Discs, TPageGroup::MatroskaTools}) {
    const std::span<const int> editors = EditorsOfGroup(group);
    const std::vector<int> expected(editors.begin(), editors.end());
    EXPECT_EQ(std::count(declared.begin(), declared.end(), expected), 1) << int(group);
  }
  EXPECT_EQ(declared.size(), 3u);
}

// The pointer colours a bar button by its bar's kind: a file bar's button on its panel and
// caption, a command bar's on its panel only. A sheet's own row of buttons keeps the sheet's
// colour, and its buttons only lose the pointer's colour on leave.
TEST_F(BarFramesTest, ThePointerColoursABarButtonByItsBarsKind) {
  TXBarColors &colors = XBarColors();
  colors.SpBFontMouseEnter = 0x00ABCDEF;
  const struct {
    const char *button;
    bool captionOnEnter;
  } cases[] = {
      {"SpB_qN_FiBa_Files_save", true},
      {"SpB_MT_FiBa_FileSave", true},
      {"SpB_qN_FeatBa_Settings", false},
      {"SpB_MT_Ctrlbar_Tags_New", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.button);
    auto *button = window().comp<TSpeedButton>(QLatin1String(c.button));
    ASSERT_NE(button, nullptr);
    TPanel *holder = panel((std::string("Pan_") + c.button).c_str());
    emit button->mouseEnter(button);
    EXPECT_EQ(holder->color(), colors.PanelSpBMouseEnter);
    EXPECT_EQ(captionColour(c.button) == toQColor(0x00ABCDEF), c.captionOnEnter);
    emit button->mouseLeave(button);
    EXPECT_EQ(holder->color(), colors.PanelSpB);
  }

  const char *uidButton = "SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add";
  auto *uid = window().comp<TSpeedButton>(QLatin1String(uidButton));
  ASSERT_NE(uid, nullptr);
  TPanel *uidHolder = panel((std::string("Pan_") + uidButton).c_str());
  uidHolder->setColor(0x00123456);
  emit uid->mouseLeave(uid);
  EXPECT_EQ(uidHolder->color(), colors.PanelSpB);
  TPanel *uidRow = panel("Pan_MT_Edit_TagTargetUIDsXBar");
  const TColor rowColour = uidRow->color();
  BarHolderOf(&window())->SetColorPanelBar(0x00654321);
  EXPECT_EQ(uidRow->color(), rowColour);
}

TEST_F(BarFramesTest, EachBarOptionShowsAndHidesTheStripsOfItsBarsOnEveryPage) {
  const struct {
    void (*apply)(TWindowOptions &, bool, TFrm_uvo *);
    std::vector<const char *> strips;
  } cases[] = {
      {ApplyShowSidebar, {"Pan_uvo_Sidebar_down"}},
      {ApplyShowFilebar, {"Pan_qN_Filebar_down", "Pan_MT_Filebar_down"}},
      {ApplyShowFeaturebar, {"Pan_qN_Featurebar_down"}},
      {ApplyShowControllbar, {"Pan_qN_Controllbar_down", "Pan_MT_Ctrlbar_down"}},
  };
  const QStringList all = {"Pan_uvo_Sidebar_down",   "Pan_qN_Filebar_down",     "Pan_MT_Filebar_down",
                           "Pan_qN_Featurebar_down", "Pan_qN_Controllbar_down", "Pan_MT_Ctrlbar_down"};
  for (const auto &c : cases) {
    c.apply(WindowOptions(), false, &window());
    for (const QString &strip : all) {
      const bool ofTheOption = std::find_if(c.strips.begin(), c.strips.end(), [&](const char *name) {
                                 return strip == QLatin1String(name);
                               }) != c.strips.end();
      EXPECT_EQ(panel(strip.toLatin1().constData())->isHidden(), ofTheOption) << strip.toStdString();
    }
    c.apply(WindowOptions(), true, &window());
    for (const char *strip : c.strips) EXPECT_FALSE(panel(strip)->isHidden()) << strip;
  }
}

}  // namespace
}  // namespace quillon::test
