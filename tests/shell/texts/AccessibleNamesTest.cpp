// Every button that shows a picture or a sign and no caption carries a name on the
// accessibility bus, on every page and panel, in English and after a switch to German, where
// every name is the German one; a control whose page declared its name carries that one.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "disc/cutjoin/CutJoinPanel.h"
#include "disc/profiles/DiscTitleProfilesPanel.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "services/disc/jobs/CuttingJoin.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/settings/SettingsPage.h"
#include "shell/stores/ShortcutDialog.h"
#include "shell/texts/AccessibleNames.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/texts/Recaption.h"

namespace quillon::test {
namespace {

class AccessibleNamesTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    scriptDialogs();  // the panels' modal windows close at once
    ASSERT_TRUE(m_languages.isValid());
    SetTranslationFolder(m_languages.path());
    WriteMarkedGermanCatalogue(m_languages.path());
    InstallRecaptionHandler();
    {
      const GettextReadScope reading;
      ASSERT_TRUE(window().FormCreate());
    }
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  }
  void TearDown() override {
    SetRecaptionHandler({});
    SetTranslationFolder(QString());
    m_profiles.reset();
    ShellTest::TearDown();
  }
  bool switchLanguage(const QString &word) {
    const GettextReadScope reading;
    return SetLanguage(word);
  }
  // Every page of the window shown in turn, then the panels and windows made on demand.
  void visitEveryPage() {
    for (const char *page :
         {"SpB_Sidebar_chapters", "SpB_qN_ChapEditsBa_Matroska", "SpB_qN_ChapEditsBa_OGG",
          "SpB_qN_ChapEditsBa_AVCHD", "SpB_qN_ChapEditsBa_Converter", "SpB_Sidebar_database",
          "SpB_Sidebar_Disk2mkv", "SpB_D2mkvBar_Bluray", "SpB_D2mkvBar_DVD", "SpB_Sidebar_Matroska",
          "SpB_MToolBar_Tags", "SpB_MToolBar_Menu", "SpB_MToolBar_MultiMKV", "SpB_qN_FeatBa_Settings"})
      clickButton(page);
    ShortcutDialog();
    // The panel keeps the plan it shows for as long as the program runs, beyond this test.
    static TCutting_Join plan;
    OpenCutJoinPanel(&plan);
    if (!m_profiles)
      m_profiles = std::make_unique<TDisc_Title_Profiles>(home(), &window());
    TAuxiliaryPanelsHost *panels = HostOf<TAuxiliaryPanelsHost>(&window());
    CallHost(panels, &TAuxiliaryPanelsHost::ShowFavorites, 1);
    CallHost(panels, &TAuxiliaryPanelsHost::ShowFrameFiles, false);
    CallHost(panels, &TAuxiliaryPanelsHost::ShowDiscFiles, false);
    ASSERT_NE(Frm_DFF, nullptr);
    Frm_DFF->PickSegmentLink({.ShowOnly = true});
  }
  // The name the accessibility bus reads for every button of the program that shows no
  // caption, by button.
  static QHash<QString, QString> namesOfButtonsWithoutCaption() {
    QHash<QString, QString> names;
    for (QWidget *top : QApplication::topLevelWidgets()) {
      for (QAbstractButton *button : top->findChildren<QAbstractButton *>()) {
        QString name = button->objectName();
        // The scroll arrows of the tab rows are the toolkit's buttons; they are named too.
        const bool tabArrow = qobject_cast<QTabBar *>(button->parent()) != nullptr;
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !ShowsNoCaption(button->text()))
          continue;
        if (tabArrow) {
          const QObject *holder = button->parent()->parent();
          name = QStringLiteral("%1 of %2").arg(name, holder ? holder->objectName() : QString());
        }
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        names.insert(name, accessible ? accessible->text(QAccessible::Name) : QString());
      }
    }
    return names;
  }

private:
  QTemporaryDir m_languages;
  std::unique_ptr<TDisc_Title_Profiles> m_profiles;
};

// The text that names a control on the bus: the first line of its declared text.
QString firstLineOf(const TNameText &text) {
  return CurrentText(text).section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
}

TEST_F(AccessibleNamesTest, EveryDeclaredControlIsBuiltAndNamedByItsPageInEachLanguage) {
  for (const QString &language : {QStringLiteral("en"), QStringLiteral("de")}) {
    switchLanguage(language);
    ASSERT_EQ(InterfaceLanguage(), language);
    visitEveryPage();
    QSet<QString> declared;
    QStringList wrong;
    ForEachDeclaredName([&](QWidget *control, const TNameText &name) {
      declared.insert(control->objectName());
      const QString expected = firstLineOf(name);
      const QString actual = control->accessibleName();
      if (expected.isEmpty() || actual != expected ||
          (language == QLatin1String("de") && !actual.startsWith(QStringLiteral("DE·"))))
        wrong << QStringLiteral("%1 \"%2\", declared \"%3\"").arg(control->objectName(), actual, expected);
    });
    wrong.sort();
    EXPECT_TRUE(wrong.isEmpty()) << language.toStdString() << ":\n" << wrong.join(u'\n').toStdString();
    // A control of each sheet that declares names: its page declared them as it was built.
    for (const char *control :
         {"SpB_qN_XML_EditionDisplays_Add", "SpB_qN_OGG_ChapNameFavs", "SpB_AVCHD_Thumbnail_Movie",
          "SpB_qN_Convert_OutFolder", "SpB_MultiChaps_Depend_TimeMovie", "SpB_ChapNaming_Name1_Favs",
          "SpB_SplitChaps_Edit", "SpB_D2m_BD_PathBD", "SpB_D2m_DVD_PathDVD", "SpB_Cut_Join_DGI_Exit",
          "SpB_MT_Edit_TagSimpleTag_NameFavs", "SpB_MkTagsProfiles_Add", "SpB_MT_MenuSourceFolder",
          "SpB_MT_MultiMKV_PathMKV"})
      EXPECT_TRUE(declared.contains(QLatin1String(control))) << control;
  }
}

TEST_F(AccessibleNamesTest, EveryButtonWithoutCaptionIsNamedAndTheNamesFollowTheLanguage) {
  switchLanguage(QStringLiteral("en"));
  visitEveryPage();
  const QHash<QString, QString> english = namesOfButtonsWithoutCaption();
  EXPECT_GT(english.size(), 100);
  QStringList unnamed;
  for (auto it = english.cbegin(); it != english.cend(); ++it)
    if (ShowsNoCaption(it.value()))
      unnamed << QStringLiteral("%1 \"%2\"").arg(it.key(), it.value());
  unnamed.sort();
  EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u'\n').toStdString();
  EXPECT_EQ(english.value(QStringLiteral("SpB_qN_CtrlBa_XML_new")),
            GetHlpText(Hlp::CreateNewMatroskaChaptersTab));
  EXPECT_EQ(english.value(QStringLiteral("SpB_D2m_DVD_PathDVD")), GetDlgText(Dlg::SelectDvdFolderIfoFiles));
  int arrows = 0;
  for (auto it = english.cbegin(); it != english.cend(); ++it)
    if (it.key().startsWith(QLatin1String("ScrollLeftButton of ")) && ++arrows) {
      EXPECT_EQ(it.value(), GetCmpText(Cmp::ScrollTabsLeft)) << it.key().toStdString();
    }
  EXPECT_GT(arrows, 2) << "the editors' tab rows";

  ASSERT_TRUE(switchLanguage(QStringLiteral("de")));
  visitEveryPage();
  QStringList notGerman;
  const QHash<QString, QString> german = namesOfButtonsWithoutCaption();
  for (auto it = german.cbegin(); it != german.cend(); ++it)
    if (!it.value().startsWith(QStringLiteral("DE·")))
      notGerman << QStringLiteral("%1 \"%2\"").arg(it.key(), it.value());
  notGerman.sort();
  EXPECT_TRUE(notGerman.isEmpty()) << notGerman.join(u'\n').toStdString();
}

}  // namespace
}  // namespace quillon::test
