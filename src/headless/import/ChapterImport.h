// The load system: which files to load next, how a chapter text is recognised, and the
// readers that turn a recognised text into a chapter list. Headless; the window's entry
// points (drop, dialogs, command line) fill the file list and call the loaders.
#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include "headless/import/LoadingSettings.h"

#include <functional>
#include <memory>

namespace quillon {

class TSimpleChaps;
class TXmlTree;
class TMkChapters;
class TMatroska_Parser;

class TLoadSystem {
public:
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
  // The active editor code (1 Matroska, 2 OGG/OGM, 3 multiAVCHD, 4 converter, ...); some
  // readers name chapters differently per editor.
  std::function<int()> ActiveEditor = [] { return 0; };

  // Fills FileNames from a disc or plain folder; true when the last search found an entry.
  bool ScanDiscFolder(const QString &folder);
  // Splits at "|" and keeps the parts naming existing files; replaces FileNames only when one
  // remains, and returns whether one did.
  bool SetFilesFromList(const QString &listText);

  // Sets the list's FormatCode from its Text and FileExt: 0 recognised, 1 not, 3 an error.
  int RecognizeTextFormat(TSimpleChaps &list);
  // For ".json": parses the list's text into `data` (kept by the caller for the reader) and
  // answers 0 with code 15 when the first of "chapters" has "time_base" and "start", else 1.
  int RecognizeJsonKind(TSimpleChaps &list, nlohmann::json &data);
  // For ".xml": parses the file into `document` (kept by the caller for the reader) and
  // answers 1 for Matroska chapter XML, 14 for ffprobe XML output, 0 for anything else.
  int RecognizeXmlKind(const QString &fileName, TXmlTree &document);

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
  int LoadFfprobeXml(TSimpleChaps &list, const TXmlTree &document);
  int LoadFfprobeJson(TSimpleChaps &list, const nlohmann::json &data);
  int ParseVlcBookmarks(const QString &bookmarks, TSimpleChaps &list);
  // CUE tracks become chapters with their INDEX points as nested entries; 0 or 3.
  int LoadCueSheet(TSimpleChaps &list);
  // Key frames of a DGIndexNV index: 0 done, 1 no frame-rate line, 2 no key frame, 3 error,
  // 4 the key-frame question was cancelled.
  int LoadDGIndexNVFile(TSimpleChaps &list, bool durationOnly = false);
  // Asks which AVC key frames become chapters: 4 all I and IDR frames, 6 only IDR frames,
  // anything else cancels. The window supplies the dialog.
  std::function<int()> AskKeyframeKind = [] { return 0; };

  // Reads the OGM or tab-list text named by the list's FileName into the list, without any
  // window: 1 not a chapter source or not recognised, 3 a read error (message in ErrorText),
  // else the reader's result. Other recognised formats give 0 and leave the list empty.
  int LoadSimpleChapterFile(TSimpleChaps &list);

  // Hands the editions of a Matroska chapter source to the active list editor, one list per
  // edition that has chapters (only the reloaded edition while ReloadOneEdition is set). The
  // document is a parsed chapter XML file; MP4 sources give code 43 lists. 0, or 3 with
  // `errorText` set.
  int LoadMatroskaEditionsAsLists(const QString &fileName, bool append, QString &errorText,
                                  const TXmlTree &document, bool fromMp4 = false);
  // The same for a Matroska file that `parser` has opened; its error text on failure.
  int LoadMatroskaEditionsAsLists(const QString &fileName, bool append, QString &errorText,
                                  TMatroska_Parser &parser, bool fromMp4 = false);
  // The same for a chapter set already read.
  int LoadMatroskaEditionsAsLists(const QString &fileName, bool append, TMkChapters &chapters, bool fromMp4);
  // Where the lists go: the active list editor (OGG/OGM 2, multiAVCHD 3) or the converter (4).
  // `firstOfSeveral` is set for the first list handed over and `selectLast` for the last one.
  std::function<void(std::unique_ptr<TSimpleChaps> list, bool append, bool firstOfSeveral, bool selectLast)>
      HandOverList = [](std::unique_ptr<TSimpleChaps>, bool, bool, bool) {};

  // Frame-based formats, once the list's frame rate is known: empties the list and parses it.
  int LoadFrameBasedChapters(TSimpleChaps &list);
  int ParseFrameLines(const QString &pattern, TSimpleChaps &list);
  int ParseCCESDDVD(TSimpleChaps &list);
  int ParseEdiusMarkers(TSimpleChaps &list);
  int ParsePremiereMarkers(TSimpleChaps &list);
  int ParseScenaristBD(TSimpleChaps &list);
  int ParseScenaristSD(TSimpleChaps &list);
};

}  // namespace quillon
