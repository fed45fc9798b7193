#include "model/xml/XmlTree.h"

#include <QFile>
#include <QStringDecoder>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quillon {

namespace {

// pugixml keeps comments, CDATA, the DOCTYPE, the declaration and whitespace-only text (the
// rule for an element's text below needs to see it) and normalises line ends. References are
// not resolved by pugixml but below, where a reference to an unknown entity can be refused.
// As a fragment, text outside the root element is kept too, so that it can be refused.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_comments | pugi::parse_doctype |
                                   pugi::parse_declaration | pugi::parse_ws_pcdata | pugi::parse_eol |
                                   pugi::parse_wconv_attribute | pugi::parse_fragment;

struct ParseError {
  qsizetype Offset = -1;  // in the UTF-8 text; -1 for errors of the whole document
  QString Message;
};

bool isXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isXmlSpaceOnly(const char *text) {
  for (; *text; ++text)
    if (!isXmlSpace(*text))
      return false;
  return true;
}

// QChar::isSpace over the whole text, as the text of an element is judged.
bool isSpaceOnly(const QString &text) {
  return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

bool isXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

void appendUtf8(std::string &out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// The offset of the first byte that is not part of a character XML 1.0 allows (invalid UTF-8,
// control characters other than tab and line ends, U+FFFE, U+FFFF), or -1.
qsizetype firstInvalidCharacter(const char *data, qsizetype size) {
  const auto *s = reinterpret_cast<const unsigned char *>(data);
  qsizetype i = 0;
  while (i < size) {
    // Eight printable ASCII bytes at a time: no high bit set and no byte below 0x20.
    while (i + 8 <= size) {
      uint64_t word;
      std::memcpy(&word, s + i, 8);
      constexpr uint64_t kOnes = 0x0101010101010101ull;
      constexpr uint64_t kHigh = 0x8080808080808080ull;
      if (((word | ((word - kOnes * 0x20) & ~word)) & kHigh) != 0)
        break;
      i += 8;
    }
    if (i >= size)
      break;
    const unsigned char c = s[i];
    if (c >= 0x20 && c < 0x80) {
      ++i;
      continue;
    }
    if (c < 0x20) {
      if (c != '\t' && c != '\n' && c != '\r')
        return i;
      ++i;
      continue;
    }
    int length = 0;
    char32_t code = 0;
    if ((c & 0xE0) == 0xC0) {
      length = 2;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      code = c & 0x07;
    } else {
      return i;
    }
    if (i + length > size)
      return i;
    for (int k = 1; k < length; ++k) {
      if ((s[i + k] & 0xC0) != 0x80)
        return i;
      code = (code << 6) | (s[i + k] & 0x3F);
    }
    const char32_t shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < shortest || !isXmlChar(code))
      return i;
    i += length;
  }
  return -1;
}

// The encoding named by an XML declaration at the start of the bytes, or empty.
QByteArray declaredEncoding(const QByteArray &data) {
  const QByteArrayView head = QByteArrayView(data).first(std::min<qsizetype>(data.size(), 1024));
  if (!head.startsWith("<?xml") || head.size() < 6 || !isXmlSpace(head[5]))
    return {};
  const qsizetype end = head.indexOf("?>");
  if (end < 0)
    return {};
  const QByteArrayView declaration = head.first(end);
  qsizetype at = declaration.indexOf("encoding");
  if (at < 0)
    return {};
  at += 8;
  while (at < declaration.size() && isXmlSpace(declaration[at])) ++at;
  if (at >= declaration.size() || declaration[at] != '=')
    return {};
  ++at;
  while (at < declaration.size() && isXmlSpace(declaration[at])) ++at;
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
    return {};
  const char quote = declaration[at++];
  const qsizetype close = declaration.indexOf(quote, at);
  return close < 0 ? QByteArray() : declaration.sliced(at, close - at).toByteArray();
}

// The data as UTF-8: byte order marks and the patterns of UTF-16 and UTF-32 come first, then
// the declaration. Nullopt with an error text when the encoding is unknown or the bytes do not
// decode.
std::optional<QByteArray> asUtf8(const QByteArray &data, QString &error) {
  if (data.startsWith("\xEF\xBB\xBF"))
    return data;
  const std::optional<QStringConverter::Encoding> found = QStringConverter::encodingForData(data, u'<');
  QStringDecoder decoder;
  if (found && *found != QStringConverter::Utf8) {
    decoder = QStringDecoder(*found);
  } else {
    const QByteArray name = declaredEncoding(data);
    const QByteArray lower = name.toLower();
    if (name.isEmpty() || lower == "utf-8" || lower == "utf8")
      return data;
    decoder = QStringDecoder(name.constData());
    if (!decoder.isValid()) {
      error = QStringLiteral("XML error in line 1: Encoding %1 is unsupported.").arg(QString::fromLatin1(name));
      return std::nullopt;
    }
  }
  const QString text = decoder.decode(data);
  if (decoder.hasError()) {
    error = QStringLiteral("XML error: Encountered incorrectly encoded content.");
    return std::nullopt;
  }
  return text.toUtf8();
}

// Line and column (both 1-based, the column in characters) of an offset into UTF-8 text.
std::pair<qsizetype, qsizetype> lineAndColumn(const QByteArray &text, qsizetype offset) {
  offset = std::clamp<qsizetype>(offset, 0, text.size());
  const char *begin = text.constData();
  const qsizetype line = 1 + std::count(begin, begin + offset, '\n');
  qsizetype lineStart = offset;
  while (lineStart > 0 && begin[lineStart - 1] != '\n') --lineStart;
  qsizetype column = 1;
  for (qsizetype i = lineStart; i < offset; ++i)
    if ((uint8_t(begin[i]) & 0xC0) != 0x80)
      ++column;
  return {line, column};
}

QString nestedTooDeep(int maxDepth) {
  return QStringLiteral("The elements are nested more than %1 levels deep.").arg(maxDepth);
}

// The deepest nesting of elements in a tree that pugixml gave up on, walked without recursion.
int deepestNesting(const pugi::xml_node &document) {
  int deepest = 0;
  int depth = 0;
  pugi::xml_node node = document.first_child();
  while (node) {
    if (node.type() == pugi::node_element)
      deepest = std::max(deepest, depth + 1);
    if (node.type() == pugi::node_element && node.first_child()) {
      node = node.first_child();
      ++depth;
      continue;
    }
    while (node && !node.next_sibling()) {
      node = node.parent();
      --depth;
      if (node == document)
        return deepest;
    }
    if (node)
      node = node.next_sibling();
  }
  return deepest;
}

// Turns pugixml's tree, parsed in place from `buffer` (a copy of `text`), into TXmlNodes,
// checking what pugixml lets pass: references, names, duplicate attributes, "--" in comments,
// "]]>" in text, "<" in attribute values, and what stands outside the root element.
class TreeBuilder {
public:
  TreeBuilder(const QByteArray &text, const char *buffer, int maxDepth)
      : m_text(text), m_buffer(buffer), m_maxDepth(maxDepth) {}

  bool Build(const pugi::xml_document &document, std::vector<TXmlNode> &nodes) {
    bool rootSeen = false;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
      switch (node.type()) {
        case pugi::node_element: {
          if (rootSeen)
            return fail(node.name() - 1, QStringLiteral("Extra content at end of document."));
          rootSeen = true;
          TXmlNode &root = nodes.emplace_back();
          if (!element(node, root, 1))
            return false;
          break;
        }
        case pugi::node_comment:
          if (!comment(node, nodes.emplace_back()))
            return false;
          break;
        case pugi::node_pcdata:
          if (!isXmlSpaceOnly(node.value()))
            return fail(node.value(), rootSeen ? QStringLiteral("Extra content at end of document.")
                                               : QStringLiteral("Start tag expected."));
          break;
        case pugi::node_cdata:
          return fail(node.value(), QStringLiteral("Start tag expected."));
        case pugi::node_declaration:
          if (node != document.first_child() || node.name() - 2 != firstByte())
            return fail(node.name() - 2, QStringLiteral("XML declaration not at start of document."));
          break;
        case pugi::node_doctype:
          if (std::strstr(node.value(), "<!ENTITY")) {
            m_error.Message = QStringLiteral("The document declares entities, which chapter files never need.");
            return false;
          }
          break;
        default:
          break;
      }
    }
    if (!rootSeen)
      return fail(m_buffer + m_text.size(), QStringLiteral("Premature end of document."));
    return true;
  }

  const ParseError &Error() const { return m_error; }

private:
  const char *firstByte() const {
    return m_text.startsWith("\xEF\xBB\xBF") ? m_buffer + 3 : m_buffer;
  }

  bool fail(const char *at, const QString &message) {
    m_error.Offset = at - m_buffer;
    m_error.Message = message;
    return false;
  }

  // The line of a place in the buffer; places are asked for in document order, so the lines
  // are counted once through the whole text.
  int lineOf(const char *at) {
    const qsizetype offset = std::clamp<qsizetype>(at - m_buffer, 0, m_text.size());
    if (offset > m_lineOffset) {
      const char *text = m_text.constData();
      m_line += int(std::count(text + m_lineOffset, text + offset, '\n'));
      m_lineOffset = offset;
    }
    return m_line;
  }

  // Names repeat throughout a document; each is checked and converted once and then shared.
  bool name(const char *raw, QString &target) {
    const std::string_view key(raw);
    auto found = m_names.find(key);
    if (found == m_names.end()) {
      // Names as written, prefix included; a name holds at most one colon, inside it.
      const size_t colon = key.find(':');
      if (key.empty() || colon == 0 || key.back() == ':' ||
          (colon != std::string_view::npos && key.find(':', colon + 1) != std::string_view::npos))
        return fail(raw, QStringLiteral("The name \"%1\" is not allowed.").arg(QString::fromUtf8(raw)));
      found = m_names.emplace(key, QString::fromUtf8(raw, qsizetype(key.size()))).first;
    }
    target = found->second;
    return true;
  }

  // Element text or an attribute value as a string, its references resolved.
  bool value(const char *raw, bool isAttribute, QString &target) {
    const size_t length = std::strlen(raw);
    const char *end = raw + length;
    const char *amp = static_cast<const char *>(std::memchr(raw, '&', length));
    if (isAttribute) {
      if (const char *lt = static_cast<const char *>(std::memchr(raw, '<', length)))
        return fail(lt, QStringLiteral("Unexpected '<'."));
    } else if (std::memchr(raw, ']', length)) {
      if (const char *cdataEnd = std::strstr(raw, "]]>"))
        return fail(cdataEnd, QStringLiteral("Sequence ']]>' not allowed in content."));
    }
    if (!amp) {
      target = QString::fromUtf8(raw, qsizetype(length));
      return true;
    }
    std::string decoded(raw, amp);
    const char *p = amp;
    while (p < end) {
      if (*p != '&') {
        const char *next = static_cast<const char *>(std::memchr(p, '&', size_t(end - p)));
        if (!next)
          next = end;
        decoded.append(p, next);
        p = next;
        continue;
      }
      if (!reference(p, end, decoded))
        return false;
    }
    target = QString::fromUtf8(decoded.data(), qsizetype(decoded.size()));
    return true;
  }

  // Resolves the reference at p (on its "&") into out and moves p past it.
  bool reference(const char *&p, const char *end, std::string &out) {
    const char *start = p;
    const char *semicolon =
        static_cast<const char *>(std::memchr(p, ';', size_t(std::min<ptrdiff_t>(end - p, 64))));
    if (!semicolon)
      return fail(start, QStringLiteral("An '&' that does not start a reference."));
    const std::string_view body(p + 1, size_t(semicolon - p - 1));
    p = semicolon + 1;
    if (!body.empty() && body[0] == '#') {
      const bool hex = body.size() > 1 && body[1] == 'x';
      const std::string_view digits = body.substr(hex ? 2 : 1);
      char32_t code = 0;
      bool ok = !digits.empty() && digits.size() <= 8;
      for (const char digit : digits) {
        int value = -1;
        if (digit >= '0' && digit <= '9')
          value = digit - '0';
        else if (hex && digit >= 'a' && digit <= 'f')
          value = digit - 'a' + 10;
        else if (hex && digit >= 'A' && digit <= 'F')
          value = digit - 'A' + 10;
        if (value < 0) {
          ok = false;
          break;
        }
        code = code * (hex ? 16 : 10) + char32_t(value);
      }
      if (!ok || !isXmlChar(code))
        return fail(start, QStringLiteral("Invalid character reference."));
      appendUtf8(out, code);
      return true;
    }
    static constexpr std::pair<std::string_view, char> kPredefined[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto &[entity, character] : kPredefined) {
      if (body == entity) {
        out += character;
        return true;
      }
    }
    const bool isName = !body.empty() && std::all_of(body.begin(), body.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
             c == ':' || c == '.' || c == '-' || uint8_t(c) >= 0x80;
    });
    if (!isName)
      return fail(start, QStringLiteral("An '&' that does not start a reference."));
    return fail(start, QStringLiteral("The document refers to the undeclared entity \"%1\".")
                           .arg(QString::fromUtf8(body.data(), qsizetype(body.size()))));
  }

  bool comment(const pugi::xml_node &source, TXmlNode &target) {
    const char *text = source.value();
    if (const char *dashes = std::strstr(text, "--"))
      return fail(dashes, QStringLiteral("A comment may not hold \"--\"."));
    const size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '-')
      return fail(text + length - 1, QStringLiteral("A comment may not end with \"-\"."));
    target.IsComment = true;
    target.Line = lineOf(text);
    target.Text = QString::fromUtf8(text, qsizetype(length));
    return true;
  }

  bool element(const pugi::xml_node &source, TXmlNode &target, int depth) {
    if (depth > m_maxDepth) {
      m_error.Message = nestedTooDeep(m_maxDepth);
      return false;
    }
    target.Line = lineOf(source.name());
    if (!name(source.name(), target.Name))
      return false;

    if (pugi::xml_attribute first = source.first_attribute()) {
      for (pugi::xml_attribute attribute = first; attribute; attribute = attribute.next_attribute()) {
        QString attributeName;
        QString attributeValue;
        if (!name(attribute.name(), attributeName) || !value(attribute.value(), true, attributeValue))
          return false;
        for (const auto &[earlier, unused] : target.Attributes)
          if (earlier == attributeName)
            return fail(attribute.name(), QStringLiteral("Attribute '%1' redefined.").arg(attributeName));
        target.Attributes.emplace_back(std::move(attributeName), std::move(attributeValue));
      }
      target.FirstAttributeName = target.Attributes.front().first;
      target.FirstAttributeValue = target.Attributes.front().second;
    }

    size_t childCount = 0;
    for (pugi::xml_node child = source.first_child(); child; child = child.next_sibling())
      childCount += child.type() == pugi::node_element || child.type() == pugi::node_comment;
    target.Children.reserve(childCount);

    for (pugi::xml_node child = source.first_child(); child; child = child.next_sibling()) {
      switch (child.type()) {
        case pugi::node_element:
          if (!element(child, target.Children.emplace_back(), depth + 1))
            return false;
          break;
        case pugi::node_comment:
          if (!comment(child, target.Children.emplace_back()))
            return false;
          break;
        case pugi::node_pcdata: {
          // Whitespace between child elements is layout; text of leaf elements is kept whole.
          const char *raw = child.value();
          if (!target.Children.empty() && isXmlSpaceOnly(raw))
            break;
          QString chunk;
          if (!value(raw, false, chunk))
            return false;
          appendText(target.Text, std::move(chunk));
          break;
        }
        case pugi::node_cdata:
          appendText(target.Text, QString::fromUtf8(child.value()));
          break;
        default:
          break;
      }
    }
    if (!target.Text.isEmpty() && isSpaceOnly(target.Text))
      target.Text.clear();
    return true;
  }

  static void appendText(QString &text, QString &&chunk) {
    if (text.isEmpty())
      text = std::move(chunk);  // the usual single piece: no append
    else
      text += chunk;
  }

  const QByteArray &m_text;
  const char *m_buffer;
  int m_maxDepth;
  ParseError m_error;
  std::unordered_map<std::string_view, QString> m_names;
  qsizetype m_lineOffset = 0;
  int m_line = 1;
};

QString describe(const QByteArray &text, const ParseError &error) {
  if (error.Offset < 0)
    return error.Message;
  const auto [line, column] = lineAndColumn(text, error.Offset);
  return QStringLiteral("XML error in line %1, column %2: %3").arg(line).arg(column).arg(error.Message);
}

}  // namespace

const TXmlNode *TXmlNode::FirstChild(QStringView name) const {
  for (const TXmlNode &child : Children)
    if (!child.IsComment && child.Name == name)
      return &child;
  return nullptr;
}

QString TXmlNode::Attribute(QStringView name, bool *found) const {
  for (const auto &[attributeName, value] : Attributes) {
    if (attributeName == name) {
      if (found)
        *found = true;
      return value;
    }
  }
  if (found)
    *found = false;
  return {};
}

const TXmlNode *TXmlTree::Root() const {
  for (const TXmlNode &node : Nodes)
    if (!node.IsComment)
      return &node;
  return nullptr;
}

bool TXmlTree::parseUtf8(const QByteArray &text, QString &errorText) {
  Nodes.clear();
  ParseError error;
  const qsizetype invalid = firstInvalidCharacter(text.constData(), text.size());
  if (invalid >= 0) {
    error = {invalid, QStringLiteral("Invalid XML character or incorrectly encoded content.")};
    errorText = describe(text, error);
    return false;
  }
  // pugixml parses in place, writing into the buffer; the text itself stays as it was for
  // counting lines.
  QByteArray buffer(text.constData(), text.size());
  pugi::xml_document document;
  const pugi::xml_parse_result result =
      document.load_buffer_inplace(buffer.data(), size_t(buffer.size()), kParseOptions, pugi::encoding_utf8);
  if (!result) {
    if (deepestNesting(document) > MaxDepth)
      error.Message = nestedTooDeep(MaxDepth);
    else
      error = {qsizetype(result.offset), QString::fromLatin1(result.description()) + u'.'};
    errorText = describe(text, error);
    return false;
  }
  TreeBuilder builder(text, buffer.constData(), MaxDepth);
  if (!builder.Build(document, Nodes)) {
    Nodes.clear();
    errorText = describe(text, builder.Error());
    return false;
  }
  return true;
}

bool TXmlTree::Parse(const QByteArray &data, QString &errorText) {
  const std::optional<QByteArray> utf8 = asUtf8(data, errorText);
  if (!utf8) {
    Nodes.clear();
    return false;
  }
  return parseUtf8(*utf8, errorText);
}

bool TXmlTree::Parse(const QString &text, QString &errorText) {
  return parseUtf8(text.toUtf8(), errorText);
}

bool TXmlTree::ParseFile(const QString &fileName, QString &errorText) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    errorText = QStringLiteral("Cannot open file \"%1\": %2").arg(fileName, file.errorString());
    Nodes.clear();
    return false;
  }
  return Parse(file.readAll(), errorText);
}

}  // namespace quillon
