/*
 * Runs the one auxiliary window, a dialog whose stack shows one panel at a time. The constructor
 * builds all panels at once and leaves them disabled; a request then goes from TAuxiliaryPanels
 * through the window to the object of the panel concerned. ShowPanel fits width and window buttons
 * to the panel and records it as the visible one, and that record decides which panel gets a key
 * press. Closing takes its own path while the favourites are visible. CreateAuxiliaryWindow has to
 * run before the window is used.
 */
#include "shell/panels/AuxiliaryWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "headless/import/SourceFpsFiles.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/MouseChoiceKeys.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/panels/DiscListsPanel.h"
#include "shell/panels/FavoritesPanel.h"
#include "shell/panels/FrameFilesPanel.h"
#include "shell/panels/SegmentLinkingPanel.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

namespace quillon {

// Turns null by itself when the window is destroyed, for example with its parent, so that
// CreateAuxiliaryWindow can tell that a new one is needed.
QPointer<TFrm_DFF> Frm_DFF;

namespace {

// The two fixed widths between which ShowPanel switches; the narrow one is also the least width of
// the tab management panel.
constexpr int kNarrowWidth = 600;
constexpr int kWideWidth = 700;
constexpr int kDesignHeight = 440;

// The panel that holds a component, if any of the window's panels does.
bool isInside(const QObject *object, const QWidget *panel) {
  // Climbs the chain of parents, starting with the object itself, so the panel counts as inside
  // itself. A null object gives false.
  for (; object; object = object->parent())
    if (object == panel)
      return true;
  return false;
}

// The background belongs to the TPanel directly around the button, the text colour to the button.
// A button with another kind of parent only changes its text.
void paintButton(QObject *button, TColor panelColor, TColor fontColor) {
  auto *widget = qobject_cast<QWidget *>(button);
  if (!widget)
    return;
  if (auto *holder = qobject_cast<TPanel *>(widget->parentWidget()))
    holder->setColor(panelColor);
  QPalette palette = widget->palette();
  // The disabled group is left out, so a button that cannot be used keeps its greyed text while
  // the mouse passes.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::ButtonText, toQColor(fontColor));
    palette.setColor(group, QPalette::WindowText, toQColor(fontColor));
  }
  widget->setPalette(palette);
}

}  // namespace

void AuxBarButtonMouseEnter(QObject *button) {
  paintButton(button, XBarColors().PanelSpBMouseEnter, XBarColors().SpBFontMouseEnter);
}

void AuxBarButtonMouseLeave(QObject *button) {
  paintButton(button, XBarColors().PanelSpB, XBarColors().SpBFont);
}

TFrm_DFF::TFrm_DFF(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_DFF"));
  setWindowTitle(QStringLiteral("DiskFrameFiles"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  QFont arial(QStringLiteral("Arial"));
  arial.setPixelSize(12);
  setFont(arial);
  setMinimumSize(kNarrowWidth, kDesignHeight);
  // This makes 701, which equals neither fixed width. The first ShowPanel thus finds a difference
  // from 600 or 700 and sets the width for its panel.
  setMaximumWidth(kNarrowWidth + 101);
  resize(kNarrowWidth, kDesignHeight);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_stack = new QStackedWidget(this);
  m_stack->setObjectName(QStringLiteral("Stk_DFF_Panels"));
  layout->addWidget(m_stack);

  // Each panel is stored under its enum value, so Panel() finds it whatever the order of building.
  const TSegmentLinkingSheet segmentLinking = Declared(BuildSegmentLinkingPanel(m_stack));
  m_panels[std::size_t(TAuxPanel::SegmentLinking)] = segmentLinking.Pan_SegmentLinking;
  const TDiscFilesSheet discFiles = Declared(BuildDiscFilesPanel(m_stack));
  m_panels[std::size_t(TAuxPanel::DiscFiles)] = discFiles.Pan_DiscFiles;
  const TFrameFilesSheet frameFiles = Declared(BuildFrameFilesPanel(m_stack));
  m_panels[std::size_t(TAuxPanel::FrameFiles)] = frameFiles.Pan_FrameFiles;
  const TFavoritesSheet favorites = Declared(BuildFavoritesPanel(m_stack));
  m_panels[std::size_t(TAuxPanel::Favorites)] = favorites.Pan_Favorites;
  buildPlaceholder(TAuxPanel::CutJoin, "Pan_Cut_Join");
  buildPlaceholder(TAuxPanel::TabManagement, "Pan_TabManagement");
  buildPlaceholder(TAuxPanel::DiscTitleProfiles, "Pan_DiscTitleProfiles");
  // Every place of the array must be filled by now, as the loop uses each pointer unchecked.
  for (QWidget *panel : m_panels) {
    m_stack->addWidget(panel);
    // Set up on first opening; until then disabled.
    panel->setEnabled(false);
  }
  // The panel objects work on the controls built above, so they can only be made after them.
  m_frameFiles = new TFrameFilesPanel(this, frameFiles);
  m_favorites = new TFavoritesPanel(this, favorites);
  m_discFiles = new TDiscFilesPanel(this, discFiles);
  m_segmentLinking = new TSegmentLinkingPanel(this, segmentLinking);

  // Escape is a window-wide shortcut, so it leads to Act_ExitExecute whichever control of the
  // window has the focus.
  m_exit = new QAction(this);
  m_exit->setObjectName(QStringLiteral("Act_Exit"));
  m_exit->setShortcut(QKeySequence(Qt::Key_Escape));
  m_exit->setShortcutContext(Qt::WindowShortcut);
  addAction(m_exit);
  connect(m_exit, &QAction::triggered, this, &TFrm_DFF::Act_ExitExecute);
}

void TFrm_DFF::buildPlaceholder(TAuxPanel panel, const char *name) {
  // Panels that other parts of the program fill; they stay disabled until then.
  m_panels[std::size_t(panel)] = Make<TPanel>(m_stack, QLatin1String(name));
}

// Switches the page and then the window's shape. Cut/join and disc title profiles are 700 wide,
// tab management can be widened freely from 600 up, and the others are 600 wide. The height is
// kept in each case.
void TFrm_DFF::ShowPanel(TAuxPanel panel) {
  m_stack->setCurrentWidget(Panel(panel));
  m_visible = panel;
  m_anyShown = true;
  if (panel == TAuxPanel::CutJoin || panel == TAuxPanel::DiscTitleProfiles) {
    // The maximum width serves as the mark of the present shape. Going from one wide panel to
    // another finds 700 and changes nothing; coming from tab management finds QWIDGETSIZE_MAX and
    // sets the width anew.
    if (maximumWidth() != kWideWidth) {
      setMinimumWidth(kWideWidth);
      setMaximumWidth(kWideWidth);
      resize(kWideWidth, height());
    }
  } else if (panel == TAuxPanel::TabManagement) {
    setMaximumWidth(QWIDGETSIZE_MAX);
    setMinimumWidth(kNarrowWidth);
  } else if (maximumWidth() != kNarrowWidth) {
    setMinimumWidth(kNarrowWidth);
    setMaximumWidth(kNarrowWidth);
    resize(kNarrowWidth, height());
  }
  const bool maximisable = panel == TAuxPanel::TabManagement;
  // Changing a window flag makes Qt hide the window, so the flag is touched only when it differs,
  // and a window that was visible is shown again. The visibility has to be asked before the
  // change.
  if (windowFlags().testFlag(Qt::WindowMaximizeButtonHint) != maximisable) {
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowMaximizeButtonHint, maximisable);
    if (shown)
      show();
  }
}

// Icon and page are set only for the first showing, another panel or a hidden window; the caption
// is always set, as the same panel may show other contents. m_anyShown is needed because m_visible
// says nothing before the first ShowPanel. Without a main window the icon stays as it was.
void TFrm_DFF::SelectPanel(TAuxPanel panel, int iconIndex, const QString &caption) {
  if (!m_anyShown || m_visible != panel || !isVisible()) {
    if (auto *images = MainWindow ? ImageListOf(MainWindow, kImL16) : nullptr)
      setWindowIcon(images->icon(iconIndex));
    ShowPanel(panel);
  }
  setWindowTitle(caption);
}

void TFrm_DFF::ShowModal() {
  Dialogs().showModalDialog(*this);
}

void TFrm_DFF::ShowFrameFiles(bool showOnly) {
  m_frameFiles->ShowFrameFiles(showOnly);
}

bool TFrm_DFF::ShowFavorites(int category) {
  return m_favorites->ShowFavorites(category);
}

void TFrm_DFF::OpenMplsList(const QStringList &files, bool showOnly) {
  m_discFiles->OpenMplsList(files, showOnly);
}

void TFrm_DFF::OpenIFOList(const QStringList &files, bool showOnly, bool silent) {
  m_discFiles->OpenIFOList(files, showOnly, silent);
}

// Lets the panel handle the request first and reads its source afterwards. The result is a
// separate record, so the caller does not depend on the panel's later state.
TSegmentLinkPick TFrm_DFF::PickSegmentLink(const TSegmentLinkRequest &request) {
  m_segmentLinking->ShowSegmentLinking(request);
  const TSegmentLinkSource &source = m_segmentLinking->Source();
  TSegmentLinkPick pick;
  pick.StartText = source.LinkStart;
  pick.EndText = source.LinkEnd;
  pick.Message = source.LinkNote;
  pick.SegmentUID = source.LinkSegmentUID;
  pick.DurationText = source.LinkDuration;
  return pick;
}

// Fills only the segment UID and the duration; the other fields keep their start values. Without a
// held list there is no result, which differs from a result with empty texts.
std::optional<TSegmentLinkPick> TFrm_DFF::HeldSegmentLink() const {
  const TSegmentLinkSource &source = m_segmentLinking->Source();
  if (!source.HoldsList())
    return std::nullopt;
  TSegmentLinkPick held;
  held.SegmentUID = source.LinkSegmentUID;
  held.DurationText = source.LinkDuration;
  return held;
}

// The favourites panel has its own way out, which close() would not take directly. For the other
// panels close() reaches reject() through QDialog's close event.
void TFrm_DFF::Act_ExitExecute() {
  if (IsPanelVisible(TAuxPanel::Favorites))
    m_favorites->ExitClick();
  else
    close();
}

// QDialog also calls this for the title bar's close button, and ignores the close event if the
// window is still visible afterwards.
void TFrm_DFF::reject() {
  // Closing the window any other way must not lose the favourites' changes either.
  if (IsPanelVisible(TAuxPanel::Favorites))
    m_favorites->ExitClick();
  else
    QDialog::reject();
}

// Looks up the key in the hotkey group of the visible panel and lets that panel run the command
// found. True means the key is used up; without a hotkey store, a matching command or a panel that
// accepts it, the key goes on to the control.
bool TFrm_DFF::Hotkeys_AllCompsKeyDown(QObject *sender, int key, Qt::KeyboardModifiers shift) {
  if (!HotKeys)
    return false;
  // The store is searched by virtual key codes, so the Qt key has to be converted first.
  const quint16 virtualKey = QtKeyToVirtualKey(key);
  auto find = [&](const char *group, const char *component) {
    return HotKeys->FindHotkeyCommand(QLatin1String(group), QLatin1String(component), virtualKey, shift);
  };
  switch (m_visible) {
    case TAuxPanel::FrameFiles: {
      const QString command = find("Source FPS Files", "List - FPS Files");
      return !command.isEmpty() && m_frameFiles->RunCommand(command);
    }
    case TAuxPanel::Favorites: {
      QString command;
      // The list and the edit have separate hotkeys, so one key can do different things in them.
      // Any other sender leaves the command empty, and the key passes on.
      if (sender == m_favorites->List())
        command = find("Text Favorites", "List - Text Favorites");
      else if (sender == m_favorites->Edit())
        command = find("Text Favorites", "Edit - Text Favorite");
      return !command.isEmpty() && m_favorites->RunCommand(sender, command);
    }
    case TAuxPanel::DiscFiles: {
      // Mode 1 is the MPLS list and mode 2 the IFO list, each with its own hotkeys; in any other
      // mode there is no list to act on.
      const int mode = m_discFiles->DiscListMode();
      if (mode != 1 && mode != 2)
        return false;
      const QString command = find("Disc Files", mode == 1 ? "VST - MPLS Files" : "VST - IFO Files");
      return !command.isEmpty() && m_discFiles->RunCommand(command);
    }
    case TAuxPanel::SegmentLinking: {
      if (sender != m_segmentLinking->View())
        return false;
      const QString command = find("Chapter Segment Linking", "VST - Chapter Segment Linking");
      return !command.isEmpty() && m_segmentLinking->RunCommand(command);
    }
    default:
      // The other panels bring their own key handling when they are built.
      return false;
  }
}

// A control gets hotkeys only after it has been handed to this method, since key presses are
// caught by the event filter. Item views also get the typing guard.
void TFrm_DFF::TakeKeysOf(QWidget *control) {
  control->installEventFilter(this);
  if (auto *view = qobject_cast<QAbstractItemView *>(control))
    GuardTypingAfterMouseChoice(view);
}

// Only a key press from within the visible panel is tried as a hotkey. Returning true keeps it
// from the control; everything else takes the usual way.
bool TFrm_DFF::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress && isInside(watched, Panel(m_visible))) {
    auto *key = static_cast<QKeyEvent *>(event);
    if (Hotkeys_AllCompsKeyDown(watched, key->key(), key->modifiers()))
      return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Append is set before the window opens, so that a load made during the showing already finds it.
// ShowNewFrameFiles differs only in passing false for showOnly.
void TAuxiliaryPanels::ShowFrameFiles(bool append) {
  SourceFPS().Append = append;
  m_window.ShowFrameFiles(true);
}

void TAuxiliaryPanels::ShowNewFrameFiles(bool append) {
  SourceFPS().Append = append;
  m_window.ShowFrameFiles(false);
}

bool TAuxiliaryPanels::ShowFavorites(int category) {
  return m_window.ShowFavorites(category);
}

// Mode 2 brings back the IFO list; any other mode, also before a first list, leads to the MPLS
// list. The empty file list goes with showOnly set to true.
void TAuxiliaryPanels::ShowDiscFiles(bool append) {
  TDiscFilesPanel *panel = m_window.DiscFiles();
  panel->Disc().Append = append;
  // The list shown last, without reading anything.
  if (panel->DiscListMode() == 2)
    m_window.OpenIFOList({}, true, false);
  else
    m_window.OpenMplsList({}, true);
}

// With one playlist and one title set, OpenIFOList runs first with silent true, then OpenMplsList.
// With title sets alone silent is false and their list is shown. Two empty lists only set Append.
void TAuxiliaryPanels::OpenDiscLists(const QStringList &playlists, const QStringList &titleSets,
                                     bool append) {
  m_window.DiscFiles()->Disc().Append = append;
  // Titles of a batch that also holds playlists are read (and loaded as the option says) while
  // the playlists are the list shown.
  if (!titleSets.isEmpty())
    m_window.OpenIFOList(titleSets, false, !playlists.isEmpty());
  if (!playlists.isEmpty())
    m_window.OpenMplsList(playlists, false);
}

// Makes the window at most once while it lives, with the main window as its parent. Each later
// call just turns it to the hosts of the given window; with null it keeps those it has.
void CreateAuxiliaryWindow(TFrm_uvo *window) {
  if (!Frm_DFF)
    Frm_DFF = new TFrm_DFF(MainWindow);
  if (window)
    Frm_DFF->ServeWindow(window->SharedHosts());
}

}  // namespace quillon
