// The Matroska editor's operations for the chapter tools: stretching, moving and cutting the
// times of a range of chapters, setting the display languages of a range, and playing the
// tab's file.
#include "editors/matroska/MatroskaEditor.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "services/editors/typing/RetimeVerdict.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/MainWindow.h"

#include <QFile>
#include <QFileInfo>

namespace quillon {

namespace {

// Start and end of every chapter of the set, in walking order.
std::vector<int64_t> TimesOf(const TMkChapters &set) {
  // Each chapter puts two entries in the list, its start at an even index and its end at the odd
  // one after it, and a parent comes before its children. ChangedChapters relies on that pairing.
  std::vector<int64_t> times;
  // The lambda gets itself as its first argument because it cannot name itself while `walk` is
  // still being initialised; nested chapters are reached through that recursion.
  auto walk = [&](auto &self, const TOwnedList<TChapterAtom> &list) -> void {
    for (const TChapterAtom *atom : list) {
      times.push_back(atom->StartNs);
      times.push_back(atom->EndNs);
      self(self, atom->Chapters);
    }
  };
  for (const TEditionEntry *edition : set.Editions) walk(walk, edition->Chapters);
  return times;
}

// Counts the chapters whose start or end differs between two lists made by TimesOf. A chapter
// counts once even when both its times moved: {0, 10, 10, 20} against {5, 15, 10, 20} gives 1.
// Entries are matched by position, so both lists must come from walks that meet the chapters in
// the same order.
int ChangedChapters(const std::vector<int64_t> &before, const std::vector<int64_t> &after) {
  // Lists of different lengths cannot be paired, so every chapter of the new list counts as
  // changed: 6 entries give 3.
  if (before.size() != after.size())
    return int(after.size() / 2);
  int changed = 0;
  for (size_t i = 0; i + 1 < before.size(); i += 2) {
    if (before[i] != after[i] || before[i + 1] != after[i + 1])
      ++changed;
  }
  return changed;
}

// A file the desktop may open as a video: a Matroska or video extension, and no program
// behind that name (a script or binary is never handed to the desktop, whatever it is called).
bool IsPlayableVideoFile(const QString &fileName, QString &reason) {
  static const QStringList kVideoExtensions = {
      QStringLiteral("mkv"),  QStringLiteral("mka"),  QStringLiteral("mks"),  QStringLiteral("mk3d"),
      QStringLiteral("webm"), QStringLiteral("mp4"),  QStringLiteral("m4v"),  QStringLiteral("mov"),
      QStringLiteral("avi"),  QStringLiteral("ts"),   QStringLiteral("m2ts"), QStringLiteral("mts"),
      QStringLiteral("mpg"),  QStringLiteral("mpeg"), QStringLiteral("vob"),  QStringLiteral("ogv"),
      QStringLiteral("ogm"),  QStringLiteral("wmv"),  QStringLiteral("flv")};
  const QFileInfo info(fileName);
  // An empty or missing name fails without a reason, and VideoPlay then shows no message; the
  // refusals further down each set a text.
  if (fileName.isEmpty() || !info.exists())
    return false;
  // Links are followed, and both the given name and the file it leads to need a listed extension:
  // a link clip.mkv that points to tool.sh is refused.
  const QFileInfo target(info.canonicalFilePath());
  if (!target.isFile() || !kVideoExtensions.contains(info.suffix().toLower()) ||
      !kVideoExtensions.contains(target.suffix().toLower())) {
    reason = QStringLiteral("Only Matroska and video files are played: \"%1\"").arg(info.fileName());
    return false;
  }
  QFile file(target.filePath());
  if (!file.open(QIODevice::ReadOnly)) {
    reason = QStringLiteral("\"%1\" cannot be read: %2").arg(info.fileName(), file.errorString());
    return false;
  }
  const QByteArray head = file.read(4);
  // The ELF literal is split in two because the E would otherwise be read as one more hex digit of
  // the escape before it.
  if (head.startsWith("#!") ||
      head == QByteArray("\x7f"
                         "ELF",
                         4) ||
      head.startsWith("MZ")) {
    reason = QStringLiteral("\"%1\" is a program, not a video; it is not opened.").arg(info.fileName());
    return false;
  }
  return true;
}

}  // namespace

// The common end of the three time operations. It compares `before`, which the caller took ahead
// of its change, with the times the set holds now, and the result and the message both follow from
// that count. A pass that was taken but moved no time is therefore reported with `nothingText` in
// the warning colour.
TMatroska::TTimeOperation TMatroska::FinishTimeOperation(TMatroskaTab &tab,
                                                         const std::vector<int64_t> &before, bool beep,
                                                         const QString &nothingText) {
  TTimeOperation result;
  result.Changed = ChangedChapters(before, TimesOf(*tab.Chapters));
  result.Done = result.Changed > 0;
  tab.Model->RefreshCells();
  if (result.Done) {
    result.Message = GetDlgText(Dlg::ChaptersTimesAdjustedSuccessfully);
    ShowStatus(m_window, m_state.Options.ColorOK, result.Message, beep);
  } else {
    result.Message = nothingText;
    ShowStatus(m_window, m_state.Options.ColorWarning, result.Message, beep);
  }
  return result;
}

namespace {

// Ends an operation with an error: the same text goes to the status, with a beep, and into the
// result, which counts no changed chapter.
TMatroska::TTimeOperation Refused(const QObject *owner, const TWindowOptions &options, const QString &text) {
  ShowStatus(owner, options.ColorError, text, true);
  return {false, 0, text};
}

// Why a pass the chapters refused changed nothing: a time beyond the largest one, or chapters at
// different times put at one time.
QString RefusalOf(TRetimeVerdict verdict) {
  return GetDlgText(verdict == TRetimeVerdict::MergesTimes ? Dlg::TimesMergedNothingChanged
                                                           : Dlg::TimeBeyondLargest);
}

const QString kNothingInRange =
    QStringLiteral("No chapter time was changed: the range holds no chapter whose time this changes.");

}  // namespace

TMatroska::TTimeOperation TMatroska::StretchTimes(int range, int count, long double factor, int64_t offset) {
  TMatroskaTab *tab = CurrentTab();
  if (!tab)
    return {};
  const ChapterPath path = tab->FocusedPath();
  // Only range 1 does without a focused node; the others need its path as their starting point.
  if (range != 1 && path.empty()) {
    ShowNoStartChapter(m_window);
    return {false, 0, GetDlgText(Dlg::NoStartChapter)};
  }
  // The test is a negated range so that NaN is refused as well: every ordered comparison with NaN
  // is false, so asking for too small or too large would let it through.
  if (!(factor >= 1e-9L && factor <= 10000.0L))
    return Refused(
        this, m_state.Options,
        QStringLiteral("The stretch factor must lie from 0.000000001 to 10000; no time was changed."));
  // The times are copied before the pass changes the set. Taken later, the copy would equal the
  // new times and FinishTimeOperation would report that nothing changed.
  const std::vector<int64_t> before = TimesOf(*tab->Chapters);
  if (const TRetimeVerdict verdict = RetimeChapterSet(
          *tab->Chapters,
          [&](TMkChapters &set) { return set.ChangeFrameRate(range, count, offset, factor, path); });
      verdict != TRetimeVerdict::Taken)
    return Refused(this, m_state.Options, RefusalOf(verdict));
  // Stretching follows every change of the factor, so it reports without a beep.
  return FinishTimeOperation(*tab, before, false, kNothingInRange);
}

TMatroska::TTimeOperation TMatroska::MoveTimes(int range, int count, int64_t shift) {
  TMatroskaTab *tab = CurrentTab();
  if (!tab)
    return {};
  // A zero shift is turned down before the focus is looked at, so it gets its own message and not
  // the one about a missing start chapter.
  if (shift == 0)
    return Refused(m_window, m_state.Options, QStringLiteral("The time shift is 0; no time was changed."));
  const ChapterPath path = tab->FocusedPath();
  if (range != 1 && path.empty()) {
    ShowNoStartChapter(m_window);
    return {false, 0, GetDlgText(Dlg::NoStartChapter)};
  }
  const std::vector<int64_t> before = TimesOf(*tab->Chapters);
  if (const TRetimeVerdict verdict = RetimeChapterSet(
          *tab->Chapters, [&](TMkChapters &set) { return set.ShiftTimes(range, count, shift, path); });
      verdict != TRetimeVerdict::Taken)
    return Refused(m_window, m_state.Options, RefusalOf(verdict));
  return FinishTimeOperation(*tab, before, true, kNothingInRange);
}

TMatroska::TTimeOperation TMatroska::CutTimes(int range, int count, int64_t cutStart, int64_t cutEnd) {
  TMatroskaTab *tab = CurrentTab();
  if (!tab)
    return {};
  // An empty cut is refused like a reversed one: 5 to 5 fails, 5 to 6 passes. A negative start
  // ends here too.
  if (cutStart < 0 || cutEnd <= cutStart)
    return Refused(m_window, m_state.Options,
                   QStringLiteral("The cut end must lie after the cut start; no time was changed."));
  const ChapterPath path = tab->FocusedPath();
  if (range != 1 && path.empty()) {
    ShowNoStartChapter(m_window);
    return {false, 0, GetDlgText(Dlg::NoStartChapter)};
  }
  const std::vector<int64_t> before = TimesOf(*tab->Chapters);
  if (const TRetimeVerdict verdict = RetimeChapterSet(
          *tab->Chapters,
          [&](TMkChapters &set) { return set.CutTimeRange(range, count, cutStart, cutEnd, path); });
      verdict != TRetimeVerdict::Taken)
    return Refused(m_window, m_state.Options, RefusalOf(verdict));
  return FinishTimeOperation(
      *tab, before, true,
      QStringLiteral("No chapter time was changed: no time of the range lies after the cut start."));
}

void TMatroska::SetDisplayLanguagesOfRange(const QStringList &languages, int range, int count, bool allTabs) {
  TMatroskaTab *current = CurrentTab();
  if (!current)
    return;
  if (allTabs && TabCount() > 1) {
    for (const auto &tab : MatroskaTabs) {
      // Each tab starts from its own focused node. A tab that lacks one is skipped without a
      // message unless the range is 1, so one tab does not stop the rest.
      const ChapterPath path = tab->FocusedPath();
      if (range != 1 && path.empty())
        continue;
      tab->Chapters->SetDisplayLanguages(&languages, range, count, path);
    }
    current->Model->RefreshCells();
    return;
  }
  const ChapterPath path = current->FocusedPath();
  if (range != 1 && path.empty()) {
    ShowNoStartChapter(m_window);
    return;
  }
  current->Chapters->SetDisplayLanguages(&languages, range, count, path);
}

bool TMatroska::VideoPlay() {
  TMatroskaTab *tab = CurrentTab();
  if (!tab)
    return false;
  const QString fileName = tab->FileText();
  QString reason;
  if (!IsPlayableVideoFile(fileName, reason)) {
    if (!reason.isEmpty())
      ShowStatus(m_window, m_state.Options.ColorError, reason, true);
    return false;
  }
  // The path is made absolute, so what is opened does not depend on how the desktop's handler
  // resolves relative names.
  if (!OpenDocumentChecked(QFileInfo(fileName).absoluteFilePath())) {
    ShowOpenFailure(m_window, fileName);
    return false;
  }
  return true;
}

}  // namespace quillon
