// Sections "DVD2mkv" and "BD2mkv" of the settings file: the options of the DVD and Blu-ray to
// Matroska pages, held by the disc models (TDVD2mkvSettings in services/disc/model/DvdModel.h,
// TBD2mkvSettings in services/disc/model/BlurayModel.h). Each page takes them over when it is set up (a
// later step of the same section) and keeps them current while the user changes them.
#pragma once

#include <QString>

namespace quillon {

// The dummy subtitle index in the data folder ("DVD/dummy.idx").
QString DefaultDummySubFile();
// Storing it is SetDummySubFile of services/disc/model/DvdModel.h.

// Add sections DVD2mkv and BD2mkv to the settings file's registry.
void RegisterDiscPipelineSettings();

}  // namespace quillon
