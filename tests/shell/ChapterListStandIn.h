// Stands in for a chapter editor's list-target and converter roles of a window with callables a
// test sets; it registers itself for an editor code beside the roles the code already has, and
// leaves every code it stood in for when it goes.
#pragma once

#include <QStringList>

#include "shell/app/EditorRoles.h"
#include "shell/window/MainWindow.h"

#include <functional>
#include <memory>

namespace quillon::test {

class ChapterListStandIn : public TChapterListTarget, public TChapterListConverter {
public:
  std::function<bool(std::shared_ptr<TSimpleChaps> list, bool append)> Load;
  std::function<bool(const TChapNamingValues &values, QStringList &names)> Name;
  std::function<bool()> DirectSave;

  explicit ChapterListStandIn(const TFrm_uvo &window) : m_editors(window.Hosts().SharedEditors()) {}
  ChapterListStandIn(const ChapterListStandIn &) = delete;
  ChapterListStandIn &operator=(const ChapterListStandIn &) = delete;
  // Registering keeps the roles not given, so leaving takes back this stand-in's own.
  ~ChapterListStandIn() override {
    for (int code = 0; code <= 11; ++code)
      m_editors->UnregisterRoles(code, {.ListTarget = this, .Converter = this});
  }

  void TakeListTargetRole(int code) { m_editors->RegisterRoles(code, {.ListTarget = this}); }
  void TakeConverterRole(int code) { m_editors->RegisterRoles(code, {.Converter = this}); }

  bool LoadChapterList(std::shared_ptr<TSimpleChaps> list, bool append) override {
    return Load && Load(std::move(list), append);
  }
  bool ApplyChapterNaming(const TChapNamingValues &values, QStringList &names) override {
    return Name && Name(values, names);
  }
  bool ConvertedListHasNames() override { return false; }
  void AddEditionList(std::shared_ptr<TSimpleChaps> list, bool, bool) override {
    LoadChapterList(std::move(list), false);
  }
  bool SavesDirectly() override { return DirectSave && DirectSave(); }
  int OutputFormatCode() override { return 0; }

private:
  const std::shared_ptr<TEditorTable> m_editors;
};

}  // namespace quillon::test
