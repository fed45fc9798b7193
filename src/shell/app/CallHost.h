// Calling a routine of a host interface that may not be served (nullptr) right now.
#pragma once

#include <utility>

namespace quillon {

// Calls a routine of a host with these arguments when one is served; returns whether one
// was.
template <class Host, class Owner, class Result, class... Params, class... Args>
bool CallHost(Host *host, Result (Owner::*routine)(Params...), Args &&...args) {
  if (!host)
    return false;
  (host->*routine)(std::forward<Args>(args)...);
  return true;
}

}  // namespace quillon
