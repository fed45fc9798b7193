// What a page's bar buttons run, what the status bar says of them and the picture they show,
// declared by the page beside
// its typed controls struct, each row keyed by the member that holds the button
// (ControlOf<&TControls::Member>), so that a row for a button the page does not have cannot
// compile. A page declares its rows when its sheet is built (its DeclareSheet, PageDeclarations.h);
// the bar dispatch (ShellDispatch.h) finds a button's row among the declared pages by the button
// itself and knows no page: a button whose page is not built yet, or whose controls are gone, has no
// row.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "headless/import/EditorCode.h"
#include "shell/app/CallHost.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/ShellDispatch.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/WindowHosts.h"
#include "shell/window/WindowImages.h"

namespace quillon {

class TFrm_uvo;

// What a bar event runs; empty when nothing may run.
using TBarAction = std::function<void()>;

// An action calling a routine of the role the code has in `window` with these arguments, or none
// when the code has no such role there. Nothing runs once the window has gone.
template <class Role, class Result, class... Params, class... Args>
TBarAction BindRole(const TFrm_uvo *window, int code, Result (Role::*routine)(Params...), Args... args) {
  if (!EditorsOf(window).Has<Role>(code))
    return {};
  return [hosts = WeakHostsOf(window), code, routine, args...] {
    if (const std::shared_ptr<TWindowHosts> held = hosts.lock())
      held->Editors().Call(code, routine, args...);
  };
}

// An action calling a routine of the host `window` serves with these arguments, or none while it
// serves none. The action finds the host again when it runs: nothing runs once the window or
// its host has gone.
template <class Host, class Window, class Owner, class... Params, class... Args>
TBarAction BindHost(const Window *window, void (Owner::*routine)(Params...), Args... args) {
  if (!HostOf<Host>(window))
    return {};
  return [hosts = std::weak_ptr<TWindowHosts>(window->SharedHosts()), routine, args...] {
    if (const std::shared_ptr<TWindowHosts> held = hosts.lock())
      CallHost(held->template Find<Host>(), routine, args...);
  };
}

// An action running a routine for `window` with these arguments; nothing runs once the window
// has gone.
template <class Window, class... Params, class... Args>
TBarAction RunForWindow(const Window *window, void (*routine)(const Window *, Params...), Args... args) {
  return [held = QPointer<const Window>(window), routine, args...] {
    if (held)
      routine(held.data(), args...);
  };
}

// The same while the window serves `Host`, none while it does not.
template <class Host, class Window, class... Params, class... Args>
TBarAction BindForWindow(const Window *window, void (*routine)(const Window *, Params...), Args... args) {
  if (!HostOf<Host>(window))
    return {};
  return RunForWindow(window, routine, args...);
}

// A set of editor codes, one bit each.
constexpr unsigned EditorCodeSet(int code) {
  return 1u << code;
}
inline bool ServesCode(unsigned codes, int code) {
  return code >= 0 && code < 32 && (codes & EditorCodeSet(code)) != 0;
}
// Every editor; the chapter editors that keep tabs; those and the converter.
inline constexpr unsigned kAnyEditorCode = ~0u;
inline constexpr unsigned kTabbedChapterEditors =
    EditorCodeSet(aeMatroska) | EditorCodeSet(aeOGG) | EditorCodeSet(aeAVCHD);
inline constexpr unsigned kChapterEditorCodes = kTabbedChapterEditors | EditorCodeSet(aeConverter);

// A set of bar events, one bit each.
constexpr unsigned BarEventSet(TBarEvent event) {
  return 1u << int(event);
}
constexpr unsigned kBarClick = BarEventSet(TBarEvent::Click);
constexpr unsigned kBarMouseUp = BarEventSet(TBarEvent::MouseUp);
constexpr unsigned kBarWheel = BarEventSet(TBarEvent::Wheel);

// The help the status bar shows for a button: a catalogue text in the current language; a forced
// help shows even where help is switched off.
inline TBarHelp BarHelp(const TNameText &text, bool forced = false) {
  return {CurrentText(text), forced};
}

// What one of the button's events runs for the input and editor code.
using TBarBinder = TBarAction (*)(const TBarInput &in, int code);
// The button's status-bar help for an editor code.
using TBarHelpFor = TBarHelp (*)(int code);

// The picture a bar button shows: its index in one of the window's image lists; none without a
// list.
struct TBarPicture {
  TImageListOf list = nullptr;
  int index = -1;
};
// Picture `index` of `list`, as a row's last field.
constexpr TBarPicture BarPicture(TImageListOf list, int index) {
  return {list, index};
}

// A bar button of a page (ControlOf<&TControls::Member>): the events it answers, the editor codes
// it serves, what runs, its help and its picture. One row holds all a button needs, so a new
// button is one row.
template <class Controls>
struct TBarCommandRow {
  QWidget *(*control)(const Controls &);
  unsigned events;
  unsigned codes;
  TBarBinder bind;
  TBarHelpFor help;
  TBarPicture picture = {};
};

// A button only one page serves (`code` is that page's editor code): what runs is a member of
// that page, the page registered for the code in the button's window, so no editor role needs a member for
// it. The role rows above stay for buttons several editor codes share.
template <class Controls, class Page>
struct TPageBarCommandRow {
  QWidget *(*control)(const Controls &);
  unsigned events;
  int code;
  TBarAction (*bind)(Page &page, const TBarInput &in);
  TBarHelpFor help;
  TBarPicture picture = {};
};

// A declared button of a built page with its row.
struct TDeclaredBarCommand {
  QPointer<QWidget> control;
  unsigned events;
  unsigned codes;
  std::function<TBarAction(const TBarInput &in, int code)> bind;
  TBarHelpFor help;
  TBarPicture picture;
};
inline const QObject *DeclaredObject(const TDeclaredBarCommand &row) {
  return row.control;
}

// Keeps the bar rows of one built page, beside those of the same page in other windows
// (DeclaredRows.h).
void DeclareBarCommands(std::type_index page, std::vector<TDeclaredBarCommand> commands);

template <class Controls>
void DeclareBarCommands(const Controls &controls,
                        std::type_identity_t<std::span<const TBarCommandRow<Controls>>> rows) {
  std::vector<TDeclaredBarCommand> commands;
  commands.reserve(rows.size());
  for (const TBarCommandRow<Controls> &row : rows)
    commands.push_back({row.control(controls), row.events, row.codes, row.bind, row.help, row.picture});
  DeclareBarCommands(std::type_index(typeid(Controls)), std::move(commands));
}

// The rows of a sheet whose buttons its own page serves (TPageBarCommandRow).
template <class Page, class Controls>
void DeclarePageBarCommands(const Controls &controls,
                            std::type_identity_t<std::span<const TPageBarCommandRow<Controls, Page>>> rows) {
  std::vector<TDeclaredBarCommand> commands;
  commands.reserve(rows.size());
  for (const TPageBarCommandRow<Controls, Page> &row : rows) {
    const auto onPage = [bind = row.bind](const TBarInput &in, int code) {
      auto *page = dynamic_cast<Page *>(EditorsOf(in.window).Page(code));
      return page ? bind(*page, in) : TBarAction();
    };
    commands.push_back(
        {row.control(controls), row.events, EditorCodeSet(row.code), onPage, row.help, row.picture});
  }
  DeclareBarCommands(std::type_index(typeid(Controls)), std::move(commands));
}

// The declared row of that button; none when no built page declared one.
std::optional<TDeclaredBarCommand> DeclaredBarCommand(const QObject *button);

// Calls `visit` with each declared row whose button still exists in `window`, page by page.
void ForEachDeclaredBarCommand(const TFrm_uvo *window,
                               const std::function<void(const TDeclaredBarCommand &command)> &visit);

// Calls `visit` with each declared button that still exists and has a picture, page by page.
void ForEachDeclaredBarPicture(
    const std::function<void(QWidget *control, const TBarPicture &picture)> &visit);

}  // namespace quillon
