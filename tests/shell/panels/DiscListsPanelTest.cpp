// The disc lists panel offscreen over a Blu-ray tree and a DVD tree written by the disc fixture
// writers (folder names in lower case, as some mounts show them): the hide filters, the
// last-chapter rule, the loads at opening and the removal walks with their index shifts.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/disc/DiscFixtures.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/panels/AuxiliaryWindowTestSupport.h"
#include "shell/panels/DiscListsPanel.h"

using namespace quillon;
using namespace quillon::test;

namespace {

constexpr uint32_t kTicksPerSecond = 45000;

// One clip of `minutes` with `chapters` entry marks evenly spread; with `lastGap` the last mark
// lies that many seconds before the end.
QByteArray playlistBytes(int minutes, int chapters, int lastGap = 0) {
  MplsItem item;
  item.out = uint32_t(minutes) * 60 * kTicksPerSecond;
  std::vector<MplsMark> marks;
  for (int c = 0; c < chapters; ++c) marks.push_back({1, 0, uint32_t(uint64_t(item.out) * c / chapters)});
  if (lastGap > 0)
    marks.back().time = item.out - uint32_t(lastGap) * kTicksPerSecond;
  return writeMpls({item}, marks);
}

// A program chain of `minutes` with `chapters` programs of one cell each.
IfoPgc title(int minutes, int chapters) {
  IfoPgc pgc;
  const int total = minutes * 60;
  pgc.time = secondsTime(total);
  for (int c = 0; c < chapters; ++c) {
    IfoCell cell;
    cell.time = secondsTime(total / chapters);
    cell.cellId = uint8_t(c + 1);
    pgc.cells.push_back(cell);
    pgc.programMap.push_back(uint8_t(c + 1));
  }
  return pgc;
}

QByteArray titleSetBytes(std::vector<IfoPgc> pgcs) {
  IfoFile file;
  file.pgcs = std::move(pgcs);
  return writeIfo(file);
}

class DiscListsPanelTest : public AuxiliaryWindowTest {
protected:
  void SetUp() override {
    AuxiliaryWindowTest::SetUp();
    CreateAuxiliaryWindow(&window());
  }
  TDiscFilesPanel &panel() { return *aux().DiscFiles(); }
  // The editor of that code records each list as "file|title|chapters".
  void recordLists(int code) {
    standIn.TakeListTargetRole(code);
    standIn.Load = [this](std::shared_ptr<TSimpleChaps> list, bool) {
      QString entry = list->FileName.section(QLatin1Char('/'), -1);
      if (!list->TitleName.isEmpty())
        entry += QLatin1Char('|') + list->TitleName;
      lists << entry + QLatin1Char('|') + QString::number(list->Count());
      return true;
    };
  }
  // The one message of the last read: it names the unreadable file of the fixture, which is
  // left out of the lists.
  void expectUnreadableNamed(const QString &file) {
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown[0].text.contains(file)) << dialogs->shown[0].text.toStdString();
    dialogs->shown.clear();
  }
  // The Blu-ray tree: four playlists and one that is no playlist; the files the import finds.
  QStringList writeBluray() {
    const QString folder = homeFile(QStringLiteral("disc/bdmv/playlist/"));
    writeFile(folder + "00001.mpls", playlistBytes(60, 10, 3));  // last chapter 3 s before the end
    writeFile(folder + "00002.mpls", playlistBytes(9, 8));       // short
    writeFile(folder + "00003.mpls", playlistBytes(30, 2));      // few chapters
    writeFile(folder + "00004.mpls", playlistBytes(45, 5));
    writeFile(folder + "00005.mpls", "not a playlist");
    TLoadSystem loader;
    EXPECT_TRUE(loader.ScanDiscFolder(homeFile(QStringLiteral("disc"))));
    return loader.FileNames;
  }
  // The DVD tree: a file with one chain, one with four (the second short), one whose only chain
  // is short, and one that cannot be read.
  QStringList writeDvd() {
    const QString folder = homeFile(QStringLiteral("dvd/video_ts/"));
    writeFile(folder + "vts_01_0.ifo", titleSetBytes({title(25, 5)}));
    writeFile(folder + "vts_02_0.ifo",
              titleSetBytes({title(20, 5), title(2, 5), title(30, 6), title(40, 5)}));
    writeFile(folder + "vts_03_0.ifo", titleSetBytes({title(1, 5)}));
    writeFile(folder + "vts_04_0.ifo", "DVDVIDEO-VTS but cut short");
    TLoadSystem loader;
    EXPECT_TRUE(loader.ScanDiscFolder(homeFile(QStringLiteral("dvd"))));
    return loader.FileNames;
  }
  QStringList blurayRows() {
    QStringList rows;
    auto *model = panel().BlurayView()->model();
    for (int r = 0; r < model->rowCount(); ++r)
      rows << model->index(r, 0).data().toString() + QLatin1Char(':') + model->index(r, 2).data().toString();
    return rows;
  }
  // "file: label, label" per IFO node.
  QStringList dvdRows() {
    QStringList rows;
    auto *model = panel().DvdView()->model();
    for (int g = 0; g < model->rowCount(); ++g) {
      const QModelIndex group = model->index(g, 0);
      QStringList labels;
      for (int t = 0; t < model->rowCount(group); ++t) labels << model->index(t, 0, group).data().toString();
      rows << group.data().toString() + QStringLiteral(": ") + labels.join(QStringLiteral(", "));
    }
    return rows;
  }
  QString label(const char *name) { return find<QLabel>(name)->text(); }

  QStringList lists;
};

}  // namespace

TEST_F(DiscListsPanelTest, BlurayFiltersAndLastChapterRule) {
  DiscFilesSettings().AutoLoadOption = 0;
  const QStringList files = writeBluray();
  ASSERT_EQ(files.size(), 5);
  struct Step {
    const char *name;
    std::function<void()> act;
    QStringList rows;
  };
  auto *minutes = find<QComboBox>("CoB_DF_HideLessMin");
  const Step steps[] = {
      {"defaults", [] {}, {"00001.mpls:9", "00004.mpls:5"}},
      {"short ones shown at once",
       [&] { find<QCheckBox>("ChB_DF_HideLessMin")->click(); },
       {"00001.mpls:9", "00002.mpls:8", "00004.mpls:5"}},
      {"0 is no number of minutes",
       [&] { minutes->setEditText(QStringLiteral("0")); },
       {"00001.mpls:9", "00002.mpls:8", "00004.mpls:5"}},
      {"nor is x",
       [&] { minutes->setEditText(QStringLiteral("x")); },
       {"00001.mpls:9", "00002.mpls:8", "00004.mpls:5"}},
      {"the old 10 minutes are back",
       [&] { find<QCheckBox>("ChB_DF_HideLessMin")->click(); },
       {"00001.mpls:9", "00004.mpls:5"}},
      {"few chapters",
       [&] { find<QComboBox>("CoB_DF_HideLessChaps")->setEditText(QStringLiteral("6")); },
       {"00001.mpls:9"}},
      {"last chapter kept at 2 s",
       [&] { find<QComboBox>("CoB_DF_LastChap")->setEditText(QStringLiteral("2")); },
       {"00001.mpls:10"}},
      {"many chapters",
       [&] { find<QComboBox>("CoB_DF_HideMoreChaps")->setEditText(QStringLiteral("9")); },
       {}},
  };
  whenShown([&] {
    EXPECT_EQ(aux().windowTitle(), QStringLiteral("Blu-ray - mpls"));
    EXPECT_EQ(label("Lbl_DF_Hide"), GetCmpText(Cmp::HideMpls));
    EXPECT_TRUE(find<QWidget>("Pan_DF_m2tsIgnore")->isVisible());
    EXPECT_FALSE(find<QWidget>("ChB_DF_HideIFO")->isVisible());
    for (const Step &step : steps) {
      SCOPED_TRACE(step.name);
      step.act();
      EXPECT_EQ(blurayRows(), step.rows);
      EXPECT_EQ(label("Lbl_DF_Bluray_mplsAllValue"),
                QStringLiteral("4"));  // the one that is no playlist is left out
      EXPECT_EQ(label("Lbl_DF_Bluray_mplsShowValue"), QString::number(step.rows.size()));
      EXPECT_EQ(label("Lbl_DF_Bluray_mplsHideValue"), QString::number(4 - step.rows.size()));
    }
    EXPECT_EQ(DiscFilesSettings().HideLessMinX, 10);
    EXPECT_EQ(minutes->lineEdit()->palette().color(QPalette::Base), toQColor(WindowOptions().ColorTimeError));
  });
  panels().OpenDiscLists(files, {}, false);
  EXPECT_EQ(dialogs->modalShown, 1);
  expectUnreadableNamed(QStringLiteral("00005.mpls"));
}

// The loads of the Blu-ray page by the load-at-once option, the active editor and the action.
TEST_F(DiscListsPanelTest, BlurayLoads) {
  struct Case {
    const char *name;
    int autoLoad;
    bool delAfterLoad;
    int editor;
    bool directSave;
    int hideLessMinutes;
    std::function<void()> act;  // on the shown window
    QStringList loaded;
    QStringList rowsAfter;
    int message;  // rsDlg in the status bar, 0 none
    int shown;    // modal showings
  };
  auto button = [this](const char *name) { return [this, name] { click(name); }; };
  const Case cases[] = {
      {"visible ones at once, removed",
       1,
       true,
       aeMatroska,
       false,
       10,
       nullptr,
       {"00001.mpls|9", "00004.mpls|5"},
       {},
       48,
       0},
      {"all at once, kept",
       2,
       false,
       aeOGG,
       false,
       10,
       nullptr,
       {"00001.mpls|9", "00002.mpls|8", "00003.mpls|2", "00004.mpls|5"},
       {"00001.mpls:9", "00004.mpls:5"},
       48,
       1},
      {"every one hidden: shown, nothing loaded", 1, false, aeOGG, false, 100, nullptr, {}, {}, 0, 1},
      {"every one hidden, load all at once",
       2,
       false,
       aeOGG,
       false,
       100,
       nullptr,
       {"00001.mpls|9", "00002.mpls|8", "00003.mpls|2", "00004.mpls|5"},
       {},
       48,
       0},
      {"converter takes one source",
       0,
       true,
       aeConverter,
       false,
       10,
       button("SpB_DF_LoadVisible"),
       {"00001.mpls|9"},
       {"00004.mpls:5"},
       49,
       1},
      {"converter saving each",
       0,
       false,
       aeConverter,
       true,
       10,
       button("SpB_DF_LoadAll"),
       {"00001.mpls|9", "00002.mpls|8", "00003.mpls|2", "00004.mpls|5"},
       {"00001.mpls:9", "00004.mpls:5"},
       58,
       1},
      {"selected one removed",
       0,
       true,
       aeAVCHD,
       false,
       10,
       [this] {
         auto *view = panel().BlurayView();
         view->setCurrentIndex(view->model()->index(1, 0));
         click("SpB_DF_LoadSelected");
         EXPECT_TRUE(aux().isVisible());
       },
       {"00004.mpls|5"},
       {"00001.mpls:9"},
       49,
       1},
      {"right-button release on a row",
       0,
       false,
       aeMatroska,
       false,
       10,
       [this] {
         auto *view = panel().BlurayView();
         const QRect row = view->visualRect(view->model()->index(0, 0));
         QTest::mouseClick(view->viewport(), Qt::RightButton, {}, row.center());
       },
       {"00001.mpls|9"},
       {"00001.mpls:9", "00004.mpls:5"},
       49,
       1},
      {"Ctrl+Enter loads the visible ones",
       0,
       false,
       aeMatroska,
       false,
       10,
       [this] { key(panel().BlurayView(), Qt::Key_Return, Qt::ControlModifier); },
       {"00001.mpls|9", "00004.mpls|5"},
       {"00001.mpls:9", "00004.mpls:5"},
       48,
       1},
  };
  const QStringList files = writeBluray();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    CreateAuxiliaryWindow(&window());
    lists.clear();
    dialogs->modalShown = 0;
    ShowStatus(nullptr, clBtnFace, QString(), false);
    DiscFilesSettings() = TDiscFilesSettings();
    DiscFilesSettings().AutoLoadOption = c.autoLoad;
    DiscFilesSettings().DelAfterLoad = c.delAfterLoad;
    DiscFilesSettings().HideLessMinX = c.hideLessMinutes;
    SetActiveEditor(MainWindow, c.editor);
    recordLists(c.editor);
    standIn.TakeConverterRole(aeConverter);
    standIn.DirectSave = [&c] { return c.directSave; };
    whenShown([&] {
      if (c.act)
        c.act();
    });
    panels().OpenDiscLists(files, {}, false);
    if (c.shown == 0)
      dialogs->modalAnswers.clear();
    EXPECT_EQ(lists, c.loaded);
    EXPECT_EQ(blurayRows(), c.rowsAfter);
    EXPECT_EQ(status(), c.message ? GetDlgText(c.message) : QString());
    EXPECT_EQ(dialogs->modalShown, c.shown);
    expectUnreadableNamed(QStringLiteral("00005.mpls"));
  }
}

// After a load at once the panel shows what it loaded with a tick and a hint, and a load of it
// again is asked first: cancelled, again, or only what is not loaded yet.
TEST_F(DiscListsPanelTest, WhatWasLoadedIsMarkedAndLoadingItAgainIsAsked) {
  struct Case {
    const char *name;
    const char *button;
    int answer;  // to the question
    QString question;
    QStringList loadedAgain;
  };
  const QString one = GetDlgText(Dlg::LoadedLoadAgain).arg(QStringLiteral("00001.mpls"));
  const QString several = GetDlgText(Dlg::ThemLoadedLoadThemAgain).arg(2);
  const Case cases[] = {
      {"selected, cancelled", "SpB_DF_LoadSelected", mrCancel, one, {}},
      {"selected, again", "SpB_DF_LoadSelected", mrAll, one, {"00001.mpls|9"}},
      {"all, only the others", "SpB_DF_LoadAll", mrIgnore, several, {"00002.mpls|8", "00003.mpls|2"}},
      {"all, again",
       "SpB_DF_LoadAll",
       mrAll,
       several,
       {"00001.mpls|9", "00002.mpls|8", "00003.mpls|2", "00004.mpls|5"}},
  };
  const QStringList files = writeBluray();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    CreateAuxiliaryWindow(&window());
    lists.clear();
    dialogs->shown.clear();
    dialogs->modalShown = 0;
    DiscFilesSettings() = TDiscFilesSettings();
    DiscFilesSettings().AutoLoadOption = 1;
    DiscFilesSettings().HideLessMinX = 10;
    SetActiveEditor(MainWindow, aeMatroska);
    recordLists(aeMatroska);
    // The visible playlists load at once; then the window shows them.
    panels().OpenDiscLists(files, {}, false);
    ASSERT_EQ(lists, (QStringList{"00001.mpls|9", "00004.mpls|5"}));
    EXPECT_EQ(dialogs->modalShown, 1);
    expectUnreadableNamed(QStringLiteral("00005.mpls"));
    lists.clear();

    auto *view = panel().BlurayView();
    ASSERT_EQ(view->model()->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
      EXPECT_EQ(view->model()->index(row, 0).data(Qt::ToolTipRole).toString(),
                GetDlgText(Dlg::AlreadyLoaded));
      EXPECT_FALSE(view->model()->index(row, 0).data(Qt::DecorationRole).isNull());
    }
    EXPECT_FALSE(panel().Disc().PlaylistLoaded(*panel().Disc().Playlists[1]));  // hidden, not loaded

    view->setCurrentIndex(view->model()->index(0, 0));
    dialogs->answers = {c.answer};
    click(c.button);
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption, GetDlgText(Dlg::AlreadyLoaded));
    EXPECT_EQ(dialogs->shown[0].text, c.question);
    EXPECT_EQ(lists, c.loadedAgain);
  }
}

// The DVD walks with remove-after-load: program chains leave their file (the following ones
// shift down, their titles keep their numbers), a file leaves with its last chain.
TEST_F(DiscListsPanelTest, DvdRemovalWalks) {
  struct Action {
    const char *button;  // nullptr: Enter on the tree
    int group;           // node to select first (-1: none)
    int title;           // -1: the IFO node
  };
  struct Case {
    const char *name;
    int hideLessMinutes;
    int editor;
    std::vector<Action> actions;
    QStringList loaded;
    QStringList rowsAfter;
    int total;
  };
  const Case cases[] = {
      {"titles keep their own numbers",
       10,
       aeOGG,
       {{"SpB_DF_LoadSelected", 1, 0}, {nullptr, 1, 0}},
       {"vts_02_0.ifo|Title 1|5", "vts_02_0.ifo|Title 3|6"},
       {"vts_01_0.ifo: Title 1", "vts_02_0.ifo: Title 4"},
       4},
      {"an IFO node deletes only its chains",
       10,
       aeOGG,
       {{"SpB_DF_LoadSelected", 1, -1}},
       {"vts_02_0.ifo|Title 1|5", "vts_02_0.ifo|Title 3|6", "vts_02_0.ifo|Title 4|5"},
       {"vts_01_0.ifo: Title 1"},
       3},
      {"the only shown title takes its file along",
       35,
       aeOGG,
       {{"SpB_DF_LoadSelected", 0, 0}},
       {"vts_02_0.ifo|Title 4|5"},
       {},
       2},
      {"visible ones, the first file with one chain",
       10,
       aeAVCHD,
       {{"SpB_DF_LoadVisible", -1, 0}},
       {"vts_01_0.ifo|Title 1|5", "vts_02_0.ifo|Title 1|5", "vts_02_0.ifo|Title 3|6",
        "vts_02_0.ifo|Title 4|5"},
       {},
       2},
      {"all of them",
       10,
       aeOGG,
       {{"SpB_DF_LoadAll", -1, 0}},
       {"vts_01_0.ifo|Title 1|5", "vts_02_0.ifo|Title 1|5", "vts_02_0.ifo|Title 2|5",
        "vts_02_0.ifo|Title 3|6", "vts_02_0.ifo|Title 4|5", "vts_03_0.ifo|Title 1|5"},
       {},
       0},
      {"all, into the converter",
       10,
       aeConverter,
       {{"SpB_DF_LoadAll", -1, 0}},
       {"vts_01_0.ifo|Title 1|5"},
       {"vts_02_0.ifo: Title 1, Title 3, Title 4"},
       5},
  };
  const QStringList files = writeDvd();
  ASSERT_EQ(files.size(), 4);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    CreateAuxiliaryWindow(&window());
    lists.clear();
    DiscFilesSettings() = TDiscFilesSettings();
    DiscFilesSettings().AutoLoadOption = 0;
    DiscFilesSettings().DelAfterLoad = true;
    DiscFilesSettings().HideLessMinX = c.hideLessMinutes;
    SetActiveEditor(MainWindow, c.editor);
    recordLists(c.editor);
    whenShown([&] {
      EXPECT_EQ(aux().windowTitle(), QStringLiteral("DVD - IFO"));
      EXPECT_EQ(label("Lbl_DF_Hide"), GetCmpText(Cmp::HideIfoTitle));
      EXPECT_FALSE(find<QWidget>("Pan_DF_m2tsIgnore")->isVisible());
      auto *view = panel().DvdView();
      for (const Action &a : c.actions) {
        if (a.group >= 0) {
          const QModelIndex group = view->model()->index(a.group, 0);
          view->setCurrentIndex(a.title < 0 ? group : view->model()->index(a.title, 0, group));
        }
        if (a.button)
          click(a.button);
        else
          key(view, Qt::Key_Return);
      }
    });
    panels().OpenDiscLists({}, files, false);
    EXPECT_EQ(lists, c.loaded);
    EXPECT_EQ(dvdRows(), c.rowsAfter);
    EXPECT_EQ(label("Lbl_DF_DVD_ifoAllValue"), QString::number(c.total));
    expectUnreadableNamed(QStringLiteral("vts_04_0.ifo"));
  }
}

TEST_F(DiscListsPanelTest, HideIfoAndTheFeatureBarShowsTheLastList) {
  DiscFilesSettings().AutoLoadOption = 0;
  const QStringList files = writeDvd();
  whenShown([&] {
    EXPECT_EQ(dvdRows(), (QStringList{"vts_01_0.ifo: Title 1", "vts_02_0.ifo: Title 1, Title 3, Title 4"}));
    EXPECT_EQ(label("Lbl_DF_DVD_ifoHideValue"), QStringLiteral("2"));
    find<QCheckBox>("ChB_DF_HideIFO")->click();
    EXPECT_EQ(dvdRows(), (QStringList{"vts_01_0.ifo: Title 1", "vts_02_0.ifo: Title 1, Title 3, Title 4",
                                      "vts_03_0.ifo: "}));
  });
  panels().OpenDiscLists({}, files, false);
  // The feature bar's button: the same list again, nothing read, in append mode.
  QFile::remove(files[0]);
  SetActiveEditor(MainWindow, aeOGG);
  bool appended = false;
  standIn.TakeListTargetRole(aeOGG);
  standIn.Load = [&](std::shared_ptr<TSimpleChaps>, bool append) {
    appended = append;
    return true;
  };
  whenShown([&] {
    EXPECT_EQ(dvdRows().size(), 3);
    click("SpB_DF_LoadSelected");  // the first IFO node: its title
  });
  panels().ShowDiscFiles(true);
  EXPECT_TRUE(appended);
  EXPECT_EQ(dialogs->modalShown, 2);
  // A batch with playlists and titles reads the titles silently and shows the playlists.
  whenShown([&] { EXPECT_EQ(panel().DiscListMode(), 1); });
  panels().OpenDiscLists(writeBluray(), files.mid(1), false);
  EXPECT_EQ(dialogs->modalShown, 3);
  EXPECT_EQ(panel().Disc().IFOFiles.size(), 2u);
}

// A title set whose only title holds no chapter (a "null" title set): the list shows no title,
// and the hidden count says that this one has no chapters at all.
TEST_F(DiscListsPanelTest, AHiddenTitleWithoutChaptersIsSaidToHaveNone) {
  DiscFilesSettings().AutoLoadOption = 0;
  DiscFilesSettings().HideIFO = false;
  IfoPgc empty;
  empty.time = secondsTime(0);
  const QString file = homeFile(QStringLiteral("dvd/video_ts/null.ifo"));
  writeFile(file, titleSetBytes({empty}));
  whenShown([&] {
    EXPECT_EQ(dvdRows(), QStringList{QStringLiteral("null.ifo: ")});
    EXPECT_EQ(label("Lbl_DF_DVD_ifoHideValue"),
              QStringLiteral("1 (") + GetDlgText(Dlg::NWithoutChapters).arg(1) + u')');
  });
  panels().OpenDiscLists({}, {file}, false);
}

// A playlist of a 1 s clip, a 30 min clip and a 1 s clip: the clip rules leave the short clips out
// of its chapters and its duration, and the loaded list follows what the row shows.
TEST_F(DiscListsPanelTest, ShortFirstAndLastClipsAreLeftOut) {
  MplsItem first;
  first.clip = "00010";
  first.out = kTicksPerSecond;
  MplsItem main = first;
  main.clip = "00011";
  main.out = 30 * 60 * kTicksPerSecond;
  MplsItem last = first;
  last.clip = "00012";
  std::vector<MplsMark> marks{{1, 0, 0}};
  for (uint32_t m = 0; m < 5; ++m) marks.push_back({1, 1, m * 5 * 60 * kTicksPerSecond});
  marks.push_back({1, 2, 0});
  const QString file = homeFile(QStringLiteral("BDMV/PLAYLIST/00010.mpls"));
  writeFile(file, writeMpls({first, main, last}, marks));
  DiscFilesSettings().AutoLoadOption = 0;
  DiscFilesSettings().RemoveLastChap = false;
  SetActiveEditor(MainWindow, aeOGG);
  recordLists(aeOGG);
  struct Step {
    const char *name;
    std::function<void()> act;
    QString row;  // name, duration, chapters
  };
  const Step steps[] = {
      {"every clip", [] {}, "00010.mpls 00:30:02.000000000 7"},
      {"short first clip left out", [&] { find<QCheckBox>("ChB_DF_m2tsIgnoreFirst")->click(); },
       "00010.mpls 00:30:01.000000000 6"},
      {"and the last", [&] { find<QCheckBox>("ChB_DF_m2tsIgnoreLast")->click(); },
       "00010.mpls 00:30:00.000000000 5"},
      {"first clip now long enough", [&] { find<QComboBox>("CoB_DF_m2tsIgnoreFirst")->setEditText("1"); },
       "00010.mpls 00:30:01.000000000 6"},
      {"a number below 1 changes nothing",
       [&] { find<QComboBox>("CoB_DF_m2tsIgnoreFirst")->setEditText("0"); },
       "00010.mpls 00:30:01.000000000 6"},
  };
  whenShown([&] {
    auto *model = panel().BlurayView()->model();
    for (const Step &step : steps) {
      SCOPED_TRACE(step.name);
      step.act();
      ASSERT_EQ(model->rowCount(), 1);
      EXPECT_EQ(QStringList({model->index(0, 0).data().toString(), model->index(0, 1).data().toString(),
                             model->index(0, 2).data().toString()})
                    .join(u' '),
                step.row);
    }
    click("SpB_DF_LoadSelected");
  });
  panels().OpenDiscLists({file}, {}, false);
  EXPECT_EQ(lists, QStringList{"00010.mpls|6"});
  EXPECT_EQ(DiscFilesSettings().Ignorem2tsFirstSec, 1);
}
