/*
 * Keeps the Matroska editor's options in one function-local static that callers change through the
 * returned reference. The tag options are handed out differently: a fresh copy is built from the
 * tags editor's settings on each call.
 */
#include "services/editors/matroska/MatroskaOptions.h"

#include "services/mkvtools/tags/TagsSettings.h"

namespace quillon {

bool TMatroskaOptions::ColumnShown(int column) const {
  if (column == mcName)
    return true;
  if (column < 0 || column >= MatroskaColumnCount)
    return false;
  // The range test above has to come first, as std::array does not check its index.
  return ColShow[column] && (column != mcComment || useComments);
}

TMatroskaOptions &MatroskaOptions() {
  static TMatroskaOptions options;
  return options;
}

void ResetMatroskaOptions() {
  // Assigns into the existing object, so references obtained earlier stay valid.
  MatroskaOptions() = TMatroskaOptions{};
}

TTagsFromChaptersOptions TagsFromChaptersOptions() {
  const TTagsSettings &tags = TagsSettings();
  TTagsFromChaptersOptions options;
  options.autoTargetsValues = tags.autoTargetsValues;
  options.autoTarTargetTypeValue = tags.autoTarTargetTypeValue;
  options.autoTarTargetType = tags.autoTarTargetType;
  options.autoSimpleTagValues = tags.autoSimpleTagValues;
  options.autoSimTagName = tags.autoSimTagName;
  options.autoSimTagLangIETF = tags.autoSimTagLangIETF;
  options.autoSimTagDefLanguage = tags.autoSimTagDefLanguage;
  options.autoSimTagStrOrBin = tags.autoSimTagStrOrBin;
  return options;
}

}  // namespace quillon
