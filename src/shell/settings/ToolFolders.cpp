/*
 * Ties an index from 0 to 6 to a program's control names, its program files and the class that
 * keeps its folder. The table supplies the names and files, while two switches pass folder reads
 * and writes on to the program classes, so no folder is stored here. Looking up a program joins
 * the two: the folder comes from the switch, the file names from the table. A dropped folder is
 * tested against the table alone and changes no setting.
 */
#include "shell/settings/ToolFolders.h"

#include <QDir>
#include <QFileInfo>

#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/disc/tools/BDSup2Sub.h"
#include "services/disc/tools/DGIndexNV.h"
#include "services/disc/tools/Eac3to.h"
#include "services/disc/tools/PgcDemux.h"
#include "services/disc/tools/TsMuxeR.h"

namespace quillon {

// Rows are found by position, so their order must match TToolIndex: a row moved here without its
// enumerator would pair one program's files with another's folder. The table is built on the first
// call and the same one is returned afterwards, so references to it stay valid.
const std::array<TToolFolderEntry, 7> &ToolFolderTable() {
  static const std::array<TToolFolderEntry, 7> table = {{
      {"LaE_Set_ExT_PathMTX",
       "SpB_Set_ExT_PathMTX",
       "Lbl_Set_ExT_PathMTX_State",
       "MKVToolNix",
       "MKVToolNix",
       TFolderPurpose::MkvToolNixFolder,
       {QStringLiteral("mkvmerge")}},
      {"LaE_Set_ExT_Patheac3to",
       "SpB_Set_ExT_Patheac3to",
       "Lbl_Set_ExT_Patheac3to_State",
       "eac3to",
       "eac3to",
       TFolderPurpose::Eac3toFolder,
       {QStringLiteral("eac3to")}},
      {"LaE_Set_ExT_PathPgcDemuxMod",
       "SpB_Set_ExT_PathPgcDemuxMod",
       "Lbl_Set_ExT_PathPgcDemuxMod_State",
       "PgcDemux(Mod)",
       "PgcDemux(Mod)",
       TFolderPurpose::PgcDemuxFolder,
       {QStringLiteral("PgcDemux"), QStringLiteral("PgcDemuxMod")}},
      {"LaE_Set_ExT_PathDGIndexNV",
       "SpB_Set_ExT_PathDGIndexNV",
       "Lbl_Set_ExT_PathDGIndexNV_State",
       "DGIndexNV",
       "DGIndexNV",
       TFolderPurpose::DgIndexFolder,
       {QStringLiteral("DGIndexNV")}},
      {"LaE_Set_ExT_PathBDSup2Sub",
       "SpB_Set_ExT_PathBDSup2Sub",
       "Lbl_Set_ExT_PathBDSup2Sub_State",
       "BDSup2Sub",
       "BDSup2Sub",
       TFolderPurpose::BdSup2SubFolder,
       {QStringLiteral("BDSup2Sub.jar"), QStringLiteral("bdsup2sub++1.0.2_Win32"),
        QStringLiteral("bdsup2sub++")}},
      {"LaE_Set_ExT_PathJava",
       "SpB_Set_ExT_PathJava",
       "Lbl_Set_ExT_PathJava_State",
       "Java",
       "Java",
       TFolderPurpose::OtherFolder,
       {QStringLiteral("java")}},
      {"LaE_Set_ExT_PathtsMuxeR",
       "SpB_Set_ExT_PathtsMuxeR",
       "Lbl_Set_ExT_PathtsMuxeR_State",
       "tsMuxeR",
       "tsMuxeR",
       TFolderPurpose::TsMuxeRFolder,
       {QStringLiteral("tsMuxeR")}},
  }};
  return table;
}

// An index outside the enum gives an empty string, the same result as a program whose folder
// setting is empty.
QString ToolFolder(int index) {
  switch (index) {
    case toolMKVToolNix:
      return MKVToolNixFolder();
    case toolEac3to:
      return Teac3to::Folder();
    case toolPgcDemux:
      return TPgcDemux::Folder();
    case toolDGIndexNV:
      return TDGIndexNV::Folder();
    case toolBDSup2Sub:
      return TBDSup2Sub::Folder();
    // Java has no class of its own here; its folder is kept by TBDSup2Sub beside that program's
    // own folder.
    case toolJava:
      return TBDSup2Sub::JavaFolder();
    case toolTsMuxeR:
      return TtsMuxeR::Folder();
    default:
      return {};
  }
}

// Must cover the same indexes as ToolFolder, or an edit would show one setting and change another.
// An unknown index is ignored.
void SetToolFolder(int index, const QString &folder) {
  switch (index) {
    case toolMKVToolNix:
      SetMKVToolNixFolder(folder);
      break;
    case toolEac3to:
      Teac3to::SetFolder(folder);
      break;
    case toolPgcDemux:
      TPgcDemux::SetFolder(folder);
      break;
    case toolDGIndexNV:
      TDGIndexNV::SetFolder(folder);
      break;
    case toolBDSup2Sub:
      TBDSup2Sub::SetFolder(folder);
      break;
    case toolJava:
      TBDSup2Sub::SetJavaFolder(folder);
      break;
    case toolTsMuxeR:
      TtsMuxeR::SetFolder(folder);
      break;
    default:
      break;
  }
}

TToolProgram FindProgramInFolder(int index, const QString &folder) {
  // The index is used unchecked on the array below, so -1, the "none" result of
  // DetectToolInFolder, has to stop here.
  if (index < 0 || index >= int(ToolFolderTable().size()))
    return {};
  return FindToolProgram(folder, ToolFolderTable()[index].programFiles);
}

TToolProgram RecognizeToolProgram(int index) {
  // MKVToolNix answers from its own model's state instead of a search by the table's file names.
  if (index == toolMKVToolNix)
    return {MKVmergePath(), MKVmergeExists()};
  return FindProgramInFolder(index, ToolFolder(index));
}

int DetectToolInFolder(const QString &folder) {
  // An empty name must not reach the lookup, which would then turn to PATH and could report an
  // installed program for no folder at all.
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
    return -1;
  // The lowest index wins: a folder holding both mkvmerge and tsMuxeR gives 0, not 6.
  for (int i = 0; i < int(ToolFolderTable().size()); ++i) {
    if (FindProgramInFolder(i, folder).exists)
      return i;
  }
  return -1;
}

QString MKVmergeVersionLine(const QByteArray &output) {
  for (const QByteArray &line : output.split('\n')) {
    // Trimming also drops the carriage return that splitting at '\n' leaves on Windows line ends.
    const QString text = QString::fromUtf8(line).trimmed();
    if (text.startsWith(QLatin1String("mkvmerge v")))
      return text;
  }
  return {};
}

}  // namespace quillon
