// The window's image lists as the pages reach them: the struct the window hands over holds each
// list under its own name, with the size the name says, and a picture asked for by list is that
// list's picture. Without a window (a panel built alone) there is no list and no picture.
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/WindowImages.h"

#include <iterator>

namespace quillon::test {
namespace {

TEST_F(ShellTest, TheWindowHandsOverEachImageListUnderItsName) {
  const TWindowImageLists &lists = window().PageControls<TWindowImageLists>();
  const struct {
    TImageListOf list;
    const char *name;
    int size;
  } rows[] = {{kImL16, "ImL_16", 16}, {kImL24, "ImL_24", 24}, {kImL32, "ImL_32", 32}, {kImL48, "ImL_48", 48}};
  static_assert(sizeof(TWindowImageLists) == std::size(rows) * sizeof(TControlRef<TImageList>),
                "a list is missing from the table");
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    TImageList *list = (lists.*row.list).get();
    EXPECT_EQ(list->objectName(), QLatin1String(row.name));
    EXPECT_EQ(list->parent(), &window());
    EXPECT_EQ(ImageListOf(&window(), row.list), list);
    EXPECT_EQ(list->size(), row.size);
  }

  EXPECT_TRUE(WindowImage(kImL16, 0).isNull()) << "no main window yet";
  SetMainWindow(&window());
  EXPECT_EQ(WindowImage(kImL16, 0).cacheKey(), lists.ImL_16->icon(0).cacheKey());
  EXPECT_TRUE(WindowImage(kImL16, -1).isNull());
  SetMainWindow(nullptr);
  EXPECT_EQ(ImageListOf(nullptr, kImL32), nullptr);
}

}  // namespace
}  // namespace quillon::test
