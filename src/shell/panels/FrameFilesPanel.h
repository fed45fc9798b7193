// The frame-based files panel of the auxiliary window: the files waiting in SourceFPS() for the
// frame rate of their source video, the rate box, the three loads into the active editor and
// the three options (direct load, remove after load, exit after load).
#pragma once

#include <QAbstractTableModel>
#include <QObject>
#include <QSet>
#include <QTreeView>

#include "model/time/FrameRates.h"
#include "shell/panels/FrameFilesSheet.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;

namespace quillon {

class TFrm_DFF;
class TSimpleChaps;
class TSourceFPS;
class TSpeedButton;
struct TFrameFilesResult;

// One row per waiting file, read from the list itself; the rows' check marks live here and are
// kept in step with the list: rows are only taken out through TakeOut.
class TFrameFilesModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // The check image of a row (ImL_16): 5 checked, 7 unchecked.
  static constexpr int CheckImageRole = Qt::UserRole + 1;

  explicit TFrameFilesModel(TSourceFPS &files, QObject *parent = nullptr);
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // One unchecked row per entry of the list.
  void Refill();
  // Whether the list changed since the rows were made.
  bool Stale() const;
  bool Checked(int row) const;
  void ToggleChecked(int row);
  // Takes the entry out of the list with its row.
  std::unique_ptr<TSimpleChaps> TakeOut(int row);
  // Files of the list loaded from the panel are marked (a tick and a hint); loading one again
  // is asked first. A new list (Refill) starts without marks.
  void MarkLoaded(const QString &fileName);
  bool Loaded(int row) const;

private:
  TSourceFPS &m_files;
  std::vector<bool> m_checked;
  QSet<QString> m_loaded;
  uint64_t m_generation = 0;
};

// The file list (LiV_Frames_Files): reports mouse presses with the button and the point.
class TFrameFilesView : public QTreeView {
  Q_OBJECT
public:
  explicit TFrameFilesView(QWidget *parent = nullptr);
signals:
  void mouseDown(int button, QPoint point);

protected:
  void mousePressEvent(QMouseEvent *event) override;
};

// Builds Pan_FrameFiles with its components inside `parent`.
TFrameFilesSheet BuildFrameFilesPanel(QWidget *parent);
// Declares the captions of the panel's controls (PageCaptions.h); called as it is built.
void DeclareSheet(const TFrameFilesSheet &sheet);

class TFrameFilesPanel : public QObject {
  Q_OBJECT
public:
  TFrameFilesPanel(TFrm_DFF *window, const TFrameFilesSheet &ui);

  // The opener (see TFrm_DFF::ShowFrameFiles).
  void ShowFrameFiles(bool showOnly);

  // The three loads and the options, as the bar buttons and hotkeys run them.
  void SelectedClick();
  void CheckedClick();
  void AllClick();
  void DirectLoadClick();
  void DelAfterLoadClick();
  void AutoExitClick();
  void SourceFPSChange();
  // A press on the list: a right press on a row or any press on the check column toggles it.
  void FilesMouseDown(int button, QPoint point);
  // The hotkey commands of the panel; true when the command is one of them.
  bool RunCommand(const QString &command);

  FrameRate SourceRate() const { return m_rate; }
  TFrameFilesModel *Model() const { return m_model; }
  TFrameFilesView *View() const { return m_ui.LiV_Frames_Files; }
  // The source frame rate list, which the shell fills anew with the other frame rate lists.
  QComboBox *SourceFpsBox() const { return m_ui.CoB_Frames_SourceFPS; }

private:
  void initialise();
  void recaption();
  void report(const TFrameFilesResult &result);
  void selectRow(int row);
  // Load-all: by a click (which asks before loading again what was loaded) or at once.
  void loadAll(bool askFirst);
  // Whether the rate in force gives a waiting file times past the largest one or puts its
  // different marks at one time (files may have come after the rate was taken): then the box is
  // marked, the status bar says why, and nothing is loaded.
  bool rateRefused();
  // The edit of the rate ends (the box is left, or a load runs): a refused text gives way to the
  // rate in force.
  void leaveRate();
  // The rows a load would take with `checkedOnly`, and how many of them were loaded before.
  void countTargets(bool checkedOnly, int &total, int &loaded) const;

  TFrm_DFF *m_window;
  const TFrameFilesSheet m_ui;
  TFrameFilesModel *m_model = nullptr;
  FrameRate m_rate = DefaultFrameRate;
  // The rate in force when the edit going on in the box began; a refused text gives it back.
  struct TRateBeforeEdit {
    FrameRate rate;
    QString text;
  };
  std::optional<TRateBeforeEdit> m_rateBeforeEdit;
  bool m_rateRefused = false;  // the box shows a refused text
  bool m_restoringRate = false;
};

}  // namespace quillon
