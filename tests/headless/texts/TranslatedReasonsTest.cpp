// The reasons, notes and failures that the lower layers hand up reach the user in the interface
// language: the model's texts are catalogue messages and follow every switch of the catalogues.
#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "model/base/ModelTexts.h"
#include "model/base/TextFiles.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/disc/BlurayPlaylist.h"
#include "model/mkvtoolnix/FileWriters.h"
#include "model/mkvtoolnix/MatroskaWriteGuard.h"
#include "model/mkvtoolnix/WrittenMatroskaCheck.h"
#include "model/xml/XmlTree.h"

#include "support/InterfaceLanguageScope.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <functional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace quillon;
using quillon::test::InterfaceLanguageScope;

namespace {

// Ties a text of the model to the catalogue message of the same name; the name itself is kept for
// the failure output.
struct ModelMessage {
  Mdl text;
  Dlg message;
  const char *name;
};

// Each entry of the definition list expands to one row, with its English text dropped. An entry
// without a Dlg message of the same name does not compile, so a new model text needs its row in
// the text table too.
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
  // The path has to be shorter than sun_path: the zeroed structure then supplies the terminating
  // null that the memcpy below does not copy.
  if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
    return false;
  std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
  // Binding is what creates the entry in the file system. It stays there after the descriptor is
  // closed, so the tests find a socket that nobody serves.
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

// Gives each test a folder of its own with one path for each kind of thing that is not a text
// file. QTemporaryDir removes the folder and its contents when the fixture goes.
class TranslatedReasons : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_fifo = m_folder.filePath(QStringLiteral("pipe.xml"));
    // A plain blocking open of a pipe without a writer would wait, so a reader that opened this
    // path before looking at its kind could hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_fifo).constData(), 0600), 0);
    m_device = m_folder.filePath(QStringLiteral("zero.xml"));
    // A link serves here because making a device node needs special rights. The expected reason
    // speaks of a device, so it is the target of the link that counts, and reading that target
    // would find no end.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), m_device));
    m_socket = m_folder.filePath(QStringLiteral("socket.xml"));
    ASSERT_TRUE(makeSocket(m_socket));
    m_image = m_folder.filePath(QStringLiteral("cover.txt"));
    QFile image(m_image);
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    // The content contradicts the file name: it begins with the PNG signature although the name
    // ends in .txt. The local QFile closes at the end of SetUp, which flushes the bytes before a
    // test reads them.
    image.write("\x89PNG\r\n\x1A\n and then the picture");
  }

  QTemporaryDir m_folder;
  QString m_fifo;
  QString m_device;
  QString m_socket;
  QString m_image;
};

// Hands back just the reason; the text and the return value of ReadTextFile are dropped. The
// string stays empty if no error is set.
QString readError(const QString &path) {
  QString error;
  QString text;
  ReadTextFile(path, error, 0, 0, text);
  return error;
}

// Why a Blu-ray playlist whose playlist section starts past its end cannot be read.
QString playlistError() {
  // The data is 8 + 4 + 4 + 52 = 68 bytes long. The playlist section is said to start at
  // hexadecimal 1000, which is 4096 and far past the end, while the marks at hexadecimal 28, which
  // is 40, lie inside.
  QByteArray bytes("MPLS0200");
  bytes.append(QByteArray::fromHex("00001000"));  // the playlist section: past the end
  bytes.append(QByteArray::fromHex("00000028"));  // the marks
  bytes.append(QByteArray(52, '\0'));
  TmplsParser parser(QStringLiteral("00800.mpls"));
  parser.ParseBytes(bytes, false, false);
  return parser.ErrorText;
}

// One edition with one chapter named `name`, and a second edition when `twoEditions`.
std::unique_ptr<TMkChapters> chaptersNamed(const char *name, bool twoEditions = false) {
  // The name goes into the XML as it stands, so it must not contain characters such as & or <.
  // With two editions the same piece is used twice, UIDs included.
  const QString edition =
      QStringLiteral(
          "<EditionEntry><EditionUID>1</EditionUID><ChapterAtom><ChapterUID>1</ChapterUID>"
          "<ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>"
          "<ChapterDisplay><ChapterString>%1</ChapterString></ChapterDisplay>"
          "</ChapterAtom></EditionEntry>")
          .arg(QLatin1String(name));
  auto chapters = std::make_unique<TMkChapters>();
  QString error;
  // A load that fails is reported without leaving the function, so callers still get an object
  // they can dereference.
  EXPECT_TRUE(chapters->LoadFromText(
      QStringLiteral("<Chapters>%1</Chapters>").arg(twoEditions ? edition + edition : edition), false, error))
      << error.toStdString();
  return chapters;
}

// What the read-back finds in a file whose chapter name the file system changed.
QString nameDifference() {
  // The first argument is what was written and the second what the file holds, as the message
  // shows: the file has "Intrp", not "Intro". Swapping them would swap the two names in the text.
  return ChaptersDifference(*chaptersNamed("Intro"), *chaptersNamed("Intrp"));
}

// What the put-back of kept chapters finds in a file that holds an edition more.
QString editionCountDifference() {
  TReadBackRules rules;
  // This choice changes the end of the message from "as written" to "as kept".
  rules.Expected = TReadBackRules::Kept;
  return ChaptersDifference(*chaptersNamed("Intro"), *chaptersNamed("Intro", true), rules);
}

// Why a recovery folder inside a file cannot be made, its path and the system's reason left out.
QString recoveryFolderError(const QString &file) {
  // The parent of this path is a regular file, so making the folder fails with ENOTDIR whatever
  // rights the user has.
  const QString root = file + QStringLiteral("/Recovery");
  TMatroskaWriteGuard guard;
  guard.Keep(file, root, {});
  // The path differs from run to run and the system's wording may depend on its locale. Fixed
  // words take their places, which leaves the translated sentence to compare.
  return guard.ErrorText.replace(QDir::toNativeSeparators(root), QStringLiteral("ROOT"))
      .replace(qt_error_string(ENOTDIR), QStringLiteral("REASON"));
}

// Who still writes into `file`, which this test holds open for writing, the file and the
// writers' names left out.
QString stillWrittenError(const QString &file) {
  // The file must stay open until the message has been built, which the local variable ensures.
  // Append leaves the content alone, whereas plain WriteOnly would empty the file.
  QFile writer(file);
  if (!writer.open(QIODevice::Append))
    return QStringLiteral("cannot open ") + file;
  // The writers are looked up a second time for their text. This matches the part inside the
  // message because the file is still held open by the same process.
  return StillOpenForWriting(file)
      .replace(FindFileWriters(file).Text(), QStringLiteral("WRITERS"))
      .replace(QDir::toNativeSeparators(file), QStringLiteral("FILE"));
}

// The note on an ffprobe chapter that starts before the media begins.
QString ffprobeNote() {
  TLoadSystem loader;
  TSimpleChaps list;
  // With a time base of 1/1000, a start of -1000 is -1 second, which the note shows as
  // -00:00:01.000000000.
  loader.LoadFfprobeJson(list, nlohmann::json::parse(R"({"chapters":[{"time_base":"1/1000","start":-1000,)"
                                                     R"("end":500,"tags":{"title":"A"}}]})"));
  // All notes are joined, so an unexpected second one would make the comparison fail.
  return list.LoadNotes.join(u'|');
}

// Why a CUE sheet without a FILE line yields no chapters.
QString cueRefusal() {
  TLoadSystem loader;
  TSimpleChaps list;
  list.Text = QStringLiteral("TITLE \"Album\"\r\n");
  loader.LoadCueSheet(list);
  return list.ErrorText;
}

// Why a chapter XML whose Chapters element holds no edition is not loaded.
QString noEditionReason() {
  // The document is well formed, so the reason comes from the missing edition and not from a parse
  // error.
  TXmlTree document;
  QString error;
  document.Parse(QByteArray("<Chapters/>"), error);
  return NotChapterXmlReason(document);
}

}  // namespace

TEST(ModelTexts, EachIsTheCatalogueMessageOfItsNameWordForWord) {
  // Both numbers have to grow together when a model text is added.
  ASSERT_EQ(std::size(kModelMessages), size_t(MdlTextCount));
  for (const ModelMessage &m : kModelMessages) {
    EXPECT_EQ(EnglishMdlText(m.text), EnglishText(TextCatalogue::Dlg, int(m.message))) << m.name;
    EXPECT_EQ(GetMdlText(m.text), EnglishMdlText(m.text)) << m.name;
  }
}

TEST(ModelTexts, FollowEverySwitchOfTheInterfaceLanguage) {
  // Texts a language writes as English does; every other text must read differently.
  const auto sameAsEnglish = [](const QString &language, Mdl text) {
    // An exception holds for one language and one text. A new text that reads the same in a
    // translation has to be added here, or the comparison with English below fails.
    return language == QLatin1String("it") &&
           (text == Mdl::AtByte || text == Mdl::TagPlace || text == Mdl::TagCountOne);  // "byte %1", "tag %1"
  };
  InterfaceLanguageScope scope;
  for (const QString &language : {QStringLiteral("de"), QStringLiteral("it")}) {
    SCOPED_TRACE(language.toStdString());
    ASSERT_TRUE(scope.Switch(language));
    for (const ModelMessage &m : kModelMessages) {
      EXPECT_EQ(GetMdlText(m.text), GetDlgText(m.message)) << m.name;
      if (!sameAsEnglish(language, m.text)) {
        EXPECT_NE(GetMdlText(m.text), EnglishMdlText(m.text)) << m.name << " is not translated";
      }
    }
  }
  // Going back to English shows that the texts of the last translation do not linger.
  ASSERT_TRUE(scope.Switch(QStringLiteral("en")));
  for (const ModelMessage &m : kModelMessages)
    EXPECT_EQ(GetMdlText(m.text), EnglishMdlText(m.text)) << m.name;
}

TEST_F(TranslatedReasons, WhyAFileCannotBeReadComesInTheInterfaceLanguage) {
  // Reasons are stored as functions and called after the switch, because their text is made in the
  // language that holds at the time of the call.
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
    // The expected texts contain umlauts, so they are read as UTF-8.
    EXPECT_EQ(c.reason(), QString::fromUtf8(c.expected)) << c.language << ": " << c.expected;
  }
}

TEST_F(TranslatedReasons, WritesReadBacksAndChapterReadersSayWhyInTheInterfaceLanguage) {
  const struct {
    const char *language;
    std::function<QString()> reason;
    const char *expected;
  } cases[] = {
      {"en", nameDifference,
       "In the file, the ChapterString of ChapterDisplay 1 of chapter 1 of edition 1 is \"Intrp\", not "
       "\"Intro\" as written."},
      {"de", nameDifference,
       "In der Datei hat ChapterString in ChapterDisplay 1 in Kapitel 1 der Edition 1 den Wert \"Intrp\", "
       "nicht \"Intro\" wie geschrieben."},
      {"it", nameDifference,
       "Nel file, ChapterString di ChapterDisplay 1 di capitolo 1 dell'edizione 1 vale \"Intrp\", non "
       "\"Intro\" come scritto."},
      {"en", editionCountDifference, "In the file, the Chapters element holds 2 editions, not 1 as kept."},
      {"de", editionCountDifference,
       "In der Datei enthält das Chapters-Element 2 Editionen, nicht 1 wie aufbewahrt."},
      {"it", editionCountDifference,
       "Nel file, l'elemento Chapters contiene 2 edizioni, non 1 come conservato."},
      {"en", [&] { return recoveryFolderError(m_image); }, "The folder ROOT could not be made (REASON)."},
      {"de", [&] { return recoveryFolderError(m_image); },
       "Der Ordner ROOT konnte nicht angelegt werden (REASON)."},
      {"it", [&] { return recoveryFolderError(m_image); },
       "Non è stato possibile creare la cartella ROOT (REASON)."},
      {"en", [&] { return stillWrittenError(m_image); }, "FILE is still open for writing by WRITERS."},
      {"de", [&] { return stillWrittenError(m_image); }, "FILE ist noch von WRITERS zum Schreiben geöffnet."},
      {"it", [&] { return stillWrittenError(m_image); }, "FILE è ancora aperto in scrittura da WRITERS."},
      {"de",
       [] {
         // One known writer, process 4242 named "sleep", and the flag that adds a program which
         // cannot be seen. Both parts must appear, joined by a comma, and no real process is
         // needed.
         return TFileWriters{{{4242, QStringLiteral("sleep")}}, true}.Text();
       },
       "sleep (Prozess 4242), ein Programm, das von hier aus nicht zu sehen ist"},
      {"it",
       [] {
         return TFileWriters{{{4242, QStringLiteral("sleep")}}, true}.Text();
       },
       "sleep (processo 4242), un programma che da qui non si può vedere"},
      {"en", ffprobeNote,
       "Chapter 1 (\"A\") starts at -00:00:01.000000000, before the media begins: it starts at 0 here."},
      {"de", ffprobeNote,
       "Kapitel 1 („A“) beginnt bei -00:00:01.000000000, bevor das Medium beginnt: Hier beginnt es bei 0."},
      {"it", ffprobeNote,
       "Il capitolo 1 (\"A\") inizia a -00:00:01.000000000, prima dell'inizio del contenuto multimediale: "
       "qui "
       "inizia a 0."},
      {"en", cueRefusal, "the sheet has no FILE line (such as FILE \"a.wav\" WAVE)"},
      {"de", cueRefusal, "das CUE-Sheet hat keine FILE-Zeile (wie FILE \"a.wav\" WAVE)"},
      {"it", cueRefusal, "il CUE sheet non ha una riga FILE (come FILE \"a.wav\" WAVE)"},
      {"de", noEditionReason,
       "ihr Chapters-Element enthält kein EditionEntry, also enthält sie kein Kapitel"},
      {"it", noEditionReason,
       "il suo elemento Chapters non contiene alcun EditionEntry, quindi non contiene alcun capitolo"},
  };
  // A language at a time: each switch reads its translation file.
  InterfaceLanguageScope scope;
  // The outer loop keeps it to three switches instead of one for each case. A case in a further
  // language needs that language in this list too, or it is passed over.
  for (const char *language : {"en", "de", "it"}) {
    ASSERT_TRUE(scope.Switch(QString::fromLatin1(language)));
    for (const auto &c : cases) {
      // The languages are compared by content, since equal literals need not share an address.
      if (qstrcmp(c.language, language) == 0) {
        EXPECT_EQ(c.reason(), QString::fromUtf8(c.expected)) << c.language << ": " << c.expected;
      }
    }
  }
}
