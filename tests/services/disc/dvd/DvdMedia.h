// Tiny MPEG media that mkvmerge recognises, for the DVD tests: an MPEG-2 video elementary
// stream, an AC-3 stream and an MPEG program stream (a VOB) that carries the video and AC-3
// audio in private-stream sub-streams, as a demuxed DVD title would. The pictures hold no
// image; only the headers mkvmerge reads are real.
#pragma once

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstdint>

namespace quillon::test {

class BitWriter {
public:
  void put(uint64_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      m_current = uint8_t((m_current << 1) | ((value >> i) & 1));
      if (++m_used == 8) {
        m_bytes.append(char(m_current));
        m_current = 0;
        m_used = 0;
      }
    }
  }
  QByteArray bytes() {
    if (m_used > 0)
      put(0, 8 - m_used);
    return m_bytes;
  }

private:
  QByteArray m_bytes;
  uint8_t m_current = 0;
  int m_used = 0;
};

inline QByteArray startCode(uint8_t code) {
  return QByteArray("\x00\x00\x01", 3) + char(code);
}

// 720x576, 16:9, 25 frames per second, MPEG-2 main profile.
inline QByteArray mpeg2SequenceHeader() {
  BitWriter b;
  b.put(720, 12);
  b.put(576, 12);
  b.put(3, 4);  // 16:9
  b.put(3, 4);  // 25 fps
  b.put(0x3FFFF, 18);
  b.put(1, 1);
  b.put(112, 10);
  b.put(0, 3);
  BitWriter ext;
  ext.put(1, 4);  // sequence extension
  ext.put(0x48, 8);
  ext.put(1, 1);  // progressive
  ext.put(1, 2);  // 4:2:0
  ext.put(0, 16);
  ext.put(1, 1);
  ext.put(0, 16);
  return startCode(0xB3) + b.bytes() + startCode(0xB5) + ext.bytes();
}

inline QByteArray mpeg2Picture(int temporalReference) {
  BitWriter b;
  b.put(uint64_t(temporalReference), 10);
  b.put(1, 3);  // I picture
  b.put(0xFFFF, 16);
  b.put(0, 3);
  BitWriter ext;
  ext.put(8, 4);  // picture coding extension
  ext.put(0xFFFF, 16);
  ext.put(0, 2);
  ext.put(3, 2);  // frame picture
  ext.put(0, 8);
  ext.put(1, 1);  // progressive frame
  ext.put(1, 1);
  ext.put(0, 3);
  return startCode(0x00) + b.bytes() + startCode(0xB5) + ext.bytes() + startCode(0x01) +
         QByteArray(200, '\x12');
}

inline QByteArray mpeg2Video(int frames = 25) {
  QByteArray video;
  for (int i = 0; i < frames; ++i) {
    if (i % 12 == 0) {
      BitWriter gop;
      gop.put(0, 12);  // drop frame, hours, minutes
      gop.put(1, 1);
      gop.put(0, 6);  // seconds
      gop.put(uint64_t(i % 25), 6);
      gop.put(2, 2);  // closed GOP
      video += mpeg2SequenceHeader() + startCode(0xB8) + gop.bytes();
    }
    video += mpeg2Picture(i % 12);
  }
  return video + startCode(0xB7);
}

// One AC-3 frame: 48 kHz, 64 kbit/s (256 bytes), stereo.
inline QByteArray ac3Frame() {
  BitWriter b;
  b.put(0x0B77, 16);
  b.put(0, 16);  // CRC
  b.put(0, 2);   // 48 kHz
  b.put(8, 6);   // 64 kbit/s
  b.put(8, 5);   // bsid
  b.put(0, 3);
  b.put(2, 3);  // stereo
  b.put(0, 2);
  b.put(0, 1);
  b.put(27, 5);
  b.put(0, 7);
  QByteArray frame = b.bytes();
  return frame + QByteArray(256 - frame.size(), '\0');
}

inline QByteArray ac3Audio(int frames = 40) {
  return ac3Frame().repeated(frames);
}

// An MPEG program stream with the video and one AC-3 sub-stream per entry of `audioStreams`
// (0x80 ...).
inline QByteArray mpegProgramStream(const QList<int> &audioStreams) {
  auto pack = [](uint64_t scr) {
    BitWriter b;
    b.put(1, 2);
    b.put(scr >> 30, 3);
    b.put(1, 1);
    b.put(scr >> 15, 15);
    b.put(1, 1);
    b.put(scr, 15);
    b.put(1, 1);
    b.put(0, 9);
    b.put(1, 1);
    b.put(25200, 22);
    b.put(3, 2);
    b.put(0x1F, 5);
    b.put(0, 3);
    return startCode(0xBA) + b.bytes();
  };
  auto pes = [](uint8_t streamID, QByteArray data, int64_t pts, int subStream) {
    QByteArray header("\x81", 1);
    QByteArray optional;
    if (pts >= 0) {
      header += char(0x80);
      BitWriter t;
      t.put(2, 4);
      t.put(uint64_t(pts) >> 30, 3);
      t.put(1, 1);
      t.put(uint64_t(pts) >> 15, 15);
      t.put(1, 1);
      t.put(uint64_t(pts), 15);
      t.put(1, 1);
      optional = t.bytes();
    } else {
      header += char(0);
    }
    header += char(optional.size());
    header += optional;
    if (subStream >= 0)
      data.prepend(QByteArray(1, char(subStream)) + QByteArray("\x01\x00\x01", 3));
    const QByteArray body = header + data;
    return startCode(streamID) + char((body.size() >> 8) & 0xFF) + char(body.size() & 0xFF) + body;
  };
  const QByteArray video = mpeg2Video();
  const QByteArray audio = ac3Audio();
  QByteArray stream;
  const int videoChunks = int((video.size() + 1999) / 2000);
  const int audioChunks = int(audio.size() / 256);
  for (int i = 0; i < std::max(videoChunks, audioChunks); ++i) {
    stream += pack(uint64_t(i) * 900);
    if (i < videoChunks)
      stream += pes(0xE0, video.mid(i * 2000, 2000), i % 2 == 0 ? 90000 + i * 3600 : -1, -1);
    for (int id : audioStreams)
      if (i < audioChunks)
        stream += pes(0xBD, audio.mid(i * 256, 256), 90000 + i * 2880, id);
  }
  return stream + startCode(0xB9);
}

}  // namespace quillon::test
