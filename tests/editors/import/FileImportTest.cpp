// The main road, end to end in the real window (offscreen) with the real MKVToolNix programs:
// chapter sources opened from the command line, by drops, reload and the clipboard into the
// Matroska editor, and saved as chapter XML or into Matroska files with mkvpropedit.
#include "editors/EditorTestSupport.h"

#include "app/OwnedPages.h"
#include "editors/import/FileImport.h"
#include "editors/matroska/MatroskaOptions.h"
#include "editors/ogg/OggEditor.h"
#include "headless/import/ChapterImport.h"
#include "headless/import/LoadingSettings.h"
#include "headless/import/SourceFpsFiles.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "model/disc/DiscFixtures.h"
#include "services/panels/AuxiliaryPanelSettings.h"
#include "shell/RoutineRecorder.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/panels/DiscListsPanel.h"
#include "shell/panels/FrameFilesPanel.h"
#include "support/DamagedMatroska.h"
#include "support/FixturePage.h"
#include "support/InterfaceLanguageScope.h"
#include "support/Mp4Writer.h"

#include <QClipboard>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTimer>

#include <deque>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace quillon::test {
namespace {

// Records every message box and answers file dialogs from a script.
class ScriptedDialogs : public DialogService {
public:
  int showMessage(const TMessageDialog &dialog) override {
    shown.append(dialog);
    return mrOk;
  }
  int showModalDialog(QDialog &) override {
    ++modalDialogs;
    return 0;
  }
  QStringList showFileDialog(const TFileDialogRequest &request) override {
    requests.append(request);
    if (answers.empty())
      return {};
    QStringList answer = answers.front();
    answers.pop_front();
    return answer;
  }
  QList<TMessageDialog> shown;
  QList<TFileDialogRequest> requests;
  std::deque<QStringList> answers;
  int modalDialogs = 0;
};

// Every element of a chapter XML document in document order as "path=text" (comments left
// out), so that two files compare element by element.
QStringList elementsOf(const QString &fileName) {
  QFile file(fileName);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
  QDomDocument document;
  EXPECT_TRUE(document.setContent(&file)) << fileName.toStdString();
  QStringList lines;
  auto walk = [&](auto &self, const QDomElement &element, const QString &path) -> void {
    const QString here = path + u'/' + element.tagName();
    bool hasChildElement = false;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
      if (child.isElement()) {
        hasChildElement = true;
        self(self, child.toElement(), here);
      }
    }
    if (!hasChildElement)
      lines << here + u'=' + element.text();
  };
  walk(walk, document.documentElement(), QString());
  return lines;
}

QByteArray extractChapters(const QString &matroskaFile) {
  QByteArray output;
  const int code = runProgram("mkvextract", {matroskaFile, "chapters", "-"}, &output);
  EXPECT_EQ(code, 0) << output.toStdString();
  return output;
}

const char kRichXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Chapters>
  <EditionEntry>
    <EditionUID>5146813241379417531</EditionUID>
    <EditionFlagHidden>0</EditionFlagHidden>
    <EditionFlagDefault>1</EditionFlagDefault>
    <EditionFlagOrdered>1</EditionFlagOrdered>
    <EditionDisplay>
      <EditionString>Director's cut</EditionString>
      <EditionLanguageIETF>en</EditionLanguageIETF>
    </EditionDisplay>
    <ChapterAtom>
      <ChapterUID>1234567890123</ChapterUID>
      <ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>
      <ChapterTimeEnd>00:01:00.000000000</ChapterTimeEnd>
      <ChapterFlagHidden>0</ChapterFlagHidden>
      <ChapterFlagEnabled>1</ChapterFlagEnabled>
      <ChapterDisplay>
        <ChapterString>Opening &amp; titles</ChapterString>
        <ChapterLanguage>eng</ChapterLanguage>
        <ChapLanguageIETF>en</ChapLanguageIETF>
      </ChapterDisplay>
      <ChapterDisplay>
        <ChapterString>Vorspann</ChapterString>
        <ChapterLanguage>ger</ChapterLanguage>
        <ChapLanguageIETF>de</ChapLanguageIETF>
      </ChapterDisplay>
      <ChapterAtom>
        <ChapterUID>99887766</ChapterUID>
        <ChapterTimeStart>00:00:30.500000000</ChapterTimeStart>
        <ChapterTimeEnd>00:00:45.000000000</ChapterTimeEnd>
        <ChapterFlagHidden>1</ChapterFlagHidden>
        <ChapterFlagEnabled>1</ChapterFlagEnabled>
        <ChapterDisplay>
          <ChapterString>Inside</ChapterString>
          <ChapterLanguage>eng</ChapterLanguage>
          <ChapLanguageIETF>en</ChapLanguageIETF>
        </ChapterDisplay>
      </ChapterAtom>
    </ChapterAtom>
    <ChapterAtom>
      <ChapterUID>2234567890123</ChapterUID>
      <ChapterTimeStart>00:01:00.000000000</ChapterTimeStart>
      <ChapterTimeEnd>00:02:00.000000000</ChapterTimeEnd>
      <ChapterFlagHidden>0</ChapterFlagHidden>
      <ChapterFlagEnabled>0</ChapterFlagEnabled>
      <ChapterDisplay>
        <ChapterString>Ünïcödé</ChapterString>
        <ChapterLanguage>und</ChapterLanguage>
        <ChapLanguageIETF>und</ChapLanguageIETF>
      </ChapterDisplay>
    </ChapterAtom>
  </EditionEntry>
</Chapters>
)";

class FileImportTest : public MatroskaEditorTest {
protected:
  void SetUp() override {
    MatroskaEditorTest::SetUp();
    auto dialogs = std::make_unique<ScriptedDialogs>();
    m_dialogs = dialogs.get();
    m_previous = SetDialogService(std::move(dialogs));
    fileImport();
    MkChaptersSettings().LastEndTimeAsDuration = TTriState::btTrue;
    window().show();
  }
  void TearDown() override {
    SetDialogService(std::move(m_previous));
    MatroskaEditorTest::TearDown();
  }
  ScriptedDialogs &dialogs() { return *m_dialogs; }
  // Files dropped on the window, routed by the window's drop target as a real drop is.
  void drop(const QStringList &fileNames) {
    TFileImportHost *fileImport = window().Hosts().Find<TFileImportHost>();
    ASSERT_NE(fileImport, nullptr);
    fileImport->DropFiles(fileNames);
  }
  QString statusText() const {
    auto *bar = const_cast<FileImportTest *>(this)->window().findChild<TStatusBar *>();
    return bar ? bar->panelText() : QString();
  }
  QString chapterXml(const QString &fileName, const QString &description) {
    const QString path = homeFile(fileName);
    EXPECT_TRUE(buildSet(description)->SaveToXML(path, false).isEmpty());
    return path;
  }
  QString matroska(const QString &fileName, const QString &chapters = {}) {
    MatroskaFileOptions options;
    if (!chapters.isEmpty())
      options.globalOptions = {"--chapters", chapterXml(fileName + ".in.xml", chapters)};
    return makeMatroskaFile(homeFile(fileName), options);
  }
  QString text(const QString &fileName, const QByteArray &content) {
    writeFile(homeFile(fileName), content);
    return homeFile(fileName);
  }
  TMatroskaTab *current() { return editor().CurrentTab(); }
  void rename(const ChapterPath &path, const QString &name) {
    TChapterAtom *atom = current()->Chapters->AtomOfPath(path);
    ASSERT_NE(atom, nullptr);
    atom->GetDisplay(0)->ChapterString = name;
    atom->Name = name;
    current()->ResetTree();
  }

private:
  ScriptedDialogs *m_dialogs = nullptr;
  std::unique_ptr<DialogService> m_previous;
};

TEST_F(FileImportTest, ChapterXmlOpenedFromTheCommandLineAndSavedAsXmlKeepsEveryElement) {
  const QString source = text("film.xml", kRichXml);
  fileImport().LoadCommandLineFiles({source});
  ASSERT_EQ(editor().TabCount(), 1);
  EXPECT_EQ(pageCaptions(), (QStringList{"film.xml"}));
  EXPECT_TRUE(current()->HasFile);
  EXPECT_EQ(current()->FileText(), source);
  EXPECT_EQ(current()->ImageIndex(), 0);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::FileSuccessfullyLoaded));
  EXPECT_EQ(RecentFiles.value(0), source);
  EXPECT_EQ(MatroskaOptions().LastDir, home() + "/");
  EXPECT_TRUE(tabsInStep());

  const QString copy = homeFile("out/copy.xml");
  QDir().mkpath(homeFile("out"));
  dialogs().answers.push_back({copy});
  editor().SaveAs(false);
  awaitMatroskaWrite();
  ASSERT_EQ(dialogs().requests.size(), 1);
  EXPECT_EQ(dialogs().requests[0].fileName, "film.xml");
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChapterFileSuccessfullySaved));
  const QStringList saved = elementsOf(copy), original = elementsOf(source);
  for (qsizetype i = 0; i < std::max(saved.size(), original.size()); ++i)
    EXPECT_EQ(saved.value(i), original.value(i)) << "element " << i;
  // The tab now belongs to the copy; Save writes there again.
  EXPECT_EQ(current()->FileText(), copy);
  EXPECT_EQ(pageCaptions(), (QStringList{"copy.xml"}));
  EXPECT_EQ(MatroskaOptions().LastDir, homeFile("out") + "/");
  rename({0, 1}, "Second");
  editor().Save(false);
  awaitMatroskaWrite();
  EXPECT_TRUE(readFile(copy).contains("<ChapterString>Second</ChapterString>"));
  EXPECT_TRUE(dialogs().shown.isEmpty());
}

TEST_F(FileImportTest, MatroskaFileRenamedChapterIsSavedIntoTheFileWithMkvpropedit) {
  const QString movie = matroska("movie.mkv", "E Intro@0 Middle@1 End@2");
  // A user's own files of the names the program uses for its work must stay as they are.
  writeFile(homeFile("chapters.xml"), "mine");
  QDir::setCurrent(home());
  fileImport().LoadCommandLineFiles({movie});
  ASSERT_EQ(editor().TabCount(), 1);
  EXPECT_TRUE(current()->HasFile);
  EXPECT_EQ(pageCaptions(), (QStringList{"movie.mkv"}));
  EXPECT_EQ(shapeOf(*current()->Chapters), "Intro Middle End");

  rename({0, 1}, "Renamed middle");
  editor().Save(false);
  awaitMatroskaWrite();
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChaptersSavedSuccessfullyMatroska));
  EXPECT_TRUE(dialogs().shown.isEmpty());
  const QByteArray extracted = extractChapters(movie);
  EXPECT_TRUE(extracted.contains("<ChapterString>Renamed middle</ChapterString>")) << extracted.toStdString();
  EXPECT_TRUE(extracted.contains("<ChapterString>Intro</ChapterString>"));
  EXPECT_EQ(readFile(homeFile("chapters.xml")), "mine");
  EXPECT_FALSE(QFileInfo::exists(movie + ".chapters.xml"));

  // Kept chapter XML: beside the file, named after it or by the setting.
  editor().Save(true);
  awaitMatroskaWrite();
  EXPECT_TRUE(QFileInfo::exists(movie + ".chapters.xml"));
  MatroskaOptions().SaveToMKV_XMLName = "kept";
  editor().Save(true);
  awaitMatroskaWrite();
  EXPECT_TRUE(readFile(homeFile("kept.xml")).contains("Renamed middle"));
}

TEST_F(FileImportTest, OgmTextSavedIntoAMatroskaFileWithoutChapters) {
  const QString ogm =
      text("chapters.txt",
           "CHAPTER01=00:00:00.000\nCHAPTER01NAME=Prologue\nCHAPTER02=00:00:01.500\nCHAPTER02NAME=Story\n");
  const QString target = matroska("target.mkv");
  fileImport().LoadCommandLineFiles({ogm});
  ASSERT_EQ(editor().TabCount(), 1);
  // A chapter text is a source only: the tab shows it but is bound to no file.
  EXPECT_FALSE(current()->HasFile);
  EXPECT_EQ(current()->FileText(), ogm);
  EXPECT_EQ(pageCaptions(), (QStringList{"chapters.txt"}));

  dialogs().answers.push_back({target});
  editor().Save(false);  // no file: Save asks where, as Save As does
  awaitMatroskaWrite();
  ASSERT_EQ(dialogs().requests.size(), 1);
  EXPECT_EQ(dialogs().requests[0].fileName, "chapters.xml");
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChaptersSavedSuccessfullyMatroska));
  const QByteArray extracted = extractChapters(target);
  EXPECT_TRUE(extracted.contains("<ChapterString>Prologue</ChapterString>")) << extracted.toStdString();
  EXPECT_TRUE(extracted.contains("<ChapterTimeStart>00:00:01.500000000</ChapterTimeStart>"));
  EXPECT_TRUE(current()->HasFile);
  EXPECT_EQ(current()->FileText(), target);
}

// ffprobe output whose chapters start before the media (negative starts) opens with those
// chapters at 0 and every other at the time ffprobe gives; the box names them under a warning,
// and the tab saves into a Matroska file with mkvpropedit.
TEST_F(FileImportTest, FfprobeChaptersBeforeTheMediaOpenAt0WithAWarningAndSave) {
  const QString probe = text("probe.json", R"({"chapters":[
    {"time_base":"1/1000","start":-1000,"end":500,"tags":{"title":"Cold open"}},
    {"time_base":"1/1000","start":1000,"end":3000,"tags":{"title":"Story"}},
    {"time_base":"1/1000","start":-500,"end":-100,"tags":{"title":"Late"}},
    {"time_base":"1/1000","start":3000,"end":3500,"tags":{"title":"End"}}]})");
  const QString target = matroska("target.mkv");
  fileImport().LoadCommandLineFiles({probe});
  ASSERT_EQ(editor().TabCount(), 1);
  const TEditionEntry &edition = *current()->Chapters->GetEdition(0);
  ASSERT_EQ(edition.Chapters.Count(), 4);
  const int64_t starts[] = {0, 1000000000, 0, 3000000000};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(edition.GetChapter(i)->StartNs, starts[i]) << i;
    EXPECT_FALSE(edition.GetChapter(i)->StartText.isEmpty()) << i;
  }
  EXPECT_EQ(edition.GetChapter(0)->EndNs, 500000000);
  EXPECT_TRUE(edition.GetChapter(2)->EndText.isEmpty());
  EXPECT_EQ(edition.GetChapter(3)->EndNs, 3500000000);
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_EQ(dialogs().shown[0].caption, GetDlgText(Dlg::ChapterFilesLoadedWithWarnings));
  EXPECT_EQ(dialogs().shown[0].kind, TMsgDlgType::Warning);
  EXPECT_EQ(
      dialogs().shown[0].text,
      "--- " + GetCmpText(Cmp::Warnings) +
          " ---\r\nprobe.json:\r\n- Chapter 1 (\"Cold open\") starts at -00:00:01.000000000, before the "
          "media begins: it starts at 0 here.\r\n- Chapter 3 (\"Late\") starts at -00:00:00.500000000 and "
          "ends at -00:00:00.100000000, before the media begins: it starts at 0 here and has no end.");

  dialogs().shown.clear();
  dialogs().answers.push_back({target});
  editor().Save(false);
  awaitMatroskaWrite();
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChaptersSavedSuccessfullyMatroska));
  for (const TMessageDialog &shown : dialogs().shown)  // the question whether to replace is no fault
    EXPECT_NE(shown.kind, TMsgDlgType::Error)
        << shown.caption.toStdString() << ": " << shown.text.toStdString();
  const QByteArray extracted = extractChapters(target);
  EXPECT_FALSE(extracted.contains("<ChapterTimeStart></ChapterTimeStart>")) << extracted.toStdString();
  EXPECT_EQ(extracted.count("<ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>"), 2)
      << extracted.toStdString();
  EXPECT_TRUE(extracted.contains("<ChapterTimeStart>00:00:01.000000000</ChapterTimeStart>"));
  EXPECT_TRUE(extracted.contains("<ChapterTimeEnd>00:00:03.500000000</ChapterTimeEnd>"));
}

// A CUE sheet that parts keywords and values with tabs opens with its tracks; one without an
// audio track opens no empty tab (which could not be saved) and is named with the reason.
TEST_F(FileImportTest, CueSheetsWithTabsOpenAndOnesWithoutChaptersAreNamed) {
  const QString tabs = text("tabs.cue",
                            "TITLE\t\"Album\"\r\nFILE\t\"a.wav\"\tWAVE\r\n  TRACK\t01\tAUDIO\r\n"
                            "    TITLE\t\"One\"\r\n    INDEX\t01\t00:00:00\r\n  TRACK\t02\tAUDIO\r\n"
                            "    TITLE\t\"Two\"\r\n    INDEX\t01\t03:58:60\r\n");
  fileImport().LoadCommandLineFiles({tabs});
  ASSERT_EQ(editor().TabCount(), 1);
  ASSERT_EQ(shapeOf(*current()->Chapters), "One[INDEX 01] Two[INDEX 01]");
  EXPECT_EQ(current()->Chapters->GetEdition(0)->GetChapter(1)->StartNs, 238800000000);
  EXPECT_TRUE(dialogs().shown.isEmpty());

  const QString data = text("data.cue",
                            "FILE \"a.bin\" BINARY\r\n  TRACK 01 MODE1/2352\r\n"
                            "    INDEX 01 00:00:00\r\n");
  fileImport().LoadCommandLineFiles({data});
  EXPECT_EQ(editor().TabCount(), 1);
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_EQ(dialogs().shown[0].caption, GetDlgText(Dlg::ErrorLoadingChapterFiles));
  EXPECT_TRUE(dialogs().shown[0].text.contains("--- " + GetDlgText(Dlg::NoChaptersPresent) +
                                               " ---\r\ndata.cue (no AUDIO track of the sheet has an INDEX "
                                               "line)"))
      << dialogs().shown[0].text.toStdString();
}

// The window's message points the right way, in each interface language: a Matroska file
// without chapters opens its empty tab with a warning that it holds none; ffprobe's text output
// is refused with the forms that are read; a CUE sheet's malformed INDEX line is named.
TEST_F(FileImportTest, MessagesSayWhatTheFileHoldsOrIs) {
  const QString bare = matroska("bare.mkv");
  const QString probe = text("probe.txt",
                             "chapter|id=1|time_base=1/1000000000|start=0|start_time=0.000000|end=5000000000|"
                             "end_time=5.000000|tag:title=Intro\n");
  const QString cue = text("index.cue", "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 1:02\n");
  const struct {
    const char *language;
    const char *holdsNone;
    const char *probeReason;
    const char *cueReason;
  } languages[] = {
      {"en", "The file holds no chapters.",
       "ffprobe output in its compact form, which is not read: ffprobe's JSON and XML output are (ffprobe "
       "-show_chapters -of json, or -of xml)",
       "Line 3: \"INDEX 01 1:02\" is malformed: an INDEX line is INDEX, its number and a time MM:SS:FF."},
      {"de", "Die Datei enthält keine Kapitel.",
       "ffprobe-Ausgabe in ihrer Form compact, die nicht gelesen wird: Gelesen werden die JSON- und "
       "XML-Ausgabe von ffprobe (ffprobe -show_chapters -of json oder -of xml)",
       nullptr},
      {"it", "Il file non contiene capitoli.",
       "output di ffprobe nella sua forma compact, che non viene letta: vengono letti gli output JSON e XML "
       "di ffprobe (ffprobe -show_chapters -of json, oppure -of xml)",
       nullptr},
  };
  InterfaceLanguageScope language;
  for (const auto &l : languages) {
    SCOPED_TRACE(l.language);
    ASSERT_TRUE(language.Switch(QString::fromLatin1(l.language)));
    dialogs().shown.clear();
    const int tabs = editor().TabCount();
    fileImport().LoadCommandLineFiles({bare});
    awaitLoaderRuns();
    ASSERT_EQ(editor().TabCount(), tabs + 1);
    EXPECT_TRUE(current()->Chapters->Count() == 0 || current()->Chapters->GetEdition(0)->Chapters.IsEmpty());
    EXPECT_EQ(current()->FileText(), bare);
    ASSERT_EQ(dialogs().shown.size(), 1);
    EXPECT_EQ(dialogs().shown[0].caption, GetDlgText(Dlg::ChapterFilesLoadedWithWarnings));
    EXPECT_EQ(dialogs().shown[0].kind, TMsgDlgType::Warning);
    EXPECT_EQ(dialogs().shown[0].text, "--- " + GetCmpText(Cmp::Warnings) + " ---\r\nbare.mkv:\r\n- " +
                                           QString::fromUtf8(l.holdsNone));
    EXPECT_NE(statusText(), GetDlgText(Dlg::FileSuccessfullyLoaded));

    fileImport().LoadCommandLineFiles({probe, cue});
    awaitLoaderRuns();
    EXPECT_EQ(editor().TabCount(), tabs + 1);
    ASSERT_EQ(dialogs().shown.size(), 2);
    EXPECT_EQ(dialogs().shown[1].caption, GetDlgText(Dlg::ErrorLoadingChapterFiles));
    const QString &box = dialogs().shown[1].text;
    EXPECT_TRUE(box.contains("--- " + GetDlgText(Dlg::UnsupportedChapterFormat) + " ---\r\nprobe.txt (" +
                             QString::fromUtf8(l.probeReason) + ")"))
        << box.toStdString();
    const QString cueReason =
        l.cueReason ? QString::fromUtf8(l.cueReason)
                    : GetDlgText(Dlg::CueLineMalformed)
                          .arg(3)
                          .arg(QStringLiteral("INDEX 01 1:02"), GetDlgText(Dlg::CueIndexLineForm));
    EXPECT_TRUE(
        box.contains("--- " + GetDlgText(Dlg::CouldNotBeRead) + " ---\r\nindex.cue:\r\n- " + cueReason))
        << box.toStdString();
  }
}

TEST_F(FileImportTest, FailingMkvpropeditReportsTheErrorAndChangesNothing) {
  const QString movie = matroska("locked.mkv", "E A@0 B@1");
  fileImport().LoadCommandLineFiles({movie});
  ASSERT_EQ(editor().TabCount(), 1);
  rename({0, 0}, "Changed");
  // A file mkvpropedit cannot write: read-only, or for root (who may write read-only files)
  // immutable.
  const bool root = ::geteuid() == 0;
  if (root) {
    if (runProgram("chattr", {"+i", movie}) != 0)
      GTEST_SKIP() << "the file cannot be made immutable here";
  } else {
    QFile::setPermissions(movie, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  }
  struct Unlock {
    QString file;
    bool root;
    ~Unlock() {
      if (root)
        runProgram("chattr", {"-i", file});
      QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
  } unlock{movie, root};
  const QByteArray before = readFile(movie);

  editor().Save(false);
  awaitMatroskaWrite();
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_EQ(dialogs().shown[0].kind, TMsgDlgType::Error);
  EXPECT_TRUE(dialogs().shown[0].text.contains("could not be opened for writing"))
      << dialogs().shown[0].text.toStdString();
  EXPECT_NE(statusText(), GetDlgText(Dlg::ChaptersSavedSuccessfullyMatroska));
  EXPECT_EQ(readFile(movie), before);
}

TEST_F(FileImportTest, SaveAsRefusesOtherExtensionsAndSaveAllWritesEveryBoundTab) {
  const QString xml = chapterXml("a.xml", "E A@0");
  const QString movie = matroska("b.mkv", "E B@0");
  fileImport().LoadCommandLineFiles({xml + "|" + movie});
  awaitLoaderRuns();
  ASSERT_EQ(editor().TabCount(), 2);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::AllFilesSuccessfullyLoaded));

  dialogs().answers.push_back({homeFile("chapters.txt")});
  editor().SaveAs(false);
  awaitMatroskaWrite();
  EXPECT_FALSE(QFileInfo::exists(homeFile("chapters.txt")));
  EXPECT_EQ(RunState().StatusColor, WindowOptions().ColorError);
  EXPECT_TRUE(statusText().startsWith(GetDlgText(Dlg::UnsupportedFileFormat))) << statusText().toStdString();
  EXPECT_TRUE(statusText().contains("chapters.txt"));

  editor().Pages()->setCurrentIndex(0);
  rename({0, 0}, "A2");
  editor().Pages()->setCurrentIndex(1);
  rename({0, 0}, "B2");
  editor().SaveAll(false);
  awaitMatroskaWrite();
  EXPECT_EQ(statusText(), GetDlgText(Dlg::SavingAllTabsSuccessful));
  EXPECT_TRUE(readFile(xml).contains("<ChapterString>A2</ChapterString>"));
  EXPECT_TRUE(extractChapters(movie).contains("<ChapterString>B2</ChapterString>"));

  // A bound Matroska file that is gone is named with the reason, once for all tabs.
  QFile::remove(movie);
  editor().SaveAll(false);
  awaitMatroskaWrite();
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_TRUE(
      dialogs().shown[0].text.contains(movie + "\r\n" + GetDlgText(Dlg::SpecifiedMatroskaFileNotExist)))
      << dialogs().shown[0].text.toStdString();
}

TEST_F(FileImportTest, FilesThatCannotBeLoadedAreReportedInOneBoxAndLeaveNoTab) {
  const QString broken = text("broken.xml", "<Chapters><EditionEntry><ChapterAtom>");
  const QString brokenMp4 = text("broken.mp4", "no MP4 at all");
  const QString mp4 = writeMp4(homeFile("phone.mp4"), {{0, "Start"}, {1500, "Goal"}});
  drop({broken, brokenMp4, mp4});
  awaitLoaderRuns();
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_EQ(dialogs().shown[0].caption, GetDlgText(Dlg::ErrorLoadingChapterFiles));
  const QString report = dialogs().shown[0].text;
  EXPECT_TRUE(report.contains("--- " + GetDlgText(Dlg::CouldNotBeRead) +
                              " ---\r\nbroken.xml:\r\n- XML error in line 1, column "))
      << report.toStdString();
  EXPECT_TRUE(report.contains("\r\nbroken.mp4:\r\n- ")) << report.toStdString();
  EXPECT_NE(statusText(), GetDlgText(Dlg::FileSuccessfullyLoaded));
  // Only the MP4 file's chapters opened, in a tab that shows the file but is bound to none.
  ASSERT_EQ(editor().TabCount(), 1);
  EXPECT_EQ(shapeOf(*current()->Chapters), "Start Goal");
  EXPECT_EQ(current()->FileText(), mp4);
  EXPECT_FALSE(current()->HasFile);
  EXPECT_EQ(editor().MatroskaTabCounter, 0);
}

// A damaged Matroska file opens with the chapters its damage left, and the box says where the
// damage is; one whose chapters cannot be found opens no tab that a save would turn into a file
// without chapters.
TEST_F(FileImportTest, DamagedMatroskaFilesOpenWhatTheyHoldAndSaySo) {
  const QByteArray intact = matroskaWithChapters(home());
  const DamagedMatroska seek = damageMatroska(intact, MatroskaDamage::SeekEntryOverwritten);
  const QString damaged = text("damaged.mkv", seek.bytes);
  drop({damaged});
  ASSERT_EQ(editor().TabCount(), 1);
  ASSERT_EQ(current()->Chapters->Count(), 1) << "a tab without the file's chapters";
  EXPECT_EQ(current()->Chapters->GetEdition(0)->Chapters.Count(), 26);
  EXPECT_EQ(current()->Chapters->GetEdition(0)->GetChapter(25)->Name, "Chapter 26");
  ASSERT_EQ(dialogs().shown.size(), 1);
  // The file opened: the box warns, it reports no error.
  EXPECT_EQ(dialogs().shown[0].caption, GetDlgText(Dlg::ChapterFilesLoadedWithWarnings));
  EXPECT_EQ(dialogs().shown[0].kind, TMsgDlgType::Warning);
  EXPECT_TRUE(dialogs().shown[0].text.startsWith("--- " + GetCmpText(Cmp::Warnings) +
                                                 " ---\r\ndamaged.mkv:\r\n- Damaged Matroska data at byte " +
                                                 QString::number(seek.damageStart)))
      << dialogs().shown[0].text.toStdString();
  EXPECT_NE(statusText(), GetDlgText(Dlg::FileSuccessfullyLoaded));

  const QString lost = text("lost.mkv", damageMatroska(intact, MatroskaDamage::ChaptersUnreadable).bytes);
  drop({lost});
  EXPECT_EQ(editor().TabCount(), 1);
  ASSERT_EQ(dialogs().shown.size(), 2);
  EXPECT_TRUE(dialogs().shown[1].text.contains("--- " + GetDlgText(Dlg::CouldNotBeRead) +
                                               " ---\r\nlost.mkv:\r\n- Damaged Matroska data at byte "))
      << dialogs().shown[1].text.toStdString();
}

// A list editor opens no empty tab for a chapter XML whose chapters are all hidden (hidden
// chapters left out, as by default): the file is named with the reason, and not as loaded.
TEST_F(FileImportTest, AListEditorOpensNoEmptyTabForHiddenChaptersOnly) {
  MakeOwnedPage<TOGG>(window(), ProgramWindowState());
  ASSERT_NE(WindowPage<TOGG>(), nullptr);
  const bool useHidden = LoadingSettings().XML_useHiddenChaps;
  LoadingSettings().XML_useHiddenChaps = false;
  const QString hidden = chapterXml("hidden.xml", "E A@0!h");
  const QString shown = chapterXml("shown.xml", "E B@0");
  fileImport().LoadCommandLineFiles({"-l", "qnOGG", hidden});
  EXPECT_EQ(ActiveEditorOf(MainWindow), aeOGG);
  EXPECT_EQ(WindowPage<TOGG>()->TabCount(), 0);
  ASSERT_EQ(dialogs().shown.size(), 1);
  const QString report = dialogs().shown[0].text;
  EXPECT_TRUE(report.contains("hidden.xml")) << report.toStdString();
  EXPECT_TRUE(report.contains(GetCmpText(Cmp::NoChaptersInvisible))) << report.toStdString();
  EXPECT_NE(statusText(), GetDlgText(Dlg::FileSuccessfullyLoaded));
  // A file with a chapter to show still opens.
  dialogs().shown.clear();
  fileImport().LoadCommandLineFiles({"-l", "qnOGG", shown});
  EXPECT_EQ(WindowPage<TOGG>()->TabCount(), 1);
  EXPECT_TRUE(dialogs().shown.isEmpty());
  LoadingSettings().XML_useHiddenChaps = useHidden;
}

TEST_F(FileImportTest, DropsOnATreeAppendAndADropDuringARunWaitsForIt) {
  const QString a = text("a.txt", "CHAPTER01=00:00:00.000\nCHAPTER01NAME=A\n");
  const QString b = text("b.txt", "CHAPTER01=00:00:00.000\nCHAPTER01NAME=B\n");
  const QString c = text("c.txt", "CHAPTER01=00:00:00.000\nCHAPTER01NAME=C\n");
  window().DropTarget = nullptr;
  drop({a, b});
  // The second file follows once the window has handled its events: a second drop arriving
  // meanwhile waits for the run and is loaded after it.
  EXPECT_TRUE(fileImport().LoaderRunning());
  EXPECT_EQ(pageCaptions(), (QStringList{"a.txt"}));
  drop({c});
  EXPECT_EQ(pageCaptions(), (QStringList{"a.txt"}));
  awaitLoaderRuns();
  EXPECT_EQ(pageCaptions(), (QStringList{"a.txt", "b.txt", "c.txt"}));
  EXPECT_TRUE(tabsInStep());

  // Dropped on the tree of a tab: appended to it as one more edition.
  window().DropTarget = current()->Tree->viewport();
  drop({a});
  EXPECT_EQ(editor().TabCount(), 3);
  EXPECT_EQ(shapeOf(*current()->Chapters), "C | A");
  // Dropped elsewhere: a new tab.
  window().DropTarget = editor().Pages();
  drop({b});
  EXPECT_EQ(editor().TabCount(), 4);
  EXPECT_TRUE(tabsInStep());
}

// The pages that take dropped names get them through their files-drop role: the menu builder and
// the settings page every name, the multi-MKV tool the first; a page without the role gets none.
TEST_F(FileImportTest, DropsOnTheToolPagesReachTheirFilesDropRole) {
  struct StandIn : TFilesDropTarget {
    QStringList taken;
    void TakeDroppedFiles(const QStringList &fileNames) override { taken << fileNames; }
  };
  const QString a = text("a.txt", "CHAPTER01=00:00:00.000\n");
  const QString b = text("b.txt", "CHAPTER01=00:00:00.000\n");
  struct Case {
    int code;
    bool registered;
    QStringList expected;
  };
  const Case cases[] = {
      {aeMTMenu, true, {a, b}},
      {aeSettings, true, {a, b}},
      {aeMTMultiMKV, true, {a}},
      {aeMTMenu, false, {}},
  };
  window().DropTarget = nullptr;
  const int tabs = editor().TabCount();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    StandIn page;
    if (c.registered)
      MainWindow->Hosts().Editors().RegisterRoles(c.code, {.FilesDrop = &page});
    SetActiveEditor(MainWindow, c.code);
    drop({a, b});
    EXPECT_EQ(page.taken, c.expected);
    MainWindow->Hosts().Editors().UnregisterRoles(c.code);
  }
  EXPECT_EQ(editor().TabCount(), tabs);
}

TEST_F(FileImportTest, ReloadReadsTheFileAgainIntoTheSameTab) {
  const QString xml = chapterXml("film.xml", "E A@0 B@1");
  fileImport().LoadChapterFile(xml);
  ASSERT_EQ(editor().TabCount(), 1);
  buildSet("E A@0 B@1 C@2;E D@0")->SaveToXML(xml, false);
  editor().ReloadFile();
  ASSERT_EQ(editor().TabCount(), 1);
  EXPECT_EQ(shapeOf(*current()->Chapters), "A B C | D");
  EXPECT_TRUE(current()->HasFile);
  EXPECT_EQ(current()->FileText(), xml);
  EXPECT_TRUE(tabsInStep());

  QFile::remove(xml);
  editor().ReloadFile();
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ReloadingNotPossibleBecause));
  EXPECT_EQ(RunState().StatusColor, WindowOptions().ColorWarning);
  EXPECT_EQ(shapeOf(*current()->Chapters), "A B C | D");
}

// The file label of a tab without file holds the placeholder of the language it was written in;
// after a switch, reload must still know the tab has no file (and reload one that has).
TEST_F(FileImportTest, ReloadAfterALanguageSwitchKnowsTabsWithAndWithoutFile) {
  InterfaceLanguageScope language;
  ASSERT_TRUE(language.Switch(QStringLiteral("en")));
  const QString xml = chapterXml("kept.xml", "E A@0 B@1");
  fileImport().LoadChapterFile(xml);
  TMatroskaTab *loaded = current();
  TMatroskaTab *unsaved = tabWith(QStringLiteral("E X@0"));
  const QString englishLabel = unsaved->FileText();
  ASSERT_TRUE(language.Switch(QStringLiteral("de")));
  ASSERT_NE(GetCmpText(Cmp::NewMatroskaXmlFile), englishLabel);

  editor().ReloadFile();
  EXPECT_NE(statusText(), GetDlgText(Dlg::ReloadingNotPossibleBecause));
  EXPECT_EQ(shapeOf(*current()->Chapters), "X");

  editor().Pages()->setCurrentIndex(loaded->PageIndex());
  ASSERT_EQ(current(), loaded);
  buildSet("E A@0 B@1 C@2")->SaveToXML(xml, false);
  editor().ReloadFile();
  EXPECT_EQ(shapeOf(*current()->Chapters), "A B C");
  EXPECT_TRUE(tabsInStep());
}

TEST_F(FileImportTest, CommandLineChoosesTheEditor) {
  const QString xml = chapterXml("film.xml", "E A@0");
  // An editor that takes no chapter lists yet loads nothing; an unknown name neither.
  fileImport().LoadCommandLineFiles({"-l", "qnOGG", xml});
  EXPECT_EQ(ActiveEditorOf(MainWindow), aeOGG);
  fileImport().LoadCommandLineFiles({"-l", "qnNothing", xml});
  EXPECT_EQ(editor().TabCount(), 0);
  // A page that is no editor gives the files to the Matroska editor.
  SetActiveEditor(MainWindow, aeSettings);
  fileImport().LoadCommandLineFiles({xml, homeFile("missing.xml"), "|" + xml});
  EXPECT_EQ(ActiveEditorOf(MainWindow), aeMatroska);
  EXPECT_EQ(editor().TabCount(), 1);
  fileImport().LoadCommandLineFiles({"-l", "qnMatroska", xml});
  EXPECT_EQ(editor().TabCount(), 2);
}

// The files of several command-line arguments that cannot be opened, and the names that are no
// valid UTF-8, are named together in one message at the end.
TEST_F(FileImportTest, CommandLineNamesEveryFileThatCannotBeOpenedInOneMessage) {
  const QString first = text("first.txt", "garbage\n");
  const QString good = chapterXml("film.xml", "E A@0");
  const QString second = text("second.txt", "junk\n");
  fileImport().LoadCommandLineFiles({first, good, second}, {QStringLiteral("/m/caf\ufffd.txt")});
  awaitLoaderRuns();
  EXPECT_EQ(editor().TabCount(), 1);
  ASSERT_EQ(dialogs().shown.size(), 1);
  const QString message = dialogs().shown.front().text;
  EXPECT_TRUE(message.startsWith(GetDlgText(Dlg::FilesIgnored))) << message.toStdString();
  for (const QString &named :
       {QStringLiteral("first.txt"), QStringLiteral("second.txt"),
        QStringLiteral("/m/caf\ufffd.txt (") + GetDlgText(Dlg::NameNotValidUtf8) + u')'})
    EXPECT_TRUE(message.contains(named)) << named.toStdString();
}

// What the command line names and cannot be loaded is named with its reason in the one load
// message: a file that does not exist, a named pipe, a device, a folder named like a chapter file
// that holds nothing to load, and a file that cannot be read, all as files that could not be
// read (none of them is a fault of the program). The one good file opens.
TEST_F(FileImportTest, CommandLineNamesWhatItCannotLoadWithTheReason) {
  const QString good = chapterXml("film.xml", "E A@0");
  const QString missing = homeFile("missing.xml");
  const QString pipe = homeFile("pipe.xml");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString folder = homeFile("folder.xml");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString broken = text("broken.xml", "<Chapters><EditionEntry>");
  fileImport().LoadCommandLineFiles({good, missing, pipe, QStringLiteral("/dev/null"), folder, broken});
  awaitLoaderRuns();
  EXPECT_EQ(editor().TabCount(), 1);
  ASSERT_EQ(dialogs().shown.size(), 1);
  const QString message = dialogs().shown.front().text;
  EXPECT_FALSE(message.contains(GetDlgText(Dlg::InternalErrors))) << message.toStdString();
  const qsizetype group = message.indexOf("--- " + GetDlgText(Dlg::CouldNotBeRead) + " ---");
  ASSERT_GE(group, 0) << message.toStdString();
  for (const QString &named :
       {QStringLiteral("missing.xml:\r\n- ") + GetDlgText(Dlg::FileDoesNotExist),
        QStringLiteral("pipe.xml:\r\n- this is a named pipe, not a file"),
        QStringLiteral("null:\r\n- this is a device, not a file"),
        QStringLiteral("folder.xml:\r\n- ") + GetDlgText(Dlg::FolderHoldsNothingToLoad),
        QStringLiteral("broken.xml:\r\n- XML error")})
    EXPECT_GT(message.indexOf(named, group), group) << named.toStdString() << "\n" << message.toStdString();
}

// A folder the user drops that holds nothing to load is named too, not passed over in silence.
TEST_F(FileImportTest, ADroppedFolderWithNothingToLoadIsNamed) {
  const QString folder = homeFile("chapters.xml");
  ASSERT_TRUE(QDir().mkpath(folder));
  drop({folder});
  awaitLoaderRuns();
  EXPECT_EQ(editor().TabCount(), 0);
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_TRUE(dialogs().shown[0].text.contains(QStringLiteral("chapters.xml:\r\n- ") +
                                               GetDlgText(Dlg::FolderHoldsNothingToLoad)))
      << dialogs().shown[0].text.toStdString();
}

TEST_F(FileImportTest, ClipboardListsOpenInATab) {
  QGuiApplication::clipboard()->setText("0:00 Intro\n4:30 Scene\n");
  fileImport().PasteChapters(false);
  ASSERT_EQ(editor().TabCount(), 1);
  EXPECT_EQ(shapeOf(*current()->Chapters), "Intro Scene");
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChaptersSuccessfullyLoadedClipboard));
  EXPECT_EQ(pageCaptions(), (QStringList{GetCmpText(Cmp::NewMatroskaXmlFile)}));
  QGuiApplication::clipboard()->setText("CHAPTER01=00:00:00.000\nCHAPTER01NAME=Intro\n");
  fileImport().PasteChapters(true);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::NoValidChapterFormatFound));
  EXPECT_EQ(RunState().StatusColor, WindowOptions().ColorError);
  EXPECT_EQ(shapeOf(*current()->Chapters), "Intro Scene");
  // A list the reader refuses says why, and nothing is pasted.
  QGuiApplication::clipboard()->setText("0:00 Intro\n-4:30 Scene\n");
  fileImport().PasteChapters(true);
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_EQ(dialogs().shown[0].kind, TMsgDlgType::Error);
  EXPECT_TRUE(dialogs().shown[0].text.contains("Line 2: \"-4:30 Scene\" is malformed: its time has a sign"))
      << dialogs().shown[0].text.toStdString();
  EXPECT_EQ(shapeOf(*current()->Chapters), "Intro Scene");
}

// The open and folder commands are the tags editor's own dialogs while it is the active editor
// and there; for every other editor, or without the tags editor, they are the import's.
TEST_F(FileImportTest, OpenCommandsReachTheTagsEditorOnlyWhileItIsActive) {
  struct Case {
    int active;
    bool tagsEditor;
    QStringList tagsCalls;
    int importDialogs;  // file and folder dialogs the import showed itself
  };
  const Case cases[] = {
      {aeMTTags, true, {"tags:OpenTagsFiles(1)", "tags:OpenTagsFolder(0)"}, 0},
      {aeMatroska, true, {}, 2},
      {aeMTTags, false, {}, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.active);
    QStringList calls;
    std::optional<RecordingTagsLoad> tags;
    if (c.tagsEditor)
      tags.emplace(calls, &window(), QStringLiteral("tags"));
    SetActiveEditor(MainWindow, c.active);
    const qsizetype dialogsBefore = dialogs().requests.size();
    ASSERT_NE(HostOf<TFileImportHost>(MainWindow), nullptr);
    HostOf<TFileImportHost>(MainWindow)->OpenFiles(true);
    HostOf<TFileImportHost>(MainWindow)->OpenDiscFolder(false);
    EXPECT_EQ(calls, c.tagsCalls);
    EXPECT_EQ(dialogs().requests.size() - dialogsBefore, c.importDialogs);
  }
}

// The file import of a second window works for that window alone: a run of several files keeps
// that window busy, and the tags loader, the panels and the tools a load or drop reaches are
// those that window's pages serve; the first window's are left alone.
TEST_F(FileImportTest, ASecondWindowsImportUsesThatWindowsStateAndHosts) {
  TWindowOptions secondOptions;
  TRunState secondRun;
  TFrm_uvo second({secondOptions, secondRun});
  FixturePage<TFileImport> secondImport;
  secondImport.make(second, second.State());
  secondImport->SetMatroskaEditor(&editor());
  // The lists the second window's import takes go to the editor serving there.
  second.Hosts().Editors().RegisterRoles(aeMatroska, {.ListTarget = &editor()});
  SetActiveEditor(&second, aeMatroska);
  QStringList calls;
  RecordingTagsLoad firstTags(calls, &window(), QStringLiteral("first"));
  RecordingTagsLoad secondTags(calls, &second, QStringLiteral("second"));
  RecordingPanels firstPanels(calls, &window(), QStringLiteral("first"));
  RecordingPanels secondPanels(calls, &second, QStringLiteral("second"));
  RecordingMultiChapters firstTool(calls, &window());
  const QString a = text("a.txt", "CHAPTER01=00:00:00.000\nCHAPTER01NAME=A\n");
  const QString b = text("b.txt", "CHAPTER01=00:00:00.000\nCHAPTER01NAME=B\n");

  // Two files: the second window is busy until the second one has loaded.
  secondImport->RunChapterLoader({a, b}, false);
  EXPECT_TRUE(secondImport->LoaderRunning());
  EXPECT_FALSE(fileImport().LoaderRunning());
  EXPECT_TRUE(secondRun.Busy);
  EXPECT_FALSE(RunState().Busy);
  QSignalSpy ended(secondImport.get(), &TFileImport::RunEnded);
  ASSERT_TRUE(ended.wait(kEventTimeoutMs));
  EXPECT_FALSE(secondImport->LoaderRunning());
  EXPECT_FALSE(secondRun.Busy);
  EXPECT_EQ(pageCaptions(), (QStringList{"a.txt", "b.txt"}));

  // What the second window's import reports shows in that window's status bar alone.
  auto *firstStatus = window().comp<TStatusBar>(QStringLiteral("StB_uvo"));
  auto *secondStatus = second.comp<TStatusBar>(QStringLiteral("StB_uvo"));
  firstStatus->setPanelText(QStringLiteral("first"));
  QGuiApplication::clipboard()->setText(QStringLiteral("no chapters here"));
  secondImport->PasteChapters(false);
  EXPECT_EQ(secondStatus->panelText(), GetDlgText(Dlg::NoValidChapterFormatFound));
  EXPECT_EQ(secondRun.StatusColor, secondOptions.ColorError);
  EXPECT_EQ(firstStatus->panelText(), QStringLiteral("first"));

  // A frame-based file waits in the second window's frame-files panel.
  SourceFpsSettings() = {};
  SourceFpsSettings().SrcFPSStr = QStringLiteral("25");
  secondImport->LoadChapterFile(text("cuts.txt", "0 I\n1500 I -1\n"));
  EXPECT_EQ(calls, QStringList{"second:ShowNewFrameFiles(0)"});
  SourceFPS().Clear();
  SourceFpsSettings() = {};

  // With the tags editor active, tags go to the second window's tags loader.
  calls.clear();
  SetActiveEditor(&second, aeMTTags);
  secondImport->RunTagsLoader({a}, true);
  EXPECT_EQ(calls, QStringList{"second:LoadTagsFiles(" + a + ",1)"});

  // Only the first window serves the multiple-chapters tool: a drop routine for it is there in
  // the first window, not in the second.
  EXPECT_FALSE(UnservedDropRoutines(window()).contains("MultiChapsSetMovieDurationFromFile"));
  EXPECT_TRUE(UnservedDropRoutines(second).contains("MultiChapsSetMovieDurationFromFile"));
}

TEST_F(FileImportTest, ListCaptionsAndSuggestedNames) {
  TSimpleChaps title;
  title.FormatCode = ChapterFormat::DvdTitle;
  title.FileName = "/disc/VIDEO_TS/VTS_02_0.IFO";
  title.TitleName = "Title 3";
  title.AddChapter()->StartNs = 0;
  editor().LoadFromSimpleChaps(title, false);
  EXPECT_EQ(pageCaptions().last(), "VTS_02_0.IFO - Title 3");
  EXPECT_EQ(editor().SuggestFileName(current()), "VTS_02_0.xml");
  WindowOptions().UserTabNaming = true;
  editor().LoadFromSimpleChaps(title, false);
  EXPECT_EQ(pageCaptions().last(), "Tab 2");
  WindowOptions().UserTabNaming = false;

  const struct {
    const char *caption;
    const char *suggested;
  } cases[] = {{"movie.mkv", "movie.mkv"}, {"film.webm", "film.webm"}, {"list.txt", "list.xml"},
               {"plain", "plain.xml"},     {"a:b?*.txt", "ab.xml"},    {"", ""}};
  for (const auto &c : cases) {
    current()->SetCaption(c.caption);
    EXPECT_EQ(editor().SuggestFileName(current()), c.suggested) << c.caption;
  }
}

// A playlist from the command line with the load-at-once option: it opens in one tab, and the
// panel that shows it afterwards asks before it would open an identical second one.
TEST_F(FileImportTest, APlaylistLoadedAtOnceIsNotLoadedAgainUnasked) {
  CreateAuxiliaryWindow(&window());
  DiscFilesSettings() = TDiscFilesSettings();
  DiscFilesSettings().AutoLoadOption = 2;
  MplsItem item;
  item.out = 1800 * 45000;
  std::vector<MplsMark> marks;
  for (uint32_t c = 0; c < 4; ++c) marks.push_back({1, 0, c * 450 * 45000});
  const QString playlist = homeFile(QStringLiteral("00800.mpls"));
  writeFile(playlist, writeMpls({item}, marks));
  fileImport().LoadCommandLineFiles({playlist});
  ASSERT_EQ(editor().TabCount(), 1);
  EXPECT_TRUE(dialogs().shown.isEmpty());

  // The user's "Load selected" meets a question (answered not to load again).
  auto *panel = Frm_DFF->DiscFiles();
  panel->BlurayView()->setCurrentIndex(panel->BlurayView()->model()->index(0, 0));
  panel->LoadSelectedClick();
  EXPECT_EQ(editor().TabCount(), 1);
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_EQ(dialogs().shown.front().text, GetDlgText(Dlg::LoadedLoadAgain).arg(QStringLiteral("00800.mpls")));
  DiscFilesSettings() = TDiscFilesSettings();
  delete Frm_DFF.data();
}

// A playlist that cannot be read, opened alone, says why; no empty panel is shown for it, and
// with exit-after-load nothing is silently dropped.
TEST_F(FileImportTest, ADamagedPlaylistSaysWhyItWasNotOpened) {
  CreateAuxiliaryWindow(&window());
  for (const bool autoExit : {false, true}) {
    SCOPED_TRACE(autoExit ? "exit after load" : "panel stays");
    DiscFilesSettings() = TDiscFilesSettings();
    DiscFilesSettings().AutoExit = autoExit;
    MplsItem item;
    item.out = 1800 * 45000;
    const QString playlist = homeFile(QStringLiteral("00801.mpls"));
    writeFile(playlist, writeMpls({item}, {{1, 0, 0}, {1, 0, 600 * 45000}}).left(60));
    dialogs().shown.clear();
    dialogs().modalDialogs = 0;
    fileImport().LoadCommandLineFiles({playlist});
    EXPECT_EQ(editor().TabCount(), 0);
    ASSERT_EQ(dialogs().shown.size(), 1);
    EXPECT_TRUE(dialogs().shown[0].text.contains("00801.mpls\n")) << dialogs().shown[0].text.toStdString();
    EXPECT_EQ(dialogs().modalDialogs, 0);
  }
  DiscFilesSettings() = TDiscFilesSettings();
  delete Frm_DFF.data();
}

// Frame-based files from the import wait in the frame-files panel for their rate; loaded, they
// open in a tab at that rate. With the direct-load option they open at once.
TEST_F(FileImportTest, FrameBasedFilesWaitInTheirPanelUntilLoadedAtTheirRate) {
  CreateAuxiliaryWindow(&window());
  SourceFpsSettings() = {};
  SourceFpsSettings().SrcFPSStr = QStringLiteral("25");
  const QString cells = text("cuts.txt", "0 I\n1500 I -1\n");
  const QString ogm = text("ogm.txt", "CHAPTER01=00:00:00.000\nCHAPTER01NAME=Intro\n");
  fileImport().LoadCommandLineFiles({cells, ogm});
  awaitLoaderRuns();
  // The panel was shown (and closed by the test's dialog service) with the waiting file.
  ASSERT_EQ(SourceFPS().Count(), 1);
  EXPECT_EQ(editor().TabCount(), 1);
  ASSERT_EQ(Frm_DFF->FrameFiles()->Model()->rowCount(), 1);
  Frm_DFF->FrameFiles()->AllClick();
  EXPECT_TRUE(SourceFPS().IsEmpty());
  ASSERT_EQ(editor().TabCount(), 2);
  EXPECT_EQ(current()->Chapters->AtomOfPath({0, 1})->StartNs, 60 * 1000000000LL);

  SourceFpsSettings().DirectLoad = true;
  fileImport().LoadCommandLineFiles({cells});
  EXPECT_EQ(editor().TabCount(), 3);
  EXPECT_TRUE(SourceFPS().IsEmpty());
  SourceFpsSettings() = {};
  delete Frm_DFF.data();
}

}  // namespace
}  // namespace quillon::test
