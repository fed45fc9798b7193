// The DVD page in the started main window for page tests: the PgcDemux and BDSup2Sub++ fakes
// (PgcDemux leaving real MPEG media that mkvmerge reads), the page opened from the side bar with
// a target folder, and the helpers that drive it as a user does.
#pragma once

#include "disc/DiscPageFixture.h"
#include "disc/dvd/DvdPage.h"
#include "model/base/FileHelpers.h"
#include "services/disc/dvd/DvdTestSupport.h"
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

class DvdPageFixture : public DiscPageFixture {
protected:
  DvdPageFixture() : DiscPageFixture("VST_D2m_DVD") {}
  void SetUp() override {
    DiscPageFixture::SetUp();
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

    Disc2mkvSettings().MinPlayDuration = 60;
    Disc2mkvSettings().Save_mtxcfgFile = false;
    Disc2mkvSettings().LoadChapsToEditor = true;
    DVD2mkvSettings().MinFreeSpace = 0;
    DVD2mkvSettings().VobDemux = false;
    click("SpB_Sidebar_Disk2mkv");
    click("SpB_D2mkvBar_DVD");
    ASSERT_EQ(ActiveEditorOf(MainWindow), aeDVD2mkv);
    ASSERT_NE(page(), nullptr);
    ASSERT_TRUE(page()->Bound());
    QDir().mkpath(homeFile("target"));
    edit("LaE_D2m_DVD_PathTarget")->setText(homeFile("target"));
  }

  TDVD2mkvEditor *page() { return WindowPage<TDVD2mkvEditor>(); }
  bool waitForRun() {
    if (!page()->WorkerRunning())
      return true;
    QSignalSpy ended(page(), &TDVD2mkvEditor::runEnded);
    return ended.wait(kEventTimeoutMs) || ended.count() > 0;
  }
  QString m_pgcDemux, m_bdsup2sub;
};

}  // namespace quillon::test
