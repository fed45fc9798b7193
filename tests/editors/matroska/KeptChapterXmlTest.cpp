// A save into a Matroska file that keeps its chapter XML ("SaveToMKV_KeepXML") writes it beside
// the film, under the file's name or a fixed one such as a folder's own "chapters.xml". A file
// of the user's under that name is asked about first, with "Cancel" for Enter: declined, the
// chapters still go into the film, the user's file stays as it was and the status bar says so;
// a file an earlier save kept is replaced without a question. Save and Save All alike.
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "headless/texts/TextCatalogue.h"
#include "services/editors/matroska/MatroskaOptions.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/window/Controls.h"
#include "support/FixturePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillon::test {
namespace {

// Two chapters, so that a rename of the first must give "Renamed", "Middle" in the film: the
// second shows that the rest of the set was written along with the change.
const char kChapters[] = R"(<?xml version="1.0"?>
<Chapters><EditionEntry>
<ChapterAtom><ChapterTimeStart>00:00:00.000</ChapterTimeStart>
<ChapterDisplay><ChapterString>Intro</ChapterString><ChapLanguageIETF>en</ChapLanguageIETF></ChapterDisplay></ChapterAtom>
<ChapterAtom><ChapterTimeStart>00:00:01.000</ChapterTimeStart>
<ChapterDisplay><ChapterString>Middle</ChapterString><ChapLanguageIETF>en</ChapLanguageIETF></ChapterDisplay></ChapterAtom>
</EditionEntry></Chapters>
)";

class KeptChapterXmlTest : public StartedWindowTest {
protected:
  // The test changes these options through the shared accessor, not through the fixture, so they
  // are put back here, also when an assertion ends the test early.
  void TearDown() override {
    MatroskaOptions().SaveToMKV_KeepXML = false;
    MatroskaOptions().SaveToMKV_XMLName.clear();
    StartedWindowTest::TearDown();
  }
  QString statusText() { return comp<TStatusBar>("StB_uvo")->panelText(); }
};

TEST_F(KeptChapterXmlTest, TheKeptXmlReplacesOnlyAFileThisProgramKept) {
  // What lies under the kept XML's name before the save under test; each state is run through both
  // save routes.
  enum class There { Nothing, UsersFile, OwnEarlierFile };
  enum class Route { Save, SaveAll };
  const struct {
    const char *name;
    const char *xmlName;  // "SaveToMKV_XMLName": empty keeps "<film>.chapters.xml"
    There there;
    // Only mrOk agrees to the replacement. Enter takes the box's default button, which is checked
    // below to be Cancel, so it declines just as Escape does.
    int key;  // the answer to a question, when one comes
  } cases[] = {
      {"no file there", "", There::Nothing, ScriptedDialogs::kEnter},
      {"a file of the user's there, Enter", "", There::UsersFile, ScriptedDialogs::kEnter},
      {"a file of the user's there, Escape", "", There::UsersFile, ScriptedDialogs::kEscape},
      {"a file of the user's there, replaced", "", There::UsersFile, mrOk},
      {"the folder's chapters.xml of the user's, Enter", "chapters", There::UsersFile,
       ScriptedDialogs::kEnter},
      {"the file an earlier save kept there", "", There::OwnEarlierFile, ScriptedDialogs::kEnter},
      {"the chapters.xml an earlier save kept there", "chapters", There::OwnEarlierFile,
       ScriptedDialogs::kEnter},
  };
  writeFile(homeFile("in.xml"), kChapters);
  MatroskaOptions().SaveToMKV_KeepXML = true;
  SwitchToEditor(MainWindow, QStringLiteral("qnMatroska"));
  TMatroska *editor = WindowPage<TMatroska>();
  int number = 0;
  for (const Route route : {Route::Save, Route::SaveAll}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(route == Route::Save ? "Save, " : "Save All, ") + c.name);
      MatroskaOptions().SaveToMKV_XMLName = QLatin1String(c.xmlName);
      // The counter runs on across both routes, so the 14 runs use films1 to films14. In a shared
      // folder the fixed name "chapters.xml" would meet the file of an earlier case.
      const QString folder = homeFile(QStringLiteral("films%1").arg(++number));
      QDir().mkpath(folder);
      const QString movie =
          makeMatroskaFile(folder + QStringLiteral("/movie.mkv"), {{"--chapters", homeFile("in.xml")}});
      // For films1 the empty name gives "films1/movie.mkv.chapters.xml"; the name "chapters" gives
      // "films5/chapters.xml" in the fifth case.
      const QString kept =
          *c.xmlName ? folder + QStringLiteral("/chapters.xml") : movie + QStringLiteral(".chapters.xml");
      HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(movie);
      TMatroskaTab *tab = editor->CurrentTab();
      ASSERT_NE(tab, nullptr);
      ASSERT_EQ(tab->FilePath(), movie);
      if (c.there == There::UsersFile) {
        writeFile(kept, "the user's own");
      } else if (c.there == There::OwnEarlierFile) {
        // A real save makes the earlier file, so the program itself has kept it; a file written by
        // the test would count as the user's.
        editor->Save(false);
        ASSERT_TRUE(awaitMatroskaWrite());
        ASSERT_TRUE(QFileInfo::exists(kept));
      }
      // Taken after any preparing save, so a later difference comes from the save under test
      // alone.
      const QByteArray before = sha1Of(kept);
      // Without a change, a second save would keep the same chapters, and the digest could not
      // tell a replaced file from an untouched one.
      ASSERT_TRUE(editor->ChangeChapterSet(editor->TabCount() - 1, [](TMkChapters &chapters) {
        chapters.GetEdition(0)->Chapters[0]->GetDisplay(0)->ChapterString = QStringLiteral("Renamed");
      }));
      // Messages from loading and from the preparing save must not count below.
      dialogs->shown.clear();
      dialogs->answers = {c.key};
      if (route == Route::Save)
        editor->Save(false);
      else
        editor->SaveAll(false, {});
      EXPECT_TRUE(awaitMatroskaWrite());
      QList<TMessageDialog> asked;
      // Questions about the kept file are picked out by its path; comparing their number with all
      // messages shown then reveals any other box.
      for (const TMessageDialog &dialog : dialogs->shown)
        if (dialog.text.contains(QDir::toNativeSeparators(kept)))
          asked << dialog;
      ASSERT_EQ(asked.size(), c.there == There::UsersFile ? 1 : 0);
      // A user's file answered with Enter gives false; a missing file or one kept earlier gives
      // true whatever the key.
      const bool replaced = c.there != There::UsersFile || c.key == mrOk;
      if (!asked.isEmpty()) {
        EXPECT_EQ(asked[0].defaultResult, mrCancel);
      }
      EXPECT_EQ(asked.size(), dialogs->shown.size()) << "no other message, no error";
      EXPECT_EQ(mkvextractChapterNames(movie), QStringList({"Renamed", "Middle"}))
          << "the chapters went into the film";
      // Declining the XML does not make the save a failed one: the tab counts as saved in every
      // case.
      EXPECT_FALSE(tab->Modified());
      const QString note = GetDlgText(Dlg::ExistingFileKept).arg(QDir::toNativeSeparators(kept));
      if (replaced) {
        EXPECT_NE(sha1Of(kept), before);
        // The digest alone would also change for wrong content, so the new chapter name is looked
        // for too.
        EXPECT_TRUE(readFile(kept).contains("Renamed"));
        EXPECT_FALSE(statusText().contains(note));
      } else {
        EXPECT_EQ(sha1Of(kept), before) << "the user's file stays as it was";
        EXPECT_TRUE(statusText().contains(note)) << statusText().toStdString();
      }
      // Where no question came, the scripted answer is still unused and must not reach a box of
      // the next case.
      dialogs->answers.clear();
      editor->CloseTab(editor->TabCount() - 1, editor->TabCount());
    }
  }
}

}  // namespace
}  // namespace quillon::test
