/*
 * Keeps the bar frames and small page buttons that pages declare in two stores and answers the
 * window's questions about them. The per-window bar lookups pass through ForEachBarFrame, which
 * drops frames whose bar is gone and then those of other windows. Finding an editor's bar or
 * button builds on that walk, matching by editor code or by button. A walk does not stop early, so
 * the lookups keep their first match and ignore later ones. They hand back copies whose guarded
 * widget pointers can still turn null afterwards.
 */
#include "shell/window/BarFrames.h"

#include "shell/texts/DeclaredRows.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

TDeclaredRows<TBarFrame> &declaredFrames() {
  return TDeclaredRows<TBarFrame>::Store();
}

TDeclaredRows<QPointer<TSpeedButton>> &pageButtons() {
  return TDeclaredRows<QPointer<TSpeedButton>>::Store();
}

}  // namespace

// Null once the bar is destroyed, because the frame holds it by a guarded pointer.
const QObject *DeclaredObject(const TBarFrame &frame) {
  return frame.bar.data();
}

void DeclareBarFrames(std::type_index owner, std::vector<TBarFrame> frames) {
  // A focus button sits behind its bar, where it takes the keyboard focus unseen.
  for (const TBarFrame &frame : frames)
    if (frame.focus)
      frame.focus->lower();
  // Declared last, as the move empties the vector the loop above reads.
  declaredFrames().declare(owner, std::move(frames));
}

void ForEachBarFrame(const std::function<void(const TBarFrame &frame)> &visit) {
  declaredFrames().forEach([&](const TBarFrame &frame) {
    if (frame.bar)
      visit(frame);
  });
}

void ForEachBarFrame(const TFrm_uvo *window, const std::function<void(const TBarFrame &frame)> &visit) {
  ForEachBarFrame([&](const TBarFrame &frame) {
    // Without the test of `window`, a null window would match bars that MainWindowOf finds no
    // window for.
    if (window && MainWindowOf(frame.bar) == window)
      visit(frame);
  });
}

std::optional<TBarFrame> BarFrameOf(const QObject *panel) {
  std::optional<TBarFrame> found;
  if (!panel)
    return found;
  ForEachBarFrame([&](const TBarFrame &frame) {
    if (!found && (frame.bar == panel || (frame.down && frame.down == panel)))
      found = frame;
  });
  return found;
}

namespace {

using TFoundChoice = std::optional<std::pair<TBarFrame, TEditorChoice>>;

// The first choice on the bars of `window` with a button that `matches`, with the frame it
// belongs to.
TFoundChoice findChoice(const TFrm_uvo *window,
                        const std::function<bool(const TEditorChoice &choice)> &matches) {
  TFoundChoice found;
  ForEachBarFrame(window, [&](const TBarFrame &frame) {
    // A choice whose button was destroyed is passed over even when its code matches.
    for (const TEditorChoice &choice : frame.choices)
      if (!found && choice.button && matches(choice))
        found.emplace(frame, choice);
  });
  return found;
}

TFoundChoice findEditorChoice(const TFrm_uvo *window, int editorCode) {
  return findChoice(window, [=](const TEditorChoice &choice) { return choice.editorCode == editorCode; });
}

}  // namespace

std::optional<TBarFrame> BarFrameOfEditor(const TFrm_uvo *window, int editorCode) {
  const auto found = findEditorChoice(window, editorCode);
  return found ? std::optional(found->first) : std::nullopt;
}

QWidget *EditorChoiceButton(const TFrm_uvo *window, int editorCode) {
  const auto found = findEditorChoice(window, editorCode);
  return found ? found->second.button.data() : nullptr;
}

int EditorOfChoiceButton(const QObject *button) {
  const auto found = findChoice(
      MainWindowOf(button), [=](const TEditorChoice &choice) { return button && choice.button == button; });
  return found ? found->second.editorCode : 0;
}

void ShowBarStrips(const TFrm_uvo *window, TBarKind kind, bool shown) {
  ForEachBarFrame(window, [=](const TBarFrame &frame) {
    if (frame.kind == kind && frame.down)
      frame.down->setVisible(shown);
  });
}

TPanel *BarOfButton(const QWidget *button) {
  // Two steps up: from the button to its own panel, then to the bar. A missing step, or a
  // grandparent that is no TPanel, gives null.
  QWidget *holder = button ? button->parentWidget() : nullptr;
  return holder ? qobject_cast<TPanel *>(holder->parentWidget()) : nullptr;
}

void ForEachBarButton(const TFrm_uvo *window,
                      const std::function<void(TSpeedButton *button, const TBarFrame &frame)> &visit) {
  ForEachBarFrame(window, [&](const TBarFrame &frame) {
    // Direct children at both levels: a button placed straight on the bar, or nested deeper, is
    // not visited.
    for (auto *holder : frame.bar->findChildren<TButtonPanel *>(Qt::FindDirectChildrenOnly))
      for (auto *button : holder->findChildren<TSpeedButton *>(Qt::FindDirectChildrenOnly))
        visit(button, frame);
  });
}

void DeclarePageButtons(std::type_index page, const std::vector<QWidget *> &buttons) {
  std::vector<QPointer<TSpeedButton>> declared;
  declared.reserve(buttons.size());
  // A widget that is no TSpeedButton is stored as null, which ForEachPageButton passes over: of
  // three widgets with one such, two are visited.
  for (QWidget *button : buttons) declared.emplace_back(qobject_cast<TSpeedButton *>(button));
  pageButtons().declare(page, std::move(declared));
}

void ForEachPageButton(const TFrm_uvo *window, const std::function<void(TSpeedButton *button)> &visit) {
  pageButtons().forEach([&](const QPointer<TSpeedButton> &button) {
    if (button && window && MainWindowOf(button) == window)
      visit(button);
  });
}

}  // namespace quillon
