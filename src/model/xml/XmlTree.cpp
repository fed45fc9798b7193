#include "model/xml/XmlTree.h"

#include "model/base/FileHelpers.h"
#include "model/base/ModelTexts.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <pugixml.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace quillon {

namespace {

// pugixml keeps comments, CDATA, the DOCTYPE, the declaration and processing instructions (to
// be checked) and normalises line ends. Text that comes first in an element is kept as the
// element's value rather than as a node of its own, which saves a node for nearly every
// element. References are not resolved by pugixml but below, where a reference to an unknown
// entity can be refused. As a fragment, text outside the root element is kept too, so that it
// can be refused.
//
// Whitespace-only text (the layout between elements) is left out: it would double the nodes of
// a typical file. It counts for an element's text only where text, CDATA or an instruction
// stands among the element's children; a document with such mixed content is parsed again with
// that whitespace kept (kKeepLayoutText).
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_comments | pugi::parse_doctype |
                                   pugi::parse_declaration | pugi::parse_pi | pugi::parse_eol |
                                   pugi::parse_wconv_attribute | pugi::parse_fragment |
                                   pugi::parse_embed_pcdata;
constexpr unsigned kKeepLayoutText = pugi::parse_ws_pcdata;

// Offsets of the line feeds of a document, for line numbers.
using LineFeeds = std::vector<uint32_t>;

// An attribute of an element as the tree keeps it (see TXmlTreeNode); Next is the index of the
// next attribute plus one, 0 for none.
struct TXmlTreeAttribute {
  uint32_t Name = 0;
  uint32_t NameLength = 0;
  uint32_t Value = 0;
  uint32_t ValueLength = 0;
  uint32_t Next = 0;
};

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

// UTF-8 into a string, keeping a U+FEFF at the start (QString::fromUtf8 would drop it as a byte
// order mark).
QString fromUtf8(const char *text, qsizetype length) {
  if (length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(text, length));
  }
  return QString::fromUtf8(text, length);
}

QString fromUtf8(const char *text) {
  return fromUtf8(text, qsizetype(std::strlen(text)));
}

// The name characters of XML 1.0 (fifth edition).
bool isNameStart(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameCharacter(char32_t c) {
  return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The code point of the (already checked) UTF-8 sequence at `at`, which moves past it.
char32_t nextCodePoint(std::string_view text, size_t &at) {
  const auto lead = uint8_t(text[at++]);
  if (lead < 0x80)
    return lead;
  const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  char32_t code = lead & (0x7F >> length);
  for (int k = 1; k < length && at < text.size(); ++k) code = (code << 6) | (uint8_t(text[at++]) & 0x3F);
  return code;
}

// A name as XML allows it; with a prefix (one colon inside the name) where `qualified`.
bool isName(std::string_view name, bool qualified) {
  bool atStart = true;
  bool colonSeen = false;
  for (size_t at = 0; at < name.size();) {
    const char32_t c = nextCodePoint(name, at);
    if (c == ':' && qualified && !colonSeen && !atStart) {
      colonSeen = atStart = true;
      continue;
    }
    if (atStart ? !isNameStart(c) : !isNameCharacter(c))
      return false;
    atStart = false;
  }
  return !atStart;
}

// The offset of the first byte from `from` on that is not part of a character XML 1.0 allows
// (invalid UTF-8, control characters other than tab and line ends, U+FFFE, U+FFFF), or -1.
// Notes the line feeds on the way.
qsizetype firstInvalidCharacter(const char *data, qsizetype from, qsizetype size, LineFeeds &lineFeeds) {
  const auto *s = reinterpret_cast<const unsigned char *>(data);
  qsizetype i = from;
  while (i < size) {
#if defined(__SSE2__)
    // Sixteen printable ASCII bytes at a time: as signed bytes, none below 0x20 (which takes in
    // the bytes from 0x80 too) but line feeds, which are noted on the way: nearly every line of
    // a document is that.
    while (i + 16 <= size) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
      const auto special = unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20))));
      auto feeds = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
      if ((special & ~feeds) != 0) {
        i += __builtin_ctz(special);
        break;
      }
      for (; feeds != 0; feeds &= feeds - 1) lineFeeds.push_back(uint32_t(i + __builtin_ctz(feeds)));
      i += 16;
    }
#endif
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
      if (c == '\n')
        lineFeeds.push_back(uint32_t(i));
      else if (c != '\t' && c != '\r')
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

}  // namespace

// The check of a text for characters XML does not allow, made as far as the text is there: the
// line feeds up to the first bad character, and where that is.
struct TXmlTree::TextCheck {
  LineFeeds lineFeeds;
  qsizetype invalid = -1;  // the first bad character's offset; -1: none so far
  qsizetype checked = 0;   // the bytes looked at

  // Checks on up to `end`; short of the end of the text, only whole characters are checked.
  void Continue(const char *data, qsizetype end, bool complete) {
    if (!complete)
      end = wholeCharactersEnd(reinterpret_cast<const unsigned char *>(data), end);
    if (end <= checked)
      return;
    if (invalid < 0)  // past a bad character nothing more is needed
      invalid = firstInvalidCharacter(data, checked, end, lineFeeds);
    checked = end;
  }

private:
  // `end`, or the start of the character `end` cuts: its check waits for the rest of it.
  qsizetype wholeCharactersEnd(const unsigned char *s, qsizetype end) const {
    qsizetype start = end - 1;
    while (start > checked && end - start < 4 && (s[start] & 0xC0) == 0x80) --start;
    if (start < checked)
      return end;
    const unsigned char lead = s[start];
    const int length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
    return start + length > end ? start : end;
  }
};

// A file's bytes, read into a block that large pages back when the file is large, and checked
// for characters XML does not allow as they come in: a piece just read is still in the
// processor's cache, where the whole of a large file would have left it by the end.
QByteArray TXmlTree::readChecked(QFile &file, TextCheck &check) {
  const qint64 size = file.size();
  if (size <= 0 || size >= std::numeric_limits<qsizetype>::max() / 2) {
    QByteArray bytes = file.readAll();  // no known size: a device or an unusual file
    check.Continue(bytes.constData(), bytes.size(), true);
    return bytes;
  }
  QByteArray bytes(qsizetype(size), Qt::Uninitialized);
  check.lineFeeds.reserve(size_t(size / 24));  // a line of a typical document takes 30 bytes
  constexpr qsizetype kPiece = 256 * 1024;
  qsizetype filled = 0;
  while (filled < bytes.size()) {
    const qint64 read = file.read(bytes.data() + filled, std::min(kPiece, bytes.size() - filled));
    if (read <= 0)
      break;
    filled += qsizetype(read);
    check.Continue(bytes.constData(), filled, false);
  }
  bytes.truncate(filled);
  if (filled == qsizetype(size))
    bytes += file.readAll();  // what was added since the size was taken
  check.Continue(bytes.constData(), bytes.size(), true);
  return bytes;
}

namespace {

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

// A text as UTF-8. A text with an unpaired surrogate is encoded as QString::toUtf8 does it (a "?"
// for each), which the encoder would do differently.
QByteArray utf8Of(const QString &text) {
  if (!text.isEmpty() && text.back().isHighSurrogate())
    return text.toUtf8();
  QStringEncoder encoder(QStringEncoder::Utf8);
  QByteArray bytes(encoder.requiredSpace(text.size()), Qt::Uninitialized);
  const char *end = encoder.appendToBuffer(bytes.data(), text);
  if (encoder.hasError())
    return text.toUtf8();
  bytes.truncate(qsizetype(end - bytes.constData()));
  return bytes;
}

std::optional<QByteArray> asUtf8(QByteArray data, QString &error, bool *decoded = nullptr) {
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
      error = GetMdlText(Mdl::XmlEncodingUnsupported).arg(QString::fromLatin1(name));
      return std::nullopt;
    }
  }
  if (decoded)
    *decoded = true;
  const QString text = decoder.decode(data);
  if (decoder.hasError()) {
    error = GetMdlText(Mdl::XmlIncorrectlyEncoded);
    return std::nullopt;
  }
  return text.toUtf8();
}

// Line and column (both 1-based, the column in characters) of an offset into UTF-8 text.
std::pair<qsizetype, qsizetype> lineAndColumn(const char *text, qsizetype size, const LineFeeds &lineFeeds,
                                              qsizetype offset) {
  offset = std::clamp<qsizetype>(offset, 0, size);
  const auto before = std::lower_bound(lineFeeds.begin(), lineFeeds.end(), uint32_t(offset));
  const qsizetype line = 1 + (before - lineFeeds.begin());
  const qsizetype lineStart = before == lineFeeds.begin() ? 0 : qsizetype(*(before - 1)) + 1;
  qsizetype column = 1;
  for (qsizetype i = lineStart; i < offset; ++i)
    if ((uint8_t(text[i]) & 0xC0) != 0x80)
      ++column;
  return {line, column};
}

// Why pugixml refused a document, in the interface language.
QString parseFailure(const pugi::xml_parse_result &result) {
  static constexpr std::pair<pugi::xml_parse_status, Mdl> kTexts[] = {
      {pugi::status_out_of_memory, Mdl::XmlOutOfMemory},
      {pugi::status_unrecognized_tag, Mdl::XmlUnrecognizedTag},
      {pugi::status_bad_pi, Mdl::XmlBadInstruction},
      {pugi::status_bad_comment, Mdl::XmlBadComment},
      {pugi::status_bad_cdata, Mdl::XmlBadCdata},
      {pugi::status_bad_doctype, Mdl::XmlBadDoctype},
      {pugi::status_bad_pcdata, Mdl::XmlBadPcdata},
      {pugi::status_bad_start_element, Mdl::XmlBadStartElement},
      {pugi::status_bad_attribute, Mdl::XmlBadAttribute},
      {pugi::status_bad_end_element, Mdl::XmlBadEndElement},
      {pugi::status_end_element_mismatch, Mdl::XmlEndElementMismatch},
      {pugi::status_no_document_element, Mdl::XmlNoDocumentElement},
  };
  for (const auto &[status, text] : kTexts)
    if (result.status == status)
      return GetMdlText(text);
  return QString::fromLatin1(result.description()) + u'.';
}

QString nestedTooDeep(int maxDepth) {
  return GetMdlText(Mdl::ElementsNestedTooDeep).arg(maxDepth);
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

// Where a reference begins and what it is: resolves the reference at p (on its "&") into `out`
// (when given) and moves p past it. On failure p stays on the "&".
enum class ReferenceFault { None, NotAReference, BadCharacter, UndeclaredEntity };

ReferenceFault resolveReference(const char *&p, const char *end, std::string *out) {
  const char *semicolon =
      static_cast<const char *>(std::memchr(p, ';', size_t(std::min<ptrdiff_t>(end - p, 64))));
  if (!semicolon)
    return ReferenceFault::NotAReference;
  const std::string_view body(p + 1, size_t(semicolon - p - 1));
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
      return ReferenceFault::BadCharacter;
    if (out)
      appendUtf8(*out, code);
    p = semicolon + 1;
    return ReferenceFault::None;
  }
  static constexpr std::pair<std::string_view, char> kPredefined[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto &[entity, character] : kPredefined) {
    if (body == entity) {
      if (out)
        *out += character;
      p = semicolon + 1;
      return ReferenceFault::None;
    }
  }
  const bool isName = !body.empty() && std::all_of(body.begin(), body.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':' || c == '.' || c == '-' || uint8_t(c) >= 0x80;
  });
  return isName ? ReferenceFault::UndeclaredEntity : ReferenceFault::NotAReference;
}

// Appends a checked text with its references resolved.
void appendResolved(std::string &out, const char *raw, size_t length) {
  const char *end = raw + length;
  for (const char *p = raw; p < end;) {
    if (*p != '&') {
      const char *next = static_cast<const char *>(std::memchr(p, '&', size_t(end - p)));
      if (!next)
        next = end;
      out.append(p, next);
      p = next;
    } else if (resolveReference(p, end, &out) != ReferenceFault::None) {
      out += *p++;  // cannot happen in a checked document
    }
  }
}

// A checked element text or attribute value as a string, its references resolved.
QString decodedText(const char *raw, size_t length) {
  if (!std::memchr(raw, '&', length))
    return fromUtf8(raw, qsizetype(length));
  std::string decoded;
  decoded.reserve(length);
  appendResolved(decoded, raw, length);
  return fromUtf8(decoded.data(), qsizetype(decoded.size()));
}

// Checks pugixml's tree, parsed in place from `buffer`, for what pugixml lets pass: references,
// names, the declaration, the DOCTYPE, duplicate attributes, "--" in comments, "]]>" in text,
// "<" in attribute values, what stands outside the root element, and the nesting depth. Notes
// whether an element mixes text, CDATA or instructions with other children, where the layout
// whitespace that was not kept would count. On its way it indexes the elements, comments, texts
// and attributes it checked (`nodes`, `attributes`): node 0 stands for none, node 1 for the
// document, whose children are the comments and the root element.
class TreeChecker {
public:
  TreeChecker(const char *buffer, qsizetype size, int maxDepth, std::vector<TXmlTreeNode> &nodes,
              std::vector<TXmlTreeAttribute> &attributes)
      : m_buffer(buffer), m_size(size), m_maxDepth(maxDepth), m_nodes(nodes), m_attributes(attributes) {}

  bool Check(const pugi::xml_document &document) {
    m_nodes.resize(2);
    bool rootSeen = false;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
      switch (node.type()) {
        case pugi::node_element:
          if (rootSeen)
            return fail(node.name() - 1, GetMdlText(Mdl::XmlExtraContentAtEnd));
          rootSeen = true;
          if (!element(node, 1, add(1, m_lastTopLevel, TXmlTreeNode::Element, nullptr, 0)))
            return false;
          break;
        case pugi::node_comment:
          if (!comment(node, 1, m_lastTopLevel))
            return false;
          break;
        case pugi::node_pcdata:
          if (!isXmlSpaceOnly(node.value())) {
            const char *text = node.value();
            while (isXmlSpace(*text)) ++text;
            return fail(text, rootSeen ? GetMdlText(Mdl::XmlExtraContentAtEnd)
                                       : GetMdlText(Mdl::XmlStartTagExpected));
          }
          break;
        case pugi::node_cdata:
          return fail(node.value(), GetMdlText(Mdl::XmlStartTagExpected));
        case pugi::node_declaration:
          if (!declaration(node, node == document.first_child()))
            return false;
          break;
        case pugi::node_pi:
          if (!instruction(node))
            return false;
          break;
        case pugi::node_doctype:
          if (!doctype(node))
            return false;
          break;
        default:
          break;
      }
    }
    if (!rootSeen)
      return fail(m_buffer + m_size, GetMdlText(Mdl::XmlPrematureEnd));
    return true;
  }

  const ParseError &Error() const { return m_error; }
  bool MixedContent() const { return m_mixedContent; }

private:
  const char *firstByte() const {
    return m_size >= 3 && std::memcmp(m_buffer, "\xEF\xBB\xBF", 3) == 0 ? m_buffer + 3 : m_buffer;
  }

  bool fail(const char *at, const QString &message) {
    m_error.Offset = at - m_buffer;
    m_error.Message = message;
    return false;
  }

  // Where a text of pugixml's lies in the buffer; an empty text that pugixml keeps outside the
  // buffer is taken to lie at its start.
  uint32_t offsetOf(const char *text) const {
    const auto at = reinterpret_cast<uintptr_t>(text);
    const auto begin = reinterpret_cast<uintptr_t>(m_buffer);
    return at >= begin && at <= begin + uintptr_t(m_size) ? uint32_t(at - begin) : 0;
  }

  // A node of `kind` added after `last` (0: as the first) among the children of `parent`; its
  // index, which becomes `last`.
  uint32_t add(uint32_t parent, uint32_t &last, TXmlTreeNode::Kind kind, const char *value,
               size_t valueLength) {
    const auto index = uint32_t(m_nodes.size());
    TXmlTreeNode &node = m_nodes.emplace_back();
    node.Type = kind;
    node.Value = valueLength ? offsetOf(value) : 0;
    node.ValueLength = uint32_t(valueLength);
    node.Previous = last;
    (last ? m_nodes[last].Next : m_nodes[parent].FirstChild) = index;
    last = index;
    return index;
  }

  // Names as written, prefix included, and their length. The usual ASCII names are checked on
  // the spot; others repeat throughout a document too, and each is checked once.
  bool name(const char *raw, size_t &length) {
    length = plainAsciiNameLength(raw);
    if (length > 0)
      return true;
    const std::string_view key(raw);
    length = key.size();
    if (m_names.count(key))
      return true;
    if (!isName(key, true))
      return fail(raw, GetMdlText(Mdl::XmlInvalidName));
    m_names.insert(key);
    return true;
  }
  bool name(const char *raw) {
    size_t length = 0;
    return name(raw, length);
  }

  // Whether `count` bytes from `at` lie in the document's text, so that they can be read at once.
  bool inBuffer(const char *at, size_t count) const {
    return at >= m_buffer && count <= size_t(m_buffer + m_size - at);
  }

  // The length of a name of a letter or "_", then letters, digits, "_", "." and "-" (a subset of
  // what isName takes); 0 for any other name.
  size_t plainAsciiNameLength(const char *raw) const {
#if defined(__SSE2__)
    // Names of up to fifteen bytes, nearly all of them, at once.
    if (inBuffer(raw, 16)) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(raw));
      const auto end = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
      if (end != 0) {
        const unsigned length = unsigned(__builtin_ctz(end));
        // Shifted so that the range looked for starts at -128, a signed compare tells it.
        const __m128i lower = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
        const __m128i letter = _mm_cmplt_epi8(_mm_add_epi8(lower, _mm_set1_epi8(char(128 - 'a'))),
                                              _mm_set1_epi8(char(-128 + 26)));
        const __m128i digit = _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(char(128 - '0'))),
                                             _mm_set1_epi8(char(-128 + 10)));
        const __m128i underscore = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_'));
        const __m128i mark = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.')),
                                          _mm_cmpeq_epi8(bytes, _mm_set1_epi8('-')));
        const auto starts = unsigned(_mm_movemask_epi8(_mm_or_si128(letter, underscore)));
        const auto follows = unsigned(
            _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, underscore), _mm_or_si128(digit, mark))));
        const unsigned name = (1u << length) - 1;
        return length > 0 && (starts & 1u) != 0 && (follows & name) == name ? length : 0;
      }
    }
#endif
    static constexpr auto kKinds = [] {
      std::array<uint8_t, 256> kinds{};  // 1 may start a name, 2 may follow
      for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        kinds[size_t(c)] =
            uint8_t((letter ? 1 : 0) | (letter || (c >= '0' && c <= '9') || c == '.' || c == '-' ? 2 : 0));
      }
      return kinds;
    }();
    const auto *byte = reinterpret_cast<const uint8_t *>(raw);
    if (!(kKinds[*byte] & 1))
      return 0;
    for (++byte; *byte; ++byte)
      if (!(kKinds[*byte] & 2))
        return 0;
    return size_t(reinterpret_cast<const char *>(byte) - raw);
  }

  // A text of up to fifteen bytes (most element texts) looked at once: its length, its first
  // "&" (or nullptr) and whether it holds a "]". False when it is longer or near the end of the
  // document, to be looked at the usual way.
  bool scanText(const char *raw, size_t &length, const char *&amp, bool &bracket) const {
#if defined(__SSE2__)
    if (!inBuffer(raw, 16))
      return false;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(raw));
    const auto end = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
    if (end == 0)
      return false;
    const unsigned before = (end & (0u - end)) - 1;  // the bytes before the first NUL
    const unsigned amps = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')))) & before;
    length = size_t(__builtin_ctz(end));
    amp = amps ? raw + __builtin_ctz(amps) : nullptr;
    bracket = (unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(']')))) & before) != 0;
    return true;
#else
    (void)raw;
    (void)length;
    (void)amp;
    (void)bracket;
    return false;
#endif
  }

  // Element text or an attribute value: markup characters and references; its length and
  // whether it holds a reference.
  bool value(const char *raw, bool isAttribute, size_t &length, bool &references) {
    bool bracket = true;  // whether a "]" may stand in it
    const char *amp = nullptr;
    if (isAttribute || !scanText(raw, length, amp, bracket)) {
      length = std::strlen(raw);
      amp = static_cast<const char *>(std::memchr(raw, '&', length));
    }
    const char *end = raw + length;
    references = amp != nullptr;
    if (isAttribute) {
      if (const char *lt = static_cast<const char *>(std::memchr(raw, '<', length)))
        return fail(lt, GetMdlText(Mdl::XmlUnexpectedLessThan));
    } else if (bracket && std::memchr(raw, ']', length)) {
      if (const char *cdataEnd = std::strstr(raw, "]]>"))
        return fail(cdataEnd, GetMdlText(Mdl::XmlCdataEndInContent));
    }
    for (const char *p = amp; p && p < end;) {
      const char *start = p;
      switch (resolveReference(p, end, nullptr)) {
        case ReferenceFault::None:
          break;
        case ReferenceFault::NotAReference:
          return fail(start, GetMdlText(Mdl::XmlAmpersandNoReference));
        case ReferenceFault::BadCharacter:
          return fail(start, GetMdlText(Mdl::XmlInvalidCharacterReference));
        case ReferenceFault::UndeclaredEntity: {
          const char *semicolon = static_cast<const char *>(std::memchr(start, ';', size_t(end - start)));
          return fail(start, GetMdlText(Mdl::XmlUndeclaredEntity)
                                 .arg(QString::fromUtf8(start + 1, qsizetype(semicolon - start - 1))));
        }
      }
      p = static_cast<const char *>(std::memchr(p, '&', size_t(end - p)));
    }
    return true;
  }
  // The XML declaration: first in the document, version 1.0, then optionally a known encoding
  // name and the standalone flag, in that order.
  bool declaration(const pugi::xml_node &node, bool first) {
    if (!first || node.name() - 2 != firstByte() || std::strcmp(node.name(), "xml") != 0)
      return fail(node.name() - 2, GetMdlText(Mdl::XmlDeclarationNotAtStart));
    pugi::xml_attribute attribute = node.first_attribute();
    if (!attribute || std::strcmp(attribute.name(), "version") != 0)
      return fail(node.name(), GetMdlText(Mdl::XmlDeclarationNoVersion));
    if (std::strcmp(attribute.value(), "1.0") != 0)
      return fail(attribute.value(), GetMdlText(Mdl::XmlUnsupportedVersion));
    attribute = attribute.next_attribute();
    if (attribute && std::strcmp(attribute.name(), "encoding") == 0) {
      const std::string_view encoding = attribute.value();
      const bool valid = !encoding.empty() && std::isalpha(uint8_t(encoding[0])) &&
                         std::all_of(encoding.begin(), encoding.end(), [](char c) {
                           return std::isalnum(uint8_t(c)) || c == '.' || c == '_' || c == '-';
                         });
      if (!valid)
        return fail(attribute.value(),
                    GetMdlText(Mdl::XmlInvalidEncodingName).arg(fromUtf8(attribute.value())));
      attribute = attribute.next_attribute();
    }
    if (attribute && std::strcmp(attribute.name(), "standalone") == 0) {
      if (std::strcmp(attribute.value(), "yes") != 0 && std::strcmp(attribute.value(), "no") != 0)
        return fail(attribute.value(), GetMdlText(Mdl::XmlStandaloneYesOrNo));
      attribute = attribute.next_attribute();
    }
    if (attribute)
      return fail(attribute.name(), GetMdlText(Mdl::XmlInvalidDeclarationAttribute));
    return true;
  }

  // The DOCTYPE: a name, a SYSTEM or PUBLIC identifier or none, and an internal subset or none,
  // which must not declare entities.
  bool doctype(const pugi::xml_node &node) {
    const char *value = node.value();  // from the name to before the closing ">"
    std::string_view rest = value;
    const auto skipSpace = [&] {
      const size_t before = rest.size();
      while (!rest.empty() && isXmlSpace(rest.front())) rest.remove_prefix(1);
      return rest.size() != before;
    };
    const auto literal = [&] {
      if (rest.empty() || (rest.front() != '"' && rest.front() != '\''))
        return false;
      const size_t close = rest.find(rest.front(), 1);
      if (close == std::string_view::npos)
        return false;
      rest.remove_prefix(close + 1);
      return true;
    };
    const auto bad = [&] {
      return fail(value + (std::string_view(value).size() - rest.size()), GetMdlText(Mdl::XmlInvalidDoctype));
    };
    const size_t nameEnd = std::min(rest.find_first_of(" \t\r\n["), rest.size());
    if (!isXmlSpace(value[-1]) || !isName(rest.substr(0, nameEnd), true))
      return bad();
    rest.remove_prefix(nameEnd);
    const bool spaced = skipSpace();
    if (spaced && (rest.starts_with("SYSTEM") || rest.starts_with("PUBLIC"))) {
      const bool isPublic = rest.starts_with("PUBLIC");
      rest.remove_prefix(6);
      if (!skipSpace() || !literal() || (isPublic && (!skipSpace() || !literal())))
        return bad();
      skipSpace();
    }
    if (!rest.empty() && rest.front() == '[') {
      while (!rest.empty() && isXmlSpace(rest.back())) rest.remove_suffix(1);
      if (rest.size() < 2 || rest.back() != ']')
        return bad();
      if (rest.find("<!ENTITY") != std::string_view::npos) {
        m_error.Message = GetMdlText(Mdl::XmlDeclaresEntities);
        return false;
      }
      // Declarations of elements, attributes and notations, comments and instructions.
      rest = rest.substr(1, rest.size() - 2);
      while (skipSpace(), !rest.empty()) {
        std::string_view end = ">";
        if (rest.starts_with("<!--"))
          end = "-->";
        else if (rest.starts_with("<?"))
          end = "?>";
        else if (!rest.starts_with("<!ELEMENT") && !rest.starts_with("<!ATTLIST") &&
                 !rest.starts_with("<!NOTATION"))
          return bad();
        // The end, outside quoted values.
        size_t at = 2;
        char quote = 0;
        for (; at < rest.size(); ++at) {
          if (quote) {
            quote = rest[at] == quote ? 0 : quote;
          } else if (end == ">" && (rest[at] == '"' || rest[at] == '\'')) {
            quote = rest[at];
          } else if (rest.substr(at).starts_with(end)) {
            break;
          }
        }
        if (at >= rest.size())
          return bad();
        rest.remove_prefix(at + end.size());
      }
    }
    return rest.empty() ? true : bad();
  }

  // A processing instruction is left out of the tree; its target must still be a name.
  bool instruction(const pugi::xml_node &node) {
    if (!isName(node.name(), false))
      return fail(node.name(), GetMdlText(Mdl::XmlInvalidInstructionName));
    return true;
  }

  bool comment(const pugi::xml_node &source, uint32_t parent, uint32_t &last) {
    const char *text = source.value();
    if (const char *dashes = std::strstr(text, "--"))
      return fail(dashes, GetMdlText(Mdl::XmlCommentHoldsDashes));
    const size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '-')
      return fail(text + length - 1, GetMdlText(Mdl::XmlCommentEndsWithDash));
    const uint32_t index = add(parent, last, TXmlTreeNode::Comment, text, length);
    m_nodes[index].Value = offsetOf(text);  // an empty comment too has its line
    return true;
  }

  // Checks the element and indexes it at `index` (its kind and text set by the caller).
  bool element(const pugi::xml_node &source, int depth, uint32_t index) {
    if (depth > m_maxDepth) {
      m_error.Message = nestedTooDeep(m_maxDepth);
      return false;
    }
    size_t nameLength = 0;
    if (!name(source.name(), nameLength))
      return false;
    m_nodes[index].Name = offsetOf(source.name());
    m_nodes[index].NameLength = uint32_t(nameLength);

    uint32_t lastAttribute = 0;
    for (pugi::xml_attribute attribute = source.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
      size_t attributeNameLength = 0;
      size_t valueLength = 0;
      bool references = false;
      if (!name(attribute.name(), attributeNameLength) ||
          !value(attribute.value(), true, valueLength, references))
        return false;
      for (pugi::xml_attribute earlier = source.first_attribute(); earlier != attribute;
           earlier = earlier.next_attribute())
        if (std::strcmp(earlier.name(), attribute.name()) == 0)
          return fail(attribute.name(),
                      GetMdlText(Mdl::XmlAttributeRedefined).arg(fromUtf8(attribute.name())));
      const auto attributeIndex = uint32_t(m_attributes.size() + 1);
      m_attributes.push_back({offsetOf(attribute.name()), uint32_t(attributeNameLength),
                              valueLength ? offsetOf(attribute.value()) : 0, uint32_t(valueLength), 0});
      (lastAttribute ? m_attributes[lastAttribute - 1].Next : m_nodes[index].FirstAttribute) = attributeIndex;
      lastAttribute = attributeIndex;
    }

    // Text that comes before any child is the element's value.
    bool plain = true;
    if (const char *first = source.value(); *first) {
      size_t length = 0;
      bool references = false;
      if (!value(first, false, length, references))
        return false;
      m_nodes[index].Value = offsetOf(first);
      m_nodes[index].ValueLength = uint32_t(length);
      plain = !references;
    }

    bool nodesSeen = false;  // elements or comments
    uint32_t last = 0;
    for (pugi::xml_node child = source.first_child(); child; child = child.next_sibling()) {
      switch (child.type()) {
        case pugi::node_element:
          nodesSeen = true;
          if (!element(child, depth + 1, add(index, last, TXmlTreeNode::Element, nullptr, 0)))
            return false;
          break;
        case pugi::node_comment:
          nodesSeen = true;
          if (!comment(child, index, last))
            return false;
          break;
        case pugi::node_pcdata: {
          // Whitespace between child elements is layout; text of leaf elements is kept whole.
          const char *raw = child.value();
          if (nodesSeen && isXmlSpaceOnly(raw))
            break;
          m_mixedContent = true;
          plain = false;
          size_t length = 0;
          bool references = false;
          if (!value(raw, false, length, references))
            return false;
          add(index, last, TXmlTreeNode::Text, raw, length);
          break;
        }
        case pugi::node_cdata: {
          m_mixedContent = true;
          plain = false;
          const char *raw = child.value();
          add(index, last, TXmlTreeNode::CData, raw, std::strlen(raw));
          break;
        }
        case pugi::node_pi:
          m_mixedContent = true;
          if (!instruction(child))
            return false;
          break;
        default:
          break;
      }
    }
    m_nodes[index].Plain = plain;
    return true;
  }

  const char *m_buffer;
  qsizetype m_size;
  int m_maxDepth;
  std::vector<TXmlTreeNode> &m_nodes;
  std::vector<TXmlTreeAttribute> &m_attributes;
  uint32_t m_lastTopLevel = 0;
  ParseError m_error;
  std::unordered_set<std::string_view> m_names;
  bool m_mixedContent = false;
};

// Whether the document's last bytes (line ends left out, `tail` ending at offset `last`) close
// its last node: an end tag of the root element, or the end of a comment or instruction.
bool endsAsItShould(const pugi::xml_node &document, const char *buffer, qsizetype last,
                    std::string_view tail) {
  // Text after the last node is layout only when it begins past the last byte that is not.
  pugi::xml_node lastNode = document.last_child();
  for (; lastNode.type() == pugi::node_pcdata; lastNode = lastNode.previous_sibling())
    if (lastNode.value() - buffer <= last)
      return false;
  const auto endsWith = [&](std::string_view end) {
    return tail.size() >= end.size() && tail.substr(tail.size() - end.size()) == end;
  };
  switch (lastNode.type()) {
    case pugi::node_element: {
      if (!endsWith(">"))
        return false;
      if (!lastNode.first_child() && !*lastNode.value() && endsWith("/>"))
        return true;
      const std::string_view name = lastNode.name();
      std::string_view rest = tail.substr(0, tail.size() - 1);  // without the last ">"
      while (!rest.empty() && isXmlSpace(rest.back())) rest.remove_suffix(1);
      if (name.size() + 2 > rest.size())
        return true;  // a name too long to tell: taken as closed
      return rest.substr(rest.size() - name.size()) == name &&
             rest.substr(rest.size() - name.size() - 2, 2) == "</";
    }
    case pugi::node_comment:
      return endsWith("-->");
    case pugi::node_pi:
    case pugi::node_declaration:
      return endsWith("?>");
    default:
      return endsWith(">");
  }
}

QString describe(const char *text, qsizetype size, const LineFeeds &lineFeeds, const ParseError &error) {
  if (error.Offset < 0)
    return error.Message;
  const auto [line, column] = lineAndColumn(text, size, lineFeeds, error.Offset);
  return GetMdlText(Mdl::XmlErrorAt).arg(line).arg(column).arg(error.Message);
}

}  // namespace

// ---- the parsed document ----

struct TXmlTree::Parsed {
  QByteArray buffer;  // the UTF-8 text, which the nodes point into
  LineFeeds lineFeeds;
  std::vector<TXmlTreeNode> nodes;
  std::vector<TXmlTreeAttribute> attributes;

  int lineOf(uint32_t offset) const {
    return int(std::lower_bound(lineFeeds.begin(), lineFeeds.end(), offset) - lineFeeds.begin()) + 1;
  }
};

// ---- nodes in place ----

QString TXmlNodeRef::Name() const {
  const std::string_view name = RawName();
  return fromUtf8(name.data(), qsizetype(name.size()));
}

QString TXmlNodeRef::Text() const {
  if (!m_index)
    return {};
  const TXmlTreeNode &self = node();
  const std::string_view value = text(self.Value, self.ValueLength);
  if (self.Type == TXmlTreeNode::Comment)
    return fromUtf8(value.data(), qsizetype(value.size()));
  if (self.Type != TXmlTreeNode::Element)
    return {};

  // Text that comes before any child is the element's value; text after a child element or
  // comment counts unless it is layout whitespace; CDATA counts as it stands. A plain element
  // is its value as written.
  const TXmlTreeNode *nodes = m_tree->m_nodes;
  bool pieces = false;
  for (uint32_t child = self.Plain ? 0 : self.FirstChild; child && !pieces; child = nodes[child].Next)
    pieces = nodes[child].Type == TXmlTreeNode::Text || nodes[child].Type == TXmlTreeNode::CData;
  QString result;
  if (!pieces) {
    if (!value.empty())
      result = self.Plain ? fromUtf8(value.data(), qsizetype(value.size()))
                          : decodedText(value.data(), value.size());
  } else {
    std::string joined;
    appendResolved(joined, value.data(), value.size());
    bool nodesSeen = false;
    for (uint32_t child = self.FirstChild; child; child = nodes[child].Next) {
      const std::string_view piece = text(nodes[child].Value, nodes[child].ValueLength);
      switch (nodes[child].Type) {
        case TXmlTreeNode::Element:
        case TXmlTreeNode::Comment:
          nodesSeen = true;
          break;
        case TXmlTreeNode::Text:
          if (!nodesSeen || !std::all_of(piece.begin(), piece.end(), isXmlSpace))
            appendResolved(joined, piece.data(), piece.size());
          break;
        case TXmlTreeNode::CData:
          joined += piece;
          break;
      }
    }
    result = fromUtf8(joined.data(), qsizetype(joined.size()));
  }
  if (!result.isEmpty() && isSpaceOnly(result))
    result.clear();
  return result;
}

int TXmlNodeRef::Line() const {
  if (!m_index || !m_tree->m_parsed)
    return 0;
  const TXmlTreeNode &self = node();
  return m_tree->m_parsed->lineOf(self.Type == TXmlTreeNode::Comment ? self.Value : self.Name);
}

QString TXmlNodeRef::FirstAttributeName() const {
  if (!m_index || !node().FirstAttribute)
    return {};
  const TXmlTreeAttribute &attribute = m_tree->m_parsed->attributes[node().FirstAttribute - 1];
  return fromUtf8(m_tree->m_text + attribute.Name, attribute.NameLength);
}

QString TXmlNodeRef::FirstAttributeValue() const {
  if (!m_index || !node().FirstAttribute)
    return {};
  const TXmlTreeAttribute &attribute = m_tree->m_parsed->attributes[node().FirstAttribute - 1];
  return decodedText(m_tree->m_text + attribute.Value, attribute.ValueLength);
}

std::vector<std::pair<QString, QString>> TXmlNodeRef::Attributes() const {
  std::vector<std::pair<QString, QString>> attributes;
  if (!m_index)
    return attributes;
  const std::vector<TXmlTreeAttribute> &all = m_tree->m_parsed->attributes;
  for (uint32_t at = node().FirstAttribute; at; at = all[at - 1].Next)
    attributes.emplace_back(fromUtf8(m_tree->m_text + all[at - 1].Name, all[at - 1].NameLength),
                            decodedText(m_tree->m_text + all[at - 1].Value, all[at - 1].ValueLength));
  return attributes;
}

std::optional<QString> TXmlNodeRef::Attribute(std::string_view name) const {
  if (!m_index)
    return std::nullopt;
  const std::vector<TXmlTreeAttribute> &all = m_tree->m_parsed->attributes;
  for (uint32_t at = node().FirstAttribute; at; at = all[at - 1].Next) {
    const TXmlTreeAttribute &attribute = all[at - 1];
    if (std::string_view(m_tree->m_text + attribute.Name, attribute.NameLength) == name)
      return decodedText(m_tree->m_text + attribute.Value, attribute.ValueLength);
  }
  return std::nullopt;
}

// ---- the tree of copies ----

namespace {

class CopyBuilder {
public:
  void Copy(TXmlNodeRef source, TXmlNode &target) {
    target.Line = source.Line();
    target.Text = source.Text();
    if (source.IsComment()) {
      target.IsComment = true;
      return;
    }
    target.Name = name(source.RawName());
    target.Attributes = source.Attributes();
    if (!target.Attributes.empty()) {
      target.FirstAttributeName = target.Attributes.front().first;
      target.FirstAttributeValue = target.Attributes.front().second;
    }
    size_t childCount = 0;
    for (TXmlNodeRef child = source.FirstNode(); child; child = child.NextNode()) ++childCount;
    target.Children.reserve(childCount);
    for (TXmlNodeRef child : source.Nodes()) Copy(child, target.Children.emplace_back());
  }

private:
  // Names repeat throughout a document; each is converted once and then shared.
  QString name(std::string_view raw) {
    auto found = m_names.find(raw);
    if (found == m_names.end())
      found = m_names.emplace(raw, fromUtf8(raw.data(), qsizetype(raw.size()))).first;
    return found->second;
  }

  std::unordered_map<std::string_view, QString> m_names;
};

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

// ---- the tree ----

TXmlTree::TXmlTree() = default;
TXmlTree::~TXmlTree() = default;

TXmlTree::TXmlTree(TXmlTree &&other) noexcept {
  *this = std::move(other);
}

TXmlTree &TXmlTree::operator=(TXmlTree &&other) noexcept {
  MaxDepth = other.MaxDepth;
  setParsed(std::move(other.m_parsed));
  m_copies = std::move(other.m_copies);
  other.setParsed(nullptr);
  return *this;
}

void TXmlTree::setParsed(std::unique_ptr<Parsed> parsed) {
  m_parsed = std::move(parsed);
  m_text = m_parsed ? m_parsed->buffer.constData() : nullptr;
  m_nodes = m_parsed ? m_parsed->nodes.data() : nullptr;
}

void TXmlTree::Clear() {
  setParsed(nullptr);
  m_copies.reset();
}

TXmlNodeRef TXmlTree::FirstNode() const {
  // Node 1 is the document, whose children are the comments and the root element.
  return m_parsed ? TXmlNodeRef(this, 1).elementOrCommentFrom(m_nodes[1].FirstChild) : TXmlNodeRef();
}

TXmlNodeRef TXmlTree::RootElement() const {
  for (TXmlNodeRef node : TopLevel())
    if (node.IsElement())
      return node;
  return {};
}

const std::vector<TXmlNode> &TXmlTree::Nodes() const {
  if (!m_copies) {
    m_copies = std::make_unique<std::vector<TXmlNode>>();
    CopyBuilder builder;
    for (TXmlNodeRef node : TopLevel()) builder.Copy(node, m_copies->emplace_back());
  }
  return *m_copies;
}

const TXmlNode *TXmlTree::Root() const {
  for (const TXmlNode &node : Nodes())
    if (!node.IsComment)
      return &node;
  return nullptr;
}

TXmlTree::Outcome TXmlTree::parseUtf8(QByteArray text, bool keepLayoutText, QString &errorText,
                                      TextCheck *checked) {
  Clear();
  if (text.size() > qsizetype(std::numeric_limits<uint32_t>::max())) {
    errorText = GetMdlText(Mdl::XmlDocumentTooLarge);
    return Outcome::Refused;
  }
  auto parsed = std::make_unique<Parsed>();
  TextCheck check;
  if (checked && checked->checked == text.size()) {
    check = std::move(*checked);
  } else {
    check.lineFeeds.reserve(size_t(text.size() / 24));  // a line of a typical document takes 30 bytes
    check.Continue(text.constData(), text.size(), true);
  }
  LineFeeds &lineFeeds = parsed->lineFeeds;
  lineFeeds = std::move(check.lineFeeds);
  const qsizetype invalid = check.invalid;
  if (invalid >= 0) {
    // Line feeds beyond the bad character are not needed for its place.
    errorText =
        describe(text.constData(), text.size(), lineFeeds, {invalid, GetMdlText(Mdl::XmlInvalidCharacter)});
    return Outcome::Refused;
  }
  // pugixml overwrites the last byte with its end mark, so text after the root element that ends
  // the document is looked for here: a document ends with the ">" of a tag, comment or
  // instruction, and line ends.
  qsizetype last = text.size() - 1;
  while (last >= 0 && isXmlSpace(text.at(last))) --last;
  const std::string tail(text.constData() + std::max<qsizetype>(0, last - 127), text.constData() + last + 1);

  // pugixml parses in place, writing into the text; the text is the tree's own copy unless the
  // caller handed over the only reference to it.
  parsed->buffer = std::move(text);
  char *buffer = parsed->buffer.data();
  const qsizetype size = parsed->buffer.size();
  // pugixml's tree lives only as long as the checking, which indexes it; its nodes take twice
  // the room of the index.
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer_inplace(
      buffer, size_t(size), kParseOptions | (keepLayoutText ? kKeepLayoutText : 0u), pugi::encoding_utf8);
  if (!result) {
    ParseError error;
    if (deepestNesting(document) > MaxDepth)
      error.Message = nestedTooDeep(MaxDepth);
    else
      error = {qsizetype(result.offset), parseFailure(result)};
    errorText = describe(buffer, size, lineFeeds, error);
    return Outcome::Refused;
  }
  std::vector<TXmlTreeNode> &nodes = parsed->nodes;
  // About one node for every 24 bytes of a typical document: room reserved is not touched.
  nodes.reserve(size_t(size / 24) + 8);
  TreeChecker checker(buffer, size, MaxDepth, nodes, parsed->attributes);
  if (!checker.Check(document)) {
    errorText = describe(buffer, size, lineFeeds, checker.Error());
    return Outcome::Refused;
  }
  if (!endsAsItShould(document, buffer, last, tail)) {
    errorText = describe(buffer, size, lineFeeds, {last, GetMdlText(Mdl::XmlExtraContentAtEnd)});
    return Outcome::Refused;
  }
  if (checker.MixedContent() && !keepLayoutText)
    return Outcome::NeedsLayoutText;
  setParsed(std::move(parsed));
  return Outcome::Parsed;
}

bool TXmlTree::parseInTwoSteps(const std::function<Outcome(bool keepLayoutText)> &attempt) {
  Outcome outcome = attempt(false);
  if (outcome == Outcome::NeedsLayoutText)
    outcome = attempt(true);
  if (outcome != Outcome::Parsed)
    Clear();
  return outcome == Outcome::Parsed;
}

bool TXmlTree::Parse(const QByteArray &data, QString &errorText) {
  return parseInTwoSteps([&](bool keepLayoutText) {
    std::optional<QByteArray> utf8 = asUtf8(data, errorText);
    return utf8 ? parseUtf8(std::move(*utf8), keepLayoutText, errorText) : Outcome::Refused;
  });
}

bool TXmlTree::Parse(const QString &text, QString &errorText) {
  return parseInTwoSteps(
      [&](bool keepLayoutText) { return parseUtf8(utf8Of(text), keepLayoutText, errorText); });
}

bool TXmlTree::ParseFile(const QString &fileName, QString &errorText) {
  return parseInTwoSteps([&](bool keepLayoutText) {
    Clear();
    QFile file(fileName);
    QString notAFile = NotAFileReason(fileName);
    if (!notAFile.isEmpty() || !file.open(QIODevice::ReadOnly)) {
      errorText = GetMdlText(Mdl::CannotOpenFileBecause)
                      .arg(fileName, notAFile.isEmpty() ? file.errorString() : notAFile);
      return Outcome::Refused;
    }
    // The bytes read are this function's own: the tree is parsed in them without a copy, and
    // unless they were in another encoding, their check is the one made while reading.
    TextCheck check;
    bool decoded = false;
    std::optional<QByteArray> utf8 = asUtf8(readChecked(file, check), errorText, &decoded);
    return utf8 ? parseUtf8(std::move(*utf8), keepLayoutText, errorText, decoded ? nullptr : &check)
                : Outcome::Refused;
  });
}

}  // namespace quillon
