// The mkvmerge option files of a disc title: "mtxOptions.json" for one DVD title or menu or one
// Blu-ray playlist, and "mtxOptionsJoin.json", the second run that glues the kept parts of a
// cut-and-join plan together. The main call also settles the name and full path of the Matroska
// file (OutputFile), which the project, chapter and tags writers and the workers read after it.
// Also here: the Blu-ray Multi-Edition segment map, which lays the clips of every edition on one
// time line.
#pragma once

#include <QString>

namespace quillon {

class TDVD2mkv;
class TDVDItem;
class TBD2mkv;
class Tmpls_Data;

// Writes the main option file of a DVD title or menu into its work folder or, for a title with
// `join`, the join file (a menu ignores `join`). False when the file could not be written or the
// title cannot be muxed (no video track); the reason is then in model.ErrorText, which is
// emptied first.
bool WriteMkvmergeOptions(TDVD2mkv &model, TDVDItem &item, const QString &uiLanguage, bool join);

// The same for a Blu-ray playlist.
bool WriteMkvmergeOptions(TBD2mkv &model, Tmpls_Data &playlist, const QString &uiLanguage, bool join);

// Fills SegmentMap and SegmentClips from the clips of EditionPlaylists (first met first, each
// clip once but for repeats inside the first edition) and gives every edition playlist the clip
// text and paths of the whole time line. False, with the reason in model.ErrorText, when a clip
// has no play item in its playlist.
bool BuildSegmentMap(TBD2mkv &model);

}  // namespace quillon
