// The disc to Matroska page: the disc bar and one sheet each for Blu-ray and DVD (the DVD sheet
// is built beside its page object), with the control bar, the settings area and the
// information and log pages.
#include "disc/dvd/DvdPage.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

#include <QTreeView>

namespace quillon {

namespace {

void BuildDiscSheet(TTabSheet *sheet, const QString &kind, std::initializer_list<const char *> buttons,
                    std::initializer_list<const char *> logSheets) {
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *controlBar =
      MakeBoxPanel(sheet, QStringLiteral("Pan_D2m_%1_CtrlBar").arg(kind), QBoxLayout::LeftToRight, 1, 1);
  controlBar->setFixedHeight(50);
  for (const char *name : buttons) AddBarButton(controlBar, QLatin1String(name), 32);
  BoxOf(controlBar)->addStretch(1);
  layout->addWidget(controlBar);

  auto *fields = new QWidget(sheet);
  auto *fieldsLayout = new QVBoxLayout(fields);
  fieldsLayout->setContentsMargins(6, 6, 6, 6);
  const QString prefix = QStringLiteral("LaE_D2m_%1_").arg(kind);
  for (const char *name : {"PathSource", "PathTarget", "Track_Name", "MKV_EditionName"})
    AddLabeledEdit(fields, prefix + QLatin1String(name));
  if (kind == QLatin1String("BD"))
    AddLabeledEdit(fields, prefix + QStringLiteral("TrackEdit_eac3toOptions"));
  layout->addWidget(fields);
  layout->addWidget(Make<QTreeView>(sheet, QStringLiteral("VST_D2m_%1").arg(kind)), 1);

  auto *infoLog = Make<TPageControl>(sheet, QStringLiteral("PgC_D2m_%1_InfoLog").arg(kind));
  for (const char *name : logSheets) AddSheet(infoLog, QLatin1String(name));
  layout->addWidget(infoLog, 1);
}

}  // namespace

TTabSheet *BuildPageDisc2mkv(TFrm_uvo *) {
  auto *page = new TTabSheet;
  page->setObjectName(QStringLiteral("TaS_uvo_Disk2mkv"));
  auto *layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  const TBar discBar = MakeBar(page, QStringLiteral("Pan_D2mkvBar_down"), QStringLiteral("Pan_D2mkvBar"),
                               QStringLiteral("Btn_Focus_D2mkvBar"), QBoxLayout::LeftToRight);
  discBar.down->setFixedHeight(24);
  AddBarButton(discBar.bar, QStringLiteral("SpB_D2mkvBar_Bluray"), 16);
  AddBarButton(discBar.bar, QStringLiteral("SpB_D2mkvBar_DVD"), 16);
  BoxOf(discBar.bar)->addStretch(1);
  layout->addWidget(discBar.down);

  auto *discs = Make<TPageStack>(page, QStringLiteral("PgC_Disc2mkv"));
  layout->addWidget(discs, 1);
  BuildDiscSheet(
      AddSheet(discs, QStringLiteral("TaS_D2m_BD")), QStringLiteral("BD"),
      {"SpB_D2m_BD_MKV", "SpB_D2m_BD_Multi", "SpB_D2m_BD_RunBatch", "SpB_D2m_BD_UserExit",
       "SpB_D2m_BD_PlayOpen", "SpB_D2m_BD_Cutting", "SpB_D2m_BD_AddSub", "SpB_D2m_BD_TitleProfiles"},
      {"TaS_D2m_BD_Info", "TaS_D2m_BD_Log", "TaS_D2m_BD_LogMTX", "TaS_D2m_BD_LogEditTool",
       "TaS_D2m_BD_LogBDS2S"});
  BuildDvdSheet(AddSheet(discs, QStringLiteral("TaS_D2m_DVD")));
  return page;
}

}  // namespace quillon
