// The language boxes of the main window and the language settings of the settings page: boxes
// filled from the favourite tags, the five selectors with their clickable labels, the "Often
// used" sheet and the track-language preselection.
#include <QCheckBox>
#include <QPushButton>

#include "editors/matroska/MatroskaOptions.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/language/LanguageTagSettings.h"
#include "services/mkvtools/menu/MenuSettings.h"
#include "shell/app/AppCore.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/language/LanguageSettingsSheet.h"
#include "shell/language/LanguageTagTestSupport.h"
#include "shell/settings/SettingsFrame.h"

namespace quillon::test {
namespace {

// Drives the settings page as a user does: a test queues the answers of the coming dialogs, fills
// the boxes and lists, clicks, and then compares the shown entries with the stored options. Most
// tests fill in the same order, FillLanguageComboBoxes first and FillLanguageSettingsControls
// second, because the second call selects a stored tag in a box the first has filled.
class LanguageSettingsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    SetMainWindow(&window());
    dialogs = scriptDialogs();
  }
  // Looks a control up by its object name. A wrong name is recorded as a failure, yet the null
  // pointer is still returned, since a gtest ASSERT cannot leave a function that returns a value.
  // Without a template argument it gives a plain QWidget, enough for isEnabled().
  template <class T = QWidget>
  T *comp(const char *name) {
    T *found = window().comp<T>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QComboBox *box(const char *name) { return comp<QComboBox>(name); }
  TLanguageListView *list(const char *name) { return comp<TLanguageListView>(name); }
  // The tag behind each entry, in box order. An entry that names no language gives an empty
  // string, so a box holding "--- All ---" and de-CH reads as "" and "de-CH".
  static QStringList Tags(QComboBox *box) {
    QStringList tags;
    for (int i = 0; i < box->count(); ++i) tags.append(LanguageTagOfEntry(box, i));
    return tags;
  }
  static QStringList Captions(QComboBox *box) {
    QStringList captions;
    for (int i = 0; i < box->count(); ++i) captions.append(box->itemText(i));
    return captions;
  }
  static QStringList Captions(QTreeWidget *list) {
    QStringList captions;
    for (int i = 0; i < list->topLevelItemCount(); ++i) captions.append(list->topLevelItem(i)->text(0));
    return captions;
  }
  // The next language-tag dialog answers with a typed tag (an empty text: cancelled).
  void AnswerTag(const QString &tag, QString *startTag = nullptr) {
    // The steps only run once a dialog is shown, so the answer must be queued before the click
    // that opens it. The tag is captured by value, but startTag is a pointer whose target has to
    // live until that dialog has closed.
    dialogs->modalAnswers.push_back(WorkTheDialog([tag, startTag](TFormBCP47 &form) {
      if (startTag)
        *startTag = FreeInput(form)->text();
      if (tag.isEmpty())
        return;
      TypeTag(form, tag);
      QTest::keyClick(FreeInput(form), Qt::Key_Return);
    }));
  }
  void ClickLabel(const char *label, Qt::MouseButton button) {
    QTest::mouseClick(comp<QLabel>(label), button, Qt::NoModifier, QPoint(3, 3));
  }
  // Set anew for each test in SetUp. Answers are queued in modalAnswers, and modalShown counts the
  // dialogs that really came up.
  ScriptedDialogs *dialogs = nullptr;
};

TEST_F(LanguageSettingsTest, BoxesAreFilledFromTheFavouriteTagsWhenTheSettingsAreRead) {
  // The third favourite cannot be resolved to a language name. It has to survive the reading in
  // its place, so the tags and the captions below both end with it.
  writeFile(ProgramFolders().SettingsFile,
            "[Quillon]\r\n[BCP47]\r\nLangIETFFavs=fr,de-CH,xx-invalid-tag\r\n");
  ASSERT_TRUE(ReadSettings().isEmpty());
  // The pages built later take the favourites as they are built.
  buildEveryPage();
  QComboBox *names = box("CBE_ChapSet_Matroska_ChapterNamesLangIETF");
  EXPECT_EQ(Tags(names), (QStringList{"fr", "de-CH", "xx-invalid-tag"}));
  // An unreadable favourite keeps its tag as caption rather than an empty entry.
  EXPECT_EQ(Captions(names), (QStringList{"French (fr)", "German (de-CH)", "xx-invalid-tag"}));
  EXPECT_EQ(names->currentIndex(), 0);
  // Boxes that keep a stored value are left without a selection until the page is filled.
  EXPECT_EQ(Tags(box("CBE_Set_Disc2mkv_LngIETF")), (QStringList{"fr", "de-CH", "xx-invalid-tag"}));
  EXPECT_EQ(box("CBE_Set_Disc2mkv_LngIETF")->currentIndex(), -1);
  // Unlike the box checked just before, this one starts on its first entry, so an empty selection
  // is not the rule for each box of the settings.
  EXPECT_EQ(box("CBE_Set_MkT_TagsAutoSimpleTagLngIETF")->currentIndex(), 0);
}

// SelectLanguageTagInComboBox returns the index of the tag's entry, appending one if the tag is
// missing, and its last argument decides whether that entry becomes current. An empty tag gives -1
// and adds nothing, which is why de-CH then lands at index 1.
TEST_F(LanguageSettingsTest, SelectAndMarkTagsInABox) {
  QComboBox box;
  box.addItem(QStringLiteral("--- All ---"));
  EXPECT_EQ(SelectLanguageTagInComboBox(&box, QString(), true), -1);
  EXPECT_EQ(SelectLanguageTagInComboBox(&box, QStringLiteral("de-CH"), false), 1);
  EXPECT_EQ(box.itemText(1), QStringLiteral("German (de-CH)"));
  // Qt makes the first item added to an empty box current, and selecting with false leaves that
  // alone.
  EXPECT_EQ(box.currentIndex(), 0);
  EXPECT_EQ(SelectLanguageTagInComboBox(&box, QStringLiteral("DE-ch"), true), 1);  // any case
  EXPECT_EQ(box.currentIndex(), 1);
  // The tag DE-ch found the existing de-CH entry, so no third entry appeared.
  EXPECT_EQ(box.count(), 2);

  // The missing fr is appended as entry 2 while de-CH keeps entry 1. The selection moves from
  // de-CH to fr, the tag named first in the list that is passed.
  MarkLanguageTagsInComboBox(&box, {QStringLiteral("fr"), QStringLiteral("de-CH")}, false, 1);
  EXPECT_EQ(Tags(&box), (QStringList{"", "de-CH", "fr"}));
  EXPECT_EQ(box.currentIndex(), 2);
  // With no tags to mark, the selection falls back to the fixed entry at index 0.
  MarkLanguageTagsInComboBox(&box, {}, true, 1);
  EXPECT_EQ(box.currentIndex(), 0);
}

TEST_F(LanguageSettingsTest, PageFillShowsTheFavouritesTheOptionsAndTheSelectorSettings) {
  // The unknown code nope lies between two known ones, so the check shows that dropping it keeps
  // the order of the others. The regions are given as a lower-case letter code and as a number,
  // and both must find their names.
  SetLanguageFavs(QStringLiteral("de,nope,gsw"));
  SetRegionFavs(QStringLiteral("ch,419"));
  // The options are set before the controls are filled, because filling is what carries them into
  // the selector and the list.
  Disc2mkvSettings().LngIETF_Chaps_Tags = QStringLiteral("pt-BR");
  Disc2mkvSettings().PreSelectLangsIETF = {QStringLiteral("en"), QStringLiteral("de")};
  FillLanguageComboBoxes();
  FillLanguageSettingsControls(&window());

  EXPECT_EQ(Captions(list("LiV_Set_GUI_OftSelect_LangIETF_Favs")),
            (QStringList{"English (en)", "German (de)", "Italian (it)"}));
  EXPECT_EQ(Captions(list("LiV_Set_GUI_OftSelect_LngOften")),
            (QStringList{"German (de,ger)", "Swiss German, Alemannic, Alsatian (gsw)"}));
  EXPECT_EQ(LanguageFavs(), (QStringList{"de", "gsw"}));  // unknown codes are dropped
  EXPECT_EQ(Captions(list("LiV_Set_GUI_OftSelect_RegionsOften")),
            (QStringList{"Switzerland (CH)", "Latin America and the Caribbean (419)"}));
  EXPECT_EQ(Captions(list("LiV_Set_Disc2mkv_PreSelLangs")), (QStringList{"English (en)", "German (de)"}));
  // The preselection option is not switched on in this test, so its list shows the stored
  // languages but stays disabled.
  EXPECT_FALSE(comp("LiV_Set_Disc2mkv_PreSelLangs")->isEnabled());
  QComboBox *disc = box("CBE_Set_Disc2mkv_LngIETF");
  // The favourites are en, de and it, so pt-BR needs an entry of its own before it can be
  // selected. Its caption names the language alone and leaves the region to the tag in brackets.
  EXPECT_EQ(LanguageTagOfEntry(disc, disc->currentIndex()), QStringLiteral("pt-BR"));
  EXPECT_EQ(disc->currentText(), QStringLiteral("Portuguese (pt-BR)"));
  EXPECT_EQ(comp<QLabel>("Lbl_Set_Disc2mkv_Lng")->text(),
            QStringLiteral("Language for chapter names, SimpleTags and external subtitles"));
  EXPECT_EQ(Disc2mkvSettings().LngIETF_Chaps_Tags, QStringLiteral("pt-BR"));  // filling stores nothing
}

TEST_F(LanguageSettingsTest, SelectorLabelsOpenTheDialogAndMiddleClickDeletes) {
  FillLanguageComboBoxes();
  FillLanguageSettingsControls(&window());
  QComboBox *disc = box("CBE_Set_Disc2mkv_LngIETF");

  AnswerTag(QStringLiteral("fr-ca"));
  ClickLabel("Lbl_Set_Disc2mkv_Lng", Qt::LeftButton);
  // The dialog hands back the tag in its usual letter case, so the typed fr-ca is stored as fr-CA.
  // It becomes the fourth entry, behind the three favourites.
  EXPECT_EQ(Disc2mkvSettings().LngIETF_Chaps_Tags, QStringLiteral("fr-CA"));
  EXPECT_EQ(Tags(disc), (QStringList{"en", "de", "it", "fr-CA"}));

  // Right: the selected tag is the template; cancelled changes nothing.
  QString startTag;
  // The start tag is read while the dialog is open, so it is only filled in by the right click
  // that follows.
  AnswerTag(QString(), &startTag);
  ClickLabel("Lbl_Set_Disc2mkv_Lng", Qt::RightButton);
  EXPECT_EQ(startTag, QStringLiteral("fr-CA"));
  EXPECT_EQ(Disc2mkvSettings().LngIETF_Chaps_Tags, QStringLiteral("fr-CA"));

  // Middle: the last entry goes, the new last one is selected and stored; a favourite stays.
  ClickLabel("Lbl_Set_Disc2mkv_Lng", Qt::MiddleButton);
  EXPECT_EQ(Tags(disc), (QStringList{"en", "de", "it"}));
  EXPECT_EQ(Disc2mkvSettings().LngIETF_Chaps_Tags, QStringLiteral("it"));
  ClickLabel("Lbl_Set_Disc2mkv_Lng", Qt::MiddleButton);
  EXPECT_EQ(Tags(disc), (QStringList{"en", "de", "it"}));
  // The left and the right click each showed a dialog, the two middle clicks none.
  EXPECT_EQ(dialogs->modalShown, 2);

  // Choosing an entry stores it; each selector stores into its feature's options.
  disc->setFocus();
  // The selection stands on it, the third entry, so one step up reaches de.
  QTest::keyClick(disc, Qt::Key_Up);
  EXPECT_EQ(Disc2mkvSettings().LngIETF_Chaps_Tags, QStringLiteral("de"));
  AnswerTag(QStringLiteral("sv"));
  ClickLabel("Lbl_Set_QNs_MatroskaAutoChapLng", Qt::LeftButton);
  EXPECT_EQ(MatroskaOptions().autoChapLangIETF, QStringLiteral("sv"));
  AnswerTag(QStringLiteral("fi"));
  ClickLabel("Lbl_Set_MkT_Menu_Lng", Qt::LeftButton);
  EXPECT_EQ(MenuSettings().LngIETF_Chaps_Tags, QStringLiteral("fi"));
}

TEST_F(LanguageSettingsTest, NewFavouriteTagGoesIntoEveryBoxKeepingItsSelection) {
  FillLanguageComboBoxes();
  FillLanguageSettingsControls(&window());
  QComboBox *names = box("CBE_ChapSet_Matroska_ChapterNamesLangIETF");
  QComboBox *disc = box("CBE_Set_Disc2mkv_LngIETF");
  // The box now holds en, de, it, ja with ja current at index 3, which is where the next favourite
  // will go in.
  SelectLanguageTagInComboBox(names, QStringLiteral("ja"), true);  // an entry after the favourites
  disc->setCurrentIndex(2);

  AnswerTag(QStringLiteral("es-419"));
  QTest::mouseClick(comp<QToolButton>("SpB_Set_GUI_OftSelect_LangIETF_FavsAdd"), Qt::LeftButton);
  EXPECT_EQ(LangIETFFavs(), (QStringList{"en", "de", "it", "es-419"}));
  EXPECT_EQ(Captions(list("LiV_Set_GUI_OftSelect_LangIETF_Favs")).last(),
            QStringLiteral("Spanish, Castilian (es-419)"));
  // The new favourite takes index 3 and pushes ja to 4. The selection has to follow the tag and
  // not the index, otherwise it would now stand on es-419.
  EXPECT_EQ(Tags(names), (QStringList{"en", "de", "it", "es-419", "ja"}));
  EXPECT_EQ(LanguageTagOfEntry(names, names->currentIndex()), QStringLiteral("ja"));
  EXPECT_EQ(LanguageTagOfEntry(disc, disc->currentIndex()), QStringLiteral("it"));

  // A favourite that is already there adds nothing anywhere.
  AnswerTag(QStringLiteral("DE"));
  // DE matches the favourite de whatever its case, so the favourites stay at four and the box at
  // five, ja included.
  QTest::mouseClick(comp<QToolButton>("SpB_Set_GUI_OftSelect_LangIETF_FavsAdd"), Qt::LeftButton);
  EXPECT_EQ(LangIETFFavs().size(), 4);
  EXPECT_EQ(names->count(), 5);

  // Deleting takes it out of the list; the boxes keep their entries until they are refilled.
  list("LiV_Set_GUI_OftSelect_LangIETF_Favs")->selectRow(1);
  QTest::mouseClick(comp<QToolButton>("SpB_Set_GUI_OftSelect_LangIETF_FavsDel"), Qt::LeftButton);
  EXPECT_EQ(LangIETFFavs(), (QStringList{"en", "it", "es-419"}));
  // Row 1 was de. After the deletion it moves up into row 1 and is selected, so the selection does
  // not vanish with the deleted row.
  EXPECT_EQ(list("LiV_Set_GUI_OftSelect_LangIETF_Favs")->selectedRow(), 1);
  EXPECT_EQ(names->count(), 5);
}

TEST_F(LanguageSettingsTest, CodesFirstChangesEveryLanguageTextAtOnce) {
  FillLanguageComboBoxes();
  FillLanguageSettingsControls(&window());
  // Nothing is refilled by the test after this click, so the new texts must come from the option
  // itself. "English (en)" turns into "en English", and the rows with two codes turn into "en,eng
  // English".
  QTest::mouseClick(comp<QCheckBox>("ChB_Set_GUI_OftSelect_IETFCodesFirst"), Qt::LeftButton);
  EXPECT_TRUE(GetCodesAtFirstPlace());
  EXPECT_EQ(Captions(box("CBE_ChapSet_Matroska_ChapterNamesLangIETF")),
            (QStringList{"en English", "de German", "it Italian"}));
  EXPECT_EQ(Captions(box("CBE_Set_MkT_Menu_LngIETF")).first(), QStringLiteral("en English"));
  EXPECT_EQ(Captions(list("LiV_Set_GUI_OftSelect_LangIETF_Favs")).first(), QStringLiteral("en English"));
  EXPECT_EQ(Captions(list("LiV_Set_GUI_OftSelect_LngOften")).first(), QStringLiteral("en,eng English"));
  EXPECT_EQ(Captions(list("LiV_Set_GUI_OftSelect_RegionsOften")).first(), QStringLiteral("US United States"));
  EXPECT_EQ(Captions(list("LiV_Set_Disc2mkv_PreSelLangs")).first(), QStringLiteral("en English"));
}

TEST_F(LanguageSettingsTest, CodeEditsAddFavouriteLanguagesAndRegions) {
  FillLanguageComboBoxes();
  FillLanguageSettingsControls(&window());
  QLineEdit *code = comp<TLabeledEdit>("LaE_Set_GUI_OftSelect_LngCode")->edit();
  auto *add = comp<QToolButton>("SpB_Set_GUI_OftSelect_LngCodeAdd");
  EXPECT_FALSE(add->isEnabled());

  // ISO 639-2 has two codes for German, deu and ger. Typing deu must find the language although
  // its row shows ger.
  QTest::keyClicks(code, QStringLiteral("deu"));
  EXPECT_TRUE(add->isEnabled());
  EXPECT_EQ(add->text(), QStringLiteral("German (de,ger)"));
  QTest::mouseClick(add, Qt::LeftButton);  // German is a favourite already: its row is selected
  EXPECT_EQ(LanguageFavs(), (QStringList{"en", "de", "fr", "it", "es", "zh"}));
  EXPECT_EQ(list("LiV_Set_GUI_OftSelect_LngOften")->selectedRow(), 1);

  code->clear();
  QTest::keyClicks(code, QStringLiteral("xyz"));
  // An unknown code disables the button and clears its text, so the German found before cannot be
  // added by mistake.
  EXPECT_FALSE(add->isEnabled());
  EXPECT_TRUE(add->text().isEmpty());
  code->clear();
  QTest::keyClicks(code, QStringLiteral("swe"));
  QTest::mouseClick(add, Qt::LeftButton);
  // The three-letter swe is stored as its two-letter form sv. It is the seventh favourite, hence
  // row 6 counted from zero.
  EXPECT_EQ(LanguageFavs().last(), QStringLiteral("sv"));
  EXPECT_EQ(FavouriteLanguageRows().size(), 7);  // handed to the dialog
  EXPECT_EQ(list("LiV_Set_GUI_OftSelect_LngOften")->selectedRow(), 6);

  QLineEdit *region = comp<TLabeledEdit>("LaE_Set_GUI_OftSelect_RegionCode")->edit();
  QTest::keyClicks(region, QStringLiteral("che"));
  QTest::mouseClick(comp<QToolButton>("SpB_Set_GUI_OftSelect_RegionCodeAdd"), Qt::LeftButton);
  // The added region is stored as the two-letter CH, while the two that were there keep their
  // lower-case spelling.
  EXPECT_EQ(RegionFavs(), (QStringList{"us", "de", "CH"}));

  // A right click deletes a favourite language.
  TLanguageListView *often = list("LiV_Set_GUI_OftSelect_LngOften");
  // The view must be shown before visualItemRect gives a usable rectangle. That rectangle is in
  // viewport coordinates, so the click goes to the viewport and not to the list itself.
  often->show();
  const QRect first = often->visualItemRect(often->topLevelItem(0));
  QTest::mouseClick(often->viewport(), Qt::RightButton, Qt::NoModifier, first.center());
  EXPECT_EQ(LanguageFavs().first(), QStringLiteral("de"));
  EXPECT_EQ(FavouriteLanguageRows().size(), 6);
}

TEST_F(LanguageSettingsTest, OptionBoxesSetTheirOptionOnly) {
  FillLanguageComboBoxes();
  FillLanguageSettingsControls(&window());
  QTest::mouseClick(comp<QCheckBox>("ChB_Set_GUI_OftSelect_RegionsOftenOnly"), Qt::LeftButton);
  EXPECT_TRUE(GetRegionsOftenOnly());
  // The often-only options for regions and for languages are separate, and ticking the first must
  // not set the second.
  EXPECT_FALSE(GetLanguagesOftenOnly());
  QTest::mouseClick(comp<QCheckBox>("ChB_Set_GUI_OftSelect_LngISO3_5"), Qt::LeftButton);
  EXPECT_TRUE(GetUseISO639_3_and_5());
  QTest::mouseClick(comp<QCheckBox>("ChB_Set_GUI_OftSelect_IETFOldCodes"), Qt::LeftButton);
  EXPECT_TRUE(GetIETFOldCodes());
}

TEST_F(LanguageSettingsTest, PreselectionSwitchesItsControlsAndTakesLanguagesFromTheDialog) {
  // Set before the fill, which reads it to decide whether the list is enabled.
  Disc2mkvSettings().UsePreSelectLangs = true;
  FillLanguageComboBoxes();
  FillLanguageSettingsControls(&window());
  TLanguageListView *languages = list("LiV_Set_Disc2mkv_PreSelLangs");
  EXPECT_TRUE(languages->isEnabled());

  AnswerTag(QStringLiteral("de-CH"));
  QTest::mouseClick(comp<QToolButton>("SpB_Set_Disc2mkv_PreSelLangs_Add"), Qt::LeftButton);
  // Preselection works by language alone, so the answer de-CH is cut down to de. That is also why
  // the later answer de counts as already there.
  EXPECT_EQ(Disc2mkvSettings().PreSelectLangsIETF, (QStringList{"en", "de"}));
  EXPECT_EQ(Captions(languages).last(), QStringLiteral("German (de)"));
  AnswerTag(QStringLiteral("de"));  // already there
  QTest::mouseClick(comp<QToolButton>("SpB_Set_Disc2mkv_PreSelLangs_Add"), Qt::LeftButton);
  EXPECT_EQ(Disc2mkvSettings().PreSelectLangsIETF.size(), 2);

  // A row is selected first so that the check for -1 below proves that switching off clears the
  // selection.
  languages->selectRow(0);
  QTest::mouseClick(comp<QCheckBox>("ChB_Set_Disc2mkv_PreSelLangs"), Qt::LeftButton);
  EXPECT_FALSE(Disc2mkvSettings().UsePreSelectLangs);
  EXPECT_FALSE(languages->isEnabled());
  EXPECT_FALSE(comp("SpB_Set_Disc2mkv_PreSelLangs_Add")->isEnabled());
  EXPECT_EQ(languages->selectedRow(), -1);
  EXPECT_EQ(languages->topLevelItemCount(), 2);  // the languages stay
}

}  // namespace
}  // namespace quillon::test
