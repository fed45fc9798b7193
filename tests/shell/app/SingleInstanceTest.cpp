// The single-instance link: its messages, its listening side in this process, and two or three
// real instances of the program sharing one home on the offscreen platform.
#include "shell/app/SingleInstance.h"

#include "shell/ProgramFolderSetter.h"
#include "shell/app/AppCore.h"
#include "shell/app/Startup.h"
#include "shell/settings/SettingsPage.h"
#include "shell/window/MainWindow.h"
#include "support/FixturePage.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <csignal>

namespace quillon::test {
namespace {

// Checks the link between program instances at three levels: the message bytes, a listening server
// inside the test process, and real processes that share a home. A message is a four-byte
// big-endian length followed by the payload, and a handled one is answered with a single byte 1.
// The socket name comes from the home folder and a marker file there turns the link on, so sender
// and receiver must share the home. This helper puts a correct length before any payload, so that
// a refused message is refused for its content and not for its length.
QByteArray frameOf(const QByteArray &payload) {
  QByteArray header(4, '\0');
  qToBigEndian<quint32>(quint32(payload.size()), header.data());
  return header + payload;
}

TEST(SingleInstanceMessages, ParametersSurviveTheFrameAndBadPayloadsAreRefused) {
  const QStringList parameters = {"/usr/bin/quillon", "-l", "qnOGG", "/m/line\nbreak.txt", "/m/ünï.xml", ""};
  // The list holds what a simple separator would lose: a line break inside a name, letters outside
  // ASCII and an empty last parameter.
  const QByteArray frame = EncodeLinkMessage(parameters);
  // The length counts the payload alone, without the four bytes that carry it.
  ASSERT_EQ(qFromBigEndian<quint32>(frame.constData()), quint32(frame.size() - 4));
  QStringList decoded;
  ASSERT_TRUE(DecodeLinkPayload(frame.mid(4), decoded));
  EXPECT_EQ(decoded, parameters);

  // An empty payload, one without a closing zero byte, and one that is not valid UTF-8. The last
  // needs its length of 5 spelled out, because a QByteArray built from the plain literal would end
  // at the first zero and hold only "a".
  for (const QByteArray &bad :
       {QByteArray(), QByteArray("/usr/bin/quillon"), QByteArray("a\0\xff\xfe\0", 5)}) {
    SCOPED_TRACE(bad.toHex().toStdString());
    EXPECT_FALSE(DecodeLinkPayload(bad, decoded));
  }
}

TEST(SingleInstanceMessages, RelativeNamesAreMadeAbsoluteForTheReceiver) {
  // A parameter may join several names with a bar, and each part is treated by itself: in
  // "sub/c.txt|/y/d.txt" only the first part gets the sender's folder.
  EXPECT_EQ(AbsoluteLinkParameters({"/bin/q", "a.xml", "/x/b.xml", "sub/c.txt|/y/d.txt"}, "/work/here"),
            QStringList({"/bin/q", "/work/here/a.xml", "/x/b.xml", "/work/here/sub/c.txt|/y/d.txt"}));
  // The word after -l is an editor name and stays as it is, although it looks like a relative file
  // name.
  EXPECT_EQ(AbsoluteLinkParameters({"/bin/q", "-l", "qnOGG", "a.txt"}, "/w"),
            QStringList({"/bin/q", "-l", "qnOGG", "/w/a.txt"}));
}

class SingleInstanceServerTest : public QuillonHomeTest {
protected:
  // The marker lives in the program's data folder: this test's home, whatever an earlier test of
  // the same run left in the shared setting.
  void SetUp() override {
    QuillonHomeTest::SetUp();
    SetProgramFolder(&TProgramFolders::App, home() + u'/');
  }
  void TearDown() override {
    SetProgramFolder(&TProgramFolders::App, {});
    QuillonHomeTest::TearDown();
  }
  QString name() const { return SingleInstanceServerName(home()); }
  // Sends raw bytes; true when the server closed the connection without an answer.
  bool dropped(const QByteArray &bytes) {
    QLocalSocket client;
    client.connectToServer(name());
    // A failed connection counts as not dropped, so a test that expects a drop also fails when
    // nobody listens.
    if (!client.waitForConnected(5000))
      return false;
    client.write(bytes);
    client.waitForBytesWritten(5000);
    // The server lives in this same process, so the wait has to keep the event loop running; a
    // plain blocking wait would leave it no chance to read the bytes and close.
    const bool closed =
        QTest::qWaitFor([&] { return client.state() != QLocalSocket::ConnectedState; }, kEventTimeoutMs);
    return closed && client.readAll().isEmpty();
  }
};

TEST_F(SingleInstanceServerTest, OversizedAndMalformedMessagesAreDropped) {
  TUnique_qN link(name());
  ASSERT_TRUE(link.Listening());
  QSignalSpy received(&link, &TUnique_qN::messageReceived);
  QSignalSpy droppedSpy(&link, &TUnique_qN::messageDropped);

  // Only the header is sent, announcing one byte more than the limit. The server has to refuse on
  // the length alone, since no payload follows.
  QByteArray oversized(4, '\0');
  qToBigEndian<quint32>(quint32(kMaxLinkMessage + 1), oversized.data());
  EXPECT_TRUE(dropped(oversized));
  // The ten bytes have a proper first name and a closing zero, but 0xc3 opens a two-byte character
  // and 0x28 cannot continue it.
  EXPECT_TRUE(dropped(frameOf(QByteArray("/bin/q\0\xc3\x28\0", 10))));  // not UTF-8
  EXPECT_TRUE(dropped(frameOf(QByteArray("/bin/q"))));                  // no terminator
  EXPECT_EQ(droppedSpy.count(), 3);
  EXPECT_EQ(received.count(), 0);

  // The link still takes a good message.
  QLocalSocket client;
  client.connectToServer(name());
  ASSERT_TRUE(client.waitForConnected(kEventTimeoutMs));
  client.write(EncodeLinkMessage({"/bin/q", "/m/a.xml"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.count() == 1; }, kEventTimeoutMs));
  EXPECT_EQ(received.at(0).at(0).toStringList(), QStringList({"/bin/q", "/m/a.xml"}));
}

TEST_F(SingleInstanceServerTest, AStaleSocketIsReplacedAndALiveOneKept) {
  // A socket file that nobody listens on, as a killed instance leaves it.
  const QString path = QDir::cleanPath(QDir::tempPath()) + u'/' + name();
  // Binding creates the socket file and closing the descriptor does not remove it, so a file stays
  // behind that refuses connections.
  const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(descriptor, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray encoded = QFile::encodeName(path);
  // Strictly smaller, so that at least one zero of the cleared structure is left to end the path.
  ASSERT_LT(size_t(encoded.size()), sizeof(address.sun_path));
  std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
  ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
  ::close(descriptor);
  ASSERT_TRUE(QFileInfo::exists(path));

  TUnique_qN link(name());
  EXPECT_TRUE(link.Listening());
  // Masks out everything but the group and other bits; none of them may be set, so only the owner
  // can reach the socket.
  EXPECT_EQ(QFileInfo(path).permissions() &
                (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
            QFile::Permissions());
  TUnique_qN second(name());  // a live link is left alone
  EXPECT_FALSE(second.Listening());
  QLocalSocket client;
  client.connectToServer(name());
  EXPECT_TRUE(client.waitForConnected(kEventTimeoutMs));
}

TEST_F(SingleInstanceServerTest, FilesWaitUntilTheOpenQuestionIsAnswered) {
  QStringList loaded;
  // Replaces the loading of files with a note in a local list. The replacement refers to that
  // list, so the services are reset before the test ends, as is the pointer to the local window.
  StartupServices().loadCommandLineFiles = [&loaded](const QStringList &arguments, const QStringList &) {
    loaded << arguments;
  };
  TFrm_uvo window(ProgramWindowState());
  SetMainWindow(&window);
  window.show();
  QDialog question(&window);
  question.setWindowModality(Qt::ApplicationModal);
  question.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &question);

  TUnique_qN link(name());
  ASSERT_TRUE(link.Listening());
  QSignalSpy received(&link, &TUnique_qN::messageReceived);
  QLocalSocket client;
  client.connectToServer(name());
  ASSERT_TRUE(client.waitForConnected(kEventTimeoutMs));
  client.write(EncodeLinkMessage({"/bin/q", "-l", "qnAVCHD", "/m/a.txt"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.count() == 1; }, kEventTimeoutMs));
  // Gives a wrongly early load time to happen. Checked directly after the message arrived, the
  // empty list would prove little.
  QTest::qWait(50);
  EXPECT_TRUE(loaded.isEmpty()) << "opened while a question was open";

  question.reject();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, kEventTimeoutMs));
  // Four strings were sent and three arrive: the program's own name at the front is not passed on.
  EXPECT_EQ(loaded, QStringList({"-l", "qnAVCHD", "/m/a.txt"}));
  // The sender hears that it was handled.
  EXPECT_TRUE(QTest::qWaitFor([&] { return client.bytesAvailable() > 0; }, kEventTimeoutMs));
  EXPECT_EQ(client.read(1), "\x01");
  SetMainWindow(nullptr);
  ResetStartupServices();
}

TEST_F(SingleInstanceServerTest, WithoutTheMarkerNothingIsForwardedOrListened) {
  ASSERT_FALSE(QFileInfo::exists(UniqueInstanceMarkerFile()));
  EXPECT_FALSE(ForwardToRunningInstance());
  EXPECT_FALSE(SingleInstanceLinkActive());
}

TEST_F(SingleInstanceServerTest, TheSettingsOptionWritesTheMarkerAndListens) {
  // Comes before the option is switched, so that the change can start and stop the listening. The
  // hooks are shared by the whole process and are emptied again at the end.
  InstallSingleInstanceLink();
  QString error;
  ASSERT_TRUE(SetUniqueInstance(true, error)) << error.toStdString();
  EXPECT_TRUE(QFileInfo::exists(UniqueInstanceMarkerFile()));
  EXPECT_TRUE(SingleInstanceLinkActive());
  QLocalSocket client;
  client.connectToServer(name());
  EXPECT_TRUE(client.waitForConnected(kEventTimeoutMs));
  // Brings the socket back to its unconnected state, so that the same object can try again once
  // the option is off.
  client.abort();

  ASSERT_TRUE(SetUniqueInstance(false, error)) << error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(UniqueInstanceMarkerFile()));
  EXPECT_FALSE(SingleInstanceLinkActive());
  client.connectToServer(name());
  EXPECT_FALSE(client.waitForConnected(1000));

  // A marker that cannot be written or deleted is reported, and nothing listens.
  const QString marker = UniqueInstanceMarkerFile();
  // Puts a folder with content where the marker file belongs: it can neither be opened for writing
  // nor deleted as a file, so both directions of the switch have to fail.
  ASSERT_TRUE(QDir().mkpath(marker + QStringLiteral("/blocked")));
  EXPECT_FALSE(SetUniqueInstance(true, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(SingleInstanceLinkActive());
  // Emptied so that the next check sees a message from the second call and not the one left by the
  // first.
  error.clear();
  EXPECT_FALSE(SetUniqueInstance(false, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QDir(marker).removeRecursively());
  SingleInstanceLinkHooks() = {};
}

// ---- Real instances

// A program started for a test; it is killed when the test ends early.
class Instance {
public:
  // Starting does not wait for the process, so callers wait for it themselves. Error output is
  // merged into standard output, which lets a failed check print both with one readAll.
  Instance(const QProcessEnvironment &environment, const QStringList &arguments) {
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral(QUILLON_BINARY), arguments);
  }
  ~Instance() {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished(10000);
    }
  }
  QProcess &process() { return m_process; }
  bool running() const { return m_process.state() == QProcess::Running; }
  // Ends it as a session end does; true when it ended cleanly in time.
  bool terminate() {
    ::kill(pid_t(m_process.processId()), SIGTERM);
    // A process that dies from the signal itself counts as a crash exit, so the program has to
    // catch SIGTERM and leave with code 0 to pass.
    return m_process.waitForFinished(kEventTimeoutMs) && m_process.exitStatus() == QProcess::NormalExit &&
           m_process.exitCode() == 0;
  }

private:
  QProcess m_process;
};

class SingleInstanceProgramTest : public QuillonHomeTest {
protected:
  void SetUp() override {
    QuillonHomeTest::SetUp();
    // Opening for writing creates the marker, and an empty file is enough to turn the link on.
    QFile marker(homeFile(QStringLiteral("1.qn")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  }
  QProcessEnvironment environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLON_HOME"), home());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    // Keeps options that are already set and adds one after a colon: "a=1" becomes
    // "a=1:fast_unwind_on_malloc=0".
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("fast_unwind_on_malloc=0"));
    return environment;
  }
  QString name() const { return SingleInstanceServerName(home()); }
  // Waits until the instance listens and has its window up: a message without files is handled
  // (and answered) only then.
  bool waitUntilServing(Instance &instance) {
    // Expects a process that has already started; otherwise running() is false and the loop ends
    // at once. Refused connections are retried until the time is up, but once connected a missing
    // or wrong answer is final.
    QElapsedTimer timer;
    timer.start();
    while (instance.running() && timer.elapsed() < kEventTimeoutMs) {
      QLocalSocket client;
      client.connectToServer(name());
      if (client.waitForConnected(500)) {
        client.write(EncodeLinkMessage({QStringLiteral("test")}));
        if (client.waitForReadyRead(kEventTimeoutMs) && client.read(1) == "\x01")
          return true;
        return false;
      }
      // Serves as the pause between two tries and ends early if the process exits, so a failed
      // start does not use up the whole time limit.
      instance.process().waitForFinished(100);
    }
    return false;
  }
  QString setting(const QString &key) {
    QFile file(homeFile(QStringLiteral("Quillon.ini")));
    if (!file.open(QIODevice::ReadOnly))
      return QStringLiteral("(no settings file)");
    for (const QByteArray &line : file.readAll().split('\n')) {
      const QString text = QString::fromUtf8(line).trimmed();
      // The equals sign is part of the match, so "file0" does not find a longer key that begins
      // the same way. For "LastEditor=qnOGG" the ten letters of the key and the sign are cut off,
      // leaving "qnOGG".
      if (text.startsWith(key + u'='))
        return text.mid(key.size() + 1);
    }
    return {};
  }
};

TEST_F(SingleInstanceProgramTest, ALaterStartHandsItsFilesToTheRunningInstance) {
  const QString chapters = homeFile(QStringLiteral("a.txt"));
  {
    // The inner block closes the file, so its content is on disk before any process reads it.
    QFile file(chapters);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=A\r\nCHAPTER02=00:01:00.000\r\nCHAPTER02NAME=B\r\n"
        "CHAPTER03=00:02:00.000\r\nCHAPTER03NAME=C\r\nCHAPTER04=00:03:00.000\r\nCHAPTER04NAME=D\r\n");
  }
  Instance first(environment(), {});
  ASSERT_TRUE(first.process().waitForStarted(kEventTimeoutMs));
  ASSERT_TRUE(waitUntilServing(first)) << first.process().readAll().toStdString();

  // A start that made a window of its own would keep running: ending, it handed its files over.
  Instance second(environment(), {QStringLiteral("-l"), QStringLiteral("qnOGG"), chapters});
  ASSERT_TRUE(second.process().waitForFinished(kEventTimeoutMs)) << "the second start kept running";
  EXPECT_EQ(second.process().exitCode(), 0) << second.process().readAll().toStdString();
  EXPECT_TRUE(first.running());

  // A splitting job runs on its own even now, without a window, and is not handed over.
  Instance split(environment(),
                 {QStringLiteral("-S"), QStringLiteral("x-chapters"), QStringLiteral("2"), chapters});
  ASSERT_TRUE(split.process().waitForFinished(kEventTimeoutMs));
  EXPECT_TRUE(QFileInfo::exists(homeFile(QStringLiteral("a_1.txt"))));
  EXPECT_TRUE(QFileInfo::exists(homeFile(QStringLiteral("a_2.txt"))));

  // The settings are read only after the first instance has ended cleanly, when it can no longer
  // change the file.
  ASSERT_TRUE(first.terminate()) << first.process().readAll().toStdString();
  // The running instance opened the file in the OGG/OGM editor (and keeps it as a recent file).
  EXPECT_EQ(setting(QStringLiteral("LastEditor")), "qnOGG");
  EXPECT_EQ(setting(QStringLiteral("file0")), chapters);
}

TEST_F(SingleInstanceProgramTest, ANewInstanceTakesOverTheSocketOfAKilledOne) {
  Instance killed(environment(), {});
  ASSERT_TRUE(killed.process().waitForStarted(kEventTimeoutMs));
  ASSERT_TRUE(waitUntilServing(killed)) << killed.process().readAll().toStdString();
  // A killed process cannot tidy up, so its socket file stays; the check below makes sure of that,
  // or the takeover would not be tested.
  killed.process().kill();
  ASSERT_TRUE(killed.process().waitForFinished(kEventTimeoutMs));
  ASSERT_TRUE(QFileInfo::exists(QDir::cleanPath(QDir::tempPath()) + u'/' + name()));

  Instance server(environment(), {});
  ASSERT_TRUE(server.process().waitForStarted(kEventTimeoutMs));
  ASSERT_TRUE(waitUntilServing(server)) << server.process().readAll().toStdString();
  // Started without any files and still expected to end by itself with code 0, while the instance
  // that took over the socket keeps running.
  Instance later(environment(), {});
  ASSERT_TRUE(later.process().waitForFinished(kEventTimeoutMs)) << "the later start kept running";
  EXPECT_EQ(later.process().exitCode(), 0);
  EXPECT_TRUE(server.running());
  EXPECT_TRUE(server.terminate()) << server.process().readAll().toStdString();
}

}  // namespace
}  // namespace quillon::test
