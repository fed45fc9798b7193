/*
 * Builds the page of a tags tab and keeps its widgets in step with the tag set the tab owns. The
 * tag set exists from construction, while the page, tree and model come from CreateControls, so
 * filling and focusing do nothing before that call. FillRows brings the tree's rows up to date
 * with the tag set and works out which node deserves the focus; FillTree then hands that path to
 * FocusPath. Nodes are passed around as TagsPath values and turned into model indexes only at the
 * moment they are needed.
 */
#include "mkvtools/tags/TagsTab.h"

#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsEditor.h"
#include "services/mkvtools/tags/TagsSettings.h"
#include "shell/app/AppCore.h"
#include "shell/tabs/TabPages.h"
#include "shell/texts/Recaption.h"
#include "shell/window/MainWindow.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace quillon {

namespace {

QIcon PaintTile(QRgb color, const QString &glyph) {
  constexpr int size = 16;
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1-pixel outline on whole pixels: the rectangle runs from 1.5
  // to 14.5, so its stroke fills pixel columns 1 and 14 exactly and stays sharp.
  const QRectF tile(1.5, 1.5, size - 3, size - 3);
  painter.setPen(QPen(QColor(color).darker(130), 1));
  // QColor built from a QRgb ignores the alpha bits, so six-digit colours such as 0x6A1B9A come
  // out opaque.
  painter.setBrush(QColor(color));
  painter.drawRoundedRect(tile, 3, 3);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  // Two letters such as "Ts" need the smaller size to fit the 13-pixel tile.
  font.setPixelSize(glyph.size() > 1 ? 7 : 10);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(tile, Qt::AlignCenter, glyph);
  return QIcon(pixmap);
}

}  // namespace

QIcon TagsKindIcon(int kind) {
  // Icons are painted on first request and then reused, since views ask for them on each repaint.
  // A pixmap needs a running GUI application, which rules out filling this at static
  // initialisation.
  static QHash<int, QIcon> icons;
  if (!icons.contains(kind)) {
    switch (kind) {
      case tnTags:
        icons.insert(kind, PaintTile(0x6A1B9A, QStringLiteral("Ts")));
        break;
      case tnTag:
        icons.insert(kind, PaintTile(0xAD1457, QStringLiteral("T")));
        break;
      case tnTargets:
        icons.insert(kind, PaintTile(0x00838F, QStringLiteral("◎")));
        break;
      // SimpleTags at any depth end here, so nested ones look like those directly below a Tag.
      default:
        icons.insert(kind, PaintTile(0x2E7D32, QStringLiteral("S")));
        break;
    }
  }
  return icons.value(kind);
}

QIcon TagsBoundIcon() {
  static const QIcon icon = PaintTile(0x37474F, QStringLiteral("▤"));
  return icon;
}

TMT_TagsTab::TMT_TagsTab(TMT_Tags &editor, int tag)
    : Tags(std::make_unique<TMkTags>()), Tag(tag), m_editor(editor) {}

TMT_TagsTab::~TMT_TagsTab() {
  // The tree reads the tags until it goes; the tags model empties a copy buffer that points
  // into it when it is freed.
  if (Tree)
    Tree->setModel(nullptr);
  // Deleting the page takes its child widgets along, and the model too, being a child of the tree.
  // TabSheet is a QPointer, so when the page is already gone this deletes null, which does
  // nothing.
  delete TabSheet.data();
  Tags.reset();
}

int TMT_TagsTab::CreateControls(TPageControl *pages, int activeIndex, const QString &caption) {
  auto *sheet = new TTabSheet;
  // The tab counter makes object names distinct between tabs: with Tag 3 the tree is called
  // VST_MT_Tags_3.
  sheet->setObjectName(QStringLiteral("TaS_MT_Edit_Tags_%1").arg(Tag));
  sheet->setProperty("Tag", Tag);
  TabSheet = sheet;
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);

  auto *labels = new QHBoxLayout;
  labels->setSpacing(4);
  auto *pathCaption = new QLabel(sheet);
  SetCatalogueText(pathCaption, TTextProperty::Caption, QStringLiteral("{FilePath}:"));
  pathCaption->setObjectName(QStringLiteral("Lbl_MT_Edit_Tags_PathCaption_%1").arg(Tag));
  QFont bold = pathCaption->font();
  bold.setBold(true);
  pathCaption->setFont(bold);
  auto *fileName = new QLabel(GetCmpText(Cmp::NewMatroskaXmlFile), sheet);
  fileName->setObjectName(QStringLiteral("Lbl_MT_Edit_Tags_FileName_%1").arg(Tag));
  fileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
  labels->addWidget(pathCaption);
  labels->addWidget(fileName, 1);
  layout->addLayout(labels);
  PathCaption = pathCaption;
  FileNameLabel = fileName;

  auto *tree = new TNodeTreeView(sheet);
  tree->setObjectName(QStringLiteral("VST_MT_Tags_%1").arg(Tag));
  tree->setProperty("Tag", Tag);
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setUniformRowHeights(true);
  tree->setAllColumnsShowFocus(true);
  tree->setIconSize(QSize(16, 16));
  // Narrow steps keep the dotted index of nested SimpleTags readable in its column.
  tree->setIndentation(12);
  tree->header()->setStretchLastSection(false);
  tree->header()->setSectionsMovable(true);
  tree->header()->setSectionsClickable(false);
  Model = new TTagsTreeModel(tree);
  // Filled before the tree is attached, so the view meets a finished shape.
  Model->SetTags(Tags.get());
  tree->setModel(Model);
  QObject::connect(Model, &TTagsTreeModel::CellsRefreshed, tree->viewport(), qOverload<>(&QWidget::update));
  layout->addWidget(tree, 1);
  Tree = tree;

  // The place of the new page: first, last, before or after the active page.
  pages->insertTab(NewTabPosition(WindowStateOf(pages).Options.NewTabInsertType, pages->count(), activeIndex),
                   sheet, caption);
  return pages->indexOf(sheet);
}

// When the fill added no SimpleTag the path is empty and the current focus stays; passing the
// empty path on to FocusPath would clear it.
void TMT_TagsTab::FillTree(bool append) {
  if (const TagsPath focus = FillRows(append); !focus.isEmpty())
    FocusPath(focus);
}

TagsPath TMT_TagsTab::FillRows(bool append) {
  if (!Tree || !Model)
    return {};
  // Index of the first group to expand and search. With 2 groups shown and 3 in the tag set, an
  // append gives 2, so groups the user has collapsed stay that way. With nothing new it equals the
  // group count and the search below ends at once.
  int first = 0;
  if (append) {
    first = Model->AppendNewGroups();
  } else {
    Model->Rebuild();
  }
  // Every node with children opens; its leaves are passed over (TreeBranches.h says why).
  for (const QModelIndex &branch : Model->BranchesFrom(first)) Tree->expand(branch);
  TagsPath focus;
  for (int g = first; g < Tags->Count() && focus.isEmpty(); ++g) {
    // The first SimpleTag added by this fill.
    const TTagsClass *source = Tags->GetTags(g);
    // Item 0 of a Tag is its Targets, so a count above 1 means a SimpleTag exists and the first
    // one is item 1. If group 0 holds Tags with counts 1 and 3, the focus is {0, 1, 1}.
    for (int t = 0; t < source->Count() && focus.isEmpty(); ++t)
      if (source->GetTag(t)->Count() > 1)
        focus = {g, t, 1};
  }
  return focus;
}

int TMT_TagsTab::PageIndex() const {
  return PageIndexOf(m_editor.Pages(), TabSheet);
}

QString TMT_TagsTab::Caption() const {
  return PageCaptionOf(m_editor.Pages(), TabSheet);
}

void TMT_TagsTab::SetCaption(const QString &caption) {
  SetPageCaption(m_editor.Pages(), TabSheet, caption);
}

QString TMT_TagsTab::FileName() const {
  return FileNameLabel ? FileNameLabel->text() : QString();
}

void TMT_TagsTab::SetFileName(const QString &fileName) {
  // The raw path is kept even when empty; only the label falls back to the placeholder.
  m_filePath = fileName;
  if (FileNameLabel)
    FileNameLabel->setText(fileName.isEmpty() ? GetCmpText(Cmp::NewMatroskaXmlFile) : fileName);
}

void TMT_TagsTab::SetBound(bool bound) {
  BoundToFile = bound;
  SetPageIcon(m_editor.Pages(), TabSheet, bound ? TagsBoundIcon() : QIcon());
}

bool TMT_TagsTab::HasNodes() const {
  return Model && Model->rowCount() > 0;
}

QByteArray TMT_TagsTab::Content() const {
  return Tags ? Tags->XmlFingerprint() : QByteArray();
}

QModelIndex TMT_TagsTab::FocusedIndex() const {
  if (!Tree)
    return {};
  const QModelIndex current = Tree->currentIndex();
  // The current index may lie in any column. Moving it to column 0 gives one index per node,
  // whichever cell was clicked.
  return current.isValid() ? current.sibling(current.row(), 0) : current;
}

TagsPath TMT_TagsTab::FocusedPath() const {
  return Model ? Model->PathOf(FocusedIndex()) : TagsPath();
}

void TMT_TagsTab::FocusPath(const TagsPath &path) {
  if (!Tree || !Model)
    return;
  const QModelIndex node = Model->IndexOfPath(path);
  // Clearing the selection model drops the current index as well as the selection, so FocusedPath
  // is empty afterwards.
  if (!node.isValid()) {
    Tree->selectionModel()->clear();
    return;
  }
  Tree->selectionModel()->setCurrentIndex(node,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  Tree->scrollTo(node);
}

}  // namespace quillon
