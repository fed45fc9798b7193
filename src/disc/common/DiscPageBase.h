// What the DVD and the Blu-ray page share as pages: the controls both have (source and target,
// mode, start and reset, the tree, the file and track panels, the information and log pages),
// binding them once to the window the page was made on, their captions and settings, the
// roles it serves the kit, the reset of those controls, the track panel's flags and
// language, the title profiles' run, the hotkey controls and the status help of the shared
// controls. A page adds its disc model, its tree, its worker runs and its own controls.
//
// The shared controls come from the page, which takes its sheet's controls from the window and
// hands the base those both sheets have (TDiscSheetControls).
#pragma once

#include "disc/common/DiscBarCommands.h"
#include "disc/common/DiscPageCommon.h"
#include "disc/common/DiscSheetControls.h"
#include "disc/common/DiscTreeModelBase.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/settings/SettingsFrame.h"

#include <QByteArray>
#include <QHash>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTreeView>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace quillon {

class TLabeledEdit;
class TMTX;
class TPageControl;
class TPanel;
class TSharedTitleProfiles;
class TSpeedButton;
class TTitleProfile;

// The page's settings that the shared parts read and write.
struct TDiscPageSettings {
  QString *Source;  // the last source file or folder
  QString *Target;  // the target folder
  int *Mode;        // the page's mode (1-Click, batch, Multi-Edition)
  bool *FileNameAsSubFolder;
  QString *EmptySubFile;
};

// The names and numbers by which the pages differ.
struct TDiscPageKind {
  const char *Page;           // the page's routines are noted as "<Page>.<routine>"
  int EditorCode;             // the active-editor code
  const char *HotkeySection;  // the page's section of the hotkeys
  const char *TreeComponent;  // the tree's component in that section
  TDiscPageSettings (*Settings)();
};

class TDiscPageBase : public QObject, public TLongRuns, public TEditorPage, public TDiscBarCommands {
  Q_OBJECT
public:
  // The page works the controls of `window`'s disc page, reads the window's `options` and
  // shares the title profiles panel with the other disc page.
  TDiscPageBase(const TDiscPageKind &kind, TFrm_uvo *window, const TWindowOptions &options,
                TSharedTitleProfiles &titleProfiles);
  ~TDiscPageBase() override;

  // Registers the page's routines (once) and puts the settings on the page's controls: now when
  // the page is built, else when it is built (its controls are taken and wired then).
  void SetupPage();
  bool Bound() const { return m_bound; }

  // ---- Source, target, mode (the page's own controls call these)
  void PathTargetClick();
  void PathAllChange(QObject *edit);
  void ModeChange();
  void FileNameAsSubFolderChange();
  // A disc chosen elsewhere (the disc lists): into the source field and, while the page holds
  // no disc and no run, opened as the start button would. False when the page cannot take it.
  bool OpenSource(const QString &source);
  void SetBatchCount(int count);
  void TrackLanguageLabelMouseUp(int button);
  void AddEmptySubtitle() override;
  bool BarButtonEnabled(const TSpeedButton *button) const;
  // The text favourites for the track name or edition name (or the page's own edit of
  // `button`), while a track or title is selected and the edit is enabled.
  void TextFavoritesOpenClick(QObject *button);

  // ---- The control bar's buttons (the sheets' bar rows bind them on the page)
  void CreateMKVClick() override;
  void MultiEditionClick() override;

  // ---- What each page does in its own way
  virtual void StartClick() = 0;
  virtual void ResetClick() = 0;
  virtual void AddLog(const QString &text, bool clearFirst = false) = 0;
  virtual void TrackLanguageChange() = 0;
  void AddSubtitleFile(const QString &fileName, bool empty) override = 0;
  // Each page also runs its own control-bar commands (TDiscBarCommands), and its StopRuns ends
  // every run of the page and the cut-and-join indexer as the stop button ends them.
  virtual void MKVFileNameChange() = 0;
  virtual void MKVFileTitleChange() = 0;
  virtual void MKVEditionNameChange() = 0;
  virtual void TrackNameChange() = 0;
  virtual void TrackDelayChange() = 0;
  virtual void TrackDefaultChange() = 0;
  virtual void TrackForcedChange() = 0;
  virtual void TrackCompressionChange() = 0;

  // A key on one of the page's controls: a hotkey command of the page runs, and `key` becomes 0
  // (1 for a command of the list the page does not know). False when the key is no command.
  bool HotKeys(QObject *sender, int &key, Qt::KeyboardModifiers shift);

  // ---- State
  bool Updating = false;
  int BatchCount = 0;
  QString ShownLanguage;

signals:
  // A run of the worker has ended and the page shows its result.
  void runEnded();

protected:
  // Notes the routine "<Page>.<routine>" for the wiring tests.
  void noteRoutine(const char *routine) const;
  void noteRoutine(const char *routine, int argument) const;

  // Takes the page's sheet controls from the window (building the page when it is not built
  // yet) and returns those both sheets have.
  virtual TDiscSheetControls takeControls() = 0;
  // The page's own controls as the page is set up from its settings (while updating).
  virtual void setupOwnControls() = 0;
  // Makes the tree and connects the page's own controls (before the shared ones are connected).
  virtual void connectOwnControls() = 0;
  // The page's own routines of its disc-page role: the MKV button, and the Multi-Edition button
  // (Blu-ray: prepare the editions; DVD: demux them).
  virtual void createMKV() = 0;
  virtual void runMultiEdition() = 0;
  virtual void recaption() = 0;
  virtual void applyLayout() = 0;
  virtual bool hasDisc() const = 0;
  virtual bool lockingRun() const = 0;  // a run that locks the page is going on
  virtual bool modeLocked() const = 0;  // the mode cannot change now
  virtual bool hasTrack() const = 0;    // a track node is selected
  virtual bool hasTitle() const = 0;    // a title (DVD) or playlist (Blu-ray) node is selected
  // The favourites category of the selected track's names (10 video, 8 audio, 9 subtitles).
  virtual int trackFavorites() const = 0;
  // The text favourites of a button of the page's own.
  virtual void openOwnFavorites(QObject *) {}
  virtual void refreshFocus() = 0;
  virtual void repaintTree() = 0;
  virtual std::unique_ptr<TTitleProfile> makeProfile(bool addMode) const = 0;
  virtual bool applyProfile(const TTitleProfile &profile) = 0;

  // The page's tree in the view: texts and images by the page's mode, drags and drops by the
  // page's rules, the focused node, a double click on a track (its text favourites) and the
  // pointer over the rows go to the page; a click on a row's images goes to `clicked`.
  template <class NodeT, class PageT>
  void bindTree(TDiscTreeModel<NodeT> *tree, PageT *page,
                std::function<void(NodeT *, TDiscTreeClick)> clicked) {
    tree->Mode = [this] { return *m_kind.Settings().Mode; };
    tree->Image = [](int index) { return WindowImage(kImL16, index); };
    tree->CanDrag = [page](NodeT *node) { return page->CanDrag(node); };
    tree->BindDrops([page](NodeT *dragged, NodeT *target,
                           int position) { return page->CanDrop(dragged, target, position); },
                    [page](NodeT *dragged, NodeT *target, int position) {
                      return page->Drop(dragged, target, position);
                    });
    m_shared->Tree->setModel(tree);
    m_shared->Tree->setIconSize(QSize(16, 16));
    connect(m_shared->Tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [page, tree](const QModelIndex &current) { page->FocusChanged(tree->Node(current)); });
    connect(m_shared->Tree, &QTreeView::doubleClicked, this, [this, tree](const QModelIndex &index) {
      if (NodeT *node = tree->Node(index); node && node->IsTrack())
        TextFavoritesOpenClick(m_shared->TrackNameButton);
    });
    m_shared->Tree->viewport()->setMouseTracking(true);
    m_shared->Tree->viewport()->installEventFilter(new TDiscMouseFilter(
        m_shared->Tree,
        [this, tree, clicked](QMouseEvent *mouse) {
          QModelIndex index;
          const TDiscTreeClick click = DiscTreeClickAt(m_shared->Tree, mouse, index);
          clicked(tree->Node(index), click);
        },
        [this, page, tree](QMouseEvent *mouse) {
          page->TreeMouseMove(tree->Node(m_shared->Tree->indexAt(mouse->position().toPoint())));
        }));
  }
  // The node of the tree's current row (nullptr: none, or the page is unbound).
  template <class NodeT>
  NodeT *currentNode(const TDiscTreeModel<NodeT> *tree) const {
    return m_shared ? tree->Node(m_shared->Tree->currentIndex()) : nullptr;
  }
  // Makes the row of `index` the current and only selected one, scrolled into sight.
  void focusIndex(const QModelIndex &index);
  // A drag of a node onto or beside another node under the same parent.
  template <class NodeT>
  static bool IsSiblingDrop(const NodeT *dragged, const NodeT *target) {
    return dragged && target && dragged != target && dragged->Parent == target->Parent;
  }
  // The drop moves the node: not above the node right below it, nor below the node right above.
  template <class NodeT>
  static bool DropMovesNode(const NodeT *dragged, const NodeT *target, int position) {
    const int from = dragged->Index();
    const int at = target->Index();
    return !(position < 0 && at == from + 1) && !(position > 0 && at == from - 1);
  }
  // The new index of a node moved from `from` to before or after the node at `at`.
  static int DropIndex(int from, int at, bool after) {
    return after ? (at > from ? at : at + 1) : (at > from ? at - 1 : at);
  }

  // The shared controls as a page is set up from its settings: icons, columns, paths, modes.
  void setupSharedControls();
  void recaptionShared();
  // The shared part of the layout of a mode (0 1-Click, 1 batch, 2 Multi-Edition).
  void applySharedLayout(int mode);
  // Empties and disables the shared controls as a reset does.
  void resetSharedControls();
  // The log's mkvmerge and BDSup2Sub texts in their memos.
  template <class Log>
  void connectSharedLogs(Log *log) {
    connect(log, &Log::MkvmergeOutputAdded, this, [this](const QString &block) { appendMkvmergeLog(block); });
    connect(log, &Log::BDSup2SubOutputAdded, this,
            [this, log](const QString &) { showBDSup2SubLog(log->BDSup2SubText()); });
  }
  // The chosen title profile (the last one for button 2, else from the profiles panel) applied
  // to the selected title's tracks, with the outcome in the status bar.
  void runTitleProfiles(int button);
  // The file chosen for an added subtitle (asked for when `fileName` is empty), identified by
  // mkvmerge; false when none was chosen or mkvmerge failed (reported).
  bool identifySubtitleFile(QString &fileName, TMTX &mtx) const;
  // The language of an added subtitle file: its own for VobSub and USF files, else the
  // chapters' and tags' language.
  static QString SubtitleFileLanguage(const QString &fileName, const TMTX &mtx);
  // The file-name edit's text without the characters a file name cannot hold (also in the edit).
  QString cleanedFileName();
  // Enables the track panel's name and language and their button.
  void enableTrackPanel(bool on);
  // Enables the delay for audio tracks and the flags for subtitle tracks.
  void enableTrackFlags(bool audio, bool subtitle);
  // A subtitle track made the default one gets the automatic name when it has none.
  void nameDefaultSubtitle(const QString &trackName);
  // The default and compression flags of an added subtitle file, as the settings preset them.
  static int AddedSubtitleDefaultFlag();
  static int AddedSubtitleCompression();
  // A title profile's flag (255 left to mkvmerge) from a track's (2 left to mkvmerge), and back.
  static uint8_t ProfileFlag(int trackFlag) { return trackFlag == 2 ? 255 : uint8_t(trackFlag); }
  static int TrackFlag(uint8_t profileFlag) { return profileFlag == 255 ? 2 : profileFlag; }
  // " (Angle n)" after the file name of a title of a multi-angle disc.
  static QString AngleSuffix(int angle);
  // Opens a file with its program; a failure is reported.
  void OpenDiscFile(const QString &file) const;
  void showTrackFlags(int defaultFlag, bool forced, int compression);
  void showTrackLanguage(const QString &language);
  // A target folder is given and exists (made when its parent does); else the error is in the
  // status bar.
  bool CheckTargetFolder(const QString &folder) const;
  // Enough space on the target's drive; else the warning is in the status bar.
  bool CheckFreeSpace(const QString &folder, int minFreeSpace) const;
  // The subtitle tool missing for a BDSup2Sub run ("java", "BDS2Sjar", "BDS2Swin"), or empty.
  static QString MissingBDSup2Sub();
  // True without a missing program; else asks and may open the program settings.
  bool ReportMissingProgram(const QString &missing) const;
  // The hotkey command for a key on `sender` (empty: none); `component` names the control.
  QString hotkeyCommand(QObject *sender, int key, Qt::KeyboardModifiers shift, QString &component) const;
  // Runs a hotkey command both pages know; false for another command.
  bool runSharedHotkey(const QString &command);
  // Runs a hotkey command of the page's own (`component` names the control the key was on);
  // false for a command the page does not know.
  virtual bool runOwnHotkey(const QString &command, const QString &component) = 0;
  // A component of the page's own in the hotkey list (empty: none).
  virtual QString ownHotkeyComponent(QObject *) const { return {}; }
  // The cancel line of a stop by the user, with the stop button off.
  void noteUserExit();

  // ---- Log
  // Empties the page's log and its memo.
  template <class Log>
  void clearLog(Log *log) {
    log->Clear();
    clearLogMemo();
  }
  void clearLogMemo();
  // A line into the page's log (emptied first with `clearFirst`).
  template <class Log>
  void addLogLine(Log *log, const QString &text, bool clearFirst) {
    if (clearFirst)
      clearLog(log);
    log->AddLog(text);
  }
  // The banner of a title or playlist whose tracks are now shown for editing.
  void logTracksEdited();
  // The banners around a batch run.
  void logBatchStart();
  void logBatchEnd();
  // The line under a run's outcome: the OK line or the failure line.
  void logResultLine(bool ok);
  // After a mux: mkvmerge's log sheet in front, unless the user chose to keep the sheet shown
  // ("Log_MTXTabInFront" off).
  void bringMkvmergeLogToFront();

  // ---- Runs
  // The folder a run writes into still exists; else the error is in the status bar.
  bool CheckWorkFolder(const QString &folder) const;
  // The target folder of the editions' preparation exists (made when its parent does); else the
  // error is in the status bar.
  bool CheckEditionsTarget(const QString &folder) const;
  // Names go into subfolders and the file-name edit is empty.
  bool subFolderNameMissing() const;
  // Asks for the file name that names the subfolder: the error, and the focus on the edit.
  void askForFileName();
  // Every edition without a name is named by its place ("Edition 2"), once the user agreed to;
  // false when the user declined (the editions named so far keep their names).
  template <class Editions>
  bool NameUnnamedEditions(const Editions &editions) const {
    bool asked = false;
    int position = 0;
    for (auto *edition : editions) {
      ++position;
      if (!edition->EditionName.isEmpty())
        continue;
      if (!asked) {
        asked = true;
        if (!AgreeToDefaultEditionNames())
          return false;
      }
      edition->EditionName = DefaultEditionName(position);
    }
    return true;
  }
  bool AgreeToDefaultEditionNames() const;
  static QString DefaultEditionName(int position);
  // The tree and the file and edition edits locked while the editions are prepared.
  void lockForEditions();
  // A run that held the tree has ended: the tree enabled and repainted, the focused node shown
  // afresh, the tree focused when it is in sight, and the end announced.
  void endRunOnTree();

  // ---- Properties
  // The file-name and file-title edits, enabled or not, showing a title's (playlist's) texts.
  void showFileEdits(bool enabled, const QString &fileName, const QString &title);
  // The edition-name edit and its favourites button, enabled or not, showing an edition's name.
  void showEditionName(bool enabled, const QString &name);
  // The delay, the flags and the page's own track control disabled and emptied: no track shown.
  void clearTrackProperties(QWidget *ownControl);
  // The language tag chosen in the track panel's box (empty: none).
  QString chosenLanguageTag() const;

  void setEnabled(QWidget *control, bool enabled, bool clear = true);
  // The state the page gives one of its bar buttons. The button bar disables the buttons of a
  // page that is not shown; the page's own state is kept apart, for the bar to give back when
  // the page is shown again.
  void setBarButton(TSpeedButton *button, bool enabled);
  bool barButtonOn(const TSpeedButton *button) const;

  const TDiscPageKind &m_kind;
  // The window the page was made on, whose disc page it works.
  const QPointer<TFrm_uvo> m_window;
  const TWindowOptions &m_options;
  // The title profiles panel it shares with the other disc page (which may go first).
  const QPointer<TSharedTitleProfiles> m_titleProfiles;
  // The window's editors once its routines are registered there (from its set-up on).
  std::shared_ptr<TEditorTable> m_editors;
  // The page's controls are taken (the page is built); it waits for the page to be built.
  bool m_bound = false;
  bool m_waitsForPage = false;
  // The interface language the page was last shown in: the focused title's information is
  // written in words of that language.
  QString m_shownLanguage;

  // The controls both sheets have (from the page's sheet once the page is bound).
  std::optional<TDiscSheetControls> m_shared;
  QHash<const TSpeedButton *, bool> m_barButtons;

  // Builds the page when its controls are not taken yet (a routine that works them).
  void needPage();

private:
  class TDiscRole;

  // Takes the page's controls the first time and shows the settings read.
  void showSettings();
  void bindPage();
  void connectSharedControls();
  void registerRoles();
  // ---- The page. A routine that works the page's controls builds the page first; without its
  // page the page has no control of its own to take a key.
  void ActivatePage() override;
  bool HandlePageKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) override;
  bool PageButtonEnabled(const TSpeedButton *button) override { return BarButtonEnabled(button); }
  void appendMkvmergeLog(const QString &block);
  void showBDSup2SubLog(const QString &text);

  // The disc-page role the page registers with its routines.
  std::unique_ptr<TDiscRole> m_discRole;
};

}  // namespace quillon
