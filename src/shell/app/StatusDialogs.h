// The status bar routines and the shared message dialogs: one-line results in the status bar,
// coloured by their kind, and modal dialogs whose captions, texts and buttons come from the
// text catalogues. Every dialog goes through the dialog service.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "shell/window/Controls.h"

class QObject;
class QPainter;
class QRect;

namespace quillon {

class TMTX;

// ---- Status bar

// Sets the text and colour of the status panel, repaints it at once and beeps when asked.
// An empty text in the button face clears the status bar.
void ShowStatus(TColor color, const QString &text, bool beep);
// A help text in the help colour; nothing while the main window is busy, nothing without its
// option ShowHelpStB unless forced.
void ShowStatusHelp(const QString &text, bool force);
// Draw handler of the status panel: the panel in its window's StatusColor, the text 2 pixels in
// from the left at the top, in that window's FontName at 9 points.
void DrawStatusPanel(QObject *statusBar, int panel, QPainter *painter, const QRect &rect);

// ---- Error and information dialogs

void ShowTimeFormatError();
void ShowChapterTimesError(bool flag);
void ShowCutTimeError();
void ShowErrorText(const QString &text);
// What came of a refused UID: the box names it ("OK" only, the stored UID put back with "The
// last valid value is kept.", or a button that announces the new UID put in its place).
enum class TUIDRefusal { Ok, ValueKept, NewUID };
void ShowUIDError(bool duplicate, TUIDRefusal outcome);
void ShowHexError(bool hexData);
void ShowNoStartChapter();
void ShowChapterLoadErrors(const QString &text);
void ShowTagsLoadErrors(const QString &text);
void ShowToolError(const QString &key, const QString &text);
// A file that no program could open: the error box with its path and the reason.
void ShowOpenFailure(const QString &path);
void ShowLinkingResult(const QString &text, bool error);
void ShowMultiMKVResult(const QString &text, bool error);

// ---- Questions (the numeric results are codes the callers test)

// "The file already exists.", naming `files` when given; true for overwriting.
bool AskOverwriteFile(const QStringList &files = {});
// Saving chapters (or tags) into an existing Matroska file replaces only those: the question
// names that action, not an overwrite. True for the replace button.
bool AskReplaceInMatroska(bool tags);
// Loading again what was loaded before: `loaded` of `total` entries were, `name` names a single
// one. 1 load them all (again), 2 only those not loaded yet (offered when there are such), 0 not.
int AskLoadAgain(int loaded, int total, const QString &name);
int AskKeyframeKind();                        // 4 all I and IDR frames, 6 IDR only, 5 otherwise
int AskProgramNotFound(const QString &name);  // 9 edit settings, 2 otherwise
int AskSegmentLinkingKind();                  // 7 a chapter, 8 entire duration, 3 otherwise
int AskMuxAfterAudio(int count);              // 2 mux automatically, 3 otherwise
int AskDefaultEditionName();                  // 2 standard edition name, 3 otherwise

// The caption ShowToolError uses for a key, and AskProgramNotFound for a name.
QString ToolErrorCaption(const QString &key);
QString ProgramNotFoundCaption(const QString &name);

// Reports a failed MKVToolNix run by the wrapper's error code (1 to 9; others show nothing).
void ReportMTXError(const TMTX &mtx);

// ---- Small text routines

QString BoolToYesNo(bool value);
// Why a file could not be opened with the program the desktop sets for its kind.
QString OpenFailureReason(const QString &path);
// Sets `text` to "yes" for 1, "no" for 0, "undetermined" for 255; other values leave it.
void TriStateToText(unsigned char value, QString &text);

}  // namespace quillon
