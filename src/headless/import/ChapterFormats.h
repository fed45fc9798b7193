// The one table of chapter text formats: code, name, extensions, how the import recognises the
// format and which reader fills a chapter list from it. A format is added here and nowhere else.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

namespace quillon {

class TLoadSystem;
class TSimpleChaps;

enum class TChapterFormatKind { Time, Frame };

// Fills a list from its text (frame-based formats: once its frame rate is set); 0 done, 2 no
// chapter found, 3 an error (message in ErrorText), other codes as the reader documents.
using TChapterReader = int (*)(TLoadSystem &, TSimpleChaps &);

struct TChapterFormatInfo {
  int32_t code;
  const char *name;
  QStringList extensions;          // the extensions the import accepts for the code
  const char *recognitionExt;      // the extension whose content patterns find it; empty: none
  const char *recognitionPattern;  // searched in the whole text (CR LF line ends); empty: none
  TChapterFormatKind kind;
  TChapterReader reader;  // nullptr: read elsewhere (disc, XML and Matroska sources)
};

// Every format, the rows of one recognition extension in the order their patterns are tried.
std::span<const TChapterFormatInfo> ChapterFormatTable();
// The row of a code, or nullptr.
const TChapterFormatInfo *FindChapterFormat(int32_t code);
// Whether some row of the table takes files with this extension (".txt", any case): the
// extensions the chapter import accepts at all.
bool IsChapterFormatExtension(const QString &extension);

// Compiles a recognition or line pattern with the engine settings every chapter pattern relies
// on: "." matches line breaks too, "^" and "$" anchor at the ends of the whole text.
QRegularExpression ChapterPattern(const QString &pattern);

// Line ends of a chapter text made CR LF (lone LF and lone CR too), since the patterns spell
// out CR LF while files written on Linux or pasted from the clipboard often have LF only.
QString NormalizeLineEnds(const QString &text);

}  // namespace quillon
