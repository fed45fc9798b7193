// Stands in for a chapter editor's list-target and converter roles with callables a test sets;
// it registers itself for an editor code beside the roles the code already has, and leaves
// every code it stood in for when it goes.
#pragma once

#include <QStringList>

#include "shell/app/EditorRoles.h"

#include <functional>
#include <memory>

namespace quillon::test {

class ChapterListStandIn : public TChapterListTarget, public TChapterListConverter {
public:
  std::function<bool(std::shared_ptr<TSimpleChaps> list, bool append)> Load;
  std::function<bool(const TChapNamingValues &values, QStringList &names)> Name;
  std::function<bool()> DirectSave;

  ChapterListStandIn() = default;
  ChapterListStandIn(const ChapterListStandIn &) = delete;
  ChapterListStandIn &operator=(const ChapterListStandIn &) = delete;
  // Registering keeps the roles not given, so leaving takes back this stand-in's own.
  ~ChapterListStandIn() override {
    for (int code = 0; code <= 11; ++code)
      UnregisterEditorRoles(code, {.ListTarget = this, .Converter = this});
  }

  void TakeListTargetRole(int code) {
    TEditorRoles roles = EditorRoles(code);
    roles.ListTarget = this;
    RegisterEditorRoles(code, roles);
  }
  void TakeConverterRole(int code) {
    TEditorRoles roles = EditorRoles(code);
    roles.Converter = this;
    RegisterEditorRoles(code, roles);
  }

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
};

}  // namespace quillon::test
