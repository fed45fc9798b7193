/*
 * Builds the program call for one of two PgcDemux builds and turns the log file of a finished run
 * into lists. Folder settings feed Program, Run starts what it finds, and ReadPgcDemuxLog loads
 * the log text for ParsePgcDemuxLog. The log has to be read after the process has ended, because
 * Run returns at once.
 */
#include "services/disc/tools/PgcDemux.h"

#include "services/disc/tools/DiscToolSettings.h"
#include "services/settings/IniDocument.h"

#include <QDir>
#include <QFile>

namespace quillon {

using disctools::TSettingsState;

QString TPgcDemux::Folder() {
  return disctools::Read(&TSettingsState::pgcDemuxFolder);
}

void TPgcDemux::SetFolder(const QString &folder) {
  disctools::Write(&TSettingsState::pgcDemuxFolder, folder);
}

bool TPgcDemux::ShowGUI() {
  return disctools::Read(&TSettingsState::pgcDemuxShowGUI);
}

void TPgcDemux::SetShowGUI(bool on) {
  disctools::Write(&TSettingsState::pgcDemuxShowGUI, on);
}

TToolProgram TPgcDemux::Program(bool mod) {
  return FindToolProgram(Folder(), {mod ? QStringLiteral("PgcDemuxMod") : QStringLiteral("PgcDemux")});
}

bool TPgcDemux::Run() {
  return startProgram(Program(UseMod), UseMod ? QStringLiteral("PgcDemuxMod") : QStringLiteral("PgcDemux"));
}

TPgcDemuxLog ParsePgcDemuxLog(const QByteArray &text) {
  const IniDocument document = IniDocument::fromText(text);
  auto value = [&](const char *section, const QString &key, const QString &missing) {
    // The fallback covers absent keys only: a delay key that is present but blank gives empty
    // text, not "0".
    const std::optional<QString> found = document.value(QLatin1String(section), key);
    return found ? found->trimmed() : missing;
  };
  TPgcDemuxLog log;
  // Appending in slot order, missing keys included, keeps slot n at index n-1.
  for (int n = 1; n <= 8; ++n) {
    const QString key = QStringLiteral("Audio_%1").arg(n);
    log.AudioStreams << value("Audio Streams", key, QString());
    log.AudioDelays << value("Audio Delays", key, QStringLiteral("0"));
  }
  // Subtitle keys are padded to two digits, "Subs_01" to "Subs_32", unlike "Audio_1".
  for (int n = 1; n <= 32; ++n)
    log.SubsStreams << value("Subs Streams", QStringLiteral("Subs_%1").arg(n, 2, 10, QLatin1Char('0')),
                             QString());
  return log;
}

bool ReadPgcDemuxLog(const QString &workFolder, TPgcDemuxLog &log, QString &errorText) {
  log = TPgcDemuxLog();
  QFile file(QDir(workFolder).filePath(PgcDemuxLogFileName));
  if (!file.open(QIODevice::ReadOnly)) {
    errorText = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
    return false;
  }
  log = ParsePgcDemuxLog(file.readAll());
  return true;
}

}  // namespace quillon
