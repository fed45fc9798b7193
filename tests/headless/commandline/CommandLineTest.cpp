/*
 * Checks the command line twice over: tab names and forwarded text directly in the test process,
 * and the split job by starting the built program and looking at what it leaves behind. A split
 * test writes its inputs into a temporary folder, run() starts the job there and returns exit
 * status and output as a JobRun, and files(), readPart() or a byte comparison then show what was
 * written. Several tests also give the same files to TLoadSystem with a recording target, so that
 * the job and the window are held to the same reasons. The job refuses to write over files that
 * exist, so a test that splits one source repeatedly must first remove the earlier parts.
 */
#include "headless/commandline/CommandLine.h"
#include "headless/import/ChapterImport.h"
#include "headless/import/RecordingLoadTarget.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. runWithRawArguments() passes it to posix_spawn, so
// that child gets the environment of the test unchanged, whereas run() takes the display variables
// out.
extern char **environ;

namespace quillon {
namespace {

// One minute in nanoseconds, the unit of StartNs and of the values given to NsToTime. It exceeds
// 32 bits, so products with an int chapter number are computed in 64 bits.
constexpr int64_t kMinute = 60'000'000'000;

TEST(CommandLine, TabIdentifiersAreExact) {
  // The match is exact: the second list shows that another letter case, a trailing space, an empty
  // text and a name without its "qn" are each refused.
  for (const char *name : {"qnOGG", "qnMatroska", "qnMTTags", "qnConverter", "qnAVCHD"})
    EXPECT_TRUE(IsTabIdentifier(QString::fromLatin1(name))) << name;
  for (const char *name : {"qnogg", "qnMatroska ", "", "qnTags", "OGG"})
    EXPECT_FALSE(IsTabIdentifier(QString::fromLatin1(name))) << name;
}

TEST(CommandLine, ForwardedTextKeepsTheSendersPathAsFirstParameter) {
  // Both "\r\n" and "\n" separate parameters, mixed here in one message, and neither leaves a
  // stray "\r" or an empty entry. Four entries come out, yet Count is 3, because the path of the
  // sender at index 0 is not counted. Code that loops over the parameters has to allow for that
  // difference.
  const TGUIcli cli(QStringLiteral("/usr/bin/quillon\r\n-l\nqnOGG\n/m/a.txt"));
  EXPECT_EQ(cli.Count, 3);
  EXPECT_EQ(cli.Parameters, (QStringList{"/usr/bin/quillon", "-l", "qnOGG", "/m/a.txt"}));
}

struct JobRun {
  // Stays -1 when the program did not start, did not end in time or was ended by a signal. A
  // comparison with 0 or 1 therefore fails in those cases too.
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
  // The problem lines, without the usage text that may follow them.
  QStringList errorLines() const {
    // The prefix "quillon: " marks a problem line. The usage text starts with "usage: quillon" and
    // so drops out, which lets a test count problems whether or not the usage follows them.
    QStringList lines = QString::fromUtf8(err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString &line) { return !line.startsWith(QStringLiteral("quillon: ")); });
    return lines;
  }
  bool showsUsage() const { return err.contains("usage: quillon -S MODE NUMBERS"); }
};

// A chapter XML file with one edition per count, chapters one minute apart from minute 1.
void writeChapterXml(const QString &path, const std::vector<int> &editions) {
  // With {5, 3} the file holds chapters "E1 C1" to "E1 C5" and then "E2 C1" to "E2 C3". Names
  // carry edition and number, so a test can tell from a written part which source chapters went
  // into it. Each edition is flagged as default, so the flag does not single one out.
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Chapters>\n";
  int edition = 0;
  for (int count : editions) {
    xml += "  <EditionEntry>\n    <EditionFlagDefault>1</EditionFlagDefault>\n";
    // Chapter i starts at minute i + 1 and ends half a minute later: the first runs from 00:01:00
    // to 00:01:30. No chapter starts at 0, so a first part starting at 0 shows that the job moved
    // the times. The two-text arg() fills %1 and %2 together, and the later calls fill %3 and %4.
    for (int i = 0; i < count; ++i)
      xml += QStringLiteral(
                 "    <ChapterAtom><ChapterTimeStart>%1</ChapterTimeStart>"
                 "<ChapterTimeEnd>%2</ChapterTimeEnd><ChapterDisplay><ChapterString>E%3 C%4"
                 "</ChapterString><ChapterLanguage>eng</ChapterLanguage></ChapterDisplay></ChapterAtom>\n")
                 .arg(NsToTime(TimeFormat::Nanos, (i + 1) * kMinute),
                      NsToTime(TimeFormat::Nanos, (i + 1) * kMinute + kMinute / 2))
                 .arg(edition + 1)
                 .arg(i + 1)
                 .toUtf8();
    xml += "  </EditionEntry>\n";
    ++edition;
  }
  xml += "</Chapters>\n";
  test::writeFile(path, xml);
}

// OGM chapters with the same times as writeChapterXml, from minute 1 on. The number is padded to
// two digits, so chapter 3 gives "CHAPTER03=00:03:00.000" and "CHAPTER03NAME=Chapter 3". Lines end
// in "\r\n", and tests compare parts byte for byte with that ending.
QByteArray ogmText(int count) {
  QByteArray text;
  for (int i = 0; i < count; ++i) {
    const QByteArray number = QByteArray::number(i + 1).rightJustified(2, '0');
    text += "CHAPTER" + number + "=" + NsToTime(TimeFormat::Millis, (i + 1) * kMinute).toUtf8() + "\r\n";
    text += "CHAPTER" + number + "NAME=Chapter " + QByteArray::number(i + 1) + "\r\n";
  }
  return text;
}

// Runs the real program in a temporary folder, with no display of any kind.
class SplitJobTest : public test::QuillonHomeTest {
protected:
  // `fileSizeLimit` above 0 limits the size of every file the job writes.
  JobRun run(const QStringList &arguments, long long fileSizeLimit = 0) {
    QProcess process;
    // The modifier runs in the child between fork and exec. The limit therefore binds the job
    // alone, and the test can still write its own files at full size.
    if (fileSizeLimit > 0)
      process.setChildProcessModifier([fileSizeLimit] { test::FileSizeLimit::applyInChild(fileSizeLimit); });
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these three the program finds no screen and no Qt platform chosen for it, so a split
    // job that tried to open a window would fail here. QT_QPA_PLATFORM goes as well because a test
    // environment may set it to a platform without a screen, which would hide such an attempt.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    // Relative names such as "a.xml" are resolved in the folder that files() lists.
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral(QUILLON_BINARY), arguments);
    JobRun result;
    // A job that hangs is killed and waited for, since a QProcess must not be destroyed while its
    // program runs. ADD_FAILURE is used because a fatal assertion cannot return from a function
    // with a result; the caller goes on with exit code -1 and empty output.
    if (!process.waitForStarted(test::kEventTimeoutMs) || !process.waitForFinished(test::kEventTimeoutMs)) {
      process.kill();
      process.waitForFinished();
      ADD_FAILURE() << "the program did not run to its end";
      return result;
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    // After a crash exitCode() has no meaning, so it is replaced by -1 and cannot pass for the
    // status 1 that many tests expect.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
  }
  QString path(const QString &name) const { return m_dir.filePath(name); }
  // Folders are listed along with files, so a stray folder made by a job would show up too, but
  // the content of subfolders is not. The sort is case-sensitive, which is why "Part_1.xml" comes
  // before "a.xml" in the expected lists.
  QStringList files() const {
    return QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  }
  // Times and names of every top-level chapter of a written part.
  struct Chapter {
    // The start is compared as a number and the end as text, empty where the chapter has none. The
    // defaulted comparison is what allows whole nested vectors to be compared in one EXPECT_EQ.
    int64_t start;
    QString end;
    QString name;
    bool operator==(const Chapter &) const = default;
  };
  // Returns one inner list per edition in file order. The outer braces in the expectations thus
  // also check that a part holds a single edition, even when its source had two.
  std::vector<std::vector<Chapter>> readPart(const QString &name) {
    TMkChapters set;
    const QString error = set.LoadFromXML(path(name), false);
    EXPECT_TRUE(error.isEmpty()) << name.toStdString() << ": " << error.toStdString();
    std::vector<std::vector<Chapter>> editions;
    for (int e = 0; e < set.Count(); ++e) {
      std::vector<Chapter> chapters;
      for (const TChapterAtom *atom : set.GetEdition(e)->Chapters)
        chapters.push_back({atom->StartNs, atom->EndText, atom->Name});
      editions.push_back(chapters);
    }
    return editions;
  }
  // mkvmerge takes the part as the chapters of a new file.
  void expectMkvmergeAccepts(const QString &name) {
    // The subtitle file and the result go into m_tools, so a later files() in the same test lists
    // just the inputs and the parts of the job.
    const QString srt = test::writeSrt(m_tools.filePath(QStringLiteral("s.srt")));
    QByteArray output;
    const int code = test::runProgram(QStringLiteral("mkvmerge"),
                                      {QStringLiteral("-o"), m_tools.filePath(QStringLiteral("out.mks")),
                                       QStringLiteral("--chapters"), path(name), srt},
                                      &output);
    // mkvmerge ends with 1 on warnings and 2 on errors, so a part it takes with a warning fails as
    // well.
    EXPECT_EQ(code, 0) << name.toStdString() << ": " << output.toStdString();
  }
  // Builds the expected chapters of one edition: starts are whole minutes, and the numbers run on
  // from firstNumber. minutes({0, 1}, 1, 3) gives "E1 C3" at 0 and "E1 C4" at one minute. The end
  // is left empty, so a part is expected to read back without chapter ends although
  // writeChapterXml gives each source chapter one.
  static std::vector<Chapter> minutes(std::initializer_list<int> starts, int edition, int firstNumber) {
    std::vector<Chapter> chapters;
    for (int start : starts)
      chapters.push_back(
          {start * kMinute, QString(), QStringLiteral("E%1 C%2").arg(edition).arg(firstNumber++)});
    return chapters;
  }

  // The folder of the job: inputs, parts and working directory. Each test has its own, because the
  // fixture is built anew for each. What the test needs for itself and must not appear in files()
  // belongs in m_tools.
  QTemporaryDir m_dir;
  QTemporaryDir m_tools;
};

TEST_F(SplitJobTest, XChaptersSplitsTheFirstEditionBesideTheSource) {
  // Five chapters at two a part give parts of 2, 2 and 1. Each part counts its times from its own
  // first chapter, so "E1 C3", at minute 3 in the source, stands at 0 in a_2.xml. The three
  // chapters of the second edition leave no trace, since no edition number was given.
  writeChapterXml(path(QStringLiteral("a.xml")), {5, 3});
  const JobRun result = run({"-S", "x-chapters", "2", path(QStringLiteral("a.xml"))});
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_TRUE(result.out.isEmpty());
  EXPECT_TRUE(result.err.isEmpty());
  EXPECT_EQ(files(), (QStringList{"a.xml", "a_1.xml", "a_2.xml", "a_3.xml"}));
  EXPECT_EQ(readPart(QStringLiteral("a_1.xml")), (std::vector<std::vector<Chapter>>{minutes({0, 1}, 1, 1)}));
  EXPECT_EQ(readPart(QStringLiteral("a_2.xml")), (std::vector<std::vector<Chapter>>{minutes({0, 1}, 1, 3)}));
  EXPECT_EQ(readPart(QStringLiteral("a_3.xml")), (std::vector<std::vector<Chapter>>{minutes({0}, 1, 5)}));
  for (const char *name : {"a_1.xml", "a_2.xml", "a_3.xml"}) expectMkvmergeAccepts(QString::fromLatin1(name));

  // before-x and after-x split exactly like x-chapters; a relative source lands beside itself.
  for (const char *mode : {"before-x", "after-x"}) {
    SCOPED_TRACE(mode);
    // The parts of the previous run have to go first: the job would otherwise refuse to write and
    // end with status 1.
    for (const char *name : {"a_1.xml", "a_2.xml", "a_3.xml"}) QFile::remove(path(QString::fromLatin1(name)));
    const JobRun same = run({"-S", QString::fromLatin1(mode), "2", "a.xml"});
    EXPECT_EQ(same.exitCode, 0) << same.err.toStdString();
    EXPECT_EQ(files(), (QStringList{"a.xml", "a_1.xml", "a_2.xml", "a_3.xml"}));
    EXPECT_EQ(readPart(QStringLiteral("a_2.xml")),
              (std::vector<std::vector<Chapter>>{minutes({0, 1}, 1, 3)}));
  }
}

TEST_F(SplitJobTest, IndividualOverEveryEditionAndSeveralInputs) {
  writeChapterXml(path(QStringLiteral("a.xml")), {5, 4});
  test::writeFile(path(QStringLiteral("b.txt")), ogmText(5));
  // The numbers name the chapters that begin a new part, so "2,4" cuts five chapters into 1, 2-3
  // and 4-5, and the four of edition 2 into 1, 2-3 and 4. Edition number 0 asks for all editions,
  // which puts "_E1" and "_E2" into the names of the XML parts. The text file has no editions, and
  // its parts are plain b_1.txt to b_3.txt.
  const JobRun result = run({"-S", "individual", "2,4", "--edition-nr", "0", "-i",
                             path(QStringLiteral("a.xml")), path(QStringLiteral("b.txt"))});
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_TRUE(result.out.isEmpty());
  EXPECT_TRUE(result.err.isEmpty());
  EXPECT_EQ(files(), (QStringList{"a.xml", "a_E1_1.xml", "a_E1_2.xml", "a_E1_3.xml", "a_E2_1.xml",
                                  "a_E2_2.xml", "a_E2_3.xml", "b.txt", "b_1.txt", "b_2.txt", "b_3.txt"}));
  EXPECT_EQ(readPart(QStringLiteral("a_E1_2.xml")),
            (std::vector<std::vector<Chapter>>{minutes({0, 1}, 1, 2)}));
  EXPECT_EQ(readPart(QStringLiteral("a_E2_3.xml")), (std::vector<std::vector<Chapter>>{minutes({0}, 2, 4)}));
  expectMkvmergeAccepts(QStringLiteral("a_E2_1.xml"));
  // In an OGM part the numbering starts again at CHAPTER01 while the names stay as they were, so
  // "Chapter 4" becomes the name of CHAPTER01 in the third part.
  EXPECT_EQ(test::readFile(path(QStringLiteral("b_1.txt"))),
            "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Chapter 1\r\n");
  EXPECT_EQ(test::readFile(path(QStringLiteral("b_2.txt"))),
            "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Chapter "
            "2\r\nCHAPTER02=00:01:00.000\r\nCHAPTER02NAME=Chapter 3\r\n");
  EXPECT_EQ(test::readFile(path(QStringLiteral("b_3.txt"))),
            "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Chapter "
            "4\r\nCHAPTER02=00:01:00.000\r\nCHAPTER02NAME=Chapter 5\r\n");
}

TEST_F(SplitJobTest, ByPartsWithNewNameAndTabLists) {
  writeChapterXml(path(QStringLiteral("a.xml")), {7});
  // Chapter 4 lies in neither range and is left out of both parts. The open range "5-" runs to the
  // last chapter, so Part_2.xml holds 5, 6 and 7, moved from minutes 5, 6 and 7 to 0, 1 and 2. The
  // new name replaces "a" in the part names but not the folder, and the option is read in capitals
  // too.
  const JobRun result =
      run({"-S", "by-parts", "1-3,5-", "--NEW-NAME", "Part", path(QStringLiteral("a.xml"))});
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_EQ(files(), (QStringList{"Part_1.xml", "Part_2.xml", "a.xml"}));
  EXPECT_EQ(readPart(QStringLiteral("Part_1.xml")),
            (std::vector<std::vector<Chapter>>{minutes({0, 1, 2}, 1, 1)}));
  EXPECT_EQ(readPart(QStringLiteral("Part_2.xml")),
            (std::vector<std::vector<Chapter>>{minutes({0, 1, 2}, 1, 5)}));
  expectMkvmergeAccepts(QStringLiteral("Part_2.xml"));

  // A tab list keeps its chapter ends, and they move by the same amount as the starts. The part
  // begins with the chapter at 00:01:00, so one minute is taken off: the end 00:01:05 becomes
  // 00:00:05 and 00:02:30 becomes 00:01:30.
  test::writeFile(path(QStringLiteral("t.txt")),
                  "00:00:10.000\t \tOne\\n\\n\\n\t00:00:12.000\r\n"
                  "00:01:00.000\t \tTwo\\n\\n\\n\t00:01:05.000\r\n"
                  "00:02:00.000\t \tThree\\n\\n\\n\t00:02:30.000\r\n");
  const JobRun tab = run({"-S", "by-parts", "2-", path(QStringLiteral("t.txt"))});
  EXPECT_EQ(tab.exitCode, 0) << tab.err.toStdString();
  EXPECT_EQ(test::readFile(path(QStringLiteral("t_1.txt"))),
            "00:00:00.000\t \tTwo\\n\\n\\n\t00:00:05.000\r\n"
            "00:01:00.000\t \tThree\\n\\n\\n\t00:01:30.000\r\n");
}

// What the reading of an input leaves out is printed by every form of the job, a line each in the
// words the window's load message uses, and the job ends with status 1: its parts lack it. An
// OGM time mkvmerge reads (60.5 s) but the reader does not, a tab-list line without its fields,
// a chapter XML element beyond the layout (a chapter among them), an attribute and a language
// read as another text.
TEST_F(SplitJobTest, WhatTheReadingLeftOutIsNamedByEveryForm) {
  QByteArray ogm = ogmText(5);
  ogm.replace("CHAPTER02=00:02:00.000", "CHAPTER02=00:01:00,500");
  test::writeFile(path("b.txt"), ogm);
  test::writeFile(path("t.txt"),
                  "00:00:10.000\t \tOne\\n\\n\\n\t00:00:12.000\r\n"
                  "00:01:00.000\t \tTwo\\n\\n\\n\t00:01:05.000\r\n"
                  "00:02:00.000\tThree\r\n"
                  "00:03:00.000\t \tFour\\n\\n\\n\t00:03:30.000\r\n"
                  "00:04:00.000\t \tFive\\n\\n\\n\t00:04:30.000\r\n");
  writeChapterXml(path("a.xml"), {5, 4});
  // In the first edition: its third chapter misspelt, an attribute on the second, a language
  // in capitals on the fourth.
  QByteArray xml = test::readFile(path("a.xml"));
  // The check guards the fixture: if writeChapterXml changed its layout, a replacement that found
  // nothing would leave the XML whole and the later counts would be puzzling. An ASSERT in a
  // lambda leaves just the lambda, so the test itself runs on after such a failure.
  const auto replaceFirst = [&xml](const QByteArray &from, const QByteArray &to) {
    const qsizetype at = xml.indexOf(from);
    ASSERT_GE(at, 0) << from.toStdString();
    xml.replace(at, from.size(), to);
  };
  // Both editions have a chapter at minute 3, and the first match is the one in the first edition.
  // Start tag and end tag are both changed, by two replacements, because a tag that does not match
  // its end would make the whole file unreadable instead of one unknown element.
  replaceFirst("<ChapterAtom><ChapterTimeStart>00:03:", "<ChapterAtm><ChapterTimeStart>00:03:");
  replaceFirst("E1 C3</ChapterString><ChapterLanguage>eng</ChapterLanguage></ChapterDisplay></ChapterAtom>",
               "E1 C3</ChapterString><ChapterLanguage>eng</ChapterLanguage></ChapterDisplay></ChapterAtm>");
  replaceFirst("E1 C4</ChapterString><ChapterLanguage>eng", "E1 C4</ChapterString><ChapterLanguage>ENG");
  replaceFirst("<ChapterAtom><ChapterTimeStart>00:02:", "<ChapterAtom id=\"2\"><ChapterTimeStart>00:02:");
  test::writeFile(path("a.xml"), xml);
  const QStringList inputs = {path("b.txt"), path("t.txt"), path("a.xml")};

  // What the window says of each file, read by its loader.
  std::vector<QStringList> windowNotes;
  // A loader of its own for each file keeps the notes apart. Its entry has the form "a.xml:"
  // followed by one "\r\n- " and a note for each thing left out. Splitting at that separator and
  // dropping the first piece, the file name, leaves the bare notes.
  for (const QString &input : inputs) {
    auto target = std::make_shared<test::TRecordingLoadTarget>();
    const bool xmlFile = input.endsWith(".xml");
    target->editor = xmlFile ? 1 : 2;
    target->matroskaEditor = xmlFile;
    TLoadSystem loader(target);
    loader.FileNames = {input};
    const TLoadReport report = loader.LoadChapterFiles(false);
    ASSERT_EQ(report.Recovered.size(), 1) << input.toStdString();
    const QString entry = report.Recovered[0];
    EXPECT_TRUE(entry.startsWith(QFileInfo(input).fileName() + ":\r\n- ")) << entry.toStdString();
    windowNotes.push_back(entry.split("\r\n- ").mid(1));
  }
  ASSERT_EQ(windowNotes[0].size(), 1);
  EXPECT_TRUE(windowNotes[0][0].startsWith("Line 3: ")) << windowNotes[0][0].toStdString();
  ASSERT_EQ(windowNotes[1].size(), 1);
  EXPECT_TRUE(windowNotes[1][0].startsWith("Line 3: ")) << windowNotes[1][0].toStdString();
  ASSERT_EQ(windowNotes[2].size(), 3) << windowNotes[2].join('\n').toStdString();
  EXPECT_TRUE(windowNotes[2].join('\n').contains("<ChapterAtm> is no element of <EditionEntry>"));
  EXPECT_TRUE(windowNotes[2].join('\n').contains("The attribute id=\"2\" of <ChapterAtom> was not read"));
  EXPECT_TRUE(windowNotes[2].join('\n').contains("the ChapterLanguage \"ENG\""));

  // All three modes, x-chapters under its two other names, and the options that change how
  // editions are picked or parts are named. Each form has to split each of the three inputs into
  // at least one part, as the check on the number of files below requires.
  const QStringList forms[] = {
      {"x-chapters", "2"},
      {"before-x", "2"},
      {"after-x", "2"},
      {"individual", "2,4"},
      {"by-parts", "1-2,3-"},
      {"x-chapters", "2", "--edition-nr", "0"},
      {"individual", "3", "--new-name", "Part"},
  };
  // Taken once the three inputs are written, so whatever is listed later and is not in here was
  // made by a job and can be deleted.
  const QStringList sources = files();
  // The job says the same as the window, with "quillon: " and the full path in front of each note.
  // The capture is by reference, so windowNotes must not change while the forms run.
  const auto linesOf = [&](size_t input) {
    QStringList lines;
    for (const QString &note : windowNotes[input]) lines << "quillon: " + inputs[int(input)] + ": " + note;
    return lines;
  };
  for (const QStringList &form : forms) {
    for (size_t input = 0; input < windowNotes.size(); ++input) {
      SCOPED_TRACE((form.join(' ') + " " + QFileInfo(inputs[int(input)]).fileName()).toStdString());
      const JobRun result = run(QStringList{"-S"} + form + QStringList{inputs[int(input)]});
      EXPECT_EQ(result.exitCode, 1);
      EXPECT_EQ(result.errorLines(), linesOf(input)) << result.err.toStdString();
      EXPECT_FALSE(result.showsUsage());
      // The parts are written all the same, with what was read.
      EXPECT_GT(files().size(), sources.size());
      // The parts are removed after each run. The next form would otherwise meet files of the same
      // name, be refused, and print lines that are not notes.
      for (const QString &made : files())
        if (!sources.contains(made))
          QFile::remove(path(made));
    }
    // Several inputs at once name each one's in turn.
    SCOPED_TRACE(form.join(' ').toStdString());
    const JobRun all = run(QStringList{"-S"} + form + QStringList{"-i"} + inputs);
    EXPECT_EQ(all.exitCode, 1);
    // The notes come first, 1 + 1 + 3 = 5 of them, and the lines about the clash of names follow.
    // Just the first five are compared, so this test does not depend on the wording or number of
    // the others.
    if (form.contains("--new-name")) {
      // The parts of the three would have one name: nothing is written, the notes still come.
      EXPECT_TRUE(all.errorLines().mid(0, 5) == linesOf(0) + linesOf(1) + linesOf(2))
          << all.err.toStdString();
    } else {
      EXPECT_EQ(all.errorLines(), linesOf(0) + linesOf(1) + linesOf(2)) << all.err.toStdString();
    }
    for (const QString &made : files())
      if (!sources.contains(made))
        QFile::remove(path(made));
  }
}

// Wording the job does not understand is refused with the usage text before anything is read
// or written: misplaced or unknown options, and numbers out of their range.
TEST_F(SplitJobTest, UnclearWordingIsRefusedWithTheUsage) {
  writeChapterXml(path(QStringLiteral("a.xml")), {5, 4});
  writeChapterXml(path(QStringLiteral("b.xml")), {5});
  const QString a = path(QStringLiteral("a.xml"));
  const QString b = path(QStringLiteral("b.xml"));
  struct Case {
    const char *name;
    QStringList arguments;
    const char *says;
  };
  // Both ends of the ranges are tried. 2147483648 is one more than an int can hold, and
  // -2147483648 is the one int whose negation does not fit, so neither may wrap round to a usable
  // number. "+3" is refused although a plain conversion would read it as 3. Where a case misplaces
  // an option, the message must say so rather than take the option for a file name.
  const std::vector<Case> cases = {
      {"option after the file",
       {"-S", "x-chapters", "2", a, "--new-name", "Part"},
       "--new-name comes after the files"},
      {"option after -i files",
       {"-S", "x-chapters", "2", "-i", a, "--new-name", "Part"},
       "comes after the files"},
      {"option after -i in other case",
       {"-S", "x-chapters", "2", "-i", a, "--EDITION-NR", "0"},
       "after the files"},
      {"two files without -i", {"-S", "x-chapters", "2", a, b}, "need -i"},
      {"unknown option", {"-S", "x-chapters", "2", "--new-nam", "Part", a}, "unknown option \"--new-nam\""},
      {"unknown option among files", {"-S", "x-chapters", "2", "-i", a, "-x"}, "unknown option \"-x\""},
      {"option twice", {"-S", "x-chapters", "2", "--new-name", "P", "--new-name", "Q", a}, "given twice"},
      {"option without value before -i", {"-S", "x-chapters", "2", "--new-name", "-i", a}, "needs a value"},
      {"lowest edition number",
       {"-S", "x-chapters", "2", "--edition-nr", "-2147483648", a},
       "edition number"},
      {"negative edition number", {"-S", "x-chapters", "2", "--edition-nr", "-1", a}, "edition number"},
      {"edition number too large",
       {"-S", "x-chapters", "2", "--edition-nr", "2147483648", a},
       "edition number"},
      {"negative X", {"-S", "x-chapters", "-5", a}, "at least 2"},
      {"X of one", {"-S", "x-chapters", "1", a}, "at least 2"},
      {"X with a sign", {"-S", "before-x", "+3", a}, "at least 2"},
      {"X too large", {"-S", "after-x", "2147483648", a}, "at least 2"},
      {"chapter number 0", {"-S", "individual", "0,3", a}, "from 1 to"},
      {"negative chapter number", {"-S", "individual", "2,-4", a}, "chapter numbers separated by commas"},
      {"words among chapter numbers",
       {"-S", "individual", "2,four", a},
       "chapter numbers separated by commas"},
      {"range end 0", {"-S", "by-parts", "1-0", a}, "from 1 to"},
      {"range start too large", {"-S", "by-parts", "1-2,99999999999-", a}, "from 1 to"},
      {"range without a dash", {"-S", "by-parts", "1-2,4", a}, "ranges such as"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const JobRun result = run(c.arguments);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty());
    // Exactly one problem line is allowed, so the job stops at the first thing it does not
    // understand. The size is asserted because the next check reads element 0.
    ASSERT_EQ(result.errorLines().size(), 1) << result.err.toStdString();
    EXPECT_TRUE(result.errorLines()[0].contains(QLatin1String(c.says))) << result.err.toStdString();
    EXPECT_TRUE(result.showsUsage()) << result.err.toStdString();
    EXPECT_EQ(files(), (QStringList{"a.xml", "b.xml"}));
  }

  // The options before -i and the files still work in any case.
  const JobRun sound = run({"-S", "x-chapters", "2", "--Edition-Nr", "2", "--NEW-NAME", "P", "-I", a});
  // Edition 2 of a.xml has four chapters, which makes two parts of two; edition 1 with its five
  // would have made three. The number of files thus shows that the mixed-case edition option took
  // effect, and their names show the same for the new name.
  EXPECT_EQ(sound.exitCode, 0) << sound.err.toStdString();
  EXPECT_EQ(files(), (QStringList{"P_1.xml", "P_2.xml", "a.xml", "b.xml"}));
}

TEST_F(SplitJobTest, ProblemsAreOneLineEachWithExitStatusOne) {
  writeChapterXml(path(QStringLiteral("a.xml")), {5, 2});
  test::writeFile(path(QStringLiteral("bad.xml")), "<Chapters><EditionEntry>");
  test::writeFile(path(QStringLiteral("c.cue")),
                  "FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n");
  const QString a = path(QStringLiteral("a.xml"));
  struct Case {
    const char *name;
    QStringList arguments;
    int lines;
  };
  // A split that would not divide anything counts as a problem: a cut before chapter 1 alone, or
  // five chapters a part for an edition of five. So does a selection that misses, such as "6-9" of
  // five chapters or edition 3 of two. With two bad inputs both are reported, so the first failure
  // does not end the job. Whether the usage follows is not checked here.
  const std::vector<Case> cases = {
      {"X not an integer", {"-S", "x-chapters", "two", a}, 1},
      {"chapter number too large", {"-S", "individual", "99999999999", a}, 1},
      {"edition number not an integer", {"-S", "x-chapters", "2", "--edition-nr", "first", a}, 1},
      {"edition number missing", {"-S", "x-chapters", "2", a, "--edition-nr"}, 1},
      {"new name missing", {"-S", "x-chapters", "2", a, "--new-name"}, 1},
      {"-i without files", {"-S", "x-chapters", "2", "-i"}, 1},
      {"new name with a folder", {"-S", "x-chapters", "2", "--new-name", "../x", a}, 1},
      {"new name with a slash", {"-S", "x-chapters", "2", "--new-name", "sub/x", a}, 1},
      {"too few arguments", {"-S", "x-chapters", a}, 1},
      {"split before chapter 1 alone", {"-S", "individual", "1", a}, 1},
      {"descending numbers", {"-S", "individual", "4,2", a}, 1},
      {"no range inside", {"-S", "by-parts", "6-9", a}, 1},
      {"range backwards", {"-S", "by-parts", "4-2", a}, 1},
      {"too many chapters a part", {"-S", "x-chapters", "5", a}, 1},
      {"no such edition", {"-S", "x-chapters", "2", "--edition-nr", "3", a}, 1},
      {"unreadable XML", {"-S", "x-chapters", "2", path(QStringLiteral("bad.xml"))}, 1},
      {"missing file", {"-S", "x-chapters", "2", path(QStringLiteral("none.txt"))}, 1},
      {"CUE sheet", {"-S", "x-chapters", "2", path(QStringLiteral("c.cue"))}, 1},
      {"two bad inputs",
       {"-S", "x-chapters", "2", "-i", path(QStringLiteral("bad.xml")), path(QStringLiteral("x.txt"))},
       2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const JobRun result = run(c.arguments);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_EQ(result.errorLines().size(), c.lines) << result.err.toStdString();
    EXPECT_EQ(files(), (QStringList{"a.xml", "bad.xml", "c.cue"}));
  }
}

TEST_F(SplitJobTest, UnknownModeIsRefusedWithItsNameAndSplitsNothing) {
  // Twelve chapters: a job that fell back to the default of five a part would write files.
  writeChapterXml(path(QStringLiteral("a.xml")), {12});
  // Mode names are matched exactly, so "X-Chapters" is unknown, whereas options such as
  // "--NEW-NAME" are taken in any case. The message has to quote the mode as it was typed.
  for (const char *mode : {"x-chapter", "X-Chapters", "5"}) {
    SCOPED_TRACE(mode);
    const JobRun result = run({"-S", QString::fromLatin1(mode), "2", path(QStringLiteral("a.xml"))});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty());
    ASSERT_EQ(result.errorLines().size(), 1) << result.err.toStdString();
    EXPECT_TRUE(result.errorLines()[0].contains(QStringLiteral("unknown split mode \"%1\"").arg(mode)))
        << result.err.toStdString();
    EXPECT_EQ(files(), QStringList{"a.xml"});
  }
}

// A film handed to the job by mistake is refused from its first bytes with what it is.
TEST_F(SplitJobTest, MediaFilesAreRefusedWithTheirKind) {
  QFile movie(path(QStringLiteral("movie.mkv")));
  ASSERT_TRUE(movie.open(QIODevice::WriteOnly));
  movie.write(QByteArray("\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01", 9));
  // The size grows without data being written, so the test stays quick and takes up little disk,
  // while a job that read the whole file before judging it would have a gigabyte to go through.
  ASSERT_TRUE(movie.resize(1024LL * 1024 * 1024));  // sparse: 1 GB on paper
  movie.close();
  // The length is given because the data starts with zero bytes, and a plain C string would end
  // there. The letter f is written as \x66 since it would otherwise be read as a third hex digit
  // of the \x18 before it. The .xml name sends the file to the XML reading, whose message begins
  // differently from that for movie.mkv.
  test::writeFile(path(QStringLiteral("clip.xml")), QByteArray("\0\0\0\x18\x66typmp42\0\0\0\0", 16));
  const JobRun result = run(
      {"-S", "x-chapters", "2", "-i", path(QStringLiteral("movie.mkv")), path(QStringLiteral("clip.xml"))});
  EXPECT_EQ(result.exitCode, 1);
  ASSERT_EQ(result.errorLines().size(), 2) << result.err.toStdString();
  EXPECT_TRUE(result.errorLines()[0].contains(
      "movie.mkv: cannot read: this is a Matroska or WebM file, not a text file"))
      << result.err.toStdString();
  EXPECT_TRUE(result.errorLines()[1].contains(
      "clip.xml: cannot read the chapter XML: this is an MP4 or QuickTime file"))
      << result.err.toStdString();
  EXPECT_EQ(files(), (QStringList{"clip.xml", "movie.mkv"}));
}

// Every file the job refuses says why, and the window's loader gives the same reason for it:
// XML that is not well-formed with line and column, nesting too deep, a named pipe or a device
// (neither of which may make either wait), a film named .xml.
TEST_F(SplitJobTest, RefusedFilesGiveTheSameReasonsHereAndInTheWindow) {
  test::writeFile(path("broken.xml"), "<Chapters>\n  <EditionEntry>\n    <ChapterAtom>\n  </EditionEntry>\n");
  // The text is well-formed: 300 nested elements inside Chapters make 301 levels. The limit of 256
  // is thus the one thing it can be refused for.
  const QByteArray deep =
      "<Chapters>" + QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300) + "</Chapters>\n";
  test::writeFile(path("deep.xml"), deep);
  // Opening a pipe to read waits until somebody opens it to write, and nobody does here. The link
  // to /dev/zero in the next step is the opposite trap: it can be read for ever without reaching
  // an end. Both have to be recognised before they are opened as files.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.xml")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link("/dev/zero", path("zero.xml")));
  test::writeFile(path("film.xml"), QByteArray("\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01", 9));
  const struct {
    const char *file;
    const char *reason;  // a part of the reason both give
  } cases[] = {
      {"broken.xml", "XML error in line 4, column "},
      {"deep.xml", "nested more than 256 levels deep"},
      {"pipe.xml", "this is a named pipe, not a file"},
      {"zero.xml", "this is a device, not a file"},
      {"film.xml", "this is a Matroska or WebM file, not a text file"},
  };
  QStringList files;
  // The order of the cases carries through the whole test: the job and the loader get the files in
  // this order, and line i, window entry i and case i are later compared with one another.
  for (const auto &c : cases) files << path(QString::fromLatin1(c.file));

  const JobRun result = run(QStringList{"-S", "x-chapters", "2", "-i"} + files);
  EXPECT_EQ(result.exitCode, 1);
  const QStringList lines = result.errorLines();
  ASSERT_EQ(lines.size(), int(std::size(cases))) << result.err.toStdString();

  auto target = std::make_shared<test::TRecordingLoadTarget>();
  target->editor = 1;
  target->matroskaEditor = true;
  target->chapterXmlError = QStringLiteral("loaded");
  TLoadSystem loader(target);
  loader.FileNames = files;
  // The loader runs beside the test, so that a loader that waits for a writer of the named pipe
  // fails the test instead of hanging it; the test then plays the writer to end the wait.
  TLoadReport report;
  // Written by the loader's thread and polled by the test, hence atomic. The report itself needs
  // no lock, because it is filled before this is set and read only after the join. From the next
  // statement on, `run` is the thread and hides the method of the fixture.
  std::atomic<bool> done = false;
  std::thread run([&] {
    report = loader.LoadChapterFiles(false);
    done = true;
  });
  if (!test::waitUntil([&] { return done.load(); })) {
    ADD_FAILURE() << "the loader waits for a writer of the named pipe";
    // Each open of the pipe by the loader waits for a writer of its own.
    test::waitUntil([&] {
      // With O_NONBLOCK the open fails at once while no reader waits on the pipe, so this attempt
      // cannot hang the test. When the loader does wait, the open succeeds and frees it, and the
      // close then gives it the end of the file. waitUntil repeats this until the loader is
      // through.
      const int writer = ::open(QFile::encodeName(path("pipe.xml")).constData(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0)
        ::close(writer);
      return done.load();
    });
  }
  // The join comes before the report is read, and before an assertion can leave the test:
  // destroying a thread that has not been joined would end the whole test program.
  run.join();
  const QStringList &window = report.Groups[TLoadReport::NotReadable];
  ASSERT_EQ(window.size(), int(std::size(cases))) << report.IgnoredText({"1", "2", "3", "4"}).toStdString();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].file);
    EXPECT_TRUE(lines[int(i)].contains(QLatin1String(cases[i].file))) << lines[int(i)].toStdString();
    EXPECT_TRUE(lines[int(i)].contains(QLatin1String(cases[i].reason))) << lines[int(i)].toStdString();
    EXPECT_TRUE(window[int(i)].startsWith(QLatin1String(cases[i].file) + QStringLiteral(":\r\n- ")))
        << window[int(i)].toStdString();
    EXPECT_TRUE(window[int(i)].contains(QLatin1String(cases[i].reason))) << window[int(i)].toStdString();
    // The reason given in the window is what the command line gives.
    const QString reason = window[int(i)].section(QStringLiteral("\r\n- "), 1);
    EXPECT_TRUE(lines[int(i)].endsWith(reason))
        << lines[int(i)].toStdString() << " / " << reason.toStdString();
  }
}

// Well-formed XML that is no chapter XML is refused with what it is, in the words the window's
// loader uses: a tags file says where it is read, a Chapters element without editions that it
// holds no chapter.
TEST_F(SplitJobTest, XmlOfAnotherKindIsRefusedWithTheWindowsReason) {
  test::writeFile(path("tags.xml"),
                  "<?xml version=\"1.0\"?>\n<Tags><Tag><Targets/><Simple><Name>A</Name><String>b</String>"
                  "</Simple></Tag></Tags>\n");
  test::writeFile(path("empty.xml"), "<?xml version=\"1.0\"?>\n<Chapters/>\n");
  test::writeFile(path("svg.xml"), "<svg/>\n");
  const char *const names[] = {"tags.xml", "empty.xml", "svg.xml"};
  // This list hides the files() method of the fixture, so the check at the end has to write
  // this->files().
  QStringList files;
  for (const char *name : names) files << path(QString::fromLatin1(name));

  const JobRun result = run(QStringList{"-S", "x-chapters", "2", "-i"} + files);
  EXPECT_EQ(result.exitCode, 1);
  const QStringList lines = result.errorLines();
  ASSERT_EQ(lines.size(), 3) << result.err.toStdString();

  auto target = std::make_shared<test::TRecordingLoadTarget>();
  target->editor = 1;
  target->matroskaEditor = true;
  TLoadSystem loader(target);
  loader.FileNames = files;
  const TLoadReport report = loader.LoadChapterFiles(false);
  // The three files are spread over two groups of the report, and joining the groups does not keep
  // the order of the input. The window entries are therefore looked up by content, while the lines
  // of the job are compared by index.
  const QStringList window =
      report.Groups[TLoadReport::UnsupportedFormat] + report.Groups[TLoadReport::NoChapters];
  ASSERT_EQ(window.size(), 3) << report.IgnoredText({"1", "2", "3", "4"}).toStdString();
  const QString reasons[] = {"a tags file: open it in the tags editor, Matroska Tools, Matroska Tags",
                             "its Chapters element holds no EditionEntry, so it holds no chapter",
                             "an XML file whose root element <svg> is not <Chapters>"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    // Compared from the full path to the end of the line, so the job may add nothing after the
    // reason. The window names the same file without its folder and puts the reason in brackets.
    EXPECT_TRUE(lines[i].endsWith(path(QString::fromLatin1(names[i])) + ": " + reasons[i]))
        << lines[i].toStdString();
    EXPECT_TRUE(window.contains(QString::fromLatin1(names[i]) + " (" + reasons[i] + ")"))
        << window.join('\n').toStdString();
  }
  EXPECT_EQ(this->files(), (QStringList{"empty.xml", "svg.xml", "tags.xml"}));
}

// ffprobe output is never split, with chapters or without: the job says so, while the window
// opens the chapters of such a file and names one without chapters as that.
TEST_F(SplitJobTest, FfprobeOutputIsRefusedAsOutputTheSplitCannotTake) {
  struct Case {
    const char *name;
    const char *content;
    int windowLoads;  // the files the window opens
  };
  const Case cases[] = {
      {"probe.xml",
       "<?xml version=\"1.0\"?>\n<ffprobe><chapters>"
       "<chapter id=\"0\" time_base=\"1/1000\" start=\"0\" end=\"5000\"><tag key=\"title\" "
       "value=\"A\"/></chapter>"
       "<chapter id=\"1\" time_base=\"1/1000\" start=\"5000\" end=\"9000\"/>"
       "<chapter id=\"2\" time_base=\"1/1000\" start=\"9000\" end=\"12000\"/>"
       "</chapters></ffprobe>\n",
       1},
      {"empty-probe.xml", "<ffprobe><chapters/></ffprobe>", 0},
      {"streams.xml", "<ffprobe><streams><stream index=\"0\"/></streams></ffprobe>", 0},
  };
  // Read from the catalogue, so a change of wording there does not break the test. What is checked
  // is that all three files get this one reason, whether or not they hold chapters.
  const QString reason = GetDlgText(Dlg::FfprobeOutputCannotBeSplit);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = path(QString::fromLatin1(c.name));
    test::writeFile(file, c.content);
    const JobRun result = run({"-S", "x-chapters", "2", file});
    EXPECT_EQ(result.exitCode, 1);
    const QStringList lines = result.errorLines();
    ASSERT_EQ(lines.size(), 1) << result.err.toStdString();
    EXPECT_TRUE(lines[0].endsWith(file + ": " + reason)) << lines[0].toStdString();
    EXPECT_FALSE(lines[0].contains("without chapters")) << lines[0].toStdString();

    auto target = std::make_shared<test::TRecordingLoadTarget>();
    target->editor = 1;
    target->matroskaEditor = true;
    TLoadSystem loader(target);
    loader.FileNames = {file};
    const TLoadReport report = loader.LoadChapterFiles(false);
    EXPECT_EQ(report.Loaded.size(), c.windowLoads);
    // The window names one without chapters as that (an empty chapters list has none to read).
    if (c.windowLoads == 0) {
      // Either group will do, since a missing and an empty chapters list may be sorted
      // differently. The window must not give the reason of the split, which has no meaning there.
      const QStringList named =
          report.Groups[TLoadReport::UnsupportedFormat] + report.Groups[TLoadReport::NoChapters];
      ASSERT_EQ(named.size(), 1);
      EXPECT_TRUE(named[0].startsWith(QString::fromLatin1(c.name))) << named[0].toStdString();
      EXPECT_FALSE(named[0].contains(reason)) << named[0].toStdString();
    }
  }
  EXPECT_EQ(this->files(), (QStringList{"empty-probe.xml", "probe.xml", "streams.xml"}));
}

TEST_F(SplitJobTest, EveryEditionSplitReportsTheOnesTooShortAndGoesOn) {
  writeChapterXml(path(QStringLiteral("a.xml")), {5, 2});
  test::writeFile(path(QStringLiteral("b.txt")), ogmText(3));
  // At two a part, edition 1 gives three parts and the three chapters of b.txt give two. Edition 2
  // has just two chapters, so nothing is left to divide: it is named in one line and the status
  // becomes 1, but the other parts are still written.
  const JobRun result = run({"-S", "x-chapters", "2", "--edition-nr", "0", "-i",
                             path(QStringLiteral("a.xml")), path(QStringLiteral("b.txt"))});
  EXPECT_EQ(result.exitCode, 1);
  ASSERT_EQ(result.errorLines().size(), 1) << result.err.toStdString();
  EXPECT_TRUE(result.errorLines()[0].contains("edition 2"));
  EXPECT_EQ(files(),
            (QStringList{"a.xml", "a_E1_1.xml", "a_E1_2.xml", "a_E1_3.xml", "b.txt", "b_1.txt", "b_2.txt"}));
}

// A part never replaces what is already there: a user's file, the part of an earlier job, a
// folder or a link of that name. The job names every such file, writes nothing and ends with
// status 1; the files in the way keep their bytes.
TEST_F(SplitJobTest, OutputsThatWouldReplaceExistingFilesAreRefused) {
  test::writeFile(path(QStringLiteral("b.txt")), ogmText(4));
  writeChapterXml(path(QStringLiteral("a.xml")), {6});
  // This run makes the parts that stand in the way in the first two cases, so it has to succeed
  // before the table means anything.
  const JobRun first = run({"-S", "x-chapters", "2", path(QStringLiteral("a.xml"))});
  ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
  ASSERT_EQ(files(), (QStringList{"a.xml", "a_1.xml", "a_2.xml", "a_3.xml", "b.txt"}));

  struct Case {
    const char *name;
    QStringList arguments;
    QStringList taken;  // the files the job must name, in order
    std::function<void()> prepare;
  };
  const QByteArray users = "the user's own b_2.txt\n";
  // The cases run in order in one folder, and what one of them prepares stays for the next. The
  // user's b_2.txt is still there when b.txt is split again, so the last two cases use the new
  // names "c" and "d" to meet their own obstacle alone. Three a part makes two files from six
  // chapters, which leaves a_3.xml out of the expected names.
  const std::vector<Case> cases = {
      {"the parts of an earlier run",
       {"-S", "x-chapters", "2", path("a.xml")},
       {"a_1.xml", "a_2.xml", "a_3.xml"},
       {}},
      {"fewer parts than before still meet the first ones",
       {"-S", "x-chapters", "3", path("a.xml")},
       {"a_1.xml", "a_2.xml"},
       {}},
      {"a user's file",
       {"-S", "x-chapters", "2", path("b.txt")},
       {"b_2.txt"},
       [&] { test::writeFile(path(QStringLiteral("b_2.txt")), users); }},
      {"a folder",
       {"-S", "x-chapters", "2", "--new-name", "c", path("b.txt")},
       {"c_1.txt"},
       [&] { QDir(m_dir.path()).mkdir(QStringLiteral("c_1.txt")); }},
      {"a link that leads nowhere",
       {"-S", "x-chapters", "2", "--new-name", "d", path("b.txt")},
       {"d_2.txt"},
       [&] { QFile::link(path(QStringLiteral("gone.txt")), path(QStringLiteral("d_2.txt"))); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // An empty function means that nothing needs preparing. The preparation comes before the
    // listing below, so the obstacle counts as present beforehand and the two listings can be
    // equal.
    if (c.prepare)
      c.prepare();
    const QStringList before = files();
    const QByteArray firstPart = test::readFile(path(QStringLiteral("a_1.xml")));
    const JobRun result = run(c.arguments);
    EXPECT_EQ(result.exitCode, 1);
    const QStringList lines = result.errorLines();
    // One line for each file in the way, in the order of the parts, and a closing line that
    // nothing was written. In the case of the user's file just b_2.txt is taken, yet b_1.txt must
    // not appear either, as the equal listings show.
    ASSERT_EQ(lines.size(), c.taken.size() + 1) << result.err.toStdString();
    for (qsizetype i = 0; i < c.taken.size(); ++i)
      EXPECT_TRUE(lines[i].startsWith(QStringLiteral("quillon: ") + path(c.taken[i]) +
                                      QStringLiteral(": exists already")))
          << lines[i].toStdString();
    EXPECT_TRUE(lines.last().contains(QLatin1String("nothing was written"))) << result.err.toStdString();
    EXPECT_EQ(files(), before);
    EXPECT_EQ(test::readFile(path(QStringLiteral("a_1.xml"))), firstPart);
  }
  EXPECT_EQ(test::readFile(path(QStringLiteral("b_2.txt"))), users);
  // Writing through the dangling link would have created its target, so the target must still be
  // missing.
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("gone.txt"))));
}

// A part never replaces an input of the job or another part of the same run: the job is
// refused before anything is written, and every input keeps its bytes.
TEST_F(SplitJobTest, OutputsThatWouldReplaceInputsOrPartsAreRefused) {
  QDir(m_dir.path()).mkdir(QStringLiteral("sub"));
  writeChapterXml(path(QStringLiteral("ep_1.xml")), {26});
  writeChapterXml(path(QStringLiteral("a.xml")), {6});
  writeChapterXml(path(QStringLiteral("a_1.xml")), {6});
  writeChapterXml(path(QStringLiteral("b.xml")), {6, 4});
  writeChapterXml(path(QStringLiteral("sub/a.xml")), {6});
  test::writeFile(path(QStringLiteral("b.txt")), ogmText(6));
  test::writeFile(path(QStringLiteral("b_2.txt")), ogmText(4));
  // Splitting sub/a.xml three a part makes sub/a_1.xml and sub/a_2.xml, and the second of these
  // leads to a.xml. Comparing names alone would not find that clash, since the two paths differ.
  ASSERT_TRUE(QFile::link(path(QStringLiteral("a.xml")), path(QStringLiteral("sub/a_2.xml"))));
  const QStringList inputs = {"ep_1.xml", "a.xml", "a_1.xml", "b.xml", "sub/a.xml", "b.txt", "b_2.txt"};
  // Names alone would not show an input that was overwritten, so the bytes are compared through a
  // hash. This also covers sub/a.xml, which files() does not reach.
  auto checksums = [&] {
    QStringList sums;
    for (const QString &name : inputs)
      sums.append(QString::fromLatin1(
          QCryptographicHash::hash(test::readFile(path(name)), QCryptographicHash::Sha256).toHex()));
    return sums;
  };
  const QStringList sumsBefore = checksums();
  const QStringList filesBefore = files();

  struct Case {
    const char *name;
    QStringList arguments;
    const char *says;
  };
  // In each case a part name meets something of the same job. With the new name "ep" the first
  // part of ep_1.xml is ep_1.xml itself; b.txt at three a part makes b_1.txt and b_2.txt, the
  // second being an input. Given twice, once as "./b.xml", b.xml makes b_1.xml and b_2.xml two
  // times over. The order of the inputs must not matter, so a_1.xml is tried as a later and as an
  // earlier one.
  const std::vector<Case> cases = {
      {"new name makes the source's own name",
       {"-S", "x-chapters", "2", "--new-name", "ep", path("ep_1.xml")},
       "would replace the input file"},
      {"part of one input is a later input",
       {"-S", "x-chapters", "2", "-i", path("a.xml"), path("a_1.xml")},
       "would replace the input file"},
      {"part is an earlier input",
       {"-S", "x-chapters", "2", "-i", path("a_1.xml"), path("a.xml")},
       "would replace the input file"},
      {"relative and absolute names of one input",
       {"-S", "x-chapters", "3", "-i", "a.xml", path("a_1.xml")},
       "would replace the input file"},
      {"a part through a link onto an input",
       {"-S", "x-chapters", "3", "-i", path("sub/a.xml"), path("a.xml")},
       "would replace the input file"},
      {"same input twice",
       {"-S", "x-chapters", "3", "-i", path("b.xml"), path("./b.xml")},
       "made by the same job"},
      {"new name shared by two inputs",
       {"-S", "x-chapters", "3", "--new-name", "P", "-i", path("a.xml"), path("b.xml")},
       "made by the same job"},
      {"OGM part onto an OGM input",
       {"-S", "x-chapters", "3", "-i", path("b.txt"), path("b_2.txt")},
       "would replace the input file"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const JobRun result = run(c.arguments);
    EXPECT_EQ(result.exitCode, 1);
    const QStringList lines = result.errorLines();
    // How many parts clash differs from case to case, so at least two lines are asked for: one
    // with the reason and the closing one.
    ASSERT_GE(lines.size(), 2) << result.err.toStdString();
    EXPECT_TRUE(lines.first().contains(QLatin1String(c.says))) << result.err.toStdString();
    EXPECT_TRUE(lines.last().contains(QLatin1String("nothing was written"))) << result.err.toStdString();
    EXPECT_EQ(files(), filesBefore);
    EXPECT_EQ(checksums(), sumsBefore);
  }
}

// A job whose part files cannot be written in full (here a file-size limit, as on a full disk)
// ends with status 1, names each such file and leaves none of them behind half-written.
TEST_F(SplitJobTest, PartsThatCannotBeWrittenInFullAreReported) {
  writeChapterXml(path(QStringLiteral("a.xml")), {30});
  test::writeFile(path(QStringLiteral("b.txt")), ogmText(30));
  // Thirty chapters at fifteen a part make two parts for each input. An OGM chapter takes about 50
  // bytes, so a part of fifteen needs over 700 and cannot fit into 200; the XML parts are longer
  // still.
  const JobRun result = run(
      {"-S", "x-chapters", "15", "-i", path(QStringLiteral("b.txt")), path(QStringLiteral("a.xml"))}, 200);
  EXPECT_EQ(result.exitCode, 1);
  const QStringList lines = result.errorLines();
  // One line for each part and no closing line. A failed part does not stop the job, which still
  // tries the remaining ones, in the order the inputs were given.
  ASSERT_EQ(lines.size(), 4) << result.err.toStdString();
  const QStringList parts = {"b_1.txt", "b_2.txt", "a_1.xml", "a_2.xml"};
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(
        lines[i].startsWith(QStringLiteral("quillon: cannot write ") + path(parts[i]) + QStringLiteral(": ")))
        << lines[i].toStdString();
  EXPECT_EQ(files(), (QStringList{"a.xml", "b.txt"}));

  // Parts small enough pass the same limit.
  const JobRun small = run({"-S", "x-chapters", "2", path(QStringLiteral("b.txt"))}, 200);
  EXPECT_EQ(small.exitCode, 0) << small.err.toStdString();
  // Two chapters take 100 bytes, which is under the limit. Thirty chapters make fifteen such
  // parts, and the last one holds chapters 29 and 30.
  EXPECT_EQ(test::readFile(path(QStringLiteral("b_15.txt"))),
            "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Chapter "
            "29\r\nCHAPTER02=00:01:00.000\r\nCHAPTER02NAME=Chapter 30\r\n");
}

// Runs the program with arguments given as raw bytes (QProcess would make text of them).
JobRun runWithRawArguments(const QString &folder, const std::vector<QByteArray> &arguments) {
  // The error output goes to a folder of its own, because the caller counts the entries of the
  // job's folder.
  QTemporaryDir outputs;
  const QByteArray errorFile = QFile::encodeName(outputs.filePath(QStringLiteral("err")));
  std::vector<QByteArray> strings = {QByteArray(QUILLON_BINARY)};
  // This vector owns the bytes, and argv just points into them. It has to be complete before the
  // pointers are taken and stay unchanged until the program has started, since growing it could
  // move the strings.
  strings.insert(strings.end(), arguments.begin(), arguments.end());
  std::vector<char *> argv;
  for (QByteArray &s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries out these actions in the order they were added, before the program begins.
  // The error output goes to a file instead of a pipe, so nobody has to read it while the job
  // runs.
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const QByteArray workFolder = QFile::encodeName(folder);
  // The job starts in the given folder, which lets a test pass a bare file name as well as a full
  // path.
  posix_spawn_file_actions_addchdir_np(&actions, workFolder.constData());
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  JobRun result;
  // posix_spawn returns its error number directly instead of through errno. There is then no child
  // to wait for, and the result keeps its exit code of -1.
  if (spawned != 0) {
    ADD_FAILURE() << "the program did not start";
    return result;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // The same rule as in run(): a program ended by a signal gives -1. The wait before it also makes
  // sure that the error file is complete when it is read, and the reading has to happen before
  // `outputs` goes out of scope and deletes the folder.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.err = test::readFile(outputs.filePath(QStringLiteral("err")));
  return result;
}

// A file whose name is no valid UTF-8 exists, but no text names it: the job says that the name
// cannot be read instead of calling the file missing, and writes nothing.
TEST_F(SplitJobTest, NameThatIsNoValidUtf8IsReportedAsUnreadable) {
  const QByteArray name = "caf\xE9.txt";  // Latin-1, as an old disc or archive may bring
  // Joined as bytes, because putting the name through a QString would replace the invalid byte and
  // name another file.
  const QByteArray full = QFile::encodeName(m_dir.path()) + '/' + name;
  // Qt leaves such names out of its listings, so the folder is read by its bytes.
  auto entryCount = [&] {
    // Stays 0 if the folder cannot be opened, which fails the expected count of 1 instead of
    // passing unnoticed.
    int count = 0;
    if (DIR *folder = ::opendir(QFile::encodeName(m_dir.path()).constData())) {
      while (const dirent *entry = ::readdir(folder))
        count += std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0;
      ::closedir(folder);
    }
    return count;
  };
  const QByteArray text = ogmText(4);
  // The file is made with plain system calls, which take the name as bytes and do not check its
  // encoding.
  const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, text.constData(), size_t(text.size())), text.size());
  ::close(fd);

  // Once with the folder in front and once as a bare name in the working folder, so the message
  // may not depend on how the file was given.
  for (const QByteArray &argument : {full, name}) {
    const JobRun result = runWithRawArguments(m_dir.path(), {"-S", "x-chapters", "2", argument});
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_EQ(result.errorLines().size(), 1) << result.err.toStdString();
    EXPECT_TRUE(result.errorLines()[0].contains("not valid UTF-8 and cannot be read"))
        << result.err.toStdString();
    EXPECT_FALSE(result.err.contains("no such file"));
    // The source is the one entry left, so no part was written under some converted form of the
    // name.
    EXPECT_EQ(entryCount(), 1);
  }
  // Qt cannot name the file either, so it goes here.
  ::unlink(full.constData());
}

}  // namespace
}  // namespace quillon
