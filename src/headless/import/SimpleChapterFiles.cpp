#include "headless/import/ChapterImport.h"

#include "model/chapters/SimpleChapters.h"
#include "model/base/TextFiles.h"

#include <QFileInfo>

#include <array>

namespace quillon {

namespace {

// The extensions the chapter loader accepts as chapter sources.
bool isChapterSourceExtension(const QString &extension) {
  static constexpr std::array<const char *, 27> kExtensions = {
      ".xspf", ".xml", ".webmv", ".webma", ".webm", ".txt", ".tsv", ".qpf",  ".mpls",
      ".mp4",  ".mkv", ".mks",   ".mka",   ".mk3d", ".m4v", ".m4a", ".m3u8", ".m3u",
      ".json", ".ini", ".ifo",   ".dgi",   ".cue",  ".csv", ".chp", ".chf",  ".chapters"};
  const QString lower = extension.toLower();
  for (const char *known : kExtensions)
    if (lower == QLatin1String(known))
      return true;
  return false;
}

}  // namespace

int TLoadSystem::LoadSimpleChapterFile(TSimpleChaps &list) {
  list.Clear();
  list.FormatCode = ChapterFormat::None;
  const QString suffix = QFileInfo(list.FileName).suffix();
  list.FileExt = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
  if (!isChapterSourceExtension(list.FileExt))
    return 1;
  list.ErrorText.clear();
  list.Text = ReadTextFile(list.FileName, list.ErrorText);
  if (!list.ErrorText.isEmpty())
    return 3;
  switch (RecognizeTextFormat(list)) {
    case 0:
      break;
    case 3:
      return 3;
    default:
      return 1;
  }
  switch (list.FormatCode) {
    case ChapterFormat::Ogm:
      return LoadOgmChapters(list);
    case ChapterFormat::TabList:
      return LoadTabList(list);
    default:
      return 0;
  }
}

}  // namespace quillon
