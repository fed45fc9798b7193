#include "shell/window/BarFrames.h"

#include "shell/texts/DeclaredRows.h"
#include "shell/window/Controls.h"

namespace quillon {

namespace {

TDeclaredRows<TBarFrame> &declaredFrames() {
  return TDeclaredRows<TBarFrame>::Store();
}

}  // namespace

void DeclareBarFrames(std::type_index owner, std::vector<TBarFrame> frames) {
  // A focus button sits behind its bar, where it takes the keyboard focus unseen.
  for (const TBarFrame &frame : frames)
    if (frame.focus)
      frame.focus->lower();
  declaredFrames().declare(owner, std::move(frames));
}

void ForEachBarFrame(const std::function<void(const TBarFrame &frame)> &visit) {
  declaredFrames().forEach([&](const TBarFrame &frame) {
    if (frame.bar)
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

std::optional<TBarFrame> BarFrameOfEditor(int editorCode) {
  std::optional<TBarFrame> found;
  ForEachBarFrame([&](const TBarFrame &frame) {
    for (const TEditorChoice &choice : frame.choices)
      if (!found && choice.editorCode == editorCode && choice.button)
        found = frame;
  });
  return found;
}

QWidget *EditorChoiceButton(int editorCode) {
  QWidget *found = nullptr;
  ForEachBarFrame([&](const TBarFrame &frame) {
    for (const TEditorChoice &choice : frame.choices)
      if (!found && choice.editorCode == editorCode)
        found = choice.button;
  });
  return found;
}

int EditorOfChoiceButton(const QObject *button) {
  int code = 0;
  if (!button)
    return code;
  ForEachBarFrame([&](const TBarFrame &frame) {
    for (const TEditorChoice &choice : frame.choices)
      if (!code && choice.button == button)
        code = choice.editorCode;
  });
  return code;
}

void ShowBarStrips(TBarKind kind, bool shown) {
  ForEachBarFrame([=](const TBarFrame &frame) {
    if (frame.kind == kind && frame.down)
      frame.down->setVisible(shown);
  });
}

TPanel *BarOfButton(const QWidget *button) {
  QWidget *holder = button ? button->parentWidget() : nullptr;
  return holder ? qobject_cast<TPanel *>(holder->parentWidget()) : nullptr;
}

}  // namespace quillon
