/*
 * Finds and starts the BDSup2Sub subtitle tool, either as a native program or as a jar run through
 * Java, and reads its text output for forced captions. Folders and the Java flag live in the
 * shared disc tool settings. Run picks the form from these settings at each start.
 */
#include "services/disc/tools/BDSup2Sub.h"

#include "services/disc/tools/DiscToolSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace quillon {

using disctools::TSettingsState;

namespace {
const QString kJarName = QStringLiteral("BDSup2Sub.jar");

QString jarPathIn(const QString &folder) {
  // An empty folder must give an empty path, since QDir would take it as the current directory.
  return folder.isEmpty() ? QString() : QFileInfo(QDir(folder).absoluteFilePath(kJarName)).absoluteFilePath();
}

bool jarIn(const QString &folder) {
  const QString path = jarPathIn(folder);
  return !path.isEmpty() && QFileInfo(path).isFile();
}
}  // namespace

QString TBDSup2Sub::Folder() {
  return disctools::Read(&TSettingsState::bdsup2subFolder);
}

void TBDSup2Sub::SetFolder(const QString &folder) {
  TSettingsState &s = disctools::State();
  std::lock_guard lock(s.mutex);
  if (folder == s.bdsup2subFolder)
    return;
  s.bdsup2subFolder = folder;
  // A changed folder resets the flag by whether the jar is there, so SetJavaVersion must come
  // after SetFolder to last.
  s.bdsup2subJavaVersion = jarIn(folder);
}

bool TBDSup2Sub::JavaVersion() {
  return disctools::Read(&TSettingsState::bdsup2subJavaVersion);
}

void TBDSup2Sub::SetJavaVersion(bool on) {
  disctools::Write(&TSettingsState::bdsup2subJavaVersion, on);
}

QString TBDSup2Sub::JavaFolder() {
  return disctools::Read(&TSettingsState::javaFolder);
}

void TBDSup2Sub::SetJavaFolder(const QString &folder) {
  disctools::Write(&TSettingsState::javaFolder, folder);
}

bool TBDSup2Sub::UsesJava() {
  return JavaVersion() && jarIn(Folder());
}

QString TBDSup2Sub::JarPath() {
  return jarPathIn(Folder());
}

TToolProgram TBDSup2Sub::Program() {
  if (UsesJava())
    return FindToolProgram(JavaFolder(), {QStringLiteral("java")});
  return FindToolProgram(Folder(), {QStringLiteral("bdsup2sub++1.0.2_Win32"), QStringLiteral("bdsup2sub++")});
}

bool TBDSup2Sub::Run(bool piped) {
  // The form follows the program that is started, never the stored flag alone: the native
  // build must not be handed "-jar".
  const bool java = UsesJava();
  // Java takes what follows the jar path as the program's arguments, so the caller's own go last.
  if (java)
    Arguments = QStringList{QStringLiteral("-jar"), JarPath()} + Arguments;
  if (!startProgram(Program(), java ? QStringLiteral("java (BDSup2Sub)") : QStringLiteral("BDSup2Sub")))
    return false;
  // A piped run returns once started, with Output not filled here; true never tells the tool's
  // exit result.
  if (!piped) {
    m_process.WaitForEnd(-1);
    Output = m_process.Output();
  }
  return true;
}

// True only when some captions are forced and others are not: "Detected 3 forced captions." needs
// a fourth caption line, while three give false.
bool TBDSup2Sub::ForcedCaptionsFound(const QString &output, bool bluray) {
  static const QRegularExpression detected(QStringLiteral(R"(Detected ([0-9]{1,18}) forced captions\.)"));
  static const QRegularExpression blurayCaption(QStringLiteral("#[<>] ([0-9]{1,18}) "));
  static const QRegularExpression dvdCaption(QStringLiteral("# ([0-9]{1,18})"));
  const QRegularExpressionMatch match = detected.match(output);
  if (!match.hasMatch())
    return false;
  bool ok = false;
  const qint64 forced = match.captured(1).toLongLong(&ok);
  if (!ok || forced <= 0)
    return false;
  qint64 captions = 0;
  QRegularExpressionMatchIterator it = (bluray ? blurayCaption : dvdCaption).globalMatch(output);
  while (it.hasNext()) {
    it.next();
    if (++captions > forced)
      return true;
  }
  return false;
}

}  // namespace quillon
