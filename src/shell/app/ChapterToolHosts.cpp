/*
 * Gives each of the four tool interfaces its own getter and setter over RegisteredHost, keyed by
 * the interface type, so registering one tool leaves the other three as they were.
 */
#include "shell/app/ChapterToolHosts.h"

#include "shell/app/RegisteredHost.h"

namespace quillon {

TMultiChaptersTool *MultiChaptersTool() {
  return RegisteredHost<TMultiChaptersTool>();
}

// Only the pointer is replaced: the tool registered before is neither closed nor deleted here.
void SetMultiChaptersTool(TMultiChaptersTool *tool) {
  RegisteredHost<TMultiChaptersTool>() = tool;
}

TChapterNamingTool *ChapterNamingTool() {
  return RegisteredHost<TChapterNamingTool>();
}

void SetChapterNamingTool(TChapterNamingTool *tool) {
  RegisteredHost<TChapterNamingTool>() = tool;
}

TTimeEditTool *TimeEditTool() {
  return RegisteredHost<TTimeEditTool>();
}

void SetTimeEditTool(TTimeEditTool *tool) {
  RegisteredHost<TTimeEditTool>() = tool;
}

TSplitChaptersTool *SplitChaptersTool() {
  return RegisteredHost<TSplitChaptersTool>();
}

void SetSplitChaptersTool(TSplitChaptersTool *tool) {
  RegisteredHost<TSplitChaptersTool>() = tool;
}

}  // namespace quillon
