// Segment linking with the real MKVToolNix programs on small files made by mkvmerge: hard
// links written and removed, simple medium linking, a menu saved into its main play file and
// opened again from the attachment and from the configuration file.
#include "model/base/ModelTexts.h"
#include "model/base/UnfinishedRuns.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/tags/MatroskaTags.h"
#include "model/time/TimeTexts.h"
#include "services/mkvtools/menu/MatroskaLinking.h"
#include "services/mkvtools/menu/MenuLinkingTestSupport.h"
#include "support/DamagedMatroska.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>
#include <map>

#include <unistd.h>

namespace quillon::test {
namespace {

using MenuLinkingRealTools = MenuLinkingTest;

TEST_F(MenuLinkingRealTools, HardLinksAreWrittenIntoTheFilesAndRemovedAgain) {
  const QString folder = makeThreeFilms();
  for (const bool ownReader : {true, false}) {
    TMatroskaLinking linking(lmHard);
    ASSERT_TRUE(linking.ReadFolder(folder, ownReader)) << linking.ErrorText.toStdString();
    ASSERT_EQ(linking.Files.Count(), 3);
    QStringList uids;
    for (const TMKFileData *file : linking.Files) uids << file->SegmentUID.toLower();
    EXPECT_EQ(uids[0], containerProperty(folder + QStringLiteral("/A.mkv"), "segment_uid"));

    ASSERT_TRUE(linking.SetHardLinks(false)) << linking.ErrorText.toStdString();
    const QString a = folder + QStringLiteral("/A.mkv"), b = folder + QStringLiteral("/B.mkv"),
                  c = folder + QStringLiteral("/C.mkv");
    EXPECT_EQ(containerProperty(a, "previous_segment_uid"), QString());
    EXPECT_EQ(containerProperty(a, "next_segment_uid"), uids[1]);
    EXPECT_EQ(containerProperty(b, "previous_segment_uid"), uids[0]);
    EXPECT_EQ(containerProperty(b, "next_segment_uid"), uids[2]);
    EXPECT_EQ(containerProperty(c, "previous_segment_uid"), uids[1]);
    EXPECT_EQ(containerProperty(c, "next_segment_uid"), QString());

    ASSERT_TRUE(linking.SetHardLinks(true)) << linking.ErrorText.toStdString();
    for (const QString &file : {a, b, c}) {
      EXPECT_EQ(containerProperty(file, "previous_segment_uid"), QString());
      EXPECT_EQ(containerProperty(file, "next_segment_uid"), QString());
    }
  }
}

TEST_F(MenuLinkingRealTools, AFailingFileIsReportedAndTheOthersAreStillLinked) {
  const QString folder = makeThreeFilms();
  TMatroskaLinking linking(lmHard);
  ASSERT_TRUE(linking.ReadFolder(folder, true));
  ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/B.mkv")));
  EXPECT_FALSE(linking.SetHardLinks(false));
  EXPECT_TRUE(linking.ErrorText.startsWith(folder + QStringLiteral("/B.mkv\n")))
      << linking.ErrorText.toStdString();
  EXPECT_FALSE(containerProperty(folder + QStringLiteral("/C.mkv"), "previous_segment_uid").isEmpty());
}

// A segment UID holds 16 bytes; a file written by another muxer may hold one of another size, or
// none. mkvmerge and mkvextract do not read such a one, and a link to it (PrevUID, NextUID, a
// chapter's ChapterSegmentUID) of another size than 16 bytes is not read either: in every linking
// mode, with either reader, the analysis refuses the file, naming it and the value, and nothing
// is written into any file.
TEST_F(MenuLinkingRealTools, AFileWhoseSegmentUIDIsNotSixteenBytesIsRefusedAtTheAnalysis) {
  const QString folder = makeThreeFilms();
  const QString b = folder + QStringLiteral("/B.mkv");
  const QByteArray intact = readFile(b);
  const struct {
    const char *name;
    int size;  // -1: none
  } sizes[] = {{"none", -1}, {"15 bytes", 15}, {"17 bytes", 17}, {"18 bytes", 18}, {"32 bytes", 32}};
  const struct {
    const char *name;
    int mode;
  } modes[] = {{"hard", lmHard}, {"medium, simple", lmMediumSimple}, {"medium, menu", lmMediumMenu}};
  for (const auto &size : sizes) {
    writeFile(b, withSegmentUidOfSize(intact, size.size));
    // mkvmerge reads no segment UID of another size.
    ASSERT_EQ(containerProperty(b, "segment_uid"), QString()) << size.name;
    std::map<QString, QByteArray> before;
    for (const QString &name : QDir(folder).entryList(QDir::Files))
      before[name] = readFile(folder + u'/' + name);
    for (const auto &mode : modes) {
      for (const bool ownReader : {true, false}) {
        SCOPED_TRACE(std::string(size.name) + ", " + mode.name + (ownReader ? ", own reader" : ", mkvmerge"));
        TMatroskaLinking linking(mode.mode);
        EXPECT_FALSE(linking.ReadFolder(folder, ownReader));
        const QString expected = ownReader && size.size >= 0
                                     ? GetMdlText(Mdl::SegmentUidOfFileNot16Bytes)
                                           .arg(b, segmentUidOfSizeHex(size.size).toUpper())
                                           .arg(size.size)
                                           .arg(16)
                                     : GetMdlText(Mdl::FileHoldsNoSegmentUid).arg(b).arg(16);
        EXPECT_EQ(linking.ErrorText.trimmed(), expected);
        for (const TMKFileData *file : linking.Files) EXPECT_NE(file->Path, b);
      }
    }
    for (const auto &[name, bytes] : before)
      EXPECT_EQ(readFile(folder + u'/' + name), bytes) << name.toStdString();
  }
  // The file as mkvmerge wrote it is linked again.
  writeFile(b, intact);
  TMatroskaLinking linking(lmHard);
  EXPECT_TRUE(linking.ReadFolder(folder, true)) << linking.ErrorText.toStdString();
  EXPECT_EQ(linking.Files.Count(), 3);
}

TEST_F(MenuLinkingRealTools, AFolderOfOneFileIsNotEnoughAndWebmIsNeverTaken) {
  const QString folder = homeFile(QStringLiteral("one"));
  QDir().mkpath(folder);
  makeFilm(folder, QStringLiteral("A.mkv"), lasting(2));
  QFile::copy(folder + QStringLiteral("/A.mkv"), folder + QStringLiteral("/B.webm"));
  TMatroskaLinking linking(lmMediumSimple);
  EXPECT_FALSE(linking.ReadFolder(folder, true));
  EXPECT_TRUE(linking.ErrorText.isEmpty());
  EXPECT_EQ(linking.Files.Count(), 0);
}

TEST_F(MenuLinkingRealTools, SimpleMediumLinkingPlaysTheFilesFromTheMainPlayFile) {
  const QString folder = makeThreeFilms();
  MenuSettings().SimpleChapOption = 1;
  MenuSettings().MainMkFile_NameOption = 0;
  MenuSettings().MainMkFile_Name = QStringLiteral("Main");
  TMatroskaLinking linking(lmMediumSimple);
  ASSERT_TRUE(linking.ReadFolder(folder, true));
  ASSERT_TRUE(linking.BuildSimpleLinking()) << linking.ErrorText.toStdString();
  ASSERT_TRUE(linking.SaveAndApply()) << linking.ErrorText.toStdString();
  const QString main = folder + QStringLiteral("/Main.mkv");
  ASSERT_TRUE(QFileInfo::exists(main));
  EXPECT_EQ(containerProperty(main, "segment_uid"), linking.MainFile->SegmentUID);
  const auto chapters = extractChapters(main);
  ASSERT_EQ(chapters->Count(), 1);
  const TEditionEntry *edition = chapters->GetEdition(0);
  EXPECT_TRUE(edition->EditionFlagOrdered);
  ASSERT_EQ(edition->Chapters.Count(), 3);
  const char *names[] = {"A.mkv", "B.mkv", "C.mkv"};
  for (int i = 0; i < 3; ++i) {
    const TChapterAtom *atom = edition->Chapters[i];
    EXPECT_EQ(atom->Name, QLatin1String(names[i]));
    EXPECT_FALSE(atom->ChapterFlagHidden);
    EXPECT_EQ(atom->ChapterSegmentUID.toLower(), linking.GetFileData(i)->SegmentUID.toLower());
    EXPECT_EQ(atom->StartNs, 0);
    EXPECT_EQ(atom->EndNs, ParseTimeText(linking.GetFileData(i)->Duration).value_or(-1));
  }
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Main_chapters.xml")));
}

TEST_F(MenuLinkingRealTools, ABuildWithoutTitleTagsRemovesThoseOfAnEditionsBuild) {
  const QString folder = makeThreeFilms(QStringLiteral("E One@0 Two@2"));
  MenuSettings().MainMkFile_NameOption = 0;
  MenuSettings().SimpleChapOption = 3;
  TMatroskaLinking linking(lmMediumSimple);
  ASSERT_TRUE(linking.ReadFolder(folder, true));
  ASSERT_TRUE(linking.BuildSimpleLinking()) << linking.ErrorText.toStdString();
  ASSERT_TRUE(linking.SaveAndApply()) << linking.ErrorText.toStdString();
  const QString main = linking.MainFile->Path;
  EXPECT_EQ(extractChapters(main)->Count(), 4);  // the sequence and one edition per file
  EXPECT_EQ(titleValues(*extractTags(main)), (QStringList{QStringLiteral("__"), QStringLiteral("A.mkv"),
                                                          QStringLiteral("B.mkv"), QStringLiteral("C.mkv")}));
  // Nested for LAV Splitter: one visible entry per file, its own chapters underneath.
  const auto built = extractChapters(main);
  const TEditionEntry *sequence = built->GetEdition(0);
  ASSERT_EQ(sequence->Chapters.Count(), 4);  // A's two chapters, B and C one each
  EXPECT_EQ(sequence->Chapters[0]->Name, QStringLiteral("A.mkv"));
  EXPECT_FALSE(sequence->Chapters[0]->ChapterFlagHidden);
  EXPECT_TRUE(sequence->Chapters[1]->ChapterFlagHidden);
  ASSERT_EQ(sequence->Chapters[1]->Chapters.Count(), 1);
  EXPECT_EQ(sequence->Chapters[1]->Chapters[0]->Name, QStringLiteral("Two"));

  MenuSettings().SimpleChapOption = 1;
  ASSERT_TRUE(linking.BuildSimpleLinking()) << linking.ErrorText.toStdString();
  ASSERT_TRUE(linking.SaveAndApply()) << linking.ErrorText.toStdString();
  EXPECT_EQ(extractChapters(main)->Count(), 1);
  EXPECT_TRUE(titleValues(*extractTags(main)).isEmpty());
}

TEST_F(MenuLinkingRealTools, TheMainPlayFileNeverReplacesALinkedFile) {
  const QString folder = makeThreeFilms();
  MenuSettings().MainMkFile_NameOption = 0;
  MenuSettings().MainMkFile_Name = QStringLiteral("B");
  TMatroskaLinking linking(lmMediumSimple);
  ASSERT_TRUE(linking.ReadFolder(folder, true));
  const QByteArray before = readFile(folder + QStringLiteral("/B.mkv"));
  EXPECT_FALSE(linking.CreateMainPlayFile(0));
  EXPECT_TRUE(linking.ErrorText.contains(QStringLiteral("B.mkv")));
  EXPECT_EQ(readFile(folder + QStringLiteral("/B.mkv")), before);
  EXPECT_FALSE(linking.MainFile);
}

// A menu of two editions: A's two editions one after the other (twice) and all three files.
void buildTwoEditionMenu(TMatroskaLinking &linking) {
  TMenuEdition *a = linking.AddMenuEdition(0, 0);
  a->AddFile(linking.GetFileData(0), 1);
  a->RepeatCount = 2;
  linking.EditionName = QStringLiteral("All films");
  linking.RunAutoTask(0, -1, false, 0);
  linking.DefaultEditionIndex = 1;
}

TEST_F(MenuLinkingRealTools, AMenuIsSavedIntoTheMainPlayFileAndOpenedAgainFromIt) {
  const QString folder =
      makeThreeFilms(QStringLiteral("Ed One@0 Two@2; E Alt@0"), QStringLiteral("E B1@0"), QString());
  MenuSettings().MainMkFile_NameOption = 0;
  MenuSettings().MainMkFile_Name = QStringLiteral("Menu");
  QString configUID;
  {
    TMatroskaLinking linking(lmMediumMenu);
    ASSERT_TRUE(linking.ReadFolder(folder, true));
    ASSERT_EQ(linking.GetFileData(0)->EditionCount(), 2);
    EXPECT_EQ(linking.GetFileData(0)->DefaultEdition, 0);
    // C has no chapters: one ordered edition with one chapter named after it.
    ASSERT_EQ(linking.GetFileData(2)->EditionCount(), 1);
    EXPECT_EQ(linking.GetFileData(2)->Chapters->GetEdition(0)->Chapters[0]->Name, QStringLiteral("C.mkv"));
    buildTwoEditionMenu(linking);
    ASSERT_TRUE(linking.BuildMenu()) << linking.ErrorText.toStdString();
    EXPECT_EQ(linking.AttachmentEdit.Kind, int(TMTXAttachment::Add));
    ASSERT_TRUE(linking.SaveAndApply()) << linking.ErrorText.toStdString();
    const QString main = folder + QStringLiteral("/Menu.mkv");
    EXPECT_EQ(attachmentDescriptions(main), QStringList{MenuConfigDescription});

    const auto chapters = extractChapters(main);
    ASSERT_EQ(chapters->Count(), 2);
    const TEditionEntry *first = chapters->GetEdition(0);
    const TEditionEntry *second = chapters->GetEdition(1);
    EXPECT_TRUE(first->EditionFlagOrdered && second->EditionFlagOrdered);
    EXPECT_FALSE(first->EditionFlagDefault);
    EXPECT_TRUE(second->EditionFlagDefault);
    // A's edition 0 (two chapters) and edition 1 (one chapter), twice; each file entry is named
    // after A and the edition's title.
    ASSERT_EQ(first->Chapters.Count(), 6);
    EXPECT_EQ(first->Chapters[0]->Name,
              QStringLiteral("A {") + linking.GetFileData(0)->EditionInfo[0].Title + u'}');
    EXPECT_EQ(first->Chapters[2]->Name,
              QStringLiteral("A {") + linking.GetFileData(0)->EditionInfo[1].Title + u'}');
    const QString uidA = linking.GetFileData(0)->SegmentUID.toLower();
    for (const TChapterAtom *atom : first->Chapters) EXPECT_EQ(atom->ChapterSegmentUID.toLower(), uidA);
    ASSERT_EQ(second->Chapters.Count(), 4);
    EXPECT_EQ(second->Chapters[0]->Name, QStringLiteral("A"));
    EXPECT_EQ(second->Chapters[3]->ChapterSegmentUID.toLower(), linking.GetFileData(2)->SegmentUID.toLower());
    EXPECT_EQ(titleValues(*extractTags(main)),
              (QStringList{QStringLiteral("A"), QStringLiteral("All films")}));

    // A second save of the same analysis replaces the attachment.
    linking.GetMenuEdition(1)->RepeatCount = 3;
    ASSERT_TRUE(linking.BuildMenu()) << linking.ErrorText.toStdString();
    EXPECT_EQ(linking.AttachmentEdit.Kind, int(TMTXAttachment::ReplaceByUID));
    ASSERT_TRUE(linking.SaveAndApply()) << linking.ErrorText.toStdString();
    EXPECT_EQ(attachmentDescriptions(main), QStringList{MenuConfigDescription});
    EXPECT_EQ(extractChapters(main)->GetEdition(1)->Chapters.Count(), 12);
    configUID = linking.MainFile->SegmentUID;
  }
  // Opened again from the main play file's attachment and from the configuration file.
  for (const QString &source :
       {folder + QStringLiteral("/Menu.mkv"), folder + QStringLiteral("/Menu.mmmcfg")}) {
    TMatroskaLinking linking(lmMediumMenu);
    ASSERT_TRUE(linking.ReadMenuConfig(source)) << linking.ErrorText.toStdString();
    ASSERT_TRUE(linking.MainFile);
    EXPECT_EQ(linking.MainFile->Name, QStringLiteral("Menu"));
    EXPECT_TRUE(SameSegmentUID(linking.MainFile->SegmentUID, configUID));
    EXPECT_NE(linking.AttachmentEdit.UID, 0u);
    EXPECT_EQ(linking.Files.Count(), 3);
    ASSERT_EQ(linking.MenuEditions.Count(), 2);
    EXPECT_EQ(linking.GetMenuEdition(0)->Name, QStringLiteral("A"));
    EXPECT_EQ(linking.GetMenuEdition(0)->RepeatCount, 2);
    EXPECT_EQ(linking.GetMenuEdition(0)->Count(), 2);
    EXPECT_EQ((*linking.GetMenuEdition(0))[1]->EditionIndex, 1);
    EXPECT_EQ(linking.GetMenuEdition(1)->RepeatCount, 3);
    EXPECT_EQ(linking.DefaultEditionIndex, 1);
    // And it can be saved again.
    ASSERT_TRUE(linking.BuildMenu()) << linking.ErrorText.toStdString();
    ASSERT_TRUE(linking.SaveAndApply()) << linking.ErrorText.toStdString();
  }
  // Capital letters in the extension make it a Matroska file: no document.
  QFile::copy(folder + QStringLiteral("/Menu.mmmcfg"), homeFile(QStringLiteral("Menu.MMMCFG")));
  TMatroskaLinking linking(lmMediumMenu);
  EXPECT_FALSE(linking.ReadMenuConfig(homeFile(QStringLiteral("Menu.MMMCFG"))));
}

TEST_F(MenuLinkingRealTools, AMainPlayFileMadeBeforehandGetsTheConfigurationOnTheFirstSave) {
  const QString folder = makeThreeFilms();
  MenuSettings().MainMkFile_NameOption = 1;
  MenuSettings().MainMkFile_Name = QStringLiteral("_Menu");
  TMatroskaLinking linking(lmMediumMenu);
  ASSERT_TRUE(linking.ReadFolder(folder, true));
  ASSERT_TRUE(linking.CreateMainPlayFile(1)) << linking.ErrorText.toStdString();
  EXPECT_EQ(linking.MainFile->Path, folder + QStringLiteral("/B_Menu.mkv"));
  EXPECT_EQ(linking.MainFile->SegmentUID, containerProperty(linking.MainFile->Path, "segment_uid"));
  linking.RunAutoTask(1, -1, false, 0);
  ASSERT_TRUE(linking.BuildMenu()) << linking.ErrorText.toStdString();
  ASSERT_TRUE(linking.SaveAndApply()) << linking.ErrorText.toStdString();
  EXPECT_EQ(attachmentDescriptions(linking.MainFile->Path), QStringList{MenuConfigDescription});
  EXPECT_EQ(extractChapters(linking.MainFile->Path)->Count(), 3);
}

TEST_F(MenuLinkingRealTools, AHugeConfigurationAttachmentIsRefusedUnread) {
  const QString folder = makeThreeFilms();
  const QString big = homeFile(QStringLiteral("big.mmmcfg"));
  {
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kMaxMenuConfigBytes + 1));
  }
  const QString main = folder + QStringLiteral("/Menu.mkv");
  QByteArray output;
  ASSERT_LT(runProgram(QStringLiteral("mkvmerge"),
                       {QStringLiteral("-o"), main, QStringLiteral("--attachment-description"),
                        MenuConfigDescription, QStringLiteral("--attach-file"), big,
                        folder + QStringLiteral("/A.mkv")},
                       &output),
            2)
      << output.toStdString();
  QFile::remove(big);
  TMatroskaLinking linking(lmMediumMenu);
  EXPECT_FALSE(linking.ReadMenuConfig(main));
  EXPECT_TRUE(linking.ErrorText.contains(QStringLiteral("is not read"))) << linking.ErrorText.toStdString();
  EXPECT_EQ(linking.Files.Count(), 0);  // the folder was not even read
}

// A save that makes the main play file and has its chapters written: a failed write removes the
// file the save made, and the next save makes it anew.
TEST_F(MenuLinkingRealTools, AFailedSaveRemovesTheMainPlayFileItMade) {
  const QString folder = makeThreeFilms();
  MenuSettings().SimpleChapOption = 1;  // one edition that plays the three files
  MenuSettings().MainMkFile_NameOption = 0;
  MenuSettings().MainMkFile_Name = QStringLiteral("Main");
  TMatroskaLinking linking(lmMediumSimple);
  ASSERT_TRUE(linking.ReadFolder(folder, true));
  ASSERT_TRUE(linking.BuildSimpleLinking()) << linking.ErrorText.toStdString();
  const QString main = folder + QStringLiteral("/Main.mkv");
  EXPECT_TRUE(linking.MainFileIsNew());
  EXPECT_FALSE(QFileInfo::exists(main)) << "the build made the file before the save";
  // mkvpropedit is not there: mkvmerge makes the file, its chapters cannot be written.
  const QString tools = homeFile(QStringLiteral("tools"));
  QDir().mkpath(tools);
  QFile::link(QStandardPaths::findExecutable(QStringLiteral("mkvmerge")),
              tools + QStringLiteral("/mkvmerge"));
  SetMKVToolNixFolder(tools);
  EXPECT_FALSE(linking.SaveAndApply());
  EXPECT_FALSE(QFileInfo::exists(main));
  EXPECT_EQ(linking.MainFile.get(), nullptr);
  EXPECT_EQ(
      QDir(folder).entryList({QStringLiteral("*.mkv"), QStringLiteral(".*")}, QDir::Files | QDir::Hidden),
      (QStringList{"A.mkv", "B.mkv", "C.mkv"}));

  SetMKVToolNixFolder(QString());
  ASSERT_TRUE(linking.BuildSimpleLinking()) << linking.ErrorText.toStdString();
  ASSERT_TRUE(linking.SaveAndApply()) << linking.ErrorText.toStdString();
  EXPECT_FALSE(linking.MainFileIsNew());
  EXPECT_EQ(extractChapters(main)->Count(), 1);
}

// A tools folder whose mkvmerge leaves a cut-off file where it is to make one and fails (as on a
// full disk), and runs as the real one otherwise; with or without the real mkvpropedit beside it.
QString toolsWithFailingMkvmerge(const QString &folder, bool withMkvpropedit) {
  QDir().mkpath(folder);
  QFile::link(QStandardPaths::findExecutable(QStringLiteral("mkvextract")), folder + "/mkvextract");
  if (withMkvpropedit)
    QFile::link(QStandardPaths::findExecutable(QStringLiteral("mkvpropedit")), folder + "/mkvpropedit");
  writeFile(folder + "/mkvmerge",
            "#!/bin/sh\nprevious=\nfor argument in \"$@\"; do\n"
            "  if [ \"$previous\" = --output ]; then printf 'cut off' > \"$argument\"; exit 2; fi\n"
            "  previous=$argument\ndone\nexec " +
                shellQuote(QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("mkvmerge")))) +
                " \"$@\"\n");
  QFile::setPermissions(folder + "/mkvmerge", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return folder;
}

// Every route that makes a main play file (the page's "create" button, the save of a simple
// medium linking, the save of a menu), failing while mkvmerge makes it or once it is made: the
// file the run made goes, a file of that name from before comes back byte for byte, nothing is
// left under a hidden name, and the next run makes the file anew.
TEST_F(MenuLinkingRealTools, EveryRouteThatMakesTheMainPlayFileLeavesNothingOfAFailedRun) {
  enum class Route { Button, SimpleSave, MenuSave };
  const struct Case {
    const char *name;
    Route route;
    bool mkvmergeFails;  // else mkvmerge makes it and its chapters cannot be written
    bool earlier;        // a file of the main play file's name was there before
  } cases[] = {
      {"button, mkvmerge fails", Route::Button, true, false},
      {"button, mkvmerge fails over an earlier file", Route::Button, true, true},
      {"simple save, mkvmerge fails", Route::SimpleSave, true, false},
      {"simple save, chapters not written", Route::SimpleSave, false, false},
      {"simple save, chapters not written over an earlier file", Route::SimpleSave, false, true},
      {"menu save, mkvmerge fails over an earlier file", Route::MenuSave, true, true},
      {"menu save, chapters not written", Route::MenuSave, false, false},
  };
  MenuSettings().SimpleChapOption = 1;
  MenuSettings().MainMkFile_NameOption = 0;
  MenuSettings().MainMkFile_Name = QStringLiteral("Main");
  int number = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = makeThreeFilms();
    const QString main = folder + QStringLiteral("/Main.mkv");
    const QByteArray earlier = "the user's own Main.mkv";
    if (c.earlier)
      writeFile(main, earlier);
    TMatroskaLinking linking(c.route == Route::MenuSave ? lmMediumMenu : lmMediumSimple);
    ASSERT_TRUE(linking.ReadFolder(folder, true));
    const auto run = [&]() {
      switch (c.route) {
        case Route::Button:
          return linking.CreateMainPlayFile(0);
        case Route::SimpleSave:
          return linking.BuildSimpleLinking() && linking.SaveAndApply();
        case Route::MenuSave:
          if (linking.MenuEditions.IsEmpty())
            linking.RunAutoTask(1, -1, false, 0);
          return linking.BuildMenu() && linking.SaveAndApply();
      }
      return false;
    };
    SetMKVToolNixFolder(toolsWithFailingMkvmerge(homeFile(QStringLiteral("tools%1").arg(++number)), false));
    if (!c.mkvmergeFails) {
      const QString tools = homeFile(QStringLiteral("real%1").arg(number));
      QDir().mkpath(tools);
      QFile::link(QStandardPaths::findExecutable(QStringLiteral("mkvmerge")),
                  tools + QStringLiteral("/mkvmerge"));
      SetMKVToolNixFolder(tools);
    }
    EXPECT_FALSE(run());
    EXPECT_FALSE(linking.ErrorText.isEmpty());
    EXPECT_EQ(linking.MainFile.get(), nullptr);
    EXPECT_EQ(QFileInfo::exists(main), c.earlier);
    if (c.earlier) {
      EXPECT_EQ(readFile(main), earlier);
    }
    QStringList left =
        QDir(folder).entryList({QStringLiteral("*.mkv"), QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("Main.mkv"));
    EXPECT_EQ(left, (QStringList{"A.mkv", "B.mkv", "C.mkv"}));

    SetMKVToolNixFolder(QString());
    ASSERT_TRUE(run()) << linking.ErrorText.toStdString();
    EXPECT_EQ(containerProperty(main, "segment_uid"), linking.MainFile->SegmentUID.toLower());
    QDir(folder).removeRecursively();
  }
}

// Quillon killed (kill -9) in the middle of a save that makes the main play file, once mkvmerge
// made it and before its chapters were written: the file holds no linking. The save's record
// lets the next start remove it; the films stay as they were.
TEST_F(MenuLinkingRealTools, TheStartAfterAKillDuringTheSaveRemovesTheMainPlayFileTheSaveMade) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const KilledCopyFolder shared;
  const QString folder = shared.filePath(QStringLiteral("films"));
  const QString records = shared.filePath(QStringLiteral("records"));
  const QString main = folder + QStringLiteral("/Main.mkv");
  if (shared.inTest()) {
    QDir().mkpath(folder);
    for (const char *name : {"A.mkv", "B.mkv"}) makeFilm(folder, QLatin1String(name), lasting(3));
  }
  const QByteArray before = readFile(folder + QStringLiteral("/A.mkv"));
  MenuSettings().MainMkFile_NameOption = 0;
  MenuSettings().MainMkFile_Name = QStringLiteral("Main");
  EXPECT_EXIT(
      {
        SetUnfinishedRunsFolder(records);
        TMatroskaLinking linking(lmMediumSimple);
        std::vector<TMatroskaWrite> writes;
        std::shared_ptr<TNewMainPlayFile> made;
        if (!linking.ReadFolder(folder, true) || !linking.BuildSimpleLinking() ||
            !linking.PrepareApplyWrites(writes, made) || writes.size() != 2)
          ::_exit(2);
        TMTX mtx;
        if (!writes.front().Run(mtx))
          ::_exit(3);
        ::raise(SIGKILL);
        ::_exit(4);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  ASSERT_TRUE(QFileInfo::exists(main));
  EXPECT_EQ(mkvmergeChapterCount(main), 0);

  SetUnfinishedRunsFolder(records);
  EXPECT_EQ(RecoverUnfinishedRuns(), QStringList());
  SetUnfinishedRunsFolder(QString());
  EXPECT_FALSE(QFileInfo::exists(main));
  EXPECT_EQ(readFile(folder + QStringLiteral("/A.mkv")), before);
  EXPECT_TRUE(QDir(records).isEmpty());
}

}  // namespace
}  // namespace quillon::test
