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
// The groups of file extensions the import and its neighbours ask about. Group 0 is every
// extension of the table above; the others are fixed lists.
enum FileExtensionGroup : int {
  fegChapterSources = 0,   // what the chapter loader accepts at all
  fegNameLists = 1,        // name lists of the chapter naming page: .xml .txt
  fegDurationSources = 2,  // files a playing time can be read from
  fegMatroska = 3,         // .mkv .mks .mka .mk3d
  fegMatroskaWebM = 4,     // group 3 and .webm .webma .webmv
  fegTagsSources = 5,      // .xml and group 4
  fegSubtitles = 6,        // subtitle files of the disc pages
};
// Whether an extension (with its dot, any case) belongs to a group; false for an empty
// extension and an unknown group.
bool CheckExtension(const QString &extension, int group);
// The extension of a file name as the groups take it: "." and the last suffix, lower-cased;
// empty when the name has none.
QString FileExtensionOf(const QString &fileName);

// Compiles a recognition or line pattern with the engine settings every chapter pattern relies
// on: "." matches line breaks too, "^" and "$" anchor at the ends of the whole text.
QRegularExpression ChapterPattern(const QString &pattern);

// Line ends of a chapter text made CR LF (lone LF and lone CR too), since the patterns spell
// out CR LF while files written on Linux or pasted from the clipboard often have LF only.
QString NormalizeLineEnds(const QString &text);

}  // namespace quillon
