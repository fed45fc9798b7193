// The bars that choose what is shown: the kit's side bar and the group bars the pages build. Each
// button is on its built page with its row declared, and a click (or the side bar's wheel) makes
// its editor the active one.
#include <QImage>
#include <QTest>

#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/ShellDispatch.h"
#include "shell/window/Controls.h"
#include "shell/window/SideBar.h"

namespace quillon::test {
namespace {

// One step of the user, in order: which button, clicked or wheeled forward, and the editor
// active after it.
struct SelectionStep {
  const char *button;
  TBarEvent event;
  int activeAfter;
};

const SelectionStep kSteps[] = {
    {"SpB_Sidebar_Disk2mkv", TBarEvent::Click, aeBD2mkv},
    {"SpB_D2mkvBar_DVD", TBarEvent::Click, aeDVD2mkv},
    {"SpB_Sidebar_Matroska", TBarEvent::Click, aeMTTags},
    {"SpB_MToolBar_Menu", TBarEvent::Click, aeMTMenu},
    {"SpB_MToolBar_MultiMKV", TBarEvent::Click, aeMTMultiMKV},
    {"SpB_MToolBar_Tags", TBarEvent::Click, aeMTTags},
    {"SpB_Sidebar_Matroska", TBarEvent::Wheel, aeMTMenu},
    {"SpB_Sidebar_database", TBarEvent::Click, aeDatabase},
    {"SpB_Sidebar_chapters", TBarEvent::Click, aeMatroska},
    {"SpB_qN_ChapEditsBa_OGG", TBarEvent::Click, aeOGG},
    {"SpB_qN_ChapEditsBa_AVCHD", TBarEvent::Click, aeAVCHD},
    {"SpB_qN_ChapEditsBa_Converter", TBarEvent::Click, aeConverter},
    {"SpB_qN_ChapEditsBa_Matroska", TBarEvent::Click, aeMatroska},
    {"SpB_Sidebar_chapters", TBarEvent::Wheel, aeOGG},
    {"SpB_Sidebar_Disk2mkv", TBarEvent::Click, aeDVD2mkv},
    {"SpB_D2mkvBar_Bluray", TBarEvent::Click, aeBD2mkv},
};

class KitBarsTest : public ShownWindowTest {};

TEST_F(KitBarsTest, EachSelectionButtonIsDeclaredOnItsPageAndSelectsItsEditor) {
  for (const SelectionStep &step : kSteps) {
    SCOPED_TRACE(step.button);
    const QString name = QLatin1String(step.button);
    auto *button = window().findChild<TSpeedButton *>(name);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    EXPECT_TRUE(BarButtonKnown(button));
    if (step.event == TBarEvent::Click)
      clickButton(step.button);
    else
      EXPECT_TRUE(
          DispatchBarButton(button, {TBarEvent::Wheel, 0, Qt::NoModifier, -120}, ActiveEditorOf(MainWindow)));
    EXPECT_EQ(ActiveEditorOf(MainWindow), step.activeAfter);
  }
}

TEST_F(KitBarsTest, EachSideBarButtonShowsALargePictureOfItsOwn) {
  const TSideBar &bar = window().PageControls<TSideBar>();
  QList<QImage> shown;
  for (TPageGroup group :
       {TPageGroup::Chapters, TPageGroup::Database, TPageGroup::Discs, TPageGroup::MatroskaTools}) {
    SCOPED_TRACE(int(group));
    const QIcon icon = GroupButton(bar, group)->icon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    const QImage picture = icon.pixmap(32, 32).toImage();
    EXPECT_FALSE(shown.contains(picture)) << "another group's picture";
    shown << picture;
  }
}

}  // namespace
}  // namespace quillon::test
