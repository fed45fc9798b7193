// Big-endian numbers, raw bytes and hex texts read at absolute positions of a byte stream, and
// the two errors the binary readers turn into their error text.
#pragma once

#include "model/base/ModelTexts.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <stdexcept>

class QIODevice;

namespace quillon {

// Raised when a stream ends before the bytes a reader needs.
class EReadError : public std::runtime_error {
public:
  EReadError() : std::runtime_error(GetMdlText(Mdl::StreamReadError).toStdString()) {}
};
// Raised for a text that is not the number it should be.
class EConvertError : public std::runtime_error {
public:
  explicit EConvertError(const std::string &message) : std::runtime_error(message) {}
};

// Big-endian unsigned numbers of `count` bytes (1 to 4) at an absolute position. ReadBEInt
// raises EReadError when the stream ends first; the others treat missing bytes as 0.
int32_t ReadBEInt(QIODevice &stream, int64_t position, int count);
uint32_t ReadBEUInt32(QIODevice &stream, int64_t position, int count);
uint64_t ReadBEUInt64(QIODevice &stream, int64_t position, int count);  // count 1 to 8
// An IEEE single for a count up to 4, else an IEEE double; stored big-endian.
long double ReadBEFloat(QIODevice &stream, int64_t position, int count);
// `count` bytes as they are; missing bytes are 0. A count that runs far past the end of
// the stream (a corrupt length) raises EReadError instead of allocating it.
QByteArray ReadRawText(QIODevice &stream, int64_t position, int64_t count);
// Up to 8 bytes: a big-endian number in upper-case hex with 2 x count digits; more bytes:
// every byte as two lower-case hex digits.
QString ReadHexText(QIODevice &stream, int64_t position, int64_t count);

}  // namespace quillon
