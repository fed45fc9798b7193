#include "shell/app/MatroskaEditorHost.h"

#include "services/editors/matroska/MatroskaOptions.h"

namespace quillon {

namespace {
TMatroskaEditorHost *&registered() {
  static TMatroskaEditorHost *host = nullptr;
  return host;
}
}  // namespace

TMatroskaEditorHost *MatroskaEditorHost() {
  return registered();
}

void SetMatroskaEditorHost(TMatroskaEditorHost *host) {
  registered() = host;
}

void SetMatroskaUseComments(bool on) {
  MatroskaOptions().useComments = on;
  if (TMatroskaEditorHost *host = MatroskaEditorHost())
    host->ApplyUseComments();
}

}  // namespace quillon
