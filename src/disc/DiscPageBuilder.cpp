// The disc to Matroska page: the disc bar and one sheet each for Blu-ray and DVD (each built
// beside its page object).
#include "disc/bd/BdPage.h"
#include "disc/dvd/DvdPage.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

namespace quillon {

TTabSheet *BuildPageDisc2mkv(TFrm_uvo *form) {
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
  form->PublishControls(BuildBdSheet(AddSheet(discs, QStringLiteral("TaS_D2m_BD"))));
  form->PublishControls(BuildDvdSheet(AddSheet(discs, QStringLiteral("TaS_D2m_DVD"))));
  return page;
}

}  // namespace quillon
