/*
 * Maps the chapter format table to reader routines and extension checks, and keeps the line
 * bookkeeping the text readers share. A line reader first passes its text through
 * NormalizeLineEnds, then builds a TTakenLines over it, calling RefuseSignedTime and Take for its
 * matches. NoteUntakenTimeLines comes last, since it reports whatever is still unmarked at that
 * moment. All positions are offsets into that one normalised text, so changing the text after the
 * lines are indexed would make them point to the wrong lines.
 */
#include "headless/import/ChapterFormats.h"

#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"

#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace quillon {

namespace {

// The member routine is a template argument, so each instantiation is a plain function with its
// own address and fits TChapterReader without any stored state.
template <int (TLoadSystem::*Reader)(TSimpleChaps &)>
int read(TLoadSystem &loader, TSimpleChaps &list) {
  return (loader.*Reader)(list);
}

int readDgIndex(TLoadSystem &loader, TSimpleChaps &list) {
  return loader.LoadDGIndexNVFile(list);
}

// The comparison is case-sensitive, so `ext` must already be lower-cased and carry its dot.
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
    // Falls through to nullptr, which ReadChapterText turns into result 1.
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
  // Folders are cut off first, so the dot in "disc.1/list" is not taken for a suffix. "a.tar.gz"
  // gives ".gz".
  const QString name = QFileInfo(fileName).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot).toLower();
}

QRegularExpression ChapterPattern(const QString &pattern) {
  // Multiline matching stays off; a pattern that needs "^" at each line start switches it on
  // itself with "(?m)".
  return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
}

QRegularExpression SignedTimePattern(QString pattern) {
  // Only "%1" is filled in here; a caller that also uses "%2" replaces it before the call.
  return ChapterPattern(pattern.replace(QLatin1String("%1"), QLatin1String(kTimeSignMark)));
}

void RefuseSignedTime(const QString &text, qsizetype position) {
  // Nothing stands before position 0, and a group that did not take part in the match reports -1.
  if (position < 1 || position > text.size())
    return;
  const QChar sign = text[position - 1];
  if (sign != u'-' && sign != u'+' && sign != QChar(0x2212))  // U+2212 is the typographic minus
    return;
  // Only a digit directly before the sign makes it a dash: in "10 -00:01:00" a blank stands there,
  // so the time is refused.
  if (position >= 2 && text[position - 2].isDigit())
    return;
  const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), position - 1) + 1;
  qsizetype lineEnd = position;
  while (lineEnd < text.size() && text[lineEnd] != u'\r' && text[lineEnd] != u'\n') ++lineEnd;
  // In "a\r\n-00:01:00" the time is at 4 and its line starts at 3; one line feed lies before that,
  // so the line number is 2.
  const qsizetype lineNumber = QStringView(text).first(lineStart).count(QLatin1Char('\n')) + 1;
  // runReader catches this and returns 3; chapters added from earlier matches stay in the list.
  throw std::runtime_error(GetDlgText(Dlg::SignedTimeRefused)
                               .arg(lineNumber)
                               .arg(text.mid(lineStart, lineEnd - lineStart).trimmed().left(60))
                               .toStdString());
}

bool LineHoldsTime(const QString &line) {
  // "0:17" counts as a time, "1:75" does not, and neither does a plain "12.500".
  static const QRegularExpression time(QStringLiteral(R"(\d[:;][0-5]\d|\d,[0-5]\d,[0-5]\d,\d)"));
  return time.match(line).hasMatch();
}

TTakenLines::TTakenLines(const QString &text, TLineMarks marks) : m_text(text), m_marks(marks) {
  // Even an empty text has this one line, so lookups always find an entry. "ab\r\ncd" gives the
  // starts 0 and 4.
  m_starts.push_back(0);
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == u'\n')
      m_starts.push_back(i + 1);
  m_taken.assign(m_starts.size(), false);
  m_refusals.resize(m_starts.size());
}

qsizetype TTakenLines::lineOf(qsizetype position) const {
  const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), position);
  return std::max<qsizetype>(after - m_starts.begin() - 1, 0);
}

QString TTakenLines::lineText(size_t line) const {
  const qsizetype start = m_starts[line];
  qsizetype end = start;
  while (end < m_text.size() && m_text[end] != u'\r' && m_text[end] != u'\n') ++end;
  return m_text.mid(start, end - start);
}

void TTakenLines::Take(qsizetype from, qsizetype to) {
  // `to - 1` keeps a match that ends with its line break from marking the next line as well; the
  // maximum lets an empty range still mark the line of `from`.
  const qsizetype last = lineOf(std::max(from, to - 1));
  for (qsizetype line = lineOf(from); line <= last; ++line) m_taken[size_t(line)] = true;
}

void TTakenLines::TakeLinesStartingWith(const QString &prefix) {
  for (size_t line = 0; line < m_starts.size(); ++line)
    if (QStringView(m_text).mid(m_starts[line]).startsWith(prefix))
      m_taken[line] = true;
}

void TTakenLines::Refuse(qsizetype position, const QString &note, const QStringList &details) {
  // A second refusal of the same line replaces the first.
  m_refusals[size_t(lineOf(position))] = {note, details};
}

// The note of a line that was not taken, empty when it holds nothing worth one.
QString TTakenLines::noteOf(size_t line) const {
  static const QRegularExpression number(QStringLiteral(R"(\d)"));
  const QString text = lineText(line);
  const QString shown = text.trimmed().left(60);
  // Checked before the taken mark, so a refused line is named even if a match also took it.
  if (const Refusal &refusal = m_refusals[line]; !refusal.note.isEmpty()) {
    const QString number = QString::number(line + 1);
    const QStringList &details = refusal.details;
    switch (details.size()) {
      case 0:
        // The values go in with one call, so a "%1" or "%3" inside the quoted line is not mistaken
        // for a placeholder.
        return refusal.note.arg(number, shown);
      case 1:
        return refusal.note.arg(number, shown, details[0]);
      default:
        return refusal.note.arg(number, shown, details[0], details[1]);
    }
  }
  if (m_taken[line])
    return {};
  if (LineHoldsTime(text))
    return GetDlgText(Dlg::TimeLineNotRead).arg(line + 1).arg(shown);
  // Any digit is enough here, so this comes after the time check, which has the more specific
  // note.
  if (m_marks == TLineMarks::FrameNumbers && number.match(text).hasMatch())
    return GetDlgText(Dlg::FrameNumberLineNotRead).arg(line + 1).arg(shown);
  return {};
}

QStringList TTakenLines::UntakenTimeLines() const {
  QStringList notes;
  for (size_t line = 0; line < m_starts.size(); ++line)
    if (QString note = noteOf(line); !note.isEmpty())
      notes.append(note);
  return notes;
}

void NoteUntakenTimeLines(TSimpleChaps &list, const TTakenLines &taken) {
  const QStringList notes = taken.UntakenTimeLines();
  if (notes.isEmpty())
    return;
  if (list.Count() == 0) {
    // An error text set earlier is kept. The remaining notes are dropped, as an empty list has
    // room for one message only.
    if (list.ErrorText.isEmpty())
      list.ErrorText = notes.front();
    return;
  }
  list.LoadNotes += notes;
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
      // CR LF is one line end; without this skip it would come out as two. It also means that
      // normalising a text again leaves it unchanged.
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
