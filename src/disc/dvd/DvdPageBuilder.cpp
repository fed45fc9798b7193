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

// A labelled edit with a button beside it, in one row.
QWidget *EditRow(QWidget *parent, const QString &edit, std::initializer_list<const char *> buttons,
                 int buttonSize) {
  QWidget *row = AddDiscRow(parent);
  AddLabeledEdit(row, edit);
  for (const char *name : buttons) {
    auto *button = AddButton(row, QLatin1String(name), buttonSize);
    row->layout()->setAlignment(button, Qt::AlignBottom);
  }
  return row;
}

}  // namespace

void BuildDvdSheet(TTabSheet *sheet) {
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *controlBar =
      MakeBoxPanel(sheet, QStringLiteral("Pan_D2m_DVD_CtrlBar"), QBoxLayout::LeftToRight, 1, 1);
  controlBar->setFixedHeight(50);
  for (const char *name :
       {"SpB_D2m_DVD_MKV", "SpB_D2m_DVD_DemuxMulti", "SpB_D2m_DVD_RunBatch", "SpB_D2m_DVD_UserExit",
        "SpB_D2m_DVD_PlayOpen", "SpB_D2m_DVD_Cutting", "SpB_D2m_DVD_AddSub"})
    AddBarButton(controlBar, QLatin1String(name), 32);
  BoxOf(controlBar)->addStretch(1);
  AddBarButton(controlBar, QStringLiteral("SpB_D2m_DVD_TitleProfiles"), 32);
  layout->addWidget(controlBar);

  auto *split = Make<QSplitter>(sheet, QStringLiteral("Spl_DVD2mkv"), Qt::Horizontal);
  layout->addWidget(split, 1);

  // Left: source panel, reset, tree.
  auto *left = MakeBoxPanel(split, QStringLiteral("Pan_D2m_DVD_Left"), QBoxLayout::TopToBottom, 4, 4);
  split->addWidget(left);
  auto *start = MakeBoxPanel(left, QStringLiteral("Pan_D2m_DVD_Start"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(left)->addWidget(start);
  EditRow(start, QStringLiteral("LaE_D2m_DVD_PathSource"), {"SpB_D2m_DVD_PathDVD", "SpB_D2m_DVD_PathIFO"},
          24);
  EditRow(start, QStringLiteral("LaE_D2m_DVD_PathTarget"), {"SpB_D2m_DVD_PathTarget"}, 24);
  AddDiscModeChoice(start, QStringLiteral("Lbl_D2m_DVD_Mode"), QStringLiteral("CBE_D2m_DVD_Mode"));
  auto *optionsRow = AddDiscRow(start);
  auto *optionsLayout = static_cast<QHBoxLayout *>(optionsRow->layout());
  AddDiscOptionColumn(optionsRow, {"ChB_D2m_DVD_UseMenu", "ChB_D2m_DVD_FileNameAsSubFolder"});
  optionsLayout->addStretch(1);
  AddButton(optionsRow, QStringLiteral("SpB_D2m_DVD_Start"), 32);
  auto *resetRow = AddDiscRow(left);
  auto *resetLayout = static_cast<QHBoxLayout *>(resetRow->layout());
  resetLayout->addStretch(1);
  AddButton(resetRow, QStringLiteral("SpB_D2m_DVD_Reset"), 32);
  auto *tree = AddDiscTree(left, QStringLiteral("VST_D2m_DVD"));
  tree->setRootIsDecorated(true);
  BoxOf(left)->addWidget(tree, 1);

  // Right: file panel, track panel, information and logs.
  auto *right = MakeBoxPanel(split, QStringLiteral("Pan_D2m_DVD_Right"), QBoxLayout::TopToBottom, 4, 4);
  split->addWidget(right);
  auto *settings = MakeBoxPanel(right, QStringLiteral("Pan_D2m_DVD_Settings"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(right)->addWidget(settings);
  AddLabeledEdit(settings, QStringLiteral("LaE_D2m_DVD_MKV_FileName"));
  AddLabeledEdit(settings, QStringLiteral("LaE_D2m_DVD_MKV_FileTitle"));
  EditRow(settings, QStringLiteral("LaE_D2m_DVD_MKV_EditionName"), {"SpB_D2m_DVD_MKV_EditionName"}, 24);
  auto *track = MakeBoxPanel(settings, QStringLiteral("Pan_D2m_DVD_Track"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(settings)->addWidget(track);
  EditRow(track, QStringLiteral("LaE_D2m_DVD_Track_Name"), {"SpB_D2m_DVD_Track_Name"}, 24);
  auto *delayRow = AddDiscRow(track);
  auto *delayLayout = static_cast<QHBoxLayout *>(delayRow->layout());
  AddLabeledEdit(delayRow, QStringLiteral("LaE_D2m_DVD_Track_Delay"));
  delayLayout->addWidget(Make<QLabel>(delayRow, QStringLiteral("Lbl_D2m_DVD_Track_DelayVobIDs")));
  delayLayout->addWidget(Make<QComboBox>(delayRow, QStringLiteral("CoB_D2m_DVD_Track_DelayVobIDs")), 1);
  auto *languageRow = AddDiscRow(track);
  auto *languageLayout = static_cast<QHBoxLayout *>(languageRow->layout());
  languageLayout->addWidget(Make<QLabel>(languageRow, QStringLiteral("Lbl_D2m_DVD_Settings_Track_Lng")));
  languageLayout->addWidget(Make<QComboBox>(languageRow, QStringLiteral("CBE_D2m_DVD_Track_LngIETF")), 1);
  auto *flagsRow = AddDiscRow(track);
  auto *flagsLayout = static_cast<QHBoxLayout *>(flagsRow->layout());
  auto *defaultBox = Make<QCheckBox>(flagsRow, QStringLiteral("ChB_D2m_DVD_Track_Default"));
  defaultBox->setTristate(true);
  flagsLayout->addWidget(defaultBox);
  flagsLayout->addWidget(Make<QCheckBox>(flagsRow, QStringLiteral("ChB_D2m_DVD_Track_Forced")));
  auto *compression = Make<QCheckBox>(flagsRow, QStringLiteral("ChB_D2m_DVD_Track_Compression"));
  compression->setTristate(true);
  flagsLayout->addWidget(compression);
  flagsLayout->addStretch(1);

  auto *infoLog = Make<TPageControl>(right, QStringLiteral("PgC_D2m_DVD_InfoLog"));
  AddDiscMemo(AddSheet(infoLog, QStringLiteral("TaS_D2m_DVD_Info")), QStringLiteral("Mem_D2m_DVD_Info"));
  AddDiscMemo(AddSheet(infoLog, QStringLiteral("TaS_D2m_DVD_Log")), QStringLiteral("Mem_D2m_DVD_Log"));
  AddDiscMemo(AddSheet(infoLog, QStringLiteral("TaS_D2m_DVD_LogMTX")), QStringLiteral("Mem_D2m_DVD_LogMTX"));
  AddDiscMemo(AddSheet(infoLog, QStringLiteral("TaS_D2m_DVD_LogBDS2S")),
              QStringLiteral("Mem_D2m_DVD_LogBDS2S"));
  BoxOf(right)->addWidget(new TTabRows(infoLog, right));
  BoxOf(right)->addWidget(infoLog, 1);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
}

}  // namespace quillon
