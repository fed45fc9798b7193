// The language-tag dialog worked as a user does: typed tags checked as they are typed and
// accepted, normalised or refused with the parser's message; tags built from the component
// lists and rows; the normalisation choices; the remembered bounds.
#include <QAction>
#include <QPushButton>
#include <QToolButton>

#include "headless/texts/LanguageSwitch.h"
#include "services/language/LanguageTagSettings.h"
#include "shell/app/AppCore.h"
#include "shell/language/LanguageTagService.h"
#include "shell/language/LanguageTagTestSupport.h"
#include "shell/settings/SettingsFrame.h"

namespace quillon::test {
namespace {

// Each test hands Ask a list of steps that work the open dialog and then checks the returned tag.
// What the steps see of the form is copied into local variables or checked inside the steps. The
// controls are found by their Qt object names, so renaming one in the dialog breaks these tests.
class LanguageTagDialogTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    dialogs = scriptDialogs();
  }
  // Shows the dialog through the service and answers it with the steps; returns the result.
  QString Ask(const QString &startTag, DialogSteps steps) {
    // The steps are queued first because ShowBCP47Dialog returns only after the dialog has been
    // worked and closed. For the same reason steps may capture the caller's locals by reference.
    // The result is empty unless the dialog was accepted.
    dialogs->modalAnswers.push_back(WorkTheDialog(std::move(steps)));
    ShowBCP47Dialog(startTag);
    return GetBCP47DialogResult();
  }
  static QPushButton *OK(TFormBCP47 &form) { return form.findChild<QPushButton *>(QStringLiteral("SpB_OK")); }
  static QAction *Item(TFormBCP47 &form, const char *name) {
    return form.findChild<QAction *>(QLatin1String(name));
  }
  ScriptedDialogs *dialogs = nullptr;
};

// One typed tag and what must come of it. The message is only a part of the status text, and
// accepted tags may carry a warning or a hint there too. A refused tag has an empty result,
// because Enter does not accept it.
struct TypedCase {
  const char *typed;
  bool accepted;
  const char *result;   // what Enter returns
  const char *message;  // shown in the status area
};

// Accepting a tag tidies its spelling but does not swap it for another form: GER-ch comes back as
// de-CH, with ger shortened and the region in capitals, while zh-yue comes back unchanged although
// the status names yue as its canonical form. The OK button and the Enter key must agree in each
// case.
TEST_F(LanguageTagDialogTest, TypedTagsAreCheckedAsTypedAndEnterAcceptsOnlyValidOnes) {
  const TypedCase cases[] = {
      {"de-ch", true, "de-CH", "The language tag is valid."},
      {"GER-ch", true, "de-CH", "The language tag is valid."},
      {"eng-US", true, "en-US", "The language tag is valid."},
      {"zh-yue", true, "zh-yue", "The corresponding canonical form is: yue."},
      {"yue", true, "yue", "The corresponding extended language subtags form is: zh-yue."},
      {"I-KLINGON", true, "i-klingon", "The grandfathered 'i-klingon' is deprecated."},
      {"en-Latn", true, "en-Latn", "The script 'Latn' should not be used for the language 'en'"},
      {"de-CH-1901", true, "de-CH-1901", "Suitable prefixes are: de."},
      {"x-my-Tag", true, "x-my-Tag", "The language tag is valid."},
      {"de_DE", false, "", "The value does not adhere to the general structure"},
      {"de-DE-", false, "", "The value does not adhere to the general structure"},
      {"", false, "", "The value does not adhere to the general structure"},
      {"de-UK", false, "", "The value 'UK' is not a valid ISO 3166-1 country code."},
      {"abcd", false, "", "Four-letter language codes are reserved"},
      {"ar-yue", false, "", "The extended language 'yue' can be used only with the prefix 'zh'."},
      {"de-1901-1901", false, "", "The variant '1901' occurs more than once."},
      {"de-a-bcd", false, "", "The value 'a' is not a registered IANA Extensions tag identifier."},
  };
  for (const TypedCase &c : cases) {
    SCOPED_TRACE(c.typed);
    QString status;
    bool okEnabled = false;
    const QString result = Ask(QString(), [&](TFormBCP47 &form) {
      // The status and the button are read before Enter is pressed, since an accepted tag closes
      // the dialog.
      TypeTag(form, QString::fromUtf8(c.typed));
      status = StatusTexts(form);
      okEnabled = OK(form)->isEnabled();
      QTest::keyClick(FreeInput(form), Qt::Key_Return);
    });
    EXPECT_EQ(okEnabled, c.accepted);
    EXPECT_TRUE(status.contains(QString::fromUtf8(c.message))) << status.toStdString();
    // Refused tags need both parts in the status, the general verdict at its start and the
    // particular reason after it.
    if (!c.accepted) {
      EXPECT_TRUE(status.startsWith(QLatin1String("The language tag is not valid."))) << status.toStdString();
    }
    EXPECT_EQ(result, QString::fromUtf8(c.result));
  }
}

TEST_F(LanguageTagDialogTest, StartTagIsValidatedAndCancelReturnsNothing) {
  QString status;
  const QString result = Ask(QString(), [&](TFormBCP47 &form) {
    status = StatusTexts(form);
    EXPECT_FALSE(OK(form)->isEnabled());
    // Entry 0 of a component list is the empty one, so without a start tag no component may be
    // set.
    for (const char *list : {"CoB_Language", "CoB_ExtLang", "CoB_Script", "CoB_Region", "CoB_Variants",
                             "CoB_Extensions", "CoB_Grandfathered"})
      EXPECT_EQ(List(form, list)->currentIndex(), 0) << list;
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("SpB_Cancel")), Qt::LeftButton);
  });
  // StatusTexts joins the lines of the status area with a line break, so this compares the whole
  // text, verdict and reason.
  EXPECT_EQ(status, QStringLiteral("The language tag is not valid.\nThe value does not adhere to the general "
                                   "structure of IETF BCP 47/RFC 5646 language tags."));
  EXPECT_TRUE(result.isEmpty());

  // A valid start tag sets the component lists; Escape leaves the result empty.
  QString language, region;
  // Escape returns nothing even though the start tag was valid. A caller therefore cannot take the
  // result for the unchanged start tag, and an empty result means cancelled.
  EXPECT_TRUE(Ask(QStringLiteral("de-CH"), [&](TFormBCP47 &form) {
                language = List(form, "CoB_Language")->currentText();
                region = List(form, "CoB_Region")->currentText();
                QTest::keyClick(FreeInput(form), Qt::Key_Escape);
              }).isEmpty());
  EXPECT_EQ(language, QStringLiteral("German (de,ger)"));
  EXPECT_EQ(region, QStringLiteral("Switzerland (CH)"));
  EXPECT_EQ(dialogs->modalShown, 2);
}

// Each choice in a list rewrites the input, so the text is checked after each step. The first row
// of a component has no number in its object name and the added rows count from 1, which makes
// CoB_Variants1 the second variant row.
TEST_F(LanguageTagDialogTest, TagIsBuiltFromTheComponentLists) {
  const QString result = Ask(QString(), [&](TFormBCP47 &form) {
    ChooseByTyping(form, "CoB_Language", QStringLiteral("German"));
    EXPECT_EQ(FreeInput(form)->text(), QStringLiteral("de"));
    ChooseByTyping(form, "CoB_Region", QStringLiteral("Switzerland"));
    EXPECT_EQ(FreeInput(form)->text(), QStringLiteral("de-CH"));

    // An added variant row adds nothing until a variant is chosen in it.
    const QString before = StatusTexts(form);
    QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("SpB_VariantsAdd")), Qt::LeftButton);
    // A failing ASSERT leaves only the steps and not the test, so the result is still compared at
    // the end.
    ASSERT_NE(List(form, "CoB_Variants1"), nullptr);
    EXPECT_EQ(FreeInput(form)->text(), QStringLiteral("de-CH"));
    EXPECT_EQ(StatusTexts(form), before);
    ChooseByTyping(form, "CoB_Variants1", QStringLiteral("Traditional"));
    EXPECT_EQ(FreeInput(form)->text(), QStringLiteral("de-CH-1901"));
    EXPECT_TRUE(StatusTexts(form).contains(QLatin1String("Suitable prefixes are: de.")));

    ChooseByTyping(form, "CoB_Extensions", QStringLiteral("Unicode"));
    // An extension letter without subtags would make the tag invalid, so it stays out until the
    // edit beside it has text.
    EXPECT_EQ(FreeInput(form)->text(), QStringLiteral("de-CH-1901"));  // no subtags yet
    QTest::keyClicks(form.findChild<QLineEdit *>(QStringLiteral("Edt_Extensions")),
                     QStringLiteral("co-phonebk"));
    QTest::keyClicks(form.findChild<QLineEdit *>(QStringLiteral("Edt_PrivateUse")), QStringLiteral("Abc"));
    // The parts follow the order BCP 47 asks for, with variant, extension and private use last,
    // whatever order they were filled in. The private part keeps its capital letter.
    EXPECT_EQ(FreeInput(form)->text(), QStringLiteral("de-CH-1901-u-co-phonebk-x-Abc"));

    // Deleting the variant row takes its variant out of the tag.
    QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("SpB_VariantsDel1")), Qt::LeftButton);
    EXPECT_EQ(FreeInput(form)->text(), QStringLiteral("de-CH-u-co-phonebk-x-Abc"));
    QTest::mouseClick(OK(form), Qt::LeftButton);
  });
  EXPECT_EQ(result, QStringLiteral("de-CH-u-co-phonebk-x-Abc"));
}

TEST_F(LanguageTagDialogTest, TypedTagFillsTheComponentRowsAndAGrandfatheredTagStandsAlone) {
  // The tag has two variants, two extensions and two private subtags, so each of these components
  // needs a second row. The t extension fills the first extension row and u the second, which is
  // why cd is looked for in Edt_Extensions1.
  Ask(QStringLiteral("sl-rozaj-biske-t-ab-u-cd-x-one-two"), [&](TFormBCP47 &form) {
    EXPECT_EQ(List(form, "CoB_Variants")->currentText(), QStringLiteral("Resian, Resianic, Rezijan (rozaj)"));
    EXPECT_NE(List(form, "CoB_Variants1"), nullptr);
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("Edt_Extensions1"))->text(), QStringLiteral("cd"));
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("Edt_PrivateUse1"))->text(), QStringLiteral("two"));
    // Two extension rows are the limit, so no third can be added.
    EXPECT_FALSE(form.findChild<QToolButton *>(QStringLiteral("SpB_ExtensionsAdd"))->isEnabled());

    // A grandfathered tag replaces the tag; the empty entry brings back the components.
    TypeTag(form, QStringLiteral("de"));
    // Typing a plain de must also take away the rows that the longer tag had added.
    EXPECT_EQ(List(form, "CoB_Variants1"), nullptr);
    ChooseByTyping(form, "CoB_Grandfathered", QStringLiteral("Default"));
    EXPECT_EQ(FreeInput(form)->text(), QStringLiteral("i-default"));
    // Home selects the empty first entry. The language list still holds de underneath, so the
    // input returns to it and not to an empty tag.
    QTest::keyClick(List(form, "CoB_Grandfathered"), Qt::Key_Home);
    EXPECT_EQ(FreeInput(form)->text(), QStringLiteral("de"));
  });
}

TEST_F(LanguageTagDialogTest, RowsStopAtTheirLimits) {
  Ask(QString(), [&](TFormBCP47 &form) {
    auto *addVariant = form.findChild<QToolButton *>(QStringLiteral("SpB_VariantsAdd"));
    auto *addExtension = form.findChild<QToolButton *>(QStringLiteral("SpB_ExtensionsAdd"));
    // The dialog opens with one extension row, so a single click reaches the limit of two.
    QTest::mouseClick(addExtension, Qt::LeftButton);
    EXPECT_FALSE(addExtension->isEnabled());
    // Counting starts at 1 because the first row is there already. The last row added is number
    // 99, which makes 100 rows with the unnumbered one.
    for (int row = 1; row < TFormBCP47::MaxVariantRows; ++row) {
      ASSERT_TRUE(addVariant->isEnabled()) << row;
      QTest::mouseClick(addVariant, Qt::LeftButton);
    }
    EXPECT_FALSE(addVariant->isEnabled());
    EXPECT_NE(List(form, "CoB_Variants99"), nullptr);
    QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("SpB_VariantsDel50")), Qt::LeftButton);
    EXPECT_TRUE(addVariant->isEnabled());
    // The rows behind a deleted one move up: after row 50 goes, 51 to 99 become 50 to 98, and the
    // name with 99 is free for the next row.
    EXPECT_EQ(List(form, "CoB_Variants99"), nullptr);
  });
}

// The deprecated code iw is not in the default list, so the dialog puts in an entry for it at
// index 1, right after the empty one. The entry lasts only while it is needed: choosing Italian
// removes it and the count drops by one.
TEST_F(LanguageTagDialogTest, ValueTheListDoesNotOfferIsShownAsAnExtraEntry) {
  Ask(QStringLiteral("iw"), [&](TFormBCP47 &form) {
    QComboBox *languages = List(form, "CoB_Language");
    const int count = languages->count();
    EXPECT_EQ(languages->currentIndex(), 1);
    EXPECT_EQ(languages->currentText(), QStringLiteral("Hebrew (iw)"));
    ChooseByTyping(form, "CoB_Language", QStringLiteral("Italian"));
    EXPECT_EQ(FreeInput(form)->text(), QStringLiteral("it"));
    EXPECT_EQ(languages->count(), count - 1);
    EXPECT_EQ(languages->findText(QStringLiteral("Hebrew (iw)")), -1);
  });
  // With deprecated codes and codes outside ISO 639-2 allowed the list has the row itself.
  SetIETFOldCodes(true);
  SetUseISO639_3_and_5(true);
  Ask(QStringLiteral("iw"), [&](TFormBCP47 &form) {
    QComboBox *languages = List(form, "CoB_Language");
    EXPECT_EQ(languages->currentText(), QStringLiteral("Hebrew (iw)"));
    // An index this high rules out the extra entry at 1 and the favourites at the head of the
    // list, so the row found is the list's own.
    EXPECT_GT(languages->currentIndex(), 7);
  });
}

TEST_F(LanguageTagDialogTest, NormalisationOnceAndAlways) {
  // Once: the canonical form goes into the input and is returned, for this OK only.
  EXPECT_EQ(Ask(QString(),
                [&](TFormBCP47 &form) {
                  TypeTag(form, QStringLiteral("zh-yue"));
                  ASSERT_TRUE(Item(form, "Mit_CanonicalOnce")->isEnabled());
                  // zh-yue is already the extended language form, so only the change to the
                  // canonical form is on offer.
                  EXPECT_FALSE(Item(form, "Mit_ExtLangOnce")->isEnabled());
                  Item(form, "Mit_CanonicalOnce")->trigger();
                  EXPECT_EQ(FreeInput(form)->text(), QStringLiteral("yue"));
                  QTest::mouseClick(OK(form), Qt::LeftButton);
                }),
            QStringLiteral("yue"));
  // The same tag in a new dialog comes back unchanged, which proves that the choice before was not
  // kept.
  EXPECT_EQ(Ask(QString(),
                [&](TFormBCP47 &form) {
                  TypeTag(form, QStringLiteral("zh-yue"));
                  QTest::mouseClick(OK(form), Qt::LeftButton);
                }),
            QStringLiteral("zh-yue"));

  // Always: chosen in the menu, kept as a setting and applied on every OK.
  EXPECT_EQ(Ask(QString(),
                [&](TFormBCP47 &form) {
                  TypeTag(form, QStringLiteral("iw"));
                  // Choosing the permanent setting also converts the tag already typed, so he
                  // stands in the input before OK is pressed.
                  Item(form, "Mit_CanonicalAuto")->trigger();
                  EXPECT_EQ(FreeInput(form)->text(), QStringLiteral("he"));
                  QTest::mouseClick(OK(form), Qt::LeftButton);
                }),
            QStringLiteral("he"));
  // The setting is 1 for the canonical form and 2 for the extended language form, as the last case
  // below shows by turning yue into zh-yue.
  EXPECT_EQ(GetNormalizationAuto(), 1);
  EXPECT_EQ(Ask(QString(),
                [&](TFormBCP47 &form) {
                  EXPECT_TRUE(Item(form, "Mit_CanonicalAuto")->isChecked());
                  // The menu is not touched this time. The stored setting alone turns sgn-BR into
                  // bzs, and Enter applies it just as the OK button does.
                  TypeTag(form, QStringLiteral("sgn-BR"));
                  QTest::keyClick(FreeInput(form), Qt::Key_Return);
                }),
            QStringLiteral("bzs"));
  SetNormalizationAuto(2);
  EXPECT_EQ(
      Ask(QStringLiteral("yue"), [&](TFormBCP47 &form) { QTest::mouseClick(OK(form), Qt::LeftButton); }),
      QStringLiteral("zh-yue"));
}

// A tag that cannot be parsed has no canonical form, so choosing one must leave the text and its
// error message standing. The choice itself is still stored for later tags.
TEST_F(LanguageTagDialogTest, ChoosingANormalisationKeepsAnInvalidTypedTag) {
  Ask(QString(), [&](TFormBCP47 &form) {
    TypeTag(form, QStringLiteral("de-UK"));
    Item(form, "Mit_CanonicalAuto")->trigger();
    EXPECT_EQ(FreeInput(form)->text(), QStringLiteral("de-UK"));
    EXPECT_TRUE(StatusTexts(form).contains(QLatin1String("'UK'")));
  });
  EXPECT_EQ(GetNormalizationAuto(), 1);
}

TEST_F(LanguageTagDialogTest, BoundsAreRememberedAndWritten) {
  EXPECT_EQ(GetBCP47FormLeft(), 200);
  EXPECT_EQ(GetBCP47FormWidth(), 600);
  Ask(QStringLiteral("en"), [&](TFormBCP47 &form) {
    EXPECT_EQ(form.width(), 600);
    EXPECT_EQ(form.height(), 510);
    // All four values are changed from their defaults, so none of the checks below can pass on an
    // old value.
    form.move(260, 240);
    form.resize(720, 560);
    QTest::mouseClick(OK(form), Qt::LeftButton);
  });
  EXPECT_EQ(GetBCP47FormLeft(), 260);
  EXPECT_EQ(GetBCP47FormTop(), 240);
  EXPECT_EQ(GetBCP47FormWidth(), 720);
  EXPECT_EQ(GetBCP47FormHeight(), 560);
  ASSERT_TRUE(WriteSettings());
  const QString text = QString::fromUtf8(readFile(ProgramFolders().SettingsFile));
  // The four lines must follow the section heading directly and in this order, with the height
  // before the width.
  EXPECT_TRUE(text.contains(
      QLatin1String("[BCP47]\r\nFormLeft=260\r\nFormTop=240\r\nFormHeight=560\r\nFormWidth=720\r\n")))
      << text.toStdString();
}

// Changing an option refills the lists while the dialog is open. The chosen entries and the tag
// must survive each refill, so the lists are read again after each change and the input is
// compared at the end.
TEST_F(LanguageTagDialogTest, OptionsRefillTheListsOfAnOpenDialog) {
  Ask(QStringLiteral("de-CH"), [&](TFormBCP47 &form) {
    QComboBox *languages = List(form, "CoB_Language");
    const int all = languages->count();
    SetLanguagesOftenOnly(true);
    // One empty entry plus one for each favourite language.
    EXPECT_EQ(languages->count(), 1 + LanguageFavs().size());
    SetLanguagesOftenOnly(false);
    EXPECT_EQ(languages->count(), all);
    SetUseISO639_3_and_5(true);
    EXPECT_GT(languages->count(), 8000);
    SetCodesAtFirstPlace(true);
    EXPECT_EQ(languages->currentText(), QStringLiteral("de,ger German"));
    EXPECT_EQ(List(form, "CoB_Region")->currentText(), QStringLiteral("CH Switzerland"));
    SetLanguageFavs(QStringLiteral("gsw,xx"));
    // The first favourite stands right after the empty entry. The list is still in codes-first
    // order from the change above, so the text begins with gsw.
    EXPECT_EQ(languages->itemText(1), QStringLiteral("gsw Swiss German, Alemannic, Alsatian"));
    EXPECT_EQ(FreeInput(form)->text(), QStringLiteral("de-CH"));
  });
}

// The texts hold letters outside ASCII and are compared through fromUtf8. Reading them as Latin-1
// would break the German and Italian words.
struct ShippedLanguageCase {
  const char *language;
  const char *languageLabel;
  const char *undetermined;  // the entry of "und" in the language list
  const char *refusal;       // the parser's word on "de-UK"
};

// The translations that ship beside the program speak in the dialog as soon as the interface
// language is chosen: its captions, the parser's messages and the one translated language name.
TEST_F(LanguageTagDialogTest, ShippedTranslationsSpeakTheInterfaceLanguage) {
  const ShippedLanguageCase cases[] = {
      {"de", "Sprache:", "Unbestimmt (und)", "Der Wert 'UK' ist kein gültiger ISO-3166-1-Ländercode."},
      {"it", "Lingua:", "Indeterminata (und)", "Il valore 'UK' non è un codice di paese ISO 3166-1 valido."},
  };
  // The folder has to be set before the first switch, because the translations are read from it
  // when the language changes.
  SetTranslationFolder(QStringLiteral(QUILLON_FIXTURES_DIR "/../../languages"));
  const auto switchTo = [](const char *language) {
    const GettextReadScope reading;
    SetLanguage(QString::fromLatin1(language));
    // The dialog is kept between uses, so a language change must also re-caption the one that
    // exists. Without this call the Italian pass would meet the captions of the German one.
    TranslateBCP47Form();
  };
  for (const ShippedLanguageCase &c : cases) {
    SCOPED_TRACE(c.language);
    switchTo(c.language);
    // Each text must differ from its English wording, so one left without a translation fails here
    // under its own name.
    for (Bcp47Text id : Bcp47Texts())
      EXPECT_NE(Bcp47TextOf(id), Bcp47EnglishText(id)) << Bcp47TextName(id).toStdString();
    QString label, undetermined, status;
    const GettextReadScope reading;  // the dialog, made on first use, reads the translations
    Ask(QString(), [&](TFormBCP47 &form) {
      label = form.findChild<QLabel *>(QStringLiteral("Lbl_Language"))->text();
      QComboBox *languages = List(form, "CoB_Language");
      for (int i = 0; i < languages->count(); ++i) {
        // The entry is found by its code at the end, since the name in front of it is what is
        // being tested.
        if (languages->itemText(i).endsWith(QLatin1String("(und)")))
          undetermined = languages->itemText(i);
      }
      TypeTag(form, QStringLiteral("de-UK"));
      status = StatusTexts(form);
    });
    EXPECT_EQ(label, QString::fromUtf8(c.languageLabel));
    EXPECT_EQ(undetermined, QString::fromUtf8(c.undetermined));
    EXPECT_TRUE(status.contains(QString::fromUtf8(c.refusal))) << status.toStdString();
  }
  // The language and the folder hold for the whole program, so both are put back before other
  // tests run.
  switchTo("en");
  SetTranslationFolder(QString());
}

}  // namespace
}  // namespace quillon::test
