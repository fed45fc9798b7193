/*
 * Describes the multiplex job of one DVD title, menu or Blu-ray playlist as a JSON tree and writes
 * it as text into the work folder. DvdProject and BdProject walk the tracks, fill TrackValues and
 * FileValues with what differs, and let trackEntry, fileEntry, globalSection and rootDocument add
 * the fixed fields. Files and tracks refer to one another by object IDs: a track's ID is computed
 * from its file's ID, and the track order repeats that arithmetic, so the two must change
 * together. Problems on the way are thrown and become an error text in buildText.
 */
#include "services/disc/jobs/DiscProjectFiles.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/TextFiles.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/model/BlurayModel.h"
#include "services/disc/model/DvdModel.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <vector>

namespace quillon {

namespace {

using json = nlohmann::ordered_json;

std::string text(const QString &value) {
  return value.toStdString();
}
// An empty text becomes null here, while text() alone would write "". trackEntry uses this for the
// name only; codec, delay and language stay empty strings.
json textOrNull(const QString &value) {
  return value.isEmpty() ? json(nullptr) : json(text(value));
}
// Yields 0 for an empty or non-decimal text, as toLongLong does on failure, so a missing stream ID
// is written as 0 and raises no error.
int64_t number(const QString &value) {
  return value.toLongLong();
}

// A list as the GUI keeps it: members "0", "1", ... and their count.
json numbered(const std::vector<json> &entries) {
  json list = json::object();
  for (size_t i = 0; i < entries.size(); ++i) list[std::to_string(i)] = entries[i];
  // Written for an empty list too, which then has numberOfEntries 0 as its only member. Two
  // entries give "0", "1" and the count 2.
  list["numberOfEntries"] = entries.size();
  return list;
}

json emptyList() {
  return numbered({});
}

QString workPrefix(const QString &workFolder) {
  return workFolder + u'/';
}

// The identification may carry the flag under either name; the project has one field for it, so
// the two are merged.
bool providesTimestamps(const TIdentifyContainer &container) {
  return container.IsProvidingTimestamps || container.IsProvidingTimecodes;
}

json containerProperties(const TIdentifyContainer &container) {
  json properties = json::object();
  properties["container_type"] = container.ContainerType;
  properties["is_providing_timestamps"] = providesTimestamps(container);
  return properties;
}

// activePlan is null unless a cut-and-join plan applies; the callers check IsActive before they
// pass it.
json globalSection(const QString &work, const QString &destination, bool multi,
                   const TCutting_Join *activePlan, const QString &title) {
  // The ordered JSON type keeps members in the order they are first assigned, so the sequence of
  // these lines is the sequence in the file.
  json global = json::object();
  global["additionalOptions"] = MKVToolNixNoLanguageIETF() ? "--disable-language-ietf" : "";
  global["chapterCharacterSet"] = nullptr;
  global["chapterCueNameFormat"] = nullptr;
  global["chapterGenerationInterval"] = nullptr;
  global["chapterGenerationMode"] = 0;
  global["chapterGenerationNameTemplate"] = nullptr;
  global["chapterLanguage"] = nullptr;
  // The path is written without checking that the file is there. tags.xml is named only when multi
  // is set.
  global["chapters"] = text(work + QStringLiteral("chapters.xml"));
  global["destination"] = text(destination);
  global["destinationAuto"] = "fake.mkv";
  global["globalTags"] = multi ? json(text(work + QStringLiteral("tags.xml"))) : json(nullptr);
  global["linkFiles"] = false;
  global["nextSegmentUID"] = nullptr;
  global["previousSegmentUID"] = nullptr;
  global["segmentInfo"] = nullptr;
  global["segmentUIDs"] = nullptr;
  global["splitMaxFiles"] = 1;
  // Without a plan the mode is 0 and the options are empty. A plan by timestamps gives 3, a plan
  // of another kind 4, both with the plan's SplitList as options.
  int splitMode = 0;
  if (activePlan)
    splitMode = activePlan->Mode == TCutting_Join::ModeTimestamps ? 3 : 4;
  global["splitMode"] = splitMode;
  global["splitOptions"] = activePlan ? text(activePlan->SplitList) : "";
  global["title"] = text(title);
  global["webmMode"] = false;
  return global;
}

json attachment(const QString &description, const QString &fileName, const QString &name) {
  json entry = json::object();
  entry["description"] = text(description);
  entry["fileName"] = text(fileName);
  entry["name"] = text(name);
  entry["style"] = 1;
  return entry;
}

void addQPAttachment(std::vector<json> &attachments, const QString &work) {
  const TDisc2mkvSettings &settings = Disc2mkvSettings();
  if (settings.Save_QPFile && settings.Attach_QPFile)
    attachments.push_back(attachment(settings.Attach_QPFile_Text, work + QPFileX264Name, QPFileX264Name));
}

// The values of one track entry that differ between tracks; everything else is fixed.
struct TrackValues {
  // 0 in a main track; an appended track holds the object ID of the main track it continues.
  int64_t appendedTo = 0;
  // Object IDs of the tracks appended to this one, stored as strings although objectID itself is
  // written as a number.
  json appendedTracks = json::array();
  QString codec;
  int compression = 1;
  int defaultTrackFlag = 2;
  QString delay;
  int forcedTrackFlag = 0;
  int id = 0;
  QString language;
  bool muxThis = true;
  QString name;
  int64_t objectID = 0;
  json properties = json::object();
  bool removeDialogNormalizationGain = false;
  int type = 0;
};

// Merges the varying values into the full set of fields. A fixed field that has to vary must first
// become a member of TrackValues, with its present value as the default.
json trackEntry(const TrackValues &v) {
  json track = json::object();
  track["aacIsSBR"] = 0;
  track["aacSbrWasDetected"] = false;
  track["additionalOptions"] = nullptr;
  track["appendedTo"] = v.appendedTo;
  track["appendedTracks"] = v.appendedTracks;
  track["aspectRatio"] = nullptr;
  track["attachmentDescription"] = nullptr;
  track["characterSet"] = nullptr;
  track["codec"] = text(v.codec);
  track["compression"] = v.compression;
  track["cropping"] = nullptr;
  track["cues"] = 0;
  track["defaultDuration"] = nullptr;
  track["defaultTrackFlag"] = v.defaultTrackFlag;
  track["defaultTrackFlagWasPresent"] = false;
  track["defaultTrackFlagWasSet"] = false;
  track["delay"] = text(v.delay);
  track["displayHeight"] = nullptr;
  track["displayWidth"] = nullptr;
  track["fixBitstreamTimingInfo"] = false;
  track["forcedTrackFlag"] = v.forcedTrackFlag;
  track["forcedTrackFlagWasSet"] = false;
  track["id"] = v.id;
  track["language"] = text(v.language);
  track["muxThis"] = v.muxThis;
  track["naluSizeLength"] = 0;
  track["name"] = textOrNull(v.name);
  track["nameWasPresent"] = false;
  track["objectID"] = v.objectID;
  track["properties"] = v.properties;
  track["reduceAudioToCore"] = false;
  track["removeDialogNormalizationGain"] = v.removeDialogNormalizationGain;
  track["setAspectRatio"] = true;
  track["size"] = 0;
  track["stereoscopy"] = 0;
  track["stretchBy"] = nullptr;
  track["tags"] = nullptr;
  track["timestamps"] = nullptr;
  track["type"] = v.type;
  return track;
}

// The counterpart of TrackValues for a file entry. The defaults describe a main file without
// parts, appended files or tracks; its empty lists still carry their count.
struct FileValues {
  bool additionalPart = false;
  json additionalParts = emptyList();
  bool appended = false;
  json appendedFiles = emptyList();
  int64_t appendedTo = 0;
  QString fileName;
  int64_t objectID = 0;
  json properties = json::object();
  json tracks = emptyList();
  int type = 0;
};

json fileEntry(const FileValues &v) {
  json file = json::object();
  file["additionalPart"] = v.additionalPart;
  file["additionalParts"] = v.additionalParts;
  file["appended"] = v.appended;
  file["appendedFiles"] = v.appendedFiles;
  file["appendedTo"] = v.appendedTo;
  file["attachedFiles"] = emptyList();
  file["fileName"] = text(v.fileName);
  file["isPlaylist"] = false;
  file["objectID"] = v.objectID;
  file["playlistChapters"] = 0;
  file["playlistDuration"] = 0;
  file["playlistFiles"] = json::array();
  file["playlistSize"] = 0;
  file["properties"] = v.properties;
  file["tracks"] = v.tracks;
  file["type"] = v.type;
  return file;
}

// Attachments and files become counted lists, while trackOrder stays a plain array of track object
// IDs, which the callers compute to match the tracks inside files.
json rootDocument(json global, const std::vector<json> &attachments, const std::vector<json> &files,
                  const QString &firstInput, const json &trackOrder) {
  json root = json::object();
  json marker = json::object();
  marker["type"] = "MuxConfig";
  marker["version"] = 1;
  root["MKVToolNix GUI Settings"] = marker;
  root["global"] = std::move(global);
  json input = json::object();
  input["attachments"] = numbered(attachments);
  input["files"] = numbered(files);
  input["firstInputFileName"] = text(firstInput);
  input["trackOrder"] = trackOrder;
  root["input"] = std::move(input);
  return root;
}

// The name stored with the identification wins; the track's own name fills in only when that one
// is empty.
QString identifiedFile(const TIdentifyJSONContent &identification, const QString &fileName) {
  return identification.FileName.isEmpty() ? fileName : identification.FileName;
}

// A file without identified tracks would give an entry with an empty track list, so the whole
// project is given up: the exception ends Build and buildText turns it into the error text.
void requireTracks(const TIdentifyJSONContent &identification, const QString &fileName) {
  if (identification.Tracks.empty())
    throw std::runtime_error(GetDlgText(Dlg::IdentificationListsNoTrack).arg(fileName).toStdString());
}

// Bytes that are not valid UTF-8 are replaced in the dump; with the library's default handler they
// would throw. Non-ASCII letters stay as they are instead of being escaped.
QByteArray format(const json &root) {
  return QByteArray::fromStdString(root.dump(2, ' ', false, json::error_handler_t::replace));
}

// ---- DVD ----------------------------------------------------------------------------------------

class DvdProject {
public:
  // For a menu m_title is null, which makes m_vobPath and m_multi false; code behind these two
  // flags may therefore use m_title without a check of its own. The object keeps a reference to
  // the item and its ID counters are not reset, so one object serves one Build call.
  DvdProject(const TDVDItem &item)
      : m_item(item),
        m_title(dynamic_cast<const TTitle_Data *>(&item)),
        m_vobPath(m_title && DVD2mkvSettings().VobDemux),
        m_multi(m_title && DVD2mkvSettings().DVD2mkvMode == dvdModeMulti) {}

  json Build() {
    const QString work = workPrefix(m_item.WorkFolder);
    const TCutting_Join *plan = nullptr;
    if (m_title && DVD2mkvSettings().DVD2mkvMode == dvdModeBatch && m_title->CutJoin &&
        m_title->CutJoin->IsActive())
      plan = m_title->CutJoin.get();
    json global = globalSection(work, m_item.OutputFile, m_multi, plan, m_item.SegmentTitle);

    std::vector<json> attachments;
    addQPAttachment(attachments, work);

    // Checked before Tracks[0] is used below for the first input name, and before the track order
    // names the first file.
    if (m_item.Tracks.IsEmpty())
      throw std::runtime_error(GetDlgText(Dlg::TitleHasNoTracks).arg(m_item.IDName).toStdString());
    std::vector<json> files;
    for (int i = 0; i < m_item.Tracks.Count(); ++i) {
      const TDataTrack *track = m_item.Tracks[i];
      if (m_vobPath && AsAudio(track))
        continue;  // audio comes from the VOB
      // i is the position in the title's full track list, skipped audio included, because entry
      // looks up the same position in the segment titles.
      files.push_back(entry(*track, m_item, i, std::nullopt));
    }

    json trackOrder = json::array();
    // 1000 * 100 + 0, which is track 0 of the first file entry. It relies on the title's first
    // track being the one that received main ID 1000.
    trackOrder.push_back(100000);
    // Counts file entries, not list positions, since audio taken from the VOB has no entry and
    // uses up no ID. Video, audio with TrackID 1 and a subtitle give 100000, 100001, 100100 with
    // m_vobPath set, and 100000, 100100, 100200 without.
    int next = 0;
    for (int i = 1; i < m_item.Tracks.Count(); ++i) {
      TDataTrack *track = m_item.Tracks[i];
      if (m_vobPath && AsAudio(track))
        trackOrder.push_back(100000 + number(track->TrackID));
      else
        trackOrder.push_back((1000 + ++next) * 100);
    }
    return rootDocument(std::move(global), attachments, files, m_item.Tracks[0]->FileName, trackOrder);
  }

private:
  static bool isVideo(const TDataTrack &track) { return AsVideo(&track) != nullptr; }

  // One file entry for the track at `index` of `owner`. A main entry (no appendedToMain) gets
  // the next main object ID, but only after its additional parts and appended entries took
  // theirs; an appended entry names the ID its main entry is about to receive.
  json entry(const TDataTrack &track, const TDVDItem &owner, int index,
             std::optional<int64_t> appendedToMain) {
    const bool appended = appendedToMain.has_value();
    // On the VOB path the video track's entry stands for the VOB as a whole, so its tracks include
    // the audio that Build skipped.
    const bool vobEntry = m_vobPath && isVideo(track);
    const TIdentifyJSONContent &identification = track.Identification;
    const QString fileName = identifiedFile(identification, track.FileName);
    requireTracks(identification, fileName);
    // Only read here; the counter moves further down. The nested calls for appended entries
    // advance m_nextAppended but not m_nextMain, so a main ID stays reserved meanwhile.
    const int64_t ownID = appended ? m_nextAppended : m_nextMain;

    FileValues file;
    file.appended = appended;
    file.appendedTo = appended ? *appendedToMain : 0;
    file.fileName = fileName;
    file.type = identification.Container.ContainerType;
    file.properties = containerProperties(identification.Container);

    if (vobEntry) {
      json otherFiles = json::array();
      std::vector<json> parts;
      // Each further file of the container appears twice: as a plain name in the properties, and
      // as an entry of its own, numbered from 3000 up and tied to this entry through appendedTo.
      for (const QString &further : identification.Container.OtherFiles) {
        otherFiles.push_back(text(further));
        FileValues part;
        part.additionalPart = true;
        part.appendedTo = ownID;
        part.fileName = further;
        part.objectID = m_nextPart++;
        part.type = identification.Container.ContainerType;
        parts.push_back(fileEntry(part));
      }
      file.properties["other_file"] = otherFiles;
      file.additionalParts = numbered(parts);
    }

    std::vector<int64_t> appendedIDs;
    const TDataSubPic *sub = dynamic_cast<const TDataSubPic *>(&track);
    // An appended entry gets no appended entries itself, which ends the recursion after one level.
    // Subtitle tracks whose PairLead is not PairNone are also left without them.
    if (!appended && m_multi && (!sub || sub->PairLead == TDataSubPic::PairNone)) {
      std::vector<json> appendedFiles;
      for (const TTitle_Data *segment : m_title->SegmentTitles) {
        const TDataTrack *other = segment->GetTrack(index);
        // A segment without a track at this position is skipped and uses up no ID.
        if (!other)
          continue;
        // Noted before the call, because entry raises the counter at its end. The first segment
        // gets 2000, and track 0 of the main file then lists 2000 * 100 + 0, written as "200000".
        appendedIDs.push_back(m_nextAppended);
        appendedFiles.push_back(entry(*other, *segment, index, ownID));
      }
      file.appendedFiles = numbered(appendedFiles);
    }

    file.objectID = ownID;
    if (appended)
      ++m_nextAppended;
    else
      ++m_nextMain;

    // Comes after the appended entries, since the main tracks list the IDs collected in
    // appendedIDs.
    std::vector<json> tracks;
    for (size_t id = 0; id < identification.Tracks.size(); ++id)
      tracks.push_back(
          trackValues(track, owner, identification, int(id), ownID, appendedToMain, appendedIDs, vobEntry));
    file.tracks = numbered(tracks);
    return fileEntry(file);
  }

  // Combines two sources: codec and stream values come from the identification, while name,
  // language, delay and selection come from the model track. owner is the title or segment that
  // holds the track, not always m_item.
  json trackValues(const TDataTrack &track, const TDVDItem &owner, const TIdentifyJSONContent &identification,
                   int id, int64_t fileID, std::optional<int64_t> appendedToMain,
                   const std::vector<int64_t> &appendedIDs, bool vobEntry) {
    const TIdentifyTrack &identified = identification.Tracks[size_t(id)];
    const TDataTrack *model = &track;
    // Later tracks of a VOB are matched by TrackID to the owner's audio tracks, so that their
    // language, name, delay and selection are used and not those of the video track.
    if (vobEntry && id > 0)
      if (const TDataAudio *audio = owner.FindAudioByTrackID(id))
        model = audio;
    const auto *video = dynamic_cast<const TDataVideo *>(model);
    const auto *audio = dynamic_cast<const TDataAudio *>(model);
    const auto *sub = dynamic_cast<const TDataSubPic *>(model);
    const bool appended = appendedToMain.has_value();

    TrackValues v;
    // Appended track 1 of main file 1000 points to 1000 * 100 + 1 = 100001, the same value that
    // objectID below gives the main track.
    v.appendedTo = appended ? *appendedToMain * 100 + id : 0;
    for (const int64_t appendedID : appendedIDs)
      v.appendedTracks.push_back(std::to_string(appendedID * 100 + id));
    v.codec = identified.Codec;
    // An appended track gets 0 whatever its own setting says. For a main subtitle, Compression 0,
    // 1 and anything else become 1, 2 and 0.
    if (appended)
      v.compression = 0;
    else if (sub)
      v.compression = sub->Compression == 0 ? 1 : sub->Compression == 1 ? 2 : 0;
    else
      v.compression = 1;
    // Audio is compared by address, so only the first selected audio of its owner gets 1, and in a
    // menu none does. For subtitles, DefaultFlag 0, 1 and anything else become 2, 1 and 0.
    if (video)
      v.defaultTrackFlag = 1;
    else if (audio)
      v.defaultTrackFlag = m_title && owner.FirstSelectedAudio() == audio ? 1 : 2;
    else if (sub)
      v.defaultTrackFlag = sub->DefaultFlag == 0 ? 2 : sub->DefaultFlag == 1 ? 1 : 0;
    if (audio && !audio->Delay.isEmpty() && audio->Delay != QLatin1String("0"))
      v.delay = audio->Delay;
    v.forcedTrackFlag = sub && sub->ForcedFlag ? 1 : 0;
    v.id = id;
    v.language = model->LanguageCode;
    v.muxThis = audio ? audio->Selected : sub ? sub->Selected : true;
    v.name = model->TrackName;
    // Leaves room for 100 tracks per file: id 100 of file 1000 would get 100100, the ID of track 0
    // in file 1001.
    v.objectID = fileID * 100 + id;

    json &p = v.properties;
    // The order of the tests matters: VOB audio has to be caught before the bare vobEntry case,
    // which takes the remaining VOB tracks, and before the case for audio in a file of its own.
    if (sub) {
      p["language"] = text(sub->LanguageCode);
    } else if (vobEntry && audio) {
      p["audio_channels"] = identified.AudioChannels;
      p["audio_sampling_frequency"] = identified.AudioSamplingFrequency;
      p["number"] = identified.Number;
      p["stream_id"] = number(identified.StreamID);
      p["sub_stream_id"] = number(identified.SubStreamID);
    } else if (vobEntry) {
      p["display_dimensions"] = text(identified.DisplayDimensions);
      p["number"] = identified.Number;
      p["pixel_dimensions"] = text(identified.PixelDimensions);
      p["stream_id"] = number(identified.StreamID);
    } else if (audio) {
      p["audio_channels"] = identified.AudioChannels;
      p["audio_sampling_frequency"] = identified.AudioSamplingFrequency;
    } else {
      p["container_type"] = identification.Container.ContainerType;
      p["is_providing_timestamps"] = providesTimestamps(identification.Container);
    }
    v.removeDialogNormalizationGain = audio && Disc2mkvSettings().RemoveDialNorm;
    v.type = audio ? 0 : video ? 1 : 2;
    return trackEntry(v);
  }

  const TDVDItem &m_item;
  // Declared ahead of the two flags because their initialisers read it, and members are
  // initialised in the order of declaration.
  const TTitle_Data *m_title;
  bool m_vobPath;
  bool m_multi;
  // Separate starting points keep the three kinds of file entry apart: main files from 1000,
  // appended files from 2000, additional parts from 3000.
  int64_t m_nextMain = 1000;
  int64_t m_nextAppended = 2000;
  int64_t m_nextPart = 3000;
};

// ---- Blu-ray ------------------------------------------------------------------------------------

class BdProject {
public:
  // The edit mode is read once, so the choice of clips, plan and tags within one build agrees.
  BdProject(const TBD2mkv &model, const Tmpls_Data &playlist)
      : m_model(model), m_playlist(playlist), m_mode(BD2mkvSettings().BDEditMode) {}

  json Build() {
    const QString work = workPrefix(m_playlist.WorkFolder);
    const TCutting_Join *plan = nullptr;
    if (m_mode == bdModeBatch && m_playlist.CuttingJoin && m_playlist.CuttingJoin->IsActive())
      plan = m_playlist.CuttingJoin.get();
    json global =
        globalSection(work, m_playlist.OutputFile, m_mode == bdModeMulti, plan, m_playlist.MKVTitle);

    std::vector<json> attachments;
    // HasSelectedCover is false when covers are switched off, so covers still marked as selected
    // are then left out.
    if (m_model.HasSelectedCover())
      for (const TCover *cover : m_model.Covers)
        if (cover->Selected)
          attachments.push_back(attachment(cover->Name, cover->Path, QStringLiteral("cover.jpg")));
    addQPAttachment(attachments, work);

    // Multi mode joins the clips of the whole segment map, which must have been built before.
    // Otherwise the playlist's own list counts, already shortened by its clip options.
    const QStringList &clips = m_mode == bdModeMulti ? m_model.SegmentClips : m_playlist.M2tsFiles;
    // clips.first() is used below and in clipEntry, so an empty list has to stop here.
    if (clips.isEmpty())
      throw std::runtime_error(GetDlgText(Dlg::PlaylistPlaysNoClip).arg(m_playlist.FileName).toStdString());
    requireTracks(m_playlist.Identification, m_playlist.FileName);

    std::vector<json> files;
    // The clip entry goes in first and makes the list one long, so the file tracks that follow get
    // the IDs 100001, 100002 and so on.
    files.push_back(clipEntry(clips));
    for (const TTrack_Data *track : m_playlist.Tracks)
      if (track->Checked && track->IsFileTrack())
        files.push_back(fileTrackEntry(*track, 100000 + int64_t(files.size())));

    json trackOrder = json::array();
    int next = 0;
    // A playlist track is named even when unchecked, a file track only when checked, as with its
    // file entry; next has to keep step with the loop above. The first file track gives (100000 +
    // 1) * 1000 = 100001000, its track 0.
    for (const TTrack_Data *track : m_playlist.Tracks) {
      if (track->IsPlaylistTrack())
        trackOrder.push_back(100000000 + number(track->TrackID));
      else if (track->Checked)
        trackOrder.push_back((100000 + int64_t(++next)) * 1000);
    }
    // m_pseudoTracks was counted while the file entries were built, so this has to stay after that
    // loop. Two such files give 1000 and 1001.
    for (int i = 0; i < m_pseudoTracks; ++i) trackOrder.push_back(1000 + i);
    return rootDocument(std::move(global), attachments, files,
                        m_model.StreamFolder + clips.first() + QStringLiteral(".m2ts"), trackOrder);
  }

private:
  QString clipPath(const QString &clip) const {
    return m_model.StreamFolder + clip + QStringLiteral(".m2ts");
  }

  // The first clip is main file 100000 and the others are appended to it; three clips give 200000
  // and 200001 for the last two. They are all described with the playlist's one identification,
  // not with one of their own.
  json clipEntry(const QStringList &clips) {
    const TIdentifyJSONContent &identification = m_playlist.Identification;
    std::vector<json> appendedFiles;
    for (int k = 1; k < clips.size(); ++k) {
      FileValues file;
      file.appended = true;
      file.appendedTo = 100000;
      file.fileName = clipPath(clips[k]);
      file.objectID = 200000 + (k - 1);
      file.properties = containerProperties(identification.Container);
      // The clip count is 0 because appended tracks do not use it.
      file.tracks = clipTracks(file.objectID, true, 0);
      file.type = identification.Container.ContainerType;
      appendedFiles.push_back(fileEntry(file));
    }
    FileValues file;
    file.appendedFiles = numbered(appendedFiles);
    file.fileName = clipPath(clips.first());
    file.objectID = 100000;
    file.properties = containerProperties(identification.Container);
    file.tracks = clipTracks(file.objectID, false, int(clips.size()));
    file.type = identification.Container.ContainerType;
    return fileEntry(file);
  }

  json clipTracks(int64_t fileID, bool appended, int clipCount) {
    const TIdentifyJSONContent &identification = m_playlist.Identification;
    std::vector<json> tracks;
    for (size_t index = 0; index < identification.Tracks.size(); ++index) {
      const TIdentifyTrack &identified = identification.Tracks[index];
      const int id = int(index);
      // A track the playlist's model does not know is listed but not muxed.
      TTrack_Data unknown;
      unknown.Checked = false;
      unknown.Language = identified.Language;
      // Any type other than audio and subtitles is taken as video.
      unknown.Kind = identified.Type == QLatin1String("audio")       ? bdAudio
                     : identified.Type == QLatin1String("subtitles") ? bdSubtitle
                                                                     : bdVideo;
      // The position in the identification serves as the track ID that is compared with TrackID.
      const TTrack_Data *model = m_playlist.FindTrackById(id);
      if (!model)
        model = &unknown;

      TrackValues v = commonValues(*model, identified, id, fileID, appended);
      // With three clips, main track 1 lists "200000001" and "200001001", and both of those point
      // back to 100000001. The start 200000 and the factor 1000 have to match clipEntry and
      // commonValues.
      if (appended)
        v.appendedTo = 100000000 + id;
      else if (clipCount >= 2)
        for (int k = 0; k < clipCount - 1; ++k)
          v.appendedTracks.push_back(std::to_string((200000 + k) * 1000 + id));
      json &p = v.properties;
      if (model->Kind == bdAudio) {
        p["audio_channels"] = identified.AudioChannels;
        p["audio_sampling_frequency"] = identified.AudioSamplingFrequency;
      }
      if (model->Kind != bdVideo)
        p["language"] = text(model->Language);
      p["number"] = identified.Number;
      if (model->Kind == bdVideo)
        p["pixel_dimensions"] = text(identified.PixelDimensions);
      p["program_number"] = 1;
      p["stream_id"] = number(identified.StreamID);
      if (model->Kind == bdSubtitle)
        p["text_subtitles"] = identified.TextSubtitles;
      tracks.push_back(trackEntry(v));
    }
    return numbered(tracks);
  }

  // Describes a separate file muxed beside the clips. Its tracks all take name, language, delay
  // and selection from the same model track.
  json fileTrackEntry(const TTrack_Data &track, int64_t fileID) {
    const TIdentifyJSONContent &identification = track.Identification;
    const QString fileName = identifiedFile(identification, track.FileName);
    requireTracks(identification, fileName);
    const bool mp4 =
        track.Kind == bdAudioFile && (track.Ext == QLatin1String("mp4") || track.Ext == QLatin1String("m4a"));
    std::vector<json> tracks;
    for (size_t index = 0; index < identification.Tracks.size(); ++index) {
      const TIdentifyTrack &identified = identification.Tracks[index];
      TrackValues v = commonValues(track, identified, int(index), fileID, false);
      json &p = v.properties;
      // Subtitle files and mp4 or m4a audio match neither case and keep an empty properties
      // object.
      if (track.Kind == bdVideoFile) {
        p = containerProperties(identification.Container);
      } else if (track.Kind == bdAudioFile && !mp4) {
        p["audio_bits_per_sample"] = identified.AudioBitsPerSample;
        p["audio_channels"] = identified.AudioChannels;
        p["audio_sampling_frequency"] = identified.AudioSamplingFrequency;
        p["language"] = text(track.Language);
        p["number"] = identified.Number;
      }
      tracks.push_back(trackEntry(v));
    }
    // The chapters such a file carries: listed, never muxed (the option file says "--no-chapters").
    if (mp4) {
      json pseudo = json::object();
      pseudo["appendedTo"] = 0;
      pseudo["appendedTracks"] = json::array();
      pseudo["codec"] = nullptr;
      pseudo["id"] = -1;
      pseudo["language"] = nullptr;
      pseudo["muxThis"] = false;
      // The count runs over all files of the playlist and starts the IDs at 1000, far below those
      // of the real tracks, which begin at 100000000.
      pseudo["objectID"] = 1000 + m_pseudoTracks++;
      pseudo["properties"] = json::array();
      pseudo["size"] = 1;
      pseudo["type"] = 4;
      tracks.push_back(pseudo);
    }
    FileValues file;
    file.fileName = fileName;
    file.objectID = fileID;
    file.properties = containerProperties(identification.Container);
    file.tracks = numbered(tracks);
    file.type = identification.Container.ContainerType;
    return fileEntry(file);
  }

  // Fills what clip tracks and file tracks have in common; the callers add the properties and the
  // links between appended tracks. track has to be the playlist's own object and not a copy,
  // because the default flag compares addresses.
  TrackValues commonValues(const TTrack_Data &track, const TIdentifyTrack &identified, int id, int64_t fileID,
                           bool appended) const {
    TrackValues v;
    v.codec = identified.Codec;
    const bool subtitle = track.Kind == bdSubtitle || track.Kind == bdSubtitleFile;
    const bool audio = track.Kind == bdAudio || track.Kind == bdAudioFile;
    if (appended)
      v.compression = 0;
    else if (subtitle)
      v.compression = track.Compression == 0 ? 1 : track.Compression == 1 ? 2 : 0;
    else
      v.compression = 1;
    // The first checked video and the first checked audio get 1, the others 2. A track unknown to
    // the playlist is not in its list and so gets 2 as well, unless it is a subtitle.
    if (subtitle)
      v.defaultTrackFlag = track.DefaultFlag == 0 ? 2 : track.DefaultFlag == 1 ? 1 : 0;
    else if (audio)
      v.defaultTrackFlag = m_playlist.FirstCheckedAudio() == &track ? 1 : 2;
    else
      v.defaultTrackFlag = m_playlist.FirstCheckedVideo() == &track ? 1 : 2;
    if (audio && !track.Delay.isEmpty() && track.Delay != QLatin1String("0"))
      v.delay = track.Delay;
    v.forcedTrackFlag = track.Forced ? 1 : 0;
    v.id = id;
    v.language = track.Language;
    v.muxThis = track.Checked;
    v.name = track.TrackName;
    v.objectID = fileID * 1000 + id;
    v.removeDialogNormalizationGain = audio && Disc2mkvSettings().RemoveDialNorm;
    // A file extension, when there is one, decides the type. Otherwise the kind does: 1 for video,
    // 2 for subtitles, 0 for the rest.
    if (track.Ext.isEmpty())
      v.type = track.Kind == bdVideo || track.Kind == bdVideoFile ? 1 : subtitle ? 2 : 0;
    else
      v.type = TrackTypeOfExtension(track.Ext);
    return v;
  }

  const TBD2mkv &m_model;
  const Tmpls_Data &m_playlist;
  int m_mode;
  int m_pseudoTracks = 0;
};

// The callable both constructs and runs the builder, so exceptions from either step end up here.
// On failure bytes stays as it was; on success errorText is not touched.
template <typename Build>
bool buildText(Build build, QByteArray &bytes, QString &errorText) {
  try {
    bytes = format(build());
    return true;
  } catch (const std::exception &error) {
    errorText = QString::fromUtf8(error.what());
    return false;
  }
}

}  // namespace

// The DVD model is not needed, as the values come from the title and the global settings.
bool BuildMtxcfgText(const TDVD2mkv &, const TDVDItem &item, QByteArray &text, QString &errorText) {
  return buildText([&] { return DvdProject(item).Build(); }, text, errorText);
}

bool BuildMtxcfgText(const TBD2mkv &model, const Tmpls_Data &playlist, QByteArray &text, QString &errorText) {
  return buildText([&] { return BdProject(model, playlist).Build(); }, text, errorText);
}

bool WriteMtxcfg(TDVD2mkv &model, TDVDItem &item) {
  model.ErrorText.clear();
  QByteArray bytes;
  if (!BuildMtxcfgText(model, item, bytes, model.ErrorText))
    return false;
  // Reached only with a complete text, so a failed build leaves an earlier project file untouched.
  return WriteTextFile(workPrefix(item.WorkFolder) + item.FileName + QStringLiteral(".mtxcfg"), bytes,
                       model.ErrorText);
}

bool WriteMtxcfg(TBD2mkv &model, Tmpls_Data &playlist) {
  model.ErrorText.clear();
  QByteArray bytes;
  if (!BuildMtxcfgText(model, playlist, bytes, model.ErrorText))
    return false;
  return WriteTextFile(workPrefix(playlist.WorkFolder) + playlist.MKVFileName + QStringLiteral(".mtxcfg"),
                       bytes, model.ErrorText);
}

}  // namespace quillon
