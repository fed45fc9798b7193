// The tag profiles panel of the tags editor as the settings page reaches it: the page chooses
// the profiles folder, and an open panel must show that folder's profiles. The page sees this
// interface only, never the panel's class.
#pragma once

#include <QString>

namespace quillon {

class TTagsProfilesHost {
public:
  // Reads the profiles of the folder the settings now name.
  virtual void Reload() = 0;

protected:
  ~TTagsProfilesHost() = default;
};

// Stores the profiles folder (the "Folder" setting of "Matroska_Tags_Profiles"); another folder
// reloads the window's open panel (`openPanel`, nullptr while it was not opened: the panel
// serves this interface to its window's kit while it lives).
void SetTagsProfilesFolder(const QString &folder, TTagsProfilesHost *openPanel);

}  // namespace quillon
