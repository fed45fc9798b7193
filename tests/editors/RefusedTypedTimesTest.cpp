// Times, rates, factors, shifts and intervals typed key by key into the started window's fields,
// over a value they held, in English, German and Italian: a text that is refused (a letter, a
// time past the largest one, a value whose chapter times would lie past it or would put chapters
// at different times at one time) gives back the value the field held before the edit began,
// never one typed on the way to it, and changes no chapter time; the field is marked and the
// status bar names the value and says why in the interface language; nothing runs with a value
// that was not typed; and a time the check took is stored as read, with all of its seconds.
#include "editors/avchd/AvchdEditor.h"
#include "editors/converter/ConverterPage.h"
#include "editors/lists/ChapterListView.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "editors/ogg/OggEditor.h"
#include "headless/import/SourceFpsFiles.h"
#include "headless/texts/TextCatalogue.h"
#include "model/time/TimeTexts.h"
#include "services/editors/avchd/AvchdSettings.h"
#include "services/editors/multichaps/MultiChapsSettings.h"
#include "services/editors/timeedit/TimeEditInputs.h"
#include "services/panels/AuxiliaryPanelSettings.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/panels/FrameFilesPanel.h"
#include "shell/window/Controls.h"
#include "support/FixturePage.h"
#include "support/InterfaceLanguageScope.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <optional>
#include <vector>

namespace quillon::test {
namespace {

constexpr int64_t kSecond = 1'000'000'000;
constexpr int64_t kHour = 3600 * kSecond;

// One ordered edition: A from 0:40 to 0:50, B from 1:00 to 2:00.
const char kOrderedXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Chapters><EditionEntry><EditionUID>123456789</EditionUID>"
    "<EditionFlagOrdered>1</EditionFlagOrdered>"
    "<ChapterAtom><ChapterUID>111</ChapterUID><ChapterTimeStart>00:00:40.000000000</ChapterTimeStart>"
    "<ChapterTimeEnd>00:00:50.000000000</ChapterTimeEnd>"
    "<ChapterDisplay><ChapterString>A</ChapterString></ChapterDisplay></ChapterAtom>"
    "<ChapterAtom><ChapterUID>222</ChapterUID><ChapterTimeStart>00:01:00.000000000</ChapterTimeStart>"
    "<ChapterTimeEnd>00:02:00.000000000</ChapterTimeEnd>"
    "<ChapterDisplay><ChapterString>B</ChapterString></ChapterDisplay></ChapterAtom>"
    "</EditionEntry></Chapters>\n";

const char kOgm[] =
    "CHAPTER01=00:00:40.000\r\nCHAPTER01NAME=A\r\n"
    "CHAPTER02=00:01:00.000\r\nCHAPTER02NAME=B\r\n"
    "CHAPTER03=00:02:00.000\r\nCHAPTER03NAME=C\r\n";

// Refused texts: a letter for a digit, a stray letter, times past the largest one.
struct Refused {
  const char *text;
  bool tooLarge;
};
const Refused kRefusedTimes[] = {
    {"00:01:3O", false}, {"0:4x", false}, {"2562047:47:17", true}, {"9223372037", true}, {"153722868m", true},
};

// How a rate, factor or shift is taken: changing the times, or refused as no value at all, as one
// whose times would leave the range, or as one that would put chapters at different times at one.
enum class Verdict { Taken, Unreadable, Beyond, Merged };

class RefusedTypedTimesTest : public StartedWindowTest, public ::testing::WithParamInterface<const char *> {
protected:
  void SetUp() override {
    StartedWindowTest::SetUp();
    // The interface language is switched in the started window, as a user does it.
    m_language.emplace();
    ASSERT_TRUE(m_language->Switch(QString::fromLatin1(GetParam())));
    MultiChapsSettings() = {};
    AvchdSettings() = {};
  }
  void TearDown() override {
    m_language.reset();
    MultiChapsSettings() = {};
    AvchdSettings() = {};
    StartedWindowTest::TearDown();
  }

  void load(const char *editor, const char *name, const char *content) {
    SwitchToEditor(MainWindow, QLatin1String(editor));
    const QString file = homeFile(QLatin1String(name));
    writeFile(file, content);
    HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
  }
  TMatroskaTab *matroskaTab() { return WindowPage<TMatroska>()->CurrentTab(); }
  TFlatListTab *flatTab(const char *editor) {
    if (QLatin1String(editor) == QLatin1String("qnOGG"))
      return WindowPage<TOGG>()->CurrentTab();
    return WindowPage<TAVCHD>()->CurrentTab();
  }
  // Clicks into a field, selects its text and types `text` over it key by key.
  void typeOver(const char *name, const QString &text) {
    QLineEdit *edit = field(name);
    ASSERT_NE(edit, nullptr) << name;
    ASSERT_TRUE(edit->isEnabled()) << name;
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    ASSERT_TRUE(edit->hasFocus()) << name;
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
  }
  void leave() { press(Qt::Key_Tab); }
  QString statusText() { return comp<TStatusBar>("StB_uvo")->panelText(); }
  // The status bar says why a typed time is refused, in the interface language.
  void expectTimeRefusalSaid(const Refused &refused) {
    const QString status = statusText();
    const Dlg why = refused.tooLarge ? Dlg::TimeTooLarge : Dlg::TimeFormatHhMmSs;
    EXPECT_TRUE(status.startsWith(GetDlgText(Dlg::IncorrectTimeFormat))) << status.toStdString();
    EXPECT_TRUE(status.contains(QLatin1String(refused.text))) << status.toStdString();
    EXPECT_TRUE(status.contains(GetDlgText(why))) << status.toStdString();
    EXPECT_EQ(RunState().StatusColor, WindowOptions().ColorError);
    if (QLatin1String(GetParam()) != QLatin1String("en")) {
      EXPECT_NE(GetDlgText(why), EnglishText(TextCatalogue::Dlg, static_cast<int>(why)));
    }
  }
  // The status bar names a refused rate, factor or shift and says why: it is no value, or its
  // times would leave the range or put chapters at different times at one time.
  void expectRefusalSaid(const QString &said, const QString &value, Verdict verdict) {
    if (verdict == Verdict::Unreadable) {
      EXPECT_TRUE(said.startsWith(GetDlgText(Dlg::InvalidFpsFormat))) << said.toStdString();
    } else {
      const QString why =
          GetDlgText(verdict == Verdict::Beyond ? Dlg::RefusedTimesBeyondLargest : Dlg::RefusedTimesMerged);
      const qsizetype at = why.indexOf(QLatin1String("%1"));
      EXPECT_TRUE(said.startsWith(why.left(at))) << said.toStdString();
      EXPECT_TRUE(said.contains(why.mid(at + 3))) << said.toStdString();
    }
    if (!value.isEmpty()) {
      EXPECT_TRUE(said.contains(value)) << said.toStdString();
    }
    EXPECT_TRUE(said.endsWith(GetDlgText(Dlg::LastValidValueKept))) << said.toStdString();
    EXPECT_EQ(RunState().StatusColor, WindowOptions().ColorError);
  }
  // The press on the first chapter's row and Escape: the keys reach the list again.
  void focusList(QAbstractItemView *view, const QModelIndex &row) {
    clickRow(view, row);
    press(Qt::Key_Escape);  // "Back To Main Component"
    ASSERT_EQ(window().focusWidget(), view);
  }

private:
  std::optional<InterfaceLanguageScope> m_language;
};

// Every time field that takes its value while typed or when left: a refused text leaves the
// value from before the edit in the model while it is typed and in the field once it is left.
TEST_P(RefusedTypedTimesTest, ARefusedTimeGivesBackTheTimeFromBeforeTheEdit) {
  struct Field {
    const char *editor;
    const char *name;
    std::function<void()> select;    // shows the element the field belongs to
    std::function<int64_t()> value;  // what the model holds for it
  };
  auto chapter = [this](ChapterPath path) { return matroskaTab()->Chapters->AtomOfPath(path); };
  auto matroskaRow = [this](ChapterPath path) {
    return [this, path] { clickRow(matroskaTab()->Tree, matroskaTab()->Model->IndexOfPath(path)); };
  };
  auto flatRow = [this](const char *editor) {
    return [this, editor] { clickRow(flatTab(editor)->List, flatTab(editor)->List->model()->index(0, 0)); };
  };
  const Field fields[] = {
      {"qnMatroska", "LaE_qN_XML_Edition_Duration", matroskaRow({0}),
       [this] { return matroskaTab()->Chapters->GetEdition(0)->DurationNs; }},
      {"qnMatroska", "LaE_ChapSet_Matroska_Chapter_End", matroskaRow({0, 0}),
       [=] {
         return chapter({0, 0})->EndNs;
       }},
      {"qnMatroska", "LaE_ChapSet_Matroska_Chapter_Start", matroskaRow({0, 0}),
       [=] {
         return chapter({0, 0})->StartNs;
       }},
      {"qnMatroska", "LaE_ChapSet_Matroska_Chapter_Start", matroskaRow({0, 1}),
       [=] {
         return chapter({0, 1})->StartNs;
       }},
      {"qnOGG", "LaE_qN_OGG_ChapTime", flatRow("qnOGG"),
       [this] { return flatTab("qnOGG")->Chapters->At(0)->TimeNs; }},
      {"qnAVCHD", "LaE_qN_AVCHD_ChapTime", flatRow("qnAVCHD"),
       [this] { return flatTab("qnAVCHD")->Chapters->At(0)->TimeNs; }},
      {"qnAVCHD", "LaE_qN_AVCHD_ChapThumbnail", flatRow("qnAVCHD"),
       [this] { return flatTab("qnAVCHD")->Chapters->At(0)->ExtraNs; }},
  };
  QString loaded;
  for (const Field &f : fields) {
    SCOPED_TRACE(std::string(f.editor) + " " + f.name);
    if (loaded != QLatin1String(f.editor)) {
      const bool matroska = QLatin1String(f.editor) == QLatin1String("qnMatroska");
      load(f.editor, matroska ? "film.xml" : "film.txt", matroska ? kOrderedXml : kOgm);
      loaded = QLatin1String(f.editor);
    }
    f.select();
    // The time the field holds before each edit: 0:40.
    typeOver(f.name, QStringLiteral("00:00:40"));
    leave();
    ASSERT_EQ(f.value(), 40 * kSecond);
    for (const Refused &refused : kRefusedTimes) {
      SCOPED_TRACE(refused.text);
      f.select();
      typeOver(f.name, QLatin1String(refused.text));
      EXPECT_EQ(f.value(), 40 * kSecond) << "while the refused text is shown";
      expectTimeRefusalSaid(refused);
      dialogs->shown.clear();
      leave();
      EXPECT_EQ(f.value(), 40 * kSecond) << "after leaving the field";
      EXPECT_EQ(ParseTypedTime(field(f.name)->text()), 40 * kSecond) << field(f.name)->text().toStdString();
      EXPECT_EQ(dialogs->shown.size(), 1) << "leaving a refused time shows the box";
    }
    // A time the check takes is stored as it was read: all of its seconds, not the fraction.
    for (const auto &[typed, ns] : {std::pair{"3000000000.5", 3000000000 * kSecond + kSecond / 2},
                                    std::pair{"4294967296,25", 4294967296 * kSecond + kSecond / 4},
                                    std::pair{"2562047:47:16", 9223372036 * kSecond}}) {
      SCOPED_TRACE(typed);
      f.select();
      typeOver(f.name, QLatin1String(typed));
      leave();
      EXPECT_EQ(f.value(), ns);
    }
    // The next field starts from its own time again.
    f.select();
    typeOver(f.name, QStringLiteral("00:00:40"));
    leave();
  }
}

// The multiAVCHD thumbnail generator's two durations, taken when their field is left: a refused
// text (a time past the largest one among them) keeps the duration from before the edit, and a
// time the check took is stored as read.
TEST_P(RefusedTypedTimesTest, TheThumbnailGeneratorTakesNoRefusedDuration) {
  load("qnAVCHD", "film.txt", kOgm);
  clickRow(flatTab("qnAVCHD")->List, flatTab("qnAVCHD")->List->model()->index(0, 0));
  QTest::mouseClick(comp<TSpeedButton>("SpB_AVCHD_ThumbnailGenerator"), Qt::LeftButton);
  const struct {
    const char *rule;
    const char *name;
    int64_t TAvchdSettings::*duration;
  } fields[] = {
      {"RaB_AVCHD_Thumbnail_MiddleMovie", "LaE_AVCHD_Thumbnail_Movie",
       &TAvchdSettings::ThumbnailMovieDuration},
      {"RaB_AVCHD_Thumbnail_Variable", "LaE_AVCHD_Thumbnail_Variable",
       &TAvchdSettings::ThumbnailVariableDuration},
  };
  for (const auto &f : fields) {
    SCOPED_TRACE(f.name);
    auto *rule = comp<QRadioButton>(f.rule);
    QTest::mouseClick(rule, Qt::LeftButton, {}, QPoint(8, rule->height() / 2));
    ASSERT_TRUE(rule->isChecked());
    typeOver(f.name, QStringLiteral("00:00:40"));
    leave();
    ASSERT_EQ(AvchdSettings().*f.duration, 40 * kSecond);
    for (const Refused &refused : kRefusedTimes) {
      SCOPED_TRACE(refused.text);
      typeOver(f.name, QLatin1String(refused.text));
      expectTimeRefusalSaid(refused);
      dialogs->shown.clear();
      leave();
      EXPECT_EQ(AvchdSettings().*f.duration, 40 * kSecond);
      EXPECT_EQ(ParseTypedTime(field(f.name)->text()), 40 * kSecond);
      EXPECT_EQ(dialogs->shown.size(), 1);
    }
    typeOver(f.name, QStringLiteral("3000000000.5"));
    leave();
    EXPECT_EQ(AvchdSettings().*f.duration, 3000000000 * kSecond + kSecond / 2);
  }
}

// The generator's three time fields: a refused text leaves the interval, the playing time and
// the count as they were, and Insert runs with the values the fields show, never 0.1 s.
TEST_P(RefusedTypedTimesTest, TheGeneratorTakesNoRefusedTime) {
  load("qnMatroska", "film.xml", kOrderedXml);
  focusList(matroskaTab()->Tree, matroskaTab()->Model->IndexOfPath({0, 0}));
  press(Qt::Key_1);  // "Multiple chapters"
  ASSERT_EQ(RunState().OpenFeatureSheet, 1);
  auto choose = [this](const char *radio) {
    auto *button = comp<QRadioButton>(radio);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    ASSERT_TRUE(button->isChecked()) << radio;
  };
  const struct {
    const char *name;
    std::vector<const char *> mode;  // the radio buttons that open the field
    bool movie;
  } fields[] = {
      {"LaE_MultiChaps_Fix_Time", {"RaB_MultiChaps_Fix"}, false},
      {"LaE_MultiChaps_Depend_Time", {"RaB_MultiChaps_Depend", "RaB_MultiChaps_Depend_Time"}, false},
      {"LaE_MultiChaps_Depend_TimeMovie", {"RaB_MultiChaps_Depend", "RaB_MultiChaps_Depend_Time"}, true},
  };
  for (const auto &f : fields) {
    SCOPED_TRACE(f.name);
    for (const char *radio : f.mode) choose(radio);
    typeOver(f.name, f.movie ? QStringLiteral("01:00:00") : QStringLiteral("00:00:40"));
    leave();
    const TMultiChapsSettings before = MultiChapsSettings();
    ASSERT_EQ(f.movie ? before.MovieDuration : before.ChapDuration, f.movie ? kHour : 40 * kSecond);
    for (const Refused &refused : kRefusedTimes) {
      SCOPED_TRACE(refused.text);
      typeOver(f.name, QLatin1String(refused.text));
      EXPECT_EQ(MultiChapsSettings().ChapDuration, before.ChapDuration);
      EXPECT_EQ(MultiChapsSettings().MovieDuration, before.MovieDuration);
      EXPECT_EQ(MultiChapsSettings().ChapNumber, before.ChapNumber);
      expectTimeRefusalSaid(refused);
      dialogs->shown.clear();
      leave();
      EXPECT_EQ(ParseTypedTime(field(f.name)->text()), f.movie ? kHour : 40 * kSecond);
      EXPECT_EQ(dialogs->shown.size(), 1);
    }
  }

  // Insert right after a refused interval: the chapters of the new tab are 40 s apart.
  choose("RaB_MultiChaps_Fix");
  choose("RaB_MultiChaps_NewTab");
  const int tabs = WindowPage<TMatroska>()->TabCount();
  typeOver("LaE_MultiChaps_Fix_Time", QStringLiteral("2562047:47:17"));
  QTest::mouseClick(comp<QPushButton>("BiB_MultiChaps_OK"), Qt::LeftButton);
  ASSERT_EQ(WindowPage<TMatroska>()->TabCount(), tabs + 1);
  const TEditionEntry *edition = matroskaTab()->Chapters->GetEdition(0);
  ASSERT_GE(edition->Chapters.Count(), 2);
  EXPECT_EQ(edition->Chapters[1]->StartNs - edition->Chapters[0]->StartNs, 40 * kSecond);
}

// The time adjustment page: a refused offset gives back the one from before the edit; a frame
// shift past 32 bits is a shift, one past the largest time is refused and said; a stretch factor
// the chapters refuse leaves its box and slider showing the factor they hold.
TEST_P(RefusedTypedTimesTest, TimeAdjustmentsTakeNoRefusedValue) {
  load("qnMatroska", "film.xml", kOrderedXml);
  focusList(matroskaTab()->Tree, matroskaTab()->Model->IndexOfPath({0, 0}));
  press(Qt::Key_3);  // "Time Adjustment"
  ASSERT_EQ(RunState().OpenFeatureSheet, 3);
  auto starts = [this] {
    std::vector<int64_t> found;
    for (const TChapterAtom *atom : matroskaTab()->Chapters->GetEdition(0)->Chapters)
      found.push_back(atom->StartNs);
    return found;
  };

  // The offset.
  typeOver("LaE_TimeEdit_FPS_OffSet", QStringLiteral("10"));
  leave();
  for (const Refused &refused : kRefusedTimes) {
    SCOPED_TRACE(refused.text);
    typeOver("LaE_TimeEdit_FPS_OffSet", QLatin1String(refused.text));
    expectTimeRefusalSaid(refused);
    dialogs->shown.clear();
    leave();
    EXPECT_EQ(field("LaE_TimeEdit_FPS_OffSet")->text(), QStringLiteral("10"));
    EXPECT_EQ(dialogs->shown.size(), 1);
  }

  // A shift of 2^31 frames and more at the source rate.
  const std::vector<int64_t> loaded = starts();
  FrameRate rate = 0;
  ASSERT_EQ(ReadFrameRateText(comp<QComboBox>("CoB_TimeEdit_FPS_Source")->currentText(), rate),
            TRateReading::Read);
  typeOver("LaE_TimeEdit_Move", QStringLiteral("2147483648f"));
  QTest::mouseClick(comp<QPushButton>("BiB_TimeEdit_MoveCut_OK"), Qt::LeftButton);
  const int64_t shift = *ParseFrameCount(QStringLiteral("2147483648"), rate);
  EXPECT_GT(shift, 2147483647 * kSecond / 1000);
  std::vector<int64_t> moved = loaded;
  for (int64_t &t : moved) t += shift;
  EXPECT_EQ(starts(), moved);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChaptersTimesAdjustedSuccessfully));
  for (const char *frames : {"230584300921369396f", "99999999999999999999f"}) {
    SCOPED_TRACE(frames);
    typeOver("LaE_TimeEdit_Move", QLatin1String(frames));
    QTest::mouseClick(comp<QPushButton>("BiB_TimeEdit_MoveCut_OK"), Qt::LeftButton);
    EXPECT_EQ(starts(), moved);
    EXPECT_TRUE(statusText().contains(GetDlgText(Dlg::TimeTooLarge))) << statusText().toStdString();
    EXPECT_EQ(RunState().StatusColor, WindowOptions().ColorError);
  }

  // Chapters close to the largest time: a stretch past it is refused, and the box and the slider
  // show the factor the chapters hold.
  typeOver("LaE_TimeEdit_Move", QLatin1String("-") + NsToTime(TimeFormat::Nanos, moved.front()));
  QTest::mouseClick(comp<QPushButton>("BiB_TimeEdit_MoveCut_OK"), Qt::LeftButton);
  ASSERT_EQ(starts().front(), 0);
  typeOver("LaE_TimeEdit_Move", QStringLiteral("2562040:00:00"));
  QTest::mouseClick(comp<QPushButton>("BiB_TimeEdit_MoveCut_OK"), Qt::LeftButton);
  const std::vector<int64_t> late = starts();
  ASSERT_EQ(late.front(), 2562040 * kHour);
  auto *slider = comp<QSlider>("TrB_TimeEdit_FPS_Stretch");
  auto *box = comp<QDoubleSpinBox>("FSE_TimeEdit_FPS_Stretch");
  const int position = slider->value();
  const double shown = box->value();
  slider->setFocus();
  press(Qt::Key_End);
  EXPECT_EQ(starts(), late);
  expectRefusalSaid(statusText(), QString(), Verdict::Beyond);
  EXPECT_EQ(slider->value(), position);
  EXPECT_EQ(box->value(), shown);
  // A factor typed into the box that the chapters refuse goes the same way.
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, QStringLiteral("3"));
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(starts(), late);
  expectRefusalSaid(statusText(), QString(), Verdict::Beyond);
  EXPECT_EQ(box->palette().color(QPalette::Base), toQColor(WindowOptions().ColorTimeError));
  EXPECT_EQ(box->value(), shown);
  EXPECT_EQ(slider->value(), position);
}

// The converter's rate boxes: a text that is no rate, or a rate whose times leave the range for
// any row, keeps the conversion at the rate from before the edit, and nothing is saved while the
// box shows it; leaving the box shows the rate in use again.
TEST_P(RefusedTypedTimesTest, TheConverterTakesNoRefusedRate) {
  load("qnConverter", "film.txt", kOgm);
  auto *page = WindowPage<TConverter>();
  ASSERT_NE(page, nullptr);
  comp<QComboBox>("CoB_qN_Convert_OutFormat")->setCurrentIndex(ConverterFormatIndex(ChapterFormat::Ogm));
  auto cell = [page](int row) { return page->Grid()->model()->index(row, 0).data().toString(); };
  ASSERT_EQ(page->Grid()->model()->rowCount(), 3);
  for (const char *box : {"CoB_qN_Convert_InFPS", "CoB_qN_Convert_OutFPS"}) {
    typeOver(box, QStringLiteral("25"));
    leave();
  }
  typeOver("CoB_qN_Convert_OutFPS", QStringLiteral("50"));
  leave();
  const QStringList before = {cell(0), cell(1), cell(2)};
  ASSERT_EQ(before[0], QStringLiteral("00:00:20.000"));

  // Refused as no rate at all, or as one whose times leave the range: so far from the other rate
  // that no stretch takes their ratio (every time past the largest, or shrunk to nothing), or
  // near enough for that but putting chapters the rate from before the edit keeps apart at one
  // time (all at 00:00:00.000).
  const struct {
    const char *box;
    const char *typed;
    Verdict verdict;
  } cases[] = {
      {"CoB_qN_Convert_OutFPS", "50x", Verdict::Unreadable},
      {"CoB_qN_Convert_OutFPS", "0", Verdict::Unreadable},
      {"CoB_qN_Convert_OutFPS", "1e-30", Verdict::Unreadable},
      {"CoB_qN_Convert_OutFPS", "1/100000000", Verdict::Beyond},
      {"CoB_qN_Convert_OutFPS", "0.00000012", Verdict::Beyond},
      {"CoB_qN_Convert_OutFPS", "100000000", Verdict::Merged},
      {"CoB_qN_Convert_InFPS", "25x", Verdict::Unreadable},
      {"CoB_qN_Convert_InFPS", "0", Verdict::Unreadable},
      {"CoB_qN_Convert_InFPS", "-25", Verdict::Unreadable},
      {"CoB_qN_Convert_InFPS", "100000000000", Verdict::Beyond},
      {"CoB_qN_Convert_InFPS", "1/100000000", Verdict::Merged},
      {"CoB_qN_Convert_InFPS", "0.000001", Verdict::Merged},
      {"CoB_qN_Convert_InFPS", "1/1000000", Verdict::Merged},
      {"CoB_qN_Convert_InFPS", "0.0001", Verdict::Merged},
  };
  const QString saved = homeFile(QStringLiteral("saved.txt"));
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.box) + " <- " + c.typed);
    const QString shownBefore = field(c.box)->text();
    typeOver(c.box, QLatin1String(c.typed));
    EXPECT_EQ((QStringList{cell(0), cell(1), cell(2)}), before);
    expectRefusalSaid(statusText(), QLatin1String(c.typed), c.verdict);
    EXPECT_EQ(field(c.box)->palette().color(QPalette::Base), toQColor(WindowOptions().ColorTimeError));
    EXPECT_EQ(RunState().StatusColor, WindowOptions().ColorError);
    // Saving now shows the rate in use again and writes its times.
    dialogs->shown.clear();
    dialogs->fileAnswers.push_back({saved});
    QTest::mouseClick(comp<TSpeedButton>("SpB_qN_FiBa_Files_save_as"), Qt::LeftButton);
    EXPECT_EQ(field(c.box)->text(), shownBefore);
    EXPECT_TRUE(readFile(saved).contains("CHAPTER01=00:00:20.000\r\n")) << readFile(saved).toStdString();
    EXPECT_TRUE(dialogs->shown.empty());
    dialogs->fileAnswers.clear();
    QFile::remove(saved);
    leave();
    EXPECT_EQ(field(c.box)->text(), shownBefore);
  }
  if (QLatin1String(GetParam()) != QLatin1String("en")) {
    EXPECT_NE(GetDlgText(Dlg::InvalidFpsFormat),
              EnglishText(TextCatalogue::Dlg, static_cast<int>(Dlg::InvalidFpsFormat)));
  }
  // Once left, the box holds the rate in use, and the save writes its times.
  dialogs->fileAnswers.push_back({saved});
  QTest::mouseClick(comp<TSpeedButton>("SpB_qN_FiBa_Files_save_as"), Qt::LeftButton);
  EXPECT_TRUE(readFile(saved).contains("CHAPTER01=00:00:20.000\r\n")) << readFile(saved).toStdString();
}

// Chapters for the table below: two 0.4 s apart, which a factor of 1e-9 puts at one time, and
// one so late that a factor of 3 puts it past the largest time.
const char kRetimeXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Chapters><EditionEntry><EditionUID>123456789</EditionUID>"
    "<ChapterAtom><ChapterUID>111</ChapterUID><ChapterTimeStart>00:00:40.000000000</ChapterTimeStart>"
    "<ChapterDisplay><ChapterString>A</ChapterString></ChapterDisplay></ChapterAtom>"
    "<ChapterAtom><ChapterUID>222</ChapterUID><ChapterTimeStart>00:00:40.400000000</ChapterTimeStart>"
    "<ChapterDisplay><ChapterString>B</ChapterString></ChapterDisplay></ChapterAtom>"
    "<ChapterAtom><ChapterUID>333</ChapterUID><ChapterTimeStart>1000000:00:00.000000000</ChapterTimeStart>"
    "<ChapterDisplay><ChapterString>C</ChapterString></ChapterDisplay></ChapterAtom>"
    "</EditionEntry></Chapters>\n";
const std::vector<int64_t> kRetimeStarts = {40 * kSecond, 40 * kSecond + kSecond * 2 / 5, 1000000 * kHour};

// Every field of the time adjustment page whose value retimes chapters, in each chapter editor,
// as one table of values: one taken changes the times; one refused (no value at all, one whose
// times leave the range, one that puts chapters at different times at one time) changes none,
// marks its field and says why in the status bar, naming the value. Each value starts from the
// loaded times: a taken one is undone by the value after it.
TEST_P(RefusedTypedTimesTest, TimeAdjustmentsRefuseValuesThatLoseTimes) {
  struct Value {
    QString typed;
    Verdict verdict;
    QString undo;  // the value that gives back the loaded times after a taken one
  };
  enum class Kind { Rate, Factor, Move, Cut };
  struct Field {
    const char *name;
    Kind kind;
    std::vector<Value> values;
  };
  const Field fields[] = {
      {"CoB_TimeEdit_FPS_Source",
       Kind::Rate,
       {{"48000/1001", Verdict::Taken, "24000/1001"},
        {"72000/1001", Verdict::Beyond, {}},
        {"0", Verdict::Unreadable, {}},
        {"-25", Verdict::Unreadable, {}},
        {"1/100000000", Verdict::Merged, {}},
        {"100000000", Verdict::Beyond, {}}}},
      {"CoB_TimeEdit_FPS_Target",
       Kind::Rate,
       {{"12000/1001", Verdict::Taken, "24000/1001"},
        {"8000/1001", Verdict::Beyond, {}},
        {"0", Verdict::Unreadable, {}},
        {"100000000000", Verdict::Merged, {}}}},
      {"FSE_TimeEdit_FPS_Stretch",
       Kind::Factor,
       {{"2", Verdict::Taken, "1"},
        {"3", Verdict::Beyond, {}},
        {"0.000000001", Verdict::Merged, {}},
        {"10000", Verdict::Beyond, {}}}},
      {"LaE_TimeEdit_Move",
       Kind::Move,
       {{"10", Verdict::Taken, "-10"},
        {"25f", Verdict::Taken, "-25f"},
        {"-41", Verdict::Merged, {}},
        {"-99999999", Verdict::Merged, {}},
        {"2562047:00:00", Verdict::Beyond, {}}}},
      {"LaE_TimeEdit_CutStart", Kind::Cut, {{"00:00:30-00:00:50", Verdict::Merged, {}}}},
  };
  auto *status = comp<TStatusBar>("StB_uvo");
  auto marked = [](QWidget *control) {
    return control->palette().color(QPalette::Base) == toQColor(WindowOptions().ColorTimeError);
  };
  for (const char *editor : {"qnMatroska", "qnOGG", "qnAVCHD"}) {
    SCOPED_TRACE(editor);
    load(editor, "retime.xml", kRetimeXml);
    const bool tree = QLatin1String(editor) == QLatin1String("qnMatroska");
    auto starts = [&] {
      std::vector<int64_t> found;
      if (tree) {
        for (const TChapterAtom *atom : matroskaTab()->Chapters->GetEdition(0)->Chapters)
          found.push_back(atom->StartNs);
      } else {
        for (int row = 0; row < flatTab(editor)->Chapters->Count(); ++row)
          found.push_back(flatTab(editor)->Chapters->At(row)->TimeNs);
      }
      return found;
    };
    ASSERT_EQ(starts(), kRetimeStarts);
    if (tree)
      focusList(matroskaTab()->Tree, matroskaTab()->Model->IndexOfPath({0, 0}));
    else
      focusList(flatTab(editor)->List, flatTab(editor)->List->model()->index(0, 0));
    press(Qt::Key_3);  // "Time Adjustment"
    ASSERT_EQ(RunState().OpenFeatureSheet, 3);
    for (const Field &f : fields) {
      SCOPED_TRACE(f.name);
      QWidget *control = comp(f.name);
      ASSERT_NE(control, nullptr);
      auto enter = [&](const QString &typed) {
        switch (f.kind) {
          case Kind::Rate: {
            QLineEdit *edit = static_cast<QComboBox *>(control)->lineEdit();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, Qt::Key_Return);
            break;
          }
          case Kind::Factor:
            control->setFocus();
            QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(control, QString(typed).replace(u'.', control->locale().decimalPoint()));
            QTest::keyClick(control, Qt::Key_Return);
            break;
          case Kind::Move:
          case Kind::Cut: {
            auto *mode = comp<QRadioButton>(f.kind == Kind::Move ? "RaB_TimeEdit_Move" : "RaB_TimeEdit_Cut");
            QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(8, mode->height() / 2));
            const QStringList parts = typed.split(u'-', Qt::SkipEmptyParts);
            if (f.kind == Kind::Move) {
              typeOver("LaE_TimeEdit_Move", typed);
            } else {
              typeOver("LaE_TimeEdit_CutStart", parts.value(0));
              typeOver("LaE_TimeEdit_CutEnd", parts.value(1));
            }
            QTest::mouseClick(comp<QPushButton>("BiB_TimeEdit_MoveCut_OK"), Qt::LeftButton);
            break;
          }
        }
      };
      for (const Value &v : f.values) {
        SCOPED_TRACE(v.typed.toStdString());
        enter(v.typed);
        if (v.verdict == Verdict::Taken) {
          EXPECT_NE(starts(), kRetimeStarts);
          EXPECT_EQ(status->panelText(), GetDlgText(Dlg::ChaptersTimesAdjustedSuccessfully));
          EXPECT_FALSE(marked(control));
          enter(v.undo);
          EXPECT_EQ(status->panelText(), GetDlgText(Dlg::ChaptersTimesAdjustedSuccessfully));
          EXPECT_EQ(starts(), kRetimeStarts);
          continue;
        }
        EXPECT_EQ(starts(), kRetimeStarts);
        EXPECT_TRUE(marked(control));
        expectRefusalSaid(status->panelText(),
                          f.kind == Kind::Factor
                              ? QString()
                              : QString(v.typed).replace(QLatin1String("-00"), QLatin1String(" - 00")),
                          v.verdict);
      }
      // The rates in use again, for the fields after these.
      if (f.kind == Kind::Rate)
        enter(QStringLiteral("24000/1001"));
    }
    if (QLatin1String(GetParam()) != QLatin1String("en")) {
      for (Dlg why : {Dlg::RefusedTimesBeyondLargest, Dlg::RefusedTimesMerged})
        EXPECT_NE(GetDlgText(why), EnglishText(TextCatalogue::Dlg, static_cast<int>(why)));
    }
    QTest::mouseClick(comp<QPushButton>("BiB_TimeEdit_Exit"), Qt::LeftButton);
  }
}

// The rate the "Source FPS files" panel loads frame-based files at: a rate that is none, or that
// would put a mark past the largest time or two marks at one time, is refused as it is typed:
// the box is marked, the status bar says why, and the files load at the rate taken before.
TEST_P(RefusedTypedTimesTest, TheSourceFpsFilesRateRefusesRatesThatLoseTimes) {
  SourceFpsSettings() = {};
  SourceFpsSettings().SrcFPSStr = QStringLiteral("25");
  SourceFpsSettings().DirectLoad = false;
  const struct {
    const char *typed;
    Verdict verdict;
    FrameRate rate;  // the rate the files load at afterwards
  } values[] = {
      {"50", Verdict::Taken, 50},
      {"0", Verdict::Unreadable, 50},
      {"-25", Verdict::Unreadable, 50},
      {"1/100000000", Verdict::Beyond, 50},
      {"10000000000000", Verdict::Merged, 50},
      {"25", Verdict::Taken, 25},
  };
  for (const auto &v : values) {
    SCOPED_TRACE(v.typed);
    // An x264 QP file: marks at frames 0, 1500 and 3000.
    load("qnMatroska", "cuts.txt", "0 I\n1500 I\n3000 I\n");
    ASSERT_EQ(SourceFPS().Count(), 1);
    TFrameFilesPanel *panel = Frm_DFF->FrameFiles();
    QLineEdit *edit = panel->SourceFpsBox()->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, QLatin1String(v.typed));
    EXPECT_EQ(panel->SourceRate(), v.rate);
    const bool marked = edit->palette().color(QPalette::Base) == toQColor(WindowOptions().ColorTimeError);
    EXPECT_EQ(marked, v.verdict != Verdict::Taken);
    if (v.verdict != Verdict::Taken)
      expectRefusalSaid(statusText(), QLatin1String(v.typed), v.verdict);
    const int tabs = WindowPage<TMatroska>()->TabCount();
    panel->AllClick();
    ASSERT_EQ(WindowPage<TMatroska>()->TabCount(), tabs + 1);
    std::vector<int64_t> loaded;
    for (const TChapterAtom *atom : matroskaTab()->Chapters->GetEdition(0)->Chapters)
      loaded.push_back(atom->StartNs);
    const int64_t frame = int64_t(kSecond / v.rate);
    EXPECT_EQ(loaded, (std::vector<int64_t>{0, 1500 * frame, 3000 * frame}));
  }
  SourceFpsSettings() = {};
}

// The generator's interval: 0 would put every new chapter at one time, and one so long that the
// run passes the largest time is refused when Insert runs it; the field is marked, the status bar
// says why, and no chapter is added.
TEST_P(RefusedTypedTimesTest, TheGeneratorRefusesIntervalsThatLoseTimes) {
  load("qnMatroska", "film.xml", kOrderedXml);
  focusList(matroskaTab()->Tree, matroskaTab()->Model->IndexOfPath({0, 0}));
  press(Qt::Key_1);  // "Multiple chapters"
  ASSERT_EQ(RunState().OpenFeatureSheet, 1);
  for (const char *radio : {"RaB_MultiChaps_Fix", "RaB_MultiChaps_NewTab"}) {
    auto *button = comp<QRadioButton>(radio);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
  }
  comp<QSpinBox>("SpE_MultiChaps_Fix_Count")->setValue(5);
  typeOver("LaE_MultiChaps_Fix_Time", QStringLiteral("00:00:40"));
  leave();
  const struct {
    const char *typed;
    Verdict verdict;
  } values[] = {
      {"0", Verdict::Merged},
      {"00:00:00.000", Verdict::Merged},
      {"2562047:00:00", Verdict::Beyond},
      {"00:10:00", Verdict::Taken},
  };
  auto marked = [this] {
    return field("LaE_MultiChaps_Fix_Time")->palette().color(QPalette::Base) ==
           toQColor(WindowOptions().ColorTimeError);
  };
  for (const auto &v : values) {
    SCOPED_TRACE(v.typed);
    const int tabs = WindowPage<TMatroska>()->TabCount();
    typeOver("LaE_MultiChaps_Fix_Time", QLatin1String(v.typed));
    if (v.verdict == Verdict::Merged) {
      // Refused as typed: the interval stays, and leaving shows it again.
      EXPECT_TRUE(marked());
      expectRefusalSaid(statusText(), QLatin1String(v.typed), v.verdict);
      EXPECT_EQ(MultiChapsSettings().ChapDuration, 40 * kSecond);
      leave();
      EXPECT_EQ(ParseTypedTime(field("LaE_MultiChaps_Fix_Time")->text()), 40 * kSecond);
      continue;
    }
    QTest::mouseClick(comp<QPushButton>("BiB_MultiChaps_OK"), Qt::LeftButton);
    if (v.verdict == Verdict::Taken) {
      ASSERT_EQ(WindowPage<TMatroska>()->TabCount(), tabs + 1);
      EXPECT_EQ(matroskaTab()->Chapters->GetEdition(0)->Chapters[1]->StartNs, 600 * kSecond);
      EXPECT_FALSE(marked());
      continue;
    }
    EXPECT_EQ(WindowPage<TMatroska>()->TabCount(), tabs);
    EXPECT_TRUE(marked());
    expectRefusalSaid(statusText(), QLatin1String(v.typed), v.verdict);
  }
}

// The thumbnail generator's time after each chapter: one that would put a thumbnail past the
// largest time is refused when the thumbnails are made; no thumbnail changes, the field is
// marked and the status bar says why. One that fits makes every thumbnail.
TEST_P(RefusedTypedTimesTest, TheThumbnailGeneratorRefusesATimeAfterEachChapterPastTheLargest) {
  load("qnAVCHD", "retime.xml", kRetimeXml);
  clickRow(flatTab("qnAVCHD")->List, flatTab("qnAVCHD")->List->model()->index(0, 0));
  QTest::mouseClick(comp<TSpeedButton>("SpB_AVCHD_ThumbnailGenerator"), Qt::LeftButton);
  auto *rule = comp<QRadioButton>("RaB_AVCHD_Thumbnail_Variable");
  QTest::mouseClick(rule, Qt::LeftButton, {}, QPoint(8, rule->height() / 2));
  ASSERT_TRUE(rule->isChecked());
  auto thumbnails = [this] {
    std::vector<int64_t> found;
    const TChapterList &list = *flatTab("qnAVCHD")->Chapters;
    for (int row = 0; row < list.Count(); ++row) found.push_back(list.At(row)->ExtraNs);
    return found;
  };
  const std::vector<int64_t> loaded = thumbnails();
  typeOver("LaE_AVCHD_Thumbnail_Variable", QStringLiteral("2562047:00:00"));
  leave();
  QTest::mouseClick(comp<QPushButton>("BiB_AVCHD_Thumbnail_OK"), Qt::LeftButton);
  EXPECT_EQ(thumbnails(), loaded);
  EXPECT_EQ(field("LaE_AVCHD_Thumbnail_Variable")->palette().color(QPalette::Base),
            toQColor(WindowOptions().ColorTimeError));
  expectRefusalSaid(statusText(), QStringLiteral("2562047:00:00"), Verdict::Beyond);

  typeOver("LaE_AVCHD_Thumbnail_Variable", QStringLiteral("00:00:10"));
  leave();
  QTest::mouseClick(comp<QPushButton>("BiB_AVCHD_Thumbnail_OK"), Qt::LeftButton);
  std::vector<int64_t> later = kRetimeStarts;
  for (int64_t &t : later) t += 10 * kSecond;
  EXPECT_EQ(thumbnails(), later);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ThumbnailTimesSuccessfully));
}

// The pairs of rate boxes that judge each other: the converter's source and target rates and the
// time adjustments' in each chapter editor. A text refused in the first box (no rate, or a rate
// no stretch takes against the other) shows the rate in use again once the user leaves the box
// (Tab, a click into the other box, Enter), and the other box's value is then judged against that
// rate and applied with it: the times read back are those the second value alone gives.
TEST_P(RefusedTypedTimesTest, ARefusedRateNeverDecidesTheOther) {
  enum class Leave { Tab, Click, Enter };
  const std::pair<Leave, const char *> leaves[] = {
      {Leave::Tab, "Tab"}, {Leave::Click, "a click into the other box"}, {Leave::Enter, "Enter"}};
  const char *const refusedTexts[] = {"0", "25x", "1/100000000", ""};
  const QString decimal =
      QLatin1String(GetParam()) == QLatin1String("de") ? QStringLiteral("29,97") : QStringLiteral("29.97");
  const QString seconds[] = {QStringLiteral("25"), decimal};
  const QString inUse = QStringLiteral("24000/1001");
  struct Page {
    const char *editor;
    const char *boxes[2];  // source, target
  };
  const Page pages[] = {
      {"qnConverter", {"CoB_qN_Convert_InFPS", "CoB_qN_Convert_OutFPS"}},
      {"qnMatroska", {"CoB_TimeEdit_FPS_Source", "CoB_TimeEdit_FPS_Target"}},
      {"qnOGG", {"CoB_TimeEdit_FPS_Source", "CoB_TimeEdit_FPS_Target"}},
      {"qnAVCHD", {"CoB_TimeEdit_FPS_Source", "CoB_TimeEdit_FPS_Target"}},
  };
  auto marked = [this](const char *box) {
    return field(box)->palette().color(QPalette::Base) == toQColor(WindowOptions().ColorTimeError);
  };
  int saves = 0;
  for (const Page &page : pages) {
    SCOPED_TRACE(page.editor);
    const bool converter = QLatin1String(page.editor) == QLatin1String("qnConverter");
    if (converter) {
      load(page.editor, "rates.txt", kOgm);
      comp<QComboBox>("CoB_qN_Convert_OutFormat")->setCurrentIndex(ConverterFormatIndex(ChapterFormat::Ogm));
    } else {
      load(page.editor, "rates.xml", kRetimeXml);
      if (QLatin1String(page.editor) == QLatin1String("qnMatroska"))
        focusList(matroskaTab()->Tree, matroskaTab()->Model->IndexOfPath({0, 0}));
      else
        focusList(flatTab(page.editor)->List, flatTab(page.editor)->List->model()->index(0, 0));
      press(Qt::Key_3);  // "Time Adjustment"
      ASSERT_EQ(RunState().OpenFeatureSheet, 3);
    }
    // The times as the page gives them: the converter's saved file, the editor's chapters.
    auto times = [&]() -> QStringList {
      QStringList found;
      if (converter) {
        const QString saved = homeFile(QStringLiteral("rates%1.txt").arg(++saves));
        dialogs->fileAnswers.push_back({saved});
        QTest::mouseClick(comp<TSpeedButton>("SpB_qN_FiBa_Files_save_as"), Qt::LeftButton);
        for (const QString &line : QString::fromUtf8(readFile(saved)).split(QStringLiteral("\r\n")))
          if (!line.contains(QLatin1String("NAME")))
            found << line;
      } else if (QLatin1String(page.editor) == QLatin1String("qnMatroska")) {
        for (const TChapterAtom *atom : matroskaTab()->Chapters->GetEdition(0)->Chapters)
          found << QString::number(atom->StartNs);
      } else {
        for (int row = 0; row < flatTab(page.editor)->Chapters->Count(); ++row)
          found << QString::number(flatTab(page.editor)->Chapters->At(row)->TimeNs);
      }
      return found;
    };
    auto typeRate = [&](const char *box, const QString &text) {
      typeOver(box, text);
      if (text.isEmpty())
        press(Qt::Key_Backspace);
    };
    // Both boxes hold the rate in use, as the page gave it at the start; the times are the loaded ones.
    auto start = [&] {
      for (const char *box : page.boxes) {
        typeRate(box, inUse);
        press(Qt::Key_Return);
        leave();
      }
    };
    // As the page first shows its rates, before the user applied any (the time adjustments keep
    // theirs from one editor to the next): the refused text gives way to the rate the box showed.
    const bool fresh = &page == &pages[0] || &page == &pages[1];
    QStringList asOpened;
    if (fresh) {
      ASSERT_EQ(field(page.boxes[0])->text(), inUse);
      typeRate(page.boxes[0], QStringLiteral("0"));
      press(Qt::Key_Return);
      leave();
      EXPECT_EQ(field(page.boxes[0])->text(), inUse);
      QLineEdit *targetEdit = field(page.boxes[1]);
      QTest::mouseClick(targetEdit, Qt::LeftButton, {}, targetEdit->rect().center());
      QTest::keyClick(targetEdit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(targetEdit, seconds[0]);
      press(Qt::Key_Return);
      EXPECT_EQ(field(page.boxes[0])->text(), inUse);
      asOpened = times();
    }
    start();
    const QStringList loaded = times();
    for (int first = 0; first < 2; ++first) {
      const char *box = page.boxes[first];
      const char *other = page.boxes[1 - first];
      SCOPED_TRACE(box);
      for (const QString &second : seconds) {
        SCOPED_TRACE(second.toStdString());
        // The second value alone.
        start();
        typeRate(other, second);
        press(Qt::Key_Return);
        const QStringList alone = times();
        ASSERT_NE(alone, loaded);
        if (fresh && first == 0 && second == seconds[0]) {
          EXPECT_EQ(asOpened, alone);
        }
        for (const char *refused : refusedTexts) {
          SCOPED_TRACE(refused);
          const Verdict verdict = QLatin1String(refused) != QLatin1String("1/100000000") ? Verdict::Unreadable
                                  : first == 0                                           ? Verdict::Merged
                                                                                         : Verdict::Beyond;
          for (const auto &[how, named] : leaves) {
            SCOPED_TRACE(named);
            start();
            typeRate(box, QLatin1String(refused));
            // The converter judges a rate as it is typed, the time adjustments when it is applied
            // or its box is left.
            if (converter)
              expectRefusalSaid(statusText(), QLatin1String(refused), verdict);
            if (how == Leave::Tab)
              leave();
            else if (how == Leave::Enter)
              press(Qt::Key_Return);
            QLineEdit *otherEdit = field(other);
            QTest::mouseClick(otherEdit, Qt::LeftButton, {}, otherEdit->rect().center());
            ASSERT_TRUE(otherEdit->hasFocus());
            // Left, the box shows the rate in use, unmarked, and the status bar has said why.
            EXPECT_EQ(field(box)->text(), inUse);
            EXPECT_FALSE(marked(box));
            if (!converter)
              expectRefusalSaid(statusText(), QLatin1String(refused), verdict);
            QTest::keyClick(otherEdit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(otherEdit, second);
            press(Qt::Key_Return);
            EXPECT_FALSE(marked(other));
            EXPECT_EQ(field(other)->text(), second);
            EXPECT_EQ(field(box)->text(), inUse);
            if (!converter) {
              EXPECT_EQ(statusText(), GetDlgText(Dlg::ChaptersTimesAdjustedSuccessfully));
            }
            EXPECT_EQ(times(), alone);
          }
        }
      }
    }
    if (!converter)
      QTest::mouseClick(comp<QPushButton>("BiB_TimeEdit_Exit"), Qt::LeftButton);
  }
  EXPECT_TRUE(dialogs->fileAnswers.empty());
}

// The "Source FPS files" rate, alone in its panel, the same way: a refused text gives way to the
// rate in use once the box is left (Tab, a click into the file list, Enter), and the files load
// at that rate.
TEST_P(RefusedTypedTimesTest, TheSourceFpsFilesRateShowsTheRateInUseOnceLeft) {
  SourceFpsSettings() = {};
  SourceFpsSettings().SrcFPSStr = QStringLiteral("25");
  SourceFpsSettings().DirectLoad = false;
  enum class Leave { Tab, Click, Enter };
  const std::pair<Leave, const char *> leaves[] = {
      {Leave::Tab, "Tab"}, {Leave::Click, "a click into the file list"}, {Leave::Enter, "Enter"}};
  const std::pair<const char *, Verdict> refusedTexts[] = {{"0", Verdict::Unreadable},
                                                           {"25x", Verdict::Unreadable},
                                                           {"1/100000000", Verdict::Beyond},
                                                           {"", Verdict::Unreadable}};
  for (const auto &[refused, verdict] : refusedTexts) {
    SCOPED_TRACE(refused);
    for (const auto &[how, named] : leaves) {
      SCOPED_TRACE(named);
      // The panel comes up with the frame-based file; the user works it while it is shown.
      int tabs = 0;
      dialogs->modalAnswers.push_back([&, refused = refused, verdict = verdict, how = how](QDialog &shown) {
        shown.show();
        QApplication::setActiveWindow(&shown);
        if (!QTest::qWaitForWindowActive(&shown)) {
          ADD_FAILURE() << "the panel did not become active";
          return 0;
        }
        TFrameFilesPanel *panel = Frm_DFF->FrameFiles();
        QLineEdit *edit = panel->SourceFpsBox()->lineEdit();
        auto typeOver = [edit](const QString &text) {
          QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
          EXPECT_TRUE(edit->hasFocus());
          QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClicks(edit, text);
          if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        };
        // The rate in use: 25, as the user gave it.
        typeOver(QStringLiteral("25"));
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(panel->SourceRate(), 25);
        typeOver(QLatin1String(refused));
        expectRefusalSaid(statusText(), QLatin1String(refused), verdict);
        tabs = WindowPage<TMatroska>()->TabCount();
        if (how == Leave::Tab) {
          QTest::keyClick(edit, Qt::Key_Tab);
        } else if (how == Leave::Enter) {
          QTest::keyClick(edit, Qt::Key_Return);
        } else {
          auto *files = shown.findChild<QAbstractItemView *>(QStringLiteral("LiV_Frames_Files"));
          EXPECT_NE(files, nullptr);
          if (files)
            QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                              QPoint(files->viewport()->width() - 4, files->viewport()->height() - 4));
        }
        EXPECT_FALSE(edit->hasFocus());
        EXPECT_EQ(edit->text(), QStringLiteral("25"));
        EXPECT_NE(edit->palette().color(QPalette::Base), toQColor(WindowOptions().ColorTimeError));
        EXPECT_EQ(panel->SourceRate(), 25);
        // Enter presses the panel's default button, which loads the files; else the user does.
        if (WindowPage<TMatroska>()->TabCount() == tabs)
          panel->AllClick();
        shown.close();
        return 0;
      });
      // An x264 QP file: marks at frames 0, 1500 and 3000.
      load("qnMatroska", "cuts.txt", "0 I\n1500 I\n3000 I\n");
      ASSERT_TRUE(dialogs->modalAnswers.empty());
      ASSERT_EQ(WindowPage<TMatroska>()->TabCount(), tabs + 1);
      std::vector<int64_t> loaded;
      for (const TChapterAtom *atom : matroskaTab()->Chapters->GetEdition(0)->Chapters)
        loaded.push_back(atom->StartNs);
      EXPECT_EQ(loaded, (std::vector<int64_t>{0, 60 * kSecond, 120 * kSecond}));
    }
  }
  SourceFpsSettings() = {};
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, RefusedTypedTimesTest, ::testing::Values("en", "de", "it"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace quillon::test
