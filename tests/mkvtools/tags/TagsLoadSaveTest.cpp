// Loading tags into tabs and saving them: tags XML files, Matroska files made by mkvmerge and
// read back by mkvextract, the keep-XML and statistics rules, and the failures the loader and
// Save All report.
#include "mkvtools/TagsEditorTestSupport.h"

#include "editors/import/FileImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/mkvtools/tags/TagsSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/window/ButtonBars.h"
#include "support/DamagedMatroska.h"
#include "support/InterfaceLanguageScope.h"
#include "support/MatroskaEdits.h"
#include "support/MkvpropeditForFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

namespace quillon::test {
namespace {

const QByteArray kGlobalTags = R"(<?xml version="1.0"?>
<Tags>
  <Tag>
    <Targets><TargetTypeValue>50</TargetTypeValue></Targets>
    <Simple><Name>TITLE</Name><String>Global title</String><TagLanguageIETF>en</TagLanguageIETF></Simple>
  </Tag>
</Tags>
)";

const QByteArray kTrackTags = R"(<?xml version="1.0"?>
<Tags>
  <Tag>
    <Targets><TargetTypeValue>30</TargetTypeValue></Targets>
    <Simple><Name>COMMENT</Name><String>Track remark</String></Simple>
  </Tag>
</Tags>
)";

class TagsLoadSaveTest : public TagsEditorTest {
protected:
  // The tags of a Matroska file as mkvextract writes them.
  QByteArray extractedTags(const QString &file) {
    const QString out = homeFile(QStringLiteral("extracted.xml"));
    QFile::remove(out);
    QByteArray output;
    EXPECT_EQ(runProgram(QStandardPaths::findExecutable(QStringLiteral("mkvextract")), {file, "tags", out},
                         &output),
              0)
        << output.toStdString();
    // mkvextract writes no file for a file without tags.
    return QFileInfo::exists(out) ? readFile(out) : QByteArray();
  }

  QString filmWithTags(const QString &name) {
    writeFile(homeFile("global.xml"), kGlobalTags);
    writeFile(homeFile("track.xml"), kTrackTags);
    return makeMatroskaFile(homeFile(name), {.globalOptions = {"--global-tags", homeFile("global.xml"),
                                                               "--tags", "0:" + homeFile("track.xml")}});
  }

  // The path of the first SimpleTag holding `value` in the current tab.
  TagsPath pathOfValue(const QString &value) {
    const TMkTags &tags = *editor().CurrentTab()->Tags;
    for (int g = 0; g < tags.Count(); ++g)
      for (int t = 0; t < tags.GetTags(g)->Count(); ++t) {
        const TTagClass *tag = tags.GetTags(g)->GetTag(t);
        for (int i = 1; i < tag->Count(); ++i)
          if (tag->GetSimpleTag(i)->Value == value)
            return {g, t, i};
      }
    return {};
  }

  QString lastDialogText() const {
    auto &shown = const_cast<TagsLoadSaveTest *>(this)->dialogs().shown;
    return shown.isEmpty() ? QString() : shown.constLast().text;
  }
};

TEST_F(TagsLoadSaveTest, MatroskaTagsChangedInThePanelAreWrittenIntoTheFile) {
  const QString film = filmWithTags(QStringLiteral("film.mkv"));
  for (const bool ownReader : {true, false}) {
    SCOPED_TRACE(ownReader ? "program's reader" : "mkvextract");
    WindowOptions().qNMatroskaParser = ownReader;
    WindowOptions().SaveInMatroskaFiles = true;
    editor().LoadTagsFiles({film}, false);
    ASSERT_TRUE(dialogs().shown.isEmpty()) << lastDialogText().toStdString();
    TMT_TagsTab *tab = editor().CurrentTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->Caption(), QStringLiteral("film.mkv"));
    EXPECT_TRUE(tab->BoundToFile);
    EXPECT_FALSE(tab->Modified()) << "what was loaded is what the tab compares with";
    EXPECT_TRUE(currentTags().contains(QStringLiteral("Track remark")));
    EXPECT_TRUE(currentTags().contains(QStringLiteral("_STATISTICS_TAGS"))) << "mkvmerge's track statistics";

    const QString before = ownReader ? QStringLiteral("Global title") : QStringLiteral("Changed once");
    const QString after = ownReader ? QStringLiteral("Changed once") : QStringLiteral("Changed twice");
    const TagsPath path = pathOfValue(before);
    ASSERT_FALSE(path.isEmpty()) << currentTags().toStdString();
    tab->FocusPath(path);
    auto *value = comp<TLabeledEdit>("LaE_MT_Edit_TagSimpleTag_StringBinary");
    ASSERT_FALSE(comp<QWidget>("Pan_MT_Edit_TagSimpleTag")->isHidden());
    EXPECT_EQ(value->edit()->text(), before);
    value->edit()->selectAll();
    QTest::keyClicks(value->edit(), after);
    EXPECT_EQ(tab->Model->CellText(path, TTagsTreeModel::colValue), after);
    EXPECT_TRUE(tab->Modified());

    editor().SaveTags(false);
    EXPECT_TRUE(awaitMatroskaWrite());
    EXPECT_EQ(statusText(), QStringLiteral("The Tags were saved successfully in the Matroska file."));
    const QByteArray written = extractedTags(film);
    EXPECT_TRUE(written.contains(after.toUtf8())) << written.toStdString();
    EXPECT_FALSE(written.contains(before.toUtf8()));
    EXPECT_TRUE(written.contains("Track remark"));
    EXPECT_EQ(written.count("_STATISTICS_TAGS"), 1) << "the file's statistics tags are written back once";
    EXPECT_FALSE(QFileInfo::exists(film + ".tags.xml")) << "the XML for mkvpropedit was not kept";
    editor().CloseTagsTabs(true, true);
  }
}

// The file system damages the tags mkvpropedit writes while it says "Done.": the save is no save,
// the message says what the file holds instead and that it was put back, and the tab keeps its
// change.
TEST_F(TagsLoadSaveTest, TagsThatDoNotReadBackAreNotSavedAndTheFileIsPutBack) {
  const QString film = filmWithTags(QStringLiteral("film.mkv"));
  const QByteArray before = readFile(film);
  WindowOptions().SaveInMatroskaFiles = true;
  editor().LoadTagsFiles({film}, false);
  ASSERT_TRUE(dialogs().shown.isEmpty()) << lastDialogText().toStdString();
  const TagsPath path = pathOfValue(QStringLiteral("Global title"));
  ASSERT_FALSE(path.isEmpty());
  editor().CurrentTab()->FocusPath(path);
  auto *value = comp<TLabeledEdit>("LaE_MT_Edit_TagSimpleTag_StringBinary");
  value->edit()->selectAll();
  QTest::keyClicks(value->edit(), QStringLiteral("New title"));
  ASSERT_TRUE(editor().CurrentTab()->Modified());

  SetMKVToolNixFolder(writeDamagingMkvpropedit(homeFile(QStringLiteral("tools")),
                                               {.replaced = "New title", .replacement = "New tit1e"}));
  editor().SaveTags(false);
  EXPECT_TRUE(awaitMatroskaWrite());
  SetMKVToolNixFolder(QString());
  EXPECT_NE(statusText(), QStringLiteral("The Tags were saved successfully in the Matroska file."));
  const QString message = lastDialogText();
  EXPECT_TRUE(message.contains(GetDlgText(Dlg::FileReadBackDiffers))) << message.toStdString();
  EXPECT_TRUE(
      message.contains(QStringLiteral("is TagString \"New tit1e\", not TagString \"New title\" as written.")))
      << message.toStdString();
  EXPECT_TRUE(message.endsWith(GetDlgText(Dlg::FilePutBackAsItWas))) << message.toStdString();
  EXPECT_EQ(readFile(film), before);
  EXPECT_TRUE(editor().CurrentTab()->Modified());
}

TEST_F(TagsLoadSaveTest, TagsFromXmlSavedIntoAnotherFileKeepThatFilesStatistics) {
  const QString film = makeMatroskaFile(homeFile("b.mkv"));
  ASSERT_TRUE(extractedTags(film).contains("_STATISTICS_TAGS"));
  writeFile(homeFile("a.xml"), kGlobalTags);
  editor().LoadTagsFiles({homeFile("a.xml")}, false);
  TMT_TagsTab *tab = editor().CurrentTab();
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(tab->BoundToFile) << "a tags XML file is bound";
  const QString loaded = currentTags();

  // Save as, with the right button: the XML for mkvpropedit stays beside the file.
  dialogs().fileAnswers.push_back({film});
  dialogs().answers.push_back(mrOk);  // overwrite the existing file
  editor().SaveTagsAs(true);
  EXPECT_TRUE(awaitMatroskaWrite());
  const QByteArray written = extractedTags(film);
  EXPECT_TRUE(written.contains("Global title"));
  EXPECT_TRUE(written.contains("_STATISTICS_TAGS"));
  EXPECT_EQ(currentTags(), loaded) << "the tab did not take the statistics tags";
  EXPECT_EQ(tab->FileName(), film);
  EXPECT_EQ(tab->Caption(), QStringLiteral("b.mkv"));
  const QByteArray kept = readFile(film + ".tags.xml");
  EXPECT_TRUE(kept.contains("Global title"));
  EXPECT_FALSE(kept.contains("_STATISTICS_TAGS")) << "the kept file holds the tab's tags alone";
  EXPECT_EQ(TagsSettings().LastDir, home());
}

// A save into a Matroska file that keeps its XML writes it beside the film. A file of the user's
// under that name is asked about first, with "Cancel" for Enter: declined, the tags still go into
// the film and the user's file stays; a file an earlier save kept is replaced without a question.
TEST_F(TagsLoadSaveTest, TheKeptXmlReplacesOnlyAFileThisProgramKept) {
  enum class There { Nothing, UsersFile, OwnEarlierFile };
  const struct {
    const char *name;
    There there;
    int answer;
  } cases[] = {{"no file there", There::Nothing, mrNone},
               {"a file of the user's there, kept", There::UsersFile, mrCancel},
               {"a file of the user's there, replaced", There::UsersFile, mrOk},
               {"the file an earlier save kept there", There::OwnEarlierFile, mrNone}};
  WindowOptions().SaveInMatroskaFiles = true;
  int number = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QString film = filmWithTags(QStringLiteral("film%1.mkv").arg(++number));
    const QString kept = film + QStringLiteral(".tags.xml");
    editor().LoadTagsFiles({film}, false);
    TMT_TagsTab *tab = editor().CurrentTab();
    ASSERT_NE(tab, nullptr);
    if (c.there == There::UsersFile) {
      writeFile(kept, "the user's own");
    } else if (c.there == There::OwnEarlierFile) {
      editor().SaveTags(true);
      ASSERT_TRUE(awaitMatroskaWrite());
      ASSERT_TRUE(QFileInfo::exists(kept));
    }
    const TagsPath path = pathOfValue(QStringLiteral("Global title"));
    ASSERT_FALSE(path.isEmpty());
    tab->FocusPath(path);
    auto *value = comp<TLabeledEdit>("LaE_MT_Edit_TagSimpleTag_StringBinary");
    value->edit()->selectAll();
    QTest::keyClicks(value->edit(), QStringLiteral("New title"));
    dialogs().shown.clear();
    if (c.answer != mrNone)
      dialogs().answers.push_back(c.answer);
    editor().SaveTags(true);
    EXPECT_TRUE(awaitMatroskaWrite());
    QList<TMessageDialog> asked;
    for (const TMessageDialog &dialog : dialogs().shown)
      if (dialog.text.contains(kept))
        asked << dialog;
    ASSERT_EQ(asked.size(), c.there == There::UsersFile ? 1 : 0);
    if (!asked.isEmpty()) {
      EXPECT_TRUE(asked[0].text.contains(kept));
      EXPECT_EQ(asked[0].defaultResult, mrCancel);
    }
    EXPECT_TRUE(extractedTags(film).contains("New title")) << "the tags went into the film";
    if (c.answer == mrCancel)
      EXPECT_EQ(readFile(kept), "the user's own");
    else
      EXPECT_TRUE(readFile(kept).contains("New title"));
    dialogs().answers.clear();
    editor().CloseTagsTabs(true, true);
  }
}

// Tags opened from an XML that mkvextract wrote hold the file's track statistics already:
// saved into the file, each track keeps one statistics Tag, not a second copy from the file.
TEST_F(TagsLoadSaveTest, StatisticsTagsOfAnXmlAreNotWrittenTwice) {
  const QString film = filmWithTags(QStringLiteral("film.mkv"));
  const QByteArray original = extractedTags(film);
  const qsizetype tracks = original.count("_STATISTICS_TAGS");
  ASSERT_GE(tracks, 1) << original.toStdString();
  writeFile(homeFile("film-tags.xml"), original);
  editor().LoadTagsFiles({homeFile("film-tags.xml")}, false);
  ASSERT_NE(editor().CurrentTab(), nullptr);
  ASSERT_EQ(currentTags().count(QStringLiteral("_STATISTICS_TAGS")), tracks);

  dialogs().fileAnswers.push_back({film});
  dialogs().answers.push_back(mrOk);  // overwrite the existing file
  editor().SaveTagsAs(false);
  EXPECT_TRUE(awaitMatroskaWrite());
  EXPECT_EQ(statusText(), QStringLiteral("The Tags were saved successfully in the Matroska file."));
  const QByteArray written = extractedTags(film);
  EXPECT_EQ(written.count("_STATISTICS_TAGS"), tracks) << written.toStdString();
  EXPECT_EQ(written.count("<Name>BPS</Name>"), original.count("<Name>BPS</Name>"));
  EXPECT_TRUE(written.contains("Global title"));
  EXPECT_TRUE(written.contains("Track remark"));
}

TEST_F(TagsLoadSaveTest, TagsXmlRoundTripsToTheGoldenFile) {
  const QString golden = fixturePath(QStringLiteral("tags/RoundTrip.xml"));
  editor().LoadTagsFiles({golden}, false);
  ASSERT_TRUE(dialogs().shown.isEmpty()) << lastDialogText().toStdString();
  EXPECT_EQ(statusText(), QStringLiteral("The file has successfully loaded."));
  const QString out = homeFile(QStringLiteral("out.xml"));
  dialogs().fileAnswers.push_back({out});
  editor().SaveTagsAs(false);
  EXPECT_EQ(statusText(), QStringLiteral("The Matroska Tags file has been successfully saved."));
  EXPECT_EQ(readFile(out), readFile(golden));
  EXPECT_EQ(editor().CurrentTab()->FileName(), out);
  // Saving again writes to the bound file.
  QFile::remove(out);
  editor().SaveTags(false);
  EXPECT_EQ(readFile(out), readFile(golden));
}

// A damaged Matroska file gives the tags its damage left and says where the damage is; one whose
// Tags cannot be found is an error, never an empty tab that a save would write into the file.
TEST_F(TagsLoadSaveTest, DamagedMatroskaFilesGiveWhatTheyHoldOrSayWhyNot) {
  const bool ownReader = WindowOptions().qNMatroskaParser;
  WindowOptions().qNMatroskaParser = true;
  const QByteArray intact = matroskaWithChapters(home());
  const DamagedMatroska entry = damageMatroska(intact, MatroskaDamage::TagsEntryOverwritten);
  writeFile(homeFile("readable.mkv"), entry.bytes);
  writeFile(homeFile("lost.mkv"), damageMatroska(intact, MatroskaDamage::TagsUnreadable).bytes);
  editor().LoadTagsFiles({homeFile("readable.mkv"), homeFile("lost.mkv")}, false);
  ASSERT_EQ(editor().TabCount(), 1);
  EXPECT_EQ(editor().CurrentTab()->Caption(), QStringLiteral("readable.mkv"));
  EXPECT_TRUE(currentTags().contains(QStringLiteral("Film"))) << currentTags().toStdString();
  ASSERT_EQ(dialogs().shown.size(), 1);
  const QString text = lastDialogText();
  EXPECT_TRUE(text.contains("--- " + GetDlgText(Dlg::CouldNotBeRead) +
                            " ---\r\nlost.mkv:\r\n- Damaged Matroska data at byte "))
      << text.toStdString();
  EXPECT_TRUE(text.contains(
      "--- " + GetCmpText(Cmp::Warnings) +
      QStringLiteral(" ---\r\nreadable.mkv:\r\n- Damaged Matroska data at byte %1: ").arg(entry.damageStart)))
      << text.toStdString();
  WindowOptions().qNMatroskaParser = ownReader;
}

// A tags XML file with an element beyond the layout opens with what it holds, and the message
// names the element with its line: the tab leaves it out, and so does the next save.
TEST_F(TagsLoadSaveTest, AnElementBeyondTheLayoutIsNamedAtTheLoad) {
  writeFile(homeFile("extra.xml"),
            "<?xml version=\"1.0\"?>\n<Tags><Tag>\n<Remark>kept?</Remark>\n"
            "<Simple><Name>TITLE</Name><String>Film</String></Simple></Tag></Tags>\n");
  editor().LoadTagsFiles({homeFile("extra.xml")}, false);
  ASSERT_EQ(editor().TabCount(), 1);
  EXPECT_TRUE(currentTags().contains(QStringLiteral("Film"))) << currentTags().toStdString();
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_EQ(lastDialogText(),
            "--- " + GetCmpText(Cmp::Warnings) +
                " ---\r\nextra.xml:\r\n- Line 3: <Remark> is no element of <Tag> that this program knows; it "
                "was not read, and a save leaves it out.");
}

// A tag language that a damaged byte made no tag ("en" became "e?") opens with a warning that
// names the SimpleTag; a save into the file is refused with the SimpleTag and the value named
// before mkvpropedit runs, and the file stays as it was.
TEST_F(TagsLoadSaveTest, ALanguageThatIsNoTagIsNamedAtTheLoadAndRefusedAtTheSave) {
  const bool ownReader = WindowOptions().qNMatroskaParser;
  WindowOptions().qNMatroskaParser = true;
  WindowOptions().SaveInMatroskaFiles = true;
  QByteArray bytes = readFile(filmWithTags(QStringLiteral("film.mkv")));
  const ElementParts language = partsOf(bytes, 0x447B, 0);  // TITLE's "en"
  ASSERT_EQ(bytes.mid(qsizetype(language.at.last) - 1, 2), "en");
  bytes[qsizetype(language.at.last)] = '?';
  const QString film = homeFile(QStringLiteral("film.mkv"));
  writeFile(film, bytes);

  editor().LoadTagsFiles({film}, false);
  ASSERT_EQ(editor().TabCount(), 1);
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_TRUE(
      lastDialogText().contains(R"(The SimpleTag TITLE of tag 1 has the language "e?", which is no valid)"))
      << lastDialogText().toStdString();

  const FakeTool mkvpropedit = writeFakeTool(homeFile("tools"), "mkvpropedit");
  SetMKVToolNixFolder(homeFile("tools"));
  editor().SaveTags(false);
  awaitMatroskaWrite();
  SetMKVToolNixFolder(QString());
  ASSERT_EQ(dialogs().shown.size(), 2);
  EXPECT_TRUE(lastDialogText().contains(
      R"(The SimpleTag "TITLE" (Tags 1, Tag 1) has the language "e?", which is no valid IETF BCP 47 language tag)"))
      << lastDialogText().toStdString();
  EXPECT_TRUE(mkvpropedit.recordedArguments().isEmpty());
  EXPECT_EQ(readFile(film), bytes);
  WindowOptions().qNMatroskaParser = ownReader;
}

// A tags XML file whose language is no tag ("German") opens with a warning naming the
// SimpleTag and the line. Save as and Save All into an XML file are refused naming it, as a save
// into a Matroska file is, and write nothing: mkvmerge and mkvpropedit refuse such a file.
TEST_F(TagsLoadSaveTest, ALanguageThatIsNoTagIsNeverSavedAsXmlWithoutAWord) {
  writeFile(homeFile("german.xml"),
            "<?xml version=\"1.0\"?>\n<Tags><Tag><Targets/>\n<Simple><Name>TITLE</Name><String>Film</String>"
            "<TagLanguageIETF>German</TagLanguageIETF></Simple></Tag></Tags>\n");
  editor().LoadTagsFiles({homeFile("german.xml")}, false);
  ASSERT_EQ(editor().TabCount(), 1);
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_TRUE(lastDialogText().contains(
      "german.xml:\r\n- Line 3: SimpleTag TITLE of tag 1 has the language \"German\", which is no valid IETF "
      "BCP 47 language tag: "))
      << lastDialogText().toStdString();
  const QString refusal =
      R"(The SimpleTag "TITLE" (Tags 1, Tag 1) has the language "German", which is no valid IETF BCP 47 language tag)";

  dialogs().fileAnswers.push_back({homeFile("out.xml")});
  editor().SaveTagsAs(false);
  ASSERT_EQ(dialogs().shown.size(), 2);
  EXPECT_TRUE(lastDialogText().contains(refusal)) << lastDialogText().toStdString();
  EXPECT_FALSE(QFileInfo::exists(homeFile("out.xml")));

  // Save All writes a tab bound to a file that is gone.
  TMT_TagsTab *tab = tabWith("S|T 50 -|. TITLE=Changed @German");
  tab->SetFileName(homeFile("gone.xml"));
  tab->SetBound(true);
  editor().SaveAllTags();
  ASSERT_EQ(dialogs().shown.size(), 3) << statusText().toStdString();
  EXPECT_TRUE(lastDialogText().contains(homeFile("gone.xml"))) << lastDialogText().toStdString();
  EXPECT_TRUE(lastDialogText().contains(refusal)) << lastDialogText().toStdString();
  EXPECT_FALSE(QFileInfo::exists(homeFile("gone.xml")));
}

TEST_F(TagsLoadSaveTest, AFailedAppendKeepsTheTabAndReportsTheFile) {
  writeFile(homeFile("good.xml"), kGlobalTags);
  writeFile(homeFile("broken.xml"), "<Tags><Tag><Simple>");
  writeFile(homeFile("chapters.xml"), "<?xml version=\"1.0\"?><Chapters><EditionEntry/></Chapters>");
  struct Case {
    const char *file;
    const char *group;
  };
  const Case cases[] = {{"broken.xml", "Could not be read"}, {"chapters.xml", "Unsupported Tags format"}};
  editor().LoadTagsFiles({homeFile("good.xml")}, false);
  const QString before = currentTags();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    dialogs().shown.clear();
    editor().AppendTagsFile(homeFile(c.file));
    EXPECT_EQ(editor().TabCount(), 1);
    EXPECT_EQ(currentTags(), before);
    EXPECT_TRUE(tabsInStep());
    ASSERT_EQ(dialogs().shown.size(), 1);
    EXPECT_TRUE(lastDialogText().contains(QLatin1String(c.group))) << lastDialogText().toStdString();
    EXPECT_TRUE(lastDialogText().contains(QLatin1String(c.file)));
  }
  // Files that load are appended as further groups.
  dialogs().shown.clear();
  editor().AppendTagsFile(homeFile("good.xml"));
  EXPECT_EQ(currentTags(), before + "|" + before);
  EXPECT_TRUE(tabsInStep());
}

TEST_F(TagsLoadSaveTest, SaveAllWritesBoundTabsAndNamesTheOnesItSkipped) {
  WindowOptions().SaveInMatroskaFiles = true;
  const QString xml = homeFile("x.xml");
  TMT_TagsTab *xmlTab = tabWith("S|T 50 -|. TITLE=X");
  xmlTab->SetFileName(xml);
  xmlTab->SetBound(true);
  editor().NewNamedTab(homeFile("y.webma"));
  fillTags(*editor().CurrentTab()->Tags, "S|T 50 -|. TITLE=Y");
  editor().CurrentTab()->FillTree(false);
  ASSERT_TRUE(editor().CurrentTab()->BoundToFile);

  editor().SaveAllTags();
  EXPECT_TRUE(readFile(xml).contains("<String>X</String>"));
  EXPECT_TRUE(dialogs().shown.isEmpty());
  EXPECT_NE(statusText(), QStringLiteral("Saving in all tabs was successful."));
  EXPECT_TRUE(statusText().contains(QStringLiteral("y.webma"))) << statusText().toStdString();

  // A missing Matroska file is an error; the skipped file is listed with it.
  editor().NewNamedTab(homeFile("gone.mkv"));
  fillTags(*editor().CurrentTab()->Tags, "S|T 50 -|. TITLE=Z");
  editor().CurrentTab()->FillTree(false);
  editor().SaveAllTags();
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_TRUE(
      lastDialogText().contains(homeFile("gone.mkv") + "\r\nThe specified Matroska file does not exist."));
  EXPECT_TRUE(lastDialogText().contains(homeFile("y.webma")));

  // With nothing skipped or failed, success is reported.
  editor().CloseTagsTabs(false, true);
  tabWith("S|T 50 -|. TITLE=X")->SetFileName(xml);
  editor().CurrentTab()->SetBound(true);
  editor().SaveAllTags();
  EXPECT_EQ(statusText(), QStringLiteral("Saving in all tabs was successful."));
}

// Save All stopped while mkvpropedit (slowed under strace) writes the first of two Matroska
// files: the report names that file with what became of it and the changed tab it never reached;
// both files hold their tags as before, byte for byte.
TEST_F(TagsLoadSaveTest, AStoppedSaveAllNamesTheTabsItNeverReached) {
  if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
    GTEST_SKIP() << "strace is not installed";
  WindowOptions().SaveInMatroskaFiles = true;
  const QString first = makeMatroskaFile(homeFile("first.mkv"), {});
  const QString second = makeMatroskaFile(homeFile("second.mkv"), {});
  const QByteArray firstBefore = readFile(first), secondBefore = readFile(second);
  for (const QString &file : {first, second}) {
    editor().NewNamedTab(file);
    fillTags(*editor().CurrentTab()->Tags, "S|T 50 -|. TITLE=New");
    editor().CurrentTab()->FillTree(false);
    ASSERT_TRUE(editor().CurrentTab()->BoundToFile);
  }
  SetMKVToolNixFolder(writeMkvpropeditTamperedFor(homeFile("tools"), {first}, "delay_exit=2000000"));
  editor().SaveAllTags();
  ASSERT_TRUE(waitUntil([&] { return readFile(first) != firstBefore; }));
  dialogs().answers.push_back(mrAbort);
  EXPECT_TRUE(AskStopMatroskaSave(nullptr));
  awaitMatroskaWrite();
  SetMKVToolNixFolder(QString());
  ASSERT_FALSE(dialogs().shown.isEmpty());
  const QString report = lastDialogText();
  EXPECT_TRUE(report.contains(first + "\r\n" + GetDlgText(Dlg::SavingWasStopped))) << report.toStdString();
  EXPECT_TRUE(report.contains(GetDlgText(Dlg::TheseFilesNotReached) + "\r\n" + second))
      << report.toStdString();
  EXPECT_NE(statusText(), QStringLiteral("Saving in all tabs was successful."));
  EXPECT_EQ(readFile(first), firstBefore);
  EXPECT_EQ(readFile(second), secondBefore);
}

TEST_F(TagsLoadSaveTest, ExtractionNeverReadsOrTouchesAUsersTagsFile) {
  QDir().mkpath(homeFile("media"));
  const QString film =
      makeMatroskaFile(homeFile("media/film.mkv"), {.globalOptions = {"--disable-track-statistics-tags"}});
  ASSERT_TRUE(extractedTags(film).isEmpty()) << "the film holds no tags";
  // The user's own files of the names mkvextract used to write.
  writeFile(homeFile("media/tags.xml"), kGlobalTags);
  writeFile(homeFile("media/chapters.xml"), "<Chapters/>");
  const QStringList before = QDir(homeFile("media")).entryList(QDir::Files);
  WindowOptions().qNMatroskaParser = false;
  editor().LoadTagsFiles({film}, false);
  EXPECT_TRUE(dialogs().shown.isEmpty()) << lastDialogText().toStdString();
  ASSERT_NE(editor().CurrentTab(), nullptr);
  EXPECT_EQ(currentTags(), QString()) << "an empty tab named after the film";
  EXPECT_EQ(editor().CurrentTab()->Caption(), QStringLiteral("film.mkv"));
  EXPECT_EQ(readFile(homeFile("media/tags.xml")), kGlobalTags);
  EXPECT_EQ(QDir(homeFile("media")).entryList(QDir::Files), before);
  // Appending such a file says there are no tags in it.
  editor().AppendTagsFile(film);
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_TRUE(lastDialogText().contains(QStringLiteral("No Tags present")));
}

TEST_F(TagsLoadSaveTest, ReloadReadsTheFileAgainAndKeepsTheTabWhenItCannot) {
  const QString file = homeFile("r.xml");
  writeFile(file, kGlobalTags);
  editor().LoadTagsFiles({file}, false);
  TMT_TagsTab *tab = editor().CurrentTab();
  const QString loaded = currentTags();
  tab->Tags->GetTags(0)->GetTag(0)->GetSimpleTag(1)->Value = QStringLiteral("edited");
  editor().ReloadTagsTab();
  EXPECT_EQ(currentTags(), loaded);
  EXPECT_TRUE(tabsInStep());
  // A file broken since is reported and the tab stays as it was.
  tab->Tags->GetTags(0)->GetTag(0)->GetSimpleTag(1)->Value = QStringLiteral("edited");
  const QString edited = currentTags();
  writeFile(file, "<Tags>");
  editor().ReloadTagsTab();
  EXPECT_EQ(currentTags(), edited);
  EXPECT_EQ(dialogs().shown.size(), 1);
  // A file that is gone is a warning in the status bar.
  QFile::remove(file);
  editor().ReloadTagsTab();
  EXPECT_EQ(statusText(), QStringLiteral("Reloading is not possible because the file no longer exists."));
  EXPECT_EQ(currentTags(), edited);
}

// The file label of a tab without file holds the placeholder of the language it was written in;
// after a switch, reload must still know the tab has no file (and reload one that has).
TEST_F(TagsLoadSaveTest, ReloadAfterALanguageSwitchKnowsTabsWithAndWithoutFile) {
  InterfaceLanguageScope language;
  ASSERT_TRUE(language.Switch(QStringLiteral("en")));
  const QString file = homeFile("kept.xml");
  writeFile(file, kGlobalTags);
  editor().LoadTagsFiles({file}, false);
  TMT_TagsTab *loaded = editor().CurrentTab();
  const QString loadedTags = currentTags();
  TMT_TagsTab *unsaved = editor().NewTagsTab(true);
  ASSERT_EQ(editor().CurrentTab(), unsaved);
  const QString englishLabel = unsaved->FileName();
  const QString newTags = currentTags();
  ASSERT_TRUE(language.Switch(QStringLiteral("de")));
  ASSERT_NE(GetCmpText(Cmp::NewMatroskaXmlFile), englishLabel);

  editor().ReloadTagsTab();
  EXPECT_NE(statusText(), GetDlgText(Dlg::ReloadingNotPossibleBecause));
  EXPECT_TRUE(dialogs().shown.isEmpty());
  EXPECT_EQ(currentTags(), newTags);

  editor().Pages()->setCurrentIndex(loaded->PageIndex());
  ASSERT_EQ(editor().CurrentTab(), loaded);
  loaded->Tags->GetTags(0)->GetTag(0)->GetSimpleTag(1)->Value = QStringLiteral("edited");
  editor().ReloadTagsTab();
  EXPECT_EQ(currentTags(), loadedTags);
}

TEST_F(TagsLoadSaveTest, CommandLineOpensFilesInTheChosenEditor) {
  const QString file = homeFile("cl.xml");
  writeFile(file, kGlobalTags);
  FixturePage<TFileImport> fileImport;
  fileImport.make(window(), window().State());
  SetActiveEditor(MainWindow, aeMatroska);
  fileImport->LoadCommandLineFiles({"-l", "qnNoSuchEditor", file});
  EXPECT_EQ(editor().TabCount(), 0);
  fileImport->LoadCommandLineFiles({"-l", "qnMTTags", file});
  EXPECT_EQ(ActiveEditorOf(MainWindow), int(aeMTTags));
  ASSERT_EQ(editor().TabCount(), 1);
  EXPECT_EQ(editor().CurrentTab()->FileName(), file);
  EXPECT_TRUE(currentTags().contains(QStringLiteral("Global title")));
  // Without "-l" the active tags editor takes them.
  fileImport->LoadCommandLineFiles({file});
  EXPECT_EQ(editor().TabCount(), 2);
}

TEST_F(TagsLoadSaveTest, ATagSetOfADiscJobOpensInABoundTabOfItsOwn) {
  const QString written = homeFile("work/I1_T1/tags.xml");
  auto set =
      std::shared_ptr<TMkTags>(tagsFrom("S|T 50 MOVIE|. TITLE=Theatrical|S|T 50 MOVIE|. TITLE=Extended"));
  TTagSetHost *open = window().Hosts().Find<TTagSetHost>();
  ASSERT_EQ(open, &editor());
  struct Case {
    bool userNaming;
    QString caption, shown;
  };
  for (const Case &c :
       {Case{false, "Both cuts", "Both cuts"}, Case{false, "", "tags.xml"}, Case{true, "Both cuts", ""}}) {
    SCOPED_TRACE(c.caption.toStdString() + (c.userNaming ? " user naming" : ""));
    WindowOptions().UserTabNaming = c.userNaming;
    const int before = editor().TabCount();
    ASSERT_TRUE(open->OpenTagSet(set->Clone(), written, c.caption));
    ASSERT_EQ(editor().TabCount(), before + 1);
    const TMT_TagsTab *tab = editor().CurrentTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tagsDump(*tab->Tags), tagsDump(*set));
    EXPECT_NE(tab->Tags.get(), set.get());  // a copy of its own
    EXPECT_TRUE(tab->HasNodes());
    EXPECT_TRUE(tab->BoundToFile);
    EXPECT_EQ(tab->FileName(), written);
    if (c.userNaming)
      EXPECT_NE(tab->Caption(), c.caption);
    else
      EXPECT_EQ(tab->Caption(), c.shown);
  }
  WindowOptions().UserTabNaming = false;
  // The job's set stays as it was; an empty pointer makes no tab.
  EXPECT_EQ(set->Count(), 2);
  const int before = editor().TabCount();
  EXPECT_FALSE(open->OpenTagSet(nullptr, written, "x"));
  EXPECT_EQ(editor().TabCount(), before);
  EXPECT_TRUE(tabsInStep());
}

}  // namespace
}  // namespace quillon::test
