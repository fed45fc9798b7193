/*
 * Builds and dismantles the world each tags editor test runs in, and gives tests compact views of
 * the result to compare. SetUp puts shared state back to its start values before it creates the
 * window, then the bars, then the editor; TearDown undoes this in reverse. Tests add tabs through
 * tabWith and read them back as text, while tabsInStep cross-checks tabs, pages and trees.
 */
#include "mkvtools/TagsEditorTestSupport.h"

#include "headless/texts/LanguageSwitch.h"
#include "services/mkvtools/tags/TagsSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/window/ButtonBars.h"

namespace quillon::test {

void TagsEditorTest::SetUp() {
  QuillonHomeTest::SetUp();
  ResetSharedState();
  ResetLanguageState();
  resetTagsModuleState();
  TagsSettings() = TTagsSettings{};
  auto dialogs = std::make_unique<ScriptedDialogs>();
  // Keeps a plain pointer for scripting answers, taken before the move below leaves the local
  // pointer empty.
  m_dialogs = dialogs.get();
  SetDialogService(std::move(dialogs));
  m_window = std::make_unique<TFrm_uvo>(ProgramWindowState());
  m_window->resize(990, 620);
  SetMainWindow(m_window.get());
  // The shell's bars and tab rows, which pass page changes and tab moves to the editor.
  CreateXBar(m_window.get());
  m_editor.make(*m_window, ProgramWindowState());
  SetActiveEditor(MainWindow, aeMTTags);
}

void TagsEditorTest::TearDown() {
  // The editor goes before the window it was made on, and the global main window is cleared before
  // that window is destroyed, so it never points at a dead one.
  m_editor.reset();
  SetMainWindow(nullptr);
  m_window.reset();
  SetDialogService(nullptr);
  resetTagsModuleState();
  TagsSettings() = TTagsSettings{};
  ResetSharedState();
  QuillonHomeTest::TearDown();
}

TMT_TagsTab *TagsEditorTest::tabWith(const QString &description) {
  TMT_TagsTab *tab = editor().NewTagsTab(false);
  fillTags(*tab->Tags, description);
  // The tags were written straight into the tab, so the tree has to be filled afterwards for
  // tabsInStep to find them matching.
  tab->FillTree(false);
  tab->Changes.MarkClean(tab->Content());  // as if read from a file: closing it loses nothing
  return tab;
}

QString TagsEditorTest::currentTags() const {
  const TMT_TagsTab *tab = m_editor->CurrentTab();
  return tab ? tagsDump(*tab->Tags) : QStringLiteral("(no tab)");
}

QStringList TagsEditorTest::pageCaptions() const {
  QStringList captions;
  for (int i = 0; i < m_editor->Pages()->count(); ++i) captions << m_editor->Pages()->tabText(i);
  return captions;
}

::testing::AssertionResult TagsEditorTest::tabsInStep() const {
  const TPageControl *pages = m_editor->Pages();
  // Counts come first because the loop uses one index for both lists: 3 tabs with 2 pages fails
  // here, not inside the loop.
  if (m_editor->TabCount() != pages->count())
    return ::testing::AssertionFailure()
           << m_editor->TabCount() << " tabs but " << pages->count() << " pages";
  for (int i = 0; i < pages->count(); ++i) {
    const TMT_TagsTab *tab = m_editor->GetTagsTab(i);
    if (tab->TabSheet != pages->widget(i))
      return ::testing::AssertionFailure() << "tab " << i << " is not page " << i;
    if (!tab->Model->MatchesTags())
      return ::testing::AssertionFailure() << "tree of tab " << i << " is out of step with its tags";
  }
  if (m_editor->CurrentTagsTab != pages->currentIndex())
    return ::testing::AssertionFailure()
           << "current tab " << m_editor->CurrentTagsTab << " but page " << pages->currentIndex();
  return ::testing::AssertionSuccess();
}

QString TagsEditorTest::statusText() const {
  auto *bar = m_window->comp<TStatusBar>(QStringLiteral("StB_uvo"));
  // A window without the bar gives an empty string, the same as an empty status.
  return bar ? bar->panelText() : QString();
}

}  // namespace quillon::test
