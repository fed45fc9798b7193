// The side bar at the window's left: the four page-group buttons and the bar's focus button, and
// what they run.
#include "shell/window/SideBar.h"
#include "shell/window/BarFrames.h"

#include "headless/import/EditorCode.h"
#include "shell/app/PageCommands.h"
#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

namespace quillon {

namespace {

// A click selects the group's page; the wheel steps through the group's editors.
TBarAction SelectGroup(const TBarInput &in, TPageGroup group) {
  if (in.event == TBarEvent::Wheel)
    return RunForWindow(in.window, SideBarButtonMouseWheel, group, in.wheelDelta);
  return RunForWindow(in.window, SideBarSelectGroup, group);
}

// The database group has a single page: its button has no wheel.
constexpr TBarCommandRow<TSideBar> kSideBarCommands[] = {
    {ControlOf<&TSideBar::SpB_Sidebar_chapters>, kBarClick | kBarWheel, kAnyEditorCode,
     [](const TBarInput &in, int) { return SelectGroup(in, TPageGroup::Chapters); }, nullptr},
    {ControlOf<&TSideBar::SpB_Sidebar_database>, kBarClick, kAnyEditorCode,
     [](const TBarInput &in, int) { return SelectGroup(in, TPageGroup::Database); }, nullptr},
    {ControlOf<&TSideBar::SpB_Sidebar_Disk2mkv>, kBarClick | kBarWheel, kAnyEditorCode,
     [](const TBarInput &in, int) { return SelectGroup(in, TPageGroup::Discs); }, nullptr},
    {ControlOf<&TSideBar::SpB_Sidebar_Matroska>, kBarClick | kBarWheel, kAnyEditorCode,
     [](const TBarInput &in, int) { return SelectGroup(in, TPageGroup::MatroskaTools); }, nullptr},
};

TSpeedButton *AddGroupButton(const TBar &sidebar, const char *name) {
  TSpeedButton *button =
      AddBarButton(sidebar.bar, QLatin1String(name), 32, TBarButtonLook::PictureAndCaption);
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->parentWidget()->setFixedHeight(72);
  return button;
}

// The side bar's captions, written again on each language switch.
constexpr TCaptionRow<TSideBar> kSideBarCaptions[] = {
    {ControlOf<&TSideBar::SpB_Sidebar_chapters>, TTextProperty::Caption, -1, "{ChapterEditors}"},
    {ControlOf<&TSideBar::SpB_Sidebar_database>, TTextProperty::Caption, -1, "{Database}"},
    {ControlOf<&TSideBar::SpB_Sidebar_Disk2mkv>, TTextProperty::Caption, -1, "{DiscToMkv}"},
    {ControlOf<&TSideBar::SpB_Sidebar_Matroska>, TTextProperty::Caption, -1, "{MatroskaTools}"},
};

}  // namespace

TWindowSheet PageOfGroup(TPageGroup group) {
  switch (group) {
    case TPageGroup::Chapters:
      return ChapEditsPageKey;
    case TPageGroup::Database:
      return DatabasePageKey;
    case TPageGroup::Discs:
      return DiscPageKey;
    case TPageGroup::MatroskaTools:
      return MkToolsPageKey;
  }
  return ChapEditsPageKey;
}

std::span<const int> EditorsOfGroup(TPageGroup group) {
  static constexpr int kChapters[] = {aeMatroska, aeOGG, aeAVCHD, aeConverter};
  static constexpr int kDiscs[] = {aeBD2mkv, aeDVD2mkv};
  static constexpr int kMatroskaTools[] = {aeMTTags, aeMTMenu, aeMTMultiMKV};
  switch (group) {
    case TPageGroup::Chapters:
      return kChapters;
    case TPageGroup::Discs:
      return kDiscs;
    case TPageGroup::MatroskaTools:
      return kMatroskaTools;
    case TPageGroup::Database:
      break;
  }
  return {};
}

std::optional<TPageGroup> GroupOfBarEditor(int editorCode) {
  for (TPageGroup group : {TPageGroup::Chapters, TPageGroup::Discs, TPageGroup::MatroskaTools})
    for (int code : EditorsOfGroup(group))
      if (code == editorCode)
        return group;
  return std::nullopt;
}

TSpeedButton *GroupButton(const TSideBar &bar, TPageGroup group) {
  switch (group) {
    case TPageGroup::Chapters:
      return bar.SpB_Sidebar_chapters;
    case TPageGroup::Database:
      return bar.SpB_Sidebar_database;
    case TPageGroup::Discs:
      return bar.SpB_Sidebar_Disk2mkv;
    case TPageGroup::MatroskaTools:
      return bar.SpB_Sidebar_Matroska;
  }
  return nullptr;
}

void DeclareSheet(const TSideBar &bar) {
  DeclareCaptions(bar, TTextSection::Bars, kSideBarCaptions);
  DeclareBarCommands(bar, kSideBarCommands);
}

TPanel *BuildSidebar(TFrm_uvo *form) {
  const TBar sidebar =
      MakeBar(form, QStringLiteral("Pan_uvo_Sidebar_down"), QStringLiteral("Pan_uvo_Sidebar"),
              QStringLiteral("Btn_Focus_SiBa"), QBoxLayout::TopToBottom);
  // As wide as the widest caption needs: captions change with the language. When the page
  // beside it needs the room (long captions of a language), a caption of two words goes on two
  // lines under its picture and the bar gets narrower. (No explicit minimum width: a layout
  // short of room would squeeze the bar to it and cut the captions.)
  sidebar.down->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  form->PublishControls(Declared(TSideBar{
      .SpB_Sidebar_chapters = AddGroupButton(sidebar, "SpB_Sidebar_chapters"),
      .SpB_Sidebar_database = AddGroupButton(sidebar, "SpB_Sidebar_database"),
      .SpB_Sidebar_Disk2mkv = AddGroupButton(sidebar, "SpB_Sidebar_Disk2mkv"),
      .SpB_Sidebar_Matroska = AddGroupButton(sidebar, "SpB_Sidebar_Matroska"),
  }));
  BoxOf(sidebar.bar)->addStretch(1);
  DeclareBarFrames<TSideBar>({{.bar = sidebar.bar,
                               .down = sidebar.down,
                               .focus = sidebar.focus,
                               .focusName = Cmp::XBars,
                               .focusedBar = 1,
                               .captions = true,
                               .kind = TBarKind::Side}});
  return sidebar.down;
}

}  // namespace quillon
