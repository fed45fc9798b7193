// The options of the multi-file tool: section Matroska_MultiMKV of the settings file.
#pragma once

#include <QString>

#include <functional>

namespace quillon {

struct TMultiMKVSettings {
  // BCP 47 language of the edition and chapter names and of the title tags the tool writes;
  // the option files take their interface language from it too.
  QString LngIETF = QStringLiteral("en");
  // Chapter names mkvmerge gives the chapters it makes for each joined file.
  QString MTXChapNameTemplate = QStringLiteral("Part <NUM:2>");
  QString PathMkFile;  // the tool's last Matroska file
  bool LoadChapTagsToEditor = true;
  bool ManuallySplitMux = false;  // a split stops after writing its job files
};

// The program's one copy of these options (main thread).
TMultiMKVSettings &MultiMKVSettings();

// Adds section Matroska_MultiMKV to the settings file's registry. After reading the section
// the tool's page is set up from it (`applied`, when given).
void RegisterMultiMKVSettings();
std::function<void()> &MultiMKVSettingsApplied();

}  // namespace quillon
