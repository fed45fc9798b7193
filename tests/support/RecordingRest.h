// Another rest before a write into a file whose writers cannot all be seen, for the length of a
// scope: a test makes it long enough that only an event ends the wait, or short enough that it
// ends by itself.
#pragma once

#include "model/mkvtoolnix/FileChangeWatch.h"

namespace quillon::test {

class RecordingRestScope {
public:
  explicit RecordingRestScope(int milliseconds) { TFileChangeWatch::SetRecordingRestMs(milliseconds); }
  ~RecordingRestScope() { TFileChangeWatch::SetRecordingRestMs(0); }
  RecordingRestScope(const RecordingRestScope &) = delete;
  RecordingRestScope &operator=(const RecordingRestScope &) = delete;
};

}  // namespace quillon::test
