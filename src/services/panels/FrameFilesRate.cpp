#include "services/panels/FrameFilesRate.h"

#include "headless/import/ChapterImport.h"
#include "headless/import/SourceFpsFiles.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"

#include <QHash>

namespace quillon {

TRetimeVerdict JudgeFrameFilesRate(const TSourceFPS &files, FrameRate rate) {
  for (int index = 0; index < files.Count(); ++index) {
    // The file is read as its load reads it, into a copy: the waiting entry stays unread.
    const std::unique_ptr<TSimpleChaps> read = CopySimpleChaps(*files.GetEntry(index));
    read->Fps = rate;
    read->ErrorText.clear();
    if (TLoadSystem().LoadFrameBasedChapters(*read) != 0)
      continue;
    // Each mark as written and the time it gives.
    QHash<QString, int64_t> marks;
    std::vector<std::pair<int64_t, int64_t>> times;
    for (int row = 0; row < read->Count(); ++row) {
      const TChapterData &chapter = *read->GetChapter(row);
      if (DetectFrameTimeFormat(chapter.StartText) != FrameTimeFormat::None &&
          !ReadFrameTime(chapter.StartText, rate))
        return TRetimeVerdict::BeyondLargest;
      auto mark = marks.constFind(chapter.StartText);
      if (mark == marks.constEnd())
        mark = marks.insert(chapter.StartText, int64_t(marks.size()));
      times.emplace_back(mark.value(), chapter.StartNs);
    }
    if (MergesTimes(std::move(times)))
      return TRetimeVerdict::MergesTimes;
  }
  return TRetimeVerdict::Taken;
}

}  // namespace quillon
