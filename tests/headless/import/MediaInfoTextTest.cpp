// MediaInfo's report of a file with chapters, as the real mediainfo prints it (the fixtures'
// make.sh), reads as MediaInfo means it: each chapter line's names without the padding and the
// colon, every language tag MediaInfo prints as the name's language, a colon within a name kept
// in it, and each chapter once.
#include "headless/import/ChapterImport.h"
#include "model/base/TextFiles.h"
#include "model/chapters/LanguageNames.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"

#include "support/TestSupport.h"

#include <QDir>

#include <set>

using namespace quillon;
using namespace quillon::test;

namespace {

namespace F = ChapterFormat;

constexpr int64_t kMs = 1000000;

// A name with its language tag, "" for none.
struct Named {
  QString language;
  QString name;
  bool operator==(const Named &) const = default;
};

void PrintTo(const Named &named, std::ostream *os) {
  *os << "{" << named.language.toStdString() << ", " << named.name.toStdString() << "}";
}

struct Chapter {
  int64_t startNs;
  std::vector<Named> names;
  bool operator==(const Chapter &) const = default;
};

void PrintTo(const Chapter &chapter, std::ostream *os) {
  *os << chapter.startNs << ":";
  for (const Named &named : chapter.names) PrintTo(named, os);
}

// The text of a chapter line as MediaInfo prints its names.
QString printed(const std::vector<Named> &names) {
  QStringList parts;
  for (const Named &named : names)
    parts << (named.language.isEmpty() ? named.name : named.language + u':' + named.name);
  return parts.join(QStringLiteral(" - "));
}

struct Read {
  int recognised = -1;
  int result = -1;
  QString errorText;
  QStringList notes;
  TSimpleChaps list;
};

Read read(const QString &text, int editor) {
  TLoadSystem loader(std::make_shared<TNoWindowLoadTarget>(editor));
  Read read;
  read.list.FileExt = QStringLiteral(".txt");
  read.list.Text = text;
  if (loader.RecognizeTextFormat(read.list) != 0) {
    read.errorText = read.list.ErrorText;
    return read;
  }
  read.recognised = read.list.FormatCode;
  read.result = loader.ReadChapterText(read.list);
  read.errorText = read.list.ErrorText;
  read.notes = read.list.LoadNotes;
  return read;
}

// The chapters the Matroska editor makes of a list: one display per name, with its language.
std::vector<Chapter> matroskaChapters(const TSimpleChaps &list) {
  TMkChapters set;
  set.ImportSimpleChaps(list, false);
  std::vector<Chapter> chapters;
  if (set.Count() == 0)
    return chapters;
  const TEditionEntry &edition = *set.Editions[0];
  for (int i = 0; i < edition.Chapters.Count(); ++i) {
    const TChapterAtom &atom = *edition.Chapters[i];
    Chapter chapter{atom.StartNs, {}};
    for (int d = 0; d < atom.Displays.Count(); ++d)
      chapter.names.push_back({atom.Displays[d]->LanguagesIETF.join(u','), atom.Displays[d]->ChapterString});
    chapters.push_back(chapter);
  }
  return chapters;
}

QString repeatNote(int from, int to, int firstFrom, int firstTo) {
  return QStringLiteral(
             "Lines %1 to %2 repeat the chapters of lines %3 to %4 and were not read a second time.")
      .arg(from)
      .arg(to)
      .arg(firstFrom)
      .arg(firstTo);
}

QString unreadNote(int line, const QString &text) {
  return QStringLiteral(
             "Line %1: \"%2\" holds a time but was not read: it is no chapter line of this format.")
      .arg(line)
      .arg(text);
}

// The line of a text that holds `what`, counted from 1.
int lineHolding(const QString &text, const QString &what, int occurrence = 1) {
  const QStringList lines = text.split(u'\n');
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].contains(what) && --occurrence == 0)
      return i + 1;
  return 0;
}

}  // namespace

// Every report in the fixtures, read for the Matroska editor (which keeps each name with its
// language), the OGG/OGM editor and the converter (one name, its tag left out; several names
// stay one text) and the multiAVCHD editor (up to four names without tags). Where MediaInfo
// leaves something out (an undetermined language has no tag), the reading says no more than the
// report.
TEST(MediaInfoText, EveryReportReadsAsMediaInfoMeansIt) {
  const std::vector<Named> ffmpegNames[] = {{{"", "One"}}, {{"", "Two: the middle"}}, {{"", "Three / Four"}}};
  const std::vector<Chapter> ffmpegChapters = {
      {0, ffmpegNames[0]}, {1000 * kMs, ffmpegNames[1]}, {2500 * kMs, ffmpegNames[2]}};
  struct Report {
    QString file;
    std::vector<Chapter> chapters;
    bool repeated = false;    // a second Menu block repeats the first
    QString unreadLine = {};  // the chapter line of a further block, named as not read
  };
  const Report reports[] = {
      {"mkvmerge-languages.mka.txt",
       {{0, {{"en", "Intro: the start"}, {"de-DE", "Anfang"}}},
        // "und" is printed without its tag
        {1500 * kMs, {{"", "AC/DC / Back in Black"}}},
        {2250 * kMs, {{"de", "de:Teil 3"}}},
        {3000 * kMs, {{"gsw-CH", "Ende"}}}}},
      {"mkvmerge-shapes.mkv.txt",
       {{0, {{"en", "No language"}}},
        {500 * kMs, {{"", "Undetermined"}}},
        {1000 * kMs, {{"en-US", "Country"}}},
        {1500 * kMs, {{"gsw", "Three letters"}}},
        {2000 * kMs, {{"sr-Latn-RS", "Script: Latin"}}},
        {2500 * kMs, {{"", "Act 2: 00:01:00"}}}}},
      {"mkvmerge-displays.mka.txt",
       {{0, {{"", "One"}, {"de", "Eins"}}},
        // The undetermined second name "Zwei" has no tag that would part it from the first.
        {1000 * kMs, {{"en", "Two - Zwei"}}},
        {2000 * kMs, {{"en", "Three: more"}, {"de-AT", "Drei / vier"}, {"it", "Tre"}}},
        {3000 * kMs, {{"en", ""}}}},
       false,
       "00:00:00.000                             : en:Second edition"},
      {"ffmpeg.mkv.txt", ffmpegChapters},
      {"ffmpeg.mka.txt", ffmpegChapters},
      {"ffmpeg.mp4.txt", ffmpegChapters, true},
      {"ffmpeg.m4a.txt", ffmpegChapters, true},
      {"ffmpeg.m4b.txt", ffmpegChapters, true},
  };
  const QDir folder(fixturePath(QStringLiteral("chaptertext/mediainfo")));
  std::set<QString> listed;
  for (const Report &report : reports) {
    SCOPED_TRACE(report.file.toStdString());
    listed.insert(report.file);
    const QString text = DecodeTextBytes(readFile(folder.filePath(report.file)));
    ASSERT_FALSE(text.isEmpty());
    QStringList notes;
    if (report.repeated) {
      const QString first = ffmpegNames[0].front().name;
      const QString last = ffmpegNames[2].front().name;
      notes << repeatNote(lineHolding(text, first, 2), lineHolding(text, last, 2), lineHolding(text, first),
                          lineHolding(text, last));
    }
    if (!report.unreadLine.isEmpty())
      notes << unreadNote(lineHolding(text, report.unreadLine), report.unreadLine);

    const Read matroska = read(text, aeMatroska);
    ASSERT_EQ(matroska.recognised, F::MultiLanguage) << matroska.errorText.toStdString();
    EXPECT_EQ(matroska.result, 0) << matroska.errorText.toStdString();
    EXPECT_EQ(matroska.notes, notes);
    EXPECT_EQ(matroskaChapters(matroska.list), report.chapters);

    for (const int editor : {aeOGG, aeConverter, aeAVCHD}) {
      SCOPED_TRACE(editor);
      const Read list = read(text, editor);
      EXPECT_EQ(list.result, 0) << list.errorText.toStdString();
      EXPECT_EQ(list.notes, notes);
      ASSERT_EQ(list.list.Count(), qsizetype(report.chapters.size()));
      for (int i = 0; i < list.list.Count(); ++i) {
        const TChapterData &chapter = *list.list.GetChapter(i);
        const std::vector<Named> &names = report.chapters[size_t(i)].names;
        EXPECT_EQ(chapter.StartNs, report.chapters[size_t(i)].startNs);
        QStringList expected, got{chapter.Name, chapter.Name2, chapter.Name3, chapter.Name4};
        if (editor == aeAVCHD) {
          for (const Named &named : names) expected << named.name;
          while (expected.size() < 4) expected << QString();
        } else {
          expected = {names.size() > 1 ? printed(names) : names.front().name, "", "", ""};
        }
        EXPECT_EQ(got, expected);
      }
    }
  }
  for (const QString &name : folder.entryList(QDir::Files))
    EXPECT_TRUE(listed.contains(name) || name == QLatin1String("make.sh")) << name.toStdString();
}

// The shapes of a chapter line's names, as MediaInfo versions print them or people write them: a
// tag of every BCP 47 shape or an empty one, names parted by " - " or (older versions) " / ", and
// names whose colons, slashes and dashes are no language.
TEST(MediaInfoText, NamesAreSplitAtLanguageTagsOnly) {
  struct Case {
    const char *text;
    std::vector<Named> names;
  };
  const Case cases[] = {
      {"en:Intro", {{"en", "Intro"}}},
      {"und:One", {{"und", "One"}}},
      {":One", {{"", "One"}}},
      {"de-DE:Erster Akt", {{"de-DE", "Erster Akt"}}},
      {"gsw:Drü", {{"gsw", "Drü"}}},
      {"sr-Latn-RS:Uvod", {{"sr-Latn-RS", "Uvod"}}},
      {"es-419:Intro", {{"es-419", "Intro"}}},
      {"One", {{"", "One"}}},
      {"", {{"", ""}}},
      {"en:", {{"en", ""}}},
      {"Intro: the start", {{"", "Intro: the start"}}},
      {"Act: One", {{"", "Act: One"}}},  // a tag is printed in its normal letter case
      {"EN:Intro", {{"", "EN:Intro"}}},
      {"Part 1: 00:01:00 - Reprise", {{"", "Part 1: 00:01:00 - Reprise"}}},
      {"en:Intro: the start - de-DE:Anfang", {{"en", "Intro: the start"}, {"de-DE", "Anfang"}}},
      {"One - de:Eins", {{"", "One"}, {"de", "Eins"}}},
      {"en:Intro / de:Einleitung / fr:Intro FR", {{"en", "Intro"}, {"de", "Einleitung"}, {"fr", "Intro FR"}}},
      {"en:AC/DC / Back in Black - Live", {{"en", "AC/DC / Back in Black - Live"}}},
      {"en:Rock - Pop: Mix", {{"en", "Rock - Pop: Mix"}}},
      {"en:Before - und:After", {{"en", "Before"}, {"und", "After"}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<Named> names;
    for (const TLanguageName &name : SplitLanguageNames(QString::fromUtf8(c.text)))
      names.push_back({name.Language, name.Name});
    EXPECT_EQ(names, c.names);
  }
}

// Lines of the shapes above, in a list of their own, reach the chapter names as the split says,
// padded or not; a list whose only lines have no language is no short list of names beginning
// with a colon.
TEST(MediaInfoText, HandWrittenLinesOfEveryShape) {
  const QString text = QString::fromUtf8(
      "00:00:00.000                             : und:One\n"
      "00:00:01.000                             : :Two\n"
      "00:00:02.000 : de-DE:Erster Akt\n"
      "00:00:03.000                             : Four: the end\n"
      "00:00:04.000                             :\n");
  const Read matroska = read(text, aeMatroska);
  ASSERT_EQ(matroska.recognised, F::MultiLanguage) << matroska.errorText.toStdString();
  EXPECT_EQ(matroska.notes, QStringList());
  const std::vector<Chapter> chapters = {{0, {{"und", "One"}}},
                                         {1000 * kMs, {{"", "Two"}}},
                                         {2000 * kMs, {{"de-DE", "Erster Akt"}}},
                                         {3000 * kMs, {{"", "Four: the end"}}},
                                         {4000 * kMs, {}}};
  EXPECT_EQ(matroskaChapters(matroska.list), chapters);
  const Read ogg = read(text, aeOGG);
  QStringList names;
  for (int i = 0; i < ogg.list.Count(); ++i) names << ogg.list.GetChapter(i)->Name;
  EXPECT_EQ(names, (QStringList{"One", "Two", "Erster Akt", "Four: the end", ""}));
}
