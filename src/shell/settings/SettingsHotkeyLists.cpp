/*
 * Shows the hotkeys of the store's JSON document in two lists on the settings sheet, a flat one
 * for global shortcuts and a three-level tree for component hotkeys, and lets the user change or
 * clear them there. BuildHotkeyList fills both lists. The tree's nodes point into the store's
 * document instead of copying it, so a full build must follow when members are added to it,
 * removed or replaced. Double clicks and key releases, wired by WireHotkeyLists, lead to the edit
 * and clear functions, which take the current row, write to the store, then bring the display up
 * to date and report. A row number in the global list is also the entry's position in the store,
 * so the two must keep the same order.
 */
#include "shell/settings/SettingsHotkeyLists.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTreeView>
#include <QTreeWidget>

#include <iterator>

#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/ShellDispatch.h"
#include "shell/app/StatusDialogs.h"
#include "shell/settings/SettingsPage.h"
#include "shell/settings/SettingsSheets.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/HotKeysDefaults.h"
#include "shell/stores/ShortcutDialog.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/window/MainWindow.h"

namespace quillon {

using nlohmann::ordered_json;

namespace {

// The icon of the group nodes (the hotkeys picture of the 16-pixel list).
constexpr int GroupIcon = 85;

// One row of a lookup table: a name as the hotkeys data spells it, and the caption shown for it.
struct NameCaption {
  const char *name;
  Cmp caption;
};

// The caption number of a name of the table (the number the hotkeys file uses), -1 for another
// name.
int CaptionOf(const QString &name, std::initializer_list<NameCaption> table) {
  // The comparison is exact, case included. A name that misses the table gets -1, which the tree
  // shows as an empty caption.
  for (const NameCaption &entry : table) {
    if (name == QLatin1String(entry.name))
      return int(entry.caption);
  }
  return -1;
}

// The type is checked before the value is taken, so a missing member or one of another type counts
// as false instead of throwing: a "CTRL" holding the number 1 reads as false.
bool Flag(const ordered_json &entry, const char *name) {
  const auto it = entry.find(name);
  return it != entry.end() && it->is_boolean() && it->get<bool>();
}

// An empty text stands for "in no group", whether the member is missing, empty or not a text.
QString GroupSign(const ordered_json &entry) {
  const auto it = entry.find("Group Sign");
  return it != entry.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// -1 stands for "no caption", the same value CaptionOf gives for an unknown name.
int CaptionId(const ordered_json &entry) {
  const auto it = entry.find("Caption ID");
  return it != entry.end() && it->is_number_integer() ? it->get<int>() : -1;
}

// Writes the modifiers that are off as well, so that none of the old combination remains. Key 0
// without modifiers is the cleared state. The entry must be an object, as the callers check.
void SetEntryKey(ordered_json &entry, quint16 key, Qt::KeyboardModifiers shift) {
  entry["KEY"] = key;
  entry["SHIFT"] = shift.testFlag(Qt::ShiftModifier);
  entry["CTRL"] = shift.testFlag(Qt::ControlModifier);
  entry["ALT"] = shift.testFlag(Qt::AltModifier);
}

// The component hotkeys: the third member of the hotkeys data.
ordered_json *ComponentPart(ordered_json &document) {
  // The part is found by position, not by name. This relies on ordered_json keeping its members in
  // the order they were inserted; a document with fewer than three members has no component part.
  if (!document.is_object() || document.size() < 3)
    return nullptr;
  ordered_json &part = *std::next(document.begin(), 2);
  return part.is_object() ? &part : nullptr;
}

QKeySequence SequenceOf(quint16 key, Qt::KeyboardModifiers shift) {
  const QKeyCombination combination =
      VirtualKeyCombination(key, shift.testFlag(Qt::ShiftModifier), shift.testFlag(Qt::ControlModifier),
                            shift.testFlag(Qt::AltModifier));
  // Key 0 means there is no key to press, so the result is the empty sequence and not one made of
  // modifiers alone.
  return combination.key() == Qt::Key(0) ? QKeySequence() : QKeySequence(combination);
}

// The sheet's two lists on the window; the page is built first when it was not.
const TSettingsHotkeysSheet &sheet(TFrm_uvo &window) {
  return SettingsPageControls<TSettingsHotkeysSheet>(window);
}

QTreeWidget *globalList(TFrm_uvo &window) {
  return sheet(window).LiV_Set_GUI_HKs_GlobalGUI;
}

QTreeView *componentTree(TFrm_uvo &window) {
  return sheet(window).VST_Set_GUI_HKs_Comps;
}

// The component tree's model, nullptr until the tree was first filled.
THotkeyTreeModel *treeModel(TFrm_uvo &window) {
  return qobject_cast<THotkeyTreeModel *>(componentTree(window)->model());
}

// A picture of the small image list of the window that holds `shownIn` (the tree or its model).
QIcon SmallIcon(const QObject *shownIn, int index) {
  // Rows without a picture carry the index -1.
  if (index < 0)
    return {};
  const TFrm_uvo *window = MainWindowOf(shownIn);
  const auto *images = window ? ImageListOf(window, kImL16) : nullptr;
  return images ? images->icon(index) : QIcon();
}

// Puts the new shortcut of the global entry at that position on the item of its command.
void applyToItem(int row, const QKeySequence &shortcut) {
  // The caption number stored at the row identifies the command, so the row must be a valid
  // position in the store here.
  ApplyGlobalShortcut(GlobalShortcutCommand(HotKeys->GetGlobalHotkeyCaptionID(row)), shortcut);
}

// The global entry at position `row` of the store; nullptr when there is none.
const ordered_json *globalEntryAt(int row) {
  // The global shortcuts are the second member of the data, so a document with fewer than two
  // members has none.
  if (!HotKeys || HotKeys->Data().size() < 2 || row < 0)
    return nullptr;
  const ordered_json &globals = *std::next(HotKeys->Data().begin(), 1);
  if (!globals.is_object() || row >= int(globals.size()))
    return nullptr;
  // This points into the store's own document and holds only as long as the members there are not
  // added to, removed or replaced.
  return &*std::next(globals.begin(), row);
}

// Enter (the keypad's too) and Escape alone leave input fields and close windows everywhere in
// the program: pressed for that, they would run the command that holds them.
bool LeavesOrCloses(quint16 key, Qt::KeyboardModifiers shift) {
  // Only Shift, Ctrl and Alt are masked out, so Qt's keypad flag does not count as a modifier.
  // Ctrl+Enter is not alone and gives false.
  const bool alone = !(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
  return alone && (key == QtKeyToVirtualKey(Qt::Key_Return) || key == QtKeyToVirtualKey(Qt::Key_Escape));
}

// Whether the key caught for `command` replaces the one its `entry` holds: a key that leaves
// fields and closes windows only when the user says so (the question keeps the old key on Enter
// and Escape); the key the entry holds already is no change.
bool TakesCapturedKey(TFrm_uvo &window, const TCapturedKey &captured, const ordered_json &entry,
                      const QString &command) {
  if (!LeavesOrCloses(captured.key, captured.shift))
    return true;
  // The captured key has no modifiers at this point, so the entry must hold the same key without
  // modifiers too. If it holds Ctrl+Enter and plain Enter was caught, the key numbers match but
  // the question is still asked.
  if (EntryKey(entry) == captured.key && LeavesOrCloses(EntryKey(entry), EntryModifiers(entry)))
    return true;
  return AskTakeLeavingKey(&window, HotkeyKeyText(captured.key, Qt::NoModifier), command);
}

void ReportChanged(bool cleared) {
  ShowStatus(nullptr, WindowStateOf(MainWindow).Options.ColorOK,
             cleared ? GetDlgText(Dlg::ShortcutSuccessfullyDeleted) : GetDlgText(Dlg::NewShortcutUsed), true);
}

// Double click and the key releases of the two lists: Enter or Space edits, Esc or Delete clears.
class THotkeyListKeys : public QObject {
public:
  // The global list as parent does two jobs: it deletes the filter along with itself, and
  // eventFilter compares against it to tell the two lists apart.
  THotkeyListKeys(TFrm_uvo &window, QObject *globalList) : QObject(globalList), m_window(window) {}

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::KeyRelease)
      return QObject::eventFilter(watched, event);
    // The filter belongs to the global list; the component tree shares it.
    const bool global = watched == parent();
    // The cast is valid because the type check above lets only key releases through.
    switch (static_cast<QKeyEvent *>(event)->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
        global ? EditGlobalShortcut(m_window) : EditComponentHotkey(m_window);
        // The release ends here even when the edit changed nothing, so the list does not handle it
        // as well.
        return true;
      case Qt::Key_Escape:
      case Qt::Key_Delete:
        global ? ClearGlobalShortcut(m_window) : ClearComponentHotkey(m_window);
        return true;
      default:
        return QObject::eventFilter(watched, event);
    }
  }

private:
  // Held by reference, so the window must outlive the filter.
  TFrm_uvo &m_window;
};

}  // namespace

// ---- Key texts and entries

QString HotkeyKeyText(quint16 key, Qt::KeyboardModifiers shift) {
  return KeyToDisplayName(key, shift);
}

// The counterpart of SetEntryKey: an entry with "CTRL" true and the other two false or missing
// gives the Control modifier alone.
Qt::KeyboardModifiers EntryModifiers(const ordered_json &entry) {
  Qt::KeyboardModifiers shift;
  shift.setFlag(Qt::ShiftModifier, Flag(entry, "SHIFT"));
  shift.setFlag(Qt::ControlModifier, Flag(entry, "CTRL"));
  shift.setFlag(Qt::AltModifier, Flag(entry, "ALT"));
  return shift;
}

// 0 means no key, and stands equally for a missing member, a value that is not an integer and one
// out of range.
quint16 EntryKey(const ordered_json &entry) {
  const auto it = entry.find("KEY");
  if (it == entry.end() || !it->is_number_integer())
    return 0;
  const qint64 key = it->get<qint64>();
  // The range is checked before narrowing. Without that, 65537 would wrap to 1 and turn into a
  // different key.
  return key >= 0 && key <= 0xFFFF ? quint16(key) : 0;
}

// Gives the key to one entry or, with `sameGroup`, to every command that carries the same group
// sign, and returns how many entries were changed. Key 0 clears them by the same path.
int SetComponentHotkey(ordered_json &document, ordered_json &entry, quint16 key, Qt::KeyboardModifiers shift,
                       bool sameGroup) {
  const QString sign = entry.is_object() ? GroupSign(entry) : QString();
  // An entry without a sign is changed alone even when groups are wanted. An empty sign would
  // otherwise match every command that has none and overwrite them all.
  if (!sameGroup || sign.isEmpty()) {
    if (!entry.is_object())
      return 0;
    SetEntryKey(entry, key, shift);
    return 1;
  }
  int changed = 0;
  ordered_json *groups = ComponentPart(document);
  if (groups) {
    for (auto &[groupName, group] : groups->items()) {
      // Members that are not objects are passed over at each level; Rebuild skips the same ones,
      // so what the tree leaves out is not changed here either.
      if (!group.is_object())
        continue;
      for (auto &[componentName, component] : group.items()) {
        if (!component.is_object())
          continue;
        for (auto &[command, commandEntry] : component.items()) {
          // Signs are compared across all groups and components, not just within the entry's own.
          // With two commands of sign "A" in one component and a third in another, all three get
          // the key and the result is 3. The entry passed in is reached by this walk as well.
          if (commandEntry.is_object() && GroupSign(commandEntry) == sign) {
            SetEntryKey(commandEntry, key, shift);
            ++changed;
          }
        }
      }
    }
  }
  // An entry outside the document (never the case on the page) still gets its key.
  if (changed == 0) {
    SetEntryKey(entry, key, shift);
    changed = 1;
  }
  return changed;
}

// The names must match the member names of the hotkeys data letter for letter, unusual spellings
// included; changing one here alone would leave its group without a caption.
int HotkeyGroupCaptionID(const QString &group) {
  return CaptionOf(group, {{"Matroska Chapters", Cmp::ChapterEditorMatroska},
                           {"OGG-OGM Chapters", Cmp::ChapterEditorOggOgm},
                           {"multiAVCHD Chapters", Cmp::ChapterEditorMultiAVCHD},
                           {"Chapter Converter", Cmp::ChapterEditorConverter},
                           {"Chapter Naming", Cmp::ChapterNaming},
                           {"Chapter Segment Linking", Cmp::ChapterSegmentLinking},
                           {"Text Favorites", Cmp::TextFavorites},
                           {"Source FPS Files", Cmp::SourceFpsFiles},
                           {"Disc Files", Cmp::DiscFiles},
                           {"Tab Management", Cmp::TabManagement},
                           {"Matroska Tags", Cmp::MatroskaToolsMatroskaTags},
                           {"Matroska Tags Profile", Cmp::MatroskaTagsProfiles},
                           {"Matroska Menu", Cmp::MatroskaToolsMatroskaMenu},
                           {"Disc Title Proflies", Cmp::DiscTitleProfiles},
                           {"DVD To mkv", Cmp::DVD2mkv},
                           {"Bluray To mkv", Cmp::BluRay2mkv}});
}

// Two names, "VST - Chapters" and "VST - Chapter Segment Linking", share one caption, so a caption
// number cannot be turned back into a name.
int HotkeyComponentCaptionID(const QString &component) {
  return CaptionOf(component, {{"VST - Chapters", Cmp::VstChapters},
                               {"VST - Chapter Segment Linking", Cmp::VstChapters},
                               {"VST - Tags", Cmp::VstTags},
                               {"VST - Tags Profiles", Cmp::VstTagsProfiles},
                               {"VST - Title Profiles", Cmp::VstTitleProfiles},
                               {"VST - Tab Management", Cmp::VstTabManagement},
                               {"VST - Source Files", Cmp::VstMatroskaFiles},
                               {"VST - Menu Editions", Cmp::VstMenuEditions},
                               {"VST - MPLS Files", Cmp::VstBluRayMpls},
                               {"VST - IFO Files", Cmp::VstDvdIfoTitles},
                               {"VST - DVD2mkv", Cmp::VstDVD2mkv},
                               {"VST - BD2mkv", Cmp::VstBD2mkv},
                               {"List - Text Favorites", Cmp::ListTextFavorites},
                               {"List - FPS Files", Cmp::ListFpsFiles},
                               {"LaE - Profile Name", Cmp::EditProfileName},
                               {"Edit - eac3to Options", Cmp::EditEac3toOptions},
                               {"Edit - Track Name", Cmp::EditTrackName},
                               {"Edit - Text Favorite", Cmp::EditTextFavorite},
                               {"Edit - Target", Cmp::EditTarget},
                               {"Edit - TagStringBinary", Cmp::EditTagStringBinary},
                               {"Edit - TagElementUID", Cmp::EditTagElementUID},
                               {"Edit - Source", Cmp::EditSource},
                               {"Edit - Main Performer", Cmp::EditMainPerformer},
                               {"Edit - Load WAV File", Cmp::EditWavFile},
                               {"Edit - Edition UID", Cmp::EditEditionUid},
                               {"Edit - Edition Name", Cmp::EditEditionName},
                               {"Edit - Edition Duration", Cmp::EditEditionDuration},
                               {"Edit - Chapter Time", Cmp::EditChapterTime},
                               {"Edit - Chapter SegmentUID", Cmp::EditChapterSegmentUID},
                               {"Edit - Chapter Name", Cmp::EditChapterName},
                               {"Edit - Alternate Folder", Cmp::EditAlternateFolder},
                               {"Edit - Album Title", Cmp::EditAlbumTitle},
                               {"ComboBox - TagName", Cmp::ComboBoxTagName},
                               {"ComboBox - Source", Cmp::ComboBoxSource},
                               {"ComboBox - Matroska-Linking Mode", Cmp::ComboBoxMatroskaLinkingMode},
                               {"ComboBox - File Editions", Cmp::ComboBoxFileEditions},
                               {"ComboBox - Chapter Name", Cmp::ComboBoxChapterName}});
}

// ---- Tree model

THotkeyTreeModel::THotkeyTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

// Lays the tree out as one flat vector in which nodes refer to each other by position, because
// pointers between them would break when push_back moves the vector. One group with one component
// and two commands becomes nodes 0, 1, 2 and 3: m_groups holds 0, node 0 has the child 1, and node
// 1 has the children 2 and 3. Without a store the model ends up empty.
void THotkeyTreeModel::Rebuild(THotKeys *store) {
  // The views must hear of the reset before the nodes go, since their indexes carry positions in
  // the old vector.
  beginResetModel();
  m_nodes.clear();
  m_groups.clear();
  ordered_json *groups = store ? ComponentPart(store->Data()) : nullptr;
  if (groups) {
    for (auto &[groupName, group] : groups->items()) {
      if (!group.is_object())
        continue;
      const int groupIndex = int(m_nodes.size());
      m_nodes.push_back({-1,
                         int(m_groups.size()),
                         0,
                         HotkeyGroupCaptionID(QString::fromStdString(groupName)),
                         GroupIcon,
                         nullptr,
                         {}});
      m_groups.push_back(groupIndex);
      for (auto &[componentName, component] : group.items()) {
        if (!component.is_object())
          continue;
        const int componentIndex = int(m_nodes.size());
        // The row counts the children accepted so far, not the members visited, so a skipped
        // member leaves no gap in the rows.
        const int componentRow = int(m_nodes[groupIndex].children.size());
        m_nodes.push_back({groupIndex,
                           componentRow,
                           1,
                           HotkeyComponentCaptionID(QString::fromStdString(componentName)),
                           -1,
                           nullptr,
                           {}});
        m_nodes[groupIndex].children.push_back(componentIndex);
        for (auto &[command, entry] : component.items()) {
          if (!entry.is_object())
            continue;
          const int commandIndex = int(m_nodes.size());
          const int commandRow = int(m_nodes[componentIndex].children.size());
          // Only command nodes get an entry, and it is the address inside the store's document. A
          // key written there shows without a rebuild, but the pointer is lost once the
          // surrounding members move.
          m_nodes.push_back({componentIndex, commandRow, 2, CaptionId(entry), -1, &entry, {}});
          m_nodes[componentIndex].children.push_back(commandIndex);
        }
      }
    }
  }
  endResetModel();
}

// Makes the views read everything again without a reset, so expanded branches and the current row
// stay. Nodes and rows are unchanged, which is why no persistent index needs adjusting.
void THotkeyTreeModel::Refresh() {
  if (m_nodes.empty())
    return;
  // Keys of several commands and, after a change of language, every caption: the views read
  // all texts again.
  emit layoutAboutToBeChanged();
  emit layoutChanged();
  // The header is announced separately, since a layout change speaks for the rows. The range is
  // sections 0 to 2.
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// The internal id of an index is its node's position in m_nodes. An id beyond the vector gives
// nullptr, but indexes must still not be kept across Rebuild, where the positions are given out
// anew.
const THotkeyTreeModel::Node *THotkeyTreeModel::node(const QModelIndex &index) const {
  if (!index.isValid())
    return nullptr;
  const auto position = index.internalId();
  return position < m_nodes.size() ? &m_nodes[position] : nullptr;
}

// Groups and components give nullptr, which is how the edit and clear functions come to ignore
// those rows.
ordered_json *THotkeyTreeModel::CommandEntry(const QModelIndex &index) const {
  const Node *found = node(index);
  return found ? found->entry : nullptr;
}

// 0 for a group, 1 for a component, 2 for a command, and -1 for an index without a node.
int THotkeyTreeModel::Level(const QModelIndex &index) const {
  const Node *found = node(index);
  return found ? found->level : -1;
}

QModelIndex THotkeyTreeModel::index(int row, int column, const QModelIndex &parent) const {
  if (row < 0 || column < 0 || column >= columnCount())
    return {};
  // An invalid parent stands for the invisible root, whose rows are the groups.
  const std::vector<int> *rows = &m_groups;
  if (parent.isValid()) {
    const Node *owner = node(parent);
    if (!owner)
      return {};
    rows = &owner->children;
  }
  if (row >= int(rows->size()))
    return {};
  // The id is the node's position, not its row. In a tree of nodes 0 to 3 where component 1 has
  // the children 2 and 3, row 1 under that component gets the id 3.
  return createIndex(row, column, quintptr((*rows)[row]));
}

QModelIndex THotkeyTreeModel::parent(const QModelIndex &child) const {
  const Node *found = node(child);
  // Groups have the parent -1 and so hang from the root, which Qt expects as an invalid index.
  if (!found || found->parent < 0)
    return {};
  // The row is the parent's own row among its siblings, and the column is 0 because children hang
  // from the first column only, as rowCount keeps it too.
  return createIndex(m_nodes[found->parent].row, 0, quintptr(found->parent));
}

int THotkeyTreeModel::rowCount(const QModelIndex &parent) const {
  if (!parent.isValid())
    return int(m_groups.size());
  if (parent.column() != 0)
    return 0;
  const Node *owner = node(parent);
  return owner ? int(owner->children.size()) : 0;
}

int THotkeyTreeModel::columnCount(const QModelIndex &) const {
  return 3;
}

namespace {

// The captions of the lists and trees start with "VST - ", the name of the control kind, which
// says nothing to a user: the Hotkeys tree shows what follows it.
QString WithoutTreePrefix(const QString &caption) {
  // Accepts a hyphen or an en dash with any spacing around it, at the start of the text only: "VST
  // - Chapters" becomes "Chapters", while "Edit - Source" stays whole. Being static, the
  // expression is built once.
  static const QRegularExpression prefix(QStringLiteral("^VST\\s*[-\u2013]\\s*"));
  // Works on a copy, because remove() changes the string it is called on.
  return QString(caption).remove(prefix);
}

}  // namespace

QVariant THotkeyTreeModel::data(const QModelIndex &index, int role) const {
  const Node *found = node(index);
  if (!found)
    return {};
  if (role == Qt::DecorationRole && index.column() == 0) {
    const QIcon icon = SmallIcon(this, found->icon);
    // An empty value instead of a null icon tells the view that the row has no picture.
    return icon.isNull() ? QVariant() : QVariant(icon);
  }
  // A group sign says nothing by itself: its cell explains what the signs mean.
  if (role == Qt::ToolTipRole && index.column() == 2 && found->entry && !GroupSign(*found->entry).isEmpty())
    return GetHlpText(Hlp::HotkeyGroupSignLegend);
  if (role != Qt::DisplayRole)
    return {};
  switch (index.column()) {
    case 0:
      return found->captionId >= 0 ? WithoutTreePrefix(GetCmpText(found->captionId)) : QString();
    case 1:
      // Key and modifiers are read from the store's entry at each request, so no copy in the model
      // can go stale.
      return found->entry ? HotkeyKeyText(EntryKey(*found->entry), EntryModifiers(*found->entry)) : QString();
    case 2:
      return found->entry ? GroupSign(*found->entry) : QString();
    default:
      return {};
  }
}

QVariant THotkeyTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The tooltip has to be answered before the next check, which turns away every role but the
  // display text.
  if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section == 2)
    return GetHlpText(Hlp::HotkeyGroupSignLegend);
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return {};
  switch (section) {
    case 0:
      return GetCmpText(Cmp::ComponentsAndCommands);
    case 1:
      return GetCmpText(Cmp::Hotkey);
    case 2:
      return GetCmpText(Cmp::Group);
    default:
      return {};
  }
}

// ---- The sheet's lists

namespace {

// The key and group columns as wide as their rows and captions, which are longer than the keys in
// some languages ("Tasto di scelta rapida"); the commands take the width that is left, so that
// the group column is always in view, never cut to its first letter.
void fitColumns(QTreeView &tree) {
  QHeaderView *header = tree.header();
  // The header has no sections until a model is set, and a resize mode may be set only on a
  // section that exists.
  if (header->count() < 3)
    return;
  // With the last section stretched, the group column would take the spare width that is meant for
  // the commands.
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
}

}  // namespace

// With `full` the rows of both lists are made anew. Otherwise only texts are renewed in the rows
// that exist, as after a change of language, so that selection and expanded branches stay.
void BuildHotkeyList(TFrm_uvo &window, bool full) {
  QTreeWidget *list = globalList(window);
  QTreeView *tree = componentTree(window);
  if (full) {
    list->clear();
    list->setHeaderLabels({GetCmpText(Cmp::Command2), GetCmpText(Cmp::Shortcut)});
  }
  const int count = HotKeys ? HotKeys->GlobalHotkeyCount() : 0;
  for (int i = 0; i < count; ++i) {
    const ordered_json *entry = globalEntryAt(i);
    // Positions run without gaps, so once one has no entry, none after it has either.
    if (!entry)
      break;
    const int captionId = HotKeys->GetGlobalHotkeyCaptionID(i);
    const QString caption = captionId >= 0 ? GetCmpText(captionId) : QString();
    const QString keyText =
        entry->is_object() ? HotkeyKeyText(EntryKey(*entry), EntryModifiers(*entry)) : QString();
    // The new item appends itself to the list, which owns it. As the loop runs upwards, row i
    // shows the store's position i, and the edit and clear functions rely on that.
    QTreeWidgetItem *row = full ? new QTreeWidgetItem(list) : list->topLevelItem(i);
    // Without `full` the list may hold fewer rows than the store, for instance when it was never
    // filled.
    if (!row)
      continue;
    row->setText(0, caption);
    row->setText(1, keyText);
  }
  if (full) {
    auto *model = treeModel(window);
    if (!model) {
      model = new THotkeyTreeModel(tree);
      tree->setModel(model);
    }
    // Must come before expandAll, which works on the rows present at that moment; the reset would
    // collapse them again.
    model->Rebuild(HotKeys);
    tree->expandAll();
    fitColumns(*tree);
  } else if (THotkeyTreeModel *model = treeModel(window)) {
    list->setHeaderLabels({GetCmpText(Cmp::Command2), GetCmpText(Cmp::Shortcut)});
    model->Refresh();
    fitColumns(*tree);
  }
}

void EditComponentHotkey(TFrm_uvo &window) {
  QTreeView *tree = componentTree(window);
  THotkeyTreeModel *model = treeModel(window);
  if (!model || !HotKeys)
    return;
  // Groups, components and an empty selection have no entry and end here. The pointer is used
  // again after the capture dialog, so the store's members must stay in place while that is open.
  ordered_json *entry = model->CommandEntry(tree->currentIndex());
  if (!entry)
    return;
  // The current cell may be in any column, while the command's name is in the first.
  const QString command = tree->currentIndex().siblingAtColumn(0).data().toString();
  const std::optional<TCapturedKey> captured = Dialogs().captureShortcut(command);
  // A capture without a result or a declined question leaves store and tree as they were.
  if (!captured || !TakesCapturedKey(window, *captured, *entry, command))
    return;
  SetComponentHotkey(HotKeys->Data(), *entry, captured->key, captured->shift,
                     window.State().Options.HotkeyCompGroupChange);
  // The key was written straight into the data, past the store's own methods, so the store has to
  // be told of the change.
  HotKeys->SetChanged();
  // The whole tree is read again because the group option may have changed other commands too.
  model->Refresh();
  ReportChanged(false);
}

void ClearComponentHotkey(TFrm_uvo &window) {
  QTreeView *tree = componentTree(window);
  THotkeyTreeModel *model = treeModel(window);
  if (!model || !HotKeys)
    return;
  ordered_json *entry = model->CommandEntry(tree->currentIndex());
  if (!entry)
    return;
  // Clearing follows the same group rule as editing: with the option on, one cleared command
  // clears all that share its sign.
  SetComponentHotkey(HotKeys->Data(), *entry, 0, Qt::NoModifier,
                     window.State().Options.HotkeyCompGroupChange);
  HotKeys->SetChanged();
  model->Refresh();
  ReportChanged(true);
}

void EditGlobalShortcut(TFrm_uvo &window) {
  QTreeWidget *list = globalList(window);
  // The current item need not be selected, for instance after a Ctrl click that deselects it;
  // nothing is edited then.
  if (!HotKeys || !list->currentItem() || !list->currentItem()->isSelected())
    return;
  const int row = list->indexOfTopLevelItem(list->currentItem());
  if (row < 0 || row >= HotKeys->GlobalHotkeyCount())
    return;
  const QString command = list->currentItem()->text(0);
  const std::optional<TCapturedKey> captured = Dialogs().captureShortcut(command);
  // Looked up after the dialog has closed, so no pointer into the store has to last while it is
  // open.
  const ordered_json *entry = globalEntryAt(row);
  if (!captured || !entry || !TakesCapturedKey(window, *captured, *entry, command))
    return;
  // The store comes first, then the row's text, then the command itself, so the new shortcut works
  // at once without rebuilding the list.
  HotKeys->SetGlobalHotkey(row, captured->key, captured->shift);
  list->topLevelItem(row)->setText(1, HotkeyKeyText(captured->key, captured->shift));
  applyToItem(row, SequenceOf(captured->key, captured->shift));
  ReportChanged(false);
}

void ClearGlobalShortcut(TFrm_uvo &window) {
  QTreeWidget *list = globalList(window);
  if (!HotKeys || !list->currentItem() || !list->currentItem()->isSelected())
    return;
  const int row = list->indexOfTopLevelItem(list->currentItem());
  if (row < 0 || row >= HotKeys->GlobalHotkeyCount())
    return;
  // Clearing asks no question, since an empty shortcut cannot take a key away from input fields.
  HotKeys->ClearGlobalHotkey(row);
  list->topLevelItem(row)->setText(1, QString());
  // The empty sequence goes to the command as well; otherwise the old shortcut would stay on it
  // although the list shows none.
  applyToItem(row, QKeySequence());
  ReportChanged(true);
}

// To be called once per window: a second call would connect the double clicks again, and one
// double click would then open the edit twice.
void WireHotkeyLists(TFrm_uvo &window) {
  QTreeWidget *list = globalList(window);
  QTreeView *tree = componentTree(window);
  auto *keys = new THotkeyListKeys(window, list);
  // The lambdas copy this pointer; capturing the reference parameter by reference is avoided, and
  // the window must live as long as the lists do.
  TFrm_uvo *on = &window;
  list->installEventFilter(keys);
  tree->installEventFilter(keys);
  QObject::connect(list, &QTreeWidget::itemDoubleClicked, list, [on] { EditGlobalShortcut(*on); });
  // A double click on a group or component arrives here too and does nothing, as those rows have
  // no entry.
  QObject::connect(tree, &QTreeView::doubleClicked, tree, [on] { EditComponentHotkey(*on); });
  // The group option box is bound through the settings page's binding table.
}

}  // namespace quillon
