// The disc title profiles panel: the stored profiles of the current page's disc kind, each marked
// with a picture that tells how well it fits the current title, the tracks of the focused one,
// reordering by drag and drop, renaming, deleting and applying. Shown modally by the DVD and
// Blu-ray pages; after it closes the page reads Applied and Chosen and saves the store.
#pragma once

#include "services/disc/profiles/DiscTitleProfiles.h"
#include "shell/window/PageControls.h"
#include "shell/window/ProfilesListView.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QPointer>
#include <QTreeView>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace quillon {

class TLabeledEdit;
class TPanel;
class TSpeedButton;
class TDiscTitleProfiles;
class TDisc_Title_Profiles;

// Where a dragged profile is dropped relative to the node under the pointer.
enum class TProfileDropMode { Above, Below, OnNode, NoNode };

// The tree of profiles (VST_DiscTitleProfiles): a right or middle press selects the node under
// the pointer first; releases report the button; drops go to the panel's controller.
class TDiscTitleProfilesTree : public TProfilesListView {
  Q_OBJECT
public:
  explicit TDiscTitleProfilesTree(QWidget *parent = nullptr);
  // The controller the tree's drops go to, which shares the tree's window.
  void SetPanel(TDisc_Title_Profiles *panel) { m_panel = panel; }
signals:
  void mouseUp(int button);  // 0 left, 1 right, 2 middle
  void keyPressed(int key, Qt::KeyboardModifiers modifiers);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  bool canDrop(QDropEvent *event) override;
  void drop(QDropEvent *event) override;

private:
  bool dropTarget(QDropEvent *event, int &target, TProfileDropMode &mode);

  TDisc_Title_Profiles *m_panel = nullptr;
};

// One row per profile of the store's current list.
class TDiscTitleProfilesModel : public QAbstractListModel {
  Q_OBJECT
public:
  // The picture number of a row (ImL_16), -1 for none.
  static constexpr int ImageIndexRole = Qt::UserRole + 1;

  TDiscTitleProfilesModel(const TDiscTitleProfiles *store, const bool *updating, QObject *parent);
  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  QStringList mimeTypes() const override;
  QMimeData *mimeData(const QModelIndexList &indexes) const override;
  // Drops are handled by the controller; the model itself never moves rows.
  bool dropMimeData(const QMimeData *, Qt::DropAction, int, int, const QModelIndex &) override {
    return false;
  }

  void Reset();
  void RowsChanged();

private:
  const TDiscTitleProfiles *m_store;
  const bool *m_updating;
};

// The picture of a rating: 63 a perfect fit, 120 to 125 ever worse, none when not rated.
int MismatchImageIndex(uint8_t mismatch);

// The panel's controls, named as the controls are.
struct TDiscTitleProfilesSheet {
  TControlRef<TPanel> Pan_DiscTitleProfiles;
  TControlRef<TDiscTitleProfilesTree> VST_DiscTitleProfiles;
  TControlRef<TSpeedButton> SpB_DTProfiles_Add;
  TControlRef<TLabeledEdit> LaE_DTProfiles_Name;
  TControlRef<TSpeedButton> SpB_DTProfiles_ChangeName;
  TControlRef<QLabel> Lbl_DTProfiles_Tracks;
  TControlRef<QPlainTextEdit> Mem_DTProfiles_Tracks;
};

// Builds the panel Pan_DiscTitleProfiles with its components inside `parent`.
TDiscTitleProfilesSheet BuildDiscTitleProfilesPanel(QWidget *parent);
// Declares the captions of the panel's controls (PageCaptions.h); called as it is built.
void DeclareSheet(const TDiscTitleProfilesSheet &sheet);

// The controller of the panel over the store.
class TDisc_Title_Profiles : public QObject {
  Q_OBJECT
public:
  // Makes the window holding the panel and the store in `folder` (the writable home).
  explicit TDisc_Title_Profiles(const QString &folder, QWidget *windowParent = nullptr);
  ~TDisc_Title_Profiles() override;

  bool Updating = false;
  TDiscTitleProfilesTree *Tree = nullptr;
  TSpeedButton *ChangeNameButton = nullptr;
  TSpeedButton *AddButton = nullptr;
  std::unique_ptr<TDiscTitleProfiles> Store;
  int PageCode = 0;  // editor code the list was loaded for: 6 Blu-ray, 7 DVD
  bool Applied = false;
  TTitleProfile *Current = nullptr;
  TTitleProfile *Chosen = nullptr;

  // Loads the page's list (unless it is loaded already), adds `profile` at the top in add mode
  // (the store then owns it), rates every profile against it and fills the tree. False with
  // the store's ErrorText when the list cannot be loaded.
  bool ShowProfiles(std::unique_ptr<TTitleProfile> profile, bool addMode, int page);
  bool SaveProfiles() { return Store->SaveProfiles(); }
  // Adds the title the panel was opened for as a new profile at the top and focuses its name
  // for renaming; once per opening, and only when the panel was opened for a title.
  void AddTitleProfile();
  void DeleteProfile();
  void ApplyProfile();
  void ChangeProfileName();
  // Moves the focused profile as a drop on the node `target` (ignored for NoNode) would.
  void DropProfile(int target, TProfileDropMode mode);
  // Whether such a drop moves anything.
  bool CanDrop(int target, TProfileDropMode mode) const;
  // The tracks of the profile at an index, one line each, joined by CR LF.
  QString TrackMemoText(int index) const;

  QDialog *Window() const { return m_window; }
  TDiscTitleProfilesModel *Model() const { return m_model; }
  int FocusedIndex() const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::unique_ptr<TTitleProfile> m_candidate;  // the title the panel was opened for, not yet added
  void focusRow(int row);
  void onCurrentChanged(const QModelIndex &current);
  void onMouseUp(int button);
  void onKey(const QString &component, int key, Qt::KeyboardModifiers modifiers);
  int dropIndex(int target, TProfileDropMode mode) const;
  void applyCaptions();

  QDialog *m_window = nullptr;
  // The panel's controls (made with the window).
  std::optional<TDiscTitleProfilesSheet> m_ui;
  TDiscTitleProfilesModel *m_model = nullptr;
  QLineEdit *m_nameEdit = nullptr;  // the edit inside the name field
};

// The panel the DVD and Blu-ray pages share: the composition makes one for a window and hands it
// to both pages. Its controller and window are made on the first showing and go with it.
class TSharedTitleProfiles final : public QObject {
public:
  TSharedTitleProfiles() = default;
  ~TSharedTitleProfiles() override { Free(); }

  // The controller (nullptr before the first showing).
  TDisc_Title_Profiles *Panel() const { return m_panel.data(); }
  // Shows the profiles for the disc page of `editorCode` (6 or 7) modally, making the controller
  // on first use over `window`; shows the store's error text instead when the list cannot be
  // loaded. In add mode the store takes `profile`; otherwise it only serves as the reference of
  // the rating.
  void Show(std::unique_ptr<TTitleProfile> profile, bool addMode, int editorCode, QWidget *window);
  // Frees the controller and its window; the next showing makes them anew.
  void Free();

private:
  QPointer<TDisc_Title_Profiles> m_panel;
};

}  // namespace quillon
