// Matroska chapter XML: reading a document into a chapter set, writing a set out as a file or
// a string, and reading only the chapter names of a file.
#include "model/chapters/DisplayLanguages.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/base/TextFiles.h"
#include "model/time/TimeTexts.h"
#include "model/xml/XmlTree.h"
#include "model/xml/XmlWriter.h"

#include "model/base/TextFiles.h"

#include <QFile>

#include <exception>
#include <optional>
#include <stdexcept>

namespace quillon {

namespace {

const QString kDoctypeComment = QStringLiteral(R"( <!DOCTYPE Chapters SYSTEM "matroskachapters.dtd"> )");

// Booleans are read leniently: a number (nonzero is true) or the words true and false.
bool readBoolean(const TXmlNode *node, bool defaultValue) {
  if (!node)
    return defaultValue;
  const QString text = node->Text.trimmed();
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

QString childText(const TXmlNode &parent, QStringView name) {
  const TXmlNode *child = parent.FirstChild(name);
  return child ? child->Text : QString();
}

// The comments directly before the child at `index`, in document order, joined by a blank.
QString commentsBefore(const TXmlNode &parent, size_t index) {
  size_t first = index;
  while (first > 0 && parent.Children[first - 1].IsComment) --first;
  QStringList texts;
  for (size_t i = first; i < index; ++i) texts.append(parent.Children[i].Text);
  return texts.join(u' ');
}

// A chapter time as written, or nothing when the text is no time. Blanks around it are layout.
std::optional<int64_t> timeOf(const TXmlNode &node) {
  return ParseTimeText(node.Text.trimmed());
}

// A time element: the exact 9-digit form is kept as it is, any other shape converted to it.
void readTime(TChapterAtom *atom, const TXmlNode *node, bool isEnd) {
  if (!node)
    return;
  const QString text = node->Text.trimmed();
  if (IsExactTimeFormat(text, TimeFormat::Nanos)) {
    isEnd ? atom->SetEndText(text) : atom->SetStartText(text);
    return;
  }
  const std::optional<int64_t> ns = timeOf(*node);
  if (!ns)  // refused by checkChapterTimes before anything was read
    throw std::runtime_error("A chapter time is not readable.");
  const QString nineDigits = NsToTime(TimeFormat::Nanos, *ns);
  isEnd ? atom->SetEndText(nineDigits) : atom->SetStartText(nineDigits);
}

QString linePrefix(const TXmlNode &node) {
  return node.Line > 0 ? QStringLiteral("Line %1: ").arg(node.Line) : QString();
}

// Every chapter needs a start, and a start or end that is no time must not become 00:00:00
// silently (an ordered edition would lose its timeline): the first such chapter fails the whole
// file, named by its number ("2.1" is the first chapter inside the second) and its line.
QString checkAtomTimes(const TXmlNode &parent, int edition, const QString &parentNumber) {
  int k = 0;
  for (const TXmlNode &atom : parent.Children) {
    if (atom.IsComment || atom.Name != u"ChapterAtom")
      continue;
    const QString number = (parentNumber.isEmpty() ? QString() : parentNumber + u'.') + QString::number(++k);
    const QString place = QStringLiteral("chapter %1 of edition %2").arg(number).arg(edition);
    const TXmlNode *start = atom.FirstChild(u"ChapterTimeStart");
    if (!start)
      return linePrefix(atom) + QStringLiteral("The %1 has no ChapterTimeStart.").arg(place);
    for (const TXmlNode *time : {start, atom.FirstChild(u"ChapterTimeEnd")}) {
      if (time && !timeOf(*time)) {
        QString text = time->Text.trimmed();
        if (text.size() > 40)
          text = text.left(40) + QStringLiteral("...");
        return linePrefix(*time) +
               QStringLiteral("The %1 \"%2\" of the %3 is not a time.").arg(time->Name, text, place);
      }
    }
    const QString nested = checkAtomTimes(atom, edition, number);
    if (!nested.isEmpty())
      return nested;
  }
  return {};
}

QString checkChapterTimes(const TXmlNode &root) {
  int edition = 0;
  for (const TXmlNode &node : root.Children) {
    if (node.IsComment)
      continue;
    const QString problem = checkAtomTimes(node, ++edition, QString());
    if (!problem.isEmpty())
      return problem;
  }
  return {};
}

QString processData(const TXmlNode &node) {
  if (node.FirstAttributeName == u"format" && node.FirstAttributeValue == u"ascii")
    return QString::fromLatin1(node.Text.toUtf8().toHex());
  return node.Text.toLower();
}

void readDisplay(TChapterAtom *atom, const TXmlNode &node, TDisplayLanguages &languages) {
  TChapterDisplay *display = atom->InsertDisplay(atom->Displays.Count(), QString(), QString());
  const bool first = atom->Displays.Count() == 1;
  TDisplayLanguageElements elements;
  for (const TXmlNode &child : node.Children) {
    if (child.IsComment)
      continue;
    if (child.Name == u"ChapterString") {
      display->ChapterString = child.Text;
      if (first)
        atom->Name = child.Text;
    } else if (child.Name == u"ChapterLanguage") {
      elements.Languages.append(child.Text);
    } else if (child.Name == u"ChapterCountry") {
      elements.Countries.append(child.Text);
    } else if (child.Name == u"ChapLanguageIETF") {
      elements.LanguagesIETF.append(child.Text);
    }
  }
  languages.Read(elements, *display);
}

void readProcess(TChapterAtom *atom, const TXmlNode &node, const QString &comment) {
  TChapterProcess *process = atom->AddProcess(QStringLiteral("0"), QString());
  process->Comment = comment;
  if (const TXmlNode *codec = node.FirstChild(u"ChapterProcessCodecID"))
    process->ChapterProcessCodecID = codec->Text;
  if (const TXmlNode *privateData = node.FirstChild(u"ChapterProcessPrivate"))
    process->ChapterProcessPrivate = privateData->Text;
  for (size_t i = 0; i < node.Children.size(); ++i) {
    const TXmlNode &child = node.Children[i];
    if (child.IsComment || child.Name != u"ChapterProcessCommand")
      continue;
    TChapterProcessCommand *command = process->AddCommand(QStringLiteral("2"), QString());
    command->Comment = commentsBefore(node, i);
    if (const TXmlNode *time = child.FirstChild(u"ChapterProcessTime"))
      command->ChapterProcessTime = time->Text;
    if (const TXmlNode *data = child.FirstChild(u"ChapterProcessData"))
      command->ChapterProcessData = processData(*data);
  }
}

class ChapterXmlReader {
public:
  explicit ChapterXmlReader(TMkChapters &set) : m_set(set) {}

  // Reads the "ChapterAtom" children of parent; returns the end of the last one read.
  int64_t ReadAtoms(const TXmlNode &parent, const ChapterPath &parentPath) {
    int64_t lastEnd = 0;
    int k = 0;
    for (size_t i = 0; i < parent.Children.size(); ++i) {
      const TXmlNode &node = parent.Children[i];
      if (node.IsComment || node.Name != u"ChapterAtom")
        continue;
      ChapterPath path = parentPath;
      path.push_back(k++);
      TChapterAtom *atom = m_set.AddChapter(path, 0, 0, 0, true, false);
      if (!atom)
        throw std::runtime_error("The chapter tree could not be built.");
      atom->Comment = commentsBefore(parent, i);
      ReadAtomFields(atom, node);
      lastEnd = atom->EndNs;
      ReadAtoms(node, path);
    }
    return lastEnd;
  }

private:
  void ReadAtomFields(TChapterAtom *atom, const TXmlNode &node) {
    if (const TXmlNode *uid = node.FirstChild(u"ChapterUID"))
      atom->ChapterUID = uid->Text;
    atom->ChapterStringUID = childText(node, u"ChapterStringUID");
    atom->ChapterSegmentUID = childText(node, u"ChapterSegmentUID");
    atom->ChapterSegmentEditionUID = childText(node, u"ChapterSegmentEditionUID");
    atom->ChapterPhysicalEquiv = childText(node, u"ChapterPhysicalEquiv");
    if (const TXmlNode *skip = node.FirstChild(u"ChapterSkipType")) {
      bool ok = false;
      const int value = skip->Text.trimmed().toInt(&ok);
      atom->ChapterSkipType = ok ? value : -1;
    }
    atom->ChapterFlagHidden = readBoolean(node.FirstChild(u"ChapterFlagHidden"), false);
    atom->ChapterFlagEnabled = readBoolean(node.FirstChild(u"ChapterFlagEnabled"), true);
    readTime(atom, node.FirstChild(u"ChapterTimeStart"), false);
    readTime(atom, node.FirstChild(u"ChapterTimeEnd"), true);

    if (const TXmlNode *track = node.FirstChild(u"ChapterTrack")) {
      for (size_t i = 0; i < track->Children.size(); ++i) {
        const TXmlNode &child = track->Children[i];
        if (!child.IsComment && child.Name == u"ChapterTrackNumber")
          atom->AddTrack(child.Text)->Comment = commentsBefore(*track, i);
      }
    }
    for (size_t i = 0; i < node.Children.size(); ++i) {
      const TXmlNode &child = node.Children[i];
      if (child.IsComment)
        continue;
      if (child.Name == u"ChapterProcess")
        readProcess(atom, child, commentsBefore(node, i));
      else if (child.Name == u"ChapterDisplay")
        readDisplay(atom, child, m_languages);
    }
  }

  TMkChapters &m_set;
  TDisplayLanguages m_languages;
};

// Replaces what XML comments may not hold: "--" anywhere and "-" at the end.
QString safeComment(QString text) {
  text.replace(QStringLiteral("--"), QStringLiteral("__"));
  if (text.endsWith(u'-'))
    text[text.size() - 1] = u'_';
  return text;
}

// Texts from other sources may hold characters that XML 1.0 cannot carry; they are left out
// rather than producing a file no reader accepts.
QString xmlSafe(const QString &text) {
  auto allowed = [](char16_t c) {
    return c >= 0x20 ? (c != 0xFFFE && c != 0xFFFF) : (c == 0x9 || c == 0xA || c == 0xD);
  };
  bool clean = true;
  for (const QChar c : text)
    if (!allowed(c.unicode()) || c.isSurrogate()) {
      clean = false;
      break;
    }
  if (clean)
    return text;
  QString result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      result += c;
      result += text[++i];
    } else if (!c.isSurrogate() && allowed(c.unicode())) {
      result += c;
    }
  }
  return result;
}

class ChapterXmlWriter {
public:
  ChapterXmlWriter(TXmlWriter &xml, bool withComments) : m_xml(xml), m_withComments(withComments) {}

  void Write(TMkChapters &set) {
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

private:
  void Comment(const QString &text) {
    if (m_withComments && !text.isEmpty())
      m_xml.writeComment(xmlSafe(safeComment(text)));
  }
  void Element(const QString &name, const QString &text) { m_xml.writeTextElement(name, xmlSafe(text)); }
  void HexElement(const QString &name, const QString &text) {
    m_xml.writeStartElement(name);
    m_xml.writeAttribute(QStringLiteral("format"), QStringLiteral("hex"));
    m_xml.writeCharacters(xmlSafe(text));
    m_xml.writeEndElement();
  }
  void Flag(const QString &name, bool value) {
    Element(name, value ? QStringLiteral("1") : QStringLiteral("0"));
  }

  void WriteEdition(const TEditionEntry &edition) {
    Comment(edition.Comment);
    m_xml.writeStartElement(QStringLiteral("EditionEntry"));
    if (!edition.EditionUID.isEmpty())
      Element(QStringLiteral("EditionUID"), edition.EditionUID);
    Flag(QStringLiteral("EditionFlagHidden"), edition.EditionFlagHidden);
    Flag(QStringLiteral("EditionFlagDefault"), edition.EditionFlagDefault);
    if (edition.EditionFlagOrdered)
      Flag(QStringLiteral("EditionFlagOrdered"), true);
    for (const TEditionDisplay *display : edition.Displays) {
      m_xml.writeStartElement(QStringLiteral("EditionDisplay"));
      Element(QStringLiteral("EditionString"), display->EditionString);
      for (const QString &tag : display->LanguagesIETF) Element(QStringLiteral("EditionLanguageIETF"), tag);
      m_xml.writeEndElement();
    }
    for (TChapterAtom *atom : edition.Chapters) WriteAtom(*atom);
    m_xml.writeEndElement();
  }

  void WriteAtom(TChapterAtom &atom) {
    Comment(atom.Comment);
    m_xml.writeStartElement(QStringLiteral("ChapterAtom"));
    Element(QStringLiteral("ChapterUID"), atom.ChapterUID);
    if (!atom.ChapterStringUID.isEmpty())
      Element(QStringLiteral("ChapterStringUID"), atom.ChapterStringUID);
    Element(QStringLiteral("ChapterTimeStart"), atom.StartText);
    if (!atom.EndText.isEmpty())
      Element(QStringLiteral("ChapterTimeEnd"), atom.EndText);
    Flag(QStringLiteral("ChapterFlagHidden"), atom.ChapterFlagHidden);
    Flag(QStringLiteral("ChapterFlagEnabled"), atom.ChapterFlagEnabled);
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
      m_languages.FillLegacy(*display);
      m_xml.writeStartElement(QStringLiteral("ChapterDisplay"));
      Element(QStringLiteral("ChapterString"), display->ChapterString);
      for (const QString &code : display->Languages) Element(QStringLiteral("ChapterLanguage"), code);
      for (const QString &code : display->Countries) Element(QStringLiteral("ChapterCountry"), code);
      for (const QString &tag : display->LanguagesIETF) Element(QStringLiteral("ChapLanguageIETF"), tag);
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

  TXmlWriter &m_xml;
  TDisplayLanguages m_languages;
  bool m_withComments;
};

}  // namespace

bool IsChapterXMLDocument(const TXmlTree &document) {
  const TXmlNode *root = document.Root();
  return root && root->Name == u"Chapters" && root->HasChild(u"EditionEntry");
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

QString TMkChapters::LoadFromXML(const TXmlTree &document, bool append, bool skipRootCheck) {
  struct StateGuard {
    TMkChapters &set;
    ~StateGuard() {
      set.Loading = false;
      if (!set.RenumberEnabled) {
        set.RenumberEnabled = true;
        set.Renumber();
      }
    }
  } guard{*this};
  Loading = true;
  if (!skipRootCheck && !IsChapterXMLDocument(document))
    return QStringLiteral("invalid");
  const TXmlNode *root = document.Root();
  if (!root)
    return QStringLiteral("invalid");

  // Checked before anything is replaced, so a refused file leaves the set as it was.
  if (QString problem = checkChapterTimes(*root); !problem.isEmpty())
    return problem;

  QString errorText;
  try {
    int nextEdition = append ? Count() : 0;
    if (!append)
      Clear();
    QStringList header;
    if (!append)
      for (const TXmlNode &node : document.Nodes)
        if (node.IsComment && !node.Text.contains(u"DOCTYPE"))
          header.append(node.Text);
    HeaderComment = header.join(u' ');

    RenumberEnabled = false;
    const bool lastEndAsDuration = MkChaptersSettings().LastEndTimeAsDuration != TTriState::btFalse;
    ChapterXmlReader reader(*this);
    QStringList pending;
    for (const TXmlNode &node : root->Children) {
      if (node.IsComment) {
        pending.append(node.Text);
        continue;
      }
      TEditionEntry *edition = AddEdition(nextEdition, false, false, false, 0);
      edition->Comment = pending.join(u' ');
      pending.clear();
      if (const TXmlNode *uid = node.FirstChild(u"EditionUID"))
        edition->EditionUID = uid->Text;
      edition->EditionFlagHidden = readBoolean(node.FirstChild(u"EditionFlagHidden"), false);
      edition->EditionFlagDefault = readBoolean(node.FirstChild(u"EditionFlagDefault"), false);
      edition->EditionFlagOrdered = readBoolean(node.FirstChild(u"EditionFlagOrdered"), false);
      for (const TXmlNode &child : node.Children) {
        if (child.IsComment || child.Name != u"EditionDisplay")
          continue;
        TEditionDisplay *display = edition->AddDisplay(childText(child, u"EditionString"));
        for (const TXmlNode &language : child.Children)
          if (!language.IsComment && language.Name == u"EditionLanguageIETF")
            display->AddLanguageIETF(language.Text);
      }
      const int64_t lastEnd = reader.ReadAtoms(node, {nextEdition});
      if (lastEndAsDuration)
        edition->SetDurationNs(edition->Chapters.IsEmpty() ? 0 : lastEnd);
      ++nextEdition;
    }
  } catch (const std::exception &e) {
    errorText = QString::fromUtf8(e.what());
  }
  return errorText;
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

}  // namespace

QString TMkChapters::SaveToXML(const QString &fileName, bool withComments) {
  const QString failed = QStringLiteral("The chapter XML could not be written.");
  try {
    if (WriteToString) {
      TXmlWriter xml;
      qsizetype atoms = 0;
      for (const TEditionEntry *edition : Editions) atoms += countAtoms(edition->Chapters);
      xml.reserve(1024 + 512 * atoms);  // an atom with one display takes about 480 characters
      ChapterXmlWriter(xml, withComments).Write(*this);
      if (xml.hasError())
        return failed;
      XMLText = xml.text();
      return {};
    }
    // A file gets its UTF-8 bytes piece by piece as they are made.
    QString reason;
    const bool written = WriteTextFileInPieces(
        fileName,
        [&](const TPieceWriter &write) {
          TXmlWriter xml;
          xml.setSink(write);
          ChapterXmlWriter(xml, withComments).Write(*this);
          return !xml.hasError();
        },
        reason);
    if (!written)
      return reason.isEmpty() ? failed : QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, reason);
  } catch (const std::exception &e) {
    return QString::fromUtf8(e.what());
  }
  return {};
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
  auto readAtoms = [&](auto &self, const TXmlNode &parent) -> void {
    for (const TXmlNode &atom : parent.Children) {
      if (atom.IsComment || atom.Name != u"ChapterAtom")
        continue;
      for (const TXmlNode &display : atom.Children) {
        if (display.IsComment || display.Name != u"ChapterDisplay")
          continue;
        for (const TXmlNode &string : display.Children)
          if (!string.IsComment && string.Name == u"ChapterString" && !string.Text.isEmpty())
            names.append(string.Text);
      }
      self(self, atom);
    }
  };
  for (const TXmlNode &edition : document.Root()->Children)
    if (!edition.IsComment)
      readAtoms(readAtoms, edition);
  return {};
}

}  // namespace quillon
