/*
 * Makes small real Matroska films for the tests and reads back what the code under test wrote into
 * them. makeFilm turns its options into input files beside the film, has the film made from them
 * and removes them again. The extract functions go the other way, running mkvextract into a
 * temporary folder and loading the XML into the models. Problems are recorded as non-fatal
 * expectations, so a helper still returns a value after a failure. The fixture puts the shared
 * settings back to their defaults around each test.
 */
#include "services/mkvtools/multimkv/MultiMKVTestSupport.h"

#include "model/matroska/MatroskaReader.h"
#include "model/tags/MatroskaTags.h"
#include "services/mkvtools/multimkv/MultiMkvSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace quillon::test {

FilmOptions withChapters(const QString &chapters, const QString &globalTitle) {
  FilmOptions options;
  options.chapters = chapters;
  options.globalTags = globalTitle;
  return options;
}

FilmOptions lasting(int seconds, bool audio) {
  FilmOptions options;
  options.seconds = seconds;
  options.audio = audio;
  return options;
}

namespace {
// A silent WAV file: 8 kHz, mono, 8 bits.
void writeSilentWav(const QString &path, int seconds) {
  // One byte a sample, so this is also the size of the data: 2 seconds give 16000 bytes.
  const quint32 samples = quint32(seconds) * 8000;
  QByteArray wav;
  // Writes the lowest byte first, as WAV requires: 8000 in four bytes is 40 1F 00 00.
  auto number = [&wav](quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) wav += char((value >> (8 * i)) & 0xFF);
  };
  wav += "RIFF";
  // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8 for
  // the data header, then the samples.
  number(36 + samples, 4);
  wav += "WAVEfmt ";
  number(16, 4);
  number(1, 2);     // PCM
  number(1, 2);     // mono
  number(8000, 4);  // samples a second
  number(8000, 4);  // bytes a second
  number(1, 2);     // bytes a sample
  number(8, 2);     // bits a sample
  wav += "data";
  number(samples, 4);
  // 8-bit samples are unsigned, so silence is the midpoint 0x80 and not zero.
  wav += QByteArray(int(samples), char(0x80));
  writeFile(path, wav);
}
}  // namespace

QString makeFilm(const QString &folder, const QString &name, const FilmOptions &options) {
  const QString path = QDir(folder).absoluteFilePath(name);
  MatroskaFileOptions film;
  film.subtitleCount = options.seconds;
  if (!options.chapters.isEmpty()) {
    const QString chapters = path + QStringLiteral(".in-chapters.xml");
    EXPECT_TRUE(buildSet(options.chapters)->SaveToXML(chapters, true).isEmpty());
    film.globalOptions << QStringLiteral("--chapters") << chapters;
  }
  if (!options.globalTags.isEmpty()) {
    const QString tags = path + QStringLiteral(".in-tags.xml");
    // Empty targets make the title apply to the whole film. The text goes into the XML as it
    // stands, so it must not contain markup characters.
    writeFile(tags, QStringLiteral("<?xml version=\"1.0\"?><Tags><Tag><Targets/><Simple><Name>TITLE</Name>"
                                   "<String>%1</String></Simple></Tag></Tags>")
                        .arg(options.globalTags)
                        .toUtf8());
    film.globalOptions << QStringLiteral("--global-tags") << tags;
  }
  if (options.audio) {
    writeSilentWav(path + QStringLiteral(".in.wav"), options.seconds);
    // No option name precedes the path: the WAV is one more input file.
    film.globalOptions << path + QStringLiteral(".in.wav");
  }
  makeMatroskaFile(path, film);
  // The inputs have to last until the film is made. Removing one that was never written does no
  // harm.
  QFile::remove(path + QStringLiteral(".in.wav"));
  QFile::remove(path + QStringLiteral(".in-chapters.xml"));
  QFile::remove(path + QStringLiteral(".in-tags.xml"));
  return path;
}

std::unique_ptr<TMkChapters> extractChapters(const QString &file) {
  auto chapters = std::make_unique<TMkChapters>();
  QTemporaryDir folder;
  const QString xml = folder.filePath(QStringLiteral("chapters.xml"));
  QByteArray output;
  EXPECT_EQ(runProgram(QStringLiteral("mkvextract"), {file, QStringLiteral("chapters"), xml}, &output), 0)
      << output.toStdString();
  // A film without chapters leaves no file or an empty one; both have size 0 and give an empty set
  // instead of a load error.
  if (QFileInfo(xml).size() > 0) {
    EXPECT_TRUE(chapters->LoadFromXML(xml, false).isEmpty());
  }
  return chapters;
}

std::unique_ptr<TMkTags> extractTags(const QString &file) {
  auto tags = std::make_unique<TMkTags>();
  QTemporaryDir folder;
  const QString xml = folder.filePath(QStringLiteral("tags.xml"));
  QByteArray output;
  EXPECT_EQ(runProgram(QStringLiteral("mkvextract"), {file, QStringLiteral("tags"), xml}, &output), 0)
      << output.toStdString();
  if (QFileInfo(xml).size() > 0) {
    QString error;
    // Must happen before the temporary folder goes out of scope and deletes the XML.
    tags->LoadFromXML(xml, false, error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  }
  return tags;
}

QStringList titleValues(const TMkTags &tags) {
  QStringList values;
  // Values come in file order whatever their target, so edition titles and the film's own title
  // share one list.
  for (const TTagsClass *source : tags)
    for (const TTagClass *tag : *source)
      for (const TSimpleTagClass *simple : tag->SimpleTags())
        if (simple->Name == QLatin1String("TITLE"))
          values << simple->Value;
  return values;
}

double durationSeconds(const QString &file) {
  TMatroska_Parser parser(file, mpDuration);
  // The duration is in nanoseconds: 29500000000 gives 29.5.
  return double(parser.Duration) / 1e9;
}

void MultiMKVTest::SetUp() {
  QuillonHomeTest::SetUp();
  // The settings outlive a single test, so they are reset here and again in TearDown to keep one
  // test's changes from the next.
  MultiMkvSettings() = TMultiMkvSettings{};
}

void MultiMKVTest::TearDown() {
  MultiMkvSettings() = TMultiMkvSettings{};
  QuillonHomeTest::TearDown();
}

}  // namespace quillon::test
