// A parsed, read-only XML document: elements with their text and attributes, and comments, in
// document order. Whitespace-only text is dropped. Parsed with pugixml and checked to the rules
// of well-formed XML; documents that declare entities are refused, so no entity is ever
// expanded, and the nesting depth is limited.
//
// The parsed document can be read in two ways: in place, through TXmlNodeRef, which copies
// nothing until a text is asked for (large chapter and tags files are read this way), or as a
// tree of copies (TXmlNode), made on first request, for the small documents of the other readers.
// In place, the document is a compact index of its nodes into its text, made while the parse is
// checked; pugixml's own tree is gone by then, and walking the index takes no calls and no
// string lengths.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class QFile;

namespace quillon {

class TXmlTree;
class TXmlNodeRange;

// Whether a name as written is `expected`. Readers compare every element's name with several
// literals; inlined, each comparison is a length check and a fixed-size compare, where the
// library's string_view comparison stays a call.
[[gnu::always_inline]] inline bool SameName(std::string_view name, std::string_view expected) {
  return name.size() == expected.size() &&
         (expected.empty() || std::memcmp(name.data(), expected.data(), expected.size()) == 0);
}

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

// A node of a parsed document as the tree keeps it: where its name and its text lie in the
// document's UTF-8 text (offsets and lengths in bytes), and the nodes beside and below it by
// their index (0: none). An element's text is its first piece of text; text after a child and
// CDATA sections are nodes of their own.
struct TXmlTreeNode {
  enum Kind : uint8_t { Element, Comment, Text, CData };
  uint32_t Name = 0;
  uint32_t NameLength = 0;
  uint32_t Value = 0;
  uint32_t ValueLength = 0;
  uint32_t FirstChild = 0;
  uint32_t Next = 0;
  uint32_t Previous = 0;
  uint32_t FirstAttribute = 0;
  Kind Type = Element;
  // An element whose text is its value as written: no reference in it, and no text or CDATA
  // among its children (see TXmlNodeRef::PlainText).
  bool Plain = false;
};

// An element or a comment of a parsed document, seen in place. Cheap to copy; valid while its
// document lives. A null reference answers empty texts and null references.
class TXmlNodeRef {
public:
  TXmlNodeRef() = default;

  explicit operator bool() const { return m_index != 0; }
  bool operator==(const TXmlNodeRef &other) const {
    return m_index == other.m_index && m_tree == other.m_tree;
  }

  bool IsComment() const;
  bool IsElement() const;
  // The element's name exactly as written (UTF-8), "" for a comment.
  std::string_view RawName() const;
  bool NameIs(std::string_view name) const { return IsElement() && SameName(RawName(), name); }
  QString Name() const;
  // An element's text as TXmlNode holds it (references resolved, line ends as line feeds,
  // emptied when it is whitespace only), or a comment's text.
  QString Text() const;
  // The element's text exactly as written when it is one piece without references, as most
  // texts are: a look at it without making a string. Nothing for any other text.
  std::optional<std::string_view> PlainText() const;
  // The line the start tag or the comment begins on, from 1.
  int Line() const;

  bool HasAttributes() const;
  QString FirstAttributeName() const;
  QString FirstAttributeValue() const;
  // Qualified names and values (references resolved), in order.
  std::vector<std::pair<QString, QString>> Attributes() const;
  // The value of the first attribute of that qualified name, or nothing: one looked up without
  // making the others' strings.
  std::optional<QString> Attribute(std::string_view name) const;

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
  TXmlNodeRef(const TXmlTree *tree, uint32_t index) : m_tree(index ? tree : nullptr), m_index(index) {}
  const TXmlTreeNode &node() const;
  std::string_view text(uint32_t offset, uint32_t length) const;
  // The node at `index` or the first element or comment after it (backwards: before it).
  TXmlNodeRef elementOrCommentFrom(uint32_t index) const;
  TXmlNodeRef elementOrCommentBefore(uint32_t index) const;

  const TXmlTree *m_tree = nullptr;
  uint32_t m_index = 0;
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

  // The tree of copies, made on the first call: the nodes at document level (comments and the
  // root element), and the root element, or nil.
  const std::vector<TXmlNode> &Nodes() const;
  const TXmlNode *Root() const;

private:
  friend class TXmlNodeRef;
  struct Parsed;
  enum class Outcome { Parsed, Refused, NeedsLayoutText };
  // How far a text has been checked for characters XML does not allow.
  struct TextCheck;
  // A file's bytes, checked by `check` as they come in.
  static QByteArray readChecked(QFile &file, TextCheck &check);
  // The parsed document's text and node index, looked at by every TXmlNodeRef (nullptr while
  // there is none).
  void setParsed(std::unique_ptr<Parsed> parsed);

  // `checked`: the text's check made while it was read, when there is one.
  Outcome parseUtf8(QByteArray utf8, bool keepLayoutText, QString &errorText, TextCheck *checked = nullptr);
  // Parses without the layout whitespace, and again with it when the document needs it.
  bool parseInTwoSteps(const std::function<Outcome(bool keepLayoutText)> &attempt);

  std::unique_ptr<Parsed> m_parsed;
  const char *m_text = nullptr;
  const TXmlTreeNode *m_nodes = nullptr;
  mutable std::unique_ptr<std::vector<TXmlNode>> m_copies;
};

// ---- the walk in place, inline: large documents make millions of these calls

inline const TXmlTreeNode &TXmlNodeRef::node() const {
  return m_tree->m_nodes[m_index];
}

inline std::string_view TXmlNodeRef::text(uint32_t offset, uint32_t length) const {
  return {m_tree->m_text + offset, length};
}

inline bool TXmlNodeRef::IsComment() const {
  return m_index && node().Type == TXmlTreeNode::Comment;
}

inline bool TXmlNodeRef::IsElement() const {
  return m_index && node().Type == TXmlTreeNode::Element;
}

inline bool TXmlNodeRef::HasAttributes() const {
  return m_index && node().FirstAttribute != 0;
}

inline std::string_view TXmlNodeRef::RawName() const {
  if (!m_index)
    return {};
  const TXmlTreeNode &n = node();
  return text(n.Name, n.NameLength);
}

inline std::optional<std::string_view> TXmlNodeRef::PlainText() const {
  if (!IsElement() || !node().Plain)
    return std::nullopt;
  const TXmlTreeNode &n = node();
  return text(n.Value, n.ValueLength);
}

inline TXmlNodeRef TXmlNodeRef::elementOrCommentFrom(uint32_t index) const {
  while (index && m_tree->m_nodes[index].Type != TXmlTreeNode::Element &&
         m_tree->m_nodes[index].Type != TXmlTreeNode::Comment)
    index = m_tree->m_nodes[index].Next;
  return TXmlNodeRef(m_tree, index);
}

inline TXmlNodeRef TXmlNodeRef::elementOrCommentBefore(uint32_t index) const {
  while (index && m_tree->m_nodes[index].Type != TXmlTreeNode::Element &&
         m_tree->m_nodes[index].Type != TXmlTreeNode::Comment)
    index = m_tree->m_nodes[index].Previous;
  return TXmlNodeRef(m_tree, index);
}

inline TXmlNodeRef TXmlNodeRef::FirstNode() const {
  return IsElement() ? elementOrCommentFrom(node().FirstChild) : TXmlNodeRef();
}

inline TXmlNodeRef TXmlNodeRef::NextNode() const {
  return m_index ? elementOrCommentFrom(node().Next) : TXmlNodeRef();
}

inline TXmlNodeRef TXmlNodeRef::PreviousNode() const {
  return m_index ? elementOrCommentBefore(node().Previous) : TXmlNodeRef();
}

inline TXmlNodeRef TXmlNodeRef::FirstChild(std::string_view name) const {
  if (!IsElement())
    return {};
  for (uint32_t index = node().FirstChild; index; index = m_tree->m_nodes[index].Next) {
    const TXmlTreeNode &child = m_tree->m_nodes[index];
    if (child.Type == TXmlTreeNode::Element && text(child.Name, child.NameLength) == name)
      return TXmlNodeRef(m_tree, index);
  }
  return {};
}

}  // namespace quillon
