// Times and rates typed key by key into the started window's fields, over a value they held, in
// English, German and Italian: a text that is refused (a letter, a time past the largest one, a
// rate that gives such a time or none) gives back the value the field held before the edit began,
// never one typed on the way to it; the field is marked and the status bar says why in the
// interface language; nothing runs with a value that was not typed; and a time the check took is
// stored as read, with all of its seconds.
#include "editors/avchd/AvchdEditor.h"
#include "editors/converter/ConverterPage.h"
#include "editors/lists/ChapterListView.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "editors/ogg/OggEditor.h"
#include "headless/texts/TextCatalogue.h"
#include "model/time/TimeTexts.h"
#include "services/editors/avchd/AvchdSettings.h"
#include "services/editors/multichaps/MultiChapsSettings.h"
#include "services/editors/timeedit/TimeEditInputs.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/window/Controls.h"
#include "support/FixturePage.h"
#include "support/InterfaceLanguageScope.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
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
    if (QLatin1String(GetParam()) != QLatin1String("en"))
      EXPECT_NE(GetDlgText(why), EnglishText(TextCatalogue::Dlg, static_cast<int>(why)));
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
  typeOver("LaE_TimeEdit_Move", QStringLiteral("-99999999"));
  QTest::mouseClick(comp<QPushButton>("BiB_TimeEdit_MoveCut_OK"), Qt::LeftButton);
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
  EXPECT_EQ(statusText(), GetDlgText(Dlg::TimeBeyondLargest));
  EXPECT_EQ(slider->value(), position);
  EXPECT_EQ(box->value(), shown);
  // A factor typed into the box that the chapters refuse goes the same way.
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, QStringLiteral("3"));
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(starts(), late);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::TimeBeyondLargest));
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
  } cases[] = {
      {"CoB_qN_Convert_OutFPS", "50x"},         {"CoB_qN_Convert_OutFPS", "0"},
      {"CoB_qN_Convert_OutFPS", "1e-30"},       {"CoB_qN_Convert_OutFPS", "1/100000000"},
      {"CoB_qN_Convert_OutFPS", "0.00000012"},  {"CoB_qN_Convert_OutFPS", "100000000"},
      {"CoB_qN_Convert_InFPS", "25x"},          {"CoB_qN_Convert_InFPS", "0"},
      {"CoB_qN_Convert_InFPS", "100000000000"}, {"CoB_qN_Convert_InFPS", "1/100000000"},
      {"CoB_qN_Convert_InFPS", "0.000001"},     {"CoB_qN_Convert_InFPS", "1/1000000"},
      {"CoB_qN_Convert_InFPS", "0.0001"},
  };
  const QString saved = homeFile(QStringLiteral("saved.txt"));
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.box) + " <- " + c.typed);
    const QString shownBefore = field(c.box)->text();
    typeOver(c.box, QLatin1String(c.typed));
    EXPECT_EQ((QStringList{cell(0), cell(1), cell(2)}), before);
    const QString status = statusText();
    EXPECT_TRUE(status.startsWith(GetDlgText(Dlg::InvalidFpsFormat))) << status.toStdString();
    EXPECT_TRUE(status.contains(QLatin1String(c.typed))) << status.toStdString();
    EXPECT_TRUE(status.endsWith(GetDlgText(Dlg::LastValidValueKept))) << status.toStdString();
    EXPECT_EQ(RunState().StatusColor, WindowOptions().ColorError);
    // Saving now writes nothing and says why.
    dialogs->shown.clear();
    dialogs->fileAnswers.push_back({saved});
    QTest::mouseClick(comp<TSpeedButton>("SpB_qN_FiBa_Files_save_as"), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(saved));
    EXPECT_EQ(dialogs->shown.size(), 1);
    dialogs->fileAnswers.clear();
    leave();
    EXPECT_EQ(field(c.box)->text(), shownBefore);
  }
  if (QLatin1String(GetParam()) != QLatin1String("en"))
    EXPECT_NE(GetDlgText(Dlg::InvalidFpsFormat),
              EnglishText(TextCatalogue::Dlg, static_cast<int>(Dlg::InvalidFpsFormat)));
  // Once left, the box holds the rate in use, and the save writes its times.
  dialogs->fileAnswers.push_back({saved});
  QTest::mouseClick(comp<TSpeedButton>("SpB_qN_FiBa_Files_save_as"), Qt::LeftButton);
  EXPECT_TRUE(readFile(saved).contains("CHAPTER01=00:00:20.000\r\n")) << readFile(saved).toStdString();
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, RefusedTypedTimesTest, ::testing::Values("en", "de", "it"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace quillon::test
