// File-system helpers: free space of a volume, opening a document with the desktop's program,
// and the characters a portable file name may not hold.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace quillon {

// True when the free space of the volume holding the path, in whole GiB, exceeds the need.
bool HasEnoughDiskSpace(const QString &path, int32_t requiredGiB);
bool HasEnoughFreeBytes(uint64_t freeBytes, int32_t requiredGiB);
// Opens a file or folder with the program the desktop associates with it. The opener can be
// replaced (the window system's own at start-up, a recorder in tests); false when it fails.
using DocumentOpener = std::function<bool(const QString &path)>;
void SetDocumentOpener(DocumentOpener opener);
bool OpenDocumentChecked(const QString &path);
// Whether the desktop's opener (xdg-open) is installed: without it no file can be opened, and a
// failure to open one means that no program is set for it.
bool DesktopOpenerInstalled();
// Why an existing path cannot be read as a file: it names a folder, a named pipe (whose reading
// would wait for a writer for ever), a device (whose bytes may never end) or a socket. Empty for
// a regular file, also behind a link, and for a path that does not exist (its reader says so).
QString NotAFileReason(const QString &path);
// The nine characters a portable file name may not hold: \ / : * ? < > | "
bool HasInvalidFileNameChars(const QString &text);
void ReplaceInvalidFileNameChars(QString &text, const QString &replacement);
// A file name made from a tab caption: the caption with its extension (the text after the last
// point of its last path part) replaced by `extension`, or `extension` appended, and the
// invalid file-name characters removed. An empty caption gives an empty name.
QString FileNameFromCaption(const QString &caption, const QString &extension);

}  // namespace quillon
