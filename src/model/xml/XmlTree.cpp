#include "model/xml/XmlTree.h"

#include <QFile>
#include <QXmlStreamReader>

namespace quillon {

namespace {

bool isWhitespaceOnly(const QString &text) {
  for (const QChar c : text)
    if (!c.isSpace())
      return false;
  return true;
}

bool parseWith(QXmlStreamReader &reader, std::vector<TXmlNode> &nodes, QString &errorText) {
  nodes.clear();
  // Names as written ("vlc:option") and namespace declarations as ordinary attributes, in
  // document order, the way the chapter formats are described.
  reader.setNamespaceProcessing(false);
  std::vector<TXmlNode> open;  // the elements being read, outermost first
  auto siblings = [&]() -> std::vector<TXmlNode> & { return open.empty() ? nodes : open.back().Children; };
  QString error;
  while (!reader.atEnd() && error.isEmpty()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement: {
        if (int(open.size()) >= TXmlTree::kMaxDepth) {
          error =
              QStringLiteral("The elements are nested more than %1 levels deep.").arg(TXmlTree::kMaxDepth);
          break;
        }
        TXmlNode node;
        node.Name = reader.qualifiedName().toString();
        node.Line = static_cast<int>(reader.lineNumber());
        const QXmlStreamAttributes attributes = reader.attributes();
        if (!attributes.isEmpty()) {
          node.FirstAttributeName = attributes.first().qualifiedName().toString();
          node.FirstAttributeValue = attributes.first().value().toString();
          node.Attributes.reserve(static_cast<size_t>(attributes.size()));
          for (const QXmlStreamAttribute &attribute : attributes)
            node.Attributes.emplace_back(attribute.qualifiedName().toString(), attribute.value().toString());
        }
        open.push_back(std::move(node));
        break;
      }
      case QXmlStreamReader::EndElement: {
        TXmlNode node = std::move(open.back());
        open.pop_back();
        if (isWhitespaceOnly(node.Text))
          node.Text.clear();
        siblings().push_back(std::move(node));
        break;
      }
      case QXmlStreamReader::Characters:
        // Whitespace between child elements is layout; text of leaf elements is kept whole.
        if (!open.empty() && !(open.back().Children.size() > 0 && reader.isWhitespace())) {
          QString &text = open.back().Text;
          if (text.isEmpty())
            text = reader.text().toString();  // the usual single chunk: no append
          else
            text += reader.text();
        }
        break;
      case QXmlStreamReader::Comment: {
        TXmlNode comment;
        comment.IsComment = true;
        comment.Text = reader.text().toString();
        siblings().push_back(std::move(comment));
        break;
      }
      case QXmlStreamReader::DTD:
        if (!reader.entityDeclarations().isEmpty())
          error = QStringLiteral("The document declares entities, which chapter files never need.");
        break;
      case QXmlStreamReader::EntityReference:
        error = QStringLiteral("The document refers to the undeclared entity \"%1\".").arg(reader.name());
        break;
      default:
        break;
    }
  }
  if (error.isEmpty() && reader.hasError())
    error = QStringLiteral("XML error in line %1, column %2: %3")
                .arg(reader.lineNumber())
                .arg(reader.columnNumber())
                .arg(reader.errorString());
  if (!error.isEmpty()) {
    nodes.clear();
    errorText = error;
    return false;
  }
  return true;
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

bool TXmlTree::Parse(const QByteArray &data, QString &errorText) {
  QXmlStreamReader reader(data);
  return parseWith(reader, Nodes, errorText);
}

bool TXmlTree::Parse(const QString &text, QString &errorText) {
  QXmlStreamReader reader(text);
  return parseWith(reader, Nodes, errorText);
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
