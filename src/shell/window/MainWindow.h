// The main window. Its pages, bars, menus and dialog components are made by the builders (one
// source per page), which hand the page objects typed structs of their controls (PageControls);
// the window also keeps every component it has built by its name, for the pages built on their
// first showing (asked for by their sheet names) and the tests, which find a control as a user
// names it. What the kit wires, enables, paints and captions it finds through the pages' declared
// rows, never by name. Its own handlers pass their events on to the routines that own them.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

#include "shell/app/WindowState.h"
#include "shell/window/Controls.h"
#include "shell/window/PageControls.h"
#include "shell/window/WindowFrame.h"
#include "shell/window/WindowHosts.h"
#include "shell/window/WindowImages.h"
#include "shell/window/WindowSheet.h"

namespace quillon {

class TFrm_uvo : public QMainWindow {
  Q_OBJECT
public:
  // A window on the options and run state it is handed (the program entry hands the program's
  // own); they must outlive it.
  explicit TFrm_uvo(const TWindowState &state, QWidget *parent = nullptr);
  ~TFrm_uvo() override;

  // The options and run state this window's pages and kit objects share.
  const TWindowState &State() const { return m_state; }

  // The component of that name and class, or nullptr, for the tests, which find a control as a
  // user names it. A page built on its first showing, or a part built later still, asked for by
  // its sheet or panel name is built first. The controls of a page not built yet are not found:
  // build their page (BuildPage) or work them through their page's typed controls.
  template <class T>
  T *comp(const QString &name) const {
    return qobject_cast<T *>(component(name));
  }
  QObject *component(const QString &name) const;
  // The component only when it exists already: never builds a page (routines that merely bring
  // existing controls up to date, which a page built later gets at its building).
  QObject *builtComponent(const QString &name) const { return m_components.value(name); }
  // Every named component built so far, by name (the last of a name), for the tests.
  const QHash<QString, QObject *> &components() const { return m_components; }

  // The typed controls of a page (PageControls.h): its builder hands them over as it builds the
  // page, the page object takes them. A page built on its first showing hands them over when it
  // is built: its page object takes them then (pageBuilt) or builds its page by its key first. A
  // struct no builder has handed over ends the program: a page object without its page is a
  // programming error, caught by the start-up tests.
  template <class Controls>
  void PublishControls(Controls controls) {
    m_pageControls.put(std::move(controls));
  }
  template <class Controls>
  const Controls &PageControls() const {
    if (const Controls *controls = m_pageControls.find<Controls>())
      return *controls;
    qFatal("No page builder handed over the controls %s", typeid(Controls).name());
  }

  // The pages built on their first showing (or when asked for by their key): the settings,
  // database, disc and Matroska tools pages, and the parts of a page built later still
  // (ProgramComposition's DeferredParts). Whether one is built yet, and building it now.
  bool PageBuilt(TWindowSheet page) const;
  void BuildPage(TWindowSheet page);
  // The page or part, built first when it is not yet; nullptr for one the window does not have.
  QWidget *Sheet(TWindowSheet page);
  // The page or part only when it is built already.
  QWidget *BuiltSheet(TWindowSheet page) const;
  // Runs `action` for the page once it is built: now when it is (with `later` false), else when
  // it gets built (with `later` true: what was made then shows the language of that moment),
  // as long as `context` lives. The connection waiting for it, empty when it ran now.
  QMetaObject::Connection WhenPageBuilt(TWindowSheet page, QObject *context,
                                        std::function<void(bool later)> action);

  // The services its pages serve the kit (WindowHosts.h); a serving object holds them through
  // TServedHost.
  TWindowHosts &Hosts() const { return *m_hosts; }
  const std::shared_ptr<TWindowHosts> &SharedHosts() const { return m_hosts; }

  // The window's own events.
  bool FormCreate();  // false when start-up is to end ("Terminate")
  void FormShow();
  void FormResize();
  void FormCloseQuery(bool &canClose);
  // Asks about a running save and the unsaved tabs before the window closes; true when it may
  // close now. A save the answers started closes the window once it has ended well.
  bool ConfirmClose();
  void FormDropFiles(const QStringList &fileNames);
  // Files dropped on a control of the window: it becomes the drop target.
  void FilesDroppedOn(QWidget *target, const QStringList &fileNames);
  // The same once the drop event has been handled: what the files start (loading, questions,
  // messages) runs after the drop is finished, so that the program they were dragged from
  // never waits for a box of ours. Dropped with the window.
  void FilesDroppedLater(QWidget *target, const QStringList &fileNames);
  // Makes a control (with all its parts) take the files dropped on it as a drop on the window
  // with the control as target. The drop targets the pages declare (PageKeys.h) are made so
  // as the window comes to hold them.
  void TakeFileDrops(QWidget *control);
  void AdjustLayoutOnResize();

  bool FClosing = false;
  // Set while the window closes after the questions about unsaved tabs were answered (and their
  // saves ended): they are not asked again.
  bool FTabsAgreed = false;
  // The control that lay under the mouse pointer at the last drop of files.
  QPointer<QWidget> DropTarget;
  // Set to -1 by the settings reader when the stored window state was not normal.
  int Tag = 0;

  // Shell handlers of the window's own groups.
  void Mit_uvo_qNExitClick();
  void Act_AutoFocusOnOffExecute();
  void SimpleComps_onExit(QObject *sender);
  bool PgC_DragOver(QObject *sender, QObject *source) const;

  // The client area of the design and the window's smallest size.
  static constexpr QSize DesignClientSize{990, 601};
  static constexpr QSize MinimumWindowSize{990, 620};

signals:
  // Files dropped on the window, for the load system.
  void filesDropped(const QStringList &fileNames);
  // A key pressed in one of the controls with component hotkeys, for the key dispatcher.
  void componentKeyDown(QObject *sender, int key, Qt::KeyboardModifiers shift);
  // A page built on its first showing has just been built, its components collected and its
  // hotkey controls watched: the page objects wire and caption what it holds.
  void pageBuilt(QWidget *page);
  // The window is going: its controls are deleted next, and a control losing the focus then
  // must not reach a handler that works them.
  void windowGoing();

public:
  // Receives those key presses (Qt key value by reference); true when the control must not
  // process the key any further.
  std::function<bool(QObject *sender, int &key, Qt::KeyboardModifiers shift)> keyDownHandler;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  // A page built on demand: its sheet name and its builder. A page, or a part of one (`page`
  // names the page then, and `buildPart` builds the part).
  struct TDeferredPage {
    QString sheet;
    TTabSheet *(*build)(TFrm_uvo *form) = nullptr;
    QString page{};
    QWidget *(*buildPart)(TFrm_uvo *form) = nullptr;
    bool built = false;
  };

  void collectComponents(QObject *root);
  // The declared drop targets (PageKeys.h) the window holds take dropped files, each once.
  void takeDeclaredFileDrops();
  void wireShellHandlers();
  // The declared hotkey components (PageKeys.h) the window holds report their keys, each once.
  void watchHotkeyComponents();
  bool sheetBuilt(const QString &sheet) const;
  void buildSheet(const QString &sheet);
  void buildDeferredPage(TDeferredPage &page);

  TWindowState m_state;
  QHash<QString, QObject *> m_components;
  std::vector<TDeferredPage> m_deferredPages;
  TPageControlsShelf m_pageControls;
  std::shared_ptr<TWindowHosts> m_hosts = std::make_shared<TWindowHosts>();
  TPageStack *m_pages = nullptr;
};

// The main window that holds `object` (a widget, or an item or other object owned by one), or
// that made the dialog, pop-up menu or tool window holding it; nullptr outside any main window.
const TFrm_uvo *MainWindowOf(const QObject *object);

// Every main window there is, the program's own (MainWindow) first, then the others in the order
// they were made: for what the program does to all of them at once, as applying an option the
// windows show (options are program-wide) or a language switch re-captioning each.
std::vector<TFrm_uvo *> MainWindows();
// The main window that holds `object` (as MainWindowOf), to work it.
TFrm_uvo *MutableMainWindowOf(const QObject *object);

// The state of the main window that holds `widget`, or that made the dialog or tool window
// holding it. A widget outside any main window (a loose control of a test, a dialog without a
// parent) reads the program's own records.
TWindowState WindowStateOf(const QWidget *widget);

// Builders, each making one part of the design (one source each).
void BuildMainMenu(TFrm_uvo *form);
void BuildPopupMenus(TFrm_uvo *form);
void BuildActionList(TFrm_uvo *form);
void BuildDialogsAndImages(TFrm_uvo *form);
// The design pictures of the speed buttons; with a page, only those of the buttons on it.
void ApplyDesignImages(TFrm_uvo *form, QWidget *page = nullptr);
TStatusBar *BuildStatusBar(TFrm_uvo *form);
TPanel *BuildSidebar(TFrm_uvo *form);
// Builds the settings page on its first showing (or when it is asked for by its key,
// SettingsPageKey).
TTabSheet *BuildPageSettings(TFrm_uvo *form);

}  // namespace quillon
