/*
 * Builds the model of one DVD from its title-set files and works out how several selected titles
 * merge into one Multi-Edition time line. Loading turns a path into parsed title sets, and each
 * parsed set then lists its titles and menus, which borrow their program chains and VobID lists
 * from that set. The Multi-Edition steps run on one title set in a fixed order: first the selected
 * titles are collected, then the segment map is built, then the common stream ids. Each step reads
 * what the one before it left in the title set. The mode, the ignore time and the choice of
 * demuxed VOBs come from one shared settings object.
 */
#include "services/disc/model/DvdModel.h"

#include "headless/texts/TextCatalogue.h"
#include "model/disc/DiscFolders.h"
#include "services/disc/jobs/DiscJobHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace quillon {

TDVD2mkvSettings &DVD2mkvSettings() {
  static TDVD2mkvSettings settings;
  return settings;
}

// Only the last suffix is replaced, so "empty.en.idx" gives "empty.en.sub" in the same folder. An
// empty index clears both names; without that case the second would become a path ending in a bare
// ".sub".
void SetDummySubFile(const QString &indexFile) {
  TDVD2mkvSettings &s = DVD2mkvSettings();
  s.DummySubFile = indexFile;
  const QFileInfo info(indexFile);
  s.DummySubFileSub =
      indexFile.isEmpty() ? QString() : info.dir().filePath(info.completeBaseName() + QStringLiteral(".sub"));
}

// ---- Titles and menus ---------------------------------------------------------------------------

TDataAudio *TDVDItem::FirstSelectedAudio() const {
  for (TDataTrack *track : Tracks)
    if (TDataAudio *audio = AsAudio(track); audio && audio->Selected)
      return audio;
  return nullptr;
}

TDataAudio *TDVDItem::FindAudioByTrackID(int trackID) const {
  // The comparison is on text, so a TrackID matches only in plain decimal form: 2 finds "2" but
  // not "02".
  const QString id = QString::number(trackID);
  for (TDataTrack *track : Tracks)
    if (TDataAudio *audio = AsAudio(track); audio && audio->TrackID == id)
      return audio;
  return nullptr;
}

QString TDVDItem::ChaptersCaption() const {
  return FileName.isEmpty() ? QStringLiteral("chapters.xml") : FileName;
}

// Once the text is filled, later changes to "VobDemux" or to the video track no longer affect it;
// clear SourceFiles to have it worked out again. Without a video track nothing is stored, so a
// call after the tracks are filled in still succeeds. With "VobDemux", a.vob and one further file
// b.vob give "a.vob","b.vob", quotes included.
QString TTitle_Data::GetSourceFiles() {
  if (!SourceFiles.isEmpty())
    return SourceFiles;
  const TDataVideo *video = VideoTrack();
  if (!video)
    return {};
  if (!DVD2mkvSettings().VobDemux) {
    SourceFiles = video->FileName;
    return SourceFiles;
  }
  auto quoted = [](const QString &file) { return u'"' + file + u'"'; };
  SourceFiles = quoted(video->FileName);
  for (const QString &other : video->Identification.Container.OtherFiles) SourceFiles += u',' + quoted(other);
  return SourceFiles;
}

// The title's own list moves first and acts as the index check: when it refuses, no segment title
// has been touched. The results of the segment moves are not looked at, which relies on their
// lists being parallel to this one.
bool TTitle_Data::MoveTrack(int from, int to) {
  if (!Tracks.Move(from, to))
    return false;
  for (TTitle_Data *segment : SegmentTitles) segment->Tracks.Move(from, to);
  return true;
}

// ---- Loading ------------------------------------------------------------------------------------

TDVD2mkv::TDVD2mkv(const QString &dvdPath) : DVDPath(dvdPath) {
  FindIFOs();
}

void TDVD2mkv::FindIFOs() {
  ErrorText.clear();
  const QFileInfo source(DVDPath);
  if (source.isFile()) {
    LoadIFO(source.absoluteFilePath());
    return;
  }
  if (!source.isDir())
    return;
  const QString videoTS = FindChildNoCase(source.absoluteFilePath(), QStringLiteral("VIDEO_TS"), QDir::Dirs);
  LoadFolder(videoTS.isEmpty() ? source.absoluteFilePath() : videoTS);
}

void TDVD2mkv::LoadFolder(const QString &folder) {
  // Matches names such as VTS_01_0.IFO; VIDEO_TS.IFO has no "_0" before its extension and is
  // passed over.
  static const QRegularExpression titleSetFile(QStringLiteral("^.*_0\\.IFO$"),
                                               QRegularExpression::CaseInsensitiveOption);
  const QDir dir(folder);
  const QStringList names =
      dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString &name : names)
    if (titleSetFile.match(name).hasMatch())
      LoadIFO(dir.filePath(name));
}

void TDVD2mkv::LoadIFO(const QString &fileName) {
  auto ifo = std::make_unique<TIFO_Data>(fileName);
  if (!ifo->Parse(true)) {
    const QString reason =
        ifo->ErrorText.isEmpty() ? GetDlgText(Dlg::NoTitleSetInformationFile) : ifo->ErrorText;
    ErrorText += QStringLiteral("\n\n") + fileName + u'\n' + reason;
    return;
  }
  // Parsing has to come first, because the titles and menus are drawn from the parsed program
  // chains. The list takes ownership here; a title set that failed to parse is destroyed on the
  // return above.
  IFOs.Add(std::move(ifo))->CollectTitlesAndMenus();
}

// MainTitle and SelectedTitles point into Titles and are not reset here, so after a new call they
// must be collected again before use.
void TIFO_Data::CollectTitlesAndMenus() {
  Titles.Clear();
  Menus.Clear();
  const TDisc2mkvSettings &disc = Disc2mkvSettings();
  const int64_t minimum = MinPlayDurationNs();
  const bool withCutJoin = DVD2mkvSettings().DVD2mkvMode == dvdModeBatch;
  const QString prefix = u'I' + TitleSetNumber;

  // The program chain and the VobID list are borrowed, so a title must not outlive the chains of
  // this title set. With TitleSetNumber "01", chain 3 at angle 2 gets the IDName "I01_T3_A2", and
  // without angles "I01_T3".
  auto makeTitle = [&](const TPGCTable *pgc, int number, int angle, const QStringList *vobIDs) {
    auto title = std::make_unique<TTitle_Data>();
    title->PGC = pgc;
    title->TitleNumber = number;
    title->Angle = uint8_t(angle);
    title->VobIDs = vobIDs;
    title->VobIDText = vobIDs ? vobIDs->join(u',') : QString();
    title->IDName = prefix + QStringLiteral("_T") + QString::number(number);
    if (angle > 0)
      title->IDName += QStringLiteral("_A") + QString::number(angle);
    if (withCutJoin)
      title->CutJoin = std::make_unique<TCutting_Join>();
    Titles.Add(std::move(title));
  };

  for (int i = 0; i < int(PGCs.size()); ++i) {
    const TPGCTable *pgc = PGCs[size_t(i)].get();
    // The test against zero still drops chains without a playing time when the minimum is 0.
    // Skipped chains keep their number: titles are numbered by position in PGCs, which
    // CollectSelectedTitles relies on to get back to the chain.
    if (pgc->PlaybackTime <= 0 || pgc->PlaybackTime < minimum || pgc->ProgramCount < disc.MinChapterCount)
      continue;
    if (pgc->MaxAngle <= 1) {
      makeTitle(pgc, i + 1, 0, &pgc->VobIDs);
      continue;
    }
    // Angles count from 1 in the title but from 0 in the lookup. A chain with MaxAngle 3 gives
    // three titles, and an angle without a list of its own plays the whole chain's VobIDs.
    for (int angle = 1; angle <= pgc->MaxAngle; ++angle) {
      const QStringList *vobIDs = pgc->GetAngleVobIDs(angle - 1);
      makeTitle(pgc, i + 1, angle, vobIDs ? vobIDs : &pgc->VobIDs);
    }
  }

  // Menu program chains are numbered over all language units for PgcDemux, the ones without
  // a playing time included.
  int counter = 0;
  for (int l = 0; l < int(MenuTable.Units.size()); ++l) {
    const TLanguageUnitHead *unit = MenuTable.Units[size_t(l)].get();
    for (int m = 0; m < int(unit->Menus.size()); ++m) {
      // Counted before the skip below: if unit 1 has two menus and the second has no playing time,
      // the first menu of unit 2 still gets index 3.
      ++counter;
      const TPGCTable *pgc = unit->Menus[size_t(m)].PGC.get();
      if (!pgc || pgc->PlaybackTime == 0)
        continue;
      auto menu = std::make_unique<TMenu_Data>();
      menu->PGC = pgc;
      menu->LanguageUnit = uint8_t(l + 1);
      menu->MenuNumber = m + 1;
      menu->MenuIndex = QString::number(counter);
      menu->VobIDs = &pgc->VobIDs;
      menu->VobIDText = pgc->VobIDs.join(u',');
      menu->IDName = prefix + QStringLiteral("_LU") + QString::number(l + 1) + QStringLiteral("_M") +
                     QString::number(m + 1);
      Menus.Add(std::move(menu));
    }
  }
}

// ---- Multi-Edition segment map ------------------------------------------------------------------

namespace {

// The playing time of the VobID at `index` of a title's VobIDs. An angle title plays a part of
// its program chain's VobIDs, so its VobID is looked up there by name; an ordinary title's
// list is the chain's own.
int64_t vobIDDuration(const TTitle_Data &title, int index) {
  if (!title.PGC || !title.VobIDs || index < 0 || index >= title.VobIDs->size())
    return 0;
  const std::vector<int64_t> &durations = title.PGC->VobIDDurations;
  // If the chain lists 1,2,3,4 and the angle plays 1,3, index 1 means VobID 3, whose time is at
  // position 2. A VobID the chain does not list gives -1 and so a duration of 0.
  const int at = title.Angle > 0 ? int(title.PGC->VobIDs.indexOf(title.VobIDs->at(index))) : index;
  return at >= 0 && size_t(at) < durations.size() ? durations[size_t(at)] : 0;
}

QStringList audioIDsOf(const TPGCTable *pgc) {
  QStringList ids;
  if (!pgc)
    return ids;
  for (const TAudioStreamControl &control : pgc->AudioControls)
    if (control.Available && !control.IdText.isEmpty())
      ids << control.IdText;
  return ids;
}

QStringList subPicIDsOf(const TPGCTable *pgc) {
  QStringList ids;
  if (!pgc)
    return ids;
  for (const TSubPicStreamControl &control : pgc->SubPicControls) {
    if (!control.Available)
      continue;
    // One stream control can carry several ids, and controls can repeat an id; each is listed
    // once, in the order first met.
    for (const QString &id : control.IdTexts)
      if (!id.isEmpty() && !ids.contains(id))
        ids << id;
  }
  return ids;
}

// Keeps the ids that every further selected title's program chain lists too.
void keepCommon(QStringList &ids, const TIFO_Data &titleSet, QStringList (*idsOf)(const TPGCTable *)) {
  // Starts at 1 because the ids passed in already come from the first selected title. A title
  // without a program chain lists nothing and so empties the result.
  for (size_t t = 1; t < titleSet.SelectedTitles.size(); ++t) {
    const QStringList other = idsOf(titleSet.SelectedTitles[t]->PGC);
    // Runs backwards so that removing an id does not shift those still to be checked.
    for (int i = int(ids.size()) - 1; i >= 0; --i)
      if (!other.contains(ids.at(i)))
        ids.removeAt(i);
  }
}

}  // namespace

void TIFO_Data::CollectSelectedTitles() {
  SelectedTitles.clear();
  for (TTitle_Data *title : Titles) {
    if (!title->Selected)
      continue;
    SelectedTitles.push_back(title);
    // The chain is fetched again by number because the title holds it as const. The segment map
    // reads these durations, so this must run before BuildSegmentMap.
    if (TPGCTable *pgc = GetPGC(title->TitleNumber - 1))
      pgc->CalcVobIDDurations();
  }
  SelectedCount = int32_t(SelectedTitles.size());
}

// Example: the main title plays VobIDs 1 (10 s) and 2 (5 s), the next title 2 and 3 (4 s). The map
// becomes 1 from 0 to 10, 2 from 10 to 15 and 3 from 15 to 19, and VobIDText is "1,2,3".
void TIFO_Data::BuildSegmentMap() {
  VobIDSegments.Clear();
  VobIDText.clear();
  MainTitle = SelectedTitles.empty() ? nullptr : SelectedTitles.front();
  SamePGC = false;
  if (!MainTitle)
    return;
  MainTitle->SegmentTitles.Clear();
  SamePGC = SelectedTitles.size() > 1 && SelectedTitles[0]->PGC == SelectedTitles[1]->PGC;

  QStringList seen;
  int64_t end = 0;
  auto append = [&](const TTitle_Data &title, const QString &vobID, int64_t duration, const TPGCTable *pgc) {
    seen << vobID;
    auto segment = std::make_unique<TDataVobID>();
    segment->VobID = vobID;
    segment->TitleNumber = QString::number(title.TitleNumber);
    segment->Angle = QString::number(title.Angle);
    segment->Duration = duration;
    segment->StartTime = end;
    segment->EndTime = end + duration;
    segment->PGC = pgc;
    end = segment->EndTime;
    VobIDSegments.Add(std::move(segment));
  };

  // The main title's VobIDs all go in, without the duplicate or length checks used for further
  // titles. Their segments carry no program chain, while added ones carry the chain of the title
  // that brought them.
  if (MainTitle->VobIDs)
    for (int i = 0; i < MainTitle->VobIDs->size(); ++i)
      append(*MainTitle, MainTitle->VobIDs->at(i), vobIDDuration(*MainTitle, i), nullptr);

  // Milliseconds to nanoseconds: 1001 becomes 1,001,000,000. A setting of 0 turns the length check
  // off.
  const int64_t ignoreBelow = int64_t(std::clamp(DVD2mkvSettings().IgnoreLastVobID_Time, 0, 65535)) * 1000000;
  for (size_t t = 1; t < SelectedTitles.size(); ++t) {
    const TTitle_Data &title = *SelectedTitles[t];
    if (!title.VobIDs)
      continue;
    for (int j = 0; j < title.VobIDs->size(); ++j) {
      const QString &vobID = title.VobIDs->at(j);
      if (seen.contains(vobID))
        continue;
      const int64_t duration = vobIDDuration(title, j);
      // Only a title's last VobID can be dropped for being short: at 1001 ms one of 400 ms goes,
      // one of exactly 1001 ms stays. A dropped VobID is not marked as seen, so a later title can
      // still add it.
      if (j == title.VobIDs->size() - 1 && ignoreBelow > 0 && duration < ignoreBelow)
        continue;
      append(title, vobID, duration, title.PGC);
    }
  }
  VobIDText = seen.join(u',');
}

// Needs the MainTitle set by BuildSegmentMap; without one the list stays empty. From tracks, every
// audio track of the main title counts, selected or not. From program chains, 0x80 and 0x81 in the
// main title and only 0x80 in the next leave 0x80.
void TIFO_Data::BuildCommonAudioIDs(bool fromTracks) {
  CommonAudioIDs.clear();
  if (!MainTitle)
    return;
  if (fromTracks) {
    for (TDataTrack *track : MainTitle->Tracks)
      if (const TDataAudio *audio = AsAudio(track))
        CommonAudioIDs << audio->StreamID;
    return;
  }
  CommonAudioIDs = audioIDsOf(MainTitle->PGC);
  keepCommon(CommonAudioIDs, *this, audioIDsOf);
}

// Works as for audio, and the ids keep the main title's order, since ids are only ever removed
// from its list.
void TIFO_Data::BuildCommonSubPicIDs(bool fromTracks) {
  CommonSubPicIDs.clear();
  if (!MainTitle)
    return;
  if (fromTracks) {
    for (TDataTrack *track : MainTitle->Tracks)
      if (const TDataSubPic *sub = AsSubPic(track))
        CommonSubPicIDs << sub->StreamID;
    return;
  }
  CommonSubPicIDs = subPicIDsOf(MainTitle->PGC);
  keepCommon(CommonSubPicIDs, *this, subPicIDsOf);
}

}  // namespace quillon
