#include "headless/import/ChapterFormats.h"

#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"

#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace quillon {

namespace {

template <int (TLoadSystem::*Reader)(TSimpleChaps &)>
int read(TLoadSystem &loader, TSimpleChaps &list) {
  return (loader.*Reader)(list);
}

int readDgIndex(TLoadSystem &loader, TSimpleChaps &list) {
  return loader.LoadDGIndexNVFile(list);
}

bool inTable(const QString &ext, QStringList TChapterFormatInfo::*extensions) {
  const auto table = ChapterFormatTable();
  return std::any_of(table.begin(), table.end(),
                     [&](const TChapterFormatInfo &row) { return (row.*extensions).contains(ext); });
}

}  // namespace

TChapterReader ChapterReaderOf(TChapterReaderKind reader) {
  using R = TChapterReaderKind;
  switch (reader) {
    case R::Ogm:
      return &read<&TLoadSystem::LoadOgmChapters>;
    case R::TabList:
      return &read<&TLoadSystem::LoadTabList>;
    case R::MultiLanguage:
      return &read<&TLoadSystem::LoadMultiLanguageList>;
    case R::TimecodeList:
      return &read<&TLoadSystem::LoadTimecodeList>;
    case R::FrameBased:
      return &read<&TLoadSystem::LoadFrameBasedChapters>;
    case R::SecondsList:
      return &read<&TLoadSystem::LoadSecondsList>;
    case R::NameEqualsTime:
      return &read<&TLoadSystem::LoadNameEqualsTimeList>;
    case R::MinuteSecond:
      return &read<&TLoadSystem::LoadMinuteSecondList>;
    case R::StarSeparated:
      return &read<&TLoadSystem::LoadStarSeparatedList>;
    case R::ChaptersIni:
      return &read<&TLoadSystem::LoadChaptersIni>;
    case R::CueSheet:
      return &read<&TLoadSystem::LoadCueSheet>;
    case R::DgIndex:
      return &readDgIndex;
    case R::None:
      break;
  }
  return nullptr;
}

bool CheckExtension(const QString &extension, int group) {
  if (extension.isEmpty())
    return false;
  const QString ext = extension.toLower();
  static const QStringList kMatroska = {".mkv", ".mks", ".mka", ".mk3d"};
  static const QStringList kWebM = {".webmv", ".webma", ".webm"};
  switch (group) {
    case fegChapterSources:
      return inTable(ext, &TChapterFormatInfo::extensions);
    case fegNameLists:
      return ext == QLatin1String(".xml") || ext == QLatin1String(".txt");
    case fegDurationSources:
      return inTable(ext, &TChapterFormatInfo::durationExtensions);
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

void RefuseSignedTime(const QString &text, qsizetype position) {
  if (position < 1 || position > text.size())
    return;
  const QChar sign = text[position - 1];
  if (sign != u'-' && sign != u'+' && sign != QChar(0x2212))  // U+2212 is the typographic minus
    return;
  if (position >= 2 && text[position - 2].isDigit())
    return;
  const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), position - 1) + 1;
  qsizetype lineEnd = position;
  while (lineEnd < text.size() && text[lineEnd] != u'\r' && text[lineEnd] != u'\n') ++lineEnd;
  const qsizetype lineNumber = QStringView(text).first(lineStart).count(QLatin1Char('\n')) + 1;
  throw std::runtime_error(GetDlgText(Dlg::SignedTimeRefused)
                               .arg(lineNumber)
                               .arg(text.mid(lineStart, lineEnd - lineStart).trimmed().left(60))
                               .toStdString());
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
