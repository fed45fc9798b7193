#include "model/mkvtoolnix/WrittenMatroskaCheck.h"

#include "model/base/DiskReadFile.h"
#include "model/base/LetGoBeside.h"
#include "model/base/MemoryUse.h"
#include "model/base/ModelTexts.h"
#include "model/chapters/DisplayLanguages.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/language/LanguageCodes.h"
#include "model/language/LanguageTags.h"
#include "model/matroska/MatroskaElementIds.h"
#include "model/matroska/MatroskaReader.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/tags/MatroskaTags.h"
#include "model/xml/XmlBinary.h"
#include "model/xml/XmlTree.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <future>
#include <system_error>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace quillon {

TWrittenPart TWrittenPart::OfArgument(const QString &argument) {
  if (argument.isEmpty())
    return {LeftAlone, {}};
  if (argument == MTXRemoveElement)
    return {Removed, {}};
  return {Written, argument};
}

namespace {

// ---- Sentences ---------------------------------------------------------------------------------

// A text as a difference shows it: quoted, and cut short when long.
QString quoted(const QString &text) {
  constexpr qsizetype kShown = 80;
  return u'"' + (text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text) + u'"';
}

// What a count counts: a word of its own, or an element named by its Matroska name.
struct TNoun {
  Mdl One;
  Mdl Many;
  QString Element;  // empty for a word
};

TNoun editionNoun() {
  return {Mdl::EditionCountOne, Mdl::EditionCountMany, {}};
}
TNoun chapterNoun() {
  return {Mdl::ChapterCountOne, Mdl::ChapterCountMany, {}};
}
TNoun tagNoun() {
  return {Mdl::TagCountOne, Mdl::TagCountMany, {}};
}
TNoun elementNoun(const QString &name) {
  return {Mdl::ElementCountOne, Mdl::ElementCountMany, name};
}

// "1 chapter", "2 chapters", "2 ChapterDisplays".
QString counted(qsizetype count, const TNoun &noun) {
  const QString text = GetMdlText(count == 1 ? noun.One : noun.Many);
  return noun.Element.isEmpty() ? text.arg(count) : text.arg(QString::number(count), noun.Element);
}

// The sentences of a difference, by what the expected side is.
Mdl valueDiffers(TReadBackRules::TExpected expected) {
  switch (expected) {
    case TReadBackRules::Kept:
      return Mdl::ValueDiffersFromKept;
    case TReadBackRules::BeforeTheWrite:
      return Mdl::ValueDiffersFromBefore;
    case TReadBackRules::Written:
      break;
  }
  return Mdl::ValueDiffersFromWritten;
}

Mdl countDiffers(TReadBackRules::TExpected expected) {
  switch (expected) {
    case TReadBackRules::Kept:
      return Mdl::CountDiffersFromKept;
    case TReadBackRules::BeforeTheWrite:
      return Mdl::CountDiffersFromBefore;
    case TReadBackRules::Written:
      break;
  }
  return Mdl::CountDiffersFromWritten;
}

// "ChapterDisplay 2 of chapter 1 of edition 1".
QString elementOf(const char *element, int number, const QString &place) {
  return GetMdlText(Mdl::ElementOfPlace).arg(QLatin1String(element), QString::number(number), place);
}

// The number text of a path of 1-based numbers: {2, 1} gives "2.1".
QString numberText(const std::vector<int> &path) {
  QStringList numbers;
  for (const int number : path) numbers.append(QString::number(number));
  return numbers.join(u'.');
}

// A number as the readers may give it (blanks, leading zeros): compared by its value.
QString numberValue(const QString &text) {
  bool ok = false;
  const qulonglong value = text.trimmed().toULongLong(&ok);
  return ok ? QString::number(value) : text.trimmed();
}

// Binary data by its bytes, as lower-case hex digits. The program keeps it as hex text in any of
// the forms the readers take ("0x" prefixes, blanks, tabs and line ends between the digits,
// either case), and hands it to mkvpropedit so; the bytes are read from it as mkvpropedit reads
// them. A text that gives no bytes is compared as it stands.
QString binaryValue(const QString &text) {
  QString problem;
  const std::optional<QByteArray> bytes = XmlBinaryBytes(QStringLiteral("hex"), text, problem);
  return bytes ? QString::fromLatin1(bytes->toHex()) : text;
}

// Where a value stands in the file ("chapter 1.2 of edition 1"), worded only for a difference:
// a set of 10,000 chapters is compared without making a text for each.
class TPlace {
public:
  template <class Words>
  TPlace(const Words &words)  // NOLINT: any callable that words the place
      : m_words(&words), m_call([](const void *w) { return (*static_cast<const Words *>(w))(); }) {}
  QString operator()() const { return m_call(m_words); }

private:
  const void *m_words;
  QString (*m_call)(const void *);
};

// Compares the parts of two models, field by field, and words the first difference.
class TComparer {
public:
  explicit TComparer(const TReadBackRules &rules) : m_rules(rules) {}

  const QString &Difference() const { return m_difference; }
  bool Differs() const { return !m_difference.isEmpty(); }

  // One value; true while no difference has been found.
  bool Value(const QString &element, const TPlace &place, const QString &found, const QString &expected,
             Qt::CaseSensitivity sameWhen = Qt::CaseSensitive) {
    if (Differs() || found.compare(expected, sameWhen) == 0)
      return !Differs();
    m_difference = GetMdlText(valueDiffers(m_rules.Expected)).arg(element, place(), found, expected);
    return false;
  }
  bool Text(const QString &element, const TPlace &place, const QString &found, const QString &expected) {
    return found == expected || Value(element, place, quoted(found), quoted(expected));
  }
  // A value whose texts may differ in their form only: compared in the form `form` gives them.
  bool Form(const QString &element, const TPlace &place, const QString &found, const QString &expected,
            QString (*form)(const QString &)) {
    return found == expected || Value(element, place, form(found), form(expected));
  }
  bool Flag(const QString &element, const TPlace &place, bool found, bool expected) {
    return Value(element, place, found ? QStringLiteral("1") : QStringLiteral("0"),
                 expected ? QStringLiteral("1") : QStringLiteral("0"));
  }
  bool Count(const TPlace &holder, const TNoun &noun, qsizetype found, qsizetype expected) {
    if (Differs() || found == expected)
      return !Differs();
    m_difference =
        GetMdlText(countDiffers(m_rules.Expected)).arg(holder(), counted(found, noun)).arg(expected);
    return false;
  }
  // Language tags in the form mkvpropedit writes them, canonical ("iw" is "he"), as one quoted
  // text to be compared in any case.
  QString Languages(const QStringList &tags) { return quoted(Canonical(tags).join(QStringLiteral(", "))); }
  // Language tags in their canonical forms.
  QStringList Canonical(const QStringList &tags) {
    QStringList forms;
    for (const QString &tag : tags) forms.append(canonical(tag));
    return forms;
  }
  // The legacy code of a tag; of its canonical form when that is `found` (as for chapters).
  QString LegacyLanguage(const QString &tag, const QString &found) {
    const QString legacy = LegacyLanguageOfTag(tag);
    return legacy != found && LegacyLanguageOfTag(canonical(tag)) == found ? found : legacy;
  }
  TDisplayLanguages &DisplayLanguages() { return m_displayLanguages; }
  const TReadBackRules &Rules() const { return m_rules; }

private:
  QString canonical(const QString &tag) {
    auto found = m_canonical.constFind(tag);
    if (found == m_canonical.constEnd()) {
      const std::unique_ptr<TLanguageBCP47> parsed = ParseLanguageTag(tag);
      found = m_canonical.insert(
          tag, parsed->Valid && !parsed->CanonicalForm.isEmpty() ? parsed->CanonicalForm : tag);
    }
    return *found;
  }

  const TReadBackRules &m_rules;
  QString m_difference;
  QHash<QString, QString> m_canonical;
  TDisplayLanguages m_displayLanguages;
};

// ---- Chapters -----------------------------------------------------------------------------------

class TChaptersComparer {
public:
  TChaptersComparer(TComparer &compare, bool compareUids) : m_compare(compare), m_compareUids(compareUids) {}

  void Set(const TMkChapters &found, const TMkChapters &expected) {
    const auto holder = [] { return GetMdlText(Mdl::TheChaptersElement); };
    if (!m_compare.Count(holder, editionNoun(), found.Count(), expected.Count()))
      return;
    for (int e = 0; e < expected.Count() && !m_compare.Differs(); ++e)
      edition(e + 1, *found.GetEdition(e), *expected.GetEdition(e));
  }

private:
  void uid(const QString &element, const TPlace &place, const QString &found, const QString &expected) {
    if (m_compareUids && !expected.isEmpty())
      m_compare.Form(element, place, found, expected, numberValue);
  }

  void edition(int number, const TEditionEntry &found, const TEditionEntry &expected) {
    const auto place = [number] { return GetMdlText(Mdl::EditionPlace).arg(number); };
    if (!m_compare.Rules().WebM)
      editionFields(place, found, expected);
    atoms(place, {}, number, found.Chapters, expected.Chapters);
  }

  // What a WebM file does not hold of an edition.
  void editionFields(const TPlace &place, const TEditionEntry &found, const TEditionEntry &expected) {
    uid(QStringLiteral("EditionUID"), place, found.EditionUID, expected.EditionUID);
    m_compare.Flag(QStringLiteral("EditionFlagHidden"), place, found.EditionFlagHidden,
                   expected.EditionFlagHidden);
    m_compare.Flag(QStringLiteral("EditionFlagDefault"), place, found.EditionFlagDefault,
                   expected.EditionFlagDefault);
    m_compare.Flag(QStringLiteral("EditionFlagOrdered"), place, found.EditionFlagOrdered,
                   expected.EditionFlagOrdered);
    if (!m_compare.Count(place, elementNoun(QStringLiteral("EditionDisplay")), found.Displays.Count(),
                         expected.Displays.Count()))
      return;
    for (int d = 0; d < expected.Displays.Count(); ++d) {
      const auto at = [&] { return elementOf("EditionDisplay", d + 1, place()); };
      const TEditionDisplay &shown = *found.Displays[d];
      const TEditionDisplay &meant = *expected.Displays[d];
      m_compare.Text(QStringLiteral("EditionString"), at, shown.EditionString, meant.EditionString);
      // Editions have no legacy language form to fall back on.
      if (!m_compare.Rules().LegacyLanguagesOnly)
        m_compare.Value(QStringLiteral("EditionLanguageIETF"), at, m_compare.Languages(shown.LanguagesIETF),
                        m_compare.Languages(meant.LanguagesIETF), Qt::CaseInsensitive);
    }
  }

  void atoms(const TPlace &holder, std::vector<int> path, int edition, const TOwnedList<TChapterAtom> &found,
             const TOwnedList<TChapterAtom> &expected) {
    if (!m_compare.Count(holder, chapterNoun(), found.Count(), expected.Count()))
      return;
    path.push_back(0);
    for (int i = 0; i < expected.Count() && !m_compare.Differs(); ++i) {
      path.back() = i + 1;
      atom(path, edition, *found[i], *expected[i]);
    }
  }

  void atom(const std::vector<int> &path, int edition, const TChapterAtom &found,
            const TChapterAtom &expected) {
    const auto place = [&] {
      return GetMdlText(Mdl::ChapterOfEditionPlace).arg(numberText(path)).arg(edition);
    };
    uid(QStringLiteral("ChapterUID"), place, found.ChapterUID, expected.ChapterUID);
    m_compare.Text(QStringLiteral("ChapterStringUID"), place, found.ChapterStringUID,
                   expected.ChapterStringUID);
    m_compare.Value(QStringLiteral("ChapterTimeStart"), place, found.StartText, expected.StartText);
    m_compare.Value(QStringLiteral("ChapterTimeEnd"), place, endOf(found), endOf(expected));
    if (!m_compare.Rules().WebM && !atomFields(place, found, expected))
      return;
    if (!m_compare.Count(place, elementNoun(QStringLiteral("ChapterDisplay")), found.Displays.Count(),
                         expected.Displays.Count()))
      return;
    for (int d = 0; d < expected.Displays.Count() && !m_compare.Differs(); ++d)
      display([&] { return elementOf("ChapterDisplay", d + 1, place()); }, *found.Displays[d],
              *expected.Displays[d]);
    atoms(place, path, edition, found.Chapters, expected.Chapters);
  }

  // What a WebM file does not hold of a chapter; false once a difference is found.
  bool atomFields(const TPlace &place, const TChapterAtom &found, const TChapterAtom &expected) {
    m_compare.Flag(QStringLiteral("ChapterFlagHidden"), place, found.ChapterFlagHidden,
                   expected.ChapterFlagHidden);
    m_compare.Flag(QStringLiteral("ChapterFlagEnabled"), place, found.ChapterFlagEnabled,
                   expected.ChapterFlagEnabled);
    m_compare.Value(QStringLiteral("ChapterSkipType"), place, skipTypeOf(found), skipTypeOf(expected));
    m_compare.Form(QStringLiteral("ChapterSegmentUID"), place, found.ChapterSegmentUID,
                   expected.ChapterSegmentUID, binaryValue);
    m_compare.Form(QStringLiteral("ChapterSegmentEditionUID"), place, found.ChapterSegmentEditionUID,
                   expected.ChapterSegmentEditionUID, numberValue);
    m_compare.Form(QStringLiteral("ChapterPhysicalEquiv"), place, found.ChapterPhysicalEquiv,
                   expected.ChapterPhysicalEquiv, numberValue);
    m_compare.Value(QStringLiteral("ChapterTrack"), place, tracksOf(found), tracksOf(expected));
    if (!m_compare.Count(place, elementNoun(QStringLiteral("ChapterProcess")), found.Processes.Count(),
                         expected.Processes.Count()))
      return false;
    for (int p = 0; p < expected.Processes.Count() && !m_compare.Differs(); ++p)
      process([&] { return elementOf("ChapterProcess", p + 1, place()); }, *found.Processes[p],
              *expected.Processes[p]);
    return !m_compare.Differs();
  }

  void display(const TPlace &place, const TChapterDisplay &found, const TChapterDisplay &expected) {
    m_compare.Text(QStringLiteral("ChapterString"), place, found.ChapterString, expected.ChapterString);
    if (found.LanguagesIETF == expected.LanguagesIETF)
      return;
    if (!m_compare.Rules().LegacyLanguagesOnly && !m_compare.Rules().WebM) {
      m_compare.Value(QStringLiteral("ChapLanguageIETF"), place, m_compare.Languages(found.LanguagesIETF),
                      m_compare.Languages(expected.LanguagesIETF), Qt::CaseInsensitive);
      return;
    }
    // Without the IETF forms the file holds the legacy codes mkvpropedit makes of the tags: of
    // their canonical forms, or of the tags as they stand where those say more ("zh-cmn-Hans" is
    // Chinese, its canonical "cmn-Hans" has no legacy code).
    const QPair<QStringList, QStringList> shown = m_compare.DisplayLanguages().Legacy(found);
    QPair<QStringList, QStringList> meant = m_compare.DisplayLanguages().Legacy(expected);
    if (shown != meant) {
      TChapterDisplay canonical;
      canonical.LanguagesIETF = m_compare.Canonical(expected.LanguagesIETF);
      if (m_compare.DisplayLanguages().Legacy(canonical) == shown)
        meant = shown;
    }
    m_compare.Value(QStringLiteral("ChapterLanguage"), place, quoted(shown.first.join(QStringLiteral(", "))),
                    quoted(meant.first.join(QStringLiteral(", "))));
    m_compare.Value(QStringLiteral("ChapterCountry"), place, quoted(shown.second.join(QStringLiteral(", "))),
                    quoted(meant.second.join(QStringLiteral(", "))));
  }

  void process(const TPlace &place, const TChapterProcess &found, const TChapterProcess &expected) {
    m_compare.Form(QStringLiteral("ChapterProcessCodecID"), place, found.ChapterProcessCodecID,
                   expected.ChapterProcessCodecID, numberValue);
    m_compare.Form(QStringLiteral("ChapterProcessPrivate"), place, found.ChapterProcessPrivate,
                   expected.ChapterProcessPrivate, binaryValue);
    if (!m_compare.Count(place, elementNoun(QStringLiteral("ChapterProcessCommand")), found.Commands.Count(),
                         expected.Commands.Count()))
      return;
    for (int c = 0; c < expected.Commands.Count(); ++c) {
      const auto at = [&] { return elementOf("ChapterProcessCommand", c + 1, place()); };
      m_compare.Form(QStringLiteral("ChapterProcessTime"), at, found.Commands[c]->ChapterProcessTime,
                     expected.Commands[c]->ChapterProcessTime, numberValue);
      m_compare.Form(QStringLiteral("ChapterProcessData"), at, found.Commands[c]->ChapterProcessData,
                     expected.Commands[c]->ChapterProcessData, binaryValue);
    }
  }

  QString endOf(const TChapterAtom &atom) const { return atom.EndText.isEmpty() ? m_noValue : atom.EndText; }
  QString skipTypeOf(const TChapterAtom &atom) const {
    return atom.ChapterSkipType < 0 ? m_noValue : QString::number(atom.ChapterSkipType);
  }
  // The track numbers a chapter is written with (empty ones are left out).
  QString tracksOf(const TChapterAtom &atom) const {
    QStringList numbers;
    for (const TChapterTrackNumber *track : atom.Tracks)
      if (!track->ChapterTrackNumber.trimmed().isEmpty())
        numbers.append(numberValue(track->ChapterTrackNumber));
    return numbers.isEmpty() ? m_noValue : numbers.join(QStringLiteral(", "));
  }

  TComparer &m_compare;
  const bool m_compareUids;
  // Looked up once: each of 10,000 chapters without an end or a skip type shows it.
  const QString m_noValue = GetMdlText(Mdl::NoValue);
};

// ---- Tags ---------------------------------------------------------------------------------------

class TTagsComparer {
public:
  explicit TTagsComparer(TComparer &compare) : m_compare(compare) {}

  void Model(const TMkTags &found, const TMkTags &expected) {
    const std::vector<const TTagClass *> shown = writtenTags(found);
    const std::vector<const TTagClass *> meant = writtenTags(expected);
    const auto holder = [] { return GetMdlText(Mdl::TheTagsElement); };
    if (!m_compare.Count(holder, tagNoun(), qsizetype(shown.size()), qsizetype(meant.size())))
      return;
    for (size_t t = 0; t < meant.size() && !m_compare.Differs(); ++t) tag(int(t) + 1, *shown[t], *meant[t]);
  }

private:
  // The tags of every source, in order, that a tags XML holds: those with a SimpleTag.
  static std::vector<const TTagClass *> writtenTags(const TMkTags &tags) {
    std::vector<const TTagClass *> written;
    for (const TTagsClass *source : tags)
      for (const TTagClass *tag : *source)
        if (tag->SimpleTags().Count() > 0)
          written.push_back(tag);
    return written;
  }

  void tag(int number, const TTagClass &found, const TTagClass &expected) {
    const auto place = [number] { return GetMdlText(Mdl::TagPlace).arg(number); };
    const TTargetsClass &shownTargets = *found.GetTargets();
    const TTargetsClass &meantTargets = *expected.GetTargets();
    m_compare.Value(QStringLiteral("TargetTypeValue"), place, typeValueOf(shownTargets),
                    typeValueOf(meantTargets));
    m_compare.Text(QStringLiteral("TargetType"), place, shownTargets.TargetType, meantTargets.TargetType);
    const bool webM = m_compare.Rules().WebM;
    m_compare.Value(QStringLiteral("Targets"), place, quoted(targetsOf(shownTargets, webM)),
                    quoted(targetsOf(meantTargets, webM)));
    simpleTags(place, {}, number, found.SimpleTags(), expected.SimpleTags());
  }

  void simpleTags(const TPlace &holder, std::vector<int> path, int tag,
                  const TOwnedList<TSimpleTagClass> &found, const TOwnedList<TSimpleTagClass> &expected) {
    if (!m_compare.Count(holder, elementNoun(QStringLiteral("SimpleTag")), found.Count(), expected.Count()))
      return;
    path.push_back(0);
    for (int i = 0; i < expected.Count() && !m_compare.Differs(); ++i) {
      path.back() = i + 1;
      simpleTag(path, tag, *found[i], *expected[i]);
    }
  }

  void simpleTag(const std::vector<int> &path, int tag, const TSimpleTagClass &found,
                 const TSimpleTagClass &expected) {
    const auto place = [&] { return GetMdlText(Mdl::SimpleTagOfTagPlace).arg(numberText(path)).arg(tag); };
    m_compare.Text(QStringLiteral("TagName"), place, found.Name, expected.Name);
    if (found.IsString != expected.IsString || found.Value != expected.Value)
      m_compare.Value(GetMdlText(Mdl::SimpleTagValue), place, valueOf(found), valueOf(expected));
    if (found.LanguageIETF != expected.LanguageIETF)
      language(place, found.LanguageIETF, expected.LanguageIETF);
    m_compare.Flag(QStringLiteral("TagDefault"), place, found.DefaultLanguage, expected.DefaultLanguage);
    if (!m_compare.Rules().WebM)
      simpleTags(place, path, tag, found, expected);
  }

  void language(const TPlace &place, const QString &found, const QString &expected) {
    if (!m_compare.Rules().LegacyLanguagesOnly && !m_compare.Rules().WebM) {
      m_compare.Value(QStringLiteral("TagLanguageIETF"), place, m_compare.Languages({found}),
                      m_compare.Languages({expected}), Qt::CaseInsensitive);
      return;
    }
    const QString shown = LegacyLanguageOfTag(found);
    m_compare.Value(QStringLiteral("TagLanguage"), place, quoted(shown),
                    quoted(m_compare.LegacyLanguage(expected, shown)));
  }

  // Matroska's default target type value is 50.
  static QString typeValueOf(const TTargetsClass &targets) {
    return targets.TargetTypeValue.trimmed().isEmpty() ? QStringLiteral("50")
                                                       : numberValue(targets.TargetTypeValue);
  }
  // The targets, in any order; of a WebM file's only the tracks.
  static QString targetsOf(const TTargetsClass &targets, bool webM) {
    static const char *const kinds[] = {"TagTrackUID", "TagEditionUID", "TagChapterUID", "TagAttachmentUID"};
    QStringList named;
    for (const TTargetClass *target : targets) {
      if (webM && target->Kind != tkTrackUID)
        continue;
      const char *kind = target->Kind >= 0 && target->Kind < 4 ? kinds[target->Kind] : "Target";
      named.append(QStringLiteral("%1 %2").arg(QLatin1String(kind), numberValue(target->UID)));
    }
    named.sort();
    return named.isEmpty() ? GetMdlText(Mdl::NoValue) : named.join(QStringLiteral(", "));
  }
  static QString valueOf(const TSimpleTagClass &simple) {
    return simple.IsString ? QStringLiteral("TagString ") + quoted(simple.Value)
                           : QStringLiteral("TagBinary ") + binaryValue(simple.Value);
  }

  TComparer &m_compare;
};

// ---- Reading ------------------------------------------------------------------------------------

// Every EditionEntry and ChapterAtom of a chapter XML in the reader's order (each edition, then
// its chapters depth first), and whether the XML gives its UID.
struct TGivenUids {
  std::vector<bool> Editions;
  std::vector<bool> Atoms;
};

void collectAtomUids(TXmlNodeRef parent, std::vector<bool> &atoms) {
  for (TXmlNodeRef node : parent.Nodes()) {
    if (!node.NameIs("ChapterAtom"))
      continue;
    atoms.push_back(node.HasChild("ChapterUID"));
    collectAtomUids(node, atoms);
  }
}

TGivenUids givenUids(const TXmlTree &document) {
  TGivenUids given;
  const TXmlNodeRef root = document.RootElement();
  if (!root)
    return given;
  // The reader takes every element of the root as an edition.
  for (TXmlNodeRef node : root.Nodes()) {
    if (node.IsComment())
      continue;
    given.Editions.push_back(node.HasChild("EditionUID"));
    collectAtomUids(node, given.Atoms);
  }
  return given;
}

// Forgets the UIDs the reader drew for chapters the XML gives none.
void forgetDrawnUids(TOwnedList<TChapterAtom> &atoms, const std::vector<bool> &given, size_t &next) {
  for (TChapterAtom *atom : atoms) {
    if (next < given.size() && !given[next])
      atom->ChapterUID.clear();
    ++next;
    forgetDrawnUids(atom->Chapters, given, next);
  }
}

std::unique_ptr<TMkTags> tagsOfXml(const QString &file, QString &errorText) {
  auto tags = std::make_unique<TMkTags>();
  errorText.clear();
  tags->LoadFromXML(file, false, errorText);
  return errorText.isEmpty() ? std::move(tags) : nullptr;
}

// What one part of the file is expected to hold after the write.
struct TExpectedPart {
  TWrittenPart::TKind Kind = TWrittenPart::Unknown;
  bool Checked = true;                    // false: left alone, and it did not read before the write either
  std::unique_ptr<TMkChapters> Chapters;  // Written or LeftAlone; null: none
  std::unique_ptr<TMkTags> Tags;
};

// Why a part of the file cannot be read: `unreadable` alone, or `unreadableBecause` with the
// reader's reason.
QString unreadable(Mdl unreadable, Mdl unreadableBecause, const TMatroska_Parser &reader) {
  const QString reason = reader.ErrorText.trimmed();
  return reason.isEmpty() ? GetMdlText(unreadable) : GetMdlText(unreadableBecause).arg(reason);
}

// Whether a part that the file does not hold is what the write meant.
bool noneMeant(const TExpectedPart &part) {
  return part.Kind == TWrittenPart::Unknown || part.Kind == TWrittenPart::Removed;
}

qsizetype tagCount(const TMkTags &tags) {
  qsizetype count = 0;
  for (const TTagsClass *source : tags) count += source->Count();
  return count;
}

// What the file holds, as read back; kept by the caller, who may let it go after answering.
struct TReadParts {
  TMkChapters Chapters;
  TMkTags Tags;
};

QString chaptersDifference(TMatroska_Parser &reader, const TExpectedPart &part, const TReadBackRules &rules,
                           TMkChapters &found) {
  if (!part.Checked || (!reader.ChaptersFound && noneMeant(part)))
    return {};
  if (reader.ChaptersFound && !reader.ReadChapters(found, false))
    return unreadable(Mdl::ChaptersInFileCannotBeRead, Mdl::ChaptersInFileCannotBeReadBecause, reader);
  switch (part.Kind) {
    case TWrittenPart::Unknown:
      return {};
    case TWrittenPart::Removed:
      return found.Count() == 0
                 ? QString()
                 : GetMdlText(Mdl::ChaptersNotRemoved).arg(counted(found.Count(), editionNoun()));
    case TWrittenPart::Written:
    case TWrittenPart::LeftAlone:
      break;
  }
  const TMkChapters none;
  return ChaptersDifference(part.Chapters ? *part.Chapters : none, found, rules);
}

QString tagsDifference(TMatroska_Parser &reader, const TExpectedPart &part, const TReadBackRules &rules,
                       TMkTags &found) {
  if (!part.Checked || (!reader.TagsFound && noneMeant(part)))
    return {};
  if (reader.TagsFound && !reader.ReadTags(found, false))
    return unreadable(Mdl::TagsInFileCannotBeRead, Mdl::TagsInFileCannotBeReadBecause, reader);
  switch (part.Kind) {
    case TWrittenPart::Unknown:
      return {};
    case TWrittenPart::Removed:
      return tagCount(found) == 0 ? QString()
                                  : GetMdlText(Mdl::TagsNotRemoved).arg(counted(tagCount(found), tagNoun()));
    case TWrittenPart::Written:
    case TWrittenPart::LeftAlone:
      break;
  }
  const TMkTags none;
  return TagsDifference(part.Tags ? *part.Tags : none, found, rules);
}

// A part the write left alone is compared with what it held before.
TReadBackRules rulesFor(const TExpectedPart &part, const TReadBackRules &rules) {
  TReadBackRules partRules = rules;
  if (part.Kind == TWrittenPart::LeftAlone)
    partRules.Expected = TReadBackRules::BeforeTheWrite;
  return partRules;
}

// The elements of a part, read in at once from the disk.
void readAheadFromDisk(TDiskReadFile &file, const std::vector<EBMLElement> &elements) {
  for (const EBMLElement &element : elements)
    if (element.Last >= element.Start)
      file.ReadAhead(element.Start, element.Last + 1);
}

// Reads the file back into `read` and compares its parts; `pastDamage` for a file that did not
// read as Matroska before the write either.
QString readBackDifference(const QString &file, const TExpectedPart &chapters, const TExpectedPart &tags,
                           const TReadBackRules &rules, bool pastDamage, TReadParts &read,
                           const std::shared_ptr<TDiskDrops> &drops = std::make_shared<TDiskDrops>()) {
  try {
    // Every byte of the file read is read from the disk.
    auto onDisk = std::make_unique<TDiskReadFile>(file, drops);
    TDiskReadFile &disk = *onDisk;
    TMatroska_Parser reader(std::move(onDisk), mpChapters | mpTags | (pastDamage ? mpRecover : 0));
    if (!reader.SegmentFound) {
      const QString reason = reader.ErrorText.trimmed();
      return reason.isEmpty() ? GetMdlText(Mdl::NoLongerReadsAsMatroska)
                              : GetMdlText(Mdl::NoLongerReadsAsMatroskaBecause).arg(reason);
    }
    if (chapters.Checked && reader.ChaptersFound)
      readAheadFromDisk(disk, reader.ChaptersElements);
    if (tags.Checked && reader.TagsFound)
      readAheadFromDisk(disk, reader.TagsElements);
    TReadBackRules fileRules = rules;
    // A WebM file holds less: mkvpropedit writes only what WebM has.
    fileRules.WebM = rules.WebM || reader.DocType == u"webm";
    const QString difference =
        chaptersDifference(reader, chapters, rulesFor(chapters, fileRules), read.Chapters);
    return difference.isEmpty() ? tagsDifference(reader, tags, rulesFor(tags, fileRules), read.Tags)
                                : difference;
  } catch (const std::exception &error) {
    return GetMdlText(Mdl::FileCouldNotBeReadBack).arg(QString::fromUtf8(error.what()));
  }
}

// The part as an XML file gives it. When this program cannot read the file, the error text: the
// part is then null and only has to read.
QString loadExpected(const TWrittenPart &part, bool chapters, TExpectedPart &expected) {
  if (part.Kind != TWrittenPart::Written)
    return {};
  QString errorText;
  if (chapters)
    expected.Chapters = ExpectedChaptersOfXml(part.File, errorText);
  else
    expected.Tags = tagsOfXml(part.File, errorText);
  if (!errorText.isEmpty())
    expected.Kind = TWrittenPart::Unknown;
  return errorText;
}

}  // namespace

QString ChaptersDifference(const TMkChapters &expected, const TMkChapters &found,
                           const TReadBackRules &rules) {
  TComparer compare(rules);
  const bool uidsStayed = expected.LoadNotes.isEmpty() && found.LoadNotes.isEmpty();
  TChaptersComparer(compare, uidsStayed).Set(found, expected);
  return compare.Difference();
}

QString TagsDifference(const TMkTags &expected, const TMkTags &found, const TReadBackRules &rules) {
  TComparer compare(rules);
  TTagsComparer(compare).Model(found, expected);
  return compare.Difference();
}

std::unique_ptr<TMkChapters> ExpectedChaptersOfXml(const QString &file, QString &errorText) {
  TXmlTree document;
  if (!document.ParseFile(file, errorText))
    return nullptr;
  const TGivenUids given = givenUids(document);
  auto chapters = std::make_unique<TMkChapters>();
  errorText = chapters->LoadFromXML(document, false, false);
  if (!errorText.isEmpty())
    return nullptr;
  for (int e = 0; e < chapters->Count(); ++e)
    if (size_t(e) < given.Editions.size() && !given.Editions[size_t(e)])
      chapters->GetEdition(e)->EditionUID.clear();
  size_t next = 0;
  for (TEditionEntry *edition : chapters->Editions) forgetDrawnUids(edition->Chapters, given.Atoms, next);
  return chapters;
}

QString MatroskaFileDifference(const QString &file, const QString &chaptersXml, const QString &tagsXml,
                               const TReadBackRules &rules) {
  TExpectedPart chapters;
  TExpectedPart tags;
  for (auto [xml, isChapters, part] :
       {std::tuple(chaptersXml, true, &chapters), std::tuple(tagsXml, false, &tags)}) {
    const TWrittenPart written{xml.isEmpty() ? TWrittenPart::Removed : TWrittenPart::Written, xml};
    part->Kind = written.Kind;
    if (const QString errorText = loadExpected(written, isChapters, *part); !errorText.isEmpty())
      return GetMdlText(Mdl::CannotBeReadBecause).arg(xml, errorText);
  }
  TReadParts read;
  return readBackDifference(file, chapters, tags, rules, false, read);
}

QString MatroskaFileReadProblem(const QString &file) {
  if (const QString unwritten = WriteOutToDisk(file); !unwritten.isEmpty())
    return unwritten;
  // Parts of an unknown kind: each must read, whatever it holds.
  const TExpectedPart chapters;
  const TExpectedPart tags;
  TReadParts read;
  return readBackDifference(file, chapters, tags, {}, false, read);
}

// ---- The check of one write -------------------------------------------------------------------

QString WriteOutToDisk(const QString &file) {
  const int descriptor = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0)
    return {};  // the reading says what keeps it from the file
  QString problem;
  // A file system that cannot sync (EINVAL) has nothing to write out.
  if (::fsync(descriptor) != 0 && errno != EINVAL && errno != EROFS)
    problem = GetMdlText(Mdl::CouldNotBeWrittenToDisk).arg(file, qt_error_string(errno));
  ::close(descriptor);
  return problem;
}

namespace {

// The bytes of the XML file a part is written from; 0 for one not written from a file.
qint64 writtenXmlBytes(const TWrittenPart &part) {
  return part.Kind == TWrittenPart::Written ? std::max<qint64>(QFileInfo(part.File).size(), 0) : 0;
}

// The top-level elements a write is to leave alone.
std::vector<uint32_t> leftAloneIds(const TWrittenContent &content) {
  std::vector<uint32_t> ids;
  if (content.RestLeftAlone) {
    ids = {mkvid::idInfo, mkvid::idTracks, mkvid::idCues};
    if (!content.ChangesAttachments)
      ids.push_back(mkvid::idAttachments);
  }
  if (content.Chapters.Kind == TWrittenPart::LeftAlone)
    ids.push_back(mkvid::idChapters);
  if (content.Tags.Kind == TWrittenPart::LeftAlone)
    ids.push_back(mkvid::idTags);
  return ids;
}

}  // namespace

struct TWrittenMatroskaCheck::TExpected {
  TExpectedPart Chapters;
  TExpectedPart Tags;
  // The reader's thread reads the XML files being written beside the write, then waits for
  // the write's end: given true it reads the file back and answers, given false it ends.
  std::promise<bool> ReadBack;
  std::promise<QString> Answer;
  std::future<void> Reader;
  // Shared by the readers of the read-back.
  const std::shared_ptr<TDiskDrops> Drops = std::make_shared<TDiskDrops>();
};

TWrittenMatroskaCheck::TWrittenMatroskaCheck(const QString &file, const TWrittenContent &content)
    : m_file(file), m_expected(std::make_unique<TExpected>()) {
  m_rules.LegacyLanguagesOnly = MKVToolNixNoLanguageIETF();
  m_expected->Chapters.Kind = content.Chapters.Kind;
  m_expected->Tags.Kind = content.Tags.Kind;
  // What the write leaves alone is read now; a file that does not read without damage now is
  // read back past it, and what did not read now is not asked of it then.
  try {
    // Only the parts left alone: looking for a part that the SeekHead does not name walks every
    // cluster.
    TMatroska_Parser before(file, (content.Chapters.Kind == TWrittenPart::LeftAlone ? mpChapters : 0) |
                                      (content.Tags.Kind == TWrittenPart::LeftAlone ? mpTags : 0));
    // A file the write makes must read without damage.
    m_readBefore = before.SegmentFound || !QFileInfo::exists(file);
    if (content.Chapters.Kind == TWrittenPart::LeftAlone && before.ChaptersFound) {
      m_expected->Chapters.Chapters = std::make_unique<TMkChapters>();
      m_expected->Chapters.Checked = before.ReadChapters(*m_expected->Chapters.Chapters, false);
    }
    if (content.Tags.Kind == TWrittenPart::LeftAlone && before.TagsFound) {
      m_expected->Tags.Tags = std::make_unique<TMkTags>();
      m_expected->Tags.Checked = before.ReadTags(*m_expected->Tags.Tags, false);
    }
  } catch (const std::exception &) {
    m_readBefore = false;
  }
  if (m_readBefore) {
    m_leftAloneIds = leftAloneIds(content);
    if (!m_leftAloneIds.empty())
      m_layoutBefore = ReadSegmentLayout(file, m_leftAloneIds);
  }
  if (!m_readBefore)
    m_expected->Chapters.Checked = m_expected->Chapters.Kind != TWrittenPart::LeftAlone;
  if (!m_readBefore)
    m_expected->Tags.Checked = m_expected->Tags.Kind != TWrittenPart::LeftAlone;
  if (content.Chapters.Kind != TWrittenPart::Written && content.Tags.Kind != TWrittenPart::Written)
    return;
  TExpected *expected = m_expected.get();
  const auto load = [expected, chapters = content.Chapters, tags = content.Tags] {
    try {
      loadExpected(chapters, true, expected->Chapters);
      loadExpected(tags, false, expected->Tags);
    } catch (const std::exception &) {
      expected->Chapters.Kind = expected->Chapters.Chapters ? expected->Chapters.Kind : TWrittenPart::Unknown;
      expected->Tags.Kind = expected->Tags.Tags ? expected->Tags.Kind : TWrittenPart::Unknown;
    }
  };
  // What the read-back builds takes about three times the bytes of the XML it was written from.
  const qint64 writtenXml = writtenXmlBytes(content.Chapters) + writtenXmlBytes(content.Tags);
  // The write takes longer than reading what it writes. The file is read back on the same
  // thread, in memory made ready while the write runs: the memory the XML's tree gave back and
  // the room for the rest, so that reading 10,000 chapters back takes no fresh pages once the
  // write has ended. Both sets are let go only after the answer, which need not wait for that.
  try {
    expected->Reader = std::async(
        std::launch::async, [expected, load, writtenXml, readBack = expected->ReadBack.get_future(), file,
                             rules = m_rules, pastDamage = !m_readBefore]() mutable {
          load();
          MakeRoomReady(size_t(3 * writtenXml));
          if (!readBack.get())
            return;
          auto read = std::make_shared<TReadParts>();
          try {
            expected->Answer.set_value(readBackDifference(file, expected->Chapters, expected->Tags, rules,
                                                          pastDamage, *read, expected->Drops));
          } catch (...) {
            expected->Answer.set_exception(std::current_exception());
          }
          LetGoBeside([read, chapters = std::shared_ptr<TMkChapters>(std::move(expected->Chapters.Chapters)),
                       tags = std::shared_ptr<TMkTags>(std::move(expected->Tags.Tags))] {});
        });
  } catch (const std::system_error &) {
    load();  // without a thread to spare, now; the file is then read back on the write's thread
  }
}

TWrittenMatroskaCheck::~TWrittenMatroskaCheck() {
  letReaderGo(false);
  if (m_expected && m_expected->Reader.valid())
    m_expected->Reader.wait();
}

// Tells the reader's thread, once, whether to read the file back.
bool TWrittenMatroskaCheck::letReaderGo(bool readBack) {
  if (!m_expected || !m_expected->Reader.valid() || m_readerLetGo)
    return false;
  m_readerLetGo = true;
  m_expected->ReadBack.set_value(readBack);
  return true;
}

QString TWrittenMatroskaCheck::Difference() {
  if (const QString unwritten = WriteOutToDisk(m_file); !unwritten.isEmpty())
    return unwritten;
  // What was left alone is read from the disk beside the parts that were written: each read
  // waits on the disk, and the two together keep it busy.
  std::future<TSegmentLayout> layoutAfter;
  if (m_layoutBefore.Read) {
    try {
      layoutAfter =
          std::async(std::launch::async, [file = m_file, ids = m_leftAloneIds, drops = m_expected->Drops] {
            TDiskReadFile onDisk(file, drops);
            return ReadSegmentLayout(onDisk, ids);
          });
    } catch (const std::system_error &) {
      // without a thread to spare, after the parts
    }
  }
  QString difference;
  if (letReaderGo(true)) {
    difference = m_expected->Answer.get_future().get();
  } else {
    TReadParts read;
    difference = readBackDifference(m_file, m_expected->Chapters, m_expected->Tags, m_rules, !m_readBefore,
                                    read, m_expected->Drops);
  }
  if (!difference.isEmpty() || !m_layoutBefore.Read)
    return difference;
  TSegmentLayout after;
  if (layoutAfter.valid()) {
    after = layoutAfter.get();
  } else {
    TDiskReadFile onDisk(m_file, m_expected->Drops);
    after = ReadSegmentLayout(onDisk, m_leftAloneIds);
  }
  return LeftAloneDifference(m_layoutBefore, after, m_leftAloneIds);
}

}  // namespace quillon
