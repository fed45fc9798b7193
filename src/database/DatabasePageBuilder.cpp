// The chapter database page: login, account, main (search and information above the
// splitter) and logs, switched by the database page itself.
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

namespace quillon {

TTabSheet *BuildPageDatabase(TFrm_uvo *) {
  auto *page = new TTabSheet;
  page->setObjectName(QStringLiteral("TaS_uvo_Database"));
  auto *layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);

  auto *pages = Make<TPageStack>(page, QStringLiteral("PgC_DataBase"));
  layout->addWidget(pages);
  AddSheet(pages, QStringLiteral("TaS_DB_Login"));
  AddSheet(pages, QStringLiteral("TaS_DB_Account"));
  TTabSheet *main = AddSheet(pages, QStringLiteral("TaS_DB_Main"));
  AddSheet(pages, QStringLiteral("TaS_DB_Logs"));

  auto *mainLayout = new QVBoxLayout(main);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  mainLayout->setSpacing(0);
  auto *top = Make<TPageStack>(main, QStringLiteral("PgC_DB_Main_Top"));
  AddSheet(top, QStringLiteral("TaS_DB_Main_TopSearch"));
  AddSheet(top, QStringLiteral("TaS_DB_Main_TopInfo"));
  mainLayout->addWidget(top);
  mainLayout->addWidget(Make<TSplitter>(main, QStringLiteral("Spl_DB_Main"), top, TSplitter::Side::Top));
  mainLayout->addStretch(1);
  return page;
}

}  // namespace quillon
