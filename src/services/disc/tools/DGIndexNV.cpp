/*
 * Reduces the indexer's console output to one progress text and finds the program by the stored
 * folder. The folder sits in the settings record shared by the disc tools, so reading or writing
 * it takes that record's lock.
 */
#include "services/disc/tools/DGIndexNV.h"

#include "model/base/TextFiles.h"
#include "services/disc/tools/DiscToolSettings.h"

namespace quillon {

using disctools::TSettingsState;

QString TDGIndexNV::Folder() {
  return disctools::Read(&TSettingsState::dgIndexNVFolder);
}

void TDGIndexNV::SetFolder(const QString &folder) {
  disctools::Write(&TSettingsState::dgIndexNVFolder, folder);
}

TToolProgram TDGIndexNV::Program() {
  return FindToolProgram(Folder(), {QStringLiteral("DGIndexNV")});
}

QString DGIndexNVProgress(const QString &output) {
  const QStringList lines = SplitTextLines(RenderConsoleText(output));
  if (lines.isEmpty())
    return QStringLiteral("0");
  // Rendering has already applied the redraws: "10%", a carriage return and "11%" arrive here as
  // "11%".
  const QString last = lines.last().trimmed();
  return last == QLatin1String("Project") ? QStringLiteral("0") : last;
}

}  // namespace quillon
