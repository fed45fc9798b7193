// Binds the declared help rows of the pages to the status bar.
#include "shell/window/PageHelp.h"

#include "shell/app/StatusDialogs.h"
#include "shell/window/PageNavigation.h"

namespace quillon {

void BindDeclaredHelp(QWidget *control, std::function<QString()> text, bool forced, THelpLeave leave) {
  BindStatusHelp(
      control,
      [text = std::move(text), forced](QObject *) {
        if (const QString shown = text(); !shown.isEmpty())
          ShowStatusHelp(shown, forced);
      },
      leave == THelpLeave::Clear);
}

}  // namespace quillon
