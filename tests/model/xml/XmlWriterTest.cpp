// The XML writer against QXmlStreamWriter, whose output the saved chapter and tags files have
// always had: the same calls must give the same bytes.
#include "model/xml/XmlWriter.h"

#include <gtest/gtest.h>
#include <QXmlStreamWriter>

#include <random>

using namespace quillon;

namespace {

// Drives Qt's writer and ours, building a string and UTF-8 bytes, with the same calls.
struct BothWriters {
  // qt is given the address of qtBytes, so the array has to be declared first: members are built
  // in this order and destroyed in the reverse one.
  QByteArray qtBytes;
  QXmlStreamWriter qt{&qtBytes};
  TXmlWriter ours;
  TXmlWriter oursUtf8{TXmlWriter::Output::Utf8};

  // The call is compiled once for QXmlStreamWriter and once for TXmlWriter, so it can use only
  // methods that both have. It runs three times, so random values are drawn outside it.
  template <typename Call>
  void operator()(Call call) {
    call(qt);
    call(ours);
    call(oursUtf8);
  }
};

// Joins none to four pieces, so empty text occurs too. They mix markup, line ends, a piece that
// already looks escaped, and characters beyond ASCII.
QString randomText(std::mt19937 &random) {
  static const QString pieces[] = {
      QStringLiteral("plain"), QStringLiteral(" "),     QStringLiteral("<"),     QStringLiteral(">"),
      QStringLiteral("&"),     QStringLiteral("\""),    QStringLiteral("'"),     QStringLiteral("\t"),
      QStringLiteral("\n"),    QStringLiteral("\r"),    QStringLiteral("ä日本"), QStringLiteral("😀"),
      QStringLiteral("]]>"),   QStringLiteral("&amp;"), QString(QChar(0xFFFD)),  QString(QChar(0x85))};
  QString text;
  const int count = int(random() % 5);
  for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
  return text;
}

}  // namespace

TEST(XmlWriter, GivesQtsStreamWriterBytesForTheSameCalls) {
  static const QString names[] = {QStringLiteral("Chapters"), QStringLiteral("a"), QStringLiteral("vlc:id")};
  for (unsigned seed = 0; seed < 300; ++seed) {
    std::mt19937 random(seed);
    BothWriters both;
    // Every fourth seed writes unformatted and the indent goes through 0, 2 and 4; seed 5, for
    // example, formats with indent 4. Twelve seeds in a row cover each pairing.
    const bool formatted = seed % 4 != 0;
    const int indent = int(seed % 3) * 2;
    both([&](auto &w) {
      w.setAutoFormatting(formatted);
      w.setAutoFormattingIndent(indent);
      w.writeStartDocument();
    });
    int open = 0;
    // True only right after a start tag or its attributes, the one place where an attribute may be
    // written.
    bool startTagOpen = false;
    for (int step = 0; step < 40; ++step) {
      const QString name = names[random() % std::size(names)];
      const QString text = randomText(random);
      QString comment = randomText(random);
      // XML forbids two hyphens in a row inside a comment and a hyphen at its end.
      comment.replace(u'-', u'_');
      switch (random() % 8) {
        case 0:
        case 1:
          both([&](auto &w) { w.writeStartElement(name); });
          ++open;
          startTagOpen = true;
          // Skips the reset below the switch, so attributes may follow.
          continue;
        case 2:
          if (open > 0) {
            both([&](auto &w) { w.writeEndElement(); });
            --open;
          }
          break;
        case 3:
          // Opens and closes its own element, so the count of open elements stays the same.
          both([&](auto &w) { w.writeTextElement(name, text); });
          break;
        case 4:
          if (startTagOpen)
            both([&](auto &w) { w.writeAttribute(name, text); });
          continue;
        case 5:
          if (open > 0)
            both([&](auto &w) { w.writeCharacters(text); });
          break;
        case 6:
          both([&](auto &w) { w.writeComment(comment); });
          break;
        case 7:
          if (open > 0)
            both([&](auto &w) { w.writeEntityReference(QStringLiteral("#13")); });
          break;
      }
      startTagOpen = false;
    }
    // Closes the elements the random steps left open.
    both([&](auto &w) { w.writeEndDocument(); });
    ASSERT_FALSE(both.qt.hasError()) << seed;
    ASSERT_FALSE(both.ours.hasError()) << seed;
    ASSERT_EQ(both.ours.text().toUtf8().toStdString(), both.qtBytes.toStdString()) << "seed " << seed;
    ASSERT_EQ(both.oursUtf8.utf8().toStdString(), both.qtBytes.toStdString()) << "seed " << seed;
    ASSERT_EQ(both.oursUtf8.text(), both.ours.text()) << "seed " << seed;
  }
}

TEST(XmlWriter, CharactersXmlCannotCarryAreAnError) {
  // Control characters, noncharacters and lone halves of surrogate pairs. The x and y around them
  // keep a half from finding its partner.
  for (const char16_t bad :
       {u'\x01', u'\x0b', u'\x0c', char16_t(0xFFFE), char16_t(0xFFFF), char16_t(0xD800), char16_t(0xDC00)}) {
    for (const bool asAttribute : {false, true}) {
      BothWriters both;
      const QString text = QStringLiteral("x") + QChar(bad) + QStringLiteral("y");
      both([&](auto &w) {
        w.writeStartElement(QStringLiteral("a"));
        if (asAttribute)
          w.writeAttribute(QStringLiteral("b"), text);
        else
          w.writeCharacters(text);
        w.writeEndElement();
      });
      EXPECT_TRUE(both.qt.hasError()) << int(bad);
      EXPECT_TRUE(both.ours.hasError()) << int(bad) << " attribute " << asAttribute;
      EXPECT_TRUE(both.oursUtf8.hasError()) << int(bad) << " attribute " << asAttribute;
    }
  }
}

TEST(XmlWriter, HandsALargeDocumentOverInPiecesAndStopsWhenTheSinkFails) {
  const auto document = [](TXmlWriter &writer) {
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("Chapters"));
    // Each element takes at least 51 bytes in UTF-8, over 100,000 in all, so a limit of 4096 has
    // to give many pieces.
    for (int i = 0; i < 2000; ++i)
      writer.writeTextElement(QStringLiteral("ChapterString"), QStringLiteral("Kapitel ä <%1>").arg(i));
    writer.writeEndDocument();
  };
  TXmlWriter whole(TXmlWriter::Output::Utf8);
  document(whole);

  QByteArray joined;
  int pieces = 0;
  TXmlWriter inPieces;
  inPieces.setSink(
      [&](QByteArrayView piece) {
        joined += piece;
        ++pieces;
        return true;
      },
      4096);
  document(inPieces);
  EXPECT_FALSE(inPieces.hasError());
  EXPECT_GT(pieces, 10);
  // Also shows that writeEndDocument hands over the rest that did not fill a piece.
  EXPECT_EQ(joined, whole.utf8());

  int calls = 0;
  TXmlWriter failing;
  // Accepts two pieces and refuses the third.
  failing.setSink([&](QByteArrayView) { return ++calls < 3; }, 4096);
  document(failing);
  EXPECT_TRUE(failing.hasError());
  EXPECT_EQ(calls, 3);  // nothing more is handed over after the failure
}
