// Shared set-up of the chapter editor tests: a fresh home, the shared state and the editor
// options at their start values, a main window as the design builds it and the Matroska editor
// on it.
#pragma once

#include "editors/import/FileImport.h"
#include "editors/matroska/MatroskaEditor.h"
#include "model/chapters/SimpleChapters.h"
#include "shell/window/MainWindow.h"
#include "support/ChapterSetBuilder.h"
#include "support/FixturePage.h"
#include "support/TestSupport.h"

#include <memory>

namespace quillon::test {

// A two-track CUE sheet as the chapter import reads it: track One (performer Singer) with its
// INDEX 01 at 0, track Two with a pregap (INDEX 00 at 3:58.80) before its INDEX 01 at 4:00.
std::shared_ptr<TSimpleChaps> TwoTrackCueSheet();

// The names of a set's chapters by edition: "A B[B1 B2] C | D" (an atom without name shows
// "-", an edition without chapters nothing).
QString shapeOf(const TMkChapters &set);

class MatroskaEditorTest : public QuillonHomeTest {
protected:
  void SetUp() override;
  void TearDown() override;

  TFrm_uvo &window() { return *m_window; }
  TMatroska &editor() { return *m_editor; }
  // The window's file import as the composition makes it, loading into the editor; made on the
  // first call.
  TFileImport &fileImport();
  // Waits until the file import has handled every request: the files of a run after its first
  // load while the window handles its events. False when none was running.
  bool awaitLoaderRuns();
  // A new empty tab holding the set of a description (see buildSet), filled into its tree.
  TMatroskaTab *tabWith(const QString &description);
  // The current tab's set in the compact dump form (see dumpSet), and its shape (shapeOf).
  QString currentSet() const;
  std::string currentShape() const;
  // The visible page captions, in page order.
  QStringList pageCaptions() const;
  // Whether the tab list and the pages are in the same order and the current index follows
  // the active page; the tree shapes match their sets.
  ::testing::AssertionResult tabsInStep() const;

private:
  std::unique_ptr<TFrm_uvo> m_window;
  FixturePage<TMatroska> m_editor;
  FixturePage<TFileImport> m_fileImport;
};

}  // namespace quillon::test
