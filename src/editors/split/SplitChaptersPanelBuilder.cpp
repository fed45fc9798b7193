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

// Lays the sheet out from top to bottom: the checks for what to split and where the parts go, the
// option grid, the new file name, the split list beside its number fields, and the action row.
// Nothing is connected here; the controls go back in a TSplitChaptersSheet, through which
// DeclareSheet and TSplit_Chaps reach them. The starting values repeat the option defaults of
// TSplit_Chaps, whose options are copied from the controls by change handlers, so a default has to
// be changed in both places.
QLabel *AddLabel(QWidget *parent, const char *name, Cmp caption) {
  auto *label = Make<QLabel>(parent, QLatin1String(name));
  label->setText(GetCmpText(caption));
  return label;
}

// A box starts unchecked unless the caller asks otherwise; the load option does, to match Load =
// true in the panel object.
QCheckBox *AddCheck(QWidget *parent, const char *name, Cmp caption, bool checked = false) {
  auto *box = Make<QCheckBox>(parent, QLatin1String(name));
  box->setText(GetCmpText(caption));
  box->setChecked(checked);
  return box;
}

// The range comes before the value because a spin box clamps to the range it has: under Qt's
// default of 0 to 99 a starting value of 150 would be cut to 99.
QSpinBox *AddSpin(QWidget *parent, const char *name, int minimum, int value) {
  auto *spin = Make<QSpinBox>(parent, QLatin1String(name));
  spin->setRange(minimum, 9999);
  spin->setValue(value);
  return spin;
}

QPushButton *AddButton(QWidget *parent, const char *name, Cmp caption) {
  auto *button = Make<QPushButton>(parent, QLatin1String(name));
  button->setText(GetCmpText(caption));
  button->setIconSize(QSize(32, 32));
  return button;
}

}  // namespace

TSplitChaptersSheet BuildSplitChaptersSheet(TTabSheet *sheet) {
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);

  auto *rangeLabel = AddLabel(sheet, "Lbl_SplitChaps_ActionRange", Cmp::ActionRange);
  layout->addWidget(rangeLabel);
  auto *allTabs = AddCheck(sheet, "ChB_SplitChaps_AllTabs", Cmp::AllTabs);
  layout->addWidget(allTabs);
  auto *load = AddCheck(sheet, "ChB_SplitChaps_Load", Cmp::LoadChapterSplitsEditor, true);
  layout->addWidget(load);
  auto *save = AddCheck(sheet, "ChB_SplitChaps_Save", Cmp::SaveChapterSplits);
  layout->addWidget(save);
  auto *naming = AddCheck(sheet, "ChB_SplitChaps_ChapNaming", Cmp::AutomaticChapterNaming);
  layout->addWidget(naming);

  auto *options = new QGridLayout;
  auto *optionsLabel = AddLabel(sheet, "Lbl_SplitOptions", Cmp::SplitOptions);
  options->addWidget(optionsLabel, 0, 0, 1, 2);
  auto *mode = Make<QComboBox>(sheet, QStringLiteral("CoB_SplitChaps_Options"));
  // The item order is the numbering of TSplit_Chaps::Mode, 0 to 3, and of the Items rows in
  // SplitChaptersSheet.cpp; a new or moved entry has to be changed in all three.
  for (Cmp caption :
       {Cmp::SplitAfterXChapters, Cmp::SplitBeforeXChapters, Cmp::SplitUpIndividually, Cmp::SplitByParts})
    mode->addItem(GetCmpText(caption));
  mode->setCurrentIndex(0);
  options->addWidget(mode, 1, 0);
  auto *x = AddSpin(sheet, "SpE_SplitChaps_XChaps", 2, 5);
  options->addWidget(x, 1, 1);
  auto *editionLabel = AddLabel(sheet, "Lbl_SplitChaps_EditionNr", Cmp::EditionNumber);
  options->addWidget(editionLabel, 2, 0);
  // The minimum of 0 is a choice of its own, every edition; editions themselves count from 1.
  auto *edition = AddSpin(sheet, "SpE_SplitChaps_EditionNr", 0, 1);
  options->addWidget(edition, 2, 1);
  // The mode list takes the spare width, so the number fields in column 1 stay narrow.
  options->setColumnStretch(0, 1);
  layout->addLayout(options);

  auto *newName = Make<TLabeledEdit>(sheet, QStringLiteral("LaE_SplitChaps_NewName"));
  newName->setLabelCaption(GetCmpText(Cmp::NewFilename));
  layout->addWidget(newName);

  auto *listLabel = AddLabel(sheet, "Lbl_SplitChaps_List", Cmp::SplitList);
  layout->addWidget(listLabel);
  auto *listRow = new QHBoxLayout;
  auto *list = Make<QTreeWidget>(sheet, QStringLiteral("VST_SplitChaps"));
  // The two columns are addressed by index when the language changes, 0 for the start and 1 for
  // the end.
  list->setColumnCount(2);
  list->setHeaderLabels({GetCmpText(Cmp::Start), GetCmpText(Cmp::End)});
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setMinimumHeight(90);
  listRow->addWidget(list, 1);
  auto *fields = new QGridLayout;
  auto *startLabel = AddLabel(sheet, "Lbl_SplitChaps_Start", Cmp::Start);
  fields->addWidget(startLabel, 0, 0);
  auto *start = AddSpin(sheet, "SpE_SplitChaps_Start", 1, 1);
  fields->addWidget(start, 0, 1);
  auto *endLabel = AddLabel(sheet, "Lbl_SplitChaps_End", Cmp::End);
  fields->addWidget(endLabel, 1, 0);
  // An end of 0 stands for the last chapter, so start 4 with end 0 runs from chapter 4 to the last
  // one; a start has no such value and begins at 1.
  auto *end = AddSpin(sheet, "SpE_SplitChaps_End", 0, 0);
  fields->addWidget(end, 1, 1);
  auto *buttons = new QHBoxLayout;
  // These buttons get no caption, so their accessible names come from kSplitChaptersSheetNames; a
  // button added here needs a row there too.
  auto addListButton = [sheet, buttons](const char *name) {
    auto *button = Make<TSpeedButton>(sheet, QLatin1String(name));
    button->setIconSize(QSize(24, 24));
    buttons->addWidget(button);
    return button;
  };
  auto *add = addListButton("SpB_SplitChaps_Add");
  auto *edit = addListButton("SpB_SplitChaps_Edit");
  auto *del = addListButton("SpB_SplitChaps_Del");
  fields->addLayout(buttons, 2, 0, 1, 2);
  // Row 3 is empty and takes the spare height, which keeps the fields and buttons together at the
  // top beside a tall list.
  fields->setRowStretch(3, 1);
  listRow->addLayout(fields);
  // The only stretched entry of the sheet's layout, so the list row grows with the panel.
  layout->addLayout(listRow, 1);

  auto *actions = new QHBoxLayout;
  auto *splitExit = AddButton(sheet, "BiB_SplitChaps_Split_Exit", Cmp::SplitAndExit);
  actions->addWidget(splitExit);
  auto *split = AddButton(sheet, "BiB_SplitChaps_Split", Cmp::Split);
  actions->addWidget(split);
  // The stretch sets the exit button apart at the far end of the row.
  actions->addStretch(1);
  auto *exit = AddButton(sheet, "BiB_SplitChaps_Exit", Cmp::Exit);
  actions->addWidget(exit);
  layout->addLayout(actions);
  KeepInView(actions);
  // Designated initialisers must follow the order in which TSplitChaptersSheet declares its
  // members. The labels are returned as well, since the caption tables reach them through their
  // members.
  return {
      .Lbl_SplitChaps_ActionRange = rangeLabel,
      .ChB_SplitChaps_AllTabs = allTabs,
      .ChB_SplitChaps_Load = load,
      .ChB_SplitChaps_Save = save,
      .ChB_SplitChaps_ChapNaming = naming,
      .Lbl_SplitOptions = optionsLabel,
      .CoB_SplitChaps_Options = mode,
      .SpE_SplitChaps_XChaps = x,
      .Lbl_SplitChaps_EditionNr = editionLabel,
      .SpE_SplitChaps_EditionNr = edition,
      .LaE_SplitChaps_NewName = newName,
      .Lbl_SplitChaps_List = listLabel,
      .VST_SplitChaps = list,
      .Lbl_SplitChaps_Start = startLabel,
      .SpE_SplitChaps_Start = start,
      .Lbl_SplitChaps_End = endLabel,
      .SpE_SplitChaps_End = end,
      .SpB_SplitChaps_Add = add,
      .SpB_SplitChaps_Edit = edit,
      .SpB_SplitChaps_Del = del,
      .BiB_SplitChaps_Split_Exit = splitExit,
      .BiB_SplitChaps_Split = split,
      .BiB_SplitChaps_Exit = exit,
  };
}

}  // namespace quillon
