// The Matroska chapter editor: one object for the program's life that keeps the tabs (each a
// chapter set shown as a tree of editions and chapters), the element clipboard, the column
// layout of the trees, the element operations and the four lists of the edition and chapter
// panels. Every operation acts on the current tab and does nothing, silently, when there is none
// or when the focused node or filled clipboard it needs is missing.
#pragma once

#include "editors/matroska/MatroskaSheet.h"
#include "editors/matroska/MatroskaTab.h"
#include "editors/matroska/PanelListModels.h"
#include "editors/matroska/PanelValues.h"
#include "editors/multichaps/MultiChapsSheet.h"
#include "services/editors/matroska/TreeDropRules.h"
#include "shell/app/AppCore.h"
#include "shell/app/ChapterSetHost.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/FlagScope.h"
#include "shell/app/MatroskaEditorHost.h"
#include "shell/app/WindowState.h"
#include "shell/panels/SegmentLinkPicker.h"
#include "shell/texts/Recaptioned.h"
#include "shell/window/ChapterEditorsPage.h"
#include "shell/window/WindowHosts.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QTreeView;
class QWidget;

namespace quillon {

class TFrm_uvo;
class TMatroska_Parser;
class TMkTags;
struct TChapNamingValues;
class TSimpleChaps;
class TXmlTree;
class TNodeTreeView;
class TPageControl;
class TTabSheet;

// What the editor's neighbours plug in: the fields of the edition and chapter panels and the
// language marks. Each is optional.
struct TMatroskaHooks {
  // Fill the edition panel's or chapter panel's fields for the tab's focused element.
  std::function<void(TMatroskaTab &tab)> fillEditionPanel;
  std::function<void(TMatroskaTab &tab)> fillChapterPanel;
  // Shows the display languages (tags) in a language combo box.
  std::function<void(QComboBox *combo, const QStringList &tags)> markLanguages;
};
TMatroskaHooks &MatroskaHooks();

class TMatroska : public QObject,
                  public TChapterSetHost,
                  public TMatroskaEditorHost,
                  public TRecaptioned,
                  public TTabbedEditor,
                  public TElementEditor,
                  public TSavingEditor,
                  public TChapterViews,
                  public TChapterListTarget,
                  public TMatroskaChapterCommands,
                  public TDurationTarget,
                  public TEditorPage,
                  public TVideoPlayer {
  Q_OBJECT
public:
  // Takes its controls from the main window's chapter editors page and sets up the panel lists;
  // shares the window's `state`.
  TMatroska(TFrm_uvo *window, const TWindowState &state);
  ~TMatroska() override;

  // The captions that follow its state, set again on a language switch.
  TTextSection RecaptionedSection() const override { return TTextSection::MatroskaEditor; }
  void RecaptionStates() override;

  // ---- State
  std::vector<std::unique_ptr<TMatroskaTab>> MatroskaTabs;  // in page order
  int CurrentMatroskaTab = -1;
  int MatroskaTabCounter = -1;
  // The edition or chapter last copied or cut: the tab it came from and its node there.
  struct TElementClipboard {
    TMatroskaTab *Tab = nullptr;
    QPersistentModelIndex Node;
    bool Cut = false;
  } ElementClipboard;
  // The node whose drag started last, in any tree or list of this editor.
  struct TDraggedNode {
    QPointer<QObject> View;
    QPersistentModelIndex Node;
  } DraggedNode;
  bool ColumnFitting = false;
  bool TabBuilding = false;

  // ---- Tabs
  TMatroskaTab *GetMatroskaTab(int index) const;
  TMatroskaTab *CurrentTab() const { return GetMatroskaTab(CurrentMatroskaTab); }
  int TabCount() const { return int(MatroskaTabs.size()); }
  // ---- The tabs as the other pages reach them
  int ChapterSetCount() const override { return TabCount(); }
  QString ChapterSetCaption(int tab) const override;
  QString ChapterSetFile(int tab) const override;
  TMkChapters *ChapterSetAt(int tab) const override;
  bool OpenChapterSet(std::unique_ptr<TMkChapters> chapters, const QString &filePath,
                      const QString &caption) override;
  bool ChangeChapterSet(int tab, const std::function<void(TMkChapters &)> &change) override;
  int IndexOfTab(const TMatroskaTab *tab) const;
  TMatroskaTab *NewTab();
  TMatroskaTab *NewEmptyTab();
  void DuplicateTab();
  void ClearTab();
  void CloseTab(int index, int countBefore);
  void CloseTabs(bool rightOnly, bool all);
  void MoveMatroskaTab(int oldIndex, int newIndex);
  void ActivateEditor();
  void StoreTabFocus(int pageIndex);
  void TabChange(QWidget *sheet);
  void ResizeNameColumns();
  void RefreshPanels(TMatroskaTab *tab);
  void ApplyUseComments() override;
  int FitNameColumn();
  TPageControl *Pages() const { return m_pages.data(); }
  // The controls of the settings sheet: the edition panel and the chapter panel.
  const TMatroskaSheet &Sheet() const { return m_ui; }
  // The window the editor was made on.
  TFrm_uvo *Window() const;
  const TWindowOptions &Options() const { return m_state.Options; }

  // ---- Tab tree events
  void TreeFocusChanged(TMatroskaTab *tab, const QModelIndex &node);
  bool TreeDragOver(TMatroskaTab *tab, QObject *source, const QModelIndex &target);
  // Drops the dragged node (DraggedNode, else the focused node) relative to `target`.
  void TreeDragDrop(TMatroskaTab *tab, const ChapterPath &target, TDropMode mode);
  void TreeColumnResize(TMatroskaTab *tab, int column);
  void TreeHeaderDragged(TMatroskaTab *tab);

  // ---- Columns of the tab trees
  // Lays out a tab tree's columns from the options (shown, widths, positions, main column).
  void ApplyColumns(TMatroskaTab *tab);
  void ShowColumnClick(int column);  // toggles a column's shown flag for every tab
  void ToggleColMainNameFix();
  void ResetColumns();
  int MainColumn() const;
  // Widens a tree's XML-Index column, while it is the main column, to fit its shown nodes.
  void WidenIndexColumn(QTreeView *tree);

  // ---- Element operations. Positions: 0 first, 1 last, 2 before, 3 after, 4 first
  // sub-chapter, 5 last sub-chapter; kind 0 edition, 1 chapter. Paths returned are of the
  // node concerned, empty for none.
  ChapterPath AddElement(int position, int kind, bool noFocus = false);
  // A run of `count` chapters `interval` apart into the current tab, every tab or a new one;
  // false (the status bar says why, nothing changed) when a time would lie beyond the largest
  // time in one of them.
  bool GenerateChapters(int count, bool append, int64_t interval, int64_t movieDuration, bool nested,
                        bool newEdition, bool moveTimes, bool allTabs, bool deleteExisting, int insertType);
  void MoveElement(bool up);
  ChapterPath DuplicateElement();
  void CopyElement(bool cut);
  void PasteElement(bool asSubElement);
  ChapterPath DeleteElement();
  void CreateTagsFromChapters() override;
  void ExpandCollapseAll(bool expand);
  void DeleteAllElements();
  // The clipboard's source tab and the path of its element there; false (and both clipboards
  // emptied) when the element is gone or no tab holds it.
  bool ClipboardSource(TMatroskaTab *&tab, ChapterPath &path);

  // ---- Edition panel, chapter panel, tracks and processes. The handlers of the panels'
  // controls; each acts on the current tab's focused element, never while the focus handling
  // fills the panels (PanelFilling) or a handler rewrites a field itself (the updating mark).
  // A typed value is stored only when it is valid: an invalid text colours its field, says why
  // in the status bar and leaves the model at its last valid value. Buttons: 0 left, 1 right,
  // 2 middle.
  bool PanelFilling = false;
  void EditionFlagsChange(QObject *control);
  void EditionFieldsChange(QObject *control, bool leaving);
  void AddEditionDisplay();
  void DeleteEditionDisplay();
  void EditionDisplayNameChange();
  void EditionDisplayNameFavorites();
  void EditionDisplayLanguageClick(int button);
  void EditionDisplayLanguageChange(bool apply);
  void EditionDurationFromFile();
  void SetEditionDurationFromFile(const QString &fileName);
  void DeleteChapterEndTimes(bool allEditions);
  void DeleteChaptersByDuplicateTimes(bool allEditions, bool allTabs);
  void ChapterTimesChange(QObject *control, bool leaving);
  void ChapterFlagsChange(QObject *control);
  void ChapterUIDCommentChange(QObject *control, bool leaving);
  void LoadSegmentUID();
  void SetSegmentUIDFromFile(const QString &fileName) override;
  void OpenSegmentLinking(int button);
  void PhysicalEquivChange();
  void SkipTypeChange();
  void AddChapterDisplay();
  void DeleteChapterDisplay();
  void ChapterDisplayNameChange();
  void ChapterDisplayNameFavorites();
  void ChapterDisplayLanguageClick(int button);
  void ChapterDisplayLanguageChange(bool apply);
  void AddChapterTrack();
  void DeleteChapterTrack();
  void LoadChapterTracks();
  void AddChapterTracksFromFile(const QString &fileName) override;
  void ChapterTrackUIDCommentChange(QObject *control, bool leaving);
  void AddChapterProcess();
  void AddChapterProcessCommand();
  void DeleteChapterProcessCommand();
  void ProcessCommandCodecTimeChange();
  void ProcessCommandDataChange(QObject *control, bool leaving);
  void InsertGotoAndPlayCommand();

  // ---- Tool operations over an action range: 1 every chapter, 2 the focused node's edition,
  // 4 the focused chapter and those after it on its level (with an edition focused: the whole
  // edition), 5 `count` chapters from the focused one (nested ones counted). Each reports its
  // outcome in the status bar, refusals included, and returns it.
  struct TTimeOperation {
    bool Done = false;  // something was changed
    int Changed = 0;    // chapters whose start or end changed
    QString Message;    // what the status bar said
  };
  TTimeOperation StretchTimes(int range, int count, long double factor, int64_t offset);
  TTimeOperation MoveTimes(int range, int count, int64_t shift);
  TTimeOperation CutTimes(int range, int count, int64_t cutStart, int64_t cutEnd);
  void SetDisplayLanguagesOfRange(const QStringList &languages, int range, int count, bool allTabs) override;
  // Names the chapters of the current tab or of every tab by the naming page's values.
  // False (and "No start chapter" shown) when the range needs a focused element and has none.
  bool NameChapters(const TChapNamingValues &values, QStringList &names);
  // Opens the current tab's file with the desktop's program for it: only an existing Matroska
  // or video file, never a program. False when nothing was opened.
  bool VideoPlay();

  // ---- Panel lists
  TNodeTreeView *EditionDisplaysList() const { return m_lists[0].data(); }
  TNodeTreeView *ChapterNamesList() const { return m_lists[1].data(); }
  TNodeTreeView *TracksList() const { return m_lists[2].data(); }
  TNodeTreeView *ProcessList() const { return m_lists[3].data(); }
  TNodeTreeView *List(TPanelListKind kind) const { return m_lists[int(kind)].data(); }
  TPanelListModel *ListModel(TPanelListKind kind) const { return m_listModels[int(kind)]; }
  void EditionDisplaysFocusChanged(const QModelIndex &node);
  void ChapterNamesFocusChanged(const QModelIndex &node);
  void TracksFocusChanged(const QModelIndex &node);
  void ProcessesFocusChanged(const QModelIndex &node);
  // Reorders the entries of a flat list (displays, tracks) by a drop; `target` is a row, -1
  // for empty space.
  void PanelListDragDrop(TPanelListKind kind, int target, TDropMode mode);
  void ProcessesDragDrop(const std::vector<int> &target, TDropMode mode);
  int FitEditionDisplayNameColumn() const;
  int FitChapterNamesColumn() const;
  int FitTrackUIDColumn() const;
  int FitProcessDataColumn() const;
  void FitPanelListColumns();
  void PanelListColumnResize(TPanelListKind kind, int column, int width);
  void ChapterNamesHeaderDragged();
  void ShowNamesColumnClick();
  void ResetNamesColumns();
  void ShowProcsColumnClick();
  void ResetProcsColumns();
  // Empties the four lists and hides both panels (no element shown).
  void ClearPanels();

  // ---- Keys, menus and help
  // A key pressed in a tab tree or in an edit or combo of the settings sheet runs the command
  // the hotkeys store names for it; true (with `key` set to 0) when the key was used.
  bool HandleHotKey(QObject *control, int &key, Qt::KeyboardModifiers shift);
  void VSTPopup();        // before the tree menu opens
  void VSTHeaderPopup();  // before a header menu of the tab trees or names list opens
  void ProcsVSTHeaderPopup();
  // Copy: remembers the current tab's set as the source of chapter names. Insert: puts the
  // remembered set's names onto the current tab's chapters at the same places.
  void TransferChapterNames(bool copy) override;
  // ---- Loading and saving. The loaders put a chapter source into a new tab, or with
  // `append` into the current tab (a new one when there is none).
  // Chapter XML, from the file or the document already parsed from it (used up by the load);
  // `editionDuration` is given to the loaded editions when the chapter XML reader does not
  // take the last end time as their duration ("LastEndTimeAsDuration" off): above 0 set, 0
  // removed. Returns an error text ("invalid" for a document that is no chapter XML), empty on
  // success; a new tab made for a failed load is removed again.
  QString LoadChapterXML(const QString &fileName, bool append, TXmlTree *document, int64_t editionDuration);
  // The chapters a Matroska reader found. Without `sourceName` the tab shows the reader's file
  // (bound to it with "SaveInMatroskaFiles") and the editions get `editionDuration` (-1 keeps
  // what was read); with it the reader read a copy of that file, which the tab shows unbound. A
  // file without chapters opens an empty tab bound to it (false with append).
  bool LoadFromMatroskaFile(TMatroska_Parser &reader, bool append, int64_t editionDuration,
                            const QString &sourceName);
  // An empty tab showing a Matroska file, bound to it with "SaveInMatroskaFiles".
  TMatroskaTab *NewFileTab(const QString &fileName);
  // One edition built from a chapter list of any other format; such a tab is never bound to the
  // list's file.
  bool LoadFromSimpleChaps(const TSimpleChaps &list, bool append);
  // Empties the current tab and loads its file into it again.
  void ReloadFile() override;
  // Saving the current tab (Save, Save As) or every tab bound to a file (Save All). Targets are
  // chapter XML files and Matroska or WebM files (written by mkvpropedit); `keepXML` keeps the
  // chapter XML written for mkvpropedit beside the Matroska file.
  void SaveAs(bool keepXML);
  void Save(bool keepXML);
  // `ended`, when given, follows once the last write has ended, with whether every tab that was
  // to be written was; `quiet` leaves out only the success message.
  void SaveAll(bool quiet, std::function<void(bool allSaved)> ended = {});
  // Called once a save has ended: whether the file was written.
  using TSaved = std::function<void(bool saved)>;
  // Starts writing the set into the Matroska file with mkvpropedit, off the window's thread (the
  // window stays responsive, and the run can be stopped); `changes` is the record of the tab
  // being saved, for the questions before it goes, and is given what the save writes (a save
  // begun by TTabChanges::BeginSave(file)). Reports the outcome once the run has ended, then
  // calls `saved`.
  void SaveIntoMatroskaFile(TMkChapters &chapters, const QString &matroskaFile, bool keepXML,
                            TTabChanges *changes = nullptr, const TSaved &saved = {});
  // The name the save dialog offers for a tab: its caption as ".xml" unless it names a chapter
  // XML or Matroska file already, without characters a file name cannot hold.
  QString SuggestFileName(const TMatroskaTab *tab) const;

private:
  // The tab shows this file (label and caption) and Save writes to it.
  void BindTabToFile(TMatroskaTab &tab, const QString &fileName, bool bind);
  // Takes away a tab made for a load that failed.
  void RemoveFailedTab(TMatroskaTab *tab);
  // Writes a tab's set as chapter XML (comments by "useComments"); the error text or empty.
  QString WriteChapterXML(TMatroskaTab &tab, const QString &fileName);
  // Save and Save As of one tab into a chapter XML or Matroska file: asks first when the file
  // was changed by another program since the tab read it, reports the outcome, and records a
  // successful save in the tab's changes. True (or `saved` called with true, once mkvpropedit
  // has ended) when written.
  bool SaveTabAsXML(TMatroskaTab &tab, const QString &fileName);
  void SaveTabIntoMatroska(TMatroskaTab &tab, const QString &matroskaFile, bool keepXML, const TSaved &saved);
  // Save All goes on from its next tab; a save into a Matroska file goes on once it has ended.
  struct TSaveAllRun;
  void SaveAllFrom(const std::shared_ptr<TSaveAllRun> &run);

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
  void LeaveTabPage(int pageIndex) override;
  void SaveAllTabs(bool quiet) override;
  void SaveAllTabsThen(bool quiet, std::function<void(bool allSaved)> ended) override;
  void AddElementAt(int position, int kind) override;
  void MoveFocusedElement(bool up) override;
  void DuplicateFocusedElement() override;
  void DeleteFocusedElement() override;
  void CopyFocusedElement(bool cut) override;
  void PasteCopiedElement(bool asSubElement) override;
  void SaveFile(bool keepXML) override;
  void SaveFileAs(bool keepXML) override;
  QString LastFolder() override;
  void FitNameColumns() override;
  void RefreshChapterPanel() override;
  bool LoadChapterList(std::shared_ptr<TSimpleChaps> list, bool append) override;
  bool ApplyChapterNaming(const TChapNamingValues &values, QStringList &names) override;
  void SetLastFolder(const QString &folder) override;
  void SetDurationFromFile(const QString &fileName) override;
  void ActivatePage() override;
  bool HandlePageKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) override;
  bool PageButtonEnabled(const TSpeedButton *) override { return true; }
  void PlayVideo() override { VideoPlay(); }

  void RegisterRoles(bool fill);
  void WireMenus();
  void WireHelp();
  void SetUpPanelList(TPanelListKind kind, TNodeTreeView *list);
  void ShowListEntries(TPanelListKind kind, TEditionEntry *edition, TChapterAtom *chapter);
  void ShowFocusedElement(TMatroskaTab &tab);
  // The caption of the panel's tab as a pattern of catalogue texts ("{EditionEntry} 1" for edition 1),
  // so that it follows a language switch.
  void SetSettingsCaption(const QString &pattern);
  bool EditorPagesVisible() const;
  TMatroskaTab *TabOfSheet(const QWidget *sheet) const;
  void SyncTabOrder();
  void ForgetClipboardOf(TMatroskaTab *tab);
  void ClearTreeAndSet(TMatroskaTab &tab);
  void GenerateInto(TMatroskaTab &tab, int count, int64_t interval, int64_t movieDuration, bool nested,
                    bool newEdition, bool moveTimes, bool deleteExisting, int insertType);
  void ApplyPanelListColumns();
  int ListFocusRow(TPanelListKind kind) const;
  // The window's segment-linking panel, nullptr while there is none.
  TSegmentLinkPicker *segmentLinkPicker() const;

  friend class TMatroskaTab;
  QPointer<TFrm_uvo> m_window;
  const TWindowState m_state;
  // The window's editors, where it registers its roles and page.
  const std::shared_ptr<TEditorTable> m_editors;
  // Set as the window goes: its controls, which the members below name, are deleted next.
  bool m_windowGoing = false;
  const TChapterEditorsPage m_page;
  const TMatroskaSheet m_ui;
  // The multiple-chapter sheet's new-tab/append choice follows whether the editor has tabs.
  const TMultiChapsSheet m_multiChaps;
  // Serves the option changes to the window's kit.
  TServedHost<TMatroskaEditorHost> m_servedOptions;
  // Serves its tabs to the window's other pages.
  TServedHost<TChapterSetHost> m_servedSets;
  QPointer<TPageControl> m_pages;
  QPointer<TNodeTreeView> m_lists[4];
  TPanelListModel *m_listModels[4] = {};
  QPointer<TTabSheet> m_shownSheet;  // the page shown last, for storing its list focus
  QString m_editionLanguagesShown;   // language list last put into the edition-display combo
  QString m_namesLanguagesShown;     // and into the chapter-name combo
  // The UIDs the shown edition and chapter had when put on the panel: the typing stores each
  // valid step, so a refused text puts back these, not a number the typing passed through.
  QString m_editionUIDShown;
  QString m_chapterUIDShown;
  TValuesBeforeEdit m_beforeEdit;

  // The panels' own part: connecting the controls, filling the fields of the focused element,
  // and the shared steps of the handlers.
  void ConnectPanelControls();
  void FillEditionFields(TMatroskaTab &tab);
  void FillChapterFields(TMatroskaTab &tab);
  bool PanelHandlerAllowed(bool needsNoUpdatingMark) const;
  void SetUpdatingMark(bool on);
  bool UpdatingMark() const;
  TTimeOperation FinishTimeOperation(TMatroskaTab &tab, const std::vector<int64_t> &before, bool beep,
                                     const QString &nothingText);
  void ApplySegmentLinking(int kind, const QString &fileName, int64_t duration, QString &linkText);
  void ShowDisplayLanguageDialog(bool chapter, int button);
  void ToggleDisplayLanguage(bool chapter, bool apply);
  void PickNameFavorite(bool chapter);
  int64_t m_segmentFileDuration = 0;
};

}  // namespace quillon
