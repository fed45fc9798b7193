// One tab of the multiAVCHD editor: its page with the file labels and the chapter list of seven
// columns, and the list's events, which go to the editor.
#include "editors/avchd/AvchdEditor.h"
#include "editors/lists/ChapterListModel.h"
#include "editors/lists/ChapterListView.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "shell/texts/Recaption.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>

namespace quillon {

namespace {

constexpr int kFontSize = 9;

std::vector<TChapterListColumn> AvchdColumns() {
  auto nameColumn = [](int line) {
    return TChapterListColumn{[line](const TChapData &chapter) { return AvchdName(chapter, line); },
                              [line] { return GetCmpText<24>() + QStringLiteral(" %1").arg(line); },
                              {}};
  };
  return {
      {[](const TChapData &chapter) { return chapter.Number; }, [] { return GetCmpText<23>(); }, {}},
      {[](const TChapData &chapter) { return chapter.TimeText; }, [] { return GetCmpText<20>(); }, {}},
      nameColumn(1),
      nameColumn(2),
      nameColumn(3),
      nameColumn(4),
      {[](const TChapData &chapter) { return AvchdThumbnailText(chapter); },
       [] { return GetCmpText<61>(); },
       {}},
  };
}

// The header images of the columns: number, time, four names, thumbnail time.
constexpr int kColumnImages[acColumnCount] = {9, 10, 11, 11, 11, 11, 10};

}  // namespace

TAVCHDTab::TAVCHDTab(TAVCHD &editor, int index)
    : Index(index), Chapters(std::make_unique<TChapterList>(&editor.Clipboard)) {
  PrepareAvchdList(*Chapters);
  Model = std::make_unique<TChapterListModel>(*Chapters, AvchdColumns());
  CreateControls(editor);
}

TAVCHDTab::~TAVCHDTab() {
  // The page goes first (with the view that shows the model), then the model, then the list,
  // which empties the clipboard when it held one of its chapters.
  delete TabSheet.data();
  Model.reset();
  Chapters.reset();
}

void TAVCHDTab::CreateControls(TAVCHD &editor) {
  TabSheet = new TTabSheet;
  TabSheet->setProperty("Tag", Index);

  PathLabel = new QLabel(TabSheet);
  SetCatalogueText(PathLabel, TTextProperty::Caption, QStringLiteral("{16}:"));
  FileLabel = new QLabel(GetCmpText<60>(), TabSheet);
  FileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

  List = new TChapterListView(TabSheet);
  QFont font(FontName.isEmpty() ? TabSheet->font().family() : FontName);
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
    if (auto *images = window->comp<TImageList>(QStringLiteral("ImL_16")))
      for (int column = 0; column < acColumnCount; ++column)
        Model->SetColumnIcon(column, images->icon(kColumnImages[column]));
  }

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

  TAVCHD *owner = &editor;
  TAVCHDTab *tab = this;
  QObject::connect(List->selectionModel(), &QItemSelectionModel::currentRowChanged, List,
                   [owner, tab](const QModelIndex &current) {
                     owner->ListFocusChanged(*tab, current.isValid() ? current.row() : -1);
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
    if (auto *menu = owner->Window()
                         ? owner->Window()->findChild<QMenu *>(QStringLiteral("PoM_AVCHD_VSTHeader"))
                         : nullptr)
      menu->popup(header->mapToGlobal(pos));
  });
  List->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(List, &QWidget::customContextMenuRequested, List, [owner, tab](const QPoint &pos) {
    if (auto *menu =
            owner->Window() ? owner->Window()->findChild<QMenu *>(QStringLiteral("PoM_AVCHD_VST")) : nullptr)
      menu->popup(tab->List->viewport()->mapToGlobal(pos));
  });
}

QString TAVCHDTab::FileName() const {
  return FileLabel ? FileLabel->text() : QString();
}

void TAVCHDTab::SetFileName(const QString &fileName) {
  m_filePath = fileName;
  if (FileLabel)
    FileLabel->setText(fileName.isEmpty() ? GetCmpText<60>() : fileName);
}

int TAVCHDTab::CompareTo(const TAVCHDTab &other) const {
  return Chapters->CompareTo(*other.Chapters, atName4 + 1);
}

std::unique_ptr<TSimpleChaps> TAVCHDTab::ExportToSimpleChaps() const {
  std::unique_ptr<TSimpleChaps> list = ExportAvchdChapters(*Chapters);
  list->FileName = FileName();
  if (HasFile)
    list->FileExt = QStringLiteral(".txt");
  return list;
}

}  // namespace quillon
