// The Blu-ray page in the started main window for page tests: fakes of eac3to, tsMuxeR and
// BDSup2Sub++ on their own folder, a BDMV tree written by the playlist test writer, the page
// opened from the side bar with a target folder, and the helpers that drive it as a user does.
#pragma once

#include "disc/DiscPageFixture.h"
#include "disc/DiscPageSettingsSections.h"
#include "disc/bd/BdMedia.h"
#include "disc/bd/BdPage.h"
#include "disc/profiles/DiscTitleProfilesPanel.h"
#include "model/base/FileHelpers.h"
#include "model/disc/DiscFixtures.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/disc/DiscSettingsReset.h"
#include "services/disc/bd/BdWorker.h"
#include "services/disc/model/BlurayModel.h"
#include "services/disc/tools/BDSup2Sub.h"
#include "services/disc/tools/Eac3to.h"
#include "services/disc/tools/TsMuxeR.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "support/DiscFakes.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QThread>
#include <QTreeView>
#include <QUrl>

#include <functional>
#include <memory>

namespace quillon::test {

class BdPageFixture : public DiscPageFixture {
protected:
  BdPageFixture() : DiscPageFixture("VST_D2m_BD") {}
  void SetUp() override {
    DiscPageFixture::SetUp();
    m_eac3to = installDiscFake(tools(), "eac3to");
    installDiscFake(tools(), "tsMuxeR");
    m_bdsup2sub = installDiscFake(tools(), "bdsup2sub++");
    Teac3to::SetFolder(tools());
    TtsMuxeR::SetFolder(tools());
    TBDSup2Sub::SetFolder(tools());
    TBDSup2Sub::SetJavaVersion(false);
    Disc2mkvSettings().MinPlayDuration = 0;
    Disc2mkvSettings().MinChapterCount = 0;
    Disc2mkvSettings().Save_mtxcfgFile = false;
    Disc2mkvSettings().Save_QPFile = false;
    BD2mkvSettings().MinFreeSpace = 0;
    writeDisc();
    click("SpB_Sidebar_Disk2mkv");
    click("SpB_D2mkvBar_Bluray");
    ASSERT_EQ(ActiveEditorOf(MainWindow), aeBD2mkv);
    ASSERT_NE(page(), nullptr);
    ASSERT_TRUE(page()->Bound());
    QDir().mkpath(homeFile("target"));
    edit("LaE_D2m_BD_PathTarget")->setText(homeFile("target"));
  }
  void TearDown() override {
    if (page() && page()->Model())
      page()->ResetClick();
    waitFor([this] { return !page() || page()->RunningWorkers() == 0; });
    freeTitleProfilesPanel();
    DiscPageFixture::TearDown();
  }

  static MplsItem clipItem(const QByteArray &clip, int audioStreams = 1) {
    MplsItem item;
    item.clip = clip;
    item.in = 45000;
    item.out = 45000 + 10 * 45000;
    MplsStream video;
    video.coding = 0x02;
    video.firstByte = 0x31;
    video.pid = 0x1011;
    item.video = {video};
    for (int a = 0; a < audioStreams; ++a) {
      MplsStream audio;
      audio.coding = 0x81;
      audio.firstByte = 0x31;
      audio.language = a == 0 ? "eng" : "ger";
      audio.pid = uint16_t(0x1100 + a);
      item.audio.push_back(audio);
    }
    return item;
  }
  // Playlist 00800 of clip 00001: MPEG-2 video, English AC-3 (and German AC-3 with two streams).
  void writeDisc(int audioStreams = 1) {
    QDir().mkpath(homeFile("disc/BDMV/PLAYLIST"));
    QDir().mkpath(homeFile("disc/BDMV/STREAM"));
    writeFile(homeFile("disc/BDMV/PLAYLIST/00800.mpls"),
              writeMpls({clipItem("00001", audioStreams)}, {{1, 0, 45000}, {1, 0, 45000 + 5 * 45000}}));
    writeFile(homeFile("disc/BDMV/STREAM/00001.m2ts"), blurayClip(audioStreams));
    writeFile(homeFile("disc/BDMV/index.bdmv"), "INDX0200");
  }
  // Three playlists of two clips each (00001+00002, 00001+00003, 00003+00002), for editions.
  void writeEditionsDisc() {
    QDir(homeFile("disc")).removeRecursively();
    QDir().mkpath(homeFile("disc/BDMV/PLAYLIST"));
    QDir().mkpath(homeFile("disc/BDMV/STREAM"));
    const QList<QList<QByteArray>> playlists{{"00001", "00002"}, {"00001", "00003"}, {"00003", "00002"}};
    for (int p = 0; p < playlists.size(); ++p)
      writeFile(
          homeFile(QString("disc/BDMV/PLAYLIST/0080%1.mpls").arg(p)),
          writeMpls({clipItem(playlists[p][0]), clipItem(playlists[p][1])}, {{1, 0, 45000}, {1, 1, 45000}}));
    for (const char *clip : {"00001", "00002", "00003"})
      writeFile(homeFile(QString("disc/BDMV/STREAM/%1.m2ts").arg(clip)), blurayClip());
    writeFile(homeFile("disc/BDMV/index.bdmv"), "INDX0200");
  }

  TBD2mkvEditor *page() { return WindowPage<TBD2mkvEditor>(); }
  QString log() { return comp<QPlainTextEdit>("Mem_D2m_BD_Log")->toPlainText(); }

  // Until no worker runs and no end call is on its way.
  bool waitForRuns() {
    auto idle = [this] { return page()->RunningWorkers() == 0 && !page()->Worker(); };
    for (int settled = 0; settled < 3;) {
      if (!waitFor(idle))
        return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(20);
      settled = idle() ? settled + 1 : 0;
    }
    return true;
  }
  void dropOnSource(const QString &path) {
    QWidget *target = edit("LaE_D2m_BD_PathSource");
    const QPoint at = target->mapTo(&window(), target->rect().center());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window(), &drop);
    // The event loop goes on once the drop is delivered: what the files start runs then.
    QCoreApplication::sendPostedEvents();
  }
  void start(int mode) {
    comp<QComboBox>("CBE_D2m_BD_Mode")->setCurrentIndex(mode);
    click("SpB_D2m_BD_Start");
    ASSERT_TRUE(waitForRuns());
  }
  // A drag of the node at `from` dropped as the view reports it: on a node (`row` -1 under
  // `parent`) or between the rows of `parent`.
  bool dragAndDrop(const QModelIndex &from, const QModelIndex &parent, int row) {
    QAbstractItemModel *model = view()->model();
    if (!(model->flags(from) & Qt::ItemIsDragEnabled))
      return false;
    std::unique_ptr<QMimeData> data(model->mimeData({from}));
    if (!model->canDropMimeData(data.get(), Qt::MoveAction, row, 0, parent))
      return false;
    model->dropMimeData(data.get(), Qt::MoveAction, row, 0, parent);
    return true;
  }
  QString m_eac3to, m_bdsup2sub;
};

}  // namespace quillon::test
