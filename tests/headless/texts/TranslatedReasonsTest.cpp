// The reasons, notes and failures that the lower layers hand up reach the user in the interface
// language: the model's texts are catalogue messages and follow every switch of the catalogues.
#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "model/base/ModelTexts.h"
#include "model/base/TextFiles.h"
#include "model/disc/BlurayPlaylist.h"

#include "support/InterfaceLanguageScope.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace quillon;
using quillon::test::InterfaceLanguageScope;

namespace {

struct ModelMessage {
  Mdl text;
  Dlg message;
  const char *name;
};

constexpr ModelMessage kModelMessages[] = {
#define QUILLON_MODEL_TEXT(name, english) {Mdl::name, Dlg::name, #name},
#include "model/base/ModelTexts.def"
#undef QUILLON_MODEL_TEXT
};

// A socket in the file system at `path`, as a program that serves others leaves one.
bool makeSocket(const QString &path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
    return false;
  std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

class TranslatedReasons : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_fifo = m_folder.filePath(QStringLiteral("pipe.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_fifo).constData(), 0600), 0);
    m_device = m_folder.filePath(QStringLiteral("zero.xml"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), m_device));
    m_socket = m_folder.filePath(QStringLiteral("socket.xml"));
    ASSERT_TRUE(makeSocket(m_socket));
    m_image = m_folder.filePath(QStringLiteral("cover.txt"));
    QFile image(m_image);
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.write("\x89PNG\r\n\x1A\n and then the picture");
  }

  QTemporaryDir m_folder;
  QString m_fifo;
  QString m_device;
  QString m_socket;
  QString m_image;
};

QString readError(const QString &path) {
  QString error;
  QString text;
  ReadTextFile(path, error, 0, 0, text);
  return error;
}

// Why a Blu-ray playlist whose playlist section starts past its end cannot be read.
QString playlistError() {
  QByteArray bytes("MPLS0200");
  bytes.append(QByteArray::fromHex("00001000"));  // the playlist section: past the end
  bytes.append(QByteArray::fromHex("00000028"));  // the marks
  bytes.append(QByteArray(52, '\0'));
  TmplsParser parser(QStringLiteral("00800.mpls"));
  parser.ParseBytes(bytes, false, false);
  return parser.ErrorText;
}

}  // namespace

TEST(ModelTexts, EachIsTheCatalogueMessageOfItsNameWordForWord) {
  ASSERT_EQ(std::size(kModelMessages), size_t(MdlTextCount));
  for (const ModelMessage &m : kModelMessages) {
    EXPECT_EQ(EnglishMdlText(m.text), EnglishText(TextCatalogue::Dlg, int(m.message))) << m.name;
    EXPECT_EQ(GetMdlText(m.text), EnglishMdlText(m.text)) << m.name;
  }
}

TEST(ModelTexts, FollowEverySwitchOfTheInterfaceLanguage) {
  // Texts a language writes as English does; every other text must read differently.
  const auto sameAsEnglish = [](const QString &language, Mdl text) {
    return language == QLatin1String("it") && text == Mdl::AtByte;  // "byte %1"
  };
  InterfaceLanguageScope scope;
  for (const QString language : {QStringLiteral("de"), QStringLiteral("it")}) {
    SCOPED_TRACE(language.toStdString());
    ASSERT_TRUE(scope.Switch(language));
    for (const ModelMessage &m : kModelMessages) {
      EXPECT_EQ(GetMdlText(m.text), GetDlgText(m.message)) << m.name;
      if (!sameAsEnglish(language, m.text))
        EXPECT_NE(GetMdlText(m.text), EnglishMdlText(m.text)) << m.name << " is not translated";
    }
  }
  ASSERT_TRUE(scope.Switch(QStringLiteral("en")));
  for (const ModelMessage &m : kModelMessages)
    EXPECT_EQ(GetMdlText(m.text), EnglishMdlText(m.text)) << m.name;
}

TEST_F(TranslatedReasons, WhyAFileCannotBeReadComesInTheInterfaceLanguage) {
  const struct {
    const char *language;
    std::function<QString()> reason;
    const char *expected;
  } cases[] = {
      {"de", [&] { return NotAFileReason(m_folder.path()); }, "dies ist ein Ordner, keine Datei"},
      {"de", [&] { return NotAFileReason(m_fifo); }, "dies ist eine benannte Pipe, keine Datei"},
      {"de", [&] { return NotAFileReason(m_device); }, "dies ist ein Gerät, keine Datei"},
      {"de", [&] { return NotAFileReason(m_socket); }, "dies ist ein Socket, keine Datei"},
      {"de", [&] { return readError(m_fifo); }, "dies ist eine benannte Pipe, keine Datei"},
      {"de", [&] { return readError(m_image); }, "dies ist ein PNG-Bild, keine Textdatei"},
      {"it", [&] { return NotAFileReason(m_folder.path()); }, "si tratta di una cartella, non di un file"},
      {"it", [&] { return NotAFileReason(m_fifo); }, "si tratta di una pipe con nome, non di un file"},
      {"it", [&] { return NotAFileReason(m_device); }, "si tratta di un dispositivo, non di un file"},
      {"it", [&] { return NotAFileReason(m_socket); }, "si tratta di un socket, non di un file"},
      {"it", [&] { return readError(m_image); }, "si tratta di un'immagine PNG, non di un file di testo"},
      {"de", [] { return playlistError(); },
       "Der Abschnitt der Wiedergabeliste liegt außerhalb der Datei der Wiedergabeliste"},
      {"it", [] { return playlistError(); },
       "La sezione della playlist si trova fuori dal file della playlist"},
      {"en", [] { return playlistError(); }, "The playlist section lies outside the playlist file"},
      {"en", [&] { return NotAFileReason(m_fifo); }, "this is a named pipe, not a file"},
      {"en", [&] { return readError(m_image); }, "this is a PNG image, not a text file"},
  };
  InterfaceLanguageScope scope;
  for (const auto &c : cases) {
    ASSERT_TRUE(scope.Switch(QString::fromLatin1(c.language)));
    EXPECT_EQ(c.reason(), QString::fromUtf8(c.expected)) << c.language << ": " << c.expected;
  }
}
