/*
 * Turns the bytes of a playlist into play items, marks and a chapter list. The parse calls load
 * the file or take given bytes, set DetailMode and hand over to read(), which clears the earlier
 * results, walks the play items and then the marks by absolute offsets, and stops at the first
 * field that does not fit. The parse calls run the list builders only after a successful read,
 * because these combine item durations with the marks' relative times. The builders can run again
 * on the stored items and marks without another read.
 */
#include "model/disc/BlurayPlaylist.h"

#include "model/base/ByteStreams.h"
#include "model/base/ModelTexts.h"
#include "model/time/FrameRates.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace quillon {

namespace {

// Playlists are a few kilobytes; anything far larger is not one and is not loaded.
constexpr qint64 kMaxPlaylistSize = 64 * 1024 * 1024;
// The playlist header (type, version, section offsets, reserved bytes) ends here.
constexpr int64_t kHeaderSize = 40;
// A chapter starting less than this before the end of the playlist is left out by importers.
constexpr int64_t kLastChapterMargin = 102000;

// Tick fields are signed 32-bit values as the disc stores them; sums wrap as such fields do
// rather than overflowing.
int32_t wrap32(int64_t value) {
  // Going through uint32_t keeps the low 32 bits: 2147483647 + 1 comes out as -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// Big-endian fields at absolute offsets of the in-memory file; a field past the end raises
// the stream's read error.
class PlaylistBytes {
public:
  // m_buffer points at the object's own m_bytes, not at the caller's array. m_bytes is declared
  // first so that it exists before the buffer and outlives it.
  explicit PlaylistBytes(const QByteArray &bytes) : m_bytes(bytes), m_buffer(&m_bytes) {
    m_buffer.open(QIODevice::ReadOnly);
    // Every table entry read owns bytes of its own in a real playlist; overlapping tables
    // that would make the reader repeat work without end are refused.
    m_budget = 2 * static_cast<int64_t>(bytes.size()) + 1024;
  }
  int64_t size() const { return m_bytes.size(); }
  int32_t number(int64_t position, int count) { return ReadBEInt(m_buffer, position, count); }
  // The cast turns a four-byte offset with its top bit set into a large positive number, so that
  // the check against the file size catches it.
  uint32_t unsignedNumber(int64_t position, int count) {
    return static_cast<uint32_t>(ReadBEInt(m_buffer, position, count));
  }
  uint8_t byte(int64_t position) { return static_cast<uint8_t>(ReadBEInt(m_buffer, position, 1)); }
  // Takes the characters straight from m_bytes and not through the buffer, so it has to check the
  // range itself. Latin-1 gives one character per byte, so the text has exactly count characters.
  QString text(int64_t position, int count) {
    if (position < 0 || position + count > size())
      throw EReadError();
    return QString::fromLatin1(m_bytes.constData() + position, count);
  }
  void spend(int64_t bytes) {
    m_budget -= bytes;
    if (m_budget < 0)
      throw std::runtime_error(GetMdlText(Mdl::PlaylistTablesDoNotFit).toStdString());
  }

private:
  QByteArray m_bytes;
  QBuffer m_buffer;
  int64_t m_budget = 0;
};

// The code is the index into the table: 6 gives "1080p". Code 0 and codes from 8 up give an empty
// text.
QString videoFormatText(uint8_t format) {
  static const char *const texts[] = {nullptr, "480i", "576i", "480p", "1080i", "720p", "1080p", "576p"};
  return format < std::size(texts) && texts[format] ? QString::fromLatin1(texts[format]) : QString();
}

// Codes 0 and 5 have no text and, like codes from 8 up, give an empty one.
QString frameRateText(uint8_t rate) {
  static const char *const texts[] = {nullptr,      "24000/1001", "24", "25",
                                      "30000/1001", nullptr,      "50", "60000/1001"};
  return rate < std::size(texts) && texts[rate] ? QString::fromLatin1(texts[rate]) : QString();
}

// Makes readStream split the first attribute byte into video format and frame rate. A coding type
// that fits none of the branches there leaves only CodingType and FirstByte set.
bool isVideoCoding(uint8_t coding) {
  return coding == 0x02 || coding == 0x1B || coding == 0xEA;
}

bool isAudioCoding(uint8_t coding) {
  return (coding >= 0x80 && coding <= 0x86) || coding == 0xA1 || coding == 0xA2;
}

void setLanguage(TStream_attributes &attributes, uint8_t a, uint8_t b, uint8_t c) {
  attributes.LanguageBytes[0] = a;
  attributes.LanguageBytes[1] = b;
  attributes.LanguageBytes[2] = c;
  const char letters[3] = {char(a), char(b), char(c)};
  attributes.LanguageCode = QString::fromLatin1(letters, 3);
}

// One 16-byte stream entry: a 10-byte entry and 6 bytes of attributes.
TStream_Data readStream(PlaylistBytes &file, int64_t e) {
  TStream_Data stream;
  // The entry type decides where the id lies: at e + 2 for type 1, at e + 4 for type 2 and at e +
  // 3 for type 3. With another type both ids stay 0.
  stream.EntryType = file.byte(e + 1);
  if (stream.EntryType == 1)
    stream.PID = file.unsignedNumber(e + 2, 2);
  else if (stream.EntryType == 2)
    stream.SubPathPID = file.unsignedNumber(e + 4, 2);
  else if (stream.EntryType == 3)
    stream.PID = file.unsignedNumber(e + 3, 2);

  TStream_attributes &a = stream.Attributes;
  a.CodingType = file.byte(e + 11);
  a.FirstByte = file.byte(e + 12);
  if (isVideoCoding(a.CodingType)) {
    // The high half of the byte is the format and the low half the rate: 0x61 gives format 6
    // ("1080p") and rate 1 ("24000/1001").
    a.VideoFormat = a.FirstByte >> 4;
    a.VideoFormatText = videoFormatText(a.VideoFormat);
    a.FrameRate = a.FirstByte & 0x0F;
    a.FrameRateText = frameRateText(a.FrameRate);
  } else if (isAudioCoding(a.CodingType)) {
    a.AudioFormat = a.FirstByte >> 4;
    a.SampleRate = a.FirstByte & 0x0F;
    setLanguage(a, file.byte(e + 13), file.byte(e + 14), file.byte(e + 15));
  } else if (a.CodingType == 0x90 || a.CodingType == 0x91) {
    // For these two types the language starts in the first attribute byte itself; for audio and
    // type 0x92 it starts one byte later.
    setLanguage(a, a.FirstByte, file.byte(e + 13), file.byte(e + 14));
  } else if (a.CodingType == 0x92) {
    setLanguage(a, file.byte(e + 13), file.byte(e + 14), file.byte(e + 15));
  }
  return stream;
}

// Skips a list of stream references that follows a secondary stream: a count n, a reserved
// byte, n references and a padding byte when n is odd.
int64_t skipReferences(PlaylistBytes &file, int64_t position) {
  // With n = 3 the list takes 1 + 1 + 3 + 1 = 6 bytes, with n = 4 it also takes 6.
  const int n = file.byte(position);
  return position + 1 + 1 + n + (n % 2);
}

// Reads the counts at s + 4 to s + 10, then the entries from s + 16, one group after the other.
// The item's length field plays no part here: the caller works out s from the item's start and its
// angle count.
TSTN_table readStreamTable(PlaylistBytes &file, int64_t s) {
  TSTN_table table;
  table.Length = file.unsignedNumber(s, 2);
  table.PrimaryVideoCount = file.byte(s + 4);
  table.PrimaryAudioCount = file.byte(s + 5);
  table.PGTextSTCount = file.byte(s + 6);
  table.IGCount = file.byte(s + 7);
  table.SecondaryAudioCount = file.byte(s + 8);
  table.SecondaryVideoCount = file.byte(s + 9);
  table.PIPPGCount = file.byte(s + 10);

  // The order of the groups is the order of the entries in the file. The position simply runs on
  // from one group to the next, so swapping two lines would give streams to the wrong group.
  const std::pair<uint8_t, TStream_DataAry *> groups[] = {
      {table.PrimaryVideoCount, &table.PrimaryVideo},
      {table.PrimaryAudioCount, &table.PrimaryAudio},
      {table.PGTextSTCount, &table.PGTextST},
      {table.IGCount, &table.IG},
      {table.SecondaryAudioCount, &table.SecondaryAudio},
      {table.SecondaryVideoCount, &table.SecondaryVideo},
  };
  int64_t entries = 0;
  for (const auto &group : groups) entries += group.first;
  // Refuses a table whose entries cannot fit before reading one of them. The reference lists are
  // not in this sum; a read past the end there raises the stream's own error.
  if (s + 16 + 16 * entries > file.size())
    throw EReadError();
  file.spend(16 * entries);

  int64_t e = s + 16;
  for (const auto &[count, streams] : groups) {
    for (int j = 0; j < count; ++j) {
      streams->push_back(readStream(file, e));
      e += 16;
      // A secondary audio entry is followed by one reference list, a secondary video entry by two.
      // After the last video entry they are not skipped, because nothing behind them is read.
      if (streams == &table.SecondaryAudio) {
        e = skipReferences(file, e);
      } else if (streams == &table.SecondaryVideo && j < count - 1) {
        e = skipReferences(file, e);
        e = skipReferences(file, e);
      }
    }
  }
  return table;
}

// The play item numbers to leave out, from their decimal texts.
bool isListed(const QStringList *items, int index) {
  // The texts are compared as a whole, so "7" leaves out play item 7 but "07" does not. A null
  // list leaves out nothing.
  return items && items->contains(QString::number(index));
}

}  // namespace

TmplsParser::TmplsParser(const QString &fileName)
    : FileName(fileName), NamePart(QFileInfo(fileName).fileName()) {}

TmplsParser::~TmplsParser() = default;

// Checks the size before opening so that a huge file is never loaded. A missing file has size 0,
// passes that check and gets its message from the failed open.
bool TmplsParser::loadFile(QByteArray &bytes) {
  QFile file(FileName);
  if (file.size() > kMaxPlaylistSize) {
    ErrorText = GetMdlText(Mdl::FileTooLargeForPlaylist);
    return false;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    ErrorText = file.errorString();
    return false;
  }
  bytes = file.readAll();
  return true;
}

// With DetailMode 0 the angles and stream tables are skipped, so the frame rate and video format
// queries return empty texts after this call.
bool TmplsParser::ParsePlayItems() {
  DetailMode = 0;
  QByteArray bytes;
  if (!loadFile(bytes))
    return false;
  return read(bytes, false);
}

// When loading fails, the results of an earlier parse stay in place, since the clearing is done by
// read().
bool TmplsParser::ParseWithChapters() {
  DetailMode = 0;
  QByteArray bytes;
  if (!loadFile(bytes))
    return false;
  if (!read(bytes, true))
    return false;
  BuildChapterList();
  return true;
}

// Needs a file name that starts with the playlist number: "00055.mpls" gives 55, while "55.mpls"
// fails on "55.mp" before the file is opened. DetailMode has to be set before read(), which checks
// it for every play item.
bool TmplsParser::ParseAll() {
  DetailMode = 1;
  const QString number = NamePart.left(5);
  bool digitsOnly = !number.isEmpty();
  for (QChar c : number) digitsOnly = digitsOnly && c >= u'0' && c <= u'9';
  if (!digitsOnly) {
    ErrorText = GetMdlText(Mdl::NotValidIntegerValue).arg(number);
    return false;
  }
  PlaylistNumber = number.toInt();
  QByteArray bytes;
  if (!loadFile(bytes))
    return false;
  if (!read(bytes, true))
    return false;
  BuildAngleClipLists();
  BuildChapterListIgnoring(nullptr);
  return true;
}

// With detail set, the detail builders run whatever withMarks says; without marks they leave the
// chapter list empty. FileName is still used to look for the chapter names.
bool TmplsParser::ParseBytes(const QByteArray &bytes, bool withMarks, bool detail) {
  DetailMode = detail ? 1 : 0;
  if (!read(bytes, withMarks))
    return false;
  if (detail) {
    BuildAngleClipLists();
    BuildChapterListIgnoring(nullptr);
  } else if (withMarks) {
    BuildChapterList();
  }
  return true;
}

bool TmplsParser::read(const QByteArray &bytes, bool withMarks) {
  ErrorText.clear();
  LinkMarkCount = TotalTicks = FullTotalTicks = PlayItemCount = MarkCount = 0;
  ChapterCount = EntryMarkCount = 0;
  MaxAngles = 0;
  PlayItems.clear();
  Marks.clear();
  Chapters.clear();
  ChapterNames.reset();
  RemoveLastChapter = false;
  MainClips.clear();
  AngleClips.clear();

  PlaylistBytes file(bytes);
  try {
    const uint32_t playListStart = file.unsignedNumber(8, 4);
    const uint32_t markStart = file.unsignedNumber(12, 4);
    // The offset is checked as an unsigned value before it goes into the signed field, so a huge
    // one cannot turn into a negative position.
    if (playListStart < kHeaderSize || playListStart >= file.size())
      throw std::runtime_error(GetMdlText(Mdl::PlaylistSectionOutsideFile).toStdString());
    PlayListStart = static_cast<int32_t>(playListStart);
    MarkStart = wrap32(markStart);

    PlayItemCount = file.number(PlayListStart + 6, 2);
    int64_t p = PlayListStart + 10;
    for (int i = 0; i < PlayItemCount; ++i) {
      // Charges the part of the item up to the end of its out time. Item lengths come from the
      // file and may be tiny, so this is what ends a long run of overlapping items.
      file.spend(22);
      TPlayItem item;
      item.ClipName = file.text(p + 2, 5);
      item.InTime = file.number(p + 14, 4);
      item.OutTime = file.number(p + 18, 4);
      item.Duration = wrap32(int64_t(item.OutTime) - item.InTime);
      TotalTicks = wrap32(int64_t(TotalTicks) + item.Duration);

      if (DetailMode == 1) {
        item.MultiAngle = (file.byte(p + 12) & 0x10) != 0;
        // A single-angle item has its stream table at p + 34. With several angles the angle count
        // stands there and 10 bytes per further angle come first: 3 angles put names at p + 36 and
        // p + 46 and the table at p + 56.
        int64_t streamTable = p + 34;
        if (item.MultiAngle) {
          item.AngleCount = file.byte(p + 34);
          file.spend(10 * int64_t(item.AngleCount));
          for (int k = 0; k + 2 <= item.AngleCount; ++k) item.AngleClipNames << file.text(p + 36 + 10 * k, 5);
          MaxAngles = std::max(MaxAngles, item.AngleCount);
          // An angle count of 0 would put the table inside the item's own fields.
          streamTable = p + 36 + 10 * std::max(int64_t(item.AngleCount) - 1, int64_t(0));
        }
        item.STN = readStreamTable(file, streamTable);
      }
      // The length field does not count its own two bytes, hence the + 2. The last item has no
      // successor to find, so its length is not needed.
      if (i < PlayItemCount - 1) {
        item.ItemLength = file.number(p, 2);
        p += item.ItemLength + 2;
      }
      // The item is added only once it has been read completely, so after an error the list holds
      // no half-read item.
      PlayItems.push_back(std::move(item));
    }
    // Kept apart because BuildChapterListIgnoring replaces TotalTicks when items are left out, and
    // a later full list has to get the whole length back.
    FullTotalTicks = TotalTicks;
    if (!withMarks)
      return true;

    if (markStart < kHeaderSize || markStart >= file.size())
      throw std::runtime_error(GetMdlText(Mdl::MarkSectionOutsideFile).toStdString());
    MarkCount = file.number(MarkStart + 4, 2);
    for (int i = 0; i < MarkCount; ++i) {
      // The marks follow the six bytes of section head and take 14 bytes each: mark 2 starts at
      // MarkStart + 34.
      const int64_t m = MarkStart + 6 + 14 * int64_t(i);
      TPlayMark mark;
      mark.MarkType = file.byte(m + 1);
      if (mark.MarkType == 2) {
        ++LinkMarkCount;
      } else if (mark.MarkType == 1) {
        // RelTime is the stamp measured from the item's in time: 27045000 against 27000000 gives
        // 45000. A stamp before the in time gives 0.
        mark.PlayItemRef = file.number(m + 2, 2);
        mark.TimeStamp = file.number(m + 4, 4);
        // A mark on a play item the playlist does not hold has no time of its own.
        if (mark.PlayItemRef < PlayItemCount)
          mark.RelTime = std::max(wrap32(int64_t(mark.TimeStamp) - PlayItems[mark.PlayItemRef].InTime), 0);
      }
      Marks.push_back(mark);
    }
    // EntryMarkCount keeps this value, while the chapter builders replace ChapterCount with the
    // size of their list, which can be smaller when marks are dropped.
    EntryMarkCount = ChapterCount = MarkCount - LinkMarkCount;
    ChapterNames = Ttnmt_Parser::ReadForPlaylist(FileName);
    return true;
  } catch (const std::exception &error) {
    ErrorText = QString::fromStdString(error.what());
  } catch (...) {
    ErrorText = GetMdlText(Mdl::UnknownErrorReadingPlaylist);
  }
  // Keep what was found, with counts that match it.
  PlayItemCount = static_cast<int32_t>(PlayItems.size());
  MarkCount = static_cast<int32_t>(Marks.size());
  return false;
}

// Adds a mark's relative time to the start of its play item: with durations 100 and 200, a mark 50
// ticks into item 1 becomes a chapter at 150. Marks that point past the last item are left out.
void TmplsParser::BuildChapterList() {
  // Start of every play item within the playlist.
  std::vector<int64_t> starts(PlayItems.size() + 1, 0);
  for (size_t i = 0; i < PlayItems.size(); ++i) starts[i + 1] = starts[i] + PlayItems[i].Duration;

  Chapters.clear();
  for (const TPlayMark &mark : Marks) {
    if (mark.MarkType != 1 || mark.PlayItemRef >= static_cast<int>(PlayItems.size()))
      continue;
    Chapters.push_back({wrap32(starts[mark.PlayItemRef] + mark.RelTime),
                        PlayItems[mark.PlayItemRef].ClipName + QStringLiteral(".m2ts")});
  }
  TotalTicks = FullTotalTicks;
  ChapterCount = static_cast<int32_t>(Chapters.size());
}

// Goes through marks and play items together in one pass, adding up the durations of kept items.
// It relies on the marks coming in play item order, since c only moves forward. With durations
// 100, 200 and 300 and item 1 left out, a mark 10 ticks into item 2 gets 400 - 300 + 10 = 110.
void TmplsParser::BuildChapterListIgnoring(const QStringList *ignoredItems) {
  int64_t kept = 0;      // A: durations of the kept items met so far
  int64_t lastKept = 0;  // D: duration of the last kept item
  int c = -1;            // the last play item looked at
  bool skipping = false;
  const int itemCount = static_cast<int>(PlayItems.size());

  Chapters.clear();
  for (const TPlayMark &mark : Marks) {
    if (mark.MarkType != 1 || mark.PlayItemRef >= itemCount)
      continue;
    const int q = mark.PlayItemRef;
    // While skipping is set, c is the left-out item whose mark was met. Further marks on it are
    // dropped until one on a later item comes.
    if (skipping) {
      if (c >= q)
        continue;  // a mark of a left-out item
      skipping = false;
    }
    // Items without a mark are passed here too, so their durations still move the later chapters.
    while (c < q) {
      ++c;
      if (isListed(ignoredItems, c)) {
        if (c == q)
          skipping = true;
      } else {
        lastKept = PlayItems[c].Duration;
        kept += lastKept;
      }
    }
    if (skipping)
      continue;
    const QString name = PlayItems[q].ClipName + QStringLiteral(".m2ts");
    // When the first chapter would lie inside a later play item and not at its start, a chapter at
    // 0 is put before it. It carries the clip name of the mark's item, not that of the first item.
    if (Chapters.empty() && c > 0 && mark.RelTime > 0)
      Chapters.push_back({0, name});
    // kept already includes the mark's own item, so taking lastKept off gives that item's start.
    Chapters.push_back({wrap32(kept - lastKept + mark.RelTime), name});
  }

  if (ignoredItems && !ignoredItems->isEmpty()) {
    // Items behind the last mark have not been added yet but belong to the shortened total.
    for (int i = c + 1; i < itemCount; ++i)
      if (!isListed(ignoredItems, i))
        kept += PlayItems[i].Duration;
    TotalTicks = wrap32(kept);
  } else {
    TotalTicks = FullTotalTicks;
  }
  ChapterCount = static_cast<int32_t>(Chapters.size());
  // Only sets a flag; the chapter stays in the list. With a total of 1000000 a last chapter at
  // 900000 is flagged, since 1000000 is below 1002000. The 64-bit sum cannot overflow.
  RemoveLastChapter = DetailMode == 1 && !Chapters.empty() &&
                      int64_t(TotalTicks) < int64_t(Chapters.back().Time) + kLastChapterMargin;
}

// Each list gets one clip per play item, so the same index means the same item in MainClips and in
// every angle list. An item without the angle contributes its main clip. MaxAngles of 3 gives two
// lists, for angles 2 and 3.
void TmplsParser::BuildAngleClipLists() {
  MainClips.clear();
  AngleClips.clear();
  for (const TPlayItem &item : PlayItems) MainClips << item.ClipName;
  if (MaxAngles <= 1)
    return;
  AngleClips.resize(MaxAngles - 1);
  for (const TPlayItem &item : PlayItems)
    for (size_t a = 0; a < AngleClips.size(); ++a)
      AngleClips[a] << (item.MultiAngle && qsizetype(a) < item.AngleClipNames.size() ? item.AngleClipNames[a]
                                                                                     : item.ClipName);
}

// The pointer leads into AngleClips and is valid only until the lists are built again or another
// read clears them.
const QStringList *TmplsParser::GetAngleClips(int angleIndex) const {
  if (angleIndex < 0 || angleIndex >= static_cast<int>(AngleClips.size()))
    return nullptr;
  return &AngleClips[angleIndex];
}

// Asking for the second item falls back to item 0 only when there is a single item. If item 1
// exists but has no primary video, the result is null.
const TStream_attributes *TmplsParser::firstVideoAttributes(bool useSecondItem) const {
  const size_t index = useSecondItem && PlayItems.size() > 1 ? 1 : 0;
  if (index >= PlayItems.size() || PlayItems[index].STN.PrimaryVideo.empty())
    return nullptr;
  return &PlayItems[index].STN.PrimaryVideo.front().Attributes;
}

QString TmplsParser::GetVideoFrameRate(bool useSecondItem) const {
  const TStream_attributes *video = firstVideoAttributes(useSecondItem);
  return video ? video->FrameRateText : QString();
}

QString TmplsParser::GetVideoFormat(bool useSecondItem) const {
  const TStream_attributes *video = firstVideoAttributes(useSecondItem);
  return video ? video->VideoFormatText : QString();
}

}  // namespace quillon
