// The main window as the chapter-tool page tests need it: its bars, the Matroska and OGG/OGM
// editors, a dialog service that records messages and answers file dialogs, and the shared
// settings of those editors and tools back at their start values around each test. The window
// is shown, since the tool pages take what their controls say only while they are open; each
// test adds its own pages.
#pragma once

#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaOptions.h"
#include "editors/ogg/OggEditor.h"
#include "editors/ogg/OggEditorTestSupport.h"
#include "headless/texts/LanguageSwitch.h"
#include "services/editors/converter/ConverterSettings.h"
#include "services/editors/multichaps/MultiChapsSettings.h"
#include "services/editors/naming/ChapNamingSettings.h"
#include "services/editors/ogg/OggSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/MainWindow.h"
#include "support/FixturePage.h"
#include "support/TestSupport.h"

#include <QTest>

#include <memory>

namespace quillon::test {

class ChapterToolWindowFixture : public QuillonHomeTest {
protected:
  explicit ChapterToolWindowFixture(int windowHeight) : m_windowHeight(windowHeight) {}

  void SetUp() override {
    QuillonHomeTest::SetUp();
    ResetSharedState();
    ResetLanguageState();
    resetToolSettings();
    auto dialogs = std::make_unique<OggDialogs>();
    m_dialogs = dialogs.get();
    SetDialogService(std::move(dialogs));
    m_window = std::make_unique<TFrm_uvo>(ProgramWindowState());
    m_window->resize(990, m_windowHeight);
    SetMainWindow(m_window.get());
    CreateXBar(m_window.get());
    m_matroska.make(*m_window, ProgramWindowState());
    m_ogg.make(*m_window, ProgramWindowState());
    CreatePages();
    WindowOptions().autoFocusValues = false;
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
  }
  void TearDown() override {
    FreePages();
    m_ogg.reset();
    m_matroska.reset();
    SetMainWindow(nullptr);
    m_window.reset();
    SetDialogService(nullptr);
    resetToolSettings();
    ResetSharedState();
    QuillonHomeTest::TearDown();
  }
  // The pages of the test, made after the editors and freed before them.
  virtual void CreatePages() {}
  virtual void FreePages() {}

  template <class T>
  T *comp(const char *name) {
    return m_window->comp<T>(QLatin1String(name));
  }

  std::unique_ptr<TFrm_uvo> m_window;
  FixturePage<TMatroska> m_matroska;
  FixturePage<TOGG> m_ogg;
  OggDialogs *m_dialogs = nullptr;

private:
  static void resetToolSettings() {
    ResetMatroskaOptions();
    OggSettings() = {};
    ConverterSettings() = {};
    ChapNamingSettings() = {};
    MultiChapsSettings() = {};
  }

  int m_windowHeight;
};

}  // namespace quillon::test
