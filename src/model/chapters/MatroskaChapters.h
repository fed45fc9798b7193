// The in-memory Matroska chapter set: editions holding trees of chapter atoms with their
// displays, tracks and processes; paths into the tree, the edit operations and the passes
// over a whole set.
//
// Every time is held twice, as nanoseconds and as 9-digit time text; only the setters change
// them and they keep both in step.
#pragma once

#include "model/base/OwnedList.h"
#include "model/time/TimeStretch.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quillon {

class TMkChapters;
class TEditionEntry;
class TChapterAtom;
class TXmlTree;
class TSimpleChaps;

// Index path into a chapter set: entry 0 is the edition, every further entry the index of an
// atom inside the atom (or edition) addressed so far.
using ChapterPath = std::vector<int32_t>;

// Number text of a path: {0, 2, 1} gives "1.3.2".
QString ChapterPathNumberText(const ChapterPath &path);

// ---------------------------------------------------------------------------------------------
// Settings of the model, shared by every chapter set of the program. The settings page and the
// settings file change them on the main thread; every thread may read them.

enum class TTriState { btFalse, btTrue, btUndetermined };

struct TMkChaptersSettings {
  std::atomic<int> UIDDigitsMin{10};
  std::atomic<int> UIDDigitsMax{20};
  std::atomic<bool> AutoChapTimeItLast{true};               // "autoChapTime_itLast"
  std::atomic<int64_t> AutoChapTimeDuration{300000000000};  // "autoChapTimeDuration", ns
  std::atomic<bool> CalcOrderedEndTimes{true};
  std::atomic<TTriState> LastEndTimeAsDuration{TTriState::btTrue};
  std::atomic<bool> DefaultEditionOnly1{true};  // "DefaultEdition_Only1"
};
TMkChaptersSettings &MkChaptersSettings();

// Stores the minimum digit count of new UIDs (0 to 255; values outside are clamped), raising
// the maximum when it is smaller.
void SetUIDDigitsMin(int digits);
// Stores the maximum digit count of new UIDs (0 to 255, clamped), lowering the minimum when it
// is larger.
void SetUIDDigitsMax(int digits);

// ---------------------------------------------------------------------------------------------
// State shared with the chapter editors. Main thread only: worker threads build their own sets
// and never fill or read it. A set that is destroyed or emptied drops any reference to it here,
// so the clipboard never points at freed objects.

struct TChapterClipboard {
  std::atomic<TMkChapters *> Source{nullptr};
  TEditionEntry *Edition = nullptr;  // the copied edition, or
  TChapterAtom *Atom = nullptr;      // the copied atom (one of the two is set)
  bool Cut = false;
  ChapterPath Path;  // where the object was when it was copied

  // Copies (or cuts) the edition or atom at `path` of `set`; false when the path is bad.
  bool Take(TMkChapters *set, const ChapterPath &path, bool cut);
  void Clear();
  bool IsEmpty() const { return Edition == nullptr && Atom == nullptr; }
};
TChapterClipboard &ChapterClipboard();

// Drops the clipboard's reference when its object is `edition`, `atom` or lies inside them.
// Called before such an object is freed.
void ForgetClipboardObject(const TEditionEntry *edition, const TChapterAtom *atom);

// The set whose chapter names the user copied for a later transfer (CopyNamesFrom). Making
// other sets (a load, a copy, a worker's set) never forgets it: only the end of the remembered
// set does, and the editor where the transfer is consumed or cancelled.
std::atomic<TMkChapters *> &ChapterNamesSource();

// ---------------------------------------------------------------------------------------------
// Elements

class TEditionDisplay {
public:
  explicit TEditionDisplay(const TEditionDisplay *source = nullptr);
  QString EditionString;
  QStringList LanguagesIETF;

  void AddLanguageIETF(const QString &tag);
  void RemoveLanguageIETF(const QString &tag);
};

class TChapterDisplay {
public:
  QString ChapterString;
  QStringList LanguagesIETF;
  QStringList Languages;  // legacy ISO 639-2 codes, derived from the tags when writing
  QStringList Countries;  // legacy country codes, likewise

  void AddLanguageIETF(const QString &tag);
  void RemoveLanguageIETF(const QString &tag);
};

class TChapterTrackNumber {
public:
  QString Comment;
  QString ChapterTrackNumber;
  uint8_t TrackKind = 0;  // 0 video, 1 audio, 2 subtitles; never written to XML
};

class TChapterProcessCommand {
public:
  QString Comment;
  QString ChapterProcessTime;
  QString ChapterProcessData;
};

class TChapterProcess {
public:
  QString Comment;
  QString ChapterProcessCodecID;
  QString ChapterProcessPrivate;
  TOwnedList<TChapterProcessCommand> Commands;

  TChapterProcessCommand *GetCommand(int index) const { return Commands.Get(index); }
  // Time other than "0", "1", "2" becomes "2"; data that is not hex pairs is dropped.
  TChapterProcessCommand *AddCommand(const QString &time, const QString &data);
  bool DeleteCommand(int index);
};

// Tags, each with one name per chapter (Blu-ray chapter names come this way).
using TLanguageNameLists = QList<QPair<QString, QStringList>>;

class TChapterAtom {
public:
  QString Comment;
  QString NumberText;
  QString Name;  // the ChapterString of display 0
  QString ChapterUID;
  QString ChapterStringUID;
  int64_t StartNs = 0;
  QString StartText = QStringLiteral("00:00:00.000000000");
  int64_t EndNs = 0;
  QString EndText;  // empty: the atom has no end
  bool ChapterFlagHidden = false;
  bool ChapterFlagEnabled = false;
  bool OrderedEdition = false;
  int32_t ChapterSkipType = -1;
  QString ChapterSegmentUID;
  QString ChapterSegmentEditionUID;
  QString ChapterPhysicalEquiv;
  TOwnedList<TChapterTrackNumber> Tracks;
  TOwnedList<TChapterDisplay> Displays;
  TOwnedList<TChapterProcess> Processes;
  TOwnedList<TChapterAtom> Chapters;
  long double RateFactor = 1.0L;
  // Where the start and end were before any frame-rate change, so that changes back and forth
  // give the earlier times exactly.
  TStretchOrigin StartOrigin;
  TStretchOrigin EndOrigin;

  void SetStartText(const QString &text);
  void SetStartNs(int64_t ns);
  void SetEndText(const QString &text);
  void SetEndNs(int64_t ns);
  // Clamps a negative time to 0, sets start or end and returns its text.
  QString SetTime(bool isEnd, int64_t ns);

  TChapterDisplay *GetDisplay(int index) const { return Displays.Get(index); }
  TChapterProcess *GetProcess(int index) const { return Processes.Get(index); }
  TChapterDisplay *InsertDisplay(int index, const QString &name, const QString &languageTag,
                                 int numberingMode = 0, bool nameFirst = true, int width = 0);
  void AddDisplaysFromLanguageLists(const TLanguageNameLists &languageLists, int position);
  void MoveDisplay(int from, int to);
  bool DeleteDisplay(int index);
  void CopyDisplaysTo(TChapterAtom *target) const;
  TChapterTrackNumber *AddTrack(const QString &trackNumberText);
  bool DeleteTrack(int index);
  TChapterProcess *AddProcess(const QString &codecID, const QString &privateData);
  // {process, command} moves a command; {process} moves a whole process.
  void MoveProcessItem(const std::vector<int> &source, const std::vector<int> &target);

  // Deep copy with a new ChapterUID for the atom and every nested atom; no number text.
  std::unique_ptr<TChapterAtom> Clone() const;
};

class TEditionEntry {
public:
  QString NumberText;
  QString EditionUID;
  bool EditionFlagHidden = false;
  bool EditionFlagDefault = false;
  bool EditionFlagOrdered = false;
  TOwnedList<TChapterAtom> Chapters;
  TOwnedList<TEditionDisplay> Displays;
  int64_t DurationNs = 0;
  QString DurationText;
  QString Comment;

  void SetDurationText(const QString &text);
  void SetDurationNs(int64_t ns);
  QString SetDuration(int64_t ns);

  TChapterAtom *GetChapter(int index) const { return Chapters.Get(index); }
  TEditionDisplay *GetDisplay(int index) const { return Displays.Get(index); }
  TEditionDisplay *AddDisplay(const QString &editionString, const QString &languagesCommaText = {});
  bool DeleteDisplay(int index);
  QString GetName(const QString &defaultName) const;
  TChapterAtom *AppendChapter();
  void MakeUnordered();
  // Fills `target` with one chapter per enabled, visible chapter, each starting at the summed
  // durations of the chapters before it. With `keepHidden` hidden chapters are copied too and
  // stay hidden (an edition of hidden chapters only would otherwise come out empty).
  void CopyAsTimeline(TEditionEntry *target, bool keepHidden = false) const;

  // Deep copy with new UIDs for the edition and all its atoms; no number texts.
  std::unique_ptr<TEditionEntry> Clone() const;

  // Appends one list entry per exported atom (depth first with `nested`), sets the list's
  // format code to 1 and its ordered flag, and returns that flag.
  bool ExportToSimpleChaps(TSimpleChaps &list, bool includeHidden, bool nested, bool includeDisabled) const;
};

// ---------------------------------------------------------------------------------------------
// Input of BuildJoinEditions (filled by the multi-file tool).

struct TJoinPiece {
  int64_t InNs = 0;
  int64_t OutNs = 0;
  QString FileName;
};

struct TJoinPart {
  std::vector<int> Pieces;     // indexes into TJoinDescription::Pieces, in play order
  std::vector<int64_t> Times;  // chapter starts on the part's joined timeline; may be empty
  int64_t DurationNs = 0;
  QString Comment;
};

struct TJoinDescription {
  bool HideChapters = false;
  QString NamePrefix;
  QString ContinuationPrefix;
  QString LanguageTag;
  bool UseFileNames = false;
  std::vector<TJoinPart> Parts;
  std::vector<TJoinPiece> Pieces;
  const TMkChapters *SourceChapters = nullptr;  // its edition i gives the times of part i
};

// Bits of CompareWith.
enum TChapterCompareBits {
  ccEqual = 1,
  ccEditionCount = 2,
  ccChapterCount = 4,
  ccDisplayNames = 8,
  ccDisplayLanguages = 16,
};

// ---------------------------------------------------------------------------------------------

class TMkChapters {
public:
  TMkChapters() = default;
  ~TMkChapters();
  TMkChapters(const TMkChapters &) = delete;
  TMkChapters &operator=(const TMkChapters &) = delete;

  TOwnedList<TEditionEntry> Editions;
  QString HeaderComment;
  bool RenumberEnabled = true;
  bool Loading = false;
  bool WriteToString = false;
  QString XMLText;
  // What the last reading of a file into the set changed that the user is to be told (later
  // duplicates of a UID given new ones), one sentence each; empty when it changed nothing.
  QStringList LoadNotes;

  int Count() const { return Editions.Count(); }
  // Removes every edition (dropping clipboard references into this set).
  void Clear();
  void SetLoading(bool on, bool renumberNow);
  void Renumber();

  // Queries
  TEditionEntry *GetEdition(int index) const;
  int CountChapters(int editionIndex, bool anyFlag) const;
  // {editions, atoms}; atoms nested or top-level only.
  QPair<int, int> GetCounts(bool nested) const;
  QString GetFirstDisplayLanguages() const;
  bool IsUIDUsedTwice(const QString &uid) const;

  // Locating; nil for any bad path.
  void *FindByPath(bool editionOnly, bool parent, const ChapterPath &path) const;
  TEditionEntry *EditionOfPath(const ChapterPath &path) const;
  // The atom at a path of two or more entries.
  TChapterAtom *AtomOfPath(const ChapterPath &path) const;
  // The list an atom path's last index points into (the edition's or the parent atom's).
  TOwnedList<TChapterAtom> *SiblingsOfPath(const ChapterPath &path) const;
  bool IsOrderedPath(const ChapterPath &path) const;
  // Where an edition or atom of this set is now; empty when it is not in this set.
  ChapterPath PathOfEdition(const TEditionEntry *edition) const;
  ChapterPath PathOfAtom(const TChapterAtom *atom) const;

  // One rule for the UIDs a file gives twice, as it is read: every edition and chapter stays, and
  // of two editions of the set with one EditionUID, or two chapters of an edition with one
  // ChapterUID, the later one gets a new UID that the set does not use. `count` editions from `first` on were
  // read, in this order; the editions outside them count as earlier. `placeOf` says where the edition (or the
  // chapter) read as the n-th one (from 0, each chapter before those inside it) stands in the
  // file, such as "line 78" (empty when not known). Returns a note for each UID given.
  using TReadPlaceOf = std::function<QString(bool edition, qsizetype order)>;
  QStringList RenewDuplicateUIDs(int first, int count, const TReadPlaceOf &placeOf);
  // The load-time warning for languages that are no valid IETF BCP 47 tags, which mkvmerge and
  // mkvpropedit refuse: a note for each (up to a few), naming the edition or chapter and its
  // place as RenewDuplicateUIDs does. The languages stay as read, for the user to change.
  QStringList InvalidLanguageNotes(int first, int count, const TReadPlaceOf &placeOf) const;

  // Adds one edition built from a chapter list of any format; without `append` the set is
  // emptied first.
  void ImportSimpleChaps(const TSimpleChaps &list, bool append);

  // Adding
  TEditionEntry *AddEdition(int index, bool ordered, bool hidden, bool isDefault, uint64_t uid);
  TChapterAtom *AddChapter(const ChapterPath &path, uint64_t uid, int64_t start, int64_t end, bool enabled,
                           bool hidden);
  // Inserts a run of `count` chapters `interval` apart; false, changing nothing, when a time of
  // the run or of a chapter it moves (with `moveTimes`) would leave the range of times, which
  // ChapterRunFits tells beforehand.
  bool InsertChapters(int count, bool newEdition, int insertType, bool withName, const QString &name,
                      const QString &languageTag, int numberingMode, bool nameFirst, int width,
                      bool moveTimes, bool nested, int64_t editionDuration, int64_t interval,
                      const ChapterPath &path);
  bool ChapterRunFits(int count, bool newEdition, int insertType, bool moveTimes, bool nested,
                      int64_t interval, const ChapterPath &path) const;

  // Moving and copying
  void MoveItem(bool up, bool wrap, const ChapterPath &path);
  void MoveItemTo(const ChapterPath &source, const ChapterPath &target);
  void DuplicateItem(int position, const ChapterPath &path);
  // Inserts a clone of every edition at the same index into target (existing editions end up
  // after the copies), copies the header comment and renumbers; false for an empty set.
  bool CloneTo(TMkChapters &target) const;
  // A new set holding clones of every edition; nil for an empty set.
  std::unique_ptr<TMkChapters> Clone() const;
  // The same as CloneTo, but every edition and chapter keeps its UID: a second copy of the same
  // chapters (a duplicated tab), not new ones beside them; false for an empty set.
  bool CopyTo(TMkChapters &target) const;
  // A new set holding such a copy; nil for an empty set.
  std::unique_ptr<TMkChapters> Copy() const;
  void Paste(bool asSub, const ChapterPath &target);

  // Deleting
  bool DeleteEdition(int index);
  bool DeleteChapter(bool closeGap, const ChapterPath &path);

  // Whole-set passes
  void SetEditionDefault(int index, bool value);
  void SetEditionOrdered(int index, bool value);
  void SetEditionProperties(int first, int last, const QString &comment, const QString &editionString,
                            int64_t duration);
  void MakeEditionsUnordered();
  void SetDisplayLanguages(const QStringList *languages, int mode, int count, const ChapterPath &path);
  // Time passes over an action range. Each changes every time of the range or none: false
  // (nothing changed) when a result would leave the 64-bit range, or for a factor outside
  // 1e-9 .. 10000 or a cut span that ends before it starts. A result that is merely negative
  // becomes 0.
  bool ChangeFrameRate(int mode, int count, int64_t offset, long double factor, const ChapterPath &path);
  bool CutTimeRange(int mode, int count, int64_t spanStart, int64_t spanEnd, const ChapterPath &path);
  bool ShiftTimes(int mode, int count, int64_t offset, const ChapterPath &path);
  bool CopyNamesFrom(const TMkChapters *source);
  int CompareWith(const TMkChapters *other) const;
  bool BuildJoinEditions(const TJoinDescription &description);

  // Chapter XML. Empty error text means success. Reading a file or an already parsed document
  // (a set keeps its contents when the document fails the root check, "invalid"); appending
  // keeps the editions already there. A document given is used up: its elements are freed as
  // they are read, and it is empty when the call returns.
  QString LoadFromXML(const QString &fileName, bool append, bool skipRootCheck = false);
  QString LoadFromXML(TXmlTree &document, bool append, bool skipRootCheck);
  // Parses a text and reads it without the root check.
  bool LoadFromText(const QString &xmlText, bool append, QString &errorText);
  // Writes UTF-8 chapter XML to the file, or into XMLText while WriteToString is set.
  QString SaveToXML(const QString &fileName, bool withComments);
  // The same without the flags that hold Matroska's default values (EditionFlagHidden and
  // EditionFlagDefault 0, ChapterFlagHidden 0, ChapterFlagEnabled 1): the same chapters for
  // mkvpropedit and mkvmerge, which read the smaller file faster and store it smaller. Written
  // for them alone (WritePrivateFileInPieces): straight into place and not forced to the disk.
  QString SaveLeanXML(const QString &fileName, bool withComments);
  // The file SaveToXML writes with comments (lean: SaveLeanXML without) and the set's
  // XmlFingerprint, taken on another core while the file is written; `fingerprint` is set whether
  // or not the write failed.
  QString SaveXMLWithFingerprint(const QString &fileName, bool lean, QByteArray &fingerprint);
  // The set as chapter XML with comments; false with the error text in `text`.
  bool SaveToText(QString &text);
  // A fingerprint (16 bytes) of the document SaveToText makes, taken without making it: equal
  // for equal documents and, as good as certainly, different for different ones. Only reads the
  // set, so it may be taken on another thread while nothing changes the set.
  QByteArray XmlFingerprint() const;

private:
  // `beside`, when given, runs on the thread that checks the set beside the writing of a file,
  // after the check; `ranBeside` tells whether it ran there.
  QString writeXML(const QString &fileName, bool withComments, bool lean,
                   const std::function<void()> &beside = {}, bool *ranBeside = nullptr);
};

// The processors the writing of a large set's file counts on: those this program may run on,
// unless set here (0 takes the default again), as a test does to write in parts on any machine.
void SetChapterXmlProcessors(int processors);

// A language of an edition or chapter display that is no valid IETF BCP 47 tag.
struct TInvalidLanguage {
  int Edition = 0;                     // the edition's index in the set
  const TChapterAtom *Atom = nullptr;  // nullptr for a language of an edition display
  QString Number;                      // the chapter's number within its edition: "2.1"
  qsizetype Order = -1;                // the chapter's place in the walk, each before those inside
  QString Tag;
  QString Problem;  // why it is no tag, in the language parser's words
};
// Those of `count` editions from `first` on, in the set's order, at most `limit` of them.
std::vector<TInvalidLanguage> InvalidLanguages(const TMkChapters &set, int first, int count, size_t limit);

// UIDs
QString NewChapterUID();
bool IsUIDSet(const QString &text);
// The number a UID text stands for; false when it is no UID. A UID is written without leading
// zeros, so equal numbers are equal texts.
bool UIDValue(const QString &text, quint64 &value);
// The bytes a segment UID holds (ChapterSegmentUID, SegmentUID, PrevUID, NextUID and
// SegmentFamily): Matroska fixes their size, and mkvextract reads no other.
inline constexpr qsizetype kSegmentUidBytes = 16;
// Why the segment UID read from `file` (as hex digits) cannot be linked to: a chapter, PrevUID or
// NextUID holding it would be of another size than 16 bytes, which mkvextract and players do not
// read. Empty for a UID of 16 bytes.
QString SegmentUidOfFileRefused(const QString &file, const QString &uid);
int SegmentUIDFormat(const QString &text);
QString NormalizeSegmentUID(const QString &text, int shape);

QString ComposeChapterName(const QString &name, const QString &numberText, int mode, bool nameFirst,
                           int width);
QString GotoAndPlayCommandData(const QString &argument);

// A child "Chapters" at document level holding at least one "EditionEntry".
bool IsChapterXMLDocument(const TXmlTree &document);
// Every non-empty ChapterString of a chapter XML file, in document order.
QString ReadChapterNamesFromXML(const QString &fileName, QStringList &names);

}  // namespace quillon
