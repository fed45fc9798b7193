/*
 * Moves the options of the DVD and the Blu-ray pipeline between the settings file and the settings
 * objects that the disc models hold. Each section has a read and a write function, and
 * RegisterDiscPipelineSettings hands both to the settings registry, which calls them later.
 * Reading passes the defaults of a freshly constructed settings object as fallbacks and bounds the
 * numbers, while writing puts out the held values unchanged. Both functions of a pair must use the
 * same key names, or a stored option would not be found again.
 */
#include "disc/DiscPageSettingsSections.h"

#include "services/disc/model/BlurayModel.h"
#include "services/disc/model/DvdModel.h"
#include "shell/app/AppCore.h"
#include "shell/settings/SettingsFrame.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace quillon {

namespace {

using namespace SettingsEnums;

// A track editing program name other than eac3to's gives tsMuxeR.
constexpr int TsMuxeRTool = 1;

// Keys in reading and writing order.
void ReadDVD2mkv(TSettingsReader &r) {
  // The section is read straight into the object the DVD model shares, while d stays untouched and
  // only supplies fallbacks. A key without a usable value therefore gets the built-in default, not
  // what s held before.
  TDVD2mkvSettings &s = DVD2mkvSettings();
  const TDVD2mkvSettings d;
  s.VobDemux = r.boolean(QStringLiteral("VobDemux"), d.VobDemux);
  s.UsePDMAudioDelays = r.boolean(QStringLiteral("UsePDMAudioDelays"), d.UsePDMAudioDelays);
  s.DVD2mkvMode = r.enumeration(QStringLiteral("DVD2mkvMode"), DiscMode, d.DVD2mkvMode);
  // Held in 16 bits: out-of-range values are clamped, not wrapped.
  s.IgnoreLastVobID_Time =
      std::clamp(r.integer(QStringLiteral("IgnoreLastVobID_Time"), d.IgnoreLastVobID_Time), 0, 65535);
  s.UseMenuPGCs = r.boolean(QStringLiteral("UseMenuPGCs"), d.UseMenuPGCs);
  s.FileNameAsSubFolder = r.boolean(QStringLiteral("FileNameAsSubFolder"), d.FileNameAsSubFolder);
  // The fallback here is the path already held, and dummy.idx of the data folder only when none is
  // held. The value goes through SetDummySubFile instead of a plain assignment because the setter
  // also names the matching ".sub" file.
  SetDummySubFile(r.text(QStringLiteral("DummySubFile"),
                         s.DummySubFile.isEmpty() ? DefaultDummySubFile() : s.DummySubFile));
  s.PathDVD_IFO = r.text(QStringLiteral("PathDVD_IFO"), d.PathDVD_IFO);
  s.PathTarget = r.text(QStringLiteral("PathTarget"), d.PathTarget);
  // These are the bounds of the free space box on the DVD settings sheet: a stored 5000 becomes
  // 1000, and -1 becomes 0.
  s.MinFreeSpace = std::clamp(r.integer(QStringLiteral("MinFreeSpace"), d.MinFreeSpace), 0, 1000);
  // The fallback is the dummy path stored a few lines above, so this has to be read after
  // DummySubFile. Read earlier, it would fall back to the previous path.
  s.EmptySubFile = r.text(QStringLiteral("EmptySubFile"), s.DummySubFile);
}

// Reads the shared object without changing it, and checks no ranges, since ReadDVD2mkv bounds the
// numbers on the way in. A new option needs a line in both functions.
void WriteDVD2mkv(TSettingsWriter &w) {
  const TDVD2mkvSettings &s = DVD2mkvSettings();
  w.boolean(QStringLiteral("VobDemux"), s.VobDemux);
  w.boolean(QStringLiteral("UsePDMAudioDelays"), s.UsePDMAudioDelays);
  w.enumeration(QStringLiteral("DVD2mkvMode"), DiscMode, s.DVD2mkvMode);
  w.integer(QStringLiteral("IgnoreLastVobID_Time"), s.IgnoreLastVobID_Time);
  w.boolean(QStringLiteral("UseMenuPGCs"), s.UseMenuPGCs);
  w.boolean(QStringLiteral("FileNameAsSubFolder"), s.FileNameAsSubFolder);
  w.text(QStringLiteral("DummySubFile"), s.DummySubFile);
  w.text(QStringLiteral("PathDVD_IFO"), s.PathDVD_IFO);
  w.text(QStringLiteral("PathTarget"), s.PathTarget);
  w.integer(QStringLiteral("MinFreeSpace"), s.MinFreeSpace);
  w.text(QStringLiteral("EmptySubFile"), s.EmptySubFile);
}

// The writer puts mplsIdentify_directly before Use_eac3to_mpls_only.
void ReadBD2mkv(TSettingsReader &r) {
  // Works like ReadDVD2mkv, on the Blu-ray model's object. Several keys, such as PathTarget and
  // MinFreeSpace, have the same names as in the DVD section, and only the section name keeps them
  // apart.
  TBD2mkvSettings &s = BD2mkvSettings();
  const TBD2mkvSettings d;
  s.BDEditMode = r.enumeration(QStringLiteral("BDEditMode"), DiscMode, d.BDEditMode);
  s.TrackEditing = r.boolean(QStringLiteral("TrackEditing"), d.TrackEditing);
  s.TrackEditTool =
      r.enumeration(QStringLiteral("TrackEditTool"), TrackEditTool, d.TrackEditTool, TsMuxeRTool);
  s.Use_eac3to_mpls_only = r.boolean(QStringLiteral("Use_eac3to_mpls_only"), d.Use_eac3to_mpls_only);
  s.mplsIdentify_directly = r.boolean(QStringLiteral("mplsIdentify_directly"), d.mplsIdentify_directly);
  // Both limits are bounded from below only: -5 becomes 0, but 90 stays 90.
  s.m2tsMinTimeFirst = std::max(r.integer(QStringLiteral("m2tsMinTimeFirst"), d.m2tsMinTimeFirst), 0);
  s.m2tsMinTimeLast = std::max(r.integer(QStringLiteral("m2tsMinTimeLast"), d.m2tsMinTimeLast), 0);
  s.m2tsAutoIgnore = r.boolean(QStringLiteral("m2tsAutoIgnore"), d.m2tsAutoIgnore);
  s.UseCovers = r.boolean(QStringLiteral("UseCovers"), d.UseCovers);
  s.FileNameAsSubFolder = r.boolean(QStringLiteral("FileNameAsSubFolder"), d.FileNameAsSubFolder);
  s.PathBD_Folder = r.text(QStringLiteral("PathBD_Folder"), d.PathBD_Folder);
  s.PathTarget = r.text(QStringLiteral("PathTarget"), d.PathTarget);
  s.MinFreeSpace = std::clamp(r.integer(QStringLiteral("MinFreeSpace"), d.MinFreeSpace), 0, 1000);
  // Here the fallback is the plain default, while the DVD section falls back to its dummy subtitle
  // file.
  s.EmptySubFile = r.text(QStringLiteral("EmptySubFile"), d.EmptySubFile);
}

void WriteBD2mkv(TSettingsWriter &w) {
  const TBD2mkvSettings &s = BD2mkvSettings();
  w.enumeration(QStringLiteral("BDEditMode"), DiscMode, s.BDEditMode);
  w.boolean(QStringLiteral("TrackEditing"), s.TrackEditing);
  w.enumeration(QStringLiteral("TrackEditTool"), TrackEditTool, s.TrackEditTool);
  w.boolean(QStringLiteral("mplsIdentify_directly"), s.mplsIdentify_directly);
  w.boolean(QStringLiteral("Use_eac3to_mpls_only"), s.Use_eac3to_mpls_only);
  w.integer(QStringLiteral("m2tsMinTimeFirst"), s.m2tsMinTimeFirst);
  w.integer(QStringLiteral("m2tsMinTimeLast"), s.m2tsMinTimeLast);
  w.boolean(QStringLiteral("m2tsAutoIgnore"), s.m2tsAutoIgnore);
  w.boolean(QStringLiteral("UseCovers"), s.UseCovers);
  w.boolean(QStringLiteral("FileNameAsSubFolder"), s.FileNameAsSubFolder);
  w.text(QStringLiteral("PathBD_Folder"), s.PathBD_Folder);
  w.text(QStringLiteral("PathTarget"), s.PathTarget);
  w.integer(QStringLiteral("MinFreeSpace"), s.MinFreeSpace);
  w.text(QStringLiteral("EmptySubFile"), s.EmptySubFile);
}

}  // namespace

// The path is put together on each call, so it follows the program's data folder as it is at that
// moment. ProgramFolders() must be filled before the DVD section is first read.
QString DefaultDummySubFile() {
  return ProgramFolders().DVDData + QStringLiteral("/dummy.idx");
}

// Only registers the function pairs; no setting is read or written here. It has to run before the
// settings file is loaded for the two sections to take part.
void RegisterDiscPipelineSettings() {
  RegisterSettingsKeys(QStringLiteral("DVD2mkv"), QStringLiteral("DVD pipeline"), ReadDVD2mkv, WriteDVD2mkv);
  RegisterSettingsKeys(QStringLiteral("BD2mkv"), QStringLiteral("Blu-ray pipeline"), ReadBD2mkv, WriteBD2mkv);
}

}  // namespace quillon
