// Unsaved changes in the started window, the same for the Matroska, OGG/OGM, multiAVCHD and
// tags editors: closing, reloading and clearing a changed tab ask "Save", "Discard" or
// "Cancel"; a save over a file another program changed since it was read asks first; the
// program's end asks for every changed tab, and a termination request asks nothing.
#include "editors/matroska/MatroskaEditor.h"
#include "mkvtools/tags/TagsEditor.h"
#include "model/tags/MatroskaTags.h"
#include "shell/EditorTabsFixture.h"
#include "shell/NamedControls.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/ProgramMain.h"
#include "shell/app/ShellDispatch.h"
#include "shell/app/Startup.h"
#include "shell/tabs/ManagedTabs.h"
#include "shell/tabs/TabManagement.h"
#include "shell/window/ButtonBars.h"
#include "support/ChapterSetBuilder.h"

#include "headless/texts/TextCatalogue.h"
#include "support/FixturePage.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <functional>

namespace quillon::test {
namespace {

class UnsavedTabsTest : public EditorTabsTest {
protected:
  void SetUp() override {
    EditorTabsTest::SetUp();
    StartupServices().writeSettings = [this] { ++settingsWritten; };
  }
  void TearDown() override {
    SetStartupFinished(false);
    EditorTabsTest::TearDown();
  }

  QByteArray content(const EditorCase &editor) {
    const TManagedTabs t = tabs(editor);
    return t.Content(t.Pages->currentIndex());
  }
  TStatusBar *statusBar() { return window().comp<TStatusBar>(QStringLiteral("StB_uvo")); }
  int questionsShown(int caption) const {
    int count = 0;
    for (const TMessageDialog &dialog : dialogs->shown) count += dialog.caption == GetDlgText(caption);
    return count;
  }

  int settingsWritten = 0;
};

TEST_F(UnsavedTabsTest, ClosingReloadingAndClearingAChangedTabAskFirst) {
  for (const EditorCase &editor : kEditors) {
    SCOPED_TRACE(editor.name);
    dialogs->shown.clear();
    open(editor);
    ASSERT_EQ(pageCount(editor), 1);
    // A tab as it was loaded goes without a word.
    EXPECT_FALSE(modified(editor));
    menu("Mit_uvo_Editors_Close");
    EXPECT_EQ(pageCount(editor), 0);
    EXPECT_TRUE(dialogs->shown.isEmpty());

    const QString file = open(editor);
    const QByteArray original = readFile(file);
    const QByteArray loaded = content(editor);
    change(editor);
    ASSERT_TRUE(modified(editor));
    // Cancel keeps the tab as it is.
    dialogs->answers = {mrCancel};
    menu("Mit_uvo_Editors_Close");
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption, GetDlgText(Dlg::UnsavedChanges));
    EXPECT_EQ(dialogs->shown[0].text,
              tabs(editor).Pages->tabText(0) + "\r\n\r\n" + GetDlgText(Dlg::ChangesTabNotSaved));
    ASSERT_EQ(dialogs->shown[0].buttons.size(), 3);
    EXPECT_EQ(dialogs->shown[0].buttons[0].label, GetCmpText(Cmp::Save));
    EXPECT_EQ(dialogs->shown[0].buttons[1].label, GetCmpText(Cmp::Discard));
    EXPECT_EQ(dialogs->shown[0].buttons[2].label, GetCmpText(Cmp::Cancel));
    EXPECT_EQ(pageCount(editor), 1);
    EXPECT_TRUE(modified(editor));
    // A question closed without a button cancels too (reload and clear keep the tab).
    menu("Mit_uvo_Editors_OpenFileReload");
    menu("Mit_PgCTabClear");
    EXPECT_EQ(dialogs->shown.size(), 3);
    EXPECT_TRUE(modified(editor));
    EXPECT_EQ(readFile(file), original);

    // Discard on reload: the tab holds its file again.
    dialogs->answers = {mrNo};
    menu("Mit_uvo_Editors_OpenFileReload");
    EXPECT_EQ(dialogs->shown.size(), 4);
    EXPECT_FALSE(modified(editor));

    // Save on close: the file holds the change, and the tab goes.
    change(editor);
    dialogs->answers = {mrYes};
    menu("Mit_uvo_Editors_Close");
    EXPECT_EQ(dialogs->shown.size(), 5);
    EXPECT_EQ(pageCount(editor), 0);
    EXPECT_NE(readFile(file), original);
    if (editor.tags)
      HostOf<TTagsLoadHost>(MainWindow)->LoadTagsFileToTab(file);
    else
      HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
    ASSERT_EQ(pageCount(editor), 1);
    EXPECT_NE(content(editor), loaded);
    menu("Mit_uvo_Editors_Close");
    EXPECT_EQ(dialogs->shown.size(), 5);
  }
}

// Chapters with all a display's languages can hold, comments, tracks and a process: what the
// record of a loaded tab covers.
const char kRichChapterXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Film -->\n<Chapters>\n<!-- Main -->\n<EditionEntry>\n"
    "<EditionUID>7</EditionUID><EditionFlagOrdered>1</EditionFlagOrdered>\n"
    "<EditionDisplay><EditionString>Cut</EditionString><EditionLanguageIETF>en</EditionLanguageIETF>"
    "</EditionDisplay>\n<!-- first -->\n<ChapterAtom><ChapterUID>11</ChapterUID>"
    "<ChapterTimeStart>00:00:00.000000000</ChapterTimeStart><ChapterTimeEnd>00:01:00.000000000</"
    "ChapterTimeEnd>"
    "<ChapterTrack><ChapterTrackNumber>3</ChapterTrackNumber></ChapterTrack>"
    "<ChapterDisplay><ChapterString>Anfang</ChapterString><ChapterLanguage>ger</ChapterLanguage>"
    "<ChapterCountry>at</ChapterCountry></ChapterDisplay>"
    "<ChapterDisplay><ChapterString>Debut</ChapterString><ChapLanguageIETF>fr-CA</ChapLanguageIETF></"
    "ChapterDisplay>"
    "<ChapterProcess><ChapterProcessCodecID>1</ChapterProcessCodecID><ChapterProcessCommand>"
    "<ChapterProcessTime>1</ChapterProcessTime><ChapterProcessData format=\"hex\">0a0b</ChapterProcessData>"
    "</ChapterProcessCommand></ChapterProcess>"
    "<ChapterAtom><ChapterUID>12</ChapterUID><ChapterTimeStart>00:00:10.000000000</ChapterTimeStart>"
    "<ChapterDisplay><ChapterString>Inner</ChapterString></ChapterDisplay></ChapterAtom></ChapterAtom>\n"
    "<ChapterAtom><ChapterUID>13</ChapterUID><ChapterTimeStart>00:01:00.000000000</ChapterTimeStart>"
    "<ChapterDisplay><ChapterString>Middle</ChapterString></ChapterDisplay></ChapterAtom>\n"
    "</EditionEntry>\n</Chapters>\n";

TEST_F(UnsavedTabsTest, AMatroskaTabHoldsWhatWasLoadedUntilItIsChanged) {
  // The record of what a tab loaded is taken beside the filling of its tree: it must be the
  // set as loaded, and a change made at once after the load, before the window has taken a
  // single event, must count.
  const EditorCase &matroska = kEditors[0];
  show(matroska);
  const QString xml = homeFile(QStringLiteral("rich.xml"));
  writeFile(xml, kRichChapterXml);
  const QString film = makeMatroskaFile(homeFile(QStringLiteral("rich.mkv")), {{"--chapters", xml}});
  WindowOptions().SaveInMatroskaFiles = true;
  const std::pair<const char *, std::function<void()>> loads[] = {
      {"chapter XML", [&] { HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(xml); }},
      {"Matroska file", [&] { HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(film); }},
      {"a set handed to a tab",
       [&] {
         auto set = std::make_unique<TMkChapters>();
         ASSERT_TRUE(set->LoadFromXML(xml, false).isEmpty());
         WindowPage<TMatroska>()->NewEmptyTab()->AssignChapters(xml, std::move(set), QString());
       }},
  };
  for (const auto &[source, load] : loads) {
    SCOPED_TRACE(source);
    load();
    ASSERT_EQ(pageCount(matroska), 1);
    TMatroskaTab *tab = WindowPage<TMatroska>()->CurrentTab();
    ASSERT_EQ(tab->Chapters->GetCounts(true), qMakePair(1, 3));
    EXPECT_FALSE(modified(matroska));
    TChapterDisplay *display = tab->Chapters->AtomOfPath({0, 0})->GetDisplay(0);
    const QStringList languages = display->LanguagesIETF;
    display->LanguagesIETF = {QStringLiteral("de-CH")};
    EXPECT_TRUE(modified(matroska)) << "a display's language";
    display->LanguagesIETF = languages;
    EXPECT_FALSE(modified(matroska)) << "the language as it was";
    menu("Mit_uvo_Editors_Close");
    ASSERT_EQ(pageCount(matroska), 0);

    // The same at once after the load, through the editor as a user changes a tab.
    load();
    change(matroska);
    EXPECT_TRUE(modified(matroska));
    dialogs->answers = {mrNo};
    menu("Mit_uvo_Editors_Close");
    ASSERT_EQ(pageCount(matroska), 0);
    QApplication::processEvents();
    EXPECT_EQ(questionsShown(int(Dlg::UnsavedChanges)), 1);
    dialogs->shown.clear();
  }
}

TEST_F(UnsavedTabsTest, SavingOverAFileAnotherProgramChangedAsksFirst) {
  for (const EditorCase &editor : kEditors) {
    SCOPED_TRACE(editor.name);
    dialogs->shown.clear();
    const QString file = open(editor);
    change(editor);
    // Another program writes the file meanwhile.
    const QByteArray theirs = readFile(file) + "\r\n";
    writeFile(file, theirs);

    dialogs->answers = {mrCancel};
    menu("Mit_uvo_Editors_SaveFile");
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption, GetDlgText(Dlg::FileChangedAnotherProgram));
    EXPECT_EQ(dialogs->shown[0].text, file + "\r\n\r\n" + GetDlgText(Dlg::FileChangedAnotherProgramSince) +
                                          u' ' + GetDlgText(Dlg::SaveAnywayReplaceFile));
    EXPECT_EQ(readFile(file), theirs);
    EXPECT_TRUE(modified(editor));

    // Save All asks too, and names the file it left alone.
    dialogs->answers = {mrCancel};
    menu("Mit_uvo_Editors_SaveAll");
    EXPECT_EQ(questionsShown(307), 2);
    EXPECT_TRUE(
        dialogs->shown.last().text.contains(file + "\r\n" + GetDlgText(Dlg::FileChangedAnotherProgramSince)))
        << dialogs->shown.last().text.toStdString();
    EXPECT_EQ(readFile(file), theirs);

    dialogs->answers = {mrYes};
    menu("Mit_uvo_Editors_SaveFile");
    EXPECT_EQ(questionsShown(307), 3);
    EXPECT_NE(readFile(file), theirs);
    EXPECT_FALSE(modified(editor));
    // Our own write is no change by another program: the next save asks nothing.
    change(editor);
    const int shown = dialogs->shown.size();
    menu("Mit_uvo_Editors_SaveFile");
    EXPECT_EQ(dialogs->shown.size(), shown);
    EXPECT_FALSE(modified(editor));
    menu("Mit_uvo_Editors_Close");
    EXPECT_EQ(dialogs->shown.size(), shown);
  }
}

// The chapters and the tags of one Matroska file, each in its editor, are saved one after the
// other: the first save changes the file, but that is no change by another program.
TEST_F(UnsavedTabsTest, ChaptersAndTagsOfOneMatroskaFileAreSavedWithoutAQuestion) {
  const QString chapters = homeFile(QStringLiteral("in.xml"));
  ASSERT_TRUE(buildSet(QStringLiteral("E Intro@0 Middle@60"))->SaveToXML(chapters, false).isEmpty());
  const QString tagsFile = homeFile(QStringLiteral("in.tags.xml"));
  writeFile(tagsFile, kEditorTabsTagsXml);
  const QString movie =
      makeMatroskaFile(homeFile(QStringLiteral("movie.mkv")),
                       {{QStringLiteral("--chapters"), chapters, QStringLiteral("--global-tags"), tagsFile}});
  show(kEditors[0]);
  HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(movie);
  show(kEditors[3]);
  if (pageCount(kEditors[3]) == 0)
    HostOf<TTagsLoadHost>(MainWindow)->LoadTagsFileToTab(movie);
  ASSERT_EQ(pageCount(kEditors[0]), 1);
  ASSERT_EQ(pageCount(kEditors[3]), 1);

  show(kEditors[0]);
  change(kEditors[0]);
  menu("Mit_uvo_Editors_SaveFile");
  EXPECT_TRUE(awaitMatroskaWrite());
  EXPECT_FALSE(modified(kEditors[0]));
  show(kEditors[3]);
  change(kEditors[3]);
  menu("Mit_uvo_Editors_SaveFile");
  EXPECT_TRUE(awaitMatroskaWrite());
  EXPECT_FALSE(modified(kEditors[3]));
  EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.value(0).text.toStdString();

  QByteArray extracted;
  ASSERT_EQ(runProgram(QStringLiteral("mkvextract"), {movie, QStringLiteral("chapters"), QStringLiteral("-")},
                       &extracted),
            0);
  EXPECT_EQ(extracted.count("<ChapterAtom>"), 3) << extracted.toStdString();
  ASSERT_EQ(runProgram(QStringLiteral("mkvextract"), {movie, QStringLiteral("tags"), QStringLiteral("-")},
                       &extracted),
            0);
  EXPECT_TRUE(extracted.contains("<TargetType>EPISODE</TargetType>")) << extracted.toStdString();
}

// One file in two tabs: a save from one of them replaces what the other read, so the other's
// save asks whether to replace what the first one saved (never blaming another program), and
// "Cancel" keeps it. A tab that holds just what was saved follows the file without a question.
TEST_F(UnsavedTabsTest, ASaveFromOneTabOfAFileIsAChangeForTheOtherTab) {
  const EditorCase &matroska = kEditors[0];
  const QString xml = homeFile(QStringLiteral("film.xml"));
  ASSERT_TRUE(buildSet(QStringLiteral("E Intro@0 Middle@60"))->SaveToXML(xml, false).isEmpty());
  const QString movie =
      makeMatroskaFile(homeFile(QStringLiteral("movie.mkv")), {{QStringLiteral("--chapters"), xml}});
  // What the file holds: the chapters mkvextract reads from the Matroska file, the XML as it is.
  const auto saved = [](const QString &file) {
    if (!file.endsWith(QLatin1String(".mkv")))
      return readFile(file);
    QByteArray extracted;
    EXPECT_EQ(runProgram(QStringLiteral("mkvextract"),
                         {file, QStringLiteral("chapters"), QStringLiteral("-")}, &extracted),
              0);
    return extracted;
  };
  // Saves the current tab; into the Matroska file, mkvpropedit writes unless the save was refused.
  const auto save = [&](const QString &file, bool writes = true) {
    menu("Mit_uvo_Editors_SaveFile");
    if (file.endsWith(QLatin1String(".mkv"))) {
      EXPECT_EQ(awaitMatroskaWrite(), writes);
    }
  };
  const auto showTab = [&](int page) { tabs(matroska).Pages->setCurrentIndex(page); };

  show(matroska);
  for (const QString &file : {xml, movie}) {
    SCOPED_TRACE(file.toStdString());
    dialogs->shown.clear();
    HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
    HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
    ASSERT_EQ(pageCount(matroska), 2);

    // Tab 1 saves what both hold: tab 2 follows the file, and its save asks nothing.
    showTab(0);
    save(file);
    showTab(1);
    change(matroska);
    save(file);
    EXPECT_FALSE(modified(matroska));
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.value(0).text.toStdString();
    const QByteArray second = saved(file);

    // Tab 1 now holds what tab 2's save replaced.
    showTab(0);
    EXPECT_FALSE(tabs(matroska).Changes(0)->ChangedOnDisk(file));
    EXPECT_TRUE(tabs(matroska).Changes(0)->SavedFromAnotherTab(file));
    change(matroska);
    dialogs->answers = {mrCancel};
    save(file, false);
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption, GetDlgText(Dlg::FileSavedFromAnotherTab));
    EXPECT_EQ(dialogs->shown[0].defaultResult, mrCancel);
    EXPECT_EQ(saved(file), second);
    EXPECT_TRUE(modified(matroska));
    dialogs->answers = {mrYes};
    save(file);
    EXPECT_EQ(dialogs->shown.size(), 2);
    EXPECT_NE(saved(file), second);
    EXPECT_FALSE(modified(matroska));

    menu("Mit_uvo_Editors_Close");
    menu("Mit_uvo_Editors_Close");
    EXPECT_EQ(pageCount(matroska), 0);
  }
}

// One file in two tabs of an editor, for every editor and for the
// Matroska files the Matroska and tags editors write into: Save All writes only the changed
// tab and never blames the write on another program; where both tabs were changed, the second
// asks whether to replace what the first saved, with "Cancel" for Enter.
TEST_F(UnsavedTabsTest, SaveAllWritesOnlyChangedTabsAndAsksWhereTwoTabsOfOneFileChanged) {
  const QString chapters = homeFile(QStringLiteral("in.xml"));
  ASSERT_TRUE(buildSet(QStringLiteral("E Intro@0 Middle@60"))->SaveToXML(chapters, false).isEmpty());
  const QString tagsXml = homeFile(QStringLiteral("in.tags.xml"));
  writeFile(tagsXml, kEditorTabsTagsXml);
  struct Case {
    const EditorCase &editor;
    bool matroska;  // the file is a Matroska file, else the editor's own file
  };
  const Case cases[] = {{kEditors[0], false}, {kEditors[0], true},  {kEditors[1], false},
                        {kEditors[2], false}, {kEditors[3], false}, {kEditors[3], true}};
  int number = 0;
  for (const Case &c : cases) {
    const EditorCase &editor = c.editor;
    SCOPED_TRACE(std::string(editor.name) + (c.matroska ? " into .mkv" : ""));
    show(editor);
    QString file;
    if (c.matroska) {
      file = openMatroska(editor, QStringLiteral("movie%1.mkv").arg(++number), chapters, tagsXml);
    } else {
      file = open(editor);
    }
    ASSERT_EQ(pageCount(editor), 1);
    // What the file holds: for a Matroska file the part mkvextract reads, else its bytes.
    const auto held = [&] {
      if (!c.matroska)
        return readFile(file);
      QByteArray extracted;
      EXPECT_EQ(runProgram(QStringLiteral("mkvextract"),
                           {file, editor.tags ? QStringLiteral("tags") : QStringLiteral("chapters"),
                            QStringLiteral("-")},
                           &extracted),
                0);
      return extracted;
    };
    const auto saveAll = [&] {
      statusBar()->setPanelText(QString());
      menu("Mit_uvo_Editors_SaveAll");
      while (awaitMatroskaWrite()) {
      }
    };
    const auto showTab = [&](int page) { tabs(editor).Pages->setCurrentIndex(page); };
    const QByteArray loaded = held();

    const auto tabModified = [&](int page) {
      return tabs(editor).Changes(page)->Differs(tabs(editor).Content(page));
    };
    // The same file opened again in a second tab.
    if (editor.tags)
      HostOf<TTagsLoadHost>(MainWindow)->LoadTagsFileToTab(file);
    else
      HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
    ASSERT_EQ(pageCount(editor), 2);
    EXPECT_FALSE(tabModified(0));
    EXPECT_FALSE(tabModified(1));
    showTab(0);
    change(editor);
    EXPECT_TRUE(tabModified(0));
    EXPECT_FALSE(tabModified(1));
    dialogs->shown.clear();
    saveAll();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.value(0).text.toStdString();
    EXPECT_EQ(statusBar()->panelText(), GetDlgText(Dlg::SavingAllTabsSuccessful));
    const QByteArray first = held();
    EXPECT_NE(first, loaded) << "the change of the first tab was written and stays";
    EXPECT_FALSE(modified(editor));
    showTab(1);
    EXPECT_FALSE(modified(editor));
    EXPECT_FALSE(tabs(editor).Changes(1)->ChangedOnDisk(file)) << "our own write";

    // The second tab changed too: its save would replace what the first saved, so it asks,
    // and "Cancel" (Enter) keeps the first tab's save.
    change(editor);
    dialogs->answers = {mrCancel};
    saveAll();
    ASSERT_EQ(dialogs->shown.size(), 2);
    EXPECT_EQ(dialogs->shown[0].caption, GetDlgText(Dlg::FileSavedFromAnotherTab));
    EXPECT_EQ(dialogs->shown[0].text, file + "\r\n\r\n" + GetDlgText(Dlg::FileSavedFromAnotherTabSince) +
                                          u' ' + GetDlgText(Dlg::SaveAnywayReplaceOtherTab));
    EXPECT_EQ(dialogs->shown[0].defaultResult, mrCancel);
    EXPECT_TRUE(dialogs->shown[1].text.contains(file) &&
                dialogs->shown[1].text.contains(GetDlgText(Dlg::FileSavedFromAnotherTabSince)))
        << dialogs->shown[1].text.toStdString();
    for (const TMessageDialog &shown : dialogs->shown)
      EXPECT_NE(shown.caption, GetDlgText(Dlg::FileChangedAnotherProgram))
          << "our own save, not another program's";
    EXPECT_EQ(held(), first);
    EXPECT_TRUE(modified(editor));

    // Both changed: the first is saved, the second asks; "Save" lets the second replace it.
    showTab(0);
    change(editor);
    dialogs->shown.clear();
    dialogs->answers = {mrYes};
    saveAll();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption, GetDlgText(Dlg::FileSavedFromAnotherTab));
    EXPECT_EQ(statusBar()->panelText(), GetDlgText(Dlg::SavingAllTabsSuccessful));
    EXPECT_FALSE(modified(editor));
    // Now the first tab holds what the second replaced: its own save asks the same way.
    showTab(0);
    EXPECT_TRUE(tabs(editor).Changes(0)->SavedFromAnotherTab(file));
    const QByteArray second = held();
    dialogs->shown.clear();
    dialogs->answers = {mrCancel};
    menu("Mit_uvo_Editors_SaveFile");
    while (awaitMatroskaWrite()) {
    }
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption, GetDlgText(Dlg::FileSavedFromAnotherTab));
    EXPECT_EQ(held(), second);

    // Every editor starts the next case without tabs (a Matroska file may open its tags too).
    for (const EditorCase &each : kEditors) {
      show(each);
      dialogs->answers = {mrNo, mrNo};
      if (pageCount(each) > 0)
        menu("Mit_PgCTabCloseAll");
      EXPECT_EQ(pageCount(each), 0) << each.name;
    }
    dialogs->shown.clear();
    dialogs->answers.clear();
  }
}

// "Save" for a tab bound to a Matroska file starts mkvpropedit off the window's thread: the tab
// (or the window) goes once the save has ended well, and a second close meanwhile is answered
// by the question whether to stop that save, not by a second save.
TEST_F(UnsavedTabsTest, ATabOrTheWindowSavedIntoItsMatroskaFileClosesOnceTheSaveHasEnded) {
  const QString chapters = homeFile(QStringLiteral("in.xml"));
  ASSERT_TRUE(buildSet(QStringLiteral("E Intro@0 Middle@60"))->SaveToXML(chapters, false).isEmpty());
  const QString movie =
      makeMatroskaFile(homeFile(QStringLiteral("movie.mkv")), {{QStringLiteral("--chapters"), chapters}});
  const EditorCase &matroska = kEditors[0];
  show(matroska);
  HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(movie);
  ASSERT_EQ(pageCount(matroska), 1);
  auto chapterCount = [&movie] {
    QByteArray extracted;
    EXPECT_EQ(runProgram(QStringLiteral("mkvextract"),
                         {movie, QStringLiteral("chapters"), QStringLiteral("-")}, &extracted),
              0);
    return extracted.count("<ChapterAtom>");
  };

  change(matroska);
  dialogs->answers = {mrYes, mrCancel};
  menu("Mit_uvo_Editors_Close");
  ASSERT_TRUE(MatroskaSaveRunning());
  EXPECT_EQ(pageCount(matroska), 1) << "the tab waits for its save";
  // A second close while the save runs asks whether to stop it; "Cancel" lets it go on.
  menu("Mit_uvo_Editors_Close");
  ASSERT_EQ(dialogs->shown.size(), 2);
  EXPECT_EQ(dialogs->shown[1].caption, QStringLiteral("mkvpropedit"));
  EXPECT_TRUE(awaitMatroskaWrite());
  EXPECT_EQ(pageCount(matroska), 0);
  EXPECT_EQ(chapterCount(), 3);

  // The window, the same way.
  HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(movie);
  ASSERT_EQ(pageCount(matroska), 1);
  change(matroska);
  dialogs->answers = {mrYes};
  window().close();
  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(settingsWritten, 0);
  EXPECT_TRUE(awaitMatroskaWrite());
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(settingsWritten, 1);
  EXPECT_EQ(chapterCount(), 4);
}

TEST_F(UnsavedTabsTest, TheProgramsEndAsksForEveryChangedTab) {
  const EditorCase &matroska = kEditors[0];
  const EditorCase &tags = kEditors[3];
  open(matroska);
  change(matroska);
  open(tags);
  change(tags);

  dialogs->answers = {mrCancel};
  window().close();
  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(settingsWritten, 0);
  ASSERT_EQ(dialogs->shown.size(), 1);
  // The question shows the tab it is about.
  EXPECT_EQ(ActiveEditorOf(&window()), aeMatroska) << dialogs->shown[0].text.toStdString();

  dialogs->answers = {mrNo, mrNo};
  window().close();
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(settingsWritten, 1);
  EXPECT_EQ(dialogs->shown.size(), 3);
}

TEST_F(UnsavedTabsTest, ATerminationRequestEndsTheProgramWithoutAQuestion) {
  open(kEditors[1]);
  change(kEditors[1]);
  SetStartupFinished(true);
  HandleTerminationRequest();
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(settingsWritten, 1);
  EXPECT_TRUE(dialogs->shown.isEmpty());
}

// Tabs whose chapters or tags no file holds yet, made by the user's keys: the parts of a split,
// chapters generated into a new tab, tags made from chapters. Closing one with Ctrl+W, or with
// Del in the tab manager, asks as for a changed tab; "Save" writes it to the file the user
// chooses.
class NewTabsWithoutFileTest : public StartedWindowTest {
public:
  using StartedWindowTest::press;
  // The chapter file the first tab is opened from, its second chapter clicked.
  TMatroskaTab *openFilm() {
    SwitchToEditor(&window(), QStringLiteral("qnMatroska"));
    const QString file = homeFile(QStringLiteral("film.xml"));
    EXPECT_TRUE(buildSet(QStringLiteral("E A1@0 A2@60 A3@120 A4@180"))->SaveToXML(file, false).isEmpty());
    HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
    TMatroskaTab *tab = WindowPage<TMatroska>() ? WindowPage<TMatroska>()->CurrentTab() : nullptr;
    if (tab) {
      clickRow(tab->Tree, tab->Model->IndexOfPath({0, 1}));
      press(Qt::Key_Escape);  // from the held name field back to the list, whose keys follow
    }
    return tab;
  }
  void typeInto(const char *name, const QString &text) {
    QWidget *control = comp(name);
    ASSERT_NE(control, nullptr) << name;
    if (auto *labeled = qobject_cast<TLabeledEdit *>(control))
      control = labeled->edit();
    control->setFocus(Qt::MouseFocusReason);
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(control, text);
  }
  void clickNamed(const char *name) {
    auto *control = comp(name);
    ASSERT_NE(control, nullptr) << name;
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
  }

protected:
  // The active editor's tab count.
  static int tabCount() {
    const TManagedTabs tabs = ManagedTabsOf(MainWindow, ActiveEditorOf(MainWindow));
    return tabs.Pages ? tabs.Pages->count() : 0;
  }
};

struct NewTabCase {
  const char *name;
  int editor;
  // Makes the new tab from the opened chapter file, as the user does; it is the current tab.
  std::function<void(NewTabsWithoutFileTest &)> make;
  const char *savedAs;
  const char *savedText;  // found in the saved file
};

const NewTabCase kNewTabs[] = {
    {"the parts of a split", aeMatroska,
     [](NewTabsWithoutFileTest &test) {
       test.press(Qt::Key_4, Qt::ControlModifier);  // "Split Chapters"
       test.typeInto("SpE_SplitChaps_XChaps", QStringLiteral("2"));
       test.clickNamed("BiB_SplitChaps_Split_Exit");
     },
     "part.xml", "A4"},
    {"chapters generated into a new tab", aeMatroska,
     [](NewTabsWithoutFileTest &test) {
       test.press(Qt::Key_1);  // "Multi Chapters"
       test.clickNamed("RaB_MultiChaps_NewTab");
       test.typeInto("SpE_MultiChaps_Fix_Count", QStringLiteral("3"));
       test.typeInto("LaE_MultiChaps_Fix_Time", QStringLiteral("00:05:00.000000000"));
       test.clickNamed("BiB_MultiChaps_OKExit");
     },
     "generated.xml", "00:10:00"},
    {"tags made from chapters", aeMTTags,
     [](NewTabsWithoutFileTest &test) {
       test.press(Qt::Key_T);  // "Create Matroska Tags"
     },
     "film.tags.xml", "<Tags>"},
};

TEST_F(NewTabsWithoutFileTest, ClosingOneAsksAndSavesWhereTheUserChooses) {
  for (const NewTabCase &c : kNewTabs) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(openFilm(), nullptr);
    c.make(*this);
    ASSERT_EQ(ActiveEditorOf(&window()), c.editor);
    const int tabs = tabCount();
    dialogs->shown.clear();
    const QString saved = homeFile(QLatin1String(c.savedAs));
    dialogs->answers = {mrYes};
    dialogs->fileAnswers = {{saved}};
    press(Qt::Key_W, Qt::ControlModifier);  // "Close"
    EXPECT_EQ(dialogs->shown.size(), 1) << "closed without a question";
    if (!dialogs->shown.isEmpty()) {
      EXPECT_EQ(dialogs->shown[0].caption, GetDlgText(Dlg::UnsavedChanges));
    }
    EXPECT_EQ(tabCount(), tabs - 1);
    EXPECT_TRUE(readFile(saved).contains(c.savedText)) << readFile(saved).toStdString();
    dialogs->answers.clear();
    dialogs->fileAnswers.clear();
    SwitchToEditor(&window(), QStringLiteral("qnMatroska"));
  }
}

TEST_F(NewTabsWithoutFileTest, DeletingItsRowInTheTabManagerAsks) {
  ASSERT_NE(openFilm(), nullptr);
  kNewTabs[0].make(*this);  // the parts of a split, the last one current
  const int tabs = WindowPage<TMatroska>()->TabCount();
  ASSERT_GT(tabs, 1);
  dialogs->answers = {mrCancel};
  bool asked = false;
  dialogs->modalAnswers.push_back([&](QDialog &manager) {
    manager.show();
    TTabManagementList *list = TTabManagement::Existing()->List();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);  // "Delete Tab(s)", on the new tab's row
    asked = dialogs->shown.size() == 1;
    manager.close();
    return 0;
  });
  ASSERT_TRUE(DispatchMenuItem(MenuItemNamed("Mit_uvo_Editors_TabManagement")));
  EXPECT_TRUE(asked) << "the tab went without a question";
  EXPECT_EQ(WindowPage<TMatroska>()->TabCount(), tabs);
}

}  // namespace
}  // namespace quillon::test
