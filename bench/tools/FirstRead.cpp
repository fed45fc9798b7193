// One read of a large chapter or tags file as a program of its own, so that the first read pays
// for fresh memory as a user's first open does; then the same read repeated in the same process
// (warm: the memory is the program's already). Either the program's own reader or, as the floor
// to compare with, pugixml alone reading, parsing and walking the file (every node's name and
// text looked at). Each read is checked: the count of what it read must be the one asked for.
//
//   quillon_first_read make-chapters COUNT FILE   chapter XML of COUNT chapters (ChapterSets.h)
//   quillon_first_read make-tags COUNT FILE       tags XML of COUNT Tags (TagSets.h)
//   quillon_first_read make-matroska chapters|tags COUNT
//                                                 a Matroska file of COUNT chapters or Tags
//                                                 (MatroskaFiles.h); prints its path
//   quillon_first_read KIND FILE COUNT [WARM_RUNS]
//
// KIND: chapters (chapter XML into a chapter set), tags (tags XML into a tags model), matroska
// and matroska-tags (the chapters or the tags of a Matroska file through the program's reader),
// pugixml-chapters and
// pugixml-tags (pugixml on chapter or tags XML, counting ChapterAtom or Tag elements). COUNT is
// the number of chapters or Tags the file holds. Prints one line:
//
//   FIRST_MS WARM_MS PEAK_GROWTH_MB FILE_MB FIRST_PAGE_FAULTS FIRST_CPU_MS
//
// WARM_MS is the median of WARM_RUNS (default 5; 0 without any) further reads. PEAK_GROWTH_MB is
// the growth of the process's peak resident memory over the first read, less the pages of the
// program's own code and libraries that the read ran for the first time (file pages, which the
// system shares and can drop at will): what the read made, which is what grows with the file.
// FIRST_PAGE_FAULTS counts the pages the first read touched fresh. FIRST_CPU_MS is the processor
// time the first read took, the system's work for its page faults included: on a busy machine it
// varies far less than the time on the clock, which also holds the waits for a processor.
// Freeing what a read made is not timed.
#include "model/base/MemoryUse.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/matroska/MatroskaReader.h"
#include "model/tags/MatroskaTags.h"
#include "support/ChapterSets.h"
#include "support/MatroskaFiles.h"
#include "support/TagSets.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

#include <sys/resource.h>
#include <time.h>

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quillon;

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:").
long statusKb(const char *field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0)
      return std::stol(line.substr(std::strlen(field)));
  return -1;
}

// What one read made, kept beyond the timing (freeing it belongs to closing the file, not to
// opening it), and how to count what it read, which is not timed either.
struct ReadResult {
  std::shared_ptr<void> made;
  std::function<long()> count;
};

// pugixml alone: the file read and parsed with its default options, then every node visited and
// its name and text looked at, as any reader of the document must. Counts the elements named
// `counted` as it goes; -1 when the file does not parse.
ReadResult pugixmlRead(const char *file, const char *counted) {
  auto document = std::make_shared<pugi::xml_document>();
  if (!document->load_file(file))
    return {document, [] { return -1L; }};
  long count = 0;
  size_t characters = 0;
  std::vector<pugi::xml_node> stack{*document};
  while (!stack.empty()) {
    const pugi::xml_node node = stack.back();
    stack.pop_back();
    for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling()) {
      characters += std::strlen(child.name()) + std::strlen(child.value());
      if (std::strcmp(child.name(), counted) == 0)
        ++count;
      stack.push_back(child);
    }
  }
  return {document, [count, characters] { return characters > 0 ? count : -1L; }};
}

ReadResult chaptersRead(const QString &file) {
  auto set = std::make_shared<TMkChapters>();
  const bool read = set->LoadFromXML(file, false).isEmpty();
  return {set, [set, read] { return read ? long(set->GetCounts(true).second) : -1L; }};
}

ReadResult tagsRead(const QString &file) {
  auto tags = std::make_shared<TMkTags>();
  QString error;
  tags->LoadFromXML(file, false, error);
  const bool read = error.isEmpty();
  return {tags, [tags, read] { return read && tags->Count() == 1 ? long(tags->GetTags(0)->Count()) : -1L; }};
}

ReadResult matroskaRead(const QString &file) {
  auto set = std::make_shared<TMkChapters>();
  TMatroska_Parser parser(file, mpChapters);
  const bool read = parser.ChaptersFound && parser.ReadChapters(*set, false);
  return {set, [set, read] { return read ? long(set->GetCounts(true).second) : -1L; }};
}

ReadResult matroskaTagsRead(const QString &file) {
  auto tags = std::make_shared<TMkTags>();
  TMatroska_Parser parser(file, mpTags);
  const bool read = parser.TagsFound && parser.ReadTags(*tags, false);
  return {tags, [tags, read] { return read && tags->Count() == 1 ? long(tags->GetTags(0)->Count()) : -1L; }};
}

// Page faults the process has taken so far (each a fresh page of memory, or of a file, touched).
long pageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

double cpuMs() {
  timespec used{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  return double(used.tv_sec) * 1000.0 + double(used.tv_nsec) / 1e6;
}

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int make(const char *kind, int count, const QString &file) {
  QString error;
  if (std::strcmp(kind, "make-chapters") == 0)
    error = LargeChapterSet(count)->SaveToXML(file, true);
  else
    LargeTagSet(count)->SaveToXML(file, error);
  if (!error.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  // The heap settings of the program itself.
  KeepFreedMemoryForReuse();
  if (argc == 4 && std::strcmp(argv[1], "make-matroska") == 0) {
    QCoreApplication application(argc, argv);  // mkvmerge and mkvpropedit run as child processes
    const int count = std::atoi(argv[3]);
    const QString made =
        std::strcmp(argv[2], "tags") == 0 ? LargeTagsMatroskaFile(count) : LargeChapterMatroskaFile(count);
    if (made.isEmpty()) {
      std::fprintf(stderr, "mkvmerge and mkvpropedit could not make the file\n");
      return 1;
    }
    std::printf("%s\n", qPrintable(made));
    return 0;
  }
  if (argc == 4 && (std::strcmp(argv[1], "make-chapters") == 0 || std::strcmp(argv[1], "make-tags") == 0))
    return make(argv[1], std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
  if (argc < 4) {
    std::fprintf(
        stderr,
        "usage: quillon_first_read make-chapters|make-tags COUNT FILE\n"
        "       quillon_first_read make-matroska chapters|tags COUNT\n"
        "       quillon_first_read chapters|tags|matroska|matroska-tags|pugixml-chapters|pugixml-tags "
        "FILE COUNT [WARM_RUNS]\n");
    return 2;
  }
  const std::string kind = argv[1];
  const char *path = argv[2];
  const QString file = QString::fromLocal8Bit(path);
  const long expected = std::atol(argv[3]);
  const int warmRuns = argc > 4 ? std::max(0, std::atoi(argv[4])) : 5;
  std::function<ReadResult()> read;
  if (kind == "chapters")
    read = [&] { return chaptersRead(file); };
  else if (kind == "tags")
    read = [&] { return tagsRead(file); };
  else if (kind == "matroska")
    read = [&] { return matroskaRead(file); };
  else if (kind == "matroska-tags")
    read = [&] { return matroskaTagsRead(file); };
  else if (kind == "pugixml-chapters")
    read = [&] { return pugixmlRead(path, "ChapterAtom"); };
  else if (kind == "pugixml-tags")
    read = [&] { return pugixmlRead(path, "Tag"); };
  else {
    std::fprintf(stderr, "unknown kind %s\n", kind.c_str());
    return 2;
  }

  const long before = statusKb("VmRSS:");
  const long fileBefore = statusKb("RssFile:");
  const long faultsBefore = pageFaults();
  const double cpuBefore = cpuMs();
  auto start = std::chrono::steady_clock::now();
  ReadResult result = read();
  const double first = msSince(start);
  const double firstCpu = cpuMs() - cpuBefore;
  const long peak = statusKb("VmHWM:");
  const long fileGrowth = statusKb("RssFile:") - fileBefore;
  const long faults = pageFaults() - faultsBefore;
  long count = result.count();
  std::vector<double> warm;
  for (int i = 0; i < warmRuns && count == expected; ++i) {
    result = {};
    // glibc merges the small blocks a free gave back at the next large request; that belongs to
    // the freeing, so it is done here, before the timing.
    static void *volatile large;
    large = std::malloc(64 * 1024);
    std::free(large);
    start = std::chrono::steady_clock::now();
    result = read();
    warm.push_back(msSince(start));
    count = result.count();
  }
  if (count != expected) {
    std::fprintf(stderr, "%s read %ld of the %ld items of %s\n", kind.c_str(), count, expected, path);
    return 1;
  }
  std::sort(warm.begin(), warm.end());
  if (warm.empty())
    warm.push_back(0);
  const double fileMb = double(QFileInfo(file).size()) / 1048576.0;
  std::printf("%.2f %.2f %.1f %.2f %ld %.2f\n", first, warm[warm.size() / 2],
              double(peak - before - fileGrowth) / 1024.0, fileMb, faults, firstCpu);
  return 0;
}
