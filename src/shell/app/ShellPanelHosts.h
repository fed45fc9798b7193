// The panels and pages of the rest of the shell as the kit and the pages reach them: the tab
// management, the settings page and the auxiliary window's panels. Each serves the pages of the
// window it was made for (TFrm_uvo::Hosts). While none serves, the commands that would reach it
// are not connected.
#pragma once

#include "shell/app/CallHost.h"

#include <QStringList>

namespace quillon {

class TFrm_uvo;

class TTabManagementHost {
public:
  virtual void ShowTabManagement() = 0;

protected:
  ~TTabManagementHost() = default;
};

// The sheets a page can ask the settings page to open at.
enum class TSettingsTarget : int {
  // The sheet of the editor that was active before the page (none for an editor without one).
  OfPreviousEditor = 0,
  // The folders of the outside programs, where a page leads the user when a program is missing.
  OutsidePrograms = 9,
};

class TSettingsPageHost {
public:
  virtual void ShowSettingsPage() = 0;
  virtual void ShowSettingsSheet(TSettingsTarget sheet) = 0;

protected:
  ~TSettingsPageHost() = default;
};

class TAuxiliaryPanelsHost {
public:
  // The frame-rate files and disc lists panels; `append` hands their chapter lists to the
  // current tab instead of a new one.
  virtual void ShowFrameFiles(bool append) = 0;
  virtual void ShowDiscFiles(bool append) = 0;
  // The disc lists panel with the Blu-ray playlists and DVD title-set files of a load run (each
  // list sorted); it lets the user choose the titles to load.
  virtual void OpenDiscLists(const QStringList &playlists, const QStringList &titleSets, bool append) = 0;
  // The favourites panel for one category (1 to 11); true when the user chose a text, which the
  // favourites store then holds (ChosenText, Append).
  virtual bool ShowFavorites(int category) = 0;
  // The file import's entry point after a load batch that left frame-based files waiting in
  // SourceFPS(): the frame-files panel lists them anew and loads them at once (its direct-load
  // option) or lets the user choose their frame rate. `append` is the batch's append flag.
  // (ShowFrameFiles is the feature bar's: it shows the list the panel holds.)
  virtual void ShowNewFrameFiles(bool append) = 0;

protected:
  ~TAuxiliaryPanelsHost() = default;
};

// The one way a page opens its window's settings page at a sheet; nothing while the window has
// none (or there is no window).
void OpenSettingsSheet(const TFrm_uvo *window, TSettingsTarget sheet);

}  // namespace quillon
