// A parsed, read-only XML document: elements with their text and attributes, and comments, in
// document order. Whitespace-only text is dropped. Parsed with pugixml and checked to the rules
// of well-formed XML; documents that declare entities are refused, so no entity is ever
// expanded, and the nesting depth is limited.
//
// The parsed document can be read in two ways: in place, through TXmlNodeRef, which copies
// nothing until a text is asked for (large chapter files are read this way), or as a tree of
// copies (TXmlNode), made on first request, for the small documents of the other readers.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace quillon {

class TXmlTree;
class TXmlNodeRange;

// A node of the tree of copies: an element or a comment.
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

// An element or a comment of a parsed document, seen in place. Cheap to copy; valid while its
// document lives and the node has not been released. A null reference answers empty texts and
// null references.
class TXmlNodeRef {
public:
  TXmlNodeRef() = default;

  explicit operator bool() const { return m_node != nullptr; }
  bool operator==(const TXmlNodeRef &other) const { return m_node == other.m_node; }

  bool IsComment() const;
  bool IsElement() const;
  // The element's name exactly as written (UTF-8), "" for a comment.
  std::string_view RawName() const;
  bool NameIs(std::string_view name) const { return IsElement() && RawName() == name; }
  QString Name() const;
  // An element's text as TXmlNode holds it (references resolved, line ends as line feeds,
  // emptied when it is whitespace only), or a comment's text.
  QString Text() const;
  // The element's text exactly as written when it is one piece without references, as most
  // texts are: a look at it without making a string. Nothing for any other text.
  std::optional<std::string_view> PlainText() const;
  // The line the start tag or the comment begins on, from 1.
  int Line() const;

  QString FirstAttributeName() const;
  QString FirstAttributeValue() const;
  // Qualified names and values (references resolved), in order.
  std::vector<std::pair<QString, QString>> Attributes() const;

  // Children and siblings that are elements or comments (text, CDATA and processing
  // instructions are passed over).
  TXmlNodeRef FirstNode() const;
  TXmlNodeRef NextNode() const;
  TXmlNodeRef PreviousNode() const;
  // The first child element of that name.
  TXmlNodeRef FirstChild(std::string_view name) const;
  bool HasChild(std::string_view name) const { return bool(FirstChild(name)); }

  // The element and comment children, for range-for.
  TXmlNodeRange Nodes() const;

private:
  friend class TXmlTree;
  TXmlNodeRef(const TXmlTree *tree, pugi::xml_node_struct *node) : m_tree(tree), m_node(node) {}
  TXmlNodeRef sameTree(pugi::xml_node_struct *node) const {
    return TXmlNodeRef(node ? m_tree : nullptr, node);
  }

  const TXmlTree *m_tree = nullptr;
  pugi::xml_node_struct *m_node = nullptr;
};

// Nodes from a first one through its later siblings, for range-for.
class TXmlNodeRange {
public:
  class Iterator {
  public:
    explicit Iterator(TXmlNodeRef node) : m_node(node) {}
    TXmlNodeRef operator*() const { return m_node; }
    Iterator &operator++() {
      m_node = m_node.NextNode();
      return *this;
    }
    bool operator!=(const Iterator &other) const { return !(m_node == other.m_node); }

  private:
    TXmlNodeRef m_node;
  };

  explicit TXmlNodeRange(TXmlNodeRef first) : m_first(first) {}
  Iterator begin() const { return Iterator(m_first); }
  Iterator end() const { return Iterator(TXmlNodeRef()); }

private:
  TXmlNodeRef m_first;
};

inline TXmlNodeRange TXmlNodeRef::Nodes() const {
  return TXmlNodeRange(FirstNode());
}

class TXmlTree {
public:
  static constexpr int kMaxDepth = 256;

  TXmlTree();
  ~TXmlTree();
  TXmlTree(TXmlTree &&other) noexcept;
  TXmlTree &operator=(TXmlTree &&other) noexcept;

  // Elements nested deeper than this make the document fail to parse.
  int MaxDepth = kMaxDepth;

  // False with a readable error text when the data is not a well-formed document. Bytes are
  // decoded by their byte order mark or XML declaration (UTF-8 when neither says otherwise);
  // a text is taken as already decoded.
  bool Parse(const QByteArray &data, QString &errorText);
  bool Parse(const QString &text, QString &errorText);
  bool ParseFile(const QString &fileName, QString &errorText);
  // Forgets the document.
  void Clear();
  bool IsEmpty() const { return !m_parsed; }

  // In place: the first node at document level (comments and the root element), and the root.
  TXmlNodeRef FirstNode() const;
  TXmlNodeRef RootElement() const;
  TXmlNodeRange TopLevel() const { return TXmlNodeRange(FirstNode()); }

  // Frees `node`, whatever it holds, and every sibling before it, for a reader that is done with
  // them; references to them become invalid. A large document read from front to back then
  // hands its memory over to what is built from it as the reading goes.
  void ReleaseThrough(TXmlNodeRef node);

  // The tree of copies, made on the first call: the nodes at document level (comments and the
  // root element), and the root element, or nil.
  const std::vector<TXmlNode> &Nodes() const;
  const TXmlNode *Root() const;

private:
  friend class TXmlNodeRef;
  struct Parsed;
  enum class Outcome { Parsed, Refused, NeedsLayoutText };

  Outcome parseUtf8(QByteArray utf8, bool keepLayoutText, QString &errorText);
  // Parses without the layout whitespace, and again with it when the document needs it.
  bool parseInTwoSteps(const std::function<Outcome(bool keepLayoutText)> &attempt);

  std::unique_ptr<Parsed> m_parsed;
  mutable std::unique_ptr<std::vector<TXmlNode>> m_copies;
};

}  // namespace quillon
