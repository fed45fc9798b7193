/*
 * Builds the document by appending to one buffer, UTF-16 text or UTF-8 bytes as m_output says; the
 * put overloads do the appending and count what is used. A start tag stays open until the next
 * markup or content, so writeAttribute has to follow writeStartElement directly. The flags set by
 * finishStartElement decide whether markup gets a line of its own. With a sink, full pieces leave
 * the buffer before an element or comment starts, and writeEndDocument comes last, as it hands
 * over the rest and trims the buffer.
 */
#include "model/xml/XmlWriter.h"

#include <algorithm>
#include <cstring>

namespace quillon {

void TXmlWriter::reserve(qsizetype characters) {
  if (m_output == Output::Text) {
    if (characters > m_text.size())
      m_text.resize(characters);
  } else if (characters > m_bytesRoom) {
    resizeBytes(characters);
  }
}

QString TXmlWriter::text() const {
  if (m_output == Output::Utf8)
    return QString::fromUtf8(m_bytes.constData(), m_bytesSize);
  return m_textSize == m_text.size() ? m_text : m_text.first(m_textSize);
}

// The pointer holds only until the next growth, and the caller adds to m_textSize itself. With
// 4090 of 4096 characters used, asking for 10 grows the buffer to max(4100, 8192, 4096) = 8192.
char16_t *TXmlWriter::textRoom(qsizetype count) {
  if (m_textSize + count > m_text.size())
    m_text.resize(std::max({m_textSize + count, 2 * m_text.size(), qsizetype(4096)}));
  return reinterpret_cast<char16_t *>(m_text.data()) + m_textSize;
}

// Each change of m_bytes's size goes through here, since m_byteData and m_bytesRoom would
// otherwise describe the old buffer.
void TXmlWriter::resizeBytes(qsizetype size) {
  m_bytes.resize(size);
  m_byteData = m_bytes.data();
  m_bytesRoom = m_bytes.size();
}

void TXmlWriter::setSink(std::function<bool(QByteArrayView piece)> sink, qsizetype pieceSize) {
  m_output = Output::Utf8;
  m_sink = std::move(sink);
  m_pieceSize = pieceSize;
  // A quarter more than a piece, as the size is checked only between writes: 262144 bytes get room
  // for 327680.
  resizeBytes(pieceSize + pieceSize / 4);
}

void TXmlWriter::handOver(bool all) {
  if (!m_sink || m_bytesSize == 0 || (!all && m_bytesSize < m_pieceSize))
    return;
  // After an error the sink is not called again, but the buffer is still emptied below, so it does
  // not go on growing.
  if (!m_error && !m_sink(QByteArrayView(m_bytes.constData(), m_bytesSize)))
    m_error = true;
  m_bytesSize = 0;  // the buffer is kept for the next piece
}

void TXmlWriter::put(QStringView text) {
  if (text.isEmpty())
    return;
  if (m_output == Output::Text) {
    std::memcpy(textRoom(text.size()), text.utf16(), size_t(text.size()) * sizeof(char16_t));
    m_textSize += text.size();
    return;
  }
  // ASCII byte for byte, the rest through the encoder; UTF-8 takes at most three bytes for each
  // UTF-16 unit.
  // Nearly every text is ASCII: both loops vectorise, where a loop that stops at the first other
  // character does not.
  char *const out = bytesRoom(3 * text.size());
  const char16_t *const in = text.utf16();
  const qsizetype size = text.size();
  char16_t all = 0;
  for (qsizetype i = 0; i < size; ++i) all |= in[i];
  // The combined bits stay below 0x80 only if each unit does: 0x41 | 0xE9 is 0xE9, which goes to
  // the encoder.
  if (all < 0x80) {
    for (qsizetype i = 0; i < size; ++i) out[i] = char(in[i]);
    m_bytesSize += size;
    return;
  }
  m_bytesSize = m_encoder.appendToBuffer(out, text) - m_byteData;
}

void TXmlWriter::put(QLatin1StringView ascii) {
  if (m_output == Output::Text) {
    char16_t *out = textRoom(ascii.size());
    // Through uchar, so that a negative char is not sign-extended into a wrong UTF-16 unit.
    for (const char c : ascii) *out++ = char16_t(uchar(c));
    m_textSize += ascii.size();
  } else {
    std::memcpy(bytesRoom(ascii.size()), ascii.data(), size_t(ascii.size()));
    m_bytesSize += ascii.size();
  }
}

void TXmlWriter::put(char ascii) {
  if (m_output == Output::Text) {
    *textRoom(1) = char16_t(uchar(ascii));
    ++m_textSize;
  } else {
    *bytesRoom(1) = ascii;
    ++m_bytesSize;
  }
}

// The state kept is QXmlStreamWriter's: whether a start tag is still open (its ">" not yet
// written), whether the last thing written was a start tag, and whether content was written
// since the last markup. A line break and indentation go before markup that follows markup.

bool TXmlWriter::finishStartElement(bool contents) {
  // The old value is the answer: callers break the line only if no content came just before, which
  // keeps mixed text unchanged.
  const bool hadSomethingWritten = m_wroteSomething;
  m_wroteSomething = contents;
  if (!m_inStartElement)
    return hadSomethingWritten;
  put('>');
  m_inStartElement = false;
  return hadSomethingWritten;
}

void TXmlWriter::indent(qsizetype level) {
  // One line break plus the levels: level 2 with four spaces takes 9 characters. An empty indent
  // gives 1, which the line break alone fills, so the loop below ends.
  const qsizetype length = 1 + level * m_indent.size();
  while (m_indentLine.size() < length) m_indentLine += m_indent;
  put(QStringView(m_indentLine).first(length));
}

void TXmlWriter::writeStartDocument() {
  finishStartElement(false);
  put(QLatin1StringView("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

void TXmlWriter::writeEndDocument() {
  while (!m_open.empty()) writeEndElement();
  put('\n');
  handOver(true);
  m_text.truncate(m_textSize);  // the room not used
  resizeBytes(m_bytesSize);
}

void TXmlWriter::writeStartElement(const QString &name) {
  // Done here and not in put, because writeEscaped may take back what it has just written, which a
  // sink could not undo.
  handOver(false);
  if (!finishStartElement(false) && m_autoFormatting)
    indent(qsizetype(m_open.size()));
  m_open.push_back(name);
  put('<');
  put(name);
  m_inStartElement = m_lastWasStartElement = true;
}

void TXmlWriter::writeEndElement() {
  if (m_open.empty())
    return;
  if (m_inStartElement) {  // nothing inside: an empty-element tag
    put(QLatin1StringView("/>"));
    m_lastWasStartElement = m_inStartElement = false;
    m_open.pop_back();
    return;
  }
  // The end tag gets its own line only after a child or comment. Following text it stays on the
  // line, as in <a>x</a>, and empty text still gives <a></a>.
  if (!finishStartElement(false) && !m_lastWasStartElement && m_autoFormatting)
    indent(qsizetype(m_open.size()) - 1);
  m_lastWasStartElement = false;
  put(QLatin1StringView("</"));
  put(m_open.back());
  put('>');
  m_open.pop_back();
}

void TXmlWriter::beginFragment(std::vector<QString> openElements) {
  m_open = std::move(openElements);
  // The state after an ended child, so the first element of the fragment starts on a new, indented
  // line.
  m_inStartElement = m_lastWasStartElement = m_wroteSomething = false;
}

// The bytes go in without closing an open start tag or changing the flags, so a child has to have
// ended here before.
void TXmlWriter::writeFragment(const TXmlWriter &fragment) {
  if (fragment.hasError()) {
    m_error = true;
    return;
  }
  if (fragment.m_output != Output::Utf8 || m_output != Output::Utf8) {
    put(fragment.text());
    return;
  }
  const QByteArrayView bytes(fragment.m_bytes.constData(), fragment.m_bytesSize);
  if (m_sink) {
    // Handed over as it is: a copy into the buffer would only cost time.
    handOver(true);
    if (!m_error && !bytes.isEmpty() && !m_sink(bytes))
      m_error = true;
    return;
  }
  std::memcpy(bytesRoom(bytes.size()), bytes.data(), size_t(bytes.size()));
  m_bytesSize += bytes.size();
}

void TXmlWriter::writeTextElement(const QString &name, QStringView text) {
  writeStartElement(name);
  writeCharacters(text);
  writeEndElement();
}

void TXmlWriter::writeAttribute(QStringView name, QStringView value) {
  put(' ');
  put(name);
  put(QLatin1StringView("=\""));
  // Tabs and line ends become references, as an XML parser would turn them into spaces in an
  // attribute value.
  writeEscaped(value, true);
  put('"');
}

void TXmlWriter::writeCharacters(QStringView text) {
  finishStartElement();
  writeEscaped(text, false);
}

void TXmlWriter::writeComment(QStringView text) {
  handOver(false);
  if (!finishStartElement(false) && m_autoFormatting)
    indent(qsizetype(m_open.size()));
  put(QLatin1StringView("<!--"));
  // Unescaped, since references mean nothing inside a comment; the text must therefore not contain
  // "--".
  put(text);
  put(QLatin1StringView("-->"));
  m_inStartElement = m_lastWasStartElement = false;
}

void TXmlWriter::writeEntityReference(QStringView name) {
  finishStartElement();
  put('&');
  put(name);
  put(';');
}

// Markup characters as references; tab and line ends as references only in attribute values;
// other control characters, U+FFFE, U+FFFF and unpaired surrogates make the text an error.
void TXmlWriter::writeEscaped(QStringView text, bool escapeWhitespace) {
  const qsizetype lengthBefore = m_output == Output::Text ? m_textSize : m_bytesSize;
  qsizetype runStart = 0;
  // Copies the unchanged run before `at`, then the reference. For a<b this writes a and &lt;, and
  // the final put adds b.
  const auto replace = [&](qsizetype at, QLatin1StringView with) {
    put(text.sliced(runStart, at - runStart));
    put(with);
    runStart = at + 1;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c >= 0x20 && c < 0xD800 && c != u'<' && c != u'>' && c != u'&' && c != u'"')
      continue;
    switch (c) {
      case u'<':
        replace(i, QLatin1StringView("&lt;"));
        break;
      case u'>':
        replace(i, QLatin1StringView("&gt;"));
        break;
      case u'&':
        replace(i, QLatin1StringView("&amp;"));
        break;
      case u'"':
        replace(i, QLatin1StringView("&quot;"));
        break;
      case u'\t':
        if (escapeWhitespace)
          replace(i, QLatin1StringView("&#9;"));
        break;
      case u'\n':
        if (escapeWhitespace)
          replace(i, QLatin1StringView("&#10;"));
        break;
      case u'\r':
        if (escapeWhitespace)
          replace(i, QLatin1StringView("&#13;"));
        break;
      default:
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
          // Steps over the low half of a valid pair, which stays in the run as it is.
          ++i;
        } else if (c < 0x20 || QChar::isSurrogate(c) || c >= 0xFFFE) {
          m_error = true;
          // Takes back the part of this text already written, so the document ends where it did
          // before the call.
          m_textSize = m_output == Output::Text ? lengthBefore : 0;
          m_text.truncate(m_textSize);
          m_bytesSize = m_output == Output::Utf8 ? lengthBefore : 0;
          resizeBytes(m_bytesSize);
          return;
        }
        break;
    }
  }
  put(text.sliced(runStart));
}

}  // namespace quillon
