#include "mkvtools/MkToolsTool.h"

#include "mkvtools/MatroskaToolsPage.h"
#include "shell/app/AppCore.h"
#include "shell/app/ChapterSetHost.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/app/TagSetHost.h"
#include "shell/texts/Recaption.h"
#include "shell/window/MainWindow.h"

namespace quillon {

TMkToolsTool::TMkToolsTool(int editor, TWindowSheet part, TFrm_uvo *window, const TWindowOptions &options)
    : m_window(window), m_options(options), m_editor(editor), m_part(part) {}

void TMkToolsTool::InitGUI() {
  if (!m_window)
    return;
  if (!m_editors) {
    m_editors = m_window->Hosts().SharedEditors();
    // Its page and roles are there from the start; the routines that work the page build it
    // first.
    m_editors->RegisterPage(m_editor, this);
    TEditorRoles roles = editorRoles();
    roles.Runs = this;
    roles.Player = this;
    m_editors->RegisterRoles(m_editor, roles);
  }
  // The tool's part of the page is built on its first showing: its controls are taken then,
  // with the settings and in the language of that moment.
  if (m_window->PageBuilt(m_part)) {
    showSettings();
  } else if (!m_waitsForPage) {
    m_waitsForPage = true;
    m_window->WhenPageBuilt(m_part, this, [this](bool later) {
      if (later)
        RecaptionBuiltPart(m_window, m_part, {TTextSection::Bars, TTextSection::MkTools});
      showSettings();
    });
  }
}

void TMkToolsTool::forgetRoles() {
  if (m_editors) {
    m_editors->UnregisterRoles(m_editor);
    m_editors->UnregisterPage(m_editor);
  }
}

void TMkToolsTool::ActivatePage() {
  needPage();
  recaption();
  applyBarButtons();
  ShowStatus(m_window, clBtnFace, QString(), false);
}

void TMkToolsTool::needPage() {
  if (!m_bound && m_window)
    m_window->BuildPage(m_part);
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

TChapterSetHost *TMkToolsTool::chapterSets() const {
  return m_window ? m_window->Hosts().Find<TChapterSetHost>() : nullptr;
}

TTagSetHost *TMkToolsTool::tagSets() const {
  return m_window ? m_window->Hosts().Find<TTagSetHost>() : nullptr;
}

}  // namespace quillon
