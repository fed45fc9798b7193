// The tracks of a Blu-ray playlist built from mkvmerge's identification, and the pre-selection
// of tracks by the preferred languages. Pure model work, shared by the worker's modes.
#pragma once

#include "services/disc/jobs/DiscJobHelpers.h"

#include <functional>

namespace quillon {

class Tmpls_Data;

// Appends one checked track per identified track of the playlist (video, audio, subtitles;
// other types are left out) with its id, PID, language (BCP 47), flags from the settings and,
// when `withDescriptions`, its description. False only when `stopRequested` said so.
bool BuildPlaylistTracks(Tmpls_Data &playlist, bool withDescriptions, const TDisc2mkvSettings &settings,
                         const std::function<bool()> &stopRequested = {});

// With "UsePreSelectLangs" and a language list: every track from the second on that is no
// video is checked exactly when its language is in the list (any case); with
// "OrderPreSelLangs" the audio tracks, then the subtitle tracks, are moved behind the first
// track in the order of the list.
void PreselectPlaylistTracks(Tmpls_Data &playlist, const TDisc2mkvSettings &settings);

}  // namespace quillon
