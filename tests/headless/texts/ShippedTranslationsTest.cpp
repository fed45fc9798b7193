// The translation files that ship in languages/: each one must read cleanly, translate every
// text of the catalogues exactly once and actually change the interface when selected.
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/PoFile.h"
#include "headless/texts/TextCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <gtest/gtest.h>

#include <string>

using namespace quillon;

namespace {

const QString shippedFolder = QStringLiteral(QUILLON_FIXTURES_DIR "/../../languages");

// Reads the text as it is now, after any language switch, whereas EnglishText gives the fixed
// original to compare with.
QString catalogueText(TextCatalogue catalogue, int n) {
  switch (catalogue) {
    case TextCatalogue::Cmp:
      return GetCmpText(n);
    case TextCatalogue::Dlg:
      return GetDlgText(n);
    case TextCatalogue::Hlp:
      return GetHlpText(n);
  }
  return {};
}

// For a text of nothing but spaces this and trailingSpace both return the whole text, so the
// comparison still holds in that case.
QString leadingSpace(const QString &text) {
  qsizetype n = 0;
  while (n < text.size() && text.at(n).isSpace()) ++n;
  return text.left(n);
}

QString trailingSpace(const QString &text) {
  qsizetype n = text.size();
  while (n > 0 && text.at(n - 1).isSpace()) --n;
  return text.mid(n);
}

// The parameter is the language code that stands in the file name, and each test below runs once
// per code.
class ShippedTranslation : public ::testing::TestWithParam<const char *> {
protected:
  // A skip here returns at once and the test body does not run, but TearDown still does. The
  // folder is set before the state is reset, so the next SetLanguage starts fresh and reads the
  // shipped file.
  void SetUp() override {
    m_language = QString::fromLatin1(GetParam());
    m_path = QDir(shippedFolder).filePath(QStringLiteral("Quillon.%1.po").arg(m_language));
    // The Italian file is written on its own branch; until it lands there is nothing to check.
    if (m_language == QStringLiteral("it") && !QFileInfo::exists(m_path))
      GTEST_SKIP() << "languages/Quillon.it.po does not exist yet";
    SetTranslationFolder(shippedFolder);
    ResetLanguageState();
  }
  // Folder and language are global to the process, so they are put back for the tests that follow.
  void TearDown() override {
    SetTranslationFolder({});
    ResetLanguageState();
  }

  QString m_language;
  QString m_path;
};

}  // namespace

TEST_P(ShippedTranslation, TranslatesEveryCatalogueTextExactlyOnce) {
  PoFile file;
  QString error;
  ASSERT_TRUE(ReadPoFile(m_path, file, error)) << error.toStdString();

  const QString prefix = QLatin1String(TextModuleName) + QLatin1Char('.');
  // Holds pointers into file.entries, so that list must not change while the map is in use.
  QHash<QString, const PoEntry *> byIdentifier;
  for (const PoEntry &entry : file.entries) {
    const std::string context = entry.context.toStdString();
    // Stops the test on a foreign context, because the mid calls below would otherwise cut an
    // identifier at the wrong place.
    ASSERT_TRUE(entry.context.startsWith(prefix)) << context;
    EXPECT_EQ(entry.references, QStringList{entry.context}) << context;
    // Checked before the insert, which would silently replace the earlier entry. For
    // "qn_rs.rscmp5" the key is "rscmp5", the form TextIdentifier returns.
    EXPECT_FALSE(byIdentifier.contains(entry.context.mid(prefix.size()))) << "twice: " << context;
    byIdentifier.insert(entry.context.mid(prefix.size()), &entry);
  }
  const int total = CmpTextCount + DlgTextCount + HlpTextCount;
  // Together with the checks for duplicates and missing texts, an equal count means that the file
  // has no entries beyond the catalogues.
  EXPECT_EQ(file.entries.size(), static_cast<size_t>(total));

  for (TextCatalogue catalogue : {TextCatalogue::Cmp, TextCatalogue::Dlg, TextCatalogue::Hlp}) {
    for (int n = 1; n <= CatalogueSize(catalogue); ++n) {
      const QString identifier = TextIdentifier(catalogue, n);
      const std::string name = identifier.toStdString();
      // Gives a null pointer for an unknown identifier. The loop then goes on, so one run lists
      // all the missing texts.
      const PoEntry *entry = byIdentifier.value(identifier);
      if (!entry) {
        ADD_FAILURE() << "missing: " << name;
        continue;
      }
      const QString english = EnglishText(catalogue, n);
      // Finds a translation whose English original has since been reworded in the catalogue, even
      // though its identifier still matches.
      EXPECT_EQ(entry->msgid, english) << name;
      EXPECT_TRUE(entry->isTranslated()) << name;
      // Texts are joined to names and numbers at run time, so their outer spaces must stay.
      EXPECT_EQ(leadingSpace(entry->msgstr), leadingSpace(english)) << name;
      EXPECT_EQ(trailingSpace(entry->msgstr), trailingSpace(english)) << name;
    }
  }
}

TEST_P(ShippedTranslation, SwitchingToItAndBackChangesTheTexts) {
  PoFile file;
  QString error;
  ASSERT_TRUE(ReadPoFile(m_path, file, error)) << error.toStdString();
  // Keyed by the full context, module name included, unlike the map in the test above; the lookup
  // below therefore puts the prefix back.
  QHash<QString, QString> translations;
  for (const PoEntry &entry : file.entries) translations.insert(entry.context, entry.msgstr);

  // One or two texts from each of the three catalogues. A sample must read differently in each
  // tested language, so a name that stays the same in translation cannot be used here.
  const struct {
    TextCatalogue catalogue;
    int number;
  } samples[] = {
      {TextCatalogue::Cmp, 1},    // "Chapter editors"
      {TextCatalogue::Cmp, 341},  // "Preferences"
      {TextCatalogue::Dlg, 16},   // settings could not be loaded
      {TextCatalogue::Dlg, 161},  // " has successfully logged in."
      {TextCatalogue::Hlp, 108},  // "Open the settings."
  };

  ASSERT_TRUE(SetLanguage(m_language, &error)) << error.toStdString();
  EXPECT_EQ(InterfaceLanguage(), m_language);
  for (const auto &sample : samples) {
    const QString identifier = TextIdentifier(sample.catalogue, sample.number);
    const QString translated = translations.value(QLatin1String(TextModuleName) + u'.' + identifier);
    const std::string name = identifier.toStdString();
    // Without this check a translation equal to the English text would let the next comparison
    // pass even if the switch had changed nothing.
    EXPECT_NE(translated, EnglishText(sample.catalogue, sample.number)) << name;
    EXPECT_EQ(catalogueText(sample.catalogue, sample.number), translated) << name;
  }

  // The way back is tested as well: no sample may keep its translated text after the switch to
  // English.
  ASSERT_TRUE(SetLanguage(QStringLiteral("en"), &error)) << error.toStdString();
  for (const auto &sample : samples)
    EXPECT_EQ(catalogueText(sample.catalogue, sample.number), EnglishText(sample.catalogue, sample.number))
        << TextIdentifier(sample.catalogue, sample.number).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedTranslation, ::testing::Values("de", "it"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                           // Puts the language code in the test name in place of a running number,
                           // so a failure shows which file is concerned. Such names may hold only
                           // letters, digits and underscores.
                           return std::string(info.param);
                         });
