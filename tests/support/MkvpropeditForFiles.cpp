/*
 * Builds a folder whose mkvpropedit is a shell script that looks at its first argument and hands
 * the call to a tampered wrapper in a subfolder or to the installed program.
 */
#include "support/MkvpropeditForFiles.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QStandardPaths>

namespace quillon::test {

QString writeMkvpropeditTamperedFor(const QString &folder, const QStringList &files, const QByteArray &injection) {
  const QString tampered = writeTamperedMkvpropedit(folder + "/tampered", injection) + "/mkvpropedit";
  for (const char *name : {"mkvmerge", "mkvextract"})
    QFile::link(QStandardPaths::findExecutable(QLatin1String(name)), folder + "/" + name);
  const QString real = QStandardPaths::findExecutable(QStringLiteral("mkvpropedit"));
  // The edited file is mkvpropedit's first argument.
  QByteArray script = "#!/bin/sh\ncase \"$1\" in\n";
  // Quoting makes each name a literal pattern, so a file is recognised just when the caller passes
  // the path spelled exactly as here.
  for (const QString &file : files)
    script += shellQuote(QFile::encodeName(file)) + ") exec " + shellQuote(QFile::encodeName(tampered)) +
              " \"$@\" ;;\n";
  script += "esac\nexec " + shellQuote(QFile::encodeName(real)) + " \"$@\"\n";
  writeFile(folder + "/mkvpropedit", script);
  QFile::setPermissions(folder + "/mkvpropedit", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return folder;
}

}  // namespace quillon::test
