// The Matroska half of the chapter splitter: editions of a chapter set cut into parts.
#include "headless/split/ChapterSplitter.h"

#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/TextFiles.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/xml/XmlTree.h"

#include <algorithm>

namespace quillon {

namespace {

// Nested chapters follow their parent onto the part's time line; times before the part's
// start become 0.
void shiftNestedTimes(TChapterAtom &atom, int64_t base) {
  for (int i = 0; i < atom.Chapters.Count(); ++i) {
    TChapterAtom &nested = *atom.Chapters.Get(i);
    nested.SetStartNs(std::max<int64_t>(0, nested.StartNs - base));
    if (!nested.EndText.isEmpty())
      nested.SetEndNs(std::max(nested.StartNs, nested.EndNs - base));
    shiftNestedTimes(nested, base);
  }
}

// A writer's message names the file already; the split's note names it once.
QString withoutFileName(const QString &fileName, const QString &error) {
  const QString named = WriteFailureText(fileName, QString());
  return error.startsWith(named) ? error.mid(named.size()) : error;
}

}  // namespace

// The results own chapter sets, so their lifetime members live where the set is complete.
TSplitResult::TSplitResult() = default;
TSplitResult::TSplitResult(TSplitResult &&) noexcept = default;
TSplitResult &TSplitResult::operator=(TSplitResult &&) noexcept = default;
TSplitResult::~TSplitResult() = default;
TSplitChapters::TSplitChapters() = default;
TSplitChapters::~TSplitChapters() = default;

TMkChapters *TSplitChapters::PartChapters(int index) const {
  if (index < 0 || index >= static_cast<int>(Results.size()))
    return nullptr;
  return Results[static_cast<size_t>(index)].Chapters.get();
}

bool TSplitChapters::SplitEdition(const TEditionEntry &edition, int editionNumber) {
  const int n = edition.Chapters.Count();
  if (!CalcParts(n))
    return false;
  for (int p = 0; p < PartStarts.Count(); ++p) {
    const int first = PartStarts[p];
    const int last = PartEnds[p];
    auto part = std::make_unique<TMkChapters>();
    TMkChapters &chapters = *part;
    TSplitResult result;
    result.Text =
        UniqueOutputName(OutputName(p + 1, editionNumber, QStringLiteral(".xml")), QStringLiteral(".xml"));
    result.Chapters = std::move(part);
    Results.push_back(std::move(result));

    // A fresh edition: none of the source edition's settings or names go with the part.
    TEditionEntry &target = *chapters.AddEdition(0, false, false, false, 0);
    const int64_t base = edition.GetChapter(first)->StartNs;
    for (int k = first; k <= last; ++k) {
      std::unique_ptr<TChapterAtom> copy = edition.GetChapter(k)->Clone();
      // Chapters out of time order would start before the part: they start it instead.
      copy->SetStartNs(std::max<int64_t>(0, copy->StartNs - base));
      copy->SetEndText(QString());
      shiftNestedTimes(*copy, base);
      target.Chapters.Add(std::move(copy));
    }
    chapters.Renumber();
    int64_t duration = 0;
    if (last < n - 1)
      duration = edition.GetChapter(last + 1)->StartNs - base;
    else if (edition.DurationNs > base)
      duration = edition.DurationNs - base;
    else
      duration = target.GetChapter(target.Chapters.Count() - 1)->StartNs;
    target.SetDurationNs(std::max<int64_t>(0, duration));

    if (!SaveNewestPart())
      return false;
  }
  return true;
}

QString TSplitChapters::PartOutputName(int index) const {
  if (PartChapters(index))
    return Results[static_cast<size_t>(index)].Text;
  const TSimpleChaps *list = PartList(index);
  // Only OGM text and tab lists have a writer; other lists are kept for the caller alone.
  if (list && (list->FormatCode == ChapterFormat::Ogm || list->FormatCode == ChapterFormat::TabList))
    return list->FileName;
  return {};
}

bool TSplitChapters::SavePart(int index) {
  if (TMkChapters *chapters = PartChapters(index)) {
    const QString &fileName = Results[static_cast<size_t>(index)].Text;
    const QString error = chapters->SaveToXML(fileName, false);
    if (error.isEmpty())
      return true;
    NoteWriteError(fileName, withoutFileName(fileName, error));
    return false;
  }
  TSimpleChaps *list = PartList(index);
  if (!list || PartOutputName(index).isEmpty())
    return false;
  if (list->SaveToFile())
    return true;
  NoteWriteError(list->FileName, withoutFileName(list->FileName, list->ErrorText));
  return false;
}

bool TSplitChapters::SplitMkChapters(const QString &fileName, const TMkChapters &chapters, int editionIndex) {
  EditionErrors.clear();
  if (chapters.Count() == 0) {
    ErrorCode = seNoEdition;
    ErrorText = GetDlgText(Dlg::ChapterSetHasNoEdition);
    return false;
  }
  SetSource(fileName);
  if (editionIndex < 0) {
    int firstError = seNone;
    for (int j = 0; j < chapters.Count(); ++j) {
      if (SplitEdition(*chapters.GetEdition(j), j + 1))
        continue;
      // A part that cannot be written ends the whole split.
      if (ErrorCode == seWrite)
        return false;
      if (firstError == seNone)
        firstError = ErrorCode;
      EditionErrors.append(GetDlgText(Dlg::EditionReason).arg(j + 1).arg(ErrorText));
    }
    if (EditionErrors.size() < chapters.Count()) {
      ErrorCode = seNone;
      ErrorText.clear();
      return true;
    }
    // No edition made a part: the split failed.
    ErrorCode = firstError;
    ErrorText = EditionErrors.join(QStringLiteral("; "));
    return false;
  }
  if (editionIndex < chapters.Count())
    return SplitEdition(*chapters.GetEdition(editionIndex), 0);
  ErrorCode = seNoEdition;
  ErrorText = GetDlgText(Dlg::ThereIsNoEdition).arg(editionIndex + 1);
  return false;
}

bool TSplitChapters::SplitFile(const QString &fileName, int editionIndex) {
  TMkChapters chapters;
  ErrorText = chapters.LoadFromXML(fileName, false);
  LoadNotes = chapters.LoadNotes;
  if (ErrorText == QLatin1String("invalid")) {
    // Well-formed XML of another kind: say what it is, as the window's loader does. ffprobe
    // output, which the window reads, the split never takes, with chapters or without.
    TXmlTree document;
    QString parseError;
    document.ParseFile(fileName, parseError);
    ErrorText = document.RootElement().NameIs("ffprobe") ? GetDlgText(Dlg::FfprobeOutputCannotBeSplit)
                                                         : NotChapterXmlReason(document);
    ErrorCode = seNotChapterXml;
    return false;
  }
  if (!ErrorText.isEmpty()) {
    ErrorCode = seLoad;
    return false;
  }
  return SplitMkChapters(fileName, chapters, editionIndex);
}

}  // namespace quillon
