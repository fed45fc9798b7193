#include "shell/window/ButtonBars.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>

#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellDispatch.h"
#include "shell/app/StatusDialogs.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/settings/SettingsSheets.h"
#include "shell/window/BarFrames.h"
#include "shell/window/MainWindow.h"

namespace quillon {

QPointer<TXBar> XBar;

void WireShellCommands(TFrm_uvo *form, QObject *owner);
void UpdateMenuStates(TFrm_uvo *form);
void WireBarButton(TSpeedButton *button, QObject *owner);

namespace {

// The bars' parts only as far as built: a page built on its first showing is painted then.
TPanel *panel(const QString &name) {
  if (!MainWindow)
    return nullptr;
  if (auto *found = qobject_cast<TPanel *>(MainWindow->builtComponent(name)))
    return found;
  // Panels of the auxiliary window.
  for (QWidget *top : QApplication::topLevelWidgets())
    if (top != MainWindow)
      if (auto *found = top->findChild<TPanel *>(name))
        return found;
  return nullptr;
}

TSpeedButton *speedButton(const QString &name) {
  return MainWindow ? qobject_cast<TSpeedButton *>(MainWindow->builtComponent(name)) : nullptr;
}

// The panel a bar button sits on ("Pan_" + its name).
TPanel *buttonPanel(QObject *button) {
  auto *widget = qobject_cast<QWidget *>(button);
  auto *holder = widget ? qobject_cast<TPanel *>(widget->parentWidget()) : nullptr;
  return holder && holder->objectName() == QStringLiteral("Pan_") + button->objectName() ? holder : nullptr;
}

void paintButtonPanel(const QString &button, TColor color) {
  if (TPanel *holder = buttonPanel(speedButton(button)))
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

// Buttons whose captions take the bar caption colours: those of the bars that show captions.
bool HasBarCaption(const QWidget *button) {
  const auto frame = BarFrameOf(BarOfButton(button));
  return frame && frame->captions;
}

bool IsBarButton(QObject *object) {
  return qobject_cast<TSpeedButton *>(object) && buttonPanel(object);
}

void giveFocus(QWidget *focus) {
  if (focus && focus->isVisible() && focus->isEnabled())
    focus->setFocus(Qt::OtherFocusReason);
}

void giveFocus(const QString &focusButton) {
  giveFocus(MainWindow ? qobject_cast<QWidget *>(MainWindow->builtComponent(focusButton)) : nullptr);
}

// The bar panel holding a bar button (the parent of its own panel).
QObject *barPanelOf(QObject *button) {
  TPanel *holder = buttonPanel(button);
  return holder ? holder->parentWidget() : nullptr;
}

// The editor bars' buttons, by the editor code each selects.
constexpr std::pair<const char *, int> kEditorButtons[] = {{"SpB_qN_ChapEditsBa_Matroska", aeMatroska},
                                                           {"SpB_qN_ChapEditsBa_OGG", aeOGG},
                                                           {"SpB_qN_ChapEditsBa_AVCHD", aeAVCHD},
                                                           {"SpB_qN_ChapEditsBa_Converter", aeConverter},
                                                           {"SpB_D2mkvBar_Bluray", aeBD2mkv},
                                                           {"SpB_D2mkvBar_DVD", aeDVD2mkv},
                                                           {"SpB_MToolBar_Tags", aeMTTags},
                                                           {"SpB_MToolBar_Menu", aeMTMenu},
                                                           {"SpB_MToolBar_MultiMKV", aeMTMultiMKV}};

int EditorCodeOfButton(const QString &button) {
  for (const auto &[name, code] : kEditorButtons)
    if (button == QLatin1String(name))
      return code;
  return aeNone;
}

// The editor bar's button of an editor code; empty for a code no editor bar selects.
QString ButtonOfEditorCode(int editorCode) {
  for (const auto &[name, code] : kEditorButtons)
    if (code == editorCode)
      return QLatin1String(name);
  return {};
}

void SelectInBar(TSelectionBar *bar, const QString &button) {
  if (!bar || !bar->Mark(button))
    return;
  ActivateEditorPage(EditorCodeOfButton(button));
  if (bar->MovesFocus())
    giveFocus(bar->FocusButton());
}

}  // namespace

// ---- Colours

TXBarColors XBarDefaultColors(bool themed) {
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
  static TXBarColors colors = XBarDefaultColors(VisualThemesOn());
  return colors;
}

void ReadXBarColors(TSettingsReader &r) {
  const TXBarColors defaults = XBarDefaultColors(VisualThemesOn());
  TXBarColors &c = XBarColors();
  const TColor bar = r.color(QStringLiteral("PanelBar"), defaults.PanelBar);
  const TColor down = r.color(QStringLiteral("PanelFrame"), defaults.PanelDown);
  c.PanelDownFocused = r.color(QStringLiteral("PanelFrameFocused"), defaults.PanelDownFocused);
  const TColor button = r.color(QStringLiteral("PanelSpB"), defaults.PanelSpB);
  c.PanelSpBActive = r.color(QStringLiteral("PanelSpBActive"), defaults.PanelSpBActive);
  c.PanelSpBMouseEnter = r.color(QStringLiteral("PanelSpBMouseEnter"), defaults.PanelSpBMouseEnter);
  const TColor font = r.color(QStringLiteral("SpBFont"), defaults.SpBFont);
  c.SpBFontActive = r.color(QStringLiteral("SpBFontActive"), defaults.SpBFontActive);
  c.SpBFontMouseEnter = r.color(QStringLiteral("SpBFontMouseEnter"), defaults.SpBFontMouseEnter);
  if (XBar) {
    XBar->SetColorPanelBar(bar);
    XBar->SetColorPanelDown(down);
    XBar->SetColorPanelSpB(button);
    XBar->SetColorSpBFont(font);
    XBar->RefreshActiveColors();
  } else {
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

TSelectionBar::TSelectionBar(QStringList buttons, QString barPanel, QString focusButton, bool movesFocus)
    : m_buttons(std::move(buttons)),
      m_barPanel(std::move(barPanel)),
      m_focusButton(std::move(focusButton)),
      m_movesFocus(movesFocus) {}

bool TSelectionBar::Mark(const QString &button) {
  if (button.isEmpty() || button == m_current || !m_buttons.contains(button))
    return false;
  const TXBarColors &c = XBarColors();
  if (!m_current.isEmpty()) {
    paintButtonPanel(m_current, c.PanelSpB);
    paintCaption(speedButton(m_current), c.SpBFont);
  }
  paintButtonPanel(button, c.PanelSpBActive);
  paintCaption(speedButton(button), c.SpBFontActive);
  m_current = button;
  return true;
}

void TSelectionBar::Unmark() {
  if (m_current.isEmpty())
    return;
  const TXBarColors &c = XBarColors();
  paintButtonPanel(m_current, c.PanelSpB);
  paintCaption(speedButton(m_current), c.SpBFont);
  m_current.clear();
}

void TSelectionBar::ButtonMouseEnter(const QString &button) {
  if (button != m_current) {
    const TXBarColors &c = XBarColors();
    paintButtonPanel(button, c.PanelSpBMouseEnter);
    paintCaption(speedButton(button), c.SpBFontMouseEnter);
  }
  if (XBar)
    XBar->PanelMouseEnter(panel(m_barPanel));
}

void TSelectionBar::ButtonMouseLeave(const QString &button) {
  if (button == m_current)
    return;
  const TXBarColors &c = XBarColors();
  paintButtonPanel(button, c.PanelSpB);
  paintCaption(speedButton(button), c.SpBFont);
}

// ---- The holder

TXBar::TXBar(TFrm_uvo *form)
    : QObject(form),
      SideBar(
          {"SpB_Sidebar_chapters", "SpB_Sidebar_database", "SpB_Sidebar_Disk2mkv", "SpB_Sidebar_Matroska"},
          "Pan_uvo_Sidebar", "Btn_Focus_SiBa", false),
      ChapEditsBar({"SpB_qN_ChapEditsBa_Matroska", "SpB_qN_ChapEditsBa_OGG", "SpB_qN_ChapEditsBa_AVCHD",
                    "SpB_qN_ChapEditsBa_Converter"},
                   "Pan_qN_ChapEditsbar", "Btn_Focus_ChapEditsBa", true),
      Disc2mkvBar({"SpB_D2mkvBar_Bluray", "SpB_D2mkvBar_DVD"}, "Pan_D2mkvBar", "Btn_Focus_D2mkvBar", true),
      MkEditsBar({"SpB_MToolBar_Tags", "SpB_MToolBar_Menu", "SpB_MToolBar_MultiMKV"}, "Pan_MToolBar",
                 "Btn_Focus_MToolBar", true),
      m_form(form) {
  setObjectName(QStringLiteral("XBar"));
  XBarColors() = XBarDefaultColors(VisualThemesOn());
  watchFocusButtons();
  PaintAll();
}

void TXBar::watchFocusButtons() {
  ForEachBarFrame([this](const TBarFrame &frame) {
    QWidget *focus = frame.focus;
    if (focus && !focus->property("barFocusWatched").toBool()) {
      focus->setProperty("barFocusWatched", true);
      focus->installEventFilter(this);
    }
  });
}

TXBar::~TXBar() {
  if (CoreHooks() == this)
    SetCoreHooks(nullptr);
}

void TXBar::MarkSideBarGroup(TPageGroup group) {
  if (m_form)
    SideBar.Mark(GroupButton(m_form->PageControls<TSideBar>(), group)->objectName());
}

void TXBar::SelectEditor(int editorCode) {
  const QString button = ButtonOfEditorCode(editorCode);
  if (TSelectionBar *bar = SelectionBarOf(button))
    SelectInBar(bar, button);
}

void TXBar::ActivateDatabase() {
  ActivateEditorPage(aeDatabase);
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
  RefreshActiveColors();
}

void TXBar::SetColorPanelBar(TColor color) {
  XBarColors().PanelBar = color;
  ForEachBarFrame([color](const TBarFrame &frame) { frame.bar->setColor(color); });
}

void TXBar::SetColorPanelDown(TColor color) {
  XBarColors().PanelDown = color;
  ForEachBarFrame([color](const TBarFrame &frame) {
    if (frame.down)
      frame.down->setColor(color);
  });
}

void TXBar::SetColorPanelSpB(TColor color) {
  XBarColors().PanelSpB = color;
  if (!m_form)
    return;
  for (QObject *object : m_form->components()) {
    if (!IsBarButton(object))
      continue;
    const QString name = object->objectName();
    TSelectionBar *bar = SelectionBarOf(name);
    if (!bar || bar->Current() != name)
      buttonPanel(object)->setColor(color);
  }
  // The settings page's back button takes the colour too; a page built later gets it then.
  if (const auto *settings = BuiltSettingsPageControls<TSettingsPageControls>(*m_form))
    settings->Pan_uvo_Settings_BacktoEditor->setColor(color);
}

void TXBar::SetColorSpBFont(TColor color) {
  XBarColors().SpBFont = color;
  if (!m_form)
    return;
  for (QObject *object : m_form->components()) {
    const QString name = object->objectName();
    if (!IsBarButton(object) || !HasBarCaption(qobject_cast<QWidget *>(object)))
      continue;
    TSelectionBar *bar = SelectionBarOf(name);
    if (!bar || bar->Current() != name)
      paintCaption(qobject_cast<QWidget *>(object), color);
  }
}

void TXBar::ResetBarColors() {
  const TXBarColors defaults = XBarDefaultColors(VisualThemesOn());
  SetColorPanelBar(defaults.PanelBar);
  SetColorPanelDown(defaults.PanelDown);
  SetColorPanelSpB(defaults.PanelSpB);
  SetColorSpBFont(defaults.SpBFont);
  TXBarColors &c = XBarColors();
  c.PanelDownFocused = defaults.PanelDownFocused;
  c.PanelSpBActive = defaults.PanelSpBActive;
  c.PanelSpBMouseEnter = defaults.PanelSpBMouseEnter;
  c.SpBFontActive = defaults.SpBFontActive;
  c.SpBFontMouseEnter = defaults.SpBFontMouseEnter;
  RefreshActiveColors();
}

void TXBar::RefreshActiveColors() {
  // The side bar's selected button keeps its colours until it is selected again.
  for (TSelectionBar *bar : {&ChapEditsBar, &Disc2mkvBar, &MkEditsBar}) {
    if (bar->Current().isEmpty())
      continue;
    paintButtonPanel(bar->Current(), XBarColors().PanelSpBActive);
    paintCaption(speedButton(bar->Current()), XBarColors().SpBFontActive);
  }
}

void TXBar::PanelMouseEnter(QObject *barPanel) {
  const auto frame = BarFrameOf(barPanel);
  if (!frame || !frame->focus)
    return;
  giveFocus(frame->focus);
  if (frame->focusedBar >= 0)
    FocusedBar = frame->focusedBar;
}

void TXBar::FocusButtonEnter(QObject *focusButton) {
  auto *widget = qobject_cast<QWidget *>(focusButton);
  if (auto *down = widget ? qobject_cast<TPanel *>(widget->parentWidget()) : nullptr)
    down->setColor(XBarColors().PanelDownFocused);
}

void TXBar::FocusButtonExit(QObject *focusButton) {
  auto *widget = qobject_cast<QWidget *>(focusButton);
  if (auto *down = widget ? qobject_cast<TPanel *>(widget->parentWidget()) : nullptr)
    down->setColor(XBarColors().PanelDown);
  FocusedBar = 0;
}

void TXBar::ButtonMouseEnter(QObject *button) {
  if (TPanel *holder = buttonPanel(button))
    holder->setColor(XBarColors().PanelSpBMouseEnter);
  PanelMouseEnter(barPanelOf(button));
  if (const auto help = BarButtonHelp(button, ActiveEditor()); help && !help->text.isEmpty())
    ShowStatusHelp(help->text, help->forced);
}

void TXBar::ButtonMouseLeaveCleared(QObject *button) {
  if (TPanel *holder = buttonPanel(button))
    holder->setColor(XBarColors().PanelSpB);
  ShowStatus(clBtnFace, QString(), false);
}

void TXBar::FilebarButtonMouseEnter(QObject *button) {
  RunState().KeepStatusOnce = false;
  if (TPanel *holder = buttonPanel(button))
    holder->setColor(XBarColors().PanelSpBMouseEnter);
  paintCaption(qobject_cast<QWidget *>(button), XBarColors().SpBFontMouseEnter);
  PanelMouseEnter(barPanelOf(button));
  if (const auto help = BarButtonHelp(button, ActiveEditor()); help && !help->text.isEmpty())
    ShowStatusHelp(help->text, help->forced);
}

void TXBar::FilebarButtonMouseLeave(QObject *button) {
  if (TPanel *holder = buttonPanel(button))
    holder->setColor(XBarColors().PanelSpB);
  paintCaption(qobject_cast<QWidget *>(button), XBarColors().SpBFont);
  // A save result stays once, so that it can be read after the pointer left the button.
  ClearStatusOnLeave();
}

TSelectionBar *TXBar::SelectionBarOf(const QString &button) {
  for (TSelectionBar *bar : {&SideBar, &ChapEditsBar, &Disc2mkvBar, &MkEditsBar})
    if (bar->Buttons().contains(button))
      return bar;
  return nullptr;
}

void TXBar::UpdateButtonStates() {
  if (!m_form)
    return;
  const int code = ActiveEditor();
  for (QObject *object : m_form->components()) {
    auto *button = qobject_cast<TSpeedButton *>(object);
    if (!button || !BarButtonKnown(button) || SelectionBarOf(button->objectName()))
      continue;
    TEditorPage *page = EditorPage(code);
    button->setEnabled(BarButtonConnected(button, code) && (!page || page->PageButtonEnabled(button)));
  }
}

bool TXBar::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::FocusIn)
    FocusButtonEnter(watched);
  else if (event->type() == QEvent::FocusOut)
    FocusButtonExit(watched);
  return QObject::eventFilter(watched, event);
}

// ---- Selections

namespace {

// The side bar's button of a group, by its name as the bar's selection keeps it.
QString GroupButtonName(TPageGroup group) {
  return GroupButton(MainWindow->PageControls<TSideBar>(), group)->objectName();
}

// The bar that chooses a group's editor; none for the database, a group of a single page.
TSelectionBar *EditorBarOf(TPageGroup group) {
  switch (group) {
    case TPageGroup::Chapters:
      return &XBar->ChapEditsBar;
    case TPageGroup::Discs:
      return &XBar->Disc2mkvBar;
    case TPageGroup::MatroskaTools:
      return &XBar->MkEditsBar;
    case TPageGroup::Database:
      break;
  }
  return nullptr;
}

}  // namespace

void SideBarSelectGroup(TPageGroup group) {
  if (!XBar || !MainWindow)
    return;
  const QString button = GroupButtonName(group);
  if (button == XBar->SideBar.Current() || !XBar->SideBar.Mark(button))
    return;
  if (QWidget *page = MainWindow->comp<QWidget>(PageOfGroup(group)))
    MainWindow->PageControls<TWindowFrame>().PgC_uvo->setCurrentWidget(page);
  // The group's editor that was chosen last becomes active again; the first time, the
  // group's first editor is selected.
  auto reenter = [](TSelectionBar &bar) {
    if (bar.Current().isEmpty()) {
      SelectInBar(&bar, bar.Buttons().constFirst());
      return;
    }
    const int code = EditorCodeOfButton(bar.Current());
    SetActiveEditor(code);
    // A tab opened while another group was shown (chapters a disc job handed over) has not
    // been shown in the editor's panels yet: its focused element is now.
    if (TPageControl *pages = EditorPageControl(code))
      CallRole(code, &TTabbedEditor::ShowTabPage, pages->currentIndex());
  };
  if (TSelectionBar *editors = EditorBarOf(group))
    reenter(*editors);
  else
    ActivateEditorPage(aeDatabase);
  if (XBar)
    XBar->UpdateButtonStates();
}

void SideBarClearSelection() {
  if (XBar)
    XBar->SideBar.Unmark();
}

void SideBarButtonMouseWheel(TPageGroup group, int wheelDelta) {
  if (!XBar || !MainWindow)
    return;
  if (GroupButtonName(group) != XBar->SideBar.Current()) {
    SideBarSelectGroup(group);
    return;
  }
  TSelectionBar *bar = EditorBarOf(group);
  if (!bar)
    return;
  const QStringList &order = bar->Buttons();
  const int last = int(order.size()) - 1;
  const int index = int(order.indexOf(bar->Current()));
  const bool forward = wheelDelta < 0;
  int next = 0;
  if (index >= 0) {
    next = forward ? index + 1 : index - 1;
    if (next > last)
      next = WindowOptions().Looping ? 0 : -1;
    else if (next < 0)
      next = WindowOptions().Looping ? last : -1;
  }
  if (next >= 0)
    SelectInBar(bar, order.at(next));
  giveFocus(QStringLiteral("Btn_Focus_SiBa"));
}

void ChapEditsBarSelectEditor(int code) {
  if (XBar)
    SelectInBar(&XBar->ChapEditsBar, ButtonOfEditorCode(code));
}

void Disc2mkvBarSelectDisc(int code) {
  if (XBar)
    SelectInBar(&XBar->Disc2mkvBar, ButtonOfEditorCode(code));
}

void MkEditsBarSelectTool(int code) {
  if (XBar)
    SelectInBar(&XBar->MkEditsBar, ButtonOfEditorCode(code));
}

void FilebarUpdateSaveGlyphs() {
  auto *images = MainWindow ? ImageListOf(MainWindow, kImL32) : nullptr;
  if (!images)
    return;
  int image = 0;
  switch (ActiveEditor()) {
    case aeMatroska:
      image = 2;
      break;
    case aeOGG:
      image = 3;
      break;
    case aeAVCHD:
      image = 4;
      break;
    case aeConverter:
      image = 5;
      break;
    default:
      break;
  }
  for (const char *name : {"SpB_qN_FiBa_Files_save_as", "SpB_qN_FiBa_Files_save"})
    if (TSpeedButton *button = speedButton(QLatin1String(name)))
      button->setIcon(images->icon(image));
}

void CtrlbarUpdateNewGlyph() {
  auto *images = MainWindow ? ImageListOf(MainWindow, kImL32) : nullptr;
  const int code = ActiveEditor();
  if (!images || (code != aeOGG && code != aeAVCHD))
    return;
  if (TSpeedButton *button = speedButton(QStringLiteral("SpB_qN_CtrlBa_AVCHD_OGG_new")))
    button->setIcon(images->icon(code == aeOGG ? 3 : 4));
}

void CreateXBar(TFrm_uvo *form) {
  if (!form)
    return;
  XBar = new TXBar(form);
  WireShellCommands(form, XBar);
  SetCoreHooks(XBar);
  XBar->UpdateButtonStates();
  // A page built on its first showing gets what the bars gave the pages built with the window.
  QObject::connect(form, &TFrm_uvo::pageBuilt, XBar, [form](QWidget *page) {
    for (TSpeedButton *button : page->findChildren<TSpeedButton *>()) WireBarButton(button, XBar);
    if (const auto *settings = BuiltSettingsPageControls<TSettingsPageControls>(*form);
        settings && page == settings->TaS_uvo_Settings)
      settings->Pan_uvo_Settings_BacktoEditor->setColor(XBarColors().PanelSpB);
    // Its bars take their focus buttons and colours.
    XBar->watchFocusButtons();
    XBar->PaintAll();
    XBar->UpdateButtonStates();
  });
}

}  // namespace quillon
