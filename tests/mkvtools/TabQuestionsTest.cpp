// The questions of the tabs in the started window, as the Matroska tools' pages meet them too:
// every question whose yes would replace what a file holds or throw away what a tab holds
// keeps both on Enter and Escape, in the scripted windows and in the real ones; and a
// duplicated tab is no unsaved change and keeps the UIDs its file's tags target.
#include <QCryptographicHash>
#include <QDialog>
#include <QRegularExpression>
#include <QTest>

#include <functional>

#include "headless/texts/TextCatalogue.h"
#include "shell/EditorTabsFixture.h"
#include "shell/NamedControls.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/ShellDispatch.h"
#include "shell/tabs/ManagedTabs.h"
#include "shell/tabs/TabChanges.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"
#include "support/ChapterSetBuilder.h"
#include "support/FixturePage.h"
#include "support/TestSupport.h"

namespace quillon::test {
namespace {

class TabQuestionsTest : public EditorTabsTest {};

// What a key gives on the real window of a question: the button it presses (mrNone when the
// window stays open).
int realKeyResult(const TMessageDialog &dialog, Qt::Key key) {
  const std::unique_ptr<QDialog> window = BuildMessageWindow(dialog, nullptr);
  window->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  window->activateWindow();
  QWidget *focused = window->focusWidget() ? window->focusWidget() : window.get();
  QTest::keyClick(focused, key);
  if (window->isVisible()) {
    window->hide();
    return mrNone;
  }
  return MessageWindowResult(*window);
}

// The answers that keep what is at stake: "Cancel", or "No" where the question has no "Cancel".
bool keeps(int result) {
  return result == mrCancel || result == mrNo || result == mrNone;
}

// Every question whose yes replaces what a file holds or throws away what a tab holds, each
// asked as the user meets it: Enter and Escape keep the file and the tab as they were, in the
// scripted windows and in the real ones alike.
TEST_F(TabQuestionsTest, EveryQuestionThatReplacesOrDiscardsKeepsEverythingOnEnterAndEscape) {
  const EditorCase &matroska = kEditors[0];
  QString film;  // film.xml, open in a changed tab of the Matroska editor
  QString other;
  struct Question {
    const char *name;
    Dlg caption;
    // Makes what is at stake (with `film` open and changed); returns the files at stake.
    std::function<QStringList()> prepare;
    std::function<void()> ask;
  };
  const auto saveAs = [&](const QString &target) {
    dialogs->fileAnswers = {{target}};
    menu("Mit_uvo_Editors_SaveFileAs");
    while (awaitMatroskaWrite()) {
    }
  };
  const Question questions[] = {
      {"close of a changed tab", Dlg::UnsavedChanges, [&] { return QStringList{film}; },
       [&] { menu("Mit_uvo_Editors_Close"); }},
      {"reload of a changed tab", Dlg::UnsavedChanges, [&] { return QStringList{film}; },
       [&] { menu("Mit_uvo_Editors_OpenFileReload"); }},
      {"clear of a changed tab", Dlg::UnsavedChanges, [&] { return QStringList{film}; },
       [&] { menu("Mit_PgCTabClear"); }},
      {"the program's end", Dlg::UnsavedChanges, [&] { return QStringList{film}; },
       [&] {
         window().close();
         EXPECT_TRUE(window().isVisible());
       }},
      {"save over another program's change", Dlg::FileChangedAnotherProgram,
       [&] {
         writeFile(film, readFile(film) + "\r\n");
         return QStringList{film};
       },
       [&] { menu("Mit_uvo_Editors_SaveFile"); }},
      {"save over a write of this program", Dlg::FileChangedByThisProgram,
       [&] {
         const TFileStamp before = FileStampOf(film);
         writeFile(film, readFile(film) + "\r\n");
         TTabChanges::NoteProgramWrite(film, before, true, true, GetCmpText(Cmp::Converter));
         return QStringList{film};
       },
       [&] { menu("Mit_uvo_Editors_SaveFile"); }},
      {"save over another tab's save", Dlg::FileSavedFromAnotherTab,
       [&] {
         HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(film);
         change(matroska);
         menu("Mit_uvo_Editors_SaveFile");
         tabs(matroska).Pages->setCurrentIndex(0);
         return QStringList{film};
       },
       [&] { menu("Mit_uvo_Editors_SaveFile"); }},
      {"save as over another file", Dlg::OverwriteFile,
       [&] {
         other = homeFile(QStringLiteral("other.xml"));
         writeFile(other, "kept");
         return QStringList{film, other};
       },
       [&] { saveAs(other); }},
      {"save as into a Matroska file", Dlg::ReplaceChapters,
       [&] {
         other = makeMatroskaFile(homeFile(QStringLiteral("other.mkv")));
         return QStringList{film, other};
       },
       [&] { saveAs(other); }},
      {"the converter's save over a file", Dlg::OverwriteFile,
       [&] {
         show(kEditors[1]);
         SwitchToEditor(&window(), QStringLiteral("qnConverter"));
         const QString source = writeSource(kEditors[1]);
         HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(source);
         other = source + QStringLiteral(".CueSheet.cue");
         writeFile(other, "kept");
         return QStringList{film, other};
       },
       [&] {
         QTest::mouseClick(window().comp<TSpeedButton>(QStringLiteral("SpB_qN_FiBa_Files_save")),
                           Qt::LeftButton);
       }},
  };
  QList<TMessageDialog> asked;
  for (const Question &question : questions) {
    for (const int key : {ScriptedDialogs::kEnter, ScriptedDialogs::kEscape}) {
      SCOPED_TRACE(std::string(question.name) + (key == ScriptedDialogs::kEnter ? ", Enter" : ", Escape"));
      film = open(matroska);
      change(matroska);
      const QStringList atStake = question.prepare();
      QList<QByteArray> before;
      for (const QString &file : atStake) before << readFile(file);
      const QByteArray content = tabs(matroska).Content(0);
      dialogs->shown.clear();
      dialogs->answers = {key};
      question.ask();
      ASSERT_GE(dialogs->shown.size(), 1);
      const TMessageDialog &shown = dialogs->shown[0];
      EXPECT_EQ(shown.caption, GetDlgText(question.caption));
      EXPECT_TRUE(keeps(ScriptedDialogs::keyResult(shown, key)));
      for (qsizetype i = 0; i < atStake.size(); ++i)
        EXPECT_EQ(readFile(atStake[i]), before[i]) << atStake[i].toStdString();
      // The changed tab is still there, holding what it held.
      ASSERT_GE(pageCount(matroska), 1);
      EXPECT_EQ(tabs(matroska).Content(0), content);
      EXPECT_TRUE(tabs(matroska).Changes(0)->Differs(content));
      if (key == ScriptedDialogs::kEnter)
        asked << shown;
      for (const EditorCase &each : kEditors) {
        show(each);
        dialogs->answers = {mrNo, mrNo, mrNo};
        if (pageCount(each) > 0)
          menu("Mit_PgCTabCloseAll");
      }
      dialogs->answers.clear();
    }
  }
  // The real windows of these questions answer the keys as the scripted ones did.
  for (const TMessageDialog &question : asked) {
    SCOPED_TRACE(question.caption.toStdString());
    EXPECT_EQ(realKeyResult(question, Qt::Key_Return),
              ScriptedDialogs::keyResult(question, ScriptedDialogs::kEnter));
    EXPECT_EQ(realKeyResult(question, Qt::Key_Escape),
              ScriptedDialogs::keyResult(question, ScriptedDialogs::kEscape));
  }
}

// The UIDs of a Matroska chapter file's editions and chapters, as mkvextract reads them from a
// Matroska file or as the XML file holds them.
QStringList uidsIn(const QString &file) {
  QByteArray xml = readFile(file);
  if (file.endsWith(QLatin1String(".mkv"))) {
    EXPECT_EQ(runProgram(QStringLiteral("mkvextract"),
                         {file, QStringLiteral("chapters"), QStringLiteral("-")}, &xml),
              0);
  }
  QStringList uids;
  static const QRegularExpression uid(QStringLiteral("<(EditionUID|ChapterUID)>(\\d+)<"));
  for (const QRegularExpressionMatch &match : uid.globalMatch(QString::fromUtf8(xml)))
    uids << match.captured(2);
  return uids;
}

// A duplicated tab holds what its source holds, the UIDs included: it is no unsaved change, so
// Save All, closing and the program's end write nothing and ask nothing; saved after a change,
// it keeps the UIDs the file's tags target. Every editor, and the Matroska files the Matroska
// and tags editors write into; each file read back (mkvextract for a Matroska file) by SHA-1.
TEST_F(TabQuestionsTest, ADuplicatedTabIsNoChangeAndKeepsTheUidsOfItsFile) {
  const QString chapters = homeFile(QStringLiteral("in.xml"));
  ASSERT_TRUE(
      buildSet(QStringLiteral("E Intro@0 Middle@60; E Other@0"))->SaveToXML(chapters, false).isEmpty());
  const QString tagsXml = homeFile(QStringLiteral("in.tags.xml"));
  writeFile(tagsXml, kEditorTabsTagsXml);
  struct Case {
    const EditorCase &editor;
    bool matroska;
  };
  const Case cases[] = {{kEditors[0], false}, {kEditors[0], true},  {kEditors[1], false},
                        {kEditors[2], false}, {kEditors[3], false}, {kEditors[3], true}};
  int number = 0;
  for (const Case &c : cases) {
    const EditorCase &editor = c.editor;
    SCOPED_TRACE(std::string(editor.name) + (c.matroska ? " of a .mkv" : ""));
    show(editor);
    QString file;
    if (c.matroska) {
      file = openMatroska(editor, QStringLiteral("dup%1.mkv").arg(++number), chapters, tagsXml);
    } else {
      file = editor.code == aeMatroska ? chapters : open(editor);
      if (editor.code == aeMatroska)
        HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
    }
    ASSERT_EQ(pageCount(editor), 1);
    const auto held = [&] {
      QByteArray bytes = readFile(file);
      if (c.matroska) {
        EXPECT_EQ(runProgram(QStringLiteral("mkvextract"),
                             {file, editor.tags ? QStringLiteral("tags") : QStringLiteral("chapters"),
                              QStringLiteral("-")},
                             &bytes),
                  0);
      }
      return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
    };
    const QByteArray loaded = held();
    const QStringList uids = uidsIn(file);

    dialogs->shown.clear();
    menu("Mit_PgCTabDuplicate");
    ASSERT_EQ(pageCount(editor), 2);
    EXPECT_EQ(current(editor), 1);
    EXPECT_FALSE(modified(editor));
    EXPECT_EQ(tabs(editor).Content(1), tabs(editor).Content(0));
    menu("Mit_uvo_Editors_SaveAll");
    while (awaitMatroskaWrite()) {
    }
    EXPECT_EQ(held(), loaded) << "Save All wrote an unchanged duplicate";
    bool agreed = false;
    ConfirmDiscardAllTabs(&window(), [&](bool answer) { agreed = answer; });
    EXPECT_TRUE(agreed);
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.value(0).text.toStdString();

    // Changed and saved, the duplicate keeps every UID of the file.
    change(editor);
    menu("Mit_uvo_Editors_SaveFile");
    while (awaitMatroskaWrite()) {
    }
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.value(0).text.toStdString();
    EXPECT_NE(held(), loaded);
    EXPECT_FALSE(modified(editor));
    for (const QString &uid : uids) EXPECT_TRUE(uidsIn(file).contains(uid)) << uid.toStdString();

    for (const EditorCase &each : kEditors) {
      show(each);
      dialogs->answers = {mrNo, mrNo, mrNo};
      if (pageCount(each) > 0)
        menu("Mit_PgCTabCloseAll");
      EXPECT_EQ(pageCount(each), 0) << each.name;
    }
    dialogs->shown.clear();
    dialogs->answers.clear();
  }
}

}  // namespace
}  // namespace quillon::test
