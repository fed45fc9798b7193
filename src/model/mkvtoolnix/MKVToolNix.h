// Runs mkvmerge, mkvextract and mkvpropedit and judges their results (TMTX), and builds the
// JSON option files and the job scripts of mkvmerge runs (TMTXOptionsFile,
// WriteMKVmergeBatchFile).
//
// Every run goes through an argument list without a shell; file arguments are made absolute,
// so that a name beginning with "-" or "@" can never be taken for an option.
#pragma once

#include "model/mkvtoolnix/ChildProcess.h"
#include "model/xml/XmlTree.h"

#include <QByteArray>
#include <QDomDocument>
#include <QHash>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace quillon {

// ---- Program paths and options shared by every run (set from the settings) ----------------

// Stores the MKVToolNix folder and finds the three programs in it. An empty folder means the
// programs are looked up on PATH. Each program's exists-flag tells whether it was found as an
// executable file.
void SetMKVToolNixFolder(const QString &folder);
QString MKVToolNixFolder();
QString MKVmergePath();
QString MKVextractPath();
QString MKVpropeditPath();
bool MKVmergeExists();
bool MKVextractExists();
bool MKVpropeditExists();
// The "NoLanguageIETF" setting: "--disable-language-ietf" on every run that writes a file.
void SetMKVToolNixNoLanguageIETF(bool on);
bool MKVToolNixNoLanguageIETF();

// The MKVToolNix interface language for the program's language setting: a two-letter value
// unchanged, "ger_def" and "ger" give "de", anything else "en".
QString MKVToolNixUILanguage(const QString &programLanguage);
// The value mkvmerge accepts for --ui-language: a locale name such as "de_DE"; a language it
// has no translation for gives "en_US".
QString MKVToolNixUILocale(const QString &language);
// 1 video ("vc1", "m2v", "h264"), 2 subtitles ("sup", "srt", "idx"), 0 anything else.
int TrackTypeOfExtension(const QString &extension);

// ---- Identification records (mkvmerge -J) ---------------------------------------------------

struct TIdentifyContainer {
  QString Type;
  int ContainerType = 0;
  bool IsProvidingTimecodes = false;
  bool IsProvidingTimestamps = false;
  QString SegmentUID;
  QStringList OtherFiles;
};

struct TIdentifyTrack {
  QString Codec;
  int ID = 0;
  QString Type;
  bool DefaultTrack = false;
  bool EnabledTrack = false;
  QString Language;
  QStringList MultiplexedTracks;
  int64_t Number = 0;
  QString UID;  // unsigned 64-bit, decimal
  QString StreamID;
  QString SubStreamID;
  int64_t MinimumTimestamp = 0;
  QString DisplayDimensions;
  QString PixelDimensions;
  int AudioBitsPerSample = 0;
  int AudioChannels = 0;
  int AudioSamplingFrequency = 0;
  bool TextSubtitles = false;
};
using TIdentifyTracks = std::vector<TIdentifyTrack>;

struct TIdentifyJSONContent {
  int64_t Duration = 0;  // nanoseconds
  TIdentifyContainer Container;
  QString ErrorMessage;
  QString FileName;
  TIdentifyTracks Tracks;
};

// The first default, enabled video track of a full identification.
struct TFirstVideoData {
  QString UID;
  int64_t MinimumTimestamp = 0;
  int64_t Number = 0;
};

// One attachment edit of TMTX::PropEdit.
struct TMTXAttachment {
  enum Kinds { Add = 0, ReplaceByName = 1, ReplaceByUID = 2 };
  int Kind = Add;
  QString Description;
  // Add: the file to attach. ReplaceByName: the name of the attachment to replace.
  // ReplaceByUID: the replacing file.
  QString FileName;
  QString NewFileName;  // ReplaceByName: the replacing file
  uint64_t UID = 0;     // ReplaceByUID
};
using TMTXAttachments = std::vector<TMTXAttachment>;

// Passed to TMTX::PropEdit as chapters or tags file, it removes the file's chapters or tags
// (mkvpropedit gets an empty file name).
inline const QString MTXRemoveElement = QStringLiteral("\"\"");

// ---- The process wrapper ---------------------------------------------------------------------

// One run of one MKVToolNix program: made, given one operation, examined, freed. Belongs to
// the thread that made it; only RequestStop may be called from another thread.
class TMTX {
public:
  // Operation codes.
  enum Operations {
    OpExtractChapters = 0,
    OpExtractTags = 1,
    OpPropEdit = 3,
    OpIdentify = 4,
    OpMux = 5,
    OpRunPropEdit = 6,
    OpStubFile = 7,
    OpAddStatistics = 8,
    OpChaptersOnlyFile = 9,
  };
  // Error codes.
  enum Errors {
    ErrNone = 0,
    ErrMKVmergeMissing = 1,
    ErrMKVextractMissing = 2,
    ErrMKVpropeditMissing = 3,
    ErrMKVmergeFailed = 4,
    ErrMKVextractFailed = 5,
    ErrMKVpropeditFailed = 6,
    ErrException = 7,
    ErrNotRecognised = 8,
    ErrNoTracks = 9,
    ErrExtractedUnreadable = 10,
  };

  TMTX();

  QString OutputText;  // merged standard output and error of the last run
  // Read back by ExtractChaptersTags, in the forms the chapter and tags readers take
  // (TMkChapters::LoadFromXML, TMkTags::LoadFromXML); null when the file could not be read.
  std::unique_ptr<TXmlTree> ChaptersXML;
  std::unique_ptr<QDomDocument> TagsXML;
  int Operation = -1;
  QString ProgramPath;
  QString FileName;
  QString ErrorText;
  int ErrorCode = ErrNone;
  TIdentifyJSONContent Identification;
  TFirstVideoData FirstVideo;
  // The argument list. Operations append to it; RunPropEdit runs what the caller put here.
  QStringList Arguments;

  // Identification modes: 0 full, 1 duration, 2 segment UID and duration, 3 tracks.
  bool IdentifyWithMode(const QString &file, int mode);
  bool Identify(const QString &file) { return IdentifyWithMode(file, 0); }
  bool IdentifyDuration(const QString &file) { return IdentifyWithMode(file, 1); }
  bool IdentifySegmentUID(const QString &file) { return IdentifyWithMode(file, 2); }
  bool IdentifyTracks(const QString &file) { return IdentifyWithMode(file, 3); }

  // Starts mkvmerge with "@" + option file and returns while it runs; the caller reads the
  // output (ReadOutput), may stop it (Terminate) and reads ExitCode at the end. False when
  // mkvmerge could not be started (error code 7).
  bool MuxOptionFile(const QString &optionFile);
  bool CreateStubFile(const QString &source, const QString &output, const QString &segmentUID);
  bool CreateChaptersOnlyFile(const QString &source, const QString &output);
  // Extracts into a private folder made inside `folder` (the system's temporary folder when
  // empty), reads the files into ChaptersXML / TagsXML and deletes them.
  bool ExtractChaptersTags(const QString &file, const QString &folder, bool tags, bool chapters);
  // Extracts the chapters and tags into the given files and leaves them there; a file that
  // holds no chapters (tags) gives no such file. True when mkvextract ran and ended well.
  bool ExtractChaptersTagsTo(const QString &file, const QString &chaptersFile, const QString &tagsFile);
  bool PropEdit(const QString &file, const QString &chaptersFile, const TMTXAttachments &attachments,
                const QString &tagsFile);
  bool PropEditWithAttachment(const QString &file, const QString &chaptersFile,
                              const TMTXAttachment &attachment, const QString &tagsFile);
  bool ChangeTrackStatisticsTags(const QString &file, bool deleteTags);
  bool RunPropEdit();

  // The process, for the caller of MuxOptionFile and for tests.
  bool Running() { return m_process.Running(); }
  QByteArray ReadOutput(int waitMs = 0) { return m_process.ReadOutput(waitMs); }
  bool WaitForEnd(int timeoutMs = -1) { return m_process.WaitForEnd(timeoutMs); }
  void Terminate() { m_process.Terminate(); }
  // May be called from any thread: the running program is ended soon after.
  void RequestStop() { m_process.RequestStop(); }
  // A descriptor the program inherits (see ChildProcess::SetInheritedDescriptor).
  void SetInheritedDescriptor(int descriptor) { m_process.SetInheritedDescriptor(descriptor); }
  // Time limit of a waited-for run in milliseconds; 0 (the default) means none.
  void SetTimeLimit(int milliseconds) { m_process.SetTimeLimit(milliseconds); }
  // Exit code of the last run that ended by itself, -1 otherwise.
  int ExitCode() const { return m_process.ExitCode(); }
  ChildProcess::Outcome Outcome() const { return m_process.outcome(); }
  qint64 ProcessId() const { return m_process.ProcessId(); }
  // Whether a program of the last run still ran after its end (ChildProcess::LeftRunning).
  bool LeftRunning() const { return m_process.LeftRunning(); }

private:
  // Runs the program for the current Operation; false when it did not end by itself
  // (ErrorCode 7 and the reason in ErrorText).
  bool run();
  bool fail(int code, const QString &text = {});
  bool readIdentification(const QByteArray &output, int mode);
  void readFullIdentification(const nlohmann::json &root);
  void readTrack(const nlohmann::json &entry, TIdentifyTrack &track);

  ChildProcess m_process;
};

// ---- mkvmerge option files and job scripts -----------------------------------------------------

// An mkvmerge JSON option file: one JSON string per argument, in command-line order, starting
// with "--ui-language" and the interface language.
class TMTXOptionsFile {
public:
  explicit TMTXOptionsFile(const QString &programLanguage);

  // Appends the option, and the value as its own entry when it is not empty.
  void AddOption(const QString &option, const QString &value = {});
  // "+" when appending, then "(", the file, the further files, ")".
  void AddInputFiles(const QString &file, bool append, const QStringList &furtherFiles = {});
  // ["--attachment-description", description], then "--attach-file" (flag set) or
  // "--attach-file-once" and the file.
  void AddAttachment(const QString &file, const QString &description, bool flag);

  int Count() const { return static_cast<int>(m_array.size()); }
  QStringList Items() const;
  const nlohmann::ordered_json &Json() const { return m_array; }
  // The array as JSON text indented by two spaces (UTF-8, no byte-order mark).
  QByteArray FormatJSON() const;
  // Writes FormatJSON() to the file; false with a readable reason on failure.
  bool SaveToFile(const QString &path, QString *errorText = nullptr) const;

private:
  void add(const QString &text);
  nlohmann::ordered_json m_array = nlohmann::ordered_json::array();
};

// The files a run of mkvmerge with an option file writes: the output it names ("--output" or
// "-o"), or, when a split by ranges ("--split parts:" or "parts-frames:") makes several files,
// mkvmerge's numbered names in its place ("NAME-001.mkv", ...). Empty when it names no output or
// cannot be read.
QStringList MuxOptionFileOutputs(const QString &optionFile);

// Writes a copy of an option file for the same run with other files: the output it names
// becomes `output` (unless empty), and each input file that `inputs` maps becomes the file it
// maps to. False with a reason when the option file cannot be read or the copy written.
bool WriteMuxOptionFileCopy(const QString &optionFile, const QString &copy, const QString &output,
                            const QHash<QString, QString> &inputs, QString &errorText);

// Names of the job files in a work folder.
inline const QString MTXOptionsFileName = QStringLiteral("mtxOptions.json");
inline const QString MTXOptionsJoinFileName = QStringLiteral("mtxOptionsJoin.json");
inline const QString MTXScriptFileName = QStringLiteral("mtxMKVmerge.sh");
inline const QString MTXScriptJoinFileName = QStringLiteral("mtxMKVmergeJoin.sh");

// Writes the shell script that repeats a run by hand (mode 0755): mkvmerge with the option
// file of the folder and, when a target and a chapters file are given, mkvpropedit writing
// those chapters into the target. Every argument is single-quoted, so no name can run
// anything. False with a readable reason when the file cannot be written.
bool WriteMKVmergeBatchFile(const QString &folder, bool join, const QString &targetFile = {},
                            const QString &chaptersFile = {}, QString *errorText = nullptr);

// Quotes a text for a POSIX shell so that it is always one literal word.
QByteArray ShellQuote(const QString &text);

}  // namespace quillon
