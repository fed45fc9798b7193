// Blu-ray movie playlists (BDMV/PLAYLIST/nnnnn.mpls): play items with their clips, in and out
// times and angles, the stream table of each item, the playlist marks and the chapter list
// built from the entry marks. Times are 45 kHz ticks (Ticks45kToNs converts them).
#pragma once

#include "model/disc/BlurayChapterNames.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace quillon {

struct TStream_attributes {
  uint8_t CodingType = 0;
  uint8_t FirstByte = 0;  // the first attribute byte as read
  uint8_t LanguageBytes[3] = {0, 0, 0};
  QString LanguageCode;  // the three letters as stored (ISO 639-2)
  uint8_t VideoFormat = 0;
  QString VideoFormatText;  // "1080p" and so on
  uint8_t FrameRate = 0;
  QString FrameRateText;  // "24000/1001" and so on
  uint8_t AudioFormat = 0;
  uint8_t SampleRate = 0;
};

struct TStream_Data {
  uint8_t EntryType = 0;    // 1 main-clip stream, 2 sub-path stream, 3 main-clip stream of a sub-path
  uint32_t PID = 0;         // types 1 and 3
  uint32_t SubPathPID = 0;  // type 2
  TStream_attributes Attributes;
};
using TStream_DataAry = std::vector<TStream_Data>;

// The stream table of a play item. Picture-in-picture subtitle entries are counted, not read.
struct TSTN_table {
  uint32_t Length = 0;
  uint8_t PrimaryVideoCount = 0;
  uint8_t PrimaryAudioCount = 0;
  uint8_t PGTextSTCount = 0;  // presentation graphics and text subtitles
  uint8_t IGCount = 0;        // interactive graphics
  uint8_t SecondaryAudioCount = 0;
  uint8_t SecondaryVideoCount = 0;
  uint8_t PIPPGCount = 0;
  TStream_DataAry PrimaryVideo;
  TStream_DataAry PrimaryAudio;
  TStream_DataAry PGTextST;
  TStream_DataAry IG;
  TStream_DataAry SecondaryAudio;
  TStream_DataAry SecondaryVideo;
};

struct TPlayItem {
  int32_t Duration = 0;    // OutTime - InTime
  int32_t ItemLength = 0;  // the item's length field (not read for the last item)
  QString ClipName;        // five characters, such as "00055"
  bool MultiAngle = false;
  int32_t InTime = 0;
  int32_t OutTime = 0;
  uint8_t AngleCount = 0;      // 0 for a single-angle item
  QStringList AngleClipNames;  // clips of angles 2 to AngleCount
  TSTN_table STN;
};
using TPlayItems = std::vector<TPlayItem>;

struct TPlayMark {
  int32_t RelTime = 0;   // entry marks: time within its play item, never below 0
  uint8_t MarkType = 0;  // 1 entry mark, 2 link mark
  int32_t PlayItemRef = 0;
  int32_t TimeStamp = 0;
};
using TPlayMarks = std::vector<TPlayMark>;

struct TmplsChapter {
  int32_t Time = 0;  // ticks from the start of the playlist
  QString Name;      // the clip of its play item + ".m2ts"
};
using TmplsChapters = std::vector<TmplsChapter>;

class TmplsParser {
public:
  explicit TmplsParser(const QString &fileName);
  ~TmplsParser();
  TmplsParser(const TmplsParser &) = delete;
  TmplsParser &operator=(const TmplsParser &) = delete;

  int32_t LinkMarkCount = 0;
  QString ErrorText;
  int32_t DetailMode = 0;
  QString FileName;
  QString NamePart;
  int32_t PlaylistNumber = 0;
  int32_t TotalTicks = 0;
  int32_t FullTotalTicks = 0;
  int32_t PlayListStart = 0;
  int32_t MarkStart = 0;
  int32_t PlayItemCount = 0;
  TPlayItems PlayItems;
  uint8_t MaxAngles = 0;
  int32_t MarkCount = 0;
  TPlayMarks Marks;
  int32_t ChapterCount = 0;
  int32_t EntryMarkCount = 0;
  TmplsChapters Chapters;
  std::unique_ptr<Ttnmt_Parser> ChapterNames;  // null when the disc has no names
  bool RemoveLastChapter = false;
  QStringList MainClips;                // detail read: every play item's clip (angle 1)
  std::vector<QStringList> AngleClips;  // detail read: angles 2 to MaxAngles

  // Play items only.
  bool ParsePlayItems();
  // Play items and marks, then the chapter list of all play items.
  bool ParseWithChapters();
  // The detail read: angles, stream tables, angle clip lists and the chapter list.
  bool ParseAll();
  // The same reads over bytes already in memory (the file name still names the playlist).
  bool ParseBytes(const QByteArray &bytes, bool withMarks, bool detail);

  void BuildChapterList();
  // Rebuilds the chapters leaving out the play items whose numbers (decimal texts) are listed.
  void BuildChapterListIgnoring(const QStringList *ignoredItems);
  void BuildAngleClipLists();
  // The clip list of angle index + 2, or null.
  const QStringList *GetAngleClips(int angleIndex) const;
  // Frame rate and video format of the first primary video stream of play item 0, or of play
  // item 1 when asked and there are several items. Empty when there is none.
  QString GetVideoFrameRate(bool useSecondItem) const;
  QString GetVideoFormat(bool useSecondItem) const;

private:
  bool loadFile(QByteArray &bytes);
  bool read(const QByteArray &bytes, bool withMarks);
  const TStream_attributes *firstVideoAttributes(bool useSecondItem) const;
};

}  // namespace quillon
