#include "shell/window/MainWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QSet>
#include <QShowEvent>
#include <QTabBar>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <utility>

#include "headless/import/ChapterImport.h"
#include "model/chapters/SimpleChapters.h"
#include "shell/app/AppCore.h"
#include "shell/app/AutoFocusHold.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/app/MouseChoiceKeys.h"
#include "shell/app/ProgramComposition.h"
#include "shell/app/Startup.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/settings/SettingsPage.h"
#include "shell/settings/SettingsSheets.h"
#include "shell/tabs/TabChanges.h"
#include "shell/window/PageKeys.h"
#include "shell/window/WindowMenus.h"

namespace quillon {

namespace {
// The splitter of the chapter editors page never stands left of this x coordinate.
constexpr int kChapEditsSplitterMinimum = 426;

// The local files a drag carries; empty for any other drag.
QStringList droppedFiles(const QMimeData *data) {
  QStringList fileNames;
  if (!data)
    return fileNames;
  for (const QUrl &url : data->urls()) {
    if (url.isLocalFile())
      fileNames << url.toLocalFile();
  }
  return fileNames;
}

// The position of a page among the window's pages: the side bar's order, the settings page last.
int DesignPageRank(const QString &sheet) {
  static constexpr TWindowSheet kOrder[] = {ChapEditsPageKey, DatabasePageKey, DiscPageKey, MkToolsPageKey,
                                            SettingsPageKey};
  const auto found = std::find_if(std::begin(kOrder), std::end(kOrder),
                                  [&sheet](TWindowSheet page) { return page.Name() == sheet; });
  return int(found - std::begin(kOrder));
}

// Lets a control take the files dropped on it, for its own purpose: the drop reaches the
// window's drop routine with the control as its target. Without it an edit would swallow the
// drag as text and a button would never be the target. Other drags stay as they were: the parts
// that took drags before keep their handling, the others refuse them.
class TFileDropFilter : public QObject {
public:
  TFileDropFilter(QWidget *control, TFrm_uvo *window) : QObject(control), m_window(window) {
    QList<QWidget *> parts = control->findChildren<QWidget *>();
    parts.prepend(control);
    for (QWidget *part : parts) {
      if (!part->acceptDrops())
        m_refusing.insert(part);
      part->setAcceptDrops(true);
      part->installEventFilter(this);
    }
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!droppedFiles(drag->mimeData()).isEmpty())
          drag->acceptProposedAction();
        else if (m_refusing.contains(watched))
          drag->ignore();
        else
          return false;
        return true;
      }
      case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList fileNames = droppedFiles(drop->mimeData());
        if (!fileNames.isEmpty() && m_window) {
          drop->acceptProposedAction();
          m_window->FilesDroppedLater(qobject_cast<QWidget *>(watched), fileNames);
        } else if (m_refusing.contains(watched)) {
          drop->ignore();
        } else {
          return false;
        }
        return true;
      }
      default:
        return false;
    }
  }

private:
  QPointer<TFrm_uvo> m_window;
  QSet<QObject *> m_refusing;
};
// The main windows made and not yet gone, in the order they were made.
std::vector<TFrm_uvo *> &madeWindows() {
  static std::vector<TFrm_uvo *> windows;
  return windows;
}
}  // namespace

TFrm_uvo::TFrm_uvo(const TWindowState &state, QWidget *parent) : QMainWindow(parent), m_state(state) {
  setObjectName(QStringLiteral("Frm_uvo"));
  setWindowTitle(QStringLiteral("Quillon"));
  QFont designFont(QStringLiteral("Arial"));
  designFont.setPixelSize(12);
  setFont(designFont);
  setAcceptDrops(true);
  madeWindows().push_back(this);

  // Top level, in creation order.
  TStatusBar *statusBar = BuildStatusBar(this);
  auto *client = new QWidget(this);
  auto *row = new QHBoxLayout(client);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto *pages = new TPageStack(client);
  pages->setObjectName(QStringLiteral("PgC_uvo"));
  m_pages = pages;
  BuildMainMenu(this);
  BuildDialogsAndImages(this);
  BuildPopupMenus(this);
  BuildActionList(this);
  row->addWidget(BuildSidebar(this));
  row->addWidget(pages, 1);
  setCentralWidget(client);

  const TChapEditsPageBuilt chapEdits = ProgramComposition().BuildFirstPage(this);
  pages->addSheet(chapEdits.sheet);
  PublishControls(TWindowFrame{
      .StB_uvo = statusBar,
      .PgC_uvo = pages,
      .Spl_ChapEdits = chapEdits.Spl_ChapEdits,
  });
  // The settings page is seldom opened and holds a good part of all controls: it is built when
  // it is first shown, or when anything asks for it by its name before that. So is the
  // chapter database page, which only some users ever open, the disc page and the Matroska
  // tools page.
  for (const TDeferredPartEntry &part : ProgramComposition().DeferredParts())
    m_deferredPages.push_back(
        {.sheet = QString(part.part.Name()), .page = QString(part.page.Name()), .buildPart = part.build});
  for (const TDeferredPageEntry &page : ProgramComposition().DeferredPages())
    m_deferredPages.push_back({.sheet = QString(page.page.Name()), .build = page.build});

  m_components.clear();
  m_components.insert(objectName(), this);
  collectComponents(this);
  takeDeclaredFileDrops();
  ApplyDesignImages(this);
  wireShellHandlers();

  setMinimumSize(MinimumWindowSize);
  resize(DesignClientSize.width(), DesignClientSize.height() + menuBar()->sizeHint().height());
}

TFrm_uvo::~TFrm_uvo() {
  std::erase(madeWindows(), this);
  emit windowGoing();
}

std::vector<TFrm_uvo *> MainWindows() {
  std::vector<TFrm_uvo *> windows = madeWindows();
  if (const auto main = std::find(windows.begin(), windows.end(), MainWindow); main != windows.end())
    std::rotate(windows.begin(), main, main + 1);
  return windows;
}

TFrm_uvo *MutableMainWindowOf(const QObject *object) {
  const TFrm_uvo *window = MainWindowOf(object);
  for (TFrm_uvo *made : madeWindows())
    if (made == window)
      return made;
  return nullptr;
}

const TFrm_uvo *MainWindowOf(const QObject *object) {
  // An item belongs to the widget that owns it.
  while (object && !object->isWidgetType()) object = object->parent();
  const auto *widget = static_cast<const QWidget *>(object);
  // A dialog, pop-up menu or tool window belongs to the window it was made for (its parent).
  for (const QWidget *window = widget ? widget->window() : nullptr; window;
       window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
    if (const auto *form = qobject_cast<const TFrm_uvo *>(window))
      return form;
  }
  return nullptr;
}

const TEditorTable &EditorsOf(const TFrm_uvo *window) {
  static const TEditorTable none;
  return window ? window->Hosts().Editors() : none;
}

std::weak_ptr<TWindowHosts> WeakHostsOf(const TFrm_uvo *window) {
  return window ? window->SharedHosts() : nullptr;
}

TWindowState WindowStateOf(const QWidget *widget) {
  if (const TFrm_uvo *form = MainWindowOf(widget))
    return form->State();
  return {WindowOptions(), RunState()};
}

void TFrm_uvo::collectComponents(QObject *root) {
  if (root != this)
    m_components.insert(root->objectName(), root);
  for (QObject *child : root->findChildren<QObject *>()) {
    const QString name = child->objectName();
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
      m_components.insert(name, child);
  }
  // Menu items are actions owned by their menus; collect them too.
  for (QMenu *menu : root->findChildren<QMenu *>()) {
    for (QAction *item : menu->actions()) {
      if (!item->objectName().isEmpty())
        m_components.insert(item->objectName(), item);
    }
  }
}

QObject *TFrm_uvo::component(const QString &name) const {
  // Building a page changes what the window holds, not what it is to its callers.
  const_cast<TFrm_uvo *>(this)->buildSheet(name);
  return m_components.value(name);
}

bool TFrm_uvo::PageBuilt(TWindowSheet page) const {
  return sheetBuilt(QString(page.Name()));
}

void TFrm_uvo::BuildPage(TWindowSheet page) {
  buildSheet(QString(page.Name()));
}

QWidget *TFrm_uvo::Sheet(TWindowSheet page) {
  BuildPage(page);
  return BuiltSheet(page);
}

QWidget *TFrm_uvo::BuiltSheet(TWindowSheet page) const {
  return PageBuilt(page) ? qobject_cast<QWidget *>(m_components.value(QString(page.Name()))) : nullptr;
}

QMetaObject::Connection TFrm_uvo::WhenPageBuilt(TWindowSheet page, QObject *context,
                                                std::function<void(bool later)> action) {
  if (PageBuilt(page)) {
    action(false);
    return {};
  }
  return connect(this, &TFrm_uvo::pageBuilt, context,
                 [sheet = QString(page.Name()), action = std::move(action)](QWidget *built) {
                   if (built->objectName() == sheet)
                     action(true);
                 });
}

bool TFrm_uvo::sheetBuilt(const QString &sheet) const {
  for (const TDeferredPage &deferred : m_deferredPages) {
    if (deferred.sheet == sheet)
      return deferred.built;
  }
  return m_components.contains(sheet);
}

void TFrm_uvo::buildSheet(const QString &sheet) {
  for (TDeferredPage &deferred : m_deferredPages) {
    if (deferred.sheet == sheet && !deferred.built)
      buildDeferredPage(deferred);
  }
}

void TFrm_uvo::buildDeferredPage(TDeferredPage &page) {
  // A part's page comes first, and while it is built the part counts as not built: what the
  // page's building runs may ask, or build the part itself.
  if (page.buildPart) {
    buildSheet(page.page);
    if (page.built)
      return;
  }
  page.built = true;
  QWidget *sheet = nullptr;
  if (page.buildPart) {
    sheet = page.buildPart(this);
  } else {
    sheet = page.build(this);
    // The pages keep the design's order whichever is built first.
    const int rank = DesignPageRank(sheet->objectName());
    int at = 0;
    while (at < m_pages->count() && DesignPageRank(m_pages->widget(at)->objectName()) < rank) ++at;
    m_pages->insertWidget(at, sheet);
  }
  collectComponents(sheet);
  // Items a page adds to the window's popup menus are the window's menus' from now on.
  for (QMenu *menu : findChildren<QMenu *>()) {
    for (QAction *item : menu->actions()) {
      if (!item->objectName().isEmpty() && !m_components.contains(item->objectName()))
        m_components.insert(item->objectName(), item);
    }
    if (!menu->objectName().isEmpty() && !m_components.contains(menu->objectName()))
      m_components.insert(menu->objectName(), menu);
  }
  takeDeclaredFileDrops();
  ApplyDesignImages(this, sheet);
  // Its language boxes take the favourite tags, as those of the other pages did when the
  // settings were read.
  FillLanguageComboBoxes(this, sheet);
  watchHotkeyComponents();
  emit pageBuilt(sheet);
}

void TFrm_uvo::takeDeclaredFileDrops() {
  ForEachDropTarget([this](QWidget *control, TDropTarget) {
    if (!isAncestorOf(control) || control->property("fileDropsTaken").toBool())
      return;
    control->setProperty("fileDropsTaken", true);
    TakeFileDrops(control);
  });
}

void TFrm_uvo::wireShellHandlers() {
  connect(PageControls<TMainMenu>().Mit_uvo_qNExit, &QAction::triggered, this,
          &TFrm_uvo::Mit_uvo_qNExitClick);
  connect(PageControls<TWindowActions>().Act_AutoFocusOnOff, &QAction::triggered, this,
          &TFrm_uvo::Act_AutoFocusOnOffExecute);
  watchHotkeyComponents();
}

void TFrm_uvo::watchHotkeyComponents() {
  // Key presses reach the widget that has the focus: the edit inside a labelled edit or an
  // editable combo box. Only that widget is watched, so each press is reported once, with the
  // named control as the sender.
  // Controls of pages not built yet are watched once their page is built.
  ForEachHotkeyComponent([this](QWidget *control) {
    if (!isAncestorOf(control) || control->property("hotkeyWatched").toBool())
      return;
    control->setProperty("hotkeyWatched", true);
    QWidget *receiver = control;
    if (auto *labeled = qobject_cast<TLabeledEdit *>(control))
      receiver = labeled->edit();
    else if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
      receiver = combo->lineEdit();
    receiver->setProperty("hotkeyComponent", QVariant::fromValue<QObject *>(control));
    receiver->installEventFilter(this);
    // A list's single keys are commands: a word typed after a mouse choice runs none of them.
    if (auto *view = qobject_cast<QAbstractItemView *>(control))
      GuardTypingAfterMouseChoice(view);
  });
}

bool TFrm_uvo::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    if (auto *component = watched->property("hotkeyComponent").value<QObject *>()) {
      auto *key = static_cast<QKeyEvent *>(event);
      emit componentKeyDown(component, key->key(), key->modifiers());
      int code = key->key();
      {
        const TFieldKeyScope own(watched);
        if (keyDownHandler && keyDownHandler(component, code, key->modifiers()))
          return true;
      }
      // A field the focus was moved into automatically leaves the list whose element it shows
      // the list's Ctrl and Alt keys until the user takes the field over; what is typed stays.
      if (QWidget *owner = AutoFocusKeyOwner(watched); owner && IsListKeyInHeldField(*key)) {
        int ownerCode = key->key();
        if (keyDownHandler && keyDownHandler(owner, ownerCode, key->modifiers()))
          return true;
      }
      if (!IsModifierKey(key->key()))
        ReleaseAutoFocusHold(watched);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TFrm_uvo::FormCreate() {
  return CreateAppObjects(this);
}

void TFrm_uvo::FormShow() {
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
  TSplitter *splitter = PageControls<TWindowFrame>().Spl_ChapEdits;
  if (splitter->isVisible()) {
    if (splitter->position() < kChapEditsSplitterMinimum)
      splitter->setPosition(kChapEditsSplitterMinimum);
  }
  AdjustActiveEditorColumns(this);
}

void TFrm_uvo::FormCloseQuery(bool &canClose) {
  canClose = true;
  // The user's close asks first about a running save into a Matroska file, then about every
  // tab with unsaved changes; a termination request asks nothing.
  if (!FClosing && !TerminationRequested() && !FTabsAgreed && !ConfirmClose()) {
    canClose = false;
    return;
  }
  // A termination request that came while the questions were open has closed the window
  // already, settings and all.
  if (FClosing)
    return;
  FClosing = true;
  StopMatroskaSave();
  StartupServices().writeSettings();
}

bool TFrm_uvo::ConfirmClose() {
  if (!AskStopMatroskaSave(nullptr))
    return false;
  // An answer "Save" into a Matroska file ends later: then this close is cancelled, and the
  // window closes once the questions are answered and the saves have ended well.
  struct TAnswer {
    bool given = false;
    bool agreed = false;
    bool later = false;
  };
  auto answer = std::make_shared<TAnswer>();
  const QPointer<TFrm_uvo> window = this;
  ConfirmDiscardAllTabs(this, [answer, window](bool agreed) {
    answer->given = true;
    answer->agreed = agreed;
    if (!answer->later || !agreed || !window)
      return;
    window->FTabsAgreed = true;
    window->close();
    window->FTabsAgreed = false;
  });
  answer->later = !answer->given;
  return answer->given && answer->agreed;
}

void TFrm_uvo::FormDropFiles(const QStringList &fileNames) {
  emit filesDropped(fileNames);
}

void TFrm_uvo::TakeFileDrops(QWidget *control) {
  if (control)
    new TFileDropFilter(control, this);
}

void TFrm_uvo::FilesDroppedOn(QWidget *target, const QStringList &fileNames) {
  DropTarget = target;
  FormDropFiles(fileNames);
}

void TFrm_uvo::FilesDroppedLater(QWidget *target, const QStringList &fileNames) {
  // A modal box shown while the drop event is delivered holds the drop open: the window system
  // tells the dragging program that the drop is done only once the event has returned.
  QMetaObject::invokeMethod(
      this, [this, target = QPointer<QWidget>(target), fileNames] { FilesDroppedOn(target, fileNames); },
      Qt::QueuedConnection);
}

void TFrm_uvo::Mit_uvo_qNExitClick() {
  close();
}

void TFrm_uvo::Act_AutoFocusOnOffExecute() {
  // The check box's own change handler stores and applies the option. The settings page fills
  // its controls, and lets their handlers store, when it is first shown; a press before that
  // fills them first, so that it turns the option over as every later one does.
  QCheckBox *autoFocus = SettingsPageControls<TSettingsPageControls>(*this).ChB_Set_GUI_GeneralAutoFocus;
  FillSettingsControlsOnce(*this);
  autoFocus->setChecked(!autoFocus->isChecked());
}

void TFrm_uvo::SimpleComps_onExit(QObject *) {
  ClearStatusOnLeave(this);
}

bool TFrm_uvo::PgC_DragOver(QObject *sender, QObject *source) const {
  return sender && sender == source;
}

void TFrm_uvo::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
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
  if (canClose) {
    // Work still running on a page ends as its stop button ends it, before the program does.
    Hosts().Editors().StopAllRuns();
    event->accept();
  } else {
    event->ignore();
  }
}

void TFrm_uvo::dragEnterEvent(QDragEnterEvent *event) {
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
}

void TFrm_uvo::dropEvent(QDropEvent *event) {
  const QStringList fileNames = droppedFiles(event->mimeData());
  if (fileNames.isEmpty())
    return;
  event->acceptProposedAction();
  FilesDroppedLater(childAt(event->position().toPoint()), fileNames);
}

}  // namespace quillon
