// Registers a stand-in as the one object serving a host interface while the scope lives; at
// its end the stand-in withdraws (unless another object was registered meanwhile), leaving the
// interface unserved as a withdrawing object does.
#pragma once

#include "shell/app/RegisteredHost.h"

namespace quillon::test {

template <class Host>
class HostScope {
public:
  explicit HostScope(Host *standIn) : m_standIn(standIn) { RegisteredHost<Host>() = standIn; }
  HostScope(const HostScope &) = delete;
  HostScope &operator=(const HostScope &) = delete;
  ~HostScope() {
    if (RegisteredHost<Host>() == m_standIn)
      RegisteredHost<Host>() = nullptr;
  }

private:
  Host *const m_standIn;
};

}  // namespace quillon::test
