// Where the chapter lists a panel loads go: the chapter editor (or the converter) that takes
// them. Headless, so that the disc lists and the frame-based files reach an editor without
// knowing the window.
#pragma once

#include <memory>

namespace quillon {

class TSimpleChaps;

class TChapterListReceiver {
public:
  virtual ~TChapterListReceiver() = default;
  // Takes a list into a new tab, or with `append` into the current one; an error goes into the
  // list's ErrorText. Whether the list was taken.
  virtual bool TakeChapterList(std::shared_ptr<TSimpleChaps> list, bool append) = 0;
};

}  // namespace quillon
