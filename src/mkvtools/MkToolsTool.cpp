#include "mkvtools/MkToolsTool.h"

#include "mkvtools/MatroskaToolsPage.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/MainWindow.h"

namespace quillon {

void TMkToolsTool::InitGUI() {
  if (!MainWindow)
    return;
  if (!m_registered) {
    m_registered = true;
    adoptedByWindow();
    setParent(MainWindow);
    // Its routines are there from the start; those that work the page build it first.
    TEditorRoutines &routines = EditorRoutines(m_editor);
    RegisterEditorPage(m_editor, this);
    registerRoutines(routines);
    RegisterEditorRoles(m_editor, editorRoles());
    RegisterEditorRoles(m_editor, {.Runs = this, .Player = this});
  }
  // The page is built on its first showing: its controls are taken then, with the settings and
  // in the language of that moment.
  if (MainWindow->PageBuilt(QString(MkToolsPageName))) {
    showSettings();
  } else if (!m_waitsForPage) {
    m_waitsForPage = true;
    MainWindow->WhenPageBuilt(QString(MkToolsPageName), this, [this](bool) { showSettings(); });
  }
}

void TMkToolsTool::forgetRoutines() {
  if (m_registered) {
    UnregisterEditorRoles(m_editor);
    UnregisterEditorPage(m_editor);
    EditorRoutines(m_editor) = TEditorRoutines{};
  }
}

void TMkToolsTool::ActivatePage() {
  needPage();
  recaption();
  applyBarButtons();
  ShowStatus(clBtnFace, QString(), false);
}

void TMkToolsTool::needPage() {
  if (!m_bound && MainWindow)
    MainWindow->BuildPage(QString(MkToolsPageName));
}

std::function<void()> TMkToolsTool::withPage(std::function<void()> action) {
  return [this, action = std::move(action)] {
    needPage();
    action();
  };
}

void TMkToolsTool::showSettings() {
  if (!m_bound) {
    takeControls();
    m_bound = true;
    connectControls();
  }
  putSettings();
}

}  // namespace quillon
