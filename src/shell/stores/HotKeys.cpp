#include "shell/stores/HotKeys.h"

#include "model/base/FileUpdateLock.h"
#include "shell/stores/HotKeysDefaults.h"
#include "shell/stores/StoreFiles.h"
#include "shell/stores/VirtualKeys.h"

#include <QFileInfo>

#include <iterator>
#include <utility>

namespace quillon {

namespace {

using nlohmann::ordered_json;

const char *const kVersionBlock = "Quillon Hotkeys";
const char *const kGlobalPart = "Global GUI ShortCuts";
const char *const kComponentPart = "Component Hotkeys";
const char *const kKeyMembers[] = {"KEY", "SHIFT", "CTRL", "ALT"};

// The root member at a position, or null when the root has fewer members.
const ordered_json *rootMemberAt(const ordered_json &root, std::size_t position) {
  if (!root.is_object() || root.size() <= position)
    return nullptr;
  return &*std::next(root.begin(), static_cast<std::ptrdiff_t>(position));
}

// A member that is itself an object, or null.
const ordered_json *objectMember(const ordered_json &object, const std::string &name) {
  if (!object.is_object())
    return nullptr;
  const auto it = object.find(name);
  return it != object.end() && it->is_object() ? &*it : nullptr;
}
ordered_json *objectMember(ordered_json &object, const std::string &name) {
  return const_cast<ordered_json *>(objectMember(std::as_const(object), name));
}

// The file is looked up by position: the three parts must stand in this order and be objects.
bool hasHotkeysLayout(const ordered_json &root) {
  const char *const names[] = {kVersionBlock, kGlobalPart, kComponentPart};
  for (std::size_t position = 0; position < 3; ++position) {
    const ordered_json *member = rootMemberAt(root, position);
    if (member == nullptr || !member->is_object() ||
        std::next(root.begin(), static_cast<std::ptrdiff_t>(position)).key() != names[position])
      return false;
  }
  return true;
}

std::optional<double> fileVersion(const ordered_json &root) {
  const ordered_json *block = objectMember(root, kVersionBlock);
  if (block == nullptr)
    return std::nullopt;
  const auto it = block->find("version");
  if (it == block->end() || !it->is_number())
    return std::nullopt;
  return it->get<double>();
}

bool flagOf(const ordered_json &entry, const char *name) {
  const auto it = entry.find(name);
  return it != entry.end() && it->is_boolean() && it->get<bool>();
}

// An entry matches when its key and its three modifier flags equal the pressed ones; entries
// without a usable key never match.
bool entryMatches(const ordered_json &entry, quint16 key, Qt::KeyboardModifiers shift) {
  if (!entry.is_object())
    return false;
  const auto storedKey = entry.find("KEY");
  if (storedKey == entry.end() || !storedKey->is_number_integer() || storedKey->get<qint64>() != key)
    return false;
  return flagOf(entry, "SHIFT") == shift.testFlag(Qt::ShiftModifier) &&
         flagOf(entry, "CTRL") == shift.testFlag(Qt::ControlModifier) &&
         flagOf(entry, "ALT") == shift.testFlag(Qt::AltModifier);
}

bool isStoredKey(const ordered_json &value) {
  return value.is_number_integer() && value.get<qint64>() >= 0 && value.get<qint64>() <= 0xFFFF;
}

// Copies key and modifiers of an old entry into the new one, member by member, where the old
// value has the right type; captions and group signs stay as the new entry has them.
void copyKeys(const ordered_json &oldEntry, ordered_json &newEntry) {
  if (!oldEntry.is_object() || !newEntry.is_object())
    return;
  for (const char *name : kKeyMembers) {
    const auto it = oldEntry.find(name);
    if (it == oldEntry.end())
      continue;
    const bool usable = std::string_view(name) == "KEY" ? isStoredKey(*it) : it->is_boolean();
    if (usable)
      newEntry[name] = *it;
  }
}

void carryOverGlobalKeys(const ordered_json &oldRoot, ordered_json &newRoot) {
  const ordered_json *oldGlobals = objectMember(oldRoot, kGlobalPart);
  ordered_json *newGlobals = objectMember(newRoot, kGlobalPart);
  if (oldGlobals == nullptr || newGlobals == nullptr)
    return;
  for (const auto &[command, oldEntry] : oldGlobals->items()) {
    const auto target = newGlobals->find(command);
    if (target != newGlobals->end())
      copyKeys(oldEntry, *target);
  }
}

// Calls visit(oldOrSourceEntry, targetEntry) for every entry that both component trees hold
// under the same group, component and command names.
template <typename Visit>
void forCommonComponentEntries(const ordered_json &sourceRoot, ordered_json &targetRoot, Visit visit) {
  const ordered_json *sourceGroups = objectMember(sourceRoot, kComponentPart);
  ordered_json *targetGroups = objectMember(targetRoot, kComponentPart);
  if (sourceGroups == nullptr || targetGroups == nullptr)
    return;
  for (const auto &[groupName, sourceGroup] : sourceGroups->items()) {
    ordered_json *targetGroup = objectMember(*targetGroups, groupName);
    if (targetGroup == nullptr || !sourceGroup.is_object())
      continue;
    for (const auto &[componentName, sourceComponent] : sourceGroup.items()) {
      ordered_json *targetComponent = objectMember(*targetGroup, componentName);
      if (targetComponent == nullptr || !sourceComponent.is_object())
        continue;
      for (const auto &[command, sourceEntry] : sourceComponent.items()) {
        const auto target = targetComponent->find(command);
        if (target != targetComponent->end())
          visit(sourceEntry, *target);
      }
    }
  }
}

// Where every entry stands: the global part and its command, or the component part, group,
// component and command.
using TEntryPath = std::vector<std::string>;
std::vector<TEntryPath> entryPaths(const ordered_json &root) {
  std::vector<TEntryPath> paths;
  if (const ordered_json *globals = objectMember(root, kGlobalPart))
    for (const auto &[command, entry] : globals->items()) paths.push_back({kGlobalPart, command});
  if (const ordered_json *groups = objectMember(root, kComponentPart))
    for (const auto &[groupName, group] : groups->items())
      if (group.is_object())
        for (const auto &[componentName, component] : group.items())
          if (component.is_object())
            for (const auto &[command, entry] : component.items())
              paths.push_back({kComponentPart, groupName, componentName, command});
  return paths;
}

bool sameKeys(const ordered_json &one, const ordered_json &other) {
  if (!one.is_object() || !other.is_object())
    return one == other;
  for (const char *name : kKeyMembers) {
    const auto a = one.find(name), b = other.find(name);
    if ((a == one.end()) != (b == other.end()) || (a != one.end() && *a != *b))
      return false;
  }
  return true;
}

// Copies the keys of every entry whose keys differ between `before` and `now` into the entry of
// the same place in `stored`; false when there was none.
bool copyChangedKeys(const ordered_json &before, const ordered_json &now, ordered_json &stored) {
  bool copied = false;
  for (const TEntryPath &path : entryPaths(now)) {
    const ordered_json *oldEntry = MemberAtPath(before, path);
    const ordered_json *newEntry = MemberAtPath(now, path);
    ordered_json *target = MemberAtPath(stored, path);
    if (newEntry == nullptr || target == nullptr || (oldEntry != nullptr && sameKeys(*oldEntry, *newEntry)))
      continue;
    copyKeys(*newEntry, *target);
    copied = true;
  }
  return copied;
}

bool isCurrentHotkeysFile(const ordered_json &root) {
  return fileVersion(root) == double(kHotkeysVersion) && hasHotkeysLayout(root);
}

// Group signs are never edited by the user; they always follow this version's defaults, so a
// file written with an older sign table gets the current signs.
void applyDefaultGroupSigns(ordered_json &root) {
  const ordered_json defaults = DefaultHotkeysDocument();
  forCommonComponentEntries(defaults, root, [](const ordered_json &defaultEntry, ordered_json &entry) {
    if (entry.is_object())
      entry["Group Sign"] = defaultEntry.at("Group Sign");
  });
}

}  // namespace

THotKeys::THotKeys(const QString &fileName) : m_fileName(fileName) {
  if (!QFileInfo::exists(m_fileName)) {
    // Another copy starting at the same moment may have written the file meanwhile.
    const TFileUpdateLock lock(m_fileName);
    if (!QFileInfo::exists(m_fileName)) {
      CreateDefaultHotkeys();
      return;
    }
  }
  if (ReadHotkeysFile() && LoadHotkeys() && !m_written)
    m_written = m_data;
  if (!m_data) {
    // An unreadable file stays as it is; the defaults serve until a key is changed and saved.
    m_data = DefaultHotkeysDocument();
  }
}

bool THotKeys::CreateDefaultHotkeys() {
  m_data = DefaultHotkeysDocument();
  return writeData();
}

bool THotKeys::ReadHotkeysFile() {
  m_errorText.clear();
  ordered_json document;
  if (!ReadStoreDocument(m_fileName, document, m_errorText))
    return false;
  m_data = std::move(document);
  return true;
}

bool THotKeys::LoadHotkeys() {
  if (!m_data)
    return false;
  const std::optional<double> version = fileVersion(*m_data);
  if (!version) {
    m_errorText =
        QStringLiteral("The hotkeys file \"%1\" has no version number; the default hotkeys are used.")
            .arg(m_fileName);
    m_data = DefaultHotkeysDocument();
    return false;
  }
  if (*version == kHotkeysVersion && hasHotkeysLayout(*m_data)) {
    applyDefaultGroupSigns(*m_data);
    return true;
  }
  // Another version (or a damaged layout): rebuild from the defaults and keep the user's keys.
  // The merged document is written at once, so the user's keys are never only in memory while
  // the file holds bare defaults.
  const ordered_json oldDocument = std::move(*m_data);
  m_data = DefaultHotkeysDocument();
  carryOverGlobalKeys(oldDocument, *m_data);
  forCommonComponentEntries(oldDocument, *m_data, copyKeys);
  m_changed = true;
  return writeData();
}

QString THotKeys::FindHotkeyCommand(const QString &group, const QString &component, quint16 key,
                                    Qt::KeyboardModifiers shift) const {
  if (!m_data)
    return {};
  const ordered_json *groups = rootMemberAt(*m_data, 2);
  if (groups == nullptr)
    return {};
  const ordered_json *groupObject = objectMember(*groups, group.toStdString());
  const ordered_json *componentObject =
      groupObject == nullptr ? nullptr : objectMember(*groupObject, component.toStdString());
  if (componentObject == nullptr)
    return {};
  for (const auto &[command, entry] : componentObject->items())
    if (entryMatches(entry, key, shift))
      return QString::fromStdString(command);
  return {};
}

const ordered_json *THotKeys::globalEntries() const {
  if (!m_data)
    return nullptr;
  const ordered_json *globals = rootMemberAt(*m_data, 1);
  return globals != nullptr && globals->is_object() ? globals : nullptr;
}

const ordered_json *THotKeys::globalEntry(int index) const {
  const ordered_json *globals = globalEntries();
  if (globals == nullptr || index < 0 || static_cast<std::size_t>(index) >= globals->size())
    return nullptr;
  const ordered_json &entry = *std::next(globals->begin(), index);
  return entry.is_object() ? &entry : nullptr;
}

ordered_json *THotKeys::globalEntry(int index) {
  return const_cast<ordered_json *>(std::as_const(*this).globalEntry(index));
}

int THotKeys::GlobalHotkeyCount() const {
  const ordered_json *globals = globalEntries();
  return globals == nullptr ? 0 : static_cast<int>(globals->size());
}

QKeySequence THotKeys::GetGlobalShortcut(const QString &name) const {
  const ordered_json *globals = globalEntries();
  if (globals == nullptr)
    return {};
  const auto it = globals->find(name.toStdString());
  if (it == globals->end() || !it->is_object())
    return {};
  const auto key = it->find("KEY");
  if (key == it->end() || !isStoredKey(*key) || key->get<qint64>() == 0)
    return {};
  const QKeyCombination combination =
      VirtualKeyCombination(static_cast<quint16>(key->get<qint64>()), flagOf(*it, "SHIFT"),
                            flagOf(*it, "CTRL"), flagOf(*it, "ALT"));
  if (combination.key() == Qt::Key(0))
    return {};
  return QKeySequence(combination);
}

int THotKeys::GetGlobalCaptionID(int index) const {
  const ordered_json *entry = globalEntry(index);
  if (entry == nullptr)
    return -1;
  const auto caption = entry->find("Caption ID");
  return caption != entry->end() && caption->is_number_integer() ? caption->get<int>() : -1;
}

void THotKeys::SetGlobalHotkey(int index, quint16 key, Qt::KeyboardModifiers shift) {
  ordered_json *entry = globalEntry(index);
  if (entry == nullptr)
    return;
  (*entry)["KEY"] = key;
  (*entry)["SHIFT"] = shift.testFlag(Qt::ShiftModifier);
  (*entry)["CTRL"] = shift.testFlag(Qt::ControlModifier);
  (*entry)["ALT"] = shift.testFlag(Qt::AltModifier);
  m_changed = true;
}

void THotKeys::ClearGlobalHotkey(int index) {
  SetGlobalHotkey(index, 0, Qt::NoModifier);
}

bool THotKeys::SaveHotkeys() {
  if (!m_changed)
    return true;
  const TFileUpdateLock lock(m_fileName);
  ordered_json stored;
  QString readError;
  if (!m_data || !m_written || !ReadStoreDocument(m_fileName, stored, readError) ||
      !isCurrentHotkeysFile(stored))
    return writeData();
  m_errorText.clear();
  if (!copyChangedKeys(*m_written, *m_data, stored))
    return true;
  if (!WriteStoreDocument(m_fileName, stored, m_errorText))
    return false;
  m_written = m_data;
  return true;
}

bool THotKeys::writeData() {
  m_errorText.clear();
  if (!m_data || !WriteStoreDocument(m_fileName, *m_data, m_errorText))
    return false;
  m_written = m_data;
  return true;
}

}  // namespace quillon
