/*
 * A test and its fake program meet in two files beside the installed link: the configuration in
 * ".json" and the recorded calls in ".calls", one JSON object a line. The path that
 * installDiscFake returns is therefore what the other functions take.
 */
#include "support/DiscFakes.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillon::test {

QString installDiscFake(const QString &folder, const QString &fake, const QString &name) {
  QDir().mkpath(folder);
  const QString target = QDir(QStringLiteral(QUILLON_FAKES_DIR)).absoluteFilePath(fake);
  const QString link = QDir(folder).absoluteFilePath(name.isEmpty() ? fake : name);
  // QFile::link does not replace an existing file, so an earlier link goes first. A failure is
  // recorded without ending the function.
  QFile::remove(link);
  EXPECT_TRUE(QFile::link(target, link)) << link.toStdString();
  return link;
}

void configureDiscFake(const QString &programPath, const QByteArray &json) {
  writeFile(programPath + QStringLiteral(".json"), json);
}

QList<QStringList> discFakeCalls(const QString &programPath) {
  QList<QStringList> calls;
  // Without the file there were no calls yet, which gives an empty list.
  if (!QFile::exists(programPath + QStringLiteral(".calls")))
    return calls;
  const QByteArray text = readFile(programPath + QStringLiteral(".calls"));
  for (const QByteArray &line : text.split('\n')) {
    if (line.trimmed().isEmpty())
      continue;
    QStringList arguments;
    for (const QJsonValue &value :
         QJsonDocument::fromJson(line).object().value(QStringLiteral("args")).toArray())
      arguments << value.toString();
    calls << arguments;
  }
  return calls;
}

QByteArray sleepUntilStopped(const QByteArray &members) {
  return "{" + members + (members.isEmpty() ? "" : ", ") +
         "\"sleep\": " + QByteArray::number(kStoppedToolSeconds) + "}";
}

}  // namespace quillon::test
