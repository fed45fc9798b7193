// DGIndexNV: indexes a title's video into a ".dgi" file whose key frames help to place cut
// times. Only its folder (class-wide) and the reading of its progress live here; the indexer
// run belongs to the cut-and-join panel.
#pragma once

#include "services/disc/tools/DiscToolProcess.h"

#include <QString>

namespace quillon {

class TDGIndexNV {
public:
  // Class-wide setting (section "DGIndexNV").
  static QString Folder();
  static void SetFolder(const QString &folder);
  static TToolProgram Program();
};

// The progress of an indexing run: the last line of its output so far, with "Project" (the
// first line it prints) counting as "0".
QString DGIndexNVProgress(const QString &output);

}  // namespace quillon
