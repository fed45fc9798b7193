// Playlist tracks built from an identification, and their pre-selection by language.
#include "services/disc/bd/BdTracks.h"
#include "services/disc/model/BlurayModel.h"

#include <gtest/gtest.h>

namespace quillon::test {
namespace {

// Checks how the tracks of an identification become playlist tracks and how a language list then
// checks and reorders them. Hand-made TIdentifyTrack values go into a Tmpls_Data,
// BuildPlaylistTracks fills its Tracks from them, and PreselectPlaylistTracks changes that list in
// place, so it has to run second. The results are flattened to strings, which lets one comparison
// cover both content and order.
TIdentifyTrack identified(int id, const char *type, const char *codec, const char *language = "",
                          QStringList multiplexed = {}) {
  TIdentifyTrack t;
  t.ID = id;
  t.Type = type;
  t.Codec = codec;
  t.Language = language;
  t.StreamID = QString::number(4113 + id);
  t.PixelDimensions = "1920x1080";
  t.AudioChannels = 6;
  t.AudioSamplingFrequency = 48000;
  t.MultiplexedTracks = multiplexed;
  return t;
}

// One line per track, in list order: kind, ID, stream, language, checked state, default flag after
// "d", compression after "c", the main or core mark, and the description in brackets.
QStringList describe(const Tmpls_Data &p) {
  QStringList lines;
  for (const TTrack_Data *t : p.Tracks)
    lines << QStringLiteral("%1 %2 %3 %4 %5 d%6 c%7%8%9 [%10]")
                 .arg(t->Kind)
                 .arg(t->TrackID, t->StreamID, t->Language, t->Checked ? "on" : "off")
                 .arg(t->DefaultFlag)
                 .arg(t->Compression)
                 .arg(t->MuxMain ? " main" : "", t->MuxCore ? " core" : "", t->Description);
  return lines;
}

TEST(BdTracksTest, TracksFollowTheIdentification) {
  Tmpls_Data p;
  // Tracks 1 and 2 carry the same multiplexed list, which makes the first the main track and the
  // second its core. The buttons track gets no entry, so six tracks give five lines.
  p.Identification.Tracks = {identified(0, "video", "MPEG-4p10/AVC/h.264"),
                             identified(1, "audio", "TrueHD Atmos", "eng", {"1", "2"}),
                             identified(2, "audio", "AC-3", "eng", {"1", "2"}),
                             identified(3, "subtitles", "HDMV PGS", "ger"),
                             identified(4, "subtitles", "HDMV PGS", "fre"),
                             identified(5, "buttons", "HDMV IG")};
  TDisc2mkvSettings settings;
  settings.PreTrackFlagDefault = 1;
  settings.PreTrackFlagCompress = 2;
  ASSERT_TRUE(BuildPlaylistTracks(p, true, settings));
  EXPECT_EQ(describe(p), (QStringList{
                             "0 0 4113 en on d0 c0 [AVC/h.264, 1920x1080]",
                             "2 1 4114 en on d0 c0 main [TrueHD Atmos, 6 xxxxx, 48000]",
                             "2 2 4115 en on d0 c0 core [AC-3, 6 xxxxx, 48000]",
                             "4 3 4116 de on d1 c2 [HDMV PGS]",  // only the first subtitle is default
                             "4 4 4117 fr on d0 c2 [HDMV PGS]",
                         }));
  EXPECT_EQ(p.GetTrack(1)->AudioFormat, "mp4");
  EXPECT_EQ(p.GetTrack(1)->FileIndex, "0");

  Tmpls_Data plain;
  plain.Identification.Tracks = {identified(0, "video", "MPEG-1/2"), identified(1, "subtitles", "PGS", "eng"),
                                 identified(2, "audio", "AC-3")};
  settings.PreTrackFlagDefault = 2;
  ASSERT_TRUE(BuildPlaylistTracks(plain, false, settings));
  // Passing false leaves the descriptions empty. A missing language becomes "en" for the video but
  // "und" for the audio, and the subtitle's default flag takes the setting's 2.
  EXPECT_EQ(describe(plain),
            (QStringList{"0 0 4113 en on d0 c0 []", "4 1 4114 en on d2 c2 []", "2 2 4115 und on d0 c0 []"}));

  Tmpls_Data stopped;
  // The same three tracks as before, so the empty list below comes from the stop callback and not
  // from a lack of input.
  stopped.Identification.Tracks = plain.Identification.Tracks;
  EXPECT_FALSE(BuildPlaylistTracks(stopped, true, settings, [] { return true; }));
  EXPECT_TRUE(stopped.Tracks.IsEmpty());
}

TEST(BdTracksTest, PreselectionChecksAndOrdersByTheLanguageList) {
  auto playlist = [] {
    auto p = std::make_unique<Tmpls_Data>();
    p->Identification.Tracks = {identified(0, "video", "AVC"),
                                identified(1, "audio", "AC-3", "eng"),
                                identified(2, "audio", "AC-3", "fre"),
                                identified(3, "audio", "DTS", "ger"),
                                identified(4, "subtitles", "PGS", "eng"),
                                identified(5, "subtitles", "PGS", "ger"),
                                identified(6, "audio", "AC-3", "ger")};
    BuildPlaylistTracks(*p, false, TDisc2mkvSettings());
    return p;
  };
  auto order = [](const Tmpls_Data &p) {
    QStringList ids;
    for (const TTrack_Data *t : p.Tracks) ids << t->TrackID + (t->Checked ? "+" : "-");
    return ids.join(' ');
  };
  struct Case {
    bool use;
    bool ordered;
    QStringList languages;
    const char *result;
  };
  // An unused or empty language list changes nothing. "EN" matches "en", so with de and EN only
  // the French track 2 is unchecked. With ordering on, the kinds stay grouped and follow the list
  // inside each group: audio gives 3, 6 (de, in their old order), then 1 (en); subtitles give 5,
  // then 4. The unchecked track 2 goes to the very end, behind the subtitles.
  const Case cases[] = {
      {false, true, {"de", "en"}, "0+ 1+ 2+ 3+ 4+ 5+ 6+"},
      {true, true, {}, "0+ 1+ 2+ 3+ 4+ 5+ 6+"},
      {true, false, {"de", "EN"}, "0+ 1+ 2- 3+ 4+ 5+ 6+"},
      {true, true, {"de", "en"}, "0+ 3+ 6+ 1+ 5+ 4+ 2-"},
  };
  for (const Case &c : cases) {
    TDisc2mkvSettings settings;
    settings.UsePreSelectLangs = c.use;
    settings.OrderPreSelLangs = c.ordered;
    settings.PreSelectLangsIETF = c.languages;
    // Each case needs a fresh playlist, because the pre-selection would otherwise work on the
    // order and checks left by the case before.
    auto p = playlist();
    PreselectPlaylistTracks(*p, settings);
    EXPECT_EQ(order(*p), c.result) << c.languages.join(',').toStdString();
  }
}

}  // namespace
}  // namespace quillon::test
