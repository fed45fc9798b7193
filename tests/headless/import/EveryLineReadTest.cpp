// Every reader of a chapter text in the format table reads each line as what it is: a signed
// time is refused naming its line, a line that holds a time the reader does not take is named
// in the load's warnings, and no name takes in a line break its line did not hold.
#include "headless/import/ChapterImport.h"
#include "model/chapters/ChapterFormatTable.h"
#include "model/chapters/SimpleChapters.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <optional>
#include <set>

using namespace quillon;
using namespace quillon::test;

namespace {

namespace F = ChapterFormat;

// One format's files: `valid` holds `starts`; `signedText` holds "{S}" where a sign goes, on
// line `signedLine`; `unreadText` holds the valid file's chapters and, on line `unreadLine`, a
// time in a form the format does not read.
struct LineFormatCase {
  int code;
  const char *ext;
  const char *valid;
  QStringList starts;
  const char *signedText;
  int signedLine;
  const char *unreadText;
  int unreadLine;
  bool mkvmergeReads = false;  // mkvmerge reads the format as chapters too
};

const LineFormatCase kCases[] = {
    {F::Ogm,
     ".txt",
     "CHAPTER01=00:00:00.000\nCHAPTER01NAME=Intro\nCHAPTER02=00:01:00.000\nCHAPTER02NAME=Two\n"
     "CHAPTER03=00:02:00.000\nCHAPTER03NAME=Three",
     {"00:00:00.000", "00:01:00.000", "00:02:00.000"},
     "CHAPTER01=00:00:00.000\nCHAPTER01NAME=Intro\nCHAPTER02={S}00:01:00.000\nCHAPTER02NAME=Two\n"
     "CHAPTER03=00:02:00.000\nCHAPTER03NAME=Three\n",
     3,
     "CHAPTER01=00:00:00.000\nCHAPTER01NAME=Intro\nCHAPTER02=00:01:00.000\nCHAPTER02NAME=Two\n"
     "CHAPTER03=00:02:00.000\nCHAPTER03NAME=Three\nCHAPTER04=00:03:00.000\n",
     7,
     true},
    {F::OgmChp,
     ".chp",
     "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Intro\r\nCHAPTER02=00:01:00.000\r\n\r\nCHAPTER02NAME=Two\r\n",
     {"00:00:00.000", "00:01:00.000"},
     "CHAPTER01={S}00:00:00.000\r\nCHAPTER01NAME=Intro\r\nCHAPTER02=00:01:00.000\r\nCHAPTER02NAME=Two\r\n",
     1,
     "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Intro\r\nCHAPTER02=00:01:00.000\r\nCHAPTER02NAME=Two\r\n"
     "CHAPTER03=00:02:00.000",
     5,
     true},
    {F::TabList,
     ".txt",
     "00:00:00.000\t \tIntro\t00:00:05\n00:01:00.000\t \tTwo\t00:01:05\n",
     {"00:00:00.000", "00:01:00.000"},
     "00:00:00.000\t \tIntro\t00:00:05\n{S}00:01:00.000\t \tTwo\t00:01:05\n",
     2,
     "00:00:00.000\t \tIntro\t00:00:05\n00:01:00.000\t \tTwo\t00:01:05\n00:02:00.000\tThree\n",
     3},
    {F::MultiLanguage,
     ".txt",
     "00:00:00.000 : en:Intro\n00:01:00.000 : en:Two\n",
     {"00:00:00.000", "00:01:00.000"},
     "00:00:00.000 : en:Intro\n{S}00:01:00.000 : en:Two\n",
     2,
     "00:00:00.000 : en:Intro\n00:01:00.000 : en:Two\n\n00:02:00.000 : en:After the blank line\n",
     4},
    {F::TimeList,
     ".txt",
     "00:00:00.000\n00:01:00.000\n",
     {"00:00:00.000", "00:01:00.000"},
     "{S}00:00:00.000\n00:01:00.000\n",
     1,
     "00:00:00.000\n00:01:00.000\n00:02:00\n",
     3},
    {F::Celltimes,
     ".txt",
     "0\n1500\n3000\n",
     {"0", "1500", "3000"},
     "0\n{S}1500\n3000\n",
     2,
     "0\n1500\n3000\n00:02:00\n",
     4},
    {F::X264Qp,
     ".txt",
     "0 I\n1500 I -1\n",
     {"0", "1500"},
     "0 I\n{S}1500 I\n",
     2,
     "0 I\n1500 I\n00:02:00 I\n",
     3},
    {F::CustomChapters,
     ".txt",
     "--custom-chapters=00:00:00.000;00:01:00.000",
     {"00:00:00.000", "00:01:00.000"},
     "--custom-chapters=00:00:00.000;{S}00:01:00.000",
     1,
     "--custom-chapters=00:00:00.000;00:01:00.000\n00:02:00\n",
     2},
    {F::CceSp,
     ".txt",
     "%Frame Rate 25\n00:00:00:00\n00:01:00:00\n",
     {"00:00:00:00", "00:01:00:00"},
     "%Frame Rate 25\n00:00:00:00\n{S}00:01:00:00\n",
     3,
     "%Frame Rate 25\n00:00:00:00\n00:01:00:00\n00:02:00\n",
     4},
    {F::DvdAuthor,
     ".txt",
     "chapters=\"00:00:00.00,00:01:00.00\"",
     {"00:00:00.00", "00:01:00.00"},
     "chapters=\"00:00:00.00,{S}00:01:00.00\"",
     1,
     "chapters=\"00:00:00.00,00:01:00.00\"\n00:02:00\n",
     2},
    {F::HcEnc,
     ".txt",
     "*CHAPTER 2\n0\n1500\n",
     {"0", "1500"},
     "*CHAPTER 2\n0\n{S}1500\n",
     3,
     "*CHAPTER 2\n0\n1500\n00:02:00\n",
     4},
    {F::BeSplit,
     ".txt",
     "BeSplit -core( -input a.ac3 -fps 23.976 ) -split( 60.000 120.000 )",
     {"60.000", "120.000"},
     "BeSplit -core( -input a.ac3 ) -split( 60.000 {S}120.000 )",
     1,
     "BeSplit -core( -input a.ac3 ) -split( 60.000 120.000 )\n00:03:00\n",
     2},
    {F::NameEqualsTimecode,
     ".txt",
     "Intro = 00:00:00:00\nTwo = 00:01:00:00\nThree = 00:02:00:00",
     {"00:00:00:00", "00:01:00:00", "00:02:00:00"},
     "Intro = 00:00:00:00\nTwo = {S}00:01:00:00\nThree = 00:02:00:00\n",
     2,
     "Intro = 00:00:00:00\nTwo = 00:01:00:00\nThree = 00:02:00:00\nFour = 00:03:00\n",
     4},
    {F::ShortTimeList,
     ".txt",
     "0:00 Intro\n1:00 Two\n1:02:00 Three",
     {"0:00", "1:00", "1:02:00"},
     "0:00 Intro\n{S}1:00 Two\n1:02:00 Three\n",
     2,
     "0:00 Intro\n1:00 Two\nThree at 2:00\n",
     3},
    {F::FrameTimecodeList,
     ".txt",
     "00:00:00:00\n00:01:00:12\n",
     {"00:00:00:00", "00:01:00:12"},
     "00:00:00:00\n{S}00:01:00:12\n",
     2,
     "00:00:00:00\n00:01:00:12\n00:02:00\n",
     3},
    {F::SonicCinevision,
     ".csv",
     "00:00:00:00\n00:01:00:12\n",
     {"00:00:00:00", "00:01:00:12"},
     "{S}00:00:00:00\n00:01:00:12\n",
     1,
     "00:00:00:00\n00:01:00:12\n00:02:00\n",
     3},
    {F::SonicScenarist,
     ".csv",
     "25\nNonDrop\n00:00:00:00\n00:01:00:12\n",
     {"00:00:00:00", "00:01:00:12"},
     "25\nNonDrop\n00:00:00:00\n{S}00:01:00:12\n",
     4,
     "25\nNonDrop\n00:00:00:00\n00:01:00:12\n00:02:00\n",
     5},
    {F::Premiere,
     ".csv",
     "Marker Name\tDescription\tIn\tOut\tDuration\tMarker Type\n"
     "Intro\tStart\t00:00:00:00\t00:00:10:00\t00:00:10:00\tChapter\n"
     "Two\t\t00:01:00:00\t00:01:00:00\t00:00:00:00\tChapter\n",
     {"00:00:00:00", "00:01:00:00"},
     "Marker Name\tDescription\tIn\tOut\tDuration\tMarker Type\n"
     "Intro\tStart\t00:00:00:00\t00:00:10:00\t00:00:10:00\tChapter\n"
     "Two\t\t{S}00:01:00:00\t00:01:00:00\t00:00:00:00\tChapter\n",
     3,
     "Marker Name\tDescription\tIn\tOut\tDuration\tMarker Type\n"
     "Intro\tStart\t00:00:00:00\t00:00:10:00\t00:00:10:00\tChapter\n"
     "Two\t\t00:01:00:00\t00:01:00:00\t00:00:00:00\tChapter\n"
     "Three\t\t00;02;00;00\t00:02:10:00\t00:00:10:00\tChapter\n",
     4},
    {F::CceSdDvd,
     ".csv",
     "00,00,00,00,Intro\n00,01,00,12,Two\n",
     {"00,00,00,00", "00,01,00,12"},
     "00,00,00,00,Intro\n{S}00,01,00,12,Two\n",
     2,
     "00,00,00,00,Intro\n00,01,00,12,Two\n00:02:00:00,Three\n",
     3},
    {F::ScenaristSd,
     ".csv",
     "01,Intro,00:00:00;00\n02,Two,00:01:00;12\n03,Three,00:02:00;00\n",
     {"00:00:00;00", "00:01:00;12", "00:02:00;00"},
     "01,Intro,00:00:00;00\n02,Two,{S}00:01:00;12\n03,Three,00:02:00;00\n",
     2,
     "01,Intro,00:00:00;00\n02,Two,00:01:00;12\n03,Three,00:02:00;00\n4,Four,00:03:00;00\n",
     4},
    {F::EdiusV3,
     ".csv",
     "# EDIUS Marker list\n# Format Version 3\n# Created Date : 2024/03/01 12:34:56\n#\n"
     "# No, Anchor, Position, Duration, Comment\n"
     "1,\"ON\",\"00:00:00:00\",\"00:00:10:00\",\"Intro\"\n2,\"OFF\",\"00:01:00:00\", ,\"Two\"\n",
     {"00:00:00:00", "00:01:00:00"},
     "# EDIUS Marker list\n# Format Version 3\n# Created Date : 2024/03/01 12:34:56\n#\n"
     "# No, Anchor, Position, Duration, Comment\n"
     "1,\"ON\",\"00:00:00:00\",\"00:00:10:00\",\"Intro\"\n2,\"OFF\",\"{S}00:01:00:00\", ,\"Two\"\n",
     7,
     "# EDIUS Marker list\n# Format Version 3\n# Created Date : 2024/03/01 12:34:56\n#\n"
     "# No, Anchor, Position, Duration, Comment\n"
     "1,\"ON\",\"00:00:00:00\",\"00:00:10:00\",\"Intro\"\n2,\"OFF\",\"00:01:00:00\", ,\"Two\"\n"
     "3,\"ON\",00:02:00:00, ,\"Three\"\n",
     8},
    {F::EdiusV2,
     ".csv",
     "# EDIUS Marker list\n# Format Version 2\n# Created Date : 2024/03/01 12:34:56\n#\n"
     "# No, Position, Duration, Comment\n"
     "1,\"00:00:00:00\",\"00:00:10:00\",\"Intro\"\n2,\"00:01:00:00\", ,\"Two\"\n",
     {"00:00:00:00", "00:01:00:00"},
     "# EDIUS Marker list\n# Format Version 2\n# Created Date : 2024/03/01 12:34:56\n#\n"
     "# No, Position, Duration, Comment\n"
     "1,\"{S}00:00:00:00\",\"00:00:10:00\",\"Intro\"\n2,\"00:01:00:00\", ,\"Two\"\n",
     6,
     "# EDIUS Marker list\n# Format Version 2\n# Created Date : 2024/03/01 12:34:56\n#\n"
     "# No, Position, Duration, Comment\n"
     "1,\"00:00:00:00\",\"00:00:10:00\",\"Intro\"\n2,\"00:01:00:00\", ,\"Two\"\n3,\"00:02:00\", ,\"Three\"\n",
     8},
    {F::StarSeparated,
     ".chp",
     " :*: 00:00:00.000 :*: Intro :*: \n :*: 00:01:00.000 :*: Two :*: \n",
     {"00:00:00.000", "00:01:00.000"},
     " :*: 00:00:00.000 :*: Intro :*: \n :*: {S}00:01:00.000 :*: Two :*: \n",
     2,
     " :*: 00:00:00.000 :*: Intro :*: \n :*: 00:01:00.000 :*: Two :*: \n :*: 00:02:00.000 :*: Three\n",
     3},
    {F::SpruceIFrameList,
     ".chp",
     "$Spruce_IFrame_List\n00:00:00:00\n00:01:00:12\n",
     {"00:00:00:00", "00:01:00:12"},
     "$Spruce_IFrame_List\n00:00:00:00\n{S}00:01:00:12\n",
     3,
     "$Spruce_IFrame_List\n00:00:00:00\n00:01:00:12\n00:02:00\n",
     4},
    {F::BsPlayerChaptersX,
     ".ini",
     "[ChaptersX]\n1=00:00:00 Intro\n2=00:01:00 Two\n3=00:02:00 Three",
     {"00:00:00", "00:01:00", "00:02:00"},
     "[ChaptersX]\n1=00:00:00 Intro\n2={S}00:01:00 Two\n3=00:02:00 Three\n",
     3,
     "[ChaptersX]\n1=00:00:00 Intro\n2=00:01:00 Two\n3=00:02:00 Three\n4=0:03:00 Four\n",
     5},
    {F::MicroDvdPlayer,
     ".ini",
     "[CHAPTERS]\n1=0 Intro\n2=1500 Two\n3=3000",
     {"0", "1500", "3000"},
     "[CHAPTERS]\n1=0 Intro\n2={S}1500 Two\n3=3000 Three\n",
     3,
     "[CHAPTERS]\n1=0 Intro\n2=1500 Two\n3=3000\n4=00:02:00 Four\n",
     5},
    {F::BsPlayerChf,
     ".chf",
     "[CHAPTERS]\n1=00:00:00 Intro\n2=00:01:00\n",
     {"00:00:00", "00:01:00"},
     "[CHAPTERS]\n1={S}00:00:00 Intro\n2=00:01:00 Two\n",
     2,
     "[CHAPTERS]\n1=00:00:00 Intro\n2=00:01:00 Two\n3 = 00:02:00 Three\n",
     4},
    {F::ScenaristBd,
     ".tsv",
     "Timecode Format\t25\tNonDrop\t\nChapter Number\tTimecode\tChapter Label\tMark Type\n"
     "01\t00:00:00:00\tIntro\t1\n02\t00:01:00:12\tTwo\t1\n",
     {"00:00:00:00", "00:01:00:12"},
     "Timecode Format\t25\tNonDrop\t\nChapter Number\tTimecode\tChapter Label\tMark Type\n"
     "01\t00:00:00:00\tIntro\t1\n02\t{S}00:01:00:12\tTwo\t1\n",
     4,
     "Timecode Format\t25\tNonDrop\t\nChapter Number\tTimecode\tChapter Label\tMark Type\n"
     "01\t00:00:00:00\tIntro\t1\n02\t00:01:00:12\tTwo\t1\n03\t00:02:00\t00:02:00:00\t1\n",
     5},
    {F::MeGuiQp,
     ".qpf",
     "0 K\n1500 K\n",
     {"0", "1500"},
     "0 K\n{S}1500 K\n",
     2,
     "0 K\n1500 K\n00:02:00 K\n",
     3},
};

// Rows of the table whose text readers are no list of chapter lines, tested with their own
// readers: CUE sheets (tracks and their INDEX lines) and DGIndexNV indexes (key frames).
const std::set<int> kOtherReaders = {F::Cue, F::DgiAvc, F::DgiMpg, F::DgiVc1, F::DgiHevc};

const char *const kSigns[] = {"-", "+", "\xE2\x88\x92"};

struct Loaded {
  int recognised = -1;  // the format code, -1 when the text is not recognised
  int result = -1;      // the reader's result
  QString errorText;
  QStringList notes;
  QStringList starts;
  QStringList names;                               // every name field of every chapter
  std::vector<std::pair<int64_t, int64_t>> times;  // start and end of every chapter
};

// A file's text as the loader takes it: recognised by its extension and text, then read (the
// frame-based formats at `rate` frames a second, 25 unless given, as once the user has chosen
// it in the frame-files panel).
Loaded load(const char *ext, const QString &text, long double rate = 25, const QString &rateText = "25") {
  TLoadSystem loader;
  TSimpleChaps list;
  list.FileExt = QString::fromLatin1(ext);
  list.Text = text;
  Loaded loaded;
  const int recognised = loader.RecognizeTextFormat(list);
  loaded.errorText = list.ErrorText;
  if (recognised != 0)
    return loaded;
  loaded.recognised = list.FormatCode;
  if (IsFrameBasedFormat(list.FormatCode)) {
    list.Fps = rate;
    list.FpsText = rateText;
    loaded.result = loader.LoadFrameBasedChapters(list);
  } else {
    loaded.result = loader.ReadChapterText(list);
  }
  loaded.errorText = list.ErrorText;
  loaded.notes = list.LoadNotes;
  for (int i = 0; i < list.Count(); ++i) {
    const TChapterData *chapter = list.GetChapter(i);
    loaded.starts << chapter->StartText;
    loaded.names << chapter->Name << chapter->Name2 << chapter->Name3 << chapter->Name4;
    loaded.times.emplace_back(chapter->StartNs, chapter->EndNs);
  }
  return loaded;
}

QString lineOf(const QString &text, int number) {
  return text.split(u'\n').value(number - 1).trimmed();
}

QString signedRefusal(int line, const QString &text) {
  return QStringLiteral(
             "Line %1: \"%2\" is malformed: its time has a sign, but chapter times are never negative "
             "and are written without one.")
      .arg(line)
      .arg(text);
}

QString unreadNote(int line, const QString &text) {
  return QStringLiteral(
             "Line %1: \"%2\" holds a time but was not read: it is no chapter line of this format.")
      .arg(line)
      .arg(text);
}

QString frameNote(int line, const QString &text) {
  return QStringLiteral(
             "Line %1: \"%2\" holds a frame number but was not read: it is no chapter line of this format.")
      .arg(line)
      .arg(text);
}

QString columnsNote(int line, const QString &text, int columns, int headerColumns) {
  return QStringLiteral("Line %1: \"%2\" was not read: it has %3 columns, but the header names %4.")
      .arg(line)
      .arg(text)
      .arg(columns)
      .arg(headerColumns);
}

QString endsNote(int line, const QString &text, const QString &end, const QString &start) {
  return QStringLiteral("Line %1: \"%2\" was not read: its end %3 lies before its start %4.")
      .arg(line)
      .arg(text, end, start);
}

// No chapter ends before it starts.
void expectNoEndBeforeStart(const Loaded &loaded) {
  for (const auto &[start, end] : loaded.times) {
    if (end != 0) {
      EXPECT_GE(end, start) << start;
    }
  }
}

// No name holds a line break: each is the rest of its own line.
void expectNoNameSpansLines(const Loaded &loaded) {
  for (const QString &name : loaded.names)
    EXPECT_FALSE(name.contains(u'\n') || name.contains(u'\r')) << name.toStdString();
}

}  // namespace

TEST(EveryLineRead, EveryLineReaderOfTheTableIsInTheTable) {
  std::set<int> tested;
  for (const LineFormatCase &c : kCases) EXPECT_TRUE(tested.insert(c.code).second) << c.code;
  for (const TChapterFormatInfo &row : ChapterFormatTable()) {
    if (*row.recognitionPattern == '\0' && row.reader == TChapterReaderKind::None)
      continue;  // read by a route of its own (XML, JSON, Matroska, disc, MP4, playlists)
    EXPECT_TRUE(tested.contains(row.code) || kOtherReaders.contains(row.code)) << row.name;
  }
}

TEST(EveryLineRead, ValidFilesAreReadWhole) {
  for (const LineFormatCase &c : kCases) {
    SCOPED_TRACE(c.valid);
    const Loaded loaded = load(c.ext, QString::fromUtf8(c.valid));
    EXPECT_EQ(loaded.recognised, c.code);
    EXPECT_EQ(loaded.result, 0) << loaded.errorText.toStdString();
    EXPECT_EQ(loaded.starts, c.starts);
    EXPECT_EQ(loaded.notes, QStringList());
    expectNoNameSpansLines(loaded);
  }
}

TEST(EveryLineRead, ASignedTimeIsRefusedNamingItsLine) {
  for (const LineFormatCase &c : kCases)
    for (const char *sign : kSigns) {
      const QString text =
          QString::fromUtf8(c.signedText).replace(QLatin1String("{S}"), QString::fromUtf8(sign));
      SCOPED_TRACE(text.toStdString());
      const Loaded loaded = load(c.ext, text);
      EXPECT_EQ(loaded.recognised, c.code);
      EXPECT_EQ(loaded.result, 3);
      EXPECT_EQ(loaded.errorText, signedRefusal(c.signedLine, lineOf(text, c.signedLine)));
    }
}

TEST(EveryLineRead, ALineWithATimeThatIsNotReadIsNamed) {
  for (const LineFormatCase &c : kCases) {
    const QString text = QString::fromUtf8(c.unreadText);
    SCOPED_TRACE(c.unreadText);
    const Loaded loaded = load(c.ext, text);
    const QString line = lineOf(text, c.unreadLine);
    if (c.code == F::ShortTimeList) {
      // A short time list takes a text only when every line with a time begins with it.
      EXPECT_EQ(loaded.recognised, -1);
      EXPECT_EQ(
          loaded.errorText.toStdString(),
          QStringLiteral("a text that is no chapter list of a known kind: its line %1 (\"%2\") holds a time, "
                         "but fits none of them")
              .arg(c.unreadLine)
              .arg(line)
              .toStdString());
      continue;
    }
    EXPECT_EQ(loaded.recognised, c.code);
    EXPECT_EQ(loaded.result, 0) << loaded.errorText.toStdString();
    // The lines of the valid file are read as they are there, no time taken from another
    // column or line.
    EXPECT_EQ(loaded.starts, c.starts);
    EXPECT_EQ(loaded.notes, QStringList{unreadNote(c.unreadLine, line)});
    expectNoNameSpansLines(loaded);
  }
}

// A file of nothing but lines the reader passes over is refused with the first of them.
TEST(EveryLineRead, AFileWhoseTimesAreAllUnreadIsRefusedNamingTheFirst) {
  const Loaded ini = load(".ini", "[ChaptersX]\n1=00:00:00 Intro\n");
  ASSERT_EQ(ini.recognised, F::BsPlayerChaptersX);
  TLoadSystem loader;
  TSimpleChaps list;
  list.Text = "[ChaptersX]\n1=0:00:00 Intro\n2=0:01:00 Two\n";
  list.FormatCode = F::BsPlayerChaptersX;
  EXPECT_EQ(loader.ReadChapterText(list), 2);
  EXPECT_EQ(list.ErrorText, unreadNote(2, "1=0:00:00 Intro"));
}

// mkvmerge reads the OGM files as the reader does: the same chapters from the valid and the
// passed-over variant, and it refuses a signed time too.
TEST(EveryLineRead, OgmFilesAreReadAsMkvmergeReadsThem) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  int index = 0;
  for (const LineFormatCase &c : kCases) {
    if (!c.mkvmergeReads)
      continue;
    for (const char *text : {c.valid, c.unreadText}) {
      SCOPED_TRACE(text);
      const QString file =
          folder.filePath(QStringLiteral("%1%2").arg(++index).arg(QString::fromLatin1(c.ext)));
      writeFile(file, text);
      const std::optional<QByteArray> xml = mkvmergeReadsChapters(file);
      ASSERT_TRUE(xml.has_value());
      QStringList starts;
      for (const QString &start : c.starts) starts << start.left(8);
      QStringList mkvmergeStarts;
      for (const QString &line : QString::fromUtf8(*xml).split(u'\n'))
        if (line.contains(QLatin1String("<ChapterTimeStart>")))
          mkvmergeStarts << line.section(u'>', 1).left(8);
      EXPECT_EQ(mkvmergeStarts, starts);
    }
    for (const char *sign : kSigns) {
      const QString file =
          folder.filePath(QStringLiteral("%1%2").arg(++index).arg(QString::fromLatin1(c.ext)));
      writeFile(file, QByteArray(c.signedText).replace("{S}", sign));
      EXPECT_FALSE(mkvmergeReadsChapters(file).has_value()) << sign;
    }
  }
}

// Lines that other programs write beside a format's own, and near misses of its lines: each is
// read as the chapter it holds, with its name, or named in the load's warnings; no chapter is
// passed over without a word, and none ends before it starts.
TEST(EveryLineRead, OddLinesAreReadOrNamed) {
  struct OddLines {
    int code;
    const char *ext;
    const char *text;
    QStringList starts;
    QStringList names;                           // the first name of each chapter
    std::vector<std::pair<int, QString>> notes;  // line and its note, in the order of the lines
  };
  const QString premiereHeader = QStringLiteral("Marker Name\tDescription\tIn\tOut\tDuration\tMarker Type\n");
  const auto frame = [](int line, const char *text) { return std::pair{line, frameNote(line, text)}; };
  const auto time = [](int line, const char *text) { return std::pair{line, unreadNote(line, text)}; };
  const OddLines cases[] = {
      // Frame numbers followed by more than a frame list line holds.
      {F::Celltimes,
       ".txt",
       "0\n1439 x9\n1440 7\n1441.0\n1442;\n3000\n",
       {"0", "3000"},
       {"", ""},
       {frame(2, "1439 x9"), frame(3, "1440 7"), frame(4, "1441.0"), frame(5, "1442;")}},
      {F::HcEnc,
       ".txt",
       "*CHAPTER 3\n0\n1439 x9\n1440 7\n1441.0\n1442;\n3000\n",
       {"0", "3000"},
       {"", ""},
       {frame(3, "1439 x9"), frame(4, "1440 7"), frame(5, "1441.0"), frame(6, "1442;")}},
      // Every frame type x264 takes: I, i and K (key frames, x264's own and MeGUI's type) start
      // a chapter, with or without the blank and with a quantizer; P, B and b frames do not.
      {F::X264Qp,
       ".txt",
       "0 I\n1439 K\n1440 i\n1441I\n1442 I 20\n1443 I -1\n1444 P\n1445 B\n1446 b\n1447 X\n1448 I x\n",
       {"0", "1439", "1440", "1441", "1442", "1443"},
       {"", "", "", "", "", ""},
       {frame(7, "1444 P"), frame(8, "1445 B"), frame(9, "1446 b"), frame(10, "1447 X"),
        frame(11, "1448 I x")}},
      {F::MeGuiQp,
       ".qpf",
       "0 K\n1439 I\n1440K\n1441 i -1\n1442 P\n",
       {"0", "1439", "1440", "1441"},
       {"", "", "", ""},
       {frame(5, "1442 P")}},
      {F::MicroDvdPlayer,
       ".ini",
       "[CHAPTERS]\n1=0 Intro\n2=1439\tTwo\n3 = 3000 Three\n4=4000 Four\n",
       {"0", "1439", "4000"},
       {"Intro", "Two", "Four"},
       {frame(4, "3 = 3000 Three")}},
      // Timecodes followed by a name keep it, after blanks, a tab, a comma or a semicolon; the
      // name is the rest of the line, a timecode in it included. A line that does not begin with
      // a timecode is named.
      {F::FrameTimecodeList,
       ".txt",
       "00:00:00:00 Intro\n00:01:00:12 Verse\n00:02:00:00,Chorus\n00:03:00:00\tBridge\n"
       "00:04:00:00 00:05:00:00 Outro\nCoda 00:06:00:00\n",
       {"00:00:00:00", "00:01:00:12", "00:02:00:00", "00:03:00:00", "00:04:00:00"},
       {"Intro", "Verse", "Chorus", "Bridge", "00:05:00:00 Outro"},
       {time(6, "Coda 00:06:00:00")}},
      {F::SonicCinevision,
       ".csv",
       "00:00:00:00\n00:01:00:12,middle\n00:02:00:00; end \n",
       {"00:00:00:00", "00:01:00:12", "00:02:00:00"},
       {"", "middle", "end"},
       {}},
      {F::SonicScenarist,
       ".csv",
       "25\nNonDrop\n00:00:00:00 Intro\n00:01:00:12,Two\n",
       {"00:00:00:00", "00:01:00:12"},
       {"Intro", "Two"},
       {}},
      {F::CceSp,
       ".txt",
       "%Frame Rate 25\n00:00:00:00\n00:01:00:12 Two\n",
       {"00:00:00:00", "00:01:00:12"},
       {"", "Two"},
       {}},
      {F::SpruceIFrameList,
       ".chp",
       "$Spruce_IFrame_List\n00:00:00:00\n00:01:00:12 Two\n",
       {"00:00:00:00", "00:01:00:12"},
       {"", "Two"},
       {}},
  };
  for (const OddLines &c : cases) {
    SCOPED_TRACE(c.text);
    const Loaded loaded = load(c.ext, QString::fromUtf8(c.text));
    EXPECT_EQ(loaded.recognised, c.code);
    EXPECT_EQ(loaded.result, 0) << loaded.errorText.toStdString();
    EXPECT_EQ(loaded.starts, c.starts);
    QStringList names;
    for (qsizetype i = 0; i < loaded.names.size(); i += 4) names << loaded.names[i];
    EXPECT_EQ(names, c.names);
    QStringList notes;
    for (const auto &[line, note] : c.notes) notes << note;
    EXPECT_EQ(loaded.notes, notes);
    expectNoNameSpansLines(loaded);
    expectNoEndBeforeStart(loaded);
  }

  // Premiere markers are read by the columns their header names: a line one column short is
  // named, not read with its Out as the start and its Duration as the end; so is a line whose
  // Out lies before its In. An empty Out leaves the end open; a tab at the end of a line changes
  // nothing.
  const QString oneShort = QStringLiteral("Two\t00:01:00:00\t00:01:10:00\t00:00:10:00\tChapter");
  const QString backwards = QStringLiteral("Three\t\t00:02:00:00\t00:01:00:00\t00:00:00:00\tChapter");
  const QString premiere =
      premiereHeader + QStringLiteral("Intro\tStart\t00:00:00:00\t00:00:10:00\t00:00:10:00\tChapter\n") +
      oneShort + u'\n' + backwards + u'\n' +
      QStringLiteral(
          "Four\t\t00:03:00:00\t\t\tChapter\nFive\t\t00:04:00:00\t00:04:10:00\t00:00:10:00\tChapter\t\n");
  const Loaded loaded = load(".csv", premiere);
  EXPECT_EQ(loaded.recognised, F::Premiere);
  EXPECT_EQ(loaded.result, 0) << loaded.errorText.toStdString();
  EXPECT_EQ(loaded.starts, (QStringList{"00:00:00:00", "00:03:00:00", "00:04:00:00"}));
  EXPECT_EQ(loaded.notes, (QStringList{columnsNote(3, oneShort, 5, 6),
                                       endsNote(4, backwards, "00:01:00:00", "00:02:00:00")}));
  const std::vector<std::pair<int64_t, int64_t>> times = {
      {0, 10'000'000'000}, {180'000'000'000, 0}, {240'000'000'000, 250'000'000'000}};
  EXPECT_EQ(loaded.times, times);
  EXPECT_EQ(loaded.names.value(4), "Four");
  EXPECT_EQ(loaded.names.value(8), "Five");
  // A file whose only marker is one column short is refused with that line.
  const QString onlyShort = QStringLiteral("Intro\t00:00:00:00\t00:00:10:00\t00:00:10:00\tChapter");
  const Loaded shortOnly = load(".csv", premiereHeader + onlyShort);
  EXPECT_EQ(shortOnly.recognised, F::Premiere);
  EXPECT_EQ(shortOnly.result, 2);
  EXPECT_EQ(shortOnly.errorText, columnsNote(2, onlyShort, 5, 6));
}

// First names of the chapters, one per chapter.
QStringList firstNames(const Loaded &loaded) {
  QStringList names;
  for (qsizetype i = 0; i < loaded.names.size(); i += 4) names << loaded.names[i];
  return names;
}

// Every reader whose lines give a name beside a timecode takes the whole name, a time within it
// included: no second chapter is made of it, and no name is cut there.
TEST(EveryLineRead, NamesHoldingTimesStayWhole) {
  struct Case {
    int code;
    const char *ext;
    const char *text;  // its second chapter's name holds a time
    QStringList starts;
  };
  const char *const name = "Reprise of 00:00:30:00 theme";
  const Case cases[] = {
      {F::FrameTimecodeList,
       ".txt",
       "00:00:00:00 Intro\n00:01:00:12 Reprise of 00:00:30:00 theme\n",
       {"00:00:00:00", "00:01:00:12"}},
      {F::CceSp,
       ".txt",
       "%Frame Rate 25\n00:00:00:00 Intro\n00:01:00:12 Reprise of 00:00:30:00 theme\n",
       {"00:00:00:00", "00:01:00:12"}},
      {F::SonicCinevision,
       ".csv",
       "00:00:00:00 Intro\n00:01:00:12,Reprise of 00:00:30:00 theme\n",
       {"00:00:00:00", "00:01:00:12"}},
      {F::SonicScenarist,
       ".csv",
       "25\nNonDrop\n00:00:00:00 Intro\n00:01:00:12\tReprise of 00:00:30:00 theme\n",
       {"00:00:00:00", "00:01:00:12"}},
      {F::SpruceIFrameList,
       ".chp",
       "$Spruce_IFrame_List\n00:00:00:00 Intro\n00:01:00:12 Reprise of 00:00:30:00 theme\n",
       {"00:00:00:00", "00:01:00:12"}},
      {F::CceSdDvd,
       ".csv",
       "00,00,00,00,Intro\n00,01,00,12,Reprise of 00:00:30:00 theme\n",
       {"00,00,00,00", "00,01,00,12"}},
      {F::ScenaristBd,
       ".tsv",
       "Timecode Format\t25\tNonDrop\t\nChapter Number\tTimecode\tChapter Label\tMark Type\n"
       "01\t00:00:00:00\tIntro\t1\n02\t00:01:00:12\tReprise of 00:00:30:00 theme\t1\n",
       {"00:00:00:00", "00:01:00:12"}},
      {F::Premiere,
       ".csv",
       "Marker Name\tDescription\tIn\tOut\tDuration\tMarker Type\n"
       "Intro\t\t00:00:00:00\t\t\tChapter\nReprise of 00:00:30:00 theme\t\t00:01:00:12\t\t\tChapter\n",
       {"00:00:00:00", "00:01:00:12"}},
      {F::EdiusV2,
       ".csv",
       "# EDIUS Marker list\n# Format Version 2\n# Created Date : 2024/03/01 12:34:56\n#\n"
       "# No, Position, Duration, Comment\n"
       "1,\"00:00:00:00\", ,\"Intro\"\n2,\"00:01:00:12\", ,\"Reprise of 00:00:30:00 theme\"\n",
       {"00:00:00:00", "00:01:00:12"}},
      {F::EdiusV3,
       ".csv",
       "# EDIUS Marker list\n# Format Version 3\n# Created Date : 2024/03/01 12:34:56\n#\n"
       "# No, Anchor, Position, Duration, Comment\n"
       "1,\"ON\",\"00:00:00:00\", ,\"Intro\"\n2,\"ON\",\"00:01:00:12\", ,\"Reprise of 00:00:30:00 theme\"\n",
       {"00:00:00:00", "00:01:00:12"}},
      {F::MicroDvdPlayer,
       ".ini",
       "[CHAPTERS]\n1=0 Intro\n2=1512 Reprise of 00:00:30:00 theme\n",
       {"0", "1512"}},
      {F::NameEqualsTimecode,
       ".txt",
       "Intro = 00:00:00:00\nReprise of 00:00:30:00 theme = 00:01:00:12\n",
       {"00:00:00:00", "00:01:00:12"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    const Loaded loaded = load(c.ext, QString::fromUtf8(c.text));
    EXPECT_EQ(loaded.recognised, c.code);
    EXPECT_EQ(loaded.result, 0) << loaded.errorText.toStdString();
    EXPECT_EQ(loaded.starts, c.starts);
    EXPECT_EQ(firstNames(loaded), (QStringList{"Intro", name}));
    EXPECT_EQ(loaded.notes, QStringList());
  }
  // Scenarist SD puts the timecode after the name: the name runs up to the line's last one.
  const Loaded sd = load(".csv", "01,Intro,00:00:00;00\n02,Reprise,00:00:30;00 theme,00:01:00;12\n");
  EXPECT_EQ(sd.recognised, F::ScenaristSd);
  EXPECT_EQ(sd.starts, (QStringList{"00:00:00;00", "00:01:00;12"}));
  EXPECT_EQ(firstNames(sd), (QStringList{"Intro", "Reprise,00:00:30;00 theme"}));
  EXPECT_EQ(sd.notes, QStringList());
}

// A timecode whose frame field is not below the source rate (25 frames a second count 0 to 24)
// would be read as a time past the next second, after later chapters: every reader of frame
// timecodes names its line in the load's warnings and reads the others. A field just below the
// rate is read, at rates that are no whole number too.
TEST(EveryLineRead, FrameFieldsPastTheRateAreNamed) {
  const auto note = [](int line, const QString &text, const QString &mark, const QString &rate) {
    return QStringLiteral(
               "Line %1: \"%2\": the timecode %3 was not read, since its frame field is not below the frame "
               "rate "
               "%4.")
        .arg(line)
        .arg(text, mark, rate);
  };
  struct Case {
    int code;
    const char *ext;
    const char *text;  // "{F}" stands for the frame field of the second chapter
    int line;          // the line of the second chapter
    const char *mark;  // its timecode, "{F}" for the frame field
    QStringList starts;
  };
  const Case cases[] = {
      {F::FrameTimecodeList,
       ".txt",
       "00:00:00:00 Intro\n00:00:01:{F} Two\n00:00:02:00 Three\n",
       2,
       "00:00:01:{F}",
       {"00:00:00:00", "00:00:02:00"}},
      {F::CceSp,
       ".txt",
       "%Frame Rate 25\n00:00:00:00\n00:00:01:{F}\n00:00:02:00\n",
       3,
       "00:00:01:{F}",
       {"00:00:00:00", "00:00:02:00"}},
      {F::SonicCinevision,
       ".csv",
       "00:00:00:00\n00:00:01:{F}\n00:00:02:00\n",
       2,
       "00:00:01:{F}",
       {"00:00:00:00", "00:00:02:00"}},
      {F::SonicScenarist,
       ".csv",
       "25\nNonDrop\n00:00:00:00\n00:00:01:{F}\n00:00:02:00\n",
       4,
       "00:00:01:{F}",
       {"00:00:00:00", "00:00:02:00"}},
      {F::SpruceIFrameList,
       ".chp",
       "$Spruce_IFrame_List\n00:00:00:00\n00:00:01:{F}\n00:00:02:00\n",
       3,
       "00:00:01:{F}",
       {"00:00:00:00", "00:00:02:00"}},
      {F::CceSdDvd,
       ".csv",
       "00,00,00,00,Intro\n00,00,01,{F},Two\n00,00,02,00,Three\n",
       2,
       "00,00,01,{F}",
       {"00,00,00,00", "00,00,02,00"}},
      {F::ScenaristSd,
       ".csv",
       "01,Intro,00:00:00;00\n02,Two,00:00:01;{F}\n03,Three,00:00:02;00\n",
       2,
       "00:00:01;{F}",
       {"00:00:00;00", "00:00:02;00"}},
      {F::ScenaristBd,
       ".tsv",
       "Timecode Format\t25\tNonDrop\t\nChapter Number\tTimecode\tChapter Label\tMark Type\n"
       "01\t00:00:00:00\tIntro\t1\n02\t00:00:01:{F}\tTwo\t1\n03\t00:00:02:00\tThree\t1\n",
       4,
       "00:00:01:{F}",
       {"00:00:00:00", "00:00:02:00"}},
      {F::Premiere,
       ".csv",
       "Marker Name\tDescription\tIn\tOut\tDuration\tMarker Type\nIntro\t\t00:00:00:00\t\t\tChapter\n"
       "Two\t\t00:00:01:{F}\t\t\tChapter\nThree\t\t00:00:02:00\t\t\tChapter\n",
       3,
       "00:00:01:{F}",
       {"00:00:00:00", "00:00:02:00"}},
      // The end of a marker counts as well as its start.
      {F::Premiere,
       ".csv",
       "Marker Name\tDescription\tIn\tOut\tDuration\tMarker Type\nIntro\t\t00:00:00:00\t\t\tChapter\n"
       "Two\t\t00:00:01:00\t00:00:01:{F}\t\tChapter\nThree\t\t00:00:02:00\t\t\tChapter\n",
       3,
       "00:00:01:{F}",
       {"00:00:00:00", "00:00:02:00"}},
      {F::EdiusV2,
       ".csv",
       "# EDIUS Marker list\n# Format Version 2\n# Created Date : 2024/03/01 12:34:56\n#\n"
       "# No, Position, Duration, Comment\n1,\"00:00:00:00\", ,\"Intro\"\n2,\"00:00:01:{F}\", ,\"Two\"\n"
       "3,\"00:00:02:00\", ,\"Three\"\n",
       7,
       "00:00:01:{F}",
       {"00:00:00:00", "00:00:02:00"}},
      {F::EdiusV3,
       ".csv",
       "# EDIUS Marker list\n# Format Version 3\n# Created Date : 2024/03/01 12:34:56\n#\n"
       "# No, Anchor, Position, Duration, Comment\n1,\"ON\",\"00:00:00:00\", ,\"Intro\"\n"
       "2,\"ON\",\"00:00:01:00\",\"00:00:00:{F}\",\"Two\"\n3,\"ON\",\"00:00:02:00\", ,\"Three\"\n",
       7,
       "00:00:00:{F}",
       {"00:00:00:00", "00:00:02:00"}},
      {F::DvdAuthor,
       ".txt",
       "chapters=\"00:00:00.00,00:00:01.{F},00:00:02.00\"",
       1,
       "00:00:01.{F}",
       {"00:00:00.00", "00:00:02.00"}},
  };
  struct Rate {
    long double fps;
    const char *text;
    const char *pastRate[2];  // frame fields that are not below it
    const char *belowRate;    // the largest that is
  };
  const Rate rates[] = {{25, "25", {"25", "59"}, "24"},
                        {24000.0L / 1001, "23.976", {"24", "50"}, "23"},
                        {30000.0L / 1001, "29.97", {"30", "59"}, "29"}};
  for (const Case &c : cases)
    for (const Rate &rate : rates) {
      for (const char *frames : rate.pastRate) {
        const QString text = QString::fromUtf8(c.text).replace(QLatin1String("{F}"), QLatin1String(frames));
        SCOPED_TRACE(text.toStdString() + " at " + rate.text);
        const Loaded loaded = load(c.ext, text, rate.fps, rate.text);
        EXPECT_EQ(loaded.recognised, c.code);
        EXPECT_EQ(loaded.result, 0) << loaded.errorText.toStdString();
        EXPECT_EQ(loaded.starts, c.starts);
        const QString mark = QString::fromUtf8(c.mark).replace(QLatin1String("{F}"), QLatin1String(frames));
        EXPECT_EQ(loaded.notes, QStringList{note(c.line, lineOf(text, c.line), mark, rate.text)});
      }
      const QString text =
          QString::fromUtf8(c.text).replace(QLatin1String("{F}"), QLatin1String(rate.belowRate));
      SCOPED_TRACE(text.toStdString() + " at " + rate.text);
      const Loaded loaded = load(c.ext, text, rate.fps, rate.text);
      EXPECT_EQ(loaded.starts.size(), 3);
      EXPECT_EQ(loaded.notes, QStringList());
      EXPECT_LT(loaded.times.at(1).first, loaded.times.at(2).first);
    }
}

// Blanks and tabs between a time and its name part them; they are no part of the name, in every
// reader whose lines give a name after the time.
TEST(EveryLineRead, BlanksAndTabsAfterTheTimeAreNoPartOfTheName) {
  struct Case {
    int code;
    const char *ext;
    const char *text;  // each chapter named "Intro", "Two" and "Three", after blanks and tabs
  };
  const Case cases[] = {
      {F::ShortTimeList, ".txt", "00:00:00.000    Intro\n00:01:00.000\tTwo\n0:02:00 \t Three\n"},
      {F::ShortTimeList, ".txt", "0:00,  Intro\n1:00\t\tTwo\n2:00 ,\tThree\n"},
      {F::BsPlayerChaptersX, ".ini",
       "[ChaptersX]\n1=00:00:00   Intro\n2=00:01:00\tTwo\n3=00:02:00 \t Three\n"},
      {F::BsPlayerChaptersX, ".ini", "[ChaptersX]\n1=00:00:00\tIntro\n2=00:01:00\tTwo\n3=00:02:00\tThree\n"},
      {F::BsPlayerChf, ".chf", "[CHAPTERS]\n1=00:00:00   Intro\n2=00:01:00\tTwo\n3=00:02:00 \t Three\n"},
      {F::MicroDvdPlayer, ".ini", "[CHAPTERS]\n1=0   Intro\n2=1500\tTwo\n3=3000 \t Three\n"},
      {F::MicroDvdPlayer, ".ini", "[CHAPTERS]\n1=0\tIntro\n2=1500\tTwo\n3=3000\tThree\n"},
      {F::FrameTimecodeList, ".txt", "00:00:00:00    Intro\n00:01:00:00\t\tTwo\n00:02:00:00 \t Three\n"},
      {F::CceSp, ".txt", "%Frame Rate 25\n00:00:00:00    Intro\n00:01:00:00\t\tTwo\n00:02:00:00 \t Three\n"},
      {F::SonicCinevision, ".csv", "00:00:00:00    Intro\n00:01:00:00\t\tTwo\n00:02:00:00 , Three\n"},
      {F::CceSdDvd, ".csv", "00,00,00,00,   Intro\n00,01,00,00\tTwo\n00,02,00,00 ,\tThree\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    const Loaded loaded = load(c.ext, QString::fromUtf8(c.text));
    EXPECT_EQ(loaded.recognised, c.code);
    EXPECT_EQ(loaded.result, 0) << loaded.errorText.toStdString();
    EXPECT_EQ(firstNames(loaded), (QStringList{"Intro", "Two", "Three"}));
    EXPECT_EQ(loaded.notes, QStringList());
  }
}
