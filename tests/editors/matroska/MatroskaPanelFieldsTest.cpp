// The edition and chapter panels of the Matroska editor driven as a user would: values typed
// into the fields (every time shape, UID and segment UID shape, bad text) either reach the
// model or are refused with the model keeping its last valid value; leaving a refused field;
// the edition flag rules; and a set edited this way saved as chapter XML that mkvmerge takes.
#include "editors/EditorTestSupport.h"

#include "editors/matroska/MatroskaOptions.h"
#include "editors/matroska/PanelControls.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/FavoritesPanelStandIn.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageTagService.h"
#include "shell/stores/Favorites.h"
#include "support/InterfaceLanguageScope.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

namespace quillon::test {
namespace {

using panel::FieldState;

class RecordingDialogs : public DialogService {
public:
  explicit RecordingDialogs(QStringList *captions) : m_captions(captions) {}
  int showMessage(const TMessageDialog &dialog) override {
    m_captions->append(dialog.caption);
    return mrOk;
  }
  // The language-tag dialog: the tag is typed into its free input and taken with OK; without a
  // tag the dialog is cancelled.
  int showModalDialog(QDialog &dialog) override {
    ++modalShown;
    dialog.show();
    startTag = dialog.findChild<QComboBox *>(QStringLiteral("CoB_FreeInput"))->lineEdit()->text();
    if (tagToChoose.isEmpty()) {
      dialog.reject();
      return dialog.result();
    }
    QLineEdit *input = dialog.findChild<QComboBox *>(QStringLiteral("CoB_FreeInput"))->lineEdit();
    input->setFocus();
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Delete);
    QTest::keyClicks(input, tagToChoose);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("SpB_OK")), Qt::LeftButton);
    return dialog.result();
  }
  int modalShown = 0;
  QString startTag;
  QString tagToChoose;

private:
  QStringList *m_captions;
};

class MatroskaPanelFields : public MatroskaEditorTest {
protected:
  void SetUp() override {
    MatroskaEditorTest::SetUp();
    auto service = std::make_unique<RecordingDialogs>(&dialogs);
    recording = service.get();
    SetDialogService(std::move(service));
    tab = tabWith(QStringLiteral("E A@10 B@20; Eo=100 C@0-50 D@50-100"));
    resetValues();
  }
  void TearDown() override {
    ResetLanguageTagService();  // frees the language-tag dialog while the application exists
    SetDialogService(nullptr);
    MatroskaEditorTest::TearDown();
  }

  TChapterAtom *atom(const ChapterPath &path) { return tab->Chapters->AtomOfPath(path); }
  // Known values before each typed case.
  void resetValues() {
    TEditionEntry *first = tab->Chapters->GetEdition(0);
    first->EditionUID = QStringLiteral("4444444444");
    tab->Chapters->GetEdition(1)->EditionUID = QStringLiteral("6666666666");
    first->SetDurationText(QString());
    TChapterAtom *a = atom({0, 0});
    a->ChapterUID = QStringLiteral("1111111111");
    a->SetStartNs(sec(10));
    a->SetEndText(QString());
    a->ChapterSegmentUID = QStringLiteral("ffeeddccbbaa99887766554433221100");
    a->ChapterSegmentEditionUID = QStringLiteral("9");
    a->Tracks.Clear();
    a->AddTrack(QStringLiteral("222"));
    a->Processes.Clear();
    a->AddProcess(QStringLiteral("0"), QStringLiteral("aa"))
        ->AddCommand(QStringLiteral("2"), QStringLiteral("bb"));
    atom({0, 1})->ChapterUID = QStringLiteral("5555555555");
    atom({1, 0})->SetEndNs(sec(50));
    ShowStatus(nullptr, clBtnFace, QString(), false);
  }
  void focus(const ChapterPath &path) {
    tab->FocusPath(path);
    editor().RefreshPanels(tab);
  }
  QWidget *widget(const char *name) { return window().comp<QWidget>(QLatin1String(name)); }
  QLineEdit *edit(const char *name) { return panel::lineEditOf(widget(name)); }
  // Types a whole text in one key event (as an input method or a paste gives it), so that the
  // field's handler sees the text once.
  void typeAtOnce(const char *name, const QString &text) {
    QLineEdit *field = edit(name);
    ASSERT_NE(field, nullptr) << name;
    field->selectAll();
    if (text.isEmpty())
      QTest::keyClick(field, Qt::Key_Backspace);
    else
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text, Qt::NoModifier);
    ASSERT_EQ(field->text(), text);
  }
  // Types into a field as a user does: everything selected, then the keys one by one.
  void type(const char *name, const QString &text) {
    QLineEdit *field = edit(name);
    ASSERT_NE(field, nullptr) << name;
    field->selectAll();
    if (text.isEmpty())
      QTest::keyClick(field, Qt::Key_Backspace);
    else
      QTest::keyClicks(field, text);
  }
  void leave(const char *name) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit(name), &out);
  }
  QString statusText() {
    auto *bar = window().comp<TStatusBar>(QStringLiteral("StB_uvo"));
    return bar ? bar->panelText() : QString();
  }

  TMatroskaTab *tab = nullptr;
  QStringList dialogs;
  RecordingDialogs *recording = nullptr;
};

struct TypedCase {
  const char *field;
  ChapterPath focused;
  const char *typed;
  std::function<QString(TMkChapters &)> stored;
  const char *expected;  // nullptr: refused, the model keeps `kept`
  const char *kept;
};

QString startOf(TMkChapters &set, ChapterPath path) {
  return set.AtomOfPath(path)->StartText;
}

TEST_F(MatroskaPanelFields, TypedValuesReachTheModelOnlyWhenValid) {
  auto start = [](TMkChapters &s) { return startOf(s, {0, 0}); };
  auto end = [](TMkChapters &s) { return s.AtomOfPath({0, 0})->EndText; };
  auto orderedEnd = [](TMkChapters &s) { return s.AtomOfPath({1, 0})->EndText; };
  auto uid = [](TMkChapters &s) { return s.AtomOfPath({0, 0})->ChapterUID; };
  auto editionUID = [](TMkChapters &s) { return s.GetEdition(0)->EditionUID; };
  auto duration = [](TMkChapters &s) { return s.GetEdition(0)->DurationText; };
  auto segment = [](TMkChapters &s) { return s.AtomOfPath({0, 0})->ChapterSegmentUID; };
  auto segmentEdition = [](TMkChapters &s) { return s.AtomOfPath({0, 0})->ChapterSegmentEditionUID; };
  auto data = [](TMkChapters &s) { return s.AtomOfPath({0, 0})->Processes[0]->ChapterProcessPrivate; };
  auto track = [](TMkChapters &s) { return s.AtomOfPath({0, 0})->Tracks[0]->ChapterTrackNumber; };
  const char *startField = "LaE_ChapSet_Matroska_Chapter_Start";
  const char *endField = "LaE_ChapSet_Matroska_Chapter_End";
  const char *uidField = "LaE_ChapSet_Matroska_Chapter_UID";
  const char *segmentField = "LaE_ChapSet_Matroska_Chapter_SegmentUID";
  const char *ten = "00:00:10.000000000";
  const TypedCase cases[] = {
      // Start time: every accepted shape, stored as nine-digit text.
      {startField, {0, 0}, "00:01:02.500", start, "00:01:02.500000000", nullptr},
      {startField, {0, 0}, "00:01:02.500000000", start, "00:01:02.500000000", nullptr},
      {startField, {0, 0}, "00:01:02.5000", start, "00:01:02.500000000", nullptr},
      {startField, {0, 0}, "1:02:03", start, "01:02:03.000000000", nullptr},
      {startField, {0, 0}, "2:03", start, "00:02:03.000000000", nullptr},
      {startField, {0, 0}, "62.5", start, "00:01:02.500000000", nullptr},
      {startField, {0, 0}, "62,25", start, "00:01:02.250000000", nullptr},
      {startField, {0, 0}, "62", start, "00:01:02.000000000", nullptr},
      {startField, {0, 0}, "5m", start, "00:05:00.000000000", nullptr},
      {startField, {0, 0}, "00:00:01:50", start, "00:00:01.500000000", nullptr},
      {startField, {0, 0}, "abc", start, nullptr, ten},
      {startField, {0, 0}, "", start, nullptr, ten},
      {startField, {0, 0}, "00:61:00", start, nullptr, ten},
      {startField, {0, 0}, "99999999999999999:00:00.000", start, nullptr, ten},
      // End time: empty means none in an unordered edition, but is refused in an ordered one.
      {endField, {0, 0}, "00:00:30.000", end, "00:00:30.000000000", nullptr},
      {endField, {0, 0}, "", end, "", nullptr},
      {endField, {0, 0}, "x1", end, nullptr, ""},
      {endField, {1, 0}, "", orderedEnd, nullptr, "00:00:50.000000000"},
      {endField, {1, 0}, "00:00:40", orderedEnd, "00:00:40.000000000", nullptr},
      // ChapterUID: 1 to 2^64-1, no leading 0, not used elsewhere, never empty.
      {uidField, {0, 0}, "123456789012", uid, "123456789012", nullptr},
      {uidField, {0, 0}, "18446744073709551615", uid, "18446744073709551615", nullptr},
      {uidField, {0, 0}, "18446744073709551616", uid, nullptr, "1111111111"},
      {uidField, {0, 0}, "0123", uid, nullptr, "1111111111"},
      {uidField, {0, 0}, "0", uid, nullptr, "1111111111"},
      {uidField, {0, 0}, "-5", uid, nullptr, "1111111111"},
      {uidField, {0, 0}, "", uid, nullptr, "1111111111"},
      {uidField, {0, 0}, "5555555555", uid, nullptr, "1111111111"},
      // A chapter may have the number of an edition: a ChapterUID is unique within its edition.
      {uidField, {0, 0}, "4444444444", uid, "4444444444", nullptr},
      // EditionUID: may be empty.
      {"LaE_qN_XML_Edition_UID", {0}, "", editionUID, "", nullptr},
      {"LaE_qN_XML_Edition_UID", {0}, "987654321", editionUID, "987654321", nullptr},
      {"LaE_qN_XML_Edition_UID", {0}, "0", editionUID, nullptr, "4444444444"},
      // Unique among the editions, but an edition may have the number of a chapter.
      {"LaE_qN_XML_Edition_UID", {0}, "6666666666", editionUID, nullptr, "4444444444"},
      {"LaE_qN_XML_Edition_UID", {0}, "5555555555", editionUID, "5555555555", nullptr},
      // Edition playing time.
      {"LaE_qN_XML_Edition_Duration", {0}, "00:01:02.500", duration, "00:01:02.500000000", nullptr},
      {"LaE_qN_XML_Edition_Duration", {0}, "01:00:00.123456789", duration, "01:00:00.123456789", nullptr},
      {"LaE_qN_XML_Edition_Duration", {0}, "later", duration, nullptr, ""},
      // Segment UID: 16 bytes in four notations, kept as 32 plain digits.
      {segmentField,
       {0, 0},
       "00112233445566778899AABBCCDDEEFF",
       segment,
       "00112233445566778899aabbccddeeff",
       nullptr},
      {segmentField,
       {0, 0},
       "00 11 22 33 44 55 66 77 88 99 aa bb cc dd ee ff",
       segment,
       "00112233445566778899aabbccddeeff",
       nullptr},
      {segmentField,
       {0, 0},
       "0x00 0x11 0x22 0x33 0x44 0x55 0x66 0x77 0x88 0x99 0xaa 0xbb 0xcc 0xdd 0xee 0xff",
       segment,
       "00112233445566778899aabbccddeeff",
       nullptr},
      {segmentField,
       {0, 0},
       "0x000x110x220x330x440x550x660x770x880x990xaa0xbb0xcc0xdd0xee0xff",
       segment,
       "00112233445566778899aabbccddeeff",
       nullptr},
      {segmentField, {0, 0}, "", segment, "", nullptr},
      {segmentField,
       {0, 0},
       "00112233445566778899aabbccddeef",
       segment,
       nullptr,
       "ffeeddccbbaa99887766554433221100"},
      {segmentField,
       {0, 0},
       "zz112233445566778899aabbccddeeff",
       segment,
       nullptr,
       "ffeeddccbbaa99887766554433221100"},
      {"LaE_ChapSet_Matroska_Chapter_SegmentEditionUID", {0, 0}, "5", segmentEdition, "5", nullptr},
      {"LaE_ChapSet_Matroska_Chapter_SegmentEditionUID", {0, 0}, "", segmentEdition, "", nullptr},
      {"LaE_ChapSet_Matroska_Chapter_SegmentEditionUID", {0, 0}, "0", segmentEdition, nullptr, "9"},
      // Process data: whole bytes of hex.
      {"LaE_ChapSet_Matroska_ChapterProcessPrivate_Data", {0, 0}, "47 6f", data, "47 6f", nullptr},
      {"LaE_ChapSet_Matroska_ChapterProcessPrivate_Data", {0, 0}, "0x47 0x6f", data, "0x47 0x6f", nullptr},
      {"LaE_ChapSet_Matroska_ChapterProcessPrivate_Data", {0, 0}, "", data, "", nullptr},
      {"LaE_ChapSet_Matroska_ChapterProcessPrivate_Data", {0, 0}, "476", data, nullptr, "aa"},
      {"LaE_ChapSet_Matroska_ChapterProcessPrivate_Data", {0, 0}, "zz", data, nullptr, "aa"},
      // Track UID.
      {"LaE_ChapSet_Matroska_ChapterTrackUID", {0, 0}, "12", track, "12", nullptr},
      {"LaE_ChapSet_Matroska_ChapterTrackUID", {0, 0}, "0", track, nullptr, "222"},
  };
  for (const TypedCase &c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- \"" + c.typed + "\"");
    resetValues();
    focus(c.focused);
    typeAtOnce(c.field, QString::fromUtf8(c.typed));
    if (c.expected) {
      EXPECT_EQ(c.stored(*tab->Chapters), QString::fromUtf8(c.expected));
      EXPECT_EQ(panel::FieldStateOf(widget(c.field)), FieldState::Valid);
    } else {
      EXPECT_EQ(c.stored(*tab->Chapters), QString::fromUtf8(c.kept));
      EXPECT_EQ(panel::FieldStateOf(widget(c.field)), FieldState::Invalid);
      EXPECT_EQ(RunState().StatusColor, WindowOptions().ColorError);
      EXPECT_FALSE(statusText().isEmpty());
    }
  }
  EXPECT_TRUE(dialogs.isEmpty()) << "typing shows no box";
}

TEST_F(MatroskaPanelFields, LeavingARefusedFieldRepairsIt) {
  // A ChapterUID typed that is no UID: the chapter's own UID comes back after the box.
  focus({0, 0});
  type("LaE_ChapSet_Matroska_Chapter_UID", QStringLiteral("0123"));
  leave("LaE_ChapSet_Matroska_Chapter_UID");
  EXPECT_EQ(atom({0, 0})->ChapterUID, QStringLiteral("1111111111"));
  EXPECT_EQ(edit("LaE_ChapSet_Matroska_Chapter_UID")->text(), QStringLiteral("1111111111"));
  EXPECT_EQ(dialogs.size(), 1);

  // A refused segment UID comes back as the stored one.
  type("LaE_ChapSet_Matroska_Chapter_SegmentUID", QStringLiteral("0011"));
  leave("LaE_ChapSet_Matroska_Chapter_SegmentUID");
  EXPECT_EQ(edit("LaE_ChapSet_Matroska_Chapter_SegmentUID")->text(),
            QStringLiteral("ffeeddccbbaa99887766554433221100"));
  EXPECT_EQ(panel::FieldStateOf(widget("LaE_ChapSet_Matroska_Chapter_SegmentUID")), FieldState::Valid);

  // Refused hex data: the last valid data comes back instead of an empty field.
  type("LaE_ChapSet_Matroska_ChapterProcessPrivate_Data", QStringLiteral("4g"));
  leave("LaE_ChapSet_Matroska_ChapterProcessPrivate_Data");
  EXPECT_EQ(edit("LaE_ChapSet_Matroska_ChapterProcessPrivate_Data")->text(), QStringLiteral("aa"));
  EXPECT_EQ(atom({0, 0})->Processes[0]->ChapterProcessPrivate, QStringLiteral("aa"));

  // An ordered chapter whose end is typed before its start: leaving moves the start to the end.
  focus({1, 1});
  type("LaE_ChapSet_Matroska_Chapter_End", QStringLiteral("00:00:40"));
  EXPECT_EQ(panel::FieldStateOf(widget("LaE_ChapSet_Matroska_Chapter_End")), FieldState::Warning);
  leave("LaE_ChapSet_Matroska_Chapter_End");
  EXPECT_EQ(atom({1, 1})->StartNs, sec(40));
  EXPECT_EQ(edit("LaE_ChapSet_Matroska_Chapter_Start")->text(), QStringLiteral("00:00:40.000000000"));

  // An edition playing time that is no time: the stored one comes back, and the status says so.
  focus({0});
  type("LaE_qN_XML_Edition_Duration", QStringLiteral("00:02:00"));
  leave("LaE_qN_XML_Edition_Duration");
  type("LaE_qN_XML_Edition_Duration", QStringLiteral("soon"));
  leave("LaE_qN_XML_Edition_Duration");
  EXPECT_EQ(edit("LaE_qN_XML_Edition_Duration")->text(), QStringLiteral("00:02:00.000000000"));
  EXPECT_EQ(statusText(), GetDlgText(Dlg::LastValidEditionPlayingTime));
  EXPECT_EQ(dialogs.size(), 5);
}

// Why a typed value is refused is said in the interface language, with the words of the box
// that leaving the field shows.
TEST_F(MatroskaPanelFields, RefusalsSpeakTheInterfaceLanguage) {
  const struct {
    const char *field;
    ChapterPath focused;
    const char *typed;
    std::optional<Dlg> title;  // none: a rule of its own, without a box title
    Dlg why;
  } cases[] = {
      {"LaE_qN_XML_Edition_UID", {0}, "0", Dlg::InvalidUid, Dlg::UidRange},
      {"LaE_qN_XML_Edition_UID", {0}, "6666666666", Dlg::DuplicateUid, Dlg::EnteredUidPresent},
      {"LaE_ChapSet_Matroska_Chapter_UID", {0, 0}, "", Dlg::InvalidUid, Dlg::UidRange},
      {"LaE_qN_XML_Edition_Duration", {0}, "later", Dlg::IncorrectTimeFormat, Dlg::TimeFormatHhMmSs},
      {"LaE_ChapSet_Matroska_Chapter_Start",
       {0, 0},
       "99999999999999999:00:00.000",
       Dlg::IncorrectTimeFormat,
       Dlg::TimeTooLarge},
      {"LaE_ChapSet_Matroska_Chapter_Start", {0, 0}, "", std::nullopt, Dlg::ChapterNeedsStartTime},
      {"LaE_ChapSet_Matroska_Chapter_End", {1, 0}, "", std::nullopt, Dlg::OrderedChapterNeedsEndTime},
      {"LaE_ChapSet_Matroska_Chapter_SegmentUID", {0, 0}, "0011", Dlg::InvalidHexUid, Dlg::HexUid16Bytes128},
      {"LaE_ChapSet_Matroska_ChapterProcessPrivate_Data",
       {0, 0},
       "zz",
       Dlg::InvalidHexData,
       Dlg::HexDataSpecifiedUsingFormats},
  };
  InterfaceLanguageScope language;
  for (const char *code : {"de", "it"}) {
    ASSERT_TRUE(language.Switch(QString::fromLatin1(code)));
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(code) + " " + c.field + " <- \"" + c.typed + "\"");
      resetValues();
      focus(c.focused);
      typeAtOnce(c.field, QString::fromUtf8(c.typed));
      const QString status = statusText();
      if (c.title) {
        EXPECT_TRUE(status.startsWith(GetDlgText(*c.title))) << status.toStdString();
      }
      EXPECT_TRUE(status.contains(GetDlgText(c.why))) << status.toStdString();
      EXPECT_TRUE(status.endsWith(GetDlgText(Dlg::LastValidValueKept))) << status.toStdString();
      EXPECT_NE(GetDlgText(c.why), EnglishText(TextCatalogue::Dlg, static_cast<int>(c.why)));
    }
  }
}

// The small buttons of the panel stand on grey holders; a disabled one still shows its sign
// (not a blank square), plainly apart from the holder's grey.
TEST_F(MatroskaPanelFields, DisabledButtonsShowTheirSign) {
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  focus({0, 0});
  for (const char *name :
       {"SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen", "SpB_ChapSet_Matroska_ChapterNamesNameFavs"}) {
    SCOPED_TRACE(name);
    auto *button = qobject_cast<QAbstractButton *>(widget(name));
    ASSERT_TRUE(button && button->isVisible());
    ASSERT_FALSE(button->isEnabled());
    ASSERT_FALSE(button->text().isEmpty());
    const QImage shown = button->grab().toImage();
    const QColor holder = shown.pixelColor(1, 1);
    int strongest = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const QColor pixel = shown.pixelColor(x, y);
        strongest = std::max(strongest, std::abs(pixel.lightness() - holder.lightness()));
      }
    EXPECT_GE(strongest, 60) << "sign " << button->text().toStdString();
  }
}

TEST_F(MatroskaPanelFields, FillingTheFieldsChangesNothing) {
  const QString before = currentSet();
  for (const ChapterPath &path :
       {ChapterPath{0}, ChapterPath{0, 0}, ChapterPath{1}, ChapterPath{1, 1}, ChapterPath{0, 1}})
    focus(path);
  EXPECT_EQ(currentSet(), before);
  // An ordered chapter's end without text shows as refused when it is shown.
  atom({1, 0})->SetEndText(QString());
  focus({1, 0});
  EXPECT_EQ(panel::FieldStateOf(widget("LaE_ChapSet_Matroska_Chapter_End")), FieldState::Invalid);
}

TEST_F(MatroskaPanelFields, DefaultAndOrderedEditionRules) {
  auto *defaultBox = window().comp<QCheckBox>(QStringLiteral("ChB_qN_XML_Edition_default"));
  auto *orderedBox = window().comp<QCheckBox>(QStringLiteral("ChB_qN_XML_Edition_ordered"));
  auto flags = [&](int edition) {
    return tab->Model->data(tab->Model->IndexOfPath({edition}, mcFlags)).toString();
  };

  // Only one default edition: ticking the second clears the first in the model and the tree.
  focus({0});
  defaultBox->click();
  EXPECT_EQ(flags(0), QStringLiteral("default"));
  focus({1});
  defaultBox->click();
  EXPECT_FALSE(tab->Chapters->GetEdition(0)->EditionFlagDefault);
  EXPECT_TRUE(tab->Chapters->GetEdition(1)->EditionFlagDefault);
  EXPECT_EQ(flags(0), QString());
  EXPECT_EQ(flags(1), QStringLiteral("default, ordered"));
  // Without the rule both stay default.
  MkChaptersSettings().DefaultEditionOnly1 = false;
  focus({0});
  defaultBox->click();
  EXPECT_TRUE(tab->Chapters->GetEdition(0)->EditionFlagDefault);
  EXPECT_TRUE(tab->Chapters->GetEdition(1)->EditionFlagDefault);
  MkChaptersSettings().DefaultEditionOnly1 = true;

  // Ordering an edition computes its end times: each the next start, the last the playing time
  // (never before the chapter's own start).
  tab->Chapters->GetEdition(0)->SetDurationNs(sec(15));
  focus({0});
  orderedBox->click();
  EXPECT_EQ(dumpSet(*tab->Chapters).section(u'\n', 0, 2),
            QStringLiteral("E1 o d =15\n  1.1 10-20 A\n  1.2 20-20 B"));
  // Without the computation, missing ends become the chapter's start.
  editor().DeleteChapterEndTimes(false);
  EXPECT_FALSE(orderedBox->isChecked());
  EXPECT_EQ(atom({0, 0})->EndText, QString());
  MkChaptersSettings().CalcOrderedEndTimes = false;
  orderedBox->click();
  EXPECT_EQ(atom({0, 0})->EndNs, sec(10));
  EXPECT_EQ(atom({0, 1})->EndNs, sec(20));
  MkChaptersSettings().CalcOrderedEndTimes = true;
}

TEST_F(MatroskaPanelFields, DisplaysNameTheElementsInTheTree) {
  auto name = [&](const ChapterPath &path) {
    return tab->Model->data(tab->Model->IndexOfPath(path, mcName)).toString();
  };
  focus({0});
  window().comp<QAbstractButton>(QStringLiteral("SpB_qN_XML_EditionDisplays_Add"))->click();
  EXPECT_EQ(tab->Chapters->GetEdition(0)->Displays[0]->EditionString, QStringLiteral("Edition entry 1"));
  EXPECT_EQ(tab->Chapters->GetEdition(0)->Displays[0]->LanguagesIETF, QStringList{QStringLiteral("en")});
  EXPECT_EQ(name({0}), QStringLiteral("Edition entry 1"));
  type("Edt_qN_XML_EditionDisplay_Name", QStringLiteral("Director's cut"));
  EXPECT_EQ(name({0}), QStringLiteral("Director's cut"));

  // Deleting a chapter's first display renames it from the next one.
  atom({0, 0})->InsertDisplay(1, QStringLiteral("Zwei"), QStringLiteral("de"));
  focus({0, 0});
  window().comp<QAbstractButton>(QStringLiteral("SpB_ChapSet_Matroska_ChapterNamesDelete"))->click();
  EXPECT_EQ(name({0, 0}), QStringLiteral("Zwei"));
  type("Edt_ChapSet_Matroska_ChapterNamesName", QStringLiteral("Two"));
  EXPECT_EQ(atom({0, 0})->Name, QStringLiteral("Two"));

  // The language label asks the language-tag dialog for a tag and adds the chosen one to the
  // display; a right click starts from the selected tag, a cancelled dialog changes nothing.
  auto *languages = window().comp<QComboBox>(QStringLiteral("CBE_ChapSet_Matroska_ChapterNamesLangIETF"));
  auto *label = window().comp<QLabel>(QStringLiteral("Lbl_ChapSet_Matroska_ChapterNamesLanguage"));
  recording->tagToChoose = QStringLiteral("fr-CA");
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(recording->modalShown, 1);
  EXPECT_EQ(recording->startTag, QString());
  EXPECT_EQ(atom({0, 0})->Displays[0]->LanguagesIETF,
            (QStringList{QStringLiteral("de"), QStringLiteral("fr-CA")}));
  EXPECT_EQ(panel::LanguageTagAt(languages, languages->currentIndex()), QStringLiteral("fr-CA"));
  EXPECT_EQ(languages->currentText(), LanguageTagDisplayText(QStringLiteral("fr-CA")));
  recording->tagToChoose.clear();
  QTest::mouseClick(label, Qt::RightButton);
  EXPECT_EQ(recording->startTag, QStringLiteral("fr-CA"));
  EXPECT_EQ(atom({0, 0})->Displays[0]->LanguagesIETF.size(), 2);
  // The middle button takes the selected tag off the display and, being no favourite, out of the box.
  QTest::mouseClick(label, Qt::MiddleButton);
  EXPECT_EQ(atom({0, 0})->Displays[0]->LanguagesIETF, QStringList{QStringLiteral("de")});
  EXPECT_EQ(languages->findData(QStringLiteral("fr-CA")), -1);
}

TEST_F(MatroskaPanelFields, NameFavouritesFillTheNameAndItsLanguages) {
  TFavorites store(homeFile(QStringLiteral("Favorites.qnf")));
  Favorites = &store;
  ScriptedFavoritesPanel panel(store, &window());
  int &category = panel.category;
  QString &chosen = panel.chosen;
  focus({0, 0});
  auto *button = window().comp<QAbstractButton>(QStringLiteral("SpB_ChapSet_Matroska_ChapterNamesNameFavs"));
  ASSERT_TRUE(button->isEnabled());
  chosen = QStringLiteral("Bonus||de, fr-CA");
  button->click();
  EXPECT_EQ(category, 3);
  EXPECT_EQ(atom({0, 0})->Name, QStringLiteral("Bonus"));
  EXPECT_EQ(atom({0, 0})->Displays[0]->LanguagesIETF,
            (QStringList{QStringLiteral("de"), QStringLiteral("fr-CA")}));
  store.SetAppend(true);
  chosen = QStringLiteral(" scene");
  button->click();
  EXPECT_EQ(atom({0, 0})->Name, QStringLiteral("Bonus scene"));
  EXPECT_EQ(atom({0, 0})->Displays[0]->LanguagesIETF.size(), 2);
  // Editions take category 4.
  focus({0});
  window().comp<QAbstractButton>(QStringLiteral("SpB_qN_XML_EditionDisplays_Add"))->click();
  window().comp<QAbstractButton>(QStringLiteral("SpB_qN_XML_EditionDisplay_NameFavs"))->click();
  EXPECT_EQ(category, 4);
  Favorites = nullptr;
}

TEST_F(MatroskaPanelFields, EditsSavedAsXMLThatMkvmergeTakes) {
  // Valid and refused values typed into every checked field, then saved as a shortcut would.
  focus({0});
  type("LaE_qN_XML_Edition_UID", QStringLiteral("0"));
  type("LaE_qN_XML_Edition_Duration", QStringLiteral("1:00"));
  focus({0, 0});
  type("LaE_ChapSet_Matroska_Chapter_UID", QStringLiteral("0"));
  type("LaE_ChapSet_Matroska_Chapter_SegmentUID",
       QStringLiteral("0x00 0x11 0x22 0x33 0x44 0x55 0x66 0x77 0x88 0x99 "
                      "0xaa 0xbb 0xcc 0xdd 0xee 0xff"));
  type("LaE_ChapSet_Matroska_Chapter_SegmentEditionUID", QStringLiteral("0"));
  type("LaE_ChapSet_Matroska_Chapter_End", QStringLiteral("00:00:15"));
  type("LaE_ChapSet_Matroska_ChapterProcessPrivate_Data", QStringLiteral("0x47 0x6f 0x74"));
  type("LaE_ChapSet_Matroska_ChapterProcessPrivate_Data", QStringLiteral("0x47 0x6"));
  type("LaE_ChapSet_Matroska_ChapterTrackUID", QStringLiteral("0"));
  window().comp<QComboBox>(QStringLiteral("CoB_ChapSet_Matroska_Chapter_SkipType"))->setCurrentIndex(7);
  window().comp<QComboBox>(QStringLiteral("CoB_ChapSet_Matroska_Chapter_PhysicalEquiv"))->setCurrentIndex(1);
  window().comp<QAbstractButton>(QStringLiteral("SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast"))->click();

  EXPECT_EQ(atom({0, 0})->ChapterSkipType, 6);
  EXPECT_EQ(atom({0, 0})->ChapterPhysicalEquiv, QStringLiteral("70"));
  const QString file = homeFile(QStringLiteral("edited.xml"));
  ASSERT_EQ(tab->Chapters->SaveToXML(file, true), QString());
  QByteArray message;
  const std::optional<QByteArray> read = mkvmergeReadsChapters(file, &message);
  ASSERT_TRUE(read.has_value()) << message.toStdString();
  EXPECT_TRUE(read->contains("<ChapterSegmentUID format=\"hex\">00112233445566778899aabbccddeeff"))
      << read->toStdString();
  EXPECT_TRUE(read->contains("<ChapterTimeEnd>00:00:15.000000000</ChapterTimeEnd>"));
  EXPECT_TRUE(read->contains("<ChapterTrackNumber>222</ChapterTrackNumber>"));
  EXPECT_TRUE(read->contains("<ChapterSkipType>6</ChapterSkipType>"));
  EXPECT_TRUE(read->contains("<EditionUID>4444444444</EditionUID>"));
  // The program's own reader takes it back as it was (the playing time is the program's own
  // and is not written).
  TMkChapters back;
  EXPECT_EQ(back.LoadFromXML(file, false), QString());
  EXPECT_EQ(dumpSet(back), dumpSet(*tab->Chapters).replace(QStringLiteral("E1 =60"), QStringLiteral("E1")));
  EXPECT_EQ(back.AtomOfPath({0, 0})->Processes[0]->ChapterProcessPrivate,
            atom({0, 0})->Processes[0]->ChapterProcessPrivate);
}

}  // namespace
}  // namespace quillon::test
