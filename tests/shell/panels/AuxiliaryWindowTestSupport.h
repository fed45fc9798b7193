// The auxiliary window's test fixture: the window over a test main window with scripted dialogs,
// the hotkey and favourites stores in the test home, and recorders of what the editors are given.
#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "editors/matroska/MatroskaEditor.h"
#include "headless/import/SourceFpsFiles.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "services/panels/AuxiliaryPanelSettings.h"
#include "shell/ChapterListStandIn.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/panels/FavoritesPanel.h"
#include "shell/panels/FrameFilesPanel.h"
#include "shell/stores/Favorites.h"
#include "shell/stores/HotKeys.h"

#include <set>

namespace quillon::test {

// Builds the auxiliary window over the test main window and drives it through its widgets, found
// by object name. SetUp points the global stores at objects the fixture owns, and TearDown clears
// those pointers again. Tests queue a script with whenShown before the call that opens the modal,
// then act through click, clickRow or key. What the panels hand on arrives at standIn, whose Load
// callback records it for the checks.
class AuxiliaryWindowTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    SetMainWindow(&window());
    dialogs = scriptDialogs();
    hotkeys = std::make_unique<THotKeys>(homeFile(kHotkeysFileName));
    HotKeys = hotkeys.get();
    favorites = std::make_unique<TFavorites>(homeFile(kFavoritesFileName));
    Favorites = favorites.get();
    DiscFilesSettings() = TDiscFilesSettings();
    CreateAuxiliaryWindow(&window());
    SourceFPS().Clear();
    SourceFPS().Append = false;
  }
  // The globals are cleared while the stores still exist, since the unique_ptr members outlive
  // TearDown. The window goes before the base class tears down, and the parser option is set to
  // true whatever a test left in it.
  void TearDown() override {
    SourceFPS().Clear();
    HotKeys = nullptr;
    Favorites = nullptr;
    delete Frm_DFF.data();
    WindowOptions().qNMatroskaParser = true;
    ShellTest::TearDown();
  }
  TFrm_DFF &aux() { return *Frm_DFF; }
  // The window's panels as the pages of the main window reach them.
  TAuxiliaryPanelsHost &panels() { return *HostOf<TAuxiliaryPanelsHost>(&window()); }
  template <class T>
  T *find(const char *name) {
    return aux().findChild<T *>(QLatin1String(name));
  }
  // A missing button ends only this helper: ASSERT_TRUE returns from click, and the calling test
  // runs on with the failure noted.
  void click(const char *button) {
    auto *b = find<QAbstractButton>(button);
    ASSERT_TRUE(b) << button;
    b->click();
  }
  // The next modal showing runs `script` on the shown window.
  void whenShown(std::function<void()> script) {
    // Each call queues one answer. If no modal opens, it stays queued for a later one unless the
    // test clears modalAnswers.
    dialogs->modalAnswers.push_back([script](QDialog &dialog) {
      dialog.show();
      QApplication::processEvents();
      script();
      dialog.hide();
      return 0;
    });
  }
  QString status() { return window().comp<TStatusBar>(QStringLiteral("StB_uvo"))->panelText(); }
  void addWaitingFiles(const QStringList &names) {
    SourceFPS().Clear();
    for (const QString &name : names) {
      auto entry = std::make_unique<TSimpleChaps>();
      entry->FileName = homeFile(name);
      // The text is the same for every name; only the prefix "bad", in lower case, switches the
      // format code.
      entry->FormatCode =
          name.startsWith(QLatin1String("bad")) ? ChapterFormat::X264Qp : ChapterFormat::Celltimes;
      entry->Text = QStringLiteral("0\r\n1001\r\n");
      SourceFPS().Add(std::move(entry));
    }
  }
  // The editor of that code keeps what it is given.
  void recordEditor(int code) {
    standIn.TakeListTargetRole(code);
    standIn.Load = [this](std::shared_ptr<TSimpleChaps> list, bool) {
      handed << list->FileName.section(QLatin1Char('/'), -1);
      // Holding the shared pointer keeps the list alive for checks after the load.
      held.push_back(list);
      return true;
    };
  }
  QStringList waiting() {
    QStringList names;
    for (int i = 0; i < SourceFPS().Count(); ++i)
      names << SourceFPS().GetEntry(i)->FileName.section(QLatin1Char('/'), -1);
    return names;
  }
  void clickRow(QAbstractItemView *view, int row, Qt::MouseButton button, int x) {
    // The row's rectangle gives only the height of the click; x comes from the caller, in viewport
    // coordinates.
    const QRect rect = view->visualRect(view->model()->index(row, view->model()->columnCount() > 1 ? 1 : 0));
    QTest::mouseClick(view->viewport(), button, {}, QPoint(x, rect.center().y()));
  }
  void key(QWidget *target, int k, Qt::KeyboardModifiers modifiers = {}) {
    // Only a press is sent, straight to the target, so keyboard focus plays no part.
    QKeyEvent press(QEvent::KeyPress, k, modifiers);
    QApplication::sendEvent(target, &press);
  }

  ScriptedDialogs *dialogs = nullptr;
  std::unique_ptr<THotKeys> hotkeys;
  std::unique_ptr<TFavorites> favorites;
  // Built with the fixture, so window() is already called before SetUp runs.
  ChapterListStandIn standIn{window()};
  QStringList handed;
  std::vector<std::shared_ptr<TSimpleChaps>> held;
};

}  // namespace quillon::test
