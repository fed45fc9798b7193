/*
 * Builds the language settings controls, fills them from the stored settings and writes the user's
 * changes back. The builder returns the controls as one record of pointers, which the routines get
 * again through the window when they run. Most signals pass through OnWindow, which drops them
 * while the shared `filling` flag is set, so that a fill does not store what it just read. List
 * rows carry their code in item data, and the lists on the page must stay in the same order as the
 * lists in the settings, because deleting and selecting work by row number.
 */
#include "shell/language/LanguageSettingsSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <vector>

#include "headless/texts/TextCatalogue.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/editors/matroska/MatroskaOptions.h"
#include "services/language/LanguageTagSettings.h"
#include "services/mkvtools/menu/MenuSettings.h"
#include "services/mkvtools/multimkv/MultiMkvSettings.h"
#include "services/mkvtools/tags/TagsSettings.h"
#include "shell/app/ControlRoutines.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/language/LanguageTagService.h"
#include "shell/texts/PageCaptions.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

namespace quillon {

namespace {

// True while code and not the user changes the controls. It is one flag for the whole program, so
// a fill of one window also mutes the handlers of the others until it ends.
bool filling = false;

// Sets the filling flag for a scope.
struct FillingScope {
  // The initialiser runs before the constructor's body and so catches the old value. Restoring
  // that value instead of false keeps an outer scope muted when an inner one ends.
  bool previous = filling;
  FillingScope() { filling = true; }
  ~FillingScope() { filling = previous; }
};

// The cast gives nullptr when the top-level widget is not a main window, for instance while a
// control has not been put into one yet. The widget itself must not be null.
TFrm_uvo *WindowOf(QWidget *widget) {
  return qobject_cast<TFrm_uvo *>(widget->window());
}

// Connects a signal to a routine of the window that holds the sender; nothing happens while
// the controls are filled or when the sender is not on the main window.
template <class Sender, class Signal, class Routine>
void OnWindow(Sender *sender, Signal signal, Routine routine) {
  // The sender is the context object too, so the connection ends with it. The window is looked up
  // when the signal arrives and not when connecting, so controls can be connected before their
  // page sits in a window. The signal's arguments follow the window, which is why the routines for
  // clicked take an unused bool.
  QObject::connect(sender, signal, sender, [sender, routine](auto &&...arguments) {
    if (filling)
      return;
    if (TFrm_uvo *window = WindowOf(sender))
      routine(window, arguments...);
  });
}

template <class T>
T *MakeIn(QWidget *parent, const QString &name, QLayout *layout) {
  auto *widget = Make<T>(parent, name);
  // Without a layout the widget is just a child of `parent`, and the caller has to place it.
  if (layout)
    layout->addWidget(widget);
  return widget;
}

TSpeedButton *MakeButton(QWidget *parent, const QString &name, const QString &text, QLayout *layout) {
  auto *button = MakeIn<TSpeedButton>(parent, name, layout);
  button->setText(text);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setMinimumSize(28, 24);
  return button;
}

QVBoxLayout *Column(QWidget *holder) {
  // Constructing the layout with the holder installs it there, and a widget takes one layout only.
  // That is why the builders below look for an existing layout before they call this.
  auto *layout = new QVBoxLayout(holder);
  layout->setContentsMargins(8, 8, 8, 8);
  return layout;
}

// The language controls of the window's settings page, which is built first when it was not.
const TLanguageSettingsControls &ControlsOf(TFrm_uvo *window) {
  return SettingsPageControls<TLanguageSettingsControls>(*window);
}

// Removes the selected row of a list and selects the row that took its place, or the new last
// row; returns the removed row, -1 when none was selected.
int DeleteSelectedRow(TLanguageListView *list) {
  const int row = list->selectedRow();
  if (row < 0)
    return -1;
  // takeTopLevelItem detaches the item and hands it to the caller, so it has to be deleted here.
  delete list->takeTopLevelItem(row);
  // With 4 rows and row 3 deleted, 3 are left and min(3, 2) selects row 2. Deleting row 1 selects
  // the new row 1. An emptied list has nothing to select.
  if (list->topLevelItemCount() > 0)
    list->selectRow(std::min(row, list->topLevelItemCount() - 1));
  return row;
}

// The caption of a favourite language's row.
QString LanguageFavouriteCaption(const QString &code) {
  return LanguageCodeDisplayText(code, false);
}

// The codes-first option is read at each call, so calling this again for a row is enough to follow
// a change of it.
QString RegionFavouriteCaption(const QString &code) {
  return RegionDisplayText(FindRegion(code), GetCodesAtFirstPlace());
}

QString PreSelectionCaption(const QString &code) {
  return LanguageCodeDisplayText(code, true);
}

// Lists the favourite codes that their table knows, in their order, and returns them: the
// others are left out of the settings too.
QStringList ListKnownFavourites(TLanguageListView *list, const QStringList &codes,
                                bool (*known)(const QString &code), QString (*caption)(const QString &code)) {
  // Clearing touches the rows and not `codes`, which may be the settings' own list; the result is
  // gathered separately, and the caller assigns it when the loop is over.
  list->clear();
  QStringList kept;
  for (const QString &code : codes) {
    // The code and its row are added together, so row n of the list shows entry n of the result.
    // AddFavourite relies on that when it selects a row by its position in the settings.
    if (known(code)) {
      kept.append(code);
      list->addRow(caption(code), code);
    }
  }
  return kept;
}

// This is a reference into the settings: appending, removing or assigning through it changes the
// stored list at once.
QStringList &PreSelectedLanguages() {
  return Disc2mkvSettings().PreSelectLangsIETF;
}

// Works on the record it is given and not through the window, so the builder can call it before
// the record has been returned. The rows of the lists are not touched here; RecaptionLanguageLists
// names them.
void Recaption(const TLanguageSettingsControls &ui) {
  ui.LiV_Set_GUI_OftSelect_LangIETF_Favs->setHeaderLabel(GetCmpText(Cmp::IetfLanguageFavorites));
  ui.ChB_Set_GUI_OftSelect_IETFCodesFirst->setText(GetCmpText(Cmp::IetfCodesFirstPlace));
  ui.ChB_Set_GUI_OftSelect_IETFOldCodes->setText(GetCmpText(Cmp::AllowDeprecatedIetfCodes));
  ui.ChB_Set_GUI_OftSelect_LngOftenOnly->setText(GetCmpText(Cmp::OnlyIncludeOftenUsedLanguages));
  ui.ChB_Set_GUI_OftSelect_LngISO3_5->setText(GetCmpText(Cmp::ActivateLanguageCodesIso639));
  ui.LiV_Set_GUI_OftSelect_LngOften->setHeaderLabel(GetCmpText(Cmp::OftenUsedLanguages));
  ui.LaE_Set_GUI_OftSelect_LngCode->setLabelCaption(GetCmpText(Cmp::LanguageCode));
  ui.ChB_Set_GUI_OftSelect_RegionsOftenOnly->setText(GetCmpText(Cmp::OnlyIncludeOftenUsedRegions));
  ui.LiV_Set_GUI_OftSelect_RegionsOften->setHeaderLabel(GetCmpText(Cmp::OftenUsedRegionsCountries));
  ui.LaE_Set_GUI_OftSelect_RegionCode->setLabelCaption(GetCmpText(Cmp::CountryCode));
  ui.ChB_Set_Disc2mkv_PreSelLangs->setText(GetCmpText(Cmp::TracksPreSelectionBasedLanguage));
  ui.LiV_Set_Disc2mkv_PreSelLangs->setHeaderLabel(GetCmpText(Cmp::SelectedLanguages));
  // A tab's caption belongs to the tab control and not to the sheet, so it is set by the sheet's
  // index there.
  TPageControl *pages = ui.PgC_Set_GUI_OftSelect;
  pages->setTabText(pages->indexOf(ui.TaS_Set_GUI_OftSelect_Languages), GetCmpText(Cmp::Languages));
  pages->setTabText(pages->indexOf(ui.TaS_Set_GUI_OftSelect_Regions), GetCmpText(Cmp::RegionsCountries));
  // The labels are reached through the member pointers of the bindings, so a further selector
  // needs no line of its own here.
  for (const TLanguageSelectorBinding &binding : LanguageSelectorBindings())
    (ui.*binding.labelControl)->setText(GetCmpText(binding.caption));
}

}  // namespace

// ---- the two widget classes

TLinkLabel::TLinkLabel(QWidget *parent) : QLabel(parent) {
  setCursor(Qt::PointingHandCursor);
  QPalette colours = palette();
  // Only the text colour of the label's own palette changes; the other colours stay as inherited.
  colours.setColor(QPalette::WindowText, Qt::blue);
  setPalette(colours);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event) {
  QLabel::mouseReleaseEvent(event);
  // A release outside the label sends nothing, so the user can still back out by moving the
  // pointer away before letting go. The button's code goes with the signal because
  // PickSettingsLanguageTag acts differently for 1, 2 and the rest.
  if (rect().contains(event->position().toPoint()))
    emit mouseUp(this, mouseButtonCode(event->button()));
}

TLanguageListView::TLanguageListView(QWidget *parent) : QTreeWidget(parent) {
  // A tree widget serves as a flat list here: one column, no branches and nothing to expand.
  setColumnCount(1);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // An internal move lets the user reorder the rows by dragging, and the move action keeps a
  // dragged row from being left behind as a copy.
  setDragDropMode(QAbstractItemView::InternalMove);
  setDefaultDropAction(Qt::MoveAction);
  header()->setStretchLastSection(true);
}

QTreeWidgetItem *TLanguageListView::addRow(const QString &caption, const QString &code) {
  auto *item = new QTreeWidgetItem(this, QStringList{caption});
  // The code travels with the item, so a dragged row keeps it and the stored order can be read
  // back from the rows.
  item->setData(0, Qt::UserRole, code);
  // Rows can be dragged between rows, never into one.
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
  return item;
}

QString TLanguageListView::codeAt(int row) const {
  // topLevelItem gives nullptr for a row out of range, -1 included, and the code is then empty.
  const QTreeWidgetItem *item = topLevelItem(row);
  return item ? item->data(0, Qt::UserRole).toString() : QString();
}

QStringList TLanguageListView::codes() const {
  QStringList all;
  for (int i = 0; i < topLevelItemCount(); ++i) all.append(codeAt(i));
  return all;
}

int TLanguageListView::selectedRow() const {
  // The selection is asked and not the current item, because clearSelection can leave a current
  // item behind. With single selection there is one item at most.
  const QList<QTreeWidgetItem *> selected = selectedItems();
  return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void TLanguageListView::selectRow(int row) {
  // A row out of range changes nothing.
  if (QTreeWidgetItem *item = topLevelItem(row)) {
    setCurrentItem(item);
    item->setSelected(true);
  }
}

void TLanguageListView::dropEvent(QDropEvent *event) {
  // The base class moves the row first, so a handler that reads codes() on `reordered` gets the
  // new order. The signal also follows a drop that moved nothing; storing the same order again
  // does no harm.
  QTreeWidget::dropEvent(event);
  emit reordered();
}

void TLanguageListView::mouseReleaseEvent(QMouseEvent *event) {
  QTreeWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::RightButton)
    return;
  // The row is the one under the pointer at the release, whether it is selected or not, and a
  // release on the empty area sends nothing. The handlers connected below delete that row, so
  // `item` must not be used after the signal.
  if (QTreeWidgetItem *item = itemAt(event->position().toPoint()))
    emit rightReleasedOnRow(indexOfTopLevelItem(item));
}

// ---- selector bindings

std::array<TLanguageSelectorBinding, 5> &LanguageSelectorBindings() {
  using Page = TSettingsPageControls;
  using Ui = TLanguageSettingsControls;
  // One row for each settings language selector: object names, sheet, caption, the functions that
  // read and write its setting, and the record members of its controls. The order counts, because
  // the builder puts the selectors into the record by index: row 2 becomes the menu selector, row
  // 4 the disc selector. The closing true lets a fill select the first favourite; rows without it
  // use the member's default. The array is static because signal handlers keep the addresses of
  // its rows.
  static std::array<TLanguageSelectorBinding, 5> bindings = {{
      {"Lbl_Set_QNs_MatroskaAutoChapLng", "CBE_Set_QNs_MatroskaAutoChapLngIETF", &Page::TaS_Set_ChapMatroska,
       Cmp::Language, [] { return MatroskaOptions().autoChapLangIETF; },
       [](const QString &tag) { MatroskaOptions().autoChapLangIETF = tag; },
       &Ui::Lbl_Set_QNs_MatroskaAutoChapLng, &Ui::CBE_Set_QNs_MatroskaAutoChapLngIETF, true},
      {"Lbl_Set_MkT_TagsAutoSimpleTagLng", "CBE_Set_MkT_TagsAutoSimpleTagLngIETF", &Page::TaS_Set_MkT_Tags,
       Cmp::Language, [] { return TagsSettings().autoSimTagLangIETF; },
       [](const QString &tag) { TagsSettings().autoSimTagLangIETF = tag; },
       &Ui::Lbl_Set_MkT_TagsAutoSimpleTagLng, &Ui::CBE_Set_MkT_TagsAutoSimpleTagLngIETF, true},
      {"Lbl_Set_MkT_Menu_Lng", "CBE_Set_MkT_Menu_LngIETF", &Page::TaS_Set_MkT_Menu,
       Cmp::LanguageForChapterNamesAndSimpleTags, [] { return MenuSettings().LngIETF_Chaps_Tags; },
       [](const QString &tag) { MenuSettings().LngIETF_Chaps_Tags = tag; }, &Ui::Lbl_Set_MkT_Menu_Lng,
       &Ui::CBE_Set_MkT_Menu_LngIETF},
      {"Lbl_Set_MkT_MultiMKV_Lng", "CBE_Set_MkT_MultiMKV_LngIETF", &Page::TaS_Set_MkT_MultiMKV,
       Cmp::LanguageForChapterNamesAndSimpleTags, [] { return MultiMkvSettings().LngIETF; },
       [](const QString &tag) { MultiMkvSettings().LngIETF = tag; }, &Ui::Lbl_Set_MkT_MultiMKV_Lng,
       &Ui::CBE_Set_MkT_MultiMKV_LngIETF},
      {"Lbl_Set_Disc2mkv_Lng", "CBE_Set_Disc2mkv_LngIETF", &Page::TaS_Set_Disc2mkv,
       Cmp::LanguageChapterNamesSimpleTags, [] { return Disc2mkvSettings().LngIETF_Chaps_Tags; },
       [](const QString &tag) { Disc2mkvSettings().LngIETF_Chaps_Tags = tag; }, &Ui::Lbl_Set_Disc2mkv_Lng,
       &Ui::CBE_Set_Disc2mkv_LngIETF},
  }};
  return bindings;
}

QString SelectorSetting(const TLanguageSelectorBinding &binding) {
  // The setting is read through the function at each call, so the binding holds no copy that could
  // grow old.
  return binding.get();
}

void StoreSelectorSetting(TLanguageSelectorBinding &binding, const QString &tag) {
  binding.set(tag);
}

// ---- building

namespace {

// The "Often used" sheet's own controls (those its routines work).
struct TOftenUsedControls {
  TLanguageListView *favourites;
  TSpeedButton *favouriteAdd;
  TSpeedButton *favouriteDelete;
  QCheckBox *codesFirst;
  QCheckBox *oldCodes;
  TTabSheet *languagesSheet;
  QCheckBox *languagesOftenOnly;
  QCheckBox *languagesISO3_5;
  TLanguageListView *languages;
  TLabeledEdit *languageCode;
  TSpeedButton *languageCodeAdd;
  TTabSheet *regionsSheet;
  QCheckBox *regionsOftenOnly;
  TLanguageListView *regions;
  TLabeledEdit *regionCode;
  TSpeedButton *regionCodeAdd;
};

// Puts the favourite tags with their buttons and the two tag options on the sheet, adds a
// languages and a regions sheet to `pages`, and connects everything to the routines further down.
// The pointers come back in a record, so the caller does not have to search for controls by name.
TOftenUsedControls BuildOftenUsedSheet(QWidget *sheet, TPageControl *pages) {
  // The controls are inserted by index, which needs a box layout. One that the sheet already has
  // is kept together with its contents.
  auto *layout = qobject_cast<QBoxLayout *>(sheet->layout());
  if (!layout)
    layout = Column(sheet);
  // The index grows with each insertion: the favourites go to 0, the codes-first box to 1 and the
  // old-codes box to 2. Whatever the sheet held before follows from 3 on.
  int at = 0;
  const auto place = [&](QWidget *widget) { layout->insertWidget(at++, widget); };

  auto *favourites = new QWidget(sheet);
  auto *favouritesRow = new QHBoxLayout(favourites);
  favouritesRow->setContentsMargins(0, 0, 0, 0);
  auto *ietf = MakeIn<TLanguageListView>(favourites, QStringLiteral("LiV_Set_GUI_OftSelect_LangIETF_Favs"),
                                         favouritesRow);
  ietf->setFixedHeight(130);
  // This layout has no owner until addLayout below puts it into the row. The buttons are children
  // of `favourites` from the start.
  auto *ietfButtons = new QVBoxLayout;
  auto *add = MakeButton(favourites, QStringLiteral("SpB_Set_GUI_OftSelect_LangIETF_FavsAdd"),
                         QStringLiteral("+"), ietfButtons);
  auto *del = MakeButton(favourites, QStringLiteral("SpB_Set_GUI_OftSelect_LangIETF_FavsDel"),
                         QStringLiteral("\u2212"), ietfButtons);
  ietfButtons->addStretch(1);
  favouritesRow->addLayout(ietfButtons);
  place(favourites);
  auto *codesFirst =
      MakeIn<QCheckBox>(sheet, QStringLiteral("ChB_Set_GUI_OftSelect_IETFCodesFirst"), nullptr);
  place(codesFirst);
  auto *oldCodes = MakeIn<QCheckBox>(sheet, QStringLiteral("ChB_Set_GUI_OftSelect_IETFOldCodes"), nullptr);
  place(oldCodes);

  // The languages and the regions sheets: options, the favourites list, a code edit and the
  // button that adds the code's language or region.
  struct TCodeSheet {
    TTabSheet *sheet;
    std::vector<QCheckBox *> options;
    TLanguageListView *list;
    TLabeledEdit *edit;
    TSpeedButton *button;
  };
  const auto codeSheet = [&](const QString &sheetName, Cmp caption,
                             std::initializer_list<const char *> options, const QString &listName,
                             const QString &editName, const QString &buttonName) {
    // The empty fields are filled below as the controls are made; the sheet comes first because it
    // is the parent of the others.
    TCodeSheet made{AddSheet(pages, sheetName), {}, nullptr, nullptr, nullptr};
    pages->setTabText(pages->indexOf(made.sheet), GetCmpText(caption));
    QVBoxLayout *column = Column(made.sheet);
    // The boxes are kept in the order of the names, and the code below takes them by index. The
    // languages sheet has options 0 and 1, the regions sheet just option 0.
    for (const char *option : options)
      made.options.push_back(MakeIn<QCheckBox>(made.sheet, QLatin1String(option), column));
    auto *row = new QHBoxLayout;
    column->addLayout(row, 1);
    made.list = MakeIn<TLanguageListView>(made.sheet, listName, row);
    auto *side = new QVBoxLayout;
    row->addLayout(side);
    made.edit = AddLabeledEdit(made.sheet, editName);
    side->addWidget(made.edit);
    // Empty and disabled at first: CodeEdited gives the button the name of the language or region
    // that the typed code stands for and enables it while there is one.
    made.button = MakeButton(made.sheet, buttonName, QString(), side);
    made.button->setEnabled(false);
    made.button->setMinimumWidth(200);
    // The stretch takes the spare height, so that the edit and the button stay together at the top
    // beside the list.
    side->addStretch(1);
    return made;
  };
  const TCodeSheet languages = codeSheet(
      QStringLiteral("TaS_Set_GUI_OftSelect_Languages"), Cmp::Languages,
      {"ChB_Set_GUI_OftSelect_LngOftenOnly", "ChB_Set_GUI_OftSelect_LngISO3_5"},
      QStringLiteral("LiV_Set_GUI_OftSelect_LngOften"), QStringLiteral("LaE_Set_GUI_OftSelect_LngCode"),
      QStringLiteral("SpB_Set_GUI_OftSelect_LngCodeAdd"));
  const TCodeSheet regions = codeSheet(QStringLiteral("TaS_Set_GUI_OftSelect_Regions"), Cmp::RegionsCountries,
                                       {"ChB_Set_GUI_OftSelect_RegionsOftenOnly"},
                                       QStringLiteral("LiV_Set_GUI_OftSelect_RegionsOften"),
                                       QStringLiteral("LaE_Set_GUI_OftSelect_RegionCode"),
                                       QStringLiteral("SpB_Set_GUI_OftSelect_RegionCodeAdd"));

  // Handlers
  OnWindow(add, &TSpeedButton::clicked, [](TFrm_uvo *window, bool) { AddIETFFavourite(window); });
  // The two buttons call routines that change the stored list themselves. They change one entry
  // and the matching row, where the reorder handler below stores the whole list anew.
  OnWindow(del, &TSpeedButton::clicked, [](TFrm_uvo *window, bool) { DeleteIETFFavourite(window); });
  // After a drag the whole stored list is replaced by the codes in row order. DeleteIETFFavourite
  // removes by row number, so without this it would take out another tag than the one shown.
  OnWindow(ietf, &TLanguageListView::reordered, [ietf](TFrm_uvo *) { LangIETFFavs() = ietf->codes(); });
  OnWindow(codesFirst, &QCheckBox::toggled, [](TFrm_uvo *window, bool on) { SetIETFCodesFirst(window, on); });
  OnWindow(oldCodes, &QCheckBox::toggled, [](TFrm_uvo *, bool on) { SetIETFOldCodes(on); });
  OnWindow(languages.options[0], &QCheckBox::toggled, [](TFrm_uvo *, bool on) { SetLanguagesOftenOnly(on); });
  OnWindow(languages.options[1], &QCheckBox::toggled, [](TFrm_uvo *, bool on) { SetUseISO639_3_and_5(on); });
  OnWindow(regions.options[0], &QCheckBox::toggled, [](TFrm_uvo *, bool on) { SetRegionsOftenOnly(on); });
  // `languages` and `regions` are locals that are gone when a signal arrives, so the handlers
  // capture the widget pointers and not the records.
  TLanguageListView *languageList = languages.list;
  TLanguageListView *regionList = regions.list;
  const auto saveLanguages = [languageList](TFrm_uvo *) {
    // The rows are the source here: the list in the settings is replaced by their codes first, and
    // SetLanguageFavs is called afterwards, as after the other changes to this list in the fill
    // and in AddFavourite.
    LanguageTagSettings().LanguageFavs = languageList->codes();
    SetLanguageFavs(QStringLiteral(","));
  };
  const auto saveRegions = [regionList](TFrm_uvo *) {
    // The same two steps for the regions, in the same order.
    LanguageTagSettings().RegionFavs = regionList->codes();
    SetRegionFavs(QStringLiteral(","));
  };
  OnWindow(languageList, &TLanguageListView::reordered, saveLanguages);
  OnWindow(regionList, &TLanguageListView::reordered, saveRegions);
  OnWindow(languageList, &TLanguageListView::rightReleasedOnRow,
           [languageList, saveLanguages](TFrm_uvo *window, int row) {
             // A right click removes a favourite, as these two lists have no delete button. The
             // item goes first, so that the codes stored next no longer include it.
             delete languageList->takeTopLevelItem(row);
             saveLanguages(window);
           });
  OnWindow(regionList, &TLanguageListView::rightReleasedOnRow,
           [regionList, saveRegions](TFrm_uvo *window, int row) {
             // The row is deleted before saving here too, since saving reads the rows that are
             // left.
             delete regionList->takeTopLevelItem(row);
             saveRegions(window);
           });
  // The button follows the text with each keystroke. During a fill this handler is muted, so
  // FillLanguageSettingsControls calls LanguageCodeEdited and RegionCodeEdited itself.
  OnWindow(languages.edit->edit(), &QLineEdit::textChanged,
           [](TFrm_uvo *window, const QString &) { LanguageCodeEdited(window); });
  OnWindow(regions.edit->edit(), &QLineEdit::textChanged,
           [](TFrm_uvo *window, const QString &) { RegionCodeEdited(window); });
  OnWindow(languages.button, &TSpeedButton::clicked,
           [](TFrm_uvo *window, bool) { AddFavouriteLanguage(window); });
  OnWindow(regions.button, &TSpeedButton::clicked,
           [](TFrm_uvo *window, bool) { AddFavouriteRegion(window); });
  return TOftenUsedControls{
      .favourites = ietf,
      .favouriteAdd = add,
      .favouriteDelete = del,
      .codesFirst = codesFirst,
      .oldCodes = oldCodes,
      .languagesSheet = languages.sheet,
      .languagesOftenOnly = languages.options[0],
      .languagesISO3_5 = languages.options[1],
      .languages = languages.list,
      .languageCode = languages.edit,
      .languageCodeAdd = languages.button,
      .regionsSheet = regions.sheet,
      .regionsOftenOnly = regions.options[0],
      .regions = regions.list,
      .regionCode = regions.edit,
      .regionCodeAdd = regions.button,
  };
}

struct TSelectorControls {
  TLinkLabel *label;
  QComboBox *selector;
};

// Adds one binding's clickable label and combo box to its sheet. The box is empty afterwards: the
// caller marks it as a language box, and the fill routines for such boxes put the favourites in.
TSelectorControls AddSettingsLanguageSelector(QWidget *sheet, TLanguageSelectorBinding &binding) {
  auto *layout = qobject_cast<QBoxLayout *>(sheet->layout());
  if (!layout)
    layout = Column(sheet);
  auto *holder = new QWidget(sheet);
  auto *column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto *label = MakeIn<TLinkLabel>(holder, QLatin1String(binding.label), column);
  auto *selector = MakeIn<QComboBox>(holder, QLatin1String(binding.selector), column);
  selector->setMinimumWidth(260);
  selector->setMaximumWidth(420);
  // As the label's buddy the box gets the focus when the label's shortcut key is pressed, if its
  // caption has one.
  label->setBuddy(selector);
  // Index 0 puts the selector at the top of the sheet, above what was there before.
  layout->insertWidget(0, holder);
  // The handlers keep this pointer for as long as the controls live, which works because the
  // bindings are in a static array that is not resized.
  TLanguageSelectorBinding *bound = &binding;
  OnWindow(label, &TLinkLabel::mouseUp, [bound](TFrm_uvo *window, QObject *, int button) {
    PickSettingsLanguageTag(window, *bound, button);
  });
  // QComboBox sends `activated` for a choice made by the user and not for setCurrentIndex. Code
  // that selects an entry and wants it stored must therefore call StoreSettingsLanguageTag itself,
  // as PickSettingsLanguageTag does.
  OnWindow(selector, &QComboBox::activated,
           [bound](TFrm_uvo *window, int) { StoreSettingsLanguageTag(window, *bound); });
  return {label, selector};
}

struct TPreSelectionControls {
  QCheckBox *on;
  TPanel *panel;
  TLanguageListView *list;
  TSpeedButton *add;
  TSpeedButton *del;
};

// Makes the check box and, beneath it, a panel with the list of languages and its two buttons. The
// panel depends on the check box; SetPreSelection switches it.
TPreSelectionControls AddPreSelectionControls(QWidget *sheet) {
  auto *layout = qobject_cast<QBoxLayout *>(sheet->layout());
  if (!layout)
    layout = Column(sheet);
  auto *holder = new QWidget(sheet);
  auto *column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  auto *on = MakeIn<QCheckBox>(holder, QStringLiteral("ChB_Set_Disc2mkv_PreSelLangs"), column);
  auto *panel =
      MakeBoxPanel(holder, QStringLiteral("Pan_Set_Disc2mkv_PreSelLangs"), QBoxLayout::LeftToRight, 0, 4);
  column->addWidget(panel);
  auto *list =
      MakeIn<TLanguageListView>(panel, QStringLiteral("LiV_Set_Disc2mkv_PreSelLangs"), panel->layout());
  list->setFixedHeight(120);
  // The maximum policy keeps the panel no higher than its size hint, so it does not stretch when
  // the sheet has height to spare.
  panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto *buttons = new QVBoxLayout;
  auto *add =
      MakeButton(panel, QStringLiteral("SpB_Set_Disc2mkv_PreSelLangs_Add"), QStringLiteral("+"), buttons);
  auto *del = MakeButton(panel, QStringLiteral("SpB_Set_Disc2mkv_PreSelLangs_Del"), QStringLiteral("\u2212"),
                         buttons);
  buttons->addStretch(1);
  BoxOf(panel)->addLayout(buttons);
  // Index 1 is right below the sheet's first item. On this sheet that is the language selector,
  // which was inserted at index 0 before. In an empty layout min(1, 0) gives 0.
  layout->insertWidget(std::min(1, layout->count()), holder);
  // The dependent controls follow the box also while the page is filled.
  QObject::connect(on, &QCheckBox::toggled, on, [on](bool checked) {
    // This connection goes past OnWindow and its test of `filling`, so SetPreSelection has to test
    // the flag itself before it stores the option.
    if (TFrm_uvo *window = WindowOf(on))
      SetPreSelection(window, checked);
  });
  OnWindow(add, &TSpeedButton::clicked, [](TFrm_uvo *window, bool) { AddPreSelectedLanguage(window); });
  OnWindow(del, &TSpeedButton::clicked, [](TFrm_uvo *window, bool) { DeletePreSelectedLanguage(window); });
  // A drag stores the rows' codes in their new order, which keeps row numbers and list positions
  // equal for DeletePreSelectedLanguage.
  OnWindow(list, &TLanguageListView::reordered,
           [list](TFrm_uvo *) { PreSelectedLanguages() = list->codes(); });
  return {on, panel, list, add, del};
}

}  // namespace

TLanguageSettingsControls BuildLanguageSettingsControls(const TSettingsPageControls &page,
                                                        TPageControl *oftenUsedPages) {
  const TOftenUsedControls often = BuildOftenUsedSheet(page.TaS_Set_GUI_OftenSelections, oftenUsedPages);
  std::array<TLanguageSelectorBinding, 5> &bindings = LanguageSelectorBindings();
  std::array<TSelectorControls, 5> selectors{};
  // Selector i belongs to binding i, and the record below counts on that. The mark from
  // MakeLanguageBox is what FillLanguageComboBoxes looks for; without it the box would get no
  // favourites. Of the looks only selectFirst differs between the selectors: they show no images
  // and have no fixed entries.
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    selectors[i] = AddSettingsLanguageSelector(page.*bindings[i].sheet, bindings[i]);
    MakeLanguageBox(selectors[i].selector, {.selectFirst = bindings[i].selectsFirstFavourite});
  }
  // This has to come after the loop: the loop inserts the disc selector at index 0 of the same
  // sheet, and these controls go below it.
  const TPreSelectionControls preSelection = AddPreSelectionControls(page.TaS_Set_Disc2mkv);
  // The selectors in the order of their bindings.
  const TLanguageSettingsControls controls{
      .LiV_Set_GUI_OftSelect_LangIETF_Favs = often.favourites,
      .SpB_Set_GUI_OftSelect_LangIETF_FavsAdd = often.favouriteAdd,
      .SpB_Set_GUI_OftSelect_LangIETF_FavsDel = often.favouriteDelete,
      .ChB_Set_GUI_OftSelect_IETFCodesFirst = often.codesFirst,
      .ChB_Set_GUI_OftSelect_IETFOldCodes = often.oldCodes,
      .PgC_Set_GUI_OftSelect = oftenUsedPages,
      .TaS_Set_GUI_OftSelect_Languages = often.languagesSheet,
      .ChB_Set_GUI_OftSelect_LngOftenOnly = often.languagesOftenOnly,
      .ChB_Set_GUI_OftSelect_LngISO3_5 = often.languagesISO3_5,
      .LiV_Set_GUI_OftSelect_LngOften = often.languages,
      .LaE_Set_GUI_OftSelect_LngCode = often.languageCode,
      .SpB_Set_GUI_OftSelect_LngCodeAdd = often.languageCodeAdd,
      .TaS_Set_GUI_OftSelect_Regions = often.regionsSheet,
      .ChB_Set_GUI_OftSelect_RegionsOftenOnly = often.regionsOftenOnly,
      .LiV_Set_GUI_OftSelect_RegionsOften = often.regions,
      .LaE_Set_GUI_OftSelect_RegionCode = often.regionCode,
      .SpB_Set_GUI_OftSelect_RegionCodeAdd = often.regionCodeAdd,
      .Lbl_Set_QNs_MatroskaAutoChapLng = selectors[0].label,
      .CBE_Set_QNs_MatroskaAutoChapLngIETF = selectors[0].selector,
      .Lbl_Set_MkT_TagsAutoSimpleTagLng = selectors[1].label,
      .CBE_Set_MkT_TagsAutoSimpleTagLngIETF = selectors[1].selector,
      .Lbl_Set_MkT_Menu_Lng = selectors[2].label,
      .CBE_Set_MkT_Menu_LngIETF = selectors[2].selector,
      .Lbl_Set_MkT_MultiMKV_Lng = selectors[3].label,
      .CBE_Set_MkT_MultiMKV_LngIETF = selectors[3].selector,
      .Lbl_Set_Disc2mkv_Lng = selectors[4].label,
      .CBE_Set_Disc2mkv_LngIETF = selectors[4].selector,
      .ChB_Set_Disc2mkv_PreSelLangs = preSelection.on,
      .Pan_Set_Disc2mkv_PreSelLangs = preSelection.panel,
      .LiV_Set_Disc2mkv_PreSelLangs = preSelection.list,
      .SpB_Set_Disc2mkv_PreSelLangs_Add = preSelection.add,
      .SpB_Set_Disc2mkv_PreSelLangs_Del = preSelection.del,
  };
  // The check boxes, list headers and labels were made without texts, so they get them here,
  // before anyone sees the record.
  Recaption(controls);
  return controls;
}

using P = TTextProperty;

// The captions of the language settings' controls, written again on each language switch.
constexpr TCaptionRow<TLanguageSettingsControls> kLanguageSettingsCaptions[] = {
    {ControlOf<&TLanguageSettingsControls::ChB_Set_GUI_OftSelect_IETFCodesFirst>, P::Caption, -1,
     "{IetfCodesFirstPlace}"},
    {ControlOf<&TLanguageSettingsControls::ChB_Set_GUI_OftSelect_IETFOldCodes>, P::Caption, -1,
     "{AllowDeprecatedIetfCodes}"},
    {ControlOf<&TLanguageSettingsControls::LiV_Set_GUI_OftSelect_LangIETF_Favs>, P::Columns, 0,
     "{IetfLanguageFavorites}"},
    {ControlOf<&TLanguageSettingsControls::TaS_Set_GUI_OftSelect_Languages>, P::Caption, -1, "{Languages}"},
    {ControlOf<&TLanguageSettingsControls::ChB_Set_GUI_OftSelect_LngOftenOnly>, P::Caption, -1,
     "{OnlyIncludeOftenUsedLanguages}"},
    {ControlOf<&TLanguageSettingsControls::ChB_Set_GUI_OftSelect_LngISO3_5>, P::Caption, -1,
     "{ActivateLanguageCodesIso639}"},
    {ControlOf<&TLanguageSettingsControls::LaE_Set_GUI_OftSelect_LngCode>, P::EditLabelCaption, -1,
     "{LanguageCode}"},
    {ControlOf<&TLanguageSettingsControls::LiV_Set_GUI_OftSelect_LngOften>, P::Columns, 0,
     "{OftenUsedLanguages}"},
    {ControlOf<&TLanguageSettingsControls::TaS_Set_GUI_OftSelect_Regions>, P::Caption, -1,
     "{RegionsCountries}"},
    {ControlOf<&TLanguageSettingsControls::ChB_Set_GUI_OftSelect_RegionsOftenOnly>, P::Caption, -1,
     "{OnlyIncludeOftenUsedRegions}"},
    {ControlOf<&TLanguageSettingsControls::LaE_Set_GUI_OftSelect_RegionCode>, P::EditLabelCaption, -1,
     "{CountryCode}"},
    {ControlOf<&TLanguageSettingsControls::LiV_Set_GUI_OftSelect_RegionsOften>, P::Columns, 0,
     "{OftenUsedRegionsCountries}"},
    {ControlOf<&TLanguageSettingsControls::Lbl_Set_QNs_MatroskaAutoChapLng>, P::Caption, -1, "{Language}"},
    {ControlOf<&TLanguageSettingsControls::ChB_Set_Disc2mkv_PreSelLangs>, P::Caption, -1,
     "{TracksPreSelectionBasedLanguage}"},
    {ControlOf<&TLanguageSettingsControls::LiV_Set_Disc2mkv_PreSelLangs>, P::Columns, 0,
     "{SelectedLanguages}"},
    {ControlOf<&TLanguageSettingsControls::Lbl_Set_Disc2mkv_Lng>, P::Caption, -1,
     "{LanguageChapterNamesSimpleTags}"},
    {ControlOf<&TLanguageSettingsControls::Lbl_Set_MkT_TagsAutoSimpleTagLng>, P::Caption, -1, "{Language}"},
    {ControlOf<&TLanguageSettingsControls::Lbl_Set_MkT_Menu_Lng>, P::Caption, -1,
     "{LanguageForChapterNamesAndSimpleTags}"},
    {ControlOf<&TLanguageSettingsControls::Lbl_Set_MkT_MultiMKV_Lng>, P::Caption, -1,
     "{LanguageForChapterNamesAndSimpleTags}"},
};

// The names of its buttons that show a sign instead of a caption.
constexpr TAccessibleNameRow<TLanguageSettingsControls> kLanguageSettingsNames[] = {
    {ControlOf<&TLanguageSettingsControls::SpB_Set_GUI_OftSelect_LngCodeAdd>, Cmp::Add},
    {ControlOf<&TLanguageSettingsControls::SpB_Set_GUI_OftSelect_RegionCodeAdd>, Cmp::Add},
    {ControlOf<&TLanguageSettingsControls::SpB_Set_GUI_OftSelect_LangIETF_FavsAdd>, Cmp::Add},
    {ControlOf<&TLanguageSettingsControls::SpB_Set_GUI_OftSelect_LangIETF_FavsDel>, Cmp::Delete},
    {ControlOf<&TLanguageSettingsControls::SpB_Set_Disc2mkv_PreSelLangs_Add>, Cmp::Add},
    {ControlOf<&TLanguageSettingsControls::SpB_Set_Disc2mkv_PreSelLangs_Del>, Cmp::Delete},
};

// Hands over the caption table and the table of accessible names together with the record. Their
// rows name a control by its member in the record, so they hold for whichever window's sheet is
// passed.
void DeclareSheet(const TLanguageSettingsControls &sheet) {
  DeclareCaptions(sheet, TTextSection::Settings, kLanguageSettingsCaptions);
  DeclareAccessibleNames(sheet, kLanguageSettingsNames);
}

// ---- filling and captions

// The rows of the language lists name their languages and regions again.
void RecaptionLanguageLists(const TLanguageSettingsControls &ui) {
  // The new caption is made from the code stored in the row and replaces the text alone, so order,
  // selection and settings stay untouched.
  const auto recaption = [](TLanguageListView *list, const std::function<QString(const QString &)> &caption) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      list->topLevelItem(i)->setText(0, caption(list->codeAt(i)));
  };
  // Each list uses the caption function that its rows were added with. With another one a row
  // would read differently after a recaption than after a fill.
  recaption(ui.LiV_Set_GUI_OftSelect_LangIETF_Favs, LanguageBoxCaption);
  recaption(ui.LiV_Set_Disc2mkv_PreSelLangs, PreSelectionCaption);
  recaption(ui.LiV_Set_GUI_OftSelect_LngOften, LanguageFavouriteCaption);
  recaption(ui.LiV_Set_GUI_OftSelect_RegionsOften, RegionFavouriteCaption);
}

void RecaptionLanguageSettings(QWidget *window) {
  // A null window or one of another class gives nullptr here, and nothing happens.
  auto *form = qobject_cast<TFrm_uvo *>(window);
  // This asks for controls that are already built, where ControlsOf would build the page for the
  // sake of its captions. A page built later gets its captions from the builder.
  if (const TLanguageSettingsControls *ui =
          form ? BuiltSettingsPageControls<TLanguageSettingsControls>(*form) : nullptr) {
    Recaption(*ui);
    // The languages' names follow the interface language.
    RecaptionLanguageLists(*ui);
  }
}

void FillLanguageSettingsControls(TFrm_uvo *window) {
  if (!window)
    return;
  // The flag stays set to the end of the function. Without it setChecked would run the toggled
  // handlers, which write the options back and recaption the window halfway through the fill. It
  // is set before ControlsOf, so a page that is built by this call is built muted too.
  FillingScope scope;
  const TLanguageSettingsControls &ui = ControlsOf(window);
  Recaption(ui);
  ui.ChB_Set_GUI_OftSelect_IETFCodesFirst->setChecked(GetCodesAtFirstPlace());
  ui.ChB_Set_GUI_OftSelect_IETFOldCodes->setChecked(GetIETFOldCodes());
  ui.ChB_Set_GUI_OftSelect_LngOftenOnly->setChecked(GetLanguagesOftenOnly());
  ui.ChB_Set_GUI_OftSelect_LngISO3_5->setChecked(GetUseISO639_3_and_5());
  ui.ChB_Set_GUI_OftSelect_RegionsOftenOnly->setChecked(GetRegionsOftenOnly());

  // Emptied first, since a window may be filled more than once and the rows would otherwise be
  // added again.
  ui.LiV_Set_GUI_OftSelect_LangIETF_Favs->clear();
  for (const QString &tag : LangIETFFavs())
    ui.LiV_Set_GUI_OftSelect_LangIETF_Favs->addRow(LanguageBoxCaption(tag), tag);
  // The favourite languages and regions keep only the codes the tables know, in their order.
  LanguageTagSettings().LanguageFavs = ListKnownFavourites(
      ui.LiV_Set_GUI_OftSelect_LngOften, LanguageFavs(),
      [](const QString &code) { return FindISO639Language(code) != nullptr; }, LanguageFavouriteCaption);
  // Called after the cleaned list is stored, so it works with the codes that were kept. The
  // regions below follow the same order.
  SetLanguageFavs(QStringLiteral(","));
  LanguageTagSettings().RegionFavs = ListKnownFavourites(
      ui.LiV_Set_GUI_OftSelect_RegionsOften, RegionFavs(),
      [](const QString &code) { return FindRegion(code) != nullptr; }, RegionFavouriteCaption);
  SetRegionFavs(QStringLiteral(","));
  // The edits may still hold a code from before. Their handlers are muted now, so the add buttons
  // are brought up to date by hand, with names in the present language and order.
  LanguageCodeEdited(window);
  RegionCodeEdited(window);

  // A stored tag that is no favourite gets an entry of its own at the end, so the setting remains
  // visible. An empty setting leaves the box's selection as it is. FillLanguageComboBoxes clears
  // these boxes and their selection, so it has to run before this step and not after it.
  for (const TLanguageSelectorBinding &binding : LanguageSelectorBindings())
    SelectLanguageTagInComboBox(ui.*binding.selectorControl, SelectorSetting(binding), true);

  ui.ChB_Set_Disc2mkv_PreSelLangs->setChecked(Disc2mkvSettings().UsePreSelectLangs);
  // Rows are added in the order of the stored list, so that row n and entry n are the same
  // language.
  ui.LiV_Set_Disc2mkv_PreSelLangs->clear();
  for (const QString &code : PreSelectedLanguages())
    ui.LiV_Set_Disc2mkv_PreSelLangs->addRow(PreSelectionCaption(code), code);
  // setChecked sends `toggled` only when the state changes. If the box was off and stays off, the
  // handler does not run and the panel would remain enabled; this call sets the dependent controls
  // in either case. The option is not stored again, because `filling` is still set.
  SetPreSelection(window, Disc2mkvSettings().UsePreSelectLangs);
}

// ---- the routines

void StoreSettingsLanguageTag(TFrm_uvo *window, TLanguageSelectorBinding &binding) {
  // The test of `filling` protects the setting when this is called directly and not through
  // OnWindow.
  if (!window || filling)
    return;
  QComboBox *box = ControlsOf(window).*binding.selectorControl;
  // With nothing selected the index is -1 and the tag is empty, and the empty tag is stored as the
  // setting.
  StoreSelectorSetting(binding, LanguageTagOfEntry(box, box->currentIndex()));
}

// Handles a click on a selector's label. Code 2 removes the selected entry from the box, code 1
// opens the tag dialog with the selected tag, and other codes open it with an empty one. Each way
// that changes the selection ends by storing it.
void PickSettingsLanguageTag(TFrm_uvo *window, TLanguageSelectorBinding &binding, int button) {
  if (!window)
    return;
  QComboBox *box = ControlsOf(window).*binding.selectorControl;
  const QString selected = LanguageTagOfEntry(box, box->currentIndex());
  if (button == 2) {
    // Favourites stay, as the box has to offer them; what can be removed is an entry added for a
    // single tag. A box without a selected tag has nothing to remove.
    if (selected.isEmpty() || IsLangIETFFavorite(selected))
      return;
    const int row = box->currentIndex();
    box->removeItem(row);
    // With 6 entries and row 5 removed, 5 are left and min(5, 4) selects entry 4. Removing row 2
    // selects the entry that moved up to 2. An emptied box gets -1.
    box->setCurrentIndex(box->count() > 0 ? std::min(row, box->count() - 1) : -1);
    // setCurrentIndex does not send `activated`, so the neighbour that is selected now has to be
    // stored here. Otherwise the setting would keep the removed tag, and the next fill would bring
    // its entry back.
    StoreSettingsLanguageTag(window, binding);
    return;
  }
  ShowBCP47Dialog(button == 1 ? selected : QString());
  const QString tag = GetBCP47DialogResult();
  // An empty result leaves both the box and the setting as they were.
  if (tag.isEmpty())
    return;
  // A tag the box already holds, in any case, is selected and not added twice. The stored text is
  // then the one of that entry.
  SelectLanguageTagInComboBox(box, tag, true);
  StoreSettingsLanguageTag(window, binding);
}

void SetIETFCodesFirst(TFrm_uvo *window, bool codesFirst) {
  // The option must be set first, because the caption routines called next read it. Boxes, list
  // rows and the two add buttons hold finished texts, so each of them has to be written again.
  SetCodesAtFirstPlace(codesFirst);
  RecaptionLanguageBoxes(window);
  RecaptionLanguageLists(ControlsOf(window));
  LanguageCodeEdited(window);
  RegionCodeEdited(window);
}

void AddIETFFavourite(TFrm_uvo *window) {
  ShowBCP47Dialog(QString());
  const QString tag = GetBCP47DialogResult();
  // A tag that is a favourite already changes nothing, so the list and the boxes get no second
  // entry for it.
  if (tag.isEmpty() || IsLangIETFFavorite(tag))
    return;
  LangIETFFavs().append(tag);
  // Taken after appending: with 4 favourites before, the new one has position 4, and a box with 1
  // fixed entry gets it at index 5.
  const int position = int(LangIETFFavs().size()) - 1;
  ControlsOf(window).LiV_Set_GUI_OftSelect_LangIETF_Favs->addRow(LanguageBoxCaption(tag), tag);
  // Inserting one entry spares a refill of the boxes, which would clear their selections. Boxes
  // that hold the tag already are left as they are.
  InsertFavouriteIntoLanguageBoxes(window, tag, position);
}

void DeleteIETFFavourite(TFrm_uvo *window) {
  // The row number serves as the position in the stored list, so the two must be in the same
  // order. The language boxes keep their entry until they are filled again; in a settings selector
  // a click with code 2 can now remove it, since the tag is no favourite any more.
  const int row = DeleteSelectedRow(ControlsOf(window).LiV_Set_GUI_OftSelect_LangIETF_Favs);
  // Row -1 means that nothing was selected. The upper bound keeps removeAt within the stored list.
  if (row >= 0 && row < LangIETFFavs().size())
    LangIETFFavs().removeAt(row);
}

namespace {

// A code edit of the "Often used" sheet: the add button shows what the code stands for.
template <class Find, class Caption>
void CodeEdited(TLabeledEdit *edit, TSpeedButton *button, Find find, Caption caption) {
  // Spaces around the code are ignored. A code that `find` does not know gives a null row, which
  // empties the button and disables it, so it cannot show the name of an earlier code.
  const auto *row = find(edit->edit()->text().trimmed());
  button->setText(row ? caption(row) : QString());
  button->setEnabled(row != nullptr);
}

template <class Find, class Subtag>
void AddFavourite(TLabeledEdit *edit, TLanguageListView *list, QStringList &favourites, Find find,
                  Subtag subtag, const std::function<QString(const QString &)> &caption,
                  const std::function<void()> &handOver) {
  // The code is looked up again at the click, as the button keeps just the name and not the row it
  // came from.
  const auto *row = find(edit->edit()->text().trimmed());
  if (!row)
    return;
  // What gets stored is the subtag of the row found and not the typed text, so two spellings that
  // lead to the same row count as one favourite.
  const QString code = subtag(row);
  int at = -1;
  // The loop ends at the first match, as `at` is then no longer negative.
  for (qsizetype i = 0; i < favourites.size() && at < 0; ++i) {
    if (favourites[i].compare(code, Qt::CaseInsensitive) == 0)
      at = int(i);
  }
  // The code goes into the settings and the list together, each time at the end, so their
  // positions stay equal: with 3 favourites before, both get it at 3. `handOver` runs after the
  // append, so that it finds the new code in place.
  if (at < 0) {
    favourites.append(code);
    list->addRow(caption(code), code);
    at = int(favourites.size()) - 1;
    handOver();
  }
  // This works for an old and a new favourite alike: adding a code that is there already just
  // shows its row. It needs the rows in the order of the stored list.
  list->selectRow(at);
  list->setFocus();
}

}  // namespace

void LanguageCodeEdited(TFrm_uvo *window) {
  const TLanguageSettingsControls &ui = ControlsOf(window);
  // The button's text is built with the present codes-first option, which is why SetIETFCodesFirst
  // calls this again.
  CodeEdited(ui.LaE_Set_GUI_OftSelect_LngCode, ui.SpB_Set_GUI_OftSelect_LngCodeAdd, FindISO639Language,
             [](const TLanguage *row) { return LanguageDisplayText(row, GetCodesAtFirstPlace(), false); });
}

void AddFavouriteLanguage(TFrm_uvo *window) {
  const TLanguageSettingsControls &ui = ControlsOf(window);
  // The favourites are passed as a reference into the settings, so AddFavourite changes the stored
  // list itself.
  AddFavourite(ui.LaE_Set_GUI_OftSelect_LngCode, ui.LiV_Set_GUI_OftSelect_LngOften,
               LanguageTagSettings().LanguageFavs, FindISO639Language, LanguageSubtagOf,
               LanguageFavouriteCaption, [] { SetLanguageFavs(QStringLiteral(",")); });
}

void RegionCodeEdited(TFrm_uvo *window) {
  const TLanguageSettingsControls &ui = ControlsOf(window);
  // Works as for the languages, with the region table and its own caption.
  CodeEdited(ui.LaE_Set_GUI_OftSelect_RegionCode, ui.SpB_Set_GUI_OftSelect_RegionCodeAdd, FindRegion,
             [](const TRegion *row) { return RegionDisplayText(row, GetCodesAtFirstPlace()); });
}

void AddFavouriteRegion(TFrm_uvo *window) {
  const TLanguageSettingsControls &ui = ControlsOf(window);
  // The subtag and caption functions must fit the table that `find` searches, as both get or look
  // up its rows.
  AddFavourite(ui.LaE_Set_GUI_OftSelect_RegionCode, ui.LiV_Set_GUI_OftSelect_RegionsOften,
               LanguageTagSettings().RegionFavs, FindRegion, RegionSubtagOf, RegionFavouriteCaption,
               [] { SetRegionFavs(QStringLiteral(",")); });
}

// Switches the controls that depend on the check box and stores the option. It runs for a click on
// the box and during a fill, and in a fill just the first half may take effect.
void SetPreSelection(TFrm_uvo *window, bool on) {
  const TLanguageSettingsControls &ui = ControlsOf(window);
  ui.Pan_Set_Disc2mkv_PreSelLangs->setEnabled(on);
  ui.SpB_Set_Disc2mkv_PreSelLangs_Add->setEnabled(on);
  ui.SpB_Set_Disc2mkv_PreSelLangs_Del->setEnabled(on);
  SetControlEnabled(ui.LiV_Set_Disc2mkv_PreSelLangs, on, false);
  // DeleteSelectedRow goes by the selection, so with the option off no row is left that it could
  // remove.
  if (!on)
    ui.LiV_Set_Disc2mkv_PreSelLangs->clearSelection();
  // A fill sets the check box from the setting, so writing it back then would be pointless and
  // could store a state between two steps.
  if (!filling)
    Disc2mkvSettings().UsePreSelectLangs = on;
}

void AddPreSelectedLanguage(TFrm_uvo *window) {
  const TLanguage *row = PickLanguageFromDialog();
  // Without a language from the dialog nothing changes.
  if (!row)
    return;
  const QString code = LanguageSubtagOf(row);
  // Compared without regard to case, so a code from the settings in other case also counts as
  // present and gets no second row.
  if (PreSelectedLanguages().contains(code, Qt::CaseInsensitive))
    return;
  // Stored and listed at the same end, which keeps row n and entry n the same language.
  PreSelectedLanguages().append(code);
  ControlsOf(window).LiV_Set_Disc2mkv_PreSelLangs->addRow(PreSelectionCaption(code), code);
}

void DeletePreSelectedLanguage(TFrm_uvo *window) {
  // The row is removed from the list first, and its number then removes the same entry from the
  // settings. -1 for no selection removes nothing.
  const int row = DeleteSelectedRow(ControlsOf(window).LiV_Set_Disc2mkv_PreSelLangs);
  if (row >= 0 && row < PreSelectedLanguages().size())
    PreSelectedLanguages().removeAt(row);
}

}  // namespace quillon
