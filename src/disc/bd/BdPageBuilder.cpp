// The Blu-ray to Matroska sheet: the control bar on top; on the left the source panel (source
// and target, mode, options, start), which gives way to the clip options and the track-edit
// tools once a disc is open, above the playlist tree and the cover list; on the right the
// Matroska file panel, the track panel and the information and log pages.
#include "disc/bd/BdPage.h"

#include "disc/common/DiscPageCommon.h"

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
  auto *holder = MakeBoxPanel(parent, QStringLiteral("Pan_") + name, QBoxLayout::LeftToRight);
  auto *button = Make<TSpeedButton>(holder, name);
  button->setIconSize(QSize(size, size));
  button->setAutoRaise(true);
  BoxOf(holder)->addWidget(button);
  if (auto *box = parent->layout())
    box->addWidget(holder);
  return button;
}

// A labelled edit with buttons beside it, in one row.
struct TEditRow {
  TLabeledEdit *edit;
  std::vector<TSpeedButton *> buttons;
};
TEditRow EditRow(QWidget *parent, const QString &edit, std::initializer_list<const char *> buttons,
                 int buttonSize) {
  QWidget *row = AddDiscRow(parent);
  TEditRow made{AddLabeledEdit(row, edit), {}};
  for (const char *name : buttons) {
    auto *button = AddButton(row, QLatin1String(name), buttonSize);
    row->layout()->setAlignment(button->parentWidget(), Qt::AlignBottom);
    made.buttons.push_back(button);
  }
  return made;
}

}  // namespace

TBdSheet BuildBdSheet(TTabSheet *sheet) {
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *controlBar = MakeBoxPanel(sheet, QStringLiteral("Pan_D2m_BD_CtrlBar"), QBoxLayout::LeftToRight, 1, 1);
  controlBar->setFixedHeight(50);
  auto barButton = [controlBar](const char *name) {
    return AddBarButton(controlBar, QLatin1String(name), 32);
  };
  TSpeedButton *mkv = barButton("SpB_D2m_BD_MKV");
  TSpeedButton *multi = barButton("SpB_D2m_BD_Multi");
  TSpeedButton *runBatch = barButton("SpB_D2m_BD_RunBatch");
  TSpeedButton *userExit = barButton("SpB_D2m_BD_UserExit");
  TSpeedButton *playOpen = barButton("SpB_D2m_BD_PlayOpen");
  TSpeedButton *cutting = barButton("SpB_D2m_BD_Cutting");
  TSpeedButton *addSub = barButton("SpB_D2m_BD_AddSub");
  BoxOf(controlBar)->addStretch(1);
  TSpeedButton *titleProfiles = barButton("SpB_D2m_BD_TitleProfiles");
  layout->addWidget(controlBar);

  auto *split = Make<QSplitter>(sheet, QStringLiteral("Spl_BD2mkv"), Qt::Horizontal);
  layout->addWidget(split, 1);

  // Left: source panel (or clip options and track-edit tools), reset, tree, covers.
  auto *left = MakeBoxPanel(split, QStringLiteral("Pan_D2m_BD_Left"), QBoxLayout::TopToBottom, 4, 4);
  split->addWidget(left);
  auto *start = MakeBoxPanel(left, QStringLiteral("Pan_D2m_BD_Start"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(left)->addWidget(start);
  const TEditRow source = EditRow(start, QStringLiteral("LaE_D2m_BD_PathSource"),
                                  {"SpB_D2m_BD_PathBD", "SpB_D2m_BD_Pathmpls"}, 24);
  const TEditRow target =
      EditRow(start, QStringLiteral("LaE_D2m_BD_PathTarget"), {"SpB_D2m_BD_PathTarget"}, 24);
  const TDiscModeChoice mode =
      AddDiscModeChoice(start, QStringLiteral("Lbl_D2m_BD_Mode"), QStringLiteral("CBE_D2m_BD_Mode"));
  QWidget *optionsRow = AddDiscRow(start);
  const std::vector<QCheckBox *> options =
      AddDiscOptionColumn(optionsRow, {"ChB_D2m_BD_TrackEditing", "ChB_D2m_BD_FileNameAsSubFolder"});
  static_cast<QHBoxLayout *>(optionsRow->layout())->addStretch(1);
  TSpeedButton *startButton = AddButton(optionsRow, QStringLiteral("SpB_D2m_BD_Start"), 32);

  auto *clipOptions =
      MakeBoxPanel(left, QStringLiteral("Pan_D2m_BD_mplsOptions"), QBoxLayout::LeftToRight, 0, 6);
  BoxOf(left)->addWidget(clipOptions);
  auto clipOption = [clipOptions](const char *name) {
    auto *box = Make<QCheckBox>(clipOptions, QLatin1String(name));
    BoxOf(clipOptions)->addWidget(box);
    return box;
  };
  QCheckBox *removeDuplicate = clipOption("ChB_D2m_BD_mplsOptions_RemoveDuplicate");
  QCheckBox *ignoreFirst = clipOption("ChB_D2m_BD_mplsOptions_IgnoreFirst");
  QCheckBox *ignoreLast = clipOption("ChB_D2m_BD_mplsOptions_IgnoreLast");
  BoxOf(clipOptions)->addStretch(1);

  auto *trackEdit = MakeBoxPanel(left, QStringLiteral("Pan_D2m_BD_TrackEdit"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(left)->addWidget(trackEdit);
  QWidget *demuxRow = AddDiscRow(trackEdit);
  TSpeedButton *demuxSubs = AddButton(demuxRow, QStringLiteral("SpB_D2m_BD_TrackEdit_DemuxSubs"), 24);
  auto *demuxCheckedSubs = Make<QCheckBox>(demuxRow, QStringLiteral("ChB_D2m_BD_TrackEdit_DemuxCheckedSubs"));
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

  QWidget *resetRow = AddDiscRow(left);
  static_cast<QHBoxLayout *>(resetRow->layout())->addStretch(1);
  TSpeedButton *reset = AddButton(resetRow, QStringLiteral("SpB_D2m_BD_Reset"), 32);
  QTreeView *tree = AddDiscTree(left, QStringLiteral("VST_D2m_BD"));
  BoxOf(left)->addWidget(tree, 1);
  auto *covers = MakeBoxPanel(left, QStringLiteral("Pan_D2m_BD_Cover"), QBoxLayout::TopToBottom, 0, 0);
  covers->setFixedHeight(110);
  BoxOf(left)->addWidget(covers);
  auto *coverList = AddDiscTree(covers, QStringLiteral("VST_D2m_BD_Cover"));
  coverList->setRootIsDecorated(false);
  BoxOf(covers)->addWidget(coverList);

  // Right: file panel, track panel, information and logs.
  auto *right = MakeBoxPanel(split, QStringLiteral("Pan_D2m_BD_Right"), QBoxLayout::TopToBottom, 4, 4);
  split->addWidget(right);
  auto *settings = MakeBoxPanel(right, QStringLiteral("Pan_D2m_BD_Settings"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(right)->addWidget(settings);
  TLabeledEdit *fileName = AddLabeledEdit(settings, QStringLiteral("LaE_D2m_BD_MKV_FileName"));
  TLabeledEdit *fileTitle = AddLabeledEdit(settings, QStringLiteral("LaE_D2m_BD_MKV_FileTitle"));
  const TEditRow edition =
      EditRow(settings, QStringLiteral("LaE_D2m_BD_MKV_EditionName"), {"SpB_D2m_BD_MKV_EditionName"}, 24);
  auto *track = MakeBoxPanel(settings, QStringLiteral("Pan_D2m_BD_Track"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(settings)->addWidget(track);
  const TEditRow trackName =
      EditRow(track, QStringLiteral("LaE_D2m_BD_Track_Name"), {"SpB_D2m_BD_Track_Name"}, 24);
  TLabeledEdit *delay = AddLabeledEdit(AddDiscRow(track), QStringLiteral("LaE_D2m_BD_Track_Delay"));
  QWidget *languageRow = AddDiscRow(track);
  auto *languageLabel = Make<QLabel>(languageRow, QStringLiteral("Lbl_D2m_BD_Settings_Track_Lng"));
  languageRow->layout()->addWidget(languageLabel);
  auto *language = Make<QComboBox>(languageRow, QStringLiteral("CBE_D2m_BD_Track_LngIETF"));
  static_cast<QHBoxLayout *>(languageRow->layout())->addWidget(language, 1);
  QWidget *flagsRow = AddDiscRow(track);
  auto *defaultBox = Make<QCheckBox>(flagsRow, QStringLiteral("ChB_D2m_BD_Track_Default"));
  defaultBox->setTristate(true);
  flagsRow->layout()->addWidget(defaultBox);
  auto *forced = Make<QCheckBox>(flagsRow, QStringLiteral("ChB_D2m_BD_Track_Forced"));
  flagsRow->layout()->addWidget(forced);
  auto *compression = Make<QCheckBox>(flagsRow, QStringLiteral("ChB_D2m_BD_Track_Compression"));
  compression->setTristate(true);
  flagsRow->layout()->addWidget(compression);
  static_cast<QHBoxLayout *>(flagsRow->layout())->addStretch(1);

  auto *infoLog = Make<TPageControl>(right, QStringLiteral("PgC_D2m_BD_InfoLog"));
  QPlainTextEdit *info =
      AddDiscMemo(AddSheet(infoLog, QStringLiteral("TaS_D2m_BD_Info")), QStringLiteral("Mem_D2m_BD_Info"));
  TTabSheet *logSheet = AddSheet(infoLog, QStringLiteral("TaS_D2m_BD_Log"));
  QPlainTextEdit *log = AddDiscMemo(logSheet, QStringLiteral("Mem_D2m_BD_Log"));
  QPlainTextEdit *logMTX = AddDiscMemo(AddSheet(infoLog, QStringLiteral("TaS_D2m_BD_LogMTX")),
                                       QStringLiteral("Mem_D2m_BD_LogMTX"));
  QPlainTextEdit *logEditTool = AddDiscMemo(AddSheet(infoLog, QStringLiteral("TaS_D2m_BD_LogEditTool")),
                                            QStringLiteral("Mem_D2m_BD_LogEditTool"));
  QPlainTextEdit *logBDS2S = AddDiscMemo(AddSheet(infoLog, QStringLiteral("TaS_D2m_BD_LogBDS2S")),
                                         QStringLiteral("Mem_D2m_BD_LogBDS2S"));
  BoxOf(right)->addWidget(new TTabRows(infoLog, right));
  BoxOf(right)->addWidget(infoLog, 1);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);

  return TBdSheet{
      .TaS_D2m_BD = sheet,
      .Spl_BD2mkv = split,
      .SpB_D2m_BD_MKV = mkv,
      .SpB_D2m_BD_Multi = multi,
      .SpB_D2m_BD_RunBatch = runBatch,
      .SpB_D2m_BD_UserExit = userExit,
      .SpB_D2m_BD_PlayOpen = playOpen,
      .SpB_D2m_BD_Cutting = cutting,
      .SpB_D2m_BD_AddSub = addSub,
      .SpB_D2m_BD_TitleProfiles = titleProfiles,
      .Pan_SpB_D2m_BD_Multi = BarButtonPanel(multi),
      .Pan_SpB_D2m_BD_RunBatch = BarButtonPanel(runBatch),
      .Pan_SpB_D2m_BD_Cutting = BarButtonPanel(cutting),
      .Pan_SpB_D2m_BD_AddSub = BarButtonPanel(addSub),
      .Pan_SpB_D2m_BD_TitleProfiles = BarButtonPanel(titleProfiles),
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
      .Pan_D2m_BD_Settings = settings,
      .LaE_D2m_BD_MKV_FileName = fileName,
      .LaE_D2m_BD_MKV_FileTitle = fileTitle,
      .LaE_D2m_BD_MKV_EditionName = edition.edit,
      .SpB_D2m_BD_MKV_EditionName = edition.buttons.at(0),
      .Pan_D2m_BD_Track = track,
      .LaE_D2m_BD_Track_Name = trackName.edit,
      .SpB_D2m_BD_Track_Name = trackName.buttons.at(0),
      .LaE_D2m_BD_Track_Delay = delay,
      .Lbl_D2m_BD_Settings_Track_Lng = languageLabel,
      .CBE_D2m_BD_Track_LngIETF = language,
      .ChB_D2m_BD_Track_Default = defaultBox,
      .ChB_D2m_BD_Track_Forced = forced,
      .ChB_D2m_BD_Track_Compression = compression,
      .PgC_D2m_BD_InfoLog = infoLog,
      .TaS_D2m_BD_Log = logSheet,
      .Mem_D2m_BD_Info = info,
      .Mem_D2m_BD_Log = log,
      .Mem_D2m_BD_LogMTX = logMTX,
      .Mem_D2m_BD_LogEditTool = logEditTool,
      .Mem_D2m_BD_LogBDS2S = logBDS2S,
  };
}

}  // namespace quillon
