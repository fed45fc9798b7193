// The Blu-ray to Matroska sheet: the control bar on top; on the left the source panel (source
// and target, mode, options, start), which gives way to the clip options and the track-edit
// tools once a disc is open, above the playlist tree and the cover list; on the right the
// Matroska file panel, the track panel and the information and log pages.
#include "disc/bd/BdPage.h"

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

// A speed button on a panel of its own, as every speed button of the window sits.
TSpeedButton *AddButton(QWidget *parent, const QString &name, int size) {
  // MakePanelButton puts the button on a panel of its own, so the button's parentWidget() is that
  // panel and not `parent`. Layout code has to place the panel; adding the button itself would
  // pull it off its panel.
  TSpeedButton *button = MakePanelButton(parent, name);
  button->setIconSize(QSize(size, size));
  button->setAutoRaise(true);
  // A parent without a layout still gets its button, but nothing places it, so the caller would
  // have to. The rows and box panels built here bring a layout.
  if (auto *box = parent->layout())
    box->addWidget(button->parentWidget());
  return button;
}

// A labelled edit with buttons beside it, in one row.
struct TEditRow {
  // `buttons` keeps the order of the names passed to EditRow, and BuildBdSheet picks them by
  // position.
  TLabeledEdit *edit;
  std::vector<TSpeedButton *> buttons;
};
// Makes the edit first and then one button per name, all in a new row under `parent`. The names
// are plain literals because they are turned into QStrings one by one in the loop; an edit without
// buttons doesn't need this helper, as the track delay shows.
TEditRow EditRow(QWidget *parent, const QString &edit, std::initializer_list<const char *> buttons,
                 int buttonSize) {
  QWidget *row = AddDiscRow(parent);
  TEditRow made{AddLabeledEdit(row, edit), {}};
  for (const char *name : buttons) {
    auto *button = AddButton(row, QLatin1String(name), buttonSize);
    // setAlignment finds only widgets already in the layout, so it must follow AddButton, and it
    // must name the panel, since the button itself is no layout item. Without it the panel would
    // fill the height of the row instead of sitting at its bottom edge.
    row->layout()->setAlignment(button->parentWidget(), Qt::AlignBottom);
    made.buttons.push_back(button);
  }
  return made;
}

}  // namespace

// Builds the sheet from top to bottom and from left to right: the order of the calls is the order
// on the screen, so moving a block moves its controls. Visibility, captions and handlers are not
// set here; the returned struct hands the controls to the code that does that.
TBdSheet BuildBdSheet(TTabSheet *sheet) {
  // The layout installs itself on `sheet`. Qt refuses a second layout on the same widget, so the
  // sheet must arrive without one and be built once.
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  // The shared disc helpers take this stem to tell the sheet apart, while the controls made
  // directly here spell their whole names.
  const QString code = QStringLiteral("D2m_BD");
  const TDiscControlBar bar = AddDiscControlBar(layout, sheet, code, "Multi");
  // The frame belongs to the whole bar, which is reached through one of its buttons; the mux
  // button stands for all of them.
  DeclareBarFrames<TBdSheet>({{.bar = BarOfButton(bar.mkv)}});

  auto *split = Make<QSplitter>(sheet, QStringLiteral("Spl_BD2mkv"), Qt::Horizontal);
  // Stretch 1 gives the splitter all the height the control bar doesn't need.
  layout->addWidget(split, 1);

  // Left: source panel (or clip options and track-edit tools), reset, tree, covers.
  auto *left = MakeBoxPanel(split, QStringLiteral("Pan_D2m_BD_Left"), QBoxLayout::TopToBottom, 4, 4);
  // The left panel must enter the splitter before the file panel, because the stretch factors
  // below address the two by index, 0 and 1.
  split->addWidget(left);
  // This panel, the clip options and the track-edit tools are stacked in one column. A box layout
  // gives a hidden widget no room, so showing or hiding one of them closes the gap without moving
  // the others by hand.
  auto *start = MakeBoxPanel(left, QStringLiteral("Pan_D2m_BD_Start"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(left)->addWidget(start);
  // Position decides the meaning: the first button is the disc or folder choice, buttons.at(0),
  // and the second the .mpls choice, buttons.at(1). Swapping the names here without the return
  // below would swap the two fields.
  const TEditRow source = EditRow(start, QStringLiteral("LaE_D2m_BD_PathSource"),
                                  {"SpB_D2m_BD_PathBD", "SpB_D2m_BD_Pathmpls"}, 24);
  const TEditRow target =
      EditRow(start, QStringLiteral("LaE_D2m_BD_PathTarget"), {"SpB_D2m_BD_PathTarget"}, 24);
  const TDiscModeChoice mode =
      AddDiscModeChoice(start, QStringLiteral("Lbl_D2m_BD_Mode"), QStringLiteral("CBE_D2m_BD_Mode"));
  QWidget *optionsRow = AddDiscRow(start);
  // The boxes come back in the order of their names, so at(0) is track editing and at(1) the
  // subfolder option.
  const std::vector<QCheckBox *> options =
      AddDiscOptionColumn(optionsRow, {"ChB_D2m_BD_TrackEditing", "ChB_D2m_BD_FileNameAsSubFolder"});
  // The stretch goes in before the start button and so pushes it to the right edge. The cast is
  // needed because QLayout has no addStretch, and it is unchecked: the row must really hold a
  // QHBoxLayout.
  static_cast<QHBoxLayout *>(optionsRow->layout())->addStretch(1);
  TSpeedButton *startButton = AddButton(optionsRow, QStringLiteral("SpB_D2m_BD_Start"), 32);

  auto *clipOptions =
      MakeBoxPanel(left, QStringLiteral("Pan_D2m_BD_mplsOptions"), QBoxLayout::LeftToRight, 0, 6);
  BoxOf(left)->addWidget(clipOptions);
  // Each call appends a box to the row and returns it for the sheet struct, so the order of the
  // three calls is the order from left to right.
  auto clipOption = [clipOptions](const char *name) {
    auto *box = Make<QCheckBox>(clipOptions, QLatin1String(name));
    BoxOf(clipOptions)->addWidget(box);
    return box;
  };
  QCheckBox *removeDuplicate = clipOption("ChB_D2m_BD_mplsOptions_RemoveDuplicate");
  QCheckBox *ignoreFirst = clipOption("ChB_D2m_BD_mplsOptions_IgnoreFirst");
  QCheckBox *ignoreLast = clipOption("ChB_D2m_BD_mplsOptions_IgnoreLast");
  // Takes up the spare width, which keeps the three boxes together on the left.
  BoxOf(clipOptions)->addStretch(1);

  auto *trackEdit = MakeBoxPanel(left, QStringLiteral("Pan_D2m_BD_TrackEdit"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(left)->addWidget(trackEdit);
  QWidget *demuxRow = AddDiscRow(trackEdit);
  TSpeedButton *demuxSubs = AddButton(demuxRow, QStringLiteral("SpB_D2m_BD_TrackEdit_DemuxSubs"), 24);
  auto *demuxCheckedSubs = Make<QCheckBox>(demuxRow, QStringLiteral("ChB_D2m_BD_TrackEdit_DemuxCheckedSubs"));
  // Check boxes, labels and lists made with Make have to be added to the row by hand, whereas
  // AddButton has already placed its panel. Leaving out this call would leave the box unplaced in
  // the corner of the row.
  demuxRow->layout()->addWidget(demuxCheckedSubs);
  TSpeedButton *demuxTracks = AddButton(demuxRow, QStringLiteral("SpB_D2m_BD_TrackEdit_DemuxTracks"), 24);
  TSpeedButton *audioConvert = AddButton(demuxRow, QStringLiteral("SpB_D2m_BD_TrackEdit_AudioConvert"), 24);
  auto *audioFormatLabel = Make<QLabel>(demuxRow, QStringLiteral("Lbl_D2m_BD_TrackEdit_AudioFormat"));
  demuxRow->layout()->addWidget(audioFormatLabel);
  auto *audioFormat = Make<QComboBox>(demuxRow, QStringLiteral("CoB_D2m_BD_TrackEdit_AudioFormat"));
  demuxRow->layout()->addWidget(audioFormat);
  static_cast<QHBoxLayout *>(demuxRow->layout())->addStretch(1);
  const TEditRow eac3toOptions = EditRow(trackEdit, QStringLiteral("LaE_D2m_BD_TrackEdit_eac3toOptions"),
                                         {"SpB_D2m_BD_TrackEdit_eac3toOptionsFavs"}, 24);

  // The reset button has a row of its own outside the three panels above, so it doesn't vanish
  // with any of them.
  QWidget *resetRow = AddDiscRow(left);
  static_cast<QHBoxLayout *>(resetRow->layout())->addStretch(1);
  TSpeedButton *reset = AddButton(resetRow, QStringLiteral("SpB_D2m_BD_Reset"), 32);
  QTreeView *tree = AddDiscTree(left, QStringLiteral("VST_D2m_BD"));
  // The tree is the one widget of the left column with a stretch, so it takes all the height left
  // by the panels above and the covers below.
  BoxOf(left)->addWidget(tree, 1);
  auto *covers = MakeBoxPanel(left, QStringLiteral("Pan_D2m_BD_Cover"), QBoxLayout::TopToBottom, 0, 0);
  // A fixed height keeps the cover list from competing with the tree for room when the window
  // grows.
  covers->setFixedHeight(110);
  BoxOf(left)->addWidget(covers);
  auto *coverList = AddDiscTree(covers, QStringLiteral("VST_D2m_BD_Cover"));
  // The covers form a flat list, so the space for expand arrows is dropped.
  coverList->setRootIsDecorated(false);
  BoxOf(covers)->addWidget(coverList);

  // Right: file panel, track panel, information and logs.
  const TDiscFilePanel file = AddDiscFilePanel(split, code);
  // The edition row goes into the settings panel that AddDiscFilePanel made, not into the
  // splitter, and thus shares that panel with the file name and title.
  const TEditRow edition = EditRow(file.settings, QStringLiteral("LaE_D2m_BD_MKV_EditionName"),
                                   {"SpB_D2m_BD_MKV_EditionName"}, 24);
  // The track controls have a panel of their own inside the settings, so they can be shown or
  // hidden together while the file fields stay.
  auto *track =
      MakeBoxPanel(file.settings, QStringLiteral("Pan_D2m_BD_Track"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(file.settings)->addWidget(track);
  const TEditRow trackName =
      EditRow(track, QStringLiteral("LaE_D2m_BD_Track_Name"), {"SpB_D2m_BD_Track_Name"}, 24);
  TLabeledEdit *delay = AddLabeledEdit(AddDiscRow(track), QStringLiteral("LaE_D2m_BD_Track_Delay"));
  const TDiscLanguageRow language = AddDiscLanguageRow(track, code);
  const TDiscTrackFlags flags = AddDiscTrackFlags(track, code);

  // The track-edit tools' log sits between the mkvmerge and the BDSup2Sub logs.
  const TDiscInfoLog infoLog = AddDiscInfoLog(file.right, code, {"LogEditTool"});
  // Equal factors share a change of width evenly between both sides: 100 pixels more give each
  // about 50, as long as no size limit steps in.
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);

  // Designated initialisers must follow the order in which TBdSheet declares its members. A member
  // left out still compiles and just keeps its default, so a new control needs a line here as well
  // as its field. The at() calls throw if a helper returned fewer controls than names, instead of
  // reading past the end.
  return TBdSheet{
      .TaS_D2m_BD = sheet,
      .Spl_BD2mkv = split,
      .SpB_D2m_BD_MKV = bar.mkv,
      .SpB_D2m_BD_Multi = bar.multiEdition,
      .SpB_D2m_BD_RunBatch = bar.runBatch,
      .SpB_D2m_BD_UserExit = bar.userExit,
      .SpB_D2m_BD_PlayOpen = bar.playOpen,
      .SpB_D2m_BD_Cutting = bar.cutting,
      .SpB_D2m_BD_AddSub = bar.addSub,
      .SpB_D2m_BD_TitleProfiles = bar.titleProfiles,
      .Pan_SpB_D2m_BD_Multi = BarButtonPanel(bar.multiEdition),
      .Pan_SpB_D2m_BD_RunBatch = BarButtonPanel(bar.runBatch),
      .Pan_SpB_D2m_BD_Cutting = BarButtonPanel(bar.cutting),
      .Pan_SpB_D2m_BD_AddSub = BarButtonPanel(bar.addSub),
      .Pan_SpB_D2m_BD_TitleProfiles = BarButtonPanel(bar.titleProfiles),
      .Pan_D2m_BD_Start = start,
      .LaE_D2m_BD_PathSource = source.edit,
      .SpB_D2m_BD_PathBD = source.buttons.at(0),
      .SpB_D2m_BD_Pathmpls = source.buttons.at(1),
      .LaE_D2m_BD_PathTarget = target.edit,
      .SpB_D2m_BD_PathTarget = target.buttons.at(0),
      .Lbl_D2m_BD_Mode = mode.label,
      .CBE_D2m_BD_Mode = mode.list,
      .ChB_D2m_BD_TrackEditing = options.at(0),
      .ChB_D2m_BD_FileNameAsSubFolder = options.at(1),
      .SpB_D2m_BD_Start = startButton,
      .Pan_D2m_BD_mplsOptions = clipOptions,
      .ChB_D2m_BD_mplsOptions_RemoveDuplicate = removeDuplicate,
      .ChB_D2m_BD_mplsOptions_IgnoreFirst = ignoreFirst,
      .ChB_D2m_BD_mplsOptions_IgnoreLast = ignoreLast,
      .Pan_D2m_BD_TrackEdit = trackEdit,
      .SpB_D2m_BD_TrackEdit_DemuxSubs = demuxSubs,
      .ChB_D2m_BD_TrackEdit_DemuxCheckedSubs = demuxCheckedSubs,
      .SpB_D2m_BD_TrackEdit_DemuxTracks = demuxTracks,
      .SpB_D2m_BD_TrackEdit_AudioConvert = audioConvert,
      .Lbl_D2m_BD_TrackEdit_AudioFormat = audioFormatLabel,
      .CoB_D2m_BD_TrackEdit_AudioFormat = audioFormat,
      .LaE_D2m_BD_TrackEdit_eac3toOptions = eac3toOptions.edit,
      .SpB_D2m_BD_TrackEdit_eac3toOptionsFavs = eac3toOptions.buttons.at(0),
      .SpB_D2m_BD_Reset = reset,
      .VST_D2m_BD = tree,
      .Pan_D2m_BD_Cover = covers,
      .VST_D2m_BD_Cover = coverList,
      .Pan_D2m_BD_Settings = file.settings,
      .LaE_D2m_BD_MKV_FileName = file.fileName,
      .LaE_D2m_BD_MKV_FileTitle = file.fileTitle,
      .LaE_D2m_BD_MKV_EditionName = edition.edit,
      .SpB_D2m_BD_MKV_EditionName = edition.buttons.at(0),
      .Pan_D2m_BD_Track = track,
      .LaE_D2m_BD_Track_Name = trackName.edit,
      .SpB_D2m_BD_Track_Name = trackName.buttons.at(0),
      .LaE_D2m_BD_Track_Delay = delay,
      .Lbl_D2m_BD_Settings_Track_Lng = language.label,
      .CBE_D2m_BD_Track_LngIETF = language.box,
      .ChB_D2m_BD_Track_Default = flags.defaultFlag,
      .ChB_D2m_BD_Track_Forced = flags.forced,
      .ChB_D2m_BD_Track_Compression = flags.compression,
      .PgC_D2m_BD_InfoLog = infoLog.pages,
      .TaS_D2m_BD_Info = infoLog.infoSheet,
      .TaS_D2m_BD_Log = infoLog.logSheet,
      .TaS_D2m_BD_LogMTX = infoLog.logMTXSheet,
      .TaS_D2m_BD_LogEditTool = infoLog.ownLogSheets.at(0),
      .TaS_D2m_BD_LogBDS2S = infoLog.logBDS2SSheet,
      .Mem_D2m_BD_Info = infoLog.info,
      .Mem_D2m_BD_Log = infoLog.log,
      .Mem_D2m_BD_LogMTX = infoLog.logMTX,
      .Mem_D2m_BD_LogEditTool = infoLog.ownLogs.at(0),
      .Mem_D2m_BD_LogBDS2S = infoLog.logBDS2S,
  };
}

}  // namespace quillon
