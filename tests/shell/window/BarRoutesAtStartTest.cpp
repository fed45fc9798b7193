// After start-up every bar button a page shows reaches a routine: the page objects serve each
// role the button's row leads to for the page's editor. A role nothing serves would leave its
// button disabled for good, a feature lost without a message.
#include <QTest>

#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/ShellDispatch.h"
#include "shell/window/Controls.h"

namespace quillon::test {
namespace {

// How the user makes each editor active: its group's side-bar button, then its own button on the
// group's bar (the database page has none), and the bar buttons that stay without a routine
// while it is active because the editor has no such command (they are shown disabled).
struct EditorCase {
  int code;
  const char *sideBarButton;
  const char *groupBarButton;
  QStringList withoutRoutine;
};

const EditorCase kEditors[] = {
    {aeMatroska, "SpB_Sidebar_chapters", "SpB_qN_ChapEditsBa_Matroska", {}},
    {aeOGG, "SpB_Sidebar_chapters", "SpB_qN_ChapEditsBa_OGG", {"SpB_qN_FeatBa_VideoPlay"}},
    {aeAVCHD, "SpB_Sidebar_chapters", "SpB_qN_ChapEditsBa_AVCHD", {"SpB_qN_FeatBa_VideoPlay"}},
    {aeConverter,
     "SpB_Sidebar_chapters",
     "SpB_qN_ChapEditsBa_Converter",
     {"SpB_qN_FeatBa_ChapSplit", "SpB_qN_FeatBa_ChapTimeEdit", "SpB_qN_FeatBa_MultiChaps",
      "SpB_qN_FeatBa_VideoPlay"}},
    {aeDatabase, "SpB_Sidebar_database", nullptr, {}},
    {aeBD2mkv, "SpB_Sidebar_Disk2mkv", "SpB_D2mkvBar_Bluray", {}},
    {aeDVD2mkv, "SpB_Sidebar_Disk2mkv", "SpB_D2mkvBar_DVD", {}},
    {aeMTTags, "SpB_Sidebar_Matroska", "SpB_MToolBar_Tags", {}},
    {aeMTMenu, "SpB_Sidebar_Matroska", "SpB_MToolBar_Menu", {}},
    {aeMTMultiMKV, "SpB_Sidebar_Matroska", "SpB_MToolBar_MultiMKV", {}},
};

class BarRoutesAtStartTest : public ShownWindowTest {
protected:
  // The bar buttons shown while the editor is active that reach no routine for it.
  QStringList shownButtonsWithoutRoutine(int code) {
    QStringList unconnected;
    for (auto *button : window().findChildren<TSpeedButton *>()) {
      const QString name = button->objectName();
      if (button->isVisible() && BarButtonKnown(button) && !BarButtonConnected(button, code))
        unconnected << name;
    }
    unconnected.sort();
    return unconnected;
  }
};

// A page object that forgets to serve a role its bar buttons lead to leaves them disabled for
// good: the editor's list of buttons without a routine grows.
TEST_F(BarRoutesAtStartTest, EveryShownBarButtonReachesAServedRole) {
  for (const EditorCase &editor : kEditors) {
    SCOPED_TRACE(editor.code);
    clickButton(editor.sideBarButton);
    if (editor.groupBarButton)
      clickButton(editor.groupBarButton);
    ASSERT_EQ(ActiveEditorOf(MainWindow), editor.code);
    QStringList expected = editor.withoutRoutine;
    expected.sort();
    EXPECT_EQ(shownButtonsWithoutRoutine(editor.code), expected);
  }
}

}  // namespace
}  // namespace quillon::test
