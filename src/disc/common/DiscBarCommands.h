// The disc sheets' control-bar commands. Each sheet's bar serves one disc page only, so its rows
// bind these members of that page (the page registered for the sheet's editor code) rather than
// a role every editor code could have: a new command of one disc page is a member here and a row
// on its sheet.
#pragma once

#include <QString>

#include "shell/app/PageCommands.h"

namespace quillon {

class TDiscBarCommands {
public:
  virtual ~TDiscBarCommands() = default;
  virtual void CreateMKVClick() = 0;
  virtual void RunBatchClick() = 0;
  virtual void UserExitClick() = 0;
  virtual void PlayOpenClick() = 0;
  // Blu-ray: prepare the editions; DVD: demux them.
  virtual void MultiEditionClick() = 0;
  virtual void CuttingClick() = 0;
  // A subtitle file for the selected title (an empty name asks for it); `empty`: the settings'
  // empty subtitle file.
  virtual void AddSubtitleFile(const QString &fileName, bool empty) = 0;
  virtual void AddEmptySubtitle() = 0;
  // Mouse button code 0 left, 1 right, 2 middle.
  virtual void TitleProfilesMouseUp(int button) = 0;
};

// A row's binder running one of those commands.
template <void (TDiscBarCommands::*Command)()>
TBarAction DiscBarCommand(TDiscBarCommands &page, const TBarInput &) {
  return [&page] { (page.*Command)(); };
}
// The subtitle button: left adds a subtitle file, right an empty subtitle.
TBarAction DiscAddSubtitleCommand(TDiscBarCommands &page, const TBarInput &in);
// The title profiles button, by the mouse button released on it.
TBarAction DiscTitleProfilesCommand(TDiscBarCommands &page, const TBarInput &in);

}  // namespace quillon
