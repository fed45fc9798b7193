// Small writers of Blu-ray playlists and DVD title-set information files with the byte layout
// the disc readers expect, so that every reader test builds exactly the case it needs.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace quillon::test {

// Big-endian bytes appended to or written into a growing buffer.
class BigEndianBuffer {
public:
  // Only the low byte is kept, so u16 and u32 can pass shifted values without masking them first.
  void u8(uint32_t v) { m_data.append(char(v & 0xFF)); }
  void u16(uint32_t v) {
    u8(v >> 8);
    u8(v);
  }
  void u32(uint32_t v) {
    u16(v >> 16);
    u16(v);
  }
  void text(const QByteArray &bytes) { m_data.append(bytes); }
  void zeros(int count) { m_data.append(count, '\0'); }
  // Overwrites two bytes already in the buffer, for lengths and offsets that are known only after
  // later data has been written.
  void putU16(int at, uint32_t v) {
    m_data[at] = char((v >> 8) & 0xFF);
    m_data[at + 1] = char(v & 0xFF);
  }
  void putU32(int at, uint32_t v) {
    putU16(at, v >> 16);
    putU16(at + 2, v);
  }
  void putBytes(int at, const QByteArray &bytes) { m_data.replace(at, bytes.size(), bytes); }
  // Never shrinks: a section that has already run past size is left alone, and whatever follows it
  // then lands further on than its fixed offset.
  void padTo(int size) {
    if (m_data.size() < size)
      zeros(size - int(m_data.size()));
  }
  int size() const { return int(m_data.size()); }
  const QByteArray &data() const { return m_data; }

private:
  QByteArray m_data;
};

// --- Blu-ray playlists --------------------------------------------------------------------

struct MplsStream {
  uint8_t coding = 0x1B;
  uint8_t firstByte = 0;
  QByteArray language;  // three letters
  uint8_t entryType = 1;
  uint16_t pid = 0x1011;
  std::vector<uint8_t> references;  // stream references following a secondary stream
};

struct MplsItem {
  QByteArray clip = "00001";
  uint32_t in = 0;
  uint32_t out = 45000;
  QList<QByteArray> angleClips;  // clips of angles 2 and up (multi-angle when not empty)
  std::vector<MplsStream> video, audio, pg, ig, secondaryAudio, secondaryVideo;
};

struct MplsMark {
  uint8_t type = 1;
  uint16_t item = 0;
  uint32_t time = 0;
};

// The entry part holds nine bytes in all three forms, matching the length byte: type 1 is 1 + 2 +
// 6, type 2 is 1 + 2 + 2 + 4 and the rest is 1 + 1 + 2 + 5. A change to one branch must keep that
// sum.
inline void writeMplsStream(BigEndianBuffer &b, const MplsStream &s) {
  b.u8(9);
  b.u8(s.entryType);
  if (s.entryType == 1) {
    b.u16(s.pid);
    b.zeros(6);
  } else if (s.entryType == 2) {
    b.u8(0);
    b.u8(0);
    b.u16(s.pid);
    b.zeros(4);
  } else {
    b.u8(0);
    b.u16(s.pid);
    b.zeros(5);
  }
  b.u8(5);
  b.u8(s.coding);
  b.u8(s.firstByte);
  // Cut or zero-filled to three bytes, so that the attribute part stays at the five bytes
  // announced above.
  const QByteArray language = s.language.leftJustified(3, '\0', true);
  b.text(language);
}

// A zero byte rounds an odd list up to an even length: three references take 2 + 3 + 1 = 6 bytes.
inline void writeReferences(BigEndianBuffer &b, const std::vector<uint8_t> &references) {
  b.u8(uint32_t(references.size()));
  b.u8(0);
  for (uint8_t r : references) b.u8(r);
  if (references.size() % 2)
    b.u8(0);
}

// Writes the blocks in file order and patches each length or start offset once the position or end
// of the block is known. List sizes go into fields of one or two bytes, which cut off larger
// counts.
inline QByteArray writeMpls(const std::vector<MplsItem> &items, const std::vector<MplsMark> &marks) {
  BigEndianBuffer b;
  b.text("MPLS0200");
  b.u32(0);  // playlist start, filled in below
  b.u32(0);  // mark start
  b.u32(0);  // extension data
  b.zeros(20);
  b.u32(14);  // AppInfoPlayList
  b.zeros(14);

  const int playListStart = b.size();
  // The offset field sits right after the eight-byte signature. With the fixed prefix the value is
  // 58: 40 header bytes plus 4 + 14.
  b.putU32(8, playListStart);
  b.u32(0);
  b.u16(0);
  b.u16(uint32_t(items.size()));
  b.u16(0);  // sub-paths
  for (const MplsItem &item : items) {
    const int lengthAt = b.size();
    b.u16(0);
    b.text(item.clip.leftJustified(5, '0', true));
    b.text("M2TS");
    b.u8(0);
    // Bit 0x10 announces the angle block written below, so both places must depend on the same
    // test.
    b.u8(item.angleClips.isEmpty() ? 0x01 : 0x11);
    b.u8(0);
    b.u32(item.in);
    b.u32(item.out);
    b.zeros(8);  // UO mask
    b.zeros(4);  // random access flag, still mode and time
    if (!item.angleClips.isEmpty()) {
      // The count includes the item's own clip as angle 1: two extra clips give 3.
      b.u8(uint32_t(item.angleClips.size() + 1));
      b.u8(0);
      for (const QByteArray &clip : item.angleClips) {
        b.text(clip.leftJustified(5, '0', true));
        b.text("M2TS");
        b.u8(0);
      }
    }
    const int stnAt = b.size();
    b.u16(0);
    b.u16(0);
    // The counts must keep the order in which the streams are written below, since the entries
    // themselves do not name their group.
    for (const auto *group :
         {&item.video, &item.audio, &item.pg, &item.ig, &item.secondaryAudio, &item.secondaryVideo})
      b.u8(uint32_t(group->size()));
    b.u8(0);  // picture-in-picture subtitles
    b.zeros(5);
    for (const auto *group : {&item.video, &item.audio, &item.pg, &item.ig})
      for (const MplsStream &s : *group) writeMplsStream(b, s);
    for (const MplsStream &s : item.secondaryAudio) {
      writeMplsStream(b, s);
      writeReferences(b, s.references);
    }
    // A secondary video entry is followed by two reference blocks, both filled from the same list.
    for (const MplsStream &s : item.secondaryVideo) {
      writeMplsStream(b, s);
      writeReferences(b, s.references);
      writeReferences(b, s.references);
    }
    // Neither length counts its own two bytes. An item without angles or streams gives 14 here and
    // 48 for the whole item.
    b.putU16(stnAt, b.size() - stnAt - 2);
    b.putU16(lengthAt, b.size() - lengthAt - 2);
  }
  b.putU32(playListStart, b.size() - playListStart - 4);

  const int markStart = b.size();
  b.putU32(12, markStart);
  // The length leaves out its own four bytes: two marks of 14 bytes plus the two-byte count give
  // 30.
  b.u32(uint32_t(6 + 14 * marks.size() - 4));
  b.u16(uint32_t(marks.size()));
  for (const MplsMark &m : marks) {
    b.u8(0);
    b.u8(m.type);
    b.u16(m.item);
    b.u32(m.time);
    b.u16(0xFFFF);
    b.u32(0);
  }
  return b.data();
}

// --- DVD title sets -----------------------------------------------------------------------

// A 4-byte BCD playing time; fps30 selects the 30 fps frame byte.
inline QByteArray bcdTime(int hours, int minutes, int seconds, int frames = 0, bool fps30 = false) {
  // One decimal digit per nibble, so 45 becomes 0x45; v must lie between 0 and 99.
  auto bcd = [](int v) { return char(((v / 10) << 4) | (v % 10)); };
  QByteArray t;
  t.append(bcd(hours));
  t.append(bcd(minutes));
  t.append(bcd(seconds));
  // The top two bits carry the rate and the lower six the BCD frames: frame 29 at 30 fps is 0xC0 |
  // 0x29 = 0xE9. Frames above 39 would spill into the rate bits.
  t.append(char((fps30 ? 0xC0 : 0x40) | uint8_t(bcd(frames))));
  return t;
}

// 3725 becomes 1:02:05, with zero frames and the 25 fps marking.
inline QByteArray secondsTime(int seconds) {
  return bcdTime(seconds / 3600, seconds / 60 % 60, seconds % 60);
}

struct IfoCell {
  uint8_t blockMode = 0;
  QByteArray time = secondsTime(10);
  uint16_t vobId = 1;
  uint8_t cellId = 1;
};

struct IfoPgc {
  QByteArray time;  // empty: the sum of the cells' times is not computed, 0 is written
  // The first cell of each program, counted from 1.
  std::vector<uint8_t> programMap;
  std::vector<IfoCell> cells;
  std::array<uint16_t, 8> audioControls{};    // 0x8000 | n << 8: available stream n
  std::array<uint32_t, 32> subPicControls{};  // 0x80000000 | the four stream numbers
};

// Attribute records as stored: audio 8 bytes, subpicture 6 bytes.
inline QByteArray audioAttribute(uint8_t codingMode, const char *language, int channels = 6) {
  QByteArray a(8, '\0');
  // The coding mode takes the upper three bits and 0x04 says that language bytes follow: mode 6
  // with a language gives 0xC4. A language needs at least two characters.
  a[0] = char((codingMode << 5) | (language ? 0x04 : 0));
  a[1] = char(channels - 1);
  if (language) {
    a[2] = language[0];
    a[3] = language[1];
  }
  return a;
}

inline QByteArray subPicAttribute(const char *language) {
  QByteArray s(6, '\0');
  s[0] = char(language ? 0x01 : 0);
  if (language) {
    s[2] = language[0];
    s[3] = language[1];
  }
  return s;
}

struct IfoMenuUnit {
  QByteArray language = "en";
  std::vector<IfoPgc> pgcs;
};

struct IfoFile {
  bool videoManager = false;
  uint8_t menuVideo[2] = {0x40, 0x00};
  uint8_t titleVideo[2] = {0x4C, 0x01};  // MPEG-2, NTSC, 16:9
  std::vector<QByteArray> menuAudio, titleAudio, menuSubPic, titleSubPic;
  std::vector<IfoPgc> pgcs;
  std::vector<IfoMenuUnit> menus;
};

// Offsets in the header count from the chain's own start. With 3 programs and 4 cells the map lies
// at 236, the playback records at 240 after a pad byte, and the positions at 336.
inline void writePgc(BigEndianBuffer &b, const IfoPgc &pgc) {
  const int p = b.size();
  b.zeros(0xEC);
  QByteArray header(0xEC, '\0');
  header[2] = char(pgc.programMap.size());
  header[3] = char(pgc.cells.size());
  const QByteArray time = pgc.time.isEmpty() ? QByteArray(4, '\0') : pgc.time;
  for (int i = 0; i < 4; ++i) header[4 + i] = time[i];
  // Eight 2-byte and thirty-two 4-byte controls make 144 bytes, filling the header from 0x0C up to
  // 0x9C.
  BigEndianBuffer controls;
  for (uint16_t a : pgc.audioControls) controls.u16(a);
  for (uint32_t s : pgc.subPicControls) controls.u32(s);
  for (int i = 0; i < controls.size(); ++i) header[0x0C + i] = controls.data()[i];
  int offset = 0xEC;
  const int programMapOffset = offset;
  offset += int(pgc.programMap.size() + pgc.programMap.size() % 2);
  const int cellPlaybackOffset = offset;
  offset += 24 * int(pgc.cells.size());
  const int cellPositionOffset = offset;
  auto put16 = [&](int at, int v) {
    header[at] = char(v >> 8);
    header[at + 1] = char(v);
  };
  // A zero offset stands for a missing table, so a chain without programs and cells is just its
  // header.
  put16(0xE6, pgc.programMap.empty() ? 0 : programMapOffset);
  put16(0xE8, pgc.cells.empty() ? 0 : cellPlaybackOffset);
  put16(0xEA, pgc.cells.empty() ? 0 : cellPositionOffset);
  b.putBytes(p, header);

  for (uint8_t entry : pgc.programMap) b.u8(entry);
  if (pgc.programMap.size() % 2)
    b.u8(0);
  // Each record must come to 24 bytes (1 + 3 + 4 + 16), the step used for cellPositionOffset, so
  // cell.time has to be four bytes long.
  for (const IfoCell &cell : pgc.cells) {
    b.u8(uint32_t(cell.blockMode) << 6);
    b.zeros(3);
    b.text(cell.time);
    b.zeros(16);
  }
  for (const IfoCell &cell : pgc.cells) {
    b.u16(cell.vobId);
    b.u8(0);
    b.u8(cell.cellId);
  }
}

// A table of program chains: count, end address and the 8-byte search entries, then the PGCs.
inline void writePgcTable(BigEndianBuffer &b, const std::vector<IfoPgc> &pgcs, bool menu) {
  const int table = b.size();
  b.u16(uint32_t(pgcs.size()));
  b.u16(0);
  b.u32(0);
  for (size_t i = 0; i < pgcs.size(); ++i) {
    b.u32(menu ? 0x83000000u : 0x81000000u);
    b.u32(0);
  }
  for (size_t i = 0; i < pgcs.size(); ++i) {
    // The offset counts from the start of the table and is known only now, because earlier chains
    // vary in length. The first of two chains lies at 8 + 2 * 8 = 24.
    b.putU32(table + 8 + 8 * int(i) + 4, b.size() - table);
    writePgc(b, pgcs[i]);
  }
  // This is the address of the last byte, not of the one after it, hence the minus one.
  b.putU32(table + 4, b.size() - table - 1);
}

// The header fills the first 2048-byte sector with fields at fixed offsets. The title table
// follows in sector 1, and the menu table, if there is one, in the next free sector. Each audio
// list has room for ten records before the next padTo offset.
inline QByteArray writeIfo(const IfoFile &file) {
  BigEndianBuffer b;
  b.text(file.videoManager ? "DVDVIDEO-VMG" : "DVDVIDEO-VTS");
  b.padTo(0x100);
  b.u8(file.menuVideo[0]);
  b.u8(file.menuVideo[1]);
  b.u16(uint32_t(file.menuAudio.size()));
  for (const QByteArray &a : file.menuAudio) b.text(a);
  b.padTo(0x154);
  b.u16(uint32_t(file.menuSubPic.size()));
  for (const QByteArray &s : file.menuSubPic) b.text(s);
  b.padTo(0x200);
  b.u8(file.titleVideo[0]);
  b.u8(file.titleVideo[1]);
  b.u16(uint32_t(file.titleAudio.size()));
  for (const QByteArray &a : file.titleAudio) b.text(a);
  b.padTo(0x254);
  b.u16(uint32_t(file.titleSubPic.size()));
  for (const QByteArray &s : file.titleSubPic) b.text(s);
  b.padTo(2048);

  b.putU32(0xCC, uint32_t(b.size() / 2048));
  writePgcTable(b, file.pgcs, false);
  // The header addresses the menu table by sector number, so it must start on a sector boundary:
  // 2300 bytes become 4096.
  b.padTo((b.size() + 2047) / 2048 * 2048);

  if (!file.menus.empty()) {
    const int table = b.size();
    b.putU32(0xD0, uint32_t(table / 2048));
    b.u16(uint32_t(file.menus.size()));
    b.u16(0);
    b.u32(0);
    for (const IfoMenuUnit &unit : file.menus) {
      b.text(unit.language.leftJustified(2, ' ', true));
      b.u8(0);
      b.u8(0x80);
      b.u32(0);
    }
    for (size_t u = 0; u < file.menus.size(); ++u) {
      // The entry of unit u follows the eight-byte table head and keeps its offset in its second
      // half, so unit 0 is patched at table + 12.
      b.putU32(table + 8 * int(u + 1) + 4, b.size() - table);
      writePgcTable(b, file.menus[u].pgcs, true);
    }
    b.padTo((b.size() + 2047) / 2048 * 2048);
  }
  return b.data();
}

}  // namespace quillon::test
