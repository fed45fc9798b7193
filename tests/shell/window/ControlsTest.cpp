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
#include "shell/window/PageKeys.h"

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
  buildEveryPage();
  auto *ogg = form.comp<TPageControl>(QStringLiteral("PgC_ChapsOGG"));
  auto *matroska = form.comp<TPageControl>(QStringLiteral("PgC_ChapsMatroska"));
  EXPECT_TRUE(form.PgC_DragOver(ogg, ogg));
  EXPECT_FALSE(form.PgC_DragOver(matroska, ogg));
  EXPECT_FALSE(form.PgC_DragOver(matroska, nullptr));
  for (const char *name : {"PgC_ChapsMatroska", "PgC_ChapsOGG", "PgC_ChapsAVCHD", "PgC_MT_Edit_Tags"})
    EXPECT_TRUE(form.comp<TPageControl>(QLatin1String(name))->isMovable()) << name;
}

// The controls whose key presses go to the component hotkeys, as the stored hotkeys name them.
const char *const kHotkeyComponents[] = {
    // Matroska editor
    "LaE_qN_XML_Edition_UID", "LaE_qN_XML_Edition_Duration", "Edt_qN_XML_EditionDisplay_Name",
    "CBE_qN_XML_EditionDisplay_LangIETF", "LaE_ChapSet_Matroska_Chapter_Start",
    "LaE_ChapSet_Matroska_Chapter_End", "LaE_ChapSet_Matroska_Chapter_SegmentUID",
    "Edt_ChapSet_Matroska_ChapterNamesName", "CBE_ChapSet_Matroska_ChapterNamesLangIETF",
    // multiAVCHD and OGG/OGM editors
    "LaE_qN_AVCHD_ChapTime", "LaE_qN_AVCHD_ChapThumbnail", "LaE_qN_AVCHD_ChapName1", "LaE_qN_AVCHD_ChapName2",
    "LaE_qN_AVCHD_ChapName3", "LaE_qN_AVCHD_ChapName4", "LaE_qN_OGG_ChapName", "LaE_qN_OGG_ChapTime",
    // converter and chapter naming
    "LaE_qN_Convert_Out_Cue_Audio", "LaE_qN_Convert_Out_Cue_AlbumTitle", "LaE_qN_Convert_Out_Cue_Performer",
    "LaE_qN_Convert_OutFolder", "CoB_ChapNaming_Name1", "CBE_ChapNaming_Matroska_Set_LangsIETF",
    // disc pages
    "LaE_D2m_BD_TrackEdit_eac3toOptions", "LaE_D2m_BD_PathSource", "LaE_D2m_BD_PathTarget", "VST_D2m_BD",
    "LaE_D2m_BD_Track_Name", "LaE_D2m_BD_MKV_EditionName", "LaE_D2m_DVD_PathSource", "LaE_D2m_DVD_PathTarget",
    "VST_D2m_DVD", "LaE_D2m_DVD_Track_Name", "LaE_D2m_DVD_MKV_EditionName",
    // menu builder, multi-file tool, tags editor and tag profiles
    "CBE_MT_MenuLinkingMode", "CoB_MT_MenuSource", "VST_MT_MenuSource", "VST_MT_MenuMedMenu",
    "LaE_MT_MenuMedMenuEditionName", "CoB_MT_MenuMedMenuFileEdition", "VST_MT_MultiMKV_Parts",
    "VST_MT_MultiMKV_Editions", "LaE_MT_Edit_TagTargetUID", "CoB_MT_Edit_TagSimpleTag_Name",
    "LaE_MT_Edit_TagSimpleTag_StringBinary", "VST_MkTagsProfiles", "LaE_MkTagsProfiles_Name",
    // settings page
    "LaE_Set_DB_DownloadFolder", "LaE_Set_MkT_Tags_ProfilesFolder", "LaE_Set_ExT_PathMTX",
    "LaE_Set_ExT_Patheac3to", "LaE_Set_ExT_PathPgcDemuxMod", "LaE_Set_ExT_PathDGIndexNV",
    "LaE_Set_ExT_PathBDSup2Sub", "LaE_Set_ExT_PathJava", "LaE_Set_ExT_PathtsMuxeR"};

// The names of the hotkey components the pages of the window have declared.
QStringList declaredHotkeyComponents(const TFrm_uvo &form) {
  QStringList names;
  ForEachHotkeyComponent([&](QWidget *control) {
    if (form.isAncestorOf(control))
      names << control->objectName();
  });
  names.sort();
  return names;
}

TEST_F(ShellTest, KeysInHotkeyControlsAreReportedOnceWithTheNamedControl) {
  TFrm_uvo &form = window();
  QSignalSpy keys(&form, &TFrm_uvo::componentKeyDown);
  // Every page built, each of the named controls is declared by its page, and no other.
  buildEveryPage();
  QStringList expected;
  for (const char *name : kHotkeyComponents) {
    EXPECT_NE(form.component(QLatin1String(name)), nullptr) << name;
    expected << QLatin1String(name);
  }
  expected.sort();
  EXPECT_EQ(expected.size(), 56);
  EXPECT_EQ(declaredHotkeyComponents(form), expected);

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

  // Each of them reports a key pressed where the user types into it, once.
  keys.clear();
  for (const char *name : kHotkeyComponents) {
    auto *control = form.comp<QWidget>(QLatin1String(name));
    QWidget *typedInto = control;
    if (auto *labeledEdit = qobject_cast<TLabeledEdit *>(control))
      typedInto = labeledEdit->edit();
    else if (auto *box = qobject_cast<QComboBox *>(control); box && box->lineEdit())
      typedInto = box->lineEdit();
    QTest::keyClick(typedInto, Qt::Key_F12);
    ASSERT_FALSE(keys.isEmpty()) << name;
    EXPECT_EQ(keys.takeFirst()[0].value<QObject *>(), control) << name;
    EXPECT_TRUE(keys.isEmpty()) << name;
    keys.clear();
  }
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
