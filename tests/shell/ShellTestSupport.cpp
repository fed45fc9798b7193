/*
 * Builds and takes down the environment in which the shell tests run the main window. Each
 * fixture's SetUp first lets its base class prepare the home and reset process-wide state, then
 * adds its own layer: scripted dialogs, a window, a hotkeys store. The window is created by the
 * first call of window(), so settings and files a test needs at construction must be in place
 * before that call. TearDown detaches the globals that point at fixture objects before those
 * objects are destroyed. The helpers drive controls by simulated clicks and keys.
 */
#include "shell/ShellTestSupport.h"

#include "database/ChapterDatabaseSettings.h"
#include "editors/matroska/MatroskaOptions.h"
#include "headless/import/LoadingSettings.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "services/disc/DiscSettingsReset.h"
#include "services/editors/avchd/AvchdSettings.h"
#include "services/editors/converter/ConverterSettings.h"
#include "services/editors/multichaps/MultiChapsSettings.h"
#include "services/editors/naming/ChapNamingSettings.h"
#include "services/editors/ogg/OggSettings.h"
#include "services/mkvtools/menu/MenuSettings.h"
#include "services/mkvtools/multimkv/MultiMkvSettings.h"
#include "services/mkvtools/tags/TagsSettings.h"
#include "services/panels/AuxiliaryPanelSettings.h"
#include "shell/ProgramFolderSetter.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ProgramComposition.h"
#include "shell/app/Startup.h"
#include "shell/language/LanguageTagService.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/stores/HotKeys.h"
#include "shell/window/ButtonBars.h"
#include "support/FixturePage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QTest>

namespace quillon::test {

// Assigning {} replaces a whole record, so fields added to one of these records later are reset as
// well. A new record needs its own line here, or its values carry over from one test to the next.
void ResetFeatureSettings() {
  ResetLanguageTagService();  // also frees the language-tag dialog while the application exists
  ResetMatroskaOptions();
  OggSettings() = {};
  AvchdSettings() = {};
  ConverterSettings() = {};
  MultiChapsSettings() = {};
  ChapNamingSettings() = {};
  ChapterDatabaseSettings() = {};
  ResetDiscSettings();  // also the DVD and Blu-ray pages' options
  TagsSettings() = {};
  TagsProfilesSettings() = {};
  MenuSettings() = {};
  MultiMkvSettings() = {};
  LoadingSettings() = {};
  DiscFilesSettings() = {};
  SourceFpsSettings() = {};
  TextFavoritesSettings() = {};
}

void ShellTest::SetUp() {
  QuillonHomeTest::SetUp();
  ResetSharedState();
  ResetStartupServices();
  ResetSettingsRegistry();
  // This needs the home that QuillonHomeTest::SetUp made, so the base call has to stay first.
  SetProgramFolder(&TProgramFolders::SettingsFile, homeFile(QStringLiteral("Quillon.ini")));
  ResetLanguageState();
  XBarColors() = XBarDefaultColors(VisualThemesOn());
  ResetFeatureSettings();
}

// The global pointer to the window is cleared before the window is destroyed, and the dialog
// service is removed only after it, so a dialog asked for during destruction still reaches the
// script.
void ShellTest::TearDown() {
  SetMainWindow(nullptr);
  SetProgramFolder(&TProgramFolders::SettingsFile, {});
  m_window.reset();
  SetDialogService(nullptr);
  ResetStartupServices();
  ResetLanguageState();
  ResetFeatureSettings();
  QuillonHomeTest::TearDown();
}

// The raw pointer is taken before the move, and it is valid only until another service is
// installed or TearDown removes this one.
ScriptedDialogs *ShellTest::scriptDialogs() {
  auto scripted = std::make_unique<ScriptedDialogs>();
  ScriptedDialogs *pointer = scripted.get();
  SetDialogService(std::move(scripted));
  return pointer;
}

TFrm_uvo &ShellTest::window() {
  if (!m_window)
    m_window = std::make_unique<TFrm_uvo>(ProgramWindowState());
  return *m_window;
}

void ShellTest::clickButton(const char *name) {
  auto *button = window().comp<QAbstractButton>(QLatin1String(name));
  // A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

void ShellTest::buildEveryPage() {
  for (const TDeferredPageEntry &page : ProgramComposition().DeferredPages()) window().BuildPage(page.page);
  for (const TDeferredPartEntry &part : ProgramComposition().DeferredParts()) window().BuildPage(part.part);
}

// Qt quits the application when its last window closes, so that setting is off during the close
// and then put back to what it was. The result is false when the window refuses to close.
bool ShellTest::closeWindow() {
  const bool quits = QGuiApplication::quitOnLastWindowClosed();
  QGuiApplication::setQuitOnLastWindowClosed(false);
  const bool closed = window().close();
  QGuiApplication::setQuitOnLastWindowClosed(quits);
  return closed;
}

namespace {

QString poString(const QString &text) {
  QString escaped = text;
  // The backslash must go first: done later, it would double the backslashes the other
  // replacements add, and a line break would end up as two backslashes and an n.
  escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
      .replace(QLatin1Char('"'), QLatin1String("\\\""))
      .replace(QLatin1Char('\n'), QLatin1String("\\n"))
      .replace(QLatin1Char('\r'), QLatin1String("\\r"))
      .replace(QLatin1Char('\t'), QLatin1String("\\t"));
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

}  // namespace

void WriteMarkedGermanCatalogue(const QString &folder) {
  QString po = QStringLiteral("msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n");
  QSet<QString> written;
  for (TextCatalogue catalogue : {TextCatalogue::Cmp, TextCatalogue::Dlg, TextCatalogue::Hlp})
    for (int n = 1; n <= CatalogueSize(catalogue); ++n) {
      const QString english = EnglishText(catalogue, n);
      // An empty text would repeat the msgid of the header entry, and the set spans the three
      // catalogues, so a text they share gets a single entry.
      if (english.isEmpty() || written.contains(english))
        continue;
      written.insert(english);
      // The two-argument arg() fills both places in one pass, so a "%2" inside an English text is
      // left as it is.
      po += QStringLiteral("\nmsgid %1\nmsgstr %2\n")
                .arg(poString(english), poString(QStringLiteral("DE·") + english));
    }
  QFile file(folder + QStringLiteral("/Quillon.de.po"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(po.toUtf8());
}

// ---- The started window

StartedWindowTest::StartedWindowTest() = default;
// Defined here because the header only declares THotKeys, and destroying m_store needs the
// complete type.
StartedWindowTest::~StartedWindowTest() = default;

void ShownWindowTest::SetUp() {
  ShellTest::SetUp();
  scriptDialogs();
  {
    const GettextReadScope reading;
    ASSERT_TRUE(window().FormCreate());
  }
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
}

void StartedWindowTest::SetUp() {
  ShellTest::SetUp();
  dialogs = scriptDialogs();
  beforeStart();
  // Made after beforeStart(), so a test can put its own hotkeys file into the home first.
  m_store = std::make_unique<THotKeys>(homeFile(QStringLiteral("Hotkeys.qnh")));
  HotKeys = m_store.get();
  TFrm_uvo &form = window();
  ASSERT_TRUE(form.FormCreate());
  form.show();
  // press() sends its key to the focus widget, which Qt reports only while a window of the
  // application is active.
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

void StartedWindowTest::TearDown() {
  // The global goes first so that it never dangles; the store itself outlives the window.
  HotKeys = nullptr;
  ShellTest::TearDown();
  m_store.reset();
}

// Gives null for an unknown name, a combo box that is not editable or a control of another kind,
// so callers check the result.
QLineEdit *StartedWindowTest::field(const char *name) {
  QObject *control = window().component(QLatin1String(name));
  if (auto *labeled = qobject_cast<TLabeledEdit *>(control))
    return labeled->edit();
  if (auto *combo = qobject_cast<QComboBox *>(control))
    return combo->lineEdit();
  return qobject_cast<QLineEdit *>(control);
}

void StartedWindowTest::clickRow(QAbstractItemView *view, const QModelIndex &index) {
  ASSERT_TRUE(view && index.isValid());
  // A row outside the visible part has a rectangle outside the viewport, where the click would
  // miss it.
  view->scrollTo(index);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void StartedWindowTest::press(int key, Qt::KeyboardModifiers modifiers) {
  QWidget *focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr) << "no control has the focus";
  QTest::keyClick(focus, Qt::Key(key), modifiers);
}

}  // namespace quillon::test
