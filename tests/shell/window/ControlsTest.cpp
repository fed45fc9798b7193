// The small widget classes: mouse button codes, wheel steps of 120, tab moves only within the
// own page control, the colour conversion at the painting boundary, and sheets that scroll.
#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QWheelEvent>
#include <QtTest/QTest>

#include "shell/ShellTestSupport.h"
#include "shell/window/PageBuilding.h"

namespace quillon::test {
namespace {

QWheelEvent Wheel(QWidget *target, int delta) {
  const QPointF at(5, 5);
  return QWheelEvent(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
}

TEST(ControlsTest, SpeedButtonReportsButtonCodesAndModifiers) {
  TSpeedButton button;
  button.resize(40, 40);
  button.show();
  QSignalSpy ups(&button, &TSpeedButton::mouseUp);
  QTest::mouseClick(&button, Qt::LeftButton);
  QTest::mouseClick(&button, Qt::RightButton, Qt::ShiftModifier);
  QTest::mouseClick(&button, Qt::MiddleButton);
  ASSERT_EQ(ups.size(), 3);
  EXPECT_EQ(ups[0][1].toInt(), 0);
  EXPECT_EQ(ups[1][1].toInt(), 1);
  EXPECT_EQ(ups[1][2].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
  EXPECT_EQ(ups[2][1].toInt(), 2);
}

TEST(ControlsTest, WheelActsOncePerWholeStep) {
  TSpeedButton button;
  QSignalSpy wheels(&button, &TSpeedButton::mouseWheel);
  for (int delta : {60, 60, 240, -120, 30}) {
    QWheelEvent event = Wheel(&button, delta);
    QApplication::sendEvent(&button, &event);
  }
  // 60 + 60 make one step, 240 two, -120 one back; the last 30 waits for more.
  ASSERT_EQ(wheels.size(), 4);
  EXPECT_EQ(wheels[0][1].toInt(), 120);
  EXPECT_EQ(wheels[2][1].toInt(), 120);
  EXPECT_EQ(wheels[3][1].toInt(), -120);
  EXPECT_EQ(wheels[3][2].value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
}

TEST(ControlsTest, WheelOverTheTabRowIsLeftToTheTabRoutines) {
  TPageControl pages;
  for (int i = 0; i < 3; ++i) pages.addSheet(new TTabSheet, QStringLiteral("Tab %1").arg(i));
  pages.show();
  QSignalSpy wheels(&pages, &TPageControl::tabMouseWheel);
  QWheelEvent event = Wheel(pages.tabBar(), -120);
  QApplication::sendEvent(pages.tabBar(), &event);
  EXPECT_EQ(wheels.size(), 1);
  EXPECT_EQ(pages.currentIndex(), 0);  // the tab row did not switch by itself
}

TEST(ControlsTest, MiddleClickOnATabIsReported) {
  TPageControl pages;
  pages.addSheet(new TTabSheet, QStringLiteral("One"));
  pages.addSheet(new TTabSheet, QStringLiteral("Two"));
  pages.show();
  QSignalSpy ups(&pages, &TPageControl::tabMouseUp);
  const QPoint second = pages.tabBar()->tabRect(1).center();
  QTest::mouseClick(pages.tabBar(), Qt::MiddleButton, Qt::NoModifier, second);
  ASSERT_EQ(ups.size(), 1);
  EXPECT_EQ(ups[0][1].toInt(), 2);
  EXPECT_EQ(pages.tabBar()->tabAt(ups[0][3].toPoint()), 1);
}

TEST_F(ShellTest, TabsMoveOnlyWithinTheirOwnPageControl) {
  TFrm_uvo &form = window();
  auto *ogg = form.comp<TPageControl>(QStringLiteral("PgC_ChapsOGG"));
  auto *matroska = form.comp<TPageControl>(QStringLiteral("PgC_ChapsMatroska"));
  EXPECT_TRUE(form.PgC_DragOver(ogg, ogg));
  EXPECT_FALSE(form.PgC_DragOver(matroska, ogg));
  EXPECT_FALSE(form.PgC_DragOver(matroska, nullptr));
  for (const char *name : {"PgC_ChapsMatroska", "PgC_ChapsOGG", "PgC_ChapsAVCHD", "PgC_MT_Edit_Tags"})
    EXPECT_TRUE(form.comp<TPageControl>(QLatin1String(name))->isMovable()) << name;
}

TEST_F(ShellTest, KeysInHotkeyControlsAreReportedOnceWithTheNamedControl) {
  TFrm_uvo &form = window();
  QSignalSpy keys(&form, &TFrm_uvo::componentKeyDown);
  EXPECT_EQ(TFrm_uvo::HotkeyComponents().size(), 56);
  for (const QString &name : TFrm_uvo::HotkeyComponents())
    EXPECT_NE(form.component(name), nullptr) << name.toStdString();

  auto *labeled = form.comp<TLabeledEdit>(QStringLiteral("LaE_qN_OGG_ChapTime"));
  QTest::keyClick(labeled->edit(), Qt::Key_F5, Qt::ControlModifier);  // ignored by the edit
  auto *tree = form.comp<QWidget>(QStringLiteral("VST_D2m_BD"));
  QTest::keyClick(tree, Qt::Key_Delete);
  auto *combo = form.comp<QComboBox>(QStringLiteral("CoB_ChapNaming_Name1"));
  QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::AltModifier);
  // A control without component hotkeys reports nothing.
  QTest::keyClick(form.comp<TLabeledEdit>(QStringLiteral("LaE_qN_XML_Edition_UID"))->edit(), Qt::Key_B);

  // The modifier keys themselves are reported too, as their own key presses.
  QList<QList<QVariant>> presses;
  for (const QList<QVariant> &press : keys) {
    if (press[1].toInt() != Qt::Key_Control && press[1].toInt() != Qt::Key_Alt)
      presses << press;
  }
  ASSERT_EQ(keys.size(), 6);
  ASSERT_EQ(presses.size(), 4);
  keys.clear();
  for (const QList<QVariant> &press : presses) keys << press;
  EXPECT_EQ(keys[0][0].value<QObject *>(), labeled);
  EXPECT_EQ(keys[0][1].toInt(), int(Qt::Key_F5));
  EXPECT_EQ(keys[0][2].value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
  EXPECT_EQ(keys[1][0].value<QObject *>(), tree);
  EXPECT_EQ(keys[2][0].value<QObject *>(), combo);
  EXPECT_EQ(keys[3][0].value<QObject *>()->objectName(), QStringLiteral("LaE_qN_XML_Edition_UID"));
}

TEST(ControlsTest, StatusPanelIsDrawnByItsDrawHandler) {
  TStatusBar statusBar;
  statusBar.resize(400, 24);
  statusBar.setPanelText(QStringLiteral("Saved."));
  int draws = 0;
  QObject::connect(&statusBar, &TStatusBar::drawPanel,
                   [&](QObject *sender, int panel, QPainter *painter, const QRect &rect) {
                     ++draws;
                     EXPECT_EQ(sender, &statusBar);
                     EXPECT_EQ(panel, 0);
                     EXPECT_FALSE(rect.isEmpty());
                     painter->fillRect(rect, Qt::red);
                   });
  statusBar.show();
  const QImage image = statusBar.panel()->grab().toImage();
  EXPECT_GT(draws, 0);
  EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::red));
}

TEST(ControlsTest, StoredColoursBecomeScreenColours) {
  EXPECT_EQ(toQColor(0x0045FF), QColor(0xFF, 0x45, 0x00));  // $BBGGRR
  EXPECT_EQ(toQColor(0xFACE87), QColor(0x87, 0xCE, 0xFA));
  EXPECT_EQ(toQColor(clBtnFace), QApplication::palette().color(QPalette::Button));
}

// A sheet made scrollable keeps every row, also the rows of inner layouts, inside the scrolled
// content, at the rows' own height. The wheel over a list box that the user has not clicked
// into scrolls the rows and leaves the box's value alone; a box the user works in takes it.
TEST(ControlsTest, ScrollableSheetKeepsItsRowsAndTheWheelScrollsPastBoxes) {
  QWidget sheet;
  auto *column = new QVBoxLayout(&sheet);
  std::vector<QComboBox *> boxes;
  for (int i = 0; i < 12; ++i) {
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Row"), &sheet));
    auto *box = new QComboBox(&sheet);
    box->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    row->addWidget(box, 1);
    column->addLayout(row);
    boxes.push_back(box);
  }
  MakeScrollable(&sheet);
  sheet.resize(300, 120);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
  auto *area = sheet.findChild<QScrollArea *>();
  ASSERT_TRUE(area && area->widget());
  for (QComboBox *box : boxes) {
    EXPECT_TRUE(area->widget()->isAncestorOf(box));
    EXPECT_GE(box->height(), box->sizeHint().height());
  }
  QComboBox *box = boxes[1];
  // As the window system delivers it (a box that takes focus by the wheel would get it first).
  const auto turnDown = [box] {
    const QPointF at(5, 5);
    QWheelEvent down(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&down);
    QApplication::instance()->notify(box, &down);
  };
  turnDown();
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_GT(area->verticalScrollBar()->value(), 0);
  box->setFocus();
  ASSERT_TRUE(box->hasFocus());
  turnDown();
  EXPECT_EQ(box->currentIndex(), 1);
}

}  // namespace
}  // namespace quillon::test
