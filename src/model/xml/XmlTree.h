// A small read-only XML tree: elements with their text and attributes, and comments, in
// document order. Whitespace-only text is dropped. Built with pugixml and checked to the rules
// of well-formed XML; documents that declare entities are refused, so no entity is ever
// expanded, and the nesting depth is limited.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace quillon {

struct TXmlNode {
  bool IsComment = false;
  int Line = 0;  // the line the element's start tag or the comment begins on, from 1; 0 when unknown
  QString Name;  // element name (empty for a comment)
  QString Text;  // the element's own text, or the comment's text
  QString FirstAttributeName;
  QString FirstAttributeValue;
  std::vector<std::pair<QString, QString>> Attributes;  // qualified name and value, in order
  std::vector<TXmlNode> Children;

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
  // Elements nested deeper than this make the document fail to parse.
  int MaxDepth = kMaxDepth;

  // The document's root element, or nil.
  const TXmlNode *Root() const;
  // False with a readable error text when the data is not a well-formed document. Bytes are
  // decoded by their byte order mark or XML declaration (UTF-8 when neither says otherwise);
  // a text is taken as already decoded.
  bool Parse(const QByteArray &data, QString &errorText);
  bool Parse(const QString &text, QString &errorText);
  bool ParseFile(const QString &fileName, QString &errorText);

private:
  bool parseUtf8(QByteArray utf8, QString &errorText);
};

}  // namespace quillon
