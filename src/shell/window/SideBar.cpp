// The side bar at the window's left: the four page-group buttons and the bar's focus button.
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

namespace quillon {

TPanel *BuildSidebar(TFrm_uvo *form) {
  const TBar sidebar =
      MakeBar(form, QStringLiteral("Pan_uvo_Sidebar_down"), QStringLiteral("Pan_uvo_Sidebar"),
              QStringLiteral("Btn_Focus_SiBa"), QBoxLayout::TopToBottom);
  // As wide as the widest caption needs: captions change with the language. When the page
  // beside it needs the room (long captions of a language), a caption of two words goes on two
  // lines under its picture and the bar gets narrower. (No explicit minimum width: a layout
  // short of room would squeeze the bar to it and cut the captions.)
  sidebar.down->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  for (const char *name :
       {"SpB_Sidebar_chapters", "SpB_Sidebar_database", "SpB_Sidebar_Disk2mkv", "SpB_Sidebar_Matroska"}) {
    TSpeedButton *button = AddBarButton(sidebar.bar, QLatin1String(name), 32);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->parentWidget()->setFixedHeight(72);
  }
  BoxOf(sidebar.bar)->addStretch(1);
  return sidebar.down;
}

}  // namespace quillon
