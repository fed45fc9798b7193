/*
 * Turns a chapter count and the chosen mode into index ranges, then cuts an OGM or tab list along
 * them into new lists whose times count from each part's first chapter. CalcParts comes first in a
 * split: it fills PartStarts and PartEnds, which the splitting loop then reads. Each finished part
 * is appended to Results, and only then written if Save is on, because saving, naming and lookup
 * all work on the entries there. Results grows from call to call, while the ranges and the error
 * state are reset by each CalcParts.
 */
#include "headless/split/ChapterSplitter.h"

#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"

#include <QFileInfo>

#include <algorithm>

namespace quillon {

void TSplitChapters::SetChaptersPerFile(int x) {
  // The lower limit of 2 keeps the X - 1 mode at one chapter a part or more; with 0 its loop in
  // CalcParts would never advance.
  m_x = x < 2 ? 2 : x;
}

void TSplitChapters::SetNewName(const QString &name) {
  if (name == m_newName)
    return;
  m_newName = name;
  // An empty name switches back to the base name taken from the source.
  m_useNewName = !name.isEmpty();
}

bool TSplitChapters::CalcParts(int chapterCount) {
  const int n = chapterCount;
  // The error code is set in advance, so a refusal only has to supply its text; seNone is set once
  // a mode has produced its parts.
  ErrorCode = seSplit;
  ErrorText.clear();
  PartStarts.Clear();
  PartEnds.Clear();
  auto refuse = [this](const QString &reason) {
    ErrorText = reason;
    return false;
  };
  auto add = [this](int first, int last) {
    PartStarts.Add(first);
    PartEnds.Add(last);
  };
  if (n < 3)
    return refuse(GetDlgText(Dlg::TooFewChaptersToSplit).arg(n));

  switch (Mode) {
    case smChaptersPerPart:
    case smChaptersPerPartLess: {
      const int k = Mode == smChaptersPerPart ? m_x : m_x - 1;
      // A part size that covers the whole list would give a single part, which is no split.
      if (k >= n)
        return refuse(GetDlgText(Dlg::ChaptersPerPartLeaveNothing).arg(k).arg(n));
      for (int s = 0; s < n;) {
        // The last part takes what remains: 10 chapters at 4 a part give 0-3, 4-7 and 8-9.
        const int e = s + k - 1 >= n ? n - 1 : s + k - 1;
        add(s, e);
        s = e + 1;
      }
      break;
    }
    case smBeforeNumbers: {
      const int count = ChapterNumbers.Count();
      if (count == 0)
        return refuse(GetDlgText(Dlg::NoChapterNumberToSplitBefore));
      // Numbers out of order or repeated would make parts that end before they start.
      for (int i = 0; i < count; ++i) {
        if (ChapterNumbers[i] < 1)
          return refuse(GetDlgText(Dlg::ChapterNumberIsNoChapter).arg(ChapterNumbers[i]));
        if (i > 0 && ChapterNumbers[i] <= ChapterNumbers[i - 1])
          return refuse(GetDlgText(Dlg::ChapterNumbersAscending));
      }
      if (ChapterNumbers[0] >= n)
        return refuse(GetDlgText(Dlg::ChapterLeavesNothingToSplit).arg(ChapterNumbers[0]).arg(n));
      int next = 0;
      // A part begins before chapter 1 anyway.
      if (ChapterNumbers[0] == 1) {
        if (count == 1)
          return refuse(GetDlgText(Dlg::SplittingBeforeChapterOneAlone));
        next = 1;
      }
      // Each listed number closes the part before it, and the 1-based number less 2 is the 0-based
      // index of that part's last chapter. With 10 chapters and the numbers 4 and 8 the parts are
      // 0-2, 3-6 and 7-9. Numbers past the end of the list leave the part running to the last
      // chapter.
      for (int s = 0; s < n; ++next) {
        int e = n - 1;
        if (next < count && ChapterNumbers[next] - 2 < n)
          e = ChapterNumbers[next] - 2;
        // Reached when 1 was skipped and the next number lies past the end, as with 1 and 12 for
        // 10 chapters: one part would hold everything.
        if (s == 0 && e + 1 == n)
          return refuse(GetDlgText(Dlg::ChapterNumbersLeaveNothing).arg(n));
        add(s, e);
        s = e + 1;
      }
      break;
    }
    case smRanges: {
      // A start without an end, or an end without a start, is ignored.
      const int k = std::min(RangeStarts.Count(), RangeEnds.Count());
      if (k == 0)
        return refuse(GetDlgText(Dlg::NoChapterRangeGiven));
      // All ranges are checked before the first is added, so one malformed range refuses the whole
      // split. Order and overlap are not checked, so parts may share chapters.
      for (int i = 0; i < k; ++i) {
        const int first = RangeStarts[i];
        const int last = RangeEnds[i];
        if (first < 1 || (last != 0 && last < first))
          return refuse(GetDlgText(Dlg::NotARangeOfChapters).arg(first).arg(last));
      }
      for (int i = 0; i < k; ++i) {
        const int first = RangeStarts[i];
        const int last = RangeEnds[i];
        if (first >= n || last > n)
          continue;
        // Converts to 0-based inclusive indexes: 4 to 0 in a list of 10 becomes 3-9.
        add(first - 1, last == 0 ? n - 1 : last - 1);
      }
      if (PartStarts.Count() == 0)
        return refuse(GetDlgText(Dlg::NoRangeWithinChapters).arg(n));
      break;
    }
    default:
      return refuse(GetDlgText(Dlg::UnknownSplitMode).arg(Mode));
  }
  ErrorCode = seNone;
  return true;
}

QString TSplitChapters::PartFileName(int partNumber, int editionNumber) const {
  const QString &base = m_useNewName ? m_newName : m_baseName;
  if (editionNumber > 0)
    return QStringLiteral("%1_E%2_%3").arg(base).arg(editionNumber).arg(partNumber);
  return QStringLiteral("%1_%2").arg(base).arg(partNumber);
}

void TSplitChapters::SetSource(const QString &fileName) {
  const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) {
    m_folder.clear();
    m_baseName = fileName;
    return;
  }
  // The root keeps its separator, as a drive's root would.
  m_folder = slash == 0 ? QStringLiteral("/") : fileName.left(slash);
  const QString name = fileName.mid(slash + 1);
  // The dot is sought after the last slash, so a dot in a folder name cuts nothing, and only the
  // last extension goes: "talk.v2.txt" gives "talk.v2".
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  m_baseName = dot < 0 ? name : name.left(dot);
}

QString TSplitChapters::OutputName(int partNumber, int editionNumber, const QString &extension) const {
  const QString name = PartFileName(partNumber, editionNumber);
  if (m_folder.isEmpty())
    return name;
  // The root folder already ends in a slash, and a second one must not follow.
  const QString separator = m_folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
  return m_folder + separator + name + extension;
}

void TSplitChapters::NoteWriteError(const QString &fileName, const QString &reason) {
  WriteErrors.append(reason.isEmpty() ? fileName : fileName + QStringLiteral(": ") + reason);
}

bool TSplitChapters::SplitSimpleChaps(const TSimpleChaps &list) {
  if (!CalcParts(list.Count()))
    return false;
  if (!list.FileExt.isEmpty()) {
    SetSource(list.FileName);
  } else {
    // Without an extension the list's name is used whole as the base, and the empty folder makes
    // OutputName return a bare name.
    m_folder.clear();
    m_baseName = list.FileName;
  }
  for (int p = 0; p < PartStarts.Count(); ++p) {
    const int first = PartStarts[p];
    const int last = PartEnds[p];
    auto part = std::make_unique<TSimpleChaps>();
    part->FormatCode = list.FormatCode;
    part->FileExt = list.FileExt;
    // The name is chosen before the part enters Results; afterwards the part would collide with
    // itself.
    part->FileName = UniqueOutputName(OutputName(p + 1, 0, list.FileExt), list.FileExt);
    const int64_t base = list.GetChapter(first)->StartNs;
    for (int k = first; k <= last; ++k) {
      TChapterData *chapter = part->AddChapter();
      list.GetChapter(k)->CopyTo(*chapter);
      // Chapters out of time order would start before the part: they start it instead.
      chapter->StartNs = std::max<int64_t>(0, chapter->StartNs - base);
      // The text is rebuilt from the shifted number so that the two agree.
      chapter->StartText = NsToTime(TimeFormat::Millis, chapter->StartNs);
      // The thumbnail of a tab list follows its chapter when it lies after the part's start.
      if (list.FormatCode == ChapterFormat::TabList && chapter->ExtraNs > base) {
        chapter->ExtraNs -= base;
        chapter->ExtraText = NsToTime(TimeFormat::Millis, chapter->ExtraNs);
      }
    }
    TSplitResult result;
    result.List = std::move(part);
    Results.push_back(std::move(result));
    // On failure the parts made so far, including the unwritten one, stay in Results.
    if (!SaveNewestPart())
      return false;
  }
  return true;
}

QString TSplitChapters::UniqueOutputName(const QString &name, const QString &extension) const {
  auto taken = [this](const QString &candidate) {
    for (int i = 0; i < static_cast<int>(Results.size()); ++i) {
      const TSplitResult &result = Results[static_cast<size_t>(i)];
      // Chapter sets keep their output name in Text, lists in their own file name, so both kinds
      // are compared.
      const QString used = result.Chapters ? result.Text : (result.List ? result.List->FileName : QString());
      if (used == candidate)
        return true;
    }
    return false;
  };
  if (!KeepNamesApart || !taken(name))
    return name;
  const bool hasExtension = !extension.isEmpty() && name.endsWith(extension);
  const QString stem = hasExtension ? name.left(name.size() - extension.size()) : name;
  const QString tail = hasExtension ? extension : QString();
  for (int k = 2;; ++k) {
    // The counter goes before the extension: a second "talk_1.txt" becomes "talk_1 (2).txt", a
    // third "talk_1 (3).txt".
    const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(k).arg(tail);
    if (!taken(candidate))
      return candidate;
  }
}

bool TSplitChapters::SaveNewestPart() {
  const int index = static_cast<int>(Results.size()) - 1;
  // Having nothing to write counts as success, so a list in a format without a writer does not
  // stop the split.
  if (!Save || index < 0 || PartOutputName(index).isEmpty())
    return true;
  if (SavePart(index))
    return true;
  ErrorCode = seWrite;
  // last() needs a non-empty list. SavePart adds a line whenever writing fails, and its one silent
  // failure, an empty output name, has been ruled out above.
  ErrorText = GetDlgText(Dlg::CannotWrite).arg(WriteErrors.last());
  return false;
}

bool TSplitChapters::IsOutputNameTaken(int index) const {
  const QString name = PartOutputName(index);
  if (name.isEmpty())
    return false;
  const QFileInfo info(name);
  // exists() follows links and is false for one whose target is gone, hence the separate link
  // test.
  return info.exists() || info.isSymLink();
}

TSimpleChaps *TSplitChapters::PartList(int index) const {
  if (index < 0 || index >= static_cast<int>(Results.size()))
    return nullptr;
  // Results keeps ownership; the pointer is null for a Matroska part.
  return Results[static_cast<size_t>(index)].List.get();
}

}  // namespace quillon
