// The names of the interface texts: every row of the text table has one, each names exactly
// its own text, a name of one catalogue cannot ask for a text of another, and the generator
// refuses a table that breaks these rules.
#include "headless/texts/CaptionNameIndex.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"

#include "support/TestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

using namespace quillon;
using quillon::test::fixturePath;
using quillon::test::readFile;

namespace {

// Only the lookup of its own catalogue takes a name.
template <typename Name>
constexpr bool asksForCaption = requires(Name name) {
  // A requires expression turns a call that does not compile into false, so a refused name can be
  // asserted instead of stopping the build.
  GetCmpText(name);
};
template <typename Name>
constexpr bool asksForMessage = requires(Name name) {
  GetDlgText(name);
};
template <typename Name>
constexpr bool asksForHelp = requires(Name name) {
  GetHlpText(name);
};
// These are settled while compiling. A scoped enum does not turn into an int by itself, so a Dlg
// name cannot slip into GetCmpText by way of its number lookup.
static_assert(asksForCaption<Cmp> && !asksForCaption<Dlg> && !asksForCaption<Hlp>);
static_assert(asksForMessage<Dlg> && !asksForMessage<Cmp> && !asksForMessage<Hlp>);
static_assert(asksForHelp<Hlp> && !asksForHelp<Cmp> && !asksForHelp<Dlg>);

QString textTablePath() {
  return fixturePath(QStringLiteral("../../src/headless/texts/catalogue/Texts.tsv"));
}

struct TableRow {
  QString identifier;
  QString name;
  QString text;
};

// Blank lines are skipped, but a row without exactly three cells is kept with an empty name, so
// the name test can report it by its identifier. A row of "rscmp1" and "Chapter editors" gives
// that identifier, no name, and the last cell as its text.
QList<TableRow> textTableRows() {
  QList<TableRow> rows;
  const QString content = QString::fromUtf8(readFile(textTablePath()));
  for (const QString &line : content.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList cells = line.split(QLatin1Char('\t'));
    rows.append(
        {cells.value(0), cells.size() == 3 ? cells.value(1) : QString(), cells.value(cells.size() - 1)});
  }
  return rows;
}

// ReplaceCatalogueTexts changes what later lookups return, so the language state is reset on both
// sides of each test.
class TextNames : public ::testing::Test {
protected:
  void SetUp() override { ResetLanguageState(); }
  void TearDown() override { ResetLanguageState(); }
};

}  // namespace

TEST_F(TextNames, EveryRowHasANameOfItsOwnInItsCatalogue) {
  const QList<TableRow> rows = textTableRows();
  ASSERT_EQ(rows.size(), CmpTextCount + DlgTextCount + HlpTextCount);
  static const QRegularExpression namePattern(QStringLiteral("^[A-Z][A-Za-z0-9_]*$"));
  QHash<QString, QSet<QString>> namesOfCatalogue;
  for (const TableRow &row : rows) {
    SCOPED_TRACE(row.identifier.toStdString());
    EXPECT_TRUE(namePattern.match(row.name).hasMatch()) << row.name.toStdString();
    // The first five characters are the catalogue: "rscmp16" gives "rscmp". The index operator
    // creates an empty set for a prefix not met before, and the same name may occur in two
    // catalogues.
    QSet<QString> &names = namesOfCatalogue[row.identifier.left(5)];
    EXPECT_FALSE(names.contains(row.name)) << row.name.toStdString() << " is given twice";
    names.insert(row.name);
  }
  // A mistyped prefix would have made a fourth set.
  EXPECT_EQ(namesOfCatalogue.size(), 3);
}

TEST_F(TextNames, ANameAsksForTheTextOfItsRow) {
  // Every caption name, found by name as a caption pattern finds it, leads to its own row.
  QHash<QString, int> captionRows;
  // The number starts after the five letters of the prefix, so "rscmp16" is stored under its name
  // as 16.
  for (const TableRow &row : textTableRows())
    if (row.identifier.startsWith(QLatin1String("rscmp")))
      captionRows.insert(row.name, row.identifier.mid(5).toInt());
  const auto &index = text_tables::CaptionsByName;
  ASSERT_EQ(int(index.size()), CmpTextCount);
  EXPECT_TRUE(std::is_sorted(index.begin(), index.end(),
                             [](const auto &a, const auto &b) { return a.name < b.name; }));
  for (const text_tables::CaptionName &entry : index) {
    const QString name = QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size()));
    // A name that the table lacks yields 0 from value(), which differs from the numbers of the
    // captions, as these start at 1.
    EXPECT_EQ(static_cast<int>(entry.caption), captionRows.value(name)) << name.toStdString();
  }

  struct Case {
    QString shown;
    TextCatalogue catalogue;
    int number;
    QString english;
  };
  // The first case gives its number as a literal and so pins the name to entry 1. The others take
  // the number from the enum and are held by their English text.
  const Case cases[] = {
      {GetCmpText(Cmp::ChapterEditors), TextCatalogue::Cmp, 1, QStringLiteral("Chapter editors")},
      {GetCmpText(Cmp::Discard), TextCatalogue::Cmp, static_cast<int>(Cmp::Discard),
       QStringLiteral("Discard")},
      {GetDlgText(Dlg::UnsavedChanges), TextCatalogue::Dlg, static_cast<int>(Dlg::UnsavedChanges),
       QStringLiteral("Unsaved changes")},
      {GetHlpText(Hlp::EditSplit), TextCatalogue::Hlp, static_cast<int>(Hlp::EditSplit),
       QStringLiteral("Edit split")},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.shown, c.english);
    EXPECT_EQ(EnglishText(c.catalogue, c.number), c.english);
  }
}

TEST_F(TextNames, ANameFollowsTheTranslationOfItsNumber) {
  QStringList texts;
  // The list must cover the whole catalogue, because a list that is too short is refused. The text
  // of entry n lands at index n - 1, and the prefix tells a replaced text from the built-in one.
  for (int n = 1; n <= DlgTextCount; ++n) texts << QStringLiteral("DE·") + EnglishText(TextCatalogue::Dlg, n);
  ASSERT_TRUE(ReplaceCatalogueTexts(TextCatalogue::Dlg, texts));
  EXPECT_EQ(GetDlgText(Dlg::UnsavedChanges), QStringLiteral("DE·Unsaved changes"));
  EXPECT_EQ(GetDlgText(Dlg::UnsavedChanges), GetDlgText(static_cast<int>(Dlg::UnsavedChanges)));
}

TEST(TextTableGenerator, RefusesATableWhoseNamesAreMissingTakenOrNoIdentifiers) {
  struct Case {
    const char *title;
    const char *table;
    const char *complaint;  // part of the generator's message
  };
  // Each table breaks one rule, so the complaint can be tied to it. The last one needs two rows,
  // since the name is taken only when the second row asks for it.
  const Case cases[] = {
      {"a row without a name", "rscmp1\tChapter editors\n", "identifier, name and text"},
      {"an empty name", "rscmp1\t\tChapter editors\n", "is not a name"},
      {"a name with a blank", "rscmp1\tChapter editors\tChapter editors\n", "is not a name"},
      {"a name in small letters", "rscmp1\tchapterEditors\tChapter editors\n", "is not a name"},
      {"a name starting with a digit", "rscmp1\t1Click\t1-Click mode\n", "is not a name"},
      {"a name given twice in a catalogue", "rscmp1\tSave\tSave\nrscmp2\tSave\tsave\n",
       "already given to rscmp1"},
  };
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.title);
    // The cases share one file, and Truncate removes the rows of the case before.
    const QString table = folder.filePath(QStringLiteral("Texts.tsv"));
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.table);
    file.close();
    QStringList arguments{table};
    // The generator takes its files by position: the table first, then the five outputs in this
    // order.
    for (const char *output : {"out.cpp", "out.pot", "out.en.po", "TextNames.h", "CaptionNameIndex.h"})
      arguments << folder.filePath(QString::fromLatin1(output));
    QProcess generator;
    generator.start(QStringLiteral(QUILLON_CATALOGUE_GENERATOR), arguments);
    ASSERT_TRUE(generator.waitForFinished(test::kEventTimeoutMs));
    EXPECT_EQ(generator.exitStatus(), QProcess::NormalExit);
    // Code 1 together with a normal exit means a refusal, whereas a crash would fail the line
    // above.
    EXPECT_EQ(generator.exitCode(), 1);
    const QString complaint = QString::fromUtf8(generator.readAllStandardError());
    EXPECT_TRUE(complaint.contains(QLatin1String(c.complaint))) << complaint.toStdString();
    // The folder is shared too, so a header written by an earlier case would also show up here.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("TextNames.h"))));
  }
}

TEST(TextTableGenerator, WritesTheNamesOfAGoodTable) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString table = folder.filePath(QStringLiteral("Texts.tsv"));
  QFile file(table);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // "Save" stands in all three catalogues, which is allowed, and "Save_2" shows that an underscore
  // and a digit are accepted after the first letter.
  file.write("rscmp1\tSave\tSave\nrscmp2\tSave_2\tsave\nrsdlg1\tSave\tSave?\nrshlp1\tSave\tSaves\n");
  file.close();
  QStringList arguments{table};
  for (const char *output : {"out.cpp", "out.pot", "out.en.po", "TextNames.h", "CaptionNameIndex.h"})
    arguments << folder.filePath(QString::fromLatin1(output));
  QProcess generator;
  generator.start(QStringLiteral(QUILLON_CATALOGUE_GENERATOR), arguments);
  ASSERT_TRUE(generator.waitForFinished(test::kEventTimeoutMs));
  ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
  const QString names = QString::fromUtf8(readFile(folder.filePath(QStringLiteral("TextNames.h"))));
  // Each piece runs from the opening of the enum to its closing brace, so an additional or
  // misnumbered member fails as well.
  for (const char *line :
       {"enum class Cmp : int {\n  Save = 1,\n  Save_2 = 2,\n};", "enum class Dlg : int {\n  Save = 1,\n};",
        "enum class Hlp : int {\n  Save = 1,\n};"})
    EXPECT_TRUE(names.contains(QLatin1String(line))) << line;
  // The translation files keep the numbers only.
  const QString english = QString::fromUtf8(readFile(folder.filePath(QStringLiteral("out.en.po"))));
  EXPECT_TRUE(english.contains(QLatin1String("msgctxt \"qn_rs.rscmp2\"\nmsgid \"save\"")));
  EXPECT_FALSE(english.contains(QLatin1String("Save_2")));
}
