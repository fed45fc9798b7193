// The chapter editors page: the chapter-editors bar, the control bars, the editors' tab page
// controls on the left; the file bar, the feature bar and the side page control of the editor
// settings and chapter tools on the right, with the splitter between them.
#include "editors/ChapterEditorsPageBuilder.h"
#include "editors/ChapterBarsFollower.h"
#include "editors/ChapterControlBars.h"
#include "editors/ChapterEditorsBars.h"
#include "editors/avchd/AvchdSheet.h"
#include "editors/converter/ConverterPageBuilder.h"
#include "editors/flatlist/FlatListMenus.h"
#include "editors/matroska/MatroskaMenus.h"
#include "editors/matroska/MatroskaSheet.h"
#include "editors/multichaps/MultiChapsPage.h"
#include "editors/naming/ChapNamingPage.h"
#include "editors/ogg/OggSheet.h"
#include "editors/split/SplitChaptersPanel.h"
#include "editors/timeedit/TimeEdit.h"
#include "headless/import/EditorCode.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/app/ControlRoutines.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/views/NodeTreeView.h"
#include "shell/window/BarFrames.h"
#include "shell/window/ChapterEditorsPage.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"
#include "shell/window/WindowMenus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSpinBox>

namespace quillon {

namespace {

// These values go to setFixedHeight, so the bars don't grow with the window. The spare height goes
// to the tab pages and the settings below them.
constexpr int kChapEditsBarHeight = 24;
// The shared control strip starts at this height because the Matroska bar is the one shown first;
// the OGG/multiAVCHD bar lives in the same strip.
constexpr int kControlBarHeightMatroska = 90;
constexpr int kFileBarHeight = 50;
constexpr int kFeatureBarHeight = 40;
constexpr int kSettingsColumnWidth = 440;

// The empty layout is installed by its constructor, so callers can append through column->layout()
// straight away. Zero margins and spacing let the bars and pages meet without gaps; the order of
// the addWidget calls is the order from top to bottom.
QWidget *MakeColumn(QWidget *parent) {
  auto *column = new QWidget(parent);
  auto *layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return column;
}

// The grid starts empty, and QGridLayout has no setting for a fixed number of columns, so the
// wanted number travels with the bar as a dynamic property. With 9 columns, the 17 Matroska
// buttons need two rows (9 + 8), while the 9 list buttons fit in one.
TPanel *MakeGridBar(QWidget *parent, const QString &name, int columns) {
  auto *bar = Make<TPanel>(parent, name);
  auto *grid = new QGridLayout(bar);
  grid->setContentsMargins(1, 1, 1, 1);
  grid->setSpacing(1);
  bar->setProperty("columns", columns);
  return bar;
}

// A settings sheet whose controls are stacked from the top.
QVBoxLayout *SheetLayout(QWidget *sheet) {
  // Constructing the layout with the sheet as its parent installs it, and a widget can have just
  // one. So this runs once for a sheet or panel, before AddControl or AddRow, which reach the
  // layout through sheet->layout(). The layout is returned so that nested panels can set their
  // margins back to 0.
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);
  return layout;
}

// Makes a control of type T and appends it below what the sheet already holds, at full width. The
// sheet must have its layout by then: sheet->layout() is used without a null check, so SheetLayout
// or a similar call has to come first.
template <class T>
T *AddControl(QWidget *sheet, const char *name) {
  auto *control = Make<T>(sheet, QLatin1String(name));
  sheet->layout()->addWidget(control);
  return control;
}

// Used for the Matroska, OGG and multiAVCHD pages, which share one tab menu. Since the user can
// drag the tabs, a page index is no lasting key: code that keeps one across a move may reach
// another tab. The menu is read from the form during this call, so it has to be there already.
TPageControl *MakeEditorPageControl(TFrm_uvo *form, QWidget *parent, const char *name) {
  auto *pages = Make<TPageControl>(parent, QLatin1String(name));
  pages->setTabsMovable(true);
  pages->setTabMenu(form->PageControls<TPopupMenus>().PoM_PgC_TabHelper);
  return pages;
}

// Fits the name columns of the active editor's trees whenever the editors get another width:
// the window's first layout at its stored size (which comes after the window's own resize event
// at start), a resize, a moved splitter or a bar shown or hidden.
class TEditorWidthWatch : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    // Height changes are ignored, since the name columns depend on the width alone: 600x400 to
    // 600x300 does nothing, 600x400 to 640x400 refits. On a widget's first resize event Qt gives
    // an old size of -1x-1, so the first layout counts as a change of width too.
    if (event->type() == QEvent::Resize && static_cast<QResizeEvent *>(event)->size().width() !=
                                               static_cast<QResizeEvent *>(event)->oldSize().width())
      AdjustActiveEditorColumns(MainWindowOf(watched));
    // The base class returns false, which lets the event go on to the panel. Returning true here
    // would swallow the resize.
    return QObject::eventFilter(watched, event);
  }
};

// The page controls of the editors' tabs.
struct TListEditorPages {
  // Plain pointers without ownership: the widgets belong to their Qt parents. The struct carries
  // them from the left column, where they are made, to the right column's code, which publishes
  // them together with the settings sheets.
  TPageControl *matroska;
  TPageControl *ogg;
  TPageControl *avchd;
  TPageControl *converter;
};

// Fills the column from top to bottom: editor bar, control strip, then the panel with the editors'
// pages. Buttons are published on the form as they are made, but the four page controls are
// returned instead, because the record that holds them also needs sheets that don't exist yet.
TListEditorPages BuildLeftColumn(TFrm_uvo *form, QWidget *column) {
  const TBar editorsBar =
      MakeBar(column, QStringLiteral("Pan_qN_ChapEditsbar_down"), QStringLiteral("Pan_qN_ChapEditsbar"),
              QStringLiteral("Btn_Focus_ChapEditsBa"), QBoxLayout::LeftToRight);
  editorsBar.down->setFixedHeight(kChapEditsBarHeight);
  const auto editor = [&editorsBar](const char *name) {
    return AddBarButton(editorsBar.bar, QLatin1String(name), 16, TBarButtonLook::PictureAndCaption);
  };
  // Braced initialisers run from left to right and designators must follow the declaration order,
  // so the buttons are created in the order of the struct's fields. Reordering the fields of
  // TChapterEditorsBar therefore changes the creation order as well. The record is kept in a
  // variable because the frame below needs the same buttons again.
  const TChapterEditorsBar editorButtons{
      .SpB_qN_ChapEditsBa_Matroska = editor("SpB_qN_ChapEditsBa_Matroska"),
      .SpB_qN_ChapEditsBa_OGG = editor("SpB_qN_ChapEditsBa_OGG"),
      .SpB_qN_ChapEditsBa_AVCHD = editor("SpB_qN_ChapEditsBa_AVCHD"),
      .SpB_qN_ChapEditsBa_Converter = editor("SpB_qN_ChapEditsBa_Converter"),
  };
  form->PublishControls(Declared(editorButtons));
  // The stretch comes after the buttons and takes the spare width, which keeps them together on
  // the left.
  BoxOf(editorsBar.bar)->addStretch(1);
  // Unlike the other frames on this page, this one has choices: pairs of a button and the editor
  // code it stands for. A new editor needs its button in the struct and its pair here, or the bar
  // has a button that is tied to no editor.
  DeclareBarFrames<TChapterEditorsBar>(
      {{.bar = editorsBar.bar,
        .down = editorsBar.down,
        .focus = editorsBar.focus,
        .focusName = Cmp::ChapterEditors,
        .focusedBar = 2,
        .captions = true,
        .kind = TBarKind::Editors,
        .choices = {{editorButtons.SpB_qN_ChapEditsBa_Matroska.get(), aeMatroska},
                    {editorButtons.SpB_qN_ChapEditsBa_OGG.get(), aeOGG},
                    {editorButtons.SpB_qN_ChapEditsBa_AVCHD.get(), aeAVCHD},
                    {editorButtons.SpB_qN_ChapEditsBa_Converter.get(), aeConverter}}}});
  column->layout()->addWidget(editorsBar.down);

  // One strip holds two alternative bars, so switching between Matroska and the list editors swaps
  // the contents while the strip keeps its place in the column.
  auto *controlDown =
      MakeBoxPanel(column, QStringLiteral("Pan_qN_Controllbar_down"), QBoxLayout::LeftToRight, 2);
  controlDown->setFixedHeight(kControlBarHeightMatroska);
  controlDown->setFrameShape(QFrame::StyledPanel);
  auto *focus = Make<QPushButton>(controlDown, QStringLiteral("Btn_Focus_CtrlBa"));
  // The focus button is placed by hand, 8 by 8 pixels in the strip's corner, and is not added to
  // the box layout. Adding it there would give it a slot beside the bars and undo this geometry.
  focus->setGeometry(2, 2, 8, 8);
  focus->setFlat(true);
  TPanel *xmlBar = MakeGridBar(controlDown, QStringLiteral("Pan_qN_Controllbar_XML"), 9);
  const auto xml = [xmlBar](const char *name) { return AddBarButton(xmlBar, QLatin1String(name), 32); };
  // The record is a temporary, as nothing later in this method needs a single button of this bar.
  // The field names and the strings have to be kept alike by hand; the compiler does not compare
  // them.
  form->PublishControls(Declared(TMatroskaControlBar{
      .SpB_qN_CtrlBa_XML_new = xml("SpB_qN_CtrlBa_XML_new"),
      .SpB_qN_CtrlBa_XML_Edition_addFirst = xml("SpB_qN_CtrlBa_XML_Edition_addFirst"),
      .SpB_qN_CtrlBa_XML_Edition_addLast = xml("SpB_qN_CtrlBa_XML_Edition_addLast"),
      .SpB_qN_CtrlBa_XML_Edition_addBefore = xml("SpB_qN_CtrlBa_XML_Edition_addBefore"),
      .SpB_qN_CtrlBa_XML_Edition_addAfter = xml("SpB_qN_CtrlBa_XML_Edition_addAfter"),
      .SpB_qN_CtrlBa_XML_up = xml("SpB_qN_CtrlBa_XML_up"),
      .SpB_qN_CtrlBa_XML_down = xml("SpB_qN_CtrlBa_XML_down"),
      .SpB_qN_CtrlBa_XML_Duplicate = xml("SpB_qN_CtrlBa_XML_Duplicate"),
      .SpB_qN_CtrlBa_XML_del = xml("SpB_qN_CtrlBa_XML_del"),
      .SpB_qN_CtrlBa_XML_Tags = xml("SpB_qN_CtrlBa_XML_Tags"),
      .SpB_qN_CtrlBa_XML_Chap_addFirst = xml("SpB_qN_CtrlBa_XML_Chap_addFirst"),
      .SpB_qN_CtrlBa_XML_Chap_addLast = xml("SpB_qN_CtrlBa_XML_Chap_addLast"),
      .SpB_qN_CtrlBa_XML_Chap_addBefor = xml("SpB_qN_CtrlBa_XML_Chap_addBefor"),
      .SpB_qN_CtrlBa_XML_Chap_addAfter = xml("SpB_qN_CtrlBa_XML_Chap_addAfter"),
      .SpB_qN_CtrlBa_XML_Chap_addSubFirst = xml("SpB_qN_CtrlBa_XML_Chap_addSubFirst"),
      .SpB_qN_CtrlBa_XML_Chap_addSubLast = xml("SpB_qN_CtrlBa_XML_Chap_addSubLast"),
      .SpB_qN_CtrlBa_XML_Copy = xml("SpB_qN_CtrlBa_XML_Copy"),
  }));
  // The OGG and multiAVCHD editors share these buttons, so a command behind one of them has to
  // work for whichever of the two is active.
  TPanel *oggBar = MakeGridBar(controlDown, QStringLiteral("Pan_qN_Controllbar_AVCHD_OGG"), 9);
  const auto list = [oggBar](const char *name) { return AddBarButton(oggBar, QLatin1String(name), 32); };
  form->PublishControls(Declared(TListControlBar{
      .SpB_qN_CtrlBa_AVCHD_OGG_new = list("SpB_qN_CtrlBa_AVCHD_OGG_new"),
      .SpB_qN_CtrlBa_AVCHD_OGG_addFirst = list("SpB_qN_CtrlBa_AVCHD_OGG_addFirst"),
      .SpB_qN_CtrlBa_AVCHD_OGG_addLast = list("SpB_qN_CtrlBa_AVCHD_OGG_addLast"),
      .SpB_qN_CtrlBa_AVCHD_OGG_addBefore = list("SpB_qN_CtrlBa_AVCHD_OGG_addBefore"),
      .SpB_qN_CtrlBa_AVCHD_OGG_addAfter = list("SpB_qN_CtrlBa_AVCHD_OGG_addAfter"),
      .SpB_qN_CtrlBa_AVCHD_OGG_up = list("SpB_qN_CtrlBa_AVCHD_OGG_up"),
      .SpB_qN_CtrlBa_AVCHD_OGG_down = list("SpB_qN_CtrlBa_AVCHD_OGG_down"),
      .SpB_qN_CtrlBa_AVCHD_OGG_copy = list("SpB_qN_CtrlBa_AVCHD_OGG_copy"),
      .SpB_qN_CtrlBa_AVCHD_OGG_del = list("SpB_qN_CtrlBa_AVCHD_OGG_del"),
  }));
  BoxOf(controlDown)->addWidget(xmlBar);
  BoxOf(controlDown)->addWidget(oggBar);
  BoxOf(controlDown)->addStretch(1);
  // The start state has to agree with the pages below, where PgC_ChapsMatroska is the one made
  // visible. Changing the first editor means changing both places.
  oggBar->hide();
  // The Matroska editor's and the list editors' bars share the strip and its focus button.
  const auto controlFrame = [&](TPanel *bar) {
    return TBarFrame{.bar = bar,
                     .down = controlDown,
                     .focus = focus,
                     .focusName = Cmp::ShowOperationBars,
                     .focusedBar = 5,
                     .kind = TBarKind::Control};
  };
  // Both frames are declared under TMatroskaControlBar, the list bar's included, and they differ
  // in their bar alone. Code that looks for the list bar's frame under TListControlBar will find
  // no declaration for it here.
  DeclareBarFrames<TMatroskaControlBar>({controlFrame(xmlBar), controlFrame(oggBar)});
  // The follower is given the strip and both bars, so it can be created only when all three exist.
  new TChapterBarsFollower(form, {controlDown, xmlBar, oggBar}, controlDown);
  column->layout()->addWidget(controlDown);

  auto *editors = Make<TPanel>(column, QStringLiteral("Pan_ChapEdits"));
  // The watch is a child of the panel it filters, so the two go together and no removal is needed.
  // It sits on the panel around the page controls, not on one of them, so a change of width is
  // noticed whichever editor is shown.
  editors->installEventFilter(new TEditorWidthWatch(editors));
  auto *stack = new QGridLayout(editors);
  stack->setContentsMargins(0, 0, 0, 0);
  // The four page controls share one place; the active editor shows its own.
  TListEditorPages listPages{};
  // Adding several widgets to grid cell 0,0 stacks them, and a hidden one takes no room, so
  // switching editors is a matter of visibility. The if chain below assigns by name: a name added
  // to this list without its own branch would leave its page control out of listPages.
  for (const char *name : {"PgC_ChapsMatroska", "PgC_ChapsOGG", "PgC_ChapsAVCHD"}) {
    TPageControl *pages = MakeEditorPageControl(form, editors, name);
    stack->addWidget(pages, 0, 0);
    // Exactly one page control of the stack starts visible. If two were, they would be drawn over
    // each other in the same cell.
    pages->setVisible(QLatin1String(name) == QLatin1String("PgC_ChapsMatroska"));
    if (QLatin1String(name) == QLatin1String("PgC_ChapsMatroska"))
      listPages.matroska = pages;
    else if (QLatin1String(name) == QLatin1String("PgC_ChapsOGG"))
      listPages.ogg = pages;
    else if (QLatin1String(name) == QLatin1String("PgC_ChapsAVCHD"))
      listPages.avchd = pages;
  }
  // The converter does not go through MakeEditorPageControl: it has one fixed sheet for the
  // preview, so its tabs are not made movable and get no tab menu here.
  auto *converter = Make<TPageControl>(editors, QStringLiteral("PgC_ChapsConverter"));
  form->PublishControls(
      Declared(BuildConverterPreviewSheet(AddSheet(converter, QStringLiteral("TaS_qN_Converter")))));
  converter->hide();
  stack->addWidget(converter, 0, 0);
  listPages.converter = converter;
  column->layout()->addWidget(editors);
  // The struct is returned by value; the copies point to the same widgets, which the editors panel
  // owns.
  return listPages;
}

// A row of controls inside a stacked sheet.
QHBoxLayout *AddRow(QWidget *sheet) {
  // The row is made without a parent and gets one through addLayout. The cast is unchecked and
  // relies on the sheet's layout being the QVBoxLayout that SheetLayout installs; a sheet with a
  // grid or a horizontal box must not be passed.
  auto *row = new QHBoxLayout;
  row->setSpacing(4);
  static_cast<QVBoxLayout *>(sheet->layout())->addLayout(row);
  return row;
}

// Takes the sheet as well as the row because a layout can't be a widget's parent: the sheet owns
// the control and the row merely places it. With stretch 0 next to a control of stretch 1, the
// first keeps about its preferred width and the second gets the rest, as with a label and its edit
// field.
template <class T>
T *AddToRow(QWidget *sheet, QHBoxLayout *row, const char *name, int stretch = 0) {
  auto *control = Make<T>(sheet, QLatin1String(name));
  row->addWidget(control, stretch);
  return control;
}

// Grey enough to read on the button holders' grey, and still plainly not black.
const QColor kDisabledSignColor(0x6e, 0x6e, 0x6e);

// A small button of a panel sits on its own panel, which the pointer colours.
TSpeedButton *AddRowButton(QWidget *sheet, QHBoxLayout *row, const char *name) {
  // The button comes with its holder panel as its parent, and that holder is what goes into the
  // row.
  TSpeedButton *button = MakePanelButton(sheet, QLatin1String(name));
  // The holder's grey is that of a disabled sign: a disabled button would show a blank square.
  QPalette signs = button->palette();
  // Two roles are changed, and in the Disabled group only, so an enabled button keeps the style's
  // own colours.
  for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText})
    signs.setColor(QPalette::Disabled, role, kDisabledSignColor);
  button->setPalette(signs);
  // Adding the button itself would make the layout take it out of its holder, and the holder would
  // stay behind outside the row.
  row->addWidget(button->parentWidget());
  return button;
}

// The height is a minimum, not a fixed size: the list may grow but can't be squeezed to nothing
// when the sheet is crowded. The name lists ask for 100, the track and process lists for 120.
TNodeTreeView *AddPanelList(QWidget *sheet, const char *name, int height) {
  auto *list = AddControl<TNodeTreeView>(sheet, name);
  list->setMinimumHeight(height);
  return list;
}

// The edition panel and the chapter panel of the Matroska editor: the element's fields and the
// lists of its displays, tracks and processes with the controls below each list.
TMatroskaSheet BuildMatroskaSheet(TTabSheet *sheet) {
  // Two blocks go into the same sheet, the edition panel and below it the chapter's page control.
  // Neither is hidden here, so which one suits the focused element is left to the code that
  // receives the returned record.
  SheetLayout(sheet);
  auto *edition = Make<TPanel>(sheet, QStringLiteral("Pan_ChapSet_Matroska_Edition"));
  sheet->layout()->addWidget(edition);
  // The sheet already has margins of 6; keeping the panel's own as well would indent its fields by
  // 12.
  SheetLayout(edition)->setContentsMargins(0, 0, 0, 0);
  QHBoxLayout *flagRow = AddRow(edition);
  auto *editionFlags = AddToRow<QLabel>(edition, flagRow, "Lbl_qN_XML_Edition_Flags");
  editionFlags->setText(GetCmpText(Cmp::Flags));
  auto *editionDefault = AddToRow<QCheckBox>(edition, flagRow, "ChB_qN_XML_Edition_default");
  editionDefault->setText(GetCmpText(Cmp::Default2));
  auto *editionHidden = AddToRow<QCheckBox>(edition, flagRow, "ChB_qN_XML_Edition_hidden");
  editionHidden->setText(GetCmpText(Cmp::Hidden));
  auto *editionOrdered = AddToRow<QCheckBox>(edition, flagRow, "ChB_qN_XML_Edition_ordered");
  editionOrdered->setText(GetCmpText(Cmp::Ordered2));
  flagRow->addStretch(1);
  auto *editionUid = AddLabeledEdit(edition, QStringLiteral("LaE_qN_XML_Edition_UID"));
  // This caption and the others set with QStringLiteral are Matroska element names, which are the
  // same in each language, so they don't come from the text catalogue.
  editionUid->setLabelCaption(QStringLiteral("EditionUID"));
  QHBoxLayout *durationRow = AddRow(edition);
  // Created with Make because it shares a row with its button. The fields made by AddLabeledEdit
  // are not placed by a further call, so a field that belongs in a row has to take this way.
  auto *duration = Make<TLabeledEdit>(edition, QStringLiteral("LaE_qN_XML_Edition_Duration"));
  duration->setLabelCaption(GetCmpText(Cmp::EditionPlayingTime));
  durationRow->addWidget(duration, 1);
  TSpeedButton *durationButton = AddRowButton(edition, durationRow, "SpB_qN_XML_Edition_Duration");
  auto *editionComment = AddLabeledEdit(edition, QStringLiteral("LaE_qN_XML_Edition_Comment"));
  editionComment->setLabelCaption(GetCmpText(Cmp::Comment));
  QHBoxLayout *displaysRow = AddRow(edition);
  // The heading has stretch 1, so it takes the free width and pushes the add and delete buttons to
  // the right edge above their list. The chapter's names heading uses the same arrangement.
  auto *displaysLabel = AddToRow<QLabel>(edition, displaysRow, "DvB_qN_XML_EditionDisplays", 1);
  displaysLabel->setText(GetCmpText(Cmp::Names));
  TSpeedButton *displayAdd = AddRowButton(edition, displaysRow, "SpB_qN_XML_EditionDisplays_Add");
  TSpeedButton *displayDelete = AddRowButton(edition, displaysRow, "SpB_qN_XML_EditionDisplays_Del");
  TNodeTreeView *displays = AddPanelList(edition, "VST_qN_XML_EditionDisplays", 100);
  QHBoxLayout *nameRow = AddRow(edition);
  auto *displayNameLabel = AddToRow<QLabel>(edition, nameRow, "Lbl_qN_XML_EditionDisplay_Name");
  displayNameLabel->setText(GetCmpText(Cmp::Name));
  auto *displayName = AddToRow<QLineEdit>(edition, nameRow, "Edt_qN_XML_EditionDisplay_Name", 1);
  TSpeedButton *displayNameFavorites = AddRowButton(edition, nameRow, "SpB_qN_XML_EditionDisplay_NameFavs");
  QHBoxLayout *languageRow = AddRow(edition);
  auto *displayLanguageLabel = AddToRow<QLabel>(edition, languageRow, "Lbl_qN_XML_EditionDisplay_LangIETF");
  displayLanguageLabel->setText(GetCmpText(Cmp::Languages));
  auto *displayLanguages = AddToRow<QComboBox>(edition, languageRow, "CBE_qN_XML_EditionDisplay_LangIETF", 1);
  // The chapter's language box further down gets the same options. Change both together, or the
  // edition and chapter names will offer their languages differently.
  MakeLanguageBox(displayLanguages, {.images = true, .selectFirst = true});
  auto *extensionsLabel = AddControl<QLabel>(edition, "DvB_qN_XML_Edition");
  extensionsLabel->setText(GetCmpText(Cmp::QuillonExtensions));
  // Added with AddControl, so this button and the next take a line of their own with a written
  // caption, unlike the small buttons that share a row with a field.
  auto *clearEndTimes = AddControl<TSpeedButton>(edition, "SpB_qN_XML_Edition_DelChapEndTimes");
  clearEndTimes->setText(GetCmpText(Cmp::ClearEndTimeAllChapters));
  auto *deleteDuplicates = AddControl<TSpeedButton>(edition, "SpB_qN_XML_Edition_DelChapsByDupTimes");
  deleteDuplicates->setText(GetCmpText(Cmp::DeleteChaptersIdenticalTimes));
  // The trailing stretch takes the height left over, so the fields stay together at the top
  // instead of spreading over the panel. The chapter's sheets end in the same way.
  static_cast<QVBoxLayout *>(edition->layout())->addStretch(1);

  auto *chapter = Make<TPageControl>(sheet, QStringLiteral("PgC_ChapSet_Matroska_Chapter"));
  // Its tabs wrap into rows: in one row they do not fit the column.
  sheet->layout()->addWidget(new TTabRows(chapter, sheet));
  // Follows the tab rows in the sheet's layout, so the pages lie beneath their tabs. Adding it
  // first would put the tabs below the pages.
  sheet->layout()->addWidget(chapter);
  TTabSheet *main = AddSheet(chapter, QStringLiteral("TaS_ChapSet_Matroska_ChapterMain"));
  SheetLayout(main);
  QHBoxLayout *timeRow = AddRow(main);
  TLabeledEdit *times[2];
  // The order of the names matters: i runs along with them, so times[0] is the start field and
  // times[1] the end field, and the record at the end picks them by these indexes. A third name
  // would write past the array.
  for (int i = 0;
       const char *name : {"LaE_ChapSet_Matroska_Chapter_Start", "LaE_ChapSet_Matroska_Chapter_End"}) {
    auto *time = Make<TLabeledEdit>(main, QLatin1String(name));
    timeRow->addWidget(time, 1);
    times[i++] = time;
  }
  QHBoxLayout *chapterFlagRow = AddRow(main);
  auto *chapterFlags = AddToRow<QLabel>(main, chapterFlagRow, "Lbl_ChapSet_Matroska_Chapter_Flags");
  chapterFlags->setText(GetCmpText(Cmp::Flags));
  auto *enabled = AddToRow<QCheckBox>(main, chapterFlagRow, "ChB_ChapSet_Matroska_Chapter_Enabled");
  enabled->setText(GetCmpText(Cmp::Enabled));
  auto *hidden = AddToRow<QCheckBox>(main, chapterFlagRow, "ChB_ChapSet_Matroska_Chapter_Hidden");
  hidden->setText(GetCmpText(Cmp::Hidden));
  chapterFlagRow->addStretch(1);
  auto *chapterUid = AddLabeledEdit(main, QStringLiteral("LaE_ChapSet_Matroska_Chapter_UID"));
  chapterUid->setLabelCaption(QStringLiteral("ChapterUID"));
  auto *chapterStringUid = AddLabeledEdit(main, QStringLiteral("LaE_ChapSet_Matroska_Chapter_UIDString"));
  chapterStringUid->setLabelCaption(QStringLiteral("ChapterStringUID"));
  QHBoxLayout *segmentRow = AddRow(main);
  auto *segment = Make<TLabeledEdit>(main, QStringLiteral("LaE_ChapSet_Matroska_Chapter_SegmentUID"));
  segment->setLabelCaption(QStringLiteral("ChapterSegmentUID"));
  segmentRow->addWidget(segment, 1);
  TSpeedButton *segmentLoad = AddRowButton(main, segmentRow, "SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad");
  TSpeedButton *segmentLinking =
      AddRowButton(main, segmentRow, "SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen");
  auto *segmentEdition =
      AddLabeledEdit(main, QStringLiteral("LaE_ChapSet_Matroska_Chapter_SegmentEditionUID"));
  segmentEdition->setLabelCaption(QStringLiteral("ChapterSegmentEditionUID"));
  QHBoxLayout *choiceRow = AddRow(main);
  auto *physicalLabel = AddToRow<QLabel>(main, choiceRow, "Lbl_ChapSet_Matroska_Chapter_PhysicalEquiv");
  physicalLabel->setText(QStringLiteral("ChapterPhysicalEquiv"));
  auto *physical = AddToRow<QComboBox>(main, choiceRow, "CoB_ChapSet_Matroska_Chapter_PhysicalEquiv", 1);
  // Item 0 means that no value is set, so an index is not the value itself. For items 1 to 7 the
  // level is 80 - 10 * index: item 1 is 70, item 4 is 40, item 7 is 10. A level inserted in
  // between breaks that rule for code that counts by index.
  physical->addItem(GetCmpText(Cmp::AreNotUsing));
  for (const char *level : {"70", "60", "50", "40", "30", "20", "10"})
    physical->addItem(QLatin1String(level));
  QHBoxLayout *skipRow = AddRow(main);
  auto *skipLabel = AddToRow<QLabel>(main, skipRow, "Lbl_ChapSet_Matroska_Chapter_SkipType");
  skipLabel->setText(GetCmpText(Cmp::SkipType));
  auto *skip = AddToRow<QComboBox>(main, skipRow, "CoB_ChapSet_Matroska_Chapter_SkipType", 1);
  skip->addItem(GetCmpText(Cmp::AreNotUsing));
  // With the entry for no value at index 0, type n stands at index n + 1: type 0 is item 1 and
  // type 6 is item 7, eight items in total. This keeps an explicit type 0 apart from no type at
  // all.
  for (int type = 0; type <= 6; ++type) skip->addItem(QString::number(type));
  QHBoxLayout *namesRow = AddRow(main);
  auto *namesLabel = AddToRow<QLabel>(main, namesRow, "DvB_ChapSet_Matroska_ChapterNames", 1);
  namesLabel->setText(GetCmpText(Cmp::Names));
  TSpeedButton *nameAdd = AddRowButton(main, namesRow, "SpB_ChapSet_Matroska_ChapterNamesAddLast");
  TSpeedButton *nameDelete = AddRowButton(main, namesRow, "SpB_ChapSet_Matroska_ChapterNamesDelete");
  // The list comes before the name and language fields in the layout, matching the edition panel,
  // where the editing controls also stand below the list they belong to.
  TNodeTreeView *names = AddPanelList(main, "VST_ChapSet_Matroska_ChapterNames", 100);
  QHBoxLayout *chapterNameRow = AddRow(main);
  auto *chapterNameLabel = AddToRow<QLabel>(main, chapterNameRow, "Lbl_ChapSet_Matroska_ChapterNamesName");
  chapterNameLabel->setText(GetCmpText(Cmp::Name));
  auto *chapterName = AddToRow<QLineEdit>(main, chapterNameRow, "Edt_ChapSet_Matroska_ChapterNamesName", 1);
  TSpeedButton *chapterNameFavorites =
      AddRowButton(main, chapterNameRow, "SpB_ChapSet_Matroska_ChapterNamesNameFavs");
  QHBoxLayout *chapterLanguageRow = AddRow(main);
  auto *chapterLanguageLabel =
      AddToRow<QLabel>(main, chapterLanguageRow, "Lbl_ChapSet_Matroska_ChapterNamesLanguage");
  chapterLanguageLabel->setText(GetCmpText(Cmp::Languages));
  auto *chapterLanguages =
      AddToRow<QComboBox>(main, chapterLanguageRow, "CBE_ChapSet_Matroska_ChapterNamesLangIETF", 1);
  MakeLanguageBox(chapterLanguages, {.images = true, .selectFirst = true});
  static_cast<QVBoxLayout *>(main->layout())->addStretch(1);

  TTabSheet *tracks = AddSheet(chapter, QStringLiteral("TaS_ChapSet_Matroska_ChapterTrackUIDs"));
  SheetLayout(tracks);
  QHBoxLayout *trackButtons = AddRow(tracks);
  // This row has no heading to take up the width, so the stretch goes in front of the buttons to
  // keep them at the right edge. The process sheet does the same.
  trackButtons->addStretch(1);
  TSpeedButton *trackAdd = AddRowButton(tracks, trackButtons, "SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast");
  TSpeedButton *trackLoad = AddRowButton(tracks, trackButtons, "SpB_ChapSet_Matroska_ChapterTrackUIDsLoad");
  TSpeedButton *trackDelete =
      AddRowButton(tracks, trackButtons, "SpB_ChapSet_Matroska_ChapterTrackUIDsDelete");
  TNodeTreeView *trackList = AddPanelList(tracks, "VST_ChapSet_Matroska_ChapterTrackUIDs", 120);
  auto *trackUid = AddLabeledEdit(tracks, QStringLiteral("LaE_ChapSet_Matroska_ChapterTrackUID"));
  trackUid->setLabelCaption(GetCmpText(Cmp::Track) + QStringLiteral(" UID"));
  auto *trackComment = AddLabeledEdit(tracks, QStringLiteral("LaE_ChapSet_Matroska_ChapterTrackComment"));
  trackComment->setLabelCaption(GetCmpText(Cmp::Comment));
  static_cast<QVBoxLayout *>(tracks->layout())->addStretch(1);

  TTabSheet *processes = AddSheet(chapter, QStringLiteral("TaS_ChapSet_Matroska_ChapterProcess"));
  SheetLayout(processes);
  QHBoxLayout *processButtons = AddRow(processes);
  processButtons->addStretch(1);
  TSpeedButton *processAdd =
      AddRowButton(processes, processButtons, "SpB_ChapSet_Matroska_ChapterProcessAddLast");
  TSpeedButton *commandAdd =
      AddRowButton(processes, processButtons, "SpB_ChapSet_Matroska_ChapterProcessAddLastCMD");
  TSpeedButton *processDelete =
      AddRowButton(processes, processButtons, "SpB_ChapSet_Matroska_ChapterProcessDelete");
  TNodeTreeView *processList = AddPanelList(processes, "VST_ChapSet_Matroska_ChapterProcess", 120);
  QHBoxLayout *codecRow = AddRow(processes);
  auto *codecLabel = AddToRow<QLabel>(processes, codecRow, "Lbl_ChapSet_Matroska_ChapterProcessCodecID_Time");
  auto *codec =
      AddToRow<QComboBox>(processes, codecRow, "CBE_ChapSet_Matroska_ChapterProcessCodecID_Time", 1);
  // This button shares the row of the combo box above it. The box has stretch 1, so it gives way
  // in width and the button keeps its size when the column gets narrower.
  TSpeedButton *commands = AddRowButton(processes, codecRow, "SpB_ChapSet_Matroska_Commands");
  auto *processData =
      AddLabeledEdit(processes, QStringLiteral("LaE_ChapSet_Matroska_ChapterProcessPrivate_Data"));
  auto *commandComment =
      AddLabeledEdit(processes, QStringLiteral("LaE_ChapSet_Matroska_ChapterProcessCommandComment"));
  commandComment->setLabelCaption(GetCmpText(Cmp::Comment));
  static_cast<QVBoxLayout *>(processes->layout())->addStretch(1);

  TTabSheet *comments = AddSheet(chapter, QStringLiteral("TaS_ChapSet_Matroska_ChapterComments"));
  SheetLayout(comments);
  auto *chapterComment = AddLabeledEdit(comments, QStringLiteral("LaE_ChapSet_Matroska_Chapter_Comment"));
  chapterComment->setLabelCaption(GetCmpText(Cmp::Comment));
  static_cast<QVBoxLayout *>(comments->layout())->addStretch(1);

  // The record is the way to these controls for code outside this function, so a new control needs
  // a local variable above and a line here. The designators have to stand in the order in which
  // TMatroskaSheet declares its fields, or the code does not compile.
  return {
      .Pan_ChapSet_Matroska_Edition = edition,
      .Lbl_qN_XML_Edition_Flags = editionFlags,
      .ChB_qN_XML_Edition_default = editionDefault,
      .ChB_qN_XML_Edition_hidden = editionHidden,
      .ChB_qN_XML_Edition_ordered = editionOrdered,
      .LaE_qN_XML_Edition_UID = editionUid,
      .LaE_qN_XML_Edition_Duration = duration,
      .SpB_qN_XML_Edition_Duration = durationButton,
      .LaE_qN_XML_Edition_Comment = editionComment,
      .DvB_qN_XML_EditionDisplays = displaysLabel,
      .SpB_qN_XML_EditionDisplays_Add = displayAdd,
      .SpB_qN_XML_EditionDisplays_Del = displayDelete,
      .VST_qN_XML_EditionDisplays = displays,
      .Lbl_qN_XML_EditionDisplay_Name = displayNameLabel,
      .Edt_qN_XML_EditionDisplay_Name = displayName,
      .SpB_qN_XML_EditionDisplay_NameFavs = displayNameFavorites,
      .Lbl_qN_XML_EditionDisplay_LangIETF = displayLanguageLabel,
      .CBE_qN_XML_EditionDisplay_LangIETF = displayLanguages,
      .DvB_qN_XML_Edition = extensionsLabel,
      .SpB_qN_XML_Edition_DelChapEndTimes = clearEndTimes,
      .SpB_qN_XML_Edition_DelChapsByDupTimes = deleteDuplicates,
      .PgC_ChapSet_Matroska_Chapter = chapter,
      .TaS_ChapSet_Matroska_ChapterMain = main,
      .TaS_ChapSet_Matroska_ChapterTrackUIDs = tracks,
      .TaS_ChapSet_Matroska_ChapterProcess = processes,
      .TaS_ChapSet_Matroska_ChapterComments = comments,
      .LaE_ChapSet_Matroska_Chapter_Start = times[0],
      .LaE_ChapSet_Matroska_Chapter_End = times[1],
      .Lbl_ChapSet_Matroska_Chapter_Flags = chapterFlags,
      .ChB_ChapSet_Matroska_Chapter_Enabled = enabled,
      .ChB_ChapSet_Matroska_Chapter_Hidden = hidden,
      .LaE_ChapSet_Matroska_Chapter_UID = chapterUid,
      .LaE_ChapSet_Matroska_Chapter_UIDString = chapterStringUid,
      .LaE_ChapSet_Matroska_Chapter_SegmentUID = segment,
      .SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad = segmentLoad,
      .SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen = segmentLinking,
      .LaE_ChapSet_Matroska_Chapter_SegmentEditionUID = segmentEdition,
      .Lbl_ChapSet_Matroska_Chapter_PhysicalEquiv = physicalLabel,
      .CoB_ChapSet_Matroska_Chapter_PhysicalEquiv = physical,
      .Lbl_ChapSet_Matroska_Chapter_SkipType = skipLabel,
      .CoB_ChapSet_Matroska_Chapter_SkipType = skip,
      .DvB_ChapSet_Matroska_ChapterNames = namesLabel,
      .SpB_ChapSet_Matroska_ChapterNamesAddLast = nameAdd,
      .SpB_ChapSet_Matroska_ChapterNamesDelete = nameDelete,
      .VST_ChapSet_Matroska_ChapterNames = names,
      .Lbl_ChapSet_Matroska_ChapterNamesName = chapterNameLabel,
      .Edt_ChapSet_Matroska_ChapterNamesName = chapterName,
      .SpB_ChapSet_Matroska_ChapterNamesNameFavs = chapterNameFavorites,
      .Lbl_ChapSet_Matroska_ChapterNamesLanguage = chapterLanguageLabel,
      .CBE_ChapSet_Matroska_ChapterNamesLangIETF = chapterLanguages,
      .SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast = trackAdd,
      .SpB_ChapSet_Matroska_ChapterTrackUIDsLoad = trackLoad,
      .SpB_ChapSet_Matroska_ChapterTrackUIDsDelete = trackDelete,
      .VST_ChapSet_Matroska_ChapterTrackUIDs = trackList,
      .LaE_ChapSet_Matroska_ChapterTrackUID = trackUid,
      .LaE_ChapSet_Matroska_ChapterTrackComment = trackComment,
      .SpB_ChapSet_Matroska_ChapterProcessAddLast = processAdd,
      .SpB_ChapSet_Matroska_ChapterProcessAddLastCMD = commandAdd,
      .SpB_ChapSet_Matroska_ChapterProcessDelete = processDelete,
      .VST_ChapSet_Matroska_ChapterProcess = processList,
      .Lbl_ChapSet_Matroska_ChapterProcessCodecID_Time = codecLabel,
      .CBE_ChapSet_Matroska_ChapterProcessCodecID_Time = codec,
      .SpB_ChapSet_Matroska_Commands = commands,
      .LaE_ChapSet_Matroska_ChapterProcessPrivate_Data = processData,
      .LaE_ChapSet_Matroska_ChapterProcessCommandComment = commandComment,
      .LaE_ChapSet_Matroska_Chapter_Comment = chapterComment,
  };
}

// The multiAVCHD editor's sheet: the fields of the focused chapter with the button that opens
// the thumbnail time generator, and the generator's panel, which takes their place while open.
TAvchdSheet BuildAvchdSheet(TTabSheet *sheet) {
  // Three blocks are stacked in the sheet: the chapter's fields, the strip with the opening
  // button, and the generator. The first two share the start view, and the third is hidden at the
  // end of the build.
  SheetLayout(sheet);
  auto *chapter = Make<TPanel>(sheet, QStringLiteral("Pan_ChapSet_AVCHD"));
  sheet->layout()->addWidget(chapter);
  SheetLayout(chapter)->setContentsMargins(0, 0, 0, 0);
  auto *time = AddLabeledEdit(chapter, QStringLiteral("LaE_qN_AVCHD_ChapTime"));
  time->setLabelCaption(GetCmpText(Cmp::TimeStamp));
  auto *thumbnail = AddLabeledEdit(chapter, QStringLiteral("LaE_qN_AVCHD_ChapThumbnail"));
  thumbnail->setLabelCaption(GetCmpText(Cmp::ThumbnailTime));
  TLabeledEdit *names[4];
  TSpeedButton *favorites[4];
  for (int line = 1; line <= 4; ++line) {
    // The row is a panel here, not a bare layout as in AddRow, because AddLabeledEdit is given a
    // parent widget to place its field in.
    auto *row = MakeBoxPanel(chapter, QString(), QBoxLayout::LeftToRight, 0, 4);
    chapter->layout()->addWidget(row);
    names[line - 1] = AddLabeledEdit(row, QStringLiteral("LaE_qN_AVCHD_ChapName%1").arg(line));
    names[line - 1]->setLabelCaption(GetCmpText(Cmp::ChapterNameLine) + QStringLiteral(" %1").arg(line));
    favorites[line - 1] = Make<TSpeedButton>(row, QStringLiteral("SpE_qN_AVCHD_ChapName%1Favs").arg(line));
    // Bottom alignment stops the button from being stretched or centred over the height of the
    // row, so it stays on the lower edge beside the labelled field.
    BoxOf(row)->addWidget(favorites[line - 1], 0, Qt::AlignBottom);
  }
  auto *duplicates = AddControl<TSpeedButton>(chapter, "SpB_qN_AVCHD_DelChapsByDupTimes");
  // The opener's parent is the sheet, not the chapter panel, so hiding the chapter panel leaves it
  // on screen. Showing the generator in their place takes a separate call for each of the two.
  auto *opener =
      MakeBoxPanel(sheet, QStringLiteral("Pan_AVCHD_ThumbnailGenerator"), QBoxLayout::LeftToRight, 0, 4);
  sheet->layout()->addWidget(opener);
  auto *open = Make<TSpeedButton>(opener, QStringLiteral("SpB_AVCHD_ThumbnailGenerator"));
  open->setText(GetCmpText(Cmp::OpenThumbnailTimeGenerator));
  open->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  BoxOf(opener)->addWidget(open);
  // Keeps the button at its natural width on the left instead of letting it fill the strip.
  BoxOf(opener)->addStretch(1);

  auto *generator = Make<TPanel>(sheet, QStringLiteral("Pan_ChapSet_AVCHD_Thumbnail"));
  sheet->layout()->addWidget(generator);
  SheetLayout(generator)->setContentsMargins(0, 0, 0, 0);
  // Qt makes radio buttons with the same parent exclude one another. This one, MiddleMovie and
  // Variable are direct children of the generator and so form one group; moving one into a row
  // panel of its own would take it out of the group. None is checked here.
  auto *middle = AddControl<QRadioButton>(generator, "RaB_AVCHD_Thumbnail_Middle");
  middle->setText(GetCmpText(Cmp::TimeMiddleBetweenTwoChapters));
  auto *middleMovie = AddControl<QRadioButton>(generator, "RaB_AVCHD_Thumbnail_MiddleMovie");
  middleMovie->setText(GetCmpText(Cmp::TimeMiddleMoviePlayingTime));
  // Just the playing time and its button go into this row panel. The radio button they belong to
  // stays outside it, for the sake of its group.
  auto *movieRow = MakeBoxPanel(generator, QString(), QBoxLayout::LeftToRight, 0, 4);
  generator->layout()->addWidget(movieRow);
  auto *movie = AddLabeledEdit(movieRow, QStringLiteral("LaE_AVCHD_Thumbnail_Movie"));
  movie->setLabelCaption(GetCmpText(Cmp::MoviePlayingTime));
  auto *movieButton = Make<TSpeedButton>(movieRow, QStringLiteral("SpB_AVCHD_Thumbnail_Movie"));
  BoxOf(movieRow)->addWidget(movieButton, 0, Qt::AlignBottom);
  auto *variable = AddControl<QRadioButton>(generator, "RaB_AVCHD_Thumbnail_Variable");
  variable->setText(GetCmpText(Cmp::VariableThumbnailTime));
  auto *variableTime = AddLabeledEdit(generator, QStringLiteral("LaE_AVCHD_Thumbnail_Variable"));
  variableTime->setLabelCaption(GetCmpText(Cmp::Duration));
  // The start choice is a group of its own, apart from the three rules.
  auto *start =
      MakeBoxPanel(generator, QStringLiteral("Pan_AVCHD_ThumbnailStart"), QBoxLayout::TopToBottom, 0, 2);
  generator->layout()->addWidget(start);
  auto *startLabel = AddControl<QLabel>(start, "Lbl_AVCHD_ThumbnailStart");
  startLabel->setText(GetCmpText(Cmp::StartOption));
  // Its parent is the start panel, which is what separates the two groups: as a child of the
  // generator, this button would clear the chosen rule when clicked.
  auto *startFirst = AddControl<QRadioButton>(start, "RaB_AVCHD_ThumbnailStartFirst");
  startFirst->setText(GetCmpText(Cmp::FirstChapter));
  auto *startSelected = AddControl<QRadioButton>(start, "RaB_AVCHD_ThumbnailStartSelected");
  startSelected->setText(GetCmpText(Cmp::SelectedChapter));
  auto *ok = AddControl<QPushButton>(generator, "BiB_AVCHD_Thumbnail_OK");
  ok->setText(GetCmpText(Cmp::GenerateThumbnailTimes));
  auto *okExit = AddControl<QPushButton>(generator, "BiB_AVCHD_Thumbnail_OKExit");
  okExit->setText(GetCmpText(Cmp::GenerateThumbnailTimesExit));
  auto *exit = AddControl<QPushButton>(generator, "BiB_AVCHD_Thumbnail_Exit");
  exit->setText(GetCmpText(Cmp::Exit));
  // Hidden last, so the sheet opens with the chapter's fields and the opener. A hidden widget
  // takes no room in the layout, so no gap is left for it.
  generator->hide();
  // The stretch belongs to the sheet and not to one of the panels, so it holds the contents at the
  // top whether the fields or the generator are shown.
  static_cast<QVBoxLayout *>(sheet->layout())->addStretch(1);
  return {
      .Pan_ChapSet_AVCHD = chapter,
      .LaE_qN_AVCHD_ChapTime = time,
      .LaE_qN_AVCHD_ChapThumbnail = thumbnail,
      .LaE_qN_AVCHD_ChapName1 = names[0],
      .SpE_qN_AVCHD_ChapName1Favs = favorites[0],
      .LaE_qN_AVCHD_ChapName2 = names[1],
      .SpE_qN_AVCHD_ChapName2Favs = favorites[1],
      .LaE_qN_AVCHD_ChapName3 = names[2],
      .SpE_qN_AVCHD_ChapName3Favs = favorites[2],
      .LaE_qN_AVCHD_ChapName4 = names[3],
      .SpE_qN_AVCHD_ChapName4Favs = favorites[3],
      .SpB_qN_AVCHD_DelChapsByDupTimes = duplicates,
      .Pan_AVCHD_ThumbnailGenerator = opener,
      .SpB_AVCHD_ThumbnailGenerator = open,
      .Pan_ChapSet_AVCHD_Thumbnail = generator,
      .RaB_AVCHD_Thumbnail_Middle = middle,
      .RaB_AVCHD_Thumbnail_MiddleMovie = middleMovie,
      .LaE_AVCHD_Thumbnail_Movie = movie,
      .SpB_AVCHD_Thumbnail_Movie = movieButton,
      .RaB_AVCHD_Thumbnail_Variable = variable,
      .LaE_AVCHD_Thumbnail_Variable = variableTime,
      .Lbl_AVCHD_ThumbnailStart = startLabel,
      .RaB_AVCHD_ThumbnailStartFirst = startFirst,
      .RaB_AVCHD_ThumbnailStartSelected = startSelected,
      .BiB_AVCHD_Thumbnail_OK = ok,
      .BiB_AVCHD_Thumbnail_OKExit = okExit,
      .BiB_AVCHD_Thumbnail_Exit = exit,
  };
}

// The OGG/OGM editor's fields of the focused chapter, on a panel hidden while none is focused.
TOggSheet BuildOggSheet(TTabSheet *sheet) {
  // Same nesting as the multiAVCHD sheet: margins of 6 on the outside, a panel without margins
  // inside. The fields are children of that panel, so a single hide or show covers them together.
  SheetLayout(sheet);
  auto *chapter = Make<TPanel>(sheet, QStringLiteral("Pan_ChapSet_OGG"));
  sheet->layout()->addWidget(chapter);
  SheetLayout(chapter)->setContentsMargins(0, 0, 0, 0);
  auto *time = AddLabeledEdit(chapter, QStringLiteral("LaE_qN_OGG_ChapTime"));
  // As with the multiAVCHD names, a row panel holds the field and its favourites button, since
  // AddLabeledEdit works on a widget and not on a layout.
  auto *nameRow = MakeBoxPanel(chapter, QString(), QBoxLayout::LeftToRight, 0, 4);
  chapter->layout()->addWidget(nameRow);
  auto *name = AddLabeledEdit(nameRow, QStringLiteral("LaE_qN_OGG_ChapName"));
  auto *favorites = Make<TSpeedButton>(nameRow, QStringLiteral("SpB_qN_OGG_ChapNameFavs"));
  BoxOf(nameRow)->addWidget(favorites, 0, Qt::AlignBottom);
  auto *duplicates = AddControl<TSpeedButton>(chapter, "SpB_qN_OGG_DelChapsByDupTimes");
  // Added to the sheet and not to the panel, so the spare height has its place even while the
  // panel is hidden.
  static_cast<QVBoxLayout *>(sheet->layout())->addStretch(1);
  return {
      .Pan_ChapSet_OGG = chapter,
      .LaE_qN_OGG_ChapTime = time,
      .LaE_qN_OGG_ChapName = name,
      .SpB_qN_OGG_ChapNameFavs = favorites,
      .SpB_qN_OGG_DelChapsByDupTimes = duplicates,
  };
}

// The sheets of the list editors and the chapter tools after the Matroska editor's.
void BuildToolSheets(TFrm_uvo *form, TPageControl *settings, TTabSheet *matroska,
                     const TListEditorPages &pages) {
  // The order of the AddSheet calls sets the tab indexes. Matroska is already at 0, so multiAVCHD
  // becomes 1, OGG 2, converter 3, multi chapters 4, naming 5, time edit 6 and split 7. The caller
  // relies on Matroska coming first; it treats the others alike.
  TTabSheet *avchd = AddSheet(settings, QStringLiteral("TaS_ChapSet_AVCHD"), QStringLiteral("multiAVCHD"));
  form->PublishControls(Declared(BuildAvchdSheet(avchd)));
  TTabSheet *ogg = AddSheet(settings, QStringLiteral("TaS_ChapSet_OGG"), QStringLiteral("OGG/OGM"));
  form->PublishControls(Declared(BuildOggSheet(ogg)));
  TTabSheet *converter = AddSheet(settings, QStringLiteral("TaS_ChapSet_Converter"));
  // The converter is spread over both columns: its options are built here, its preview was built
  // and published with the left column.
  form->PublishControls(Declared(BuildConverterOptionsSheet(converter)));
  TTabSheet *multiChaps =
      AddSheet(settings, QStringLiteral("TaS_ChapSet_MultiChaps"), QStringLiteral("Multi Chapters"));
  form->PublishControls(Declared(BuildMultiChapsSheet(multiChaps)));
  TTabSheet *naming = AddSheet(settings, QStringLiteral("TaS_ChapSet_Naming"));
  form->PublishControls(Declared(BuildChapNamingSheet(naming)));
  TTabSheet *timeEdit = AddSheet(settings, QStringLiteral("TaS_ChapSet_TimeEdit"));
  form->PublishControls(Declared(BuildTimeEditSheet(timeEdit)));
  TTabSheet *split = AddSheet(settings, QStringLiteral("TaS_ChapSet_SplitChaps"));
  form->PublishControls(Declared(BuildSplitChaptersSheet(split)));

  // This is published last because it joins the page controls from the left column with the sheets
  // made here, and they exist together only now. It is passed as it is, without Declared, unlike
  // the records of the single sheets.
  form->PublishControls(TChapterEditorsPage{
      .PgC_ChapsMatroska = pages.matroska,
      .PgC_ChapsOGG = pages.ogg,
      .PgC_ChapsAVCHD = pages.avchd,
      .PgC_ChapsConverter = pages.converter,
      .PgC_ChapSettings = settings,
      .TaS_ChapSet_Matroska = matroska,
      .TaS_ChapSet_OGG = ogg,
      .TaS_ChapSet_AVCHD = avchd,
      .TaS_ChapSet_Converter = converter,
      .TaS_ChapSet_MultiChaps = multiChaps,
      .TaS_ChapSet_Naming = naming,
      .TaS_ChapSet_TimeEdit = timeEdit,
      .TaS_ChapSet_SplitChaps = split,
  });
}

// Stacks the file bar, the feature bar and the settings pages. The left column's page controls are
// not used here; they are handed through to BuildToolSheets, which publishes them.
void BuildRightColumn(TFrm_uvo *form, QWidget *column, const TListEditorPages &pages) {
  const TBar fileBar =
      MakeBar(column, QStringLiteral("Pan_qN_Filebar_down"), QStringLiteral("Pan_qN_Filebar"),
              QStringLiteral("Btn_Focus_FiBa"), QBoxLayout::LeftToRight);
  fileBar.down->setFixedHeight(kFileBarHeight);
  const auto file = [&fileBar](const char *name) {
    return AddBarButton(fileBar.bar, QLatin1String(name), 32, TBarButtonLook::PictureAndCaption);
  };
  // No variable keeps this record, as the file bar's frame has no choices and so does not ask for
  // single buttons.
  form->PublishControls(Declared(TChapterFileBar{
      .SpB_qN_FiBa_Open_Files = file("SpB_qN_FiBa_Open_Files"),
      .SpB_qN_FiBa_Open_DiskFolder = file("SpB_qN_FiBa_Open_DiskFolder"),
      .SpB_qN_FiBa_Files_save_as = file("SpB_qN_FiBa_Files_save_as"),
      .SpB_qN_FiBa_Files_save = file("SpB_qN_FiBa_Files_save"),
  }));
  BoxOf(fileBar.bar)->addStretch(1);
  // captions is set because these buttons are made with PictureAndCaption. The feature bar's
  // buttons are made without that look, and its frame leaves captions at the default, so the look
  // and the flag should be changed together.
  DeclareBarFrames<TChapterFileBar>({{.bar = fileBar.bar,
                                      .down = fileBar.down,
                                      .focus = fileBar.focus,
                                      .focusName = Cmp::ShowFileBars,
                                      .focusedBar = 3,
                                      .captions = true,
                                      .kind = TBarKind::File}});
  column->layout()->addWidget(fileBar.down);

  const TBar featureBar =
      MakeBar(column, QStringLiteral("Pan_qN_Featurebar_down"), QStringLiteral("Pan_qN_Featurebar"),
              QStringLiteral("Btn_Focus_FeatBa"), QBoxLayout::LeftToRight);
  // The feature bar is 10 pixels lower than the file bar, and its buttons are made with 24 where
  // the file bar's get 32.
  featureBar.down->setFixedHeight(kFeatureBarHeight);
  const auto feature = [&featureBar](const char *name) {
    return AddBarButton(featureBar.bar, QLatin1String(name), 24);
  };
  form->PublishControls(Declared(TChapterFeatureBar{
      .SpB_qN_FeatBa_MultiChaps = feature("SpB_qN_FeatBa_MultiChaps"),
      .SpB_qN_FeatBa_ChapNaming = feature("SpB_qN_FeatBa_ChapNaming"),
      .SpB_qN_FeatBa_ChapTimeEdit = feature("SpB_qN_FeatBa_ChapTimeEdit"),
      .SpB_qN_FeatBa_SourceFPS = feature("SpB_qN_FeatBa_SourceFPS"),
      .SpB_qN_FeatBa_DiskOption = feature("SpB_qN_FeatBa_DiskOption"),
      .SpB_qN_FeatBa_Settings = feature("SpB_qN_FeatBa_Settings"),
      .SpB_qN_FeatBa_ChapSplit = feature("SpB_qN_FeatBa_ChapSplit"),
      .SpB_qN_FeatBa_VideoPlay = feature("SpB_qN_FeatBa_VideoPlay"),
  }));
  DeclareBarFrames<TChapterFeatureBar>({{.bar = featureBar.bar,
                                         .down = featureBar.down,
                                         .focus = featureBar.focus,
                                         .focusName = Cmp::ShowSpecialToolsBar,
                                         .focusedBar = 4,
                                         .kind = TBarKind::Feature}});
  column->layout()->addWidget(featureBar.down);

  auto *settings = Make<TPageControl>(column, QStringLiteral("PgC_ChapSettings"));
  // An editor's sheet leaves the strip while the editor has nothing to show in it.
  settings->setHidesEmptyTabRow(true);
  // Has to be the first sheet added: the loop that hides tabs starts at 1, so the sheet at index 0
  // is the one whose tab stays visible. That matches the left column, where Matroska is also the
  // editor shown at the start.
  TTabSheet *matroska =
      AddSheet(settings, QStringLiteral("TaS_ChapSet_Matroska"), QStringLiteral("Matroska"));
  form->PublishControls(Declared(BuildMatroskaSheet(matroska)));
  // Must come before the two loops below, which go by settings->count(). With these seven sheets
  // and Matroska, sheets 0 to 7 are made scrollable and tabs 1 to 7 are hidden; a sheet added
  // after the loops would get neither.
  BuildToolSheets(form, settings, matroska, pages);
  // The column is as high as the window lets it be: a sheet with more rows (the chapter panel,
  // the converter's CUE fields, the chapter tools in a long language) scrolls.
  for (int i = 0; i < settings->count(); ++i) MakeScrollable(settings->widget(i));
  // Each editor and chapter tool shows its own sheet's tab when it becomes active.
  for (int i = 1; i < settings->count(); ++i) settings->setTabVisible(i, false);
  column->layout()->addWidget(settings);
}

}  // namespace

// Builds the page without a parent, so the caller has to put it into a parent or delete it. The
// splitter is returned beside it, which saves the caller a search among the page's children.
TChapEditsPageBuilt BuildPageChapEdits(TFrm_uvo *form) {
  auto *page = new TTabSheet;
  page->setObjectName(QStringLiteral("TaS_uvo_ChapEdits"));
  auto *layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  BuildMatroskaMenus(form);
  BuildFlatListMenus(form);
  QWidget *left = MakeColumn(page);
  // The left column has to be built first, because the right one needs its page controls to
  // publish the page's record.
  const TListEditorPages listPages = BuildLeftColumn(form, left);
  // Narrower than designed only when the captions of a language need the room.
  QWidget *right = MakeSideColumn(page, kSettingsColumnWidth);
  BuildRightColumn(form, right, listPages);
  // The splitter is given the right column and its side, so dragging it concerns that column's
  // width; the left column follows through its stretch.
  auto *splitter = Make<TSplitter>(page, QStringLiteral("Spl_ChapEdits"), right, TSplitter::Side::Right);

  // Stretch 1 against the default 0 of the other two lets the editors take the width gained when
  // the window grows. The order of these three calls puts the splitter between the columns.
  layout->addWidget(left, 1);
  layout->addWidget(splitter);
  layout->addWidget(right);
  return {page, splitter};
}

}  // namespace quillon
