/*
 * Reads a title set's information file by following its tables: a sector number leads to the
 * program chain table, whose entries lead to the chains, and the cells of a chain give its chapter
 * starts. The detail read adds the stream attributes, the menus, the stream summaries and the
 * lists of VobIDs. Attributes have to be read before the chains that use them, because each chain
 * looks up its streams there and notes its use in them. After an error the chains read so far are
 * kept.
 */
#include "model/disc/DvdIfo.h"

#include "model/base/ByteStreams.h"
#include "model/base/ModelTexts.h"
#include "model/time/DiscClocks.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace quillon {

namespace {

// Title-set information files are at most a few megabytes.
constexpr qint64 kMaxIfoSize = 64 * 1024 * 1024;
// The table positions at 0xCC and 0xD0 are given in sectors: sector 2 means byte 4096.
constexpr int64_t kSectorSize = 2048;
// A program chain's fixed part: counts, time, controls, palette and its table offsets.
constexpr int64_t kPGCHeaderSize = 0xEC;
// A last chapter starting less than this before the end is left out by importers.
constexpr int64_t kLastChapterMarginNs = 2000000000;

// "0x" and two upper-case hex digits.
QString idText(int id) {
  // 5 becomes "0x05". The prefix is added separately so that toUpper() does not touch its x.
  return QStringLiteral("0x") + QString::number(id, 16).toUpper().rightJustified(2, u'0');
}

// The two letters count only when the type is 1; otherwise "xx" stands in for the language.
QString languageText(uint8_t languageType, const char letters[2]) {
  if (languageType != 1)
    return QStringLiteral("xx");
  return QString::fromLatin1(letters, 2);
}

// The audio stream id of a coding mode, or -1 for a mode without one.
int audioIdBase(uint8_t codingMode) {
  // The caller adds the stream number from 0 to 7 to this base: mode 0 with stream 2 gives 0x82.
  switch (codingMode) {
    case 0:
      return 0x80;  // AC-3
    case 2:
      return 0xC0;  // MPEG-1
    case 3:
      return 0xC8;  // MPEG-2 with extension
    case 4:
      return 0xA0;  // LPCM
    case 6:
      return 0x88;  // DTS
    case 7:
      return 0x90;  // SDDS
    default:
      return -1;
  }
}

// Records a use of a stream (id and PGC number) once; true when it was new.
bool addOccurrence(QString &occurrences, const QString &use) {
  // Whole entries are compared, because a plain text search would find "0x801" (id 0x80 in chain
  // 1) inside "0x8012" (chain 12). The text starts with a comma, and the empty part before it is
  // skipped.
  if (occurrences.split(u',', Qt::SkipEmptyParts).contains(use))
    return false;
  occurrences += u',' + use;
  return true;
}

void addSummaryPiece(QString &summary, const QString &piece) {
  if (!summary.isEmpty())
    summary += QStringLiteral(", ");
  summary += piece;
}

}  // namespace

// Big-endian fields of the in-memory file at absolute offsets; a field past the end raises the
// stream's read error.
class TIFOvtsParser::Reader {
public:
  // Works on its own m_bytes and writes into the parser given here, which has to outlive it. A
  // file of 1000 bytes gets a budget of 6096, enough for 25 empty program chains at 236 bytes
  // each.
  Reader(TIFOvtsParser &parser, const QByteArray &bytes)
      : m_parser(parser), m_bytes(bytes), m_buffer(&m_bytes) {
    m_buffer.open(QIODevice::ReadOnly);
    // Every program chain owns its bytes in a real file: tables that point at each other so
    // that the reader would repeat work without end are refused.
    m_budget = 2 * static_cast<int64_t>(bytes.size()) + 4096;
  }

  int64_t size() const { return m_bytes.size(); }
  // Passing through uint32_t keeps a four-byte value with its top bit set positive in the 64-bit
  // result, so that checkStart can refuse it as past the end.
  int64_t number(int64_t position, int count) {
    return static_cast<uint32_t>(ReadBEInt(m_buffer, position, count));
  }
  uint8_t byte(int64_t position) { return static_cast<uint8_t>(ReadBEInt(m_buffer, position, 1)); }
  int64_t bcdTime(int64_t position) { return DvdBcdTimeToNs(m_buffer, position); }

  void spend(int64_t bytes) {
    m_budget -= bytes;
    if (m_budget < 0)
      throw std::runtime_error(GetMdlText(Mdl::TitleSetTablesDoNotFit).toStdString());
  }
  // Offsets that point back into the table they belong to, or past the end, are refused.
  void checkStart(int64_t start, int64_t lowest) {
    // Callers pass as lowest the first byte behind the header or entries that hold the offset. A
    // start equal to the file size is refused too, as no byte is left there.
    if (start < lowest || start >= size())
      throw std::runtime_error(GetMdlText(Mdl::TitleSetOffsetOutsideTable).toStdString());
  }

  // The two permission bits are stored the other way round: a set bit forbids the display mode. A
  // first byte of 0x4C gives coding mode 1, standard 0, aspect ratio 3 and both modes allowed.
  TVideoAttributes video(int64_t position) {
    TVideoAttributes v;
    v.FirstByte = byte(position);
    v.CodingMode = v.FirstByte >> 6;
    v.Standard = (v.FirstByte >> 4) & 0x03;
    v.AspectRatio = (v.FirstByte >> 2) & 0x03;
    v.PanScanAllowed = (v.FirstByte & 0x02) == 0;
    v.LetterboxAllowed = (v.FirstByte & 0x01) == 0;
    v.SecondByte = byte(position + 1);
    // The caption bits are taken over only for standard 0 and the film bit only for standard 1;
    // otherwise these fields keep their initial values.
    if (v.Standard == 0) {
      v.ClosedCaptionField1 = (v.SecondByte & 0x80) != 0;
      v.ClosedCaptionField2 = (v.SecondByte & 0x40) != 0;
    }
    v.Resolution = (v.SecondByte >> 3) & 0x07;
    v.Letterboxed = (v.SecondByte & 0x04) != 0;
    if (v.Standard == 1)
      v.FilmMode = (v.SecondByte & 0x01) != 0;
    return v;
  }

  TAudioAttribute audio(int64_t position) {
    TAudioAttribute a;
    a.Byte0 = byte(position);
    a.CodingMode = a.Byte0 >> 5;
    a.MultichannelExtension = (a.Byte0 & 0x10) != 0;
    a.LanguageType = (a.Byte0 >> 2) & 0x03;
    a.ApplicationMode = a.Byte0 & 0x03;
    a.Byte1 = byte(position + 1);
    a.Quantization = a.Byte1 >> 6;
    // The channel count is stored less one: a low part of 5 means 6 channels.
    a.Channels = (a.Byte1 & 0x07) + 1;
    a.LanguageLetters[0] = char(byte(position + 2));
    a.LanguageLetters[1] = char(byte(position + 3));
    a.Byte4 = byte(position + 4);
    a.Byte5 = byte(position + 5);
    a.ApplicationInfo = byte(position + 7);
    a.LanguageText = languageText(a.LanguageType, a.LanguageLetters);
    return a;
  }

  // The letters stand at the same place as in an audio record, but the record is 6 bytes long
  // instead of 8, which matters for the steps between records.
  TSubPicAttribute subPicture(int64_t position) {
    TSubPicAttribute s;
    s.Byte0 = byte(position);
    s.CodingMode = s.Byte0 >> 4;
    s.LanguageType = s.Byte0 & 0x03;
    s.LanguageLetters[0] = char(byte(position + 2));
    s.LanguageLetters[1] = char(byte(position + 3));
    s.Byte4 = byte(position + 4);
    s.Byte5 = byte(position + 5);
    s.LanguageText = languageText(s.LanguageType, s.LanguageLetters);
    return s;
  }

  // Reads one program chain at p; `number` is its 1-based number within its table.
  void programChain(TPGCTable &pgc, int64_t p, int number, bool menu, bool first) {
    spend(kPGCHeaderSize);
    // The whole fixed part has to lie in the file before its fields are used.
    if (p + kPGCHeaderSize > size())
      throw EReadError();
    pgc.ProgramCount = byte(p + 2);
    pgc.CellCount = byte(p + 3);
    pgc.PlaybackTime = bcdTime(p + 4);
    // Only the first title chain sets the frame rate of the file; menu chains are read with first
    // false and leave it alone.
    if (first)
      m_parser.FrameRateText = byte(p + 7) >= 0x96 ? QStringLiteral("30") : QStringLiteral("25");
    if (m_parser.DetailMode == 1)
      streamControls(pgc, p, QString::number(number), menu);

    // Map, playback and position tables are given as offsets from the chain's start p. An offset
    // is checked only when its table has entries, as nothing is read through it otherwise.
    pgc.ProgramMapStart = static_cast<int32_t>(p + number16(p + 0xE6));
    if (pgc.ProgramCount > 0)
      checkStart(pgc.ProgramMapStart, p + kPGCHeaderSize);
    // The map has to be complete before cells() runs, which compares cell numbers with it to find
    // the chapter starts.
    for (int k = 0; k < pgc.ProgramCount; ++k) pgc.ProgramMap.push_back(byte(pgc.ProgramMapStart + k));
    cells(pgc, p);
  }

private:
  int64_t number16(int64_t position) { return number(position, 2); }

  // Links the chain's stream slots to the attribute records of the title or the menu. The slot
  // index picks the record, while the number inside the slot picks the stream id, so the two can
  // differ.
  void streamControls(TPGCTable &pgc, int64_t p, const QString &pgcNumber, bool menu) {
    TAudioAttributes &audioAttributes = menu ? m_parser.MenuAudio : m_parser.TitleAudio;
    for (int s = 0; s < 8; ++s) {
      TAudioStreamControl &control = pgc.AudioControls[s];
      control.FirstByte = byte(p + 0x0C + 2 * s);
      control.Available = (control.FirstByte & 0x80) != 0;
      if (!control.Available)
        continue;
      // Counted before the id is known, so AudioStreamCount can be larger than the number of
      // streams in the summary.
      ++pgc.AudioStreamCount;
      control.StreamNumber = control.FirstByte & 0x07;
      // Without an attribute record the stream has no coding mode, hence no id.
      if (s >= static_cast<int>(audioAttributes.size()))
        continue;
      TAudioAttribute &attribute = audioAttributes[s];
      const int base = audioIdBase(attribute.CodingMode);
      if (base < 0)
        continue;
      control.IdText = idText(base + control.StreamNumber);
      addOccurrence(attribute.Occurrences, control.IdText + pgcNumber);
      // The summary gets pieces such as "en(0x80)". In a title chain an id already named is not
      // repeated; in a menu chain each slot adds its own piece.
      if (menu || !pgc.AudioSummary.contains(control.IdText))
        addSummaryPiece(pgc.AudioSummary, attribute.LanguageText + u'(' + control.IdText + u')');
    }

    const int slotCount = menu ? 1 : 32;
    for (int s = 0; s < slotCount; ++s) {
      TSubPicStreamControl &control = pgc.SubPicControls[s];
      const int64_t position = p + 0x1C + 4 * s;
      control.FirstByte = byte(position);
      control.Available = (control.FirstByte & 0x80) != 0;
      if (!control.Available)
        continue;
      ++pgc.SubPicStreamCount;
      // A menu uses its one record only when the file declares exactly one. Without a record the
      // ids are still filled in, but neither occurrences nor the summary are.
      TSubPicAttribute *attribute = nullptr;
      if (menu && m_parser.MenuSubPicCount == 1 && !m_parser.MenuSubPic.empty())
        attribute = &m_parser.MenuSubPic[0];
      else if (!menu && s < static_cast<int>(m_parser.TitleSubPic.size()))
        attribute = &m_parser.TitleSubPic[s];
      // Each of the slot's four bytes holds a stream number in its low five bits, and the first
      // also holds the available flag: 0x83 means available, stream 3, id "0x23".
      for (int v = 0; v < 4; ++v) {
        control.StreamNumbers[v] = byte(position + v) & 0x1F;
        control.IdTexts[v] = idText(0x20 + control.StreamNumbers[v]);
        if (!attribute)
          continue;
        // The use is recorded even if the summary already names the id. When all four bytes hold
        // the same number, only the first is new, so the slot adds at most one piece.
        const bool isNew = addOccurrence(attribute->Occurrences, control.IdTexts[v] + pgcNumber);
        if (isNew && (menu || !pgc.SubPicSummary.contains(control.IdTexts[v])))
          addSummaryPiece(pgc.SubPicSummary, attribute->LanguageText + u'(' + control.IdTexts[v] + u')');
      }
    }
  }

  // Walks the cells in playing order, keeping a running time from which the chapter starts are
  // taken, and finds the largest number of angles on the way.
  void cells(TPGCTable &pgc, int64_t p) {
    pgc.CellPlaybackStart = static_cast<int32_t>(p + number16(p + 0xE8));
    if (pgc.CellCount > 0)
      checkStart(pgc.CellPlaybackStart, p + kPGCHeaderSize);
    spend(24 * int64_t(pgc.CellCount));
    // One start per program from the outset; a program whose first cell is not met keeps 0.
    pgc.ChapterStarts.assign(pgc.ProgramCount, 0);
    int64_t time = 0;
    size_t program = 0;
    int angle = 0;
    for (int c = 0; c < pgc.CellCount; ++c) {
      const int64_t entry = pgc.CellPlaybackStart + 24 * int64_t(c);
      TCellPlaybackTable cell;
      cell.Category = byte(entry);
      cell.BlockMode = cell.Category >> 6;
      cell.PlaybackTime = bcdTime(entry + 4);
      // Mode 1 opens an angle block, 2 continues it and 3 closes it, so the modes 1, 2, 3 make
      // three angles. MaxAngle is raised only at the closing cell. The limit of 255 keeps the
      // number within its 8 bits.
      if (cell.BlockMode == 1) {
        angle = 1;
      } else if (cell.BlockMode == 2) {
        angle = std::min(angle + 1, 255);
      } else if (cell.BlockMode == 3) {
        angle = std::min(angle + 1, 255);
        pgc.MaxAngle = std::max<uint8_t>(pgc.MaxAngle, static_cast<uint8_t>(angle));
      }
      // The map holds 1-based numbers of first cells, hence c + 1. The start is taken before the
      // cell's own time is added: a map of 1 and 3 with cells of 10, 20 and 30 seconds gives
      // starts at 0 and 30 seconds. Programs are matched one after the other, so the numbers have
      // to rise.
      if (program < pgc.ProgramMap.size() && c + 1 == pgc.ProgramMap[program])
        pgc.ChapterStarts[program++] = time;
      // The cells of an angle block play instead of one another, so only the first angle moves the
      // time on.
      if (cell.BlockMode == 0 || cell.BlockMode == 1)
        time += cell.PlaybackTime;
      pgc.CellPlaybackTables.push_back(cell);
    }
    if (m_parser.DetailMode != 1)
      return;
    // program is the number of starts found, so program - 1 is the last of them. In a chain of
    // 3600 seconds a last chapter at 3599 is flagged, as 3600 is below 3601. A chain with a single
    // program is never flagged.
    if (pgc.ProgramCount > 1 && program > 0)
      pgc.RemoveLastChapter = pgc.PlaybackTime < pgc.ChapterStarts[program - 1] + kLastChapterMarginNs;
    cellPositions(pgc, p);
  }

  // Runs after the playback loop in cells(), because the angle lists need the block mode of the
  // cell with the same index.
  void cellPositions(TPGCTable &pgc, int64_t p) {
    pgc.CellPositionStart = static_cast<int32_t>(p + number16(p + 0xEA));
    if (pgc.CellCount > 0)
      checkStart(pgc.CellPositionStart, p + kPGCHeaderSize);
    spend(4 * int64_t(pgc.CellCount));
    for (int c = 0; c < pgc.CellCount; ++c) {
      const int64_t entry = pgc.CellPositionStart + 4 * int64_t(c);
      pgc.CellPositions.push_back({static_cast<uint32_t>(number16(entry)), byte(entry + 3)});
    }

    if (pgc.MaxAngle > 1)
      pgc.AngleVobIDs.resize(pgc.MaxAngle);
    // A VobID is listed once for a run of neighbouring cells and again when it returns later: 1,
    // 1, 2, 1 gives "1", "2", "1".
    uint32_t previous = 0;
    int angle = 1;
    for (size_t c = 0; c < pgc.CellPositions.size(); ++c) {
      const uint32_t id = pgc.CellPositions[c].VobID;
      if (id != previous) {
        const QString text = QString::number(id);
        pgc.VobIDs << text;
        if (!pgc.AngleVobIDs.empty()) {
          switch (pgc.CellPlaybackTables[c].BlockMode) {
            // A cell outside an angle block is played in every angle, so it goes into all lists.
            // Each list then holds the full sequence for its angle.
            case 0:
              for (QStringList &list : pgc.AngleVobIDs) list << text;
              break;
            case 1:
              angle = 1;
              pgc.AngleVobIDs[0] << text;
              break;
            case 2:
              // More angle changes than angles: the cell goes to the last angle.
              angle = std::min<int>(angle + 1, pgc.MaxAngle);
              pgc.AngleVobIDs[angle - 1] << text;
              break;
            default:
              pgc.AngleVobIDs[pgc.MaxAngle - 1] << text;
              break;
          }
        }
      }
      previous = id;
    }
  }

  TIFOvtsParser &m_parser;
  QByteArray m_bytes;
  QBuffer m_buffer;
  int64_t m_budget = 0;
};

// Index 0 is angle 1. Null also for a chain without several angles, whose VobIDs are then the only
// list.
const QStringList *TPGCTable::GetAngleVobIDs(int angleIndex) const {
  if (angleIndex < 0 || angleIndex >= static_cast<int>(AngleVobIDs.size()))
    return nullptr;
  return &AngleVobIDs[angleIndex];
}

// Adds up playback times over runs of cells with the same VobID: IDs 1, 1, 2 with times 5, 6, 7
// give 11 and 7. Cells of every angle count here, unlike in the chapter starts. It needs the cell
// positions of a detail read, and does nothing when the durations already match the VobIDs in
// number.
void TPGCTable::CalcVobIDDurations() {
  if (VobIDDurations.size() == static_cast<size_t>(VobIDs.size()))
    return;
  VobIDDurations.clear();
  const size_t cells = std::min(CellPositions.size(), CellPlaybackTables.size());
  if (cells == 0)
    return;
  int64_t sum = 0;
  uint32_t current = CellPositions[0].VobID;
  for (size_t c = 0; c < cells; ++c) {
    if (CellPositions[c].VobID != current) {
      VobIDDurations.push_back(sum);
      sum = 0;
      current = CellPositions[c].VobID;
    }
    sum += CellPlaybackTables[c].PlaybackTime;
  }
  VobIDDurations.push_back(sum);
}

TPGCTable *TLanguageUnitHead::GetMenuPGC(int index) const {
  if (index < 0 || index >= static_cast<int>(Menus.size()))
    return nullptr;
  return Menus[index].PGC.get();
}

TLanguageUnitHead *TVTSM_PGCI_UT::GetLanguageUnit(int index) const {
  if (index < 0 || index >= static_cast<int>(Units.size()))
    return nullptr;
  return Units[index].get();
}

TIFOvtsParser::TIFOvtsParser(const QString &fileName)
    : FileName(fileName), NamePart(QFileInfo(fileName).fileName()) {}

TIFOvtsParser::~TIFOvtsParser() = default;

// The chain stays owned by the parser; the pointer is no longer valid once another read starts.
TPGCTable *TIFOvtsParser::GetPGC(int index) const {
  if (index < 0 || index >= static_cast<int>(PGCs.size()))
    return nullptr;
  return PGCs[index].get();
}

// A file that is too large or cannot be opened leaves the earlier results in place, as only read()
// clears them.
bool TIFOvtsParser::Parse(bool detail) {
  DetailMode = detail ? 1 : 0;
  ErrorText.clear();
  QFile file(FileName);
  if (file.size() > kMaxIfoSize) {
    ErrorText = GetMdlText(Mdl::FileTooLargeForTitleSet);
    return false;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    ErrorText = file.errorString();
    return false;
  }
  return read(file.readAll());
}

// FileName is not opened, but a detail read still takes the title set number from NamePart.
bool TIFOvtsParser::ParseBytes(const QByteArray &bytes, bool detail) {
  DetailMode = detail ? 1 : 0;
  return read(bytes);
}

bool TIFOvtsParser::read(const QByteArray &bytes) {
  ErrorText.clear();
  FrameRateText.clear();
  TitleSetNumber.clear();
  PGCITStart = MenuPGCIUTStart = 0;
  MenuVideo = TitleVideo = TVideoAttributes();
  MenuAudioCount = MenuSubPicCount = TitleAudioCount = TitleSubPicCount = 0;
  MenuAudio.clear();
  MenuSubPic.clear();
  TitleAudio.clear();
  TitleSubPic.clear();
  PGCCount = 0;
  PGCs.clear();
  MenuTable = TVTSM_PGCI_UT();

  Reader file(*this, bytes);
  try {
    // ErrorText stays empty here, which tells this case apart from a read error that left a
    // message.
    if (file.number(10, 2) == 0x4D47)
      return false;  // "MG": the video manager, not a title set

    PGCITStart = file.number(0xCC, 4) * kSectorSize;
    // The first sector holds the fixed fields, so no table may start inside it.
    file.checkStart(PGCITStart, kSectorSize);
    PGCCount = static_cast<int32_t>(file.number(PGCITStart, 2));

    if (DetailMode == 1) {
      // "VTS_07_0.IFO" gives "7" and "VTS_12_0.IFO" gives "12".
      if (NamePart.size() >= 6)
        TitleSetNumber = NamePart[4] == u'0' ? NamePart.mid(5, 1) : NamePart.mid(4, 2);

      MenuVideo = file.video(0x100);
      // The counts are stored in two bytes; the tables hold room for 8 audio streams and for
      // 1 menu or 32 title subpicture streams.
      MenuAudioCount = std::min<uint8_t>(static_cast<uint8_t>(file.number(0x102, 2)), 8);
      for (int i = 0; i < MenuAudioCount; ++i) MenuAudio.push_back(file.audio(0x104 + 8 * i));
      MenuSubPicCount = static_cast<uint8_t>(std::min<int64_t>(file.number(0x154, 2), 255));
      if (MenuSubPicCount == 1)
        MenuSubPic.push_back(file.subPicture(0x156));

      const int64_t menuSector = file.number(0xD0, 4);
      MenuPGCIUTStart = menuSector * kSectorSize;
      // Sector 0 means that there is no menu table. The menu attributes are already filled at this
      // point, as the menu chains look them up.
      if (menuSector != 0) {
        file.checkStart(MenuPGCIUTStart, kSectorSize);
        readMenus(file);
      }

      TitleVideo = file.video(0x200);
      TitleAudioCount = static_cast<uint8_t>(std::min<int64_t>(file.number(0x202, 2), 8));
      for (int i = 0; i < TitleAudioCount; ++i) TitleAudio.push_back(file.audio(0x204 + 8 * i));
      TitleSubPicCount = static_cast<uint8_t>(std::min<int64_t>(file.number(0x254, 2), 32));
      for (int i = 0; i < TitleSubPicCount; ++i) TitleSubPic.push_back(file.subPicture(0x256 + 6 * i));
    }

    // The chains start behind the 8-byte head and the 8-byte entries, so with 3 chains none may
    // start before PGCITStart + 32.
    const int64_t firstProgramChain = PGCITStart + 8 + 8 * int64_t(PGCCount);
    for (int i = 0; i < PGCCount; ++i) {
      // The chain joins the list before it is read, so after an error the list ends with the chain
      // that failed, as far as it was filled.
      PGCs.push_back(std::make_unique<TPGCTable>());
      const int64_t p = PGCITStart + file.number(PGCITStart + 12 + 8 * int64_t(i), 4);
      file.checkStart(p, firstProgramChain);
      file.programChain(*PGCs.back(), p, i + 1, false, i == 0);
    }
    return true;
  } catch (const std::exception &error) {
    ErrorText = QString::fromStdString(error.what());
  } catch (...) {
    ErrorText = GetMdlText(Mdl::UnknownErrorReadingTitleSet);
  }
  // Keep what was found, with counts that match it.
  PGCCount = static_cast<int32_t>(PGCs.size());
  MenuTable.LanguageUnitCount = static_cast<int32_t>(MenuTable.Units.size());
  return false;
}

// Goes down two levels, from language units to their menus. Unit offsets count from the start of
// the menu table, menu offsets from the start of their unit. Units and menus are added before they
// are read, so an error can leave the last ones partly filled.
void TIFOvtsParser::readMenus(Reader &file) {
  const int64_t table = MenuPGCIUTStart;
  MenuTable.LanguageUnitCount = static_cast<int32_t>(file.number(table, 2));
  const int64_t firstUnit = table + 8 + 8 * int64_t(MenuTable.LanguageUnitCount);
  for (int u = 0; u < MenuTable.LanguageUnitCount; ++u) {
    // Offsets of several entries may lead to the same unit, so each entry is charged to keep the
    // work limited.
    file.spend(8);
    MenuTable.Units.push_back(std::make_unique<TLanguageUnitHead>());
    TLanguageUnitHead &unit = *MenuTable.Units.back();
    // The 8-byte head takes the place of an entry, so entry u lies at position u + 1.
    const int64_t entry = table + 8 * int64_t(u + 1);
    unit.LanguageLetters[0] = char(file.byte(entry));
    unit.LanguageLetters[1] = char(file.byte(entry + 1));
    unit.LanguageCode = QString::fromLatin1(unit.LanguageLetters, 2);
    unit.CodeExtension = file.byte(entry + 2);
    unit.MenuExistenceFlags = file.byte(entry + 3);
    unit.Offset = file.number(entry + 4, 4);
    unit.Start = table + unit.Offset;
    file.checkStart(unit.Start, firstUnit);
    unit.MenuPGCCount = static_cast<int32_t>(file.number(unit.Start, 2));
    const int64_t firstMenu = unit.Start + 8 + 8 * int64_t(unit.MenuPGCCount);
    for (int m = 0; m < unit.MenuPGCCount; ++m) {
      file.spend(8);
      unit.Menus.emplace_back();
      TPGCMenuTable &menu = unit.Menus.back();
      const int64_t menuEntry = unit.Start + 8 * int64_t(m + 1);
      menu.Category = file.byte(menuEntry);
      menu.Offset = file.number(menuEntry + 4, 4);
      menu.Start = unit.Start + menu.Offset;
      menu.PGC = std::make_unique<TPGCTable>();
      file.checkStart(menu.Start, firstMenu);
      file.programChain(*menu.PGC, menu.Start, m + 1, true, false);
    }
  }
}

}  // namespace quillon
