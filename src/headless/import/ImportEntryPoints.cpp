// The parts of the import's entry points that need no window: command-line arguments, the
// playing-time probe, DGIndexNV key frames, disc titles as chapter lists, clipboard text and the
// routing of a drop.
#include "headless/import/ChapterFormats.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "model/base/TextFiles.h"
#include "model/chapters/SimpleChapters.h"
#include "model/disc/BlurayChapterNames.h"
#include "model/disc/BlurayPlaylist.h"
#include "model/disc/DvdIfo.h"
#include "model/matroska/MatroskaReader.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/time/DiscClocks.h"
#include "model/time/TimeTexts.h"

#include <QFileInfo>

#include <exception>

namespace quillon {

namespace {

// Why a name given to open, which is no file or folder, is nothing to load.
QString refusalOf(const QString &name) {
  return QFileInfo::exists(name) ? NotAFileReason(name) : GetDlgText(Dlg::FileDoesNotExist);
}

}  // namespace

// Tries the argument as a folder, then as one file, then as a list of names. Because the file test
// comes before the search for a bar, an existing file whose own name contains "|" is loaded whole.
// Returns false when nothing was set up to load; `refused` may be null, and then the reasons are
// dropped.
bool TLoadSystem::SetFilesFromCommandLine(const QString &argument, QStringList *refused) {
  auto refuse = [refused](const QString &name, const QString &reason) {
    if (refused)
      refused->append(LoadReportEntry(name, {reason}));
  };
  const QFileInfo info(argument);
  if (info.isDir()) {
    if (ScanDiscFolder(argument))
      return true;
    refuse(argument, GetDlgText(Dlg::FolderHoldsNothingToLoad));
    return false;
  }
  if (info.isFile()) {
    // Replaces the earlier list of names. The absolute path keeps the name valid should the
    // working directory change before the load.
    FileNames = {info.absoluteFilePath()};
    return true;
  }
  // Names joined by "|": a bar in the first place does not count.
  if (argument.indexOf(QLatin1Char('|'), 1) > 0) {
    // The names that exist go to the run, which says why any of them cannot be read.
    for (const QString &part : argument.split(QLatin1Char('|'), Qt::SkipEmptyParts))
      if (!QFileInfo::exists(part))
        refuse(part, GetDlgText(Dlg::FileDoesNotExist));
    // The whole argument goes on, missing names included: for "a.txt|b.txt" without a b.txt, b.txt
    // is put in `refused` and the result is still what SetFilesFromList makes of both.
    return SetFilesFromList(argument);
  }
  refuse(argument, refusalOf(argument));
  return false;
}

// Picks the way to measure by extension: Matroska files go to the built-in reader or to mkvmerge,
// the others to the chapter readers further down. Status 0 is success, 101 a missing mkvmerge, 200
// a failed or absent chapter reader; other values come from the Matroska branches.
void TLoadSystem::GetMediaDuration(const QString &fileName, TMediaDuration &result) {
  const QString ext = FileExtensionOf(fileName);
  if (CheckExtension(ext, fegMatroska)) {
    if (OwnMatroskaReader) {
      TMatroska_Parser reader(fileName, mpDuration);
      // Failure is set first, and only a positive duration turns it into success, so the error
      // branches need to add just their text.
      result.Duration = 0;
      result.Status = 1;
      if (!reader.SegmentFound) {
        result.ErrorText =
            reader.ErrorText.isEmpty() ? GetDlgText(Dlg::FileNotValidMatroskaFile) : reader.ErrorText;
      } else if (!reader.InfoFound) {
        result.ErrorText = GetDlgText(Dlg::MatroskaFileContainsNoInfo);
      } else if (reader.Duration > 0) {
        result.Duration = reader.Duration;
        result.Status = 0;
        result.ErrorText.clear();
      } else {
        result.ErrorText = GetDlgText(Dlg::InternalMatroskaParserNotDetermine);
      }
      return;
    }
    TMTX mtx;
    // Must run before ErrorCode, ExitCode() and ErrorText are looked at, since those describe this
    // run.
    const bool identified = mtx.IdentifyDuration(fileName);
    result.Duration = identified ? mtx.Identification.Duration : 0;
    if (mtx.ErrorCode == TMTX::ErrMKVmergeMissing) {
      // The callers lead the user to the outside programs' settings.
      result.Status = 101;
      result.ErrorText = GetDlgText(Dlg::ExternalProgramNotFound);
      return;
    }
    // An exit code of 2 is passed on as it is, while a negative one becomes 1. A code of 0 without
    // an identification also becomes 1 below, or the caller would take the duration of 0 for a
    // measured one.
    result.Status = mtx.ExitCode() >= 0 ? mtx.ExitCode() : 1;
    if (!identified && result.Status == 0)
      result.Status = 1;
    result.ErrorText = mtx.ErrorText;
    return;
  }
  TSimpleChaps list;
  list.FileName = fileName;
  list.FileExt = ext;
  // Stays at 3 unless a reader replaces it, so an extension that matches none of the branches ends
  // as status 200 with a duration of 0.
  int code = 3;
  if (ext == QLatin1String(".xspf")) {
    code = LoadXspfPlaylist(list, true);
  } else if (ext == QLatin1String(".mpls")) {
    TmplsParser playlist(fileName);
    if (playlist.ParsePlayItems()) {
      // The clock runs at 45000 ticks a second: 5400000 ticks are 120 seconds, or 120000000000 ns.
      list.DurationNs = Ticks45kToNs(playlist.TotalTicks);
      code = 0;
    } else {
      list.ErrorText = playlist.ErrorText;
    }
  } else if (ext == QLatin1String(".m3u8") || ext == QLatin1String(".m3u")) {
    code = LoadM3uPlaylist(list, true);
  } else if (ext == QLatin1String(".dgi")) {
    // This branch reads the text itself before calling the reader. If that fails the reader is
    // skipped, `code` stays 3 and the read error becomes the result's text.
    list.Text = ReadTextFile(fileName, list.ErrorText);
    if (list.ErrorText.isEmpty())
      code = LoadDGIndexNVFile(list, true);
  } else if (ext == QLatin1String(".chapters")) {
    code = LoadChapterInfoXml(list, true);
  }
  if (code == 0) {
    result.Duration = list.DurationNs;
    result.Status = 0;
    result.ErrorText.clear();
  } else {
    result.Duration = 0;
    result.Status = 200;
    result.ErrorText = list.ErrorText;
  }
}

// Loads the index named by list.FileName, which the caller must have set. An index without a
// single key frame taken as a chapter counts as a failure, just like an unreadable or unrecognised
// file.
bool TLoadSystem::LoadDGIndexFile(TSimpleChaps &list) {
  list.Clear();
  list.ErrorText.clear();
  list.Text = ReadTextFile(list.FileName, list.ErrorText);
  if (!list.ErrorText.isEmpty())
    return false;
  // Set whatever the file's real extension is, and before the recognition, which is handed the
  // list as a whole.
  list.FileExt = QStringLiteral(".dgi");
  if (RecognizeTextFormat(list) != 0)
    return false;
  if (LoadDGIndexNVFile(list) != 0 || list.Count() == 0)
    return false;
  for (int i = 0; i < list.Count(); ++i) {
    TChapterData *chapter = list.GetChapter(i);
    // Name3 has to take the reader's text first, because the next line overwrites StartText with
    // the time made from StartNs.
    chapter->Name3 = chapter->StartText;
    chapter->StartText = NsToTime(TimeFormat::Nanos, chapter->StartNs);
  }
  return true;
}

// Turns the playlist's marks into chapters of `list`. Where disc names exist, the active editor
// decides their place: OGG gets one text, AVCHD and the converter get up to four name fields, and
// Matroska keeps the names object beside the marks' own names.
bool TLoadSystem::LoadFromPlaylist(const TmplsParser &playlist, TSimpleChaps &list) {
  try {
    int marks = playlist.ChapterCount;
    if (playlist.RemoveLastChapter)
      --marks;
    // Guards the indexing below. With a ChapterCount of 12 and the last one removed, 11 are
    // wanted; if only 10 marks are stored, 10 are read. A count of 0 with removal gives -1, and
    // the loop does not run.
    marks = std::min<int>(marks, int(playlist.Chapters.size()));
    const int editor = m_target->ActiveEditor();
    const Ttnmt_Parser *names = playlist.ChapterNames.get();
    // The list receives the bare pointer, not a copy, so the playlist's names must live as long as
    // the list uses them.
    if (names && editor == aeMatroska)
      list.ChapterNames = names;
    for (int i = 0; i < marks; ++i) {
      const TmplsChapter &mark = playlist.Chapters[size_t(i)];
      TChapterData *chapter = list.AddChapter();
      if (names && editor == aeOGG) {
        chapter->Name = names->GetNamesText(i, mark.Name);
      } else if (names && (editor == aeAVCHD || editor == aeConverter)) {
        names->GetNamesSplit(i, chapter->Name, chapter->Name2, chapter->Name3, chapter->Name4, mark.Name);
      } else {
        chapter->Name = mark.Name;
      }
      chapter->StartNs = Ticks45kToNs(mark.Time);
      chapter->StartText = NsToTime(TimeFormat::Nanos, chapter->StartNs);
    }
    list.DurationNs = Ticks45kToNs(playlist.TotalTicks);
    list.DurationText = NsToTime(TimeFormat::Nanos, list.DurationNs);
    list.FileExt = QStringLiteral(".mpls");
    list.FileName = playlist.FileName;
    list.FormatCode = ChapterFormat::BluRayPlaylist;
    return true;
  } catch (const std::exception &error) {
    // Chapters added before the exception stay in the list, so the caller has to go by the return
    // value and not by the count.
    list.ErrorText = QString::fromUtf8(error.what());
    return false;
  }
}

// Makes a chapter list of one DVD title. The start times and the playing time are taken over as
// nanoseconds without conversion, and the chapters get no names; `titleText` goes into TitleName.
bool TLoadSystem::LoadFromIFOTitle(const QString &ifoFileName, const QString &titleText,
                                   const TPGCTable &title, TSimpleChaps &list) {
  try {
    int chapters = title.ProgramCount;
    if (title.RemoveLastChapter)
      --chapters;
    // The same guard as for playlists: 5 programs with the last removed ask for 4 chapters, but 3
    // stored starts give 3.
    chapters = std::min<int>(chapters, int(title.ChapterStarts.size()));
    for (int i = 0; i < chapters; ++i) {
      TChapterData *chapter = list.AddChapter();
      chapter->StartNs = title.ChapterStarts[size_t(i)];
      chapter->StartText = NsToTime(TimeFormat::Nanos, chapter->StartNs);
    }
    list.DurationNs = title.PlaybackTime;
    list.DurationText = NsToTime(TimeFormat::Nanos, list.DurationNs);
    list.FileExt = QStringLiteral(".IFO");
    list.FileName = ifoFileName;
    list.FormatCode = ChapterFormat::DvdTitle;
    list.TitleName = titleText;
    return true;
  } catch (const std::exception &error) {
    list.ErrorText = QString::fromUtf8(error.what());
    return false;
  }
}

// Returns 0 when the text became a list, otherwise a reader's code or 1. Clipboard text has no
// file behind it, so it is given the extension of a plain text file before the recognition.
int TLoadSystem::ParseClipboardText(const QString &text, TSimpleChaps &list) {
  list.Text = text;
  list.FileExt = QStringLiteral(".txt");
  if (RecognizeTextFormat(list) != 0)
    return 1;
  // Only these two formats are taken from the clipboard; text recognised as any other format is
  // refused with 1.
  switch (list.FormatCode) {
    case ChapterFormat::MultiLanguage:
      return LoadMultiLanguageList(list);
    case ChapterFormat::ShortTimeList:
      return LoadMinuteSecondList(list);
    default:
      return 1;
  }
}

// ---- Drop routing

TDropRoute DecideDrop(const TDropSituation &s) {
  // Returned unchanged when no rule below claims the drop, so its default action is the answer for
  // "nothing to do".
  TDropRoute route;
  auto targetIs = [&s](TDropTarget target) { return s.Targets.contains(target); };
  // This helper and `edit` fill the shared route and return it, so a `return tool(...)` ends the
  // decision at once.
  auto tool = [&route](TDropTool routine) {
    route.action = TDropRoute::ToolRoutine;
    route.Tool = routine;
    return route;
  };
  auto edit = [&route](TDropEdit component) {
    route.action = TDropRoute::SetEditText;
    route.Edit = component;
    return route;
  };
  const QString ext = FileExtensionOf(s.FirstName);
  const int editor = s.ActiveEditor;

  // A chapter tool sheet takes files on its own fields.
  if (editor >= aeMatroska && editor <= aeConverter) {
    // Checked before the editor's own rules, so a field on an open sheet wins over loading the
    // file as chapters or tags.
    if (s.OpenFeatureSheet == 1 && targetIs(TDropTarget::MultiChapsMovie))
      return tool(TDropTool::MultiChapsMovieDuration);
    if (s.OpenFeatureSheet == 2 && targetIs(TDropTarget::NamingList))
      return tool(TDropTool::NamingNameList);
  }

  switch (editor) {
    case aeMatroska:
    case aeOGG:
    case aeAVCHD:
    case aeMTTags: {
      const bool tags = editor == aeMTTags;
      // A folder is settled before any field is looked at: it is always scanned, and the place of
      // the drop decides only whether the result is appended.
      if (s.FirstIsFolder) {
        route.action = tags ? TDropRoute::ScanAndLoadTags : TDropRoute::ScanAndLoadChapters;
        route.Append = s.TargetIsEditorTree;
        return route;
      }
      if (s.TargetIsEditorTree) {
        route.action = tags ? TDropRoute::LoadTags : TDropRoute::LoadChapters;
        route.Append = true;
        return route;
      }
      // The fields belong to particular editors: three to Matroska, the thumbnail movie to OGG and
      // AVCHD. A drop elsewhere falls through to a normal load without appending.
      if (editor == aeMatroska) {
        if (targetIs(TDropTarget::EditionDuration))
          return tool(TDropTool::EditionDuration);
        if (targetIs(TDropTarget::SegmentUID))
          return tool(TDropTool::SegmentUID);
        if (targetIs(TDropTarget::ChapterTracks))
          return tool(TDropTool::ChapterTracks);
      } else if (!tags && targetIs(TDropTarget::ThumbnailMovie)) {
        return tool(TDropTool::ThumbnailMovieDuration);
      }
      route.action = tags ? TDropRoute::LoadTags : TDropRoute::LoadChapters;
      return route;
    }
    case aeConverter:
      if (s.FirstIsFolder) {
        // A folder means the output folder only when dropped on that field; anywhere else in the
        // converter it is scanned for chapters.
        if (targetIs(TDropTarget::ConverterOutFolder))
          return edit(TDropEdit::ConverterOutFolder);
        route.action = TDropRoute::ScanAndLoadChapters;
        return route;
      }
      // A .wav names the audio file while the converter writes a cue sheet; with another output
      // format it goes to the chapter load like other files.
      if (s.ConverterFormat == ChapterFormat::Cue && ext == QLatin1String(".wav"))
        return edit(TDropEdit::ConverterCueAudio);
      route.action = TDropRoute::LoadChapters;
      return route;
    case aeBD2mkv:
    case aeDVD2mkv: {
      const bool bluray = editor == aeBD2mkv;
      // Subtitles come first, so one dropped on the source or target field is still added as a
      // subtitle and does not overwrite the path.
      if (CheckExtension(ext, fegSubtitles)) {
        route.action = TDropRoute::AddSubtitle;
        return route;
      }
      const TDropEdit source = bluray ? TDropEdit::BluraySource : TDropEdit::DvdSource;
      const TDropEdit target = bluray ? TDropEdit::BlurayTarget : TDropEdit::DvdTarget;
      // The extension outranks the field: an .mpls dropped on the Blu-ray target field still
      // becomes the source.
      if (ext == QLatin1String(bluray ? ".mpls" : ".ifo"))
        return edit(source);
      if (targetIs(bluray ? TDropTarget::BluraySource : TDropTarget::DvdSource))
        return edit(source);
      if (targetIs(bluray ? TDropTarget::BlurayTarget : TDropTarget::DvdTarget))
        return edit(target);
      // Reached when no field was hit. Before a disc is parsed, a folder with the matching disc
      // structure becomes the source and any other folder the target; once a disc is parsed, such
      // a drop changes nothing.
      if (!s.DiscParsed && s.FirstIsFolder)
        return edit((bluray ? s.FolderIsBluray : s.FolderIsDvd) ? source : target);
      return route;
    }
    case aeMTMenu:
    case aeSettings:
      route.action = TDropRoute::AllNamesToTool;
      return route;
    case aeMTMultiMKV:
      return tool(TDropTool::MultiMkvFile);
    default:
      return route;
  }
}

}  // namespace quillon
