// PgcDemux: demuxes one PGC, menu PGC or VobID of a DVD title set into elementary streams or a
// VOB file and writes "LogFile.txt" into the target folder. The caller adds the parameters
// ("-pgc", ..., the IFO file, the work folder), runs it and waits; its console output is
// drained (so the pipe never fills) but means nothing. The log file tells which audio and
// subtitle streams were written.
#pragma once

#include "services/disc/tools/DiscToolProcess.h"

#include <QString>
#include <QStringList>

namespace quillon {

class TPgcDemux : public TDiscToolProcess {
public:
  // useMod: run the modified build "PgcDemuxMod" instead of "PgcDemux".
  explicit TPgcDemux(bool useMod = false) : UseMod(useMod) {}

  bool UseMod;

  // Class-wide settings (section "PgcDemuxMod").
  static QString Folder();
  static void SetFolder(const QString &folder);
  static bool ShowGUI();  // the modified build shows its window ("-guism"); default true
  static void SetShowGUI(bool on);
  // The program of one build as the folder setting finds it.
  static TToolProgram Program(bool mod);

  // Starts the program with Arguments and returns at once; false with ErrorText when it
  // cannot be started. Executable names the program tried.
  bool Run();
};

// The name of PgcDemux's log file in the work folder.
inline const QString PgcDemuxLogFileName = QStringLiteral("LogFile.txt");

// What PgcDemux's log file says of the streams it wrote (sections "Audio Streams",
// "Audio Delays" and "Subs Streams"); a missing key reads as empty text, a missing delay as "0".
struct TPgcDemuxLog {
  QStringList AudioStreams;  // 8 entries: slot n at n-1, e.g. "0x80" or "None"
  QStringList AudioDelays;   // 8 entries: milliseconds as text
  QStringList SubsStreams;   // 32 entries: slot n at n-1, e.g. "0x20" or "None"
};

// Reads the log file's text (an INI file; names match without regard to case).
TPgcDemuxLog ParsePgcDemuxLog(const QByteArray &text);
// Reads work folder + "LogFile.txt"; false when the file cannot be read (a missing file
// included), with the log left empty.
bool ReadPgcDemuxLog(const QString &workFolder, TPgcDemuxLog &log, QString &errorText);

}  // namespace quillon
