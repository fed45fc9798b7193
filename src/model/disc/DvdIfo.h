// DVD video title-set information files (VIDEO_TS/VTS_nn_0.IFO): the program chains (PGCs)
// with their programs (chapters), cells and playing times, and in the detail read the stream
// attributes of titles and menus, the stream controls of every PGC, the VOB ids of the cells,
// the angle structure and the menu PGCs by menu language. Times are nanoseconds.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace quillon {

// Video attributes (two bytes).
struct TVideoAttributes {
  uint8_t FirstByte = 0;
  uint8_t CodingMode = 0;   // 0 MPEG-1, 1 MPEG-2
  uint8_t Standard = 0;     // 0 NTSC, 1 PAL
  uint8_t AspectRatio = 0;  // 0 4:3, 3 16:9
  bool PanScanAllowed = false;
  bool LetterboxAllowed = false;
  uint8_t SecondByte = 0;
  bool ClosedCaptionField1 = false;  // NTSC only
  bool ClosedCaptionField2 = false;  // NTSC only
  uint8_t Resolution = 0;
  bool Letterboxed = false;
  bool FilmMode = false;  // PAL only
};

// Audio attributes (eight bytes).
struct TAudioAttribute {
  uint8_t Byte0 = 0;
  uint8_t CodingMode = 0;  // 0 AC-3, 2 MPEG-1, 3 MPEG-2 with extension, 4 LPCM, 6 DTS, 7 SDDS
  bool MultichannelExtension = false;
  uint8_t LanguageType = 0;  // 1: a language code is present
  uint8_t ApplicationMode = 0;
  uint8_t Byte1 = 0;
  uint8_t Quantization = 0;
  uint8_t Channels = 0;
  char LanguageLetters[2] = {0, 0};
  uint8_t Byte4 = 0;
  uint8_t Byte5 = 0;  // code extension
  uint8_t ApplicationInfo = 0;
  QString LanguageText;  // the two letters, or "xx"
  QString Occurrences;   // ",<id><PGC number>" for every use, such as ",0x801"
};
using TAudioAttributes = std::vector<TAudioAttribute>;

// Subpicture attributes (six bytes).
struct TSubPicAttribute {
  uint8_t Byte0 = 0;
  uint8_t CodingMode = 0;
  uint8_t LanguageType = 0;
  char LanguageLetters[2] = {0, 0};
  uint8_t Byte4 = 0;
  uint8_t Byte5 = 0;  // code extension
  QString LanguageText;
  QString Occurrences;
};
using TSubPicAttributes = std::vector<TSubPicAttribute>;

struct TAudioStreamControl {
  uint8_t FirstByte = 0;
  bool Available = false;
  uint8_t StreamNumber = 0;
  QString IdText;  // "0x80" and so on
};
using TAudioStreamControls = std::array<TAudioStreamControl, 8>;

struct TSubPicStreamControl {
  uint8_t FirstByte = 0;
  bool Available = false;
  // The display variants 4:3, wide, letterbox and pan-and-scan.
  std::array<uint8_t, 4> StreamNumbers = {0, 0, 0, 0};
  std::array<QString, 4> IdTexts;
};
using TSubPicStreamControls = std::array<TSubPicStreamControl, 32>;

struct TCellPlaybackTable {
  uint8_t Category = 0;
  uint8_t BlockMode = 0;  // 0 no angle block, 1 first cell, 2 inside, 3 last cell of a block
  int64_t PlaybackTime = 0;
};

struct TCellPositionTable {
  uint32_t VobID = 0;
  uint8_t CellID = 0;
};

// One program chain.
class TPGCTable {
public:
  uint8_t ProgramCount = 0;
  uint8_t CellCount = 0;
  int64_t PlaybackTime = 0;
  TAudioStreamControls AudioControls;
  uint8_t AudioStreamCount = 0;
  QString AudioSummary;  // "en(0x80), de(0x81)"
  TSubPicStreamControls SubPicControls;
  uint8_t SubPicStreamCount = 0;
  QString SubPicSummary;
  int32_t ProgramMapStart = 0;
  int32_t CellPlaybackStart = 0;
  int32_t CellPositionStart = 0;
  std::vector<int32_t> ProgramMap;  // entry cell (1-based) of every program
  std::vector<TCellPlaybackTable> CellPlaybackTables;
  uint8_t MaxAngle = 0;
  std::vector<int64_t> ChapterStarts;
  bool RemoveLastChapter = false;
  std::vector<TCellPositionTable> CellPositions;
  QStringList VobIDs;
  std::vector<QStringList> AngleVobIDs;
  std::vector<int64_t> VobIDDurations;

  // The VOB-id list of angle index + 1, or null.
  const QStringList *GetAngleVobIDs(int angleIndex) const;
  void CalcVobIDDurations();
};

struct TPGCMenuTable {
  uint8_t Category = 0;
  int64_t Offset = 0;  // relative to its language unit
  int64_t Start = 0;
  std::unique_ptr<TPGCTable> PGC;
};

class TLanguageUnitHead {
public:
  char LanguageLetters[2] = {0, 0};
  QString LanguageCode;
  uint8_t CodeExtension = 0;
  uint8_t MenuExistenceFlags = 0;
  int64_t Offset = 0;  // relative to the menu table
  int64_t Start = 0;
  int32_t MenuPGCCount = 0;
  std::vector<TPGCMenuTable> Menus;

  TPGCTable *GetMenuPGC(int index) const;
};

class TVTSM_PGCI_UT {
public:
  int32_t LanguageUnitCount = 0;
  std::vector<std::unique_ptr<TLanguageUnitHead>> Units;

  TLanguageUnitHead *GetLanguageUnit(int index) const;
};

class TIFOvtsParser {
public:
  explicit TIFOvtsParser(const QString &fileName);
  ~TIFOvtsParser();
  TIFOvtsParser(const TIFOvtsParser &) = delete;
  TIFOvtsParser &operator=(const TIFOvtsParser &) = delete;

  QString FileName;
  QString NamePart;
  QString TitleSetNumber;  // "1" for VTS_01_0.IFO (detail read)
  QString ErrorText;
  int32_t DetailMode = 0;
  QString FrameRateText;  // "25" or "30"
  int64_t PGCITStart = 0;
  int64_t MenuPGCIUTStart = 0;
  TVideoAttributes MenuVideo;
  uint8_t MenuAudioCount = 0;
  TAudioAttributes MenuAudio;
  uint8_t MenuSubPicCount = 0;
  TSubPicAttributes MenuSubPic;
  TVideoAttributes TitleVideo;
  uint8_t TitleAudioCount = 0;
  TAudioAttributes TitleAudio;
  uint8_t TitleSubPicCount = 0;
  TSubPicAttributes TitleSubPic;
  int32_t PGCCount = 0;
  std::vector<std::unique_ptr<TPGCTable>> PGCs;
  TVTSM_PGCI_UT MenuTable;

  // False for the video manager (VIDEO_TS.IFO, with an empty ErrorText) and on a read error.
  bool Parse(bool detail);
  // The same over bytes already in memory.
  bool ParseBytes(const QByteArray &bytes, bool detail);
  TPGCTable *GetPGC(int index) const;

private:
  class Reader;
  bool read(const QByteArray &bytes);
  void readMenus(Reader &file);
};

}  // namespace quillon
