#include "shell/app/MatroskaEditorHost.h"

#include "services/editors/matroska/MatroskaOptions.h"
#include "shell/app/RegisteredHost.h"

namespace quillon {

TMatroskaEditorHost *MatroskaEditorHost() {
  return RegisteredHost<TMatroskaEditorHost>();
}

void SetMatroskaEditorHost(TMatroskaEditorHost *host) {
  RegisteredHost<TMatroskaEditorHost>() = host;
}

void SetMatroskaUseComments(bool on) {
  MatroskaOptions().useComments = on;
  if (TMatroskaEditorHost *host = MatroskaEditorHost())
    host->ApplyUseComments();
}

}  // namespace quillon
