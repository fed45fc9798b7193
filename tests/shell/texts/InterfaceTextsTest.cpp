// The interface texts: every declared caption row reaches a control of the built window,
// a language switch re-captions every page at once (and back), the interface language list of
// the settings page switches the language, and the texts that follow a page's state.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <typeindex>

#include "database/DatabaseSheet.h"
#include "database/page/ChapterDB.h"
#include "disc/DiscBar.h"
#include "disc/bd/BdSheet.h"
#include "disc/cutjoin/CutJoinPanel.h"
#include "disc/dvd/DvdSheet.h"
#include "disc/profiles/DiscTitleProfilesPanel.h"
#include "editors/ChapterEditorsBars.h"
#include "editors/avchd/AvchdSheet.h"
#include "editors/converter/ConverterPage.h"
#include "editors/converter/ConverterSheets.h"
#include "editors/flatlist/FlatListMenus.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaMenus.h"
#include "editors/matroska/MatroskaSheet.h"
#include "editors/matroska/MatroskaTab.h"
#include "editors/multichaps/MultiChapsSheet.h"
#include "editors/naming/ChapNamingPage.h"
#include "editors/naming/ChapNamingSheet.h"
#include "editors/ogg/OggSheet.h"
#include "editors/split/SplitChaptersSheet.h"
#include "editors/timeedit/TimeEdit.h"
#include "editors/timeedit/TimeEditSheet.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/MatroskaToolsPage.h"
#include "mkvtools/menu/MenuControls.h"
#include "mkvtools/multimkv/MultiMKVControls.h"
#include "mkvtools/tags/TagsEditorControls.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/ChapterToolHosts.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/language/LanguageSettingsSheet.h"
#include "shell/panels/DiscFilesSheet.h"
#include "shell/panels/FavoritesSheet.h"
#include "shell/panels/FrameFilesSheet.h"
#include "shell/panels/SegmentLinkingSheet.h"
#include "shell/settings/SettingsPage.h"
#include "shell/settings/SettingsSheets.h"
#include "shell/stores/ShortcutDialog.h"
#include "shell/texts/PageCaptions.h"
#include "shell/texts/Recaption.h"
#include "shell/window/Controls.h"
#include "shell/window/SideBar.h"
#include "shell/window/WindowMenus.h"
#include "support/FixturePage.h"

namespace quillon::test {
namespace {

// Switches read .po files (see GettextReadScope).
bool switchLanguage(const QString &word) {
  // The scope object has to stand before the call and live until SetLanguage has returned, because
  // the catalogue is read inside it. The result is handed on, so that a test can stop when the
  // language could not be set.
  const GettextReadScope reading;
  return SetLanguage(word);
}
// A key pressed on the language list switches the language while the key event is handled, so it
// needs the same open read scope as switchLanguage.
void pressKey(QWidget *widget, Qt::Key key) {
  const GettextReadScope reading;
  QTest::keyClick(widget, key);
}

// everyCaptionRow walks this list and nothing else, so a section missing here would leave its rows
// out of the tests that go through all declared rows.
constexpr TTextSection kAllSections[] = {
    TTextSection::MainMenu,    TTextSection::Bars,           TTextSection::MultiChaps,
    TTextSection::Naming,      TTextSection::TimeEdit,       TTextSection::Split,
    TTextSection::TabMenu,     TTextSection::MatroskaEditor, TTextSection::OggEditor,
    TTextSection::AvchdEditor, TTextSection::Converter,      TTextSection::Database,
    TTextSection::Disc,        TTextSection::MkTools,        TTextSection::Settings,
    TTextSection::Auxiliary};

// A caption row a built page declared, with its control.
struct CaptionRow {
  // Copied from the control's object name while the rows are gathered. EveryRowReachesItsComponent
  // looks this name up again and expects to get the same control back.
  QString name;
  // A plain pointer that owns nothing: the control belongs to the built pages, so a row may be
  // used only while those live.
  QObject *component;
  TTextProperty property;
  // The column for Columns and the item for ItemsEx, both counted from 0. Properties that hold a
  // single text, such as Caption, use -1.
  int index;
  // A pattern with catalogue keys in braces, such as "{SplitChapters}: {Matroska}". It is turned
  // into a text by ComposeInterfaceText at the moment of a check, so one row serves for each
  // language.
  CaptionPattern text;
  // Set for rows that caption the items of a list which may still be empty. The tests pass over
  // such a row while its combo box has no items.
  bool onlyWhenFilled;
};

// Every row the built pages declared, group by group, as the re-captioning writes them.
QList<CaptionRow> everyCaptionRow() {
  QList<CaptionRow> rows;
  for (TTextSection section : kAllSections) {
    // The control arrives as an argument beside the row, not by name, and both are stored, so that
    // a later test can compare the control with the one its name finds.
    ForEachDeclaredCaption(section, [&](QObject *control, const TDeclaredCaption &row) {
      rows.append({control->objectName(), control, row.property, row.index, row.text, row.onlyWhenFilled});
    });
  }
  return rows;
}

// Rows whose component exists but shows the text another way: the cut-and-join lists head their
// columns with pictures and the tag profiles list shows no header.
bool shownOtherwise(const CaptionRow &row) {
  // Such rows must still have a control that is found by its name. What the callers skip for them
  // is the writing and comparing of the text.
  const QString &name = row.name;
  return name.startsWith(QLatin1String("VST_Cut_Join_")) || name == QLatin1String("VST_MkTagsProfiles");
}

// The pages that declare captions, each with the sheet or panel its controls lie on (looking
// it up builds a page or part built on its showing) and a group it declares captions in.
struct DeclaringPage {
  // Compared with the page type stored in each declared row. It has to name the type that declares
  // the rows, which need not be the type of the sheet they lie on: the menus' types stand beside
  // the main window.
  std::type_index page;
  const char *sheet;
  TTextSection section;
};
// One entry for each pair of page and section, so a page that declares captions in two sections
// appears twice, as TBdSheet does with Disc and Converter. The table serves SetUp, which looks up
// each sheet to have it built, and the test that checks each pair. Menus belong to the main
// window, hence "Frm_uvo" as their sheet. A new pair that is not entered here is not checked
// against its sheet.
const DeclaringPage kDeclaringPages[] = {
    {typeid(TBdSheet), "TaS_D2m_BD", TTextSection::Disc},
    {typeid(TBdSheet), "TaS_D2m_BD", TTextSection::Converter},
    {typeid(TDvdSheet), "TaS_D2m_DVD", TTextSection::Disc},
    {typeid(TCutJoinSheet), "Pan_Cut_Join", TTextSection::Auxiliary},
    {typeid(TDatabaseSheet), "TaS_uvo_Database", TTextSection::Database},
    {typeid(TMatroskaSheet), "TaS_ChapSet_Matroska", TTextSection::MatroskaEditor},
    {typeid(TAvchdSheet), "TaS_ChapSet_AVCHD", TTextSection::AvchdEditor},
    {typeid(TOggSheet), "TaS_ChapSet_OGG", TTextSection::OggEditor},
    {typeid(TConverterOptionsSheet), "TaS_ChapSet_Converter", TTextSection::Converter},
    {typeid(TConverterPreviewSheet), "TaS_qN_Converter", TTextSection::Converter},
    {typeid(TMultiChapsSheet), "TaS_ChapSet_MultiChaps", TTextSection::MultiChaps},
    {typeid(TChapNamingSheet), "TaS_ChapSet_Naming", TTextSection::Naming},
    {typeid(TSplitChaptersSheet), "TaS_ChapSet_SplitChaps", TTextSection::Split},
    {typeid(TSplitChaptersSheet), "TaS_ChapSet_SplitChaps", TTextSection::Naming},
    {typeid(TTagsEditSheet), "TaS_MT_Edit_MkTags", TTextSection::MkTools},
    {typeid(TTagsProfilesSheet), "TaS_MT_Edit_MTProfiles", TTextSection::MkTools},
    {typeid(TMkToolsMenuControls), "Pan_MT_Menu", TTextSection::MkTools},
    {typeid(TMkToolsMultiMKVControls), "Pan_MT_MultiMKV", TTextSection::MkTools},
    {typeid(TTimeEditSheet), "TaS_ChapSet_TimeEdit", TTextSection::TimeEdit},
    {typeid(TDiscTitleProfilesSheet), "Pan_DiscTitleProfiles", TTextSection::Auxiliary},
    {typeid(TSegmentLinkingSheet), "Pan_SegmentLinking", TTextSection::Auxiliary},
    {typeid(TDiscFilesSheet), "Pan_DiscFiles", TTextSection::Auxiliary},
    {typeid(TFrameFilesSheet), "Pan_FrameFiles", TTextSection::Auxiliary},
    {typeid(TFavoritesSheet), "Pan_Favorites", TTextSection::Auxiliary},
    {typeid(TSettingsPageControls), "TaS_uvo_Settings", TTextSection::Settings},
    {typeid(TShortcutDialogControls), "Frm_Shortcut", TTextSection::Settings},
    {typeid(TSettingsHotkeysSheet), "TaS_uvo_Settings", TTextSection::Settings},
    {typeid(TSettingsFolderControls), "TaS_uvo_Settings", TTextSection::Settings},
    {typeid(TLanguageSettingsControls), "TaS_uvo_Settings", TTextSection::Settings},
    {typeid(TSideBar), "Pan_uvo_Sidebar", TTextSection::Bars},
    {typeid(TMainMenu), "Frm_uvo", TTextSection::MainMenu},
    {typeid(TPopupMenus), "Frm_uvo", TTextSection::TabMenu},
    {typeid(TOggMenus), "Frm_uvo", TTextSection::OggEditor},
    {typeid(TAvchdMenus), "Frm_uvo", TTextSection::AvchdEditor},
    {typeid(TMatroskaMenus), "Frm_uvo", TTextSection::MatroskaEditor},
    // The special tools of the chapter editors' menus are captioned with their tools' texts.
    {typeid(TOggMenus), "Frm_uvo", TTextSection::MultiChaps},
    {typeid(TOggMenus), "Frm_uvo", TTextSection::Naming},
    {typeid(TOggMenus), "Frm_uvo", TTextSection::TimeEdit},
    {typeid(TOggMenus), "Frm_uvo", TTextSection::Split},
    {typeid(TAvchdMenus), "Frm_uvo", TTextSection::MultiChaps},
    {typeid(TAvchdMenus), "Frm_uvo", TTextSection::Naming},
    {typeid(TAvchdMenus), "Frm_uvo", TTextSection::TimeEdit},
    {typeid(TAvchdMenus), "Frm_uvo", TTextSection::Split},
    {typeid(TMatroskaMenus), "Frm_uvo", TTextSection::MultiChaps},
    {typeid(TMatroskaMenus), "Frm_uvo", TTextSection::Naming},
    {typeid(TMatroskaMenus), "Frm_uvo", TTextSection::TimeEdit},
    {typeid(TMatroskaMenus), "Frm_uvo", TTextSection::Split},
    {typeid(TTagsTreeMenus), "Frm_uvo", TTextSection::MkTools},
    {typeid(TChapterEditorsBar), "TaS_uvo_ChapEdits", TTextSection::Bars},
    {typeid(TChapterFileBar), "TaS_uvo_ChapEdits", TTextSection::Bars},
    {typeid(TDiscBar), "TaS_uvo_Disk2mkv", TTextSection::Bars},
    {typeid(TMkToolsBar), "TaS_uvo_MkTools", TTextSection::Bars},
    {typeid(TTagsFileBar), "TaS_uvo_MkTools", TTextSection::Bars},
};

// Each test gets a whole window with its pages built and a German catalogue whose texts begin with
// "DE·". The mark tells a German caption from an English one even where both languages use the
// same word.
class InterfaceTextsTest : public ShellTest {
protected:
  // The order matters: the folder, the catalogue and the re-caption handler must be in place
  // before FormCreate, which makes the first language choice. The sheets and windows made on
  // demand come after it, since they need the window.
  void SetUp() override {
    ShellTest::SetUp();
    scriptDialogs();
    // Without a temporary folder there is no place for the catalogue. A failed ASSERT here ends
    // SetUp, and the test framework then skips the test body but still runs TearDown.
    ASSERT_TRUE(m_languages.isValid());
    SetTranslationFolder(m_languages.path());
    WriteMarkedGermanCatalogue(m_languages.path());
    // As the program does: the start-up's first language choice captions every page.
    InstallRecaptionHandler();
    {
      // The inner block keeps the read scope open for the start-up alone, where the first language
      // choice reads the catalogue, and closes it before the other pages are made.
      const GettextReadScope reading;
      ASSERT_TRUE(window().FormCreate());
    }
    // The sheets and windows made on demand.
    ShowSettingsPage(window());
    // Called for its effect, not its result: the shortcut window must exist so that its caption
    // rows are declared and can be looked up by name.
    ShortcutDialog();
    OpenCutJoinPanel(nullptr);
    // Held in a member because its controls must stay alive for the whole test. TearDown lets go
    // of it before the base class cleans up.
    m_profiles = std::make_unique<TDisc_Title_Profiles>(home(), &window());
    // The pages and parts built on their showing, so that their declared captions are there:
    // looking up a control of one builds it.
    for (const DeclaringPage &page : kDeclaringPages) FindInterfaceComponent(QLatin1String(page.sheet));
    // The panels of these two buttons are in the table already. The buttons are looked up as well,
    // because finding a control is what builds the part it lies in.
    for (const char *control : {"SpB_MT_MenuStart", "SpB_MT_MultiMKVStart"})
      FindInterfaceComponent(QLatin1String(control));
  }
  // The handler goes first, so that no re-captioning can run over pages while they are taken down.
  // Both it and the translation folder are set through free functions and would otherwise outlast
  // this test, while the temporary folder is deleted together with the fixture.
  void TearDown() override {
    SetRecaptionHandler({});
    SetTranslationFolder(QString());
    m_profiles.reset();
    ShellTest::TearDown();
  }

  // Every declared row that is shown as it says, with the text its component shows
  // and the text it should show in the current language.
  struct Shown {
    // Both texts are read in the same moment and kept as plain strings, so a list taken in German
    // still holds the German texts after a later switch.
    int index;
    QString name, shown, expected;
  };
  // The list must be taken anew after each switch, since the shown and the expected text both
  // depend on the language set at the time of the call.
  static QList<Shown> shownRows() {
    QList<Shown> rows;
    for (const CaptionRow &row : everyCaptionRow()) {
      if (!row.component || shownOtherwise(row))
        continue;
      // An empty box has no item the row could caption, so there is nothing to compare. A row with
      // this flag on a filled box is compared like the others.
      if (row.onlyWhenFilled) {
        auto *combo = qobject_cast<QComboBox *>(row.component);
        if (combo && combo->count() == 0)
          continue;
      }
      // The shown text is read from the control itself and the expected one is composed from the
      // declared pattern, so a control that missed the re-captioning shows up as a difference
      // between the two.
      rows.append({row.index, row.name, InterfaceTextOf(row.component, row.property, row.index),
                   ComposeInterfaceText(row.text)});
    }
    return rows;
  }

  // Lets a test that has read another catalogue return to the marked one.
  QString languagesFolder() const { return m_languages.path(); }

private:
  // Holds the marked German catalogue. The folder and its files are removed from the disk when the
  // fixture is destroyed.
  QTemporaryDir m_languages;
  std::unique_ptr<TDisc_Title_Profiles> m_profiles;
};

// Failures are gathered in two lists and reported at the end, so one run names all the rows at
// fault instead of stopping at the first.
TEST_F(InterfaceTextsTest, EveryRowReachesItsComponent) {
  QStringList missing, notWritable;
  int rows = 0;
  for (const CaptionRow &row : everyCaptionRow()) {
    ++rows;
    const QString &name = row.name;
    QObject *component = row.component;
    // A declared control its name does not find would be passed over by the re-captioning.
    if (!component || FindInterfaceComponent(name) != component) {
      // The name is noted and the row left, because the write below would need the control.
      missing << name;
      continue;
    }
    // The write itself is the check: SetInterfaceText answers false when it cannot set the
    // property on this control, and the row is then listed with its index, as in "name[2]".
    if (!shownOtherwise(row) && !SetInterfaceText(component, row.property, row.index,
                                                  ComposeInterfaceText(row.text), row.onlyWhenFilled))
      notWritable << QStringLiteral("%1[%2]").arg(name).arg(row.index);
  }
  // A floor against an empty success. If the pages declared no rows, both lists below would be
  // empty as well and the test would prove nothing.
  EXPECT_GT(rows, 650);
  EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(notWritable.isEmpty()) << notWritable.join(QLatin1Char(' ')).toStdString();
}

// Each page that declares its captions: every declared control lies on that page, and a switch
// to German writes every one of them.
// Whether a control or menu item sits on (or is) the sheet.
bool isOn(const QObject *control, const QObject *sheet) {
  // The walk begins at the control itself, so a sheet counts as lying on itself, which the rows
  // captioning the sheet need. A null control or a null sheet gives false, because the loop ends
  // before a null pointer is compared.
  for (const QObject *at = control; at; at = at->parent())
    if (at == sheet)
      return true;
  return false;
}

TEST_F(InterfaceTextsTest, EveryPageWritesItsDeclaredCaptionsOnItsOwnControls) {
  // Done before the comparison so that the mark can prove a real write: a control the switch
  // passed over would still show its English text.
  ASSERT_TRUE(switchLanguage(QStringLiteral("de")));
  for (const DeclaringPage &page : kDeclaringPages) {
    // The main window and the shortcut window are named as sheets too. They are widgets like the
    // others, so the cast holds for them as well.
    auto *sheet = qobject_cast<QWidget *>(FindInterfaceComponent(QLatin1String(page.sheet)));
    ASSERT_NE(sheet, nullptr) << page.sheet;
    // Counts the rows this page declared in this section, whether or not their texts can be
    // compared.
    int declared = 0;
    QStringList wrong;
    ForEachDeclaredCaption(page.section, [&](QObject *control, const TDeclaredCaption &row) {
      // Several pages share a section, so the rows of the others are passed over by their type.
      // The return leaves the callback for this one row, and the walk goes on with the next.
      if (row.page != page.page)
        return;
      ++declared;
      const QString name = control->objectName();
      if (!isOn(control, sheet)) {
        wrong << name + QStringLiteral(" is not on the sheet");
        return;
      }
      auto *combo = qobject_cast<QComboBox *>(control);
      // The row is packed into a CaptionRow just to ask shownOtherwise. Rows shown another way and
      // items of empty boxes have been counted by now but have no text to compare.
      if (shownOtherwise({name, control, row.property, row.index, row.text, row.onlyWhenFilled}) ||
          (row.onlyWhenFilled && combo && combo->count() == 0))
        return;
      const QString shown = InterfaceTextOf(control, row.property, row.index);
      const QString expected = ComposeInterfaceText(row.text);
      // Two conditions have to hold. The text must equal the composed one, and a pattern with a
      // catalogue key must show the mark. Equality alone would also hold if both sides were still
      // English. A pattern without a brace is fixed text, such as a sign or a number, and is not
      // expected to carry the mark.
      if (shown != expected ||
          (QByteArray(row.text.text()).contains('{') && !shown.contains(QStringLiteral("DE·"))))
        wrong << QStringLiteral("%1[%2]: \"%3\" instead of \"%4\"")
                     .arg(name)
                     .arg(row.index)
                     .arg(shown, expected);
    });
    // A pair in the table whose page declares nothing in that section would pass the check of the
    // texts without a single comparison.
    EXPECT_GT(declared, 0) << page.sheet;
    EXPECT_TRUE(wrong.isEmpty()) << page.sheet << ":\n" << wrong.join(QLatin1Char('\n')).toStdString();
  }
}

// The labels that head the chapter's flags, the name lines to change and the languages of the
// chapter names: built on their sheets with their English captions, captioned again by a switch.
TEST_F(InterfaceTextsTest, TheChapterEditorsHeadingLabelsFollowTheLanguage) {
  // The captions are given as catalogue entries, so the same table serves for the English texts
  // before and after, and for the marked German one between them.
  const struct {
    const char *name;
    const char *sheet;
    Cmp caption;
  } labels[] = {
      {"Lbl_ChapSet_Matroska_Chapter_Flags", "TaS_ChapSet_Matroska", Cmp::Flags},
      {"Lbl_ChapNaming_NamesChangesFor", "TaS_ChapSet_Naming", Cmp::ChangeNamesFor},
      {"DvB_ChapNaming_Matroska_Set_Lng", "TaS_ChapSet_Naming", Cmp::SetLanguagesChapterNames},
  };
  // Looks the label up anew on each call. A missing control, or one that is no label, gives a text
  // that equals no caption, so the comparison fails with a readable message instead of following a
  // null pointer.
  const auto shown = [](const char *name) {
    auto *label = qobject_cast<QLabel *>(FindInterfaceComponent(QLatin1String(name)));
    return label ? label->text() : QStringLiteral("(no label)");
  };
  for (const auto &label : labels) {
    const QObject *sheet = FindInterfaceComponent(QLatin1String(label.sheet));
    EXPECT_TRUE(isOn(FindInterfaceComponent(QLatin1String(label.name)), sheet)) << label.name;
    // Read before any switch of this test, so it checks the caption the start-up has left on the
    // label.
    EXPECT_EQ(shown(label.name), EnglishText(TextCatalogue::Cmp, int(label.caption))) << label.name;
  }
  ASSERT_TRUE(switchLanguage(QStringLiteral("de")));
  for (const auto &label : labels)
    EXPECT_EQ(shown(label.name), QStringLiteral("DE·") + EnglishText(TextCatalogue::Cmp, int(label.caption)))
        << label.name;
  // The way back is checked too, because a label could take the German text and then keep it.
  switchLanguage(QStringLiteral("en"));
  for (const auto &label : labels)
    EXPECT_EQ(shown(label.name), EnglishText(TextCatalogue::Cmp, int(label.caption))) << label.name;
}

// The named items of a menu and of its submenus, separators left out.
void CollectItems(const QMenu *menu, QList<QAction *> &items) {
  // An item with a submenu is listed before the items inside it. An item that is skipped is
  // skipped together with its submenu, since the recursion comes after that test.
  for (QAction *item : menu->actions()) {
    if (item->isSeparator() || item->objectName().isEmpty())
      continue;
    items << item;
    if (item->menu())
      CollectItems(item->menu(), items);
  }
}

TEST_F(InterfaceTextsTest, ASwitchRecaptionsEveryItemOfTheChapterEditorsListAndToolMenus) {
  // The editors caption these menus themselves, the special-tools submenus in each editor's menu
  // included: an item left out of their caption rows keeps its old language.
  QList<QAction *> items;
  for (const char *menu : {"PoM_OGG_VST", "PoM_OGG_VSTHeader", "PoM_AVCHD_VST", "PoM_AVCHD_VSTHeader"})
    CollectItems(window().comp<QMenu>(QLatin1String(menu)), items);
  // These two are items of a larger menu, not menus of their own. The item is added first, because
  // its own caption has to follow the switch as well, and then the contents of its submenu.
  for (const char *submenu : {"Mit_Matroska_VST_Features", "Mit_Matroska_VST_AllNodes"}) {
    auto *item = window().comp<QAction>(QLatin1String(submenu));
    ASSERT_NE(item, nullptr) << submenu;
    ASSERT_NE(item->menu(), nullptr) << submenu;
    items << item;
    CollectItems(item->menu(), items);
  }
  // The list menus with their headers, then the Matroska submenus with their items.
  ASSERT_EQ(items.size(), 20 + 24 + 7 + 4);
  ASSERT_TRUE(switchLanguage(QStringLiteral("de")));
  QStringList left;
  // The mark is looked for anywhere in the text, not at its start, so an item with something
  // before the translated words passes too.
  for (const QAction *item : items)
    if (!item->text().contains(QStringLiteral("DE·")))
      left << item->objectName() + QStringLiteral(" \"") + item->text() + u'"';
  EXPECT_TRUE(left.isEmpty()) << left.join(u'\n').toStdString();
}

TEST_F(InterfaceTextsTest, SwitchToGermanAndBackReCaptionsEveryPage) {
  // A known starting point, so that the switch below is a change of language whatever the start-up
  // has chosen.
  switchLanguage(QStringLiteral("en"));
  ASSERT_EQ(InterfaceLanguage(), QStringLiteral("en"));
  ASSERT_TRUE(switchLanguage(QStringLiteral("de")));
  // Proves that the marked catalogue is really in use. If it were not, the shown and the expected
  // texts would agree in English and the comparison below would pass.
  ASSERT_EQ(GetCmpText(Cmp::ChapterEditors), QStringLiteral("DE·Chapter editors"));

  // Every built row shows its German text, on every page and window.
  QStringList wrong;
  QSet<int> sectionsSeen;
  // Taken after the switch, so both sides of each comparison belong to German.
  const QList<Shown> german = shownRows();
  for (const Shown &row : german) {
    if (row.shown != row.expected)
      wrong << QStringLiteral("%1[%2]: \"%3\" instead of \"%4\"")
                   .arg(row.name)
                   .arg(row.index)
                   .arg(row.shown, row.expected);
  }
  EXPECT_GT(german.size(), 650);
  EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << "\n" << wrong.join(QLatin1Char('\n')).toStdString();

  // A sample of every page, as the user sees it.
  const struct {
    const char *name;
    TTextProperty property;
    int index;
    // The exact text expected after the way back. In German only the mark at the start is asked
    // for.
    QString english;
  } sample[] = {
      {"Mit_uvo_qNSettings", TTextProperty::Caption, -1, QStringLiteral("Preferences")},
      {"SpB_Sidebar_chapters", TTextProperty::Caption, -1, QStringLiteral("Chapter editors")},
      {"LaE_ChapSet_Matroska_Chapter_Start", TTextProperty::EditLabelCaption, -1,
       EnglishText(TextCatalogue::Cmp, 74)},
      {"LaE_qN_OGG_ChapName", TTextProperty::EditLabelCaption, -1, EnglishText(TextCatalogue::Cmp, 24)},
      {"RaB_AVCHD_Thumbnail_Middle", TTextProperty::Caption, -1, EnglishText(TextCatalogue::Cmp, 68)},
      {"ChB_qN_Convert_DirectSave", TTextProperty::Caption, -1, EnglishText(TextCatalogue::Cmp, 194)},
      {"TaS_qN_Converter", TTextProperty::Caption, -1, EnglishText(TextCatalogue::Cmp, 11)},
      {"BiB_DB_Login", TTextProperty::Caption, -1, EnglishText(TextCatalogue::Cmp, 591)},
      {"VST_D2m_DVD", TTextProperty::Columns, 0, EnglishText(TextCatalogue::Cmp, 546)},
      {"ChB_D2m_BD_TrackEditing", TTextProperty::Caption, -1, EnglishText(TextCatalogue::Cmp, 639)},
      {"Mit_MT_Tags_VST_TagsAddLast", TTextProperty::Caption, -1, EnglishText(TextCatalogue::Cmp, 365)},
      {"SpB_MT_MenuHard_OK", TTextProperty::Caption, -1, EnglishText(TextCatalogue::Cmp, 711)},
      {"ChB_MT_MultiMKV_Split", TTextProperty::Caption, -1, EnglishText(TextCatalogue::Cmp, 799)},
      {"CBE_Set_GUI_GeneralLng", TTextProperty::ItemsEx, 1,
       EnglishText(TextCatalogue::Cmp, 924) + " (Deutsch)"},
      {"Frm_Shortcut", TTextProperty::Caption, -1, EnglishText(TextCatalogue::Cmp, 403)},
      {"SpB_FavXbar_Add", TTextProperty::Caption, -1, EnglishText(TextCatalogue::Cmp, 385)},
      {"SpB_Cut_Join_OK", TTextProperty::Caption, -1, EnglishText(TextCatalogue::Cmp, 673)},
  };
  for (const auto &item : sample) {
    QObject *component = FindInterfaceComponent(QLatin1String(item.name));
    ASSERT_NE(component, nullptr) << item.name;
    EXPECT_TRUE(InterfaceTextOf(component, item.property, item.index).startsWith(QStringLiteral("DE·")))
        << item.name << ": " << InterfaceTextOf(component, item.property, item.index).toStdString();
  }

  switchLanguage(QStringLiteral("en"));
  // The controls are looked up again rather than kept from the first round, so the test does not
  // depend on them staying the same objects.
  for (const auto &item : sample) {
    QObject *component = FindInterfaceComponent(QLatin1String(item.name));
    EXPECT_EQ(InterfaceTextOf(component, item.property, item.index), item.english) << item.name;
  }
  // Goes through all shown rows, not just the sample, to catch a control that was captioned on the
  // way to German but not on the way back.
  for (const Shown &row : shownRows())
    EXPECT_FALSE(row.shown.contains(QStringLiteral("DE·"))) << row.name.toStdString();
}

// The texts a shown control shows or hints: labels, buttons, tabs, group titles, window titles,
// hints, edit hints, list items (not the language names of the language boxes, which come from
// the language-tag catalogue) and column heads.
QStringList shownTexts(QWidget *widget) {
  // The tests below are separate, not alternatives, so a widget gives each text that its kinds
  // provide. Empty texts are returned as well, and the caller passes over them.
  QStringList texts = {widget->toolTip()};
  // The title of a widget inside another one is not displayed, so it is taken from windows alone.
  if (widget->isWindow())
    texts << widget->windowTitle();
  if (auto *label = qobject_cast<QLabel *>(widget))
    texts << label->text();
  // This base class covers push buttons, tool buttons, check boxes and radio buttons together.
  if (auto *button = qobject_cast<QAbstractButton *>(widget))
    texts << button->text();
  if (auto *group = qobject_cast<QGroupBox *>(widget))
    texts << group->title();
  if (auto *edit = qobject_cast<QLineEdit *>(widget))
    texts << edit->placeholderText();
  if (auto *tabs = qobject_cast<QTabWidget *>(widget))
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->isTabVisible(i))
        texts << tabs->tabText(i) << tabs->tabToolTip(i);
  // Items that carry a language tag are the language names the test must leave out, so an item
  // counts only when its tag is empty.
  if (auto *combo = qobject_cast<QComboBox *>(widget))
    for (int i = 0; i < combo->count(); ++i)
      if (combo->itemData(i, LanguageTagRole).toString().isEmpty())
        texts << combo->itemText(i);
  // A view may have no model yet. The head texts are read from the model, whether or not the view
  // shows its header.
  if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model())
    for (int i = 0; i < view->model()->columnCount(); ++i)
      texts << view->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
  return texts;
}

// A tab of each editor, the Matroska editor's panel showing an edition, a switch to German, and
// every page shown in turn: no shown control is left with an English caption that German
// words differently (the test catalogue marks every German caption), and the help the status
// bar shows for a control under the pointer is the German one. The editors' tab captions
// and file labels name documents and keep the names they were given.
TEST_F(InterfaceTextsTest, ASwitchLeavesNoEnglishCaptionOnAnyPage) {
  // The captions that stay the same in German (names of elements, codes) cannot be told apart.
  QSet<int> sameInGerman;
  // The marked catalogue cannot tell which captions are the same in German, because it changes
  // each of them. So the full catalogue from the languages folder of the source tree is read
  // first, just for this comparison.
  SetTranslationFolder(QStringLiteral(QUILLON_FIXTURES_DIR "/../../languages"));
  ASSERT_TRUE(switchLanguage(QStringLiteral("de")));
  // Catalogue entries are numbered from 1, so the size itself is the last valid number.
  for (int n = 1; n <= CatalogueSize(TextCatalogue::Cmp); ++n)
    if (GetCmpText(n) == EnglishText(TextCatalogue::Cmp, n))
      sameInGerman.insert(n);
  switchLanguage(QStringLiteral("en"));
  // Put back before the pages are checked. The next switch to German must read the marked texts,
  // or no caption could be recognised as translated.
  SetTranslationFolder(languagesFolder());
  QStringList english;
  for (int n = 1; n <= CatalogueSize(TextCatalogue::Cmp); ++n) {
    const QString text = EnglishText(TextCatalogue::Cmp, n);
    // Captions with the same wording in both languages are out, since seeing one proves nothing.
    // Texts under four characters take no part in the search either.
    if (!sameInGerman.contains(n) && text.size() >= 4)
      english << text;
  }
  // Several catalogue entries can have the same wording, and one copy is enough for the search.
  english.removeDuplicates();

  // The loop below passes over widgets that are not visible, and a widget inside a window that is
  // not shown counts as such. The window must be on the screen before anything can be checked.
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  // Gives each of the four editors an open tab, so that their pages show controls with contents
  // and not just an empty page.
  for (int code : {aeOGG, aeAVCHD, aeMTTags, aeMatroska})
    EditorsOf(&window()).Call(code, &TTabbedEditor::OpenNewTab, false);
  for (const char *button : {"SpB_Sidebar_chapters", "SpB_qN_ChapEditsBa_Matroska"})
    QTest::mouseClick(window().comp<QAbstractButton>(QLatin1String(button)), Qt::LeftButton);
  ASSERT_NE(WindowPage<TMatroska>(), nullptr);
  ASSERT_NE(WindowPage<TMatroska>()->CurrentTab(), nullptr);
  // First the chapter, then its edition: a path holds row numbers from the top, so {0, 0} is the
  // first child of the first entry and {0} that entry. The move between them makes the panel
  // change, and it ends on the edition, the state in which the switch is to find it.
  WindowPage<TMatroska>()->CurrentTab()->FocusPath({0, 0});
  WindowPage<TMatroska>()->CurrentTab()->FocusPath({0});
  // The switch is to meet the Matroska page as the active one, because the first step below checks
  // it exactly as the switch has left it.
  ASSERT_EQ(ActiveEditorOf(&window()), aeMatroska);
  ASSERT_TRUE(switchLanguage(QStringLiteral("de")));

  // The strips whose tabs are named after documents. Their tab texts are not captions and are not
  // expected to be translated.
  const QStringList documentNames = {"PgC_ChapsMatroska", "PgC_ChapsOGG", "PgC_ChapsAVCHD",
                                     "PgC_MT_Edit_Tags"};
  // The page shown at the switch first, as it is, then every page, panel and sheet in turn.
  auto click = [this](std::initializer_list<const char *> buttons) {
    // Returns a function that clicks the buttons later, when its turn comes. The names are copied
    // into a string list because an initializer list does not own its elements, which are gone
    // once this call has ended.
    return [this, buttons = QStringList(buttons.begin(), buttons.end())] {
      for (const QString &button : buttons) {
        auto *widget = window().comp<QAbstractButton>(button);
        // Inside this function a failed ASSERT ends just this step, so the remaining buttons of
        // the step are not clicked.
        ASSERT_NE(widget, nullptr) << button.toStdString();
        QTest::mouseClick(widget, Qt::LeftButton);
      }
    };
  };
  // The steps run in this order and build on each other: the DVD button, for example, lies on the
  // bar of the disc page that the step before has opened. The empty first step leaves the window
  // untouched, so a caption that is corrected merely by showing its page again is still found.
  const std::function<void()> pages[] = {
      [] {},
      click({"SpB_Sidebar_chapters", "SpB_qN_ChapEditsBa_Matroska"}),
      [] {
        // Moves from the edition to a chapter, so the panel's controls for chapters come into view
        // and are checked as well.
        WindowPage<TMatroska>()->CurrentTab()->FocusPath({0, 0});
      },
      click({"SpB_qN_FeatBa_MultiChaps"}),
      click({"SpB_qN_FeatBa_ChapNaming"}),
      click({"SpB_qN_FeatBa_ChapTimeEdit"}),
      click({"SpB_qN_FeatBa_ChapSplit"}),
      click({"SpB_qN_ChapEditsBa_OGG"}),
      click({"SpB_qN_ChapEditsBa_AVCHD", "SpB_AVCHD_ThumbnailGenerator"}),
      click({"SpB_qN_ChapEditsBa_Converter"}),
      click({"SpB_Sidebar_database"}),
      click({"SpB_Sidebar_Disk2mkv", "SpB_D2mkvBar_Bluray"}),
      click({"SpB_D2mkvBar_DVD"}),
      click({"SpB_Sidebar_Matroska", "SpB_MToolBar_Tags"}),
      click({"SpB_MToolBar_Menu"}),
      click({"SpB_MToolBar_MultiMKV"}),
      click({"SpB_qN_FeatBa_Settings"}),
  };
  // A caption shown as it stands, with a colon or a number, or within a longer text when it
  // has several words.
  auto showsCaption = [](const QString &text, const QString &caption) {
    // With the caption "Edition", the texts "Edition" and "Edition:" count as showing it.
    if (text == caption || text == caption + u':')
      return true;
    // "Edition 2" counts as well: after the caption and a space the rest is "2", which is made of
    // digits and dots alone. "Edition two" does not.
    if (text.startsWith(caption + u' ') &&
        text.mid(caption.size() + 1).contains(QRegularExpression("^[0-9.]+$")))
      return true;
    // A caption of several words is also found in the middle of a longer text. A single word is
    // not searched for in this way, because it could be part of an unrelated text, such as a
    // document name.
    return caption.contains(u' ') && text.contains(caption);
  };
  auto *status = window().comp<TStatusBar>(QStringLiteral("StB_uvo"));
  ASSERT_NE(status, nullptr);
  QStringList left;
  for (const std::function<void()> &show : pages) {
    show();
    // Gathered after the step, since showing a page can build controls that were not there before.
    // The search lists descendants, not the window itself, so that is added by hand for its title.
    QList<QWidget *> widgets = window().findChildren<QWidget *>();
    widgets.prepend(&window());
    for (QWidget *widget : widgets) {
      if (!widget->isVisible())
        continue;
      // The name of the document a tab holds, on its tab and in its label.
      QString documentName;
      // Climbs from the widget to the nearest document strip with a tab text and takes the name of
      // its current tab. A widget outside these strips gets an empty name, which can excuse
      // nothing because empty texts are skipped anyway.
      for (QWidget *parent = widget; parent && documentName.isEmpty(); parent = parent->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(parent);
            tabs && documentNames.contains(tabs->objectName()))
          documentName = tabs->tabText(tabs->currentIndex());
      for (const QString &text : shownTexts(widget)) {
        // Only a text equal to the document name is excused. A longer text that contains the name
        // is still checked.
        if (text.isEmpty() || text.contains(QStringLiteral("DE·")) || text == documentName)
          continue;
        for (const QString &caption : english)
          if (showsCaption(text, caption)) {
            left << QStringLiteral("%1 \"%2\" (%3)").arg(widget->objectName(), text.left(60), caption);
            // One matching caption is enough to report a text, so it does not appear once for each
            // caption it contains.
            break;
          }
      }
      // The help the status bar shows while the pointer rests on the control.
      ShowStatus(nullptr, clBtnFace, QString(), false);
      // The event is made by hand and sent directly, so the result does not depend on where the
      // real pointer rests. It is handled before sendEvent returns, and the panel can be read at
      // once.
      QEnterEvent enter{QPointF(), QPointF(), QPointF()};
      QCoreApplication::sendEvent(widget, &enter);
      const QString help = status->panelText();
      // An empty panel is accepted: it means that the control has no help to show.
      if (!help.isEmpty() && !help.contains(QStringLiteral("DE·")))
        left << QStringLiteral("%1 status \"%2\"").arg(widget->objectName(), help.left(60));
      // Ends the visit as a real pointer would, so that the control does not remain in its hovered
      // state when the next one is entered.
      QEvent leave(QEvent::Leave);
      QCoreApplication::sendEvent(widget, &leave);
    }
  }
  // Controls such as the side bar are visible with many pages and would be listed again for each
  // of them.
  left.removeDuplicates();
  EXPECT_TRUE(left.isEmpty()) << left.size() << "\n" << left.join(u'\n').toStdString();
}

// The builders give no control a caption of its own: every caption comes from the first
// re-captioning. A control left out of the caption rows would stay blank.
TEST_F(InterfaceTextsTest, NoControlIsLeftWithoutACaption) {
  QStringList blank;
  // A text of nothing but spaces counts as blank too. The last argument names the kind of caption,
  // so that the report tells a button from a tab or an item.
  auto check = [&blank](const QObject *control, const QString &text, const QString &what) {
    if (text.trimmed().isEmpty())
      blank << control->objectName() + u' ' + what;
  };
  // The main window with every page built; the windows made on demand caption themselves.
  const TFrm_uvo *holder = &window();
  // The bar buttons laid out for a caption beside or under their picture.
  for (const TSpeedButton *button : holder->findChildren<TSpeedButton *>())
    if (button->toolButtonStyle() != Qt::ToolButtonIconOnly &&
        button->sizePolicy().horizontalPolicy() == QSizePolicy::Preferred)
      check(button, button->text(), QStringLiteral("button"));
  // isHidden tells whether the label was hidden itself, which can be answered without showing the
  // window. isVisible would be false for each child of a window that is not shown, and the check
  // would pass over them all.
  for (const TLabeledEdit *edit : holder->findChildren<TLabeledEdit *>())
    if (!edit->editLabel()->isHidden())
      check(edit, edit->editLabel()->text(), QStringLiteral("label"));
  // The tabs of strips that show their tabs; a sheet that leaves its strip is passed over.
  for (const QTabWidget *tabs : holder->findChildren<QTabWidget *>())
    for (int i = 0; i < tabs->count(); ++i)
      if (!tabs->tabBar()->isHidden() && tabs->isTabVisible(i))
        check(tabs->widget(i), tabs->tabText(i), QStringLiteral("tab"));
  // No recursion is needed here: the search finds submenus under the window as menus of their own.
  // Separators, invisible items and items without a name have no caption to check.
  for (const QMenu *menu : holder->findChildren<QMenu *>())
    for (const QAction *item : menu->actions())
      if (!item->isSeparator() && item->isVisible() && !item->objectName().isEmpty())
        check(item, item->text(), QStringLiteral("item"));
  // An item can belong to more than one menu and would then be listed once for each.
  blank.removeDuplicates();
  EXPECT_TRUE(blank.isEmpty()) << blank.size() << "\n" << blank.join(u'\n').toStdString();
}

// A help text shown before a switch does not stay on the status bar in the old language.
TEST_F(InterfaceTextsTest, ASwitchLeavesNoHelpOfTheOldLanguageBehind) {
  auto *bar = window().comp<TStatusBar>(QStringLiteral("StB_uvo"));
  ShowStatusHelp(nullptr, GetHlpText(Hlp::OpenSettings), true);
  // Makes sure the help was really shown. Otherwise the empty panel after the switch would prove
  // nothing.
  ASSERT_EQ(bar->panelText(), GetHlpText(Hlp::OpenSettings));
  ASSERT_TRUE(switchLanguage(QStringLiteral("de")));
  // The help is taken away, not translated: the bar is expected to be empty after the switch.
  EXPECT_TRUE(bar->panelText().isEmpty()) << bar->panelText().toStdString();
  ASSERT_TRUE(switchLanguage(QStringLiteral("en")));
}

// Boxes that the chapter tools fill as they open keep their items when the user leaves them;
// those items follow a switch as well: the insert types of the multiple-chapter sheet, opened
// and closed again, and the editions of a Matroska source in the converter.
TEST_F(InterfaceTextsTest, ASwitchReachesTheItemsOfFilledBoxes) {
  // The pointer is kept because the file dialog further down gets its answer through it.
  ScriptedDialogs *dialogs = scriptDialogs();
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  EditorsOf(&window()).Call(aeMatroska, &TTabbedEditor::OpenNewTab, false);
  for (const char *button :
       {"SpB_Sidebar_chapters", "SpB_qN_ChapEditsBa_Matroska", "SpB_qN_FeatBa_MultiChaps"})
    clickButton(button);
  // This box is not filled before the sheet opens, so the items counted below come from the clicks
  // above. The pointer is used again after the sheet has been closed.
  auto *insertTypes = window().comp<QComboBox>(QStringLiteral("CBE_MultiChaps_Append_InsertTypes"));
  ASSERT_TRUE(insertTypes);
  ASSERT_EQ(insertTypes->count(), 4);
  clickButton("BiB_MultiChaps_Exit");
  // The value 1 stands for this sheet being open, as in the MultiChapsSheetForMatroska case
  // further down. With the sheet closed, the switch has to reach items on a sheet the user has
  // left.
  ASSERT_NE(RunState().OpenFeatureSheet, 1);

  const QString source = homeFile("editions.xml");
  // Two editions of different length, with one chapter and with two, so that the number of an
  // edition and the count of its chapters can be told apart in the first entry of the list and the
  // second.
  writeFile(source,
            "<?xml version=\"1.0\"?>\n<Chapters>\n"
            "<EditionEntry><ChapterAtom><ChapterTimeStart>00:00:01.000000000</ChapterTimeStart>"
            "</ChapterAtom></EditionEntry>\n"
            "<EditionEntry><ChapterAtom><ChapterTimeStart>00:00:02.000000000</ChapterTimeStart>"
            "</ChapterAtom><ChapterAtom><ChapterTimeStart>00:00:03.000000000</ChapterTimeStart>"
            "</ChapterAtom></EditionEntry>\n</Chapters>\n");
  clickButton("SpB_qN_ChapEditsBa_Converter");
  // The answer has to be waiting before the button is clicked, because the click opens the file
  // dialog and takes the answer while it is being handled.
  dialogs->fileAnswers.push_back({source});
  clickButton("SpB_qN_FiBa_Open_Files");
  auto *editions = window().comp<QComboBox>(QStringLiteral("CoB_qN_Convert_XML_Editions"));
  ASSERT_TRUE(editions);
  ASSERT_EQ(editions->count(), 2);
  // Made of the number of the edition, the word for it, the count of its chapters and the word for
  // them: the second edition has two chapters, which gives "2. Edition 2 Chapters".
  EXPECT_EQ(editions->itemText(1), QStringLiteral("2. Edition 2 Chapters"));

  ASSERT_TRUE(switchLanguage(QStringLiteral("de")));
  for (int i = 0; i < insertTypes->count(); ++i)
    EXPECT_TRUE(insertTypes->itemText(i).startsWith(QStringLiteral("DE·")))
        << insertTypes->itemText(i).toStdString();
  // The mark appears twice because two catalogue words stand in the text. The entry has to be put
  // together again with its numbers kept, since no single catalogue text equals it.
  EXPECT_EQ(editions->itemText(1), QStringLiteral("2. DE·Edition 2 DE·Chapters"));
  ASSERT_TRUE(switchLanguage(QStringLiteral("en")));
  EXPECT_EQ(insertTypes->itemText(0), GetCmpText(Cmp::InsertChaptersBeginning));
  // The first edition with its single chapter, so the count in this entry is 1. The word for the
  // chapters does not change with the number.
  EXPECT_EQ(editions->itemText(0), QStringLiteral("1. Edition 1 Chapters"));
}

TEST_F(InterfaceTextsTest, TheLanguageListOfTheSettingsPageSwitchesTheLanguage) {
  // The key presses below count from the English entry, so the list has to start there.
  switchLanguage(QStringLiteral("en"));
  auto *list = window().comp<QComboBox>(QStringLiteral("CBE_Set_GUI_GeneralLng"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 3);
  // Each entry gives the language's name in the interface language and then, in brackets, its own
  // name for itself.
  EXPECT_EQ(list->itemText(0), QStringLiteral("English (English)"));
  EXPECT_EQ(list->itemText(2), QStringLiteral("Italian (Italiano)"));
  EXPECT_EQ(list->currentIndex(), 0);

  list->setFocus();
  // One step down from English, at 0, to German, at 1. The change must take effect with the key
  // alone, without a button to confirm it.
  pressKey(list, Qt::Key_Down);
  EXPECT_EQ(InterfaceLanguage(), QStringLiteral("de"));
  // Only the first name comes from the interface texts and carries the mark. The name in brackets
  // stays as it is in each language.
  EXPECT_EQ(list->itemText(1), QStringLiteral("DE·German (Deutsch)"));
  EXPECT_EQ(window().comp<QAction>(QStringLiteral("Mit_uvo_qNExit"))->text(), QStringLiteral("DE·Exit"));
  // The settings tree follows at once, and the window caption of the settings page.
  EXPECT_TRUE(window().windowTitle().endsWith(QStringLiteral("DE·Preferences")));

  // Italian has no catalogue here: the texts go back to English.
  pressKey(list, Qt::Key_Down);
  // The choice is kept as made although no texts are found for it. The item must not keep its
  // German text either, which is why its English one is asked for next.
  EXPECT_EQ(InterfaceLanguage(), QStringLiteral("it"));
  EXPECT_EQ(window().comp<QAction>(QStringLiteral("Mit_uvo_qNExit"))->text(), QStringLiteral("Exit"));
  EXPECT_EQ(list->currentIndex(), 2);
}

// ---- The texts that follow a page's state

using P = TTextProperty;
using Reader = std::function<QString(TFrm_uvo &)>;

// One state of a page and the text it should lead to. The test puts the page in that state,
// switches the language and compares the two readers.
struct ConditionalCase {
  // Also becomes the name of the test, so it must be unique in the table and may hold only
  // letters, digits and underscores.
  const char *title;
  std::function<void(TFrm_uvo &)> prepare;
  const char *language;  // switched to after the preparation
  // Both sides are functions, not texts, because the table is filled before a window exists and
  // the texts depend on the language that is set when they are read.
  Reader shown;
  Reader expected;
};

// Makes a reader that looks the control up when it is called. The name is kept as a bare pointer,
// which is enough for the string literals of the table, since those live as long as the program.
Reader textOf(const char *component, P property, int index = -1) {
  return [=](TFrm_uvo &) {
    return InterfaceTextOf(FindInterfaceComponent(QLatin1String(component)), property, index);
  };
}
// For expected texts that are translated: the pattern is composed at the comparison, after the
// switch, and therefore in the new language.
Reader composed(CaptionPattern pattern) {
  return [=](TFrm_uvo &) { return ComposeInterfaceText(pattern); };
}
// For expected values that no language changes, such as a text that must be left alone or a number
// from selectedItem and itemCount.
Reader fixed(const char *text) {
  return [=](TFrm_uvo &) { return QString::fromUtf8(text); };
}
// The position is returned as text, so that it fits the same comparison as the captions. "-1"
// means that nothing is chosen.
Reader selectedItem(const char *combo) {
  return
      [=](TFrm_uvo &w) { return QString::number(w.comp<QComboBox>(QLatin1String(combo))->currentIndex()); };
}
Reader itemCount(const char *combo) {
  return [=](TFrm_uvo &w) { return QString::number(w.comp<QComboBox>(QLatin1String(combo))->count()); };
}

// Fills a box with neutral items such as "item 0". An item the switch has captioned then differs
// from what was put in, and one it has left alone can be recognised.
void fillCombo(TFrm_uvo &window, const char *name, int count, int selected = -1) {
  auto *combo = window.comp<QComboBox>(QLatin1String(name));
  ASSERT_NE(combo, nullptr) << name;
  combo->clear();
  for (int i = 0; i < count; ++i) combo->addItem(QStringLiteral("item %1").arg(i));
  // Set last and also for -1, because a combo box chooses its first item by itself when items are
  // added to an empty one.
  combo->setCurrentIndex(selected);
}

// Puts the page into the state of an open naming sheet, for which the number is 2. The range list
// has four items for Matroska, which has editions, and three for the others. The last entry
// therefore stands at 3 for Matroska and at 2 for Ogg, as the cases below check.
void namingOpenFor(TFrm_uvo &window, int editor) {
  RunState().OpenFeatureSheet = 2;
  WindowPage<TChapNaming>()->OpenFor = editor;
  fillCombo(window, "CBE_ChapNaming_ActionRange", editor == aeMatroska ? 4 : 3);
}

// The box serves for two lists, and its Tag property tells which one it holds: 0 for the codecs, 1
// for the times. With -1 it holds neither, and its items must stay as they are.
void processList(TFrm_uvo &window, int tag, int count) {
  fillCombo(window, "CBE_ChapSet_Matroska_ChapterProcessCodecID_Time", count);
  window.comp<QComboBox>(QStringLiteral("CBE_ChapSet_Matroska_ChapterProcessCodecID_Time"))
      ->setProperty("Tag", tag);
}

// The splitting sheet opened beside the pages of one chapter editor: it works for that editor.
std::function<void(TFrm_uvo &)> splitOpenBeside(const char *editorButton, int editor) {
  // Goes the way of a user, with the side bar first and then the editor's button, because the
  // caption of this sheet depends on the editor whose pages it is opened beside. The open sheet is
  // then noted as number 4.
  return [=](TFrm_uvo &w) {
    for (const char *button : {"SpB_Sidebar_chapters", editorButton})
      w.comp<QAbstractButton>(QLatin1String(button))->click();
    HostOf<TSplitChaptersTool>(MainWindow)->ShowToolSheet(editor);
    RunState().OpenFeatureSheet = 4;
  };
}

std::function<void(TFrm_uvo &)> converterFormat(int code) {
  // Sets the format code alone, without a file: the column heads of the converter's grid depend on
  // this number.
  return [code](TFrm_uvo &) { WindowPage<TConverter>()->FormatCode = code; };
}

// Most cases expect a new caption, but some expect none: a closed sheet, a list without a kind and
// an empty list stay as they were. The chapter word cases check a choice instead of a text: with a
// word chosen, the switch to Italian selects item 3 and the one to German item 0, while an empty
// choice stays at -1.
const ConditionalCase kConditionalCases[] = {
    {"SettingsPageWindowCaption", [](TFrm_uvo &) { SetActiveEditor(MainWindow, aeSettings); }, "de",
     [](TFrm_uvo &w) { return w.windowTitle(); },
     [](TFrm_uvo &) { return TitlePrefix() + GetCmpText(Cmp::Preferences); }},
    {"DiscFolderForTags", [](TFrm_uvo &) { SetActiveEditor(MainWindow, aeMTTags); }, "de",
     textOf("Mit_uvo_Editors_OpenDiscFolder", P::Caption), composed("{OpenFolder}")},
    {"DiscFolderAppendForTags", [](TFrm_uvo &) { SetActiveEditor(MainWindow, aeMTTags); }, "de",
     textOf("Mit_uvo_Editors_AppendDiscFolder", P::Caption), composed("{AppendFolder}")},
    {"DiscFolderForOgg", [](TFrm_uvo &) { SetActiveEditor(MainWindow, aeOGG); }, "de",
     textOf("Mit_uvo_Editors_OpenDiscFolder", P::Caption), composed("{OpenDiscOrFolder}")},
    {"DiscFolderAppendForOgg", [](TFrm_uvo &) { SetActiveEditor(MainWindow, aeOGG); }, "de",
     textOf("Mit_uvo_Editors_AppendDiscFolder", P::Caption), composed("{AppendDiscOrFolder}")},
    {"MultiChapsSheetForMatroska",
     [](TFrm_uvo &) {
       // Two things make up this caption: the open sheet gives the part before the colon and the
       // active editor the part after it.
       SetActiveEditor(MainWindow, aeMatroska);
       RunState().OpenFeatureSheet = 1;
     },
     "de", textOf("TaS_ChapSet_MultiChaps", P::Caption), composed("{MultiChapters}: {Matroska}")},
    {"NamingSheetForOgg", [](TFrm_uvo &w) { namingOpenFor(w, aeOGG); }, "de",
     textOf("TaS_ChapSet_Naming", P::Caption), composed("{ChapterNaming}: {OggOgm}")},
    {"NamingRangeForOggSkipsEditions", [](TFrm_uvo &w) { namingOpenFor(w, aeOGG); }, "de",
     textOf("CBE_ChapNaming_ActionRange", P::ItemsEx, 1), composed("{AllChaptersSelectedChapter}")},
    {"NamingRangeForOggHasThreeItems", [](TFrm_uvo &w) { namingOpenFor(w, aeOGG); }, "de",
     textOf("CBE_ChapNaming_ActionRange", P::ItemsEx, 2), composed("{FixedNumberSelectedChapter}")},
    {"NamingRangeForMatroskaNamesEditions", [](TFrm_uvo &w) { namingOpenFor(w, aeMatroska); }, "de",
     textOf("CBE_ChapNaming_ActionRange", P::ItemsEx, 1), composed("{AllChaptersEdition}")},
    {"NamingRangeForMatroskaHasFourItems", [](TFrm_uvo &w) { namingOpenFor(w, aeMatroska); }, "de",
     textOf("CBE_ChapNaming_ActionRange", P::ItemsEx, 3), composed("{FixedNumberSelectedChapter}")},
    {"NamingClosedLeavesItsCaption",
     [](TFrm_uvo &) {
       // With no feature sheet open, the switch has to leave this caption alone. The text is
       // written by hand, so that any new caption, in whatever language, would show as a
       // difference from "kept".
       RunState().OpenFeatureSheet = 0;
       SetInterfaceText(FindInterfaceComponent(QStringLiteral("TaS_ChapSet_Naming")), P::Caption, -1,
                        QStringLiteral("kept"));
     },
     "de", textOf("TaS_ChapSet_Naming", P::Caption), fixed("kept")},
    {"ChapterWordFollowsItalian", [](TFrm_uvo &w) { fillCombo(w, "CoB_ChapNaming_Name1", 4, 0); }, "it",
     selectedItem("CoB_ChapNaming_Name1"), fixed("3")},
    {"ChapterWordFollowsGerman", [](TFrm_uvo &w) { fillCombo(w, "CoB_ChapNaming_Name1", 4, 1); }, "de",
     selectedItem("CoB_ChapNaming_Name1"), fixed("0")},
    {"NoChapterWordChosenStaysEmpty", [](TFrm_uvo &w) { fillCombo(w, "CoB_ChapNaming_Name1", 4, -1); }, "it",
     selectedItem("CoB_ChapNaming_Name1"), fixed("-1")},
    {"TimeEditSheetForAvchd",
     [](TFrm_uvo &) {
       // The value 3 stands for the open time sheet. Unlike the multiple-chapter sheet, it takes
       // the editor's name from its own page and not from the active editor.
       RunState().OpenFeatureSheet = 3;
       WindowPage<TTimeEdit>()->EditorKind = aeAVCHD;
     },
     "de", textOf("TaS_ChapSet_TimeEdit", P::Caption), composed("{TimeAdjustments}: {MultiAVCHD}")},
    {"SplitSheetForMatroska", splitOpenBeside("SpB_qN_ChapEditsBa_Matroska", aeMatroska), "de",
     textOf("TaS_ChapSet_SplitChaps", P::Caption), composed("{SplitChapters}: {Matroska}")},
    {"SplitSheetForOgg", splitOpenBeside("SpB_qN_ChapEditsBa_OGG", aeOGG), "de",
     textOf("TaS_ChapSet_SplitChaps", P::Caption), composed("{SplitChapters}: {OggOgm}")},
    {"ProcessListOfCodecs", [](TFrm_uvo &w) { processList(w, 0, 2); }, "de",
     textOf("CBE_ChapSet_Matroska_ChapterProcessCodecID_Time", P::ItemsEx, 1), composed("{N1DvdCommandSet}")},
    {"ProcessListOfTimes", [](TFrm_uvo &w) { processList(w, 1, 3); }, "de",
     textOf("CBE_ChapSet_Matroska_ChapterProcessCodecID_Time", P::ItemsEx, 2),
     composed("{N2AfterPlaybackChapter}")},
    {"ProcessListWithoutKindIsLeft", [](TFrm_uvo &w) { processList(w, -1, 2); }, "de",
     textOf("CBE_ChapSet_Matroska_ChapterProcessCodecID_Time", P::ItemsEx, 0), fixed("item 0")},
    {"ConverterCueTime", converterFormat(19), "de", textOf("StG_qN_Converter", P::Columns, 0),
     composed("{TimeCode}")},
    {"ConverterCueName", converterFormat(19), "de", textOf("StG_qN_Converter", P::Columns, 1),
     composed("{TrackTitle}")},
    {"ConverterCuePerformer", converterFormat(19), "de", textOf("StG_qN_Converter", P::Columns, 2),
     composed("{TrackPerformer}")},
    {"ConverterOgmTime", converterFormat(5), "de", textOf("StG_qN_Converter", P::Columns, 0),
     composed("{TimeStamp}")},
    {"ConverterOgmName", converterFormat(5), "de", textOf("StG_qN_Converter", P::Columns, 1),
     composed("{ChapterName}")},
    {"ConverterCelltimes", converterFormat(27), "de", textOf("StG_qN_Converter", P::Columns, 0),
     composed("{Frames}")},
    {"ConverterSddvdName", converterFormat(34), "de", textOf("StG_qN_Converter", P::Columns, 1),
     composed("{ChapterName}")},
    {"NewAccountButton", [](TFrm_uvo &) { WindowPage<TChapterDB>()->AccountMode = 1; }, "de",
     textOf("BiB_DB_Acc_Edit", P::Caption), composed("{CreateAccount}")},
    {"OwnAccountButton", [](TFrm_uvo &) { WindowPage<TChapterDB>()->AccountMode = 2; }, "de",
     textOf("BiB_DB_Acc_Edit", P::Caption), composed("{EditAccount}")},
    {"UploadButton", [](TFrm_uvo &) { WindowPage<TChapterDB>()->TopMode = 1; }, "de",
     textOf("BiB_DB_Main_TopInfo_UpEdit", P::Caption), composed("{Upload}")},
    {"ChangeButton", [](TFrm_uvo &) { WindowPage<TChapterDB>()->TopMode = 2; }, "de",
     textOf("BiB_DB_Main_TopInfo_UpEdit", P::Caption), composed("{Change}")},
    {"EmptyModeListStaysEmpty", [](TFrm_uvo &w) { fillCombo(w, "CBE_D2m_DVD_Mode", 0); }, "de",
     itemCount("CBE_D2m_DVD_Mode"), fixed("0")},
    {"MultiMkvSplitting",
     [](TFrm_uvo &w) { w.comp<QCheckBox>(QStringLiteral("ChB_MT_MultiMKV_Split"))->setChecked(true); }, "de",
     textOf("SpB_MT_MultiMKV_Create", P::Caption), composed("{SplitMultiMkv}")},
    {"MultiMkvJoining",
     [](TFrm_uvo &w) { w.comp<QCheckBox>(QStringLiteral("ChB_MT_MultiMKV_Split"))->setChecked(false); }, "de",
     textOf("SpB_MT_MultiMKV_Create", P::Caption), composed("{CreateMultiMkv}")},
    {"TagTargetsRangeBackToFirst",
     [](TFrm_uvo &w) { fillCombo(w, "CBE_MT_Edit_TagTargets_ActRngOptions", 5, 3); }, "de",
     selectedItem("CBE_MT_Edit_TagTargets_ActRngOptions"), fixed("0")},
    {"SettingsTree", [](TFrm_uvo &) {}, "de",
     [](TFrm_uvo &w) {
       // Read from the model, not from the screen, so the settings page need not be visible. The
       // entry at row 0 is the first of the tree.
       auto *tree = w.comp<QTreeView>(QStringLiteral("VST_Settings"));
       return tree->model()->index(0, 0).data().toString();
     },
     composed("{QuillonGui}")},
    {"PrefixMaskHelp", [](TFrm_uvo &) {}, "de",
     [](TFrm_uvo &) {
       // The help is compared with the text its own function returns after the switch, because it
       // is not a single pattern of the catalogue.
       return qobject_cast<QWidget *>(
                  FindInterfaceComponent(QStringLiteral("Lbl_Set_MkT_MenuMainFile_NameMask")))
           ->toolTip();
     },
     [](TFrm_uvo &) { return PrefixMaskHelpText(); }},
};

// Adds nothing but the parameter, so each case gets a freshly built window and no state passes
// from one case to the next.
class ConditionalTextsTest : public InterfaceTextsTest,
                             public ::testing::WithParamInterface<ConditionalCase> {};

// The preparation has to come between the two switches: the re-captioning reads the state of the
// page while it runs, so a state set afterwards would not show in the texts.
TEST_P(ConditionalTextsTest, FollowsThePageState) {
  const ConditionalCase &item = GetParam();
  // Makes the second switch a real change of language for each case.
  switchLanguage(QStringLiteral("en"));
  item.prepare(window());
  // The result is not checked here, because some cases switch to Italian, for which this folder
  // holds no catalogue.
  switchLanguage(QLatin1String(item.language));
  EXPECT_EQ(item.shown(window()), item.expected(window()));
}

// The titles take the place of running numbers, so that a failure names the state it belongs to.
INSTANTIATE_TEST_SUITE_P(States, ConditionalTextsTest, ::testing::ValuesIn(kConditionalCases),
                         [](const auto &info) { return std::string(info.param.title); });

}  // namespace
}  // namespace quillon::test
