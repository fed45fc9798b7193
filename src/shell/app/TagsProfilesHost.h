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

// The panel, nullptr while it was not opened. The panel registers itself when it is made and
// withdraws when it goes.
TTagsProfilesHost *TagsProfilesHost();
void SetTagsProfilesHost(TTagsProfilesHost *host);

// Stores the profiles folder (the "Folder" setting of "Matroska_Tags_Profiles"); another folder
// reloads an open panel.
void SetTagsProfilesFolder(const QString &folder);

}  // namespace quillon
