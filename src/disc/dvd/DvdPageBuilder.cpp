// The DVD to Matroska sheet: the control bar on top; on the left the source panel (source and
// target folders, mode, options, start and reset) above the title tree; on the right the
// Matroska file panel, the track panel and the information and log pages.
#include "disc/dvd/DvdPage.h"

#include "disc/common/DiscPageCommon.h"

#include "shell/window/BarFrames.h"
#include "shell/window/PageBuilding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeView>

#include <vector>

namespace quillon {

namespace {

// Creates the DVD sheet's widgets and returns a TDvdSheet that points at them, which the page and
// the sheet's declarations then work with. BuildDvdSheet puts the control bar above a splitter and
// fills the left side first, then the right. The AddDisc helpers supply the parts built from
// shared code, while the two helpers here make single buttons and rows of an edit with buttons.
// Controls join their layouts in the order of the calls, so moving a call also moves its control
// on the page. The widget names given here repeat the TDvdSheet field names, so a rename has to
// touch both.
TSpeedButton *AddButton(QWidget *parent, const QString &name, int size) {
  auto *button = Make<TSpeedButton>(parent, name);
  button->setIconSize(QSize(size, size));
  button->setAutoRaise(true);
  // A parent without a layout still owns the button, but the caller then has to place it. The
  // parent itself must not be null.
  if (auto *box = parent->layout())
    box->addWidget(button);
  return button;
}

// A labelled edit with buttons beside it, in one row.
struct TEditRow {
  TLabeledEdit *edit;
  // Same order as the names passed to EditRow; callers pick the buttons by index.
  std::vector<TSpeedButton *> buttons;
};
// Makes the edit first and then one button per name, so the buttons follow the edit in the row.
// For the source row the result has buttons[0] = SpB_D2m_DVD_PathDVD and buttons[1] =
// SpB_D2m_DVD_PathIFO. An empty list gives an edit alone.
TEditRow EditRow(QWidget *parent, const QString &edit, std::initializer_list<const char *> buttons,
                 int buttonSize) {
  QWidget *row = AddDiscRow(parent);
  TEditRow made{AddLabeledEdit(row, edit), {}};
  for (const char *name : buttons) {
    auto *button = AddButton(row, QLatin1String(name), buttonSize);
    // Bottom alignment keeps the button level with the input field instead of centring it over the
    // row's full height. The call finds the button only once it is in the layout, so it has to
    // come after AddButton.
    row->layout()->setAlignment(button, Qt::AlignBottom);
    made.buttons.push_back(button);
  }
  return made;
}

}  // namespace

// Call it once per sheet, on one that has no layout yet: Qt does not install a second layout on a
// widget that already has one.
TDvdSheet BuildDvdSheet(TTabSheet *sheet) {
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  // The middle part of the control names, as in SpB_D2m_DVD_MKV. The shared builders below get the
  // same value, so the names stay in line with the fields of TDvdSheet.
  const QString code = QStringLiteral("D2m_DVD");
  // "DemuxMulti" is this page's name for the multi-edition button, which comes back as
  // bar.multiEdition and ends up in SpB_D2m_DVD_DemuxMulti.
  const TDiscControlBar bar = AddDiscControlBar(layout, sheet, code, "DemuxMulti");
  // The bar is found through one of its buttons, so this has to come after the bar is built.
  DeclareBarFrames<TDvdSheet>({{.bar = BarOfButton(bar.mkv)}});

  auto *split = Make<QSplitter>(sheet, QStringLiteral("Spl_DVD2mkv"), Qt::Horizontal);
  // Stretch 1 gives the splitter the height that the control bar leaves over.
  layout->addWidget(split, 1);

  // Left: source panel, reset, tree.
  auto *left = MakeBoxPanel(split, QStringLiteral("Pan_D2m_DVD_Left"), QBoxLayout::TopToBottom, 4, 4);
  // The left panel goes in first and becomes splitter index 0; the stretch factors at the end
  // count on that.
  split->addWidget(left);
  auto *start = MakeBoxPanel(left, QStringLiteral("Pan_D2m_DVD_Start"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(left)->addWidget(start);
  const TEditRow source = EditRow(start, QStringLiteral("LaE_D2m_DVD_PathSource"),
                                  {"SpB_D2m_DVD_PathDVD", "SpB_D2m_DVD_PathIFO"}, 24);
  const TEditRow target =
      EditRow(start, QStringLiteral("LaE_D2m_DVD_PathTarget"), {"SpB_D2m_DVD_PathTarget"}, 24);
  const TDiscModeChoice mode =
      AddDiscModeChoice(start, QStringLiteral("Lbl_D2m_DVD_Mode"), QStringLiteral("CBE_D2m_DVD_Mode"));
  auto *optionsRow = AddDiscRow(start);
  // The cast is unchecked and relies on AddDiscRow giving its row a QHBoxLayout. It is needed
  // because addStretch does not exist on QLayout.
  auto *optionsLayout = static_cast<QHBoxLayout *>(optionsRow->layout());
  const std::vector<QCheckBox *> options =
      AddDiscOptionColumn(optionsRow, {"ChB_D2m_DVD_UseMenu", "ChB_D2m_DVD_FileNameAsSubFolder"});
  // The stretch sits between the options and the start button, which pushes the button to the far
  // end of the row.
  optionsLayout->addStretch(1);
  TSpeedButton *startButton = AddButton(optionsRow, QStringLiteral("SpB_D2m_DVD_Start"), 32);
  auto *resetRow = AddDiscRow(left);
  auto *resetLayout = static_cast<QHBoxLayout *>(resetRow->layout());
  // With the stretch first, the reset button lands at the far end too, below the start button.
  resetLayout->addStretch(1);
  TSpeedButton *reset = AddButton(resetRow, QStringLiteral("SpB_D2m_DVD_Reset"), 32);
  auto *tree = AddDiscTree(left, QStringLiteral("VST_D2m_DVD"));
  tree->setRootIsDecorated(true);
  // Only the tree has a stretch factor in this column, so extra height goes to it and not to the
  // start panel or the reset row.
  BoxOf(left)->addWidget(tree, 1);

  // Right: file panel, track panel, information and logs.
  const TDiscFilePanel file = AddDiscFilePanel(split, code);
  const TEditRow edition = EditRow(file.settings, QStringLiteral("LaE_D2m_DVD_MKV_EditionName"),
                                   {"SpB_D2m_DVD_MKV_EditionName"}, 24);
  // The track controls share a panel of their own inside the file settings, so hiding this one
  // widget hides name, delay, language and flags together.
  auto *track =
      MakeBoxPanel(file.settings, QStringLiteral("Pan_D2m_DVD_Track"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(file.settings)->addWidget(track);
  const TEditRow trackName =
      EditRow(track, QStringLiteral("LaE_D2m_DVD_Track_Name"), {"SpB_D2m_DVD_Track_Name"}, 24);
  auto *delayRow = AddDiscRow(track);
  auto *delayLayout = static_cast<QHBoxLayout *>(delayRow->layout());
  TLabeledEdit *delay = AddLabeledEdit(delayRow, QStringLiteral("LaE_D2m_DVD_Track_Delay"));
  auto *vobIDsLabel = Make<QLabel>(delayRow, QStringLiteral("Lbl_D2m_DVD_Track_DelayVobIDs"));
  // Make only creates the child widget; the label and the combo box have to be added to the row's
  // layout by hand.
  delayLayout->addWidget(vobIDsLabel);
  auto *vobIDs = Make<QComboBox>(delayRow, QStringLiteral("CoB_D2m_DVD_Track_DelayVobIDs"));
  delayLayout->addWidget(vobIDs, 1);
  const TDiscLanguageRow language = AddDiscLanguageRow(track, code);
  const TDiscTrackFlags flags = AddDiscTrackFlags(track, code);

  const TDiscInfoLog infoLog = AddDiscInfoLog(file.right, code, {});
  // Equal factors share extra width evenly between both sides. Qt ignores an index that has no
  // widget, so these calls must follow the creation of both panels.
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);

  // Designated initializers must follow the order in which TDvdSheet declares its fields, and a
  // field left out gets its default without an error. The at() calls throw if a row was built with
  // fewer controls than are read here, for example when a name is dropped from the source row.
  return TDvdSheet{
      .TaS_D2m_DVD = sheet,
      .Spl_DVD2mkv = split,
      .SpB_D2m_DVD_MKV = bar.mkv,
      .SpB_D2m_DVD_DemuxMulti = bar.multiEdition,
      .SpB_D2m_DVD_RunBatch = bar.runBatch,
      .SpB_D2m_DVD_UserExit = bar.userExit,
      .SpB_D2m_DVD_PlayOpen = bar.playOpen,
      .SpB_D2m_DVD_Cutting = bar.cutting,
      .SpB_D2m_DVD_AddSub = bar.addSub,
      .SpB_D2m_DVD_TitleProfiles = bar.titleProfiles,
      .Pan_SpB_D2m_DVD_DemuxMulti = BarButtonPanel(bar.multiEdition),
      .Pan_SpB_D2m_DVD_RunBatch = BarButtonPanel(bar.runBatch),
      .Pan_SpB_D2m_DVD_PlayOpen = BarButtonPanel(bar.playOpen),
      .Pan_SpB_D2m_DVD_Cutting = BarButtonPanel(bar.cutting),
      .Pan_SpB_D2m_DVD_AddSub = BarButtonPanel(bar.addSub),
      .Pan_SpB_D2m_DVD_TitleProfiles = BarButtonPanel(bar.titleProfiles),
      .Pan_D2m_DVD_Start = start,
      .LaE_D2m_DVD_PathSource = source.edit,
      .SpB_D2m_DVD_PathDVD = source.buttons.at(0),
      .SpB_D2m_DVD_PathIFO = source.buttons.at(1),
      .LaE_D2m_DVD_PathTarget = target.edit,
      .SpB_D2m_DVD_PathTarget = target.buttons.at(0),
      .Lbl_D2m_DVD_Mode = mode.label,
      .CBE_D2m_DVD_Mode = mode.list,
      .ChB_D2m_DVD_UseMenu = options.at(0),
      .ChB_D2m_DVD_FileNameAsSubFolder = options.at(1),
      .SpB_D2m_DVD_Start = startButton,
      .SpB_D2m_DVD_Reset = reset,
      .VST_D2m_DVD = tree,
      .Pan_D2m_DVD_Settings = file.settings,
      .LaE_D2m_DVD_MKV_FileName = file.fileName,
      .LaE_D2m_DVD_MKV_FileTitle = file.fileTitle,
      .LaE_D2m_DVD_MKV_EditionName = edition.edit,
      .SpB_D2m_DVD_MKV_EditionName = edition.buttons.at(0),
      .Pan_D2m_DVD_Track = track,
      .LaE_D2m_DVD_Track_Name = trackName.edit,
      .SpB_D2m_DVD_Track_Name = trackName.buttons.at(0),
      .LaE_D2m_DVD_Track_Delay = delay,
      .Lbl_D2m_DVD_Track_DelayVobIDs = vobIDsLabel,
      .CoB_D2m_DVD_Track_DelayVobIDs = vobIDs,
      .Lbl_D2m_DVD_Settings_Track_Lng = language.label,
      .CBE_D2m_DVD_Track_LngIETF = language.box,
      .ChB_D2m_DVD_Track_Default = flags.defaultFlag,
      .ChB_D2m_DVD_Track_Forced = flags.forced,
      .ChB_D2m_DVD_Track_Compression = flags.compression,
      .PgC_D2m_DVD_InfoLog = infoLog.pages,
      .TaS_D2m_DVD_Info = infoLog.infoSheet,
      .TaS_D2m_DVD_Log = infoLog.logSheet,
      .TaS_D2m_DVD_LogMTX = infoLog.logMTXSheet,
      .TaS_D2m_DVD_LogBDS2S = infoLog.logBDS2SSheet,
      .Mem_D2m_DVD_Info = infoLog.info,
      .Mem_D2m_DVD_Log = infoLog.log,
      .Mem_D2m_DVD_LogMTX = infoLog.logMTX,
      .Mem_D2m_DVD_LogBDS2S = infoLog.logBDS2S,
  };
}

}  // namespace quillon
