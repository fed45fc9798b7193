/*
 * Puts messages into a window's status bar and asks or tells the user things in modal dialogs. An
 * owner object is resolved to its window, or to the program's main window, and that window
 * supplies the options, the run state and the bar to colour. The dialogs go through one helper
 * that colours the bar, shows the box and then clears the bar again, as far as the given frame
 * asks for it. The questions turn the pressed button into a bool or a small number, with closing
 * the box counted as the cautious answer. Text and colour are kept apart: the bar holds the text,
 * the window's run state the colour, and the draw routine joins them when the bar repaints.
 */
#include "shell/app/StatusDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QPainter>

#include <optional>

#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString TwoBreaks = QStringLiteral("\r\n\r\n");

// Null when there is no window, so callers test the result before they touch the bar.
TStatusBar *StatusBar(const TFrm_uvo *window) {
  return window ? window->PageControls<TWindowFrame>().StB_uvo.get() : nullptr;
}

// The status bar and the dialogs belong to the window they are shown for: they read its options
// and run state (the program's own records while there is no window).
TWindowState windowState(const QObject *owner) {
  return WindowStateOf(StatusWindowOf(owner));
}

// windowState returns a temporary, so the reference handed out here stays usable only as long as
// Options refers to a record that outlives that temporary. Turning Options into a plain member
// would leave every caller with a dangling reference.
const TWindowOptions &options(const QObject *owner) {
  return windowState(owner).Options;
}

// The colour must be stored before the text is set: setting the text repaints at once, and
// DrawStatusPanel takes the background from StatusColor. In the other order the new text would
// first appear on the old colour. Without a window the colour is still recorded and the text is
// dropped.
void SetStatusPanel(const QObject *owner, TColor color, const QString &text) {
  const TFrm_uvo *window = StatusWindowOf(owner);
  WindowStateOf(window).Run.StatusColor = color;
  if (TStatusBar *bar = StatusBar(window))
    bar->setPanelText(text);  // repaints at once
}

TDialogButton OkButton() {
  return {mrOk, QStringLiteral("OK")};
}

// The frame every dialog shares: the status bar in the dialog's colour while it is open, and
// cleared (to `after`) when it closes.
struct DialogFrame {
  // An empty `before` leaves the bar's text and colour alone when the dialog opens, an empty
  // `after` does so when it closes. AskKeyframeKind leaves both empty and so never touches the
  // bar.
  std::optional<TColor> before;
  std::optional<TColor> after = clBtnFace;
};

// The dialog is shown for the window of `owner`, over it, and colours that window's status bar.
// `defaultResult` is the button Enter presses (mrNone: the first).
int RunDialog(const QObject *owner, const DialogFrame &frame, TMsgDlgType kind, const QString &caption,
              const QString &text, const QList<TDialogButton> &buttons, int defaultResult = mrNone) {
  // The empty text removes an earlier message, so that it does not stand in the dialog's colour as
  // if it belonged to it.
  if (frame.before)
    ShowStatus(owner, *frame.before, QString(), false);
  // The call returns with the pressed button once the dialog is answered. `owner` is looked up
  // again below to reset the bar, so it has to outlive the dialog.
  const int result = Dialogs().showMessage(
      TMessageDialog{kind, caption, text, buttons, StatusWindowOf(owner), defaultResult});
  if (frame.after)
    ShowStatus(owner, *frame.after, QString(), false);
  return result;
}

// `buttonLabel` changes only the wording of the single button. The result is discarded, so
// whatever the label promises has to be done by the caller.
void ShowError(const QObject *owner, const QString &caption, const QString &text,
               const QString &buttonLabel = QStringLiteral("OK")) {
  RunDialog(owner, DialogFrame{options(owner).ColorError}, TMsgDlgType::Error, caption, text,
            {{mrOk, buttonLabel}});
}

// An empty text means there is nothing to report, and no dialog appears even with `error` set.
// With `error` the general error phrase is added to the caption after " - " and an introductory
// line goes above the text.
void ShowResult(const QObject *owner, const QString &captionBase, const QString &text, bool error) {
  if (text.isEmpty())
    return;
  const QString caption =
      error ? captionBase + QStringLiteral(" - ") + GetDlgText(Dlg::ErrorHasOccurred) : captionBase;
  const QString body = error ? GetDlgText(Dlg::FollowingErrorOccurred) + TwoBreaks + text : text;
  RunDialog(owner, DialogFrame{error ? options(owner).ColorError : options(owner).ColorOK},
            error ? TMsgDlgType::Error : TMsgDlgType::Information, caption, body, {OkButton()});
}

}  // namespace

// ---- Status bar

const TFrm_uvo *StatusWindowOf(const QObject *owner) {
  // An owner that belongs to no window falls back to the program's main window, which can itself
  // be null, so callers have to cope with a null result.
  if (const TFrm_uvo *window = MainWindowOf(owner))
    return window;
  return MainWindow;
}

void ShowStatus(const QObject *owner, TColor color, const QString &text, bool beep) {
  SetStatusPanel(owner, color, text);
  if (beep)
    QApplication::beep();
}

// Removes a message only while it is still the one shown, so a later message from elsewhere
// survives. With "Load" as start, "Loading 3" is cleared and "Saved" stays; the comparison is
// case-sensitive. An empty start is refused because every text starts with it, which would clear
// any message.
void ClearStatusStartingWith(const QObject *owner, const QString &start) {
  const TStatusBar *bar = StatusBar(StatusWindowOf(owner));
  if (bar && !start.isEmpty() && bar->panelText().startsWith(start))
    SetStatusPanel(owner, clBtnFace, QString());
}

// `force` overrides only the option that turns the help texts off. While the window is busy even a
// forced help text is dropped, so it cannot replace a progress message.
void ShowStatusHelp(const QObject *owner, const QString &text, bool force) {
  const TWindowState state = windowState(owner);
  if (state.Run.Busy || (!state.Options.ShowHelpStB && !force))
    return;
  SetStatusPanel(owner, state.Options.ColorHelp, text);
}

// Paints from the stored state alone and changes nothing, so it can run at any repaint. The whole
// rectangle is filled first because the text covers only part of it. If the object is no
// TStatusBar, the coloured area is drawn without text.
void DrawStatusPanel(QObject *statusBar, int, QPainter *painter, const QRect &rect) {
  const TWindowState state = WindowStateOf(qobject_cast<const QWidget *>(statusBar));
  const QColor background = toQColor(state.Run.StatusColor);
  painter->fillRect(rect, background);
  QFont font(state.Options.FontName);
  font.setPointSize(9);
  painter->setFont(font);
  painter->setBackgroundMode(Qt::OpaqueMode);
  painter->setBackground(background);
  const auto *bar = qobject_cast<const TStatusBar *>(statusBar);
  const QString text = bar ? bar->panelText() : QString();
  painter->drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
}

// ---- Error and information dialogs

void ShowTimeFormatError(const QObject *owner) {
  QString first = GetDlgText(Dlg::TimeFormatHhMmSs);
  if (ActiveEditorOf(StatusWindowOf(owner)) == aeMatroska) {
    // The Matroska editor gets "ns" in place of "ms" in the first format line, so "HH:MM:SS.ms"
    // becomes "HH:MM:SS.ns". The 5 is the length of "SS.ms" and must follow the search text. A
    // translation without that pattern is shown unchanged.
    const int at = first.indexOf(QStringLiteral("SS.ms"), 0, Qt::CaseInsensitive);
    if (at >= 0)
      first.replace(at, 5, QStringLiteral("SS.ns"));
  }
  const QString text = first + TwoBreaks + GetDlgText(Dlg::TimeSpecifiedFormats) + CRLF +
                       QStringLiteral("HH:MM:SS - (00:00:00)") + CRLF +
                       QStringLiteral("HH:MM:SS.ms/ns - (00:00:00.123456789)") + CRLF +
                       GetCmpText(Cmp::Seconds) + QStringLiteral(" - (120)") + CRLF +
                       GetCmpText(Cmp::Minutes) + QStringLiteral(" - (7m)") + CRLF +
                       GetCmpText(Cmp::FloatValue) + QStringLiteral(" - (1,23456789 ") + GetCmpText(Cmp::Or) +
                       QStringLiteral(" 1.23456789)");
  ShowError(owner, GetDlgText(Dlg::IncorrectTimeFormat), text);
}

// `flag` selects the message about the end time, otherwise the one about the start time is shown.
// The text speaks of a time being set to the other one, but nothing is changed here: that is the
// caller's work.
void ShowChapterTimesError(const QObject *owner, bool flag) {
  const QString text =
      flag ? GetDlgText(Dlg::EndTimeNotSmallerStart) + CRLF + GetDlgText(Dlg::EndTimeSetStartTime)
           : GetDlgText(Dlg::StartTimeNotGreaterEnd) + CRLF + GetDlgText(Dlg::StartTimeSetEndTime);
  ShowError(owner, GetDlgText(Dlg::ChapterTimesError), text);
}

void ShowCutTimeError(const QObject *owner) {
  ShowError(owner, GetDlgText(Dlg::CutTimeError), GetDlgText(Dlg::CutStartTimeSmallerCut));
}

void ShowErrorText(const QObject *owner, const QString &text) {
  if (text.isEmpty())
    return;
  // The one dialog that leaves the status bar in the user's default colour, not the button face.
  RunDialog(owner, DialogFrame{options(owner).ColorError, options(owner).ColorDefault}, TMsgDlgType::Error,
            GetDlgText(Dlg::ErrorHasOccurred), GetDlgText(Dlg::FollowingErrorOccurred) + TwoBreaks + text,
            {OkButton()});
}

// `duplicate` chooses between the "already present" and the "out of range" wording. `outcome`
// tells what becomes of the field: ValueKept adds a paragraph, NewUID only relabels the button. No
// UID is generated here, and the caller gets no result back.
void ShowUIDError(const QObject *owner, bool duplicate, TUIDRefusal outcome) {
  QString text = duplicate ? GetDlgText(Dlg::EnteredUidPresent) : GetDlgText(Dlg::UidRange);
  if (outcome == TUIDRefusal::ValueKept)
    text += TwoBreaks + GetDlgText(Dlg::LastValidValueKept);
  ShowError(owner, duplicate ? GetDlgText(Dlg::DuplicateUid) : GetDlgText(Dlg::InvalidUid), text,
            outcome == TUIDRefusal::NewUID ? GetDlgText(Dlg::NewUidGenerate) : QStringLiteral("OK"));
}

// For a UID the rule about its length comes first; plain hex data has no such line. The four
// samples are the same three bytes, 11 AA FF, in the accepted spellings.
void ShowHexError(const QObject *owner, bool hexData) {
  QString text = hexData ? QString() : GetDlgText(Dlg::HexUid16Bytes128) + TwoBreaks;
  text += GetDlgText(Dlg::HexDataSpecifiedUsingFormats) + CRLF + GetCmpText(Cmp::Normal) +
          QStringLiteral(": 11aaFF") + CRLF + GetCmpText(Cmp::NormalWithSpaces) +
          QStringLiteral(": 11 aa FF") + CRLF + GetCmpText(Cmp::WithHexPrefix) +
          QStringLiteral(": 0x110xaa0xFF") + CRLF + GetCmpText(Cmp::HexPrefixSpaces) +
          QStringLiteral(": 0x11 0xaa 0xFF");
  ShowError(owner, hexData ? GetDlgText(Dlg::InvalidHexData) : GetDlgText(Dlg::InvalidHexUid), text);
}

void ShowNoStartChapter(const QObject *owner) {
  ShowError(owner, GetDlgText(Dlg::NoStartChapter), GetDlgText(Dlg::NotSelectedStartingChapter));
}

void ShowTimeBeyondLargest(const QObject *owner) {
  // A stretch follows every move of the slider: a line in the status bar, not a box each time.
  ShowStatus(owner, options(owner).ColorError, GetDlgText(Dlg::TimeBeyondLargest), true);
}

void ShowTimesMerged(const QObject *owner) {
  ShowStatus(owner, options(owner).ColorError, GetDlgText(Dlg::TimesMergedNothingChanged), true);
}

// An empty text shows nothing, so a loader can pass its collected errors on without testing them
// first.
void ShowChapterLoadErrors(const QObject *owner, const QString &text) {
  if (!text.isEmpty())
    ShowError(owner, GetDlgText(Dlg::ErrorLoadingChapterFiles), text);
}

void ShowChapterLoadWarnings(const QObject *owner, const QString &text) {
  if (!text.isEmpty())
    RunDialog(owner, DialogFrame{options(owner).ColorWarning}, TMsgDlgType::Warning,
              GetDlgText(Dlg::ChapterFilesLoadedWithWarnings), text, {OkButton()});
}

void ShowTagsLoadErrors(const QObject *owner, const QString &text) {
  if (!text.isEmpty())
    ShowError(owner, GetDlgText(Dlg::ErrorLoadingMatroskaTagsFiles), text);
}

// Keys are compared exactly, upper and lower case included. An unknown key gives an empty caption,
// and ShowToolError still opens its dialog with it. The program names in ReportMTXError's table
// must therefore match the keys here.
QString ToolErrorCaption(const QString &key) {
  if (key == QLatin1String("mysql") || key == QLatin1String("db"))
    return GetCmpText(Cmp::ChapterDatabase);
  // The MKVToolNix programs carry no ".exe" here: the caption names the program that ran.
  if (key == QLatin1String("mkvpropedit"))
    return QStringLiteral("MKVToolNix: mkvpropedit");
  if (key == QLatin1String("mkvmerge"))
    return QStringLiteral("MKVToolNix: mkvmerge");
  if (key == QLatin1String("mkvextract"))
    return QStringLiteral("MKVToolNix: mkvextract");
  if (key == QLatin1String("eac3to"))
    return QStringLiteral("eac3to.exe");
  return QString();
}

void ShowToolError(const QObject *owner, const QString &key, const QString &text) {
  // The client library's own words are English and technical: the box says first, in the
  // interface language, what went wrong and where the server is set.
  if (key == QLatin1String("mysql")) {
    // Only "mysql" gets the surrounding sentences; "db" shares its caption but shows its text as
    // it came.
    ShowError(
        owner, ToolErrorCaption(key),
        GetDlgText(Dlg::DbNotReached) + TwoBreaks + text + TwoBreaks + GetDlgText(Dlg::DbServerInSettings));
    return;
  }
  ShowError(owner, ToolErrorCaption(key), text);
}

void ShowOpenFailure(const QObject *owner, const QString &path) {
  ShowErrorText(owner, path + TwoBreaks + OpenFailureReason(path));
}

void ShowLinkingResult(const QObject *owner, const QString &text, bool error) {
  ShowResult(owner, GetCmpText(Cmp::MatroskaLinking), text, error);
}

void ShowMultiMKVResult(const QObject *owner, const QString &text, bool error) {
  ShowResult(owner, GetCmpText(Cmp::MultiMkv), text, error);
}

// ---- Questions

bool AskOverwriteFile(const QObject *owner, const QStringList &files) {
  const QString text =
      files.isEmpty() ? GetDlgText(Dlg::FileAlreadyExists)
                      : GetDlgText(Dlg::FileAlreadyExists) + TwoBreaks + files.join(QStringLiteral("\r\n"));
  // Cancel is the default button, so a hasty Enter overwrites nothing. Any result other than mrOk,
  // closing the box included, counts as a refusal.
  return RunDialog(owner, DialogFrame{options(owner).ColorWarning}, TMsgDlgType::Confirmation,
                   GetDlgText(Dlg::OverwriteFile), text,
                   {{mrOk, GetDlgText(Dlg::OverwriteFile)}, {mrCancel, GetCmpText(Cmp::Cancel)}},
                   mrCancel) == mrOk;
}

// The action's name serves as caption and as button label, so the button says what will be
// replaced. As with overwriting, Enter cancels.
bool AskReplaceInMatroska(const QObject *owner, bool tags) {
  const QString action = tags ? GetDlgText(Dlg::ReplaceTags) : GetDlgText(Dlg::ReplaceChapters);
  return RunDialog(owner, DialogFrame{options(owner).ColorWarning}, TMsgDlgType::Confirmation, action,
                   tags ? GetDlgText(Dlg::OnlyTagsExistingMatroskaFile)
                        : GetDlgText(Dlg::OnlyChaptersExistingMatroska),
                   {{mrOk, action}, {mrCancel, GetCmpText(Cmp::Cancel)}}, mrCancel) == mrOk;
}

// Both values go into one arg call, which fills the places in a single pass. With two chained
// calls a "%2" inside the key name would be taken for a place to fill.
bool AskTakeLeavingKey(const QObject *owner, const QString &keyName, const QString &command) {
  return RunDialog(owner, DialogFrame{options(owner).ColorWarning}, TMsgDlgType::Confirmation,
                   GetCmpText(Cmp::CatchShortcut),
                   GetDlgText(Dlg::LeavingKeyForCommand).arg(keyName, command),
                   {{mrYes, GetDlgText(Dlg::UseNewKey)}, {mrCancel, GetDlgText(Dlg::KeepOldKey)}},
                   mrCancel) == mrYes;
}

int AskLoadAgain(const QObject *owner, int loaded, int total, const QString &name) {
  // The wording with the file name fits only one file that is already loaded. With loaded 1 of
  // total 3 the text gives the count instead.
  const bool one = total == 1 && loaded == 1;
  QList<TDialogButton> buttons = {{mrAll, GetDlgText(Dlg::LoadAgain)}};
  // "Only the others" makes sense only if some files are not loaded yet: it is offered for 2 of 5,
  // but not for 3 of 3.
  if (loaded < total)
    buttons.append({mrIgnore, GetDlgText(Dlg::OnlyOthers)});
  buttons.append({mrCancel, GetCmpText(Cmp::Cancel)});
  const int result = RunDialog(
      owner, DialogFrame{options(owner).ColorWarning}, TMsgDlgType::Confirmation,
      GetDlgText(Dlg::AlreadyLoaded),
      one ? GetDlgText(Dlg::LoadedLoadAgain).arg(name) : GetDlgText(Dlg::ThemLoadedLoadThemAgain).arg(loaded),
      buttons);
  // 1 loads everything again, 2 loads only the files not yet loaded, 0 loads nothing. Cancel and
  // closing the box both end in 0.
  return result == mrAll ? 1 : result == mrIgnore ? 2 : 0;
}

int AskKeyframeKind(const QObject *owner) {
  const int result = RunDialog(owner, DialogFrame{std::nullopt, std::nullopt}, TMsgDlgType::Confirmation,
                               GetDlgText(Dlg::DGIndexNVAvcKeyframes), GetDlgText(Dlg::KeyframesUsedChapter),
                               {{mrAll, GetCmpText(Cmp::AllIdrFrames)},
                                {mrOk, GetCmpText(Cmp::OnlyIdrFrames)},
                                {mrCancel, GetCmpText(Cmp::Cancel)}});
  // 4 stands for all frames, 6 for the narrower choice and 5 for cancel or a closed box. The
  // numbers do not follow the order of the buttons.
  return result == mrAll ? 4 : result == mrOk ? 6 : 5;
}

// Names are matched exactly, and an unknown one gives an empty caption. The table is built once,
// on the first call, and its captions are the same in every interface language.
QString ProgramNotFoundCaption(const QString &name) {
  static const QList<std::pair<QString, QString>> captions = {
      {QStringLiteral("tsMuxeR"), QStringLiteral("tsMuxeR.exe")},
      {QStringLiteral("mkvpropedit"), QStringLiteral("MKVToolNix: mkvpropedit")},
      {QStringLiteral("mkvmerge"), QStringLiteral("MKVToolNix: mkvmerge")},
      {QStringLiteral("java"), QStringLiteral("java:")},
      {QStringLiteral("eac3to"), QStringLiteral("eac3to.exe")},
      {QStringLiteral("PgcDemux"), QStringLiteral("PgcDemux(Mod).exe:")},
      {QStringLiteral("BDS2Swin"), QStringLiteral("bdsup2sub++1.0.2_Win32.exe")},
      {QStringLiteral("BDS2Sjar"), QStringLiteral("BDSup2Sub.jar")},
      {QStringLiteral("DGI"), QStringLiteral("DGIndexNV.exe")},
  };
  for (const auto &[key, caption] : captions) {
    if (key == name)
      return caption;
  }
  return QString();
}

int AskProgramNotFound(const QObject *owner, const QString &name) {
  const int result = RunDialog(owner, DialogFrame{options(owner).ColorError}, TMsgDlgType::Error,
                               ProgramNotFoundCaption(name), GetDlgText(Dlg::ExternalProgramNotFound),
                               {OkButton(), {mrIgnore, GetDlgText(Dlg::EditSettings)}});
  // 9 tells the caller that the user wants the settings; this function does not open them.
  // Anything else, Enter on the first button included, gives 2.
  return result == mrIgnore ? 9 : 2;
}

int AskSegmentLinkingKind(const QObject *owner) {
  // The bar is cleared before the question and then left alone, as it already has the button-face
  // colour and no text.
  const int result =
      RunDialog(owner, DialogFrame{clBtnFace, std::nullopt}, TMsgDlgType::Confirmation,
                GetCmpText(Cmp::MatroskaChapterSegmentLinking), GetDlgText(Dlg::SelectSegmentLinking),
                {{mrOk, GetCmpText(Cmp::ChapterSegmentLinking)},
                 {mrAll, GetCmpText(Cmp::LinkingEntireDurartion)},
                 {mrCancel, GetCmpText(Cmp::Cancel)}});
  // 7 is chapter segment linking, 8 linking over the entire duration, and 3 means cancelled or
  // closed.
  return result == mrOk ? 7 : result == mrAll ? 8 : 3;
}

// `count` appears in the caption, as in "(3)" for three files. The result is 2 to start muxing
// automatically and 3 otherwise. These numbers hold for this question only: AskProgramNotFound
// also returns 2, but for a plain OK.
int AskMuxAfterAudio(const QObject *owner, int count) {
  const QString caption = GetDlgText(Dlg::AudioFilesStillConverted) + QStringLiteral(" (") +
                          QString::number(count) + QLatin1Char(')');
  const int result = RunDialog(
      owner, DialogFrame{options(owner).ColorWarning}, TMsgDlgType::Confirmation, caption,
      GetDlgText(Dlg::OnlyWhenAllAudioFiles),
      {{mrOk, GetDlgText(Dlg::StartMkvMuxProcessAutomatically)}, {mrCancel, GetCmpText(Cmp::Cancel)}});
  return result == mrOk ? 2 : 3;
}

// Returns 2 to use the standard edition name and 3 to cancel, the same pair as AskMuxAfterAudio.
int AskDefaultEditionName(const QObject *owner) {
  const int result =
      RunDialog(owner, DialogFrame{options(owner).ColorWarning}, TMsgDlgType::Warning,
                GetDlgText(Dlg::MultiEditionMkv), GetDlgText(Dlg::LeastOneEditionNoName),
                {{mrOk, GetDlgText(Dlg::UseStandardEditionName)}, {mrCancel, GetCmpText(Cmp::Cancel)}});
  return result == mrOk ? 2 : 3;
}

// ---- MKVToolNix failures

void ReportMTXError(const QObject *owner, const TMTX &mtx) {
  // The order is tied to the error codes, which index this table by subtraction: reordering either
  // one would blame the wrong program.
  static const char *const programs[] = {"mkvmerge", "mkvextract", "mkvpropedit"};
  const int code = mtx.ErrorCode;
  // The subtraction needs the "missing" codes to run from 1 to 3, so code 2 gives programs[1],
  // "mkvextract". The range test keeps the index inside the table. A code matched by no branch,
  // such as one for success, shows nothing.
  if (code >= TMTX::ErrMKVmergeMissing && code <= TMTX::ErrMKVpropeditMissing) {
    if (AskProgramNotFound(owner, QLatin1String(programs[code - 1])) == 9)
      OpenSettingsSheet(StatusWindowOf(owner), TSettingsTarget::OutsidePrograms);
  } else if (code >= TMTX::ErrMKVmergeFailed && code <= TMTX::ErrMKVpropeditFailed) {
    // The "failed" codes have to run from 4 to 6 in the same order: code 5 again gives
    // programs[1], "mkvextract".
    ShowToolError(owner, QLatin1String(programs[code - 4]), mtx.ErrorText);
  } else if (code == TMTX::ErrException) {
    // An exception is not tied to one program, so it gets the general error caption. An empty
    // ErrorText shows no dialog here, unlike in the branch for failed programs.
    ShowErrorText(owner, mtx.ErrorText);
  } else if (code == TMTX::ErrNotRecognised) {
    ShowToolError(owner, QStringLiteral("mkvmerge"),
                  mtx.FileName + TwoBreaks + GetDlgText(Dlg::FileNotRecognizedNotSupported));
  } else if (code == TMTX::ErrNoTracks) {
    ShowToolError(owner, QStringLiteral("mkvmerge"), GetDlgText(Dlg::MkvmergeNotFoundAnyTracks));
  }
}

// ---- Small text routines

QString BoolToYesNo(bool value) {
  return value ? GetCmpText(Cmp::Yes) : GetCmpText(Cmp::No);
}

// Names the kind of file by its last suffix: "a.tar.gz" gives ".gz". A file without a suffix, such
// as "README", is named in full, so the sentence never has a gap. The brackets around the choice
// make arg fill whichever of the two texts was taken.
QString OpenFailureReason(const QString &path) {
  const QString suffix = QFileInfo(path).suffix();
  const QString kind = suffix.isEmpty() ? QFileInfo(path).fileName() : QStringLiteral(".") + suffix;
  return (DesktopOpenerInstalled() ? GetDlgText(Dlg::FileNotOpenedProgramOpens)
                                   : GetDlgText(Dlg::FileNotOpenedNoProgram))
      .arg(kind);
}

// Only 1, 0 and 255 set the text. Any other value leaves `text` as the caller passed it, so it
// should hold a sensible content beforehand.
void TriStateToText(unsigned char value, QString &text) {
  if (value == 1)
    text = GetCmpText(Cmp::Yes);
  else if (value == 0)
    text = GetCmpText(Cmp::No);
  else if (value == 255)
    text = GetCmpText(Cmp::Undetermined);
}

}  // namespace quillon
