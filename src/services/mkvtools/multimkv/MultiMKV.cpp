/*
 * Models a Matroska file whose ordered editions play selected parts of it, either to create such
 * editions or to find them again for splitting. Load reads the file and derives the parts, from
 * the first edition in create mode and from a hidden last edition in split mode. Writing goes
 * through ReadStateBeforeCreate, KeepStateBeforeCreate, PrepareWrite, the mkvpropedit run and
 * WriteApplied, in that order. Fingerprints of chapters and tags tell whether the file changed in
 * between, and XML backups beside the file allow the first state to be put back.
 */
#include "services/mkvtools/multimkv/MultiMKV.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/TempFolders.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/matroska/MatroskaReader.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/tags/MatroskaTags.h"
#include "model/time/TimeTexts.h"
#include "services/mkvtools/multimkv/MultiMkvSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <exception>

namespace quillon {

namespace {

QString nineDigits(int64_t ns) {
  return NsToTime(TimeFormat::Nanos, ns);
}

// A readable reason for a failed mkvpropedit run.
QString propEditFailure(const TMTX &mtx) {
  // The most specific reason wins: the run's own message, then a missing program, then a general
  // failure.
  if (!mtx.ErrorText.isEmpty())
    return mtx.ErrorText;
  if (mtx.ErrorCode == TMTX::ErrMKVpropeditMissing)
    return GetDlgText(Dlg::MkvpropeditNotFound);
  return GetDlgText(Dlg::MkvpropeditFailed);
}

// Whether a Tag of the file names an edition or a chapter: those targets are replaced when
// new editions are written, so their tags would point nowhere.
bool targetsEditionOrChapter(const TTagClass &tag) {
  // A tag without targets ends the loop at once and counts as not targeting either, so BuildTags
  // keeps it.
  const TTargetsClass *targets = tag.GetTargets();
  for (int i = 0; targets && i < targets->Count(); ++i) {
    const int kind = targets->GetTarget(i)->Kind;
    if (kind == tkEditionUID || kind == tkChapterUID)
      return true;
  }
  return false;
}

}  // namespace

// ---- Parts ----------------------------------------------------------------------------------

void TSegmentPart::SetStart(int64_t ns) {
  // Keeps StartText in step with StartTime, so the time should be changed through here alone.
  // Duration is not touched: callers set it once both ends are in place.
  if (ns == StartTime)
    return;
  StartTime = ns;
  StartText = nineDigits(ns);
}

void TSegmentPart::SetEnd(int64_t ns) {
  if (ns == EndTime)
    return;
  EndTime = ns;
  EndText = nineDigits(ns);
}

// ---- Model ----------------------------------------------------------------------------------

TMultiMKV::TMultiMKV(bool splitMode) : SplitMode(splitMode) {}

TMultiMKV::~TMultiMKV() {
  OnApplied = nullptr;
}

// The suffix follows the whole file name, so film.mkv gives film.mkv.chapters_org.xml and cannot
// collide with the backup of a film.webm beside it.
QString TMultiMKV::ChaptersBackupPath(const QString &fileName) {
  return fileName + QStringLiteral(".chapters_org.xml");
}

QString TMultiMKV::TagsBackupPath(const QString &fileName) {
  return fileName + QStringLiteral(".tags_org.xml");
}

// Creates the private folder on first need and keeps it as long as this object, which removes it
// when destroyed. The path ends with a slash. Failure gives an empty string and forgets the
// attempt, so that a later call tries again.
QString TMultiMKV::WorkFolder() {
  if (!m_workFolder) {
    m_workFolder = std::make_unique<QTemporaryDir>(PrivateTempFolderTemplate(QStringLiteral("multimkv")));
    if (!m_workFolder->isValid()) {
      m_workFolder.reset();
      return {};
    }
  }
  return m_workFolder->path() + QLatin1Char('/');
}

// MultiEditions owns the new edition, which merely refers to the part; a null part gives an
// edition without parts.
TMultiEdition *TMultiMKV::AddMultiEdition(TSegmentPart *part) {
  TMultiEdition *edition = MultiEditions.Add(std::make_unique<TMultiEdition>());
  if (part)
    edition->Parts.append(part);
  return edition;
}

// The last part runs to the end of the file, so its end and duration follow; without parts only
// EndTime changes.
void TMultiMKV::SetEndTime(int64_t ns) {
  EndTime = ns;
  if (TSegmentPart *last = Parts.Last()) {
    last->SetEnd(ns);
    last->Duration = last->EndTime - last->StartTime;
  }
}

// Names the faulty parts by position, counted from 1, and times. A part may stand in both lists:
// with a duration of 100, one from 120 to 110 ends before its start and starts after the file's
// end. Equal start and end pass. A duration of 0 means unknown and turns the second check off.
QStringList TMultiMKV::BrokenParts() const {
  QStringList endEarly;
  QStringList startLate;
  for (int i = 0; i < Parts.Count(); ++i) {
    const TSegmentPart *part = Parts[i];
    const QString named = QString::number(i + 1) + QStringLiteral(" (") + part->StartText +
                          QStringLiteral(" - ") + part->EndText + u')';
    if (part->EndTime < part->StartTime)
      endEarly << named;
    if (Duration > 0 && part->StartTime > Duration)
      startLate << named;
  }
  QStringList lines;
  if (!endEarly.isEmpty())
    lines << GetDlgText(Dlg::PartsEndBeforeStart) + u' ' + endEarly.join(QStringLiteral(", "));
  if (!startLate.isEmpty())
    lines << GetDlgText(Dlg::PartsStartAfterFileEnd) + u' ' + startLate.join(QStringLiteral(", "));
  return lines;
}

int TMultiMKV::readFlags() const {
  // Create mode also reads the tracks and the start of the video.
  return SplitMode ? (mpChapters | mpTags | mpDuration)
                   : (mpChapters | mpTags | mpDuration | mpTracks | mpVideoStart);
}

// Fills Duration, EndTime, Chapters, Tags and the fingerprints in m_read. Exceptions of the parser
// end here as a false result with ErrorText set.
bool TMultiMKV::ReadFile() {
  ErrorText.clear();
  try {
    TMatroska_Parser parser(FileName, readFlags());
    if (!parser.SegmentFound) {
      ErrorText = FileName + QLatin1Char('\n') +
                  (parser.ErrorText.isEmpty() ? GetDlgText(Dlg::ThisIsNotMatroskaFile) : parser.ErrorText);
      return false;
    }
    if (!parser.ErrorText.isEmpty()) {
      ErrorText = FileName + QLatin1Char('\n') + parser.ErrorText;
      return false;
    }
    Duration = std::max<int64_t>(parser.Duration, 0);
    EndTime = Duration;
    // A file without chapters has no parts (and no multi-editions).
    if (!parser.ChaptersFound) {
      // An empty object rather than null, so that the code after a successful read can use
      // Chapters unchecked.
      Chapters = std::make_unique<TMkChapters>();
    } else if (!parser.ReadChapters(Chapters, false)) {
      ErrorText = FileName + QLatin1Char('\n') + parser.ErrorText;
      return false;
    }
    if (parser.TagsFound && !parser.ReadTags(Tags, false)) {
      ErrorText = FileName + QLatin1Char('\n') + parser.ErrorText;
      return false;
    }
    // StillAsRead later compares the file with this state. Missing tags are recorded as empty
    // bytes; ReadPartsState does the same, so both results can be compared.
    m_read = {Chapters->XmlFingerprint(), Tags ? Tags->XmlFingerprint() : QByteArray()};
    // An unordered first edition ends where the video ends, as the statistics tags tell.
    const TEditionEntry *first = Chapters->GetEdition(0);
    // An ordered first edition needs none of this, as BuildPartsFromChapters takes the end from
    // its last chapter.
    if (!SplitMode && first && !first->EditionFlagOrdered && parser.VideoTrackNumber != 0 && Tags) {
      QString duration;
      if (Tags->GetTrackDuration(parser.VideoTrackUID, duration)) {
        const int format = DetectTimeFormat(duration);
        if (format != TimeFormat::None) {
          // The statistics give a length, not a position, so the time of the first frame is added:
          // 100 s of video starting at 0.5 s end at 100.5 s.
          EndTime = TimeToNs(duration, format);
          if (parser.ReadVideoTimes(true) && parser.FirstVideoTime > 0)
            EndTime += parser.FirstVideoTime;
        }
      }
    }
    return true;
  } catch (const std::exception &error) {
    ErrorText += FileName + QLatin1Char('\n') + QString::fromLocal8Bit(error.what());
  } catch (...) {
    ErrorText += FileName + u'\n' + GetDlgText(Dlg::UnknownErrorReadingFile);
  }
  return false;
}

// Split mode succeeds even when the file has no multi-editions and reports that through
// NoMultiEditions. Create mode builds the parts and fails if their backups cannot be written.
bool TMultiMKV::Load(const QString &fileName) {
  const QFileInfo info(fileName);
  FileName = info.absoluteFilePath();
  Folder = info.absolutePath() + QLatin1Char('/');
  if (!ReadFile())
    return false;
  if (SplitMode) {
    NoMultiEditions = !HasMultiEditions();
    if (!NoMultiEditions) {
      BaseName = info.fileName();
      // Must come first: BuildMultiEditions works with the parts and the HasSegmentInfo flag set
      // here.
      BuildPartsFromSegmentInfo();
      BuildMultiEditions();
    }
    return true;
  }
  BuildPartsFromChapters();
  // Without parts nothing will be written, so nothing needs a backup yet.
  return PartCount() == 0 || writeBackups();
}

bool TMultiMKV::writeBackups() {
  // The backups keep the state of the first analysis: they are never replaced. The tags backup
  // is made together with the chapters backup, also when the file has no tags (an empty
  // tags file), so that restoring also removes the tags written by this tool.
  const QString chaptersBackup = ChaptersBackupPath(FileName);
  // The chapters backup stands for the pair: once it exists, neither file is written.
  if (QFileInfo::exists(chaptersBackup))
    return true;
  QString error = Chapters->SaveToXML(chaptersBackup, true);
  if (error.isEmpty()) {
    const QString tagsBackup = TagsBackupPath(FileName);
    if (!QFileInfo::exists(tagsBackup)) {
      TMkTags empty;
      (Tags ? *Tags : empty).SaveToXML(tagsBackup, error);
    }
  }
  if (!error.isEmpty()) {
    ErrorText = GetDlgText(Dlg::BackupNotWritten) + u'\n' + error;
    return false;
  }
  return true;
}

// Needs at least two editions that are ordered and visible. The hidden segment info edition does
// not count, so one playable edition beside it is not enough.
bool TMultiMKV::HasMultiEditions() const {
  if (!Chapters || Chapters->Count() < 2)
    return false;
  int playable = 0;
  for (const TEditionEntry *edition : Chapters->Editions)
    if (edition->EditionFlagOrdered && !edition->EditionFlagHidden)
      ++playable;
  return playable >= 2;
}

// Makes one part from each top-level chapter of the first edition. An unordered edition needs no
// chapter ends: starts of 0, 60 and 150 with an EndTime of 200 give the parts 0-60, 60-150 and
// 150-200.
void TMultiMKV::BuildPartsFromChapters() {
  Parts.Clear();
  const TEditionEntry *edition = Chapters ? Chapters->GetEdition(0) : nullptr;
  // Leaves Parts empty, which Load takes as success without a backup. Past this point there is at
  // least one chapter, so Parts.Last() can be used unchecked.
  if (!edition || edition->Chapters.IsEmpty())
    return;
  const bool ordered = edition->EditionFlagOrdered;
  for (const TChapterAtom *chapter : edition->Chapters) {
    TSegmentPart *part = Parts.Add(std::make_unique<TSegmentPart>());
    part->SetStart(chapter->StartNs);
    if (const TChapterDisplay *display = chapter->GetDisplay(0))
      part->Name = display->ChapterString;
    if (ordered)
      part->SetEnd(chapter->EndNs);
  }
  if (ordered) {
    // Replaces the file's duration, since an ordered edition may stop before the file does.
    EndTime = Parts.Last()->EndTime;
  } else {
    for (int i = 0; i + 1 < Parts.Count(); ++i) Parts[i]->SetEnd(Parts[i + 1]->StartTime);
    Parts.Last()->SetEnd(EndTime);
  }
  // Done last, when both ends of each part are known.
  for (TSegmentPart *part : Parts) part->Duration = part->EndTime - part->StartTime;
}

// Recognises the edition that BuildChapters adds at the end by its place and its two flags. If the
// last edition is not both hidden and ordered, Parts stays empty and BuildMultiEditions derives
// parts for each edition itself.
void TMultiMKV::BuildPartsFromSegmentInfo() {
  Parts.Clear();
  const TEditionEntry *last = Chapters ? Chapters->GetEdition(Chapters->Count() - 1) : nullptr;
  if (!last || !last->EditionFlagHidden || !last->EditionFlagOrdered)
    return;
  HasSegmentInfo = true;
  int number = 0;
  for (const TChapterAtom *chapter : last->Chapters) {
    TSegmentPart *part = Parts.Add(std::make_unique<TSegmentPart>());
    part->SetStart(chapter->StartNs);
    part->SetEnd(chapter->EndNs);
    part->Duration = part->EndTime - part->StartTime;
    part->Number = ++number;
    // BuildChapters gives these chapters no display text, so the number serves as name.
    part->Name = QString::number(number);
  }
}

// Turns each ordered edition into a multi-edition, which refers to the shared Parts when there is
// segment info and otherwise owns its parts.
void TMultiMKV::BuildMultiEditions() {
  if (HasSegmentInfo && Parts.Count() < 2)
    return;
  MultiEditions.Clear();
  // The segment info edition is the last one and describes the parts, so it is left out.
  const int considered = Chapters->Count() - (HasSegmentInfo ? 1 : 0);
  QStringList uids;
  for (int index = 0; index < considered; ++index) {
    const TEditionEntry *source = Chapters->GetEdition(index);
    if (!source->EditionFlagOrdered)
      continue;
    TMultiEdition *edition = AddMultiEdition();
    edition->Selected = true;
    // Unordered editions are skipped, so the position in MultiEditions can differ from the one in
    // Chapters, which is kept here.
    edition->SourceEdition = index;
    uids << source->EditionUID;
    if (!HasSegmentInfo) {
      BuildEditionParts(*edition, *source);
      continue;
    }
    // Matching by start time reduces finer chapters to their parts. With parts 0-60 and 60-150,
    // the chapters 0-30, 30-60 and 60-150 give both parts once, as no part starts at 30. A part
    // played twice is appended twice.
    for (const TChapterAtom *chapter : source->Chapters) {
      for (TSegmentPart *part : Parts) {
        if (part->StartTime == chapter->StartNs) {
          edition->Parts.append(part);
          break;
        }
      }
    }
  }
  // Starts with the edition UIDs, in the order of MultiEditions, for the tags to look up titles
  // by. Without tags the UIDs remain as names.
  QStringList titles = uids;
  if (Tags)
    Tags->GetEditionTitles(titles);
  for (int i = 0; i < MultiEditions.Count(); ++i) MultiEditions[i]->Name = titles.value(i);
}

// Joins chapters that follow each other without a gap into one part: 0-30, 30-60 and 100-130 give
// the parts 0-60 and 100-130. The edition owns these parts and lists them in playing order.
void TMultiMKV::BuildEditionParts(TMultiEdition &edition, const TEditionEntry &source) {
  const TOwnedList<TChapterAtom> &chapters = source.Chapters;
  if (chapters.IsEmpty())
    return;
  // Chapters with equal start and end repeat a part; a contiguous chapter starting where such
  // a repeated chapter starts begins a new part.
  QList<int64_t> duplicates;
  // Collects the start of each range that occurs more than once. In 0-60, 60-90, 90-120, 60-90
  // that is 60, so the second chapter opens a new part although it follows directly, giving the
  // parts 0-60, 60-120 and 60-90.
  for (int i = 0; i < chapters.Count(); ++i)
    for (int j = i + 1; j < chapters.Count(); ++j)
      if (chapters[i]->StartNs == chapters[j]->StartNs && chapters[i]->EndNs == chapters[j]->EndNs &&
          !duplicates.contains(chapters[i]->StartNs))
        duplicates.append(chapters[i]->StartNs);

  bool ascending = true;
  auto open = [&](int64_t start) {
    TSegmentPart *part = edition.OwnedParts.Add(std::make_unique<TSegmentPart>());
    part->SetStart(start);
    edition.Parts.append(part);
    return part;
  };
  auto close = [](TSegmentPart *part, int64_t end) {
    part->SetEnd(end);
    part->Duration = part->EndTime - part->StartTime;
  };
  TSegmentPart *current = open(chapters[0]->StartNs);
  for (int i = 1; i < chapters.Count(); ++i) {
    const TChapterAtom *previous = chapters[i - 1];
    const TChapterAtom *chapter = chapters[i];
    // Notes a jump back or an overlap; a jump forward leaves a gap but keeps the order ascending.
    if (chapter->StartNs < previous->EndNs)
      ascending = false;
    const bool extends = chapter->StartNs == previous->EndNs &&
                         !(!duplicates.isEmpty() && duplicates.contains(chapter->StartNs));
    if (!extends) {
      // The part ends where the chapter before the break ended, not where the new one starts.
      close(current, previous->EndNs);
      current = open(chapter->StartNs);
    }
  }
  close(current, chapters.Last()->EndNs);

  auto name = [](const TSegmentPart *part) {
    return QString::number(part->Number) + QStringLiteral(" [") + part->StartText + QStringLiteral(" - ") +
           part->EndText + QLatin1Char(']');
  };
  // In ascending order the numbers simply follow the playing order.
  if (edition.Parts.size() == 1 || ascending) {
    for (int k = 0; k < edition.Parts.size(); ++k) edition.Parts[k]->Number = k + 1;
  } else {
    QList<int64_t> starts;
    for (const TSegmentPart *part : edition.Parts)
      if (!starts.contains(part->StartTime))
        starts.append(part->StartTime);
    // Otherwise a part's number is the rank of its start time, and parts with the same start share
    // it: 0-60, 60-120 and 60-90 are numbered 1, 2 and 2.
    std::sort(starts.begin(), starts.end());
    for (TSegmentPart *part : edition.Parts) part->Number = int(starts.indexOf(part->StartTime)) + 1;
  }
  // Must follow the numbering, since the name contains the number.
  for (TSegmentPart *part : edition.Parts) part->Name = name(part);
}

// Rebuilds NewChapters from nothing, with the playable editions first, in the order of
// MultiEditions, and the segment info edition last. BuildTags, WriteApplied and
// BuildPartsFromSegmentInfo depend on this order.
bool TMultiMKV::BuildChapters() {
  try {
    if (!NewChapters)
      NewChapters = std::make_unique<TMkChapters>();
    NewChapters->Clear();
    const QString language = MultiMkvSettings().LngIETF;
    if (ChapterOption == coUserChapters) {
      TJoinDescription description;
      description.HideChapters = false;
      description.LanguageTag = language;
      description.UseFileNames = true;
      // Only lent to the description; null when PrepareWrite loaded no chapter file.
      description.SourceChapters = UserChapters.get();
      // One piece for each entry of Parts in the same order, because the editions below name their
      // pieces by index.
      for (const TSegmentPart *part : Parts)
        description.Pieces.push_back({part->StartTime, part->EndTime, part->Name});
      for (const TMultiEdition *edition : MultiEditions) {
        TJoinPart joined;
        for (const TSegmentPart *part : edition->Parts) {
          // The index is looked up in Parts, so the editions must refer to parts held there and
          // not to parts of their own.
          joined.Pieces.push_back(Parts.IndexOf(part));
          // A part played twice counts twice.
          joined.DurationNs += part->Duration;
        }
        // The editions are named as with the other options (the title tags carry the name too).
        joined.Comment = edition->Name;
        description.Parts.push_back(std::move(joined));
      }
      if (!NewChapters->BuildJoinEditions(description)) {
        ErrorText = GetDlgText(Dlg::EditionsNotBuiltFromChapterFile);
        return false;
      }
      // The user's choice of the default edition holds for every chapter option.
      if (TEditionEntry *edition = NewChapters->GetEdition(DefaultEdition))
        edition->EditionFlagDefault = true;
    } else {
      for (int i = 0; i < MultiEditions.Count(); ++i) {
        const TMultiEdition *multi = MultiEditions[i];
        TEditionEntry *edition = NewChapters->AddEdition(i, true, false, i == DefaultEdition, 0);
        edition->Comment = multi->Name;
        if (!multi->Name.isEmpty())
          edition->AddDisplay(multi->Name, language);
        // One chapter for each part played, so a repeated part gives a repeated chapter with the
        // same times.
        for (const TSegmentPart *part : multi->Parts) {
          TChapterAtom *chapter = edition->AppendChapter();
          chapter->SetStartNs(part->StartTime);
          chapter->SetEndNs(part->EndTime);
          chapter->InsertDisplay(0, part->Name, language);
          chapter->ChapterFlagHidden = ChapterOption == coHidden;
        }
      }
    }
    TEditionEntry *info = NewChapters->AddEdition(NewChapters->Count(), true, true, false, 0);
    info->Comment = QStringLiteral("Segment Info");
    // Lists each part once in file order, even if no edition plays it, so that a later split can
    // find them all.
    for (const TSegmentPart *part : Parts) {
      TChapterAtom *chapter = info->AppendChapter();
      chapter->SetStartNs(part->StartTime);
      chapter->SetEndNs(part->EndTime);
    }
    return true;
  } catch (const std::exception &error) {
    ErrorText = QString::fromLocal8Bit(error.what());
  }
  return false;
}

// Needs the chapters of BuildChapters, whose edition UIDs the title tags point to.
bool TMultiMKV::BuildTags() {
  try {
    if (!NewTags)
      NewTags = std::make_unique<TMkTags>();
    NewTags->Clear();
    const QString language = MultiMkvSettings().LngIETF;
    TTagsClass *group = NewTags->InsertTags(0);
    for (int i = 0; i < MultiEditions.Count(); ++i) {
      TTagClass *tag = group->InsertTag(group->Count());
      TTargetsClass *targets = tag->GetTargets();
      targets->TargetType = QStringLiteral("MOVIE");
      // Edition i of NewChapters belongs to MultiEditions[i]. The segment info edition comes after
      // these and gets no title.
      targets->InsertTarget(0, tkEditionUID, NewChapters->GetEdition(i)->EditionUID);
      TSimpleTagClass *title = tag->InsertSimpleTag(1);
      title->Name = QStringLiteral("TITLE");
      title->Value = MultiEditions[i]->Name;
      title->LanguageIETF = language;
      title->DefaultLanguage = true;
      title->IsString = true;
    }
    // The file's own tags stay (its statistics tags and whatever else it carries), except those
    // of its old editions and chapters, which the new chapters replace.
    if (Tags) {
      // The kept tags go in as copies in a group of their own, so Tags still holds what was read
      // from the file.
      auto kept = std::make_unique<TTagsClass>();
      for (const TTagsClass *source : *Tags)
        for (const TTagClass *tag : *source)
          if (!targetsEditionOrChapter(*tag))
            kept->Insert(kept->Count(), tag->Copy());
      // A group without tags is not written.
      if (kept->Count() > 0)
        NewTags->Insert(NewTags->Count(), std::move(kept));
    }
    return true;
  } catch (const std::exception &error) {
    ErrorText = QString::fromLocal8Bit(error.what());
  }
  return false;
}

// Builds and saves the chapters and tags that the write will use, without touching the Matroska
// file itself. The chapters must come first because the tags refer to their edition UIDs.
bool TMultiMKV::PrepareWrite(const QString &userChapterFile) {
  ErrorText.clear();
  // Such a part would become a chapter that plays nothing of the film, or not what it names:
  // nothing is written while one is there.
  if (const QStringList broken = BrokenParts(); !broken.isEmpty()) {
    ErrorText = broken.join(QLatin1Char('\n'));
    return false;
  }
  // Drops the chapters of an earlier call, so that they cannot slip into this one.
  UserChapters.reset();
  if (ChapterOption == coUserChapters && !userChapterFile.isEmpty() && QFileInfo(userChapterFile).isFile()) {
    // Loaded aside and taken over only if LoadFromXML returns no error text.
    auto chapters = std::make_unique<TMkChapters>();
    if (chapters->LoadFromXML(userChapterFile, false).isEmpty())
      UserChapters = std::move(chapters);
  }
  // The files handed to mkvpropedit are the program's own: they go into a private folder, so
  // no file of the user's folder is ever replaced.
  const QString folder = WorkFolder();
  if (folder.isEmpty()) {
    ErrorText = GetDlgText(Dlg::NoTemporaryFolderForChaptersTags);
    return false;
  }
  if (!BuildChapters())
    return false;
  ChaptersFile = folder + QStringLiteral("chapters.xml");
  ErrorText = NewChapters->SaveToXML(ChaptersFile, true);
  if (!ErrorText.isEmpty())
    return false;
  if (!BuildTags())
    return false;
  TagsFile = folder + QStringLiteral("tags.xml");
  NewTags->SaveToXML(TagsFile, ErrorText);
  return ErrorText.isEmpty();
}

// Hands on the paths set by PrepareWrite, which must have succeeded before.
TMatroskaWrite TMultiMKV::PreparedWrite() const {
  return PropEditWriteOfCopies(FileName, ChaptersFile, TagsFile);
}

// Reads the file afresh without changing Chapters, Tags or m_read. The two outputs may be null
// and, like state, are filled only on success.
bool TMultiMKV::ReadPartsState(TPartsState &state, std::unique_ptr<TMkChapters> *chaptersOut,
                               std::unique_ptr<TMkTags> *tagsOut) {
  ErrorText.clear();
  try {
    // Read as the analysis read them, so that the same file gives the same fingerprints.
    TMatroska_Parser parser(FileName, readFlags());
    if (!parser.SegmentFound || !parser.ErrorText.isEmpty()) {
      ErrorText = FileName + QLatin1Char('\n') +
                  (parser.ErrorText.isEmpty() ? GetDlgText(Dlg::ThisIsNotMatroskaFile) : parser.ErrorText);
      return false;
    }
    // As in ReadFile, missing chapters count as an empty object and missing tags as empty bytes;
    // otherwise an unchanged file would seem changed.
    std::unique_ptr<TMkChapters> chapters = std::make_unique<TMkChapters>();
    std::unique_ptr<TMkTags> tags;
    if ((parser.ChaptersFound && !parser.ReadChapters(chapters, false)) ||
        (parser.TagsFound && !parser.ReadTags(tags, false))) {
      ErrorText = FileName + QLatin1Char('\n') + parser.ErrorText;
      return false;
    }
    state = {chapters->XmlFingerprint(), tags ? tags->XmlFingerprint() : QByteArray()};
    if (chaptersOut)
      *chaptersOut = std::move(chapters);
    if (tagsOut)
      *tagsOut = std::move(tags);
    return true;
  } catch (const std::exception &error) {
    ErrorText = FileName + QLatin1Char('\n') + QString::fromLocal8Bit(error.what());
  } catch (...) {
    ErrorText = FileName + u'\n' + GetDlgText(Dlg::UnknownErrorReadingFile);
  }
  return false;
}

// False means either that the file cannot be read or that its chapters or tags differ from the
// last known state; ErrorText tells which.
bool TMultiMKV::StillAsRead() {
  TPartsState now;
  if (!ReadPartsState(now))
    return false;
  if (now == m_read)
    return true;
  ErrorText = FileName + QLatin1Char('\n') + GetDlgText(Dlg::MultiMkvChangedSinceAnalysis);
  return false;
}

// Sorts out what a restore would overwrite: the result of the last Create, a state the backups
// already hold, or changes made elsewhere. For the results other than OwnWrite, ErrorText holds
// the text to show.
TMultiMKV::TUndoReplaces TMultiMKV::WhatUndoReplaces() {
  // Without a backup there is nothing to put back (PrepareRestore says so).
  if (!QFileInfo(ChaptersBackupPath(FileName)).isFile())
    return TUndoReplaces::OwnWrite;
  TPartsState now;
  if (!ReadPartsState(now))
    return TUndoReplaces::Unreadable;
  // m_written is the state WriteApplied read back, so a match means nothing has changed the
  // chapters or tags since.
  if (m_hasWritten && now == m_written) {
    // The undo takes back that Create: it asks when it would not give back what the file held
    // just before it.
    if (m_lastCreateKept.isEmpty())
      return TUndoReplaces::OwnWrite;
    ErrorText = FileName + QStringLiteral("\n\n") +
                GetDlgText(Dlg::MultiMkvUndoReplacesOthers).arg(backupDate()) + QStringLiteral("\n\n") +
                GetDlgText(Dlg::KeptWhatTheFileHeldIn) + u'\n' + m_lastCreateKept.join(u'\n');
    return TUndoReplaces::NotBeforeCreate;
  }
  // The file already equals the backups, so putting them back loses nothing.
  if (backupsHold(now))
    return TUndoReplaces::OwnWrite;
  ErrorText =
      FileName + QStringLiteral("\n\n") + GetDlgText(Dlg::MultiMkvUndoReplacesOthers).arg(backupDate());
  return TUndoReplaces::OtherChanges;
}

bool TMultiMKV::backupsHold(const TPartsState &state) const {
  // The backups as the file would hold them once written back.
  TMkChapters chapters;
  TMkTags tags;
  QString tagsError;
  const QString tagsBackup = TagsBackupPath(FileName);
  if (QFileInfo(tagsBackup).isFile())
    tags.LoadFromXML(tagsBackup, false, tagsError);
  // A file without tags has an empty fingerprint, which an empty TMkTags need not share, so this
  // case is decided by the count instead.
  const bool tagsAsBackup =
      state.tags.isEmpty() ? tags.Count() == 0 : tagsError.isEmpty() && state.tags == tags.XmlFingerprint();
  // Evaluated from left to right: the chapters must be loaded before their fingerprint is taken.
  return tagsAsBackup && chapters.LoadFromXML(ChaptersBackupPath(FileName), false).isEmpty() &&
         state.chapters == chapters.XmlFingerprint();
}

QString TMultiMKV::backupDate() const {
  return QLocale().toString(BackupTime(), QLocale::ShortFormat);
}

// Returns the chapters name first and the tags name second, both with the same suffix. A suffix is
// used only if both names are free; the second try within one second ends in -2.
QStringList TMultiMKV::freeStateBackupNames() const {
  // Named after the file and the time, so that each Create's state gets files of its own; a
  // name taken (two Creates in one second) gets a number.
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  for (int number = 1;; ++number) {
    const QString suffix = number == 1 ? stamp : stamp + u'-' + QString::number(number);
    const QStringList names{FileName + QStringLiteral(".chapters_") + suffix + QStringLiteral(".xml"),
                            FileName + QStringLiteral(".tags_") + suffix + QStringLiteral(".xml")};
    if (!QFileInfo::exists(names[0]) && !QFileInfo::exists(names[1]))
      return names;
  }
}

// Reads what the file holds before a Create and decides whether it needs files of its own. Nothing
// is written yet: the names in StateBackupFiles and the text in ErrorText let the caller ask
// first, and KeepStateBeforeCreate then does the saving.
TMultiMKV::TBeforeCreate TMultiMKV::ReadStateBeforeCreate() {
  // Cleared before reading, so that an unreadable file leaves nothing over from an earlier Create.
  StateBackupFiles.clear();
  m_beforeDiffers = false;
  m_beforeChapters.reset();
  m_beforeTags.reset();
  if (!ReadPartsState(m_before, &m_beforeChapters, &m_beforeTags))
    return TBeforeCreate::Unreadable;
  // Without a backup there is nothing an undo could put back in place of this state.
  if (!QFileInfo(ChaptersBackupPath(FileName)).isFile() || backupsHold(m_before))
    return TBeforeCreate::Same;
  m_beforeDiffers = true;
  StateBackupFiles = freeStateBackupNames();
  ErrorText =
      FileName + QStringLiteral("\n\n") + GetDlgText(Dlg::MultiMkvUndoReplacesOthers).arg(backupDate());
  return TBeforeCreate::Differs;
}

// Saves the state read by ReadStateBeforeCreate and must run before the file is written. It
// succeeds at once when the backups already hold that state or none exist.
bool TMultiMKV::KeepStateBeforeCreate() {
  ErrorText.clear();
  if (!m_beforeDiffers)
    return true;
  // The names were free when they were chosen; one taken since is not replaced.
  if (StateBackupFiles.size() != 2 || QFileInfo::exists(StateBackupFiles[0]) ||
      QFileInfo::exists(StateBackupFiles[1]))
    StateBackupFiles = freeStateBackupNames();
  QString error = m_beforeChapters ? m_beforeChapters->SaveToXML(StateBackupFiles[0], true) : QString();
  if (error.isEmpty()) {
    // A file without tags gets an empty tags file, as with the backups: putting it back removes
    // the tags written since.
    TMkTags empty;
    (m_beforeTags ? *m_beforeTags : empty).SaveToXML(StateBackupFiles[1], error);
  }
  if (!error.isEmpty()) {
    ErrorText = GetDlgText(Dlg::BackupNotWritten) + u'\n' + error;
    return false;
  }
  return true;
}

// Without a backup the result is an invalid QDateTime.
QDateTime TMultiMKV::BackupTime() const {
  const QFileInfo backup(ChaptersBackupPath(FileName));
  return backup.isFile() ? backup.lastModified() : QDateTime();
}

// To be called after mkvpropedit has succeeded. The result speaks only of the segments file: false
// does not mean that the Matroska file was left unwritten.
bool TMultiMKV::WriteApplied() {
  ErrorText.clear();
  // What this Create wrote is now what the file holds: a later Create builds on it, and an
  // undo replaces it without asking.
  if (ReadPartsState(m_written)) {
    m_read = m_written;
    m_hasWritten = true;
  }
  // Must be set before the flag is cleared. WhatUndoReplaces uses the list to tell that an undo
  // would not bring back the state just before this Create.
  m_lastCreateKept = m_beforeDiffers ? StateBackupFiles : QStringList();
  m_beforeDiffers = false;
  m_beforeChapters.reset();
  m_beforeTags.reset();
  // A failed reading back is not reported, since the write itself is done; m_read and m_written
  // then keep their earlier states.
  ErrorText.clear();
  if (OnApplied)
    OnApplied();
  while (NewChapters->Count() > 1) NewChapters->DeleteEdition(0);
  // The loop above leaves only the last edition, the segment info, and that alone is saved here.
  // NewChapters must be built again before another write.
  SegmentsFile = WorkFolder() + QStringLiteral("chapters_segments.xml");
  ErrorText = NewChapters->SaveToXML(SegmentsFile, true);
  return ErrorText.isEmpty();
}

// Carries out a whole Create in one call. The state is kept before anything is prepared, so that a
// failed backup stops the write in time.
bool TMultiMKV::WriteToFile(const QString &userChapterFile) {
  // Asks nothing: what the file holds is kept when the backups do not hold it.
  if (ReadStateBeforeCreate() == TBeforeCreate::Unreadable || !KeepStateBeforeCreate())
    return false;
  if (!PrepareWrite(userChapterFile))
    return false;
  TMTX mtx;
  if (!PreparedWrite().Run(mtx)) {
    ErrorText = propEditFailure(mtx);
    return false;
  }
  return WriteApplied();
}

// Sets up the write without running it. The backups are only read, so the same undo can be
// prepared again later. Without a tags backup an empty path is passed on.
bool TMultiMKV::PrepareRestore(TMatroskaWrite &write) {
  ErrorText.clear();
  if (FileName.isEmpty() || !QFileInfo(FileName).isFile())
    return false;
  const QString chaptersBackup = ChaptersBackupPath(FileName);
  if (!QFileInfo(chaptersBackup).isFile()) {
    ErrorText = GetDlgText(Dlg::NoChaptersBackup) + u'\n' + chaptersBackup;
    return false;
  }
  const QString tagsBackup = TagsBackupPath(FileName);
  write = PropEditWrite(FileName, chaptersBackup, QFileInfo(tagsBackup).isFile() ? tagsBackup : QString());
  return true;
}

// Puts the backups back at once and without a question; a caller that wants to warn first asks
// WhatUndoReplaces.
bool TMultiMKV::RestoreOriginals() {
  TMatroskaWrite write;
  if (!PrepareRestore(write))
    return false;
  TMTX mtx;
  if (!write.Run(mtx)) {
    ErrorText = propEditFailure(mtx);
    return false;
  }
  return true;
}

}  // namespace quillon
