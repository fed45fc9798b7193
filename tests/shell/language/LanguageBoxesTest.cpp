// Every language box the pages build is filled from the favourite tags, after the fixed
// entries its page gives it, on pages built later too.
#include <QAbstractButton>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/ShellTestSupport.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/language/LanguageSettingsSheet.h"
#include "shell/texts/Recaption.h"
#include "shell/window/MainWindow.h"
#include "support/InterfaceLanguageScope.h"

namespace quillon::test {
namespace {

QString framed(Cmp text) {
  return QStringLiteral("--- ") + GetCmpText(text) + QStringLiteral(" ---");
}

struct BoxCase {
  const char *box;
  QStringList fixed;  // the leading entries that are no language
};

class LanguageBoxesTest : public StartedWindowTest {
protected:
  void SetUp() override {
    StartedWindowTest::SetUp();
    // Every page and part, so that the boxes built on their first showing are there.
    for (const char *button :
         {"SpB_Sidebar_Disk2mkv", "SpB_Sidebar_database", "SpB_Sidebar_Matroska", "SpB_MToolBar_Menu",
          "SpB_MToolBar_MultiMKV", "SpB_MToolBar_Tags", "SpB_Sidebar_chapters"}) {
      auto *show = comp<QAbstractButton>(button);
      ASSERT_NE(show, nullptr) << button;
      QTest::mouseClick(show, Qt::LeftButton);
    }
    window().BuildPage(SettingsPageKey);
  }
};

TEST_F(LanguageBoxesTest, EveryPagesLanguageBoxHoldsItsFixedEntriesAndTheFavourites) {
  const BoxCase cases[] = {
      {"CBE_qN_XML_EditionDisplay_LangIETF", {}},
      {"CBE_ChapSet_Matroska_ChapterNamesLangIETF", {}},
      {"CBE_ChapNaming_Matroska_LangIETFReplace",
       {framed(Cmp::FirstChapterNameRegardless), framed(Cmp::AllChapterNamesRegardlessTheir)}},
      {"CBE_ChapNaming_Matroska_Set_LangsIETF", {framed(Cmp::NotChange)}},
      {"CBE_MT_Edit_TagSimpleTag_LngIETF", {}},
      {"CBE_D2m_DVD_Track_LngIETF", {}},
      {"CBE_D2m_BD_Track_LngIETF", {}},
      {"CBE_DB_Main_TopSearch_LangIETF", {GetCmpText(Cmp::All)}},
      {"CBE_DB_Main_TopInfo_LangIETF", {}},
      {"CBE_Set_QNs_MatroskaAutoChapLngIETF", {}},
      {"CBE_Set_MkT_TagsAutoSimpleTagLngIETF", {}},
      {"CBE_Set_MkT_Menu_LngIETF", {}},
      {"CBE_Set_MkT_MultiMKV_LngIETF", {}},
      {"CBE_Set_Disc2mkv_LngIETF", {}},
  };
  FillLanguageComboBoxes(&window());
  for (const BoxCase &c : cases) {
    SCOPED_TRACE(c.box);
    auto *box = comp<QComboBox>(c.box);
    ASSERT_NE(box, nullptr);
    QStringList fixed, tags;
    for (int i = 0; i < box->count(); ++i) {
      if (i < c.fixed.size())
        fixed << box->itemText(i);
      else
        tags << LanguageTagOfEntry(box, i);
    }
    EXPECT_EQ(fixed, c.fixed);
    EXPECT_EQ(tags, (QStringList{"en", "de", "it"}));
    EXPECT_EQ(LanguageBoxFixedEntries(box), c.fixed);
  }
}

// The boxes name the languages the program offers first in the interface language, after a
// switch of language as when filled: the chapter panel's names, a disc track's language that is
// no favourite (added as the track shows it), and the settings' favourites.
TEST_F(LanguageBoxesTest, LanguagesAreNamedInTheInterfaceLanguage) {
  const struct {
    const char *language;
    const char *box;
    const char *tag;
    const char *caption;
  } cases[] = {
      {"de", "CBE_ChapSet_Matroska_ChapterNamesLangIETF", "en", "Englisch (en)"},
      {"de", "CBE_ChapSet_Matroska_ChapterNamesLangIETF", "it", "Italienisch (it)"},
      {"de", "CBE_D2m_DVD_Track_LngIETF", "zh", "Chinesisch (zh)"},
      {"de", "CBE_D2m_BD_Track_LngIETF", "fr-CA", "Französisch (fr-CA)"},
      {"de", "CBE_D2m_BD_Track_LngIETF", "tlh", "Klingon, tlhIngan Hol (tlh)"},  // no caption: English
      {"it", "CBE_ChapSet_Matroska_ChapterNamesLangIETF", "en", "Inglese (en)"},
      {"it", "CBE_ChapSet_Matroska_ChapterNamesLangIETF", "de", "Tedesco (de)"},
      {"it", "CBE_D2m_DVD_Track_LngIETF", "zh", "Cinese (zh)"},
      {"it", "CBE_D2m_BD_Track_LngIETF", "ja", "Giapponese (ja)"},
      {"en", "CBE_D2m_DVD_Track_LngIETF", "zh", "Chinese (zh)"},
      {"en", "CBE_ChapSet_Matroska_ChapterNamesLangIETF", "en", "English (en)"},
  };
  FillLanguageComboBoxes(&window());
  FillLanguageSettingsControls(&window());
  for (const char *box : {"CBE_D2m_DVD_Track_LngIETF", "CBE_D2m_BD_Track_LngIETF"})
    for (const char *tag : {"zh", "fr-CA", "tlh", "ja"})
      SelectLanguageTagInComboBox(comp<QComboBox>(box), tag, false);
  // Language switches re-caption the window as the program's do.
  struct RecaptionOnSwitch {
    RecaptionOnSwitch() { InstallRecaptionHandler(); }
    ~RecaptionOnSwitch() { SetRecaptionHandler({}); }
  } recaption;
  InterfaceLanguageScope language;
  const auto captionOf = [](QComboBox *box, const QString &tag) {
    for (int i = 0; i < box->count(); ++i)
      if (LanguageTagOfEntry(box, i) == tag)
        return box->itemText(i);
    return QString();
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.box + " " + c.tag);
    ASSERT_TRUE(language.Switch(QString::fromLatin1(c.language)));
    auto *box = comp<QComboBox>(c.box);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(captionOf(box, QString::fromLatin1(c.tag)), QString::fromUtf8(c.caption));
    EXPECT_EQ(LanguageBoxCaption(QString::fromLatin1(c.tag)), QString::fromUtf8(c.caption));
  }
  // A box filled anew names them the same way; the settings' favourites follow the switch too.
  ASSERT_TRUE(language.Switch(QStringLiteral("de")));
  FillLanguageComboBoxes(&window());
  EXPECT_EQ(comp<QComboBox>("CBE_D2m_DVD_Track_LngIETF")->itemText(1), QStringLiteral("Deutsch (de)"));
  auto *favourites = comp<QTreeWidget>("LiV_Set_GUI_OftSelect_LangIETF_Favs");
  ASSERT_NE(favourites, nullptr);
  ASSERT_GE(favourites->topLevelItemCount(), 1);
  EXPECT_EQ(favourites->topLevelItem(0)->text(0), QStringLiteral("Englisch (en)"));
}

}  // namespace
}  // namespace quillon::test
