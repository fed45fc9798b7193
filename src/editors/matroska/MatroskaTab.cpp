/*
 * Runs one tab of the Matroska editor: it owns a set of chapters, builds the page with its path
 * labels and tree, and keeps the tree, caption and icon in step with the set. BuildControls comes
 * first, as the tree methods do nothing until Tree and Model exist. AssignChapters then swaps in a
 * loaded set, fills the tree and records the loaded state for change tracking. Positions in the
 * tree are passed around as paths of row numbers, which outlive a rebuild of the model where
 * indexes do not.
 */
#include "editors/matroska/MatroskaTab.h"

#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaMenus.h"
#include "editors/matroska/MatroskaOptions.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/tabs/TabPages.h"
#include "shell/texts/Recaption.h"
#include "shell/views/NodeTreeView.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/WindowMenus.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace quillon {

namespace {

// What an unsaved tab shows in place of a file name.
const QString kPlaceholder = QStringLiteral("{NewMatroskaXmlFile}");

// A picture of the small list of `window` (none without a window).
QIcon imageOf(const TFrm_uvo *window, int index) {
  // An empty icon is returned without a window or without an image list, so callers need no check
  // of their own.
  if (!window)
    return {};
  auto *images = ImageListOf(window, kImL16);
  return images ? images->icon(index) : QIcon();
}

}  // namespace

// The tab starts with an empty set and not a null one; its controls are not made until
// BuildControls.
TMatroskaTab::TMatroskaTab(TMatroska &editor, int tag)
    : Chapters(std::make_unique<TMkChapters>()), Tag(tag), m_editor(editor) {}

// Lets go from the outside in: clipboards, then signals, then the model, then the page. Chapters
// is a member and is still alive throughout this body, so the model never outlives the set it
// reads.
TMatroskaTab::~TMatroskaTab() {
  // A clipboard that points into this tab must not outlive it.
  if (m_editor.ElementClipboard.Tab == this)
    m_editor.ElementClipboard = {};
  if (ChapterClipboard().Source.load() == Chapters.get())
    ChapterClipboard().Clear();
  if (Tree) {
    // The editor hears nothing more of a tree that is going.
    QObject::disconnect(Tree->selectionModel(), nullptr, &m_editor, nullptr);
    QObject::disconnect(Tree->header(), nullptr, &m_editor, nullptr);
    QObject::disconnect(Model, nullptr, &m_editor, nullptr);
    // The view drops the model before it is deleted. The model is a child of the tree, and
    // deleting it here takes it off the tree's children, so the page does not delete it a second
    // time.
    Tree->setModel(nullptr);
    delete Model;
    Model = nullptr;
  }
  // The page takes its labels and tree with it.
  delete TabSheet.data();
}

// Builds the page, inserts it into `pages` and returns its index. Names of the controls end in
// Tag, so a tab with Tag 2 has the tree VST_ChapsMatroska_2.
int TMatroskaTab::BuildControls(TPageControl *pages) {
  // Taken before the insertion, since the new position is worked out from the page active now; -1
  // stands for no pages.
  const int active = pages->count() > 0 ? pages->currentIndex() : -1;
  auto *sheet = new TTabSheet;
  sheet->setObjectName(QStringLiteral("TaS_ChapsMatroska_%1").arg(Tag));
  sheet->setProperty("Tag", Tag);
  TabSheet = sheet;

  QString caption;
  // Tag counts from 0 and the caption from 1: with Tag 0 and the name "Film" the tab reads "Film
  // 1" when the name goes first, otherwise "1. Film".
  if (m_editor.Options().UserTabNaming) {
    caption = m_editor.Options().UserTabNameFirst
                  ? m_editor.Options().UserTabName + u' ' + QString::number(Tag + 1)
                  : QString::number(Tag + 1) + QStringLiteral(". ") + m_editor.Options().UserTabName;
  } else {
    caption = GetCmpText(Cmp::NewMatroskaXmlFile);
  }

  const int index = NewTabPosition(m_editor.Options().NewTabInsertType, pages->count(), active);

  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(2, 4, 2, 2);
  layout->setSpacing(4);
  auto *labels = new QHBoxLayout;
  labels->setSpacing(4);
  auto *pathLabel = new QLabel(sheet);
  SetCatalogueText(pathLabel, TTextProperty::Caption, QStringLiteral("{FilePath}:"));
  pathLabel->setObjectName(QStringLiteral("Lbl_ChapsMatroska_Path_%1").arg(Tag));
  auto *fileLabel = new QLabel(sheet);
  SetCatalogueText(fileLabel, TTextProperty::Caption, kPlaceholder);
  fileLabel->setObjectName(QStringLiteral("Lbl_ChapsMatroska_File_%1").arg(Tag));
  fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  labels->addWidget(pathLabel);
  labels->addWidget(fileLabel, 1);
  layout->addLayout(labels);
  PathLabel = pathLabel;
  FileLabel = fileLabel;

  auto *tree = new TNodeTreeView(sheet);
  tree->setObjectName(QStringLiteral("VST_ChapsMatroska_%1").arg(Tag));
  tree->setProperty("Tag", Tag);
  QFont font(m_editor.Options().FontName.isEmpty() ? QStringLiteral("Arial") : m_editor.Options().FontName);
  font.setPointSize(9);
  tree->setFont(font);
  QFont headerFont = font;
  headerFont.setBold(true);
  tree->header()->setFont(headerFont);
  tree->header()->setSectionsClickable(false);
  tree->header()->setSectionsMovable(true);
  // Columns can be dragged about, but the first one, which carries the branches, stays in place.
  tree->header()->setFirstSectionMovable(false);
  tree->setIconSize(QSize(16, 16));
  Model = new TChapterTreeModel(tree);
  Model->SetChapters(Chapters.get());
  tree->setModel(Model);
  // A refresh of cells repaints the viewport and leaves rows, focus and expansion alone.
  QObject::connect(Model, &TChapterTreeModel::CellsRefreshed, tree->viewport(),
                   qOverload<>(&QWidget::update));
  layout->addWidget(tree, 1);
  Tree = tree;

  // Menus of the tree and its header, when the editor's window has them.
  if (const TFrm_uvo *window = m_editor.m_window) {
    const TMatroskaMenus &menus = window->PageControls<TMatroskaMenus>();
    QMenu *treeMenu = menus.PoM_Matroska_VST;
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(tree, &QWidget::customContextMenuRequested, tree, [tree, treeMenu](const QPoint &pos) {
      // A right click selects the node under the pointer first.
      const QModelIndex node = tree->indexAt(pos);
      // A click on empty space keeps the present focus, and the menu still opens.
      if (node.isValid())
        tree->setCurrentIndex(node);
      if (!treeMenu->actions().isEmpty())
        treeMenu->popup(tree->viewport()->mapToGlobal(pos));
    });
    QMenu *headerMenu = menus.PoM_Matroska_VSTHeader;
    tree->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(tree->header(), &QWidget::customContextMenuRequested, tree,
                     [tree, headerMenu](const QPoint &pos) {
                       if (!headerMenu->actions().isEmpty())
                         headerMenu->popup(tree->header()->mapToGlobal(pos));
                     });
  }

  pages->insertTab(index, sheet, caption);
  // The placeholder of an unnamed tab follows a change of language; a name stays as it is.
  if (!m_editor.Options().UserTabNaming)
    SetCatalogueText(sheet, TTextProperty::Caption, kPlaceholder);
  // Set after insertTab, because the icon is put on the page through the page control.
  SetImageIndex(12);
  return pages->indexOf(sheet);
}

int TMatroskaTab::PageIndex() const {
  return PageIndexOf(m_editor.Pages(), TabSheet);
}

QString TMatroskaTab::Caption() const {
  return PageCaptionOf(m_editor.Pages(), TabSheet);
}

// The catalogue text is forgotten first; otherwise the next change of language would write the
// placeholder over the name.
void TMatroskaTab::SetCaption(const QString &caption) {
  ForgetCatalogueText(TabSheet, TTextProperty::Caption);
  SetPageCaption(m_editor.Pages(), TabSheet, caption);
}

void TMatroskaTab::ShowPlaceholderCaption() {
  if (PageIndex() >= 0)
    SetCatalogueText(TabSheet, TTextProperty::Caption, kPlaceholder);
}

void TMatroskaTab::SetImageIndex(int index) {
  m_imageIndex = index;
  SetPageIcon(m_editor.Pages(), TabSheet, imageOf(m_editor.m_window, index));
}

QString TMatroskaTab::FileText() const {
  return FileLabel ? FileLabel->text() : QString();
}

// The path is stored even when there is no label yet. With an empty name the label shows the
// placeholder, so FileText() returns that text while m_filePath is empty.
void TMatroskaTab::SetFileText(const QString &fileName) {
  m_filePath = fileName;
  if (!FileLabel)
    return;
  if (fileName.isEmpty()) {
    SetCatalogueText(FileLabel, TTextProperty::Caption, kPlaceholder);
  } else {
    ForgetCatalogueText(FileLabel, TTextProperty::Caption);
    FileLabel->setText(fileName);
  }
}

// Moves to column 0 of the focused row, the column that the paths and child rows here are built
// on: a focus in row 2, column 3 gives row 2, column 0.
QModelIndex TMatroskaTab::FocusedIndex() const {
  if (!Tree)
    return {};
  const QModelIndex current = Tree->currentIndex();
  return current.isValid() ? current.sibling(current.row(), 0) : current;
}

ChapterPath TMatroskaTab::FocusedPath() const {
  return Model ? Model->PathOf(FocusedIndex()) : ChapterPath();
}

void TMatroskaTab::FocusPath(const ChapterPath &path, bool scroll) {
  if (!Tree || !Model)
    return;
  const QModelIndex node = Model->IndexOfPath(path);
  // A path that leads nowhere clears both the selection and the current node.
  if (!node.isValid()) {
    Tree->selectionModel()->clear();
    return;
  }
  Tree->selectionModel()->setCurrentIndex(node,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  if (scroll)
    Tree->scrollTo(node, QAbstractItemView::PositionAtCenter);
}

std::vector<ChapterPath> TMatroskaTab::ExpandedPaths() const {
  std::vector<ChapterPath> paths;
  if (!Tree || !Model)
    return paths;
  // The lambda gets itself as an argument, as it cannot call itself by name. Parents are stored
  // before their children, and a collapsed node is not entered, so open nodes hidden below it are
  // not recorded.
  auto walk = [&](auto &self, const QModelIndex &parent) -> void {
    const int rows = Model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
      const QModelIndex node = Model->index(row, 0, parent);
      if (Model->rowCount(node) > 0 && Tree->isExpanded(node)) {
        paths.push_back(Model->PathOf(node));
        self(self, node);
      }
    }
  };
  walk(walk, QModelIndex());
  return paths;
}

void TMatroskaTab::ExpandPaths(const std::vector<ChapterPath> &paths) {
  if (!Tree || !Model)
    return;
  for (const ChapterPath &path : paths) {
    const QModelIndex node = Model->IndexOfPath(path);
    if (node.isValid())
      Tree->expand(node);
  }
}

void TMatroskaTab::ExpandPath(const ChapterPath &path, bool recursively) {
  if (!Tree || !Model)
    return;
  const QModelIndex node = Model->IndexOfPath(path);
  if (!node.isValid())
    return;
  if (recursively)
    Tree->expandRecursively(node);
  else
    Tree->expand(node);
}

// Takes paths before the rebuild and applies them after it. They go by position and not by
// chapter: once a chapter is removed, its path means the one that moved up into its place.
void TMatroskaTab::ResetTree() {
  if (!Model)
    return;
  const std::vector<ChapterPath> expanded = ExpandedPaths();
  const ChapterPath focused = FocusedPath();
  Model->Rebuild();
  ExpandPaths(expanded);
  // The focus goes to the same path, or as near to it as the new shape allows.
  ChapterPath path;
  QModelIndex parent;
  for (int32_t row : focused) {
    const int rows = Model->rowCount(parent);
    if (rows == 0)
      break;
    // Clamps to the last row left. A focus of {1, 4} becomes {1, 2} if the second top node now has
    // three children, and {1} if it has none.
    row = std::min(row, rows - 1);
    path.push_back(row);
    parent = Model->index(row, 0, parent);
  }
  FocusPath(path, false);
}

// With `append` the rows already in the model must match the start of Chapters: 3 rows and 5
// chapters insert 2 nodes at row 3. Otherwise the model is set anew from the whole set.
bool TMatroskaTab::FillTree(bool append) {
  if (!Tree || !Model)
    return false;
  int first = 0;
  if (append) {
    first = Model->rowCount();
    const int count = Chapters->Count() - first;
    if (count > 0)
      Model->InsertNodes({}, first, count, nullptr);
  } else {
    Model->SetChapters(Chapters.get());
  }
  // Every node with children opens; its leaves are passed over (TreeBranches.h says why).
  for (const QModelIndex &branch : Model->BranchesFrom(first)) Tree->expand(branch);
  // Focuses the first new node. An append that added nothing keeps the focus; an empty tree has no
  // node to focus, so the editor is told directly.
  if (first < Model->rowCount())
    FocusPath({first});
  else if (!append)
    m_editor.TreeFocusChanged(this, QModelIndex());
  return true;
}

void TMatroskaTab::AssignChapters(const QString &fileName, std::unique_ptr<TMkChapters> chapters,
                                  const QString &caption) {
  if (!chapters)
    chapters = std::make_unique<TMkChapters>();
  // The old set goes now: the clipboards and the panels must not keep its elements.
  if (m_editor.ElementClipboard.Tab == this)
    m_editor.ElementClipboard = {};
  // These point into the old set, which is freed when Chapters is assigned below; the model lets
  // go of it for the same reason.
  FocusedEdition = nullptr;
  FocusedChapter = nullptr;
  if (Model)
    Model->SetChapters(nullptr);
  Chapters = std::move(chapters);
  // Started before the tree is filled so that both run side by side; MarkLoaded at the end
  // collects the result.
  BeginLoadedFingerprint();
  SetFileText(fileName);
  FillTree(false);
  // Must be set before MarkLoaded, which passes on an empty path when the file does not exist.
  HasFile = QFileInfo::exists(fileName);
  SetImageIndex(0);
  if (!m_editor.Options().UserTabNaming)
    SetCaption(caption.isEmpty() ? QFileInfo(fileName).fileName() : caption);
  MarkLoaded();
}

QByteArray TMatroskaTab::Content() const {
  return Chapters ? Chapters->XmlFingerprint() : QByteArray();
}

// The task holds a reference to the set on another thread, so the set must not be changed or
// replaced until MarkLoaded has fetched the result.
void TMatroskaTab::BeginLoadedFingerprint() {
  if (Chapters)
    m_loadedFingerprint =
        std::async(std::launch::async, [&chapters = *Chapters] { return chapters.XmlFingerprint(); });
}

void TMatroskaTab::MarkLoaded() {
  // get() waits for the task and leaves the future invalid, so a later call without a new task
  // works out the content on the spot.
  const QByteArray content = m_loadedFingerprint.valid() ? m_loadedFingerprint.get() : Content();
  Changes.MarkLoaded(content, FilePath(), HasFile ? FilePath() : QString(),
                     !Chapters || Chapters->Count() == 0);
}

void TMatroskaTab::MarkNew() {
  Changes.MarkClean(Content());
}

void TMatroskaTab::RestoreListFocus() {
  struct Entry {
    int stored;
    TPanelListKind kind;
  };
  for (const Entry &entry :
       {Entry{NamesFocus, TPanelListKind::ChapterNames}, Entry{TracksFocus, TPanelListKind::ChapterTracks},
        Entry{ProcessFocus, TPanelListKind::Processes}}) {
    // A stored position of 0 or below is passed over, and that list keeps the focus it has.
    if (entry.stored < 1)
      continue;
    TPanelListModel *model = m_editor.ListModel(entry.kind);
    TNodeTreeView *list = entry.kind == TPanelListKind::ChapterNames    ? m_editor.ChapterNamesList()
                          : entry.kind == TPanelListKind::ChapterTracks ? m_editor.TracksList()
                                                                        : m_editor.ProcessList();
    if (!model || !list)
      continue;
    // A position past the end of a list that has become shorter gives no valid node and is
    // ignored.
    const QModelIndex node = model->IndexAtAbsolute(entry.stored);
    if (node.isValid())
      list->selectionModel()->setCurrentIndex(
          node, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
}

}  // namespace quillon
