/*
 * Holds frame-based chapter files until a frame rate is chosen, then parses them and passes the
 * results to the active editor. The three public loads differ in which rows they walk, and share
 * loadEntry for the work on one row. That step sets the rate, parses, and hands over either the
 * entry itself or a copy, depending on whether the file leaves the list. Rows are removed through
 * the target, and the loads report back errors, the number loaded and whether the panel may close.
 */
#include "headless/import/SourceFpsFiles.h"

#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"

#include <QFileInfo>

namespace quillon {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

bool isChapterEditor(int editor) {
  return editor >= 1 && editor <= 4;
}

// "name", line break, "error": how every collected error names its file.
QString fileError(const TSimpleChaps &entry) {
  return QFileInfo(entry.FileName).fileName() + kLineBreak + entry.ErrorText;
}

}  // namespace

// ---- The waiting list

TSimpleChaps *TSourceFPS::GetEntry(int index) const {
  if (index < 0 || index >= Count())
    return nullptr;
  return m_entries[std::size_t(index)].get();
}

void TSourceFPS::Clear() {
  m_entries.clear();
  ++m_generation;
}

void TSourceFPS::Add(std::unique_ptr<TSimpleChaps> entry) {
  if (!entry)
    return;
  m_entries.push_back(std::move(entry));
  ++m_generation;
}

void TSourceFPS::Remove(int index) {
  Extract(index);
}

// Passes ownership to the caller and closes the gap, so later entries move down by one index. An
// index out of range gives null and changes nothing.
std::unique_ptr<TSimpleChaps> TSourceFPS::Extract(int index) {
  if (index < 0 || index >= Count())
    return nullptr;
  std::unique_ptr<TSimpleChaps> entry = std::move(m_entries[std::size_t(index)]);
  m_entries.erase(m_entries.begin() + index);
  return entry;
}

TSourceFPS &SourceFPS() {
  static TSourceFPS files;
  return files;
}

// Copies field by field and makes new chapters, so edits to the copy's chapters leave the waiting
// entry alone. A field added to TSimpleChaps has to be added here too, or copies lose it.
std::unique_ptr<TSimpleChaps> CopySimpleChaps(const TSimpleChaps &list) {
  auto copy = std::make_unique<TSimpleChaps>();
  copy->FormatCode = list.FormatCode;
  copy->Text = list.Text;
  copy->FileName = list.FileName;
  copy->FileExt = list.FileExt;
  copy->DurationNs = list.DurationNs;
  copy->Fps = list.Fps;
  copy->DurationText = list.DurationText;
  copy->FpsText = list.FpsText;
  copy->Language = list.Language;
  copy->ErrorText = list.ErrorText;
  copy->LoadNotes = list.LoadNotes;
  copy->Caption = list.Caption;
  copy->EditionIndex = list.EditionIndex;
  copy->OrderedEdition = list.OrderedEdition;
  copy->TitleName = list.TitleName;
  copy->ChapterNames = list.ChapterNames;
  for (int i = 0; i < list.Count(); ++i) list.GetChapter(i)->CopyTo(*copy->AddChapter());
  return copy;
}

// ---- The loads

TFrameFilesLoader::TFrameFilesLoader(TSourceFPS &files, TFrameFilesOptions options,
                                     TFrameFilesContext context, TFrameFilesTarget &target)
    : m_files(files), m_options(std::move(options)), m_context(context), m_target(target) {}

// Editor 4 without direct saving takes one file per run, so the loops stop after the first file
// they try, even a failed one.
bool TFrameFilesLoader::SingleFileRule() const {
  return m_context.Editor == 4 && !m_context.DirectSave;
}

std::unique_ptr<TSimpleChaps> TFrameFilesLoader::takeOut(int row) {
  return m_target.TakeOut(row);
}

// `row` must be valid, as the entry is used unchecked. `parsed` tells success; `error` can be
// filled even then, with the reader's notes or an error from the hand-over.
TFrameFilesLoader::EntryLoad TFrameFilesLoader::loadEntry(int row, bool leavesList) {
  EntryLoad load;
  TSimpleChaps *entry = m_files.GetEntry(row);
  // Overwrites the rate of an earlier attempt, so a file that stayed in the list can be loaded
  // again at another one.
  entry->Fps = m_options.Rate;
  entry->FpsText = m_options.RateText;
  // An error of an earlier attempt must not be taken for one of this load.
  entry->ErrorText.clear();
  const int result = TLoadSystem().LoadFrameBasedChapters(*entry);
  // A file without a single mark is no success either: the editor would get an empty list.
  if (result != 0 || entry->Count() == 0) {
    if (entry->ErrorText.isEmpty())
      entry->ErrorText = GetDlgText(Dlg::NoChaptersPresent);
    load.error = fileError(*entry);
    return load;
  }
  load.parsed = true;
  // The lines the reader passed over are named with the file, as an error is.
  if (!entry->LoadNotes.isEmpty())
    load.error = QFileInfo(entry->FileName).fileName() + kLineBreak + entry->LoadNotes.join(kLineBreak);
  // Without an editor to receive it the file still counts as parsed, but it is not taken out here;
  // the caller does that if the options ask for it.
  if (!isChapterEditor(m_context.Editor) || !m_target.HasEditor())
    return load;
  // One owner: a file that leaves the list goes to the editor itself, one that stays gives the
  // editor a copy of its own.
  std::shared_ptr<TSimpleChaps> list;
  if (leavesList) {
    list = takeOut(row);
    // Tells the caller that the row is already gone. Taking out the same row again would hit the
    // entry that moved into its place.
    load.takenOut = true;
  } else {
    list = CopySimpleChaps(*entry);
  }
  if (!list)
    return load;
  m_target.HandOver(list, m_files.Append);
  // Sharing the list with the editor keeps it readable after the hand-over, so an error the editor
  // wrote into it can be reported.
  if (!list->ErrorText.isEmpty())
    load.error += (load.error.isEmpty() ? QString() : kLineBreak) + fileError(*list);
  return load;
}

TFrameFilesResult TFrameFilesLoader::LoadSelected(int row) {
  TFrameFilesResult result;
  if (!m_files.GetEntry(row))
    return result;
  result.Acted = true;
  // A failed file stays in the list here even with DelAfterLoad, unlike in the loads of several
  // files.
  const EntryLoad load = loadEntry(row, m_options.DelAfterLoad);
  if (!load.parsed) {
    // The file stays, and so does the panel.
    result.ErrorText = m_files.GetEntry(row)->ErrorText;
    return result;
  }
  result.Loaded = 1;
  result.ErrorText = load.error;
  if (m_options.DelAfterLoad && !load.takenOut)
    takeOut(row);
  result.Close = m_files.IsEmpty() || m_options.AutoExit;
  return result;
}

TFrameFilesResult TFrameFilesLoader::LoadChecked() {
  TFrameFilesResult result;
  int walked = 0;
  // Walks from the bottom up, so removing a row does not shift those still to come: with rows 0 to
  // 2 checked, taking out row 2 leaves 1 and 0 where they were.
  for (int row = m_files.Count() - 1; row >= 0; --row) {
    if (!m_target.Checked(row))
      continue;
    ++walked;
    const EntryLoad load = loadEntry(row, m_options.DelAfterLoad);
    if (load.parsed) {
      ++result.Loaded;
      result.ErrorText += load.error;
    } else {
      result.ErrorText += load.error + kLineBreak + kLineBreak;
    }
    // Every checked file leaves the list, loaded or failed.
    if (m_options.DelAfterLoad && !load.takenOut)
      takeOut(row);
    if (SingleFileRule())
      break;
  }
  // With nothing checked, Acted stays false and the caller can tell this from a run in which every
  // file failed.
  if (walked == 0)
    return result;
  result.Acted = true;
  result.Several = walked > 1;
  result.Close = m_files.IsEmpty() || m_options.AutoExit;
  return result;
}

TFrameFilesResult TFrameFilesLoader::LoadAll() {
  TFrameFilesResult result;
  if (m_files.IsEmpty())
    return result;
  result.Acted = true;
  // Kept from before the loop, because the list may shrink to nothing while Several still has to
  // reflect how many files there were.
  const int count = m_files.Count();
  for (int row = count - 1; row >= 0; --row) {
    const EntryLoad load = loadEntry(row, m_options.DelAfterLoad);
    if (load.parsed)
      ++result.Loaded;
    if (!load.error.isEmpty())
      result.ErrorText += load.error + kLineBreak + kLineBreak;
    // As with checked files, a failed one leaves the list too when DelAfterLoad is set.
    if (m_options.DelAfterLoad && !load.takenOut)
      takeOut(row);
    if (SingleFileRule())
      break;
  }
  result.Several = count > 1 && !SingleFileRule();
  result.Close = (m_options.DelAfterLoad && m_files.IsEmpty()) || m_options.AutoExit;
  return result;
}

}  // namespace quillon
