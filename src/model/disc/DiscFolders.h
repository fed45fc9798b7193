// Disc structures on Linux: mounts and copies may have lower-cased the names of the disc's
// folders and files (BDMV, PLAYLIST, META, VIDEO_TS, *.mpls, VTS_nn_0.IFO), so they are found
// without regard to case.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

namespace quillon {

// The path of the entry of `folder` whose name equals `name` in any case (an exact match is
// preferred), or empty when there is none. `filters` selects folders or files.
QString FindChildNoCase(const QString &folder, const QString &name, QDir::Filters filters);

// The folder reached from `folder` through each name in turn (any case), or empty.
QString FindPathNoCase(const QString &folder, const QStringList &names);

}  // namespace quillon
