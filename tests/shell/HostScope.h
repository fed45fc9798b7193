// Serves a stand-in for a host interface to a window's pages while the scope lives; at its end
// the stand-in withdraws (unless another object serves the interface meanwhile), leaving the
// interface unserved as a withdrawing object does.
#pragma once

#include "shell/window/MainWindow.h"
#include "shell/window/WindowHosts.h"

namespace quillon::test {

template <class Host>
class HostScope {
public:
  // `window` nullptr: no window's pages reach the stand-in.
  HostScope(Host *standIn, const TFrm_uvo *window)
      : m_served(window ? window->SharedHosts() : nullptr, standIn) {}
  HostScope(const HostScope &) = delete;
  HostScope &operator=(const HostScope &) = delete;

private:
  TServedHost<Host> m_served;
};

}  // namespace quillon::test
