// Turns one chapter list into one of the chapter text formats of authoring and encoding
// tools, optionally moving every chapter for a change of frame rate, and writes the result.
#pragma once

#include "model/chapters/SimpleChapters.h"
#include "model/time/FrameRates.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace quillon {

class TChapterConverter {
public:
  bool DirectSave = false;
  int32_t FormatCode = 0;  // a format with a writer in the format table
  FrameRate TargetFps = 0;
  QString TargetFpsText;
  FrameRate SourceFps = 0;
  QString SourceFpsText;
  bool IgnoreFirstChap = false;
  bool UseStartTimes = true;
  QString CueAudioFile;
  QString CueTitle;
  QString CuePerformer;
  QString CueGenre;
  QString CueDate;
  int32_t CuePreGap = 0;           // 0 none, 1 first track only, 2 every track
  int32_t CuePreGapTime = 0;       // whole seconds
  TSimpleChaps *Source = nullptr;  // kept by the caller
  TSimpleChaps Target;
  QString OutFolder;
  bool OutFolderAlwaysUse = false;
  QString LastDir;
  // The local time written into the EDIUS headers.
  std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

  // Rebuilds (refresh false) or updates (refresh true) Target from Source.
  void Convert(bool refresh);
  // Whether the last Convert gave every time at the target rate: false when one would leave the
  // 64-bit range or a rate is unusable (0, not a number). SaveToFile then writes nothing.
  bool TimesFit() const { return m_timesFit; }
  // Why a value typed into the page is refused, while the page still shows it; SaveToFile writes
  // nothing (and gives this as its error) while it is set.
  QString RefusedInput;
  // Writes Target in the target format to `fileName`, or by the output-folder rules when it
  // is empty. False with the message in `errorText` when the file cannot be written.
  bool SaveToFile(const QString &fileName, QString &errorText);
  // The file the last successful SaveToFile wrote (empty before one, or after a failure).
  QString SavedFileName;
  // Asked before a save under a default name replaces an existing file (a chosen name was
  // confirmed where it was chosen); false keeps the file and writes nothing. Unset: replaced.
  std::function<bool(const QString &fileName)> MayReplace;
  // The last SaveToFile wrote nothing because MayReplace kept the file: no failure.
  bool SaveDeclined = false;
  // The file MayReplace kept, while SaveDeclined.
  QString KeptFileName;

  // The default output name of the target code ("OGG_OGM.txt", ...), empty for others.
  static QString DefaultFileName(int32_t formatCode);
  // The default name labelled by the source (edition number or DVD title) where it has one.
  QString LabelledDefaultFileName() const;
  // The lines of the converted file, without line ends.
  QStringList OutputLines() const;

private:
  // The source entry of each target row, as the last rebuild took them.
  std::vector<int> m_sourceRows;
  bool m_timesFit = true;
};

}  // namespace quillon
