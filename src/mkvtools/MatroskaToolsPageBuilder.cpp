// The Matroska tools page: the tools bar above the menu builder, the multi-file tool and the
// tags editor (file bar, control bar, tags tabs and the side page control).
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsProfilesPanel.h"
#include "shell/texts/Recaption.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeView>
#include <QTreeWidget>

namespace quillon {

namespace {

QVBoxLayout *VBox(QWidget *widget, int margin = 0) {
  auto *layout = new QVBoxLayout(widget);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(0);
  return layout;
}

TPanel *MakeToolControlBar(QWidget *parent, const QString &name,
                           std::initializer_list<const char *> buttons) {
  auto *bar = MakeBoxPanel(parent, name, QBoxLayout::LeftToRight, 1, 1);
  bar->setFixedHeight(50);
  for (const char *button : buttons) AddBarButton(bar, QLatin1String(button), 32);
  BoxOf(bar)->addStretch(1);
  return bar;
}

template <class T>
T *AddTo(QWidget *parent, const char *name) {
  auto *control = Make<T>(parent, QLatin1String(name));
  parent->layout()->addWidget(control);
  return control;
}

// A row of controls without margins.
QHBoxLayout *Row(QVBoxLayout *column);
TLabeledEdit *RowEdit(QWidget *parent, const char *name);
TSpeedButton *SideButton(QWidget *parent, QHBoxLayout *row, const char *name, int size);

// The menu builder: the source and the linking mode on top, the analysed files on the left and
// the page of the linking mode on the right (hard linking, simple medium linking, the menu).
void BuildMenuBuilder(TPanel *menu) {
  auto *column = static_cast<QVBoxLayout *>(VBox(menu));
  column->setSpacing(4);
  menu->layout()->addWidget(
      MakeToolControlBar(menu, QStringLiteral("Pan_MT_Menu_CtrlBar"),
                         {"SpB_MT_MenuStart", "SpB_MT_MenuReset", "SpB_MT_MenuPlay", "SpB_MT_MenuMainMkFile",
                          "SpB_MT_MenuAddEdition", "SpB_MT_MenuAddFile"}));
  auto *sourceAll = Make<QLabel>(menu, QStringLiteral("Lbl_MT_MenuSourceAll"));
  sourceAll->setContentsMargins(4, 0, 4, 0);
  column->addWidget(sourceAll);
  QHBoxLayout *source = Row(column);
  source->setContentsMargins(4, 0, 4, 0);
  source->addWidget(Make<QLabel>(menu, QStringLiteral("Lbl_MT_MenuSource")));
  auto *sourceBox = Make<QComboBox>(menu, QStringLiteral("CoB_MT_MenuSource"));
  sourceBox->setEditable(true);
  source->addWidget(sourceBox, 1);
  SideButton(menu, source, "SpB_MT_MenuSourceFolder", 24);
  SideButton(menu, source, "SpB_MT_MenuSourceFiles", 24);
  source->addSpacing(12);
  source->addWidget(Make<QLabel>(menu, QStringLiteral("Lbl_MT_MenuLinkingMode")));
  auto *mode = Make<QComboBox>(menu, QStringLiteral("CBE_MT_MenuLinkingMode"));
  mode->setMinimumWidth(220);
  source->addWidget(mode);

  QHBoxLayout *work = Row(column);
  work->setContentsMargins(4, 0, 4, 4);
  auto *files = new QVBoxLayout;
  files->setSpacing(4);
  auto *tree = Make<QTreeView>(menu, QStringLiteral("VST_MT_MenuSource"));
  tree->setRootIsDecorated(false);
  tree->setDragEnabled(true);
  tree->setAcceptDrops(true);
  tree->setDropIndicatorShown(true);
  tree->setDragDropMode(QAbstractItemView::DragDrop);
  tree->setDefaultDropAction(Qt::MoveAction);
  files->addWidget(tree, 2);
  auto *details = Make<QPlainTextEdit>(menu, QStringLiteral("Mem_MT_MenuSourceDetails"));
  details->setReadOnly(true);
  details->setLineWrapMode(QPlainTextEdit::NoWrap);
  files->addWidget(details, 1);
  auto *tasks = Make<TPanel>(menu, QStringLiteral("Pan_MT_MenuMedMenuAuto_Tasks"));
  auto *tasksColumn = VBox(tasks);
  tasksColumn->setSpacing(4);
  auto *tasksLabel = Make<QLabel>(tasks, QStringLiteral("Lbl_MT_MenuMedMenuAutoTasks"));
  tasksLabel->setText(GetCmpText<735>());
  tasksColumn->addWidget(tasksLabel);
  QHBoxLayout *taskRow = Row(tasksColumn);
  taskRow->addWidget(Make<QComboBox>(tasks, QStringLiteral("CoB_MT_MenuMedMenuAutoTasks")), 1);
  TSpeedButton *taskOK = SideButton(tasks, taskRow, "SpB_MT_MenuMedMenuAutoTasksOK", 24);
  taskOK->setText(QStringLiteral("OK"));
  QHBoxLayout *taskEdition = Row(tasksColumn);
  taskEdition->addWidget(Make<QLabel>(tasks, QStringLiteral("Lbl_MT_MenuMedMenuAutoTasksEdition")));
  taskEdition->addWidget(Make<QComboBox>(tasks, QStringLiteral("CoB_MT_MenuMedMenuAutoTasksEdition")), 1);
  tasksColumn->addWidget(Make<QCheckBox>(tasks, QStringLiteral("ChB_MT_MenuMedMenuAutoTasksEditionDESC")));
  files->addWidget(tasks);
  work->addLayout(files, 2);

  auto *linkings = Make<TPageControl>(menu, QStringLiteral("PgC_MT_MenuLinkings"));
  linkings->tabBar()->hide();
  work->addWidget(linkings, 3);
  column->setStretchFactor(work, 1);

  TTabSheet *hard = AddSheet(linkings, QStringLiteral("TaS_MT_MenuHard"));
  auto *hardColumn = VBox(hard, 8);
  hardColumn->setSpacing(8);
  auto *hardLabel = Make<QLabel>(hard, QStringLiteral("Lbl_MT_MenuHard_LinkOption"));
  hardLabel->setText(GetCmpText<788>());
  hardColumn->addWidget(hardLabel);
  hardColumn->addWidget(Make<QComboBox>(hard, QStringLiteral("CBE_MT_MenuHard_LinkOption")));
  QHBoxLayout *hardButtons = Row(hardColumn);
  SideButton(hard, hardButtons, "SpB_MT_MenuHard_OK", 32)->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  SideButton(hard, hardButtons, "SpB_MT_MenuHard_Del", 32)->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  for (const char *name : {"SpB_MT_MenuHard_OK", "SpB_MT_MenuHard_Del"})
    hard->findChild<TSpeedButton *>(QLatin1String(name))->setFixedSize(220, 40);
  hardButtons->addStretch(1);
  hardColumn->addStretch(1);

  TTabSheet *simple = AddSheet(linkings, QStringLiteral("TaS_MT_MenuMedSimple"));
  auto *simpleColumn = VBox(simple, 8);
  simpleColumn->setSpacing(8);
  auto *simpleLabel = Make<QLabel>(simple, QStringLiteral("Lbl_MT_MenuMedSimple_Chapters"));
  simpleLabel->setText(GetCmpText<714>());
  simpleColumn->addWidget(simpleLabel);
  simpleColumn->addWidget(Make<QComboBox>(simple, QStringLiteral("CBE_MT_MenuMedSimple_Chapters")));
  QHBoxLayout *simpleButtons = Row(simpleColumn);
  TSpeedButton *simpleOK = SideButton(simple, simpleButtons, "SpB_MT_MenuMedSimple_OK", 32);
  simpleOK->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  simpleOK->setFixedSize(220, 40);
  simpleButtons->addStretch(1);
  simpleColumn->addStretch(1);

  TTabSheet *medMenu = AddSheet(linkings, QStringLiteral("TaS_MT_MenuMedMenu"));
  auto *menuColumn = VBox(medMenu, 4);
  menuColumn->setSpacing(4);
  auto *menuTree = Make<QTreeView>(medMenu, QStringLiteral("VST_MT_MenuMedMenu"));
  menuTree->setAcceptDrops(true);
  menuTree->setDropIndicatorShown(true);
  menuTree->setDragDropMode(QAbstractItemView::DropOnly);
  menuColumn->addWidget(menuTree, 1);
  QHBoxLayout *name = Row(menuColumn);
  name->addWidget(RowEdit(medMenu, "LaE_MT_MenuMedMenuEditionName"), 1);
  for (const char *button :
       {"SpB_MT_MenuMedMenuEditionName_Edit", "SpB_MT_MenuMedMenuEditionName_Favs",
        "SpB_MT_MenuMedMenuEditionDef", "SpB_MT_MenuMedMenu_Del", "SpB_MT_MenuMedMenu_Clear"})
    SideButton(medMenu, name, button, 24);
  QHBoxLayout *edition = Row(menuColumn);
  edition->addWidget(Make<QLabel>(medMenu, QStringLiteral("Lbl_MT_MenuMedMenuEditionRepeat")));
  auto *repeat = Make<QSpinBox>(medMenu, QStringLiteral("SpE_MT_MenuMedMenuEditionRepeat"));
  repeat->setRange(1, 255);
  edition->addWidget(repeat);
  edition->addSpacing(12);
  edition->addWidget(Make<QLabel>(medMenu, QStringLiteral("Lbl_MT_MenuMedMenuFileEdition")));
  edition->addWidget(Make<QComboBox>(medMenu, QStringLiteral("CoB_MT_MenuMedMenuFileEdition")), 1);
  SideButton(medMenu, edition, "SpB_MT_MenuMedMenuFileEditionAll", 24);
  QHBoxLayout *save = Row(menuColumn);
  save->addStretch(1);
  TSpeedButton *saveButton = SideButton(medMenu, save, "SpB_MT_MenuMedMenuSave", 32);
  saveButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  saveButton->setFixedSize(220, 40);
}

// A row of controls without margins.
QHBoxLayout *Row(QVBoxLayout *column) {
  auto *row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  column->addLayout(row);
  return row;
}

// A labelled edit for a row layout (AddLabeledEdit puts it into the parent's own layout).
TLabeledEdit *RowEdit(QWidget *parent, const char *name) {
  auto *edit = Make<TLabeledEdit>(parent, QLatin1String(name));
  edit->setLabelCaption(DesignLabelCaption(edit->objectName()));
  return edit;
}

// A page button (not a bar button: it has no bar panel and looks like a button).
TSpeedButton *SideButton(QWidget *parent, QHBoxLayout *row, const char *name, int size) {
  auto *button = Make<TSpeedButton>(parent, QLatin1String(name));
  button->setAutoRaise(false);
  button->setIconSize(QSize(size, size));
  button->setFixedSize(size + 8, size + 8);
  row->addWidget(button, 0, Qt::AlignBottom);
  return button;
}

// The multi-file tool: the file and its mode on top, the file's parts on the left, the
// editions built from them (create mode) or read from the file (split mode) on the right.
void BuildMultiMKV(TPanel *multi) {
  auto *column = static_cast<QVBoxLayout *>(VBox(multi));
  column->setSpacing(4);
  multi->layout()->addWidget(MakeToolControlBar(
      multi, QStringLiteral("Pan_MT_MultiMKV_CtrlBar"),
      {"SpB_MT_MultiMKVStart", "SpB_MT_MultiMKVReset", "SpB_MT_MultiMKVPlay", "SpB_MT_MultiMKVAddEdition",
       "SpB_MT_MultiMKVAddPart", "SpB_MT_MultiMKV_Undo", "SpB_MT_MultiMKV_Join"}));

  QHBoxLayout *source = Row(column);
  source->setContentsMargins(4, 0, 4, 0);
  source->addWidget(RowEdit(multi, "LaE_MT_MultiMKV_PathMKV"), 1);
  SideButton(multi, source, "SpB_MT_MultiMKV_PathMKV", 24);
  source->addWidget(Make<QCheckBox>(multi, QStringLiteral("ChB_MT_MultiMKV_Split")), 0, Qt::AlignBottom);

  QHBoxLayout *work = Row(column);
  work->setContentsMargins(4, 0, 4, 4);
  auto *partsColumn = new QVBoxLayout;
  partsColumn->setSpacing(4);
  auto *parts = Make<QTreeView>(multi, QStringLiteral("VST_MT_MultiMKV_Parts"));
  parts->setRootIsDecorated(false);
  parts->setSelectionMode(QAbstractItemView::ExtendedSelection);
  parts->setDragEnabled(true);
  parts->setDragDropMode(QAbstractItemView::DragOnly);
  partsColumn->addWidget(parts, 1);
  partsColumn->addWidget(RowEdit(multi, "LaE_MT_MultiMKV_EndTimeMKV"));
  work->addLayout(partsColumn, 1);

  auto *editions = Make<TPanel>(multi, QStringLiteral("Pan_MT_MultiMKV_Editions"));
  auto *editionsColumn = static_cast<QVBoxLayout *>(VBox(editions));
  editionsColumn->setSpacing(4);
  auto *tree = Make<QTreeView>(editions, QStringLiteral("VST_MT_MultiMKV_Editions"));
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setDragEnabled(true);
  tree->setAcceptDrops(true);
  tree->setDropIndicatorShown(true);
  tree->setDragDropMode(QAbstractItemView::DragDrop);
  tree->setDefaultDropAction(Qt::CopyAction);
  editionsColumn->addWidget(tree, 1);
  QHBoxLayout *name = Row(editionsColumn);
  name->addWidget(RowEdit(editions, "LaE_MT_MultiMKV_EditionName"), 1);
  for (const char *button : {"SpB_MT_MultiMKV_EditionNameFavs", "SpB_MT_MultiMKV_EditionDef",
                             "SpB_MT_MultiMKV_Del", "SpB_MT_MultiMKV_Clear"})
    SideButton(editions, name, button, 24);
  editionsColumn->addWidget(Make<QLabel>(editions, QStringLiteral("Lbl_MT_MultiMKV_ChapOptions")));
  editionsColumn->addWidget(Make<QComboBox>(editions, QStringLiteral("CBE_MT_MultiMKV_ChapOptions")));
  QHBoxLayout *chapterFile = Row(editionsColumn);
  chapterFile->addWidget(RowEdit(editions, "LaE_MT_MultiMKV_ChapterXML"), 1);
  SideButton(editions, chapterFile, "SpB_MT_MultiMKV_ChapterXML", 24);
  auto *split = Make<TPanel>(editions, QStringLiteral("Pan_MT_MultiMKV_EditionsSplit"));
  auto *splitColumn = static_cast<QVBoxLayout *>(VBox(split));
  splitColumn->setSpacing(4);
  splitColumn->addWidget(Make<QComboBox>(split, QStringLiteral("CBE_MT_MultiMKV_SpliOptions")));
  auto *log = Make<QPlainTextEdit>(split, QStringLiteral("Mem_MT_MultiMKV_EditionsSplit"));
  log->setReadOnly(true);
  splitColumn->addWidget(log, 1);
  editionsColumn->addWidget(split, 1);
  QHBoxLayout *create = Row(editionsColumn);
  create->addStretch(1);
  TSpeedButton *createButton = SideButton(editions, create, "SpB_MT_MultiMKV_Create", 32);
  createButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  createButton->setFixedSize(190, 40);
  work->addWidget(editions, 1);
  column->setStretchFactor(work, 1);
}

// A row of a label and a control inside a panel.
template <class T>
T *AddLabelled(QWidget *panel, const char *labelName, const QString &caption, const char *name) {
  auto *row = new QHBoxLayout;
  row->setSpacing(4);
  auto *label = Make<QLabel>(panel, QLatin1String(labelName));
  label->setText(caption);
  label->setMinimumWidth(110);
  row->addWidget(label);
  auto *control = Make<T>(panel, QLatin1String(name));
  row->addWidget(control, 1);
  static_cast<QVBoxLayout *>(panel->layout())->addLayout(row);
  return control;
}

// The edit page beside the tags trees: one panel per kind of focused element (the Tags group's
// consolidation, the Targets, the SimpleTag); the editor shows one of them at a time.
// The action range of a panel: its list, the count beside it (shown for the fixed-number item
// only) and the all-tabs check box.
void AddActionRange(TPanel *panel, const char *label, const char *list, const char *count,
                    const char *allTabs) {
  // The caption has a row of its own: beside it the list (380 pixels, 310 with the count) does
  // not fit the edit page in every language.
  AddTo<QLabel>(panel, label)->setText(GetCmpText<163>());
  auto *row = new QHBoxLayout;
  row->setSpacing(4);
  auto *options = Make<QComboBox>(panel, QLatin1String(list));
  options->setFixedWidth(380);
  row->addWidget(options);
  auto *number = Make<QSpinBox>(panel, QLatin1String(count));
  number->setRange(1, 10000);
  number->hide();
  row->addWidget(number);
  row->addStretch(1);
  static_cast<QVBoxLayout *>(panel->layout())->addLayout(row);
  AddTo<QCheckBox>(panel, allTabs)->setText(GetCmpText<832>());
}

void BuildTagsEditSheet(TTabSheet *sheet) {
  VBox(sheet, 4);
  auto *consolidation = AddTo<TPanel>(sheet, "Pan_MT_Edit_Tags");
  VBox(consolidation)->setSpacing(4);
  AddTo<QLabel>(consolidation, "Lbl_MT_Edit_Tags_ActRng")->setText(GetCmpText<163>());
  AddTo<QCheckBox>(consolidation, "ChB_MT_Edit_Tags_ActRng")->setText(GetCmpText<871>());
  AddTo<QCheckBox>(consolidation, "ChB_MT_Edit_Tags_ActRngALL")->setText(GetCmpText<832>());
  AddLabelled<QSpinBox>(consolidation, "Lbl_MT_Edit_Tags_TagCountMax", GetCmpText<873>(),
                        "SpE_MT_Edit_Tags_TagCountMax")
      ->setRange(0, 10000);
  AddTo<QPushButton>(consolidation, "BiB_MT_Edit_Tags_ConsolidateSimpleTag")->setText(GetCmpText<874>());

  auto *targets = AddTo<TPanel>(sheet, "Pan_MT_Edit_TagTarget");
  VBox(targets)->setSpacing(4);
  AddLabelled<QComboBox>(targets, "Lbl_MT_Edit_TagTargetTypeValue", QStringLiteral("TargetTypeValue"),
                         "CoB_MT_Edit_TagTargetTypeValue");
  AddLabelled<QComboBox>(targets, "Lbl_MT_Edit_TagTargetType", QStringLiteral("TargetType"),
                         "CBE_MT_Edit_TagTargetType");
  AddLabelled<QComboBox>(targets, "Lbl_MT_Edit_TagTargetUIDType", GetCmpText<357>(),
                         "CBE_MT_Edit_TagTargetUIDType");
  AddLabeledEdit(targets, QStringLiteral("LaE_MT_Edit_TagTargetUID"));
  auto *uidRow = new QHBoxLayout;
  auto *uidsLabel = Make<QLabel>(targets, QStringLiteral("Lbl_MT_Edit_TagTargetUIDs"));
  uidsLabel->setText(GetCmpText<356>());
  uidRow->addWidget(uidsLabel, 1);
  auto *uidBar =
      MakeBoxPanel(targets, QStringLiteral("Pan_MT_Edit_TagTargetUIDsXBar"), QBoxLayout::LeftToRight, 1, 1);
  const std::pair<const char *, const char *> uidButtons[] = {
      {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add", "+"},
      {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit", "✎"},
      {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Del", "−"},
      {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Clear", "✕"}};
  for (const auto &[name, glyph] : uidButtons) {
    TSpeedButton *button = AddBarButton(uidBar, QLatin1String(name), 16);
    button->setText(QString::fromUtf8(glyph));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  }
  uidRow->addWidget(uidBar);
  static_cast<QVBoxLayout *>(targets->layout())->addLayout(uidRow);
  auto *uids = AddTo<QTreeWidget>(targets, "LiV_MT_Edit_TagTargetUIDs");
  uids->setRootIsDecorated(false);
  uids->setColumnCount(2);
  uids->setHeaderLabels({GetCmpText<357>(), QStringLiteral("UID")});
  uids->setMinimumHeight(120);
  AddActionRange(targets, "Lbl_MT_Edit_TagTargets_ActRng", "CBE_MT_Edit_TagTargets_ActRngOptions",
                 "SpE_MT_Edit_TagTargets_RangeCountFix", "ChB_MT_Edit_TagTargets_ActRngALL");

  auto *simple = AddTo<TPanel>(sheet, "Pan_MT_Edit_TagSimpleTag");
  VBox(simple)->setSpacing(4);
  AddLabelled<QComboBox>(simple, "Lbl_MT_Edit_TagSimpleTag_Name", QStringLiteral("TagName"),
                         "CoB_MT_Edit_TagSimpleTag_Name")
      ->setEditable(true);
  // The favourites button sits at the end of the name's row.
  auto *simpleColumn = static_cast<QVBoxLayout *>(simple->layout());
  SideButton(simple, static_cast<QHBoxLayout *>(simpleColumn->itemAt(simpleColumn->count() - 1)->layout()),
             "SpB_MT_Edit_TagSimpleTag_NameFavs", 16);
  auto *kindRow = new QHBoxLayout;
  auto *string = Make<QRadioButton>(simple, QStringLiteral("RaB_MT_Edit_TagSimpleTag_String"));
  string->setText(QStringLiteral("TagString"));
  auto *binary = Make<QRadioButton>(simple, QStringLiteral("RaB_MT_Edit_TagSimpleTag_Binary"));
  binary->setText(QStringLiteral("TagBinary"));
  kindRow->addWidget(string);
  kindRow->addWidget(binary);
  kindRow->addStretch(1);
  static_cast<QVBoxLayout *>(simple->layout())->addLayout(kindRow);
  QHBoxLayout *valueRow = Row(simpleColumn);
  TLabeledEdit *value = RowEdit(simple, "LaE_MT_Edit_TagSimpleTag_StringBinary");
  value->setLabelCaption(GetCmpText<881>());
  valueRow->addWidget(value, 1);
  SideButton(simple, valueRow, "SpB_MT_Edit_TagSimpleTag_StringBinaryFavs", 16);
  AddTo<QCheckBox>(simple, "ChB_MT_Edit_TagSimpleTag_LngDef")->setText(GetCmpText<329>());
  AddLabelled<QComboBox>(simple, "Lbl_MT_Edit_TagSimpleTag_Lng", GetCmpText<128>(),
                         "CBE_MT_Edit_TagSimpleTag_LngIETF")
      ->setEditable(true);
  AddActionRange(simple, "Lbl_MT_Edit_TagSimpleTag_ActRng", "CBE_MT_Edit_TagSimpleTag_ActRngOptions",
                 "SpE_MT_Edit_TagSimpleTag_RangeCountFix", "ChB_MT_Edit_TagSimpleTag_ActRngALL");
  static_cast<QVBoxLayout *>(sheet->layout())->addStretch(1);
  for (TPanel *panel : {consolidation, targets, simple}) panel->hide();
}

// The tag profiles sheet: a start panel until the profiles are opened, then the list with its
// buttons, the profile name and the selected profile's content.
void BuildTagsProfilesSheet(TTabSheet *sheet) {
  VBox(sheet, 4);
  auto *start = AddTo<TPanel>(sheet, "Pan_MkTagsProfilesStart");
  auto *startColumn = VBox(start);
  startColumn->addStretch(1);
  auto *startButton = Make<TSpeedButton>(start, QStringLiteral("SpB_MkTagsProfilesStart"));
  startButton->setAutoRaise(false);
  startButton->setText(GetCmpText<879>());
  startButton->setMinimumSize(200, 40);
  startColumn->addWidget(startButton, 0, Qt::AlignHCenter);
  startColumn->addStretch(2);

  auto *content = AddTo<TPanel>(sheet, "Pan_MkTagsProfiles");
  auto *column = static_cast<QVBoxLayout *>(VBox(content));
  column->setSpacing(4);
  QHBoxLayout *range = Row(column);
  auto *rangeLabel = Make<QLabel>(content, QStringLiteral("Lbl_MkTagsProfiles_ActRng"));
  rangeLabel->setText(GetCmpText<163>() + u':');
  range->addWidget(rangeLabel);
  range->addWidget(Make<QCheckBox>(content, QStringLiteral("ChB_MkTagsProfiles_ActRngALL")));
  content->findChild<QCheckBox *>(QStringLiteral("ChB_MkTagsProfiles_ActRngALL"))->setText(GetCmpText<832>());
  range->addStretch(1);
  auto textButton = [content](QHBoxLayout *row, const char *name, const QString &text) {
    TSpeedButton *button = SideButton(content, row, name, 24);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFixedSize(QSize(button->sizeHint().width() + 16, 32));
    return button;
  };
  textButton(range, "SpB_MkTagsProfiles_ApplyData", GetCmpText<875>());
  textButton(range, "SpB_MkTagsProfiles_Append", GetCmpText<876>());
  auto *list = Make<TTagsProfilesTree>(content, QStringLiteral("VST_MkTagsProfiles"));
  column->addWidget(list, 1);
  QHBoxLayout *name = Row(column);
  name->addWidget(RowEdit(content, "LaE_MkTagsProfiles_Name"), 1);
  textButton(name, "SpB_MkTagsProfiles_NameChange", GetCmpText<853>());
  SetCatalogueText(textButton(name, "SpB_MkTagsProfiles_Add", QStringLiteral("+")), TTextProperty::Hint,
                   QStringLiteral("{859}"));
  SetCatalogueText(textButton(name, "SpB_MkTagsProfiles_Del", QStringLiteral("−")), TTextProperty::Hint,
                   QStringLiteral("{855}"));
  auto *infoLabel = Make<QLabel>(content, QStringLiteral("Lbl_MkTagsProfiles_Info"));
  infoLabel->setText(GetCmpText<878>());
  column->addWidget(infoLabel);
  auto *info = Make<QPlainTextEdit>(content, QStringLiteral("Mem_MkTagsProfiles_Info"));
  info->setReadOnly(true);
  info->setLineWrapMode(QPlainTextEdit::NoWrap);
  column->addWidget(info, 1);
  content->hide();
  // The use-values list floats over the sheet, out of the layout.
  Make<TUseTagValuesBox>(sheet, QStringLiteral("CBE_MkTags_UseTagValues"));
}

// A page-owned item of the tags menus with its caption text.
QAction *AddTagsMenuItem(QMenu *menu, const char *name, int caption) {
  QAction *item = AddPageMenuItem(menu, QLatin1String(name));
  item->setText(GetCmpText(caption));
  return item;
}

// The tree menu and the header menu of the tags trees.
void BuildTagsMenus(TFrm_uvo *form) {
  if (auto *tree = form->findChild<QMenu *>(QStringLiteral("PoM_MT_Tags_VST"))) {
    AddTagsMenuItem(tree, "Mit_MT_Tags_VST_TagsAddLast", 365);
    AddTagsMenuItem(tree, "Mit_MT_Tags_VST_TagAddLast", 366);
    AddTagsMenuItem(tree, "Mit_MT_Tags_VST_SimpleTagAddLast", 367);
    AddTagsMenuItem(tree, "Mit_MT_Tags_VST_SubSimpleTagAddLast", 368);
    AddSeparator(tree, QStringLiteral("Mit_MT_Tags_VST_Sep1"));
    AddTagsMenuItem(tree, "Mit_MT_Tags_VST_Duplicate", 369);
    AddTagsMenuItem(tree, "Mit_MT_Tags_VST_MoveUp", 370);
    AddTagsMenuItem(tree, "Mit_MT_Tags_VST_MoveDown", 371);
    AddTagsMenuItem(tree, "Mit_MT_Tags_VST_Delete", 372);
    AddSeparator(tree, QStringLiteral("Mit_MT_Tags_VST_Sep2"));
    AddTagsMenuItem(tree, "Mit_MT_Tags_VST_Copy", 373);
    AddTagsMenuItem(tree, "Mit_MT_Tags_VST_Cut", 374);
    AddTagsMenuItem(tree, "Mit_MT_Tags_VST_Paste", 375);
    AddTagsMenuItem(tree, "Mit_MT_Tags_VST_PasteSub", 376);
    AddSeparator(tree, QStringLiteral("Mit_MT_Tags_VST_Sep3"));
    QMenu *all = AddSubMenu(tree, QStringLiteral("Mit_MT_Tags_VST_AllNodes"));
    all->setTitle(GetCmpText<118>());
    AddTagsMenuItem(all, "Mit_MT_Tags_VST_AllNodes_Expand", 120);
    AddTagsMenuItem(all, "Mit_MT_Tags_VST_AllNodes_Collapse", 121);
    AddTagsMenuItem(all, "Mit_MT_Tags_VST_AllNodes_Clear", 119);
  }
  if (auto *header = form->findChild<QMenu *>(QStringLiteral("PoM_MT_Tags_VSTHeader"))) {
    AddTagsMenuItem(header, "Mit_MT_Tags_VSTHeader_ColFixDefault", 361)->setCheckable(true);
    AddTagsMenuItem(header, "Mit_MT_Tags_VSTHeader_ColFixXMLElement", 362)->setCheckable(true);
    AddTagsMenuItem(header, "Mit_MT_Tags_VSTHeader_ColFixTagName", 363)->setCheckable(true);
    AddTagsMenuItem(header, "Mit_MT_Tags_VSTHeader_ColFixTagString", 364)->setCheckable(true);
    AddSeparator(header, QStringLiteral("Mit_MT_Tags_VSTHeader_Sep1"));
    AddTagsMenuItem(header, "Mit_MT_Tags_VSTHeader_ResetCols", 22);
    AddSeparator(header, QStringLiteral("Mit_MT_Tags_VSTHeader_Sep2"));
    AddTagsMenuItem(header, "Mit_MT_Tags_VSTHeader_ShowColXMLIndex", 73)->setCheckable(true);
    AddTagsMenuItem(header, "Mit_MT_Tags_VSTHeader_ShowColXMLElement", 243)->setCheckable(true);
    AddTagsMenuItem(header, "Mit_MT_Tags_VSTHeader_ShowColLanguage", 128)->setCheckable(true);
  }
}

void BuildTagsEditor(TPanel *editors) {
  auto *row = new QHBoxLayout(editors);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  auto *left = new QWidget(editors);
  VBox(left);
  auto *controlDown = MakeBoxPanel(left, QStringLiteral("Pan_MT_Ctrlbar_down"), QBoxLayout::LeftToRight, 2);
  controlDown->setFixedHeight(50);
  controlDown->setFrameShape(QFrame::StyledPanel);
  auto *focus = Make<QPushButton>(controlDown, QStringLiteral("Btn_Focus_MT_CtrlBa"));
  focus->setGeometry(2, 2, 8, 8);
  focus->setFlat(true);
  auto *tagsBar =
      MakeBoxPanel(controlDown, QStringLiteral("Pan_MT_Ctrlbar_Tags"), QBoxLayout::LeftToRight, 1, 1);
  for (const char *name :
       {"SpB_MT_Ctrlbar_Tags_New", "SpB_MT_Ctrlbar_Tags_Add", "SpB_MT_Ctrlbar_Tags_Tag",
        "SpB_MT_Ctrlbar_Tags_SimpleTag", "SpB_MT_Ctrlbar_Tags_SubSimpleTag", "SpB_MT_Ctrlbar_Tags_UpDown",
        "SpB_MT_Ctrlbar_Tags_Duplicate", "SpB_MT_Ctrlbar_Tags_Copy", "SpB_MT_Ctrlbar_Tags_Delete",
        "SpB_MT_Ctrlbar_Tags_Play", "SpB_MT_Ctrlbar_Tags_Settings"})
    AddBarButton(tagsBar, QLatin1String(name), 32);
  BoxOf(controlDown)->addWidget(tagsBar);
  BoxOf(controlDown)->addStretch(1);
  left->layout()->addWidget(controlDown);
  auto *tabsHolder = Make<TPanel>(left, QStringLiteral("Pan_MT_Editors_PgCs"));
  VBox(tabsHolder);
  auto *tags = AddTo<TPageControl>(tabsHolder, "PgC_MT_Edit_Tags");
  tags->setTabsMovable(true);
  left->layout()->addWidget(tabsHolder);

  // 400 wide, up to 440 when its file bar needs it; narrower when the window is at its
  // smallest (wider fonts, longer captions).
  QWidget *right = MakeSideColumn(editors, 400, 440);
  const TBar fileBar = MakeBar(right, QStringLiteral("Pan_MT_Filebar_down"), QStringLiteral("Pan_MT_Filebar"),
                               QStringLiteral("Btn_Focus_MT_FiBa"), QBoxLayout::LeftToRight);
  fileBar.down->setFixedHeight(50);
  for (const char *name :
       {"SpB_MT_FiBa_OpenFiles", "SpB_MT_FiBa_OpenFolder", "SpB_MT_FiBa_FileSaveAs", "SpB_MT_FiBa_FileSave"})
    AddBarButton(fileBar.bar, QLatin1String(name), 32);
  right->layout()->addWidget(fileBar.down);
  auto *settings = AddTo<TPageControl>(right, "PgC_MT_Edit_Settings");
  BuildTagsEditSheet(AddSheet(settings, QStringLiteral("TaS_MT_Edit_MkTags")));
  BuildTagsProfilesSheet(AddSheet(settings, QStringLiteral("TaS_MT_Edit_MTProfiles")));

  row->addWidget(left, 1);
  row->addWidget(right);
}

}  // namespace

TTabSheet *BuildPageMkTools(TFrm_uvo *form) {
  auto *page = new TTabSheet;
  page->setObjectName(QStringLiteral("TaS_uvo_MkTools"));
  auto *layout = VBox(page);

  const TBar toolsBar = MakeBar(page, QStringLiteral("Pan_MToolBar_down"), QStringLiteral("Pan_MToolBar"),
                                QStringLiteral("Btn_Focus_MToolBar"), QBoxLayout::LeftToRight);
  toolsBar.down->setFixedHeight(24);
  for (const char *name : {"SpB_MToolBar_Tags", "SpB_MToolBar_Menu", "SpB_MToolBar_MultiMKV"})
    AddBarButton(toolsBar.bar, QLatin1String(name), 16);
  BoxOf(toolsBar.bar)->addStretch(1);
  layout->addWidget(toolsBar.down);

  // One tool panel shows at a time; the tools bar chooses it.
  auto *menu = Make<TPanel>(page, QStringLiteral("Pan_MT_Menu"));
  BuildMenuBuilder(menu);
  auto *multi = Make<TPanel>(page, QStringLiteral("Pan_MT_MultiMKV"));
  BuildMultiMKV(multi);
  auto *editors = Make<TPanel>(page, QStringLiteral("Pan_MT_Editors"));
  BuildTagsEditor(editors);
  for (TPanel *tool : {menu, multi, editors}) layout->addWidget(tool, 1);
  menu->hide();
  multi->hide();
  BuildTagsMenus(form);
  return page;
}

}  // namespace quillon
