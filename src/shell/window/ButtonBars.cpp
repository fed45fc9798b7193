/*
 * Paints a window's button bars and carries out the selections made on them. The colours are one
 * set shared by the program, while each window's TXBar remembers its marked group and the marked
 * editor of each group. Choosing an editor marks its button, activates its page and moves the
 * focus to its bar; choosing a group shows the group's page and brings back the editor marked
 * there last. Painting from the pointer or from new colours leaves marked buttons to their own
 * colours, which RefreshActiveColors applies. CreateXBar sets up the holder and repeats the wiring
 * and painting for pages built later.
 */
#include "shell/window/ButtonBars.h"

#include <QEvent>
#include <QPushButton>

#include <algorithm>

#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/PageCommands.h"
#include "shell/app/ShellDispatch.h"
#include "shell/app/StatusDialogs.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/settings/SettingsSheets.h"
#include "shell/window/BarFrames.h"
#include "shell/window/MainWindow.h"

namespace quillon {

void WireShellCommands(TFrm_uvo *form, QObject *owner);
void UpdateMenuStates(TFrm_uvo *form);
void WireBarButtons(const TFrm_uvo *form, QObject *owner);

namespace {

// The panel a bar button sits on alone.
TPanel *buttonPanel(QObject *button) {
  // Null for other objects and for a button whose parent is no TButtonPanel; the callers then
  // paint nothing.
  auto *widget = qobject_cast<TSpeedButton *>(button);
  return widget ? qobject_cast<TButtonPanel *>(widget->parentWidget()) : nullptr;
}

void paintButtonPanel(QObject *button, TColor color) {
  if (TPanel *holder = buttonPanel(button))
    holder->setColor(color);
}

void paintCaption(QWidget *button, TColor color) {
  if (!button)
    return;
  // Disabled buttons keep the style's grey caption, so that they look disabled.
  QPalette palette = button->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::ButtonText, toQColor(color));
    palette.setColor(group, QPalette::WindowText, toQColor(color));
  }
  button->setPalette(palette);
}

void giveFocus(QWidget *focus) {
  // Qt remembers setFocus on a hidden widget and gives it the focus once it is shown, so a hidden
  // focus button is left alone.
  if (focus && focus->isVisible() && focus->isEnabled())
    focus->setFocus(Qt::OtherFocusReason);
}

// The bar panel holding a bar button (the parent of its own panel).
QObject *barPanelOf(QObject *button) {
  TPanel *holder = buttonPanel(button);
  return holder ? holder->parentWidget() : nullptr;
}

// Paints a selection button as marked or as any other.
void paintSelection(QObject *button, bool marked) {
  // The colours are read at each call, so a changed colour shows at a button's next painting.
  const TXBarColors &c = XBarColors();
  paintButtonPanel(button, marked ? c.PanelSpBActive : c.PanelSpB);
  paintCaption(qobject_cast<QWidget *>(button), marked ? c.SpBFontActive : c.SpBFont);
}

int groupIndex(TPageGroup group) {
  // The value indexes m_editors, so a new enumerator needs a place there too.
  return static_cast<int>(group);
}

// Selects an editor in its group's bar: marks it, activates it and gives the bar the focus.
void SelectInBar(TXBar &bars, int code) {
  // MarkEditor refuses a code of no group and the code already marked, so choosing the current
  // editor again neither activates its page nor moves the focus.
  if (!bars.MarkEditor(code))
    return;
  ActivateEditorPage(bars.Window(), code);
  // A bar without a focus button passes null here, and the focus stays where it is.
  if (const auto frame = BarFrameOfEditor(bars.Window(), code))
    giveFocus(frame->focus);
}

}  // namespace

// ---- Colours

TXBarColors XBarDefaultColors(bool themed) {
  // The values are positional and must keep the order of the fields of TXBarColors.
  if (themed)
    return {0x00C0C0C0, 0x00C0C0C0, 0x00C0C0C0, 0x00C0C0C0, 0x00FACE87,
            0x00FFFFFF, 0x00000000, 0x00000000, 0x00000000};
  return {0x00000000, 0x000045FF, 0x0000FFFF, 0x00000000, 0x00FACE87,
          0x00FFFFFF, 0x00FFFFFF, 0x00000000, 0x000045FF};
}

bool VisualThemesOn() {
  return true;
}

TXBarColors &XBarColors() {
  // Made from the defaults on the first call and then shared: a change through the returned
  // reference reaches the bars of every window at their next painting.
  static TXBarColors colors = XBarDefaultColors(VisualThemesOn());
  return colors;
}

void ReadXBarColors(TSettingsReader &r) {
  const TXBarColors defaults = XBarDefaultColors(VisualThemesOn());
  TXBarColors &c = XBarColors();
  // Four colours wait in locals because their setters both store and paint them. The other five
  // are stored directly, and must be before RefreshActiveColors below, which reads the active
  // ones.
  const TColor bar = r.color(QStringLiteral("PanelBar"), defaults.PanelBar);
  // The lower strip's colours are kept under PanelFrame keys, unlike their fields; WriteXBarColors
  // has to use the same keys.
  const TColor down = r.color(QStringLiteral("PanelFrame"), defaults.PanelDown);
  c.PanelDownFocused = r.color(QStringLiteral("PanelFrameFocused"), defaults.PanelDownFocused);
  const TColor button = r.color(QStringLiteral("PanelSpB"), defaults.PanelSpB);
  c.PanelSpBActive = r.color(QStringLiteral("PanelSpBActive"), defaults.PanelSpBActive);
  c.PanelSpBMouseEnter = r.color(QStringLiteral("PanelSpBMouseEnter"), defaults.PanelSpBMouseEnter);
  const TColor font = r.color(QStringLiteral("SpBFont"), defaults.SpBFont);
  c.SpBFontActive = r.color(QStringLiteral("SpBFontActive"), defaults.SpBFontActive);
  c.SpBFontMouseEnter = r.color(QStringLiteral("SpBFontMouseEnter"), defaults.SpBFontMouseEnter);
  // The colours are the program's; the program's window paints them at once.
  if (TXBar *bars = BarHolderOf(MainWindow)) {
    bars->SetColorPanelBar(bar);
    bars->SetColorPanelDown(down);
    bars->SetColorPanelSpB(button);
    bars->SetColorSpBFont(font);
    bars->RefreshActiveColors();
  } else {
    // With no holder there is nothing to paint, so the values are only stored.
    c.PanelBar = bar;
    c.PanelDown = down;
    c.PanelSpB = button;
    c.SpBFont = font;
  }
}

void WriteXBarColors(TSettingsWriter &w) {
  const TXBarColors &c = XBarColors();
  w.color(QStringLiteral("PanelBar"), c.PanelBar);
  w.color(QStringLiteral("PanelFrame"), c.PanelDown);
  w.color(QStringLiteral("PanelFrameFocused"), c.PanelDownFocused);
  w.color(QStringLiteral("PanelSpB"), c.PanelSpB);
  w.color(QStringLiteral("PanelSpBActive"), c.PanelSpBActive);
  w.color(QStringLiteral("PanelSpBMouseEnter"), c.PanelSpBMouseEnter);
  w.color(QStringLiteral("SpBFont"), c.SpBFont);
  w.color(QStringLiteral("SpBFontActive"), c.SpBFontActive);
  w.color(QStringLiteral("SpBFontMouseEnter"), c.SpBFontMouseEnter);
}

// ---- Selection bars

int TXBar::CurrentEditor(TPageGroup group) const {
  // aeNone means that no editor of the group has been marked yet.
  return m_editors.at(groupIndex(group));
}

bool TXBar::MarkGroup(TPageGroup group) {
  // False tells SideBarSelectGroup that nothing changed, and it then leaves the shown page alone.
  if (m_group == group || !m_form)
    return false;
  const TSideBar &sideBar = m_form->PageControls<TSideBar>();
  if (m_group)
    paintSelection(GroupButton(sideBar, *m_group), false);
  paintSelection(GroupButton(sideBar, group), true);
  m_group = group;
  return true;
}

void TXBar::UnmarkGroup() {
  if (!m_group || !m_form)
    return;
  paintSelection(GroupButton(m_form->PageControls<TSideBar>(), *m_group), false);
  // Once the mark is cleared, choosing the same group again counts as a change and shows its page.
  // The groups' marked editors stay in m_editors, so the group returns to its last one.
  m_group.reset();
}

bool TXBar::MarkEditor(int code) {
  const auto group = GroupOfBarEditor(code);
  // Each group has its own mark: marking an editor of one group leaves the marks of the others as
  // they are.
  if (!group || CurrentEditor(*group) == code)
    return false;
  int &current = m_editors.at(groupIndex(*group));
  // `current` still holds the old code here, which is needed to find the button that loses the
  // mark.
  if (current != aeNone)
    paintSelection(EditorChoiceButton(m_form, current), false);
  // If the editor's bar is not built yet, the button is null and nothing is painted. The code is
  // recorded all the same, and the PaintAll that follows the building of the page paints the mark.
  paintSelection(EditorChoiceButton(m_form, code), true);
  current = code;
  return true;
}

void TXBar::SelectionButtonEnter(QObject *button) {
  if (!isMarkedButton(button)) {
    const TXBarColors &c = XBarColors();
    paintButtonPanel(button, c.PanelSpBMouseEnter);
    paintCaption(qobject_cast<QWidget *>(button), c.SpBFontMouseEnter);
  }
  // Done for a marked button too: it keeps its colours, but its bar still takes the focus.
  PanelMouseEnter(BarOfButton(qobject_cast<QWidget *>(button)));
}

void TXBar::SelectionButtonLeave(QObject *button) {
  if (!isMarkedButton(button))
    paintSelection(button, false);
  // The disc and tool bars' help leaves with the pointer.
  const auto group = GroupOfBarEditor(EditorOfChoiceButton(button));
  if (group == TPageGroup::Discs || group == TPageGroup::MatroskaTools)
    ShowStatus(this, clBtnFace, QString(), false);
}

bool TXBar::IsSelectionButton(const QObject *button) const {
  return groupOfButton(button) || EditorOfChoiceButton(button) != aeNone;
}

std::optional<TPageGroup> TXBar::groupOfButton(const QObject *button) const {
  if (!m_form || !button)
    return std::nullopt;
  // The groups below are those with a side bar button. A group left out would have its button
  // treated as an ordinary one, which UpdateButtonStates may disable.
  const TSideBar &sideBar = m_form->PageControls<TSideBar>();
  for (TPageGroup group :
       {TPageGroup::Chapters, TPageGroup::Database, TPageGroup::Discs, TPageGroup::MatroskaTools})
    if (GroupButton(sideBar, group) == button)
      return group;
  return std::nullopt;
}

bool TXBar::isMarkedButton(const QObject *button) const {
  // Side bar buttons are settled first, as they have no editor code. With no group marked, m_group
  // is empty and the comparison is false.
  if (const auto group = groupOfButton(button))
    return group == m_group;
  const int code = EditorOfChoiceButton(button);
  const auto group = GroupOfBarEditor(code);
  return group && CurrentEditor(*group) == code;
}

// ---- The holder

TXBar::TXBar(TFrm_uvo *form)
    : QObject(form),
      m_form(form),
      m_served(form->SharedHosts(), this),
      m_servedHolder(form->SharedHosts(), this) {
  setObjectName(QStringLiteral("XBar"));
  XBarColors() = XBarDefaultColors(VisualThemesOn());
  watchFocusButtons();
  PaintAll();
}

void TXBar::watchFocusButtons() {
  ForEachBarFrame(m_form, [this](const TBarFrame &frame) {
    QWidget *focus = frame.focus;
    // This runs again after each page is built, so the property marks the buttons that already
    // have the filter.
    if (focus && !focus->property("barFocusWatched").toBool()) {
      focus->setProperty("barFocusWatched", true);
      focus->installEventFilter(this);
    }
  });
}

void TXBar::MarkSideBarGroup(TPageGroup group) {
  MarkGroup(group);
}

void TXBar::SelectEditor(int editorCode) {
  SelectInBar(*this, editorCode);
}

void TXBar::ActivateDatabase() {
  // Goes straight to the page, without marking a button or moving the focus to a bar.
  ActivateEditorPage(m_form, aeDatabase);
}

void TXBar::ActiveEditorChanged() {
  UpdateMenuStates(m_form);
}

void TXBar::PaintAll() {
  const TXBarColors c = XBarColors();
  SetColorPanelBar(c.PanelBar);
  SetColorPanelDown(c.PanelDown);
  SetColorPanelSpB(c.PanelSpB);
  SetColorSpBFont(c.SpBFont);
  // The setters above pass over the marked editor buttons, so these are painted here.
  RefreshActiveColors();
}

void TXBar::SetColorPanelBar(TColor color) {
  XBarColors().PanelBar = color;
  ForEachBarFrame(m_form, [color](const TBarFrame &frame) {
    // A SheetButtons row keeps the colour of its sheet, though its buttons take part in the other
    // painting.
    if (frame.kind != TBarKind::SheetButtons)
      frame.bar->setColor(color);
  });
}

void TXBar::SetColorPanelDown(TColor color) {
  XBarColors().PanelDown = color;
  ForEachBarFrame(m_form, [color](const TBarFrame &frame) {
    if (frame.down)
      frame.down->setColor(color);
  });
}

void TXBar::SetColorPanelSpB(TColor color) {
  XBarColors().PanelSpB = color;
  if (!m_form)
    return;
  // The buttons on the window's bars take it (the helper window's bars colour theirs as the
  // pointer leaves them), a marked selection button keeps its own; so do the pages' small buttons.
  ForEachBarButton(m_form, [&](TSpeedButton *button, const TBarFrame &) {
    // Qt's isAncestorOf also asks that both widgets share one window, so it is false for a button
    // in a separate helper window, even one that belongs to this form.
    if (m_form->isAncestorOf(button) && !isMarkedButton(button))
      paintButtonPanel(button, color);
  });
  ForEachPageButton(m_form, [color](TSpeedButton *button) { paintButtonPanel(button, color); });
  // The settings page's back button takes the colour too; a page built later gets it then.
  if (const auto *settings = BuiltSettingsPageControls<TSettingsPageControls>(*m_form))
    settings->Pan_uvo_Settings_BacktoEditor->setColor(color);
}

void TXBar::SetColorSpBFont(TColor color) {
  XBarColors().SpBFont = color;
  if (!m_form)
    return;
  ForEachBarButton(m_form, [&](TSpeedButton *button, const TBarFrame &frame) {
    // Only bars that declare captions take the colour; the captions of other bars stay as they
    // are.
    if (frame.captions && !isMarkedButton(button))
      paintCaption(button, color);
  });
}

void TXBar::ResetBarColors() {
  const TXBarColors defaults = XBarDefaultColors(VisualThemesOn());
  SetColorPanelBar(defaults.PanelBar);
  SetColorPanelDown(defaults.PanelDown);
  SetColorPanelSpB(defaults.PanelSpB);
  SetColorSpBFont(defaults.SpBFont);
  TXBarColors &c = XBarColors();
  // These have no setter. They are stored before the refresh, which paints the marked buttons with
  // the active colours.
  c.PanelDownFocused = defaults.PanelDownFocused;
  c.PanelSpBActive = defaults.PanelSpBActive;
  c.PanelSpBMouseEnter = defaults.PanelSpBMouseEnter;
  c.SpBFontActive = defaults.SpBFontActive;
  c.SpBFontMouseEnter = defaults.SpBFontMouseEnter;
  RefreshActiveColors();
}

void TXBar::RefreshActiveColors() {
  // The side bar's selected button keeps its colours until it is selected again.
  for (int code : m_editors)
    if (code != aeNone)
      paintSelection(EditorChoiceButton(m_form, code), true);
}

void TXBar::PanelMouseEnter(QObject *barPanel) {
  const auto frame = BarFrameOf(barPanel);
  if (!frame || !frame->focus)
    return;
  // The focus moves before FocusedBar is set, because the focus button that loses it runs
  // FocusButtonExit, which writes 0. Going from a bar with code 1 to one with code 2, the value
  // passes from 1 to 0 to 2; in the other order it would end at 0.
  giveFocus(frame->focus);
  if (frame->focusedBar >= 0)
    FocusedBar = frame->focusedBar;
}

void TXBar::FocusButtonEnter(QObject *focusButton) {
  auto *widget = qobject_cast<QWidget *>(focusButton);
  // The panel recoloured is the one the focus button lies on, found as its parent; with any other
  // parent nothing is painted.
  if (auto *down = widget ? qobject_cast<TPanel *>(widget->parentWidget()) : nullptr)
    down->setColor(XBarColors().PanelDownFocused);
}

void TXBar::FocusButtonExit(QObject *focusButton) {
  auto *widget = qobject_cast<QWidget *>(focusButton);
  if (auto *down = widget ? qobject_cast<TPanel *>(widget->parentWidget()) : nullptr)
    down->setColor(XBarColors().PanelDown);
  // No bar has the focus now; when the pointer has moved to another bar, PanelMouseEnter writes
  // that bar's code right after this.
  FocusedBar = 0;
}

void TXBar::ButtonMouseEnter(QObject *button) {
  if (TPanel *holder = buttonPanel(button))
    holder->setColor(XBarColors().PanelSpBMouseEnter);
  // This has no effect for a button outside the declared bars or on a bar without a focus button.
  PanelMouseEnter(barPanelOf(button));
  if (const auto help = BarButtonHelp(button, ActiveEditorOf(m_form)); help && !help->text.isEmpty())
    ShowStatusHelp(this, help->text, help->forced);
}

void TXBar::ButtonMouseLeaveCleared(QObject *button) {
  if (TPanel *holder = buttonPanel(button))
    holder->setColor(XBarColors().PanelSpB);
  ShowStatus(this, clBtnFace, QString(), false);
}

void TXBar::FilebarButtonMouseEnter(QObject *button) {
  // Cleared on entering, so that a request left from before does not carry over to this button.
  WindowStateOf(m_form).Run.KeepStatusOnce = false;
  if (TPanel *holder = buttonPanel(button))
    holder->setColor(XBarColors().PanelSpBMouseEnter);
  paintCaption(qobject_cast<QWidget *>(button), XBarColors().SpBFontMouseEnter);
  PanelMouseEnter(barPanelOf(button));
  if (const auto help = BarButtonHelp(button, ActiveEditorOf(m_form)); help && !help->text.isEmpty())
    ShowStatusHelp(this, help->text, help->forced);
}

void TXBar::FilebarButtonMouseLeave(QObject *button) {
  if (TPanel *holder = buttonPanel(button))
    holder->setColor(XBarColors().PanelSpB);
  paintCaption(qobject_cast<QWidget *>(button), XBarColors().SpBFont);
  // A save result stays once, so that it can be read after the pointer left the button.
  ClearStatusOnLeave(this);
}

void TXBar::UpdateButtonStates() {
  if (!m_form)
    return;
  const int code = ActiveEditorOf(m_form);
  // May be null for an editor without a page; then the connection alone decides below.
  TEditorPage *page = EditorsOf(m_form).Page(code);
  ForEachDeclaredBarCommand(m_form, [&](const TDeclaredBarCommand &row) {
    auto *button = qobject_cast<TSpeedButton *>(row.control.data());
    // Selection buttons keep their state, since they switch editors and do not depend on the
    // active one.
    if (!button || IsSelectionButton(button))
      return;
    // Both must agree: the command is connected for the active editor, and its page, if there is
    // one, allows the button now. The page is asked only about connected buttons.
    button->setEnabled(BarButtonConnected(button, code) && (!page || page->PageButtonEnabled(button)));
  });
}

bool TXBar::eventFilter(QObject *watched, QEvent *event) {
  // The filter sits on the focus buttons alone. The event is only observed and passed on, so the
  // button still handles its focus change.
  if (event->type() == QEvent::FocusIn)
    FocusButtonEnter(watched);
  else if (event->type() == QEvent::FocusOut)
    FocusButtonExit(watched);
  return QObject::eventFilter(watched, event);
}

// ---- Selections

namespace {

// The side bar's focus button, which keeps the focus while the wheel steps a group's editors.
QWidget *SideBarFocus(const TFrm_uvo *window) {
  QWidget *focus = nullptr;
  ForEachBarFrame(window, [&](const TBarFrame &frame) {
    // If several side bars were declared, the last one visited would win; with none the result is
    // null, which giveFocus ignores.
    if (frame.kind == TBarKind::Side)
      focus = frame.focus;
  });
  return focus;
}

void SelectInGroupBar(const TFrm_uvo *window, TPageGroup group, int code) {
  TXBar *bars = BarHolderOf(window);
  // A code of another group is ignored, so a bar can't change the selection of a group that is not
  // its own.
  if (bars && GroupOfBarEditor(code) == group)
    SelectInBar(*bars, code);
}

}  // namespace

TXBar *BarHolderOf(const QObject *object) {
  return HostOf<TXBar>(MainWindowOf(object));
}

void SideBarSelectGroup(const TFrm_uvo *window, TPageGroup group) {
  // Guarded, because switching pages runs much other code; the test before UpdateButtonStates
  // notices a holder destroyed meanwhile.
  QPointer<TXBar> bars = BarHolderOf(window);
  if (!bars || !bars->MarkGroup(group))
    return;
  TFrm_uvo *form = bars->Window();
  if (QWidget *page = form->Sheet(PageOfGroup(group)))
    form->PageControls<TWindowFrame>().PgC_uvo->setCurrentWidget(page);
  // The group's editor that was chosen last becomes active again; the first time, the
  // group's first editor is selected.
  const std::span<const int> editors = EditorsOfGroup(group);
  const int current = bars->CurrentEditor(group);
  // Three cases: a group without editors opens the database, a group with no marked editor selects
  // its first, and any other returns to its marked editor.
  if (editors.empty()) {
    ActivateEditorPage(form, aeDatabase);
  } else if (current == aeNone) {
    SelectInBar(*bars, editors.front());
  } else {
    // SelectInBar would do nothing here, since this editor is already marked in its group, so the
    // steps of activation are taken one by one.
    SetActiveEditor(form, current);
    // The page comes back as after any switch of editors: a language chosen meanwhile on the
    // settings page reaches what it shows.
    if (TEditorPage *page = EditorsOf(form).Page(current))
      page->ActivatePage();
    // A tab opened while another group was shown (chapters a disc job handed over) has not
    // been shown in the editor's panels yet: its focused element is now.
    if (TPageControl *pages = EditorPageControl(form, current))
      EditorsOf(form).Call(current, &TTabbedEditor::ShowTabPage, pages->currentIndex());
  }
  if (bars)
    bars->UpdateButtonStates();
}

void SideBarClearSelection(const TFrm_uvo *window) {
  if (TXBar *bars = BarHolderOf(window))
    bars->UnmarkGroup();
}

void SideBarButtonMouseWheel(const TFrm_uvo *window, TPageGroup group, int wheelDelta) {
  TXBar *bars = BarHolderOf(window);
  if (!bars)
    return;
  // On another group's button the first turn of the wheel only opens that group; stepping through
  // its editors starts with the next turn.
  if (bars->CurrentGroup() != group) {
    SideBarSelectGroup(window, group);
    return;
  }
  const std::span<const int> order = EditorsOfGroup(group);
  if (order.empty())
    return;
  const int last = int(order.size()) - 1;
  const auto found = std::find(order.begin(), order.end(), bars->CurrentEditor(group));
  // -1 when no editor of the group is marked; `next` then stays 0 and the first editor is
  // selected, whichever way the wheel turns.
  const int index = found == order.end() ? -1 : int(found - order.begin());
  // A negative delta, the wheel turned towards the user, steps forward.
  const bool forward = wheelDelta < 0;
  int next = 0;
  if (index >= 0) {
    const bool looping = window->State().Options.Looping;
    next = forward ? index + 1 : index - 1;
    // With three editors `last` is 2. Forward from 2 gives 3, which becomes 0 when looping and -1
    // otherwise. Backward from 0 gives -1, which becomes 2 when looping and stays -1 otherwise. -1
    // means that the selection stays.
    if (next > last)
      next = looping ? 0 : -1;
    else if (next < 0)
      next = looping ? last : -1;
  }
  if (next >= 0)
    SelectInBar(*bars, order[next]);
  // SelectInBar has given the focus to the editor's bar, so the side bar takes it back afterwards,
  // as it does when the selection stayed at an end.
  giveFocus(SideBarFocus(window));
}

void ChapEditsBarSelectEditor(const TFrm_uvo *window, int code) {
  SelectInGroupBar(window, TPageGroup::Chapters, code);
}

void Disc2mkvBarSelectDisc(const TFrm_uvo *window, int code) {
  SelectInGroupBar(window, TPageGroup::Discs, code);
}

void MkEditsBarSelectTool(const TFrm_uvo *window, int code) {
  SelectInGroupBar(window, TPageGroup::MatroskaTools, code);
}

void CreateXBar(TFrm_uvo *form) {
  if (!form)
    return;
  // The form is the holder's QObject parent and deletes it.
  auto *bars = new TXBar(form);
  WireShellCommands(form, bars);
  bars->UpdateButtonStates();
  // A page built on its first showing gets what the bars gave the pages built with the window.
  QObject::connect(form, &TFrm_uvo::pageBuilt, bars, [form, bars](QWidget *page) {
    // This goes over the whole window again and not just the new page, so WireBarButtons has to
    // cope with buttons it has wired before.
    WireBarButtons(form, bars);
    if (const auto *settings = BuiltSettingsPageControls<TSettingsPageControls>(*form);
        settings && page == settings->TaS_uvo_Settings)
      settings->Pan_uvo_Settings_BacktoEditor->setColor(XBarColors().PanelSpB);
    // Its bars take their focus buttons and colours.
    bars->watchFocusButtons();
    // Painting the whole window also shows the mark of an editor selected before its bar existed.
    bars->PaintAll();
    bars->UpdateButtonStates();
  });
}

}  // namespace quillon
