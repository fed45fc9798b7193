#include "ShellTestSupport.h"

#include "shell/LanguageSwitch.h"
#include "shell/Quillon.h"
#include "shell/uvo_Startup.h"

namespace quillon::test {

void ShellTest::SetUp() {
  QuillonHomeTest::SetUp();
  ResetSharedState();
  ResetStartupServices();
  ResetLanguageState();
  CoreHooks() = TCoreHooks{};
}

void ShellTest::TearDown() {
  SetMainWindow(nullptr);
  m_window.reset();
  SetDialogService(nullptr);
  ResetStartupServices();
  ResetLanguageState();
  CoreHooks() = TCoreHooks{};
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
