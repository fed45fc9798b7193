#include "shell/settings/SettingsFrame.h"

#include "shell/app/ControlRoutines.h"

#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QScopeGuard>

#include <exception>
#include <map>
#include <vector>

#include "model/base/FileUpdateLock.h"
#include "services/settings/RecentFileList.h"
#include "shell/app/AppCore.h"
#include "shell/app/Startup.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/stores/HotKeys.h"
#include "shell/window/MainWindow.h"

namespace quillon {

// Defined with the application sections: the interface language and the last editor, read
// after every section.
void ReadStartupSwitches(TSettingsReader &reader);

namespace {

QString KeyId(const QString &section, const QString &key) {
  return section.toLower() + QLatin1Char('\n') + key.toLower();
}

struct KeyGroup {
  QString name;
  SettingsReadStep read;
  SettingsWriteStep write;
};

// Section name -> its groups in registration order.
std::map<QString, std::vector<KeyGroup>> &Registry() {
  static std::map<QString, std::vector<KeyGroup>> registry;
  return registry;
}

bool &ApplicationKeysRegistered() {
  static bool registered = false;
  return registered;
}

// Keys the file held but the last (failed) read did not reach. The writer keeps them as they
// are in the file, so that "Continue" after a read error cannot overwrite the user's stored
// options with start values.
QSet<QString> &KeptKeys() {
  static QSet<QString> kept;
  return kept;
}

// What this copy knows of the file for writing only its own changes (TSettingsMerge): unknown
// until the file was read.
struct TMergeState {
  bool known = false;
  IniDocument ownBefore;
  IniDocument seen;
};

TMergeState &MergeState() {
  static TMergeState state;
  return state;
}

// The first section the writer stores after the hotkeys file.
const QString FirstSectionAfterHotkeys = QStringLiteral("MKVToolNix");

bool WindowIsNormal() {
  return !MainWindow || !(MainWindow->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
}

void ReportWriteFailure(const QString &message) {
  ShowErrorText(nullptr, QStringLiteral("The settings could not be saved to \"%1\".\r\n%2")
                             .arg(ProgramFolders().SettingsFile, message));
}

}  // namespace

// ---- Reader and writer of one section

TSettingsReader::TSettingsReader(const IniDocument &document, QString section, QSet<QString> &readKeys)
    : m_document(document), m_section(std::move(section)), m_readKeys(readKeys) {}

std::optional<QString> TSettingsReader::take(const QString &key) {
  return m_document.value(m_section, key);
}

QString TSettingsReader::text(const QString &key, const QString &defaultValue) {
  const QString value = TextFromValue(take(key), defaultValue);
  m_readKeys.insert(KeyId(m_section, key));
  return value;
}

int TSettingsReader::integer(const QString &key, int defaultValue) {
  const int value = IntegerFromValue(take(key), defaultValue);
  m_readKeys.insert(KeyId(m_section, key));
  return value;
}

int64_t TSettingsReader::int64(const QString &key, int64_t defaultValue) {
  const int64_t value = Int64FromValue(take(key), defaultValue);
  m_readKeys.insert(KeyId(m_section, key));
  return value;
}

bool TSettingsReader::boolean(const QString &key, bool defaultValue) {
  const bool value = BoolFromValue(take(key), defaultValue);
  m_readKeys.insert(KeyId(m_section, key));
  return value;
}

QStringList TSettingsReader::list(const QString &key, const QString &defaultText) {
  const QStringList value = CommaTextToList(TextFromValue(take(key), defaultText));
  m_readKeys.insert(KeyId(m_section, key));
  return value;
}

int TSettingsReader::enumeration(const QString &key, EnumNames names, int defaultCode, int fallbackCode) {
  const int value = EnumFromValue(take(key), names, defaultCode, fallbackCode);
  m_readKeys.insert(KeyId(m_section, key));
  return value;
}

TColor TSettingsReader::color(const QString &key, TColor defaultValue) {
  TColor value = defaultValue;
  QString errorText;
  if (!ColorFromValue(take(key), defaultValue, value, errorText))
    throw TSettingsReadError(errorText);
  m_readKeys.insert(KeyId(m_section, key));
  return value;
}

QString TSettingsReader::frameRate(const QString &key, const QString &defaultValue) {
  const QString value = FrameRateTextFromValue(take(key), defaultValue);
  m_readKeys.insert(KeyId(m_section, key));
  return value;
}

TSettingsWriter::TSettingsWriter(IniDocument &document, QString section, const QSet<QString> &keptKeys,
                                 const TSettingsMerge *merge)
    : m_document(document), m_section(std::move(section)), m_keptKeys(keptKeys), m_merge(merge) {}

TSettingsKeyState TSettingsWriter::keyState(const QString &key) const {
  return {m_merge->ownBefore.value(m_section, key), m_merge->seen.value(m_section, key), stored(key)};
}

std::optional<QString> TSettingsWriter::stored(const QString &key) const {
  return m_document.value(m_section, key);
}

void TSettingsWriter::put(const QString &key, const QString &value) {
  if (!m_keptKeys.contains(KeyId(m_section, key)))
    m_document.setValue(m_section, key, value);
}

void TSettingsWriter::text(const QString &key, const QString &value) {
  if (!m_merge || WritesSettingsValue(value, keyState(key)))
    put(key, value);
}

void TSettingsWriter::merged(const QString &key, const QString &value) {
  put(key, value);
}

void TSettingsWriter::entryList(const QString &key, const QStringList &items) {
  const QString value = ListToCommaText(items);
  if (!m_merge) {
    put(key, value);
    return;
  }
  if (const std::optional<QString> written = SettingsListValueToWrite(value, keyState(key)))
    put(key, *written);
}

void TSettingsWriter::integer(const QString &key, int value) {
  text(key, QString::number(value));
}

void TSettingsWriter::int64(const QString &key, int64_t value) {
  text(key, QString::number(value));
}

void TSettingsWriter::boolean(const QString &key, bool value) {
  text(key, BoolToValue(value));
}

void TSettingsWriter::list(const QString &key, const QStringList &items) {
  text(key, ListToCommaText(items));
}

void TSettingsWriter::enumeration(const QString &key, EnumNames names, int code) {
  text(key, EnumToValue(names, code));
}

void TSettingsWriter::color(const QString &key, TColor value) {
  text(key, ColorToText(value));
}

// ---- Registry

const QStringList &SettingsSectionOrder() {
  static const QStringList order = {
      QStringLiteral("Quillon"),
      QStringLiteral("BCP47"),
      QStringLiteral("RecentFiles"),
      QStringLiteral("XBarColors"),
      QStringLiteral("ChapEdit_Matroska"),
      QStringLiteral("ChapEdit_OGG"),
      QStringLiteral("ChapEdit_AVCHD"),
      QStringLiteral("ChapEdit_Converter"),
      QStringLiteral("MultiChaps"),
      QStringLiteral("ChapNaming"),
      QStringLiteral("Chapter_Database"),
      QStringLiteral("Disc2mkv"),
      QStringLiteral("DVD2mkv"),
      QStringLiteral("BD2mkv"),
      QStringLiteral("Matroska_Tags"),
      QStringLiteral("Matroska_Tags_Profiles"),
      QStringLiteral("Matroska_Menu"),
      QStringLiteral("Matroska_MultiMKV"),
      QStringLiteral("LOADING"),
      QStringLiteral("Statusbar"),
      QStringLiteral("Disc_Files"),
      QStringLiteral("Source_FPS_Files"),
      QStringLiteral("Text_Favorites"),
      QStringLiteral("MKVToolNix"),
      QStringLiteral("eac3to"),
      QStringLiteral("PgcDemuxMod"),
      QStringLiteral("BDSup2Sub"),
      QStringLiteral("JAVA"),
      QStringLiteral("tsMuxeR"),
      QStringLiteral("DGIndexNV"),
  };
  return order;
}

bool RegisterSettingsKeys(const QString &section, const QString &group, SettingsReadStep read,
                          SettingsWriteStep write) {
  // The program's own keys come first in their sections, whoever registers first.
  if (!ApplicationKeysRegistered()) {
    ApplicationKeysRegistered() = true;
    RegisterApplicationSettings();
  }
  if (!SettingsSectionOrder().contains(section))
    return false;
  std::vector<KeyGroup> &groups = Registry()[section];
  KeyGroup entry{group, std::move(read), std::move(write)};
  for (KeyGroup &existing : groups) {
    if (existing.name == group) {
      existing = std::move(entry);
      return true;
    }
  }
  groups.push_back(std::move(entry));
  return true;
}

QStringList RegisteredSettingsSections() {
  QStringList sections;
  for (const QString &section : SettingsSectionOrder()) {
    const auto found = Registry().find(section);
    if (found != Registry().end() && !found->second.empty())
      sections << section;
  }
  return sections;
}

void ResetSettingsRegistry() {
  Registry().clear();
  ApplicationKeysRegistered() = false;
  KeptKeys().clear();
  MergeState() = TMergeState{};
}

namespace {

// Runs the write steps of every registered section into `document` in file order, the window's
// bounds last when it is not in its normal state. `beforeToolSections` runs where the hotkeys
// file is saved.
void WriteRegisteredSections(IniDocument &document, const TSettingsMerge *merge,
                             const std::function<void()> &beforeToolSections) {
  const bool normal = WindowIsNormal();
  for (const QString &section : SettingsSectionOrder()) {
    if (section == FirstSectionAfterHotkeys && beforeToolSections)
      beforeToolSections();
    const auto found = Registry().find(section);
    if (found == Registry().end())
      continue;
    TSettingsWriter writer(document, section, KeptKeys(), merge);
    for (const KeyGroup &group : found->second) {
      if (group.write)
        group.write(writer);
    }
  }
  if (!normal) {
    TSettingsWriter writer(document, QStringLiteral("Quillon"), KeptKeys(), merge);
    WriteWindowBounds(writer);
  }
}

}  // namespace

void NoteOwnSettingsValues() {
  TMergeState &state = MergeState();
  if (!state.known)
    return;
  IniDocument own;
  try {
    WriteRegisteredSections(own, nullptr, nullptr);
  } catch (const std::exception &) {
    // Without the values there is nothing to tell this copy's changes by: every key is written.
    state.known = false;
    return;
  }
  state.ownBefore = std::move(own);
  state.known = true;
}

// ---- Reading

QString ReadSettings() {
  RegisterApplicationSettings();
  KeptKeys().clear();
  MergeState() = TMergeState{};
  // The window's frame-rate lists and menu images come first, so that the values read below
  // find them filled.
  FillFrameRateCombos();
  SetMainMenuImages();

  if (!QFileInfo::exists(ProgramFolders().SettingsFile)) {
    // Another copy starting at the same moment may have made the file meanwhile.
    const TFileUpdateLock lock(ProgramFolders().SettingsFile);
    QString errorText;
    if (!QFileInfo::exists(ProgramFolders().SettingsFile) &&
        !IniDocument::fromText(QByteArray(NewSettingsFileText))
             .save(ProgramFolders().SettingsFile, errorText))
      return errorText;
  }
  IniDocument document;
  QString errorText;
  if (!document.load(ProgramFolders().SettingsFile, errorText)) {
    // Nothing was read: the writer must not replace any of the file's keys either.
    for (const QString &section : document.sectionNames()) {
      for (const QString &key : document.keyNames(section)) KeptKeys().insert(KeyId(section, key));
    }
    return errorText;
  }
  // What this copy saw in the file, and below what it would write back unchanged: its own
  // changes at close are told from these.
  MergeState().seen = document;
  MergeState().known = true;
  const auto noteOwnValues = qScopeGuard([] { NoteOwnSettingsValues(); });

  QSet<QString> readKeys;
  try {
    for (const QString &section : SettingsSectionOrder()) {
      const auto found = Registry().find(section);
      if (found == Registry().end())
        continue;
      TSettingsReader reader(document, section, readKeys);
      for (const KeyGroup &group : found->second) {
        if (group.read)
          group.read(reader);
      }
    }
    // The language boxes take the favourite tags that were just read.
    FillLanguageComboBoxes();
    TSettingsReader reader(document, QStringLiteral("Quillon"), readKeys);
    ReadStartupSwitches(reader);
    return QString();
  } catch (const std::exception &error) {
    errorText = QString::fromStdString(error.what());
  }
  if (errorText.isEmpty())
    errorText = QStringLiteral("Unknown error while reading the settings.");
  for (const QString &section : document.sectionNames()) {
    for (const QString &key : document.keyNames(section)) {
      const QString id = KeyId(section, key);
      if (!readKeys.contains(id))
        KeptKeys().insert(id);
    }
  }
  return errorText;
}

// ---- Writing

void WriteWindowBounds(TSettingsWriter &writer) {
  if (!MainWindow)
    return;
  // The bounds of the normal window, also when it is maximised or minimised now.
  // Size as resize() takes it, position as move() takes it (the outer frame's corner), so that
  // the window does not creep by its frame width from run to run.
  const QRect bounds = WindowIsNormal() ? MainWindow->geometry() : MainWindow->normalGeometry();
  const QPoint frameOffset = MainWindow->pos() - MainWindow->geometry().topLeft();
  writer.integer(QStringLiteral("FrmHeight"), bounds.height());
  writer.integer(QStringLiteral("FrmWidht"), bounds.width());
  writer.integer(QStringLiteral("FrmLeft"), bounds.x() + frameOffset.x());
  writer.integer(QStringLiteral("FrmTop"), bounds.y() + frameOffset.y());
}

bool WriteSettings() {
  RegisterApplicationSettings();

  // The file as it is now, with keys this program does not know, comments and the order of the
  // file as they are; no other copy replaces it until this one has written.
  const TFileUpdateLock lock(ProgramFolders().SettingsFile);
  IniDocument document;
  QString errorText;
  if (QFileInfo::exists(ProgramFolders().SettingsFile) &&
      !document.load(ProgramFolders().SettingsFile, errorText)) {
    ReportWriteFailure(errorText);
    return false;
  }
  TMergeState &state = MergeState();
  const TSettingsMerge merge{state.ownBefore, state.seen};
  QString hotkeysError;
  try {
    WriteRegisteredSections(document, state.known ? &merge : nullptr, [&hotkeysError] {
      if (HotKeys && !HotKeys->SaveHotkeys())
        hotkeysError = HotKeys->ErrorText();
    });
  } catch (const std::exception &error) {
    ReportWriteFailure(QString::fromStdString(error.what()));
    return false;
  }
  if (!document.save(ProgramFolders().SettingsFile, errorText)) {
    ReportWriteFailure(errorText);
    return false;
  }
  // The file holds this copy's values now: a later write (of a second window) starts from here.
  RecentFileChanges().Clear();
  if (state.known) {
    state.seen = document;
    NoteOwnSettingsValues();
  }
  // Changed hotkeys that could not be stored would be lost without a word otherwise.
  if (!hotkeysError.isEmpty()) {
    ShowErrorText(nullptr, hotkeysError);
    return false;
  }
  return true;
}

}  // namespace quillon
