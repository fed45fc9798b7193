// The chapter naming sheet of the chapter settings page control: name lines, numbering, action
// range, name list, the Matroska panel (skip rules, names to replace, new displays, display
// languages) and the multiAVCHD panel (name lines 2 to 4, thumbnail line).
#include "editors/naming/ChapNamingPage.h"

#include "headless/texts/TextCatalogue.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/texts/Recaption.h"
#include "shell/window/PageBuilding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <tuple>
#include <utility>

namespace quillon {

namespace {

// Puts a vertical layout on a panel, with no margins of its own. The sheet's layout already keeps
// 6 pixels at its edges, so margins here would indent the panel's rows against the rows around it.
QVBoxLayout *Column(QWidget *holder) {
  auto *layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  return layout;
}

// Appends an empty row at the foot of `column`, so the order of the Row calls is the order of the
// rows on screen. The row joins the column before it is filled, which lets Qt place its widgets
// under the column's holder.
QHBoxLayout *Row(QVBoxLayout *column) {
  auto *row = new QHBoxLayout;
  row->setSpacing(4);
  column->addLayout(row);
  return row;
}

// Makes one control, appends it to the row and returns it with its own type, so callers can go on
// setting it up. With `stretch` 0 the control gets no share of the row's spare width; rows that
// must stay left-aligned end in addStretch(1) instead.
template <class T>
T *Put(QWidget *parent, QHBoxLayout *row, const char *name, const QString &text = {}, int stretch = 0) {
  auto *control = Make<T>(parent, QLatin1String(name));
  // Only buttons, check boxes and plain labels take the text. For other types, such as combo and
  // spin boxes, the branch is not compiled, so a text passed for them is dropped without an error.
  // The label test is for the exact type: a class derived from QLabel would stay blank.
  if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_same_v<T, QLabel>) {
    if (!text.isEmpty())
      control->setText(text);
  }
  row->addWidget(control, stretch);
  return control;
}

// A small favourites button beside a name line, on its own panel as small buttons are.
TSpeedButton *FavButton(QWidget *parent, QHBoxLayout *row, const char *name) {
  TSpeedButton *button = MakePanelButton(parent, QLatin1String(name));
  button->setText(QStringLiteral("★"));
  SetCatalogueText(button, TTextProperty::Hint, QStringLiteral("{OpenTextFavorites}"));
  // The row takes the button's panel, not the button: a layout reparents what it is given, so
  // adding the button itself would pull it out of its panel.
  row->addWidget(button->parentWidget());
  return button;
}

// A button that reports the released mouse button and the modifiers.
TSpeedButton *ActionButton(QWidget *parent, QHBoxLayout *row, const char *name, const QString &text) {
  // Stretch 1 together with the expanding policy below makes the buttons of one row share its
  // width, and a lone button fill it.
  auto *button = Put<TSpeedButton>(parent, row, name, text, 1);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setAutoRaise(false);  // framed: these are the sheet's push buttons, not bar buttons
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return button;
}

// The controls of the two editor panels, until the sheet's controls are put together.
struct TAvchdPanel {
  TPanel *panel;
  QLabel *linesLabel;
  QCheckBox *lines[4];
  TLabeledEdit *names[3];
  TSpeedButton *favorites[3];
  QCheckBox *thumbnailUse;
  QComboBox *thumbnailLine;
};

// Holds bare pointers and deletes nothing, so it can be returned and copied freely before its
// fields go into the sheet's struct.
struct TMatroskaPanel {
  TPanel *panel;
  QCheckBox *skipHidden;
  QCheckBox *skipDisabled;
  QLabel *replaceLabel;
  QComboBox *replace;
  QCheckBox *newDisplay;
  QLabel *languagesDivider;
  QLabel *languageLabel;
  QComboBox *languages;
  TSpeedButton *setLanguages;
  TSpeedButton *setLanguagesExit;
  TSpeedButton *setAll;
};

// Builds the panel at the current end of `column`, so the place of the call decides where it
// appears. All controls are made as children of the panel, so hiding the panel hides them together
// and leaves the rest of the sheet alone.
TAvchdPanel BuildAvchdPanel(QWidget *sheet, QVBoxLayout *column) {
  TAvchdPanel controls{};
  auto *panel = Make<TPanel>(sheet, QStringLiteral("Pan_ChapNaming_AVCHD"));
  controls.panel = panel;
  column->addWidget(panel);
  QVBoxLayout *inner = Column(panel);
  QHBoxLayout *lines = Row(inner);
  controls.linesLabel =
      Put<QLabel>(panel, lines, "Lbl_ChapNaming_NamesChangesFor", GetCmpText(Cmp::ChangeNamesFor));
  int box = 0;
  for (const char *name : {"ChB_ChapNaming_NamesChangesFor_Line1", "ChB_ChapNaming_NamesChangesFor_Line2",
                           "ChB_ChapNaming_NamesChangesFor_Line3", "ChB_ChapNaming_NamesChangesFor_Line4"}) {
    // The digit of the caption comes from the last character of the control's name, but the array
    // slot comes from the position in the list. "..._Line3" is third, so it gets the digit 3 and
    // slot 2; the names must stay in order, with one digit at the end.
    const QString line = QLatin1String(name).right(1);
    controls.lines[box++] = Put<QCheckBox>(panel, lines, name, GetCmpText(Cmp::Line) + u' ' + line);
  }
  lines->addStretch(1);
  const char *const edits[][2] = {{"LaE_ChapNaming_Name2", "SpB_ChapNaming_Name2_Favs"},
                                  {"LaE_ChapNaming_Name3", "SpB_ChapNaming_Name3_Favs"},
                                  {"LaE_ChapNaming_Name4", "SpB_ChapNaming_Name4_Favs"}};
  // Counts the name lines and is raised in the middle of the loop body, at the edit's Tag. First
  // pass: caption and edit Tag use 2, then `line` is 3, so the button's Tag is 3 - 1 = 2 and the
  // slot 3 - 3 = 0. The last pass ends with Tag 4 and slot 2. Code that uses `line` has to stay on
  // its side of the increment.
  int line = 2;
  for (const auto &pair : edits) {
    QHBoxLayout *row = Row(inner);
    auto *edit = Put<TLabeledEdit>(panel, row, pair[0], {}, 1);
    edit->setLabelCaption(GetCmpText(Cmp::ChapterNameLine) + u' ' + QString::number(line));
    edit->setProperty("Tag", line++);
    auto *favorites = FavButton(panel, row, pair[1]);
    // The same line number as on the edit beside it. With the 1 set on the sheet's own button, the
    // favourites buttons carry 1 to 4.
    favorites->setProperty("Tag", line - 1);
    controls.names[line - 3] = edit;
    controls.favorites[line - 3] = favorites;
  }
  QHBoxLayout *thumbnail = Row(inner);
  controls.thumbnailUse = Put<QCheckBox>(panel, thumbnail, "ChB_ChapNaming_Thumbnail_Use",
                                         GetCmpText(Cmp::ThumbnailTimeChapterNameLine));
  controls.thumbnailLine = Put<QComboBox>(panel, thumbnail, "CoB_ChapNaming_Thumbnail_Zeile");
  controls.thumbnailLine->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
  thumbnail->addStretch(1);
  return controls;
}

// Works like the multiAVCHD panel: appended to `column` where it is called, with the panel as
// parent of all its controls so that they show and hide as one.
TMatroskaPanel BuildMatroskaPanel(QWidget *sheet, QVBoxLayout *column) {
  TMatroskaPanel controls{};
  auto *panel = Make<TPanel>(sheet, QStringLiteral("Pan_ChapNaming_Matroska"));
  controls.panel = panel;
  column->addWidget(panel);
  QVBoxLayout *inner = Column(panel);
  // One row each: side by side the two captions do not fit in every language.
  for (const auto &[name, caption, control] :
       {std::tuple{"ChB_ChapNaming_SkipHidden", GetCmpText(Cmp::SkipHiddenChapters), &controls.skipHidden},
        std::tuple{"ChB_ChapNaming_SkipDisabled", GetCmpText(Cmp::SkipDisabledChapters),
                   &controls.skipDisabled}}) {
    // `control` is the address of a field in `controls`, so the assignment below fills skipHidden
    // on the first pass and skipDisabled on the second.
    QHBoxLayout *skip = Row(inner);
    *control = Put<QCheckBox>(panel, skip, name, caption);
    skip->addStretch(1);
  }
  QHBoxLayout *replaceLabel = Row(inner);
  controls.replaceLabel = Put<QLabel>(panel, replaceLabel, "Lbl_ChapNaming_Matroska_LanguageReplace",
                                      GetCmpText(Cmp::LanguageChapterNamesReplace), 1);
  QHBoxLayout *replace = Row(inner);
  controls.replace = Put<QComboBox>(panel, replace, "CBE_ChapNaming_Matroska_LangIETFReplace", {}, 1);
  // The two fixed entries choose names without regard to their language; the box for setting
  // languages further down has a single one instead, for leaving them unchanged.
  MakeLanguageBox(controls.replace,
                  {.fixedEntries = {Cmp::FirstChapterNameRegardless, Cmp::AllChapterNamesRegardlessTheir},
                   .framedEntries = true});
  QHBoxLayout *newDisplay = Row(inner);
  controls.newDisplay =
      Put<QCheckBox>(panel, newDisplay, "ChB_ChapNaming_NewDisplay", GetCmpText(Cmp::NewDisplay));
  // With three states a click goes from unchecked to partially checked to checked and round again.
  // isChecked() is true for the middle state too, so telling all three apart takes checkState().
  controls.newDisplay->setTristate(true);
  newDisplay->addStretch(1);
  QHBoxLayout *languagesDivider = Row(inner);
  controls.languagesDivider = Put<QLabel>(panel, languagesDivider, "DvB_ChapNaming_Matroska_Set_Lng",
                                          GetCmpText(Cmp::SetLanguagesChapterNames), 1);
  QHBoxLayout *languageLabel = Row(inner);
  controls.languageLabel = Put<QLabel>(panel, languageLabel, "Lbl_ChapNaming_Matroska_Set_Language",
                                       GetCmpText(Cmp::Languages), 1);
  QHBoxLayout *languages = Row(inner);
  controls.languages = Put<QComboBox>(panel, languages, "CBE_ChapNaming_Matroska_Set_LangsIETF", {}, 1);
  MakeLanguageBox(controls.languages,
                  {.images = true, .fixedEntries = {Cmp::NotChange}, .framedEntries = true});
  QHBoxLayout *buttons = Row(inner);
  controls.setLanguages =
      ActionButton(panel, buttons, "BiB_ChapNaming_Matroska_Set_Lng_OK", GetCmpText(Cmp::Change));
  controls.setLanguagesExit =
      ActionButton(panel, buttons, "BiB_ChapNaming_Matroska_Set_Lng_OKExit", GetCmpText(Cmp::ChangeAndExit));
  controls.setAll =
      ActionButton(panel, buttons, "BiB_ChapNaming_Matroska_Set_ALL", GetCmpText(Cmp::ChangeAllAndExit));
  return controls;
}

}  // namespace

// Creates and arranges the controls only: no signal is connected and no kept option is read here.
// The sheet must not have a layout yet, since Qt refuses a second one. Rows and panels appear in
// the order of the calls, and the default tab order follows the order in which the controls are
// made, so moving a block changes both.
TChapNamingSheet BuildChapNamingSheet(TTabSheet *sheet) {
  auto *column = new QVBoxLayout(sheet);
  column->setContentsMargins(6, 6, 6, 6);
  column->setSpacing(4);

  QHBoxLayout *nameLabel = Row(column);
  auto *nameCaption = Put<QLabel>(sheet, nameLabel, "Lbl_ChapNaming_Name", GetCmpText(Cmp::ChapterName), 1);
  QHBoxLayout *name = Row(column);
  auto *name1 = Put<QComboBox>(sheet, name, "CoB_ChapNaming_Name1", {}, 1);
  name1->setEditable(true);
  auto *favorites1 = FavButton(sheet, name, "SpB_ChapNaming_Name1_Favs");
  favorites1->setProperty("Tag", 1);
  const TAvchdPanel avchd = BuildAvchdPanel(sheet, column);

  QHBoxLayout *keep = Row(column);
  auto *keepNames =
      Put<QCheckBox>(sheet, keep, "ChB_ChapNaming_KeepOrgName", GetCmpText(Cmp::KeepExistingChapterNames));
  keep->addStretch(1);
  QHBoxLayout *numbering = Row(column);
  auto *numbered =
      Put<QCheckBox>(sheet, numbering, "ChB_ChapNaming_Numbering", GetCmpText(Cmp::ChapterNameNumbered));
  auto *numberType = Put<QComboBox>(sheet, numbering, "CoB_ChapNaming_Type", {}, 1);
  // The entries' order fixes their indexes: 0 simple, 1 nested, 2 indexed. Code that reads or
  // stores the index depends on it.
  numberType->addItems(
      {GetCmpText(Cmp::SimpleNumbering), GetCmpText(Cmp::NestedNumbering), GetCmpText(Cmp::Indexed)});
  QHBoxLayout *digits = Row(column);
  auto *digitsLabel =
      Put<QLabel>(sheet, digits, "Lbl_ChapNaming_MinNumbers", GetCmpText(Cmp::MinNumberDigitsChapterNumber));
  auto *digitsBox = Put<QSpinBox>(sheet, digits, "SpE_ChapNaming_MinNumbers");
  // A new spin box stands at 0; the range lifts it to 1 at once.
  digitsBox->setRange(1, 9);
  digits->addStretch(1);
  // A row of its own: beside the digits its caption does not fit in every language.
  QHBoxLayout *nameFirst = Row(column);
  auto *nameFirstBox =
      Put<QCheckBox>(sheet, nameFirst, "ChB_ChapNaming_NameFirst", GetCmpText(Cmp::NameFirst));
  nameFirst->addStretch(1);

  QHBoxLayout *rangeLabel = Row(column);
  auto *rangeCaption =
      Put<QLabel>(sheet, rangeLabel, "Lbl_ChapNaming_ActionRange", GetCmpText(Cmp::ActionRange), 1);
  QHBoxLayout *range = Row(column);
  // Gets no entries here, so its current index is -1 until the box is filled.
  auto *rangeBox = Put<QComboBox>(sheet, range, "CBE_ChapNaming_ActionRange", {}, 1);
  auto *count = Put<QSpinBox>(sheet, range, "SpE_ChapNaming_RangeCountFix");
  // Needed at both ends: Qt's default range of 0 to 99 would allow a count of 0 and cut off larger
  // ones.
  count->setRange(1, 99999);
  QHBoxLayout *start = Row(column);
  auto *startLabel =
      Put<QLabel>(sheet, start, "Lbl_ChapNaming_StartNumber", GetCmpText(Cmp::ChapterStartNumber));
  auto *startNumber = Put<QSpinBox>(sheet, start, "SpE_ChapNaming_StartNumber");
  // Unlike the count, 0 is allowed, so the box stays at 0 here although the page's StartNumber
  // begins at 1; the two agree once the controls are filled.
  startNumber->setRange(0, 99999);
  start->addStretch(1);

  QHBoxLayout *tabs = Row(column);
  auto *allTabs = Put<QCheckBox>(sheet, tabs, "ChB_ChapNaming_ApplyAllTab", GetCmpText(Cmp::AllTabs));
  auto *globalList =
      Put<QCheckBox>(sheet, tabs, "ChB_ChapNaming_NameListGlobal", GetCmpText(Cmp::GlobalNameList));
  tabs->addStretch(1);
  QHBoxLayout *list = Row(column);
  auto *nameList = ActionButton(sheet, list, "BiB_ChapNaming_Namelist", GetCmpText(Cmp::NameList));
  auto *stopEmpty = Put<QCheckBox>(sheet, list, "ChB_ChapNaming_StopNameListEmpty", GetCmpText(Cmp::Stop));

  const TMatroskaPanel matroska = BuildMatroskaPanel(sheet, column);

  QHBoxLayout *buttons = Row(column);
  auto *ok = ActionButton(sheet, buttons, "BiB_ChapNaming_OK", GetCmpText(Cmp::ChangeNames));
  auto *okExit = ActionButton(sheet, buttons, "BiB_ChapNaming_OKExit", GetCmpText(Cmp::ChangeNamesAndExit));
  QHBoxLayout *exitRow = Row(column);
  auto *exit = ActionButton(sheet, exitRow, "BiB_ChapNaming_Exit", GetCmpText(Cmp::Exit));
  // Takes up the spare height, so the rows stay together at the top, also when a panel is hidden.
  column->addStretch(1);
  return {
      .Lbl_ChapNaming_Name = nameCaption,
      .CoB_ChapNaming_Name1 = name1,
      .SpB_ChapNaming_Name1_Favs = favorites1,
      .Pan_ChapNaming_AVCHD = avchd.panel,
      .Lbl_ChapNaming_NamesChangesFor = avchd.linesLabel,
      .ChB_ChapNaming_NamesChangesFor_Line1 = avchd.lines[0],
      .ChB_ChapNaming_NamesChangesFor_Line2 = avchd.lines[1],
      .ChB_ChapNaming_NamesChangesFor_Line3 = avchd.lines[2],
      .ChB_ChapNaming_NamesChangesFor_Line4 = avchd.lines[3],
      .LaE_ChapNaming_Name2 = avchd.names[0],
      .SpB_ChapNaming_Name2_Favs = avchd.favorites[0],
      .LaE_ChapNaming_Name3 = avchd.names[1],
      .SpB_ChapNaming_Name3_Favs = avchd.favorites[1],
      .LaE_ChapNaming_Name4 = avchd.names[2],
      .SpB_ChapNaming_Name4_Favs = avchd.favorites[2],
      .ChB_ChapNaming_Thumbnail_Use = avchd.thumbnailUse,
      .CoB_ChapNaming_Thumbnail_Zeile = avchd.thumbnailLine,
      .ChB_ChapNaming_KeepOrgName = keepNames,
      .ChB_ChapNaming_Numbering = numbered,
      .CoB_ChapNaming_Type = numberType,
      .Lbl_ChapNaming_MinNumbers = digitsLabel,
      .SpE_ChapNaming_MinNumbers = digitsBox,
      .ChB_ChapNaming_NameFirst = nameFirstBox,
      .Lbl_ChapNaming_ActionRange = rangeCaption,
      .CBE_ChapNaming_ActionRange = rangeBox,
      .SpE_ChapNaming_RangeCountFix = count,
      .Lbl_ChapNaming_StartNumber = startLabel,
      .SpE_ChapNaming_StartNumber = startNumber,
      .ChB_ChapNaming_ApplyAllTab = allTabs,
      .ChB_ChapNaming_NameListGlobal = globalList,
      .BiB_ChapNaming_Namelist = nameList,
      .ChB_ChapNaming_StopNameListEmpty = stopEmpty,
      .Pan_ChapNaming_Matroska = matroska.panel,
      .ChB_ChapNaming_SkipHidden = matroska.skipHidden,
      .ChB_ChapNaming_SkipDisabled = matroska.skipDisabled,
      .Lbl_ChapNaming_Matroska_LanguageReplace = matroska.replaceLabel,
      .CBE_ChapNaming_Matroska_LangIETFReplace = matroska.replace,
      .ChB_ChapNaming_NewDisplay = matroska.newDisplay,
      .DvB_ChapNaming_Matroska_Set_Lng = matroska.languagesDivider,
      .Lbl_ChapNaming_Matroska_Set_Language = matroska.languageLabel,
      .CBE_ChapNaming_Matroska_Set_LangsIETF = matroska.languages,
      .BiB_ChapNaming_Matroska_Set_Lng_OK = matroska.setLanguages,
      .BiB_ChapNaming_Matroska_Set_Lng_OKExit = matroska.setLanguagesExit,
      .BiB_ChapNaming_Matroska_Set_ALL = matroska.setAll,
      .BiB_ChapNaming_OK = ok,
      .BiB_ChapNaming_OKExit = okExit,
      .BiB_ChapNaming_Exit = exit,
  };
}

}  // namespace quillon
