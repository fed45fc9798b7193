// Feeds arbitrary bytes to the disc title profiles store as its file. Whatever it reads must be
// written so that it reads back to the same profiles, repeated names included.
#include "services/disc/profiles/DiscTitleProfiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QStringList profileNames(quillon::TDiscTitleProfiles &store, int kind) {
  QStringList names;
  if (!store.LoadProfiles(kind))
    return {QStringLiteral("<not loaded>")};
  for (int i = 0; i < store.Count(); ++i) {
    const quillon::TTitleProfile *profile = store.GetProfile(i);
    names << profile->Name + QStringLiteral("/%1").arg(profile->Tracks.Count());
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static QTemporaryDir folder;
  const QString fileName = folder.filePath(quillon::kDiscTitleProfilesFileName);
  {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      abort();
    file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
  }
  quillon::TDiscTitleProfiles store(folder.path());
  if (!store.Document)
    return 0;
  const QStringList bluray = profileNames(store, quillon::dkBluray);
  const QStringList dvd = profileNames(store, quillon::dkDVD);
  // Write the DVD list back as it was read; both lists must read back unchanged.
  store.Modified = true;
  if (!store.SaveProfiles())
    abort();
  quillon::TDiscTitleProfiles reread(folder.path());
  if (profileNames(reread, quillon::dkBluray) != bluray || profileNames(reread, quillon::dkDVD) != dvd)
    abort();
  return 0;
}
