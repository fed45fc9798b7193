/*
 * Turns the chapter format table into a sorted list of output formats, built on first use, and
 * holds the source lists and converted entries behind a converter page. A list comes in through
 * TakeList, which makes it the current source and, for a Matroska edition, also keeps it so that
 * SelectLoadedList can bring it back. Text edits and naming change Target, the converted entries,
 * and leave the source alone. SaveUnderDefaultName turns the outcome of a save into one text.
 */
#include "services/editors/converter/ConverterCore.h"

#include "headless/texts/TextCatalogue.h"
#include "model/chapters/ChapterFormatTable.h"

#include <QDir>

#include <algorithm>
#include <iterator>
#include <vector>

namespace quillon {

namespace {

namespace F = ChapterFormat;

Cmp timeCaption(TConverterTimeText form) {
  switch (form) {
    case TConverterTimeText::Millis:
      return Cmp::TimeStamp;
    case TConverterTimeText::FrameNumbers:
      return Cmp::Frames;
    default:
      return Cmp::TimeCode;
  }
}

std::optional<Cmp> nameCaption(TConverterNames names) {
  switch (names) {
    case TConverterNames::ChapterNames:
      return Cmp::ChapterName;
    case TConverterNames::TrackTitles:
      return Cmp::TrackTitle;
    case TConverterNames::None:
      break;
  }
  return std::nullopt;
}

// The written formats of the format table, listed by their texts in alphabetical order.
const std::vector<TConverterOutputFormat> &outputFormats() {
  // Built once, on the first call. Nothing changes the vector afterwards, so list indexes and the
  // span handed out stay valid.
  static const std::vector<TConverterOutputFormat> kFormats = [] {
    std::vector<TConverterOutputFormat> list;
    // A table entry without a writer cannot be an output and is left out.
    for (const TChapterFormatInfo &format : ChapterFormatTable())
      if (const TChapterFormatWriter *writer = format.writer)
        list.push_back({writer->listItem, format.code, writer->saveDialogKind, timeCaption(writer->timeText),
                        nameCaption(writer->names)});
    std::sort(list.begin(), list.end(), [](const TConverterOutputFormat &a, const TConverterOutputFormat &b) {
      return QString::fromLatin1(a.item).compare(QString::fromLatin1(b.item), Qt::CaseInsensitive) < 0;
    });
    return list;
  }();
  return kFormats;
}

// Action ranges of the naming page that the converter serves.
constexpr int kRangeAll = 1, kRangeCountFromSelected = 5;

}  // namespace

std::span<const TConverterOutputFormat> ConverterOutputFormats() {
  return outputFormats();
}

int ConverterFormatIndex(int32_t code) {
  const auto &formats = outputFormats();
  for (std::size_t i = 0; i < formats.size(); ++i)
    if (formats[i].code == code)
      return int(i);
  return -1;
}

bool ConverterFormatCarriesNames(int32_t code) {
  const int index = ConverterFormatIndex(code);
  // An unknown code has index -1 and counts as a format without names.
  return index >= 0 && outputFormats()[std::size_t(index)].nameCaption.has_value();
}

// The lists are freed with this class's members, before the base part is destroyed, so the base
// must not keep a pointer to one of them.
TConverterCore::~TConverterCore() {
  Source = nullptr;
}

// CurrentSource owns the list and the base's Source points at the same object. Both are set here
// together so that they cannot drift apart.
void TConverterCore::UseSource(std::shared_ptr<TSimpleChaps> list) {
  CurrentSource = std::move(list);
  Source = CurrentSource.get();
}

TConverterSourceKind TConverterCore::TakeList(std::shared_ptr<TSimpleChaps> list, bool firstOfSeveral) {
  const bool edition = list && list->FormatCode == F::MatroskaEdition;
  // A later edition of the same source is the one case that keeps the lists already loaded; a null
  // list drops them too.
  if (!edition || firstOfSeveral)
    LoadedLists.clear();
  // Passed as a copy, because `list` is still read below and moved into LoadedLists at the end.
  UseSource(list);
  if (!list)
    return TConverterSourceKind::Other;
  if (edition) {
    LoadedLists.push_back(std::move(list));
    return TConverterSourceKind::Edition;
  }
  return list->FormatCode == F::Premiere ? TConverterSourceKind::Premiere : TConverterSourceKind::Other;
}

bool TConverterCore::SelectLoadedList(int index) {
  if (index < 0 || index >= int(LoadedLists.size()))
    return false;
  UseSource(LoadedLists[std::size_t(index)]);
  return true;
}

QString TConverterCore::EditionItemText(const TSimpleChaps &list) {
  // The list's caption ("1. Edition") is in the language of its loading; the box names the
  // edition in the current one, also after a change of language.
  return QString::number(list.EditionIndex + 1) + QStringLiteral(". ") + GetCmpText(Cmp::Edition) +
         QLatin1Char(' ') + QString::number(list.Count()) + QLatin1Char(' ') + GetCmpText(Cmp::Chapters);
}

// A row without an entry is ignored, and so is a column other than 1 or 2.
void TConverterCore::SetEntryText(int row, int column, const QString &text) {
  TChapterData *entry = Target.GetChapter(row);
  if (!entry)
    return;
  if (column == 1)
    entry->Name = text;
  else if (column == 2)
    entry->Performer = text;
}

void TConverterCore::SetPerformerForAll() {
  for (int i = 0; i < Target.Count(); ++i) Target.GetChapter(i)->Performer = CuePerformer;
}

std::pair<int, int> TConverterCore::NameChapters(const QString &firstName, bool numbering, QStringList &names,
                                                 int count, bool keepName, bool stopWhenListEmpty, int range,
                                                 int startRow, bool nameFirst, int minDigits) {
  const int first = range == kRangeAll ? 0 : std::max(startRow, 0);
  // The last row is inclusive: with 10 entries, startRow 3 and count 4, rows 3 to 6 are named. A
  // count of 0 makes last = first - 1, an empty walk.
  int last = Target.Count() - 1;
  if (range == kRangeCountFromSelected)
    last = std::min(last, first + std::max(count, 0) - 1);
  // Starting one before the first row makes an empty walk return first > last.
  int changed = first - 1;
  for (int row = first; row <= last; ++row) {
    TChapterData &entry = *Target.GetChapter(row);
    changed = row;
    // A listed name is used as it is, without a number, and leaves the caller's list. A list that
    // is empty from the start does not stop the walk, even with stopWhenListEmpty.
    if (!names.isEmpty()) {
      entry.Name = names.takeFirst();
      if (names.isEmpty() && stopWhenListEmpty)
        break;
      continue;
    }
    const QString base = keepName ? entry.Name : firstName;
    if (!numbering) {
      entry.Name = base;
      continue;
    }
    // The number counts from the top of the whole list, not of the range: row 4 with minDigits 2
    // gives "05", hence "05. Intro" or, with nameFirst, "Intro 05".
    const QString number = QString::number(row + 1).rightJustified(std::max(minDigits, 0), QLatin1Char('0'));
    if (base.isEmpty())
      entry.Name = number;
    else
      entry.Name = nameFirst ? base + QLatin1Char(' ') + number : number + QStringLiteral(". ") + base;
  }
  return {first, changed};
}

bool TConverterCore::CanNameChapters() const {
  return ConverterFormatCarriesNames(FormatCode) && Target.Count() > 0;
}

QString TConverterCore::SaveUnderDefaultName() {
  QString errorText;
  if (SaveToFile(QString(), errorText))
    return {};
  if (SaveDeclined)
    return GetDlgText(Dlg::ExistingFileKept).arg(QDir::toNativeSeparators(KeptFileName));
  // An empty result means success, so a failure without a text of its own answers with the
  // target's file name.
  return errorText.isEmpty() ? Target.FileName : errorText;
}

}  // namespace quillon
