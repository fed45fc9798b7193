// The settings sections of the disc pipelines' shared options ("Disc2mkv") and of the outside
// programs they drive ("eac3to", "PgcDemuxMod", "BDSup2Sub", "JAVA", "tsMuxeR", "DGIndexNV").
// Their values live in the class-wide settings of the wrappers and in Disc2mkvSettings().
#pragma once

namespace quillon {

// Adds the keys of those sections to the settings registry (called with the application's own
// sections, before every read and write).
void RegisterDiscSettings();
// Putting them back to their start values (for tests) is ResetDiscSettings of
// services/disc/DiscSettingsReset.h.

}  // namespace quillon
