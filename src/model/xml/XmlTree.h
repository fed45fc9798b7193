// A small read-only XML tree: elements with their text and attributes, and comments, in
// document order. Whitespace-only text is dropped. Built with QXmlStreamReader; documents that
// declare entities are refused, so no entity is ever expanded, and the nesting depth is limited.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace quillon {

struct TXmlNode {
  bool IsComment = false;
  QString Name;  // element name (empty for a comment)
  QString Text;  // the element's own text, or the comment's text
  QString FirstAttributeName;
  QString FirstAttributeValue;
  std::vector<std::pair<QString, QString>> Attributes;  // qualified name and value, in order
  std::vector<TXmlNode> Children;
  int Line = 0;  // the line an element starts on, counted from 1; 0 when unknown

  // The value of the attribute with that qualified name; empty when there is none.
  QString Attribute(QStringView name, bool *found = nullptr) const;
  bool HasAttribute(QStringView name) const {
    bool found = false;
    Attribute(name, &found);
    return found;
  }

  // The first child element of that name, or nil.
  const TXmlNode *FirstChild(QStringView name) const;
  bool HasChild(QStringView name) const { return FirstChild(name) != nullptr; }
};

class TXmlTree {
public:
  static constexpr int kMaxDepth = 256;

  std::vector<TXmlNode> Nodes;  // document level: comments and the root element

  // The document's root element, or nil.
  const TXmlNode *Root() const;
  // False with a readable error text when the data is not a well-formed document.
  bool Parse(const QByteArray &data, QString &errorText);
  bool Parse(const QString &text, QString &errorText);
  bool ParseFile(const QString &fileName, QString &errorText);
};

}  // namespace quillon
