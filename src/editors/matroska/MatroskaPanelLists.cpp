// The four lists of the Matroska editor's panels: the edition's displays, the chapter's
// displays, track entries and processes. Focusing an entry fills and enables the controls below
// its list; entries are reordered by drag and drop; the lists' columns are fitted to their width
// and the user's widths kept in the options.
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaMenus.h"
#include "shell/language/LanguageBoxes.h"

#include "editors/matroska/MatroskaOptions.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/app/ControlRoutines.h"
#include "shell/views/NodeTreeView.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/WindowMenus.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace quillon {

namespace {

// The shell's enabling with colours; a plain edit is emptied too when asked.
void SetPanelControlEnabled(QWidget *widget, bool enabled, bool clear) {
  SetControlEnabled(widget, enabled, clear);
  // Clearing emits textChanged, so an emptied edit calls its change handler as if the user had
  // typed. The focus handlers below therefore disable controls only while a ListTagScope is alive.
  if (!enabled && clear) {
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
      edit->clear();
  }
}

// Handles the two kinds of edit on the panels; a widget of another type is left alone. setText
// emits textChanged whenever the text differs, which is why the callers hold a ListTagScope.
void SetText(QWidget *widget, const QString &text) {
  if (auto *labeled = qobject_cast<TLabeledEdit *>(widget))
    labeled->edit()->setText(text);
  else if (auto *edit = qobject_cast<QLineEdit *>(widget))
    edit->setText(text);
}

void MarkLanguages(QComboBox *combo, const QStringList &tags) {
  if (!combo)
    return;
  // An installed hook replaces the marking completely, including the treatment of an empty tag
  // list.
  if (MatroskaHooks().markLanguages) {
    MatroskaHooks().markLanguages(combo, tags);
    return;
  }
  // Without tags there is nothing to point at, so the box also loses its current item and does not
  // keep showing the previous entry's language.
  MarkLanguageTagsInComboBox(combo, tags, false, 0);
  if (tags.isEmpty())
    combo->setCurrentIndex(-1);
}

// The list's tag is 1 while its focus handling fills the controls, so that their change
// handlers store nothing.
class ListTagScope {
public:
  // The destructor writes 0, not the value found here, so scopes on the same list must not be
  // nested: the inner one would end the protection of the outer one. A null list is allowed and
  // makes the scope do nothing.
  explicit ListTagScope(QWidget *list) : m_list(list) {
    if (m_list)
      m_list->setProperty("Tag", 1);
  }
  ~ListTagScope() {
    if (m_list)
      m_list->setProperty("Tag", 0);
  }

private:
  QWidget *m_list;
};

// Until an image source is installed, items simply get an empty icon.
QIcon image(int index) {
  return TChapterTreeModel::ImageSource() ? TChapterTreeModel::ImageSource()(index) : QIcon();
}

}  // namespace

// Connects one list to its model, its drag and drop, its focus handler and its header. The four
// lists share this code, and kind selects what differs: only the process list is a tree, and only
// the chapter names have movable columns. Call it once for each list, as a second call would
// connect the handlers again.
void TMatroska::SetUpPanelList(TPanelListKind kind, TNodeTreeView *list) {
  TPanelListModel *model = m_listModels[int(kind)];
  // setModel gives the view a new selection model. It has to come before the currentChanged
  // connection below, which would otherwise hang on an object the view no longer uses.
  list->setModel(model);
  list->setRootIsDecorated(kind == TPanelListKind::Processes);
  list->setItemsExpandable(kind == TPanelListKind::Processes);
  list->header()->setSectionsClickable(false);
  list->header()->setSectionsMovable(kind == TPanelListKind::ChapterNames);
  list->header()->setFirstSectionMovable(false);
  list->setProperty("Tag", 0);

  // DraggedNode is shared by the lists, so the view is stored with the node; dragOver and the drop
  // handlers compare it to refuse a node from another list. The index is moved to column 0, so it
  // does not matter in which column the drag began.
  list->dragStarted = [this, list](const QModelIndex &node) {
    DraggedNode.View = list;
    DraggedNode.Node = node.sibling(node.row(), 0);
  };
  list->dragOver = [this, list, model, kind](QObject *source, const QModelIndex &target) {
    if (source != list || DraggedNode.View != list || !DraggedNode.Node.isValid())
      return false;
    // Processes own commands, so whether a drop is allowed depends on both paths in the tree and
    // not just on the target's row.
    if (kind == TPanelListKind::Processes)
      return ProcessListDropAllowed(true, model->PathOf(DraggedNode.Node), model->PathOf(target));
    // In the flat lists a drop is accepted on a top-level row or on the empty area, where target
    // is invalid.
    return !target.isValid() || !target.parent().isValid();
  };
  // A drop on the empty area passes row -1, which PanelListDragDrop turns into TDropMode::Nowhere.
  list->dropped = [this, model, kind](const QModelIndex &target, TDropMode mode) {
    if (kind == TPanelListKind::Processes)
      ProcessesDragDrop(model->PathOf(target), mode);
    else
      PanelListDragDrop(kind, target.isValid() ? target.row() : -1, mode);
  };
  list->resized = [this] { FitPanelListColumns(); };
  connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this, kind](const QModelIndex &current) {
            // The sibling of an invalid index is invalid too, so the focus handlers also get an
            // invalid node when the list loses its current entry, and they must cope with it.
            const QModelIndex node = current.sibling(current.row(), 0);
            switch (kind) {
              case TPanelListKind::EditionDisplays:
                EditionDisplaysFocusChanged(node);
                break;
              case TPanelListKind::ChapterNames:
                ChapterNamesFocusChanged(node);
                break;
              case TPanelListKind::ChapterTracks:
                TracksFocusChanged(node);
                break;
              case TPanelListKind::Processes:
                ProcessesFocusChanged(node);
                break;
            }
          });
  // sectionResized reports resizes made by code as well as by the user. PanelListColumnResize
  // tells them apart by ColumnFitting, so code that resizes a section must set that flag first.
  connect(list->header(), &QHeaderView::sectionResized, this,
          [this, kind](int column, int, int width) { PanelListColumnResize(kind, column, width); });
  if (kind == TPanelListKind::ChapterNames)
    connect(list->header(), &QHeaderView::sectionMoved, this, [this] { ChapterNamesHeaderDragged(); });

  const TMatroskaMenus &menus = m_window->PageControls<TMatroskaMenus>();
  // The edition displays and the tracks have no header menu and keep the header's default context
  // menu handling.
  QMenu *headerMenu = kind == TPanelListKind::ChapterNames ? menus.PoM_Matroska_NamesVSTHeader.get()
                      : kind == TPanelListKind::Processes  ? menus.PoM_Matroska_ProcsVSTHeader.get()
                                                           : nullptr;
  if (QMenu *menu = headerMenu) {
    list->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list->header(), &QWidget::customContextMenuRequested, list, [list, menu](const QPoint &pos) {
      // A menu without items (not filled yet) does not open.
      if (!menu->actions().isEmpty())
        menu->popup(list->header()->mapToGlobal(pos));
    });
  }
}

// Fills one list from an edition or a chapter and makes sure its focus handler runs afterwards. If
// both pointers are given, the edition wins; if both are null, the list is emptied and its
// controls are disabled.
void TMatroska::ShowListEntries(TPanelListKind kind, TEditionEntry *edition, TChapterAtom *chapter) {
  TPanelListModel *model = m_listModels[int(kind)];
  TNodeTreeView *list = m_lists[int(kind)];
  if (edition)
    model->ShowEdition(edition);
  else if (chapter)
    model->ShowChapter(chapter);
  else
    model->ShowNothing();
  // The model is filled even when there is no view for it; only the focus handling is skipped.
  if (!list) {
    return;
  }
  if (kind == TPanelListKind::Processes)
    list->expandAll();
  // Making the first row current emits currentChanged, and the connection from SetUpPanelList then
  // fills the controls.
  if (model->EntryCount() > 0) {
    list->selectionModel()->setCurrentIndex(model->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return;
  }
  // An empty list has no row to make current, so no signal can be relied on. The handler is called
  // directly with an invalid node to empty and disable the controls.
  switch (kind) {
    case TPanelListKind::EditionDisplays:
      EditionDisplaysFocusChanged({});
      break;
    case TPanelListKind::ChapterNames:
      ChapterNamesFocusChanged({});
      break;
    case TPanelListKind::ChapterTracks:
      TracksFocusChanged({});
      break;
    case TPanelListKind::Processes:
      ProcessesFocusChanged({});
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Focus handling of the lists

void TMatroska::EditionDisplaysFocusChanged(const QModelIndex &node) {
  TNodeTreeView *list = EditionDisplaysList();
  const ListTagScope tag(list);
  QLineEdit *name = m_ui.Edt_qN_XML_EditionDisplay_Name;
  QComboBox *languages = m_ui.CBE_qN_XML_EditionDisplay_LangIETF;
  QWidget *const controls[] = {m_ui.Lbl_qN_XML_EditionDisplay_Name, m_ui.Lbl_qN_XML_EditionDisplay_LangIETF,
                               name, m_ui.SpB_qN_XML_EditionDisplay_NameFavs, languages};
  TPanelListModel *model = ListModel(TPanelListKind::EditionDisplays);
  if (model->EntryCount() > 0) {
    // The list's own enabled state records whether the controls are already switched on. They are
    // touched only when the list goes from empty to filled or back, not at each change of the
    // current entry.
    if (list && !list->isEnabled()) {
      for (QWidget *widget : controls) SetPanelControlEnabled(widget, true, false);
      SetPanelControlEnabled(list, true, false);
    }
    const TEditionEntry *edition = model->Edition();
    if (node.isValid() && edition && edition->Displays.IsValidIndex(node.row())) {
      const TEditionDisplay *display = edition->Displays[node.row()];
      name->setText(display->EditionString);
      AutoFocusControl(name);
      const QString shown = LanguagesCommaText(display->LanguagesIETF);
      // Marking the languages is skipped when the new entry has the same ones as the last entry
      // shown. Code that changes the marks in another way must keep m_editionLanguagesShown in
      // step, or the box will show old marks.
      if (shown != m_editionLanguagesShown) {
        MarkLanguages(languages, display->LanguagesIETF);
        m_editionLanguagesShown = shown;
      }
    } else {
      // The list has entries but none is current: the controls stay enabled and empty, and the
      // remembered languages are dropped so that the next entry is marked again.
      name->clear();
      languages->setCurrentIndex(-1);
      m_editionLanguagesShown.clear();
    }
    return;
  }
  if (!list || list->isEnabled()) {
    for (QWidget *widget : controls) SetPanelControlEnabled(widget, false, true);
    SetPanelControlEnabled(list, false, false);
  }
  // The controls were emptied, so the remembered languages no longer describe what the box shows.
  m_editionLanguagesShown.clear();
}

// Works like EditionDisplaysFocusChanged, but on the displays of the model's chapter and with
// m_namesLanguagesShown as its own memory of the marked languages. A change to one of the two
// methods usually belongs in the other.
void TMatroska::ChapterNamesFocusChanged(const QModelIndex &node) {
  TNodeTreeView *list = ChapterNamesList();
  const ListTagScope tag(list);
  QLineEdit *name = m_ui.Edt_ChapSet_Matroska_ChapterNamesName;
  QComboBox *languages = m_ui.CBE_ChapSet_Matroska_ChapterNamesLangIETF;
  QWidget *const controls[] = {m_ui.Lbl_ChapSet_Matroska_ChapterNamesName,
                               m_ui.Lbl_ChapSet_Matroska_ChapterNamesLanguage, name,
                               m_ui.SpB_ChapSet_Matroska_ChapterNamesNameFavs, languages};
  TPanelListModel *model = ListModel(TPanelListKind::ChapterNames);
  if (model->EntryCount() > 0) {
    if (list && !list->isEnabled()) {
      for (QWidget *widget : controls) SetPanelControlEnabled(widget, true, false);
      SetPanelControlEnabled(list, true, false);
    }
    const TChapterAtom *chapter = model->Chapter();
    if (node.isValid() && chapter && chapter->Displays.IsValidIndex(node.row())) {
      const TChapterDisplay *display = chapter->Displays[node.row()];
      name->setText(display->ChapterString);
      AutoFocusControl(name);
      const QString shown = LanguagesCommaText(display->LanguagesIETF);
      if (shown != m_namesLanguagesShown) {
        MarkLanguages(languages, display->LanguagesIETF);
        m_namesLanguagesShown = shown;
      }
    } else {
      name->clear();
      languages->setCurrentIndex(-1);
      m_namesLanguagesShown.clear();
    }
    return;
  }
  if (!list || list->isEnabled()) {
    for (QWidget *widget : controls) SetPanelControlEnabled(widget, false, true);
    SetPanelControlEnabled(list, false, false);
  }
  m_namesLanguagesShown.clear();
}

void TMatroska::TracksFocusChanged(const QModelIndex &node) {
  TNodeTreeView *list = TracksList();
  const ListTagScope tag(list);
  TLabeledEdit *uid = m_ui.LaE_ChapSet_Matroska_ChapterTrackUID;
  TLabeledEdit *comment = m_ui.LaE_ChapSet_Matroska_ChapterTrackComment;
  TPanelListModel *model = ListModel(TPanelListKind::ChapterTracks);
  if (model->EntryCount() > 0) {
    // Here the UID edit, not the list, records whether the controls are switched on, so the UID
    // and comment edits and the list have to be switched together.
    if (!uid->isEnabled()) {
      SetPanelControlEnabled(uid, true, false);
      SetPanelControlEnabled(comment, true, false);
      SetPanelControlEnabled(list, true, false);
    }
    const TChapterAtom *chapter = model->Chapter();
    // Without a current track both edits are set to an empty text, but they stay enabled as long
    // as the list has entries.
    const bool valid = node.isValid() && chapter && chapter->Tracks.IsValidIndex(node.row());
    SetText(uid, valid ? chapter->Tracks[node.row()]->ChapterTrackNumber : QString());
    SetText(comment, valid ? chapter->Tracks[node.row()]->Comment : QString());
    return;
  }
  if (uid->isEnabled()) {
    SetPanelControlEnabled(uid, false, true);
    SetPanelControlEnabled(comment, false, true);
    SetPanelControlEnabled(list, false, false);
  }
}

// Shows a process or one of its commands in the same controls. The combo box's Tag holds what its
// items stand for: -1 nothing, 0 codec IDs of a process, 1 times of a command. This is unrelated
// to the list's Tag, which only marks that the controls are being filled.
void TMatroska::ProcessesFocusChanged(const QModelIndex &node) {
  TNodeTreeView *list = ProcessList();
  const ListTagScope tag(list);
  QLabel *label = m_ui.Lbl_ChapSet_Matroska_ChapterProcessCodecID_Time;
  QComboBox *combo = m_ui.CBE_ChapSet_Matroska_ChapterProcessCodecID_Time;
  TLabeledEdit *data = m_ui.LaE_ChapSet_Matroska_ChapterProcessPrivate_Data;
  TLabeledEdit *comment = m_ui.LaE_ChapSet_Matroska_ChapterProcessCommandComment;
  TSpeedButton *commands = m_ui.SpB_ChapSet_Matroska_Commands;
  TPanelListModel *model = ListModel(TPanelListKind::Processes);
  auto setMode = [&](int mode) { combo->setProperty("Tag", mode); };
  const int mode = combo->property("Tag").toInt();

  if (model->EntryCount() == 0) {
    // With -1 stored, the next process or command finds a different mode and fills the box again,
    // which is needed because the box is cleared here.
    setMode(-1);
    if (data->isEnabled()) {
      for (QWidget *widget : std::initializer_list<QWidget *>{label, combo, data, comment})
        SetPanelControlEnabled(widget, false, true);
      combo->clear();
      commands->setEnabled(false);
      SetPanelControlEnabled(list, false, false);
    }
    return;
  }
  if (!data->isEnabled()) {
    for (QWidget *widget : std::initializer_list<QWidget *>{label, combo, data, comment})
      SetPanelControlEnabled(widget, true, false);
    SetPanelControlEnabled(list, true, false);
  }
  // A path of one number is a process, and one of two numbers is a command within it: {2, 0} is
  // the first command of the third process. In both cases path[0] finds the process.
  const std::vector<int> path = model->PathOf(node);
  const TChapterAtom *chapter = model->Chapter();
  const TChapterProcess *process = !path.empty() && chapter && chapter->Processes.IsValidIndex(path[0])
                                       ? chapter->Processes[path[0]]
                                       : nullptr;
  if (!process) {
    combo->clear();
    setMode(-1);
    SetText(data, QString());
    SetText(comment, QString());
    commands->setEnabled(false);
    return;
  }
  if (path.size() == 2 && process->Commands.IsValidIndex(path[1])) {
    const TChapterProcessCommand *command = process->Commands[path[1]];
    // The GotoAndPlay button depends on the codec ID of the process, not on the command itself.
    // The comparison is on text, so only exactly "0" enables it.
    commands->setEnabled(process->ChapterProcessCodecID == u"0");
    // Labels and items are replaced only on a change of mode; going from one command to the next
    // just selects another item. The items must stay in the order of the values 0, 1 and 2,
    // because the value is used as the index.
    if (mode != 1) {
      label->setText(QStringLiteral("ChapterProcessTime"));
      data->setLabelCaption(QStringLiteral("ChapterProcessData"));
      setMode(1);
      combo->clear();
      combo->addItem(image(43), GetCmpText(Cmp::N0DuringWholeChapter));
      combo->addItem(image(42), GetCmpText(Cmp::N1BeforeStartingPlayback));
      combo->addItem(image(41), GetCmpText(Cmp::N2AfterPlaybackChapter));
    }
    bool ok = false;
    // A time that is no number or has no item shows the first item: "2" selects the third, while
    // "7" and "abc" both select index 0.
    const int time = command->ChapterProcessTime.toInt(&ok);
    combo->setCurrentIndex(ok && time >= 0 && time < combo->count() ? time : 0);
    SetText(data, command->ChapterProcessData);
    SetText(comment, command->Comment);
    return;
  }
  commands->setEnabled(false);
  // The row is a process, so the box offers codec IDs. As with the times, the item's index is the
  // value, and the two items have to stay in this order.
  if (mode != 0) {
    label->setText(QStringLiteral("ChapterProcessCodecID"));
    data->setLabelCaption(QStringLiteral("ChapterProcessPrivate"));
    setMode(0);
    combo->clear();
    combo->addItem(image(0), GetCmpText(Cmp::N0NativeMatroskaProcessing));
    combo->addItem(image(40), GetCmpText(Cmp::N1DvdCommandSet));
  }
  bool ok = false;
  const int codec = process->ChapterProcessCodecID.toInt(&ok);
  // "1" selects the second item; an ID such as "5" or an empty text falls back to the first.
  combo->setCurrentIndex(ok && codec >= 0 && codec < combo->count() ? codec : 0);
  SetText(data, process->ChapterProcessPrivate);
  SetText(comment, process->Comment);
}

// ---------------------------------------------------------------------------------------------
// Reordering

void TMatroska::PanelListDragDrop(TPanelListKind kind, int target, TDropMode mode) {
  // Moves an entry of one of the three flat lists in the chapter or edition itself, then reloads
  // the model and makes the entry current at its new row. Processes are refused here because their
  // drops need paths; see ProcessesDragDrop.
  TMatroskaTab *tab = CurrentTab();
  TNodeTreeView *list = List(kind);
  TPanelListModel *model = ListModel(kind);
  if (!tab || !list || kind == TPanelListKind::Processes)
    return;
  // If no drag from this list is recorded, the current entry is the one to move.
  const QModelIndex dragged = DraggedNode.View == list && DraggedNode.Node.isValid()
                                  ? QModelIndex(DraggedNode.Node)
                                  : list->currentIndex();
  // Cleared before the early returns below, so that a refused drop leaves no node behind for the
  // next one. The index needed here has already been copied.
  DraggedNode = {};
  if (!dragged.isValid())
    return;
  const int source = dragged.row();
  // The result is the row the entry will have after the move, or nothing if it stays where it is.
  // A negative target has no row to be above or below, hence Nowhere.
  const std::optional<int> moved =
      FlatListDropIndex(source, target, target < 0 ? TDropMode::Nowhere : mode, model->EntryCount());
  if (!moved)
    return;
  switch (kind) {
    case TPanelListKind::EditionDisplays:
      // The rows count entries of what the model shows. If the tab has meanwhile focused another
      // edition, the same row numbers would move the wrong display, so the drop is dropped.
      if (!tab->FocusedEdition || tab->FocusedEdition != model->Edition())
        return;
      tab->FocusedEdition->Displays.Move(source, *moved);
      break;
    case TPanelListKind::ChapterNames:
      if (!tab->FocusedChapter || tab->FocusedChapter != model->Chapter())
        return;
      tab->FocusedChapter->MoveDisplay(source, *moved);
      break;
    case TPanelListKind::ChapterTracks:
      if (!tab->FocusedChapter || tab->FocusedChapter != model->Chapter())
        return;
      tab->FocusedChapter->Tracks.Move(source, *moved);
      break;
    default:
      return;
  }
  // The element's name in the tab tree comes from its first display.
  if (kind != TPanelListKind::ChapterTracks && (source == 0 || *moved == 0))
    tab->Model->RefreshCells();
  // The data has changed behind the model, so it must be reloaded before an index for the new row
  // is made.
  model->Reload();
  list->selectionModel()->setCurrentIndex(model->index(*moved, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TMatroska::ProcessesDragDrop(const std::vector<int> &target, TDropMode mode) {
  TMatroskaTab *tab = CurrentTab();
  TNodeTreeView *list = ProcessList();
  TPanelListModel *model = ListModel(TPanelListKind::Processes);
  if (!tab || !list || !tab->FocusedChapter || tab->FocusedChapter != model->Chapter())
    return;
  const QModelIndex dragged = DraggedNode.View == list && DraggedNode.Node.isValid()
                                  ? QModelIndex(DraggedNode.Node)
                                  : list->currentIndex();
  // Source and target are paths in the tree. The command count of each process is passed along
  // because a valid place depends on how many commands stand beside it. An empty target path means
  // the empty area and becomes Nowhere.
  const std::optional<TProcessMove> move = ProcessListDrop(
      model->CommandCounts(), model->PathOf(dragged), target, target.empty() ? TDropMode::Nowhere : mode);
  DraggedNode = {};
  if (!move)
    return;
  tab->FocusedChapter->MoveProcessItem(move->source, move->target);
  // The order matters: reload the moved data, open the processes so that a moved command is
  // visible, and only then look up the target path in the new tree.
  model->Reload();
  list->expandAll();
  list->selectionModel()->setCurrentIndex(model->IndexOfPath(move->target),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// ---------------------------------------------------------------------------------------------
// Columns of the lists

int TMatroska::FitEditionDisplayNameColumn() const {
  const TMatroskaOptions &o = MatroskaOptions();
  const TNodeTreeView *list = EditionDisplaysList();
  // The name column takes the width the language column leaves, less 24, but never falls below the
  // user's width. Without a list the width counts as 0, so the user's width results.
  const int width = (list ? list->width() : 0) - (o.EditionDisplayColWidthLang + 24);
  return std::max(width, o.EditionDisplayColWidthName);
}

int TMatroska::FitChapterNamesColumn() const {
  const TMatroskaOptions &o = MatroskaOptions();
  const TNodeTreeView *list = ChapterNamesList();
  // With a language column of 100 and a user width of 180, a list 400 wide gives 400 - 124 = 276.
  // A list 250 wide would leave 126, so the column stays at 180.
  const int width =
      (list ? list->width() : 0) - ((o.NamesColShowLanguage ? o.NamesColWidthLanguage : 0) + 24);
  return std::max(width, o.NamesColWidthNameUserSet);
}

int TMatroska::FitTrackUIDColumn() const {
  const TMatroskaOptions &o = MatroskaOptions();
  const TNodeTreeView *list = TracksList();
  // The comment column takes space only if comments are in use and the column is switched on, the
  // same condition ApplyPanelListColumns uses to hide it. Both must agree, or the fitted width is
  // wrong.
  const bool comment = o.useComments && o.TracksColShowComment;
  const int width = (list ? list->width() : 0) - ((comment ? o.TracksColWidthComment : 0) + 24);
  return std::max(width, o.TracksColWidthUIDUserSet);
}

int TMatroska::FitProcessDataColumn() const {
  const TMatroskaOptions &o = MatroskaOptions();
  const TNodeTreeView *list = ProcessList();
  const bool comment = o.useComments && o.ProcsColShowComment;
  // With the widths from ResetProcsColumns and the comment shown, the others take 90 + 120 + 94 +
  // 24 = 328. A list 500 wide leaves 172 for the data; one 400 wide leaves 72, so the user's 100
  // applies.
  const int others =
      (comment ? o.ProcsColWidthComment : 0) + o.ProcsColWidthProcComm + o.ProcsColWidthCodecTime + 24;
  return std::max((list ? list->width() : 0) - others, o.ProcsColWidthPrivateDataUserSet);
}

void TMatroska::FitPanelListColumns() {
  // Each resizeSection below emits sectionResized. Without the flag the fitted width would be
  // stored as the user's width, which is the lower limit, and the column could not shrink again
  // with the window.
  TFlagScope fitting(ColumnFitting);
  if (TNodeTreeView *list = EditionDisplaysList())
    list->header()->resizeSection(0, FitEditionDisplayNameColumn());
  if (TNodeTreeView *list = ChapterNamesList())
    list->header()->resizeSection(0, FitChapterNamesColumn());
  if (TNodeTreeView *list = TracksList())
    list->header()->resizeSection(0, FitTrackUIDColumn());
  if (TNodeTreeView *list = ProcessList())
    list->header()->resizeSection(2, FitProcessDataColumn());
}

void TMatroska::ApplyPanelListColumns() {
  const TMatroskaOptions &o = MatroskaOptions();
  {
    // Hiding a section is also reported as a resize, to width 0, and the flag keeps that out of
    // the options. The block ends the flag's scope before FitPanelListColumns opens its own.
    TFlagScope fitting(ColumnFitting);
    if (TNodeTreeView *list = EditionDisplaysList())
      list->header()->resizeSection(1, o.EditionDisplayColWidthLang);
    if (TNodeTreeView *list = ChapterNamesList()) {
      QHeaderView *header = list->header();
      header->setSectionHidden(1, !o.NamesColShowLanguage);
      header->resizeSection(1, o.NamesColWidthLanguage);
      // The language column is put back to the second place; the sectionMoved this causes is
      // ignored by ChapterNamesHeaderDragged because of the flag.
      if (header->visualIndex(1) != 1)
        header->moveSection(header->visualIndex(1), 1);
    }
    if (TNodeTreeView *list = TracksList()) {
      list->header()->setSectionHidden(1, !(o.useComments && o.TracksColShowComment));
      list->header()->resizeSection(1, o.TracksColWidthComment);
    }
    if (TNodeTreeView *list = ProcessList()) {
      QHeaderView *header = list->header();
      header->resizeSection(0, o.ProcsColWidthProcComm);
      header->resizeSection(1, o.ProcsColWidthCodecTime);
      header->resizeSection(3, o.ProcsColWidthComment);
      header->setSectionHidden(3, !(o.useComments && o.ProcsColShowComment));
    }
  }
  // Comes last because the fitted columns take what the widths and hidden columns set above leave
  // over.
  FitPanelListColumns();
}

// Stores a width the user has dragged. For the fitted columns it is only a minimum: a name column
// dragged to 150 in a list with 276 free is stored as 150 and widened to 276 at the next fit.
void TMatroska::PanelListColumnResize(TPanelListKind kind, int column, int width) {
  if (ColumnFitting)
    return;
  TMatroskaOptions &o = MatroskaOptions();
  switch (kind) {
    case TPanelListKind::EditionDisplays:
      (column == 0 ? o.EditionDisplayColWidthName : o.EditionDisplayColWidthLang) = width;
      break;
    case TPanelListKind::ChapterNames:
      (column == 0 ? o.NamesColWidthNameUserSet : o.NamesColWidthLanguage) = width;
      break;
    case TPanelListKind::ChapterTracks:
      (column == 0 ? o.TracksColWidthUIDUserSet : o.TracksColWidthComment) = width;
      break;
    case TPanelListKind::Processes:
      switch (column) {
        case 0:
          o.ProcsColWidthProcComm = width;
          break;
        case 1:
          o.ProcsColWidthCodecTime = width;
          break;
        case 2:
          o.ProcsColWidthPrivateDataUserSet = width;
          break;
        default:
          o.ProcsColWidthComment = width;
          break;
      }
      break;
  }
}

void TMatroska::ChapterNamesHeaderDragged() {
  TNodeTreeView *list = ChapterNamesList();
  if (!list || ColumnFitting)
    return;
  QHeaderView *header = list->header();
  // The name column keeps the first place.
  if (header->visualIndex(0) != 0) {
    // moveSection emits sectionMoved, which leads back into this method; the flag makes that inner
    // call return at once.
    TFlagScope fitting(ColumnFitting);
    header->moveSection(header->visualIndex(0), 0);
  }
  MatroskaOptions().NamesColPosLanguage = std::max(1, header->visualIndex(1));
}

void TMatroska::ShowNamesColumnClick() {
  TMatroskaOptions &o = MatroskaOptions();
  o.NamesColShowLanguage = !o.NamesColShowLanguage;
  // Applying also fits the name column again: in a list 400 wide, hiding a language column of 100
  // widens the name from 276 to 376.
  ApplyPanelListColumns();
}

void TMatroska::ResetNamesColumns() {
  TMatroskaOptions &o = MatroskaOptions();
  o.NamesColShowLanguage = true;
  o.NamesColPosLanguage = 1;
  o.NamesColWidthLanguage = 100;
  // This is the minimum for the name column, so after the reset it can still be wider than 180 if
  // the list has room.
  o.NamesColWidthNameUserSet = 180;
  ApplyPanelListColumns();
}

void TMatroska::ShowProcsColumnClick() {
  TMatroskaOptions &o = MatroskaOptions();
  // While comments are switched off the column stays hidden anyway, so the user's choice is kept
  // and not toggled unseen.
  if (!o.useComments)
    return;
  o.ProcsColShowComment = !o.ProcsColShowComment;
  ApplyPanelListColumns();
}

void TMatroska::ResetProcsColumns() {
  TMatroskaOptions &o = MatroskaOptions();
  o.ProcsColWidthProcComm = 120;
  o.ProcsColWidthCodecTime = 94;
  o.ProcsColWidthPrivateDataUserSet = 100;
  o.ProcsColWidthComment = 90;
  // The reset shows the comment column only if comments are in use at all.
  o.ProcsColShowComment = o.useComments;
  ApplyPanelListColumns();
}

}  // namespace quillon
