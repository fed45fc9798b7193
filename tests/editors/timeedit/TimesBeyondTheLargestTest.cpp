// The chapter tools in the started window, in each chapter editor, as a user drives them by keys
// and clicks: a change that would put a chapter time beyond the largest time there is
// (2562047:47:16.854775807) changes no time at all and says so, naming the value, rather than
// wrap round to 0 or stop every chapter at the largest time and report success. A result that is
// merely negative still becomes 0, unless that puts chapters at different times at one time.
#include "editors/avchd/AvchdEditor.h"
#include "editors/lists/ChapterListView.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "editors/ogg/OggEditor.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/window/Controls.h"
#include "support/FixturePage.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <limits>
#include <vector>

namespace quillon::test {
namespace {

constexpr int64_t kMinute = 60'000'000'000;
constexpr int64_t kHour = 60 * kMinute;

const char kChapters[] =
    "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=A\r\n"
    "CHAPTER02=00:01:00.000\r\nCHAPTER02NAME=B\r\n"
    "CHAPTER03=00:02:00.000\r\nCHAPTER03NAME=C\r\n";

class TimesBeyondTheLargestTest : public StartedWindowTest,
                                  public ::testing::WithParamInterface<const char *> {
protected:
  // The three chapters from an OGM chapter file in the editor of the test, the first one clicked
  // and the focus back on the list.
  void open() {
    SwitchToEditor(MainWindow, QLatin1String(GetParam()));
    const QString file = homeFile(QStringLiteral("film.txt"));
    writeFile(file, kChapters);
    HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
    QAbstractItemView *view = list();
    ASSERT_NE(view, nullptr);
    // The Matroska tree holds the chapters in an edition.
    const QModelIndex parent = isMatroska() ? view->model()->index(0, 0) : QModelIndex();
    ASSERT_EQ(view->model()->rowCount(parent), 3);
    clickRow(view, view->model()->index(0, 0, parent));
    press(Qt::Key_Escape);  // "Back To Main Component"
    ASSERT_EQ(window().focusWidget(), view);
  }
  QAbstractItemView *list() {
    if (TMatroska *matroska = WindowPage<TMatroska>(); matroska && matroska->CurrentTab() && isMatroska())
      return matroska->CurrentTab()->Tree;
    if (TFlatListTab *tab = flatTab())
      return tab->List;
    return nullptr;
  }
  bool isMatroska() const { return QLatin1String(GetParam()) == QLatin1String("qnMatroska"); }
  TFlatListTab *flatTab() {
    if (QLatin1String(GetParam()) == QLatin1String("qnOGG"))
      return WindowPage<TOGG>() ? WindowPage<TOGG>()->CurrentTab() : nullptr;
    return WindowPage<TAVCHD>() ? WindowPage<TAVCHD>()->CurrentTab() : nullptr;
  }
  int tabCount() {
    if (isMatroska())
      return WindowPage<TMatroska>()->TabCount();
    if (QLatin1String(GetParam()) == QLatin1String("qnOGG"))
      return WindowPage<TOGG>()->TabCount();
    return WindowPage<TAVCHD>()->TabCount();
  }
  // Every chapter time of the current tab (the multiAVCHD thumbnails too), in list order.
  std::vector<int64_t> times() {
    std::vector<int64_t> found;
    if (isMatroska()) {
      const TMatroskaTab *tab = WindowPage<TMatroska>()->CurrentTab();
      for (const TChapterAtom *atom : tab->Chapters->Editions[0]->Chapters) found.push_back(atom->StartNs);
      return found;
    }
    const TFlatListTab *tab = flatTab();
    for (int row = 0; row < tab->Chapters->Count(); ++row) {
      found.push_back(tab->Chapters->At(row)->TimeNs);
      if (tab->Chapters->ExtraTimeText >= 0)
        found.push_back(tab->Chapters->At(row)->ExtraNs);
    }
    return found;
  }
  void typeInto(QWidget *edit, const QString &text) {
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
  }
  void adjustBy(const QString &shift) {
    typeInto(field("LaE_TimeEdit_Move"), shift);
    QTest::mouseClick(comp<QPushButton>("BiB_TimeEdit_MoveCut_OK"), Qt::LeftButton);
  }
  QString statusText() { return comp<TStatusBar>("StB_uvo")->panelText(); }
  // The status bar refuses `value` (empty: not named) for the reason `why`.
  void expectRefused(Dlg why, const QString &value) {
    const QString text = GetDlgText(why);
    const QString said = statusText();
    EXPECT_TRUE(said.startsWith(text.left(text.indexOf(QLatin1String("%1"))))) << said.toStdString();
    EXPECT_TRUE(said.contains(value)) << said.toStdString();
    EXPECT_TRUE(said.endsWith(GetDlgText(Dlg::LastValidValueKept))) << said.toStdString();
  }
};

TEST_P(TimesBeyondTheLargestTest, TimeAdjustmentsRefuseTimesBeyondTheLargest) {
  open();
  press(Qt::Key_3);  // "Time Adjustment"
  ASSERT_EQ(RunState().OpenFeatureSheet, 3);
  const std::vector<int64_t> loaded = times();

  // Every chapter but the first would leave the range: none moves, the first neither.
  adjustBy(QStringLiteral("2562047:47:16"));
  EXPECT_EQ(times(), loaded);
  expectRefused(Dlg::RefusedTimesBeyondLargest, QStringLiteral("2562047:47:16"));

  // Close to the largest time every chapter still fits; a stretch to twice that does not.
  adjustBy(QStringLiteral("2562040:00:00"));
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChaptersTimesAdjustedSuccessfully));
  const std::vector<int64_t> late = times();
  ASSERT_EQ(late.front(), 2562040 * kHour);
  QLineEdit *source = field("CoB_TimeEdit_FPS_Source");
  typeInto(source, QStringLiteral("48"));
  press(Qt::Key_Return);
  EXPECT_EQ(times(), late);
  expectRefused(Dlg::RefusedTimesBeyondLargest, QStringLiteral("48"));
  // The last chapter, two minutes after the first, alone would leave the range.
  adjustBy(QStringLiteral("07:45:50"));
  EXPECT_EQ(times(), late);
  expectRefused(Dlg::RefusedTimesBeyondLargest, QStringLiteral("07:45:50"));

  // A move back past 0 that would put every chapter at 0 is refused too; one that takes them back
  // to where they were is not.
  adjustBy(QStringLiteral("-2562047:47:16"));
  EXPECT_EQ(times(), late);
  expectRefused(Dlg::RefusedTimesMerged, QStringLiteral("-2562047:47:16"));
  adjustBy(QStringLiteral("-2562040:00:00"));
  EXPECT_EQ(times(), loaded);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChaptersTimesAdjustedSuccessfully));

  // The rate that was refused is not the one in use: closing shows the one the times hold.
  QTest::mouseClick(comp<QPushButton>("BiB_TimeEdit_Exit"), Qt::LeftButton);
  EXPECT_EQ(source->text(), QStringLiteral("24000/1001"));
}

TEST_P(TimesBeyondTheLargestTest, TheGeneratorInsertsNoRunBeyondTheLargest) {
  open();
  const std::vector<int64_t> loaded = times();
  press(Qt::Key_1);  // "Multiple chapters"
  ASSERT_EQ(RunState().OpenFeatureSheet, 1);
  typeInto(comp("SpE_MultiChaps_Fix_Count"), QStringLiteral("3"));
  typeInto(field("LaE_MultiChaps_Fix_Time"), QStringLiteral("2000000:00:00"));
  for (const char *into : {"RaB_MultiChaps_Append", "RaB_MultiChaps_NewTab"}) {
    SCOPED_TRACE(into);
    auto *radio = comp<QRadioButton>(into);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
    ASSERT_TRUE(radio->isChecked());
    QTest::mouseClick(comp<QPushButton>("BiB_MultiChaps_OK"), Qt::LeftButton);
    EXPECT_EQ(tabCount(), 1);
    EXPECT_EQ(times(), loaded);
    expectRefused(Dlg::RefusedTimesBeyondLargest, QStringLiteral("2000000:00:00"));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryChapterEditor, TimesBeyondTheLargestTest,
                         ::testing::Values("qnMatroska", "qnOGG", "qnAVCHD"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                           return std::string(info.param + 2);
                         });

}  // namespace
}  // namespace quillon::test
