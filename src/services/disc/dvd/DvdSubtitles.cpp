// Subtitle conversion of the DVD worker: BDSup2Sub turns PgcDemux's ".sup" streams into VobSub
// tracks (with a forced-only companion where a stream mixes forced and normal captions), dummy
// tracks stand in for streams a Multi-Edition segment lacks, and the forced-subtitle export
// runs BDSup2Sub's own window on one track.
#include "services/disc/dvd/DvdWorker.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/OwnWrittenFiles.h"
#include "model/base/TextFiles.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/tools/BDSup2Sub.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillon {

namespace {

// A copy that keeps the source's modification time; an older copy is replaced.
bool copyKeepingTime(const QString &from, const QString &to) {
  // QFile::copy refuses to overwrite, so an existing target has to go first; if it can't be
  // removed, the copy fails here.
  if (QFileInfo::exists(to) && !QFile::remove(to))
    return false;
  if (!QFile::copy(from, to))
    return false;
  // setFileTime needs an open file, and ReadWrite opens it without truncating what was just
  // copied. The time is a best effort: a copy that can't be opened for writing still counts as
  // made.
  QFile copy(to);
  if (copy.open(QIODevice::ReadWrite))
    copy.setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime);
  return true;
}

// A VobSub index as lines; its own line ends are kept for writing it back. Latin-1 keeps every
// byte as it was.
struct IdxFile {
  QStringList Lines;
  QString LineEnd = QStringLiteral("\r\n");
  bool EndsWithLineEnd = true;

  bool Read(const QString &path, QString &errorText) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      errorText = QStringLiteral("%1: %2").arg(path, file.errorString());
      return false;
    }
    QString text = QString::fromLatin1(file.readAll());
    // One CRLF anywhere, or no line break at all, selects CRLF; a plain "\n" is kept for files
    // that use nothing else. A file with mixed line ends is therefore written back with CRLF
    // throughout.
    LineEnd = text.contains(QStringLiteral("\r\n")) || !text.contains(u'\n') ? QStringLiteral("\r\n")
                                                                             : QStringLiteral("\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EndsWithLineEnd = text.endsWith(u'\n');
    // Without the chop, split would add an empty last line: "a\nb\n" gives the two lines a and b,
    // and Write puts the final line end back from EndsWithLineEnd.
    if (EndsWithLineEnd)
      text.chop(1);
    Lines = text.split(u'\n');
    return true;
  }

  bool Write(const QString &path, QString &errorText) const {
    QString text = Lines.join(LineEnd);
    if (EndsWithLineEnd)
      text += LineEnd;
    return WriteTextFile(path, text.toLatin1(), errorText);
  }
};

// The index of the line that starts with `start`, looked for at `expected` first.
int findIdxLine(const QStringList &lines, int expected, const QString &start) {
  // Positions count from 0, so an expected 40 is the 41st line. If that guess fails, the first
  // match from the top is taken, and -1 means there is none.
  if (expected < lines.size() && lines.at(expected).startsWith(start))
    return expected;
  for (int i = 0; i < lines.size(); ++i)
    if (lines.at(i).startsWith(start))
      return i;
  return -1;
}

// The file path without its extension ("W/Subpictures_20.sup" -> "W/Subpictures_20").
QString withoutExtension(const QString &path) {
  const QFileInfo info(path);
  // completeBaseName drops the last suffix alone, so "a.b.sup" becomes "a.b".
  return info.dir().filePath(info.completeBaseName());
}

}  // namespace

// ---- VobSub index lines -------------------------------------------------------------------------

void SetIdxLanguage(QStringList &lines, const QString &languageName, const QString &code) {
  const int i = findIdxLine(lines, 40, QStringLiteral("id: "));
  if (i < 0)
    return;
  if (i >= 1)
    lines[i - 1] = QStringLiteral("# ") + languageName;
  lines[i] = QStringLiteral("id: ") + code + QStringLiteral(", index: 0");
  if (i + 2 < lines.size())
    lines[i + 2] = QStringLiteral("# alt: ") + languageName;
}

QString IdxPaletteLine(const QStringList &lines) {
  const int i = findIdxLine(lines, 31, QStringLiteral("palette: "));
  return i < 0 ? QString() : lines.at(i);
}

// An empty palette means that none could be read, and the line already in the index then stays.
void SetIdxPaletteLine(QStringList &lines, const QString &palette) {
  const int i = findIdxLine(lines, 31, QStringLiteral("palette: "));
  if (i >= 0 && !palette.isEmpty())
    lines[i] = palette;
}

// ---- Conversion ---------------------------------------------------------------------------------

namespace {

// The parameters of one conversion pass; the Java form gets "-jar" and the jar from Run.
QStringList conversionArguments(const QString &language, bool forcedOnly, const QString &output,
                                const QString &input) {
  // Builds, for a forced pass of the non-Java form with language "en": --palette-mode keep
  // --resolution keep --language en --forced-only -o output input. The input stays last, after the
  // options.
  QStringList args{QStringLiteral("--palette-mode"), QStringLiteral("keep"), QStringLiteral("--resolution"),
                   QStringLiteral("keep")};
  if (TBDSup2Sub::UsesJava())
    args << QStringLiteral("--fps-target") << QStringLiteral("keep");
  else if (!language.isEmpty())
    args << QStringLiteral("--language") << language;
  if (forcedOnly)
    args << QStringLiteral("--forced-only");
  args << QStringLiteral("-o") << output << input;
  return args;
}

}  // namespace

// The Java form of BDSup2Sub is not given the language: it is written into the index afterwards.
static bool fixIdxLanguage(const QString &indexFile, const TDataSubPic &track, QString &errorText) {
  if (!TBDSup2Sub::UsesJava() || track.IdxLanguage.isEmpty())
    return true;
  IdxFile index;
  if (!index.Read(indexFile, errorText))
    return false;
  SetIdxLanguage(index.Lines, track.LanguageName, track.IdxLanguage);
  return index.Write(indexFile, errorText);
}

// Makes the VobSub files of one stream in up to two passes: the first converts everything, the
// second runs if the first one's output reports forced captions and writes those alone. False
// means the track itself is not usable or the job was stopped. True with a null companion means
// there is no separate forced track, either because none was needed or because making it failed.
bool TDVD2mkvThread::ConvertSubtitles(TDataSubPic &track, std::unique_ptr<TDataSubPic> &companion) {
  companion.reset();
  if (!IFO)
    return false;
  // The tool is handed the copy of the IFO, not the .sup file, so the copy has to lie beside the
  // .sup under the same base name.
  const QString base = withoutExtension(track.SupFile);
  const QString ifoCopy = base + QStringLiteral(".IFO");
  if (!copyKeepingTime(IFO->FileName, ifoCopy)) {
    AddLogLine(dlsIfoCopyFailed);
    return false;
  }
  const QString streamArgument = QStringLiteral(" (id: ") + track.StreamID + u')';
  AddLogLine(dlsConvertSubtitle, streamArgument);

  // One pass: false when it could not run or was cancelled; the output is in OutText.
  auto pass = [&](bool forcedOnly, const QString &output) {
    // Cleared before the run, so that a pass that can't start leaves no text of the previous one
    // for the ERROR and WARNING checks.
    OutText.clear();
    TBDSup2Sub tool;
    tool.Arguments = conversionArguments(track.IdxLanguage, forcedOnly, output, ifoCopy);
    if (!tool.Run(true)) {
      AddDetail(tool.ErrorText);
      return false;
    }
    // Output and exit code are taken over even after a cancelled run, but BDSup2SubOutput is sent
    // for a completed one alone.
    const bool ended = PumpTool(tool);
    OutText = ConsoleText(tool.Output);
    ExitCode = tool.ExitCode();
    if (!ended)
      return false;
    emit BDSup2SubOutput(OutText);
    return true;
  };

  if (!pass(false, base + QStringLiteral(".sub")))
    return false;
  // Errors are recognised by the text the tool prints; the stored exit code plays no part in the
  // decision.
  if (OutText.contains(QLatin1String("ERROR: "))) {
    AddLogLine(dlsBDSup2SubError);
    return false;
  }
  if (OutText.contains(QLatin1String("WARNING: ")))
    AddLogLine(dlsBDSup2SubWarning);

  QString error;
  track.PairLead = TDataSubPic::PairNone;
  track.FileName = base + QStringLiteral(".idx");
  track.TrackID = QStringLiteral("0");
  // Output without an error is no proof of a result, so the index itself is checked before it is
  // edited and identified.
  if (!QFileInfo(track.FileName).isFile()) {
    AddDetail(GetDlgText(Dlg::Bdsup2subWroteNo).arg(QDir::toNativeSeparators(track.FileName)));
    return false;
  }
  if (!fixIdxLanguage(track.FileName, track, error)) {
    AddDetail(error);
    return false;
  }
  if (!IdentifyInto(track.FileName, track.Identification))
    return false;
  // This must be asked before the second pass, which overwrites OutText.
  if (!TBDSup2Sub::ForcedCaptionsFound(OutText, false))
    return true;

  // The stream has forced and normal captions: a track of the forced ones alone.
  AddLogLine(dlsExtractForced, streamArgument);
  // The main track is complete from here on. A failure in the forced pass costs the companion
  // alone and still returns true; a stop request is what turns the result into false.
  if (!pass(true, base + QStringLiteral("_forced.sub")))
    return !StopRequested();
  if (OutText.contains(QLatin1String("ERROR: "))) {
    AddLogLine(dlsBDSup2SubError);
    return true;
  }
  if (OutText.contains(QLatin1String("WARNING: ")))
    AddLogLine(dlsBDSup2SubWarning);
  auto forced = std::make_unique<TDataSubPic>();
  forced->Selected = true;
  forced->LanguageName = track.LanguageName;
  forced->IdxLanguage = track.IdxLanguage;
  forced->StreamID = track.StreamID;
  forced->LanguageCode = track.LanguageCode;
  forced->CodeExtension = GetCmpText(Cmp::Forced);
  forced->ForcedOnly = true;
  forced->PairLead = TDataSubPic::PairForcedHalf;
  forced->BaseName = track.BaseName;
  forced->SupFile = track.SupFile;
  forced->FileName = base + QStringLiteral("_forced.idx");
  forced->TrackID = QStringLiteral("0");
  // A setting of 2 is carried over, while the other values become 0: a setting of 1 gives 0 here.
  forced->DefaultFlag = m_disc.PreTrackFlagDefault == 2 ? 2 : 0;
  forced->Compression = m_disc.PreTrackFlagCompress;
  if (!QFileInfo(forced->FileName).isFile()) {
    AddDetail(GetDlgText(Dlg::Bdsup2subWroteNo).arg(QDir::toNativeSeparators(forced->FileName)));
    return true;
  }
  if (!fixIdxLanguage(forced->FileName, *forced, error)) {
    AddDetail(error);
    return true;
  }
  if (!IdentifyInto(forced->FileName, forced->Identification))
    return true;
  // Handed over last, so the caller never receives a half-filled companion from one of the returns
  // above.
  companion = std::move(forced);
  return true;
}

bool TDVD2mkvThread::MakeDummySubtitle(int slot, bool forced, std::unique_ptr<TDataSubPic> &track) {
  track.reset();
  if (slot < 0 || slot >= int(SubSlots.size()) || !Title)
    return false;
  TSubSlot &subSlot = SubSlots[size_t(slot)];
  QString argument = QStringLiteral(" (id: ") + subSlot.StreamID;
  if (forced)
    argument += QStringLiteral(", ") + GetCmpText(Cmp::Forced);
  AddLogLine(dlsDummySubtitle, argument + u')');
  // The slot's track is the pattern for names, language and flags; without it there is nothing to
  // build from, though the log line has already gone out.
  const TDataSubPic *main = subSlot.Track;
  if (!main)
    return false;
  const QString prefix = QDir(Title->WorkFolder).filePath(main->BaseName + u'_');
  const QString index = prefix + QStringLiteral("dummy.idx");
  if (m_context.DummyIdxFile.isEmpty() || !copyKeepingTime(m_context.DummyIdxFile, index) ||
      !copyKeepingTime(m_context.DummyDataFile, prefix + QStringLiteral("dummy.sub"))) {
    AddLogLine(dlsDummyCopyFailed);
    return false;
  }
  QString error;
  // The palette line is read from the main index once and kept in the slot for later dummies. If
  // that read fails, the dummy keeps the palette it came with.
  if (subSlot.PaletteLine.isEmpty()) {
    IdxFile mainIndex;
    if (mainIndex.Read(main->FileName, error))
      subSlot.PaletteLine = IdxPaletteLine(mainIndex.Lines);
  }
  IdxFile dummy;
  if (!dummy.Read(index, error)) {
    AddDetail(error);
    return false;
  }
  SetIdxPaletteLine(dummy.Lines, subSlot.PaletteLine);
  if (!main->IdxLanguage.isEmpty())
    SetIdxLanguage(dummy.Lines, main->LanguageName, main->IdxLanguage);
  if (!dummy.Write(index, error)) {
    AddDetail(error);
    return false;
  }
  auto made = std::make_unique<TDataSubPic>();
  made->Selected = main->Selected;
  made->StreamID = main->StreamID;
  made->Compression = main->Compression;
  made->DefaultFlag = main->DefaultFlag;
  made->LanguageName = main->LanguageName;
  made->LanguageCode = main->LanguageCode;
  made->IdxLanguage = main->IdxLanguage;
  made->CodeExtension = main->CodeExtension;
  made->BaseName = main->BaseName + QStringLiteral("_dummy");
  made->FileName = index;
  made->ForcedOnly = forced;
  made->PairLead = forced ? TDataSubPic::PairForcedHalf : TDataSubPic::PairNone;
  made->TrackID = QStringLiteral("0");
  // Identified after the edits, so the identification describes the index as it now stands on
  // disk.
  if (!IdentifyInto(index, made->Identification))
    return false;
  track = std::move(made);
  return true;
}

// ---- Forced-subtitle export ---------------------------------------------------------------------

void TDVD2mkvThread::ExportForcedSubtitles() {
  // Works in two steps: BDSup2Sub's window is opened on the source, then the file exported there
  // is converted again with forced captions only. Without an exported file the job ends quietly.
  if (!SubData || SubSourceFile.isEmpty())
    return;
  {
    TBDSup2Sub window;
    window.Arguments << SubSourceFile;
    if (!SubData->IdxLanguage.isEmpty())
      window.Arguments << QStringLiteral("--language") << SubData->IdxLanguage;
    if (!window.Run(false)) {
      AddDetail(window.ErrorText);
      return;
    }
  }
  if (StopRequested())
    return;
  // Cuts the four characters of ".sup", so "Subpictures_20.sup" leads to "Subpictures_20_exp.sub".
  // This relies on an extension of three letters.
  const QString exported = SubSourceFile.left(SubSourceFile.size() - 4) + QStringLiteral("_exp.sub");
  if (!QFileInfo(exported).isFile())
    return;
  QDir folder = QFileInfo(SubSourceFile).dir();
  // With file names as subfolders the work folder is target/FileName/IDName, so one step up puts
  // the result into the FileName folder. Tracks that belong to a forced pair stay in the source's
  // folder.
  if (SubData->PairLead == TDataSubPic::PairNone && m_context.FileNameAsSubFolder)
    folder.cdUp();
  // Code "en" and stream "32" give "en(32)_forced.sub"; the index below swaps the last three
  // letters for "idx".
  SubOutFile = folder.filePath(SubData->LanguageCode + u'(' + SubData->StreamID + u')' +
                               QStringLiteral("_forced.sub"));
  const QString index = SubOutFile.left(SubOutFile.size() - 3) + QStringLiteral("idx");
  // The export may go beside the work folder, where files of the user's may have its names.
  if (QString refused; !MayReplaceBesideWork(*this, m_context.AskReplace, {SubOutFile, index}, refused)) {
    AddDetail(refused);
    return;
  }

  TBDSup2Sub tool;
  tool.Arguments = conversionArguments(SubData->IdxLanguage, true, SubOutFile, exported);
  if (!tool.Run(true)) {
    AddDetail(tool.ErrorText);
    return;
  }
  if (!PumpTool(tool))
    return;
  OutText = ConsoleText(tool.Output);
  // Files with forced captions are noted as this program's own before the signal goes out. A
  // conversion that found none has both files removed and sends no signal.
  if (TBDSup2Sub::ForcedCaptionsFound(OutText, false)) {
    NoteOwnWrittenFile(SubOutFile);
    NoteOwnWrittenFile(index);
    emit ForcedSubtitleExported(SubData, index);
    return;
  }
  QFile::remove(SubOutFile);
  QFile::remove(index);
}

}  // namespace quillon
