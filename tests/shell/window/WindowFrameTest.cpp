// The window's frame and the own controls of the pages built on their first showing, as the
// builders hand them over: every member is the window's control of the member's name, and the
// frame is the window's skeleton (its status bar, its stack of pages, the chapter page's splitter).
#include "shell/ShellTestSupport.h"

#include "disc/DiscPage.h"
#include "mkvtools/MatroskaToolsPage.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/WindowFrame.h"

#include <utility>
#include <vector>

namespace quillon::test {
namespace {

struct NamedControl {
  const char *name;
  QWidget *control;
};

TEST_F(ShellTest, TheWindowHandsOverItsFrameAndThePagesBuiltLaterTheirOwnControls) {
  TFrm_uvo &form = window();
  const TWindowFrame &frame = form.PageControls<TWindowFrame>();
  EXPECT_EQ(frame.StB_uvo.get(), form.statusBar());
  EXPECT_TRUE(frame.PgC_uvo->isAncestorOf(frame.Spl_ChapEdits));
  EXPECT_EQ(frame.Spl_ChapEdits->parentWidget()->objectName(), QLatin1String("TaS_uvo_ChapEdits"));

  form.BuildPage(DiscPageKey);
  form.BuildPage(MkToolsPageKey);
  const TDiscPage &disc = form.PageControls<TDiscPage>();
  const TMkToolsPage &tools = form.PageControls<TMkToolsPage>();
  const std::vector<NamedControl> members = {
      {"StB_uvo", frame.StB_uvo},
      {"PgC_uvo", frame.PgC_uvo},
      {"Spl_ChapEdits", frame.Spl_ChapEdits},
      {"PgC_Disc2mkv", disc.PgC_Disc2mkv},
      {"Pan_MT_Menu", tools.Pan_MT_Menu},
      {"Pan_MT_MultiMKV", tools.Pan_MT_MultiMKV},
      {"Pan_MT_Editors", tools.Pan_MT_Editors},
  };
  for (const NamedControl &member : members) {
    SCOPED_TRACE(member.name);
    EXPECT_EQ(member.control->objectName(), QLatin1String(member.name));
    EXPECT_EQ(form.component(QLatin1String(member.name)), member.control);
    EXPECT_EQ(member.control->window(), &form);
  }

  // The file dialogs keep their folder and filter between uses: each is the window's one.
  const TWindowDialogs &dialogs = form.PageControls<TWindowDialogs>();
  const std::vector<std::pair<const char *, QObject *>> dialogMembers = {
      {"OpD_uvo", dialogs.OpD_uvo}, {"SvD_uvo", dialogs.SvD_uvo}, {"DiD_uvo", dialogs.DiD_uvo}};
  for (const auto &[name, dialog] : dialogMembers) {
    SCOPED_TRACE(name);
    EXPECT_EQ(form.component(QLatin1String(name)), dialog);
    EXPECT_EQ(dialog->parent(), &form);
  }
}

}  // namespace
}  // namespace quillon::test
