/*
 * Turns a DVD title or menu, or a Blu-ray playlist, into the option file of one mkvmerge run, and
 * lays the clips of several editions on one time line. Each public writer clears the model's error
 * text, then goes either to the main run or to the join run that appends the parts of an earlier
 * split. The main writers store the output path on the item and the join writer reads it back, so
 * the main options have to be written first. Track options are written ahead of their input file,
 * because mkvmerge applies them to the file that follows. The FileIndex stored on tracks is the
 * position of that input, and the track order and append lists are built from it.
 */
#include "services/disc/jobs/DiscOptionFiles.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/TextFiles.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/model/BlurayModel.h"
#include "services/disc/model/DvdModel.h"

#include <algorithm>

namespace quillon {

namespace {

const QString kChaptersFile = QStringLiteral("chapters.xml");
const QString kTagsFile = QStringLiteral("tags.xml");

QString workPrefix(const QString &workFolder) {
  return workFolder + u'/';
}

// The folder that holds the work folder, without a trailing separator.
QString folderAboveWork(const QString &workFolder) {
  // The suffix makes a trailing slash harmless to the search: "D:/out/T1" becomes
  // "D:/out/T1.fakefile" and yields "D:/out". With "D:/out/T1/" the last slash is the trailing
  // one, so the result is "D:/out/T1". A path without a slash gives an empty string.
  const QString probe = workFolder + QStringLiteral(".fakefile");
  const int slash = probe.lastIndexOf(u'/');
  return slash < 0 ? QString() : probe.left(slash);
}

// Where the Matroska file goes: into the work folder, or beside it.
QString outputFolder(const QString &workFolder) {
  // Both branches end in a slash, because callers append the bare file name directly.
  if (Disc2mkvSettings().SaveMKV2TempDir)
    return workPrefix(workFolder);
  return folderAboveWork(workFolder) + u'/';
}

// The file mkvmerge identified; the track's own file when it was never identified.
QString identifiedFile(const TIdentifyJSONContent &identification, const QString &fileName) {
  return identification.FileName.isEmpty() ? fileName : identification.FileName;
}

// A delay worth passing: neither empty nor "0".
bool hasDelay(const QString &delay) {
  // The comparison is by text, so only the exact string "0" counts as no delay; anything else is
  // passed on as it stands.
  return !delay.isEmpty() && delay != QLatin1String("0");
}

bool saveOptions(const TMTXOptionsFile &options, const QString &path, QString &errorText) {
  return WriteTextFile(path, options.FormatJSON(), errorText);
}

// Needs both settings: the file must be saved as well as wanted as an attachment. When a join run
// follows, the split run leaves this out and the join run adds it.
void addQPAttachment(TMTXOptionsFile &options, const QString &work) {
  const TDisc2mkvSettings &settings = Disc2mkvSettings();
  if (settings.Save_QPFile && settings.Attach_QPFile)
    options.AddAttachment(work + QPFileX264Name, settings.Attach_QPFile_Text, true);
}

void addCoverAttachments(TMTXOptionsFile &options, const TBD2mkv &model) {
  if (!model.HasSelectedCover())
    return;
  for (const TCover *cover : model.Covers) {
    if (!cover->Selected)
      continue;
    // The name has to come before the attachment, since mkvmerge gives it to the next attached
    // file. Every selected cover gets this same name.
    options.AddOption(QStringLiteral("--attachment-name"), QStringLiteral("cover.jpg"));
    options.AddAttachment(cover->Path, cover->Name, true);
  }
}

void addLanguageIETFOption(TMTXOptionsFile &options) {
  if (MKVToolNixNoLanguageIETF())
    options.AddOption(QStringLiteral("--disable-language-ietf"));
}

// The join run: the parts of the split run marked for joining, appended one to the other.
bool writeJoinFile(const QString &uiLanguage, const QString &workFolder, const QString &outputFile,
                   const TCutting_Join *plan, const QString &title, const TBD2mkv *coversOf,
                   QString &errorText) {
  // The path is set while the main options are written; empty means that step has not taken place
  // for this title, so there are no part names to derive.
  if (outputFile.isEmpty()) {
    errorText = GetDlgText(Dlg::JoinFileNeedsFirstRun);
    return false;
  }
  if (!plan) {
    errorText = GetDlgText(Dlg::TitleHasNoCutJoinPlan);
    return false;
  }
  TMTXOptionsFile options(uiLanguage);
  options.AddOption(QStringLiteral("--output"), outputFile);
  addLanguageIETFOption(options);

  // Base loses exactly the extension, so that an output without one keeps its whole name.
  const int slash = outputFile.lastIndexOf(u'/');
  // A dot counts only after the last slash: "D:/a.b/Movie" has no extension, while
  // "D:/out/Movie.mkv" splits into "D:/out/Movie" and ".mkv". With neither character both searches
  // give -1 and the extension stays empty.
  const int dot = outputFile.lastIndexOf(u'.');
  const QString ext = dot > slash ? outputFile.mid(dot) : QString();
  const QString base = outputFile.left(outputFile.size() - ext.size());
  bool first = true;
  // Taking the smaller of the two keeps the index inside Parts even if PartCount is larger.
  const int count = std::min<int>(plan->PartCount, int(plan->Parts.size()));
  for (int i = 0; i < count; ++i) {
    if (!plan->Parts[size_t(i)].Join)
      continue;
    // The number is the part's place in the plan, not its place among the joined ones, to match
    // the names mkvmerge gives split files. With parts 1 and 3 marked, the inputs are
    // "Movie-001.mkv" and "Movie-003.mkv".
    const QString number = QString::number(i + 1).rightJustified(3, u'0');
    // The first marked part opens the output, whichever number it has; the later ones are appended
    // to it.
    options.AddInputFiles(base + u'-' + number + ext, !first);
    first = false;
  }
  if (!title.isEmpty())
    options.AddOption(QStringLiteral("--title"), title);
  const QString work = workPrefix(workFolder);
  // Attachments belong to the joined file, so they are written here after the split run skipped
  // them. The DVD caller passes null because it has no covers to add.
  if (coversOf)
    addCoverAttachments(options, *coversOf);
  addQPAttachment(options, work);
  return saveOptions(options, work + MTXOptionsJoinFileName, errorText);
}

// ---- DVD ----------------------------------------------------------------------------------------

// The options of one DVD track. Outside the VOB path every track's options are followed by its
// own input; on the VOB path video and audio come from the VOB, given once.
class DvdTrackOptions {
public:
  // Keeps a reference to the options, so they must outlive this writer. The VOB flag is fixed for
  // the writer's life and decides whether video and audio calls add an input.
  DvdTrackOptions(TMTXOptionsFile &options, bool vobPath) : m_options(options), m_vobPath(vobPath) {}

  // The next audio track written without appending becomes the default one.
  bool DefaultAudioPending = false;

  // Most per-track options take the form "id:value", so track 0 in English gives "0:" followed by
  // the language code. On the VOB path the caller must add the VOB input after the audio options
  // too.
  void Video(const TDataVideo &video) {
    const QString id = video.TrackID + u':';
    m_options.AddOption(QStringLiteral("--language"), id + video.LanguageCode);
    if (!video.TrackName.isEmpty())
      m_options.AddOption(QStringLiteral("--track-name"), id + video.TrackName);
    if (!m_vobPath)
      m_options.AddInputFiles(identifiedFile(video.Identification, video.FileName), false);
  }

  // False (and nothing written) for an unselected track that is not appended.
  bool Audio(const TDataAudio &audio, bool append) {
    // An appended track is written whatever its own selection says: the caller has already decided
    // by the main title's track.
    if (!append && !audio.Selected)
      return false;
    const QString id = audio.TrackID + u':';
    // This option takes the bare track id, without the colon and value the other options carry. It
    // is written for appended tracks too, since each input needs its own.
    if (Disc2mkvSettings().RemoveDialNorm &&
        (audio.Format == QLatin1String("DTS") || audio.Format == QLatin1String("AC3")))
      m_options.AddOption(QStringLiteral("--remove-dialog-normalization-gain"), audio.TrackID);
    // Language, name and default flag belong to the output track, which the first input defines;
    // an appended input only continues it.
    if (!append) {
      m_options.AddOption(QStringLiteral("--language"), id + audio.LanguageCode);
      if (!audio.TrackName.isEmpty())
        m_options.AddOption(QStringLiteral("--track-name"), id + audio.TrackName);
      // Cleared once used, so a caller that sets it once marks just the first selected audio
      // track.
      if (DefaultAudioPending) {
        m_options.AddOption(QStringLiteral("--default-track"), id + QStringLiteral("yes"));
        DefaultAudioPending = false;
      }
    }
    // The delay is a property of the single input, so an appended segment passes its own value.
    if (hasDelay(audio.Delay))
      m_options.AddOption(QStringLiteral("--sync"), id + audio.Delay);
    if (!m_vobPath)
      m_options.AddInputFiles(identifiedFile(audio.Identification, audio.FileName), append);
    // Tells the caller that the track is in the output and that segment tracks may be appended to
    // it.
    return true;
  }

  // Subtitles always come from their own files, also on the VOB path.
  bool Subtitle(const TDataSubPic &sub) {
    if (!sub.Selected)
      return false;
    const QString id = sub.TrackID + u':';
    m_options.AddOption(QStringLiteral("--language"), id + sub.LanguageCode);
    if (!sub.TrackName.isEmpty())
      m_options.AddOption(QStringLiteral("--track-name"), id + sub.TrackName);
    // Values other than 0 and 1 write no option and leave the choice to mkvmerge; the compression
    // setting below works the same way.
    if (sub.DefaultFlag == 0)
      m_options.AddOption(QStringLiteral("--default-track"), id + QStringLiteral("no"));
    else if (sub.DefaultFlag == 1)
      m_options.AddOption(QStringLiteral("--default-track"), id + QStringLiteral("yes"));
    if (sub.ForcedFlag)
      m_options.AddOption(QStringLiteral("--forced-track"), id + QStringLiteral("yes"));
    if (sub.Compression == 0)
      m_options.AddOption(QStringLiteral("--compression"), id + QStringLiteral("none"));
    else if (sub.Compression == 1)
      m_options.AddOption(QStringLiteral("--compression"), id + QStringLiteral("zlib"));
    m_options.AddInputFiles(identifiedFile(sub.Identification, sub.FileName), false);
    return true;
  }

private:
  TMTXOptionsFile &m_options;
  bool m_vobPath;
};

// Stream-file path of every menu and of titles without VOB demux; in Multi-Edition mode the
// segment titles' tracks at the same index are appended to each muxed track.
void writeDvdStreamFileTracks(TMTXOptionsFile &options, const TDVDItem &item, const TTitle_Data *multiTitle) {
  DvdTrackOptions writer(options, false);
  // Set once for the whole title, so the first selected audio track in list order becomes the
  // default.
  writer.DefaultAudioPending = true;
  auto segmentTrack = [](const TTitle_Data *segment, int index) { return segment->GetTrack(index); };
  for (int i = 0; i < item.Tracks.Count(); ++i) {
    TDataTrack *track = item.Tracks[i];
    if (TDataVideo *video = AsVideo(track)) {
      writer.Video(*video);
      // Tracks are paired by index alone. A segment with no track there, or with one of another
      // type, is passed over and adds no input.
      if (multiTitle)
        for (const TTitle_Data *segment : multiTitle->SegmentTitles)
          if (TDataTrack *other = segmentTrack(segment, i); other && AsVideo(other))
            options.AddInputFiles(identifiedFile(other->Identification, other->FileName), true);
    } else if (TDataAudio *audio = AsAudio(track)) {
      // The result guards the appending: without it, segment audio would be attached although the
      // main track was never written. Segment audio goes through the writer so that its own delay
      // and gain options are included, while video and subtitles need only the input.
      if (writer.Audio(*audio, false) && multiTitle)
        for (const TTitle_Data *segment : multiTitle->SegmentTitles)
          if (TDataAudio *other = AsAudio(segmentTrack(segment, i)))
            writer.Audio(*other, true);
    } else if (TDataSubPic *sub = AsSubPic(track)) {
      if (writer.Subtitle(*sub) && multiTitle)
        for (const TTitle_Data *segment : multiTitle->SegmentTitles)
          if (TDataTrack *other = segmentTrack(segment, i); other && AsSubPic(other))
            options.AddInputFiles(identifiedFile(other->Identification, other->FileName), true);
    }
  }
}

// The selected audio tracks of one VOB, read in the order the title lists them.
struct VobGroup {
  // The pointers refer to tracks the title owns, so a group must not outlive it. If a title lists
  // several video tracks, the last one is kept.
  TDataVideo *Video = nullptr;
  QStringList IDs;
  std::vector<TDataAudio *> Audios;
  // The first selected audio track in the title's own order; it marks the default track even after
  // the ids have been sorted.
  QString FirstID;
};

// Also writes to the tracks: video and selected audio receive the VOB's file number, which the
// track order and append lists read later. Subtitles are only gathered, as their numbers depend on
// how many inputs come before them.
VobGroup collectVobGroup(const TTitle_Data &title, int fileIndex, bool withSubs,
                         std::vector<TDataSubPic *> *subs) {
  VobGroup group;
  const QString index = QString::number(fileIndex);
  for (TDataTrack *track : title.Tracks) {
    if (TDataVideo *video = AsVideo(track)) {
      group.Video = video;
      video->FileIndex = index;
    } else if (TDataAudio *audio = AsAudio(track); audio && audio->Selected) {
      group.IDs << audio->TrackID;
      group.Audios.push_back(audio);
      audio->FileIndex = index;
      if (group.FirstID.isEmpty())
        group.FirstID = audio->TrackID;
    } else if (TDataSubPic *sub = AsSubPic(track); sub && sub->Selected && withSubs && subs) {
      subs->push_back(sub);
    }
  }
  // Only the id list is reordered. With audio listed as 2 then 1, IDs becomes 1,2 while FirstID
  // stays 2, so track 2 remains the default.
  if (group.IDs.size() > 1)
    group.IDs.sort();
  return group;
}

// Audio options in track-id order (the order mkvmerge numbers them in the VOB).
void writeVobAudio(TMTXOptionsFile &options, DvdTrackOptions &writer, const VobGroup &group, bool append) {
  if (!group.IDs.isEmpty())
    options.AddOption(QStringLiteral("--audio-tracks"), group.IDs.join(u','));
  // Video options are needed only where the output track starts; appended VOBs continue it.
  if (!append && group.Video)
    writer.Video(*group.Video);
  for (const QString &id : group.IDs) {
    // The sorted ids no longer line up with Audios, so each track is looked up by its id.
    auto found = std::find_if(group.Audios.begin(), group.Audios.end(),
                              [&](const TDataAudio *audio) { return audio->TrackID == id; });
    if (found == group.Audios.end())
      continue;
    // Set afresh for each id, so the default flag reaches the title's first audio track even when
    // it is not the first one written. Appended groups never receive it.
    writer.DefaultAudioPending = !append && id == group.FirstID;
    writer.Audio(**found, append);
  }
  writer.DefaultAudioPending = false;
}

// The VOB path: video and audio from the demuxed VOB (with its further VOB files), subtitles
// from their own files, then the track order and, in Multi-Edition mode, how the segment VOBs
// and their tracks append to the main title's.
bool writeDvdVobTracks(TMTXOptionsFile &options, TTitle_Data &title, bool multi, QString &trackOrder,
                       QString &appendTo, QString &errorText) {
  DvdTrackOptions writer(options, true);
  // Counts inputs in the order they are added, starting with the main VOB as 0. Each later input
  // must raise it in step, or the stored FileIndex values point at the wrong file. Further VOB
  // files go in with their first file and take no number here.
  int files = 0;
  std::vector<TDataSubPic *> subs;
  // In Multi-Edition mode subtitles are not collected here; they are walked by index further down,
  // so that each can be followed by its segment counterparts.
  const VobGroup main = collectVobGroup(title, files, !multi, &subs);
  if (!main.Video) {
    errorText = GetDlgText(Dlg::TitleHasNoVideoTrack).arg(title.IDName);
    return false;
  }
  writeVobAudio(options, writer, main, false);
  options.AddInputFiles(identifiedFile(main.Video->Identification, main.Video->FileName), false,
                        main.Video->Identification.Container.OtherFiles);

  if (multi) {
    for (TTitle_Data *segment : title.SegmentTitles) {
      // Segment VOBs take numbers 1, 2 and so on directly after the main VOB; the video append
      // list relies on this.
      ++files;
      const VobGroup group = collectVobGroup(*segment, files, false, nullptr);
      if (!group.Video) {
        errorText = GetDlgText(Dlg::SegmentTitleHasNoVideoTrack).arg(segment->IDName);
        return false;
      }
      writeVobAudio(options, writer, group, true);
      options.AddInputFiles(identifiedFile(group.Video->Identification, group.Video->FileName), true,
                            group.Video->Identification.Container.OtherFiles);
    }
  }

  if (!multi) {
    for (TDataSubPic *sub : subs) {
      sub->FileIndex = QString::number(++files);
      writer.Subtitle(*sub);
    }
  } else {
    // Index 0 is skipped here and in the loops below, as the lists already begin with the video.
    // With two segments the VOBs are 0 to 2, the first subtitle is 3 and its counterparts are 4
    // and 5.
    for (int i = 1; i < title.Tracks.Count(); ++i) {
      TDataSubPic *sub = AsSubPic(title.Tracks[i]);
      if (!sub || !sub->Selected)
        continue;
      sub->FileIndex = QString::number(++files);
      writer.Subtitle(*sub);
      // A subtitle from the user's own file has no counterpart in the segments, so nothing is
      // appended to it. The append list below leaves it out by the same test.
      if (sub->PairLead == TDataSubPic::PairUserFile)
        continue;
      for (TTitle_Data *segment : title.SegmentTitles) {
        TDataTrack *other = segment->GetTrack(i);
        if (!other)
          continue;
        other->FileIndex = QString::number(++files);
        options.AddInputFiles(identifiedFile(other->Identification, other->FileName), true);
      }
    }
  }

  // Mirrors the selection tests used when writing the tracks, so the lists name only tracks that
  // have a file number from this run.
  auto selectedAudioOrSub = [](TDataTrack *track) {
    if (TDataAudio *audio = AsAudio(track))
      return audio->Selected;
    if (TDataSubPic *sub = AsSubPic(track))
      return sub->Selected;
    return false;
  };
  // The string arrives holding "0:0", the video. One audio track 1 in the VOB and one subtitle
  // file with track 0 make it "0:0,0:1,1:0".
  for (int i = 1; i < title.Tracks.Count(); ++i) {
    TDataTrack *track = title.Tracks[i];
    if (selectedAudioOrSub(track))
      trackOrder += u',' + track->FileIndex + u':' + track->TrackID;
  }

  const int segments = title.SegmentTitles.Count();
  if (multi && segments > 0) {
    // The string arrives with segment 1's video attached to the main title, so only later links
    // are added. Three segments add ",2:0:1:0,3:0:2:0", each VOB following the one before.
    for (int k = 1; k < segments; ++k) appendTo += QStringLiteral(",%1:0:%2:0").arg(k + 1).arg(k);
    for (int i = 1; i < title.Tracks.Count(); ++i) {
      TDataTrack *track = title.Tracks[i];
      if (!selectedAudioOrSub(track))
        continue;
      if (TDataSubPic *sub = AsSubPic(track); sub && sub->PairLead == TDataSubPic::PairUserFile)
        continue;
      std::vector<TDataTrack *> chain;
      for (TTitle_Data *segment : title.SegmentTitles) chain.push_back(segment->GetTrack(i));
      // The chain is all or nothing: if one segment lacks a track at this index, no links are
      // written for it, because a gap would leave later segments nothing to attach to.
      if (std::find(chain.begin(), chain.end(), nullptr) != chain.end())
        continue;
      // mkvmerge expects the appended track first and the one it continues second, so "to" is the
      // later piece here.
      auto pair = [](const TDataTrack *to, const TDataTrack *from) {
        return u',' + to->FileIndex + u':' + to->TrackID + u':' + from->FileIndex + u':' + from->TrackID;
      };
      // For audio track 1 in the main VOB and two segments this gives ",1:1:0:1,2:1:1:1". The
      // chain has at least one entry, since the enclosing test requires a segment.
      appendTo += pair(chain[0], track);
      for (size_t m = 0; m + 1 < chain.size(); ++m) appendTo += pair(chain[m + 1], chain[m]);
    }
  }
  return true;
}

bool writeDvdMain(TDVD2mkv &model, TDVDItem &item, const QString &uiLanguage) {
  TMTXOptionsFile options(uiLanguage);
  const QString work = workPrefix(item.WorkFolder);
  // Null for a menu. The flags below all test it, so a menu takes the stream-file path, without
  // splitting or segments, and later uses of the title stay behind those flags.
  TTitle_Data *title = dynamic_cast<TTitle_Data *>(&item);
  const int mode = DVD2mkvSettings().DVD2mkvMode;
  const bool vobPath = title && DVD2mkvSettings().VobDemux;
  const bool split = title && mode == dvdModeBatch && title->CutJoin && title->CutJoin->IsActive();
  const bool joinLater = split && title->CutJoin->NeedsJoinRun();
  // Multi-Edition concerns the main title only; menus are always muxed on their own.
  const bool multi = title && mode == dvdModeMulti;

  // Both the name and the output path are stored on the item, because the join run derives the
  // part names from that path.
  if (item.FileName.isEmpty())
    item.FileName = item.IDName;
  item.OutputFile = outputFolder(item.WorkFolder) + item.FileName + QStringLiteral(".mkv");
  options.AddOption(QStringLiteral("--output"), item.OutputFile);
  addLanguageIETFOption(options);

  // These starting values double as markers: if they are unchanged at the end, the option is
  // omitted and mkvmerge uses its own order. The stream-file path never touches them.
  QString trackOrder = QStringLiteral("0:0");
  QString appendTo = QStringLiteral("1:0:0:0");
  if (vobPath) {
    if (!writeDvdVobTracks(options, *title, multi, trackOrder, appendTo, model.ErrorText))
      return false;
  } else {
    if (!item.VideoTrack()) {
      model.ErrorText = GetDlgText(Dlg::TitleHasNoVideoTrack).arg(item.IDName);
      return false;
    }
    writeDvdStreamFileTracks(options, item, multi ? title : nullptr);
  }

  if (!item.SegmentTitle.isEmpty())
    options.AddOption(QStringLiteral("--title"), item.SegmentTitle);
  // With a join run to come, attachments wait for it; in the split run they would go to
  // intermediate parts.
  if (!joinLater)
    addQPAttachment(options, work);
  if (split)
    options.AddOption(QStringLiteral("--split"), title->CutJoin->SplitOption());
  options.AddOption(QStringLiteral("--chapters"), work + kChaptersFile);
  // A menu gets no tags file: the tags writer makes one for the Multi-Edition title only.
  if (multi)
    options.AddOption(QStringLiteral("--global-tags"), work + kTagsFile);
  if (trackOrder != QLatin1String("0:0"))
    options.AddOption(QStringLiteral("--track-order"), trackOrder);
  if (appendTo != QLatin1String("1:0:0:0"))
    options.AddOption(QStringLiteral("--append-to"), appendTo);
  return saveOptions(options, work + MTXOptionsFileName, model.ErrorText);
}

// ---- Blu-ray ------------------------------------------------------------------------------------

class BdTrackOptions {
public:
  // One writer serves all tracks of a run, because it remembers whether audio was already written.
  // The options and the default track are only referred to and must outlive it.
  BdTrackOptions(TMTXOptionsFile &options, int mode, const TTrack_Data *defaultAudio)
      : m_options(options), m_mode(mode), m_defaultAudio(defaultAudio) {}

  // Writes options but no input: playlist tracks share the clips, so the caller adds the inputs
  // afterwards.
  void Write(const TTrack_Data &track) {
    const QString id = track.TrackID + u':';
    m_options.AddOption(QStringLiteral("--language"), id + track.Language);
    if (!track.TrackName.isEmpty())
      m_options.AddOption(QStringLiteral("--track-name"), id + track.TrackName);
    switch (track.Kind) {
      case bdAudio:
      case bdAudioFile: {
        // In one-click mode the first audio track written becomes the default. Otherwise the track
        // must be the very object passed to the constructor, as addresses are compared; with null
        // none matches.
        const bool isDefault = m_mode == bdMode1Click ? !m_audioWritten : &track == m_defaultAudio;
        m_audioWritten = true;
        if (isDefault)
          m_options.AddOption(QStringLiteral("--default-track"), id + QStringLiteral("yes"));
        if (hasDelay(track.Delay))
          m_options.AddOption(QStringLiteral("--sync"), id + track.Delay);
        // These containers can carry chapters of their own, which would mix with those from the
        // chapters file.
        if (track.Kind == bdAudioFile &&
            (track.Ext == QLatin1String("mp4") || track.Ext == QLatin1String("m4a")))
          m_options.AddOption(QStringLiteral("--no-chapters"));
        if (Disc2mkvSettings().RemoveDialNorm && track.Ext != QLatin1String("wav") &&
            track.Ext != QLatin1String("pcm"))
          m_options.AddOption(QStringLiteral("--remove-dialog-normalization-gain"), track.TrackID);
        break;
      }
      case bdSubtitle:
      case bdSubtitleFile:
        if (track.DefaultFlag == 0)
          m_options.AddOption(QStringLiteral("--default-track"), id + QStringLiteral("no"));
        else if (track.DefaultFlag == 1)
          m_options.AddOption(QStringLiteral("--default-track"), id + QStringLiteral("yes"));
        if (track.Forced)
          m_options.AddOption(QStringLiteral("--forced-track"), id + QStringLiteral("yes"));
        if (track.Compression == 0)
          m_options.AddOption(QStringLiteral("--compression"), id + QStringLiteral("none"));
        else if (track.Compression == 1)
          m_options.AddOption(QStringLiteral("--compression"), id + QStringLiteral("zlib"));
        break;
      // Video needs no more than the language and name written above.
      default:
        break;
    }
  }

private:
  TMTXOptionsFile &m_options;
  int m_mode;
  const TTrack_Data *m_defaultAudio;
  bool m_audioWritten = false;
};

// The playlist's own tracks: their options, then every clip with the track selection, the
// clips after the first appended. Returns the number of clip inputs.
int writeClipBlock(TMTXOptionsFile &options, BdTrackOptions &writer, const TBD2mkv &model,
                   const Tmpls_Data &playlist, int mode) {
  // The ids are gathered while the track options are written, so those options all stand before
  // the first clip, where the output tracks are defined.
  QStringList video, audio, subtitles;
  for (const TTrack_Data *track : playlist.Tracks) {
    if (!track->Checked || !track->IsPlaylistTrack())
      continue;
    if (track->Kind == bdVideo)
      video << track->TrackID;
    else if (track->Kind == bdAudio)
      audio << track->TrackID;
    else
      subtitles << track->TrackID;
    writer.Write(*track);
  }
  // No playlist track is checked, so no clip is added; the zero makes the caller number the file
  // tracks from 0.
  if (video.isEmpty() && audio.isEmpty() && subtitles.isEmpty())
    return 0;
  // In Multi-Edition mode the clips come from the joint time line, so BuildSegmentMap must have
  // filled it before.
  const QStringList &clips = mode == bdModeMulti ? model.SegmentClips : playlist.M2tsFiles;
  auto selection = [&](const QStringList &ids, const char *some, const char *none) {
    if (ids.isEmpty())
      options.AddOption(QLatin1String(none));
    else
      options.AddOption(QLatin1String(some), ids.join(u','));
  };
  // mkvmerge's track selection holds for one input only, so it is repeated for every clip. A type
  // with nothing checked is switched off explicitly, since mkvmerge would otherwise copy all its
  // tracks.
  for (int k = 0; k < clips.size(); ++k) {
    selection(video, "--video-tracks", "--no-video");
    selection(audio, "--audio-tracks", "--no-audio");
    selection(subtitles, "--subtitle-tracks", "--no-subtitles");
    options.AddInputFiles(model.StreamFolder + clips[k] + QStringLiteral(".m2ts"), k > 0);
  }
  return int(clips.size());
}

bool writeBdMain(TBD2mkv &model, Tmpls_Data &playlist, const QString &uiLanguage) {
  TMTXOptionsFile options(uiLanguage);
  const QString work = workPrefix(playlist.WorkFolder);
  const int mode = BD2mkvSettings().BDEditMode;
  const bool split = mode == bdModeBatch && playlist.CuttingJoin && playlist.CuttingJoin->IsActive();
  const bool joinLater = split && playlist.CuttingJoin->NeedsJoinRun();

  if (playlist.MKVFileName.isEmpty())
    playlist.MKVFileName = playlist.FolderName;
  // Video decides at once, audio replaces a subtitle extension, and subtitles count only while
  // nothing is set. A subtitle followed by audio goes from ".mks" to ".mka"; a video track after
  // them makes it ".mkv".
  playlist.MKVExtension.clear();
  for (const TTrack_Data *track : playlist.Tracks) {
    if (!track->Checked)
      continue;
    if (track->Kind == bdVideo || track->Kind == bdVideoFile) {
      playlist.MKVExtension = QStringLiteral(".mkv");
      break;
    }
    if (track->Kind == bdAudio || track->Kind == bdAudioFile)
      playlist.MKVExtension = QStringLiteral(".mka");
    else if (playlist.MKVExtension.isEmpty())
      playlist.MKVExtension = QStringLiteral(".mks");
  }
  playlist.OutputFile = outputFolder(playlist.WorkFolder) + playlist.MKVFileName + playlist.MKVExtension;
  options.AddOption(QStringLiteral("--output"), playlist.OutputFile);
  addLanguageIETFOption(options);

  int clipInputs = 0;
  if (mode == bdMode1Click) {
    BdTrackOptions writer(options, mode, nullptr);
    clipInputs = writeClipBlock(options, writer, model, playlist, mode);
  } else {
    BdTrackOptions writer(options, mode, playlist.FirstCheckedAudio());
    if (!playlist.NoCheckedTracks(true))
      clipInputs = writeClipBlock(options, writer, model, playlist, mode);
    // File tracks follow the clips as inputs of their own. The numbering loop further down walks
    // the same list with the same test, and the two must stay alike.
    for (const TTrack_Data *track : playlist.Tracks) {
      if (!track->Checked || !track->IsFileTrack())
        continue;
      writer.Write(*track);
      options.AddInputFiles(identifiedFile(track->Identification, track->FileName), false);
    }
  }

  if (!playlist.MKVTitle.isEmpty())
    options.AddOption(QStringLiteral("--title"), playlist.MKVTitle);
  if (!joinLater) {
    addCoverAttachments(options, model);
    addQPAttachment(options, work);
  }
  if (split)
    options.AddOption(QStringLiteral("--split"), playlist.CuttingJoin->SplitOption());
  options.AddOption(QStringLiteral("--chapters"), work + kChaptersFile);
  if (mode == bdModeMulti)
    options.AddOption(QStringLiteral("--global-tags"), work + kTagsFile);

  // Starts one below the first free number because the loop raises it before use: after three
  // clips the file tracks get 3, 4 and so on, and without clips they start at 0.
  int fileNumber = clipInputs - 1;
  for (TTrack_Data *track : playlist.Tracks)
    if (track->Checked && track->IsFileTrack())
      track->FileIndex = QString::number(++fileNumber);

  // Follows the playlist's track list, so file tracks can stand between playlist tracks although
  // their inputs come last. Playlist tracks use the FileIndex they already hold.
  QStringList order;
  for (const TTrack_Data *track : playlist.Tracks)
    if (track->Checked)
      order << track->FileIndex + u':' + track->TrackID;
  if (!order.isEmpty())
    options.AddOption(QStringLiteral("--track-order"), order.join(u','));

  // A single clip has nothing to append. More than one means a playlist track was checked, so the
  // list cannot end up empty.
  if (clipInputs > 1) {
    QStringList appendTo;
    for (const TTrack_Data *track : playlist.Tracks) {
      if (!track->Checked || !track->IsPlaylistTrack())
        continue;
      // Each clip continues the one before it under the same track id: three clips with track 1
      // give "1:1:0:1,2:1:1:1".
      for (int k = 1; k < clipInputs; ++k)
        appendTo << QStringLiteral("%1:%2:%3:%2").arg(k).arg(track->TrackID).arg(k - 1);
    }
    options.AddOption(QStringLiteral("--append-to"), appendTo.join(u','));
  }
  return saveOptions(options, work + MTXOptionsFileName, model.ErrorText);
}

}  // namespace

bool WriteMkvmergeOptions(TDVD2mkv &model, TDVDItem &item, const QString &uiLanguage, bool join) {
  model.ErrorText.clear();
  // A join request for a menu is not refused; it falls through to the main writer, as menus have
  // no cut plan.
  if (auto *title = dynamic_cast<TTitle_Data *>(&item); title && join)
    return writeJoinFile(uiLanguage, title->WorkFolder, title->OutputFile, title->CutJoin.get(),
                         title->SegmentTitle, nullptr, model.ErrorText);
  return writeDvdMain(model, item, uiLanguage);
}

bool WriteMkvmergeOptions(TBD2mkv &model, Tmpls_Data &playlist, const QString &uiLanguage, bool join) {
  model.ErrorText.clear();
  // The model is passed along as the source of the covers, which the split run left out.
  if (join)
    return writeJoinFile(uiLanguage, playlist.WorkFolder, playlist.OutputFile, playlist.CuttingJoin.get(),
                         playlist.MKVTitle, &model, model.ErrorText);
  return writeBdMain(model, playlist, uiLanguage);
}

// Rebuilds the map from scratch, one entry per clip in play order. On failure it returns false
// with the entries made so far still in place, so the map is usable only after true.
bool BuildSegmentMap(TBD2mkv &model) {
  model.SegmentMap.Clear();
  model.SegmentClips.clear();
  int64_t time = 0;
  for (size_t e = 0; e < model.EditionPlaylists.size(); ++e) {
    const Tmpls_Data *playlist = model.EditionPlaylists[e];
    const TmplsParser *parser = playlist->Parser.get();
    for (int j = 0; j < playlist->M2tsFiles.size(); ++j) {
      const QString &name = playlist->M2tsFiles[j];
      // Repeats inside the first edition are kept, while later editions add only clips not yet on
      // the time line. Editions of 00001, 00002 and 00001, 00003 give 00001, 00002, 00003.
      if (e > 0 && model.SegmentClips.contains(name))
        continue;
      const TPlayItem *item = nullptr;
      // With duplicates removed, a clip's position no longer matches its play item, so the item is
      // looked up by name, including the names of its angle clips.
      if (parser && playlist->RemoveDupM2ts) {
        for (const TPlayItem &candidate : parser->PlayItems) {
          QString angles;
          // The separator keeps a match from running across two names: 00001 and 00002 joined
          // directly would also contain 10000.
          for (const QString &angleClip : candidate.AngleClipNames)
            angles += QStringLiteral("++") + angleClip;
          if (candidate.ClipName == name || angles.contains(name)) {
            item = &candidate;
            break;
          }
        }
      } else if (parser) {
        // Without duplicate removal the lists run in parallel, shifted by one if the first clip is
        // ignored: clip 0 then belongs to play item 1. An index past the end leaves the item null.
        const size_t index = size_t(j) + (playlist->IgnoreFirstM2ts ? 1 : 0);
        if (index < parser->PlayItems.size())
          item = &parser->PlayItems[index];
      }
      if (!item) {
        model.ErrorText = GetDlgText(Dlg::ClipHasNoPlayItem).arg(name, playlist->FileName);
        return false;
      }
      model.SegmentClips << name;
      auto segment = std::make_unique<Tm2ts_Data>();
      segment->ClipName = name;
      segment->Duration = item->Duration;
      // Segments touch without gaps: durations of 100 and 50 give 0 to 100 and 100 to 150.
      segment->StartTime = time;
      time += item->Duration;
      segment->EndTime = time;
      model.SegmentMap.Add(std::move(segment));
    }
  }
  // Must come before front(), which is undefined on an empty list.
  if (model.EditionPlaylists.empty())
    return true;

  // Every edition reads the clips of the whole time line.
  Tmpls_Data *first = model.EditionPlaylists.front();
  // The first playlist's clip list is swapped for the time line's only while the paths and text
  // are built. It has to be put back afterwards, or the playlist would lose its own clips.
  const QStringList kept = first->M2tsFiles;
  first->M2tsFiles = model.SegmentClips;
  first->M2tsPaths.clear();  // built from the time line's clips, not a cache of the playlist's own
  const QString paths = first->GetM2tsPaths(model.StreamFolder);
  first->BuildM2tsText();
  first->M2tsFiles = kept;
  // The text and paths are the same for every edition, so they are built once and copied to the
  // others.
  for (size_t e = 1; e < model.EditionPlaylists.size(); ++e) {
    model.EditionPlaylists[e]->M2tsText = first->M2tsText;
    model.EditionPlaylists[e]->M2tsPaths = paths;
  }
  return true;
}

}  // namespace quillon
