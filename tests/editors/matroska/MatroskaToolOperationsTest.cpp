// The Matroska editor's operations for the chapter tools and files: stretching, moving and
// cutting the times of a range (and what each reports), the clean-up buttons of the edition
// panel, the playing time, tracks and segment UID read from files, GotoAndPlay commands and
// playing the tab's file.
#include "editors/EditorTestSupport.h"

#include "editors/matroska/MatroskaOptions.h"
#include "editors/matroska/PanelControls.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "model/base/ModelTexts.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "support/DamagedMatroska.h"

#include <QFile>
#include <QTest>

namespace quillon::test {
namespace {

// Drives the Matroska editor's operations on small chapter sets and compares the chapters, the
// status line and the message boxes that come out. A test writes its set in a short text notation,
// opens it with tabWith and puts the focus on a path, because several operations take their range
// or target from the focus. Message boxes go to a dialog service that notes them in the fixture's
// list and returns a preset answer, so nothing waits for a user. The dialog service, document
// opener, options and served picker are reached from outside the fixture, so whoever changes one
// puts it back, in TearDown or at the end of the test.
class CountingDialogs : public DialogService {
public:
  // The list belongs to the caller and has to outlive this service, which writes to it at each
  // message.
  explicit CountingDialogs(QStringList *captions) : m_captions(captions) {}
  // Every box gets the same answer, so a test that expects a particular button sets it before the
  // call.
  int showMessage(const TMessageDialog &dialog) override {
    m_captions->append(dialog.caption + QStringLiteral(": ") + dialog.text);
    return answer;
  }
  int answer = mrOk;

private:
  QStringList *m_captions;
};

class MatroskaToolOperations : public MatroskaEditorTest {
protected:
  // The plain pointer is taken before the move, since ownership of the service passes to
  // SetDialogService there.
  void SetUp() override {
    MatroskaEditorTest::SetUp();
    auto service = std::make_unique<CountingDialogs>(&dialogs);
    answers = service.get();
    SetDialogService(std::move(service));
  }
  // The service writes into this fixture's list, and a test's opener may hold references to its
  // locals. Both are taken out before those objects go.
  void TearDown() override {
    SetDialogService(nullptr);
    SetDocumentOpener(nullptr);
    MatroskaEditorTest::TearDown();
  }
  QString statusText() { return window().comp<TStatusBar>(QStringLiteral("StB_uvo"))->panelText(); }
  // The name is that of the labelled panel widget; the line edit is looked up inside it.
  QLineEdit *edit(const char *name) { return panel::lineEditOf(window().comp<QWidget>(QLatin1String(name))); }

  QStringList dialogs;
  // Not owned. It stays usable only while the service is installed, from SetUp to TearDown.
  CountingDialogs *answers = nullptr;
};

TEST_F(MatroskaToolOperations, StretchMoveAndCutGiveTheExpectedTimes) {
  // One run on a fresh tab. A refused operation must leave the set as it was, so the expected text
  // of such a case is the unchanged set.
  struct Case {
    const char *name;
    const char *set;
    // Indexes count from 0 while dumpSet numbers from 1: {0, 1} is the chapter shown as 1.2, and
    // {1} is the second edition.
    ChapterPath focused;
    // The first argument is the range: 1 changes every edition, 2 the focused edition, 4 the
    // focused chapter and those after it on its level, 5 as many chapters from the focused one as
    // the second argument says. Nested chapters count too: with 3, B, B1 and B2 move and C stays
    // at 40.
    std::function<TMatroska::TTimeOperation(TMatroska &)> run;
    const char *expected;  // dumpSet of the result
    // Besides the returned flag, this decides whether the status line is expected in the OK
    // colour.
    bool done;
  };
  // E starts an edition and o marks it ordered. Times are in seconds, @5 for a start alone and
  // 0-40 for start and end; brackets hold nested chapters.
  const char *plain = "E A@5 B@15 C@30; Eo D@0-40 [D1@10-20] E@40-60";
  // Stretching counts from the offset: with factor 2 and offset 10, B at 15 goes to 10 + (15 - 10)
  // x 2 = 20 and C at 30 to 50. A cut pulls chapters inside it to its start and moves later ones
  // back by its length: cutting 10 to 20 puts B at 10 and C at 20. Cutting 4 to 16 would put both
  // A and B at 4, so it is refused. For the same reason a move back by an hour is refused, while
  // one by 5 s gives 0 and 10.
  const Case cases[] = {
      {"stretch x2 from an offset of 10 s",
       plain,
       {0, 0},
       [](TMatroska &m) { return m.StretchTimes(1, 0, 2.0L, sec(10)); },
       "E1\n  1.1 10 A\n  1.2 20 B\n  1.3 50 C\nE2 o\n  2.1 0-70 D\n    2.1.1 10-30 D1\n  2.2 70-110 E",
       true},
      {"stretch only the focused edition",
       plain,
       {1},
       [](TMatroska &m) { return m.StretchTimes(2, 0, 0.5L, 0); },
       "E1\n  1.1 5 A\n  1.2 15 B\n  1.3 30 C\nE2 o\n  2.1 0-20 D\n    2.1.1 5-10 D1\n  2.2 20-30 E",
       true},
      {"a factor of 0 is refused",
       plain,
       {0, 0},
       [](TMatroska &m) { return m.StretchTimes(1, 0, 0.0L, 0); },
       "E1\n  1.1 5 A\n  1.2 15 B\n  1.3 30 C\nE2 o\n  2.1 0-40 D\n    2.1.1 10-20 D1\n  2.2 40-60 E",
       false},
      {"a move back that would put chapters at different times at 0 is refused",
       plain,
       {0, 0},
       [](TMatroska &m) { return m.MoveTimes(1, 0, -sec(3600)); },
       "E1\n  1.1 5 A\n  1.2 15 B\n  1.3 30 C\nE2 o\n  2.1 0-40 D\n    2.1.1 10-20 D1\n  2.2 40-60 E",
       false},
      {"a move back as far as the first chapter clamps nothing together",
       "E A@5 B@15",
       {0, 0},
       [](TMatroska &m) { return m.MoveTimes(1, 0, -sec(5)); },
       "E1\n  1.1 0 A\n  1.2 10 B",
       true},
      {"a cut that would put two chapters at its start is refused",
       "E A@5 B@15 C@30",
       {0, 0},
       [](TMatroska &m) { return m.CutTimes(1, 0, sec(4), sec(16)); },
       "E1\n  1.1 5 A\n  1.2 15 B\n  1.3 30 C",
       false},
      {"move from the focused chapter on its level",
       plain,
       {0, 1},
       [](TMatroska &m) { return m.MoveTimes(4, 0, sec(3600)); },
       "E1\n  1.1 5 A\n  1.2 3615 B\n  1.3 3630 C\nE2 o\n  2.1 0-40 D\n    2.1.1 10-20 D1\n  2.2 40-60 E",
       true},
      {"a shift of 0 is refused",
       plain,
       {0, 0},
       [](TMatroska &m) { return m.MoveTimes(1, 0, 0); },
       "E1\n  1.1 5 A\n  1.2 15 B\n  1.3 30 C\nE2 o\n  2.1 0-40 D\n    2.1.1 10-20 D1\n  2.2 40-60 E",
       false},
      {"cut 10 s to 20 s",
       "E A@5 B@15 C@30",
       {0, 0},
       [](TMatroska &m) { return m.CutTimes(1, 0, sec(10), sec(20)); },
       "E1\n  1.1 5 A\n  1.2 10 B\n  1.3 20 C",
       true},
      {"a cut whose end is not after its start is refused",
       "E A@5 B@15 C@30",
       {0, 0},
       [](TMatroska &m) { return m.CutTimes(1, 0, sec(20), sec(10)); },
       "E1\n  1.1 5 A\n  1.2 15 B\n  1.3 30 C",
       false},
      {"a cut after every chapter changes nothing",
       "E A@5 B@15",
       {0, 0},
       [](TMatroska &m) { return m.CutTimes(1, 0, sec(100), sec(200)); },
       "E1\n  1.1 5 A\n  1.2 15 B",
       false},
      {"three chapters from one with two nested",
       "Eo A@0-10 B@10-40 [B1@10-20 B2@20-40] C@40-50",
       {0, 1},
       [](TMatroska &m) { return m.MoveTimes(5, 3, sec(1)); },
       "E1 o\n  1.1 0-10 A\n  1.2 11-41 B\n    1.2.1 11-21 B1\n    1.2.2 21-41 B2\n  1.3 40-50 C",
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TMatroskaTab *tab = tabWith(QString::fromUtf8(c.set));
    tab->FocusPath(c.focused);
    const TMatroska::TTimeOperation result = c.run(editor());
    EXPECT_EQ(dumpSet(*tab->Chapters).trimmed(), QString::fromUtf8(c.expected));
    EXPECT_EQ(result.Done, c.done);
    // The operation both returns its message and shows it, so the two must agree.
    EXPECT_EQ(statusText(), result.Message);
    // Compares two truths: a done operation shows the OK colour and a refused one must not.
    EXPECT_EQ(RunState().StatusColor == WindowOptions().ColorOK, c.done);
    EXPECT_FALSE(result.Message.isEmpty());
    // Each case opens its own tab, so this one is closed before the next case begins.
    editor().CloseTab(editor().CurrentMatroskaTab, editor().TabCount());
  }
  // These refusals are told in the status line alone. The list also covers the closing of the
  // changed tabs, which must not ask anything here.
  EXPECT_TRUE(dialogs.isEmpty());
}

// The tab keeps the times from before the first stretch and applies each new factor to those. Were
// the factors multiplied up, 2 and then 25/23.976 would leave B near 31.28 s, and the last factor
// of 1 would not bring back 15.
TEST_F(MatroskaToolOperations, StretchingAgainStartsFromTheUnstretchedTimes) {
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@5 B@15"));
  editor().StretchTimes(1, 0, 2.0L, 0);
  EXPECT_EQ(tab->Chapters->AtomOfPath({0, 1})->StartNs, sec(30));
  editor().StretchTimes(1, 0, 25.0L / (24000.0L / 1001.0L), 0);
  editor().StretchTimes(1, 0, 1.0L, 0);
  EXPECT_EQ(dumpSet(*tab->Chapters).trimmed(), QStringLiteral("E1\n  1.1 5 A\n  1.2 15 B"));
}

TEST_F(MatroskaToolOperations, ARangeWithoutAFocusedChapterIsRefused) {
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@5 B@15"));
  // An empty path takes the focus away from editions and chapters alike.
  tab->FocusPath({});
  const TMatroska::TTimeOperation result = editor().MoveTimes(4, 0, sec(1));
  EXPECT_FALSE(result.Done);
  // Unlike the refusals over bad values, a missing focus is told in a message box.
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_EQ(dumpSet(*tab->Chapters).trimmed(), QStringLiteral("E1\n  1.1 5 A\n  1.2 15 B"));
  // Range 1 needs no focus.
  EXPECT_TRUE(editor().MoveTimes(1, 0, sec(1)).Done);
}

TEST_F(MatroskaToolOperations, CleanUpButtonsOfTheEditionPanel) {
  // The first two editions are ordered, which gives the end time clean-up something to unset. The
  // third is unordered and has two chapters at 1 s for the duplicate clean-up.
  TMatroskaTab *tab = tabWith(QStringLiteral("Eo A@0-10 B@10-20; Eo C@0-5; E D@1 D2@1 E@2"));
  auto *endTimes = window().comp<TSpeedButton>(QStringLiteral("SpB_qN_XML_Edition_DelChapEndTimes"));
  auto *duplicates = window().comp<TSpeedButton>(QStringLiteral("SpB_qN_XML_Edition_DelChapsByDupTimes"));
  // Only the focused chapter's edition becomes unordered without end times.
  tab->FocusPath({0, 1});
  // With false only the focused edition is changed; the second one keeps its flag and its end
  // time.
  editor().DeleteChapterEndTimes(false);
  EXPECT_EQ(dumpSet(*tab->Chapters).section(u'\n', 0, 4),
            QStringLiteral("E1\n  1.1 0 A\n  1.2 10 B\nE2 o\n  2.1 0-5 C"));
  // The right button on the edition panel: every edition.
  window().show();
  tab->FocusPath({1});
  // The click below needs a button that is on screen, and the edition panel shows only once the
  // window is shown and an edition has the focus.
  ASSERT_TRUE(endTimes->isVisible());
  QTest::mouseClick(endTimes, Qt::RightButton);
  // The ordered flag goes together with the end times.
  EXPECT_FALSE(tab->Chapters->GetEdition(1)->EditionFlagOrdered);
  EXPECT_TRUE(tab->Chapters->AtomOfPath({1, 0})->EndText.isEmpty());
  // Identical start times in the focused edition.
  tab->FocusPath({2});
  QTest::mouseClick(duplicates, Qt::LeftButton);
  // Of chapters with the same start the first stays: D2 goes, D remains.
  EXPECT_EQ(shapeOf(*tab->Chapters), QStringLiteral("A B | C | D E"));
  // Ctrl with the right button: every unordered edition of every tab.
  TMatroskaTab *other = tabWith(QStringLiteral("E F@1 G@1; Eo H@0-1 I@0-1"));
  other->FocusPath({1});
  QTest::mouseClick(duplicates, Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(shapeOf(*other->Chapters), QStringLiteral("F | H I"));
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChaptersIdenticalTimesSuccessfully));
}

TEST_F(MatroskaToolOperations, PlayingTimeFromFiles) {
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0"));
  tab->FocusPath({0});
  const QString mkv = makeMatroskaFile(homeFile(QStringLiteral("movie.mkv")), {{}, 4});
  editor().SetEditionDurationFromFile(mkv);
  // Only a lower bound is checked, so the test does not depend on the exact length the muxed file
  // ends up with.
  EXPECT_GT(tab->Chapters->GetEdition(0)->DurationNs, sec(3));
  EXPECT_EQ(statusText(), GetDlgText(Dlg::PlayingTimeSuccessfullyDetermined));
  // The panel field must follow the edition, not just the stored value.
  EXPECT_EQ(edit("LaE_qN_XML_Edition_Duration")->text(), tab->Chapters->GetEdition(0)->DurationText);

  // A playlist that cannot be read is reported, and the playing time stays.
  const QString before = tab->Chapters->GetEdition(0)->DurationText;
  QFile broken(homeFile(QStringLiteral("broken.xspf")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // The duration is no number and the elements are never closed, so no playing time can be read
  // from this.
  broken.write("<playlist><trackList><track><duration>x</duration>");
  broken.close();
  editor().SetEditionDurationFromFile(broken.fileName());
  EXPECT_EQ(RunState().StatusColor, WindowOptions().ColorError);
  EXPECT_TRUE(statusText().contains(QStringLiteral("broken.xspf"))) << statusText().toStdString();
  EXPECT_EQ(tab->Chapters->GetEdition(0)->DurationText, before);
  // Other files are ignored.
  ShowStatus(nullptr, clBtnFace, QString(), false);
  // The status was emptied just before, so an empty text afterwards means that neither a success
  // nor an error was reported.
  editor().SetEditionDurationFromFile(homeFile(QStringLiteral("notes.txt")));
  EXPECT_EQ(statusText(), QString());
}

TEST_F(MatroskaToolOperations, TracksSegmentUIDAndCommandsFromFiles) {
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0"));
  tab->FocusPath({0, 0});
  const QString mkv = makeMatroskaFile(homeFile(QStringLiteral("subs.mkv")));
  editor().AddChapterTracksFromFile(mkv);
  // Looked up by path to check the stored chapter itself, not the panel.
  TChapterAtom *atom = tab->Chapters->AtomOfPath({0, 0});
  ASSERT_EQ(atom->Tracks.Count(), 1);
  EXPECT_EQ(atom->Tracks[0]->TrackKind, 2);
  EXPECT_EQ(atom->Tracks[0]->Comment, QStringLiteral("S_TEXT/UTF8"));
  EXPECT_TRUE(IsUIDSet(atom->Tracks[0]->ChapterTrackNumber));
  EXPECT_EQ(statusText(), GetDlgText(Dlg::AllTracksTheirUidsSuccessfully));

  // The segment UID, with the whole file as the chapter's span.
  MatroskaOptions().SegmentLinkingTimes = 8;
  // With the option at 8, entering the UID also sets the chapter's times: start 0 and the file's
  // duration as the end.
  editor().SetSegmentUIDFromFile(mkv);
  // 16 bytes written as 32 hex digits.
  EXPECT_EQ(atom->ChapterSegmentUID.size(), 32);
  EXPECT_EQ(atom->StartNs, 0);
  EXPECT_GT(atom->EndNs, sec(2));
  EXPECT_EQ(statusText(), GetDlgText(Dlg::SegmentUidSuccessfullyEntered) + u' ' +
                              GetDlgText(Dlg::AdditionallySegmentLinking));

  // GotoAndPlay: a chapter UID typed into a command's data of a native process.
  window().comp<QAbstractButton>(QStringLiteral("SpB_ChapSet_Matroska_ChapterProcessAddLastCMD"))->click();
  // The chapter had no process yet, so one click has to create the process as well as its first
  // command.
  ASSERT_EQ(atom->Processes.Count(), 1);
  ASSERT_EQ(atom->Processes[0]->Commands.Count(), 1);
  EXPECT_EQ(atom->Processes[0]->ChapterProcessCodecID, QStringLiteral("0"));
  EXPECT_EQ(atom->Processes[0]->Commands[0]->ChapterProcessTime, QStringLiteral("2"));
  QLineEdit *data = edit("LaE_ChapSet_Matroska_ChapterProcessPrivate_Data");
  auto *commands = window().comp<QAbstractButton>(QStringLiteral("SpB_ChapSet_Matroska_Commands"));
  // A UID is a plain decimal number above 0, so zero, a trailing letter and a sign are turned
  // down, and the typed text stays in the field for correction.
  for (const char *refused : {"0", "12a", "+5"}) {
    data->setText(QString::fromLatin1(refused));
    commands->click();
    EXPECT_EQ(data->text(), QString::fromLatin1(refused));
  }
  data->setText(QStringLiteral("1234567890"));
  commands->click();
  // The data is kept as hex, two digits per character. The middle part is the typed number, from
  // 31 for the digit 1 to 30 for the digit 0, set between the fixed beginning and end of the
  // command.
  EXPECT_EQ(atom->Processes[0]->Commands[0]->ChapterProcessData, QStringLiteral("476f746f416e64506c617928") +
                                                                     QStringLiteral("31323334353637383930") +
                                                                     QStringLiteral("293b"));
}

// A file whose segment UID is not 16 bytes (or that holds none) gives the chapter no link of
// that size, which no Matroska reader would read back: with either reader the status names the
// file and the value, and the chapter keeps its segment UID and times.
TEST_F(MatroskaToolOperations, ASegmentUIDOfAnotherSizeThanSixteenBytesIsNotTakenFromAFile) {
  const QString mkv = makeMatroskaFile(homeFile(QStringLiteral("linked.mkv")));
  // Every size is made from these bytes, so one altered file never becomes the basis of the next.
  const QByteArray intact = readFile(mkv);
  const QString kept = QStringLiteral("00112233445566778899aabbccddeeff");
  MatroskaOptions().SegmentLinkingTimes = 8;
  // The sizes lie on both sides of 16; -1 and 0 are both expected to be reported as no segment
  // UID.
  for (const int size : {-1, 0, 15, 17, 18}) {
    writeFile(mkv, withSegmentUidOfSize(intact, size));
    for (const bool ownReader : {true, false}) {
      SCOPED_TRACE(std::to_string(size) + (ownReader ? " bytes, own reader" : " bytes, mkvmerge"));
      WindowOptions().qNMatroskaParser = ownReader;
      TMatroskaTab *tab = tabWith(QStringLiteral("E A@7"));
      tab->FocusPath({0, 0});
      TChapterAtom *atom = tab->Chapters->AtomOfPath({0, 0});
      // A known value, to tell a kept UID from one that was cleared or replaced.
      atom->ChapterSegmentUID = kept;
      tab->FocusPath({0, 0});
      editor().SetSegmentUIDFromFile(mkv);
      EXPECT_EQ(atom->ChapterSegmentUID, kept);
      // The option is 8, so an accepted file would have moved the start to 0. Staying at 7 s shows
      // that the refusal comes before the times are touched.
      EXPECT_EQ(atom->StartNs, sec(7));
      EXPECT_EQ(RunState().StatusColor, WindowOptions().ColorError);
      // mkvmerge reads no segment UID of another size; the own reader reads what the file holds.
      if (size <= 0 || !ownReader)
        EXPECT_TRUE(statusText() == GetDlgText(Dlg::NoSegmentUidFoundFile) ||
                    statusText() == GetMdlText(Mdl::FileHoldsNoSegmentUid).arg(mkv).arg(16))
            << statusText().toStdString();
      else
        EXPECT_EQ(statusText(), GetMdlText(Mdl::SegmentUidOfFileNot16Bytes)
                                    .arg(mkv, segmentUidOfSizeHex(size))
                                    .arg(size)
                                    .arg(16));
      editor().CloseTab(editor().CurrentMatroskaTab, editor().TabCount());
    }
  }
  // The loop ends with the own reader switched off, so it is switched on again here.
  WindowOptions().qNMatroskaParser = true;
}

// The segment UID is entered in every case; the option, the answer and the picker only decide
// whether the chapter's times follow.
TEST_F(MatroskaToolOperations, SegmentLinkingTimesDecideTheChapterSpan) {
  const QString mkv = makeMatroskaFile(homeFile(QStringLiteral("linked.mkv")));
  TSegmentLinkPick pick{
      QStringLiteral("00:00:01.000000000"), QStringLiteral("00:00:02.000000000"), {}, {}, {}};
  struct Case {
    const char *name;
    int linking;
    int answer;
    // False serves no picker at all, and then option 7 must leave the times alone and still enter
    // the UID.
    bool withPanel;
    int64_t start;
    int64_t end;  // -1: no end; -2: the file's duration
    QString status;
  };
  const QString entered = GetDlgText(Dlg::SegmentUidSuccessfullyEntered);
  // The chapter starts at 7 s without an end. Option 3 keeps that. Option 1 asks: mrAll takes the
  // whole file from 0, mrCancel keeps the times. Option 7 takes the span from the picker, here 1 s
  // to 2 s.
  const Case cases[] = {
      {"no linking", 3, mrOk, true, sec(7), -1, entered},
      {"asked, whole file", 1, mrAll, true, 0, -2,
       entered + u' ' + GetDlgText(Dlg::AdditionallySegmentLinking)},
      {"asked, cancelled", 1, mrCancel, true, sec(7), -1, entered},
      {"a chapter of the file", 7, mrOk, true, sec(1), sec(2),
       entered + u' ' + GetDlgText(Dlg::AdditionallyChapterSegment)},
      {"no linking panel", 7, mrOk, false, sec(7), -1, entered},
  };
  // The panel answers with the pick for the file it was asked about.
  struct Panel final : TSegmentLinkPicker {
    QString file;
    TSegmentLinkPick pick;
    // The expectations run inside the call, so a request with the wrong file, one only for
    // showing, or one without a duration fails the case.
    TSegmentLinkPick PickSegmentLink(const TSegmentLinkRequest &request) override {
      EXPECT_EQ(request.FileName, file);
      EXPECT_FALSE(request.ShowOnly);
      EXPECT_GT(request.Duration, 0);
      return pick;
    }
    std::optional<TSegmentLinkPick> HeldSegmentLink() const override { return std::nullopt; }
  } panel;
  panel.file = mkv;
  panel.pick = pick;
  TWindowHosts &hosts = editor().Window()->Hosts();
  // Kept so that it can be served again at the end: the panel above is a local object and must not
  // stay registered after the test.
  TSegmentLinkPicker *const window = hosts.Find<TSegmentLinkPicker>();
  for (const bool ownReader : {true, false}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.name) + (ownReader ? " (own reader)" : " (mkvmerge)"));
      WindowOptions().qNMatroskaParser = ownReader;
      MatroskaOptions().SegmentLinkingTimes = c.linking;
      // This is the reply to the question that option 1 asks.
      answers->answer = c.answer;
      hosts.Serve<TSegmentLinkPicker>(c.withPanel ? &panel : nullptr);
      TMatroskaTab *tab = tabWith(QStringLiteral("E A@7"));
      tab->FocusPath({0, 0});
      editor().SetSegmentUIDFromFile(mkv);
      const TChapterAtom *atom = tab->Chapters->AtomOfPath({0, 0});
      EXPECT_EQ(atom->ChapterSegmentUID.size(), 32);
      EXPECT_EQ(atom->StartNs, c.start);
      if (c.end == -1)
        EXPECT_TRUE(atom->EndText.isEmpty());
      else if (c.end == -2)
        EXPECT_GT(atom->EndNs, sec(2));
      else
        EXPECT_EQ(atom->EndNs, c.end);
      // The second sentence of the status appears only when the times were changed too, so a
      // cancelled question or a missing picker leaves just the first.
      EXPECT_EQ(statusText(), c.status);
      editor().CloseTab(editor().CurrentMatroskaTab, editor().TabCount());
    }
  }
  hosts.Serve(window);
  WindowOptions().qNMatroskaParser = true;
}

TEST_F(MatroskaToolOperations, VideoPlayOpensOnlyVideoFiles) {
  QStringList opened;
  // Stands in for the desktop: it notes the path and reports success, and no program is started.
  SetDocumentOpener([&](const QString &path) {
    opened << path;
    return true;
  });
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0"));
  // The file is flushed and closed when the local QFile goes at the return, so the bytes are on
  // disk before the caller uses the path.
  auto write = [&](const QString &name, const QByteArray &bytes) {
    QFile file(homeFile(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  };
  const QString video = write(QStringLiteral("film.mkv"), QByteArray("\x1a\x45\xdf\xa3", 4));
  // A video's file name with a shell script inside: the ending alone must not get a file opened.
  const QString script = write(QStringLiteral("trap.mkv"), "#!/bin/sh\necho hi\n");
  QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
  const QString xml = write(QStringLiteral("chapters.xml"), "<Chapters/>");
  // The literal is split because a hex escape takes in all hex digits that follow, and the E would
  // become part of it.
  const QString program = write(QStringLiteral("run.mp4"), QByteArray("\x7f"
                                                                      "ELF",
                                                                      4));
  struct Case {
    QString file;
    bool opens;
  } cases[] = {{video, true},
               {script, false},
               {xml, false},
               {program, false},
               {homeFile(QStringLiteral("missing.mkv")), false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    opened.clear();
    // VideoPlay has no path argument; it takes the file from the tab's file text.
    tab->SetFileText(c.file);
    EXPECT_EQ(editor().VideoPlay(), c.opens);
    // A refused file must not reach the opener at all, which the return value alone would not
    // show.
    EXPECT_EQ(opened.size(), c.opens ? 1 : 0);
  }
  // The shell's play button reaches it.
  tab->SetFileText(video);
  opened.clear();
  // Goes through the main window's editor roles instead of calling the editor directly, so the
  // wiring of the button is covered too.
  EXPECT_TRUE(EditorsOf(MainWindow).Call(aeMatroska, &TVideoPlayer::PlayVideo));
  EXPECT_EQ(opened, QStringList{video});
  // A failing desktop is reported with the file name.
  SetDocumentOpener([](const QString &) { return false; });
  EXPECT_FALSE(editor().VideoPlay());
  // The list has not been cleared in this test, so a single entry also shows that the refused
  // files above raised no box.
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_TRUE(dialogs[0].contains(QStringLiteral("film.mkv")));
}

}  // namespace
}  // namespace quillon::test
