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
void EditRow(QWidget *parent, const QString &edit, std::initializer_list<const char *> buttons,
             int buttonSize) {
  QWidget *row = AddDiscRow(parent);
  AddLabeledEdit(row, edit);
  for (const char *name : buttons) {
    auto *button = AddButton(row, QLatin1String(name), buttonSize);
    row->layout()->setAlignment(button->parentWidget(), Qt::AlignBottom);
  }
}

}  // namespace

void BuildBdSheet(TTabSheet *sheet) {
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *controlBar = MakeBoxPanel(sheet, QStringLiteral("Pan_D2m_BD_CtrlBar"), QBoxLayout::LeftToRight, 1, 1);
  controlBar->setFixedHeight(50);
  for (const char *name : {"SpB_D2m_BD_MKV", "SpB_D2m_BD_Multi", "SpB_D2m_BD_RunBatch", "SpB_D2m_BD_UserExit",
                           "SpB_D2m_BD_PlayOpen", "SpB_D2m_BD_Cutting", "SpB_D2m_BD_AddSub"})
    AddBarButton(controlBar, QLatin1String(name), 32);
  BoxOf(controlBar)->addStretch(1);
  AddBarButton(controlBar, QStringLiteral("SpB_D2m_BD_TitleProfiles"), 32);
  layout->addWidget(controlBar);

  auto *split = Make<QSplitter>(sheet, QStringLiteral("Spl_BD2mkv"), Qt::Horizontal);
  layout->addWidget(split, 1);

  // Left: source panel (or clip options and track-edit tools), reset, tree, covers.
  auto *left = MakeBoxPanel(split, QStringLiteral("Pan_D2m_BD_Left"), QBoxLayout::TopToBottom, 4, 4);
  split->addWidget(left);
  auto *start = MakeBoxPanel(left, QStringLiteral("Pan_D2m_BD_Start"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(left)->addWidget(start);
  EditRow(start, QStringLiteral("LaE_D2m_BD_PathSource"), {"SpB_D2m_BD_PathBD", "SpB_D2m_BD_Pathmpls"}, 24);
  EditRow(start, QStringLiteral("LaE_D2m_BD_PathTarget"), {"SpB_D2m_BD_PathTarget"}, 24);
  AddDiscModeChoice(start, QStringLiteral("Lbl_D2m_BD_Mode"), QStringLiteral("CBE_D2m_BD_Mode"));
  QWidget *optionsRow = AddDiscRow(start);
  AddDiscOptionColumn(optionsRow, {"ChB_D2m_BD_TrackEditing", "ChB_D2m_BD_FileNameAsSubFolder"});
  static_cast<QHBoxLayout *>(optionsRow->layout())->addStretch(1);
  AddButton(optionsRow, QStringLiteral("SpB_D2m_BD_Start"), 32);

  auto *clipOptions =
      MakeBoxPanel(left, QStringLiteral("Pan_D2m_BD_mplsOptions"), QBoxLayout::LeftToRight, 0, 6);
  BoxOf(left)->addWidget(clipOptions);
  for (const char *name : {"ChB_D2m_BD_mplsOptions_RemoveDuplicate", "ChB_D2m_BD_mplsOptions_IgnoreFirst",
                           "ChB_D2m_BD_mplsOptions_IgnoreLast"})
    BoxOf(clipOptions)->addWidget(Make<QCheckBox>(clipOptions, QLatin1String(name)));
  BoxOf(clipOptions)->addStretch(1);

  auto *trackEdit = MakeBoxPanel(left, QStringLiteral("Pan_D2m_BD_TrackEdit"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(left)->addWidget(trackEdit);
  QWidget *demuxRow = AddDiscRow(trackEdit);
  AddButton(demuxRow, QStringLiteral("SpB_D2m_BD_TrackEdit_DemuxSubs"), 24);
  demuxRow->layout()->addWidget(
      Make<QCheckBox>(demuxRow, QStringLiteral("ChB_D2m_BD_TrackEdit_DemuxCheckedSubs")));
  AddButton(demuxRow, QStringLiteral("SpB_D2m_BD_TrackEdit_DemuxTracks"), 24);
  AddButton(demuxRow, QStringLiteral("SpB_D2m_BD_TrackEdit_AudioConvert"), 24);
  demuxRow->layout()->addWidget(Make<QLabel>(demuxRow, QStringLiteral("Lbl_D2m_BD_TrackEdit_AudioFormat")));
  demuxRow->layout()->addWidget(
      Make<QComboBox>(demuxRow, QStringLiteral("CoB_D2m_BD_TrackEdit_AudioFormat")));
  static_cast<QHBoxLayout *>(demuxRow->layout())->addStretch(1);
  EditRow(trackEdit, QStringLiteral("LaE_D2m_BD_TrackEdit_eac3toOptions"),
          {"SpB_D2m_BD_TrackEdit_eac3toOptionsFavs"}, 24);

  QWidget *resetRow = AddDiscRow(left);
  static_cast<QHBoxLayout *>(resetRow->layout())->addStretch(1);
  AddButton(resetRow, QStringLiteral("SpB_D2m_BD_Reset"), 32);
  BoxOf(left)->addWidget(AddDiscTree(left, QStringLiteral("VST_D2m_BD")), 1);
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
  AddLabeledEdit(settings, QStringLiteral("LaE_D2m_BD_MKV_FileName"));
  AddLabeledEdit(settings, QStringLiteral("LaE_D2m_BD_MKV_FileTitle"));
  EditRow(settings, QStringLiteral("LaE_D2m_BD_MKV_EditionName"), {"SpB_D2m_BD_MKV_EditionName"}, 24);
  auto *track = MakeBoxPanel(settings, QStringLiteral("Pan_D2m_BD_Track"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(settings)->addWidget(track);
  EditRow(track, QStringLiteral("LaE_D2m_BD_Track_Name"), {"SpB_D2m_BD_Track_Name"}, 24);
  AddLabeledEdit(AddDiscRow(track), QStringLiteral("LaE_D2m_BD_Track_Delay"));
  QWidget *languageRow = AddDiscRow(track);
  languageRow->layout()->addWidget(
      Make<QLabel>(languageRow, QStringLiteral("Lbl_D2m_BD_Settings_Track_Lng")));
  static_cast<QHBoxLayout *>(languageRow->layout())
      ->addWidget(Make<QComboBox>(languageRow, QStringLiteral("CBE_D2m_BD_Track_LngIETF")), 1);
  QWidget *flagsRow = AddDiscRow(track);
  auto *defaultBox = Make<QCheckBox>(flagsRow, QStringLiteral("ChB_D2m_BD_Track_Default"));
  defaultBox->setTristate(true);
  flagsRow->layout()->addWidget(defaultBox);
  flagsRow->layout()->addWidget(Make<QCheckBox>(flagsRow, QStringLiteral("ChB_D2m_BD_Track_Forced")));
  auto *compression = Make<QCheckBox>(flagsRow, QStringLiteral("ChB_D2m_BD_Track_Compression"));
  compression->setTristate(true);
  flagsRow->layout()->addWidget(compression);
  static_cast<QHBoxLayout *>(flagsRow->layout())->addStretch(1);

  auto *infoLog = Make<TPageControl>(right, QStringLiteral("PgC_D2m_BD_InfoLog"));
  AddDiscMemo(AddSheet(infoLog, QStringLiteral("TaS_D2m_BD_Info")), QStringLiteral("Mem_D2m_BD_Info"));
  AddDiscMemo(AddSheet(infoLog, QStringLiteral("TaS_D2m_BD_Log")), QStringLiteral("Mem_D2m_BD_Log"));
  AddDiscMemo(AddSheet(infoLog, QStringLiteral("TaS_D2m_BD_LogMTX")), QStringLiteral("Mem_D2m_BD_LogMTX"));
  AddDiscMemo(AddSheet(infoLog, QStringLiteral("TaS_D2m_BD_LogEditTool")),
              QStringLiteral("Mem_D2m_BD_LogEditTool"));
  AddDiscMemo(AddSheet(infoLog, QStringLiteral("TaS_D2m_BD_LogBDS2S")),
              QStringLiteral("Mem_D2m_BD_LogBDS2S"));
  BoxOf(right)->addWidget(new TTabRows(infoLog, right));
  BoxOf(right)->addWidget(infoLog, 1);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
}

}  // namespace quillon
