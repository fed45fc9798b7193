/*
 * Reads Blu-ray playlists and DVD title-set files, filters them into visible rows and hands the
 * chapters of chosen entries to the active editor. Parsed data stays in Playlists and IFOFiles;
 * the Build methods derive MplsRows and Titles from it. Those rows refer back by index or raw
 * pointer, so they must be rebuilt once entries are removed. Reading leaves the rows empty, so a
 * Build call has to follow it. A load finds its entry through the row, converts it, marks it as
 * loaded and, with DelAfterLoad, takes it out before finish() looks at what is still visible.
 */
#include "services/panels/DiscLists.h"

#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "model/disc/BlurayPlaylist.h"
#include "model/disc/DvdIfo.h"
#include "model/time/DiscClocks.h"
#include "model/time/TimeTexts.h"
#include "services/panels/AuxiliaryPanelSettings.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <map>

namespace quillon {

namespace {

constexpr int64_t kNsPerSecond = 1000000000;
// Clip durations count 45 kHz ticks, so 2 seconds are 90000 ticks; the hide filters work in
// nanoseconds.
constexpr int64_t kTicksPerSecond = 45000;
constexpr int kConverter = 4;

// Each collected error ends with an empty line as separator. Only the trailing breaks go:
// "a\nbad\n\nb\nbad\n\n" becomes "a\nbad\n\nb\nbad".
QString joinErrors(QString text) {
  while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

}  // namespace

QString DvdTitleLabel(int number) {
  return GetCmpText(Cmp::Title) + QLatin1Char(' ') + QString::number(number);
}

// The pointer leads into the Titles vector and is good only until that vector changes; an index
// out of range gives nullptr.
TTitleData *TIFOData::GetTitle(int index) {
  return index >= 0 && size_t(index) < Titles.size() ? &Titles[size_t(index)] : nullptr;
}

// The options are held by reference: a changed option counts from the next call on, and the struct
// must outlive this object.
TDisc_Files::TDisc_Files(TDiscFilesSettings &options) : Options(options) {}

// Defined here because the header only forward-declares the parsers, and unique_ptr needs their
// complete types to destroy them.
TDisc_Files::~TDisc_Files() = default;

// ---- Reading --------------------------------------------------------------------------------

void TDisc_Files::noteReadError(const QString &file, const QString &error, const QString &fallback) {
  ReadErrors += QFileInfo(file).fileName() + QLatin1Char('\n') + (error.isEmpty() ? fallback : error) +
                QStringLiteral("\n\n");
}

// Starts from nothing: the old rows index into the old Playlists, and the loaded marks belong to
// the lists being replaced.
void TDisc_Files::ReadMplsFiles(const QStringList &files) {
  MplsRows.clear();
  Playlists.clear();
  m_loadedPlaylists.clear();
  ReadErrors.clear();
  try {
    for (const QString &file : files) {
      auto playlist = std::make_unique<TmplsParser>(file);
      if (playlist->ParseWithChapters())
        Playlists.push_back(std::move(playlist));
      else
        noteReadError(file, playlist->ErrorText, GetDlgText(Dlg::UnsupportedChapterFormat));
    }
  } catch (const std::exception &error) {
    // What was read so far stays; the clip rule waits for the next change of its options.
    ReadErrors = joinErrors(ReadErrors + QString::fromUtf8(error.what()));
    return;
  }
  ReadErrors = joinErrors(ReadErrors);
  // The clip rule changes chapter lists, so it runs before the caller builds rows from them.
  if (!Playlists.empty() && (Options.Ignorem2tsFirst || Options.Ignorem2tsLast))
    ApplyM2tsIgnore();
}

bool TDisc_Files::ReadIFOFiles(const QStringList &files) {
  // The groups in Titles hold raw pointers to readers owned by IFOFiles, so neither may be cleared
  // without the other.
  Titles.clear();
  IFOFiles.clear();
  m_loadedTitles.clear();
  ReadErrors.clear();
  try {
    for (const QString &file : files) {
      auto reader = std::make_unique<TIFOvtsParser>(file);
      if (!reader->Parse(false)) {
        noteReadError(file, reader->ErrorText, GetDlgText(Dlg::VideoManagerIfoVideoTs));
        continue;
      }
      TDiscTitleSet set;
      // Numbered now, while index and disc order still agree: three chains get 1, 2, 3.
      // removeChain() later erases the same position from both lists, so the rest keep their
      // numbers.
      for (int j = 0; j < reader->PGCCount; ++j) set.Numbers.push_back(j + 1);
      set.Reader = std::move(reader);
      IFOFiles.push_back(std::move(set));
    }
  } catch (const std::exception &error) {
    ReadErrors += QString::fromUtf8(error.what());
  }
  ReadErrors = joinErrors(ReadErrors);
  // True together with a filled ReadErrors means that some files were read and others were not, or
  // that an exception ended the reading early.
  return !IFOFiles.empty();
}

// Changes only the chapter lists inside the playlists; rows already built keep their old texts
// until BuildMplsRows() runs again.
void TDisc_Files::ApplyM2tsIgnore() {
  const bool first = Options.Ignorem2tsFirst;
  const bool last = Options.Ignorem2tsLast;
  for (const auto &playlist : Playlists) {
    // With a single clip, first and last would be the same one, and ignoring it would leave no
    // clip at all.
    if (playlist->PlayItems.size() < 2)
      continue;
    QStringList ignored;
    // The comparison is strict: with a limit of 2 seconds a clip of 89999 ticks is ignored and one
    // of 90000 stays. The 64-bit product keeps large limits from overflowing.
    if (first &&
        int64_t(playlist->PlayItems.front().Duration) < int64_t(Options.Ignorem2tsFirstSec) * kTicksPerSecond)
      ignored << QStringLiteral("0");
    if (last &&
        int64_t(playlist->PlayItems.back().Duration) < int64_t(Options.Ignorem2tsLastSec) * kTicksPerSecond)
      ignored << QString::number(playlist->PlayItems.size() - 1);
    // Nothing to ignore still calls for a rebuild, since an earlier run with other options may
    // have left clips out.
    if (ignored.isEmpty())
      playlist->BuildChapterList();
    else
      playlist->BuildChapterListIgnoring(&ignored);
  }
}

// ---- Filters --------------------------------------------------------------------------------

bool TDisc_Files::hidden(int64_t durationNs, int chapterCount) const {
  // Limits themselves pass. With 10 minutes, 9:59 is hidden and 10:00 stays; the widening to 64
  // bits comes before the multiplication because 600 seconds in nanoseconds no longer fit an int.
  if (Options.HideLessMin && durationNs < int64_t(Options.HideLessMinX) * 60 * kNsPerSecond)
    return true;
  // With limits of 4 and 200 chapters, 3 and 201 are hidden while 4 and 200 stay.
  if (Options.HideLessChaps && chapterCount < Options.HideLessChapsX)
    return true;
  return Options.HideMoreChaps && chapterCount > Options.HideMoreChapsX;
}

QString TDisc_Files::chapterCountText(int64_t durationNs, int chapterCount, int64_t lastChapterNs,
                                      bool &removeLast) const {
  // A sole chapter is never dropped. With 4 seconds and a length of 3600 s, a last chapter at 3597
  // s goes (3600 < 3601) and one at 3596 s stays; 12 chapters then show as "11".
  removeLast = Options.RemoveLastChap && chapterCount > 1 &&
               durationNs < lastChapterNs + int64_t(Options.RemoveLastChapXsek) * kNsPerSecond;
  return QString::number(removeLast ? chapterCount - 1 : chapterCount);
}

// Each row keeps the playlist's position in Playlists, in ascending order; LoadVisiblePlaylists()
// relies on that order when it removes entries on the way.
void TDisc_Files::BuildMplsRows() {
  MplsRows.clear();
  for (size_t i = 0; i < Playlists.size(); ++i) {
    TmplsParser &playlist = *Playlists[i];
    const int64_t duration = Ticks45kToNs(playlist.TotalTicks);
    // The last-chapter rule holds for every playlist, also those a load-all takes while hidden.
    const int64_t lastChapter = playlist.Chapters.empty() ? 0 : Ticks45kToNs(playlist.Chapters.back().Time);
    bool removeLast = false;
    const QString chapters = chapterCountText(duration, playlist.ChapterCount, lastChapter, removeLast);
    playlist.RemoveLastChapter = removeLast;
    // The filter gets the full count, not the reduced one shown: a playlist of 4 chapters whose
    // row says "3" still passes a minimum of 4.
    if (hidden(duration, playlist.ChapterCount))
      continue;
    MplsRows.push_back({playlist.NamePart, NsToTime(TimeFormat::Nanos, duration), chapters, int(i),
                        PlaylistLoaded(playlist)});
  }
}

void TDisc_Files::BuildTitleList() {
  Titles.clear();
  for (TDiscTitleSet &set : IFOFiles) {
    TIFOData group;
    group.Reader = set.Reader.get();
    group.IFOName = set.Reader->NamePart;
    for (int j = 0; j < set.Reader->PGCCount; ++j) {
      TPGCTable *pgc = set.Reader->GetPGC(j);
      if (!pgc)
        continue;
      // Chain times are used as nanoseconds directly, unlike playlist times, which are converted
      // from ticks first. The program count serves as the chapter count.
      const int64_t lastChapter = pgc->ChapterStarts.empty() ? 0 : pgc->ChapterStarts.back();
      bool removeLast = false;
      const QString chapters =
          chapterCountText(pgc->PlaybackTime, pgc->ProgramCount, lastChapter, removeLast);
      pgc->RemoveLastChapter = removeLast;
      if (hidden(pgc->PlaybackTime, pgc->ProgramCount))
        continue;
      // The label takes the disc's number while the row stores index j. Once the first chain is
      // removed, index 0 is labelled with number 2.
      const int number = size_t(j) < set.Numbers.size() ? set.Numbers[size_t(j)] : j + 1;
      group.Titles.push_back({DvdTitleLabel(number), NsToTime(TimeFormat::Nanos, pgc->PlaybackTime), chapters,
                              j, TitleLoaded(*set.Reader, j)});
    }
    // With HideIFO off, a file without visible titles stays as an empty group, which also keeps
    // finish() from closing the panel for an empty list.
    if (!group.Titles.empty() || !Options.HideIFO)
      Titles.push_back(std::move(group));
  }
}

// ---- Marks of what was loaded ------------------------------------------------------------------

QString TDisc_Files::titleKey(const TIFOvtsParser &reader, int pgc) const {
  // The key uses the disc number because indexes shift: with numbers 1, 2, 3 and the first chain
  // removed, the second moves to index 0 but its key still ends in 2. The index plus one serves
  // only when no number is found.
  int number = pgc + 1;
  for (const TDiscTitleSet &set : IFOFiles)
    if (set.Reader.get() == &reader && pgc >= 0 && size_t(pgc) < set.Numbers.size())
      number = set.Numbers[size_t(pgc)];
  return reader.FileName + QLatin1Char('\n') + QString::number(number);
}

// Marks go by FileName, so entries with the same FileName share one, and a mark outlives the
// removal of its playlist.
bool TDisc_Files::PlaylistLoaded(const TmplsParser &playlist) const {
  return m_loadedPlaylists.contains(playlist.FileName);
}

bool TDisc_Files::TitleLoaded(const TIFOvtsParser &reader, int pgc) const {
  return m_loadedTitles.contains(titleKey(reader, pgc));
}

// Refreshes the marks in place, for loads that leave the rows standing; the Build methods set them
// afresh by themselves.
void TDisc_Files::MarkLoadedRows() {
  for (TMplsRow &row : MplsRows)
    row.Loaded = row.Index >= 0 && size_t(row.Index) < Playlists.size() &&
                 PlaylistLoaded(*Playlists[size_t(row.Index)]);
  for (TIFOData &group : Titles)
    for (TTitleData &title : group.Titles)
      title.Loaded = group.Reader && TitleLoaded(*group.Reader, title.PGCIndex);
}

int TDisc_Files::TitlesTotal() const {
  int total = 0;
  for (const TDiscTitleSet &set : IFOFiles) total += set.Reader->PGCCount;
  return total;
}

int TDisc_Files::TitlesShown() const {
  int shown = 0;
  for (const TIFOData &group : Titles) shown += int(group.Titles.size());
  return shown;
}

// Asks the same filter as the title list, so a chain without programs counts only if the present
// options hide it, for instance by 0 < 4 chapters.
int TDisc_Files::HiddenTitlesWithoutChapters() const {
  int count = 0;
  for (const TDiscTitleSet &set : IFOFiles)
    for (int j = 0; j < set.Reader->PGCCount; ++j)
      if (const TPGCTable *pgc = set.Reader->GetPGC(j);
          pgc && pgc->ProgramCount == 0 && hidden(pgc->PlaybackTime, pgc->ProgramCount))
        ++count;
  return count;
}

// The marks in m_loadedTitles stay; only ReadIFOFiles() forgets them.
void TDisc_Files::ClearTitleSets() {
  Titles.clear();
  IFOFiles.clear();
}

// ---- Loading one entry ------------------------------------------------------------------------

bool TDisc_Files::singleFileRule(const TDiscLoadContext &context) const {
  // When this holds, a walk ends after the first entry it tries, even if that one fails. Editors 1
  // to 3, and the converter with DirectSave, get the whole walk.
  return context.Editor == kConverter && !context.DirectSave;
}

namespace {

// Hands a read list to the editor; its error text afterwards is the hand-over error.
void handOver(std::shared_ptr<TSimpleChaps> list, bool append, const TDiscLoadContext &context,
              QString &handOverError) {
  // For any other editor code, or without a receiver, nothing is handed over and handOverError
  // keeps the empty text its caller passed in.
  if (context.Editor >= 1 && context.Editor <= kConverter && context.HandOver) {
    list->ErrorText.clear();
    context.HandOver->TakeChapterList(list, append);
    handOverError = list->ErrorText;
  }
  // The chapter names belong to the playlist, which may be freed next; an editor that keeps the
  // list (the converter) must not keep a pointer into it.
  list->ChapterNames = nullptr;
}

TLoadSystem loaderFor(int editor) {
  return TLoadSystem(std::make_shared<TNoWindowLoadTarget>(editor));
}

}  // namespace

bool TDisc_Files::loadPlaylist(const TmplsParser &playlist, const TDiscLoadContext &context, QString &error,
                               QString &handOverError) {
  auto list = std::make_shared<TSimpleChaps>();
  TLoadSystem loader = loaderFor(context.Editor);
  if (!loader.LoadFromPlaylist(playlist, *list)) {
    error = list->ErrorText;
    return false;
  }
  handOver(std::move(list), Append, context, handOverError);
  m_loadedPlaylists.insert(playlist.FileName);
  return true;
}

bool TDisc_Files::loadTitle(const TIFOvtsParser &reader, int pgc, const QString &label,
                            const TDiscLoadContext &context, QString &error, QString &handOverError) {
  const TPGCTable *chain = reader.GetPGC(pgc);
  // Reported as an error rather than skipped, so an index that no longer leads to a chain shows up
  // in the load's messages.
  if (!chain) {
    error = GetDlgText(Dlg::TitleNoLongerIn).arg(reader.NamePart);
    return false;
  }
  auto list = std::make_shared<TSimpleChaps>();
  TLoadSystem loader = loaderFor(context.Editor);
  if (!loader.LoadFromIFOTitle(reader.FileName, label, *chain, *list)) {
    error = list->ErrorText;
    return false;
  }
  handOver(std::move(list), Append, context, handOverError);
  // Must come before the caller's removeChain(), while Numbers still gives this index its own disc
  // number.
  m_loadedTitles.insert(titleKey(reader, pgc));
  return true;
}

// Compares addresses without dereferencing the argument, so walkTitles() may ask for a reader that
// has already been destroyed. The result is good until IFOFiles next changes.
TDiscTitleSet *TDisc_Files::setOf(const TIFOvtsParser *reader) {
  for (TDiscTitleSet &set : IFOFiles)
    if (set.Reader.get() == reader)
      return &set;
  return nullptr;
}

// Erasing the set destroys its reader, so afterwards callers may use that pointer for comparison
// only.
void TDisc_Files::removeChain(TIFOvtsParser *reader, int pgc, bool wholeFile) {
  TDiscTitleSet *set = setOf(reader);
  if (!set)
    return;
  if (wholeFile || reader->PGCCount <= 1) {
    // The title list may still point at the reader: it is rebuilt by every caller.
    IFOFiles.erase(IFOFiles.begin() + (set - IFOFiles.data()));
    return;
  }
  if (pgc < 0 || size_t(pgc) >= reader->PGCs.size())
    return;
  reader->PGCs.erase(reader->PGCs.begin() + pgc);
  // The loops over chains run up to PGCCount, so it has to shrink along with PGCs.
  reader->PGCCount = std::max(0, reader->PGCCount - 1);
  if (size_t(pgc) < set->Numbers.size())
    set->Numbers.erase(set->Numbers.begin() + pgc);
}

void TDisc_Files::finish(TDiscLoadResult &result, bool dvd) const {
  result.ErrorText = joinErrors(result.ErrorText);
  // Looks at the visible lists, so any rebuild after a removal must come before this call. A Close
  // that is already set stays set.
  const bool empty = dvd ? Titles.empty() : MplsRows.empty();
  result.Close = result.Close || Options.AutoExit || empty;
}

// ---- Blu-ray loads ----------------------------------------------------------------------------

TDiscLoadResult TDisc_Files::LoadSelectedPlaylist(int row, const TDiscLoadContext &context) {
  TDiscLoadResult result;
  if (row < 0 || size_t(row) >= MplsRows.size())
    return result;
  const int index = MplsRows[size_t(row)].Index;
  if (index < 0 || size_t(index) >= Playlists.size())
    return result;
  result.Acted = true;
  const TmplsParser &playlist = *Playlists[size_t(index)];
  QString error;
  QString handOverError;
  // A playlist that cannot be read ends the load here: it stays in the list, and the panel closes
  // whatever AutoExit says.
  if (!loadPlaylist(playlist, context, error, handOverError)) {
    result.ErrorText = error;
    result.Close = true;
    return result;
  }
  result.Loaded = 1;
  if (!handOverError.isEmpty())
    result.ErrorText = playlist.NamePart + QLatin1Char('\n') + handOverError;
  // The erase destroys the object behind `playlist`, so the message with its name is put together
  // before this point.
  if (Options.DelAfterLoad) {
    Playlists.erase(Playlists.begin() + index);
    BuildMplsRows();
    result.Refill = true;
  }
  finish(result, false);
  return result;
}

TDiscLoadResult TDisc_Files::LoadVisiblePlaylists(const TDiscLoadContext &context, bool skipLoaded) {
  TDiscLoadResult result;
  if (MplsRows.empty())
    return result;
  result.Acted = true;
  const std::vector<TMplsRow> rows = MplsRows;
  int removed = 0;
  int walked = 0;
  for (const TMplsRow &row : rows) {
    // Row indexes date from before the walk. For rows with Index 0, 2 and 5, each removed once
    // handled, the positions are 0, 2 - 1 = 1 and 5 - 2 = 3. Skipped entries stay in place and do
    // not count as removed.
    const int index = row.Index - removed;
    if (index < 0 || size_t(index) >= Playlists.size())
      continue;
    const TmplsParser &playlist = *Playlists[size_t(index)];
    if (skipLoaded && PlaylistLoaded(playlist))
      continue;
    ++walked;
    QString error;
    QString handOverError;
    if (!loadPlaylist(playlist, context, error, handOverError))
      result.ErrorText += playlist.NamePart + QLatin1Char('\n') + error + QStringLiteral("\n\n");
    else {
      ++result.Loaded;
      if (!handOverError.isEmpty())
        result.ErrorText += playlist.NamePart + QLatin1Char('\n') + handOverError + QStringLiteral("\n\n");
    }
    if (Options.DelAfterLoad) {
      Playlists.erase(Playlists.begin() + index);
      ++removed;
    }
    if (singleFileRule(context))
      break;
  }
  // Counts the playlists tried, including those that could not be read.
  result.Several = walked > 1;
  if (Options.DelAfterLoad) {
    BuildMplsRows();
    result.Refill = true;
  }
  finish(result, false);
  return result;
}

TDiscLoadResult TDisc_Files::LoadAllPlaylists(const TDiscLoadContext &context, bool skipLoaded) {
  TDiscLoadResult result;
  if (Playlists.empty())
    return result;
  result.Acted = true;
  int walked = 0;
  // Goes through the hidden playlists too, so it walks Playlists itself and needs no rows.
  for (const auto &playlist : Playlists) {
    if (skipLoaded && PlaylistLoaded(*playlist))
      continue;
    ++walked;
    QString error;
    QString handOverError;
    if (!loadPlaylist(*playlist, context, error, handOverError))
      result.ErrorText += playlist->NamePart + QLatin1Char('\n') + error + QStringLiteral("\n\n");
    else {
      ++result.Loaded;
      if (!handOverError.isEmpty())
        result.ErrorText += playlist->NamePart + QLatin1Char('\n') + handOverError + QStringLiteral("\n\n");
    }
    if (singleFileRule(context))
      break;
  }
  result.Several = walked > 1;
  // Removal waits for the end of the loop, because erasing from Playlists inside it would
  // invalidate the iteration.
  if (Options.DelAfterLoad) {
    if (singleFileRule(context))
      Playlists.erase(Playlists.begin());
    else
      Playlists.clear();
    BuildMplsRows();
    result.Refill = true;
  }
  finish(result, false);
  return result;
}

// ---- DVD loads --------------------------------------------------------------------------------

TDiscLoadResult TDisc_Files::walkTitles(const std::vector<TitleRef> &titles, const TDiscLoadContext &context,
                                        bool countWalked, bool removeEach, bool skipLoaded) {
  TDiscLoadResult result;
  result.Acted = true;
  // Counted per file, since a removal shifts only the chains of its own reader. The pointer is a
  // mere key here and may outlast the reader.
  std::map<const TIFOvtsParser *, int> removedFrom;
  int walked = 0;
  for (const TitleRef &ref : titles) {
    TDiscTitleSet *set = setOf(ref.reader);
    if (!set)
      continue;  // the whole file left the list with its last chain
    // Refs of one file must come in ascending order. With chains 0 and 2 wanted, removing 0 moves
    // the other to 2 - 1 = 1, where Numbers still gives 3.
    const int pgc = ref.pgc - removedFrom[ref.reader];
    if (skipLoaded && TitleLoaded(*ref.reader, pgc))
      continue;
    ++walked;
    QString error;
    QString handOverError;
    const bool read = loadTitle(*ref.reader, pgc, ref.label, context, error, handOverError);
    const QString heading = ref.reader->NamePart + QStringLiteral(" - ") + ref.label + QLatin1Char('\n');
    if (!read)
      result.ErrorText += heading + error + QStringLiteral("\n\n");
    else {
      ++result.Loaded;
      if (!handOverError.isEmpty())
        result.ErrorText += heading + handOverError + QStringLiteral("\n\n");
    }
    if (removeEach) {
      removeChain(ref.reader, pgc, false);
      ++removedFrom[ref.reader];
    }
    if (singleFileRule(context))
      break;
  }
  // With two titles tried and one read, a walk that counts tried titles reports several, and one
  // that counts loaded titles does not.
  result.Several = (countWalked ? walked : result.Loaded) > 1;
  if (removeEach) {
    BuildTitleList();
    result.Refill = true;
  }
  return result;
}

TDiscLoadResult TDisc_Files::LoadSelectedTitle(int group, int title, const TDiscLoadContext &context,
                                               bool skipLoaded) {
  TDiscLoadResult result;
  if (group < 0 || size_t(group) >= Titles.size())
    return result;
  TIFOData &data = Titles[size_t(group)];
  if (title < 0) {
    // The refs copy the labels and indexes, because the walk may rebuild Titles and so invalidate
    // `data`.
    std::vector<TitleRef> refs;
    for (const TTitleData &t : data.Titles) refs.push_back({data.Reader, t.PGCIndex, t.Label});
    // A file shown without visible titles ends here, with Acted still false.
    if (refs.empty())
      return result;
    result = walkTitles(refs, context, true, Options.DelAfterLoad, skipLoaded);
    finish(result, true);
    return result;
  }
  const TTitleData *shown = data.GetTitle(title);
  if (!shown)
    return result;
  result.Acted = true;
  TIFOvtsParser *reader = data.Reader;
  QString error;
  QString handOverError;
  if (!loadTitle(*reader, shown->PGCIndex, shown->Label, context, error, handOverError)) {
    result.ErrorText = error;
    result.Close = true;
    return result;
  }
  result.Loaded = 1;
  if (!handOverError.isEmpty())
    result.ErrorText =
        data.IFOName + QStringLiteral(" - ") + shown->Label + QLatin1Char('\n') + handOverError;
  // BuildTitleList() clears Titles, so `data` and `shown` must not be used after it; the message
  // above already holds its own copy of the label.
  if (Options.DelAfterLoad) {
    // The only title its file shows: the file goes, with any hidden chains.
    removeChain(reader, shown->PGCIndex, data.Titles.size() == 1);
    BuildTitleList();
    result.Refill = true;
  }
  finish(result, true);
  return result;
}

// Collects file by file in rising chain order, as the index shift in walkTitles() requires.
TDiscLoadResult TDisc_Files::LoadVisibleTitles(const TDiscLoadContext &context, bool skipLoaded) {
  std::vector<TitleRef> refs;
  for (const TIFOData &group : Titles)
    for (const TTitleData &t : group.Titles) refs.push_back({group.Reader, t.PGCIndex, t.Label});
  if (refs.empty())
    return {};
  TDiscLoadResult result = walkTitles(refs, context, false, Options.DelAfterLoad, skipLoaded);
  finish(result, true);
  return result;
}

// Takes the chains from IFOFiles, so hidden titles are loaded as well, labelled with their disc
// numbers like the visible rows.
TDiscLoadResult TDisc_Files::LoadAllTitles(const TDiscLoadContext &context, bool skipLoaded) {
  std::vector<TitleRef> refs;
  for (const TDiscTitleSet &set : IFOFiles)
    for (int j = 0; j < set.Reader->PGCCount; ++j)
      refs.push_back({set.Reader.get(), j,
                      DvdTitleLabel(size_t(j) < set.Numbers.size() ? set.Numbers[size_t(j)] : j + 1)});
  if (refs.empty())
    return {};
  const bool remove = Options.DelAfterLoad;
  // The walk itself removes nothing; the whole list goes afterwards.
  TDiscLoadResult result = walkTitles(refs, context, false, false, skipLoaded);
  if (remove) {
    if (singleFileRule(context))
      removeChain(refs.front().reader, refs.front().pgc, false);
    else
      ClearTitleSets();
    // Needed before finish(): once all sets are gone, Titles is empty and the panel is told to
    // close.
    BuildTitleList();
    result.Refill = true;
  }
  finish(result, true);
  return result;
}

}  // namespace quillon
