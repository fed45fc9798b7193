/*
 * Collects readable notes on the elements and attributes of an XML document that its reader did
 * not use. Callers report parts through the Element, Attributes and TextElement overloads, for
 * nodes in place or copied; these word the note and pass it to add, which keeps a limited number
 * for Notes to return.
 */
#include "model/xml/XmlUnreadParts.h"

#include "model/base/ModelTexts.h"

#include <algorithm>

namespace quillon {

namespace {

// Enough to show what a file holds; a file of thousands of them would fill the message.
constexpr qsizetype kMostNotes = 20;

// The match is exact, on the qualified name with its case and any prefix.
bool isKnown(std::initializer_list<std::string_view> known, const QString &name) {
  const QByteArray utf8 = name.toUtf8();
  const std::string_view raw(utf8.constData(), size_t(utf8.size()));
  return std::find(known.begin(), known.end(), raw) != known.end();
}

// A value of 40 characters stays whole; one of 41 becomes its first 40 and three dots.
QString shortened(const QString &text) {
  return text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
}

}  // namespace

void TXmlUnreadParts::add(int line, const QString &text) {
  // Once 20 notes are held, the 21st and later ones are only counted.
  if (m_notes.size() >= kMostNotes) {
    ++m_more;
    return;
  }
  // An unknown line (0) gets no prefix.
  m_notes.append((line > 0 ? GetMdlText(Mdl::LinePrefix).arg(line) : QString()) + text);
}

void TXmlUnreadParts::Element(TXmlNodeRef child, TXmlNodeRef parent) {
  add(child.Line(), GetMdlText(Mdl::XmlElementNotRead).arg(child.Name(), parent.Name()));
}

void TXmlUnreadParts::Element(const TXmlNode &child, const TXmlNode &parent) {
  add(child.Line, GetMdlText(Mdl::XmlElementNotRead).arg(child.Name, parent.Name));
}

void TXmlUnreadParts::Attributes(TXmlNodeRef node, std::initializer_list<std::string_view> known) {
  if (!node.HasAttributes())
    return;
  for (const auto &[name, value] : node.Attributes())
    if (!isKnown(known, name))
      add(node.Line(), GetMdlText(Mdl::XmlAttributeNotRead).arg(name, shortened(value), node.Name()));
}

void TXmlUnreadParts::Attributes(const TXmlNode &node, std::initializer_list<std::string_view> known) {
  for (const auto &[name, value] : node.Attributes)
    if (!isKnown(known, name))
      add(node.Line, GetMdlText(Mdl::XmlAttributeNotRead).arg(name, shortened(value), node.Name));
}

// Only direct children are reported, so an unread child's own content adds no further notes.
void TXmlUnreadParts::TextElement(TXmlNodeRef node, std::initializer_list<std::string_view> known) {
  Attributes(node, known);
  for (TXmlNodeRef child = node.FirstNode(); child; child = child.NextNode())
    if (child.IsElement())
      Element(child, node);
}

void TXmlUnreadParts::TextElement(const TXmlNode &node, std::initializer_list<std::string_view> known) {
  Attributes(node, known);
  for (const TXmlNode &child : node.Children)
    if (!child.IsComment)
      Element(child, node);
}

QStringList TXmlUnreadParts::Notes() const {
  // The closing note goes into a copy, so repeated calls don't pile it up.
  QStringList notes = m_notes;
  if (m_more > 0)
    notes.append(GetMdlText(Mdl::FurtherXmlPartsNotRead));
  return notes;
}

}  // namespace quillon
