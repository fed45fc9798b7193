/*
 * Builds the main window in its constructor and answers the window's events. Construction makes
 * the bars, menus, dialogs and pages first, then collects every named object into m_components,
 * and only after that applies the pictures and connects the exit item. The Qt event overrides do
 * little themselves and pass on to the Form methods. Closing raises FClosing, which silences the
 * resize handling from then on, and dropped files leave the window as the filesDropped signal.
 */
#include "shell/uvo.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QShowEvent>
#include <QTabBar>

#include "shell/Quillon.h"
#include "shell/uvo_Startup.h"

namespace quillon {

namespace {
// The splitter of the chapter editors page never stands left of this x coordinate.
constexpr int kChapEditsSplitterMinimum = 426;
}  // namespace

TFrm_uvo::TFrm_uvo(QWidget *parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Frm_uvo"));
  setWindowTitle(QStringLiteral("Quillon"));
  QFont designFont(QStringLiteral("Arial"));
  designFont.setPixelSize(12);
  setFont(designFont);
  setAcceptDrops(true);

  // Top level, in creation order.
  BuildStatusBar(this);
  auto *client = new QWidget(this);
  auto *row = new QHBoxLayout(client);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto *pages = new TPageStack(client);
  pages->setObjectName(QStringLiteral("PgC_uvo"));
  BuildMainMenu(this);
  BuildDialogsAndImages(this);
  BuildPopupMenus(this);
  BuildActionList(this);
  row->addWidget(BuildSidebar(this));
  // Stretch 1 against the sidebar's 0 gives the pages the extra width when the window grows.
  row->addWidget(pages, 1);
  setCentralWidget(client);

  // The braced list is evaluated from left to right, so all five pages are built in this order
  // before the first is added to the stack.
  for (TTabSheet *page : {BuildPageChapEdits(this), BuildPageDatabase(this), BuildPageDisc2mkv(this),
                          BuildPageMkTools(this), BuildPageSettings(this)})
    pages->addSheet(page);

  // Must follow all the building above, because findChildren sees only objects that already exist.
  collectComponents();
  ApplyDesignImages(this);
  wireShellHandlers();

  setMinimumSize(MinimumWindowSize);
  // The window's own size includes the menu bar, so its height is added to the design height of
  // the client area.
  resize(DesignClientSize.width(), DesignClientSize.height() + menuBar()->sizeHint().height());
}

void TFrm_uvo::collectComponents() {
  m_components.clear();
  // findChildren leaves out the window itself, so it is entered separately.
  m_components.insert(objectName(), this);
  for (QObject *child : findChildren<QObject *>()) {
    const QString name = child->objectName();
    // Qt gives some of its internal child widgets names that start with qt_; these are kept out of
    // the table.
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
      m_components.insert(name, child);
  }
  // Menu items are actions owned by their menus; collect them too.
  for (QMenu *menu : findChildren<QMenu *>()) {
    for (QAction *item : menu->actions()) {
      if (!item->objectName().isEmpty())
        m_components.insert(item->objectName(), item);
    }
  }
}

void TFrm_uvo::wireShellHandlers() {
  connect(comp<QAction>(QStringLiteral("Mit_uvo_qNExit")), &QAction::triggered, this,
          &TFrm_uvo::Mit_uvo_qNExitClick);
}

bool TFrm_uvo::FormCreate() {
  return CreateAppObjects(this);
}

void TFrm_uvo::FormShow() {
  // A Tag of -1 asks for a maximized first showing. Setting it to 0 afterwards leaves the window
  // state alone on later showings.
  if (Tag == -1) {
    setWindowState(windowState() | Qt::WindowMaximized);
    Tag = 0;
  }
}

void TFrm_uvo::FormResize() {
  if (FClosing)
    return;
  AdjustLayoutOnResize();
}

void TFrm_uvo::AdjustLayoutOnResize() {
  // Only a laid-out page has positions to keep; the layout places its children before the
  // window's own resize handler runs.
  auto *splitter = comp<TSplitter>(QStringLiteral("Spl_ChapEdits"));
  if (splitter && splitter->isVisible()) {
    // A splitter at 300 is moved to 426, while one at 500 stays where it is.
    if (splitter->position() < kChapEditsSplitterMinimum)
      splitter->setPosition(kChapEditsSplitterMinimum);
  }
  // The editors re-fit their name columns here once they exist.
}

void TFrm_uvo::FormCloseQuery(bool &canClose) {
  FClosing = true;
  StartupServices().writeSettings();
  canClose = true;
}

void TFrm_uvo::FormDropFiles(const QStringList &fileNames) {
  emit filesDropped(fileNames);
}

void TFrm_uvo::Mit_uvo_qNExitClick() {
  close();
}

void TFrm_uvo::SimpleComps_onExit(QObject *) {
  ClearStatusOnLeave();
}

bool TFrm_uvo::PgC_DragOver(QObject *sender, QObject *source) const {
  // Allows a drag only within one and the same control; the first test keeps two null pointers
  // from counting as a match.
  return sender && sender == source;
}

void TFrm_uvo::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimized
  // window, and must not run FormShow.
  if (!event->spontaneous())
    FormShow();
}

void TFrm_uvo::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TFrm_uvo::closeEvent(QCloseEvent *event) {
  bool canClose = true;
  FormCloseQuery(canClose);
  if (canClose)
    event->accept();
  else
    event->ignore();
}

void TFrm_uvo::dragEnterEvent(QDragEnterEvent *event) {
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
}

void TFrm_uvo::dropEvent(QDropEvent *event) {
  QStringList fileNames;
  // Entering drags are accepted for any URL, so the choice of local files falls here: two files
  // and a web link give a list of two, and a web link alone ends without a signal.
  for (const QUrl &url : event->mimeData()->urls()) {
    if (url.isLocalFile())
      fileNames << url.toLocalFile();
  }
  if (fileNames.isEmpty())
    return;
  event->acceptProposedAction();
  FormDropFiles(fileNames);
}

}  // namespace quillon
