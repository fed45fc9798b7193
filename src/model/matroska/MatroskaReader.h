// Direct reader of Matroska files (.mkv, .mka, .mks, .mk3d, .webm) as EBML, without an outside
// program: Segment information, chapters, tags, tracks, attachments and the time span of the
// video. The constructor opens the file and walks the Segment's top level as far as its flags
// ask (following the SeekHead rather than the clusters); the Read operations then fill a
// chapter set or a tags model, or work out the video times.
//
// The input is untrusted: every size and position is checked against the file and the parent
// element, SeekHead chains are bounded, nesting is bounded, and no buffer is allocated from a
// size field before it has been checked against the file. Failures end in ErrorText.
//
// With mpRecover the reader reads past damage as far as the data allows, as a user who opens a
// damaged file expects: the walk leaves a damaged SeekHead and finds the elements in file order,
// skips damaged bytes between the Segment's elements up to the next element it recognises, and
// damage inside the chapters and tags costs only the element it hits: the reading goes on at the
// next element found after it. Each such step is noted in Damage, with the position of the
// damage, for the user to be told.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

namespace quillon {

class TChapterAtom;
class TMkChapters;
class TMkTags;
class TTagsClass;
class TReadAheadFile;

// Reader flags.
enum TMatroskaParserFlags : int {
  mpChapters = 0x01,
  mpTags = 0x02,
  mpDuration = 0x04,
  mpSegmentUID = 0x08,
  mpClusters = 0x10,
  mpTracks = 0x20,
  mpVideoStart = 0x40,
  mpVideoTimes = 0x80,
  mpAttachments = 0x100,
  // With mpAttachments: read the attachments' descriptions, names and UIDs but leave every
  // FileData on disk (Data stays absent; FileDataElement says where it is).
  mpAttachmentsNoData = 0x200,
  // Read on past damage and note it in Damage (see above); without it damage is an error.
  mpRecover = 0x400,
};

// One element header as read from the file.
struct EBMLElement {
  uint32_t ID = 0;  // with its length marker bits kept
  uint8_t IDLength = 0;
  int64_t Start = 0;  // position of the first ID byte
  int64_t Size = 0;   // payload size, marker bit removed
  uint8_t SizeLength = 0;
  int64_t SizePosition = 0;
  int64_t DataStart = 0;
  int64_t Last = -1;  // position of the element's last byte
  // The size field held EBML's "unknown size": Size and Last then say where the element was
  // found to end (the end of its parent, or for a Cluster the first element that cannot be
  // one of its children).
  bool UnknownSize = false;
};

struct TTrackEntry {
  EBMLElement Element;
  uint32_t TrackNumber = 0;
  uint64_t TrackUID = 0;
  uint8_t TrackType = 0;  // 1 video
  bool FlagEnabled = true;
  bool FlagDefault = true;
  int64_t DefaultDuration = 0;  // ns
  QString CodecID;
};

// A SimpleBlock, or the Block inside a BlockGroup.
struct TBlock_Simple {
  EBMLElement Element;
  bool IsSimpleBlock = true;
  uint64_t TrackNumber = 0;
  int16_t Timestamp = 0;  // relative to the cluster's Timestamp
  bool HeaderRead = false;
};

struct TBlockGroup {
  EBMLElement Element;
  std::unique_ptr<TBlock_Simple> Block;  // absent when the group holds none
  int64_t BlockDuration = 0;             // ticks, 0 = none
  bool Read = false;
};

using TClusterBlock = std::variant<TBlockGroup, TBlock_Simple>;

struct TCluster {
  EBMLElement Element;
  uint64_t Timestamp = 0;             // TimestampScale ticks
  std::vector<TClusterBlock> Blocks;  // in file order
  bool BlocksRead = false;
};

struct TAttachment {
  EBMLElement Element;
  QString Description;
  QString FileName;
  QString MediaType;
  std::unique_ptr<QByteArray> Data;  // absent when not loaded
  EBMLElement FileDataElement;
  uint64_t FileUID = 0;
};

class TMatroska_Parser {
public:
  // Progress of the full cluster index: the running count and the flag that stops the walk.
  using TClusterEvent = std::function<void(int count, bool &abort)>;

  TMatroska_Parser(const QString &fileName, int flags);
  // Reads the file that `file` names (not yet open; it is opened here), so that a caller can
  // watch the reads through a QFile of its own.
  TMatroska_Parser(std::unique_ptr<QFile> file, int flags);
  ~TMatroska_Parser();
  TMatroska_Parser(const TMatroska_Parser &) = delete;
  TMatroska_Parser &operator=(const TMatroska_Parser &) = delete;

  // Reads the Chapters element found by the walk. With append the editions go after the
  // existing ones, without it in front of them. An empty pointer gets a new set.
  bool ReadChapters(TMkChapters &chapters, bool append);
  bool ReadChapters(std::unique_ptr<TMkChapters> &chapters, bool append);
  // Reads the Tags element into one new tags source; without append the model is cleared first.
  bool ReadTags(TMkTags &tags, bool append);
  bool ReadTags(std::unique_ptr<TMkTags> &tags, bool append);
  // FirstVideoTime and, unless quick, LastVideoEnd. Needs mpVideoStart or mpVideoTimes.
  bool ReadVideoTimes(bool quick);

  // The entry at an index, nullptr outside the list.
  TTrackEntry *GetTrack(int index) const;
  TAttachment *GetAttachment(int index) const;
  TCluster *GetCluster(int index) const;
  int TrackCount() const { return TrackList ? int(TrackList->size()) : 0; }
  int AttachmentCount() const { return AttachmentList ? int(AttachmentList->size()) : 0; }
  int ClusterCount() const { return ClusterList ? int(ClusterList->size()) : 0; }

  bool Abort = false;
  std::unique_ptr<QFile> Stream;
  QString FileName;
  QString ErrorText;
  // With mpRecover: the damage met and how the reading went on, one sentence each, in the order
  // met; empty for a sound file.
  QStringList Damage;
  // With mpRecover: what the user is to be told that is no damage, one sentence each: elements of
  // the chapters or tags that this reader does not know (a later Matroska version's, another
  // program's), which a save into the file leaves out, and tags' languages that are not valid.
  QStringList Notes;
  // The EBML header's DocType ("matroska", "webm"); empty when the header holds none or damage
  // hides it.
  QString DocType;
  bool SegmentFound = false;
  EBMLElement Segment;
  int Flags = 0;
  int WantedFlags = 0;
  bool ChaptersFound = false;
  // The first Chapters element in file order. A file may hold more (mkvextract reads the
  // editions of each, in file order, of those before the first cluster and those the SeekHead
  // names): ChaptersElements holds them all, and ReadChapters reads each.
  EBMLElement ChaptersElement;
  std::vector<EBMLElement> ChaptersElements;
  bool ChaptersAppend = false;
  TMkChapters *ChaptersTarget = nullptr;  // not owned; set during ReadChapters
  bool TagsFound = false;
  // The same for the Tags elements.
  EBMLElement TagsElement;
  std::vector<EBMLElement> TagsElements;
  bool TagsAppend = false;
  TMkTags *TagsTarget = nullptr;  // not owned; set during ReadTags
  bool InfoFound = false;
  EBMLElement InfoElement;
  QString SegmentUID;     // lower-case hex
  int64_t Duration = -1;  // ns; -1 until read
  int64_t TimestampScale = 1000000;
  EBMLElement TracksElement;
  std::unique_ptr<std::vector<std::unique_ptr<TTrackEntry>>> TrackList;
  QString VideoTrackUID;
  int64_t VideoTrackNumber = 0;
  int64_t VideoDefaultDuration = 0;  // ns
  // Results of ReadVideoTimes (ns); -1 when no video block was found.
  int64_t FirstVideoTime = -1;
  int64_t LastVideoEnd = -1;
  std::unique_ptr<std::vector<std::unique_ptr<TCluster>>> ClusterList;
  TClusterEvent OnCluster;
  bool AttachmentsFound = false;
  EBMLElement AttachmentsElement;
  std::unique_ptr<std::vector<std::unique_ptr<TAttachment>>> AttachmentList;

private:
  QByteArray readAt(int64_t position, int64_t count);
  QByteArrayView viewAt(int64_t position, int64_t count);
  EBMLElement readHeader(int64_t position, int64_t parentLast);
  EBMLElement readChild(int64_t position, const EBMLElement &parent);
  // The child at `position` for a walk through the parent's children; false ends the walk. With
  // mpRecover damage is noted and costs only what it covers: a child that runs past its parent
  // ends there (an element of the chapters or tags that holds others is read up to there, any
  // other is left), and after a damaged child the walk goes on at the next child found.
  bool readNextChild(int64_t position, const EBMLElement &parent, EBMLElement &child);
  // A handler of each child, called during the walk and never kept: unlike a std::function it
  // takes no copy of the callable, so the walks of 10,000 chapters allocate nothing for it.
  class ChildHandler {
  public:
    template <typename Handle>
    requires(!std::is_same_v<std::remove_cvref_t<Handle>, ChildHandler>)
        ChildHandler(Handle &&handle)  // implicit: handlers are passed as lambdas
        : m_handle(const_cast<void *>(static_cast<const void *>(std::addressof(handle)))),
          m_call([](void *held, const EBMLElement &child) {
            (*static_cast<std::remove_reference_t<Handle> *>(held))(child);
          }) {}
    void operator()(const EBMLElement &child) const { m_call(m_handle, child); }

  private:
    void *m_handle;
    void (*m_call)(void *, const EBMLElement &);
  };
  // Runs `handle` for each child; with mpRecover damage met while handling one is noted and the
  // walk goes on with the next child.
  void eachChild(const EBMLElement &parent, ChildHandler handle);
  bool recovering() const { return (Flags & mpRecover) != 0; }
  // Notes damage (`message` says where and what) and what the reader does about it.
  void noteDamage(const QString &message, const QString &consequence);
  // The kinds of Notes: beyond a few, each kind is summed up in a line of its own.
  enum class NoteKind : uint8_t { UnknownElement, InvalidLanguage };
  // Adds one of Notes, as far as there are not too many of its kind.
  void note(NoteKind kind, const QString &text);
  // The first place at or after `from` inside `parent` where a child it may hold begins; -1 when
  // none follows (or `parent` is none of the elements whose children are known).
  int64_t resyncChild(int64_t from, const EBMLElement &parent);
  bool looksLikeChild(int64_t position, const EBMLElement &parent);
  bool startsRunOfChildren(int64_t position, const EBMLElement &parent);
  bool looksLikeElement(int64_t position, int64_t limit);
  // Whether what `element` holds (up to `limit`) begins with an element it may hold, after the
  // Voids, checksums and elements unknown to this reader that any element may hold first (or
  // holds only those), and with `foreignValues` after plain values of other places, which a
  // damaged ID inside an element whose size fits makes.
  bool holdsKnownChildFirst(const EBMLElement &element, int64_t limit, bool foreignValues);
  // Whether an element whose first child is damaged is still whole: its size leads exactly to
  // the next element `parent` may hold (or to the end of `parent`), and an element of its own
  // kinds follows the damage inside it. A chapter whose first child (its UID) lost its ID then
  // keeps the rest, as mkvextract reads it.
  bool holdsKnownChildAfterDamage(const EBMLElement &element, const EBMLElement &parent);
  // Names a chapter (beginning at `start`) that damage inside it cost a part: its number within
  // edition `edition` (counted from 1), and what of it the damage took that every chapter has.
  void noteDamageInsideChapter(const TChapterAtom &atom, int64_t start, const std::vector<int> &path,
                               int edition, bool uidLost, bool startLost);
  // Whether the elements from `position` on lead to one that `parent` may hold, or to `limit`,
  // passing only Voids, checksums and unknown elements that fit (and with `foreignValues` plain
  // values of other places).
  bool reachesKnownChild(int64_t position, const EBMLElement &parent, int64_t limit, bool foreignValues);
  // Whether an element unknown to this reader is passed by its size, as EBML has it: it fits its
  // parent, what follows it leads to an element the parent may hold, and no such element begins
  // inside its header (the byte before one is then the last of a damaged element, not an ID).
  bool passesAsUnknown(const EBMLElement &element, const EBMLElement &parent);
  // Whether an element the Segment holds begins at `position`, with a header that fits it.
  bool looksLikeTopLevel(int64_t position);
  // Whether an element being read further out than the innermost one may hold `id`.
  bool heldFurtherOut(uint32_t id) const;
  // Where a walk goes on after `element`: after its end, or where an element that it seemed to
  // hold but cannot was met (m_stray).
  int64_t nextPosition(const EBMLElement &element);
  // The first element at or after `from` that the Segment's top level may hold, found by its ID
  // and a header that fits the Segment; -1 when none follows.
  int64_t resync(int64_t from);
  // Reads the top-level element at `position` of the Segment walk. With mpRecover damage there
  // is noted and `position` moves to the next element found (false when none follows).
  bool readTopLevel(int64_t &position, EBMLElement &element);
  // With mpRecover: notes that a top-level element runs past the Segment and ends it there.
  void cutAtSegmentEnd(EBMLElement &element);
  // Runs the reading of one top-level element; with mpRecover damage inside it is noted.
  void readGuarded(const std::function<void()> &read, const QString &consequence);
  // The children of an element in file order, each read when the walk reaches it:
  // for (const EBMLElement child : childrenOf(parent)).
  class ChildWalk {
  public:
    class Iterator {
    public:
      static constexpr int64_t kEnd = -1;
      // At the first child from `position` on, or the end iterator for kEnd.
      Iterator(TMatroska_Parser *parser, const EBMLElement *parent, int64_t position)
          : m_parser(parser), m_parent(parent), m_position(position) {
        if (m_position != kEnd)
          readCurrent();
      }
      const EBMLElement &operator*() const { return m_current; }
      Iterator &operator++() {
        m_position = m_parser->nextPosition(m_current);
        readCurrent();
        return *this;
      }
      bool operator!=(const Iterator &other) const { return m_position != other.m_position; }

    private:
      void readCurrent() {
        if (m_position > m_parent->Last || !m_parser->readNextChild(m_position, *m_parent, m_current))
          m_position = kEnd;
      }
      TMatroska_Parser *m_parser;
      const EBMLElement *m_parent;
      int64_t m_position;
      EBMLElement m_current;
    };
    // While the walk lasts, its element is one of those being read (m_openParents).
    ChildWalk(TMatroska_Parser *parser, const EBMLElement &parent) : m_parser(parser), m_parent(parent) {
      m_parser->m_openParents.push_back(parent.ID);
    }
    ~ChildWalk() { m_parser->m_openParents.pop_back(); }
    ChildWalk(const ChildWalk &) = delete;
    ChildWalk &operator=(const ChildWalk &) = delete;
    Iterator begin() const { return {m_parser, &m_parent, m_parent.DataStart}; }
    Iterator end() const { return {m_parser, &m_parent, Iterator::kEnd}; }

  private:
    TMatroska_Parser *m_parser;
    const EBMLElement &m_parent;
  };
  ChildWalk childrenOf(const EBMLElement &parent) { return {this, parent}; }
  void resolveClusterEnd(EBMLElement &cluster, int64_t limit);
  uint64_t readUInt(const EBMLElement &element);
  double readFloat(const EBMLElement &element);
  QByteArray readBytes(const EBMLElement &element, int64_t limit);
  QString readText(const EBMLElement &element);
  QString readHex(const EBMLElement &element);
  bool readFlag(const EBMLElement &element) { return readUInt(element) == 1; }
  QString readDecimal(const EBMLElement &element) { return QString::number(readUInt(element)); }

  void open();
  // Fills DocType from the EBML header's children.
  void readDocType(const EBMLElement &header);
  void walkSegment();
  void followSeekHeads(const EBMLElement &first);
  void readSeekHead(const EBMLElement &seekHead, int64_t &nextSeekHead);
  void readInfo(const EBMLElement &info);
  void readTracks(const EBMLElement &tracks);
  void readAttachments(const EBMLElement &attachments);
  // Notes a Chapters or Tags element found by the walk or a SeekHead (each once, in file order).
  void foundChapters(const EBMLElement &element);
  void foundTags(const EBMLElement &element);
  // Whether the walk in file order still looks for Chapters and Tags elements beyond the first
  // of each, as mkvextract reads them: up to the first cluster.
  bool collectingMore() const { return (Flags & (mpChapters | mpTags)) && !m_clusterMet; }
  // Reads the editions of one Chapters element; `index` is where the next goes.
  void readChaptersElement(TMkChapters &chapters, const EBMLElement &element, int &index);
  // Gives the later of two editions (chapters) just read with one UID a new one, and notes that
  // and the languages that are no valid tags in the set's LoadNotes with the byte where each
  // edition or chapter stands.
  void noteWhatWasRead(TMkChapters &chapters);
  void readTagsElement(TTagsClass &source, const EBMLElement &element);
  // Whether a read that met damage counts as done: only when it read something before it; else
  // the damage becomes ErrorText.
  bool readPastDamage(qsizetype damageBefore, bool somethingRead);
  bool indexClusters(bool singleStep);
  void readBlocks(TCluster &cluster);
  bool isVideoBlock(TClusterBlock &block, int64_t &relative);
  void readBlockHeader(TBlock_Simple &block);
  void readBlockGroup(TBlockGroup &group);
  TCluster *appendCluster(const EBMLElement &element);

  int64_t m_fileSize = 0;
  // The walk in file order has met a cluster.
  bool m_clusterMet = false;
  std::unique_ptr<TReadAheadFile> m_reader;  // reads Stream
  // An element that ran past the one that holds it has been noted during this read.
  bool m_overrunNoted = false;
  // The editions the last ReadChapters read: the index of the first, and where each edition and
  // each chapter (in the order read) starts in the file.
  int m_firstEditionRead = 0;
  std::vector<int64_t> m_editionStarts;
  std::vector<int64_t> m_atomStarts;
  // With mpRecover: where an element was met inside one that cannot hold it, but that an element
  // further out may hold (-1: none). The walk through the element it was met in has ended; the
  // walk that reads that element goes on there.
  int64_t m_stray = -1;
  // The IDs of the elements whose children are being walked, outermost first.
  std::vector<uint32_t> m_openParents;
  // How many lines of Notes each kind has added, its summing-up line counted.
  std::array<qsizetype, 2> m_noteCounts{};
};

}  // namespace quillon
