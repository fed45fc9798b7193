/*
 * Builds the widgets of the two converter sheets, preview and options, and returns them as plain
 * structs of pointers. Both builders follow one path: StackLayout gives a container its vertical
 * layout, then the Add helpers append controls or rows to it, so the order of the calls is the
 * order on screen. The helpers fetch that layout back from the container with an unchecked cast,
 * so StackLayout has to run on a sheet or panel before anything is added to it. The widget tree
 * owns what is built; the structs only point into it. No signals are connected here.
 */
#include "editors/converter/ConverterPageBuilder.h"

#include "headless/texts/TextCatalogue.h"
#include "shell/app/ControlRoutines.h"
#include "shell/window/PageBuilding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

namespace quillon {

namespace {

// Constructing the layout with the widget installs it there and hands over ownership. Qt refuses a
// second layout on the same widget, so call this once per container.
QVBoxLayout *StackLayout(QWidget *widget, int margin) {
  auto *layout = new QVBoxLayout(widget);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(4);
  return layout;
}

// The row joins the parent's layout while still empty, which gives it an owner at once; callers
// fill it afterwards from left to right.
QHBoxLayout *AddRow(QWidget *parent) {
  auto *row = new QHBoxLayout;
  row->setSpacing(4);
  static_cast<QVBoxLayout *>(parent->layout())->addLayout(row);
  return row;
}

// `row` must belong to the layout of `parent`: Qt moves a widget to the parent of the layout it is
// added to, so a mismatched pair would not leave the control under `parent`. With the default
// stretch of 0 a control leaves spare width to neighbours that have a stretch.
template <class T>
T *AddTo(QWidget *parent, QBoxLayout *row, const char *name, int stretch = 0) {
  auto *control = Make<T>(parent, QLatin1String(name));
  row->addWidget(control, stretch);
  return control;
}

template <class T>
T *AddStacked(QWidget *parent, const char *name) {
  return AddTo<T>(parent, static_cast<QBoxLayout *>(parent->layout()), name);
}

// A small button sits on its own panel, as every button of the window does.
TSpeedButton *AddButton(QWidget *parent, QBoxLayout *row, const char *name) {
  // The layout has to take the panel, not the button, because the panel is what stands in the row.
  // Bottom alignment keeps it level with the edit when the labelled edit beside it is taller.
  TSpeedButton *button = MakePanelButton(parent, QLatin1String(name));
  row->addWidget(button->parentWidget(), 0, Qt::AlignBottom);
  return button;
}

// A labelled edit in a row of its own, its buttons to follow at the height of the edit.
struct TEditRow {
  QHBoxLayout *row;
  TLabeledEdit *edit;
};

TEditRow AddEditRow(QWidget *parent, const char *edit, Cmp caption) {
  QHBoxLayout *row = AddRow(parent);
  auto *labeled = Make<TLabeledEdit>(parent, QLatin1String(edit));
  labeled->setLabelCaption(GetCmpText(caption));
  // Stretch 1 against the buttons' 0: the edit takes the spare width and the buttons keep their
  // size.
  row->addWidget(labeled, 1);
  return {row, labeled};
}

// A frame-rate box with its label, in the row for what follows the box.
struct TRateRow {
  QHBoxLayout *row;
  QLabel *label;
  QComboBox *rates;
};

TRateRow AddRateRow(QWidget *parent, const char *label, const char *box, Cmp caption) {
  QHBoxLayout *row = AddRow(parent);
  auto *text = AddTo<QLabel>(parent, row, label);
  text->setText(GetCmpText(caption));
  // The same minimum as the output format label, so the boxes of all three rows line up: sheet
  // margin 6 + label 90 + spacing 4 puts each box at 100 pixels, as long as no caption needs more
  // than 90.
  text->setMinimumWidth(90);
  auto *rates = AddTo<QComboBox>(parent, row, box);
  MakeFrameRateBox(rates);
  rates->setMinimumWidth(120);
  return {row, text, rates};
}

}  // namespace

// Expects a sheet that has no layout yet. The file row keeps its natural height and the grid takes
// the rest.
TConverterPreviewSheet BuildConverterPreviewSheet(TTabSheet *sheet) {
  StackLayout(sheet, 4);
  QHBoxLayout *fileRow = AddRow(sheet);
  auto *fileLabel = AddTo<QLabel>(sheet, fileRow, "Lbl_qN_Converter_File");
  // The colon is added here, so a catalogue text that ended in one would show two.
  fileLabel->setText(GetCmpText(Cmp::FilePath) + QLatin1Char(':'));
  auto *path = AddTo<QLabel>(sheet, fileRow, "Lbl_qN_Converter_FilePath", 1);
  path->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto *grid = AddStacked<TConverterGrid>(sheet, "StG_qN_Converter");
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  // At most one row is selected, so an action that starts from the selected row has a single
  // starting point.
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // A single click only selects; a double click, the platform's edit key or simply typing opens
  // the cell.
  grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
  grid->verticalHeader()->setDefaultSectionSize(20);
  grid->horizontalHeader()->setStretchLastSection(false);
  // AddStacked adds with stretch 0, so the factor is raised afterwards; it can only be set once
  // the grid is in the layout.
  static_cast<QVBoxLayout *>(sheet->layout())->setStretchFactor(grid, 1);
  return {
      .TaS_qN_Converter = sheet,
      .Lbl_qN_Converter_File = fileLabel,
      .Lbl_qN_Converter_FilePath = path,
      .StG_qN_Converter = grid,
  };
}

// Stacks the general options first, then the XML and CUE panels, each with a layout of its own.
// Expects a sheet that has no layout yet.
TConverterOptionsSheet BuildConverterOptionsSheet(TTabSheet *sheet) {
  StackLayout(sheet, 6);
  auto *directSave = AddStacked<QCheckBox>(sheet, "ChB_qN_Convert_DirectSave");
  directSave->setText(GetCmpText(Cmp::LoadedFilesImmediatelyConverted));
  const TEditRow outFolder = AddEditRow(sheet, "LaE_qN_Convert_OutFolder", Cmp::AlternateFolderForSaving);
  auto *outFolderButton = AddButton(sheet, outFolder.row, "SpB_qN_Convert_OutFolder");
  auto *outFolderAlways = AddStacked<QCheckBox>(sheet, "ChB_qN_Convert_OutFolderUseAlways");
  outFolderAlways->setText(GetCmpText(Cmp::AlwaysUse));

  QHBoxLayout *formatRow = AddRow(sheet);
  auto *formatLabel = AddTo<QLabel>(sheet, formatRow, "Lbl_qN_Convert_OutFormat");
  formatLabel->setText(GetCmpText(Cmp::OutputFormat));
  formatLabel->setMinimumWidth(90);
  // Gets no entries here; the box is empty when the sheet is returned.
  auto *outFormat = AddTo<QComboBox>(sheet, formatRow, "CoB_qN_Convert_OutFormat", 1);

  const TRateRow source = AddRateRow(sheet, "Lbl_qN_Convert_InFPS", "CoB_qN_Convert_InFPS", Cmp::SourceFps);
  auto *ignoreFirst = AddTo<QCheckBox>(sheet, source.row, "ChB_qN_Convert_FPS_IgnoreFirstChap");
  // A literal instead of a catalogue text, so it reads the same in every language.
  ignoreFirst->setText(QStringLiteral("-1."));
  // Must come after the check box: the stretch takes the rest of the row and keeps the box beside
  // the rates, where the reverse order would push it to the right edge.
  source.row->addStretch(1);
  const TRateRow target = AddRateRow(sheet, "Lbl_qN_Convert_OutFPS", "CoB_qN_Convert_OutFPS", Cmp::TargetFps);
  target.row->addStretch(1);

  // One panel for the group means that hiding it removes all its controls and closes the gap in
  // the sheet. Its margin of 0 keeps them in line with the controls outside.
  auto *xml = Make<TPanel>(sheet, QStringLiteral("Pan_qN_Convert_XML"));
  sheet->layout()->addWidget(xml);
  StackLayout(xml, 0);
  auto *editionsLabel = AddStacked<QLabel>(xml, "Lbl_qN_Convert_XML_Editions");
  editionsLabel->setText(GetCmpText(Cmp::XmlEditions));
  auto *editions = AddStacked<QComboBox>(xml, "CoB_qN_Convert_XML_Editions");
  auto *startEndLabel = AddStacked<QLabel>(xml, "Lbl_qN_Convert_XML_StartEnd");
  startEndLabel->setText(GetCmpText(Cmp::ChapterTimeStartEnd));
  QHBoxLayout *startEnd = AddRow(xml);
  // The two radio buttons exclude each other because they share the panel as parent; moving one
  // elsewhere would let both be checked. Neither is checked here.
  auto *start = AddTo<QRadioButton>(xml, startEnd, "RaB_qN_Convert_XML_Start");
  start->setText(GetCmpText(Cmp::StartTime));
  auto *end = AddTo<QRadioButton>(xml, startEnd, "RaB_qN_Convert_XML_End");
  end->setText(GetCmpText(Cmp::EndTime));
  startEnd->addStretch(1);

  auto *cue = Make<TPanel>(sheet, QStringLiteral("Pan_qN_Convert_Out_Cue"));
  sheet->layout()->addWidget(cue);
  StackLayout(cue, 0);
  const TEditRow audio = AddEditRow(cue, "LaE_qN_Convert_Out_Cue_Audio", Cmp::WavFilePath);
  auto *audioButton = AddButton(cue, audio.row, "SpB_qN_Convert_Out_Cue_Audio");
  const TEditRow title = AddEditRow(cue, "LaE_qN_Convert_Out_Cue_AlbumTitle", Cmp::AlbumTitle);
  auto *titleFavorites = AddButton(cue, title.row, "SpB_qN_Convert_Out_Cue_AlbumTitleFavs");
  const TEditRow performer = AddEditRow(cue, "LaE_qN_Convert_Out_Cue_Performer", Cmp::MainPerformer);
  auto *performerFavorites = AddButton(cue, performer.row, "SpB_qN_Convert_Out_Cue_PerformerFavs");
  // Added to the same row as the favourites button, so it stands to the right of it.
  auto *performerForAll = AddButton(cue, performer.row, "SpB_qN_Convert_Out_Cue_Performer");
  QHBoxLayout *preGap = AddRow(cue);
  auto *preGapBox = AddTo<QCheckBox>(cue, preGap, "ChB_qN_Convert_Out_Cue_Pregap");
  preGapBox->setText(GetCmpText(Cmp::Pregap));
  auto *seconds = AddTo<QSpinBox>(cue, preGap, "SpE_qN_Convert_Out_Cue_Pregap");
  // Values outside are clamped: 0 becomes 1 and 500 becomes 120. A pregap of zero therefore can't
  // be entered here, and the check box is what tells whether there is one.
  seconds->setRange(1, 120);
  auto *secondsLabel = AddTo<QLabel>(cue, preGap, "Lbl_qN_Convert_Out_Cue_PregapSec");
  secondsLabel->setText(GetCmpText(Cmp::Seconds));
  preGap->addStretch(1);
  auto *commentLabel = AddStacked<QLabel>(cue, "Lbl_qN_Convert_Out_CueComment");
  commentLabel->setText(GetCmpText(Cmp::CueSheetComments));
  auto *genre = AddStacked<TLabeledEdit>(cue, "LaE_qN_Convert_Out_CueComment_Genre");
  genre->setLabelCaption(GetCmpText(Cmp::Genre));
  QHBoxLayout *dateRow = AddRow(cue);
  auto *dateLabel = AddTo<QLabel>(cue, dateRow, "Lbl_qN_Convert_Out_CueComment_Date");
  dateLabel->setText(GetCmpText(Cmp::Date));
  // A plain text edit without validator or input mask, so it accepts any text, not just a date.
  auto *date = AddTo<QLineEdit>(cue, dateRow, "DaE_qN_Convert_Out_CueComment_Date", 1);

  // Has to stay last: it takes the spare height and keeps the controls packed at the top, also
  // while a panel is hidden. Anything stacked after it would sink to the bottom.
  static_cast<QVBoxLayout *>(sheet->layout())->addStretch(1);
  // Designated initialisers must follow the order in which the struct declares its members, and a
  // member left out would be a null pointer without an error, so a new control needs its entry
  // here too.
  return {
      .TaS_ChapSet_Converter = sheet,
      .ChB_qN_Convert_DirectSave = directSave,
      .LaE_qN_Convert_OutFolder = outFolder.edit,
      .SpB_qN_Convert_OutFolder = outFolderButton,
      .ChB_qN_Convert_OutFolderUseAlways = outFolderAlways,
      .Lbl_qN_Convert_OutFormat = formatLabel,
      .CoB_qN_Convert_OutFormat = outFormat,
      .Lbl_qN_Convert_InFPS = source.label,
      .CoB_qN_Convert_InFPS = source.rates,
      .ChB_qN_Convert_FPS_IgnoreFirstChap = ignoreFirst,
      .Lbl_qN_Convert_OutFPS = target.label,
      .CoB_qN_Convert_OutFPS = target.rates,
      .Pan_qN_Convert_XML = xml,
      .Lbl_qN_Convert_XML_Editions = editionsLabel,
      .CoB_qN_Convert_XML_Editions = editions,
      .Lbl_qN_Convert_XML_StartEnd = startEndLabel,
      .RaB_qN_Convert_XML_Start = start,
      .RaB_qN_Convert_XML_End = end,
      .Pan_qN_Convert_Out_Cue = cue,
      .LaE_qN_Convert_Out_Cue_Audio = audio.edit,
      .SpB_qN_Convert_Out_Cue_Audio = audioButton,
      .LaE_qN_Convert_Out_Cue_AlbumTitle = title.edit,
      .SpB_qN_Convert_Out_Cue_AlbumTitleFavs = titleFavorites,
      .LaE_qN_Convert_Out_Cue_Performer = performer.edit,
      .SpB_qN_Convert_Out_Cue_PerformerFavs = performerFavorites,
      .SpB_qN_Convert_Out_Cue_Performer = performerForAll,
      .ChB_qN_Convert_Out_Cue_Pregap = preGapBox,
      .SpE_qN_Convert_Out_Cue_Pregap = seconds,
      .Lbl_qN_Convert_Out_Cue_PregapSec = secondsLabel,
      .Lbl_qN_Convert_Out_CueComment = commentLabel,
      .LaE_qN_Convert_Out_CueComment_Genre = genre,
      .Lbl_qN_Convert_Out_CueComment_Date = dateLabel,
      .DaE_qN_Convert_Out_CueComment_Date = date,
  };
}

}  // namespace quillon
