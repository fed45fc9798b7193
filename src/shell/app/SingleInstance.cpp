#include "shell/app/SingleInstance.h"

#include "headless/commandline/CommandLine.h"
#include "shell/app/AppCore.h"
#include "shell/app/Startup.h"
#include "shell/settings/SettingsPage.h"
#include "shell/window/MainWindow.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>

#include <sys/socket.h>
#include <unistd.h>

namespace quillon {

namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr int kWriteTimeoutMs = 3000;
constexpr int kAnswerTimeoutMs = 5000;
// A connection that has not delivered its frame by then is dropped.
constexpr int kFrameTimeoutMs = 5000;

QPointer<TUnique_qN> &linkObject() {
  static QPointer<TUnique_qN> link;
  return link;
}

QString withSlash(const QString &folder) {
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The writable home: the core's when it exists, else decided the same way (start-up asks before
// the core is made).
QString linkHome() {
  if (!ProgramFolders().App.isEmpty())
    return ProgramFolders().App;
  return withSlash(FindWritableHome(withSlash(QCoreApplication::applicationDirPath())));
}

QString socketPath(const QString &serverName) {
  return QDir::cleanPath(QDir::tempPath()) + u'/' + serverName;
}

bool peerIsThisUser(QLocalSocket *socket) {
  struct ucred credentials {};
  socklen_t size = sizeof(credentials);
  const auto descriptor = socket->socketDescriptor();
  if (descriptor < 0 || ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
    return false;
  return credentials.uid == ::getuid();
}

// The program's parameters without names whose bytes no text reproduces (they could not be
// opened by the running instance either).
QStringList ownParameters() {
  QStringList parameters = QCoreApplication::arguments();
  QStringList unreadable;
  for (int index : UnreadableProgramArguments()) unreadable << ProgramArguments().value(index);
  for (int i = parameters.size() - 1; i >= 1; --i)
    if (unreadable.contains(parameters.at(i)))
      parameters.removeAt(i);
  return parameters;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Messages

QString SingleInstanceServerName(const QString &home) {
  const QString folder = QFileInfo(home).canonicalFilePath().isEmpty() ? QFileInfo(home).absoluteFilePath()
                                                                       : QFileInfo(home).canonicalFilePath();
  const QByteArray hash =
      QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
  return QStringLiteral("-qN-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

QByteArray EncodeLinkMessage(const QStringList &parameters) {
  QByteArray payload;
  for (const QString &parameter : parameters) {
    payload += parameter.toUtf8();
    payload += '\0';
  }
  QByteArray frame(4, '\0');
  qToBigEndian<quint32>(quint32(payload.size()), frame.data());
  return frame + payload;
}

bool DecodeLinkPayload(const QByteArray &payload, QStringList &parameters) {
  parameters.clear();
  if (payload.isEmpty() || !payload.endsWith('\0'))
    return false;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(payload);
  if (decoder.hasError())
    return false;
  parameters = text.split(QChar(u'\0'));
  parameters.removeLast();  // after the last terminator
  return true;
}

QStringList AbsoluteLinkParameters(const QStringList &parameters, const QString &workingFolder) {
  const QDir folder(workingFolder);
  auto absolute = [&folder](const QString &name) {
    return name.isEmpty() || QDir::isAbsolutePath(name) ? name
                                                        : QDir::cleanPath(folder.absoluteFilePath(name));
  };
  QStringList result = parameters;
  int first = 1;
  if (result.size() > 1 && result.at(1) == QLatin1String("-l"))
    first = 3;  // "-l" and the editor's name
  for (int i = first; i < result.size(); ++i) {
    QStringList names = result.at(i).split(u'|');
    for (QString &name : names) name = absolute(name);
    result[i] = names.join(u'|');
  }
  return result;
}

// ---------------------------------------------------------------------------------------------
// The listening side

TUnique_qN::TUnique_qN(const QString &serverName, QObject *parent) : QObject(parent) {
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  // Listening would replace the socket file even of a running instance: one that answers is
  // left alone. A file nobody answers on was left by an instance that was killed.
  QLocalSocket probe;
  probe.connectToServer(serverName);
  if (probe.waitForConnected(kConnectTimeoutMs)) {
    probe.abort();
    return;
  }
  if (probe.error() == QLocalSocket::SocketTimeoutError)
    return;
  QLocalServer::removeServer(serverName);
  m_server->listen(serverName);
  connect(m_server, &QLocalServer::newConnection, this, &TUnique_qN::NewConnection);
}

TUnique_qN::~TUnique_qN() {
  if (m_filtering)
    qApp->removeEventFilter(this);
}

bool TUnique_qN::Listening() const {
  return m_server->isListening();
}

void TUnique_qN::NewConnection() {
  while (QLocalSocket *socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsThisUser(socket)) {
      Drop(socket);
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrame(socket); });
    QTimer::singleShot(kFrameTimeoutMs, socket, [this, socket] {
      if (!socket->property("taken").toBool())
        Drop(socket);
    });
    if (socket->bytesAvailable() > 0)
      ReadFrame(socket);
  }
}

void TUnique_qN::Drop(QLocalSocket *socket) {
  socket->setProperty("taken", true);
  socket->abort();
  socket->deleteLater();
  emit messageDropped();
}

void TUnique_qN::ReadFrame(QLocalSocket *socket) {
  if (socket->property("taken").toBool())
    return;
  if (socket->bytesAvailable() < 4)
    return;
  char header[4];
  socket->peek(header, 4);
  const quint32 length = qFromBigEndian<quint32>(header);
  if (length > quint32(kMaxLinkMessage)) {
    Drop(socket);
    return;
  }
  if (socket->bytesAvailable() < qint64(4 + length))
    return;
  socket->read(4);
  const QByteArray payload = socket->read(length);
  QStringList parameters;
  if (!DecodeLinkPayload(payload, parameters)) {
    Drop(socket);
    return;
  }
  socket->setProperty("taken", true);
  emit messageReceived(parameters);
  m_pending.append({parameters, QPointer<QLocalSocket>(socket)});
  HandlePending();
}

void TUnique_qN::HandlePending() {
  // Files are opened like files opened by hand: with the window up and no question open.
  const bool ready = MainWindow && MainWindow->isVisible() && !QApplication::activeModalWidget();
  if (!ready) {
    if (!m_filtering) {
      qApp->installEventFilter(this);
      m_filtering = true;
    }
    return;
  }
  if (m_filtering) {
    qApp->removeEventFilter(this);
    m_filtering = false;
  }
  while (!m_pending.isEmpty()) {
    const TPendingMessage message = m_pending.takeFirst();
    if (message.Parameters.size() > 1)
      StartupServices().loadCommandLineFiles(message.Parameters.mid(1), {});
    BringMainWindowToFront();
    // The answer tells the sender that its command line was handled.
    if (message.Sender && message.Sender->state() == QLocalSocket::ConnectedState) {
      message.Sender->write("\x01", 1);
      message.Sender->disconnectFromServer();
    }
    // Loading may have opened a question meanwhile; the rest waits for it.
    if (!m_pending.isEmpty() && QApplication::activeModalWidget()) {
      HandlePending();
      return;
    }
  }
}

bool TUnique_qN::eventFilter(QObject *watched, QEvent *event) {
  // A modal dialog closing unblocks the main window; the window's first showing ends start-up.
  if (event->type() == QEvent::WindowUnblocked || (event->type() == QEvent::Show && watched == MainWindow))
    QMetaObject::invokeMethod(this, &TUnique_qN::HandlePending, Qt::QueuedConnection);
  return false;
}

// ---------------------------------------------------------------------------------------------

void BringMainWindowToFront() {
  if (!MainWindow)
    return;
  if (MainWindow->isMinimized())
    MainWindow->setWindowState((MainWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  MainWindow->show();
  MainWindow->raise();
  MainWindow->activateWindow();
}

bool ForwardToRunningInstance() {
  // The settings page's option reaches this link from now on, with or without the marker.
  InstallSingleInstanceLink();
  if (!QFileInfo::exists(UniqueInstanceMarkerFile()))
    return false;
  const QString name = SingleInstanceServerName(linkHome());
  // Two instances starting at once must not both decide to listen.
  QLockFile lock(socketPath(name) + QStringLiteral(".lock"));
  lock.setStaleLockTime(10000);
  const bool locked = lock.tryLock(kConnectTimeoutMs * 3);

  const QFileInfo socketFile(socketPath(name));
  if (socketFile.exists() && socketFile.ownerId() != ::getuid())
    return false;  // someone else's file under our name: no link, this instance runs alone
  QLocalSocket client;
  client.connectToServer(name);
  if (client.waitForConnected(kConnectTimeoutMs)) {
    if (locked)
      lock.unlock();
    const QStringList parameters = AbsoluteLinkParameters(ownParameters(), QDir::currentPath());
    client.write(EncodeLinkMessage(parameters));
    while (client.bytesToWrite() > 0 && client.waitForBytesWritten(kWriteTimeoutMs)) {
    }
    if (client.bytesToWrite() > 0)
      return false;  // the instance does not read: this one runs on its own
    client.waitForReadyRead(kAnswerTimeoutMs);
    client.disconnectFromServer();
    return true;
  }
  if (client.error() == QLocalSocket::SocketTimeoutError)
    return false;  // an instance is there but does not answer: run alongside it, without link
  StartSingleInstanceLink();
  return false;
}

void InstallSingleInstanceLink() {
  TSingleInstanceLinkHooks &hooks = SingleInstanceLinkHooks();
  hooks.start = [] { StartSingleInstanceLink(); };
  hooks.stop = [] { StopSingleInstanceLink(); };
  hooks.active = [] { return SingleInstanceLinkActive(); };
}

void StartSingleInstanceLink() {
  if (linkObject())
    return;
  // Where another instance listens already, this one does not.
  auto *link = new TUnique_qN(SingleInstanceServerName(linkHome()), qApp);
  if (!link->Listening()) {
    delete link;
    return;
  }
  linkObject() = link;
}

void StopSingleInstanceLink() {
  delete linkObject().data();
}

bool SingleInstanceLinkActive() {
  return linkObject() && linkObject()->Listening();
}

}  // namespace quillon
