#include "shell/ShellTestSupport.h"

#include "headless/texts/LanguageSwitch.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/Startup.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/window/ButtonBars.h"

namespace quillon::test {

void ShellTest::SetUp() {
  QuillonHomeTest::SetUp();
  ResetSharedState();
  ResetStartupServices();
  ResetSettingsRegistry();
  SettingsFile = homeFile(QStringLiteral("Quillon.ini"));
  ResetLanguageState();
  CoreHooks() = TCoreHooks{};
  ResetEditorRoutines();
  XBarColors() = XBarDefaultColors(VisualThemesOn());
}

void ShellTest::TearDown() {
  SetMainWindow(nullptr);
  SettingsFile.clear();
  m_window.reset();
  SetDialogService(nullptr);
  ResetStartupServices();
  ResetLanguageState();
  CoreHooks() = TCoreHooks{};
  ResetEditorRoutines();
  QuillonHomeTest::TearDown();
}

ScriptedDialogs *ShellTest::scriptDialogs() {
  auto scripted = std::make_unique<ScriptedDialogs>();
  ScriptedDialogs *pointer = scripted.get();
  SetDialogService(std::move(scripted));
  return pointer;
}

TFrm_uvo &ShellTest::window() {
  if (!m_window)
    m_window = std::make_unique<TFrm_uvo>();
  return *m_window;
}

}  // namespace quillon::test
