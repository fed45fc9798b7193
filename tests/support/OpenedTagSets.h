// A stand-in for the tags editor's tabs of a window while it lives: it serves the window's hosts,
// records the tag sets handed to it and has no tabs of its own.
#pragma once

#include "shell/app/TagSetHost.h"
#include "shell/window/WindowHosts.h"

#include <vector>

namespace quillon::test {

class OpenedTagSets : public TTagSetHost {
public:
  struct Opened {
    std::unique_ptr<TMkTags> set;
    QString path, caption;
    bool shown = false;  // handed over to be shown (ShowNewTagSet)
  };

  explicit OpenedTagSets(const std::shared_ptr<TWindowHosts> &hosts) : m_served(hosts, this) {}
  OpenedTagSets(const OpenedTagSets &) = delete;
  OpenedTagSets &operator=(const OpenedTagSets &) = delete;

  const std::vector<Opened> &All() const { return m_opened; }

  int TagSetCount() override { return 0; }
  QString TagSetCaption(int) const override { return {}; }
  TMkTags *TagSetAt(int) const override { return nullptr; }
  bool OpenTagSet(std::unique_ptr<TMkTags> tags, const QString &filePath, const QString &caption) override {
    m_opened.push_back({std::move(tags), filePath, caption, false});
    return true;
  }
  bool ShowNewTagSet(std::unique_ptr<TMkTags> tags) override {
    m_opened.push_back({std::move(tags), {}, {}, true});
    return true;
  }

private:
  TServedHost<TTagSetHost> m_served;
  std::vector<Opened> m_opened;
};

}  // namespace quillon::test
