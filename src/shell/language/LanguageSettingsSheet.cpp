#include "shell/language/LanguageSettingsSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "editors/matroska/MatroskaOptions.h"
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsSettings.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/mkvtools/menu/MenuSettings.h"
#include "services/mkvtools/multimkv/MultiMkvSettings.h"
#include "shell/app/ControlRoutines.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/language/LanguageTagService.h"
#include "shell/language/LanguageTagSettings.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

namespace quillon {

namespace {

bool filling = false;

// Sets the filling flag for a scope.
struct FillingScope {
  bool previous = filling;
  FillingScope() { filling = true; }
  ~FillingScope() { filling = previous; }
};

const QString IETFFavs = QStringLiteral("LiV_Set_GUI_OftSelect_LangIETF_Favs");
const QString LngOften = QStringLiteral("LiV_Set_GUI_OftSelect_LngOften");
const QString RegionsOften = QStringLiteral("LiV_Set_GUI_OftSelect_RegionsOften");
const QString PreSelLangs = QStringLiteral("LiV_Set_Disc2mkv_PreSelLangs");
const QString LngCode = QStringLiteral("LaE_Set_GUI_OftSelect_LngCode");
const QString LngCodeAdd = QStringLiteral("SpB_Set_GUI_OftSelect_LngCodeAdd");
const QString RegionCode = QStringLiteral("LaE_Set_GUI_OftSelect_RegionCode");
const QString RegionCodeAdd = QStringLiteral("SpB_Set_GUI_OftSelect_RegionCodeAdd");

TFrm_uvo *WindowOf(QWidget *widget) {
  return qobject_cast<TFrm_uvo *>(widget->window());
}

// Connects a signal to a routine of the window that holds the sender; nothing happens while
// the controls are filled or when the sender is not on the main window.
template <class Sender, class Signal, class Routine>
void OnWindow(Sender *sender, Signal signal, Routine routine) {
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
  auto *layout = new QVBoxLayout(holder);
  layout->setContentsMargins(8, 8, 8, 8);
  return layout;
}

TLanguageListView *ListOf(TFrm_uvo *window, const QString &name) {
  return window->comp<TLanguageListView>(name);
}

// Removes the selected row of a list and selects the row that took its place, or the new last
// row; returns the removed row, -1 when none was selected.
int DeleteSelectedRow(TLanguageListView *list) {
  const int row = list ? list->selectedRow() : -1;
  if (row < 0)
    return -1;
  delete list->takeTopLevelItem(row);
  if (list->topLevelItemCount() > 0)
    list->selectRow(std::min(row, list->topLevelItemCount() - 1));
  return row;
}

// The caption of a favourite language's row.
QString LanguageFavouriteCaption(const QString &code) {
  return LanguageCodeDisplayText(code, false);
}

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
  list->clear();
  QStringList kept;
  for (const QString &code : codes) {
    if (known(code)) {
      kept.append(code);
      list->addRow(caption(code), code);
    }
  }
  return kept;
}

QStringList &PreSelectedLanguages() {
  return Disc2mkvSettings().PreSelectLangsIETF;
}

TLanguageSelectorBinding *BindingOf(const QString &selector) {
  for (TLanguageSelectorBinding &binding : LanguageSelectorBindings()) {
    if (selector == QLatin1String(binding.selector))
      return &binding;
  }
  return nullptr;
}

void SetCaption(QWidget *root, const QString &name, const QString &text) {
  QObject *component = root->findChild<QObject *>(name);
  if (auto *box = qobject_cast<QCheckBox *>(component))
    box->setText(text);
  else if (auto *label = qobject_cast<QLabel *>(component))
    label->setText(text);
  else if (auto *list = qobject_cast<QTreeWidget *>(component))
    list->setHeaderLabel(text);
  else if (auto *edit = qobject_cast<TLabeledEdit *>(component))
    edit->setLabelCaption(text);
}

}  // namespace

// ---- the two widget classes

TLinkLabel::TLinkLabel(QWidget *parent) : QLabel(parent) {
  setCursor(Qt::PointingHandCursor);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, Qt::blue);
  setPalette(colours);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event) {
  QLabel::mouseReleaseEvent(event);
  if (rect().contains(event->position().toPoint()))
    emit mouseUp(this, mouseButtonCode(event->button()));
}

TLanguageListView::TLanguageListView(QWidget *parent) : QTreeWidget(parent) {
  setColumnCount(1);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragDropMode(QAbstractItemView::InternalMove);
  setDefaultDropAction(Qt::MoveAction);
  header()->setStretchLastSection(true);
}

QTreeWidgetItem *TLanguageListView::addRow(const QString &caption, const QString &code) {
  auto *item = new QTreeWidgetItem(this, QStringList{caption});
  item->setData(0, Qt::UserRole, code);
  // Rows can be dragged between rows, never into one.
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
  return item;
}

QString TLanguageListView::codeAt(int row) const {
  const QTreeWidgetItem *item = topLevelItem(row);
  return item ? item->data(0, Qt::UserRole).toString() : QString();
}

QStringList TLanguageListView::codes() const {
  QStringList all;
  for (int i = 0; i < topLevelItemCount(); ++i) all.append(codeAt(i));
  return all;
}

int TLanguageListView::selectedRow() const {
  const QList<QTreeWidgetItem *> selected = selectedItems();
  return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void TLanguageListView::selectRow(int row) {
  if (QTreeWidgetItem *item = topLevelItem(row)) {
    setCurrentItem(item);
    item->setSelected(true);
  }
}

void TLanguageListView::dropEvent(QDropEvent *event) {
  QTreeWidget::dropEvent(event);
  emit reordered();
}

void TLanguageListView::mouseReleaseEvent(QMouseEvent *event) {
  QTreeWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::RightButton)
    return;
  if (QTreeWidgetItem *item = itemAt(event->position().toPoint()))
    emit rightReleasedOnRow(indexOfTopLevelItem(item));
}

// ---- selector bindings

std::array<TLanguageSelectorBinding, 5> &LanguageSelectorBindings() {
  static std::array<TLanguageSelectorBinding, 5> bindings = {{
      {"Lbl_Set_QNs_MatroskaAutoChapLng", "CBE_Set_QNs_MatroskaAutoChapLngIETF", "TaS_Set_ChapMatroska", 128,
       [] { return MatroskaOptions().autoChapLangIETF; },
       [](const QString &tag) { MatroskaOptions().autoChapLangIETF = tag; }},
      {"Lbl_Set_MkT_TagsAutoSimpleTagLng", "CBE_Set_MkT_TagsAutoSimpleTagLngIETF", "TaS_Set_MkT_Tags", 128,
       [] { return TagsSettings().autoSimTagLangIETF; },
       [](const QString &tag) { TagsSettings().autoSimTagLangIETF = tag; }},
      {"Lbl_Set_MkT_Menu_Lng", "CBE_Set_MkT_Menu_LngIETF", "TaS_Set_MkT_Menu", 721,
       [] { return MenuSettings().LngIETF_Chaps_Tags; },
       [](const QString &tag) { MenuSettings().LngIETF_Chaps_Tags = tag; }},
      {"Lbl_Set_MkT_MultiMKV_Lng", "CBE_Set_MkT_MultiMKV_LngIETF", "TaS_Set_MkT_MultiMKV", 721,
       [] { return MultiMkvSettings().LngIETF; },
       [](const QString &tag) { MultiMkvSettings().LngIETF = tag; }},
      {"Lbl_Set_Disc2mkv_Lng", "CBE_Set_Disc2mkv_LngIETF", "TaS_Set_Disc2mkv", 564,
       [] { return Disc2mkvSettings().LngIETF_Chaps_Tags; },
       [](const QString &tag) { Disc2mkvSettings().LngIETF_Chaps_Tags = tag; }},
  }};
  return bindings;
}

QString SelectorSetting(const TLanguageSelectorBinding &binding) {
  return binding.get();
}

void StoreSelectorSetting(TLanguageSelectorBinding &binding, const QString &tag) {
  binding.set(tag);
}

// ---- building

void BuildOftenUsedSheet(QWidget *sheet) {
  auto *layout = qobject_cast<QBoxLayout *>(sheet->layout());
  if (!layout)
    layout = Column(sheet);
  int at = 0;
  const auto place = [&](QWidget *widget) { layout->insertWidget(at++, widget); };

  auto *favourites = new QWidget(sheet);
  auto *favouritesRow = new QHBoxLayout(favourites);
  favouritesRow->setContentsMargins(0, 0, 0, 0);
  auto *ietf = MakeIn<TLanguageListView>(favourites, IETFFavs, favouritesRow);
  ietf->setFixedHeight(130);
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

  auto *pages = sheet->findChild<TPageControl *>(QStringLiteral("PgC_Set_GUI_OftSelect"));
  if (!pages) {
    pages = Make<TPageControl>(sheet, QStringLiteral("PgC_Set_GUI_OftSelect"));
    place(pages);
  }
  // The languages and the regions sheets: options, the favourites list, a code edit and the
  // button that adds the code's language or region.
  const auto codeSheet = [&](const QString &sheetName, int caption,
                             std::initializer_list<const char *> options, const QString &listName,
                             const QString &editName, const QString &buttonName) {
    TTabSheet *inner = AddSheet(pages, sheetName);
    pages->setTabText(pages->indexOf(inner), GetCmpText(caption));
    QVBoxLayout *column = Column(inner);
    for (const char *option : options) MakeIn<QCheckBox>(inner, QLatin1String(option), column);
    auto *row = new QHBoxLayout;
    column->addLayout(row, 1);
    MakeIn<TLanguageListView>(inner, listName, row);
    auto *side = new QVBoxLayout;
    row->addLayout(side);
    auto *edit = AddLabeledEdit(inner, editName);
    side->addWidget(edit);
    auto *button = MakeButton(inner, buttonName, QString(), side);
    button->setEnabled(false);
    button->setMinimumWidth(200);
    side->addStretch(1);
  };
  codeSheet(QStringLiteral("TaS_Set_GUI_OftSelect_Languages"), 129,
            {"ChB_Set_GUI_OftSelect_LngOftenOnly", "ChB_Set_GUI_OftSelect_LngISO3_5"}, LngOften, LngCode,
            LngCodeAdd);
  codeSheet(QStringLiteral("TaS_Set_GUI_OftSelect_Regions"), 131, {"ChB_Set_GUI_OftSelect_RegionsOftenOnly"},
            RegionsOften, RegionCode, RegionCodeAdd);

  // Handlers
  OnWindow(add, &TSpeedButton::clicked, [](TFrm_uvo *window, bool) { AddIETFFavourite(window); });
  OnWindow(del, &TSpeedButton::clicked, [](TFrm_uvo *window, bool) { DeleteIETFFavourite(window); });
  OnWindow(ietf, &TLanguageListView::reordered,
           [](TFrm_uvo *window) { LangIETFFavs() = ListOf(window, IETFFavs)->codes(); });
  OnWindow(codesFirst, &QCheckBox::toggled, [](TFrm_uvo *window, bool on) { SetIETFCodesFirst(window, on); });
  OnWindow(oldCodes, &QCheckBox::toggled, [](TFrm_uvo *, bool on) { SetIETFOldCodes(on); });
  const auto check = [&](const char *name) { return sheet->findChild<QCheckBox *>(QLatin1String(name)); };
  OnWindow(check("ChB_Set_GUI_OftSelect_LngOftenOnly"), &QCheckBox::toggled,
           [](TFrm_uvo *, bool on) { SetLanguagesOftenOnly(on); });
  OnWindow(check("ChB_Set_GUI_OftSelect_LngISO3_5"), &QCheckBox::toggled,
           [](TFrm_uvo *, bool on) { SetUseISO639_3_and_5(on); });
  OnWindow(check("ChB_Set_GUI_OftSelect_RegionsOftenOnly"), &QCheckBox::toggled,
           [](TFrm_uvo *, bool on) { SetRegionsOftenOnly(on); });
  auto *languages = sheet->findChild<TLanguageListView *>(LngOften);
  auto *regions = sheet->findChild<TLanguageListView *>(RegionsOften);
  const auto saveLanguages = [](TFrm_uvo *window) {
    LanguageTagSettings().LanguageFavs = ListOf(window, LngOften)->codes();
    SetLanguageFavs(QStringLiteral(","));
  };
  const auto saveRegions = [](TFrm_uvo *window) {
    LanguageTagSettings().RegionFavs = ListOf(window, RegionsOften)->codes();
    SetRegionFavs(QStringLiteral(","));
  };
  OnWindow(languages, &TLanguageListView::reordered, saveLanguages);
  OnWindow(regions, &TLanguageListView::reordered, saveRegions);
  OnWindow(languages, &TLanguageListView::rightReleasedOnRow, [saveLanguages](TFrm_uvo *window, int row) {
    delete ListOf(window, LngOften)->takeTopLevelItem(row);
    saveLanguages(window);
  });
  OnWindow(regions, &TLanguageListView::rightReleasedOnRow, [saveRegions](TFrm_uvo *window, int row) {
    delete ListOf(window, RegionsOften)->takeTopLevelItem(row);
    saveRegions(window);
  });
  OnWindow(sheet->findChild<TLabeledEdit *>(LngCode)->edit(), &QLineEdit::textChanged,
           [](TFrm_uvo *window, const QString &) { LanguageCodeEdited(window); });
  OnWindow(sheet->findChild<TLabeledEdit *>(RegionCode)->edit(), &QLineEdit::textChanged,
           [](TFrm_uvo *window, const QString &) { RegionCodeEdited(window); });
  OnWindow(sheet->findChild<TSpeedButton *>(LngCodeAdd), &TSpeedButton::clicked,
           [](TFrm_uvo *window, bool) { AddFavouriteLanguage(window); });
  OnWindow(sheet->findChild<TSpeedButton *>(RegionCodeAdd), &TSpeedButton::clicked,
           [](TFrm_uvo *window, bool) { AddFavouriteRegion(window); });
}

QComboBox *AddSettingsLanguageSelector(QWidget *sheet, const TLanguageSelectorBinding &binding) {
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
  label->setBuddy(selector);
  layout->insertWidget(0, holder);
  const QString name = QLatin1String(binding.selector);
  OnWindow(label, &TLinkLabel::mouseUp, [name](TFrm_uvo *window, QObject *, int button) {
    PickSettingsLanguageTag(window, name, button);
  });
  OnWindow(selector, &QComboBox::activated,
           [name](TFrm_uvo *window, int) { StoreSettingsLanguageTag(window, name); });
  return selector;
}

void AddPreSelectionControls(QWidget *sheet) {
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
  auto *list = MakeIn<TLanguageListView>(panel, PreSelLangs, panel->layout());
  list->setFixedHeight(120);
  panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto *buttons = new QVBoxLayout;
  auto *add =
      MakeButton(panel, QStringLiteral("SpB_Set_Disc2mkv_PreSelLangs_Add"), QStringLiteral("+"), buttons);
  auto *del = MakeButton(panel, QStringLiteral("SpB_Set_Disc2mkv_PreSelLangs_Del"), QStringLiteral("\u2212"),
                         buttons);
  buttons->addStretch(1);
  BoxOf(panel)->addLayout(buttons);
  layout->insertWidget(std::min(1, layout->count()), holder);
  // The dependent controls follow the box also while the page is filled.
  QObject::connect(on, &QCheckBox::toggled, on, [on](bool checked) {
    if (TFrm_uvo *window = WindowOf(on))
      SetPreSelection(window, checked);
  });
  OnWindow(add, &TSpeedButton::clicked, [](TFrm_uvo *window, bool) { AddPreSelectedLanguage(window); });
  OnWindow(del, &TSpeedButton::clicked, [](TFrm_uvo *window, bool) { DeletePreSelectedLanguage(window); });
  OnWindow(list, &TLanguageListView::reordered,
           [](TFrm_uvo *window) { PreSelectedLanguages() = ListOf(window, PreSelLangs)->codes(); });
}

void BuildLanguageSettingsControls(QWidget *settingsPage) {
  const auto sheet = [&](const char *name) {
    return settingsPage->findChild<QWidget *>(QLatin1String(name));
  };
  if (QWidget *oftenUsed = sheet("TaS_Set_GUI_OftenSelections"))
    BuildOftenUsedSheet(oftenUsed);
  for (const TLanguageSelectorBinding &binding : LanguageSelectorBindings()) {
    if (QWidget *holder = sheet(binding.sheet))
      AddSettingsLanguageSelector(holder, binding);
  }
  if (QWidget *disc = sheet("TaS_Set_Disc2mkv"))
    AddPreSelectionControls(disc);
  RecaptionLanguageSettings(settingsPage);
}

// ---- filling and captions

bool LanguageSettingsFilling() {
  return filling;
}

void RecaptionLanguageSettings(QWidget *window) {
  if (!window)
    return;
  SetCaption(window, IETFFavs, GetCmpText(Cmp::IetfLanguageFavorites));
  SetCaption(window, QStringLiteral("ChB_Set_GUI_OftSelect_IETFCodesFirst"),
             GetCmpText(Cmp::IetfCodesFirstPlace));
  SetCaption(window, QStringLiteral("ChB_Set_GUI_OftSelect_IETFOldCodes"),
             GetCmpText(Cmp::AllowDeprecatedIetfCodes));
  SetCaption(window, QStringLiteral("ChB_Set_GUI_OftSelect_LngOftenOnly"),
             GetCmpText(Cmp::OnlyIncludeOftenUsedLanguages));
  SetCaption(window, QStringLiteral("ChB_Set_GUI_OftSelect_LngISO3_5"),
             GetCmpText(Cmp::ActivateLanguageCodesIso639));
  SetCaption(window, LngOften, GetCmpText(Cmp::OftenUsedLanguages));
  SetCaption(window, LngCode, GetCmpText(Cmp::LanguageCode));
  SetCaption(window, QStringLiteral("ChB_Set_GUI_OftSelect_RegionsOftenOnly"),
             GetCmpText(Cmp::OnlyIncludeOftenUsedRegions));
  SetCaption(window, RegionsOften, GetCmpText(Cmp::OftenUsedRegionsCountries));
  SetCaption(window, RegionCode, GetCmpText(Cmp::CountryCode));
  SetCaption(window, QStringLiteral("ChB_Set_Disc2mkv_PreSelLangs"),
             GetCmpText(Cmp::TracksPreSelectionBasedLanguage));
  SetCaption(window, PreSelLangs, GetCmpText(Cmp::SelectedLanguages));
  if (auto *pages = window->findChild<TPageControl *>(QStringLiteral("PgC_Set_GUI_OftSelect"))) {
    for (const auto &[sheetName, caption] : {std::pair{"TaS_Set_GUI_OftSelect_Languages", 129},
                                             std::pair{"TaS_Set_GUI_OftSelect_Regions", 131}}) {
      if (auto *inner = window->findChild<QWidget *>(QLatin1String(sheetName)))
        pages->setTabText(pages->indexOf(inner), GetCmpText(caption));
    }
  }
  for (const TLanguageSelectorBinding &binding : LanguageSelectorBindings())
    SetCaption(window, QLatin1String(binding.label), GetCmpText(binding.caption));
}

void FillLanguageSettingsControls(TFrm_uvo *window) {
  if (!window)
    return;
  FillingScope scope;
  RecaptionLanguageSettings(window);
  const auto setChecked = [&](const char *name, bool on) {
    if (auto *box = window->comp<QCheckBox>(QLatin1String(name)))
      box->setChecked(on);
  };
  setChecked("ChB_Set_GUI_OftSelect_IETFCodesFirst", GetCodesAtFirstPlace());
  setChecked("ChB_Set_GUI_OftSelect_IETFOldCodes", GetIETFOldCodes());
  setChecked("ChB_Set_GUI_OftSelect_LngOftenOnly", GetLanguagesOftenOnly());
  setChecked("ChB_Set_GUI_OftSelect_LngISO3_5", GetUseISO639_3_and_5());
  setChecked("ChB_Set_GUI_OftSelect_RegionsOftenOnly", GetRegionsOftenOnly());

  if (auto *list = ListOf(window, IETFFavs)) {
    list->clear();
    for (const QString &tag : LangIETFFavs()) list->addRow(LanguageBoxCaption(tag), tag);
  }
  // The favourite languages and regions keep only the codes the tables know, in their order.
  if (auto *list = ListOf(window, LngOften)) {
    LanguageTagSettings().LanguageFavs = ListKnownFavourites(
        list, LanguageFavs(), [](const QString &code) { return FindISO639Language(code) != nullptr; },
        LanguageFavouriteCaption);
    SetLanguageFavs(QStringLiteral(","));
  }
  if (auto *list = ListOf(window, RegionsOften)) {
    LanguageTagSettings().RegionFavs = ListKnownFavourites(
        list, RegionFavs(), [](const QString &code) { return FindRegion(code) != nullptr; },
        RegionFavouriteCaption);
    SetRegionFavs(QStringLiteral(","));
  }
  LanguageCodeEdited(window);
  RegionCodeEdited(window);

  for (const TLanguageSelectorBinding &binding : LanguageSelectorBindings())
    SelectLanguageTagInComboBox(window->comp<QComboBox>(QLatin1String(binding.selector)),
                                SelectorSetting(binding), true);

  setChecked("ChB_Set_Disc2mkv_PreSelLangs", Disc2mkvSettings().UsePreSelectLangs);
  if (auto *list = ListOf(window, PreSelLangs)) {
    list->clear();
    for (const QString &code : PreSelectedLanguages()) list->addRow(PreSelectionCaption(code), code);
  }
  SetPreSelection(window, Disc2mkvSettings().UsePreSelectLangs);
}

// ---- the routines

void StoreSettingsLanguageTag(TFrm_uvo *window, const QString &selector) {
  TLanguageSelectorBinding *binding = BindingOf(selector);
  auto *box = window ? window->comp<QComboBox>(selector) : nullptr;
  if (!binding || !box || filling)
    return;
  StoreSelectorSetting(*binding, LanguageTagOfEntry(box, box->currentIndex()));
}

void PickSettingsLanguageTag(TFrm_uvo *window, const QString &selector, int button) {
  auto *box = window ? window->comp<QComboBox>(selector) : nullptr;
  if (!box)
    return;
  const QString selected = LanguageTagOfEntry(box, box->currentIndex());
  if (button == 2) {
    if (selected.isEmpty() || IsLangIETFFavorite(selected))
      return;
    const int row = box->currentIndex();
    box->removeItem(row);
    box->setCurrentIndex(box->count() > 0 ? std::min(row, box->count() - 1) : -1);
    StoreSettingsLanguageTag(window, selector);
    return;
  }
  ShowBCP47Dialog(button == 1 ? selected : QString());
  const QString tag = GetBCP47DialogResult();
  if (tag.isEmpty())
    return;
  SelectLanguageTagInComboBox(box, tag, true);
  StoreSettingsLanguageTag(window, selector);
}

void SetIETFCodesFirst(TFrm_uvo *window, bool codesFirst) {
  SetCodesAtFirstPlace(codesFirst);
  RecaptionLanguageBoxes(window);
  const auto recaption = [&](const QString &name, const std::function<QString(const QString &)> &caption) {
    if (TLanguageListView *list = ListOf(window, name)) {
      for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setText(0, caption(list->codeAt(i)));
    }
  };
  recaption(IETFFavs, LanguageBoxCaption);
  recaption(PreSelLangs, PreSelectionCaption);
  recaption(LngOften, LanguageFavouriteCaption);
  recaption(RegionsOften, RegionFavouriteCaption);
  LanguageCodeEdited(window);
  RegionCodeEdited(window);
}

void AddIETFFavourite(TFrm_uvo *window) {
  ShowBCP47Dialog(QString());
  const QString tag = GetBCP47DialogResult();
  if (tag.isEmpty() || IsLangIETFFavorite(tag))
    return;
  LangIETFFavs().append(tag);
  const int position = int(LangIETFFavs().size()) - 1;
  if (TLanguageListView *list = ListOf(window, IETFFavs))
    list->addRow(LanguageBoxCaption(tag), tag);
  InsertFavouriteIntoLanguageBoxes(window, tag, position);
}

void DeleteIETFFavourite(TFrm_uvo *window) {
  const int row = DeleteSelectedRow(ListOf(window, IETFFavs));
  if (row >= 0 && row < LangIETFFavs().size())
    LangIETFFavs().removeAt(row);
}

namespace {

// A code edit of the "Often used" sheet: the add button shows what the code stands for.
template <class Find, class Caption>
void CodeEdited(TFrm_uvo *window, const QString &editName, const QString &buttonName, Find find,
                Caption caption) {
  auto *edit = window->comp<TLabeledEdit>(editName);
  auto *button = window->comp<TSpeedButton>(buttonName);
  if (!edit || !button)
    return;
  const auto *row = find(edit->edit()->text().trimmed());
  button->setText(row ? caption(row) : QString());
  button->setEnabled(row != nullptr);
}

template <class Find, class Subtag>
void AddFavourite(TFrm_uvo *window, const QString &editName, const QString &listName, QStringList &favourites,
                  Find find, Subtag subtag, const std::function<QString(const QString &)> &caption,
                  const std::function<void()> &handOver) {
  auto *edit = window->comp<TLabeledEdit>(editName);
  TLanguageListView *list = ListOf(window, listName);
  const auto *row = edit ? find(edit->edit()->text().trimmed()) : nullptr;
  if (!row || !list)
    return;
  const QString code = subtag(row);
  int at = -1;
  for (qsizetype i = 0; i < favourites.size() && at < 0; ++i) {
    if (favourites[i].compare(code, Qt::CaseInsensitive) == 0)
      at = int(i);
  }
  if (at < 0) {
    favourites.append(code);
    list->addRow(caption(code), code);
    at = int(favourites.size()) - 1;
    handOver();
  }
  list->selectRow(at);
  list->setFocus();
}

}  // namespace

void LanguageCodeEdited(TFrm_uvo *window) {
  CodeEdited(window, LngCode, LngCodeAdd, FindISO639Language,
             [](const TLanguage *row) { return LanguageDisplayText(row, GetCodesAtFirstPlace(), false); });
}

void AddFavouriteLanguage(TFrm_uvo *window) {
  AddFavourite(window, LngCode, LngOften, LanguageTagSettings().LanguageFavs, FindISO639Language,
               LanguageSubtagOf, LanguageFavouriteCaption, [] { SetLanguageFavs(QStringLiteral(",")); });
}

void RegionCodeEdited(TFrm_uvo *window) {
  CodeEdited(window, RegionCode, RegionCodeAdd, FindRegion,
             [](const TRegion *row) { return RegionDisplayText(row, GetCodesAtFirstPlace()); });
}

void AddFavouriteRegion(TFrm_uvo *window) {
  AddFavourite(window, RegionCode, RegionsOften, LanguageTagSettings().RegionFavs, FindRegion, RegionSubtagOf,
               RegionFavouriteCaption, [] { SetRegionFavs(QStringLiteral(",")); });
}

void SetPreSelection(TFrm_uvo *window, bool on) {
  for (const char *name : {"Pan_Set_Disc2mkv_PreSelLangs", "SpB_Set_Disc2mkv_PreSelLangs_Add",
                           "SpB_Set_Disc2mkv_PreSelLangs_Del"}) {
    if (auto *widget = window->comp<QWidget>(QLatin1String(name)))
      widget->setEnabled(on);
  }
  if (TLanguageListView *list = ListOf(window, PreSelLangs)) {
    SetControlEnabled(list, on, false);
    if (!on)
      list->clearSelection();
  }
  if (!filling)
    Disc2mkvSettings().UsePreSelectLangs = on;
}

void AddPreSelectedLanguage(TFrm_uvo *window) {
  const TLanguage *row = PickLanguageFromDialog();
  TLanguageListView *list = ListOf(window, PreSelLangs);
  if (!row || !list)
    return;
  const QString code = LanguageSubtagOf(row);
  if (PreSelectedLanguages().contains(code, Qt::CaseInsensitive))
    return;
  PreSelectedLanguages().append(code);
  list->addRow(PreSelectionCaption(code), code);
}

void DeletePreSelectedLanguage(TFrm_uvo *window) {
  const int row = DeleteSelectedRow(ListOf(window, PreSelLangs));
  if (row >= 0 && row < PreSelectedLanguages().size())
    PreSelectedLanguages().removeAt(row);
}

}  // namespace quillon
