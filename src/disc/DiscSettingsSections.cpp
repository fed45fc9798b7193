/*
 * Connects the settings file with the options that both disc pipelines share and with the outside
 * programs they run. The shared options are read into one settings object, while each program's
 * values pass through the static setters and getters of its wrapper class, which may examine or
 * refuse them. RegisterDiscSettings pairs a read and a write function with each section name and
 * leaves the calls to the settings registry. Within a pair the key names must match, and in the
 * BDSup2Sub section the order of reading matters too.
 */
#include "disc/DiscSettingsSections.h"

#include <algorithm>

#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/model/BlurayModel.h"
#include "services/disc/model/DvdModel.h"
#include "services/disc/tools/BDSup2Sub.h"
#include "services/disc/tools/DGIndexNV.h"
#include "services/disc/tools/DiscToolSettings.h"
#include "services/disc/tools/Eac3to.h"
#include "services/disc/tools/PgcDemux.h"
#include "services/disc/tools/TsMuxeR.h"
#include "shell/settings/SettingsFrame.h"

namespace quillon {

namespace {

using SettingsEnums::ThreeStateFlag;

// ---- Disc2mkv: keys in reading and writing order

void ReadDisc2mkv(TSettingsReader &r) {
  // The fallbacks are written out here instead of being taken from a default settings object.
  // Without stored keys the result is, for example, 120 seconds and 4 chapters. A stored playing
  // time of 5000 is held at 3600, and -1 becomes 0.
  TDisc2mkvSettings &s = Disc2mkvSettings();
  // Out-of-range numbers are held at the bounds the settings page offers.
  s.MinPlayDuration = std::clamp(r.integer(QStringLiteral("MinPlayDuration"), 120), 0, 3600);
  // Bounded from below only: -2 becomes 0, while 12 is kept although the settings page lists 0 to
  // 9.
  s.MinChapterCount = std::max(r.integer(QStringLiteral("MinChapterCount"), 4), 0);
  s.LoadChapsToEditor = r.boolean(QStringLiteral("LoadChapsToEditor"), true);
  s.LoadTagsToEditor = r.boolean(QStringLiteral("LoadTagsToEditor"), true);
  s.LngIETF_Chaps_Tags = r.text(QStringLiteral("LngIETF_Chaps_Tags"), QStringLiteral("en"));
  s.UsePreSelectLangs = r.boolean(QStringLiteral("UsePreSelectLangs"), false);
  // Read as a list, unlike the single language of LngIETF_Chaps_Tags; the fallback is the one
  // entry "en". WriteDisc2mkv has to use the list form for this key as well.
  s.PreSelectLangsIETF = r.list(QStringLiteral("PreSelectLangsIETF"), QStringLiteral("en"));
  s.OrderPreSelLangs = r.boolean(QStringLiteral("OrderPreSelLangs"), true);
  // The file holds the state by its name from ThreeStateFlag, and the setting holds the number.
  // The fallback is state 0, as for the other two three-state options of this section.
  s.PreTrackFlagDefault = r.enumeration(QStringLiteral("PreTrackFlagDefault"), ThreeStateFlag, 0);
  s.PreTrackFlagCompress = r.enumeration(QStringLiteral("PreTrackFlagCompress"), ThreeStateFlag, 0);
  s.Save_QPFile = r.boolean(QStringLiteral("Save_QPFile"), true);
  s.Save_MeGUIFile = r.boolean(QStringLiteral("Save_MeGUIFile"), false);
  s.AutoNameDefSubTrack = r.text(QStringLiteral("AutoNameDefSubTrack"), QString());
  s.RemoveDialNorm = r.boolean(QStringLiteral("RemoveDialNorm"), false);
  s.Make_SegInfoEdition = r.boolean(QStringLiteral("Make_SegInfoEdition"), false);
  s.Save_mtxcfgFile = r.boolean(QStringLiteral("Save_mtxcfgFile"), true);
  s.Open_mtxcfgFile = r.boolean(QStringLiteral("Open_mtxcfgFile"), false);
  s.MuxMkFilesManually = r.boolean(QStringLiteral("MuxMkFilesManually"), false);
  s.SaveMKV2TempDir = r.boolean(QStringLiteral("SaveMKV2TempDir"), true);
  s.DeleteTempFolder = r.enumeration(QStringLiteral("DeleteTempFolder"), ThreeStateFlag, 0);
  s.Log_MTXTabInFront = r.boolean(QStringLiteral("Log_MTXTabInFront"), true);
  s.Log_GotoLastLine = r.boolean(QStringLiteral("Log_GotoLastLine"), true);
  s.Attach_QPFile = r.boolean(QStringLiteral("Attach_QPFile"), false);
  s.Attach_QPFile_Text = r.text(QStringLiteral("Attach_QPFile_Text"), QString());
}

// Writes the held values without checking them, since ReadDisc2mkv bounds the numbers when they
// come back. The three-state options must go out through the same ThreeStateFlag table they are
// read with.
void WriteDisc2mkv(TSettingsWriter &w) {
  const TDisc2mkvSettings &s = Disc2mkvSettings();
  w.integer(QStringLiteral("MinPlayDuration"), s.MinPlayDuration);
  w.integer(QStringLiteral("MinChapterCount"), s.MinChapterCount);
  w.boolean(QStringLiteral("LoadChapsToEditor"), s.LoadChapsToEditor);
  w.boolean(QStringLiteral("LoadTagsToEditor"), s.LoadTagsToEditor);
  w.text(QStringLiteral("LngIETF_Chaps_Tags"), s.LngIETF_Chaps_Tags);
  w.boolean(QStringLiteral("UsePreSelectLangs"), s.UsePreSelectLangs);
  w.list(QStringLiteral("PreSelectLangsIETF"), s.PreSelectLangsIETF);
  w.boolean(QStringLiteral("OrderPreSelLangs"), s.OrderPreSelLangs);
  w.enumeration(QStringLiteral("PreTrackFlagDefault"), ThreeStateFlag, s.PreTrackFlagDefault);
  w.enumeration(QStringLiteral("PreTrackFlagCompress"), ThreeStateFlag, s.PreTrackFlagCompress);
  w.boolean(QStringLiteral("Save_QPFile"), s.Save_QPFile);
  w.boolean(QStringLiteral("Save_MeGUIFile"), s.Save_MeGUIFile);
  w.text(QStringLiteral("AutoNameDefSubTrack"), s.AutoNameDefSubTrack);
  w.boolean(QStringLiteral("RemoveDialNorm"), s.RemoveDialNorm);
  w.boolean(QStringLiteral("Make_SegInfoEdition"), s.Make_SegInfoEdition);
  w.boolean(QStringLiteral("Save_mtxcfgFile"), s.Save_mtxcfgFile);
  w.boolean(QStringLiteral("Open_mtxcfgFile"), s.Open_mtxcfgFile);
  w.boolean(QStringLiteral("MuxMkFilesManually"), s.MuxMkFilesManually);
  w.boolean(QStringLiteral("SaveMKV2TempDir"), s.SaveMKV2TempDir);
  w.enumeration(QStringLiteral("DeleteTempFolder"), ThreeStateFlag, s.DeleteTempFolder);
  w.boolean(QStringLiteral("Log_MTXTabInFront"), s.Log_MTXTabInFront);
  w.boolean(QStringLiteral("Log_GotoLastLine"), s.Log_GotoLastLine);
  w.boolean(QStringLiteral("Attach_QPFile"), s.Attach_QPFile);
  w.text(QStringLiteral("Attach_QPFile_Text"), s.Attach_QPFile_Text);
}

// ---- Outside programs

void ReadEac3to(TSettingsReader &r) {
  // There is no settings object for this section; the wrapper's static setters keep the values.
  Teac3to::SetFolder(r.text(QStringLiteral("Folder"), QString()));
  Teac3to::SetUsePlayListRuntimes(r.boolean(QStringLiteral("UsePlayListRuntimes"), false));
  // The limits are passed on as text. For a text that is no playing time the wrapper keeps its
  // default, so a damaged entry does not reach the pipeline as a limit.
  Teac3to::SetMinPlayListRuntime(r.text(QStringLiteral("minPlayListRuntime"), QStringLiteral("0:15:00")));
  Teac3to::SetMaxPlayListRuntime(r.text(QStringLiteral("maxPlayListRuntime"), QStringLiteral("4:00:00")));
}

// Asks the wrapper for its present values, so the file receives what the wrapper accepted and not
// necessarily the text that was read or typed.
void WriteEac3to(TSettingsWriter &w) {
  w.text(QStringLiteral("Folder"), Teac3to::Folder());
  w.boolean(QStringLiteral("UsePlayListRuntimes"), Teac3to::UsePlayListRuntimes());
  w.text(QStringLiteral("minPlayListRuntime"), Teac3to::MinPlayListRuntime());
  w.text(QStringLiteral("maxPlayListRuntime"), Teac3to::MaxPlayListRuntime());
}

void ReadPgcDemux(TSettingsReader &r) {
  TPgcDemux::SetFolder(r.text(QStringLiteral("Folder"), QString()));
  // Without a stored choice the program's own window is shown.
  TPgcDemux::SetShowGUI(r.boolean(QStringLiteral("ShowGUI"), true));
}

void WritePgcDemux(TSettingsWriter &w) {
  w.text(QStringLiteral("Folder"), TPgcDemux::Folder());
  w.boolean(QStringLiteral("ShowGUI"), TPgcDemux::ShowGUI());
}

// The folder first (it chooses the form by the jar it finds), then the stored choice.
void ReadBDSup2Sub(TSettingsReader &r) {
  // Setting the folder can change the Java choice, so the stored choice has to follow. In the
  // opposite order, the jar found in the folder would override what the user had saved.
  TBDSup2Sub::SetFolder(r.text(QStringLiteral("Folder"), QString()));
  TBDSup2Sub::SetJavaVersion(r.boolean(QStringLiteral("JavaVersion"), true));
}

// Both values come from the wrapper, so a Java choice made by finding a jar is saved just like one
// made by the user.
void WriteBDSup2Sub(TSettingsWriter &w) {
  w.text(QStringLiteral("Folder"), TBDSup2Sub::Folder());
  w.boolean(QStringLiteral("JavaVersion"), TBDSup2Sub::JavaVersion());
}

void ReadJava(TSettingsReader &r) {
  // The Java folder has a section of its own in the file, but the BDSup2Sub wrapper holds it, next
  // to that tool's own folder.
  TBDSup2Sub::SetJavaFolder(r.text(QStringLiteral("Folder"), QString()));
}

void WriteJava(TSettingsWriter &w) {
  w.text(QStringLiteral("Folder"), TBDSup2Sub::JavaFolder());
}

// The folder is the only value kept for this program; an empty text is passed on when none is
// stored. ReadDGIndexNV works the same way.
void ReadTsMuxeR(TSettingsReader &r) {
  TtsMuxeR::SetFolder(r.text(QStringLiteral("Folder"), QString()));
}

void WriteTsMuxeR(TSettingsWriter &w) {
  w.text(QStringLiteral("Folder"), TtsMuxeR::Folder());
}

void ReadDGIndexNV(TSettingsReader &r) {
  TDGIndexNV::SetFolder(r.text(QStringLiteral("Folder"), QString()));
}

void WriteDGIndexNV(TSettingsWriter &w) {
  w.text(QStringLiteral("Folder"), TDGIndexNV::Folder());
}

}  // namespace

// Six of the seven sections use the key "Folder", so only the section name tells the programs'
// folders apart. The names are part of the file format: with a changed name, values already saved
// under the old one would no longer be read.
void RegisterDiscSettings() {
  const QString own = QStringLiteral("disc tools");
  RegisterSettingsKeys(QStringLiteral("Disc2mkv"), own, ReadDisc2mkv, WriteDisc2mkv);
  RegisterSettingsKeys(QStringLiteral("eac3to"), own, ReadEac3to, WriteEac3to);
  RegisterSettingsKeys(QStringLiteral("PgcDemuxMod"), own, ReadPgcDemux, WritePgcDemux);
  RegisterSettingsKeys(QStringLiteral("BDSup2Sub"), own, ReadBDSup2Sub, WriteBDSup2Sub);
  RegisterSettingsKeys(QStringLiteral("JAVA"), own, ReadJava, WriteJava);
  RegisterSettingsKeys(QStringLiteral("tsMuxeR"), own, ReadTsMuxeR, WriteTsMuxeR);
  RegisterSettingsKeys(QStringLiteral("DGIndexNV"), own, ReadDGIndexNV, WriteDGIndexNV);
}

}  // namespace quillon
