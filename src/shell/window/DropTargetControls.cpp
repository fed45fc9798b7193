#include "shell/window/DropTargetControls.h"

#include <initializer_list>

namespace quillon {

namespace {

struct TTargetControls {
  TDropTarget target;
  std::initializer_list<const char *> names;
};
const TTargetControls kTargetControls[] = {
    {TDropTarget::MultiChapsMovie, {"LaE_MultiChaps_Depend_TimeMovie", "SpB_MultiChaps_Depend_TimeMovie"}},
    {TDropTarget::NamingList, {"BiB_ChapNaming_Namelist", "CoB_ChapNaming_Name1", "Lbl_ChapNaming_Name"}},
    {TDropTarget::EditionDuration, {"LaE_qN_XML_Edition_Duration", "SpB_qN_XML_Edition_Duration"}},
    {TDropTarget::SegmentUID,
     {"LaE_ChapSet_Matroska_Chapter_SegmentUID", "SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad",
      "SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen"}},
    {TDropTarget::ChapterTracks,
     {"VST_ChapSet_Matroska_ChapterTrackUIDs", "SpB_ChapSet_Matroska_ChapterTrackUIDsLoad"}},
    {TDropTarget::ThumbnailMovie, {"LaE_AVCHD_Thumbnail_Movie", "SpB_AVCHD_Thumbnail_Movie"}},
    {TDropTarget::ConverterOutFolder,
     {"LaE_qN_Convert_OutFolder", "SpB_qN_Convert_OutFolder", "ChB_qN_Convert_OutFolderUseAlways"}},
    {TDropTarget::BluraySource, {"LaE_D2m_BD_PathSource", "SpB_D2m_BD_PathBD", "SpB_D2m_BD_Pathmpls"}},
    {TDropTarget::BlurayTarget, {"LaE_D2m_BD_PathTarget", "SpB_D2m_BD_PathTarget"}},
    {TDropTarget::DvdSource, {"LaE_D2m_DVD_PathSource", "SpB_D2m_DVD_PathDVD", "SpB_D2m_DVD_PathIFO"}},
    {TDropTarget::DvdTarget, {"LaE_D2m_DVD_PathTarget", "SpB_D2m_DVD_PathTarget"}},
};

}  // namespace

std::optional<TDropTarget> DropTargetOf(const QString &componentName) {
  for (const TTargetControls &row : kTargetControls)
    for (const char *name : row.names)
      if (componentName == QLatin1String(name))
        return row.target;
  return std::nullopt;
}

const QStringList &NamedDropTargets() {
  static const QStringList names = [] {
    QStringList all;
    for (const TTargetControls &row : kTargetControls)
      for (const char *name : row.names) all << QLatin1String(name);
    return all;
  }();
  return names;
}

QString DropEditName(TDropEdit edit) {
  switch (edit) {
    case TDropEdit::ConverterOutFolder:
      return QStringLiteral("LaE_qN_Convert_OutFolder");
    case TDropEdit::ConverterCueAudio:
      return QStringLiteral("LaE_qN_Convert_Out_Cue_Audio");
    case TDropEdit::BluraySource:
      return QStringLiteral("LaE_D2m_BD_PathSource");
    case TDropEdit::BlurayTarget:
      return QStringLiteral("LaE_D2m_BD_PathTarget");
    case TDropEdit::DvdSource:
      return QStringLiteral("LaE_D2m_DVD_PathSource");
    case TDropEdit::DvdTarget:
      return QStringLiteral("LaE_D2m_DVD_PathTarget");
  }
  return {};
}

}  // namespace quillon
