// Writes an XML document into a string or straight into UTF-8 bytes, with the layout and
// escaping of QXmlStreamWriter (its auto-formatting puts each element on a line of its own,
// indented, and a text element on one line) byte for byte, but several times faster: the
// document is built in one buffer rather than encoded piece by piece into a device. It offers
// the part of QXmlStreamWriter's interface the chapter and tags writers use, under the same
// names.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QStringView>

#include <algorithm>
#include <functional>
#include <vector>

namespace quillon {

class TXmlWriter {
public:
  // What the document is built as: a string, or the UTF-8 bytes of a file.
  enum class Output { Text, Utf8 };
  explicit TXmlWriter(Output output = Output::Text) : m_output(output) {}
  TXmlWriter(const TXmlWriter &) = delete;
  TXmlWriter &operator=(const TXmlWriter &) = delete;

  void setAutoFormatting(bool enable) { m_autoFormatting = enable; }
  void setAutoFormattingIndent(int spaces) {
    m_indent = QString(spaces, u' ');
    m_indentLine = QStringLiteral("\n");
  }

  // <?xml version="1.0" encoding="UTF-8"?>, the form QXmlStreamWriter gives a device.
  void writeStartDocument();
  // Closes the open elements and ends the last line.
  void writeEndDocument();
  void writeStartElement(const QString &name);
  void writeEndElement();
  void writeTextElement(const QString &name, QStringView text);
  void writeAttribute(QStringView name, QStringView value);
  void writeCharacters(QStringView text);
  void writeComment(QStringView text);
  void writeEntityReference(QStringView name);

  // Goes on inside these open elements (outermost first) as after a child of the innermost one
  // ended: for a part of a document made apart (on another thread, say) and spliced in by
  // writeFragment. Nothing is written for the open elements themselves.
  void beginFragment(std::vector<QString> openElements);
  // Splices in the UTF-8 bytes a fragment writer made (its utf8()), here where its
  // beginFragment left off: between two children of the element it began in. A fragment with
  // an error makes one here.
  void writeFragment(const TXmlWriter &fragment);

  // Set once a text held a character XML 1.0 cannot carry; that text is left out. The document
  // is then not to be used, as with QXmlStreamWriter.
  bool hasError() const { return m_error; }
  // The document in either form; the one it was not built as is converted.
  QString text() const;
  QByteArray utf8() const { return m_output == Output::Utf8 ? m_bytes.first(m_bytesSize) : text().toUtf8(); }
  // Room for a document of about that many characters, so that it grows in few steps.
  void reserve(qsizetype characters);
  // Hands the UTF-8 document over in pieces of about `pieceSize` bytes as it is made (the last
  // one at writeEndDocument), so that a large document needs no buffer of its whole size. A
  // sink that answers false makes an error (hasError).
  void setSink(std::function<bool(QByteArrayView piece)> sink, qsizetype pieceSize = 256 * 1024);

private:
  bool finishStartElement(bool contents = true);
  void indent(qsizetype level);
  void writeEscaped(QStringView text, bool escapeWhitespace);
  void put(QStringView text);
  void put(QLatin1StringView ascii);
  void put(char ascii);
  // Room for `count` more characters at the end of the text; where they go.
  char16_t *textRoom(qsizetype count);
  // The same for `count` more bytes of the UTF-8 document.
  char *bytesRoom(qsizetype count) {
    if (m_bytesSize + count > m_bytesRoom)
      resizeBytes(std::max({m_bytesSize + count, 2 * m_bytesRoom, qsizetype(4096)}));
    return m_byteData + m_bytesSize;
  }
  void resizeBytes(qsizetype size);
  // Passes the bytes made so far to the sink once there are enough of them (or with `all`).
  void handOver(bool all);

  Output m_output;
  // The text is written straight into its buffer, which grows in large steps: the document
  // is made of many short pieces. Only the first m_textSize characters are written.
  QString m_text;
  qsizetype m_textSize = 0;
  // The UTF-8 document, written the same way: only the first m_bytesSize bytes are written.
  QByteArray m_bytes;
  qsizetype m_bytesSize = 0;
  char *m_byteData = nullptr;  // m_bytes's own, detached, and m_bytesRoom long
  qsizetype m_bytesRoom = 0;
  QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
  std::function<bool(QByteArrayView)> m_sink;
  qsizetype m_pieceSize = 0;
  QString m_indent = QStringLiteral("    ");
  // A line break and the indentation of the deepest level written so far, which each new line
  // takes its start from.
  QString m_indentLine = QStringLiteral("\n");
  std::vector<QString> m_open;  // names of the open elements (shared, not copied), outermost first
  bool m_autoFormatting = false;
  bool m_inStartElement = false;
  bool m_lastWasStartElement = false;
  bool m_wroteSomething = false;
  bool m_error = false;
};

}  // namespace quillon
