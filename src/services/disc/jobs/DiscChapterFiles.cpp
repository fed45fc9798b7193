/*
 * Turns the chapter marks of a DVD title or Blu-ray playlist into a Matroska chapter set and saves
 * it, and writes title tags for its editions. Both disc kinds are first reduced to ChapterMarks
 * and Piece values in nanoseconds, so the code that fills the editions need not know where they
 * came from. Edition 0 runs on the title's own time line from 0; further editions are laid over
 * the pieces of the common one. The chapter set stays in the main title or playlist, and the tags
 * take their edition UIDs from there, so the chapters have to be written before the tags.
 */
#include "services/disc/jobs/DiscChapterFiles.h"

#include "headless/texts/TextCatalogue.h"
#include "model/time/DiscClocks.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/model/BlurayModel.h"
#include "services/disc/model/DvdModel.h"

#include <cmath>
#include <limits>
#include <vector>

namespace quillon {

int64_t TicksToNs(int64_t ticks) {
  // The cast to int32_t holds up to 2147483647 ticks, a little over 13 hours at 45000 a second.
  // The common time line adds up many clips and can pass that, so larger values take the other
  // way.
  if (ticks >= std::numeric_limits<int32_t>::min() && ticks <= std::numeric_limits<int32_t>::max())
    return Ticks45kToNs(int32_t(ticks));
  // In 64-bit integers the product would overflow above about 9.2 billion ticks, so it is formed
  // in floating point and rounded to the nearest nanosecond.
  return std::llrint(static_cast<long double>(ticks) * 1000000000.0L / 45000.0L);
}

namespace {

const QString kChaptersFile = QStringLiteral("/chapters.xml");
const QString kTagsFile = QStringLiteral("/tags.xml");

QString displayLanguage() {
  return Disc2mkvSettings().LngIETF_Chaps_Tags;
}

// The chapter marks of one title or playlist on its own time line.
struct ChapterMarks {
  std::vector<int64_t> Starts;  // every mark, ns
  bool ShortLast = false;       // the last mark starts just before the end
  int64_t Duration = 0;
  // Marks that become chapters: the count, less a last one that starts just before the end.
  int Count() const { return int(Starts.size()) - (ShortLast && !Starts.empty() ? 1 : 0); }
  // An index without a mark gives the end of the title, so a caller that asks for the mark after
  // the last one gets a usable chapter end.
  int64_t StartOf(int index) const {
    return index >= 0 && size_t(index) < Starts.size() ? Starts[size_t(index)] : Duration;
  }
};

ChapterMarks dvdMarks(const TPGCTable &pgc) {
  ChapterMarks marks;
  // The two counts can differ; the smaller one keeps the copy inside the list of starts.
  const size_t count = std::min<size_t>(pgc.ProgramCount, pgc.ChapterStarts.size());
  marks.Starts.assign(pgc.ChapterStarts.begin(), pgc.ChapterStarts.begin() + long(count));
  marks.ShortLast = pgc.RemoveLastChapter;
  marks.Duration = pgc.PlaybackTime;
  return marks;
}

ChapterMarks bdMarks(const TmplsParser &parser) {
  ChapterMarks marks;
  for (const TmplsChapter &chapter : parser.Chapters) marks.Starts.push_back(TicksToNs(chapter.Time));
  marks.ShortLast = parser.RemoveLastChapter;
  marks.Duration = TicksToNs(parser.TotalTicks);
  return marks;
}

// Names are looked up by chapter position, the same position for every language. A playlist
// without names gives an empty list, which the callers turn into a null pointer so that numbered
// names are used.
TLanguageNameLists nameLists(const TmplsParser &parser) {
  TLanguageNameLists lists;
  if (parser.ChapterNames)
    for (const TnmtLanguage &language : parser.ChapterNames->Languages)
      lists.append({language.Tag, language.Names});
  return lists;
}

void setTimes(TChapterAtom *atom, int64_t start, int64_t end) {
  atom->SetTime(false, start);
  atom->SetTime(true, end);
}

// An empty name still replaces the comment but adds no display, so the edition does not get a
// blank title.
void nameEdition(TEditionEntry *edition, const QString &editionName) {
  edition->Comment = editionName;
  if (!editionName.isEmpty())
    edition->AddDisplay(editionName, displayLanguage());
}

// The main edition: one chapter per mark ("Chapter 1", ... or the disc's own names), or one
// hidden chapter over the whole title when there is no mark.
void fillMainEdition(TEditionEntry *edition, const ChapterMarks &marks, const QString &chapterName,
                     const TLanguageNameLists *lists) {
  edition->SetDuration(marks.Duration);
  const int count = marks.Count();
  // Also reached when the only mark is a short last one, since Count() leaves that one out.
  if (count < 1) {
    TChapterAtom *atom = edition->AppendChapter();
    atom->ChapterFlagHidden = true;
    setTimes(atom, 0, marks.Duration);
    return;
  }
  for (int j = 0; j < count; ++j) {
    TChapterAtom *atom = edition->AppendChapter();
    if (lists)
      atom->AddDisplaysFromLanguageLists(*lists, j);
    // The numbered name is a fallback here: it is added only when the disc's lists gave this
    // chapter no display at all.
    if (atom->Displays.IsEmpty())
      atom->InsertDisplay(0, chapterName, displayLanguage(), 1, true, 1);
    // Each chapter ends where the next counted one starts, and the last runs to the end of the
    // title. With marks at 0, 600 and 1199 s, a duration of 1200 s and ShortLast set, the chapters
    // are 0 to 600 and 600 to 1200: the dropped mark's second goes to the chapter before it.
    setTimes(atom, marks.StartOf(j), j + 1 < count ? marks.StartOf(j + 1) : marks.Duration);
  }
}

// One piece of a further edition (a VobID or a clip) where it lies on the common time line.
struct Piece {
  QString Tag;  // " (VobID: 3)", " (m2ts: 00012)"
  // Position on the common time line, which need not follow on from the piece before it in the
  // title.
  int64_t Start = 0;
  int64_t Length = 0;
};

// The chapters of a further edition laid over its pieces on the common time line. A chapter that
// runs past the end of its piece ends there; what is left of it becomes a hidden chapter in the
// next piece, so that every piece is covered.
void fillFurtherEdition(TEditionEntry *edition, const std::vector<Piece> &pieces, const ChapterMarks &marks,
                        const QString &chapterName, const QString &hiddenName,
                        const TLanguageNameLists *lists) {
  // A title without usable marks is treated as one chapter over its whole duration, so ends has at
  // least one entry.
  const int size = std::max(1, marks.Count());
  std::vector<int64_t> ends(static_cast<size_t>(size));
  // Ends are on the title's own time line, where the first chapter counts from 0 whatever its mark
  // says. They are compared with elapsed, not with the positions of the pieces.
  for (int j = 0; j < size; ++j) ends[size_t(j)] = j < size - 1 ? marks.StartOf(j + 1) : marks.Duration;

  const QString language = displayLanguage();
  // pos counts the chapters already begun and is also the number in their names; hidden numbers
  // the hidden chapters through the whole edition.
  int pos = 0, hidden = 0;
  // rest is the part of the current chapter that still has to be placed in later pieces. elapsed
  // is the title's own time at the end of the current piece.
  int64_t rest = 0, elapsed = 0;
  // Unlike the main edition, the numbered name with the piece's tag is inserted even when the disc
  // has names of its own. A negative list position, as hidden chapters pass, skips the disc's
  // names.
  auto add = [&](const QString &name, int64_t start, int64_t end, bool isHidden, int listPosition) {
    TChapterAtom *atom = edition->AppendChapter();
    atom->ChapterFlagHidden = isHidden;
    if (lists && listPosition >= 0)
      atom->AddDisplaysFromLanguageLists(*lists, listPosition);
    atom->InsertDisplay(-1, name, language);
    setTimes(atom, start, end);
  };
  auto hiddenChapter = [&](const Piece &piece, int64_t start, int64_t end) {
    ++hidden;
    add(hiddenName + u' ' + QString::number(hidden) + piece.Tag, start, end, true, -1);
  };

  // Example: pieces of 100 at 0 and of 50 at 500, chapter ends 60 and 150. In the first piece
  // chapter 1 gets 0 to 60; chapter 2 ends past elapsed (150 against 100), so it gets 60 to 100
  // and leaves a rest of 50. The second piece finds no chapter left to begin and covers 500 to 550
  // with a hidden one.
  for (const Piece &piece : pieces) {
    int64_t left = piece.Length;
    int64_t t0 = piece.Start;
    const int64_t pieceEnd = piece.Start + piece.Length;
    elapsed += piece.Length;
    // Every chapter has begun, but the last may still have a rest to be covered in this piece.
    if (pos == size) {
      if (rest > 0) {
        hiddenChapter(piece, t0, pieceEnd);
        if (rest >= left)
          rest -= left;
      }
      continue;
    }
    while (pos < size) {
      if (rest > 0) {
        // The rest fills the whole piece, so no new chapter starts here. When it fits exactly,
        // rest becomes 0 and the next piece opens with the next chapter.
        if (rest >= left) {
          hiddenChapter(piece, t0, pieceEnd);
          rest -= left;
          break;
        }
        // The rest ends inside the piece: the hidden chapter takes the front, and the next chapter
        // starts right behind it.
        hiddenChapter(piece, t0, t0 + rest);
        t0 += rest;
        rest = 0;
      }
      const int64_t length = ends[size_t(pos)] - (pos > 0 ? ends[size_t(pos - 1)] : 0);
      ++pos;
      const QString name = chapterName + u' ' + QString::number(pos) + piece.Tag;
      const int64_t end = ends[size_t(pos - 1)];
      // The chapter outlasts this piece. It is cut at the piece's end, because the time that
      // follows on the common line may belong to another segment.
      if (end > elapsed) {
        rest = end - elapsed;
        add(name, t0, pieceEnd, false, pos - 1);
        break;
      }
      add(name, t0, t0 + length, false, pos - 1);
      rest = 0;
      // The chapter ends together with the piece. Going on would start the next chapter at the
      // very end of this piece instead of at the start of the next one.
      if (end == elapsed)
        break;
      t0 += length;
      left -= length;
    }
  }
}

// A hidden ordered edition with one unnamed chapter per segment of the time line.
void addSegmentEdition(TMkChapters &chapters, const std::vector<std::pair<int64_t, int64_t>> &segments) {
  // Placed behind the editions already there, so their positions do not shift; writeEditionTags
  // finds editions by position.
  TEditionEntry *edition = chapters.AddEdition(chapters.Count(), true, true, false, 0);
  for (const auto &[start, end] : segments) setTimes(edition->AppendChapter(), start, end);
}

bool saveChapters(TMkChapters &chapters, const QString &workFolder, QString &errorText) {
  errorText = chapters.SaveToXML(workFolder + kChaptersFile, true);
  return errorText.isEmpty();
}

// ---- DVD ----------------------------------------------------------------------------------------

bool writeDvdChapters(TDVD2mkv &model, TDVDItem &item, TIFO_Data *titleSet, const QString &chapterName,
                      const QString &hiddenName) {
  // Shared by both DVD calls: a null titleSet means a single title, which gets the main edition
  // only, with the file name as its comment.
  model.ErrorText.clear();
  if (!item.PGC) {
    model.ErrorText = GetDlgText(Dlg::TitleHasNoProgramChain).arg(item.IDName);
    return false;
  }
  item.Chapters = std::make_unique<TMkChapters>();
  TMkChapters &chapters = *item.Chapters;
  TEditionEntry *main = chapters.AddEdition(0, true, false, false, 0);
  const auto *title = dynamic_cast<const TTitle_Data *>(&item);
  if (titleSet)
    nameEdition(main, title ? title->EditionName : QString());
  else
    main->Comment = item.FileName;
  fillMainEdition(main, dvdMarks(*item.PGC), chapterName, nullptr);

  if (titleSet) {
    chapters.HeaderComment = item.FileName;
    // Starts at 1 because edition 0 has been filled already.
    for (int k = 1; k < titleSet->SelectedCount; ++k) {
      const TTitle_Data *other = titleSet->GetSelectedTitle(k);
      if (!other || !other->PGC)
        continue;
      TEditionEntry *edition = chapters.AddEdition(k, true, false, false, 0);
      nameEdition(edition, other->EditionName);
      edition->SetDuration(other->PGC->PlaybackTime);
      // When the selected titles share one program chain they differ by angle, so the VobIDs of
      // the angle are taken. Angle counts from 1, the lookup from 0. A null result leaves the
      // edition without pieces and so without chapters.
      const QStringList *vobIDs =
          titleSet->SamePGC ? other->PGC->GetAngleVobIDs(int(other->Angle) - 1) : &other->PGC->VobIDs;
      std::vector<Piece> pieces;
      if (vobIDs)
        for (const QString &vobID : *vobIDs) {
          // The first segment with this VobID gives the place on the common line. The pieces keep
          // the order in which the title lists its VobIDs, since fillFurtherEdition adds up their
          // lengths in that order.
          const TDataVobID *segment = nullptr;
          for (const TDataVobID *candidate : titleSet->VobIDSegments)
            if (candidate->VobID == vobID) {
              segment = candidate;
              break;
            }
          // Unknown or empty segments take up no time and would only give chapters of no length.
          if (!segment || segment->Duration == 0)
            continue;
          pieces.push_back(
              {QStringLiteral(" (VobID: %1)").arg(vobID), segment->StartTime, segment->Duration});
        }
      fillFurtherEdition(edition, pieces, dvdMarks(*other->PGC), chapterName, hiddenName, nullptr);
    }
    if (Disc2mkvSettings().Make_SegInfoEdition) {
      std::vector<std::pair<int64_t, int64_t>> segments;
      for (const TDataVobID *segment : titleSet->VobIDSegments)
        segments.emplace_back(segment->StartTime, segment->EndTime);
      addSegmentEdition(chapters, segments);
    }
  }
  return saveChapters(chapters, item.WorkFolder, model.ErrorText);
}

// ---- Tags ---------------------------------------------------------------------------------------

// One TITLE tag per edition name, each targeted at the UID of its edition in `chapters`.
bool writeEditionTags(std::unique_ptr<TMkTags> &tags, const TMkChapters *chapters,
                      const QStringList &editionNames, const QString &workFolder, QString &errorText) {
  errorText.clear();
  // More editions than names are accepted, because the segment edition may come on top of the
  // titles' own.
  if (!chapters || chapters->Count() < editionNames.size()) {
    errorText = GetDlgText(Dlg::TagsNeedChaptersOfEveryEdition);
    return false;
  }
  tags = std::make_unique<TMkTags>();
  TTagsClass *source = tags->InsertTags(0);
  for (int i = 0; i < editionNames.size(); ++i) {
    TTagClass *tag = source->InsertTag(i);
    TTargetsClass *targets = tag->GetTargets();
    // The UID ties the tag to one edition. It is read from the set in memory, which each
    // WriteChaptersXml call replaces, so tags go with the latest chapters.
    targets->InsertTarget(0, tkEditionUID, chapters->GetEdition(i)->EditionUID);
    targets->TargetType = QStringLiteral("MOVIE");
    TSimpleTagClass *simple = tag->InsertSimpleTag(1);
    simple->Name = QStringLiteral("TITLE");
    simple->LanguageIETF = displayLanguage();
    simple->DefaultLanguage = true;
    simple->Value = editionNames[i];
    simple->IsString = true;
  }
  tags->SaveToXML(workFolder + kTagsFile, errorText);
  return errorText.isEmpty();
}

}  // namespace

bool WriteChaptersXml(TDVD2mkv &model, TDVDItem &item, const QString &chapterName,
                      const QString &hiddenName) {
  return writeDvdChapters(model, item, nullptr, chapterName, hiddenName);
}

bool WriteChaptersXml(TDVD2mkv &model, TIFO_Data &titleSet, const QString &chapterName,
                      const QString &hiddenName) {
  if (!titleSet.MainTitle) {
    model.ErrorText = GetDlgText(Dlg::NoTitleSelected);
    return false;
  }
  return writeDvdChapters(model, *titleSet.MainTitle, &titleSet, chapterName, hiddenName);
}

bool WriteChaptersXml(TBD2mkv &model, Tmpls_Data &playlist, const QString &chapterName,
                      const QString &hiddenName) {
  model.ErrorText.clear();
  if (!playlist.Parser) {
    model.ErrorText = GetDlgText(Dlg::PlaylistNotRead).arg(playlist.FileName);
    return false;
  }
  const bool multi = BD2mkvSettings().BDEditMode == bdModeMulti;
  playlist.Chapters = std::make_unique<TMkChapters>();
  TMkChapters &chapters = *playlist.Chapters;
  TEditionEntry *main = chapters.AddEdition(0, true, false, false, 0);
  if (multi)
    nameEdition(main, playlist.EditionName);
  else
    main->Comment = playlist.MKVFileName;
  const TLanguageNameLists lists = nameLists(*playlist.Parser);
  // The lists have to outlive this call only; the filler reads them through the pointer while it
  // adds displays.
  fillMainEdition(main, bdMarks(*playlist.Parser), chapterName, lists.isEmpty() ? nullptr : &lists);

  if (multi) {
    for (int k = 1; k < model.SelectedCount; ++k) {
      const Tmpls_Data *other = model.GetEditionPlaylist(k);
      if (!other || !other->Parser)
        continue;
      TEditionEntry *edition = chapters.AddEdition(k, true, false, false, 0);
      nameEdition(edition, other->EditionName);
      const ChapterMarks marks = bdMarks(*other->Parser);
      edition->SetDuration(marks.Duration);
      std::vector<Piece> pieces;
      for (const QString &clip : other->M2tsFiles)
        for (const Tm2ts_Data *segment : model.SegmentMap)
          if (segment->ClipName == clip) {
            const int64_t start = TicksToNs(segment->StartTime);
            // The length is the difference of two converted points, not the converted duration.
            // Rounding then cannot put the end of this piece beside the point at which a clip
            // starting on that tick begins.
            pieces.push_back({QStringLiteral(" (m2ts: %1)").arg(clip), start,
                              TicksToNs(segment->StartTime + segment->Duration) - start});
            // Only the first segment of that name counts; a clip the playlist repeats gets a piece
            // for each mention, at the same place.
            break;
          }
      const TLanguageNameLists otherLists = nameLists(*other->Parser);
      fillFurtherEdition(edition, pieces, marks, chapterName, hiddenName,
                         otherLists.isEmpty() ? nullptr : &otherLists);
    }
    if (Disc2mkvSettings().Make_SegInfoEdition) {
      std::vector<std::pair<int64_t, int64_t>> segments;
      for (const Tm2ts_Data *segment : model.SegmentMap)
        segments.emplace_back(TicksToNs(segment->StartTime), TicksToNs(segment->EndTime));
      addSegmentEdition(chapters, segments);
    }
  }
  return saveChapters(chapters, playlist.WorkFolder, model.ErrorText);
}

bool WriteTagsXml(TDVD2mkv &model, TIFO_Data &titleSet) {
  model.ErrorText.clear();
  // The main title holds the chapters and receives the tags for all selected titles. If its
  // chapters were not built, writeEditionTags refuses with a reason.
  TTitle_Data *holder = titleSet.MainTitle;
  if (!holder) {
    model.ErrorText = GetDlgText(Dlg::NoTitleSelected);
    return false;
  }
  QStringList names;
  for (const TTitle_Data *title : titleSet.SelectedTitles) names << title->EditionName;
  return writeEditionTags(holder->Tags, holder->Chapters.get(), names, holder->WorkFolder, model.ErrorText);
}

bool WriteTagsXml(TBD2mkv &model) {
  model.ErrorText.clear();
  // The first edition playlist is the holder, as the main title is for a DVD, and its work folder
  // receives the file.
  Tmpls_Data *holder = model.GetEditionPlaylist(0);
  if (!holder) {
    model.ErrorText = GetDlgText(Dlg::NoPlaylistSelected);
    return false;
  }
  QStringList names;
  for (int i = 0; i < model.SelectedCount; ++i)
    if (const Tmpls_Data *playlist = model.GetEditionPlaylist(i))
      names << playlist->EditionName;
  return writeEditionTags(holder->Tags, holder->Chapters.get(), names, holder->WorkFolder, model.ErrorText);
}

}  // namespace quillon
