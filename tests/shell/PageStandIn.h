// Stands in for the page of an editor code of a window with callables a test sets for the page's
// keys; everything else, and whatever the test leaves unset, goes to the page that was
// registered before it, which is registered again when the stand-in goes.
#pragma once

#include "shell/app/EditorRoles.h"
#include "shell/window/MainWindow.h"

#include <functional>
#include <memory>

namespace quillon::test {

class PageStandIn : public TEditorPage {
public:
  std::function<bool(QObject *sender, int &key, Qt::KeyboardModifiers shift)> Key;

  PageStandIn(const TFrm_uvo &window, int code)
      : m_editors(window.Hosts().SharedEditors()), m_code(code), m_before(m_editors->Page(code)) {
    m_editors->RegisterPage(code, this);
  }
  PageStandIn(const PageStandIn &) = delete;
  PageStandIn &operator=(const PageStandIn &) = delete;
  ~PageStandIn() override {
    if (m_editors->Page(m_code) == this)
      m_editors->RegisterPage(m_code, m_before);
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
  const std::shared_ptr<TEditorTable> m_editors;
  const int m_code;
  TEditorPage *const m_before;
};

}  // namespace quillon::test
