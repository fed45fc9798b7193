#include "shell/ShellTestSupport.h"

#include "database/ChapterDatabaseSettings.h"
#include "disc/DiscSettingsSections.h"
#include "editors/avchd/AvchdSettings.h"
#include "editors/converter/ConverterSettings.h"
#include "editors/matroska/MatroskaOptions.h"
#include "editors/multichaps/MultiChapsSettings.h"
#include "editors/naming/ChapNamingSettings.h"
#include "editors/ogg/OggSettings.h"
#include "headless/import/LoadingSettings.h"
#include "headless/texts/LanguageSwitch.h"
#include "mkvtools/menu/MenuSettings.h"
#include "mkvtools/multimkv/MultiMkvSettings.h"
#include "mkvtools/tags/TagsSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/Startup.h"
#include "shell/language/LanguageTagService.h"
#include "shell/panels/AuxiliaryPanelSettings.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/window/ButtonBars.h"

#include <QGuiApplication>

namespace quillon::test {

void ResetFeatureSettings() {
  ResetLanguageTagService();  // also frees the language-tag dialog while the application exists
  ResetMatroskaOptions();
  OggSettings() = {};
  AvchdSettings() = {};
  ConverterSettings() = {};
  MultiChapsSettings() = {};
  ChapNamingSettings() = {};
  ChapterDatabaseSettings() = {};
  ResetDiscSettings();  // also the DVD and Blu-ray pages' options
  TagsSettings() = {};
  TagsProfilesSettings() = {};
  MenuSettings() = {};
  MultiMkvSettings() = {};
  LoadingSettings() = {};
  DiscFilesSettings() = {};
  SourceFpsSettings() = {};
  TextFavoritesSettings() = {};
}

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
  ResetFeatureSettings();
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
  ResetFeatureSettings();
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

bool ShellTest::closeWindow() {
  const bool quits = QGuiApplication::quitOnLastWindowClosed();
  QGuiApplication::setQuitOnLastWindowClosed(false);
  const bool closed = window().close();
  QGuiApplication::setQuitOnLastWindowClosed(quits);
  return closed;
}

}  // namespace quillon::test
