#include "model/language/LanguageTags.h"
#include "model/tags/MatroskaTags.h"
#include "model/xml/XmlBinary.h"
#include "support/MatroskaTagsTestSupport.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace quillon;
using namespace quillon::test;

namespace {

class MatroskaTagsXmlTest : public ::testing::Test {
protected:
  void SetUp() override {
    resetTagsModuleState();
    ASSERT_TRUE(m_dir.isValid());
  }
  void TearDown() override { resetTagsModuleState(); }
  QString path(const QString &name) const { return m_dir.filePath(name); }

  QTemporaryDir m_dir;
};

// A tags document with one Tag around the given Simple elements.
QString oneTag(const QString &simples, const QString &targets = QString()) {
  return "<?xml version=\"1.0\"?><Tags><Tag><Targets>" + targets + "</Targets>" + simples + "</Tag></Tags>";
}

// Reads a tags document written to `file`: from the file, and as a DOM document parsed
// elsewhere (mkvextract's tags). False, with a failure, when either read fails.
bool readBothWays(const QString &file, const QString &text, TMkTags &fromFile, TMkTags &fromDocument) {
  QString error;
  fromFile.LoadFromXML(file, false, error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  QDomDocument document;
  if (!error.isEmpty() || !document.setContent(text))
    return false;
  fromDocument.LoadFromXML(QString(), false, error, &document);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  return error.isEmpty();
}

QString xmlOf(TMkTags &tags) {
  QString text;
  EXPECT_TRUE(tags.SaveToXMLString(text)) << text.toStdString();
  return text;
}

}  // namespace

TEST_F(MatroskaTagsXmlTest, WriterLayout) {
  auto tags = tagsFrom(
      "S|T 50 MOVIE T:11 E:12 C:13 A:14|. TITLE=Grüße <&> @de-CH|.. PART#0aff @und *|. ="
      "|T 30|S|S|T - - E:5|. X=y @x-abc");
  EXPECT_EQ(xmlOf(*tags),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!--<!DOCTYPE Tags SYSTEM \"matroskatags.dtd\">-->\n"
            "<Tags>\n"
            "  <!--______Tags 1______-->\n"
            "  <Tag>\n"
            "    <Targets>\n"
            "      <TargetTypeValue>50</TargetTypeValue>\n"
            "      <TargetType>MOVIE</TargetType>\n"
            "      <TrackUID>11</TrackUID>\n"
            "      <EditionUID>12</EditionUID>\n"
            "      <ChapterUID>13</ChapterUID>\n"
            "      <AttachmentUID>14</AttachmentUID>\n"
            "    </Targets>\n"
            "    <Simple>\n"
            "      <Name>TITLE</Name>\n"
            "      <String>Grüße &lt;&amp;&gt;</String>\n"
            "      <TagLanguage>ger</TagLanguage>\n"
            "      <TagLanguageIETF>de-CH</TagLanguageIETF>\n"
            "      <DefaultLanguage>0</DefaultLanguage>\n"
            "      <Simple>\n"
            "        <Name>PART</Name>\n"
            "        <Binary format=\"hex\">0aff</Binary>\n"
            "        <TagLanguage>und</TagLanguage>\n"
            "        <TagLanguageIETF>und</TagLanguageIETF>\n"
            "        <DefaultLanguage>1</DefaultLanguage>\n"
            "      </Simple>\n"
            "    </Simple>\n"
            "    <Simple>\n"
            "      <Name></Name>\n"
            "      <String></String>\n"
            "      <DefaultLanguage>0</DefaultLanguage>\n"
            "    </Simple>\n"
            "  </Tag>\n"
            "  <!--______Tags 3______-->\n"
            "  <Tag>\n"
            "    <Targets>\n"
            "      <EditionUID>5</EditionUID>\n"
            "    </Targets>\n"
            "    <Simple>\n"
            "      <Name>X</Name>\n"
            "      <String>y</String>\n"
            "      <TagLanguage></TagLanguage>\n"
            "      <TagLanguageIETF>x-abc</TagLanguageIETF>\n"
            "      <DefaultLanguage>0</DefaultLanguage>\n"
            "    </Simple>\n"
            "  </Tag>\n"
            "</Tags>\n");
  EXPECT_FALSE(tags->WriteToString);
  EXPECT_TRUE(tags->XMLText.isEmpty());

  // One source: no source comments.
  auto single = tagsFrom("S|T 50|. A=b");
  EXPECT_FALSE(xmlOf(*single).contains("______Tags"));
  // A model without SimpleTags still writes its root.
  auto bare = tagsFrom("S|T 50");
  EXPECT_TRUE(xmlOf(*bare).contains("<Tags/>"));
}

TEST_F(MatroskaTagsXmlTest, ReaderFillsSimpleTagsAndTargets) {
  struct Case {
    const char *name;
    QString xml;
    QString dump;
  };
  const Case cases[] = {
      {"legacy language converted",
       oneTag("<Simple><Name>A</Name><String>x</String><TagLanguage>fre</TagLanguage>"
              "<DefaultLanguage>0</DefaultLanguage></Simple>"
              "<Simple><Name>B</Name><String>y</String><DefaultLanguage>0</DefaultLanguage></Simple>"),
       "S|T 50|. A=x @fr|. B=y @und"},
      {"IETF wins over legacy",
       oneTag("<Simple><Name>A</Name><TagLanguageIETF>de-AT</TagLanguageIETF>"
              "<TagLanguage>eng</TagLanguage><DefaultLanguage>0</DefaultLanguage></Simple>"),
       "S|T 50|. A= @de-AT"},
      {"und stays und",
       oneTag("<Simple><Name>A</Name><TagLanguage>und</TagLanguage><DefaultLanguage>0</DefaultLanguage></"
              "Simple>"),
       "S|T 50|. A= @und"},
      {"unknown legacy code kept",
       oneTag("<Simple><Name>A</Name><TagLanguage>xyz</TagLanguage><DefaultLanguage>0</DefaultLanguage></"
              "Simple>"),
       "S|T 50|. A= @xyz"},
      {"default language readings",
       oneTag("<Simple><Name>A</Name><TagLanguageIETF></TagLanguageIETF><DefaultLanguage>0</"
              "DefaultLanguage></Simple>"
              "<Simple><Name>B</Name><TagLanguageIETF></TagLanguageIETF><DefaultLanguage>1</"
              "DefaultLanguage></Simple>"
              "<Simple><Name>C</Name><TagLanguageIETF></TagLanguageIETF><DefaultLanguage>FALSE</"
              "DefaultLanguage></Simple>"
              "<Simple><Name>D</Name><TagLanguageIETF></TagLanguageIETF><DefaultLanguage>True</"
              "DefaultLanguage></Simple>"
              "<Simple><Name>E</Name><TagLanguageIETF></TagLanguageIETF><DefaultLanguage>2</"
              "DefaultLanguage></Simple>"
              "<Simple><Name>F</Name><TagLanguageIETF></TagLanguageIETF><DefaultLanguage>yes</"
              "DefaultLanguage></Simple>"
              "<Simple><Name>G</Name><TagLanguageIETF></TagLanguageIETF></Simple>"),
       "S|T 50|. A=|. B= *|. C=|. D= *|. E= *|. F= *|. G= *"},
      {"binary and later elements override",
       oneTag("<Simple><Name>A</Name><Name>B</Name><String>s</String><Binary format=\"hex\">0A ff</Binary>"
              "<TagLanguageIETF>en</TagLanguageIETF><DefaultLanguage>0</DefaultLanguage></Simple>"),
       "S|T 50|. B#0A ff @en"},
      {"nested SimpleTags with their own languages",
       oneTag("<Simple><Name>A</Name><TagLanguage>ger</TagLanguage><DefaultLanguage>0</DefaultLanguage>"
              "<Simple><Name>A1</Name><DefaultLanguage>0</DefaultLanguage>"
              "<Simple><Name>A11</Name><TagLanguage>jpn</TagLanguage><DefaultLanguage>0</DefaultLanguage></"
              "Simple>"
              "</Simple></Simple>"),
       "S|T 50|. A= @de|.. A1= @und|... A11= @ja"},
      {"targets in document order, odd children ignored",
       oneTag(
           "<Simple><Name>A</Name><TagLanguageIETF></TagLanguageIETF><DefaultLanguage>0</DefaultLanguage></"
           "Simple>",
           "<TargetType>ALBUM</TargetType><TargetTypeValue> 30 </TargetTypeValue><ChapterUID>3</ChapterUID>"
           "<Other>1</Other><TrackUID>1</TrackUID><AttachmentUID>4</AttachmentUID><EditionUID>2</"
           "EditionUID>"),
       "S|T 30 ALBUM C:3 T:1 A:4 E:2|. A="},
      {"an empty TargetTypeValue says what a missing one says",
       oneTag("<Simple><Name>A</Name><TagLanguageIETF></TagLanguageIETF><DefaultLanguage>0</DefaultLanguage>"
              "</Simple>",
              "<TargetTypeValue>30</TargetTypeValue><TargetTypeValue> </TargetTypeValue>"),
       "S|T 50|. A="},
      {"repeated names and languages, each in its own shape",
       oneTag("<Simple><Name>A</Name><TagLanguageIETF> de </TagLanguageIETF><DefaultLanguage>0</"
              "DefaultLanguage></Simple>"
              "<Simple><Name> A </Name><TagLanguageIETF>de</TagLanguageIETF><DefaultLanguage>0</"
              "DefaultLanguage></Simple>"
              "<Simple><Name>&#65;</Name><TagLanguage> ger</TagLanguage><DefaultLanguage>0</"
              "DefaultLanguage></Simple>"
              "<Simple><Name>A</Name><TagLanguage>ger</TagLanguage><DefaultLanguage> 0</"
              "DefaultLanguage></Simple>"),
       "S|T 50|. A= @de|.  A = @de|. A= @de|. A= @de"},
      {"every element of the root is a Tag, comments skipped",
       "<Tags><!-- note "
       "--><Tag><Simple><Name>A</Name><TagLanguageIETF></TagLanguageIETF><DefaultLanguage>0</DefaultLanguage>"
       "</Simple><Unknown/></Tag><Odd><Targets><TargetTypeValue>10</TargetTypeValue></Targets></Odd></Tags>",
       "S|T 50|. A=|T 10"},
  };
  // Each document alike from a text, from a file and as a DOM document another part parsed.
  for (const Case &c : cases) {
    TMkTags tags;
    QString error;
    EXPECT_TRUE(tags.LoadFromXMLString(c.xml, error)) << c.name << ": " << error.toStdString();
    EXPECT_EQ(tagsDump(tags), c.dump) << c.name;
    writeFile(path("case.xml"), c.xml.toUtf8());
    TMkTags fromFile;
    fromFile.LoadFromXML(path("case.xml"), false, error);
    EXPECT_TRUE(error.isEmpty()) << c.name << ": " << error.toStdString();
    EXPECT_EQ(tagsDump(fromFile), c.dump) << c.name << " (file)";
    QDomDocument document;
    ASSERT_TRUE(document.setContent(c.xml)) << c.name;
    TMkTags fromDom;
    fromDom.LoadFromXML(QString(), false, error, &document);
    EXPECT_TRUE(error.isEmpty()) << c.name << ": " << error.toStdString();
    EXPECT_EQ(tagsDump(fromDom), c.dump) << c.name << " (DOM)";
  }
}

// A file of many Tags, with comments and layout between them, is read whole: each Tag is read
// before the elements before it are given up.
TEST_F(MatroskaTagsXmlTest, ManyTagsAreReadWhole) {
  QString xml = "<?xml version=\"1.0\"?>\n<Tags>\n";
  QString dump = "S";
  for (int i = 0; i < 300; ++i) {
    xml += QStringLiteral(
               "  <!-- %1 -->\n  <Tag><Targets><ChapterUID>%1</ChapterUID></Targets>\n"
               "    <Simple><Name>N%1</Name><String>v%1</String>"
               "<Simple><Name>S%1</Name></Simple></Simple>\n  </Tag>\n")
               .arg(i + 1);
    dump += QStringLiteral("|T 50 - C:%1|. N%1=v%1 @und *|.. S%1= @und *").arg(i + 1);
  }
  xml += "</Tags>\n";
  writeFile(path("many.xml"), xml.toUtf8());
  TMkTags tags;
  QString error;
  tags.LoadFromXML(path("many.xml"), false, error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(tagsDump(tags), dump);
}

// The fingerprint stands for the document the model is written as: any two models have the same
// fingerprint exactly when they are written alike.
TEST_F(MatroskaTagsXmlTest, FingerprintFollowsTheWrittenDocument) {
  const QString source =
      "S|T 50 MOVIE T:11 C:12|. TITLE=Film @de *|.. SORT=f @und|. MCDI#00ff|S|T 30|. A=b @en";
  using Change = std::function<void(TMkTags &)>;
  auto simple = [](TMkTags &tags, int item) { return tags.GetTags(0)->GetTag(0)->GetSimpleTag(item); };
  auto targets = [](TMkTags &tags) { return tags.GetTags(0)->GetTag(0)->GetTargets(); };
  auto value = [&](const QString &text) { return [=](TMkTags &tags) { simple(tags, 1)->Value = text; }; };
  const std::pair<const char *, Change> changes[] = {
      {"unchanged", [](TMkTags &) {}},
      {"name", [&](TMkTags &tags) { simple(tags, 1)->Name = "TITLES"; }},
      {"value", value("Filme")},
      {"value to empty", value("")},
      {"binary", [&](TMkTags &tags) { simple(tags, 1)->IsString = false; }},
      {"language", [&](TMkTags &tags) { simple(tags, 1)->LanguageIETF = "de-CH"; }},
      {"no language", [&](TMkTags &tags) { simple(tags, 1)->LanguageIETF.clear(); }},
      {"default language", [&](TMkTags &tags) { simple(tags, 1)->DefaultLanguage = false; }},
      {"nested", [&](TMkTags &tags) { simple(tags, 1)->InsertSimpleTag(1)->Name = "X"; }},
      {"line feed", value("Fi\nlm")},
      {"carriage return", value("Fi\rlm")},
      {"reference as text", value("Fi&#13;lm")},
      {"two carriage returns", value("Fi\r\rlm")},
      {"target uid", [&](TMkTags &tags) { targets(tags)->GetTarget(1)->UID = "13"; }},
      {"target kind", [&](TMkTags &tags) { targets(tags)->GetTarget(1)->Kind = tkEditionUID; }},
      {"target type", [&](TMkTags &tags) { targets(tags)->TargetType = "ALBUM"; }},
      {"target type value", [&](TMkTags &tags) { targets(tags)->TargetTypeValue = "60"; }},
      {"one source", [&](TMkTags &tags) { tags.Delete(1); }},
      // Written alike: a Tag without SimpleTags is left out, and so is what XML cannot carry.
      {"tag without simple tags", [&](TMkTags &tags) { tags.GetTags(1)->InsertTag(1); }},
      {"barred character", value(QStringLiteral("Fi") + QChar(1) + QStringLiteral("lm"))},
      {"barred character by a carriage return",
       value(QStringLiteral("Fi") + QChar(0xFFFE) + QStringLiteral("\rlm"))},
  };
  std::vector<std::pair<QString, QByteArray>> documents;  // written text and fingerprint
  for (const auto &[what, change] : changes) {
    auto changed = tagsFrom(source);
    change(*changed);
    documents.emplace_back(xmlOf(*changed), changed->XmlFingerprint());
    EXPECT_EQ(documents.back().second.size(), 16) << what;
    EXPECT_EQ(changed->XmlFingerprint(), documents.back().second) << what << ": taking it changes nothing";
  }
  for (size_t a = 0; a < documents.size(); ++a)
    for (size_t b = a + 1; b < documents.size(); ++b)
      EXPECT_EQ(documents[a].second == documents[b].second, documents[a].first == documents[b].first)
          << changes[a].first << " / " << changes[b].first;
  EXPECT_EQ(documents[0].first, documents[std::size(changes) - 2].first) << "a barred character is left out";
  EXPECT_EQ(TMkTags().XmlFingerprint(), TMkTags().XmlFingerprint());
  EXPECT_NE(TMkTags().XmlFingerprint(), documents[0].second);
}

TEST_F(MatroskaTagsXmlTest, RefusedDocumentsLeaveTheModelAlone) {
  struct Case {
    const char *name;
    QString xml;
    QString error;  // a regular expression
  };
  const Case cases[] = {
      {"chapters root", "<Chapters><EditionEntry/></Chapters>", "^invalid$"},
      {"no Tag", "<Tags><Other><Simple/></Other></Tags>", "^invalid$"},
      {"first Tag without Simple", "<Tags><Tag><Targets/></Tag><Tag><Simple/></Tag></Tags>", "^invalid$"},
      {"not well-formed", "<Tags><Tag><Simple></Tag></Tags>", "line 1"},
      {"empty text", "", "."},
  };
  for (const Case &c : cases) {
    auto tags = tagsFrom("S|T 50|. KEEP=me");
    QString error;
    EXPECT_FALSE(tags->LoadFromXMLString(c.xml, error)) << c.name;
    EXPECT_TRUE(error.contains(QRegularExpression(c.error))) << c.name << ": " << error.toStdString();
    EXPECT_EQ(tagsDump(*tags), "S|T 50|. KEEP=me") << c.name;
  }

  auto tags = tagsFrom("S|T 50|. KEEP=me");
  QString error;
  tags->LoadFromXML(path("missing.xml"), false, error);
  EXPECT_FALSE(error.isEmpty());
  writeFile(path("broken.xml"), "<Tags><Tag>");
  tags->LoadFromXML(path("broken.xml"), true, error);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(tagsDump(*tags), "S|T 50|. KEEP=me");
}

// A document nesting tens of thousands of elements used to exhaust the stack while parsing.
TEST_F(MatroskaTagsXmlTest, DeepNestingIsRefusedNotFatal) {
  const auto nested = [](int depth) {
    QString simples;
    for (int i = 0; i < depth; ++i) simples += "<Simple><Name>n</Name>";
    for (int i = 0; i < depth; ++i) simples += "</Simple>";
    return oneTag(simples);
  };
  auto tags = tagsFrom("S|T 50|. KEEP=me");
  QString error;
  EXPECT_FALSE(tags->LoadFromXMLString(nested(50000), error));
  EXPECT_TRUE(error.contains("nested more than 1000 levels")) << error.toStdString();
  EXPECT_EQ(tagsDump(*tags), "S|T 50|. KEEP=me");

  writeFile(path("deep.xml"), nested(50000).toUtf8());
  tags->LoadFromXML(path("deep.xml"), true, error);
  EXPECT_TRUE(error.contains("nested more than 1000 levels")) << error.toStdString();
  EXPECT_EQ(tagsDump(*tags), "S|T 50|. KEEP=me");

  // A parsed document handed over is read only to the same depth.
  QDomDocument document;
  ASSERT_TRUE(document.setContent(nested(1200)));
  tags->LoadFromXML(QString(), true, error, &document);
  EXPECT_TRUE(error.contains("nested more than 1000 levels")) << error.toStdString();

  // Real nesting is read in full.
  TMkTags ok;
  EXPECT_TRUE(ok.LoadFromXMLString(nested(200), error)) << error.toStdString();
  const TSimpleTagClass *simple = ok.GetTags(0)->GetTag(0)->GetSimpleTag(1);
  int depth = 1;
  for (; simple->Count() > 0; simple = simple->GetSimpleTag(0)) ++depth;
  EXPECT_EQ(depth, 200);
}

TEST_F(MatroskaTagsXmlTest, TextsAreReadAsTheyAreDecoded) {
  // The text is already decoded: an encoding declaration in it does not decode it again.
  TMkTags tags;
  QString error;
  ASSERT_TRUE(
      tags.LoadFromXMLString("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Tags><Tag><Simple>"
                             "<Name>Grüße</Name><String>日本</String><TagLanguageIETF>ja</TagLanguageIETF>"
                             "</Simple></Tag></Tags>",
                             error))
      << error.toStdString();
  EXPECT_EQ(tagsDump(tags), "S|T 50|. Grüße=日本 @ja *");

  // A file is decoded by its declaration.
  writeFile(path("latin1.xml"), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Tags><Tag>"
                                           "<Simple><Name>Gr\xfc\xdf"
                                           "e</Name></Simple></Tag></Tags>"));
  tags.LoadFromXML(path("latin1.xml"), false, error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(tagsDump(tags), "S|T 50|. Grüße= @und *");
}

// Targets read back as they were written: a TargetTypeValue that says nothing is not written,
// and reading it gives what a missing one gives.
TEST_F(MatroskaTagsXmlTest, TargetsComeBackAsTheyWereRead) {
  for (const QString targets :
       {"<TargetTypeValue></TargetTypeValue>", "<TargetTypeValue/><TargetType>X</TargetType>",
        "<TargetTypeValue>abc</TargetTypeValue>", "<TargetTypeValue>70</TargetTypeValue>"}) {
    SCOPED_TRACE(targets.toStdString());
    TMkTags tags;
    QString error;
    ASSERT_TRUE(tags.LoadFromXMLString(oneTag("<Simple><Name>A</Name></Simple>", targets), error));
    TMkTags back;
    ASSERT_TRUE(back.LoadFromXMLString(xmlOf(tags), error)) << error.toStdString();
    EXPECT_EQ(tagsDump(back), tagsDump(tags));
  }
}

// A carriage return used to come back as a line feed, and a control character spoiled the
// whole document while the save reported success.
TEST_F(MatroskaTagsXmlTest, EveryValueXmlCanCarryComesBack) {
  auto tags = tagsFrom("S|T 50 - E:1|. A=x|. B=y");
  TSimpleTagClass *a = tags->GetTags(0)->GetTag(0)->GetSimpleTag(1);
  TSimpleTagClass *b = tags->GetTags(0)->GetTag(0)->GetSimpleTag(2);
  a->Name = "LINES\r\n";
  a->Value = "one\r\ntwo\rthree\n\tfour 😀 <&>\"'";
  b->Value = QString("bell\x07, nul") + QChar(0) + QString(" lone") + QChar(0xD800) + QString(" end") +
             QChar(0xFFFE);
  QString xml;
  ASSERT_TRUE(tags->SaveToXMLString(xml)) << xml.toStdString();
  EXPECT_TRUE(xml.contains("<Name>LINES&#13;\n</Name>"));
  TMkTags back;
  QString error;
  ASSERT_TRUE(back.LoadFromXMLString(xml, error)) << error.toStdString();
  const TTagClass *tag = back.GetTags(0)->GetTag(0);
  EXPECT_EQ(tag->GetSimpleTag(1)->Name, a->Name);
  EXPECT_EQ(tag->GetSimpleTag(1)->Value, a->Value);
  EXPECT_EQ(tag->GetSimpleTag(2)->Value, "bell, nul lone end");
}

TEST_F(MatroskaTagsXmlTest, FilesDocumentsAndAppending) {
  auto tags = tagsFrom("S|T 50 - T:1|. A=1 @en|S|T 30 - E:2|. B#00 @ja *");
  QString error;
  tags->SaveToXML(path("tags.xml"), error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();

  TMkTags read;
  read.LoadFromXML(path("tags.xml"), false, error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  // Two sources were written into one document, which reads back as one source.
  EXPECT_EQ(tagsDump(read), "S|T 50 - T:1|. A=1 @en|T 30 - E:2|. B#00 @ja *");

  QDomDocument document;
  ASSERT_TRUE(
      document.setContent(oneTag("<Simple><Name>C</Name><TagLanguageIETF>fi</TagLanguageIETF>"
                                 "<DefaultLanguage>0</DefaultLanguage></Simple>")));
  read.LoadFromXML(QString(), true, error, &document);
  ASSERT_TRUE(error.isEmpty());
  EXPECT_EQ(tagsDump(read), "S|T 50 - T:1|. A=1 @en|T 30 - E:2|. B#00 @ja *|S|T 50|. C= @fi");
  read.LoadFromXML(QString(), false, error, &document);
  EXPECT_EQ(tagsDump(read), "S|T 50|. C= @fi");

  // A write that fails says why and keeps both the model and the old file.
  const QByteArray before = readFile(path("tags.xml"));
  tags->SaveToXML(path("no-such-folder/tags.xml"), error);
  EXPECT_FALSE(error.isEmpty());
  QString text;
  auto failing = tagsFrom("S|T 50|. A=1");
  failing->WriteToString = false;
  failing->SaveToXML(m_dir.path(), error);  // a folder, not a file
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(readFile(path("tags.xml")), before);
  EXPECT_EQ(tagsDump(*failing), "S|T 50|. A=1");
}

TEST_F(MatroskaTagsXmlTest, KeepStatisticsAppendsThemOnlyForTheWrite) {
  auto fileTags = tagsFrom(
      "S|T 50 - T:7|. BPS=1|. DURATION=00:00:03.000000000|. _STATISTICS_TAGS=BPS DURATION|T 50 - E:1|. "
      "TITLE=t");
  auto tags = tagsFrom("S|T 50 - E:1|. TITLE=new @en");
  ASSERT_TRUE(tags->SaveToXMLKeepStatistics(path("k.xml"), *fileTags));
  EXPECT_EQ(tagsDump(*tags), "S|T 50 - E:1|. TITLE=new @en");
  TMkTags written;
  QString error;
  written.LoadFromXML(path("k.xml"), false, error);
  EXPECT_EQ(tagsDump(written),
            "S|T 50 - E:1|. TITLE=new @en|T 50 - T:7|. BPS=1 @und|. DURATION=00:00:03.000000000 @und"
            "|. _STATISTICS_TAGS=BPS DURATION @und");

  // Without statistics nothing is appended, so nothing of the model may be removed.
  auto two = tagsFrom("S|T 50|. A=1|S|T 50|. B=2");
  ASSERT_TRUE(two->SaveToXMLKeepStatistics(path("k2.xml"), *tagsFrom("S|T 50 - T:7|. BPS=1")));
  EXPECT_EQ(tagsDump(*two), "S|T 50|. A=1|S|T 50|. B=2");

  EXPECT_FALSE(tags->SaveToXMLKeepStatistics(path("none/k.xml"), *fileTags));
  EXPECT_FALSE(tags->ErrorText.isEmpty());
  EXPECT_EQ(tagsDump(*tags), "S|T 50 - E:1|. TITLE=new @en");
}

// Tags written here go into a real Matroska file with mkvpropedit and come back through
// mkvextract unchanged.
TEST_F(MatroskaTagsXmlTest, RoundTripThroughMkvpropeditAndMkvextract) {
  const QString mkv = makeMatroskaFile(path("a.mkv"));
  QByteArray identify;
  ASSERT_EQ(runProgram("mkvmerge", {"-J", mkv}, &identify), 0);
  const auto uidMatch = QRegularExpression("\"uid\":\\s*(\\d+)").match(QString::fromUtf8(identify));
  ASSERT_TRUE(uidMatch.hasMatch());
  const QString trackUID = uidMatch.captured(1);

  // The file's own statistics tags give the track duration (three subtitles, the last one ending at 2.5 s).
  ASSERT_EQ(runProgram("mkvextract", {mkv, "tags", path("stats.xml")}), 0);
  TMkTags fileTags;
  QString error;
  fileTags.LoadFromXML(path("stats.xml"), false, error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  QString duration;
  ASSERT_TRUE(fileTags.GetTrackDuration(trackUID, duration));
  EXPECT_EQ(duration, "00:00:02.500000000");

  // DefaultLanguage is on for every element mkvextract leaves without one, so both values of
  // the flag are tried.
  auto tags = tagsFrom("S|T 50 MOVIE T:" + trackUID +
                       " E:18446744073709551615 C:42|. TITLE=Grüße, <Welt> & \"mehr\" @de-CH"
                       "|.. SUBTITLE=nested @fr *|... PART_NUMBER=3 @ja|. EMPTY= @und *|. COVER#0aff10 @en-US"
                       "|T 30 ALBUM E:7|. ARTIST=Someone @und|S|T 20 - A:99|. NOTE=second source @es-419 *");
  const QString xml = path("quillon-tags.xml");
  tags->SaveToXML(xml, error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();

  QByteArray output;
  ASSERT_EQ(runProgram("mkvpropedit", {mkv, "--tags", "all:" + xml}, &output), 0) << output.toStdString();
  ASSERT_EQ(runProgram("mkvextract", {mkv, "tags", path("back.xml")}, &output), 0) << output.toStdString();

  TMkTags back;
  back.LoadFromXML(path("back.xml"), false, error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  // mkvmerge keeps no source boundaries: the file holds one list of Tags.
  auto expected = tagsFrom(tagsDump(*tags).replace("|S|T 20", "|T 20"));
  EXPECT_EQ(tagsDump(back), tagsDump(*expected));
  EXPECT_EQ(back.GetText(), expected->GetText());

  // Keeping the statistics: the rewritten tags still hold the track's duration.
  auto titleOnly = tagsFrom("S|T 50 - E:1|. TITLE=kept @en");
  ASSERT_TRUE(titleOnly->SaveToXMLKeepStatistics(xml, fileTags));
  ASSERT_EQ(runProgram("mkvpropedit", {mkv, "--tags", "all:" + xml}, &output), 0) << output.toStdString();
  ASSERT_EQ(runProgram("mkvextract", {mkv, "tags", path("kept.xml")}, &output), 0) << output.toStdString();
  TMkTags kept;
  kept.LoadFromXML(path("kept.xml"), false, error);
  ASSERT_TRUE(error.isEmpty());
  EXPECT_TRUE(kept.GetTrackDuration(trackUID, duration));
  EXPECT_EQ(duration, "00:00:02.500000000");
  QStringList titles{"1"};
  kept.GetEditionTitles(titles);
  EXPECT_EQ(titles, QStringList{"kept"});
}

namespace {

struct BinaryCase {
  const char *attribute;  // as written in the start tag, e.g. ` format="hex"`
  const char *text;
  const char *bytes;  // the bytes as lower-case hex; nullptr: mkvpropedit refuses the value
};

// Binary values in every form mkvpropedit takes, with the bytes it stores for them. A Binary
// without a format attribute (or with an empty one) is base64, and a last group of fewer than
// four characters is filled up with zero bits: that is how MKVToolNix reads them.
constexpr BinaryCase kBinaryCases[] = {
    {" format=\"hex\"", "0aff10", "0aff10"},
    {" format=\"HEX\"", "0x01 0x02\n FF", "0102ff"},
    {" format=\"hex\"", " 0A\tf f\n", "0aff"},
    {" format=\"base64\"", "AAEC", "000102"},
    {"", "AAEC", "000102"},
    {"", " AA\nEC ", "000102"},
    {" format=\"\"", "AAE=", "0001"},
    {" format=\"Base64\"", "AAE", "000100"},
    {"", "AA==AAAA", "00"},
    {" format=\"ascii\"", "Hello", "48656c6c6f"},
    {" format=\"ASCII\"",
     " Gr\xC3\xBC\xC3\x9F"
     "e ",
     "4772c3bcc39f65"},
    {"", "", ""},
    {" format=\"hex\"", "zz", nullptr},
    {" format=\"hex\"", "0aff1", nullptr},
    {" format=\"hex\"", "0a f\n", nullptr},
    {"", "!!", nullptr},
    {" format=\"bits\"", "0101", nullptr},
    // A "=" makes its group the last: a foreign character before the group ends is refused, what
    // follows the group is not read, and the "=" takes a byte of the group wherever it stands.
    {"", "AA==!!", nullptr},
    {" format=\"base64\"", "AA==!", nullptr},
    {"", "AA=!=", nullptr},
    {"", "AAAA!", nullptr},
    {"", "AA==AA!", "00"},
    {"", "QU=JD", "4142"},
    {"", "QUJD=", "4142430000"},
    {"", "====", "00"},
    {"", "QUJDRA", "414243440000"},
    // Layout: tabs and line ends inside; blanks and tabs at the end are left out, a line end
    // there starts a group of zero bits.
    {"", "QU\tJD", "414243"},
    {"", "QUJD \t", "414243"},
    {"", "QUJD\n", "414243000000"},
    {"", "\n", ""},
};

QString binaryTagsXml(const QString &attribute, const QString &text) {
  return oneTag("<Simple><Name>B</Name><Binary" + attribute + ">" + text + "</Binary></Simple>");
}

// The bytes mkvpropedit stores for the Binary of a tags file, read back with mkvextract; nothing
// when it refuses the file.
std::optional<QByteArray> mkvpropeditStores(const QString &mkv, const QString &xml, const QString &back) {
  if (runProgram("mkvpropedit", {mkv, "--tags", "all:" + xml}) != 0)
    return std::nullopt;
  if (runProgram("mkvextract", {mkv, "tags", back}) != 0)
    return std::nullopt;
  const QRegularExpression binary(R"(<Binary format="hex">([0-9a-f]*)</Binary>)");
  const QRegularExpressionMatch match = binary.match(QString::fromUtf8(readFile(back)));
  return match.hasMatch() ? std::optional<QByteArray>(match.captured(1).toLatin1()) : std::nullopt;
}

}  // namespace

// A Binary is read as the bytes mkvpropedit stores for it, whatever its form, and written as
// hex that mkvpropedit stores as the same bytes; a value it refuses is refused with the line.
TEST_F(MatroskaTagsXmlTest, BinaryValuesAreTheBytesMkvpropeditStores) {
  const QString mkv = makeMatroskaFile(path("a.mkv"));
  for (const BinaryCase &c : kBinaryCases) {
    SCOPED_TRACE(std::string(c.attribute) + " [" + c.text + "]");
    const QString xml = path("in.xml");
    writeFile(xml, binaryTagsXml(QString::fromUtf8(c.attribute), QString::fromUtf8(c.text)).toUtf8());
    const std::optional<QByteArray> theirs = mkvpropeditStores(mkv, xml, path("back.xml"));
    ASSERT_EQ(theirs.has_value(), c.bytes != nullptr);

    TMkTags tags;
    QString error;
    tags.LoadFromXML(xml, false, error);
    if (!c.bytes) {
      EXPECT_TRUE(error.startsWith("Line 1: The Binary ")) << error.toStdString();
      continue;
    }
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(*theirs, QByteArray(c.bytes));
    const TSimpleTagClass &simple = *tags.GetTags(0)->GetTag(0)->GetSimpleTag(1);
    EXPECT_FALSE(simple.IsString);
    QString problem;
    EXPECT_EQ(XmlBinaryBytes(QStringLiteral("hex"), simple.Value, problem), QByteArray::fromHex(c.bytes));

    // Written back (as hex), mkvpropedit stores the same bytes.
    tags.SaveToXML(path("out.xml"), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(mkvpropeditStores(mkv, path("out.xml"), path("back2.xml")), QByteArray(c.bytes));
  }
}

// The same reading for a document another part of the program parsed (mkvextract's tags).
TEST_F(MatroskaTagsXmlTest, BinaryValuesOfAParsedDocument) {
  QDomDocument document;
  ASSERT_TRUE(document.setContent(binaryTagsXml(" format=\"base64\"", "AAEC")));
  TMkTags tags;
  QString error;
  tags.LoadFromXML(QString(), false, error, &document);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(tags.GetTags(0)->GetTag(0)->GetSimpleTag(1)->Value, "000102");

  ASSERT_TRUE(document.setContent(
      QString("<Tags><Tag><Targets/>\n<Simple><Name>B</Name><Binary>A!</Binary></Simple></Tag></Tags>")));
  tags.LoadFromXML(QString(), false, error, &document);
  EXPECT_EQ(error, "Line 2: The Binary \"A!\" cannot be read: it is no base64 data.");
}

// Every element and attribute beyond the tags layout is named with its line, in a file read by
// the program and in a document parsed elsewhere alike; mkvmerge refuses each such file, and
// the tags read stay those of the layout. Known attributes (a Binary's format) say nothing.
TEST_F(MatroskaTagsXmlTest, PartsBeyondTheLayoutAreNamed) {
  const QString element = QStringLiteral(
      "Line %1: <%2> is no element of <%3> that this program knows; it was not read, and a save leaves it "
      "out.");
  const QString attribute =
      QStringLiteral("Line %1: The attribute %2=\"%3\" of <%4> was not read; a save leaves it out.");
  const QString simple = QStringLiteral("<Simple><Name>A</Name><String>b</String></Simple>");
  const struct {
    const char *what;
    QString text;
    QString note;
  } cases[] = {
      // Line 1 is the declaration.
      {"a Tags attribute", "<Tags x=\"1\"><Tag>" + simple + "</Tag></Tags>",
       attribute.arg(2).arg("x", "1", "Tags")},
      {"a Tag child", "<Tags><Tag>\n<Foo>1</Foo>" + simple + "</Tag></Tags>",
       element.arg(3).arg("Foo", "Tag")},
      {"a Tag attribute", "<Tags>\n<Tag x=\"1\">" + simple + "</Tag></Tags>",
       attribute.arg(3).arg("x", "1", "Tag")},
      {"a Targets child", "<Tags><Tag><Targets>\n<Foo>1</Foo></Targets>" + simple + "</Tag></Tags>",
       element.arg(3).arg("Foo", "Targets")},
      {"a Simple child", "<Tags><Tag><Simple><Name>A</Name><String>b</String>\n<Foo/></Simple></Tag></Tags>",
       element.arg(3).arg("Foo", "Simple")},
      {"an attribute of a Name",
       "<Tags><Tag><Simple>\n<Name lang=\"en\">A</Name><String>b</String></Simple></Tag></Tags>",
       attribute.arg(3).arg("lang", "en", "Name")},
      {"an element inside a String",
       "<Tags><Tag><Simple><Name>A</Name><String>b\n<i/></String></Simple></Tag></Tags>",
       element.arg(3).arg("i", "String")},
      {"the format of a Binary",
       "<Tags><Tag><Simple><Name>A</Name><String>b</String></Simple><Simple><Name>B</Name>"
       "<Binary format=\"hex\">00</Binary></Simple></Tag></Tags>",
       {}},
  };
  const QString srt = writeSrt(path("s.srt"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const QString text = "<?xml version=\"1.0\"?>\n" + c.text;
    const QString file = path("tags.xml");
    writeFile(file, text.toUtf8());
    TMkTags fromFile;
    TMkTags fromDocument;
    ASSERT_TRUE(readBothWays(file, text, fromFile, fromDocument));
    for (TMkTags *tags : {&fromFile, &fromDocument}) {
      EXPECT_EQ(tags->LoadNotes, c.note.isEmpty() ? QStringList() : QStringList{c.note});
      ASSERT_EQ(tags->GetTags(0)->Count(), 1);
      EXPECT_EQ(tags->GetTags(0)->GetTag(0)->GetSimpleTag(1)->Name, "A");  // counted from 1
    }
    QByteArray output;
    const int code = runProgram("mkvmerge", {"-o", path("t.mks"), "--global-tags", file, srt}, &output);
    EXPECT_EQ(code >= 2, !c.note.isEmpty()) << output.toStdString();
    QFile::remove(path("t.mks"));
  }
}

// Every language element of tags XML, with values mkvpropedit takes and values it refuses. A
// value it takes loads without a word; one it refuses is named with its SimpleTag and line:
// read as the text within its blanks, as "und" when empty, or kept as written when it is no tag
// (no save into a file takes it then). The same for a file and for a document parsed elsewhere.
TEST_F(MatroskaTagsXmlTest, LanguageElementsAreNamedWhereMkvpropeditRefusesThem) {
  enum Note { None, ReadAs, LeftOut, NoTag };
  const struct {
    const char *elements;  // the language elements of the SimpleTag
    const char *language;  // the SimpleTag's language read
    Note note;
  } cases[] = {
      {"<TagLanguage>ger</TagLanguage>", "de", None},
      {"<TagLanguage>GER</TagLanguage>", "de", None},
      {"<TagLanguage>de-DE</TagLanguage>", "de-DE", None},
      {"<TagLanguage>und</TagLanguage>", "und", None},
      {"<TagLanguage>yue</TagLanguage>", "yue", None},
      {"<TagLanguage>x-abc</TagLanguage>", "x-abc", None},
      {"<TagLanguage>German</TagLanguage>", "German", NoTag},
      {"<TagLanguage>english</TagLanguage>", "english", NoTag},
      {"<TagLanguage>de_DE</TagLanguage>", "de_DE", NoTag},
      {"<TagLanguage> ger </TagLanguage>", "de", ReadAs},
      {"<TagLanguage></TagLanguage>", "und", ReadAs},
      {"<TagLanguageIETF>de-DE</TagLanguageIETF>", "de-DE", None},
      {"<TagLanguageIETF>und</TagLanguageIETF>", "und", None},
      {"<TagLanguageIETF>x-abc</TagLanguageIETF>", "x-abc", None},
      {"<TagLanguageIETF>German</TagLanguageIETF>", "German", NoTag},
      {"<TagLanguageIETF>english</TagLanguageIETF>", "english", NoTag},
      {"<TagLanguageIETF> de </TagLanguageIETF>", "de", ReadAs},
      {"<TagLanguageIETF></TagLanguageIETF>", "", LeftOut},
      // Beside a TagLanguageIETF the TagLanguage says nothing, to mkvpropedit either.
      {"<TagLanguage>German</TagLanguage><TagLanguageIETF>de</TagLanguageIETF>", "de", None},
  };
  const QString mkv = makeMatroskaFile(path("a.mkv"));
  const QString file = path("tags.xml");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.elements);
    // Line 3 holds the language elements.
    const QString text = QStringLiteral(
                             "<?xml version=\"1.0\"?>\n<Tags><Tag><Targets/><Simple><Name>TITLE</Name>"
                             "<String>Film</String>\n%1\n</Simple></Tag></Tags>\n")
                             .arg(QString::fromUtf8(c.elements));
    writeFile(file, text.toUtf8());
    QByteArray output;
    EXPECT_EQ(runProgram("mkvpropedit", {mkv, "--tags", "all:" + file}, &output) == 0, c.note == None)
        << output.toStdString();

    TMkTags fromFile;
    TMkTags fromDocument;
    ASSERT_TRUE(readBothWays(file, text, fromFile, fromDocument));
    const QString element = QRegularExpression("<(TagLanguage\\w*)>[^<]*</\\1>$")
                                .match(QString::fromUtf8(c.elements))
                                .captured(1);
    const QString written =
        QRegularExpression(">([^<]*)</\\w+>$").match(QString::fromUtf8(c.elements)).captured(1);
    const QString start = QStringLiteral("Line 3: SimpleTag TITLE of tag 1 has ");
    QStringList notes;
    switch (c.note) {
      case None:
        break;
      case ReadAs:
        notes << start + QStringLiteral(
                             "the %1 \"%2\", which is not how that element names a language; it was "
                             "read as the language \"%3\".")
                             .arg(element, written, QString::fromUtf8(c.language));
        break;
      case LeftOut:
        notes << start + QStringLiteral(
                             "the %1 \"%2\", which is not how that element names a language; it was "
                             "left out.")
                             .arg(element, written);
        break;
      case NoTag:
        notes << start + QStringLiteral(
                             "the language \"%1\", which is no valid IETF BCP 47 language tag: %2 A "
                             "save is refused until it is changed.")
                             .arg(QString::fromUtf8(c.language),
                                  TLanguageTagJudge().ProblemOf(QString::fromUtf8(c.language)));
        break;
    }
    for (TMkTags *tags : {&fromFile, &fromDocument}) {
      EXPECT_EQ(tags->LoadNotes, notes);
      EXPECT_EQ(tags->GetTags(0)->GetTag(0)->GetSimpleTag(1)->LanguageIETF, QString::fromUtf8(c.language));
      // A language that is no tag is named at every save: it is never written without a word.
      EXPECT_EQ(tags->InvalidLanguageText().isEmpty(), c.note != NoTag);
    }
    if (c.note == NoTag)
      continue;
    // What is read is saved as mkvpropedit takes it.
    QString error;
    fromFile.SaveToXML(path("out.xml"), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(runProgram("mkvpropedit", {mkv, "--tags", "all:" + path("out.xml")}, &output), 0)
        << output.toStdString();
  }
}
