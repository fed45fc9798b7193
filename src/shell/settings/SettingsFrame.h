// The settings file "Quillon.ini": read once at start-up, written once at close.
//
// Every part of the program that keeps options adds its keys to a section of the registry in
// one place (RegisterSettingsKeys). The sections are read and written in their fixed file
// order; within a section the groups run in the order they were registered, each group reads
// and writes its own keys in its own order.
#pragma once

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "services/settings/IniDocument.h"
#include "services/settings/SettingsMerge.h"
#include "services/settings/SettingsValues.h"

namespace quillon {

// A value that cannot be used ends the reading; its message is the reading's result.
class TSettingsReadError : public std::runtime_error {
public:
  explicit TSettingsReadError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Read access to one section of the file. Each reader returns the value by its kind (see
// SettingsValues.h); a bad colour throws TSettingsReadError. Every key that was read is noted,
// so that after a failed read the writer can leave the keys that were not read untouched.
class TSettingsReader {
public:
  TSettingsReader(const IniDocument &document, QString section, QSet<QString> &readKeys);
  const QString &section() const { return m_section; }

  QString text(const QString &key, const QString &defaultValue);
  int integer(const QString &key, int defaultValue);
  int64_t int64(const QString &key, int64_t defaultValue);
  bool boolean(const QString &key, bool defaultValue);
  QStringList list(const QString &key, const QString &defaultText);
  int enumeration(const QString &key, EnumNames names, int defaultCode, int fallbackCode);
  int enumeration(const QString &key, EnumNames names, int defaultCode) {
    return enumeration(key, names, defaultCode, defaultCode);
  }
  TColor color(const QString &key, TColor defaultValue);
  QString frameRate(const QString &key, const QString &defaultValue);

private:
  std::optional<QString> take(const QString &key);

  const IniDocument &m_document;
  QString m_section;
  QSet<QString> &m_readKeys;
};

// What the writer needs to write only this copy's changes into the file as other copies of the
// program may have left it (SettingsMerge.h): the values this copy would have written when it
// read the file (or last wrote it), and the file as it was then.
struct TSettingsMerge {
  const IniDocument &ownBefore;
  const IniDocument &seen;
};

// Write access to one section. Keys listed as kept (not read after a failed read) are skipped;
// with a merge, so are keys this copy did not change and another copy did.
class TSettingsWriter {
public:
  TSettingsWriter(IniDocument &document, QString section, const QSet<QString> &keptKeys,
                  const TSettingsMerge *merge = nullptr);
  const QString &section() const { return m_section; }

  void text(const QString &key, const QString &value);
  void integer(const QString &key, int value);
  void int64(const QString &key, int64_t value);
  void boolean(const QString &key, bool value);
  void list(const QString &key, const QStringList &items);
  void enumeration(const QString &key, EnumNames names, int code);
  void color(const QString &key, TColor value);
  // A list of distinct entries that other copies add to and remove from as well (favourites):
  // merged entry by entry when this copy and another both changed it.
  void entryList(const QString &key, const QStringList &items);

  // Whether the writer merges (false before the file was read, as in a window-less run).
  bool merging() const { return m_merge != nullptr; }
  // The file's value of a key as the writer found it.
  std::optional<QString> stored(const QString &key) const;
  // A value the section already merged with the file's: written as it is.
  void merged(const QString &key, const QString &value);

private:
  TSettingsKeyState keyState(const QString &key) const;
  void put(const QString &key, const QString &value);

  IniDocument &m_document;
  QString m_section;
  const QSet<QString> &m_keptKeys;
  const TSettingsMerge *m_merge;
};

using SettingsReadStep = std::function<void(TSettingsReader &)>;
using SettingsWriteStep = std::function<void(TSettingsWriter &)>;

// The sections of the file in their fixed order.
const QStringList &SettingsSectionOrder();
// Adds (or replaces, by `group`) the keys of one part of the program to a section. The
// section must be one of SettingsSectionOrder(); returns false otherwise.
bool RegisterSettingsKeys(const QString &section, const QString &group, SettingsReadStep read,
                          SettingsWriteStep write);
// Sets `page` up by `setUp` after the keys of its section have been read, as long as it lives: a
// page made on a window takes the settings read then. A page made later of the same `group`
// takes the place of the one before.
template <class Page>
void SetUpAfterSettingsKeys(Page *page, std::type_identity_t<void (Page::*)()> setUp, const QString &section,
                            const QString &group) {
  RegisterSettingsKeys(
      section, group,
      [page = QPointer<Page>(page), setUp](TSettingsReader &) {
        if (page)
          (page->*setUp)();
      },
      nullptr);
}
// The sections that have keys registered, in file order.
QStringList RegisteredSettingsSections();
// Removes every registration and the state of the last read (for tests); the application
// sections register again on the next read or write.
void ResetSettingsRegistry();

// Reads the settings file (creating it with "[Quillon]" when missing); returns an empty text
// on success, else the message of the error that ended the reading. On success the stored
// language and last editor wait in StartupSwitches().
QString ReadSettings();
// Writes every registered section into the settings file in one save: the keys this copy of the
// program changed, into the file as it is then (another copy may have written it since this one
// read it). A failure is reported to the user before the window closes; returns false then.
bool WriteSettings();
// Notes the values this copy would write now as the ones it has not changed. ReadSettings does,
// and start-up again once the stored language and editor are applied.
void NoteOwnSettingsValues();
// Writes the main window's normal bounds into section Quillon.
void WriteWindowBounds(TSettingsWriter &writer);

// The first content of a new settings file.
inline constexpr char NewSettingsFileText[] = "[Quillon]\r\n";

// The keys of every section, in the order the settings file holds them: the program's
// composition registers the kit's own sections below and each feature's; called by ReadSettings
// and WriteSettings.
void RegisterApplicationSettings();
// The kit's own sections.
void RegisterGeneralSettings();       // Quillon: window bounds and general options
void RegisterBarColorSettings();      // XBarColors
void RegisterRecentFilesSettings();   // RecentFiles
void RegisterChapterModelSettings();  // ChapEdit_Matroska: the chapter model's class-wide options
void RegisterStatusbarSettings();     // Statusbar colours
void RegisterMKVToolNixSettings();    // MKVToolNix folder

}  // namespace quillon
