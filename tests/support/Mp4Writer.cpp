/*
 * Builds the whole MP4 in memory from nested length-prefixed boxes and writes it in one go as
 * ftyp, moov, mdat. The helpers at the top turn numbers and payloads into boxes, and writeMp4
 * nests them from the inside out. Since moov comes before the sound but must say where the sound
 * starts, it is built twice: once to learn its size and once with the real offset.
 */
#include "support/Mp4Writer.h"

#include "support/TestSupport.h"

#include <QByteArray>

#include <cstdint>

namespace quillon::test {

namespace {

// Big-endian, keeping the lowest `bytes` bytes: be(0x0100, 2) gives 01 00. Higher bits are dropped
// silently, so the value has to fit the field.
QByteArray be(uint64_t value, int bytes) {
  QByteArray data;
  for (int i = bytes - 1; i >= 0; --i) data.append(char((value >> (8 * i)) & 0xFF));
  return data;
}

// The size field counts its own 8-byte header, so an empty payload gives 8. `type` must have four
// characters.
QByteArray box(const char *type, const QByteArray &payload) {
  return be(uint64_t(8 + payload.size()), 4) + QByteArray(type, 4) + payload;
}

QByteArray fullBox(const char *type, uint32_t versionAndFlags, const QByteArray &payload) {
  return box(type, be(versionAndFlags, 4) + payload);
}

QByteArray matrix() {
  return be(0x10000, 4) + be(0, 4) + be(0, 4) + be(0, 4) + be(0x10000, 4) + be(0, 4) + be(0, 4) + be(0, 4) +
         be(0x40000000, 4);
}

}  // namespace

QString writeMp4(const QString &path, const QList<QPair<int, QString>> &chapters, int seconds) {
  // The movie and track headers count in milliseconds and the media header in samples: 3 seconds
  // are 3000 there and 24000 here.
  constexpr uint32_t rate = 8000;
  const uint32_t samples = rate * uint32_t(seconds);
  const QByteArray ftyp = box("ftyp", QByteArray("isom") + be(512, 4) + QByteArray("isomiso2mp41"));
  const QByteArray mvhd =
      fullBox("mvhd", 0,
              be(0, 4) + be(0, 4) + be(1000, 4) + be(uint64_t(seconds) * 1000, 4) + be(0x00010000, 4) +
                  be(0x0100, 2) + QByteArray(10, '\0') + matrix() + QByteArray(24, '\0') + be(2, 4));
  const QByteArray tkhd = fullBox("tkhd", 7,
                                  be(0, 4) + be(0, 4) + be(1, 4) + be(0, 4) +
                                      be(uint64_t(seconds) * 1000, 4) + QByteArray(8, '\0') + be(0, 2) +
                                      be(0, 2) + be(0x0100, 2) + be(0, 2) + matrix() + be(0, 4) + be(0, 4));
  const QByteArray mdhd =
      fullBox("mdhd", 0, be(0, 4) + be(0, 4) + be(rate, 4) + be(samples, 4) + be(0x55c4, 2) + be(0, 2));
  const QByteArray hdlr =
      fullBox("hdlr", 0, be(0, 4) + QByteArray("soun") + QByteArray(12, '\0') + QByteArray("Sound", 6));
  const QByteArray smhd = fullBox("smhd", 0, be(0, 4));
  const QByteArray dinf = box("dinf", fullBox("dref", 0, be(1, 4) + fullBox("url ", 1, {})));
  const QByteArray entry =
      box("sowt", QByteArray(6, '\0') + be(1, 2) + be(0, 2) + be(0, 2) + be(0, 4) + be(1, 2) + be(16, 2) +
                      be(0, 2) + be(0, 2) + be(uint64_t(rate) << 16, 4));
  const QByteArray stsd = fullBox("stsd", 0, be(1, 4) + entry);
  const QByteArray stts = fullBox("stts", 0, be(1, 4) + be(samples, 4) + be(1, 4));
  // All samples lie in a single chunk, so stco needs just one offset.
  const QByteArray stsc = fullBox("stsc", 0, be(1, 4) + be(1, 4) + be(samples, 4) + be(1, 4));
  const QByteArray stsz = fullBox("stsz", 0, be(2, 4) + be(samples, 4));
  QByteArray udta;
  if (!chapters.isEmpty()) {
    QByteArray list = be(0, 4) + be(uint64_t(chapters.size()), 1);
    for (const auto &[ms, name] : chapters) {
      const QByteArray utf8 = name.toUtf8();
      // Starts are stored in units of 100 ns: 1500 ms becomes 15000000. The name's length has one
      // byte, as has the chapter count above, so neither may exceed 255.
      list += be(uint64_t(ms) * 10000, 8) + be(uint64_t(utf8.size()), 1) + utf8;
    }
    udta = box("udta", fullBox("chpl", 0x01000000, list));
  }
  // The offset takes four bytes whatever its value, so moov(0) is as long as the final box and can
  // be measured before the offset is known.
  auto moov = [&](uint32_t dataOffset) {
    const QByteArray stco = fullBox("stco", 0, be(1, 4) + be(dataOffset, 4));
    const QByteArray stbl = box("stbl", stsd + stts + stsc + stsz + stco);
    const QByteArray trak = box("trak", tkhd + box("mdia", mdhd + hdlr + box("minf", smhd + dinf + stbl)));
    return box("moov", mvhd + trak + udta);
  };
  const uint32_t offset = uint32_t(ftyp.size() + moov(0).size() + 8);
  writeFile(path, ftyp + moov(offset) + box("mdat", QByteArray(int(samples) * 2, '\0')));
  return path;
}

}  // namespace quillon::test
