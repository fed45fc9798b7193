/*
 * Runs the modal dialog in which a BCP 47 language tag is typed as text or put together from
 * components. Both ways meet in ValidateAndShow: a component handler changes the working tag
 * FLanguage and the text is rewritten from it, while typed text is parsed and replaces FLanguage
 * when it is valid or empty, after which RefreshComponentControls brings the controls into line.
 * The parse also leaves three cached texts (tag, canonical form, extended language form) that the
 * normalization menu and OK use. PrepareShowing loads a tag, Act_OKExecute puts the outcome into
 * FResult, and any other ending empties it. Models and fixed rows must exist before the lists are
 * filled, and the lists before the working tag is shown.
 */
#include "shell/language/LanguageTagDialog.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "services/language/LanguageTagSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

// The drop-down lists show this many entries at a time.
constexpr int kVisibleEntries = 30;

// Pictures of the dialog: 0 add, 1 delete, 2 valid and OK, 3 warning, 4 invalid and Cancel,
// 5 information.
QIcon DialogImage(int index) {
  QStyle *style = QApplication::style();
  switch (index) {
    case 3:
      return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case 4:
      return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case 5:
      return style->standardIcon(QStyle::SP_MessageBoxInformation);
    // Pictures 0, 1 and 2 leave the switch here and are painted from the table below. The index
    // goes into that table unchecked, so callers have to stay within 0 to 5, and a new picture
    // needs either a case above or a further table row in sequence.
    default:
      break;
  }
  static const struct {
    QRgb color;
    const char *glyph;
  } painted[] = {{0x2E7D32, "+"}, {0xC62828, "\u2715"}, {0x2E7D32, "\u2713"}};
  QPixmap pixmap(16, 16);
  // A new pixmap has undefined contents, so it is cleared before the glyph is drawn on it.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(14);
  painter.setFont(font);
  // The table's colours have a zero alpha byte. QColor built from a QRgb ignores alpha and is
  // opaque, so the glyph is visible; QColor::fromRgba would make it fully transparent.
  painter.setPen(QColor(painted[index].color));
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUtf8(painted[index].glyph));
  return QIcon(pixmap);
}

QString Text(const char *name, const char *english) {
  return Bcp47DialogText(QLatin1String(name), QString::fromUtf8(english));
}

QLabel *MakeLabel(QWidget *parent, const char *name) {
  auto *label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

QToolButton *MakeRowButton(QWidget *parent, const QString &name, int image) {
  auto *button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(DialogImage(image));
  button->setFixedSize(24, 24);
  button->setAutoRaise(true);
  return button;
}

// May yield null, which Recaption tests before it uses the row.
const TLanguage *UndeterminedRow() {
  return FindISO639Language(QStringLiteral("und"));
}

}  // namespace

// Creates the dialog without showing it, at the bounds that StoreBounds wrote to
// LanguageTagSettings. The constructor has already set a minimum size, so a stored size below 600
// by 510 is raised to that. Whether the position still lies on a screen is checked later, in
// PrepareShowing.
std::unique_ptr<TLanguageTagDialogView> CreateBCP47Dialog() {
  auto dialog = std::make_unique<TFormBCP47>();
  const QString fontName = WindowStateOf(MainWindow).Options.FontName;
  dialog->setFont(QFont(fontName.isEmpty() ? QStringLiteral("Arial") : fontName, 9));
  const TLanguageTagSettings &bounds = LanguageTagSettings();
  dialog->move(bounds.FormLeft, bounds.FormTop);
  dialog->resize(bounds.FormWidth, bounds.FormHeight);
  if (MainWindow) {
    if (auto *images = ImageListOf(MainWindow, kImL16))
      dialog->setWindowIcon(images->icon(27));
  }
  return dialog;
}

// The order matters. FLanguage is set first because the handlers dereference it unchecked.
// BuildForm creates the models and the fixed rows that FillLists writes to, and the menu actions
// that SetNormalizationMenu checks. Recaption comes last because it also changes the text of an
// entry in the filled language list.
TFormBCP47::TFormBCP47(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormBCP47"));
  setWindowTitle(QStringLiteral("BCP 47"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setMinimumSize(600, 510);
  FLanguage = ParseLanguageTag(QString());
  BuildForm();
  FillLists(true, true, true, true);
  SetNormalizationMenu();
  Recaption();
}

TFormBCP47::~TFormBCP47() = default;

// ---- building

QComboBox *TFormBCP47::MakeList(QWidget *parent, const QString &name, TLanguageListModel *model) {
  auto *list = new QComboBox(parent);
  list->setObjectName(name);
  list->setModel(model);
  list->setMaxVisibleItems(kVisibleEntries);
  // Measuring thousands of entries for the box's own width would cost every layout; the box
  // takes its width from the layout and the drop-down from FitDropDownWidth.
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  list->setMinimumContentsLength(12);
  // With uniform sizes the view measures one entry and takes its height for the rest, which keeps
  // opening a list of thousands of entries quick.
  if (auto *view = qobject_cast<QListView *>(list->view()))
    view->setUniformItemSizes(true);
  return list;
}

// Creates the controls without captions or list entries; Recaption and FillLists supply those. The
// models come first because MakeList attaches them, and the section panels come before the AddRow
// calls that fill them. The dialog owns the models made here, while the added rows of variants and
// extensions get models of their own.
void TFormBCP47::BuildForm() {
  FLanguageModel = new TLanguageListModel(this);
  FExtLangModel = new TLanguageListModel(this);
  FScriptModel = new TLanguageListModel(this);
  FRegionModel = new TLanguageListModel(this);
  FVariantModel = new TLanguageListModel(this);
  FExtensionModel = new TLanguageListModel(this);
  FGrandfatheredModel = new TLanguageListModel(this);

  auto *form = new QVBoxLayout(this);
  form->setContentsMargins(8, 8, 8, 8);

  Lbl_Edit = MakeLabel(this, "Lbl_Edit");
  QFont bold = Lbl_Edit->font();
  bold.setBold(true);
  Lbl_Edit->setFont(bold);
  form->addWidget(Lbl_Edit);

  auto *freeRow = new QHBoxLayout;
  Lbl_FreeInput = MakeLabel(this, "Lbl_FreeInput");
  CoB_FreeInput = new QComboBox(this);
  CoB_FreeInput->setObjectName(QStringLiteral("CoB_FreeInput"));
  CoB_FreeInput->setEditable(true);
  CoB_FreeInput->setInsertPolicy(QComboBox::NoInsert);
  // Inline completion would show a history entry while the typed text is what gets checked.
  CoB_FreeInput->setCompleter(nullptr);
  freeRow->addWidget(Lbl_FreeInput);
  freeRow->addWidget(CoB_FreeInput, 1);
  form->addLayout(freeRow);
  Lbl_FreeInput->setBuddy(CoB_FreeInput);

  auto *divider = new QHBoxLayout;
  DiB_Individual = MakeLabel(this, "DiB_Individual");
  auto *line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  divider->addWidget(DiB_Individual);
  divider->addWidget(line, 1);
  form->addLayout(divider);

  ScB_Comps = new QScrollArea(this);
  ScB_Comps->setObjectName(QStringLiteral("ScB_Comps"));
  ScB_Comps->setWidgetResizable(true);
  ScB_Comps->setFrameShape(QFrame::NoFrame);
  auto *comps = new QWidget(ScB_Comps);
  auto *grid = new QGridLayout(comps);
  grid->setContentsMargins(0, 0, 4, 0);
  // The entry controls start 15 pixels after the widest label.
  grid->setHorizontalSpacing(15);
  grid->setColumnStretch(1, 1);
  int row = 0;
  // Places a label and its control in the next grid row and counts on. The sections pass top =
  // true so that their label stays beside the first row when the panel grows downwards.
  const auto addRow = [&](QLabel *label, QWidget *control, bool top = false) {
    grid->addWidget(label, row, 0, top ? Qt::AlignTop | Qt::AlignLeft : Qt::AlignVCenter | Qt::AlignLeft);
    grid->addWidget(control, row, 1);
    label->setBuddy(control);
    ++row;
  };
  Lbl_Language = MakeLabel(comps, "Lbl_Language");
  CoB_Language = MakeList(comps, QStringLiteral("CoB_Language"), FLanguageModel);
  addRow(Lbl_Language, CoB_Language);
  Lbl_ExtLang = MakeLabel(comps, "Lbl_ExtLang");
  CoB_ExtLang = MakeList(comps, QStringLiteral("CoB_ExtLang"), FExtLangModel);
  addRow(Lbl_ExtLang, CoB_ExtLang);
  Lbl_Script = MakeLabel(comps, "Lbl_Script");
  CoB_Script = MakeList(comps, QStringLiteral("CoB_Script"), FScriptModel);
  addRow(Lbl_Script, CoB_Script);
  Lbl_Region = MakeLabel(comps, "Lbl_Region");
  CoB_Region = MakeList(comps, QStringLiteral("CoB_Region"), FRegionModel);
  addRow(Lbl_Region, CoB_Region);

  // AddRow casts the layout of these panels to QVBoxLayout without a check, so a section has to
  // keep this kind of layout.
  const auto makeSection = [&](const char *name) {
    auto *panel = new QWidget(comps);
    panel->setObjectName(QLatin1String(name));
    auto *rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    return panel;
  };
  Lbl_Variants = MakeLabel(comps, "Lbl_Variants");
  Pan_Variants = makeSection("Pan_Variants");
  addRow(Lbl_Variants, Pan_Variants, true);
  Lbl_Extensions = MakeLabel(comps, "Lbl_Extensions");
  Pan_Extensions = makeSection("Pan_Extensions");
  addRow(Lbl_Extensions, Pan_Extensions, true);
  Lbl_PrivateUse = MakeLabel(comps, "Lbl_PrivateUse");
  Pan_PrivateUse = makeSection("Pan_PrivateUse");
  addRow(Lbl_PrivateUse, Pan_PrivateUse, true);

  auto *grandfatheredLine = new QFrame(comps);
  grandfatheredLine->setObjectName(QStringLiteral("DB_Grandfathered"));
  grandfatheredLine->setFrameShape(QFrame::HLine);
  grandfatheredLine->setFrameShadow(QFrame::Sunken);
  grid->addWidget(grandfatheredLine, row++, 0, 1, 2);
  Lbl_Grandfathered = MakeLabel(comps, "Lbl_Grandfathered");
  CoB_Grandfathered = MakeList(comps, QStringLiteral("CoB_Grandfathered"), FGrandfatheredModel);
  addRow(Lbl_Grandfathered, CoB_Grandfathered);
  // After the last addRow the counter points at an empty row. Giving that row the stretch lets it
  // take up spare height, so the controls stay together at the top.
  grid->setRowStretch(row, 1);
  ScB_Comps->setWidget(comps);
  form->addWidget(ScB_Comps, 1);

  // The fixed row of each section; its button adds rows.
  for (Section section : {Section::Variants, Section::Extensions, Section::PrivateUse}) AddRow(section);

  Lbl_StatusSection = MakeLabel(this, "Lbl_StatusSection");
  Lbl_StatusSection->setFont(bold);
  form->addWidget(Lbl_StatusSection);
  Pan_Status = new QWidget(this);
  Pan_Status->setObjectName(QStringLiteral("Pan_Status"));
  FStatusLayout = new QGridLayout(Pan_Status);
  FStatusLayout->setContentsMargins(0, 0, 0, 0);
  // Grid row 0 holds the fixed status line, and AddStatusRow appends below it from row 1. The text
  // column takes the spare width so that long messages have room before they wrap.
  FStatusLayout->setColumnStretch(2, 1);
  Lbl_Status = MakeLabel(Pan_Status, "Lbl_Status");
  Img_Status = MakeLabel(Pan_Status, "Img_Status");
  Img_Status->setFixedSize(16, 16);
  Lbl_StatusInfo = MakeLabel(Pan_Status, "Lbl_StatusInfo");
  Lbl_StatusInfo->setWordWrap(true);
  FStatusLayout->addWidget(Lbl_Status, 0, 0, Qt::AlignTop);
  FStatusLayout->addWidget(Img_Status, 0, 1, Qt::AlignTop);
  FStatusLayout->addWidget(Lbl_StatusInfo, 0, 2);
  form->addWidget(Pan_Status);

  auto *buttons = new QHBoxLayout;
  SpB_Normalization = new QToolButton(this);
  SpB_Normalization->setObjectName(QStringLiteral("SpB_Normalization"));
  SpB_Normalization->setMinimumWidth(180);
  SpB_Normalization->setMinimumHeight(28);
  SpB_Normalization->setPopupMode(QToolButton::InstantPopup);
  PoM_Normalization = new QMenu(SpB_Normalization);
  PoM_Normalization->setObjectName(QStringLiteral("PoM_Normalization"));
  const auto item = [&](const char *name) {
    QAction *action = PoM_Normalization->addAction(QString());
    action->setObjectName(QLatin1String(name));
    return action;
  };
  Mit_CanonicalOnce = item("Mit_CanonicalOnce");
  Mit_ExtLangOnce = item("Mit_ExtLangOnce");
  PoM_Normalization->addSeparator();
  Mit_CanonicalAuto = item("Mit_CanonicalAuto");
  Mit_ExtLangAuto = item("Mit_ExtLangAuto");
  Mit_NoNormalization = item("Mit_NoNormalization");
  // An action group is exclusive by default, so checking one of the three automatic choices
  // unchecks the other two. The two "once" actions stay out of it because they are commands, not
  // states.
  auto *radio = new QActionGroup(this);
  for (QAction *choice : {Mit_CanonicalAuto, Mit_ExtLangAuto, Mit_NoNormalization}) {
    choice->setCheckable(true);
    radio->addAction(choice);
  }
  SpB_Normalization->setMenu(PoM_Normalization);
  buttons->addWidget(SpB_Normalization);
  buttons->addStretch(1);
  SpB_OK = new QPushButton(DialogImage(2), QString(), this);
  SpB_OK->setObjectName(QStringLiteral("SpB_OK"));
  SpB_OK->setMinimumSize(120, 28);
  SpB_OK->setDefault(true);
  SpB_Cancel = new QPushButton(DialogImage(4), QString(), this);
  SpB_Cancel->setObjectName(QStringLiteral("SpB_Cancel"));
  SpB_Cancel->setMinimumSize(120, 28);
  // Push buttons in a dialog become the default button when they get the focus. Switching that off
  // for Cancel leaves the Enter key with OK.
  SpB_Cancel->setAutoDefault(false);
  buttons->addWidget(SpB_OK);
  buttons->addWidget(SpB_Cancel);
  form->addLayout(buttons);

  // Handlers. Lists react to the user's choices only (activated); edits to typing only.
  connect(CoB_FreeInput->lineEdit(), &QLineEdit::textEdited, this, [this] { CoB_FreeInputChange(); });
  connect(CoB_FreeInput, &QComboBox::activated, this, [this] { CoB_FreeInputChange(); });
  connect(CoB_Language, &QComboBox::activated, this, &TFormBCP47::CoB_LanguageChange);
  connect(CoB_ExtLang, &QComboBox::activated, this, &TFormBCP47::CoB_ExtLangChange);
  connect(CoB_Script, &QComboBox::activated, this, &TFormBCP47::CoB_ScriptChange);
  connect(CoB_Region, &QComboBox::activated, this, &TFormBCP47::CoB_RegionChange);
  connect(CoB_Grandfathered, &QComboBox::activated, this, &TFormBCP47::CoB_GrandfatheredChange);
  // The numbers handed over are the codes of the normalization settings: 1 for the canonical form,
  // 2 for the extended language form and 0 for none. SetNormalizationMenu reads the same codes
  // back.
  connect(Mit_CanonicalOnce, &QAction::triggered, this, [this] { Mit_Normalization_OnceClick(1); });
  connect(Mit_ExtLangOnce, &QAction::triggered, this, [this] { Mit_Normalization_OnceClick(2); });
  connect(Mit_CanonicalAuto, &QAction::triggered, this, [this] { Mit_Normalization_AutoClick(1); });
  connect(Mit_ExtLangAuto, &QAction::triggered, this, [this] { Mit_Normalization_AutoClick(2); });
  connect(Mit_NoNormalization, &QAction::triggered, this, [this] { Mit_Normalization_AutoClick(0); });
  connect(SpB_OK, &QPushButton::clicked, this, &TFormBCP47::Act_OKExecute);
  connect(SpB_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Collects the options shared by the lists. The restriction to favourites is not set here, because
// languages and regions have separate switches for it; FillLists adds it to a copy for each of the
// two.
TLanguageListOptions TFormBCP47::ListOptions() const {
  TLanguageListOptions options;
  options.codesFirst = GetCodesAtFirstPlace();
  options.oldCodes = GetIETFOldCodes();
  options.iso639_3_and_5 = GetUseISO639_3_and_5();
  return options;
}

// Refills the chosen groups of lists from the current settings. "others" covers extended
// languages, variants and grandfathered tags; "scripts" covers scripts and extension identifiers.
// Refilling loses what the boxes showed and drops added rows, so once a tag is being edited
// RefreshComponentControls has to follow, as Changed does.
void TFormBCP47::FillLists(bool languages, bool regions, bool others, bool scripts) {
  TLanguageListOptions options = ListOptions();
  if (languages) {
    TLanguageListOptions often = options;
    often.oftenOnly = GetLanguagesOftenOnly();
    FLanguageModel->setEntries(LanguageListEntries(often, FavouriteLanguageRows()));
    FitDropDownWidth(CoB_Language, FLanguageModel);
  }
  if (regions) {
    TLanguageListOptions often = options;
    often.oftenOnly = GetRegionsOftenOnly();
    FRegionModel->setEntries(RegionListEntries(often, FavouriteRegionRows()));
    FitDropDownWidth(CoB_Region, FRegionModel);
  }
  if (others) {
    FExtLangModel->setEntries(ExtLangListEntries(options));
    FitDropDownWidth(CoB_ExtLang, FExtLangModel);
    FVariantModel->setEntries(VariantListEntries(options));
    FGrandfatheredModel->setEntries(GrandfatheredListEntries(options));
    FitDropDownWidth(CoB_Grandfathered, FGrandfatheredModel);
    // Added rows hold their own copies of the entries, which are out of date now. They are
    // dropped, and RefreshComponentControls later makes as many as the tag needs from the refilled
    // model. The fixed row's drop-down is measured afterwards because AddRow passes its width on
    // to new rows.
    SetRowCount(Section::Variants, 1);
    FitDropDownWidth(FVariantRows.front().list, FVariantModel);
  }
  if (scripts) {
    FScriptModel->setEntries(ScriptListEntries(options));
    FitDropDownWidth(CoB_Script, FScriptModel);
    FExtensionModel->setEntries(ExtensionListEntries(options));
    SetRowCount(Section::Extensions, 1);
    FitDropDownWidth(FExtensionRows.front().list, FExtensionModel);
  }
  // A refilled model can leave a box without a current entry. Entry 0 stands for "nothing chosen",
  // which is also why the searches below start at entry 1.
  for (QComboBox *list : {CoB_Language, CoB_ExtLang, CoB_Script, CoB_Region, CoB_Grandfathered}) {
    if (list->currentIndex() < 0)
      list->setCurrentIndex(0);
  }
}

void TFormBCP47::FitDropDownWidths() {
  FitDropDownWidth(CoB_Language, FLanguageModel);
  FitDropDownWidth(CoB_ExtLang, FExtLangModel);
  FitDropDownWidth(CoB_Script, FScriptModel);
  FitDropDownWidth(CoB_Region, FRegionModel);
  FitDropDownWidth(CoB_Grandfathered, FGrandfatheredModel);
  // Rows are measured with their own model, since a variant row may carry an extra entry that the
  // other rows lack. Private-use rows have no list and are left out.
  for (std::vector<TComponentRow> *rows : {&FVariantRows, &FExtensionRows}) {
    for (TComponentRow &row : *rows) FitDropDownWidth(row.list, row.model);
  }
}

// Sets the minimum width of the drop-down view, not of the box. The 8 pixels are margin, and 24
// more are added when the list has to scroll. A widest text of 300 pixels gives 308 with 30
// entries and 332 with 31.
void TFormBCP47::FitDropDownWidth(QComboBox *list, const TLanguageListModel *model) {
  const QFontMetrics metrics(list->font());
  int width = model->widestText([&](const QString &text) { return metrics.horizontalAdvance(text); }) + 8;
  if (model->count() > list->maxVisibleItems())
    width += 24;
  list->view()->setMinimumWidth(width);
}

// ---- validation

void TFormBCP47::SetFreeInputText(const QString &text) {
  // Not user input: setting the text starts no validation (the handlers follow typing only).
  CoB_FreeInput->setEditText(text);
}

// The one place where a change from either side takes effect. With fromFreeInput the text in the
// box is the source; otherwise FLanguage is, and the box is overwritten with its text. Handlers of
// component controls must pass false: true would parse the old text and could rebuild the rows
// whose signal is still running.
void TFormBCP47::ValidateAndShow(bool fromFreeInput) {
  QString text;
  if (fromFreeInput) {
    text = CoB_FreeInput->currentText();
  } else {
    text = FLanguage->GetTagText();
    SetFreeInputText(text);
  }
  // A tag put together from components is parsed again from its text, so that validity, warnings
  // and normalized forms come from the same parser as for typed input. FLanguage itself keeps the
  // chosen components even if their combination is invalid.
  std::unique_ptr<TLanguageBCP47> parsed = ParseLanguageTag(text);
  SpB_OK->setEnabled(parsed->Valid);
  ShowTagStatus(*parsed);
  if (parsed->Valid) {
    FTagText = parsed->GetTagText();
    FCanonicalText = parsed->CanonicalForm;
    FExtLangText = parsed->ExtLangForm;
  } else {
    // Empty texts mark an invalid tag for the other methods: EnableNormalizationOnceItems then
    // finds no difference and disables both items, the menu handlers leave the typed text alone,
    // and AddToFreeInputHistory ignores the tag.
    FTagText.clear();
    FCanonicalText.clear();
    FExtLangText.clear();
  }
  // A typed invalid text leaves the components as they were, so that the user does not lose
  // them while typing; an emptied input clears them.
  if (fromFreeInput && (parsed->Valid || text.isEmpty())) {
    FLanguage = std::move(parsed);
    RefreshComponentControls();
  }
  EnableNormalizationOnceItems();
}

// Rebuilds the lines below the fixed status line. A valid tag with one information text and two
// warnings gives row 1 "Information:", row 2 "Warning(s):" and row 3 with an empty caption, so
// that the warnings read as one group.
void TFormBCP47::ShowTagStatus(const TLanguageBCP47 &tag) {
  for (const std::vector<QWidget *> &row : FStatusRows)
    for (QWidget *widget : row) delete widget;
  // AddStatusRow takes its row number from the size of this list. Without clearing it, the next
  // lines would start further down and the deleted widgets would be deleted a second time.
  FStatusRows.clear();
  if (tag.Valid) {
    Lbl_StatusInfo->setText(Text("rsvalidlanguagetag", "The language tag is valid."));
    Img_Status->setPixmap(DialogImage(2).pixmap(16, 16));
    if (!tag.Information.isEmpty())
      AddStatusRow(Text("rslbl_infomation", "Information:"), 5, tag.Information);
    for (qsizetype i = 0; i < tag.Warnings.size(); ++i)
      AddStatusRow(i == 0 ? Text("rslbl_warnings", "Warning(s):") : QString(), 3, tag.Warnings[i]);
  } else {
    Lbl_StatusInfo->setText(Text("rsnovalidlanguagetag", "The language tag is not valid."));
    Img_Status->setPixmap(DialogImage(4).pixmap(16, 16));
    AddStatusRow(Text("rslbl_parsererror", "Parser error:"), 4, tag.ParserError);
  }
}

void TFormBCP47::AddStatusRow(const QString &caption, int image, const QString &text) {
  // Grid row 0 belongs to the fixed status line, so the first added line gets row 1. The same
  // number ends the object names of its three widgets.
  const int row = int(FStatusRows.size()) + 1;
  const QString number = QString::number(row);
  auto *captionLabel = new QLabel(caption, Pan_Status);
  captionLabel->setObjectName(QStringLiteral("Lbl_StatusCaption") + number);
  auto *imageLabel = new QLabel(Pan_Status);
  imageLabel->setObjectName(QStringLiteral("Img_Status") + number);
  imageLabel->setPixmap(DialogImage(image).pixmap(16, 16));
  imageLabel->setFixedSize(16, 16);
  auto *textLabel = new QLabel(text, Pan_Status);
  textLabel->setObjectName(QStringLiteral("Lbl_StatusText") + number);
  textLabel->setWordWrap(true);
  textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  FStatusLayout->addWidget(captionLabel, row, 0, Qt::AlignTop);
  FStatusLayout->addWidget(imageLabel, row, 1, Qt::AlignTop);
  FStatusLayout->addWidget(textLabel, row, 2);
  FStatusRows.push_back({captionLabel, imageLabel, textLabel});
}

// A "once" item is offered when its form differs from the tag in more than letter case: EN-us
// against en-US leaves it disabled. It compares the cached texts, so it has to run after
// ValidateAndShow has set them.
void TFormBCP47::EnableNormalizationOnceItems() {
  Mit_CanonicalOnce->setEnabled(FCanonicalText.toLower() != FTagText.toLower());
  Mit_ExtLangOnce->setEnabled(FExtLangText.toLower() != FTagText.toLower());
}

// Keeps the history sorted and free of duplicates, ignoring case. With "de" and "fr" present, "en"
// passes "de", stops at "fr" and goes in at position 1; "DE" is found equal and changes nothing.
void TFormBCP47::AddToFreeInputHistory(const QString &tag) {
  if (tag.isEmpty())
    return;
  int position = 0;
  for (; position < CoB_FreeInput->count(); ++position) {
    const int order = QString::compare(CoB_FreeInput->itemText(position), tag, Qt::CaseInsensitive);
    if (order == 0)
      return;
    if (order > 0)
      break;
  }
  // Inserting into an empty combo box makes the new item current and overwrites the edit text. The
  // text is saved and put back so that adding to the history leaves the input as it was.
  const QString current = CoB_FreeInput->currentText();
  CoB_FreeInput->insertItem(position, tag);
  SetFreeInputText(current);
}

// ---- the controls from the working tag

void TFormBCP47::SelectEntryOrExtra(QComboBox *list, TLanguageListModel *model, const void *row,
                                    const QString &extraText,
                                    const std::function<bool(const void *)> &matches) {
  // Looks for the wanted entry, and shows it as an extra entry at position 1 if the list lacks it,
  // as can happen with a list cut down to favourites. The search includes an existing extra, which
  // is kept when it is itself the match.
  for (int i = 1; i < model->count(); ++i) {
    if (!matches(model->entry(i).row))
      continue;
    // The match is a regular entry, so the extra is no longer needed. Removing it moves the later
    // entries up by one: a match found at 7 is selected at 6.
    if (model->hasExtra() && i != 1) {
      model->removeExtra();
      --i;
    }
    list->setCurrentIndex(i);
    return;
  }
  model->setExtra(extraText, row);
  list->setCurrentIndex(1);
}

void TFormBCP47::SelectByRow(QComboBox *list, const TLanguageListModel *model,
                             const std::function<bool(const void *)> &matches) {
  // For the lists of extended languages, scripts and extension identifiers, which are filled
  // without the favourites restriction and get no extra entry. Without a match the box keeps its
  // selection.
  for (int i = 1; i < model->count(); ++i) {
    if (matches(model->entry(i).row)) {
      list->setCurrentIndex(i);
      return;
    }
  }
}

// Carries the working tag over into the component controls, the opposite direction to the
// handlers. It also sets the value of each row, because ApplyRowsToTag later rebuilds a whole
// section from those values, not from what the controls show.
void TFormBCP47::RefreshComponentControls() {
  // While this is set, ExtensionsChange and Edt_PrivateUseChange return at once, so that filling
  // the fields cannot write half-updated rows back into the tag being read here.
  FUpdating = true;
  const bool codesFirst = GetCodesAtFirstPlace();
  const TLanguageBCP47 &tag = *FLanguage;

  if (tag.Language.isEmpty()) {
    FLanguageModel->removeExtra();
    CoB_Language->setCurrentIndex(0);
  } else {
    const TLanguage *row = tag.LanguageRow ? tag.LanguageRow : FindISO639Language(tag.Language);
    SelectEntryOrExtra(CoB_Language, FLanguageModel, row, LanguageDisplayText(row, codesFirst, false),
                       [&](const void *entry) {
                         return LanguageMatchesCode(static_cast<const TLanguage *>(entry), tag.Language);
                       });
  }

  if (tag.ExtLang.isEmpty()) {
    CoB_ExtLang->setCurrentIndex(0);
  } else {
    SelectByRow(CoB_ExtLang, FExtLangModel, [&](const void *entry) {
      return QString::fromUtf8(static_cast<const TExtLang *>(entry)->Code)
                 .compare(tag.ExtLang, Qt::CaseInsensitive) == 0;
    });
  }

  if (tag.Script.isEmpty()) {
    CoB_Script->setCurrentIndex(0);
  } else {
    SelectByRow(CoB_Script, FScriptModel, [&](const void *entry) {
      return QString::fromUtf8(static_cast<const TScript *>(entry)->Code)
                 .compare(tag.Script, Qt::CaseInsensitive) == 0;
    });
  }

  if (tag.Region.isEmpty()) {
    FRegionModel->removeExtra();
    CoB_Region->setCurrentIndex(0);
  } else {
    const TRegion *row = tag.RegionRow ? tag.RegionRow : FindRegion(tag.Region);
    SelectEntryOrExtra(CoB_Region, FRegionModel, row, RegionDisplayText(row, codesFirst),
                       [&](const void *entry) {
                         return RegionMatchesCode(static_cast<const TRegion *>(entry), tag.Region);
                       });
  }

  // One row per variant but at least one, since the fixed row carries the add button: three
  // variants give three rows, none still gives one. The row count is settled before the loop,
  // because adding rows can move the vector's elements and would break the references taken there.
  SetRowCount(Section::Variants, std::max<int>(1, int(tag.Variants.size())));
  if (tag.Variants.isEmpty()) {
    TComponentRow &fixed = FVariantRows.front();
    fixed.model->removeExtra();
    fixed.list->setCurrentIndex(0);
    fixed.value.clear();
  }
  for (qsizetype i = 0; i < tag.Variants.size(); ++i) {
    TComponentRow &row = FVariantRows[size_t(i)];
    // QList::value gives null for an index outside the list, so a tag with fewer rows than
    // variants is covered; the variant is then looked up by its code.
    const TVariant *variant = tag.VariantRows.value(i);
    if (variant == nullptr)
      variant = FindVariant(tag.Variants[i]);
    row.value = tag.Variants[i];
    // Comparing addresses is enough here, because the copied entry lists of added rows still refer
    // to the same variant records.
    SelectEntryOrExtra(row.list, row.model, variant, VariantDisplayText(variant, codesFirst),
                       [&](const void *entry) { return entry == variant; });
  }

  SetRowCount(Section::Extensions, std::max<int>(1, int(tag.Extensions.size())));
  if (tag.Extensions.isEmpty()) {
    TComponentRow &fixed = FExtensionRows.front();
    fixed.list->setCurrentIndex(0);
    fixed.edit->clear();
    fixed.value.clear();
  }
  for (qsizetype i = 0; i < tag.Extensions.size(); ++i) {
    TComponentRow &row = FExtensionRows[size_t(i)];
    const QString &extension = tag.Extensions[i];
    row.value = extension;
    SelectByRow(row.list, row.model, [&](const void *entry) {
      return QString::fromUtf8(static_cast<const TExtensions *>(entry)->Singleton)
                 .compare(extension.left(1), Qt::CaseInsensitive) == 0;
    });
    // The identifier is one character followed by a hyphen, so the field gets the text from the
    // third character on. For "u-co-phonebk" the list shows "u" and the field "co-phonebk";
    // ExtensionsChange joins them again.
    row.edit->setText(extension.mid(2));
  }

  SetRowCount(Section::PrivateUse, std::max<int>(1, int(tag.PrivateUse.size())));
  if (tag.PrivateUse.isEmpty()) {
    FPrivateUseRows.front().edit->clear();
    FPrivateUseRows.front().value.clear();
  }
  for (qsizetype i = 0; i < tag.PrivateUse.size(); ++i) {
    FPrivateUseRows[size_t(i)].value = tag.PrivateUse[i];
    FPrivateUseRows[size_t(i)].edit->setText(tag.PrivateUse[i]);
  }

  if (tag.Grandfathered.isEmpty()) {
    FGrandfatheredModel->removeExtra();
    CoB_Grandfathered->setCurrentIndex(0);
  } else {
    const TGrandfathered *row =
        tag.GrandfatheredRow ? tag.GrandfatheredRow : FindGrandfathered(tag.Grandfathered);
    SelectEntryOrExtra(CoB_Grandfathered, FGrandfatheredModel, row, GrandfatheredDisplayText(row, codesFirst),
                       [&](const void *entry) {
                         return QString::fromUtf8(static_cast<const TGrandfathered *>(entry)->Tag)
                                    .compare(tag.Grandfathered, Qt::CaseInsensitive) == 0;
                       });
  }
  FUpdating = false;
}

// ---- rows

std::vector<TFormBCP47::TComponentRow> &TFormBCP47::RowsOf(Section section) {
  switch (section) {
    case Section::Variants:
      return FVariantRows;
    case Section::Extensions:
      return FExtensionRows;
    case Section::PrivateUse:
      break;
  }
  return FPrivateUseRows;
}

// The first row of a section becomes its fixed row, with the form's shared model and the add
// button. Later rows get a delete button and, where they have a list, a model of their own, so
// that an extra entry in one row does not appear in the others. A new row has an empty value and
// does not touch the tag until the user fills it in.
void TFormBCP47::AddRow(Section section) {
  std::vector<TComponentRow> &rows = RowsOf(section);
  const bool fixed = rows.empty();
  QWidget *panel = section == Section::Variants     ? Pan_Variants
                   : section == Section::Extensions ? Pan_Extensions
                                                    : Pan_PrivateUse;
  TComponentRow row;
  row.holder = new QWidget(panel);
  auto *line = new QHBoxLayout(row.holder);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(4);
  switch (section) {
    case Section::Variants: {
      row.model = fixed ? FVariantModel : new TLanguageListModel(row.holder);
      if (!fixed) {
        // The fixed row's model serves as the template. Its extra entry at position 1 belongs to
        // the variant shown in that row, so the copy goes without it.
        TLanguageListEntries entries = FVariantModel->entries();
        if (FVariantModel->hasExtra())
          entries.remove(1);
        row.model->setEntries(entries);
      }
      row.list = MakeList(row.holder, QString(), row.model);
      if (!fixed)
        row.list->view()->setMinimumWidth(FVariantRows.front().list->view()->minimumWidth());
      row.list->setCurrentIndex(0);
      line->addWidget(row.list, 1);
      // The handlers capture the control, not the row or its index. Rows move when the vector
      // grows or an earlier row is deleted, so the handler finds its row again by comparing this
      // pointer.
      QComboBox *list = row.list;
      connect(list, &QComboBox::activated, this,
              [this, list](int index) { CoB_VariantsChange(list, index); });
      break;
    }
    case Section::Extensions: {
      row.model = fixed ? FExtensionModel : new TLanguageListModel(row.holder);
      if (!fixed)
        row.model->setEntries(FExtensionModel->entries());
      row.list = MakeList(row.holder, QString(), row.model);
      row.list->setFixedWidth(140);
      if (!fixed)
        row.list->view()->setMinimumWidth(FExtensionRows.front().list->view()->minimumWidth());
      row.list->setCurrentIndex(0);
      row.edit = new QLineEdit(row.holder);
      line->addWidget(row.list);
      line->addWidget(row.edit, 1);
      QComboBox *list = row.list;
      QLineEdit *edit = row.edit;
      connect(list, &QComboBox::activated, this, [this, list] { ExtensionsChange(list); });
      connect(edit, &QLineEdit::textEdited, this, [this, edit] { ExtensionsChange(edit); });
      break;
    }
    case Section::PrivateUse: {
      row.edit = new QLineEdit(row.holder);
      line->addWidget(row.edit, 1);
      QLineEdit *edit = row.edit;
      connect(edit, &QLineEdit::textEdited, this, [this, edit] { Edt_PrivateUseChange(edit); });
      break;
    }
  }
  if (fixed) {
    const char *name = section == Section::Variants     ? "SpB_VariantsAdd"
                       : section == Section::Extensions ? "SpB_ExtensionsAdd"
                                                        : "SpB_PrivateUseAdd";
    row.button = MakeRowButton(row.holder, QLatin1String(name), 0);
    connect(row.button, &QToolButton::clicked, this, [this, section] { AddRow(section); });
  } else {
    // The button gets no name here; RenameRows names it by position, as it does for the lists and
    // fields of the row.
    row.button = MakeRowButton(row.holder, QString(), 1);
    QToolButton *button = row.button;
    connect(button, &QToolButton::clicked, this, [this, section, button] { DeleteRow(section, button); });
  }
  line->addWidget(row.button);
  static_cast<QVBoxLayout *>(panel->layout())->addWidget(row.holder);
  rows.push_back(row);
  RenameRows(section);
  UpdateAddButton(section);
}

// The search starts at 1 because row 0 is the fixed row, whose button adds. The row leaves the
// vector before ApplyRowsToTag runs, so the tag is rebuilt without its value.
void TFormBCP47::DeleteRow(Section section, QToolButton *button) {
  std::vector<TComponentRow> &rows = RowsOf(section);
  for (size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].button != button)
      continue;
    // Taken before the erase, after which rows[i] is the following row or lies past the end.
    QWidget *holder = rows[i].holder;
    rows.erase(rows.begin() + qsizetype(i));
    holder->hide();
    // The click comes from a button inside this holder, so deleting it at once would destroy the
    // sender during its own signal. It is hidden first so that the gap closes immediately.
    holder->deleteLater();
    RenameRows(section);
    UpdateAddButton(section);
    ApplyRowsToTag(section);
    ValidateAndShow(false);
    return;
  }
}

// Rows are named by their position so that each control can be found: the fixed row keeps the
// names of the form (CoB_Variants, Edt_Extensions, ...), added row n gets the same name with n
// appended and its delete button "SpB_VariantsDel" + n.
void TFormBCP47::RenameRows(Section section) {
  std::vector<TComponentRow> &rows = RowsOf(section);
  const QString list =
      section == Section::Variants ? QStringLiteral("CoB_Variants") : QStringLiteral("CoB_Extensions");
  const QString edit =
      section == Section::Extensions ? QStringLiteral("Edt_Extensions") : QStringLiteral("Edt_PrivateUse");
  const QString del = section == Section::Variants     ? QStringLiteral("SpB_VariantsDel")
                      : section == Section::Extensions ? QStringLiteral("SpB_ExtensionsDel")
                                                       : QStringLiteral("SpB_PrivateUseDel");
  for (size_t i = 0; i < rows.size(); ++i) {
    const QString suffix = i == 0 ? QString() : QString::number(i);
    if (rows[i].list)
      rows[i].list->setObjectName(list + suffix);
    if (rows[i].edit)
      rows[i].edit->setObjectName(edit + suffix);
    if (i > 0)
      rows[i].button->setObjectName(del + suffix);
  }
}

// The limit governs the add button alone. SetRowCount does not apply it, so a typed tag with more
// parts still gets a row for each of them. The section needs its fixed row before this is called.
void TFormBCP47::UpdateAddButton(Section section) {
  std::vector<TComponentRow> &rows = RowsOf(section);
  const size_t limit = section == Section::Variants     ? MaxVariantRows
                       : section == Section::Extensions ? MaxExtensionRows
                                                        : MaxPrivateUseRows;
  rows.front().button->setEnabled(rows.size() < limit);
}

void TFormBCP47::SetRowCount(Section section, int count) {
  std::vector<TComponentRow> &rows = RowsOf(section);
  while (int(rows.size()) < count) AddRow(section);
  // The second condition keeps the fixed row even for a count of 0.
  while (int(rows.size()) > count && rows.size() > 1) {
    // Deletes the row's controls and its own model along with the holder. This is done at once, so
    // it must not be reached from a signal of such a row; the row handlers keep to that by calling
    // ValidateAndShow(false), which does not refresh the controls.
    delete rows.back().holder;
    rows.pop_back();
  }
  UpdateAddButton(section);
}

// A row without a complete choice contributes an empty string, so the list has as many values as
// the section has rows.
QStringList TFormBCP47::RowValues(Section section) {
  const std::vector<TComponentRow> &rows = RowsOf(section);
  QStringList values;
  for (const TComponentRow &row : rows) values.append(row.value);
  return values;
}

void TFormBCP47::ApplyRowsToTag(Section section) {
  const QStringList values = RowValues(section);
  switch (section) {
    case Section::Variants:
      FLanguage->SetVariants(values);
      break;
    case Section::Extensions:
      FLanguage->SetExtensions(values);
      break;
    case Section::PrivateUse:
      FLanguage->SetPrivateUse(values);
      break;
  }
}

// ---- handlers

void TFormBCP47::CoB_FreeInputChange() {
  ValidateAndShow(true);
}

// The extra entry stands for the tag's own language and goes once the user picks something else.
// Its removal moves the entries behind it up by one, so a choice at 5 is now at 4 and the index is
// read from the box again. Picking entry 1 while the extra is there keeps it.
void TFormBCP47::CoB_LanguageChange(int index) {
  if (FLanguageModel->hasExtra() && index != 1) {
    FLanguageModel->removeExtra();
    index = CoB_Language->currentIndex();
  }
  FLanguage->SetLanguageRow(FLanguageModel->rowAt<TLanguage>(index));
  ValidateAndShow(false);
}

void TFormBCP47::CoB_ExtLangChange(int index) {
  const TExtLang *row = FExtLangModel->rowAt<TExtLang>(index);
  // The record and the code are two fields of the tag and are set together, so that the parsed
  // record of an earlier choice does not stay beside a new code. A null record clears both.
  FLanguage->ExtLangRow = row;
  FLanguage->ExtLang = row ? QString::fromUtf8(row->Code) : QString();
  ValidateAndShow(false);
}

void TFormBCP47::CoB_ScriptChange(int index) {
  const TScript *row = FScriptModel->rowAt<TScript>(index);
  FLanguage->ScriptRow = row;
  FLanguage->Script = row ? QString::fromUtf8(row->Code) : QString();
  ValidateAndShow(false);
}

void TFormBCP47::CoB_RegionChange(int index) {
  if (FRegionModel->hasExtra() && index != 1) {
    FRegionModel->removeExtra();
    index = CoB_Region->currentIndex();
  }
  const TRegion *row = FRegionModel->rowAt<TRegion>(index);
  FLanguage->RegionRow = row;
  FLanguage->Region = RegionSubtagOf(row);
  ValidateAndShow(false);
}

void TFormBCP47::CoB_VariantsChange(QComboBox *list, int index) {
  for (TComponentRow &row : FVariantRows) {
    if (row.list != list)
      continue;
    if (row.model->hasExtra() && index != 1) {
      row.model->removeExtra();
      index = list->currentIndex();
    }
    const TVariant *variant = row.model->rowAt<TVariant>(index);
    row.value = variant ? QString::fromUtf8(variant->Code) : QString();
  }
  ApplyRowsToTag(Section::Variants);
  ValidateAndShow(false);
}

// Serves both the list and the field of an extension row. A value arises when both are filled, "u"
// and "co-phonebk" giving "u-co-phonebk"; with one of them missing the row counts as empty.
void TFormBCP47::ExtensionsChange(QWidget *control) {
  if (FUpdating)
    return;
  for (TComponentRow &row : FExtensionRows) {
    if (row.list != control && row.edit != control)
      continue;
    const TExtensions *identifier = row.model->rowAt<TExtensions>(row.list->currentIndex());
    const QString subtags = row.edit->text();
    row.value = identifier && !subtags.isEmpty()
                    ? QString::fromUtf8(identifier->Singleton) + QLatin1Char('-') + subtags
                    : QString();
  }
  ApplyRowsToTag(Section::Extensions);
  ValidateAndShow(false);
}

void TFormBCP47::Edt_PrivateUseChange(QLineEdit *edit) {
  if (FUpdating)
    return;
  for (TComponentRow &row : FPrivateUseRows) {
    if (row.edit == edit)
      row.value = edit->text();
  }
  ApplyRowsToTag(Section::PrivateUse);
  ValidateAndShow(false);
}

void TFormBCP47::CoB_GrandfatheredChange(int index) {
  if (FGrandfatheredModel->hasExtra() && index != 1) {
    FGrandfatheredModel->removeExtra();
    index = CoB_Grandfathered->currentIndex();
  }
  const TGrandfathered *row = FGrandfatheredModel->rowAt<TGrandfathered>(index);
  FLanguage->GrandfatheredRow = row;
  FLanguage->Grandfathered = row ? QString::fromUtf8(row->Tag) : QString();
  ValidateAndShow(false);
}

// Puts the chosen form into the input and validates it like typed text, so the components follow.
// The choice is also kept in the "once" setting, which Act_OKExecute hands to
// NormalizedDialogResult. Without a normalized form the text stays as it is.
void TFormBCP47::Mit_Normalization_OnceClick(int once) {
  SetNormalizationOnce(once);
  const QString form = once == 1 ? FCanonicalText : FExtLangText;
  if (!form.isEmpty())
    SetFreeInputText(form);
  ValidateAndShow(true);
}

void TFormBCP47::Mit_Normalization_AutoClick(int automatic) {
  // Choosing an automatic mode, or none, cancels an earlier "once" choice, so that the two do not
  // both reach NormalizedDialogResult.
  SetNormalizationOnce(0);
  SetNormalizationAuto(automatic);
  SetNormalizationMenu();
  if (automatic == 0)
    return;
  // An invalid tag has no normalised form: the typed text stays rather than being wiped out.
  const QString form = automatic == 1 ? FCanonicalText : FExtLangText;
  if (!form.isEmpty())
    SetFreeInputText(form);
  ValidateAndShow(true);
}

// Shows the stored mode as the checked item. setChecked does not emit triggered, so this does not
// run Mit_Normalization_AutoClick again.
void TFormBCP47::SetNormalizationMenu() {
  switch (GetNormalizationAuto()) {
    case 1:
      Mit_CanonicalAuto->setChecked(true);
      break;
    case 2:
      Mit_ExtLangAuto->setChecked(true);
      break;
    default:
      Mit_NoNormalization->setChecked(true);
      break;
  }
}

// Nothing happens while OK is disabled, that is while the last validated tag is invalid, even if
// the slot is called directly.
void TFormBCP47::Act_OKExecute() {
  if (!SpB_OK->isEnabled())
    return;
  AddToFreeInputHistory(FTagText);
  // The result has to be ready before accept(), which ends the modal loop, and the "once" choice
  // may be reset only after it has been read here. It holds for a single confirmation, while the
  // automatic mode persists.
  FResult = NormalizedDialogResult(GetNormalizationOnce(), GetNormalizationAuto(), FTagText, FCanonicalText,
                                   FExtLangText);
  SetNormalizationOnce(0);
  accept();
}

// ---- showing and closing

void TFormBCP47::PrepareShowing(const QString &tag) {
  // The drop-downs are as wide as their widest entry in the dialog's font.
  if (font() != FLayoutFont) {
    FLayoutFont = font();
    FitDropDownWidths();
  }
  SetFreeInputText(tag);
  // Setting the text triggers no handler, so the validation is called explicitly. It loads the tag
  // into the components and refreshes the cached texts.
  ValidateAndShow(true);
  // After an invalid tag FLanguage is still the previous one and may be valid, but FTagText is
  // empty by then and AddToFreeInputHistory ignores it.
  if (FLanguage->Valid)
    AddToFreeInputHistory(FTagText);
  FResult.clear();
  // Stored bounds from another screen set-up could put the dialog out of reach.
  const QRect frame(pos(), size());
  // Tests a point near the top left corner of the frame, where the dialog can be grabbed. With one
  // screen 1920 pixels wide, a stored position of 3000, 200 tests 3040, 210 and finds no screen,
  // so the dialog is centred; one that merely sticks out on the right stays where it is.
  if (!QGuiApplication::screenAt(frame.topLeft() + QPoint(40, 10))) {
    QScreen *screen = MainWindow ? MainWindow->screen() : QGuiApplication::primaryScreen();
    if (screen) {
      const QRect available = screen->availableGeometry();
      move(available.center() - QPoint(width() / 2, height() / 2));
    }
  }
  CoB_FreeInput->setFocus();
  // With the whole text selected, typing replaces the tag at once.
  CoB_FreeInput->lineEdit()->selectAll();
}

// Returns when the dialog is closed. The outcome is in FResult: the tag chosen with OK, or empty
// for any other ending.
void TFormBCP47::ShowWithTag(const QString &tag) {
  PrepareShowing(tag);
  if (Dialogs().showModalDialog(*this) != QDialog::Accepted)
    FResult.clear();
  StoreBounds();
}

// Accepting, cancelling and closing the window all pass through here. The bounds are stored before
// QDialog::done hides the dialog, and a result is dropped unless OK was pressed.
void TFormBCP47::done(int result) {
  if (result != QDialog::Accepted)
    FResult.clear();
  StoreBounds();
  QDialog::done(result);
}

// Position with the window frame, size without it. StoreBounds saves the same pair and
// CreateBCP47Dialog restores it with move and resize, so the dialog does not drift from one use to
// the next.
QRect TFormBCP47::Bounds() const {
  return QRect(pos(), size());
}

void TFormBCP47::StoreBounds() {
  TLanguageTagSettings &bounds = LanguageTagSettings();
  bounds.FormLeft = x();
  bounds.FormTop = y();
  bounds.FormWidth = width();
  bounds.FormHeight = height();
}

// Refills just the lists that depend on the changed setting. The old-codes option leaves out
// scripts and extension identifiers, while the order of code and name affects the text of every
// list.
void TFormBCP47::Changed(TBcp47Change change) {
  switch (change) {
    case TBcp47Change::IETFOldCodes:
      FillLists(true, true, true, false);
      break;
    case TBcp47Change::CodesAtFirstPlace:
      FillLists(true, true, true, true);
      break;
    case TBcp47Change::LanguagesOftenOnly:
    case TBcp47Change::UseISO639_3_and_5:
    case TBcp47Change::LanguageFavs:
      FillLists(true, false, false, false);
      break;
    case TBcp47Change::RegionsOftenOnly:
    case TBcp47Change::RegionFavs:
      FillLists(false, true, false, false);
      break;
    case TBcp47Change::NormalizationAuto:
      SetNormalizationMenu();
      // No list was refilled, so the controls still show the working tag and need no refresh.
      return;
  }
  // The refilled lists show the working tag again.
  RefreshComponentControls();
}

void TFormBCP47::Translate(const QString &) {
  Recaption();
}

// Fetches the captions anew, both at the end of the constructor and after a change of the
// interface language. The language list must be filled by then, because the entry for "und" gets
// its new text in place, without a refill that would lose the selection.
void TFormBCP47::Recaption() {
  Lbl_Edit->setText(Text("rslbl_editlanguage", "Edit language"));
  Lbl_FreeInput->setText(Text("rslbl_freeinput", "Free-form input"));
  DiB_Individual->setText(Text("rsdib_individual", "Individually selected components"));
  Lbl_Language->setText(Text("rslbl_language", "Language:"));
  Lbl_ExtLang->setText(Text("rslbl_extlang", "Extended language:"));
  Lbl_Script->setText(Text("rslbl_script", "Script:"));
  Lbl_Region->setText(Text("rslbl_region", "Region:"));
  Lbl_Variants->setText(Text("rslbl_variants", "Variants:"));
  Lbl_Extensions->setText(Text("rslbl_extensions", "Extensions:"));
  Lbl_PrivateUse->setText(Text("rslbl_privateuse", "Private use:"));
  Lbl_Grandfathered->setText(Text("rslbl_grandfathered", "Grandfathered:"));
  Lbl_StatusSection->setText(Text("rslbl_statussection", "Status"));
  Lbl_Status->setText(Text("rslbl_status", "Status:"));
  SpB_OK->setText(Text("rsspb_ok", "OK"));
  SpB_Cancel->setText(Text("rsspb_cancel", "Cancel"));
  SpB_Normalization->setText(Text("rsspb_normalization", "Replace with normalized form"));
  Mit_CanonicalOnce->setText(Text("rsmit_canonicalonce", "Replace with canonical form once"));
  Mit_ExtLangOnce->setText(Text("rsmit_extlangonce", "Replace with extended language subtags form once"));
  Mit_CanonicalAuto->setText(Text("rsmit_canonicalauto", "Always automatically replace with canonical form"));
  Mit_ExtLangAuto->setText(
      Text("rsmit_extlangauto", "Always automatically replace with extended language subtags form"));
  Mit_NoNormalization->setText(Text("rsmit_nonormalization", "No normalization"));
  // The name of "und" is a translated text.
  if (const TLanguage *und = UndeterminedRow())
    FLanguageModel->setTextOfRow(und, LanguageDisplayText(und, GetCodesAtFirstPlace(), false));
}

}  // namespace quillon
