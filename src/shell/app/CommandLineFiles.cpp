/*
 * Settles the target editor first, then turns each argument into file names and passes them to the
 * load routines. An argument that is skipped does not stop the ones after it.
 */
#include "shell/app/CommandLineFiles.h"

#include "headless/commandline/CommandLine.h"
#include "headless/import/ChapterImport.h"
#include "model/chapters/SimpleChapters.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"

#include <QFileInfo>

namespace quillon {

void LoadCommandLineFiles(const QStringList &parameters) {
  if (parameters.isEmpty())
    return;
  QStringList arguments = parameters;
  if (parameters.first() == QLatin1String("-l")) {
    // An unknown editor name loads nothing.
    if (parameters.size() < 2 || !IsTabIdentifier(parameters.at(1)))
      return;
    SwitchToEditor(parameters.at(1));
    arguments = parameters.mid(2);
  } else {
    const int code = ActiveEditor();
    // The range test relies on the chapter editors and the converter having consecutive codes; the
    // tags editor is tested apart.
    if (!((code >= aeMatroska && code <= aeConverter) || code == aeMTTags))
      SwitchToEditor(QStringLiteral("qnMatroska"));
  }
  for (const QString &argument : arguments) LoadFromCommandLine(argument);
}

void LoadFromCommandLine(const QString &argument) {
  TLoadSystem names;
  const QFileInfo info(argument);
  if (info.isDir()) {
    if (!names.ScanDiscFolder(argument))
      return;
  } else if (info.isFile()) {
    // Tested before the "|" form, so an existing file whose name contains "|" is opened as one
    // file.
    names.FileNames = {info.absoluteFilePath()};
  } else if (argument.indexOf(QLatin1Char('|')) > 0) {
    // The first "|" must follow some text: "a|b" gives 1 and is split, "|a|b" gives 0 and is
    // ignored.
    if (!names.SetFilesFromList(argument))
      return;
  } else {
    return;
  }
  const int code = ActiveEditor();
  if (code == aeMTTags) {
    CallRoutine(LoadSystemRoutines().LoadTagsFiles, names.FileNames, false);
  } else if (code >= aeMatroska && code <= aeConverter) {
    for (const QString &fileName : names.FileNames)
      CallRoutine(LoadSystemRoutines().LoadChapterFile, fileName);
  }
}

}  // namespace quillon
