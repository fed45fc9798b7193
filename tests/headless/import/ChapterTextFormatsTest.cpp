// Recognition of chapter text files and the readers of the time-based line formats.
#include "headless/import/ChapterFormats.h"
#include "headless/import/ChapterImport.h"
#include "model/base/TextFiles.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <memory>
#include <set>
#include <utility>

using namespace quillon;
using namespace quillon::test;

namespace {

TSimpleChaps makeList(const QString &ext, const QString &text) {
  TSimpleChaps list;
  list.FileExt = ext;
  list.Text = text;
  return list;
}

int recognize(const QString &ext, const QString &text, int *result = nullptr) {
  TLoadSystem loader;
  TSimpleChaps list;
  list.FileExt = ext;
  list.Text = text;
  const int r = loader.RecognizeTextFormat(list);
  if (result)
    *result = r;
  return r == 0 ? list.FormatCode : -1;
}

struct ChapterRow {
  QString start;
  int64_t ns;
  QString name;
};

std::vector<ChapterRow> rows(const TSimpleChaps &list) {
  std::vector<ChapterRow> result;
  for (int i = 0; i < list.Count(); ++i)
    result.push_back({list.GetChapter(i)->StartText, list.GetChapter(i)->StartNs, list.GetChapter(i)->Name});
  return result;
}

bool operator==(const ChapterRow &a, const ChapterRow &b) {
  return a.start == b.start && a.ns == b.ns && a.name == b.name;
}

void PrintTo(const ChapterRow &row, std::ostream *os) {
  *os << "{" << row.start.toStdString() << ", " << row.ns << ", " << row.name.toStdString() << "}";
}

constexpr int64_t kSecond = 1000000000;

// What the engine behind QRegularExpression answers for a pattern of the chapter import on a
// text, asked directly with the settings QRegularExpression uses (UTF-16, UTF, "." matching
// line breaks, JIT with a stack of up to 512 KiB, the default limits): the number of captures
// on a match, PCRE2_ERROR_NOMATCH, or the error that ended the search. QRegularExpression
// reports an engine error as "no match", so only this tells the two apart.
int engineMatch(const QString &pattern, const QString &text) {
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code(
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()), PCRE2_SIZE(pattern.size()),
                    PCRE2_UTF | PCRE2_DOTALL, &error, &errorOffset, nullptr),
      &pcre2_code_free);
  if (!code) {
    ADD_FAILURE() << "the pattern does not compile: " << pattern.toStdString();
    return 0;
  }
  pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
  std::unique_ptr<pcre2_match_context, decltype(&pcre2_match_context_free)> context(
      pcre2_match_context_create(nullptr), &pcre2_match_context_free);
  std::unique_ptr<pcre2_jit_stack, decltype(&pcre2_jit_stack_free)> stack(
      pcre2_jit_stack_create(32 * 1024, 512 * 1024, nullptr), &pcre2_jit_stack_free);
  pcre2_jit_stack_assign(context.get(), nullptr, stack.get());
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
      pcre2_match_data_create_from_pattern(code.get(), nullptr), &pcre2_match_data_free);
  return pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.utf16()), PCRE2_SIZE(text.size()), 0, 0,
                     data.get(), context.get());
}

}  // namespace

TEST(ChapterFormatTable, EveryCodeOnceAndTheFrameKindMatchesTheList) {
  std::set<int> codes;
  for (const TChapterFormatInfo &row : ChapterFormatTable()) {
    EXPECT_TRUE(codes.insert(row.code).second) << "code " << row.code << " twice";
    EXPECT_EQ(row.kind == TChapterFormatKind::Frame, IsFrameBasedFormat(row.code)) << row.code;
    EXPECT_FALSE(row.extensions.isEmpty()) << row.code;
  }
  EXPECT_EQ(codes.size(), 43u);
  EXPECT_EQ(FindChapterFormat(99), nullptr);
}

TEST(ChapterFormatTable, AcceptedExtensionsAreThoseOfTheTable) {
  for (const TChapterFormatInfo &row : ChapterFormatTable())
    for (const QString &extension : row.extensions) {
      EXPECT_TRUE(CheckExtension(extension, fegChapterSources)) << extension.toStdString();
      EXPECT_TRUE(CheckExtension(extension.toUpper(), fegChapterSources)) << extension.toStdString();
    }
  for (const char *extension : {"", ".", ".doc", ".srt", "txt", ".tx", ".txt ", ".mkv.bak", ".xmll"})
    EXPECT_FALSE(CheckExtension(QString::fromLatin1(extension), fegChapterSources)) << extension;

  // The loader of chapter text files goes by the same lookup: an unreadable ".TXT" (a folder)
  // is read and fails, the same with another extension is refused unread.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TLoadSystem loader;
  for (const auto &[name, result] : {std::pair{"chapters.TXT", 3}, std::pair{"chapters.doc", 1}}) {
    TSimpleChaps list;
    list.FileName = dir.filePath(QLatin1String(name));
    ASSERT_TRUE(QDir().mkdir(list.FileName));
    EXPECT_EQ(loader.LoadSimpleChapterFile(list), result) << name;
    EXPECT_EQ(list.ErrorText.isEmpty(), result == 1) << name;
  }
}

// The open dialog's rows are grouped by hand as users look for formats; its first row (every
// readable file) must still offer each extension of the table, and each named row only those.
TEST(ChapterFormatTable, TheOpenDialogOffersEveryExtensionOfTheTable) {
  const std::span<const TFileFilterRow> rows = ChapterOpenFilter();
  ASSERT_FALSE(rows.empty());
  const QStringList every = QString::fromLatin1(rows.front().patterns).toLower().split(u';');
  const auto offered = [&](const QString &extension) {
    // DVD titles are offered by their title-set file name.
    return every.contains(u'*' + extension) || (extension == u".ifo" && every.contains(u"vts_*.ifo"));
  };
  for (const TChapterFormatInfo &row : ChapterFormatTable())
    for (const QString &extension : row.extensions)
      EXPECT_TRUE(offered(extension.toLower())) << row.name << ": " << extension.toStdString();
  for (const TFileFilterRow &row : rows.subspan(1))
    for (const QString &pattern : QString::fromLatin1(row.patterns).toLower().split(u';'))
      EXPECT_TRUE(offered(pattern.mid(pattern.indexOf(u'.')))) << row.name << ": " << pattern.toStdString();
}

TEST(ChapterFormatRecognition, ExtensionAndPatternOrderDecide) {
  struct Case {
    const char *ext;
    const char *text;
    int code;
  };
  const Case cases[] = {
      // The first pattern wins: OGM before the tab list.
      {".txt", "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Intro\r\n00:00:00.000\t \tA\t00:00:01.000\r\n", 5},
      {".txt", "00:00:00.000\t \tA\\nB\t00:00:01.000\r\n", 8},
      {".txt", "00:00:00.000 : en:Intro / de:Einleitung\r\n\r\n", 13},
      {".txt", "00:00:00.000\r\n00:05:00.000\r\n", 16},
      {".txt", "0:00 Intro", 24},
      {".txt", "12\r\n250\r\n500\r\n", 27},
      {".txt", "0 I -1\r\n250 I\r\n", 30},
      {".txt", "--custom-chapters=00:00:00.000;00:01:00.000", 17},
      {".txt", "%Frame Rate 25\r\n00:00:00:00\r\n00:01:00:12\r\n", 26},
      {".txt", "chapters=\"00:00:00.00,00:01:00.12\"", 28},
      {".txt", "*CHAPTER 3\r\n0\r\n250\r\n", 29},
      {".txt", "BeSplit -core( -input a.ac3 ) -split( 120.000 240.000 )", 18},
      {".txt", "Intro = 00:00:00:00\r\nEnd = 00:01:00:00\r\n", 9},
      {".csv", "01:00:00:00\r\n01:05:00:00\r\n", 32},
      {".csv", "01,00,00,00\r\n", 34},
      {".csv", "25\r\nNonDrop\r\n00:00:00:00\r\n", 33},
      {".csv", "01,Intro,00:00:00;00\r\n", 39},
      {".chp", "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Intro\r\n", 6},
      {".chp", " :*: 00:00:00.000 :*: Intro :*: ", 7},
      {".chp", "$Spruce_IFrame_List\r\n00:00:00:00\r\n", 25},
      {".ini", "[ChaptersX]\r\n1=00:00:00 Intro\r\n", 10},
      {".ini", "[CHAPTERS]\r\n1=250 Intro\r\n", 12},
      {".chf", "[CHAPTERS]\r\n1=00:00:00 Intro\r\n", 11},
      {".qpf", "0 K\r\n250 K\r\n", 31},
      {".cue", "TITLE \"x\"\r\nFILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n", 19},
      {".tsv",
       "Timecode Format\t25\tNonDrop\t\r\nChapter Number\tTimecode\tChapter Label\tMark "
       "Type\r\n01\t00:00:00:00\tA\t1\r\n",
       38},
      {".dgi", "DGHEVCIndexFileNV16 DGIndexNV 2053.0.0.164 X64\r\nx\r\n0: 1\r\nFPS 24000 / 1001\r\n", 23},
      {".dgi", "DGAVCIndexFileNV16 DGIndexNV 2053 X64\r\n0: 1\r\nFPS 25\r\n", 20},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(recognize(c.ext, QString::fromUtf8(c.text)), c.code);
  }
}

TEST(ChapterFormatRecognition, UnrecognisedTexts) {
  int result = -1;
  EXPECT_EQ(recognize(".dgi", "DGHEVCIndexFileNV16 DGIndexNV 2053 X64\r\n0: 1\r\n", &result), -1);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(recognize(".txt", "just words", &result), -1);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(recognize(".doc", "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=x\r\n", &result), -1);
  EXPECT_EQ(result, 1);
}

// A ".cue" text that is no sheet the chapters can be read from says which of its lines it lacks.
TEST(ChapterFormatRecognition, CueSheetsThatAreNotRecognisedSayWhatTheyLack) {
  const std::pair<const char *, const char *> cases[] = {
      {"TITLE \"Album\"\r\n", "a CUE sheet without a FILE line (such as FILE \"a.wav\" WAVE)"},
      {"TITLE \"Album\"\r\nFILE \"a.wav\" WAVE\r\n",
       "a CUE sheet without a TRACK line after its FILE line, so without chapters"},
      {"FILE\t\"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n",
       "a CUE sheet whose tracks have no INDEX line (such as INDEX 01 00:00:00), so without chapters"},
  };
  TLoadSystem loader;
  for (const auto &[text, reason] : cases) {
    SCOPED_TRACE(text);
    TSimpleChaps list = makeList(".cue", text);
    EXPECT_EQ(loader.RecognizeTextFormat(list), 1);
    EXPECT_EQ(list.ErrorText.toStdString(), reason);
  }
}

// ffprobe's chapter output in its text forms (each as ffprobe 5 writes it, with and without
// -sexagesimal, with and without keys) is refused under any extension of a chapter text with
// the form named and the forms that are read: ffprobe's JSON and XML.
TEST(ChapterFormatRecognition, FfprobeTextFormsSayThatItsJsonAndXmlAreRead) {
  struct Form {
    const char *name;
    const char *text;
  };
  const Form forms[] = {
      {"default",
       "[CHAPTER]\nid=1\ntime_base=1/1000000000\nstart=0\nstart_time=0.000000\nend=5000000000\nend_time=5."
       "000000\nTAG:title=Intro\n[/CHAPTER]\n[CHAPTER]\nid=2\ntime_base=1/1000000000\nstart=5000000000\n"
       "start_time=5.000000\nend=12000000000\nend_time=12.000000\nTAG:title=Main, part 1\n[/CHAPTER]\n"
       "[FORMAT]\nfilename=probe.mka\nnb_streams=1\nstart_time=0.000000\nduration=12.000000\n[/FORMAT]\n"},
      {"ini",
       "# ffprobe "
       "output\n\n[chapters.chapter.0]\nid=1\ntime_base=1/1000000000\nstart=0\nstart_time=0.000000\n"
       "end=5000000000\nend_time=5.000000\n\n[chapters.chapter.0.tags]\ntitle=Intro\n\n[chapters.chapter.1]\n"
       "id=2\ntime_base=1/1000000000\nstart=5000000000\nstart_time=5.000000\nend=12000000000\nend_time=12."
       "000000\n\n[chapters.chapter.1.tags]\ntitle=Main, part 1\n"},
      {"flat",
       "chapters.chapter.0.id=1\nchapters.chapter.0.time_base=\"1/1000000000\"\nchapters.chapter.0.start=0\n"
       "chapters.chapter.0.start_time=\"0.000000\"\nchapters.chapter.0.end=5000000000\nchapters.chapter.0."
       "end_time=\"5.000000\"\nchapters.chapter.0.tags.title=\"Intro\"\n"},
      {"compact",
       "chapter|id=1|time_base=1/1000000000|start=0|start_time=0.000000|end=5000000000|end_time=5.000000|"
       "tag:title=Intro\nchapter|id=2|time_base=1/1000000000|start=5000000000|start_time=5.000000|end="
       "12000000000|end_time=12.000000|tag:title=Main, part 1\n"},
      {"compact", "chapter|1|1/1000000000|0|0.000000|5000000000|5.000000|Intro\n"},
      {"csv",
       "chapter,1,1/1000000000,0,0.000000,5000000000,5.000000,Intro\nchapter,2,1/1000000000,5000000000,5."
       "000000,12000000000,12.000000,\"Main, part 1\"\n"},
      {"csv", "chapter,id=1,time_base=1/1000000000,start=0,start_time=0.000000,end=5000000000\n"},
  };
  // -sexagesimal times; a short time list would take them from a ".txt", so they are given
  // under the other extensions.
  const Form sexagesimal[] = {
      {"default",
       "[CHAPTER]\nid=1\ntime_base=1/1000000000\nstart=0\nstart_time=0:00:00.000000\nend=5000000000\n"
       "end_time=0:00:05.000000\nTAG:title=Intro\n[/CHAPTER]\n"},
      {"compact",
       "chapter|id=1|time_base=1/1000000000|start=0|start_time=0:00:00.000000|end=5000000000|end_time=0:00:"
       "05.000000|tag:title=Intro\n"},
      {"csv", "chapter,1,1/1000000000,0,0:00:00.000000,5000000000,0:00:05.000000,Intro\n"},
  };
  TLoadSystem loader;
  const auto expectRefused = [&](const Form &form, const char *ext) {
    SCOPED_TRACE(std::string(form.name) + " in " + ext);
    TSimpleChaps list = makeList(QString::fromLatin1(ext), QString::fromLatin1(form.text));
    EXPECT_EQ(loader.RecognizeTextFormat(list), 1) << list.FormatCode;
    EXPECT_EQ(
        list.ErrorText.toStdString(),
        QStringLiteral("ffprobe output in its %1 form, which is not read: ffprobe's JSON and XML output "
                       "are (ffprobe -show_chapters -of json, or -of xml)")
            .arg(QLatin1String(form.name))
            .toStdString());
  };
  for (const Form &form : forms)
    for (const char *ext : {".txt", ".csv", ".ini", ".chp", ".chf", ".tsv", ".qpf", ".cue"})
      expectRefused(form, ext);
  for (const Form &form : sexagesimal)
    for (const char *ext : {".csv", ".ini", ".chp", ".chf", ".tsv", ".qpf", ".cue"}) expectRefused(form, ext);
  // Text that only mentions such words stays a text of no format, without that reason.
  for (const char *text : {"chapter, the first\r\n", "[CHAPTERS]\r\nnothing\r\n", "chapters.chapter.x\r\n"}) {
    TSimpleChaps list = makeList(".txt", text);
    EXPECT_EQ(loader.RecognizeTextFormat(list), 1) << text;
    EXPECT_FALSE(list.ErrorText.contains(QLatin1String("ffprobe"))) << text;
  }
}

// Texts of other kinds than chapter lists, each as the real program wrote it (the fixtures'
// make.sh), are refused under every extension of a chapter text with what they are: ffprobe's
// text forms with each writer's options, -sexagesimal times and -show_entries fields, ffmpeg's
// metadata file, subtitles. mkvinfo's output and logs hold times, but fit no chapter list: a
// ".txt" says which of its lines. mkvmerge takes none of them as chapters either.
TEST(ChapterFormatRecognition, TextsOfOtherKindsAreRefusedSayingWhatTheyAre) {
  const QString probeForm = QStringLiteral(
      "ffprobe output in its %1 form, which is not read: ffprobe's JSON and XML output are (ffprobe "
      "-show_chapters -of json, or -of xml)");
  const QString fitsNone = QStringLiteral("a text that is no chapter list of a known kind: its line %1 (");
  struct Kind {
    QString file;
    QString reason;          // under every extension; for ".txt" only when `txtReason` is empty
    QString txtReason = {};  // what a ".txt" says, where the other extensions have no reason
  };
  std::vector<Kind> kinds = {
      {"subtitles.srt", "SRT subtitles, which hold no chapters"},
      {"subtitles.vtt", "WebVTT subtitles, which hold no chapters"},
      {"subtitles.ass", "SubStation Alpha subtitles, which hold no chapters"},
      {"ffmetadata.txt",
       "an ffmpeg metadata file (;FFMETADATA1), which is not read: ffprobe reads it, and its JSON and XML "
       "output are read (ffprobe -f ffmetadata -show_chapters -of json)"},
      {"mkvinfo.txt", "", fitsNone.arg(18)},
      {"mkvinfo-v.txt", "", fitsNone.arg(18)},
      {"mkvinfo-s.txt", "", fitsNone.arg(2)},
      {"ffmpeg-log.txt", "", fitsNone.arg(6)},
  };
  // Every ffprobe text is named by its writer, the word before its options ("compact=p=0:nk=1").
  const QDir folder(fixturePath(QStringLiteral("chaptertext/otherkinds")));
  for (const QString &name : folder.entryList({QStringLiteral("ffprobe.*")}, QDir::Files)) {
    const QString writer = name.section(u'.', 1, 1).section(u'=', 0, 0);
    kinds.push_back({name, probeForm.arg(writer)});
  }
  std::set<QString> listed;
  TLoadSystem loader;
  QTemporaryDir copies;
  ASSERT_TRUE(copies.isValid());
  for (const Kind &kind : kinds) {
    const QString &name = kind.file;
    listed.insert(name);
    SCOPED_TRACE(name.toStdString());
    const QString text = DecodeTextBytes(readFile(folder.filePath(name)));
    ASSERT_FALSE(text.isEmpty());
    for (const char *ext : {".txt", ".csv", ".ini", ".chp", ".chf", ".tsv", ".qpf", ".cue"}) {
      SCOPED_TRACE(ext);
      TSimpleChaps list = makeList(QString::fromLatin1(ext), text);
      EXPECT_EQ(loader.RecognizeTextFormat(list), 1) << "recognised as " << list.FormatCode;
      if (!kind.reason.isEmpty()) {
        EXPECT_EQ(list.ErrorText.toStdString(), kind.reason.toStdString());
      } else if (QLatin1String(ext) == QLatin1String(".txt")) {
        EXPECT_TRUE(list.ErrorText.startsWith(kind.txtReason)) << list.ErrorText.toStdString();
      }
    }
    const QString copy = copies.filePath(name.section(u'.', 0, -2) + QStringLiteral(".txt"));
    writeFile(copy, readFile(folder.filePath(name)));
    EXPECT_FALSE(mkvmergeReadsChapters(copy).has_value());
  }
  // No fixture is left out of the table.
  for (const QString &name : folder.entryList(QDir::Files))
    EXPECT_TRUE(listed.contains(name) || name == QLatin1String("make.sh")) << name.toStdString();

  // Logs whose times stand inside their lines (a log whose lines begin with a bare clock time has
  // the short time list's own shape and opens as one).
  const std::pair<const char *, QString> logs[] = {
      {"[12:00:01] Started\n[12:00:05] Stopped\n", fitsNone.arg(1)},
      {"2024-03-01 12:00:01 INFO start\n2024-03-01 12:00:09 INFO end\n", fitsNone.arg(1)},
      {"Progress: 100%\nMultiplexing took 2 seconds.\n",
       "a text without a chapter time at the start of a line, so no chapter list of a known kind"},
      {"x264 [info]: profile High\nencoded 1439 frames, 23.98 fps, 1800.00 kb/s\n",
       "a text without a chapter time at the start of a line, so no chapter list of a known kind"},
  };
  for (const auto &[log, reason] : logs) {
    SCOPED_TRACE(log);
    TSimpleChaps list = makeList(QStringLiteral(".txt"), QString::fromUtf8(log));
    EXPECT_EQ(loader.RecognizeTextFormat(list), 1) << "recognised as " << list.FormatCode;
    EXPECT_TRUE(list.ErrorText.startsWith(reason)) << list.ErrorText.toStdString();
  }
}

// A sheet whose only TRACK or INDEX lines are malformed is a CUE sheet: it is refused with the
// malformed line named, as mkvmerge names it, never as a sheet without such lines.
TEST(ChapterFormatRecognition, MalformedTrackAndIndexLinesAreNamedNotTakenAsMissing) {
  struct Case {
    const char *lines;  // after the FILE line
    const char *error;
  };
  const Case cases[] = {
      {"  TRACK 01 AUDIO\r\n    INDEX 01 00:00\r\n",
       R"(Line 3: "INDEX 01 00:00" is malformed: an INDEX line is INDEX, its number and a time MM:SS:FF.)"},
      {"  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n    INDEX 01 0a:00:00\r\n",
       R"(Line 4: "INDEX 01 0a:00:00" is malformed: an INDEX line is INDEX, its number and a time MM:SS:FF.)"},
      {"  TRACK 01 AUDIO\r\n    INDEX 01 00.00.00\r\n",
       R"(Line 3: "INDEX 01 00.00.00" is malformed: an INDEX line is INDEX, its number and a time MM:SS:FF.)"},
      {"  TRACK 01 AUDIO\r\n    INDEX 01 -00:00:00\r\n",
       R"(Line 3: "INDEX 01 -00:00:00" is malformed: an INDEX line is INDEX, its number and a time MM:SS:FF.)"},
      {"  TRACK 01 AUDIO\r\n    index\t00:00:00\r\n",
       "Line 3: \"index\t00:00:00\" is malformed: an INDEX line is INDEX, its number and a time MM:SS:FF."},
      {"  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00:00\r\n",
       R"(Line 3: "INDEX 01 00:00:00:00" is malformed: an INDEX line is INDEX, its number and a time MM:SS:FF.)"},
      {"  TRACK AUDIO\r\n    INDEX 01 00:00:00\r\n",
       R"(Line 2: "TRACK AUDIO" is malformed: a TRACK line is TRACK, its number and its type.)"},
      {"  TRACK 1x AUDIO\r\n    INDEX 01 00:00:00\r\n",
       R"(Line 2: "TRACK 1x AUDIO" is malformed: a TRACK line is TRACK, its number and its type.)"},
  };
  TLoadSystem loader;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.lines);
    TSimpleChaps list =
        makeList(".cue", QStringLiteral("FILE \"a.wav\" WAVE\r\n") + QString::fromUtf8(c.lines));
    ASSERT_EQ(loader.RecognizeTextFormat(list), 0) << list.ErrorText.toStdString();
    EXPECT_EQ(list.FormatCode, ChapterFormat::Cue);
    EXPECT_EQ(loader.ReadChapterText(list), 3);
    EXPECT_EQ(list.ErrorText.toStdString(), c.error);
  }
  // TRACK and INDEX count only as the first word of their line: a sheet whose only such words
  // stand in other lines lacks them.
  const std::pair<const char *, const char *> lacking[] = {
      {"REM TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n",
       "a CUE sheet without a TRACK line after its FILE line, so without chapters"},
      {"  TRACK 01 AUDIO\r\n    REM INDEX 01 00:00:00\r\n    TITLE \"INDEX 01 00:00:00\"\r\n",
       "a CUE sheet whose tracks have no INDEX line (such as INDEX 01 00:00:00), so without chapters"},
  };
  for (const auto &[lines, reason] : lacking) {
    SCOPED_TRACE(lines);
    TSimpleChaps list =
        makeList(".cue", QStringLiteral("FILE \"a.wav\" WAVE\r\n") + QString::fromUtf8(lines));
    EXPECT_EQ(loader.RecognizeTextFormat(list), 1);
    EXPECT_EQ(list.ErrorText.toStdString(), reason);
  }
}

TEST(ChapterFormatRecognition, LfOnlyTextsAreRecognisedLikeCrLf) {
  EXPECT_EQ(recognize(".ini", "[ChaptersX]\n1=00:00:00 Intro\n"), 10);
  EXPECT_EQ(recognize(".txt", "Intro = 00:00:00:00\nEnd = 00:01:00:00\n"), 9);
}

TEST(ChapterFormatRecognition, TextThatRunsThePatternIntoTheMatchLimitIsNotAFormat) {
  // A FILE line followed by many tracks without an INDEX line makes the CUE pattern backtrack
  // until the engine gives up at its match limit.
  const QString text = QString("FILE \"a.wav\" WAVE\r\n") + QString("  TRACK 01 AUDIO\r\n").repeated(20000);
  const TChapterFormatInfo *cue = FindChapterFormat(ChapterFormat::Cue);
  ASSERT_NE(cue, nullptr);
  const QString pattern = QString::fromUtf8(cue->recognitionPattern);
  EXPECT_EQ(engineMatch(pattern, text), PCRE2_ERROR_MATCHLIMIT)
      << "the text no longer reaches the engine's match limit; the test would prove nothing";

  // The recognition takes the engine's failure as "not this format", and does so quickly.
  QElapsedTimer timer;
  timer.start();
  int result = -1;
  EXPECT_EQ(recognize(".cue", text, &result), -1);
  EXPECT_EQ(result, 1);
  EXPECT_LT(timer.elapsed(), test::kEventTimeoutMs);
}

TEST(ChapterFormatRecognition, JsonKind) {
  TLoadSystem loader;
  nlohmann::json data;
  TSimpleChaps ok = makeList(".json", R"({"chapters":[{"id":0,"time_base":"1/1000","start":0}]})");
  EXPECT_EQ(loader.RecognizeJsonKind(ok, data), 0);
  EXPECT_EQ(ok.FormatCode, ChapterFormat::FfprobeJson);
  // A "chapters" list makes ffprobe output, also an empty one or one whose entries the reader
  // then refuses with a reason.
  for (const char *text : {R"({"chapters":[]})", R"({"chapters":[{"start":0}]})"}) {
    TSimpleChaps list = makeList(".json", text);
    EXPECT_EQ(loader.RecognizeJsonKind(list, data), 0) << text;
    EXPECT_EQ(list.FormatCode, ChapterFormat::FfprobeJson);
  }
  // JSON of another kind is refused with what it lacks.
  const std::pair<const char *, const char *> others[] = {
      {R"({"streams":[]})", R"(JSON without a "chapters" list as ffprobe writes it)"},
      {"[1]", R"(JSON whose top level is of the type array, not an object with a "chapters" list as ffprobe )"
              "writes it"},
      {R"({"chapters":{"0":{"time_base":"1/1000","start":0}}})",
       R"(its "chapters" is of the JSON type object, not a list (array) of chapters)"},
      {R"({"chapters":"none"})",
       R"(its "chapters" is of the JSON type string, not a list (array) of chapters)"},
  };
  for (const auto &[text, reason] : others) {
    TSimpleChaps list = makeList(".json", text);
    EXPECT_EQ(loader.RecognizeJsonKind(list, data), 1) << text;
    EXPECT_EQ(list.FormatCode, 0);
    EXPECT_EQ(list.ErrorText.toStdString(), reason);
  }
  // A file that is no JSON says where it breaks.
  TSimpleChaps broken = makeList(".json", "{\n  \"chapters\": [\n    {\"start\": 0,}\n  ]\n}");
  EXPECT_EQ(loader.RecognizeJsonKind(broken, data), 3);
  EXPECT_EQ(
      broken.ErrorText.toStdString(),
      "The file is no valid JSON: parse error at line 3, column 17: syntax error while parsing object key "
      "- unexpected '}'; expected string literal");
  TSimpleChaps huge = makeList(".json", R"({"chapters":[{"time_base":"1/1000","start":1E999}]})");
  EXPECT_EQ(loader.RecognizeJsonKind(huge, data), 3);
  EXPECT_EQ(huge.ErrorText.toStdString(), "The file is no valid JSON: number overflow parsing '1E999'");
}

// As mkvmerge reads them: the last name needs no line break after it.
TEST(LineReaders, OgmReadsTheLastNameWithOrWithoutALineBreak) {
  TLoadSystem loader;
  const QString text =
      "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Intro\r\nCHAPTER02=00:05:00\r\nCHAPTER02NAME=Part 2";
  TSimpleChaps list = makeList(".txt", text + "\r\n");
  EXPECT_EQ(loader.LoadOgmChapters(list), 0);
  EXPECT_EQ(rows(list),
            (std::vector<ChapterRow>{{"00:00:00.000", 0, "Intro"}, {"00:05:00", 300 * kSecond, "Part 2"}}));

  TSimpleChaps cut = makeList(".txt", text);
  EXPECT_EQ(loader.LoadOgmChapters(cut), 0);
  EXPECT_EQ(rows(cut), rows(list));

  TSimpleChaps lf = makeList(".txt", QString(text + "\r\n").replace("\r\n", "\n"));
  EXPECT_EQ(loader.LoadOgmChapters(lf), 0);
  EXPECT_EQ(rows(lf), rows(list));

  TSimpleChaps none = makeList(".txt", "nothing");
  EXPECT_EQ(loader.LoadOgmChapters(none), 2);
}

// The writer numbers chapters with as many digits as they need (CHAPTER1000 and up); the
// reader takes every one of them back, from the file, in both OGM extensions.
TEST(LineReaders, OgmRoundTripPastNineHundredNinetyNineChapters) {
  QTemporaryDir folder;
  for (const char *extension : {".txt", ".chp"}) {
    SCOPED_TRACE(extension);
    TSimpleChaps written;
    written.FormatCode = ChapterFormat::Ogm;
    written.FileExt = QString::fromLatin1(extension);
    constexpr int kCount = 1205;
    for (int i = 0; i < kCount; ++i) {
      TChapterData *chapter = written.AddChapter();
      chapter->StartNs = int64_t(i) * 7 * kSecond;
      chapter->StartText = QStringLiteral("%1:%2:%3.000")
                               .arg(i * 7 / 3600, 2, 10, QLatin1Char('0'))
                               .arg(i * 7 / 60 % 60, 2, 10, QLatin1Char('0'))
                               .arg(i * 7 % 60, 2, 10, QLatin1Char('0'));
      chapter->Name = QStringLiteral("Chapter %1").arg(i + 1);
    }
    const QString file = folder.filePath(QStringLiteral("long") + QString::fromLatin1(extension));
    ASSERT_TRUE(written.SaveToFile(file)) << written.ErrorText.toStdString();
    const QByteArray bytes = readFile(file);
    ASSERT_TRUE(bytes.contains("\r\nCHAPTER1000=01:56:33.000\r\nCHAPTER1000NAME=Chapter 1000\r\n"));

    // Recognised by its first lines, then read whole.
    TLoadSystem loader;
    TSimpleChaps read = makeList(written.FileExt, QString::fromUtf8(bytes));
    ASSERT_EQ(loader.RecognizeTextFormat(read), 0);
    EXPECT_EQ(read.FormatCode, std::string(extension) == ".txt" ? ChapterFormat::Ogm : ChapterFormat::OgmChp);
    ASSERT_EQ(loader.ReadChapterText(read), 0);
    ASSERT_EQ(read.Count(), kCount);
    EXPECT_EQ(rows(read), rows(written));
  }
}

TEST(LineReaders, TabListNamesAndThumbnail) {
  TLoadSystem loader;
  TSimpleChaps list = makeList(".txt",
                               "00:01:00.000\t \tA\\nB\\nC\\nD\\nE\t00:01:30\r\n"
                               "00:02:00.5\t \tOnly\t00:02:10.250\r\n"
                               "00:03:00.000\t \tno thumbnail\r\n");
  ASSERT_EQ(loader.LoadTabList(list), 0);
  ASSERT_EQ(list.Count(), 2);
  const TChapterData *first = list.GetChapter(0);
  EXPECT_EQ(first->StartNs, 60 * kSecond);
  EXPECT_EQ(first->Name, "A");
  EXPECT_EQ(first->Name2, "B");
  EXPECT_EQ(first->Name3, "C");
  EXPECT_EQ(first->Name4, "D\\nE");
  EXPECT_EQ(first->ExtraText, "00:01:30.000");
  EXPECT_EQ(first->ExtraNs, 90 * kSecond);
  const TChapterData *second = list.GetChapter(1);
  EXPECT_EQ(second->StartNs, 120 * kSecond + 500000000);
  EXPECT_EQ(second->Name, "Only");
  EXPECT_EQ(second->Name2, "");
  EXPECT_EQ(second->ExtraText, "00:02:10.250");
  EXPECT_EQ(second->ExtraNs, 130 * kSecond + 250000000);
}

TEST(LineReaders, SimpleLineFormats) {
  TLoadSystem loader;
  struct Case {
    int code;
    const char *text;
    std::vector<ChapterRow> expected;
  };
  const std::vector<Case> cases = {
      {7,
       " :*: 00:00:00.000 :*: Intro :*: \r\n :*: 00:01:00 :*: Next :*: ",
       {{"00:00:00.000", 0, "Intro"}, {"00:01:00", 60 * kSecond, "Next"}}},
      {9,
       "Title\r\nIntro = 00:00:01:50\r\nEnd = 00:01:00:00\r\n",
       {{"00:00:01:50", 1500000000, "Intro"}, {"00:01:00:00", 60 * kSecond, "End"}}},
      {10,
       "[ChaptersX]\r\n1=00:00:00 Intro\r\n2=00:01:05 Second part\r\n",
       {{"00:00:00", 0, "Intro"}, {"00:01:05", 65 * kSecond, "Second part"}}},
      {16, "00:00:00.000\r\n00:05:00.000", {{"00:00:00.000", 0, ""}, {"00:05:00.000", 300 * kSecond, ""}}},
      {17,
       "--custom-chapters=00:00:00.000;00:01:00.500",
       {{"00:00:00.000", 0, ""}, {"00:01:00.500", 60 * kSecond + 500000000, ""}}},
      {18,
       "BeSplit -fps 23.976 -split( 120.000 240.000 )",
       {{"120.000", 120 * kSecond, ""}, {"240.000", 240 * kSecond, ""}}},
      {24,
       "0:00 Intro\r\n1:05:30 \xE2\x96\xB6 Finale\r\n12:00 Ende",
       {{"0:00", 0, "Intro"}, {"1:05:30", 3930 * kSecond, "Finale"}, {"12:00", 720 * kSecond, "Ende"}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    TSimpleChaps list = makeList(".txt", QString::fromUtf8(c.text));
    list.FormatCode = c.code;
    EXPECT_EQ(loader.ReadChapterText(list), 0);
    EXPECT_EQ(rows(list), c.expected);
  }
}

// A sign before a time is refused with its line: the patterns find the digits after it, and
// "-00:00:01" read as a time one second after the start would be another chapter than the
// file's. A dash right after a digit parts two times and is no sign.
TEST(LineReaders, SignedTimesAreRefusedWithTheirLine) {
  struct Case {
    int code;
    const char *text;
    const char *line;  // as the error names it: number and text
  };
  const Case cases[] = {
      {5, "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=a\r\nCHAPTER02=-00:00:01.000\r\nCHAPTER02NAME=b\r\n",
       "Line 3: \"CHAPTER02=-00:00:01.000\""},
      {5, "CHAPTER01=00:00:00.000\nCHAPTER01NAME=a\nCHAPTER02=+0:00:01\nCHAPTER02NAME=b\n",
       "Line 3: \"CHAPTER02=+0:00:01\""},
      {6,
       "CHAPTER01=\xE2\x88\x92"
       "00:00:01.000\r\nCHAPTER01NAME=a\r\n",
       "Line 1: \"CHAPTER01=\xE2\x88\x92"
       "00:00:01.000\""},
      {8, "00:00:00.000\t \ta\t00:00:00\r\n-00:00:01.000\t \tb\t00:00:00\r\n",
       "Line 2: \"-00:00:01.000\t \tb\t00:00:00\""},
      {7, " :*: 00:00:00.000 :*: Intro :*: \r\n :*: -00:01:00 :*: Next :*: ",
       "Line 2: \":*: -00:01:00 :*: Next :*:\""},
      {13, "00:00:00.000 : en:Intro\r\n-00:01:00.000 : en:Next\r\n\r\n",
       "Line 2: \"-00:01:00.000 : en:Next\""},
      {16, "00:00:00.000\r\n-00:05:00.000", "Line 2: \"-00:05:00.000\""},
      {17, "--custom-chapters=00:00:00.000;-00:01:00.500",
       "Line 1: \"--custom-chapters=00:00:00.000;-00:01:00.500\""},
      {18, "BeSplit -split( 120.000 -240.000 )", "Line 1: \"BeSplit -split( 120.000 -240.000 )\""},
      {24, "0:00 Intro\r\n-1:30 Next", "Line 2: \"-1:30 Next\""},
  };
  TLoadSystem loader;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    TSimpleChaps list = makeList(".txt", QString::fromUtf8(c.text));
    list.FormatCode = c.code;
    EXPECT_EQ(loader.ReadChapterText(list), 3);
    EXPECT_EQ(list.ErrorText.toStdString(),
              std::string(c.line) +
                  " is malformed: its time has a sign, but chapter times are never negative and are written "
                  "without one.");
  }
  // Two times parted by a dash are two times.
  TSimpleChaps range = makeList(".txt", "00:00:00.000-00:05:00.000\r\n");
  range.FormatCode = ChapterFormat::TimeList;
  EXPECT_EQ(loader.ReadChapterText(range), 0);
  EXPECT_EQ(rows(range),
            (std::vector<ChapterRow>{{"00:00:00.000", 0, ""}, {"00:05:00.000", 300 * kSecond, ""}}));
}

TEST(LineReaders, ShortTimeListKeepsNamesThatBeginWithNonAsciiLetters) {
  TLoadSystem loader;
  TSimpleChaps list =
      makeList(".txt", QString::fromUtf8("0:00 \xC3\x84rger im Paradies\n2:00 \xE2\x98\x85\n"));
  ASSERT_EQ(loader.LoadMinuteSecondList(list), 0);
  EXPECT_EQ(rows(list),
            (std::vector<ChapterRow>{{"0:00", 0, QString::fromUtf8("\xC3\x84rger im Paradies")},
                                     {"2:00", 120 * kSecond, QString::fromUtf8("\xE2\x98\x85")}}));
}

TEST(LineReaders, MultiLanguageNamesDependOnTheEditor) {
  const QString text =
      "00:00:00.000 : en:Intro / de:Einleitung / fr:Intro FR / es:Intro ES / it:Intro IT\r\n"
      "00:01:00.000 : en:Only\r\n\r\n"
      "00:02:00.000 : en:After the empty line\r\n";
  struct Case {
    int editor;
    QStringList first;  // Name .. Name4 of the first chapter
    QString second;
  };
  const Case cases[] = {
      {3, {"Intro", "Einleitung", "Intro FR", "Intro ES / Intro IT"}, "Only"},
      {2, {"en:Intro / de:Einleitung / fr:Intro FR / es:Intro ES / it:Intro IT", "", "", ""}, "Only"},
      {1, {"en:Intro / de:Einleitung / fr:Intro FR / es:Intro ES / it:Intro IT", "", "", ""}, "en:Only"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.editor);
    TLoadSystem loader(std::make_shared<TNoWindowLoadTarget>(c.editor));
    TSimpleChaps list = makeList(".txt", text);
    ASSERT_EQ(loader.LoadMultiLanguageList(list), 0);
    ASSERT_EQ(list.Count(), 2);
    const TChapterData *first = list.GetChapter(0);
    EXPECT_EQ((QStringList{first->Name, first->Name2, first->Name3, first->Name4}), c.first);
    EXPECT_EQ(list.GetChapter(1)->Name, c.second);
    EXPECT_EQ(list.GetChapter(1)->StartNs, 60 * kSecond);
  }
  // A block without a closing empty line is still read.
  TLoadSystem loader;
  TSimpleChaps open = makeList(".txt", "00:00:00.000 : en:Intro\r\n");
  EXPECT_EQ(loader.LoadMultiLanguageList(open), 0);
  EXPECT_EQ(open.Count(), 1);
}

class DiscFolderScan : public QuillonHomeTest {};

TEST_F(DiscFolderScan, DiscStructuresAndPlainFolders) {
  TLoadSystem loader;
  writeFile(homeFile("bd/BDMV/PLAYLIST/00001.mpls"), "x");
  writeFile(homeFile("bd/BDMV/PLAYLIST/00002.mpls"), "x");
  EXPECT_TRUE(loader.ScanDiscFolder(homeFile("bd")));
  EXPECT_EQ(loader.FileNames,
            (QStringList{homeFile("bd/BDMV/PLAYLIST/00001.mpls"), homeFile("bd/BDMV/PLAYLIST/00002.mpls")}));

  // Lower-case names, as some mounts show them.
  writeFile(homeFile("dvd/video_ts/VTS_01_0.IFO"), "x");
  writeFile(homeFile("dvd/video_ts/VIDEO_TS.IFO"), "x");
  EXPECT_TRUE(loader.ScanDiscFolder(homeFile("dvd")));
  EXPECT_EQ(loader.FileNames, QStringList{homeFile("dvd/video_ts/VTS_01_0.IFO")});

  QDir().mkpath(homeFile("nopl/BDMV"));
  EXPECT_FALSE(loader.ScanDiscFolder(homeFile("nopl")));
  EXPECT_TRUE(loader.FileNames.isEmpty());

  writeFile(homeFile("plain/a.txt"), "x");
  QDir().mkpath(homeFile("plain/sub"));
  EXPECT_TRUE(loader.ScanDiscFolder(homeFile("plain")));
  EXPECT_EQ(loader.FileNames, (QStringList{homeFile("plain/a.txt"), homeFile("plain/sub")}));

  EXPECT_FALSE(loader.ScanDiscFolder(homeFile("missing")));
}

TEST_F(DiscFolderScan, FileListsKeepExistingFiles) {
  TLoadSystem loader;
  writeFile(homeFile("a.txt"), "x");
  writeFile(homeFile("b.txt"), "x");
  EXPECT_TRUE(
      loader.SetFilesFromList(homeFile("a.txt") + "|" + homeFile("missing.txt") + "||" + homeFile("b.txt")));
  EXPECT_EQ(loader.FileNames, (QStringList{homeFile("a.txt"), homeFile("b.txt")}));
  EXPECT_FALSE(loader.SetFilesFromList(homeFile("x.txt") + "|" + homeFile("y.txt")));
  EXPECT_EQ(loader.FileNames.size(), 2);
}

// Shapes that chapter lists from other tools use: OGM times with one-digit hours, lists of
// "time,name" or "time<TAB>name" whose times carry a fraction, named lists with two-digit hours.
TEST(RealWorldChapterTexts, RecognisedAndReadWithTheirFractions) {
  struct Case {
    const char *ext;
    const char *text;
    int code;
    std::vector<ChapterRow> expected;
  };
  const std::vector<Case> cases = {
      {".txt",
       "CHAPTER01=0:00:00.000\nCHAPTER01NAME=Intro\nCHAPTER02=0:17:02.148\nCHAPTER02NAME=Middle\n"
       "CHAPTER03=1:05:00.5\nCHAPTER03NAME=Late\nCHAPTER04=10:00:00\nCHAPTER04NAME=Ten\n",
       ChapterFormat::Ogm,
       {{"0:00:00.000", 0, "Intro"},
        {"0:17:02.148", 1022148000000, "Middle"},
        {"1:05:00.5", 3900500000000, "Late"},
        {"10:00:00", 36000 * kSecond, "Ten"}}},
      {".chp",
       "CHAPTER01=0:17:02.148\r\nCHAPTER01NAME=Middle\r\n",
       ChapterFormat::OgmChp,
       {{"0:17:02.148", 1022148000000, "Middle"}}},
      {".txt",
       "0:00:00.000,Intro\n0:17:02.148,Middle\n1:02:03.5, Late\n",
       ChapterFormat::ShortTimeList,
       {{"0:00:00.000", 0, "Intro"},
        {"0:17:02.148", 1022148000000, "Middle"},
        {"1:02:03.5", 3723500000000, "Late"}}},
      {".txt",
       "0:00:00.000\tIntro\n0:17:02.148\tMiddle",
       ChapterFormat::ShortTimeList,
       {{"0:00:00.000", 0, "Intro"}, {"0:17:02.148", 1022148000000, "Middle"}}},
      {".txt",
       "00:00:00.000 Intro\r\n00:17:02.148 Middle\r\n",
       ChapterFormat::ShortTimeList,
       {{"00:00:00.000", 0, "Intro"}, {"00:17:02.148", 1022148000000, "Middle"}}},
      {".txt", "17:02.148 Middle\n", ChapterFormat::ShortTimeList, {{"17:02.148", 1022148000000, "Middle"}}},
      // Times alone stay a time list, whatever separates them.
      {".txt",
       "00:00:00.000 00:05:00.000;00:06:00.000\r\n",
       ChapterFormat::TimeList,
       {{"00:00:00.000", 0, ""}, {"00:05:00.000", 300 * kSecond, ""}, {"00:06:00.000", 360 * kSecond, ""}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    TLoadSystem loader;
    TSimpleChaps list = makeList(c.ext, QString::fromUtf8(c.text));
    ASSERT_EQ(loader.RecognizeTextFormat(list), 0);
    EXPECT_EQ(list.FormatCode, c.code);
    EXPECT_EQ(loader.ReadChapterText(list), 0);
    EXPECT_EQ(rows(list), c.expected);
  }
}

class RealWorldOgm : public QuillonHomeTest {};

// mkvmerge refuses a signed OGM time, naming its line; so does the reader here, rather than
// reading the time without its sign.
TEST_F(RealWorldOgm, SignedTimesAreRefusedAsMkvmergeRefusesThem) {
  for (const char *time : {"-00:00:01.000", "+00:00:01.000", "-0:00:01"}) {
    SCOPED_TRACE(time);
    const QByteArray text =
        QByteArray("CHAPTER01=00:00:00.000\nCHAPTER01NAME=a\nCHAPTER02=") + time + "\nCHAPTER02NAME=b\n";
    writeFile(homeFile("ogm.txt"), text);
    QByteArray message;
    EXPECT_FALSE(mkvmergeReadsChapters(homeFile("ogm.txt"), &message));
    EXPECT_TRUE(message.contains(QByteArray("CHAPTER02=") + time)) << message.toStdString();

    TLoadSystem loader;
    TSimpleChaps list = makeList(".txt", QString::fromUtf8(text));
    ASSERT_EQ(loader.RecognizeTextFormat(list), 0);
    EXPECT_EQ(loader.ReadChapterText(list), 3);
    EXPECT_TRUE(
        list.ErrorText.startsWith(QStringLiteral("Line 3: \"CHAPTER02=%1\" is malformed: ").arg(time)))
        << list.ErrorText.toStdString();
  }
}

// mkvmerge reads OGM chapter text too: the same times and names.
TEST_F(RealWorldOgm, OneDigitHoursReadAsMkvmergeReadsThem) {
  const QByteArray text =
      "CHAPTER01=0:00:00.000\nCHAPTER01NAME=Intro\nCHAPTER02=0:17:02.148\nCHAPTER02NAME=Middle\n"
      "CHAPTER03=1:05:00.5\nCHAPTER03NAME=Late\n";
  writeFile(homeFile("ogm.txt"), text);
  QByteArray message;
  const std::optional<QByteArray> extracted = mkvmergeReadsChapters(homeFile("ogm.txt"), &message);
  ASSERT_TRUE(extracted) << message.toStdString();
  TMkChapters theirs;
  QString error;
  ASSERT_TRUE(theirs.LoadFromText(QString::fromUtf8(*extracted), false, error)) << error.toStdString();

  TLoadSystem loader;
  TSimpleChaps list = makeList(".txt", QString::fromUtf8(text));
  ASSERT_EQ(loader.RecognizeTextFormat(list), 0);
  ASSERT_EQ(loader.ReadChapterText(list), 0);
  ASSERT_EQ(list.Count(), theirs.Editions[0]->Chapters.Count());
  for (int i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list.GetChapter(i)->StartNs, theirs.Editions[0]->Chapters[i]->StartNs) << i;
    EXPECT_EQ(list.GetChapter(i)->Name, theirs.Editions[0]->Chapters[i]->Name) << i;
  }
}
