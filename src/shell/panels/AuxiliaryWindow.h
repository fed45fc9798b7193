// The auxiliary panels window: the program's second window, holding seven panels on a stack of
// which one is visible at a time. It is always shown modally over the main window; the opener
// continues when it closes and reads what the panel left. Each panel is set up the first time
// it is opened; its Enabled flag marks that.
#pragma once

#include <QDialog>
#include <QPointer>

#include "shell/app/ShellPanelHosts.h"
#include "shell/panels/SegmentLinkPicker.h"
#include "shell/window/WindowHosts.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QStackedWidget;

namespace quillon {

class TDiscFilesPanel;
class TFavoritesPanel;
class TFrameFilesPanel;
class TFrm_uvo;
class TSegmentLinkingPanel;

// The seven panels, in the order ShowPanel walks them.
enum class TAuxPanel : int {
  SegmentLinking = 0,
  DiscFiles,
  FrameFiles,
  Favorites,
  CutJoin,
  TabManagement,
  DiscTitleProfiles,
};
inline constexpr int kAuxPanelCount = 7;

class TFrm_DFF;

// A window's panels as the kit and the pages of the main window it serves reach them.
class TAuxiliaryPanels final : public TAuxiliaryPanelsHost {
public:
  explicit TAuxiliaryPanels(TFrm_DFF &window) : m_window(window) {}
  void ShowFrameFiles(bool append) override;
  void ShowNewFrameFiles(bool append) override;
  bool ShowFavorites(int category) override;
  void ShowDiscFiles(bool append) override;
  void OpenDiscLists(const QStringList &playlists, const QStringList &titleSets, bool append) override;

private:
  TFrm_DFF &m_window;
};

// The window serves its panels and the segment-linking panel (to the Matroska chapter editor)
// to the pages of the main window it was made for (ServeWindow) while it exists.
class TFrm_DFF : public QDialog, public TSegmentLinkPicker {
  Q_OBJECT
public:
  explicit TFrm_DFF(QWidget *parent = nullptr);

  // Serves the pages of that main window from now on (and no longer those of another).
  void ServeWindow(const std::shared_ptr<TWindowHosts> &hosts) {
    m_served.emplace(hosts, this);
    m_servedPanels.emplace(hosts, &m_panelsHost);
    m_servedEditors = hosts ? hosts->SharedEditors() : nullptr;
  }
  // The editors of the main window it serves, which its panels load into (none once that window
  // has gone, or while it serves none).
  std::shared_ptr<const TEditorTable> ServedEditors() const {
    static const auto none = std::make_shared<const TEditorTable>();
    const std::shared_ptr<const TEditorTable> editors = m_servedEditors.lock();
    return editors ? editors : none;
  }

  // Makes the panel the visible one and applies its width rules: 700 wide for the cut-and-join
  // and title-profile panels, resizable beyond 600 with a maximise icon for the tab list, 600
  // wide for the others.
  void ShowPanel(TAuxPanel panel);
  QWidget *Panel(TAuxPanel panel) const { return m_panels[std::size_t(panel)]; }
  // The panel shown last (the one a key or the Exit action is for).
  TAuxPanel VisiblePanel() const { return m_visible; }
  bool IsPanelVisible(TAuxPanel panel) const { return m_visible == panel; }

  // The common frame of the openers: the window icon (ImL_16) and ShowPanel when the panel is
  // not shown yet, then the caption.
  void SelectPanel(TAuxPanel panel, int iconIndex, const QString &caption);
  // Shows the window modally through the dialog service; returns when it closes.
  void ShowModal();

  // The frame-files panel: with `showOnly` the list it holds, else the waiting files anew
  // (loaded at once with the direct-load option).
  void ShowFrameFiles(bool showOnly);
  // The favourites of one category (1 to 11); true when the user chose a text, which the
  // favourites store then holds with its append flag and language list.
  bool ShowFavorites(int category);
  // The disc lists: the playlists or title-set files of a load batch, or with `showOnly` the
  // lists held (see TDiscFilesPanel).
  void OpenMplsList(const QStringList &files, bool showOnly);
  void OpenIFOList(const QStringList &files, bool showOnly, bool silent);
  // The chapters of another Matroska file to link a chapter to (see TSegmentLinkingPanel).
  TSegmentLinkPick PickSegmentLink(const TSegmentLinkRequest &request) override;
  std::optional<TSegmentLinkPick> HeldSegmentLink() const override;

  // The Exit action (Esc): the favourites panel saves its changed lists first.
  void Act_ExitExecute();
  // The action that runs it, which takes the user's global shortcut for leaving the window.
  QAction *ExitAction() const { return m_exit; }
  // A key in a list or edit of a panel: runs the command the visible panel's hotkeys give it.
  // True when a command ran.
  bool Hotkeys_AllCompsKeyDown(QObject *sender, int key, Qt::KeyboardModifiers shift);
  // The keys of a panel's list or edit go to the panel's hotkeys from now on; a list's only
  // when no word typed after a mouse choice of its row is meant (MouseChoiceKeys.h).
  void TakeKeysOf(QWidget *control);

  TFrameFilesPanel *FrameFiles() const { return m_frameFiles; }
  TFavoritesPanel *Favorites() const { return m_favorites; }
  TDiscFilesPanel *DiscFiles() const { return m_discFiles; }
  TSegmentLinkingPanel *SegmentLinking() const { return m_segmentLinking; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void reject() override;

private:
  void buildPlaceholder(TAuxPanel panel, const char *name);

  QStackedWidget *m_stack = nullptr;
  std::array<QWidget *, kAuxPanelCount> m_panels{};
  TAuxPanel m_visible = TAuxPanel::FrameFiles;
  bool m_anyShown = false;
  TFrameFilesPanel *m_frameFiles = nullptr;
  TFavoritesPanel *m_favorites = nullptr;
  TDiscFilesPanel *m_discFiles = nullptr;
  TSegmentLinkingPanel *m_segmentLinking = nullptr;
  QAction *m_exit = nullptr;
  std::optional<TServedHost<TSegmentLinkPicker>> m_served;
  TAuxiliaryPanels m_panelsHost{*this};
  std::optional<TServedHost<TAuxiliaryPanelsHost>> m_servedPanels;
  std::weak_ptr<const TEditorTable> m_servedEditors;
};

// The window of the running program (made at start-up, object 3), nullptr before.
extern QPointer<TFrm_DFF> Frm_DFF;
// Makes the window over the main window (once); it serves the pages of `window` from now on (none:
// it serves those it served before).
void CreateAuxiliaryWindow(TFrm_uvo *window);

// Bar buttons of the panels take the bars' hover colours (the button's panel and caption).
void AuxBarButtonMouseEnter(QObject *button);
void AuxBarButtonMouseLeave(QObject *button);

}  // namespace quillon
