// A write of mkvpropedit or mkvmerge that failed because the disk ran full: the tools themselves
// say only that an unknown error occurred, or that the drive may be full. The disk is looked at
// right after the failure, before what the write left is undone (put back or removed): that
// frees the room again. The user is then told the disk and the room there is after the undoing.
#pragma once

#include <QString>

namespace quillon {

// Whether the disk that holds `file` (or held it: it may be gone) has less room left for this
// program than a write of `growth` more bytes needs (0: not known). A write checked for room
// before it began that then finds so little left has filled the disk.
bool DiskRanFull(const QString &file, qint64 growth = 0);

// "The disk of FILE ran full during the write: N bytes are free on MOUNT POINT now. ..."
QString DiskFullText(const QString &file);

}  // namespace quillon
