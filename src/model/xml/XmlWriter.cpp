#include "model/xml/XmlWriter.h"

namespace quillon {

// The state kept is QXmlStreamWriter's: whether a start tag is still open (its ">" not yet
// written), whether the last thing written was a start tag, and whether content was written
// since the last markup. A line break and indentation go before markup that follows markup.

bool TXmlWriter::finishStartElement(bool contents) {
  const bool hadSomethingWritten = m_wroteSomething;
  m_wroteSomething = contents;
  if (!m_inStartElement)
    return hadSomethingWritten;
  m_text += u'>';
  m_inStartElement = false;
  return hadSomethingWritten;
}

void TXmlWriter::indent(qsizetype level) {
  m_text += u'\n';
  for (qsizetype i = 0; i < level; ++i) m_text += m_indent;
}

void TXmlWriter::writeStartDocument() {
  finishStartElement(false);
  m_text += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

void TXmlWriter::writeEndDocument() {
  while (!m_open.empty()) writeEndElement();
  m_text += u'\n';
}

void TXmlWriter::writeStartElement(const QString &name) {
  if (!finishStartElement(false) && m_autoFormatting)
    indent(qsizetype(m_open.size()));
  m_open.push_back(name);
  m_text += u'<';
  m_text += name;
  m_inStartElement = m_lastWasStartElement = true;
}

void TXmlWriter::writeEndElement() {
  if (m_open.empty())
    return;
  if (m_inStartElement) {  // nothing inside: an empty-element tag
    m_text += QLatin1String("/>");
    m_lastWasStartElement = m_inStartElement = false;
    m_open.pop_back();
    return;
  }
  if (!finishStartElement(false) && !m_lastWasStartElement && m_autoFormatting)
    indent(qsizetype(m_open.size()) - 1);
  m_lastWasStartElement = false;
  m_text += QLatin1String("</");
  m_text += m_open.back();
  m_text += u'>';
  m_open.pop_back();
}

void TXmlWriter::writeTextElement(const QString &name, QStringView text) {
  writeStartElement(name);
  writeCharacters(text);
  writeEndElement();
}

void TXmlWriter::writeAttribute(QStringView name, QStringView value) {
  m_text += u' ';
  m_text += name;
  m_text += QLatin1String("=\"");
  writeEscaped(value, true);
  m_text += u'"';
}

void TXmlWriter::writeCharacters(QStringView text) {
  finishStartElement();
  writeEscaped(text, false);
}

void TXmlWriter::writeComment(QStringView text) {
  if (!finishStartElement(false) && m_autoFormatting)
    indent(qsizetype(m_open.size()));
  m_text += QLatin1String("<!--");
  m_text += text;
  m_text += QLatin1String("-->");
  m_inStartElement = m_lastWasStartElement = false;
}

void TXmlWriter::writeEntityReference(QStringView name) {
  finishStartElement();
  m_text += u'&';
  m_text += name;
  m_text += u';';
}

// Markup characters as references; tab and line ends as references only in attribute values;
// other control characters, U+FFFE, U+FFFF and unpaired surrogates make the text an error.
void TXmlWriter::writeEscaped(QStringView text, bool escapeWhitespace) {
  const qsizetype lengthBefore = m_text.size();
  qsizetype runStart = 0;
  const auto replace = [&](qsizetype at, QLatin1String with) {
    m_text += text.sliced(runStart, at - runStart);
    m_text += with;
    runStart = at + 1;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c >= 0x20 && c < 0xD800 && c != u'<' && c != u'>' && c != u'&' && c != u'"')
      continue;
    switch (c) {
      case u'<':
        replace(i, QLatin1String("&lt;"));
        break;
      case u'>':
        replace(i, QLatin1String("&gt;"));
        break;
      case u'&':
        replace(i, QLatin1String("&amp;"));
        break;
      case u'"':
        replace(i, QLatin1String("&quot;"));
        break;
      case u'\t':
        if (escapeWhitespace)
          replace(i, QLatin1String("&#9;"));
        break;
      case u'\n':
        if (escapeWhitespace)
          replace(i, QLatin1String("&#10;"));
        break;
      case u'\r':
        if (escapeWhitespace)
          replace(i, QLatin1String("&#13;"));
        break;
      default:
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
          ++i;
        } else if (c < 0x20 || QChar::isSurrogate(c) || c >= 0xFFFE) {
          m_error = true;
          m_text.truncate(lengthBefore);
          return;
        }
        break;
    }
  }
  m_text += text.sliced(runStart);
}

}  // namespace quillon
