// What the DVD and Blu-ray pipelines share: the options of settings section "Disc2mkv", the
// minimum play time of a title, the QP files that tell an encoder where key frames go (chapter
// starts and cut points), the work folders of titles with the earlier result they replace, and
// the removal of a title's work folder after its mux.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>

namespace quillon {

class TJobThread;
class TMkChapters;

// Tri-state options: 0 false ("btFalse"), 1 true ("btTrue"), 2 undetermined ("btUndetermined").
struct TDisc2mkvSettings {
  int MinPlayDuration = 120;  // seconds: shortest DVD title or Blu-ray playlist kept
  int MinChapterCount = 4;    // fewest chapters a title of a scan must have
  bool LoadChapsToEditor = true;
  bool LoadTagsToEditor = true;
  QString LngIETF_Chaps_Tags = QStringLiteral("en");
  bool UsePreSelectLangs = false;
  QStringList PreSelectLangsIETF{QStringLiteral("en")};
  bool OrderPreSelLangs = true;
  int PreTrackFlagDefault = 0;
  int PreTrackFlagCompress = 0;
  bool Save_QPFile = true;
  bool Save_MeGUIFile = false;
  QString AutoNameDefSubTrack;
  bool RemoveDialNorm = false;
  bool Make_SegInfoEdition = false;
  bool Save_mtxcfgFile = true;
  bool Open_mtxcfgFile = false;
  bool MuxMkFilesManually = false;
  bool SaveMKV2TempDir = true;
  int DeleteTempFolder = 0;
  bool Log_MTXTabInFront = true;
  bool Log_GotoLastLine = true;
  bool Attach_QPFile = false;
  QString Attach_QPFile_Text;
};

// The options of section "Disc2mkv"; set on the main thread while no disc job runs.
TDisc2mkvSettings &Disc2mkvSettings();

// "MinPlayDuration" in nanoseconds.
int64_t MinPlayDurationNs();

// Names of the QP files in a work folder.
inline const QString QPFileX264Name = QStringLiteral("QP_x264.txt");
inline const QString QPFileMeGUIName = QStringLiteral("QP_MeGUI.qpf");

// The QP lines of those times: the frame number at the rate, a blank and the letter. False
// with the reason when a time text cannot be read.
bool QPFileLines(const QString &fpsText, const TMkChapters *chapters, const QStringList &cutTimes,
                 QChar letter, QStringList &lines, QString &errorText);
// Writes folder + "QP_x264.txt" ("I" lines) and, with "Save_MeGUIFile", "QP_MeGUI.qpf"
// ("K" lines). False with the reason when a time cannot be read or a file cannot be written.
bool WriteQPFile(const QString &folder, const QString &fpsText, const TMkChapters *chapters,
                 const QStringList &cutTimes, QString &errorText);

// Whether a work folder goes after a mux that ended with mkvmerge's exit code: never with
// setting 0, never after a failure (2 and above), never while the Matroska file lies in it;
// setting 1 after success and warnings, setting 2 after a clean success only.
bool ShouldDeleteTempFolder(int deleteSetting, bool mkvInWorkFolder, int exitCode);
// Removes the folder with everything in it when the "Disc2mkv" options say so; true when it
// was removed. A file-system root or the user's home is never removed.
bool DeleteTempFolder(const QString &folder, int exitCode);

// A title's work folder is made afresh for each run of the title. The folder an earlier run
// left there (its Matroska file, its job files) is not given up before the new run has its
// result: it waits beside the new folder under a hidden name (EarlierWorkFolder) and comes back
// when the new run is stopped, fails or is given up. Each pipeline marks the folders it made
// with a file of its own (`markName`), so that a folder of the user's is never touched; the mark
// names the run that made the folder, so that a run given up late (its model let go after a
// newer run began) never takes the folder from the newer run. The calls may come from any
// thread; each is done whole before another begins.
class TWorkFolders {
public:
  explicit TWorkFolders(QString markName) : m_mark(std::move(markName)) {}

  // The folder carries this pipeline's mark.
  bool IsOwn(const QString &folder) const;
  // Makes `folder` afresh for a new run, whose mark `run` receives. An own folder already there
  // waits aside when `keepEarlier` is set and is removed otherwise; while an earlier folder
  // waits aside, the folder there is an unfinished run and is removed. A folder that is not own
  // is never touched: the call fails. False with the reason.
  bool Make(const QString &folder, bool keepEarlier, QString &run, QString &errorText) const;
  // The run `run` in `folder` has its result: the earlier folder goes.
  void DropEarlier(const QString &folder, const QString &run) const;
  // The run `run` in `folder` ended without its result: the folder goes and the earlier one
  // comes back. Nothing happens when a newer run holds the folder. True when an earlier folder
  // came back.
  bool RestoreEarlier(const QString &folder, const QString &run) const;

private:
  QString runOf(const QString &folder) const;

  QString m_mark;
};

// Where the earlier folder of `folder` waits: a hidden folder beside it.
QString EarlierWorkFolder(const QString &folder);

// The page's question whether files of these names, which this program did not write, may be
// replaced; asked on the main thread. Empty: such files are never replaced.
using TAskReplaceFiles = std::function<bool(const QStringList &files)>;

// Before a job writes `files` outside its own work folder (the Matroska file beside it, an
// exported subtitle), where files of the user's may have those names: true when none is there
// but as this program wrote it, or when `ask`, run on the main thread, agreed. False also when a
// stop came first. `refused` then names the files that stay as they are.
bool MayReplaceBesideWork(TJobThread &job, const TAskReplaceFiles &ask, const QStringList &files,
                          QString &refused);

}  // namespace quillon
