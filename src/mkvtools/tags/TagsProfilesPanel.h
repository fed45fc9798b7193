// The tag profiles panel (the sheet beside the tags edit sheet): the list of the profiles of
// the store, the selected profile's content, saving the current tab as a new profile,
// renaming, reordering and deleting profiles, and applying a profile to the current tab or all
// tabs, either as values onto the existing structure ("apply") or as new Tags groups
// ("append"). A drop-down list of ten toggles chooses which values "apply" copies.
#pragma once

#include "mkvtools/tags/TagsEditorControls.h"
#include "services/mkvtools/tags/TagsProfilesStore.h"
#include "shell/app/AppCore.h"
#include "shell/app/TagsProfilesHost.h"
#include "shell/window/ProfilesListView.h"
#include "shell/window/WindowHosts.h"

#include <QComboBox>
#include <QPointer>
#include <QTreeView>

#include <memory>

class QAbstractListModel;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace quillon {

class TFrm_uvo;
class TLabeledEdit;
class TMT_Tags;
class TSpeedButton;

// The list of profiles: drags reorder its rows; drops from elsewhere are refused.
class TTagsProfilesTree : public TProfilesListView {
  Q_OBJECT
public:
  explicit TTagsProfilesTree(QWidget *parent = nullptr);

protected:
  void startDrag(Qt::DropActions supportedActions) override;
  bool canDrop(QDropEvent *event) override;
  void drop(QDropEvent *event) override;

private:
  // The row under the pointer (the last row over empty space) and whether the drop is above
  // or below it; false for a drag from elsewhere.
  bool dropTarget(QDropEvent *event, int &row, int &side) const;
};

// The use-values list: a combo box shown only as its drop-down list. A click on an item's
// check area toggles its value and keeps the list open; any other click closes it.
class TUseTagValuesBox : public QComboBox {
  Q_OBJECT
public:
  explicit TUseTagValuesBox(QWidget *parent = nullptr);
  void hidePopup() override;
};

class TUseTagValues_PoM : public QObject {
  Q_OBJECT
public:
  explicit TUseTagValues_PoM(TUseTagValuesBox *box);
  // Shows the list for `values` beside `anchor` and drops it down.
  void Show(TUseTagValues &values, QWidget *anchor);
  // Toggles the value of an item (0..9) and its icon.
  void Toggle(int item);
  void UpdateIcons();

  TUseTagValues *Values = nullptr;
  QPointer<TUseTagValuesBox> ComboBox;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

// The flag of `values` that item 0..9 of the use-values list toggles (nullptr outside).
bool *UseTagValuesFlag(TUseTagValues &values, int item);

class TMkTagsProfiles : public QObject, public TTagsProfilesHost {
  Q_OBJECT
public:
  // Works the profiles sheet of the tags editor's controls and reads the store from Folder();
  // profiles apply to the tabs of `editor` (none without one), which owns the panel (else
  // `window`); keys of its list and name edit reach the key handler of `window` (none without one).
  // Its messages take the colours of the window's `options`.
  TMkTagsProfiles(const TMkToolsTagsControls &controls, TMT_Tags *editor, TFrm_uvo *window,
                  const TWindowOptions &options);
  ~TMkTagsProfiles() override;

  // The profiles folder (the "Folder" setting of "Matroska_Tags_Profiles"; SetTagsProfilesFolder
  // sets another one and reloads an open panel).
  static QString Folder();

  void Show();
  void Reload() override;
  void ApplyProfile(bool useLast);
  void AppendProfile(bool useLast);
  void RenameProfile(const QString &name);
  void AddProfile();
  void DeleteProfile();
  bool ValidateName(const QString &name);
  // The panel's keys (group "Matroska Tags Profile"); true when a command ran.
  bool HotKeys(QObject *sender, int &key, Qt::KeyboardModifiers shift);
  bool OwnsComponent(const QObject *component) const;
  // Reordering by drag and drop: the row under the pointer (-1: empty space) and the side
  // (-1 above, 0 on, 1 below).
  int DropPosition(int target, int side) const;
  bool CanDrop(int target, int side) const;
  void DropProfile(int target, int side);
  // The focused row (its profile shown) or none.
  void FocusRow(int row);
  // The use-values list for `values`, dropped down beside the apply button.
  void ShowUseTagValuesList(TUseTagValues &values);

  std::unique_ptr<TMatroskaTagsProfiles> Store;
  TMatroskaTagsProfile *SelectedProfile = nullptr;
  TMatroskaTagsProfile *LastUsedProfile = nullptr;
  int SelectedIndex = -1;
  bool AllTabs = false;
  std::unique_ptr<TUseTagValues> UseTagValues;

private:
  void focusChanged(int row);
  void rowsChanged();
  TMatroskaTagsProfile *chooseProfile(bool useLast);

  QPointer<TMT_Tags> m_editor;
  const QPointer<TFrm_uvo> m_window;  // its results show in this window's status bar
  const TWindowOptions &m_options;
  const TMkToolsTagsControls &m_controls;
  const TTagsProfilesSheet &m_ui;
  // The list as long as it exists: the window may free it before the panel.
  QPointer<TTagsProfilesTree> m_list;
  QPointer<TUseTagValues_PoM> m_useValuesList;
  QAbstractListModel *m_model = nullptr;
  bool m_opened = false;
  TServedHost<TTagsProfilesHost> m_served;
};

// Makes the panel on first use, on the Matroska tools page of `window` for the tags editor
// `editor` (a failure shows the error and leaves none), and shows it. Returns the one panel,
// nullptr when there is none.
TMkTagsProfiles *OpenTagsProfiles(TFrm_uvo *window, TMT_Tags *editor, const TWindowOptions &options);

}  // namespace quillon
