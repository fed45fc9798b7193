// The status bar routines and the shared message dialogs: one-line results in the status bar,
// coloured by their kind, and modal dialogs whose captions, texts and buttons come from the
// text catalogues. Every dialog goes through the dialog service. Each routine takes first the
// `owner` it works for (see StatusWindowOf): its status bar, options and dialogs are those of the
// owner's window.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "shell/window/Controls.h"

class QObject;
class QPainter;
class QRect;

namespace quillon {

class TFrm_uvo;
class TMTX;

// ---- Status bar

// Each status write goes to the status bar of the window it is for: the main window holding
// `owner` (the window itself, a page, a control or an item of one). Only an owner in no window
// (nullptr: start-up, headless code) writes to the program's main window.
const TFrm_uvo *StatusWindowOf(const QObject *owner);

// Sets the text and colour of the status panel, repaints it at once and beeps when asked.
// An empty text in the button face clears the status bar.
void ShowStatus(const QObject *owner, TColor color, const QString &text, bool beep);
// Clears the status bar while its text starts with `start`: a refusal that typing on mended.
void ClearStatusStartingWith(const QObject *owner, const QString &start);
// A help text in the help colour; nothing while the window is busy, nothing without its option
// ShowHelpStB unless forced.
void ShowStatusHelp(const QObject *owner, const QString &text, bool force);
// Draw handler of the status panel: the panel in its window's StatusColor, the text 2 pixels in
// from the left at the top, in that window's FontName at 9 points.
void DrawStatusPanel(QObject *statusBar, int panel, QPainter *painter, const QRect &rect);

// ---- Error and information dialogs

void ShowTimeFormatError(const QObject *owner);
void ShowChapterTimesError(const QObject *owner, bool flag);
void ShowCutTimeError(const QObject *owner);
void ShowErrorText(const QObject *owner, const QString &text);
// What came of a refused UID: the box names it ("OK" only, the stored UID put back with "The
// last valid value is kept.", or a button that announces the new UID put in its place).
enum class TUIDRefusal { Ok, ValueKept, NewUID };
void ShowUIDError(const QObject *owner, bool duplicate, TUIDRefusal outcome);
void ShowHexError(const QObject *owner, bool hexData);
void ShowNoStartChapter(const QObject *owner);
// A chapter tool's change refused since a time would lie beyond the largest time (status bar).
void ShowTimeBeyondLargest(const QObject *owner);
// The status line of a time tool that changed nothing because chapters at different times would
// have come to one time.
void ShowTimesMerged(const QObject *owner);
void ShowChapterLoadErrors(const QObject *owner, const QString &text);
// The notes of chapter files that were loaded, each with what its reading had to change or
// could not read: a warning, not an error, since every file named opened.
void ShowChapterLoadWarnings(const QObject *owner, const QString &text);
void ShowTagsLoadErrors(const QObject *owner, const QString &text);
void ShowToolError(const QObject *owner, const QString &key, const QString &text);
// A file that no program could open: the error box with its path and the reason.
void ShowOpenFailure(const QObject *owner, const QString &path);
void ShowLinkingResult(const QObject *owner, const QString &text, bool error);
void ShowMultiMKVResult(const QObject *owner, const QString &text, bool error);

// ---- Questions (the numeric results are codes the callers test)

// "The file already exists.", naming `files` when given; true for overwriting.
bool AskOverwriteFile(const QObject *owner, const QStringList &files = {});
// Saving chapters (or tags) into an existing Matroska file replaces only those: the question
// names that action, not an overwrite. True for the replace button.
bool AskReplaceInMatroska(const QObject *owner, bool tags);
// Loading again what was loaded before: `loaded` of `total` entries were, `name` names a single
// one. 1 load them all (again), 2 only those not loaded yet (offered when there are such), 0 not.
int AskLoadAgain(const QObject *owner, int loaded, int total, const QString &name);
// Whether the key named `keyName`, which leaves input fields and closes windows, becomes the
// shortcut of `command` all the same; Enter and Escape keep the old key.
bool AskTakeLeavingKey(const QObject *owner, const QString &keyName, const QString &command);
int AskKeyframeKind(const QObject *owner);  // 4 all I and IDR frames, 6 IDR only, 5 otherwise
int AskProgramNotFound(const QObject *owner, const QString &name);  // 9 edit settings, 2 otherwise
int AskSegmentLinkingKind(const QObject *owner);        // 7 a chapter, 8 entire duration, 3 otherwise
int AskMuxAfterAudio(const QObject *owner, int count);  // 2 mux automatically, 3 otherwise
int AskDefaultEditionName(const QObject *owner);        // 2 standard edition name, 3 otherwise

// The caption ShowToolError uses for a key, and AskProgramNotFound for a name.
QString ToolErrorCaption(const QString &key);
QString ProgramNotFoundCaption(const QString &name);

// Reports a failed MKVToolNix run by the wrapper's error code (1 to 9; others show nothing).
void ReportMTXError(const QObject *owner, const TMTX &mtx);

// ---- Small text routines

QString BoolToYesNo(bool value);
// Why a file could not be opened with the program the desktop sets for its kind.
QString OpenFailureReason(const QString &path);
// Sets `text` to "yes" for 1, "no" for 0, "undetermined" for 255; other values leave it.
void TriStateToText(unsigned char value, QString &text);

}  // namespace quillon
