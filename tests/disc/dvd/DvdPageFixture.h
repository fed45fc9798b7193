// The DVD page in the started main window for page tests: the PgcDemux and BDSup2Sub++ fakes
// (PgcDemux leaving real MPEG media that mkvmerge reads), the page opened from the side bar with
// a target folder, and the helpers that drive it as a user does.
#pragma once

#include "disc/dvd/DvdPage.h"
#include "disc/dvd/DvdTestSupport.h"
#include "model/base/FileHelpers.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTreeView>

#include <functional>

namespace quillon::test {

class DvdPageFixture : public ShellTest {
protected:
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
    m_pgcDemux = installDiscFake(tools(), "PgcDemux");
    m_bdsup2sub = installDiscFake(tools(), "bdsup2sub++");
    TPgcDemux::SetFolder(tools());
    TBDSup2Sub::SetFolder(tools());
    TBDSup2Sub::SetJavaVersion(false);
    QDir().mkpath(homeFile("media"));
    writeFile(homeFile("media/title.vob"), mpegProgramStream({0x80, 0x81}));
    writeFile(homeFile("media/video.m2v"), mpeg2Video());
    writeFile(homeFile("media/audio.ac3"), ac3Audio());
    nlohmann::json config;
    config["media"] = {{"*.VOB", homeFile("media/title.vob").toStdString()},
                       {"*.m2v", homeFile("media/video.m2v").toStdString()},
                       {"*.ac3", homeFile("media/audio.ac3").toStdString()}};
    configureDiscFake(m_pgcDemux, QByteArray::fromStdString(config.dump()));
    // Play/open never starts a real program: the path is recorded instead.
    SetDocumentOpener([this](const QString &path) {
      opened << path;
      return openSucceeds;
    });

    Disc2mkvSettings().MinPlayDuration = 60;
    Disc2mkvSettings().Save_mtxcfgFile = false;
    Disc2mkvSettings().LoadChapsToEditor = true;
    DVD2mkvSettings().MinFreeSpace = 0;
    DVD2mkvSettings().VobDemux = false;
    click("SpB_Sidebar_Disk2mkv");
    click("SpB_D2mkvBar_DVD");
    ASSERT_EQ(ActiveEditor(), aeDVD2mkv);
    ASSERT_NE(page(), nullptr);
    ASSERT_TRUE(page()->Bound());
    QDir().mkpath(homeFile("target"));
    edit("LaE_D2m_DVD_PathTarget")->setText(homeFile("target"));
  }
  void TearDown() override {
    SetDocumentOpener([](const QString &) { return false; });
    SetMKVToolNixFolder(QString());
    ResetDiscSettings();
    ShellTest::TearDown();
  }

  TDVD2mkvEditor *page() { return DVD2mkvEditor(); }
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
  QTreeView *view() { return comp<QTreeView>("VST_D2m_DVD"); }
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
  bool waitForRun() {
    if (!page()->WorkerRunning())
      return true;
    QSignalSpy ended(page(), &TDVD2mkvEditor::runEnded);
    return ended.wait(60000);
  }
  static bool waitFor(const std::function<bool()> &done, int ms = 60000) {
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
  ScriptedDialogs *dialogs = nullptr;
  QString m_pgcDemux, m_bdsup2sub;
  QStringList opened;
  bool openSucceeds = true;
};

}  // namespace quillon::test
