// The Targets and SimpleTag panels: they show the focused element and change it as the user
// edits them, with the favourites, the language label and the UID bar.
#include "mkvtools/TagsEditorTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "headless/texts/TextCatalogue.h"
#include "shell/FavoritesPanelStandIn.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/stores/Favorites.h"

namespace quillon::test {
namespace {

// Fixture of the panel tests. A test builds a tab from the short text form with tabWith(), moves
// the focus by path, drives the real widgets, and compares currentTags() with the text it expects.
// In the paths used here {0, 0, 0} is the Targets element and {0, 0, 1} the first SimpleTag after
// it. In the text "=" precedes a string value, "#" a binary one, "@" the language, and a final "*"
// the default flag.
class TagsPanelsTest : public TagsEditorTest {
protected:
  // Joins the two columns of each row, as in "TagEditionUID=7", from top to bottom. The order is
  // part of the result, so comparisons also prove where a UID was inserted.
  QStringList uidRows() {
    QStringList rows;
    auto *list = comp<QTreeWidget>("LiV_MT_Edit_TagTargetUIDs");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      rows << list->topLevelItem(i)->text(0) + QLatin1Char('=') + list->topLevelItem(i)->text(1);
    return rows;
  }
  // The mouse button matters for the Add button: left and right insert at different ends of the
  // list. The other bar buttons are used with the default left one.
  void clickUidBar(const char *button, Qt::MouseButton mouse = Qt::LeftButton) {
    QTest::mouseClick(comp<QWidget>(button), mouse);
  }
  // Replaces the whole text by key events, so the edit reacts to each key as it would for a user
  // and also sees the unfinished texts in between.
  void typeInto(QLineEdit *edit, const QString &text) {
    edit->selectAll();
    // keyClicks() with an empty text sends no key at all and would leave the old text standing, so
    // the selection is removed with Delete instead.
    if (text.isEmpty())
      QTest::keyClick(edit, Qt::Key_Delete);
    else
      QTest::keyClicks(edit, text);
  }
};

// Walks the focus down from the Tags element to a SimpleTag, then checks the fields of the two
// panels that have any to fill. The closing dump catches a widget whose change signal writes back
// while the panel is only being filled.
TEST_F(TagsPanelsTest, ThePanelOfTheFocusedElementShows) {
  TMT_TagsTab *tab = tabWith("S|T 50 MOVIE E:7 T:2|. TITLE=Film @en *");
  struct Case {
    TagsPath path;
    const char *panel;  // the one panel shown, or none
    QString caption;
  };
  // The Targets element takes the first place below its Tag, so the first SimpleTag has path {0,
  // 0, 1} and, counted from one, the caption "1.1.2". A Tag itself has no panel, hence the null.
  const Case cases[] = {{{0}, "Pan_MT_Edit_Tags", "Tags 1"},
                        {{0, 0}, nullptr, "Tag 1.1"},
                        {{0, 0, 0}, "Pan_MT_Edit_TagTarget", "Targets 1.1.1"},
                        {{0, 0, 1}, "Pan_MT_Edit_TagSimpleTag", "SimpleTag 1.1.2"}};
  auto *settings = comp<TPageControl>("PgC_MT_Edit_Settings");
  for (const Case &c : cases) {
    tab->FocusPath(c.path);
    // Checks all three panels for each case, so one left over from the previous focus fails too.
    // isHidden() asks only about the widget's own state and not whether its parents are on screen.
    // With a null panel the expected value is false for each of them.
    for (const char *panel : {"Pan_MT_Edit_Tags", "Pan_MT_Edit_TagTarget", "Pan_MT_Edit_TagSimpleTag"})
      EXPECT_EQ(!comp<QWidget>(panel)->isHidden(), c.panel && QByteArray(panel) == c.panel) << panel;
    EXPECT_EQ(settings->tabText(settings->indexOf(comp<QWidget>("TaS_MT_Edit_MkTags"))), c.caption);
  }
  tab->FocusPath({0, 0, 0});
  EXPECT_EQ(comp<QComboBox>("CoB_MT_Edit_TagTargetTypeValue")->currentText(), QStringLiteral("50"));
  EXPECT_EQ(comp<QComboBox>("CBE_MT_Edit_TagTargetType")->currentText(), QStringLiteral("MOVIE"));
  EXPECT_EQ(uidRows(), (QStringList{"TagEditionUID=7", "TagTrackUID=2"}));
  tab->FocusPath({0, 0, 1});
  EXPECT_EQ(comp<QComboBox>("CoB_MT_Edit_TagSimpleTag_Name")->currentText(), QStringLiteral("TITLE"));
  EXPECT_TRUE(comp<QRadioButton>("RaB_MT_Edit_TagSimpleTag_String")->isChecked());
  EXPECT_FALSE(comp<QRadioButton>("RaB_MT_Edit_TagSimpleTag_Binary")->isEnabled()) << "TITLE is a string";
  EXPECT_TRUE(comp<QCheckBox>("ChB_MT_Edit_TagSimpleTag_LngDef")->isChecked());
  EXPECT_EQ(comp<QComboBox>("CBE_MT_Edit_TagSimpleTag_LngIETF")->currentText(), QStringLiteral("en"));
  // Showing an element changes nothing in it.
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 50 MOVIE E:7 T:2|. TITLE=Film @en *"));
}

// Runs as one sequence: each step starts from the tags, the selected row and the edit text that
// the steps before it left behind.
TEST_F(TagsPanelsTest, TargetsPanelChangesTheFocusedTargets) {
  TMT_TagsTab *tab = tabWith("S|T 50 MOVIE E:7|. TITLE=Film");
  tab->FocusPath({0, 0, 0});
  // Another level: the type list holds that level's words and its first one is taken.
  comp<QComboBox>("CoB_MT_Edit_TagTargetTypeValue")->setCurrentText(QStringLiteral("30"));
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 30 TRACK E:7|. TITLE=Film"));
  comp<QComboBox>("CBE_MT_Edit_TagTargetType")->setCurrentText(QStringLiteral("CHAPTER"));
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 30 CHAPTER E:7|. TITLE=Film"));
  // The tree cell has to follow the panel as well; it shows the type word and then the level in
  // brackets.
  EXPECT_EQ(tab->Model->CellText({0, 0, 0}, TTagsTreeModel::colName), QStringLiteral("CHAPTER (30)"));

  // UIDs: the left button adds last, the right button first; an empty edit adds "0", an
  // invalid UID nothing.
  auto *uid = comp<TLabeledEdit>("LaE_MT_Edit_TagTargetUID");
  // The entries of the kind list stand in the order of the tk constants, so a constant serves
  // directly as the index. The label of the edit follows the chosen kind.
  comp<QComboBox>("CBE_MT_Edit_TagTargetUIDType")->setCurrentIndex(tkChapterUID);
  EXPECT_EQ(uid->editLabel()->text(), QStringLiteral("TagChapterUID"));
  typeInto(uid->edit(), QStringLiteral("123"));
  clickUidBar("SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add");
  // The leading zero makes this UID invalid, although the same digits without it would be
  // accepted.
  typeInto(uid->edit(), QStringLiteral("0123"));
  EXPECT_NE(uid->edit()->palette().color(QPalette::Base), QColor(Qt::white)) << "marked as invalid";
  clickUidBar("SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add", Qt::RightButton);
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 30 CHAPTER E:7 C:123|. TITLE=Film"));
  EXPECT_TRUE(statusText().contains(GetDlgText(Dlg::InvalidUid))) << statusText().toStdString();
  typeInto(uid->edit(), QString());
  clickUidBar("SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add", Qt::RightButton);
  // The right button put C:0 in front of E:7, while C:123, added with the left one, stays last.
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 30 CHAPTER C:0 E:7 C:123|. TITLE=Film"));
  EXPECT_EQ(uidRows(), (QStringList{"TagChapterUID=0", "TagEditionUID=7", "TagChapterUID=123"}));

  // Selecting a row takes its UID and kind; editing writes both back.
  auto *list = comp<QTreeWidget>("LiV_MT_Edit_TagTargetUIDs");
  // Row 1 is E:7, because C:0 was inserted before it.
  list->setCurrentItem(list->topLevelItem(1));
  EXPECT_EQ(uid->edit()->text(), QStringLiteral("7"));
  EXPECT_EQ(comp<QComboBox>("CBE_MT_Edit_TagTargetUIDType")->currentIndex(), int(tkEditionUID));
  comp<QComboBox>("CBE_MT_Edit_TagTargetUIDType")->setCurrentIndex(tkTrackUID);
  typeInto(uid->edit(), QStringLiteral("99"));
  clickUidBar("SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit");
  // The edited UID keeps its place in the middle; only its kind and number change, from E:7 to
  // T:99.
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 30 CHAPTER C:0 T:99 C:123|. TITLE=Film"));
  // No row is selected again here: the edited row is still the current one, so Del removes T:99.
  clickUidBar("SpB_Pan_MT_Edit_TagTargetUIDsXBar_Del");
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 30 CHAPTER C:0 C:123|. TITLE=Film"));
  EXPECT_EQ(uidRows().size(), 2);
  clickUidBar("SpB_Pan_MT_Edit_TagTargetUIDsXBar_Clear");
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 30 CHAPTER|. TITLE=Film"));
  EXPECT_TRUE(uidRows().isEmpty());
}

// A refused UID typed over a row's one changes nothing in the row and says why.
TEST_F(TagsPanelsTest, EditingARowWithARefusedUidSaysWhy) {
  TMT_TagsTab *tab = tabWith("S|T 50 MOVIE E:7|. TITLE=Film");
  tab->FocusPath({0, 0, 0});
  auto *list = comp<QTreeWidget>("LiV_MT_Edit_TagTargetUIDs");
  list->setCurrentItem(list->topLevelItem(0));
  for (const char *typed : {"-5", "0123", "x"}) {
    SCOPED_TRACE(typed);
    typeInto(comp<TLabeledEdit>("LaE_MT_Edit_TagTargetUID")->edit(), QLatin1String(typed));
    clickUidBar("SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit");
    EXPECT_EQ(currentTags(), QStringLiteral("S|T 50 MOVIE E:7|. TITLE=Film"));
    EXPECT_EQ(uidRows(), QStringList{QStringLiteral("TagEditionUID=7")});
    EXPECT_TRUE(statusText().contains(GetDlgText(Dlg::InvalidUid))) << statusText().toStdString();
    // The message must quote the typed text, so a message left from the previous round cannot pass
    // for this one.
    EXPECT_TRUE(statusText().contains(QLatin1String(typed))) << statusText().toStdString();
  }
}

TEST_F(TagsPanelsTest, SimpleTagPanelChangesTheFocusedSimpleTag) {
  // The "-" stands where the type word would be, and the dump then shows just "T 50". The focused
  // element is OWN, nested in TITLE, so its path has a fourth step.
  TMT_TagsTab *tab = tabWith("S|T 50 -|. TITLE=Film|.. OWN=x");
  tab->FocusPath({0, 0, 1, 0});
  auto *name = comp<QComboBox>("CoB_MT_Edit_TagSimpleTag_Name");
  auto *value = comp<TLabeledEdit>("LaE_MT_Edit_TagSimpleTag_StringBinary");
  // An official binary name switches the element to Binary.
  name->setCurrentText(QStringLiteral("REPLAYGAIN_GAIN"));
  EXPECT_TRUE(comp<QRadioButton>("RaB_MT_Edit_TagSimpleTag_Binary")->isChecked());
  // The switch changes the kind only: "x" is no hex data, yet it is kept as the value until a new
  // one is typed.
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 50|. TITLE=Film|.. REPLAYGAIN_GAIN#x"));
  // A Binary value must be hex data; anything else stays in the edit only.
  typeInto(value->edit(), QStringLiteral("zz"));
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 50|. TITLE=Film|.. REPLAYGAIN_GAIN#x"));
  typeInto(value->edit(), QStringLiteral("0a 0b"));
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 50|. TITLE=Film|.. REPLAYGAIN_GAIN#0a 0b"));
  // Separator rows of the name list are no names.
  name->setCurrentIndex(0);
  EXPECT_TRUE(name->currentText().startsWith(QStringLiteral("__________")));
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 50|. TITLE=Film|.. REPLAYGAIN_GAIN#0a 0b"));
  // An own name leaves both kinds open.
  name->setEditText(QString());
  // Typed key by key into the emptied name edit, so the name passes through "M", "MI" and "MIN"
  // before it is complete.
  QTest::keyClicks(name->lineEdit(), QStringLiteral("MINE"));
  EXPECT_TRUE(comp<QRadioButton>("RaB_MT_Edit_TagSimpleTag_String")->isEnabled());
  // The element is still Binary from the earlier name, so String has to be chosen before "text"
  // can be taken as a value.
  comp<QRadioButton>("RaB_MT_Edit_TagSimpleTag_String")->setChecked(true);
  typeInto(value->edit(), QStringLiteral("text"));
  comp<QCheckBox>("ChB_MT_Edit_TagSimpleTag_LngDef")->setChecked(true);
  auto *language = comp<QComboBox>("CBE_MT_Edit_TagSimpleTag_LngIETF");
  language->lineEdit()->clear();
  // Typed in the wrong case on purpose: the tag is stored in its usual form, "de-CH". Return
  // completes the entry.
  QTest::keyClicks(language->lineEdit(), QStringLiteral("DE-ch"));
  QTest::keyClick(language->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 50|. TITLE=Film|.. MINE=text @de-CH *"));
  // A text that is no language tag changes nothing.
  language->lineEdit()->clear();
  QTest::keyClicks(language->lineEdit(), QStringLiteral("not a tag"));
  QTest::keyClick(language->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 50|. TITLE=Film|.. MINE=text @de-CH *"));
}

// The element is matched by its path and not by its name or value: {0, 0, 1} is the TITLE in three
// of the tabs, and the ARTIST beside it in the second one stays as it is.
TEST_F(TagsPanelsTest, WithAllTabsAnEditReachesTheSameElementOfEveryTab) {
  tabWith("S|T 50 -|. TITLE=A");
  tabWith("S|T 50 -|. TITLE=B|. ARTIST=C");
  TMT_TagsTab *third = tabWith("S");  // no element at that place
  TMT_TagsTab *shown = tabWith("S|T 50 -|. TITLE=D");
  (void)third;
  editor().SimpleTagAllTabs = true;
  shown->FocusPath({0, 0, 1});
  typeInto(comp<TLabeledEdit>("LaE_MT_Edit_TagSimpleTag_StringBinary")->edit(), QStringLiteral("Same"));
  QStringList all;
  // currentTags() gives the tags of one tab only, so each tab is dumped separately, in tab order.
  for (int i = 0; i < editor().TabCount(); ++i) all << tagsDump(*editor().GetTagsTab(i)->Tags);
  EXPECT_EQ(all, (QStringList{"S|T 50|. TITLE=Same", "S|T 50|. TITLE=Same|. ARTIST=C", "S",
                              "S|T 50|. TITLE=Same"}));
  // The tab without an element at that path is passed over and does not keep the success message
  // from appearing.
  EXPECT_EQ(statusText(),
            QStringLiteral("Futher TagString/Binary values were successfully changed in other SimpleTag's."));
}

}  // namespace
}  // namespace quillon::test

namespace quillon::test {
namespace {

TEST_F(TagsPanelsTest, FavouritesFillTheNameAndTheValueOfTheSimpleTag) {
  TFavorites store(homeFile(QStringLiteral("Favorites.qnf")));
  // Favorites is a global pointer, here set to a store that lives on this test's stack. It is set
  // before the focus moves to the SimpleTag and the buttons are looked up.
  Favorites = &store;
  ScriptedFavoritesPanel panel(store, &window());
  int &category = panel.category;
  QString &chosen = panel.chosen;
  TMT_TagsTab *tab = tabWith("S|T 50 MOVIE|. TITLE=Film");
  tab->FocusPath({0, 0, 1});
  auto *nameFavs = comp<QAbstractButton>("SpB_MT_Edit_TagSimpleTag_NameFavs");
  auto *valueFavs = comp<QAbstractButton>("SpB_MT_Edit_TagSimpleTag_StringBinaryFavs");
  ASSERT_TRUE(nameFavs && valueFavs);
  ASSERT_TRUE(nameFavs->isEnabled());
  chosen = QStringLiteral("ARTIST");
  nameFavs->click();
  EXPECT_EQ(category, 1);
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 50 MOVIE|. ARTIST=Film"));
  chosen = QStringLiteral("Someone");
  valueFavs->click();
  EXPECT_EQ(category, 2);
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 50 MOVIE|. ARTIST=Someone"));
  // The append option puts the favourite after the text; a cancelled panel changes nothing.
  store.SetAppend(true);
  // The leading space belongs to the favourite; nothing is put between the two texts, so "Someone"
  // and " Else" give "Someone Else".
  chosen = QStringLiteral(" Else");
  valueFavs->click();
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 50 MOVIE|. ARTIST=Someone Else"));
  chosen.clear();
  nameFavs->click();
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 50 MOVIE|. ARTIST=Someone Else"));
  // The store ends with this function, so the global must not keep pointing to it.
  Favorites = nullptr;
}

TEST_F(TagsPanelsTest, LanguageLabelPicksAndRemovesTheSimpleTagLanguage) {
  TMT_TagsTab *tab = tabWith("S|T 50 MOVIE|. TITLE=Film @en");
  tab->FocusPath({0, 0, 1});
  auto *label = comp<QWidget>("Lbl_MT_Edit_TagSimpleTag_Lng");
  auto *languages = comp<QComboBox>("CBE_MT_Edit_TagSimpleTag_LngIETF");
  QString startTag;
  // The language dialog: the tag it starts from is kept, the given tag typed and taken.
  auto choose = [&](const QString &tag) {
    // Queues the answer for the next modal dialog, so it must be called before the click that
    // opens one. The tag is captured by copy because the parameter is gone by the time the answer
    // runs; startTag is captured by reference to carry the found text out to the test.
    dialogs().modalAnswers.push_back([&startTag, tag](QDialog &dialog) {
      dialog.show();
      QLineEdit *input = dialog.findChild<QComboBox *>(QStringLiteral("CoB_FreeInput"))->lineEdit();
      startTag = input->text();
      input->selectAll();
      QTest::keyClick(input, Qt::Key_Delete);
      QTest::keyClicks(input, tag);
      QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("SpB_OK")), Qt::LeftButton);
      return dialog.result();
    });
  };
  choose(QStringLiteral("fr-CA"));
  QTest::mouseClick(label, Qt::LeftButton);
  // The left button opens the dialog empty, although the SimpleTag already has "en". The right
  // button, below, starts it from the current language.
  EXPECT_EQ(startTag, QString());
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 50 MOVIE|. TITLE=Film @fr-CA"));
  choose(QStringLiteral("de-AT"));
  QTest::mouseClick(label, Qt::RightButton);
  EXPECT_EQ(startTag, QStringLiteral("fr-CA"));
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 50 MOVIE|. TITLE=Film @de-AT"));
  // The middle button takes the chosen tag (no favourite) out of the list; the entry that
  // takes its place is the SimpleTag's language now.
  QTest::mouseClick(label, Qt::MiddleButton);
  EXPECT_EQ(languages->findData(QStringLiteral("de-AT")), -1);
  // The expected language is read from the list itself, as the entry that moves up depends on what
  // the list holds.
  EXPECT_EQ(currentTags(),
            QStringLiteral("S|T 50 MOVIE|. TITLE=Film @") + languages->currentData().toString());
  // A cancelled dialog changes nothing.
  const QString before = currentTags();
  // No answer is queued for this click, so the dialog ends without a choice.
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(currentTags(), before);
}

TEST_F(TagsPanelsTest, TheUidBarButtonsTellWhatTheyDo) {
  const bool helpShown = WindowOptions().ShowHelpStB;
  // The option is switched on for this test because the help texts are expected in the status bar;
  // the old value is put back at the end, since the options outlive the test.
  WindowOptions().ShowHelpStB = true;
  TMT_TagsTab *tab = tabWith("S|T 50 MOVIE|. TITLE=Film");
  tab->FocusPath({0, 0, 0});
  // Each button is paired with the number of its help text, which GetHlpText() turns into the
  // expected words.
  const std::pair<const char *, int> buttons[] = {{"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add", 11},
                                                  {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit", 12},
                                                  {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Del", 13},
                                                  {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Clear", 14}};
  for (const auto &[name, help] : buttons) {
    // The enter event is built by hand, so the test does not depend on where the real pointer is.
    // sendEvent() delivers it at once, and the status text can be read straight after.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(comp<QWidget>(name), &enter);
    EXPECT_EQ(statusText(), GetHlpText(help)) << name;
  }
  WindowOptions().ShowHelpStB = helpShown;
}

}  // namespace
}  // namespace quillon::test
