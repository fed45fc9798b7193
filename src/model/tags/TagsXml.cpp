// Matroska tags XML (the layout mkvextract writes and mkvmerge and mkvpropedit read) into and
// out of a TMkTags.
#include "model/tags/MatroskaTags.h"
#include "model/language/LanguageCodes.h"

#include "model/base/TextFiles.h"

#include <QDomDocument>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <exception>
#include <stdexcept>

namespace quillon {

namespace {

const QString kInvalid = QStringLiteral("invalid");

// Far beyond any real tags document; the DOM parser and the recursive reading below would
// exhaust the stack on a document that nests tens of thousands of elements.
constexpr int kMaxNesting = 1000;

QString tooDeepText() {
  return QStringLiteral("The XML elements are nested more than %1 levels deep.").arg(kMaxNesting);
}

// Looks for nesting too deep to parse safely; errors of form are left to the parser.
template <typename Text>
bool nestsTooDeeply(const Text &text) {
  QXmlStreamReader reader(text);
  int depth = 0;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement:
        if (++depth > kMaxNesting)
          return true;
        break;
      case QXmlStreamReader::EndElement:
        --depth;
        break;
      default:
        break;
    }
  }
  return false;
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

bool passesRootCheck(const QDomDocument &document) {
  const QDomElement root = document.documentElement();
  if (root.isNull() || root.tagName() != QLatin1String("Tags"))
    return false;
  const QDomElement firstTag = root.firstChildElement(QStringLiteral("Tag"));
  return !firstTag.isNull() && !firstTag.firstChildElement(QStringLiteral("Simple")).isNull();
}

void readTargets(const QDomElement &element, TTargetsClass &targets) {
  for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
    const QString name = child.tagName();
    if (name == QLatin1String("TargetTypeValue"))
      targets.TargetTypeValue = child.text().trimmed();
    else if (name == QLatin1String("TargetType"))
      targets.TargetType = child.text();
    else if (name == QLatin1String("TrackUID"))
      targets.InsertTarget(targets.Count(), tkTrackUID, child.text().trimmed());
    else if (name == QLatin1String("EditionUID"))
      targets.InsertTarget(targets.Count(), tkEditionUID, child.text().trimmed());
    else if (name == QLatin1String("ChapterUID"))
      targets.InsertTarget(targets.Count(), tkChapterUID, child.text().trimmed());
    else if (name == QLatin1String("AttachmentUID"))
      targets.InsertTarget(targets.Count(), tkAttachmentUID, child.text().trimmed());
  }
}

void readSimpleTag(const QDomElement &element, TSimpleTagClass &simple, int depth) {
  if (depth > kMaxNesting)
    throw std::runtime_error(tooDeepText().toStdString());
  // A missing DefaultLanguage means Matroska's default, 1: mkvextract leaves the element out
  // for exactly that value, and reading it as 0 would switch the flag off on the next save.
  simple.DefaultLanguage = true;
  bool hasLanguageIETF = false;
  QString legacyLanguage;
  for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
    const QString name = child.tagName();
    if (name == QLatin1String("Name")) {
      simple.Name = child.text();
    } else if (name == QLatin1String("String")) {
      simple.Value = child.text();
      simple.IsString = true;
    } else if (name == QLatin1String("Binary")) {
      simple.Value = child.text();
      simple.IsString = false;
    } else if (name == QLatin1String("TagLanguageIETF")) {
      simple.LanguageIETF = child.text().trimmed();
      hasLanguageIETF = true;
    } else if (name == QLatin1String("TagLanguage")) {
      legacyLanguage = child.text().trimmed();
    } else if (name == QLatin1String("DefaultLanguage")) {
      simple.DefaultLanguage = readBoolean(child.text());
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

void readTag(const QDomElement &element, TTagClass &tag) {
  for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
    if (child.tagName() == QLatin1String("Targets"))
      readTargets(child, *tag.GetTargets());
    else if (child.tagName() == QLatin1String("Simple"))
      readSimpleTag(child, *tag.InsertSimpleTag(tag.Count()), 1);
  }
}

// Parses file bytes or an already decoded text into `document`; an empty result means success.
template <typename Text>
QString parseDocument(QDomDocument &document, const Text &text) {
  if (nestsTooDeeply(text))
    return tooDeepText();
  QString message;
  int line = 0;
  int column = 0;
  if (document.setContent(text, &message, &line, &column))
    return {};
  return QStringLiteral("XML error in line %1, column %2: %3").arg(line).arg(column).arg(message);
}

// ---- writing ----

// Writes element text the way an XML parser gives it back: a carriage return goes as a
// character reference, since a raw one reads back as a line feed, and characters XML 1.0
// cannot carry at all (other control characters, U+FFFE, U+FFFF, unpaired surrogates) are
// left out, since the stream writer would otherwise spoil the whole document.
void writeText(QXmlStreamWriter &writer, const QString &text) {
  QString run;
  const auto flush = [&] {
    if (!run.isEmpty())
      writer.writeCharacters(run);
    run.clear();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      run += c;
      run += text[++i];
    } else if (c == QLatin1Char('\r')) {
      flush();
      writer.writeEntityReference(QStringLiteral("#13"));
    } else if ((c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n')) &&
               !c.isSurrogate() && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) {
      run += c;
    }
  }
  flush();
}

void writeTextElement(QXmlStreamWriter &writer, const QString &name, const QString &text) {
  writer.writeStartElement(name);
  if (text.isEmpty())
    writer.writeCharacters(QString());  // an open and a close tag, as for any other value
  writeText(writer, text);
  writer.writeEndElement();
}

const char *targetXmlName(int kind) {
  switch (kind) {
    case tkEditionUID:
      return "EditionUID";
    case tkChapterUID:
      return "ChapterUID";
    case tkAttachmentUID:
      return "AttachmentUID";
    default:
      return "TrackUID";
  }
}

void writeSimpleTag(QXmlStreamWriter &writer, const TSimpleTagClass &simple) {
  writer.writeStartElement(QStringLiteral("Simple"));
  writeTextElement(writer, QStringLiteral("Name"), simple.Name);
  if (simple.IsString) {
    writeTextElement(writer, QStringLiteral("String"), simple.Value);
  } else {
    writer.writeStartElement(QStringLiteral("Binary"));
    writer.writeAttribute(QStringLiteral("format"), QStringLiteral("hex"));
    writeText(writer, simple.Value);
    writer.writeEndElement();
  }
  if (!simple.LanguageIETF.isEmpty()) {
    writeTextElement(writer, QStringLiteral("TagLanguage"), LegacyLanguageOfTag(simple.LanguageIETF));
    writeTextElement(writer, QStringLiteral("TagLanguageIETF"), simple.LanguageIETF);
  }
  writeTextElement(writer, QStringLiteral("DefaultLanguage"),
                   simple.DefaultLanguage ? QStringLiteral("1") : QStringLiteral("0"));
  for (const auto &child : simple) writeSimpleTag(writer, *child);
  writer.writeEndElement();
}

void writeTag(QXmlStreamWriter &writer, const TTagClass &tag) {
  writer.writeStartElement(QStringLiteral("Tag"));
  writer.writeStartElement(QStringLiteral("Targets"));
  const TTargetsClass &targets = *tag.GetTargets();
  if (!targets.TargetTypeValue.isEmpty())
    writeTextElement(writer, QStringLiteral("TargetTypeValue"), targets.TargetTypeValue);
  if (!targets.TargetType.isEmpty())
    writeTextElement(writer, QStringLiteral("TargetType"), targets.TargetType);
  for (const auto &target : targets)
    writeTextElement(writer, QLatin1String(targetXmlName(target->Kind)), target->UID);
  writer.writeEndElement();
  for (const auto &simple : tag.SimpleTags()) writeSimpleTag(writer, *simple);
  writer.writeEndElement();
}

// The document's bytes; an empty result means the writer failed.
QByteArray buildDocument(const TMkTags &tags) {
  QByteArray bytes;
  QXmlStreamWriter writer(&bytes);
  writer.setAutoFormatting(true);
  writer.setAutoFormattingIndent(2);
  writer.writeStartDocument();
  writer.writeComment(QStringLiteral("<!DOCTYPE Tags SYSTEM \"matroskatags.dtd\">"));
  writer.writeStartElement(QStringLiteral("Tags"));
  for (int s = 0; s < tags.Count(); ++s) {
    const TTagsClass &source = *tags.GetTags(s);
    if (tags.Count() > 1 && source.Count() > 0)
      writer.writeComment(QStringLiteral("______Tags %1______").arg(s + 1));
    for (const auto &tag : source)
      if (tag->SimpleTags().Count() > 0)
        writeTag(writer, *tag);
  }
  writer.writeEndElement();
  writer.writeEndDocument();
  return writer.hasError() ? QByteArray() : bytes;
}

}  // namespace

void TMkTags::loadDocument(const QDomDocument &document, bool append) {
  if (!append)
    Clear();
  TTagsClass *source = InsertTags(Count());
  const QDomElement root = document.documentElement();
  for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
    readTag(child, *source->InsertTag(source->Count()));
}

void TMkTags::LoadFromXML(const QString &fileName, bool append, QString &errorText,
                          const QDomDocument *document) {
  errorText.clear();
  try {
    QDomDocument parsed;
    if (!document) {
      QFile file(fileName);
      if (!file.open(QIODevice::ReadOnly)) {
        errorText = file.errorString();
        return;
      }
      errorText = parseDocument(parsed, file.readAll());
      if (!errorText.isEmpty())
        return;
      document = &parsed;
    }
    if (!passesRootCheck(*document)) {
      errorText = kInvalid;
      return;
    }
    loadDocument(*document, append);
  } catch (const std::exception &e) {
    errorText = QString::fromLocal8Bit(e.what());
  }
}

bool TMkTags::LoadFromXMLString(const QString &xml, QString &errorText) {
  errorText.clear();
  QDomDocument document;
  errorText = parseDocument(document, xml);
  if (!errorText.isEmpty())
    return false;
  LoadFromXML(QString(), false, errorText, &document);
  return errorText.isEmpty();
}

void TMkTags::SaveToXML(const QString &fileName, QString &errorText) {
  errorText.clear();
  try {
    const QByteArray bytes = buildDocument(*this);
    if (bytes.isEmpty()) {
      errorText = QStringLiteral("The tags could not be written as XML.");
      return;
    }
    if (WriteToString) {
      XMLText = QString::fromUtf8(bytes);
      return;
    }
    // A failed write leaves the old file whole.
    if (QString reason; !WriteTextFile(fileName, bytes, reason))
      errorText = QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, reason);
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
