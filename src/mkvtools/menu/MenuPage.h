// The Matroska menu page (editor code 8): the user picks the Matroska files of a folder or a
// list, chooses hard linking, simple medium linking or medium linking with a menu, starts the
// analysis (read on a worker thread, TMenuThread) and then links the files, makes the main play
// file, edits the menu editions and saves the menu into the main play file.
//
// The page object is made once at start-up and binds to the main window's controls when its
// settings have been read (InitGUI). It shares the analysis with the worker, so Reset can let
// go of it at any time; it then waits for the stopped worker, which never takes long.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "mkvtools/MkToolsTool.h"
#include "mkvtools/menu/MenuControls.h"
#include "model/mkvtoolnix/PropEditThread.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTreeView;

namespace quillon {

class TLabeledEdit;
class TMatroskaLinking;
class TMenuEdition;
class TMenuFile;
class TNewMainPlayFile;
class TMenuSourceModel;
class TMenuThread;
class TMenuTreeModel;
class TPageControl;
class TPanel;
class TSpeedButton;

class TMT_Menu : public TMkToolsTool, public TMatroskaTool, public TMenuBuilderTool, public TFilesDropTarget {
  Q_OBJECT
public:
  // The tool works the controls of `window`'s part and reads the window's `options`.
  TMT_Menu(TFrm_uvo *window, const TWindowOptions &options);
  ~TMT_Menu() override;

  // ---- Source and analysis
  void SourceChange();
  void SourceFolderClick();
  void SourceFilesClick();
  void DropFiles(const QStringList &paths);
  void LinkingModeChange();
  void Start();
  void AnalysisDone(bool success);
  void Reset();
  // A running analysis ends as Reset ends it (the page's long-runs role).
  void StopRuns() override;
  void VideoPlay() override;
  void MainPlayFile(bool open);
  // ---- Linking
  void HardLinkOptionChange();
  void SetHardLinking();
  void DeleteHardLinking();
  void SimpleChaptersChange();
  void CreateSimpleMediumLinking();
  void LoadResultsIntoEditors();
  QString FileEditionsText(int fileIndex) const;
  // ---- Menu editor
  void AddEdition();
  void AddFileToEdition();
  void EditionNameChange();
  void EditionNameFavorites();
  void EditionNameEdit(bool load);
  void SetDefaultEdition();
  void EditionRepeatChange();
  void FileEditionChange();
  void FileEditionAll(bool all);
  void DeleteMenuElement();
  void ClearMenu();
  void AutoTasksChange();
  void AutoTasksRun(bool allFiles);
  void SaveMenu();
  void RestoreMenuTree();
  // The help of the linking-mode box: what the chosen mode does.
  QString LinkingModeHelp() const;
  // A key pressed on one of the page's controls: runs the hotkey command bound to it.
  bool HandleHotKey(QObject *sender, int &key, Qt::KeyboardModifiers shift);
  bool BarButtonEnabled(const TSpeedButton *button) const override;
  // ---- The page.
  bool HandlePageKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) override {
    return HandleHotKey(sender, key, shift);
  }

  // ---- The control bar's buttons (they build the page first)
  void StartTool() override;
  void ResetTool() override;
  void AddToolEdition() override;
  void AddToolPart() override;
  void UseMainPlayFile(bool open) override;
  void TakeDroppedFiles(const QStringList &fileNames) override;

  // ---- State
  bool Updating = false;
  bool Busy = false;
  bool SourceIsFileList = false;
  QStringList SourceFiles;
  bool SourceIsMenuConfig = false;
  TMenuEdition *CurrentEdition = nullptr;
  TMenuFile *CurrentEntry = nullptr;

  TMatroskaLinking *Linking() const { return m_linking.get(); }
  bool Analysing() const;
  int FocusedSourceIndex() const;
  TMenuSourceModel *SourceModel() const { return m_sourceModel; }

signals:
  // The analysis ended (successfully or not) and the page shows its result.
  void analysisEnded(bool success);

private:
  TEditorRoles editorRoles() override;
  void takeControls() override;
  void connectControls() override;
  void putSettings() override;
  void recaption() override;
  void applyBarButtons() override;
  void setSourceControls(bool enabled);
  void setMenuControls(bool open);
  void sourceFocusChanged();
  void menuFocusChanged();
  void focusMenuNode(int edition, int entry);
  void fillFileEditionCombo(QComboBox *combo, int fileIndex, bool withDefault);
  void finishWorker();
  bool mode(int linkingMode) const;
  // Writes into the Matroska files off the window's thread (the shared run of writes: status
  // line, Stop, one run at a time, files put back after a failed write); `onEnd` follows when
  // all ended, with what became of each file when not all were done, as long as the page still
  // holds the same analysis. Several writes are the files of a hard linking, each reported file
  // by file; `made`, when given, is the main play file the run makes first, which stays only
  // when every write ended well.
  void runLinkingWrite(std::vector<TMatroskaWrite> writes, std::shared_ptr<TNewMainPlayFile> made,
                       std::function<void(bool done, const QString &failure)> onEnd);
  void setHardLinks(bool deleteLinks);
  // Writes the main play file's chapters and tags; `doneText` reports a good end.
  void applyMainPlayFile(const QString &doneText);
  void showLinkingError();

  std::shared_ptr<TMatroskaLinking> m_linking;
  QPointer<TMenuThread> m_worker;
  TMenuSourceModel *m_sourceModel = nullptr;
  TMenuTreeModel *m_menuModel = nullptr;

  // The page's controls, from the window once the page is bound.
  const TMkToolsMenuControls *m_ui = nullptr;
};

}  // namespace quillon
