// Stands in for the auxiliary window's panels of a window while it lives: the favourites panel selects
// `chosen` in the store and answers whether it chose a text, remembering the category asked
// for; the other panels do nothing.
#pragma once

#include "shell/HostScope.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/stores/Favorites.h"

namespace quillon::test {

class ScriptedFavoritesPanel : public TAuxiliaryPanelsHost {
public:
  ScriptedFavoritesPanel(TFavorites &store, const TFrm_uvo *window) : m_store(store), m_scope(this, window) {}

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
  HostScope<TAuxiliaryPanelsHost> m_scope;
};

}  // namespace quillon::test
