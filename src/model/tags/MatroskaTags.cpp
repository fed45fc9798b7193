/*
 * Holds a tags model as a tree of sources, Tags, Targets and nested SimpleTags, and edits it
 * through index paths, one number for each level. WalkPath turns a path into an element and PathOf
 * turns an element back into a path; the structural edits then work on the parent's child list
 * through the Children adapter. One shared clipboard points at a live element of some model, so
 * code that destroys elements has to empty it first. Bulk edits walk the tree with a callback and
 * choose their reach by a range code. The rest merges models, reads titles, durations and
 * statistics out of them, and checks UIDs, names and languages.
 */
#include "model/tags/MatroskaTags.h"

#include "model/base/ModelTexts.h"
#include "model/language/LanguageTags.h"

#include <QSet>

#include <exception>
#include <functional>
#include <optional>

namespace quillon {

// Never destroyed: models kept in other units' static variables are freed at exit in no fixed
// order, and their destructors still look at the buffer.
TTagsClipboard &TagsClipboard = *new TTagsClipboard;

namespace {

// The official-name cache serves the thread that asks; worker threads keep their own, so that
// no thread ever reads what another one writes.
struct OfficialNameCache {
  // Tells a name already looked up from the empty `name` a fresh cache starts with, so an empty
  // name is looked up once like the others.
  bool valid = false;
  QString name;
  bool answer = false;
};
// There is one entry for each thread and it needs no lock. It pays off when the same name is asked
// for many times in a row.
thread_local OfficialNameCache officialNameCache;

// Ownership moves only when the cast succeeds. On a wrong type or null the result is null and
// `element` still owns what it held.
template <typename T>
std::unique_ptr<T> downcast(std::unique_ptr<TMkTagsElement> &element) {
  if (auto *typed = dynamic_cast<T *>(element.get())) {
    // `typed` already points at the object, so letting go here and wrapping it on the next line
    // leaves exactly one owner.
    element.release();
    return std::unique_ptr<T>(typed);
  }
  return nullptr;
}

// Picks the deep copy by the element's real type. Null or another type gives null, which
// Children::insert later refuses, because accepts() fails on it.
std::unique_ptr<TMkTagsElement> copyElement(const TMkTagsElement *element) {
  if (auto *source = dynamic_cast<const TTagsClass *>(element))
    return source->Copy();
  if (auto *tag = dynamic_cast<const TTagClass *>(element))
    return tag->Copy();
  if (auto *simple = dynamic_cast<const TSimpleTagClass *>(element))
    return simple->Copy();
  if (auto *targets = dynamic_cast<const TTargetsClass *>(element))
    return targets->Copy();
  return nullptr;
}

// The child list of a container element (the model, a source, a Tag or a SimpleTag) seen with
// one set of operations. Indices are the element's own item indices, so a Tag's list starts
// at 1: its Targets never moves, is never taken out and nothing goes before it.
class Children {
public:
  // A null parent is allowed, as is one with no child list here, such as a Targets. All four
  // pointers are then null, valid() is false, count() is 0 and every operation refuses, so callers
  // may pass the result of a failed path walk straight in.
  explicit Children(TMkTagsElement *parent)
      : m_model(dynamic_cast<TMkTags *>(parent)),
        m_source(dynamic_cast<TTagsClass *>(parent)),
        m_tag(dynamic_cast<TTagClass *>(parent)),
        m_simple(dynamic_cast<TSimpleTagClass *>(parent)) {}

  bool valid() const { return m_model || m_source || m_tag || m_simple; }
  // Item 0 of a Tag is its Targets, so its SimpleTags are numbered from 1. The methods below
  // subtract 1 when they go to the SimpleTags list itself: item 3 of a Tag is entry 2 there.
  int first() const { return m_tag ? 1 : 0; }
  int count() const {
    if (m_model)
      return m_model->Count();
    if (m_source)
      return m_source->Count();
    if (m_tag)
      return m_tag->Count();
    if (m_simple)
      return m_simple->Count();
    return 0;
  }
  // For a Tag with two SimpleTags, count() is 3 and the movable indices are 1 and 2. With no valid
  // parent the range is empty.
  bool isMovable(int index) const { return index >= first() && index < count(); }

  int indexOf(const TMkTagsElement *element) const {
    if (m_model)
      return m_model->IndexOf(element);
    if (m_source)
      return m_source->IndexOf(element);
    if (m_tag) {
      // Searches the SimpleTags only, so the Tag's Targets gives -1. moveElementTo relies on that
      // to refuse moving one.
      const int i = m_tag->SimpleTags().IndexOf(element);
      return i < 0 ? -1 : i + 1;
    }
    if (m_simple)
      return m_simple->IndexOf(element);
    return -1;
  }

  // Sets the nesting rule: sources go in the model, Tags in a source, SimpleTags in a Tag or
  // another SimpleTag. A null element is accepted nowhere.
  bool accepts(const TMkTagsElement *element) const {
    if (m_model)
      return dynamic_cast<const TTagsClass *>(element) != nullptr;
    if (m_source)
      return dynamic_cast<const TTagClass *>(element) != nullptr;
    if (m_tag || m_simple)
      return dynamic_cast<const TSimpleTagClass *>(element) != nullptr;
    return false;
  }

  // Hands the element over to the caller, and a caller that drops the result destroys it. The
  // range check also covers an invalid parent, so the last return is reached only with m_simple
  // set.
  std::unique_ptr<TMkTagsElement> take(int index) {
    if (!isMovable(index))
      return nullptr;
    if (m_model)
      return m_model->Extract(index);
    if (m_source)
      return m_source->Extract(index);
    if (m_tag)
      return m_tag->SimpleTags().Extract(index - 1);
    return m_simple->Extract(index);
  }

  // Inserts at first()..count(); on failure `element` stays with the caller.
  bool insert(int index, std::unique_ptr<TMkTagsElement> &element) {
    // The type and range are checked before any downcast, because a downcast empties `element`,
    // and moveElementTo must still hold it after a refusal to put it back. `index == count()` is
    // allowed and appends.
    if (!accepts(element.get()) || index < first() || index > count())
      return false;
    if (m_model) {
      auto typed = downcast<TTagsClass>(element);
      return m_model->Insert(index, std::move(typed)) != nullptr;
    }
    if (m_source) {
      auto typed = downcast<TTagClass>(element);
      return m_source->Insert(index, std::move(typed)) != nullptr;
    }
    auto typed = downcast<TSimpleTagClass>(element);
    if (m_tag)
      return m_tag->SimpleTags().Insert(index - 1, std::move(typed)) != nullptr;
    return m_simple->Insert(index, std::move(typed)) != nullptr;
  }

  // Both places are indices within this one list. For a Tag both must be 1 or more, so nothing can
  // land before its Targets.
  bool move(int from, int to) {
    if (!isMovable(from) || !isMovable(to))
      return false;
    if (m_model)
      return m_model->Move(from, to);
    if (m_source)
      return m_source->Move(from, to);
    if (m_tag)
      return m_tag->SimpleTags().Move(from - 1, to - 1);
    return m_simple->Move(from, to);
  }

private:
  // Which of these is set says what kind of parent this is. They only refer to the parent, so an
  // object of this class must not outlive it.
  TMkTags *m_model;
  TTagsClass *m_source;
  TTagClass *m_tag;
  TSimpleTagClass *m_simple;
};

// Looks below `simple` at any depth and does not count `simple` itself; callers compare that
// first. Only addresses are compared, and `element` is never followed.
bool containsElement(const TSimpleTagClass &simple, const TMkTagsElement *element) {
  for (const auto &child : simple)
    if (child == element || containsElement(*child, element))
      return true;
  return false;
}

// Counts the Tag's Targets as inside it, which lets a buffer holding a Targets be noticed when its
// Tag is deleted.
bool containsElement(const TTagClass &tag, const TMkTagsElement *element) {
  if (tag.GetTargets() == element)
    return true;
  for (const auto &simple : tag.SimpleTags())
    if (simple == element || containsElement(*simple, element))
      return true;
  return false;
}

// True when `element` is `root` or lies inside it.
bool isWithin(const TMkTagsElement *root, const TMkTagsElement *element) {
  // A null on either side means no, so an empty clipboard element never counts as lying inside
  // something.
  if (!root || !element)
    return false;
  if (root == element)
    return true;
  if (auto *source = dynamic_cast<const TTagsClass *>(root)) {
    for (const auto &tag : *source)
      if (tag == element || containsElement(*tag, element))
        return true;
    return false;
  }
  if (auto *tag = dynamic_cast<const TTagClass *>(root))
    return containsElement(*tag, element);
  if (auto *simple = dynamic_cast<const TSimpleTagClass *>(root))
    return containsElement(*simple, element);
  return false;
}

// Depth-first search that grows `path` as it goes down. On success the indices from `simple` to
// the element stay appended; on failure each is removed again, so `path` comes back as it was
// given.
bool findPath(const TSimpleTagClass &simple, const TMkTagsElement *element, TagsPath &path) {
  for (int i = 0; i < simple.Count(); ++i) {
    path.append(i);
    const TSimpleTagClass *child = simple.GetSimpleTag(i);
    if (child == element || findPath(*child, element, path))
      return true;
    path.removeLast();
  }
  return false;
}

// Pre-order walk of a SimpleTag and its nested ones; `visit` returns false to stop the walk.
bool walkSimpleTag(TSimpleTagClass &simple, const std::function<bool(TSimpleTagClass &)> &visit) {
  if (!visit(simple))
    return false;
  for (const auto &child : simple)
    if (!walkSimpleTag(*child, visit))
      return false;
  return true;
}

// Passes a false from `visit` upwards, so a stop deep inside one SimpleTag also skips the
// SimpleTags after it.
bool walkTag(TTagClass &tag, const std::function<bool(TSimpleTagClass &)> &visit) {
  for (const auto &simple : tag.SimpleTags())
    if (!walkSimpleTag(*simple, visit))
      return false;
  return true;
}

// The same stop rule one level up: once `visit` returns false, the remaining Tags of the source
// are not entered.
bool walkSource(TTagsClass &source, const std::function<bool(TSimpleTagClass &)> &visit) {
  for (const auto &tag : source)
    if (!walkTag(*tag, visit))
      return false;
  return true;
}

// Kinds other than edition, chapter and attachment are shown as a track UID.
const char *targetElementName(int kind) {
  switch (kind) {
    case tkEditionUID:
      return "TagEditionUID=";
    case tkChapterUID:
      return "TagChapterUID=";
    case tkAttachmentUID:
      return "TagAttachmentUID=";
    default:
      return "TagTrackUID=";
  }
}

void appendSimpleTagText(const TSimpleTagClass &simple, const QString &prefix, QString &text) {
  text += prefix + QStringLiteral("SimpleTag: Name=") + simple.Name + QStringLiteral(", ") +
          (simple.IsString ? QStringLiteral("String") : QStringLiteral("Binary")) + QLatin1Char('=') +
          simple.Value + QStringLiteral(", LanguageIETF=") + simple.LanguageIETF +
          QStringLiteral(", Default=") + (simple.DefaultLanguage ? QLatin1Char('1') : QLatin1Char('0')) +
          QStringLiteral("\r\n");
  // Each nesting level adds one plus sign: a SimpleTag directly in a Tag is given "++" by GetText,
  // its child gets "+++" and so on.
  for (const auto &child : simple) appendSimpleTagText(*child, prefix + QLatin1Char('+'), text);
}

// Copies the chosen fields from one SimpleTag to another. Nothing is added or removed, only values
// change.
void copySimpleTagValues(TSimpleTagClass &target, const TSimpleTagClass &source,
                         const TUseSimTagValues &use) {
  if (use.UseName)
    target.Name = source.Name;
  if (use.UseIsString)
    target.IsString = source.IsString;
  // An empty source value does not wipe out what the target holds, unlike the name and language,
  // which are copied even when empty.
  if (use.UseValue && !source.Value.isEmpty())
    target.Value = source.Value;
  if (use.UseLanguage)
    target.LanguageIETF = source.LanguageIETF;
  if (use.UseDefaultLanguage)
    target.DefaultLanguage = source.DefaultLanguage;
  if (use.UseNested) {
    // Nested SimpleTags are paired by position, not by name. With three in the target and two in
    // the source, the first two are updated and the third stays as it is.
    const int pairs = std::min(target.Count(), source.Count());
    for (int i = 0; i < pairs; ++i)
      copySimpleTagValues(*target.GetSimpleTag(i), *source.GetSimpleTag(i), use);
  }
}

// A Tag counts as track statistics when its first target is a track UID and its last direct
// SimpleTag is named _STATISTICS_TAGS. A Tag without targets or without SimpleTags is not one.
bool isStatisticsTrackTag(const TTagClass &tag) {
  const TTargetClass *first = tag.GetTargets()->GetTarget(0);
  const int simpleCount = tag.SimpleTags().Count();
  return first && first->Kind == tkTrackUID && simpleCount > 0 &&
         tag.SimpleTags().Get(simpleCount - 1)->Name == QLatin1String("_STATISTICS_TAGS");
}

// The track a statistics Tag belongs to, as a number where its UID text is one ("007" and
// "7" name the same track).
QString statisticsTrackKey(const TTagClass &tag) {
  // Reads the first target without a null check, so call this only on a Tag that
  // isStatisticsTrackTag has accepted.
  const QString uid = tag.GetTargets()->GetTarget(0)->UID.trimmed();
  bool number = false;
  const qulonglong value = uid.toULongLong(&number);
  // Text that is no number, or is too large for 64 bits, is compared as it stands after trimming.
  return number ? QString::number(value) : uid;
}

}  // namespace

// ---- elements ----

TTargetClass *TTargetsClass::InsertTarget(int index, int kind, const QString &uid) {
  auto target = std::make_unique<TTargetClass>(kind, uid);
  return Insert(index, std::move(target));
}

// Replaces the values and the whole target list in place, so pointers to this Targets object stay
// good. PasteElement uses it for that.
void TTargetsClass::AssignFrom(const TTargetsClass &other) {
  // Without this, Clear() below would empty the very list that is about to be copied.
  if (&other == this)
    return;
  TargetType = other.TargetType;
  TargetTypeValue = other.TargetTypeValue;
  Clear();
  for (const auto &target : other) Add(target->Copy());
}

// Builds the copy through AssignFrom, so a field added to Targets needs handling in that one place
// only.
std::unique_ptr<TTargetsClass> TTargetsClass::Copy() const {
  auto copy = std::make_unique<TTargetsClass>();
  copy->AssignFrom(*this);
  return copy;
}

TSimpleTagClass *TSimpleTagClass::InsertSimpleTag(int index) {
  auto simple = std::make_unique<TSimpleTagClass>();
  return Insert(index, std::move(simple));
}

// A deep copy: nested SimpleTags are copied by the same method. The fields are listed by hand, so
// a new one must be added here or duplicating, pasting and cloning will drop it.
std::unique_ptr<TSimpleTagClass> TSimpleTagClass::Copy() const {
  auto copy = std::make_unique<TSimpleTagClass>();
  copy->Name = Name;
  copy->LanguageIETF = LanguageIETF;
  copy->DefaultLanguage = DefaultLanguage;
  copy->Value = Value;
  copy->IsString = IsString;
  for (const auto &child : *this) copy->Add(child->Copy());
  return copy;
}

TSimpleTagClass *TTagClass::InsertSimpleTag(int index) {
  auto simple = std::make_unique<TSimpleTagClass>();
  // `index` is the Tag's item index, where 1 is the first SimpleTag, so 1 becomes list place 0.
  return m_simpleTags.Insert(index - 1, std::move(simple));
}

// Gives the Targets and the SimpleTags one shared numbering, which the third number of a path
// uses.
TMkTagsElement *TTagClass::GetItem(int index) const {
  if (index == 0)
    return m_targets.get();
  return GetSimpleTag(index);
}

std::unique_ptr<TTagClass> TTagClass::Copy() const {
  auto copy = std::make_unique<TTagClass>();
  // Puts a copied Targets in place of the one the new Tag came with, so the two Tags share
  // nothing.
  copy->m_targets = m_targets->Copy();
  for (const auto &simple : m_simpleTags) {
    auto child = simple->Copy();
    copy->m_simpleTags.Insert(copy->m_simpleTags.Count(), std::move(child));
  }
  return copy;
}

TTagClass *TTagsClass::InsertTag(int index) {
  auto tag = std::make_unique<TTagClass>();
  return Insert(index, std::move(tag));
}

std::unique_ptr<TTagsClass> TTagsClass::Copy() const {
  auto copy = std::make_unique<TTagsClass>();
  for (const auto &tag : *this) copy->Add(tag->Copy());
  return copy;
}

// ---- clipboard ----

void TTagsClipboard::Set(TMkTags *model, TMkTagsElement *element, bool cut, const TagsPath &path) {
  // The buffer keeps a pointer to the element itself, not a copy. That is why DeleteElement,
  // ConsolidateSimpleTags, Clear and the destructor empty it when what it points at is about to
  // go.
  Model = model;
  Element = element;
  Cut = cut;
  Path = path;
}

void TTagsClipboard::Clear() {
  Set(nullptr, nullptr, false, {});
}

// ---- the model ----

TMkTags::~TMkTags() {
  // A buffer pointing into this model would dangle; only the thread that owns the buffer's
  // model can find its own model there, so this comparison is all other threads do.
  if (TagsClipboard.Model.load() == this)
    TagsClipboard.Clear();
}

void TMkTags::Clear() {
  // Done before the elements are freed, and only when the buffer points into this model; another
  // model's copied element stays available.
  if (TagsClipboard.Model.load() == this)
    TagsClipboard.Clear();
  // The base class is named because this method hides its Clear(); a plain call would come back
  // here without end.
  TOwnedList<TTagsClass>::Clear();
}

TTagsClass *TMkTags::InsertTags(int index) {
  auto source = std::make_unique<TTagsClass>();
  return Insert(index, std::move(source));
}

// Mode 1 gives the source the path runs through and mode 2 its Tag, whatever the path's length
// beyond that. Mode 0 follows the whole path, or all but its last number when `parent` is set. For
// {0, 2, 3}, mode 0 gives item 3 of Tag 2, and with `parent` Tag 2 itself. A path that leads
// nowhere gives null.
TMkTagsElement *TMkTags::WalkPath(const TagsPath &path, int mode, bool parent) const {
  if (path.isEmpty())
    return nullptr;
  TTagsClass *source = GetTags(path[0]);
  if (mode == 1)
    return source;
  const int steps = (mode == 0 && parent) ? int(path.size()) - 1 : int(path.size());
  // The parent of a source is the model. This comes before the null check on `source`, so a place
  // just past the last source still finds its parent and can be inserted at.
  if (steps == 0)
    return const_cast<TMkTags *>(this);
  if (!source)
    return nullptr;
  if (steps == 1)
    return mode == 2 ? nullptr : source;
  TTagClass *tag = source->GetTag(path[1]);
  if (mode == 2 || steps == 2 || !tag)
    return tag;
  TMkTagsElement *item = tag->GetItem(path[2]);
  // Item 0 is the Targets, which has no SimpleTags below it. Returning here keeps the cast that
  // follows to real SimpleTags.
  if (!item || path[2] == 0)
    return item;
  auto *simple = static_cast<TSimpleTagClass *>(item);
  for (int i = 3; i < steps && simple; ++i) simple = simple->GetSimpleTag(path[i]);
  return simple;
}

// The reverse of WalkPath, found by searching the whole model for the address. The result is empty
// when the element is null or no longer in this model.
TagsPath TMkTags::PathOf(const TMkTagsElement *element) const {
  if (!element)
    return {};
  for (int s = 0; s < Count(); ++s) {
    const TTagsClass *source = GetTags(s);
    if (source == element)
      return {s};
    for (int t = 0; t < source->Count(); ++t) {
      const TTagClass *tag = source->GetTag(t);
      if (tag == element)
        return {s, t};
      // Skips Tags that do not hold the element, so the index-building search below runs only in
      // the one that does.
      if (!containsElement(*tag, element))
        continue;
      if (tag->GetTargets() == element)
        return {s, t, 0};
      // Starts at 1 because item 0 was compared just above. Deeper levels, added by findPath,
      // count from 0.
      for (int i = 1; i < tag->Count(); ++i) {
        TagsPath path{s, t, i};
        const TSimpleTagClass *simple = tag->GetSimpleTag(i);
        if (simple == element || findPath(*simple, element, path))
          return path;
      }
    }
  }
  return {};
}

void TMkTags::MoveElement(bool up, bool wrap, const TagsPath &path) {
  if (path.isEmpty())
    return;
  Children list(WalkPath(path, 0, true));
  const int index = path.last();
  if (!list.valid() || !list.isMovable(index))
    return;
  // A Tag with three SimpleTags gives first 1 and last 3. Moving up from 1 with `wrap` goes to 3
  // and moving down from 3 goes to 1, so the Targets keeps place 0. Without `wrap` an element at
  // the end stays put.
  const int first = list.first();
  const int last = list.count() - 1;
  if (up) {
    if (index > first)
      list.move(index, index - 1);
    else if (wrap)
      list.move(index, last);
  } else {
    if (index < last)
      list.move(index, index + 1);
    else if (wrap)
      list.move(index, first);
  }
}

void TMkTags::MoveElementTo(const TagsPath &targetPath, const TagsPath &sourcePath) {
  moveElementTo(targetPath, sourcePath);
}

// Moves an element to `targetPath` and returns whether it was placed. Within one list this is a
// plain reorder. Into another list the element is taken out and inserted, with every refusal that
// can be foreseen made before it is taken.
bool TMkTags::moveElementTo(const TagsPath &targetPath, const TagsPath &sourcePath) {
  if (targetPath.isEmpty() || sourcePath.isEmpty())
    return false;
  const int newIndex = targetPath.last();
  // A source can only change places among the sources, so only the last number of the target path
  // matters.
  if (sourcePath.size() == 1)
    return Children(this).move(sourcePath[0], newIndex);
  TMkTagsElement *element = FindElement(sourcePath);
  TMkTagsElement *sourceParent = WalkPath(sourcePath, 0, true);
  Children from(sourceParent);
  if (!element || !from.valid() || from.indexOf(element) != sourcePath.last())
    return false;  // also refuses a Targets, which has no movable place
  TMkTagsElement *targetParent = WalkPath(targetPath, 0, true);
  if (targetParent == sourceParent)
    return from.move(sourcePath.last(), newIndex);
  // Taking out a SimpleTag can shift the indices a deeper target path runs through. Between two
  // paths of length 3 it cannot, since those parents are Tags, and Tags keep their places.
  const bool lookUpAfterRemoval =
      dynamic_cast<TSimpleTagClass *>(element) && !(sourcePath.size() == 3 && targetPath.size() == 3);
  // The target path counts after the removal, so a later sibling of the element (or anything
  // below one) is found one place further on while the element is still in its list.
  TMkTagsElement *checkedParent = targetParent;
  if (lookUpAfterRemoval) {
    TagsPath before = targetPath;
    const int level = int(sourcePath.size()) - 1;
    // Moving {0, 0, 1} to {0, 0, 2, 0}: after the removal the parent is item 2, which now is still
    // item 3. The paths agree before level 2, and 2 is not below 1, so the number is raised to 3
    // and the check looks at the right SimpleTag.
    if (before.size() > level + 1 && before.mid(0, level) == sourcePath.mid(0, level) &&
        before[level] >= sourcePath.last())
      ++before[level];
    checkedParent = WalkPath(before, 0, true);
  }
  // Into another list. The element may not go into itself, and it must fit the new parent.
  if (!checkedParent || isWithin(element, checkedParent) || !Children(checkedParent).accepts(element))
    return false;
  const int oldIndex = sourcePath.last();
  std::unique_ptr<TMkTagsElement> taken = from.take(oldIndex);
  // The element is out of its list now, so the target path can be followed as given, without the
  // correction used for the check.
  if (lookUpAfterRemoval)
    targetParent = WalkPath(targetPath, 0, true);
  Children to(targetParent);
  if (to.valid() && to.insert(newIndex, taken))
    return true;
  from.insert(oldIndex, taken);  // could not be placed: put it back, lose nothing
  return false;
}

// Inserts a deep copy at `index` in the list that holds the original. A Targets is refused because
// a Tag has exactly one. If `index` is out of range, the copy is dropped and the model stays
// unchanged.
void TMkTags::DuplicateElement(int index, const TagsPath &path) {
  TMkTagsElement *element = FindElement(path);
  if (!element || dynamic_cast<TTargetsClass *>(element))
    return;
  std::unique_ptr<TMkTagsElement> copy = copyElement(element);
  Children(WalkPath(path, 0, true)).insert(index, copy);
}

// The kind of the copy decides how much of the path counts: a source uses the first number and a
// Tag the first two. Pasting a Tag at {1, 4, 2} thus inserts it at place 4 of source 1.
bool TMkTags::pasteCopy(const TagsPath &targetPath, std::unique_ptr<TMkTagsElement> &copy) {
  if (dynamic_cast<TTagsClass *>(copy.get()))
    return Children(this).insert(targetPath[0], copy);
  if (dynamic_cast<TTagClass *>(copy.get()))
    return targetPath.size() >= 2 && Children(GetTags(targetPath[0])).insert(targetPath[1], copy);
  // A length of 3 means directly into a Tag. A last number of 0 is refused by the insertion, since
  // that place belongs to the Targets.
  if (targetPath.size() == 3)
    return Children(WalkPath(targetPath, 2, false)).insert(targetPath[2], copy);
  if (targetPath.size() > 3) {
    TMkTagsElement *parent = WalkPath(targetPath, 0, true);
    // When the third number is 0, the walk ends at a Targets; the cast turns that down. A
    // SimpleTag with a path shorter than 3 is not placed at all.
    return dynamic_cast<TSimpleTagClass *>(parent) && Children(parent).insert(targetPath.last(), copy);
  }
  return false;
}

void TMkTags::PasteElement(const TagsPath &targetPath) {
  TTagsClipboard &clipboard = TagsClipboard;
  TMkTags *sourceModel = clipboard.Model.load();
  if (clipboard.Path.isEmpty() || targetPath.isEmpty() || !sourceModel || !clipboard.Element)
    return;
  // The element must still be where the buffer's model holds it; its current path is what
  // counts, since edits after the copy may have shifted it.
  const TagsPath sourcePath = sourceModel->PathOf(clipboard.Element);
  // This search compares addresses without following the pointer, so it has to come before the
  // casts below, which do read the element.
  if (sourcePath.isEmpty())
    return;

  // A Targets is not inserted but overwrites the Targets at the target path, and any other target
  // is ignored. The source keeps its own, and the buffer stays filled even after a cut.
  if (auto *copied = dynamic_cast<TTargetsClass *>(clipboard.Element)) {
    if (auto *target = dynamic_cast<TTargetsClass *>(FindElement(targetPath)))
      target->AssignFrom(*copied);
    return;
  }

  bool placed = false;
  // A cut inside one model moves the element itself, so its address stays the same. In the other
  // cases a copy is inserted.
  if (sourceModel == this && clipboard.Cut) {
    if (sourcePath.size() == 1)
      placed = Children(this).move(sourcePath[0], targetPath[0]);
    else
      placed = moveElementTo(targetPath, sourcePath);
  } else {
    std::unique_ptr<TMkTagsElement> copy = copyElement(clipboard.Element);
    placed = pasteCopy(targetPath, copy);
    // For a cut from another model, the original is removed only once the copy is in place, so a
    // refused paste loses nothing. The result of take() is dropped, which frees the original.
    if (placed && clipboard.Cut && sourceModel != this) {
      Children(sourceModel->WalkPath(sourcePath, 0, true)).take(sourcePath.last());
    }
  }
  // A cut can be pasted once. After a plain copy, or a paste that was refused, the buffer stays
  // for another try.
  if (placed && clipboard.Cut)
    clipboard.Clear();
}

bool TMkTags::DeleteElement(const TagsPath &path) {
  try {
    TMkTagsElement *element = FindElement(path);
    // A Targets cannot be deleted on its own; it goes with its Tag.
    if (!element || dynamic_cast<TTargetsClass *>(element))
      return false;
    Children parent(WalkPath(path, 0, true));
    if (parent.indexOf(element) != path.last())
      return false;
    // Covers the buffer pointing at the element or at anything inside it. It must run before
    // take(), whose result is freed at the end of the return statement.
    if (TagsClipboard.Model.load() == this && isWithin(element, TagsClipboard.Element))
      TagsClipboard.Clear();
    return parent.take(path.last()) != nullptr;
  } catch (const std::exception &) {
    return false;
  }
}

// Inserts the copies before whatever `target` already holds, in their own order: cloning a model
// with A and B into itself gives A, B, A, B. An empty model gives null and leaves `target` alone.
TMkTags *TMkTags::Clone(TMkTags &target) const {
  if (Count() == 0)
    return nullptr;
  // Copied first, so that cloning a model into itself copies what it held before.
  std::vector<std::unique_ptr<TTagsClass>> copies;
  for (const auto &source : *this) copies.push_back(source->Copy());
  for (size_t i = 0; i < copies.size(); ++i) target.Insert(int(i), std::move(copies[i]));
  return &target;
}

// Callers must expect null here: a model without sources has no clone.
std::unique_ptr<TMkTags> TMkTags::Clone() const {
  if (Count() == 0)
    return nullptr;
  auto target = std::make_unique<TMkTags>();
  Clone(*target);
  return target;
}

// Adds copies behind what this model holds. With `intoFirst`, a source model of exactly one source
// has its Tags added to the first source here; otherwise, or when this model is empty, whole
// sources are added.
void TMkTags::AppendTags(const TMkTags &source, bool intoFirst) {
  if (&source == this) {
    const auto copy = Clone();  // appending a model to itself copies what it held before
    if (copy)
      AppendTags(*copy, intoFirst);
    return;
  }
  if (intoFirst && Count() >= 1 && source.Count() == 1) {
    TTagsClass *first = GetTags(0);
    for (const auto &tag : *source.GetTags(0)) {
      auto copy = tag->Copy();
      first->Insert(first->Count(), std::move(copy));
    }
    return;
  }
  for (const auto &tags : source) {
    auto copy = tags->Copy();
    Insert(Count(), std::move(copy));
  }
}

// Copies the chosen fields between elements at the same positions. Extra sources, Tags or
// SimpleTags on either side are left as they are. Both option pointers in `use` must be set, as
// they are followed before any check.
void TMkTags::CopySelectedValues(const TMkTags &source, const TUseTagValues &use) {
  const TUseSimTagValues &sim = *use.SimTagValues;
  const TUseTargetsValues &tar = *use.TargetsValues;
  if (!sim.UseSimpleTags && !tar.UseTargets)
    return;
  const int sourcePairs = std::min(Count(), source.Count());
  for (int s = 0; s < sourcePairs; ++s) {
    TTagsClass *to = GetTags(s);
    const TTagsClass *from = source.GetTags(s);
    const int tagPairs = std::min(to->Count(), from->Count());
    for (int t = 0; t < tagPairs; ++t) {
      TTagClass *toTag = to->GetTag(t);
      const TTagClass *fromTag = from->GetTag(t);
      if (tar.UseTargets) {
        TTargetsClass *toTargets = toTag->GetTargets();
        const TTargetsClass *fromTargets = fromTag->GetTargets();
        if (tar.UseTargetTypeValue)
          toTargets->TargetTypeValue = fromTargets->TargetTypeValue;
        if (tar.UseTargetType)
          toTargets->TargetType = fromTargets->TargetType;
        // The UID list is replaced as a whole, but a source without targets leaves the old one.
        // The address check matters when a model is copied onto itself: Clear() would empty the
        // list being read.
        if (tar.UseTargetUIDs && fromTargets->Count() > 0 && toTargets != fromTargets) {
          toTargets->Clear();
          for (const auto &target : *fromTargets)
            toTargets->InsertTarget(toTargets->Count(), target->Kind, target->UID);
        }
      }
      if (sim.UseSimpleTags) {
        const int simplePairs = std::min(toTag->Count(), fromTag->Count());
        // Starts at 1 because item 0 of both Tags is the Targets, handled above.
        for (int i = 1; i < simplePairs; ++i)
          copySimpleTagValues(*toTag->GetSimpleTag(i), *fromTag->GetSimpleTag(i), sim);
      }
    }
  }
}

// Changes one property, chosen by `kind`, on the SimpleTags that `reach` selects. It returns true
// even when nothing was reached; false means an exception, whose text is in ErrorText. Changes
// made before the exception stay.
bool TMkTags::ApplySimpleTagValue(int kind, const QString &text, bool flag, const TagsPath &path,
                                  const TTagsActionRange &reach) {
  ErrorText.clear();
  try {
    const bool limited = reach.range == 5;
    int remaining = reach.count;
    const std::function<bool(TSimpleTagClass &)> visit = [&](TSimpleTagClass &simple) {
      // The limit counts visited SimpleTags, nested ones included. With a count of 3 and a first
      // SimpleTag holding two nested ones, those three are changed and the next sibling is not.
      if (limited && remaining <= 0)
        return false;
      switch (kind) {
        case 0:
          simple.Name = text;
          simple.IsString = flag;
          break;
        case 1:
          // A value is set only where the SimpleTag already has the form given by `flag`, so text
          // does not land in a binary one or the reverse.
          if (simple.IsString == flag)
            simple.Value = text;
          break;
        case 2:
          // SimpleTags with an official name keep their form. The cached lookup helps here because
          // a walk can meet the same name repeatedly.
          if (!IsOfficialTagNameCached(simple.Name))
            simple.IsString = flag;
          break;
        case 3:
          simple.DefaultLanguage = flag;
          break;
        case 4:
          simple.LanguageIETF = text;
          break;
        default:
          break;
      }
      // Counted for each visit, even when the case above left the SimpleTag unchanged.
      --remaining;
      return true;
    };

    switch (reach.range) {
      case 0:
        if (auto *simple = dynamic_cast<TSimpleTagClass *>(FindElement(path)))
          visit(*simple);
        break;
      case 1:
        for (const auto &source : *this) walkSource(*source, visit);
        break;
      case 3:
      case 5: {
        // Ranges 3 and 5 start at a SimpleTag and run over its later siblings, so the path must
        // reach at least into a Tag.
        if (path.size() < 3)
          break;
        TMkTagsElement *parent = WalkPath(path, 0, true);
        if (auto *tag = dynamic_cast<TTagClass *>(parent)) {
          // When the path names the Targets, its last number is 0 and the walk starts at the first
          // SimpleTag instead.
          for (int i = std::max(1, int(path.last())); i < tag->Count(); ++i)
            if (!walkSimpleTag(*tag->GetSimpleTag(i), visit))
              break;
        } else if (auto *simple = dynamic_cast<TSimpleTagClass *>(parent)) {
          for (int i = std::max(0, int(path.last())); i < simple->Count(); ++i)
            if (!walkSimpleTag(*simple->GetSimpleTag(i), visit))
              break;
        }
        break;
      }
      case 6:
        if (auto *source = dynamic_cast<TTagsClass *>(WalkPath(path, 1, false)))
          walkSource(*source, visit);
        break;
      case 7:
        if (auto *tag = dynamic_cast<TTagClass *>(WalkPath(path, 2, false)))
          walkTag(*tag, visit);
        break;
      default:
        break;
    }
  } catch (const std::exception &e) {
    ErrorText = QString::fromLocal8Bit(e.what());
    return false;
  }
  return true;
}

// The counterpart of ApplySimpleTagValue for Targets, with the same results on success and on an
// exception. Here ranges 3 and 5 run over the Tags of one source, and the count limits Tags.
bool TMkTags::ApplyTargetsValue(int kind, const QString &targetTypeValue, const QString &uid, int uidKind,
                                int index, const QString &targetType, const TagsPath &path,
                                const TTagsActionRange &reach) {
  ErrorText.clear();
  try {
    const auto apply = [&](TTargetsClass &targets) {
      switch (kind) {
        case 0:
          targets.TargetTypeValue = targetTypeValue;
          targets.TargetType = targetType;
          break;
        case 1:
          // Changes the type name only where the type value already matches, so other levels keep
          // their names.
          if (targets.TargetTypeValue == targetTypeValue)
            targets.TargetType = targetType;
          break;
        case 2: {
          // An index below 0 or past the end appends: with two targets, 5 becomes 2, while 0
          // inserts at the front.
          const int at = (index == 0) ? 0 : (index < 0 || index > targets.Count() ? targets.Count() : index);
          targets.InsertTarget(at, uidKind, uid);
          break;
        }
        case 3:
          // An index without a target is passed over, which matters when the change runs over Tags
          // with fewer targets.
          if (TTargetClass *target = targets.GetTarget(index)) {
            target->Kind = uidKind;
            target->UID = uid;
          }
          break;
        case 4:
          targets.Delete(index);
          break;
        case 5:
          targets.Clear();
          break;
        default:
          break;
      }
    };

    switch (reach.range) {
      case 0:
        if (auto *targets = dynamic_cast<TTargetsClass *>(FindElement(path)))
          apply(*targets);
        break;
      case 1:
        for (const auto &source : *this)
          for (const auto &tag : *source) apply(*tag->GetTargets());
        break;
      case 3:
      case 5: {
        auto *source = dynamic_cast<TTagsClass *>(WalkPath(path, 1, false));
        if (!source || path.size() < 2)
          break;
        int remaining = reach.count;
        for (int t = std::max(0, int(path[1])); t < source->Count(); ++t) {
          // With a count of 2, two Tags are changed and the third check ends the loop; a count of
          // 0 changes none. Range 3 skips this test and runs to the end of the source.
          if (reach.range == 5 && remaining-- <= 0)
            break;
          apply(*source->GetTag(t)->GetTargets());
        }
        break;
      }
      case 6:
        if (auto *source = dynamic_cast<TTagsClass *>(WalkPath(path, 1, false)))
          for (const auto &tag : *source) apply(*tag->GetTargets());
        break;
      default:
        break;
    }
  } catch (const std::exception &e) {
    ErrorText = QString::fromLocal8Bit(e.what());
    return false;
  }
  return true;
}

// Writes the model as indented plain text, with plus signs for the depth and CR LF line ends.
// Values go in as they are, without escaping, so the text is for reading and comparing, not for
// parsing back.
QString TMkTags::GetText() const {
  QString text;
  for (const auto &source : *this) {
    text += QStringLiteral("Tags\r\n");
    for (const auto &tag : *source) {
      text += QStringLiteral("+Tag\r\n");
      const TTargetsClass *targets = tag->GetTargets();
      text += QStringLiteral("++Targets: TargetTypeValue=") + targets->TargetTypeValue +
              QStringLiteral(", TargetType=") + targets->TargetType + QStringLiteral("\r\n");
      for (const auto &target : *targets)
        text += QStringLiteral("+++Target: ") + QLatin1String(targetElementName(target->Kind)) + target->UID +
                QStringLiteral("\r\n");
      for (const auto &simple : tag->SimpleTags()) appendSimpleTagText(*simple, QStringLiteral("++"), text);
    }
  }
  return text;
}

// `list` comes in holding edition UIDs and goes out with titles in their place. An entry for which
// no title is found keeps its UID text.
void TMkTags::GetEditionTitles(QStringList &list) const {
  // Matching runs on the UIDs as given, so that a title that happens to read like a UID
  // cannot be taken for one; each entry takes the last TITLE of the first Tag that names it.
  const QStringList uids = list;
  std::vector<bool> found(size_t(uids.size()), false);
  int stored = 0;
  for (const auto &source : *this) {
    for (const auto &tag : *source) {
      // Ends the search once every entry has its title, and at once for an empty list.
      if (stored >= uids.size())
        return;
      const TTargetClass *first = tag->GetTargets()->GetTarget(0);
      if (!first || first->Kind != tkEditionUID)
        continue;
      int entry = -1;
      // Takes the first entry still without a title, so a UID listed twice can be filled by two
      // different Tags. The UIDs are compared as text.
      for (int i = 0; i < uids.size() && entry < 0; ++i)
        if (!found[size_t(i)] && uids[i] == first->UID)
          entry = i;
      if (entry < 0)
        continue;
      for (const auto &simple : tag->SimpleTags()) {
        if (simple->Name != QLatin1String("TITLE"))
          continue;
        list[entry] = simple->Value;
        // A second TITLE in the same Tag overwrites the first, but the entry is counted once, or
        // the early return would come too soon. A Tag without a TITLE leaves the entry open for a
        // later Tag.
        if (!found[size_t(entry)]) {
          found[size_t(entry)] = true;
          ++stored;
        }
      }
    }
  }
}

// Takes the duration from the second SimpleTag by its position, without looking at its name.
// `value` is left untouched when the result is false.
bool TMkTags::GetTrackDuration(const QString &trackUID, QString &value) const {
  for (const auto &source : *this) {
    for (const auto &tag : *source) {
      const TTargetClass *first = tag->GetTargets()->GetTarget(0);
      if (!first || first->Kind != tkTrackUID || first->UID != trackUID)
        continue;
      // The first Tag of the track decides; without a second SimpleTag it holds no duration.
      const TSimpleTagClass *second = tag->GetSimpleTag(2);
      if (!second)
        return false;
      value = second->Value;
      return true;
    }
  }
  return false;
}

// Reads only the first source of `source` and gathers the new statistics Tags in one source added
// at the end.
void TMkTags::AddStatisticsTagsFrom(const TMkTags &source) {
  const TTagsClass *first = source.GetTags(0);
  if (!first)
    return;
  // One statistics Tag per track: a track whose statistics this set holds already (tags read
  // from an XML that mkvextract wrote) gets no second one, which players would list twice.
  QSet<QString> tracks;
  for (const auto &tags : *this)
    for (const auto &tag : *tags)
      if (isStatisticsTrackTag(*tag))
        tracks.insert(statisticsTrackKey(*tag));
  auto statistics = std::make_unique<TTagsClass>();
  for (const auto &tag : *first) {
    if (!isStatisticsTrackTag(*tag) || tracks.contains(statisticsTrackKey(*tag)))
      continue;
    // Noted right away, so that a second Tag for the same track within `source` is skipped too.
    tracks.insert(statisticsTrackKey(*tag));
    auto copy = tag->Copy();
    statistics->Insert(statistics->Count(), std::move(copy));
  }
  // Keeps an empty source from being added when there was nothing new.
  if (statistics->Count() > 0)
    Insert(Count(), std::move(statistics));
}

// Merges later Tags of a source into its first one, which keeps its own Targets. A negative
// `sourceIndex` means every source. `limit` is the number of merges for each source, and 0 or less
// means no limit: five Tags with a limit of 2 end up as three.
void TMkTags::ConsolidateSimpleTags(int sourceIndex, int limit) {
  if (sourceIndex >= Count())
    return;
  const int from = sourceIndex < 0 ? 0 : sourceIndex;
  const int to = sourceIndex < 0 ? Count() - 1 : sourceIndex;
  for (int s = from; s <= to; ++s) {
    TTagsClass *source = GetTags(s);
    int merged = 0;
    while (source->Count() >= 2 && (limit <= 0 || merged < limit)) {
      TTagClass *first = source->GetTag(0);
      // Always takes place 1, since the Tag after it moves up there on each round.
      std::unique_ptr<TTagClass> second = source->Extract(1);
      while (second->SimpleTags().Count() > 0) {
        auto simple = second->SimpleTags().Extract(0);
        // The SimpleTags are moved, not copied, so their order and addresses hold, and a buffer
        // pointing at one stays good.
        first->SimpleTags().Insert(first->SimpleTags().Count(), std::move(simple));
      }
      // What goes now is the emptied Tag with its Targets.
      if (TagsClipboard.Model.load() == this && isWithin(second.get(), TagsClipboard.Element))
        TagsClipboard.Clear();
      ++merged;
    }
  }
}

// ---- queries ----

bool IsValidUIDText(const QString &text) {
  // Accepts plain decimal text that fits in 64 bits, without leading zeros: "0" and
  // "18446744073709551615" pass, while "007", an empty text and "18446744073709551616" do not.
  if (text.isEmpty())
    return false;
  if (text == QLatin1String("0"))
    return true;
  if (text.startsWith(QLatin1Char('0')))
    return false;
  // Checked by hand because toULongLong ignores spaces around the number, which would let " 7"
  // through.
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
  bool ok = false;
  const qulonglong value = text.toULongLong(&ok);
  return ok && value != 0;
}

// Built on the first call and kept, so the reference stays good. The order of groups and names is
// part of the result for whoever lists them; IsOfficialTagName uses only the names.
const QList<QStringList> &OfficialTagNameGroups() {
  // In the order of the Matroska tagging specification: nesting, organisation, titles, nested
  // information, entities, search and classification, temporal and spatial information,
  // personal, technical information, identifiers, commercial, legal.
  static const QList<QStringList> groups = {
      {QStringLiteral("ORIGINAL"), QStringLiteral("SAMPLE"), QStringLiteral("COUNTRY")},
      {QStringLiteral("TOTAL_PARTS"), QStringLiteral("PART_NUMBER"), QStringLiteral("PART_OFFSET")},
      {QStringLiteral("TITLE"), QStringLiteral("SUBTITLE")},
      {QStringLiteral("URL"), QStringLiteral("SORT_WITH"), QStringLiteral("INSTRUMENTS"),
       QStringLiteral("EMAIL"), QStringLiteral("ADDRESS"), QStringLiteral("FAX"), QStringLiteral("PHONE")},
      {QStringLiteral("ARTIST"),
       QStringLiteral("LEAD_PERFORMER"),
       QStringLiteral("ACCOMPANIMENT"),
       QStringLiteral("COMPOSER"),
       QStringLiteral("ARRANGER"),
       QStringLiteral("LYRICS"),
       QStringLiteral("LYRICIST"),
       QStringLiteral("CONDUCTOR"),
       QStringLiteral("DIRECTOR"),
       QStringLiteral("ASSISTANT_DIRECTOR"),
       QStringLiteral("DIRECTOR_OF_PHOTOGRAPHY"),
       QStringLiteral("SOUND_ENGINEER"),
       QStringLiteral("ART_DIRECTOR"),
       QStringLiteral("PRODUCTION_DESIGNER"),
       QStringLiteral("CHOREGRAPHER"),
       QStringLiteral("COSTUME_DESIGNER"),
       QStringLiteral("ACTOR"),
       QStringLiteral("CHARACTER"),
       QStringLiteral("WRITTEN_BY"),
       QStringLiteral("SCREENPLAY_BY"),
       QStringLiteral("EDITED_BY"),
       QStringLiteral("PRODUCER"),
       QStringLiteral("COPRODUCER"),
       QStringLiteral("EXECUTIVE_PRODUCER"),
       QStringLiteral("DISTRIBUTED_BY"),
       QStringLiteral("MASTERED_BY"),
       QStringLiteral("ENCODED_BY"),
       QStringLiteral("MIXED_BY"),
       QStringLiteral("REMIXED_BY"),
       QStringLiteral("PRODUCTION_STUDIO"),
       QStringLiteral("THANKS_TO"),
       QStringLiteral("PUBLISHER"),
       QStringLiteral("LABEL")},
      {QStringLiteral("GENRE"), QStringLiteral("MOOD"), QStringLiteral("ORIGINAL_MEDIA_TYPE"),
       QStringLiteral("CONTENT_TYPE"), QStringLiteral("SUBJECT"), QStringLiteral("DESCRIPTION"),
       QStringLiteral("KEYWORDS"), QStringLiteral("SUMMARY"), QStringLiteral("SYNOPSIS"),
       QStringLiteral("INITIAL_KEY"), QStringLiteral("PERIOD"), QStringLiteral("LAW_RATING"),
       QStringLiteral("ICRA")},
      {QStringLiteral("DATE_RELEASED"), QStringLiteral("DATE_RECORDED"), QStringLiteral("DATE_ENCODED"),
       QStringLiteral("DATE_TAGGED"), QStringLiteral("DATE_DIGITIZED"), QStringLiteral("DATE_WRITTEN"),
       QStringLiteral("DATE_PURCHASED")},
      {QStringLiteral("RECORDING_LOCATION"), QStringLiteral("COMPOSITION_LOCATION"),
       QStringLiteral("COMPOSER_NATIONALITY")},
      {QStringLiteral("COMMENT"), QStringLiteral("PLAY_COUNTER"), QStringLiteral("RATING")},
      {QStringLiteral("ENCODER"), QStringLiteral("ENCODER_SETTINGS"), QStringLiteral("BPS"),
       QStringLiteral("FPS"), QStringLiteral("BPM"), QStringLiteral("MEASURE"), QStringLiteral("TUNING"),
       QStringLiteral("REPLAYGAIN_GAIN"), QStringLiteral("REPLAYGAIN_PEAK")},
      {QStringLiteral("ISRC"), QStringLiteral("MCDI"), QStringLiteral("ISBN"), QStringLiteral("BARCODE"),
       QStringLiteral("CATALOG_NUMBER"), QStringLiteral("LABEL_CODE"), QStringLiteral("LCCN"),
       QStringLiteral("IMDB"), QStringLiteral("TMDB"), QStringLiteral("TVDB"), QStringLiteral("TVDB2")},
      {QStringLiteral("PURCHASE_ITEM"), QStringLiteral("PURCHASE_INFO"), QStringLiteral("PURCHASE_OWNER"),
       QStringLiteral("PURCHASE_PRICE"), QStringLiteral("PURCHASE_CURRENCY")},
      {QStringLiteral("COPYRIGHT"), QStringLiteral("PRODUCTION_COPYRIGHT"), QStringLiteral("LICENSE"),
       QStringLiteral("TERMS_OF_USE")},
  };
  return groups;
}

bool IsOfficialTagName(const QString &name) {
  // The groups are flattened into a set once, on first use, so later questions cost one lookup.
  // The comparison is exact: "TITLE" is found and "title" is not.
  static const QSet<QString> names = [] {
    QSet<QString> all;
    for (const QStringList &group : OfficialTagNameGroups())
      for (const QString &official : group) all.insert(official);
    return all;
  }();
  return names.contains(name);
}

// Gives the same answer as IsOfficialTagName but remembers the last name asked on this thread.
bool IsOfficialTagNameCached(const QString &name) {
  OfficialNameCache &cache = officialNameCache;
  if (cache.valid && cache.name == name)
    return cache.answer;
  cache.answer = IsOfficialTagName(name);
  cache.name = name;
  cache.valid = true;
  return cache.answer;
}

// Returns the message for the first SimpleTag whose language is refused, in reading order and with
// nested ones included, or an empty text when there is none.
QString TMkTags::InvalidLanguageText() const {
  TLanguageTagJudge judge;
  QString found;
  // An empty language is not written: it says nothing.
  const std::function<bool(const TSimpleTagClass &, int, int)> check = [&](const TSimpleTagClass &simple,
                                                                           int source, int tag) {
    if (!simple.LanguageIETF.isEmpty()) {
      if (const QString problem = judge.ProblemOf(simple.LanguageIETF); !problem.isEmpty()) {
        // All values go in through one arg() call, so a name that itself contains something like
        // "%2" is not filled in again. Name and language are cut to 40 characters to keep the
        // message short.
        found = GetMdlText(Mdl::SimpleTagLanguageRefused)
                    .arg(simple.Name.left(40), QString::number(source), QString::number(tag),
                         simple.LanguageIETF.left(40), problem);
        return true;
      }
    }
    // The function calls itself through `check`, which needs a named std::function type; a lambda
    // held in `auto` could not refer to itself. Nested SimpleTags report the numbers of the Tag
    // they lie in.
    for (const TSimpleTagClass *nested : simple)
      if (check(*nested, source, tag))
        return true;
    return false;
  };
  // The message counts sources and Tags from 1, so the first Tag of the first source is reported
  // as 1 and 1.
  for (int s = 0; s < Count(); ++s)
    for (int t = 0; t < GetTags(s)->Count(); ++t)
      for (const TSimpleTagClass *simple : GetTags(s)->GetTag(t)->SimpleTags())
        if (check(*simple, s + 1, t + 1))
          return found;
  return {};
}

}  // namespace quillon
