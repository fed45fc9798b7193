// What the multiAVCHD editor writes and reads: a tab as multiAVCHD chapter text, and the
// chapters of a loaded list as rows of time, four names and thumbnail time.
#include "editors/avchd/AvchdEditor.h"
#include "model/chapters/SimpleChapters.h"

namespace quillon {

QString TAVCHD::ChapterFileText(const TFlatListTab &tab) const {
  return AvchdChapterText(*tab.Chapters);
}

std::vector<TChapData> TAVCHD::ChaptersFromList(const TSimpleChaps &list) const {
  std::vector<TChapData> chapters;
  chapters.reserve(size_t(list.Count()));
  for (int i = 0; i < list.Count(); ++i)
    if (!IsCueIndexPoint(list, *list.GetChapter(i)))
      chapters.push_back(AvchdChapterFromList(list, i));
  return chapters;
}

}  // namespace quillon
