/*
 * Gives each OGG editor test a running window with the editor on it, and turns tab contents into
 * short texts that a test can compare. SetUp puts shared settings back before it builds the
 * window, bars and editor in that order, and TearDown takes them down again and clears the
 * settings for the next test. tabWith and chaptersOf use nearly the same notation, so a test can
 * write its chapters and read the result back alike.
 */
#include "editors/ogg/OggEditorTestSupport.h"

#include "headless/texts/LanguageSwitch.h"
#include "model/time/TimeTexts.h"
#include "services/editors/ogg/OggSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellDispatch.h"
#include "shell/window/ButtonBars.h"

#include <QTest>

namespace quillon::test {

void OggEditorTest::SetUp() {
  QuillonHomeTest::SetUp();
  ResetSharedState();
  ResetLanguageState();
  OggSettings() = {};
  auto dialogs = std::make_unique<OggDialogs>();
  // The service takes ownership in the move below, so this plain pointer is kept first to let
  // tests queue answers and read the records.
  m_dialogs = dialogs.get();
  SetDialogService(std::move(dialogs));
  m_window = std::make_unique<TFrm_uvo>(ProgramWindowState());
  m_window->resize(990, 620);
  SetMainWindow(m_window.get());
  // The shell's bars, menus and tab rows, which call the editor's routines.
  CreateXBar(m_window.get());
  m_editor.make(*m_window, ProgramWindowState());
  ActivateEditorPage(MainWindow, aeOGG);
  WindowOptions().autoFocusValues = false;
  m_window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
}

void OggEditorTest::TearDown() {
  m_editor.reset();
  SetMainWindow(nullptr);
  m_window.reset();
  SetDialogService(nullptr);
  OggSettings() = {};
  ResetSharedState();
  QuillonHomeTest::TearDown();
}

TOGGTab *OggEditorTest::tabWith(const QString &description) {
  TOGGTab *tab = m_editor->NewTab(true);
  std::vector<TChapData> chapters;
  for (const QString &word : description.split(u' ', Qt::SkipEmptyParts)) {
    const QStringList parts = word.split(u'@');
    TChapData chapter;
    chapter.Name = parts[0] == QLatin1String("-") ? QString() : parts[0];
    chapter.SetTime(AnyTimeToNs(parts.value(1)));
    chapters.push_back(chapter);
  }
  tab->Chapters->Append(std::move(chapters));
  m_editor->ShowListFocus(*tab);
  return tab;
}

std::string OggEditorTest::chaptersOf(const TOGGTab *tab) {
  if (!tab)
    return "(no tab)";
  QStringList words;
  for (int row = 0; row < tab->Chapters->Count(); ++row) {
    const TChapData *chapter = tab->Chapters->At(row);
    QString word = (chapter->Name.isEmpty() ? QStringLiteral("-") : chapter->Name) + u'@' + chapter->TimeText;
    // A number is printed only when it differs from the row counted from 1: a first row numbered 3
    // reads "A@00:00:01.000(number 3)", so wrong numbering fails a plain text comparison.
    if (chapter->Number != QString::number(row + 1))
      word += QStringLiteral("(number ") + chapter->Number + u')';
    if (row == tab->Chapters->Focused())
      word += u'*';
    words << word;
  }
  return words.join(u' ').toStdString();
}

QStringList OggEditorTest::pageCaptions() const {
  QStringList captions;
  TPageControl *pages = m_editor->Pages();
  for (int i = 0; i < pages->count(); ++i) captions << pages->tabText(i);
  return captions;
}

QList<int> OggEditorTest::pageTags() const {
  QList<int> tags;
  TPageControl *pages = m_editor->Pages();
  for (int i = 0; i < pages->count(); ++i) tags << pages->widget(i)->property("Tag").toInt();
  return tags;
}

QString OggEditorTest::statusText() const {
  auto *bar = m_window->comp<TStatusBar>(QStringLiteral("StB_uvo"));
  return bar ? bar->panelText() : QString();
}

}  // namespace quillon::test
