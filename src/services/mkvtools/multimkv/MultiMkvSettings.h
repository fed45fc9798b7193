// The options of the multi-file tool (section "Matroska_MultiMKV" of the settings file). They
// live for the whole program; the tool's page takes them over when it is set up (a later step
// of the same section) and keeps them current.
#pragma once

#include <QString>

namespace quillon {

struct TMultiMkvSettings {
  QString LngIETF = QStringLiteral("en");  // language of chapter names and simple tags
  // Chapter name template mkvmerge gets when it makes a chapter for each joined file.
  QString MTXChapNameTemplate = QStringLiteral("Part <NUM:2>");
  QString PathMkFile;                // last Matroska file of the tool
  bool LoadChapTagsToEditor = true;  // load the made chapter and tags files into the editors
  bool ManuallySplitMux = false;     // the user splits and muxes himself
};

TMultiMkvSettings &MultiMkvSettings();

}  // namespace quillon
