/*
 * Shows the chapters of another Matroska file as a tree in the auxiliary window and turns the
 * picked one into a link range. ShowSegmentLinking() lets m_source read the file, fillTree()
 * rebuilds the tree from its chapter set, and the window then runs modally. LinkSelectedChapter()
 * puts the range into m_source and closes the window; the caller finds the result there. The model
 * stores only paths and fetches the texts from the chapter set on demand, so it has to be refilled
 * after each read.
 */
#include "shell/panels/SegmentLinkingPanel.h"
#include "shell/window/BarFrames.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "headless/texts/TextCatalogue.h"
#include "model/matroska/MatroskaReader.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/editors/matroska/MatroskaOptions.h"
#include "shell/app/AppCore.h"
#include "shell/app/StatusDialogs.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/panels/DiscListsPanel.h"
#include "shell/texts/AccessibleNames.h"
#include "shell/texts/PageCaptions.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

namespace quillon {

namespace {

constexpr int kImageEdition = 0;
constexpr int kImageChapter = 13;
constexpr int kImagePanel = 0;

QIcon smallImage(int index) {
  // Without a main window there is no image list, and the empty icon simply leaves the cell
  // without a picture.
  auto *images = MainWindow ? ImageListOf(MainWindow, kImL16) : nullptr;
  return images ? images->icon(index) : QIcon();
}

}  // namespace

// ---- Model ------------------------------------------------------------------------------------

TSegLinkModel::TSegLinkModel(const TMkChapters &chapters, QObject *parent)
    : QAbstractItemModel(parent), m_chapters(chapters) {}

void TSegLinkModel::addAtoms(int parent, const ChapterPath &path, const TOwnedList<TChapterAtom> &atoms) {
  for (int i = 0; i < atoms.Count(); ++i) {
    Node node;
    node.path = path;
    node.path.push_back(i);
    node.parent = parent;
    node.row = i;
    // A node's number is its place in m_nodes, taken just before it is added. The parent and
    // children fields hold these numbers, not rows.
    const int index = int(m_nodes.size());
    m_nodes.push_back(node);
    m_nodes[size_t(parent)].children.push_back(index);
    addAtoms(index, m_nodes[size_t(index)].path, atoms[i]->Chapters);
  }
}

void TSegLinkModel::Refill() {
  // The reset makes attached views drop their old indexes, whose ids would otherwise point at
  // different nodes after the rebuild.
  beginResetModel();
  m_nodes.clear();
  m_editions.clear();
  for (int e = 0; e < m_chapters.Count(); ++e) {
    Node node;
    node.path = {e};
    node.row = e;
    const int index = int(m_nodes.size());
    m_nodes.push_back(node);
    // Editions do not sit side by side in m_nodes, since their chapters come between them. If the
    // first edition has two chapters, it is node 0 and the second edition is node 3, so m_editions
    // becomes {0, 3}.
    m_editions.push_back(index);
    addAtoms(index, {e}, m_chapters.GetEdition(e)->Chapters);
  }
  endResetModel();
}

const TSegLinkModel::Node *TSegLinkModel::nodeOf(const QModelIndex &index) const {
  // The id of an index is the node's number plus 1, which keeps 0 free for "no node". With five
  // nodes the ids 1 to 5 pass, while 0 and 6 give null.
  if (!index.isValid() || index.internalId() == 0 || index.internalId() > m_nodes.size())
    return nullptr;
  return &m_nodes[size_t(index.internalId() - 1)];
}

ChapterPath TSegLinkModel::PathOf(const QModelIndex &index) const {
  const Node *node = nodeOf(index);
  // The empty path for an unknown index is refused by LinkChapter(), which wants at least two
  // steps.
  return node ? node->path : ChapterPath();
}

QModelIndex TSegLinkModel::index(int row, int column, const QModelIndex &parent) const {
  if (row < 0 || column < 0 || column > 2)
    return {};
  // An invalid parent stands for the root, whose children are the editions.
  const std::vector<int> *children = &m_editions;
  if (parent.isValid()) {
    const Node *node = nodeOf(parent);
    if (!node)
      return {};
    children = &node->children;
  }
  if (size_t(row) >= children->size())
    return {};
  // Node 3 gets the id 4; nodeOf() and parent() count on this same shift by one.
  return createIndex(row, column, quintptr((*children)[size_t(row)] + 1));
}

QModelIndex TSegLinkModel::parent(const QModelIndex &child) const {
  const Node *node = nodeOf(child);
  if (!node || node->parent < 0)
    return {};
  const Node &parent = m_nodes[size_t(node->parent)];
  // The parent index is always in column 0, because only that column has children in rowCount().
  // Its row is the place among its siblings, while the id comes from the node number.
  return createIndex(parent.row, 0, quintptr(node->parent + 1));
}

int TSegLinkModel::rowCount(const QModelIndex &parent) const {
  if (!parent.isValid())
    return int(m_editions.size());
  // Qt tree models hang children under the first column only; answering for the others would show
  // the same chapters several times.
  if (parent.column() != 0)
    return 0;
  const Node *node = nodeOf(parent);
  return node ? int(node->children.size()) : 0;
}

int TSegLinkModel::columnCount(const QModelIndex &) const {
  return 3;
}

QVariant TSegLinkModel::data(const QModelIndex &index, int role) const {
  const Node *node = nodeOf(index);
  if (!node)
    return {};
  // Refill() leaves an edition's parent at -1, so this alone tells the two kinds of node apart.
  const bool edition = node->parent < 0;
  if (role == Qt::DecorationRole) {
    if (index.column() != 0 || !MatroskaOptions().useNodeIcons)
      return {};
    return smallImage(edition ? kImageEdition : kImageChapter);
  }
  if (role != Qt::DisplayRole)
    return {};
  if (edition) {
    const TEditionEntry *entry = m_chapters.GetEdition(node->path[0]);
    if (!entry)
      return {};
    switch (index.column()) {
      case 0:
        return entry->GetName(GetCmpText(Cmp::EditionEntry));
      case 1:
        return QString();
      default:
        // For an edition the end time column shows its duration, and the start time column above
        // stays empty.
        return entry->DurationText;
    }
  }
  const TChapterAtom *atom = m_chapters.AtomOfPath(node->path);
  if (!atom)
    return {};
  switch (index.column()) {
    case 0:
      return atom->Name;
    case 1:
      return atom->StartText;
    default:
      // An end time appears only where the chapter set calls the path ordered. prepare() makes
      // every edition of a read list ordered, so that each chapter has a range to show.
      return m_chapters.IsOrderedPath(node->path) ? atom->EndText : QString();
  }
}

QVariant TSegLinkModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal)
    return {};
  if (role == Qt::DecorationRole)
    return smallImage(section == 0 ? 11 : 10);
  if (role != Qt::DisplayRole)
    return {};
  switch (section) {
    case 0:
      return GetCmpText(Cmp::Name);
    case 1:
      return GetCmpText(Cmp::StartTime);
    default:
      return GetCmpText(Cmp::EndTime);
  }
}

// ---- Panel ------------------------------------------------------------------------------------

TSegmentLinkingSheet BuildSegmentLinkingPanel(QWidget *parent) {
  auto *panel = Make<TPanel>(parent, QStringLiteral("Pan_SegmentLinking"));
  auto *layout = new QVBoxLayout(panel);
  layout->setContentsMargins(6, 6, 6, 6);
  auto *heading = Make<QLabel>(panel, QStringLiteral("Lbl_SegLink_Chapter"));
  layout->addWidget(heading);
  auto *tree = Make<TPanelTreeView>(panel, QStringLiteral("VST_SegLink"));
  // The view may take one row's height for all rows, which saves measuring each one but requires
  // that they really are equally high.
  tree->setUniformRowHeights(true);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(tree, 1);
  auto *bar = MakeBoxPanel(panel, QStringLiteral("Pan_SegLink_Xbar"), QBoxLayout::LeftToRight, 1, 1);
  DeclareBarFrames<TSegmentLinkingSheet>({{.bar = bar}});
  bar->setFrameShape(QFrame::StyledPanel);
  TSpeedButton *link = AddBarButton(bar, QStringLiteral("SpB_SegLink_Xbar_Link"), 32);
  // The stretch between the two buttons keeps the exit button at the far end of the bar.
  BoxOf(bar)->addStretch(1);
  TSpeedButton *exit = AddBarButton(bar, QStringLiteral("SpB_SegLink_Xbar_Exit"), 32);
  layout->addWidget(bar);

  // The named fields have to stay in the order in which the struct declares them, as C++ demands.
  return TSegmentLinkingSheet{
      .Pan_SegmentLinking = panel,
      .Lbl_SegLink_Chapter = heading,
      .VST_SegLink = tree,
      .SpB_SegLink_Xbar_Link = link,
      .SpB_SegLink_Xbar_Exit = exit,
  };
}

using P = TTextProperty;

// The captions of the panel's controls, written again on each language switch.
constexpr TCaptionRow<TSegmentLinkingSheet> kSegmentLinkingSheetCaptions[] = {
    {ControlOf<&TSegmentLinkingSheet::Lbl_SegLink_Chapter>, P::Caption, -1, "{SelectChapterSegmentLinking}"},
    {ControlOf<&TSegmentLinkingSheet::VST_SegLink>, P::Columns, 0, "{Name}"},
    {ControlOf<&TSegmentLinkingSheet::VST_SegLink>, P::Columns, 1, "{StartTime}"},
    {ControlOf<&TSegmentLinkingSheet::VST_SegLink>, P::Columns, 2, "{EndTime}"},
    {ControlOf<&TSegmentLinkingSheet::SpB_SegLink_Xbar_Link>, P::Caption, -1,
     "{CreateLinkingSelectedChapter}"},
    {ControlOf<&TSegmentLinkingSheet::SpB_SegLink_Xbar_Exit>, P::Caption, -1, "{Exit}"},
};

// The column numbers 0 to 2 in the caption table have to match the columns of TSegLinkModel.
void DeclareSheet(const TSegmentLinkingSheet &sheet) {
  DeclareCaptions(sheet, TTextSection::Auxiliary, kSegmentLinkingSheetCaptions);
}

TSegmentLinkingPanel::TSegmentLinkingPanel(TFrm_DFF *window, const TSegmentLinkingSheet &ui)
    : QObject(window), m_window(window), m_ui(ui) {
  // The model keeps a reference to the chapter set. That works across reads because m_source
  // creates the set once and afterwards only clears and refills it.
  m_model = new TSegLinkModel(m_source.Chapters(), this);
  // The header has no sections until a model is set, so this has to come before the section sizes
  // below.
  m_ui.VST_SegLink->setModel(m_model);
  // With the last section not stretched, the name column takes all spare width and the two time
  // columns keep theirs.
  m_ui.VST_SegLink->header()->setStretchLastSection(false);
  m_ui.VST_SegLink->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  m_ui.VST_SegLink->header()->resizeSection(1, 140);
  m_ui.VST_SegLink->header()->resizeSection(2, 140);
  window->TakeKeysOf(m_ui.VST_SegLink);
  for (TSpeedButton *b : {m_ui.SpB_SegLink_Xbar_Link.get(), m_ui.SpB_SegLink_Xbar_Exit.get()}) {
    connect(b, &TSpeedButton::mouseEnter, this, [](QObject *s) { AuxBarButtonMouseEnter(s); });
    connect(b, &TSpeedButton::mouseLeave, this, [](QObject *s) { AuxBarButtonMouseLeave(s); });
  }
  connect(m_ui.SpB_SegLink_Xbar_Link, &QToolButton::clicked, this,
          &TSegmentLinkingPanel::LinkSelectedChapter);
  // Closing this way leaves LinkStart empty, which tells the caller that nothing was picked.
  connect(m_ui.SpB_SegLink_Xbar_Exit, &QToolButton::clicked, window, &QDialog::close);
  // A click on an edition comes through here too; LinkSelectedChapter() turns it away.
  connect(m_ui.VST_SegLink, &TPanelTreeView::mouseUp, this, [this](int button, QPoint) {
    if (button == 1)
      LinkSelectedChapter();
  });
}

void TSegmentLinkingPanel::initialise() {
  if (auto *images = MainWindow ? ImageListOf(MainWindow, kImL32) : nullptr) {
    m_ui.SpB_SegLink_Xbar_Link->setIcon(images->icon(11));
    m_ui.SpB_SegLink_Xbar_Exit->setIcon(images->icon(8));
  }
  // The enabled state doubles as the mark that this has run: ShowSegmentLinking() calls it only
  // while the panel is disabled.
  m_ui.Pan_SegmentLinking->setEnabled(true);
}

void TSegmentLinkingPanel::fillTree() {
  m_model->Refill();
  // A model reset folds the tree up, so it is opened again after each refill to show nested
  // chapters.
  m_ui.VST_SegLink->expandAll();
  if (m_model->rowCount() > 0)
    m_ui.VST_SegLink->setCurrentIndex(m_model->index(0, 0));
}

void TSegmentLinkingPanel::ShowSegmentLinking(const TSegmentLinkRequest &request) {
  ShowStatus(this, clBtnFace, QString(), false);
  if (!m_ui.Pan_SegmentLinking->isEnabled())
    initialise();
  // Done before either way of showing the list, so that closing the window without a pick cannot
  // hand back the range of an earlier one.
  m_source.ResetLink();
  m_ui.Lbl_SegLink_Chapter->setText(GetCmpText(Cmp::SelectChapterSegmentLinking));
  for (const auto &[b, text] :
       {std::pair{m_ui.SpB_SegLink_Xbar_Link.get(), GetCmpText(Cmp::CreateLinkingSelectedChapter)},
        std::pair{m_ui.SpB_SegLink_Xbar_Exit.get(), GetCmpText(Cmp::Exit)}}) {
    b->setText(text);
    b->setToolTip(text);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
  NameImageButtons(m_ui.Pan_SegmentLinking);
  m_window->SelectPanel(TAuxPanel::SegmentLinking, kImagePanel,
                        GetCmpText(Cmp::MatroskaChapterSegmentLinking));
  // Showing the held list reads nothing and leaves its segment UID and duration as they were. When
  // no list is held, the window does not open and LinkStart stays empty.
  if (request.ShowOnly) {
    if (m_source.HoldsList()) {
      m_ui.VST_SegLink->setFocus();
      m_window->ShowModal();
    }
    return;
  }
  // Neither reader sets the UID, so the caller's text is what comes back with the result.
  m_source.LinkSegmentUID = request.SegmentUID;
  TSegmentLinkSource::Outcome outcome;
  if (WindowStateOf(m_window).Options.qNMatroskaParser) {
    TMatroska_Parser parser(request.FileName, mpChapters | mpDuration);
    // The caller's duration steps in when the parser has none. With 0 from the parser and
    // 5000000000 ns in the request, the file counts as five seconds long.
    if (parser.Duration <= 0)
      parser.Duration = request.Duration;
    outcome = m_source.ReadWithParser(parser);
  } else {
    outcome = m_source.ReadWithMkvextract(request.FileName, request.Duration);
  }
  // The tree is refilled after a failure as well: the read has emptied the chapter set, and the
  // old nodes would have paths that lead nowhere.
  fillTree();
  QWidget *reopen = request.Reopen;
  if (outcome == TSegmentLinkSource::Listed) {
    m_ui.VST_SegLink->setFocus();
    m_window->ShowModal();
    // The modal call has returned by now, and the list is still held whether or not a chapter was
    // picked, so it can be opened again.
    if (reopen)
      reopen->setEnabled(true);
    return;
  }
  // No list is held after the other two outcomes. For a file without chapters the window never
  // opens, as m_source already has the whole range.
  if (reopen)
    reopen->setEnabled(false);
  if (outcome == TSegmentLinkSource::Failed) {
    if (m_source.MissingProgram) {
      // This object runs nothing; it only carries the error code to the common report for the
      // mkvextract wrapper.
      TMTX missing;
      missing.ErrorCode = m_source.MissingProgram;
      ReportMTXError(this, missing);
    } else {
      ShowErrorText(this, m_source.ErrorText);
    }
  }
}

void TSegmentLinkingPanel::LinkSelectedChapter() {
  const QModelIndex current = m_ui.VST_SegLink->currentIndex();
  // A node without a parent is an edition, which has no range of its own.
  if (!current.isValid() || !current.parent().isValid())
    return;
  // The window stays open when the path leads to no chapter, so the user can pick again.
  if (m_source.LinkChapter(m_model->PathOf(current)))
    m_window->close();
}

bool TSegmentLinkingPanel::RunCommand(const QString &command) {
  if (command != QLatin1String("Create Chapter Linking"))
    return false;
  LinkSelectedChapter();
  // True means that the command belongs to this panel, even if an edition was focused and nothing
  // was linked.
  return true;
}

}  // namespace quillon
