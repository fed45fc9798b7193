/*
 * Links Matroska files to each other, by neighbour UIDs in their headers or by chapters of a main
 * play file that name other segments. A read step fills Files; BuildSimpleLinking or BuildMenu
 * then composes chapters and tags for MainFile in memory, and PrepareApply saves them as XML and
 * prepares the mkvpropedit run. A main play file that does not exist yet is only planned while
 * building and made by the first write of the apply. RequestStop reaches the reading loops through
 * m_stop and the running tool through m_active; TNewMainPlayFile settles whether a made file
 * stays.
 */
#include "services/mkvtools/menu/MatroskaLinking.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/OwnWrittenFiles.h"
#include "model/base/UnfinishedOutput.h"

#include "model/chapters/MatroskaChapters.h"
#include "model/matroska/MatroskaReader.h"
#include "model/tags/MatroskaTags.h"
#include "model/time/TimeTexts.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace quillon {

namespace {

const QString kZeroTime = QStringLiteral("00:00:00.000000000");

// Compares the lower-cased last suffix, so "Film.MKV" passes, while a name such as "film.mkd",
// which the wildcards of ReadFolder let through, does not.
bool isLinkableFile(const QString &path) {
  const QString extension = QFileInfo(path).suffix().toLower();
  return extension == u"mkv" || extension == u"mks" || extension == u"mka" || extension == u"mk3d";
}

// cleanPath drops a trailing slash except at a root, so adding one only where it is missing keeps
// "/" from becoming "//". Output paths are built as Folder + name and rely on this slash.
QString withSlash(const QString &folder) {
  QString result = QDir::cleanPath(folder);
  if (!result.endsWith(u'/'))
    result += u'/';
  return result;
}

// The order made here is the order in which the files are linked. The stable sort leaves paths
// that compare equal in the order they came in.
void sortPaths(QStringList &paths) {
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(paths.begin(), paths.end(),
                   [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

// Negative times are written as zero.
QString timeText(int64_t ns) {
  return NsToTime(TimeFormat::Nanos, std::max<int64_t>(ns, 0));
}

// Text that is no time counts as 0, so callers need no error path but cannot tell a failure from a
// real zero.
int64_t timeNs(const QString &text) {
  return ParseTimeText(text).value_or(0);
}

// Two 64-bit random numbers, each padded to 16 hex digits, give the 32 digits of a 128-bit segment
// UID. Without the padding a small number would shorten it.
QString newSegmentUID() {
  const quint64 high = QRandomGenerator::global()->generate64();
  const quint64 low = QRandomGenerator::global()->generate64();
  return QStringLiteral("%1%2").arg(high, 16, 16, QLatin1Char('0')).arg(low, 16, 16, QLatin1Char('0'));
}

// Fills the missing and the stale end times of an edition that becomes ordered: every atom ends
// where the next one on its level starts, the last one where its parent ends (the edition's
// duration at the top).
void fillOrderedEndTimes(const TOwnedList<TChapterAtom> &list, int64_t parentEnd) {
  for (int i = 0; i < list.Count(); ++i) {
    TChapterAtom *atom = list[i];
    // With starts 0, 60 and 120 and a parent end of 200, the ends become 60, 120 and 200.
    const int64_t candidate = i + 1 < list.Count() ? list[i + 1]->StartNs : parentEnd;
    // A start past the candidate, say 250 against a parent end of 200, gives an empty chapter at
    // 250 rather than one that ends before it starts.
    atom->SetEndNs(std::max(candidate, atom->StartNs));
    // Children are filled after their parent, because the parent's new end bounds the last child.
    fillOrderedEndTimes(atom->Chapters, atom->EndNs);
  }
}

}  // namespace

// Two empty UIDs do not match: files without a UID are not the same segment. Case is ignored
// because UIDs come both in upper case (the parser) and in lower case (newSegmentUID).
bool SameSegmentUID(const QString &a, const QString &b) {
  return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// ---- TMKFileData --------------------------------------------------------------------------------

TMKFileData::TMKFileData() = default;
TMKFileData::~TMKFileData() = default;

int TMKFileData::EditionCount() const {
  return Chapters ? Chapters->Count() : 0;
}

// Cuts at the last dot only: "a.b.mkv" gives "a.b". A name whose only dot is its first character
// stays whole instead of becoming empty.
QString TMKFileData::BaseName() const {
  const int dot = Name.lastIndexOf(u'.');
  return dot > 0 ? Name.left(dot) : Name;
}

// Rebuilds the list from scratch, so it may be called again after the chapters change. Without
// chapters the earlier list is left as it is.
void TMKFileData::BuildEditionInfo() {
  if (!Chapters)
    return;
  DefaultEdition = -1;
  EditionInfo.clear();
  QStringList titles;
  for (int i = 0; i < Chapters->Count(); ++i) {
    const TEditionEntry *edition = Chapters->GetEdition(i);
    EditionInfo.push_back({QString::number(i + 1), edition->EditionUID, edition->EditionUID,
                           QString::number(edition->Chapters.Count())});
    // The titles start out as the edition UIDs, so an edition for which the tags offer no title
    // keeps its UID as title. The list runs parallel to EditionInfo and is read back by index.
    titles << edition->EditionUID;
    // The first edition flagged as default wins. With none flagged the index stays -1, which
    // RunAutoTask turns into edition 0.
    if (DefaultEdition < 0 && edition->EditionFlagDefault)
      DefaultEdition = i;
  }
  if (Tags) {
    Tags->GetEditionTitles(titles);
    for (size_t i = 0; i < EditionInfo.size(); ++i) EditionInfo[i].Title = titles[int(i)];
  }
}

// The entry keeps only a pointer to the file data, so the file must stay in place as long as the
// menu edition is used.
TMenuFile *TMenuEdition::AddFile(TMKFileData *file, int editionIndex) {
  auto entry = std::make_unique<TMenuFile>();
  entry->FileData = file;
  entry->EditionIndex = editionIndex;
  return Add(std::move(entry));
}

// ---- Names and hard-link edits ----------------------------------------------------------------

QString MainPlayFileName(const QString &sourceName, int option, const QString &name, const QString &mask) {
  const QString n = name.isEmpty() ? QStringLiteral("__") : name;
  const int dot = sourceName.lastIndexOf(u'.');
  const QString base = dot > 0 ? sourceName.left(dot) : sourceName;
  if (option == 1)
    return base + n;
  // From here on only option 2 uses the mask, and whenever the mask does not fit, the plain name
  // is returned as for the remaining options.
  if (option != 2)
    return n;
  if (mask.isEmpty() || mask.size() > base.size())
    return n;
  QString prefix;
  for (int i = 0; i < mask.size(); ++i) {
    const QChar m = mask[i];
    const QChar c = base[i];
    if (m == u':') {
      // isDigit also accepts digits of other scripts, hence the extra limit to ASCII.
      if (!c.isDigit() || c.unicode() > 127)
        return n;
      prefix += u'0';
    } else if (m == u'?') {
      prefix += c;
    } else {
      // One mismatch discards the prefix collected so far; a partly masked name is not produced.
      if (m != c)
        return n;
      prefix += c;
    }
  }
  return prefix + n;
}

// Returns the mkvpropedit arguments for one file of the chain. Both links are settled in every
// case, set or deleted, so that no link from an earlier run survives. For UIDs A, B, C, D and
// index 2 the default gives prev B and next D, option 1 next D, option 2 prev B, option 3 prev A,
// option 4 next D, option 5 prev A and next D.
QStringList HardLinkEdits(const QStringList &uids, int index, int option, bool deleteLinks) {
  const QStringList deletePrev{QStringLiteral("-d"), QStringLiteral("prev-uid")};
  const QStringList deleteNext{QStringLiteral("-d"), QStringLiteral("next-uid")};
  auto setPrev = [](const QString &uid) { return QStringList{QStringLiteral("-s"), "prev-uid=" + uid}; };
  auto setNext = [](const QString &uid) { return QStringList{QStringLiteral("-s"), "next-uid=" + uid}; };
  const int n = int(uids.size());
  // An index outside the list is treated like a request to delete: the file has no neighbours to
  // name.
  if (deleteLinks || n == 0 || index < 0 || index >= n)
    return deletePrev + deleteNext;
  const bool first = index == 0;
  const bool last = index == n - 1;
  const QStringList prev = first ? deletePrev : setPrev(uids[index - 1]);
  const QStringList next = last ? deleteNext : setNext(uids[index + 1]);
  const QString f = uids.first();
  const QString l = uids.last();
  switch (option) {
    case 1:
      return deletePrev + next;
    case 2:
      return prev + deleteNext;
    case 3:
      // The first file cannot name itself as its predecessor. A list of one file ends here too and
      // gets both links deleted.
      if (first)
        return deletePrev + deleteNext;
      if (last)
        return deleteNext + setPrev(f);
      return setPrev(f) + deleteNext;
    case 4:
      // The last file would otherwise link to itself as its own successor.
      if (last)
        return deleteNext + deletePrev;
      return deletePrev + setNext(l);
    case 5:
      if (first)
        return deletePrev + deleteNext;
      if (last)
        return deleteNext + deletePrev;
      return setPrev(f) + setNext(l);
    default:
      return prev + next;
  }
}

// ---- TMatroskaLinking ---------------------------------------------------------------------------

TMatroskaLinking::TMatroskaLinking(int linkingMode) : LinkingMode(linkingMode), ReadOptions(MenuSettings()) {}

TMatroskaLinking::~TMatroskaLinking() = default;

// m_stop is set before the lock is taken. A tool about to start then either sees the flag in
// runTool or is already registered in m_active and is stopped here, so no run slips between the
// two.
void TMatroskaLinking::RequestStop() {
  m_stop = true;
  std::lock_guard lock(m_activeMutex);
  if (m_active)
    m_active->RequestStop();
}

// Chapter names and title tags need some language, so an empty setting falls back to "en".
QString TMatroskaLinking::lngTag() const {
  return ReadOptions.LngIETF_Chaps_Tags.isEmpty() ? QStringLiteral("en") : ReadOptions.LngIETF_Chaps_Tags;
}

// Runs one tool call while RequestStop can reach it. False means that the operation failed or that
// a stop came before it started; callers look at m_stop to tell the two apart.
bool TMatroskaLinking::runTool(TMTX &mtx, const std::function<bool(TMTX &)> &operation) {
  {
    std::lock_guard lock(m_activeMutex);
    if (m_stop)
      return false;
    m_active = &mtx;
  }
  // The mutex is not held while the tool works, otherwise RequestStop would wait for the end of
  // the very run it is meant to stop.
  const bool result = operation(mtx);
  std::lock_guard lock(m_activeMutex);
  // The tool object belongs to the caller and is usually a local there, so the pointer must not
  // stay behind.
  m_active = nullptr;
  return result;
}

// Gives true only when at least two files were read. The names are gathered and sorted first,
// since the reading order becomes the order of Files.
bool TMatroskaLinking::ReadFolder(const QString &folder, bool ownReader) {
  Folder = withSlash(folder);
  FileNames.clear();
  // The patterns are wider than the wanted extensions and isLinkableFile narrows them. Hidden and
  // system entries are asked for explicitly, because QDir leaves them out otherwise. Sorting here
  // would be wasted, as sortPaths follows.
  const QFileInfoList entries =
      QDir(Folder).entryInfoList({QStringLiteral("*.mk*"), QStringLiteral("*.MK*")},
                                 QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
  for (const QFileInfo &entry : entries) {
    if (m_stop)
      return false;
    if (isLinkableFile(entry.fileName()) && !FileNames.contains(entry.absoluteFilePath()))
      FileNames << entry.absoluteFilePath();
  }
  if (FileNames.size() < 2)
    return false;
  sortPaths(FileNames);
  const bool read = ownReader ? ReadFilesWithParser() : ReadFilesWithMKVToolNix();
  // The count is taken again after reading, because files that the reader does not accept are left
  // out of Files.
  return read && Files.Count() > 1;
}

bool TMatroskaLinking::ReadFileList(QStringList paths, bool ownReader) {
  if (paths.isEmpty())
    return false;
  sortPaths(paths);
  // Sorting came first, so the folder is that of the first path in link order, even when the paths
  // come from several folders. The main play file and the work files go there.
  Folder = withSlash(QFileInfo(paths.first()).absolutePath());
  FileNames.clear();
  for (const QString &path : paths)
    if (isLinkableFile(path))
      FileNames << QFileInfo(path).absoluteFilePath();
  // A single linkable file is still read into Files, but the result is then false, as linking
  // needs two.
  if (FileNames.isEmpty())
    return false;
  const bool read = ownReader ? ReadFilesWithParser() : ReadFilesWithMKVToolNix();
  return read && Files.Count() > 1;
}

// Notes why a file cannot be linked and lets the reader go on to the next one. This way one pass
// collects the reasons for all such files, and m_unlinkableRead makes the reading fail at its end.
bool TMatroskaLinking::linkable(const QString &path, const QString &segmentUid) {
  const QString refused = SegmentUidOfFileRefused(path, segmentUid);
  if (refused.isEmpty())
    return true;
  ErrorText += refused + QStringLiteral("\n\n");
  m_unlinkableRead = true;
  return false;
}

// Asks the parser only for what the linking mode needs. An exception is noted in ErrorText and
// costs just the file it came from; a stop or an unlinkable file makes the whole reading return
// false.
bool TMatroskaLinking::ReadFilesWithParser() {
  ErrorText.clear();
  m_unlinkableRead = false;
  int flags = mpSegmentUID;
  if (LinkingMode != lmHard) {
    flags |= mpDuration | mpChapters;
    if (LinkingMode == lmMediumMenu)
      flags |= mpTags;
    // Statistics tags are found by the UID of the video track, so the tracks are needed besides
    // the tags, and the video start is needed to turn a duration into an end time.
    if (ReadOptions.VidTimes_StatsTags)
      flags |= mpTags | mpTracks | mpVideoStart;
    if (ReadOptions.VidTimes_Clusters)
      flags |= mpTracks | mpVideoTimes;
  }
  for (const QString &path : FileNames) {
    if (m_stop)
      return false;
    try {
      if (!readOneFileWithParser(path, flags))
        return false;
    } catch (const std::exception &e) {
      ErrorText += path + u'\n' + QString::fromUtf8(e.what()) + QStringLiteral("\n\n");
    } catch (...) {
      ErrorText += path + u'\n' + GetDlgText(Dlg::UnknownError) + QStringLiteral("\n\n");
    }
  }
  return !m_stop && !m_unlinkableRead;
}

// False only when the reading was stopped.
bool TMatroskaLinking::readOneFileWithParser(const QString &path, int flags) {
  TMatroska_Parser parser(path, flags);
  if (!parser.SegmentFound || !parser.InfoFound)
    return true;  // not a Matroska file the reader accepts
  auto file = std::make_unique<TMKFileData>();
  file->Path = path;
  file->Name = QFileInfo(path).fileName();
  // Upper case gives the parser's UIDs one spelling wherever they are stored or written.
  file->SegmentUID = parser.SegmentUID.toUpper();
  // Returns true although the file is left out: false would end the loop over the remaining files.
  if (!linkable(path, file->SegmentUID))
    return true;
  if (LinkingMode != lmHard) {
    file->Duration = timeText(parser.Duration > 0 ? parser.Duration : 0);
    if (parser.ChaptersFound) {
      parser.ReadChapters(file->Chapters, false);
      // A chapter set without editions is dropped, so that the file counts as one without chapters
      // further on.
      if (file->Chapters && file->Chapters->Count() == 0)
        file->Chapters.reset();
    }
    const bool hasVideo = !parser.VideoTrackUID.isEmpty();
    if (ReadOptions.VidTimes_StatsTags && hasVideo && parser.TagsFound) {
      parser.ReadTags(file->Tags, false);
      QString duration;
      if (file->Tags && file->Tags->GetTrackDuration(parser.VideoTrackUID, duration)) {
        // A DURATION that is not a time would give chapters without an end: such a file keeps
        // its video times unknown.
        if (const auto ns = ParseTimeText(duration)) {
          int64_t start = 0;
          if (parser.ReadVideoTimes(true) && parser.FirstVideoTime > 0)
            start = parser.FirstVideoTime;
          file->VideoStart = timeText(start);
          // The tag holds a length, not an end. A video starting at 0.08 s with a duration of 60 s
          // ends at 60.08 s.
          file->VideoEnd = timeText(*ns + start);
          file->VideoTimesKnown = true;
        }
      }
    }
    // Scanning the clusters goes through the file, so it is done only when the statistics tags
    // gave no times.
    if (ReadOptions.VidTimes_Clusters && !file->VideoTimesKnown && hasVideo) {
      parser.OnCluster = [this](int count, bool &abort) {
        // Progress is reported with the current stop state, which the callback may change. m_stop
        // is read again afterwards because RequestStop may have come during the callback.
        bool stop = m_stop;
        if (OnClusterProgress)
          OnClusterProgress(count, stop);
        abort = stop || m_stop;
      };
      bool stop = m_stop;
      if (OnFileStart)
        OnFileStart(file->Name, stop);
      if (stop || m_stop)
        return false;
      const bool scanned = parser.ReadVideoTimes(false);
      // A scan that was stopped has only partial times, so the file is given up before it reaches
      // Files.
      if (m_stop)
        return false;
      // Both times must be there; with one missing the file keeps its times unknown and the
      // container duration is used instead.
      if (scanned && parser.FirstVideoTime >= 0 && parser.LastVideoEnd >= 0) {
        file->VideoStart = timeText(parser.FirstVideoTime);
        file->VideoEnd = timeText(parser.LastVideoEnd);
        file->VideoTimesKnown = true;
      }
    }
    if (LinkingMode == lmMediumMenu) {
      // Must come before BuildEditionInfo: a file without chapters gets its one edition here,
      // which then shows up in the list. The tags may have been read already for the video
      // duration.
      PrepareFileChapters(*file);
      if (!file->Tags && parser.TagsFound)
        parser.ReadTags(file->Tags, false);
      file->BuildEditionInfo();
    }
  }
  Files.Add(std::move(file));
  return true;
}

bool TMatroskaLinking::ReadFilesWithMKVToolNix() {
  ErrorText.clear();
  m_unlinkableRead = false;
  int mode = 2;
  if (LinkingMode == lmMediumMenu || (LinkingMode == lmMediumSimple && ReadOptions.VidTimes_StatsTags))
    mode = 0;
  // The menu needs the tags for the edition titles, the other modes only for the video times.
  const bool tags = LinkingMode == lmMediumMenu || ReadOptions.VidTimes_StatsTags;
  for (const QString &path : FileNames) {
    if (m_stop)
      return false;
    try {
      // The result is not needed here: a stop is seen through m_stop, and a file that could not be
      // identified is simply absent from Files.
      readOneFileWithMKVToolNix(path, mode, tags);
    } catch (const std::exception &e) {
      ErrorText += path + u'\n' + QString::fromUtf8(e.what()) + QStringLiteral("\n\n");
    }
  }
  return !m_stop && !m_unlinkableRead;
}

bool TMatroskaLinking::readOneFileWithMKVToolNix(const QString &path, int identifyMode, bool tags) {
  TMTX identify;
  if (!runTool(identify, [&](TMTX &mtx) { return mtx.IdentifyWithMode(path, identifyMode); }) || m_stop)
    return false;
  auto file = std::make_unique<TMKFileData>();
  file->Path = path;
  file->Name = QFileInfo(path).fileName();
  file->SegmentUID = identify.Identification.Container.SegmentUID;
  if (!linkable(path, file->SegmentUID))
    return true;
  if (LinkingMode != lmHard) {
    file->Duration = timeText(identify.Identification.Duration);
    TMTX extract;
    // Success is judged by the XML the tool delivers, as a file without chapters or tags is
    // nothing unusual.
    runTool(extract, [&](TMTX &mtx) { return mtx.ExtractChaptersTags(path, {}, tags, true); });
    if (m_stop)
      return false;
    if (extract.ChaptersXML) {
      file->Chapters = std::make_unique<TMkChapters>();
      // LoadFromXML returns an error text. A set that failed to load or has no edition is dropped
      // rather than kept half filled.
      if (!file->Chapters->LoadFromXML(*extract.ChaptersXML, false, false).isEmpty() ||
          file->Chapters->Count() == 0)
        file->Chapters.reset();
    }
    if (tags && extract.TagsXML) {
      file->Tags = std::make_unique<TMkTags>();
      QString error;
      file->Tags->LoadFromXML(path, false, error, extract.TagsXML.get());
      if (!error.isEmpty())
        file->Tags.reset();
    }
    const TFirstVideoData &video = identify.FirstVideo;
    QString duration;
    // An empty UID or "0" names no track, so no duration could be matched to it.
    if (ReadOptions.VidTimes_StatsTags && file->Tags && !video.UID.isEmpty() && video.UID != u"0" &&
        file->Tags->GetTrackDuration(video.UID, duration)) {
      if (const auto ns = ParseTimeText(duration)) {
        // A video that starts before zero is taken to start at 0, which keeps its end equal to the
        // duration.
        const int64_t start = std::max<int64_t>(video.MinimumTimestamp, 0);
        file->VideoStart = timeText(start);
        file->VideoEnd = timeText(*ns + start);
        file->VideoTimesKnown = true;
      }
    }
    if (LinkingMode == lmMediumMenu) {
      PrepareFileChapters(*file);
      file->BuildEditionInfo();
    }
  }
  Files.Add(std::move(file));
  return true;
}

// Brings a file's chapters into the state linking needs. Existing editions that are not ordered
// get complete end times and the ordered flag; a file without chapters gets one edition with one
// chapter over the whole video. Calling it again changes nothing, because the editions are ordered
// by then, so each build may call it.
void TMatroskaLinking::PrepareFileChapters(TMKFileData &file) const {
  if (file.Chapters && file.Chapters->Count() > 0) {
    // The simple linking uses only the first edition of a file, so the others stay untouched
    // there.
    const int last = LinkingMode == lmMediumMenu ? file.Chapters->Count() : 1;
    for (int i = 0; i < last; ++i) {
      TEditionEntry *edition = file.Chapters->GetEdition(i);
      if (!edition || edition->EditionFlagOrdered)
        continue;
      // The edition's duration becomes the end of its last top-level chapter. The measured end of
      // the video is preferred, since the container may last longer because of other tracks.
      edition->SetDurationNs(timeNs(file.VideoTimesKnown ? file.VideoEnd : file.Duration));
      fillOrderedEndTimes(edition->Chapters, edition->DurationNs);
      edition->EditionFlagOrdered = true;
    }
    return;
  }
  if (!file.Chapters)
    file.Chapters = std::make_unique<TMkChapters>();
  file.Chapters->AddEdition(0, true, false, false, 0);
  const int64_t start = file.VideoTimesKnown ? timeNs(file.VideoStart) : 0;
  const int64_t end = timeNs(file.VideoTimesKnown ? file.VideoEnd : file.Duration);
  if (TChapterAtom *atom = file.Chapters->AddChapter({0, 0}, 0, start, end, true, false)) {
    atom->SetStartNs(start);
    atom->SetEndNs(end);
    atom->InsertDisplay(0, file.Name, lngTag());
  }
}

// ---- Hard linking and the main play file ------------------------------------------------------

std::vector<TMatroskaWrite> TMatroskaLinking::HardLinkWrites(bool deleteLinks) const {
  // Collects the UIDs of all files first, because the edits of one file name other files. Nothing
  // is run here; path and edits are copied into each write, so the writes stay usable after Files
  // changes.
  QStringList uids;
  for (const TMKFileData *file : Files) uids << file->SegmentUID;
  const int option = MenuSettings().HardLinkingOption;
  std::vector<TMatroskaWrite> writes;
  for (int i = 0; i < Files.Count(); ++i) {
    const QString path = QFileInfo(Files[i]->Path).absoluteFilePath();
    const QStringList edits = HardLinkEdits(uids, i, option, deleteLinks);
    writes.push_back({path,
                      [path, edits](TMTX &mtx) {
                        mtx.Arguments << path << edits;
                        return mtx.RunPropEdit();
                      },
                      kLinkGrowth,
                      true,
                      false,
                      // The links live in the segment information: chapters and tags stay.
                      {{TWrittenPart::LeftAlone, {}}, {TWrittenPart::LeftAlone, {}}}});
  }
  return writes;
}

// Runs the writes one after the other and goes on after a failure, so ErrorText may hold the
// reasons of several files while the rest are linked.
bool TMatroskaLinking::SetHardLinks(bool deleteLinks) {
  ErrorText.clear();
  for (const TMatroskaWrite &write : HardLinkWrites(deleteLinks)) {
    TMTX mtx;
    if (!write.Run(mtx))
      ErrorText += write.File + u'\n' + mtx.ErrorText + QStringLiteral("\n\n");
  }
  return ErrorText.isEmpty();
}

namespace {
// A readable reason for a failed run, also when the program gave none.
QString runFailure(const TMTX &mtx) {
  if (!mtx.ErrorText.isEmpty())
    return mtx.ErrorText;
  if (mtx.ErrorCode == TMTX::ErrMKVpropeditMissing)
    return GetDlgText(Dlg::MkvpropeditNotFound);
  return GetDlgText(Dlg::MkvpropeditFailed);
}

// mkvmerge making a main play file from `source`: a new file, nothing of the user's to keep, but a
// stopped or failed run leaves no cut-off file under the name (and an earlier file of that name
// comes back) once `made` is settled.
TMatroskaWrite mainPlayFileWrite(const QString &source, const std::shared_ptr<TNewMainPlayFile> &made,
                                 const QString &uid) {
  return TMatroskaWrite{made->File(),
                        [made, source, uid](TMTX &mtx) {
                          // Begin has to precede the tool: it records whether a file of that name
                          // existed, which could not be told once mkvmerge has written.
                          made->Begin();
                          const QString &output = made->File();
                          const bool created = mtx.CreateStubFile(source, output, uid);
                          // The tool may fail without a word, and an empty text would leave the
                          // user without a reason.
                          if (!created && mtx.ErrorText.isEmpty())
                            mtx.ErrorText = GetDlgText(Dlg::MkvmergeCouldNotMake).arg(output);
                          return created;
                        },
                        0, false};
}
}  // namespace

// Prepares the making of a main play file without running anything: the write to run, the data
// that describes the result, and the guard that the caller must settle with Keep or Remove after
// the run.
bool TMatroskaLinking::PrepareMainPlayFile(int index, TMatroskaWrite &write,
                                           std::unique_ptr<TMKFileData> &made,
                                           std::shared_ptr<TNewMainPlayFile> &guard) {
  ErrorText.clear();
  const TMKFileData *source = Files.Get(index);
  if (!source) {
    ErrorText = GetDlgText(Dlg::NoSourceForMainPlayFile);
    return false;
  }
  const TMenuSettings &settings = MenuSettings();
  const int dot = source->Name.lastIndexOf(u'.');
  // The extension keeps its dot and comes from the source file, so a source "a.mka" leads to a
  // main play file ending in ".mka".
  const QString extension = dot > 0 ? source->Name.mid(dot) : QString();
  const QString mainName = MainPlayFileName(source->Name, settings.MainMkFile_NameOption,
                                            settings.MainMkFile_Name, settings.MainMkFile_NameMask);
  const QString output = Folder + mainName + extension;
  // mkvmerge would replace the file: never one of the files being linked.
  for (const TMKFileData *file : Files) {
    if (QFileInfo(file->Path).absoluteFilePath() == QFileInfo(output).absoluteFilePath()) {
      ErrorText = GetDlgText(Dlg::MainPlayFileWouldReplaceLinked).arg(file->Path);
      return false;
    }
  }
  // The UID is chosen before the file exists, so that chapters can be built and the file described
  // with the same UID that mkvmerge is then told to write.
  const QString uid = newSegmentUID();
  guard = std::make_shared<TNewMainPlayFile>(output);
  write = mainPlayFileWrite(source->Path, guard, uid);
  made = std::make_unique<TMKFileData>();
  // Name is stored without extension here, unlike the names of the files read, because the names
  // of the work files are built from it.
  made->Name = mainName;
  made->Path = output;
  made->SegmentUID = uid;
  return true;
}

// Plans a main play file from the first file without making it. Write and guard are dropped;
// PrepareApplyWrites makes new ones from the remembered source and the UID kept in MainFile.
bool TMatroskaLinking::prepareNewMainPlayFile() {
  TMatroskaWrite unused;
  std::unique_ptr<TMKFileData> made;
  std::shared_ptr<TNewMainPlayFile> unusedGuard;
  if (!PrepareMainPlayFile(0, unused, made, unusedGuard))
    return false;
  m_newMainFileSource = Files[0]->Path;
  MainFile = std::move(made);
  return true;
}

bool TMatroskaLinking::CreateMainPlayFile(int index) {
  TMatroskaWrite write;
  std::unique_ptr<TMKFileData> made;
  std::shared_ptr<TNewMainPlayFile> guard;
  if (!PrepareMainPlayFile(index, write, made, guard))
    return false;
  TMTX mtx;
  if (!write.Run(mtx)) {
    // The guard clears away a partly written file, and MainFile still describes whatever it did
    // before.
    guard->Remove();
    ErrorText = mtx.ErrorText;
    return false;
  }
  guard->Keep();
  // A successful run can leave a message too, which is passed on without changing the result.
  if (!mtx.ErrorText.isEmpty())
    ErrorText = mtx.ErrorText;
  MainFile = std::move(made);
  return true;
}

// ---- Medium linking -----------------------------------------------------------------------------

void TMatroskaLinking::addTitleTag(const QString &editionUID, const QString &title) {
  if (!MainFile->Tags)
    MainFile->Tags = std::make_unique<TMkTags>();
  TTagsClass *group = MainFile->Tags->GetTags(0);
  if (!group)
    group = MainFile->Tags->InsertTags(0);
  // Appended at the end, so the tags of several editions follow the order in which the editions
  // were made.
  TTagClass *tag = group->InsertTag(group->Count());
  TTargetsClass *targets = tag->GetTargets();
  // In Matroska tags level 50 is the one of a movie or episode; the edition UID below narrows the
  // title to one edition.
  targets->TargetTypeValue = QStringLiteral("50");
  targets->TargetType = QStringLiteral("MOVIE");
  targets->InsertTarget(0, tkEditionUID, editionUID);
  TSimpleTagClass *simple = tag->InsertSimpleTag(1);
  simple->Name = QStringLiteral("TITLE");
  simple->Value = title;
  simple->IsString = true;
  simple->LanguageIETF = lngTag();
  simple->DefaultLanguage = true;
}

void TMatroskaLinking::placeChapter(TEditionEntry *edition, std::unique_ptr<TChapterAtom> atom, int j,
                                    const QString &displayText) const {
  TChapterAtom *placed = edition->Chapters.Add(std::move(atom));
  if (MenuSettings().ChapStructureOption != 1)
    return;
  // The chapter gets a copy of itself as child. The copy is taken before the flag and the name
  // change, so the child keeps its own name and state while the parent takes the file's. For a
  // file with three chapters that makes three parents of the same name, of which only the first is
  // visible.
  placed->Chapters.Add(placed->Clone());
  placed->ChapterFlagHidden = j > 0;
  if (TChapterDisplay *display = placed->GetDisplay(0))
    display->ChapterString = displayText;
  placed->Name = displayText;
}

bool TMatroskaLinking::BuildSimpleLinking() {
  ErrorText.clear();
  if (Files.IsEmpty()) {
    ErrorText = GetDlgText(Dlg::NoMatroskaFilesToLink);
    return false;
  }
  // Only a plan is made when there is no main play file yet; one that exists already is reused and
  // just gets new chapters.
  if (!MainFile && !prepareNewMainPlayFile())
    return false;
  ErrorText.clear();
  const int option = MenuSettings().SimpleChapOption;
  MainFile->Chapters = std::make_unique<TMkChapters>();
  // Title tags are made by option 3 only; a build with another option must not keep those of
  // an earlier build.
  MainFile->Tags.reset();
  TMkChapters &chapters = *MainFile->Chapters;
  TEditionEntry *e0 = chapters.AddEdition(0, true, false, false, 0);
  // These options give one chapter per file, spanning its video. The segment UID is what makes a
  // player fetch that span from the other file.
  if (option == 0 || option == 1) {
    for (const TMKFileData *file : Files) {
      const int64_t start = file->VideoTimesKnown ? timeNs(file->VideoStart) : 0;
      const int64_t end = timeNs(file->VideoTimesKnown ? file->VideoEnd : file->Duration);
      TChapterAtom *atom = chapters.AddChapter({0, e0->Chapters.Count()}, 0, start, end, true, option == 0);
      atom->SetStartNs(start);
      atom->SetEndNs(end);
      atom->InsertDisplay(0, file->Name, lngTag());
      atom->ChapterSegmentUID = file->SegmentUID;
    }
    chapters.Renumber();
    return true;
  }
  // Option 3 adds an edition per file behind the joint one, and titles tell these editions apart.
  if (option == 3)
    addTitleTag(e0->EditionUID, MainFile->Name);
  for (int i = 0; i < Files.Count(); ++i) {
    TMKFileData *file = Files[i];
    PrepareFileChapters(*file);
    const TEditionEntry *source = file->Chapters ? file->Chapters->GetEdition(0) : nullptr;
    if (!source)
      continue;
    TEditionEntry *ei = nullptr;
    if (option == 3) {
      ei = chapters.AddEdition(i + 1, true, false, false, 0);
      addTitleTag(ei->EditionUID, file->Name);
    }
    for (int j = 0; j < source->Chapters.Count(); ++j) {
      std::unique_ptr<TChapterAtom> c = source->Chapters[j]->Clone();
      // Each copied chapter points to the file it came from, replacing a segment UID it may have
      // had.
      c->ChapterSegmentUID = file->SegmentUID;
      c->ChapterFlagEnabled = true;
      // A chapter without a name gets its number within the file, counted from 1.
      if (c->Displays.IsEmpty())
        c->InsertDisplay(0, QString::number(j + 1), lngTag());
      // This copy must be taken before c is moved away below. It keeps the plain chapter, without
      // the parent level placeChapter may add.
      if (ei)
        ei->Chapters.Add(c->Clone());
      placeChapter(e0, std::move(c), j, file->Name);
    }
  }
  chapters.Renumber();
  return true;
}

TMenuEdition *TMatroskaLinking::AddMenuEdition(int fileIndex, int fileEditionIndex) {
  TMKFileData *file = Files.Get(fileIndex);
  if (!file)
    return nullptr;
  auto edition = std::make_unique<TMenuEdition>();
  edition->Name = EditionName.isEmpty() ? file->BaseName() : EditionName;
  edition->AddFile(file, fileEditionIndex);
  return MenuEditions.Add(std::move(edition));
}

// Task 0 gathers all files from firstFile on in one menu edition, task 1 makes one edition per
// file, and any other task makes one per file that lists all the editions of that file. Returns
// how many menu editions were added.
int TMatroskaLinking::RunAutoTask(int task, int requestedEdition, bool descending, int firstFile) {
  const int before = MenuEditions.Count();
  // A negative request means the file's own default edition. A file that lacks the requested
  // edition takes part with its first one.
  auto chosen = [requestedEdition](const TMKFileData *file) {
    if (requestedEdition < 0)
      return std::max(file->DefaultEdition, 0);
    return file->EditionCount() > requestedEdition ? requestedEdition : 0;
  };
  firstFile = std::max(firstFile, 0);
  if (task == 0) {
    TMenuEdition *edition = nullptr;
    for (int i = firstFile; i < Files.Count(); ++i) {
      if (!edition)
        edition = AddMenuEdition(i, chosen(Files[i]));
      else
        edition->AddFile(Files[i], chosen(Files[i]));
    }
  } else {
    const QString keptName = EditionName;
    // With the common name cleared, AddMenuEdition names each edition after its file; the name is
    // put back at the end.
    EditionName.clear();
    for (int i = firstFile; i < Files.Count(); ++i) {
      TMKFileData *file = Files[i];
      if (task == 1) {
        AddMenuEdition(i, chosen(file));
        continue;
      }
      const int count = std::max(file->EditionCount(), 1);
      TMenuEdition *edition = AddMenuEdition(i, descending ? count - 1 : 0);
      // For three editions in descending order the first entry is 2 and the loop adds 1 and 0.
      for (int k = 1; k < count; ++k) edition->AddFile(file, descending ? count - 1 - k : k);
    }
    EditionName = keptName;
  }
  return MenuEditions.Count() - before;
}

bool TMatroskaLinking::DeleteMenuEdition(int index) {
  if (!MenuEditions.IsValidIndex(index))
    return false;
  MenuEditions.Delete(index);
  // Keeps the default on the same edition: with default 2, deleting 0 moves it to 1 and deleting 3
  // leaves it. Deleting the default itself falls back to the first.
  if (index == DefaultEditionIndex)
    DefaultEditionIndex = 0;
  else if (index < DefaultEditionIndex)
    --DefaultEditionIndex;
  return true;
}

// Looks for the first attachment with the menu's description and gives its UID. A null `content`
// only asks whether there is one; otherwise the bytes are read as well, and false can then also
// mean that the reading failed, with `uid` already set.
bool TMatroskaLinking::findConfigAttachment(const QString &path, uint64_t &uid, QByteArray *content) {
  uid = 0;
  TMatroska_Parser parser(path, mpAttachments | mpAttachmentsNoData);
  if (!parser.SegmentFound)
    return false;
  for (int i = 0; i < parser.AttachmentCount(); ++i) {
    const TAttachment *attachment = parser.GetAttachment(i);
    if (attachment->Description != MenuConfigDescription)
      continue;
    uid = attachment->FileUID;
    if (!content)
      return true;
    const EBMLElement &data = attachment->FileDataElement;
    // The size comes from the file, so it is checked before a buffer of that size is requested.
    if (data.Size > kMaxMenuConfigBytes) {
      ErrorText =
          GetDlgText(Dlg::MenuConfigTooLargeAttached).arg(path).arg(data.Size).arg(kMaxMenuConfigBytes);
      return false;
    }
    QFile file(path);
    if (data.Size <= 0 || !file.open(QIODevice::ReadOnly) || !file.seek(data.DataStart))
      return false;
    *content = file.read(data.Size);
    // Fewer bytes than announced means a cut-off file, and a partial configuration is not passed
    // on as a whole one.
    return content->size() == data.Size;
  }
  return false;
}

bool TMatroskaLinking::BuildMenu() {
  ErrorText.clear();
  if (MenuEditions.IsEmpty())
    return false;
  // An edition repeated 0 times would have no chapters, and mkvpropedit refuses such a file.
  for (const TMenuEdition *edition : MenuEditions) {
    if (edition->RepeatCount < 1) {
      ErrorText = GetDlgText(Dlg::MenuEditionRepeatedZeroTimes).arg(edition->Name);
      return false;
    }
  }
  if (!MainFile) {
    if (!prepareNewMainPlayFile())
      return false;
    ErrorText.clear();
  }
  // Whether the main play file already carries a configuration decides between adding one and
  // replacing it (a main play file made with the page's button has none yet).
  uint64_t uid = 0;
  const bool attached = findConfigAttachment(MainFile->Path, uid, nullptr);
  AttachmentEdit = TMTXAttachment{};
  AttachmentEdit.Description = MenuConfigDescription;
  AttachmentEdit.FileName = Folder + MainFile->Name + MenuConfigExtension;
  if (attached) {
    AttachmentEdit.Kind = TMTXAttachment::ReplaceByUID;
    AttachmentEdit.UID = uid;
  } else {
    AttachmentEdit.Kind = TMTXAttachment::Add;
  }
  AttachmentPrepared = true;

  MainFile->Chapters = std::make_unique<TMkChapters>();
  MainFile->Tags = std::make_unique<TMkTags>();
  MainFile->Tags->InsertTags(0);
  TMkChapters &chapters = *MainFile->Chapters;
  for (int k = 0; k < MenuEditions.Count(); ++k) {
    const TMenuEdition *menu = MenuEditions[k];
    TEditionEntry *ek = chapters.AddEdition(k, true, false, k == DefaultEditionIndex, 0);
    if (!menu->Name.isEmpty())
      ek->AddDisplay(menu->Name, lngTag());
    addTitleTag(ek->EditionUID, menu->Name);
    // When two or more entries all play the same file, its base name alone would repeat, so the
    // edition title is added: "Film" becomes "Film {Extended}".
    bool oneFile = menu->Count() >= 2;
    for (const TMenuFile *entry : *menu) oneFile = oneFile && entry->FileData == menu->First()->FileData;
    for (int r = 0; r < menu->RepeatCount; ++r) {
      for (const TMenuFile *entry : *menu) {
        const TMKFileData *file = entry->FileData;
        const TEditionEntry *source =
            file && file->Chapters ? file->Chapters->GetEdition(entry->EditionIndex) : nullptr;
        if (!source)
          continue;  // an entry naming an edition its file does not have plays nothing
        QString text = file->BaseName();
        if (oneFile && entry->EditionIndex < int(file->EditionInfo.size()))
          text += QStringLiteral(" {") + file->EditionInfo[size_t(entry->EditionIndex)].Title + u'}';
        for (int j = 0; j < source->Chapters.Count(); ++j) {
          std::unique_ptr<TChapterAtom> c = source->Chapters[j]->Clone();
          // A chapter that already points to another segment keeps doing so; only the file's own
          // chapters get its UID.
          if (c->ChapterSegmentUID.isEmpty())
            c->ChapterSegmentUID = file->SegmentUID;
          c->ChapterFlagEnabled = true;
          if (c->Displays.IsEmpty())
            c->InsertDisplay(0, QString::number(j + 1), lngTag());
          placeChapter(ek, std::move(c), j, text);
        }
      }
    }
  }
  // Runs once at the end, after all editions and repeats are in place.
  chapters.Renumber();
  return true;
}

// Predicts the files an apply would write. Without a main play file the name is derived just as
// PrepareMainPlayFile does it. The endings must match those used in PrepareApply.
QStringList TMatroskaLinking::ApplyWorkFiles() const {
  QString mainName;
  if (MainFile) {
    mainName = MainFile->Name;
  } else if (const TMKFileData *source = Files.Get(0)) {
    const TMenuSettings &settings = MenuSettings();
    mainName = MainPlayFileName(source->Name, settings.MainMkFile_NameOption, settings.MainMkFile_Name,
                                settings.MainMkFile_NameMask);
  }
  if (mainName.isEmpty())
    return {};
  // Only the menu and the simple linking's title-tag option give the main play file tags.
  const bool tags = LinkingMode == lmMediumMenu || MenuSettings().SimpleChapOption == 3;
  QStringList files{Folder + mainName + QStringLiteral("_chapters.xml")};
  if (tags)
    files << Folder + mainName + QStringLiteral("_tags.xml");
  if (LinkingMode == lmMediumMenu)
    files << Folder + mainName + MenuConfigExtension;
  return files;
}

// Saves the XML files first and prepares the write only when both succeeded. An empty error text
// is the sign of success throughout, and a file is noted as the program's own only after it was
// saved.
bool TMatroskaLinking::PrepareApply(TMatroskaWrite &write) {
  ErrorText.clear();
  if (!MainFile || !MainFile->Chapters) {
    ErrorText = GetDlgText(Dlg::NoMainPlayFileWithChapters);
    return false;
  }
  const QString base = Folder + MainFile->Name + u'_';
  const QString chaptersFile = base + QStringLiteral("chapters.xml");
  QString error = MainFile->Chapters->SaveToXML(chaptersFile, false);
  if (error.isEmpty())
    NoteOwnWrittenFile(chaptersFile);
  QString tagsFile;
  if (error.isEmpty() && MainFile->Tags) {
    tagsFile = base + QStringLiteral("tags.xml");
    MainFile->Tags->SaveToXML(tagsFile, error);
    if (error.isEmpty())
      NoteOwnWrittenFile(tagsFile);
  }
  if (!error.isEmpty()) {
    ErrorText = error;
    return false;
  }
  if (LinkingMode == lmMediumMenu) {
    WriteMenuConfig();
    write = PropEditWrite(MainFile->Path, chaptersFile, tagsFile, TMTXAttachments{AttachmentEdit});
  } else {
    // Without tags of its own the main play file loses those of an earlier build.
    write = PropEditWrite(MainFile->Path, chaptersFile, tagsFile.isEmpty() ? MTXRemoveElement : tagsFile);
  }
  return true;
}

// On failure both outputs are left empty, so a caller cannot run writes of an earlier call.
bool TMatroskaLinking::PrepareApplyWrites(std::vector<TMatroskaWrite> &writes,
                                          std::shared_ptr<TNewMainPlayFile> &made) {
  writes.clear();
  made.reset();
  TMatroskaWrite apply;
  if (!PrepareApply(apply))
    return false;
  if (MainFileIsNew()) {
    made = std::make_shared<TNewMainPlayFile>(MainFile->Path);
    // Making the file comes before applying to it, and the planned UID is handed on so that the
    // file matches its description in MainFile.
    writes.push_back(mainPlayFileWrite(m_newMainFileSource, made, MainFile->SegmentUID));
    // The file is the run's own until the run has ended: nothing of the user's to keep.
    apply.Guarded = false;
  }
  writes.push_back(std::move(apply));
  return true;
}

// Call this once the writes have run. Clearing the source ends the planned state; if the file was
// not kept, its description goes too and the next build plans another with a fresh UID.
void TMatroskaLinking::NewMainPlayFileEnded(bool kept) {
  if (!MainFileIsNew())
    return;
  m_newMainFileSource.clear();
  if (!kept)
    MainFile.reset();
}

bool TMatroskaLinking::SaveAndApply() {
  std::vector<TMatroskaWrite> writes;
  std::shared_ptr<TNewMainPlayFile> made;
  if (!PrepareApplyWrites(writes, made))
    return false;
  // A menu configuration that could not be written is reported with the run's outcome.
  const QString configError = ErrorText;
  bool applied = true;
  for (const TMatroskaWrite &write : writes) {
    TMTX mtx;
    if (!write.Run(mtx)) {
      ErrorText = configError + runFailure(mtx);
      applied = false;
      // The first failure ends the loop, because the later write edits the file the earlier one
      // should have made.
      break;
    }
  }
  // Without a newly made file there is no guard, and neither branch runs: an existing main play
  // file is not removed after a failure.
  if (made && applied)
    made->Keep();
  else if (made)
    made->Remove();
  NewMainPlayFileEnded(applied);
  return applied;
}

// ---- TNewMainPlayFile ---------------------------------------------------------------------------

TNewMainPlayFile::TNewMainPlayFile(const QString &file) : m_file(file) {}

// A run that never settled it (an exception, a job dropped unrun) counts as failed.
TNewMainPlayFile::~TNewMainPlayFile() = default;

void TNewMainPlayFile::Begin() {
  std::lock_guard lock(m_lock);
  // A second call keeps the first record; by then the file may be the run's own and would be
  // mistaken for an earlier one.
  if (m_output)
    return;
  m_existedBefore = QFileInfo::exists(m_file);
  m_output = std::make_unique<TUnfinishedOutput>(m_file);
}

// Has no effect before Begin or after the file was settled, since there is no output to keep then.
void TNewMainPlayFile::Keep() {
  std::lock_guard lock(m_lock);
  if (m_output)
    m_output->Keep();
  m_output.reset();
}

TNewMainPlayFile::TEnd TNewMainPlayFile::Remove() {
  std::lock_guard lock(m_lock);
  if (!m_output)
    return TEnd::NotMade;
  const bool removed = m_output->Remove();
  m_output.reset();
  if (removed)
    return TEnd::Removed;
  // Left is reported only for a file that was not there before and still is. If one existed
  // earlier, the file found now may be that one.
  return !m_existedBefore && QFileInfo::exists(m_file) ? TEnd::Left : TEnd::NotMade;
}

}  // namespace quillon
