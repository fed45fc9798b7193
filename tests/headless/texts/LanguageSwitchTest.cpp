// Choosing the interface language and translating the catalogues from .po files.
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::writeFile;

namespace {

const QByteArray poHeader =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n";

// A German file that names its texts the way the shipped template does.
const QByteArray germanPo = poHeader +
                            "\n#: qn_rs.rsdlg16\n"
                            "msgctxt \"qn_rs.rsdlg16\"\n"
                            "msgid \"An error occurred while loading settings from the ini file.\"\n"
                            "msgstr \"Beim Laden der Einstellungen ist ein Fehler aufgetreten.\"\n"
                            "\n#: qn_rs.rscmp5\n"
                            "msgid \"Continue\"\n"
                            "msgstr \"Fortsetzen\"\n";

const QByteArray italianPo = poHeader +
                             "\nmsgctxt \"qn_rs.rscmp5\"\n"
                             "msgid \"Continue\"\n"
                             "msgstr \"Continua\"\n";

class LanguageSwitching : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    SetTranslationFolder(m_folder.path());
    ResetLanguageState();
    SetRecaptionHandler([this] { ++m_recaptions; });
  }
  void TearDown() override {
    SetRecaptionHandler({});
    SetTranslationFolder({});
    ResetLanguageState();
  }
  void writeLanguage(const char *language, const QByteArray &content) {
    writeFile(m_folder.filePath(QStringLiteral("Quillon.%1.po").arg(QLatin1String(language))), content);
  }

  QTemporaryDir m_folder;
  int m_recaptions = 0;
};

}  // namespace

TEST(LanguageWords, MapExactlyAndCaseSensitively) {
  const struct {
    const char *word;
    const char *language;
  } cases[] = {
      {"ita", "it"}, {"it", "it"},      {"ger_def", "de"}, {"ger", "de"}, {"deu", "de"},
      {"de", "de"},  {"eng_def", "en"}, {"eng", "en"},     {"en", "en"},  {"", "en"},
      {"fr", "en"},  {"DE", "en"},      {"It", "en"},      {" de", "en"}, {"german", "en"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(LanguageOfWord(QString::fromLatin1(c.word)), QString::fromLatin1(c.language)) << c.word;
}

TEST_F(LanguageSwitching, FirstCallAlwaysSelectsAndRecaptions) {
  EXPECT_TRUE(InterfaceLanguage().isEmpty());
  EXPECT_TRUE(SetLanguage(QString()));
  EXPECT_EQ(InterfaceLanguage(), QStringLiteral("en"));
  EXPECT_EQ(m_recaptions, 1);

  // The same word again changes nothing.
  EXPECT_TRUE(SetLanguage(QStringLiteral("en")));
  EXPECT_EQ(m_recaptions, 1);
}

TEST_F(LanguageSwitching, TranslatesAndRecaptionsOnEveryDifferentWord) {
  writeLanguage("de", germanPo);
  EXPECT_EQ(GetDlgText(Dlg::ErrorOccurredWhileLoadingSettings),
            QStringLiteral("An error occurred while loading settings from the ini file."));

  EXPECT_TRUE(SetLanguage(QStringLiteral("ger_def")));
  EXPECT_EQ(InterfaceLanguage(), QStringLiteral("de"));
  EXPECT_EQ(GetDlgText(Dlg::ErrorOccurredWhileLoadingSettings),
            QStringLiteral("Beim Laden der Einstellungen ist ein Fehler aufgetreten."));
  EXPECT_EQ(GetCmpText(Cmp::Continue), QStringLiteral("Fortsetzen"));
  EXPECT_EQ(GetCmpText(Cmp::Terminate), QStringLiteral("Terminate"));
  EXPECT_EQ(m_recaptions, 1);

  // "deu" differs from the stored "de": translated and re-captioned again.
  writeLanguage("de", poHeader + "\nmsgid \"Terminate\"\nmsgstr \"Beenden\"\n");
  EXPECT_TRUE(SetLanguage(QStringLiteral("deu")));
  EXPECT_EQ(InterfaceLanguage(), QStringLiteral("de"));
  EXPECT_EQ(GetCmpText(Cmp::Terminate), QStringLiteral("Beenden"));
  EXPECT_EQ(GetCmpText(Cmp::Continue), QStringLiteral("Continue"));  // no longer in the file
  EXPECT_EQ(m_recaptions, 2);

  // "de" equals the stored language: nothing happens.
  writeLanguage("de", germanPo);
  EXPECT_TRUE(SetLanguage(QStringLiteral("de")));
  EXPECT_EQ(GetCmpText(Cmp::Terminate), QStringLiteral("Beenden"));
  EXPECT_EQ(m_recaptions, 2);

  writeLanguage("it", italianPo);
  EXPECT_TRUE(SetLanguage(QStringLiteral("ita")));
  EXPECT_EQ(InterfaceLanguage(), QStringLiteral("it"));
  EXPECT_EQ(GetCmpText(Cmp::Continue), QStringLiteral("Continua"));
  EXPECT_EQ(GetCmpText(Cmp::Terminate), QStringLiteral("Terminate"));

  // An unknown word selects English; without an English file every text is English again.
  EXPECT_TRUE(SetLanguage(QStringLiteral("fr")));
  EXPECT_EQ(InterfaceLanguage(), QStringLiteral("en"));
  EXPECT_EQ(GetCmpText(Cmp::Continue), QStringLiteral("Continue"));
  EXPECT_EQ(m_recaptions, 4);
}

TEST_F(LanguageSwitching, MissingFileGivesEnglishNotThePreviousLanguage) {
  writeLanguage("de", germanPo);
  ASSERT_TRUE(SetLanguage(QStringLiteral("de")));
  ASSERT_EQ(GetCmpText(Cmp::Continue), QStringLiteral("Fortsetzen"));

  EXPECT_TRUE(SetLanguage(QStringLiteral("it")));  // there is no Italian file
  EXPECT_EQ(InterfaceLanguage(), QStringLiteral("it"));
  EXPECT_EQ(GetCmpText(Cmp::Continue), QStringLiteral("Continue"));
  EXPECT_EQ(GetDlgText(Dlg::ErrorOccurredWhileLoadingSettings),
            QStringLiteral("An error occurred while loading settings from the ini file."));
  EXPECT_EQ(m_recaptions, 2);
}

TEST_F(LanguageSwitching, MalformedFileReportsAndKeepsTheTexts) {
  writeLanguage("de", germanPo);
  ASSERT_TRUE(SetLanguage(QStringLiteral("de")));
  writeLanguage("it", poHeader + "\nmsgid \"Continue\"\nmsgstr \"Continua\n");

  QString error;
  EXPECT_FALSE(SetLanguage(QStringLiteral("it"), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("Quillon.it.po"))) << error.toStdString();
  EXPECT_EQ(InterfaceLanguage(), QStringLiteral("it"));
  EXPECT_EQ(GetCmpText(Cmp::Continue), QStringLiteral("Fortsetzen"));  // unchanged
  EXPECT_EQ(m_recaptions, 2);
}

TEST_F(LanguageSwitching, LooksForFilesUnderTheProgramFolderOnly) {
  SetTranslationFolder({});
  const QString programFolder = QCoreApplication::applicationDirPath();
  EXPECT_EQ(TranslationFilePath(QStringLiteral("de")),
            programFolder + QStringLiteral("/languages/Quillon.de.po"));

  // A languages folder in the current directory is not looked at.
  QTemporaryDir elsewhere;
  writeFile(QDir(elsewhere.path()).filePath(QStringLiteral("languages/Quillon.de.po")), germanPo);
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
  ASSERT_FALSE(QFileInfo::exists(TranslationFilePath(QStringLiteral("de"))));
  EXPECT_TRUE(SetLanguage(QStringLiteral("de")));
  EXPECT_EQ(GetCmpText(Cmp::Continue), QStringLiteral("Continue"));
  QDir::setCurrent(previous);
}

TEST_F(LanguageSwitching, ShippedEnglishCatalogueGivesTheEnglishTexts) {
  const QString shipped = QStringLiteral(QUILLON_FIXTURES_DIR "/../../languages/Quillon.en.po");
  PoFile file;
  QString error;
  ASSERT_TRUE(ReadPoFile(shipped, file, error)) << error.toStdString();
  EXPECT_EQ(file.entries.size(), static_cast<size_t>(CmpTextCount + DlgTextCount + HlpTextCount));
  // Start from something else so that a text left alone would show.
  writeLanguage("de", germanPo);
  ASSERT_TRUE(SetLanguage(QStringLiteral("de")));
  ApplyTranslation(file);
  for (TextCatalogue catalogue : {TextCatalogue::Cmp, TextCatalogue::Dlg, TextCatalogue::Hlp}) {
    for (int n = 1; n <= CatalogueSize(catalogue); ++n) {
      QString current;
      switch (catalogue) {
        case TextCatalogue::Cmp:
          current = GetCmpText(n);
          break;
        case TextCatalogue::Dlg:
          current = GetDlgText(n);
          break;
        case TextCatalogue::Hlp:
          current = GetHlpText(n);
          break;
      }
      ASSERT_EQ(current, EnglishText(catalogue, n)) << TextIdentifier(catalogue, n).toStdString();
    }
  }
}

TEST_F(LanguageSwitching, IdentifierFirstThenEnglishTextThenEnglish) {
  // Cases, each on its own text:
  //  - rscmp10 "Save": named by a reference comment, while an entry with msgid "Save" says otherwise
  //  - rscmp9 "Save as": named only by msgctxt (upper-case module name)
  //  - rscmp7 "File": named by an identifier of no text (rscmp9999), found by its msgid
  //  - rscmp12 "Matroska": its named entry is fuzzy; another entry with msgid "Matroska" counts
  //  - rscmp13 "OGG/OGM": its named entry has an empty translation and no other entry: English
  //  - rscmp14 "multiAVCHD": two entries name it; the first wins
  //  - rsdlg3: reference with a line number
  writeLanguage("de", poHeader +
                          "\n#: qn_rs.rscmp10\nmsgid \"Save (old)\"\nmsgstr \"Sichern\"\n"
                          "\nmsgid \"Save\"\nmsgstr \"Speichern\"\n"
                          "\nmsgctxt \"QN_RS.RSCMP9\"\nmsgid \"whatever\"\nmsgstr \"Speichern unter\"\n"
                          "\n#: qn_rs.rscmp9999\nmsgid \"File\"\nmsgstr \"Datei\"\n"
                          "\n#: qn_rs.rscmp12\n#, fuzzy\nmsgid \"Matroska\"\nmsgstr \"Matroschka\"\n"
                          "\nmsgctxt \"x\"\nmsgid \"Matroska\"\nmsgstr \"Matroska (de)\"\n"
                          "\n#: qn_rs.rscmp13\nmsgid \"OGG/OGM\"\nmsgstr \"\"\n"
                          "\n#: qn_rs.rscmp14\nmsgid \"a\"\nmsgstr \"Erster\"\n"
                          "\n#: qn_rs.rscmp14\nmsgid \"b\"\nmsgstr \"Zweiter\"\n"
                          "\n#: qn_rs.rsdlg3:12\nmsgid \"c\"\nmsgstr \"Falsches Zeitformat\"\n");
  ASSERT_TRUE(SetLanguage(QStringLiteral("de")));
  EXPECT_EQ(GetCmpText(Cmp::Save), QStringLiteral("Sichern"));
  EXPECT_EQ(GetCmpText(Cmp::SaveAs), QStringLiteral("Speichern unter"));
  EXPECT_EQ(GetCmpText(Cmp::File), QStringLiteral("Datei"));
  EXPECT_EQ(GetCmpText(Cmp::Matroska), QStringLiteral("Matroska (de)"));
  EXPECT_EQ(GetCmpText(Cmp::OggOgm), QStringLiteral("OGG/OGM"));
  EXPECT_EQ(GetCmpText(Cmp::MultiAVCHD), QStringLiteral("Erster"));
  EXPECT_EQ(GetDlgText(Dlg::IncorrectTimeFormat), QStringLiteral("Falsches Zeitformat"));
  // Every caption "File" elsewhere in the catalogue follows the msgid match as well.
  for (int n = 1; n <= CmpTextCount; ++n) {
    if (EnglishText(TextCatalogue::Cmp, n) == QStringLiteral("File")) {
      EXPECT_EQ(GetCmpText(n), QStringLiteral("Datei")) << n;
    }
  }
}

// A translation read ahead serves the switch to its language only: a switch to another
// language reads its own file, a file changed after the read ahead of another language is read
// as it is now, and a bad file read ahead is reported as one read at the switch.
TEST_F(LanguageSwitching, AFileReadAheadServesTheSwitchToItsLanguageOnly) {
  writeLanguage("de", germanPo);
  writeLanguage("it", italianPo);
  PrefetchTranslation([] { return QStringLiteral("ger"); });
  EXPECT_TRUE(SetLanguage(QStringLiteral("de")));
  EXPECT_EQ(GetCmpText(Cmp::Continue), QStringLiteral("Fortsetzen"));

  PrefetchTranslation([] { return QStringLiteral("de"); });
  EXPECT_TRUE(SetLanguage(QStringLiteral("it")));
  EXPECT_EQ(GetCmpText(Cmp::Continue), QStringLiteral("Continua"));
  // What was read ahead is gone with that switch: the German file as it is now counts.
  writeLanguage("de", poHeader + "\nmsgctxt \"qn_rs.rscmp5\"\nmsgid \"Continue\"\nmsgstr \"Weiter\"\n");
  EXPECT_TRUE(SetLanguage(QStringLiteral("de")));
  EXPECT_EQ(GetCmpText(Cmp::Continue), QStringLiteral("Weiter"));

  writeLanguage("it", poHeader + "\nmsgid \"Continue\"\nmsgstr \"Continua\n");
  PrefetchTranslation([] { return QStringLiteral("ita"); });
  QString errorText;
  EXPECT_FALSE(SetLanguage(QStringLiteral("it"), &errorText));
  EXPECT_TRUE(errorText.contains(QStringLiteral("Quillon.it.po"))) << errorText.toStdString();
  EXPECT_EQ(GetCmpText(Cmp::Continue), QStringLiteral("Weiter"));  // unchanged
  EXPECT_EQ(InterfaceLanguage(), QStringLiteral("it"));
}

// A language without a file gives English also when its (missing) file was read ahead.
TEST_F(LanguageSwitching, AMissingFileReadAheadGivesEnglish) {
  writeLanguage("de", germanPo);
  ASSERT_TRUE(SetLanguage(QStringLiteral("de")));
  ASSERT_EQ(GetCmpText(Cmp::Continue), QStringLiteral("Fortsetzen"));
  PrefetchTranslation([] { return QStringLiteral("it"); });
  EXPECT_TRUE(SetLanguage(QStringLiteral("it")));
  EXPECT_EQ(GetCmpText(Cmp::Continue), QStringLiteral("Continue"));
}
