// Saving tabs as OGM chapter text, loading chapter lists into tabs, reloading and the removal of
// chapters with duplicate times; the saved file checked against a golden file, the program's
// own reader and real mkvmerge and mkvextract.
#include "editors/EditorTestSupport.h"
#include "editors/lists/ChapterListModel.h"
#include "editors/ogg/OggEditorTestSupport.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"
#include "services/editors/ogg/OggSettings.h"
#include "shell/RoutineRecorder.h"
#include "shell/app/AppCore.h"
#include "shell/app/ChapterListHost.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellDispatch.h"
#include "support/InterfaceLanguageScope.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace quillon;
using namespace quillon::test;

namespace {

const QString kEpilogue = QString::fromUtf8("Épilogue – 終わり = fin");

// Reads an OGM file with the import's own reader.
std::unique_ptr<TSimpleChaps> readBack(const QString &fileName, int *result = nullptr) {
  auto list = std::make_unique<TSimpleChaps>();
  list->FileName = fileName;
  TLoadSystem loader;
  const int code = loader.LoadSimpleChapterFile(*list);
  if (result)
    *result = code;
  return list;
}

}  // namespace

class OggFilesTest : public OggEditorTest {
protected:
  // The four chapters of the golden file; the last one's time has more than milliseconds.
  TOGGTab *goldenTab() {
    TOGGTab *tab = tabWith(QStringLiteral("Intro@00:00:00.000 -@00:05:00.000 Outro@00:10:00.000"));
    TChapData epilogue;
    epilogue.Name = kEpilogue;
    epilogue.SetTime(3'723'456'789'012);
    tab->Chapters->Append({epilogue});
    return tab;
  }
};

TEST_F(OggFilesTest, SaveAsWritesTheGoldenFileThatReadsBack) {
  TOGGTab *tab = goldenTab();
  const QString fileName = homeFile(QStringLiteral("out/chapters.txt"));
  QDir(home()).mkpath(QStringLiteral("out"));
  dialogs().fileAnswers.push_back({fileName});
  FilebarSaveAs(MainWindow, false);
  ASSERT_EQ(dialogs().fileRequests.size(), 1);
  EXPECT_EQ(dialogs().fileRequests[0].fileName, QStringLiteral("New OGGOGM file.txt"));
  EXPECT_TRUE(dialogs().shown.isEmpty());
  EXPECT_EQ(readFile(fileName), readFile(fixturePath(QStringLiteral("editors/ogm_saved.txt"))));
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChapterFileSuccessfullySaved));
  EXPECT_TRUE(tab->HasFile);
  EXPECT_EQ(tab->FileName(), fileName);
  EXPECT_EQ(pageCaptions(), QStringList{QStringLiteral("chapters.txt")});
  EXPECT_EQ(OggSettings().LastDir, homeFile(QStringLiteral("out/")));

  int result = -1;
  const auto list = readBack(fileName, &result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(list->FormatCode, ChapterFormat::Ogm);
  ASSERT_EQ(list->Count(), 4);
  const QStringList names{QStringLiteral("Intro"), QString(), QStringLiteral("Outro"), kEpilogue};
  const int64_t starts[] = {0, 300'000'000'000, 600'000'000'000, 3'723'456'000'000};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list->GetChapter(i)->Name, names[i]);
    EXPECT_EQ(list->GetChapter(i)->StartNs, starts[i]);
  }

  // Save writes to the tab's file without asking; counting from 01 is a setting.
  OggSettings().ChapNumStartAt1 = true;
  FilebarSave(MainWindow, 0);
  EXPECT_EQ(dialogs().fileRequests.size(), 1);
  const QByteArray renumbered = readFile(fileName);
  EXPECT_TRUE(renumbered.startsWith("CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Intro\r\n"));
  EXPECT_TRUE(renumbered.endsWith(QByteArray("CHAPTER04NAME=") + kEpilogue.toUtf8() + "\r\n"));
}

TEST_F(OggFilesTest, ChapterNumbersGrowPastTwoDigits) {
  for (bool startAt1 : {false, true}) {
    SCOPED_TRACE(startAt1 ? "from 01" : "from 00");
    OggSettings().ChapNumStartAt1 = startAt1;
    editor().GenerateChapters(100, false, 1'000'000'000, false, false, false, 1);
    const QString fileName = homeFile(QStringLiteral("hundred.txt"));
    ASSERT_EQ(editor().SaveOGGChapterFile(fileName, -1), QString());
    const QByteArray text = readFile(fileName);
    EXPECT_TRUE(text.endsWith(startAt1 ? "CHAPTER100=00:01:39.000\r\nCHAPTER100NAME=Chapter 100\r\n"
                                       : "CHAPTER99=00:01:39.000\r\nCHAPTER99NAME=Chapter 100\r\n"));
    EXPECT_EQ(readBack(fileName)->Count(), 100);
  }
}

TEST_F(OggFilesTest, NothingIsWrittenForAnEmptyTabOrAfterACancel) {
  editor().NewTab(true);
  dialogs().fileAnswers.push_back({homeFile(QStringLiteral("empty.txt"))});
  FilebarSaveAs(MainWindow, false);
  FilebarSave(MainWindow, 0);
  EXPECT_TRUE(dialogs().fileRequests.isEmpty());
  EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("empty.txt"))));

  editor().AddChapter(1);
  dialogs().fileAnswers.clear();
  FilebarSave(MainWindow, 0);  // no file yet: Save asks, and the user cancels
  EXPECT_EQ(dialogs().fileRequests.size(), 1);
  EXPECT_FALSE(editor().CurrentTab()->HasFile);
}

TEST_F(OggFilesTest, WriteErrorsAreShownAndChangeNothing) {
  TOGGTab *tab = tabWith(QStringLiteral("A@00:00:01.000"));
  const QString missing = homeFile(QStringLiteral("missing/folder/a.txt"));
  dialogs().fileAnswers.push_back({missing});
  FilebarSaveAs(MainWindow, false);
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_EQ(dialogs().shown[0].kind, TMsgDlgType::Error);
  // The message names the file it could not write, and why.
  EXPECT_TRUE(dialogs().shown[0].text.contains("Cannot write file \"" + missing + "\": "))
      << dialogs().shown[0].text.toStdString();
  EXPECT_FALSE(tab->HasFile);
  EXPECT_EQ(tab->FileName(), GetCmpText(Cmp::NewOggOgmFile));

  // Save all: every tab with a file, one error box naming the failed ones; quiet says nothing.
  const QString good = homeFile(QStringLiteral("good.txt"));
  dialogs().fileAnswers.push_back({good});
  FilebarSaveAs(MainWindow, false);
  TOGGTab *failing = tabWith(QStringLiteral("B@00:00:02.000"));
  failing->HasFile = true;
  failing->SetFileName(missing);
  QFile::remove(good);
  dialogs().shown.clear();
  comp<QAction>("Mit_uvo_Editors_SaveAll")->trigger();
  EXPECT_TRUE(QFile::exists(good));
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_TRUE(dialogs().shown[0].text.contains(missing + QStringLiteral("\r\n")));
  EXPECT_FALSE(dialogs().shown[0].text.contains(good));
  // Asked quietly (as a naming over all tabs does), the tab not saved is still named.
  dialogs().shown.clear();
  EXPECT_TRUE(EditorsOf(MainWindow).Call(aeOGG, &TTabbedEditor::SaveAllTabs, true));
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_TRUE(dialogs().shown[0].text.contains(missing + QStringLiteral("\r\n")));
  dialogs().shown.clear();
  failing->HasFile = false;
  EXPECT_TRUE(EditorsOf(MainWindow).Call(aeOGG, &TTabbedEditor::SaveAllTabs, false));
  EXPECT_TRUE(dialogs().shown.isEmpty());
  EXPECT_EQ(statusText(), GetDlgText(Dlg::SavingAllTabsSuccessful));
}

TEST_F(OggFilesTest, ListsFromTheImportBecomeTabs) {
  struct Entry {
    const char *start;
    const char *name, *name2, *name3, *name4, *extra;
  };
  struct Case {
    const char *name;
    int format;
    const char *fileName;
    const char *fileExt;
    std::vector<Entry> entries;
    const char *chapters;
    const char *caption;
    bool hasFile;
    int editionIndex;
  } cases[] = {
      {"an OGM file",
       ChapterFormat::Ogm,
       "/x/movie.txt",
       ".txt",
       {{"00:00:01.500", "One", "", "", "", ""}, {"00:01:00.000", "", "", "", "", ""}},
       "One@00:00:01.500* -@00:01:00.000",
       "movie.txt",
       true,
       -1},
      {"a tab list joins names and thumbnail",
       ChapterFormat::TabList,
       "/x/avchd.txt",
       ".txt",
       {{"00:00:02.000", "A", "", "C", "D", "00:00:03.000"}},
       "A C D 00:00:03.000@00:00:02.000*",
       "avchd.txt",
       false,
       -1},
      {"a key-frame list keeps only the first name",
       ChapterFormat::DgiAvc,
       "/x/v.dgi",
       ".dgi",
       {{"00:00:02.000", "A", "B", "", "", ""}},
       "A@00:00:02.000*",
       "v.dgi",
       false,
       -1},
      {"a Matroska edition",
       ChapterFormat::MatroskaEdition,
       "/x/m.mkv",
       ".mkv",
       {{"00:00:00.000", "E", "F", "", "", ""}},
       "E F@00:00:00.000*",
       "m.mkv - 2. Edition",
       false,
       1},
      {"a DVD title",
       ChapterFormat::DvdTitle,
       "/x/VTS_01_0.IFO",
       ".IFO",
       {{"00:00:00.000", "T", "", "", "", ""}},
       "T@00:00:00.000*",
       "VTS_01_0.IFO - Title 3",
       false,
       -1},
      {"a list without a file name",
       ChapterFormat::CustomChapters,
       "",
       "",
       {{"00:00:00.000", "", "", "", "", ""}},
       "-@00:00:00.000*",
       "New OGG/OGM file",
       false,
       -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto list = std::make_shared<TSimpleChaps>();
    list->FormatCode = c.format;
    list->FileName = QString::fromUtf8(c.fileName);
    list->FileExt = QString::fromUtf8(c.fileExt);
    list->Caption = QStringLiteral("2. Edition");
    list->EditionIndex = 1;
    list->TitleName = QStringLiteral("Title 3");
    for (const Entry &e : c.entries) {
      TChapterData *entry = list->AddChapter();
      entry->StartNs = AnyTimeToNs(QString::fromUtf8(e.start));
      entry->Name = QString::fromUtf8(e.name);
      entry->Name2 = QString::fromUtf8(e.name2);
      entry->Name3 = QString::fromUtf8(e.name3);
      entry->Name4 = QString::fromUtf8(e.name4);
      entry->ExtraText = QString::fromUtf8(e.extra);
    }
    // The import hands lists over through the editor's routine.
    ASSERT_TRUE(EditorsOf(MainWindow).Find<TChapterListTarget>(aeOGG)->LoadChapterList(list, false));
    const TOGGTab *tab = editor().CurrentTab();
    EXPECT_EQ(current(), c.chapters);
    EXPECT_EQ(pageCaptions().value(editor().PageOf(tab)), QString::fromUtf8(c.caption));
    EXPECT_EQ(tab->FileName(), list->FileName.isEmpty() ? GetCmpText(Cmp::NewOggOgmFile) : list->FileName);
    EXPECT_EQ(tab->HasFile, c.hasFile);
    EXPECT_EQ(tab->EditionIndex, c.editionIndex);

    // Appended to the current tab, the list labels nothing.
    ASSERT_TRUE(EditorsOf(MainWindow).Find<TChapterListTarget>(aeOGG)->LoadChapterList(list, true));
    EXPECT_EQ(editor().CurrentTab(), tab);
    EXPECT_EQ(tab->Chapters->Count(), 2 * int(c.entries.size()));
    EXPECT_EQ(tab->Chapters->Focused(), int(c.entries.size()));
    EXPECT_EQ(tab->HasFile, c.hasFile);
  }
  // An OGM list appended to a tab without a file gives it none.
  editor().NewTab(false);
  auto ogm = std::make_shared<TSimpleChaps>();
  ogm->FormatCode = ChapterFormat::Ogm;
  ogm->FileName = QStringLiteral("/x/o.txt");
  ogm->AddChapter()->Name = QStringLiteral("O");
  EditorsOf(MainWindow).Find<TChapterListTarget>(aeOGG)->LoadChapterList(ogm, true);
  EXPECT_FALSE(editor().CurrentTab()->HasFile);
  EXPECT_EQ(current(), "Chapter 01@00:00:00.000 O@00:00:00.000*");
}

// Another page (the chapter database) opens a list through the editor's registered tabs: each
// list becomes a new tab of its own, captioned as the page asks unless the user names tabs; the
// editor withdraws when it goes, so no page reaches a freed editor.
TEST_F(OggFilesTest, ListsOpenedByOtherPagesBecomeNewTabs) {
  TChapterListHost *lists = window().Hosts().Find<TChapterListHost>();
  ASSERT_EQ(lists, static_cast<TChapterListHost *>(&editor()));
  TSimpleChaps list;
  list.FormatCode = ChapterFormat::MatroskaEdition;
  TChapterData *entry = list.AddChapter();
  entry->StartNs = AnyTimeToNs(QStringLiteral("00:00:01.500"));
  entry->Name = QStringLiteral("Eins");

  ASSERT_TRUE(lists->OpenChapterList(list, QStringLiteral("Film - 1. Edition")));
  ASSERT_TRUE(lists->OpenChapterList(list, QStringLiteral("Film - 2. Edition")));
  EXPECT_EQ(editor().TabCount(), 2);
  EXPECT_EQ(current(), "Eins@00:00:01.500*");
  EXPECT_EQ(pageCaptions(),
            (QStringList{QStringLiteral("Film - 1. Edition"), QStringLiteral("Film - 2. Edition")}));

  WindowOptions().UserTabNaming = true;
  ASSERT_TRUE(lists->OpenChapterList(list, QStringLiteral("Film")));
  EXPECT_EQ(pageCaptions().value(2), QStringLiteral("Tab 3"));

  resetEditor();
  EXPECT_EQ(window().Hosts().Find<TChapterListHost>(), nullptr);
}

// A CUE sheet's tracks become the chapters, at their INDEX 01 and named by their titles alone
// (not joined with performers and album); the INDEX points are no chapters of their own.
TEST_F(OggFilesTest, CueSheetTracksBecomeChapters) {
  const std::shared_ptr<TSimpleChaps> list = TwoTrackCueSheet();
  ASSERT_TRUE(EditorsOf(MainWindow).Find<TChapterListTarget>(aeOGG)->LoadChapterList(list, false));
  EXPECT_EQ(current(), "One@00:00:00.000* Two@00:04:00.000");
}

TEST_F(OggFilesTest, ExportGivesMillisecondsAndReloadReadsTheFileAgain) {
  TOGGTab *tab = goldenTab();
  const QString fileName = homeFile(QStringLiteral("reload.txt"));
  dialogs().fileAnswers.push_back({fileName});
  FilebarSaveAs(MainWindow, false);
  const auto exported = tab->ExportToSimpleChaps();
  EXPECT_EQ(exported->FormatCode, ChapterFormat::Ogm);
  EXPECT_EQ(exported->FileName, fileName);
  EXPECT_EQ(exported->FileExt, QStringLiteral(".txt"));
  ASSERT_EQ(exported->Count(), 4);
  EXPECT_EQ(exported->GetChapter(3)->StartNs, 3'723'456'000'000);

  editor().DeleteChapter();
  tab->Chapters->Copy(false);
  EXPECT_EQ(tab->Chapters->Count(), 3);
  // The deleted chapter is a change: reloading asks first, and "Discard" reads the file again.
  dialogs().answers = {mrNo};
  comp<QAction>("Mit_uvo_Editors_OpenFileReload")->trigger();
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_EQ(dialogs().shown[0].caption, GetDlgText(Dlg::UnsavedChanges));
  EXPECT_EQ(current(), "Intro@00:00:00.000* -@00:05:00.000 Outro@00:10:00.000 " + kEpilogue.toStdString() +
                           "@01:02:03.456");
  EXPECT_TRUE(editor().Clipboard.IsEmpty());

  // With the import's routing connected, the tab is emptied and the file handed to it.
  QStringList asked;
  RecordingFileImport fileImport(asked, &window());
  comp<QAction>("Mit_uvo_Editors_OpenFileReload")->trigger();
  EXPECT_EQ(asked, QStringList{CallText(QStringLiteral("load"), "ReloadChapterFile", fileName, -1)});
  EXPECT_EQ(current(), "");

  // A file that is gone: a warning, and the tab stays as it is.
  editor().AddChapter(1);
  QFile::remove(fileName);
  comp<QAction>("Mit_uvo_Editors_OpenFileReload")->trigger();
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ReloadingNotPossibleBecause));
  EXPECT_EQ(RunState().StatusColor, WindowOptions().ColorWarning);
  EXPECT_EQ(asked.size(), 1);
  EXPECT_EQ(current(), "Chapter 01@00:00:00.000*");
}

// The file label of an unsaved tab holds the placeholder of the language it was written in; after
// a switch, reload must still know the tab has no file (and reload a saved one).
TEST_F(OggFilesTest, ReloadAfterALanguageSwitchKnowsTabsWithAndWithoutFile) {
  InterfaceLanguageScope language;
  ASSERT_TRUE(language.Switch(QStringLiteral("en")));
  TOGGTab *saved = tabWith(QStringLiteral("A@00:00:01.000 B@00:00:02.000"));
  const QString fileName = homeFile(QStringLiteral("kept.txt"));
  dialogs().fileAnswers.push_back({fileName});
  FilebarSaveAs(MainWindow, false);
  ASSERT_TRUE(saved->HasFile);
  TOGGTab *unsaved = tabWith(QStringLiteral("X@00:00:03.000"));
  const QString englishLabel = unsaved->FileName();
  ASSERT_TRUE(language.Switch(QStringLiteral("de")));
  ASSERT_NE(GetCmpText(Cmp::NewOggOgmFile), englishLabel);

  comp<QAction>("Mit_uvo_Editors_OpenFileReload")->trigger();
  EXPECT_NE(statusText(), GetDlgText(Dlg::ReloadingNotPossibleBecause));
  EXPECT_TRUE(dialogs().shown.isEmpty());
  EXPECT_EQ(current(), "X@00:00:03.000*");

  editor().Pages()->setCurrentIndex(editor().PageOf(saved));
  ASSERT_EQ(editor().CurrentTab(), saved);
  editor().DeleteChapter();
  // The only box is the question before the change goes.
  dialogs().answers = {mrNo};
  comp<QAction>("Mit_uvo_Editors_OpenFileReload")->trigger();
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_EQ(dialogs().shown[0].caption, GetDlgText(Dlg::UnsavedChanges));
  EXPECT_EQ(chaptersOf(saved).substr(0, 14), "A@00:00:01.000");
  EXPECT_EQ(saved->Chapters->Count(), 2);
}

TEST_F(OggFilesTest, DuplicateTimesGoByTheButtonForOneOrAllTabs) {
  TOGGTab *first = tabWith(QStringLiteral("A@00:00:00.000 B@00:00:00.000 C@00:01:00.000"));
  TOGGTab *second = tabWith(QStringLiteral("X@00:02:00.000 Y@00:02:00.000"));
  auto *button = comp<TSpeedButton>("SpB_qN_OGG_DelChapsByDupTimes");
  // Ctrl with Shift is no "all tabs": the current tab only.
  QTest::mouseClick(button, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(chaptersOf(second), "X@00:02:00.000*");
  EXPECT_EQ(chaptersOf(first), "A@00:00:00.000* B@00:00:00.000 C@00:01:00.000");
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChaptersIdenticalTimesSuccessfully));
  QTest::mouseClick(button, Qt::RightButton);
  EXPECT_EQ(chaptersOf(first), "A@00:00:00.000* C@00:01:00.000");
}

// A saved file is what mkvmerge takes as --chapters, and mkvextract gives its times and names back.
TEST_F(OggFilesTest, MkvmergeAcceptsTheSavedFile) {
  tabWith(QStringLiteral("Intro@00:00:00.000 Middle@00:00:01.250 Outro@00:00:02.000"));
  TChapData epilogue;
  epilogue.Name = kEpilogue;
  epilogue.SetTime(2'500'000'000);
  editor().CurrentTab()->Chapters->Append({epilogue});
  const QString chapters = homeFile(QStringLiteral("chapters.txt"));
  ASSERT_EQ(editor().SaveOGGChapterFile(chapters, -1), QString());
  const QString movie =
      makeMatroskaFile(homeFile(QStringLiteral("movie.mks")), {{QStringLiteral("--chapters"), chapters}});
  const QString extracted = homeFile(QStringLiteral("extracted.txt"));
  QByteArray output;
  ASSERT_EQ(runProgram(QStringLiteral("mkvextract"),
                       {movie, QStringLiteral("chapters"), QStringLiteral("--simple"), extracted}, &output),
            0)
      << output.toStdString();
  const auto list = readBack(extracted);
  ASSERT_EQ(list->Count(), 4);
  const auto *tab = editor().CurrentTab();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list->GetChapter(i)->Name, tab->Chapters->At(i)->Name);
    EXPECT_EQ(list->GetChapter(i)->StartText, tab->Chapters->At(i)->TimeText);
  }
}
