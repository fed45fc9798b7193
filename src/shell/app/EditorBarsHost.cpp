/*
 * One slot holds the bars host: the getter reads it, the setter overwrites it.
 */
#include "shell/app/EditorBarsHost.h"

namespace quillon {

TEditorBarsHost *EditorBarsHost() {
  return RegisteredHost<TEditorBarsHost>();
}

void SetEditorBarsHost(TEditorBarsHost *host) {
  RegisteredHost<TEditorBarsHost>() = host;
}

}  // namespace quillon
