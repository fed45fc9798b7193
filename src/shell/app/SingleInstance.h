// The single-instance link. While the marker file "1.qn" lies in the writable home, the first
// instance listens on a local socket; a later start hands its command line over, the running
// instance opens the files (as at start-up, "-l" included) and comes to the front, and the later
// start ends without a window. Without the marker every instance runs on its own.
//
// The socket is the user's own: its name holds the user id and the home it serves, the socket
// file is made with user-only access, a peer of another user is refused, and a socket file left
// behind by a killed instance is replaced. A message is one frame: a 32-bit big-endian length,
// then the parameters (the sender's program path first) as UTF-8, each ended by a NUL byte
// (no argument can contain one). Frames above kMaxLinkMessage bytes and malformed frames are
// dropped; the receiver answers a frame with one byte once it has handled it.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace quillon {

inline constexpr qint64 kMaxLinkMessage = 1024 * 1024;

// The socket name for a writable home (a name in the temporary folder, as QLocalServer uses it).
QString SingleInstanceServerName(const QString &home);
// A frame holding the parameters, and the parameters of a frame's payload (false: malformed).
QByteArray EncodeLinkMessage(const QStringList &parameters);
bool DecodeLinkPayload(const QByteArray &payload, QStringList &parameters);
// The sender's parameters as the receiver needs them: names of files and folders made absolute
// against the sender's working folder (also each name of a "|" list); "-l" and its editor stay.
QStringList AbsoluteLinkParameters(const QStringList &parameters, const QString &workingFolder);

// The listening side (one per program at most).
class TUnique_qN : public QObject {
  Q_OBJECT
public:
  // Listens on `serverName`, removing a socket file no instance answers on any more.
  TUnique_qN(const QString &serverName, QObject *parent = nullptr);
  ~TUnique_qN() override;
  bool Listening() const;

signals:
  // A well-formed message arrived (before it is handled or deferred).
  void messageReceived(const QStringList &parameters);
  // A connection was dropped: oversized, malformed, foreign or too slow.
  void messageDropped();

private:
  void NewConnection();
  void ReadFrame(QLocalSocket *socket);
  void Drop(QLocalSocket *socket);
  void HandlePending();
  bool eventFilter(QObject *watched, QEvent *event) override;

  QLocalServer *m_server = nullptr;
  struct TPendingMessage {
    QStringList Parameters;
    QPointer<QLocalSocket> Sender;  // answered once the message is handled
  };
  QList<TPendingMessage> m_pending;  // until the window is up and no question is open
  bool m_filtering = false;
};

// Start-up: true when a running instance took the command line (this start then ends); false
// otherwise, this instance then listening when the marker file exists.
bool ForwardToRunningInstance();
// Gives the settings page's single-instance option (SetUniqueInstance) this link to start,
// stop and ask; start-up does it in ForwardToRunningInstance.
void InstallSingleInstanceLink();
// Listening started or stopped without touching the marker.
void StartSingleInstanceLink();
void StopSingleInstanceLink();
bool SingleInstanceLinkActive();
// Brings the main window to the front, restoring it when minimised.
void BringMainWindowToFront();

}  // namespace quillon
