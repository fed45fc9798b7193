// What the window kit needs of the program it is part of: which pages, editors and tools there
// are. The kit knows none of them by name. The program's composition (one object, made by the
// program entry before the main window) answers for all of them, so adding a page is a change
// of the composition and of the page's own folder, not of the kit.
#pragma once

#include <QLatin1String>
#include <QStringList>

#include <vector>

#include "shell/app/Startup.h"
#include "shell/settings/SettingsBindings.h"
#include "shell/tabs/ManagedTabs.h"
#include "shell/window/WindowFrame.h"
#include "shell/window/WindowSheet.h"

class QWidget;

namespace quillon {

class TFrm_uvo;
class TPageControl;
class TTabSheet;

// A page of the main window built when it is first shown, or when anything asks for it by its
// key before that.
struct TDeferredPageEntry {
  TWindowSheet page;
  TTabSheet *(*build)(TFrm_uvo *form);
};

// A part of such a page built later still, when it is first shown or asked for by its key: a
// tool panel of a page many users never open. Building it builds its page first; `build` fills
// the part's panel, which the page made empty, and returns it.
struct TDeferredPartEntry {
  TWindowSheet part;
  TWindowSheet page;  // the page it belongs to
  QWidget *(*build)(TFrm_uvo *form);
};

class TProgramComposition {
public:
  virtual ~TProgramComposition() = default;

  // The long-lived objects in their start-up order (orders 3 to 23; see CreateAppObjects).
  virtual std::vector<TAppObject> AppObjects() const = 0;
  // The window's fixed layout, set up before the window becomes the program's main window.
  virtual void SetUpWindowLayout(TFrm_uvo *form) const = 0;
  // The objects that take and wire the controls of a page when it is built, so need the window.
  virtual void CreateWindowBoundObjects(TFrm_uvo *form) const = 0;
  // Commands whose object is made on its first use, connected once the page objects exist; the
  // object is made on `form`.
  virtual void InstallDeferredObjectCommands(TFrm_uvo *form) const = 0;

  // The page built with the window (the chapter editors), and those built on demand, in the
  // order the window offers them.
  virtual TChapEditsPageBuilt BuildFirstPage(TFrm_uvo *form) const = 0;
  virtual std::vector<TDeferredPageEntry> DeferredPages() const = 0;
  virtual std::vector<TDeferredPartEntry> DeferredParts() const = 0;

  // Registers every settings section, in the order the settings file holds them.
  virtual void RegisterSettingsSections() const = 0;
  // The option rows of the features' sheets of the settings page, in the order of the sheets;
  // the kit's own rows go before and after them.
  virtual std::vector<TSettingBinding> SettingBindingRows() const = 0;
  // The tabs of an editor code of `window`, for the tab manager and the closing questions.
  virtual TManagedTabs ManagedTabsOf(const TFrm_uvo &window, int code) const = 0;
  // Shows the page of `window` of an editor code that has a page of its own (the disc
  // pipelines, the Matroska tools), building it on its first showing.
  virtual void ShowEditorPage(TFrm_uvo &window, int code) const = 0;
  // The tab page control of a tabbed editor of `window`; nullptr for other codes or an unbuilt
  // page.
  virtual TPageControl *EditorPageControl(const TFrm_uvo &window, int code) const = 0;
  // Fills the frame-rate lists of the pages of `window` (FillFrameRateCombo); a page not built
  // yet gets them when it is.
  virtual void FillFrameRateLists(TFrm_uvo &window) const = 0;
  // Loads the files named on the command line (see TStartupServices::loadCommandLineFiles): they
  // go to the program's main window, the one start-up made.
  virtual void LoadCommandLineFiles(const QStringList &parameters, const QStringList &unreadable) const = 0;
};

// Installs the program's composition; it must outlive every window.
void SetProgramComposition(const TProgramComposition &composition);
// The installed composition. Asking before one is installed is a programming error: the
// program ends with a message naming it.
const TProgramComposition &ProgramComposition();

}  // namespace quillon
