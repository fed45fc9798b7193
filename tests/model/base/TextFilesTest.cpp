/*
 * Exercises the text file helpers against real files: guessing and decoding encodings, ranged
 * reads, replacing a file's content, private files written in pieces, splitting into lines, and
 * turning away media files by their first bytes. The usual path is to put raw bytes on disk, call
 * the helper under test, then compare the decoded text, the raw bytes or the permissions with what
 * is expected. Failures come back through an error string that the caller passes in, and a
 * successful read leaves it empty. Bytes are written and read back raw where the helper's own
 * decoding could hide a difference.
 */
#include "model/base/TextFiles.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace quillon;
using namespace quillon::test;

// The listing checks below expect exact entries in home(), so the base has to give each test a
// folder with no other files, hidden ones included.
class TextFiles : public QuillonHomeTest {};

TEST_F(TextFiles, EncodingsAreDetectedAndByteOrderMarksDropped) {
  // Each of these characters also exists in windows-1252, so one expected text serves all five
  // cases. The euro sign is the byte 0x80 there.
  const QString umlauts = QString::fromUtf8("Kapitel \xC3\xA4\xC3\xB6\xC3\xBC \xE2\x82\xAC");
  struct Case {
    const char *name;
    QByteArray bytes;
    QString expectedEncoding;
  };
  QByteArray utf16le("\xFF\xFE", 2), utf16be("\xFE\xFF", 2);
  // Splitting into two bytes per QChar gives the euro sign, U+20AC, as AC 20 in little-endian and
  // 20 AC in big-endian order.
  for (QChar c : umlauts) {
    utf16le += char(c.unicode() & 0xFF);
    utf16le += char(c.unicode() >> 8);
    utf16be += char(c.unicode() >> 8);
    utf16be += char(c.unicode() & 0xFF);
  }
  const Case cases[] = {
      {"utf8", umlauts.toUtf8(), "utf8"},
      {"utf8 with BOM", "\xEF\xBB\xBF" + umlauts.toUtf8(), "utf8bom"},
      {"utf16le", utf16le, "ucs2le"},
      {"utf16be", utf16be, "ucs2be"},
      {"windows-1252", QByteArray("Kapitel \xE4\xF6\xFC \x80"), "cp1252"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GuessTextEncoding(c.bytes), c.expectedEncoding);
    const QString file = homeFile(QString::fromLatin1(c.name) + ".txt");
    writeFile(file, c.bytes);
    QString error;
    EXPECT_EQ(ReadTextFile(file, error), umlauts);
    EXPECT_TRUE(error.isEmpty());
  }
}

TEST_F(TextFiles, EncodingDirectiveNamesTheEncodingAndStaysInTheText) {
  // The six bytes after the line break are letters in windows-1252 as well, so the directive has
  // to decide the encoding.
  const QByteArray cp1251 = "{%encoding CP-1251}\r\n\xCF\xF0\xE8\xE2\xE5\xF2";
  EXPECT_EQ(GuessTextEncoding(cp1251), "cp1251");
  EXPECT_EQ(DecodeTextBytes(cp1251),
            QString::fromUtf8("{%encoding CP-1251}\r\n\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"));
  // The keyword matches in any of the cases shown, a space and tab may precede the name, and the
  // name is reduced to lower case without hyphens.
  EXPECT_EQ(GuessTextEncoding("{%Encoding \tISO-8859-1}x\xE9"), "iso88591");
  EXPECT_EQ(DecodeTextBytes("{%Encoding \tISO-8859-1}x\xE9"),
            QString::fromUtf8("{%Encoding \tISO-8859-1}x\xC3\xA9"));
  // An encoding nobody knows leaves the text as it is.
  EXPECT_EQ(DecodeTextBytes("{%encoding nosuch}abc"), "{%encoding nosuch}abc");
}

TEST_F(TextFiles, MissingEmptyAndRangedReads) {
  // Both strings start filled, which shows that the call clears them: a missing file reads as
  // empty text and is no error.
  QString error = "x", text = "y";
  ReadTextFile(homeFile("missing.txt"), error, 0, 0, text);
  EXPECT_TRUE(text.isEmpty());
  EXPECT_TRUE(error.isEmpty());

  writeFile(homeFile("empty.txt"), {});
  EXPECT_TRUE(ReadTextFile(homeFile("empty.txt"), error).isEmpty());
  EXPECT_TRUE(error.isEmpty());

  writeFile(homeFile("abc.txt"), "abcdef");
  // The range runs from the start offset up to, but not including, the end: 2 to 4 of "abcdef" is
  // "cd".
  ReadTextFile(homeFile("abc.txt"), error, 2, 4, text);
  EXPECT_EQ(text, "cd");
  // Bounds outside the file are clamped, here to 0 and 6.
  ReadTextFile(homeFile("abc.txt"), error, -5, 100, text);
  EXPECT_EQ(text, "abcdef");
  // `text` still holds "abcdef" from the call before, so a start past the end must also overwrite
  // it.
  ReadTextFile(homeFile("abc.txt"), error, 9, 0, text);
  EXPECT_TRUE(text.isEmpty());
}

TEST_F(TextFiles, WriteThenReadRoundTripsAndWritesNoBom) {
  const QString text = QString::fromUtf8("CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=\xC3\x84rger\r\n");
  QString error;
  ASSERT_TRUE(WriteTextFile(homeFile("out.txt"), text, error));
  // Compared as raw bytes, because ReadTextFile would drop a byte-order mark and hide it.
  EXPECT_EQ(readFile(homeFile("out.txt")), text.toUtf8());
  EXPECT_EQ(ReadTextFile(homeFile("out.txt"), error), text);

  EXPECT_FALSE(WriteTextFile(homeFile("no/such/folder/out.txt"), text, error));
  EXPECT_FALSE(error.isEmpty());

  // Replacing keeps the file's permissions.
  QFile::setPermissions(homeFile("out.txt"), QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_TRUE(WriteTextFile(homeFile("out.txt"), QStringLiteral("new"), error));
  EXPECT_EQ(readFile(homeFile("out.txt")), "new");
  // The mask leaves out the 0x0700 bits, in which Qt repeats the rights of the current user beside
  // those of the owner.
  EXPECT_EQ(QFile::permissions(homeFile("out.txt")) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);

  // Permissions asked for replace the old ones, for the new file only.
  const QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  ASSERT_TRUE(WriteTextFile(homeFile("out.txt"), QByteArray("#!/bin/sh\n"), error, executable));
  EXPECT_EQ(QFile::permissions(homeFile("out.txt")) & 0x7077, executable);
}

TEST_F(TextFiles, NamesUpToTheFileSystemsLimitAreWrittenAndReplaced) {
  // 255 bytes is the longest name; the CJK name is 83 characters of three bytes each.
  const QString cjk = QString(83, QChar(0x7AE0));
  // The names leave 0, 6 and 7 bytes below the limit, so a helper name made by adding a longer
  // suffix would not fit.
  const struct {
    const char *name;
    QString fileName;
  } cases[] = {
      {"255 bytes", QString(251, u'a') + ".txt"},
      {"249 bytes of CJK", cjk},
      {"248 bytes", QString(244, u'b') + ".xml"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The limit counts encoded bytes, not characters: the 83 CJK characters make 249 bytes.
    ASSERT_LE(QFile::encodeName(c.fileName).size(), 255);
    const QString path = homeFile(c.fileName);
    QString error;
    ASSERT_TRUE(WriteTextFile(path, QByteArray("first"), error)) << error.toStdString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_TRUE(WriteTextFile(path, QByteArray("second"), error)) << error.toStdString();
    EXPECT_EQ(readFile(path), "second");
    EXPECT_EQ(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Hidden entries are listed too, so a temporary file left beside the target would show.
    EXPECT_EQ(QDir(home()).entryList(QDir::Files | QDir::Hidden), QStringList{c.fileName});

    // Through a link the file it leads to is replaced, and the link stays.
    const QString link = homeFile("link");
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(WriteTextFile(link, QByteArray("third"), error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(path), "third");

    // A failed write keeps the old file and leaves nothing behind.
    {
      // The six bytes of "fourth" exceed the limit of 2. The block ends the limit before the next
      // round writes its files.
      FileSizeLimit limit(2);
      EXPECT_FALSE(WriteTextFile(path, QByteArray("fourth"), error));
    }
    EXPECT_TRUE(error.contains(c.fileName)) << error.toStdString();
    EXPECT_EQ(readFile(path), "third");
    // The two entries are the file and its link. QDir::System makes a broken link count as well.
    EXPECT_EQ(QDir(home()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
    // Both must go before the next round, which expects a single entry and creates "link" anew.
    QFile::remove(link);
    QFile::remove(path);
  }
}

// A file of the program's own (a program's input, a kept copy) is written in pieces straight
// into place, for the user alone; a failed write leaves no file behind and names the reason.
TEST_F(TextFiles, PrivateFilesAreTheUsersAloneAndGoWhenTheirWriteFails) {
  const QString path = homeFile("private.bin");
  // Longer than "one two" and readable by others, so a leftover tail or kept permissions would
  // show.
  writeFile(path, "an older file anyone may read");
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  QString error;
  ASSERT_TRUE(WritePrivateFileInPieces(
      path, [](const TPieceWriter &write) { return write("one ") && write("two"); }, error))
      << error.toStdString();
  EXPECT_EQ(readFile(path), "one two");
  EXPECT_EQ(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
  {
    FileSizeLimit limit(2);
    EXPECT_FALSE(WritePrivateFileInPieces(
        path, [](const TPieceWriter &write) { return write("too long"); }, error));
  }
  EXPECT_TRUE(error.contains("private.bin")) << error.toStdString();
  // Unlike WriteTextFile, a failure here does not bring back the earlier content: "one two" is
  // gone too.
  EXPECT_FALSE(QFileInfo::exists(path));
  // A maker that gives up half-way leaves nothing either.
  EXPECT_FALSE(WritePrivateFileInPieces(
      path, [](const TPieceWriter &write) { return write("half") && false; }, error));
  EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(TextLines, BreaksAtCrLfLfAndCr) {
  // Empty input has no lines, whereas a lone line break below gives one empty line.
  EXPECT_EQ(SplitTextLines(""), QStringList{});
  EXPECT_EQ(SplitTextLines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
  // A break ends a line rather than separating two, so the last one adds no third entry.
  EXPECT_EQ(SplitTextLines("a\r\n\r\n"), (QStringList{"a", ""}));
  EXPECT_EQ(SplitTextLines("\n"), QStringList{""});
}

namespace {

// Bytes this process has taken in through read calls so far (Linux keeps the count).
qint64 bytesReadSoFar() {
  QFile io(QStringLiteral("/proc/self/io"));
  if (!io.open(QIODevice::ReadOnly))
    return -1;
  // The count includes reads served from the page cache, so a cached file cannot hide them. The 7
  // skips the label and its space.
  for (const QByteArray &line : io.readAll().split('\n'))
    if (line.startsWith("rchar: "))
      return line.mid(7).toLongLong();
  return -1;
}

// A sparse file of `size` bytes that starts with `head`.
void writeSparseFile(const QString &path, const QByteArray &head, qint64 size) {
  QFile file(path);
  // A failed ASSERT returns from this helper only; the calling test goes on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(head), head.size());
  ASSERT_TRUE(file.resize(size));
}

}  // namespace

TEST_F(TextFiles, FilesThatAreNoTextAreToldFromTheirFirstBytes) {
  // The explicit length is needed because the bytes hold NULs, at which a plain literal would be
  // cut.
  const QByteArray utf16le("\xFF\xFE\x43\0H\0", 6);
  // One packet is 1 + 187 = 188 bytes, so three in a row put the sync byte "G" at 0, 188 and 376.
  const QByteArray packet = "G" + QByteArray(187, '\xFF');
  // The MP4 head holds NUL bytes yet is named as MP4, so known signatures have to win over the NUL
  // check. The UTF-16 texts must pass it despite their NULs.
  const struct {
    const char *name;
    QByteArray head;
    const char *reason;  // empty: may be text
  } cases[] = {
      {"Matroska", QByteArray("\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01", 9),
       "this is a Matroska or WebM file, not a text file"},
      {"MP4", QByteArray("\0\0\0\x20\x66typisom\0\0\x02\0", 16),
       "this is an MP4 or QuickTime file, not a text file"},
      {"AVI", "RIFF\x10\0\0\0AVI LIST", "this is a RIFF file (AVI or WAVE), not a text file"},
      {"transport stream", packet + packet + packet, "this is an MPEG transport stream, not a text file"},
      {"PNG", "\x89PNG\r\n\x1A\n", "this is a PNG image, not a text file"},
      {"NUL bytes", QByteArray("CHAPTER01=00:00:00.000\0\r\n", 25),
       "this file holds NUL bytes, so it is not a text file"},
      {"UTF-16 with byte-order mark", utf16le, ""},
      {"UTF-16 XML without byte-order mark", QByteArray("<\0?\0x\0m\0l\0", 10), ""},
      {"UTF-8 text", "CHAPTER01=00:00:00.000\r\n", ""},
      {"windows-1252 text", "Kapitel \xE4\xF6\xFC", ""},
      {"empty", "", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NonTextReason(c.head).toStdString(), c.reason);
    const QString file = homeFile(QString::fromLatin1(c.name) + ".txt");
    writeFile(file, c.head);
    EXPECT_EQ(NonTextFileReason(file).toStdString(), c.reason);
    QString error;
    const QString text = ReadTextFile(file, error);
    EXPECT_EQ(error.toStdString(), c.reason);
    // Text comes back empty exactly when a reason is given or the file itself is empty.
    EXPECT_EQ(text.isEmpty(), *c.reason != '\0' || c.head.isEmpty());
  }
  // A NUL byte after the first bytes is not looked for.
  EXPECT_EQ(NonTextReason(QByteArray(kTextProbeBytes, 'a') + '\0'), "");
}

// A media file handed over as a chapter text costs its first bytes, not its size in memory.
TEST_F(TextFiles, AHugeMediaFileIsNeverReadWhole) {
  const QString movie = homeFile("movie.txt");
  writeSparseFile(movie, QByteArray("\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01", 9), 512LL * 1024 * 1024);
  // Taken after the file is written, so the difference covers just the two calls below and the
  // reading of the counter.
  const qint64 before = bytesReadSoFar();
  ASSERT_GE(before, 0);
  QString error;
  EXPECT_TRUE(ReadTextFile(movie, error).isEmpty());
  EXPECT_EQ(error, "this is a Matroska or WebM file, not a text file");
  EXPECT_EQ(NonTextFileReason(movie), error);
  // The bound of 65,536 bytes is 1/8192 of the file's 512 MiB, so reading it whole even once would
  // fail.
  EXPECT_LT(bytesReadSoFar() - before, 64 * 1024);
}
