// The load system: which files to load next, how a chapter text is recognised, and the
// readers that turn a recognised text into a chapter list. Headless; the window's entry
// points (drop, dialogs, command line) fill the file list and call the loaders.
#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include "headless/import/DropTargets.h"
#include "headless/import/EditorCode.h"
#include "headless/import/LoadTarget.h"
#include "headless/import/LoadingSettings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quillon {

class TSimpleChaps;
class TXmlTree;
class TMkChapters;
class TMatroska_Parser;
class TmplsParser;
class TPGCTable;

// The outcome of one chapter-loader run: the files it could not load in four groups,
// the files it loaded (for the recent files), and what it collected for the disc panel.
struct TLoadReport {
  enum Group { UnsupportedFile = 0, UnsupportedFormat = 1, NoChapters = 2, NotReadable = 3 };
  QStringList Groups[4];
  QStringList Loaded;         // in load order
  QStringList Playlists;      // Blu-ray playlists for the disc panel, sorted
  QStringList TitleSets;      // DVD title-set files for the disc panel, sorted
  int NameCount = 0;          // the names the run was given
  int FrameFiles = 0;         // frame-based files handed to the frame-files list
  int LastResult = 0;         // the reader result of the last file parsed
  bool StoppedEarly = false;  // the converter took a list and the run ended there
  // Files that were loaded with warnings: from what their damage left readable, or with data
  // the reader had to change (such as a time before the media's start). Each entry is "name:",
  // then "- " and a sentence per line.
  QStringList Recovered;

  bool HasIgnoredFiles() const;
  // The message of the ignored files: the heading, then each group that has entries with its
  // title; `titles` are the four group titles. Empty when no file was ignored.
  QString IgnoredText(const QStringList &titles) const;
  // The message after a run with ignored or recovered files: IgnoredText, then the recovered
  // files under `warningsTitle`. Empty when there is neither.
  QString ProblemText(const QStringList &titles, const QString &warningsTitle) const;
  // Whether a run without ignored or recovered files ends with the success message: something
  // besides frame-based and disc files was loaded, and a single file was not cancelled by the
  // user.
  bool WantsSuccessMessage() const;
};

// One file's entry in a load report: the file's name and a colon, then each note on a line of
// its own after "- " (lines end with CR LF).
QString LoadReportEntry(const QString &fileName, const QStringList &notes);

// The playing time of a duration source (GetMediaDuration).
struct TMediaDuration {
  int64_t Duration = 0;  // ns; 0 when none was found
  // 0 success; 1 failure or a partial result; after an mkvmerge identification its exit status
  // (0 done, 1 warnings, 2 failed); 101 the outside program is missing; 200 a chapter-text
  // source failed.
  int Status = 0;
  QString ErrorText;
};

class TLoadSystem {
public:
  // A loader without a window (TNoWindowLoadTarget, editor 0).
  TLoadSystem();
  // A loader whose results go to `target` and who asks it what the program around it has.
  explicit TLoadSystem(std::shared_ptr<TLoadTarget> target);

  // The full paths to load in the next run; every entry point replaces it as a whole.
  QStringList FileNames;
  // Key frames of an AVC DGIndexNV index that become chapters: 1 ask, 4 all I and IDR, 6 IDR.
  // These options start as the user set them (section LOADING of the settings file).
  int KeyFrameOption = LoadingSettings().DGI_AVCKeyFrameOption;
  // Matroska chapter sets converted for the list editors take these chapters too.
  bool UseHiddenChapters = LoadingSettings().XML_useHiddenChaps;
  bool UseDisabledChapters = LoadingSettings().XML_useDisabledChaps;
  bool UseNestedChapters = LoadingSettings().XML_useNestedChaps;
  // Set only while a reload runs: then only this edition is converted.
  bool ReloadOneEdition = false;
  int ReloadEditionIndex = 0;

  // Fills FileNames from a disc or plain folder; true when the last search found an entry.
  bool ScanDiscFolder(const QString &folder);
  // Splits at "|" and keeps the parts naming existing files; replaces FileNames only when one
  // remains, and returns whether one did.
  bool SetFilesFromList(const QString &listText);

  // Sets the list's FormatCode from its Text and FileExt: 0 recognised, 1 not (for ".cue" with
  // the line the sheet lacks in ErrorText), 3 an error.
  int RecognizeTextFormat(TSimpleChaps &list);
  // For ".json": parses the list's text into `data` (kept by the caller for the reader) and
  // answers 0 with code 15 when it holds a "chapters" list, else 1 with what it lacks in
  // ErrorText (3 for a text that is no JSON).
  int RecognizeJsonKind(TSimpleChaps &list, nlohmann::json &data);
  // For ".xml": parses the file into `document` (kept by the caller for the reader) and
  // answers 1 for Matroska chapter XML, 14 for ffprobe XML output, 2 for chapterInfo XML, 0 for
  // anything else; when the file cannot be read as XML (not well-formed, not text, not readable)
  // `errorText` says why.
  int RecognizeXmlKind(const QString &fileName, TXmlTree &document, QString *errorText = nullptr);

  // Runs the reader of the list's FormatCode: 0 done, 2 nothing found, 3 error, 1 when the
  // code has no text reader.
  int ReadChapterText(TSimpleChaps &list);

  // Readers of the time-based line formats. Each appends one chapter per match in text order;
  // 0 done, 2 no chapter, 3 an error with the message in the list's ErrorText.
  int LoadOgmChapters(TSimpleChaps &list);
  int LoadStarSeparatedList(TSimpleChaps &list);
  int LoadTabList(TSimpleChaps &list);
  int LoadNameEqualsTimeList(TSimpleChaps &list);
  int LoadChaptersIni(TSimpleChaps &list);
  int LoadMultiLanguageList(TSimpleChaps &list);
  int LoadTimeList(TSimpleChaps &list, const QString &pattern, int timeFormat);
  int LoadTimecodeList(TSimpleChaps &list);
  int LoadSecondsList(TSimpleChaps &list);
  int LoadMinuteSecondList(TSimpleChaps &list);

  // Readers of structured sources: 0 done, 1 not this format (code set to 0), 2 no chapter,
  // 3 an error with the message in the list's ErrorText.
  int LoadChapterInfoXml(TSimpleChaps &list, bool durationOnly = false);
  int LoadXspfPlaylist(TSimpleChaps &list, bool durationOnly = false);
  int LoadM3uPlaylist(TSimpleChaps &list, bool durationOnly = false);
  // ffprobe output: chapters that carry an EDITION_UID tag belong to that edition. The first
  // edition's chapters go into `list`, each further edition becomes a list of its own in
  // `furtherEditions` (without it, every chapter goes into `list`).
  int LoadFfprobeXml(TSimpleChaps &list, const TXmlTree &document,
                     std::vector<std::unique_ptr<TSimpleChaps>> *furtherEditions = nullptr);
  int LoadFfprobeJson(TSimpleChaps &list, const nlohmann::json &data,
                      std::vector<std::unique_ptr<TSimpleChaps>> *furtherEditions = nullptr);
  // VLC bookmarks: 0, or 2 without any; a bookmark time that does not read (such as a negative
  // one) throws, naming the bookmark.
  int ParseVlcBookmarks(const QString &bookmarks, TSimpleChaps &list);
  // CUE tracks become chapters with their INDEX points as nested entries; 0, 2 when no AUDIO
  // track has an INDEX line (the reason in ErrorText), or 3.
  int LoadCueSheet(TSimpleChaps &list);
  // Key frames of a DGIndexNV index: 0 done, 1 no frame-rate line, 2 no key frame, 3 error,
  // 4 the key-frame question was cancelled (the target asks it).
  int LoadDGIndexNVFile(TSimpleChaps &list, bool durationOnly = false);

  // Reads the OGM or tab-list text named by the list's FileName into the list, without any
  // window: 1 not a chapter source or not recognised, 3 a read error (message in ErrorText),
  // else the reader's result. Other recognised formats give 0 and leave the list empty.
  int LoadSimpleChapterFile(TSimpleChaps &list);

  // Hands the editions of a Matroska chapter source to the active list editor, one list per
  // edition that has chapters (only the reloaded edition while ReloadOneEdition is set). The
  // document is a parsed chapter XML file, used up by the reading; MP4 sources give code 43
  // lists. 0, or 3 with `errorText` set.
  int LoadMatroskaEditionsAsLists(const QString &fileName, bool append, QString &errorText,
                                  TXmlTree &document, bool fromMp4 = false);
  // The same for a Matroska file that `parser` has opened; its error text on failure.
  int LoadMatroskaEditionsAsLists(const QString &fileName, bool append, QString &errorText,
                                  TMatroska_Parser &parser, bool fromMp4 = false);
  // The same for a chapter set already read.
  int LoadMatroskaEditionsAsLists(const QString &fileName, bool append, TMkChapters &chapters, bool fromMp4);

  // Frame-based formats, once the list's frame rate is known: empties the list and parses it.
  int LoadFrameBasedChapters(TSimpleChaps &list);
  int ParseFrameLines(const QString &pattern, TSimpleChaps &list);
  int ParseCCESDDVD(TSimpleChaps &list);
  int ParseEdiusMarkers(TSimpleChaps &list);
  int ParsePremiereMarkers(TSimpleChaps &list);
  int ParseScenaristBD(TSimpleChaps &list);
  int ParseScenaristSD(TSimpleChaps &list);

  // ---- Loader runs

  // Whether an extension (with its dot, any case) belongs to an extension group (see
  // FileExtensionGroup).
  static bool CheckExtension(const QString &extension, int group);

  // Which of the Matroska editor's options the routes follow: a Matroska file is read by the
  // program's own reader (else extracted with mkvextract), its tags are loaded too, and the
  // editions keep the durations read (else they take the file's duration).
  bool OwnMatroskaReader = true;
  bool LoadTagsToo = true;
  bool KeepReadDurations = true;

  // Loads every entry of FileNames into the active chapter editor: a new tab per file, or with
  // `append` the current tab. Parsed lists and Matroska chapter sources go to the target's
  // editors; frame-based files to SourceFPS(), disc items to the report.
  TLoadReport LoadChapterFiles(bool append);
  // The same run a file at a time, so that the window handles its events between two files:
  // BeginChapterRun takes the names of FileNames; LoadNextChapterFile loads the next one and
  // says whether another follows (false also when the run ended early); EndChapterRun gives
  // the report.
  void BeginChapterRun(bool append);
  bool LoadNextChapterFile();
  TLoadReport EndChapterRun();

  // ---- Entry points

  // One command-line argument: a folder (scanned for disc items), a file, or names joined by
  // "|" (after the first character). Fills FileNames; false when nothing is to be loaded. What
  // the argument names and cannot be loaded (a missing file, a named pipe or device, a folder
  // that holds nothing to load) goes to `refused` as report entries with the reason.
  bool SetFilesFromCommandLine(const QString &argument, QStringList *refused = nullptr);
  // The playing time of a file whose extension is in group 2.
  void GetMediaDuration(const QString &fileName, TMediaDuration &result);
  // Key frames of a DGIndexNV index (the list holds its file name) for the cut-and-join panel:
  // each chapter's third name keeps the frame as the index wrote it, its time text becomes the
  // nine-digit time. True when at least one key frame was read.
  bool LoadDGIndexFile(TSimpleChaps &list);
  // The chapters of a parsed Blu-ray playlist as a list (format 40); chapter names from the
  // disc by the active editor. False with the error in the list.
  bool LoadFromPlaylist(const TmplsParser &playlist, TSimpleChaps &list);
  // The chapters of one DVD title (a program chain of the title set) as a list (format 41).
  bool LoadFromIFOTitle(const QString &ifoFileName, const QString &titleText, const TPGCTable &title,
                        TSimpleChaps &list);
  // Clipboard text as a chapter list: only the multi-language list and the minutes-and-seconds
  // list are taken. 0 read, 1 no such list, 2 no chapter, 3 an error.
  int ParseClipboardText(const QString &text, TSimpleChaps &list);

private:
  std::shared_ptr<TLoadTarget> m_target;  // never null
  struct RunState;
  std::shared_ptr<RunState> m_run;  // the run going, between BeginChapterRun and EndChapterRun
  // Notes on the file being loaded for the run's report: what its reading left out, and why the
  // converter saved nothing of its lists.
  QStringList m_fileNotes;
  void handOverList(std::unique_ptr<TSimpleChaps> list, bool append, bool firstOfSeveral, bool selectLast);
  void LoadChapterFile(const QString &fileName, bool append, RunState &run);
  void LoadMatroskaSource(const QString &fileName, bool append, RunState &run);
  void LoadMp4Source(const QString &fileName, bool append, RunState &run);
  void LoadTextSource(const QString &fileName, bool append, RunState &run);
  void LoadDiscItem(const QString &fileName, bool playlist, bool append, RunState &run);
  void HandOver(std::unique_ptr<TSimpleChaps> list, int result, bool append, RunState &run);
  // The editions of one source read as several lists, `first` and then `further`.
  void HandOverEditions(std::unique_ptr<TSimpleChaps> first,
                        std::vector<std::unique_ptr<TSimpleChaps>> further, int result, bool append,
                        RunState &run);
};

// Why a parsed XML document is no Matroska chapter XML, empty when it is one: a tags file, a
// Chapters element without an EditionEntry, ffprobe output without chapters or another root
// element. The window's loader and the command-line split give the same reason.
QString NotChapterXmlReason(const TXmlTree &document);

// Chooses what a drop on the window does: by the active editor, the open tool sheet, the
// control under the pointer (the drop targets it and its parents stand for) and the first
// dropped name.
struct TDropRoute {
  enum Action {
    Nothing,
    LoadChapters,         // the chapter loader, with Append
    LoadTags,             // the tags loader, with Append
    ScanAndLoadChapters,  // the first name is a folder: scan it, then the chapter loader
    ScanAndLoadTags,
    ToolRoutine,     // a routine of a tool or panel takes the first name (Tool says which)
    SetEditText,     // the first name goes into the edit Edit
    AddSubtitle,     // the disc page's AddSubtitleFile with the first name
    AllNamesToTool,  // Matroska menu (8) and settings page (11): every name
  };
  Action action = Nothing;
  bool Append = false;
  std::optional<TDropTool> Tool;  // with ToolRoutine
  std::optional<TDropEdit> Edit;  // with SetEditText
};
struct TDropSituation {
  int ActiveEditor = 0;
  int OpenFeatureSheet = 0;
  QList<TDropTarget> Targets;       // those of the control under the pointer and its parents
  bool TargetIsEditorTree = false;  // the control is (in) the tree of an editor tab
  QString FirstName;
  bool FirstIsFolder = false;
  int ConverterFormat = 0;  // the converter's output format code
  bool DiscParsed = false;  // the disc page holds a parsed disc
  // For a folder on the disc pages: whether it looks like a disc (Blu-ray: named PLAYLIST, a
  // file-system root, or holding BDMV/PLAYLIST or PLAYLIST; DVD: named VIDEO_TS or holding it).
  bool FolderIsBluray = false;
  bool FolderIsDvd = false;
};
TDropRoute DecideDrop(const TDropSituation &situation);

}  // namespace quillon
