/*
 * Starts the application and main window in the constructor, then lets a benchmark open files,
 * close tabs and read counts through that window. The Qt application is one static for the whole
 * process, while the settings home, core and window belong to each object. The editors are looked
 * up in the window's pages on every call, so after a failed start the accessors give nullptr and
 * the counts 0.
 */
#include "StartedWindow.h"

#include "app/Composition.h"
#include "app/OwnedPages.h"
#include "editors/matroska/MatroskaEditor.h"
#include "mkvtools/tags/TagsEditor.h"
#include "shell/app/AppCore.h"
#include "shell/app/PaintThreads.h"
#include "shell/app/Startup.h"
#include "shell/texts/Recaption.h"
#include "shell/window/MainWindow.h"

#include <QApplication>

namespace quillon {

// The static's initializer makes the application on the first call, and later calls do nothing.
// argc and argv are static too, because QApplication keeps references to them.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "quillon-bench";
  static char *argv[] = {name, nullptr};
  static QApplication *app = [] {
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    auto *application = new QApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    KeepPaintingOnOneHelperThread();
    ComposeProgram();
    return application;
  }();
  (void)app;
}

TStartedWindow::TStartedWindow() {
  EnsureApplication();
  qputenv("QUILLON_HOME", m_home.path().toUtf8());
  m_core = TQuillon::Create();
  InstallRecaptionHandler();
  m_window = std::make_unique<TFrm_uvo>(TWindowState{WindowOptions(), RunState()});
  if (!m_window->FormCreate()) {
    SetMainWindow(nullptr);
    m_window.reset();
    return;
  }
  m_window->show();
  QApplication::processEvents();
}

// The main window pointer is cleared while the window still exists, and the window goes before the
// core it was created after.
TStartedWindow::~TStartedWindow() {
  SetMainWindow(nullptr);
  m_window.reset();
  m_core.reset();
}

void TStartedWindow::OpenFromCommandLine(const QStringList &files) {
  StartupServices().loadCommandLineFiles(files, {});
  QApplication::processEvents();  // the window lays out and paints what was opened
}

TMatroska *TStartedWindow::Matroska() const {
  return m_window ? TOwnedPages::Of(*m_window).Find<TMatroska>() : nullptr;
}

TMT_Tags *TStartedWindow::Tags() const {
  return m_window ? TOwnedPages::Of(*m_window).Find<TMT_Tags>() : nullptr;
}

void TStartedWindow::CloseAllTabs() {
  if (Matroska() && Matroska()->TabCount() > 0)
    Matroska()->CloseTabs(false, true);
  if (Tags() && Tags()->TabCount() > 0)
    Tags()->CloseTagsTabs(false, true);
  QApplication::processEvents();
}

int TStartedWindow::MatroskaTabCount() const {
  return Matroska() ? Matroska()->TabCount() : 0;
}

int TStartedWindow::CurrentTabEditions() const {
  const TMatroskaTab *tab = Matroska() ? Matroska()->CurrentTab() : nullptr;
  return tab ? tab->Chapters->GetCounts(true).first : 0;
}

int TStartedWindow::CurrentTabChapters() const {
  const TMatroskaTab *tab = Matroska() ? Matroska()->CurrentTab() : nullptr;
  return tab ? tab->Chapters->GetCounts(true).second : 0;
}

int TStartedWindow::TagsTabCount() const {
  return Tags() ? Tags()->TabCount() : 0;
}

int TStartedWindow::CurrentTagsTabTags() const {
  const TMT_TagsTab *tab = Tags() ? Tags()->CurrentTab() : nullptr;
  // A model without sources counts as 0, so GetTags(0) is not called on it.
  return tab && tab->Tags->Count() > 0 ? tab->Tags->GetTags(0)->Count() : 0;
}

}  // namespace quillon
