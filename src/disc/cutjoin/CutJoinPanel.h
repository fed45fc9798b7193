// The cut-and-join panel of the auxiliary window: the cut mode, the cut times, the parts they
// make and which of them are joined, and the key frames of a DGIndexNV index that help to put
// cut times on frame boundaries. The DVD and Blu-ray pages open it for one title's plan after
// they filled the plan's source fields; the panel edits that plan in place.
//
// The lists are views over the plan itself. Indexing runs on a TDGIndexNVThread that reaches
// the panel only through queued signals; closing the panel stops a run that is still going,
// so no run ends into a plan its title may have freed meanwhile.
#pragma once

#include "model/base/JobThread.h"
#include "shell/window/PageControls.h"

#include <QAbstractTableModel>
#include <QObject>
#include <QPointer>
#include <QTreeView>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace quillon {

class TCutting_Join;
class TDGIndexNVThread;
class TFrm_DFF;
class TLabeledEdit;
class TSpeedButton;

// One model for the panel's three lists, each reading the plan directly.
class TCutJoinListModel : public QAbstractTableModel {
  Q_OBJECT
public:
  enum class Kind { CutTimes, Parts, KeyFrames };
  // The picture number (ImL_16) of a cell, -1 for none.
  static constexpr int ImageIndexRole = Qt::UserRole + 1;

  TCutJoinListModel(Kind kind, QObject *parent);
  void SetPlan(const TCutting_Join *plan);
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The plan changed: every row is read again.
  void Reset();
  void Repaint();

private:
  int imageIndex(const QModelIndex &index) const;

  Kind m_kind;
  const TCutting_Join *m_plan = nullptr;
};

// The lists of the panel: a right press focuses the row under the pointer first; releases
// report the button (0 left, 1 right, 2 middle) and the point in the viewport.
class TCutJoinTree : public QTreeView {
  Q_OBJECT
public:
  explicit TCutJoinTree(QWidget *parent = nullptr);
signals:
  void mouseUp(int button, QPoint point);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
};

// The panel's controls, named as the controls are.
struct TCutJoinSheet {
  TControlRef<QLabel> Lbl_Cut_Join_Mode;
  TControlRef<QComboBox> CoB_Cut_Join_Mode;
  TControlRef<TSpeedButton> SpB_Cut_Join_OK;
  TControlRef<TSpeedButton> SpB_Cut_Join_Exit;
  TControlRef<QLabel> Lbl_Cut_Join_CutTimes;
  TControlRef<TCutJoinTree> VST_Cut_Join_CutTimes;
  TControlRef<TLabeledEdit> LaE_Cut_Join_CutTime;
  TControlRef<TSpeedButton> SpB_Cut_Join_CutTimeAdd;
  TControlRef<TSpeedButton> SpB_Cut_Join_CutTimeDel;
  TControlRef<QLabel> Lbl_Cut_Join_Parts;
  TControlRef<TCutJoinTree> VST_Cut_Join_Parts;
  TControlRef<QCheckBox> ChB_Cut_Join_PartsDirect;
  TControlRef<QCheckBox> ChB_Cut_Join_PartsAuto;
  TControlRef<TLabeledEdit> LaE_Cut_Join_NewPlaytime;
  TControlRef<QLabel> Lbl_Cut_Join_DGI_KeyFrames;
  TControlRef<TCutJoinTree> VST_Cut_Join_DGI_KeyFrames;
  TControlRef<TSpeedButton> SpB_Cut_Join_DGI_Load;
  TControlRef<TSpeedButton> SpB_Cut_Join_DGI_Create;
  TControlRef<TSpeedButton> SpB_Cut_Join_DGI_Exit;
};

// Declares the names of the panel's buttons that show no caption (PageDeclarations.h); called as
// the panel is built.
void DeclareSheet(const TCutJoinSheet &sheet);

// Fills the window's (empty) Pan_Cut_Join with its components.
TCutJoinSheet BuildCutJoinPanel(QWidget *panel);

class TCutJoin : public QObject {
  Q_OBJECT
public:
  // Builds the components into the window's panel; the controller is a child of the window.
  explicit TCutJoin(TFrm_DFF *window);
  // Stops a running indexer and waits for its end.
  ~TCutJoin() override;

  bool Updating = false;
  TCutting_Join *CuttingJoin = nullptr;  // the plan shown (owned by its title)
  bool IndexerRunning = false;
  bool StopRequested = false;

  // Shows the panel modally for the plan; returns when the window closes.
  void OpenPanel(TCutting_Join *plan);
  void Refresh();
  void ModeChange();
  void CutTimeAddClick();
  void CutTimeDelClick();
  void PartsDirectChange();
  void PartsAutoChange();
  void ExitClick();
  // The index file `fileName` (chosen in the open dialog when empty) into the key-frame list.
  void LoadDGIFile(const QString &fileName);
  // Starts DGIndexNV for the plan's video files: "-h" with the right button, "-e" otherwise.
  void CreateDGIFile(bool rightButton);
  // The stop button: the indexer ends at once, also while the program prints nothing.
  void StopIndexer();
  void PartsMouseUp(int button, QPoint point);
  void KeyFramesMouseUp(int button, QPoint point);

  TCutJoinListModel *CutTimesModel() const { return m_cutTimesModel; }
  TCutJoinListModel *PartsModel() const { return m_partsModel; }
  // The running indexer, nullptr when none runs.
  TDGIndexNVThread *Indexer() const;

signals:
  // The indexer's end was handled (the key frames loaded when it wrote the index).
  void IndexerFinished();

private:
  void initialise();
  void recaption();
  void showPlaytime();
  void partsChanged();
  void setListColor(QWidget *list, bool white);
  void onIndexerProgress(const QString &progress);
  void onIndexerEnded(TJobOutcome outcome);
  void onKeyFrameFocused(const QModelIndex &current);

  TFrm_DFF *m_window;
  QWidget *m_panel;
  // The panel's controls (built with the controller).
  std::optional<TCutJoinSheet> m_ui;
  TCutJoinListModel *m_cutTimesModel = nullptr;
  TCutJoinListModel *m_partsModel = nullptr;
  TCutJoinListModel *m_keyFramesModel = nullptr;
  QPointer<TDGIndexNVThread> m_indexer;
};

// The controller of the auxiliary window's panel, one of its children (nullptr before the
// panel's first opening).
TCutJoin *CutJoinOf(const TFrm_DFF *window);
// The pages' cutting buttons: shows the panel for the title's plan (making the auxiliary
// window and the controller when needed) and returns when it closes.
void OpenCutJoinPanel(TCutting_Join *plan);
// A running indexer ends as the panel's stop button ends it; returns once its thread has ended.
void StopCutJoinIndexer();

}  // namespace quillon
