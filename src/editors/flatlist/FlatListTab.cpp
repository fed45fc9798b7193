// The page of a flat chapter-list tab: the file labels at the top, the chapter list below them
// filling the page, and the list's events, which go to the editor.
#include "editors/flatlist/FlatListTab.h"

#include "editors/flatlist/FlatListEditor.h"
#include "editors/lists/ChapterListModel.h"
#include "editors/lists/ChapterListView.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/app/MouseChoiceKeys.h"
#include "shell/texts/Recaption.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>

namespace quillon {

namespace {

constexpr int kFontSize = 9;

}  // namespace

TFlatListTab::TFlatListTab(TFlatListEditor &editor, int index)
    : Index(index),
      Chapters(std::make_unique<TChapterList>(&editor.Clipboard)),
      m_newFileCaption(editor.Kind().NewFileCaption) {}

TFlatListTab::~TFlatListTab() {
  // The page goes first (with the view that shows the model), then the model, then the list,
  // which empties the clipboard when it held one of its chapters.
  delete TabSheet.data();
  Model.reset();
  Chapters.reset();
}

void TFlatListTab::CreateControls(TFlatListEditor &editor, const std::vector<int> &columnImages) {
  TabSheet = new TTabSheet;
  TabSheet->setProperty("Tag", Index);

  PathLabel = new QLabel(TabSheet);
  SetCatalogueText(PathLabel, TTextProperty::Caption, QStringLiteral("{FilePath}:"));
  FileLabel = new QLabel(GetCmpText(m_newFileCaption), TabSheet);
  FileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

  List = new TChapterListView(TabSheet);
  const QString &fontName = editor.Options().FontName;
  QFont font(fontName.isEmpty() ? TabSheet->font().family() : fontName);
  font.setPointSize(kFontSize);
  List->setFont(font);
  List->setModel(Model.get());
  QHeaderView *header = List->header();
  QFont bold = font;
  bold.setBold(true);
  header->setFont(bold);
  header->setSectionsMovable(true);
  header->setFixedHeight(20);
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  if (TFrm_uvo *window = editor.Window()) {
    if (auto *images = ImageListOf(window, kImL16))
      for (int column = 0; column < int(columnImages.size()); ++column)
        Model->SetColumnIcon(column, images->icon(columnImages[size_t(column)]));
  }

  // The labels at the top, the list below them filling the page.
  FileLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto *layout = new QVBoxLayout(TabSheet);
  layout->setContentsMargins(2, 4, 2, 2);
  layout->setSpacing(4);
  auto *labels = new QHBoxLayout;
  labels->setSpacing(4);
  labels->addWidget(PathLabel);
  labels->addWidget(FileLabel, 1);
  layout->addLayout(labels);
  layout->addWidget(List, 1);

  TFlatListEditor *owner = &editor;
  TFlatListTab *tab = this;
  QObject::connect(List->selectionModel(), &QItemSelectionModel::currentRowChanged, List,
                   [owner, tab](const QModelIndex &current) {
                     owner->ListFocusChanged(*tab, current.isValid() ? current.row() : -1);
                   });
  // Whatever way the mouse chose the row (the row already current, the first one right after
  // opening, a double-click), it is shown as a newly focused one is: the keyboard goes to its
  // name field, and what is typed next is never taken for the list's single-key commands.
  GuardTypingAfterMouseChoice(List, [owner, tab](bool) -> QWidget * {
    if (tab != owner->CurrentTab())
      return nullptr;
    owner->ListFocusChanged(*tab, tab->List->currentIndex().row());
    QWidget *focus = QApplication::focusWidget();
    return focus != tab->List ? focus : nullptr;
  });
  List->dropped = [owner, tab](int target, TListDropMode mode) { owner->DragDrop(*tab, target, mode); };
  List->resized = [owner] {
    if (!owner->Filling)
      owner->ResizeNameColumns();
  };
  List->wheelStep = [owner, tab](bool away) { return owner->MouseWheel(*tab, away); };
  // Keys go to the window's dispatcher, which hands them to the editor's hotkeys.
  List->keyDown = [owner, tab](int key, Qt::KeyboardModifiers modifiers) {
    TFrm_uvo *window = owner->Window();
    if (!window || !window->keyDownHandler)
      return false;
    int code = key;
    return window->keyDownHandler(tab->List.data(), code, modifiers);
  };
  QObject::connect(header, &QHeaderView::sectionResized, List,
                   [owner, tab](int column, int, int width) { owner->ColumnResize(*tab, column, width); });
  QObject::connect(header, &QHeaderView::sectionMoved, List, [owner, tab] { owner->HeaderDragged(*tab); });
  QObject::connect(header, &QWidget::customContextMenuRequested, List, [owner, header](const QPoint &pos) {
    owner->Controls().HeaderMenu->popup(header->mapToGlobal(pos));
  });
  List->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(List, &QWidget::customContextMenuRequested, List, [owner, tab](const QPoint &pos) {
    owner->Controls().ListMenu->popup(tab->List->viewport()->mapToGlobal(pos));
  });
}

QString TFlatListTab::FileName() const {
  return FileLabel ? FileLabel->text() : QString();
}

void TFlatListTab::SetFileName(const QString &fileName) {
  m_filePath = fileName;
  if (FileLabel)
    FileLabel->setText(fileName.isEmpty() ? GetCmpText(m_newFileCaption) : fileName);
}

}  // namespace quillon
