// The one object that serves a host interface for the kit: it registers itself when it is made
// and withdraws (registers nullptr) when it goes; callers find nullptr while none is there.
#pragma once

#include <utility>

namespace quillon {

template <class Host>
Host *&RegisteredHost() {
  static Host *host = nullptr;
  return host;
}

// Calls a routine of a host with these arguments when one is registered; returns whether one
// was.
template <class Host, class Owner, class Result, class... Params, class... Args>
bool CallHost(Host *host, Result (Owner::*routine)(Params...), Args &&...args) {
  if (!host)
    return false;
  (host->*routine)(std::forward<Args>(args)...);
  return true;
}

}  // namespace quillon
