// One tab of the OGG/OGM editor: its page with the file labels and the chapter list, and the
// list's events, which go to the editor.
#include "editors/lists/ChapterListModel.h"
#include "editors/lists/ChapterListView.h"
#include "editors/ogg/OggEditor.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"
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

std::vector<TChapterListColumn> OggColumns() {
  return {
      {[](const TChapData &chapter) { return chapter.Number; }, [] { return GetCmpText<23>(); }, {}},
      {[](const TChapData &chapter) { return chapter.TimeText; }, [] { return GetCmpText<20>(); }, {}},
      {[](const TChapData &chapter) { return chapter.Name; }, [] { return GetCmpText<24>(); }, {}},
  };
}

}  // namespace

TOGGTab::TOGGTab(TOGG &editor, int index)
    : Index(index), Chapters(std::make_unique<TChapterList>(&editor.Clipboard)) {
  Model = std::make_unique<TChapterListModel>(*Chapters, OggColumns());
  CreateControls(editor);
}

TOGGTab::~TOGGTab() {
  // The page goes first (with the view that shows the model), then the model, then the list,
  // which empties the clipboard when it held one of its chapters.
  delete TabSheet.data();
  Model.reset();
  Chapters.reset();
}

void TOGGTab::CreateControls(TOGG &editor) {
  TabSheet = new TTabSheet;
  TabSheet->setProperty("Tag", Index);

  PathCaption = new QLabel(TabSheet);
  SetCatalogueText(PathCaption, TTextProperty::Caption, QStringLiteral("{16}:"));
  FileLabel = new QLabel(GetCmpText<15>(), TabSheet);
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
      for (int column = 0; column < 3; ++column) Model->SetColumnIcon(column, images->icon(9 + column));
  }

  // The labels at the top, the list below them filling the page.
  FileLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto *layout = new QVBoxLayout(TabSheet);
  layout->setContentsMargins(2, 4, 2, 2);
  layout->setSpacing(4);
  auto *labels = new QHBoxLayout;
  labels->setSpacing(4);
  labels->addWidget(PathCaption);
  labels->addWidget(FileLabel, 1);
  layout->addLayout(labels);
  layout->addWidget(List, 1);

  TOGG *owner = &editor;
  TOGGTab *tab = this;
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
                         ? owner->Window()->findChild<QMenu *>(QStringLiteral("PoM_OGG_VSTHeader"))
                         : nullptr)
      menu->popup(header->mapToGlobal(pos));
  });
  List->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(List, &QWidget::customContextMenuRequested, List, [owner, tab](const QPoint &pos) {
    if (auto *menu =
            owner->Window() ? owner->Window()->findChild<QMenu *>(QStringLiteral("PoM_OGG_VST")) : nullptr)
      menu->popup(tab->List->viewport()->mapToGlobal(pos));
  });
}

QString TOGGTab::FileName() const {
  return FileLabel ? FileLabel->text() : QString();
}

void TOGGTab::SetFileName(const QString &fileName) {
  m_filePath = fileName;
  if (FileLabel)
    FileLabel->setText(fileName.isEmpty() ? GetCmpText<15>() : fileName);
}

int TOGGTab::CompareTo(const TOGGTab &other) const {
  return Chapters->CompareTo(*other.Chapters);
}

std::unique_ptr<TSimpleChaps> TOGGTab::ExportToSimpleChaps() const {
  auto list = std::make_unique<TSimpleChaps>();
  list->FormatCode = ChapterFormat::Ogm;
  list->FileName = FileName();
  if (HasFile)
    list->FileExt = QStringLiteral(".txt");
  for (int row = 0; row < Chapters->Count(); ++row) {
    const TChapData *chapter = Chapters->At(row);
    TChapterData *entry = list->AddChapter();
    entry->Name = chapter->Name;
    entry->StartText = chapter->TimeText;
    entry->StartNs = TimeToNs(chapter->TimeText, TimeFormat::Millis);
  }
  return list;
}

}  // namespace quillon
