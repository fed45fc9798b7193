// The packed value format: record bytes, names and their limits, the fixed value kinds, the
// compressed text form the database stores, values written by other clients, and damaged or
// oversized values that must be refused without harm.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "services/database/client/DataPacker.h"
#include "support/TestSupport.h"

namespace quillon::test {
namespace {

// QByteArray::fromHex skips characters that are not hex digits, so a typo in an expected value
// gives shorter bytes, not an error.
QByteArray Hex(const char *hex) {
  return QByteArray::fromHex(hex);
}

// The message of the EPackerError that `action` throws (empty when it throws none).
template <typename Action>
QString PackerErrorOf(Action action) {
  // Only EPackerError is caught. Any other exception leaves this helper and fails the test that
  // called it.
  try {
    action();
  } catch (const EPackerError &error) {
    return QString::fromUtf8(error.what());
  }
  return QString();
}

// A record is a header byte, name, parameters, value length and value. The header's low five bits
// hold the name length, 0x20 marks a parameter block, and the top two bits give the width of the
// value length: 0x00 one byte, 0x40 two, 0xc0 four. Lengths are little-endian, so 256 is stored as
// 00 01. In "2001007001 78" the header is 20, the parameter length 01 00, the parameter "p", the
// value length 01 and the value "x": six bytes.
TEST(DataPacker, RecordsAreLaidOutByteForByte) {
  struct Case {
    const char *what;
    QString name;
    QByteArray params;
    QByteArray value;
    QByteArray expectedStart;  // the record's first bytes
    qsizetype expectedSize;
  };
  const Case cases[] = {
      {"short value", {}, {}, "abc", Hex("0003616263"), 5},
      {"256 bytes: two-byte length", {}, {}, QByteArray(256, 'x'), Hex("400001"), 3 + 256},
      {"65535 bytes: still two bytes", {}, {}, QByteArray(65535, 'x'), Hex("40ffff"), 3 + 65535},
      {"65536 bytes: four-byte length", {}, {}, QByteArray(65536, 'x'), Hex("c000000100"), 5 + 65536},
      {"name stored lower-case", QStringLiteral("Title"), {}, "x", Hex("057469746c650178"), 8},
      {"parameter block",
       {},
       "p",
       "x",
       Hex("2001007001"
           "78"),
       6},
  };
  for (const Case &c : cases) {
    TMemoryDataPacker packer;
    packer.WriteValue(c.name, c.params, c.value);
    EXPECT_EQ(packer.Stream().size(), c.expectedSize) << c.what;
    // Only the start is compared, as hex so that a failure is readable. The size check above
    // covers the repeated filler of the long values.
    EXPECT_EQ(packer.Stream().left(c.expectedStart.size()).toHex(), c.expectedStart.toHex()) << c.what;
  }
}

// The limits follow from the layout: five header bits count at most 31 name characters, and the
// two-byte parameter length at most 65535 bytes.
TEST(DataPacker, RefusesLongNamesAndParametersAndWritesNothingForThem) {
  TMemoryDataPacker packer;
  EXPECT_TRUE(PackerErrorOf([&] { packer.WriteString("v", QString(31, QLatin1Char('n'))); }).isEmpty());
  const qsizetype size = packer.Stream().size();
  EXPECT_EQ(PackerErrorOf([&] { packer.WriteString("v", QString(32, QLatin1Char('n'))); }),
            QStringLiteral("TCustomDataPacker: Name length exceeds 31 chars"));
  EXPECT_EQ(PackerErrorOf([&] { packer.WriteValue(QString(), QByteArray(65536, 'p'), "v"); }),
            QStringLiteral("TCustomDataPacker: Parameters length exceeds 65535 bytes"));
  // Both limits have to be checked before the first byte goes out. A header left behind by a
  // refused write would make every later record unreadable.
  EXPECT_EQ(packer.Stream().size(), size);
}

TEST(DataPacker, FindsNamesInAnyCaseAfterThePositionFirst) {
  TMemoryDataPacker packer;
  packer.WriteString("one", QStringLiteral("Title"));
  packer.WriteString("x", QStringLiteral("other"), "params");
  // Header byte, five name bytes, one length byte and the three bytes of "one": offset 10, where
  // the "other" record starts.
  const qint64 afterFirst = 1 + 5 + 1 + 3;
  packer.WriteString("two", QStringLiteral("TITLE"));

  packer.SetPosition(0);
  EXPECT_EQ(packer.ReadString(QStringLiteral("TITLE")), QStringLiteral("one"));
  // From here the search skips "other" and finds the second title, although the first one has the
  // same name.
  packer.SetPosition(afterFirst);
  EXPECT_EQ(packer.ReadString(QStringLiteral("title")), QStringLiteral("two"));
  // At the end the search starts again from the first record.
  EXPECT_EQ(packer.ReadString(QStringLiteral("title")), QStringLiteral("one"));

  QByteArray params;
  QString value;
  packer.ReadValue(QStringLiteral("Other"), params, value);
  EXPECT_EQ(params, QByteArray("params"));
  EXPECT_EQ(value, QStringLiteral("x"));

  EXPECT_EQ(PackerErrorOf([&] { packer.ReadString(QStringLiteral("Missing")); }),
            QStringLiteral("TCustomDataPacker: Name Missing not found"));
}

// Integer and Double refuse the two-byte value, while Stream takes it at its stored length. A
// successful read returns the number of value bytes.
TEST(DataPacker, FixedKindsCheckTheStoredLength) {
  TMemoryDataPacker packer;
  packer.WriteValue(QStringLiteral("short"), {}, Hex("0100"));
  packer.WriteValue(QStringLiteral("flag"), {}, Hex("01"));
  packer.WriteValue(QStringLiteral("real"), {}, QByteArray(8, '\0'));
  QByteArray params;
  QByteArray value;
  EXPECT_EQ(PackerErrorOf([&] {
              packer.ReadValueByName(QStringLiteral("short"), TPackedKind::Integer, params, value);
            }),
            QStringLiteral("TCustomDataPacker: Integer expected"));
  EXPECT_EQ(PackerErrorOf(
                [&] { packer.ReadValueByName(QStringLiteral("short"), TPackedKind::Double, params, value); }),
            QStringLiteral("TCustomDataPacker: Double expected"));
  // The reads may come in an order other than that of the records, since a search by name starts
  // again from the first record.
  EXPECT_EQ(packer.ReadValueByName(QStringLiteral("flag"), TPackedKind::Boolean, params, value), 1u);
  EXPECT_EQ(packer.ReadValueByName(QStringLiteral("real"), TPackedKind::Double, params, value), 8u);
  EXPECT_EQ(packer.ReadValueByName(QStringLiteral("short"), TPackedKind::Stream, params, value), 2u);
  EXPECT_EQ(value, Hex("0100"));
}

TEST(DataPacker, ReadNextValueWalksTheRecordsAndStartsOverAfterTheLast) {
  TMemoryDataPacker packer;
  packer.WriteString("first", QStringLiteral("a"));
  packer.WriteString("second", QStringLiteral("b"), "p");
  packer.SetPosition(0);
  QStringList read;
  // An empty name takes the next record whatever it is called. The third read has passed the last
  // of the two records and so returns the first again.
  for (int i = 0; i < 3; ++i) read << packer.ReadString(QString());
  EXPECT_EQ(read, (QStringList{"first", "second", "first"}));
}

TEST(DataPacker, CompressesOnlyAboveTheMinimumAndKnowsItsZlibForm) {
  TMemoryDataPacker small(10);
  // The record takes five bytes, below the minimum of 10, so Compress reports false and leaves the
  // stream as it was.
  small.WriteString("abc");
  EXPECT_FALSE(small.Compress());
  EXPECT_EQ(small.Stream(), Hex("0003616263"));
  EXPECT_FALSE(small.IsCompressed());

  // With a minimum of 0 even this record is compressed, though a zlib stream of so little data is
  // longer than the data itself. Size saved is not a condition.
  TMemoryDataPacker packer(0);
  packer.WriteString("abc");
  EXPECT_TRUE(packer.Compress());
  EXPECT_TRUE(packer.IsCompressed());
  // Both Compress and Decompress leave the position at the start, so a read can follow without
  // SetPosition.
  EXPECT_EQ(packer.Position(), 0);
  packer.Decompress();
  EXPECT_EQ(packer.Stream(), Hex("0003616263"));
  EXPECT_EQ(packer.Position(), 0);
}

TEST(DataPacker, TextsAsTheDatabaseStoresThem) {
  // The text is the unnamed record 00 03 61 62 63 as a zlib stream, written as a hexadecimal SQL
  // literal. A null string becomes the bare word NULL instead.
  EXPECT_EQ(PackText(QStringLiteral("abc")), QStringLiteral("0x789c63604e4c4a0600025b012a"));
  EXPECT_EQ(PackText(QString()), QStringLiteral("NULL"));
  EXPECT_TRUE(PackBytes(QString()).isEmpty());

  // Round trips through both length widths above 255 and the 4096-byte unpacking chunks.
  QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<Chapters>");
  // The size counts UTF-16 units, and the dash, umlaut and Japanese characters take more bytes in
  // UTF-8. At 70000 units the value is therefore surely past 65535 bytes and needs the four-byte
  // length, while the 300 and 4096 unit prefixes use the two-byte one.
  for (int i = 0; xml.size() < 70000; ++i)
    xml += QStringLiteral(
               "<ChapterAtom><ChapterString>Kapitel %1 – Überraschung 日本</ChapterString></ChapterAtom>")
               .arg(i);
  for (const QString &text : {QStringLiteral("abc"), xml.left(300), xml.left(4096), xml}) {
    QString unpacked;
    QString errorText;
    ASSERT_TRUE(UnpackText(PackBytes(text), unpacked, errorText)) << errorText.toStdString();
    EXPECT_EQ(unpacked, text);
  }
}

// UnpackText accepts plain records as well as compressed ones and returns the first record's value
// whatever its name. In the second case 25 is 0x20 plus a name length of 5, then come "title",
// parameter length 2, "xy" and "abc". The record after it, holding "z", is ignored. An empty value
// counts as success with empty text.
TEST(DataPacker, ReadsValuesOtherClientsWrote) {
  struct Case {
    const char *what;
    QByteArray stored;
    const char *expected;
  };
  const Case cases[] = {
      {"uncompressed record", Hex("0003616263"), "abc"},
      {"first record has a name and parameters",
       Hex("257469746c65"
           "0200"
           "7879"
           "03616263"
           "00017a"),
       "abc"},
      {"compressed", Hex("789c63604e4c4a0600025b012a"), "abc"},
      {"empty (NULL column)", QByteArray(), ""},
  };
  for (const Case &c : cases) {
    QString text;
    QString errorText;
    EXPECT_TRUE(UnpackText(c.stored, text, errorText)) << c.what << ": " << errorText.toStdString();
    EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.what;
  }
}

// A zlib stream of `size` zero bytes, made without holding them all in memory.
QByteArray CompressedZeros(qint64 size) {
  z_stream zs;
  // deflateInit reads the allocator fields, and null there selects zlib's own allocator.
  std::memset(&zs, 0, sizeof zs);
  deflateInit(&zs, Z_DEFAULT_COMPRESSION);
  const QByteArray zeros(1 << 20, '\0');
  QByteArray out;
  char buffer[1 << 16];
  qint64 left = size;
  int flush = Z_NO_FLUSH;
  do {
    const qint64 take = qMin<qint64>(left, zeros.size());
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
    zs.avail_in = uInt(take);
    left -= take;
    // The last block has to carry Z_FINISH, which writes the stream's end and checksum. A size of
    // 0 passes through here once as well and gives a valid empty stream.
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    // A full output buffer means deflate may hold more, so it is called again with the same flush
    // value. Space left over means that this block's input is used up and next_in may be set anew.
    do {
      zs.next_out = reinterpret_cast<Bytef *>(buffer);
      zs.avail_out = sizeof buffer;
      deflate(&zs, flush);
      out.append(buffer, qsizetype(sizeof buffer - zs.avail_out));
    } while (zs.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&zs);
  return out;
}

// The short records each promise more than they hold: 00 05 61 announces five bytes and has one,
// c0 announces a four-byte length that is absent, and 1f a name of 31 bytes with two present. The
// zeros exceed MaxUnpackedSize by a single byte, so the limit is tested at its edge.
TEST(DataPacker, DamagedOrOversizedValuesAreRefusedWithAMessage) {
  // The value is a complete stream before it is halved, so the cut alone is what makes it invalid.
  const QByteArray valid = PackBytes(QString(5000, QLatin1Char('x')) + QStringLiteral("tail"));
  struct Case {
    const char *what;
    QByteArray stored;
  };
  const Case cases[] = {
      {"corrupt zlib data", Hex("789cffffffffff")},
      {"zlib stream cut short", valid.left(valid.size() / 2)},
      {"record longer than the value", Hex("000561")},
      {"header without length", Hex("c0")},
      {"name runs past the end", Hex("1f6162")},
      {"unpacks beyond the limit", CompressedZeros(TMemoryDataPacker::MaxUnpackedSize + 1)},
  };
  for (const Case &c : cases) {
    // The old text must be cleared on failure, so that a caller cannot take it, or a partly
    // unpacked value, for the result.
    QString text = QStringLiteral("old");
    QString errorText;
    EXPECT_FALSE(UnpackText(c.stored, text, errorText)) << c.what;
    EXPECT_FALSE(errorText.isEmpty()) << c.what;
    EXPECT_TRUE(text.isEmpty()) << c.what;
  }
}

}  // namespace
}  // namespace quillon::test
