// The button bars of the main window: the side bar choosing the page group, the bars choosing
// the editor, disc page or tool inside a group, the file, feature and control bars. All share
// nine colours that mark the selected button, the button under the pointer and the bar that
// holds the keyboard focus (kept in the settings section "XBarColors").
//
// What a button does is in ShellDispatch; this unit paints, selects and reports hover.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

#include "shell/app/AppCore.h"
#include "shell/window/Controls.h"
#include "shell/window/SideBar.h"
#include "shell/window/WindowHosts.h"

namespace quillon {

class TFrm_uvo;
class TSettingsReader;
class TSettingsWriter;

struct TXBarColors {
  TColor PanelBar;            // bar panels
  TColor PanelDown;           // the bars' lower strips
  TColor PanelDownFocused;    // the lower strip of the bar that has the focus
  TColor PanelSpB;            // button panels
  TColor PanelSpBActive;      // the panel of a bar's selected button
  TColor PanelSpBMouseEnter;  // the panel of the button under the pointer
  TColor SpBFont;             // button captions
  TColor SpBFontActive;       // the caption of a selected button
  TColor SpBFontMouseEnter;   // the caption of the button under the pointer
};
// The defaults without and with visual themes. Qt always draws themed widgets, so the themed
// column is the default here.
TXBarColors XBarDefaultColors(bool themed);
bool VisualThemesOn();
// The colours in use (the settings reader fills them, the bars paint with them).
TXBarColors &XBarColors();

// Settings section "XBarColors".
void ReadXBarColors(TSettingsReader &reader);
void WriteXBarColors(TSettingsWriter &writer);

// The bar holder: one per main window, made at start-up (object 12) and owned by the window.
// It serves itself and the core's bar routines to its window while it lives, and paints,
// marks and enables the bars its window holds only.
class TXBar : public QObject, public TCoreHooks {
  Q_OBJECT
public:
  explicit TXBar(TFrm_uvo *form);

  // The window whose bars it holds.
  TFrm_uvo *Window() const { return m_form; }

  // Code of the bar whose focus button has the focus: 0 none, 1 side bar, 2 chapter-editors
  // bar, 3 file bar, 4 feature bar, 5 control bar.
  int FocusedBar = 0;

  // The selection bars mark a group on the side bar and, per group, the editor chosen last in
  // its editor bar. Kept by group and editor code: a choice made before its page is built is
  // painted when the page is built.
  //
  // The side bar's marked group; none before the first selection and while a page outside the
  // groups shows.
  std::optional<TPageGroup> CurrentGroup() const { return m_group; }
  // The editor chosen last in the group's editor bar; aeNone before the first choice.
  int CurrentEditor(TPageGroup group) const;
  // Colours the group's button and marks it; false (nothing done) for the marked group.
  bool MarkGroup(TPageGroup group);
  // Paints the marked group's button as any other and leaves the side bar without a mark.
  void UnmarkGroup();
  // Colours the editor's button in its group's bar and marks it; false (nothing done) for the
  // group's current editor or a code no editor bar selects.
  bool MarkEditor(int code);
  // The pointer over a side bar or editor bar button.
  void SelectionButtonEnter(QObject *button);
  void SelectionButtonLeave(QObject *button);
  // Whether the button is a side bar button or a declared editor choice.
  bool IsSelectionButton(const QObject *button) const;

  // Colour setters that paint at once; the other five colours are stored directly.
  void SetColorPanelBar(TColor color);
  void SetColorPanelDown(TColor color);
  void SetColorPanelSpB(TColor color);
  void SetColorSpBFont(TColor color);
  void ResetBarColors();
  void RefreshActiveColors();
  void PaintAll();
  // Watches the focus buttons built so far (a page built later brings its own).
  void watchFocusButtons();

  void PanelMouseEnter(QObject *panel);
  void FocusButtonEnter(QObject *focusButton);
  void FocusButtonExit(QObject *focusButton);
  // Feature and control bars: only the panel takes the hover colour.
  void ButtonMouseEnter(QObject *button);
  // Leaving a feature, control or target-UID bar button.
  void ButtonMouseLeaveCleared(QObject *button);
  // File bar hover.
  void FilebarButtonMouseEnter(QObject *button);
  void FilebarButtonMouseLeave(QObject *button);

  // Enables each bar button whose command is connected for the active editor.
  void UpdateButtonStates();

  void MarkSideBarGroup(TPageGroup group) override;
  void SelectEditor(int editorCode) override;
  void ActivateDatabase() override;
  void ActiveEditorChanged() override;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The side bar's group of a button; none for other buttons.
  std::optional<TPageGroup> groupOfButton(const QObject *button) const;
  // Whether the button is the marked one of its selection bar.
  bool isMarkedButton(const QObject *button) const;

  TFrm_uvo *m_form;
  std::optional<TPageGroup> m_group;
  TServedHost<TCoreHooks> m_served;
  TServedHost<TXBar> m_servedHolder;
  std::array<int, 4> m_editors{};  // by group; aeNone before the group's first choice
};

// The bar holder of the main window holding `object` (the window itself, a control or an item
// of it); nullptr outside a main window or before start-up made the window's holder.
TXBar *BarHolderOf(const QObject *object);

// Makes the bar holder for the window and wires every bar, menu, tab row and key handler to
// the shell's commands (start-up object 12).
void CreateXBar(TFrm_uvo *form);

// ---- The selections (the side bar's by group, the editor bars' by editor code), each on the
// bars of `window` (nothing for a window without its bar holder)

// Side bar: selects the page group and activates its editor (nothing for the current group).
void SideBarSelectGroup(const TFrm_uvo *window, TPageGroup group);
// Side bar: no group button is marked (while a page outside the groups is shown); the next
// selection of any group then shows it again.
void SideBarClearSelection(const TFrm_uvo *window);
// Side bar wheel: another group is selected; over the current group the group's editor bar
// steps (a negative delta forward), wrapping only with the looping option.
void SideBarButtonMouseWheel(const TFrm_uvo *window, TPageGroup group, int wheelDelta);
// Editor bars: select the button of an editor code and activate its editor (nothing for the
// current button or a code the bar has no button for).
void ChapEditsBarSelectEditor(const TFrm_uvo *window, int code);
void Disc2mkvBarSelectDisc(const TFrm_uvo *window, int code);
void MkEditsBarSelectTool(const TFrm_uvo *window, int code);

}  // namespace quillon
