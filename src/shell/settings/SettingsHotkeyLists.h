// The "Hotkeys" sheet of the settings page: the list of global shortcuts (one row per entry of the
// hotkeys store, in order) and the tree of component hotkeys (group, component, command), both
// edited through the shortcut capture of the dialog service; and the routine that puts a global
// shortcut on its menu item or action.
#pragma once

#include <QAbstractItemModel>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

namespace quillon {

class THotKeys;
class TFrm_uvo;

// The readable text of a stored key with its modifiers, as both lists show it ("Shift + Ctrl +
// S"); empty for key 0.
QString HotkeyKeyText(quint16 key, Qt::KeyboardModifiers shift);

// The modifiers stored with an entry of the hotkeys data ("SHIFT", "CTRL", "ALT").
Qt::KeyboardModifiers EntryModifiers(const nlohmann::ordered_json &entry);
quint16 EntryKey(const nlohmann::ordered_json &entry);

// Sets key and modifiers of a command entry of the component hotkeys. With `sameGroup` and a
// non-empty group sign, every command entry of the document with the same sign gets them too.
// Returns the number of entries changed.
int SetComponentHotkey(nlohmann::ordered_json &document, nlohmann::ordered_json &entry, quint16 key,
                       Qt::KeyboardModifiers shift, bool sameGroup);

// The caption number of a group or component name of the hotkeys file; -1 for another name.
int HotkeyGroupCaptionID(const QString &group);
int HotkeyComponentCaptionID(const QString &component);

// The component hotkeys of the store as a tree of three levels over the store's data: group,
// component, command; columns command, hotkey, group sign. Cell texts are read from the data
// whenever the view asks, so a changed key shows at the next paint.
class THotkeyTreeModel : public QAbstractItemModel {
  Q_OBJECT
public:
  explicit THotkeyTreeModel(QObject *parent = nullptr);

  // Builds the nodes from the store (none without one).
  void Rebuild(THotKeys *store);
  // Tells the views that every text may have changed (new keys, another language).
  void Refresh();
  // The command entry of a node, nullptr for groups and components.
  nlohmann::ordered_json *CommandEntry(const QModelIndex &index) const;
  int Level(const QModelIndex &index) const;

  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  struct Node {
    int parent = -1;  // node index, -1 for a group
    int row = 0;
    int level = 0;
    int captionId = -1;
    int icon = -1;
    nlohmann::ordered_json *entry = nullptr;  // commands only
    std::vector<int> children;
  };
  const Node *node(const QModelIndex &index) const;

  std::vector<Node> m_nodes;
  std::vector<int> m_groups;
};

// ---- The sheet's controls (on the settings page of `window`)

// Builds the global list and, when `full`, the component tree; without `full` only the global
// rows are captioned again (after a change of the interface language).
void BuildHotkeyList(TFrm_uvo &window, bool full);
// Edits or clears the focused command of the component tree (groups and components: nothing).
void EditComponentHotkey(TFrm_uvo &window);
void ClearComponentHotkey(TFrm_uvo &window);
// Edits or clears the selected global shortcut.
void EditGlobalShortcut(TFrm_uvo &window);
void ClearGlobalShortcut(TFrm_uvo &window);
// Connects the two lists' double clicks and key releases to the routines above.
void WireHotkeyLists(TFrm_uvo &window);

}  // namespace quillon
