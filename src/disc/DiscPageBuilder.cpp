// The disc to Matroska page: the disc bar and one sheet each for Blu-ray and DVD (each built
// beside its page object).
#include "disc/DiscPage.h"

#include "disc/DiscBar.h"
#include "disc/bd/BdPage.h"
#include "disc/dvd/DvdPage.h"
#include "headless/import/EditorCode.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/BarFrames.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

namespace quillon {

// The bar goes on top and the stack of disc sheets below it, both inside a page with no margins or
// spacing. Each group of controls is published to the window as soon as it exists: first the bar's
// buttons, then each sheet's controls, last the stack itself.
TTabSheet *BuildPageDisc2mkv(TFrm_uvo *form) {
  auto *page = new TTabSheet;
  page->setObjectName(QString(DiscPageKey.Name()));
  auto *layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  const TBar discBar = MakeBar(page, QStringLiteral("Pan_D2mkvBar_down"), QStringLiteral("Pan_D2mkvBar"),
                               QStringLiteral("Btn_Focus_D2mkvBar"), QBoxLayout::LeftToRight);
  discBar.down->setFixedHeight(24);
  const TDiscBar discButtons{
      .SpB_D2mkvBar_Bluray = AddBarButton(discBar.bar, QStringLiteral("SpB_D2mkvBar_Bluray"), 16,
                                          TBarButtonLook::PictureAndCaption),
      .SpB_D2mkvBar_DVD = AddBarButton(discBar.bar, QStringLiteral("SpB_D2mkvBar_DVD"), 16,
                                       TBarButtonLook::PictureAndCaption),
  };
  form->PublishControls(Declared(discButtons));
  // The stretch after the second button takes up the spare width, so both buttons stay packed at
  // the left.
  BoxOf(discBar.bar)->addStretch(1);
  // Each choice pairs a button with the editor code that its click passes on in DiscBar.cpp
  // (aeBD2mkv, aeDVD2mkv). The two places must agree.
  DeclareBarFrames<TDiscBar>({{.bar = discBar.bar,
                               .down = discBar.down,
                               .focus = discBar.focus,
                               .focusName = Cmp::DiscToMkv,
                               .captions = true,
                               .choices = {{discButtons.SpB_D2mkvBar_Bluray.get(), aeBD2mkv},
                                           {discButtons.SpB_D2mkvBar_DVD.get(), aeDVD2mkv}}}});
  layout->addWidget(discBar.down);

  auto *discs = Make<TPageStack>(page, QStringLiteral("PgC_Disc2mkv"));
  // Stretch factor 1 gives the stack all height left over by the bar, whose height is fixed at 24
  // pixels.
  layout->addWidget(discs, 1);
  form->PublishControls(Declared(BuildBdSheet(AddSheet(discs, QStringLiteral("TaS_D2m_BD")))));
  form->PublishControls(Declared(BuildDvdSheet(AddSheet(discs, QStringLiteral("TaS_D2m_DVD")))));
  form->PublishControls(TDiscPage{.PgC_Disc2mkv = discs});
  return page;
}

}  // namespace quillon
