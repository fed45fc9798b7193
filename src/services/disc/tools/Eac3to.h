// eac3to: lists the playlists of a Blu-ray, analyses a playlist's streams, demuxes subtitles,
// extracts tracks and converts audio. The wrapper owns the program folder and the playlist
// runtime limits (class-wide), starts the program with the caller's arguments, and reads
// eac3to's console text: progress figures, the spinner, the log without progress lines, the
// stream listing (track numbers, descriptions, PIDs, file extensions) and forced captions.
// Every reader is a pure function of the text it is given.
#pragma once

#include "services/disc/tools/DiscToolProcess.h"

#include <QString>
#include <QStringList>

namespace quillon {

class Teac3to : public TDiscToolProcess {
public:
  QString AnalysePercent = QStringLiteral("0");  // last "analyze" figure read
  QString ProcessPercent = QStringLiteral("0");  // last "process" figure read
  QString OutputText;                            // output handed over for parsing
  QString Spinner;                               // current spinner character
  QString LogText;                               // output without progress lines (SetLog)

  // Class-wide settings (section "eac3to").
  static QString Folder();
  static void SetFolder(const QString &folder);
  static bool UsePlayListRuntimes();
  static void SetUsePlayListRuntimes(bool on);
  static QString MinPlayListRuntime();
  static QString MaxPlayListRuntime();
  // Store the text when it is a runtime text, else the default ("0:15:00", "4:00:00").
  static void SetMinPlayListRuntime(const QString &text);
  static void SetMaxPlayListRuntime(const QString &text);
  // One hour digit, minutes and seconds 00 to 59: "1:30:00".
  static bool IsRuntimeText(const QString &text);
  static TToolProgram Program();

  // Starts eac3to with Arguments and returns at once; false with ErrorText when it cannot be
  // started.
  bool Run();
  // Appends the text split at blanks: each blank ends an argument, so two blanks in a row
  // give an empty argument and a trailing blank an empty last one.
  void AddOptions(const QString &text);
  // The next spinner character: "" -> "-" -> "\" -> "|" -> "/" -> "-"; any other text stays.
  QString NextSpinner();
  // Reads the last "analyze: n%" (analyse) or "process: n%" figure of a chunk of output.
  void ParseProgress(const QString &chunk, bool analyse);
  // Follows a chunk of a run's output: the analysis figure until it reaches 100, then the
  // process figure. With `secondPassCounts`, "Starting 2nd pass..." after a finished first pass
  // starts the process figure from 0 again, wherever the output was split into chunks.
  void FollowProgress(const QString &chunk, bool secondPassCounts);
  // LogText := the text as the console leaves it (back-spaces and carriage returns applied),
  // without the lines that contain "analyze:" or "process:".
  void SetLog(const QString &text);
  // Adds to `list` eac3to's track number of every track of LogText that holds forced and
  // normal captions ("N contains A normal and B forced captions" with A and B different).
  void GetForcedTracks(QStringList &list) const;

  // Readers of one line of eac3to's stream listing ("N: description").
  static QString GetTrackNumber(const QString &line);
  static QString GetVideoInfo(const QString &line);
  static QString GetSubtitleInfo(const QString &line);
  // The bracketed core text of the line after a lossless audio line: "core: ...".
  static QString GetCoreInfo(const QString &line);
  // Codec, channels (with " xxxxx" where the channel word goes), bit rate, sampling rate,
  // dialogue normalisation and delay; `delay` is set only when the line names one.
  static void GetAudioInfo(const QString &line, QString &description, QString &delay);
};

// The PID of a listed stream: the first line of `head` (the "-logpids" part of the output)
// naming the stream's codec gives it, and leaves `head`, so that the next stream of the same
// codec finds the next line. Empty when no line names the codec.
void Eac3toTrackPID(const QString &line, QString &head, QString &pid);
// The file extension of a listed stream by its codec; an unknown codec leaves `ext` as it is.
void Eac3toCodecExt(const QString &line, QString &ext);
// "[" + letter + number + "] ", the number given two digits: "[s05] ", "[a12] ".
QString Eac3toTrackPrefix(const QString &number, const QString &letter);
// The first "xxxxx" (any case) of a description replaced by "Ch".
QString Eac3toChText(const QString &text);

// The five-digit numbers of the playlists a disc listing names, in first-appearance order.
QStringList Eac3toListingPlaylists(const QString &listing);

// A playlist analysis split for reading: Head is the output before the first "analyze" (the
// PID lines), Tail the output from the first "M2TS," on, and Lines the stream lines of the
// tail: its lines without the first one and without a "Chapters" line right after it.
struct TEac3toAnalysis {
  QString Head;
  QString Tail;
  QStringList Lines;
};
TEac3toAnalysis Eac3toSplitAnalysis(const QString &output);

}  // namespace quillon
