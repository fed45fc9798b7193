// Every route that saves the converter's list in the started window says what it did: the file
// bar's Save, Ctrl+S, and the save right after loading ("Loaded files are immediately converted
// and saved"), each with a file written, a full disk, an alternate folder that does not exist
// and a declined overwrite. A save that wrote nothing is never reported as one that did.
#include "editors/converter/ConverterPage.h"
#include "editors/import/FileImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/ChapterFormatTable.h"
#include "services/editors/converter/ConverterCore.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "support/FixturePage.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTest>

#include <optional>

namespace quillon::test {
namespace {

// Runs the converter page through a 3 by 4 table of save routes and outcomes, twelve cases in one
// started window. The helpers work the real widgets by object name, and the test loop sets each
// case up, triggers one save, then compares the target file, the dialogs shown and the status bar.
// Because the cases share the window, its boxes and the dialog recorder, each one resets what an
// earlier one left before it acts. The order matters: the source is loaded with direct saving off,
// and the dialogs and status text are cleared last.
enum class Route { SaveButton, CtrlS, AfterLoading };
enum class Outcome { Written, FullDisk, MissingFolder, Declined };

// Already in the OGM layout with CRLF line ends, so a correct conversion to OGM gives the same
// bytes and the written file can be compared whole.
const QByteArray kSource =
    "CHAPTER01=00:00:05.000\r\nCHAPTER01NAME=Five\r\nCHAPTER02=00:01:00.000\r\n"
    "CHAPTER02NAME=Sixty\r\n";

class ConverterSaveRoutesTest : public StartedWindowTest {
protected:
  // Clicks only when the state differs, since a click toggles. The click lands near the left edge,
  // on the indicator, because the middle of a wide box can lie outside the area that reacts. A
  // failed ASSERT here leaves this helper, not the test.
  void setBox(const char *name, bool checked) {
    auto *box = comp<QCheckBox>(name);
    ASSERT_NE(box, nullptr) << name;
    if (box->isChecked() != checked)
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    ASSERT_EQ(box->isChecked(), checked) << name;
  }
  // The old text is deleted first, so an empty folder leaves the field empty.
  void typeFolder(const QString &folder) {
    QLineEdit *edit = field("LaE_qN_Convert_OutFolder");
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, folder);
  }
  // Returns once the loader has stopped, so a save made as part of the load has also run by then.
  void load(const QString &file) {
    auto *import = dynamic_cast<TFileImport *>(HostOf<TFileImportHost>(MainWindow));
    ASSERT_NE(import, nullptr);
    import->LoadChapterFile(file);
    EXPECT_TRUE(waitUntil([import] { return !import->LoaderRunning(); }));
  }
  void save(Route route) {
    if (route == Route::SaveButton) {
      clickButton("SpB_qN_FiBa_Files_save");
      return;
    }
    QWidget *grid = comp<QWidget>("StG_qN_Converter");
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    press(Qt::Key_S, Qt::ControlModifier);  // "Save File"
  }
  QString statusText() { return comp<TStatusBar>("StB_uvo")->panelText(); }
};

TEST_F(ConverterSaveRoutesTest, EveryRouteSaysWhatItDid) {
  SwitchToEditor(MainWindow, QStringLiteral("qnConverter"));
  ASSERT_NE(WindowPage<TConverter>(), nullptr);
  auto *format = comp<QComboBox>("CoB_qN_Convert_OutFormat");
  format->setCurrentIndex(ConverterFormatIndex(ChapterFormat::Ogm));
  // The declined case depends on this: the question must be asked before it can be cancelled.
  WindowOptions().WarningOverrideFile = true;
  // Never created. The trailing slash lets the file name be appended directly.
  const QString missing = homeFile("missing/");

  const struct {
    const char *what;
    Route route;
  } routes[] = {
      {"Save", Route::SaveButton}, {"Ctrl+S", Route::CtrlS}, {"the save after loading", Route::AfterLoading}};
  const struct {
    const char *what;
    Outcome outcome;
  } outcomes[] = {{"written", Outcome::Written},
                  {"full disk", Outcome::FullDisk},
                  {"missing folder", Outcome::MissingFolder},
                  {"declined", Outcome::Declined}};
  int number = 0;
  for (const auto &r : routes) {
    for (const auto &o : outcomes) {
      SCOPED_TRACE(std::string(r.what) + ", " + o.what);
      // A fresh name per case, film1.txt to film12.txt, so no target from an earlier case is in
      // the way. The second case writes to film2.txt.OGG_OGM.txt.
      const QString name = QStringLiteral("film%1.txt").arg(++number);
      const QString source = homeFile(name);
      writeFile(source, kSource);
      const bool inFolder = o.outcome == Outcome::MissingFolder;
      const QString target = (inFolder ? missing + name : source) + ".OGG_OGM.txt";
      if (o.outcome == Outcome::Declined)
        writeFile(target, "kept");
      const bool afterLoading = r.route == Route::AfterLoading;
      // An after-loading case leaves this box checked; the preparatory load below would then save
      // by itself and create the target too early.
      setBox("ChB_qN_Convert_DirectSave", false);
      if (!afterLoading)
        load(source);
      typeFolder(inFolder ? missing : QString());
      setBox("ChB_qN_Convert_OutFolderUseAlways", inFolder);
      setBox("ChB_qN_Convert_DirectSave", afterLoading);
      // Cleared after the preparation, so that what is counted below comes from the save under
      // test.
      dialogs->shown.clear();
      dialogs->answers = {mrCancel};  // to the overwrite question, when it comes
      comp<TStatusBar>("StB_uvo")->setPanelText({});
      {
        // The limit ends with this block, so it covers the save but not the next case's source
        // file.
        std::optional<FileSizeLimit> full;
        if (o.outcome == Outcome::FullDisk)
          full.emplace(16);
        afterLoading ? load(source) : save(r.route);
      }

      const bool declined = o.outcome == Outcome::Declined;
      // Everything except the overwrite question, which is counted apart by the difference in
      // size.
      QStringList shown;
      for (const TMessageDialog &dialog : dialogs->shown)
        if (dialog.caption != GetDlgText(Dlg::OverwriteFile))
          shown << dialog.text;
      EXPECT_EQ(dialogs->shown.size() - shown.size(), declined ? 1 : 0) << "the overwrite question";
      const QString written = QDir::toNativeSeparators(target);
      // Filled with an empty reason, this is the message up to where the reason starts; a text
      // that ends with it therefore gives none.
      const QString notWritten = GetDlgText(Dlg::CannotWriteFile).arg(written, QString());
      const QString kept =
          GetDlgText(Dlg::ConvertedChaptersNotSaved).arg(GetDlgText(Dlg::ExistingFileKept).arg(written));
      switch (o.outcome) {
        case Outcome::Written:
          EXPECT_EQ(readFile(target), kSource);
          EXPECT_EQ(shown, QStringList());
          EXPECT_EQ(statusText(), afterLoading
                                      ? GetDlgText(Dlg::ChapterFileSuccessfullyLoaded)
                                      : GetDlgText(Dlg::ChapterFileSuccessfullySaved) + u' ' + written);
          break;
        case Outcome::FullDisk:
        case Outcome::MissingFolder:
          // A partly written file left behind fails here too.
          EXPECT_FALSE(QFileInfo::exists(target));
          ASSERT_EQ(shown.size(), 1);
          // The failure with its reason: the file named, and why it could not be written.
          EXPECT_TRUE(shown[0].contains(notWritten)) << shown[0].toStdString();
          EXPECT_FALSE(shown[0].endsWith(notWritten)) << "no reason given: " << shown[0].toStdString();
          if (afterLoading) {
            // The load report puts the message under the source file's name, as in "film10.txt:",
            // a line break and "- ".
            EXPECT_TRUE(shown[0].contains(name + ":\r\n- " +
                                          GetDlgText(Dlg::ConvertedChaptersNotSaved).arg(notWritten)))
                << shown[0].toStdString();
          }
          EXPECT_FALSE(statusText().contains(GetDlgText(Dlg::ChapterFileSuccessfullyLoaded)));
          EXPECT_FALSE(statusText().contains(GetDlgText(Dlg::ChapterFileSuccessfullySaved)));
          break;
        case Outcome::Declined:
          EXPECT_EQ(readFile(target), "kept");
          if (afterLoading) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].contains(name + ":\r\n- " + kept)) << shown[0].toStdString();
          } else {
            // The user has just answered the question, so a manual save adds no second box and
            // reports in the status bar.
            EXPECT_EQ(shown, QStringList());
            EXPECT_EQ(statusText(), kept);
          }
          break;
      }
    }
  }
}

}  // namespace
}  // namespace quillon::test
