// The bars as the window's colours and focus rules see them. The page that builds a bar declares
// its frame: the bar panel, its lower strip, the button that takes the keyboard focus for it and
// whether its buttons show captions. Each window's bar holder paints and focuses the declared
// frames its window holds, so it needs no list of the pages' bars.
#pragma once

#include <QPointer>

#include <functional>
#include <optional>
#include <span>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "shell/texts/PageDeclarations.h"

class QObject;
class QWidget;

namespace quillon {

class TFrm_uvo;
class TPanel;
class TSpeedButton;

// What a bar is for, as the settings that show or hide the bars name them. SheetButtons: a row
// of a sheet's own small buttons, which run what the sheet binds itself and show the help it
// declares; they take the pointer's colour on enter and lose it on leave, and the row keeps the
// sheet's colour.
enum class TBarKind { Other, Side, Editors, File, Feature, Control, SheetButtons };

// A button of an editor-selection bar and the editor code it selects.
struct TEditorChoice {
  QPointer<QWidget> button{};
  int editorCode = 0;
};

struct TBarFrame {
  QPointer<TPanel> bar{};                // takes the bar colour; the pointer on it focuses `focus`
  QPointer<TPanel> down{};               // its lower strip, in the strip colour; none for a bar without one
  QPointer<QWidget> focus{};             // takes the keyboard focus for the bar; none: the bar takes none
  std::optional<TNameText> focusName{};  // the focus button's name for assistive tools
  int focusedBar = -1;                   // the bar code the pointer on the bar sets; -1 leaves it as it is
  bool captions = false;                 // its buttons' captions take the bar caption colours
  TBarKind kind = TBarKind::Other;
  std::vector<TEditorChoice> choices{};  // an editor-selection bar's buttons, in bar order
};
const QObject *DeclaredObject(const TBarFrame &frame);

// Declares the frames of the bars `owner` builds (a page's or sheet's typed struct), beside the
// frames the same page declared in other windows.
void DeclareBarFrames(std::type_index owner, std::vector<TBarFrame> frames);
template <class Owner>
void DeclareBarFrames(std::vector<TBarFrame> frames) {
  DeclareBarFrames(std::type_index(typeid(Owner)), std::move(frames));
}

// Each declared frame whose bar still exists, in every window (the passes that follow the
// program's language) or in `window` only.
void ForEachBarFrame(const std::function<void(const TBarFrame &frame)> &visit);
void ForEachBarFrame(const TFrm_uvo *window, const std::function<void(const TBarFrame &frame)> &visit);
// The frame whose bar or lower strip `panel` is.
std::optional<TBarFrame> BarFrameOf(const QObject *panel);

// The frame of `window` with a button selecting that editor code, and that button; none for a
// code no bar built in the window selects.
std::optional<TBarFrame> BarFrameOfEditor(const TFrm_uvo *window, int editorCode);
QWidget *EditorChoiceButton(const TFrm_uvo *window, int editorCode);
// The editor code a declared selection button selects; 0 (no editor) for other buttons.
int EditorOfChoiceButton(const QObject *button);

// Shows or hides the lower strips of the bars of a kind that `window` holds.
void ShowBarStrips(const TFrm_uvo *window, TBarKind kind, bool shown);

// The bar panel a bar button sits on (the button has a small panel of its own on the bar).
TPanel *BarOfButton(const QWidget *button);

// Each button that sits on its own panel on a declared bar of `window`, with the bar's frame: the
// buttons the window's bar holder paints and the shell wires, found by where they sit and not by
// their names.
void ForEachBarButton(const TFrm_uvo *window,
                      const std::function<void(TSpeedButton *button, const TBarFrame &frame)> &visit);

// A small button a page sets on its own panel outside any bar (beside an edit or a list), named
// by its member (ControlOf<&TSheet::Member>): the bar holder gives its panel the button colour as
// it gives the bars' buttons theirs.
template <class Controls>
struct TPageButtonRow {
  QWidget *(*control)(const Controls &);
};

// Keeps the small buttons of one built page, beside those of the same page in other windows.
void DeclarePageButtons(std::type_index page, const std::vector<QWidget *> &buttons);
template <class Controls>
void DeclarePageButtons(const Controls &controls,
                        std::type_identity_t<std::span<const TPageButtonRow<Controls>>> rows) {
  std::vector<QWidget *> buttons;
  buttons.reserve(rows.size());
  for (const TPageButtonRow<Controls> &row : rows) buttons.push_back(row.control(controls));
  DeclarePageButtons(std::type_index(typeid(Controls)), buttons);
}

// Each declared small button of the pages of `window` that still exists.
void ForEachPageButton(const TFrm_uvo *window, const std::function<void(TSpeedButton *button)> &visit);

}  // namespace quillon
