// The disc lists behind the disc lists panel: the Blu-ray playlists and the DVD title-set files
// the user opened, the rows the hide filters leave visible, and the three loads of each disc kind
// into the active editor with their removal walks. No widgets: the panel shows the rows and runs
// the loads.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include "headless/import/ChapterListReceiver.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace quillon {

class TmplsParser;
class TIFOvtsParser;
class TSimpleChaps;
struct TDiscFilesSettings;

// One visible playlist row.
struct TMplsRow {
  QString Name;          // the playlist's file name part
  QString DurationText;  // nine-digit time
  QString ChaptersText;  // one less when its last chapter is dropped
  int Index = 0;         // into TDisc_Files::Playlists
  bool Loaded = false;   // loaded from this panel before
};

// One DVD title as shown.
struct TTitleData {
  QString Label;  // "Title" and the program chain's own number on the disc
  QString DurationText;
  QString ChaptersText;
  int PGCIndex = 0;     // 0-based, into the reader's PGCs as they are now
  bool Loaded = false;  // loaded from this panel before
};

// The shown titles of one title-set file.
struct TIFOData {
  std::vector<TTitleData> Titles;
  QString IFOName;                  // the reader's NamePart
  TIFOvtsParser *Reader = nullptr;  // owned by TDisc_Files::IFOFiles

  TTitleData *GetTitle(int index);
};

// A title-set file read, with the disc number of each of its program chains: chains that were
// loaded and removed leave the list, and the others keep the numbers the disc gives them.
struct TDiscTitleSet {
  std::unique_ptr<TIFOvtsParser> Reader;
  std::vector<int> Numbers;  // 1-based, parallel to the reader's PGCs
};

// What a load needs of the program around it.
struct TDiscLoadContext {
  int Editor = 0;           // active editor code: 1-3 chapter editors, 4 the converter
  bool DirectSave = false;  // the converter converts and saves every list as it comes
  // Takes the lists for the active editor (`append`: its current tab); nullptr: nothing is
  // handed over.
  std::unique_ptr<TChapterListReceiver> HandOver;
};

// The outcome of a load, for the panel's messages.
struct TDiscLoadResult {
  bool Acted = false;    // false: nothing to load
  int Loaded = 0;        // entries handed over
  bool Several = false;  // the success message speaks of several files
  QString ErrorText;     // collected errors: shown instead of a success message
  bool Close = false;    // the panel closes afterwards
  bool Refill = false;   // the rows changed
};

class TDisc_Files {
public:
  explicit TDisc_Files(TDiscFilesSettings &options);
  ~TDisc_Files();
  TDisc_Files(const TDisc_Files &) = delete;
  TDisc_Files &operator=(const TDisc_Files &) = delete;

  TDiscFilesSettings &Options;
  bool Updating = false;  // the panel is copying the options into its controls
  bool Append = false;    // hand the chapters to the editor's current tab

  std::vector<std::unique_ptr<TmplsParser>> Playlists;
  std::vector<TDiscTitleSet> IFOFiles;
  std::vector<TMplsRow> MplsRows;  // the visible playlists
  std::vector<TIFOData> Titles;    // the visible titles, one group per shown title-set file

  // Reads the playlists (with chapters) in order; unreadable ones are left out, each named with
  // its reason in ReadErrors.
  void ReadMplsFiles(const QStringList &files);
  // The same for title-set files; false when none could be read.
  bool ReadIFOFiles(const QStringList &files);
  // Why files of the last read were left out: each file's name, a line break and the reason,
  // separated by empty lines; empty when every file was read.
  QString ReadErrors;
  // Rebuilds the chapter lists of multi-clip playlists, leaving out short first or last clips
  // as the options say.
  void ApplyM2tsIgnore();
  // The visible playlists and their remove-last-chapter marks.
  void BuildMplsRows();
  // The visible titles by the same filters, grouped by title-set file.
  void BuildTitleList();

  // Whether a playlist, or a title (program chain `pgc` of a title set), was loaded from these
  // lists since they were read: a load of it again is asked first.
  bool PlaylistLoaded(const TmplsParser &playlist) const;
  bool TitleLoaded(const TIFOvtsParser &reader, int pgc) const;
  // Brings the rows' marks up to date after a load.
  void MarkLoadedRows();

  int MplsTotal() const { return int(Playlists.size()); }
  int MplsShown() const { return int(MplsRows.size()); }
  int TitlesTotal() const;
  int TitlesShown() const;
  // The hidden titles that hold no chapter at all: nothing can be loaded from them.
  int HiddenTitlesWithoutChapters() const;
  void ClearTitleSets();

  // Blu-ray loads: the row's playlist, every visible row, every playlist. With `skipLoaded` the
  // walks leave out what was loaded before.
  TDiscLoadResult LoadSelectedPlaylist(int row, const TDiscLoadContext &context);
  TDiscLoadResult LoadVisiblePlaylists(const TDiscLoadContext &context, bool skipLoaded = false);
  TDiscLoadResult LoadAllPlaylists(const TDiscLoadContext &context, bool skipLoaded = false);
  // DVD loads: a title (title >= 0) or every title of a group (title < 0); every visible title;
  // every program chain of every file.
  TDiscLoadResult LoadSelectedTitle(int group, int title, const TDiscLoadContext &context,
                                    bool skipLoaded = false);
  TDiscLoadResult LoadVisibleTitles(const TDiscLoadContext &context, bool skipLoaded = false);
  TDiscLoadResult LoadAllTitles(const TDiscLoadContext &context, bool skipLoaded = false);

private:
  // Adds a file left out of the last read; `fallback` stands for a reason the reader did not give.
  void noteReadError(const QString &file, const QString &error, const QString &fallback);
  struct TitleRef {
    TIFOvtsParser *reader;
    int pgc;  // index into the reader's PGCs at the start of the walk
    QString label;
  };
  bool hidden(int64_t durationNs, int chapterCount) const;
  // "N" or "N-1": whether the last chapter starts too close to the end.
  QString chapterCountText(int64_t durationNs, int chapterCount, int64_t lastChapterNs,
                           bool &removeLast) const;
  bool singleFileRule(const TDiscLoadContext &context) const;
  // Loads one playlist / program chain and hands it over; false when it could not be read.
  // A hand-over error goes to `handOverError`.
  bool loadPlaylist(const TmplsParser &playlist, const TDiscLoadContext &context, QString &error,
                    QString &handOverError);
  bool loadTitle(const TIFOvtsParser &reader, int pgc, const QString &label, const TDiscLoadContext &context,
                 QString &error, QString &handOverError);
  TDiscTitleSet *setOf(const TIFOvtsParser *reader);
  // Takes a loaded chain out: the whole file when it is the last chain (or `wholeFile`),
  // otherwise the chain alone.
  void removeChain(TIFOvtsParser *reader, int pgc, bool wholeFile);
  // Walks titles in order with the shift of chains already removed from the same file.
  TDiscLoadResult walkTitles(const std::vector<TitleRef> &titles, const TDiscLoadContext &context,
                             bool countWalked, bool removeEach, bool skipLoaded);
  QString titleKey(const TIFOvtsParser &reader, int pgc) const;
  QSet<QString> m_loadedPlaylists;  // their files
  QSet<QString> m_loadedTitles;     // title-set files with a title number
  void finish(TDiscLoadResult &result, bool dvd) const;
};

// The label of a DVD title: "Title" and its number.
QString DvdTitleLabel(int number);

}  // namespace quillon
