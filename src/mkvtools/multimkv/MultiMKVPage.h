// The multi-file page ("Multi-MKV", editor code 10) of the Matroska tools: takes a Matroska
// file, analyses it with the model (TMultiMKV), lets the user build editions from its parts
// (create mode) or choose editions to split out (split mode), writes the result, restores the
// backups, and joins the Matroska files of a folder. Splits and joins run on a worker thread
// (TMT_MultiMKVThread) whose reports arrive here queued on the main thread.
//
// The page object is made once at start-up and binds to the main window's controls when its
// settings have been read (InitGUI).
#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "mkvtools/MkToolsTool.h"
#include "mkvtools/multimkv/MultiMKVControls.h"
#include "services/mkvtools/multimkv/MultiMKVWorker.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/tabs/TabChanges.h"
#include "shell/texts/Recaptioned.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMimeData;
class QPlainTextEdit;
class QTreeView;

namespace quillon {

class TLabeledEdit;
class TMkChapters;
class TMkTags;
class TMultiEdition;
class TMultiMKV;
class TMultiMKVEditionsModel;
class TMultiMKVPartsModel;
class TPanel;
class TSegmentPart;
class TSpeedButton;

class TMT_MultiMKV : public TMkToolsTool,
                     public TRecaptioned,
                     public TMatroskaTool,
                     public TMultiMKVTool,
                     public TFilesDropTarget {
  Q_OBJECT
public:
  // The tool works the controls of `window`'s part and reads the window's `options`.
  TMT_MultiMKV(TFrm_uvo *window, const TWindowOptions &options);
  ~TMT_MultiMKV() override;

  // The captions that follow its state, set again on a language switch.
  TTextSection RecaptionedSection() const override { return TTextSection::MkTools; }
  void RecaptionStates() override;

  // ---- Operations (the window's handlers and the control bar call these)
  void Start();
  void Reset();
  void SplitChange(bool split);
  void PathMKVChange();
  void PathMKVMouseUp(bool rightButton);
  void EndTimeMKVChange();
  // Adds a new edition of the given part rows (none given: the selected rows of the parts tree).
  void AddEdition(QList<int> partRows = {});
  void AddPart(QList<int> partRows = {});
  void EditionNameChange();
  void EditionNameFavorites();
  void SetDefaultEdition();
  void DeleteElement();
  void ClearEditions();
  void ChapOptionsChange();
  void ChapterXMLChange();
  void ChapterXMLClick();
  void SplitOptionsChange();
  void CreateClick();
  void ChaptersApplied();
  void Undo(bool restart);
  void VideoPlay() override;
  void Join();
  // A running join or split ends as the join button's stop ends it; returns once the worker has
  // ended (the window closes; the page's long-runs role).
  void StopRuns() override;
  void DropFile(const QString &fileName);
  bool BarButtonEnabled(const TSpeedButton *button) const override;
  // ---- The page; the kit sends it no keys.
  bool HandlePageKey(QObject *, int &, Qt::KeyboardModifiers) override { return false; }

  // ---- The control bar's buttons (they build the page first)
  void StartTool() override;
  void ResetTool() override;
  void AddToolEdition() override;
  void AddToolPart() override;
  void RestoreBackups(bool analyseAgain) override;
  void JoinFiles() override;
  // Takes the first name.
  void TakeDroppedFiles(const QStringList &fileNames) override;

  // ---- Moving in the editions tree (drag and drop)
  bool CanDrop(const QMimeData *data, int row, const QModelIndex &parent) const;
  bool Drop(const QMimeData *data, int row, const QModelIndex &parent);
  void MoveEdition(int from, int to);
  void MovePart(int edition, int from, int to);

  // ---- State
  bool Updating = false;
  QString ChapterXML;
  bool SplitMode = false;
  TMultiEdition *FocusedEdition = nullptr;
  QPersistentModelIndex FocusedEditionNode;
  TSegmentPart *FocusedPart = nullptr;
  QString OutputLines;  // mkvmerge's output of the current job (its tail)

  QString PathMKV() const;
  TMultiMKV *Model() const { return m_model.get(); }
  bool JobRunning() const { return m_worker != nullptr; }
  bool JoinRunning() const { return m_joinRunning; }
  TMultiMKVEditionsModel *EditionsModel() const { return m_editions; }
  TMultiMKVPartsModel *PartsModel() const { return m_parts; }

signals:
  // A split or join has ended and the page shows its result.
  void jobEnded();

private:
  bool askOverBackup(const QString &text, const QString &goOn) const;
  TEditorRoles editorRoles() override;
  void takeControls() override;
  void connectControls() override;
  void putSettings() override;
  void recaption() override;
  void applyBarButtons() override;
  void setSourceControls(bool enabled);
  void fillEditionsTree();
  void focusEditionNode(const QModelIndex &index);
  void editionsFocusChanged(const QModelIndex &current);
  QList<int> selectedPartRows() const;
  bool canStartJob() const;
  // Starts the job; `outputs` are the final files it writes, whose open tabs are told of the
  // write once it has ended (as `writer`'s).
  void startWorker(TMultiMKVJob job, const QStringList &outputs, const QString &writer);
  // Tells the tabs of the files the job changed that this page wrote them.
  void noteWrittenOutputs();
  void finishWorker();
  void onLogLine(const QString &text, bool replaceLast);
  void onOutput(const QString &text);
  void onJobEnded(TJobOutcome outcome);
  void onJoinEnded(int exitCode, bool stopped, const QString &errorText);
  // Opens the file a join wrote; when no program opens it, says that the join succeeded and,
  // apart, why the file was not opened.
  void OpenJoinedFile(bool warnings);
  void onSplitEnded(bool stopped);
  void setJoinButton(bool running);
  void setTimeEditColor(bool error);
  // The end-time edit ends: a refused text gives way to the end time from before the edit.
  void leaveEndTime();
  // Why the end time shown is refused, or empty when it is taken (or not in use).
  QString endTimeRefusal() const;
  // Names in the status bar the parts that cannot be written (TMultiMKV::BrokenParts).
  void warnBrokenParts();
  void setDefaultButton();

  std::unique_ptr<TMultiMKV> m_model;
  TMultiMKVPartsModel *m_parts = nullptr;
  TMultiMKVEditionsModel *m_editions = nullptr;
  QPointer<TMT_MultiMKVThread> m_worker;
  bool m_joinRunning = false;
  // The final files of the running job with their state before it, and the job's name.
  std::vector<std::pair<QString, TFileStamp>> m_outputsBefore;
  QString m_outputsWriter;
  // The end time of a model before the edit going on in its field began.
  struct TEndTimeBeforeEdit {
    const TMultiMKV *model = nullptr;
    int64_t ns = 0;
  };
  std::optional<TEndTimeBeforeEdit> m_endTimeBeforeEdit;

  // Controls
  // The page's controls, from the window once the page is bound.
  const TMkToolsMultiMKVControls *m_ui = nullptr;
};

}  // namespace quillon
