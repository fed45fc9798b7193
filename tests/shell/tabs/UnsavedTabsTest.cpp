// Unsaved changes in the started window, the same for the Matroska, OGG/OGM, multiAVCHD and
// tags editors: closing, reloading and clearing a changed tab ask "Save", "Discard" or
// "Cancel"; a save over a file another program changed since it was read asks first; the
// program's end asks for every changed tab, and a termination request asks nothing.
#include "editors/matroska/MatroskaEditor.h"
#include "mkvtools/tags/TagsEditor.h"
#include "model/tags/MatroskaTags.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ProgramMain.h"
#include "shell/app/ShellDispatch.h"
#include "shell/app/Startup.h"
#include "shell/tabs/ManagedTabs.h"
#include "shell/window/ButtonBars.h"
#include "support/ChapterSetBuilder.h"

#include "headless/texts/TextCatalogue.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace quillon::test {
namespace {

const char kTagsXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tags><Tag><Targets><TargetTypeValue>50</TargetTypeValue>"
    "</Targets><Simple><Name>TITLE</Name><String>Film</String></Simple></Tag></Tags>\n";

// One editor as the tests drive it: where its file comes from and how a user changes a tab.
struct EditorCase {
  const char *name;
  int code;
  const char *switchName;
  const char *fileName;
  bool tags;  // opened by the tags loader
  int addKind;
};

const EditorCase kEditors[] = {
    {"Matroska", aeMatroska, "qnMatroska", "film.xml", false, ekChapter},
    {"OGG/OGM", aeOGG, "qnOGG", "film.txt", false, ekChapter},
    {"multiAVCHD", aeAVCHD, "qnAVCHD", "film.avchd.txt", false, ekChapter},
    {"tags", aeMTTags, "qnMTTags", "film.tags.xml", true, ekTags},
};

class UnsavedTabsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    dialogs = scriptDialogs();
    TFrm_uvo &form = window();
    ASSERT_TRUE(form.FormCreate());
    StartupServices().writeSettings = [this] { ++settingsWritten; };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  void TearDown() override {
    SetStartupFinished(false);
    ShellTest::TearDown();
  }

  QString writeSource(const EditorCase &editor) {
    const QString path = homeFile(QLatin1String(editor.fileName));
    switch (editor.code) {
      case aeMatroska:
        EXPECT_TRUE(buildSet(QStringLiteral("E Intro@0 Middle@60"))->SaveToXML(path, false).isEmpty());
        break;
      case aeOGG:
        writeFile(path,
                  "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Intro\r\n"
                  "CHAPTER02=00:01:00.000\r\nCHAPTER02NAME=Middle\r\n");
        break;
      case aeAVCHD:
        writeFile(path, "00:00:00.000\t \tIntro\t00:00:10.000\r\n00:01:00.000\t \tMiddle\t00:01:10.000\r\n");
        break;
      default:
        writeFile(path, kTagsXml);
        break;
    }
    return path;
  }
  // Shows the editor's page, as the side bar and the editor bar do.
  void show(const EditorCase &editor) {
    SideBarSelectGroup(QLatin1String(editor.tags ? "SpB_Sidebar_Matroska" : "SpB_Sidebar_chapters"));
    SwitchToEditor(QLatin1String(editor.switchName));
    EXPECT_EQ(ActiveEditor(), editor.code) << editor.name;
  }
  // Opens the editor's file into a new tab of that editor, which becomes the active one.
  QString open(const EditorCase &editor) {
    show(editor);
    const QString path = writeSource(editor);
    if (editor.tags)
      LoadSystemRoutines().LoadTagsFile(path);
    else
      LoadSystemRoutines().LoadChapterFile(path);
    return path;
  }
  void change(const EditorCase &editor) { EditorRoutines(editor.code).AddElement(epLast, editor.addKind); }

  TManagedTabs tabs(const EditorCase &editor) { return ManagedTabsOf(editor.code); }
  int pageCount(const EditorCase &editor) { return tabs(editor).Pages->count(); }
  int current(const EditorCase &editor) { return tabs(editor).Pages->currentIndex(); }
  bool modified(const EditorCase &editor) {
    const TManagedTabs t = tabs(editor);
    const int page = t.Pages->currentIndex();
    return t.Changes(page)->Differs(t.Content(page));
  }
  QByteArray content(const EditorCase &editor) {
    const TManagedTabs t = tabs(editor);
    return t.Content(t.Pages->currentIndex());
  }
  void menu(const char *item) { ASSERT_TRUE(DispatchMenuItem(QLatin1String(item))) << item; }
  int questionsShown(int caption) const {
    int count = 0;
    for (const TMessageDialog &dialog : dialogs->shown) count += dialog.caption == GetDlgText(caption);
    return count;
  }

  ScriptedDialogs *dialogs = nullptr;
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
      LoadSystemRoutines().LoadTagsFile(file);
    else
      LoadSystemRoutines().LoadChapterFile(file);
    ASSERT_EQ(pageCount(editor), 1);
    EXPECT_NE(content(editor), loaded);
    menu("Mit_uvo_Editors_Close");
    EXPECT_EQ(dialogs->shown.size(), 5);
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
  writeFile(tagsFile, kTagsXml);
  const QString movie =
      makeMatroskaFile(homeFile(QStringLiteral("movie.mkv")),
                       {{QStringLiteral("--chapters"), chapters, QStringLiteral("--global-tags"), tagsFile}});
  show(kEditors[0]);
  LoadSystemRoutines().LoadChapterFile(movie);
  show(kEditors[3]);
  if (pageCount(kEditors[3]) == 0)
    LoadSystemRoutines().LoadTagsFile(movie);
  ASSERT_EQ(pageCount(kEditors[0]), 1);
  ASSERT_EQ(pageCount(kEditors[3]), 1);

  show(kEditors[0]);
  change(kEditors[0]);
  menu("Mit_uvo_Editors_SaveFile");
  EXPECT_FALSE(modified(kEditors[0]));
  show(kEditors[3]);
  change(kEditors[3]);
  menu("Mit_uvo_Editors_SaveFile");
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
  EXPECT_EQ(ActiveEditor(), aeMatroska) << dialogs->shown[0].text.toStdString();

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

}  // namespace
}  // namespace quillon::test
