#include "shell/settings/SettingsBindings.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <optional>

#include "headless/import/LoadingSettings.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "model/chapters/DuplicateTimeRemover.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/time/TimeTexts.h"
#include "services/database/ChapterDatabaseSettings.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/model/BlurayModel.h"
#include "services/disc/model/DvdModel.h"
#include "services/disc/tools/Eac3to.h"
#include "services/editors/avchd/AvchdSettings.h"
#include "services/editors/matroska/MatroskaOptions.h"
#include "services/editors/ogg/OggSettings.h"
#include "services/mkvtools/menu/MenuSettings.h"
#include "services/mkvtools/multimkv/MultiMkvSettings.h"
#include "services/mkvtools/tags/TagNameList.h"
#include "services/mkvtools/tags/TagsSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/DialogService.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/MatroskaEditorHost.h"
#include "shell/app/StatusDialogs.h"
#include "shell/settings/SettingsPage.h"
#include "shell/settings/SettingsSheets.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

using B = TBindKind;

// ---- Accessors that bind a row to a variable of its owner

template <class T>
std::function<QVariant()> read(T &value) {
  return [&value] { return QVariant::fromValue(value); };
}

std::function<void(const QVariant &)> store(bool &value) {
  return [&value](const QVariant &v) { value = v.toBool(); };
}
std::function<void(const QVariant &)> store(QString &value) {
  return [&value](const QVariant &v) { value = v.toString(); };
}
std::function<void(const QVariant &)> store(int &value) {
  return [&value](const QVariant &v) { value = v.toInt(); };
}
std::function<void(const QVariant &)> store(int64_t &value) {
  return [&value](const QVariant &v) { value = v.toLongLong(); };
}
template <class T>
std::function<QVariant()> readAtomic(std::atomic<T> &value) {
  return [&value] { return QVariant::fromValue(value.load()); };
}

// A row for a plain variable of the owner.
template <class T>
TSettingBinding row(TSettingsSheet sheet, const char *control, TBindKind kind, std::optional<Cmp> caption,
                    T &value) {
  TSettingBinding b{sheet, control, kind, caption};
  b.get = read(value);
  b.set = store(value);
  return b;
}

TSettingBinding withRange(TSettingBinding b, int min, int max) {
  b.min = min;
  b.max = max;
  return b;
}
TSettingBinding enabledBy(TSettingBinding b, std::vector<const char *> boxes) {
  b.enabledBy = std::move(boxes);
  return b;
}
TSettingBinding choice(TSettingBinding b, std::vector<Cmp> captions, std::vector<int> codes) {
  b.itemCaptions = std::move(captions);
  b.itemCodes = std::move(codes);
  return b;
}
TSettingBinding fixed(TSettingBinding b, const char *caption) {
  b.fixedCaption = caption;
  return b;
}
// A caption with fixed text beside the caption names, in place of a plain caption.
TSettingBinding composed(TSettingBinding b, CaptionPattern caption) {
  b.caption.reset();
  b.composedCaption = caption;
  return b;
}
TSettingBinding hinted(TSettingBinding b, Cmp hint) {
  b.textHint = hint;
  return b;
}
TSettingBinding withHelp(TSettingBinding b, Hlp help) {
  b.help = [help] { return help; };
  return b;
}
TSettingBinding named(TSettingBinding b, TNameText name) {
  b.name = name;
  return b;
}
// A help text that depends on the value: shown again after each change.
TSettingBinding withHelpBy(TSettingBinding b, std::function<Hlp()> help) {
  b.help = std::move(help);
  b.helpAfterChange = true;
  return b;
}
TSettingBinding items(TSettingBinding b, std::vector<QString> texts) {
  b.itemTexts = std::move(texts);
  return b;
}
TSettingBinding browse(TSettingBinding b, const char *button, int purpose) {
  b.browse = button;
  b.browsePurpose = purpose;
  return b;
}
// A three-state option: 0 unchecked, 1 checked, 2 grayed.
TSettingBinding triState(TSettingsSheet sheet, const char *control, Cmp caption, int &value) {
  TSettingBinding b{sheet, control, B::TriState, caption};
  b.get = read(value);
  b.set = [&value](const QVariant &v) { value = std::clamp(v.toInt(), 0, 2); };
  return b;
}

std::vector<QString> numberTexts(std::initializer_list<int> numbers) {
  std::vector<QString> texts;
  for (int n : numbers) texts.push_back(QString::number(n));
  return texts;
}

// The control the page made for the row; the page is built first.
QWidget *controlOf(const TSettingBinding &b) {
  return MainWindow ? SettingsPageControls<TBoundControls>(*MainWindow).of(&b) : nullptr;
}

// The box the table made for the row of that control.
QComboBox *boundCombo(const char *control) {
  const TSettingBinding *b = FindSettingBinding(QLatin1String(control));
  return b ? qobject_cast<QComboBox *>(controlOf(*b)) : nullptr;
}

// The separator rows of the SimpleTag name list start with ten underscores.
bool IsTagNameSeparator(const QString &name) {
  return name.startsWith(QLatin1String("__________"));
}
bool IsBinarySimpleTagName(const QString &name) {
  return name == QLatin1String("REPLAYGAIN_PEAK") || name == QLatin1String("REPLAYGAIN_GAIN") ||
         name == QLatin1String("MCDI") || name == QLatin1String("ICRA");
}

// The interface languages in the order of their list.
const QStringList &InterfaceLanguages() {
  static const QStringList languages = {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("it")};
  return languages;
}

// Switches the interface language; a translation file that cannot be used is reported.
void ChooseInterfaceLanguage(int item) {
  const QString word = InterfaceLanguages().value(item, QStringLiteral("en"));
  QString errorText;
  if (!SetLanguage(word, &errorText) && !errorText.isEmpty())
    ShowErrorText(errorText);
}

// A colour row: stored through the owner's setter so the change is painted at once.
TSettingBinding colorRow(TSettingsSheet sheet, const char *control, Cmp caption, std::function<TColor()> get,
                         std::function<void(TColor)> set) {
  TSettingBinding b{sheet, control, B::Color, caption};
  b.get = [get] { return QVariant::fromValue(uint(get())); };
  b.set = [set](const QVariant &v) { set(TColor(v.toUInt())); };
  return b;
}

// A status bar colour: the shown status follows when it was painted in the old colour.
TSettingBinding statusColorRow(const char *control, Cmp caption, TColor &color) {
  return colorRow(
      TSettingsSheet::Gui, control, caption, [&color] { return color; },
      [&color](TColor value) {
        if (RunState().StatusColor == color)
          RunState().StatusColor = value;
        color = value;
        if (MainWindow)
          MainWindow->update();
      });
}

// A bar colour of the button bars: the four with setters paint at once, the others are used
// from the next painting on. A font colour's sample is drawn on its button colour.
TSettingBinding barColorRow(const char *control, Cmp caption, TColor TXBarColors::*member,
                            void (TXBar::*setter)(TColor), TColor TXBarColors::*drawnOn = nullptr) {
  TSettingBinding b = colorRow(
      TSettingsSheet::Bars, control, caption, [member] { return XBarColors().*member; },
      [member, setter](TColor value) {
        if (XBar && setter)
          (XBar.data()->*setter)(value);
        else
          XBarColors().*member = value;
        if (XBar)
          XBar->RefreshActiveColors();
      });
  if (drawnOn)
    b.sampleBackground = [drawnOn] { return XBarColors().*drawnOn; };
  return b;
}

std::vector<TSettingBinding> makeBindings() {
  std::vector<TSettingBinding> t;
  // ---- Quillon GUI
  const TSettingsSheet gui = TSettingsSheet::Gui;
  {
    TSettingBinding b{gui, "CBE_Set_GUI_GeneralLng", B::Choice, Cmp::InterfaceLanguage};
    b.itemPatterns = {"{English} (English)", "{German} (Deutsch)", "{Italian} (Italiano)"};
    b.get = [] { return QVariant(std::max(0, int(InterfaceLanguages().indexOf(InterfaceLanguage())))); };
    b.set = [](const QVariant &v) { ChooseInterfaceLanguage(v.toInt()); };
    t.push_back(b);
  }
  {
    TSettingBinding b{gui, "LaE_Set_GUI_GeneralFont", B::Font, Cmp::Font};
    b.get = [] { return QVariant(WindowOptions().FontName); };
    b.set = [](const QVariant &v) { SetFontName(v.toString()); };
    t.push_back(b);
  }
  t.push_back(
      withHelp(row(gui, "ChB_Set_GUI_GeneralLooping", B::Check, Cmp::UseLoopMode, WindowOptions().Looping),
               Hlp::LoopModeLastElementsPlaced));
  t.push_back(withHelp(row(gui, "ChB_Set_GUI_GeneralShowHelp", B::Check, Cmp::DisplayHelpStatusBar,
                           WindowOptions().ShowHelpStB),
                       Hlp::IfSettingDeactivatedOnlyImportant));
  t.push_back(withHelp(row(gui, "ChB_Set_GUI_GeneralAutoFocus", B::Check, Cmp::AutomaticallyFocusInputFields,
                           WindowOptions().autoFocusValues),
                       Hlp::AfterSelectingElementInput));
  t.push_back(withHelp(row(gui, "ChB_Set_GUI_GeneralSaveInMatroskaFile", B::Check,
                           Cmp::AllowImmediateSavingMatroska, WindowOptions().SaveInMatroskaFiles),
                       Hlp::WhenMatroskaFilesLoadedSave));
  t.push_back(row(gui, "ChB_Set_GUI_GeneralqNMatroskaParser", B::Check, Cmp::UseInternalMatroskaParser,
                  WindowOptions().qNMatroskaParser));
  t.push_back(choice(row(gui, "CBE_Set_GUI_GeneralLoadOption_dgi", B::Choice,
                         Cmp::LoadOptionKeyframesDGIndexNV, LoadingSettings().DGI_AVCKeyFrameOption),
                     {Cmp::AlwaysAsk, Cmp::OnlyIdrFrames, Cmp::AllIdrFrames}, {1, 6, 4}));
  t.push_back(withHelp(
      row(gui, "ChB_Set_GUI_TabsUserNaming", B::Check, Cmp::CustomTabName, WindowOptions().UserTabNaming),
      Hlp::UseOwnNameOtherwiseDefault));
  t.push_back(withHelp(
      enabledBy(row(gui, "LaE_Set_GUI_TabsUserName", B::Text, Cmp::TabName, WindowOptions().UserTabName),
                {"ChB_Set_GUI_TabsUserNaming"}),
      Hlp::TabNameAlwaysExpandedRunning));
  t.push_back(withHelp(enabledBy(row(gui, "ChB_Set_GUI_TabsUserNameFirst", B::Check,
                                     Cmp::TabNameBeforeTabNumber, WindowOptions().UserTabNameFirst),
                                 {"ChB_Set_GUI_TabsUserNaming"}),
                       Hlp::TabNameFirstTab1));
  t.push_back(choice(row(gui, "CBE_Set_GUI_TabsNewTabPos", B::Choice, Cmp::PositionForNewTabs,
                         WindowOptions().NewTabInsertType),
                     {Cmp::AsFirstTab, Cmp::BeforeSelectedTab, Cmp::AfterSelectedTab, Cmp::AsLastTab},
                     {0, 2, 3, 1}));
  t.push_back(row(gui, "ChB_Set_GUI_WarnOverrideFile", B::Check, Cmp::WarnBeforeOverwritingFiles,
                  WindowOptions().WarningOverrideFile));
  // The colours of doubtful and wrong input: each sample reads as a field in that colour does.
  t.push_back(withHelp(colorRow(
                           gui, "LaE_Set_GUI_WarnColorWarning", Cmp::InputIsNotExact,
                           [] { return WindowOptions().ColorTimeWarning; }, SetColorTimeWarning),
                       Hlp::ClickTextFieldChangeColor));
  t.push_back(withHelp(colorRow(
                           gui, "LaE_Set_GUI_WarnColorError", Cmp::InputIsIncorrect,
                           [] { return WindowOptions().ColorTimeError; }, SetColorTimeError),
                       Hlp::ClickTextFieldChangeColor));
  t.push_back(statusColorRow("Pan_Set_GUI_StBColorDef", Cmp::StandardColor, WindowOptions().ColorDefault));
  t.push_back(statusColorRow("Pan_Set_GUI_StBColorOK", Cmp::OkColor, WindowOptions().ColorOK));
  t.push_back(statusColorRow("Pan_Set_GUI_StBColorWarning", Cmp::WarningColor, WindowOptions().ColorWarning));
  t.push_back(statusColorRow("Pan_Set_GUI_StBColorError", Cmp::ErrorColor, WindowOptions().ColorError));
  t.push_back(statusColorRow("Pan_Set_GUI_StBColorHelp", Cmp::HelpColor, WindowOptions().ColorHelp));

  // ---- XBars: the bars show or hide at once
  const TSettingsSheet bars = TSettingsSheet::Bars;
  const auto barRow = [&](const char *control, Cmp caption, bool &shown, void (*apply)(bool)) {
    TSettingBinding b{bars, control, B::Check, caption};
    b.get = read(shown);
    b.set = [apply](const QVariant &v) { apply(v.toBool()); };
    return b;
  };
  t.push_back(withHelp(
      barRow("ChB_Set_GUI_XBarsShowSidebar", Cmp::ShowSidebar, WindowOptions().ShowSidebar, ApplyShowSidebar),
      Hlp::SidebarLeftSideAllFunctions));
  t.push_back(barRow("ChB_Set_GUI_XBarsShowFilebar", Cmp::ShowFileBars, WindowOptions().ShowFilebar,
                     ApplyShowFilebar));
  t.push_back(withHelp(barRow("ChB_Set_GUI_XBarsShowFeaturebar", Cmp::ShowSpecialToolsBar,
                              WindowOptions().ShowFeaturebar, ApplyShowFeaturebar),
                       Hlp::SpecialToolsOnlyFoundChapter));
  t.push_back(withHelp(barRow("ChB_Set_GUI_XBarsShowCtrlBar", Cmp::ShowOperationBars,
                              WindowOptions().ShowControllbar, ApplyShowControllbar),
                       Hlp::MostImportantOperationsBar));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_PanelBar", Cmp::BarColor, &TXBarColors::PanelBar,
                          &TXBar::SetColorPanelBar));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_PanelFrame", Cmp::BarFrameColor, &TXBarColors::PanelDown,
                          &TXBar::SetColorPanelDown));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_PanelFrameFocus", Cmp::BarFrameColorFocussed,
                          &TXBarColors::PanelDownFocused, nullptr));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_PanelSpB", Cmp::ButtonColor, &TXBarColors::PanelSpB,
                          &TXBar::SetColorPanelSpB));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_PanelSpBActive", Cmp::ButtonColorActivated,
                          &TXBarColors::PanelSpBActive, nullptr));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_PanelSpBMouseEnter", Cmp::ButtonColorMouseOver,
                          &TXBarColors::PanelSpBMouseEnter, nullptr));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_SpBFont", Cmp::ButtonFontColor, &TXBarColors::SpBFont,
                          &TXBar::SetColorSpBFont, &TXBarColors::PanelSpB));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_SpBFontActive", Cmp::ButtonFontColorActivated,
                          &TXBarColors::SpBFontActive, nullptr, &TXBarColors::PanelSpBActive));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_SpBFontMouseEnter", Cmp::ButtonFontColorMouseOver,
                          &TXBarColors::SpBFontMouseEnter, nullptr, &TXBarColors::PanelSpBMouseEnter));
  {
    // Back to the bar manager's default colours; the bars and the samples are painted again.
    TSettingBinding b = fixed(TSettingBinding{bars, "SpB_Set_GUI_XBarsColors_Reset", B::Action}, "");
    b.set = [](const QVariant &) {
      if (XBar)
        XBar->ResetBarColors();
      else
        XBarColors() = XBarDefaultColors(VisualThemesOn());
      if (MainWindow)
        MainWindow->update();
    };
    t.push_back(named(withHelp(b, Hlp::RestoreDefaultColors), Hlp::RestoreDefaultColors));
  }

  // ---- Hotkeys: the box above the component hotkeys
  t.push_back(row(TSettingsSheet::HotkeyComponents, "ChB_Set_GUI_HKs_CompsMultiChanging", B::Check,
                  Cmp::ChangeHotkeysAllCommandsSame, WindowOptions().HotkeyCompGroupChange));

  // ---- Chapter editors
  const TSettingsSheet chaps = TSettingsSheet::ChapterEditors;
  TLoadingSettings &loading = LoadingSettings();
  t.push_back(row(chaps, "ChB_Set_QNs_XMLotherEditors_UseNested", B::Check, Cmp::UseNestedChapters,
                  loading.XML_useNestedChaps));
  t.push_back(row(chaps, "ChB_Set_QNs_XMLotherEditors_UseHidden", B::Check, Cmp::UseHiddenChapters,
                  loading.XML_useHiddenChaps));
  t.push_back(row(chaps, "ChB_Set_QNs_XMLotherEditors_UseDisabled", B::Check, Cmp::UseDisabledChapters,
                  loading.XML_useDisabledChaps));
  t.push_back(withHelp(row(chaps, "ChB_Set_QNs_AutoTimeAdjustment", B::Check,
                           Cmp::AutomaticTimeAdjustmentWhen, WindowOptions().AutoTimeAdjustment),
                       Hlp::MatroskaChaptersOrderedEditions));
  {
    TSettingBinding b{chaps, "SpE_Set_QNs_DelChapsByDupTimes_Tolerance", B::Spin,
                      Cmp::TimeToleranceDeletingChapters};
    b.get = readAtomic(TDelChapsByDuplicateTimes::ToleranceMs);
    b.set = [](const QVariant &v) { TDelChapsByDuplicateTimes::ToleranceMs = v.toLongLong(); };
    t.push_back(withHelp(withRange(b, -10000, 10000), Hlp::TimeToleranceMilliseconds0));
  }

  // ---- Matroska
  const TSettingsSheet mk = TSettingsSheet::Matroska;
  TMatroskaOptions &m = MatroskaOptions();
  TMkChaptersSettings &model = MkChaptersSettings();
  const char *mkNaming = "ChB_Set_QNs_MatroskaAutoChapNaming";
  const char *mkNumbering = "ChB_Set_QNs_MatroskaAutoChapNumbering";
  const char *mkNumberingList = "CBE_Set_QNs_MatroskaAutoChapNumbering";
  t.push_back(row(mk, mkNaming, B::Check, Cmp::ChapterNaming, m.autoChapNamed));
  {
    TSettingBinding b =
        row(mk, "CoB_Set_QNs_MatroskaAutoChapName", B::TextList, Cmp::ChapterName, m.autoChapName);
    b.itemTexts = {QStringLiteral("Chapter")};
    t.push_back(enabledBy(b, {mkNaming}));
  }
  {
    // Off stores "no numbering"; on stores the numbering of the item the list shows.
    TSettingBinding b{mk, mkNumbering, B::Check, Cmp::ChapterNameNumbered};
    b.get = [&m] { return QVariant(m.autoChapNumbering != 0); };
    b.set = [&m, mkNumberingList](const QVariant &v) {
      if (!v.toBool()) {
        m.autoChapNumbering = 0;
        return;
      }
      QComboBox *list = boundCombo(mkNumberingList);
      m.autoChapNumbering = list && list->currentIndex() >= 0 ? list->currentIndex() + 1 : 1;
    };
    t.push_back(enabledBy(b, {mkNaming}));
  }
  {
    // The list keeps its item while numbering is off.
    TSettingBinding b{mk, mkNumberingList, B::Choice};
    b.get = [&m] { return QVariant(m.autoChapNumbering); };
    b.set = [&m](const QVariant &v) { m.autoChapNumbering = v.toInt(); };
    t.push_back(enabledBy(choice(b, {Cmp::SimpleNumbering, Cmp::NestedNumbering, Cmp::Indexed}, {1, 2, 3}),
                          {mkNaming, mkNumbering}));
  }
  t.push_back(enabledBy(
      row(mk, "ChB_Set_QNs_MatroskaAutoChapNameFirst", B::Check, Cmp::NameFirst, m.autoChapNameFirst),
      {mkNaming, mkNumbering}));
  t.push_back(enabledBy(withRange(row(mk, "SpE_Set_QNs_MatroskaNumLenght", B::Spin,
                                      Cmp::MinNumberDigitsChapterNumber, m.autoChapNumLenght),
                                  1, 9),
                        {mkNaming, mkNumbering}));
  {
    // The two bounds of one range: each row says which bound it sets.
    TSettingBinding b{mk, "SpE_Set_QNs_MatroskaUIDRange_Min", B::Spin, Cmp::UidDigitsFewest};
    b.get = readAtomic(model.UIDDigitsMin);
    b.set = [](const QVariant &v) { SetUIDDigitsMin(v.toInt()); };
    t.push_back(withRange(b, 10, 19));
    b.control = "SpE_Set_QNs_MatroskaUIDRange_Max";
    b.caption = Cmp::UidDigitsMost;
    b.get = readAtomic(model.UIDDigitsMax);
    b.set = [](const QVariant &v) { SetUIDDigitsMax(v.toInt()); };
    t.push_back(withRange(b, 10, 20));
  }
  const auto atomicBool = [&](TSettingsSheet sheet, const char *control, Cmp caption,
                              std::atomic<bool> &value) {
    TSettingBinding b{sheet, control, B::Check, caption};
    b.get = readAtomic(value);
    b.set = [&value](const QVariant &v) { value = v.toBool(); };
    return b;
  };
  const char *mkLastTime = "ChB_Set_QNs_MatroskaAutoTimeLastChap";
  t.push_back(atomicBool(mk, mkLastTime, Cmp::ChapterTimesNewLastChapter, model.AutoChapTimeItLast));
  {
    TSettingBinding b{mk, "LaE_Set_QNs_MatroskaAutoTimeLastChapTime", B::Time, Cmp::Duration};
    b.get = readAtomic(model.AutoChapTimeDuration);
    b.set = [&model](const QVariant &v) { model.AutoChapTimeDuration = v.toLongLong(); };
    t.push_back(enabledBy(b, {mkLastTime}));
  }
  t.push_back(atomicBool(mk, "ChB_Set_QNs_MatroskaCalcEndTimes", Cmp::ChapterEndTimesCalculation,
                         model.CalcOrderedEndTimes));
  t.push_back(row(mk, "ChB_Set_QNs_MatroskaAutoFirstEdition", B::Check, Cmp::InsertFirstEditionNewTabs,
                  m.autoFirstEdition));
  t.push_back(row(mk, "ChB_Set_QNs_MatroskaAutoFirstChapter", B::Check, Cmp::InsertFirstChapterNewEditions,
                  m.autoFirstChap));
  t.push_back(
      row(mk, "ChB_Set_QNs_MatroskaAutoLoadTags", B::Check, Cmp::LoadTagsMatroskaFiles, m.LoadTagsToo));
  {
    TSettingBinding b{mk, "ChB_Set_QNs_MatroskaAutoLastEndTimeAsDuration", B::TriState,
                      Cmp::LastChapterEndTimeDuration};
    b.get = [&model] { return QVariant(int(model.LastEndTimeAsDuration.load())); };
    b.set = [&model](const QVariant &v) {
      model.LastEndTimeAsDuration = TTriState(std::clamp(v.toInt(), 0, 2));
    };
    // The help text tells what the shown state means.
    t.push_back(withHelpBy(b, [&model] {
      const int state = int(model.LastEndTimeAsDuration.load());
      return state == 1   ? Hlp::EnabledLastChapterEndTime
             : state == 2 ? Hlp::UndeterminedLastChapterEnd
                          : Hlp::DisabledLastChapterEndTime;
    }));
  }
  {
    TSettingBinding b{mk, "ChB_Set_QNs_MatroskaComments", B::Check, Cmp::ReadWriteXmlComments};
    b.get = read(m.useComments);
    b.set = [](const QVariant &v) { SetMatroskaUseComments(v.toBool()); };
    t.push_back(b);
  }
  t.push_back(choice(row(mk, "CBE_Set_QNs_MatroskaSegLinkTime", B::Choice, Cmp::ChapterSegmentLinkingChapter,
                         m.SegmentLinkingTimes),
                     {Cmp::NoChapterTimeOnlySegmentUID, Cmp::AlwaysAsk, Cmp::ChapterTimesSelection,
                      Cmp::DurationOfMatroskaFile},
                     {3, 1, 7, 8}));
  t.push_back(withHelp(row(mk, "ChB_Set_QNs_MatroskaNonOrderedOptions", B::Check,
                           Cmp::AllowAccessOptionsNonOrdered, m.AllowNonOrderedEditionOptions),
                       Hlp::IfActivatedAllChapterEnd));
  t.push_back(withHelp(atomicBool(mk, "ChB_Set_QNs_Matroska1DefaultEdition", Cmp::OneDefaultEditionOnly,
                                  model.DefaultEditionOnly1),
                       Hlp::ActiveWhenEnableDefaultFlag));
  t.push_back(withHelp(
      row(mk, "ChB_Set_QNs_Matroska_KeepXML", B::Check, Cmp::KeepXmlFileWhenSaving, m.SaveToMKV_KeepXML),
      Hlp::SavingMatroskaFilesXmlFile));
  t.push_back(withHelp(
      hinted(row(mk, "Edt_Set_QNs_Matroska_XMLName", B::Text, Cmp::CustomXmlFileName, m.SaveToMKV_XMLName),
             Cmp::CustomXmlFileName),
      Hlp::IfNoCustomXmlFilename));
  t.push_back(choice(row(mk, "CBE_Set_QNs_MatroskaInTypeDuplicateEdition", B::Choice,
                         Cmp::PositionForDuplicatedEditions, m.DuplicateInsertTypeEdition),
                     {Cmp::InsertEditionBeginning, Cmp::InsertEditionBeforeSelected,
                      Cmp::InsertEditionAfterSelected, Cmp::InsertEditionEnd},
                     {0, 2, 3, 1}));
  t.push_back(choice(row(mk, "CBE_Set_QNs_MatroskaInTypeDuplicateChapter", B::Choice,
                         Cmp::PositionForDuplicatedChapters, m.DuplicateInsertTypeChapter),
                     {Cmp::InsertChapterBeginning, Cmp::InsertChapterBeforeSelected,
                      Cmp::InsertChapterAfterSelected, Cmp::InsertChapterEnd},
                     {0, 2, 3, 1}));
  t.push_back(row(mk, "ChB_Set_QNs_Matroska_VSTIcons", B::Check, Cmp::UseIcons, m.useNodeIcons));
  t.push_back(
      row(mk, "ChB_Set_QNs_Matroska_VSTColResize", B::Check, Cmp::ChangeColumnSizeApplyAll, m.ColResizeAll));

  // ---- OGG/OGM
  const TSettingsSheet ogg = TSettingsSheet::Ogg;
  TOggSettings &o = OggSettings();
  const char *oggNaming = "ChB_Set_QNs_OGGAutoChapNaming";
  const char *oggNumbering = "ChB_Set_QNs_OGGAutoChapNumbering";
  const char *oggLastTime = "ChB_Set_QNs_OGGAutoTimeLastChap";
  t.push_back(row(ogg, oggNaming, B::Check, Cmp::ChapterNaming, o.autoChapNamed));
  {
    TSettingBinding b =
        row(ogg, "CoB_Set_QNs_OGGAutoChapName", B::TextList, Cmp::ChapterName, o.autoChapName);
    b.itemTexts = {QStringLiteral("Chapter")};
    t.push_back(enabledBy(b, {oggNaming}));
  }
  t.push_back(
      enabledBy(row(ogg, oggNumbering, B::Check, Cmp::ChapterNameNumbered, o.autoChapNumbered), {oggNaming}));
  t.push_back(
      enabledBy(row(ogg, "ChB_Set_QNs_OGGAutoChapNameFirst", B::Check, Cmp::NameFirst, o.autoChapNameFirst),
                {oggNaming, oggNumbering}));
  t.push_back(enabledBy(withRange(row(ogg, "SpE_Set_QNs_OGGNumLenght", B::Spin,
                                      Cmp::MinNumberDigitsChapterNumber, o.autoChapNumLenght),
                                  1, 9),
                        {oggNaming, oggNumbering}));
  t.push_back(
      row(ogg, "ChB_Set_QNs_OGGAutoFirstChapter", B::Check, Cmp::InsertFirstChapterNewTabs, o.autoFirstChap));
  t.push_back(row(ogg, oggLastTime, B::Check, Cmp::ChapterTimeNewLastChapter, o.autoChapTime_itLast));
  t.push_back(enabledBy(
      row(ogg, "LaE_Set_QNs_OGGAutoTimeLastChapTime", B::Time, Cmp::Duration, o.autoChapTimeDuration),
      {oggLastTime}));
  t.push_back(
      row(ogg, "ChB_Set_QNs_OGGChapNumAt1", B::Check, Cmp::OggOgmChapterNumberStarts, o.ChapNumStartAt1));
  t.push_back(
      row(ogg, "ChB_Set_QNs_OGG_VSTColResize", B::Check, Cmp::ChangeColumnSizeApplyAll, o.ColResizeAll));

  // ---- multiAVCHD
  const TSettingsSheet avchd = TSettingsSheet::Avchd;
  TAvchdSettings &a = AvchdSettings();
  const char *avNaming = "ChB_Set_QNs_AVCHDAutoChapNaming";
  const char *avNumbering = "ChB_Set_QNs_AVCHDAutoChapNumbering";
  const char *avLastTime = "ChB_Set_QNs_AVCHDAutoTimeLastChap";
  t.push_back(row(avchd, avNaming, B::Check, Cmp::ChapterNaming, a.autoChapNamed));
  {
    TSettingBinding b =
        row(avchd, "CoB_Set_QNs_AVCHDAutoChapName", B::TextList, Cmp::ChapterName, a.autoChapName1);
    b.itemTexts = {QStringLiteral("Chapter")};
    t.push_back(enabledBy(b, {avNaming}));
  }
  t.push_back(
      enabledBy(composed(row(avchd, "LaE_Set_QNs_AVCHDAutoChapName2", B::Text, std::nullopt, a.autoChapName2),
                         "{NameLine} 2"),
                {avNaming}));
  t.push_back(
      enabledBy(composed(row(avchd, "LaE_Set_QNs_AVCHDAutoChapName3", B::Text, std::nullopt, a.autoChapName3),
                         "{NameLine} 3"),
                {avNaming}));
  t.push_back(
      enabledBy(composed(row(avchd, "LaE_Set_QNs_AVCHDAutoChapName4", B::Text, std::nullopt, a.autoChapName4),
                         "{NameLine} 4"),
                {avNaming}));
  t.push_back(
      enabledBy(row(avchd, avNumbering, B::Check, Cmp::ChapterNameNumbered, a.autoChapNumbered), {avNaming}));
  t.push_back(enabledBy(
      row(avchd, "ChB_Set_QNs_AVCHDAutoChapNameFirst", B::Check, Cmp::NameFirst, a.autoChapNameFirst),
      {avNaming, avNumbering}));
  t.push_back(enabledBy(withRange(row(avchd, "SpE_Set_QNs_AVCHDNumLenght", B::Spin,
                                      Cmp::MinNumberDigitsChapterNumber, a.autoChapNumLenght),
                                  1, 9),
                        {avNaming, avNumbering}));
  t.push_back(row(avchd, "ChB_Set_QNs_AVCHDAutoFirstChapter", B::Check, Cmp::InsertFirstChapterNewTabs,
                  a.autoFirstChap));
  t.push_back(row(avchd, avLastTime, B::Check, Cmp::ChapterTimeNewLastChapter, a.autoChapTime_itLast));
  t.push_back(enabledBy(
      row(avchd, "LaE_Set_QNs_AVCHDAutoTimeLastChapTime", B::Time, Cmp::Duration, a.autoChapTimeDuration),
      {avLastTime}));
  t.push_back(enabledBy(
      row(avchd, "ChB_Set_QNs_AVCHDAutoThumbnailTime", B::Check, Cmp::ThumbnailTime, a.autoThumbnail),
      {avLastTime}));
  t.push_back(
      row(avchd, "ChB_Set_QNs_AVCHD_VSTColResize", B::Check, Cmp::ChangeColumnSizeApplyAll, a.ColResizeAll));

  // ---- Chapter database
  const TSettingsSheet db = TSettingsSheet::Database;
  TChapterDatabaseSettings &d = ChapterDatabaseSettings();
  t.push_back(
      row(db, "ChB_Set_DB_TabSelect_ChapsDown", B::Check, Cmp::ChapterFileDownloaded, d.AutoSelTabsChaps));
  t.push_back(
      row(db, "ChB_Set_DB_TabSelect_ChapsNames", B::Check, Cmp::ChapterNamesTransmitted, d.AutoSelTabsNames));
  t.push_back(
      row(db, "ChB_Set_DB_TabSelect_ChapsAppend", B::Check, Cmp::ChaptersWereAppended, d.AutoSelTabsAppend));
  t.push_back(row(db, "ChB_Set_DB_TabSelect_TagsDown", B::Check, Cmp::TagsFileDownloaded, d.AutoSelTabsTags));
  t.push_back(
      row(db, "ChB_Set_DB_AutoLoadTags", B::Check, Cmp::AutomaticallyDownloadTagsFile, d.AutoLoadTags));

  // ---- Disc2mkv: the options both disc pipelines share, in three columns above the inner
  // sheets of the Blu-ray, DVD and attachment options
  TDisc2mkvSettings &dc = Disc2mkvSettings();
  const TSettingsSheet common = TSettingsSheet::DiscCommon;
  const TSettingsSheet files = TSettingsSheet::DiscFiles;
  const TSettingsSheet mux = TSettingsSheet::DiscMux;
  t.push_back(withRange(row(common, "SpE_Set_Disc2mkv_MinPlayDuration", B::Spin,
                            Cmp::MinimumVideoPlaybackTimeSeconds, dc.MinPlayDuration),
                        0, 3600));
  t.push_back(items(row(common, "CoB_Set_Disc2mkv_MinChapCount", B::Number, Cmp::MinimumNumberOfChapters,
                        dc.MinChapterCount),
                    numberTexts({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})));
  t.push_back(
      row(common, "ChB_Set_Disc2mkv_LoadChaps", B::Check, Cmp::LoadChapterFileEditor, dc.LoadChapsToEditor));
  t.push_back(
      row(common, "ChB_Set_Disc2mkv_LoadTags", B::Check, Cmp::LoadTagsFileEditor, dc.LoadTagsToEditor));
  t.push_back(row(common, "ChB_Set_Disc2mkv_OrderPreSelLangs", B::Check, Cmp::SortPreselectedTracks,
                  dc.OrderPreSelLangs));
  t.push_back(withHelpBy(triState(common, "ChB_Set_Disc2mkv_PreTrackFlag_Default",
                                  Cmp::PreselectionTrackFlagDefault, dc.PreTrackFlagDefault),
                         [&dc] {
                           return dc.PreTrackFlagDefault == 1 ? Hlp::SinceOnlyOneStandardTrack
                                                              : Hlp::PreselectionAppliedAllOriginal;
                         }));
  t.push_back(withHelp(triState(common, "ChB_Set_Disc2mkv_PreTrackFlag_Compress",
                                Cmp::PreselectionTrackFlagCompression, dc.PreTrackFlagCompress),
                       Hlp::PreselectionAppliedAllOriginal));
  const char *qpFile = "ChB_Set_Disc2mkv_QPFile";
  t.push_back(withHelp(row(files, qpFile, B::Check, Cmp::CreateQpFile, dc.Save_QPFile),
                       Hlp::QpFFileRequiredReencoding));
  t.push_back(withHelp(enabledBy(row(files, "ChB_Set_Disc2mkv_QPFileMeGUI", B::Check, Cmp::CreateQpfFileMeGUI,
                                     dc.Save_MeGUIFile),
                                 {qpFile}),
                       Hlp::AdditionalQpfFileMeGUIFormat));
  t.push_back(row(files, "LaE_Set_D2m_AutoNameDefSubTrack", B::Text, Cmp::AutomaticTrackNameDefaultSubtitle,
                  dc.AutoNameDefSubTrack));
  t.push_back(withHelp(row(files, "ChB_Set_D2m_RemoveDialNorm", B::Check,
                           Cmp::RemoveDialogNormalizationSpecific, dc.RemoveDialNorm),
                       Hlp::Ac3Eac3DtsHdTrueHD));
  t.push_back(withHelp(row(files, "ChB_Set_D2m_SegmentInfoEdition", B::Check,
                           Cmp::InsertEditionSegmentInformation, dc.Make_SegInfoEdition),
                       Hlp::MultiMkvsLastInvisibleEdition));
  t.push_back(withHelp(row(files, "ChB_Set_D2m_mtxcfg", B::Check, Cmp::CreateMtxcfgFile, dc.Save_mtxcfgFile),
                       Hlp::MtxcfgFileSettingsFileMKVToolNix));
  t.push_back(withHelp(
      row(files, "ChB_Set_D2m_mtxcfgOpen", B::Check, Cmp::OpenMtxcfgFileAutomatically, dc.Open_mtxcfgFile),
      Hlp::MtxcfgFileOpenedMKVToolNix));
  t.push_back(withHelp(row(mux, "ChB_Set_D2m_MuxMKVmanually", B::Check, Cmp::ManuallyMuxingMatroskaFiles,
                           dc.MuxMkFilesManually),
                       Hlp::IfActivatedMatroskaFilesCreated));
  t.push_back(withHelp(
      row(mux, "ChB_Set_D2m_MKV2TempDir", B::Check, Cmp::CreateMatroskaFileTempFolder, dc.SaveMKV2TempDir),
      Hlp::DisabledMatroskaFileCreated));
  t.push_back(withHelp(
      triState(mux, "ChB_Set_D2m_DelTempDir", Cmp::DeleteTempFolderAutomatically, dc.DeleteTempFolder),
      Hlp::DeletionOnlyWorksIfMkv));
  t.push_back(withHelp(row(mux, "ChB_Set_D2m_Log_MTXTabInFront", B::Check, Cmp::AlwaysBringMKVToolNixLogTab,
                           dc.Log_MTXTabInFront),
                       Hlp::MKVToolNixTabLogDisplayedSoon));
  t.push_back(withHelp(
      row(mux, "ChB_Set_D2m_Log_GotoLastLine", B::Check, Cmp::AlwaysJumpLastLineLog, dc.Log_GotoLastLine),
      Hlp::IfFunctionDeactivatedNotLast));

  // ---- Disc2mkv: Blu-ray
  const TSettingsSheet bd = TSettingsSheet::Bluray;
  TBD2mkvSettings &bs = BD2mkvSettings();
  t.push_back(withHelp(row(bd, "ChB_Set_D2m_BD_mplsIdentify", B::Check, Cmp::AnalyzeAllMplsFilesImmediately,
                           bs.mplsIdentify_directly),
                       Hlp::DeactivatedMkvmergeIdentifies));
  t.push_back(withHelp(
      row(bd, "ChB_Set_D2m_BD_Useeac3tompls", B::Check, Cmp::UseEac3toMplsFilesOnly, bs.Use_eac3to_mpls_only),
      Hlp::EnabledEac3toRequiredOnlyMpls));
  const std::vector<QString> m2tsTimes = numberTexts({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 30, 60});
  t.push_back(items(
      row(bd, "CoB_Set_D2m_m2tsMinTimeFirst", B::Number, Cmp::FirstM2tsMinimumDuration, bs.m2tsMinTimeFirst),
      m2tsTimes));
  t.push_back(items(
      row(bd, "CoB_Set_D2m_m2tsMinTimeLast", B::Number, Cmp::LastM2tsMinimumDuration, bs.m2tsMinTimeLast),
      m2tsTimes));
  t.push_back(row(bd, "ChB_Set_D2m_BD_m2tsAutoIgnore", B::Check, Cmp::AutomaticallyIgnoreM2tsFiles,
                  bs.m2tsAutoIgnore));
  t.push_back(
      items(row(bd, "CoB_Set_D2m_TrackEditTool", B::Choice, Cmp::TracksEditingProgram, bs.TrackEditTool),
            {QStringLiteral("eac3to"), QStringLiteral("tsMuxeR")}));
  {
    // The playing-time limits go through the eac3to wrapper, which keeps its default for a text
    // that is no playing time; the edit then shows the error colour.
    const char *runTimes = "ChB_Set_D2m_BD_Useeac3toRunTimes";
    TSettingBinding on{bd, runTimes, B::Check, Cmp::UseEac3toPlayingTimeLimits};
    on.get = [] { return QVariant(Teac3to::UsePlayListRuntimes()); };
    on.set = [](const QVariant &v) { Teac3to::SetUsePlayListRuntimes(v.toBool()); };
    t.push_back(on);
    TSettingBinding min{bd, "LaE_Set_D2m_BD_Useeac3toRunTimesMin", B::Text, Cmp::Minimum};
    min.get = [] { return QVariant(Teac3to::MinPlayListRuntime()); };
    min.set = [](const QVariant &v) { Teac3to::SetMinPlayListRuntime(v.toString()); };
    t.push_back(enabledBy(min, {runTimes}));
    TSettingBinding max{bd, "LaE_Set_D2m_BD_Useeac3toRunTimesMax", B::Text, Cmp::Maximum};
    max.get = [] { return QVariant(Teac3to::MaxPlayListRuntime()); };
    max.set = [](const QVariant &v) { Teac3to::SetMaxPlayListRuntime(v.toString()); };
    t.push_back(enabledBy(max, {runTimes}));
  }
  t.push_back(withHelp(
      withRange(row(bd, "SpE_Set_D2m_BD_FreeSpace", B::Spin, Cmp::MinimumFreeSpaceGb, bs.MinFreeSpace), 0,
                1000),
      Hlp::WhenStartingEditorWarningDisplayed));
  t.push_back(
      browse(row(bd, "LaE_Set_Disc2mkv_BD_SubEmpty", B::Text, Cmp::EmptySubtitleFile, bs.EmptySubFile),
             "SpB_Set_Disc2mkv_BD_SubEmpty", 13));

  // ---- Disc2mkv: DVD
  const TSettingsSheet dvd = TSettingsSheet::Dvd;
  TDVD2mkvSettings &ds = DVD2mkvSettings();
  t.push_back(row(dvd, "ChB_Set_Disc2mkv_DVD_UsePDMAudioDelay", B::Check, Cmp::UsePgcDemuxAudioDelays,
                  ds.UsePDMAudioDelays));
  t.push_back(row(dvd, "ChB_Set_Disc2mkv_DVD_UseVobDemux", B::Check, Cmp::UseVobVobDemux, ds.VobDemux));
  {
    // The dummy index also names its ".sub" twin.
    TSettingBinding b =
        row(dvd, "LaE_Set_Disc2mkv_DVD_SubDummy", B::Text, Cmp::SubtitleDummyFile, ds.DummySubFile);
    b.set = [](const QVariant &v) { SetDummySubFile(v.toString()); };
    t.push_back(browse(b, "SpB_Set_Disc2mkv_DVD_SubDummy", 14));
  }
  t.push_back(
      browse(row(dvd, "LaE_Set_Disc2mkv_DVD_SubEmpty", B::Text, Cmp::EmptySubtitleFile, ds.EmptySubFile),
             "SpB_Set_Disc2mkv_DVD_SubEmpty", 13));
  t.push_back(withHelp(
      withRange(row(dvd, "SpE_Set_D2m_DVD_FreeSpace", B::Spin, Cmp::MinimumFreeSpaceGb, ds.MinFreeSpace), 0,
                1000),
      Hlp::WhenStartingEditorWarningDisplayed));
  t.push_back(withHelp(withRange(row(dvd, "SpE_Set_Disc2mkv_DVD_LastVobID_Tme", B::Spin,
                                     Cmp::LastVobIDMinimumDurationMs, ds.IgnoreLastVobID_Time),
                                 0, 10000),
                       Hlp::MinimumDurationLastVobIDMilliseconds));

  // ---- Disc2mkv: attachments
  const TSettingsSheet attach = TSettingsSheet::DiscAttachments;
  {
    // Attaching the QP file needs it written: checking the box also checks "Create QP-file".
    TSettingBinding b = row(attach, "ChB_Set_D2m_Attach_QPFile", B::Check, Cmp::QpFileX264, dc.Attach_QPFile);
    b.set = [&dc](const QVariant &v) {
      dc.Attach_QPFile = v.toBool();
      if (dc.Attach_QPFile)
        dc.Save_QPFile = true;
    };
    t.push_back(withHelp(b, Hlp::QpFileAttachmentMkvWhen));
  }
  t.push_back(withHelp(hinted(row(attach, "LaE_Set_D2m_Attach_QPFileDescription", B::Text, Cmp::Description,
                                  dc.Attach_QPFile_Text),
                              Cmp::Description),
                       Hlp::DescriptionFileAttached));
  t.push_back(row(attach, "ChB_Set_D2m_Attach_Covers", B::Check, Cmp::BluRayCoverFiles, bs.UseCovers));

  // ---- Matroska tools: Tags
  const TSettingsSheet tags = TSettingsSheet::Tags;
  TTagsSettings &g = TagsSettings();
  const char *simpleTag = "ChB_Set_MkT_TagsAutoSimpleTag";
  const char *targets = "ChB_Set_MkT_TagsAutoTargets";
  const char *tagName = "CoB_Set_MkT_TagsAutoSimpleTagName";
  const char *asText = "RaB_Set_MkT_TagsAutoSimpleTagString";
  const char *targetType = "CBE_Set_MkT_TagsAutoTargetsType";
  t.push_back(row(tags, simpleTag, B::Check, Cmp::SimpleTagData, g.autoSimpleTagValues));
  {
    // A separator row of the list changes nothing; a name that takes binary data stores
    // Binary, another name of the list String, a typed name keeps the stored choice.
    TSettingBinding b = fixed(TSettingBinding{tags, tagName, B::TextList}, "TagName");
    b.get = read(g.autoSimTagName);
    b.set = [&g, tagName](const QVariant &v) {
      const QString name = v.toString();
      if (IsTagNameSeparator(name))
        return;
      g.autoSimTagName = name;
      QComboBox *list = boundCombo(tagName);
      if (IsBinarySimpleTagName(name))
        g.autoSimTagStrOrBin = false;
      else if (list && list->findText(name) >= 0)
        g.autoSimTagStrOrBin = true;
    };
    for (const QString &name : TagNameListItems()) b.itemTexts.push_back(name);
    // Which of the two radio buttons may be chosen follows the name.
    b.follow = [&g, asText](QWidget *control) {
      const TSettingBinding *radio = FindSettingBinding(QLatin1String(asText));
      QWidget *text = radio ? controlOf(*radio) : nullptr;
      auto *binary = text ? text->property("settingsPartner").value<QAbstractButton *>() : nullptr;
      if (!text || !binary)
        return;
      const bool isBinary = IsBinarySimpleTagName(g.autoSimTagName);
      const bool typed = static_cast<QComboBox *>(control)->findText(g.autoSimTagName) < 0;
      text->setEnabled(!isBinary);
      binary->setEnabled(isBinary || typed);
    };
    t.push_back(enabledBy(b, {simpleTag}));
  }
  {
    TSettingBinding b = fixed(row(tags, asText, B::Check, std::nullopt, g.autoSimTagStrOrBin), "TagString");
    b.partner = "RaB_Set_MkT_TagsAutoSimpleTagBinary";
    b.partnerCaption = "TagBinary";
    t.push_back(enabledBy(b, {simpleTag}));
  }
  t.push_back(enabledBy(row(tags, "ChB_Set_MkT_TagsAutoSimpleTagLngDef", B::Check, Cmp::DefaultLanguage,
                            g.autoSimTagDefLanguage),
                        {simpleTag}));
  t.push_back(row(tags, targets, B::Check, Cmp::TargetsData, g.autoTargetsValues));
  {
    // The level (item 0: not used, stored empty) also chooses the type: the first word of the
    // level's list, empty when no level is used.
    TSettingBinding b =
        fixed(TSettingBinding{tags, "CoB_Set_MkT_TagsAutoTargetsTypeValue", B::Choice}, "TargetTypeValue");
    b.itemPatterns = {"{AreNotUsing}"};
    b.itemTexts = {QStringLiteral("70"), QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("40"),
                   QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("10")};
    b.get = [&g] {
      bool ok = false;
      const int value = g.autoTarTargetTypeValue.toInt(&ok);
      return QVariant(ok && value >= 10 && value <= 70 ? (80 - value) / 10 : 0);
    };
    b.set = [&g, targetType](const QVariant &v) {
      const int level = std::clamp(v.toInt(), 0, 7);
      g.autoTarTargetTypeValue = level ? QString::number(80 - level * 10) : QString();
      if (QComboBox *types = boundCombo(targetType)) {
        TSettingsUpdatingScope quiet;
        types->setCurrentIndex(-1);
        FillTargetTypeCombo(types, level);
        g.autoTarTargetType = level && types->count() > 1 ? types->itemText(1) : QString();
      }
    };
    t.push_back(enabledBy(b, {targets}));
  }
  {
    // The words of the stored level; the caption row stands for no type.
    TSettingBinding b = fixed(TSettingBinding{tags, targetType, B::Choice}, "TargetType");
    b.itemPatterns = {"{AreNotUsing}"};
    b.get = read(g.autoTarTargetType);
    b.set = [&g, targetType](const QVariant &v) {
      QComboBox *types = boundCombo(targetType);
      const int item = v.toInt();
      g.autoTarTargetType = types && item > 0 ? types->itemText(item) : QString();
    };
    b.follow = [&g](QWidget *control) {
      auto *types = static_cast<QComboBox *>(control);
      bool ok = false;
      const int value = g.autoTarTargetTypeValue.toInt(&ok);
      const int level = ok && value >= 10 && value <= 70 ? (80 - value) / 10 : 0;
      types->setCurrentIndex(-1);
      FillTargetTypeCombo(types, level);
      types->setCurrentIndex(
          g.autoTarTargetType.isEmpty() ? 0 : std::max(0, types->findText(g.autoTarTargetType)));
    };
    t.push_back(enabledBy(b, {targets}));
  }
  t.push_back(withHelp(row(tags, "ChB_Set_MkT_TagsAutoKeepStatsTags", B::Check,
                           Cmp::WhenSavingMatroskaFilesKeep, g.StatsTagsKeep),
                       Hlp::FeatureAppliesOnlyNewlyCreated));
  t.push_back(row(tags, "ChB_Set_MkT_autoStartProfiles", B::Check, Cmp::AutomaticallyActivateTagsProfiles,
                  g.autoStartProfiles));
  t.push_back(withHelp(
      row(tags, "ChB_Set_MkT_Tags_KeepXML", B::Check, Cmp::KeepXmlFileWhenSaving, g.SaveToMKV_KeepXML),
      Hlp::SavingMatroskaFilesXmlFile));
  t.push_back(withHelp(
      hinted(row(tags, "Edt_Set_MkT_Tags_XMLName", B::Text, Cmp::CustomXmlFileName, g.SaveToMKV_XMLName),
             Cmp::CustomXmlFileName),
      Hlp::IfNoCustomXmlFilenameSpecified));
  t.push_back(choice(row(tags, "CBE_Set_MkT_TagsVSTInTypeDuplicate", B::Choice,
                         Cmp::PositionForDuplicatedElements, g.DuplicateInsertType),
                     {Cmp::InsertElementBeginning, Cmp::InsertElementBeforeSelected,
                      Cmp::InsertElementAfterSelected, Cmp::InsertElementEnd},
                     {0, 2, 3, 1}));
  t.push_back(row(tags, "ChB_Set_MkT_TagsVSTUseIcons", B::Check, Cmp::UseIcons, g.useNodeIcons));
  t.push_back(
      row(tags, "ChB_Set_MkT_TagsVSTColResize", B::Check, Cmp::ChangeColumnSizeApplyAll, g.ColResizeAll));

  // ---- Matroska tools: Menu
  const TSettingsSheet menu = TSettingsSheet::Menu;
  TMenuSettings &n = MenuSettings();
  {
    // A name with a character that no file name may hold is not taken.
    TSettingBinding b = row(menu, "LaE_Set_MkT_MenuMainFile_Name", B::Text, Cmp::Name, n.MainMkFile_Name);
    b.set = [&n](const QVariant &v) {
      if (!HasInvalidFileNameChars(v.toString()))
        n.MainMkFile_Name = v.toString();
    };
    t.push_back(withHelp(b, Hlp::IfNoNameGivenInternal));
  }
  t.push_back(choice(row(menu, "CoB_Set_MkT_MenuMainFile_NameOptions", B::Choice,
                         Cmp::OptionsNameMainPlayFile, n.MainMkFile_NameOption),
                     {Cmp::FixedName, Cmp::AppendName, Cmp::SeriesPrefix}, {0, 1, 2}));
  {
    TSettingBinding b =
        row(menu, "LaE_Set_MkT_MenuMainFile_NameMask", B::Text, Cmp::SeriesPrefixMask, n.MainMkFile_NameMask);
    b.enabledIf = [&n] { return n.MainMkFile_NameOption == 2; };  // the series prefix only
    // The label tells what the mask's placeholders stand for.
    b.labelTip = PrefixMaskHelpText;
    t.push_back(withHelp(b, Hlp::WhenSeriesPrefixLogicNot));
  }
  t.push_back(withHelp(
      row(menu, "ChB_Set_MkT_MenuVideoTimes_StatsTags", B::Check, Cmp::StatisticsTags, n.VidTimes_StatsTags),
      Hlp::VideoTimesDeterminedVeryQuickly));
  t.push_back(
      withHelp(row(menu, "ChB_Set_MkT_MenuVideoTimes_Cluster", B::Check, Cmp::Clusters, n.VidTimes_Clusters),
               Hlp::VideoTimesDeterminedVeryAccurately));
  t.push_back(withHelpBy(choice(row(menu, "CoB_Set_MkT_MenuChapStructure", B::Choice,
                                    Cmp::ChapterStructureOptions, n.ChapStructureOption),
                                {Cmp::TopLevelChaptersOnly, Cmp::NestedChaptersLavSplitter}, {0, 1}),
                         [&n] {
                           return n.ChapStructureOption == 0 ? Hlp::SimpleTopLevelStructureSupported
                                                             : Hlp::SourceFileEditionsBetterRepresented;
                         }));
  t.push_back(row(menu, "ChB_Set_MkT_MenuLoadChapsTags", B::Check, Cmp::LoadChaptersTagsFilesEditors,
                  n.LoadChapTagsFiles));

  // ---- Matroska tools: Multi-MKV
  const TSettingsSheet multi = TSettingsSheet::MultiMkv;
  TMultiMkvSettings &u = MultiMkvSettings();
  t.push_back(row(multi, "ChB_Set_MkT_MultiMKV_LoadChapsTags", B::Check, Cmp::LoadChaptersTagsFilesEditors,
                  u.LoadChapTagsToEditor));
  t.push_back(row(multi, "ChB_Set_MkT_MultiMKV_ManualSplitMux", B::Check, Cmp::ManualSplittingAndMuxing,
                  u.ManuallySplitMux));
  t.push_back(withHelp(row(multi, "LaE_Set_MkT_MultiMKV_MTXNameTemplate", B::Text,
                           Cmp::MKVToolNixChapterNameTemplate, u.MTXChapNameTemplate),
                       Hlp::NameTemplateSameMKVToolNix));

  // ---- External programs
  {
    TSettingBinding b =
        fixed(TSettingBinding{TSettingsSheet::ExternalTools, "ChB_Set_ExT_MTX_NoLanguageIETF", B::Check},
              "MKVToolNix: --disable-language-ietf");
    b.get = [] { return QVariant(MKVToolNixNoLanguageIETF()); };
    b.set = [](const QVariant &v) { SetMKVToolNixNoLanguageIETF(v.toBool()); };
    t.push_back(withHelp(b, Hlp::CheckedMKVToolNixNoLonger));
  }

  return t;
}

// The widget to enable or disable: the row holding the control and its label, else the control.
QWidget *rowOf(QWidget *control) {
  QWidget *parent = control->parentWidget();
  return parent && parent->property("settingsRow").toBool() ? parent : control;
}

QString captionOf(const TSettingBinding &b) {
  if (b.caption)
    return GetCmpText(*b.caption);
  return b.composedCaption ? ComposeInterfaceText(*b.composedCaption) : QString::fromUtf8(b.fixedCaption);
}

// The captions of a box's items, after which its fixed texts follow.
QStringList itemCaptionsOf(const TSettingBinding &b) {
  QStringList captions;
  for (Cmp caption : b.itemCaptions) captions << GetCmpText(caption);
  for (CaptionPattern pattern : b.itemPatterns) captions << ComposeInterfaceText(pattern);
  return captions;
}

// A colour sample: the button in the colour with its caption in black or white, whichever reads
// on it; a font colour is shown as the caption in that colour on the background it is drawn on.
void paintColor(QPushButton *button, TColor color, const std::function<TColor()> &background) {
  const QColor sample = toQColor(color);
  QColor face = sample;
  QColor text = qGray(sample.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
  if (background) {
    face = toQColor(background());
    text = sample;
  }
  button->setStyleSheet(QStringLiteral("background-color: %1; color: %2").arg(face.name(), text.name()));
}

// Dependent controls follow the stored value of their boxes; a disabled edit shows the button
// face.
void updateEnabled() {
  for (const TSettingBinding &b : SettingBindings()) {
    if (b.enabledBy.empty() && !b.enabledIf)
      continue;
    QWidget *control = controlOf(b);
    if (!control)
      continue;
    bool on = !b.enabledIf || b.enabledIf();
    for (const char *box : b.enabledBy) {
      const TSettingBinding *owner = FindSettingBinding(QLatin1String(box));
      on = on && owner && owner->get().toBool();
    }
    rowOf(control)->setEnabled(on);
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
      QPalette palette = edit->palette();
      palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Active, QPalette::Button));
      edit->setPalette(palette);
    }
  }
  for (const TSettingBinding &b : SettingBindings()) {
    if (!b.follow)
      continue;
    if (QWidget *control = controlOf(b))
      b.follow(control);
  }
}

// A whole number of at least 0, or nothing.
std::optional<int> numberOf(const QString &text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok || value < 0)
    return std::nullopt;
  return value;
}

void showFont(QLineEdit *edit, const QString &name) {
  edit->setText(name);
  QFont font = edit->font();
  font.setFamily(name);
  edit->setFont(font);
}

// A text the option did not take (a refused or invalid one) shows the error colour.
void markRefusedText(const TSettingBinding &b, QLineEdit *edit) {
  const bool taken = b.get().toString() == edit->text();
  edit->setStyleSheet(
      taken ? QString()
            : QStringLiteral("background-color: %1").arg(toQColor(WindowOptions().ColorTimeError).name()));
}

void fillControl(const TSettingBinding &b, QWidget *control) {
  if (!b.get)
    return;
  const QVariant value = b.get();
  switch (b.kind) {
    case B::Check:
      static_cast<QAbstractButton *>(control)->setChecked(value.toBool());
      if (auto *partner = control->property("settingsPartner").value<QAbstractButton *>())
        partner->setChecked(!value.toBool());
      break;
    case B::TriState: {
      const int state = value.toInt();
      static_cast<QCheckBox *>(control)->setCheckState(state == 1   ? Qt::Checked
                                                       : state == 2 ? Qt::PartiallyChecked
                                                                    : Qt::Unchecked);
      break;
    }
    case B::Spin:
      static_cast<QSpinBox *>(control)->setValue(
          int(std::clamp<qlonglong>(value.toLongLong(), b.min, b.max)));
      break;
    case B::Text:
      static_cast<QLineEdit *>(control)->setText(value.toString());
      break;
    case B::TextList:
      static_cast<QComboBox *>(control)->setCurrentText(value.toString());
      break;
    case B::Time:
      static_cast<QLineEdit *>(control)->setText(NsToTime(2, value.toLongLong()));
      break;
    case B::Choice: {
      auto *box = static_cast<QComboBox *>(control);
      if (value.typeId() == QMetaType::QString) {  // a list of words: the stored word, else the first row
        box->setCurrentIndex(std::max(0, box->findText(value.toString())));
        break;
      }
      const int code = value.toInt();
      for (int i = 0; i < box->count(); ++i) {
        const int itemCode = b.itemCodes.empty() ? i : b.itemCodes[size_t(i)];
        if (itemCode == code)
          box->setCurrentIndex(i);
      }
      break;
    }
    case B::Color:
      paintColor(static_cast<QPushButton *>(control), TColor(value.toUInt()), b.sampleBackground);
      break;
    case B::Number:
      static_cast<QComboBox *>(control)->setCurrentText(QString::number(value.toInt()));
      break;
    case B::Font:
      showFont(static_cast<QLineEdit *>(control), value.toString());
      break;
    case B::Action:
      break;
  }
  if (b.kind == B::Text)
    static_cast<QLineEdit *>(control)->setStyleSheet(QString());
}

// Shows the row's help text in the status bar (also with the help option off); a row without
// help shows nothing.
void showHelp(const TSettingBinding &b) {
  if (b.help)
    ShowStatusHelp(GetHlpText(b.help()), true);
}

// The shared change handler: stores the control's value through its row, then shows again
// what the options hold now in every other control (coupled ranges, dependent boxes).
// Click handlers that open a dialog or run an action act also while the page is filled
// (`always`).
void controlChanged(const TSettingBinding &b, const QVariant &value, bool always = false) {
  if (SettingsUpdating() && !always)
    return;
  b.set(value);
  TSettingsUpdatingScope updating;
  for (const TSettingBinding &other : SettingBindings()) {
    QWidget *control = controlOf(other);
    if (control && &other != &b && other.kind != B::Text && other.kind != B::Time)
      fillControl(other, control);
  }
  updateEnabled();
  QWidget *control = controlOf(b);
  if (b.kind == B::Text && control)
    markRefusedText(b, static_cast<QLineEdit *>(control));
  if (b.helpAfterChange && control)
    showHelp(b);
}

void chooseFont(const TSettingBinding &b, QLineEdit *edit) {
  QFontDialog dialog(edit);
  if (Dialogs().showModalDialog(dialog) != QDialog::Accepted)
    return;
  controlChanged(b, dialog.currentFont().family(), true);
  showFont(edit, b.get().toString());
}

// The button beside a file edit: the chosen file goes into the edit, whose handler stores it.
void browseFile(const TSettingBinding &b, QLineEdit *edit) {
  if (SettingsUpdating())
    return;
  PrepareOpenDialog(b.browsePurpose, QString());
  const QStringList chosen = ExecuteOpenDialog();
  if (!chosen.isEmpty())
    edit->setText(chosen.first());
}

// Shows the help of its row's control when the pointer or the focus enters it, and opens the
// font dialog when the font edit is clicked.
class TBoundControlEvents : public QObject {
public:
  TBoundControlEvents(const TSettingBinding &row, QWidget *control) : QObject(control), m_row(row) {}

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control)
      return false;
    if (event->type() == QEvent::Enter || event->type() == QEvent::FocusIn) {
      showHelp(m_row);
    } else if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyPress) {
      // The font edit opens its dialog on a click, or on Enter or Space from the keyboard.
      if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
          return false;
      }
      if (m_row.kind == B::Font && control->isEnabled()) {
        chooseFont(m_row, static_cast<QLineEdit *>(control));
        return true;
      }
    }
    return false;
  }

private:
  const TSettingBinding &m_row;
};

void chooseColor(const TSettingBinding &b, QPushButton *button) {
  if (SettingsUpdating())
    return;
  QColorDialog dialog(toQColor(TColor(b.get().toUInt())), button);
  if (Dialogs().showModalDialog(dialog) != QDialog::Accepted)
    return;
  const QColor chosen = dialog.currentColor();
  const TColor color = TColor(chosen.red()) | TColor(chosen.green()) << 8 | TColor(chosen.blue()) << 16;
  controlChanged(b, QVariant::fromValue(uint(color)));
  paintColor(button, TColor(b.get().toUInt()), b.sampleBackground);
}

// A row's caption: on one line while the row has room, on more lines (the row growing taller)
// rather than cut when the row is short of room.
class TRowLabel : public QLabel {
public:
  TRowLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent) { setWordWrap(true); }
  QSize sizeHint() const override {
    const QMargins m = contentsMargins();
    const QSize line = fontMetrics().size(Qt::TextSingleLine, text());
    return {line.width() + 2 * margin() + m.left() + m.right() + 1, QLabel::heightForWidth(line.width() + 1)};
  }
};

// The label of a row's control carries the control's name with "Lbl_" for its kind prefix.
QString labelNameOf(const QString &control) {
  const int prefix = control.indexOf(QLatin1Char('_'));
  return QStringLiteral("Lbl") + control.mid(prefix);
}

QWidget *makeControl(const TSettingBinding &b, QWidget *parent) {
  const QString name = QLatin1String(b.control);
  const QString caption = captionOf(b);
  if (name.startsWith(QLatin1String("RaB_"))) {
    // A pair of radio buttons: the bound one holds true, its partner false.
    auto *holder = new QWidget(parent);
    holder->setProperty("settingsRow", true);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *on = new QRadioButton(caption, holder);
    on->setObjectName(name);
    auto *off = new QRadioButton(QString::fromUtf8(b.partnerCaption), holder);
    off->setObjectName(QLatin1String(b.partner));
    on->setProperty("settingsPartner", QVariant::fromValue<QAbstractButton *>(off));
    layout->addWidget(on);
    layout->addWidget(off);
    layout->addStretch(1);
    return on;
  }
  switch (b.kind) {
    case B::Check:
    case B::TriState: {
      auto *box = new QCheckBox(caption, parent);
      box->setTristate(b.kind == B::TriState);
      box->setObjectName(name);
      return box;
    }
    case B::Color: {
      auto *button = new QPushButton(caption, parent);
      button->setObjectName(name);
      return button;
    }
    case B::Action: {
      auto *button = new TSpeedButton(parent);
      button->setObjectName(name);
      button->setText(b.help ? GetHlpText(b.help()) : caption);
      button->setToolButtonStyle(Qt::ToolButtonTextOnly);
      return button;
    }
    default:
      break;
  }
  auto *holder = new QWidget(parent);
  holder->setProperty("settingsRow", true);
  auto *layout = new QHBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *label = new TRowLabel(caption, holder);
  label->setObjectName(labelNameOf(name));
  layout->addWidget(label);
  QWidget *control = nullptr;
  if (b.kind == B::Spin) {
    auto *spin = new QSpinBox(holder);
    spin->setRange(b.min, b.max);
    control = spin;
  } else if (b.kind == B::Text || b.kind == B::Time || b.kind == B::Font) {
    auto *edit = new QLineEdit(holder);
    edit->setReadOnly(b.kind == B::Font);
    if (b.textHint)
      edit->setPlaceholderText(GetCmpText(*b.textHint));
    edit->setMinimumWidth(120);  // stays usable beside a long caption in a narrow column
    control = edit;
  } else {
    auto *box = new QComboBox(holder);
    box->setEditable(b.kind == B::TextList || b.kind == B::Number);
    box->setInsertPolicy(QComboBox::NoInsert);  // a typed text is the option, not a new item
    box->addItems(itemCaptionsOf(b));
    for (const QString &text : b.itemTexts) box->addItem(text);
    control = box;
  }
  control->setObjectName(name);
  label->setBuddy(control);
  control->setProperty("settingsLabel", QVariant::fromValue<QLabel *>(label));
  layout->addWidget(control, 1);
  if (b.browse) {
    auto *button = new TSpeedButton(holder);
    button->setObjectName(QLatin1String(b.browse));
    button->setText(QStringLiteral("..."));
    control->setProperty("settingsBrowse", QVariant::fromValue<QAbstractButton *>(button));
    layout->addWidget(button);
  }
  return control;
}

}  // namespace

const std::vector<TSettingBinding> &SettingBindings() {
  static const std::vector<TSettingBinding> bindings = makeBindings();
  return bindings;
}

const TSettingBinding *FindSettingBinding(const QString &control) {
  for (const TSettingBinding &b : SettingBindings()) {
    if (control == QLatin1String(b.control))
      return &b;
  }
  return nullptr;
}

void TBoundControls::add(const std::vector<TBoundControl> &made) {
  m_made.insert(m_made.end(), made.begin(), made.end());
}

QWidget *TBoundControls::of(const TSettingBinding *row) const {
  for (const TBoundControl &bound : m_made) {
    if (bound.binding == row)
      return bound.control;
  }
  return nullptr;
}

const TSettingBinding *TBoundControls::rowOf(const QWidget *control) const {
  for (const TBoundControl &bound : m_made) {
    if (bound.control == control)
      return bound.binding;
  }
  return nullptr;
}

void DeclareSheet(const TBoundControls &bound) {
  std::vector<TDeclaredName> names;
  for (const TBoundControl &made : bound.made())
    if (made.binding->name)
      names.push_back({made.control, *made.binding->name});
  DeclareAccessibleNames(std::type_index(typeid(TBoundControls)), std::move(names));
}

std::vector<TBoundControl> AddBoundControls(QWidget *holder, TSettingsSheet sheet, TBoundControls &kept) {
  std::vector<TBoundControl> made;
  auto *layout = qobject_cast<QBoxLayout *>(holder->layout());
  if (!layout)
    return made;
  for (const TSettingBinding &b : SettingBindings()) {
    if (b.sheet == sheet) {
      QWidget *control = makeControl(b, holder);
      layout->addWidget(rowOf(control));
      made.push_back({&b, control});
    }
  }
  kept.add(made);
  return made;
}

void WireBoundControls() {
  for (const TSettingBinding &row : SettingBindings()) {
    const TSettingBinding *b = &row;
    QWidget *control = controlOf(row);
    if (!control)
      continue;
    switch (row.kind) {
      case B::Check:
        QObject::connect(static_cast<QAbstractButton *>(control), &QAbstractButton::toggled, control,
                         [b](bool on) { controlChanged(*b, on); });
        break;
      case B::TriState:
        QObject::connect(
            static_cast<QCheckBox *>(control), &QCheckBox::stateChanged, control, [b](int state) {
              controlChanged(*b, state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0);
            });
        break;
      case B::Spin:
        QObject::connect(static_cast<QSpinBox *>(control), &QSpinBox::valueChanged, control,
                         [b](int value) { controlChanged(*b, std::clamp(value, b->min, b->max)); });
        break;
      case B::Text:
        QObject::connect(static_cast<QLineEdit *>(control), &QLineEdit::textChanged, control,
                         [b](const QString &text) { controlChanged(*b, text); });
        break;
      case B::TextList:
        QObject::connect(static_cast<QComboBox *>(control), &QComboBox::currentTextChanged, control,
                         [b](const QString &text) { controlChanged(*b, text); });
        break;
      case B::Time: {
        auto *edit = static_cast<QLineEdit *>(control);
        // A text that is no time keeps the stored duration and shows the error colour; leaving
        // the field shows the stored duration again.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [b, edit](const QString &text) {
          if (SettingsUpdating())
            return;
          const std::optional<int64_t> ns = ParseTimeText(text.trimmed());
          edit->setStyleSheet(ns && *ns >= 0 ? QString()
                                             : QStringLiteral("background-color: %1")
                                                   .arg(toQColor(WindowOptions().ColorTimeError).name()));
          if (ns && *ns >= 0)
            controlChanged(*b, QVariant::fromValue(qlonglong(*ns)));
        });
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [b, edit] {
          TSettingsUpdatingScope updating;
          edit->setStyleSheet(QString());
          fillControl(*b, edit);
        });
        break;
      }
      case B::Choice:
        QObject::connect(static_cast<QComboBox *>(control), &QComboBox::currentIndexChanged, control,
                         [b](int index) {
                           if (index < 0)
                             return;
                           controlChanged(*b, b->itemCodes.empty() ? index : b->itemCodes[size_t(index)]);
                         });
        break;
      case B::Color: {
        auto *button = static_cast<QPushButton *>(control);
        QObject::connect(button, &QPushButton::clicked, button, [b, button] { chooseColor(*b, button); });
        break;
      }
      case B::Number: {
        // A text that is no number is not stored; leaving the box shows the stored number again.
        auto *box = static_cast<QComboBox *>(control);
        QObject::connect(box, &QComboBox::currentTextChanged, box, [b](const QString &text) {
          if (const std::optional<int> value = numberOf(text))
            controlChanged(*b, *value);
        });
        QObject::connect(box->lineEdit(), &QLineEdit::editingFinished, box, [b, box] {
          if (numberOf(box->currentText()))
            return;
          TSettingsUpdatingScope updating;
          fillControl(*b, box);
        });
        break;
      }
      case B::Font:
        break;  // the click goes through the event filter
      case B::Action: {
        auto *button = static_cast<TSpeedButton *>(control);
        QObject::connect(button, &TSpeedButton::clicked, button,
                         [b] { controlChanged(*b, QVariant(), true); });
        break;
      }
    }
    if (row.browse) {
      auto *edit = static_cast<QLineEdit *>(control);
      if (auto *button = control->property("settingsBrowse").value<QAbstractButton *>())
        QObject::connect(button, &QAbstractButton::clicked, edit, [b, edit] { browseFile(*b, edit); });
    }
    control->installEventFilter(new TBoundControlEvents(row, control));
  }
}

void ShowSettingsHelp(QWidget *control) {
  const TSettingBinding *b =
      control && MainWindow ? SettingsPageControls<TBoundControls>(*MainWindow).rowOf(control) : nullptr;
  if (b)
    showHelp(*b);
}

void FillBoundControls() {
  TSettingsUpdatingScope updating;
  for (const TSettingBinding &b : SettingBindings()) {
    if (QWidget *control = controlOf(b))
      fillControl(b, control);
  }
  updateEnabled();
}

void RecaptionBoundControls() {
  for (const TSettingBinding &b : SettingBindings()) {
    QWidget *control = controlOf(b);
    if (!control)
      continue;
    const QString caption = captionOf(b);
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
      button->setText(caption);
      if (auto *partner = control->property("settingsPartner").value<QAbstractButton *>())
        partner->setText(QString::fromUtf8(b.partnerCaption));
      continue;
    }
    if (auto *label = control->property("settingsLabel").value<QLabel *>()) {
      label->setText(caption);
      if (b.labelTip)
        label->setToolTip(b.labelTip());
    }
    if (auto *box = qobject_cast<QComboBox *>(control)) {
      const QStringList items = itemCaptionsOf(b);
      for (int i = 0; i < items.size() && i < box->count(); ++i) box->setItemText(i, items[i]);
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control); edit && b.textHint)
      edit->setPlaceholderText(GetCmpText(*b.textHint));
  }
}

}  // namespace quillon
