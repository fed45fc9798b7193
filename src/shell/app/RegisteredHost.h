// The one object that serves a host interface for the kit: it registers itself when it is made
// and withdraws (registers nullptr) when it goes; callers find nullptr while none is there.
#pragma once

namespace quillon {

template <class Host>
Host *&RegisteredHost() {
  static Host *host = nullptr;
  return host;
}

}  // namespace quillon
