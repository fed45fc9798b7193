// The pictures of the window's four image lists are painted when they are first drawn; each
// then draws as a picture of its list's size: a tile that is not empty, the same at every
// drawing, greyed when its button is disabled, and scaled down (never up) for a smaller place.
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "shell/ShellTestSupport.h"

namespace quillon::test {
namespace {

// How many pixels of an image are not fully transparent.
int paintedPixels(const QImage &image) {
  int painted = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) > 0;
  }
  return painted;
}

TEST_F(ShellTest, EveryPictureOfTheImageListsDrawsAsATileOfItsListsSize) {
  int checked = 0;
  for (const auto &[name, size] : {std::pair{"ImL_16", 16}, {"ImL_24", 24}, {"ImL_32", 32}, {"ImL_48", 48}}) {
    SCOPED_TRACE(name);
    auto *list = window().comp<TImageList>(QLatin1String(name));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), size);
    for (int index = 0; index < 128; ++index) {
      const QIcon icon = list->icon(index);
      if (icon.isNull())
        continue;
      SCOPED_TRACE(index);
      ++checked;
      EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(size, size)});
      const QImage normal = icon.pixmap(size, size).toImage();
      ASSERT_EQ(normal.size(), QSize(size, size));
      EXPECT_GT(paintedPixels(normal), size * size / 2);
      EXPECT_EQ(icon.pixmap(size, size).toImage(), normal);
      EXPECT_NE(icon.pixmap(QSize(size, size), QIcon::Disabled).toImage(), normal);
      EXPECT_EQ(icon.pixmap(2 * size, 2 * size).size(), QSize(size, size));
      EXPECT_EQ(icon.pixmap(size / 2, size / 2).size(), QSize(size / 2, size / 2));
    }
  }
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace quillon::test
