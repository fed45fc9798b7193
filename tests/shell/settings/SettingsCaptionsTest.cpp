// The settings page and the shortcut capture window show every caption, label, tab, title, edit
// hint, list item and column head in the chosen language: switched while the page is built, built
// after the switch, and switched back. The test's German catalogue marks every German text, so a
// control that no switch reaches keeps its English text and fails.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>

#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/ShellTestSupport.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/settings/SettingsPage.h"
#include "shell/stores/ShortcutDialog.h"
#include "shell/texts/Recaption.h"
#include "shell/window/Controls.h"

namespace quillon::test {
namespace {

// Every text a named control shows, keyed by the control's name and the part showing it.
void collectTexts(QWidget *top, QMap<QString, QString> &texts) {
  QList<QWidget *> controls = top->findChildren<QWidget *>();
  controls.prepend(top);
  for (QWidget *control : controls) {
    const QString name = control->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
      continue;
    const auto add = [&](const QString &part, const QString &text) {
      texts.insert(name + u'/' + part, text);
    };
    if (control->isWindow())
      add(QStringLiteral("title"), control->windowTitle());
    if (auto *button = qobject_cast<QAbstractButton *>(control))
      add(QStringLiteral("caption"), button->text());
    if (auto *label = qobject_cast<QLabel *>(control))
      add(QStringLiteral("caption"), label->text());
    if (auto *labeled = qobject_cast<TLabeledEdit *>(control)) {
      add(QStringLiteral("label"), labeled->editLabel()->text());
      add(QStringLiteral("hint"), labeled->edit()->placeholderText());
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control))
      add(QStringLiteral("hint"), edit->placeholderText());
    if (auto *box = qobject_cast<QComboBox *>(control))
      for (int i = 0; i < box->count(); ++i)
        // The language names come from the language-tag catalogue, which this test leaves alone.
        if (box->itemData(i, LanguageTagRole).toString().isEmpty())
          add(QStringLiteral("item %1").arg(i), box->itemText(i));
    if (auto *tabs = qobject_cast<QTabWidget *>(control))
      for (int i = 0; i < tabs->count(); ++i) add(QStringLiteral("tab %1").arg(i), tabs->tabText(i));
    if (auto *view = qobject_cast<QAbstractItemView *>(control); view && view->model())
      for (int i = 0; i < view->model()->columnCount(); ++i)
        add(QStringLiteral("column %1").arg(i), view->model()->headerData(i, Qt::Horizontal).toString());
  }
}

QMap<QString, QString> settingsTexts(TFrm_uvo &window) {
  QMap<QString, QString> texts;
  collectTexts(window.comp<QWidget>(QString(SettingsPageKey.Name())), texts);
  collectTexts(&ShortcutDialog(), texts);
  return texts;
}

// The English texts of the catalogues. A shown text that is one of them, or one followed by a
// number or a name, is a caption; any other text is data that no language changes.
const QSet<QString> &catalogueTexts() {
  static const QSet<QString> texts = [] {
    QSet<QString> found;
    for (TextCatalogue catalogue : {TextCatalogue::Cmp, TextCatalogue::Dlg, TextCatalogue::Hlp})
      for (int n = 1; n <= CatalogueSize(catalogue); ++n) found.insert(EnglishText(catalogue, n));
    found.remove(QString());
    return found;
  }();
  return texts;
}

bool isCaption(const QString &text) {
  if (catalogueTexts().contains(text))
    return true;
  for (qsizetype at = text.indexOf(u' '); at > 0; at = text.indexOf(u' ', at + 1))
    if (catalogueTexts().contains(text.left(at)))
      return true;
  return false;
}

// Texts that stay as they are though they read like captions: the default chapter name the name
// boxes offer and the name of the DVD sheet.
bool staysAsShown(const QString &key) {
  static const QStringList keys = {"CoB_Set_QNs_MatroskaAutoChapName/item 0",
                                   "CoB_Set_QNs_OGGAutoChapName/item 0",
                                   "CoB_Set_QNs_AVCHDAutoChapName/item 0", "PgC_Set_Disc2mkv/tab 1"};
  return keys.contains(key);
}

// The programs' folder state lines, written as the folders are checked rather than on a switch.
bool notCompared(const QString &key) {
  return key.startsWith(QLatin1String("Lbl_Set_ExT_Path")) && key.endsWith(QLatin1String("_State/caption"));
}

// Labels and buttons that show no caption: the label beside the numbering box (its box says
// it), the line the capture window names its command on, buttons that show a picture and the
// scroll arrows of the tab bars.
bool showsNoCaption(const QString &key) {
  static const QStringList keys = {"Lbl_Set_QNs_MatroskaAutoChapNumbering/caption",
                                   "Lbl_ShortcutCommand/caption",
                                   "SpB_Set_GUI_OftSelect_LngCodeAdd/caption",
                                   "SpB_Set_GUI_OftSelect_RegionCodeAdd/caption",
                                   "SpB_Set_GUI_XBarsColors_Reset/caption",
                                   "ScrollLeftButton/caption",
                                   "ScrollRightButton/caption"};
  return keys.contains(key);
}

struct LanguageCase {
  const char *name;
  bool builtBeforeTheSwitch;
  std::vector<const char *> switches;
  bool endsInGerman;
};

class SettingsCaptionsTest : public ShellTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(m_languages.isValid());
    WriteMarkedGermanCatalogue(m_languages.path());
    startWindow();
  }
  void TearDown() override {
    SetRecaptionHandler({});
    SetTranslationFolder(QString());
    ShellTest::TearDown();
  }

  // A fresh window in English, as the program starts one.
  void startWindow() {
    scriptDialogs();
    SetTranslationFolder(m_languages.path());
    InstallRecaptionHandler();
    const GettextReadScope reading;
    ASSERT_TRUE(window().FormCreate());
  }
  void restartWindow() {
    SetRecaptionHandler({});
    ShellTest::TearDown();
    ShellTest::SetUp();
    startWindow();
  }
  void showPage() {
    ShowSettingsPage(window());
    ShortcutDialog();
  }
  static bool switchTo(const char *word) {
    const GettextReadScope reading;
    return SetLanguage(QLatin1String(word));
  }

private:
  QTemporaryDir m_languages;
};

TEST_P(SettingsCaptionsTest, EveryTextIsInTheChosenLanguage) {
  const LanguageCase &scenario = GetParam();
  showPage();
  const QMap<QString, QString> english = settingsTexts(window());
  ASSERT_GT(english.size(), 300);
  for (auto it = english.cbegin(); it != english.cend(); ++it) {
    const bool captionOrTitle = it.key().endsWith(QLatin1String("/caption")) ||
                                it.key().endsWith(QLatin1String("/title")) ||
                                it.key().contains(QLatin1String("/tab "));
    if (captionOrTitle) {
      EXPECT_TRUE(!it.value().isEmpty() || showsNoCaption(it.key())) << it.key().toStdString();
    }
  }

  if (!scenario.builtBeforeTheSwitch)
    restartWindow();
  for (const char *word : scenario.switches) ASSERT_TRUE(switchTo(word)) << word;
  if (!scenario.builtBeforeTheSwitch)
    showPage();

  const QMap<QString, QString> shown = settingsTexts(window());
  QStringList wrong;
  for (auto it = english.cbegin(); it != english.cend(); ++it) {
    if (notCompared(it.key()))
      continue;
    const QString &text = it.value();
    const bool translated = scenario.endsInGerman && isCaption(text) && !staysAsShown(it.key());
    const QString expected = translated ? QStringLiteral("DE·") + text : text;
    if (shown.value(it.key()) != expected)
      wrong << QStringLiteral("%1: \"%2\" instead of \"%3\"").arg(it.key(), shown.value(it.key()), expected);
  }
  EXPECT_EQ(shown.keys(), english.keys());
  EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << "\n" << wrong.join(u'\n').toStdString();
}

// The label of the menu's name mask explains the mask's placeholders in its tip, which no caption
// pass above compares.
TEST_P(SettingsCaptionsTest, TheNameMaskLabelExplainsItsPlaceholdersInTheChosenLanguage) {
  const LanguageCase &scenario = GetParam();
  if (scenario.builtBeforeTheSwitch)
    showPage();
  for (const char *word : scenario.switches) ASSERT_TRUE(switchTo(word)) << word;
  if (!scenario.builtBeforeTheSwitch)
    showPage();
  auto *label = window().comp<QLabel>(QStringLiteral("Lbl_Set_MkT_MenuMainFile_NameMask"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->toolTip(), PrefixMaskHelpText());
  EXPECT_EQ(label->toolTip().contains(QStringLiteral("DE·")), scenario.endsInGerman);
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsCaptionsTest,
                         ::testing::Values(LanguageCase{"GermanOnABuiltPage", true, {"de"}, true},
                                           LanguageCase{"GermanOnAPageBuiltLater", false, {"de"}, true},
                                           LanguageCase{"BackToEnglish", true, {"de", "en"}, false},
                                           LanguageCase{
                                               "BackToEnglishBeforeBuilding", false, {"de", "en"}, false}),
                         [](const ::testing::TestParamInfo<LanguageCase> &info) { return info.param.name; });

}  // namespace
}  // namespace quillon::test
