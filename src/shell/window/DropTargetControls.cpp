/*
 * Turns a drop edit value into the object name of one edit through a switch that keeps no state.
 */
#include "shell/window/DropTargetControls.h"

namespace quillon {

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
  // Reached only by a value without a case above; the caller then gets a null QString, for which
  // isEmpty() is true.
  return {};
}

}  // namespace quillon
