// The Matroska tools page: the tools bar above the menu builder, the multi-file tool and the
// tags editor (file bar, control bar, tags tabs and the side page control).
#include "mkvtools/MatroskaToolsPage.h"

#include "headless/import/EditorCode.h"
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/menu/MenuControls.h"
#include "mkvtools/multimkv/MultiMKVControls.h"
#include "mkvtools/tags/TagsEditorControls.h"
#include "mkvtools/tags/TagsProfilesPanel.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/texts/Recaption.h"
#include "shell/window/BarFrames.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"
#include "shell/window/WindowMenus.h"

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

// Creates the layout with the widget as its parent, which also installs it as the widget's layout.
// Qt accepts one layout per widget, so call this once for a widget and before anything that
// appends through widget->layout(), such as AddTo, AddLabelled or AddToolControlBar. Spacing
// starts at 0; callers that want gaps set it on the returned layout.
QVBoxLayout *VBox(QWidget *widget, int margin = 0) {
  auto *layout = new QVBoxLayout(widget);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(0);
  return layout;
}

// A tool's control bar at the top of its panel; its buttons in the order given.
template <size_t N>
std::array<TSpeedButton *, N> AddToolControlBar(QWidget *tool, const QString &name,
                                                const char *const (&names)[N]) {
  auto *bar = MakeBoxPanel(tool, name, QBoxLayout::LeftToRight, 1, 1);
  bar->setFixedHeight(50);
  // The array keeps the order of the names, and the callers unpack it with structured bindings. A
  // different number of names does not compile, but two swapped names do, and would then put the
  // wrong button behind a variable. Change the name list and the bindings at the call together.
  std::array<TSpeedButton *, N> buttons{};
  for (size_t i = 0; i < N; ++i) buttons[i] = AddBarButton(bar, QLatin1String(names[i]), 32);
  // The stretch after the last button takes the spare width, so the buttons stay packed at the
  // left.
  BoxOf(bar)->addStretch(1);
  // The tool panel must already have its layout here, so both callers run VBox on the panel first.
  // Since the bar is the first thing added after that, it ends up at the top.
  tool->layout()->addWidget(bar);
  return buttons;
}

// The panel a bar button sits on (AddBarButton gives each button one).
TPanel *BarPanelOf(TSpeedButton *button) {
  // The cast is unchecked, so it holds for buttons made by AddBarButton alone. A button from
  // SideButton is created straight on the panel passed to it, and its parent would be that whole
  // panel instead of a frame around one button.
  return static_cast<TPanel *>(button->parentWidget());
}

// Creates a control and appends it to the parent's own layout, so the order of the calls is the
// order on the screen. The parent needs a layout before the call. For a control that belongs in a
// nested row, use Make and add it to that row instead.
template <class T>
T *AddTo(QWidget *parent, const char *name) {
  auto *control = Make<T>(parent, QLatin1String(name));
  parent->layout()->addWidget(control);
  return control;
}

// A row of controls without margins.
QHBoxLayout *Row(QVBoxLayout *column);
// Declared ahead because BuildMenuBuilder uses them before their definitions further down.
TLabeledEdit *RowEdit(QWidget *parent, const char *name);
TSpeedButton *SideButton(QWidget *parent, QHBoxLayout *row, const char *name, int size);

// The menu builder: the source and the linking mode on top, the analysed files on the left and
// the page of the linking mode on the right (hard linking, simple medium linking, the menu).
TMkToolsMenuControls BuildMenuBuilder(TPanel *menu) {
  auto *column = static_cast<QVBoxLayout *>(VBox(menu));
  column->setSpacing(4);
  // Unpacked in the order of the names below: start is SpB_MT_MenuStart, addFile is
  // SpB_MT_MenuAddFile.
  const auto [start, reset, play, mainFile, addEdition, addFile] =
      AddToolControlBar(menu, QStringLiteral("Pan_MT_Menu_CtrlBar"),
                        {"SpB_MT_MenuStart", "SpB_MT_MenuReset", "SpB_MT_MenuPlay", "SpB_MT_MenuMainMkFile",
                         "SpB_MT_MenuAddEdition", "SpB_MT_MenuAddFile"});
  // AddToolControlBar returns the buttons and not the bar, so the bar is found again through one
  // of its buttons; any of the six would lead to it.
  DeclareBarFrames<TMkToolsMenuControls>({{.bar = BarOfButton(start)}});
  auto *sourceAll = Make<QLabel>(menu, QStringLiteral("Lbl_MT_MenuSourceAll"));
  sourceAll->setContentsMargins(4, 0, 4, 0);
  column->addWidget(sourceAll);
  QHBoxLayout *source = Row(column);
  // Row gives zero margins; these bring the row in line with the label above, which has the same 4
  // pixels at the left and right.
  source->setContentsMargins(4, 0, 4, 0);
  auto *sourceLabel = Make<QLabel>(menu, QStringLiteral("Lbl_MT_MenuSource"));
  source->addWidget(sourceLabel);
  auto *sourceBox = Make<QComboBox>(menu, QStringLiteral("CoB_MT_MenuSource"));
  sourceBox->setEditable(true);
  source->addWidget(sourceBox, 1);
  TSpeedButton *sourceFolder = SideButton(menu, source, "SpB_MT_MenuSourceFolder", 24);
  TSpeedButton *sourceFiles = SideButton(menu, source, "SpB_MT_MenuSourceFiles", 24);
  source->addSpacing(12);
  auto *modeLabel = Make<QLabel>(menu, QStringLiteral("Lbl_MT_MenuLinkingMode"));
  source->addWidget(modeLabel);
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
  // In Qt, setDragDropMode also switches dragging and accepting drops to fit the mode, so this
  // line decides both, whatever the calls above set. Rows can leave this tree and be dropped on
  // it, and a plain drag proposes a move, not a copy.
  tree->setDragDropMode(QAbstractItemView::DragDrop);
  tree->setDefaultDropAction(Qt::MoveAction);
  // The tree has stretch 2 and the details below it stretch 1, so they share the spare height two
  // to one: of 600 spare pixels about 400 go to the tree and 200 to the details. The tasks panel
  // is added without stretch and keeps its natural height.
  files->addWidget(tree, 2);
  auto *details = Make<QPlainTextEdit>(menu, QStringLiteral("Mem_MT_MenuSourceDetails"));
  details->setReadOnly(true);
  // Without wrapping, a long line scrolls sideways and each line of the details stays one line on
  // the screen.
  details->setLineWrapMode(QPlainTextEdit::NoWrap);
  files->addWidget(details, 1);
  auto *tasks = Make<TPanel>(menu, QStringLiteral("Pan_MT_MenuMedMenuAuto_Tasks"));
  auto *tasksColumn = VBox(tasks);
  tasksColumn->setSpacing(4);
  auto *tasksLabel = Make<QLabel>(tasks, QStringLiteral("Lbl_MT_MenuMedMenuAutoTasks"));
  tasksLabel->setText(GetCmpText(Cmp::AutomaticTasks));
  tasksColumn->addWidget(tasksLabel);
  QHBoxLayout *taskRow = Row(tasksColumn);
  auto *task = Make<QComboBox>(tasks, QStringLiteral("CoB_MT_MenuMedMenuAutoTasks"));
  taskRow->addWidget(task, 1);
  TSpeedButton *taskOK = SideButton(tasks, taskRow, "SpB_MT_MenuMedMenuAutoTasksOK", 24);
  taskOK->setText(QStringLiteral("OK"));
  QHBoxLayout *taskEdition = Row(tasksColumn);
  auto *taskEditionLabel = Make<QLabel>(tasks, QStringLiteral("Lbl_MT_MenuMedMenuAutoTasksEdition"));
  taskEdition->addWidget(taskEditionLabel);
  auto *taskEditionBox = Make<QComboBox>(tasks, QStringLiteral("CoB_MT_MenuMedMenuAutoTasksEdition"));
  taskEdition->addWidget(taskEditionBox, 1);
  auto *taskDescending = Make<QCheckBox>(tasks, QStringLiteral("ChB_MT_MenuMedMenuAutoTasksEditionDESC"));
  tasksColumn->addWidget(taskDescending);
  files->addWidget(tasks);
  work->addLayout(files, 2);

  auto *linkings = Make<TPageControl>(menu, QStringLiteral("PgC_MT_MenuLinkings"));
  // With the tab bar hidden the user cannot change sheets here; code has to switch them to follow
  // the linking mode. The three sheets are not in the returned struct, so they are reached through
  // this page control, which is.
  linkings->tabBar()->hide();
  // Stretch 3 against the 2 of the files column: of 1000 pixels the left side gets about 400 and
  // the linking page about 600, as long as no minimum width gets in the way.
  work->addWidget(linkings, 3);
  // Row has already added the layout with stretch 0, so the factor is set afterwards. It makes the
  // work area take the extra height, while the control bar and the source rows above it keep
  // theirs.
  column->setStretchFactor(work, 1);

  TTabSheet *hard = AddSheet(linkings, QStringLiteral("TaS_MT_MenuHard"));
  auto *hardColumn = VBox(hard, 8);
  hardColumn->setSpacing(8);
  auto *hardLabel = Make<QLabel>(hard, QStringLiteral("Lbl_MT_MenuHard_LinkOption"));
  hardLabel->setText(GetCmpText(Cmp::HardLinkingOptions));
  hardColumn->addWidget(hardLabel);
  auto *hardOption = Make<QComboBox>(hard, QStringLiteral("CBE_MT_MenuHard_LinkOption"));
  hardColumn->addWidget(hardOption);
  QHBoxLayout *hardButtons = Row(hardColumn);
  TSpeedButton *hardOK = SideButton(hard, hardButtons, "SpB_MT_MenuHard_OK", 32);
  TSpeedButton *hardDel = SideButton(hard, hardButtons, "SpB_MT_MenuHard_Del", 32);
  // SideButton leaves a fixed square, here 32 + 8 = 40 pixels a side, which has room for the
  // picture but not for a caption. The text style and the wider fixed size replace that, and must
  // therefore come after SideButton.
  for (TSpeedButton *button : {hardOK, hardDel}) {
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFixedSize(220, 40);
  }
  // One stretch pushes the two buttons to the left, the next one pushes the whole page content to
  // the top.
  hardButtons->addStretch(1);
  hardColumn->addStretch(1);

  TTabSheet *simple = AddSheet(linkings, QStringLiteral("TaS_MT_MenuMedSimple"));
  auto *simpleColumn = VBox(simple, 8);
  simpleColumn->setSpacing(8);
  auto *simpleLabel = Make<QLabel>(simple, QStringLiteral("Lbl_MT_MenuMedSimple_Chapters"));
  simpleLabel->setText(GetCmpText(Cmp::ChapterOptions));
  simpleColumn->addWidget(simpleLabel);
  auto *simpleChapters = Make<QComboBox>(simple, QStringLiteral("CBE_MT_MenuMedSimple_Chapters"));
  simpleColumn->addWidget(simpleChapters);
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
  // This tree takes drops but lets nothing be dragged out of it, unlike the source tree on the
  // left, which does both.
  menuTree->setDragDropMode(QAbstractItemView::DropOnly);
  menuColumn->addWidget(menuTree, 1);
  QHBoxLayout *name = Row(menuColumn);
  TLabeledEdit *editionName = RowEdit(medMenu, "LaE_MT_MenuMedMenuEditionName");
  name->addWidget(editionName, 1);
  TSpeedButton *nameEdit = SideButton(medMenu, name, "SpB_MT_MenuMedMenuEditionName_Edit", 24);
  TSpeedButton *nameFavs = SideButton(medMenu, name, "SpB_MT_MenuMedMenuEditionName_Favs", 24);
  TSpeedButton *editionDefault = SideButton(medMenu, name, "SpB_MT_MenuMedMenuEditionDef", 24);
  TSpeedButton *menuDelete = SideButton(medMenu, name, "SpB_MT_MenuMedMenu_Del", 24);
  TSpeedButton *menuClear = SideButton(medMenu, name, "SpB_MT_MenuMedMenu_Clear", 24);
  QHBoxLayout *edition = Row(menuColumn);
  auto *repeatLabel = Make<QLabel>(medMenu, QStringLiteral("Lbl_MT_MenuMedMenuEditionRepeat"));
  edition->addWidget(repeatLabel);
  auto *repeat = Make<QSpinBox>(medMenu, QStringLiteral("SpE_MT_MenuMedMenuEditionRepeat"));
  // A QSpinBox starts at 0 and keeps its value inside its range, so this call also sets the first
  // value to 1. Values set by code are held to the range as well: 0 becomes 1 and 300 becomes 255.
  repeat->setRange(1, 255);
  edition->addWidget(repeat);
  edition->addSpacing(12);
  auto *fileEditionLabel = Make<QLabel>(medMenu, QStringLiteral("Lbl_MT_MenuMedMenuFileEdition"));
  edition->addWidget(fileEditionLabel);
  auto *fileEdition = Make<QComboBox>(medMenu, QStringLiteral("CoB_MT_MenuMedMenuFileEdition"));
  edition->addWidget(fileEdition, 1);
  TSpeedButton *fileEditionAll = SideButton(medMenu, edition, "SpB_MT_MenuMedMenuFileEditionAll", 24);
  QHBoxLayout *save = Row(menuColumn);
  // The leading stretch keeps the save button at the right edge of the page.
  save->addStretch(1);
  TSpeedButton *saveButton = SideButton(medMenu, save, "SpB_MT_MenuMedMenuSave", 32);
  saveButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // As wide as its caption where the column has room ("Medium-Linking: Save Matroska Menu" and
  // longer in other languages), never narrower than before.
  saveButton->setFixedHeight(40);
  saveButton->setMinimumWidth(220);
  // SideButton fixed the width at 40, which set both the minimum and the maximum. Raising the
  // minimum alone would leave the old maximum in force, and the button could not grow with its
  // caption.
  saveButton->setMaximumWidth(QWIDGETSIZE_MAX);
  // Preferred lets the layout use the width the caption asks for and go below it down to the
  // minimum of 220 when the column is narrow. The height stays at the fixed 40.
  saveButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  // Designated initialisers must follow the order in which the struct declares its fields, or the
  // code does not compile. A field that is left out does compile and simply stays at its default,
  // so when a control is added above, check that it is also handed over here.
  return {
      .SpB_MT_MenuStart = start,
      .SpB_MT_MenuReset = reset,
      .SpB_MT_MenuPlay = play,
      .SpB_MT_MenuMainMkFile = mainFile,
      .SpB_MT_MenuAddEdition = addEdition,
      .SpB_MT_MenuAddFile = addFile,
      .Lbl_MT_MenuSourceAll = sourceAll,
      .Lbl_MT_MenuSource = sourceLabel,
      .CoB_MT_MenuSource = sourceBox,
      .SpB_MT_MenuSourceFolder = sourceFolder,
      .SpB_MT_MenuSourceFiles = sourceFiles,
      .Lbl_MT_MenuLinkingMode = modeLabel,
      .CBE_MT_MenuLinkingMode = mode,
      .VST_MT_MenuSource = tree,
      .Mem_MT_MenuSourceDetails = details,
      .Pan_MT_MenuMedMenuAuto_Tasks = tasks,
      .Lbl_MT_MenuMedMenuAutoTasks = tasksLabel,
      .CoB_MT_MenuMedMenuAutoTasks = task,
      .SpB_MT_MenuMedMenuAutoTasksOK = taskOK,
      .Lbl_MT_MenuMedMenuAutoTasksEdition = taskEditionLabel,
      .CoB_MT_MenuMedMenuAutoTasksEdition = taskEditionBox,
      .ChB_MT_MenuMedMenuAutoTasksEditionDESC = taskDescending,
      .PgC_MT_MenuLinkings = linkings,
      .Lbl_MT_MenuHard_LinkOption = hardLabel,
      .CBE_MT_MenuHard_LinkOption = hardOption,
      .SpB_MT_MenuHard_OK = hardOK,
      .SpB_MT_MenuHard_Del = hardDel,
      .Lbl_MT_MenuMedSimple_Chapters = simpleLabel,
      .CBE_MT_MenuMedSimple_Chapters = simpleChapters,
      .SpB_MT_MenuMedSimple_OK = simpleOK,
      .VST_MT_MenuMedMenu = menuTree,
      .LaE_MT_MenuMedMenuEditionName = editionName,
      .SpB_MT_MenuMedMenuEditionName_Edit = nameEdit,
      .SpB_MT_MenuMedMenuEditionName_Favs = nameFavs,
      .SpB_MT_MenuMedMenuEditionDef = editionDefault,
      .SpB_MT_MenuMedMenu_Del = menuDelete,
      .SpB_MT_MenuMedMenu_Clear = menuClear,
      .Lbl_MT_MenuMedMenuEditionRepeat = repeatLabel,
      .SpE_MT_MenuMedMenuEditionRepeat = repeat,
      .Lbl_MT_MenuMedMenuFileEdition = fileEditionLabel,
      .CoB_MT_MenuMedMenuFileEdition = fileEdition,
      .SpB_MT_MenuMedMenuFileEditionAll = fileEditionAll,
      .SpB_MT_MenuMedMenuSave = saveButton,
  };
}

// A row of controls without margins.
QHBoxLayout *Row(QVBoxLayout *column) {
  // The row is created without a parent and becomes the column's when it is added, so nobody
  // deletes it separately. It is appended at once: the place of the Row call among the other
  // additions decides where the row appears, even if its controls are added later.
  auto *row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  column->addLayout(row);
  return row;
}

// A labelled edit for a row layout (AddLabeledEdit puts it into the parent's own layout).
TLabeledEdit *RowEdit(QWidget *parent, const char *name) {
  // The edit is created on the parent but is in no layout yet. The caller has to add it to a row
  // or column itself; otherwise it stays unmanaged in the parent's top left corner.
  return Make<TLabeledEdit>(parent, QLatin1String(name));
}

// A page button (not a bar button: it has no bar panel and looks like a button).
TSpeedButton *SideButton(QWidget *parent, QHBoxLayout *row, const char *name, int size) {
  auto *button = Make<TSpeedButton>(parent, QLatin1String(name));
  button->setAutoRaise(false);
  button->setIconSize(QSize(size, size));
  // The square is 8 pixels larger than the picture: 16 gives 24, 24 gives 32 and 32 gives 40. The
  // size is fixed in both directions, so callers that need a caption must set another size
  // afterwards.
  button->setFixedSize(size + 8, size + 8);
  // Aligned to the bottom, so that beside a taller control the button lines up with that control's
  // lower edge instead of being centred on its full height.
  row->addWidget(button, 0, Qt::AlignBottom);
  return button;
}

// The multi-file tool: the file and its mode on top, the file's parts on the left, the
// editions built from them (create mode) or read from the file (split mode) on the right.
TMkToolsMultiMKVControls BuildMultiMKV(TPanel *multi) {
  auto *column = static_cast<QVBoxLayout *>(VBox(multi));
  column->setSpacing(4);
  // Seven names and seven bindings, in the same order. The last four buttons are needed twice
  // below: for themselves and for the panels they sit on.
  const auto [start, reset, play, addEdition, addPart, undo, join] = AddToolControlBar(
      multi, QStringLiteral("Pan_MT_MultiMKV_CtrlBar"),
      {"SpB_MT_MultiMKVStart", "SpB_MT_MultiMKVReset", "SpB_MT_MultiMKVPlay", "SpB_MT_MultiMKVAddEdition",
       "SpB_MT_MultiMKVAddPart", "SpB_MT_MultiMKV_Undo", "SpB_MT_MultiMKV_Join"});
  DeclareBarFrames<TMkToolsMultiMKVControls>({{.bar = BarOfButton(start)}});

  QHBoxLayout *source = Row(column);
  source->setContentsMargins(4, 0, 4, 0);
  TLabeledEdit *path = RowEdit(multi, "LaE_MT_MultiMKV_PathMKV");
  source->addWidget(path, 1);
  TSpeedButton *pathButton = SideButton(multi, source, "SpB_MT_MultiMKV_PathMKV", 24);
  auto *splitBox = Make<QCheckBox>(multi, QStringLiteral("ChB_MT_MultiMKV_Split"));
  source->addWidget(splitBox, 0, Qt::AlignBottom);

  QHBoxLayout *work = Row(column);
  work->setContentsMargins(4, 0, 4, 4);
  auto *partsColumn = new QVBoxLayout;
  partsColumn->setSpacing(4);
  auto *parts = Make<QTreeView>(multi, QStringLiteral("VST_MT_MultiMKV_Parts"));
  parts->setRootIsDecorated(false);
  // Extended selection lets the user mark several parts with Ctrl or Shift and drag them together.
  // The parts list is a source alone: the mode below accepts no drops, so parts cannot be dropped
  // back on it.
  parts->setSelectionMode(QAbstractItemView::ExtendedSelection);
  parts->setDragEnabled(true);
  parts->setDragDropMode(QAbstractItemView::DragOnly);
  partsColumn->addWidget(parts, 1);
  TLabeledEdit *endTime = RowEdit(multi, "LaE_MT_MultiMKV_EndTimeMKV");
  partsColumn->addWidget(endTime);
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
  // A plain drag proposes a copy here, where the menu builder's source tree proposes a move. The
  // action is just a proposal to the model, which has the last word on what a drop does.
  tree->setDefaultDropAction(Qt::CopyAction);
  editionsColumn->addWidget(tree, 1);
  QHBoxLayout *name = Row(editionsColumn);
  TLabeledEdit *editionName = RowEdit(editions, "LaE_MT_MultiMKV_EditionName");
  name->addWidget(editionName, 1);
  TSpeedButton *nameFavs = SideButton(editions, name, "SpB_MT_MultiMKV_EditionNameFavs", 24);
  TSpeedButton *editionDefault = SideButton(editions, name, "SpB_MT_MultiMKV_EditionDef", 24);
  TSpeedButton *editionDelete = SideButton(editions, name, "SpB_MT_MultiMKV_Del", 24);
  TSpeedButton *editionsClear = SideButton(editions, name, "SpB_MT_MultiMKV_Clear", 24);
  auto *chapOptionsLabel = Make<QLabel>(editions, QStringLiteral("Lbl_MT_MultiMKV_ChapOptions"));
  editionsColumn->addWidget(chapOptionsLabel);
  auto *chapOptions = Make<QComboBox>(editions, QStringLiteral("CBE_MT_MultiMKV_ChapOptions"));
  editionsColumn->addWidget(chapOptions);
  QHBoxLayout *chapterFile = Row(editionsColumn);
  TLabeledEdit *chapterXML = RowEdit(editions, "LaE_MT_MultiMKV_ChapterXML");
  chapterFile->addWidget(chapterXML, 1);
  TSpeedButton *chapterXMLButton = SideButton(editions, chapterFile, "SpB_MT_MultiMKV_ChapterXML", 24);
  auto *split = Make<TPanel>(editions, QStringLiteral("Pan_MT_MultiMKV_EditionsSplit"));
  auto *splitColumn = static_cast<QVBoxLayout *>(VBox(split));
  splitColumn->setSpacing(4);
  auto *splitOptions = Make<QComboBox>(split, QStringLiteral("CBE_MT_MultiMKV_SpliOptions"));
  splitColumn->addWidget(splitOptions);
  auto *log = Make<QPlainTextEdit>(split, QStringLiteral("Mem_MT_MultiMKV_EditionsSplit"));
  log->setReadOnly(true);
  splitColumn->addWidget(log, 1);
  // The split panel has the same stretch as the editions tree above, so with both visible they
  // share the spare height equally, and when one is hidden the other gets all of it. This builder
  // hides neither of them; which one fits the mode is decided by the code that uses the returned
  // controls.
  editionsColumn->addWidget(split, 1);
  QHBoxLayout *create = Row(editionsColumn);
  create->addStretch(1);
  TSpeedButton *createButton = SideButton(editions, create, "SpB_MT_MultiMKV_Create", 32);
  createButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Replaces the 40 by 40 square from SideButton, which would leave no room for the caption beside
  // the picture.
  createButton->setFixedSize(190, 40);
  work->addWidget(editions, 1);
  column->setStretchFactor(work, 1);

  // Four buttons are returned together with the panel they sit on. Hiding just the button would
  // leave its empty panel in the bar; hiding the panel takes both away and closes the gap.
  return {
      .SpB_MT_MultiMKVStart = start,
      .SpB_MT_MultiMKVReset = reset,
      .SpB_MT_MultiMKVPlay = play,
      .SpB_MT_MultiMKVAddEdition = addEdition,
      .SpB_MT_MultiMKVAddPart = addPart,
      .SpB_MT_MultiMKV_Undo = undo,
      .SpB_MT_MultiMKV_Join = join,
      .Pan_SpB_MT_MultiMKVAddEdition = BarPanelOf(addEdition),
      .Pan_SpB_MT_MultiMKVAddPart = BarPanelOf(addPart),
      .Pan_SpB_MT_MultiMKV_Undo = BarPanelOf(undo),
      .Pan_SpB_MT_MultiMKV_Join = BarPanelOf(join),
      .LaE_MT_MultiMKV_PathMKV = path,
      .SpB_MT_MultiMKV_PathMKV = pathButton,
      .ChB_MT_MultiMKV_Split = splitBox,
      .VST_MT_MultiMKV_Parts = parts,
      .LaE_MT_MultiMKV_EndTimeMKV = endTime,
      .Pan_MT_MultiMKV_Editions = editions,
      .VST_MT_MultiMKV_Editions = tree,
      .LaE_MT_MultiMKV_EditionName = editionName,
      .SpB_MT_MultiMKV_EditionNameFavs = nameFavs,
      .SpB_MT_MultiMKV_EditionDef = editionDefault,
      .SpB_MT_MultiMKV_Del = editionDelete,
      .SpB_MT_MultiMKV_Clear = editionsClear,
      .Lbl_MT_MultiMKV_ChapOptions = chapOptionsLabel,
      .CBE_MT_MultiMKV_ChapOptions = chapOptions,
      .LaE_MT_MultiMKV_ChapterXML = chapterXML,
      .SpB_MT_MultiMKV_ChapterXML = chapterXMLButton,
      .Pan_MT_MultiMKV_EditionsSplit = split,
      .CBE_MT_MultiMKV_SpliOptions = splitOptions,
      .Mem_MT_MultiMKV_EditionsSplit = log,
      .SpB_MT_MultiMKV_Create = createButton,
  };
}

// A row of a label and a control inside a panel.
template <class T>
T *AddLabelled(QWidget *panel, const char *labelName, const QString &caption, const char *name,
               QLabel **madeLabel = nullptr) {
  auto *row = new QHBoxLayout;
  row->setSpacing(4);
  auto *label = Make<QLabel>(panel, QLatin1String(labelName));
  label->setText(caption);
  // A common minimum width makes the controls of consecutive rows start at the same place. A
  // caption wider than 110 pixels pushes its own control further right.
  label->setMinimumWidth(110);
  row->addWidget(label);
  auto *control = Make<T>(panel, QLatin1String(name));
  row->addWidget(control, 1);
  // The cast is needed because QLayout has no addLayout; it relies on the panel having been given
  // its layout by VBox. After the call the new row is the last item of the panel's column, and
  // BuildTagsEditSheet counts on that to put a button into the name's row.
  static_cast<QVBoxLayout *>(panel->layout())->addLayout(row);
  // The label is handed out just when the caller asks for it. Calls that leave the pointer out
  // make a label that is then known by its object name alone.
  if (madeLabel)
    *madeLabel = label;
  return control;
}

// The edit page beside the tags trees: one panel per kind of focused element (the Tags group's
// consolidation, the Targets, the SimpleTag); the editor shows one of them at a time.
// The action range of a panel: its list, the count beside it (shown for the fixed-number item
// only) and the all-tabs check box.
struct TActionRange {
  // The controls belong to the panel they were created on; these pointers merely pass them on.
  // AddActionRange fills the struct by position, and since the four types differ, a changed field
  // order shows up as a compile error.
  QLabel *label;
  QComboBox *list;
  QSpinBox *count;
  QCheckBox *allTabs;
};
// Appends three lines to the panel: the caption, the list with the count beside it, and the check
// box. It serves the Targets and the SimpleTag panels; the Tags panel has two check boxes and no
// list, so BuildTagsEditSheet makes its range by hand. The panel needs its VBox layout first.
TActionRange AddActionRange(TPanel *panel, const char *label, const char *list, const char *count,
                            const char *allTabs) {
  // The caption has a row of its own: beside it the list (380 pixels, 310 with the count) does
  // not fit the edit page in every language.
  auto *caption = AddTo<QLabel>(panel, label);
  caption->setText(GetCmpText(Cmp::ActionRange));
  auto *row = new QHBoxLayout;
  row->setSpacing(4);
  auto *options = Make<QComboBox>(panel, QLatin1String(list));
  options->setFixedWidth(380);
  row->addWidget(options);
  auto *number = Make<QSpinBox>(panel, QLatin1String(count));
  // The spin box would start at 0; this range lifts it to 1, so the count is valid before anyone
  // has touched it.
  number->setRange(1, 10000);
  // Hidden, it takes no room in the row, so the list stands alone with its 380 pixels until the
  // count is shown.
  number->hide();
  row->addWidget(number);
  row->addStretch(1);
  static_cast<QVBoxLayout *>(panel->layout())->addLayout(row);
  auto *allTabsBox = AddTo<QCheckBox>(panel, allTabs);
  allTabsBox->setText(GetCmpText(Cmp::AllTabs));
  return {caption, options, number, allTabsBox};
}

// Stacks three panels in one column of the sheet and returns their controls; no signal is
// connected here. Each panel gets its own VBox right after it is made, because AddTo, AddLabelled
// and AddActionRange all append to the panel's layout and would find none otherwise.
TTagsEditSheet BuildTagsEditSheet(TTabSheet *sheet) {
  VBox(sheet, 4);
  auto *consolidation = AddTo<TPanel>(sheet, "Pan_MT_Edit_Tags");
  VBox(consolidation)->setSpacing(4);
  auto *consolidationRange = AddTo<QLabel>(consolidation, "Lbl_MT_Edit_Tags_ActRng");
  consolidationRange->setText(GetCmpText(Cmp::ActionRange));
  auto *allGroups = AddTo<QCheckBox>(consolidation, "ChB_MT_Edit_Tags_ActRng");
  allGroups->setText(GetCmpText(Cmp::AllTags));
  auto *allTabs = AddTo<QCheckBox>(consolidation, "ChB_MT_Edit_Tags_ActRngALL");
  allTabs->setText(GetCmpText(Cmp::AllTabs));
  // Filled by AddLabelled through its last argument, so the label can go into the returned struct
  // along with its spin box.
  QLabel *countMaxLabel = nullptr;
  auto *countMax =
      AddLabelled<QSpinBox>(consolidation, "Lbl_MT_Edit_Tags_TagCountMax", GetCmpText(Cmp::TagCount),
                            "SpE_MT_Edit_Tags_TagCountMax", &countMaxLabel);
  // Zero is allowed here, unlike in the action ranges, and it is also the value the box starts
  // with.
  countMax->setRange(0, 10000);
  auto *consolidate = AddTo<QPushButton>(consolidation, "BiB_MT_Edit_Tags_ConsolidateSimpleTag");
  consolidate->setText(GetCmpText(Cmp::ConsolidateSimpleTagElements));

  auto *targets = AddTo<TPanel>(sheet, "Pan_MT_Edit_TagTarget");
  VBox(targets)->setSpacing(4);
  // TargetTypeValue, TargetType, TagName, TagString and TagBinary are names of Matroska elements
  // and are therefore written as they are, while the ordinary captions on this sheet come from the
  // text catalogue.
  auto *typeValue =
      AddLabelled<QComboBox>(targets, "Lbl_MT_Edit_TagTargetTypeValue", QStringLiteral("TargetTypeValue"),
                             "CoB_MT_Edit_TagTargetTypeValue");
  auto *type = AddLabelled<QComboBox>(targets, "Lbl_MT_Edit_TagTargetType", QStringLiteral("TargetType"),
                                      "CBE_MT_Edit_TagTargetType");
  QLabel *uidTypeLabel = nullptr;
  auto *uidType = AddLabelled<QComboBox>(targets, "Lbl_MT_Edit_TagTargetUIDType", GetCmpText(Cmp::TagUIDType),
                                         "CBE_MT_Edit_TagTargetUIDType", &uidTypeLabel);
  TLabeledEdit *uid = AddLabeledEdit(targets, QStringLiteral("LaE_MT_Edit_TagTargetUID"));
  auto *uidRow = new QHBoxLayout;
  auto *uidsLabel = Make<QLabel>(targets, QStringLiteral("Lbl_MT_Edit_TagTargetUIDs"));
  uidsLabel->setText(GetCmpText(Cmp::TargetUids2));
  // The label takes the spare width, which moves the small button bar to the right end of the row,
  // above the UID list.
  uidRow->addWidget(uidsLabel, 1);
  auto *uidBar =
      MakeBoxPanel(targets, QStringLiteral("Pan_MT_Edit_TagTargetUIDsXBar"), QBoxLayout::LeftToRight, 1, 1);
  auto uidButton = [uidBar](const char *name, const char *glyph) {
    TSpeedButton *button = AddBarButton(uidBar, QLatin1String(name), 16);
    // The pencil, the minus and the cross are not Latin-1 characters, so the glyph is decoded as
    // UTF-8; the QLatin1String used for the plain object names would turn them into several wrong
    // characters. Text-only style is set because these buttons show the glyph instead of a
    // picture.
    button->setText(QString::fromUtf8(glyph));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
  };
  TSpeedButton *uidAdd = uidButton("SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add", "+");
  TSpeedButton *uidEdit = uidButton("SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit", "✎");
  TSpeedButton *uidDelete = uidButton("SpB_Pan_MT_Edit_TagTargetUIDsXBar_Del", "−");
  TSpeedButton *uidClear = uidButton("SpB_Pan_MT_Edit_TagTargetUIDsXBar_Clear", "✕");
  // The editor binds the UID buttons itself.
  DeclareBarFrames<TTagsEditSheet>({{.bar = uidBar, .kind = TBarKind::SheetButtons}});
  uidRow->addWidget(uidBar);
  static_cast<QVBoxLayout *>(targets->layout())->addLayout(uidRow);
  auto *uids = AddTo<QTreeWidget>(targets, "LiV_MT_Edit_TagTargetUIDs");
  uids->setRootIsDecorated(false);
  uids->setColumnCount(2);
  uids->setHeaderLabels({GetCmpText(Cmp::TagUIDType), QStringLiteral("UID")});
  uids->setMinimumHeight(120);
  const TActionRange targetsRange =
      AddActionRange(targets, "Lbl_MT_Edit_TagTargets_ActRng", "CBE_MT_Edit_TagTargets_ActRngOptions",
                     "SpE_MT_Edit_TagTargets_RangeCountFix", "ChB_MT_Edit_TagTargets_ActRngALL");

  auto *simple = AddTo<TPanel>(sheet, "Pan_MT_Edit_TagSimpleTag");
  VBox(simple)->setSpacing(4);
  auto *name = AddLabelled<QComboBox>(simple, "Lbl_MT_Edit_TagSimpleTag_Name", QStringLiteral("TagName"),
                                      "CoB_MT_Edit_TagSimpleTag_Name");
  // Editable, so a tag name that is not in the list can be typed.
  name->setEditable(true);
  // The favourites button sits at the end of the name's row.
  auto *simpleColumn = static_cast<QVBoxLayout *>(simple->layout());
  // AddLabelled does not return its row, so the row is taken back as the last item of the panel's
  // column. At this point the column holds one item, so count() - 1 is 0 and itemAt(0) is the
  // name's row. Nothing may be added to the panel between the two calls: if the last item were a
  // widget, layout() would give null and SideButton would use it.
  TSpeedButton *nameFavs = SideButton(
      simple, static_cast<QHBoxLayout *>(simpleColumn->itemAt(simpleColumn->count() - 1)->layout()),
      "SpB_MT_Edit_TagSimpleTag_NameFavs", 16);
  auto *kindRow = new QHBoxLayout;
  // Both radio buttons have the same parent, and Qt makes such buttons exclude each other without
  // a group. Another radio button placed on this panel would join them. Neither is checked here,
  // so the first choice is left to the code that fills the panel.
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
  value->setLabelCaption(GetCmpText(Cmp::StringOrBinary));
  valueRow->addWidget(value, 1);
  TSpeedButton *valueFavs = SideButton(simple, valueRow, "SpB_MT_Edit_TagSimpleTag_StringBinaryFavs", 16);
  auto *defaultLanguage = AddTo<QCheckBox>(simple, "ChB_MT_Edit_TagSimpleTag_LngDef");
  defaultLanguage->setText(GetCmpText(Cmp::DefaultLanguage));
  QLabel *languageLabel = nullptr;
  auto *language = AddLabelled<QComboBox>(simple, "Lbl_MT_Edit_TagSimpleTag_Lng", GetCmpText(Cmp::Language),
                                          "CBE_MT_Edit_TagSimpleTag_LngIETF", &languageLabel);
  language->setEditable(true);
  MakeLanguageBox(language, {.selectFirst = true});
  const TActionRange simpleRange =
      AddActionRange(simple, "Lbl_MT_Edit_TagSimpleTag_ActRng", "CBE_MT_Edit_TagSimpleTag_ActRngOptions",
                     "SpE_MT_Edit_TagSimpleTag_RangeCountFix", "ChB_MT_Edit_TagSimpleTag_ActRngALL");
  // The stretch at the end keeps the visible panel at the top of the sheet at its natural height,
  // instead of spreading its rows over the full height.
  static_cast<QVBoxLayout *>(sheet->layout())->addStretch(1);
  // The sheet starts empty. A hidden panel takes no room in the column, so whichever panel is
  // shown later appears at the same place at the top.
  for (TPanel *panel : {consolidation, targets, simple}) panel->hide();

  return {
      .TaS_MT_Edit_MkTags = sheet,
      .Pan_MT_Edit_Tags = consolidation,
      .Lbl_MT_Edit_Tags_ActRng = consolidationRange,
      .ChB_MT_Edit_Tags_ActRng = allGroups,
      .ChB_MT_Edit_Tags_ActRngALL = allTabs,
      .Lbl_MT_Edit_Tags_TagCountMax = countMaxLabel,
      .SpE_MT_Edit_Tags_TagCountMax = countMax,
      .BiB_MT_Edit_Tags_ConsolidateSimpleTag = consolidate,
      .Pan_MT_Edit_TagTarget = targets,
      .CoB_MT_Edit_TagTargetTypeValue = typeValue,
      .CBE_MT_Edit_TagTargetType = type,
      .Lbl_MT_Edit_TagTargetUIDType = uidTypeLabel,
      .CBE_MT_Edit_TagTargetUIDType = uidType,
      .LaE_MT_Edit_TagTargetUID = uid,
      .Lbl_MT_Edit_TagTargetUIDs = uidsLabel,
      .SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add = uidAdd,
      .SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit = uidEdit,
      .SpB_Pan_MT_Edit_TagTargetUIDsXBar_Del = uidDelete,
      .SpB_Pan_MT_Edit_TagTargetUIDsXBar_Clear = uidClear,
      .LiV_MT_Edit_TagTargetUIDs = uids,
      .Lbl_MT_Edit_TagTargets_ActRng = targetsRange.label,
      .CBE_MT_Edit_TagTargets_ActRngOptions = targetsRange.list,
      .SpE_MT_Edit_TagTargets_RangeCountFix = targetsRange.count,
      .ChB_MT_Edit_TagTargets_ActRngALL = targetsRange.allTabs,
      .Pan_MT_Edit_TagSimpleTag = simple,
      .CoB_MT_Edit_TagSimpleTag_Name = name,
      .SpB_MT_Edit_TagSimpleTag_NameFavs = nameFavs,
      .RaB_MT_Edit_TagSimpleTag_String = string,
      .RaB_MT_Edit_TagSimpleTag_Binary = binary,
      .LaE_MT_Edit_TagSimpleTag_StringBinary = value,
      .SpB_MT_Edit_TagSimpleTag_StringBinaryFavs = valueFavs,
      .ChB_MT_Edit_TagSimpleTag_LngDef = defaultLanguage,
      .Lbl_MT_Edit_TagSimpleTag_Lng = languageLabel,
      .CBE_MT_Edit_TagSimpleTag_LngIETF = language,
      .Lbl_MT_Edit_TagSimpleTag_ActRng = simpleRange.label,
      .CBE_MT_Edit_TagSimpleTag_ActRngOptions = simpleRange.list,
      .SpE_MT_Edit_TagSimpleTag_RangeCountFix = simpleRange.count,
      .ChB_MT_Edit_TagSimpleTag_ActRngALL = simpleRange.allTabs,
  };
}

// The tag profiles sheet: a start panel until the profiles are opened, then the list with its
// buttons, the profile name and the selected profile's content.
TTagsProfilesSheet BuildTagsProfilesSheet(TTabSheet *sheet) {
  // Both panels go into the sheet's one column. The start panel stays visible and the content
  // panel is hidden at the end, so opening the profiles means hiding the first and showing the
  // second.
  VBox(sheet, 4);
  auto *start = AddTo<TPanel>(sheet, "Pan_MkTagsProfilesStart");
  auto *startColumn = VBox(start);
  startColumn->addStretch(1);
  auto *startButton = Make<TSpeedButton>(start, QStringLiteral("SpB_MkTagsProfilesStart"));
  startButton->setAutoRaise(false);
  startButton->setText(GetCmpText(Cmp::ActivateTagsProfiles));
  startButton->setMinimumSize(200, 40);
  startColumn->addWidget(startButton, 0, Qt::AlignHCenter);
  // With stretch 1 above and 2 below, the button sits about a third of the way down: of 300 spare
  // pixels 100 are above it and 200 below.
  startColumn->addStretch(2);

  auto *content = AddTo<TPanel>(sheet, "Pan_MkTagsProfiles");
  auto *column = static_cast<QVBoxLayout *>(VBox(content));
  column->setSpacing(4);
  QHBoxLayout *range = Row(column);
  auto *rangeLabel = Make<QLabel>(content, QStringLiteral("Lbl_MkTagsProfiles_ActRng"));
  rangeLabel->setText(GetCmpText(Cmp::ActionRange) + u':');
  range->addWidget(rangeLabel);
  auto *allTabs = Make<QCheckBox>(content, QStringLiteral("ChB_MkTagsProfiles_ActRngALL"));
  range->addWidget(allTabs);
  allTabs->setText(GetCmpText(Cmp::AllTabs));
  // Added before the text buttons, so the label and the check box stay left while Apply and Append
  // go to the right.
  range->addStretch(1);
  auto textButton = [content](QHBoxLayout *row, const char *name, const QString &text) {
    TSpeedButton *button = SideButton(content, row, name, 24);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Text and style must be set before this line, because sizeHint measures them. A caption that
    // asks for 60 pixels gives a button 76 wide and 32 high, in place of the 24 + 8 = 32 square
    // from SideButton. The width is fixed now, so a longer caption set later does not widen the
    // button.
    button->setFixedSize(QSize(button->sizeHint().width() + 16, 32));
    return button;
  };
  TSpeedButton *apply = textButton(range, "SpB_MkTagsProfiles_ApplyData", GetCmpText(Cmp::Apply));
  TSpeedButton *append = textButton(range, "SpB_MkTagsProfiles_Append", GetCmpText(Cmp::Append));
  auto *list = Make<TTagsProfilesTree>(content, QStringLiteral("VST_MkTagsProfiles"));
  column->addWidget(list, 1);
  QHBoxLayout *name = Row(column);
  TLabeledEdit *nameEdit = RowEdit(content, "LaE_MkTagsProfiles_Name");
  name->addWidget(nameEdit, 1);
  TSpeedButton *rename = textButton(name, "SpB_MkTagsProfiles_NameChange", GetCmpText(Cmp::ChangeName));
  TSpeedButton *add = textButton(name, "SpB_MkTagsProfiles_Add", QStringLiteral("+"));
  // A bare plus sign says little, so the meaning is given in the hint; the braces hold a catalogue
  // key and not the text itself. The minus button below is treated the same way.
  SetCatalogueText(add, TTextProperty::Hint, QStringLiteral("{AddNewProfile}"));
  TSpeedButton *remove = textButton(name, "SpB_MkTagsProfiles_Del", QStringLiteral("−"));
  SetCatalogueText(remove, TTextProperty::Hint, QStringLiteral("{DeleteProfile}"));
  auto *infoLabel = Make<QLabel>(content, QStringLiteral("Lbl_MkTagsProfiles_Info"));
  infoLabel->setText(GetCmpText(Cmp::ProfileOverview));
  column->addWidget(infoLabel);
  auto *info = Make<QPlainTextEdit>(content, QStringLiteral("Mem_MkTagsProfiles_Info"));
  info->setReadOnly(true);
  info->setLineWrapMode(QPlainTextEdit::NoWrap);
  column->addWidget(info, 1);
  // Hidden until the profiles are opened; until then the start panel has the sheet to itself.
  content->hide();
  // The use-values list floats over the sheet, out of the layout.
  auto *useValues = Make<TUseTagValuesBox>(sheet, QStringLiteral("CBE_MkTags_UseTagValues"));

  return {
      .TaS_MT_Edit_MTProfiles = sheet,
      .Pan_MkTagsProfilesStart = start,
      .SpB_MkTagsProfilesStart = startButton,
      .Pan_MkTagsProfiles = content,
      .Lbl_MkTagsProfiles_ActRng = rangeLabel,
      .ChB_MkTagsProfiles_ActRngALL = allTabs,
      .SpB_MkTagsProfiles_ApplyData = apply,
      .SpB_MkTagsProfiles_Append = append,
      .VST_MkTagsProfiles = list,
      .LaE_MkTagsProfiles_Name = nameEdit,
      .SpB_MkTagsProfiles_NameChange = rename,
      .SpB_MkTagsProfiles_Add = add,
      .SpB_MkTagsProfiles_Del = remove,
      .Lbl_MkTagsProfiles_Info = infoLabel,
      .Mem_MkTagsProfiles_Info = info,
      .CBE_MkTags_UseTagValues = useValues,
  };
}

// A page-owned item of the tags menus with its caption text.
QAction *AddTagsMenuItem(QMenu *menu, const char *name, Cmp caption) {
  QAction *item = AddPageMenuItem(menu, QLatin1String(name));
  item->setText(GetCmpText(caption));
  return item;
}

// A checkable item of the header menu.
QAction *AddTagsMenuCheck(QMenu *menu, const char *name, Cmp caption) {
  QAction *item = AddTagsMenuItem(menu, name, caption);
  // Makes the item checkable but leaves it unchecked; the code that uses the menu has to set the
  // marks to match the columns.
  item->setCheckable(true);
  return item;
}

// The tree menu and the header menu of the tags trees, with their items.
TTagsTreeMenus BuildTagsMenus(TFrm_uvo *form) {
  // Both menus are made on the form and not on the page. The order of the calls below is the order
  // of the items, and the separators fall where they are added, so a new item must be created at
  // its place in the sequence.
  QMenu *tree = MakePopupMenu(form, QStringLiteral("PoM_MT_Tags_VST"));
  QAction *tagsAddLast = AddTagsMenuItem(tree, "Mit_MT_Tags_VST_TagsAddLast", Cmp::InsertTags);
  QAction *tagAddLast = AddTagsMenuItem(tree, "Mit_MT_Tags_VST_TagAddLast", Cmp::InsertTag);
  QAction *simpleTagAddLast = AddTagsMenuItem(tree, "Mit_MT_Tags_VST_SimpleTagAddLast", Cmp::InsertSimpleTag);
  QAction *subSimpleTagAddLast =
      AddTagsMenuItem(tree, "Mit_MT_Tags_VST_SubSimpleTagAddLast", Cmp::InsertSubSimpleTag);
  AddSeparator(tree, QStringLiteral("Mit_MT_Tags_VST_Sep1"));
  QAction *duplicate = AddTagsMenuItem(tree, "Mit_MT_Tags_VST_Duplicate", Cmp::DuplicateSelectedElement);
  QAction *moveUp = AddTagsMenuItem(tree, "Mit_MT_Tags_VST_MoveUp", Cmp::MoveSelectedElementOneUp);
  QAction *moveDown = AddTagsMenuItem(tree, "Mit_MT_Tags_VST_MoveDown", Cmp::MoveSelectedElementOneDown);
  QAction *remove = AddTagsMenuItem(tree, "Mit_MT_Tags_VST_Delete", Cmp::DeleteSelectedElement);
  AddSeparator(tree, QStringLiteral("Mit_MT_Tags_VST_Sep2"));
  QAction *copy = AddTagsMenuItem(tree, "Mit_MT_Tags_VST_Copy", Cmp::CopyElement);
  QAction *cut = AddTagsMenuItem(tree, "Mit_MT_Tags_VST_Cut", Cmp::CutElement);
  QAction *paste = AddTagsMenuItem(tree, "Mit_MT_Tags_VST_Paste", Cmp::PasteElement);
  QAction *pasteSub = AddTagsMenuItem(tree, "Mit_MT_Tags_VST_PasteSub", Cmp::PasteSimpleTagAsSubSimpleTag);
  AddSeparator(tree, QStringLiteral("Mit_MT_Tags_VST_Sep3"));
  // The submenu is a QMenu of its own, and the three items below are added to it and not to the
  // tree menu.
  QMenu *all = AddSubMenu(tree, QStringLiteral("Mit_MT_Tags_VST_AllNodes"));
  all->setTitle(GetCmpText(Cmp::AllNodes));
  QAction *expand = AddTagsMenuItem(all, "Mit_MT_Tags_VST_AllNodes_Expand", Cmp::Expand);
  QAction *collapse = AddTagsMenuItem(all, "Mit_MT_Tags_VST_AllNodes_Collapse", Cmp::Collapse);
  QAction *clear = AddTagsMenuItem(all, "Mit_MT_Tags_VST_AllNodes_Clear", Cmp::Delete);

  QMenu *header = MakePopupMenu(form, QStringLiteral("PoM_MT_Tags_VSTHeader"));
  // The four main-column items are checkable one by one, and no action group ties them together
  // here. If just one may be checked at a time, the code that handles them has to clear the
  // others.
  QAction *fixDefault =
      AddTagsMenuCheck(header, "Mit_MT_Tags_VSTHeader_ColFixDefault", Cmp::MainColumnDefaultBehavior);
  QAction *fixElement =
      AddTagsMenuCheck(header, "Mit_MT_Tags_VSTHeader_ColFixXMLElement", Cmp::MainColumnXmlElement);
  QAction *fixName = AddTagsMenuCheck(header, "Mit_MT_Tags_VSTHeader_ColFixTagName", Cmp::MainColumnTagName);
  QAction *fixString =
      AddTagsMenuCheck(header, "Mit_MT_Tags_VSTHeader_ColFixTagString", Cmp::MainColumnTagString);
  AddSeparator(header, QStringLiteral("Mit_MT_Tags_VSTHeader_Sep1"));
  QAction *resetColumns = AddTagsMenuItem(header, "Mit_MT_Tags_VSTHeader_ResetCols", Cmp::ResetAllColumns);
  AddSeparator(header, QStringLiteral("Mit_MT_Tags_VSTHeader_Sep2"));
  QAction *showIndex = AddTagsMenuCheck(header, "Mit_MT_Tags_VSTHeader_ShowColXMLIndex", Cmp::XmlIndex);
  QAction *showElement = AddTagsMenuCheck(header, "Mit_MT_Tags_VSTHeader_ShowColXMLElement", Cmp::XmlElement);
  QAction *showLanguage = AddTagsMenuCheck(header, "Mit_MT_Tags_VSTHeader_ShowColLanguage", Cmp::Language);

  // The submenu is handed over as its menuAction, the QAction that stands for it in the parent
  // menu, so it can be enabled or hidden like the plain items. The struct goes through Declared
  // here, which is why BuildPageMkTools does not declare the menus again.
  return Declared(TTagsTreeMenus{
      .PoM_MT_Tags_VST = tree,
      .Mit_MT_Tags_VST_TagsAddLast = tagsAddLast,
      .Mit_MT_Tags_VST_TagAddLast = tagAddLast,
      .Mit_MT_Tags_VST_SimpleTagAddLast = simpleTagAddLast,
      .Mit_MT_Tags_VST_SubSimpleTagAddLast = subSimpleTagAddLast,
      .Mit_MT_Tags_VST_Duplicate = duplicate,
      .Mit_MT_Tags_VST_MoveUp = moveUp,
      .Mit_MT_Tags_VST_MoveDown = moveDown,
      .Mit_MT_Tags_VST_Delete = remove,
      .Mit_MT_Tags_VST_Copy = copy,
      .Mit_MT_Tags_VST_Cut = cut,
      .Mit_MT_Tags_VST_Paste = paste,
      .Mit_MT_Tags_VST_PasteSub = pasteSub,
      .Mit_MT_Tags_VST_AllNodes = all->menuAction(),
      .Mit_MT_Tags_VST_AllNodes_Expand = expand,
      .Mit_MT_Tags_VST_AllNodes_Collapse = collapse,
      .Mit_MT_Tags_VST_AllNodes_Clear = clear,
      .PoM_MT_Tags_VSTHeader = header,
      .Mit_MT_Tags_VSTHeader_ColFixDefault = fixDefault,
      .Mit_MT_Tags_VSTHeader_ColFixXMLElement = fixElement,
      .Mit_MT_Tags_VSTHeader_ColFixTagName = fixName,
      .Mit_MT_Tags_VSTHeader_ColFixTagString = fixString,
      .Mit_MT_Tags_VSTHeader_ResetCols = resetColumns,
      .Mit_MT_Tags_VSTHeader_ShowColXMLIndex = showIndex,
      .Mit_MT_Tags_VSTHeader_ShowColXMLElement = showElement,
      .Mit_MT_Tags_VSTHeader_ShowColLanguage = showLanguage,
  });
}

// Splits the panel into the tag trees with their control bar on the left and the file bar with the
// edit and profile sheets on the right. The menus are built beforehand and merely passed through
// into the returned struct, so that the editor's controls travel as one value.
TMkToolsTagsControls BuildTagsEditor(TPanel *editors, TTagsTreeMenus menus) {
  auto *row = new QHBoxLayout(editors);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  auto *left = new QWidget(editors);
  VBox(left);
  auto *controlDown = MakeBoxPanel(left, QStringLiteral("Pan_MT_Ctrlbar_down"), QBoxLayout::LeftToRight, 2);
  controlDown->setFixedHeight(50);
  controlDown->setFrameShape(QFrame::StyledPanel);
  auto *focus = Make<QPushButton>(controlDown, QStringLiteral("Btn_Focus_MT_CtrlBa"));
  // The focus button is placed by hand in the bar's top left corner, 8 by 8 pixels, and never
  // added to the layout, so it takes no room from the buttons beside it.
  focus->setGeometry(2, 2, 8, 8);
  focus->setFlat(true);
  auto *tagsBar =
      MakeBoxPanel(controlDown, QStringLiteral("Pan_MT_Ctrlbar_Tags"), QBoxLayout::LeftToRight, 1, 1);
  const auto button = [tagsBar](const char *name) { return AddBarButton(tagsBar, QLatin1String(name), 32); };
  // The initialisers in braces run from top to bottom, and each call appends its button to the
  // bar. This list therefore also fixes the order of the buttons from left to right, and it must
  // match the field order of TTagsControlBar.
  TTagsControlBar bar{
      .SpB_MT_Ctrlbar_Tags_New = button("SpB_MT_Ctrlbar_Tags_New"),
      .SpB_MT_Ctrlbar_Tags_Add = button("SpB_MT_Ctrlbar_Tags_Add"),
      .SpB_MT_Ctrlbar_Tags_Tag = button("SpB_MT_Ctrlbar_Tags_Tag"),
      .SpB_MT_Ctrlbar_Tags_SimpleTag = button("SpB_MT_Ctrlbar_Tags_SimpleTag"),
      .SpB_MT_Ctrlbar_Tags_SubSimpleTag = button("SpB_MT_Ctrlbar_Tags_SubSimpleTag"),
      .SpB_MT_Ctrlbar_Tags_UpDown = button("SpB_MT_Ctrlbar_Tags_UpDown"),
      .SpB_MT_Ctrlbar_Tags_Duplicate = button("SpB_MT_Ctrlbar_Tags_Duplicate"),
      .SpB_MT_Ctrlbar_Tags_Copy = button("SpB_MT_Ctrlbar_Tags_Copy"),
      .SpB_MT_Ctrlbar_Tags_Delete = button("SpB_MT_Ctrlbar_Tags_Delete"),
      .SpB_MT_Ctrlbar_Tags_Play = button("SpB_MT_Ctrlbar_Tags_Play"),
      .SpB_MT_Ctrlbar_Tags_Settings = button("SpB_MT_Ctrlbar_Tags_Settings"),
  };
  BoxOf(controlDown)->addWidget(tagsBar);
  BoxOf(controlDown)->addStretch(1);
  DeclareBarFrames<TTagsControlBar>({{.bar = tagsBar,
                                      .down = controlDown,
                                      .focus = focus,
                                      .focusName = Cmp::ShowOperationBars,
                                      .kind = TBarKind::Control}});
  left->layout()->addWidget(controlDown);
  auto *tabsHolder = Make<TPanel>(left, QStringLiteral("Pan_MT_Editors_PgCs"));
  VBox(tabsHolder);
  auto *tags = AddTo<TPageControl>(tabsHolder, "PgC_MT_Edit_Tags");
  // The user can drag the tabs into another order, so the index of a tab may change while it is
  // open and should not be kept to identify it. No sheets are added here; the control starts
  // empty.
  tags->setTabsMovable(true);
  left->layout()->addWidget(tabsHolder);

  // 400 wide, up to 440 when its file bar needs it; narrower when the window is at its
  // smallest (wider fonts, longer captions).
  QWidget *right = MakeSideColumn(editors, 400, 440);
  // MakeBar supplies in one call what the control bar above puts together by hand: the outer
  // panel, the bar inside it and the focus button. It is the outer panel that gets the fixed
  // height and goes into the column.
  const TBar fileBar = MakeBar(right, QStringLiteral("Pan_MT_Filebar_down"), QStringLiteral("Pan_MT_Filebar"),
                               QStringLiteral("Btn_Focus_MT_FiBa"), QBoxLayout::LeftToRight);
  fileBar.down->setFixedHeight(50);
  const auto file = [&fileBar](const char *name) {
    return AddBarButton(fileBar.bar, QLatin1String(name), 32, TBarButtonLook::PictureAndCaption);
  };
  // As with the control bar, the order of the initialisers is the order of the buttons.
  TTagsFileBar files{
      .SpB_MT_FiBa_OpenFiles = file("SpB_MT_FiBa_OpenFiles"),
      .SpB_MT_FiBa_OpenFolder = file("SpB_MT_FiBa_OpenFolder"),
      .SpB_MT_FiBa_FileSaveAs = file("SpB_MT_FiBa_FileSaveAs"),
      .SpB_MT_FiBa_FileSave = file("SpB_MT_FiBa_FileSave"),
  };
  DeclareBarFrames<TTagsFileBar>({{.bar = fileBar.bar,
                                   .down = fileBar.down,
                                   .focus = fileBar.focus,
                                   .focusName = Cmp::ShowFileBars,
                                   .captions = true,
                                   .kind = TBarKind::File}});
  right->layout()->addWidget(fileBar.down);
  auto *settings = AddTo<TPageControl>(right, "PgC_MT_Edit_Settings");
  // AddSheet runs first and its sheet is then filled, so the edit sheet comes before the profiles
  // sheet in the page control.
  TTagsEditSheet edit = BuildTagsEditSheet(AddSheet(settings, QStringLiteral("TaS_MT_Edit_MkTags")));
  TTagsProfilesSheet profiles =
      BuildTagsProfilesSheet(AddSheet(settings, QStringLiteral("TaS_MT_Edit_MTProfiles")));

  // Stretch 1 on the left against none on the right: when the window grows, the tag trees get the
  // extra width and the side column stays within its own limits.
  row->addWidget(left, 1);
  row->addWidget(right);
  return {
      .Bar = std::move(bar),
      .FileBar = std::move(files),
      .PgC_MT_Edit_Tags = tags,
      .PgC_MT_Edit_Settings = settings,
      .Edit = std::move(edit),
      .Profiles = std::move(profiles),
      .Menus = std::move(menus),
  };
}

}  // namespace

// Looks up the panel among the controls that BuildPageMkTools has published, so the page must
// exist first. It then fills the panel, declares the controls and publishes them. Run it once per
// page: a second run would try to give the panel a second layout and create the controls again.
QWidget *BuildMkToolsMenuPart(TFrm_uvo *form) {
  TPanel *menu = form->PageControls<TMkToolsPage>().Pan_MT_Menu;
  form->PublishControls(Declared(BuildMenuBuilder(menu)));
  return menu;
}

// Works like BuildMkToolsMenuPart, with the same need for a finished page and a single run. It
// returns the panel the page made and not a new widget, so the panel keeps its place in the page's
// layout.
QWidget *BuildMkToolsMultiMKVPart(TFrm_uvo *form) {
  TPanel *multi = form->PageControls<TMkToolsPage>().Pan_MT_MultiMKV;
  form->PublishControls(Declared(BuildMultiMKV(multi)));
  return multi;
}

// Builds the tools bar, the three tool panels and the complete tags editor, but leaves the other
// two panels empty for their part builders. The page is created without a parent, so whoever calls
// this has to take it over.
TTabSheet *BuildPageMkTools(TFrm_uvo *form) {
  auto *page = new TTabSheet;
  // The object name comes from the page's key, so the name and the key cannot drift apart.
  page->setObjectName(QString(MkToolsPageKey.Name()));
  auto *layout = VBox(page);

  const TBar toolsBar = MakeBar(page, QStringLiteral("Pan_MToolBar_down"), QStringLiteral("Pan_MToolBar"),
                                QStringLiteral("Btn_Focus_MToolBar"), QBoxLayout::LeftToRight);
  toolsBar.down->setFixedHeight(24);
  const auto tool = [&toolsBar](const char *name) {
    return AddBarButton(toolsBar.bar, QLatin1String(name), 16, TBarButtonLook::PictureAndCaption);
  };
  // The three calls run in this order and so place the buttons from left to right.
  const TMkToolsBar tools{
      .SpB_MToolBar_Tags = tool("SpB_MToolBar_Tags"),
      .SpB_MToolBar_Menu = tool("SpB_MToolBar_Menu"),
      .SpB_MToolBar_MultiMKV = tool("SpB_MToolBar_MultiMKV"),
  };
  form->PublishControls(Declared(tools));
  BoxOf(toolsBar.bar)->addStretch(1);
  // The choices pair each button with an editor code. The click commands of the tools bar pass the
  // same codes to select a tool, so both lists must agree; otherwise a click would open one tool
  // and the bar would connect another button with it.
  DeclareBarFrames<TMkToolsBar>({{.bar = toolsBar.bar,
                                  .down = toolsBar.down,
                                  .focus = toolsBar.focus,
                                  .focusName = Cmp::MatroskaTools,
                                  .captions = true,
                                  .choices = {{tools.SpB_MToolBar_Tags.get(), aeMTTags},
                                              {tools.SpB_MToolBar_Menu.get(), aeMTMenu},
                                              {tools.SpB_MToolBar_MultiMKV.get(), aeMTMultiMKV}}}});
  layout->addWidget(toolsBar.down);

  // One tool panel shows at a time; the tools bar chooses it. The menu builder's and the
  // multi-file tool's panels stay empty until their part is built.
  auto *menu = Make<TPanel>(page, QString(MkToolsMenuPartKey.Name()));
  // Like the menu panel above, this one is named from its part key. It has no layout yet; the
  // part's builder installs it, so adding one here would get in its way.
  auto *multi = Make<TPanel>(page, QString(MkToolsMultiMKVPartKey.Name()));
  auto *editors = Make<TPanel>(page, QStringLiteral("Pan_MT_Editors"));
  const TMkToolsTagsControls tags = BuildTagsEditor(editors, BuildTagsMenus(form));
  // The tags controls are a struct made of smaller structs, and each of these four is declared on
  // its own before the whole is published. A further member struct with captions or commands would
  // need its own call here.
  DeclareSheet(tags.Edit);
  DeclareSheet(tags.Profiles);
  DeclareSheet(tags.Bar);
  DeclareSheet(tags.FileBar);
  form->PublishControls(tags);
  // All three panels share one place: each has stretch 1, but hidden widgets take no room, so the
  // visible one fills the page below the tools bar.
  for (TPanel *tool : {menu, multi, editors}) layout->addWidget(tool, 1);
  // With these two hidden, the tags editor is the tool that shows first.
  menu->hide();
  multi->hide();
  // Publishing the panels is what lets the two part builders find them through PageControls, so it
  // has to happen before either part is asked for.
  form->PublishControls(
      TMkToolsPage{.Pan_MT_Menu = menu, .Pan_MT_MultiMKV = multi, .Pan_MT_Editors = editors});
  return page;
}

}  // namespace quillon
