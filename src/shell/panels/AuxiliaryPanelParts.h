// What the list panels of the auxiliary window (the disc lists, the frame-based files) do
// alike: their small images, the colour of a number box, their bar buttons and option
// toggles, the mark of a file loaded before and the status line after a load.
#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

#include "headless/import/ChapterListReceiver.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/window/Controls.h"

class QComboBox;

namespace quillon {

class TEditorTable;
class TSimpleChaps;

// An image of the window's small image list (none before the window).
QIcon AuxSmallImage(int index);
// Colours the edit of an editable box (white, or the time-error colour of a wrong entry).
void SetBoxColor(QComboBox *box, TColor color);

// A bar button of a panel: its click runs `handler`; hovering gives it the bars' colours.
template <class Panel>
void ConnectAuxBarButton(Panel *panel, TSpeedButton *button, void (Panel::*handler)()) {
  QObject::connect(button, &QToolButton::clicked, panel, handler);
  QObject::connect(button, &TSpeedButton::mouseEnter, panel,
                   [](QObject *sender) { AuxBarButtonMouseEnter(sender); });
  QObject::connect(button, &TSpeedButton::mouseLeave, panel,
                   [](QObject *sender) { AuxBarButtonMouseLeave(sender); });
}

// An option button of a bar shows its state as a check picture.
void ShowAuxBarToggle(TSpeedButton *button, bool on);
// The option turns over and its button shows it.
void ToggleAuxBarOption(bool &option, TSpeedButton *button);

// What a row of a file loaded before shows beside its name: a tick and, as its hint, that it
// was loaded. Nothing for other roles.
QVariant AuxLoadedMark(int role);

// The panels load into the editors of the main window they serve (`editors`).
// The status after a load into the editor: its error, or, in `okColor`, that the file (several: the files)
// was loaded, or saved when the active editor is the converter and it saves directly.
void ShowAuxLoadOutcome(const QObject *owner, const TEditorTable &editors, TColor okColor,
                        const QString &errorText, bool several);
// Whether `editor` is the converter and it saves what it takes at once.
bool ConverterSavesDirectly(const TEditorTable &editors, int editor);
// The hand-over of loaded chapter lists to chapter editor `editor`; nullptr when it takes none.
// The editor is looked up at each hand-over: one that went meanwhile (or whose window went) takes
// nothing.
std::unique_ptr<TChapterListReceiver> ChapterListHandOver(const std::shared_ptr<const TEditorTable> &editors,
                                                          int editor);

}  // namespace quillon
