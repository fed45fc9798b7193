// Matroska tags XML (the layout mkvextract writes and mkvmerge and mkvpropedit read) into and
// out of a TMkTags.
#include "model/MatroskaTags.h"
#include "model/qN_BCP47.h"

#include <QDomDocument>
#include <QFile>
#include <QSaveFile>

#include <exception>

namespace quillon {

namespace {

// Error text for a document that parsed but does not have the expected tags layout. It sets this
// case apart from file and parser messages, which arrive as readable sentences.
const QString kInvalid = QStringLiteral("invalid");

// Boolean reading of DefaultLanguage: numbers are true unless 0, "true"/"false" in any case,
// and any other text counts as true.
bool readBoolean(const QString &text) {
  const QString trimmed = text.trimmed();
  if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
    return false;
  if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
    return true;
  // A failed conversion counts as true, so "yes" and even empty text give true, while "0" and
  // "0.0" give false.
  bool isNumber = false;
  const double number = trimmed.toDouble(&isNumber);
  return !isNumber || number != 0;
}

// Decides whether a document is loaded at all. The root must be Tags and its first Tag must
// directly contain a Simple; later Tags are not examined, so a first Tag with only Targets causes
// a refusal.
bool passesRootCheck(const QDomDocument &document) {
  const QDomElement root = document.documentElement();
  if (root.isNull() || root.tagName() != QLatin1String("Tags"))
    return false;
  const QDomElement firstTag = root.firstChildElement(QStringLiteral("Tag"));
  return !firstTag.isNull() && !firstTag.firstChildElement(QStringLiteral("Simple")).isNull();
}

// UIDs are appended in document order whatever their kind, and that order is kept when writeTag
// writes them back. Unknown elements are skipped, and a type or value that is missing leaves the
// field as it was.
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

// Fills a SimpleTag that its caller has already inserted into the tag set. Child elements may come
// in any order; if both String and Binary occur, the later one decides the value and its kind.
void readSimpleTag(const QDomElement &element, TSimpleTagClass &simple) {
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
      // Only remembered here, because TagLanguageIETF may still follow and takes precedence.
      legacyLanguage = child.text().trimmed();
    } else if (name == QLatin1String("DefaultLanguage")) {
      simple.DefaultLanguage = readBoolean(child.text());
    } else if (name == QLatin1String("Simple")) {
      // The child is inserted at the end and then filled by recursion, so nesting of any depth
      // keeps its document order.
      readSimpleTag(child, *simple.InsertSimpleTag(simple.Count()));
    }
  }
  // The old language code counts only when no TagLanguageIETF was seen. With neither element, or
  // with "und", the result is "und"; a code such as "ger" goes through the conversion. A
  // TagLanguageIETF that is present but empty stays empty, and writeSimpleTag then leaves out both
  // language elements.
  if (!hasLanguageIETF) {
    simple.LanguageIETF = (legacyLanguage.isEmpty() || legacyLanguage == QLatin1String("und"))
                              ? QStringLiteral("und")
                              : ISO639ToBCP47Code(legacyLanguage);
  }
}

// A Tag owns its Targets from the start, so that element is filled in place rather than inserted.
// As the Targets counts as item 0, inserting at Count() puts each SimpleTag after it and in
// document order.
void readTag(const QDomElement &element, TTagClass &tag) {
  for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
    if (child.tagName() == QLatin1String("Targets"))
      readTargets(child, *tag.GetTargets());
    else if (child.tagName() == QLatin1String("Simple"))
      readSimpleTag(child, *tag.InsertSimpleTag(tag.Count()));
  }
}

// Parses bytes or a device into `document`; an empty result means success.
template <typename Source>
QString parseDocument(QDomDocument &document, Source &&source) {
  QString message;
  int line = 0;
  int column = 0;
  // Serves both callers: raw bytes and an open device each select their own setContent overload.
  // Bytes are used rather than a decoded string, so the parser handles the encoding itself.
  if (document.setContent(source, &message, &line, &column))
    return {};
  return QStringLiteral("XML error in line %1, column %2: %3").arg(line).arg(column).arg(message);
}

// ---- writing ----

QDomElement appendTextElement(QDomDocument &document, QDomElement &parent, const QString &name,
                              const QString &text) {
  // The text goes in as a text node, so characters such as & and < are escaped when the document
  // is serialised. The returned element is a handle to the same node, which lets the caller add
  // attributes after it has been attached.
  QDomElement element = document.createElement(name);
  element.appendChild(document.createTextNode(text));
  parent.appendChild(element);
  return element;
}

const char *targetXmlName(int kind) {
  switch (kind) {
    case tkEditionUID:
      return "EditionUID";
    case tkChapterUID:
      return "ChapterUID";
    case tkAttachmentUID:
      return "AttachmentUID";
    // Track UIDs and any kind not listed above are written as TrackUID.
    default:
      return "TrackUID";
  }
}

void writeSimpleTag(QDomDocument &document, QDomElement &parent, const TSimpleTagClass &simple) {
  QDomElement element = document.createElement(QStringLiteral("Simple"));
  appendTextElement(document, element, QStringLiteral("Name"), simple.Name);
  // IsString decides which of the two elements carries the value, so exactly one of them is
  // written.
  if (simple.IsString) {
    appendTextElement(document, element, QStringLiteral("String"), simple.Value);
  } else {
    QDomElement binary = appendTextElement(document, element, QStringLiteral("Binary"), simple.Value);
    binary.setAttribute(QStringLiteral("format"), QStringLiteral("hex"));
  }
  // Both forms of the language are written together, the older code derived from the IETF tag, so
  // that readers knowing only TagLanguage still find one. On loading, readSimpleTag prefers the
  // IETF form.
  if (!simple.LanguageIETF.isEmpty()) {
    appendTextElement(document, element, QStringLiteral("TagLanguage"),
                      LegacyLanguageOfTag(simple.LanguageIETF));
    appendTextElement(document, element, QStringLiteral("TagLanguageIETF"), simple.LanguageIETF);
  }
  // Written for both values, so the result does not depend on a reader's default for a missing
  // element.
  appendTextElement(document, element, QStringLiteral("DefaultLanguage"),
                    simple.DefaultLanguage ? QStringLiteral("1") : QStringLiteral("0"));
  // Nested SimpleTags follow the fields of their parent, each written by the same function.
  for (const auto &child : simple) writeSimpleTag(document, element, *child);
  parent.appendChild(element);
}

void writeTag(QDomDocument &document, QDomElement &root, const TTagClass &tag) {
  QDomElement element = document.createElement(QStringLiteral("Tag"));
  QDomElement targetsElement = document.createElement(QStringLiteral("Targets"));
  const TTargetsClass &targets = *tag.GetTargets();
  if (!targets.TargetTypeValue.isEmpty())
    appendTextElement(document, targetsElement, QStringLiteral("TargetTypeValue"), targets.TargetTypeValue);
  if (!targets.TargetType.isEmpty())
    appendTextElement(document, targetsElement, QStringLiteral("TargetType"), targets.TargetType);
  for (const auto &target : targets)
    appendTextElement(document, targetsElement, QLatin1String(targetXmlName(target->Kind)), target->UID);
  // Attached even when it has no children; in Matroska an empty Targets means the Tag applies to
  // the whole file.
  element.appendChild(targetsElement);
  for (const auto &simple : tag.SimpleTags()) writeSimpleTag(document, element, *simple);
  root.appendChild(element);
}

QByteArray buildDocument(const TMkTags &tags) {
  QDomDocument document;
  document.appendChild(document.createProcessingInstruction(
      QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
  // The DOCTYPE sits inside an XML comment, so it is only information for people and no parser
  // looks for the DTD.
  document.appendChild(document.createComment(QStringLiteral("<!DOCTYPE Tags SYSTEM \"matroskatags.dtd\">")));
  QDomElement root = document.createElement(QStringLiteral("Tags"));
  document.appendChild(root);
  for (int s = 0; s < tags.Count(); ++s) {
    const TTagsClass &source = *tags.GetTags(s);
    // Group headings appear only when there are several groups, and an empty group gets none.
    // Numbers follow the position: with the second of three groups empty, the headings are 1 and
    // 3. They are comments, which loading skips, so the groups of a saved file come back as a
    // single one.
    if (tags.Count() > 1 && source.Count() > 0)
      root.appendChild(document.createComment(QStringLiteral("______Tags %1______").arg(s + 1)));
    for (const auto &tag : source)
      if (tag->SimpleTags().Count() > 0)
        writeTag(document, root, *tag);
  }
  return document.toByteArray(2);
}

}  // namespace

void TMkTags::loadDocument(const QDomDocument &document, bool append) {
  if (!append)
    Clear();
  // One group is added per load, after any clearing: it is group 0 on a plain load and the last
  // group on an append.
  TTagsClass *source = InsertTags(Count());
  const QDomElement root = document.documentElement();
  for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
    readTag(child, *source->InsertTag(source->Count()));
}

// The outcome is told by errorText alone: empty means loaded. If a document is passed in, it is
// used as it is and fileName is never opened.
void TMkTags::LoadFromXML(const QString &fileName, bool append, QString &errorText,
                          const QDomDocument *document) {
  errorText.clear();
  try {
    // Declared outside the block below because document may point to it until loadDocument has
    // finished.
    QDomDocument parsed;
    if (!document) {
      QFile file(fileName);
      if (!file.open(QIODevice::ReadOnly)) {
        errorText = file.errorString();
        return;
      }
      errorText = parseDocument(parsed, &file);
      if (!errorText.isEmpty())
        return;
      document = &parsed;
    }
    // Checked before loadDocument, which does the clearing, so a file that cannot be opened,
    // parsed or accepted leaves the present tags as they were.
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
  errorText = parseDocument(document, xml.toUtf8());
  if (!errorText.isEmpty())
    return false;
  // Reuses the root check and loading of LoadFromXML. The file name can be empty because the
  // parsed document is supplied, and append is off, so the text replaces the present tags.
  LoadFromXML(QString(), false, errorText, &document);
  return errorText.isEmpty();
}

void TMkTags::SaveToXML(const QString &fileName, QString &errorText) {
  errorText.clear();
  try {
    const QByteArray bytes = buildDocument(*this);
    // With the flag set, the text goes to XMLText and no file is touched. SaveToXMLString uses
    // this route and reads the member afterwards.
    if (WriteToString) {
      XMLText = QString::fromUtf8(bytes);
      return;
    }
    // Written aside and renamed at the end, so that a failed write leaves the old file whole.
    QSaveFile file(fileName);
    // The order matters: commit runs only after the file was opened and every byte was accepted. A
    // short write counts as a failure, and a QSaveFile that is destroyed without a commit discards
    // its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
      errorText = file.errorString();
  } catch (const std::exception &e) {
    errorText = QString::fromLocal8Bit(e.what());
  }
}

bool TMkTags::SaveToXMLString(QString &text) {
  WriteToString = true;
  QString errorText;
  SaveToXML(QString(), errorText);
  // Has to be reset before returning, or the next save to a file would end up in XMLText.
  // SaveToXML turns standard exceptions into error text, so this line is reached after those too.
  WriteToString = false;
  if (!errorText.isEmpty()) {
    // On failure the output parameter carries the error message instead of XML, so callers must
    // look at the return value first.
    text = errorText;
    return false;
  }
  text = XMLText;
  XMLText.clear();
  return true;
}

bool TMkTags::SaveToXMLKeepStatistics(const QString &fileName, const TMkTags &fileTags) {
  ErrorText.clear();
  // Marks where the tag set ended before the statistics were added. With 2 groups before and 3
  // after, only group 2 is deleted again, whether or not the save succeeded. This relies on the
  // statistics being appended at the end.
  const int before = Count();
  AddStatisticsTagsFrom(fileTags);
  SaveToXML(fileName, ErrorText);
  // Only the source appended here goes again; with no statistics nothing was appended.
  while (Count() > before) Delete(Count() - 1);
  return ErrorText.isEmpty();
}

}  // namespace quillon
