// The option controls of the settings page, driven as a user does: each change reaches the
// owning feature's option at once, is written to "Quillon.ini" at close under its key with its
// stored name, and shows again in the control after the next start; filling the page changes
// nothing; a bar colour chosen on the page paints the bars.
#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "editors/matroska/MatroskaOptions.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/MatroskaChapters.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/model/BlurayModel.h"
#include "services/disc/tools/Eac3to.h"
#include "services/mkvtools/menu/MenuSettings.h"
#include "services/mkvtools/tags/TagsSettings.h"
#include "shell/OptionsAsFound.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/StatusDialogs.h"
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
    options.emplace();
  }
  void TearDown() override {
    restoreDefaults();  // the options are program-wide: leave them as found
    ShellTest::TearDown();
    core.reset();
  }
  void restoreDefaults() {
    if (options)
      options->restore(window());
  }
  template <class T = QWidget>
  T *comp(const char *name) {
    T *found = window().comp<T>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Shows the sheet, and the inner sheet, that hold the control.
  void showSheetOf(QWidget *control) {
    for (QWidget *w = control; w && w->parentWidget(); w = w->parentWidget())
      if (auto *pages = qobject_cast<QStackedWidget *>(w->parentWidget()))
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
    const QStringList lines =
        QString::fromUtf8(readFile(ProgramFolders().SettingsFile)).split(QStringLiteral("\r\n"));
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
  std::optional<OptionsAsFound> options;  // recorded once the window has read its settings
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
void pickText(QWidget *w, const char *text) {
  auto *box = static_cast<QComboBox *>(w);
  box->setCurrentIndex(box->findText(QLatin1String(text)));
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
      // Choosing the other radio button stores false in the bound one (a typed name allows both).
      {"RaB_Set_MkT_TagsAutoSimpleTagString",
       [this](QWidget *w) {
         retype(comp("CoB_Set_MkT_TagsAutoSimpleTagName"), QStringLiteral("MY_NOTE"));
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
      // Disc2mkv: the options both discs share
      {"SpE_Set_Disc2mkv_MinPlayDuration",
       [](QWidget *w) {
         retype(w, QStringLiteral("3599"));
         QTest::keyClick(w, Qt::Key_PageUp);  // ten steps up end at the maximum
       },
       "Disc2mkv", "MinPlayDuration=3600", 3600},
      // A typed letter is no count: the stored one stays and shows again on leaving the box.
      {"CoB_Set_Disc2mkv_MinChapCount", [](QWidget *w) { retype(w, QStringLiteral("x")); }, "Disc2mkv",
       "MinChapterCount=4", 4},
      {"CoB_Set_Disc2mkv_MinChapCount", [](QWidget *w) { retype(w, QStringLiteral("12")); }, "Disc2mkv",
       "MinChapterCount=12", 12},
      {"ChB_Set_Disc2mkv_PreTrackFlag_Default", click, "Disc2mkv", "PreTrackFlagDefault=btUndetermined", 2},
      {"ChB_Set_D2m_DelTempDir",
       [](QWidget *w) {
         click(w);
         click(w);
       },
       "Disc2mkv", "DeleteTempFolder=btTrue", 1},
      {"ChB_Set_Disc2mkv_QPFileMeGUI", click, "Disc2mkv", "Save_MeGUIFile=1", true},
      {"LaE_Set_D2m_AutoNameDefSubTrack", [](QWidget *w) { retype(w, QStringLiteral("Forced")); }, "Disc2mkv",
       "AutoNameDefSubTrack=Forced", QStringLiteral("Forced")},
      {"ChB_Set_D2m_Log_GotoLastLine", click, "Disc2mkv", "Log_GotoLastLine=0", false},
      // Blu-ray
      {"CoB_Set_D2m_m2tsMinTimeLast", [](QWidget *w) { pickText(w, "20"); }, "BD2mkv", "m2tsMinTimeLast=20",
       20},
      {"CoB_Set_D2m_TrackEditTool", [](QWidget *w) { pick(w, 1); }, "BD2mkv", "TrackEditTool=tettsMuxeR", 1},
      {"ChB_Set_D2m_BD_Useeac3toRunTimes", click, "eac3to", "UsePlayListRuntimes=1", true},
      {"SpE_Set_D2m_BD_FreeSpace",
       [](QWidget *w) { retype(w, QStringLiteral("5000")); },  // the field refuses the last digit
       "BD2mkv", "MinFreeSpace=500", 500},
      {"LaE_Set_Disc2mkv_BD_SubEmpty",
       [this](QWidget *) {
         dialogs->fileAnswers.push_back({QStringLiteral("/subs/empty.sup")});
         click(comp("SpB_Set_Disc2mkv_BD_SubEmpty"));
       },
       "BD2mkv", "EmptySubFile=/subs/empty.sup", QStringLiteral("/subs/empty.sup")},
      // DVD
      {"ChB_Set_Disc2mkv_DVD_UseVobDemux", click, "DVD2mkv", "VobDemux=0", false},
      {"SpE_Set_Disc2mkv_DVD_LastVobID_Tme",
       [](QWidget *w) {
         retype(w, QStringLiteral("9990"));
         QTest::keyClick(w, Qt::Key_PageUp);
       },
       "DVD2mkv", "IgnoreLastVobID_Time=10000", 10000},
      {"LaE_Set_Disc2mkv_DVD_SubDummy", [](QWidget *w) { retype(w, QStringLiteral("/subs/dummy.idx")); },
       "DVD2mkv", "DummySubFile=/subs/dummy.idx", QStringLiteral("/subs/dummy.idx")},
      // Attachments
      {"LaE_Set_D2m_Attach_QPFileDescription", [](QWidget *w) { retype(w, QStringLiteral("Key frames")); },
       "Disc2mkv", "Attach_QPFile_Text=Key frames", QStringLiteral("Key frames")},
      {"ChB_Set_D2m_Attach_Covers", click, "BD2mkv", "UseCovers=0", false},
      // Tags: the level of the targets, the SimpleTag name from the list
      {"CoB_Set_MkT_TagsAutoTargetsTypeValue", [](QWidget *w) { pickText(w, "70"); }, "Matroska_Tags",
       "autoTarTargetTypeValue=70", 1},
      {"CoB_Set_MkT_TagsAutoSimpleTagName", [](QWidget *w) { pickText(w, "REPLAYGAIN_GAIN"); },
       "Matroska_Tags", "autoSimTagName=REPLAYGAIN_GAIN", QStringLiteral("REPLAYGAIN_GAIN")},
      {"Pan_Set_GUI_StBColorOK",
       [this](QWidget *w) {
         answerColor(QColor(0x12, 0x34, 0x56));
         click(w);
       },
       "Statusbar", "ColorOK=$00563412", 0x00563412u},
  };
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  ShowSettingsPage(window());
  for (const ControlCase &c : cases) {
    SCOPED_TRACE(c.control);
    restoreDefaults();
    FillBoundControls(window());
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
    FillBoundControls(window());
    EXPECT_EQ(binding->get(), c.state);
    EXPECT_EQ(shown(control), shownNow);
  }
  EXPECT_EQ(dialogs->modalShown, 1);
}

TEST_F(SettingsControlsTest, FillingThePageChangesNothing) {
  // A settings file with options other than the defaults; the page is filled from them.
  writeFile(ProgramFolders().SettingsFile,
            "[Quillon]\r\nLooping=0\r\nUserTabNaming=0\r\nNewTabInsertType=bogus\r\n"
            "[ChapEdit_Matroska]\r\nautoChapNumbering=ntNone\r\nUIDDigitsMin=18\r\n"
            "UIDDigitsMax=19\r\nLastEndTimeAsDuration=btUndetermined\r\n"
            "[ChapEdit_OGG]\r\nautoChapTimeDuration=1500000000\r\n"
            "[Disc2mkv]\r\nMinChapterCount=7\r\nPreTrackFlagDefault=bogus\r\nMinPlayDuration=99999\r\n"
            "[DVD2mkv]\r\nIgnoreLastVobID_Time=70000\r\n"
            "[Matroska_Tags]\r\nautoTarTargetTypeValue=30\r\nautoTarTargetType=SONG\r\n");
  ASSERT_EQ(ReadSettings(), QString());
  std::vector<QVariant> before;
  for (const TSettingBinding &b : SettingBindings()) before.push_back(b.get ? b.get() : QVariant());
  ASSERT_TRUE(WriteSettings());
  const QByteArray written = readFile(ProgramFolders().SettingsFile);

  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  ShowSettingsPage(window());
  EXPECT_FALSE(SettingsUpdating(&window()));
  FillBoundControls(window());
  for (size_t i = 0; i < before.size(); ++i) {
    if (SettingBindings()[i].get) {
      EXPECT_EQ(SettingBindings()[i].get(), before[i]) << SettingBindings()[i].control;
    }
  }
  ASSERT_TRUE(WriteSettings());
  EXPECT_EQ(readFile(ProgramFolders().SettingsFile), written);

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
  // Disc values: a name that is none of the three leaves the box unchecked; values beyond a
  // field's range are read as its bound.
  EXPECT_EQ(comp<QComboBox>("CoB_Set_Disc2mkv_MinChapCount")->currentText(), QStringLiteral("7"));
  EXPECT_EQ(comp<QCheckBox>("ChB_Set_Disc2mkv_PreTrackFlag_Default")->checkState(), Qt::Unchecked);
  EXPECT_EQ(comp<QSpinBox>("SpE_Set_Disc2mkv_MinPlayDuration")->value(), 3600);
  EXPECT_EQ(Disc2mkvSettings().MinPlayDuration, 3600);
  EXPECT_EQ(comp<QSpinBox>("SpE_Set_Disc2mkv_DVD_LastVobID_Tme")->value(), 10000);
  EXPECT_EQ(comp<QComboBox>("CoB_Set_MkT_TagsAutoTargetsTypeValue")->currentText(), QStringLiteral("30"));
  EXPECT_EQ(comp<QComboBox>("CBE_Set_MkT_TagsAutoTargetsType")->currentText(), QStringLiteral("SONG"));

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
  ShowSettingsPage(window());
  comp<TPageStack>("PgC_Settings")->setCurrentWidget(comp("TaS_Set_GUI_XBars"));
  answerColor(QColor(0x56, 0x34, 0x12));
  click(comp("Pan_Set_GUI_XBarsColors_PanelBar"));
  EXPECT_EQ(XBarColors().PanelBar, 0x00123456u);
  EXPECT_EQ(comp<TPanel>("Pan_qN_Filebar")->color(), 0x00123456u);
  // Cancelling the dialog keeps the colour.
  click(comp("Pan_Set_GUI_XBarsColors_PanelBar"));
  EXPECT_EQ(XBarColors().PanelBar, 0x00123456u);
  BarHolderOf(&window())->ResetBarColors();
}

TEST_F(SettingsControlsTest, ChoosingALanguageSwitchesTheInterfaceLanguage) {
  QTemporaryDir languages;
  ASSERT_TRUE(languages.isValid());
  // No translation files (reading one is the text catalogues' own concern): the language
  // changes and the texts stay English.
  SetTranslationFolder(languages.path());
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  ShowSettingsPage(window());
  auto *language = comp<QComboBox>("CBE_Set_GUI_GeneralLng");
  showSheetOf(language);
  EXPECT_EQ(language->count(), 3);
  pick(language, 1);
  EXPECT_EQ(InterfaceLanguage(), QStringLiteral("de"));
  EXPECT_EQ(GetCmpText(Cmp::UseLoopMode), QStringLiteral("Use loop mode"));
  ASSERT_TRUE(WriteSettings());
  EXPECT_TRUE(sectionLines(QStringLiteral("Quillon")).contains(QStringLiteral("Language=de")));
  pick(language, 2);
  EXPECT_EQ(InterfaceLanguage(), QStringLiteral("it"));
  pick(language, 0);
  EXPECT_EQ(InterfaceLanguage(), QStringLiteral("en"));
  EXPECT_TRUE(dialogs->shown.isEmpty());
  // A translation file that cannot be read is reported; the language changes all the same.
  ASSERT_TRUE(QDir(languages.path()).mkdir(QStringLiteral("Quillon.it.po")));  // a folder, not a file
  pick(language, 2);
  EXPECT_EQ(InterfaceLanguage(), QStringLiteral("it"));
  EXPECT_EQ(dialogs->shown.size(), 1);
  SetTranslationFolder(QString());
}

TEST_F(SettingsControlsTest, TheFontChosenInTheDialogIsAppliedAtOnce) {
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  ShowSettingsPage(window());
  auto *font = comp<QLineEdit>("LaE_Set_GUI_GeneralFont");
  showSheetOf(font);
  QString chosen;
  dialogs->modalAnswers.push_back([&chosen](QDialog &dialog) {
    auto &fonts = static_cast<QFontDialog &>(dialog);
    fonts.setCurrentFont(QFont(QStringLiteral("Monospace")));
    chosen = fonts.currentFont().family();
    return int(QDialog::Accepted);
  });
  click(font);
  ASSERT_FALSE(chosen.isEmpty());
  EXPECT_EQ(WindowOptions().FontName, chosen);
  EXPECT_EQ(window().font().family(), chosen);
  EXPECT_EQ(font->text(), chosen);
  EXPECT_EQ(font->font().family(), chosen);
  ASSERT_TRUE(WriteSettings());
  EXPECT_TRUE(sectionLines(QStringLiteral("Quillon")).contains(QStringLiteral("FontName=") + chosen));
  // Cancelling keeps the font; the keyboard opens the dialog as well.
  click(font);
  EXPECT_EQ(WindowOptions().FontName, chosen);
  QTest::keyClick(font, Qt::Key_Space);
  EXPECT_EQ(dialogs->modalShown, 3);
}

TEST_F(SettingsControlsTest, ResetRestoresTheDefaultBarColours) {
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  ShowSettingsPage(window());
  const TXBarColors defaults = XBarDefaultColors(VisualThemesOn());
  showSheetOf(comp("Pan_Set_GUI_XBarsColors_PanelBar"));
  answerColor(QColor(0x56, 0x34, 0x12));
  click(comp("Pan_Set_GUI_XBarsColors_PanelBar"));
  answerColor(QColor(0x10, 0x20, 0x30));
  click(comp("Pan_Set_GUI_XBarsColors_SpBFontActive"));
  ASSERT_EQ(comp<TPanel>("Pan_qN_Filebar")->color(), 0x00123456u);
  const QString changedSample = comp<QPushButton>("Pan_Set_GUI_XBarsColors_PanelBar")->styleSheet();

  click(comp("SpB_Set_GUI_XBarsColors_Reset"));
  EXPECT_EQ(XBarColors().PanelBar, defaults.PanelBar);
  EXPECT_EQ(XBarColors().SpBFontActive, defaults.SpBFontActive);
  EXPECT_EQ(comp<TPanel>("Pan_qN_Filebar")->color(), defaults.PanelBar);  // the bars are repainted
  EXPECT_NE(comp<QPushButton>("Pan_Set_GUI_XBarsColors_PanelBar")->styleSheet(), changedSample);
  EXPECT_TRUE(comp<QPushButton>("Pan_Set_GUI_XBarsColors_PanelBar")
                  ->styleSheet()
                  .contains(toQColor(defaults.PanelBar).name()));
  ASSERT_TRUE(WriteSettings());
  restoreDefaults();
  XBarColors().PanelBar = 0x00123456;
  ASSERT_EQ(ReadSettings(), QString());
  EXPECT_EQ(XBarColors().PanelBar, defaults.PanelBar);
}

// Every colour sample of the bar sheet can be read: its caption stands out from its face. A font
// colour is shown as the caption in that colour on the button colour it is drawn on.
TEST_F(SettingsControlsTest, BarColourSamplesShowTheirCaptions) {
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  ShowSettingsPage(window());
  showSheetOf(comp("Pan_Set_GUI_XBarsColors_PanelBar"));
  const TXBarColors &colors = XBarColors();
  const struct {
    const char *sample;
    TColor face;
  } samples[] = {
      {"Pan_Set_GUI_XBarsColors_PanelBar", colors.PanelBar},
      {"Pan_Set_GUI_XBarsColors_PanelFrame", colors.PanelDown},
      {"Pan_Set_GUI_XBarsColors_PanelFrameFocus", colors.PanelDownFocused},
      {"Pan_Set_GUI_XBarsColors_PanelSpB", colors.PanelSpB},
      {"Pan_Set_GUI_XBarsColors_PanelSpBActive", colors.PanelSpBActive},
      {"Pan_Set_GUI_XBarsColors_PanelSpBMouseEnter", colors.PanelSpBMouseEnter},
      {"Pan_Set_GUI_XBarsColors_SpBFont", colors.PanelSpB},
      {"Pan_Set_GUI_XBarsColors_SpBFontActive", colors.PanelSpBActive},
      {"Pan_Set_GUI_XBarsColors_SpBFontMouseEnter", colors.PanelSpBMouseEnter},
  };
  for (const auto &[name, face] : samples) {
    SCOPED_TRACE(name);
    auto *sample = comp<QPushButton>(name);
    const QImage image = sample->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inner = image.rect().adjusted(4, 4, -4, -4);
    ASSERT_FALSE(inner.isEmpty());
    // The face is the colour most of the sample shows; the caption's darkest or lightest
    // pixels stand far from it.
    QHash<QRgb, int> counts;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
      for (int x = inner.left(); x <= inner.right(); ++x) ++counts[image.pixel(x, y)];
    QRgb shown = 0;
    int most = 0;
    int farthest = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
      if (it.value() > most) {
        most = it.value();
        shown = it.key();
      }
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
      farthest = std::max(farthest, std::abs(qGray(it.key()) - qGray(shown)));
    // The face is the colour's (the style shades it a little), not the caption's.
    const QColor expected = toQColor(face);
    EXPECT_LE(std::abs(qGray(shown) - qGray(expected.rgb())), 60)
        << QColor(shown).name().toStdString() << " for " << expected.name().toStdString();
    EXPECT_GT(farthest, 100) << "the caption does not stand out";
  }
}

// Input the options cannot take leaves them as they were; boxes that decide about others keep
// those others right.
TEST_F(SettingsControlsTest, RefusedInputAndDependentChoices) {
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  ShowSettingsPage(window());
  const auto errorColour = [](QWidget *w) { return !static_cast<QLineEdit *>(w)->styleSheet().isEmpty(); };

  // The main play file name refuses characters no file name may hold; an empty name is taken.
  QWidget *mainName = comp("LaE_Set_MkT_MenuMainFile_Name");
  showSheetOf(mainName);
  retype(mainName, QStringLiteral("Main"));
  EXPECT_EQ(MenuSettings().MainMkFile_Name, QStringLiteral("Main"));
  retype(mainName, QStringLiteral("Main:1"));
  EXPECT_EQ(MenuSettings().MainMkFile_Name, QStringLiteral("Main"));
  EXPECT_TRUE(errorColour(mainName));
  retype(mainName, QString());
  EXPECT_EQ(MenuSettings().MainMkFile_Name, QString());
  EXPECT_FALSE(errorColour(mainName));
  // The series mask is open for the series prefix only.
  auto *nameOption = comp<QComboBox>("CoB_Set_MkT_MenuMainFile_NameOptions");
  pick(nameOption, 0);
  EXPECT_FALSE(comp("LaE_Set_MkT_MenuMainFile_NameMask")->isEnabled());
  pick(nameOption, 2);
  EXPECT_TRUE(comp("LaE_Set_MkT_MenuMainFile_NameMask")->isEnabled());

  // A playing-time limit that is no playing time keeps the wrapper's default.
  QWidget *runTimesOn = comp("ChB_Set_D2m_BD_Useeac3toRunTimes");
  showSheetOf(runTimesOn);
  QWidget *minimum = comp("LaE_Set_D2m_BD_Useeac3toRunTimesMin");
  EXPECT_FALSE(minimum->isEnabled());
  click(runTimesOn);
  ASSERT_TRUE(minimum->isEnabled());
  retype(minimum, QStringLiteral("soon"));
  EXPECT_EQ(Teac3to::MinPlayListRuntime(), QStringLiteral("0:15:00"));
  EXPECT_TRUE(errorColour(minimum));
  retype(minimum, QStringLiteral("0:20:00"));
  EXPECT_EQ(Teac3to::MinPlayListRuntime(), QStringLiteral("0:20:00"));
  EXPECT_FALSE(errorColour(minimum));

  // The QP file for MeGUI leaves "Create QP-file" alone; attaching the QP file checks it.
  QWidget *qpFile = comp("ChB_Set_Disc2mkv_QPFile");
  showSheetOf(qpFile);
  click(qpFile);
  EXPECT_FALSE(Disc2mkvSettings().Save_QPFile);
  EXPECT_FALSE(comp("ChB_Set_Disc2mkv_QPFileMeGUI")->isEnabled());
  showSheetOf(comp("ChB_Set_D2m_Attach_QPFile"));
  click(comp("ChB_Set_D2m_Attach_QPFile"));
  EXPECT_TRUE(Disc2mkvSettings().Attach_QPFile);
  EXPECT_TRUE(Disc2mkvSettings().Save_QPFile);
  EXPECT_TRUE(comp<QCheckBox>("ChB_Set_Disc2mkv_QPFile")->isChecked());
  showSheetOf(qpFile);
  click(comp("ChB_Set_Disc2mkv_QPFileMeGUI"));
  EXPECT_TRUE(Disc2mkvSettings().Save_MeGUIFile);
  EXPECT_TRUE(Disc2mkvSettings().Save_QPFile);

  // SimpleTag names: a separator row changes nothing; a binary name allows Binary only; a typed
  // name allows both.
  TTagsSettings &tags = TagsSettings();
  auto *tagName = comp<QComboBox>("CoB_Set_MkT_TagsAutoSimpleTagName");
  showSheetOf(tagName);
  auto *asText = comp<QRadioButton>("RaB_Set_MkT_TagsAutoSimpleTagString");
  auto *asBinary = comp<QRadioButton>("RaB_Set_MkT_TagsAutoSimpleTagBinary");
  EXPECT_TRUE(asText->isEnabled());
  EXPECT_FALSE(asBinary->isEnabled());  // "TITLE" from the list takes a string
  pick(tagName, 0);
  ASSERT_TRUE(tagName->currentText().startsWith(QStringLiteral("__________")));
  EXPECT_EQ(tags.autoSimTagName, QStringLiteral("TITLE"));
  pickText(tagName, "ICRA");
  EXPECT_EQ(tags.autoSimTagName, QStringLiteral("ICRA"));
  EXPECT_FALSE(tags.autoSimTagStrOrBin);
  EXPECT_FALSE(asText->isEnabled());
  EXPECT_TRUE(asBinary->isEnabled());
  EXPECT_TRUE(asBinary->isChecked());
  retype(tagName, QStringLiteral("MY_NOTE"));
  EXPECT_EQ(tags.autoSimTagName, QStringLiteral("MY_NOTE"));
  EXPECT_TRUE(asText->isEnabled());
  EXPECT_TRUE(asBinary->isEnabled());
  click(asText);
  EXPECT_TRUE(tags.autoSimTagStrOrBin);
  pickText(tagName, "TITLE");
  EXPECT_TRUE(tags.autoSimTagStrOrBin);
  EXPECT_FALSE(asBinary->isEnabled());

  // Targets: the level chooses the type list and its first word; "not used" stores neither.
  auto *level = comp<QComboBox>("CoB_Set_MkT_TagsAutoTargetsTypeValue");
  auto *type = comp<QComboBox>("CBE_Set_MkT_TagsAutoTargetsType");
  EXPECT_EQ(type->currentText(), QStringLiteral("EPISODE"));  // the stored level 50 and type
  pickText(level, "30");
  EXPECT_EQ(tags.autoTarTargetTypeValue, QStringLiteral("30"));
  EXPECT_EQ(tags.autoTarTargetType, QStringLiteral("TRACK"));
  EXPECT_EQ(type->count(), 4);  // the caption row and three words
  pickText(type, "CHAPTER");
  EXPECT_EQ(tags.autoTarTargetType, QStringLiteral("CHAPTER"));
  pick(level, 0);
  EXPECT_EQ(tags.autoTarTargetTypeValue, QString());
  EXPECT_EQ(tags.autoTarTargetType, QString());
  EXPECT_EQ(type->currentIndex(), 0);
}

TEST_F(SettingsControlsTest, HelpFollowsTheStateOfTheThreeStateBoxes) {
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  ShowSettingsPage(window());
  WindowOptions().ShowHelpStB = false;  // the settings help shows all the same
  const auto statusText = [this] { return comp<TStatusBar>("StB_uvo")->panelText(); };
  const struct {
    const char *box;
    int unchecked, grayed, checked;
  } cases[] = {
      {"ChB_Set_Disc2mkv_PreTrackFlag_Default", 214, 214, 215},
      {"ChB_Set_QNs_MatroskaAutoLastEndTimeAsDuration", 114, 115, 116},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.box);
    auto *box = comp<QCheckBox>(c.box);
    showSheetOf(box);
    box->setCheckState(Qt::Unchecked);
    click(box);
    ASSERT_EQ(box->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(statusText(), GetHlpText(c.grayed));
    click(box);
    EXPECT_EQ(statusText(), GetHlpText(c.checked));
    click(box);
    EXPECT_EQ(statusText(), GetHlpText(c.unchecked));
  }
  // Pointing at a control shows its help; one without help leaves the text.
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(comp("SpE_Set_D2m_DVD_FreeSpace"), &enter);
  EXPECT_EQ(statusText(), GetHlpText(Hlp::WhenStartingEditorWarningDisplayed));
  QApplication::sendEvent(comp("ChB_Set_D2m_Attach_Covers"), &enter);
  EXPECT_EQ(statusText(), GetHlpText(Hlp::WhenStartingEditorWarningDisplayed));
}

// Each control whose help does not follow its value shows that help when the pointer enters it
// and when it takes the focus, also with the help option off; controls that share a text each
// show it.
TEST_F(SettingsControlsTest, EachControlShowsItsHelpWhenPointedAtOrFocused) {
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  ShowSettingsPage(window());
  WindowOptions().ShowHelpStB = false;
  const auto statusText = [this] { return comp<TStatusBar>("StB_uvo")->panelText(); };
  const QString cleared = QStringLiteral("(no help shown)");
  const struct {
    const char *control;
    Hlp help;
  } cases[] = {
      {"ChB_Set_GUI_GeneralLooping", Hlp::LoopModeLastElementsPlaced},
      {"ChB_Set_GUI_GeneralShowHelp", Hlp::IfSettingDeactivatedOnlyImportant},
      {"ChB_Set_GUI_GeneralSaveInMatroskaFile", Hlp::WhenMatroskaFilesLoadedSave},
      {"ChB_Set_GUI_GeneralAutoFocus", Hlp::AfterSelectingElementInput},
      {"ChB_Set_GUI_TabsUserNaming", Hlp::UseOwnNameOtherwiseDefault},
      {"LaE_Set_GUI_TabsUserName", Hlp::TabNameAlwaysExpandedRunning},
      {"ChB_Set_GUI_TabsUserNameFirst", Hlp::TabNameFirstTab1},
      {"LaE_Set_GUI_WarnColorWarning", Hlp::ClickTextFieldChangeColor},
      {"LaE_Set_GUI_WarnColorError", Hlp::ClickTextFieldChangeColor},
      {"ChB_Set_GUI_XBarsShowSidebar", Hlp::SidebarLeftSideAllFunctions},
      {"ChB_Set_GUI_XBarsShowFeaturebar", Hlp::SpecialToolsOnlyFoundChapter},
      {"ChB_Set_GUI_XBarsShowCtrlBar", Hlp::MostImportantOperationsBar},
      {"SpB_Set_GUI_XBarsColors_Reset", Hlp::RestoreDefaultColors},
      {"ChB_Set_QNs_AutoTimeAdjustment", Hlp::MatroskaChaptersOrderedEditions},
      {"SpE_Set_QNs_DelChapsByDupTimes_Tolerance", Hlp::TimeToleranceMilliseconds0},
      {"ChB_Set_QNs_MatroskaNonOrderedOptions", Hlp::IfActivatedAllChapterEnd},
      {"ChB_Set_QNs_Matroska1DefaultEdition", Hlp::ActiveWhenEnableDefaultFlag},
      {"ChB_Set_QNs_Matroska_KeepXML", Hlp::SavingMatroskaFilesXmlFile},
      {"Edt_Set_QNs_Matroska_XMLName", Hlp::IfNoCustomXmlFilename},
      {"ChB_Set_MkT_TagsAutoKeepStatsTags", Hlp::FeatureAppliesOnlyNewlyCreated},
      {"ChB_Set_MkT_Tags_KeepXML", Hlp::SavingMatroskaFilesXmlFile},
      {"Edt_Set_MkT_Tags_XMLName", Hlp::IfNoCustomXmlFilenameSpecified},
      {"ChB_Set_D2m_RemoveDialNorm", Hlp::Ac3Eac3DtsHdTrueHD},
      {"ChB_Set_D2m_BD_mplsIdentify", Hlp::DeactivatedMkvmergeIdentifies},
      {"ChB_Set_D2m_BD_Useeac3tompls", Hlp::EnabledEac3toRequiredOnlyMpls},
      {"ChB_Set_Disc2mkv_PreTrackFlag_Compress", Hlp::PreselectionAppliedAllOriginal},
      {"ChB_Set_Disc2mkv_QPFile", Hlp::QpFFileRequiredReencoding},
      {"ChB_Set_Disc2mkv_QPFileMeGUI", Hlp::AdditionalQpfFileMeGUIFormat},
      {"ChB_Set_D2m_mtxcfg", Hlp::MtxcfgFileSettingsFileMKVToolNix},
      {"ChB_Set_D2m_mtxcfgOpen", Hlp::MtxcfgFileOpenedMKVToolNix},
      {"ChB_Set_D2m_MuxMKVmanually", Hlp::IfActivatedMatroskaFilesCreated},
      {"ChB_Set_D2m_MKV2TempDir", Hlp::DisabledMatroskaFileCreated},
      {"ChB_Set_D2m_DelTempDir", Hlp::DeletionOnlyWorksIfMkv},
      {"ChB_Set_D2m_SegmentInfoEdition", Hlp::MultiMkvsLastInvisibleEdition},
      {"ChB_Set_D2m_Log_MTXTabInFront", Hlp::MKVToolNixTabLogDisplayedSoon},
      {"ChB_Set_D2m_Log_GotoLastLine", Hlp::IfFunctionDeactivatedNotLast},
      {"SpE_Set_D2m_BD_FreeSpace", Hlp::WhenStartingEditorWarningDisplayed},
      {"SpE_Set_D2m_DVD_FreeSpace", Hlp::WhenStartingEditorWarningDisplayed},
      {"SpE_Set_Disc2mkv_DVD_LastVobID_Tme", Hlp::MinimumDurationLastVobIDMilliseconds},
      {"ChB_Set_D2m_Attach_QPFile", Hlp::QpFileAttachmentMkvWhen},
      {"LaE_Set_D2m_Attach_QPFileDescription", Hlp::DescriptionFileAttached},
      {"LaE_Set_MkT_MenuMainFile_Name", Hlp::IfNoNameGivenInternal},
      {"ChB_Set_MkT_MenuVideoTimes_StatsTags", Hlp::VideoTimesDeterminedVeryQuickly},
      {"ChB_Set_MkT_MenuVideoTimes_Cluster", Hlp::VideoTimesDeterminedVeryAccurately},
      {"LaE_Set_MkT_MenuMainFile_NameMask", Hlp::WhenSeriesPrefixLogicNot},
      {"LaE_Set_MkT_MultiMKV_MTXNameTemplate", Hlp::NameTemplateSameMKVToolNix},
      {"ChB_Set_ExT_MTX_NoLanguageIETF", Hlp::CheckedMKVToolNixNoLonger},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.control);
    QWidget *control = comp(c.control);
    ASSERT_NE(control, nullptr);
    for (QEvent::Type type : {QEvent::Enter, QEvent::FocusIn}) {
      ShowStatus(nullptr, clBtnFace, cleared, false);
      if (type == QEvent::FocusIn) {
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(control, &focus);
      } else {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(control, &enter);
      }
      EXPECT_EQ(statusText(), GetHlpText(c.help)) << (type == QEvent::Enter ? "pointed at" : "focused");
    }
  }
  // A control without help leaves the status text as it was.
  ShowStatus(nullptr, clBtnFace, cleared, false);
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(comp("ChB_Set_D2m_Attach_Covers"), &enter);
  EXPECT_EQ(statusText(), cleared);
}

}  // namespace
}  // namespace quillon::test
