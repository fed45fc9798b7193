// What the flat chapter-list editors (OGG/OGM, multiAVCHD) share: one object for the program's
// life that keeps the tabs (each a flat chapter list), the chapter clipboard shared by the tabs,
// the roles and routines it registers with the shell, and the tab, chapter, file and tool operations, which
// act on the current tab and do nothing, silently, when there is none or when the focused
// chapter or filled clipboard they need is missing. An editor adds its chapter panel, its
// columns, its keys and what it writes and reads.
//
// Tabs live in an array of slots that only grows while tabs are open: a new tab always takes
// the next index, a closed tab leaves an empty slot, and closing the last tab empties the array.
// A tab's page remembers its slot in the property "Tag", so that the page's position (which the
// user and the window's NewTabInsertType option choose) and the slot are independent.
#pragma once

#include "editors/flatlist/FlatListTab.h"
#include "editors/multichaps/MultiChapsSheet.h"
#include "model/chapters/ChapterFormatTable.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/WindowState.h"
#include "shell/window/ChapterEditorsPage.h"
#include "shell/window/PageControls.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QHeaderView;
class QMenu;

namespace quillon {

class TChapterListView;
class TFrm_uvo;
class TLabeledEdit;
class TPageControl;
class TPanel;
class TSimpleChaps;
class TSpeedButton;
class TTabSheet;
struct TChapNamingValues;

// The names and numbers by which the editors differ.
struct TFlatListKind {
  int EditorCode;                  // the active-editor code (aeOGG, aeAVCHD)
  const char *HotkeySection;       // the editor's section of the hotkeys
  Cmp NewFileCaption;              // the caption of a tab without a file
  int ImageWithFile;               // the page image of a tab with a file
  TSaveDialogKind SaveDialogKind;  // the filter set of the save dialog
  int FileFormat;                  // the chapter format the editor writes (a loaded one sets HasFile)
};

// The controls of its page each editor has, by what they are for.
struct TFlatListControls {
  TControlRef<TPageControl> Pages;                 // the page control of the tabs
  TControlRef<TTabSheet> SettingsSheet;            // the editor's sheet of the chapter settings
  TControlRef<TPanel> ChapterPanel;                // the focused chapter's panel on that sheet
  TControlRef<TSpeedButton> DuplicateTimesButton;  // deletes chapters with duplicate times
  TControlRef<QMenu> ListMenu;                     // the list's pop-up menu
  TControlRef<QMenu> HeaderMenu;                   // the list header's pop-up menu
  TControlRef<QAction> PasteItem;                  // Paste in the list's pop-up menu
};

class TFlatListEditor : public QObject,
                        public TTabbedEditor,
                        public TElementEditor,
                        public TSavingEditor,
                        public TChapterViews,
                        public TChapterTimeEditor,
                        public TChapterListTarget,
                        public TTabListColumns,
                        public TEditorPage {
  Q_OBJECT
public:
  ~TFlatListEditor() override;

  // ---- State
  std::vector<std::unique_ptr<TFlatListTab>> Tabs;  // slots; a closed tab leaves nullptr
  int CurrentIndex = -1;
  bool Filling = false;        // the editor writes its own controls or switches pages
  bool ColumnFitting = false;  // the program sets column widths and positions
  TListClipboard Clipboard;

  const TFlatListKind &Kind() const { return m_kind; }
  const TFlatListControls &Controls() const { return m_controls; }
  int LastIndex() const { return int(Tabs.size()) - 1; }
  TFlatListTab *Tab(int index) const;
  TFlatListTab *CurrentTab() const { return Tab(CurrentIndex); }
  TFlatListTab *TabOfSheet(const QWidget *sheet) const;
  // The page index of a tab, -1 for none.
  int PageOf(const TFlatListTab *tab) const;
  int TabCount() const;
  TPageControl *Pages() const;
  TFrm_uvo *Window() const;
  const TWindowOptions &Options() const { return m_state.Options; }

  // ---- Tabs
  TFlatListTab *NewTab(bool noAutoChapter);
  void CloseTab(int index, int pageCountBefore);
  void CloseTabs(bool rightOnly, bool all);
  void DuplicateTab(int index);
  void ClearTab();
  // The page now shown (nullptr: none) becomes the current tab.
  void TabSheetShow(QWidget *sheet);

  // ---- Chapters of the current tab (rows returned: -1 for nothing done)
  int AddChapter(int position);
  int DuplicateChapter();
  int DeleteChapter();
  virtual void CopyChapter(bool cut);
  void PasteChapter();
  void MoveChapter(bool up);
  void DragDrop(TFlatListTab &tab, int target, TListDropMode mode);
  bool MouseWheel(TFlatListTab &tab, bool awayFromUser);
  // The list's own focus changed (click, keys).
  void ListFocusChanged(TFlatListTab &tab, int row);
  // Puts the list's focused row into its view (selected, scrolled to the middle) and shows it.
  void ShowListFocus(TFlatListTab &tab);
  // Shows the tab's focused chapter in the chapter panel, or empties the panel.
  virtual void ShowFocusedChapter(TFlatListTab &tab) = 0;
  // Before the list's pop-up menu opens: Paste only with a chapter in the clipboard.
  void VSTPopup();

  // ---- Columns
  virtual void ApplyColumns(TFlatListTab &tab) = 0;
  virtual void ResizeNameColumns() = 0;
  // Widens each shown column of a tab's list but the one that takes the rest of the width to
  // its caption, which in some languages is longer than the stored width ("Marca temporale").
  // The stored widths stay the user's.
  void KeepCaptionsWhole(TFlatListTab &tab, int restColumn);
  // A column of a tab's list was resized by the user: its stored width, and with the editor's
  // ColResizeAll the same column of every other tab.
  void ColumnResize(TFlatListTab &tab, int column, int width);
  // A column of a tab's list was dragged: the Number column stays first, the positions are
  // stored and every other tab takes them.
  void HeaderDragged(TFlatListTab &tab);

  // ---- Loading and saving
  // Writes a tab as the editor's chapter text: the current tab to `fileName` (index -1) or that
  // tab to its file label. Returns the error text, empty on success.
  QString SaveChapterFile(const QString &fileName, int index);
  void SaveAs();
  void Save();
  // `ended`, when given, follows with whether every tab that was to be written was; `quiet`
  // leaves out only the success message.
  void SaveAll(bool quiet, const std::function<void(bool allSaved)> &ended = {});
  // Adds the list's chapters to a tab: a new tab unless `append` (or without a current tab);
  // with `append` the given tab or else the current one. The caller keeps the list.
  bool LoadFromSimpleChaps(const TSimpleChaps &list, bool append, TFlatListTab *tab = nullptr);
  void ReloadFile() override;
  // The name Save as proposes for a tab: its caption as a ".txt" file name.
  static QString DefaultSaveName(const QString &caption);

  // ---- Chapter tools
  void DeleteChaptersByDuplicateTimes(bool allTabs);
  // Returns whether it made its change; refused (no start chapter for the range, or a time
  // beyond the largest time), it has told the user why and changed nothing.
  bool GenerateChapters(int count, bool append, int64_t interval, bool moveTimes, bool allTabs,
                        bool deleteExisting, int position);
  // Each makes its change or none: refused (no start chapter for the range, a time beyond the
  // largest time, or chapters at different times put at one time), it has told the user why.
  TRetimeVerdict StretchTimes(int range, int count, long double factor, int64_t offset);
  TRetimeVerdict MoveTimes(int range, int count, int64_t shift);
  TRetimeVerdict CutTimes(int range, int count, int64_t cutStart, int64_t cutEnd);

  // ---- Keys
  // A key of the current tab's list or of a panel edit: the list's and the edits' commands of
  // the editor's hotkeys; true (and `key` 0) when the key was used.
  bool HandleHotKey(QObject *sender, int &key, Qt::KeyboardModifiers shift);

  // The rules of a new chapter: the automatic time and texts from the editor's settings.
  virtual TNewChapterRules NewChapterRules() const = 0;

protected:
  // Takes the page's controls the editors share from the main window, whose `state` the editor
  // reads and sets.
  TFlatListEditor(TFrm_uvo *window, const TWindowState &state, const TFlatListKind &kind,
                  const TFlatListControls &controls);

  // ---- What each editor adds
  virtual std::unique_ptr<TFlatListTab> CreateTab(int index) = 0;
  // Whether a new tab gets a first chapter (the editor's autoFirstChap).
  virtual bool AutoFirstChapter() const = 0;
  // The folder the save dialog starts in, and where the last save went.
  virtual QString &LastDir() const = 0;
  // A tab's chapters as the editor's chapter text.
  virtual QString ChapterFileText(const TFlatListTab &tab) const = 0;
  // The chapters of a loaded list as rows of the editor's lists.
  virtual std::vector<TChapData> ChaptersFromList(const TSimpleChaps &list) const = 0;
  // After a chapter was added at `row` or chapters generated up to `last` (their interval).
  virtual void ChapterAdded(TFlatListTab &tab, int row);
  virtual void ChaptersGenerated(TFlatListTab &tab, int count, int last, int64_t interval);
  // Hides the chapter panel and whatever the editor shows beside it.
  virtual void HidePanels();
  // The stored width of a column; nullptr for a column whose width is not stored.
  virtual int *ColumnWidthSetting(int column) const = 0;
  // The editor's ColResizeAll.
  virtual bool ResizeAllTabs() const = 0;
  // Stores the positions of the columns as a header shows them, and puts a header's columns
  // into the stored positions.
  virtual void StoreColumnPositions(const QHeaderView &header) = 0;
  virtual void PlaceHeaderColumns(QHeaderView &header) const = 0;

  // ---- The panel edits that take hotkeys
  struct TPanelEditKey {
    TLabeledEdit *Edit = nullptr;  // nullptr: the sender is none of the editor's panel edits
    int NameLine = 0;              // the name line the edit holds (1 for the only one); 0 for a time
  };
  virtual TPanelEditKey PanelEditOf(const QObject *sender) const = 0;
  // The edits the focus commands of the list go to.
  virtual TLabeledEdit *TimeEdit() const = 0;
  virtual TLabeledEdit *NameEdit() const = 0;
  // Name line `line` from the text favourites.
  virtual void NameFavorites(int line) = 0;
  // Before the focus steps on from a time edit.
  virtual void LeavingTimeEdit(TLabeledEdit *edit);
  // Runs a list command of the editor's own; false for none.
  virtual bool RunEditorCommand(const QString &command);

  // Empties the tab array without page-change or focus handling, and the clipboard: the first
  // step of an editor's destructor, while the editor is whole.
  void ReleaseTabs();
  // The page and the roles both editors register; the editor adds its own (`ownRoles`, beside
  // the shared roles). A later editor of the window takes them over: withdrawing them only
  // withdraws roles that are still this editor's.
  void RegisterSharedRoles(bool fill, TEditorRoles ownRoles = {});
  // Wires the duplicate-times button and the list's pop-up menu.
  void WireSharedControls();
  // Gives a favourites button its image (a star without one).
  void DecorateFavoritesButton(QWidget *button) const;
  // The tabs the naming tool names: every tab whose list has what the range needs, or the
  // current tab alone; nothing when the current tab alone was asked for and cannot be named
  // (without a tab, or, saying so, without the chapter the range starts at). `sharedList`
  // tells whether the tabs draw from the naming page's list itself.
  std::optional<std::vector<TFlatListTab *>> NamingTargets(bool allTabs, bool globalList, int range,
                                                           bool &sharedList);
  // Whether the naming tool's values find nothing to name (a single tab without the focused
  // chapter its range needs).
  bool NamingRefused(const TChapNamingValues &values) const;
  // Brings the editor's settings sheet to the front, unless an open chapter tool keeps its own
  // sheet there.
  void ShowSettingsSheet();
  // Without a tab the sheet has nothing to show: it leaves the strip (unless an open chapter
  // tool keeps its own sheet there) until the first chapter brings it back.
  void HideSettingsSheet();
  // Lets the user pick a text favourite and puts it into a name edit (after its text when the
  // favourites say so).
  void TakeNameFavorite(TLabeledEdit *edit);
  // Colours the box of a panel edit (a time that cannot be read, or read again).
  static void SetEditColor(TLabeledEdit *edit, TColor color);
  // The caption of the panel's tab as a pattern of catalogue texts ("3. {Chapter}"), so that it
  // follows a language switch.
  void SetSettingsCaption(const QString &pattern);
  bool ChapterPanelActive() const;
  void SetPageImage(TFlatListTab &tab, bool hasFile);
  QString NewTabCaption(int index) const;
  TChapterListView *CurrentList() const;
  void GenerateInto(TFlatListTab &tab, int count, int64_t interval, bool moveTimes, bool deleteExisting,
                    int position);
  TFrm_uvo *m_window;  // the editor is a child of the window or lives shorter
  const TWindowState m_state;
  // The window's editors, where it registers its roles and page.
  const std::shared_ptr<TEditorTable> m_editors;
  const TFlatListControls m_controls;
  const TChapterEditorsPage m_page;
  const TMultiChapsSheet m_multiChaps;

private:
  // ---- The roles the kit calls, addressing tabs by page index
  int CurrentTabPage() override;
  bool CurrentTabHasElements() override;
  void OpenNewTab(bool withoutFirstElement) override;
  void ClearCurrentTab() override;
  void DuplicateCurrentTab() override;
  void CloseTabAt(int pageIndex, int pageCount) override;
  void CloseTabRange(bool rightOnly, bool all) override;
  void TabMoved(int from, int to) override;
  void ShowTabPage(int pageIndex) override;
  // The list editors keep nothing of a tab being left.
  void LeaveTabPage(int) override {}
  void ActivatePage() override;
  bool HandlePageKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) override;
  bool PageButtonEnabled(const TSpeedButton *) override { return true; }
  void SaveAllTabs(bool quiet) override;
  void SaveAllTabsThen(bool quiet, std::function<void(bool allSaved)> ended) override;
  void AddElementAt(int position, int kind) override;
  void MoveFocusedElement(bool up) override;
  void DuplicateFocusedElement() override;
  void DeleteFocusedElement() override;
  void CopyFocusedElement(bool cut) override;
  void PasteCopiedElement(bool asSubElement) override;
  void SaveFile(bool flag) override;
  void SaveFileAs(bool flag) override;
  QString LastFolder() override;
  void FitNameColumns() override;
  void RefreshChapterPanel() override;
  TRetimeVerdict StretchChapterTimes(int range, int count, long double factor, int64_t offset) override;
  TRetimeVerdict MoveChapterTimes(int range, int count, int64_t shift) override;
  TRetimeVerdict CutChapterTimes(int range, int count, int64_t cutStart, int64_t cutEnd) override;
  bool GenerateChapterRun(int count, bool append, int64_t interval, int64_t movieDuration, bool nested,
                          bool newEdition, bool moveTimes, bool allTabs, bool deleteExisting,
                          int position) override;
  bool LoadChapterList(std::shared_ptr<TSimpleChaps> list, bool append) override;

  bool RunListCommand(const QString &command);
  bool RunPanelEditCommand(const QString &command, const TPanelEditKey &panelEdit);
  // Runs a time tool on the current tab's list: its change stands only when every time fits and
  // chapters at different times stay apart; otherwise the list is as before and the user is told
  // why (no start chapter for the range, or the verdict).
  TRetimeVerdict retime(int range, int count, const std::function<bool(TChapterList &)> &run);

  const TFlatListKind m_kind;
};

// An editor whose tabs are all of one tab class: the tab accessors in that class.
template <class TabT>
class TFlatListEditorOf : public TFlatListEditor {
public:
  TabT *Tab(int index) const { return static_cast<TabT *>(TFlatListEditor::Tab(index)); }
  TabT *CurrentTab() const { return Tab(CurrentIndex); }
  TabT *TabOfSheet(const QWidget *sheet) const {
    return static_cast<TabT *>(TFlatListEditor::TabOfSheet(sheet));
  }
  TabT *NewTab(bool noAutoChapter) { return static_cast<TabT *>(TFlatListEditor::NewTab(noAutoChapter)); }

protected:
  using TFlatListEditor::TFlatListEditor;
};

}  // namespace quillon
