// The hotkeys store: every keyboard shortcut of the program, kept in "Hotkeys.qnh" in the
// writable home. Global shortcuts belong to the main window's menu items and actions; component
// hotkeys are looked up by the key handlers of the pages with their group and component names.
#pragma once

#include <QKeySequence>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace quillon {

inline const QString kHotkeysFileName = QStringLiteral("Hotkeys.qnh");

class THotKeys {
public:
  // Uses the file when it is a readable hotkeys file of this version, rebuilds it from the
  // defaults (keeping the user's keys) when it is of another version, and writes the defaults
  // when there is no file. A file that cannot be read or has not the hotkeys layout is left
  // untouched; the defaults are used and ErrorText() says why.
  explicit THotKeys(const QString &fileName);

  // Makes the defaults the data and writes them to the file. The defaults are the data even when
  // the write fails (false, error text set).
  bool CreateDefaultHotkeys();
  // Reads and parses the file; false (error text set, data unset) when it cannot be read or parsed.
  bool ReadHotkeysFile();
  // After a successful read: keeps a file of this version, or carries the keys of another version
  // over into the defaults. False when the file has no usable version or layout (the defaults
  // are then the data) or when the rebuilt file could not be written.
  bool LoadHotkeys();

  // The command whose key and modifiers (Shift, Ctrl and Alt only) equal the given ones in the
  // group's component, the first in file order; empty when there is none.
  QString FindHotkeyCommand(const QString &group, const QString &component, quint16 key,
                            Qt::KeyboardModifiers shift) const;
  // The shortcut of the named global entry; empty when there is no such entry or it has no key.
  QKeySequence GetGlobalShortcut(const QString &name) const;
  // "Caption ID" of the global entry at the 0-based position, -1 when there is none.
  int GetGlobalCaptionID(int index) const;
  int GetGlobalHotkeyCaptionID(int index) const { return GetGlobalCaptionID(index); }
  // Number of global entries (the settings page lists them by position).
  int GlobalHotkeyCount() const;
  void SetGlobalHotkey(int index, quint16 key, Qt::KeyboardModifiers shift);
  void ClearGlobalHotkey(int index);
  // Writes the keys this copy of the program changed into the file as it is now (another copy
  // may have saved its own keys since); the whole data when the file is no hotkeys file of this
  // version. True when nothing had to be written.
  bool SaveHotkeys();

  // The document itself, for the settings page, which lists the entries and writes new keys
  // into component entries in place (then it calls SetChanged()). Never null after construction.
  nlohmann::ordered_json &Data() { return *m_data; }
  const nlohmann::ordered_json &Data() const { return *m_data; }
  void SetChanged() { m_changed = true; }
  bool Changed() const { return m_changed; }
  const QString &ErrorText() const { return m_errorText; }
  const QString &FileName() const { return m_fileName; }

private:
  const nlohmann::ordered_json *globalEntries() const;
  const nlohmann::ordered_json *globalEntry(int index) const;
  nlohmann::ordered_json *globalEntry(int index);
  bool writeData();

  QString m_fileName;
  QString m_errorText;
  std::optional<nlohmann::ordered_json> m_data;
  // The data as the file held them when this copy read or last wrote it; the entries whose keys
  // differ from it are this copy's changes. None while the file holds something else.
  std::optional<nlohmann::ordered_json> m_written;
  bool m_changed = false;
};

}  // namespace quillon
