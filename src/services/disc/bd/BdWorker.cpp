/*
 * Runs the jobs of the Blu-ray page on a worker thread: listing, identifying and analysing
 * playlists, extracting and converting tracks, and muxing. Execute hands over to RunJob, which
 * picks a method by Job; these report through Success, ErrorText, ExitCode and signals, and Finish
 * then settles the work folder. The playlist's tracks belong to the window's thread, so track jobs
 * copy or change them inside Synchronize and work on the copies in between. A new work folder is
 * remembered in m_freshFolder until its result is kept, handed on to a later job, or given up for
 * the earlier one.
 */
#include "services/disc/bd/BdWorker.h"

#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/OwnWrittenFiles.h"
#include "services/disc/bd/BdTracks.h"
#include "services/disc/dvd/DvdLog.h"
#include "services/disc/jobs/DiscChapterFiles.h"
#include "services/disc/jobs/DiscMkvmergeRun.h"
#include "services/disc/jobs/DiscOptionFiles.h"
#include "services/disc/jobs/DiscProjectFiles.h"
#include "services/disc/tools/BDSup2Sub.h"
#include "services/disc/tools/Eac3to.h"
#include "services/disc/tools/TsMuxeR.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace quillon {

namespace {

const QString kChaptersFile = QStringLiteral("chapters.xml");
const QString kTagsFile = QStringLiteral("tags.xml");

// Asked before a folder is emptied or deleted: MakeFolder refuses an existing folder that fails
// this test, and MuxMKV leaves it in place.
bool isOwnWorkFolder(const QString &folder) {
  return BdWorkFolders().IsOwn(folder);
}

// The name becomes one path component below the target folder, so a slash or ".." in it could lead
// elsewhere. "Film/1" and "a..b" are refused, "Film.1" passes.
bool nameAllowed(const QString &name) {
  return !name.contains(u'/') && !name.contains(QLatin1String(".."));
}

// One rule for the subfolder, the project file and the name check, so that they agree: without an
// MKVFileName the folder name stands in.
QString fileNameOf(const Tmpls_Data &playlist) {
  return playlist.MKVFileName.isEmpty() ? playlist.FolderName : playlist.MKVFileName;
}

}  // namespace

// The static is built at the first call, and C++ makes that first call thread-safe. The worker and
// the model's deleter share this one object.
const TWorkFolders &BdWorkFolders() {
  // A work folder this program made carries this file, so that a folder of the same name that
  // the user keeps in the target folder is never emptied.
  static const TWorkFolders folders(QStringLiteral(".quillon-bd-work"));
  return folders;
}

// The deleter runs when the last owner lets go of the model, be it the page or a worker. It offers
// every playlist's earlier result for putting back before the delete, because the folder and run
// strings it needs are gone with the model.
std::shared_ptr<TBD2mkv> MakeBdJobModel() {
  return std::shared_ptr<TBD2mkv>(new TBD2mkv, [](TBD2mkv *model) {
    for (const Tmpls_Data *playlist : model->Playlists)
      BdWorkFolders().RestoreEarlier(playlist->WorkFolder, playlist->WorkFolderRun);
    delete model;
  });
}

// A snapshot for one job: the worker takes paths and language from this copy, so a change of these
// settings during the run does not move its target.
TBdJobContext TBdJobContext::FromSettings() {
  const TBD2mkvSettings &bd = BD2mkvSettings();
  TBdJobContext context;
  context.SourcePath = bd.PathBD_Folder;
  context.TargetPath = bd.PathTarget;
  context.FileNameAsSubFolder = bd.FileNameAsSubFolder;
  // The qualified name is needed: inside this member function the bare name would find the
  // context's own field instead of the function.
  context.InterfaceLanguage = quillon::InterfaceLanguage();
  return context;
}

// The worker becomes a co-owner of the model, which therefore stays alive until the job is over,
// even when the page has let go of it.
TBD2mkvThread::TBD2mkvThread(std::shared_ptr<TBD2mkv> model, std::shared_ptr<TJobStop> stop,
                             const TBdJobContext &context, QObject *parent)
    : TJobThread(parent, std::move(stop)),
      m_model(std::move(model)),
      m_context(context),
      m_disc(Disc2mkvSettings()),
      m_bd(BD2mkvSettings()) {}

// The wait belongs in this destructor and not just in a base class: the running job uses members
// of this class, and they are destroyed as soon as this body has ended.
TBD2mkvThread::~TBD2mkvThread() {
  StopAndWait();
}

// Maps job, mode and submode to the end handling the page has to do. A mux in batch mode ends as
// RunBatch for SubBatch, as CreateMKV for SubSingle and as None for another submode; outside batch
// mode it is CreateMKV whatever the submode says.
TBdJobEnd TBD2mkvThread::End() const {
  // The page added the conversion's target track when it started the job; a stop that came
  // before the job began must still take it away again.
  if (!m_began)
    return Job == JobConvertAudio ? TBdJobEnd::ConvertAudio : TBdJobEnd::None;
  switch (Job) {
    case JobMux:
      if (m_bd.BDEditMode == bdModeBatch && SubMode == SubBatch)
        return TBdJobEnd::RunBatch;
      if (m_bd.BDEditMode != bdModeBatch || SubMode == SubSingle)
        return TBdJobEnd::CreateMKV;
      return TBdJobEnd::None;
    case JobListPlaylists:
      // A stopped listing ends without a word: the page has already reset.
      return Outcome() == TJobOutcome::Stopped ? TBdJobEnd::None : TBdJobEnd::Listing;
    case JobIdentifyAll:
      return TBdJobEnd::Identify;
    case JobAnalyse:
      return TBdJobEnd::Analyse;
    case JobPrepareMulti:
      return TBdJobEnd::PrepareMulti;
    case JobConvertAudio:
      return TBdJobEnd::ConvertAudio;
    case JobExtractSubtitles:
    case JobExtractTrack:
    case JobExtractSelected:
      return TBdJobEnd::TrackJob;
    // JobExportForced ends here too: its result has already gone out with ForcedExportDone.
    default:
      return TBdJobEnd::None;
  }
}

bool TBD2mkvThread::Execute() {
  if (!m_model)
    return false;
  // Set before the job runs, so that End and Finish can tell a job that ran from one stopped
  // before it started. Without a model it stays false and Finish has nothing to settle.
  m_began = true;
  RunJob();
  return Success;
}

void TBD2mkvThread::Finish(TJobOutcome &, const QString &error) {
  if (!m_began)
    return;
  // An error text means the job broke off unexpectedly, so it overrules a Success that the job may
  // already have set.
  if (!error.isEmpty()) {
    ErrorText = error;
    Log(blsError, GetDlgText(Dlg::JobStoppedUnexpectedError).arg(ErrorText));
    Success = false;
  }
  // A work folder made for a run that neither finished nor was handed on to a later job of
  // the page (the mux after an analysis) gives way to the earlier result again.
  RestoreEarlierResult();
}

// Multi-Edition mode muxes the first edition playlist, whichever one was set before, and one-click
// mode lets RunOneClick go through the selected playlists. SubMode counts only when neither of
// these two modes is set.
void TBD2mkvThread::RunJob() {
  switch (Job) {
    case JobMux:
      if (m_bd.BDEditMode == bdMode1Click) {
        RunOneClick();
      } else if (m_bd.BDEditMode == bdModeMulti) {
        Playlist = m_model->GetEditionPlaylist(0);
        RunSingle();
      } else if (SubMode == SubSingle) {
        RunSingle();
      } else if (SubMode == SubBatch) {
        RunBatch();
      }
      break;
    case JobListPlaylists:
      ListPlaylists();
      break;
    case JobIdentifyAll:
      IdentifyAllPlaylists();
      break;
    case JobAnalyse:
      AnalysePlaylist();
      break;
    case JobPrepareMulti:
      PrepareMultiEdition();
      break;
    case JobConvertAudio:
      ConvertAudio();
      break;
    case JobExtractTrack:
      ExtractTrack();
      break;
    case JobExtractSubtitles:
      ExtractSubtitles();
      break;
    case JobExtractSelected:
      ExtractSelectedTracks();
      break;
    case JobExportForced:
      ExportForcedCaptions();
      break;
    default:
      break;
  }
  // An analysed playlist (the first edition of a prepared Multi-Edition) waits in its folder for
  // the mux, a later job; the earlier result waits aside until that mux has its result or the
  // page gives the playlist up.
  if ((Job == JobAnalyse || Job == JobPrepareMulti) && Success)
    ForgetFreshFolder();
}

// Copies the track on the window's thread, where tracks may change at any moment; the job then
// reads just its copy. False for a null track or when Synchronize fails, and the copy must not be
// used then.
bool TBD2mkvThread::CopyTrack(const TTrack_Data *track, TTrack_Data &copy) {
  return track && Synchronize([&] { copy = *track; });
}

// Callers set the name before the tool starts, so a FileName alone does not prove that the file
// exists.
void TBD2mkvThread::SetFileName(TTrack_Data *track, const QString &file) {
  Synchronize([&] { track->FileName = file; });
}

// The playlist header without an argument is built from the current Playlist, so Playlist has to
// be set before that step is logged. A step with an empty text gives no line at all.
void TBD2mkvThread::Log(int step, const QString &argument) {
  const QString text = step == blsPlaylistHeader && Playlist && argument.isEmpty()
                           ? BdPlaylistHeader(*Playlist)
                           : BdStepText(step, argument);
  if (!text.isEmpty())
    emit LogLine(DvdLogLine(text));
}

// A negative LogLineIndex means there is no line to rewrite. After a stop the page has reset its
// log, and the index could then hit a line of something else.
void TBD2mkvThread::ShowJobLine(const QString &line) {
  if (LogLineIndex >= 0 && !StopRequested())
    emit SetLogLine(LogLineIndex, line);
}

// ---- Child processes ----------------------------------------------------------------------------

bool TBD2mkvThread::PumpTool(TDiscToolProcess &process,
                             const std::function<void(const QByteArray &)> &onChunk) {
  // Hands the stop request to the tool's read loop. Callers take false as a run that was broken
  // off and leave without reading the exit code.
  return process.Pump([this] { return StopRequested(); }, onChunk);
}

// eac3to takes a playlist's clips as one argument joined by plus signs: with the StreamFolder "X/"
// the clips 00001 and 00002 give "X/00001.m2ts+X/00002.m2ts". The folder is put straight in front
// of the name, so it must end with a separator.
QString TBD2mkvThread::ClipPathsArgument(const Tmpls_Data &playlist) const {
  QStringList paths;
  for (const QString &clip : playlist.M2tsFiles)
    paths << m_model->StreamFolder + clip + QStringLiteral(".m2ts");
  return paths.join(u'+');
}

// ---- Work folders -------------------------------------------------------------------------------

bool TBD2mkvThread::MakeFolder(const QString &folder, QString &run) {
  // An existing folder without the program's mark is taken for the user's and refused here, before
  // Make could empty it.
  if (QFileInfo::exists(folder) && !isOwnWorkFolder(folder)) {
    Log(blsTempFolderFailed);
    Detail(GetDlgText(Dlg::FolderExistsNotMadeByBdJob).arg(QDir::toNativeSeparators(folder)));
    return false;
  }
  QString error;
  if (!BdWorkFolders().Make(folder, true, run, error)) {
    Log(blsTempFolderFailed);
    Detail(error);
    return false;
  }
  return true;
}

// Settles one playlist's folder after its mux: the earlier result set aside is dropped when the
// run is done and put back otherwise. The drop takes folder and run from the playlist, because a
// playlist analysed by an earlier job leaves this worker without a fresh folder. For the same
// reason a failed mux of such a playlist puts nothing back here; that is left to the model's
// deleter.
void TBD2mkvThread::FinishPlaylistRun(const Tmpls_Data &playlist, bool done) {
  if (done) {
    BdWorkFolders().DropEarlier(playlist.WorkFolder, playlist.WorkFolderRun);
    ForgetFreshFolder();
  } else {
    RestoreEarlierResult();
  }
}

// Without a fresh folder this does nothing, so the call from Finish has no effect after
// FinishPlaylistRun has settled the folder. The message appears only when an earlier result was
// really put back.
void TBD2mkvThread::RestoreEarlierResult() {
  if (m_freshFolder.isEmpty())
    return;
  if (BdWorkFolders().RestoreEarlier(m_freshFolder, m_freshRun))
    Detail(GetDlgText(Dlg::EarlierResultPutBack).arg(QDir::toNativeSeparators(m_freshFolder)));
  ForgetFreshFolder();
}

// Makes the folder for the current Playlist, which callers must have set. With the target "T", the
// file name "Film" and the folder name "00800" it is T/Film/00800 when FileNameAsSubFolder is set,
// and T/00800 otherwise.
bool TBD2mkvThread::PrepareWorkFolder() {
  if (!Playlist)
    return false;
  if (m_context.TargetPath.trimmed().isEmpty()) {
    Log(blsTempFolderFailed);
    Detail(GetDlgText(Dlg::NoTargetFolderSet));
    return false;
  }
  // An absolute path keeps the folder checks and the tools' arguments independent of the current
  // directory.
  QString base = QFileInfo(m_context.TargetPath).absoluteFilePath();
  if (m_context.FileNameAsSubFolder) {
    const QString name = fileNameOf(*Playlist);
    // Checked before mkpath, so a refused name leaves no folder behind.
    if (!nameAllowed(name)) {
      Log(blsTempFolderFailed);
      Detail(GetDlgText(Dlg::FileNameHoldsSlashOrDots).arg(name));
      return false;
    }
    base = QDir(base).filePath(name);
    if (!QDir().mkpath(base)) {
      Log(blsTempFolderFailed);
      return false;
    }
  }
  const QString folder = QDir(base).filePath(Playlist->FolderName);
  QString run;
  if (!MakeFolder(folder, run))
    return false;
  // Remembered only after MakeFolder succeeded: a refused or failed folder must not lead to a
  // restore in Finish.
  m_freshFolder = folder;
  m_freshRun = run;
  // The playlist keeps folder and run as well, since the mux that drops the earlier result can be
  // a later job with another worker. The run always travels with its folder.
  Playlist->WorkFolder = folder;
  Playlist->WorkFolderRun = run;
  // Track files of an earlier run are gone with the emptied folder.
  for (int i = Playlist->Tracks.Count() - 1; i >= 0; --i)
    if (Playlist->Tracks[i]->IsFileTrack())
      Playlist->Tracks.Delete(i);
  return true;
}

// ---- Tracks -------------------------------------------------------------------------------------

bool TBD2mkvThread::BuildTracks() {
  if (!Playlist)
    return false;
  if (!m_bd.TrackEditing)
    Log(blsAllTracks);
  // With track editing on, eac3to or tsMuxeR fills in the descriptions later; one-click mode does
  // without them.
  const bool descriptions = !m_bd.TrackEditing && m_bd.BDEditMode != bdMode1Click;
  // The list owns its tracks, so pointers to them taken before this call are no longer valid after
  // it. File tracks go as well.
  Playlist->Tracks.Clear();
  return BuildPlaylistTracks(*Playlist, descriptions, m_disc, [this] { return StopRequested(); });
}

void TBD2mkvThread::PreselectTracks() {
  if (Playlist && !StopRequested())
    PreselectPlaylistTracks(*Playlist, m_disc);
}

// ---- Job files ----------------------------------------------------------------------------------

void TBD2mkvThread::LoadChaptersToEditor(Tmpls_Data &playlist) {
  if (!playlist.Chapters)
    return;
  const QString caption = playlist.MKVFileName.isEmpty() ? kChaptersFile : playlist.MKVFileName;
  // The editor gets a copy of its own, so changes made there do not reach the chapters from which
  // the job still writes files.
  emit ChaptersForEditor(std::shared_ptr<TMkChapters>(playlist.Chapters->Copy()),
                         QDir(playlist.WorkFolder).filePath(kChaptersFile), caption);
}

void TBD2mkvThread::LoadTagsToEditor(Tmpls_Data &playlist) {
  if (!playlist.Tags)
    return;
  const QString caption = playlist.MKVFileName.isEmpty() ? kTagsFile : playlist.MKVFileName;
  // A clone for the same reason as with the chapters: the editor and the job must not work on one
  // object.
  emit TagsForEditor(std::shared_ptr<TMkTags>(playlist.Tags->Clone()),
                     QDir(playlist.WorkFolder).filePath(kTagsFile), caption);
}

// Both AnalysePlaylist and OneClickPlaylist give up when this fails. The editor is offered the
// chapters only after the file has been written.
bool TBD2mkvThread::WriteChapters(Tmpls_Data &playlist) {
  if (!WriteChaptersXml(*m_model, playlist, GetCmpText(Cmp::Chapter), GetCmpText(Cmp::HiddenChapter))) {
    Detail(m_model->ErrorText);
    return false;
  }
  Log(blsChaptersWritten);
  if (m_disc.LoadChapsToEditor)
    LoadChaptersToEditor(playlist);
  return true;
}

// The name is tested first, and the short circuit keeps WriteMkvmergeOptions from running with a
// refused name. The same test is repeated below to find out which of the two failed and to log the
// fitting reason.
bool TBD2mkvThread::WriteOptions(Tmpls_Data &playlist, bool join) {
  if (!nameAllowed(fileNameOf(playlist)) ||
      !WriteMkvmergeOptions(*m_model, playlist, m_context.InterfaceLanguage, join)) {
    Log(blsOptionsFailed);
    if (!nameAllowed(fileNameOf(playlist)))
      Detail(GetDlgText(Dlg::FileNameHoldsSlashOrDots).arg(fileNameOf(playlist)));
    else if (!m_model->ErrorText.isEmpty())
      Detail(m_model->ErrorText);
    return false;
  }
  return true;
}

// Script and project are extras, as MuxMKV reads only the options file. Failures are therefore
// logged but not returned, and a failed script does not keep the project from being written.
void TBD2mkvThread::WriteScriptAndProject(Tmpls_Data &playlist) {
  QString error;
  if (WriteMKVmergeBatchFile(playlist.WorkFolder, false, {}, {}, &error))
    Log(blsScriptWritten);
  else
    Detail(error);
  if (!m_disc.Save_mtxcfgFile)
    return;
  if (!WriteMtxcfg(*m_model, playlist)) {
    Detail(m_model->ErrorText);
    return;
  }
  Log(blsProjectWritten);
  // The project is opened only for a user who muxes by hand; when the worker runs mkvmerge itself,
  // the file is just left in the folder.
  if (m_disc.MuxMkFilesManually && m_disc.Open_mtxcfgFile)
    emit OpenProjectFile(
        QDir(playlist.WorkFolder).filePath(fileNameOf(playlist) + QStringLiteral(".mtxcfg")));
}

// A QP file that is not wanted counts as success, so PrepareMultiEdition can go on without one.
// The frame rate stays empty when the playlist has no parser, and the cut times are added only
// when the caller asks for the plan and there is one.
bool TBD2mkvThread::WriteQP(Tmpls_Data &playlist, bool withPlan) {
  if (!m_disc.Save_QPFile)
    return true;
  const QString fps =
      playlist.Parser ? playlist.Parser->GetVideoFrameRate(playlist.IgnoreFirstM2ts) : QString();
  const QStringList cuts = withPlan && playlist.CuttingJoin ? playlist.CuttingJoin->CutTimes : QStringList();
  QString error;
  if (!WriteQPFile(playlist.WorkFolder, fps, playlist.Chapters.get(), cuts, error)) {
    Detail(error);
    return false;
  }
  Log(blsQPFileWritten);
  return true;
}

// Tells whether a second mkvmerge run has to join the parts of the first, and writes what that run
// reads. False covers both a playlist that needs no join and join options that could not be
// written; a failed script is only logged, since MuxMKV does not use it.
bool TBD2mkvThread::PrepareJoin(Tmpls_Data &playlist) {
  if (m_bd.BDEditMode != bdModeBatch || !playlist.CuttingJoin || !playlist.CuttingJoin->NeedsJoinRun())
    return false;
  if (!WriteMkvmergeOptions(*m_model, playlist, m_context.InterfaceLanguage, true)) {
    Detail(m_model->ErrorText);
    return false;
  }
  Log(blsJoinOptionsWritten);
  QString error;
  if (WriteMKVmergeBatchFile(playlist.WorkFolder, true, {}, {}, &error))
    Log(blsJoinScriptWritten);
  else
    Detail(error);
  return true;
}

// The files of a playlist's mux: options, script, project, QP file and the join's files. Written
// on the main thread: in batch mode the page stays usable while a mux runs, and track jobs may add
// tracks to the playlist meanwhile.
bool TBD2mkvThread::WritePlaylistFiles(Tmpls_Data &playlist, bool &join) {
  bool written = false;
  join = false;
  // The lambda works on locals by reference and needs Synchronize to return only when the call is
  // over. Only failed options end it early; `written` is set last and so stays false then, as it
  // does when the call never ran.
  Synchronize([&] {
    if (!WriteOptions(playlist, false))
      return;
    Log(blsOptionsWritten);
    WriteScriptAndProject(playlist);
    if (m_bd.BDEditMode == bdModeBatch)
      WriteQP(playlist, true);
    join = PrepareJoin(playlist);
    written = true;
  });
  return written;
}

// One mkvmerge run for the current Playlist, with the normal options or those of the join. A
// refused replacement, a failed start and a stop all give false. For a playlist in parts it is
// called twice, first with false and then with true.
bool TBD2mkvThread::MuxMKV(bool join) {
  if (!Playlist)
    return false;
  const QString folder = Playlist->WorkFolder;
  // The join run uses the same field, so a message of the split run must not remain in it.
  ErrorText.clear();
  Log(join ? blsJoinStart : blsMuxStart);
  // The split run of a playlist whose parts are joined afterwards writes no final result.
  const bool splitBeforeJoin = m_bd.BDEditMode == bdModeBatch && !join && Playlist->CuttingJoin &&
                               Playlist->CuttingJoin->NeedsJoinRun();
  // An empty output also switches off the question about replacing a file and the note of an own
  // file below, as both concern the final result only.
  const QString output = splitBeforeJoin ? QString() : Playlist->OutputFile;
  // Beside the work folder the Matroska file may take the name of a file of the user's.
  if (QString refused;
      !output.isEmpty() && !MayReplaceBesideWork(*this, m_context.AskReplace, {output}, refused)) {
    ErrorText = refused;
    Log(blsMkvFailed);
    Detail(refused);
    return false;
  }
  const TDiscMkvmergeRun run = RunDiscMkvmerge(
      QDir(folder).filePath(join ? MTXOptionsJoinFileName : MTXOptionsFileName), output,
      [this] { return StopRequested(); }, [this](const QString &block) { emit MkvmergeOutput(block); });
  if (!run.Started) {
    ErrorText = run.ErrorText;
    Log(blsMkvFailed);
    Detail(run.ErrorText);
    return false;
  }
  if (run.Stopped) {
    if (!run.RemovedFile.isEmpty())
      Detail(UnfinishedFileRemovedText(run.RemovedFile));
    return false;  // the work folder stays
  }
  ExitCode = run.ExitCode;
  // mkvmerge ends with 0 for success, 1 for warnings and 2 for errors. After a 1 the file has been
  // written, so it is logged as created with a remark.
  if (ExitCode == 0)
    Log(blsMkvCreated);
  else if (ExitCode == 1)
    Log(blsMkvCreated, GetDlgText(Dlg::HoweverMkvmergeIssuedLeast));
  else
    Log(blsMkvFailed);
  if (!run.ErrorText.isEmpty()) {
    ErrorText = run.ErrorText;
    Detail(run.ErrorText);
  }
  const bool success = run.Succeeded();
  if (success && !output.isEmpty())
    NoteOwnWrittenFile(output);  // a run again replaces it without a question
  if (!run.RemovedFile.isEmpty())
    Detail(UnfinishedFileRemovedText(run.RemovedFile));
  // The parts of a split run are the input of the join, so their folder has to stay until that run
  // is over. A failed run comes here as well and hands on its exit code, and a folder without the
  // program's mark is never given to the deletion.
  if (!splitBeforeJoin && isOwnWorkFolder(folder))
    DeleteTempFolder(folder, ExitCode);
  return success;
}

// ---- Job 1: eac3to's listing of the disc --------------------------------------------------------

void TBD2mkvThread::ListPlaylists() {
  // Started with the disc folder alone, and runtime limits if they are set, eac3to lists the
  // playlists. The model parses that listing; with an exit code other than 0 the same output
  // becomes the error text, freed from the backspaces of eac3to's progress display.
  if (StopRequested())
    return;
  Teac3to eac3to;
  eac3to.Arguments << QFileInfo(m_context.SourcePath).absoluteFilePath();
  if (Teac3to::UsePlayListRuntimes())
    eac3to.Arguments << QStringLiteral("-minPlayListRuntime=") + Teac3to::MinPlayListRuntime()
                     << QStringLiteral("-maxPlayListRuntime=") + Teac3to::MaxPlayListRuntime();
  if (!eac3to.Run()) {
    ErrorText = eac3to.ErrorText;
    return;
  }
  // A growing dash line: after the first pass, then after gaps of 2, 3, 4 ... passes.
  int pass = 0, next = 1, gap = 1;
  // Called for chunks of output and for idle passes, so the line also grows while eac3to is
  // silent. The dashes fall on the passes 1, 3, 6 and 10: after pass 1 `gap` becomes 2 and `next`
  // 3, after pass 3 they become 3 and 6.
  auto tick = [&] {
    if (++pass == next) {
      emit LastLogLine(QStringLiteral("-"), true);
      next += ++gap;
    }
  };
  if (!eac3to.Pump([this] { return StopRequested(); }, [&](const QByteArray &) { tick(); }, tick))
    return;
  ExitCode = eac3to.ExitCode();
  const QString output = ConsoleText(eac3to.Output);
  if (ExitCode != 0)
    ErrorText = RemoveBackspaceRuns(output);
  else
    m_model->SetEac3toListing(output);
}

// ---- Job 2: mkvmerge identifies every playlist --------------------------------------------------

void TBD2mkvThread::IdentifyAllPlaylists() {
  bool allIdentified = true;
  for (Tmpls_Data *playlist : m_model->Playlists) {
    if (StopRequested())
      return;
    // A job repeated after a stop goes on with the playlists that are still open.
    if (playlist->Identified)
      continue;
    // Identify has to stand left of the &&: the other way round, one failure would keep all later
    // playlists from being identified.
    allIdentified = playlist->Identify(*m_model) && allIdentified;
    emit LastLogLine(BdIdentifyLine(playlist->PlaylistNo), false);
  }
  // The line ends with what came of it: "OK" only when mkvmerge identified every playlist; the
  // playlists it could not identify are named when they are focused.
  emit LastLogLine(
      BdIdentifyLine(allIdentified ? QStringLiteral("-- OK --")
                                   : QStringLiteral("-- ") + GetDlgText(Dlg::ErrorsOccurredWhileParsing) +
                                         QStringLiteral(" --")),
      false);
}

// ---- Job 3: a playlist's tracks, analysed with eac3to or tsMuxeR --------------------------------

void TBD2mkvThread::AnalysePlaylist() {
  // Goes through identification, folder, tracks, the tool's details, pre-selection and chapters in
  // this order, as each step needs the one before. Each early return leaves Success false.
  // PrepareMultiEdition calls it too, with Playlist and the folder already set.
  ErrorText.clear();
  Success = false;
  if (StopRequested() || !Playlist)
    return;
  // A playlist mkvmerge cannot identify has no tracks to take: it is not ready, and the log ends
  // with why.
  if (!Playlist->Identified && !Playlist->Identify(*m_model)) {
    Detail(m_model->ErrorText);
    return;
  }
  // In Multi-Edition mode PrepareMultiEdition has just made the folder; making it again here would
  // empty it.
  const bool folderReady =
      m_bd.BDEditMode == bdModeMulti ? !Playlist->WorkFolder.isEmpty() : PrepareWorkFolder();
  if (!folderReady || !BuildTracks())
    return;
  if (Playlist->Tracks.IsEmpty()) {
    Detail(GetDlgText(Dlg::MkvmergeNotFoundAnyTracks));
    return;
  }
  if (!m_bd.TrackEditing) {
    Success = true;
  } else if (m_bd.TrackEditTool == 0) {
    Teac3to eac3to;
    Success = Eac3toScanPlaylist(eac3to) && Eac3toReadTrackInfo(eac3to);
  } else {
    TtsMuxeR tsMuxeR;
    Success = TsMuxeRScanPlaylist(tsMuxeR) && TsMuxeRReadTrackInfo(tsMuxeR);
  }
  if (!Success)
    return;
  PreselectTracks();
  // The mux takes its chapters from the file written here: without it the playlist is not
  // ready, however well its tracks were read.
  Success = !StopRequested() && WriteChapters(*Playlist);
}

// Without an output file in its arguments eac3to only analyses the clips and lists their tracks.
// The PIDs asked for with -logpids are what Eac3toReadTrackInfo needs to match that list with
// mkvmerge's.
bool TBD2mkvThread::Eac3toScanPlaylist(Teac3to &eac3to) {
  Log(blsEac3toScan);
  eac3to.Arguments << ClipPathsArgument(*Playlist) << QStringLiteral("-progressnumbers")
                   << QStringLiteral("-logpids");
  if (!eac3to.Run()) {
    ErrorText = eac3to.ErrorText;
    Detail(ErrorText);
    return false;
  }
  // The line is rewritten only when the percentage has changed, not for each chunk. At 100 the
  // parsing ends, and the rest of the output is just collected.
  const bool ended = PumpTool(eac3to, [&](const QByteArray &chunk) {
    if (eac3to.AnalysePercent == QLatin1String("100"))
      return;
    const QString before = eac3to.AnalysePercent;
    eac3to.ParseProgress(ConsoleText(chunk), true);
    if (eac3to.AnalysePercent != before && !StopRequested())
      emit LastLogLine(BdScanProgressLine(eac3to.AnalysePercent), false);
  });
  if (!ended)
    return false;
  ExitCode = eac3to.ExitCode();
  eac3to.OutputText = ConsoleText(eac3to.Output);
  if (ExitCode != 0) {
    ErrorText = RemoveBackspaceRuns(eac3to.OutputText);
    Detail(GetDlgText(Dlg::ProgramEndedWithExitCode).arg(QStringLiteral("eac3to")).arg(ExitCode));
    return false;
  }
  return true;
}

// Takes eac3to's track lines one by one, finds the playlist track with the same PID and fills in
// number, description and extension, for audio also delay and core. A track that eac3to does not
// list keeps what BuildPlaylistTracks gave it.
bool TBD2mkvThread::Eac3toReadTrackInfo(Teac3to &eac3to) {
  if (StopRequested())
    return false;
  const TEac3toAnalysis analysis = Eac3toSplitAnalysis(eac3to.OutputText);
  eac3to.OutputText = analysis.Head + QStringLiteral("\r\n") + analysis.Tail;
  emit EditToolLog(BdEditToolLogBlock(QStringLiteral("mpls ") + Playlist->PlaylistNo,
                                      RenderConsoleText(eac3to.OutputText)));
  QString head = analysis.Head;
  const QStringList &lines = analysis.Lines;
  for (int i = 0; i < lines.size(); ++i) {
    const QString &line = lines[i];
    // A track line starts with its number, so one leading digit from 1 to 9 is enough: "12: ..."
    // passes by its 1, while an indented line is left out. The test for an empty line has to come
    // first, since line[0] needs a character.
    if (line.isEmpty() || line[0] < u'1' || line[0] > u'9')
      continue;
    QString pid;
    Eac3toTrackPID(line, head, pid);
    if (pid.isEmpty())
      continue;
    int index = -1;
    for (int t = 0; t < Playlist->Tracks.Count(); ++t)
      if (Playlist->Tracks[t]->StreamID == pid) {
        index = t;
        break;
      }
    // eac3to can list a stream that has no track in the playlist; there is nothing to fill in for
    // it.
    if (index < 0)
      continue;
    TTrack_Data *track = Playlist->Tracks[index];
    track->Eac3toTrack = Teac3to::GetTrackNumber(line);
    if (track->Kind == bdVideo) {
      track->Description = Teac3to::GetVideoInfo(line);
    } else if (track->Kind == bdAudio) {
      Teac3to::GetAudioInfo(line, track->Description, track->Delay);
      if (i + 1 < lines.size() - 1) {
        const QString &nextLine = lines[i + 1];
        // A "(core:" line tells of the core inside this track and goes to CoreInfo. Without it the
        // line after a main track describes the core that mkvmerge lists as a track of its own,
        // right behind the main one.
        if (nextLine.contains(QLatin1String("(core:"))) {
          track->CoreInfo = Teac3to::GetCoreInfo(nextLine);
        } else if (track->MuxMain) {
          if (TTrack_Data *core = Playlist->GetTrack(index + 1)) {
            // The empty number marks a track that eac3to cannot be asked for by itself:
            // ExtractSelectedTracks passes over it, and TrackPrefix gives it no prefix.
            core->Eac3toTrack.clear();
            Teac3to::GetAudioInfo(nextLine, core->Description, core->Delay);
          }
        }
      }
    } else if (track->Kind == bdSubtitle) {
      track->Description = Teac3to::GetSubtitleInfo(line);
    }
    Eac3toCodecExt(line, track->Ext);
  }
  return !StopRequested();
}

// Unlike eac3to, tsMuxeR gets the playlist file itself and not the joined clips. The output kept
// in OutputText is what ParseStreams works on afterwards.
bool TBD2mkvThread::TsMuxeRScanPlaylist(TtsMuxeR &tsMuxeR) {
  Log(blsTsMuxeRScan);
  tsMuxeR.Arguments << QFileInfo(Playlist->FileName).absoluteFilePath();
  if (!tsMuxeR.Run()) {
    ErrorText = tsMuxeR.ErrorText;
    Detail(ErrorText);
    return false;
  }
  if (!PumpTool(tsMuxeR))
    return false;
  ExitCode = tsMuxeR.ExitCode();
  const QString output = ConsoleText(tsMuxeR.Output);
  if (ExitCode != 0) {
    ErrorText = output;
    Detail(GetDlgText(Dlg::ProgramEndedWithExitCode).arg(QStringLiteral("tsMuxeR")).arg(ExitCode));
    return false;
  }
  tsMuxeR.OutputText = output;
  emit EditToolLog(BdEditToolLogBlock(QStringLiteral("mpls ") + Playlist->PlaylistNo, output));
  return true;
}

// The counterpart of Eac3toReadTrackInfo, also matching by PID. The codec stored here goes into
// the meta lines of later demuxes, and the stream type decides in TsMuxeRConvertAudio how a track
// is reduced.
bool TBD2mkvThread::TsMuxeRReadTrackInfo(TtsMuxeR &tsMuxeR) {
  QString error;
  if (!tsMuxeR.ParseStreams(error)) {
    ErrorText = error;
    Detail(error);
    return false;
  }
  // Counts only subtitles that match a playlist track, from 0 in tsMuxeR's order: "PGS #0", "PGS
  // #1" and so on.
  int subtitleNumber = 0;
  for (const TtsMuxeR_TrackData &stream : tsMuxeR.Streams) {
    if (StopRequested())
      return false;
    int index = -1;
    for (int t = 0; t < Playlist->Tracks.Count(); ++t)
      if (Playlist->Tracks[t]->StreamID == stream.StreamPID) {
        index = t;
        break;
      }
    if (index < 0)
      continue;
    TTrack_Data *track = Playlist->Tracks[index];
    track->TsMuxeRCodec = stream.StreamCodec;
    track->TsMuxeRStreamType = stream.StreamType;
    if (track->Kind == bdVideo) {
      TtsMuxeR::GetVideoInfo(stream, track->Description);
    } else if (track->Kind == bdAudio) {
      QString coreDescription;
      TtsMuxeR::GetAudioInfo(stream, track->Description, track->MuxMain, track->Delay, track->CoreInfo,
                             coreDescription);
      // The core is expected directly behind its main track, as in Eac3toReadTrackInfo.
      if (track->MuxMain)
        if (TTrack_Data *core = Playlist->GetTrack(index + 1))
          core->Description = coreDescription;
    } else if (track->Kind == bdSubtitle) {
      track->Description = QStringLiteral("PGS #") + QString::number(subtitleNumber++);
    }
    TsMuxeRCodecExt(stream.StreamCodec, track->Ext);
  }
  return !StopRequested();
}

// ---- Track editing: shared pieces --------------------------------------------------------------

bool TBD2mkvThread::SafeName(const QString &text, QString &safe) {
  // Track texts hold characters that a file name for the tools may not have. On failure the reason
  // is logged and stored here, so callers only have to return.
  QString error;
  if (SafeToolFileName(text, safe, error))
    return true;
  ErrorText = error;
  Detail(error);
  return false;
}

// A core, or a track analysed with tsMuxeR, has no eac3to number; it gets an empty prefix rather
// than one without a number.
QString TBD2mkvThread::TrackPrefix(const TTrack_Data &track, const QString &letter) const {
  return track.Eac3toTrack.isEmpty() ? QString() : Eac3toTrackPrefix(track.Eac3toTrack, letter);
}

// The common run of the eac3to jobs. The kind decides which stop test counts, whether the analysis
// shows a spinner and how the progress is read. The log is set for a failed exit code too, so
// callers can show what eac3to said about it.
bool TBD2mkvThread::RunEac3to(Teac3to &eac3to, const QString &caption, TEac3toRun kind) {
  if (!eac3to.Run()) {
    ErrorText = eac3to.ErrorText;
    Detail(ErrorText);
    return false;
  }
  const QString hundred = QStringLiteral("100");
  // The progress line; never rewritten once a stop was asked for (the page has reset its log).
  auto show = [&] {
    if (StopRequested() || LogLineIndex < 0)
      return;  // keeps the spinner where it was
    // eac3to works in two phases: until the analysis stands at 100 the line shows its percentage,
    // from then on that of the processing.
    const QString line =
        eac3to.AnalysePercent != hundred
            ? BdAnalyseProgressLine(caption, eac3to.AnalysePercent,
                                    kind == TEac3toRun::Track ? eac3to.NextSpinner() : QString())
            : BdProcessProgressLine(caption, eac3to.ProcessPercent, eac3to.NextSpinner());
    ShowJobLine(DvdLogLine(line));
  };
  // While nothing is read the line is refreshed every 30 idle passes (about 300 ms), so that
  // the spinner shows the job is alive.
  int idle = 30;
  const bool ended = eac3to.Pump(
      [this, kind] { return kind == TEac3toRun::Conversion ? ConversionStopped() : StopRequested(); },
      [&](const QByteArray &bytes) {
        eac3to.FollowProgress(ConsoleText(bytes), kind != TEac3toRun::Subtitles);
        show();
      },
      [&] {
        // Output does not reset the counter: 20 idle passes before a chunk and 10 after it add up
        // to one refresh.
        if (--idle == 0) {
          idle = 30;
          show();
        }
      });
  if (!ended)
    return false;
  // Read only after the pump has ended normally; for a run that was stopped there is no exit code
  // to judge.
  ExitCode = eac3to.ExitCode();
  eac3to.SetLog(ConsoleText(eac3to.Output));
  if (ExitCode != 0)
    Detail(GetDlgText(Dlg::ProgramEndedWithExitCode).arg(QStringLiteral("eac3to")).arg(ExitCode));
  return ExitCode == 0;
}

// tsMuxeR takes its orders from a meta file, one line per stream. It is written to the work
// folder, which is the output folder as well. The names of the results are tsMuxeR's choice, so
// after a success callers still have to rename the files.
bool TBD2mkvThread::RunTsMuxeRDemux(TtsMuxeR &tsMuxeR, const QString &caption, const QStringList &metaLines,
                                    bool conversion) {
  QString error;
  if (!WriteTsMuxeRMeta(Playlist->WorkFolder + u'/', metaLines, error)) {
    ErrorText = error;
    Detail(error);
    return false;
  }
  tsMuxeR.Arguments << QDir(Playlist->WorkFolder).filePath(TsMuxeRMetaFileName) << Playlist->WorkFolder;
  if (!tsMuxeR.Run()) {
    ErrorText = tsMuxeR.ErrorText;
    Detail(ErrorText);
    return false;
  }
  const bool ended =
      tsMuxeR.Pump([this, conversion] { return conversion ? ConversionStopped() : StopRequested(); },
                   [&](const QByteArray &bytes) {
                     // Once 100.0 is reached, later output is no longer parsed and cannot change
                     // the finished percentage.
                     if (tsMuxeR.Percent == QLatin1String("100.0"))
                       return;
                     tsMuxeR.ParseProgress(ConsoleText(bytes));
                     ShowJobLine(DvdLogLine(BdPercentLine(caption, tsMuxeR.Percent)));
                   });
  if (!ended)
    return false;
  ExitCode = tsMuxeR.ExitCode();
  if (ExitCode != 0)
    Detail(GetDlgText(Dlg::ProgramEndedWithExitCode).arg(QStringLiteral("tsMuxeR")).arg(ExitCode));
  return ExitCode == 0;
}

// tsMuxeR names its output itself: the clips joined by "+", ".track_" and the PID. The file it
// wrote for the PID is looked up by that start, whatever extension it chose.
static bool renameTsMuxeROutput(const Tmpls_Data &playlist, const QString &pid, const QString &ext,
                                const QString &target, QString &errorText) {
  // Tries the name with the expected extension first, then takes the first file that begins with
  // clips and PID. The second way is needed where the extension no longer fits the stream, as can
  // happen when TsMuxeRConvertAudio reduces a track but passes the source's extension.
  QDir folder(playlist.WorkFolder);
  QString source = folder.filePath(TsMuxeROutputName(playlist.M2tsFiles, pid, ext));
  if (!QFileInfo(source).isFile()) {
    const QString start = TsMuxeROutputName(playlist.M2tsFiles, pid, QString());
    const QStringList found = folder.entryList({start + u'*'}, QDir::Files);
    source = found.isEmpty() ? QString() : folder.filePath(found.first());
  }
  if (source.isEmpty()) {
    errorText = GetDlgText(Dlg::ToolWroteNoFileForStream).arg(QStringLiteral("tsMuxeR"), pid);
    return false;
  }
  // QFile::rename does not overwrite, so the file of an earlier extraction has to go first. It is
  // removed only once a source has been found.
  QFile::remove(target);
  if (!QFile::rename(source, target)) {
    errorText = GetDlgText(Dlg::CouldNotBeRenamedTo).arg(source, target);
    return false;
  }
  return true;
}

// The caller's identification is written only on success and otherwise stays as it was.
bool TBD2mkvThread::IdentifyFile(const QString &file, TIdentifyJSONContent &identification) {
  TMTX mtx;
  if (!mtx.Identify(file)) {
    Detail(
        GetDlgText(Dlg::MkvmergeCouldNotIdentifyBecause).arg(QDir::toNativeSeparators(file), mtx.ErrorText));
    return false;
  }
  identification = mtx.Identification;
  return true;
}

// ---- Job 5: audio conversion --------------------------------------------------------------------

void TBD2mkvThread::ConvertAudio() {
  // Converts ConvertSource into the file of its ConvertTarget. Success needs three things: the
  // tool ended well, no stop came, and mkvmerge can identify the new file. The tool's log is kept
  // in m_toolLog for failed runs as well.
  Success = false;
  if (ConversionStopped() || !Playlist || !ConvertSource || !ConvertSource->ConvertTarget)
    return;
  TTrack_Data *target = ConvertSource->ConvertTarget;
  TTrack_Data source;
  QString format;
  // Track and format are read in one synchronized call, so the page cannot change one of them in
  // between.
  if (!Synchronize([&] {
        source = *ConvertSource;
        format = target->AudioFormat;
      }))
    return;
  if (m_bd.TrackEditTool == 0) {
    Teac3to eac3to;
    Success = Eac3toConvertAudio(eac3to, source, format);
    m_toolLog = eac3to.LogText;
  } else {
    TtsMuxeR tsMuxeR;
    Success = TsMuxeRConvertAudio(tsMuxeR, source);
    m_toolLog = ConsoleText(tsMuxeR.Output);
  }
  TIdentifyJSONContent identification;
  // The mux will read this file, so one that mkvmerge cannot identify counts as a failed
  // conversion even when the tool reported success.
  if (Success)
    Success = !ConversionStopped() && IdentifyFile(TargetFile, identification);
  if (Success)
    Synchronize([&] { target->Identification = identification; });
  if (!Success) {
    // The source stays in the mux in place of the file that did not come out (after a stop the
    // page's end call does the same).
    Synchronize([&] {
      ConvertSource->Checked = true;
      target->Checked = false;
    });
    ShowJobLine(DvdLogLine(BdResultLine(BdConvertAudioCaption(), false)));
    Detail(GetDlgText(Dlg::AudioConversionFailedMuxedAsIs).arg(source.TrackID));
  } else {
    ShowJobLine(DvdLogLine(BdResultLine(BdConvertAudioCaption(), true)));
  }
}

// eac3to gets the track number with a colon and then the file, as in "3:" and the target's path.
// It tells the wanted format from the file's extension, so `format` has to be one that eac3to
// knows.
bool TBD2mkvThread::Eac3toConvertAudio(Teac3to &eac3to, const TTrack_Data &source, const QString &format) {
  QString name;
  if (!SafeName(TrackPrefix(source, QStringLiteral("a")) + source.Language + QStringLiteral(", ") +
                    Eac3toChText(source.Description),
                name))
    return false;
  const QString folder = Playlist->WorkFolder + u'/';
  TargetFile = folder + name + u'.' + format;
  SetFileName(ConvertSource->ConvertTarget, TargetFile);
  eac3to.Arguments << ClipPathsArgument(*Playlist) << QStringLiteral("-progressnumbers")
                   << source.Eac3toTrack + u':' << TargetFile;
  // eac3to applies options to the output named before them, so they have to follow the target
  // file.
  if (!source.Eac3toOptions.isEmpty())
    eac3to.AddOptions(source.Eac3toOptions);
  eac3to.Arguments << LogArgument(folder + name + QStringLiteral("_Log.txt"));
  return RunEac3to(eac3to, BdConvertAudioCaption(), TEac3toRun::Conversion);
}

bool TBD2mkvThread::TsMuxeRConvertAudio(TtsMuxeR &tsMuxeR, const TTrack_Data &source) {
  QString option, extension;
  // tsMuxeR does not encode, it can only reduce a stream to its core: DTS-HD gets ", down-to-dts"
  // and .dts, TRUE-HD and E-AC3 get ", down-to-ac3" and .ac3. The comma belongs to the option,
  // since the text is handed over as a piece of the meta line.
  if (source.TsMuxeRStreamType == QLatin1String("TRUE-HD") ||
      source.TsMuxeRStreamType == QLatin1String("E-AC3 (DD+)")) {
    option = QStringLiteral(", down-to-ac3");
    extension = QStringLiteral(".ac3");
  } else if (source.TsMuxeRStreamType == QLatin1String("DTS-HD")) {
    option = QStringLiteral(", down-to-dts");
    extension = QStringLiteral(".dts");
  }
  QString clipPaths, error;
  QStringList paths;
  for (const QString &clip : Playlist->M2tsFiles)
    paths << m_model->StreamFolder + clip + QStringLiteral(".m2ts");
  if (!TsMuxeRClipPaths(paths, clipPaths, error)) {
    ErrorText = error;
    Detail(error);
    return false;
  }
  QString name;
  // The PID in the name keeps two tracks with the same description and language apart.
  if (!SafeName(Eac3toChText(source.Description) + u'_' + source.Language + QStringLiteral("_track_") +
                    source.StreamID,
                name))
    return false;
  TargetFile = Playlist->WorkFolder + u'/' + name + extension;
  SetFileName(ConvertSource->ConvertTarget, TargetFile);
  if (!RunTsMuxeRDemux(tsMuxeR, BdConvertAudioCaption(),
                       {TsMuxeRMetaLine(source.TsMuxeRCodec, clipPaths, option, source.StreamID)}, true))
    return false;
  if (!renameTsMuxeROutput(*Playlist, source.StreamID, source.Ext, TargetFile, error)) {
    Detail(error);
    return false;
  }
  return true;
}

// ---- Job 6: one track extracted ----------------------------------------------------------------

void TBD2mkvThread::ExtractTrack() {
  // Works on m_edit, a copy of EditTrack, as the page may change the track meanwhile. A subtitle
  // track takes its own way, with its own result line and forced pass; audio and video go on here,
  // and their file becomes a new track through AddExtractedTrack.
  Success = false;
  if (StopRequested() || !Playlist || !CopyTrack(EditTrack, m_edit))
    return;
  if (m_edit.Kind == bdSubtitle) {
    Success = ExtractSubtitleTrack();
    return;
  }
  if (m_bd.TrackEditTool == 0) {
    Teac3to eac3to;
    Success = Eac3toExtractAV(eac3to);
    if (!eac3to.LogText.isEmpty())
      emit EditToolLog(BdEditToolLogBlock(BdExtractTrackCaption(), eac3to.LogText));
    // With the extension pcm the file is written, but the job counts as failed and no track is
    // added for it.
    if (m_edit.Ext == QLatin1String("pcm"))
      Success = false;
  } else {
    TtsMuxeR tsMuxeR;
    Success = TsMuxeRExtractAV(tsMuxeR);
    if (!tsMuxeR.Output.isEmpty())
      emit EditToolLog(BdEditToolLogBlock(BdExtractTrackCaption(), ConsoleText(tsMuxeR.Output)));
  }
  ShowJobLine(DvdLogLine(BdResultLine(BdExtractTrackCaption(), Success)));
  // The result line is already out, so when adding fails this shows only in Success and in a
  // detail line of its own.
  if (Success)
    Success = AddExtractedTrack();
}

bool TBD2mkvThread::Eac3toExtractAV(Teac3to &eac3to) {
  const TTrack_Data &track = m_edit;
  const bool audio = track.Kind == bdAudio;
  // Both are needed: the option that makes eac3to write only the core, and a description of that
  // core. Name and extension then follow the core instead of the whole track.
  const bool core =
      audio && track.Eac3toOptions.contains(QLatin1String("-core")) && !track.CoreInfo.isEmpty();
  QString name;
  const QString text = audio
                           ? TrackPrefix(track, QStringLiteral("a")) + track.Language + QStringLiteral(", ") +
                                 Eac3toChText(core ? track.CoreInfo : track.Description)
                           : TrackPrefix(track, QStringLiteral("v")) + track.Description;
  if (!SafeName(text, name))
    return false;
  // An Ext that contains "dts" has a DTS core and gives dts; the core of another track is written
  // as ac3.
  const QString extension =
      core ? (track.Ext.contains(QLatin1String("dts")) ? QStringLiteral("dts") : QStringLiteral("ac3"))
           : track.Ext;
  const QString folder = Playlist->WorkFolder + u'/';
  TargetFile = folder + name + u'.' + extension;
  eac3to.Arguments << ClipPathsArgument(*Playlist) << QStringLiteral("-progressnumbers")
                   << track.Eac3toTrack + u':' << TargetFile;
  if (!track.Eac3toOptions.isEmpty())
    eac3to.AddOptions(track.Eac3toOptions);
  eac3to.Arguments << LogArgument(folder + name + QStringLiteral("_Log.txt"));
  return RunEac3to(eac3to, BdExtractTrackCaption(), TEac3toRun::Track);
}

bool TBD2mkvThread::TsMuxeRExtractAV(TtsMuxeR &tsMuxeR) {
  // The meta line carries no option here, so the stream comes out unchanged, while
  // TsMuxeRConvertAudio reduces it.
  const TTrack_Data &track = m_edit;
  QString clipPaths, error, name;
  QStringList paths;
  for (const QString &clip : Playlist->M2tsFiles)
    paths << m_model->StreamFolder + clip + QStringLiteral(".m2ts");
  if (!TsMuxeRClipPaths(paths, clipPaths, error)) {
    Detail(error);
    return false;
  }
  if (!SafeName(Eac3toChText(track.Description) + QStringLiteral("_track_") + track.StreamID, name))
    return false;
  TargetFile = Playlist->WorkFolder + u'/' + name + u'.' + track.Ext;
  SetFileName(EditTrack, TargetFile);
  if (!RunTsMuxeRDemux(tsMuxeR, BdExtractTrackCaption(),
                       {TsMuxeRMetaLine(track.TsMuxeRCodec, clipPaths, QString(), track.StreamID)}, false))
    return false;
  if (!renameTsMuxeROutput(*Playlist, track.StreamID, track.Ext, TargetFile, error)) {
    Detail(error);
    return false;
  }
  return true;
}

bool TBD2mkvThread::AddExtractedTrack() {
  // Reads EditTrack, m_edit and TargetFile, so ExtractTrack, or the loop in ExtractSelectedTracks,
  // has to set all three for the same track beforehand.
  if (StopRequested() || !EditTrack)
    return false;
  const TTrack_Data &source = m_edit;
  auto track = std::make_unique<TTrack_Data>();
  track->Checked = true;
  track->FileName = TargetFile;
  track->Ext = source.Ext;
  track->Description = source.Description;
  if (source.Kind == bdAudio) {
    track->Kind = bdAudioFile;
    // The file holds only the core in this case, so it must not carry the description of the full
    // track. The condition matches the one in Eac3toExtractAV.
    if (source.Eac3toOptions.contains(QLatin1String("-core")) && !source.CoreInfo.isEmpty())
      track->Description = source.CoreInfo;
  } else {
    track->Kind = bdVideoFile;
  }
  // The file holds a single stream, and mkvmerge counts tracks from 0.
  track->TrackID = QStringLiteral("0");
  track->Language = source.Language;
  track->Delay = QStringLiteral("0");
  // Done before the synchronized call: a file that mkvmerge cannot read never becomes a track, and
  // its run does not hold up the window's thread.
  if (!IdentifyFile(TargetFile, track->Identification))
    return false;
  // The list takes over the ownership; AddedTrack is a plain pointer to the track in the list,
  // kept for the signal.
  if (!Synchronize([&] { AddedTrack = Playlist->Tracks.Add(std::move(track)); }))
    return false;
  emit TrackAdded(EditTrack, AddedTrack);
  return true;
}

// ---- Job 4: the subtitles of a playlist, and their forced captions --------------------------------

void TBD2mkvThread::ExtractSubtitles() {
  // One tool run writes all wanted subtitles, then the forced captions are looked for. eac3to
  // names the tracks with forced captions in its log, so only these get a pass. tsMuxeR tells
  // nothing about them, so each of its files is tried with BDSup2Sub.
  Success = false;
  if (StopRequested() || !Playlist)
    return;
  QList<TTrack_Data *> tracks;
  if (!Synchronize([&] {
        for (TTrack_Data *track : Playlist->Tracks)
          if (track->Kind == bdSubtitle && (!OnlyChecked || track->Checked))
            tracks << track;
      }))
    return;
  const QString caption = BdExtractSubtitlesCaption();
  if (m_bd.TrackEditTool == 0) {
    Teac3to eac3to;
    Success = Eac3toDemuxSubtitles(eac3to, tracks, Playlist->WorkFolder + QStringLiteral("/Sups_Log.txt"));
    QString line = BdResultLine(caption, Success);
    if (Success && ForcedFound)
      line += QStringLiteral(", ") + GetDlgText(Dlg::ForcedSubtitlesFound);
    ShowJobLine(DvdLogLine(line));
    if (!eac3to.LogText.isEmpty())
      emit EditToolLog(BdEditToolLogBlock(QStringLiteral("Sups"), eac3to.LogText));
    // The forced pass is an addition: whatever comes of it, Success still tells whether the
    // subtitles were extracted.
    if (Success && ForcedFound)
      Eac3toForcedSubtitles(eac3to);
  } else {
    TtsMuxeR tsMuxeR;
    Success = TsMuxeRDemuxSubtitles(tsMuxeR, tracks);
    ShowJobLine(DvdLogLine(Success ? caption + QStringLiteral(": -- OK -- ->") +
                                         GetDlgText(Dlg::SearchForForcedSubtitles)
                                   : BdResultLine(caption, false)));
    emit EditToolLog(BdEditToolLogBlock(QStringLiteral("Sups"), ConsoleText(tsMuxeR.Output)));
    if (Success)
      TsMuxeRForcedSubtitles(tsMuxeR);
  }
}

bool TBD2mkvThread::CopyTracks(const QList<TTrack_Data *> &tracks, QList<TTrack_Data> &copies) {
  copies.clear();
  // copies[i] belongs to tracks[i], and SetFileNames relies on that order. The list is cleared
  // first, so older entries cannot shift it.
  return Synchronize([&] {
    for (const TTrack_Data *track : tracks) copies << *track;
  });
}

bool TBD2mkvThread::SetFileNames(const QList<TTrack_Data *> &tracks, const QList<TTrack_Data> &copies) {
  // Needs both lists in the same order and `copies` at least as long as `tracks`; the loop runs
  // over `tracks` and would read past a shorter list.
  return Synchronize([&] {
    for (qsizetype i = 0; i < tracks.size(); ++i) tracks[i]->FileName = copies[i].FileName;
  });
}

bool TBD2mkvThread::Eac3toDemuxSubtitles(Teac3to &eac3to, const QList<TTrack_Data *> &tracks,
                                         const QString &logFile) {
  // Reset first, so a run that fails does not leave the finding of an earlier one behind.
  ForcedFound = false;
  QList<TTrack_Data> copies;
  if (!CopyTracks(tracks, copies))
    return false;
  const QString folder = Playlist->WorkFolder + u'/';
  eac3to.Arguments << ClipPathsArgument(*Playlist) << QStringLiteral("-progressnumbers");
  for (TTrack_Data &track : copies) {
    QString name;
    if (!SafeName(TrackPrefix(track, QStringLiteral("s")) + track.Language + QStringLiteral(", ") +
                      track.Description,
                  name))
      return false;
    track.FileName = folder + name + QStringLiteral(".sup");
    eac3to.Arguments << track.Eac3toTrack + u':' << track.FileName;
  }
  // The tracks learn their files before the run, and only when every name could be made: one
  // refused name ends the job with no track changed.
  if (!SetFileNames(tracks, copies))
    return false;
  eac3to.Arguments << LogArgument(logFile);
  if (!RunEac3to(eac3to, BdExtractSubtitlesCaption(), TEac3toRun::Subtitles))
    return false;
  ForcedFound = eac3to.LogText.contains(QLatin1String(" forced captions."));
  return true;
}

bool TBD2mkvThread::TsMuxeRDemuxSubtitles(TtsMuxeR &tsMuxeR, const QList<TTrack_Data *> &tracks) {
  QString clipPaths, error;
  QStringList paths;
  for (const QString &clip : Playlist->M2tsFiles)
    paths << m_model->StreamFolder + clip + QStringLiteral(".m2ts");
  if (!TsMuxeRClipPaths(paths, clipPaths, error)) {
    Detail(error);
    return false;
  }
  QList<TTrack_Data> copies;
  if (!CopyTracks(tracks, copies))
    return false;
  QStringList lines;
  for (TTrack_Data &track : copies) {
    QString name;
    // Language en, description "PGS #0" and PID 4608 give the text "en, PGS #0_track_4608", from
    // which SafeName makes the file name.
    if (!SafeName(track.Language + QStringLiteral(", ") + track.Description + QStringLiteral("_track_") +
                      track.StreamID,
                  name))
      return false;
    track.FileName = Playlist->WorkFolder + u'/' + name + QStringLiteral(".sup");
    lines << TsMuxeRMetaLine(track.TsMuxeRCodec, clipPaths, QString(), track.StreamID);
  }
  if (!SetFileNames(tracks, copies))
    return false;
  const bool ok = RunTsMuxeRDemux(tsMuxeR, BdExtractSubtitlesCaption(), lines, false);
  // Holds the names just given to the tracks, whether or not a rename worked.
  // TsMuxeRForcedSubtitles finds the tracks again by comparing them with FileName, so both must
  // stay equal. A failed rename is logged, and the other files still get their turn.
  tsMuxeR.DemuxedFiles.clear();
  for (const TTrack_Data &track : copies) {
    if (ok && !renameTsMuxeROutput(*Playlist, track.StreamID, QStringLiteral("sup"), track.FileName, error))
      Detail(error);
    tsMuxeR.DemuxedFiles << track.FileName;
  }
  return ok;
}

// Gives the first match, or null when there is none or the call did not run. The pointer is meant
// for further synchronized use: ForcedPass copies the track before it reads anything from it.
TTrack_Data *TBD2mkvThread::FindPlaylistTrack(const std::function<bool(const TTrack_Data &)> &matches) {
  // The playlist's tracks belong to the window's thread.
  TTrack_Data *found = nullptr;
  Synchronize([&] {
    for (TTrack_Data *track : Playlist->Tracks)
      if (matches(*track)) {
        found = track;
        break;
      }
  });
  return found;
}

// The log yields track numbers, not tracks, so each is looked up by the Eac3toTrack that
// Eac3toReadTrackInfo stored. A number without a track is passed over, and a failed pass does not
// end the loop.
void TBD2mkvThread::Eac3toForcedSubtitles(const Teac3to &eac3to) {
  QStringList numbers;
  eac3to.GetForcedTracks(numbers);
  for (const QString &number : numbers) {
    if (StopRequested())
      return;
    if (TTrack_Data *found =
            FindPlaylistTrack([&](const TTrack_Data &track) { return track.Eac3toTrack == number; }))
      ForcedPass(found, false);
  }
}

void TBD2mkvThread::TsMuxeRForcedSubtitles(const TtsMuxeR &tsMuxeR) {
  for (const QString &file : tsMuxeR.DemuxedFiles) {
    if (StopRequested())
      return;
    if (TTrack_Data *found =
            FindPlaylistTrack([&](const TTrack_Data &track) { return track.FileName == file; }))
      ForcedPass(found, true);
  }
}

// Lets BDSup2Sub write the forced captions of one subtitle file and adds the result as a track in
// front of its source. After eac3to, captions were announced, so a missing file is logged. After
// tsMuxeR each file is merely tried, so one without forced captions ends the pass without a word.
bool TBD2mkvThread::ForcedPass(TTrack_Data *source, bool fromTsMuxeR) {
  TTrack_Data subTrack;
  if (!CopyTrack(source, subTrack))
    return false;
  // Cuts off ".sup": "a.sup" becomes "a_forced.sup". FileName must therefore end in an extension
  // of three letters.
  const QString target = subTrack.FileName.chopped(4) + QStringLiteral("_forced.sup");
  QString pidText = QStringLiteral(" (PID: ") + subTrack.StreamID;
  if (!fromTsMuxeR && !subTrack.Eac3toTrack.isEmpty())
    pidText += u' ' + Eac3toTrackPrefix(subTrack.Eac3toTrack, QStringLiteral("s")).trimmed();
  pidText += u')';
  if (!fromTsMuxeR)
    Log(blsExtractForced, pidText);
  TBDSup2Sub bdsup2sub;
  // Palette and resolution stay those of the source, so the forced captions look like the full
  // subtitles.
  bdsup2sub.Arguments << QStringLiteral("--palette-mode") << QStringLiteral("keep")
                      << QStringLiteral("--resolution") << QStringLiteral("keep");
  if (TBDSup2Sub::UsesJava())
    bdsup2sub.Arguments << QStringLiteral("--fps-target") << QStringLiteral("keep");
  bdsup2sub.Arguments << QStringLiteral("--forced-only") << QStringLiteral("-o") << target
                      << subTrack.FileName;
  if (!bdsup2sub.Run(true)) {
    Detail(bdsup2sub.ErrorText);
    return false;
  }
  if (!PumpTool(bdsup2sub) || StopRequested())
    return false;
  const QString output = ConsoleText(bdsup2sub.Output);
  if (fromTsMuxeR) {
    if (!QFileInfo(target).isFile())
      return false;
    // The file alone proves nothing here: BDSup2Sub's output decides whether it holds forced
    // captions, and a file without them is deleted.
    if (!TBDSup2Sub::ForcedCaptionsFound(output, true)) {
      QFile::remove(target);
      return false;
    }
    Log(blsExtractForced, pidText);
  }
  emit BDSup2SubOutput(output);
  // An error ends the pass even when a file was written, while a warning is only logged and the
  // file still becomes a track.
  if (output.contains(QLatin1String("ERROR: "))) {
    Log(blsBDSup2SubError);
    return false;
  }
  if (output.contains(QLatin1String("WARNING: ")))
    Log(blsBDSup2SubWarning);
  if (!QFileInfo(target).isFile()) {
    Log(blsNoForcedFile);
    return false;
  }
  auto track = std::make_unique<TTrack_Data>();
  track->Checked = true;
  track->Kind = bdSubtitleFile;
  track->FileName = target;
  track->Ext = subTrack.Ext;
  track->Description = subTrack.Description;
  track->Language = subTrack.Language;
  // Marks the file as one with forced captions only; the full subtitles from BuildPlaylistTracks
  // have 0. ExportForcedCaptions chooses its file name by this.
  track->SubFileKind = 1;
  track->TrackID = QStringLiteral("0");
  // With the setting at 1 BuildPlaylistTracks has given the flag to the first subtitle track, so
  // the forced track gets 0. Only a 2 is carried over.
  track->DefaultFlag = m_disc.PreTrackFlagDefault == 2 ? 2 : 0;
  track->Compression = m_disc.PreTrackFlagCompress;
  // Unlike in AddExtractedTrack the result is not a condition: a failure is logged and the track
  // is added all the same.
  IdentifyFile(target, track->Identification);
  TTrack_Data *added = nullptr;
  if (!Synchronize([&] {
        // The stream extracted again rewrote its forced-only file: the track of the first
        // extraction already holds it, and a second one would put the same captions into the
        // file twice.
        for (const TTrack_Data *known : Playlist->Tracks)
          if (known->Kind == bdSubtitleFile && known->FileName == target)
            return;
        // The position is looked up inside the call, since the page may have changed the list
        // during the run. At index 4 the new track takes place 4 and its source moves to 5; if the
        // source is gone, the track goes to the end.
        const int at = Playlist->Tracks.IndexOf(source);
        added = Playlist->Tracks.Insert(at < 0 ? Playlist->Tracks.Count() : at, std::move(track));
      }))
    return false;
  // When a track already holds this file, `added` stays null: the new object is freed, no signal
  // goes out, and the pass still counts as done.
  if (added)
    emit ForcedTrackAdded(Playlist, source, added);
  return true;
}

// Job 6 for a subtitle track: the subtitle demux of this track alone, then its forced captions.
bool TBD2mkvThread::ExtractSubtitleTrack() {
  // Uses the same methods as the job for all subtitles, with a list of just EditTrack. The result
  // is that of the demux alone; the forced pass does not change it.
  const QString caption = BdExtractSubtitlesCaption();
  bool ok = false;
  if (m_bd.TrackEditTool == 0) {
    Teac3to eac3to;
    QString name;
    if (!SafeName(TrackPrefix(m_edit, QStringLiteral("s")) + m_edit.Language + QStringLiteral(", ") +
                      m_edit.Description,
                  name))
      return false;
    // The log is named after the track, so it does not overwrite the Sups_Log.txt of the job for
    // all subtitles.
    ok = Eac3toDemuxSubtitles(eac3to, {EditTrack},
                              Playlist->WorkFolder + u'/' + name + QStringLiteral("_Log.txt"));
    ShowJobLine(DvdLogLine(BdResultLine(caption, ok)));
    if (!eac3to.LogText.isEmpty())
      emit EditToolLog(BdEditToolLogBlock(caption, eac3to.LogText));
    if (ok && ForcedFound)
      Eac3toForcedSubtitles(eac3to);
  } else {
    TtsMuxeR tsMuxeR;
    ok = TsMuxeRDemuxSubtitles(tsMuxeR, {EditTrack});
    ShowJobLine(DvdLogLine(BdResultLine(caption, ok)));
    if (ok)
      TsMuxeRForcedSubtitles(tsMuxeR);
  }
  return ok;
}

// ---- Job 7: the selected tracks extracted -------------------------------------------------------

void TBD2mkvThread::ExtractSelectedTracks() {
  // Extracts the checked tracks of the disc, whatever their kind, in a single tool run. `selected`
  // and `copies` run in parallel, and so do `extracted` and `extractedCopies`; the second pair can
  // be shorter, because tracks that the tool does not write on their own are left out.
  Success = false;
  if (StopRequested() || !Playlist)
    return;
  QList<TTrack_Data *> selected;
  QList<TTrack_Data> copies;
  if (!Synchronize([&] {
        for (TTrack_Data *track : Playlist->Tracks)
          if (track->Checked && track->IsPlaylistTrack()) {
            selected << track;
            copies << *track;
          }
      }))
    return;
  // The tracks handed to the tool, with their copies given the files they are extracted to.
  QList<TTrack_Data *> extracted;
  QList<TTrack_Data> extractedCopies;
  const QString folder = Playlist->WorkFolder + u'/';
  auto namePart = [&](const TTrack_Data &track, bool withLanguage, QString &part) {
    const QString description = track.Kind == bdAudio ? Eac3toChText(track.Description) : track.Description;
    const QString text = withLanguage ? track.Language + QStringLiteral(", ") + description : description;
    // Every name is made safe, subtitles too: a file name must be one.
    return SafeName(text, part);
  };
  // Audio and video files become tracks of their own; subtitles go through the forced pass.
  auto addExtracted = [&](bool forcedPass) {
    for (qsizetype i = 0; i < extracted.size() && !StopRequested(); ++i) {
      if (extractedCopies[i].Kind == bdSubtitle) {
        if (forcedPass)
          ForcedPass(extracted[i], true);
        continue;
      }
      // AddExtractedTrack works on these three members, so they are set anew for each track before
      // the call.
      EditTrack = extracted[i];
      m_edit = extractedCopies[i];
      TargetFile = m_edit.FileName;
      AddExtractedTrack();
    }
  };
  const QString caption = BdExtractSelectedTracksCaption();
  if (m_bd.TrackEditTool == 0) {
    Teac3to eac3to;
    eac3to.Arguments << ClipPathsArgument(*Playlist) << QStringLiteral("-progressnumbers");
    for (qsizetype i = 0; i < selected.size(); ++i) {
      TTrack_Data track = copies[i];
      // Without a number there is nothing to ask eac3to for, as with the core that belongs to a
      // main track.
      if (track.Eac3toTrack.isEmpty())
        continue;
      const QString letter = track.Kind == bdVideo   ? QStringLiteral("v")
                             : track.Kind == bdAudio ? QStringLiteral("a")
                                                     : QStringLiteral("s");
      QString part;
      if (!namePart(track, true, part))
        return;
      track.FileName = folder + TrackPrefix(track, letter) + part + u'.' + track.Ext;
      eac3to.Arguments << track.Eac3toTrack + u':' << track.FileName;
      extracted << selected[i];
      extractedCopies << track;
    }
    if (!SetFileNames(extracted, extractedCopies))
      return;
    eac3to.Arguments << LogArgument(folder + QStringLiteral("Demux_Log.txt"));
    Success = RunEac3to(eac3to, caption, TEac3toRun::Track);
    ForcedFound = Success && eac3to.LogText.contains(QLatin1String(" forced captions."));
    ShowJobLine(DvdLogLine(BdResultLine(caption, Success)));
    if (!eac3to.LogText.isEmpty())
      emit EditToolLog(BdEditToolLogBlock(caption, eac3to.LogText));
    if (!Success || StopRequested())
      return;
    // False leaves the subtitles to Eac3toForcedSubtitles, which passes only those that eac3to
    // named. The tsMuxeR branch uses true and tries each subtitle file.
    addExtracted(false);
    if (ForcedFound)
      Eac3toForcedSubtitles(eac3to);
  } else {
    TtsMuxeR tsMuxeR;
    QString clipPaths, error;
    QStringList paths, lines;
    for (const QString &clip : Playlist->M2tsFiles)
      paths << m_model->StreamFolder + clip + QStringLiteral(".m2ts");
    if (!TsMuxeRClipPaths(paths, clipPaths, error)) {
      Detail(error);
      return;
    }
    for (qsizetype i = 0; i < selected.size(); ++i) {
      TTrack_Data track = copies[i];
      // Main stream and core share one PID, so the line of the main track covers both and a second
      // one would ask for the same stream again.
      if (track.Kind == bdAudio && track.MuxCore)
        continue;
      QString part;
      if (!namePart(track, track.Kind != bdVideo, part))
        return;
      track.FileName = folder + part + QStringLiteral("_track_") + track.StreamID + u'.' + track.Ext;
      lines << TsMuxeRMetaLine(track.TsMuxeRCodec, clipPaths, QString(), track.StreamID);
      extracted << selected[i];
      extractedCopies << track;
    }
    if (!SetFileNames(extracted, extractedCopies))
      return;
    // The renaming below needs this run to be complete. A single failed rename is logged and
    // Success stays true; for audio or video AddExtractedTrack then finds no file to identify and
    // adds no track.
    Success = RunTsMuxeRDemux(tsMuxeR, caption, lines, false);
    if (Success)
      for (const TTrack_Data &track : extractedCopies)
        if (!renameTsMuxeROutput(*Playlist, track.StreamID, track.Ext, track.FileName, error))
          Detail(error);
    ShowJobLine(DvdLogLine(BdResultLine(caption, Success)));
    emit EditToolLog(BdEditToolLogBlock(caption, ConsoleText(tsMuxeR.Output)));
    if (!Success || StopRequested())
      return;
    addExtracted(true);
  }
}

// ---- Job 9: forced captions the user exports in BDSup2Sub's window -------------------------------

namespace {

// Used for the window and for the conversion after it, so both treat palette, resolution and frame
// rate alike.
QStringList keepOptions() {
  QStringList options{QStringLiteral("--palette-mode"), QStringLiteral("keep"),
                      QStringLiteral("--resolution"), QStringLiteral("keep")};
  if (TBDSup2Sub::UsesJava())
    options << QStringLiteral("--fps-target") << QStringLiteral("keep");
  return options;
}

}  // namespace

void TBD2mkvThread::ExportForcedCaptions() {
  // Needs two runs of BDSup2Sub: the first opens its window, in which the user exports, and the
  // second reduces that export to the forced captions. Success and ExportFile are set only at the
  // very end, so each return before leaves the job without a result.
  Success = false;
  ExportFile.clear();
  TTrack_Data subTrack;
  if (StopRequested() || !Playlist || !CopyTrack(SubTrack, subTrack))
    return;
  const QString source = subTrack.FileName;
  if (!source.endsWith(QLatin1String(".sup"), Qt::CaseInsensitive) || !QFileInfo(source).isFile()) {
    Detail(GetDlgText(Dlg::NotBluraySubtitleFile).arg(QDir::toNativeSeparators(source)));
    return;
  }
  {
    // BDSup2Sub's window on the subtitle file: the user looks at the captions and exports the
    // forced ones. The run is watched like every other, so a stop closes the window.
    TBDSup2Sub window;
    window.Arguments << source << keepOptions();
    if (!window.Run(true)) {
      ErrorText = window.ErrorText;
      Detail(ErrorText);
      return;
    }
    if (!PumpTool(window) || StopRequested())
      return;
  }
  // For "a.sup" the export is looked for as "a_exp.sup" beside it. A file saved under another name
  // counts as no export.
  const QString exported = source.chopped(4) + QStringLiteral("_exp.sup");
  if (!QFileInfo(exported).isFile())
    return;  // the user exported nothing
  // With a subfolder the source lies in T/Film/00800 and the result goes one level up to T/Film;
  // without one it stays in the folder of the source.
  QDir folder = QFileInfo(source).absoluteDir();
  if (m_context.FileNameAsSubFolder)
    folder.cdUp();
  QString name;
  // A subtitle track of the disc with language en and PID 4608 gives "en(4608)_forced.sup"; a file
  // that already holds forced captions keeps its own name in front.
  if (!SafeName(subTrack.SubFileKind != 0
                    ? QFileInfo(source).fileName() + QStringLiteral("_forced.sup")
                    : subTrack.Language + u'(' + subTrack.StreamID + u')' + QStringLiteral("_forced.sup"),
                name))
    return;
  const QString target = folder.filePath(name);
  // The export may go beside the work folder, where a file of the user's may have its name.
  if (QString refused; !MayReplaceBesideWork(*this, m_context.AskReplace, {target}, refused)) {
    Detail(refused);
    return;
  }
  TBDSup2Sub convert;
  convert.Arguments << keepOptions() << QStringLiteral("--forced-only") << QStringLiteral("-o") << target
                    << exported;
  if (!convert.Run(true)) {
    ErrorText = convert.ErrorText;
    Detail(ErrorText);
    return;
  }
  if (!PumpTool(convert) || StopRequested())
    return;
  const QString output = ConsoleText(convert.Output);
  emit BDSup2SubOutput(output);
  // A file without forced captions is no result either, so it is removed and the job ends without
  // success.
  if (!TBDSup2Sub::ForcedCaptionsFound(output, true) || !QFileInfo(target).isFile()) {
    QFile::remove(target);
    return;
  }
  // Noted only after all checks, so that a later export to the same name can replace the file
  // without asking.
  NoteOwnWrittenFile(target);
  ExportFile = target;
  Success = true;
  emit ForcedExportDone(Playlist, SubTrack, ExportFile);
}

// ---- Job 0: the mux runs ------------------------------------------------------------------------

bool TBD2mkvThread::OneClickPlaylist(Tmpls_Data &playlist) {
  // Takes one playlist through everything in a single job: folder, identification, tracks, files
  // and mux. PrepareWorkFolder, BuildTracks and MuxMKV use the member Playlist, so RunOneClick has
  // to set it to this same playlist first.
  if (!PrepareWorkFolder())
    return false;
  if (!playlist.Identified && !playlist.Identify(*m_model)) {
    Log(blsIdentifyFailed, m_model->ErrorText);
    return false;
  }
  if (!BuildTracks() || !WriteChapters(playlist) || !WriteOptions(playlist, false))
    return false;
  Log(blsOptionsWritten);
  WriteScriptAndProject(playlist);
  // The result is not looked at: a missing QP file is logged but does not keep the playlist from
  // being muxed. No cutting plan is used in this mode.
  WriteQP(playlist, false);
  // For manual muxing the written files are the result, so the playlist counts as done.
  if (m_disc.MuxMkFilesManually) {
    Log(blsMuxManually);
    return true;
  }
  return MuxMKV(false);
}

void TBD2mkvThread::RunOneClick() {
  // `any` keeps a run without a selected playlist from counting as a success. One failure makes
  // `allMuxed` false for good, yet the loop goes on with the next playlist.
  bool any = false, allMuxed = true;
  for (Tmpls_Data *playlist : m_model->Playlists) {
    if (StopRequested())
      return;
    if (!playlist->Selected)
      continue;
    Playlist = playlist;
    any = true;
    Log(blsPlaylistHeader);
    const bool done = OneClickPlaylist(*playlist);
    // Has to come before the next playlist, because PrepareWorkFolder then overwrites
    // m_freshFolder and the earlier result of this one could no longer be put back.
    FinishPlaylistRun(*playlist, done);
    allMuxed = allMuxed && done;
  }
  Success = any && allMuxed && !StopRequested();
}

// Muxes a playlist that an earlier job has analysed, so folder, tracks and chapters are already
// there. Multi-Edition mode writes the tags first and gives up without them.
void TBD2mkvThread::RunSingle() {
  Success = false;
  if (!Playlist || StopRequested())
    return;
  if (m_bd.BDEditMode == bdModeMulti) {
    if (!WriteTagsXml(*m_model)) {
      Log(blsTagsFailed);
      Detail(m_model->ErrorText);
      return;
    }
    Log(blsTagsWritten);
    if (m_disc.LoadTagsToEditor)
      LoadTagsToEditor(*Playlist);
  }
  bool join = false;
  if (StopRequested() || !WritePlaylistFiles(*Playlist, join))
    return;
  if (m_disc.MuxMkFilesManually) {
    Success = true;
    Log(blsMuxManually);
    FinishPlaylistRun(*Playlist, true);
    return;
  }
  Success = MuxMKV(false);
  bool joined = true;
  // The join needs the parts, so it follows only a successful split. Without PartsAuto it is left
  // to the user, whose options and script are ready. CuttingJoin needs no test here, as `join` is
  // true only when PrepareJoin found one.
  if (Success && join && Playlist->CuttingJoin->PartsAuto)
    joined = !StopRequested() && MuxMKV(true);
  FinishPlaylistRun(*Playlist, Success && joined);
}

void TBD2mkvThread::RunBatch() {
  // Muxes the playlists that are both selected and ready, one after the other; a failure only
  // passes on to the next. BatchReady is cleared once a playlist is muxed, so the next batch
  // leaves it out, while a failed one keeps the flag and is tried again.
  for (Tmpls_Data *playlist : m_model->Playlists) {
    if (StopRequested())
      return;
    if (!playlist->Selected || !playlist->BatchReady)
      continue;
    Playlist = playlist;
    Log(blsPlaylistHeader);
    // The folder comes from an earlier analysis job, and it may have been deleted since.
    if (playlist->WorkFolder.isEmpty() || !QFileInfo(playlist->WorkFolder).isDir()) {
      Log(blsTargetFolderGone);
      continue;
    }
    bool join = false;
    if (!WritePlaylistFiles(*playlist, join))
      continue;
    if (m_disc.MuxMkFilesManually) {
      // The files are ready for the user's own run, so the playlist counts as muxed as far as the
      // batch is concerned.
      playlist->BatchReady = false;
      ++BatchMuxed;
      Log(blsMuxManually);
      FinishPlaylistRun(*playlist, true);
      continue;
    }
    if (MuxMKV(false)) {
      playlist->BatchReady = false;
      ++BatchMuxed;
      bool joined = true;
      // The split has succeeded at this point and is already counted; the join only decides
      // whether the earlier result is dropped or put back.
      if (join && playlist->CuttingJoin->PartsAuto)
        joined = !StopRequested() && MuxMKV(true);
      FinishPlaylistRun(*playlist, joined);
    }
  }
}

// ---- Job 8: Multi-Edition preparation -----------------------------------------------------------

void TBD2mkvThread::PrepareMultiEdition() {
  // The selected playlists become the editions in the order of the list. The first one stands for
  // all of them: it gets the work folder and the analysis, and RunJob later muxes it.
  Success = false;
  if (StopRequested())
    return;
  m_model->EditionPlaylists.clear();
  for (Tmpls_Data *playlist : m_model->Playlists)
    if (playlist->Selected)
      m_model->EditionPlaylists.push_back(playlist);
  Playlist = m_model->GetEditionPlaylist(0);
  // The folder has to be made here, since AnalysePlaylist only checks in this mode that there is
  // one.
  if (!Playlist || !PrepareWorkFolder() || StopRequested())
    return;
  Log(blsSegmentMap);
  if (!BuildSegmentMap(*m_model)) {
    Detail(m_model->ErrorText);
    return;
  }
  // Sets Success itself, so its result is read from there. It works on the Playlist chosen above,
  // the first edition.
  AnalysePlaylist();
  if (!Success)
    return;
  // The page says the editions are ready only when the QP file the user asked for is there too.
  Success = WriteQP(*Playlist, false) && !StopRequested();
  // The playlists left out stay in the model: the page's tree still shows them, and the page
  // drops them on the main thread once their nodes are gone.
}

}  // namespace quillon
