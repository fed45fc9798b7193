// The window-less way from a Matroska file to its chapter XML, as one program, for timing as a
// whole process beside `mkvextract FILE chapters OUT` (bench/matroska_vs_mkvextract.sh): opens
// the file with the program's Matroska reader, reads the chapters and writes them as XML; with
// --lean as the program hands them to mkvpropedit (bench/save_matroska.sh).
//
//   quillon_chapters_to_xml [--lean] FILE OUT.xml
#include "model/base/MemoryUse.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/matroska/MatroskaReader.h"

#include <QString>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
  using namespace quillon;
  KeepFreedMemoryForReuse();
  const bool lean = argc == 4 && std::strcmp(argv[1], "--lean") == 0;
  if (lean) {
    ++argv;
    --argc;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: quillon_chapters_to_xml [--lean] FILE OUT.xml\n");
    return 2;
  }
  TMatroska_Parser parser(QString::fromLocal8Bit(argv[1]), mpChapters);
  TMkChapters chapters;
  if (!parser.ChaptersFound || !parser.ReadChapters(chapters, false)) {
    std::fprintf(stderr, "no chapters read: %s\n", qPrintable(parser.ErrorText));
    return 1;
  }
  const QString out = QString::fromLocal8Bit(argv[2]);
  const QString error = lean ? chapters.SaveLeanXML(out, false) : chapters.SaveToXML(out, true);
  if (!error.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }
  return 0;
}
