// The services a window's pages serve its kit, one object per interface and per window: the
// object that serves one hands itself to its window when it is made and withdraws when it goes,
// so that two windows (as the tests make them) never reach each other's pages.
#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace quillon {

class TWindowHosts {
public:
  template <class Host>
  void Serve(Host *host) {
    m_hosts[std::type_index(typeid(Host))] = host;
  }
  // Withdraws `host` unless another object serves the interface by now.
  template <class Host>
  void Withdraw(const Host *host) {
    if (Find<Host>() == host)
      m_hosts.erase(std::type_index(typeid(Host)));
  }
  // The object serving that interface, nullptr while none does.
  template <class Host>
  Host *Find() const {
    const auto found = m_hosts.find(std::type_index(typeid(Host)));
    return found == m_hosts.end() ? nullptr : static_cast<Host *>(found->second);
  }

private:
  std::unordered_map<std::type_index, void *> m_hosts;
};

// The object serving that interface to the pages of `window` (any window type with Hosts()),
// nullptr without a window or while none serves.
template <class Host, class Window>
Host *HostOf(const Window *window) {
  return window ? window->Hosts().template Find<Host>() : nullptr;
}

// A serving object's hold on its window's hosts: serves the interface while the object lives.
// The window's children go after the window's own members, so the hold does not outlive the
// hosts: it withdraws only while they are still there.
template <class Host>
class TServedHost {
public:
  TServedHost(const std::shared_ptr<TWindowHosts> &hosts, Host *host) : m_hosts(hosts), m_host(host) {
    if (hosts)
      hosts->Serve(host);
  }
  ~TServedHost() {
    if (std::shared_ptr<TWindowHosts> hosts = m_hosts.lock())
      hosts->Withdraw(m_host);
  }
  TServedHost(const TServedHost &) = delete;
  TServedHost &operator=(const TServedHost &) = delete;

private:
  std::weak_ptr<TWindowHosts> m_hosts;
  Host *m_host;
};

}  // namespace quillon
