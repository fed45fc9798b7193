// The controls of the multiple-chapter generator page: new tab or append with the insertion
// options, the fixed mode, the mode that follows the movie's playing time, and the buttons.
#include "editors/multichaps/MultiChapsPage.h"
#include "headless/texts/TextCatalogue.h"
#include "services/editors/multichaps/MultiChapsCore.h"
#include "shell/window/Controls.h"
#include "shell/window/PageBuilding.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <optional>

namespace quillon {

namespace {

// The type T needs a setText, which the radio buttons, check boxes, labels and push buttons made
// below all have. The caption is looked up once, when the widget is built, so the widget holds a
// plain string that does not follow a later language switch by itself.
template <class T>
T *AddCaptioned(QWidget *parent, const char *name, Cmp caption) {
  auto *widget = Make<T>(parent, QLatin1String(name));
  widget->setText(GetCmpText(caption));
  return widget;
}

// Makes a time field with or without its own caption. Passing no caption hides the built-in label
// instead of leaving an empty one, which suits the two fields that sit directly under a radio
// button.
TLabeledEdit *AddTimeEdit(QWidget *parent, const char *name, std::optional<Cmp> caption) {
  auto *edit = Make<TLabeledEdit>(parent, QLatin1String(name));
  if (caption)
    edit->setLabelCaption(GetCmpText(*caption));
  else
    edit->editLabel()->hide();  // the radio button above names the value
  return edit;
}

// Both count boxes get their bounds here, so the fixed and the dependent number accept the same
// range.
QSpinBox *AddCount(QWidget *parent, const char *name) {
  auto *spin = Make<QSpinBox>(parent, QLatin1String(name));
  // A QSpinBox starts with the range 0 to 99 and silently clamps what it is given: without this
  // call setValue(150) would show 99. The range therefore has to be set before a stored number is
  // put in.
  spin->setRange(MinMultiChapsNumber, MaxMultiChapsNumber);
  return spin;
}

TPanel *AddPanel(QWidget *parent, const char *name) {
  auto *panel = Make<TPanel>(parent, QLatin1String(name));
  panel->setFrameShape(QFrame::StyledPanel);
  return panel;
}

}  // namespace

// Works from top to bottom: target panel, fixed mode, movie mode, then the button row. The sheet
// must not have a layout yet, since Qt refuses a second one. All widgets are children of the sheet
// or of its panels and are deleted with it, so the returned pointers own nothing and must not be
// used after the sheet is gone. No signals are connected here.
TMultiChapsSheet BuildMultiChapsSheet(TTabSheet *sheet) {
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);

  // Where the chapters go.
  auto *target = AddPanel(sheet, "Pan_MultiChaps_Append");
  auto *targetGrid = new QGridLayout(target);
  targetGrid->setContentsMargins(4, 4, 4, 4);
  auto *newTab = AddCaptioned<QRadioButton>(target, "RaB_MultiChaps_NewTab", Cmp::CreateChaptersNewTab);
  // Agrees with the page's Append flag, which starts as false. This radio button and the next
  // share one parent, so Qt makes them exclusive without a button group.
  newTab->setChecked(true);
  targetGrid->addWidget(newTab, 0, 0);
  auto *append = AddCaptioned<QRadioButton>(target, "RaB_MultiChaps_Append", Cmp::AppendChapters);
  targetGrid->addWidget(append, 0, 1);
  auto *types = Make<QComboBox>(target, QStringLiteral("CBE_MultiChaps_Append_InsertTypes"));
  // Spans both columns of row 2. Row 1 holds nothing and so takes up no height.
  targetGrid->addWidget(types, 2, 0, 1, 2);
  auto *moveTimes =
      AddCaptioned<QCheckBox>(target, "ChB_MultiChaps_Append_MoveChapTimes", Cmp::MoveChapterTimesChapters);
  targetGrid->addWidget(moveTimes, 3, 0, 1, 2);
  // The two long captions get a row each: side by side they are cut in the narrow right pane.
  auto *newEdition =
      AddCaptioned<QCheckBox>(target, "ChB_MultiChaps_Append_NewEdition", Cmp::InsertChaptersNewEdition);
  targetGrid->addWidget(newEdition, 4, 0, 1, 2);
  auto *nested =
      AddCaptioned<QCheckBox>(target, "ChB_MultiChaps_Append_SubChaps", Cmp::InsertChaptersSubChapters);
  targetGrid->addWidget(nested, 5, 0, 1, 2);
  auto *deleteExisting =
      AddCaptioned<QCheckBox>(target, "ChB_MultiChaps_Append_DelExistChaps", Cmp::DeleteExistingChapters);
  targetGrid->addWidget(deleteExisting, 6, 0);
  auto *allTabs = AddCaptioned<QCheckBox>(target, "ChB_MultiChaps_Append_AllTabs", Cmp::AllTabs);
  targetGrid->addWidget(allTabs, 6, 1);
  layout->addWidget(target);

  // A fixed number of chapters a fixed interval apart.
  auto *fix = AddPanel(sheet, "Pan_MultiChaps_Fix");
  auto *fixGrid = new QGridLayout(fix);
  fixGrid->setContentsMargins(4, 4, 4, 4);
  auto *fixRadio = AddCaptioned<QRadioButton>(fix, "RaB_MultiChaps_Fix", Cmp::ChaptersFixedDurationFixed);
  fixGrid->addWidget(fixRadio, 0, 0, 1, 3);
  auto *fixCountLabel = AddCaptioned<QLabel>(fix, "Lbl_MultiChaps_Fix_Count", Cmp::Number2);
  fixGrid->addWidget(fixCountLabel, 1, 0);
  auto *fixCount = AddCount(fix, "SpE_MultiChaps_Fix_Count");
  fixGrid->addWidget(fixCount, 1, 1);
  auto *fixTime = AddTimeEdit(fix, "LaE_MultiChaps_Fix_Time", Cmp::Duration);
  fixGrid->addWidget(fixTime, 2, 0, 1, 3);
  // No control sits in column 2 alone, so it soaks up the spare width and keeps the number box
  // next to its label instead of stretching it across the panel.
  fixGrid->setColumnStretch(2, 1);
  layout->addWidget(fix);

  // Chapters that follow the movie's playing time.
  auto *depend = AddPanel(sheet, "Pan_MultiChaps_Depend");
  auto *dependLayout = new QVBoxLayout(depend);
  dependLayout->setContentsMargins(4, 4, 4, 4);
  auto *dependRadio =
      AddCaptioned<QRadioButton>(depend, "RaB_MultiChaps_Depend", Cmp::ChaptersDependingMoviePlaying);
  dependLayout->addWidget(dependRadio);
  auto *movieRow = new QHBoxLayout;
  auto *movieTime = AddTimeEdit(depend, "LaE_MultiChaps_Depend_TimeMovie", Cmp::MoviePlayingTime);
  movieRow->addWidget(movieTime, 1);
  auto *movieButton = Make<TSpeedButton>(depend, QStringLiteral("SpB_MultiChaps_Depend_TimeMovie"));
  movieButton->setIconSize(QSize(24, 24));
  // With stretch 0 the button keeps its own width while the time field takes the rest. Bottom
  // alignment applies when the field with its caption is taller than the button.
  movieRow->addWidget(movieButton, 0, Qt::AlignBottom);
  dependLayout->addLayout(movieRow);

  // A child of the movie panel, as is the count panel below, so disabling or hiding the movie
  // panel takes both sub-modes with it.
  auto *byTime = AddPanel(depend, "Pan_MultiChaps_Depend_Time");
  auto *byTimeGrid = new QGridLayout(byTime);
  byTimeGrid->setContentsMargins(4, 4, 4, 4);
  auto *timeRadio = AddCaptioned<QRadioButton>(byTime, "RaB_MultiChaps_Depend_Time", Cmp::Duration);
  byTimeGrid->addWidget(timeRadio, 0, 0, 1, 2);
  auto *interval = AddTimeEdit(byTime, "LaE_MultiChaps_Depend_Time", std::nullopt);
  byTimeGrid->addWidget(interval, 1, 0, 1, 2);
  auto *countLabel = AddCaptioned<QLabel>(byTime, "Lbl_MultiChaps_Depend_Count", Cmp::Number2);
  byTimeGrid->addWidget(countLabel, 2, 0);
  // A label and not a spin box, because in this sub-mode the number is a result of playing time
  // and interval. It stays without text until a value is worked out.
  auto *countNumber = Make<QLabel>(byTime, QStringLiteral("Lbl_MultiChaps_Depend_CountNum"));
  byTimeGrid->addWidget(countNumber, 2, 1);
  byTimeGrid->setColumnStretch(1, 1);
  auto *subModeRow = new QHBoxLayout;
  // Both sub-mode panels are added with stretch 1, so they share the row's width evenly as far as
  // their minimum sizes allow.
  subModeRow->addWidget(byTime, 1);

  auto *byCount = AddPanel(depend, "Pan_MultiChaps_Depend_Count");
  auto *byCountGrid = new QGridLayout(byCount);
  byCountGrid->setContentsMargins(4, 4, 4, 4);
  auto *countRadio = AddCaptioned<QRadioButton>(byCount, "RaB_MultiChaps_Depend_Count", Cmp::Number2);
  byCountGrid->addWidget(countRadio, 0, 0, 1, 2);
  auto *dependCount = AddCount(byCount, "SpE_MultiChaps_Depend_Count");
  byCountGrid->addWidget(dependCount, 1, 0);
  auto *countTime = AddTimeEdit(byCount, "LaE_MultiChaps_Depend_CountTime", std::nullopt);
  // Here the interval follows from the playing time and the number, so the user may select and
  // copy it but not type over it.
  countTime->edit()->setReadOnly(true);
  byCountGrid->addWidget(countTime, 2, 0, 1, 2);
  byCountGrid->setColumnStretch(1, 1);
  subModeRow->addWidget(byCount, 1);
  dependLayout->addLayout(subModeRow);
  layout->addWidget(depend);

  // The mode radio buttons sit on separate panels; the groups keep one of each pair checked.
  auto *modes = new QButtonGroup(sheet);
  modes->addButton(fixRadio);
  modes->addButton(dependRadio);
  auto *subModes = new QButtonGroup(sheet);
  subModes->addButton(timeRadio);
  subModes->addButton(countRadio);

  // Takes the spare height, so the panels stay at the top and the buttons at the bottom of a tall
  // sheet.
  layout->addStretch(1);
  auto *buttons = new QHBoxLayout;
  // The buttons belong to the sheet from the start, while the row layout joins it only with
  // addLayout below. The order of the calls is the order from left to right.
  auto addButton = [sheet, buttons](const char *name, Cmp caption) {
    auto *button = AddCaptioned<QPushButton>(sheet, name, caption);
    button->setIconSize(QSize(32, 32));
    buttons->addWidget(button);
    return button;
  };
  auto *okExit = addButton("BiB_MultiChaps_OKExit", Cmp::InsertChaptersAndExit);
  auto *ok = addButton("BiB_MultiChaps_OK", Cmp::InsertChapters);
  auto *exit = addButton("BiB_MultiChaps_Exit", Cmp::Exit);
  layout->addLayout(buttons);
  KeepInView(buttons);
  // Each field has the same name as the object name given to its widget above. Designated
  // initialisers must keep the order in which TMultiChapsSheet declares its fields, or the code
  // does not compile. A pointer field left out would compile and be null, so a new control has to
  // be added here too.
  return {
      .RaB_MultiChaps_NewTab = newTab,
      .RaB_MultiChaps_Append = append,
      .CBE_MultiChaps_Append_InsertTypes = types,
      .ChB_MultiChaps_Append_MoveChapTimes = moveTimes,
      .ChB_MultiChaps_Append_NewEdition = newEdition,
      .ChB_MultiChaps_Append_SubChaps = nested,
      .ChB_MultiChaps_Append_DelExistChaps = deleteExisting,
      .ChB_MultiChaps_Append_AllTabs = allTabs,
      .Pan_MultiChaps_Fix = fix,
      .RaB_MultiChaps_Fix = fixRadio,
      .Lbl_MultiChaps_Fix_Count = fixCountLabel,
      .SpE_MultiChaps_Fix_Count = fixCount,
      .LaE_MultiChaps_Fix_Time = fixTime,
      .Pan_MultiChaps_Depend = depend,
      .RaB_MultiChaps_Depend = dependRadio,
      .LaE_MultiChaps_Depend_TimeMovie = movieTime,
      .SpB_MultiChaps_Depend_TimeMovie = movieButton,
      .Pan_MultiChaps_Depend_Time = byTime,
      .RaB_MultiChaps_Depend_Time = timeRadio,
      .LaE_MultiChaps_Depend_Time = interval,
      .Lbl_MultiChaps_Depend_Count = countLabel,
      .Lbl_MultiChaps_Depend_CountNum = countNumber,
      .Pan_MultiChaps_Depend_Count = byCount,
      .RaB_MultiChaps_Depend_Count = countRadio,
      .SpE_MultiChaps_Depend_Count = dependCount,
      .LaE_MultiChaps_Depend_CountTime = countTime,
      .BiB_MultiChaps_OKExit = okExit,
      .BiB_MultiChaps_OK = ok,
      .BiB_MultiChaps_Exit = exit,
  };
}

}  // namespace quillon
