// What the DVD and Blu-ray page tests share: the started main window with scripted dialogs, an
// empty tool folder, Play/open recorded instead of starting a program, and the helpers that find
// and drive the page's controls and its tree (named by the page's fixture).
#pragma once

#include "disc/profiles/DiscTitleProfilesPanel.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "model/base/FileHelpers.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/disc/DiscSettingsReset.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "support/FixturePage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>
#include <QThread>
#include <QTreeView>

#include <functional>
#include <string>
#include <vector>

namespace quillon::test {

class DiscPageFixture : public ShellTest {
protected:
  explicit DiscPageFixture(const char *treeName) : m_treeName(treeName) {}

  void SetUp() override {
    ShellTest::SetUp();
    ResetDiscSettings();
    dialogs = scriptDialogs();
    TFrm_uvo &form = window();
    ASSERT_TRUE(form.FormCreate());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The settings file was read now; the test's own values come after it.
    QDir().mkpath(tools());
    SetMKVToolNixFolder(QString());
    // Play/open never starts a real program: the path is recorded instead.
    SetDocumentOpener([this](const QString &path) {
      opened << path;
      return openSucceeds;
    });
  }
  void TearDown() override {
    WindowOptions().ShowHelpStB = false;
    SetDocumentOpener([](const QString &) { return false; });
    SetMKVToolNixFolder(QString());
    ResetDiscSettings();
    ShellTest::TearDown();
  }

  template <class T = QWidget>
  T *comp(const char *name) {
    T *found = window().comp<T>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QLineEdit *edit(const char *name) { return comp<TLabeledEdit>(name)->edit(); }
  void click(const char *button, Qt::MouseButton mouse = Qt::LeftButton) {
    auto *control = comp<TSpeedButton>(button);
    ASSERT_TRUE(control->isEnabled()) << button;
    QTest::mouseClick(control, mouse);
  }
  QTreeView *view() { return comp<QTreeView>(m_treeName); }
  QString tools() const { return homeFile("tools"); }
  QString statusText() { return comp<TStatusBar>("StB_uvo")->panelText(); }
  QModelIndex node(std::initializer_list<int> path, int column = 0) {
    QModelIndex index;
    for (int row : path) index = view()->model()->index(row, 0, index);
    return index.siblingAtColumn(column);
  }
  QString text(std::initializer_list<int> path, int column) { return node(path, column).data().toString(); }
  int rows(std::initializer_list<int> path) { return view()->model()->rowCount(node(path)); }
  void focus(std::initializer_list<int> path) { view()->setCurrentIndex(node(path)); }
  void rightClick(std::initializer_list<int> path) {
    const QRect rect = view()->visualRect(node(path, 1));
    QTest::mouseClick(view()->viewport(), Qt::RightButton, Qt::NoModifier, rect.center());
  }
  static bool waitFor(const std::function<bool()> &done, int ms = kEventTimeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
      if (timer.elapsed() > ms)
        return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
    return true;
  }

  // The user goes back to the chapter editors after a run handed its chapters to `tab`: the tab
  // is current and its first edition focused and shown in the edition panel, as after opening
  // a chapter file.
  void expectHandedOverChaptersShown(const TMatroskaTab *tab) {
    click("SpB_Sidebar_chapters");
    ASSERT_EQ(ActiveEditorOf(&window()), aeMatroska);
    ASSERT_NE(WindowPage<TMatroska>(), nullptr);
    EXPECT_EQ(WindowPage<TMatroska>()->CurrentTab(), tab);
    EXPECT_EQ(tab->FocusedPath(), ChapterPath{0});
    EXPECT_TRUE(comp("Pan_ChapSet_Matroska_Edition")->isVisible());
    EXPECT_FALSE(comp("PgC_ChapSet_Matroska_Chapter")->isVisible());
    EXPECT_EQ(edit("LaE_qN_XML_Edition_UID")->text(), tab->Chapters->GetEdition(0)->EditionUID);
  }

  // The status bar's help for a control the mouse enters: shown with the help option on, and
  // with it off only where `forced`. The target edit's help comes with the edit inside its
  // labelled edit.
  struct StatusHelpCase {
    const char *control;
    QString text;
    bool forced;
  };
  void expectStatusHelp(const std::vector<StatusHelpCase> &cases, const char *targetEdit,
                        const QString &targetHelp) {
    auto enter = [](QWidget *widget) {
      QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
      QCoreApplication::sendEvent(widget, &event);
    };
    for (bool helpOn : {true, false}) {
      WindowOptions().ShowHelpStB = helpOn;
      for (const StatusHelpCase &c : cases) {
        SCOPED_TRACE(std::string(c.control) + (helpOn ? " on" : " off"));
        ShowStatus(nullptr, clBtnFace, QString(), false);
        enter(comp(c.control));
        EXPECT_EQ(statusText(), helpOn || c.forced ? c.text : QString());
      }
      ShowStatus(nullptr, clBtnFace, QString(), false);
      enter(edit(targetEdit));
      EXPECT_EQ(statusText(), helpOn ? targetHelp : QString());
    }
    WindowOptions().ShowHelpStB = false;
  }

  // The files below a folder, hidden ones too, with their contents.
  static QMap<QString, QByteArray> filesBelow(const QString &folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
  }
  // The names in a folder, hidden ones too.
  static QStringList entriesOf(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }

  // Puts an mkvmerge first in line that identifies as the real one but, asked to mux, starts the
  // output file, creates the returned mark file and then takes its time.
  QString installSlowMkvmerge() {
    const QString folder = homeFile("mkvtoolnix");
    const QString mark = homeFile("muxing");
    writeSlowMkvmerge(folder, MKVmergePath(), mark);
    SetMKVToolNixFolder(folder);
    return mark;
  }

  // The controller of the title profiles panel the window's disc pages share (nullptr before its
  // first showing), and freeing it with its window.
  static TDisc_Title_Profiles *titleProfilesPanel() {
    TSharedTitleProfiles *shared = WindowPage<TSharedTitleProfiles>();
    return shared ? shared->Panel() : nullptr;
  }
  static void freeTitleProfilesPanel() {
    if (TSharedTitleProfiles *shared = WindowPage<TSharedTitleProfiles>())
      shared->Free();
  }

  // Works the modal title-profiles panel as the user would, shown and laid out; it is closed
  // unless `inPanel` closed it (applying a profile does). Returns its result.
  static int workProfilesPanel(QDialog &dialog, const std::function<void(TDisc_Title_Profiles &)> &inPanel) {
    dialog.show();
    QApplication::processEvents();
    if (TDisc_Title_Profiles *panel = titleProfilesPanel())
      inPanel(*panel);
    else
      ADD_FAILURE() << "the title profiles panel was not made";
    if (dialog.isVisible())
      dialog.reject();
    return dialog.result();
  }

  ScriptedDialogs *dialogs = nullptr;
  QStringList opened;
  bool openSucceeds = true;

private:
  const char *m_treeName;
};

}  // namespace quillon::test
