// The status bar routines (colour of the drawn panel per message kind, the help rules) and the
// shared dialogs: frame colours, captions, texts, buttons, results and ReportMTXError.
#include <QDir>
#include <QFile>
#include <QImage>

#include "headless/texts/TextCatalogue.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "shell/RoutineRecorder.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/StatusDialogs.h"

namespace quillon::test {
namespace {

// Records each dialog together with the status panel colour while it was open.
class ColourRecordingDialogs : public ScriptedDialogs {
public:
  // The colour is sampled before the base class records the dialog, because the routines under
  // test set it ahead of the question and change it again afterwards. Both lists grow by one entry
  // per dialog, so entry n of the colours belongs to shown[n] until a test clears one of them.
  int showMessage(const TMessageDialog &dialog) override {
    coloursWhileOpen.append(RunState().StatusColor);
    return ScriptedDialogs::showMessage(dialog);
  }
  QList<TColor> coloursWhileOpen;
};

class StatusDialogsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    SetMainWindow(&window());
    auto recorder = std::make_unique<ColourRecordingDialogs>();
    // The plain pointer has to be taken before the move: the service then owns the recorder and
    // the local unique_ptr is null.
    dialogs = recorder.get();
    SetDialogService(std::move(recorder));
  }
  TStatusBar *statusBar() { return window().comp<TStatusBar>(QStringLiteral("StB_uvo")); }
  // The colour the panel is drawn in, taken from a grab of the panel widget.
  QColor drawnColour() {
    // grab() renders the widget itself, so the pixel shows what is really painted and not merely
    // the stored colour. The point lies one pixel in from the bottom right corner: in a 100 x 20
    // image it is (98, 18), off the outermost row and column.
    const QImage image = statusBar()->panel()->grab().toImage();
    return image.pixelColor(image.width() - 2, image.height() - 2);
  }
  // Joins each button's result and label, as in "1:OK", so that one list comparison checks the
  // number, order, results and labels of the buttons together.
  QStringList labels(const TMessageDialog &dialog) {
    QStringList result;
    for (const TDialogButton &button : dialog.buttons)
      result << QString::number(button.result) + QLatin1Char(':') + button.label;
    return result;
  }
  ColourRecordingDialogs *dialogs = nullptr;
};

// The cases run one after another on the same window without a reset, so each must replace the
// colour its predecessor left. The last two open a dialog through the recorder and are judged by
// the colour that remains after it has closed.
TEST_F(StatusDialogsTest, PanelIsDrawnInTheColourOfEachKindOfMessage) {
  WindowOptions().ColorDefault = 0x00102030;  // a user's own neutral colour, distinct from the button face
  struct Case {
    const char *what;
    std::function<void()> show;
    TColor expected;
  };
  // The expected colours are copied while this list is built, whereas the lambdas read the options
  // only when they run. A changed option therefore has to be set before the list, as ColorDefault
  // is.
  const QList<Case> cases = {
      {"OK", [] { ShowStatus(nullptr, WindowOptions().ColorOK, QStringLiteral("Saved."), false); },
       WindowOptions().ColorOK},
      {"warning", [] { ShowStatus(nullptr, WindowOptions().ColorWarning, QStringLiteral("Check."), false); },
       WindowOptions().ColorWarning},
      {"error", [] { ShowStatus(nullptr, WindowOptions().ColorError, QStringLiteral("Failed."), false); },
       WindowOptions().ColorError},
      {"help", [] { ShowStatusHelp(nullptr, QStringLiteral("Help."), false); }, WindowOptions().ColorHelp},
      {"dialog closed", [] { ShowCutTimeError(nullptr); }, clBtnFace},
      {"error text closed", [] { ShowErrorText(nullptr, QStringLiteral("x")); },
       WindowOptions().ColorDefault},
  };
  for (const Case &item : cases) {
    item.show();
    EXPECT_EQ(RunState().StatusColor, item.expected) << item.what;
    EXPECT_EQ(drawnColour(), toQColor(item.expected)) << item.what;
  }
  // The status and help cases wrote texts into the panel; closing the dialogs of the last cases
  // must leave none of them behind, nor the error text "x".
  EXPECT_TRUE(statusBar()->panelText().isEmpty());
}

TEST_F(StatusDialogsTest, HelpTextsFollowTheOptionTheForceFlagAndBusy) {
  // A known text comes first, so that a help call which is ignored can be recognised by the text
  // staying as it was.
  ShowStatus(nullptr, WindowOptions().ColorOK, QStringLiteral("Saved."), false);
  WindowOptions().ShowHelpStB = false;
  ShowStatusHelp(nullptr, QStringLiteral("help"), false);
  EXPECT_EQ(statusBar()->panelText(), QStringLiteral("Saved."));
  ShowStatusHelp(nullptr, QStringLiteral("forced"), true);
  EXPECT_EQ(statusBar()->panelText(), QStringLiteral("forced"));
  EXPECT_EQ(drawnColour(), toQColor(WindowOptions().ColorHelp));
  // The force flag has just overridden the switched-off option, so only Busy can be what holds
  // back the next forced text.
  RunState().Busy = true;
  ShowStatusHelp(nullptr, QStringLiteral("while busy"), true);
  EXPECT_EQ(statusBar()->panelText(), QStringLiteral("forced"));
}

TEST_F(StatusDialogsTest, DialogsHaveTheirFrameCaptionTextButtonsAndResults) {
  // One answer is used per dialog, in the order of the calls below. The functions translate the
  // button results into codes of their own: mrAll (12) becomes 4 for the keyframes, mrIgnore (5)
  // becomes 9 for the missing program, and mrNone, a dialog closed without a button, becomes 3 for
  // the edition name.
  dialogs->answers = {mrOk, mrAll, mrIgnore, mrCancel, mrOk, mrNone};
  EXPECT_TRUE(AskOverwriteFile(nullptr));
  EXPECT_EQ(AskKeyframeKind(nullptr), 4);
  EXPECT_EQ(AskProgramNotFound(nullptr, QStringLiteral("java")), 9);
  EXPECT_EQ(AskSegmentLinkingKind(nullptr), 3);
  EXPECT_EQ(AskMuxAfterAudio(nullptr, 3), 2);
  EXPECT_EQ(AskDefaultEditionName(nullptr), 3);
  ASSERT_EQ(dialogs->shown.size(), 6);
  const QList<TMessageDialog> &shown = dialogs->shown;
  EXPECT_EQ(shown[0].caption, GetDlgText(Dlg::OverwriteFile));
  EXPECT_EQ(labels(shown[0]),
            (QStringList{"1:" + GetDlgText(Dlg::OverwriteFile), "2:" + GetCmpText(Cmp::Cancel)}));
  EXPECT_EQ(labels(shown[1]),
            (QStringList{"12:" + GetCmpText(Cmp::AllIdrFrames), "1:" + GetCmpText(Cmp::OnlyIdrFrames),
                         "2:" + GetCmpText(Cmp::Cancel)}));
  EXPECT_EQ(shown[2].caption, QStringLiteral("java:"));
  EXPECT_EQ(labels(shown[2]), (QStringList{QStringLiteral("1:OK"), "5:" + GetDlgText(Dlg::EditSettings)}));
  EXPECT_EQ(shown[4].caption, GetDlgText(Dlg::AudioFilesStillConverted) + QStringLiteral(" (3)"));
  EXPECT_EQ(shown[5].kind, TMsgDlgType::Warning);
  // Status colour while open: warning, untouched by the keyframe question (so the button face
  // the first question left), error, button face, warning, warning.
  EXPECT_EQ(dialogs->coloursWhileOpen,
            (QList<TColor>{WindowOptions().ColorWarning, clBtnFace, WindowOptions().ColorError, clBtnFace,
                           WindowOptions().ColorWarning, WindowOptions().ColorWarning}));

  // Counting starts afresh here. The six answers are used up, so the dialogs below run without a
  // scripted one, and the recorded colours no longer line up with the shown dialogs.
  dialogs->shown.clear();
  ShowUIDError(nullptr, false, TUIDRefusal::NewUID);
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(labels(dialogs->shown[0]), (QStringList{"1:" + GetDlgText(Dlg::NewUidGenerate)}));
  ShowErrorText(nullptr, QString());  // empty texts show nothing
  // The flag is true here and still no dialog appears: the empty text decides before the flag
  // does.
  ShowLinkingResult(nullptr, QString(), true);
  EXPECT_EQ(dialogs->shown.size(), 1);
  ShowLinkingResult(nullptr, QStringLiteral("linked"), false);
  EXPECT_EQ(dialogs->shown.last().kind, TMsgDlgType::Information);
  EXPECT_EQ(dialogs->shown.last().caption, GetCmpText(Cmp::MatroskaLinking));
  // With the flag set, the caption gains the error suffix and the text follows a lead sentence and
  // a blank line.
  ShowMultiMKVResult(nullptr, QStringLiteral("broken"), true);
  EXPECT_EQ(dialogs->shown.last().caption,
            GetCmpText(Cmp::MultiMkv) + QStringLiteral(" - ") + GetDlgText(Dlg::ErrorHasOccurred));
  EXPECT_EQ(dialogs->shown.last().text,
            GetDlgText(Dlg::FollowingErrorOccurred) + QStringLiteral("\r\n\r\nbroken"));
}

// The two calls are identical, so the difference between "ms" and "ns" can come only from the
// active editor. The expected beginnings are literal English and hold only while the English texts
// are in use.
TEST_F(StatusDialogsTest, TimeFormatErrorNamesNanosecondsOnlyInTheMatroskaEditor) {
  SetActiveEditor(&window(), aeOGG);
  ShowTimeFormatError(nullptr);
  SetActiveEditor(&window(), aeMatroska);
  ShowTimeFormatError(nullptr);
  ASSERT_EQ(dialogs->shown.size(), 2);
  EXPECT_TRUE(
      dialogs->shown[0].text.startsWith(QStringLiteral("The time format must be HH:MM:SS.ms.\r\n\r\n")));
  EXPECT_TRUE(
      dialogs->shown[1].text.startsWith(QStringLiteral("The time format must be HH:MM:SS.ns.\r\n\r\n")));
}

TEST_F(StatusDialogsTest, MKVToolNixErrorCodesGiveTheirDialogs) {
  struct Case {
    int code;
    TMsgDlgType kind;
    QString caption;
    QString text;
  };
  const QString failed = QStringLiteral("exit code 2");
  const QList<Case> cases = {
      {1, TMsgDlgType::Error, QStringLiteral("MKVToolNix: mkvmerge"),
       GetDlgText(Dlg::ExternalProgramNotFound)},
      {2, TMsgDlgType::Error, QString(),
       GetDlgText(Dlg::ExternalProgramNotFound)},  // no caption for mkvextract
      {3, TMsgDlgType::Error, QStringLiteral("MKVToolNix: mkvpropedit"),
       GetDlgText(Dlg::ExternalProgramNotFound)},
      {4, TMsgDlgType::Error, QStringLiteral("MKVToolNix: mkvmerge"), failed},
      {5, TMsgDlgType::Error, QStringLiteral("MKVToolNix: mkvextract"), failed},
      {6, TMsgDlgType::Error, QStringLiteral("MKVToolNix: mkvpropedit"), failed},
      {7, TMsgDlgType::Error, GetDlgText(Dlg::ErrorHasOccurred),
       GetDlgText(Dlg::FollowingErrorOccurred) + QStringLiteral("\r\n\r\n") + failed},
      {8, TMsgDlgType::Error, QStringLiteral("MKVToolNix: mkvmerge"),
       QStringLiteral("/films/x.avi\r\n\r\n") + GetDlgText(Dlg::FileNotRecognizedNotSupported)},
      {9, TMsgDlgType::Error, QStringLiteral("MKVToolNix: mkvmerge"),
       GetDlgText(Dlg::MkvmergeNotFoundAnyTracks)},
  };
  // ErrorText and FileName are filled for every code, so a dialog that used one where it does not
  // belong would fail the comparison: code 1 must not mention "exit code 2", and only code 8 names
  // the file.
  for (const Case &item : cases) {
    dialogs->shown.clear();
    TMTX mtx;
    mtx.ErrorCode = item.code;
    mtx.ErrorText = failed;
    mtx.FileName = QStringLiteral("/films/x.avi");
    ReportMTXError(nullptr, mtx);
    ASSERT_EQ(dialogs->shown.size(), 1) << item.code;
    EXPECT_EQ(dialogs->shown[0].kind, item.kind) << item.code;
    EXPECT_EQ(dialogs->shown[0].caption, item.caption) << item.code;
    EXPECT_EQ(dialogs->shown[0].text, item.text) << item.code;
  }
  dialogs->shown.clear();
  TMTX other;
  // The first code above the table stands for those without a dialog: nothing may be shown, even
  // though an error code is set.
  other.ErrorCode = 10;
  ReportMTXError(nullptr, other);
  EXPECT_TRUE(dialogs->shown.isEmpty());

  // "Edit settings" opens the outside-programs sheet.
  QStringList opened;
  RecordingPanels settingsPage(opened, &window());
  // mrIgnore is the result of the "Edit settings" button, and 9 is both what AskProgramNotFound
  // returns for it and the sheet expected below.
  dialogs->answers = {mrIgnore};
  TMTX missing;
  missing.ErrorCode = 1;
  ReportMTXError(nullptr, missing);
  EXPECT_EQ(opened, QStringList{"panel:ShowSettingsSheet(9)"});
}

// Why a file did not open: no desktop opener on the PATH means that no program is set for the
// file's kind; with one, it could not be started.
TEST_F(StatusDialogsTest, OpenFailureReasonNamesTheFileKindAndTheOpener) {
  // PATH belongs to the whole process, so it is kept here and put back at the end. The checks in
  // between are EXPECT, which carry on after a failure, so the restoring line is still reached.
  const QByteArray path = qgetenv("PATH");
  const QString bin = homeFile(QStringLiteral("bin"));
  QDir().mkpath(bin);
  // With the still empty directory as the whole PATH, an opener installed on the machine cannot be
  // found and change the result.
  qputenv("PATH", bin.toLocal8Bit());
  EXPECT_EQ(OpenFailureReason(QStringLiteral("/films/ep-001_Final.mkv")),
            GetDlgText(Dlg::FileNotOpenedNoProgram).arg(".mkv"));
  writeFile(bin + QStringLiteral("/xdg-open"), "#!/bin/sh\nexit 3\n");
  // A newly written file has no execute permission, and a search of the PATH passes over files
  // that cannot be executed.
  QFile::setPermissions(bin + QStringLiteral("/xdg-open"), QFile::ReadOwner | QFile::ExeOwner);
  // A name without an extension is given whole, "README", where the earlier one was reduced to
  // ".mkv".
  EXPECT_EQ(OpenFailureReason(QStringLiteral("/films/README")),
            GetDlgText(Dlg::FileNotOpenedProgramOpens).arg("README"));
  qputenv("PATH", path);
}

TEST_F(StatusDialogsTest, YesNoAndThreeStateTexts) {
  EXPECT_EQ(BoolToYesNo(true), GetCmpText(Cmp::Yes));
  EXPECT_EQ(BoolToYesNo(false), GetCmpText(Cmp::No));
  const QList<std::pair<int, QString>> cases = {{1, GetCmpText(Cmp::Yes)},
                                                {0, GetCmpText(Cmp::No)},
                                                {255, GetCmpText(Cmp::Undetermined)},
                                                {2, QStringLiteral("as it was")}};
  for (const auto &[value, expected] : cases) {
    // The text is filled beforehand because TriStateToText writes only for the values it knows: 1,
    // 0 and 255 replace it, while 2 must leave "as it was" standing.
    QString text = QStringLiteral("as it was");
    TriStateToText(static_cast<unsigned char>(value), text);
    EXPECT_EQ(text, expected) << value;
  }
}

}  // namespace
}  // namespace quillon::test
