// Stands in for the page of an editor code with callables a test sets for the page's keys;
// everything else, and whatever the test leaves unset, goes to the page that was
// registered before it, which is registered again when the stand-in goes.
#pragma once

#include "shell/app/EditorRoles.h"

#include <functional>

namespace quillon::test {

class PageStandIn : public TEditorPage {
public:
  std::function<bool(QObject *sender, int &key, Qt::KeyboardModifiers shift)> Key;

  explicit PageStandIn(int code) : m_code(code), m_before(EditorPage(code)) {
    RegisterEditorPage(code, this);
  }
  PageStandIn(const PageStandIn &) = delete;
  PageStandIn &operator=(const PageStandIn &) = delete;
  ~PageStandIn() override {
    if (EditorPage(m_code) == this)
      RegisterEditorPage(m_code, m_before);
  }

  void ActivatePage() override {
    if (m_before)
      m_before->ActivatePage();
  }
  bool HandlePageKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) override {
    if (Key)
      return Key(sender, key, shift);
    return m_before && m_before->HandlePageKey(sender, key, shift);
  }
  bool PageButtonEnabled(const TSpeedButton *button) override {
    return !m_before || m_before->PageButtonEnabled(button);
  }

private:
  const int m_code;
  TEditorPage *const m_before;
};

}  // namespace quillon::test
