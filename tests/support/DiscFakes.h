// The stand-ins of the Windows disc tools (tests/fakes) in a test's tool folder: installing a
// fake under the name a wrapper looks for, configuring it and reading back its calls.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace quillon::test {

// Links tests/fakes/<fake> as folder/<name> (name: the fake's own when empty) and returns the
// link's path. Fails the test when the link cannot be made.
QString installDiscFake(const QString &folder, const QString &fake, const QString &name = {});
// Writes the fake's configuration (a JSON object text) beside the installed program.
void configureDiscFake(const QString &programPath, const QByteArray &json);
// A fake's configuration that makes it sleep far beyond any wait of a test, for the runs a test
// stops; `members` are further members of the JSON object (e.g. R"("print": "")").
QByteArray sleepUntilStopped(const QByteArray &members = {});
// The argument lists of the program's recorded calls, oldest first.
QList<QStringList> discFakeCalls(const QString &programPath);

}  // namespace quillon::test
