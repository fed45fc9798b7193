// The settings page (TSettings): the navigation tree beside the page control of the sheets,
// opening the page at any sheet and leaving it to the editor that was active before, the flag
// that keeps the controls' change handlers quiet while the page is filled, the first filling of
// the page's controls and the single-instance option with its marker file.
//
// The page holds no copy of the settings: every handler writes into the variable of the feature
// that owns the option, and the settings file is written from those variables at close.
#pragma once

#include "shell/app/ShellPanelHosts.h"

#include <QString>

#include <functional>

namespace quillon {

// ---- The filling flag. While a page's controls are filled (the first filling, or a handler
// bringing the other controls up to date) the change handlers of every page store nothing; so do
// those of a window's page from its page object's creation until the end of its first filling.
bool SettingsUpdating(const TFrm_uvo *window);
// Keeps every page's change handlers quiet for a scope.
class TSettingsUpdatingScope {
public:
  TSettingsUpdatingScope();
  ~TSettingsUpdatingScope();
  TSettingsUpdatingScope(const TSettingsUpdatingScope &) = delete;
  TSettingsUpdatingScope &operator=(const TSettingsUpdatingScope &) = delete;

private:
  bool m_previous;
};

// Makes the page object of a main window (start-up object 19): the page's state (its filling
// flag, the editor it was opened from), served to the pages of `window` (ShowSettingsPage,
// ShowSettingsSheet), with the settings page's key handler; connects the page's controls once
// the page is built.
void CreateSettings(TFrm_uvo &window);

// The routines below work the settings page of `window`, which reads and acts on that window
// (its active editor, side bar, controls) and leaves every other window's page as it is.

// Opens the page, or leaves it when it is shown already.
void ShowSettingsPage(TFrm_uvo &window);
// Opens the page (unless shown) and selects the sheet; a value outside the named sheets only
// opens the page.
void ShowSettingsSheet(TFrm_uvo &window, TSettingsTarget sheet);
// Leaves the page to the page group of the editor that was active before it was opened.
void BackToEditor(TFrm_uvo &window);
// True once the page was first shown (controls filled, tree built).
bool SettingsPageBuilt(const TFrm_uvo &window);
// The active editor code before the page was opened.
int SettingsPreviousEditor(const TFrm_uvo &window);

// The first filling of every control of the page from the settings; the handlers store nothing
// meanwhile, and the page's flag is clear afterwards.
void FillSettingsControls(TFrm_uvo &window);
// The same, only when the controls were not filled yet (and the window has the page object): a
// control used before the page is first shown holds the option and stores its changes.
void FillSettingsControlsOnce(TFrm_uvo &window);
// Builds the navigation tree (15 nodes), focuses and selects its first node and expands all.
void BuildSettingsTree(TFrm_uvo &window);
// The pictures that the page gives once: the shortcut capture dialog shows that of the "Hotkeys"
// sheet.
void SetSettingsImages();
// The back button's picture: that of the editor that was active before.
void ShowBackButtonImage(TFrm_uvo &window);
// Captions of the navigation tree and of the hotkey lists in the interface language (after a
// change of language), on every window whose page was built.
void RebuildSettingsHotkeyList();
void RecaptionSettingsTree();

// ---- Single instance. The option is the marker file "1.qn" in the writable home; checking it
// creates the marker and starts the single-instance link, unchecking deletes the marker and
// stops the link. Returns false with a readable text when the marker file cannot be created or
// deleted. The marker's path is UniqueInstanceMarkerFile (shell/app/AppCore.h).
bool SetUniqueInstance(bool on, QString &errorText);
// The single-instance link itself (its unit installs these): start listening, stop, and whether
// it is active. Without an installed link the marker file alone tells whether the option is on.
struct TSingleInstanceLinkHooks {
  std::function<void()> start;
  std::function<void()> stop;
  std::function<bool()> active;
};
TSingleInstanceLinkHooks &SingleInstanceLinkHooks();

}  // namespace quillon
