/*
 * Builds and tears down the environment the chapter editor tests run in, and turns chapter sets
 * into short strings that tests can compare. Set-up clears the state that outlives a test, then
 * creates the window, registers it as the main window and puts the editor on it. The file import
 * joins only when a test first asks for it, and loads into that same editor. Teardown takes the
 * objects apart in reverse, since the later ones hold pointers to the earlier ones.
 */
#include "editors/EditorTestSupport.h"

#include "editors/import/FileImport.h"
#include "editors/matroska/MatroskaOptions.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/LanguageSwitch.h"
#include "model/chapters/SimpleChapters.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/EditorRoutines.h"
#include "shell/window/ButtonBars.h"

#include <QSignalSpy>

namespace quillon::test {

std::shared_ptr<TSimpleChaps> TwoTrackCueSheet() {
  auto list = std::make_shared<TSimpleChaps>();
  list->FormatCode = ChapterFormat::Cue;
  list->FileName = QStringLiteral("/x/album.cue");
  list->FileExt = QStringLiteral(".cue");
  // CUE index times are minutes:seconds:frames at 75 frames a second, so 03:58:60 is 3:58 plus
  // 60/75 s, or 3:58.80.
  list->Text =
      "TITLE \"Album\"\r\nPERFORMER \"Band\"\r\nFILE \"a.wav\" WAVE\r\n"
      "  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n    PERFORMER \"Singer\"\r\n    INDEX 01 00:00:00\r\n"
      "  TRACK 02 AUDIO\r\n    TITLE \"Two\"\r\n    INDEX 00 03:58:60\r\n    INDEX 01 04:00:00\r\n";
  TLoadSystem loader;
  // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function that
  // returns a value; after a failure the caller still gets the list.
  EXPECT_EQ(loader.LoadCueSheet(*list), 0);
  EXPECT_EQ(list->Count(), 5);
  return list;
}

QString shapeOf(const TMkChapters &set) {
  // A lambda cannot name itself, so it receives itself as the first argument to recurse. An atom B
  // holding B1 and B2 gives "B", then "[B1 B2]" appended.
  auto atoms = [](auto &self, const TOwnedList<TChapterAtom> &list) -> QString {
    QStringList parts;
    for (const TChapterAtom *atom : list) {
      QString part = atom->Name.isEmpty() ? QStringLiteral("-") : atom->Name;
      if (!atom->Chapters.IsEmpty())
        part += u'[' + self(self, atom->Chapters) + u']';
      parts << part;
    }
    return parts.join(u' ');
  };
  QStringList editions;
  // An edition without chapters adds an empty string, so its separator stays and editions can
  // still be told apart by position.
  for (const TEditionEntry *edition : set.Editions) editions << atoms(atoms, edition->Chapters);
  return editions.join(QStringLiteral(" | "));
}

void MatroskaEditorTest::SetUp() {
  QuillonHomeTest::SetUp();
  ResetSharedState();
  ResetLanguageState();
  ResetMatroskaOptions();
  ChapterClipboard().Clear();
  m_window = std::make_unique<TFrm_uvo>(ProgramWindowState());
  m_window->resize(990, 620);
  SetMainWindow(m_window.get());
  // The shell's bars and tab rows, which pass page changes and tab moves to the editor.
  CreateXBar(m_window.get());
  SetActiveEditor(MainWindow, aeMatroska);
  m_editor.make(*m_window, ProgramWindowState());
}

void MatroskaEditorTest::TearDown() {
  // A run of several files left going would load into the next test's editor: a test that
  // starts one waits for its end.
  EXPECT_FALSE(m_fileImport && m_fileImport->LoaderRunning()) << "a loader run was still going";
  // The import goes first because it was given a raw pointer to the editor.
  m_fileImport.reset();
  m_editor.reset();
  // Cleared before the window is destroyed, so that the global pointer does not dangle.
  SetMainWindow(nullptr);
  m_window.reset();
  MatroskaHooks() = TMatroskaHooks{};
  ChapterClipboard().Clear();
  ResetMatroskaOptions();
  ResetSharedState();
  QuillonHomeTest::TearDown();
}

TFileImport &MatroskaEditorTest::fileImport() {
  if (!m_fileImport) {
    m_fileImport.make(*m_window, m_window->State());
    // Files opened in the window load into this editor, as the composition hands it over.
    m_fileImport->SetMatroskaEditor(m_editor.get());
  }
  return *m_fileImport;
}

bool MatroskaEditorTest::awaitLoaderRuns() {
  // Read before waiting, since the result tells whether a run was going at the call, even if the
  // wait then times out.
  const bool running = fileImport().LoaderRunning();
  QSignalSpy ended(&fileImport(), &TFileImport::RunEnded);
  while (fileImport().LoaderRunning()) {
    // The timeout applies to each wait, not to the whole loop; the condition is checked again
    // after each signal.
    if (!ended.wait(kEventTimeoutMs)) {
      ADD_FAILURE() << "the loader run did not end";
      break;
    }
  }
  return running;
}

TMatroskaTab *MatroskaEditorTest::tabWith(const QString &description) {
  TMatroskaTab *tab = editor().NewEmptyTab();
  tab->Chapters = buildSet(description);
  tab->FillTree(false);
  return tab;
}

QString MatroskaEditorTest::currentSet() const {
  const TMatroskaTab *tab = m_editor->CurrentTab();
  return tab ? dumpSet(*tab->Chapters) : QString();
}

std::string MatroskaEditorTest::currentShape() const {
  const TMatroskaTab *tab = m_editor->CurrentTab();
  return tab ? shapeOf(*tab->Chapters).toStdString() : std::string("(no tab)");
}

QStringList MatroskaEditorTest::pageCaptions() const {
  QStringList captions;
  for (int i = 0; i < m_editor->Pages()->count(); ++i) captions << m_editor->Pages()->tabText(i);
  return captions;
}

::testing::AssertionResult MatroskaEditorTest::tabsInStep() const {
  const TPageControl *pages = m_editor->Pages();
  // Compared first, so that each index in the loop below exists on both sides.
  if (m_editor->TabCount() != pages->count())
    return ::testing::AssertionFailure()
           << m_editor->TabCount() << " tabs but " << pages->count() << " pages";
  for (int i = 0; i < pages->count(); ++i) {
    const TMatroskaTab *tab = m_editor->GetMatroskaTab(i);
    if (tab->TabSheet != pages->widget(i))
      return ::testing::AssertionFailure() << "tab " << i << " is not page " << i;
    if (!tab->Model->MatchesChapters())
      return ::testing::AssertionFailure() << "tree of tab " << i << " is out of step with its set";
  }
  if (m_editor->CurrentMatroskaTab != pages->currentIndex())
    return ::testing::AssertionFailure()
           << "current tab " << m_editor->CurrentMatroskaTab << ", active page " << pages->currentIndex();
  return ::testing::AssertionSuccess();
}

}  // namespace quillon::test
