// Two copies of the program on one home, as when every file opened from a file manager gets a
// window of its own: each copy is a separate process with a started window that reads its home
// at start, and neither may remove what the other saved since. Every store of the home is a row:
// both copies change it, and one copy deletes an entry that was there before.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <sys/stat.h>

#include <functional>
#include <memory>

#include "model/tags/MatroskaTags.h"
#include "services/disc/profiles/DiscTitleProfiles.h"
#include "services/language/LanguageTagSettings.h"
#include "services/mkvtools/tags/TagsProfilesStore.h"
#include "services/settings/IniDocument.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/FileDialogs.h"
#include "shell/stores/Favorites.h"
#include "shell/stores/HotKeys.h"
#include "support/MatroskaTagsTestSupport.h"
#include "support/ProgramOnDisplay.h"

namespace quillon::test {
namespace {

using nlohmann::ordered_json;

constexpr int kChapterNames = 3;  // the favourites category the rows use

// The copy writes its tag profiles under this path and HomeFiles reads the order file back from
// it, so both sides have to build it here.
QString tagProfilesFolder(const QString &home) {
  return QDir(home).filePath(QStringLiteral("Data/Matroska/Tags/Profiles"));
}

// ---- One copy, run as a child of the test ------------------------------------------------------

// The copy's window, started on the home the test names in QUILLON_COPY_HOME, acts on one line
// of standard input at a time (fields separated by tabs) and answers "done" with the line.
class HomeCopy : public ShellTest {
protected:
  // The home is put in QUILLON_HOME after the base SetUp and before TQuillon::Create, so the core
  // comes up on the home shared with the other copy. If FormCreate fails, the fatal assertion
  // keeps the test body from running; "ready" is then not printed and Copy::ready() returns false
  // in the parent.
  void SetUp() override {
    ShellTest::SetUp();
    qputenv("QUILLON_HOME", qgetenv("QUILLON_COPY_HOME"));
    m_core = TQuillon::Create();
    scriptDialogs();
    ASSERT_TRUE(window().FormCreate());
  }
  // Runs in the reverse order of SetUp: the core goes last. The tag profiles are normally gone
  // already through the "close" step, and resetting an empty pointer does nothing; the reset
  // matters when the input ends without a "close".
  void TearDown() override {
    m_tagProfiles.reset();
    ShellTest::TearDown();
    m_core.reset();
  }

  // One step; false for a line it does not know.
  bool act(const QStringList &step) {
    const QString &command = step.value(0);
    const QString argument = step.value(1);
    // The rows send this step to both copies before the first favourite is changed, so that each
    // copy holds the list as it was before the other one's save.
    if (command == QLatin1String("favorites-open"))
      return Favorites->FillFavoritesList();
    // AddFavorite takes no category, so the current one has to be set first. The list is saved
    // within the step, which means the other copy's next save already meets a changed file.
    if (command == QLatin1String("favorite-add")) {
      Favorites->SetCurrentCategory(kChapterNames);
      return Favorites->AddFavorite(argument) >= 0 && Favorites->SaveFavoritesList();
    }
    // The text is looked up in this copy's own list in memory, not in the file, so the index fits
    // the list that DeleteFavorite works on even when the other copy has saved since.
    if (command == QLatin1String("favorite-delete")) {
      Favorites->SetCurrentCategory(kChapterNames);
      return Favorites->DeleteFavorite(int(Favorites->Favorites(kChapterNames).indexOf(argument))) &&
             Favorites->SaveFavoritesList();
    }
    // Takes an index and a letter: "hotkey\t0\tQ" puts Ctrl+Q on global entry 0. The third field
    // must hold at least one character, because its first one is read without a check.
    if (command == QLatin1String("hotkey")) {
      HotKeys->SetGlobalHotkey(argument.toInt(), quint16(step.value(2).at(0).unicode()), Qt::ControlModifier);
      return true;
    }
    if (command == QLatin1String("hotkey-clear")) {
      HotKeys->ClearGlobalHotkey(argument.toInt());
      return true;
    }
    // Only the text "1" turns the option on. The step calls no save; the rows look for the value
    // in Quillon.ini after the copy has closed.
    if (command == QLatin1String("looping")) {
      WindowOptions().Looping = argument == QLatin1String("1");
      return true;
    }
    if (command == QLatin1String("tab-name")) {
      WindowOptions().UserTabName = argument;
      return true;
    }
    if (command == QLatin1String("language-favorite-add")) {
      LanguageTagSettings().LangIETFFavs.append(argument);
      return true;
    }
    // removeOne returns false when the tag is not in the list, so a row that removes an absent tag
    // stops at this step instead of passing without testing anything.
    if (command == QLatin1String("language-favorite-remove"))
      return LanguageTagSettings().LangIETFFavs.removeOne(argument);
    // The path is only put on the list and not opened here, so the rows can use names under
    // /films.
    if (command == QLatin1String("recent-open")) {
      AddRecentFile(argument);
      return true;
    }
    if (command == QLatin1String("recent-gone")) {
      OpenRecentFile(argument, &window());  // the file is gone: it leaves the list
      return !RecentFiles.contains(argument);
    }
    // The store pointer is null until this step, and the add and delete steps use it unchecked, so
    // a row must open the profiles first. The kind loaded, dkDVD, is also the one
    // HomeFiles::discProfiles reads.
    if (command == QLatin1String("disc-profiles-open")) {
      m_discProfiles = std::make_unique<TDiscTitleProfiles>(ProgramFolders().App);
      return m_discProfiles->LoadProfiles(dkDVD);
    }
    // The store takes over the profile through the move, so it must not be used afterwards. The
    // rows expect the newest first: One added before Two is read back as Two, One.
    if (command == QLatin1String("disc-profile-add")) {
      auto profile = std::make_unique<TTitleProfile>();
      profile->Name = argument;
      profile->AddTrack(TTitleTrack::ttVideo, argument, QStringLiteral("en"));
      m_discProfiles->AddProfile(std::move(profile), true);
      return m_discProfiles->SaveProfiles();
    }
    if (command == QLatin1String("disc-profile-delete")) {
      for (int i = 0; i < m_discProfiles->Count(); ++i)
        if (m_discProfiles->GetProfile(i)->Name == argument)
          m_discProfiles->DeleteProfile(i);
      return m_discProfiles->SaveProfiles();
    }
    // A fresh home may not have the folder yet, so it is made before the store is built on it. As
    // with the disc profiles, the pointer is null before this step and the other tag profile steps
    // depend on it.
    if (command == QLatin1String("tag-profiles-open")) {
      QDir().mkpath(tagProfilesFolder(ProgramFolders().App));
      m_tagProfiles = std::make_unique<TMatroskaTagsProfiles>(tagProfilesFolder(ProgramFolders().App));
      return true;
    }
    // Each added profile gets the same small set of tags, since the rows compare only the file
    // names in the order file. A null result from AddProfile makes the step fail.
    if (command == QLatin1String("tag-profile-add"))
      return m_tagProfiles->AddProfile(argument, *tagsFrom(QStringLiteral("S|T 50|. TITLE=x"))) != nullptr;
    if (command == QLatin1String("tag-profile-delete")) {
      for (int i = 0; i < m_tagProfiles->Count(); ++i)
        if (m_tagProfiles->GetProfile(i)->Name == argument)
          m_tagProfiles->DeleteProfile(i);
      return true;
    }
    if (command == QLatin1String("close")) {
      m_tagProfiles.reset();  // the profiles panel goes with the window and writes its order
      return closeWindow();
    }
    return false;
  }

  std::unique_ptr<TQuillon> m_core;
  std::unique_ptr<TDiscTitleProfiles> m_discProfiles;
  std::unique_ptr<TMatroskaTagsProfiles> m_tagProfiles;
};

// The DISABLED_ prefix keeps this out of an ordinary run, where it would sit waiting on standard
// input. Copy starts the same executable with the flag and filter that select just this test. It
// asserts nothing itself: a step that fails is reported to the parent as a "failed" line.
TEST_F(HomeCopy, DISABLED_ActsLineByLine) {
  QTextStream in(stdin);
  QTextStream out(stdout);
  out << "ready" << Qt::endl;
  QString line;
  // Also ends when standard input closes, so a copy whose parent has gone does not wait forever.
  while (in.readLineInto(&line)) {
    const bool done = act(line.split(u'\t'));
    // The whole line is repeated so that the parent can match the answer to its step. Qt::endl
    // flushes as well; without that the answer could stay in the buffer while both processes wait
    // for each other.
    out << (done ? "done\t" : "failed\t") << line << Qt::endl;
    if (line == QLatin1String("close"))
      break;
  }
}

// ---- The test: two copies and the files they leave ----------------------------------------------

// A running copy, driven by the test.
class Copy {
public:
  explicit Copy(const QString &home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLON_COPY_HOME"), home);
    // The copy runs its one test, whatever shard this one is.
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    // With a single test selected, that test falls to shard 0. A copy that inherited index 1 of 2
    // would run nothing and would not report ready.
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    m_process.setProcessEnvironment(environment);
    // Sanitizer reports and warnings go to standard error; merged, they show up in the text of a
    // failed assertion and in the search that ended() makes.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=HomeCopy.DISABLED_ActsLineByLine")});
  }
  // A failed assertion leaves the test early, while the copy may still be waiting for its next
  // step. It is killed and waited for so that it does not outlive the test and keep using the
  // home.
  ~Copy() {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished(kEventTimeoutMs);
    }
  }
  // Waits until the copy's window has started and read its home.
  bool ready() { return answer(QStringLiteral("ready")); }
  // Has the copy make one step and waits for its answer.
  bool step(const QString &line) {
    // The write is only queued at this point; the waiting inside answer() is what sends it, as no
    // event loop runs here.
    m_process.write(line.toUtf8() + '\n');
    return answer(QStringLiteral("done\t") + line);
  }
  // Waits until the copy has ended cleanly after its window closed.
  bool ended() {
    // A crash, a failed test in the copy and a sanitizer report each count as not clean, even when
    // the "close" step itself was answered with done.
    const bool finished = m_process.waitForFinished(kEventTimeoutMs);
    return finished && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0 &&
           !output().contains("Sanitizer");
  }
  // Takes everything still unread, including answers not yet looked at, so it must not be called
  // between a step and its answer. The assertions stream it only when they fail.
  const QByteArray &output() {
    m_output += m_process.readAll();
    return m_output;
  }

private:
  // Reads until a line equals the expected one exactly, for example "done\tlooping\t0" and its
  // line end. Other lines, such as the test framework's own or log output, are kept in m_output
  // and passed over; a "failed" line ends the search at once.
  bool answer(const QString &expected) {
    const QByteArray line = expected.toUtf8() + '\n';
    for (;;) {
      // Lines already buffered are used up before waiting, because waitForReadyRead returns only
      // for new data and would otherwise miss an answer that has already arrived.
      while (m_process.canReadLine()) {
        const QByteArray read = m_process.readLine();
        m_output += read;
        if (read == line)
          return true;
        if (read.startsWith("failed\t"))
          return false;
      }
      // The timeout applies to each wait and not to the whole answer, so a copy that keeps
      // printing can take longer. A copy that has ended also lands here.
      if (!m_process.waitForReadyRead(kEventTimeoutMs))
        return false;
    }
  }

  QProcess m_process;
  QByteArray m_output;
};

// What the home holds after the copies closed, read by the program's own readers.
struct HomeFiles {
  explicit HomeFiles(const QString &home) : home(home) {}

  QStringList favorites() const {
    TFavorites store(QDir(home).filePath(kFavoritesFileName));
    store.FillFavoritesList();
    return store.Favorites(kChapterNames);
  }
  // A key that is absent reads as "(missing)", which sets it apart from a key saved with an empty
  // value and shows up plainly in a failed comparison.
  QString setting(const QString &section, const QString &key) const {
    IniDocument document;
    QString error;
    document.load(QDir(home).filePath(QStringLiteral("Quillon.ini")), error);
    return document.value(section, key).value_or(QStringLiteral("(missing)"));
  }
  // Slots file0 to file9 are read in order and the empty ones dropped. A slot whose key is absent
  // stays in the list as "(missing)", so the rows also require that all ten keys were written.
  QStringList recentFiles() const {
    QStringList files;
    for (int i = 0; i < 10; ++i)
      files << setting(QStringLiteral("RecentFiles"), QStringLiteral("file%1").arg(i));
    files.removeAll(QString());
    return files;
  }
  // The global entry's key as "Ctrl+" and its letter; empty for no key.
  QString globalShortcut(int index) const {
    // The ordered type keeps the entries in the order of the file, which is what the index counts;
    // a plain json object would sort them by name. The index must lie within the section, as
    // nothing checks it.
    const ordered_json file =
        ordered_json::parse(readFile(QDir(home).filePath(kHotkeysFileName)).toStdString());
    const ordered_json &entry = *std::next(file["Global GUI ShortCuts"].begin(), index);
    // A key of 0 is tested before the modifier, so a cleared entry gives an empty string whatever
    // its CTRL says. For a key of 81 with CTRL true the result is "Ctrl+Q".
    const int key = entry["KEY"].get<int>();
    if (key == 0)
      return {};
    return (entry["CTRL"].get<bool>() ? QStringLiteral("Ctrl+") : QString()) + QChar(key);
  }
  QStringList discProfiles() const {
    TDiscTitleProfiles store(home);
    store.LoadProfiles(dkDVD);
    QStringList names;
    for (int i = 0; i < store.Count(); ++i) names << store.GetProfile(i)->Name;
    return names;
  }
  // Reads the order file as text, without building a store, since a store writes its order when it
  // goes. "Two.xml\r\nOne.xml\r\n" gives two names; the final line end adds no empty one.
  QStringList tagProfilesOrder() const {
    return QString::fromUtf8(
               readFile(QDir(tagProfilesFolder(home)).filePath(TMatroskaTagsProfiles::OrderFileName)))
        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }

  QString home;
};

struct TwoCopiesCase {
  const char *what;
  QStringList before;  // steps of a copy that ran and closed before the two started
  // Steps of copy A ("A\t...") and copy B ("B\t..."), in this order; each copy closes last.
  QStringList steps;
  std::function<void(const HomeFiles &)> check;
};

// The test framework finds this through the namespace of the type, so it has to stay beside
// TwoCopiesCase. A failed row then shows its description instead of raw bytes.
void PrintTo(const TwoCopiesCase &item, std::ostream *out) {
  *out << item.what;
}

class HomeSharedByTwoCopies : public QuillonHomeTest, public ::testing::WithParamInterface<TwoCopiesCase> {};

TEST_P(HomeSharedByTwoCopies, NeitherCopyRemovesWhatTheOtherSaved) {
  const TwoCopiesCase &item = GetParam();
  // The earlier copy has closed and ended before this block is left, so the two copies start from
  // files that are complete.
  if (!item.before.isEmpty()) {
    Copy earlier(home());
    ASSERT_TRUE(earlier.ready()) << earlier.output().toStdString();
    for (const QString &step : item.before + QStringList{QStringLiteral("close")})
      ASSERT_TRUE(earlier.step(step)) << step.toStdString() << earlier.output().toStdString();
    ASSERT_TRUE(earlier.ended()) << earlier.output().toStdString();
  }
  // Both read the home before either writes.
  Copy a(home());
  Copy b(home());
  // "ready" follows FormCreate, so once both have answered, both hold the same starting state.
  // Without these waits B could start after A's first save and the row would no longer test a
  // stale copy.
  ASSERT_TRUE(a.ready()) << a.output().toStdString();
  ASSERT_TRUE(b.ready()) << b.output().toStdString();
  // A closes before B, so B's closing save is the one that could put back old values over what A
  // wrote.
  for (const QString &step :
       item.steps + QStringList{QStringLiteral("A\tclose"), QStringLiteral("B\tclose")}) {
    // Any step that does not start with A goes to B. mid(2) drops the letter and its tab:
    // "A\tlooping\t0" is sent as "looping\t0".
    Copy &copy = step.startsWith(u'A') ? a : b;
    ASSERT_TRUE(copy.step(step.mid(2))) << step.toStdString() << copy.output().toStdString();
  }
  ASSERT_TRUE(a.ended()) << a.output().toStdString();
  ASSERT_TRUE(b.ended()) << b.output().toStdString();
  item.check(HomeFiles(home()));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, HomeSharedByTwoCopies,
    ::testing::Values(
        TwoCopiesCase{
            "favourites added by both",
            {},
            {"A\tfavorites-open", "B\tfavorites-open", "A\tfavorite-add\tIntro", "B\tfavorite-add\tOutro"},
            [](const HomeFiles &files) {
              EXPECT_EQ(files.favorites(), (QStringList{"Intro", "Outro"}));
            }},
        TwoCopiesCase{
            "a favourite deleted by one, another added by the other",
            {"favorites-open", "favorite-add\tOld", "favorite-add\tKept"},
            {"A\tfavorites-open", "B\tfavorites-open", "A\tfavorite-delete\tOld", "B\tfavorite-add\tNew"},
            [](const HomeFiles &files) {
              // B read Old and Kept before A deleted Old. If B saved its own list as it stands,
              // Old would come back; only its addition may reach the file.
              EXPECT_EQ(files.favorites(), (QStringList{"Kept", "New"}));
            }},
        TwoCopiesCase{"hotkeys changed by both",
                      {},
                      {"A\thotkey\t0\tQ", "B\thotkey\t1\tW"},
                      [](const HomeFiles &files) {
                        EXPECT_EQ(files.globalShortcut(0), QStringLiteral("Ctrl+Q"));
                        EXPECT_EQ(files.globalShortcut(1), QStringLiteral("Ctrl+W"));
                      }},
        TwoCopiesCase{"a hotkey cleared by one, another changed by the other",
                      {"hotkey\t0\tQ"},
                      {"A\thotkey-clear\t0", "B\thotkey\t1\tW"},
                      [](const HomeFiles &files) {
                        // B started with Ctrl+Q on entry 0 and touches only entry 1, so its save
                        // must leave the cleared entry cleared.
                        EXPECT_EQ(files.globalShortcut(0), QString());
                        EXPECT_EQ(files.globalShortcut(1), QStringLiteral("Ctrl+W"));
                      }},
        TwoCopiesCase{"settings keys changed by both",
                      {},
                      {"A\tlooping\t0", "B\ttab-name\tMine"},
                      [](const HomeFiles &files) {
                        EXPECT_EQ(files.setting("Quillon", "Looping"), QStringLiteral("0"));
                        EXPECT_EQ(files.setting("Quillon", "UserTabName"), QStringLiteral("Mine"));
                      }},
        TwoCopiesCase{"a settings key changed back by one, another changed by the other",
                      {"looping\t0"},
                      {"A\tlooping\t1", "B\ttab-name\tMine"},
                      [](const HomeFiles &files) {
                        // Both copies start with Looping at 0. B changes only the tab name and
                        // closes last, so it must not write its old 0 over A's 1.
                        EXPECT_EQ(files.setting("Quillon", "Looping"), QStringLiteral("1"));
                        EXPECT_EQ(files.setting("Quillon", "UserTabName"), QStringLiteral("Mine"));
                      }},
        TwoCopiesCase{"favourite language tags added by both",
                      {},
                      {"A\tlanguage-favorite-add\tfr", "B\tlanguage-favorite-add\tes"},
                      [](const HomeFiles &files) {
                        // A fresh home starts with en,de,it. A saves en,de,it,fr while B holds
                        // en,de,it,es; the file must end with both additions, A's first because A
                        // closed first.
                        EXPECT_EQ(files.setting("BCP47", "LangIETFFavs"), QStringLiteral("en,de,it,fr,es"));
                      }},
        TwoCopiesCase{"a favourite language tag removed by one, another added by the other",
                      {},
                      {"A\tlanguage-favorite-remove\tde", "B\tlanguage-favorite-add\tja"},
                      [](const HomeFiles &files) {
                        EXPECT_EQ(files.setting("BCP47", "LangIETFFavs"), QStringLiteral("en,it,ja"));
                      }},
        TwoCopiesCase{"recent files opened by both",
                      {},
                      {"A\trecent-open\t/films/a.xml", "B\trecent-open\t/films/b.xml"},
                      [](const HomeFiles &files) {
                        EXPECT_EQ(files.recentFiles(), (QStringList{"/films/b.xml", "/films/a.xml"}));
                      }},
        TwoCopiesCase{"a recent file found gone by one, another opened by the other",
                      {"recent-open\t/films/gone.xml", "recent-open\t/films/kept.xml"},
                      {"A\trecent-gone\t/films/gone.xml", "B\trecent-open\t/films/new.xml"},
                      [](const HomeFiles &files) {
                        // B's own list at the end is new, kept, gone. The entry A dropped must not
                        // return with B's save, and the newest stays in front.
                        EXPECT_EQ(files.recentFiles(), (QStringList{"/films/new.xml", "/films/kept.xml"}));
                      }},
        TwoCopiesCase{"disc title profiles added by both",
                      {},
                      {"A\tdisc-profiles-open", "B\tdisc-profiles-open", "A\tdisc-profile-add\tOne",
                       "B\tdisc-profile-add\tTwo"},
                      [](const HomeFiles &files) {
                        EXPECT_EQ(files.discProfiles(), (QStringList{"Two", "One"}));
                      }},
        TwoCopiesCase{"a disc title profile deleted by one, another added by the other",
                      {"disc-profiles-open", "disc-profile-add\tOld", "disc-profile-add\tKept"},
                      {"A\tdisc-profiles-open", "B\tdisc-profiles-open", "A\tdisc-profile-delete\tOld",
                       "B\tdisc-profile-add\tNew"},
                      [](const HomeFiles &files) {
                        // B still holds Old when it saves New, so the save has to bring in A's
                        // deletion as well as B's own addition.
                        EXPECT_EQ(files.discProfiles(), (QStringList{"New", "Kept"}));
                      }},
        TwoCopiesCase{"tag profiles added by both",
                      {},
                      {"A\ttag-profiles-open", "B\ttag-profiles-open", "A\ttag-profile-add\tOne",
                       "B\ttag-profile-add\tTwo"},
                      [](const HomeFiles &files) {
                        EXPECT_EQ(files.tagProfilesOrder(), (QStringList{"Two.xml", "One.xml"}));
                      }},
        TwoCopiesCase{"a tag profile deleted by one, another added by the other",
                      {"tag-profiles-open", "tag-profile-add\tOld", "tag-profile-add\tKept"},
                      {"A\ttag-profiles-open", "B\ttag-profiles-open", "A\ttag-profile-delete\tOld",
                       "B\ttag-profile-add\tNew"},
                      [](const HomeFiles &files) {
                        // The order is written when a copy closes, B's after A's, so B must leave
                        // out Old.xml although it was there when B opened the profiles.
                        EXPECT_EQ(files.tagProfilesOrder(), (QStringList{"New.xml", "Kept.xml"}));
                      }}),
    [](const ::testing::TestParamInfo<TwoCopiesCase> &info) { return "Row" + std::to_string(info.index); });

// The program itself, started on a display, stays open while a copy saves into every store of
// the home and closes; the program's own close then writes its settings without taking back any
// of the copy's.
class ProgramAndACopyOnOneHome : public ProgramOnDisplayTest {};

TEST_F(ProgramAndACopyOnOneHome, WhatTheCopySavedOutlivesTheProgramsClose) {
  startProgram({});
  // The main window must be up before the copy starts, so that the program holds the settings from
  // before the copy's saves.
  ASSERT_FALSE(waitForMainWindow().isEmpty());
  {
    Copy copy(home());
    ASSERT_TRUE(copy.ready()) << copy.output().toStdString();
    for (const char *step :
         {"favorites-open", "favorite-add\tTheirs", "hotkey\t0\tQ", "looping\t0", "language-favorite-add\tja",
          "recent-open\t/films/theirs.xml", "disc-profiles-open", "disc-profile-add\tTheirs", "close"})
      ASSERT_TRUE(copy.step(QString::fromUtf8(step))) << step << copy.output().toStdString();
    ASSERT_TRUE(copy.ended()) << copy.output().toStdString();
  }
  // Every save replaces the file with a new one: another file means the program wrote.
  const auto fileNumber = [this] {
    struct stat status {};
    return ::stat(QFile::encodeName(homeFile(QStringLiteral("Quillon.ini"))).constData(), &status) == 0
               ? status.st_ino
               : ino_t(0);
  };
  // Taken after the copy has ended and before the program closes, so a different number can come
  // only from the program's own save. Without that check, a program that wrote nothing would pass
  // all the comparisons below.
  const ino_t copysFile = fileNumber();
  closeProgram();
  EXPECT_NE(fileNumber(), copysFile) << "the program did not write its settings";

  const HomeFiles files(home());
  EXPECT_EQ(files.favorites(), QStringList{"Theirs"});
  EXPECT_EQ(files.globalShortcut(0), QStringLiteral("Ctrl+Q"));
  // The program was running with the earlier value and the list without ja, so these two show that
  // its closing save kept the copy's changes to Quillon.ini.
  EXPECT_EQ(files.setting("Quillon", "Looping"), QStringLiteral("0"));
  EXPECT_EQ(files.setting("BCP47", "LangIETFFavs"), QStringLiteral("en,de,it,ja"));
  EXPECT_EQ(files.recentFiles(), QStringList{"/films/theirs.xml"});
  EXPECT_EQ(files.discProfiles(), QStringList{"Theirs"});
}

}  // namespace
}  // namespace quillon::test
