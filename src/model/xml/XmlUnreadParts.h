// The elements and attributes of a document that a reader of a known layout (chapter XML, tags
// XML) does not know: each one is named with its line, since the set read leaves it out and
// the next save loses it.
#pragma once

#include "model/xml/XmlTree.h"

#include <QStringList>

#include <initializer_list>
#include <string_view>

namespace quillon {

class TXmlUnreadParts {
public:
  // A child element that `parent` does not have in the layout.
  void Element(TXmlNodeRef child, TXmlNodeRef parent);
  void Element(const TXmlNode &child, const TXmlNode &parent);
  // Every attribute of `node` but those named in `known`.
  void Attributes(TXmlNodeRef node, std::initializer_list<std::string_view> known = {});
  void Attributes(const TXmlNode &node, std::initializer_list<std::string_view> known = {});
  // Every child element of an element that holds text only, and its attributes but `known`.
  // Cheap for the usual element without either.
  void TextElement(TXmlNodeRef node, std::initializer_list<std::string_view> known = {});
  void TextElement(const TXmlNode &node, std::initializer_list<std::string_view> known = {});

  // One note per part, the first ones only, then a note that there were more.
  QStringList Notes() const;

private:
  void add(int line, const QString &text);

  QStringList m_notes;
  qsizetype m_more = 0;
};

}  // namespace quillon
