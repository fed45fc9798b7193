// Stands in for the auxiliary window's panels while it lives: the favourites panel selects
// `chosen` in the store and answers whether it chose a text, remembering the category asked
// for; the other panels do nothing.
#pragma once

#include "shell/HostScope.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/stores/Favorites.h"

namespace quillon::test {

class ScriptedFavoritesPanel : public TAuxiliaryPanelsHost {
public:
  explicit ScriptedFavoritesPanel(TFavorites &store) : m_store(store) {}

  int category = 0;
  QString chosen;

  bool ShowFavorites(int asked) override {
    category = asked;
    m_store.SelectFavorite(chosen);
    return !chosen.isEmpty();
  }
  void ShowFrameFiles(bool) override {}
  void ShowDiscFiles(bool) override {}
  void OpenDiscLists(const QStringList &, const QStringList &, bool) override {}
  void ShowNewFrameFiles(bool) override {}

private:
  TFavorites &m_store;
  HostScope<TAuxiliaryPanelsHost> m_scope{this};
};

}  // namespace quillon::test
