// The memory a chapter XML read takes at its peak, as one program per measurement (the peak of a
// process only grows): `make` writes the chapter XML of a large set (support/ChapterSets.h),
// `read` reads a file into a chapter set as the window does and prints
// the chapters read and the growth of the process's peak resident memory over what it held
// before the read, beside the file's size.
//
//   quillon_chapter_xml_peak make CHAPTERS FILE
//   quillon_chapter_xml_peak read FILE
#include "model/base/MemoryUse.h"
#include "model/chapters/MatroskaChapters.h"
#include "support/ChapterSets.h"

#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:").
long statusKb(const char *field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0)
      return std::stol(line.substr(std::strlen(field)));
  return -1;
}

}  // namespace

int main(int argc, char **argv) {
  using namespace quillon;
  KeepFreedMemoryForReuse();
  if (argc == 4 && std::strcmp(argv[1], "make") == 0) {
    const QString error =
        LargeChapterSet(std::atoi(argv[2]))->SaveToXML(QString::fromLocal8Bit(argv[3]), true);
    if (!error.isEmpty()) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "read") == 0) {
    const QString file = QString::fromLocal8Bit(argv[2]);
    const long before = statusKb("VmRSS:");
    TMkChapters set;
    const QString error = set.LoadFromXML(file, false);
    const long peak = statusKb("VmHWM:");
    if (!error.isEmpty()) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
    const double fileMb = double(QFileInfo(file).size()) / 1048576.0;
    const double growthMb = double(peak - before) / 1024.0;
    std::printf("%d chapters, file %.1f MB, peak growth %.1f MB (%.2f x the file)\n",
                set.GetCounts(true).second, fileMb, growthMb, growthMb / fileMb);
    return 0;
  }
  std::fprintf(stderr, "usage: quillon_chapter_xml_peak make CHAPTERS FILE | read FILE\n");
  return 2;
}
