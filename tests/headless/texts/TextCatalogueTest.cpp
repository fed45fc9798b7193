// The built-in English catalogues: every entry against the list it was taken from, the
// shipped template and English catalogue, and the lookups' range rules.
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "headless/texts/TextCatalogueTables.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::fixturePath;
using quillon::test::readFile;

namespace {

// The original lists, one line per entry: `- <number> "<text>"`, the text running to the
// last double quote of the line (inner quotes belong to the text).
QStringList entriesOfList(const QString &fixtureName) {
  const QString content =
      QString::fromUtf8(readFile(fixturePath(QStringLiteral("catalogue/") + fixtureName)));
  static const QRegularExpression entryPattern(QStringLiteral("^- (\\d+) \"(.*)\"$"));
  QStringList texts;
  for (const QString &line : content.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch match = entryPattern.match(line);
    EXPECT_TRUE(match.hasMatch()) << line.toStdString();
    EXPECT_EQ(match.captured(1).toInt(), texts.size() + 1) << line.toStdString();
    texts.append(match.captured(2));
  }
  return texts;
}

// The original lists number the first `size` entries; the program's own texts follow them.
struct CatalogueCase {
  TextCatalogue catalogue;
  const char *fixture;
  int size;      // entries of the original list; texts the program added follow them
  int reserved;  // entries "??" that only keep their number
  QString (*lookup)(int);
};

const CatalogueCase catalogueCases[] = {
    {TextCatalogue::Cmp, "rsCmp.txt", 936, 10, &GetCmpText},
    {TextCatalogue::Dlg, "rsDlg.txt", 304, 10, &GetDlgText},
    {TextCatalogue::Hlp, "rsHlp.txt", 271, 4, &GetHlpText},
};

class CatalogueTexts : public ::testing::Test {
protected:
  void SetUp() override { ResetLanguageState(); }
  void TearDown() override { ResetLanguageState(); }
};

}  // namespace

TEST_F(CatalogueTexts, EveryEntryMatchesTheOriginalListByteForByte) {
  for (const CatalogueCase &c : catalogueCases) {
    SCOPED_TRACE(c.fixture);
    const QStringList expected = entriesOfList(QString::fromLatin1(c.fixture));
    ASSERT_EQ(expected.size(), c.size);
    ASSERT_GE(CatalogueSize(c.catalogue), c.size);
    int reserved = 0;
    for (int n = 1; n <= c.size; ++n) {
      const QString &text = expected.at(n - 1);
      EXPECT_EQ(EnglishText(c.catalogue, n).toUtf8(), text.toUtf8()) << "entry " << n;
      EXPECT_EQ(c.lookup(n).toUtf8(), text.toUtf8()) << "entry " << n;
      if (text == QStringLiteral("??"))
        ++reserved;
    }
    EXPECT_EQ(reserved, c.reserved);
    // The entries after the original ones are texts of their own, never placeholders.
    for (int n = c.size + 1; n <= CatalogueSize(c.catalogue); ++n) {
      EXPECT_FALSE(c.lookup(n).isEmpty()) << "entry " << n;
      EXPECT_NE(c.lookup(n), QStringLiteral("??")) << "entry " << n;
    }
  }
}

TEST_F(CatalogueTexts, KeepsTheTextsThatAreEasyToBreak) {
  EXPECT_EQ(GetDlgText(Dlg::ErrorOccurredWhileLoadingSettings),
            QStringLiteral("An error occurred while loading settings from the ini file."));
  EXPECT_EQ(GetDlgText(Dlg::HasSuccessfullyLoggedIn),
            QStringLiteral(" has successfully logged in."));  // leading blank
  EXPECT_EQ(GetDlgText(Dlg::ProfileNameNotContainCharacters),
            QStringLiteral("The profile name can not contain the following characters: \\ / : * ? < > |"));
  EXPECT_EQ(GetCmpText(Cmp::ActivateLanguageCodesIso639),
            QStringLiteral("Activate language codes from ISO 639-3 && 639-5"));
  EXPECT_EQ(GetCmpText(Cmp::ButtonColorMouseOver), QStringLiteral("Button color for \"mouse over\""));
  EXPECT_EQ(GetHlpText(Hlp::ApplyAppendUsedAllTabs),
            QStringLiteral("\"Apply\" and \"Append\" can be used for all tabs."));
  EXPECT_EQ(GetDlgText(Dlg::Reserved2), QStringLiteral("??"));
  EXPECT_EQ(TextIdentifier(TextCatalogue::Dlg, 16), QStringLiteral("rsdlg16"));
  EXPECT_EQ(TextIdentifier(TextCatalogue::Cmp, 936), QStringLiteral("rscmp936"));
  EXPECT_EQ(TextIdentifier(TextCatalogue::Hlp, 1), QStringLiteral("rshlp1"));
}

TEST_F(CatalogueTexts, PrefixMaskHelpJoinsItsSevenLinesWithCrLf) {
  const QString help = PrefixMaskHelpText();
  const QStringList lines = help.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(lines.at(i), GetHlpText(155 + i));
  EXPECT_FALSE(help.endsWith(QStringLiteral("\r\n")));
}

TEST_F(CatalogueTexts, EnglishTextOutsideTheCatalogueIsEmpty) {
  EXPECT_TRUE(EnglishText(TextCatalogue::Cmp, 0).isEmpty());
  EXPECT_TRUE(EnglishText(TextCatalogue::Dlg, DlgTextCount + 1).isEmpty());
  EXPECT_FALSE(ReplaceCatalogueTexts(TextCatalogue::Hlp, {QStringLiteral("too few")}));
  EXPECT_EQ(GetHlpText(Hlp::CreateNewMatroskaTagsTab), EnglishText(TextCatalogue::Hlp, 1));
}

// Slips a reader of the English window trips over: comparisons with "then", "splitted", and a
// help text that calls a box "Activated" whatever its state.
TEST_F(CatalogueTexts, EnglishTextsAvoidKnownSlips) {
  const QRegularExpression slips(
      QStringLiteral("\\b(less|more) then\\b|\\bsplitted\\b|managament|^Activated:"));
  for (TextCatalogue catalogue : {TextCatalogue::Cmp, TextCatalogue::Dlg, TextCatalogue::Hlp})
    for (int n = 1; n <= CatalogueSize(catalogue); ++n)
      EXPECT_FALSE(EnglishText(catalogue, n).contains(slips))
          << TextIdentifier(catalogue, n).toStdString() << ": " << EnglishText(catalogue, n).toStdString();
}

TEST(CatalogueTextsDeathTest, LookupOutsideTheCatalogueIsAProgrammingError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Debug builds stop at the assertion; release builds give an empty text.
  EXPECT_DEBUG_DEATH(EXPECT_TRUE(GetCmpText(0).isEmpty()), "outside the catalogue");
  EXPECT_DEBUG_DEATH(EXPECT_TRUE(GetDlgText(DlgTextCount + 1).isEmpty()), "outside the catalogue");
  EXPECT_DEBUG_DEATH(EXPECT_TRUE(GetHlpText(HlpTextCount + 1).isEmpty()), "outside the catalogue");
}

TEST(ShippedCatalogues, TemplateAndEnglishCatalogueMatchTheTexts) {
  // languages/ holds copies of what the build generates from the text table; after a text
  // change, copy the new files from the build folder.
  const QString generated = QStringLiteral(QUILLON_GENERATED_CATALOGUE_DIR);
  const QString shipped = QStringLiteral(QUILLON_FIXTURES_DIR "/../../languages");
  for (const char *name : {"Quillon.pot", "Quillon.en.po"}) {
    SCOPED_TRACE(name);
    const QByteArray expected = readFile(QDir(generated).filePath(QString::fromLatin1(name)));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_TRUE(readFile(QDir(shipped).filePath(QString::fromLatin1(name))) == expected);
  }
}

TEST(ShippedCatalogues, BuildPutsTheLanguagesFolderBesideTheProgram) {
  const QString programFolder = QFileInfo(QStringLiteral(QUILLON_BINARY)).absolutePath();
  EXPECT_TRUE(QFileInfo::exists(programFolder + QStringLiteral("/languages/Quillon.en.po")));
  EXPECT_TRUE(QFileInfo::exists(programFolder + QStringLiteral("/languages/Quillon.pot")));
}
