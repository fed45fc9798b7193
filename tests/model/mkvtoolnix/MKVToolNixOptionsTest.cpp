// mkvmerge option files and the job scripts written beside them.
#include "model/mkvtoolnix/MKVToolNix.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace quillon;
using namespace quillon::test;

TEST(MTXOptionsFile, StartsWithTheInterfaceLanguageMKVmergeAccepts) {
  EXPECT_EQ(TMTXOptionsFile("ger_def").Items(), (QStringList{"--ui-language", "de_DE"}));
  EXPECT_EQ(TMTXOptionsFile("it").Items(), (QStringList{"--ui-language", "it_IT"}));
  EXPECT_EQ(TMTXOptionsFile("eng_def").Items(), (QStringList{"--ui-language", "en_US"}));
}

TEST(MTXOptionsFile, BuildsTheArgumentList) {
  TMTXOptionsFile options("en");
  options.AddOption("--no-chapters");
  options.AddOption("--output", "/w/out.mkv");
  // The flag puts a "+" in front of the group, which appends this file to the one before it.
  options.AddInputFiles("/w/a.mkv", true);
  // The extra files share one pair of parentheses with the first, so mkvmerge reads the set as a
  // single continuous input.
  options.AddInputFiles("/w/VTS_01_1.VOB", false, {"/w/VTS_01_2.VOB", "/w/VTS_01_3.VOB"});
  // An empty description leaves the option out. The flag chooses between --attach-file and
  // --attach-file-once, and a description has to stand before the attachment it belongs to.
  options.AddAttachment("/w/cover.jpg", "", true);
  options.AddAttachment("/w/qp.txt", "QP file", false);
  EXPECT_EQ(options.Items(), (QStringList{"--ui-language",
                                          "en_US",
                                          "--no-chapters",
                                          "--output",
                                          "/w/out.mkv",
                                          "+",
                                          "(",
                                          "/w/a.mkv",
                                          ")",
                                          "(",
                                          "/w/VTS_01_1.VOB",
                                          "/w/VTS_01_2.VOB",
                                          "/w/VTS_01_3.VOB",
                                          ")",
                                          "--attach-file",
                                          "/w/cover.jpg",
                                          "--attachment-description",
                                          "QP file",
                                          "--attach-file-once",
                                          "/w/qp.txt"}));
  // Counts the single arguments, including the two for the language, and not the options.
  EXPECT_EQ(options.Count(), 20);
}

TEST(MTXOptionsFile, TheOutputIsReadBackFromTheFile) {
  QTemporaryDir dir;
  struct Case {
    const char *name;
    QByteArray json;
    QStringList outputs;
  };
  // What stands between "(" and ")" is a file name, even if it is spelled like an option. So the
  // first "--output" in the third case is skipped and /w/c.mkv is the answer. A missing file, or
  // JSON that is not an array, gives an empty list.
  const Case cases[] = {
      {"long option",
       R"j(["--ui-language", "en_US", "--output", "/w/out.mkv", "(", "/w/a.mkv", ")"])j",
       {"/w/out.mkv"}},
      {"short option after the inputs", R"j(["(", "/w/a.mkv", ")", "-o", "/w/b.mkv"])j", {"/w/b.mkv"}},
      {"an input file named like the option",
       R"j(["(", "--output", "/w/x.mkv", ")", "--output", "/w/c.mkv"])j",
       {"/w/c.mkv"}},
      {"an input file named like the split",
       R"j(["(", "--split", "parts:1s-2s,3s-4s", ")", "--output", "/w/c.mkv"])j",
       {"/w/c.mkv"}},
      {"no output", R"j(["--ui-language", "en_US"])j", {}},
      {"no option file", "", {}},
      {"no JSON array", R"j({"--output": "/w/d.mkv"})j", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = dir.filePath("mtxOptions.json");
    // The cases share one path. Without this, the case with no option file would read the file of
    // the case before it.
    QFile::remove(file);
    if (!c.json.isEmpty())
      writeFile(file, c.json);
    EXPECT_EQ(MuxOptionFileOutputs(file), c.outputs);
  }
}

// A split makes its files under names of mkvmerge's own: each file it names must be one the
// real mkvmerge writes, or a stopped split leaves a cut-off file no one knew of.
TEST(MTXOptionsFile, TheFilesOfASplitAreTheOnesMkvmergeWrites) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString source = makeMatroskaFile(dir.filePath("source.mkv"), {{}, 10});
  struct Case {
    const char *name;
    QString output;  // in a folder of its own
    QString split;
    QStringList files;
  };
  // A range with "+" joins the file of the range before it, so the number of files is the number
  // of ranges without "+". In the last case three ranges with one "+" give two files. A single
  // file keeps the plain name; otherwise -001, -002 and so on go before the last dot, unless the
  // name brings its own number format such as %02d.
  const Case cases[] = {
      {"one range", "Film.mkv", "parts:00:00:01-00:00:03", {"Film.mkv"}},
      {"ranges joined into one file", "Film.mkv", "parts:00:00:01-00:00:03,+00:00:05-00:00:07", {"Film.mkv"}},
      {"a file per range",
       "Film.mkv",
       "parts:00:00:01-00:00:03,00:00:05-00:00:07,00:00:08-00:00:09",
       {"Film-001.mkv", "Film-002.mkv", "Film-003.mkv"}},
      {"a dotted name",
       "Film.part.mkv",
       "parts:00:00:01-00:00:03,00:00:05-00:00:07",
       {"Film.part-001.mkv", "Film.part-002.mkv"}},
      {"a number format in the name",
       "Film %02d.mkv",
       "parts:00:00:01-00:00:03,00:00:05-00:00:07",
       {"Film 01.mkv", "Film 02.mkv"}},
      {"two appended to the first and one apart",
       "Film.mka",
       "parts:00:00:01-00:00:02,+00:00:03-00:00:04,00:00:06-00:00:08",
       {"Film-001.mka", "Film-002.mka"}},
  };
  int index = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case, so the listing at the end holds nothing but what this run wrote.
    const QDir folder(dir.filePath(QString::number(++index)));
    ASSERT_TRUE(folder.mkpath("."));
    TMTXOptionsFile options("en");
    options.AddOption("--output", folder.filePath(c.output));
    options.AddInputFiles(source, false);
    options.AddOption("--split", c.split);
    const QString optionFile = dir.filePath(QString::number(index) + ".json");
    ASSERT_TRUE(options.SaveToFile(optionFile));
    QStringList expected;
    for (const QString &name : c.files) expected << folder.filePath(name);
    EXPECT_EQ(MuxOptionFileOutputs(optionFile), expected);
    QByteArray output;
    // Exit code 1 means warnings, and the files are still written.
    ASSERT_LE(runProgram("mkvmerge", {"@" + optionFile}, &output), 1) << output.toStdString();
    // The listing is sorted by name, which matches the order of the numbered files in the table.
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name), c.files);
  }
}

TEST(MTXOptionsFile, WritesTwoSpaceIndentedUTF8JSON) {
  TMTXOptionsFile options("de");
  options.AddOption("--title", "Ärger \"quoted\" \\ back");
  EXPECT_EQ(options.FormatJSON(), QByteArray("[\n  \"--ui-language\",\n  \"de_DE\",\n  \"--title\",\n"
                                             "  \"\xC3\x84rger \\\"quoted\\\" \\\\ back\"\n]"));
  QTemporaryDir dir;
  ASSERT_TRUE(options.SaveToFile(dir.filePath("mtxOptions.json")));
  EXPECT_EQ(readFile(dir.filePath("mtxOptions.json")), options.FormatJSON());
  QString error;
  // The missing folder is not created; the save fails and says why.
  EXPECT_FALSE(options.SaveToFile(dir.filePath("missing/mtxOptions.json"), &error));
  EXPECT_FALSE(error.isEmpty());
}

class MTXJobScript : public QuillonHomeTest {
protected:
  void SetUp() override {
    QuillonHomeTest::SetUp();
    m_tools = homeFile("tools");
    QDir().mkpath(m_tools);
    // Stand-ins that keep their arguments NUL-separated, so even a newline inside one shows.
    for (const QString name : {"mkvmerge", "mkvpropedit"}) {
      const QString path = m_tools + "/" + name;
      writeFile(path, "#!/bin/sh\nprintf '%s\\0' \"$PWD\" \"$@\" > \"$0.args\"\n");
      QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    SetMKVToolNixFolder(m_tools);
  }
  void TearDown() override {
    SetMKVToolNixFolder(QString());
    QuillonHomeTest::TearDown();
  }
  QStringList recorded(const QString &name) {
    QByteArray data = readFile(m_tools + "/" + name + ".args");
    data.chop(1);
    QStringList list;
    for (const QByteArray &part : data.split('\0')) list << QString::fromUtf8(part);
    return list;
  }
  QString m_tools;
};

// Each name would create an "injected" file if the shell ran any part of it, by command
// substitution, a closing quote or a line break. The work folder has such a name too.
TEST_F(MTXJobScript, NamesInTheScriptRunNothing) {
  const QString work = homeFile("work $(touch injected1)");
  QDir().mkpath(work);
  const QStringList hostile{"a$(touch injected2).mkv",    "b`touch injected3`.mkv",
                            "c'; touch injected4; '.mkv", "d\"$HOME\".mkv",
                            "e\ntouch injected5\n.mkv",   "-f.mkv"};
  for (const QString &name : hostile) {
    SCOPED_TRACE(name.toStdString());
    // Removes the recording of the previous name, which could otherwise stand in for a call that
    // never happened.
    QFile::remove(m_tools + "/mkvpropedit.args");
    ASSERT_TRUE(WriteMKVmergeBatchFile(work, false, work + "/" + name, "-chapters.xml"));
    QByteArray output;
    EXPECT_EQ(runProgram("/bin/sh", {work + "/mtxMKVmerge.sh"}, &output), 0) << output.toStdString();
    EXPECT_EQ(recorded("mkvmerge"), (QStringList{work, "@mtxOptions.json"}));
    // The relative chapters name gets "./" in front, so that its leading "-" is not taken for an
    // option. The target is already absolute and is passed unchanged.
    EXPECT_EQ(recorded("mkvpropedit"),
              (QStringList{work, work + "/" + name, "--chapters", "./-chapters.xml"}));
  }
  // A command that did run could have left its file in the home folder, in the work folder the
  // script changes to, or in the current folder of the test, so all three are searched.
  EXPECT_TRUE(QDir(home()).entryList({"injected*"}).isEmpty());
  EXPECT_TRUE(QDir(work).entryList({"injected*"}).isEmpty());
  EXPECT_TRUE(QDir().entryList({"injected*"}).isEmpty());
}

TEST_F(MTXJobScript, FileNamesModeAndLines) {
  // A trailing slash on the folder is accepted. The flag selects the Join names for both the
  // script and the option file it refers to.
  ASSERT_TRUE(WriteMKVmergeBatchFile(home() + "/", true));
  const QString script = homeFile("mtxMKVmergeJoin.sh");
  EXPECT_TRUE(QFileInfo(script).isExecutable());
  EXPECT_TRUE(QFileInfo(script).permissions().testFlag(QFile::ExeOther));
  const QByteArray text = readFile(script);
  EXPECT_TRUE(text.startsWith("#!/bin/sh\n"));
  EXPECT_TRUE(text.contains("'" + m_tools.toUtf8() + "/mkvmerge' '@mtxOptionsJoin.json'\n"));
  // Without a target there is no mkvpropedit line.
  EXPECT_FALSE(text.contains("mkvpropedit"));
  // Started directly and not through /bin/sh, so this also needs the interpreter line and the
  // execute bit.
  EXPECT_EQ(runProgram(script, {}), 0);
  EXPECT_EQ(recorded("mkvmerge"), (QStringList{home(), "@mtxOptionsJoin.json"}));

  // An existing script is replaced.
  writeFile(homeFile("mtxMKVmerge.sh"), "old\n");
  ASSERT_TRUE(WriteMKVmergeBatchFile(home(), false, homeFile("t.mkv"), "chapters.xml"));
  EXPECT_FALSE(readFile(homeFile("mtxMKVmerge.sh")).contains("old"));

  QString error;
  EXPECT_FALSE(WriteMKVmergeBatchFile(homeFile("no such folder"), false, {}, {}, &error));
  EXPECT_FALSE(error.isEmpty());
}

// Single quotes switch off the meaning of $, backticks and double quotes. A single quote cannot
// stand inside them, so "it's" closes the quotes, adds an escaped quote and opens them again:
// 'it'\''s'. An empty text must give '' or the argument would vanish from the command line.
TEST(ShellQuoting, EveryTextIsOneLiteralWord) {
  EXPECT_EQ(ShellQuote(""), "''");
  EXPECT_EQ(ShellQuote("a b"), "'a b'");
  EXPECT_EQ(ShellQuote("it's"), "'it'\\''s'");
  EXPECT_EQ(ShellQuote("$(x) `y` \"z\""), "'$(x) `y` \"z\"'");
}
