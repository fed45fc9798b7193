// Matroska chapter XML: reading a document into a chapter set, writing a set out as a file or
// a string, and reading only the chapter names of a file.
#include "model/base/ModelTexts.h"
#include "model/base/TextFiles.h"
#include "model/chapters/DisplayLanguages.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/language/LanguageCodes.h"
#include "model/time/TimeTexts.h"
#include "model/xml/XmlBinary.h"
#include "model/xml/XmlCharacters.h"
#include "model/xml/XmlDigest.h"
#include "model/xml/XmlTree.h"
#include "model/xml/XmlUnreadParts.h"
#include "model/xml/XmlWriter.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <future>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <vector>

namespace quillon {

namespace {

const QString kDoctypeComment = QStringLiteral(R"( <!DOCTYPE Chapters SYSTEM "matroskachapters.dtd"> )");

// Booleans are read leniently: a number (nonzero is true) or the words true and false.
bool readBoolean(TXmlNodeRef node, bool defaultValue) {
  if (!node)
    return defaultValue;
  if (const std::optional<std::string_view> plain = node.PlainText(); plain && plain->size() == 1) {
    if (*plain == "0")
      return false;
    if (*plain == "1")
      return true;
  }
  const QString text = node.Text().trimmed();
  bool isNumber = false;
  const qlonglong number = text.toLongLong(&isNumber);
  if (isNumber)
    return number != 0;
  if (text.compare(u"true", Qt::CaseInsensitive) == 0)
    return true;
  if (text.compare(u"false", Qt::CaseInsensitive) == 0)
    return false;
  return defaultValue;
}

QString childText(TXmlNodeRef parent, std::string_view name) {
  return parent.FirstChild(name).Text();
}

// The comments directly before a node among its siblings, in document order, joined by a blank.
QString commentsBefore(TXmlNodeRef node) {
  TXmlNodeRef previous = node.PreviousNode();
  if (!previous || !previous.IsComment())
    return {};
  QStringList texts;
  for (; previous && previous.IsComment(); previous = previous.PreviousNode()) texts.prepend(previous.Text());
  return texts.join(u' ');
}

// The usual shape of a chapter time, HH:MM:SS.nnnnnnnnn with two to six digits of hours, which
// is always a time: its value, told from the text as written without making a string; nothing
// for any other shape.
std::optional<int64_t> plainNanosecondTime(std::string_view text) {
  const size_t hours = text.size() >= 16 ? text.size() - 16 : 0;
  if (hours < 2 || hours > 6 || text[hours] != ':' || text[hours + 3] != ':' || text[hours + 6] != '.' ||
      text[hours + 1] > '5' || text[hours + 4] > '5')
    return std::nullopt;
  bool digits = true;
  const auto number = [&](size_t from, size_t to) {
    int64_t value = 0;
    for (size_t i = from; i < to; ++i) {
      const unsigned digit = unsigned(text[i]) - unsigned('0');
      if (digit > 9)
        digits = false;
      else
        value = value * 10 + int64_t(digit);
    }
    return value;
  };
  const int64_t seconds =
      (number(0, hours) * 60 + number(hours + 1, hours + 3)) * 60 + number(hours + 4, hours + 6);
  const int64_t ns = seconds * 1000000000 + number(hours + 7, text.size());
  return digits ? std::optional<int64_t>(ns) : std::nullopt;
}

// A time element into the chapter's start or end: the exact 9-digit form is kept as it is, any
// other shape converted to it. False when the text is no time (blanks around it are layout).
bool readTime(TChapterAtom *atom, TXmlNodeRef node, bool isEnd) {
  if (!node)
    return true;
  // The usual shape is the exact form: its text and value are taken from the document as they
  // stand, without the string conversions of the general way.
  const std::optional<std::string_view> plain = node.PlainText();
  if (const std::optional<int64_t> ns = plain ? plainNanosecondTime(*plain) : std::nullopt) {
    QString text = QString::fromLatin1(plain->data(), qsizetype(plain->size()));
    if (isEnd) {
      atom->EndText = std::move(text);
      atom->EndNs = *ns;
    } else {
      atom->StartText = std::move(text);
      atom->StartNs = *ns;
    }
    return true;
  }
  const QString text = node.Text().trimmed();
  const std::optional<int64_t> ns = ParseTimeText(text);
  if (!ns)
    return false;
  const QString nineDigits =
      IsExactTimeFormat(text, TimeFormat::Nanos) ? text : NsToTime(TimeFormat::Nanos, *ns);
  isEnd ? atom->SetEndText(nineDigits) : atom->SetStartText(nineDigits);
  return true;
}

QString linePrefix(TXmlNodeRef node) {
  const int line = node.Line();
  return line > 0 ? GetMdlText(Mdl::LinePrefix).arg(line) : QString();
}

// The text of a UID element as written, blanks around it left out: they are layout, as mkvmerge
// reads it. `copy` holds the text when it had to be decoded.
std::string_view uidDigits(TXmlNodeRef node, QByteArray &copy) {
  std::string_view text;
  if (const std::optional<std::string_view> plain = node.PlainText()) {
    text = *plain;
  } else {
    copy = node.Text().toUtf8();
    text = std::string_view(copy.constData(), size_t(copy.size()));
  }
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A UID is a decimal number from 1 to 2^64 - 1 (leading zeros allowed); nothing for any other
// text.
std::optional<uint64_t> uidValueOf(std::string_view digits) {
  if (digits.empty())
    return std::nullopt;
  uint64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9' || __builtin_mul_overflow(value, 10u, &value) ||
        __builtin_add_overflow(value, uint64_t(c - '0'), &value))
      return std::nullopt;
  }
  return value ? std::optional<uint64_t>(value) : std::nullopt;
}

// The value of a UID element.
std::optional<uint64_t> uidValue(TXmlNodeRef node) {
  QByteArray copy;
  return uidValueOf(uidDigits(node, copy));
}

// A UID's value as the set keeps it, in decimal without leading zeros: the digits as written
// when they have none.
QString uidTextOf(std::string_view digits, uint64_t value) {
  return digits.front() != '0' ? QString::fromLatin1(digits.data(), qsizetype(digits.size()))
                               : QString::number(value);
}

// A checked UID element's value as the set keeps it.
QString uidText(TXmlNodeRef node) {
  QByteArray copy;
  const std::string_view digits = uidDigits(node, copy);
  const std::optional<uint64_t> value = uidValueOf(digits);
  return value ? uidTextOf(digits, *value) : QString();
}

// A flag element: 0 or 1, or the words false and true; nothing for any other text.
std::optional<bool> flagValue(TXmlNodeRef node) {
  if (const std::optional<std::string_view> plain = node.PlainText(); plain && plain->size() == 1) {
    if (*plain == "0")
      return false;
    if (*plain == "1")
      return true;
  }
  const QString text = node.Text().trimmed();
  bool isNumber = false;
  const qlonglong number = text.toLongLong(&isNumber);
  if (isNumber)
    return number == 0 || number == 1 ? std::optional<bool>(number == 1) : std::nullopt;
  if (text.compare(u"true", Qt::CaseInsensitive) == 0)
    return true;
  if (text.compare(u"false", Qt::CaseInsensitive) == 0)
    return false;
  return std::nullopt;
}

QString quotedForMessage(TXmlNodeRef node) {
  QString text = node.Text().trimmed();
  if (text.size() > 40)
    text = text.left(40) + QStringLiteral("...");
  return u'"' + text + u'"';
}

// The format attribute of a binary element, when it has one.
std::optional<QString> binaryFormat(TXmlNodeRef node) {
  return node.Attribute("format");
}

// The binary data of an element as hex digits, read as mkvmerge reads it (see XmlBinaryAsHex);
// nothing, with the reason in `problem`, for data mkvmerge refuses.
// `fixedSize`: the bytes an element of a size the format fixes holds (0: any size).
std::optional<QString> binaryText(TXmlNodeRef node, QString &problem, qsizetype fixedSize = 0) {
  QString why;
  std::optional<QString> hex = fixedSize > 0
                                   ? XmlFixedSizeBinaryAsHex(binaryFormat(node), node.Text(), fixedSize, why)
                                   : XmlBinaryAsHex(binaryFormat(node), node.Text(), why);
  if (!hex)
    problem =
        linePrefix(node) + GetMdlText(Mdl::ElementCannotBeRead).arg(node.Name(), quotedForMessage(node), why);
  return hex;
}

// The children of `node` the layout does not give it (all but `known`), and its attributes.
void noteUnknownChildren(TXmlNodeRef node, std::initializer_list<std::string_view> known,
                         TXmlUnreadParts &unread) {
  unread.Attributes(node);
  for (TXmlNodeRef child : node.Nodes()) {
    if (!child.IsElement())
      continue;
    const std::string_view name = child.RawName();
    if (std::none_of(known.begin(), known.end(), [&](std::string_view k) { return SameName(name, k); }))
      unread.Element(child, node);
  }
}

// Reads a ChapterProcess; the problem found, or empty.
QString readProcess(TChapterAtom *atom, TXmlNodeRef node, const QString &comment, TXmlUnreadParts &unread) {
  TChapterProcess *process = atom->AddProcess(QStringLiteral("0"), QString());
  process->Comment = comment;
  QString problem;
  noteUnknownChildren(node, {"ChapterProcessCodecID", "ChapterProcessPrivate", "ChapterProcessCommand"},
                      unread);
  if (const TXmlNodeRef codec = node.FirstChild("ChapterProcessCodecID")) {
    unread.TextElement(codec);
    process->ChapterProcessCodecID = codec.Text();
  }
  if (const TXmlNodeRef privateData = node.FirstChild("ChapterProcessPrivate")) {
    unread.TextElement(privateData, {"format"});
    const std::optional<QString> hex = binaryText(privateData, problem);
    if (!hex)
      return problem;
    process->ChapterProcessPrivate = *hex;
  }
  for (TXmlNodeRef child : node.Nodes()) {
    if (!child.NameIs("ChapterProcessCommand"))
      continue;
    TChapterProcessCommand *command = process->AddCommand(QStringLiteral("2"), QString());
    command->Comment = commentsBefore(child);
    noteUnknownChildren(child, {"ChapterProcessTime", "ChapterProcessData"}, unread);
    if (const TXmlNodeRef time = child.FirstChild("ChapterProcessTime")) {
      unread.TextElement(time);
      command->ChapterProcessTime = time.Text();
    }
    if (const TXmlNodeRef data = child.FirstChild("ChapterProcessData")) {
      unread.TextElement(data, {"format"});
      const std::optional<QString> hex = binaryText(data, problem);
      if (!hex)
        return problem;
      command->ChapterProcessData = hex->toLower();
    }
  }
  return {};
}

// Builds the chapters straight from the parsed document, looking at each edition and chapter
// for what a file must not hold before reading it; a problem stops the reading, and the caller
// keeps the set as it was. Each problem names the element's line and its edition or chapter: a
// chapter number "2.1" is the first chapter inside the second.
class ChapterXmlReader {
public:
  // The elements of the editions and of the chapters read, in document order.
  std::vector<TXmlNodeRef> EditionNodes;
  std::vector<TXmlNodeRef> AtomNodes;
  // What the layout does not have, named for the load's message.
  TXmlUnreadParts Unread;
  // Language elements read as another text or left out, named for the load's message.
  TLanguageNotes LanguageNotes;

  // Reads the editions of `root` into `staged` (a set that does not renumber), the first one
  // numbered `firstIndex`; the problem found, or empty.
  QString ReadEditions(TXmlNodeRef root, int firstIndex, bool lastEndAsDuration, TMkChapters &staged) {
    QStringList pending;
    Unread.Attributes(root);
    for (TXmlNodeRef node : root.Nodes()) {
      if (node.IsComment()) {
        pending.append(node.Text());
        continue;
      }
      ++m_edition;
      m_path.clear();
      const auto place = [&] { return GetMdlText(Mdl::EditionPlace).arg(m_edition); };
      Children<std::size(kEditionSingles)> children;
      if (QString problem = checkChildren(node, kEditionSingles, {"EditionDisplay"}, place, children);
          !problem.isEmpty())
        return problem;
      for (const TXmlNodeRef single : children.singles)
        if (single)
          Unread.TextElement(single);
      const auto [uid, hidden, isDefault, ordered] =
          std::tuple(children.singles[0], children.singles[1], children.singles[2], children.singles[3]);
      if (uid && !uidValue(uid))
        return uidProblem(uid, place);
      if (!children.atoms)
        return linePrefix(node) + GetMdlText(Mdl::PlaceHasNoChapterAtom).arg(place());

      TEditionEntry *edition = staged.AddEdition(firstIndex + staged.Count(), false, false, false, 0);
      EditionNodes.push_back(node);
      edition->Comment = pending.join(u' ');
      pending.clear();
      if (uid)
        edition->EditionUID = uidText(uid);
      edition->EditionFlagHidden = readBoolean(hidden, false);
      edition->EditionFlagDefault = readBoolean(isDefault, false);
      edition->EditionFlagOrdered = readBoolean(ordered, false);
      for (TXmlNodeRef child : node.Nodes()) {
        if (!child.NameIs("EditionDisplay"))
          continue;
        noteUnknownChildren(child, {"EditionString", "EditionLanguageIETF"}, Unread);
        if (const TXmlNodeRef string = child.FirstChild("EditionString"))
          Unread.TextElement(string);
        TEditionDisplay *display = edition->AddDisplay(childText(child, "EditionString"));
        for (TXmlNodeRef language : child.Nodes())
          if (language.NameIs("EditionLanguageIETF")) {
            Unread.TextElement(language);
            const QString tag = language.Text();
            if (tag.isEmpty())
              LanguageNotes.ElementRead(language.Line(), GetMdlText(Mdl::TheEditionPlace).arg(m_edition),
                                        language.Name(), tag, QString());
            display->AddLanguageIETF(tag);
          }
      }
      int64_t lastEnd = 0;
      if (QString problem = ReadAtoms(node, *edition, edition->Chapters, lastEnd); !problem.isEmpty())
        return problem;
      if (lastEndAsDuration)
        edition->SetDurationNs(edition->Chapters.IsEmpty() ? 0 : lastEnd);
    }
    return {};
  }

private:
  static constexpr std::string_view kEditionSingles[] = {"EditionUID", "EditionFlagHidden",
                                                         "EditionFlagDefault", "EditionFlagOrdered"};
  // The elements of a chapter that may stand once; the reading takes them by these places.
  static constexpr std::string_view kAtomSingles[] = {
      "ChapterUID",           "ChapterTimeStart",   "ChapterTimeEnd",    "ChapterStringUID",
      "ChapterFlagHidden",    "ChapterFlagEnabled", "ChapterSegmentUID", "ChapterSegmentEditionUID",
      "ChapterPhysicalEquiv", "ChapterTrack",       "ChapterSkipType"};
  enum AtomSingle {
    kUid,
    kStart,
    kEnd,
    kStringUid,
    kHidden,
    kEnabled,
    kSegmentUid,
    kSegmentEditionUid,
    kPhysicalEquiv,
    kTrack,
    kSkipType
  };

  // The children of an edition or chapter that may stand once, whether it holds chapters, and
  // its first ChapterDisplay or ChapterProcess.
  template <size_t N>
  struct Children {
    TXmlNodeRef singles[N];
    bool atoms = false;
    TXmlNodeRef displayOrProcess;
  };

  // An element that may stand once stands once (mkvmerge refuses a second one, and reading
  // would drop it), and a flag among them is a flag. Children that are neither these, nor
  // chapters, nor `others`, and the parent's attributes, are named as not read.
  template <size_t N, typename Place>
  QString checkChildren(TXmlNodeRef parent, const std::string_view (&names)[N],
                        std::initializer_list<std::string_view> others, const Place &place,
                        Children<N> &children) {
    Unread.Attributes(parent);
    for (TXmlNodeRef child : parent.Nodes()) {
      const std::string_view name = child.RawName();
      if (SameName(name, "ChapterAtom")) {
        children.atoms = true;
        continue;
      }
      size_t i = 0;
      while (i < N && !SameName(name, names[i])) ++i;
      if (i == N) {
        if (!children.displayOrProcess &&
            (SameName(name, "ChapterDisplay") || SameName(name, "ChapterProcess")))
          children.displayOrProcess = child;
        if (child.IsElement() && std::none_of(others.begin(), others.end(),
                                              [&](std::string_view other) { return SameName(name, other); }))
          Unread.Element(child, parent);
        continue;
      }
      if (children.singles[i])
        return linePrefix(child) + GetMdlText(Mdl::PlaceHasSecondElement).arg(place(), child.Name());
      children.singles[i] = child;
      if (name.find("Flag") != std::string_view::npos && !flagValue(child))
        return linePrefix(child) +
               GetMdlText(Mdl::ElementOfPlaceNoFlag).arg(child.Name(), quotedForMessage(child), place());
    }
    return {};
  }

  template <typename Place>
  static QString uidProblem(TXmlNodeRef uid, const Place &place) {
    return linePrefix(uid) +
           GetMdlText(Mdl::ElementOfPlaceNoUid)
               .arg(uid.Name(), quotedForMessage(uid), place(), GetMdlText(Mdl::UidNumberRange));
  }

  // Reads the "ChapterAtom" children of parent into `atoms`, `lastEnd` the end of the last one.
  // Every chapter needs a start, and a start or end that is no time must not become 00:00:00
  // silently (an ordered edition would lose its timeline). A UID given twice is kept here and
  // renewed once the whole file is read (RenewDuplicateUIDs).
  QString ReadAtoms(TXmlNodeRef parent, const TEditionEntry &edition, TOwnedList<TChapterAtom> &atoms,
                    int64_t &lastEnd) {
    m_path.push_back(0);
    for (TXmlNodeRef node : parent.Nodes()) {
      if (!node.NameIs("ChapterAtom"))
        continue;
      ++m_path.back();
      // Named only for a problem: most files have none.
      const auto place = [&] {
        QStringList number;
        for (const int k : m_path) number.append(QString::number(k));
        return GetMdlText(Mdl::ChapterOfEditionPlace).arg(number.join(u'.')).arg(m_edition);
      };
      Children<std::size(kAtomSingles)> fields;
      if (QString problem =
              checkChildren(node, kAtomSingles, {"ChapterDisplay", "ChapterProcess"}, place, fields);
          !problem.isEmpty())
        return problem;
      noteUnknownInFields(fields);
      const TXmlNodeRef uid = fields.singles[kUid];
      if (!fields.singles[kStart])
        return linePrefix(node) + GetMdlText(Mdl::PlaceHasNoChapterTimeStart).arg(place());
      auto made = std::make_unique<TChapterAtom>();
      for (const auto &[time, isEnd] :
           {std::pair(fields.singles[kStart], false), std::pair(fields.singles[kEnd], true)}) {
        if (!readTime(made.get(), time, isEnd))
          return linePrefix(time) +
                 GetMdlText(Mdl::ElementOfPlaceNoTime).arg(time.Name(), quotedForMessage(time), place());
      }
      QString uidText;
      if (uid) {
        QByteArray copy;
        const std::string_view digits = uidDigits(uid, copy);
        const std::optional<uint64_t> value = uidValueOf(digits);
        if (!value)
          return uidProblem(uid, place);
        uidText = uidTextOf(digits, *value);
      }

      made->OrderedEdition = edition.EditionFlagOrdered;
      // A chapter without a ChapterUID gets a new random one.
      made->ChapterUID = uid ? uidText : NewChapterUID();
      TChapterAtom *atom = atoms.Add(std::move(made));
      AtomNodes.push_back(node);
      atom->Comment = commentsBefore(node);
      if (QString problem = ReadAtomFields(atom, fields); !problem.isEmpty())
        return problem;
      lastEnd = atom->EndNs;
      if (fields.atoms) {
        int64_t nestedEnd = 0;
        if (QString problem = ReadAtoms(node, edition, atom->Chapters, nestedEnd); !problem.isEmpty())
          return problem;
      }
    }
    m_path.pop_back();
    return {};
  }

  // What the chapter's single fields hold beyond their text (ChapterTrack beyond its numbers).
  void noteUnknownInFields(const Children<std::size(kAtomSingles)> &fields) {
    for (size_t i = 0; i < std::size(kAtomSingles); ++i) {
      const TXmlNodeRef field = fields.singles[i];
      if (!field)
        continue;
      if (i == kTrack) {
        noteUnknownChildren(field, {"ChapterTrackNumber"}, Unread);
        for (TXmlNodeRef number : field.Nodes())
          if (number.NameIs("ChapterTrackNumber"))
            Unread.TextElement(number);
      } else if (i == kSegmentUid) {
        Unread.TextElement(field, {"format"});
      } else {
        Unread.TextElement(field);
      }
    }
  }

  // The fields of a chapter; the problem found, or empty.
  QString ReadAtomFields(TChapterAtom *atom, const Children<std::size(kAtomSingles)> &fields) {
    const auto field = [&](AtomSingle single) { return fields.singles[single]; };
    atom->ChapterStringUID = field(kStringUid).Text();
    if (const TXmlNodeRef segmentUid = field(kSegmentUid)) {
      QString problem;
      const std::optional<QString> hex = binaryText(segmentUid, problem, kSegmentUidBytes);
      if (!hex)
        return problem;
      atom->ChapterSegmentUID = *hex;
    }
    atom->ChapterSegmentEditionUID = field(kSegmentEditionUid).Text();
    atom->ChapterPhysicalEquiv = field(kPhysicalEquiv).Text();
    if (const TXmlNodeRef skipType = field(kSkipType)) {
      bool ok = false;
      const int value = skipType.Text().trimmed().toInt(&ok);
      atom->ChapterSkipType = ok ? value : -1;
    }
    atom->ChapterFlagHidden = readBoolean(field(kHidden), false);
    atom->ChapterFlagEnabled = readBoolean(field(kEnabled), true);

    for (TXmlNodeRef child : field(kTrack).Nodes())
      if (child.NameIs("ChapterTrackNumber"))
        atom->AddTrack(child.Text())->Comment = commentsBefore(child);
    for (TXmlNodeRef child = fields.displayOrProcess; child; child = child.NextNode()) {
      const std::string_view name = child.RawName();
      if (SameName(name, "ChapterProcess")) {
        if (QString problem = readProcess(atom, child, commentsBefore(child), Unread); !problem.isEmpty())
          return problem;
      } else if (SameName(name, "ChapterDisplay")) {
        ReadDisplay(atom, child);
      }
    }
    return {};
  }

  void ReadDisplay(TChapterAtom *atom, TXmlNodeRef node) {
    TChapterDisplay *display = atom->Displays.Add(std::make_unique<TChapterDisplay>());
    const bool first = atom->Displays.Count() == 1;
    // The language elements as written, each after a letter for its kind, while all of them are
    // plain texts: displays in a row mostly repeat the last ones, whose tags are then taken
    // without making a string.
    m_languageKey.clear();
    bool plainLanguages = true;
    Unread.Attributes(node);
    for (TXmlNodeRef child : node.Nodes()) {
      const char kind = languageKind(child.RawName());
      if (kind)
        Unread.TextElement(child);
      else if (child.IsElement())
        Unread.Element(child, node);
      if (kind == 's') {
        display->ChapterString = child.Text();
        if (first)
          atom->Name = display->ChapterString;
      } else if (kind && plainLanguages) {
        const std::optional<std::string_view> plain = child.PlainText();
        plainLanguages = plain.has_value();
        if (plain) {
          m_languageKey += kind;
          m_languageKey.append(*plain);
          m_languageKey += '\0';
        }
      }
    }
    if (plainLanguages && m_lastLanguages && m_languageKey == m_lastLanguageKey) {
      display->LanguagesIETF = *m_lastLanguages;
      noteFindings(node, m_lastFindings);
      return;
    }
    TDisplayLanguageElements elements;
    for (TXmlNodeRef child : node.Nodes()) {
      switch (languageKind(child.RawName())) {
        case 'l':
          elements.Languages.append(child.Text());
          break;
        case 'c':
          elements.Countries.append(child.Text());
          break;
        case 'i':
          elements.LanguagesIETF.append(child.Text());
          break;
        default:
          break;
      }
    }
    const TLanguageElementFindings &findings = m_languages.Read(elements, *display);
    noteFindings(node, findings);
    if (plainLanguages) {
      m_lastLanguageKey.swap(m_languageKey);
      m_lastLanguages = display->LanguagesIETF;
      m_lastFindings = findings;
    } else {
      m_lastLanguages.reset();
    }
  }

  // The language elements of a display that were read as another text or left out.
  void noteFindings(TXmlNodeRef display, const TLanguageElementFindings &findings) {
    if (findings.isEmpty())
      return;
    QStringList number;
    for (const int k : m_path) number.append(QString::number(k));
    const QString place = GetMdlText(Mdl::TheChapterOfEditionPlace).arg(number.join(u'.')).arg(m_edition);
    for (const TLanguageElementFinding &finding : findings) {
      // The line of the element itself, where the display spans several.
      int line = display.Line();
      for (TXmlNodeRef child : display.Nodes())
        if (child.IsElement() && child.Name() == finding.Element && child.Text() == finding.Written) {
          line = child.Line();
          break;
        }
      LanguageNotes.ElementRead(line, place, finding.Element, finding.Written, finding.ReadAs);
    }
  }

  // 's' for the ChapterString of a display, 'l', 'c' and 'i' for its language elements.
  static char languageKind(std::string_view name) {
    return SameName(name, "ChapterString")      ? 's'
           : SameName(name, "ChapterLanguage")  ? 'l'
           : SameName(name, "ChapterCountry")   ? 'c'
           : SameName(name, "ChapLanguageIETF") ? 'i'
                                                : 0;
  }

  int m_edition = 0;
  std::vector<int> m_path;  // the number of the chapter looked at, level by level
  TDisplayLanguages m_languages;
  std::string m_languageKey;
  std::string m_lastLanguageKey;
  std::optional<QStringList> m_lastLanguages;  // the tags of m_lastLanguageKey
  TLanguageElementFindings m_lastFindings;     // and what Read said of its elements
};

// Replaces what XML comments may not hold: "--" anywhere and "-" at the end.
QString safeComment(QString text) {
  text.replace(QStringLiteral("--"), QStringLiteral("__"));
  if (text.endsWith(u'-'))
    text[text.size() - 1] = u'_';
  return text;
}

// Characters XML 1.0 can carry, surrogates aside.
bool isXmlCharacter(char16_t c) {
  return c >= 0x20 ? (c != 0xFFFE && c != 0xFFFF) : (c == 0x9 || c == 0xA || c == 0xD);
}

// Whether a text needs no cleaning: no surrogate (paired ones are looked at by xmlSafe) and
// nothing barred, as nearly every text.
bool isXmlClean(QStringView text) {
  if (IsPlainXmlText(text))
    return true;
  const char16_t *chars = text.utf16();
  return std::all_of(chars, chars + text.size(), [](char16_t c) {
    return c < 0xD800 ? isXmlCharacter(c) : c >= 0xE000 && isXmlCharacter(c);
  });
}

// Texts from other sources may hold characters that XML 1.0 cannot carry; they are left out
// rather than producing a file no reader accepts.
QString xmlSafe(const QString &text) {
  if (isXmlClean(text))
    return text;
  QString result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      result += c;
      result += text[++i];
    } else if (!c.isSurrogate() && isXmlCharacter(c.unicode())) {
      result += c;
    }
  }
  return result;
}

// Top-level atoms [First, End) of an edition.
struct TAtomRun {
  int Edition = 0;
  int First = 0;
  int End = 0;
};

// Writes into a TXmlWriter, or into a TXmlDigest for the fingerprint of the same document. The
// lean form leaves out the flags that hold Matroska's default values.
template <class Xml>
class ChapterXmlWriter {
public:
  // A writer of a document keeps the legacy languages it writes in the displays, as a save is
  // to; a fingerprint (`fillDisplays` false) leaves the set untouched, so that it can be taken
  // on another thread while the window reads the set.
  ChapterXmlWriter(Xml &xml, bool withComments, bool lean = false, bool fillDisplays = true)
      : m_xml(xml), m_withComments(withComments), m_lean(lean), m_fillDisplays(fillDisplays) {}

  void Write(const TMkChapters &set) {
    m_xml.setAutoFormatting(true);
    m_xml.setAutoFormattingIndent(2);
    m_xml.writeStartDocument();
    m_xml.writeComment(kDoctypeComment);
    Comment(set.HeaderComment);
    m_xml.writeStartElement(QStringLiteral("Chapters"));
    for (TEditionEntry *edition : set.Editions) WriteEdition(*edition);
    m_xml.writeEndElement();
    m_xml.writeEndDocument();
  }

  // Runs of top-level atoms (in the document's order) that other writers may make: where a run's
  // atoms stand, `made` is asked for it, and what it hands over is spliced in; for a run it hands
  // nothing for, the atoms are written here.
  void SpliceRuns(std::span<const TAtomRun> runs, const std::function<const Xml *(size_t run)> &made) {
    m_runs = runs;
    m_made = made;
  }
  // Writes the run's atoms as a fragment of the document, for SpliceRuns. The run starts after
  // an atom of its edition, so that what comes before it is always the same.
  void WriteRun(const TMkChapters &set, const TAtomRun &run) {
    m_xml.setAutoFormatting(true);
    m_xml.setAutoFormattingIndent(2);
    m_xml.beginFragment({QStringLiteral("Chapters"), QStringLiteral("EditionEntry")});
    const TOwnedList<TChapterAtom> &atoms = set.Editions[run.Edition]->Chapters;
    for (int i = run.First; i < run.End; ++i) WriteAtom(*atoms[i]);
  }

private:
  void Comment(const QString &text) {
    if (m_withComments && !text.isEmpty())
      m_xml.writeComment(xmlSafe(safeComment(text)));
  }
  // The text as XML can carry it: the text itself, or a cleaned copy valid until the next call.
  QStringView safe(const QString &text) {
    if (isXmlClean(text))
      return text;
    m_cleaned = xmlSafe(text);
    return m_cleaned;
  }
  void Element(const QString &name, const QString &text) { m_xml.writeTextElement(name, safe(text)); }
  void HexElement(const QString &name, const QString &text) {
    m_xml.writeStartElement(name);
    m_xml.writeAttribute(QStringLiteral("format"), QStringLiteral("hex"));
    m_xml.writeCharacters(safe(text));
    m_xml.writeEndElement();
  }
  void Flag(const QString &name, bool value, bool defaultValue) {
    if (!m_lean || value != defaultValue)
      m_xml.writeTextElement(name, value ? u"1" : u"0");
  }

  void WriteEdition(const TEditionEntry &edition) {
    Comment(edition.Comment);
    m_xml.writeStartElement(QStringLiteral("EditionEntry"));
    if (!edition.EditionUID.isEmpty())
      Element(QStringLiteral("EditionUID"), edition.EditionUID);
    Flag(QStringLiteral("EditionFlagHidden"), edition.EditionFlagHidden, false);
    Flag(QStringLiteral("EditionFlagDefault"), edition.EditionFlagDefault, false);
    if (edition.EditionFlagOrdered)
      Flag(QStringLiteral("EditionFlagOrdered"), true, false);
    for (const TEditionDisplay *display : edition.Displays) {
      m_xml.writeStartElement(QStringLiteral("EditionDisplay"));
      Element(QStringLiteral("EditionString"), display->EditionString);
      for (const QString &tag : display->LanguagesIETF) Element(QStringLiteral("EditionLanguageIETF"), tag);
      m_xml.writeEndElement();
    }
    for (int i = 0; i < edition.Chapters.Count(); ++i) {
      if (m_nextRun < m_runs.size() && m_runs[m_nextRun].First == i &&
          m_runs[m_nextRun].Edition == m_edition) {
        const size_t run = m_nextRun++;
        if constexpr (std::is_same_v<Xml, TXmlWriter>) {
          if (const Xml *made = m_made(run)) {
            m_xml.writeFragment(*made);
            i = m_runs[run].End - 1;
            continue;
          }
        }
      }
      WriteAtom(*edition.Chapters[i]);
    }
    ++m_edition;
    m_xml.writeEndElement();
  }

  void WriteAtom(const TChapterAtom &atom) {
    Comment(atom.Comment);
    m_xml.writeStartElement(QStringLiteral("ChapterAtom"));
    Element(QStringLiteral("ChapterUID"), atom.ChapterUID);
    if (!atom.ChapterStringUID.isEmpty())
      Element(QStringLiteral("ChapterStringUID"), atom.ChapterStringUID);
    Element(QStringLiteral("ChapterTimeStart"), atom.StartText);
    if (!atom.EndText.isEmpty())
      Element(QStringLiteral("ChapterTimeEnd"), atom.EndText);
    Flag(QStringLiteral("ChapterFlagHidden"), atom.ChapterFlagHidden, false);
    Flag(QStringLiteral("ChapterFlagEnabled"), atom.ChapterFlagEnabled, true);
    if (!atom.ChapterSegmentUID.isEmpty())
      HexElement(QStringLiteral("ChapterSegmentUID"), atom.ChapterSegmentUID);
    if (!atom.ChapterSegmentEditionUID.isEmpty())
      Element(QStringLiteral("ChapterSegmentEditionUID"), atom.ChapterSegmentEditionUID);
    if (atom.ChapterSkipType >= 0)
      Element(QStringLiteral("ChapterSkipType"), QString::number(atom.ChapterSkipType));
    if (!atom.ChapterPhysicalEquiv.isEmpty())
      Element(QStringLiteral("ChapterPhysicalEquiv"), atom.ChapterPhysicalEquiv);
    WriteTracks(atom);
    for (TChapterDisplay *display : atom.Displays) {
      const auto &[languages, countries] = m_languages.Legacy(*display);
      if (m_fillDisplays) {
        display->Languages = languages;
        display->Countries = countries;
      }
      m_xml.writeStartElement(QStringLiteral("ChapterDisplay"));
      Element(QStringLiteral("ChapterString"), display->ChapterString);
      for (const QString &code : languages) Element(QStringLiteral("ChapterLanguage"), code);
      for (const QString &code : countries) Element(QStringLiteral("ChapterCountry"), code);
      for (const QString &tag : std::as_const(display->LanguagesIETF))
        Element(QStringLiteral("ChapLanguageIETF"), tag);
      m_xml.writeEndElement();
    }
    for (const TChapterProcess *process : atom.Processes) {
      Comment(process->Comment);
      m_xml.writeStartElement(QStringLiteral("ChapterProcess"));
      Element(QStringLiteral("ChapterProcessCodecID"), process->ChapterProcessCodecID);
      if (!process->ChapterProcessPrivate.isEmpty())
        HexElement(QStringLiteral("ChapterProcessPrivate"), process->ChapterProcessPrivate);
      for (const TChapterProcessCommand *command : process->Commands) {
        Comment(command->Comment);
        m_xml.writeStartElement(QStringLiteral("ChapterProcessCommand"));
        Element(QStringLiteral("ChapterProcessTime"), command->ChapterProcessTime);
        HexElement(QStringLiteral("ChapterProcessData"), command->ChapterProcessData);
        m_xml.writeEndElement();
      }
      m_xml.writeEndElement();
    }
    for (TChapterAtom *child : atom.Chapters) WriteAtom(*child);
    m_xml.writeEndElement();
  }

  void WriteTracks(const TChapterAtom &atom) {
    bool any = false;
    for (const TChapterTrackNumber *track : atom.Tracks) any = any || !track->ChapterTrackNumber.isEmpty();
    if (!any)
      return;
    m_xml.writeStartElement(QStringLiteral("ChapterTrack"));
    for (const TChapterTrackNumber *track : atom.Tracks) {
      if (track->ChapterTrackNumber.isEmpty())
        continue;
      Comment(track->Comment);
      Element(QStringLiteral("ChapterTrackNumber"), track->ChapterTrackNumber);
    }
    m_xml.writeEndElement();
  }

  Xml &m_xml;
  std::span<const TAtomRun> m_runs;
  std::function<const Xml *(size_t run)> m_made;
  size_t m_nextRun = 0;
  int m_edition = 0;  // the index of the edition being written
  TDisplayLanguages m_languages;
  bool m_withComments;
  bool m_lean;
  bool m_fillDisplays;
  QString m_cleaned;
};

}  // namespace

bool IsChapterXMLDocument(const TXmlTree &document) {
  const TXmlNodeRef root = document.RootElement();
  return root.NameIs("Chapters") && root.HasChild("EditionEntry");
}

QString TMkChapters::LoadFromXML(const QString &fileName, bool append, bool skipRootCheck) {
  // A media file given by mistake is refused from its first bytes, never read whole.
  if (QString reason = NonTextFileReason(fileName); !reason.isEmpty())
    return reason;
  TXmlTree document;
  QString errorText;
  if (!document.ParseFile(fileName, errorText))
    return errorText;
  return LoadFromXML(document, append, skipRootCheck);
}

QString TMkChapters::LoadFromXML(TXmlTree &document, bool append, bool skipRootCheck) {
  struct StateGuard {
    TMkChapters &set;
    TXmlTree &document;
    ~StateGuard() {
      set.Loading = false;
      if (!set.RenumberEnabled) {
        set.RenumberEnabled = true;
        set.Renumber();
      }
      document.Clear();
    }
  } guard{*this, document};
  Loading = true;
  LoadNotes.clear();
  if (!skipRootCheck && !IsChapterXMLDocument(document))
    return QStringLiteral("invalid");
  const TXmlNodeRef root = document.RootElement();
  if (!root)
    return QStringLiteral("invalid");

  // Read into a set of its own, so that a refused file leaves this set as it was.
  const int firstIndex = append ? Count() : 0;
  TMkChapters staged;
  staged.RenumberEnabled = false;
  QString errorText;
  ChapterXmlReader reader;
  try {
    errorText = reader.ReadEditions(root, firstIndex,
                                    MkChaptersSettings().LastEndTimeAsDuration != TTriState::btFalse, staged);
  } catch (const std::exception &e) {
    errorText = QString::fromUtf8(e.what());
  }
  if (!errorText.isEmpty())
    return errorText;

  RenumberEnabled = false;
  if (!append)
    Clear();
  QStringList header;
  if (!append)
    for (TXmlNodeRef node : document.TopLevel())
      if (node.IsComment()) {
        const QString text = node.Text();
        if (!text.contains(u"DOCTYPE"))
          header.append(text);
      }
  HeaderComment = header.join(u' ');
  // Taken from the back, each in one step, then added in their order.
  std::vector<std::unique_ptr<TEditionEntry>> taken;
  while (!staged.Editions.IsEmpty()) taken.push_back(staged.Editions.Extract(staged.Editions.Count() - 1));
  for (auto edition = taken.rbegin(); edition != taken.rend(); ++edition) Editions.Add(std::move(*edition));
  const auto lineOf = [&](bool edition, qsizetype order) {
    const std::vector<TXmlNodeRef> &nodes = edition ? reader.EditionNodes : reader.AtomNodes;
    const int line = size_t(order) < nodes.size() ? nodes[size_t(order)].Line() : 0;
    return line > 0 ? GetMdlText(Mdl::LinePlace).arg(line) : QString();
  };
  LoadNotes = RenewDuplicateUIDs(firstIndex, int(taken.size()), lineOf) +
              InvalidLanguageNotes(firstIndex, int(taken.size()), lineOf) + reader.LanguageNotes.Notes() +
              reader.Unread.Notes();
  return {};
}

bool TMkChapters::LoadFromText(const QString &xmlText, bool append, QString &errorText) {
  TXmlTree document;
  if (!document.Parse(xmlText, errorText))
    return false;
  errorText = LoadFromXML(document, append, true);
  return errorText.isEmpty();
}

namespace {

// Atoms of an edition or atom list, nested ones included.
qsizetype countAtoms(const TOwnedList<TChapterAtom> &atoms) {
  qsizetype count = 0;
  for (const TChapterAtom *atom : atoms) count += 1 + countAtoms(atom->Chapters);
  return count;
}

// Of atoms listed in their order with their UIDs: the earliest atom whose UID an atom before it
// has, and that atom; nullptrs when every UID stands once.
std::pair<const TChapterAtom *, const TChapterAtom *> firstRepeatedUid(
    const std::vector<std::pair<quint64, const TChapterAtom *>> &used) {
  std::vector<std::pair<quint64, size_t>> order(used.size());
  for (size_t i = 0; i < used.size(); ++i) order[i] = {used[i].first, i};
  std::sort(order.begin(), order.end());
  std::pair<size_t, size_t> found{0, used.size()};  // first holder and repeat, as indices
  for (size_t i = 1; i < order.size(); ++i)
    if (order[i].first == order[i - 1].first && (i < 2 || order[i - 2].first != order[i].first) &&
        order[i].second < found.second)
      found = {order[i - 1].second, order[i].second};
  if (found.second == used.size())
    return {nullptr, nullptr};
  return {used[found.first].second, used[found.second].second};
}

// A ChapterSegmentEditionUID as mkvmerge and mkvpropedit take it: an unsigned number of 64 bits
// other than 0 (blanks around it, a plus sign and leading zeros allowed).
bool IsLinkedEditionUid(const QString &text) {
  QString digits = text.trimmed();
  if (digits.startsWith(u'+'))
    digits.remove(0, 1);
  if (digits.isEmpty())
    return false;
  quint64 value = 0;
  for (const QChar c : digits) {
    const unsigned digit = unsigned(c.unicode()) - u'0';
    if (digit > 9 || __builtin_mul_overflow(value, 10u, &value) ||
        __builtin_add_overflow(value, digit, &value))
      return false;
  }
  return value != 0;
}

// A ChapterSegmentUID of another size than a segment UID's: mkvmerge and mkvpropedit write it as
// it is, and mkvextract and players no longer read it (nor, for a shorter one, the chapter's
// names after it).
QString segmentUidRefused(const TChapterAtom &atom) {
  const QString chapter = atom.Name.isEmpty()
                              ? atom.NumberText
                              : atom.NumberText + QStringLiteral(" \"") + atom.Name.left(40) + u'"';
  const qsizetype size = HexValueSize(atom.ChapterSegmentUID);
  return GetMdlText(Mdl::ChapterSegmentUidNot16Bytes)
      .arg(chapter, atom.ChapterSegmentUID.left(80), size < 0 ? QStringLiteral("?") : QString::number(size))
      .arg(kSegmentUidBytes);
}

// What mkvmerge and mkvpropedit refuse in a chapter set. Such a set is not written: the fault is
// named here, by its edition or chapter, rather than in their words about a temporary file.
QString unwritableBecause(const TMkChapters &set) {
  const QString range = GetMdlText(Mdl::UidNumberRange);
  for (int e = 0; e < set.Count(); ++e) {
    const TEditionEntry &edition = *set.Editions[e];
    const QString number = QString::number(e + 1);
    if (!edition.EditionUID.isEmpty() && !IsUIDSet(edition.EditionUID))
      return GetMdlText(Mdl::EditionUidNoUid).arg(number, edition.EditionUID.left(40), range);
    if (edition.Chapters.IsEmpty())
      return GetMdlText(Mdl::EditionHoldsNoChapterNeedsOne).arg(number);
    // A chapter UID stands once in its edition: tags and segment links find a chapter by it.
    // Reading gives a file's later duplicates new UIDs, so only a set built otherwise has one.
    // A UID is written without leading zeros, so equal numbers are equal texts; the first fault
    // in the edition's order is named.
    std::vector<std::pair<quint64, const TChapterAtom *>> used;  // in the edition's order
    const TChapterAtom *noUid = nullptr;
    const TChapterAtom *misSizedLink = nullptr;
    const TChapterAtom *noEditionLinkUid = nullptr;
    const auto collect = [&](auto &self, const TOwnedList<TChapterAtom> &atoms) -> void {
      for (const TChapterAtom *atom : atoms) {
        if (noUid)
          return;
        if (!misSizedLink && !atom->ChapterSegmentUID.isEmpty() &&
            HexValueSize(atom->ChapterSegmentUID) != kSegmentUidBytes)
          misSizedLink = atom;
        if (!noEditionLinkUid && !atom->ChapterSegmentEditionUID.isEmpty() &&
            !IsLinkedEditionUid(atom->ChapterSegmentEditionUID))
          noEditionLinkUid = atom;
        quint64 uid = 0;
        if (!UIDValue(atom->ChapterUID, uid)) {
          noUid = atom;
          return;
        }
        used.emplace_back(uid, atom);
        self(self, atom->Chapters);
      }
    };
    collect(collect, edition.Chapters);
    if (const auto [first, repeat] = firstRepeatedUid(used); repeat)
      return GetMdlText(Mdl::ChaptersHaveSameUid)
          .arg(first->NumberText, repeat->NumberText, repeat->ChapterUID);
    if (noUid)
      return GetMdlText(Mdl::ChapterUidNoUid).arg(noUid->NumberText, noUid->ChapterUID.left(40), range);
    if (misSizedLink)
      return segmentUidRefused(*misSizedLink);
    if (noEditionLinkUid)
      return GetMdlText(Mdl::ChapterSegmentEditionUidNoUid)
          .arg(noEditionLinkUid->NumberText, noEditionLinkUid->ChapterSegmentEditionUID.left(40), range);
  }
  // A language that is no tag (a damaged file's) would be refused with the temporary file named.
  if (const std::vector<TInvalidLanguage> invalid = InvalidLanguages(set, 0, set.Count(), 1);
      !invalid.empty()) {
    const TInvalidLanguage &first = invalid.front();
    const QString tag = first.Tag.left(40);
    if (!first.Atom)
      return GetMdlText(Mdl::EditionLanguageRefused).arg(first.Edition + 1).arg(tag, first.Problem);
    if (first.Atom->Name.isEmpty())
      return GetMdlText(Mdl::ChapterLanguageRefused).arg(first.Atom->NumberText, tag, first.Problem);
    return GetMdlText(Mdl::NamedChapterLanguageRefused)
        .arg(first.Atom->NumberText, first.Atom->Name.left(40), tag, first.Problem);
  }
  return {};
}

}  // namespace

namespace {

// A large set's document is made on several cores: its top-level atoms fall into short runs, the
// document's own writer writes them from the front and threads of their own make them from the
// back, until the two meet; what the threads made is spliced in, byte for byte what one writer
// makes. Neither side waits for a share fixed in advance: the writer, which also hands every byte
// to the file, and threads whose memory is fresh do not go at the same pace. About this many
// atoms make a thread worth starting. One processor is left to the thread that checks the set
// (and takes a save's fingerprint) beside them: a thread more than there are processors only
// waits for one.
constexpr qsizetype kAtomsPerPart = 1000;
constexpr qsizetype kMostParts = 4;
// Short enough that the side that arrives last at the meeting waits little, long enough that a
// run's own cost (its buffer, its splice) stays small beside its atoms'.
constexpr qsizetype kAtomsPerRun = 250;

std::atomic<int> processorsSet{0};

struct TPartPlan {
  int Threads = 0;             // the threads that make runs beside the document's own writer
  std::vector<TAtomRun> Runs;  // in the document's order
};

// Runs of atoms in a row, each of about kAtomsPerRun atoms (nested atoms counted). The first atom
// of an edition is always the document writer's, so that a run starts after an atom.
TPartPlan planParts(const TMkChapters &set) {
  TPartPlan plan;
  qsizetype total = 0;
  for (const TEditionEntry *edition : set.Editions) total += countAtoms(edition->Chapters);
  // The processors this program may run on (its affinity), not all the machine has.
  const int given = processorsSet.load();
  const qsizetype cores = given > 0 ? given : std::max(1, QThread::idealThreadCount());
  const int parts = int(std::min({kMostParts, cores - 1, total / kAtomsPerPart}));
  if (parts < 2)
    return plan;
  plan.Threads = parts - 1;
  qsizetype inRun = 0;
  for (int e = 0; e < set.Count(); ++e) {
    const TOwnedList<TChapterAtom> &atoms = set.Editions[e]->Chapters;
    for (int i = 1; i < atoms.Count(); ++i) {
      TAtomRun *last = plan.Runs.empty() ? nullptr : &plan.Runs.back();
      if (last && last->Edition == e && last->End == i && inRun < kAtomsPerRun) {
        ++last->End;
      } else {
        plan.Runs.push_back({e, i, i + 1});
        inRun = 0;
      }
      inRun += 1 + countAtoms(atoms[i]->Chapters);
    }
  }
  return plan;
}

// A set's document, a large set's made in parts: the threads begin as soon as this is made, and
// Write takes the runs from the front that no thread took yet and splices in those they made.
class TDocumentInParts {
public:
  TDocumentInParts(const TMkChapters &set, bool withComments, bool lean)
      : m_set(set),
        m_withComments(withComments),
        m_lean(lean),
        m_plan(planParts(set)),
        m_made(m_plan.Runs.size()),
        m_failed(m_plan.Runs.size()),
        m_back(m_plan.Runs.size()) {
    try {
      for (int thread = 0; thread < m_plan.Threads; ++thread)
        m_threads.push_back(std::async(std::launch::async, [this] { MakeFromBack(); }));
    } catch (const std::system_error &) {
      // Without a thread to spare, the document's writer writes the runs no thread takes.
    }
  }
  TDocumentInParts(const TDocumentInParts &) = delete;
  TDocumentInParts &operator=(const TDocumentInParts &) = delete;
  ~TDocumentInParts() {
    // A writer that gave up early leaves the threads nothing more to take.
    std::lock_guard lock(m_mutex);
    m_back = m_front;
  }

  // False when a text could not be carried or the sink refused a piece.
  bool Write(TXmlWriter &xml) {
    ChapterXmlWriter writer(xml, m_withComments, m_lean);
    writer.SpliceRuns(m_plan.Runs, [this](size_t run) { return Made(run); });
    writer.Write(m_set);
    return !xml.hasError();
  }

private:
  // The run as a thread made it, waited for; null when no thread took it: the writer takes it.
  const TXmlWriter *Made(size_t run) {
    std::unique_lock lock(m_mutex);
    if (run < m_back) {
      m_front = run + 1;
      return nullptr;
    }
    m_ready.wait(lock, [&] { return m_made[run] || m_failed[run]; });
    if (m_failed[run])
      std::rethrow_exception(m_failed[run]);  // what the thread threw is thrown here
    return m_made[run].get();
  }

  void MakeFromBack() {
    for (;;) {
      size_t run;
      {
        std::lock_guard lock(m_mutex);
        if (m_back <= m_front)
          return;
        run = --m_back;
      }
      std::unique_ptr<TXmlWriter> made;
      std::exception_ptr failed;
      try {
        made = MakeRun(m_plan.Runs[run]);
      } catch (...) {
        failed = std::current_exception();
      }
      {
        std::lock_guard lock(m_mutex);
        m_made[run] = std::move(made);
        m_failed[run] = failed;
      }
      m_ready.notify_all();
    }
  }

  std::unique_ptr<TXmlWriter> MakeRun(const TAtomRun &atoms) const {
    qsizetype count = 0;
    for (int i = atoms.First; i < atoms.End; ++i)
      count += 1 + countAtoms(m_set.Editions[atoms.Edition]->Chapters[i]->Chapters);
    auto made = std::make_unique<TXmlWriter>(TXmlWriter::Output::Utf8);
    made->reserve(512 * count);  // as for the whole document
    ChapterXmlWriter(*made, m_withComments, m_lean).WriteRun(m_set, atoms);
    return made;
  }

  const TMkChapters &m_set;
  const bool m_withComments;
  const bool m_lean;
  const TPartPlan m_plan;
  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::vector<std::unique_ptr<TXmlWriter>> m_made;  // guarded by m_mutex, as the three below
  std::vector<std::exception_ptr> m_failed;
  size_t m_front = 0;  // the runs before it are the writer's
  size_t m_back;       // the runs from it on are the threads'
  // Last, so that they are joined first: nothing writes on once this goes.
  std::vector<std::future<void>> m_threads;
};

// The check of what the set may not hold, on a thread of its own beside the writing of a file,
// followed there by `beside`; without a thread to spare the check runs when its answer is asked
// for, and `beside` does not run. The check only reads UIDs and the atoms' lists, which the
// writers leave as they are.
std::future<QString> checkBeside(const TMkChapters &set, const std::function<void()> &beside,
                                 bool &ranBeside) {
  try {
    return std::async(std::launch::async, [&set, &beside, &ranBeside] {
      QString problem = unwritableBecause(set);
      if (beside) {
        beside();
        ranBeside = true;
      }
      return problem;
    });
  } catch (const std::system_error &) {
    return std::async(std::launch::deferred, [&set] { return unwritableBecause(set); });
  }
}

}  // namespace

void SetChapterXmlProcessors(int processors) {
  processorsSet.store(std::max(0, processors));
}

QString TMkChapters::writeXML(const QString &fileName, bool withComments, bool lean,
                              const std::function<void()> &beside, bool *ranBeside) {
  const QString failed = GetMdlText(Mdl::ChapterXmlNotWritten);
  bool ran = false;
  if (ranBeside)
    *ranBeside = false;
  try {
    if (WriteToString) {
      if (QString problem = unwritableBecause(*this); !problem.isEmpty())
        return problem;
      TXmlWriter xml;
      qsizetype atoms = 0;
      for (const TEditionEntry *edition : Editions) atoms += countAtoms(edition->Chapters);
      xml.reserve(1024 + 512 * atoms);  // an atom with one display takes about 480 characters
      ChapterXmlWriter(xml, withComments, lean).Write(*this);
      if (xml.hasError())
        return failed;
      XMLText = xml.text();
      return {};
    }
    // A file gets its UTF-8 bytes piece by piece as they are made; the lean file is only ever
    // the input of mkvpropedit or mkvmerge. The check beside the writing begins first, as the
    // longest of the jobs with what follows it, then the parts. The file is kept only when the
    // set passed, and a fault of the set is named before any fault of the file.
    std::future<QString> checking = checkBeside(*this, beside, ran);
    TDocumentInParts document(*this, withComments, lean);
    std::optional<QString> problem;
    const auto passed = [&] {
      if (!problem)
        problem = checking.get();
      return problem->isEmpty();
    };
    QString reason;
    const auto produce = [&](const TPieceWriter &write) {
      TXmlWriter xml;
      xml.setSink(write);
      return document.Write(xml) && passed();
    };
    const bool written = lean ? WritePrivateFileInPieces(fileName, produce, reason)
                              : WriteTextFileInPieces(fileName, produce, reason);
    const bool setPassed = passed();  // the thread beside has ended
    if (ranBeside)
      *ranBeside = ran;
    if (!setPassed)
      return *problem;
    if (!written)
      return reason.isEmpty() ? failed : reason;  // the reason names the file
  } catch (const std::exception &e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

QString TMkChapters::SaveToXML(const QString &fileName, bool withComments) {
  return writeXML(fileName, withComments, false);
}

QString TMkChapters::SaveLeanXML(const QString &fileName, bool withComments) {
  return writeXML(fileName, withComments, true);
}

QString TMkChapters::SaveXMLWithFingerprint(const QString &fileName, bool lean, QByteArray &fingerprint) {
  // The fingerprint only reads the set: it is taken after the check, on the check's thread, and
  // joined with it before the set can change again. Where that did not run it is taken here.
  bool taken = false;
  const QString errorText = writeXML(
      fileName, !lean, lean, [this, &fingerprint] { fingerprint = XmlFingerprint(); }, &taken);
  if (!taken)
    fingerprint = XmlFingerprint();
  return errorText;
}

QByteArray TMkChapters::XmlFingerprint() const {
  TXmlDigest digest;
  ChapterXmlWriter(digest, true, false, false).Write(*this);
  return digest.Result();
}

bool TMkChapters::SaveToText(QString &text) {
  WriteToString = true;
  const QString errorText = SaveToXML(QString(), true);
  WriteToString = false;
  if (!errorText.isEmpty()) {
    text = errorText;
    return false;
  }
  text = XMLText;
  XMLText.clear();
  return true;
}

QString ReadChapterNamesFromXML(const QString &fileName, QStringList &names) {
  names.clear();
  if (QString reason = NonTextFileReason(fileName); !reason.isEmpty())
    return reason;
  TXmlTree document;
  QString errorText;
  if (!document.ParseFile(fileName, errorText))
    return errorText;
  if (!IsChapterXMLDocument(document))
    return QStringLiteral("invalid");
  auto readAtoms = [&](auto &self, TXmlNodeRef parent) -> void {
    for (TXmlNodeRef atom : parent.Nodes()) {
      if (!atom.NameIs("ChapterAtom"))
        continue;
      for (TXmlNodeRef display : atom.Nodes()) {
        if (!display.NameIs("ChapterDisplay"))
          continue;
        for (TXmlNodeRef string : display.Nodes()) {
          if (!string.NameIs("ChapterString"))
            continue;
          if (QString text = string.Text(); !text.isEmpty())
            names.append(text);
        }
      }
      self(self, atom);
    }
  };
  for (TXmlNodeRef edition : document.RootElement().Nodes())
    if (!edition.IsComment())
      readAtoms(readAtoms, edition);
  return {};
}

}  // namespace quillon
