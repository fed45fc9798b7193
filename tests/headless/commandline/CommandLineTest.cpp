#include "model/chapters/MatroskaChapters.h"
#include "model/time/TimeTexts.h"
#include "headless/commandline/CommandLine.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <vector>

namespace quillon {
namespace {

constexpr int64_t kMinute = 60'000'000'000;

TEST(CommandLine, TabIdentifiersAreExact) {
  for (const char *name : {"qnOGG", "qnMatroska", "qnMTTags", "qnConverter", "qnAVCHD"})
    EXPECT_TRUE(IsTabIdentifier(QString::fromLatin1(name))) << name;
  for (const char *name : {"qnogg", "qnMatroska ", "", "qnTags", "OGG"})
    EXPECT_FALSE(IsTabIdentifier(QString::fromLatin1(name))) << name;
}

TEST(CommandLine, ForwardedTextKeepsTheSendersPathAsFirstParameter) {
  const TGUIcli cli(QStringLiteral("/usr/bin/quillon\r\n-l\nqnOGG\n/m/a.txt"));
  EXPECT_EQ(cli.Count, 3);
  EXPECT_EQ(cli.Parameters, (QStringList{"/usr/bin/quillon", "-l", "qnOGG", "/m/a.txt"}));
}

struct JobRun {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
  QStringList errorLines() const {
    return QString::fromUtf8(err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
};

// A chapter XML file with one edition per count, chapters one minute apart from minute 1.
void writeChapterXml(const QString &path, const std::vector<int> &editions) {
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Chapters>\n";
  int edition = 0;
  for (int count : editions) {
    xml += "  <EditionEntry>\n    <EditionFlagDefault>1</EditionFlagDefault>\n";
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
  JobRun run(const QStringList &arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral(QUILLON_BINARY), arguments);
    JobRun result;
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) {
      process.kill();
      process.waitForFinished();
      ADD_FAILURE() << "the program did not run to its end";
      return result;
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
  }
  QString path(const QString &name) const { return m_dir.filePath(name); }
  QStringList files() const {
    return QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  }
  // Times and names of every top-level chapter of a written part.
  struct Chapter {
    int64_t start;
    QString end;
    QString name;
    bool operator==(const Chapter &) const = default;
  };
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
    const QString srt = test::writeSrt(m_tools.filePath(QStringLiteral("s.srt")));
    QByteArray output;
    const int code = test::runProgram(QStringLiteral("mkvmerge"),
                                      {QStringLiteral("-o"), m_tools.filePath(QStringLiteral("out.mks")),
                                       QStringLiteral("--chapters"), path(name), srt},
                                      &output);
    EXPECT_EQ(code, 0) << name.toStdString() << ": " << output.toStdString();
  }
  static std::vector<Chapter> minutes(std::initializer_list<int> starts, int edition, int firstNumber) {
    std::vector<Chapter> chapters;
    for (int start : starts)
      chapters.push_back(
          {start * kMinute, QString(), QStringLiteral("E%1 C%2").arg(edition).arg(firstNumber++)});
    return chapters;
  }

  QTemporaryDir m_dir;
  QTemporaryDir m_tools;
};

TEST_F(SplitJobTest, XChaptersSplitsTheFirstEditionBesideTheSource) {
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
  const JobRun result =
      run({"-S", "by-parts", "1-3,5-", "--NEW-NAME", "Part", path(QStringLiteral("a.xml"))});
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_EQ(files(), (QStringList{"Part_1.xml", "Part_2.xml", "a.xml"}));
  EXPECT_EQ(readPart(QStringLiteral("Part_1.xml")),
            (std::vector<std::vector<Chapter>>{minutes({0, 1, 2}, 1, 1)}));
  EXPECT_EQ(readPart(QStringLiteral("Part_2.xml")),
            (std::vector<std::vector<Chapter>>{minutes({0, 1, 2}, 1, 5)}));
  expectMkvmergeAccepts(QStringLiteral("Part_2.xml"));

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

TEST_F(SplitJobTest, OptionsAfterTheFileMakeTheLastValueTheInput) {
  writeChapterXml(path(QStringLiteral("a.xml")), {5});
  const JobRun result = run({"-S", "x-chapters", "2", path(QStringLiteral("a.xml")), "--new-name", "Part"});
  EXPECT_EQ(result.exitCode, 1);
  ASSERT_EQ(result.errorLines().size(), 1) << result.err.toStdString();
  EXPECT_TRUE(result.errorLines()[0].contains("Part: no such file"));
  EXPECT_EQ(files(), QStringList{"a.xml"});

  // With -i every parameter after it is a file, options included.
  const JobRun withInputs =
      run({"-S", "x-chapters", "2", "-i", path(QStringLiteral("a.xml")), "--new-name", "Part"});
  EXPECT_EQ(withInputs.exitCode, 1);
  EXPECT_EQ(withInputs.errorLines().size(), 2) << withInputs.err.toStdString();
  EXPECT_EQ(files(), (QStringList{"Part_1.xml", "Part_2.xml", "Part_3.xml", "a.xml"}));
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
  const std::vector<Case> cases = {
      {"unknown mode", {"-S", "x-chapter", "2", a}, 1},
      {"mode with other case", {"-S", "X-Chapters", "2", a}, 1},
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

// A film handed to the job by mistake is refused from its first bytes with what it is.
TEST_F(SplitJobTest, MediaFilesAreRefusedWithTheirKind) {
  QFile movie(path(QStringLiteral("movie.mkv")));
  ASSERT_TRUE(movie.open(QIODevice::WriteOnly));
  movie.write(QByteArray("\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01", 9));
  ASSERT_TRUE(movie.resize(1024LL * 1024 * 1024));  // sparse: 1 GB on paper
  movie.close();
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

TEST_F(SplitJobTest, EveryEditionSplitReportsTheOnesTooShortAndGoesOn) {
  writeChapterXml(path(QStringLiteral("a.xml")), {5, 2});
  test::writeFile(path(QStringLiteral("b.txt")), ogmText(3));
  const JobRun result = run({"-S", "x-chapters", "2", "--edition-nr", "0", "-i",
                             path(QStringLiteral("a.xml")), path(QStringLiteral("b.txt"))});
  EXPECT_EQ(result.exitCode, 1);
  ASSERT_EQ(result.errorLines().size(), 1) << result.err.toStdString();
  EXPECT_TRUE(result.errorLines()[0].contains("edition 2"));
  EXPECT_EQ(files(),
            (QStringList{"a.xml", "a_E1_1.xml", "a_E1_2.xml", "a_E1_3.xml", "b.txt", "b_1.txt", "b_2.txt"}));
}

TEST_F(SplitJobTest, FailedWriteIsNotSuccess) {
  test::writeFile(path(QStringLiteral("b.txt")), ogmText(4));
  writeChapterXml(path(QStringLiteral("a.xml")), {4});
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("b_2.txt")));
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("a_1.xml")));
  const JobRun result =
      run({"-S", "x-chapters", "2", "-i", path(QStringLiteral("b.txt")), path(QStringLiteral("a.xml"))});
  EXPECT_EQ(result.exitCode, 1);
  ASSERT_EQ(result.errorLines().size(), 2) << result.err.toStdString();
  EXPECT_TRUE(result.errorLines()[0].contains("b_2.txt"));
  EXPECT_TRUE(result.errorLines()[1].contains("a_1.xml"));
  EXPECT_EQ(test::readFile(path(QStringLiteral("b_1.txt"))).count("CHAPTER"), 4);
}

}  // namespace
}  // namespace quillon
