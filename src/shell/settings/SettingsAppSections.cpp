// The keys of the program's own settings sections and of the parts that keep their options
// in class-wide settings (chapter model, duplicate-time remover, MKVToolNix folder). Every other
// section is registered by the unit that holds its options; the program's composition lists
// them all in the order the settings file holds them.
#include "shell/settings/SettingsFrame.h"

#include "headless/texts/LanguageSwitch.h"
#include "model/chapters/DuplicateTimeRemover.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/settings/RecentFileList.h"
#include "shell/app/AppCore.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/ProgramComposition.h"
#include "shell/app/Startup.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/MainWindow.h"

namespace quillon {

// The object is built on the first call and stays at one address until the program ends. The rows
// of the settings table keep references to its members, so it must not be replaced by a copy or
// rebuilt.
TWindowOptions &WindowOptions() {
  static TWindowOptions options;
  return options;
}

void ReadStartupSwitches(TSettingsReader &reader);

namespace {

using namespace SettingsEnums;

// ---- Quillon

void ReadGeneral(TSettingsReader &r) {
  TWindowOptions &options = WindowOptions();
  // The stored value is read first and the window tested second, here and for the four bounds
  // below: without a window the keys are still read and only their use is left out.
  if (!r.boolean(QStringLiteral("wsNormal"), true) && MainWindow)
    MainWindow->Tag = -1;  // shown maximised
  // Each bound is applied alone and the other half is taken from the window as it stands, so the
  // height set here is the one the width step below passes on again.
  const int height = r.integer(QStringLiteral("FrmHeight"), 620);
  if (MainWindow)
    MainWindow->resize(MainWindow->width(), height);
  // Keys are looked up by their exact spelling. Under another spelling a stored width would not be
  // found and 990 would be used.
  const int width = r.integer(QStringLiteral("FrmWidht"), 990);
  if (MainWindow)
    MainWindow->resize(width, MainWindow->height());
  const int left = r.integer(QStringLiteral("FrmLeft"), 200);
  if (MainWindow)
    MainWindow->move(left, MainWindow->y());
  const int top = r.integer(QStringLiteral("FrmTop"), 200);
  if (MainWindow)
    MainWindow->move(MainWindow->x(), top);
  SetFontName(options, r.text(QStringLiteral("FontName"), QStringLiteral("Arial")), MainWindow);
  // The fallback 1 is a code and not a list position: the settings page pairs code 1 with "as last
  // tab", the fourth item of its box.
  options.NewTabInsertType = r.enumeration(QStringLiteral("NewTabInsertType"), InsertPosition, 1);
  options.Looping = r.boolean(QStringLiteral("Looping"), true);
  options.WarningOverrideFile = r.boolean(QStringLiteral("WarningOverrideFile"), true);
  // A TColor keeps red in its lowest byte, the way chooseColor packs it, so 0x507FFF is red 255,
  // green 127 and blue 80.
  SetColorTimeError(options, r.color(QStringLiteral("ColorTimeError"), 0x507FFF));
  SetColorTimeWarning(options, r.color(QStringLiteral("ColorTimeWarning"), 0xAAE8EE));
  options.UserTabNaming = r.boolean(QStringLiteral("UserTabNaming"), false);
  options.UserTabNameFirst = r.boolean(QStringLiteral("UserTabNameFirst"), true);
  options.UserTabName = r.text(QStringLiteral("UserTabName"), QStringLiteral("Tab"));
  ApplyShowSidebar(options, r.boolean(QStringLiteral("ShowSidebar"), true), MainWindow);
  ApplyShowFilebar(options, r.boolean(QStringLiteral("ShowFilebar"), true), MainWindow);
  ApplyShowFeaturebar(options, r.boolean(QStringLiteral("ShowFeaturebar"), true), MainWindow);
  ApplyShowControllbar(options, r.boolean(QStringLiteral("ShowControllbar"), true), MainWindow);
  options.ShowHelpStB = r.boolean(QStringLiteral("ShowHelpStB"), true);
  options.SaveInMatroskaFiles = r.boolean(QStringLiteral("SaveInMatroskaFiles"), true);
  options.qNMatroskaParser = r.boolean(QStringLiteral("qNMatroskaParser"), true);
  options.autoFocusValues = r.boolean(QStringLiteral("autoFocusValues"), true);
  options.AutoTimeAdjustment = r.boolean(QStringLiteral("AutoTimeAdjustment"), false);
  options.HotkeyCompGroupChange = r.boolean(QStringLiteral("HotkeyCompGroupChange"), true);
  // The tolerance belongs to the remover class and not to the window options. WriteGeneral takes
  // it from the same place.
  TDelChapsByDuplicateTimes::ToleranceMs = r.int64(QStringLiteral("DelChapsByTimes_Tolerance"), 0);
}

// Language and LastEditor are written here but read by ReadStartupSwitches and not by ReadGeneral.
// A change to either key has to be made in both functions.
void WriteGeneral(TSettingsWriter &w) {
  const TWindowOptions &options = WindowOptions();
  const QString language = InterfaceLanguage();
  w.text(QStringLiteral("Language"), language.isEmpty() ? QStringLiteral("en") : language);
  w.text(QStringLiteral("FontName"), options.FontName);
  // A maximised or minimised window stores false and leaves its bounds out, so the size of such a
  // state is not written as the normal one. Without a window the state counts as normal and
  // WriteWindowBounds is still called.
  const bool normal =
      !MainWindow || !(MainWindow->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
  w.boolean(QStringLiteral("wsNormal"), normal);
  if (normal)
    WriteWindowBounds(w);
  w.boolean(QStringLiteral("ShowSidebar"), options.ShowSidebar);
  w.boolean(QStringLiteral("ShowFilebar"), options.ShowFilebar);
  w.boolean(QStringLiteral("ShowFeaturebar"), options.ShowFeaturebar);
  w.boolean(QStringLiteral("ShowControllbar"), options.ShowControllbar);
  w.enumeration(QStringLiteral("NewTabInsertType"), InsertPosition, options.NewTabInsertType);
  w.boolean(QStringLiteral("UserTabNaming"), options.UserTabNaming);
  w.boolean(QStringLiteral("UserTabNameFirst"), options.UserTabNameFirst);
  w.text(QStringLiteral("UserTabName"), options.UserTabName);
  w.boolean(QStringLiteral("Looping"), options.Looping);
  w.boolean(QStringLiteral("autoFocusValues"), options.autoFocusValues);
  w.boolean(QStringLiteral("AutoTimeAdjustment"), options.AutoTimeAdjustment);
  w.boolean(QStringLiteral("SaveInMatroskaFiles"), options.SaveInMatroskaFiles);
  w.boolean(QStringLiteral("qNMatroskaParser"), options.qNMatroskaParser);
  w.boolean(QStringLiteral("WarningOverrideFile"), options.WarningOverrideFile);
  w.color(QStringLiteral("ColorTimeWarning"), options.ColorTimeWarning);
  w.color(QStringLiteral("ColorTimeError"), options.ColorTimeError);
  w.boolean(QStringLiteral("ShowHelpStB"), options.ShowHelpStB);
  // The settings page is no editor to come back to: it is stored as the Matroska editor.
  QString lastEditor = EnumToValue(EditorPage, ActiveEditorOf(MainWindow));
  // An empty word means that the active page has no entry in EditorPage. The word put in its place
  // matches the fallback editor of ReadStartupSwitches.
  if (lastEditor.isEmpty())
    lastEditor = QStringLiteral("qnMatroska");
  w.text(QStringLiteral("LastEditor"), lastEditor);
  w.boolean(QStringLiteral("HotkeyCompGroupChange"), options.HotkeyCompGroupChange);
  w.int64(QStringLiteral("DelChapsByTimes_Tolerance"), TDelChapsByDuplicateTimes::ToleranceMs);
}

// ---- RecentFiles: always ten entries, empty ones included

QString recentFileKey(int index) {
  // Numbering starts at zero, so the first entry is stored under file0.
  return QStringLiteral("file%1").arg(index);
}

void ReadRecentFiles(TSettingsReader &r) {
  RecentFiles.clear();
  // The list read next is the new base for later changes. Changes kept from before would be made
  // once more on the stored list when WriteRecentFiles merges.
  RecentFileChanges().Clear();
  // A missing key adds an empty text, so the list gets its full number of places and an index
  // keeps matching its key.
  for (int i = 0; i < kRecentFilesKept; ++i) RecentFiles << r.text(recentFileKey(i), QString());
  UpdateRecentFilesMenu();
}

// Another copy of the program may have stored its own recent files since this one read the
// list: this copy's openings and removals are made again on the stored list.
void WriteRecentFiles(TSettingsWriter &w) {
  // Without merging, this copy's list is written as it stands. QStringList::value gives an empty
  // text past the end, so a short list still fills all the keys.
  if (!w.merging()) {
    for (int i = 0; i < kRecentFilesKept; ++i) w.text(recentFileKey(i), RecentFiles.value(i));
    return;
  }
  QStringList stored;
  // A key the file lacks becomes an empty entry and is not skipped, which keeps the later entries
  // at their own positions.
  for (int i = 0; i < kRecentFilesKept; ++i) stored << w.stored(recentFileKey(i)).value_or(QString());
  const QStringList files = RecentFileChanges().AppliedTo(stored);
  // If the combined list has three files, file0 to file2 receive them and the keys from file3 on
  // receive empty texts.
  for (int i = 0; i < kRecentFilesKept; ++i) w.merged(recentFileKey(i), files.value(i));
}

// ---- ChapEdit_Matroska: the options of the chapter model (the editor adds its own keys)

void ReadChapterModel(TSettingsReader &r) {
  TMkChaptersSettings &model = MkChaptersSettings();
  // The two digit limits go through setters, while the options below are assigned directly.
  SetUIDDigitsMin(r.integer(QStringLiteral("UIDDigitsMin"), 10));
  SetUIDDigitsMax(r.integer(QStringLiteral("UIDDigitsMax"), 20));
  model.AutoChapTimeItLast = r.boolean(QStringLiteral("autoChapTime_itLast"), true);
  model.AutoChapTimeDuration = r.int64(QStringLiteral("autoChapTimeDuration"), 300000000000);
  model.CalcOrderedEndTimes = r.boolean(QStringLiteral("CalcOrderedEndTimes"), true);
  // The enumeration travels as an int, so it is cast to TTriState here and back to int in
  // WriteChapterModel. Both sides must use ThreeStateFlag for the stored words to match.
  model.LastEndTimeAsDuration = TTriState(
      r.enumeration(QStringLiteral("LastEndTimeAsDuration"), ThreeStateFlag, int(TTriState::btTrue)));
  model.DefaultEditionOnly1 = r.boolean(QStringLiteral("DefaultEdition_Only1"), true);
}

void WriteChapterModel(TSettingsWriter &w) {
  const TMkChaptersSettings &model = MkChaptersSettings();
  w.integer(QStringLiteral("UIDDigitsMin"), model.UIDDigitsMin);
  w.integer(QStringLiteral("UIDDigitsMax"), model.UIDDigitsMax);
  w.boolean(QStringLiteral("autoChapTime_itLast"), model.AutoChapTimeItLast);
  w.int64(QStringLiteral("autoChapTimeDuration"), model.AutoChapTimeDuration);
  w.boolean(QStringLiteral("CalcOrderedEndTimes"), model.CalcOrderedEndTimes);
  w.enumeration(QStringLiteral("LastEndTimeAsDuration"), ThreeStateFlag,
                int(model.LastEndTimeAsDuration.load()));
  w.boolean(QStringLiteral("DefaultEdition_Only1"), model.DefaultEditionOnly1);
}

// ---- Statusbar

void ReadStatusbar(TSettingsReader &r) {
  TWindowOptions &options = WindowOptions();
  options.ColorDefault = r.color(QStringLiteral("ColorDefault"), clBtnFace);
  options.ColorOK = r.color(QStringLiteral("ColorOK"), 0x8FBC8F);
  options.ColorHelp = r.color(QStringLiteral("ColorHelp"), 0xFACE87);
  // This and the error colour start with the same values as ColorTimeWarning and ColorTimeError in
  // ReadGeneral, but they are separate options: changing one leaves the other alone.
  options.ColorWarning = r.color(QStringLiteral("ColorWarning"), 0xAAE8EE);
  options.ColorError = r.color(QStringLiteral("ColorError"), 0x507FFF);
  // This has to follow the reading of ColorDefault. The colour rows of the settings page change
  // the shown colour only while it equals the option's old colour, so a differing value here would
  // stop the status bar from following the standard colour.
  RunState().StatusColor = options.ColorDefault;
}

void WriteStatusbar(TSettingsWriter &w) {
  const TWindowOptions &options = WindowOptions();
  w.color(QStringLiteral("ColorDefault"), options.ColorDefault);
  w.color(QStringLiteral("ColorOK"), options.ColorOK);
  w.color(QStringLiteral("ColorWarning"), options.ColorWarning);
  w.color(QStringLiteral("ColorError"), options.ColorError);
  w.color(QStringLiteral("ColorHelp"), options.ColorHelp);
}

// ---- MKVToolNix

void ReadMKVToolNix(TSettingsReader &r) {
  SetMKVToolNixFolder(r.text(QStringLiteral("Folder"), QString()));
  SetMKVToolNixNoLanguageIETF(r.boolean(QStringLiteral("NoLanguageIETF"), false));
}

// Both values are held behind the MKVToolNix functions and have no copy in the window options. The
// settings page uses the same getter and setter for the check box.
void WriteMKVToolNix(TSettingsWriter &w) {
  w.text(QStringLiteral("Folder"), MKVToolNixFolder());
  w.boolean(QStringLiteral("NoLanguageIETF"), MKVToolNixNoLanguageIETF());
}

}  // namespace

void ReadStartupSwitches(TSettingsReader &reader) {
  // Applied by start-up once the editors exist (see CreateAppObjects).
  TStartupSwitches &switches = StartupSwitches();
  // The values are only noted here and nothing is switched yet.
  switches.language = reader.text(QStringLiteral("Language"), QStringLiteral("en"));
  // The stored word is turned into its enumeration value and back, so lastEditor gets a word of
  // EditorPage and not the raw text of the file.
  switches.lastEditor =
      EnumToValue(EditorPage, reader.enumeration(QStringLiteral("LastEditor"), EditorPage, aeMatroska));
  // Set last, when both values are in place.
  switches.pending = true;
}

void RegisterApplicationSettings() {
  ProgramComposition().RegisterSettingsSections();
}

void RegisterGeneralSettings() {
  RegisterSettingsKeys(QStringLiteral("Quillon"), QStringLiteral("application"), ReadGeneral, WriteGeneral);
}

void RegisterBarColorSettings() {
  RegisterSettingsKeys(QStringLiteral("XBarColors"), QStringLiteral("bars"), ReadXBarColors, WriteXBarColors);
}

void RegisterRecentFilesSettings() {
  RegisterSettingsKeys(QStringLiteral("RecentFiles"), QStringLiteral("application"), ReadRecentFiles,
                       WriteRecentFiles);
}

// The editor keeps its own keys in this section too, so a key added to the chapter model needs a
// name the editor does not use.
void RegisterChapterModelSettings() {
  RegisterSettingsKeys(QStringLiteral("ChapEdit_Matroska"), QStringLiteral("chapter model"), ReadChapterModel,
                       WriteChapterModel);
}

void RegisterStatusbarSettings() {
  RegisterSettingsKeys(QStringLiteral("Statusbar"), QStringLiteral("application"), ReadStatusbar,
                       WriteStatusbar);
}

void RegisterMKVToolNixSettings() {
  RegisterSettingsKeys(QStringLiteral("MKVToolNix"), QStringLiteral("application"), ReadMKVToolNix,
                       WriteMKVToolNix);
}

}  // namespace quillon
