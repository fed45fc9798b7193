// The DVD to Matroska sheet: the control bar on top; on the left the source panel (source and
// target folders, mode, options, start and reset) above the title tree; on the right the
// Matroska file panel, the track panel and the information and log pages.
#include "disc/dvd/DvdPage.h"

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

TSpeedButton *AddButton(QWidget *parent, const QString &name, int size) {
  auto *button = Make<TSpeedButton>(parent, name);
  button->setIconSize(QSize(size, size));
  button->setAutoRaise(true);
  if (auto *box = parent->layout())
    box->addWidget(button);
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
    row->layout()->setAlignment(button, Qt::AlignBottom);
    made.buttons.push_back(button);
  }
  return made;
}

}  // namespace

TDvdSheet BuildDvdSheet(TTabSheet *sheet) {
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *controlBar =
      MakeBoxPanel(sheet, QStringLiteral("Pan_D2m_DVD_CtrlBar"), QBoxLayout::LeftToRight, 1, 1);
  controlBar->setFixedHeight(50);
  auto barButton = [controlBar](const char *name) {
    return AddBarButton(controlBar, QLatin1String(name), 32);
  };
  TSpeedButton *mkv = barButton("SpB_D2m_DVD_MKV");
  TSpeedButton *demuxMulti = barButton("SpB_D2m_DVD_DemuxMulti");
  TSpeedButton *runBatch = barButton("SpB_D2m_DVD_RunBatch");
  TSpeedButton *userExit = barButton("SpB_D2m_DVD_UserExit");
  TSpeedButton *playOpen = barButton("SpB_D2m_DVD_PlayOpen");
  TSpeedButton *cutting = barButton("SpB_D2m_DVD_Cutting");
  TSpeedButton *addSub = barButton("SpB_D2m_DVD_AddSub");
  BoxOf(controlBar)->addStretch(1);
  TSpeedButton *titleProfiles = barButton("SpB_D2m_DVD_TitleProfiles");
  layout->addWidget(controlBar);

  auto *split = Make<QSplitter>(sheet, QStringLiteral("Spl_DVD2mkv"), Qt::Horizontal);
  layout->addWidget(split, 1);

  // Left: source panel, reset, tree.
  auto *left = MakeBoxPanel(split, QStringLiteral("Pan_D2m_DVD_Left"), QBoxLayout::TopToBottom, 4, 4);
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
  auto *optionsLayout = static_cast<QHBoxLayout *>(optionsRow->layout());
  const std::vector<QCheckBox *> options =
      AddDiscOptionColumn(optionsRow, {"ChB_D2m_DVD_UseMenu", "ChB_D2m_DVD_FileNameAsSubFolder"});
  optionsLayout->addStretch(1);
  TSpeedButton *startButton = AddButton(optionsRow, QStringLiteral("SpB_D2m_DVD_Start"), 32);
  auto *resetRow = AddDiscRow(left);
  auto *resetLayout = static_cast<QHBoxLayout *>(resetRow->layout());
  resetLayout->addStretch(1);
  TSpeedButton *reset = AddButton(resetRow, QStringLiteral("SpB_D2m_DVD_Reset"), 32);
  auto *tree = AddDiscTree(left, QStringLiteral("VST_D2m_DVD"));
  tree->setRootIsDecorated(true);
  BoxOf(left)->addWidget(tree, 1);

  // Right: file panel, track panel, information and logs.
  auto *right = MakeBoxPanel(split, QStringLiteral("Pan_D2m_DVD_Right"), QBoxLayout::TopToBottom, 4, 4);
  split->addWidget(right);
  auto *settings = MakeBoxPanel(right, QStringLiteral("Pan_D2m_DVD_Settings"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(right)->addWidget(settings);
  TLabeledEdit *fileName = AddLabeledEdit(settings, QStringLiteral("LaE_D2m_DVD_MKV_FileName"));
  TLabeledEdit *fileTitle = AddLabeledEdit(settings, QStringLiteral("LaE_D2m_DVD_MKV_FileTitle"));
  const TEditRow edition =
      EditRow(settings, QStringLiteral("LaE_D2m_DVD_MKV_EditionName"), {"SpB_D2m_DVD_MKV_EditionName"}, 24);
  auto *track = MakeBoxPanel(settings, QStringLiteral("Pan_D2m_DVD_Track"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(settings)->addWidget(track);
  const TEditRow trackName =
      EditRow(track, QStringLiteral("LaE_D2m_DVD_Track_Name"), {"SpB_D2m_DVD_Track_Name"}, 24);
  auto *delayRow = AddDiscRow(track);
  auto *delayLayout = static_cast<QHBoxLayout *>(delayRow->layout());
  TLabeledEdit *delay = AddLabeledEdit(delayRow, QStringLiteral("LaE_D2m_DVD_Track_Delay"));
  auto *vobIDsLabel = Make<QLabel>(delayRow, QStringLiteral("Lbl_D2m_DVD_Track_DelayVobIDs"));
  delayLayout->addWidget(vobIDsLabel);
  auto *vobIDs = Make<QComboBox>(delayRow, QStringLiteral("CoB_D2m_DVD_Track_DelayVobIDs"));
  delayLayout->addWidget(vobIDs, 1);
  auto *languageRow = AddDiscRow(track);
  auto *languageLayout = static_cast<QHBoxLayout *>(languageRow->layout());
  auto *languageLabel = Make<QLabel>(languageRow, QStringLiteral("Lbl_D2m_DVD_Settings_Track_Lng"));
  languageLayout->addWidget(languageLabel);
  auto *language = Make<QComboBox>(languageRow, QStringLiteral("CBE_D2m_DVD_Track_LngIETF"));
  languageLayout->addWidget(language, 1);
  auto *flagsRow = AddDiscRow(track);
  auto *flagsLayout = static_cast<QHBoxLayout *>(flagsRow->layout());
  auto *defaultBox = Make<QCheckBox>(flagsRow, QStringLiteral("ChB_D2m_DVD_Track_Default"));
  defaultBox->setTristate(true);
  flagsLayout->addWidget(defaultBox);
  auto *forced = Make<QCheckBox>(flagsRow, QStringLiteral("ChB_D2m_DVD_Track_Forced"));
  flagsLayout->addWidget(forced);
  auto *compression = Make<QCheckBox>(flagsRow, QStringLiteral("ChB_D2m_DVD_Track_Compression"));
  compression->setTristate(true);
  flagsLayout->addWidget(compression);
  flagsLayout->addStretch(1);

  auto *infoLog = Make<TPageControl>(right, QStringLiteral("PgC_D2m_DVD_InfoLog"));
  QPlainTextEdit *info =
      AddDiscMemo(AddSheet(infoLog, QStringLiteral("TaS_D2m_DVD_Info")), QStringLiteral("Mem_D2m_DVD_Info"));
  TTabSheet *logSheet = AddSheet(infoLog, QStringLiteral("TaS_D2m_DVD_Log"));
  QPlainTextEdit *log = AddDiscMemo(logSheet, QStringLiteral("Mem_D2m_DVD_Log"));
  QPlainTextEdit *logMTX = AddDiscMemo(AddSheet(infoLog, QStringLiteral("TaS_D2m_DVD_LogMTX")),
                                       QStringLiteral("Mem_D2m_DVD_LogMTX"));
  QPlainTextEdit *logBDS2S = AddDiscMemo(AddSheet(infoLog, QStringLiteral("TaS_D2m_DVD_LogBDS2S")),
                                         QStringLiteral("Mem_D2m_DVD_LogBDS2S"));
  BoxOf(right)->addWidget(new TTabRows(infoLog, right));
  BoxOf(right)->addWidget(infoLog, 1);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);

  return TDvdSheet{
      .TaS_D2m_DVD = sheet,
      .Spl_DVD2mkv = split,
      .SpB_D2m_DVD_MKV = mkv,
      .SpB_D2m_DVD_DemuxMulti = demuxMulti,
      .SpB_D2m_DVD_RunBatch = runBatch,
      .SpB_D2m_DVD_UserExit = userExit,
      .SpB_D2m_DVD_PlayOpen = playOpen,
      .SpB_D2m_DVD_Cutting = cutting,
      .SpB_D2m_DVD_AddSub = addSub,
      .SpB_D2m_DVD_TitleProfiles = titleProfiles,
      .Pan_SpB_D2m_DVD_DemuxMulti = BarButtonPanel(demuxMulti),
      .Pan_SpB_D2m_DVD_RunBatch = BarButtonPanel(runBatch),
      .Pan_SpB_D2m_DVD_PlayOpen = BarButtonPanel(playOpen),
      .Pan_SpB_D2m_DVD_Cutting = BarButtonPanel(cutting),
      .Pan_SpB_D2m_DVD_AddSub = BarButtonPanel(addSub),
      .Pan_SpB_D2m_DVD_TitleProfiles = BarButtonPanel(titleProfiles),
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
      .Pan_D2m_DVD_Settings = settings,
      .LaE_D2m_DVD_MKV_FileName = fileName,
      .LaE_D2m_DVD_MKV_FileTitle = fileTitle,
      .LaE_D2m_DVD_MKV_EditionName = edition.edit,
      .SpB_D2m_DVD_MKV_EditionName = edition.buttons.at(0),
      .Pan_D2m_DVD_Track = track,
      .LaE_D2m_DVD_Track_Name = trackName.edit,
      .SpB_D2m_DVD_Track_Name = trackName.buttons.at(0),
      .LaE_D2m_DVD_Track_Delay = delay,
      .Lbl_D2m_DVD_Track_DelayVobIDs = vobIDsLabel,
      .CoB_D2m_DVD_Track_DelayVobIDs = vobIDs,
      .Lbl_D2m_DVD_Settings_Track_Lng = languageLabel,
      .CBE_D2m_DVD_Track_LngIETF = language,
      .ChB_D2m_DVD_Track_Default = defaultBox,
      .ChB_D2m_DVD_Track_Forced = forced,
      .ChB_D2m_DVD_Track_Compression = compression,
      .PgC_D2m_DVD_InfoLog = infoLog,
      .TaS_D2m_DVD_Log = logSheet,
      .Mem_D2m_DVD_Info = info,
      .Mem_D2m_DVD_Log = log,
      .Mem_D2m_DVD_LogMTX = logMTX,
      .Mem_D2m_DVD_LogBDS2S = logBDS2S,
  };
}

}  // namespace quillon
