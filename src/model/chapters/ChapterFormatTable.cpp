#include "model/chapters/ChapterFormatTable.h"

#include "model/chapters/SimpleChapters.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace quillon {

namespace {

namespace F = ChapterFormat;
using K = TChapterFormatKind;
using R = TChapterReaderKind;
using T = TConverterTimeText;
using N = TConverterNames;
using D = TSaveDialogKind;

#define QUILLON_TIMECODE R"(\d{2,18}:[0-5]\d:[0-5]\d:\d{2})"
// One mark of the frame lists that spell a timecode in each line: a line begins with a timecode,
// and a name may follow it (after blanks, a tab, a comma or a semicolon), the rest of the line: a
// timecode within the name is part of it.
constexpr const char *kTimecodeLine = R"((?m)^[ \t]*)" QUILLON_TIME_SIGN R"(()" QUILLON_TIMECODE
                                      R"()(?:(?:[ \t]*[,;\t][ \t]*|[ \t]+)([^\r\n]*?))?[ \t,;]*(?=\r|$))";
constexpr const char *kTimecodeShape = "HH:MM:SS:ff";
// A line that holds one frame number and nothing else.
constexpr const char *kFrameNumberLine = R"((?m)^[ \t]*)" QUILLON_TIME_SIGN R"((\d+)[ \t]*(?=\r|$))";
// A line of a QP file as x264 reads it: a frame number, its frame type (the blank between them
// may be left out) and an optional quantizer. Every type x264 knows makes a QP file line; I
// (IDR), i (I) and K (key frame, I or IDR as x264 decides) start a chapter, P, B and b frames
// never do, so the reader names their lines.
#define QUILLON_QP_LINE(types) \
  R"((?m)^[ \t]*)" QUILLON_TIME_SIGN R"((\d+)[ \t]*)" types R"((?:[ \t]+[-+]?\d+)?[ \t]*(?=\r|$))"
constexpr const char *kQpFileLine = QUILLON_QP_LINE("[IiK]");
constexpr const char *kQpFileRecognition =
    R"(^[ \t]*)" QUILLON_TIME_SIGN R"(\d+[ \t]*[IiKPBb](?:[ \t]+[-+]?\d+)?[ \t]*(?:\r\n|$))";

constexpr TChapterFormatWriter kOgmWriter = {"OGG/OGM (txt)", "cfOGG_txt", "OGG_OGM.txt", D::OggOgm,
                                             nullptr,         nullptr,     T::Millis,     N::ChapterNames};
// Its save dialog keeps the filter it had.
constexpr TChapterFormatWriter kTimeListWriter = {
    "Timecodes (txt)", "cfTimecodes_txt", "Timescodes.txt", D::TimeList,
    nullptr,           nullptr,           T::Millis,        N::None};
constexpr TChapterFormatWriter kCueWriter = {
    "CueSheet (cue)",         "cfCueSheet_cue", "CueSheet.cue", D::CueSheet,
    "CueSheet (*.cue)|*.cue", "CueSheet",       T::CueFrames,   N::TrackTitles};
constexpr TChapterFormatWriter kCelltimesWriter = {
    "Celltimes (txt)",         "cfCelltimes_txt", "Celltimes.txt", D::Celltimes,
    "Celltimes (*.txt)|*.txt", "Celltimes",       T::FrameNumbers, N::None};
constexpr TChapterFormatWriter kX264QpWriter = {
    "x264 QP (txt)",         "cfx264QP_txt", "x264QP.txt",    D::X264Qp,
    "x264 QP (*.txt)|*.txt", "x264 QP",      T::FrameNumbers, N::None};
constexpr TChapterFormatWriter kMeGuiQpWriter = {
    "MeGUI (qpf)",         "cfMeGUI_qpf", "MeGUI.qpf",     D::MeGui,
    "MeGUI (*.qpf)|*.qpf", "MeGUI",       T::FrameNumbers, N::None};
constexpr TChapterFormatWriter kCceSdDvdWriter = {"CCE SDDVD (csv)", "cfCCE_SDDVD_csv",   "CCE_SDDVD.csv",
                                                  D::CceSdDvd,       "CCE (*.csv)|*.csv", "CCE SDDVD csv",
                                                  T::CommaTimecode,  N::ChapterNames};
constexpr TChapterFormatWriter kEdiusV2Writer = {
    "GrassValley Edius V2 (csv)",       "cfGrassValleyEdiusV2",    "GrassValleyEdiusV2.csv", D::EdiusV2,
    "GrassValey Edius V2(*.csv)|*.csv", "GrassValey Edius V2 csv", T::ColonTimecode,         N::ChapterNames};
constexpr TChapterFormatWriter kEdiusV3Writer = {
    "GrassValley Edius V3 (csv)",       "cfGrassValleyEdiusV3",    "GrassValleyEdiusV3.csv", D::EdiusV3,
    "GrassValey Edius V3(*.csv)|*.csv", "GrassValey Edius V3 csv", T::ColonTimecode,         N::ChapterNames};
constexpr TChapterFormatWriter kScenaristBdWriter = {
    "Scenarist BD (tsv)",         "cfScenaristBD_tsv", "ScenaristBD.tsv", D::ScenaristBd,
    "Scenarist BD (*.tsv)|*.tsv", "Scenarist BD",      T::ColonTimecode,  N::ChapterNames};
constexpr TChapterFormatWriter kScenaristSdWriter = {
    "Scenarist SD (csv)",         "cfScenaristSD_csv", "ScenaristSD.csv",    D::ScenaristSd,
    "Scenarist SD (*.csv)|*.csv", "Scenarist SD",      T::SemicolonTimecode, N::ChapterNames};

// The four DGIndexNV index kinds differ only in their code and name.
TChapterFormatInfo dgIndex(int32_t code, const char *name) {
  return {.code = code,
          .name = name,
          .extensions = {".dgi"},
          .recognitionExt = ".dgi",
          .reader = R::DgIndex,
          .durationExtensions = {".dgi"},
          .listDuration = true};
}

// Built on first use, so that tables of other files derived from it at start-up find it filled.
const std::vector<TChapterFormatInfo> &formats() {
  static const std::vector<TChapterFormatInfo> kFormats = {
      {.code = F::MatroskaEdition,
       .name = "Matroska edition",
       .extensions = {".xml", ".mkv", ".mka", ".mks", ".mk3d", ".webm", ".webma", ".webmv"},
       .durationExtensions = {".mkv", ".mks", ".mka", ".mk3d"}},
      {.code = F::ChapterInfoXml,
       .name = "ChapterGrabber chapterInfo XML",
       .extensions = {".chapters", ".xml"},
       .durationExtensions = {".chapters"},
       .listDuration = true},
      {.code = F::Xspf,
       .name = "XSPF playlist with VLC bookmarks",
       .extensions = {".xspf"},
       .durationExtensions = {".xspf"},
       .listDuration = true},
      {.code = F::M3u,
       .name = "M3U playlist with VLC bookmarks",
       .extensions = {".m3u", ".m3u8"},
       .durationExtensions = {".m3u", ".m3u8"},
       .listDuration = true},
      // ".txt"
      {.code = F::Ogm,
       .name = "OGM chapters",
       .extensions = {".txt"},
       .recognitionExt = ".txt",
       .recognitionPattern = R"(CHAPTER[\d]+=)" QUILLON_TIME_SIGN
                             R"([\d]{1,18}:[0-5][\d]:[0-5][\d](\.[\d]{1,3})?\r?\nCHAPTER[\d]+NAME=)",
       .reader = R::Ogm,
       .writer = &kOgmWriter},
      {.code = F::TabList,
       .name = "tab list",
       .extensions = {".txt"},
       .recognitionExt = ".txt",
       .recognitionPattern =
           QUILLON_TIME_SIGN R"([\d]{2,18}:[0-5][\d]:[0-5][\d](\.[\d]{1,3})?\t \t.*?\t)" QUILLON_TIME_SIGN
                             R"([\d]{2,}:[0-5][\d]:[0-5][\d](\.[\d]{1,3})?)",
       .reader = R::TabList},
      {.code = F::MultiLanguage,
       .name = "multi-language list",
       .extensions = {".txt"},
       .recognitionExt = ".txt",
       // A time, the blanks that pad it and a colon: MediaInfo's chapter lines, whose names may
       // carry language tags of any shape or none.
       .recognitionPattern = QUILLON_TIME_SIGN R"([\d]{2}:[\d]{2}:[\d]{2}\.[\d]{3}[ ]+:(?:[ ]|\r\n|$))",
       .reader = R::MultiLanguage},
      // Only times: a list whose times carry names ("00:17:02.148 Intro") is a short time list,
      // whose reader keeps the names.
      {.code = F::TimeList,
       .name = "time list",
       .extensions = {".txt"},
       .recognitionExt = ".txt",
       .recognitionPattern = R"(^(?!.*\d:[0-5]\d\.\d{3}[ \t,]*[^\s\d;,.:])()" QUILLON_TIME_SIGN
                             R"([\d]{2,18}:[0-5][\d]:[0-5][\d]\.[\d]{3}\s?)+)",
       .reader = R::TimecodeList,
       .writer = &kTimeListWriter},
      {.code = F::Celltimes,
       .name = "Celltimes",
       .extensions = {".txt"},
       .recognitionExt = ".txt",
       // Two lines that begin with a frame number, the first of nothing else: so a subtitle
       // file's cue numbers before their times are none.
       .recognitionPattern =
           R"(^[ \t]*)" QUILLON_TIME_SIGN R"(\d+[ \t]*\r\n[ \t]*)" QUILLON_TIME_SIGN R"(\d+(?![\d:/]))",
       .kind = K::Frame,
       .reader = R::FrameBased,
       .frameListName = "Celltimes",
       .frameLinePattern = kFrameNumberLine,
       .writer = &kCelltimesWriter},
      {.code = F::X264Qp,
       .name = "x264 QP file",
       .extensions = {".txt"},
       .recognitionExt = ".txt",
       .recognitionPattern = kQpFileRecognition,
       .kind = K::Frame,
       .reader = R::FrameBased,
       .frameListName = "x264 QP",
       .frameLinePattern = kQpFileLine,
       .writer = &kX264QpWriter},
      {.code = F::CustomChapters,
       .name = "mkvmerge custom chapters",
       .extensions = {".txt"},
       .recognitionExt = ".txt",
       .recognitionPattern = R"(^--custom-(\r\n)?chapters=()" QUILLON_TIME_SIGN
                             R"([\d]{2,18}:[0-5][\d]:[0-5][\d]\.[\d]{3};?)+)",
       .reader = R::TimecodeList},
      {.code = F::CceSp,
       .name = "CCE SP",
       .extensions = {".txt"},
       .recognitionExt = ".txt",
       .recognitionPattern =
           R"(^%Frame Rate[\s\d,]+()" QUILLON_TIME_SIGN R"(\d{2,18}:[0-5]\d:[0-5]\d:\d{2}\s)+)",
       .kind = K::Frame,
       .reader = R::FrameBased,
       .frameListName = "CCE SP",
       .frameTimeShape = kTimecodeShape,
       .frameLinePattern = kTimecodeLine},
      {.code = F::DvdAuthor,
       .name = "DVDAuthor",
       .extensions = {".txt"},
       .recognitionExt = ".txt",
       .recognitionPattern = R"(^chapters="()" QUILLON_TIME_SIGN R"(\d{2,18}(:[0-5]\d){2}\.\d{2},?)+")",
       .kind = K::Frame,
       .reader = R::FrameBased,
       .frameListName = "DVDAuthor",
       .frameTimeShape = "HH:MM:SS.ff",
       .frameLinePattern = R"((\d{2,18}:[0-5]\d:[0-5]\d\.\d{2})+)"},
      // The first number of an HC Enc list counts the chapters; the line reader skips it.
      {.code = F::HcEnc,
       .name = "HC Enc",
       .extensions = {".txt"},
       .recognitionExt = ".txt",
       .recognitionPattern = R"(^\*CHAPTER[\s\d]+(\d+\s?)+)",
       .kind = K::Frame,
       .reader = R::FrameBased,
       .frameListName = "HC Enc",
       .frameLinePattern = R"((?m)^[ \t]*(?:\*CHAPTER[ \t]*)?)" QUILLON_TIME_SIGN R"((\d+)[ \t]*(?=\r|$))"},
      {.code = F::BeSplit,
       .name = "BeSplit",
       .extensions = {".txt"},
       .recognitionExt = ".txt",
       .recognitionPattern = R"(^BeSplit .*?-split\( ()" QUILLON_TIME_SIGN R"([\d]{1,18}\.[\d]{3} )+\))",
       .reader = R::SecondsList},
      {.code = F::NameEqualsTimecode,
       .name = "name = timecode list",
       .extensions = {".txt"},
       .recognitionExt = ".txt",
       .recognitionPattern =
           R"(([^\r\n]*? = )" QUILLON_TIME_SIGN R"([\d]{2,}:[0-5][\d]:[0-5][\d]:[\d]{2}\r\n)+)",
       .reader = R::NameEqualsTime},
      {.code = F::ShortTimeList,
       .name = "short time list",
       .extensions = {".txt"},
       .recognitionExt = ".txt",
       .recognitionPattern =
           R"(^(?=.*?(?:^|\n)[ \t]*+)" QUILLON_TIME_SIGN QUILLON_SHORT_LIST_TIME
           R"()(?!.*?(?:^|\n)(?![ \t]*+)" QUILLON_TIME_SIGN QUILLON_SHORT_LIST_TIME R"()[^\r\n]*?\d:\d))",
       .reader = R::MinuteSecond},
      // The frame-files panel names a plain timecode list by the file it came from.
      {.code = F::FrameTimecodeList,
       .name = "frame timecode list",
       .extensions = {".txt"},
       .recognitionExt = ".txt",
       .recognitionPattern = R"(^()" QUILLON_TIME_SIGN R"(\d{2,18}:[0-5]\d:[0-5]\d:\d{2}\s?)+)",
       .kind = K::Frame,
       .reader = R::FrameBased,
       .frameTimeShape = kTimecodeShape,
       .frameLinePattern = kTimecodeLine},
      // ".csv"
      {.code = F::SonicCinevision,
       .name = "Sonic Cinevision",
       .extensions = {".csv"},
       .recognitionExt = ".csv",
       .recognitionPattern = R"(^()" QUILLON_TIME_SIGN R"(\d{2,18}:[0-5]\d:[0-5]\d:\d{2}\s?)+)",
       .kind = K::Frame,
       .reader = R::FrameBased,
       .frameListName = "Sonic Cinevision",
       .frameTimeShape = kTimecodeShape,
       .frameLinePattern = kTimecodeLine},
      {.code = F::SonicScenarist,
       .name = "Sonic Scenarist",
       .extensions = {".csv"},
       .recognitionExt = ".csv",
       .recognitionPattern =
           R"(^[\d\.]+\r\nNonDrop\r\n()" QUILLON_TIME_SIGN R"(\d{2,18}:[0-5]\d:[0-5]\d:\d{2}\s?)+)",
       .kind = K::Frame,
       .reader = R::FrameBased,
       .frameListName = "Sonic Scenarist",
       .frameTimeShape = kTimecodeShape,
       .frameLinePattern = kTimecodeLine},
      {.code = F::Premiere,
       .name = "Premiere",
       .extensions = {".csv"},
       .recognitionExt = ".csv",
       .recognitionPattern =
           R"(Marker Name\tDescription\tIn\tOut\tDuration\tMarker Type\s+.*?\s)" QUILLON_TIME_SIGN
           R"((([\d]{2}:?)+\s)+)",
       .kind = K::Frame,
       .reader = R::FrameBased,
       .frameListName = "Premiere",
       .frameTimeShape = kTimecodeShape,
       .chapterEnds = true},
      {.code = F::CceSdDvd,
       .name = "CCE SDDVD",
       .extensions = {".csv"},
       .recognitionExt = ".csv",
       .recognitionPattern = R"(^)" QUILLON_TIME_SIGN R"(\d{2,18},[0-5]\d,[0-5]\d,\d{2},?)",
       .kind = K::Frame,
       .reader = R::FrameBased,
       .frameListName = "CCE SDDVD",
       .frameTimeShape = "HH,MM,SS,ff",
       .writer = &kCceSdDvdWriter},
      {.code = F::ScenaristSd,
       .name = "Scenarist SD",
       .extensions = {".csv"},
       .recognitionExt = ".csv",
       .recognitionPattern = R"(^\d{2,18},.*?,)" QUILLON_TIME_SIGN R"(\d{2,18}:[0-5]\d:[0-5]\d;\d{2})",
       .kind = K::Frame,
       .reader = R::FrameBased,
       .frameListName = "Scenarist SD",
       .frameTimeShape = "HH:MM:SS;ff",
       .writer = &kScenaristSdWriter},
      {.code = F::EdiusV3,
       .name = "GrassValley Edius V3",
       .extensions = {".csv"},
       .recognitionExt = ".csv",
       .recognitionPattern =
           R"(# EDIUS Marker list\r\n# Format Version 3\r\n# Created Date :.*\r\n#\r\n# No, Anchor, Position, Duration, Comment\r\n1,"O[NF][F]?",")" QUILLON_TIME_SIGN
           R"(\d\d:[0-5]\d:[0-5]\d:\d\d")",
       .kind = K::Frame,
       .reader = R::FrameBased,
       .frameListName = "GrassValley Edius V3",
       .frameTimeShape = kTimecodeShape,
       .chapterEnds = true,
       .writer = &kEdiusV3Writer},
      {.code = F::EdiusV2,
       .name = "GrassValley Edius V2",
       .extensions = {".csv"},
       .recognitionExt = ".csv",
       .recognitionPattern =
           R"(# EDIUS Marker list\r\n# Format Version 2\r\n# Created Date :.*\r\n#\r\n# No, Position, Duration, Comment\r\n1,")" QUILLON_TIME_SIGN
           R"(\d\d:[0-5]\d:[0-5]\d:\d\d")",
       .kind = K::Frame,
       .reader = R::FrameBased,
       .frameListName = "GrassValley Edius V2",
       .frameTimeShape = kTimecodeShape,
       .chapterEnds = true,
       .writer = &kEdiusV2Writer},
      // ".chp"
      {.code = F::OgmChp,
       .name = "OGM chapters (.chp)",
       .extensions = {".chp"},
       .recognitionExt = ".chp",
       .recognitionPattern = R"(CHAPTER[\d]+=)" QUILLON_TIME_SIGN
                             R"([\d]{1,18}:[0-5][\d]:[0-5][\d](\.[\d]{1,3})?\r\nCHAPTER[\d]+NAME=)",
       .reader = R::Ogm},
      {.code = F::StarSeparated,
       .name = ":*: list",
       .extensions = {".chp"},
       .recognitionExt = ".chp",
       .recognitionPattern =
           R"( :\*: )" QUILLON_TIME_SIGN R"([\d]{2,}:[0-5][\d]:[0-5][\d](\.[\d]{1,3})? :\*: .* :\*: )",
       .reader = R::StarSeparated},
      {.code = F::SpruceIFrameList,
       .name = "Spruce DVD Maestro",
       .extensions = {".chp"},
       .recognitionExt = ".chp",
       .recognitionPattern =
           R"(^\$Spruce_IFrame_List\s*()" QUILLON_TIME_SIGN R"(\d{2,18}:[0-5]\d:[0-5]\d:\d{2}\s)+)",
       .kind = K::Frame,
       .reader = R::FrameBased,
       .frameListName = "Spruce DVD Maestro",
       .frameTimeShape = kTimecodeShape,
       .frameLinePattern = kTimecodeLine},
      // ".ini"
      {.code = F::BsPlayerChaptersX,
       .name = "[ChaptersX] list",
       .extensions = {".ini"},
       .recognitionExt = ".ini",
       .recognitionPattern = R"(^\[ChaptersX\]\r\n([\d]+=)" QUILLON_TIME_SIGN
                             R"([\d]{2,18}:[0-5][\d]:[\d]{2}[ \t\r][^\n]*\n)+)",
       .reader = R::ChaptersIni},
      {.code = F::MicroDvdPlayer,
       .name = "Micro DVD Player",
       .extensions = {".ini"},
       .recognitionExt = ".ini",
       .recognitionPattern = R"(^\[CHAPTERS\]\r\n([\d]+=)" QUILLON_TIME_SIGN R"([\d]+[ \t\r][^\n]*\n)+)",
       .kind = K::Frame,
       .reader = R::FrameBased,
       .frameListName = "Micro DVD Player",
       .frameLinePattern = R"(=)" QUILLON_TIME_SIGN R"((\d+)(?:[ \t]+([^\r\n]*))?(?=\r\n|$))"},
      // ".chf"
      {.code = F::BsPlayerChf,
       .name = "[CHAPTERS] list",
       .extensions = {".chf"},
       .recognitionExt = ".chf",
       .recognitionPattern =
           R"(^\[CHAPTERS\]\r\n([\d]+=)" QUILLON_TIME_SIGN R"([\d]{2,18}:[0-5][\d]:[\d]{2}[ \t\r][^\n]*\n)+)",
       .reader = R::ChaptersIni},
      // ".tsv": Scenarist ends the first line with a tab; the converter's own files end it
      // without one.
      {.code = F::ScenaristBd,
       .name = "Scenarist BD",
       .extensions = {".tsv"},
       .recognitionExt = ".tsv",
       .recognitionPattern =
           R"(^Timecode Format\t[\d.]{1,18}\tNonDrop\t?\r\nChapter Number\tTimecode\tChapter Label\tMark Type\r\n(\d{2,18}\t)" QUILLON_TIME_SIGN
           R"(\d{2,18}:[0-5]\d:[0-5]\d:\d{2}\t.*?\t\d\r\n?)+)",
       .kind = K::Frame,
       .reader = R::FrameBased,
       .frameListName = "Scenarist BD",
       .frameTimeShape = kTimecodeShape,
       .writer = &kScenaristBdWriter},
      // ".qpf"
      {.code = F::MeGuiQp,
       .name = "MeGUI QP file",
       .extensions = {".qpf"},
       .recognitionExt = ".qpf",
       .recognitionPattern = kQpFileRecognition,
       .kind = K::Frame,
       .reader = R::FrameBased,
       .frameListName = "MeGUI",
       .frameLinePattern = kQpFileLine,
       .writer = &kMeGuiQpWriter},
      // ".cue": a FILE line (of any type, the file named with or without quotes), then a TRACK
      // line (of any number and type: the first track of a mixed-mode CD holds data) and an INDEX
      // line, each keyword the first word of its line, in any letter case. The reader judges the
      // TRACK and INDEX lines and names one that is malformed.
      {.code = F::Cue,
       .name = "CUE sheet",
       .extensions = {".cue"},
       .recognitionExt = ".cue",
       .recognitionPattern =
           R"((?i)^(.*?\r\n)?FILE[ \t]+[^\r\n]+\r\n(.*?\r\n)?[ \t]*TRACK[ \t][^\r\n]*\r\n(.*?\r\n)?[ \t]*INDEX[ \t])",
       .reader = R::CueSheet,
       .writer = &kCueWriter},
      // ".dgi": one header check for the four codes; the word after "DG" picks the code.
      dgIndex(F::DgiAvc, "DGIndexNV index, AVC"),
      dgIndex(F::DgiMpg, "DGIndexNV index, MPG"),
      dgIndex(F::DgiVc1, "DGIndexNV index, VC1"),
      dgIndex(F::DgiHevc, "DGIndexNV index, HEVC"),
      // Read by ffprobe's XML and JSON readers after their own kind check (a text file for the
      // JSON one).
      {.code = F::FfprobeXml,
       .name = "ffprobe XML output",
       .extensions = {".xml"},
       .listDuration = true,
       .chapterEnds = true},
      {.code = F::FfprobeJson,
       .name = "ffprobe JSON output",
       .extensions = {".json"},
       .recognitionExt = ".json",
       .listDuration = true,
       .chapterEnds = true},
      {.code = F::BluRayPlaylist,
       .name = "Blu-ray playlist",
       .extensions = {".mpls"},
       .durationExtensions = {".mpls"},
       .listDuration = true},
      {.code = F::DvdTitle, .name = "DVD title", .extensions = {".ifo"}, .listDuration = true},
      {.code = F::Mp4Edition, .name = "MP4 chapters", .extensions = {".mp4", ".m4a", ".m4v"}},
  };
  return kFormats;
}

// Filter rows group formats as users look for them, not one row per format.
constexpr TFileFilterRow kChapterOpenFilter[] = {
    {"",
     "*.txt;*.xml;*.csv;*.tsv;*.chp;vts_*.IFO;*.mka;*.mks;*.mkv;*.mk3d;*.webm;*.webma;*.webmv;*.mpls;*.qpf;"
     "*.chapters;*.dgi;*.m3u;*.m3u8;*.xspf;*.cue;*.chf;*.ini;*.mp4;*.m4a;*.m4v;*.json"},
    {"XML", "*.xml"},
    {"Text", "*.txt"},
    {"Sonic(csv)", "*.csv"},
    {"chp", "*.chp"},
    {"MeGUI(qpf)", "*.qpf"},
    {"ChapterGrabber", "*.chapters"},
    {"Matroska", "*.mka"},
    {"Matroska", "*.mks"},
    {"Matroska", "*.mkv"},
    {"Matroska", "*.mk3d"},
    {"Matroska", "*.mka;*.mks;*.mkv;*.mk3d"},
    {"Bluray(mpls)", "*.mpls"},
    {"DVD(IFO)", "*.IFO"},
    {"DGIndexNV(dgi)", "*.dgi"},
    {"VLC Bookmarks", "*.m3u;*.m3u8;*.xspf"},
    {"m3u", "*.m3u"},
    {"m3u8", "*.m3u8"},
    {"xspf", "*.xspf"},
    {"CueSheet", "*.cue"},
    {"BSPlayer + Micro DVD Player", "*.ini"},
    {"BSPlayer (chf)", "*.chf"},
    {"CCE + Premiere + Scenarist SD (csv)", "*.csv"},
    {"Scenarist BD (tsv)", "*.tsv"},
    {"GrassValley Edius (csv)", "*.csv"},
    {"WebM", "*.webm;*.webma;*.webmv"},
    {"Apple", "*.mp4;*.m4a;*.m4v"},
    {"JSON", "*.json"},
};

constexpr TFileFilterRow kDurationOpenFilter[] = {
    {"", "*.mkv;*.mka;*.mks;*.mk3d;*.mpls;*.chapters;*.dgi;*.xspf;*.m3u;*.m3u8"},
    {"Matroska(mkv,mka,mks,mk3d)", "*.mkv;*.mka;*.mks;*.mk3d"},
    {"mpls(mpls)", "*.mpls"},
    {"ChapterGrabber(chapters)", "*.chapters"},
    {"DGIndexNV(dgi)", "*.dgi"},
    {"VLC Bookmarks(xspf,m3u,m3u8)", "*.xspf;*.m3u;*.m3u8"},
};

}  // namespace

std::span<const TChapterFormatInfo> ChapterFormatTable() {
  return formats();
}

const TChapterFormatInfo *FindChapterFormat(int32_t code) {
  const auto &table = formats();
  const auto it = std::find_if(table.begin(), table.end(),
                               [code](const TChapterFormatInfo &row) { return row.code == code; });
  return it == table.end() ? nullptr : &*it;
}

QString WriterDefaultExtension(const TChapterFormatInfo &format) {
  return format.writer ? QFileInfo(QString::fromLatin1(format.writer->defaultFileName)).suffix() : QString();
}

std::span<const TFileFilterRow> ChapterOpenFilter() {
  return kChapterOpenFilter;
}

std::span<const TFileFilterRow> DurationOpenFilter() {
  return kDurationOpenFilter;
}

QString JoinFileFilter(std::span<const TFileFilterRow> rows) {
  QStringList parts;
  for (const TFileFilterRow &row : rows) parts << QLatin1String(row.name) << QLatin1String(row.patterns);
  return parts.join(QLatin1Char('|'));
}

}  // namespace quillon
