// Writes of the program's own pages into a Matroska file whose chapters and tags are open in
// tabs: Multi-MKV's Create and undo, the removal of chapters, tags and statistics tags, the
// adding of statistics tags and segment linking. None of them is taken for another program's
// change; a changed tab whose part of the file such a write replaced asks before it writes
// over it, naming the write, with "Cancel" for Enter and Escape; an unchanged tab (a duplicate
// here) is not written by Save All; a tab reloaded since saves without a question. What the
// file holds is read back with mkvextract each time. Every write of several files records, before
// each file's write, the files done and still to come.
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>
#include <functional>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "headless/texts/TextCatalogue.h"
#include "mkvtools/menu/MenuPage.h"
#include "mkvtools/multimkv/MultiMKVPage.h"
#include "model/base/OntoDisk.h"
#include "model/mkvtoolnix/MatroskaWriteGuard.h"
#include "services/mkvtools/menu/MatroskaLinking.h"
#include "services/mkvtools/menu/MenuSettings.h"
#include "services/mkvtools/multimkv/MultiMKVTestSupport.h"
#include "services/mkvtools/multimkv/MultiMkvSettings.h"
#include "shell/NamedControls.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/app/ShellDispatch.h"
#include "shell/tabs/ManagedTabs.h"
#include "shell/tabs/TabChanges.h"
#include "shell/window/ButtonBars.h"
#include "support/FixturePage.h"

namespace quillon::test {
namespace {

// One side of the film: the chapters in the Matroska editor or the tags in the tags editor.
struct Side {
  const char *name;
  int code;
  const char *switchName;
  TPageGroup group;
  bool tags;
  int addKind;
  int addAt;
};
const Side kSides[] = {
    {"chapters tab", aeMatroska, "qnMatroska", TPageGroup::Chapters, false, ekChapter, epFirst},
    {"tags tab", aeMTTags, "qnMTTags", TPageGroup::MatroskaTools, true, ekTags, epLast},
};

// A route that writes several Matroska files, and what its run says of itself as a whole.
struct RunRoute {
  const char *name;
  QString note;
  std::function<bool(const QStringList &films)> write;
};

class OwnWritesTabsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    MultiMkvSettings() = TMultiMkvSettings{};
    MultiMkvSettings().LoadChapTagsToEditor = false;
    MenuSettings() = TMenuSettings{};
    dialogs = scriptDialogs();
    TFrm_uvo &form = window();
    ASSERT_TRUE(form.FormCreate());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  void TearDown() override {
    MultiMkvSettings() = TMultiMkvSettings{};
    MenuSettings() = TMenuSettings{};
    ShellTest::TearDown();
  }

  // Three films A, B and C with two chapters each in `folder`, made there.
  QStringList threeFilms(const QString &folder) {
    EXPECT_TRUE(QDir().mkpath(folder));
    const FilmOptions options = withChapters(QStringLiteral("E One@0 Two@10"), QStringLiteral("Film"));
    QStringList films;
    for (const char *name : {"A.mkv", "B.mkv", "C.mkv"})
      films << makeFilm(folder, QLatin1String(name), options);
    return films;
  }

  template <class T = QWidget>
  T *comp(const char *name) {
    T *found = window().comp<T>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void click(const char *button) {
    auto *control = comp<TSpeedButton>(button);
    ASSERT_TRUE(control->isEnabled()) << button;
    QTest::mouseClick(control, Qt::LeftButton);
  }
  void show(const Side &side) {
    SideBarSelectGroup(&window(), side.group);
    SwitchToEditor(&window(), QLatin1String(side.switchName));
    ASSERT_EQ(ActiveEditorOf(&window()), side.code) << side.name;
  }
  TManagedTabs tabs(const Side &side) { return ManagedTabsOf(&window(), side.code); }
  int pageCount(const Side &side) { return tabs(side).Pages->count(); }
  bool modified(const Side &side, int page) {
    const TManagedTabs t = tabs(side);
    return t.Changes(page)->Differs(t.Content(page));
  }
  void showTab(const Side &side, int page) {
    show(side);
    tabs(side).Pages->setCurrentIndex(page);
  }
  void menu(const char *item) { ASSERT_TRUE(DispatchMenuItem(MenuItemNamed(item))) << item; }
  void saveCurrent() {
    menu("Mit_uvo_Editors_SaveFile");
    while (awaitMatroskaWrite()) {
    }
  }
  // The film's chapters in tab 0 of the Matroska editor and its tags in tab 0 of the tags
  // editor; each tab duplicated into tab 1.
  void openBothSides(const QString &film) {
    for (const Side &side : kSides) {
      show(side);
      if (pageCount(side) == 0) {
        if (side.tags)
          HostOf<TTagsLoadHost>(MainWindow)->LoadTagsFileToTab(film);
        else
          HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(film);
      }
      ASSERT_EQ(pageCount(side), 1) << side.name;
      showTab(side, 0);
      menu("Mit_PgCTabDuplicate");
      ASSERT_EQ(pageCount(side), 2) << side.name;
    }
  }
  void change(const Side &side, int page) {
    showTab(side, page);
    ASSERT_TRUE(
        EditorsOf(&window()).Call(side.code, &TElementEditor::AddElementAt, side.addAt, side.addKind));
  }
  void closeAll() {
    for (const Side &side : kSides) {
      show(side);
      dialogs->answers = {mrNo, mrNo, mrNo};
      if (pageCount(side) > 0)
        menu("Mit_PgCTabCloseAll");
      EXPECT_EQ(pageCount(side), 0) << side.name;
    }
    dialogs->answers.clear();
  }
  int shownWithCaption(Dlg caption) const {
    int count = 0;
    for (const TMessageDialog &dialog : dialogs->shown) count += dialog.caption == GetDlgText(caption);
    return count;
  }

  bool lastMessageIs(Dlg text) const {
    return !dialogs->shown.isEmpty() && dialogs->shown.last().text == GetDlgText(text);
  }
  // The Multi-MKV page: the film analysed, one edition of its first two parts, Create.
  bool createMultiMkv(const QString &film) {
    click("SpB_Sidebar_Matroska");
    click("SpB_MToolBar_MultiMKV");
    comp<TLabeledEdit>("LaE_MT_MultiMKV_PathMKV")->edit()->setText(film);
    click("SpB_MT_MultiMKVStart");
    auto *parts = comp<QTreeView>("VST_MT_MultiMKV_Parts");
    parts->selectionModel()->clearSelection();
    for (int row : {0, 1})
      parts->selectionModel()->select(parts->model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    click("SpB_MT_MultiMKVAddEdition");
    click("SpB_MT_MultiMKV_Create");
    return awaitMatroskaWrite() && lastMessageIs(Dlg::MultiMkvFileCreatedSuccessfully);
  }
  bool undoMultiMkv() {
    click("SpB_Sidebar_Matroska");
    click("SpB_MToolBar_MultiMKV");
    click("SpB_MT_MultiMKV_Undo");
    const bool written = awaitMatroskaWrite();
    click("SpB_MT_MultiMKVReset");
    return written && lastMessageIs(Dlg::OriginalChaptersTagsSuccessfully);
  }
  // A command of the chapter editors' or tags editor's menu, on the film chosen in its dialog.
  bool onFile(const QString &film, const std::function<void()> &command) {
    dialogs->fileAnswers = {{film}};
    command();
    return awaitMatroskaWrite();
  }
  // The Matroska Menu page: a menu of the films in the film's folder saved into its main play
  // file, which the save makes; then read back from that file and saved into it again.
  bool saveMenuTwice(const QString &film) {
    MenuSettings().MainMkFile_NameOption = 0;
    MenuSettings().MainMkFile_Name = QStringLiteral("Menu");
    click("SpB_Sidebar_Matroska");
    click("SpB_MToolBar_Menu");
    comp<QComboBox>("CBE_MT_MenuLinkingMode")->setCurrentIndex(lmMediumMenu);
    comp<QComboBox>("CoB_MT_MenuSource")->setEditText(QFileInfo(film).absolutePath());
    const auto analysed = [this] {
      QSignalSpy ended(WindowPage<TMT_Menu>(), &TMT_Menu::analysisEnded);
      click("SpB_MT_MenuStart");
      return ended.wait(kEventTimeoutMs) || ended.count() > 0;
    };
    if (!analysed())
      return false;
    comp<QComboBox>("CoB_MT_MenuMedMenuAutoTasks")->setCurrentIndex(1);
    QTest::mouseClick(comp<TSpeedButton>("SpB_MT_MenuMedMenuAutoTasksOK"), Qt::LeftButton);
    bool saved = true;
    for (int save = 0; save < 2 && saved; ++save) {
      click("SpB_MT_MenuMedMenuSave");
      saved = awaitMatroskaWrite() && lastMessageIs(Dlg::MatroskaMediumLinkingMenuSuccessfully);
      click("SpB_MT_MenuReset");
      if (saved && save == 0) {
        WindowPage<TMT_Menu>()->DropFiles({QFileInfo(film).absolutePath() + QStringLiteral("/Menu.mkv")});
        saved = analysed();
      }
    }
    return saved;
  }
  // The Matroska Menu page: the film's folder analysed for hard linking and linked.
  bool hardLink(const QString &film) {
    click("SpB_Sidebar_Matroska");
    click("SpB_MToolBar_Menu");
    comp<QComboBox>("CBE_MT_MenuLinkingMode")->setCurrentIndex(lmHard);
    comp<QComboBox>("CoB_MT_MenuSource")->setEditText(QFileInfo(film).absolutePath());
    QSignalSpy ended(WindowPage<TMT_Menu>(), &TMT_Menu::analysisEnded);
    click("SpB_MT_MenuStart");
    if (!(ended.wait(kEventTimeoutMs) || ended.count() > 0))
      return false;
    click("SpB_MT_MenuHard_OK");
    const bool written = awaitMatroskaWrite();
    click("SpB_MT_MenuReset");
    return written;
  }

  ScriptedDialogs *dialogs = nullptr;
  // Each film opened into a tab of one side and changed, then saved with Save All (`all`) or the
  // last one with Save: whether it wrote and said nothing amiss.
  bool openChangeAndSave(const Side &side, const QStringList &films, bool all) {
    show(side);
    for (const QString &film : films) {
      if (side.tags)
        HostOf<TTagsLoadHost>(MainWindow)->LoadTagsFileToTab(film);
      else
        HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(film);
      change(side, pageCount(side) - 1);
    }
    dialogs->shown.clear();
    menu(all ? "Mit_uvo_Editors_SaveAll" : "Mit_uvo_Editors_SaveFile");
    bool written = false;
    while (awaitMatroskaWrite()) written = true;
    return written && dialogs->shown.isEmpty();
  }
  // `command`, asking for the files, is given `films`: whether it wrote.
  bool runOnFiles(const QStringList &films, const std::function<void()> &command) {
    dialogs->fileAnswers = {films};
    command();
    return awaitMatroskaWrite();
  }
  // Every route that writes several Matroska files, each over the films given: it returns whether
  // it wrote and said nothing amiss.
  std::vector<RunRoute> runsOfSeveralFiles() {
    const auto saveAll = [this](const Side &side, const QStringList &films) {
      return openChangeAndSave(side, films, true);
    };
    const auto onFiles = [this](const QStringList &films, const std::function<void()> &command) {
      return runOnFiles(films, command);
    };
    return {
        {"Remove chapters",
         {},
         [=, this](const QStringList &films) {
           return onFiles(films, [this] { RemoveFromMatroskaFiles(&window(), true, false); });
         }},
        {"Remove tags",
         {},
         [=, this](const QStringList &films) {
           return onFiles(films, [this] { RemoveFromMatroskaFiles(&window(), false, false); });
         }},
        {"Remove statistics tags",
         {},
         [=, this](const QStringList &films) {
           return onFiles(films, [this] { RemoveFromMatroskaFiles(&window(), false, true); });
         }},
        {"Add statistics tags",
         {},
         [=, this](const QStringList &films) {
           return onFiles(films, [this] { AddStatisticsTags(&window()); });
         }},
        {"Hard linking", GetDlgText(Dlg::LinksOfFilesDisagree),
         [this](const QStringList &films) { return hardLink(films[1]); }},
        {"Save All of chapter tabs",
         {},
         [=, this](const QStringList &films) { return saveAll(kSides[0], films); }},
        {"Save All of tags tabs",
         {},
         [=, this](const QStringList &films) { return saveAll(kSides[1], films); }},
    };
  }
};

// What a side of the film holds, as mkvextract reads it, by its SHA-1.
QByteArray held(const QString &film, const Side &side) {
  QByteArray extracted;
  EXPECT_EQ(
      runProgram(QStringLiteral("mkvextract"),
                 {film, side.tags ? QStringLiteral("tags") : QStringLiteral("chapters"), QStringLiteral("-")},
                 &extracted),
      0);
  return QCryptographicHash::hash(extracted, QCryptographicHash::Sha1).toHex();
}

TEST_F(OwnWritesTabsTest, TabsOfAFileThePagesWroteNeverTakeItForAnotherProgramsAndAskBeforeReplacingIt) {
  struct Route {
    const char *name;
    Cmp writer;     // what the question names
    bool chapters;  // the write replaces the chapters
    bool tags;      // the write replaces the tags
    bool linked;    // the film is one of three in a folder
    std::function<bool(const QString &film)> write;
  };
  const Route routes[] = {
      {"Create Multi-MKV", Cmp::CreateMultiMkv, true, true, false,
       [this](const QString &film) {
         const bool created = createMultiMkv(film);
         click("SpB_MT_MultiMKVReset");
         return created;
       }},
      // The tabs see the Create and then its undo, which names itself.
      {"Multi-MKV undo", Cmp::MatroskaMultiMkv, true, true, false,
       [this](const QString &film) { return createMultiMkv(film) && undoMultiMkv(); }},
      {"Remove chapters", Cmp::RemoveChaptersMatroskaFiles, true, false, false,
       [this](const QString &film) {
         return onFile(film, [this] { RemoveFromMatroskaFiles(&window(), true, false); });
       }},
      {"Remove tags", Cmp::RemoveTagsMatroskaFiles, false, true, false,
       [this](const QString &film) {
         return onFile(film, [this] { RemoveFromMatroskaFiles(&window(), false, false); });
       }},
      {"Remove statistics tags", Cmp::RemoveTrackStatisticsTagsMatroska, false, true, false,
       [this](const QString &film) {
         return onFile(film, [this] { RemoveFromMatroskaFiles(&window(), false, true); });
       }},
      {"Add statistics tags", Cmp::AddTrackStatisticsTagsMatroska, false, true, false,
       [this](const QString &film) { return onFile(film, [this] { AddStatisticsTags(&window()); }); }},
      {"Hard linking", Cmp::MatroskaMenu, false, false, true,
       [this](const QString &film) { return hardLink(film); }},
  };
  int number = 0;
  for (const Route &route : routes) {
    SCOPED_TRACE(route.name);
    const QString folder = home() + QStringLiteral("/films%1").arg(++number);
    ASSERT_TRUE(QDir().mkpath(folder));
    const FilmOptions options =
        withChapters(QStringLiteral("E One@0 Two@10 Three@20"), QStringLiteral("Film"));
    const QString film = makeFilm(folder, QStringLiteral("B.mkv"), options);
    if (route.linked) {
      makeFilm(folder, QStringLiteral("A.mkv"), options);
      makeFilm(folder, QStringLiteral("C.mkv"), options);
    }
    openBothSides(film);
    for (const Side &side : kSides) change(side, 0);

    dialogs->shown.clear();
    ASSERT_TRUE(route.write(film));
    const QByteArray written[] = {held(film, kSides[0]), held(film, kSides[1])};

    for (int s = 0; s < 2; ++s) {
      const Side &side = kSides[s];
      SCOPED_TRACE(side.name);
      const bool replaced = side.tags ? route.tags : route.chapters;
      for (int page : {0, 1})
        EXPECT_FALSE(tabs(side).Changes(page)->ChangedOnDisk(film)) << "our own write, tab " << page;

      // The unchanged duplicate is not written by Save All.
      showTab(side, 1);
      EXPECT_FALSE(modified(side, 1));
      if (replaced) {
        // The changed tab asks before it replaces what the page wrote: Enter and Escape cancel.
        for (const int key : {ScriptedDialogs::kEnter, ScriptedDialogs::kEscape}) {
          SCOPED_TRACE(key == ScriptedDialogs::kEnter ? "Enter" : "Escape");
          showTab(side, 0);
          dialogs->shown.clear();
          dialogs->answers = {key};
          saveCurrent();
          ASSERT_EQ(dialogs->shown.size(), 1);
          const TMessageDialog &question = dialogs->shown[0];
          EXPECT_EQ(question.caption, GetDlgText(Dlg::FileChangedByThisProgram));
          EXPECT_EQ(question.text,
                    film + "\r\n\r\n" +
                        GetDlgText(Dlg::FileChangedByThisProgramSince).arg(GetCmpText(route.writer)) + u' ' +
                        GetDlgText(Dlg::SaveAnywayReplaceFile));
          EXPECT_EQ(question.defaultResult, mrCancel);
          EXPECT_EQ(held(film, side), written[s]);
          EXPECT_TRUE(modified(side, 0));
        }
        // Save All names the tab it left unsaved, and writes neither tab.
        dialogs->shown.clear();
        dialogs->answers = {ScriptedDialogs::kEnter};
        menu("Mit_uvo_Editors_SaveAll");
        while (awaitMatroskaWrite()) {
        }
        EXPECT_EQ(shownWithCaption(Dlg::FileChangedByThisProgram), 1);
        EXPECT_EQ(held(film, side), written[s]);
        // Reloaded, the tab holds what the page wrote and saves without a question.
        showTab(side, 0);
        dialogs->shown.clear();
        dialogs->answers = {mrNo};
        menu("Mit_uvo_Editors_OpenFileReload");
        // (A file left without chapters is also named as holding none.)
        ASSERT_GE(dialogs->shown.size(), 1);
        EXPECT_EQ(dialogs->shown[0].caption, GetDlgText(Dlg::UnsavedChanges));
        EXPECT_FALSE(modified(side, tabs(side).Pages->currentIndex()));
        change(side, tabs(side).Pages->currentIndex());
      } else {
        showTab(side, 0);
      }
      // The write left this part alone, or the tab was reloaded: the save asks nothing.
      dialogs->shown.clear();
      dialogs->answers.clear();
      saveCurrent();
      EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.value(0).text.toStdString();
      EXPECT_NE(held(film, side), written[s]);
      EXPECT_FALSE(modified(side, tabs(side).Pages->currentIndex()));
    }
    EXPECT_EQ(shownWithCaption(Dlg::FileChangedAnotherProgram), 0);
    closeAll();
    dialogs->shown.clear();
  }
}

// An mkvpropedit that, before it runs as the real one, writes into `log` the file it is given
// and the run record kept with that file's copy (RecoveryRunName; "null" without one), each
// entry ended by a line "@@". mkvmerge and mkvextract in the folder are the real ones.
QString writeRunRecordingMkvpropedit(const QString &folder, const QString &log) {
  QDir().mkpath(folder);
  for (const char *name : {"mkvmerge", "mkvextract"})
    QFile::link(QStandardPaths::findExecutable(QLatin1String(name)), folder + "/" + name);
  const QByteArray real = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("mkvpropedit")));
  const QByteArray script =
      "#!/bin/sh\n"
      "record=null\n"
      "for kept in " +
      shellQuote(QFile::encodeName(RecoveryFolder())) +
      "/*/; do\n"
      "  if [ \"$(cat \"$kept/" +
      RecoveryFileName.toUtf8() +
      "\" 2>/dev/null)\" = \"$1\" ]; then\n"
      "    record=$(cat \"$kept/" +
      RecoveryRunName.toUtf8() +
      "\" 2>/dev/null || echo null)\n"
      "  fi\n"
      "done\n"
      "printf '%s\\n%s\\n@@\\n' \"$1\" \"$record\" >> " +
      shellQuote(QFile::encodeName(log)) + "\nexec " + shellQuote(real) + " \"$@\"\n";
  writeFile(folder + "/mkvpropedit", script);
  QFile::setPermissions(folder + "/mkvpropedit", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return folder;
}

// What the recording mkvpropedit found before each write: the file and its run record.
std::vector<std::pair<QString, nlohmann::json>> recordedRuns(const QString &log) {
  std::vector<std::pair<QString, nlohmann::json>> runs;
  for (const QByteArray &entry : readFile(log).split('@')) {
    const QByteArray text = entry.trimmed();
    if (text.isEmpty())
      continue;
    const qsizetype end = text.indexOf('\n');
    runs.emplace_back(QString::fromUtf8(text.left(end)),
                      nlohmann::json::parse(text.mid(end + 1).toStdString(), nullptr, false));
  }
  return runs;
}

nlohmann::json runRecord(const QStringList &done, const QStringList &later, const QString &note) {
  nlohmann::json record = {{"done", nlohmann::json::array()}, {"later", nlohmann::json::array()}};
  for (const QString &file : done) record["done"].push_back(file.toStdString());
  for (const QString &file : later) record["later"].push_back(file.toStdString());
  record["note"] = note.toStdString();
  return record;
}

// Every route that writes several Matroska files, over three films: before each file's write the
// run has recorded which files it wrote before and which it is still to write (and, for a linking,
// that the links disagree until all are written), so that a start after a kill part-way names
// them file by file.
TEST_F(OwnWritesTabsTest, EveryWriteOfSeveralFilesRecordsTheFilesDoneAndStillToComeBeforeEachFile) {
  const std::vector<RunRoute> routes = runsOfSeveralFiles();
  int number = 0;
  for (const RunRoute &route : routes) {
    SCOPED_TRACE(route.name);
    const QStringList films = threeFilms(home() + QStringLiteral("/films%1").arg(++number));
    const QString log = home() + QStringLiteral("/runs%1.log").arg(number);
    SetMKVToolNixFolder(writeRunRecordingMkvpropedit(home() + QStringLiteral("/tools%1").arg(number), log));
    ASSERT_TRUE(route.write(films));
    SetMKVToolNixFolder(QString());

    const auto runs = recordedRuns(log);
    ASSERT_EQ(runs.size(), 3u) << readFile(log).toStdString();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(runs[size_t(i)].first, films[i]);
      EXPECT_EQ(runs[size_t(i)].second, runRecord(films.mid(0, i), films.mid(i + 1), route.note))
          << runs[size_t(i)].second.dump();
    }
    EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty());
    closeAll();
  }
}

// An mkvpropedit that, before it runs as the real one, writes into `log` the file it is given, the
// folder of that file's copy and every file in it, and every record of a run over several files
// ("tool FILE FOLDER", "holds PATH", "record FOLDER"). mkvmerge and mkvextract in the folder are
// the real ones.
QString writeKeptFilesRecordingMkvpropedit(const QString &folder, const QString &log) {
  QDir().mkpath(folder);
  for (const char *name : {"mkvmerge", "mkvextract"})
    QFile::link(QStandardPaths::findExecutable(QLatin1String(name)), folder + "/" + name);
  const QByteArray recovery = shellQuote(QFile::encodeName(RecoveryFolder()));
  const QByteArray to = " >> " + shellQuote(QFile::encodeName(log)) + "\n";
  const QByteArray script =
      "#!/bin/sh\n"
      "for kept in " +
      recovery + "/*/ " + recovery +
      "/.[!.]*/; do\n"
      "  [ \"$(cat \"${kept}" +
      RecoveryFileName.toUtf8() +
      "\" 2>/dev/null)\" = \"$1\" ] || continue\n"
      "  printf 'tool %s %s\\n' \"$1\" \"${kept%/}\"" +
      to + "  for held in \"$kept\"* \"$kept\".[!.]*; do [ -e \"$held\" ] && printf 'holds %s\\n' \"$held\"" +
      to +
      "  done\n"
      "done\n"
      "for record in " +
      recovery + "/" + RecoveryRunsName.toUtf8() +
      "/*/; do\n"
      "  [ -d \"$record\" ] && printf 'record %s\\nholds %srun.json\\n' \"${record%/}\" \"$record\"" +
      to +
      "done\n"
      "exec " +
      shellQuote(QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("mkvpropedit")))) +
      " \"$@\"\n";
  writeFile(folder + "/mkvpropedit", script);
  QFile::setPermissions(folder + "/mkvpropedit", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return folder;
}

// How the writes of a route went, from the log of the recording mkvpropedit and of what the
// program forced onto the disk ("forced PATH"), one after the other: for each write into a kept
// file, what of the copy, its notes and the run's record had not been forced onto the disk
// before mkvpropedit started, and how often the notes of the write's end were forced after it.
struct KeptWrite {
  QString file;
  QStringList notForced;
  int endNotesForced = 0;
};

std::vector<KeptWrite> keptWritesOf(const QString &log) {
  std::vector<KeptWrite> writes;
  QStringList forced;            // since the last start of mkvpropedit
  QStringList forcedBeforeTool;  // before the start of the one now logged
  QString keptFolder;
  const auto need = [&writes, &forcedBeforeTool](const QString &path) {
    if (!forcedBeforeTool.contains(path))
      writes.back().notForced << path;
  };
  for (const QString &line : QString::fromUtf8(readFile(log)).split(u'\n', Qt::SkipEmptyParts)) {
    const QString word = line.section(u' ', 0, 0);
    const QString path = line.section(u' ', 1);
    if (word == QLatin1String("forced")) {
      forced << path;
      if (!writes.empty() && path == keptFolder + u'/' + RecoveryEndName)
        ++writes.back().endNotesForced;
      // A new keep under the same name: what follows is that write's.
      if (path == keptFolder + u'/' + RecoveryFileName)
        keptFolder.clear();
    } else if (word == QLatin1String("tool")) {
      forcedBeforeTool = std::exchange(forced, {});
      keptFolder = line.section(u' ', 2);
      writes.push_back({line.section(u' ', 1, 1), {}, 0});
      // The folder's names, and its own name in the recovery folder.
      need(keptFolder);
      need(QFileInfo(keptFolder).absolutePath());
    } else if (!writes.empty() && word == QLatin1String("holds")) {
      need(path);
    } else if (!writes.empty() && word == QLatin1String("record")) {
      // The record's folder, and its name in the folder of the records.
      need(path);
      need(QFileInfo(path).absolutePath());
    }
  }
  return writes;
}

// Every route into a user's Matroska file, with the real mkvpropedit: before it starts on a file,
// the copy of what the file holds and every note beside it (the file's name, the lock, the notes
// of the write's end, the run's files), the record of a run over several files, and the folders
// that hold their names are forced onto the disk; after it has ended, the note of its end and
// the read-back's verdict are.
TEST_F(OwnWritesTabsTest, EveryRouteForcesTheCopyAndItsNotesOntoTheDiskBeforeTheToolWrites) {
  struct Route {
    const char *name;
    std::function<bool(const QStringList &films)> write;
    size_t keptWrites;  // writes into files kept before them
  };
  const auto save = [this](const Side &side, const QStringList &films, bool all) {
    return openChangeAndSave(side, films, all);
  };
  const auto onFiles = [this](const QStringList &films, const std::function<void()> &command) {
    return runOnFiles(films, command);
  };
  const Route routes[] = {
      {"Save of a chapter tab", [&](const QStringList &films) { return save(kSides[0], {films[1]}, false); },
       1},
      {"Save of a tags tab", [&](const QStringList &films) { return save(kSides[1], {films[1]}, false); }, 1},
      {"Save All of chapter tabs", [&](const QStringList &films) { return save(kSides[0], films, true); }, 3},
      {"Save All of tags tabs", [&](const QStringList &films) { return save(kSides[1], films, true); }, 3},
      {"Remove chapters",
       [&](const QStringList &films) {
         return onFiles(films, [this] { RemoveFromMatroskaFiles(&window(), true, false); });
       },
       3},
      {"Remove tags",
       [&](const QStringList &films) {
         return onFiles(films, [this] { RemoveFromMatroskaFiles(&window(), false, false); });
       },
       3},
      {"Remove statistics tags",
       [&](const QStringList &films) {
         return onFiles(films, [this] { RemoveFromMatroskaFiles(&window(), false, true); });
       },
       3},
      {"Add statistics tags",
       [&](const QStringList &films) { return onFiles(films, [this] { AddStatisticsTags(&window()); }); }, 3},
      {"Create Multi-MKV",
       [this](const QStringList &films) {
         const bool created = createMultiMkv(films[1]);
         click("SpB_MT_MultiMKVReset");
         return created;
       },
       1},
      {"Multi-MKV undo",
       [this](const QStringList &films) { return createMultiMkv(films[1]) && undoMultiMkv(); }, 2},
      {"Hard linking", [this](const QStringList &films) { return hardLink(films[1]); }, 3},
      // The first save makes the main play file: nothing of the user's to keep there.
      {"Menu saved into its main play file",
       [this](const QStringList &films) { return saveMenuTwice(films[1]); }, 1},
  };
  int number = 0;
  for (const Route &route : routes) {
    SCOPED_TRACE(route.name);
    const QStringList films = threeFilms(home() + QStringLiteral("/films%1").arg(++number));
    const QString log = home() + QStringLiteral("/forced%1.log").arg(number);
    SetMKVToolNixFolder(
        writeKeptFilesRecordingMkvpropedit(home() + QStringLiteral("/tools%1").arg(number), log));
    WatchForcingOntoDisk([log](const QString &path) {
      QFile out(log);
      if (out.open(QIODevice::Append))
        out.write("forced " + path.toUtf8() + '\n');
    });
    const bool written = route.write(films);
    WatchForcingOntoDisk({});
    SetMKVToolNixFolder(QString());
    ASSERT_TRUE(written);

    const std::vector<KeptWrite> writes = keptWritesOf(log);
    ASSERT_EQ(writes.size(), route.keptWrites) << readFile(log).toStdString();
    for (const KeptWrite &write : writes) {
      SCOPED_TRACE(write.file.toStdString());
      EXPECT_EQ(write.notForced, QStringList()) << readFile(log).toStdString();
      // The program's end, then the read-back's verdict.
      EXPECT_EQ(write.endNotesForced, 2) << readFile(log).toStdString();
    }
    EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(RecoveryFolder()).filePath(RecoveryRunsName)));
    closeAll();
  }
}

// An mkvpropedit that is the real one, except on `stalled`: there it is the real one under strace,
// which holds back each of its writes into the file before it begins (for ten minutes), and it
// notes its process id in TracedProgramIdFile in the folder once it has started. mkvmerge and
// mkvextract in the folder are the real ones.
QString writeStallingMkvpropedit(const QString &folder, const QString &stalled) {
  QDir().mkpath(folder);
  for (const char *name : {"mkvmerge", "mkvextract"})
    QFile::link(QStandardPaths::findExecutable(QLatin1String(name)), folder + "/" + name);
  const QByteArray real =
      shellQuote(QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("mkvpropedit"))));
  const QString traced = folder + "/traced-mkvpropedit";
  writeFile(traced, "#!/bin/sh\necho $$ > " +
                        shellQuote(QFile::encodeName(folder + "/" + TracedProgramIdFile)) + "\nexec " + real +
                        " \"$@\"\n");
  writeFile(
      folder + "/mkvpropedit",
      "#!/bin/sh\nif [ \"$1\" = " + shellQuote(QFile::encodeName(stalled)) + " ]; then\n  exec " +
          shellQuote(QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("strace")))) +
          " -f -o /dev/null -P \"$1\" -e trace=write,pwrite64 -e inject=write,pwrite64:delay_enter=600000000 "
          "setpriv --pdeathsig KILL " +
          shellQuote(QFile::encodeName(traced)) + " \"$@\"\nfi\nexec " + real + " \"$@\"\n");
  for (const QString &script : {traced, folder + "/mkvpropedit"})
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return folder;
}

// Every route that writes several Matroska files, over three films, whose Quillon is killed
// (kill -9) while mkvpropedit reads the second film and has not written into it yet: the next
// start names the first film as done, the second as holding what it held before, the third as
// not reached, and, for a linking, that the links no longer agree; the films are as the run left
// them, and nothing of the run is left in the recovery folder.
TEST_F(OwnWritesTabsTest, EveryRunOfSeveralFilesCutOffAtItsSecondFileIsNamedFileByFileAtTheNextStart) {
  if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
    GTEST_SKIP() << "strace is not installed";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const KilledCopyFolder shared;
  const char *homeVariable = "QUILLON_TEST_KILLED_RUN_HOME";
  if (shared.inTest())
    qputenv(homeVariable, QFile::encodeName(home()));
  const std::vector<RunRoute> routes = runsOfSeveralFiles();
  int number = 0;
  for (const RunRoute &route : routes) {
    SCOPED_TRACE(route.name);
    const QString folder = shared.filePath(QStringLiteral("films%1").arg(++number));
    const QString tools = shared.filePath(QStringLiteral("tools%1").arg(number));
    QStringList films;
    for (const char *name : {"A.mkv", "B.mkv", "C.mkv"}) films << folder + u'/' + QLatin1String(name);
    if (shared.inTest()) {
      ASSERT_EQ(threeFilms(folder), films);
      writeStallingMkvpropedit(tools, films[1]);
    }
    QList<QByteArray> before;
    for (const QString &film : films) before << sha1Of(film);
    EXPECT_EXIT(
        {
          // The run keeps its record where the test's next start looks.
          qputenv("QUILLON_HOME", qgetenv(homeVariable));
          SetMKVToolNixFolder(tools);
          std::thread([tools] {
            if (waitForProgramId(tools + u'/' + QLatin1String(TracedProgramIdFile)) > 0)
              ::raise(SIGKILL);
          }).detach();
          route.write(films);
          ::_exit(3);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    if (!shared.inTest())
      continue;
    ASSERT_TRUE(waitForProcessEnd(waitForProgramId(tools + u'/' + QLatin1String(TracedProgramIdFile))));
    EXPECT_NE(sha1Of(films[0]), before[0]);
    EXPECT_EQ(sha1Of(films[1]), before[1]);
    EXPECT_EQ(sha1Of(films[2]), before[2]);

    dialogs->shown.clear();
    SettleUnfinishedWrites();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown.front().text,
              GetDlgText(Dlg::FollowingErrorOccurred) + "\r\n\r\n" + GetDlgText(Dlg::RunOfFilesCutOff) +
                  "\r\n" + GetDlgText(Dlg::FileRunWasAtAsBefore) + "\r\n" + films[1] + "\r\n\r\n" +
                  GetDlgText(Dlg::TheseFilesWereDone) + "\r\n" + films[0] + "\r\n\r\n" +
                  GetDlgText(Dlg::TheseFilesNotReached) + "\r\n" + films[2] +
                  (route.note.isEmpty() ? QString() : "\r\n\r\n" + route.note));
    EXPECT_NE(sha1Of(films[0]), before[0]);
    EXPECT_EQ(sha1Of(films[1]), before[1]);
    EXPECT_EQ(sha1Of(films[2]), before[2]);
    EXPECT_EQ(mkvextractChapterNames(films[1]), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
    EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(RecoveryFolder()).filePath(RecoveryRunsName)));
    // Told once.
    dialogs->shown.clear();
    SettleUnfinishedWrites();
    EXPECT_TRUE(dialogs->shown.isEmpty());
  }
  if (shared.inTest())
    qunsetenv(homeVariable);
}

}  // namespace
}  // namespace quillon::test
