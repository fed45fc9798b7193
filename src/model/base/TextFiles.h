// Whole text files: reading with encoding detection into Unicode, and writing bytes as they
// are. Every file the program saves goes through the one writer here, so that a full disk or a
// file-size limit never costs the user the old file.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <functional>

namespace quillon {

// Reads the bytes from `startPos` up to `endPos` (0 = end of file) and converts them to text:
// a UTF-8 or UTF-16 byte-order mark, a leading "{%encoding NAME}" directive, valid UTF-8, or
// else the fallback code page windows-1252 decide the encoding. The byte-order mark is not
// part of the result. A missing file gives an empty text and an empty error text; a read
// failure, or a file whose first bytes are not text (NonTextReason), gives an empty text and the
// message in `errorText`: such a file is never read further than those first bytes.
void ReadTextFile(const QString &fileName, QString &errorText, qint64 startPos, qint64 endPos, QString &text);
inline QString ReadTextFile(const QString &fileName, QString &errorText) {
  QString text;
  ReadTextFile(fileName, errorText, 0, 0, text);
  return text;
}

// Why bytes from the start of a file cannot be text, read from the kind its first bytes show (a
// Matroska, MP4 or other media file, an image, an archive) or from NUL bytes outside a UTF-16
// text; empty when they may be text. Looking at the first kTextProbeBytes is enough.
inline constexpr qsizetype kTextProbeBytes = 4096;
QString NonTextReason(const QByteArray &head);
// The same for a file, reading only its first bytes; empty when it may be text or cannot be
// opened (its reader then reports why).
QString NonTextFileReason(const QString &fileName);

// The encoding name the reader guesses for `bytes` ("utf8bom", "ucs2le", "ucs2be", "utf8",
// the lower-case name of an {%encoding} directive without hyphens, or "cp1252").
QString GuessTextEncoding(const QByteArray &bytes);

// Converts raw file bytes to text by the rules of ReadTextFile.
QString DecodeTextBytes(const QByteArray &bytes);

// Creates or replaces the file with exactly these bytes (no byte-order mark, line ends as
// they are). The bytes go to a new file beside the target, every write checked, and replace
// the target only once all of them are on the disk; on any failure an existing file stays
// byte for byte as it was. `permissions`, when given, are those of the new file; otherwise an
// existing file keeps its own. A name close to the file system's limit on names is written the
// same way. False on failure, with `errorText` naming the file and the reason (WriteFailureText).
bool WriteTextFile(const QString &fileName, const QByteArray &bytes, QString &errorText,
                   QFileDevice::Permissions permissions = {});
// The text as UTF-8.
bool WriteTextFile(const QString &fileName, const QString &text, QString &errorText);
// The same for bytes made piece by piece, so that a large file needs no buffer of its whole
// size: `produce` is given the function that writes the next piece (false once a write failed,
// after which `produce` should stop) and answers whether it made the whole file; when it
// answers false nothing is replaced (with an empty `errorText` unless a write failed).
using TPieceWriter = std::function<bool(QByteArrayView piece)>;
bool WriteTextFileInPieces(const QString &fileName,
                           const std::function<bool(const TPieceWriter &write)> &produce, QString &errorText,
                           QFileDevice::Permissions permissions = {});
// A file of the program's own that need not outlast a crash of the machine (a program's input
// in a private folder, a copy kept while a program writes): written the same way but straight
// into place and not forced to the disk, which would wait for whatever else the system still
// has to write (after a large copy, seconds); the system's cache serves every reader. Only the
// user may read it. On failure the file is removed again.
bool WritePrivateFileInPieces(const QString &fileName,
                              const std::function<bool(const TPieceWriter &write)> &produce,
                              QString &errorText);

// The message of a failed write: "Cannot write file", the file in quotes and the reason.
QString WriteFailureText(const QString &fileName, const QString &reason);

// Splits a text into lines: a line ends at CR LF, a lone LF or a lone CR; a break at the very
// end of the text starts no further line, and an empty text has no line.
QStringList SplitTextLines(const QString &text);

}  // namespace quillon
