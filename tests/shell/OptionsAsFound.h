// The program-wide options as a test found them (once the window has read its settings), put
// back by restore: the options outlive the test's window, and the next test expects the defaults.
#pragma once

#include <QVariant>

#include <vector>

#include "shell/settings/SettingsBindings.h"
#include "shell/settings/SettingsPage.h"
#include "shell/window/MainWindow.h"

namespace quillon::test {

class OptionsAsFound {
public:
  OptionsAsFound() {
    for (const TSettingBinding &b : SettingBindings()) m_values.push_back(b.get ? b.get() : QVariant());
  }
  // With every page's change handlers quiet, so that nothing is stored meanwhile.
  void restore(TFrm_uvo &window) const {
    TSettingsUpdatingScope quiet;
    for (size_t i = 0; i < m_values.size(); ++i)
      if (SettingBindings()[i].get)  // rows of buttons hold no option
        SettingBindings()[i].set(m_values[i], window);
  }

private:
  std::vector<QVariant> m_values;
};

}  // namespace quillon::test
