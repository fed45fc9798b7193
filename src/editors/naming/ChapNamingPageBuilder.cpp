// The chapter naming sheet of the chapter settings page control: name lines, numbering, action
// range, name list, the Matroska panel (skip rules, names to replace, new displays, display
// languages) and the multiAVCHD panel (name lines 2 to 4, thumbnail line).
#include "editors/naming/ChapNamingPage.h"

#include "headless/texts/TextCatalogue.h"
#include "shell/texts/Recaption.h"
#include "shell/window/PageBuilding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <utility>

namespace quillon {

namespace {

QVBoxLayout *Column(QWidget *holder) {
  auto *layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  return layout;
}

QHBoxLayout *Row(QVBoxLayout *column) {
  auto *row = new QHBoxLayout;
  row->setSpacing(4);
  column->addLayout(row);
  return row;
}

template <class T>
T *Put(QWidget *parent, QHBoxLayout *row, const char *name, const QString &text = {}, int stretch = 0) {
  auto *control = Make<T>(parent, QLatin1String(name));
  if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_same_v<T, QLabel>) {
    if (!text.isEmpty())
      control->setText(text);
  }
  row->addWidget(control, stretch);
  return control;
}

// A small favourites button beside a name line, on its own panel as small buttons are.
TSpeedButton *FavButton(QWidget *parent, QHBoxLayout *row, const char *name) {
  auto *holder = MakeBoxPanel(parent, QStringLiteral("Pan_") + QLatin1String(name), QBoxLayout::LeftToRight);
  auto *button = Make<TSpeedButton>(holder, QLatin1String(name));
  button->setText(QStringLiteral("★"));
  SetCatalogueText(button, TTextProperty::Hint, QStringLiteral("{448}"));
  BoxOf(holder)->addWidget(button);
  row->addWidget(holder);
  return button;
}

// A button that reports the released mouse button and the modifiers.
TSpeedButton *ActionButton(QWidget *parent, QHBoxLayout *row, const char *name, const QString &text) {
  auto *button = Put<TSpeedButton>(parent, row, name, text, 1);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setAutoRaise(false);  // framed: these are the sheet's push buttons, not bar buttons
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return button;
}

void BuildAvchdPanel(QWidget *sheet, QVBoxLayout *column) {
  auto *panel = Make<TPanel>(sheet, QStringLiteral("Pan_ChapNaming_AVCHD"));
  column->addWidget(panel);
  QVBoxLayout *inner = Column(panel);
  QHBoxLayout *lines = Row(inner);
  for (const char *name : {"ChB_ChapNaming_NamesChangesFor_Line1", "ChB_ChapNaming_NamesChangesFor_Line2",
                           "ChB_ChapNaming_NamesChangesFor_Line3", "ChB_ChapNaming_NamesChangesFor_Line4"}) {
    const QString line = QLatin1String(name).right(1);
    Put<QCheckBox>(panel, lines, name, GetCmpText<192>() + u' ' + line);
  }
  lines->addStretch(1);
  const char *const edits[][2] = {{"LaE_ChapNaming_Name2", "SpB_ChapNaming_Name2_Favs"},
                                  {"LaE_ChapNaming_Name3", "SpB_ChapNaming_Name3_Favs"},
                                  {"LaE_ChapNaming_Name4", "SpB_ChapNaming_Name4_Favs"}};
  int line = 2;
  for (const auto &pair : edits) {
    QHBoxLayout *row = Row(inner);
    auto *edit = Put<TLabeledEdit>(panel, row, pair[0], {}, 1);
    edit->setLabelCaption(GetCmpText<62>() + u' ' + QString::number(line));
    edit->setProperty("Tag", line++);
    FavButton(panel, row, pair[1])->setProperty("Tag", line - 1);
  }
  QHBoxLayout *thumbnail = Row(inner);
  Put<QCheckBox>(panel, thumbnail, "ChB_ChapNaming_Thumbnail_Use", GetCmpText<165>());
  auto *thumbnailLine = Put<QComboBox>(panel, thumbnail, "CoB_ChapNaming_Thumbnail_Zeile");
  thumbnailLine->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
  thumbnail->addStretch(1);
}

void BuildMatroskaPanel(QWidget *sheet, QVBoxLayout *column) {
  auto *panel = Make<TPanel>(sheet, QStringLiteral("Pan_ChapNaming_Matroska"));
  column->addWidget(panel);
  QVBoxLayout *inner = Column(panel);
  // One row each: side by side the two captions do not fit in every language.
  for (const auto &[name, caption] : {std::pair{"ChB_ChapNaming_SkipHidden", GetCmpText<158>()},
                                      std::pair{"ChB_ChapNaming_SkipDisabled", GetCmpText<159>()}}) {
    QHBoxLayout *skip = Row(inner);
    Put<QCheckBox>(panel, skip, name, caption);
    skip->addStretch(1);
  }
  QHBoxLayout *replaceLabel = Row(inner);
  Put<QLabel>(panel, replaceLabel, "Lbl_ChapNaming_Matroska_LanguageReplace", GetCmpText<157>(), 1);
  QHBoxLayout *replace = Row(inner);
  Put<QComboBox>(panel, replace, "CBE_ChapNaming_Matroska_LangIETFReplace", {}, 1);
  QHBoxLayout *newDisplay = Row(inner);
  auto *box = Put<QCheckBox>(panel, newDisplay, "ChB_ChapNaming_NewDisplay", GetCmpText<156>());
  box->setTristate(true);
  newDisplay->addStretch(1);
  QHBoxLayout *languageLabel = Row(inner);
  Put<QLabel>(panel, languageLabel, "Lbl_ChapNaming_Matroska_Set_Language", GetCmpText<160>(), 1);
  QHBoxLayout *languages = Row(inner);
  Put<QComboBox>(panel, languages, "CBE_ChapNaming_Matroska_Set_LangsIETF", {}, 1);
  QHBoxLayout *buttons = Row(inner);
  ActionButton(panel, buttons, "BiB_ChapNaming_Matroska_Set_Lng_OK", GetCmpText<162>());
  ActionButton(panel, buttons, "BiB_ChapNaming_Matroska_Set_Lng_OKExit", GetCmpText<161>());
  ActionButton(panel, buttons, "BiB_ChapNaming_Matroska_Set_ALL", GetCmpText<896>());
}

}  // namespace

void BuildChapNamingSheet(TTabSheet *sheet) {
  auto *column = new QVBoxLayout(sheet);
  column->setContentsMargins(6, 6, 6, 6);
  column->setSpacing(4);

  QHBoxLayout *nameLabel = Row(column);
  Put<QLabel>(sheet, nameLabel, "Lbl_ChapNaming_Name", GetCmpText<21>(), 1);
  QHBoxLayout *name = Row(column);
  Put<QComboBox>(sheet, name, "CoB_ChapNaming_Name1", {}, 1)->setEditable(true);
  FavButton(sheet, name, "SpB_ChapNaming_Name1_Favs")->setProperty("Tag", 1);
  BuildAvchdPanel(sheet, column);

  QHBoxLayout *keep = Row(column);
  Put<QCheckBox>(sheet, keep, "ChB_ChapNaming_KeepOrgName", GetCmpText<917>());
  keep->addStretch(1);
  QHBoxLayout *numbering = Row(column);
  Put<QCheckBox>(sheet, numbering, "ChB_ChapNaming_Numbering", GetCmpText<153>());
  Put<QComboBox>(sheet, numbering, "CoB_ChapNaming_Type", {}, 1)
      ->addItems({GetCmpText<144>(), GetCmpText<145>(), GetCmpText<146>()});
  QHBoxLayout *digits = Row(column);
  Put<QLabel>(sheet, digits, "Lbl_ChapNaming_MinNumbers", GetCmpText<154>());
  Put<QSpinBox>(sheet, digits, "SpE_ChapNaming_MinNumbers")->setRange(1, 9);
  digits->addStretch(1);
  // A row of its own: beside the digits its caption does not fit in every language.
  QHBoxLayout *nameFirst = Row(column);
  Put<QCheckBox>(sheet, nameFirst, "ChB_ChapNaming_NameFirst", GetCmpText<155>());
  nameFirst->addStretch(1);

  QHBoxLayout *rangeLabel = Row(column);
  Put<QLabel>(sheet, rangeLabel, "Lbl_ChapNaming_ActionRange", GetCmpText<163>(), 1);
  QHBoxLayout *range = Row(column);
  Put<QComboBox>(sheet, range, "CBE_ChapNaming_ActionRange", {}, 1);
  Put<QSpinBox>(sheet, range, "SpE_ChapNaming_RangeCountFix")->setRange(1, 99999);
  QHBoxLayout *start = Row(column);
  Put<QLabel>(sheet, start, "Lbl_ChapNaming_StartNumber", GetCmpText<164>());
  Put<QSpinBox>(sheet, start, "SpE_ChapNaming_StartNumber")->setRange(0, 99999);
  start->addStretch(1);

  QHBoxLayout *tabs = Row(column);
  Put<QCheckBox>(sheet, tabs, "ChB_ChapNaming_ApplyAllTab", GetCmpText<832>());
  Put<QCheckBox>(sheet, tabs, "ChB_ChapNaming_NameListGlobal", GetCmpText<833>());
  tabs->addStretch(1);
  QHBoxLayout *list = Row(column);
  ActionButton(sheet, list, "BiB_ChapNaming_Namelist", GetCmpText<179>());
  Put<QCheckBox>(sheet, list, "ChB_ChapNaming_StopNameListEmpty", GetCmpText<834>());

  BuildMatroskaPanel(sheet, column);

  QHBoxLayout *buttons = Row(column);
  ActionButton(sheet, buttons, "BiB_ChapNaming_OK", GetCmpText<167>());
  ActionButton(sheet, buttons, "BiB_ChapNaming_OKExit", GetCmpText<166>());
  QHBoxLayout *exit = Row(column);
  ActionButton(sheet, exit, "BiB_ChapNaming_Exit", GetCmpText<44>());
  column->addStretch(1);
}

}  // namespace quillon
