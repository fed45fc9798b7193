// The Matroska tags editor: one object for the program's life that keeps the tabs (each a tag
// set shown as a tree of Tags groups, Tags, Targets and SimpleTags), the column layout of the
// trees, the Targets and SimpleTag edit panels beside them, and the loading and saving of tag
// sets as tags XML files or straight into Matroska files. Every operation acts on the current
// tab and does nothing when there is none.
#pragma once

#include "mkvtools/tags/TagsEditorControls.h"
#include "mkvtools/tags/TagsTab.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/TagSetHost.h"
#include "shell/app/WindowState.h"
#include "shell/texts/Recaptioned.h"
#include "shell/window/WindowHosts.h"

#include <QObject>
#include <QPointer>

#include <functional>

#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDomDocument;
class QMenu;
class QRadioButton;
class QSpinBox;
class QTreeWidget;

namespace quillon {

class TFrm_uvo;
class TLabeledEdit;
class TMatroska_Parser;
class TMkTagsProfiles;
class TPageControl;
class TPanel;

class TMT_Tags : public QObject,
                 public TTagSetHost,
                 public TRecaptioned,
                 public TTabbedEditor,
                 public TElementEditor,
                 public TSavingEditor,
                 public TTagsLoadHost,
                 public TEditorPage,
                 public TVideoPlayer {
  Q_OBJECT
public:
  // Takes the tags editor's controls from the main window, wires them, registers the tags
  // editor's roles, page and loading host; shares the window's `state`.
  TMT_Tags(TFrm_uvo *window, const TWindowState &state);
  ~TMT_Tags() override;

  // The window the editor was made for (nullptr without one, or once it has gone).
  const TFrm_uvo *Window() const;

  // The captions that follow its state, set again on a language switch.
  TTextSection RecaptionedSection() const override { return TTextSection::MkTools; }
  void RecaptionStates() override;

  // ---- Page state
  std::vector<std::unique_ptr<TMT_TagsTab>> TagsTabs;  // in page order
  int CurrentTagsTab = -1;
  int TagsTabCounter = -1;
  bool TagsUpdating = false;
  int TagsMainColumn = 0;
  bool TagsColumnsUpdating = false;
  int TargetUIDKind = tkEditionUID;
  QString LastShownLanguage;
  // The field edits of the panels change the element at the same XML index in every tab.
  bool TargetsAllTabs = false;
  bool SimpleTagAllTabs = false;
  // How far an edited Targets or SimpleTag value reaches (the range boxes and their counts).
  TTagsActionRange TargetsReach;
  TTagsActionRange SimpleTagsReach;

  // ---- Tabs
  TMT_TagsTab *GetTagsTab(int index) const;
  TMT_TagsTab *CurrentTab() const { return GetTagsTab(CurrentTagsTab); }
  int TabCount() const { return int(TagsTabs.size()); }
  int IndexOfTab(const TMT_TagsTab *tab) const;
  // A new tab, placed by the new-tab position rule and made current; with `addFirstTags` it
  // holds one Tags group with one Tag and one SimpleTag.
  TMT_TagsTab *NewTagsTab(bool addFirstTags);
  void DuplicateTagsTab();
  void ClearTagsTab();
  void CloseTagsTab(int index, int countBefore);
  // Closes all tabs (all), those after the current one (after), or those before it.
  void CloseTagsTabs(bool after, bool all);
  void MoveTagsTab(int oldIndex, int newIndex);
  // The tab at `index` is being left: its selected target UID row is kept.
  void TagsPageChanging(int index);
  // The page at `index` is shown: it becomes the current tab and its focused element is shown.
  void TabSheetShow(int index);
  // Activates the page of the tags editor.
  void ShowTagsTool();
  // The tabs' page control; nullptr while the page is not built (no tabs yet).
  TPageControl *Pages() const { return m_ui ? m_ui->PgC_MT_Edit_Tags.get() : nullptr; }

  // ---- Element operations of the current tab's tree (TagsElementOps.cpp). The tree and the
  // tag set change in step; refused operations say why in the status bar.
  // Position 0 first, 1 last, 2 before, 3 after, 4 first child, 5 last child; kind 2 Tags, 3 Tag,
  // 5 SimpleTag, 6 nested SimpleTag. Without a tab a new tab with one group is made.
  void AddTagsElement(int position, int kind);
  void MoveTagsElement(bool up);
  void DuplicateTagsElement();
  void CopyTagsElement(bool cut);
  void PasteTagsElement(bool asSubElement);
  void DeleteTagsElement();
  // Drag and drop within one tab's tree (the dragged node was kept when the drag began).
  bool TagsTreeDragOver(TMT_TagsTab *tab, QObject *source, const TagsPath &target, TDropMode mode);
  void TagsTreeDragDrop(TMT_TagsTab *tab, const TagsPath &target, TDropMode mode);
  // The page's hotkeys (group "Matroska Tags"; the profiles panel's own group once it is open).
  bool HotKeys(QObject *sender, int &key, Qt::KeyboardModifiers shift);

  // ---- Tree
  void ShowFocusedElement(TMT_TagsTab *tab);
  void ExpandTagsNodes(bool expand);
  void ClearTagsTree();
  // Before the tree menu opens: which items can run.
  void TagsTreePopup();
  // Runs an item of the tree menu.
  void TagsTreeMenuClick(void (*run)(TMT_Tags &page));

  // ---- Columns of the tab trees
  void ApplyColumns(TMT_TagsTab *tab);
  void TagsColFixDefault() { fixMainColumn(0); }
  void TagsColFixXMLElement() { fixMainColumn(1); }
  void TagsColFixTagName() { fixMainColumn(2); }
  void TagsColFixTagString() { fixMainColumn(3); }
  void TagsResetColumns();
  // Shows or hides a column of the tab trees (TTagsTreeModel's column numbers).
  void TagsShowColumn(int column);
  // The width of the TagString column for the page's width, written to every tree.
  void ApplyTagStringColWidth();
  void TreeColumnResize(TMT_TagsTab *tab, int column, int newWidth);
  void TreeHeaderDragged(TMT_TagsTab *tab);

  // ---- Edit panels (the focused element; with all tabs, the element at the same XML index
  // of every tab). Nothing runs while TagsUpdating is set.
  void TargetTypeValueChange();
  void TargetTypeChange();
  void TargetUIDTypeChange();
  void TargetUIDChange();
  // Adds the UID edit's UID (or "0") at a position of the UID list (past the end: last).
  void AddTargetUID(int position);
  void EditTargetUID();
  void DeleteTargetUID();
  void ClearTargetUIDs();
  void TargetUIDsSelectItem();
  void SimpleTagNameChange();
  void SimpleTagStringChange();
  void SimpleTagValueChange();
  void SimpleTagDefaultLanguageChange();
  void SimpleTagLanguageIETFChange();
  // The language label: left opens the language dialog, right the dialog starting from the
  // selected language, middle removes the selected language unless it is a favourite.
  void SimpleTagLanguageLabelMouseUp(int button);
  // The favourites of tag names (the name button) or tag values (the value button).
  void TextFavoritesOpen(QObject *button);
  // The UID bar: the add button's release adds last (left), first (right) or after the selected
  // UID (other buttons); the edit, delete and clear buttons run their operation.
  void TargetsBarMouseUp(int button);
  void TargetsBarClick(QObject *button);
  // Action ranges: the chosen item's range code and the fixed counts go to the tags model's
  // shared state; the all-tabs boxes to the flags above.
  void TargetsActionRangeChange();
  void SimpleTagActionRangeChange();
  void TargetsRangeCountChange();
  void SimpleTagRangeCountChange();
  void TargetsActionRangeAllChange();
  void SimpleTagActionRangeAllChange();
  // Consolidation: the SimpleTags of a group's further Tags move into its first Tag.
  void ActionRangeChange();
  void ActionRangeAllChange();
  void ConsolidateSimpleTags();
  bool ConsolidateAllGroups = false;
  bool ConsolidateAllTabs = false;

  // ---- Loading
  // Reads tags XML (from the file, or from `document` when given) into a new tab, or with
  // `append` into the current tab. Returns the error text, empty on success ("invalid": not
  // tags XML). A failed load leaves an existing tab as it was.
  // `notes`, when given, gets what the file holds beyond the tags layout (TMkTags::LoadNotes).
  QString LoadTagsXML(const QString &fileName, bool append, const QDomDocument *document = nullptr,
                      QStringList *notes = nullptr);
  // Reads the Tags element found by the reader; false with the reader's error text.
  bool LoadTagsFromMatroska(TMatroska_Parser &parser, bool append);
  // Tags that the chapter loader hands over while the page is not built (those of a Matroska file
  // opened in the chapter editor) wait as tag sets until it is; this opens them (building the
  // page), for a part of the program that lists the tabs.
  void OpenWaitingTabs();
  // An empty tab named after (and with writing into Matroska files on, bound to) the file.
  void NewNamedTab(const QString &fileName);
  // Shows the tags editor with a new tab holding `tags` (tags made elsewhere, for instance from
  // the editions of a chapter tab).
  TMT_TagsTab *OpenTagsTab(std::unique_ptr<TMkTags> tags);

  // ---- The tabs as the other pages reach them (each builds the page first)
  int TagSetCount() override;
  QString TagSetCaption(int tab) const override;
  TMkTags *TagSetAt(int tab) const override;
  bool OpenTagSet(std::unique_ptr<TMkTags> tags, const QString &filePath, const QString &caption) override;
  bool ShowNewTagSet(std::unique_ptr<TMkTags> tags) override;
  // The tags loader: every file into a new tab, or with `append` into the current one, by
  // its kind (tags XML, Matroska or WebM files through the program's reader or mkvextract);
  // the files that were not loaded are listed in one report.
  void LoadTagsFiles(const QStringList &fileNames, bool append);
  void AppendTagsFile(const QString &fileName) { LoadTagsFiles({fileName}, true); }
  // Loads the current tab again from its file.
  void ReloadTagsTab();

  // ---- Saving
  void SaveTagsAs(bool forceKeepXML);
  void SaveTags(bool forceKeepXML);
  // `ended`, when given, follows once the last write has ended, with whether every tab that was
  // to be written was.
  void SaveAllTags(std::function<void(bool allSaved)> ended = {});
  // Called once a save has ended: whether the file was written.
  using TSaved = std::function<void(bool saved)>;
  // Starts writing the tab's tags into the Matroska file with mkvpropedit, off the window's
  // thread (the window stays responsive, and the run can be stopped); asks first when the file
  // was changed by another program since the tab read it. Reports the outcome once the run has
  // ended, then calls `saved`.
  void SaveTagsIntoMatroska(TMT_TagsTab *tab, const QString &fileName, bool keepStatistics, bool forceKeepXML,
                            const TSaved &saved = {});
  // Writes the tab's tags as tags XML, asking first as above; reports the outcome.
  bool SaveTagsAsXML(TMT_TagsTab *tab, const QString &fileName);
  void VideoPlay();

private:
  friend class TMT_TagsTab;
  // ---- The roles the kit calls, addressing tabs by page index. The page is built on its first
  // showing: the routines that work it build it first.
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
  void SaveFile(bool forceKeepXML) override;
  void SaveFileAs(bool forceKeepXML) override;
  QString LastFolder() override;
  void LoadTagsFileToTab(const QString &fileName) override;
  void LoadTagsFilesToTabs(const QStringList &fileNames, bool append) override;
  bool TakeTagsOfMatroska(TMatroska_Parser &reader, bool append) override;
  QString TakeTagsXML(const QString &fileName, bool append, const QDomDocument *document) override;
  void OpenTagsFiles(bool append) override;
  void OpenTagsFolder(bool append) override;
  void ReloadFile() override;
  // ---- The page; its controls show their help themselves.
  void ActivatePage() override;
  bool HandlePageKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) override;
  bool PageButtonEnabled(const TSpeedButton *) override { return true; }
  void PlayVideo() override;

  void RegisterRoles(bool fill);
  // Takes and wires the page's controls once the page is built; builds the page when its
  // controls are not taken yet (a routine that works them).
  void takeControls();
  void needPage();
  void wireComponents();
  void buildMenus();
  TMT_TagsTab *TabOfSheet(const QWidget *sheet) const;
  // Save All goes on from its next tab; a save into a Matroska file goes on once it has ended.
  struct TSaveAllRun;
  void SaveAllFrom(const std::shared_ptr<TSaveAllRun> &run);
  void SyncTabOrder();
  void AddFirstTagsGroup(TMT_TagsTab &tab);
  void ShowTagsEditPanels(int kind, const QString &caption);
  // A command made an element to be filled in, or asked for its field: the element sheet comes
  // to the front (from the tag profiles, say), so that the field taking the focus is in view.
  void BringElementSheetForward();
  void ShowNewElement(TMT_TagsTab *tab);
  void HidePanels();
  void ShowTargets(TMkTags &tags, const TagsPath &path);
  void ShowSimpleTag(TMkTags &tags, const TagsPath &path);
  void FillUIDList(const TTargetsClass &targets);
  void SelectLanguage(const QString &tag);
  void SetRadioRule(const QString &name);
  void wireActionRanges();
  // The focus in the current tree one visible node up or down (wrapping with "Looping").
  void StepTreeFocus(bool next);
  void fixMainColumn(int type);
  void applyColumnsToAll(bool visibility);
  void repaintCurrentTree();
  // The focused element's path and kind in the current tab (false: none).
  bool FocusedElement(TagsPath &path, int &kind) const;
  // The field-edit pattern: the model apply over the range (and every tab), or the direct
  // change. `direct` edits the focused element; `apply` runs on a tab's tags with the path.
  void ApplyFieldEdit(bool targets, const std::function<void(TMkTags &, const TagsPath &)> &direct,
                      const std::function<bool(TMkTags &, const TagsPath &)> &apply,
                      const QString &furtherMessage);
  bool LoadIntoTab(const std::function<bool(TMkTags &loaded, QString &error)> &read, bool append,
                   const QString &fileName, bool bindAlways, QString &errorText);
  // Puts tags read from `fileName` into a new tab, or with `append` into the current one; false
  // when no tab could be made.
  bool placeLoaded(std::unique_ptr<TMkTags> loaded, bool append, const QString &fileName, bool bindAlways);
  void BindTab(TMT_TagsTab *tab, const QString &fileName);
  // Opens the profiles panel for this editor's tabs and keeps it.
  void OpenProfiles();

  QPointer<TFrm_uvo> m_window;
  const TWindowState m_state;
  // The window's editors, where it registers its roles and page (none without a window).
  const std::shared_ptr<TEditorTable> m_editors;
  // Serves its tabs to the window's other pages.
  TServedHost<TTagSetHost> m_servedSets;
  // The editor's loading serves its window's pages (the file import) while the editor lives.
  TServedHost<TTagsLoadHost> m_servedLoading;
  // The profiles panel once opened (freed with this editor).
  QPointer<TMkTagsProfiles> m_profiles;
  // The page's controls, from the window.
  const TMkToolsTagsControls *m_ui = nullptr;
  const TTagsEditSheet *m_edit = nullptr;  // m_ui->Edit
  // The node a drag in a tab tree began with.
  TMT_TagsTab *m_dragTab = nullptr;
  TagsPath m_dragPath;
  bool m_tabBuilding = false;
  bool m_reloading = false;
  // Set while tags that come with a file opened elsewhere are handed over: they may wait for the
  // page (LoadIntoTab).
  bool m_handedOver = false;
  // Tags loaded for new tabs before the page was built, in the order they came.
  struct TWaitingTags {
    std::unique_ptr<TMkTags> Tags;
    QString FileName;
    bool BindAlways = false;
  };
  std::vector<TWaitingTags> m_waiting;
};

}  // namespace quillon
