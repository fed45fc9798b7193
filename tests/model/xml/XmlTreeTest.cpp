// The read-only XML tree: what a document becomes (text rules, comments, attributes, line
// numbers), the encodings it is read in, and the documents it refuses with a located message.
#include "model/xml/XmlTree.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <string>

using namespace quillon;

namespace {

// The nodes one per line: "<name a=v> [text] @line" or "!comment @line", children indented.
QString dump(const std::vector<TXmlNode> &nodes, int depth = 0) {
  QString out;
  for (const TXmlNode &node : nodes) {
    out += QString(depth * 2, u' ');
    if (node.IsComment) {
      out += QStringLiteral("!%1 @%2\n").arg(node.Text).arg(node.Line);
      continue;
    }
    out += u'<' + node.Name;
    for (const auto &[name, value] : node.Attributes) out += QStringLiteral(" %1=%2").arg(name, value);
    out += QStringLiteral("> [%1] @%2\n").arg(node.Text).arg(node.Line);
    out += dump(node.Children, depth + 1);
  }
  return out;
}

QString parsed(const QByteArray &data, QString *error = nullptr) {
  TXmlTree tree;
  QString message;
  if (!tree.Parse(data, message)) {
    if (error)
      *error = message;
    return QStringLiteral("error");
  }
  return dump(tree.Nodes());
}

}  // namespace

TEST(XmlTree, CommentsAttributesTextsAndLinesInDocumentOrder) {
  const QByteArray xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!-- head -->\n"
      "<root xmlns:vlc=\"urn:v\" vlc:id=\"7\" b='x&amp;y'>\n"
      "  <!-- before a -->\n"
      "  <a>  one &lt;two&gt; &#65;&#x42;&#13;  </a>\n"
      "  <empty/>\n"
      "  <blank>  \n  </blank>\n"
      "  <mixed>  lead<b/>  <!--c-->tail</mixed>\n"
      "  <cdata><![CDATA[<raw> & ]]>  </cdata>\n"
      "</root>\n"
      "<!-- foot -->\n";
  EXPECT_EQ(parsed(xml).toStdString(),
            "! head  @2\n"
            "<root xmlns:vlc=urn:v vlc:id=7 b=x&y> [] @3\n"
            "  ! before a  @4\n"
            "  <a> [  one <two> AB\r  ] @5\n"
            "  <empty> [] @6\n"
            "  <blank> [] @7\n"
            "  <mixed> [  leadtail] @9\n"
            "    <b> [] @9\n"
            "    !c @9\n"
            "  <cdata> [<raw> &   ] @10\n"
            "! foot  @12\n");

  TXmlTree tree;
  QString error;
  ASSERT_TRUE(tree.Parse(xml, error)) << error.toStdString();
  const TXmlNode *root = tree.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->FirstAttributeName, "xmlns:vlc");
  EXPECT_EQ(root->FirstAttributeValue, "urn:v");
  EXPECT_EQ(root->Attribute(u"vlc:id"), "7");
  EXPECT_FALSE(root->HasAttribute(u"id"));
  EXPECT_EQ(root->FirstChild(u"a")->Text, "  one <two> AB\r  ");
  EXPECT_EQ(root->FirstChild(u"missing"), nullptr);

  // Line ends inside text come out as line feeds; inside attribute values as spaces.
  EXPECT_EQ(parsed("<a b=\"1\r\n2\">x\r\ny\rz</a>").toStdString(), "<a b=1 2> [x\ny\nz] @1\n");
  // A byte order mark is skipped, a U+FEFF inside text is kept.
  EXPECT_EQ(parsed("\xEF\xBB\xBF<a>\xEF\xBB\xBFx</a>"), QStringLiteral("<a> [\uFEFFx] @1\n"));
}

TEST(XmlTree, BytesAreDecodedByMarkOrDeclarationTextsAsGiven) {
  EXPECT_EQ(parsed("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Gr\xfc\xdf"
                   "e</a>"),
            QStringLiteral("<a> [Grüße] @1\n"));
  QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  const QByteArray wide =
      utf16.encode(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<a>日本</a>"));
  EXPECT_EQ(parsed(wide), QStringLiteral("<a> [日本] @2\n"));

  QString error;
  EXPECT_EQ(parsed("<?xml version=\"1.0\" encoding=\"no-such-encoding\"?><a/>", &error), "error");
  EXPECT_TRUE(error.contains("no-such-encoding")) << error.toStdString();
  EXPECT_EQ(parsed("<a>\xff</a>", &error), "error");

  // A text is already decoded: its declaration does not decode it again.
  TXmlTree tree;
  ASSERT_TRUE(
      tree.Parse(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Grüße</a>"), error));
  EXPECT_EQ(tree.Root()->Text, QStringLiteral("Grüße"));

  // An unpaired surrogate in a text (from a paste) becomes a "?", also at the very end, where it
  // is content after the root element; a pair is one character.
  const auto withUnits = [](std::initializer_list<char16_t> units) {
    return QString(reinterpret_cast<const QChar *>(units.begin()), qsizetype(units.size()));
  };
  ASSERT_TRUE(tree.Parse(withUnits({u'<', u'a', u'>', 0xD800, u'x', 0xDC00, u'<', u'/', u'a', u'>'}), error));
  EXPECT_EQ(tree.Root()->Text, QStringLiteral("?x?"));
  ASSERT_TRUE(tree.Parse(withUnits({u'<', u'a', u'>', 0xD83D, 0xDE00, u'<', u'/', u'a', u'>'}), error));
  EXPECT_EQ(tree.Root()->Text, QStringLiteral("\U0001F600"));
  EXPECT_FALSE(tree.Parse(withUnits({u'<', u'a', u'/', u'>', 0xD800}), error));
  EXPECT_TRUE(error.contains("Extra content")) << error.toStdString();
}

// A text is encoded to UTF-8 for parsing in blocks of ASCII characters and one by one around
// others: every kind of character, at every place before, inside and across a block, comes out
// as it went in, and an unpaired surrogate as a "?".
TEST(XmlTree, TextsOfEveryKindOfCharacterAtEveryPlaceReadBackUnchanged) {
  struct Case {
    std::u16string units;
    QString expected;
  };
  const Case cases[] = {
      {u"\u00E9", QStringLiteral("\u00E9")},              // two bytes
      {u"\u07FF\u0800", QStringLiteral("\u07FF\u0800")},  // the edges of two and three bytes
      {u"\u65E5\uFFFD", QStringLiteral("\u65E5\uFFFD")},  // three bytes
      {u"\uD7FF\uE000", QStringLiteral("\uD7FF\uE000")},  // either side of the surrogates
      {u"\U0001F600", QStringLiteral("\U0001F600")},      // a surrogate pair: four bytes
      {u"\U0010FFFD\U00010000", QStringLiteral("\U0010FFFD\U00010000")},
      {u"\x7F", QStringLiteral("\x7F")},                             // the last ASCII character
      {{char16_t(0xD83D), u'x'}, QStringLiteral("?x")},              // a high surrogate alone
      {{u'x', char16_t(0xDE00), u'y'}, QStringLiteral("x?y")},       // a low one alone
      {{char16_t(0xDE00), char16_t(0xD83D)}, QStringLiteral("??")},  // a pair the wrong way round
  };
  for (const Case &c : cases) {
    for (int before = 0; before <= 40; ++before) {
      const QString lead(before, u'a');
      const QString tail(40 - before, u'b');
      const QString inserted = QString::fromUtf16(c.units.data(), qsizetype(c.units.size()));
      TXmlTree tree;
      QString error;
      ASSERT_TRUE(tree.Parse(QStringLiteral("<r>") + lead + inserted + tail + QStringLiteral("</r>"), error))
          << before << ": " << error.toStdString();
      EXPECT_EQ(tree.Root()->Text, lead + c.expected + tail) << before;
    }
  }

  // A long text of mixed characters, as a chapter file pasted whole, equals its own UTF-8.
  QString names;
  for (int i = 0; i < 2000; ++i)
    names += QStringLiteral("<n>Kapitel %1 \u00FCber \u65E5\u672C \U0001F3AC</n>").arg(i);
  TXmlTree tree;
  QString error;
  ASSERT_TRUE(tree.Parse(QStringLiteral("<r>") + names + QStringLiteral("</r>"), error))
      << error.toStdString();
  ASSERT_EQ(tree.Root()->Children.size(), 2000u);
  EXPECT_EQ(tree.Root()->Children[1999].Text,
            QStringLiteral("Kapitel 1999 \u00FCber \u65E5\u672C \U0001F3AC"));
  TXmlTree fromBytes;
  ASSERT_TRUE(fromBytes.Parse((QStringLiteral("<r>") + names + QStringLiteral("</r>")).toUtf8(), error));
  EXPECT_EQ(dump(tree.Nodes()), dump(fromBytes.Nodes()));
}

// Names and short texts are looked at sixteen bytes at a time: a name character that is not
// plain ASCII, a reference or a "]]>" at each place up to and past sixteen bytes is judged as
// in a long one.
TEST(XmlTree, NamesAndTextsAreJudgedAlikeAtEveryLength) {
  struct Case {
    const char *label;
    QByteArray (*document)(const QByteArray &filler);
    const char *result;  // the tree's dump, "error" when refused
  };
  const Case cases[] = {
      {"plain name", [](const QByteArray &f) { return "<r><N" + f + "/></r>"; }, nullptr},
      {"name with '.', '-' and a digit", [](const QByteArray &f) { return "<r><N" + f + ".-9/></r>"; },
       nullptr},
      {"name with a non-ASCII letter", [](const QByteArray &f) { return "<r><N" + f + "\xC3\xA9/></r>"; },
       nullptr},
      {"name with a prefix", [](const QByteArray &f) { return "<r><p:N" + f + "/></r>"; }, nullptr},
      {"name with a '!'", [](const QByteArray &f) { return "<r><N" + f + "!/></r>"; }, "error"},
      {"name starting with a digit", [](const QByteArray &f) { return "<r><9" + f + "/></r>"; }, "error"},
      {"text with a reference", [](const QByteArray &f) { return "<r><t>" + f + "&amp;x</t></r>"; }, nullptr},
      {"text with ']]>'", [](const QByteArray &f) { return "<r><t>" + f + "]]>x</t></r>"; }, "error"},
      {"text with ']' alone", [](const QByteArray &f) { return "<r><t>" + f + "]x</t></r>"; }, nullptr},
      {"text with a bare '&'", [](const QByteArray &f) { return "<r><t>" + f + "&x</t></r>"; }, "error"},
  };
  for (const Case &c : cases) {
    for (int length = 0; length <= 20; ++length) {
      const QByteArray filler(length, 'a');
      const QString result = parsed(c.document(filler));
      if (c.result)
        EXPECT_EQ(result, QString::fromUtf8(c.result)) << c.label << ", " << length;
      else
        EXPECT_NE(result, QStringLiteral("error")) << c.label << ", " << length;
    }
  }
  TXmlTree tree;
  QString error;
  ASSERT_TRUE(tree.Parse(QByteArray("<r><t>abcdefghijklm&amp;]</t></r>"), error));
  EXPECT_EQ(tree.Root()->Children[0].Text, QStringLiteral("abcdefghijklm&]"));
}

TEST(XmlTree, DocumentsThatAreNotWellFormedAreRefusedWithTheirPlace) {
  struct Case {
    const char *label;
    QByteArray xml;
    const char *message;  // a part of the error text
  };
  const Case cases[] = {
      {"empty", "", "line 1"},
      {"only a declaration", "<?xml version=\"1.0\"?>\n", "line 2"},
      {"unclosed", "<a>\n<b></b>\n", "line 2"},
      {"mismatched", "<a>\n<b></a>", "line 2"},
      {"two roots", "<a/><b/>", "Extra content"},
      {"text after the root", "<a/>\ntail", "line 2, column 1: Extra content"},
      {"one character after the root", "<a/>>", "Extra content"},
      {"text before the root", "lead<a/>", "Start tag expected"},
      {"declared entities", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", "declares entities"},
      {"undeclared entity", "<a>\n  &nbsp;</a>",
       "line 2, column 3: The document refers to the undeclared entity \"nbsp\""},
      {"bare ampersand", "<a>fish & chips</a>", "'&'"},
      {"character reference to nothing", "<a>&#0;</a>", "character reference"},
      {"control character", "<a>bell\x07</a>", "line 1, column 8"},
      {"noncharacter", "<a>\xEF\xBF\xBF</a>", "Invalid XML character"},
      {"duplicate attribute", "<a x=\"1\" x=\"2\"/>", "redefined"},
      {"'<' in an attribute", "<a x=\"1<2\"/>", "'<'"},
      {"'--' in a comment", "<a><!-- a -- b --></a>", "--"},
      {"']]>' in text", "<a>x]]>y</a>", "]]>"},
      {"name with two colons", "<a:b:c/>", "name"},
      {"declaration not first", "<!-- c --><?xml version=\"1.0\"?><a/>", "declaration"},
      {"unknown version", "<?xml version=\"2.0\"?><a/>", "version"},
      {"bad DOCTYPE", "<!DOCTYPE a SYSTEM><a/>", "DOCTYPE"},
      {"reserved instruction target", "<a><?xml-stylesheet x?><?1x?></a>", "instruction"},
  };
  for (const Case &c : cases) {
    QString error;
    EXPECT_EQ(parsed(c.xml, &error), "error") << c.label;
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << c.label << ": " << error.toStdString();
  }
}

// A file is read and checked in pieces: characters of two, three and four bytes cut at every
// place by a piece's end, and a bad byte just past it, are judged as in the whole text, with the
// same place in the message; a file in another encoding is checked after decoding.
TEST(XmlTree, FilesReadInPiecesAreJudgedAsTheirWholeText) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const auto parseBoth = [&](const QByteArray &bytes, QString &fileError, QString &textError) {
    const QString name = folder.filePath(QStringLiteral("doc.xml"));
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
    file.close();
    TXmlTree fromFile;
    TXmlTree fromText;
    const bool fileRead = fromFile.ParseFile(name, fileError);
    const bool textRead = fromText.Parse(bytes, textError);
    EXPECT_EQ(fileRead, textRead);
    return fileRead && textRead ? dump(fromFile.Nodes()) == dump(fromText.Nodes()) : fileRead == textRead;
  };
  // Larger than one piece of the reading (256 kB), so that one piece ends inside it.
  QByteArray line = "<b>\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80x</b>\n";  // 2, 3 and 4 bytes
  QByteArray lines;
  while (lines.size() < 300 * 1024) lines += line;
  for (int shift = 0; shift < line.size(); ++shift) {
    const QByteArray document = "<a>" + QByteArray(shift, ' ') + '\n' + lines + "</a>\n";
    QString fileError, textError;
    EXPECT_TRUE(parseBoth(document, fileError, textError))
        << "shift " << shift << ": " << fileError.toStdString();

    // A control character, a lone continuation byte and a cut character past the piece's end.
    for (const QByteArray &bad : {QByteArray("\x07"), QByteArray("\x80"), QByteArray("\xE2\x82")}) {
      QByteArray broken = document;
      broken.insert(256 * 1024 + shift, bad);
      EXPECT_TRUE(parseBoth(broken, fileError, textError)) << "shift " << shift;
      EXPECT_EQ(fileError, textError) << "shift " << shift;
      EXPECT_TRUE(fileError.contains(QStringLiteral("Invalid XML character"))) << fileError.toStdString();
    }
  }
  // A file that ends inside a character.
  QString fileError, textError;
  EXPECT_TRUE(parseBoth("<a>" + lines + "</a>\xF0\x9F", fileError, textError));
  EXPECT_EQ(fileError, textError);
  // UTF-16: the bytes read are not the text checked.
  QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  const QByteArray wide = utf16.encode(QString::fromUtf8("<a>\n" + lines + "</a>\n"));
  EXPECT_TRUE(parseBoth(wide, fileError, textError)) << fileError.toStdString();
}

TEST(XmlTree, NestingIsLimitedWhetherTheDocumentIsWholeOrNot) {
  const auto nested = [](int depth, bool closed) {
    QByteArray xml;
    for (int i = 0; i < depth; ++i) xml += "<n>";
    if (closed)
      for (int i = 0; i < depth; ++i) xml += "</n>";
    return xml;
  };
  QString error;
  EXPECT_NE(parsed(nested(TXmlTree::kMaxDepth, true)), "error");
  for (const bool closed : {true, false}) {
    EXPECT_EQ(parsed(nested(50000, closed), &error), "error");
    EXPECT_TRUE(error.contains("nested more than 256 levels")) << error.toStdString();
  }
  TXmlTree deeper;
  deeper.MaxDepth = 1000;
  EXPECT_TRUE(deeper.Parse(nested(1000, true), error)) << error.toStdString();
  EXPECT_FALSE(deeper.Parse(nested(1001, true), error));
  EXPECT_TRUE(deeper.Nodes().empty());
}

// Readers of large files walk the tree in place: elements and comments only, texts made on
// request by the same rules as the copies.
TEST(XmlTree, NodesReadInPlace) {
  TXmlTree tree;
  QString error;
  ASSERT_TRUE(
      tree.Parse(QByteArray("<r>\n  <!--a-->\n  <x>1</x><?pi?>text<!--b-->\n"
                            "  <y k=\"v&amp;w\" format=\"hex\">p&amp;q</y><z> <![CDATA[c]]></z>\n</r>"),
                 error))
      << error.toStdString();
  const TXmlNodeRef root = tree.RootElement();
  ASSERT_TRUE(root.NameIs("r"));
  const TXmlNodeRef a = root.FirstNode();
  ASSERT_TRUE(a.IsComment());
  EXPECT_EQ(a.Text(), "a");
  const TXmlNodeRef x = a.NextNode();
  EXPECT_TRUE(x.NameIs("x"));
  EXPECT_EQ(x.Line(), 3);
  EXPECT_EQ(x.PlainText(), std::optional<std::string_view>("1"));
  const TXmlNodeRef b = x.NextNode();  // past the instruction and the text
  EXPECT_EQ(b.Text(), "b");
  const TXmlNodeRef y = root.FirstChild("y");
  EXPECT_EQ(y.PreviousNode(), b);
  EXPECT_EQ(y.PlainText(), std::nullopt);  // a reference: only the text resolves it
  EXPECT_EQ(y.Text(), "p&q");
  EXPECT_EQ(y.FirstAttributeName(), "k");
  EXPECT_EQ(y.FirstAttributeValue(), "v&w");
  EXPECT_EQ(y.Attribute("format"), "hex");
  EXPECT_EQ(y.Attribute("k"), "v&w");
  EXPECT_EQ(y.Attribute("form"), std::nullopt);
  EXPECT_EQ(x.Attribute("k"), std::nullopt);
  const TXmlNodeRef z = y.NextNode();
  EXPECT_EQ(z.Text(), " c");
  EXPECT_EQ(z.PlainText(), std::nullopt);
  EXPECT_FALSE(z.NextNode());
  EXPECT_EQ(root.Text(), "\n  text");  // the layout before the first child counts in mixed content
  EXPECT_EQ(a.PreviousNode(), TXmlNodeRef());
  EXPECT_FALSE(root.NextNode());
  EXPECT_EQ(root.FirstChild("z"), z);
  EXPECT_FALSE(root.FirstChild("none"));

  // A tree moved elsewhere keeps its document.
  TXmlTree moved = std::move(tree);
  EXPECT_TRUE(tree.IsEmpty());
  EXPECT_EQ(moved.RootElement().FirstChild("y").Text(), "p&q");
  EXPECT_EQ(moved.RootElement().FirstChild("y").Line(), 4);
}
