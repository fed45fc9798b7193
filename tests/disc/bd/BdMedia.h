// A tiny Blu-ray clip that mkvmerge recognises: an MPEG transport stream in 192-byte packets
// (as on a disc) with an MPEG-2 video stream on PID 0x1011 and AC-3 audio streams on PIDs
// 0x1100, 0x1101 ... The pictures hold no image; only the headers mkvmerge reads are real.
#pragma once

#include "model/disc/DiscFixtures.h"
#include "services/disc/dvd/DvdMedia.h"

#include <QMap>

namespace quillon::test {

inline uint32_t mpegCrc32(const QByteArray &data) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : data) {
    crc ^= uint32_t(uint8_t(c)) << 24;
    for (int i = 0; i < 8; ++i) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

class TransportStreamWriter {
public:
  // A table section with its CRC.
  static QByteArray section(uint8_t tableId, uint16_t extension, const QByteArray &body) {
    BigEndianBuffer b;
    const int length = 5 + int(body.size()) + 4;
    b.u8(tableId);
    b.u16(0xB000 | uint32_t(length));
    b.u16(extension);
    b.u8(0xC1);
    b.u8(0);
    b.u8(0);
    b.text(body);
    const uint32_t crc = mpegCrc32(b.data());
    b.u32(crc);
    return b.data();
  }

  void psi(uint16_t pid, const QByteArray &table) { packets(pid, QByteArray(1, '\0') + table, true); }

  void pes(uint16_t pid, uint8_t streamId, const QByteArray &data, uint64_t pts) {
    QByteArray header;
    header.append(char(0x80));
    header.append(char(0x80));
    header.append(char(5));
    header.append(char(0x21 | ((pts >> 29) & 0x0E)));
    header.append(char((pts >> 22) & 0xFF));
    header.append(char(0x01 | ((pts >> 14) & 0xFE)));
    header.append(char((pts >> 7) & 0xFF));
    header.append(char(0x01 | ((pts << 1) & 0xFE)));
    const qsizetype length = header.size() + data.size();
    BigEndianBuffer b;
    b.text(QByteArray("\x00\x00\x01", 3));
    b.u8(streamId);
    b.u16(streamId == 0xE0 || length > 0xFFFF ? 0 : uint32_t(length));
    b.text(header);
    b.text(data);
    packets(pid, b.data(), false);
  }

  // The stream in 192-byte packets: a 4-byte time stamp header before each packet.
  QByteArray m2ts() const {
    QByteArray out;
    for (qsizetype i = 0; i < m_ts.size(); i += 188) out += QByteArray(4, '\0') + m_ts.mid(i, 188);
    return out;
  }

private:
  void packets(uint16_t pid, QByteArray payload, bool psi) {
    bool first = true;
    while (first || !payload.isEmpty()) {
      const QByteArray chunk = payload.left(184);
      payload.remove(0, chunk.size());
      const uint8_t counter = m_counters.value(pid, 0);
      m_counters[pid] = uint8_t((counter + 1) & 15);
      m_ts.append(char(0x47));
      m_ts.append(char((first ? 0x40 : 0) | ((pid >> 8) & 0x1F)));
      m_ts.append(char(pid & 0xFF));
      if (chunk.size() == 184) {
        m_ts.append(char(0x10 | counter));
        m_ts.append(chunk);
      } else if (psi) {
        m_ts.append(char(0x10 | counter));
        m_ts.append(chunk);
        m_ts.append(QByteArray(184 - chunk.size(), '\xFF'));
      } else {
        const int stuffing = 184 - int(chunk.size()) - 1;
        m_ts.append(char(0x30 | counter));
        m_ts.append(char(stuffing));
        if (stuffing > 0) {
          m_ts.append(char(0));
          m_ts.append(QByteArray(stuffing - 1, '\xFF'));
        }
        m_ts.append(chunk);
      }
      first = false;
    }
  }

  QByteArray m_ts;
  QMap<uint16_t, uint8_t> m_counters;
};

// A clip with the video and `audioStreams` AC-3 streams.
inline QByteArray blurayClip(int audioStreams = 1) {
  TransportStreamWriter ts;
  BigEndianBuffer pat;
  pat.u16(1);
  pat.u16(0xE000 | 0x100);
  ts.psi(0, TransportStreamWriter::section(0, 1, pat.data()));
  BigEndianBuffer pmt;
  pmt.u16(0xE000 | 0x1011);
  pmt.u16(0xF000);
  pmt.u8(0x02);
  pmt.u16(0xE000 | 0x1011);
  pmt.u16(0xF000);
  for (int a = 0; a < audioStreams; ++a) {
    pmt.u8(0x81);
    pmt.u16(0xE000 | uint32_t(0x1100 + a));
    pmt.u16(0xF000);
  }
  ts.psi(0x100, TransportStreamWriter::section(2, 1, pmt.data()));
  ts.pes(0x1011, 0xE0, mpeg2Video(25), 90000);
  const QByteArray audio = ac3Audio(32);
  for (int a = 0; a < audioStreams; ++a)
    for (qsizetype i = 0; i < audio.size(); i += 1024)
      ts.pes(uint16_t(0x1100 + a), 0xBD, audio.mid(i, 1024), 90000 + uint64_t(i / 256) * 2880);
  return ts.m2ts();
}

}  // namespace quillon::test
