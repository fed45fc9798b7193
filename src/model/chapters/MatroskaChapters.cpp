/*
 * Implements editing of a tree of Matroska chapters: a set owns editions, an edition owns chapter
 * atoms, and an atom owns nested atoms. Objects are found by index paths, whose first number picks
 * the edition and whose further numbers descend the tree. Shifts and frame rate changes collect
 * the atoms of a range, work out every new time, and write only when all of them fit. Edits to the
 * structure end in Renumber, which rebuilds the number texts unless it is switched off. The
 * clipboard is shared by all sets and holds bare pointers, so it has to be told before an object
 * it may point to is freed.
 */
#include "model/chapters/MatroskaChapters.h"

#include "model/base/BitHexTexts.h"
#include "model/base/IndexPath.h"
#include "model/base/ModelTexts.h"
#include "model/time/TimeShift.h"
#include "model/time/TimeTexts.h"
#include "model/xml/XmlBinary.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <charconv>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillon {

namespace {

// A written end of zero, as opposed to an empty end text, which stands for no end at all.
const QString kZeroTime = QStringLiteral("00:00:00.000000000");

QString nsToText(int64_t ns) {
  QString text;
  NsToTime(3, ns, text);
  return text;
}

int64_t textToNs(const QString &text) {
  return TimeToNs(text, 3);
}

bool isHexPairs(const QString &text) {
  return HexTextFormat(text, true) != 0;
}

bool containsNoCase(const QStringList &list, const QString &text) {
  return list.contains(text, Qt::CaseInsensitive);
}

// Compares addresses, not contents, and goes down through the nested levels, so it tells whether
// freeing or moving the owner of the list would take `wanted` along.
bool subtreeContains(const TOwnedList<TChapterAtom> &list, const TChapterAtom *wanted) {
  for (const TChapterAtom *atom : list)
    if (atom == wanted || subtreeContains(atom->Chapters, wanted))
      return true;
  return false;
}

// Sets an end in both forms, also when the nanoseconds do not change (an end of 0 that was
// missing becomes a written end of 0).
void setEndDirect(TChapterAtom *atom, int64_t ns) {
  // SetEndNs returns early when the number is unchanged and would leave an empty text beside an
  // EndNs of 0. Writing both fields directly avoids that.
  atom->EndNs = ns;
  atom->EndText = nsToText(ns);
}

// Works on its own copy, so the caller's path stays as it is. The path must hold at least one
// index: {0, 4} with a last index of 5 becomes {0, 5}.
ChapterPath withLast(ChapterPath path, int32_t last) {
  path.back() = last;
  return path;
}

ChapterPath appended(ChapterPath path, int32_t index) {
  path.push_back(index);
  return path;
}

// Gives the path of the parent: {1, 0, 2} becomes {1, 0}. The path must not be empty; the path of
// an edition becomes empty, which the lookups by path answer with null.
ChapterPath withoutLast(ChapterPath path) {
  path.pop_back();
  return path;
}

// Visits the atoms of an action range in order: each atom before its nested atoms.
class RangeWalker {
public:
  // Mode 1 visits all editions and mode 2 the whole edition of the path. Modes 4 and 5 start at
  // the atom of the path and go on through its later siblings, nested atoms included, but not to
  // the siblings of its parent; with a path of an edition they take all of its chapters. Mode 5
  // also stops after `count` atoms. Other modes visit nothing.
  template <typename Fn>
  static void Run(const TMkChapters &set, int mode, int count, const ChapterPath &path, Fn fn) {
    RangeWalker walker(mode, count);
    // The lambda gets itself as an argument, since a lambda held in an auto variable cannot call
    // itself by name.
    auto walk = [&](auto &self, const TOwnedList<TChapterAtom> &list, int from,
                    TEditionEntry *edition) -> void {
      for (int i = std::max(from, 0); i < list.Count() && !walker.m_stop; ++i) {
        TChapterAtom *atom = list[i];
        // Nested atoms count as well: with a count of 3, a chapter with two nested atoms uses up
        // the count and its next sibling is not visited. The stop flag then ends the loops of the
        // outer levels too.
        if (walker.m_mode == 5 && ++walker.m_counter > walker.m_count) {
          walker.m_stop = true;
          return;
        }
        fn(atom, edition);
        self(self, atom->Chapters, 0, edition);
      }
    };
    switch (mode) {
      case 1:
        for (TEditionEntry *edition : set.Editions) walk(walk, edition->Chapters, 0, edition);
        break;
      case 2:
      case 4:
      case 5: {
        if (path.empty())
          return;
        TEditionEntry *edition = set.EditionOfPath(path);
        if (!edition)
          return;
        if (mode == 2 || path.size() == 1) {
          walk(walk, edition->Chapters, 0, edition);
          return;
        }
        // SiblingsOfPath does not check the last index. When it lies past the end of the list the
        // walk simply visits nothing.
        if (const TOwnedList<TChapterAtom> *list = set.SiblingsOfPath(path))
          walk(walk, *list, path.back(), edition);
        break;
      }
      default:
        break;
    }
  }

private:
  RangeWalker(int mode, int count) : m_mode(mode), m_count(count) {}
  int m_mode;
  int m_count;
  int m_counter = 0;
  bool m_stop = false;
};

// An atom of an action range with the edition it belongs to, in walking order.
struct TRangeAtom {
  TChapterAtom *atom;
  TEditionEntry *edition;
};

// Collecting the range first lets a caller compute every new time before it changes one. The
// pointers are borrowed from the set and hold only while no atom is removed.
std::vector<TRangeAtom> rangeAtoms(const TMkChapters &set, int mode, int count, const ChapterPath &path) {
  std::vector<TRangeAtom> atoms;
  RangeWalker::Run(set, mode, count, path, [&](TChapterAtom *atom, TEditionEntry *edition) {
    atoms.push_back({atom, edition});
  });
  return atoms;
}

// The times a shift gives the atoms of a range: the start, and the end in an ordered edition
// (never before the start). Nothing when the shift is none or one of them would leave the
// 64-bit range.
struct TShiftedAtom {
  TChapterAtom *atom;
  int64_t start;
  std::optional<int64_t> end;
};

// Only computes and changes nothing, so that callers can use it as a test or as the first half of
// an all-or-nothing change. An offset of nothing fails as soon as the range has an atom; an empty
// range gives an empty list, which counts as success.
std::optional<std::vector<TShiftedAtom>> shiftedTimes(const TMkChapters &set, int mode, int count,
                                                      std::optional<int64_t> offset,
                                                      const ChapterPath &path) {
  const TEditionEntry *pathEdition = set.EditionOfPath(path);
  std::vector<TShiftedAtom> shifted;
  for (const TRangeAtom &entry : rangeAtoms(set, mode, count, path)) {
    const std::optional<int64_t> start = offset ? ShiftedTime(entry.atom->StartNs, *offset) : std::nullopt;
    if (!start)
      return std::nullopt;
    TShiftedAtom times{entry.atom, *start, std::nullopt};
    // Mode 1 runs over several editions, so there the atom's own edition decides whether its end
    // moves. In the other modes all atoms belong to the edition of the path.
    const TEditionEntry *deciding = mode == 1 ? entry.edition : pathEdition;
    if (deciding && deciding->EditionFlagOrdered) {
      const std::optional<int64_t> end = ShiftedTime(entry.atom->EndNs, *offset);
      if (!end)
        return std::nullopt;
      // An end that was already before its start is pulled up to it: a start of 10 and an end of 5
      // shifted by 5 give 15 and 15, not 15 and 10.
      times.end = std::max(*end, *start);
    }
    shifted.push_back(times);
  }
  return shifted;
}

// Moves the item by one place. At the edge of the list it stays where it is, or with `wrap` goes
// to the other end: moving the first of four items up puts it at index 3 and the others close up.
// An invalid index changes nothing.
template <typename List>
void moveOnePlace(List &list, int index, bool up, bool wrap) {
  if (!list.IsValidIndex(index))
    return;
  const int last = list.Count() - 1;
  if (up) {
    if (index > 0)
      list.Move(index, index - 1);
    else if (wrap)
      list.Move(0, last);
  } else {
    if (index < last)
      list.Move(index, index + 1);
    else if (wrap)
      list.Move(last, 0);
  }
}

int64_t clampTime(int64_t ns) {
  return ns < 0 ? 0 : ns;
}

}  // namespace

// Turns indices counted from 0 into the numbers shown, counted from 1: {0, 2} becomes "1.3". It
// gives the same form as Renumber, so either may write a NumberText.
QString ChapterPathNumberText(const ChapterPath &path) {
  QString text;
  for (size_t i = 0; i < path.size(); ++i) {
    if (i > 0)
      text += u'.';
    text += QString::number(path[i] + 1);
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// Settings and shared state

TMkChaptersSettings &MkChaptersSettings() {
  // One object made at first use and shared by all sets, so a change to a setting acts on every
  // set at once.
  static TMkChaptersSettings settings;
  return settings;
}

// Keeps the minimum at or below the maximum by raising the maximum when needed: with limits of 5
// and 8, a new minimum of 12 gives 12 and 12. SetUIDDigitsMax does the same the other way round,
// so the limit set last wins.
void SetUIDDigitsMin(int digits) {
  auto &settings = MkChaptersSettings();
  digits = std::clamp(digits, 0, 255);  // a digit count is held in one byte
  settings.UIDDigitsMin = digits;
  if (settings.UIDDigitsMax < digits)
    settings.UIDDigitsMax = digits;
}

void SetUIDDigitsMax(int digits) {
  auto &settings = MkChaptersSettings();
  digits = std::clamp(digits, 0, 255);
  settings.UIDDigitsMax = digits;
  if (settings.UIDDigitsMin > digits)
    settings.UIDDigitsMin = digits;
}

TChapterClipboard &ChapterClipboard() {
  static TChapterClipboard clipboard;
  return clipboard;
}

// A borrowed pointer to a set, not an owner. The destructor of TMkChapters resets it when it
// points to the set being destroyed.
std::atomic<TMkChapters *> &ChapterNamesSource() {
  static std::atomic<TMkChapters *> source{nullptr};
  return source;
}

// Remembers the object itself without copying it; the copy is made when pasting. A path of one
// index takes an edition, a longer one an atom. The old content is dropped first, so a path that
// leads nowhere leaves the clipboard empty rather than with its former object.
bool TChapterClipboard::Take(TMkChapters *set, const ChapterPath &path, bool cut) {
  Clear();
  if (!set || path.empty())
    return false;
  if (path.size() == 1)
    Edition = set->EditionOfPath(path);
  else
    Atom = set->AtomOfPath(path);
  if (IsEmpty())
    return false;
  Source = set;
  Cut = cut;
  Path = path;
  return true;
}

void TChapterClipboard::Clear() {
  Source = nullptr;
  Edition = nullptr;
  Atom = nullptr;
  Cut = false;
  Path.clear();
}

// Must run before the object is freed, because it walks the tree below it. The clipboard is also
// emptied when its atom lies somewhere inside the edition or atom that goes away, since freeing
// the parent frees that atom too.
void ForgetClipboardObject(const TEditionEntry *edition, const TChapterAtom *atom) {
  TChapterClipboard &clipboard = ChapterClipboard();
  if (clipboard.IsEmpty())
    return;
  bool inside = false;
  if (edition)
    inside = clipboard.Edition == edition ||
             (clipboard.Atom && subtreeContains(edition->Chapters, clipboard.Atom));
  if (atom && !inside)
    inside = clipboard.Atom && (clipboard.Atom == atom || subtreeContains(atom->Chapters, clipboard.Atom));
  if (inside)
    clipboard.Clear();
}

// ---------------------------------------------------------------------------------------------
// Displays, tracks, processes

TEditionDisplay::TEditionDisplay(const TEditionDisplay *source) {
  // A null source is allowed and adds nothing to the new display.
  if (source) {
    EditionString = source->EditionString;
    LanguagesIETF = source->LanguagesIETF;
  }
}

// Tags are compared without regard to case and the first spelling stays: adding "EN-us" to a list
// with "en-US" changes nothing. An empty tag is ignored.
void TEditionDisplay::AddLanguageIETF(const QString &tag) {
  if (!tag.isEmpty() && !containsNoCase(LanguagesIETF, tag))
    LanguagesIETF.append(tag);
}

void TEditionDisplay::RemoveLanguageIETF(const QString &tag) {
  LanguagesIETF.removeIf([&](const QString &t) { return t.compare(tag, Qt::CaseInsensitive) == 0; });
}

void TChapterDisplay::AddLanguageIETF(const QString &tag) {
  if (!tag.isEmpty() && !containsNoCase(LanguagesIETF, tag))
    LanguagesIETF.append(tag);
}

void TChapterDisplay::RemoveLanguageIETF(const QString &tag) {
  LanguagesIETF.removeIf([&](const QString &t) { return t.compare(tag, Qt::CaseInsensitive) == 0; });
}

// Bad input does not fail the call: a time other than "0", "1" or "2" becomes "2", and data that
// is not hex is left out, while the command is still added. The process owns the command, and the
// returned pointer is borrowed.
TChapterProcessCommand *TChapterProcess::AddCommand(const QString &time, const QString &data) {
  auto command = std::make_unique<TChapterProcessCommand>();
  const bool validTime = time == u"0" || time == u"1" || time == u"2";
  command->ChapterProcessTime = validTime ? time : QStringLiteral("2");
  if (isHexPairs(data))
    command->ChapterProcessData = data;
  return Commands.Add(std::move(command));
}

bool TChapterProcess::DeleteCommand(int index) {
  if (!Commands.IsValidIndex(index))
    return false;
  Commands.Delete(index);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Atom

void TChapterAtom::SetStartText(const QString &text) {
  // The text is stored as given and the number is derived from it, so the spelling of the caller
  // is kept for writing.
  if (text == StartText)
    return;
  StartText = text;
  StartNs = textToNs(text);
}

// Chapter times are never negative: a negative time becomes 0, so that the number and the text
// the files are written from agree.
void TChapterAtom::SetStartNs(int64_t ns) {
  ns = clampTime(ns);
  // An unchanged number leaves the text alone, so a time typed in another spelling is not
  // rewritten in the standard form.
  if (ns == StartNs)
    return;
  StartNs = ns;
  StartText = nsToText(ns);
}

void TChapterAtom::SetEndText(const QString &text) {
  if (text == EndText)
    return;
  EndText = text;
  // An empty text means the chapter has no end. Its number is then 0, so the text alone tells a
  // missing end from a written end of 0.
  EndNs = text.isEmpty() ? 0 : textToNs(text);
}

void TChapterAtom::SetEndNs(int64_t ns) {
  ns = clampTime(ns);
  // Because of this early return, setting 0 on a chapter without an end keeps it without one. Code
  // that needs a written end of 0 uses setEndDirect or SetEndText.
  if (ns == EndNs)
    return;
  EndNs = ns;
  EndText = nsToText(ns);
}

QString TChapterAtom::SetTime(bool isEnd, int64_t ns) {
  if (isEnd) {
    SetEndNs(ns);
    return EndText;
  }
  SetStartNs(ns);
  return StartText;
}

// Composes the name from the atom's NumberText, so that text has to be current before a numbered
// display is added. An index outside the list, such as -1, appends.
TChapterDisplay *TChapterAtom::InsertDisplay(int index, const QString &name, const QString &languageTag,
                                             int numberingMode, bool nameFirst, int width) {
  auto display = std::make_unique<TChapterDisplay>();
  display->ChapterString = ComposeChapterName(name, NumberText, numberingMode, nameFirst, width);
  display->AddLanguageIETF(languageTag);
  if (index < 0 || index > Displays.Count())
    index = Displays.Count();
  TChapterDisplay *result = Displays.Insert(index, std::move(display));
  // Name mirrors the string of the first display. The test comes after the index was corrected, so
  // appending to an empty list updates Name as well.
  if (index == 0)
    Name = result->ChapterString;
  return result;
}

// `position` picks the same entry from the name list of each language and adds one display per
// language. A language whose list is too short gets no display, so the chapter may end up with
// fewer displays than there are languages.
void TChapterAtom::AddDisplaysFromLanguageLists(const TLanguageNameLists &languageLists, int position) {
  for (const auto &[tag, names] : languageLists)
    if (position >= 0 && position < names.size())
      InsertDisplay(-1, names[position], tag);
}

void TChapterAtom::MoveDisplay(int from, int to) {
  if (!Displays.IsValidIndex(from) || !Displays.IsValidIndex(to))
    return;
  Displays.Move(from, to);
  // Only a move from or to index 0 can change which display is first, and Name has to follow that
  // one.
  if (from == 0 || to == 0)
    Name = Displays[0]->ChapterString;
}

bool TChapterAtom::DeleteDisplay(int index) {
  if (!Displays.IsValidIndex(index))
    return false;
  Displays.Delete(index);
  // The display that moved up to the front now gives the name; with the last display gone the name
  // becomes empty.
  if (index == 0)
    Name = Displays.IsEmpty() ? QString() : Displays[0]->ChapterString;
  return true;
}

void TChapterAtom::CopyDisplaysTo(TChapterAtom *target) const {
  if (!target || Displays.IsEmpty())
    return;
  // The copies go in front of the displays the target already has, in their own order: A and B
  // copied to a target with X give A, B, X. That is why Name is then taken from the first copy.
  for (int i = 0; i < Displays.Count(); ++i)
    target->Displays.Insert(i, std::make_unique<TChapterDisplay>(*Displays[i]));
  target->Name = target->Displays[0]->ChapterString;
}

TChapterTrackNumber *TChapterAtom::AddTrack(const QString &trackNumberText) {
  auto track = std::make_unique<TChapterTrackNumber>();
  track->ChapterTrackNumber = trackNumberText;
  return Tracks.Add(std::move(track));
}

bool TChapterAtom::DeleteTrack(int index) {
  if (!Tracks.IsValidIndex(index))
    return false;
  Tracks.Delete(index);
  return true;
}

// A codec ID other than "0" or "1" becomes "0", and private data that is not hex is left out. The
// process is added in every case.
TChapterProcess *TChapterAtom::AddProcess(const QString &codecID, const QString &privateData) {
  auto process = std::make_unique<TChapterProcess>();
  process->ChapterProcessCodecID = (codecID == u"0" || codecID == u"1") ? codecID : QStringLiteral("0");
  if (isHexPairs(privateData))
    process->ChapterProcessPrivate = privateData;
  return Processes.Add(std::move(process));
}

// A path of one index names a process, a path of two a process and one of its commands. Both paths
// must be of the same kind; a process moved to a command's place, or the reverse, does nothing.
void TChapterAtom::MoveProcessItem(const std::vector<int> &source, const std::vector<int> &target) {
  if (source.empty() || target.empty())
    return;
  if (source.size() >= 2 && target.size() >= 2) {
    if (!Processes.IsValidIndex(source[0]) || !Processes.IsValidIndex(target[0]))
      return;
    TChapterProcess *from = Processes[source[0]];
    TChapterProcess *to = Processes[target[0]];
    if (!from->Commands.IsValidIndex(source[1]))
      return;
    if (from == to) {
      // Within one list the number of commands does not change, so the target has to be an
      // existing index. Here an invalid one is refused, not clamped.
      if (from->Commands.IsValidIndex(target[1]))
        from->Commands.Move(source[1], target[1]);
      return;
    }
    // The receiving list grows by one, so its count is a valid target too and means the end.
    // Extract hands over ownership, so the command itself moves and is not copied.
    to->Commands.Insert(std::clamp(target[1], 0, to->Commands.Count()), from->Commands.Extract(source[1]));
    return;
  }
  if (source.size() == 1 && target.size() == 1 && Processes.IsValidIndex(source[0]) &&
      Processes.IsValidIndex(target[0]))
    Processes.Move(source[0], target[0]);
}

// Makes a deep copy in which this atom and each nested one get a fresh ChapterUID. NumberText is
// not copied, as it depends on where the copy is put; the caller has to renumber after inserting
// it.
std::unique_ptr<TChapterAtom> TChapterAtom::Clone() const {
  auto copy = std::make_unique<TChapterAtom>();
  copy->ChapterUID = NewChapterUID();
  copy->Comment = Comment;
  copy->Name = Name;
  copy->ChapterStringUID = ChapterStringUID;
  copy->StartNs = StartNs;
  copy->StartText = StartText;
  copy->EndNs = EndNs;
  copy->EndText = EndText;
  copy->ChapterFlagHidden = ChapterFlagHidden;
  copy->ChapterFlagEnabled = ChapterFlagEnabled;
  copy->OrderedEdition = OrderedEdition;
  copy->ChapterSkipType = ChapterSkipType;
  copy->ChapterSegmentUID = ChapterSegmentUID;
  copy->ChapterSegmentEditionUID = ChapterSegmentEditionUID;
  copy->ChapterPhysicalEquiv = ChapterPhysicalEquiv;
  // The rate factor and the two origins go along, so a later ChangeFrameRate treats the copy just
  // like the original.
  copy->RateFactor = RateFactor;
  copy->StartOrigin = StartOrigin;
  copy->EndOrigin = EndOrigin;
  for (const TChapterDisplay *display : Displays) {
    auto d = std::make_unique<TChapterDisplay>();
    d->ChapterString = display->ChapterString;
    d->LanguagesIETF = display->LanguagesIETF;
    copy->Displays.Add(std::move(d));
  }
  for (const TChapterTrackNumber *track : Tracks)
    copy->Tracks.Add(std::make_unique<TChapterTrackNumber>(*track));
  for (const TChapterProcess *process : Processes) {
    auto p = std::make_unique<TChapterProcess>();
    p->Comment = process->Comment;
    p->ChapterProcessCodecID = process->ChapterProcessCodecID;
    p->ChapterProcessPrivate = process->ChapterProcessPrivate;
    for (const TChapterProcessCommand *command : process->Commands)
      p->Commands.Add(std::make_unique<TChapterProcessCommand>(*command));
    copy->Processes.Add(std::move(p));
  }
  for (const TChapterAtom *child : Chapters) copy->Chapters.Add(child->Clone());
  return copy;
}

// ---------------------------------------------------------------------------------------------
// Edition

void TEditionEntry::SetDurationText(const QString &text) {
  if (text == DurationText)
    return;
  DurationText = text;
  DurationNs = text.isEmpty() ? 0 : textToNs(text);
}

// A duration of 0 is held as an empty text, in contrast to the times of a chapter, whose
// SetStartNs and SetEndNs write a zero as text.
void TEditionEntry::SetDurationNs(int64_t ns) {
  if (ns == DurationNs)
    return;
  DurationNs = ns;
  DurationText = ns == 0 ? QString() : nsToText(ns);
}

QString TEditionEntry::SetDuration(int64_t ns) {
  SetDurationNs(clampTime(ns));
  return DurationText;
}

// The tags are taken over as they stand between the commas, without the check for duplicates that
// AddLanguageIETF makes. An empty text gives a display without a language.
TEditionDisplay *TEditionEntry::AddDisplay(const QString &editionString, const QString &languagesCommaText) {
  auto display = std::make_unique<TEditionDisplay>();
  display->EditionString = editionString;
  if (!languagesCommaText.isEmpty())
    display->LanguagesIETF = languagesCommaText.split(u',');
  return Displays.Add(std::move(display));
}

bool TEditionEntry::DeleteDisplay(int index) {
  if (!Displays.IsValidIndex(index))
    return false;
  Displays.Delete(index);
  return true;
}

QString TEditionEntry::GetName(const QString &defaultName) const {
  if (!Displays.IsEmpty() && !Displays[0]->EditionString.isEmpty())
    return Displays[0]->EditionString;
  return defaultName;
}

// Writes its own number text instead of renumbering the set: the fourth chapter of edition 2 gets
// "2.4". This works because appending moves no other chapter, and it needs the edition's
// NumberText to be current.
TChapterAtom *TEditionEntry::AppendChapter() {
  auto atom = std::make_unique<TChapterAtom>();
  atom->ChapterUID = NewChapterUID();
  atom->OrderedEdition = EditionFlagOrdered;
  atom->ChapterFlagEnabled = true;
  atom->NumberText = NumberText + u'.' + QString::number(Chapters.Count() + 1);
  return Chapters.Add(std::move(atom));
}

// Removes the ends at all levels by clearing both forms. Setting only the number to 0 would leave
// the old end in the text. The earlier ends are lost, so setting the flag again does not bring
// them back.
void TEditionEntry::MakeUnordered() {
  EditionFlagOrdered = false;
  auto clearEnds = [](auto &self, const TOwnedList<TChapterAtom> &list) -> void {
    for (TChapterAtom *atom : list) {
      atom->EndNs = 0;
      atom->EndText.clear();
      self(self, atom->Chapters);
    }
  };
  clearEnds(clearEnds, Chapters);
}

// Lays the top-level chapters end to end as they play and gives the target their start times on
// that timeline. Chapters of 0 to 10, 40 to 45 and 20 to 30 start at 0, 10 and 15. Nested atoms
// are not carried over, and an edition cannot be its own target, as its chapters are cleared
// first.
void TEditionEntry::CopyAsTimeline(TEditionEntry *target, bool keepHidden) const {
  if (!target || target == this)
    return;
  // The target's old chapters are about to be freed, so the clipboard must let go of them first.
  for (const TChapterAtom *atom : target->Chapters) ForgetClipboardObject(nullptr, atom);
  target->Chapters.Clear();
  int64_t sum = 0;
  for (const TChapterAtom *atom : Chapters) {
    if (!atom->ChapterFlagEnabled)
      continue;
    if (!atom->ChapterFlagHidden || keepHidden) {
      TChapterAtom *chapter = target->AppendChapter();
      chapter->SetStartNs(sum);
      chapter->ChapterFlagHidden = atom->ChapterFlagHidden;
      atom->CopyDisplaysTo(chapter);
    }
    // A hidden chapter that is left out still plays and so moves the later ones; a disabled one
    // was skipped above and takes no time.
    sum += atom->EndNs - atom->StartNs;
  }
}

// The copy and all its chapters get new UIDs. NumberText stays unset until the set that takes the
// edition renumbers.
std::unique_ptr<TEditionEntry> TEditionEntry::Clone() const {
  auto copy = std::make_unique<TEditionEntry>();
  copy->EditionUID = NewChapterUID();
  copy->EditionFlagHidden = EditionFlagHidden;
  copy->EditionFlagDefault = EditionFlagDefault;
  copy->EditionFlagOrdered = EditionFlagOrdered;
  copy->Comment = Comment;
  copy->DurationNs = DurationNs;
  copy->DurationText = DurationText;
  for (const TEditionDisplay *display : Displays)
    copy->Displays.Add(std::make_unique<TEditionDisplay>(display));
  for (const TChapterAtom *atom : Chapters) copy->Chapters.Add(atom->Clone());
  return copy;
}

// ---------------------------------------------------------------------------------------------
// Set: life, numbering, queries

TMkChapters::~TMkChapters() {
  if (ChapterClipboard().Source.load() == this)
    ChapterClipboard().Clear();
  // The exchange needs a variable it can write to: when another set is the source, it stores that
  // set's address in `self` and leaves the source unchanged.
  TMkChapters *self = this;
  ChapterNamesSource().compare_exchange_strong(self, nullptr);
}

void TMkChapters::Clear() {
  // The clipboard may point into the editions freed below. Its content is dropped only when it
  // comes from this set.
  if (ChapterClipboard().Source.load() == this)
    ChapterClipboard().Clear();
  Editions.Clear();
}

// Switches numbering off during a bulk fill, so that the set is not renumbered once per added
// chapter. Without `renumberNow` the number texts stay out of date until the next Renumber.
void TMkChapters::SetLoading(bool on, bool renumberNow) {
  Loading = on;
  RenumberEnabled = !on;
  if (!on && renumberNow)
    Renumber();
}

// Rebuilds the number texts of the whole set from the positions: edition "2", its third chapter
// "2.3", the first atom in that "2.3.1". Each list uses the number of its parent, so a parent is
// numbered before its children.
void TMkChapters::Renumber() {
  if (!RenumberEnabled)
    return;
  // "parent.n" written straight into one string of its size: a large set renumbers tens of
  // thousands of atoms.
  const auto childNumber = [](const QString &parent, int number) {
    // An int in decimal needs at most 11 characters with its sign, so to_chars cannot run out of
    // room.
    char digits[16];
    char *end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    // The string starts uninitialised, so its length must match exactly what is written: parent
    // "1.2" and number 10 need 3 + 1 + 2 = 6 characters.
    QString text(parent.size() + 1 + (end - digits), Qt::Uninitialized);
    QChar *out = std::copy(parent.cbegin(), parent.cend(), text.data());
    *out++ = u'.';
    std::transform(digits, end, out, [](char digit) { return QLatin1Char(digit); });
    return text;
  };
  auto numberList = [&](auto &self, const TOwnedList<TChapterAtom> &list, const QString &parent) -> void {
    for (int i = 0; i < list.Count(); ++i) {
      TChapterAtom *atom = list[i];
      atom->NumberText = childNumber(parent, i + 1);
      self(self, atom->Chapters, atom->NumberText);
    }
  };
  for (int e = 0; e < Editions.Count(); ++e) {
    TEditionEntry *edition = Editions[e];
    edition->NumberText = QString::number(e + 1);
    numberList(numberList, edition->Chapters, edition->NumberText);
  }
}

TEditionEntry *TMkChapters::GetEdition(int index) const {
  return Editions.IsValidIndex(index) ? Editions[index] : nullptr;
}

// Counts top-level chapters only. A negative index stands for all editions, and an index past the
// end gives 0. With `anyFlag` the sum stops at the first edition that has chapters, so the result
// then only tells zero from not zero.
int TMkChapters::CountChapters(int editionIndex, bool anyFlag) const {
  if (Editions.IsEmpty() || editionIndex >= Editions.Count())
    return 0;
  if (editionIndex >= 0)
    return Editions[editionIndex]->Chapters.Count();
  int total = 0;
  for (const TEditionEntry *edition : Editions) {
    total += edition->Chapters.Count();
    if (anyFlag && total > 0)
      break;
  }
  return total;
}

QPair<int, int> TMkChapters::GetCounts(bool nested) const {
  auto countList = [nested](auto &self, const TOwnedList<TChapterAtom> &list) -> int {
    int n = list.Count();
    if (nested)
      for (const TChapterAtom *atom : list) n += self(self, atom->Chapters);
    return n;
  };
  int atoms = 0;
  for (const TEditionEntry *edition : Editions) atoms += countList(countList, edition->Chapters);
  return {Editions.Count(), atoms};
}

QString TMkChapters::GetFirstDisplayLanguages() const {
  if (Editions.IsEmpty() || Editions[0]->Chapters.IsEmpty() || Editions[0]->Chapters[0]->Displays.IsEmpty())
    return {};
  return Editions[0]->Chapters[0]->Displays[0]->LanguagesIETF.join(u',');
}

// Editions and chapters of the whole set share one count, so an edition and a chapter with the
// same UID are a hit as well. The count lives outside the scan so that it carries over from one
// list to the next.
bool TMkChapters::IsUIDUsedTwice(const QString &uid) const {
  int hits = 0;
  auto scan = [&](auto &self, const TOwnedList<TChapterAtom> &list) -> bool {
    for (const TChapterAtom *atom : list) {
      if (atom->ChapterUID == uid && ++hits >= 2)
        return true;
      if (self(self, atom->Chapters))
        return true;
    }
    return false;
  };
  for (const TEditionEntry *edition : Editions) {
    if (edition->EditionUID == uid && ++hits >= 2)
      return true;
    if (scan(scan, edition->Chapters))
      return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Locating

void *TMkChapters::FindByPath(bool editionOnly, bool parent, const ChapterPath &path) const {
  // The result is an edition or an atom, depending on the depth reached, and the caller has to
  // cast to the right one. The path {1, 0, 2} leads to edition 1, its chapter 0 and the nested
  // atom 2. With `parent` the last index is dropped without being checked: {1, 0, 2} gives the
  // atom {1, 0}, and {1, 0} gives the edition.
  if (path.empty())
    return nullptr;
  TEditionEntry *edition = GetEdition(path[0]);
  if (!edition)
    return nullptr;
  if (editionOnly)
    return edition;
  const size_t depth = parent ? path.size() - 1 : path.size();
  if (depth == 0)
    return nullptr;
  if (depth == 1)
    return edition;
  const TOwnedList<TChapterAtom> *list = &edition->Chapters;
  TChapterAtom *atom = nullptr;
  for (size_t i = 1; i < depth; ++i) {
    if (!list->IsValidIndex(path[i]))
      return nullptr;
    atom = (*list)[path[i]];
    list = &atom->Chapters;
  }
  return atom;
}

TEditionEntry *TMkChapters::EditionOfPath(const ChapterPath &path) const {
  return static_cast<TEditionEntry *>(FindByPath(true, false, path));
}

TChapterAtom *TMkChapters::AtomOfPath(const ChapterPath &path) const {
  // A path of one index would give back an edition, which must not be cast to an atom.
  if (path.size() < 2)
    return nullptr;
  return static_cast<TChapterAtom *>(FindByPath(false, false, path));
}

// Gives the list in which the last index counts. That index is not checked, so the path may name a
// place to insert at, even one past the end. With two indices the parent is an edition, not an
// atom, and so needs its own branch.
TOwnedList<TChapterAtom> *TMkChapters::SiblingsOfPath(const ChapterPath &path) const {
  if (path.size() < 2)
    return nullptr;
  if (path.size() == 2) {
    TEditionEntry *edition = EditionOfPath(path);
    return edition ? &edition->Chapters : nullptr;
  }
  TChapterAtom *parent = static_cast<TChapterAtom *>(FindByPath(false, true, path));
  return parent ? &parent->Chapters : nullptr;
}

bool TMkChapters::IsOrderedPath(const ChapterPath &path) const {
  const TEditionEntry *edition = EditionOfPath(path);
  return edition && edition->EditionFlagOrdered;
}

ChapterPath TMkChapters::PathOfEdition(const TEditionEntry *edition) const {
  const int index = Editions.IndexOf(edition);
  return index < 0 ? ChapterPath{} : ChapterPath{index};
}

// Searches by address and keeps the indices of the current branch in `path`, taking the last one
// back when a branch fails. The result is empty when the atom is not in this set, which Paste uses
// to notice that an object has left.
ChapterPath TMkChapters::PathOfAtom(const TChapterAtom *wanted) const {
  ChapterPath path;
  auto search = [&](auto &self, const TOwnedList<TChapterAtom> &list) -> bool {
    for (int i = 0; i < list.Count(); ++i) {
      path.push_back(i);
      if (list[i] == wanted || self(self, list[i]->Chapters))
        return true;
      path.pop_back();
    }
    return false;
  };
  for (int e = 0; e < Editions.Count(); ++e) {
    path = {e};
    if (search(search, Editions[e]->Chapters))
      return path;
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// Adding

TEditionEntry *TMkChapters::AddEdition(int index, bool ordered, bool hidden, bool isDefault, uint64_t uid) {
  // A `uid` of 0 asks for a new one. An index outside the range is clamped, and the number text
  // set here from the index is what remains when Renumber is switched off.
  auto edition = std::make_unique<TEditionEntry>();
  edition->EditionFlagOrdered = ordered;
  edition->EditionFlagHidden = hidden;
  edition->EditionFlagDefault = isDefault;
  edition->EditionUID = uid == 0 ? NewChapterUID() : QString::number(uid);
  edition->NumberText = QString::number(index + 1);
  TEditionEntry *result = Editions.Insert(std::clamp(index, 0, Editions.Count()), std::move(edition));
  Renumber();
  return result;
}

// The path names the place the new chapter will take, so its last index may be past the end of the
// list and is then clamped. The given times are used only while Loading; otherwise they come from
// the settings or stay at their defaults. Returns null when the edition or the parent does not
// exist.
TChapterAtom *TMkChapters::AddChapter(const ChapterPath &path, uint64_t uid, int64_t start, int64_t end,
                                      bool enabled, bool hidden) {
  TEditionEntry *edition = EditionOfPath(path);
  TOwnedList<TChapterAtom> *siblings = SiblingsOfPath(path);
  if (!edition || !siblings)
    return nullptr;
  const int index = path.back();
  const size_t level = path.size() - 1;

  auto atom = std::make_unique<TChapterAtom>();
  atom->ChapterUID = uid == 0 ? NewChapterUID() : QString::number(uid);
  atom->OrderedEdition = edition->EditionFlagOrdered;
  atom->ChapterFlagEnabled = enabled;
  atom->ChapterFlagHidden = hidden;

  const auto &settings = MkChaptersSettings();
  if (Loading) {
    atom->SetStartNs(start);
    atom->SetEndNs(end);
  } else if (settings.AutoChapTimeItLast && level == 1 && !edition->Chapters.IsEmpty() &&
             index == edition->Chapters.Count()) {
    // Applies only to a chapter appended at the top level. With a duration of 60 s after a chapter
    // of 100 to 130 s, an ordered edition gets 130 to 190 s and an unordered one a start of 160 s.
    const TChapterAtom *previous = edition->Chapters.Last();
    // A chapter after the largest time stays at it rather than wrap round to a negative time.
    constexpr int64_t kLatest = std::numeric_limits<int64_t>::max();
    if (edition->EditionFlagOrdered) {
      atom->SetStartNs(previous->EndNs);
      atom->SetEndNs(ShiftedTime(previous->EndNs, settings.AutoChapTimeDuration).value_or(kLatest));
    } else {
      atom->SetStartNs(ShiftedTime(previous->StartNs, settings.AutoChapTimeDuration).value_or(kLatest));
    }
  } else if (edition->EditionFlagOrdered) {
    // Goes through the text, since an empty text would mean no end, and a chapter of an ordered
    // edition should have one written.
    atom->SetEndText(kZeroTime);
  }

  TChapterAtom *result = siblings->Insert(std::clamp(index, 0, siblings->Count()), std::move(atom));
  Renumber();
  return result;
}

namespace {

// Where a run of new chapters goes, the time its first chapter starts at, and the chapters it
// moves later: all worked out before anything changes, so that a run whose times do not fit
// changes nothing.
struct TChapterRunPlan {
  // When set, `edition` stays null, because the edition does not exist until InsertChapters adds
  // it.
  bool newEdition = false;
  TEditionEntry *edition = nullptr;  // the edition of the run; made by the run for newEdition
  ChapterPath place;                 // the path of the run's first chapter
  std::optional<int64_t> start = 0;  // nothing: the time after the chapter it follows is none
  bool renumberAfter = false;
  int shiftMode = 0;  // the range the run moves (ShiftTimes' mode), 0 for none
  ChapterPath shiftPath;
};

// For a chapter path, insertType 1 puts the run first among its siblings, 2 before the chapter, 3
// after it and 4 last. With an edition path or `nested`, 1 and 2 mean the front of the child list
// and 3 and above its end. The result is empty when the path leads nowhere or the type is unknown.
std::optional<TChapterRunPlan> planChapterRun(const TMkChapters &set, bool newEdition, int insertType,
                                              bool moveTimes, bool nested, int64_t interval,
                                              const ChapterPath &path) {
  TChapterRunPlan plan;
  if (newEdition) {
    plan.newEdition = true;
    plan.place = {set.Count(), 0};
    return plan;
  }
  plan.edition = set.EditionOfPath(path);
  if (!plan.edition)
    return std::nullopt;
  const bool ordered = plan.edition->EditionFlagOrdered;
  // In an ordered edition the run continues at the end of the last chapter. Elsewhere chapters
  // have only a start to go by, so it begins one interval later.
  auto startAfter = [&](const TChapterAtom *last) {
    return ordered ? std::optional<int64_t>(last->EndNs) : ShiftedTime(last->StartNs, interval);
  };
  // Only notes the range to move. The shift itself waits until the whole run was found to fit.
  auto shift = [&](int mode, const ChapterPath &from) {
    if (moveTimes) {
      plan.shiftMode = mode;
      plan.shiftPath = from;
    }
  };
  if (path.size() == 1) {
    const int n = plan.edition->Chapters.Count();
    if (insertType >= 3) {
      plan.place = {path[0], n};
      plan.start = n > 0 ? startAfter(plan.edition->Chapters.Last()) : 0;
    } else {
      if (n > 0)
        shift(2, path);
      plan.place = {path[0], 0};
      plan.renumberAfter = true;
    }
    return plan;
  }
  const TChapterAtom *atom = set.AtomOfPath(path);
  const TOwnedList<TChapterAtom> *siblings = set.SiblingsOfPath(path);
  if (!atom || !siblings)
    return std::nullopt;
  if (nested) {
    const int n = atom->Chapters.Count();
    if (insertType >= 3) {
      plan.place = appended(path, n);
      plan.start = n > 0 ? startAfter(atom->Chapters.Last()) : atom->StartNs;
    } else {
      if (n > 0)
        shift(4, appended(path, 0));
      plan.place = appended(path, 0);
      plan.start = atom->StartNs;
      plan.renumberAfter = true;
    }
    return plan;
  }
  const int index = path.back();
  const ChapterPath parentPath = withoutLast(path);
  const TChapterAtom *parentAtom = set.AtomOfPath(parentPath);
  // A run at the end of the list changes no other number and gets its own numbers while it is
  // inserted, so only the other places need a renumbering.
  plan.renumberAfter = insertType >= 1 && insertType <= 3;
  switch (insertType) {
    case 1:
      plan.place = appended(parentPath, 0);
      // For top-level chapters the parent path names an edition, AtomOfPath gives null and the run
      // starts at 0. Nested chapters start with their parent atom.
      plan.start = parentAtom ? parentAtom->StartNs : 0;
      shift(4, plan.place);
      break;
    case 2:
      plan.place = path;
      plan.start = atom->StartNs;
      shift(4, path);
      break;
    case 3:
      plan.place = withLast(path, index + 1);
      plan.start = ShiftedTime(atom->StartNs, interval);
      if (index + 1 < siblings->Count())
        shift(4, plan.place);
      break;
    case 4:
      plan.place = withLast(path, siblings->Count());
      plan.start = startAfter(siblings->Last());
      break;
    default:
      return std::nullopt;
  }
  return plan;
}

}  // namespace

// Tests without changing anything whether all times of the run, and those of the chapters it
// pushes back, stay within the 64-bit range. It builds the same plan as InsertChapters, so both
// judge the same places.
bool TMkChapters::ChapterRunFits(int count, bool newEdition, int insertType, bool moveTimes, bool nested,
                                 int64_t interval, const ChapterPath &path) const {
  const std::optional<TChapterRunPlan> plan =
      planChapterRun(*this, newEdition, insertType, moveTimes, nested, interval, path);
  if (!plan)
    return true;  // a run that goes nowhere changes nothing
  const bool ordered = plan->edition && plan->edition->EditionFlagOrdered;
  if (!plan->start || !RunFits(*plan->start, count, interval, ordered))
    return false;
  if (plan->shiftMode == 0)
    return true;
  const std::optional<int64_t> runLength = RunTime(0, count, interval);
  // The moved chapters give way by the length of the whole run: three new chapters at an interval
  // of 60 s push them back by 180 s.
  return shiftedTimes(*this, plan->shiftMode, 0, runLength, plan->shiftPath).has_value();
}

// Plans, checks, shifts and only then inserts. It returns false, with nothing changed, when a time
// does not fit; a path that leads nowhere also changes nothing but returns true.
bool TMkChapters::InsertChapters(int count, bool newEdition, int insertType, bool withName,
                                 const QString &name, const QString &languageTag, int numberingMode,
                                 bool nameFirst, int width, bool moveTimes, bool nested,
                                 int64_t editionDuration, int64_t interval, const ChapterPath &path) {
  const std::optional<TChapterRunPlan> plan =
      planChapterRun(*this, newEdition, insertType, moveTimes, nested, interval, path);
  if (!plan)
    return true;
  if (!ChapterRunFits(count, newEdition, insertType, moveTimes, nested, interval, path))
    return false;
  // Takes Loading back on every way out, also when an exception leaves the function. Loading is
  // what makes AddChapter use the times given here instead of those from the settings.
  struct LoadingGuard {
    TMkChapters *set;
    ~LoadingGuard() { set->Loading = false; }
  } guard{this};
  Loading = true;

  TEditionEntry *edition = plan->edition;
  if (plan->newEdition) {
    const int index = plan->place[0];
    edition = AddEdition(index, false, false, false, 0);
    if (editionDuration > 0)
      edition->SetDuration(editionDuration);
    edition->NumberText = QString::number(index + 1);
  }
  // Has to come before the insertion: shiftPath names the chapter now at that place, and
  // afterwards the new chapters would stand there and be shifted too. The run time has a value, as
  // ChapterRunFits has tested it.
  if (plan->shiftMode != 0)
    ShiftTimes(plan->shiftMode, 0, *RunTime(0, count, interval), plan->shiftPath);

  const int first = plan->place.back();
  for (int k = 0; k < count; ++k) {
    // Renumbering the whole set for each new chapter would make a long run slow. Each chapter gets
    // its own number text below, before InsertDisplay uses it for the name.
    RenumberEnabled = false;
    const ChapterPath chapterPath = withLast(plan->place, first + k);
    // Every time of the run was found to fit above.
    TChapterAtom *chapter = AddChapter(chapterPath, 0, *RunTime(*plan->start, k, interval), 0, true, false);
    if (!chapter)
      break;
    // Each chapter ends where the next one starts: from 0 at an interval of 60 s, chapter k = 1
    // runs from 60 to 120 s.
    if (edition->EditionFlagOrdered)
      chapter->SetEndNs(*RunTime(*plan->start, k + 1, interval));
    chapter->NumberText = ChapterPathNumberText(chapterPath);
    if (withName)
      chapter->InsertDisplay(0, name, languageTag, numberingMode, nameFirst, width);
  }
  RenumberEnabled = true;
  Loading = false;
  if (plan->renumberAfter)
    Renumber();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Moving and copying

void TMkChapters::MoveItem(bool up, bool wrap, const ChapterPath &path) {
  if (path.empty())
    return;
  if (path.size() == 1)
    moveOnePlace(Editions, path[0], up, wrap);
  else if (TOwnedList<TChapterAtom> *siblings = SiblingsOfPath(path))
    moveOnePlace(*siblings, path.back(), up, wrap);
  Renumber();
}

void TMkChapters::MoveItemTo(const ChapterPath &source, const ChapterPath &target) {
  if (source.empty() || target.empty())
    return;
  if (source.size() == 1) {
    if (target.size() == 1 && Editions.IsValidIndex(source[0]) && Editions.IsValidIndex(target[0])) {
      Editions.Move(source[0], target[0]);
      Renumber();
    }
    return;
  }
  // Both lists are resolved before anything is taken out, so that removing the source cannot
  // shift the positions the target path was computed from.
  TOwnedList<TChapterAtom> *from = SiblingsOfPath(source);
  TOwnedList<TChapterAtom> *to = SiblingsOfPath(target);
  if (!from || !to || !from->IsValidIndex(source.back()))
    return;
  if (from == to) {
    // The list keeps its length in a move within it, so the last valid place is Count() - 1.
    // Between two lists the target grows, and Count() itself is allowed there.
    to->Move(source.back(), std::clamp(target.back(), 0, to->Count() - 1));
    Renumber();
    return;
  }
  TChapterAtom *atom = (*from)[source.back()];
  // An atom cannot become a child of itself or of one of its own nested atoms.
  if (to == &atom->Chapters)
    return;
  // With two indices the parent of the target is an edition, which cannot lie inside an atom, so
  // only deeper targets need this test.
  if (target.size() > 2) {
    const TChapterAtom *targetParent = AtomOfPath(withoutLast(target));
    if (targetParent == atom || subtreeContains(atom->Chapters, targetParent))
      return;
  }
  std::unique_ptr<TChapterAtom> moved = from->Extract(source.back());
  to->Insert(std::clamp(target.back(), 0, to->Count()), std::move(moved));
  Renumber();
}

// `path` names the original and `position` the index for the copy in the same list, clamped to its
// range. The copy gets new UIDs at all its levels.
void TMkChapters::DuplicateItem(int position, const ChapterPath &path) {
  if (path.empty())
    return;
  if (path.size() == 1) {
    if (const TEditionEntry *edition = EditionOfPath(path))
      Editions.Insert(std::clamp(position, 0, Editions.Count()), edition->Clone());
  } else if (TOwnedList<TChapterAtom> *siblings = SiblingsOfPath(path)) {
    if (siblings->IsValidIndex(path.back()))
      siblings->Insert(std::clamp(position, 0, siblings->Count()), (*siblings)[path.back()]->Clone());
  }
  Renumber();
}

// Puts the copies in front of any editions the target already has, and with new UIDs. An empty set
// copies nothing, not even the header comment, and returns false.
bool TMkChapters::CloneTo(TMkChapters &target) const {
  if (Editions.IsEmpty())
    return false;
  for (int i = 0; i < Editions.Count(); ++i) target.Editions.Insert(i, Editions[i]->Clone());
  target.HeaderComment = HeaderComment;
  target.Renumber();
  return true;
}

namespace {
// Gives the clones of `originals` (the same atoms in the same order) the UIDs of their originals.
void keepChapterUids(const TOwnedList<TChapterAtom> &originals, TOwnedList<TChapterAtom> &clones) {
  for (int i = 0; i < originals.Count() && i < clones.Count(); ++i) {
    clones[i]->ChapterUID = originals[i]->ChapterUID;
    keepChapterUids(originals[i]->Chapters, clones[i]->Chapters);
  }
}
}  // namespace

// Like CloneTo, but the copy keeps the UIDs of the original. They are put back afterwards, because
// Clone always makes new ones.
bool TMkChapters::CopyTo(TMkChapters &target) const {
  if (!CloneTo(target))
    return false;
  // CloneTo put the clones at the same indices as their originals.
  for (int i = 0; i < Editions.Count(); ++i) {
    target.Editions[i]->EditionUID = Editions[i]->EditionUID;
    keepChapterUids(Editions[i]->Chapters, target.Editions[i]->Chapters);
  }
  return true;
}

std::unique_ptr<TMkChapters> TMkChapters::Copy() const {
  if (Editions.IsEmpty())
    return nullptr;
  auto copy = std::make_unique<TMkChapters>();
  CopyTo(*copy);
  return copy;
}

std::unique_ptr<TMkChapters> TMkChapters::Clone() const {
  if (Editions.IsEmpty())
    return nullptr;
  auto copy = std::make_unique<TMkChapters>();
  CloneTo(*copy);
  return copy;
}

// A cut within one set is a move that keeps the object and its UIDs. All other cases insert a copy
// with new UIDs, and a cut from another set then deletes the original there.
void TMkChapters::Paste(bool asSub, const ChapterPath &target) {
  TChapterClipboard &clipboard = ChapterClipboard();
  TMkChapters *source = clipboard.Source;
  if (clipboard.Path.empty() || target.empty() || !source || clipboard.IsEmpty())
    return;
  // The clipboard holds the object itself; where it is now may differ from where it was cut,
  // when the source set was edited in between. An object that left its set is dropped.
  const ChapterPath sourcePath =
      clipboard.Edition ? source->PathOfEdition(clipboard.Edition) : source->PathOfAtom(clipboard.Atom);
  if (sourcePath.empty()) {
    clipboard.Clear();
    return;
  }
  const bool cut = clipboard.Cut;
  bool renumber = true;

  // One index in the target means the end of that edition, two mean a place among its chapters. A
  // longer path leads to a parent atom, where the copy goes to the given index, or with `asSub` to
  // the end. It returns false when that place does not exist.
  auto insertAtomClone = [&](std::unique_ptr<TChapterAtom> clone) -> bool {
    TOwnedList<TChapterAtom> *list = nullptr;
    int index = 0;
    if (target.size() == 1) {
      if (TEditionEntry *edition = EditionOfPath(target)) {
        list = &edition->Chapters;
        index = list->Count();
      }
    } else if (target.size() == 2) {
      if (TEditionEntry *edition = EditionOfPath(target)) {
        list = &edition->Chapters;
        index = target[1];
      }
    } else if (TChapterAtom *parent = AtomOfPath(withoutLast(target))) {
      list = &parent->Chapters;
      index = asSub ? list->Count() : target.back();
    }
    if (!list)
      return false;
    return list->Insert(std::clamp(index, 0, list->Count()), std::move(clone)) != nullptr;
  };

  if (clipboard.Edition) {
    // The count is a valid index for inserting a copy, but a move within the set does not grow the
    // list, so that branch clamps to one less.
    const int index = std::clamp(target[0], 0, Editions.Count());
    if (source == this && cut) {
      Editions.Move(sourcePath[0], std::clamp(target[0], 0, Editions.Count() - 1));
    } else {
      Editions.Insert(index, clipboard.Edition->Clone());
      if (cut && source != this) {
        source->Editions.Delete(sourcePath[0]);
        source->Renumber();
      }
    }
  } else if (source == this && cut) {
    // MoveItemTo keeps an atom from landing inside itself and renumbers on its own.
    MoveItemTo(sourcePath, target);
    renumber = false;
  } else {
    const bool inserted = insertAtomClone(clipboard.Atom->Clone());
    // The cut atom is freed only when its copy really arrived, and only that very atom.
    if (inserted && cut && source != this) {
      if (TOwnedList<TChapterAtom> *siblings = source->SiblingsOfPath(sourcePath)) {
        siblings->Delete(sourcePath.back());
        source->Renumber();
      }
    }
  }
  // After a cut from another set the clipboard points to a freed object, and a cut can be pasted
  // only once. A copied object stays for further pastes.
  if (cut)
    clipboard.Clear();
  if (renumber)
    Renumber();
}

// ---------------------------------------------------------------------------------------------
// Deleting

bool TMkChapters::DeleteEdition(int index) {
  bool deleted = false;
  if (Editions.IsValidIndex(index)) {
    // Needs the edition alive, as it searches its chapters for the atom on the clipboard.
    ForgetClipboardObject(Editions[index], nullptr);
    Editions.Delete(index);
    deleted = true;
  }
  Renumber();
  return deleted;
}

bool TMkChapters::DeleteChapter(bool closeGap, const ChapterPath &path) {
  TEditionEntry *edition = EditionOfPath(path);
  TOwnedList<TChapterAtom> *siblings = SiblingsOfPath(path);
  if (!edition || !siblings || !siblings->IsValidIndex(path.back())) {
    Renumber();
    return false;
  }
  const int index = path.back();
  TChapterAtom *atom = (*siblings)[index];
  // Gaps are closed only in an unordered edition, where a chapter is placed by its start, and only
  // when a later sibling exists to move up.
  if (closeGap && !edition->EditionFlagOrdered && index + 1 < siblings->Count()) {
    TChapterAtom *next = (*siblings)[index + 1];
    // The next sibling's number text names its path; when the numbers are not current (a
    // bulk fill with numbering off) the path is taken from the deleted atom's path instead.
    ChapterPath nextPath = withLast(path, index + 1);
    try {
      // The number text is trusted only when it leads back to this very atom, since an outdated
      // number may name another one. A text that cannot be parsed leaves the path found above in
      // place.
      const ChapterPath numbered = ParseIndexPath(next->NumberText);
      if (AtomOfPath(numbered) == next)
        nextPath = numbered;
    } catch (const std::exception &) {
    }
    // The next chapter takes over the start of the deleted one, and its later siblings move by the
    // same amount: deleting a start of 10 s before one of 25 s shifts by -15 s. It runs while the
    // deleted atom is still in the list, because nextPath counts it.
    ShiftTimes(4, 0, atom->StartNs - next->StartNs, nextPath);
  }
  ForgetClipboardObject(nullptr, atom);
  siblings->Delete(index);
  Renumber();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Whole-set passes

void TMkChapters::SetEditionDefault(int index, bool value) {
  // With this setting at most one edition is the default, so the flags are cleared before the
  // chosen edition gets its own.
  if (value && MkChaptersSettings().DefaultEditionOnly1)
    for (TEditionEntry *edition : Editions) edition->EditionFlagDefault = false;
  if (TEditionEntry *edition = GetEdition(index))
    edition->EditionFlagDefault = value;
}

void TMkChapters::SetEditionOrdered(int index, bool value) {
  TEditionEntry *edition = GetEdition(index);
  if (!edition)
    return;
  if (value) {
    if (MkChaptersSettings().CalcOrderedEndTimes) {
      auto fill = [](auto &self, const TOwnedList<TChapterAtom> &list, int64_t parentEnd) -> void {
        for (int i = 0; i < list.Count(); ++i) {
          TChapterAtom *atom = list[i];
          // A chapter ends where its next sibling starts, and the last one with its parent or the
          // edition. Starts of 0, 10 and 30 in an edition of 40 get the ends 10, 30 and 40. A
          // candidate before the start, such as an unset duration of 0, gives a chapter of no
          // length.
          const int64_t candidate = i + 1 < list.Count() ? list[i + 1]->StartNs : parentEnd;
          setEndDirect(atom, candidate > atom->StartNs ? candidate : atom->StartNs);
          // The end of the atom has to be set before this call, because its last nested atom takes
          // that end over.
          self(self, atom->Chapters, atom->EndNs);
        }
      };
      fill(fill, edition->Chapters, edition->DurationNs);
    } else {
      // Without the calculation, existing ends stay. Only a missing end, or one before its start,
      // is set to the start, so that each chapter has a valid end.
      auto fix = [](auto &self, const TOwnedList<TChapterAtom> &list) -> void {
        for (TChapterAtom *atom : list) {
          if (atom->EndText.isEmpty() || atom->EndNs < atom->StartNs)
            setEndDirect(atom, atom->StartNs);
          self(self, atom->Chapters);
        }
      };
      fix(fix, edition->Chapters);
    }
  }
  edition->EditionFlagOrdered = value;
}

// Each value has its own way to leave the editions as they are: an empty `editionString`, a
// negative `duration`, and a `comment` of a single blank. A duration of 0 clears it, and so does
// an empty comment. The edition string is added as a further display and replaces none.
void TMkChapters::SetEditionProperties(int first, int last, const QString &comment,
                                       const QString &editionString, int64_t duration) {
  if (Editions.IsEmpty() || first == -1 || last < first)
    return;
  first = std::clamp(first, 0, Editions.Count() - 1);
  last = std::clamp(last, 0, Editions.Count() - 1);
  for (int i = first; i <= last; ++i) {
    TEditionEntry *edition = Editions[i];
    if (!editionString.isEmpty())
      edition->AddDisplay(editionString);
    if (duration > 0) {
      edition->SetDuration(duration);
    } else if (duration == 0) {
      edition->DurationNs = 0;
      edition->DurationText.clear();
    }
    if (comment != u" ")
      edition->Comment = comment;
  }
}

void TMkChapters::MakeEditionsUnordered() {
  for (TEditionEntry *edition : Editions) edition->MakeUnordered();
}

// A null list changes nothing, while an empty one removes the languages of every display in the
// range.
void TMkChapters::SetDisplayLanguages(const QStringList *languages, int mode, int count,
                                      const ChapterPath &path) {
  if (!languages)
    return;
  RangeWalker::Run(*this, mode, count, path, [&](TChapterAtom *atom, TEditionEntry *) {
    for (TChapterDisplay *display : atom->Displays) display->LanguagesIETF = *languages;
  });
}

bool TMkChapters::ChangeFrameRate(int mode, int count, int64_t offset, long double factor,
                                  const ChapterPath &path) {
  // Written as a negated range test so that a NaN, for which every comparison is false, is refused
  // too.
  if (!(factor >= 1e-9L && factor <= 10000.0L))
    return false;
  // A time of 0 stays 0 unless an earlier change made it 0: then it goes back with the others.
  auto stretchable = [](int64_t t, const TStretchOrigin &origin) {
    return t > 0 || (origin.Known && origin.Produced == 0);
  };
  struct TStretched {
    TChapterAtom *atom;
    std::optional<TStretchedTime> start;
    std::optional<TStretchedTime> end;
  };
  // Every time is worked out first: when one does not fit, none changes.
  std::vector<TStretched> stretched;
  for (const TRangeAtom &entry : rangeAtoms(*this, mode, count, path)) {
    TChapterAtom *atom = entry.atom;
    // A factor of 0 or less stands for an atom that has not been stretched yet and counts as 1.
    const long double rateFactor = atom->RateFactor > 0 ? atom->RateFactor : 1.0L;
    TStretched times{atom, std::nullopt, std::nullopt};
    if (stretchable(atom->StartNs, atom->StartOrigin)) {
      times.start = StretchedTime(atom->StartNs, rateFactor, factor, offset, atom->StartOrigin);
      if (!times.start)
        return false;
    }
    // An atom without an end (empty text) keeps having none.
    if (atom->EndNs > 0 || (!atom->EndText.isEmpty() && stretchable(atom->EndNs, atom->EndOrigin))) {
      times.end = StretchedTime(atom->EndNs, rateFactor, factor, offset, atom->EndOrigin);
      if (!times.end)
        return false;
    }
    stretched.push_back(std::move(times));
  }
  for (TStretched &times : stretched) {
    TChapterAtom *atom = times.atom;
    // The start goes first, because the end below is compared with the new StartNs. Each origin is
    // stored with its time, for the next change to build on.
    if (times.start) {
      atom->StartOrigin = times.start->Origin;
      atom->SetStartNs(times.start->Time);
    }
    if (times.end) {
      // An end is never before its start.
      const int64_t end = std::max(times.end->Time, atom->StartNs);
      atom->EndOrigin = times.end->Origin;
      // The end may have been raised to its start, so the origin has to hold the time really
      // stored, not the one computed. Otherwise the next change could not recognise the time as
      // its own result.
      atom->EndOrigin.Produced = end;
      atom->SetEndNs(end);
    }
    atom->RateFactor = factor;
  }
  return true;
}

bool TMkChapters::CutTimeRange(int mode, int count, int64_t spanStart, int64_t spanEnd,
                               const ChapterPath &path) {
  int64_t length = 0;
  // An empty or reversed span is refused, and so is one too long for 64 bits. `length` serves only
  // this overflow test.
  if (spanEnd <= spanStart || __builtin_sub_overflow(spanEnd, spanStart, &length))
    return false;
  RangeWalker::Run(*this, mode, count, path, [&](TChapterAtom *atom, TEditionEntry *) {
    atom->SetStartNs(CutTime(atom->StartNs, spanStart, spanEnd));
    atom->SetEndNs(CutTime(atom->EndNs, spanStart, spanEnd));
  });
  return true;
}

// Either all times of the range move or none does. An offset of 0 succeeds at once, without
// looking at the range. Ends move only in an ordered edition, as worked out by shiftedTimes.
bool TMkChapters::ShiftTimes(int mode, int count, int64_t offset, const ChapterPath &path) {
  if (offset == 0)
    return true;
  const std::optional<std::vector<TShiftedAtom>> shifted = shiftedTimes(*this, mode, count, offset, path);
  if (!shifted)
    return false;
  for (const TShiftedAtom &times : *shifted) {
    times.atom->SetStartNs(times.start);
    if (times.end)
      times.atom->SetEndNs(*times.end);
  }
  return true;
}

// Pairs editions, chapters and displays by position and ignores what has no partner. Displays the
// target has beyond those of the source stay. A source chapter without displays leaves its partner
// alone, nested chapters included.
bool TMkChapters::CopyNamesFrom(const TMkChapters *source) {
  if (!source || source->Editions.IsEmpty() || Editions.IsEmpty())
    return false;
  auto walk = [](auto &self, const TOwnedList<TChapterAtom> &from,
                 const TOwnedList<TChapterAtom> &to) -> void {
    const int n = std::min(from.Count(), to.Count());
    for (int i = 0; i < n; ++i) {
      const TChapterAtom *s = from[i];
      TChapterAtom *t = to[i];
      if (s->Displays.IsEmpty())
        continue;
      for (int j = 0; j < s->Displays.Count(); ++j) {
        // The placeholder name only creates the missing display; string and languages are
        // overwritten right after.
        TChapterDisplay *display =
            j < t->Displays.Count() ? t->Displays[j] : t->InsertDisplay(j, QStringLiteral("Chapter"), {});
        display->ChapterString = s->Displays[j]->ChapterString;
        display->LanguagesIETF = s->Displays[j]->LanguagesIETF;
        if (j == 0)
          t->Name = display->ChapterString;
      }
      if (!s->Chapters.IsEmpty() && !t->Chapters.IsEmpty())
        self(self, s->Chapters, t->Chapters);
    }
  };
  const int editions = std::min(source->Editions.Count(), Editions.Count());
  for (int e = 0; e < editions; ++e)
    if (!source->Editions[e]->Chapters.IsEmpty() && !Editions[e]->Chapters.IsEmpty())
      walk(walk, source->Editions[e]->Chapters, Editions[e]->Chapters);
  return true;
}

// Collects the kinds of difference as bits, so several can be reported together, and gives ccEqual
// when there is none. Items are paired by position, and times, flags and UIDs are not compared.
int TMkChapters::CompareWith(const TMkChapters *other) const {
  if (!other)
    return ccEditionCount;
  if (Editions.IsEmpty() && other->Editions.IsEmpty())
    return ccEqual;
  int result = 0;
  int editions = Editions.Count();
  if (Editions.Count() != other->Editions.Count()) {
    result |= ccEditionCount;
    editions = std::min(Editions.Count(), other->Editions.Count());
    if (editions == 0)
      return result | ccChapterCount;
  }
  constexpr int kAllChapterBits = ccChapterCount | ccDisplayNames | ccDisplayLanguages;
  constexpr int kDisplayBits = ccDisplayNames | ccDisplayLanguages;
  auto compareLists = [&](auto &self, const TOwnedList<TChapterAtom> &a,
                          const TOwnedList<TChapterAtom> &b) -> void {
    if (a.Count() != b.Count())
      result |= ccChapterCount;
    const int n = std::min(a.Count(), b.Count());
    // The loop ends early once each kind of chapter difference was found, as more chapters could
    // add nothing.
    for (int i = 0; i < n && (result & kAllChapterBits) != kAllChapterBits; ++i) {
      const TChapterAtom *x = a[i];
      const TChapterAtom *y = b[i];
      if ((result & kDisplayBits) != kDisplayBits) {
        if (x->Displays.Count() != y->Displays.Count())
          result |= ccDisplayNames;
        const int displays = std::min(x->Displays.Count(), y->Displays.Count());
        for (int j = 0; j < displays && (result & kDisplayBits) != kDisplayBits; ++j) {
          if (!(result & ccDisplayNames) && x->Displays[j]->ChapterString != y->Displays[j]->ChapterString)
            result |= ccDisplayNames;
          if (!(result & ccDisplayLanguages) &&
              x->Displays[j]->LanguagesIETF.join(u',') != y->Displays[j]->LanguagesIETF.join(u','))
            result |= ccDisplayLanguages;
        }
      }
      self(self, x->Chapters, y->Chapters);
    }
  };
  for (int e = 0; e < editions; ++e) {
    compareLists(compareLists, Editions[e]->Chapters, other->Editions[e]->Chapters);
    if (result == 30 || result == 28)
      break;
  }
  return result == 0 ? ccEqual : result;
}

// Builds one ordered edition per part and cuts its chapters at the piece borders, since a chapter
// can lie in only one piece. Pieces of 0 to 10 and 5 to 15 with times 0, 6 and 14 and a duration
// of 20 give 0 to 6, 6 to 10, a hidden continuation of 5 to 9, and 9 to 15. Part times count along
// the joined result, chapter times within the source piece.
bool TMkChapters::BuildJoinEditions(const TJoinDescription &description) {
  const auto &pieces = description.Pieces;
  for (int i = 0; i < int(description.Parts.size()); ++i) {
    const TJoinPart &part = description.Parts[i];
    TEditionEntry *edition = AddEdition(std::min(i, Count()), true, false, false, 0);
    edition->Comment = part.Comment;
    edition->SetDuration(part.DurationNs);

    // Chapter times: from the source set's edition i when it has atoms, else the part's own,
    // else one per piece boundary.
    std::vector<int64_t> times = part.Times;
    const TEditionEntry *sourceEdition =
        description.SourceChapters ? description.SourceChapters->GetEdition(i) : nullptr;
    const bool fromSource = sourceEdition && !sourceEdition->Chapters.IsEmpty();
    if (fromSource) {
      times.clear();
      // One time per top-level chapter, in order, so that an index into `times` is also an index
      // into the chapters of the source edition.
      for (const TChapterAtom *atom : sourceEdition->Chapters) times.push_back(atom->StartNs);
    } else if (times.empty()) {
      // Gives 0 and the running sum after each piece: pieces of 10 and 5 give 0, 10 and 15. Piece
      // indices out of range are left out here just as in the main loop below.
      int64_t sum = 0;
      times.push_back(0);
      for (int index : part.Pieces) {
        if (index < 0 || index >= int(pieces.size()))
          continue;
        sum += pieces[index].OutNs - pieces[index].InNs;
        times.push_back(sum);
      }
    }
    const int n = int(times.size());

    // These carry over from piece to piece: `k` is the next time to use, `remaining` the length of
    // the current chapter still to be covered by later pieces, and `cum` the end of the current
    // piece on the joined timeline.
    int k = 0;
    int continuations = 0;
    int64_t remaining = 0;
    int64_t cum = 0;
    bool firstPiece = true;
    for (int index : part.Pieces) {
      if (index < 0 || index >= int(pieces.size()))
        continue;
      const TJoinPiece &piece = pieces[index];
      int64_t len = piece.OutNs - piece.InNs;
      int64_t pos = piece.InNs;
      cum += len;
      const bool isFirst = firstPiece;
      firstPiece = false;

      auto addChapter = [&](const QString *name, bool hidden, int64_t start, int64_t end) {
        TChapterAtom *chapter = edition->AppendChapter();
        chapter->ChapterFlagHidden = hidden;
        if (name)
          chapter->InsertDisplay(0, *name, description.LanguageTag);
        chapter->SetStartNs(start);
        chapter->SetEndNs(end);
        return chapter;
      };
      // Continues a chapter that began in an earlier piece, and also covers the lead-in. It is
      // always hidden, so that the ordered edition plays the stretch without listing a further
      // chapter.
      auto continuation = [&](int64_t start, int64_t end) {
        ++continuations;
        const QString name = description.ContinuationPrefix + u' ' + QString::number(continuations) +
                             QStringLiteral(" (") + piece.FileName + u')';
        addChapter(&name, true, start, end);
      };

      // All times are used up; what is left of the last chapter runs on through the following
      // pieces.
      if (k == n) {
        if (remaining > 0) {
          continuation(pos, piece.OutNs);
          if (remaining >= len)
            remaining -= len;
        }
        continue;
      }
      while (k < n) {
        if (remaining > 0) {
          // The earlier chapter ends inside this piece, so `pos` moves past it and the next time
          // is handled in the same round. Otherwise the continuation fills the piece and the rest
          // waits for the next one.
          if (remaining < len) {
            continuation(pos, pos + remaining);
            pos += remaining;
            remaining = 0;
          } else {
            continuation(pos, piece.OutNs);
            remaining -= len;
            break;
          }
        } else if (isFirst && k == 0 && times[0] > 0) {
          // Lead-in before the first chapter time.
          if (times[0] < len) {
            continuation(pos, pos + times[0]);
            pos += times[0];
            len -= times[0];
          } else {
            continuation(pos, piece.OutNs);
            remaining = times[0] - len;
            break;
          }
        }
        const int64_t t = times[k];
        // The last chapter runs to the end of the part.
        const int64_t next = k + 1 < n ? times[k + 1] : part.DurationNs;
        const int64_t chapterLength = next - t;
        ++k;
        // `k` was already advanced, so a time beyond the part is passed over without a chapter.
        if (t > part.DurationNs)
          continue;
        const QString composed =
            description.NamePrefix + u' ' + QString::number(k) + QStringLiteral(" (") + piece.FileName + u')';
        // Names: the source atom's displays when it has any, else a composed name (or the
        // file name when asked for and the times are not from the source).
        const TChapterAtom *sourceAtom = fromSource ? sourceEdition->Chapters[k - 1] : nullptr;
        const bool copyDisplays = sourceAtom && !sourceAtom->Displays.IsEmpty();
        const QString name = !fromSource && description.UseFileNames ? piece.FileName : composed;
        const bool hidden = description.HideChapters && !fromSource;
        // Both values lie on the joined timeline. A chapter that ends after this piece is cut at
        // the end of the piece, and the rest goes to `remaining`.
        const bool endsHere = next <= cum;
        TChapterAtom *chapter = addChapter(copyDisplays ? nullptr : &name, hidden, pos,
                                           endsHere ? pos + chapterLength : piece.OutNs);
        if (copyDisplays)
          sourceAtom->CopyDisplaysTo(chapter);
        if (!endsHere) {
          remaining = next - cum;
          break;
        }
        remaining = 0;
        // The chapter ends exactly with the piece, so the next one has to start in the following
        // piece and not with an empty stretch here.
        if (next == cum)
          break;
        pos += chapterLength;
      }
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// UIDs and names

QString NewChapterUID() {
  // Returns a random decimal number with a digit count between the two limits. It does not look
  // whether a UID is already in use. A limit of 0 still gives one digit, and more than 20 digits
  // are not produced.
  const auto &settings = MkChaptersSettings();
  const int min = settings.UIDDigitsMin;
  const int max = settings.UIDDigitsMax;
  QRandomGenerator *random = QRandomGenerator::global();
  const int digits = min >= max ? max : min + int(random->bounded(quint32(max - min + 1)));
  if (digits >= 20) {
    // Twenty digits would overflow easily, so the leading 1 is fixed and the other 19 digits range
    // from 1000000000000000000 to 8446744073709551615. The largest result is 18446744073709551615,
    // the highest unsigned 64-bit value.
    const quint64 r = random->bounded(quint64(7446744073709551616ULL));
    return u'1' + QString::number(quint64(1000000000000000000ULL) + r);
  }
  // `a` has at least 10 digits and `b` at least 9, so together they cover the 19 digits this
  // branch may need. Neither starts with 0, so the cut result has no leading 0.
  const quint64 a = 1000000000ULL + random->bounded(quint64(9999999999ULL));
  const quint64 b = 100000000ULL + random->bounded(quint64(999999999ULL));
  return (QString::number(a) + QString::number(b)).left(std::max(digits, 1));
}

bool IsUIDSet(const QString &text) {
  quint64 value = 0;
  return UIDValue(text, value);
}

// On failure `value` may hold a part of the number, so it counts only when the result is true.
bool UIDValue(const QString &text, quint64 &value) {
  // 1 to 18446744073709551615 without a leading 0; every written chapter asks, so no pattern.
  if (text.isEmpty() || text.size() > 20 || text.front() == u'0')
    return false;
  value = 0;
  for (const QChar c : text) {
    // A character below '0' wraps round to a very large unsigned number, so the one comparison
    // with 9 refuses characters on both sides of the digits.
    const unsigned digit = unsigned(c.unicode()) - u'0';
    // Twenty digits may still be too many: 18446744073709551616 passes the multiplication and
    // fails when its last 6 is added.
    if (digit > 9 || __builtin_mul_overflow(value, 10u, &value) ||
        __builtin_add_overflow(value, digit, &value))
      return false;
  }
  return true;
}

// Returns an empty text when the UID has the right size, and otherwise the message to show. The
// UID is cut to 80 characters there, and a negative size, which is no byte count, appears as "?".
QString SegmentUidOfFileRefused(const QString &file, const QString &uid) {
  const QString name = QDir::toNativeSeparators(file);
  if (uid.isEmpty())
    return GetMdlText(Mdl::FileHoldsNoSegmentUid).arg(name, QString::number(kSegmentUidBytes));
  const qsizetype size = HexValueSize(uid);
  if (size == kSegmentUidBytes)
    return {};
  return GetMdlText(Mdl::SegmentUidOfFileNot16Bytes)
      .arg(name, uid.left(80), size < 0 ? QStringLiteral("?") : QString::number(size),
           QString::number(kSegmentUidBytes));
}

// The result is the shape number NormalizeSegmentUID takes: 1 for empty, 2 for 32 plain hex
// digits, 3 for pairs parted by blanks, 4 for pairs each with 0x, 5 for such pairs parted by
// blanks, and 0 for anything else. Mixed forms match none of the patterns.
int SegmentUIDFormat(const QString &text) {
  static const QRegularExpression plain(QStringLiteral("^[0-9a-fA-F]{32}$"));
  static const QRegularExpression blanks(QStringLiteral("^[0-9a-fA-F]{2}( [0-9a-fA-F]{2}){15}$"));
  static const QRegularExpression prefixed(QStringLiteral("^(0x[0-9a-fA-F]{2}){16}$"));
  static const QRegularExpression prefixedBlanks(QStringLiteral("^0x[0-9a-fA-F]{2}( 0x[0-9a-fA-F]{2}){15}$"));
  if (text.isEmpty())
    return 1;
  if (plain.match(text).hasMatch())
    return 2;
  if (blanks.match(text).hasMatch())
    return 3;
  if (prefixed.match(text).hasMatch())
    return 4;
  if (prefixedBlanks.match(text).hasMatch())
    return 5;
  return 0;
}

// Brings the accepted shapes to plain lower-case hex: "0xAB 0xCD" and so on, of shape 5, becomes
// "abcd" and so on. A text of shape 0 comes back unchanged, so the caller must test the shape, not
// the result.
QString NormalizeSegmentUID(const QString &text, int shape) {
  if (shape == 0)
    return text;
  QString result = text;
  if (shape == 3 || shape == 5)
    result.remove(u' ');
  if (shape == 4 || shape == 5)
    result.remove(QStringLiteral("0x"));
  return result.toLower();
}

// For the number text "2.1.3" mode 1 takes "3", mode 2 "1.3" and mode 3 all of it; mode 0 leaves
// the name without a number. `nameFirst` gives "Intro 3", otherwise it is "3. Intro". An empty
// name leaves the number alone.
QString ComposeChapterName(const QString &name, const QString &numberText, int mode, bool nameFirst,
                           int width) {
  if (mode == 0)
    return name;
  QString number;
  switch (mode) {
    case 1:
      number = numberText.mid(numberText.lastIndexOf(u'.') + 1);
      // Only mode 1 pads: a width of 2 turns "3" into "03". A longer number is not cut, and a
      // negative width counts as 0.
      number = number.rightJustified(std::max(width, 0), u'0');
      break;
    case 2: {
      const int dot = numberText.indexOf(u'.');
      // Drops the edition's number. A text without a dot is that of an edition and leaves nothing.
      number = dot < 0 ? QString() : numberText.mid(dot + 1);
      break;
    }
    case 3:
      number = numberText;
      break;
    default:
      break;
  }
  if (name.isEmpty())
    return number;
  return nameFirst ? name + u' ' + number : number + QStringLiteral(". ") + name;
}

// Puts the argument between a fixed beginning and end, all as hex text. The argument must consist
// of the digits 0 to 9, because only for them is the hex code of a character a 3 followed by the
// character itself: "12" becomes "3132".
QString GotoAndPlayCommandData(const QString &argument) {
  QString hex;
  for (const QChar c : argument) {
    hex += u'3';
    hex += c;
  }
  return QStringLiteral("476f746f416e64506c617928") + hex + QStringLiteral("293b");
}

}  // namespace quillon
