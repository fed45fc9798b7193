// Binary values of Matroska chapter and tags XML (a tag's Binary, a chapter's ChapterSegmentUID,
// ChapterProcessPrivate and ChapterProcessData), read as mkvmerge and mkvpropedit read them, so
// that a file means the same bytes here as in the tools that write it into a Matroska file.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quillon {

// The bytes a binary element holds by its "format" attribute (letter case ignored):
// - "hex": hex digits; blanks, tabs, line ends and "0x" prefixes between them are layout;
// - "ascii": the text's UTF-8 bytes, blanks around it left out;
// - "base64", an empty format or no attribute at all: base64, blanks and line ends left out.
//   As MKVToolNix reads it, a last group of fewer than four characters is filled up with zero
//   bits, each "=" of a group takes one of its bytes and makes it the last (what follows is not
//   read), and a foreign character met before that ends the reading with a refusal.
// Nothing, with the reason in `problem`, for a text those tools refuse.
std::optional<QByteArray> XmlBinaryBytes(const std::optional<QString> &format, const QString &text,
                                         QString &problem);

// The value as the program keeps binary data: hex digits. A "hex" text that reads is kept as
// written (the same bytes); the other forms become lower-case hex digits. Nothing, with the
// reason in `problem`, for a text that does not read.
std::optional<QString> XmlBinaryAsHex(const std::optional<QString> &format, const QString &text,
                                      QString &problem);

// The same for an element whose size the format fixes (`size` bytes: a segment UID's 16). Base64
// short of its padding, which MKVToolNix fills up with zero bytes (the 22 characters of 16 bytes
// read as 18), is read as the `size` bytes its characters encode where that is its only reading:
// the bytes beyond them are the filling's zeros. Any other size is left as read, for the save to
// refuse.
std::optional<QString> XmlFixedSizeBinaryAsHex(const std::optional<QString> &format, const QString &text,
                                               qsizetype size, QString &problem);

// The number of bytes a value kept as hex digits holds (blanks and "0x" prefixes being layout);
// -1 when it is no hex.
qsizetype HexValueSize(const QString &hex);

}  // namespace quillon
