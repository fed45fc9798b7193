#include "headless/import/ChapterFormats.h"

#include "headless/import/ChapterImport.h"
#include "model/chapters/SimpleChapters.h"

#include <QFileInfo>

#include <algorithm>

namespace quillon {

namespace {

using K = TChapterFormatKind;

template <int (TLoadSystem::*Reader)(TSimpleChaps &)>
int read(TLoadSystem &loader, TSimpleChaps &list) {
  return (loader.*Reader)(list);
}

int readDgIndex(TLoadSystem &loader, TSimpleChaps &list) {
  return loader.LoadDGIndexNVFile(list);
}

constexpr TChapterReader kFrameReader = &read<&TLoadSystem::LoadFrameBasedChapters>;
namespace F = ChapterFormat;

// Rows of one recognition extension stand in the order in which their patterns are tried.
const TChapterFormatInfo kFormats[] = {
    {F::MatroskaEdition,
     "Matroska edition",
     {".xml", ".mkv", ".mka", ".mks", ".mk3d", ".webm", ".webma", ".webmv"},
     "",
     "",
     K::Time,
     nullptr},
    {F::ChapterInfoXml, "ChapterGrabber chapterInfo XML", {".chapters", ".xml"}, "", "", K::Time, nullptr},
    {F::Xspf, "XSPF playlist with VLC bookmarks", {".xspf"}, "", "", K::Time, nullptr},
    {F::M3u, "M3U playlist with VLC bookmarks", {".m3u", ".m3u8"}, "", "", K::Time, nullptr},
    // ".txt"
    {F::Ogm,
     "OGM chapters",
     {".txt"},
     ".txt",
     R"(CHAPTER[\d]+=[\d]{1,18}:[0-5][\d]:[0-5][\d](\.[\d]{1,3})?\r?\nCHAPTER[\d]+NAME=)",
     K::Time,
     &read<&TLoadSystem::LoadOgmChapters>},
    {F::TabList,
     "tab list",
     {".txt"},
     ".txt",
     R"([\d]{2,18}:[0-5][\d]:[0-5][\d](\.[\d]{1,3})?\t \t.*?\t[\d]{2,}:[0-5][\d]:[0-5][\d](\.[\d]{1,3})?)",
     K::Time,
     &read<&TLoadSystem::LoadTabList>},
    {F::MultiLanguage,
     "multi-language list",
     {".txt"},
     ".txt",
     R"([\d]{2}:[\d]{2}:[\d]{2}\.[\d]{3}[ ]+:[ ][a-z]{2}:)",
     K::Time,
     &read<&TLoadSystem::LoadMultiLanguageList>},
    // Only times: a list whose times carry names ("00:17:02.148 Intro") is a short time list,
    // whose reader keeps the names.
    {F::TimeList,
     "time list",
     {".txt"},
     ".txt",
     R"(^(?!.*\d:[0-5]\d\.\d{3}[ \t,]*[^\s\d;,.:])([\d]{2,18}:[0-5][\d]:[0-5][\d]\.[\d]{3}\s?)+)",
     K::Time,
     &read<&TLoadSystem::LoadTimecodeList>},
    {F::Celltimes, "Celltimes", {".txt"}, ".txt", R"(^\d+\r\n?(\d+\s?)+)", K::Frame, kFrameReader},
    {F::X264Qp, "x264 QP file", {".txt"}, ".txt", R"(^(\d+ I( -1)?\s?)+)", K::Frame, kFrameReader},
    {F::CustomChapters,
     "mkvmerge custom chapters",
     {".txt"},
     ".txt",
     R"(^--custom-(\r\n)?chapters=([\d]{2,18}:[0-5][\d]:[0-5][\d]\.[\d]{3};?)+)",
     K::Time,
     &read<&TLoadSystem::LoadTimecodeList>},
    {F::CceSp,
     "CCE SP",
     {".txt"},
     ".txt",
     R"(^%Frame Rate[\s\d,]+(\d{2,18}:[0-5]\d:[0-5]\d:\d{2}\s)+)",
     K::Frame,
     kFrameReader},
    {F::DvdAuthor,
     "DVDAuthor",
     {".txt"},
     ".txt",
     R"(^chapters="(\d{2,18}(:[0-5]\d){2}\.\d{2},?)+")",
     K::Frame,
     kFrameReader},
    {F::HcEnc, "HC Enc", {".txt"}, ".txt", R"(^\*CHAPTER[\s\d]+(\d+\s?)+)", K::Frame, kFrameReader},
    {F::BeSplit,
     "BeSplit",
     {".txt"},
     ".txt",
     R"(^BeSplit .*?-split\( ([\d]{1,18}\.[\d]{3} )+\))",
     K::Time,
     &read<&TLoadSystem::LoadSecondsList>},
    {F::NameEqualsTimecode,
     "name = timecode list",
     {".txt"},
     ".txt",
     R"((.*? = [\d]{2,}:[0-5][\d]:[0-5][\d]:[\d]{2}\r\n)+)",
     K::Time,
     &read<&TLoadSystem::LoadNameEqualsTimeList>},
    {F::ShortTimeList,
     "short time list",
     {".txt"},
     ".txt",
     R"([\d]{0,5}:?[0-5]?[\d]:[0-5][\d][ ]?(.+)?\s?)",
     K::Time,
     &read<&TLoadSystem::LoadMinuteSecondList>},
    {F::FrameTimecodeList,
     "frame timecode list",
     {".txt"},
     ".txt",
     R"(^(\d{2,18}:[0-5]\d:[0-5]\d:\d{2}\s?)+)",
     K::Frame,
     kFrameReader},
    // ".csv"
    {F::SonicCinevision,
     "Sonic Cinevision",
     {".csv"},
     ".csv",
     R"(^(\d{2,18}:[0-5]\d:[0-5]\d:\d{2}\s?)+)",
     K::Frame,
     kFrameReader},
    {F::SonicScenarist,
     "Sonic Scenarist",
     {".csv"},
     ".csv",
     R"(^[\d\.]+\r\nNonDrop\r\n(\d{2,18}:[0-5]\d:[0-5]\d:\d{2}\s?)+)",
     K::Frame,
     kFrameReader},
    {F::Premiere,
     "Premiere",
     {".csv"},
     ".csv",
     R"(Marker Name\tDescription\tIn\tOut\tDuration\tMarker Type\s+.*?\s(([\d]{2}:?)+\s)+)",
     K::Frame,
     kFrameReader},
    {F::CceSdDvd,
     "CCE SDDVD",
     {".csv"},
     ".csv",
     R"(^\d{2,18},[0-5]\d,[0-5]\d,\d{2},?)",
     K::Frame,
     kFrameReader},
    {F::ScenaristSd,
     "Scenarist SD",
     {".csv"},
     ".csv",
     R"(^\d{2,18},.*?,\d{2,18}:[0-5]\d:[0-5]\d;\d{2})",
     K::Frame,
     kFrameReader},
    {F::EdiusV3,
     "GrassValley Edius V3",
     {".csv"},
     ".csv",
     R"(# EDIUS Marker list\r\n# Format Version 3\r\n# Created Date :.*\r\n#\r\n# No, Anchor, Position, Duration, Comment\r\n1,"O[NF][F]?","\d\d:[0-5]\d:[0-5]\d:\d\d")",
     K::Frame,
     kFrameReader},
    {F::EdiusV2,
     "GrassValley Edius V2",
     {".csv"},
     ".csv",
     R"(# EDIUS Marker list\r\n# Format Version 2\r\n# Created Date :.*\r\n#\r\n# No, Position, Duration, Comment\r\n1,"\d\d:[0-5]\d:[0-5]\d:\d\d")",
     K::Frame,
     kFrameReader},
    // ".chp"
    {F::OgmChp,
     "OGM chapters (.chp)",
     {".chp"},
     ".chp",
     R"(CHAPTER[\d]+=[\d]{1,18}:[0-5][\d]:[0-5][\d](\.[\d]{1,3})?\r\nCHAPTER[\d]+NAME=)",
     K::Time,
     &read<&TLoadSystem::LoadOgmChapters>},
    {F::StarSeparated,
     ":*: list",
     {".chp"},
     ".chp",
     R"( :\*: [\d]{2,}:[0-5][\d]:[0-5][\d](\.[\d]{1,3})? :\*: .* :\*: )",
     K::Time,
     &read<&TLoadSystem::LoadStarSeparatedList>},
    {F::SpruceIFrameList,
     "Spruce DVD Maestro",
     {".chp"},
     ".chp",
     R"(^\$Spruce_IFrame_List\s*(\d{2,18}:[0-5]\d:[0-5]\d:\d{2}\s)+)",
     K::Frame,
     kFrameReader},
    // ".ini"
    {F::BsPlayerChaptersX,
     "[ChaptersX] list",
     {".ini"},
     ".ini",
     R"(^\[ChaptersX\]\r\n([\d]+=[\d]{2,18}:[0-5][\d]:[\d]{2} .*?\r\n)+)",
     K::Time,
     &read<&TLoadSystem::LoadChaptersIni>},
    {F::MicroDvdPlayer,
     "Micro DVD Player",
     {".ini"},
     ".ini",
     R"(^\[CHAPTERS\]\r\n([\d]+=[\d]+ .*?\r\n)+)",
     K::Frame,
     kFrameReader},
    // ".chf"
    {F::BsPlayerChf,
     "[CHAPTERS] list",
     {".chf"},
     ".chf",
     R"(^\[CHAPTERS\]\r\n([\d]+=[\d]{2,18}:[0-5][\d]:[\d]{2} .*?\r\n)+)",
     K::Time,
     &read<&TLoadSystem::LoadChaptersIni>},
    // ".tsv": the header line may end with a tab or not (the converter writes none).
    {F::ScenaristBd,
     "Scenarist BD",
     {".tsv"},
     ".tsv",
     // Scenarist ends the first line with a tab; the converter's own files end it without one.
     R"(^Timecode Format\t[\d.]{1,18}\tNonDrop\t?\r\nChapter Number\tTimecode\tChapter Label\tMark Type\r\n(\d{2,18}\t\d{2,18}:[0-5]\d:[0-5]\d:\d{2}\t.*?\t\d\r\n?)+)",
     K::Frame,
     kFrameReader},
    // ".qpf"
    {F::MeGuiQp, "MeGUI QP file", {".qpf"}, ".qpf", R"(^(\d+ K\s?)+)", K::Frame, kFrameReader},
    // ".cue": the file may be of any type (WAVE, MP3, AIFF, BINARY, ...) and named without quotes.
    {F::Cue,
     "CUE sheet",
     {".cue"},
     ".cue",
     R"((.*?\r\n)*?FILE (".*?"|[^"\s]\S*) [A-Za-z0-9]+[ \t]*\r\n([\s]*TRACK [\d]{2} AUDIO\r\n(.*\r\n)*?([\s]*INDEX [\d]{2} [\d]{2,18}:[0-5][\d]:[0-7][\d]\r\n)+)+)",
     K::Time,
     &read<&TLoadSystem::LoadCueSheet>},
    // ".dgi": one pattern for the four codes; the word after "DG" picks the code.
    {F::DgiAvc, "DGIndexNV index, AVC", {".dgi"}, "", "", K::Time, &readDgIndex},
    {F::DgiMpg, "DGIndexNV index, MPG", {".dgi"}, "", "", K::Time, &readDgIndex},
    {F::DgiVc1, "DGIndexNV index, VC1", {".dgi"}, "", "", K::Time, &readDgIndex},
    {F::DgiHevc, "DGIndexNV index, HEVC", {".dgi"}, "", "", K::Time, &readDgIndex},
    // Read by ffprobe's XML and JSON readers after their own kind check.
    {F::FfprobeXml, "ffprobe XML output", {".xml"}, "", "", K::Time, nullptr},
    {F::FfprobeJson, "ffprobe JSON output", {".json"}, "", "", K::Time, nullptr},
    {F::BluRayPlaylist, "Blu-ray playlist", {".mpls"}, "", "", K::Time, nullptr},
    {F::DvdTitle, "DVD title", {".ifo"}, "", "", K::Time, nullptr},
    {F::Mp4Edition, "MP4 chapters", {".mp4", ".m4a", ".m4v"}, "", "", K::Time, nullptr},
};

}  // namespace

std::span<const TChapterFormatInfo> ChapterFormatTable() {
  return kFormats;
}

const TChapterFormatInfo *FindChapterFormat(int32_t code) {
  const auto it = std::find_if(std::begin(kFormats), std::end(kFormats),
                               [code](const TChapterFormatInfo &row) { return row.code == code; });
  return it == std::end(kFormats) ? nullptr : &*it;
}

bool CheckExtension(const QString &extension, int group) {
  if (extension.isEmpty())
    return false;
  const QString ext = extension.toLower();
  static const QStringList kMatroska = {".mkv", ".mks", ".mka", ".mk3d"};
  static const QStringList kWebM = {".webmv", ".webma", ".webm"};
  switch (group) {
    case fegChapterSources:
      return std::any_of(std::begin(kFormats), std::end(kFormats),
                         [&ext](const TChapterFormatInfo &row) { return row.extensions.contains(ext); });
    case fegNameLists:
      return ext == QLatin1String(".xml") || ext == QLatin1String(".txt");
    case fegDurationSources:
      return kMatroska.contains(ext) ||
             QStringList{".xspf", ".mpls", ".m3u8", ".m3u", ".dgi", ".chapters"}.contains(ext);
    case fegMatroska:
      return kMatroska.contains(ext);
    case fegMatroskaWebM:
      return kMatroska.contains(ext) || kWebM.contains(ext);
    case fegTagsSources:
      return ext == QLatin1String(".xml") || kMatroska.contains(ext) || kWebM.contains(ext);
    case fegSubtitles:
      return QStringList{".usf", ".sup", ".ssa", ".srt", ".ogx", ".idx", ".ass"}.contains(ext);
    default:
      return false;
  }
}

QString FileExtensionOf(const QString &fileName) {
  const QString name = QFileInfo(fileName).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot).toLower();
}

QRegularExpression ChapterPattern(const QString &pattern) {
  return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
}

QString NormalizeLineEnds(const QString &text) {
  if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
    return text;
  QString result;
  result.reserve(text.size() + text.size() / 16);
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\r')) {
      result += QLatin1String("\r\n");
      if (i + 1 < n && text[i + 1] == QLatin1Char('\n'))
        ++i;
    } else if (c == QLatin1Char('\n')) {
      result += QLatin1String("\r\n");
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace quillon
