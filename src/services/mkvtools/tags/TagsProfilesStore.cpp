#include "services/mkvtools/tags/TagsProfilesStore.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/FileUpdateLock.h"
#include "model/base/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace quillon {

namespace {

// A profile name is a file name in the profiles folder: nothing that leaves the folder or
// that other systems cannot store.
bool IsSafeProfileName(const QString &name) {
  static const QString invalid = QStringLiteral("\\/:*?\"<>|");
  if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
    return false;
  return std::none_of(name.begin(), name.end(), [](QChar c) { return invalid.contains(c) || c < u' '; });
}

// The file names the order file lists, in its order; nullopt when there is no order file.
std::optional<QStringList> readOrder(const QString &orderFile) {
  if (!QFileInfo::exists(orderFile))
    return std::nullopt;
  QString error;
  const QString text = ReadTextFile(orderFile, error);
  QStringList order;
  for (const QString &line : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n'))
    if (!line.trimmed().isEmpty())
      order << line.trimmed();
  return order;
}

}  // namespace

TMatroskaTagsProfile::TMatroskaTagsProfile(const QString &path)
    : FileName(QFileInfo(path).fileName()),
      FilePath(path),
      Name(QFileInfo(path).completeBaseName()),
      Tags(std::make_unique<TMkTags>()) {}

void TMatroskaTagsProfile::ApplyTo(TMkTags &target, const TUseTagValues &use) const {
  target.CopySelectedValues(*Tags, use);
}

void TMatroskaTagsProfile::AppendTo(TMkTags &target) const {
  target.AppendTags(*Tags, false);
}

TMatroskaTagsProfiles::TMatroskaTagsProfiles(const QString &folder) : ProfileFolder(folder) {
  if (!ProfileFolder.endsWith(u'/'))
    ProfileFolder += u'/';
  Load();
}

TMatroskaTagsProfiles::~TMatroskaTagsProfiles() {
  SaveOrder();
}

std::unique_ptr<TMatroskaTagsProfile> TMatroskaTagsProfiles::readProfile(const QString &fileName) {
  auto profile = std::make_unique<TMatroskaTagsProfile>(ProfileFolder + fileName);
  QString error;
  profile->Tags->LoadFromXML(profile->FilePath, false, error);
  if (!error.isEmpty()) {
    ErrorText += profile->FilePath + QStringLiteral("\r\n") + error + QStringLiteral("\r\n\r\n");
    return nullptr;
  }
  return profile;
}

bool TMatroskaTagsProfiles::writeOrder(const QStringList &fileNames) {
  QString text;
  for (const QString &name : fileNames) text += name + QStringLiteral("\r\n");
  QString error;
  return WriteTextFile(orderFile(), text, error);
}

void TMatroskaTagsProfiles::Load() {
  ErrorText.clear();
  Profiles.Clear();
  OrderChanged = false;
  m_orderChanges.Clear();
  const QDir dir(ProfileFolder);
  if (!dir.exists())
    return;  // no folder, no profiles: the store does not make its folder
  // The order file may be rewritten below: no other copy of the program writes it meanwhile.
  const TFileUpdateLock lock(orderFile());
  const std::optional<QStringList> stored = readOrder(orderFile());
  QStringList order = stored.value_or(QStringList());
  if (!stored)
    writeOrder({});

  QStringList files;
  for (const QString &name : dir.entryList({QStringLiteral("*")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
    if (name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) && name.size() > 4)
      files << name;

  // Backwards through the order file, each profile going to the front: the list ends in the
  // file's order.
  for (int i = int(order.size()) - 1; i >= 0; --i) {
    const int listed = int(files.indexOf(order[i]));
    if (listed < 0) {
      order.removeAt(i);
      OrderChanged = true;
      continue;
    }
    files.removeAt(listed);
    if (auto profile = readProfile(order[i]))
      Profiles.Insert(0, std::move(profile));
  }
  // Files the order file does not know come first, the alphabetically last one first of all.
  for (const QString &name : files) {
    if (auto profile = readProfile(name)) {
      Profiles.Insert(0, std::move(profile));
      order.prepend(name);
      OrderChanged = true;
    }
  }
  if (OrderChanged) {
    writeOrder(order);
    OrderChanged = false;
  }
}

TMatroskaTagsProfile *TMatroskaTagsProfiles::AddProfile(const QString &name, const TMkTags &tags) {
  ErrorText.clear();
  if (!IsSafeProfileName(name)) {
    ErrorText = GetDlgText(Dlg::ProfileNameNotValidFileName).arg(name);
    return nullptr;
  }
  const QString path = ProfileFolder + name + QStringLiteral(".xml");
  if (QFileInfo::exists(path))
    return nullptr;
  // The writer takes a model it may change (its string mode); write a copy.
  TMkTags copy;
  tags.Clone(copy);
  QString error;
  copy.SaveToXML(path, error);
  if (!error.isEmpty()) {
    ErrorText = error;
    return nullptr;
  }
  auto profile = std::make_unique<TMatroskaTagsProfile>(path);
  tags.Clone(*profile->Tags);
  OrderChanged = true;
  m_orderChanges.Record(InsertEntry(profile->FileName, 0));
  return Profiles.Insert(0, std::move(profile));
}

bool TMatroskaTagsProfiles::RenameProfile(TMatroskaTagsProfile *profile, const QString &newName) {
  if (!profile || Profiles.IndexOf(profile) < 0 || newName == profile->Name || !IsSafeProfileName(newName))
    return false;
  const QString path = ProfileFolder + newName + QStringLiteral(".xml");
  // Never over another file (a rename onto an existing name would replace it on Linux).
  if (QFileInfo::exists(path) &&
      QFileInfo(path).canonicalFilePath() != QFileInfo(profile->FilePath).canonicalFilePath())
    return false;
  if (!QFile::rename(profile->FilePath, path))
    return false;
  m_orderChanges.Record(ReplaceEntry(profile->FileName, newName + QStringLiteral(".xml")));
  profile->FilePath = path;
  profile->FileName = newName + QStringLiteral(".xml");
  profile->Name = newName;
  OrderChanged = true;
  return true;
}

void TMatroskaTagsProfiles::MoveProfile(int fromIndex, int toIndex) {
  const TMatroskaTagsProfile *profile = Profiles.Get(fromIndex);
  if (profile && Profiles.Move(fromIndex, toIndex)) {
    m_orderChanges.Record(MoveEntry(profile->FileName, qsizetype(toIndex)));
    OrderChanged = true;
  }
}

void TMatroskaTagsProfiles::DeleteProfile(int index) {
  TMatroskaTagsProfile *profile = Profiles.Get(index);
  if (!profile)
    return;
  QFile::remove(profile->FilePath);
  m_orderChanges.Record(RemoveEntry(profile->FileName));
  Profiles.Delete(index);
  OrderChanged = true;
}

bool TMatroskaTagsProfiles::NameExists(const QString &name) const {
  for (const TMatroskaTagsProfile *profile : Profiles)
    if (profile->Name == name)
      return true;
  return false;
}

bool TMatroskaTagsProfiles::SaveOrder() {
  if (!OrderChanged)
    return false;
  const TFileUpdateLock lock(orderFile());
  // Without an order file this copy's order is the only one there is.
  std::optional<QStringList> names = readOrder(orderFile());
  if (names) {
    names = m_orderChanges.AppliedTo(*names);
  } else {
    names.emplace();
    for (const TMatroskaTagsProfile *profile : Profiles) *names << profile->FileName;
  }
  if (writeOrder(*names))
    m_orderChanges.Clear();
  OrderChanged = false;
  return true;
}

}  // namespace quillon
