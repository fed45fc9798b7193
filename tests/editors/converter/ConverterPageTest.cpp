// The converter page in the offscreen window, driven through its controls: conversions against
// the converter's goldens, edited names surviving a rate change, Matroska editions, the
// direct-save batch, shared ownership of the source lists, and files mkvmerge accepts.
#include "editors/converter/ConverterGridModel.h"
#include "editors/converter/ConverterPage.h"
#include "headless/import/ChapterImport.h"
#include "headless/import/RecordingLoadTarget.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "model/matroska/MatroskaReader.h"
#include "services/editors/converter/ConverterSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellDispatch.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/MainWindow.h"
#include "support/ConverterGoldens.h"
#include "support/FixturePage.h"
#include "support/InterfaceLanguageScope.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QTest>

#include <deque>
#include <utility>

namespace quillon::test {
namespace {

class RecordingDialogs : public DialogService {
public:
  int showMessage(const TMessageDialog &dialog) override {
    shown.append(dialog);
    return answer;
  }
  QStringList showFileDialog(const TFileDialogRequest &request) override {
    requests.append(request);
    if (answers.empty())
      return {};
    QStringList answer{answers.front()};
    answers.pop_front();
    return answer;
  }
  QList<TMessageDialog> shown;
  QList<TFileDialogRequest> requests;
  std::deque<QString> answers;
  int answer = mrOk;  // of every message box
};

constexpr int64_t kSecond = 1000000000;

class ConverterPageTest : public QuillonHomeTest {
protected:
  void SetUp() override {
    QuillonHomeTest::SetUp();
    ResetSharedState();
    ResetLanguageState();
    ConverterSettings() = {};
    auto dialogs = std::make_unique<RecordingDialogs>();
    m_dialogs = dialogs.get();
    SetDialogService(std::move(dialogs));
    m_window = std::make_unique<TFrm_uvo>(ProgramWindowState());
    m_window->resize(990, 620);
    SetMainWindow(m_window.get());
    CreateXBar(m_window.get());
    m_page = std::make_unique<TConverter>(m_window.get(), std::as_const(WindowOptions()));
    ActivateEditorPage(MainWindow, aeConverter);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
  }
  void TearDown() override {
    m_page.reset();
    SetMainWindow(nullptr);
    m_window.reset();
    SetDialogService(nullptr);
    ConverterSettings() = {};
    ResetSharedState();
    QuillonHomeTest::TearDown();
  }

  // The stored settings put on the page, as the settings reader does at start-up.
  void applySettings(const std::function<void(TConverterSettings &)> &change = {}) {
    if (change)
      change(ConverterSettings());
    page().ApplySettings();
  }
  template <class T>
  T *comp(const char *name) {
    return m_window->comp<T>(QLatin1String(name));
  }
  void chooseFormat(int code) {
    comp<QComboBox>("CoB_qN_Convert_OutFormat")->setCurrentIndex(ConverterFormatIndex(code));
  }
  void typeInto(QLineEdit *edit, const QString &text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  void typeRate(const char *box, const QString &text) { typeInto(comp<QComboBox>(box)->lineEdit(), text); }
  void typeInEdit(const char *labeledEdit, const QString &text) {
    typeInto(comp<TLabeledEdit>(labeledEdit)->edit(), text);
  }
  QString cell(int row, int column) const {
    const QAbstractItemModel *model = m_page->Grid()->model();
    return model->data(model->index(row, column)).toString();
  }
  // Edits a grid cell as a user does: the cell's editor, the text, Return.
  void editCell(int row, int column, const QString &text) {
    QTableView *grid = m_page->Grid();
    const QModelIndex index = grid->model()->index(row, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate commits through a queued call
  }
  // A check box takes clicks on its box and caption only, not on the rest of its row.
  void clickBox(const char *name) {
    auto *box = comp<QCheckBox>(name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  // Save as through the file bar's button, answering the dialog with `fileName`.
  QByteArray saveAs(const QString &fileName) {
    m_dialogs->answers.push_back(fileName);
    QTest::mouseClick(comp<TSpeedButton>("SpB_qN_FiBa_Files_save_as"), Qt::LeftButton);
    return readFile(fileName);
  }
  std::shared_ptr<TSimpleChaps> goldenSource() {
    auto list = std::make_shared<TSimpleChaps>();
    fillConverterSource(*list);
    list->FileName = homeFile("film.txt");
    list->Fps = 25;
    list->FpsText = "25";
    return list;
  }
  // A list read from an OGM chapter file by the import's reader.
  std::shared_ptr<TSimpleChaps> readOgm(const QString &fileName, const QByteArray &text) {
    writeFile(fileName, text);
    auto list = std::make_shared<TSimpleChaps>();
    list->FileName = fileName;
    TLoadSystem loader;
    EXPECT_EQ(loader.LoadSimpleChapterFile(*list), 0);
    return list;
  }
  // A Matroska file's editions handed over by the import as it does with the converter active.
  void loadEditions(const QString &file) {
    TMatroska_Parser parser(file, 0x01);
    auto target = std::make_shared<test::TRecordingLoadTarget>();
    target->editor = aeConverter;
    TLoadSystem loader(target);
    QString error;
    ASSERT_EQ(loader.LoadMatroskaEditionsAsLists(file, false, error, parser), 0) << error.toStdString();
    for (test::TRecordingLoadTarget::Handed &h : target->handed)
      EditorsOf(MainWindow)
          .Find<TChapterListConverter>(aeConverter)
          ->AddEditionList(std::shared_ptr<TSimpleChaps>(std::move(h.list)), h.firstOfSeveral, h.selectLast);
  }
  QString makeMovieWithEditions(const QString &name) {
    writeFile(
        homeFile("c.xml"),
        "<?xml version=\"1.0\"?>\n<Chapters>\n"
        "<EditionEntry><ChapterAtom><ChapterTimeStart>00:00:01.000000000</ChapterTimeStart>"
        "<ChapterDisplay><ChapterString>One</ChapterString></ChapterDisplay></ChapterAtom></EditionEntry>\n"
        "<EditionEntry><EditionFlagOrdered>1</EditionFlagOrdered>"
        "<ChapterAtom><ChapterTimeStart>00:00:02.000000000</ChapterTimeStart>"
        "<ChapterTimeEnd>00:00:03.000000000</ChapterTimeEnd>"
        "<ChapterDisplay><ChapterString>Two</ChapterString></ChapterDisplay></ChapterAtom>"
        "<ChapterAtom><ChapterTimeStart>00:00:03.000000000</ChapterTimeStart>"
        "<ChapterTimeEnd>00:00:04.000000000</ChapterTimeEnd>"
        "<ChapterDisplay><ChapterString>Three</ChapterString></ChapterDisplay></ChapterAtom>"
        "</EditionEntry>\n</Chapters>\n");
    return makeMatroskaFile(homeFile(name), {{"--chapters", homeFile("c.xml")}});
  }

  TConverter &page() { return *m_page; }
  RecordingDialogs &dialogs() { return *m_dialogs; }

private:
  std::unique_ptr<TFrm_uvo> m_window;
  std::unique_ptr<TConverter> m_page;
  RecordingDialogs *m_dialogs = nullptr;
};

TEST_F(ConverterPageTest, EveryFormatAndRateChangeAsTheGoldensSay) {
  applySettings();
  page().Clock = converterGoldenClock;
  page().AddSimpleChaps(goldenSource(), false, false);
  // The list's own rate is shown as the source rate.
  EXPECT_EQ(comp<QComboBox>("CoB_qN_Convert_InFPS")->currentText(), "25");
  typeRate("CoB_qN_Convert_OutFPS", "25");
  typeInEdit("LaE_qN_Convert_Out_Cue_AlbumTitle", "Album");
  typeInEdit("LaE_qN_Convert_Out_Cue_Audio", "a.wav");
  for (const ConverterGolden &golden : converterGoldens()) {
    SCOPED_TRACE(golden.code);
    chooseFormat(golden.code);
    EXPECT_EQ(comp<QWidget>("Pan_qN_Convert_Out_Cue")->isVisible(), golden.code == ChapterFormat::Cue);
    EXPECT_EQ(saveAs(homeFile(QStringLiteral("out%1").arg(golden.code))), golden.expected);
  }
  EXPECT_EQ(dialogs().requests.size(), qsizetype(converterGoldens().size()));
  EXPECT_EQ(dialogs().requests.constLast().initialDir, home() + "/");

  // A chapter at 10 s of a 25 fps source, written for 24000/1001 and back.
  auto tenSeconds = std::make_shared<TSimpleChaps>();
  tenSeconds->FileName = homeFile("ten.txt");
  tenSeconds->AddChapter()->StartNs = 10 * kSecond;
  const struct {
    const char *source, *target;
    int code;
    const char *time;
  } rates[] = {{"25", "24000/1001", ChapterFormat::Ogm, "00:00:10.427"},
               {"25", "24000/1001", ChapterFormat::Celltimes, "250"},
               {"25", "24000/1001", ChapterFormat::ScenaristSd, "00:00:10;10"},
               {"24000/1001", "25", ChapterFormat::Ogm, "00:00:09.590"},
               {"24000/1001", "23,976", ChapterFormat::Ogm, "00:00:10.000"},
               {"25", "25", ChapterFormat::Cue, "00:10:00"}};
  page().AddSimpleChaps(tenSeconds, false, false);
  for (const auto &rate : rates) {
    SCOPED_TRACE(std::string(rate.source) + " -> " + rate.target);
    typeRate("CoB_qN_Convert_InFPS", rate.source);
    typeRate("CoB_qN_Convert_OutFPS", rate.target);
    chooseFormat(rate.code);
    EXPECT_EQ(cell(0, 0), rate.time);
  }
  // A text that is no rate colours the box and keeps the rate in force.
  QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(comp<QComboBox>("CoB_qN_Convert_OutFPS"), &left);
  typeRate("CoB_qN_Convert_OutFPS", "fast");
  EXPECT_EQ(cell(0, 0), "00:10:00");
  EXPECT_EQ(ConverterSettings().TargetFPS, "25");
}

// A rate typed into a box with the focus, key by key, is the rate typed: "25" is not
// 25000/1001 and "24" not 24000/1001, and Enter adds nothing to the list.
TEST_F(ConverterPageTest, TypedRatesMeanWhatWasTyped) {
  applySettings([](TConverterSettings &s) { s.OutFormat = ChapterFormat::Ogm; });
  auto tenSeconds = std::make_shared<TSimpleChaps>();
  tenSeconds->FileName = homeFile("ten.txt");
  tenSeconds->AddChapter()->StartNs = 10 * kSecond;
  page().AddSimpleChaps(tenSeconds, false, false);
  const struct {
    const char *source, *target, *time;
  } rates[] = {{"25", "24000/1001", "00:00:10.427"}, {"24", "24000/1001", "00:00:10.010"}};
  for (const auto &rate : rates) {
    SCOPED_TRACE(rate.source);
    for (const auto &[box, text] :
         {std::pair{"CoB_qN_Convert_InFPS", rate.source}, std::pair{"CoB_qN_Convert_OutFPS", rate.target}}) {
      QComboBox *combo = comp<QComboBox>(box);
      combo->lineEdit()->setFocus();
      typeRate(box, QString::fromLatin1(text));
      QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
      EXPECT_EQ(combo->currentText(), QString::fromLatin1(text));
      EXPECT_EQ(combo->count(), int(StandardFrameRates.size()));
    }
    EXPECT_EQ(cell(0, 0), rate.time);
    EXPECT_EQ(ConverterSettings().SourceFPS, rate.source);
  }
}

TEST_F(ConverterPageTest, EditedNamesSurviveRateAndFormatChanges) {
  applySettings([](TConverterSettings &s) {
    s.OutFormat = ChapterFormat::Ogm;
    s.SourceFPS = "25";
    s.TargetFPS = "25";
  });
  page().AddSimpleChaps(goldenSource(), false, false);
  editCell(1, 1, "Renamed");
  typeRate("CoB_qN_Convert_OutFPS", "24000/1001");
  EXPECT_EQ(cell(1, 1), "Renamed");
  EXPECT_EQ(cell(1, 0), "00:01:34.365");
  chooseFormat(ChapterFormat::Cue);
  editCell(2, 2, "Band");
  typeInEdit("LaE_qN_Convert_Out_Cue_Performer", "Main");
  QTest::mouseClick(comp<TSpeedButton>("SpB_qN_Convert_Out_Cue_Performer"), Qt::LeftButton);
  EXPECT_EQ(cell(2, 2), "Main");
  chooseFormat(ChapterFormat::Ogm);
  const QByteArray saved = saveAs(homeFile("renamed.txt"));
  EXPECT_TRUE(saved.contains("CHAPTER02=00:01:34.365\r\nCHAPTER02NAME=Renamed\r\n")) << saved.toStdString();
  EXPECT_TRUE(page().CanNameChapters());
  chooseFormat(ChapterFormat::Celltimes);
  EXPECT_FALSE(page().CanNameChapters());

  // A new source starts from its own names.
  page().AddSimpleChaps(goldenSource(), false, false);
  EXPECT_EQ(cell(1, 1), QString::fromUtf8("\xC3\x84rger im Paradies"));
}

TEST_F(ConverterPageTest, EditionsOfAMatroskaFileAndTheDirectSaveBatch) {
  applySettings([](TConverterSettings &s) { s.OutFormat = ChapterFormat::Ogm; });
  const QString movie = makeMovieWithEditions("Movie.mkv");
  loadEditions(movie);
  auto *editions = comp<QComboBox>("CoB_qN_Convert_XML_Editions");
  ASSERT_EQ(editions->count(), 2);
  EXPECT_EQ(editions->itemText(0), "1. Edition 1 Chapters");
  EXPECT_EQ(editions->itemText(1), "2. Edition 2 Chapters");
  EXPECT_EQ(editions->currentIndex(), 0);
  EXPECT_EQ(comp<QLabel>("Lbl_qN_Converter_FilePath")->text(), movie);
  EXPECT_EQ(cell(0, 1), "One");
  // The first edition is not ordered: start times only.
  EXPECT_FALSE(comp<QRadioButton>("RaB_qN_Convert_XML_End")->isEnabled());
  editions->setCurrentIndex(1);
  EXPECT_EQ(page().GridModel()->rowCount(), 2);
  ASSERT_TRUE(comp<QRadioButton>("RaB_qN_Convert_XML_End")->isEnabled());
  QTest::mouseClick(comp<QRadioButton>("RaB_qN_Convert_XML_End"), Qt::LeftButton);
  EXPECT_EQ(cell(0, 0), "00:00:03.000");

  // Direct save: every list that arrives is saved beside its source under the default name.
  clickBox("ChB_qN_Convert_DirectSave");
  EXPECT_TRUE(ConverterSettings().DirectSave);
  const QString second = makeMovieWithEditions("Second.mkv");
  loadEditions(second);
  const auto ogm = readOgm(homeFile("Notes.txt"), "CHAPTER01=00:00:05.000\r\nCHAPTER01NAME=Five\r\n");
  EXPECT_TRUE(EditorsOf(MainWindow).Find<TChapterListTarget>(aeConverter)->LoadChapterList(ogm, false));
  EXPECT_EQ(readFile(second + ".OGG_OGM(1).txt"), "CHAPTER01=00:00:01.000\r\nCHAPTER01NAME=One\r\n");
  EXPECT_EQ(
      readFile(second + ".OGG_OGM(2).txt"),
      "CHAPTER01=00:00:02.000\r\nCHAPTER01NAME=Two\r\nCHAPTER02=00:00:03.000\r\nCHAPTER02NAME=Three\r\n");
  EXPECT_EQ(readFile(homeFile("Notes.txt.OGG_OGM.txt")), "CHAPTER01=00:00:05.000\r\nCHAPTER01NAME=Five\r\n");
  EXPECT_FALSE(QFileInfo::exists(movie + ".OGG_OGM(1).txt"));
  EXPECT_TRUE(ogm->ErrorText.isEmpty());

  // A source that cannot be written beside goes to the alternate folder; a failure comes back
  // as the list's error text for the import to report.
  const QString out = homeFile("out");
  QDir().mkpath(out);
  typeInEdit("LaE_qN_Convert_OutFolder", out);
  clickBox("ChB_qN_Convert_OutFolderUseAlways");
  EXPECT_TRUE(
      EditorsOf(MainWindow)
          .Find<TChapterListTarget>(aeConverter)
          ->LoadChapterList(readOgm(homeFile("More.txt"), "CHAPTER01=00:00:06.000\r\nCHAPTER01NAME=Six\r\n"),
                            false));
  EXPECT_TRUE(QFileInfo::exists(out + "/More.txt.OGG_OGM.txt"));
  typeInEdit("LaE_qN_Convert_OutFolder", homeFile("missing/deeper"));
  auto lost = readOgm(homeFile("Lost.txt"), "CHAPTER01=00:00:07.000\r\nCHAPTER01NAME=Seven\r\n");
  EXPECT_FALSE(EditorsOf(MainWindow).Find<TChapterListTarget>(aeConverter)->LoadChapterList(lost, false));
  // The error names the file that could not be written.
  EXPECT_TRUE(lost->ErrorText.contains("Cannot write file \"" +
                                       homeFile("missing/deeper/Lost.txt.OGG_OGM.txt") + "\": "))
      << lost->ErrorText.toStdString();
}

// The page shares its lists with whoever handed them over: the frame-based files panel keeps
// its entries when "remove after load" is off. Replacing or dropping a list on either side must
// leave the other's list whole (under the sanitizers, a double free or a use after free fails).
TEST_F(ConverterPageTest, ListsHeldElsewhereStayWhole) {
  applySettings([](TConverterSettings &s) { s.OutFormat = ChapterFormat::Ogm; });
  auto panelEntry = goldenSource();
  page().AddSimpleChaps(panelEntry, false, false);
  page().AddSimpleChaps(goldenSource(), false, false);
  EXPECT_EQ(panelEntry->Count(), 3);  // replaced, not emptied
  page().AddSimpleChaps(panelEntry, false, false);
  panelEntry.reset();  // the panel is cleared; the page still shows the list
  EXPECT_EQ(page().CurrentSource->Count(), 3);
  EXPECT_EQ(saveAs(homeFile("kept.txt")).count("CHAPTER"), 6);
}

TEST_F(ConverterPageTest, OptionsGoIntoTheSettingsAsTyped) {
  applySettings([](TConverterSettings &s) {
    s.OutFormat = ChapterFormat::Celltimes;
    s.CuePreGap = 1;
    s.CuePreGapTime = 500;
  });
  EXPECT_EQ(comp<QComboBox>("CoB_qN_Convert_OutFormat")->currentText(), "Celltimes (txt)");
  EXPECT_TRUE(page().Grid()->isColumnHidden(1));
  EXPECT_EQ(comp<QCheckBox>("ChB_qN_Convert_Out_Cue_Pregap")->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(comp<QSpinBox>("SpE_qN_Convert_Out_Cue_Pregap")->value(), 2);

  // The folder gets its separator, typing goes on in front of it.
  QLineEdit *folder = comp<TLabeledEdit>("LaE_qN_Convert_OutFolder")->edit();
  typeInto(folder, homeFile("a"));
  EXPECT_EQ(folder->text(), homeFile("a") + "/");
  EXPECT_EQ(folder->cursorPosition(), folder->text().size() - 1);
  QTest::keyClicks(folder, "b");
  EXPECT_EQ(ConverterSettings().OutFolder, homeFile("ab") + "/");

  chooseFormat(ChapterFormat::ScenaristBd);
  clickBox("ChB_qN_Convert_FPS_IgnoreFirstChap");
  EXPECT_EQ(ConverterSettings().OutFormat, ChapterFormat::ScenaristBd);
  EXPECT_TRUE(ConverterSettings().IgnoreFirstChap);
}

TEST_F(ConverterPageTest, MkvmergeTakesTheSavedCueSheetAndOgmFile) {
  applySettings([](TConverterSettings &s) {
    s.OutFormat = ChapterFormat::Cue;
    s.SourceFPS = "25";
    s.TargetFPS = "25";
  });
  page().AddSimpleChaps(goldenSource(), false, false);
  typeInEdit("LaE_qN_Convert_Out_Cue_Audio", "a.wav");
  QTest::mouseClick(comp<TSpeedButton>("SpB_qN_FiBa_Files_save"), Qt::LeftButton);
  // The message says which file was written.
  EXPECT_TRUE(comp<TStatusBar>("StB_uvo")->panelText().endsWith(
      QDir::toNativeSeparators(homeFile("film.txt.CueSheet.cue"))))
      << comp<TStatusBar>("StB_uvo")->panelText().toStdString();
  chooseFormat(ChapterFormat::Ogm);
  QTest::mouseClick(comp<TSpeedButton>("SpB_qN_FiBa_Files_save"), Qt::LeftButton);
  for (const char *name : {"film.txt.CueSheet.cue", "film.txt.OGG_OGM.txt"}) {
    SCOPED_TRACE(name);
    QByteArray message;
    const auto chapters = mkvmergeReadsChapters(homeFile(name), &message);
    ASSERT_TRUE(chapters.has_value()) << message.toStdString();
    EXPECT_TRUE(chapters->contains("<ChapterTimeStart>00:01:30.500000000</ChapterTimeStart>") ||
                chapters->contains("<ChapterTimeStart>00:01:30.506666666</ChapterTimeStart>"))
        << chapters->toStdString();
  }
}

// Every way the page writes a CUE sheet (Save under the default name, Save as, the direct save
// of each edition that arrives) opens a track before the first INDEX line: for an edition whose
// first chapter is hidden with its sub-chapters kept, and for "The first chapter is ignored
// during the FPS change" on a first chapter with sub-chapters. mkvmerge takes every sheet.
TEST_F(ConverterPageTest, EveryCueSheetSavedBeginsWithATrack) {
  applySettings([](TConverterSettings &s) {
    s.OutFormat = ChapterFormat::Cue;
    s.SourceFPS = "25";
    s.TargetFPS = "25";
  });
  typeInEdit("LaE_qN_Convert_Out_Cue_Audio", "a.wav");
  const auto atom = [](const char *start, const char *name, const char *more = "") {
    return QStringLiteral(
               "<ChapterAtom><ChapterTimeStart>%1</ChapterTimeStart>%3<ChapterDisplay>"
               "<ChapterString>%2</ChapterString></ChapterDisplay>")
        .arg(QLatin1String(start), QLatin1String(name), QLatin1String(more));
  };
  const QString end = QStringLiteral("</ChapterAtom>");
  writeFile(homeFile("c.xml"), ("<?xml version=\"1.0\"?>\n<Chapters>\n<EditionEntry>" +
                                atom("00:00:00.000", "Part", "<ChapterFlagHidden>1</ChapterFlagHidden>") +
                                atom("00:00:00.000", "Opening") + end + atom("00:00:01.000", "Theme") + end +
                                end + atom("00:00:02.000", "Second") + end +
                                "</EditionEntry>\n<EditionEntry>" + atom("00:00:00.000", "Part") +
                                atom("00:00:00.500", "Opening") + end + atom("00:00:01.000", "Theme") + end +
                                end + atom("00:00:02.000", "Second") + end + "</EditionEntry>\n</Chapters>\n")
                                   .toUtf8());
  const auto expectTrackFirst = [](const QString &file, const QByteArray &firstTitle) {
    SCOPED_TRACE(file.toStdString());
    const QByteArray sheet = readFile(file);
    const qsizetype track = sheet.indexOf("\tTRACK ");
    ASSERT_GE(track, 0) << sheet.toStdString();
    EXPECT_LT(track, sheet.indexOf("\t\tINDEX ")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("\t\tTITLE \"" + firstTitle + "\"")) << sheet.toStdString();
    QByteArray message;
    const std::optional<QByteArray> read = mkvmergeReadsChapters(file, &message);
    ASSERT_TRUE(read.has_value()) << message.toStdString() << sheet.toStdString();
    EXPECT_TRUE(read->contains(firstTitle)) << read->toStdString();
  };

  const QString movie = makeMatroskaFile(homeFile("Movie.mkv"), {{"--chapters", homeFile("c.xml")}});
  loadEditions(movie);
  ASSERT_EQ(cell(0, 1), "Opening");
  QTest::mouseClick(comp<TSpeedButton>("SpB_qN_FiBa_Files_save"), Qt::LeftButton);
  expectTrackFirst(movie + ".CueSheet(1).cue", "Opening");

  // The box counts from the next conversion on.
  clickBox("ChB_qN_Convert_FPS_IgnoreFirstChap");
  comp<QComboBox>("CoB_qN_Convert_XML_Editions")->setCurrentIndex(1);
  ASSERT_EQ(cell(0, 1), "Opening");
  saveAs(homeFile("second.cue"));
  expectTrackFirst(homeFile("second.cue"), "Opening");

  clickBox("ChB_qN_Convert_DirectSave");
  const QString other = makeMatroskaFile(homeFile("Other.mkv"), {{"--chapters", homeFile("c.xml")}});
  loadEditions(other);
  expectTrackFirst(other + ".CueSheet(1).cue", "Theme");  // the first one's sub-chapter is ignored
  expectTrackFirst(other + ".CueSheet(2).cue", "Opening");
}

// Save and the direct save write under a name nobody chose (beside the source, or in the
// alternate folder): a file already there is replaced only after the question the save dialogs
// ask, while "Warn before overwriting files" is on. Refused, nothing is written and the save is
// reported as not made. Save as asks once, in its dialog.
TEST_F(ConverterPageTest, ADefaultNameReplacesAFileOnlyAfterTheOverwriteQuestion) {
  struct Case {
    const char *name;
    bool alternateFolder;  // the alternate folder is always used
    bool directSave;       // saved as it is loaded, else by the file bar's Save
    bool warn;             // "Warn before overwriting files"
    int answer;
    bool asked;
    bool replaced;
  };
  const Case cases[] = {
      {"Save beside the source, refused", false, false, true, mrCancel, true, false},
      {"Save beside the source, allowed", false, false, true, mrOk, true, true},
      {"Save into the alternate folder, refused", true, false, true, mrCancel, true, false},
      {"direct save beside the source, refused", false, true, true, mrCancel, true, false},
      {"direct save into the alternate folder, refused", true, true, true, mrCancel, true, false},
      {"direct save into the alternate folder, allowed", true, true, true, mrOk, true, true},
      {"Save without the warning", false, false, false, mrCancel, false, true},
      {"direct save without the warning", true, true, false, mrCancel, false, true},
  };
  const QByteArray converted = "CHAPTER01=00:00:05.000\r\nCHAPTER01NAME=Five\r\n";
  const QString out = homeFile("out");
  ASSERT_TRUE(QDir().mkpath(out));
  applySettings([](TConverterSettings &s) { s.OutFormat = ChapterFormat::Ogm; });
  typeInEdit("LaE_qN_Convert_OutFolder", out);
  // The options as the user sets them on the page.
  const auto setBox = [this](const char *name, bool checked) {
    if (comp<QCheckBox>(name)->isChecked() != checked)
      clickBox(name);
    ASSERT_EQ(comp<QCheckBox>(name)->isChecked(), checked);
  };
  InterfaceLanguageScope language;
  int number = 0;
  for (const char *code : {"en", "de", "it"}) {
    ASSERT_TRUE(language.Switch(QLatin1String(code)));
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(code) + ": " + c.name);
      setBox("ChB_qN_Convert_DirectSave", c.directSave);
      setBox("ChB_qN_Convert_OutFolderUseAlways", c.alternateFolder);
      WindowOptions().WarningOverrideFile = c.warn;
      const QString source = homeFile(QStringLiteral("film%1.txt").arg(++number));
      const QString target =
          (c.alternateFolder ? out + "/" + QFileInfo(source).fileName() : source) + ".OGG_OGM.txt";
      writeFile(target, "kept");
      dialogs().shown.clear();
      dialogs().answer = c.answer;
      const auto list = readOgm(source, converted);
      EditorsOf(MainWindow).Find<TChapterListTarget>(aeConverter)->LoadChapterList(list, false);
      if (!c.directSave)
        QTest::mouseClick(comp<TSpeedButton>("SpB_qN_FiBa_Files_save"), Qt::LeftButton);
      ASSERT_EQ(dialogs().shown.size(), c.asked ? 1 : 0);
      if (c.asked) {
        EXPECT_EQ(dialogs().shown[0].caption, GetDlgText(Dlg::OverwriteFile));
        EXPECT_TRUE(dialogs().shown[0].text.startsWith(GetDlgText(Dlg::FileAlreadyExists)));
        EXPECT_TRUE(dialogs().shown[0].text.contains(QDir::toNativeSeparators(target)))
            << dialogs().shown[0].text.toStdString();
      }
      EXPECT_EQ(readFile(target), c.replaced ? converted : QByteArray("kept"));
      // A file kept is no failure, but nothing was saved: the list says so to whoever loaded it,
      // Save in the status bar.
      const QString kept = GetDlgText(Dlg::ConvertedChaptersNotSaved)
                               .arg(GetDlgText(Dlg::ExistingFileKept).arg(QDir::toNativeSeparators(target)));
      EXPECT_EQ(list->ErrorText, c.directSave && !c.replaced ? kept : QString());
      const QString status = comp<TStatusBar>("StB_uvo")->panelText();
      if (!c.directSave) {
        EXPECT_EQ(status.contains(GetDlgText(Dlg::ChapterFileSuccessfullySaved)), c.replaced)
            << status.toStdString();
        if (!c.replaced) {
          EXPECT_EQ(status, kept);
        }
      }
      comp<TStatusBar>("StB_uvo")->setPanelText({});
    }
  }

  // A name chosen in the save dialog was confirmed there: the page asks nothing more.
  ASSERT_TRUE(language.Switch(QStringLiteral("en")));
  setBox("ChB_qN_Convert_DirectSave", false);
  WindowOptions().WarningOverrideFile = true;
  dialogs().answer = mrOk;
  const QString chosen = homeFile("chosen.txt");
  writeFile(chosen, "kept");
  dialogs().shown.clear();
  EXPECT_EQ(saveAs(chosen), converted);
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_EQ(dialogs().shown[0].caption, GetDlgText(Dlg::OverwriteFile));
}

// Entering an option shows its help in the status bar; a labelled edit's label shows the help of
// its edit.
TEST_F(ConverterPageTest, HelpTextsOnEnteringTheOptions) {
  WindowOptions().ShowHelpStB = true;
  struct Case {
    const char *control;
    bool label;
    QString help;
  };
  const Case cases[] = {
      {"ChB_qN_Convert_DirectSave", false, GetHlpText(Hlp::ConvertedFilesOnlySavedImmediately)},
      {"LaE_qN_Convert_OutFolder", true, GetHlpText(Hlp::SelectAlternateFolderSaveConverted)},
      {"SpB_qN_Convert_OutFolder", false, GetHlpText(Hlp::SelectAlternateFolderSaveConverted)},
      {"ChB_qN_Convert_OutFolderUseAlways", false, GetHlpText(Hlp::ConvertedFilesAutomatically)},
      {"SpB_qN_Convert_Out_Cue_Audio", false, GetDlgText(Dlg::LoadWavFile)},
      {"SpB_qN_Convert_Out_Cue_Performer", false, GetHlpText(Hlp::UseMainPerformerAllTracks)},
      {"ChB_qN_Convert_Out_Cue_Pregap", false, GetHlpText(Hlp::PregapAppliedAllIndexesOnly)},
      {"SpB_qN_Convert_Out_Cue_AlbumTitleFavs", false, GetCmpText(Cmp::OpenTextFavorites)},
      {"SpB_qN_Convert_Out_Cue_PerformerFavs", false, GetCmpText(Cmp::OpenTextFavorites)},
      {"ChB_qN_Convert_FPS_IgnoreFirstChap", false, GetHlpText(Hlp::FirstChapterIgnoredDuringFps)},
  };
  auto *status = comp<TStatusBar>("StB_uvo");
  ASSERT_NE(status, nullptr);
  for (const Case &c : cases) {
    QWidget *control = comp<QWidget>(c.control);
    ASSERT_NE(control, nullptr) << c.control;
    if (c.label)
      control = qobject_cast<TLabeledEdit *>(control)->editLabel();
    status->setPanelText(QString());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(control, &enter);
    EXPECT_EQ(status->panelText(), c.help) << c.control;
  }
}

}  // namespace
}  // namespace quillon::test
