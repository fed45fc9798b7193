// Matroska tags XML (the layout mkvextract writes and mkvmerge and mkvpropedit read) into and
// out of a TMkTags.
#include "model/base/TextFiles.h"
#include "model/language/LanguageCodes.h"
#include "model/tags/MatroskaTags.h"
#include "model/xml/XmlTree.h"
#include "model/xml/XmlWriter.h"

#include <QDomDocument>
#include <QFile>
#include <QHash>

#include <exception>
#include <optional>
#include <stdexcept>

namespace quillon {

namespace {

const QString kInvalid = QStringLiteral("invalid");

// Far beyond any real tags document; the recursive reading below would exhaust the stack on a
// document that nests tens of thousands of elements.
constexpr int kMaxNesting = 1000;

QString tooDeepText() {
  return QStringLiteral("The XML elements are nested more than %1 levels deep.").arg(kMaxNesting);
}

// Boolean reading of DefaultLanguage: numbers are true unless 0, "true"/"false" in any case,
// and any other text counts as true.
bool readBoolean(const QString &text) {
  const QString trimmed = text.trimmed();
  if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
    return false;
  if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
    return true;
  bool isNumber = false;
  const double number = trimmed.toDouble(&isNumber);
  return !isNumber || number != 0;
}

bool passesRootCheck(const TXmlNode *root) {
  if (!root || root->Name != QLatin1String("Tags"))
    return false;
  const TXmlNode *firstTag = root->FirstChild(u"Tag");
  return firstTag && firstTag->HasChild(u"Simple");
}

void readTargets(const TXmlNode &element, TTargetsClass &targets) {
  for (const TXmlNode &child : element.Children) {
    if (child.IsComment)
      continue;
    const QString &name = child.Name;
    if (name == QLatin1String("TargetTypeValue"))
      targets.TargetTypeValue = child.Text.trimmed();
    else if (name == QLatin1String("TargetType"))
      targets.TargetType = child.Text;
    else if (name == QLatin1String("TrackUID"))
      targets.InsertTarget(targets.Count(), tkTrackUID, child.Text.trimmed());
    else if (name == QLatin1String("EditionUID"))
      targets.InsertTarget(targets.Count(), tkEditionUID, child.Text.trimmed());
    else if (name == QLatin1String("ChapterUID"))
      targets.InsertTarget(targets.Count(), tkChapterUID, child.Text.trimmed());
    else if (name == QLatin1String("AttachmentUID"))
      targets.InsertTarget(targets.Count(), tkAttachmentUID, child.Text.trimmed());
  }
}

void readSimpleTag(const TXmlNode &element, TSimpleTagClass &simple, int depth) {
  if (depth > kMaxNesting)
    throw std::runtime_error(tooDeepText().toStdString());
  // A missing DefaultLanguage means Matroska's default, 1: mkvextract leaves the element out
  // for exactly that value, and reading it as 0 would switch the flag off on the next save.
  simple.DefaultLanguage = true;
  bool hasLanguageIETF = false;
  QString legacyLanguage;
  for (const TXmlNode &child : element.Children) {
    if (child.IsComment)
      continue;
    const QString &name = child.Name;
    if (name == QLatin1String("Name")) {
      simple.Name = child.Text;
    } else if (name == QLatin1String("String")) {
      simple.Value = child.Text;
      simple.IsString = true;
    } else if (name == QLatin1String("Binary")) {
      simple.Value = child.Text;
      simple.IsString = false;
    } else if (name == QLatin1String("TagLanguageIETF")) {
      simple.LanguageIETF = child.Text.trimmed();
      hasLanguageIETF = true;
    } else if (name == QLatin1String("TagLanguage")) {
      legacyLanguage = child.Text.trimmed();
    } else if (name == QLatin1String("DefaultLanguage")) {
      simple.DefaultLanguage = readBoolean(child.Text);
    } else if (name == QLatin1String("Simple")) {
      readSimpleTag(child, *simple.InsertSimpleTag(simple.Count()), depth + 1);
    }
  }
  if (!hasLanguageIETF) {
    simple.LanguageIETF = (legacyLanguage.isEmpty() || legacyLanguage == QLatin1String("und"))
                              ? QStringLiteral("und")
                              : ISO639ToBCP47Code(legacyLanguage);
  }
}

void readTag(const TXmlNode &element, TTagClass &tag) {
  for (const TXmlNode &child : element.Children) {
    if (child.IsComment)
      continue;
    if (child.Name == QLatin1String("Targets"))
      readTargets(child, *tag.GetTargets());
    else if (child.Name == QLatin1String("Simple"))
      readSimpleTag(child, *tag.InsertSimpleTag(tag.Count()), 1);
  }
}

// An element of a parsed DOM document and what it holds, as a tree node: the text of its own
// text and CDATA children, its attributes and its child elements and comments.
bool nodeFromDom(const QDomElement &element, TXmlNode &node, int depth) {
  if (depth > kMaxNesting)
    return false;
  node.Name = element.tagName();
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

// Parses file bytes or an already decoded text; an empty result means success.
template <typename Text>
QString parseDocument(TXmlTree &document, const Text &text) {
  document.MaxDepth = kMaxNesting;
  QString message;
  return document.Parse(text, message) ? QString() : message;
}

// ---- writing ----

// Writes element text the way an XML parser gives it back: a carriage return goes as a
// character reference, since a raw one reads back as a line feed, and characters XML 1.0
// cannot carry at all (other control characters, U+FFFE, U+FFFF, unpaired surrogates) are
// left out, since the stream writer would otherwise spoil the whole document. The runs between
// them go to the writer whole.
void writeText(TXmlWriter &writer, const QString &text) {
  const QStringView view(text);
  qsizetype runStart = 0;
  const auto flush = [&](qsizetype end) {
    if (end > runStart)
      writer.writeCharacters(view.sliced(runStart, end - runStart));
  };
  for (qsizetype i = 0; i < view.size(); ++i) {
    const QChar c = view[i];
    if (c.unicode() >= 0x20 && !c.isSurrogate() && c.unicode() < 0xFFFE)
      continue;  // the usual character, kept in the run
    if (c.isHighSurrogate() && i + 1 < view.size() && view[i + 1].isLowSurrogate()) {
      ++i;
    } else if (c == QLatin1Char('\r')) {
      flush(i);
      writer.writeEntityReference(QStringLiteral("#13"));
      runStart = i + 1;
    } else if (c != QLatin1Char('\t') && c != QLatin1Char('\n')) {
      flush(i);
      runStart = i + 1;
    }
  }
  flush(view.size());
}

void writeTextElement(TXmlWriter &writer, const QString &name, const QString &text) {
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

class TagsXmlWriter {
public:
  explicit TagsXmlWriter(TXmlWriter &writer) : m_writer(writer) {}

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

  TXmlWriter &m_writer;
  QHash<QString, QString> m_legacyLanguages;
};

}  // namespace

void TMkTags::loadDocument(const TXmlNode &root, bool append) {
  if (!append)
    Clear();
  TTagsClass *source = InsertTags(Count());
  for (const TXmlNode &child : root.Children)
    if (!child.IsComment)
      readTag(child, *source->InsertTag(source->Count()));
}

void TMkTags::LoadFromXML(const QString &fileName, bool append, QString &errorText,
                          const QDomDocument *document) {
  errorText.clear();
  try {
    TXmlTree parsed;
    std::optional<TXmlNode> fromDom;
    const TXmlNode *root = nullptr;
    if (document) {
      const QDomElement element = document->documentElement();
      if (!element.isNull()) {
        fromDom.emplace();
        if (!nodeFromDom(element, *fromDom, 1)) {
          errorText = tooDeepText();
          return;
        }
        root = &*fromDom;
      }
    } else {
      QFile file(fileName);
      if (!file.open(QIODevice::ReadOnly)) {
        errorText = file.errorString();
        return;
      }
      errorText = parseDocument(parsed, file.readAll());
      if (!errorText.isEmpty())
        return;
      root = parsed.Root();
    }
    if (!passesRootCheck(root)) {
      errorText = kInvalid;
      return;
    }
    loadDocument(*root, append);
  } catch (const std::exception &e) {
    errorText = QString::fromLocal8Bit(e.what());
  }
}

bool TMkTags::LoadFromXMLString(const QString &xml, QString &errorText) {
  errorText.clear();
  try {
    TXmlTree document;
    errorText = parseDocument(document, xml);
    if (!errorText.isEmpty())
      return false;
    if (!passesRootCheck(document.Root())) {
      errorText = kInvalid;
      return false;
    }
    loadDocument(*document.Root(), false);
  } catch (const std::exception &e) {
    errorText = QString::fromLocal8Bit(e.what());
  }
  return errorText.isEmpty();
}

void TMkTags::SaveToXML(const QString &fileName, QString &errorText) {
  errorText.clear();
  const QString failed = QStringLiteral("The tags could not be written as XML.");
  try {
    if (WriteToString) {
      TXmlWriter writer;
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
