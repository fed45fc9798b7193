// The option controls of the settings page, driven as a user does: each change reaches the
// owning feature's option at once, is written to "Quillon.ini" at close under its key with its
// stored name, and shows again in the control after the next start; filling the page changes
// nothing; a bar colour chosen on the page paints the bars.
#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "editors/matroska/MatroskaOptions.h"
#include "model/chapters/MatroskaChapters.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/settings/SettingsBindings.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/settings/SettingsPage.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"

namespace quillon::test {
namespace {

class SettingsControlsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    core = TQuillon::Create();
    dialogs = scriptDialogs();
    TFrm_uvo &form = window();
    ASSERT_TRUE(form.FormCreate());
    for (const TSettingBinding &b : SettingBindings()) defaults.push_back(b.get());
  }
  void TearDown() override {
    restoreDefaults();  // the options are program-wide: leave them as found
    ShellTest::TearDown();
    core.reset();
  }
  void restoreDefaults() {
    TSettingsUpdatingScope quiet;
    for (size_t i = 0; i < defaults.size(); ++i) SettingBindings()[i].set(defaults[i]);
  }
  template <class T = QWidget>
  T *comp(const char *name) {
    T *found = window().comp<T>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void showSheetOf(QWidget *control) {
    auto *pages = comp<TPageStack>("PgC_Settings");
    for (QWidget *w = control; w; w = w->parentWidget())
      if (w->parentWidget() == pages)
        pages->setCurrentWidget(w);
  }
  // What a control shows, whatever its kind.
  static QVariant shown(QWidget *control) {
    if (auto *box = qobject_cast<QCheckBox *>(control))
      return int(box->checkState());
    if (auto *button = qobject_cast<QPushButton *>(control))
      return button->styleSheet();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
      return button->isChecked();
    if (auto *spin = qobject_cast<QSpinBox *>(control))
      return spin->value();
    if (auto *edit = qobject_cast<QLineEdit *>(control))
      return edit->text();
    if (auto *box = qobject_cast<QComboBox *>(control))
      return box->currentText();
    return {};
  }
  // The lines of one section of the written settings file.
  static QStringList sectionLines(const QString &section) {
    const QStringList lines = QString::fromUtf8(readFile(SettingsFile)).split(QStringLiteral("\r\n"));
    QStringList found;
    bool inside = false;
    for (const QString &line : lines) {
      if (line.startsWith(u'['))
        inside = line == u'[' + section + u']';
      else if (inside)
        found << line;
    }
    return found;
  }
  void answerColor(QColor color) {
    dialogs->modalAnswers.push_back([color](QDialog &dialog) {
      static_cast<QColorDialog &>(dialog).setCurrentColor(color);
      return int(QDialog::Accepted);
    });
  }

  std::unique_ptr<TQuillon> core;
  ScriptedDialogs *dialogs = nullptr;
  std::vector<QVariant> defaults;
};

void click(QWidget *w) {
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
}
void retype(QWidget *w, const QString &text) {
  auto *edit = qobject_cast<QLineEdit *>(w);
  if (!edit)
    edit = w->findChild<QLineEdit *>();  // the edit of a spin box
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}
void pick(QWidget *w, int item) {
  static_cast<QComboBox *>(w)->setCurrentIndex(item);
}

struct ControlCase {
  const char *control;
  std::function<void(QWidget *)> act;
  const char *section;
  const char *line;  // the written key and value
  QVariant state;    // the option afterwards
};

TEST_F(SettingsControlsTest, EachControlStoresWritesAndShowsItsOptionAgainAfterRestart) {
  const std::vector<ControlCase> cases = {
      {"ChB_Set_GUI_GeneralLooping", click, "Quillon", "Looping=0", false},
      {"CBE_Set_GUI_TabsNewTabPos", [](QWidget *w) { pick(w, 1); }, "Quillon", "NewTabInsertType=itBefore",
       2},
      {"CBE_Set_GUI_GeneralLoadOption_dgi", [](QWidget *w) { pick(w, 2); }, "LOADING",
       "DGI_AVCKeyFrameOption=qnoALL", 4},
      {"ChB_Set_GUI_XBarsShowSidebar", click, "Quillon", "ShowSidebar=0", false},
      {"ChB_Set_GUI_HKs_CompsMultiChanging", click, "Quillon", "HotkeyCompGroupChange=0", false},
      {"SpE_Set_QNs_DelChapsByDupTimes_Tolerance",
       [](QWidget *w) { retype(w, QStringLiteral("-20000")); },  // the field refuses the last digit
       "Quillon", "DelChapsByTimes_Tolerance=-2000", qlonglong(-2000)},
      {"ChB_Set_QNs_XMLotherEditors_UseHidden", click, "LOADING", "XML_useHiddenChaps=1", true},
      // The first item stores "no chapter time", written by its name.
      {"CBE_Set_QNs_MatroskaSegLinkTime", [](QWidget *w) { pick(w, 0); }, "ChapEdit_Matroska",
       "SegmentLinkingTimes=qnoNO", 3},
      {"ChB_Set_QNs_MatroskaAutoChapNumbering", click, "ChapEdit_Matroska", "autoChapNumbering=ntNone",
       false},
      {"CBE_Set_QNs_MatroskaAutoChapNumbering", [](QWidget *w) { pick(w, 2); }, "ChapEdit_Matroska",
       "autoChapNumbering=ntIndexed", 3},
      {"SpE_Set_QNs_MatroskaNumLenght", [](QWidget *w) { retype(w, QStringLiteral("7")); },
       "ChapEdit_Matroska", "autoChapNumLenght=7", 7},
      {"SpE_Set_QNs_MatroskaUIDRange_Min", [](QWidget *w) { retype(w, QStringLiteral("15")); },
       "ChapEdit_Matroska", "UIDDigitsMin=15", 15},
      {"ChB_Set_QNs_MatroskaAutoLastEndTimeAsDuration", click, "ChapEdit_Matroska",
       "LastEndTimeAsDuration=btFalse", 0},
      {"CBE_Set_QNs_MatroskaInTypeDuplicateChapter", [](QWidget *w) { pick(w, 0); }, "ChapEdit_Matroska",
       "DuplicateInsertTypeChapter=ditFirst", 0},
      {"Edt_Set_QNs_Matroska_XMLName", [](QWidget *w) { retype(w, QStringLiteral("chapters")); },
       "ChapEdit_Matroska", "SaveToMKV_XMLName=chapters", QStringLiteral("chapters")},
      {"LaE_Set_QNs_OGGAutoTimeLastChapTime", [](QWidget *w) { retype(w, QStringLiteral("00:01:00.000")); },
       "ChapEdit_OGG", "autoChapTimeDuration=60000000000", qlonglong(60000000000)},
      {"ChB_Set_QNs_OGGChapNumAt1", click, "ChapEdit_OGG", "ChapNumStartAt1=1", true},
      {"LaE_Set_QNs_AVCHDAutoChapName2", [](QWidget *w) { retype(w, QStringLiteral("Scene")); },
       "ChapEdit_AVCHD", "autoChapName2=Scene", QStringLiteral("Scene")},
      {"ChB_Set_QNs_AVCHDAutoThumbnailTime", click, "ChapEdit_AVCHD", "autoThumbnail=0", false},
      {"ChB_Set_DB_AutoLoadTags", click, "Chapter_Database", "AutoLoadTags=0", false},
      // Choosing the other radio button stores false in the bound one.
      {"RaB_Set_MkT_TagsAutoSimpleTagString",
       [](QWidget *w) {
         click(w->parentWidget()->findChild<QWidget *>("RaB_Set_MkT_TagsAutoSimpleTagBinary"));
       },
       "Matroska_Tags", "autoSimTagStrOrBin=0", false},
      {"CBE_Set_MkT_TagsVSTInTypeDuplicate", [](QWidget *w) { pick(w, 3); }, "Matroska_Tags",
       "DuplicateInsertType=ditLast", 1},
      {"CoB_Set_MkT_MenuChapStructure", [](QWidget *w) { pick(w, 0); }, "Matroska_Menu",
       "ChapStructureOption=csoTopChapsOnly", 0},
      {"LaE_Set_MkT_MultiMKV_MTXNameTemplate", [](QWidget *w) { retype(w, QStringLiteral("Teil <NUM:3>")); },
       "Matroska_MultiMKV", "MTXChapNameTemplate=Teil <NUM:3>", QStringLiteral("Teil <NUM:3>")},
      {"ChB_Set_ExT_MTX_NoLanguageIETF", click, "MKVToolNix", "NoLanguageIETF=1", true},
      {"Pan_Set_GUI_StBColorOK",
       [this](QWidget *w) {
         answerColor(QColor(0x12, 0x34, 0x56));
         click(w);
       },
       "Statusbar", "ColorOK=$00563412", 0x00563412u},
  };
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  ShowSettingsPage();
  for (const ControlCase &c : cases) {
    SCOPED_TRACE(c.control);
    restoreDefaults();
    FillBoundControls();
    const TSettingBinding *binding = FindSettingBinding(QLatin1String(c.control));
    ASSERT_NE(binding, nullptr);
    QWidget *control = comp(c.control);
    ASSERT_NE(control, nullptr);
    showSheetOf(control);  // the user shows the control's sheet and changes it
    ASSERT_TRUE(control->isEnabled());
    c.act(control);
    EXPECT_EQ(binding->get(), c.state);
    const QVariant shownNow = shown(control);

    ASSERT_TRUE(WriteSettings());
    EXPECT_TRUE(sectionLines(QLatin1String(c.section)).contains(QLatin1String(c.line)))
        << sectionLines(QLatin1String(c.section)).join(u'|').toStdString();
    // The next start: options back to their defaults, the file read, the page filled.
    restoreDefaults();
    ASSERT_EQ(ReadSettings(), QString());
    FillBoundControls();
    EXPECT_EQ(binding->get(), c.state);
    EXPECT_EQ(shown(control), shownNow);
  }
  EXPECT_EQ(dialogs->modalShown, 1);
}

TEST_F(SettingsControlsTest, FillingThePageChangesNothing) {
  // A settings file with options other than the defaults; the page is filled from them.
  writeFile(SettingsFile,
            "[Quillon]\r\nLooping=0\r\nUserTabNaming=0\r\nNewTabInsertType=bogus\r\n"
            "[ChapEdit_Matroska]\r\nautoChapNumbering=ntNone\r\nUIDDigitsMin=18\r\n"
            "UIDDigitsMax=19\r\nLastEndTimeAsDuration=btUndetermined\r\n"
            "[ChapEdit_OGG]\r\nautoChapTimeDuration=1500000000\r\n");
  ASSERT_EQ(ReadSettings(), QString());
  std::vector<QVariant> before;
  for (const TSettingBinding &b : SettingBindings()) before.push_back(b.get());
  ASSERT_TRUE(WriteSettings());
  const QByteArray written = readFile(SettingsFile);

  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  ShowSettingsPage();
  EXPECT_FALSE(SettingsUpdating());
  FillBoundControls();
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(SettingBindings()[i].get(), before[i]) << SettingBindings()[i].control;
  ASSERT_TRUE(WriteSettings());
  EXPECT_EQ(readFile(SettingsFile), written);

  // The controls show what was read; dependants of an unchecked box are disabled, an edit among
  // them in the button face.
  EXPECT_FALSE(comp<QCheckBox>("ChB_Set_GUI_GeneralLooping")->isChecked());
  EXPECT_EQ(comp<QComboBox>("CBE_Set_GUI_TabsNewTabPos")->currentIndex(), 3);  // an unknown name: last tab
  EXPECT_EQ(comp<QSpinBox>("SpE_Set_QNs_MatroskaUIDRange_Min")->value(), 18);
  EXPECT_EQ(comp<QCheckBox>("ChB_Set_QNs_MatroskaAutoLastEndTimeAsDuration")->checkState(),
            Qt::PartiallyChecked);
  EXPECT_EQ(comp<QLineEdit>("LaE_Set_QNs_OGGAutoTimeLastChapTime")->text(), QStringLiteral("00:00:01.500"));
  auto *userName = comp<QLineEdit>("LaE_Set_GUI_TabsUserName");
  EXPECT_FALSE(userName->isEnabled());
  EXPECT_EQ(userName->palette().color(QPalette::Disabled, QPalette::Base),
            userName->palette().color(QPalette::Active, QPalette::Button));
  EXPECT_FALSE(comp("SpE_Set_QNs_MatroskaNumLenght")->isEnabled());
  EXPECT_TRUE(comp("CoB_Set_QNs_MatroskaAutoChapName")->isEnabled());

  // Coupled ranges: a minimum above the maximum raises the maximum, shown at once.
  showSheetOf(comp("SpE_Set_QNs_MatroskaUIDRange_Min"));
  retype(comp("SpE_Set_QNs_MatroskaUIDRange_Min"), QStringLiteral("19"));
  EXPECT_EQ(MkChaptersSettings().UIDDigitsMin.load(), 19);
  EXPECT_GE(comp<QSpinBox>("SpE_Set_QNs_MatroskaUIDRange_Max")->value(), 19);
  // A text that is no time keeps the stored duration; checking the numbering box again stores
  // the item the list shows.
  showSheetOf(comp("LaE_Set_QNs_OGGAutoTimeLastChapTime"));
  retype(comp("LaE_Set_QNs_OGGAutoTimeLastChapTime"), QStringLiteral("soon"));
  EXPECT_EQ(comp<QLineEdit>("LaE_Set_QNs_OGGAutoTimeLastChapTime")->text(), QStringLiteral("00:00:01.500"));
  showSheetOf(comp("ChB_Set_QNs_MatroskaAutoChapNumbering"));
  click(comp("ChB_Set_QNs_MatroskaAutoChapNumbering"));
  EXPECT_EQ(MatroskaOptions().autoChapNumbering,
            comp<QComboBox>("CBE_Set_QNs_MatroskaAutoChapNumbering")->currentIndex() + 1);
  EXPECT_TRUE(comp("SpE_Set_QNs_MatroskaNumLenght")->isEnabled());
}

TEST_F(SettingsControlsTest, ABarColourChosenOnThePagePaintsTheBars) {
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  ShowSettingsPage();
  comp<TPageStack>("PgC_Settings")->setCurrentWidget(comp("TaS_Set_GUI_XBars"));
  answerColor(QColor(0x56, 0x34, 0x12));
  click(comp("Pan_Set_GUI_XBarsColor_PanelBar"));
  EXPECT_EQ(XBarColors().PanelBar, 0x00123456u);
  EXPECT_EQ(comp<TPanel>("Pan_qN_Filebar")->color(), 0x00123456u);
  // Cancelling the dialog keeps the colour.
  click(comp("Pan_Set_GUI_XBarsColor_PanelBar"));
  EXPECT_EQ(XBarColors().PanelBar, 0x00123456u);
  XBar->ResetBarColors();
}

}  // namespace
}  // namespace quillon::test
