// Matroska tags XML (the layout mkvextract writes and mkvmerge and mkvpropedit read) into and
// out of a TMkTags.
#include "model/base/ModelTexts.h"
#include "model/base/TextFiles.h"
#include "model/language/LanguageCodes.h"
#include "model/language/LanguageTags.h"
#include "model/tags/MatroskaTags.h"
#include "model/xml/XmlBinary.h"
#include "model/xml/XmlCharacters.h"
#include "model/xml/XmlDigest.h"
#include "model/xml/XmlTree.h"
#include "model/xml/XmlUnreadParts.h"
#include "model/xml/XmlWriter.h"

#include <QDomDocument>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace quillon {

namespace {

const QString kInvalid = QStringLiteral("invalid");

// Far beyond any real tags document; the recursive reading below would exhaust the stack on a
// document that nests tens of thousands of elements.
constexpr int kMaxNesting = 1000;

QString tooDeepText() {
  return GetMdlText(Mdl::XmlElementsNestedTooDeep).arg(kMaxNesting);
}

// Boolean reading of DefaultLanguage: numbers are true unless 0, "true"/"false" in any case,
// and any other text counts as true.
bool readBoolean(const QString &text) {
  // The usual form, one digit, without parsing a number.
  if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9')
    return text[0] != u'0';
  const QString trimmed = text.trimmed();
  if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
    return false;
  if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
    return true;
  bool isNumber = false;
  const double number = trimmed.toDouble(&isNumber);
  return !isNumber || number != 0;
}

// The two forms a document comes in: parsed by the program, read in place (TXmlNodeRef), or a
// DOM document another part of the program parsed, copied into a tree (TXmlNode). The readers
// below take either.
bool isComment(const TXmlNode &node) {
  return node.IsComment;
}
bool isComment(TXmlNodeRef node) {
  return node.IsComment();
}
QString textOf(const TXmlNode &node) {
  return node.Text;
}
QString textOf(TXmlNodeRef node) {
  return node.Text();
}
const std::vector<TXmlNode> &childrenOf(const TXmlNode &node) {
  return node.Children;
}
TXmlNodeRange childrenOf(TXmlNodeRef node) {
  return node.Nodes();
}
bool nameIs(const TXmlNode &node, std::string_view name) {
  return !node.IsComment && node.Name == QLatin1StringView(name.data(), qsizetype(name.size()));
}
bool nameIs(TXmlNodeRef node, std::string_view name) {
  return node.NameIs(name);
}

// The elements a tags document is made of, told by their names once.
enum class TagsElement {
  Other,
  Tag,
  Targets,
  TargetTypeValue,
  TargetType,
  TrackUID,
  EditionUID,
  ChapterUID,
  AttachmentUID,
  Simple,
  Name,
  String,
  Binary,
  TagLanguageIETF,
  TagLanguage,
  DefaultLanguage,
};

constexpr std::pair<std::string_view, TagsElement> kTagsElements[] = {
    {"Simple", TagsElement::Simple},
    {"Name", TagsElement::Name},
    {"String", TagsElement::String},
    {"TagLanguage", TagsElement::TagLanguage},
    {"TagLanguageIETF", TagsElement::TagLanguageIETF},
    {"DefaultLanguage", TagsElement::DefaultLanguage},
    {"Binary", TagsElement::Binary},
    {"Tag", TagsElement::Tag},
    {"Targets", TagsElement::Targets},
    {"TargetTypeValue", TagsElement::TargetTypeValue},
    {"TargetType", TagsElement::TargetType},
    {"TrackUID", TagsElement::TrackUID},
    {"EditionUID", TagsElement::EditionUID},
    {"ChapterUID", TagsElement::ChapterUID},
    {"AttachmentUID", TagsElement::AttachmentUID},
};

TagsElement elementOf(const TXmlNode &node) {
  if (!node.IsComment)
    for (const auto &[name, element] : kTagsElements)
      if (node.Name == QLatin1StringView(name.data(), qsizetype(name.size())))
        return element;
  return TagsElement::Other;
}
TagsElement elementOf(TXmlNodeRef node) {
  const std::string_view name = node.RawName();  // empty for a comment
  for (const auto &[text, element] : kTagsElements)
    if (text == name)
      return element;
  return TagsElement::Other;
}

// The format attribute of a Binary, when it has one.
std::optional<QString> formatOf(const TXmlNode &node) {
  bool found = false;
  QString value = node.Attribute(u"format", &found);
  return found ? std::optional<QString>(std::move(value)) : std::nullopt;
}
std::optional<QString> formatOf(TXmlNodeRef node) {
  return node.Attribute("format");
}
int lineOf(const TXmlNode &node) {
  return node.Line;
}
int lineOf(TXmlNodeRef node) {
  return node.Line();
}

// A Binary's value as hex digits, read as mkvpropedit reads it; a value it refuses stops the
// reading with the reason (and the line, when known), since no bytes can stand for it.
template <class Node>
QString binaryValueOf(const Node &node) {
  QString problem;
  const QString text = textOf(node);
  if (std::optional<QString> hex = XmlBinaryAsHex(formatOf(node), text, problem))
    return *std::move(hex);
  const int line = lineOf(node);
  const QString quoted = text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
  throw std::runtime_error(((line > 0 ? GetMdlText(Mdl::LinePrefix).arg(line) : QString()) +
                            GetMdlText(Mdl::BinaryCannotBeRead).arg(quoted, problem))
                               .toStdString());
}

// The first child element of that name, or nothing.
const TXmlNode *firstChild(const TXmlNode &node, std::string_view name) {
  for (const TXmlNode &child : node.Children)
    if (nameIs(child, name))
      return &child;
  return nullptr;
}
std::optional<TXmlNodeRef> firstChild(TXmlNodeRef node, std::string_view name) {
  if (const TXmlNodeRef child = node.FirstChild(name))
    return child;
  return std::nullopt;
}

// Texts that repeat through a tags file: the names and languages of its SimpleTags and the
// types of its Targets. Each is made once per read and shared after that, which saves making
// (and later freeing) a string for most elements of a large file. `trim` leaves out the blanks
// around each text.
class TRepeatedTexts {
public:
  explicit TRepeatedTexts(bool trim) : m_trim(trim) {}

  template <class Node>
  QString Of(const Node &node) {
    if constexpr (std::is_same_v<Node, TXmlNodeRef>) {
      const std::optional<std::string_view> plain = node.PlainText();
      if (plain && plain->size() <= kLongest) {
        if (const auto found = m_made.find(*plain); found != m_made.end())
          return found->second;
        QString text = made(node);
        if (m_made.size() < kMost)
          m_made.emplace(*plain, text);
        return text;
      }
    }
    return made(node);
  }

private:
  static constexpr size_t kLongest = 64;  // longer texts seldom repeat
  static constexpr size_t kMost = 1024;   // a file of distinct names is not kept twice

  template <class Node>
  QString made(const Node &node) const {
    return m_trim ? textOf(node).trimmed() : textOf(node);
  }

  bool m_trim;
  std::unordered_map<std::string_view, QString> m_made;  // the text as written -> as read
};

struct TTagsReadTexts {
  TRepeatedTexts AsWritten{false};
  TRepeatedTexts Trimmed{true};
  TXmlUnreadParts Unread;  // what the layout does not have
  TLanguageTagJudge Judge;
  TLanguageNotes LanguageNotes;  // languages read as another text, left out or no valid tags
};

// A language element of a SimpleTag as the file writes it.
struct TWrittenLanguage {
  QString Text;
  int Line = 0;
};

// Names the language of a SimpleTag when its element does not hold it as mkvmerge and
// mkvpropedit take it: blanks around it or nothing (read as the text within, or as "und"), or
// no valid tag (kept as it stands; no save takes it).
void noteLanguage(const TSimpleTagClass &simple, const QString &element, const TWrittenLanguage &written,
                  int tagNumber, TTagsReadTexts &texts) {
  const auto place = [&] {
    return GetMdlText(Mdl::SimpleTagOfTagPlace).arg(simple.Name.left(40)).arg(tagNumber);
  };
  if (const qsizetype within = written.Text.trimmed().size(); within == 0 || within != written.Text.size())
    texts.LanguageNotes.ElementRead(written.Line, place(), element, written.Text, simple.LanguageIETF);
  if (simple.LanguageIETF.isEmpty())
    return;
  if (const QString problem = texts.Judge.ProblemOf(simple.LanguageIETF); !problem.isEmpty())
    texts.LanguageNotes.NotValid(written.Line, place(), simple.LanguageIETF, problem);
}

// DefaultLanguage (see readBoolean); its usual one digit is read from the text as written.
template <class Node>
bool booleanOf(const Node &node) {
  if constexpr (std::is_same_v<Node, TXmlNodeRef>) {
    const std::optional<std::string_view> plain = node.PlainText();
    if (plain && plain->size() == 1 && (*plain)[0] >= '0' && (*plain)[0] <= '9')
      return (*plain)[0] != '0';
  }
  return readBoolean(textOf(node));
}

// A tags document's root is Tags, and its first Tag holds a Simple.
template <class Node>
bool passesRootCheck(const Node &root) {
  if (!nameIs(root, "Tags"))
    return false;
  const auto firstTag = firstChild(root, "Tag");
  return firstTag && firstChild(*firstTag, "Simple");
}

template <class Node>
void readTargets(const Node &element, TTargetsClass &targets, TTagsReadTexts &texts) {
  texts.Unread.Attributes(element);
  for (const auto &child : childrenOf(element)) {
    if (isComment(child))
      continue;
    int kind = -1;
    const TagsElement read = elementOf(child);
    switch (read) {
      case TagsElement::TargetTypeValue:
      case TagsElement::TargetType:
      case TagsElement::TrackUID:
      case TagsElement::EditionUID:
      case TagsElement::ChapterUID:
      case TagsElement::AttachmentUID:
        texts.Unread.TextElement(child);
        break;
      default:
        texts.Unread.Element(child, element);
        continue;
    }
    switch (read) {
      case TagsElement::TargetTypeValue:
        // An empty value says nothing, as a missing one does (the writer leaves it out): Matroska's
        // default, 50.
        targets.TargetTypeValue = texts.Trimmed.Of(child);
        if (targets.TargetTypeValue.isEmpty())
          targets.TargetTypeValue = QStringLiteral("50");
        continue;
      case TagsElement::TargetType:
        targets.TargetType = texts.AsWritten.Of(child);
        continue;
      case TagsElement::TrackUID:
        kind = tkTrackUID;
        break;
      case TagsElement::EditionUID:
        kind = tkEditionUID;
        break;
      case TagsElement::ChapterUID:
        kind = tkChapterUID;
        break;
      case TagsElement::AttachmentUID:
        kind = tkAttachmentUID;
        break;
      default:
        continue;
    }
    targets.InsertTarget(targets.Count(), kind, textOf(child).trimmed());
  }
}

template <class Node>
void readSimpleTag(const Node &element, TSimpleTagClass &simple, int depth, int tagNumber,
                   TTagsReadTexts &texts) {
  if (depth > kMaxNesting)
    throw std::runtime_error(tooDeepText().toStdString());
  // A missing DefaultLanguage means Matroska's default, 1: mkvextract leaves the element out
  // for exactly that value, and reading it as 0 would switch the flag off on the next save.
  simple.DefaultLanguage = true;
  bool hasLanguageIETF = false;
  QString legacyLanguage;
  std::optional<TWrittenLanguage> writtenIETF;
  std::optional<TWrittenLanguage> writtenLegacy;
  texts.Unread.Attributes(element);
  for (const auto &child : childrenOf(element)) {
    if (isComment(child))
      continue;
    const TagsElement read = elementOf(child);
    switch (read) {
      case TagsElement::Name:
      case TagsElement::String:
      case TagsElement::TagLanguageIETF:
      case TagsElement::TagLanguage:
      case TagsElement::DefaultLanguage:
        texts.Unread.TextElement(child);
        break;
      case TagsElement::Binary:
        texts.Unread.TextElement(child, {"format"});
        break;
      default:
        break;
    }
    switch (read) {
      case TagsElement::Name:
        simple.Name = texts.AsWritten.Of(child);
        break;
      case TagsElement::String:
        simple.Value = textOf(child);
        simple.IsString = true;
        break;
      case TagsElement::Binary:
        simple.Value = binaryValueOf(child);
        simple.IsString = false;
        break;
      case TagsElement::TagLanguageIETF:
        simple.LanguageIETF = texts.Trimmed.Of(child);
        hasLanguageIETF = true;
        writtenIETF = {texts.AsWritten.Of(child), lineOf(child)};
        break;
      case TagsElement::TagLanguage:
        legacyLanguage = texts.Trimmed.Of(child);
        writtenLegacy = {texts.AsWritten.Of(child), lineOf(child)};
        break;
      case TagsElement::DefaultLanguage:
        simple.DefaultLanguage = booleanOf(child);
        break;
      case TagsElement::Simple:
        readSimpleTag(child, *simple.InsertSimpleTag(simple.Count()), depth + 1, tagNumber, texts);
        break;
      default:
        texts.Unread.Element(child, element);
        break;
    }
  }
  if (!hasLanguageIETF) {
    simple.LanguageIETF = (legacyLanguage.isEmpty() || legacyLanguage == QLatin1String("und"))
                              ? QStringLiteral("und")
                              : ISO639ToBCP47Code(legacyLanguage);
  }
  // Beside a TagLanguageIETF the TagLanguage says nothing (mkvmerge does not look at it either).
  if (hasLanguageIETF)
    noteLanguage(simple, QStringLiteral("TagLanguageIETF"), *writtenIETF, tagNumber, texts);
  else if (writtenLegacy)
    noteLanguage(simple, QStringLiteral("TagLanguage"), *writtenLegacy, tagNumber, texts);
}

// `number` counts the Tags of the document from 1.
template <class Node>
void readTag(const Node &element, TTagClass &tag, int number, TTagsReadTexts &texts) {
  texts.Unread.Attributes(element);
  for (const auto &child : childrenOf(element)) {
    const TagsElement kind = elementOf(child);
    if (kind == TagsElement::Targets)
      readTargets(child, *tag.GetTargets(), texts);
    else if (kind == TagsElement::Simple)
      readSimpleTag(child, *tag.InsertSimpleTag(tag.Count()), 1, number, texts);
    else if (!isComment(child))
      texts.Unread.Element(child, element);
  }
}

// Reads the children of the root element, every one but a comment as a Tag, into a new source
// of `tags` (emptied first unless appending); what the document holds beyond the layout is named
// in the set's LoadNotes.
template <class Node>
void readDocument(TMkTags &tags, const Node &root, bool append) {
  if (!append)
    tags.Clear();
  TTagsClass *source = tags.InsertTags(tags.Count());
  TTagsReadTexts texts;
  texts.Unread.Attributes(root);
  for (const auto &child : childrenOf(root))
    if (!isComment(child)) {
      const int number = source->Count() + 1;
      readTag(child, *source->InsertTag(number - 1), number, texts);
    }
  tags.LoadNotes = texts.LanguageNotes.Notes() + texts.Unread.Notes();
}

// A document the program parsed, read in place. An empty result means success.
QString readParsed(TMkTags &tags, const TXmlTree &document, bool append) {
  const TXmlNodeRef root = document.RootElement();
  if (!root || !passesRootCheck(root))
    return kInvalid;
  readDocument(tags, root, append);
  return {};
}

// An element of a parsed DOM document and what it holds, as a tree node: the text of its own
// text and CDATA children, its attributes and its child elements and comments.
bool nodeFromDom(const QDomElement &element, TXmlNode &node, int depth) {
  if (depth > kMaxNesting)
    return false;
  node.Name = element.tagName();
  node.Line = std::max(element.lineNumber(), 0);
  const QDomNamedNodeMap attributes = element.attributes();
  for (int i = 0; i < attributes.count(); ++i) {
    const QDomAttr attribute = attributes.item(i).toAttr();
    node.Attributes.emplace_back(attribute.name(), attribute.value());
  }
  if (!node.Attributes.empty()) {
    node.FirstAttributeName = node.Attributes.front().first;
    node.FirstAttributeValue = node.Attributes.front().second;
  }
  for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
    if (child.isElement()) {
      if (!nodeFromDom(child.toElement(), node.Children.emplace_back(), depth + 1))
        return false;
    } else if (child.isComment()) {
      TXmlNode &comment = node.Children.emplace_back();
      comment.IsComment = true;
      comment.Text = child.nodeValue();
    } else if (child.isText()) {  // CDATA sections are text nodes too
      node.Text += child.nodeValue();
    }
  }
  if (node.Text.trimmed().isEmpty())
    node.Text.clear();
  return true;
}

// ---- writing ----

// Whether XML 1.0 can carry the character at i (a paired surrogate counts as one, and moves i
// to its second half).
bool isCarried(QStringView text, qsizetype &i) {
  const char16_t c = text[i].unicode();
  if (c >= 0x20 && c < 0xD800)
    return true;
  if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
    ++i;
    return true;
  }
  return c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0xE000 && c < 0xFFFE);
}

// The text without the characters XML 1.0 cannot carry at all (other control characters,
// U+FFFE, U+FFFF, unpaired surrogates): the writer would otherwise spoil the whole document.
// Nearly every text has none and is returned as it is.
QString carriedText(const QString &text) {
  qsizetype i = 0;
  while (i < text.size() && isCarried(text, i)) ++i;
  if (i == text.size())
    return text;
  QString kept = text.first(i);
  for (++i; i < text.size(); ++i) {
    const qsizetype at = i;
    if (isCarried(text, i))
      kept += QStringView(text).sliced(at, i - at + 1);
  }
  return kept;
}

// Writes element text the way an XML parser gives it back: a carriage return goes as a
// character reference, since a raw one reads back as a line feed, and what XML cannot carry is
// left out. The runs between carriage returns go to the writer whole, so that equal documents
// are made of equal calls (a TXmlDigest takes its fingerprint from the calls).
// Whether a text goes to the writer as it stands: no carriage return and nothing XML cannot
// carry, as holds for nearly every tag value. Most are told by the eight-at-a-time check, a
// text with a tab or line feed by one more pass; the general way below takes two and may copy.
bool isPlainText(QStringView text) {
  if (IsPlainXmlText(text))
    return true;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 0xD800 || (u < 0x20 && u != u'\t' && u != u'\n'))
      return false;
  }
  return true;
}

template <class Xml>
void writeText(Xml &writer, const QString &text) {
  if (isPlainText(text)) {
    if (!text.isEmpty())
      writer.writeCharacters(text);
    return;
  }
  const QString carried = carriedText(text);
  QStringView rest(carried);
  for (qsizetype at = rest.indexOf(u'\r'); at >= 0; at = rest.indexOf(u'\r')) {
    if (at > 0)
      writer.writeCharacters(rest.first(at));
    writer.writeEntityReference(u"#13");
    rest = rest.sliced(at + 1);
  }
  if (!rest.isEmpty())
    writer.writeCharacters(rest);
}

template <class Xml>
void writeTextElement(Xml &writer, const QString &name, const QString &text) {
  writer.writeStartElement(name);
  if (text.isEmpty())
    writer.writeCharacters(QString());  // an open and a close tag, as for any other value
  writeText(writer, text);
  writer.writeEndElement();
}

const QString &targetXmlName(int kind) {
  static const QString names[] = {QStringLiteral("TrackUID"), QStringLiteral("EditionUID"),
                                  QStringLiteral("ChapterUID"), QStringLiteral("AttachmentUID")};
  switch (kind) {
    case tkEditionUID:
      return names[1];
    case tkChapterUID:
      return names[2];
    case tkAttachmentUID:
      return names[3];
    default:
      return names[0];
  }
}

// Writes into a TXmlWriter, or into a TXmlDigest for the fingerprint of the same document.
template <class Xml>
class TagsXmlWriter {
public:
  explicit TagsXmlWriter(Xml &writer) : m_writer(writer) {}

  // Writes the document; false when the writer failed.
  bool Write(const TMkTags &tags) {
    m_writer.setAutoFormatting(true);
    m_writer.setAutoFormattingIndent(2);
    m_writer.writeStartDocument();
    m_writer.writeComment(QStringLiteral("<!DOCTYPE Tags SYSTEM \"matroskatags.dtd\">"));
    m_writer.writeStartElement(QStringLiteral("Tags"));
    for (int s = 0; s < tags.Count(); ++s) {
      const TTagsClass &source = *tags.GetTags(s);
      if (tags.Count() > 1 && source.Count() > 0)
        m_writer.writeComment(QStringLiteral("______Tags %1______").arg(s + 1));
      for (const auto &tag : source)
        if (tag->SimpleTags().Count() > 0)
          writeTag(*tag);
    }
    m_writer.writeEndElement();
    m_writer.writeEndDocument();
    return !m_writer.hasError();
  }

private:
  void writeTag(const TTagClass &tag) {
    m_writer.writeStartElement(QStringLiteral("Tag"));
    m_writer.writeStartElement(QStringLiteral("Targets"));
    const TTargetsClass &targets = *tag.GetTargets();
    if (!targets.TargetTypeValue.isEmpty())
      writeTextElement(m_writer, QStringLiteral("TargetTypeValue"), targets.TargetTypeValue);
    if (!targets.TargetType.isEmpty())
      writeTextElement(m_writer, QStringLiteral("TargetType"), targets.TargetType);
    for (const auto &target : targets) writeTextElement(m_writer, targetXmlName(target->Kind), target->UID);
    m_writer.writeEndElement();
    for (const auto &simple : tag.SimpleTags()) writeSimpleTag(*simple);
    m_writer.writeEndElement();
  }

  void writeSimpleTag(const TSimpleTagClass &simple) {
    m_writer.writeStartElement(QStringLiteral("Simple"));
    writeTextElement(m_writer, QStringLiteral("Name"), simple.Name);
    if (simple.IsString) {
      writeTextElement(m_writer, QStringLiteral("String"), simple.Value);
    } else {
      m_writer.writeStartElement(QStringLiteral("Binary"));
      m_writer.writeAttribute(QStringLiteral("format"), QStringLiteral("hex"));
      writeText(m_writer, simple.Value);
      m_writer.writeEndElement();
    }
    if (!simple.LanguageIETF.isEmpty()) {
      writeTextElement(m_writer, QStringLiteral("TagLanguage"), legacyLanguageOf(simple.LanguageIETF));
      writeTextElement(m_writer, QStringLiteral("TagLanguageIETF"), simple.LanguageIETF);
    }
    writeTextElement(m_writer, QStringLiteral("DefaultLanguage"),
                     simple.DefaultLanguage ? QStringLiteral("1") : QStringLiteral("0"));
    for (const auto &child : simple) writeSimpleTag(*child);
    m_writer.writeEndElement();
  }

  // A file repeats a few language tags thousands of times; each is parsed once.
  const QString &legacyLanguageOf(const QString &tag) {
    auto found = m_legacyLanguages.constFind(tag);
    if (found == m_legacyLanguages.constEnd())
      found = m_legacyLanguages.insert(tag, LegacyLanguageOfTag(tag));
    return *found;
  }

  Xml &m_writer;
  QHash<QString, QString> m_legacyLanguages;
};

// About the characters of the written document: the texts, and for each element its tags,
// indentation and line end. A little more than the document takes, so that its text is made
// in the room reserved up front rather than in ever larger copies.
qsizetype estimatedCharacters(const TSimpleTagClass &simple, int depth) {
  qsizetype size =
      200 + 14 * qsizetype(depth) + simple.Name.size() + simple.Value.size() + 2 * simple.LanguageIETF.size();
  for (const auto &child : simple) size += estimatedCharacters(*child, depth + 1);
  return size;
}

qsizetype estimatedCharacters(const TMkTags &tags) {
  qsizetype size = 256;
  for (const TTagsClass *source : tags) {
    size += 32;
    for (const auto &tag : *source) {
      const TTargetsClass &targets = *tag->GetTargets();
      size += 128 + targets.TargetType.size();
      for (const auto &target : targets) size += 40 + target->UID.size();
      for (const auto &simple : tag->SimpleTags()) size += estimatedCharacters(*simple, 0);
    }
  }
  return size;
}

}  // namespace

void TMkTags::LoadFromXML(const QString &fileName, bool append, QString &errorText,
                          const QDomDocument *document) {
  errorText.clear();
  LoadNotes.clear();
  try {
    if (document) {
      const QDomElement element = document->documentElement();
      TXmlNode root;
      if (!element.isNull() && !nodeFromDom(element, root, 1)) {
        errorText = tooDeepText();
        return;
      }
      if (element.isNull() || !passesRootCheck(root)) {
        errorText = kInvalid;
        return;
      }
      readDocument(*this, root, append);
      return;
    }
    if (QFile file(fileName); !file.open(QIODevice::ReadOnly)) {
      errorText = file.errorString();
      return;
    }
    TXmlTree parsed;
    parsed.MaxDepth = kMaxNesting;
    if (parsed.ParseFile(fileName, errorText))
      errorText = readParsed(*this, parsed, append);
  } catch (const std::exception &e) {
    errorText = QString::fromLocal8Bit(e.what());
  }
}

bool TMkTags::LoadFromXMLString(const QString &xml, QString &errorText) {
  errorText.clear();
  LoadNotes.clear();
  try {
    TXmlTree document;
    document.MaxDepth = kMaxNesting;
    if (document.Parse(xml, errorText))
      errorText = readParsed(*this, document, false);
  } catch (const std::exception &e) {
    errorText = QString::fromLocal8Bit(e.what());
  }
  return errorText.isEmpty();
}

void TMkTags::SaveToXML(const QString &fileName, QString &errorText) {
  errorText.clear();
  const QString failed = GetMdlText(Mdl::TagsNotWrittenAsXml);
  try {
    if (WriteToString) {
      TXmlWriter writer;
      writer.reserve(estimatedCharacters(*this));
      if (!TagsXmlWriter(writer).Write(*this)) {
        errorText = failed;
        return;
      }
      XMLText = writer.text();
      return;
    }
    // A file gets its UTF-8 bytes piece by piece as they are made; a failed write leaves the
    // old file whole.
    QString reason;
    const bool written = WriteTextFileInPieces(
        fileName,
        [&](const TPieceWriter &write) {
          TXmlWriter writer;
          writer.setSink(write);
          return TagsXmlWriter(writer).Write(*this);
        },
        reason);
    if (!written)
      errorText = reason.isEmpty() ? failed : reason;  // the reason names the file
  } catch (const std::exception &e) {
    errorText = QString::fromLocal8Bit(e.what());
  }
}

bool TMkTags::SaveToXMLString(QString &text) {
  WriteToString = true;
  QString errorText;
  SaveToXML(QString(), errorText);
  WriteToString = false;
  if (!errorText.isEmpty()) {
    text = errorText;
    return false;
  }
  text = XMLText;
  XMLText.clear();
  return true;
}

QByteArray TMkTags::XmlFingerprint() const {
  TXmlDigest digest;
  TagsXmlWriter(digest).Write(*this);
  return digest.Result();
}

bool TMkTags::SaveToXMLKeepStatistics(const QString &fileName, const TMkTags &fileTags) {
  ErrorText.clear();
  const int before = Count();
  AddStatisticsTagsFrom(fileTags);
  SaveToXML(fileName, ErrorText);
  // Only the source appended here goes again; with no statistics nothing was appended.
  while (Count() > before) Delete(Count() - 1);
  return ErrorText.isEmpty();
}

}  // namespace quillon
