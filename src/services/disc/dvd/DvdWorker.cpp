/*
 * Runs the jobs of the DVD page on a worker thread, from demuxing a title or menu to muxing the
 * Matroska file. Execute picks the job from SubtitleOnly, Mode, MultiDemux and SubMode, and the
 * jobs share the current IFO, Title, Menu and TitleMode, which must be set before a helper calls
 * CurrentItem. An item passes through a fixed chain: work folder, PgcDemux, log parsing, chapters,
 * option file, mkvmerge. The demux and the mux may be separate jobs, so an earlier result is kept
 * aside until the item's run is finished or given up. Progress goes out through signals.
 */
#include "services/disc/dvd/DvdWorker.h"

#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/OwnWrittenFiles.h"
#include "services/disc/jobs/DiscChapterFiles.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/jobs/DiscMkvmergeRun.h"
#include "services/disc/jobs/DiscOptionFiles.h"
#include "services/disc/jobs/DiscProjectFiles.h"
#include "services/disc/tools/BDSup2Sub.h"
#include "services/disc/tools/PgcDemux.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace quillon {

namespace {

// The editor signals build their paths from these names, while the calls that write the files pass
// no name, so the two sides have to agree.
const QString kChaptersFile = QStringLiteral("chapters.xml");
const QString kTagsFile = QStringLiteral("tags.xml");

bool isOwnWorkFolder(const QString &folder) {
  return DvdWorkFolders().IsOwn(folder);
}

// Puts back the earlier results of the model's titles and menus whose new run never finished.
void restoreUnfinishedRuns(const TDVD2mkv &model) {
  for (const TIFO_Data *ifo : model.IFOs) {
    for (const TTitle_Data *title : ifo->Titles) DvdWorkFolders().RestoreEarlier(title->WorkFolder, title->WorkFolderRun);
    for (const TMenu_Data *menu : ifo->Menus) DvdWorkFolders().RestoreEarlier(menu->WorkFolder, menu->WorkFolderRun);
  }
}

}  // namespace

// One shared instance, built on first use; C++ makes that initialisation safe between threads,
// which matters as both the worker and the model's deleter come here.
const TWorkFolders &DvdWorkFolders() {
  // A work folder this program made carries this file, so that a folder of the same name that
  // the user keeps in the target folder is never emptied.
  static const TWorkFolders folders(QStringLiteral(".quillon-dvd-work"));
  return folders;
}

// The custom deleter runs when the last owner lets go of the model, on whichever thread that
// happens. The restore has to come before the delete, because it reads the work folders from the
// titles and menus.
std::shared_ptr<TDVD2mkv> MakeDvdJobModel(const QString &dvdPath) {
  return std::shared_ptr<TDVD2mkv>(new TDVD2mkv(dvdPath), [](TDVD2mkv *model) {
    restoreUnfinishedRuns(*model);
    delete model;
  });
}

// ---- Job context --------------------------------------------------------------------------------

TDvdJobContext TDvdJobContext::FromSettings() {
  // Takes the settings as values when the job is set up, so that later changes in the settings do
  // not reach a running job through this context.
  const TDVD2mkvSettings &dvd = DVD2mkvSettings();
  TDvdJobContext context;
  context.TargetPath = dvd.PathTarget;
  context.FileNameAsSubFolder = dvd.FileNameAsSubFolder;
  context.HasPgcDemuxMod = TPgcDemux::Program(true).exists;
  context.DummyIdxFile = dvd.DummySubFile;
  context.DummyDataFile = dvd.DummySubFileSub;
  context.InterfaceLanguage = quillon::InterfaceLanguage();
  return context;
}

// ---- The thread ---------------------------------------------------------------------------------

TDVD2mkvThread::TDVD2mkvThread(std::shared_ptr<TDVD2mkv> model, const TDvdJobContext &context,
                               QObject *parent)
    : TJobThread(parent),
      Mode(DVD2mkvSettings().DVD2mkvMode),
      m_model(std::move(model)),
      m_context(context),
      m_disc(Disc2mkvSettings()),
      m_dvd(DVD2mkvSettings()) {}

// The thread must have ended before this class's members are destroyed, because Execute uses them.
// Waiting in the base destructor would be too late.
TDVD2mkvThread::~TDVD2mkvThread() {
  StopAndWait();
}

// The checks follow the order of Execute: SubtitleOnly outranks Mode, and SubMode counts only
// outside the one-click and multi-edition modes. A change to one of the two functions needs the
// same change in the other.
TDvdJobKind TDVD2mkvThread::Kind() const {
  if (SubtitleOnly)
    return TDvdJobKind::ExportSubtitle;
  if (Mode == dvdMode1Click)
    return TDvdJobKind::CreateMKV;
  if (Mode == dvdModeMulti)
    return MultiDemux ? TDvdJobKind::DemuxMulti : TDvdJobKind::CreateMKV;
  if (SubMode == SubPrepare)
    return TDvdJobKind::UseTitle;
  if (SubMode == SubBatch)
    return TDvdJobKind::RunBatch;
  return TDvdJobKind::CreateMKV;
}

// Cleans up after Execute whatever way it ended. If Execute never got as far as setting m_began,
// there is nothing to report, restore or hand over.
void TDVD2mkvThread::Finish(TJobOutcome &, const QString &error) {
  if (!m_began)
    return;
  if (!error.isEmpty())
    AddDetail(GetDlgText(Dlg::JobStoppedUnexpectedError).arg(error));
  // A work folder made for a run that neither finished nor was handed on to a later job of
  // the page (the mux after a demux) gives way to the earlier result again.
  RestoreEarlierResult();
  // The exchange gives the replaced tracks to the receivers and leaves a fresh, empty list behind,
  // so the same tracks are not sent twice.
  if (!m_replaced->Items.empty())
    emit TracksReplaced(std::exchange(m_replaced, std::make_shared<TReplacedDvdTracks>()));
}

bool TDVD2mkvThread::Execute() {
  if (!m_model)
    return false;
  // Set before a job starts, so that Finish also cleans up when the job breaks off in the middle.
  m_began = true;
  if (SubtitleOnly) {
    ExportForcedSubtitles();
    return true;
  }
  switch (Mode) {
    case dvdMode1Click:
      RunOneClick();
      return MuxOK;
    case dvdModeMulti:
      if (MultiDemux) {
        DemuxMultiEdition();
        return ChaptersReady;
      }
      CreateMultiEditionMKV();
      return MuxOK;
    default:
      if (SubMode == SubPrepare) {
        PrepareUsedTitle();
        return ChaptersReady;
      }
      if (SubMode == SubCreate) {
        CreateSingleMKV();
        return MuxOK;
      }
      // A batch returns true even if titles failed; BatchMuxed holds how many items were muxed.
      if (SubMode == SubBatch)
        RunBatch();
      return true;
  }
}

void TDVD2mkvThread::AddLogLine(int step, const QString &argument) {
  QString text;
  // A header needs its IFO and item; if one is missing the text stays empty and no line is sent.
  if (step == dlsTitleHeader)
    text = IFO && Title ? DvdTitleHeader(*IFO, *Title) : QString();
  else if (step == dlsMenuHeader)
    text = IFO && Menu ? DvdMenuHeader(*IFO, *Menu) : QString();
  else
    text = DvdStepText(step, argument);
  if (!text.isEmpty())
    emit LogLine(step, DvdLogLine(text));
}

// Moves the item's tracks into m_replaced instead of destroying them, since others may still point
// to them; Finish passes them on with TracksReplaced. The item then gets a new list, so it does
// not go on using the moved-from one.
void TDVD2mkvThread::RetireTracks(TDVDItem &item) {
  if (item.Tracks.IsEmpty())
    return;
  m_replaced->Items.emplace_back(&item, std::move(item.Tracks));
  item.Tracks = TOwnedList<TDataTrack>();
}

// The result is null when the pointer chosen by TitleMode is not set, which is why the callers
// check it. Switching between titles and menus means changing TitleMode together with Title or
// Menu.
TDVDItem *TDVD2mkvThread::CurrentItem() const {
  return TitleMode ? static_cast<TDVDItem *>(Title) : static_cast<TDVDItem *>(Menu);
}

// ---- Work folders -------------------------------------------------------------------------------

bool TDVD2mkvThread::ItemFileNameAllowed(const TDVDItem &item) {
  // The name becomes part of a path, where a slash or ".." could lead out of the target folder.
  // The test is plain text, so a name such as "a..b" is refused too.
  if (!item.FileName.contains(u'/') && !item.FileName.contains(QLatin1String("..")))
    return true;
  AddDetail(GetDlgText(Dlg::FileNameHoldsSlashOrDots).arg(item.FileName));
  return false;
}

// Creates or empties a work folder. An existing folder without this program's marker is refused
// before Make can touch it. With keepEarlier the previous content is preserved, and run receives
// the value needed later to drop it or put it back.
bool TDVD2mkvThread::MakeFolder(const QString &folder, bool keepEarlier, QString &run) {
  if (QFileInfo::exists(folder) && !isOwnWorkFolder(folder)) {
    AddLogLine(dlsTempFolderFailed);
    AddDetail(GetDlgText(Dlg::FolderExistsNotMadeByDvdJob).arg(QDir::toNativeSeparators(folder)));
    return false;
  }
  QString error;
  if (!DvdWorkFolders().Make(folder, keepEarlier, run, error)) {
    AddLogLine(dlsTempFolderFailed);
    AddDetail(error);
    return false;
  }
  return true;
}

// Closes an item's run: a finished one gives up the earlier result, a failed one brings it back.
// The restore covers folders made in this job; for a title demuxed by an earlier job m_freshFolder
// is empty, and the older result stays aside.
void TDVD2mkvThread::FinishItemRun(const TDVDItem &item, bool done) {
  if (done) {
    DvdWorkFolders().DropEarlier(item.WorkFolder, item.WorkFolderRun);
    ForgetFreshFolder();
  } else {
    RestoreEarlierResult();
  }
}

// Forgetting the folder at the end makes a second call harmless, which is needed because Finish
// calls this again after FinishItemRun.
void TDVD2mkvThread::RestoreEarlierResult() {
  if (m_freshFolder.isEmpty())
    return;
  if (DvdWorkFolders().RestoreEarlier(m_freshFolder, m_freshRun))
    AddDetail(GetDlgText(Dlg::EarlierResultPutBack).arg(QDir::toNativeSeparators(m_freshFolder)));
  ForgetFreshFolder();
}

// Determines and creates the current item's folder. With target "D:/Out", FileName "Film" and
// IDName "T1" it is "D:/Out/Film/T1", or "D:/Out/T1" when file names are not used as subfolders.
bool TDVD2mkvThread::PrepareWorkFolder() {
  TDVDItem *item = CurrentItem();
  if (!item)
    return false;
  if (m_context.TargetPath.trimmed().isEmpty()) {
    AddLogLine(dlsTempFolderFailed);
    AddDetail(GetDlgText(Dlg::NoTargetFolderSet));
    return false;
  }
  QString base = QFileInfo(m_context.TargetPath).absoluteFilePath();
  if (m_context.FileNameAsSubFolder) {
    if (!ItemFileNameAllowed(*item)) {
      AddLogLine(dlsTempFolderFailed);
      return false;
    }
    base = QDir(base).filePath(item->FileName);
    if (!QDir().mkpath(base)) {
      AddLogLine(dlsTempFolderFailed);
      return false;
    }
  }
  const QString folder = QDir(base).filePath(item->IDName);
  QString run;
  if (!MakeFolder(folder, true, run))
    return false;
  // Recorded only once the folder exists: from here on Finish can put the earlier result back if
  // the job breaks off.
  m_freshFolder = folder;
  m_freshRun = run;
  item->WorkFolder = folder;
  item->WorkFolderRun = run;
  // The tracks of an earlier run name files the emptied folder no longer holds: a demux that
  // fails now must not leave them behind as if the item were still prepared.
  RetireTracks(*item);
  return true;
}

// A segment's folder lies inside the main title's freshly made one, so there is no earlier result
// to keep and the run value is dropped. m_freshFolder stays on the main title's folder, which
// covers the segments too.
bool TDVD2mkvThread::PrepareSegmentFolder() {
  QString run;
  return Title && MakeFolder(Title->WorkFolder, false, run);
}

// The marker is checked again right before deletion, so a folder this program did not make stays
// untouched.
void TDVD2mkvThread::DeleteWorkFolder(const QString &folder) {
  if (isOwnWorkFolder(folder))
    DeleteTempFolder(folder, ExitCode);
}

// ---- Child processes ----------------------------------------------------------------------------

bool TDVD2mkvThread::PumpTool(TDiscToolProcess &process) {
  return process.Pump([this] { return StopRequested(); });
}

bool TDVD2mkvThread::IdentifyInto(const QString &file, TIdentifyJSONContent &identification) {
  TMTX mtx;
  if (!mtx.Identify(file)) {
    AddDetail(
        GetDlgText(Dlg::MkvmergeCouldNotIdentifyBecause).arg(QDir::toNativeSeparators(file), mtx.ErrorText));
    return false;
  }
  // Assigned on success alone; after a failure the caller's identification is unchanged.
  identification = mtx.Identification;
  return true;
}

// Demuxes the current title, menu or segment into its work folder. True means that the program ran
// to its end, wrote its log and returned 0; the log is then there for the parsing step.
bool TDVD2mkvThread::RunPgcDemux() {
  TDVDItem *item = CurrentItem();
  if (!item || !IFO)
    return false;
  // Menus use the standard program, even where the modified one is available.
  const bool useMod = TitleMode && m_context.HasPgcDemuxMod;
  // Has to come before the arguments are built: PrepareWorkFolder is what sets item->WorkFolder,
  // which is passed as the destination. A segment has its folder set beforehand.
  if (SegmentMode ? !PrepareSegmentFolder() : !PrepareWorkFolder())
    return false;

  TPgcDemux demux(useMod);
  QStringList &args = demux.Arguments;
  // A segment is picked by its chain and VobID, with its numbers already stored as text. Title 3
  // with angle 2 gives "-pgc 3 -ang 2"; angle 0 means no angle and leaves out "-ang".
  if (SegmentMode && Segment) {
    args << QStringLiteral("-pgc") << Segment->TitleNumber;
    if (Segment->Angle != QLatin1String("0"))
      args << QStringLiteral("-ang") << Segment->Angle;
    args << QStringLiteral("-vid") << Segment->VobID;
  } else if (TitleMode) {
    args << QStringLiteral("-pgc") << QString::number(Title->TitleNumber);
    if (Title->Angle != 0)
      args << QStringLiteral("-ang") << QString::number(Title->Angle);
  } else {
    args << QStringLiteral("-pgc") << Menu->MenuIndex << QStringLiteral("-menu");
  }
  if (useMod && TPgcDemux::ShowGUI())
    args << QStringLiteral("-guism");
  if (TitleMode && m_dvd.VobDemux)
    args << QStringLiteral("-vob") << QStringLiteral("-noaud") << QStringLiteral("-sub");
  else
    args << QStringLiteral("-m2v");
  args << QFileInfo(IFO->FileName).absoluteFilePath() << item->WorkFolder;

  // The multi-edition job has already announced the main edition or the VobID with a line of its
  // own.
  if (Mode != dvdModeMulti)
    AddLogLine(dlsPgcDemuxStart);
  if (!demux.Run()) {
    AddDetail(demux.ErrorText);
    return false;
  }
  if (!PumpTool(demux))
    return false;  // cancelled: the program was ended, the work folder stays
  ExitCode = demux.ExitCode();
  // The log is checked before the exit code, so a missing log gets its own message even when the
  // code is not 0 either.
  const bool logWritten = QFileInfo(QDir(item->WorkFolder).filePath(PgcDemuxLogFileName)).isFile();
  if (!logWritten) {
    AddLogLine(dlsPgcDemuxLogMissing);
    return false;
  }
  if (ExitCode != 0) {
    AddDetail(GetDlgText(Dlg::AbortPgcDemuxExitCode).arg(ExitCode));
    return false;
  }
  AddLogLine(dlsDemuxDone);
  return true;
}

// Runs mkvmerge on the option file of the mux or the join and reports the outcome. A run that
// could not start or was stopped leaves the work folder in place; after one that ran to its end
// the folder is given to DeleteWorkFolder, unless a join still needs the parts.
bool TDVD2mkvThread::RunMkvmerge(bool join) {
  TDVDItem *item = CurrentItem();
  if (!item)
    return false;
  const QString folder = item->WorkFolder;
  AddLogLine(join ? dlsJoinStart : dlsMuxStart);
  // The split run of a title whose parts are joined afterwards keeps its folder for the join;
  // its part files are no final result.
  const auto *title = dynamic_cast<const TTitle_Data *>(item);
  const bool splitBeforeJoin =
      Mode == dvdModeBatch && title && !join && title->CutJoin && title->CutJoin->NeedsJoinRun();
  // An empty output name marks the split run: no question about replacing a file is asked and no
  // file is noted as this program's own.
  const QString output = splitBeforeJoin ? QString() : item->OutputFile;
  // Beside the work folder the Matroska file may take the name of a file of the user's.
  if (QString refused;
      !output.isEmpty() && !MayReplaceBesideWork(*this, m_context.AskReplace, {output}, refused)) {
    AddLogLine(dlsMkvFailed);
    AddDetail(refused);
    return false;
  }
  const TDiscMkvmergeRun run = RunDiscMkvmerge(
      QDir(folder).filePath(join ? MTXOptionsJoinFileName : MTXOptionsFileName), output,
      [this] { return StopRequested(); }, [this](const QString &block) { emit MkvmergeOutput(block); });
  if (!run.Started) {
    AddLogLine(dlsMkvFailed);
    AddDetail(run.ErrorText);
    return false;
  }
  if (run.Stopped) {
    if (!run.RemovedFile.isEmpty())
      AddDetail(UnfinishedFileRemovedText(run.RemovedFile));
    return false;  // the work folder stays
  }
  // mkvmerge returns 0 for success, 1 for success with warnings and 2 for an error, so 1 still
  // counts as a created file in the log.
  ExitCode = run.ExitCode;
  if (ExitCode == 0)
    AddLogLine(dlsMkvCreated);
  else if (ExitCode == 1)
    AddLogLine(dlsMkvCreated, GetDlgText(Dlg::HoweverMkvmergeIssuedLeast));
  else
    AddLogLine(dlsMkvFailed);
  if (!run.ErrorText.isEmpty())
    AddDetail(run.ErrorText);
  const bool success = run.Succeeded();
  if (success && !output.isEmpty())
    NoteOwnWrittenFile(output);  // a run again replaces it without a question
  if (!run.RemovedFile.isEmpty())
    AddDetail(UnfinishedFileRemovedText(run.RemovedFile));
  if (!splitBeforeJoin)
    DeleteWorkFolder(folder);
  return success;
}

// ---- Job files ----------------------------------------------------------------------------------

bool TDVD2mkvThread::WriteOptions(TDVDItem &item, bool join) {
  // The option file is written only for a permitted file name. The general failure line is kept
  // for the main options; a failed join file reports just the model's error text.
  if (!ItemFileNameAllowed(item) ||
      !WriteMkvmergeOptions(*m_model, item, m_context.InterfaceLanguage, join)) {
    if (!join)
      AddLogLine(dlsOptionsFailed);
    if (!m_model->ErrorText.isEmpty())
      AddDetail(m_model->ErrorText);
    return false;
  }
  return true;
}

void TDVD2mkvThread::WriteProjectFile(TDVDItem &item) {
  if (!m_disc.Save_mtxcfgFile)
    return;
  if (!WriteMtxcfg(*m_model, item)) {
    AddDetail(m_model->ErrorText);
    return;
  }
  AddLogLine(dlsProjectWritten);
  // The project file is offered for opening only when the user is going to mux by hand.
  if (m_disc.MuxMkFilesManually && m_disc.Open_mtxcfgFile)
    emit OpenProjectFile(QDir(item.WorkFolder).filePath(item.FileName + QStringLiteral(".mtxcfg")));
}

// After the option file: the script, the project file, the QP file (titles) and, when the
// title's plan needs one, the join files. `join` tells whether a join run follows the mux.
void TDVD2mkvThread::FinishTitleFiles(TTitle_Data *title, bool withQP, bool &join) {
  // A null title stands for the current menu, so TitleMode must be false and Menu set before the
  // call. A script, project or QP file that fails is logged and does not hold up the mux.
  TDVDItem &item = title ? static_cast<TDVDItem &>(*title) : *CurrentItem();
  QString error;
  if (WriteMKVmergeBatchFile(item.WorkFolder, false, {}, {}, &error))
    AddLogLine(dlsScriptWritten);
  else
    AddDetail(error);
  WriteProjectFile(item);
  join = false;
  if (!title)
    return;
  const TCutting_Join *plan = title->CutJoin.get();
  if (withQP && m_disc.Save_QPFile) {
    if (WriteQPFile(title->WorkFolder, IFO ? IFO->FrameRateText : QString(), title->Chapters.get(),
                    plan ? plan->CutTimes : QStringList(), error))
      AddLogLine(dlsQPFileWritten);
    else
      AddDetail(error);
  }
  // Decided from the same conditions as splitBeforeJoin in RunMkvmerge; the two must stay in step,
  // or the parts could be deleted before the join.
  join = Mode == dvdModeBatch && plan && plan->NeedsJoinRun();
  if (!join)
    return;
  if (!WriteOptions(*title, true)) {
    join = false;
    return;
  }
  AddLogLine(dlsJoinOptionsWritten);
  if (WriteMKVmergeBatchFile(title->WorkFolder, true, {}, {}, &error))
    AddLogLine(dlsJoinScriptWritten);
  else
    AddDetail(error);
}

void TDVD2mkvThread::LoadChaptersToEditor() {
  const TDVDItem *item = CurrentItem();
  if (!item || !item->Chapters)
    return;
  // The editor receives a copy, so its changes and the job's own chapters do not affect each
  // other.
  emit ChaptersForEditor(std::shared_ptr<TMkChapters>(item->Chapters->Copy()),
                         QDir(item->WorkFolder).filePath(kChaptersFile), item->ChaptersCaption());
}

void TDVD2mkvThread::LoadTagsToEditor() {
  if (!Title || !Title->Tags)
    return;
  emit TagsForEditor(std::shared_ptr<TMkTags>(Title->Tags->Clone()),
                     QDir(Title->WorkFolder).filePath(kTagsFile),
                     Title->FileName.isEmpty() ? kTagsFile : Title->FileName);
}

// ---- Jobs ---------------------------------------------------------------------------------------

bool TDVD2mkvThread::OneClickTitle(TIFO_Data &ifo, TTitle_Data &title) {
  // Takes one title through the whole chain. Demux, log, chapters and options are required and end
  // the title on failure; the script, project and QP file are extras whose errors are only logged.
  if (!RunPgcDemux() || !ParsePgcDemuxLog())
    return false;
  if (!WriteChaptersXml(*m_model, title, GetCmpText(Cmp::Chapter), QString())) {
    AddDetail(m_model->ErrorText);
    return false;
  }
  AddLogLine(dlsChaptersWritten);
  if (m_disc.LoadChapsToEditor)
    LoadChaptersToEditor();
  if (!WriteOptions(title, false))
    return false;
  AddLogLine(dlsOptionsWritten);
  QString error;
  if (WriteMKVmergeBatchFile(title.WorkFolder, false, {}, {}, &error))
    AddLogLine(dlsScriptWritten);
  else
    AddDetail(error);
  WriteProjectFile(title);
  if (m_disc.Save_QPFile) {
    if (WriteQPFile(title.WorkFolder, ifo.FrameRateText, title.Chapters.get(), {}, error))
      AddLogLine(dlsQPFileWritten);
    else
      AddDetail(error);
  }
  // With manual muxing the prepared folder is the result, so the title counts as done without
  // mkvmerge having run.
  if (m_disc.MuxMkFilesManually) {
    AddLogLine(dlsMuxManually);
    return true;
  }
  return RunMkvmerge(false);
}

// Works through the selected titles one after another. A failed title does not stop the next one,
// but it makes the overall result false.
void TDVD2mkvThread::RunOneClick() {
  if (StopRequested())
    return;
  TitleMode = true;
  bool allMuxed = true;
  bool any = false;
  for (TIFO_Data *ifo : m_model->IFOs) {
    IFO = ifo;
    for (TTitle_Data *title : ifo->Titles) {
      if (StopRequested()) {
        MuxOK = false;
        return;
      }
      if (!title->Selected)
        continue;
      Title = title;
      any = true;
      AddLogLine(dlsTitleHeader);
      if (StopRequested()) {
        MuxOK = false;
        return;
      }
      const bool done = OneClickTitle(*ifo, *title);
      // Must come before the next title: m_freshFolder remembers a single folder, and the next
      // PrepareWorkFolder overwrites it.
      FinishItemRun(*title, done);
      allMuxed = allMuxed && done;
    }
  }
  // Without a selected title nothing was muxed, and the job does not count as successful.
  MuxOK = any && allMuxed && !StopRequested();
}

// Demuxes the chosen title or menu and stops short of the mux. ChaptersReady is set once the
// chapters file exists, so the returns before that point report failure and leave Finish to
// restore the earlier result.
void TDVD2mkvThread::PrepareUsedTitle() {
  ChaptersReady = false;
  if (StopRequested() || !IFO || !CurrentItem())
    return;
  AddLogLine(TitleMode ? dlsTitleHeader : dlsMenuHeader);
  if (!RunPgcDemux() || StopRequested())
    return;
  if (!(TitleMode ? ParsePgcDemuxLog() : ParsePgcDemuxMenuLog()))
    return;
  if (StopRequested())
    return;
  TDVDItem &item = *CurrentItem();
  if (!WriteChaptersXml(*m_model, item, GetCmpText(Cmp::Chapter), QString())) {
    // Without its chapters file the title cannot be muxed: the option file names it.
    AddDetail(m_model->ErrorText);
    return;
  }
  AddLogLine(dlsChaptersWritten);
  if (m_disc.LoadChapsToEditor)
    LoadChaptersToEditor();
  ChaptersReady = true;
  // The demuxed title waits in its folder for the mux, a later job; the earlier result waits
  // aside until that mux has its result or the page gives the title up.
  ForgetFreshFolder();
}

// Second half of a single job: expects the demuxed item in its folder and writes the option files
// before mkvmerge starts. MuxOK is set to false first, so an early return counts as a failure.
void TDVD2mkvThread::CreateSingleMKV() {
  MuxOK = false;
  TDVDItem *item = CurrentItem();
  if (!item || StopRequested())
    return;
  if (!WriteOptions(*item, false))
    return;
  AddLogLine(dlsOptionsWritten);
  bool join = false;
  FinishTitleFiles(TitleMode ? Title : nullptr, true, join);
  if (m_disc.MuxMkFilesManually) {
    MuxOK = true;
    AddLogLine(dlsMuxManually);
    FinishItemRun(*item, true);
    return;
  }
  MuxOK = RunMkvmerge(false);
  bool joined = true;
  // The join runs only after a successful split, and only if the plan has PartsAuto set; otherwise
  // its files are written but not used here. The item is finished when both runs went well.
  if (MuxOK && join && Title->CutJoin->PartsAuto)
    joined = RunMkvmerge(true);
  FinishItemRun(*item, MuxOK && joined);
}

// Muxes the prepared items, for each IFO first the titles and then the menus. An item with a
// problem is skipped, while a stop request ends the whole batch between items.
void TDVD2mkvThread::RunBatch() {
  for (TIFO_Data *ifo : m_model->IFOs) {
    IFO = ifo;
    TitleMode = true;
    for (TTitle_Data *title : ifo->Titles) {
      if (StopRequested())
        return;
      if (!title->Selected || !title->ReadyForBatch)
        continue;
      Title = title;
      AddLogLine(dlsTitleHeader);
      if (title->WorkFolder.isEmpty() || !QFileInfo(title->WorkFolder).isDir()) {
        AddLogLine(dlsTargetFolderGone);
        continue;
      }
      if (!WriteOptions(*title, false))
        continue;
      AddLogLine(dlsOptionsWritten);
      bool join = false;
      FinishTitleFiles(title, true, join);
      if (m_disc.MuxMkFilesManually) {
        AddLogLine(dlsMuxManually);
        FinishItemRun(*title, true);
        continue;
      }
      if (RunMkvmerge(false)) {
        // Cleared after a successful mux only, so another batch run leaves this title out but
        // tries a failed one again.
        title->ReadyForBatch = false;
        ++BatchMuxed;
        bool joined = true;
        if (join && title->CutJoin->PartsAuto)
          joined = RunMkvmerge(true);
        FinishItemRun(*title, joined);
      }
    }
    // From here CurrentItem has to return the menu: FinishTitleFiles gets a null title below and
    // RunMkvmerge asks for the current item as well.
    TitleMode = false;
    for (TMenu_Data *menu : ifo->Menus) {
      if (StopRequested())
        return;
      if (!menu->Selected || !menu->ReadyForBatch)
        continue;
      Menu = menu;
      AddLogLine(dlsMenuHeader);
      if (menu->WorkFolder.isEmpty() || !QFileInfo(menu->WorkFolder).isDir()) {
        AddLogLine(dlsTargetFolderGone);
        continue;
      }
      if (!WriteOptions(*menu, false))
        continue;
      AddLogLine(dlsOptionsWritten);
      bool join = false;
      FinishTitleFiles(nullptr, false, join);
      if (m_disc.MuxMkFilesManually) {
        AddLogLine(dlsMuxManually);
        FinishItemRun(*menu, true);
        continue;
      }
      if (RunMkvmerge(false)) {
        menu->ReadyForBatch = false;
        ++BatchMuxed;
        FinishItemRun(*menu, true);
      }
    }
  }
}

// Demuxes the main title first, then the segments it lacks, each as a title of its own inside the
// main title's folder. ChaptersReady turns true after everything is demuxed and the chapters are
// written, so a failing segment fails the job.
void TDVD2mkvThread::DemuxMultiEdition() {
  ChaptersReady = false;
  if (StopRequested() || !IFO)
    return;
  TitleMode = true;
  IFO->SegmentsDemuxed = false;
  IFO->CollectSelectedTitles();
  if (StopRequested())
    return;
  AddLogLine(dlsSegmentMap);
  IFO->BuildSegmentMap();
  if (StopRequested() || !IFO->MainTitle)
    return;
  SubSlots = {};
  SegmentMode = false;
  FilterStreams = false;
  // If the editions do not share one chain, the common stream lists are needed before the main
  // title is parsed, so that the filter can apply to it. Both lists are built again with true once
  // its log has been read.
  if (!IFO->SamePGC) {
    IFO->BuildCommonAudioIDs(false);
    FilterStreams = true;
    IFO->BuildCommonSubPicIDs(false);
  }
  TTitle_Data *main = IFO->MainTitle;
  Title = main;
  AddLogLine(dlsDemuxMainEdition);
  if (!RunPgcDemux() || !ParsePgcDemuxLog() || StopRequested())
    return;

  const QString base = main->WorkFolder;
  IFO->BuildCommonAudioIDs(true);
  IFO->BuildCommonSubPicIDs(true);
  FilterStreams = true;
  SegmentMode = true;
  // The segments of the main title come first in the list and are already demuxed. With 5 VobIDs
  // in the main title and 8 segments in all, the loop handles 5, 6 and 7.
  const int first = main->VobIDs ? int(main->VobIDs->size()) : 0;
  for (int i = first; i < IFO->VobIDSegments.Count(); ++i) {
    if (StopRequested())
      return;
    TDataVobID *segment = IFO->VobIDSegments[i];
    auto owned = std::make_unique<TTitle_Data>();
    // The main title's list takes ownership; the raw pointer stays usable as the current Title for
    // the calls that follow.
    TTitle_Data *title = main->SegmentTitles.Add(std::move(owned));
    Title = title;
    Segment = segment;
    // The segment's folder must be set here, since PrepareSegmentFolder reads it instead of
    // working it out. It is named after the VobID.
    title->WorkFolder = QDir(base).filePath(segment->VobID);
    title->IDName = main->IDName + QStringLiteral("_V") + segment->VobID;
    title->Selected = true;
    title->PGC = segment->PGC;
    title->TitleNumber = segment->TitleNumber.toInt();
    title->Angle = uint8_t(segment->Angle.toInt());
    AddLogLine(dlsDemuxVobID, segment->VobID);
    if (!RunPgcDemux() || !ParsePgcDemuxLog())
      return;
  }
  // Back to the main title, because LoadChaptersToEditor takes chapters and folder from the
  // current item, which would otherwise be the last segment.
  SegmentMode = false;
  Segment = nullptr;
  Title = main;

  if (!WriteChaptersXml(*m_model, *IFO, GetCmpText(Cmp::Chapter), GetCmpText(Cmp::HiddenChapter))) {
    // The mux needs the chapters file: the demux is not complete without it.
    AddDetail(m_model->ErrorText);
    return;
  }
  IFO->SegmentsDemuxed = true;
  ChaptersReady = true;
  // The editions wait in their folder for the mux, a later job (see PrepareUsedTitle).
  ForgetFreshFolder();
  AddLogLine(dlsChaptersWritten);
  if (m_disc.LoadChapsToEditor)
    LoadChaptersToEditor();
  // The job already counts as successful at this point; a QP file that can't be written is just
  // logged.
  if (m_disc.Save_QPFile) {
    QString error;
    if (WriteQPFile(base, IFO->FrameRateText, main->Chapters.get(), {}, error))
      AddLogLine(dlsQPFileWritten);
    else
      AddDetail(error);
  }
}

// Muxes the editions that DemuxMultiEdition left in the main title's folder. Tags and options are
// required and written before mkvmerge starts, while a failed script is only logged.
void TDVD2mkvThread::CreateMultiEditionMKV() {
  MuxOK = false;
  if (!IFO || StopRequested())
    return;
  TitleMode = true;
  // A title that is already set is kept; the main title steps in when there is none.
  if (!Title)
    Title = IFO->MainTitle;
  if (!Title)
    return;
  if (!WriteTagsXml(*m_model, *IFO)) {
    AddLogLine(dlsTagsFailed);
    AddDetail(m_model->ErrorText);
    return;
  }
  AddLogLine(dlsTagsWritten);
  if (m_disc.LoadTagsToEditor)
    LoadTagsToEditor();
  if (StopRequested())
    return;
  if (!WriteOptions(*Title, false))
    return;
  AddLogLine(dlsOptionsWritten);
  QString error;
  if (WriteMKVmergeBatchFile(Title->WorkFolder, false, {}, {}, &error))
    AddLogLine(dlsScriptWritten);
  else
    AddDetail(error);
  WriteProjectFile(*Title);
  if (m_disc.MuxMkFilesManually) {
    MuxOK = true;
    AddLogLine(dlsMuxManually);
    FinishItemRun(*Title, true);
    return;
  }
  MuxOK = RunMkvmerge(false);
  FinishItemRun(*Title, MuxOK);
}

}  // namespace quillon
