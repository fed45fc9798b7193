// Reading a Matroska file back after a write into it. mkvpropedit may say "Done." and end well
// on a file system that damaged what it wrote (a FUSE driver, a failing stick): a write counts as
// done only once this program's own reader finds in the file the chapters and tags that were
// written, and those the write left alone as they were.
//
// The comparison is of the models, not of bytes or XML text, so that what mkvpropedit changes on
// its own is no difference: the language forms it adds beside the ones given (an IETF tag beside
// a legacy code, a legacy code beside an IETF tag), the IETF tags it writes in their canonical
// form ("iw" as "he"), or leaves out with "--disable-language-ietf"; the UIDs it makes where the
// XML gives none; flags at their default values, which it may leave out; the order of the
// elements inside an edition, chapter or tag and of a tag's targets; and XML comments, which a
// Matroska file does not hold.
#pragma once

#include "model/mkvtoolnix/SegmentLayout.h"

#include <QString>

#include <cstdint>
#include <future>
#include <memory>
#include <vector>

namespace quillon {

class TMkChapters;
class TMkTags;

// What a write is to leave in one part of the file, its chapters or its tags.
struct TWrittenPart {
  enum TKind : uint8_t {
    Unknown,    // changed in a way not known beforehand (statistics tags): it must still read
    LeftAlone,  // the write does not touch it: it holds what it held before
    Written,    // it holds what the chapter or tags XML file `File` holds
    Removed,    // it holds none
  };
  TKind Kind = Unknown;
  QString File;

  // The part of a chapters or tags argument of mkvpropedit as TMTX::PropEdit takes it: empty
  // leaves it alone, MTXRemoveElement removes it, a file is written.
  static TWrittenPart OfArgument(const QString &argument);
};

struct TWrittenContent {
  TWrittenPart Chapters;
  TWrittenPart Tags;
  // The write leaves the rest of the Segment as it was: the segment information, the tracks, the
  // cues and, unless `ChangesAttachments`, the attachments. The read-back then finds them
  // holding what they held, inside the Segment, where players find them (mkvpropedit may cut
  // the Segment short of them, or leave them where players no longer look).
  bool RestLeftAlone = false;
  bool ChangesAttachments = false;
};

// How a comparison names and weighs what it is given.
struct TReadBackRules {
  // What the expected side is, as a difference names it: "..., not "X" as written.", "as kept."
  // or "as before the write."
  enum TExpected : uint8_t { Written, Kept, BeforeTheWrite };
  TExpected Expected = Written;
  // Only the legacy language forms count, as the file holds them when mkvpropedit ran with
  // "--disable-language-ietf".
  bool LegacyLanguagesOnly = false;
  // The file is a WebM file, which holds less: mkvpropedit leaves out the editions' UIDs, flags
  // and names, the chapters' flags, links, tracks and processes, the IETF languages of chapters,
  // tag targets other than tracks and nested SimpleTags. Only the rest is compared.
  bool WebM = false;
};

// The first difference between the chapters expected in a file and those found there, as a
// sentence; empty when there is none. An expected edition or chapter without a UID (mkvpropedit
// makes one) matches any; UIDs are not compared when either set had repeated ones renewed as it
// was read (LoadNotes): those were drawn anew on each reading.
QString ChaptersDifference(const TMkChapters &expected, const TMkChapters &found,
                           const TReadBackRules &rules = {});
// The same for tags. A Tag without SimpleTags is not written, and counts as none.
QString TagsDifference(const TMkTags &expected, const TMkTags &found, const TReadBackRules &rules = {});

// The chapters an XML file holds, as the check expects them: a chapter or edition whose UID the
// file does not give has none (the reader draws one). Null with `errorText` when it cannot be
// read.
std::unique_ptr<TMkChapters> ExpectedChaptersOfXml(const QString &file, QString &errorText);

// The first difference between what `file` holds and the chapters and tags XML files expected
// in it (an empty name: none of that kind), as a sentence; empty when it holds them.
QString MatroskaFileDifference(const QString &file, const QString &chaptersXml, const QString &tagsXml,
                               const TReadBackRules &rules);

// Why `file`, as the disk holds it, does not read as Matroska with its chapters and tags whole, as
// a sentence; empty when it does. For a file whose write ended when nothing is left to compare
// it with.
QString MatroskaFileReadProblem(const QString &file);

// Writes out what of `file` is still only in memory (fsync), so that the reads that follow can
// drop the cached pages they read and read what the disk holds (MatroskaFileDifference and the
// check of a write do). A file system that lost a write while the kernel kept the pages it was
// given (a FUSE driver) then shows the loss. Empty, or why the file could not be written to the
// disk.
QString WriteOutToDisk(const QString &file);

// One read-back: made before the write (it reads what the write leaves alone, and begins to read
// the XML being written on a thread of its own, beside the write), asked after it.
class TWrittenMatroskaCheck {
public:
  TWrittenMatroskaCheck(const QString &file, const TWrittenContent &content);
  ~TWrittenMatroskaCheck();
  TWrittenMatroskaCheck(const TWrittenMatroskaCheck &) = delete;
  TWrittenMatroskaCheck &operator=(const TWrittenMatroskaCheck &) = delete;

  // After a write that ended well: what the file holds on the disk other than what was
  // written, or what the write was to leave alone and did not, as a sentence; empty when it
  // holds just that. Asked once.
  QString Difference();

private:
  struct TExpected;

  bool letReaderGo(bool readBack);

  QString m_file;
  TReadBackRules m_rules;
  std::unique_ptr<TExpected> m_expected;
  // The top-level elements the write is to leave alone, and how players found them before.
  std::vector<uint32_t> m_leftAloneIds;
  TSegmentLayout m_layoutBefore;
  // Whether the file read as Matroska before the write; one that did not is read back past
  // damage, and only the parts written count.
  bool m_readBefore = true;
  bool m_readerLetGo = false;
};

}  // namespace quillon
