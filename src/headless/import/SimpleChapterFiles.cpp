/*
 * Loads the text chapter file named by list.FileName, passing it through the extension check, the
 * reading, the format recognition and the format's own reader in that order. Returns 1 for a file
 * that is not of a supported kind and 3 when reading fails.
 */
#include "headless/import/ChapterFormats.h"
#include "headless/import/ChapterImport.h"

#include "model/chapters/SimpleChapters.h"
#include "model/base/TextFiles.h"

#include <QFileInfo>

namespace quillon {

int TLoadSystem::LoadSimpleChapterFile(TSimpleChaps &list) {
  list.Clear();
  list.FormatCode = ChapterFormat::None;
  const QString suffix = QFileInfo(list.FileName).suffix();
  list.FileExt = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
  if (!CheckExtension(list.FileExt, fegChapterSources))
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
    // No reader runs here for the other recognised formats; the caller goes on from FormatCode and
    // Text.
    default:
      return 0;
  }
}

}  // namespace quillon
