// The in-memory form of Matroska tags: tags sources (one per file or profile) holding Tags,
// each Tag holding its Targets as item 0 and its (nested) SimpleTags as the further items.
// Elements are addressed by index paths; the tags tool, the tag profiles, the disc pipelines,
// the segment linker and the multi-file tool build and edit models through this unit, and the
// tags XML reader and writer at its end move them to and from files and texts.
#pragma once

#include "model/base/OwnedList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

class QDomDocument;

namespace quillon {

// Index path of an element: entry 0 a tags source, entry 1 a Tag of it, entry 2 an item of the
// Tag (0 the Targets, 1.. SimpleTags), every further entry a nested SimpleTag.
using TagsPath = QList<int>;

// Common base of every element, so that paths, the copy buffer and the walk can hand any of
// them around; callers tell the kinds apart with dynamic_cast.
class TMkTagsElement {
public:
  virtual ~TMkTagsElement() = default;

protected:
  TMkTagsElement() = default;
  TMkTagsElement(const TMkTagsElement &) = delete;
  TMkTagsElement &operator=(const TMkTagsElement &) = delete;
};

// Target kinds of a TTargetClass.
enum TTargetKind : int { tkTrackUID = 0, tkEditionUID = 1, tkChapterUID = 2, tkAttachmentUID = 3 };

class TTargetClass final : public TMkTagsElement {
public:
  TTargetClass(int kind, const QString &uid) : Kind(kind), UID(uid) {}
  std::unique_ptr<TTargetClass> Copy() const { return std::make_unique<TTargetClass>(Kind, UID); }

  int Kind = tkTrackUID;
  QString UID;  // unsigned decimal text
};

class TTargetsClass final : public TMkTagsElement, public TOwnedList<TTargetClass> {
public:
  TTargetClass *GetTarget(int index) const { return Get(index); }
  // index 0..Count; nullptr outside.
  TTargetClass *InsertTarget(int index, int kind, const QString &uid);
  // TargetType, TargetTypeValue and deep copies of the targets of `other`.
  void AssignFrom(const TTargetsClass &other);
  std::unique_ptr<TTargetsClass> Copy() const;

  QString TargetType;
  QString TargetTypeValue = QStringLiteral("50");
};

class TSimpleTagClass final : public TMkTagsElement, public TOwnedList<TSimpleTagClass> {
public:
  TSimpleTagClass *GetSimpleTag(int index) const { return Get(index); }
  TSimpleTagClass *InsertSimpleTag(int index);  // 0..Count
  std::unique_ptr<TSimpleTagClass> Copy() const;

  QString Name;
  QString LanguageIETF;  // BCP 47 tag
  bool DefaultLanguage = false;
  QString Value;         // for a Binary value its hex digits
  bool IsString = true;  // false: Binary
};

// Item 0 is the Targets, made with the Tag and never removed; items 1..Count-1 are SimpleTags.
class TTagClass final : public TMkTagsElement {
public:
  TTagClass() : m_targets(std::make_unique<TTargetsClass>()) {}

  int Count() const { return 1 + m_simpleTags.Count(); }
  TTargetsClass *GetTargets() const { return m_targets.get(); }
  TSimpleTagClass *GetSimpleTag(int index) const { return m_simpleTags.Get(index - 1); }  // 1..Count-1
  TSimpleTagClass *InsertSimpleTag(int index);                                            // 1..Count
  // Item by its index in the Tag: the Targets for 0, else the SimpleTag.
  TMkTagsElement *GetItem(int index) const;
  std::unique_ptr<TTagClass> Copy() const;

  // The SimpleTags alone, indexed from 0 (item index minus 1).
  TOwnedList<TSimpleTagClass> &SimpleTags() { return m_simpleTags; }
  const TOwnedList<TSimpleTagClass> &SimpleTags() const { return m_simpleTags; }

private:
  std::unique_ptr<TTargetsClass> m_targets;
  TOwnedList<TSimpleTagClass> m_simpleTags;
};

// One tags source: one "Tags" root of a tags XML document.
class TTagsClass final : public TMkTagsElement, public TOwnedList<TTagClass> {
public:
  TTagClass *GetTag(int index) const { return Get(index); }
  TTagClass *InsertTag(int index);  // 0..Count
  std::unique_ptr<TTagsClass> Copy() const;
};

// Which values a tag profile hands over (CopySelectedValues).
struct TUseSimTagValues {
  bool UseSimpleTags = true;
  bool UseName = true;
  bool UseIsString = true;
  bool UseValue = true;
  bool UseLanguage = true;
  bool UseDefaultLanguage = true;
  bool UseNested = false;
};

struct TUseTargetsValues {
  bool UseTargets = true;
  bool UseTargetType = true;
  bool UseTargetTypeValue = true;
  bool UseTargetUIDs = false;
};

class TUseTagValues {
public:
  TUseTagValues()
      : SimTagValues(std::make_unique<TUseSimTagValues>()),
        TargetsValues(std::make_unique<TUseTargetsValues>()) {}
  std::unique_ptr<TUseSimTagValues> SimTagValues;
  std::unique_ptr<TUseTargetsValues> TargetsValues;
};

// How far a value applied to one element reaches, as the tags tool's range box and count set
// it. Range codes: 0 the element, 1 all, 3 from the element on, 5 a fixed count from the
// element on, 6 all of the tags source, 7 (SimpleTags only) all of the Tag.
struct TTagsActionRange {
  int range = 0;
  int count = 1;  // of a fixed-count range
};

class TMkTags final : public TMkTagsElement, public TOwnedList<TTagsClass> {
public:
  TMkTags() = default;
  ~TMkTags() override;

  TTagsClass *GetTags(int index) const { return Get(index); }
  TTagsClass *InsertTags(int index);  // 0..Count
  // Frees every source; a copy buffer pointing into this model is emptied.
  void Clear();

  // The walk of an index path. Modes 0 and 3: the addressed element; 1: the tags source of
  // entry 0; 2: the Tag of entries 0 and 1. With `parent` (mode 0 only) the walk stops before
  // the last entry and returns the parent (the model itself for a one-entry path). A Targets
  // ends the walk whatever entries follow. An index outside its list gives nullptr.
  TMkTagsElement *WalkPath(const TagsPath &path, int mode, bool parent) const;
  TMkTagsElement *FindElement(const TagsPath &path) const { return WalkPath(path, 0, false); }
  // Path of an element of this model, empty when it is not in the model.
  TagsPath PathOf(const TMkTagsElement *element) const;

  // Structural edits; paths are trusted to address the right levels, but any index outside
  // its list, or a place an element cannot go, changes nothing.
  void MoveElement(bool up, bool wrap, const TagsPath &path);
  void MoveElementTo(const TagsPath &targetPath, const TagsPath &sourcePath);
  void DuplicateElement(int index, const TagsPath &path);
  void PasteElement(const TagsPath &targetPath);
  // The tags editor passes its paste-as-sub-element choice too; the placed node's path already
  // says where the element goes.
  void PasteElement(bool /*asSubElement*/, const TagsPath &targetPath) { PasteElement(targetPath); }
  bool DeleteElement(const TagsPath &path);

  // Deep copies of all sources inserted at the front of `target`, which is returned; nullptr
  // (and no change) for an empty model. Without a target a new model is made.
  TMkTags *Clone(TMkTags &target) const;
  std::unique_ptr<TMkTags> Clone() const;
  void AppendTags(const TMkTags &source, bool intoFirst);
  void CopySelectedValues(const TMkTags &source, const TUseTagValues &use);

  // Apply a value over `reach` from the element at `path`; false with ErrorText on failure.
  bool ApplySimpleTagValue(int kind, const QString &text, bool flag, const TagsPath &path,
                           const TTagsActionRange &reach);
  bool ApplyTargetsValue(int kind, const QString &targetTypeValue, const QString &uid, int uidKind, int index,
                         const QString &targetType, const TagsPath &path, const TTagsActionRange &reach);

  QString GetText() const;
  void GetEditionTitles(QStringList &list) const;
  bool GetTrackDuration(const QString &trackUID, QString &value) const;
  void AddStatisticsTagsFrom(const TMkTags &source);
  void ConsolidateSimpleTags(int sourceIndex, int limit);

  // The first language of a SimpleTag that is no valid IETF BCP 47 tag, which mkvmerge and
  // mkvpropedit refuse, named with its SimpleTag; empty when every language is a tag.
  QString InvalidLanguageText() const;

  // Tags XML reading and writing. A file read names in LoadNotes the elements and attributes
  // it holds beyond the tags layout, which the set leaves out.
  QStringList LoadNotes;
  void LoadFromXML(const QString &fileName, bool append, QString &errorText,
                   const QDomDocument *document = nullptr);
  bool LoadFromXMLString(const QString &xml, QString &errorText);
  void SaveToXML(const QString &fileName, QString &errorText);
  bool SaveToXMLString(QString &text);
  bool SaveToXMLKeepStatistics(const QString &fileName, const TMkTags &fileTags);
  // A fingerprint of the tags XML the model would be written as (16 bytes), taken without
  // writing the text: equal for models written alike, different for models written differently.
  QByteArray XmlFingerprint() const;

  QString ErrorText;
  bool WriteToString = false;
  QString XMLText;

private:
  bool moveElementTo(const TagsPath &targetPath, const TagsPath &sourcePath);
  bool pasteCopy(const TagsPath &targetPath, std::unique_ptr<TMkTagsElement> &copy);
};

// What a copy or cut of the tags tool left for pasting. The source model is not owned; a
// model that goes away empties the buffer, and a paste checks that the element is still in
// its model before it touches it.
struct TTagsClipboard {
  std::atomic<TMkTags *> Model{nullptr};
  TMkTagsElement *Element = nullptr;
  bool Cut = false;
  TagsPath Path;

  void Set(TMkTags *model, TMkTagsElement *element, bool cut, const TagsPath &path);
  void Clear();
};

extern TTagsClipboard &TagsClipboard;  // lives to the very end, so models freed late may still look

// True for "0" and for the unsigned 64-bit decimal numbers other than 0 written without a
// leading zero.
bool IsValidUIDText(const QString &text);
// True when the name is, with exact case, one of the official Matroska tag names.
bool IsOfficialTagName(const QString &name);
// The official names in their thirteen groups, in the order of the Matroska tagging
// specification.
const QList<QStringList> &OfficialTagNameGroups();
// IsOfficialTagName remembering the last name asked (per thread).
bool IsOfficialTagNameCached(const QString &name);

}  // namespace quillon
