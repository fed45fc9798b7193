/*
 * Keeps a list of stored tag profiles and copies them into the tabs of the tags editor.
 * OpenTagsProfiles builds the single panel on demand; its list model reads rows straight from the
 * store, and moving the current row updates SelectedProfile and SelectedIndex, which the buttons,
 * hotkeys and drag handlers then work on. Both are tied to the store's present content, so code
 * that deletes, moves or replaces profiles has to refresh them through FocusRow afterwards. A
 * separate popup list edits the flags that decide which tag values a profile overwrites when it is
 * applied.
 */
#include "mkvtools/tags/TagsProfilesPanel.h"
#include "mkvtools/MatroskaToolsPage.h"

#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsEditor.h"
#include "services/mkvtools/tags/TagsSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/MouseChoiceKeys.h"
#include "shell/app/RoutineTrace.h"
#include "shell/app/StatusDialogs.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/window/MainWindow.h"

#include <QAbstractListModel>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStandardItemModel>

#include <stdexcept>

namespace quillon {

namespace {

const QString kRowMime = QStringLiteral("application/x-quillon-tags-profile-row");
constexpr int kCheckArea = 22;  // pixels from the list's left edge that toggle an item

// Shared by OpenTagsProfiles and the list's drag handlers. The panel belongs to the editor or the
// window, and when that owner deletes it the QPointer turns null, so the next opening builds a new
// panel.
QPointer<TMkTagsProfiles> &panelPointer() {
  static QPointer<TMkTagsProfiles> panel;
  return panel;
}

// Each of the two icons is drawn on its first request and then kept, so refreshing the whole list
// costs no painting.
QIcon ToggleIcon(bool on) {
  static QIcon icons[2];
  QIcon &icon = icons[on ? 1 : 0];
  if (icon.isNull()) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(on ? QColor(0x2E7D32) : QColor(0x9E9E9E), 1.5));
    painter.setBrush(on ? QColor(0xC8E6C9) : QColor(0xF5F5F5));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    if (on)
      painter.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(7, 11), QPointF(12, 4.5)}));
    icon = QIcon(pixmap);
  }
  return icon;
}

// The list's rows read the store directly.
class TProfilesListModel : public QAbstractListModel {
public:
  TProfilesListModel(const std::unique_ptr<TMatroskaTagsProfiles> &store, QObject *parent)
      : QAbstractListModel(parent), m_store(store) {}
  // The list is flat: a valid parent has no children, and a missing store counts as empty.
  int rowCount(const QModelIndex &parent = {}) const override {
    return parent.isValid() || !m_store ? 0 : m_store->Count();
  }
  QVariant data(const QModelIndex &index, int role) const override {
    const TMatroskaTagsProfile *profile = m_store ? m_store->GetProfile(index.row()) : nullptr;
    if (!profile || role != Qt::DisplayRole)
      return {};
    return profile->Name;
  }
  // The empty area accepts drops too; dropTarget reports it as row -1, which DropPosition takes as
  // the end of the list.
  Qt::ItemFlags flags(const QModelIndex &index) const override {
    if (!index.isValid())
      return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  }
  QStringList mimeTypes() const override { return {kRowMime}; }
  // The row number only fills the drag's data. The drop does not read it back; DropProfile moves
  // the profile at SelectedIndex.
  QMimeData *mimeData(const QModelIndexList &indexes) const override {
    auto *data = new QMimeData;
    data->setData(kRowMime, indexes.isEmpty() ? QByteArray() : QByteArray::number(indexes.first().row()));
    return data;
  }
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  void Reset() {
    beginResetModel();
    endResetModel();
  }
  // Unlike Reset, this keeps the current row and the selection, which suits a rename or a move,
  // where the number of rows stays the same. An empty list has no index to report, hence the
  // check.
  void Changed() {
    if (rowCount() > 0)
      emit dataChanged(index(0), index(rowCount() - 1));
  }

private:
  // A reference to the panel's pointer, not to the store behind it, so after Reload swaps the
  // store the same model reads the new one.
  const std::unique_ptr<TMatroskaTagsProfiles> &m_store;
};

TProfilesListModel *listModel(QAbstractListModel *model) {
  return static_cast<TProfilesListModel *>(model);
}

}  // namespace

// ---- List

TTagsProfilesTree::TTagsProfilesTree(QWidget *parent) : TProfilesListView(parent) {}

// Replaces Qt's own handling, which would remove the dragged row from the model after a move. The
// result of exec is ignored here because the drop has already reordered the store.
void TTagsProfilesTree::startDrag(Qt::DropActions) {
  const QModelIndex row = currentIndex();
  if (!row.isValid() || !model())
    return;
  auto *drag = new QDrag(this);
  drag->setMimeData(model()->mimeData({row}));
  drag->exec(Qt::MoveAction, Qt::MoveAction);  // the panel moves the profile itself
}

// Turns a drop position into a row and a side: -1 above the row, 1 below it, 0 on it or on empty
// space, where the row is -1. Drags from other widgets are refused, and row and side then keep
// their old values.
bool TTagsProfilesTree::dropTarget(QDropEvent *event, int &row, int &side) const {
  if (event->source() != this || !model())
    return false;
  const QModelIndex index = indexAt(event->position().toPoint());
  row = index.isValid() ? index.row() : -1;
  switch (index.isValid() ? dropIndicatorPosition() : QAbstractItemView::OnViewport) {
    case QAbstractItemView::AboveItem:
      side = -1;
      break;
    case QAbstractItemView::BelowItem:
      side = 1;
      break;
    default:
      side = 0;
      break;
  }
  return true;
}

// Runs the same checks as the drop itself, so a position shown as allowed is one that DropProfile
// will act on.
bool TTagsProfilesTree::canDrop(QDropEvent *event) {
  int row = -1, side = 0;
  TMkTagsProfiles *panel = panelPointer().data();
  return dropTarget(event, row, side) && panel && panel->CanDrop(row, side);
}

void TTagsProfilesTree::drop(QDropEvent *event) {
  int row = -1, side = 0;
  if (TMkTagsProfiles *panel = panelPointer().data(); panel && dropTarget(event, row, side))
    panel->DropProfile(row, side);
}

// ---- Use-values list

TUseTagValuesBox::TUseTagValuesBox(QWidget *parent) : QComboBox(parent) {
  // The box has no width because only its popup is meant to be seen; the popup therefore needs a
  // minimum width of its own.
  setFixedWidth(0);
  setMaxVisibleItems(10);
  view()->setMinimumWidth(260);
  hide();
}

// The box goes away together with its popup, and Show makes it visible again for the next use.
void TUseTagValuesBox::hidePopup() {
  QComboBox::hidePopup();
  hide();
}

// The order of the flags must match the order of the items added in the TUseTagValues_PoM
// constructor: item 6 is "Targets" there and UseTargets here. Other numbers give null, but both
// value groups are dereferenced before that check and so must exist.
bool *UseTagValuesFlag(TUseTagValues &values, int item) {
  TUseSimTagValues &sim = *values.SimTagValues;
  TUseTargetsValues &tar = *values.TargetsValues;
  bool *const flags[] = {&sim.UseSimpleTags, &sim.UseName,
                         &sim.UseIsString,   &sim.UseValue,
                         &sim.UseLanguage,   &sim.UseDefaultLanguage,
                         &tar.UseTargets,    &tar.UseTargetTypeValue,
                         &tar.UseTargetType, &tar.UseTargetUIDs};
  return item >= 0 && item < 10 ? flags[item] : nullptr;
}

TUseTagValues_PoM::TUseTagValues_PoM(TUseTagValuesBox *box) : QObject(box), ComboBox(box) {
  const QString items[] = {QStringLiteral("SimpleTag"),
                           QStringLiteral("SimpleTag - TagName"),
                           QStringLiteral("SimpleTag - ") + GetCmpText(Cmp::StringOrBinary),
                           QStringLiteral("SimpleTag - TagString/Binary"),
                           QStringLiteral("SimpleTag - ") + GetCmpText(Cmp::Language),
                           QStringLiteral("SimpleTag - ") + GetCmpText(Cmp::DefaultLanguage),
                           QStringLiteral("Targets"),
                           QStringLiteral("Targets - TargetTypeValue"),
                           QStringLiteral("Targets - TargetType"),
                           QStringLiteral("Targets - ") + GetCmpText(Cmp::TargetUids2)};
  box->clear();
  // The items start with the "off" icon; the real states are known only once Show receives the
  // flags.
  for (const QString &item : items) box->addItem(ToggleIcon(false), item);
  // Mouse events of an item view arrive at its viewport. Qt calls the filter installed last first,
  // so this one sees a release before the combo box's own filter, which would choose the item and
  // close the popup.
  box->view()->viewport()->installEventFilter(this);
}

void TUseTagValues_PoM::UpdateIcons() {
  if (!ComboBox || !Values)
    return;
  for (int item = 0; item < ComboBox->count(); ++item)
    if (bool *flag = UseTagValuesFlag(*Values, item))
      ComboBox->setItemIcon(item, ToggleIcon(*flag));
}

// Flips the caller's flag in place, so the next ApplyProfile uses it without any confirmation.
void TUseTagValues_PoM::Toggle(int item) {
  if (!Values)
    return;
  if (bool *flag = UseTagValuesFlag(*Values, item)) {
    *flag = !*flag;
    if (ComboBox)
      ComboBox->setItemIcon(item, ToggleIcon(*flag));
  }
}

// Keeps a pointer to the caller's flags, not a copy, so they must live as long as the list can be
// clicked.
void TUseTagValues_PoM::Show(TUseTagValues &values, QWidget *anchor) {
  Values = &values;
  UpdateIcons();
  if (!ComboBox)
    return;
  // A child widget is moved in its parent's coordinates, so the point two pixels right of the
  // anchor goes through global coordinates first.
  if (anchor && ComboBox->parentWidget())
    ComboBox->move(
        ComboBox->parentWidget()->mapFromGlobal(anchor->mapToGlobal(QPoint(anchor->width() + 2, 0))));
  ComboBox->show();
  ComboBox->raise();
  ComboBox->showPopup();
}

bool TUseTagValues_PoM::eventFilter(QObject *watched, QEvent *event) {
  if (ComboBox && watched == ComboBox->view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QModelIndex index = ComboBox->view()->indexAt(mouse->position().toPoint());
    // A release at x = 22 still toggles the item; at x = 23 it goes on to the combo box as a
    // normal choice.
    if (index.isValid() && mouse->position().x() <= kCheckArea) {
      Toggle(index.row());
      return true;  // the list stays open
    }
  }
  return QObject::eventFilter(watched, event);
}

// ---- Panel

TMkTagsProfiles::TMkTagsProfiles(const TMkToolsTagsControls &controls, TMT_Tags *editor, TFrm_uvo *window,
                                 const TWindowOptions &options)
    : QObject(editor ? static_cast<QObject *>(editor) : window),
      UseTagValues(std::make_unique<TUseTagValues>()),
      m_editor(editor),
      m_window(window),
      m_options(options),
      m_controls(controls),
      m_ui(controls.Profiles),
      m_list(controls.Profiles.VST_MkTagsProfiles),
      m_served(window ? window->SharedHosts() : nullptr, this) {
  // A configured folder is used only if it exists. Otherwise the default below the program's home
  // takes its place and also replaces the setting, so Folder and Reload see the same path.
  QString folder = Folder();
  if (folder.isEmpty() || !QDir(folder).exists()) {
    const QString home = !ProgramFolders().App.isEmpty()
                             ? ProgramFolders().App
                             : FindWritableHome(QCoreApplication::applicationDirPath());
    folder = QDir(home).filePath(QStringLiteral("Data/Matroska/Tags/Profiles"));
    // The store does not make its folder; the program's own default is made here so that the
    // first profile can be added.
    QDir().mkpath(folder);
    TagsProfilesSettings().Folder = folder;
  }
  Store = std::make_unique<TMatroskaTagsProfiles>(folder);
  m_model = new TProfilesListModel(Store, this);
  TTagsProfilesTree *list = m_ui.VST_MkTagsProfiles;
  list->setModel(m_model);

  connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex &current) { focusChanged(current.isValid() ? current.row() : -1); });
  connect(list, &QTreeView::doubleClicked, this, [this] { ApplyProfile(false); });
  // mouseUp is used because clicked comes only for the left button: button 0 applies the profile,
  // button 1 opens the list of values to use.
  connect(m_ui.SpB_MkTagsProfiles_ApplyData, &TSpeedButton::mouseUp, this,
          [this](QObject *, int button, Qt::KeyboardModifiers) {
            if (button == 0)
              ApplyProfile(false);
            else if (button == 1)
              ShowUseTagValuesList(*UseTagValues);
          });
  connect(m_ui.SpB_MkTagsProfiles_Append, &QToolButton::clicked, this, [this] { AppendProfile(false); });
  connect(m_ui.SpB_MkTagsProfiles_NameChange, &QToolButton::clicked, this,
          [this] { RenameProfile(m_ui.LaE_MkTagsProfiles_Name->edit()->text()); });
  connect(m_ui.SpB_MkTagsProfiles_Add, &QToolButton::clicked, this, [this] { AddProfile(); });
  connect(m_ui.SpB_MkTagsProfiles_Del, &QToolButton::clicked, this, [this] { DeleteProfile(); });
  connect(m_ui.ChB_MkTagsProfiles_ActRngALL, &QCheckBox::toggled, this, [this](bool on) { AllTabs = on; });
  // A profile chosen with the mouse takes no letter typed next for the list's keys (A appends
  // it to the tags) until the user presses Escape or moves in the list with the keys.
  GuardTypingAfterMouseChoice(list);
  // Keys of the list and the name edit reach the window's key handler, which passes them on.
  if (window) {
    for (QWidget *component : std::initializer_list<QWidget *>{list, m_ui.LaE_MkTagsProfiles_Name->edit()}) {
      component->setProperty("hotkeyComponent", QVariant::fromValue<QObject *>(component));
      component->installEventFilter(window);
    }
  }
}

// The list widget can outlive the panel, while the model is the panel's child and goes with it, so
// the list has to let go of the model first.
TMkTagsProfiles::~TMkTagsProfiles() {
  // The window may have freed the list already when it closes.
  if (m_list)
    m_list->setModel(nullptr);
  Store.reset();  // writes a changed order
}

QString TMkTagsProfiles::Folder() {
  return TagsProfilesSettings().Folder;
}

// The tab is brought to the front on every call, but the list is filled and its first row focused
// only once, so reopening the panel keeps the user's selection.
void TMkTagsProfiles::Show() {
  TPageControl *settings = m_controls.PgC_MT_Edit_Settings;
  TTabSheet *sheet = m_ui.TaS_MT_Edit_MTProfiles;
  settings->setTabVisible(settings->indexOf(sheet), true);
  if (settings->currentWidget() != sheet)
    settings->setCurrentWidget(sheet);
  if (m_opened)
    return;
  m_opened = true;
  m_ui.Pan_MkTagsProfilesStart->hide();
  m_ui.Pan_MkTagsProfiles->show();
  listModel(m_model)->Reset();
  FocusRow(0);
  if (m_ui.VST_MkTagsProfiles->isVisible())
    m_ui.VST_MkTagsProfiles->setFocus(Qt::OtherFocusReason);
}

// The three selection fields are cleared first because they refer to profiles of the old store,
// which is about to be destroyed. The last reset announces the new store's rows, and FocusRow sets
// the selection again.
void TMkTagsProfiles::Reload() {
  const QString folder = Folder();
  SelectedProfile = nullptr;
  LastUsedProfile = nullptr;
  SelectedIndex = -1;
  listModel(m_model)->Reset();
  Store.reset();  // writes the old folder's changed order first
  Store = std::make_unique<TMatroskaTagsProfiles>(folder);
  listModel(m_model)->Reset();
  FocusRow(0);
}

// Calls focusChanged itself because Qt sends no currentChanged when the row number stays the same,
// although another profile may now stand there. When the signal does come, focusChanged merely
// runs twice with the same row. An invalid row, such as row 0 of an empty list, clears the
// selection.
void TMkTagsProfiles::FocusRow(int row) {
  const QModelIndex index = m_model->index(row, 0);
  if (!index.isValid()) {
    m_ui.VST_MkTagsProfiles->selectionModel()->clear();
    focusChanged(-1);
    return;
  }
  m_ui.VST_MkTagsProfiles->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  focusChanged(row);
}

// Keeps SelectedProfile and SelectedIndex in step: without a profile the index is -1. In that case
// the info text is cleared, but the name edit keeps what was typed, so it can still name a new
// profile.
void TMkTagsProfiles::focusChanged(int row) {
  SelectedProfile = Store ? Store->GetProfile(row) : nullptr;
  SelectedIndex = SelectedProfile ? row : -1;
  if (!SelectedProfile) {
    m_ui.Mem_MkTagsProfiles_Info->clear();
    return;
  }
  m_ui.Mem_MkTagsProfiles_Info->setPlainText(
      SelectedProfile->Tags->GetText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  m_ui.LaE_MkTagsProfiles_Name->edit()->setText(SelectedProfile->Name);
}

void TMkTagsProfiles::rowsChanged() {
  listModel(m_model)->Changed();
  m_ui.VST_MkTagsProfiles->viewport()->update();
}

// With useLast the remembered profile comes back unchanged. Otherwise the selected one is
// remembered, even when it is null, so a call without a selection also forgets the last profile.
TMatroskaTagsProfile *TMkTagsProfiles::chooseProfile(bool useLast) {
  if (useLast)
    return LastUsedProfile;
  LastUsedProfile = SelectedProfile;
  return SelectedProfile;
}

// Writes the profile's values into tags that already exist, limited by the UseTagValues flags. It
// needs a current tab even when AllTabs is on, because the focused element is shown there
// afterwards.
void TMkTagsProfiles::ApplyProfile(bool useLast) {
  TMatroskaTagsProfile *profile = chooseProfile(useLast);
  TMT_Tags *editor = m_editor;
  if (!profile || !editor || !editor->CurrentTab())
    return;
  TMT_TagsTab *current = editor->CurrentTab();
  bool applied = false;
  // Tabs without tags are skipped: with three tabs, one of them empty, two are changed. If nothing
  // was changed, no success message appears.
  if (AllTabs) {
    for (const auto &tab : editor->TagsTabs)
      if (tab->Tags->Count() > 0) {
        profile->ApplyTo(*tab->Tags, *UseTagValues);
        tab->Model->RefreshCells();
        applied = true;
      }
  } else if (current->HasNodes()) {
    profile->ApplyTo(*current->Tags, *UseTagValues);
    current->Model->RefreshCells();
    applied = true;
  }
  if (!applied)
    return;
  editor->ShowFocusedElement(current);
  ShowStatus(m_window, m_options.ColorOK, GetDlgText(Dlg::ProfileDataSuccessfullyApplied), true);
}

// Unlike ApplyProfile this adds the profile's tags, so it also works on empty tabs and opens a new
// tab when there is none.
void TMkTagsProfiles::AppendProfile(bool useLast) {
  TMatroskaTagsProfile *profile = chooseProfile(useLast);
  TMT_Tags *editor = m_editor;
  if (!profile || !editor)
    return;
  if (!editor->CurrentTab())
    editor->NewTagsTab(false);
  // Asked for again, as NewTagsTab may have left the editor without a tab.
  TMT_TagsTab *current = editor->CurrentTab();
  if (!current)
    return;
  for (const auto &tab : editor->TagsTabs) {
    if (!AllTabs && tab.get() != current)
      continue;
    profile->AppendTo(*tab->Tags);
    // Appending brings new elements, so the tree is filled again instead of just having its cells
    // refreshed as in ApplyProfile.
    tab->FillTree(true);
  }
  editor->ShowFocusedElement(current);
  ShowStatus(m_window, m_options.ColorOK, GetDlgText(Dlg::TagsProfileSuccessfullyAppended), true);
}

// Checks a name for both adding and renaming. An empty name fails silently, the other failures
// show a message. The listed characters are the ones Windows forbids in file names, and a
// profile's name is also used for its file.
bool TMkTagsProfiles::ValidateName(const QString &name) {
  if (name.isEmpty())
    return false;
  static const QString invalid = QStringLiteral("\\/:*?<>|\"");
  for (const QChar c : name)
    if (invalid.contains(c)) {
      ShowStatus(m_window, m_options.ColorError, GetDlgText(Dlg::ProfileNameNotContainCharacters), true);
      return false;
    }
  if (Store->NameExists(name)) {
    ShowStatus(m_window, m_options.ColorError, GetDlgText(Dlg::ProfileNameExistsProfileName), true);
    return false;
  }
  return true;
}

void TMkTagsProfiles::AddProfile() {
  TMT_Tags *editor = m_editor;
  if (!editor || !editor->CurrentTab())
    return;
  // The edit holds the focused profile's name until the user changes it, so adding without typing
  // a new name normally ends in the message about an existing name.
  const QString name = m_ui.LaE_MkTagsProfiles_Name->edit()->text();
  if (!ValidateName(name))
    return;
  if (!Store->AddProfile(name, *editor->CurrentTab()->Tags)) {
    // A file of that name that is not a profile (it could not be read) blocks the name too.
    ShowErrorText(
        this, Store->ErrorText.isEmpty() ? GetDlgText(Dlg::ProfileNameExistsProfileName) : Store->ErrorText);
    return;
  }
  // The reset makes the list lose its current row, so the focus has to be set again.
  listModel(m_model)->Reset();
  FocusRow(0);
  ShowStatus(m_window, m_options.ColorOK, GetDlgText(Dlg::CurrentMatroskaTagsAddedProfile), true);
}

void TMkTagsProfiles::RenameProfile(const QString &name) {
  // The selection is tested first, so without a profile no message about the name appears.
  if (!SelectedProfile || !ValidateName(name))
    return;
  if (!Store->RenameProfile(SelectedProfile, name))
    return;
  rowsChanged();
  ShowStatus(m_window, m_options.ColorOK, GetDlgText(Dlg::ProfileNameChangedSuccessfully), true);
}

void TMkTagsProfiles::DeleteProfile() {
  if (!SelectedProfile)
    return;
  const int index = SelectedIndex;
  const int count = Store->Count();
  // Chooses the row to focus after the deletion. Of three profiles, deleting row 0 leaves the
  // focus on row 0, deleting row 2 moves it to row 1; deleting the only profile gives -1, which
  // clears the selection.
  int next = -1;
  if (count >= 2)
    next = index + 1 < count ? index : index - 1;  // the next row moves up into this place
  // Both pointers are dropped before the store deletes the profile, since they would dangle and a
  // later call with useLast would use freed memory.
  if (LastUsedProfile == SelectedProfile)
    LastUsedProfile = nullptr;
  SelectedProfile = nullptr;
  SelectedIndex = -1;
  Store->DeleteProfile(index);
  listModel(m_model)->Reset();
  FocusRow(next);
}

// Gives the index the dragged profile will have after the move, when its old place has closed up.
// From row 1, a drop above row 3 gives 2 and a drop below it gives 3; from row 3, a drop below row
// 1 gives 2. A drop on a row takes that row's place, and empty space means the last place.
int TMkTagsProfiles::DropPosition(int target, int side) const {
  const int from = SelectedIndex;
  if (target < 0)
    return Store->Count() - 1;
  if (side < 0 && target > from)
    return target - 1;
  if (side > 0 && target < from)
    return target + 1;
  return target;
}

// Refuses drops that would change nothing: row 1 dropped above row 2 gives position 1 again. A
// target of -1 passes the first check because it stands for the end of the list.
bool TMkTagsProfiles::CanDrop(int target, int side) const {
  if (SelectedIndex < 0 || target >= Store->Count())
    return false;
  const int to = DropPosition(target, side);
  return to >= 0 && to != SelectedIndex;
}

void TMkTagsProfiles::DropProfile(int target, int side) {
  if (!CanDrop(target, side))
    return;
  // Worked out before the move, as DropPosition depends on SelectedIndex, which stays at the old
  // row until FocusRow updates it.
  const int to = DropPosition(target, side);
  Store->MoveProfile(SelectedIndex, to);
  rowsChanged();
  // The dragged profile stays focused at its new place.
  FocusRow(to);
}

// The labeled edit and its inner edit both count, because either may be given as the sender.
bool TMkTagsProfiles::OwnsComponent(const QObject *component) const {
  if (!component)
    return false;
  TLabeledEdit *name = m_ui.LaE_MkTagsProfiles_Name;
  return component == m_ui.VST_MkTagsProfiles.get() || component == name || component == name->edit();
}

// Runs the command bound to a key pressed in the list or the name edit. A recognised command
// counts as handled even if it finds nothing to do, and key is then set to 0 so that the caller
// can see it was used up. The namespace prefix is needed because this method hides the global of
// the same name.
bool TMkTagsProfiles::HotKeys(QObject *sender, int &key, Qt::KeyboardModifiers shift) {
  if (!quillon::HotKeys || !OwnsComponent(sender))
    return false;
  const bool fromList = sender == m_ui.VST_MkTagsProfiles.get();
  // The list and the name edit have separate groups of hotkeys, so one key can mean different
  // things in each. The branches below test the source again and run a command only from its own
  // control.
  const QString command = quillon::HotKeys->FindHotkeyCommand(
      QStringLiteral("Matroska Tags Profile"),
      fromList ? QStringLiteral("VST - Tags Profiles") : QStringLiteral("LaE - Profile Name"),
      QtKeyToVirtualKey(key), shift);
  bool handled = true;
  if (fromList && command == QLatin1String("Delete Tags Profile"))
    DeleteProfile();
  else if (fromList && command == QLatin1String("Apply Tags Profile"))
    ApplyProfile(false);
  else if (fromList && command == QLatin1String("Append Tags Profile"))
    AppendProfile(false);
  else if (!fromList && command == QLatin1String("Change Profile Name"))
    RenameProfile(m_ui.LaE_MkTagsProfiles_Name->edit()->text());
  else if (!fromList && command == QLatin1String("Add Tags Profile"))
    AddProfile();
  else
    handled = false;
  if (handled)
    key = 0;
  return handled;
}

// ---- The one panel

TMkTagsProfiles *OpenTagsProfiles(TFrm_uvo *window, TMT_Tags *editor, const TWindowOptions &options) {
  NoteRoutine("OpenTagsProfiles");
  // A reference, so the assignment below fills the shared pointer that the list's drag handlers
  // read.
  QPointer<TMkTagsProfiles> &panel = panelPointer();
  // The window is needed only for building; an existing panel is shown even without one. The
  // editor and options passed in are likewise used only when the panel is built.
  if (!panel && !window)
    return nullptr;
  if (!panel) {
    // The panel lies on the Matroska tools page, built on its first showing.
    window->BuildPage(MkToolsPageKey);
    try {
      panel = new TMkTagsProfiles(window->PageControls<TMkToolsTagsControls>(), editor, window, options);
    } catch (const std::exception &e) {
      // If the constructor throws, nothing is assigned and the shared pointer stays null, so the
      // next call tries to build the panel again.
      ShowErrorText(window, QString::fromLocal8Bit(e.what()));
      return nullptr;
    }
  }
  panel->Show();
  return panel;
}

void TMkTagsProfiles::ShowUseTagValuesList(TUseTagValues &values) {
  // The list is made on first use; it lives with its box.
  if (!m_useValuesList)
    m_useValuesList = new TUseTagValues_PoM(m_ui.CBE_MkTags_UseTagValues);
  // The flags are handed over on every call, so the icons show their present state each time the
  // list opens.
  m_useValuesList->Show(values, m_ui.SpB_MkTagsProfiles_ApplyData);
}

}  // namespace quillon
