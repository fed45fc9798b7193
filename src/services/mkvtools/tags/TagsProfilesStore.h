// Tag profiles: named, reusable tag sets kept as one tags XML file each in a profiles folder,
// in the user's order, which the order file "__MatroskaTagsProfiles.txt" beside them keeps (one
// file name per line). The store reads the folder, and adds, renames, moves and deletes
// profiles on disk. Free of widgets: the profiles panel drives it.
#pragma once

#include "model/base/ListChanges.h"
#include "model/base/OwnedList.h"
#include "model/tags/MatroskaTags.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace quillon {

class TMatroskaTagsProfile {
public:
  explicit TMatroskaTagsProfile(const QString &path);

  // The profile's values onto the existing structure of `target` (as `use` chooses).
  void ApplyTo(TMkTags &target, const TUseTagValues &use) const;
  // Every group of the profile appended to `target` as a new group.
  void AppendTo(TMkTags &target) const;

  QString FileName;  // with extension, e.g. Concert.xml
  QString FilePath;
  QString Name;  // the file name without extension; unique in the store
  std::unique_ptr<TMkTags> Tags;
};

class TMatroskaTagsProfiles {
public:
  static constexpr const char *OrderFileName = "__MatroskaTagsProfiles.txt";

  // Reads the folder at once; a folder that does not exist gives an empty store.
  explicit TMatroskaTagsProfiles(const QString &folder);
  // Writes a changed order first.
  ~TMatroskaTagsProfiles();
  TMatroskaTagsProfiles(const TMatroskaTagsProfiles &) = delete;
  TMatroskaTagsProfiles &operator=(const TMatroskaTagsProfiles &) = delete;

  // (Re)reads the folder: the profiles named in the order file in its order, then the files it
  // does not name, the alphabetically last first. Profiles that cannot be read are left out and
  // named in ErrorText.
  void Load();
  int Count() const { return Profiles.Count(); }
  TMatroskaTagsProfile *GetProfile(int index) const { return Profiles.Get(index); }
  int IndexOf(const TMatroskaTagsProfile *profile) const { return Profiles.IndexOf(profile); }
  // Writes the tags as Name.xml and puts the new profile first; nullptr (ErrorText set when
  // writing failed) when the file exists already or cannot be written.
  TMatroskaTagsProfile *AddProfile(const QString &name, const TMkTags &tags);
  // Renames the file; false when the name is the same or the rename fails.
  bool RenameProfile(TMatroskaTagsProfile *profile, const QString &newName);
  void MoveProfile(int fromIndex, int toIndex);
  // Deletes the profile and its file.
  void DeleteProfile(int index);
  bool NameExists(const QString &name) const;
  // Writes the order file when the order changed: this copy's changes of the order made again
  // on the order the file holds now (another copy of the program may have changed it since).
  // True when it wrote it.
  bool SaveOrder();

  QString ErrorText;
  QString ProfileFolder;  // ends with "/"
  TOwnedList<TMatroskaTagsProfile> Profiles;
  bool OrderChanged = false;

private:
  std::unique_ptr<TMatroskaTagsProfile> readProfile(const QString &fileName);
  QString orderFile() const { return ProfileFolder + QLatin1String(OrderFileName); }
  bool writeOrder(const QStringList &fileNames);

  // What the user did to the order (file names added, renamed, moved, deleted) since it was
  // last written.
  TListChanges<QString> m_orderChanges;
};

}  // namespace quillon
