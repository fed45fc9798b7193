// Every language box the pages build is filled from the favourite tags, after the fixed
// entries its page gives it, on pages built later too.
#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

#include "headless/texts/TextCatalogue.h"
#include "shell/ShellTestSupport.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/window/MainWindow.h"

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

}  // namespace
}  // namespace quillon::test
