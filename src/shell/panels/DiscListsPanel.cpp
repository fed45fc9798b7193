/*
 * Builds and works a two-page panel that lists Blu-ray playlists and DVD titles, filters them and
 * loads the chosen ones into the active editor of the served main window. Two item models read
 * their rows straight from one shared object, m_disc, so a change there must be followed by a
 * reset or a mark signal. OpenMplsList and OpenIFOList read files, fill a tree and then show the
 * window or load at once, as the auto-load option says. Buttons, right clicks and commands start
 * the same loads later, and report handles the outcome of them all. Controls are built first, then
 * wired by the constructor, then given their stored values by initialise.
 */
#include "shell/panels/DiscListsPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "headless/texts/TextCatalogue.h"
#include "model/disc/BlurayPlaylist.h"
#include "model/disc/DvdIfo.h"
#include "services/panels/AuxiliaryPanelSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/StatusDialogs.h"
#include "shell/panels/AuxiliaryPanelParts.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/texts/AccessibleNames.h"
#include "shell/texts/PageCaptions.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

#include <algorithm>

namespace quillon {

namespace {

// The auto-load button shows these three pictures for its options 2, 1 and 0. The two icons after
// them serve the tabs and the window icon.
constexpr int kImageOn = 5;
constexpr int kImageFiltered = 6;
constexpr int kImageOff = 7;
constexpr int kIconBluray = 51;
constexpr int kIconDvd = 40;

// Adds the colon in code, as the caption table further down does with texts like "{Total}:".
QString countCaption(Cmp caption) {
  return GetCmpText(caption) + QLatin1Char(':');
}

// The columns the lists of both disc kinds show: the entry, its playing time, its chapters (in
// the middle).
QVariant listCell(int column, int role, const QString &entry, const QString &duration,
                  const QString &chapters) {
  // Both headerData methods come through here too, so the heading of column 2 is centred like its
  // values. Other roles get an empty value, which leaves the view its default look.
  if (role == Qt::TextAlignmentRole && column == 2)
    return int(Qt::AlignCenter);
  if (role != Qt::DisplayRole)
    return {};
  switch (column) {
    case 0:
      return entry;
    case 1:
      return duration;
    // Both models have three columns, so what lands here is column 2.
    default:
      return chapters;
  }
}

}  // namespace

// ---- Models -----------------------------------------------------------------------------------

TMplsListModel::TMplsListModel(TDisc_Files &disc, QObject *parent)
    : QAbstractTableModel(parent), m_disc(disc) {}

// The list is flat: a valid parent is itself a row and must report no children, or a tree view
// would look for some below it. The count is read from m_disc at each call and not kept here.
int TMplsListModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : m_disc.MplsShown();
}

int TMplsListModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : 3;
}

QVariant TMplsListModel::data(const QModelIndex &index, int role) const {
  // The rows in m_disc are rebuilt before Reset tells the view, so an index from the earlier list
  // can point past the end; it gets an empty value.
  if (!index.isValid() || index.row() >= rowCount())
    return {};
  const TMplsRow &row = m_disc.MplsRows[size_t(index.row())];
  // The loaded mark sits in the name column alone, as a picture with its hint. The other roles of
  // a loaded row go on to listCell as for an unloaded one.
  if (row.Loaded && index.column() == 0 && (role == Qt::DecorationRole || role == Qt::ToolTipRole))
    return AuxLoadedMark(role);
  return listCell(index.column(), role, row.Name, row.DurationText, row.ChaptersText);
}

QVariant TMplsListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal)
    return {};
  // The first heading is a fixed text; the other two are looked up at each call, so they follow
  // the current language once the header is drawn again.
  return listCell(section, role, QStringLiteral("MPLS"), GetCmpText(Cmp::PlayingDuration),
                  GetCmpText(Cmp::Chapters));
}

// Call this after the rows in m_disc have been rebuilt; nothing is changed between the two calls
// here. A reset makes the view drop its current row and selection, which is why the callers run
// selectFirst afterwards.
void TMplsListModel::Reset() {
  beginResetModel();
  endResetModel();
}

// Tells the view only that the pictures and hints of column 0 changed, so unlike a reset it leaves
// the current row and the scroll position alone. An empty list has no valid first or last index to
// name, hence the check.
void TMplsListModel::MarksChanged() {
  if (rowCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole, Qt::ToolTipRole});
}

// Group nodes carry the id 0, title nodes their group's row + 1.
TTitleTreeModel::TTitleTreeModel(TDisc_Files &disc, QObject *parent)
    : QAbstractItemModel(parent), m_disc(disc) {}

// A title below group row 2 gets the id 3, and parent() turns 3 back into row 2. Without the added
// 1, titles of group row 0 would carry the id 0 and look like groups. Since the row is checked
// against rowCount(parent), a title node never gets children.
QModelIndex TTitleTreeModel::index(int row, int column, const QModelIndex &parent) const {
  if (row < 0 || column < 0 || column > 2 || row >= rowCount(parent))
    return {};
  return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : quintptr(0));
}

// The parent index is given in column 0 whatever the child's column, which matches rowCount, where
// only column 0 has children.
QModelIndex TTitleTreeModel::parent(const QModelIndex &child) const {
  if (!child.isValid() || child.internalId() == 0)
    return {};
  return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

// Three levels of answer: the root has the groups, a group has its titles, a title has nothing.
// The size check covers an index to a group that is no longer in the list.
int TTitleTreeModel::rowCount(const QModelIndex &parent) const {
  if (!parent.isValid())
    return int(m_disc.Titles.size());
  if (parent.internalId() != 0 || parent.column() != 0 || size_t(parent.row()) >= m_disc.Titles.size())
    return 0;
  return int(m_disc.Titles[size_t(parent.row())].Titles.size());
}

int TTitleTreeModel::columnCount(const QModelIndex &) const {
  return 3;
}

QVariant TTitleTreeModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid())
    return {};
  if (role == Qt::TextAlignmentRole && index.column() == 2)
    return int(Qt::AlignCenter);
  // A group row shows only its file name, in column 0; duration and chapters belong to the titles
  // below it. It carries no loaded mark of its own, even when its titles do.
  if (index.internalId() == 0) {
    if (role != Qt::DisplayRole || size_t(index.row()) >= m_disc.Titles.size())
      return {};
    return index.column() == 0 ? QVariant(m_disc.Titles[size_t(index.row())].IFOName) : QVariant();
  }
  // Undoes the added 1 of index(): id 3 is group 2. Group and title are both looked up again at
  // each call, and when either is not there the cell stays empty.
  const size_t group = size_t(index.internalId() - 1);
  if (group >= m_disc.Titles.size())
    return {};
  const TTitleData *title = m_disc.Titles[group].GetTitle(index.row());
  if (!title)
    return {};
  if (title->Loaded && index.column() == 0 && (role == Qt::DecorationRole || role == Qt::ToolTipRole))
    return AuxLoadedMark(role);
  return listCell(index.column(), role, title->Label, title->DurationText, title->ChaptersText);
}

QVariant TTitleTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal)
    return {};
  return listCell(section, role, GetCmpText(Cmp::IfoTitle), GetCmpText(Cmp::PlayingDuration),
                  GetCmpText(Cmp::Chapters));
}

// A reset also folds the tree, so the callers follow it with expandAll.
void TTitleTreeModel::Reset() {
  beginResetModel();
  endResetModel();
}

// The two corners of a dataChanged signal must share one parent, so one signal is sent per group.
// A group without titles is passed over, as it has no child index to name.
void TTitleTreeModel::MarksChanged() {
  for (int group = 0; group < rowCount(); ++group) {
    const QModelIndex parent = index(group, 0);
    if (rowCount(parent) > 0)
      emit dataChanged(index(0, 0, parent), index(rowCount(parent) - 1, 0, parent),
                       {Qt::DecorationRole, Qt::ToolTipRole});
  }
}

TPanelTreeView::TPanelTreeView(QWidget *parent) : QTreeView(parent) {}

// The base class finishes its own handling first, because a listener may load the row and close
// the window. The position is in viewport coordinates, which is what indexAt expects.
void TPanelTreeView::mouseReleaseEvent(QMouseEvent *event) {
  QTreeView::mouseReleaseEvent(event);
  emit mouseUp(mouseButtonCode(event->button()), event->position().toPoint());
}

// ---- Building ---------------------------------------------------------------------------------

namespace {

// Selection is by single whole rows because the load commands work from one current row, whichever
// column was clicked. Uniform heights let Qt measure one row for all, which is valid only while no
// row is taller than the rest.
TPanelTreeView *makeTree(QWidget *parent, const char *name) {
  auto *tree = Make<TPanelTreeView>(parent, QLatin1String(name));
  tree->setUniformRowHeights(true);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree->setAlternatingRowColors(true);
  return tree;
}

// The controls of the sheet of one disc kind: its heading, its tree and the three counts.
struct TListSheet {
  QLabel *heading;
  TPanelTreeView *view;
  QLabel *all, *allValue, *hide, *hideValue, *show, *showValue;
};

// Label names are put together from the prefix: "Lbl_DF_DVD_ifo" is the heading,
// "Lbl_DF_DVD_ifoHide" a count's caption and "Lbl_DF_DVD_ifoHideValue" its number. Both disc kinds
// therefore share this code and differ only in the texts passed in.
TListSheet buildSheet(TPageControl *pages, const char *sheetName, const char *tree, const QString &prefix) {
  TTabSheet *sheet = AddSheet(pages, QLatin1String(sheetName));
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(4, 4, 4, 4);
  auto *heading = Make<QLabel>(sheet, prefix);
  layout->addWidget(heading);
  auto *view = makeTree(sheet, tree);
  // Only the DVD tree has two levels, so only it needs the arrows that fold and unfold root rows.
  view->setRootIsDecorated(QLatin1String(tree) == QLatin1String("VST_DF_DVD"));
  layout->addWidget(view, 1);
  auto *counts = new QHBoxLayout;
  auto count = [&](const char *what, QLabel *&caption, QLabel *&value) {
    caption = Make<QLabel>(sheet, prefix + QLatin1String(what));
    counts->addWidget(caption);
    value = Make<QLabel>(sheet, prefix + QLatin1String(what) + QLatin1String("Value"));
    value->setText(QStringLiteral("0"));
    value->setMinimumWidth(28);
    counts->addWidget(value);
  };
  // The six labels start as null and are filled through references by the three calls below. All
  // of them must be set, since updateCounts later writes to the value labels without a check.
  TListSheet made{heading, view, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  count("All", made.all, made.allValue);
  count("Hide", made.hide, made.hideValue);
  count("Show", made.show, made.showValue);
  counts->addStretch(1);
  layout->addLayout(counts);
  return made;
}

// The items are only suggestions: the box is editable, so 35 can be typed where the list ends at
// 20. NoInsert keeps such an entry from being added to the list when Enter is pressed.
QComboBox *makeNumberBox(QWidget *parent, const char *name, const QList<int> &items) {
  auto *box = Make<QComboBox>(parent, QLatin1String(name));
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  for (int item : items) box->addItem(QString::number(item));
  box->setFixedWidth(56);
  return box;
}

// Both ends are included, so range(1, 20) gives twenty items; a first above last gives an empty
// list.
QList<int> range(int first, int last) {
  QList<int> items;
  for (int i = first; i <= last; ++i) items << i;
  return items;
}

// A filter option: its check box with its number beside it.
struct TNumberOption {
  QCheckBox *check;
  QComboBox *box;
};

TNumberOption addOption(QBoxLayout *column, QWidget *parent, const char *check, const char *box,
                        const QList<int> &items) {
  // The row goes into whichever layout is passed, while the controls take the given parent. That
  // lets the clip-seconds options be children of their own panel and vanish with it.
  auto *row = new QHBoxLayout;
  const TNumberOption option{Make<QCheckBox>(parent, QLatin1String(check)),
                             makeNumberBox(parent, box, items)};
  row->addWidget(option.check, 1);
  row->addWidget(option.box);
  column->addLayout(row);
  return option;
}

}  // namespace

// Makes and places the controls only. Captions, option values and handlers are added later by
// recaption, initialise and the constructor, so the result is not ready for use by itself.
TDiscFilesSheet BuildDiscFilesPanel(QWidget *parent) {
  auto *panel = Make<TPanel>(parent, QStringLiteral("Pan_DiscFiles"));
  auto *layout = new QVBoxLayout(panel);
  layout->setContentsMargins(6, 6, 6, 6);
  auto *top = new QHBoxLayout;
  auto *pages = Make<TPageControl>(panel, QStringLiteral("PgC_DiskFiles"));
  const TListSheet bluray =
      buildSheet(pages, "TaS_DF_Bluray", "VST_DF_Bluray", QStringLiteral("Lbl_DF_Bluray_mpls"));
  // Built second, so that it becomes tab 1. SetDiscPage, the tab captions and the page-change
  // handler all rely on this order.
  const TListSheet dvd = buildSheet(pages, "TaS_DF_DVD", "VST_DF_DVD", QStringLiteral("Lbl_DF_DVD_ifo"));
  top->addWidget(pages, 1);

  auto *filters = new QVBoxLayout;
  auto *hide = Make<QLabel>(panel, QStringLiteral("Lbl_DF_Hide"));
  filters->addWidget(hide);
  const TNumberOption lessMin =
      addOption(filters, panel, "ChB_DF_HideLessMin", "CoB_DF_HideLessMin", range(1, 20));
  const TNumberOption lessChaps =
      addOption(filters, panel, "ChB_DF_HideLessChaps", "CoB_DF_HideLessChaps", range(1, 10));
  const TNumberOption moreChaps =
      addOption(filters, panel, "ChB_DF_HideMoreChaps", "CoB_DF_HideMoreChaps", {50, 100, 200, 500});
  // This option has no number, so it is a bare check box and does not go through addOption.
  auto *hideIfo = Make<QCheckBox>(panel, QStringLiteral("ChB_DF_HideIFO"));
  filters->addWidget(hideIfo);
  auto *m2ts = MakeBoxPanel(panel, QStringLiteral("Pan_DF_m2tsIgnore"), QBoxLayout::TopToBottom, 0, 2);
  QBoxLayout *m2tsLayout = BoxOf(m2ts);
  auto *m2tsIgnore = Make<QLabel>(m2ts, QStringLiteral("Lbl_DF_m2tsIgnore"));
  m2tsLayout->addWidget(m2tsIgnore);
  const TNumberOption m2tsFirst =
      addOption(m2tsLayout, m2ts, "ChB_DF_m2tsIgnoreFirst", "CoB_DF_m2tsIgnoreFirst", range(1, 10));
  const TNumberOption m2tsLast =
      addOption(m2tsLayout, m2ts, "ChB_DF_m2tsIgnoreLast", "CoB_DF_m2tsIgnoreLast", range(1, 10));
  filters->addSpacing(6);
  filters->addWidget(m2ts);
  filters->addSpacing(6);
  auto *lastChapLabel = Make<QLabel>(panel, QStringLiteral("Lbl_DF_LastChap"));
  filters->addWidget(lastChapLabel);
  const TNumberOption lastChap =
      addOption(filters, panel, "ChB_DF_LastChap", "CoB_DF_LastChap", range(1, 10));
  filters->addStretch(1);
  top->addLayout(filters);
  layout->addLayout(top, 1);

  auto *bar = MakeBoxPanel(panel, QStringLiteral("Pan_DF_XBar"), QBoxLayout::LeftToRight, 1, 1);
  bar->setFrameShape(QFrame::StyledPanel);
  auto button = [&](const char *name) { return AddBarButton(bar, QLatin1String(name), 16); };
  TSpeedButton *loadSelected = button("SpB_DF_LoadSelected");
  TSpeedButton *loadVisible = button("SpB_DF_LoadVisible");
  TSpeedButton *loadAll = button("SpB_DF_LoadAll");
  TSpeedButton *autoLoad = button("SpB_DF_AutoLoad");
  TSpeedButton *delFiles = button("SpB_DF_DelFiles");
  TSpeedButton *autoExit = button("SpB_DF_AutoExit");
  TSpeedButton *exit = button("SpB_DF_Exit");
  layout->addWidget(bar);

  // A control left out of this list would still compile but leave its reference without a control,
  // and the panel uses the references without testing them.
  return TDiscFilesSheet{
      .Pan_DiscFiles = panel,
      .PgC_DiskFiles = pages,
      .Lbl_DF_Bluray_mpls = bluray.heading,
      .VST_DF_Bluray = bluray.view,
      .Lbl_DF_Bluray_mplsAll = bluray.all,
      .Lbl_DF_Bluray_mplsAllValue = bluray.allValue,
      .Lbl_DF_Bluray_mplsHide = bluray.hide,
      .Lbl_DF_Bluray_mplsHideValue = bluray.hideValue,
      .Lbl_DF_Bluray_mplsShow = bluray.show,
      .Lbl_DF_Bluray_mplsShowValue = bluray.showValue,
      .Lbl_DF_DVD_ifo = dvd.heading,
      .VST_DF_DVD = dvd.view,
      .Lbl_DF_DVD_ifoAll = dvd.all,
      .Lbl_DF_DVD_ifoAllValue = dvd.allValue,
      .Lbl_DF_DVD_ifoHide = dvd.hide,
      .Lbl_DF_DVD_ifoHideValue = dvd.hideValue,
      .Lbl_DF_DVD_ifoShow = dvd.show,
      .Lbl_DF_DVD_ifoShowValue = dvd.showValue,
      .Lbl_DF_Hide = hide,
      .ChB_DF_HideLessMin = lessMin.check,
      .CoB_DF_HideLessMin = lessMin.box,
      .ChB_DF_HideLessChaps = lessChaps.check,
      .CoB_DF_HideLessChaps = lessChaps.box,
      .ChB_DF_HideMoreChaps = moreChaps.check,
      .CoB_DF_HideMoreChaps = moreChaps.box,
      .ChB_DF_HideIFO = hideIfo,
      .Pan_DF_m2tsIgnore = m2ts,
      .Lbl_DF_m2tsIgnore = m2tsIgnore,
      .ChB_DF_m2tsIgnoreFirst = m2tsFirst.check,
      .CoB_DF_m2tsIgnoreFirst = m2tsFirst.box,
      .ChB_DF_m2tsIgnoreLast = m2tsLast.check,
      .CoB_DF_m2tsIgnoreLast = m2tsLast.box,
      .Lbl_DF_LastChap = lastChapLabel,
      .ChB_DF_LastChap = lastChap.check,
      .CoB_DF_LastChap = lastChap.box,
      .SpB_DF_LoadSelected = loadSelected,
      .SpB_DF_LoadVisible = loadVisible,
      .SpB_DF_LoadAll = loadAll,
      .SpB_DF_AutoLoad = autoLoad,
      .SpB_DF_DelFiles = delFiles,
      .SpB_DF_AutoExit = autoExit,
      .SpB_DF_Exit = exit,
  };
}

using P = TTextProperty;

// The captions of the panel's controls, written again on each language switch.
constexpr TCaptionRow<TDiscFilesSheet> kDiscFilesSheetCaptions[] = {
    {ControlOf<&TDiscFilesSheet::Lbl_DF_Bluray_mpls>, P::Caption, -1, "{MplsList}"},
    {ControlOf<&TDiscFilesSheet::Lbl_DF_Bluray_mplsAll>, P::Caption, -1, "{Total}:"},
    {ControlOf<&TDiscFilesSheet::Lbl_DF_Bluray_mplsHide>, P::Caption, -1, "{Hidden}:"},
    {ControlOf<&TDiscFilesSheet::Lbl_DF_Bluray_mplsShow>, P::Caption, -1, "{Shown}:"},
    {ControlOf<&TDiscFilesSheet::VST_DF_Bluray>, P::Columns, 1, "{PlayingDuration}"},
    {ControlOf<&TDiscFilesSheet::VST_DF_Bluray>, P::Columns, 2, "{Chapters}"},
    {ControlOf<&TDiscFilesSheet::Lbl_DF_m2tsIgnore>, P::Caption, -1, "{IgnoreM2tsFilesDurationSec}"},
    {ControlOf<&TDiscFilesSheet::ChB_DF_m2tsIgnoreFirst>, P::Caption, -1, "{FirstM2tsMinDuration}"},
    {ControlOf<&TDiscFilesSheet::ChB_DF_m2tsIgnoreLast>, P::Caption, -1, "{LastM2tsMinDuration}"},
    {ControlOf<&TDiscFilesSheet::Lbl_DF_DVD_ifo>, P::Caption, -1, "{IfoTitleList}"},
    {ControlOf<&TDiscFilesSheet::Lbl_DF_DVD_ifoAll>, P::Caption, -1, "{Total}:"},
    {ControlOf<&TDiscFilesSheet::Lbl_DF_DVD_ifoHide>, P::Caption, -1, "{Hidden}:"},
    {ControlOf<&TDiscFilesSheet::Lbl_DF_DVD_ifoShow>, P::Caption, -1, "{Shown}:"},
    {ControlOf<&TDiscFilesSheet::VST_DF_DVD>, P::Columns, 0, "{IfoTitle}"},
    {ControlOf<&TDiscFilesSheet::VST_DF_DVD>, P::Columns, 1, "{PlayingDuration}"},
    {ControlOf<&TDiscFilesSheet::VST_DF_DVD>, P::Columns, 2, "{Chapters}"},
    {ControlOf<&TDiscFilesSheet::ChB_DF_HideLessMin>, P::Caption, -1, "{LessThanXMinutes}"},
    {ControlOf<&TDiscFilesSheet::ChB_DF_HideLessChaps>, P::Caption, -1, "{LessThanXChapters}"},
    {ControlOf<&TDiscFilesSheet::ChB_DF_HideMoreChaps>, P::Caption, -1, "{MoreThenXChapters}"},
    {ControlOf<&TDiscFilesSheet::ChB_DF_HideIFO>, P::Caption, -1, "{IfoWhereAllTitlesHidden}"},
    {ControlOf<&TDiscFilesSheet::Lbl_DF_LastChap>, P::Caption, -1, "{RemoveLastChapter}"},
    {ControlOf<&TDiscFilesSheet::ChB_DF_LastChap>, P::Caption, -1, "{LessThanXSeconds}"},
    {ControlOf<&TDiscFilesSheet::SpB_DF_DelFiles>, P::Caption, -1, "{RemoveFilesAfterLoading}"},
    {ControlOf<&TDiscFilesSheet::SpB_DF_AutoExit>, P::Caption, -1, "{ExitAfterLoading}"},
    {ControlOf<&TDiscFilesSheet::SpB_DF_Exit>, P::Caption, -1, "{Exit}"},
};

// The table leaves out the captions that depend on the page shown, such as the hide heading and
// the three load buttons; recaption sets those from the current mode.
void DeclareSheet(const TDiscFilesSheet &sheet) {
  DeclareCaptions(sheet, TTextSection::Auxiliary, kDiscFilesSheetCaptions);
}

// ---- Panel ------------------------------------------------------------------------------------

TDiscFilesPanel::TDiscFilesPanel(TFrm_DFF *window, const TDiscFilesSheet &ui)
    : QObject(window), m_window(window), m_ui(ui), m_disc(DiscFilesSettings()) {
  // Both models get the same m_disc, so what a load or a filter changes there is seen by the trees
  // without copying.
  m_mplsModel = new TMplsListModel(m_disc, this);
  m_titleModel = new TTitleTreeModel(m_disc, this);
  m_ui.VST_DF_Bluray->setModel(m_mplsModel);
  m_ui.VST_DF_DVD->setModel(m_titleModel);
  // This has to come after setModel, because a header has no sections to size until a model gives
  // it columns. The name column takes the space left over, so stretching of the last column is
  // switched off.
  for (TPanelTreeView *view : {m_ui.VST_DF_Bluray.get(), m_ui.VST_DF_DVD.get()}) {
    view->header()->setStretchLastSection(false);
    view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    view->header()->resizeSection(1, 150);
    view->header()->resizeSection(2, 64);
    window->TakeKeysOf(view);
  }

  auto button = [this](TSpeedButton *b, void (TDiscFilesPanel::*handler)()) {
    ConnectAuxBarButton(this, b, handler);
  };
  button(m_ui.SpB_DF_LoadSelected, &TDiscFilesPanel::LoadSelectedClick);
  button(m_ui.SpB_DF_LoadVisible, &TDiscFilesPanel::LoadVisibleClick);
  button(m_ui.SpB_DF_LoadAll, &TDiscFilesPanel::LoadAllClick);
  button(m_ui.SpB_DF_AutoLoad, &TDiscFilesPanel::AutoLoadClick);
  button(m_ui.SpB_DF_DelFiles, &TDiscFilesPanel::DelFilesClick);
  button(m_ui.SpB_DF_AutoExit, &TDiscFilesPanel::AutoExitClick);
  connect(m_ui.SpB_DF_Exit, &QToolButton::clicked, window, &QDialog::close);
  // The handler uses the point only to make sure the release was on a row. What gets loaded is the
  // current row of the page in m_mode, as for the load button.
  for (TPanelTreeView *view : {m_ui.VST_DF_Bluray.get(), m_ui.VST_DF_DVD.get()})
    connect(view, &TPanelTreeView::mouseUp, this, [this, view](int button, QPoint point) {
      // A right-button release on a row loads it.
      if (button == 1 && view->indexAt(point).isValid())
        LoadSelectedClick();
    });
  // Answers only to tab changes made by the user: SetDiscPage blocks this signal when it switches
  // the tab itself. A panel that is not yet set up, or is just taking its stored values, ignores
  // the change. Tab 0 becomes mode 1 and tab 1 becomes mode 2.
  connect(m_ui.PgC_DiskFiles, &QTabWidget::currentChanged, this, [this](int page) {
    if (!m_ui.Pan_DiscFiles->isEnabled() || m_disc.Updating)
      return;
    ShowStatus(this, clBtnFace, QString(), false);
    SetDiscPage(page == 0 ? 1 : 2);
  });

  // The handlers below keep pointers into these options, so the options object must stay at its
  // address as long as the panel lives. The last two flags of filterChecked name the lists to fill
  // again, Blu-ray then DVD: hiding whole IFO groups concerns only the DVD tree, the other four
  // concern both.
  TDiscFilesSettings &s = m_disc.Options;
  filterChecked(m_ui.ChB_DF_HideLessMin, &s.HideLessMin, true, true);
  filterChecked(m_ui.ChB_DF_HideLessChaps, &s.HideLessChaps, true, true);
  filterChecked(m_ui.ChB_DF_HideMoreChaps, &s.HideMoreChaps, true, true);
  filterChecked(m_ui.ChB_DF_LastChap, &s.RemoveLastChap, true, true);
  filterChecked(m_ui.ChB_DF_HideIFO, &s.HideIFO, false, true);
  m2tsChecked(m_ui.ChB_DF_m2tsIgnoreFirst, &s.Ignorem2tsFirst);
  m2tsChecked(m_ui.ChB_DF_m2tsIgnoreLast, &s.Ignorem2tsLast);
  filterNumber(m_ui.CoB_DF_HideLessMin, &s.HideLessMinX, m_ui.ChB_DF_HideLessMin, true);
  filterNumber(m_ui.CoB_DF_HideLessChaps, &s.HideLessChapsX, m_ui.ChB_DF_HideLessChaps, true);
  filterNumber(m_ui.CoB_DF_HideMoreChaps, &s.HideMoreChapsX, m_ui.ChB_DF_HideMoreChaps, true);
  filterNumber(m_ui.CoB_DF_LastChap, &s.RemoveLastChapXsek, m_ui.ChB_DF_LastChap, true);
  filterNumber(m_ui.CoB_DF_m2tsIgnoreFirst, &s.Ignorem2tsFirstSec, m_ui.ChB_DF_m2tsIgnoreFirst, false);
  filterNumber(m_ui.CoB_DF_m2tsIgnoreLast, &s.Ignorem2tsLastSec, m_ui.ChB_DF_m2tsIgnoreLast, false);
}

void TDiscFilesPanel::filterChecked(QCheckBox *box, bool *flag, bool bluray, bool dvd) {
  // The new state is stored before the lists are filled, so that the rebuild works with it. The
  // Updating test matters during initialise: without it, ticking a box from the stored options
  // would fill the lists again for each box.
  connect(box, &QCheckBox::toggled, this, [this, flag, bluray, dvd](bool on) {
    if (m_disc.Updating)
      return;
    *flag = on;
    if (bluray)
      FillMplsTree();
    if (dvd)
      FillIFOTree();
  });
}

void TDiscFilesPanel::m2tsChecked(QCheckBox *box, bool *flag) {
  // The clip rule is applied to the playlists first and the rows are built from the result, so
  // these two calls cannot change places. DVD titles are not concerned and stay as they are.
  connect(box, &QCheckBox::toggled, this, [this, flag](bool on) {
    if (m_disc.Updating)
      return;
    *flag = on;
    m_disc.ApplyM2tsIgnore();
    FillMplsTree();
  });
}

// `strict`: the hide and last-chapter numbers; a text that is no number above 0 marks the box
// and keeps the number. The clip seconds take only valid numbers, without a mark.
void TDiscFilesPanel::filterNumber(QComboBox *box, int *number, QCheckBox *option, bool strict) {
  // This signal comes both from typing and from picking an item, so one handler serves the two.
  // While typing 15 it runs at "1" and again at "15", and both numbers take effect.
  connect(box, &QComboBox::editTextChanged, this, [this, box, number, option, strict](const QString &text) {
    if (m_disc.Updating)
      return;
    bool ok = false;
    // Blanks around the number are ignored, so " 15 " gives 15. An empty text, "0", "-3" and "1x"
    // are all turned down, and the number stored before stays in force.
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value <= 0) {
      if (strict)
        SetBoxColor(box, WindowStateOf(box).Options.ColorTimeError);
      return;
    }
    *number = value;
    // Clears the mark as soon as the text is a valid number, even when the option itself is off.
    if (strict)
      SetBoxColor(box, clWhite);
    // With the option off the number is stored but no list depends on it, so nothing is rebuilt.
    // Ticking the option later picks the number up.
    if (!option->isChecked())
      return;
    // The numbers that are not strict are the clip seconds, so the same flag also decides that the
    // clip rule must run again and that the DVD tree can be left alone.
    if (!strict)
      m_disc.ApplyM2tsIgnore();
    FillMplsTree();
    if (strict)
      FillIFOTree();
  });
}

void TDiscFilesPanel::showAutoLoad() {
  // The stored value is not trusted to be 0 to 2. A 7, for instance, gets the picture for "all",
  // and the clamp below turns it into 2 for the hint, so picture and text agree.
  const int option = m_disc.Options.AutoLoadOption;
  m_ui.SpB_DF_AutoLoad->setIcon(AuxSmallImage(option == 0   ? kImageOff
                                              : option == 1 ? kImageFiltered
                                                            : kImageOn));
  // Mode 0, before a page has been chosen, counts as Blu-ray here.
  const bool dvd = m_mode == 2;
  // The current choice (off, filtered, all) for the Blu-ray or the DVD lists.
  static const Cmp texts[2][3] = {
      {Cmp::NoMplsLoadingImmediately, Cmp::LoadImmediatelyAllFiltered, Cmp::LoadImmediatelyAllMpls},
      {Cmp::NoTitlesLoadingImmediately, Cmp::LoadImmediatelyAllFilteredTitles,
       Cmp::LoadImmediatelyAllTitles}};
  m_ui.SpB_DF_AutoLoad->setToolTip(GetCmpText(texts[dvd ? 1 : 0][std::clamp(option, 0, 2)]));
}

// Several texts depend on m_mode, so the mode must be set before this runs. It only writes texts,
// icons and counts and leaves the lists and options alone, so it can be repeated at will.
void TDiscFilesPanel::recaption() {
  m_ui.Lbl_DF_Bluray_mpls->setText(GetCmpText(Cmp::MplsList));
  m_ui.Lbl_DF_DVD_ifo->setText(GetCmpText(Cmp::IfoTitleList));
  for (QLabel *all : {m_ui.Lbl_DF_Bluray_mplsAll.get(), m_ui.Lbl_DF_DVD_ifoAll.get()})
    all->setText(countCaption(Cmp::Total));
  for (QLabel *hide : {m_ui.Lbl_DF_Bluray_mplsHide.get(), m_ui.Lbl_DF_DVD_ifoHide.get()})
    hide->setText(countCaption(Cmp::Hidden));
  for (QLabel *show : {m_ui.Lbl_DF_Bluray_mplsShow.get(), m_ui.Lbl_DF_DVD_ifoShow.get()})
    show->setText(countCaption(Cmp::Shown));
  m_ui.Lbl_DF_m2tsIgnore->setText(GetCmpText(Cmp::IgnoreM2tsFilesDurationSec));
  m_ui.ChB_DF_m2tsIgnoreFirst->setText(GetCmpText(Cmp::FirstM2tsMinDuration));
  m_ui.ChB_DF_m2tsIgnoreLast->setText(GetCmpText(Cmp::LastM2tsMinDuration));
  m_ui.ChB_DF_HideLessMin->setText(GetCmpText(Cmp::LessThanXMinutes));
  m_ui.ChB_DF_HideLessChaps->setText(GetCmpText(Cmp::LessThanXChapters));
  m_ui.ChB_DF_HideMoreChaps->setText(GetCmpText(Cmp::MoreThenXChapters));
  m_ui.ChB_DF_HideIFO->setText(GetCmpText(Cmp::IfoWhereAllTitlesHidden));
  m_ui.Lbl_DF_LastChap->setText(GetCmpText(Cmp::RemoveLastChapter));
  m_ui.ChB_DF_LastChap->setText(GetCmpText(Cmp::LessThanXSeconds));
  const bool dvd = m_mode == 2;
  // The same heading and load buttons serve both pages, so their words change from playlists to
  // titles with the mode.
  m_ui.Lbl_DF_Hide->setText(dvd ? GetCmpText(Cmp::HideIfoTitle) : GetCmpText(Cmp::HideMpls));
  const std::pair<TSpeedButton *, QString> buttons[] = {
      {m_ui.SpB_DF_LoadSelected,
       dvd ? GetCmpText(Cmp::LoadSelectedIfoTitle) : GetCmpText(Cmp::LoadSelectedMpls)},
      {m_ui.SpB_DF_LoadVisible,
       dvd ? GetCmpText(Cmp::LoadAllVisibleTitles) : GetCmpText(Cmp::LoadAllVisibleMpls)},
      {m_ui.SpB_DF_LoadAll, dvd ? GetCmpText(Cmp::LoadAllTitles) : GetCmpText(Cmp::LoadAllMpls)},
      {m_ui.SpB_DF_DelFiles, GetCmpText(Cmp::RemoveFilesAfterLoading)},
      {m_ui.SpB_DF_AutoExit, GetCmpText(Cmp::ExitAfterLoading)},
      {m_ui.SpB_DF_Exit, GetCmpText(Cmp::Exit)}};
  for (const auto &[b, text] : buttons) {
    b->setToolTip(text);
    // The options show their pictures; their captions are the hints.
    const bool toggle = b == m_ui.SpB_DF_DelFiles || b == m_ui.SpB_DF_AutoExit;
    b->setText(toggle ? QString() : text);
    b->setToolButtonStyle(toggle ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
  }
  m_ui.SpB_DF_AutoLoad->setToolButtonStyle(Qt::ToolButtonIconOnly);
  showAutoLoad();
  m_ui.PgC_DiskFiles->setTabText(0, QStringLiteral("Blu-ray - mpls"));
  m_ui.PgC_DiskFiles->setTabText(1, QStringLiteral("DVD - IFO"));
  m_ui.PgC_DiskFiles->setTabIcon(0, AuxSmallImage(kIconBluray));
  m_ui.PgC_DiskFiles->setTabIcon(1, AuxSmallImage(kIconDvd));
  NameImageButtons(m_ui.Pan_DiscFiles);
  updateCounts();  // they carry words too
}

void TDiscFilesPanel::initialise() {
  const TDiscFilesSettings &s = m_disc.Options;
  // The handlers return at once while this is set. Otherwise setting the first control would write
  // an option back and rebuild the lists while the remaining controls still show other values.
  m_disc.Updating = true;
  // The colour is reset by hand because the handler that normally clears an error mark is held off
  // at this point.
  auto number = [&](QComboBox *box, int value) {
    box->setEditText(QString::number(value));
    SetBoxColor(box, clWhite);
  };
  m_ui.ChB_DF_HideLessMin->setChecked(s.HideLessMin);
  m_ui.ChB_DF_HideLessChaps->setChecked(s.HideLessChaps);
  m_ui.ChB_DF_HideMoreChaps->setChecked(s.HideMoreChaps);
  m_ui.ChB_DF_HideIFO->setChecked(s.HideIFO);
  m_ui.ChB_DF_m2tsIgnoreFirst->setChecked(s.Ignorem2tsFirst);
  m_ui.ChB_DF_m2tsIgnoreLast->setChecked(s.Ignorem2tsLast);
  m_ui.ChB_DF_LastChap->setChecked(s.RemoveLastChap);
  number(m_ui.CoB_DF_HideLessMin, s.HideLessMinX);
  number(m_ui.CoB_DF_HideLessChaps, s.HideLessChapsX);
  number(m_ui.CoB_DF_HideMoreChaps, s.HideMoreChapsX);
  number(m_ui.CoB_DF_m2tsIgnoreFirst, s.Ignorem2tsFirstSec);
  number(m_ui.CoB_DF_m2tsIgnoreLast, s.Ignorem2tsLastSec);
  number(m_ui.CoB_DF_LastChap, s.RemoveLastChapXsek);
  ShowAuxBarToggle(m_ui.SpB_DF_DelFiles, s.DelAfterLoad);
  ShowAuxBarToggle(m_ui.SpB_DF_AutoExit, s.AutoExit);
  m_disc.Updating = false;
  // Comes last, as the enabled state is the sign that the panel has been set up: ShowDiscPanel
  // tests it to run this once, and the tab handler ignores page changes until then.
  m_ui.Pan_DiscFiles->setEnabled(true);
}

void TDiscFilesPanel::ShowDiscPanel() {
  if (!m_ui.Pan_DiscFiles->isEnabled())
    initialise();
  if (!m_window->IsPanelVisible(TAuxPanel::DiscFiles)) {
    // Zero matches neither page, so the openers' tests against 1 or 2 fail and SetDiscPage runs in
    // full after another panel has been in front. If this panel is already the visible one, its
    // mode is kept and an opener for the same page skips that work.
    m_mode = 0;
    m_window->ShowPanel(TAuxPanel::DiscFiles);
  }
}

void TDiscFilesPanel::SetDiscPage(int mode) {
  // Anything other than 2 becomes 1, so after this call the mode names a real page.
  m_mode = mode == 2 ? 2 : 1;
  const bool dvd = m_mode == 2;
  {
    // Without the blocker, changing the tab would run the page-change handler, which clears the
    // status and calls this method again.
    const QSignalBlocker quiet(m_ui.PgC_DiskFiles);
    m_ui.PgC_DiskFiles->setCurrentIndex(dvd ? 1 : 0);
  }
  m_window->SelectPanel(TAuxPanel::DiscFiles, dvd ? kIconDvd : kIconBluray,
                        dvd ? QStringLiteral("DVD - IFO") : QStringLiteral("Blu-ray - mpls"));
  // The icon is set here as well because SelectPanel sets it only when the panel is not shown yet;
  // a change of tab inside the shown panel would otherwise keep the icon of the other disc kind.
  if (auto *images = MainWindow ? ImageListOf(MainWindow, kImL16) : nullptr)
    m_window->setWindowIcon(images->icon(dvd ? kIconDvd : kIconBluray));
  m_ui.Pan_DF_m2tsIgnore->setVisible(!dvd);
  m_ui.ChB_DF_HideIFO->setVisible(dvd);
  // Must follow the change of m_mode above, from which it chooses the words.
  recaption();
  TPanelTreeView *view = dvd ? m_ui.VST_DF_DVD : m_ui.VST_DF_Bluray;
  selectFirst(view);
  // During an opening the window may not be visible yet; the focus is then given by showModal.
  // This line serves the user who changes tabs in the open window.
  if (view->isVisible())
    view->setFocus();
}

// Keeps a current row that is still valid and otherwise takes the first. In the DVD tree the first
// row is a group, so loading the selection right after a fill means all of that group's titles.
void TDiscFilesPanel::selectFirst(TPanelTreeView *view) {
  if (!view->currentIndex().isValid() && view->model()->rowCount() > 0)
    view->setCurrentIndex(view->model()->index(0, 0));
}

// Hidden is worked out as total minus shown: 12 titles with 9 shown give 3. If 2 titles are hidden
// for want of chapters, the DVD label reads 3 followed by a note in brackets with the 2.
void TDiscFilesPanel::updateCounts() {
  m_ui.Lbl_DF_Bluray_mplsAllValue->setText(QString::number(m_disc.MplsTotal()));
  m_ui.Lbl_DF_Bluray_mplsShowValue->setText(QString::number(m_disc.MplsShown()));
  m_ui.Lbl_DF_Bluray_mplsHideValue->setText(QString::number(m_disc.MplsTotal() - m_disc.MplsShown()));
  m_ui.Lbl_DF_DVD_ifoAllValue->setText(QString::number(m_disc.TitlesTotal()));
  m_ui.Lbl_DF_DVD_ifoShowValue->setText(QString::number(m_disc.TitlesShown()));
  // Titles without chapters are hidden by the chapter filter; the count says why they are there.
  QString hidden = QString::number(m_disc.TitlesTotal() - m_disc.TitlesShown());
  if (const int empty = m_disc.HiddenTitlesWithoutChapters(); empty > 0)
    hidden += QStringLiteral(" (") + GetDlgText(Dlg::NWithoutChapters).arg(empty) + u')';
  m_ui.Lbl_DF_DVD_ifoHideValue->setText(hidden);
}

// The order is fixed: the rows are rebuilt, the model tells the view, then the counts and the
// first row are taken from the new state. The reset drops the row chosen before, so a change of
// filter brings the user back to the top.
void TDiscFilesPanel::FillMplsTree() {
  m_disc.BuildMplsRows();
  m_mplsModel->Reset();
  updateCounts();
  selectFirst(m_ui.VST_DF_Bluray);
}

void TDiscFilesPanel::FillIFOTree() {
  m_disc.BuildTitleList();
  m_titleModel->Reset();
  // The reset folded the groups, and their titles are what the user came for, so they are opened
  // again.
  m_ui.VST_DF_DVD->expandAll();
  updateCounts();
  selectFirst(m_ui.VST_DF_DVD);
}

// Does not return until the window is closed. The openers therefore do their reading and loading
// before it and have nothing left to do after it.
void TDiscFilesPanel::showModal() {
  TPanelTreeView *view = m_mode == 2 ? m_ui.VST_DF_DVD : m_ui.VST_DF_Bluray;
  selectFirst(view);
  view->setFocus();
  m_window->ShowModal();
}

// With showOnly the list already held is shown again and the files passed are ignored. Otherwise
// the new files replace it and the auto-load option decides: 0 shows the list, 1 loads the
// filtered rows and anything else loads all playlists.
void TDiscFilesPanel::OpenMplsList(const QStringList &files, bool showOnly) {
  ShowDiscPanel();
  if (m_mode != 1)
    SetDiscPage(1);
  if (showOnly) {
    ShowStatus(this, clBtnFace, QString(), false);
    showModal();
    return;
  }
  m_disc.ReadMplsFiles(files);
  FillMplsTree();
  // Playlists that could not be read say why; when none could, there is nothing to show.
  ShowErrorText(this, m_disc.ReadErrors);
  if (m_disc.Playlists.empty() && !m_disc.ReadErrors.isEmpty())
    return;
  // A disc page as the active editor takes no chapters, so the option counts as off there and the
  // user chooses from the list.
  const int option = discPageActive() ? 0 : m_disc.Options.AutoLoadOption;
  if (option == 0) {
    showModal();
    return;
  }
  if (option == 1) {
    // The filters hide everything, so there is nothing to load; the list is shown instead and the
    // user can loosen them.
    if (m_disc.MplsRows.empty()) {
      showModal();
      return;
    }
    report(m_disc.LoadVisiblePlaylists(loadContext()));
  } else {
    report(m_disc.LoadAllPlaylists(loadContext()));
  }
  // After an automatic load the window opens only if the user wants to stay and rows are left. The
  // test is made after report, which may have closed the window or refilled the list.
  if (!m_disc.Options.AutoExit && !m_disc.MplsRows.empty())
    showModal();
}

void TDiscFilesPanel::OpenIFOList(const QStringList &files, bool showOnly, bool silent) {
  // A silent call leaves panel, page and mode untouched, so loading files this way does not bring
  // the DVD page to the front.
  if (!silent) {
    ShowDiscPanel();
    if (m_mode != 2)
      SetDiscPage(2);
  }
  if (showOnly) {
    ShowStatus(this, clBtnFace, QString(), false);
    showModal();
    return;
  }
  // The list held before is gone either way: the tree must not show it.
  const bool read = m_disc.ReadIFOFiles(files);
  FillIFOTree();
  ShowErrorText(this, m_disc.ReadErrors);
  // Nothing could be read, so there is nothing to load or show. The tree has been filled by then
  // and the errors reported, in a silent call too.
  if (!read)
    return;
  // A disc page takes no chapters: there the user chooses the disc to open.
  const int option = discPageActive() ? 0 : m_disc.Options.AutoLoadOption;
  if (option == 0) {
    if (!silent)
      showModal();
    return;
  }
  if (option == 1) {
    // Counts titles and not groups, because a group can be listed while the filters leave it no
    // title to load.
    if (m_disc.TitlesShown() == 0) {
      if (!silent)
        showModal();
      return;
    }
    report(m_disc.LoadVisibleTitles(loadContext()));
  } else {
    report(m_disc.LoadAllTitles(loadContext()));
  }
  // A silent load is done once its result has been reported; the options about staying open do not
  // apply to it.
  if (silent)
    return;
  if (!m_disc.Options.AutoExit && !m_disc.Titles.empty())
    showModal();
}

// Everything is taken from one copy of the editor table, so the target, its direct-save flag and
// the hand-over belong to the same window. It is built anew for each load, because the active
// editor can change between two of them.
TDiscLoadContext TDiscFilesPanel::loadContext() const {
  TDiscLoadContext context;
  const std::shared_ptr<const TEditorTable> editors = m_window->ServedEditors();
  context.Editor = editors->Active();
  context.DirectSave = ConverterSavesDirectly(*editors, context.Editor);
  context.HandOver = ChapterListHandOver(editors, context.Editor);
  return context;
}

void TDiscFilesPanel::report(const TDiscLoadResult &result) {
  // Without this mark the load did nothing, so marks, status and window stay as they are.
  if (!result.Acted)
    return;
  // What was loaded shows its mark from now on.
  m_disc.MarkLoadedRows();
  m_mplsModel->MarksChanged();
  m_titleModel->MarksChanged();
  // Here the rows themselves have changed, so the mark signal is not enough and both models are
  // reset. What a reset loses, the open groups and the current rows, is put back afterwards.
  if (result.Refill) {
    m_mplsModel->Reset();
    m_titleModel->Reset();
    m_ui.VST_DF_DVD->expandAll();
    updateCounts();
    selectFirst(m_ui.VST_DF_Bluray);
    selectFirst(m_ui.VST_DF_DVD);
  }
  ShowAuxLoadOutcome(m_window, *m_window->ServedEditors(), WindowStateOf(m_window).Options.ColorOK,
                     result.ErrorText, result.Several);
  // Closing comes after the outcome has been shown, and lets an opener waiting in showModal go on.
  if (result.Close)
    m_window->close();
}

// Finds the file behind the current row of the page in m_mode. It gives an empty text when that
// list is empty or no page has been chosen, which openOnDiscPage takes as nothing to open.
QString TDiscFilesPanel::chosenDiscFile() const {
  if (m_mode == 2) {
    if (m_disc.Titles.empty())
      return {};
    const QModelIndex current = m_ui.VST_DF_DVD->currentIndex();
    // A title stands for the file of its group, a group for its own, and no current row for the
    // first group. With the third title of group 1 current, the result is group 1.
    const int group = !current.isValid()           ? 0
                      : current.parent().isValid() ? current.parent().row()
                                                   : current.row();
    const TIFOData &data = m_disc.Titles[size_t(std::clamp(group, 0, int(m_disc.Titles.size()) - 1))];
    return data.Reader ? data.Reader->FileName : QString();
  }
  if (m_mode == 1) {
    if (m_disc.MplsRows.empty())
      return {};
    const QModelIndex current = m_ui.VST_DF_Bluray->currentIndex();
    const int row = std::clamp(current.isValid() ? current.row() : 0, 0, int(m_disc.MplsRows.size()) - 1);
    // The list row is not the playlist's position, since hidden playlists have no row. If the
    // first two are filtered out, row 0 can carry index 2, and only that index may be used on
    // Playlists.
    const int index = m_disc.MplsRows[size_t(row)].Index;
    if (index < 0 || index >= m_disc.MplsTotal())
      return {};
    return m_disc.Playlists[size_t(index)]->FileName;
  }
  return {};
}

// Tells whether the active editor is one of the two pages that open whole discs. Then the load
// buttons hand the disc to the page and auto-load is held back.
bool TDiscFilesPanel::discPageActive() const {
  const int active = m_window->ServedEditors()->Active();
  return active == aeDVD2mkv || active == aeBD2mkv;
}

// True means the click has been dealt with, not that a disc opened: it is also returned when no
// file is chosen or the page could not open it. The load commands stop on true and load chapters
// only on false.
bool TDiscFilesPanel::openOnDiscPage() {
  if (!discPageActive())
    return false;
  const int active = m_window->ServedEditors()->Active();
  const QString file = chosenDiscFile();
  if (file.isEmpty())
    return true;
  const bool dvd = m_mode == 2;
  const int page = dvd ? aeDVD2mkv : aeBD2mkv;
  // The list decides the page, not the page the list: with a playlist chosen while the DVD page is
  // active, the Blu-ray page is brought forward first.
  if (active != page)
    Disc2mkvBarSelectDisc(MainWindowOf(m_window), page);
  // The table is asked again after the possible switch. The window closes only if the editor was
  // found and took the file, so after a failure the user can choose another.
  TDiscEditor *disc = m_window->ServedEditors()->Find<TDiscEditor>(page);
  // The page shows what became of it (the opened disc or why it did not open).
  if (disc && disc->OpenDiscSource(file))
    m_window->close();
  return true;
}

// Asks only when something is loaded already. Answer 0 stops the load, 2 goes on without the
// loaded entries, and the others load everything again; with 3 of 10 loaded, answer 2 leaves 7.
bool TDiscFilesPanel::confirmLoad(int loaded, int total, const QString &name, bool &skipLoaded) const {
  skipLoaded = false;
  if (loaded == 0)
    return true;
  const int answer = AskLoadAgain(this, loaded, total, name);
  skipLoaded = answer == 2;
  return answer != 0;
}

void TDiscFilesPanel::LoadSelectedClick() {
  if (openOnDiscPage())
    return;
  bool skip = false;
  if (m_mode == 2) {
    const QModelIndex current = m_ui.VST_DF_DVD->currentIndex();
    if (!current.isValid())
      return;
    // A valid parent means the current row is a title; without one it is a group, and the command
    // is for all titles of that group.
    const QModelIndex parent = current.parent();
    const int group = parent.isValid() ? parent.row() : current.row();
    if (group < 0 || size_t(group) >= m_disc.Titles.size())
      return;
    const TIFOData &data = m_disc.Titles[size_t(group)];
    if (parent.isValid()) {
      const TTitleData *title = m_disc.Titles[size_t(group)].GetTitle(current.row());
      if (title &&
          !confirmLoad(title->Loaded ? 1 : 0, 1, data.IFOName + QStringLiteral(" - ") + title->Label, skip))
        return;
      report(m_disc.LoadSelectedTitle(group, current.row(), loadContext()));
    } else {
      // Counts over the titles listed in this group, so titles the filters hide are neither
      // counted nor asked about.
      const int loaded = int(std::count_if(data.Titles.begin(), data.Titles.end(),
                                           [](const TTitleData &t) { return t.Loaded; }));
      if (!confirmLoad(loaded, int(data.Titles.size()), data.IFOName, skip))
        return;
      // The -1 in place of a title's row asks for the whole group.
      report(m_disc.LoadSelectedTitle(group, -1, loadContext(), skip));
    }
  } else if (m_mode == 1) {
    const QModelIndex current = m_ui.VST_DF_Bluray->currentIndex();
    if (!current.isValid() || size_t(current.row()) >= m_disc.MplsRows.size())
      return;
    const TMplsRow &row = m_disc.MplsRows[size_t(current.row())];
    if (!confirmLoad(row.Loaded ? 1 : 0, 1, row.Name, skip))
      return;
    report(m_disc.LoadSelectedPlaylist(current.row(), loadContext()));
  }
}

void TDiscFilesPanel::LoadVisibleClick() {
  if (openOnDiscPage())
    return;
  bool skip = false;
  if (m_mode == 2) {
    // Walks the filtered groups, the same titles the load below takes, and compares with the
    // number shown, so the question matches what is on screen.
    int loaded = 0;
    for (const TIFOData &group : m_disc.Titles)
      for (const TTitleData &title : group.Titles) loaded += title.Loaded ? 1 : 0;
    if (!confirmLoad(loaded, m_disc.TitlesShown(), QString(), skip))
      return;
    report(m_disc.LoadVisibleTitles(loadContext(), skip));
  } else if (m_mode == 1) {
    const int loaded = int(std::count_if(m_disc.MplsRows.begin(), m_disc.MplsRows.end(),
                                         [](const TMplsRow &row) { return row.Loaded; }));
    if (!confirmLoad(loaded, m_disc.MplsShown(),
                     m_disc.MplsRows.empty() ? QString() : m_disc.MplsRows[0].Name, skip))
      return;
    report(m_disc.LoadVisiblePlaylists(loadContext(), skip));
  }
}

void TDiscFilesPanel::LoadAllClick() {
  if (openOnDiscPage())
    return;
  bool skip = false;
  if (m_mode == 2) {
    // Counts over the files read and not over the tree, because this command also loads titles
    // that are hidden. That is why it compares with the total and asks TitleLoaded, as hidden
    // titles have no row with a mark.
    int loaded = 0;
    for (const TDiscTitleSet &set : m_disc.IFOFiles)
      for (int j = 0; j < set.Reader->PGCCount; ++j) loaded += m_disc.TitleLoaded(*set.Reader, j) ? 1 : 0;
    if (!confirmLoad(loaded, m_disc.TitlesTotal(), QString(), skip))
      return;
    report(m_disc.LoadAllTitles(loadContext(), skip));
  } else if (m_mode == 1) {
    int loaded = 0;
    // Goes through all playlists for the same reason: one that is filtered out has no row whose
    // mark could be read.
    for (const auto &playlist : m_disc.Playlists) loaded += m_disc.PlaylistLoaded(*playlist) ? 1 : 0;
    if (!confirmLoad(loaded, m_disc.MplsTotal(),
                     m_disc.Playlists.empty() ? QString() : m_disc.Playlists.front()->NamePart, skip))
      return;
    report(m_disc.LoadAllPlaylists(loadContext(), skip));
  }
}

void TDiscFilesPanel::AutoLoadClick() {
  if (m_disc.Updating)
    return;
  int &option = m_disc.Options.AutoLoadOption;
  // Goes round 0, 1, 2 and back to 0. The clamp brings a stored value outside that range in first,
  // so 7 counts as 2 and the click gives 0.
  option = (std::clamp(option, 0, 2) + 1) % 3;
  showAutoLoad();
}

void TDiscFilesPanel::DelFilesClick() {
  if (m_disc.Updating)
    return;
  ToggleAuxBarOption(m_disc.Options.DelAfterLoad, m_ui.SpB_DF_DelFiles);
}

void TDiscFilesPanel::AutoExitClick() {
  if (m_disc.Updating)
    return;
  ToggleAuxBarOption(m_disc.Options.AutoExit, m_ui.SpB_DF_AutoExit);
}

// The names are fixed keys, compared exactly and independent of the display language. Commands run
// the buttons' own handlers, so the disc page rule and the question about loading again hold for
// them too. False tells the caller that the name is not one of this panel's.
bool TDiscFilesPanel::RunCommand(const QString &command) {
  if (command == QLatin1String("Remove Files After Loading"))
    DelFilesClick();
  else if (command == QLatin1String("Load Visible Files"))
    LoadVisibleClick();
  else if (command == QLatin1String("Load Selected File"))
    LoadSelectedClick();
  else if (command == QLatin1String("Load Files Immediately"))
    AutoLoadClick();
  else if (command == QLatin1String("Load All Files"))
    LoadAllClick();
  else if (command == QLatin1String("Exit After Loading"))
    AutoExitClick();
  else
    return false;
  return true;
}

}  // namespace quillon
