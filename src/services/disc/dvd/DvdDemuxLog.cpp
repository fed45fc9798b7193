// Reading PgcDemux's log into the tracks of a title or menu, and the pre-selection of tracks by
// the user's preferred languages.
#include "services/disc/dvd/DvdWorker.h"

#include "headless/texts/TextCatalogue.h"
#include "model/language/LanguageTags.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/tools/PgcDemux.h"

#include <QDir>

#include <algorithm>
#include <functional>

namespace quillon {

namespace {

// With VOB demuxing on, the video and each audio track carry this one file as their FileName and
// differ by TrackID.
const QString kVobFile = QStringLiteral("VTS_01_1.VOB");
// A log entry with this text is a slot without a stream. Audio skips it, but the subtitle loop
// still looks at it, because a segment may need a dummy track there.
const QString kNone = QStringLiteral("None");

// The two hex digits of a stream id ("0x80" -> "80").
QString hexDigits(const QString &streamID) {
  // Text of two characters or fewer gives an empty string, which vobTrackID then rejects as no
  // number.
  return streamID.mid(2, 2);
}

// Whether a usage list (",<id><PGC number>" per use) names exactly this use. A plain "contains"
// would let title 3 (",0x803") match the uses of titles 30 to 39 (",0x8031").
bool usesStream(const QString &occurrences, const QString &use) {
  // Each use is written with a comma in front, so the empty piece before the first comma has to be
  // skipped.
  const QStringList uses = occurrences.split(u',', Qt::SkipEmptyParts);
  return uses.contains(use);
}

// Returns the first entry whose usage list names the use, or null. The pointer refers into the
// caller's vector and owns nothing, so it is good only while that vector stays unchanged.
template <class Attribute>
const Attribute *attributeUsing(const std::vector<Attribute> &attributes, const QString &use) {
  for (const Attribute &attribute : attributes)
    if (usesStream(attribute.Occurrences, use))
      return &attribute;
  return nullptr;
}

// A code without a row, or with an empty name in its row, is shown as the code itself, so the name
// is blank only when the code is.
QString languageNameOf(const QString &code) {
  const TLanguage *row = FindISO639Language(code);
  return row && row->Name && *row->Name ? QString::fromUtf8(row->Name) : code;
}

QString audioFormat(uint8_t coding) {
  switch (coding) {
    case 0:
      return QStringLiteral("AC3");
    case 2:
      return QStringLiteral("Mepg 1");
    case 3:
      return QStringLiteral("Mepg 2");
    case 4:
      return QStringLiteral("LPCM");
    case 6:
      return QStringLiteral("DTS");
    case 7:
      return QStringLiteral("SDDS");
    default:
      return {};
  }
}

// The result becomes part of the path that ReadDemuxLog identifies, and a failed identification
// ends the reading. An extension changed here must therefore still match the files found in the
// work folder.
QString audioExtension(uint8_t coding) {
  switch (coding) {
    case 0:
      return QStringLiteral(".ac3");
    case 2:
      return QStringLiteral(".mp1");
    case 3:
      return QStringLiteral(".mp2");
    case 4:
      return QStringLiteral(".pcm");
    case 6:
      return QStringLiteral(".dts");
    case 7:
      return QStringLiteral(".dd+");
    default:
      return QStringLiteral(".bin");
  }
}

// Code 0 has a text of its own, while a code outside the list gives an empty string.
QString audioCodeExtension(uint8_t code) {
  switch (code) {
    case 0:
      return GetCmpText(Cmp::NotSpecified);
    case 1:
      return GetCmpText(Cmp::Normal2);
    case 2:
      return GetCmpText(Cmp::ForVisuallyImpaired);
    case 3:
      return GetCmpText(Cmp::DirectorComments);
    case 4:
      return GetCmpText(Cmp::AlternateDirectorComments);
    default:
      return {};
  }
}

// The codes have gaps: 4, 8 and 10 to 12, like those above 15, give an empty string.
QString subPicCodeExtension(uint8_t code) {
  switch (code) {
    case 0:
      return GetCmpText(Cmp::NotSpecified);
    case 1:
      return GetCmpText(Cmp::Normal2);
    case 2:
      return GetCmpText(Cmp::Large);
    case 3:
      return GetCmpText(Cmp::Children);
    case 5:
      return GetCmpText(Cmp::NormalCaptions);
    case 6:
      return GetCmpText(Cmp::LargeCaptions);
    case 7:
      return GetCmpText(Cmp::ChildrensCaptions);
    case 9:
      return GetCmpText(Cmp::Forced);
    case 13:
      return GetCmpText(Cmp::DirectorComments);
    case 14:
      return GetCmpText(Cmp::AlternateDirectorComments);
    case 15:
      return GetCmpText(Cmp::DirectorCommentsForChildren);
    default:
      return {};
  }
}

// The mkvmerge id of a stream in the identified VOB: the track whose sub-stream id (private
// streams: AC-3, DTS, LPCM) or, without one, stream id (MPEG audio) is the stream's number.
QString vobTrackID(const TIdentifyJSONContent &vob, const QString &streamID) {
  // The id is hexadecimal text, but the identification holds decimal text: "0x80" becomes "80",
  // then 128, and is compared as "128".
  bool ok = false;
  const int number = hexDigits(streamID).toInt(&ok, 16);
  if (!ok)
    return {};
  const QString decimal = QString::number(number);
  for (const TIdentifyTrack &track : vob.Tracks) {
    if (track.Type != QLatin1String("audio"))
      continue;
    // The stream id counts only when there is no sub-stream id. Private streams share one stream
    // id, so comparing it for them could pick the wrong track.
    if (track.SubStreamID == decimal || (track.SubStreamID.isEmpty() && track.StreamID == decimal))
      return QString::number(track.ID);
  }
  return {};
}

// Hands over ownership of the first match and erases its place, so no track can be taken twice and
// what remains in the list keeps its order. Returns null when nothing matches.
template <class T>
std::unique_ptr<T> takeFirst(std::vector<std::unique_ptr<T>> &list,
                             const std::function<bool(const T &)> &match) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it && match(**it)) {
      std::unique_ptr<T> found = std::move(*it);
      list.erase(it);
      return found;
    }
  return nullptr;
}

}  // namespace

bool TDVD2mkvThread::ParsePgcDemuxLog() {
  return Title && ReadDemuxLog(*Title, true);
}

bool TDVD2mkvThread::ParsePgcDemuxMenuLog() {
  return Menu && ReadDemuxLog(*Menu, false);
}

// Fills the item's track list with the video first, then audio, then subtitles; later code relies
// on that order. `isTitle` must agree with the real type of `item`, since the casts below depend
// on it. A segment is modelled on the main title, so that one has to be read first. On false the
// item may already hold some of its tracks.
bool TDVD2mkvThread::ReadDemuxLog(TDVDItem &item, bool isTitle) {
  if (!IFO)
    return false;
  AddLogLine(dlsLogParsingStart);
  TPgcDemuxLog log;
  QString error;
  // Without its log PgcDemux's streams are unknown: a title of its video alone is no result.
  if (!ReadPgcDemuxLog(item.WorkFolder, log, error)) {
    AddLogLine(dlsPgcDemuxLogMissing);
    AddDetail(error);
    return false;
  }
  auto *title = isTitle ? static_cast<TTitle_Data *>(&item) : nullptr;
  auto *menu = isTitle ? nullptr : static_cast<TMenu_Data *>(&item);
  // Appended to a stream id, this gives the key for the usage lists: stream 0x80 in title 3 is
  // looked up as "0x803".
  const QString suffix = QString::number(isTitle ? title->TitleNumber : menu->MenuNumber);
  const bool vob = isTitle && m_dvd.VobDemux;
  const bool filter = isTitle && FilterStreams;
  const bool segment = isTitle && SegmentMode;
  const bool multi = isTitle && Mode == dvdModeMulti;
  const TTitle_Data *main = segment ? IFO->MainTitle : nullptr;
  const QDir work(item.WorkFolder);
  RetireTracks(item);

  // The VOB is identified once and the result is copied to each track that comes from it. Without
  // VOB demuxing this stays empty and each demuxed file is identified by itself.
  TIdentifyJSONContent vobIdentification;
  if (vob && !IdentifyInto(work.filePath(kVobFile), vobIdentification))
    return false;

  // ---- Video
  AddLogLine(dlsVideo);
  const TVideoAttributes &attributes = isTitle ? IFO->TitleVideo : IFO->MenuVideo;
  auto video = std::make_unique<TDataVideo>();
  video->AspectRatio = attributes.AspectRatio == 0 ? QStringLiteral("4:3") : QStringLiteral("16:9");
  static const char *const palSizes[] = {"720x576", "704x576", "352x576", "352x288"};
  static const char *const ntscSizes[] = {"720x480", "704x480", "352x480", "352x240"};
  const bool pal = attributes.Standard == 1;
  video->Standard = pal ? QStringLiteral("PAL") : QStringLiteral("NTSC");
  // The check keeps the index inside the four-entry tables; a larger value leaves Resolution
  // unset.
  if (attributes.Resolution < 4)
    video->Resolution = QLatin1String((pal ? palSizes : ntscSizes)[attributes.Resolution]);
  // The film or camera mode is filled in for PAL only.
  if (pal)
    video->FilmMode = attributes.FilmMode ? GetCmpText(Cmp::Film) : GetCmpText(Cmp::Camera);
  video->Format = attributes.CodingMode != 0 ? QStringLiteral("MPEG-2") : QStringLiteral("MPEG-1");
  video->LanguageName = QStringLiteral("English");
  video->LanguageCode = QStringLiteral("en");
  video->TrackID = QStringLiteral("0");
  if (vob) {
    video->FileName = work.filePath(kVobFile);
    video->Identification = vobIdentification;
  } else {
    // The extension follows the same CodingMode test as Format above, so the two must change
    // together.
    video->FileName =
        work.filePath(QStringLiteral("VideoFile.") +
                      (attributes.CodingMode != 0 ? QStringLiteral("m2v") : QStringLiteral("m1v")));
    if (!IdentifyInto(video->FileName, video->Identification))
      return false;
  }
  // The video takes index 0. The segment pairing (j + 1) and the language pre-selection (from 1)
  // both count on this.
  item.Tracks.Add(std::move(video));

  // ---- Audio
  AddLogLine(dlsAudio);
  const TAudioAttributes &audioAttributes = isTitle ? IFO->TitleAudio : IFO->MenuAudio;
  // Tracks are gathered in log order here and put into their final order only after the loop.
  std::vector<std::unique_ptr<TDataAudio>> audios;
  int counted = 0;
  // A DVD title has at most eight audio streams. A position the log does not fill reads as an
  // empty id and is skipped.
  for (int n = 1; n <= 8; ++n) {
    if (StopRequested())
      return false;
    const QString id = log.AudioStreams.value(n - 1);
    if (id.isEmpty() || id == kNone || (filter && !IFO->CommonAudioIDs.contains(id)))
      continue;
    // Counted before the attribute lookup and the VOB track search, so a stream dropped by either
    // still counts here; a segment then notices the gap when it pairs the tracks by id.
    ++counted;
    const TAudioAttribute *attribute = attributeUsing(audioAttributes, id + suffix);
    if (!attribute)
      continue;
    auto audio = std::make_unique<TDataAudio>();
    audio->Selected = true;
    audio->StreamID = id;
    audio->Channels = QString::number(attribute->Channels) + u' ' + GetCmpText(Cmp::Channels);
    audio->CodeExtension = audioCodeExtension(attribute->Byte5);
    audio->Format = audioFormat(attribute->CodingMode);
    if (attribute->LanguageType == 1) {
      audio->LanguageCode = attribute->LanguageText;
      audio->LanguageName = languageNameOf(attribute->LanguageText);
    } else {
      audio->LanguageName = QStringLiteral("Undetermined");
      audio->LanguageCode = QStringLiteral("und");
    }
    // The meaning of Quantization depends on the coding. For MPEG audio, 1 stands for DRC. For
    // LPCM it gives the sample size: 0, 1 and 2 become 16, 20 and 24, and larger values leave the
    // text empty.
    if (attribute->CodingMode == 2 || attribute->CodingMode == 3)
      audio->Quantization = attribute->Quantization == 1 ? QStringLiteral("DRC") : GetCmpText(Cmp::NoDrc);
    else if (attribute->CodingMode == 4 && attribute->Quantization < 3)
      audio->Quantization = QString::number(16 + 4 * attribute->Quantization) + QStringLiteral("bps");
    audio->SampleRate = QStringLiteral("48Kbps");
    audio->Delay =
        m_dvd.UsePDMAudioDelays ? log.AudioDelays.value(n - 1, QStringLiteral("0")) : QStringLiteral("0");
    // The default above covers only a missing log entry; an entry that is present but empty is
    // caught here.
    if (audio->Delay.isEmpty())
      audio->Delay = QStringLiteral("0");
    if (vob) {
      audio->FileName = work.filePath(kVobFile);
      audio->TrackID = vobTrackID(vobIdentification, id);
      audio->Identification = vobIdentification;
      if (audio->TrackID.isEmpty()) {
        // mkvmerge would be given an option without a track: the stream is left out.
        AddDetail(GetDlgText(Dlg::AudioStreamNotFoundIn).arg(id, kVobFile));
        continue;
      }
    } else {
      // For example, stream 0x80 with coding mode 0 gives "AudioFile_80.ac3".
      audio->FileName =
          work.filePath(QStringLiteral("AudioFile_") + hexDigits(id) + audioExtension(attribute->CodingMode));
      if (!IdentifyInto(audio->FileName, audio->Identification))
        return false;
      audio->TrackID = QStringLiteral("0");
    }
    audios.push_back(std::move(audio));
  }

  if (segment) {
    // The segment's audio tracks must pair with the main title's, one for one.
    if (counted != IFO->CommonAudioIDs.size()) {
      AddLogLine(dlsAudioTracksMissing);
      return false;
    }
    // The order of CommonAudioIDs decides the track order of a segment, not the order of its own
    // log.
    for (int j = 0; j < IFO->CommonAudioIDs.size(); ++j) {
      const QString &id = IFO->CommonAudioIDs.at(j);
      std::unique_ptr<TDataAudio> audio =
          takeFirst<TDataAudio>(audios, [&](const TDataAudio &a) { return a.StreamID == id; });
      if (!audio) {
        AddLogLine(dlsAudioTracksMissing);
        return false;
      }
      // The video is track 0, so common stream j is looked up at j + 1: the second one (j = 1) is
      // track 2. If no audio track is there, Selected stays true.
      if (const TDataAudio *mainAudio = AsAudio(main ? main->GetTrack(j + 1) : nullptr))
        audio->Selected = mainAudio->Selected;
      item.Tracks.Add(std::move(audio));
    }
  } else if (item.PGC) {
    // The program chain's order becomes the track order. Audio that it does not list is not added,
    // unlike subtitles, whose leftovers are appended further down.
    for (const TAudioStreamControl &control : item.PGC->AudioControls) {
      if (control.IdText.isEmpty())
        continue;
      if (std::unique_ptr<TDataAudio> audio = takeFirst<TDataAudio>(
              audios, [&](const TDataAudio &a) { return a.StreamID == control.IdText; }))
        item.Tracks.Add(std::move(audio));
    }
  }

  // ---- Subtitles
  const TSubPicAttributes &subAttributes = isTitle ? IFO->TitleSubPic : IFO->MenuSubPic;
  std::vector<std::unique_ptr<TDataSubPic>> subs;
  // Needed only for the setting that marks the first subtitle track as default.
  bool firstSubtitle = true;
  for (int n = 1; n <= 32; ++n) {
    if (StopRequested())
      return false;
    const QString id = log.SubsStreams.value(n - 1);
    // "None" is let past the stream filter on purpose, because the branch below may have to fill
    // that slot with a dummy.
    if (id.isEmpty() || (id != kNone && filter && !IFO->CommonSubPicIDs.contains(id)))
      continue;
    // The slots are members and outlive this call: in multi mode the main title's reading records
    // its streams in them, and each segment's reading compares itself with that record.
    TSubSlot &slot = SubSlots[size_t(n - 1)];
    if (multi) {
      if (segment) {
        // The main title has no stream in this slot, so the segment's stream would have no partner
        // and is left out.
        if (slot.StreamID.isEmpty() || slot.StreamID == kNone)
          continue;
      } else {
        slot.StreamID = id;
      }
    }
    if (id == kNone) {
      // The main title has a track here and the segment has none, so dummies stand in for it. The
      // forced-only dummy goes first, matching the order of real pairs.
      if (segment && slot.Track) {
        std::unique_ptr<TDataSubPic> dummy;
        if (slot.HasForced) {
          if (!MakeDummySubtitle(n - 1, true, dummy))
            return false;
          subs.push_back(std::move(dummy));
        }
        if (!MakeDummySubtitle(n - 1, false, dummy))
          return false;
        subs.push_back(std::move(dummy));
      }
      continue;
    }
    const TSubPicAttribute *attribute = attributeUsing(subAttributes, id + suffix);
    if (!attribute)
      continue;
    auto sub = std::make_unique<TDataSubPic>();
    sub->Selected = true;
    sub->StreamID = id;
    // With setting 1 only the first subtitle gets the default flag and the others get 0. Any other
    // setting value is passed unchanged to every subtitle.
    if (m_disc.PreTrackFlagDefault == 1)
      sub->DefaultFlag = firstSubtitle ? 1 : 0;
    else
      sub->DefaultFlag = m_disc.PreTrackFlagDefault;
    firstSubtitle = false;
    sub->Compression = m_disc.PreTrackFlagCompress;
    if (attribute->LanguageType == 1) {
      sub->LanguageCode = attribute->LanguageText;
      sub->IdxLanguage = attribute->LanguageText;
      sub->LanguageName = languageNameOf(attribute->LanguageText);
    } else {
      sub->LanguageName = QStringLiteral("Undetermined");
      sub->LanguageCode = QStringLiteral("und");
      // A menu keeps the raw language text for the index even when the language type does not
      // declare it; a title leaves the field unset.
      if (!isTitle)
        sub->IdxLanguage = attribute->LanguageText;
    }
    sub->CodeExtension = subPicCodeExtension(attribute->Byte5);
    // For example, stream 0x20 gives the base name "Subpictures_20" and the file
    // "Subpictures_20.sup".
    sub->BaseName = QStringLiteral("Subpictures_") + hexDigits(id);
    sub->SupFile = work.filePath(sub->BaseName + QStringLiteral(".sup"));
    std::unique_ptr<TDataSubPic> companion;
    if (!ConvertSubtitles(*sub, companion)) {
      if (StopRequested())
        return false;
      continue;  // a stream that cannot be converted is left out; a segment gets a dummy below
    }
    // Noted before the move below, after which `companion` is null and could no longer tell.
    const bool madeCompanion = companion != nullptr;
    if (companion) {
      // The companion goes in directly before its full track. The ordering by program chain relies
      // on the two being neighbours.
      subs.push_back(std::move(companion));
    } else if (segment && slot.HasForced && slot.Track) {
      // The main title has a forced-only track for this stream but the segment's conversion made
      // none, so a dummy keeps the two lists the same length.
      std::unique_ptr<TDataSubPic> dummy;
      if (!MakeDummySubtitle(n - 1, true, dummy))
        return false;
      subs.push_back(std::move(dummy));
    }
    if (multi && !segment) {
      slot.HasForced = madeCompanion;
      // A plain pointer to a track that the title's list will own. Moving the unique_ptr does not
      // move the track, so the pointer holds as long as the title keeps it. It must be taken
      // before the move below empties `sub`.
      slot.Track = sub.get();
    }
    subs.push_back(std::move(sub));
  }

  if (segment) {
    // In the main title's order, matched by stream and by forced-only; a stream the segment
    // lacks in any way gets a dummy, so that the track lists stay parallel.
    for (TDataTrack *track : main->Tracks) {
      const TDataSubPic *mainSub = AsSubPic(track);
      if (!mainSub)
        continue;
      std::unique_ptr<TDataSubPic> sub = takeFirst<TDataSubPic>(subs, [&](const TDataSubPic &s) {
        return s.StreamID == mainSub->StreamID && s.ForcedOnly == mainSub->ForcedOnly;
      });
      if (!sub) {
        // Finds the slot the main title recorded for this stream; the search ends at the first
        // match. Without such a slot no dummy can be made, and the whole reading fails.
        int slot = -1;
        for (int s = 0; s < int(SubSlots.size()) && slot < 0; ++s)
          if (SubSlots[size_t(s)].Track && SubSlots[size_t(s)].Track->StreamID == mainSub->StreamID)
            slot = s;
        if (slot < 0 || !MakeDummySubtitle(slot, mainSub->ForcedOnly, sub))
          return false;
      }
      // A segment takes over the main title's choice, for real tracks and dummies alike.
      sub->Selected = mainSub->Selected;
      item.Tracks.Add(std::move(sub));
    }
  } else {
    if (item.PGC) {
      for (const TSubPicStreamControl &control : item.PGC->SubPicControls) {
        if (!control.Available)
          continue;
        // One control can name several stream ids. The first gathered track matching any of them
        // is taken, and only that one, together with its other half if it leads a pair.
        auto matches = [&](const TDataSubPic &s) {
          return std::find(control.IdTexts.begin(), control.IdTexts.end(), s.StreamID) !=
                 control.IdTexts.end();
        };
        for (auto it = subs.begin(); it != subs.end(); ++it) {
          if (!matches(**it))
            continue;
          // Read before the move, since the list entry is null afterwards.
          const bool pair = (*it)->PairLead == TDataSubPic::PairForcedHalf;
          item.Tracks.Add(std::move(*it));
          // erase returns the next entry, which for a forced-only half is its full track. The
          // second erase may drop its result because the loop is left right after it.
          it = subs.erase(it);
          if (pair && it != subs.end()) {
            item.Tracks.Add(std::move(*it));
            subs.erase(it);
          }
          break;
        }
      }
    }
    // Streams the program chain does not list follow in the order of the log, each forced-only
    // track still before its full track.
    for (std::unique_ptr<TDataSubPic> &sub : subs) item.Tracks.Add(std::move(sub));
  }

  // Segments are left out because their selection and order come from the main title, and
  // reordering them would break the pairing. Menus are left out because the pre-selection works on
  // Title.
  if (isTitle && !segment)
    ApplyPreSelectedLanguages();
  return true;
}

// Selects exactly the audio and subtitle tracks whose language is in the list and deselects the
// others, then moves the matches to the front of their kind if the settings ask for it. An empty
// list changes nothing, rather than deselecting everything.
void TDVD2mkvThread::ApplyPreSelectedLanguages() {
  if (StopRequested() || !Title || !m_disc.UsePreSelectLangs || m_disc.PreSelectLangsIETF.isEmpty())
    return;
  const QStringList &languages = m_disc.PreSelectLangsIETF;
  TOwnedList<TDataTrack> &tracks = Title->Tracks;
  for (int i = 1; i < tracks.Count(); ++i) {
    TDataTrack *track = tracks[i];
    // Whole codes are compared, ignoring case: "EN" matches "en", but "en-US" does not. Tracks
    // marked "und" are deselected unless the list holds "und".
    const bool wanted = languages.contains(track->LanguageCode, Qt::CaseInsensitive);
    if (TDataAudio *audio = AsAudio(track))
      audio->Selected = wanted;
    else if (TDataSubPic *sub = AsSubPic(track))
      sub->Selected = wanted;
  }
  if (!m_disc.OrderPreSelLangs)
    return;
  // Each kind is ordered within its own range, so audio tracks stay before subtitle tracks.
  auto orderKind = [&](int pos, bool audio) {
    // The list's order of languages decides, and tracks of one language keep their relative order.
    // With the list de, en, the audio tracks en, de, en become de, en, en.
    for (const QString &language : languages) {
      for (int i = pos; i < tracks.Count(); ++i) {
        TDataTrack *track = tracks[i];
        const bool ofKind = audio ? AsAudio(track) != nullptr : AsSubPic(track) != nullptr;
        if (ofKind && track->LanguageCode.compare(language, Qt::CaseInsensitive) == 0) {
          // `tracks` refers to the same list, so the loop sees each move at once. `pos` then steps
          // past the placed track, so a language listed twice does not move it again.
          Title->MoveTrack(i, pos);
          ++pos;
        }
      }
    }
  };
  orderKind(1, true);
  // Searched for only after the audio pass. Without subtitles it ends at Count(), and the second
  // pass does nothing.
  int firstSub = 1;
  while (firstSub < tracks.Count() && !AsSubPic(tracks[firstSub])) ++firstSub;
  orderKind(firstSub, false);
}

}  // namespace quillon
