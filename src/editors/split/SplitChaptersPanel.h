// The split-chapters panel beside the chapter editors: it cuts the chapters of the current tab,
// or of every tab, of the active editor (Matroska, OGG/OGM, multiAVCHD) into parts with the
// chapter splitter, loads the parts into new tabs and/or writes them beside their sources, says
// what happened and may let the chapter naming page name the new tabs. The object is made when
// the panel is first opened and keeps its options until the program ends; nothing of it is
// stored in the settings file.
#pragma once

#include "editors/split/SplitChaptersSheet.h"
#include "model/base/IntegerLists.h"
#include "shell/app/WindowState.h"
#include "shell/texts/Recaptioned.h"
#include "shell/window/ChapterEditorsPage.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class QWidget;

namespace quillon {

class TAVCHD;
class TChapNaming;
class TMatroska;
class TOGG;

// The pages the panel works with, handed over by whoever makes it: the three editors whose tabs
// it splits and the naming page that names the new tabs. One freed before the panel reads null.
struct TSplitPages {
  QPointer<TMatroska> Matroska;
  QPointer<TOGG> Ogg;
  QPointer<TAVCHD> Avchd;
  QPointer<TChapNaming> Naming;
};

class TFrm_uvo;
class TLabeledEdit;
class TPageControl;
class TSplitChapters;
class TTabSheet;

// Builds the panel's controls into its sheet of the chapter settings.
TSplitChaptersSheet BuildSplitChaptersSheet(TTabSheet *sheet);

class TSplit_Chaps : public QObject, public TRecaptioned {
  Q_OBJECT
public:
  // Works with the `pages` of `window`, whose `state` it shares.
  TSplit_Chaps(TFrm_uvo *window, const TWindowState &state, TSplitPages pages);
  ~TSplit_Chaps() override;

  // The captions that follow its state, set again on a language switch.
  TTextSection RecaptionedSection() const override { return TTextSection::Split; }
  void RecaptionStates() override;

  // ---- Options (copied from the controls by their handlers)
  QString FailedTabs;  // "label: reason" lines of the tabs whose split failed in this run
  std::unique_ptr<TSplitChapters> Splitter;  // only during a run
  bool AllTabs = false;
  bool Load = true;
  bool Save = false;
  int Mode = 0;  // the splitter's mode (0 after X, 1 before X, 2 individually, 3 by parts)
  int X = 5;
  int EditionNr = 1;  // Matroska: 1-based edition, 0 every edition
  IntegerList List1;  // mode 2 chapter numbers, mode 3 range starts
  IntegerList List2;  // mode 2 the same numbers, mode 3 range ends (0 = last chapter)
  bool ChapterNaming = false;

  // ---- Operations
  void Split(bool closeAfter);
  void ClosePanel();

  // ---- Handlers
  void AllTabsChange();
  void LoadChange();
  void SaveChange();
  void ChapNamingChange();
  void ModeChange();
  void XChange();
  void EditionNrChange();
  void StartChange();
  void EndChange();
  void AddClick();
  void EditClick();
  // `rightButton` empties the whole list.
  void DeleteMouseUp(bool rightButton);

private:
  // One tab of the active editor as the run sees it.
  struct TSplitTab;
  void WireControls();
  void RefreshList(bool focusFirst);
  // Splits the tabs and writes or loads their parts; true when all of it was done.
  bool SplitTabs(int editor);
  bool SplitOne(int editor, TSplitTab &tab, int tabNumber, int tabCount);
  // Whether the parts to be saved may be: none of their files exists yet, or the user agreed
  // to replace those that do.
  bool MaySaveParts();
  // Writes the parts that are saved now (not through chapter naming); false, with the failed
  // file in FailedTabs, at the first that cannot be written.
  bool WriteParts();
  void LoadResults(int editor);
  void CloseSplitTabs(int editor);
  // Success, too few chapters, or the warning box that lists FailedTabs.
  void ReportRun(bool anyPart, bool allTooFew);
  void RunChapterNaming(int editor);
  struct TSplitNaming;
  void NameSplitTabsFrom(const std::shared_ptr<TSplitNaming> &run);

  QPointer<TFrm_uvo> m_window;
  const TWindowState m_state;
  const TSplitPages m_pages;
  const TChapterEditorsPage m_page;
  const TSplitChaptersSheet m_ui;
  bool m_adjusting = false;  // a start or end change moves the other field
  // Of the current run: the tabs split into parts (closed after naming) and the new tabs.
  std::vector<QPointer<QWidget>> m_splitSheets;
  std::vector<QPointer<QWidget>> m_newSheets;
  // Of the current run: the results that are saved under their part names, and whether now
  // (else the chapter naming saves them once it has named them).
  std::vector<int> m_savedParts;
  std::vector<bool> m_writeNow;
};

// Serves the split commands to the pages of `window`, for the window's life, on its split sheet;
// `makePanel` makes the panel object on the panel's first opening, on that window, and returns it;
// its caller owns it.
void InstallSplitChapters(TFrm_uvo &window, std::function<TSplit_Chaps *(TFrm_uvo &window)> makePanel);

}  // namespace quillon
