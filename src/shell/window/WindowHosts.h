// The services a window's pages serve its kit, one object per interface and per window: the
// object that serves one hands itself to its window when it is made and withdraws when it goes,
// so that two windows (as the tests make them) never reach each other's pages.
#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "shell/app/EditorRoles.h"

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

  // The window's editors (their roles, pages and the active one). A page that registers there
  // holds the table (SharedEditors) so as to withdraw safely when it goes after the window.
  TEditorTable &Editors() const { return *m_editors; }
  const std::shared_ptr<TEditorTable> &SharedEditors() const { return m_editors; }

private:
  std::unordered_map<std::type_index, void *> m_hosts;
  std::shared_ptr<TEditorTable> m_editors = std::make_shared<TEditorTable>();
};

// The object serving that interface to the pages of `window` (any window type with Hosts()),
// nullptr without a window or while none serves.
template <class Host, class Window>
Host *HostOf(const Window *window) {
  return window ? window->Hosts().template Find<Host>() : nullptr;
}

class TFrm_uvo;

// The editors of the main window `window`; without a window, a table no editor registers in (no
// roles, no pages, no active editor).
const TEditorTable &EditorsOf(const TFrm_uvo *window);
// The hosts of `window` held without keeping them: what holds them finds them again while the
// window is there, and nothing once it has gone (nothing without a window).
std::weak_ptr<TWindowHosts> WeakHostsOf(const TFrm_uvo *window);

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
