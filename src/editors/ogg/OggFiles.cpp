// What the OGG/OGM editor writes and reads: a tab as OGM chapter text ("CHAPTERnn=time" and
// "CHAPTERnnNAME=name" lines), and the chapters of a loaded list as rows of time and name.
#include "editors/ogg/OggEditor.h"
#include "model/chapters/SimpleChapters.h"
#include "services/editors/ogg/OggSettings.h"

namespace quillon {

namespace {

// The name a list entry gives a chapter: its name, the further names (not for the formats whose
// further names are no chapter names, such as a CUE track's performer and album) and the second
// time text, the non-empty ones joined by blanks.
QString ChapterNameOf(const TSimpleChaps &list, const TChapterData &entry) {
  const int format = list.FormatCode;
  const bool furtherNames = !(format == ChapterFormat::Ogm || format == ChapterFormat::Cue ||
                              (format >= ChapterFormat::DgiAvc && format <= ChapterFormat::DgiHevc) ||
                              format == ChapterFormat::BluRayPlaylist);
  QStringList parts{entry.Name};
  if (furtherNames)
    parts << entry.Name2 << entry.Name3 << entry.Name4;
  parts << entry.ExtraText;
  parts.removeAll(QString());
  return parts.join(QLatin1Char(' '));
}

}  // namespace

QString TOGG::ChapterFileText(const TFlatListTab &tab) const {
  TSimpleChaps list;
  list.FormatCode = ChapterFormat::Ogm;
  for (int row = 0; row < tab.Chapters->Count(); ++row) {
    const TChapData *chapter = tab.Chapters->At(row);
    TChapterData *entry = list.AddChapter();
    entry->StartText = chapter->TimeText;
    entry->Name = chapter->Name;
  }
  list.WriteOGM(OggSettings().ChapNumStartAt1 ? 1 : 0);
  return list.Text;
}

std::vector<TChapData> TOGG::ChaptersFromList(const TSimpleChaps &list) const {
  std::vector<TChapData> chapters;
  chapters.reserve(size_t(list.Count()));
  for (int i = 0; i < list.Count(); ++i) {
    const TChapterData &entry = *list.GetChapter(i);
    if (IsCueIndexPoint(list, entry))
      continue;
    TChapData chapter;
    chapter.SetTime(entry.StartNs);
    chapter.Name = ChapterNameOf(list, entry);
    chapters.push_back(std::move(chapter));
  }
  return chapters;
}

}  // namespace quillon
