// Writing a tag set into a Matroska file: the tags XML that mkvpropedit is given (kept beside
// the file or written into a private temporary folder), the track statistics tags of the file
// kept when asked, and the mkvpropedit run, off the calling thread (StartMatroskaSave). No
// window is needed; the tags editor reports the result.
#pragma once

#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/MatroskaWriteGuard.h"
#include "model/tags/MatroskaTags.h"
#include "shell/app/MatroskaSaveRun.h"

#include <QString>

#include <functional>
#include <memory>

namespace quillon {

// The lower-cased extension with its dot ("" when the name has none).
QString LowerExtension(const QString &fileName);
// The seven extensions of Matroska and WebM files that tags are written into.
bool IsTagsMatroskaExtension(const QString &extension);

// The name the save dialog proposes for a tab caption: ".xml" appended when the caption has no
// extension, and the characters \ / : * ? < > | and the double quote removed.
QString SuggestedTagsFileName(const QString &caption);

// The tags XML kept beside a Matroska file: the folder of the file + `xmlName` + ".xml" when a
// name is set, else the file name + ".tags.xml".
QString KeptTagsXmlPath(const QString &matroskaFile, const QString &xmlName);

struct TTagsIntoMatroskaOptions {
  bool keepXML = false;         // write the XML beside the file (KeptTagsXmlPath) and keep it
  QString xmlName;              // its name, see KeptTagsXmlPath
  bool withStatistics = false;  // keep the file's track statistics tags
  // The other files of a Save All this write is one step of (see TPropEditJob::Around).
  TMatroskaWriteGuard::TRunOfFiles around;
};

struct TTagsIntoMatroskaResult {
  bool fileMissing = false;  // the Matroska file does not exist
  QString errorText;         // writing the XML failed
  // The mkvpropedit run's failure (error code and text); after a stop, what became of the file.
  std::unique_ptr<TMTX> mtx;
  // How the run ended (Failed also for a missing file and an XML that could not be written).
  TSaveRunEnd end = TSaveRunEnd::Failed;
  QString keptXML;  // the XML left beside the file (empty: none)
  QString notKept;  // the user's file the XML to be kept would have replaced: left, no XML kept
};

// Called once a write of tags has ended (also one that never started); `result.end` is Done
// when the file was written.
using TTagsIntoMatroskaEnd = std::function<void(const TTagsIntoMatroskaResult &result)>;

// Writes the XML and starts mkvpropedit on the Matroska file; `onEnd` follows once it has ended,
// or before the call returns when nothing was started. With statistics, the file's Tags whose
// first target is a track and whose last SimpleTag is "_STATISTICS_TAGS" are written back
// after the given tags (the given model keeps none of them). A temporary XML never outlives the
// run; a kept one stays even when mkvpropedit fails. mkvpropedit runs while the window stays
// responsive; `owner` names the tab being saved (see StartMatroskaWrite).
void WriteTagsIntoMatroska(TMkTags &tags, const QString &matroskaFile,
                           const TTagsIntoMatroskaOptions &options, const void *owner,
                           const TTagsIntoMatroskaEnd &onEnd);

}  // namespace quillon
