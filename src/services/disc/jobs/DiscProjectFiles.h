// The MKVToolNix GUI project file (".mtxcfg") of a disc title: the same multiplex job as the
// option file, as a saved job that the MKVToolNix GUI opens for the user to inspect, change and
// start by hand. It is written after the option file, whose OutputFile it names as destination.
#pragma once

#include <QByteArray>
#include <QString>

namespace quillon {

class TDVD2mkv;
class TDVDItem;
class TBD2mkv;
class Tmpls_Data;

// Writes WorkFolder + "/" + FileName + ".mtxcfg" for a DVD title or menu. False when the job
// cannot be described (a file whose identification lists no track) or the file cannot be
// written; the reason is then in model.ErrorText, which is emptied first.
bool WriteMtxcfg(TDVD2mkv &model, TDVDItem &item);
// The same for a Blu-ray playlist: WorkFolder + "/" + MKVFileName + ".mtxcfg".
bool WriteMtxcfg(TBD2mkv &model, Tmpls_Data &playlist);

// The project text alone (two-space indented JSON). False with the reason in errorText.
bool BuildMtxcfgText(const TDVD2mkv &model, const TDVDItem &item, QByteArray &text, QString &errorText);
bool BuildMtxcfgText(const TBD2mkv &model, const Tmpls_Data &playlist, QByteArray &text, QString &errorText);

}  // namespace quillon
