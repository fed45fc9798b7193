#include "model/chapters/ChapterConverter.h"

#include "model/base/ModelTexts.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/time/TimeTexts.h"
#include "support/ConverterGoldens.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <limits>

using namespace quillon;
using namespace quillon::test;

namespace {

constexpr int64_t kSecond = 1000000000;
constexpr long double kFilm = 24000.0L / 1001.0L;

}  // namespace

class ChapterConverter : public QuillonHomeTest {
protected:
  void SetUp() override {
    QuillonHomeTest::SetUp();
    fillConverterSource(source);
    converter.Source = &source;
    converter.SourceFps = 25;
    converter.TargetFps = 25;
    converter.TargetFpsText = "25";
    converter.Clock = converterGoldenClock;
  }
  QByteArray convertAndSave(int code) {
    converter.FormatCode = code;
    converter.Convert(false);
    QString error;
    const QString file = homeFile(QStringLiteral("out%1").arg(code));
    EXPECT_TRUE(converter.SaveToFile(file, error)) << error.toStdString();
    return readFile(file);
  }
  TSimpleChaps source;
  TChapterConverter converter;
};

TEST_F(ChapterConverter, EveryOutputFormatByteForByte) {
  converter.CueTitle = "Album";
  converter.CueAudioFile = "a.wav";
  for (const ConverterGolden &c : converterGoldens()) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(convertAndSave(c.code), c.expected);
  }
}

TEST_F(ChapterConverter, FrameRateChangeMovesTimesButNotFrameNumbers) {
  source.GetChapter(2)->StartNs = 600 * kSecond;
  converter.SourceFps = kFilm;
  converter.TargetFps = 25;
  converter.FormatCode = 5;
  converter.Convert(false);
  EXPECT_EQ(converter.Target.GetChapter(2)->StartText, "00:09:35.424");
  converter.FormatCode = 27;
  converter.Convert(true);
  EXPECT_EQ(converter.Target.GetChapter(2)->StartText, "14386");
}

TEST_F(ChapterConverter, IgnoringTheFirstChapterPairsRefreshWithTheRebuild) {
  converter.IgnoreFirstChap = true;
  converter.FormatCode = 5;
  converter.Convert(false);
  ASSERT_EQ(converter.Target.Count(), 2);
  EXPECT_EQ(converter.Target.GetChapter(0)->Name, source.GetChapter(1)->Name);
  converter.FormatCode = 16;
  converter.SourceFps = 50;  // twice as slow: every time doubles
  converter.Convert(true);
  EXPECT_EQ(converter.Target.GetChapter(0)->StartText, "00:03:01.000");
  EXPECT_EQ(converter.Target.GetChapter(1)->StartText, "00:20:00.000");
  EXPECT_EQ(converter.Target.GetChapter(1)->Name, "End");
}

TEST_F(ChapterConverter, CuePreGapOnlyOnTheSyntheticFirstTrack) {
  source.GetChapter(0)->StartNs = 300 * kSecond;
  source.GetChapter(1)->StartNs = 400 * kSecond;
  source.GetChapter(1)->Nested = true;
  converter.CuePreGap = 1;
  converter.CuePreGapTime = 2;
  const QByteArray cue = convertAndSave(19);
  EXPECT_TRUE(cue.contains(
      "\tTRACK 01 AUDIO\r\n\t\tTITLE \"\"\r\n\t\tPERFORMER \"\"\r\n\t\tPREGAP 00:02:00\r\n"
      "\t\tINDEX 01 00:00:00\r\n\tTRACK 02 AUDIO\r\n\t\tTITLE \"Intro\"\r\n\t\tPERFORMER \"\"\r\n"
      "\t\tINDEX 01 05:00:00\r\n\t\tINDEX 02 06:40:00\r\n\tTRACK 03"));
  EXPECT_EQ(cue.count("PREGAP"), 1);
}

TEST_F(ChapterConverter, DefaultNamesAndOutputFolders) {
  converter.FormatCode = 19;
  source.FormatCode = ChapterFormat::MatroskaEdition;
  source.Caption = "2. Edition";
  EXPECT_EQ(converter.LabelledDefaultFileName(), "CueSheet(2).cue");
  source.Caption = "Edition";
  EXPECT_EQ(converter.LabelledDefaultFileName(), "CueSheet().cue");
  source.FormatCode = ChapterFormat::DvdTitle;
  source.TitleName = "Title 3";
  EXPECT_EQ(converter.LabelledDefaultFileName(), "CueSheet(Title 3).cue");
  source.FormatCode = ChapterFormat::Ogm;
  EXPECT_EQ(converter.LabelledDefaultFileName(), "CueSheet.cue");

  // Beside the source by default.
  source.FileName = homeFile("film.txt");
  converter.FormatCode = 31;
  converter.Convert(false);
  QString error;
  ASSERT_TRUE(converter.SaveToFile({}, error));
  EXPECT_TRUE(QFile::exists(homeFile("film.txt.MeGUI.qpf")));

  // Always in the output folder.
  converter.OutFolder = homeFile("out") + "/";
  QDir().mkpath(converter.OutFolder);
  converter.OutFolderAlwaysUse = true;
  ASSERT_TRUE(converter.SaveToFile({}, error));
  EXPECT_TRUE(QFile::exists(homeFile("out/film.txt.MeGUI.qpf")));

  // One retry into the output folder when the source folder cannot be written.
  converter.OutFolderAlwaysUse = false;
  source.FileName = homeFile("missing-folder/clip.txt");
  converter.Convert(false);
  ASSERT_TRUE(converter.SaveToFile({}, error)) << error.toStdString();
  EXPECT_TRUE(QFile::exists(homeFile("out/clip.txt.MeGUI.qpf")));

  converter.OutFolder.clear();
  EXPECT_FALSE(converter.SaveToFile({}, error));
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(ChapterConverter, BadInputGivesSaneOutput) {
  TSimpleChaps empty;
  converter.Source = &empty;
  converter.FormatCode = 5;
  converter.Convert(false);
  EXPECT_EQ(converter.Target.Count(), 0);

  converter.Source = &source;
  source.GetChapter(0)->Name = "Two\r\nlines\tand a tab";
  EXPECT_TRUE(
      convertAndSave(5).startsWith("CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Two  lines\tand a tab\r\n"));
  convertAndSave(34);
  convertAndSave(36);
}

// A rate that gives no time (0, not a number) or a time past the largest one for any row writes
// nothing, rather than the source times as if converted or some rows converted and others not.
TEST_F(ChapterConverter, TimesTheRatesCannotGiveWriteNothing) {
  TSimpleChaps film;
  for (int64_t seconds : {10, 60, 120}) film.AddChapter()->StartNs = seconds * kSecond;
  converter.Source = &film;
  converter.FormatCode = 5;
  const struct {
    long double source, target;
    bool fit;
  } cases[] = {
      {25, 50, true},
      {25, 25, true},
      {25, 0.00000012L, false},  // the first row fits, the others do not
      {25, 1e-8L, false},
      {25, 0, false},
      {25, std::nanl(""), false},
      {25, std::numeric_limits<long double>::infinity(), false},
      {1e11L, 50, false},
      {0, 25, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(double(c.target));
    converter.SourceFps = c.source;
    converter.TargetFps = c.target;
    converter.Convert(false);
    EXPECT_EQ(converter.TimesFit(), c.fit);
    converter.Convert(true);
    EXPECT_EQ(converter.TimesFit(), c.fit);
    const QString file = homeFile(QStringLiteral("out.txt"));
    QFile::remove(file);
    QString error;
    EXPECT_EQ(converter.SaveToFile(file, error), c.fit) << error.toStdString();
    EXPECT_EQ(QFile::exists(file), c.fit);
    EXPECT_EQ(error, c.fit ? QString() : GetMdlText(Mdl::TimeBeyondLargest));
  }
  // Nor while the page shows a typed value it refused.
  converter.SourceFps = 25;
  converter.TargetFps = 25;
  converter.Convert(false);
  converter.RefusedInput = QStringLiteral("refused");
  QString error;
  EXPECT_FALSE(converter.SaveToFile(homeFile(QStringLiteral("refused.txt")), error));
  EXPECT_EQ(error, QStringLiteral("refused"));
  EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("refused.txt"))));
  converter.RefusedInput.clear();
  EXPECT_TRUE(converter.SaveToFile(homeFile(QStringLiteral("refused.txt")), error)) << error.toStdString();
}

// A name keeps its tab wherever a tab is no separator, and a double quote inside a quoted value
// becomes an apostrophe: these formats have no escape for it. Every quoted value of the CUE
// sheet's header is such a text, the WAV file's name among them.
TEST_F(ChapterConverter, TabsAndQuotesInNames) {
  source.GetChapter(0)->Name = "Say \"hi\"\tthere";
  converter.CueTitle = "The \"Best\"";
  converter.CuePerformer = "\"The\" Band";
  converter.CueGenre = "\"Rock\"";
  converter.CueDate = "\"2001\"";
  converter.CueAudioFile = "my \"best\" song.wav";
  struct Case {
    int code;
    const char *line;
  };
  const Case cases[] = {
      {5, "CHAPTER01NAME=Say \"hi\"\tthere\r\n"},
      {34, "00,00,00,00,Say \"hi\"\tthere\r\n"},
      {39, "01,Say \"hi\"\tthere,00:00:00;00\r\n"},
      {38, "01\t00:00:00:00\tSay \"hi\" there\t1\r\n"},
      {35, ",\"Say 'hi'\tthere\"\r\n"},
      {19, "\t\tTITLE \"Say 'hi'\tthere\"\r\n"},
      {19, "TITLE \"The 'Best'\"\r\n"},
      {19, "PERFORMER \"'The' Band\"\r\n"},
      {19, "REM GENRE \"'Rock'\"\r\n"},
      {19, "REM DATE \"'2001'\"\r\n"},
      {19, "FILE \"my 'best' song.wav\" WAVE\r\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    const QByteArray written = convertAndSave(c.code);
    EXPECT_TRUE(written.contains(c.line)) << written.toStdString();
  }
}

// The track performers of a CUE sheet source are written into the converted sheet.
TEST_F(ChapterConverter, CueTrackPerformersCarryOver) {
  source.GetChapter(0)->Performer = "Singer";
  source.GetChapter(1)->Performer = "Choir";
  const QByteArray written = convertAndSave(19);
  EXPECT_TRUE(written.contains("\tTRACK 01 AUDIO\r\n\t\tTITLE \"Intro\"\r\n\t\tPERFORMER \"Singer\"\r\n"))
      << written.toStdString();
  EXPECT_TRUE(written.contains("\t\tPERFORMER \"Choir\"\r\n"));
  EXPECT_TRUE(written.contains("\tTRACK 03 AUDIO\r\n\t\tTITLE \"End\"\r\n\t\tPERFORMER \"\"\r\n"));
}

TEST_F(ChapterConverter, MkvmergeAcceptsTheCueSheet) {
  converter.CueAudioFile = "a.wav";
  convertAndSave(19);
  QByteArray output;
  const int code = runProgram(
      "mkvmerge", {"-o", homeFile("cue.mkv"), "--chapters", homeFile("out19"), writeSrt(homeFile("s.srt"))},
      &output);
  EXPECT_LT(code, 2) << output.toStdString();
  EXPECT_GE(code, 0);
}

namespace {

// A ChapterAtom of chapter XML starting `seconds` in, with its sub-chapters.
QString atom(int seconds, const QString &name, const QString &flags = {}, const QString &inside = {}) {
  return QStringLiteral(
             "<ChapterAtom><ChapterTimeStart>%1</ChapterTimeStart>%2"
             "<ChapterDisplay><ChapterString>%3</ChapterString></ChapterDisplay>%4</ChapterAtom>")
      .arg(NsToTime(TimeFormat::Nanos, seconds * kSecond), flags, name, inside);
}
QString hiddenAtom(int seconds, const QString &name, const QString &inside) {
  return atom(seconds, name, QStringLiteral("<ChapterFlagHidden>1</ChapterFlagHidden>"), inside);
}
QString editionOf(const QString &atoms) {
  return QStringLiteral("<EditionEntry>") + atoms + QStringLiteral("</EditionEntry>");
}

// The chapter lists the converter gets of a chapter XML document: one per edition, hidden and
// disabled chapters left out and sub-chapters kept, as the load options are by default.
std::vector<std::unique_ptr<TSimpleChaps>> editionLists(const QString &editions) {
  TMkChapters set;
  QString error;
  EXPECT_TRUE(
      set.LoadFromText(QStringLiteral("<Chapters>") + editions + QStringLiteral("</Chapters>"), false, error))
      << error.toStdString();
  std::vector<std::unique_ptr<TSimpleChaps>> lists;
  for (const TEditionEntry *edition : set.Editions) {
    auto list = std::make_unique<TSimpleChaps>();
    edition->ExportToSimpleChaps(*list, false, true, false);
    list->FileName = QStringLiteral("/videos/film.xml");
    lists.push_back(std::move(list));
  }
  return lists;
}

}  // namespace

// Every CUE sheet written opens a track before its first INDEX line, whatever the first chapter
// written is: a sub-chapter whose parent is hidden or left out by "The first chapter is ignored
// during the FPS change", of any edition, at the start or later. mkvmerge takes each sheet, and
// the first chapter written is a track named after it. A track takes INDEX points up to 99.
TEST_F(ChapterConverter, EveryCueSheetBeginsWithATrack) {
  QString hundredInside;
  for (int i = 1; i <= 100; ++i) hundredInside += atom(i, QStringLiteral("Point %1").arg(i));
  const struct {
    const char *what;
    QString editions;
    bool ignoreFirst;
    QStringList firstWritten;  // the chapter the sheet of each edition begins with
  } cases[] = {
      {"a hidden parent at the start with its sub-chapters kept",
       editionOf(hiddenAtom(0, "Part", atom(0, "Opening") + atom(30, "Theme")) + atom(60, "Second")),
       false,
       {"Opening"}},
      {"a hidden parent later on",
       editionOf(hiddenAtom(5, "Part", atom(5, "Opening") + atom(30, "Theme")) + atom(60, "Second")),
       false,
       {"Opening"}},
      {"a disabled parent",
       editionOf(atom(0, "Part", "<ChapterFlagEnabled>0</ChapterFlagEnabled>",
                      atom(0, "Opening") + atom(30, "Theme")) +
                 atom(60, "Second")),
       false,
       {"Second"}},  // a disabled chapter takes its sub-chapters with it
      {"the ignored first chapter holds sub-chapters",
       editionOf(atom(0, "Part", {}, atom(10, "Opening") + atom(30, "Theme")) + atom(60, "Second")),
       true,
       {"Opening"}},
      {"every edition",
       editionOf(atom(0, "Plain") + atom(60, "Second")) +
           editionOf(hiddenAtom(0, "Part", atom(0, "Opening") + atom(30, "Theme")) + atom(60, "Second")) +
           editionOf(hiddenAtom(0, "Part", atom(20, "Late") + atom(30, "Theme"))),
       false,
       {"Plain", "Opening", "Late"}},
      {"a chapter with a hundred sub-chapters",
       editionOf(atom(0, "Long", {}, hundredInside)),
       false,
       {"Long"}},
  };
  converter.CueAudioFile = "a.wav";
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    converter.IgnoreFirstChap = c.ignoreFirst;
    const std::vector<std::unique_ptr<TSimpleChaps>> lists = editionLists(c.editions);
    int edition = 0;
    for (const std::unique_ptr<TSimpleChaps> &list : lists) {
      if (list->Count() == 0)
        continue;
      SCOPED_TRACE(edition);
      converter.Source = list.get();
      const QStringList lines = QString::fromUtf8(convertAndSave(ChapterFormat::Cue)).split("\r\n");
      const qsizetype track = lines.indexOf(QRegularExpression("^\tTRACK 01 AUDIO$"));
      const qsizetype index = lines.indexOf(QRegularExpression("\t\tINDEX .*"));
      ASSERT_GE(track, 0) << lines.join('\n').toStdString();
      EXPECT_LT(track, index) << lines.join('\n').toStdString();
      EXPECT_TRUE(lines.filter(QRegularExpression("^\t\tINDEX \\d\\d\\d")).isEmpty())
          << lines.join('\n').toStdString();
      const QString title = QStringLiteral("\t\tTITLE \"%1\"").arg(c.firstWritten.value(edition));
      EXPECT_TRUE(lines.contains(title)) << lines.join('\n').toStdString();
      QByteArray message;
      const std::optional<QByteArray> read =
          mkvmergeReadsChapters(homeFile(QStringLiteral("out%1").arg(ChapterFormat::Cue)), &message);
      ASSERT_TRUE(read.has_value()) << message.toStdString() << lines.join('\n').toStdString();
      EXPECT_TRUE(read->contains(c.firstWritten.value(edition).toUtf8())) << read->toStdString();
      ++edition;
    }
    EXPECT_EQ(edition, c.firstWritten.size());
  }
}
