/*
 * Builds and runs the window that lists the title profiles of a disc kind, rates them against the
 * opened title and lets the user apply, add, rename, delete and reorder them. The tree passes
 * mouse, key and drop events to TDisc_Title_Profiles, which carries them out on Store. The model
 * reads Store directly and keeps no copy, so a change to Store has to be followed by Reset or
 * RowsChanged. While a rebuild runs, Updating is set and the names show blank. The user's choice
 * is left in Applied and Chosen, and TSharedTitleProfiles creates the panel at its first use.
 */
#include "disc/profiles/DiscTitleProfilesPanel.h"

#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/MouseChoiceKeys.h"
#include "shell/app/StatusDialogs.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/texts/AccessibleNames.h"
#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"
#include "shell/window/WindowImages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quillon {

namespace {

const QString kHotkeyGroup = QStringLiteral("Disc Title Proflies");  // the stored group name, as it is
// The two component names tell the hotkey lookup whether the tree or the name field had the key.
const QString kTreeComponent = QStringLiteral("VST - Title Profiles");
const QString kNameComponent = QStringLiteral("LaE - Profile Name");
const QString kRowMime = QStringLiteral("application/x-quillon-title-profile-row");

}  // namespace

// The upper bounds are inclusive: 30 gives 120 and 31 gives 121. A full match (0) and a full
// mismatch (100) have images of their own, and values above 100 give -1, no image.
int MismatchImageIndex(uint8_t mismatch) {
  if (mismatch == 0)
    return 63;
  if (mismatch <= 30)
    return 120;
  if (mismatch <= 45)
    return 121;
  if (mismatch <= 55)
    return 122;
  if (mismatch <= 70)
    return 123;
  if (mismatch <= 99)
    return 124;
  if (mismatch == 100)
    return 125;
  return -1;
}

// ---- Tree ---------------------------------------------------------------------------------------

TDiscTitleProfilesTree::TDiscTitleProfilesTree(QWidget *parent) : TProfilesListView(parent) {}

void TDiscTitleProfilesTree::mousePressEvent(QMouseEvent *event) {
  // Right and middle clicks select the node under the pointer before their release acts on it.
  if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
      setCurrentIndex(index);
    // The press ends here, so QTreeView starts no selection or drag of its own for these buttons.
    event->accept();
    return;
  }
  QTreeView::mousePressEvent(event);
}

void TDiscTitleProfilesTree::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton)
    event->accept();
  else
    QTreeView::mouseReleaseEvent(event);
  // Sent last, when the tree is done with the event, because the panel may delete the row or close
  // the window in answer.
  emit mouseUp(mouseButtonCode(event->button()));
}

// The panel hears of the key before the tree handles it, so a command acts on the row that was
// current when the key went down, not on one an arrow key moves to.
void TDiscTitleProfilesTree::keyPressEvent(QKeyEvent *event) {
  emit keyPressed(event->key(), event->modifiers());
  if (!event->isAccepted())
    return;
  QTreeView::keyPressEvent(event);
}

// Fills in the row and the side of it the pointer is at. Over the empty area the row is -1 and the
// mode NoNode, which the panel takes as a move to the end.
bool TDiscTitleProfilesTree::dropTarget(QDropEvent *event, int &target, TProfileDropMode &mode) {
  if (event->source() != this)
    return false;  // only the tree's own nodes are moved
  const QModelIndex index = indexAt(event->position().toPoint());
  target = index.isValid() ? index.row() : -1;
  switch (index.isValid() ? dropIndicatorPosition() : QAbstractItemView::OnViewport) {
    case QAbstractItemView::AboveItem:
      mode = TProfileDropMode::Above;
      break;
    case QAbstractItemView::BelowItem:
      mode = TProfileDropMode::Below;
      break;
    case QAbstractItemView::OnItem:
      mode = TProfileDropMode::OnNode;
      break;
    default:
      mode = TProfileDropMode::NoNode;
      break;
  }
  return true;
}

// Answers no until SetPanel has been called, as only the panel knows which moves change anything.
bool TDiscTitleProfilesTree::canDrop(QDropEvent *event) {
  int target = -1;
  TProfileDropMode mode = TProfileDropMode::NoNode;
  return dropTarget(event, target, mode) && m_panel && m_panel->CanDrop(target, mode);
}

void TDiscTitleProfilesTree::drop(QDropEvent *event) {
  int target = -1;
  TProfileDropMode mode = TProfileDropMode::NoNode;
  if (m_panel && dropTarget(event, target, mode))
    m_panel->DropProfile(target, mode);
}

// ---- Model --------------------------------------------------------------------------------------

TDiscTitleProfilesModel::TDiscTitleProfilesModel(const TDiscTitleProfiles *store, const bool *updating,
                                                 QObject *parent)
    : QAbstractListModel(parent), m_store(store), m_updating(updating) {}

// A valid parent is a profile, and profiles have no children; without this the view would find the
// whole list again under each row.
int TDiscTitleProfilesModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : m_store->Count();
}

QVariant TDiscTitleProfilesModel::data(const QModelIndex &index, int role) const {
  const TTitleProfile *profile = m_store->GetProfile(index.row());
  if (!profile)
    return {};
  switch (role) {
    case Qt::DisplayRole:
      // RowsChanged, sent once Updating is off again, makes the view ask for the names anew.
      return *m_updating ? QString() : profile->Name;
    case Qt::DecorationRole: {
      const QIcon icon = WindowImage(kImL16, MismatchImageIndex(profile->Mismatch));
      return icon.isNull() ? QVariant() : QVariant(icon);
    }
    // Gives out the bare index, so the chosen image can be told without comparing icons.
    case ImageIndexRole:
      return MismatchImageIndex(profile->Mismatch);
    default:
      return {};
  }
}

Qt::ItemFlags TDiscTitleProfilesModel::flags(const QModelIndex &index) const {
  // The area below the rows has an invalid index; it must accept drops for a profile to be dragged
  // to the end.
  if (!index.isValid())
    return Qt::ItemIsDropEnabled;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList TDiscTitleProfilesModel::mimeTypes() const {
  return {kRowMime};
}

// The caller owns the returned object. Qt starts no drag without one, but the move itself goes by
// the tree's focused row, not by the number stored here.
QMimeData *TDiscTitleProfilesModel::mimeData(const QModelIndexList &indexes) const {
  auto *data = new QMimeData;
  data->setData(kRowMime, indexes.isEmpty() ? QByteArray() : QByteArray::number(indexes.first().row()));
  return data;
}

// Call it after Store has changed. The view loses its current row and selection, so callers focus
// a row again afterwards.
void TDiscTitleProfilesModel::Reset() {
  beginResetModel();
  endResetModel();
}

// Meant for changes that keep the number of rows; the current row stays. An empty list has no
// first or last index to report.
void TDiscTitleProfilesModel::RowsChanged() {
  if (rowCount() > 0)
    emit dataChanged(index(0), index(rowCount() - 1));
}

// ---- Panel --------------------------------------------------------------------------------------

TDiscTitleProfilesSheet BuildDiscTitleProfilesPanel(QWidget *parent) {
  auto *panel = Make<TPanel>(parent, QStringLiteral("Pan_DiscTitleProfiles"));
  auto *layout = new QHBoxLayout(panel);
  layout->setContentsMargins(6, 6, 6, 6);
  auto *tree = Make<TDiscTitleProfilesTree>(panel, QStringLiteral("VST_DiscTitleProfiles"));
  layout->addWidget(tree, 1);

  auto *side = new QWidget(panel);
  auto *sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  // The visible way to a first profile: an empty list otherwise offers nothing to click.
  auto *add = Make<TSpeedButton>(side, QStringLiteral("SpB_DTProfiles_Add"));
  add->setToolButtonStyle(Qt::ToolButtonTextOnly);
  sideLayout->addWidget(add, 0, Qt::AlignLeft);
  auto *nameRow = new QHBoxLayout;
  TLabeledEdit *name = AddLabeledEdit(side, QStringLiteral("LaE_DTProfiles_Name"));
  nameRow->addWidget(name, 1);
  auto *button = Make<TSpeedButton>(side, QStringLiteral("SpB_DTProfiles_ChangeName"));
  button->setIconSize(QSize(24, 24));
  nameRow->addWidget(button, 0, Qt::AlignBottom);
  sideLayout->addLayout(nameRow);
  auto *tracksLabel = Make<QLabel>(side, QStringLiteral("Lbl_DTProfiles_Tracks"));
  sideLayout->addWidget(tracksLabel);
  auto *memo = Make<QPlainTextEdit>(side, QStringLiteral("Mem_DTProfiles_Tracks"));
  // The memo only displays the tracks of the current profile; without wrapping each track stays on
  // one line.
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  sideLayout->addWidget(memo, 1);
  layout->addWidget(side, 1);
  // The initialisers have to follow the order in which the struct declares its members.
  return TDiscTitleProfilesSheet{
      .Pan_DiscTitleProfiles = panel,
      .VST_DiscTitleProfiles = tree,
      .SpB_DTProfiles_Add = add,
      .LaE_DTProfiles_Name = name,
      .SpB_DTProfiles_ChangeName = button,
      .Lbl_DTProfiles_Tracks = tracksLabel,
      .Mem_DTProfiles_Tracks = memo,
  };
}

using P = TTextProperty;

// The captions of the panel's controls, written again on each language switch.
constexpr TCaptionRow<TDiscTitleProfilesSheet> kDiscTitleProfilesSheetCaptions[] = {
    {ControlOf<&TDiscTitleProfilesSheet::LaE_DTProfiles_Name>, P::EditLabelCaption, -1, "{ProfileName}"},
    {ControlOf<&TDiscTitleProfilesSheet::Lbl_DTProfiles_Tracks>, P::Caption, -1, "{TracksInfo}"},
    {ControlOf<&TDiscTitleProfilesSheet::SpB_DTProfiles_ChangeName>, P::Caption, -1, "{ChangeName}"},
};

// The add button is not in the table; applyCaptions writes its text.
void DeclareSheet(const TDiscTitleProfilesSheet &sheet) {
  DeclareCaptions(sheet, TTextSection::Auxiliary, kDiscTitleProfilesSheetCaptions);
}

TDisc_Title_Profiles::TDisc_Title_Profiles(const QString &folder, QWidget *windowParent) {
  m_window = new QDialog(windowParent);
  m_window->setObjectName(QStringLiteral("Frm_DiscTitleProfiles"));
  m_window->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The panel's width rules of the auxiliary window: a fixed 700 pixels.
  m_window->setFixedWidth(700);
  m_window->resize(700, 440);
  m_window->setMinimumHeight(440);
  auto *layout = new QVBoxLayout(m_window);
  layout->setContentsMargins(0, 0, 0, 0);
  m_ui.emplace(Declared(BuildDiscTitleProfilesPanel(m_window)));
  layout->addWidget(m_ui->Pan_DiscTitleProfiles);
  // The window owns the controller from here on, so deleting the window deletes both. Deleting
  // only the controller would leave the window behind.
  setParent(m_window);

  Tree = m_ui->VST_DiscTitleProfiles;
  Tree->SetPanel(this);
  ChangeNameButton = m_ui->SpB_DTProfiles_ChangeName;
  AddButton = m_ui->SpB_DTProfiles_Add;
  // Stays off until ShowProfiles is given a title's profile that is not added at once.
  AddButton->setEnabled(false);
  m_nameEdit = m_ui->LaE_DTProfiles_Name->edit();
  ChangeNameButton->setIcon(WindowImage(kImL24, 18));

  Store = std::make_unique<TDiscTitleProfiles>(folder);
  // The model keeps pointers to Store's object and to Updating, so Store must not be replaced
  // while the model is in use.
  m_model = new TDiscTitleProfilesModel(Store.get(), &Updating, this);
  Tree->setModel(m_model);

  // The selection model comes into being with setModel, so this connection has to follow it;
  // another setModel would need it made again.
  connect(Tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex &current) { onCurrentChanged(current); });
  connect(Tree, &TDiscTitleProfilesTree::mouseUp, this, [this](int button) { onMouseUp(button); });
  connect(Tree, &QTreeView::doubleClicked, this, [this] { ApplyProfile(); });
  connect(Tree, &TDiscTitleProfilesTree::keyPressed, this,
          [this](int key, Qt::KeyboardModifiers modifiers) { onKey(kTreeComponent, key, modifiers); });
  connect(ChangeNameButton, &QToolButton::clicked, this, [this] { ChangeProfileName(); });
  connect(AddButton, &QToolButton::clicked, this, [this] { AddTitleProfile(); });
  // The filter lets the hotkeys of the name field work while the field has the focus.
  m_nameEdit->installEventFilter(this);
  // The tree's keys are commands: a word typed after a mouse choice of a profile runs none.
  GuardTypingAfterMouseChoice(Tree);
  applyCaptions();
}

// Both point at profiles that Store owns, so they are only let go, not deleted.
TDisc_Title_Profiles::~TDisc_Title_Profiles() {
  Current = nullptr;
  Chosen = nullptr;
}

// Runs at construction and again at each showing whose profiles could be loaded, so the texts
// follow a language changed in between.
void TDisc_Title_Profiles::applyCaptions() {
  m_ui->LaE_DTProfiles_Name->setLabelCaption(GetCmpText(Cmp::ProfileName));
  m_ui->Lbl_DTProfiles_Tracks->setText(GetCmpText(Cmp::TracksInfo));
  ChangeNameButton->setToolTip(GetCmpText(Cmp::ChangeName));
  AddButton->setText(GetCmpText(Cmp::AddNewProfile));
  // Without its image the button would be blank, so it shows the caption instead.
  if (ChangeNameButton->icon().isNull())
    ChangeNameButton->setText(GetCmpText(Cmp::ChangeName));
  NameImageButtons(m_window);
}

int TDisc_Title_Profiles::FocusedIndex() const {
  const QModelIndex current = Tree->currentIndex();
  return current.isValid() ? current.row() : -1;
}

// The tree reports a change only if the row differs from the current one; onCurrentChanged then
// fills the memo and the name field.
void TDisc_Title_Profiles::focusRow(int row) {
  const QModelIndex index = m_model->index(row);
  Tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

// Prepares the window but does not open it. With addMode the title's profile goes into Store at
// once, otherwise it waits as the candidate for the add button; a null profile only lists what is
// stored. On false the reason is in Store->ErrorText.
bool TDisc_Title_Profiles::ShowProfiles(std::unique_ptr<TTitleProfile> profile, bool addMode, int page) {
  Applied = false;
  // Store holds the profiles of one disc kind at a time and is loaded again only when the page
  // changes. Chosen and Current point into the old list, so they are cleared before it is
  // replaced.
  if (page != PageCode) {
    PageCode = page;
    Chosen = nullptr;
    Current = nullptr;
    Updating = true;
    const bool loaded = Store->LoadProfiles(page == aeBD2mkv ? dkBluray : dkDVD);
    m_model->Reset();
    Updating = false;
    if (!loaded) {
      PageCode = 0;  // the next showing tries again
      return false;
    }
  }
  // Taken before the pointer is moved on. The profile itself lives on in Store or as the
  // candidate, so the rating can still use it.
  const TTitleProfile *reference = profile.get();
  if (addMode && profile)
    Store->AddProfile(std::move(profile), true);
  // Rated after the add, so that a newly added profile gets its mismatch value too.
  Store->RateProfiles(reference);
  // Opened for a title without adding it: the panel's button can still add it.
  m_candidate = std::move(profile);
  AddButton->setEnabled(m_candidate != nullptr);

  if (!m_window->isVisible())
    m_window->setWindowIcon(WindowImage(kImL16, 126));
  applyCaptions();
  m_window->setWindowTitle(GetCmpText(Cmp::DiscTitleProfiles) + QStringLiteral(": ") +
                           (page == aeBD2mkv ? QStringLiteral("Blu-ray") : QStringLiteral("DVD")));

  Updating = true;
  // A model reset sends no currentChanged, so Current has to be cleared by hand.
  Current = nullptr;
  m_model->Reset();
  // Focusing the first row fills the memo and the name field through onCurrentChanged. An empty
  // list has no row to do that, so the old texts are removed here.
  if (Store->Count() > 0) {
    focusRow(0);
  } else {
    m_ui->Mem_DTProfiles_Tracks->clear();
    m_nameEdit->clear();
  }
  // Must be off before RowsChanged, or the view would fetch blank names again.
  Updating = false;
  m_model->RowsChanged();
  return true;
}

// Uses up the candidate: the button goes off, and a further call finds nothing to add.
void TDisc_Title_Profiles::AddTitleProfile() {
  if (!m_candidate)
    return;
  // The plain pointer is kept because the candidate is handed over to Store before the rating
  // needs it.
  TTitleProfile *added = m_candidate.get();
  Store->AddProfile(std::move(m_candidate), true);
  Store->RateProfiles(added);
  AddButton->setEnabled(false);
  Updating = true;
  m_model->Reset();
  Updating = false;
  focusRow(0);
  m_model->RowsChanged();
  // A new profile is named after the title; the name is there to be changed.
  m_nameEdit->setFocus(Qt::OtherFocusReason);
  m_nameEdit->selectAll();
}

// Gives one line per track, numbered from 1: number, kind, name, language in brackets, then the
// details. A second track that is audio starts with "2." and ends with its delay; video has no
// details.
QString TDisc_Title_Profiles::TrackMemoText(int index) const {
  const TTitleProfile *profile = Store->GetProfile(index);
  if (!profile)
    return {};
  QStringList lines;
  for (int i = 0; i < profile->Tracks.Count(); ++i) {
    const TTitleTrack *track = profile->Tracks[i];
    QString kind, details;
    switch (track->TrackType) {
      case TTitleTrack::ttVideo:
        kind = GetCmpText(Cmp::Video);
        break;
      case TTitleTrack::ttAudio:
        kind = GetCmpText(Cmp::Audio);
        details = QStringLiteral(", ") + GetCmpText(Cmp::Delay) + u'=' + track->Delay;
        break;
      // Any type other than video and audio is described as a subtitle.
      default: {
        kind = GetCmpText(Cmp::Subtitle);
        QString defaultText, compressionText;
        // These two settings can have a third state besides yes and no, while Forced is plain yes
        // or no.
        TriStateToText(track->DefaultFlag, defaultText);
        TriStateToText(track->Compression, compressionText);
        details = QStringLiteral(", ") + GetCmpText(Cmp::Default) + u'=' + defaultText +
                  QStringLiteral(", ") + GetCmpText(Cmp::Compressed) + u'=' + compressionText +
                  QStringLiteral(", ") + GetCmpText(Cmp::Forced) + u'=' + BoolToYesNo(track->Forced);
        break;
      }
    }
    lines << QString::number(i + 1) + u'.' + kind + QStringLiteral(": ") + track->Name +
                 QStringLiteral(" [") + track->Language + u']' + details;
  }
  return lines.join(QStringLiteral("\r\n"));
}

// Keeps Current, the memo and the name field in step with the tree's current row. The memo gets
// plain line feeds in place of the CR LF pairs TrackMemoText joins with.
void TDisc_Title_Profiles::onCurrentChanged(const QModelIndex &current) {
  if (current.isValid()) {
    Current = Store->GetProfile(current.row());
    m_ui->Mem_DTProfiles_Tracks->setPlainText(
        TrackMemoText(current.row()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_nameEdit->setText(Current ? Current->Name : QString());
  } else {
    Current = nullptr;
    m_ui->Mem_DTProfiles_Tracks->clear();
  }
}

void TDisc_Title_Profiles::onMouseUp(int button) {
  if (button == 1)
    ApplyProfile();
  else if (button == 2)
    DeleteProfile();
}

// The component decides which hotkeys apply, so the same key can mean different things in the tree
// and in the name field. The names compared are command names, not captions, and must not be
// translated; a key without a command does nothing here.
void TDisc_Title_Profiles::onKey(const QString &component, int key, Qt::KeyboardModifiers modifiers) {
  if (!HotKeys)
    return;
  const QString command =
      HotKeys->FindHotkeyCommand(kHotkeyGroup, component, QtKeyToVirtualKey(key), modifiers);
  if (command == QLatin1String("Apply Profile"))
    ApplyProfile();
  else if (command == QLatin1String("Delete Profile"))
    DeleteProfile();
  else if (command == QLatin1String("Change Profile Name"))
    ChangeProfileName();
}

// Leaves the result in Applied and Chosen for the caller to read. Chosen points into Store and
// holds until that profile is deleted or another page's profiles are loaded.
void TDisc_Title_Profiles::ApplyProfile() {
  if (!Current)
    return;
  Applied = true;
  Chosen = Current;
  if (m_window->isVisible())
    m_window->accept();
}

void TDisc_Title_Profiles::DeleteProfile() {
  if (!Current)
    return;
  // Neither pointer may outlast the profile, so both are cleared before Store deletes it.
  if (Chosen == Current)
    Chosen = nullptr;
  // Read before Reset, which takes the current row away.
  const int focused = FocusedIndex();
  Updating = true;
  Current = nullptr;
  Store->DeleteProfile(focused);
  m_model->Reset();
  const int count = Store->Count();
  // The profile that moved up gets the focus: deleting row 1 of 5 focuses row 1 again. Deleting
  // the last, row 4, leaves 4 profiles, and the smaller of 4 and 3 focuses the new last row.
  if (count > 0)
    focusRow(std::min(focused, count - 1));
  else
    m_ui->Mem_DTProfiles_Tracks->clear();
  Updating = false;
  m_model->RowsChanged();
  // With nothing left to choose the window closes as cancelled.
  if (count == 0) {
    Applied = false;
    if (m_window->isVisible())
      m_window->reject();
  }
  QApplication::beep();
}

// An empty name changes nothing. The rows stay where they are, so RowsChanged is enough and the
// focus is kept.
void TDisc_Title_Profiles::ChangeProfileName() {
  const QString name = m_nameEdit->text();
  if (!Current || name.isEmpty())
    return;
  Store->RenameProfile(FocusedIndex(), name);
  m_model->RowsChanged();
  QApplication::beep();
}

// Gives the row the dragged profile has after the move. Taking it out shifts the rows below it up
// by one: from row 1 to above row 4 gives 3, from row 4 to above row 1 gives 1. Below works the
// other way round: from row 4 to below row 1 gives 2, from row 1 to below row 4 gives 4.
int TDisc_Title_Profiles::dropIndex(int target, TProfileDropMode mode) const {
  const int from = FocusedIndex();
  switch (mode) {
    case TProfileDropMode::Above:
      return from < target ? target - 1 : target;
    case TProfileDropMode::Below:
      return target < from ? target + 1 : target;
    case TProfileDropMode::OnNode:
      return target;
    case TProfileDropMode::NoNode:
    default:
      return Store->Count() - 1;
  }
}

bool TDisc_Title_Profiles::CanDrop(int target, TProfileDropMode mode) const {
  const int from = FocusedIndex();
  if (from < 0)
    return false;
  // NoNode comes with target -1, so the range check is left out for it.
  if (mode != TProfileDropMode::NoNode && (target < 0 || target >= Store->Count() || target == from))
    return false;
  const int to = dropIndex(target, mode);
  // Refuses drops that would change nothing: row 2 dropped above row 3 comes out as row 2 again.
  return to >= 0 && to != from;
}

void TDisc_Title_Profiles::DropProfile(int target, TProfileDropMode mode) {
  if (!CanDrop(target, mode))
    return;
  // Both rows are worked out before the move, since they depend on the focused row.
  const int from = FocusedIndex();
  const int to = dropIndex(target, mode);
  Store->MoveProfile(from, to);
  // The view is told of changed contents, not of a moved row, so its current row stays at the old
  // place until focusRow.
  m_model->RowsChanged();
  // The moved profile keeps the focus at its new place.
  focusRow(to);
  onCurrentChanged(m_model->index(to));
  Tree->viewport()->update();
}

// The key is looked up as a hotkey and still reaches the field, because the base filter returns
// false.
bool TDisc_Title_Profiles::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_nameEdit && event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    onKey(kNameComponent, key->key(), key->modifiers());
  }
  return QObject::eventFilter(watched, event);
}

// ---- The shared panel ---------------------------------------------------------------------------

void TSharedTitleProfiles::Show(std::unique_ptr<TTitleProfile> profile, bool addMode, int editorCode,
                                QWidget *window) {
  QPointer<TDisc_Title_Profiles> &panel = m_panel;
  // The pointer turns null by itself when the panel is destroyed with its window or the window's
  // parent; the next call then builds a new one.
  if (!panel) {
    // Uses the program's folder if it is already set and otherwise looks for a writable one,
    // starting from the executable's directory.
    const QString home = ProgramFolders().App.isEmpty()
                             ? FindWritableHome(QCoreApplication::applicationDirPath())
                             : ProgramFolders().App;
    panel = new TDisc_Title_Profiles(home, window);
  }
  // If the profiles cannot be loaded, the window stays closed and the error is shown over the
  // calling window.
  if (panel->ShowProfiles(std::move(profile), addMode, editorCode))
    Dialogs().showModalDialog(*panel->Window());
  else
    ShowErrorText(window, panel->Store->ErrorText);
}

void TSharedTitleProfiles::Free() {
  if (m_panel)
    delete m_panel->Window();  // the controller is a child of its window
  m_panel = nullptr;
}

}  // namespace quillon
