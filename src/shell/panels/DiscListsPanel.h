// The disc lists panel of the auxiliary window: the Blu-ray playlists and the DVD titles the user
// opened, on two pages, with the hide filters, the clip and last-chapter rules, the three loads of
// each page into the active editor and the three load options.
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QTreeView>

#include "services/panels/DiscLists.h"
#include "shell/panels/DiscFilesSheet.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace quillon {

class TFrm_DFF;
class TSpeedButton;

// VST_DF_Bluray: one row per visible playlist, read from the disc lists' rows.
class TMplsListModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TMplsListModel(TDisc_Files &disc, QObject *parent = nullptr);
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void Reset();
  // The marks of loaded playlists changed (a loaded row shows a tick and says so in its hint).
  void MarksChanged();

private:
  TDisc_Files &m_disc;
};

// VST_DF_DVD: one node per shown title-set file with one child per title.
class TTitleTreeModel : public QAbstractItemModel {
  Q_OBJECT
public:
  explicit TTitleTreeModel(TDisc_Files &disc, QObject *parent = nullptr);
  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void Reset();
  // The marks of loaded titles changed.
  void MarksChanged();

private:
  TDisc_Files &m_disc;
};

// The trees of the panels: report mouse releases with the button code (0 left, 1 right, 2 middle).
class TPanelTreeView : public QTreeView {
  Q_OBJECT
public:
  explicit TPanelTreeView(QWidget *parent = nullptr);
signals:
  void mouseUp(int button, QPoint point);

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
};

// Builds Pan_DiscFiles with its components inside `parent`.
TDiscFilesSheet BuildDiscFilesPanel(QWidget *parent);
// Declares the captions of the panel's controls (PageCaptions.h); called as it is built.
void DeclareSheet(const TDiscFilesSheet &sheet);

class TDiscFilesPanel : public QObject {
  Q_OBJECT
public:
  TDiscFilesPanel(TFrm_DFF *window, const TDiscFilesSheet &ui);

  // The openers: the files of a load batch read anew (and loaded at once as the load option
  // says), or with `showOnly` the lists held. `silent` reads and loads titles without showing
  // the window (a batch that also holds playlists shows those).
  void OpenMplsList(const QStringList &files, bool showOnly);
  void OpenIFOList(const QStringList &files, bool showOnly, bool silent);

  void ShowDiscPanel();
  // 1 Blu-ray playlists, 2 DVD titles.
  void SetDiscPage(int mode);
  void FillMplsTree();
  void FillIFOTree();

  // The loads of the page shown, as the buttons, hotkeys and a right-button release run them.
  void LoadSelectedClick();
  void LoadVisibleClick();
  void LoadAllClick();
  void AutoLoadClick();
  void DelFilesClick();
  void AutoExitClick();
  // The hotkey commands of the panel; true when the command is one of them.
  bool RunCommand(const QString &command);

  // 0 no page chosen yet, 1 Blu-ray playlists, 2 DVD titles.
  int DiscListMode() const { return m_mode; }
  TDisc_Files &Disc() { return m_disc; }
  TPanelTreeView *BlurayView() const { return m_ui.VST_DF_Bluray; }
  TPanelTreeView *DvdView() const { return m_ui.VST_DF_DVD; }

private:
  void initialise();
  void recaption();
  void showAutoLoad();
  void selectFirst(TPanelTreeView *view);
  void updateCounts();
  void report(const TDiscLoadResult &result);
  // Asks before loading again what was loaded before: `loaded` of `total` targets were. Returns
  // false when nothing is to be loaded; `skipLoaded` then tells whether to leave those out.
  bool confirmLoad(int loaded, int total, const QString &name, bool &skipLoaded) const;
  TDiscLoadContext loadContext() const;
  // With a disc page active the lists choose a disc instead of chapters: the focused entry's
  // (or else the first entry's) disc opens on the page of its kind. False when no disc page is
  // active.
  bool openOnDiscPage();
  bool discPageActive() const;
  // The file of the focused entry of the list shown (or else of its first entry), empty when
  // the list is empty.
  QString chosenDiscFile() const;
  void showModal();
  void filterChecked(QCheckBox *box, bool *flag, bool bluray, bool dvd);
  void filterNumber(QComboBox *box, int *number, QCheckBox *option, bool strict);
  void m2tsChecked(QCheckBox *box, bool *flag);

  TFrm_DFF *m_window;
  const TDiscFilesSheet m_ui;
  TDisc_Files m_disc;
  int m_mode = 0;
  TMplsListModel *m_mplsModel = nullptr;
  TTitleTreeModel *m_titleModel = nullptr;
};

}  // namespace quillon
