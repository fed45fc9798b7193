/*
 * Builds the cutting and joining panel of the auxiliary window and ties its controls to one
 * cutting plan, which the caller passes in and which is held only by pointer. Three lists (cut
 * times, resulting parts, key frames) read straight from that plan, so whoever changes the plan
 * must then reset or repaint the matching model. OpenPanel is the way in: it binds the plan,
 * brings the controls in line with it and blocks while the window is shown modally. Handlers write
 * each edit to the plan at once, so closing has nothing left to save. A worker thread can index
 * the title's video; its queued end signal loads the index as key frames, whose times feed the cut
 * time edit.
 */
#include "disc/cutjoin/CutJoinPanel.h"

#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "services/disc/cutjoin/CutTimeCheck.h"
#include "services/disc/cutjoin/DGIndexNVThread.h"
#include "services/disc/jobs/CuttingJoin.h"
#include "services/disc/tools/DGIndexNV.h"
#include "shell/app/AppCore.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/texts/AccessibleNames.h"
#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"
#include "shell/window/WindowImages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace quillon {

namespace {

constexpr int kWindowIcon = 114;
// Pictures of the lists (ImL_16).
constexpr int kRangeStartImage = 36, kRangeEndImage = 37;
constexpr int kJoinedImage = 5, kNotJoinedImage = 7;
// A left release this far into the part list's first column lands on the join picture.
constexpr int kJoinImageArea = 24;
// The name is fixed, so a second run for the same index folder targets the same path as the first.
const QString kIndexFileName = QStringLiteral("DGIndexNV.dgi");

// Makes a tree view look and act like a flat table. Uniform row heights let Qt measure one row
// instead of each, which counts for long key frame lists.
TCutJoinTree *makeList(QWidget *parent, const char *name) {
  auto *list = Make<TCutJoinTree>(parent, QLatin1String(name));
  list->setRootIsDecorated(false);
  list->setItemsExpandable(false);
  list->setUniformRowHeights(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setAllColumnsShowFocus(true);
  return list;
}

// Picture and text side by side is only the starting style; the delete and stop buttons are
// switched to picture only after they are made.
TSpeedButton *makeButton(QWidget *parent, const char *name, int iconSize) {
  auto *button = Make<TSpeedButton>(parent, QLatin1String(name));
  button->setIconSize(QSize(iconSize, iconSize));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  return button;
}

}  // namespace

// ---- Lists ----------------------------------------------------------------------------------------

TCutJoinListModel::TCutJoinListModel(Kind kind, QObject *parent)
    : QAbstractTableModel(parent), m_kind(kind) {}

// The plan is not copied, so it must stay alive while it is bound. The swap sits between the begin
// and end of a reset, which makes the views drop indexes that still refer to the old plan. A null
// plan gives an empty list.
void TCutJoinListModel::SetPlan(const TCutting_Join *plan) {
  beginResetModel();
  m_plan = plan;
  endResetModel();
}

// Cells have no children, so a valid parent has no rows. Without a plan the count is 0, and the
// row check in data() relies on that to keep a null plan from being read.
int TCutJoinListModel::rowCount(const QModelIndex &parent) const {
  if (parent.isValid() || !m_plan)
    return 0;
  switch (m_kind) {
    case Kind::CutTimes:
      return int(m_plan->CutTimes.size());
    case Kind::Parts:
      // The smaller of the two numbers counts, so a row can never point past the end of the
      // vector. With a PartCount of 3 and 5 entries, 3 rows show; with 3 and 2, only 2 do.
      return std::min<int>(m_plan->PartCount, int(m_plan->Parts.size()));
    case Kind::KeyFrames:
      return m_plan->KeyFrames ? m_plan->KeyFrames->Count() : 0;
  }
  return 0;
}

int TCutJoinListModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : 2;
}

// Gives the number of a picture, or -1 for none. Cut time rows 0 and 1 get 36 and 37, as the start
// and end of the first range, and rows 2 and 3 repeat the pair. The parts branch reads the plan
// unchecked, so the row must have been tested before, as data() does.
int TCutJoinListModel::imageIndex(const QModelIndex &index) const {
  if (index.column() != 0)
    return -1;
  switch (m_kind) {
    case Kind::CutTimes:
      // A range of the parts mode starts at an even index and ends at an odd one.
      return index.row() % 2 == 0 ? kRangeStartImage : kRangeEndImage;
    case Kind::Parts:
      return m_plan->Parts[std::size_t(index.row())].Join ? kJoinedImage : kNotJoinedImage;
    case Kind::KeyFrames:
      return -1;
  }
  return -1;
}

QVariant TCutJoinListModel::data(const QModelIndex &index, int role) const {
  // This one test covers both a stale row and an unbound plan, since rowCount() is 0 without a
  // plan. Everything below may therefore use m_plan directly.
  if (!index.isValid() || index.row() >= rowCount())
    return {};
  if (role == ImageIndexRole)
    return imageIndex(index);
  if (role == Qt::DecorationRole) {
    const QIcon icon = WindowImage(kImL16, imageIndex(index));
    // A cell without a picture answers with an empty variant rather than a null icon, so the view
    // sees no decoration there.
    return icon.isNull() ? QVariant() : QVariant(icon);
  }
  if (role != Qt::DisplayRole)
    return {};
  const int row = index.row();
  switch (m_kind) {
    case Kind::CutTimes:
      // The time stands in column 1 because column 0 holds the range pictures, and ModeChange
      // hides that column when the times form no ranges.
      return index.column() == 1 ? QVariant(m_plan->CutTimes.at(row)) : QVariant();
    case Kind::Parts:
      // Parts are numbered from 1 for the reader, so row 0 shows "1", while TogglePart still takes
      // the row counted from 0.
      return index.column() == 0 ? QVariant(QString::number(row + 1))
                                 : QVariant(m_plan->Parts[std::size_t(row)].DurationText);
    case Kind::KeyFrames: {
      const TChapterData *frame = m_plan->KeyFrames->GetChapter(row);
      if (!frame)
        return {};
      return index.column() == 0 ? frame->StartText : frame->Name2;
    }
  }
  return {};
}

// Most sections carry a picture and no text; the second parts section has both, and the cut times
// have neither. The text is looked up at each call, so after a language switch the view only has
// to be told to ask again.
QVariant TCutJoinListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal)
    return {};
  if (role == Qt::DisplayRole)
    return m_kind == Kind::Parts && section == 1 ? GetCmpText(Cmp::Parts) : QString();
  if (role != Qt::DecorationRole)
    return {};
  int index = -1;
  if (m_kind == Kind::Parts)
    index = section == 0 ? 9 : 10;
  else if (m_kind == Kind::KeyFrames)
    index = section == 0 ? 10 : 50;
  const QIcon icon = WindowImage(kImL16, index);
  return icon.isNull() ? QVariant() : QVariant(icon);
}

// The plan has already changed by the time this is called; the empty reset makes the view fetch
// the row count and all cells anew. It also clears the current row and the selection, so a caller
// that wants a focused row must set one afterwards.
void TCutJoinListModel::Reset() {
  beginResetModel();
  endResetModel();
}

// For changes that leave the number of rows alone: unlike Reset, it keeps the selection and the
// scroll position. The check avoids building an index for row -1 when the list is empty.
void TCutJoinListModel::Repaint() {
  if (rowCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
}

TCutJoinTree::TCutJoinTree(QWidget *parent) : QTreeView(parent) {}

// A right press makes the row under the pointer current and goes no further, so Qt's own press
// handling does not run for it. KeyFramesMouseUp depends on this: by the time the button is
// released, the pressed key frame's time is already in the edit. A right press on empty space
// leaves the current row as it was.
void TCutJoinTree::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::RightButton) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
      setCurrentIndex(index);
    event->accept();
    return;
  }
  QTreeView::mousePressEvent(event);
}

// The signal comes last, after Qt has finished with a left release, so that listeners find the
// tree in its final state. The point is in viewport coordinates, as indexAt() expects. Listeners
// take code 0 as the left button and 1 as the right.
void TCutJoinTree::mouseReleaseEvent(QMouseEvent *event) {
  const QPoint point = event->position().toPoint();
  const int button = mouseButtonCode(event->button());
  if (event->button() == Qt::RightButton)
    event->accept();
  else
    QTreeView::mouseReleaseEvent(event);
  emit mouseUp(button, point);
}

// ---- Panel ----------------------------------------------------------------------------------------

TCutJoinSheet BuildCutJoinPanel(QWidget *panel) {
  // Only makes and places the controls; pictures are set by initialise() and texts by recaption().
  // Without an explicit tab order, Qt follows the order of creation, so moving a block here also
  // moves it in keyboard navigation.
  auto *layout = new QVBoxLayout(panel);
  layout->setContentsMargins(6, 6, 6, 6);

  auto *top = new QHBoxLayout;
  auto *modeLabel = Make<QLabel>(panel, QStringLiteral("Lbl_Cut_Join_Mode"));
  top->addWidget(modeLabel);
  auto *mode = Make<QComboBox>(panel, QStringLiteral("CoB_Cut_Join_Mode"));
  // The two empty items hold the places that the captions fill by number. Their order is fixed:
  // item 0 means cutting at timestamps and item 1 means parts, and the mode handling compares
  // against these numbers.
  mode->addItems({QString(), QString()});
  mode->setMinimumWidth(220);
  top->addWidget(mode);
  top->addStretch(1);
  TSpeedButton *ok = makeButton(panel, "SpB_Cut_Join_OK", 32);
  top->addWidget(ok);
  TSpeedButton *exit = makeButton(panel, "SpB_Cut_Join_Exit", 32);
  top->addWidget(exit);
  layout->addLayout(top);

  auto *columns = new QHBoxLayout;
  // The stretch gives the three columns all spare height, while the mode row above keeps its own.
  // They share the width 4 : 5 : 5.
  layout->addLayout(columns, 1);

  // Cut times.
  auto *left = new QVBoxLayout;
  auto *cutTimesLabel = Make<QLabel>(panel, QStringLiteral("Lbl_Cut_Join_CutTimes"));
  left->addWidget(cutTimesLabel);
  auto *cutTimes = makeList(panel, "VST_Cut_Join_CutTimes");
  cutTimes->setHeaderHidden(true);
  left->addWidget(cutTimes, 1);
  auto *cutTime = Make<TLabeledEdit>(panel, QStringLiteral("LaE_Cut_Join_CutTime"));
  left->addWidget(cutTime);
  auto *cutButtons = new QHBoxLayout;
  TSpeedButton *add = makeButton(panel, "SpB_Cut_Join_CutTimeAdd", 24);
  cutButtons->addWidget(add);
  auto *del = makeButton(panel, "SpB_Cut_Join_CutTimeDel", 24);
  del->setToolButtonStyle(Qt::ToolButtonIconOnly);
  cutButtons->addWidget(del);
  cutButtons->addStretch(1);
  left->addLayout(cutButtons);
  columns->addLayout(left, 4);

  // Parts.
  auto *middle = new QVBoxLayout;
  auto *partsLabel = Make<QLabel>(panel, QStringLiteral("Lbl_Cut_Join_Parts"));
  middle->addWidget(partsLabel);
  auto *partsPanel = MakeBoxPanel(panel, QStringLiteral("Pan_Cut_Join_Parts"), QBoxLayout::TopToBottom, 0, 4);
  auto *parts = makeList(partsPanel, "VST_Cut_Join_Parts");
  BoxOf(partsPanel)->addWidget(parts, 1);
  auto *partsDirect = Make<QCheckBox>(partsPanel, QStringLiteral("ChB_Cut_Join_PartsDirect"));
  BoxOf(partsPanel)->addWidget(partsDirect);
  auto *partsAuto = Make<QCheckBox>(partsPanel, QStringLiteral("ChB_Cut_Join_PartsAuto"));
  BoxOf(partsPanel)->addWidget(partsAuto);
  auto *playtime = Make<TLabeledEdit>(partsPanel, QStringLiteral("LaE_Cut_Join_NewPlaytime"));
  // The new playing time comes from the plan, so it can be read and copied but not typed.
  playtime->edit()->setReadOnly(true);
  BoxOf(partsPanel)->addWidget(playtime);
  middle->addWidget(partsPanel, 1);
  columns->addLayout(middle, 5);

  // Key frames.
  auto *right = new QVBoxLayout;
  auto *keyFramesLabel = Make<QLabel>(panel, QStringLiteral("Lbl_Cut_Join_DGI_KeyFrames"));
  right->addWidget(keyFramesLabel);
  auto *keyFrames = makeList(panel, "VST_Cut_Join_DGI_KeyFrames");
  right->addWidget(keyFrames, 1);
  auto *indexButtons = new QHBoxLayout;
  TSpeedButton *load = makeButton(panel, "SpB_Cut_Join_DGI_Load", 24);
  indexButtons->addWidget(load);
  TSpeedButton *create = makeButton(panel, "SpB_Cut_Join_DGI_Create", 24);
  indexButtons->addWidget(create);
  auto *stop = makeButton(panel, "SpB_Cut_Join_DGI_Exit", 24);
  stop->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // There is nothing to stop until CreateDGIFile has started a run; onIndexerEnded disables the
  // button again.
  stop->setEnabled(false);
  indexButtons->addWidget(stop);
  indexButtons->addStretch(1);
  right->addLayout(indexButtons);
  columns->addLayout(right, 5);

  // C++ requires these initialisers in the order in which the struct declares its members. A
  // control added to the sheet needs its entry at the matching place.
  return TCutJoinSheet{
      .Lbl_Cut_Join_Mode = modeLabel,
      .CoB_Cut_Join_Mode = mode,
      .SpB_Cut_Join_OK = ok,
      .SpB_Cut_Join_Exit = exit,
      .Lbl_Cut_Join_CutTimes = cutTimesLabel,
      .VST_Cut_Join_CutTimes = cutTimes,
      .LaE_Cut_Join_CutTime = cutTime,
      .SpB_Cut_Join_CutTimeAdd = add,
      .SpB_Cut_Join_CutTimeDel = del,
      .Lbl_Cut_Join_Parts = partsLabel,
      .VST_Cut_Join_Parts = parts,
      .ChB_Cut_Join_PartsDirect = partsDirect,
      .ChB_Cut_Join_PartsAuto = partsAuto,
      .LaE_Cut_Join_NewPlaytime = playtime,
      .Lbl_Cut_Join_DGI_KeyFrames = keyFramesLabel,
      .VST_Cut_Join_DGI_KeyFrames = keyFrames,
      .SpB_Cut_Join_DGI_Load = load,
      .SpB_Cut_Join_DGI_Create = create,
      .SpB_Cut_Join_DGI_Exit = stop,
  };
}

// The names on the accessibility bus of the panel's buttons that show no caption.
constexpr TAccessibleNameRow<TCutJoinSheet> kCutJoinSheetNames[] = {
    {ControlOf<&TCutJoinSheet::SpB_Cut_Join_DGI_Exit>, Cmp::Cancel},
};

using P = TTextProperty;

// The captions of the panel's controls, written again on each language switch.
constexpr TCaptionRow<TCutJoinSheet> kCutJoinSheetCaptions[] = {
    {ControlOf<&TCutJoinSheet::Lbl_Cut_Join_Mode>, P::Caption, -1, "{CuttingMode}"},
    {ControlOf<&TCutJoinSheet::CoB_Cut_Join_Mode>, P::Items, 0, "{AfterSpecificTimestamps}"},
    {ControlOf<&TCutJoinSheet::CoB_Cut_Join_Mode>, P::Items, 1, "{PartsBasedTimestamps}"},
    {ControlOf<&TCutJoinSheet::SpB_Cut_Join_OK>, P::Caption, -1, "{Cutting}"},
    {ControlOf<&TCutJoinSheet::SpB_Cut_Join_Exit>, P::Caption, -1, "{NoCutting}"},
    {ControlOf<&TCutJoinSheet::Lbl_Cut_Join_CutTimes>, P::Caption, -1, "{CuttingTimes}"},
    {ControlOf<&TCutJoinSheet::LaE_Cut_Join_CutTime>, P::EditLabelCaption, -1, "{CuttingTime}"},
    {ControlOf<&TCutJoinSheet::SpB_Cut_Join_CutTimeAdd>, P::Caption, -1, "{Add}"},
    {ControlOf<&TCutJoinSheet::SpB_Cut_Join_CutTimeDel>, P::Caption, -1, "{Delete}"},
    {ControlOf<&TCutJoinSheet::Lbl_Cut_Join_Parts>, P::Caption, -1, "{JoinParts}"},
    {ControlOf<&TCutJoinSheet::ChB_Cut_Join_PartsDirect>, P::Caption, -1, "{JoinImmediately}"},
    {ControlOf<&TCutJoinSheet::ChB_Cut_Join_PartsAuto>, P::Caption, -1, "{JoinAutomatically}"},
    {ControlOf<&TCutJoinSheet::VST_Cut_Join_Parts>, P::Columns, 0, "{Parts}"},
    {ControlOf<&TCutJoinSheet::VST_Cut_Join_Parts>, P::Columns, 1, "{Duration}"},
    {ControlOf<&TCutJoinSheet::LaE_Cut_Join_NewPlaytime>, P::EditLabelCaption, -1, "{NewPlayingTime}"},
    {ControlOf<&TCutJoinSheet::SpB_Cut_Join_DGI_Create>, P::Caption, -1, "{CreateDgi}"},
    {ControlOf<&TCutJoinSheet::SpB_Cut_Join_DGI_Load>, P::Caption, -1, "{LoadDgi}"},
    {ControlOf<&TCutJoinSheet::Lbl_Cut_Join_DGI_KeyFrames>, P::Caption, -1, "{Keyframes}"},
    {ControlOf<&TCutJoinSheet::VST_Cut_Join_DGI_KeyFrames>, P::Columns, 0, "{TimeStamp}"},
    {ControlOf<&TCutJoinSheet::VST_Cut_Join_DGI_KeyFrames>, P::Columns, 1, "{Frame}"},
};

// In the caption rows, -1 addresses the control itself, while 0 and 1 pick an item of the combo
// box or a column of a list.
void DeclareSheet(const TCutJoinSheet &sheet) {
  DeclareAccessibleNames(sheet, kCutJoinSheetNames);
  DeclareCaptions(sheet, TTextSection::Auxiliary, kCutJoinSheetCaptions);
}

// ---- Controller -----------------------------------------------------------------------------------

TCutJoin::TCutJoin(TFrm_DFF *window)
    : QObject(window), m_window(window), m_panel(window->Panel(TAuxPanel::CutJoin)) {
  // Has to come first, because all that follows reaches the controls through m_ui. The controller
  // is a child of the window, which lets CutJoinOf find it and makes it go away with the window.
  m_ui.emplace(Declared(BuildCutJoinPanel(m_panel)));

  // The models start without a plan and so show no rows until OpenPanel binds one.
  m_cutTimesModel = new TCutJoinListModel(TCutJoinListModel::Kind::CutTimes, this);
  m_partsModel = new TCutJoinListModel(TCutJoinListModel::Kind::Parts, this);
  m_keyFramesModel = new TCutJoinListModel(TCutJoinListModel::Kind::KeyFrames, this);
  m_ui->VST_Cut_Join_CutTimes->setModel(m_cutTimesModel);
  m_ui->VST_Cut_Join_Parts->setModel(m_partsModel);
  m_ui->VST_Cut_Join_DGI_KeyFrames->setModel(m_keyFramesModel);
  // Column widths can be set only now: a header has no sections before its view has a model.
  m_ui->VST_Cut_Join_CutTimes->header()->resizeSection(0, 26);
  m_ui->VST_Cut_Join_Parts->header()->resizeSection(0, 60);
  // Time and frame number fit side by side; the list only scrolls down.
  m_ui->VST_Cut_Join_DGI_KeyFrames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_ui->VST_Cut_Join_DGI_KeyFrames->header()->setMinimumSectionSize(40);
  m_ui->VST_Cut_Join_DGI_KeyFrames->header()->resizeSection(0, 140);

  // These signals also fire when code changes the control, not just on a click. Refresh therefore
  // blocks them and sets Updating while it fills the controls.
  connect(m_ui->CoB_Cut_Join_Mode, &QComboBox::currentIndexChanged, this, [this] { ModeChange(); });
  connect(m_ui->ChB_Cut_Join_PartsDirect, &QCheckBox::toggled, this, [this] { PartsDirectChange(); });
  connect(m_ui->ChB_Cut_Join_PartsAuto, &QCheckBox::toggled, this, [this] { PartsAutoChange(); });
  auto clicked = [this](TSpeedButton *button, auto handler) {
    connect(button, &QToolButton::clicked, this, handler);
  };
  clicked(m_ui->SpB_Cut_Join_CutTimeAdd, [this] { CutTimeAddClick(); });
  clicked(m_ui->SpB_Cut_Join_CutTimeDel, [this] { CutTimeDelClick(); });
  clicked(m_ui->SpB_Cut_Join_DGI_Load, [this] { LoadDGIFile(QString()); });
  clicked(m_ui->SpB_Cut_Join_DGI_Exit, [this] { StopIndexer(); });
  // Closing is enough to accept, since the plan has taken each change as it was made.
  clicked(m_ui->SpB_Cut_Join_OK, [this] { m_window->close(); });
  clicked(m_ui->SpB_Cut_Join_Exit, [this] { ExitClick(); });
  // The plain clicked signal does not report a right click, and here the button decides how the
  // index is made, so the release is used instead.
  connect(m_ui->SpB_Cut_Join_DGI_Create, &TSpeedButton::mouseUp, this,
          [this](QObject *, int button, Qt::KeyboardModifiers) {
            if (button == 0 || button == 1)
              CreateDGIFile(button == 1);
          });
  connect(m_ui->VST_Cut_Join_Parts, &TCutJoinTree::mouseUp, this, &TCutJoin::PartsMouseUp);
  connect(m_ui->VST_Cut_Join_DGI_KeyFrames, &TCutJoinTree::mouseUp, this, &TCutJoin::KeyFramesMouseUp);
  // The selection model exists only once the view has a model, and setModel() would replace it.
  // Giving this list another model later would silently lose this connection.
  connect(m_ui->VST_Cut_Join_DGI_KeyFrames->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex &current) { onKeyFrameFocused(current); });
}

// The thread object is a child of this controller and would be deleted with it, and Qt aborts the
// program when a running QThread is destroyed. So the run is asked to stop and waited for first;
// the destructor may block until then.
TCutJoin::~TCutJoin() {
  if (m_indexer) {
    m_indexer->RequestStop();
    m_indexer->wait();
  }
}

// Null before the first run and again once onIndexerEnded has dealt with the end of a run.
TDGIndexNVThread *TCutJoin::Indexer() const {
  return m_indexer.data();
}

// The enabled state of the panel doubles as the mark that this has been done: OpenPanel calls it
// only while the panel is disabled, and the last line enables it. Disabling the panel elsewhere
// would make the next opening run it again.
void TCutJoin::initialise() {
  const std::pair<TSpeedButton *, std::pair<TImageListOf, int>> pictures[] = {
      {m_ui->SpB_Cut_Join_OK, {kImL32, 13}},         {m_ui->SpB_Cut_Join_Exit, {kImL32, 8}},
      {m_ui->SpB_Cut_Join_CutTimeAdd, {kImL24, 16}}, {m_ui->SpB_Cut_Join_CutTimeDel, {kImL24, 8}},
      {m_ui->SpB_Cut_Join_DGI_Create, {kImL24, 39}}, {m_ui->SpB_Cut_Join_DGI_Load, {kImL24, 39}},
      {m_ui->SpB_Cut_Join_DGI_Exit, {kImL24, 38}}};
  for (const auto &[button, picture] : pictures) button->setIcon(WindowImage(picture.first, picture.second));
  m_panel->setEnabled(true);
}

// Runs at each opening, so a language switch between two showings is picked up.
void TCutJoin::recaption() {
  m_ui->Lbl_Cut_Join_Mode->setText(GetCmpText(Cmp::CuttingMode));
  m_ui->Lbl_Cut_Join_CutTimes->setText(GetCmpText(Cmp::CuttingTimes));
  m_ui->Lbl_Cut_Join_Parts->setText(GetCmpText(Cmp::JoinParts));
  // During a run this label carries the percentage, which must not be overwritten; onIndexerEnded
  // puts the plain caption back.
  if (!IndexerRunning)
    m_ui->Lbl_Cut_Join_DGI_KeyFrames->setText(GetCmpText(Cmp::Keyframes));
  m_ui->CoB_Cut_Join_Mode->setItemText(0, GetCmpText(Cmp::AfterSpecificTimestamps));
  m_ui->CoB_Cut_Join_Mode->setItemText(1, GetCmpText(Cmp::PartsBasedTimestamps));
  const std::pair<TSpeedButton *, QString> buttons[] = {
      {m_ui->SpB_Cut_Join_OK, GetCmpText(Cmp::Cutting)},
      {m_ui->SpB_Cut_Join_Exit, GetCmpText(Cmp::NoCutting)},
      {m_ui->SpB_Cut_Join_CutTimeAdd, GetCmpText(Cmp::Add)},
      {m_ui->SpB_Cut_Join_CutTimeDel, GetCmpText(Cmp::Delete)},
      {m_ui->SpB_Cut_Join_DGI_Load, GetCmpText(Cmp::LoadDgi)},
      {m_ui->SpB_Cut_Join_DGI_Create, GetCmpText(Cmp::CreateDgi)}};
  for (const auto &[button, text] : buttons) button->setText(text);
  m_ui->LaE_Cut_Join_CutTime->setLabelCaption(GetCmpText(Cmp::CuttingTime));
  m_ui->LaE_Cut_Join_NewPlaytime->setLabelCaption(GetCmpText(Cmp::NewPlayingTime));
  m_ui->ChB_Cut_Join_PartsDirect->setText(GetCmpText(Cmp::JoinImmediately));
  m_ui->ChB_Cut_Join_PartsAuto->setText(GetCmpText(Cmp::JoinAutomatically));
  // The parts header takes its text from headerData() on demand, so the view has to be told to
  // fetch it again.
  m_partsModel->headerDataChanged(Qt::Horizontal, 0, 1);
  NameImageButtons(m_panel);
}

// White marks a list that can be used, the button face colour one that is locked or empty. Only
// the base colour changes; the rest of the list's palette is kept.
void TCutJoin::setListColor(QWidget *list, bool white) {
  QPalette palette = list->palette();
  palette.setColor(QPalette::Base, toQColor(white ? clWhite : clBtnFace));
  list->setPalette(palette);
}

// The text is worked out by the plan and merely copied here, so this has to follow any change to
// what is joined.
void TCutJoin::showPlaytime() {
  if (CuttingJoin)
    m_ui->LaE_Cut_Join_NewPlaytime->edit()->setText(CuttingJoin->NewPlaytimeText);
}

// For changes that can alter the number of parts. A change to the join marks alone uses Repaint
// instead, which keeps the current row.
void TCutJoin::partsChanged() {
  m_partsModel->Reset();
  showPlaytime();
}

// Blocks until the window closes, and the plan must live at least that long. The pointer is kept
// afterwards and compared by address: the same plan opened again keeps the typed cut time and the
// other control states, while a different one refills everything through Refresh. A null plan is
// ignored.
void TCutJoin::OpenPanel(TCutting_Join *plan) {
  if (!plan)
    return;
  if (!m_panel->isEnabled())
    initialise();
  recaption();
  m_window->SelectPanel(TAuxPanel::CutJoin, kWindowIcon, GetCmpText(Cmp::CuttingAndJoin));
  if (plan != CuttingJoin) {
    CuttingJoin = plan;
    m_cutTimesModel->SetPlan(plan);
    m_partsModel->SetPlan(plan);
    m_keyFramesModel->SetPlan(plan);
    Refresh();
  } else if (plan->Mode == TCutting_Join::ModeNone) {
    // The plan was set to "NO cutting" when the panel closed last; the controls still show
    // a mode, and that is the mode the plan takes again (else "Cutting" would cut nothing).
    plan->SetMode(m_ui->CoB_Cut_Join_Mode->currentIndex() == 1 ? TCutting_Join::ModeParts
                                                               : TCutting_Join::ModeTimestamps);
    partsChanged();
  }
  // Done for a plan that is already bound too, so that the list and its colour follow the key
  // frames the plan holds now.
  m_keyFramesModel->Reset();
  setListColor(m_ui->VST_Cut_Join_DGI_KeyFrames, m_keyFramesModel->rowCount() > 0);

  m_window->ShowModal();
  // The index belongs to this showing; a run still going is not left to end into a plan
  // whose title may be gone by then.
  if (IndexerRunning)
    StopIndexer();
}

// Carries the plan's state into the controls. While Updating is set, the change handlers called
// from here adjust only what is shown or enabled and do not write back to the plan.
void TCutJoin::Refresh() {
  if (!CuttingJoin)
    return;
  Updating = true;
  {
    // With the signal blocked, ModeChange runs exactly once, by the call below. Relying on the
    // signal would miss the case where the index stays the same, for which Qt sends none.
    const QSignalBlocker quiet(m_ui->CoB_Cut_Join_Mode);
    if (CuttingJoin->Mode == TCutting_Join::ModeParts) {
      m_ui->CoB_Cut_Join_Mode->setCurrentIndex(1);
    } else {
      m_ui->CoB_Cut_Join_Mode->setCurrentIndex(0);
      // The combo box has no item for "no cutting", so such a plan takes the mode that item 0
      // stands for; otherwise the display and the plan would disagree.
      if (CuttingJoin->Mode == TCutting_Join::ModeNone)
        CuttingJoin->SetMode(TCutting_Join::ModeTimestamps);
    }
  }
  ModeChange();
  m_cutTimesModel->Reset();
  m_ui->LaE_Cut_Join_CutTime->edit()->clear();
  {
    const QSignalBlocker quietDirect(m_ui->ChB_Cut_Join_PartsDirect);
    const QSignalBlocker quietAuto(m_ui->ChB_Cut_Join_PartsAuto);
    m_ui->ChB_Cut_Join_PartsDirect->setChecked(CuttingJoin->PartsDirect);
    m_ui->ChB_Cut_Join_PartsAuto->setChecked(CuttingJoin->PartsAuto);
  }
  // Comes after the mode is settled, because it reads the plan's mode to decide whether the parts
  // list is locked.
  PartsDirectChange();
  partsChanged();
  Updating = false;
}

// Range pictures and immediate joining belong to the parts mode, so column 0 and the check box
// appear only there. The parts list is locked only when that mode and immediate joining meet: with
// joining immediately on, choosing item 1 greys the list and going back to item 0 frees it.
void TCutJoin::ModeChange() {
  const int item = m_ui->CoB_Cut_Join_Mode->currentIndex();
  m_ui->ChB_Cut_Join_PartsDirect->setVisible(item == 1);
  if (item == 0) {
    m_ui->VST_Cut_Join_CutTimes->setColumnHidden(0, true);
    if (!m_ui->VST_Cut_Join_Parts->isEnabled()) {
      m_ui->VST_Cut_Join_Parts->setEnabled(true);
      setListColor(m_ui->VST_Cut_Join_Parts, true);
      m_ui->ChB_Cut_Join_PartsAuto->setEnabled(true);
    }
  } else {
    m_ui->VST_Cut_Join_CutTimes->setColumnHidden(0, false);
    if (CuttingJoin && CuttingJoin->PartsDirect && m_ui->VST_Cut_Join_Parts->isEnabled()) {
      m_ui->VST_Cut_Join_Parts->setEnabled(false);
      setListColor(m_ui->VST_Cut_Join_Parts, false);
      m_ui->ChB_Cut_Join_PartsAuto->setEnabled(false);
    }
  }
  // Up to here only controls were adjusted; from here on the plan changes. Refresh needs the first
  // half without the second.
  if (Updating || !CuttingJoin)
    return;
  CuttingJoin->SetMode(item == 1 ? TCutting_Join::ModeParts : TCutting_Join::ModeTimestamps);
  // Follows SetMode, since the list and the playing time are read from the plan in its new mode.
  partsChanged();
}

// Serves both the Add button and a right click on a key frame. CheckCutTime judges the typed text
// against the plan before anything is changed.
void TCutJoin::CutTimeAddClick() {
  if (!CuttingJoin)
    return;
  const TCutTimeCheck check = CheckCutTime(*CuttingJoin, m_ui->LaE_Cut_Join_CutTime->edit()->text());
  switch (check.result) {
    case TCutTimeCheck::Ignored:
      return;
    case TCutTimeCheck::Duplicate:
    case TCutTimeCheck::TooLate:
      // The rejected text stays in the edit so that it can be corrected. The focus goes there only
      // if the edit can take it.
      ShowErrorText(this, check.result == TCutTimeCheck::Duplicate
                              ? GetDlgText(Dlg::CuttingTimeExists)
                              : GetDlgText(Dlg::CuttingTimeExceedsMaximumCutting));
      if (m_ui->LaE_Cut_Join_CutTime->edit()->isVisible() && m_ui->LaE_Cut_Join_CutTime->edit()->isEnabled())
        m_ui->LaE_Cut_Join_CutTime->edit()->setFocus();
      return;
    case TCutTimeCheck::Accepted:
      break;
  }
  // The text handed back by the check is stored, not the raw contents of the edit.
  CuttingJoin->AddCutTime(check.timeText);
  m_cutTimesModel->Reset();
  partsChanged();
}

void TCutJoin::CutTimeDelClick() {
  const QModelIndex current = m_ui->VST_Cut_Join_CutTimes->currentIndex();
  if (!CuttingJoin || !current.isValid())
    return;
  // Row and count are taken before the deletion, because the reset below clears the current row.
  const int row = current.row();
  const int count = m_cutTimesModel->rowCount();
  CuttingJoin->DeleteCutTime(row);
  m_cutTimesModel->Reset();
  // Of four times, deleting row 1 leaves the focus on row 1, which is now the former row 2;
  // deleting row 3, the last, moves it to row 2. After the only time is deleted there is nothing
  // to focus. Column 1 is used because column 0 may be hidden.
  if (count >= 2) {
    // The next node, or the previous one for the last, takes the focus.
    const int neighbour = row < count - 1 ? row : row - 1;
    m_ui->VST_Cut_Join_CutTimes->setCurrentIndex(m_cutTimesModel->index(neighbour, 1));
  }
  partsChanged();
}

// Outside the parts mode the list stays usable whatever the check box says. The state comes from
// the plan's mode rather than the combo box, so the plan must have its mode before this is called.
void TCutJoin::PartsDirectChange() {
  const bool direct = m_ui->ChB_Cut_Join_PartsDirect->isChecked();
  const bool partsMode = CuttingJoin && CuttingJoin->Mode == TCutting_Join::ModeParts;
  m_ui->VST_Cut_Join_Parts->setEnabled(!partsMode || !direct);
  setListColor(m_ui->VST_Cut_Join_Parts, !partsMode || !direct);
  m_ui->ChB_Cut_Join_PartsAuto->setEnabled(!direct);
  if (Updating || !CuttingJoin)
    return;
  CuttingJoin->SetPartsDirect(direct);
  // Direct joining marks every part.
  m_partsModel->Repaint();
  if (direct)
    showPlaytime();
}

// Stores the flag and nothing else: the marks already in the parts list and the playing time are
// not touched here.
void TCutJoin::PartsAutoChange() {
  if (!Updating && CuttingJoin)
    CuttingJoin->PartsAuto = m_ui->ChB_Cut_Join_PartsAuto->isChecked();
}

// The combo box is left as it is on purpose of the next opening: OpenPanel reads it to give a plan
// without a mode its former one back.
void TCutJoin::ExitClick() {
  if (CuttingJoin)
    CuttingJoin->SetMode(TCutting_Join::ModeNone);
  m_window->close();
}

// A right click toggles the join from anywhere in the row, a left click only on the picture. While
// immediate joining locks the list, no click arrives at all, since Qt sends no mouse events to a
// disabled widget.
void TCutJoin::PartsMouseUp(int button, QPoint point) {
  if (!CuttingJoin || (button != 0 && button != 1))
    return;
  const QModelIndex index = m_ui->VST_Cut_Join_Parts->indexAt(point);
  if (!index.isValid())
    return;
  // The column's position takes horizontal scrolling into account. Scrolled by 10 pixels the
  // column starts at -10, so a release at x = 12 counts as 22 and toggles, while x = 14 counts as
  // 24 and does not.
  if (button == 0 && point.x() - m_ui->VST_Cut_Join_Parts->columnViewportPosition(0) >= kJoinImageArea)
    return;
  CuttingJoin->TogglePart(index.row());
  m_partsModel->Repaint();
  showPlaytime();
}

// Runs for each change of the current row, by mouse, by keyboard or from code. A reset of the list
// can leave no current row, and then the edit keeps its text.
void TCutJoin::onKeyFrameFocused(const QModelIndex &current) {
  if (!current.isValid() || !CuttingJoin || !CuttingJoin->KeyFrames)
    return;
  if (const TChapterData *frame = CuttingJoin->KeyFrames->GetChapter(current.row()))
    m_ui->LaE_Cut_Join_CutTime->edit()->setText(frame->StartText);
}

void TCutJoin::KeyFramesMouseUp(int button, QPoint point) {
  // The focused key frame's time is in the edit already.
  if (button == 1 && m_ui->VST_Cut_Join_DGI_KeyFrames->indexAt(point).isValid())
    CutTimeAddClick();
}

// An empty name asks the user for a file; the end of an index run passes its own output.
// Cancelling the dialog returns before the old key frames are cleared, so they survive.
void TCutJoin::LoadDGIFile(const QString &fileName) {
  if (!CuttingJoin || !CuttingJoin->KeyFrames)
    return;
  QString name = fileName;
  if (name.isEmpty()) {
    PrepareOpenDialog(this, TOpenPurpose::DgIndexFile, CuttingJoin->IndexFolder);
    const QStringList chosen = ExecuteOpenDialog(this);
    if (chosen.isEmpty())
      return;
    name = chosen.first();
  }
  TSimpleChaps &frames = *CuttingJoin->KeyFrames;
  frames.Clear();
  // The loader is given only this list and no separate path, so the name has to be set before the
  // call.
  frames.FileName = name;
  bool loaded = false;
  // An exception while reading counts as a file that could not be loaded, so it does not escape
  // into Qt's event handling.
  try {
    TLoadSystem loader;
    loaded = loader.LoadDGIndexFile(frames);
  } catch (...) {
    loaded = false;
  }
  // Drops whatever was read before the failure, so the list never shows half an index.
  if (!loaded)
    frames.Clear();
  m_keyFramesModel->Reset();
  if (frames.Count() > 0) {
    setListColor(m_ui->VST_Cut_Join_DGI_KeyFrames, true);
    // Making the first row current also writes its time into the cut time edit, through
    // onKeyFrameFocused.
    m_ui->VST_Cut_Join_DGI_KeyFrames->setCurrentIndex(m_keyFramesModel->index(0, 0));
    if (m_ui->VST_Cut_Join_DGI_KeyFrames->isVisible())
      m_ui->VST_Cut_Join_DGI_KeyFrames->setFocus();
  } else {
    setListColor(m_ui->VST_Cut_Join_DGI_KeyFrames, false);
  }
}

// Starts at most one run at a time and returns at once; the result arrives later in
// onIndexerEnded. The right button only swaps the last argument, -h instead of -e.
void TCutJoin::CreateDGIFile(bool rightButton) {
  if (IndexerRunning || !CuttingJoin)
    return;
  if (!TDGIndexNV::Program().exists) {
    if (AskProgramNotFound(this, QStringLiteral("DGI")) == 9) {
      // Leaving through ExitClick closes this window before the settings are opened, and it also
      // sets the plan to no cutting.
      ExitClick();
      OpenSettingsSheet(MainWindow, TSettingsTarget::OutsidePrograms);
    }
    return;
  }
  // The index goes into the title's work folder, which may not exist before the title is muxed.
  if (CuttingJoin->IndexFolder.isEmpty() || !QDir().mkpath(CuttingJoin->IndexFolder)) {
    ShowErrorText(this, QStringLiteral("The folder for the index file cannot be made: \"%1\".")
                            .arg(QDir::toNativeSeparators(CuttingJoin->IndexFolder)));
    return;
  }
  // Both flags are set before the thread starts, so its first signal already finds them right.
  // StopRequested must not carry over from an earlier run, or the new index would be thrown away.
  IndexerRunning = true;
  StopRequested = false;
  auto *indexer = new TDGIndexNVThread(this);
  indexer->OutputFile = QDir(CuttingJoin->IndexFolder).absoluteFilePath(kIndexFileName);
  indexer->Arguments = {QStringLiteral("-i"), CuttingJoin->VideoFiles, QStringLiteral("-o"),
                        indexer->OutputFile, rightButton ? QStringLiteral("-h") : QStringLiteral("-e")};
  // Queued connections run these slots in the controller's thread, where widgets may be touched,
  // even though the signals come from the worker.
  connect(indexer, &TDGIndexNVThread::ProgressChanged, this, &TCutJoin::onIndexerProgress,
          Qt::QueuedConnection);
  connect(indexer, &TDGIndexNVThread::JobEnded, this, &TCutJoin::onIndexerEnded, Qt::QueuedConnection);
  m_indexer = indexer;
  // Stoppable from the start: a program that prints nothing must be stoppable too.
  m_ui->SpB_Cut_Join_DGI_Exit->setEnabled(true);
  indexer->start();
}

// Only asks for the stop and does not wait. IndexerRunning stays true until onIndexerEnded has
// run, so no new run can begin in between. StopRequested also makes that slot discard an index
// that was finished just before the request.
void TCutJoin::StopIndexer() {
  if (!IndexerRunning)
    return;
  StopRequested = true;
  if (m_indexer)
    m_indexer->RequestStop();
}

void TCutJoin::onIndexerProgress(const QString &progress) {
  // Reports are queued and may arrive late; one that comes after the end must not put a percentage
  // back into the label.
  if (!IndexerRunning)
    return;
  m_ui->SpB_Cut_Join_DGI_Exit->setEnabled(true);
  // A stop that was asked for is asked for again with each report that still comes in.
  if (StopRequested && m_indexer)
    m_indexer->RequestStop();
  m_ui->Lbl_Cut_Join_DGI_KeyFrames->setText(GetCmpText(Cmp::Keyframes) + QStringLiteral(" (") + progress +
                                            QStringLiteral("%)"));
}

void TCutJoin::onIndexerEnded(TJobOutcome outcome) {
  const bool stopped = outcome == TJobOutcome::Stopped;
  QString outputFile;
  bool indexWritten = false;
  QString errorText;
  if (TDGIndexNVThread *indexer = m_indexer) {
    outputFile = indexer->OutputFile;
    // The end signal can arrive while the thread is still winding down. After wait() it no longer
    // runs, so its results can be read without a race and the object can be handed over for
    // deletion.
    indexer->wait();
    indexWritten = indexer->IndexWritten;
    errorText = indexer->ErrorText;
    indexer->deleteLater();
  }
  m_indexer = nullptr;
  // A stop from either side suppresses both the loading and the error message. The running flag
  // falls only after this step, so the Create button starts nothing while a message is open.
  if (!StopRequested && !stopped) {
    if (indexWritten)
      LoadDGIFile(outputFile);
    else if (!errorText.isEmpty())
      ShowErrorText(this, errorText);
  }
  StopRequested = false;
  IndexerRunning = false;
  m_ui->SpB_Cut_Join_DGI_Exit->setEnabled(false);
  m_ui->Lbl_Cut_Join_DGI_KeyFrames->setText(GetCmpText(Cmp::Keyframes));
  // Sent last, when the flags, the button and the label are back at rest, so a receiver may start
  // a new run straight away.
  emit IndexerFinished();
}

// ---- The auxiliary window's controller ----------------------------------------------------------

TCutJoin *CutJoinOf(const TFrm_DFF *window) {
  // Works because the controller is created as a direct child of the window. Without a window, or
  // before the first opening, the answer is null.
  return window ? window->findChild<TCutJoin *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The window and the controller are made on first use and used again afterwards, so the controller
// still knows the plan of the last showing.
void OpenCutJoinPanel(TCutting_Join *plan) {
  if (!Frm_DFF)
    CreateAuxiliaryWindow(MainWindow);
  TCutJoin *controller = CutJoinOf(Frm_DFF);
  if (!controller)
    controller = new TCutJoin(Frm_DFF);
  controller->OpenPanel(plan);
}

// Unlike StopIndexer, this returns only when the thread has ended. The request has to come first,
// or the wait would last for the whole run. The end signal is queued, so onIndexerEnded does its
// clearing up later, once the event loop runs again.
void StopCutJoinIndexer() {
  TCutJoin *controller = CutJoinOf(Frm_DFF);
  if (!controller)
    return;
  controller->StopIndexer();
  if (TDGIndexNVThread *indexer = controller->Indexer())
    indexer->wait();
}

}  // namespace quillon
