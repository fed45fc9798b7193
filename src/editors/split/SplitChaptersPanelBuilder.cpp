// The controls of the split-chapters panel: what to split and where the parts go, the split
// options, the split list with its fields and buttons, and the split and exit buttons.
#include "editors/split/SplitChaptersPanel.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/window/Controls.h"
#include "shell/window/PageBuilding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace quillon {

namespace {

QLabel *AddLabel(QWidget *parent, const char *name, int caption) {
  auto *label = Make<QLabel>(parent, QLatin1String(name));
  label->setText(GetCmpText(caption));
  return label;
}

QCheckBox *AddCheck(QWidget *parent, const char *name, int caption, bool checked = false) {
  auto *box = Make<QCheckBox>(parent, QLatin1String(name));
  box->setText(GetCmpText(caption));
  box->setChecked(checked);
  return box;
}

QSpinBox *AddSpin(QWidget *parent, const char *name, int minimum, int value) {
  auto *spin = Make<QSpinBox>(parent, QLatin1String(name));
  spin->setRange(minimum, 9999);
  spin->setValue(value);
  return spin;
}

QPushButton *AddButton(QWidget *parent, const char *name, int caption) {
  auto *button = Make<QPushButton>(parent, QLatin1String(name));
  button->setText(GetCmpText(caption));
  button->setIconSize(QSize(32, 32));
  return button;
}

}  // namespace

void BuildSplitChaptersSheet(TTabSheet *sheet) {
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);

  layout->addWidget(AddLabel(sheet, "Lbl_SplitChaps_ActionRange", 163));
  layout->addWidget(AddCheck(sheet, "ChB_SplitChaps_AllTabs", 832));
  layout->addWidget(AddCheck(sheet, "ChB_SplitChaps_Load", 900, true));
  layout->addWidget(AddCheck(sheet, "ChB_SplitChaps_Save", 901));
  layout->addWidget(AddCheck(sheet, "ChB_SplitChaps_ChapNaming", 926));

  auto *options = new QGridLayout;
  options->addWidget(AddLabel(sheet, "Lbl_SplitOptions", 902), 0, 0, 1, 2);
  auto *mode = Make<QComboBox>(sheet, QStringLiteral("CoB_SplitChaps_Options"));
  for (int caption : {903, 927, 904, 905}) mode->addItem(GetCmpText(caption));
  mode->setCurrentIndex(0);
  options->addWidget(mode, 1, 0);
  auto *x = AddSpin(sheet, "SpE_SplitChaps_XChaps", 2, 5);
  options->addWidget(x, 1, 1);
  options->addWidget(AddLabel(sheet, "Lbl_SplitChaps_EditionNr", 906), 2, 0);
  options->addWidget(AddSpin(sheet, "SpE_SplitChaps_EditionNr", 0, 1), 2, 1);
  options->setColumnStretch(0, 1);
  layout->addLayout(options);

  auto *newName = Make<TLabeledEdit>(sheet, QStringLiteral("LaE_SplitChaps_NewName"));
  newName->setLabelCaption(GetCmpText(Cmp::NewFilename));
  layout->addWidget(newName);

  layout->addWidget(AddLabel(sheet, "Lbl_SplitChaps_List", 908));
  auto *listRow = new QHBoxLayout;
  auto *list = Make<QTreeWidget>(sheet, QStringLiteral("VST_SplitChaps"));
  list->setColumnCount(2);
  list->setHeaderLabels({GetCmpText(Cmp::Start), GetCmpText(Cmp::End)});
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setMinimumHeight(90);
  listRow->addWidget(list, 1);
  auto *fields = new QGridLayout;
  fields->addWidget(AddLabel(sheet, "Lbl_SplitChaps_Start", 909), 0, 0);
  fields->addWidget(AddSpin(sheet, "SpE_SplitChaps_Start", 1, 1), 0, 1);
  fields->addWidget(AddLabel(sheet, "Lbl_SplitChaps_End", 412), 1, 0);
  fields->addWidget(AddSpin(sheet, "SpE_SplitChaps_End", 0, 0), 1, 1);
  auto *buttons = new QHBoxLayout;
  for (const char *name : {"SpB_SplitChaps_Add", "SpB_SplitChaps_Edit", "SpB_SplitChaps_Del"}) {
    auto *button = Make<TSpeedButton>(sheet, QLatin1String(name));
    button->setIconSize(QSize(24, 24));
    buttons->addWidget(button);
  }
  fields->addLayout(buttons, 2, 0, 1, 2);
  fields->setRowStretch(3, 1);
  listRow->addLayout(fields);
  layout->addLayout(listRow, 1);

  auto *actions = new QHBoxLayout;
  actions->addWidget(AddButton(sheet, "BiB_SplitChaps_Split_Exit", 910));
  actions->addWidget(AddButton(sheet, "BiB_SplitChaps_Split", 911));
  actions->addStretch(1);
  actions->addWidget(AddButton(sheet, "BiB_SplitChaps_Exit", 44));
  layout->addLayout(actions);
}

}  // namespace quillon
