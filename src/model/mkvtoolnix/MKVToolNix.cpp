/*
 * Runs mkvmerge, mkvextract and mkvpropedit as child processes and turns their exit codes and
 * output into results. Where the programs lie is kept once for the whole process, behind a mutex,
 * and looked up on first use. An operation of TMTX fills Arguments, Operation and ProgramPath,
 * hands them to run(), which waits for the program to end, and then judges the exit code itself;
 * MuxOptionFile only starts its program. Most operations append to Arguments without clearing it,
 * so a second one on the same object would carry the first one's arguments along; IdentifyWithMode
 * empties it first. RunPropEdit runs with what Arguments already holds.
 */
#include "model/mkvtoolnix/MKVToolNix.h"

#include "model/base/ModelTexts.h"
#include "model/base/TempFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <mutex>

namespace quillon {

using nlohmann::json;

// ---- Program paths ------------------------------------------------------------------------------

namespace {

// Where one program was looked for and whether it was there. With a folder set, `path` is filled
// even when `exists` is false; from PATH, an empty path means not found.
struct ProgramState {
  QString path;
  bool exists = false;
};

// The mutex guards every other member. `resolved` tells whether the programs have been looked up;
// it says nothing about noLanguageIETF, which can be set before that.
struct MKVToolNixState {
  std::mutex mutex;
  bool resolved = false;
  QString folder;
  ProgramState mkvmerge, mkvextract, mkvpropedit;
  bool noLanguageIETF = false;
};

// A local static is built on the first call, even when threads race for it, so no other static
// object can meet it unbuilt.
MKVToolNixState &state() {
  static MKVToolNixState s;
  return s;
}

// An empty folder means a search through PATH. Otherwise the program is expected directly in the
// folder: "/opt/mkv" and "mkvmerge" give "/opt/mkv/mkvmerge", with `exists` true only for an
// executable file, not for a folder of that name.
ProgramState locate(const QString &folder, const QString &name) {
  if (folder.isEmpty()) {
    const QString found = QStandardPaths::findExecutable(name);
    return {found, !found.isEmpty()};
  }
  const QString path = QDir(folder).absoluteFilePath(name);
  const QFileInfo info(path);
  return {path, info.isFile() && info.isExecutable()};
}

// Caller holds the lock.
void resolve(MKVToolNixState &s, const QString &folder) {
  // Must not call read() or the getters built on it: the mutex is not recursive. `resolved` is set
  // even when nothing was found, so missing programs are not searched for again until
  // SetMKVToolNixFolder asks for it.
  s.folder = folder;
  s.mkvmerge = locate(folder, QStringLiteral("mkvmerge"));
  s.mkvextract = locate(folder, QStringLiteral("mkvextract"));
  s.mkvpropedit = locate(folder, QStringLiteral("mkvpropedit"));
  s.resolved = true;
}

// A copy of one program's state; before any folder was set the programs come from PATH.
template <typename Member>
auto read(Member member) {
  // The return type `auto` makes a copy, taken before the lock is released. Returning a reference
  // instead would let callers read the state while another thread changes it.
  MKVToolNixState &s = state();
  std::lock_guard lock(s.mutex);
  if (!s.resolved)
    resolve(s, QString());
  return s.*member;
}

// An absolute path also keeps a file name from being read as an option: "-a.mkv" becomes
// "/folder/-a.mkv". Relative names are resolved against this process's current folder.
QString absolute(const QString &path) {
  return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

}  // namespace

// Setting the same folder again changes nothing, even if programs were added to it since. The
// comparison is by text, so "/opt/mkv/" after "/opt/mkv" does lead to a new look.
void SetMKVToolNixFolder(const QString &folder) {
  MKVToolNixState &s = state();
  std::lock_guard lock(s.mutex);
  // An empty folder is looked up again each time: PATH may have gained the programs.
  if (s.resolved && !folder.isEmpty() && folder == s.folder)
    return;
  resolve(s, folder);
}

QString MKVToolNixFolder() {
  return read(&MKVToolNixState::folder);
}
QString MKVmergePath() {
  return read(&MKVToolNixState::mkvmerge).path;
}
QString MKVextractPath() {
  return read(&MKVToolNixState::mkvextract).path;
}
QString MKVpropeditPath() {
  return read(&MKVToolNixState::mkvpropedit).path;
}
// This and the two below tell what the last lookup found, not what is on the disk now.
bool MKVmergeExists() {
  return read(&MKVToolNixState::mkvmerge).exists;
}
bool MKVextractExists() {
  return read(&MKVToolNixState::mkvextract).exists;
}
bool MKVpropeditExists() {
  return read(&MKVToolNixState::mkvpropedit).exists;
}

// Read by the stub, chapters-only and PropEdit operations while they build their arguments; a
// change affects the operations begun after it.
void SetMKVToolNixNoLanguageIETF(bool on) {
  MKVToolNixState &s = state();
  std::lock_guard lock(s.mutex);
  s.noLanguageIETF = on;
}

bool MKVToolNixNoLanguageIETF() {
  return read(&MKVToolNixState::noLanguageIETF);
}

// Any two-character code passes unchecked and with its case kept: "fr" stays "fr". The two German
// names give "de", and everything else, such as "eng" or an empty string, gives "en".
QString MKVToolNixUILanguage(const QString &programLanguage) {
  if (programLanguage.size() == 2)
    return programLanguage;
  if (programLanguage == QLatin1String("ger_def") || programLanguage == QLatin1String("ger"))
    return QStringLiteral("de");
  return QStringLiteral("en");
}

QString MKVToolNixUILocale(const QString &language) {
  // mkvmerge on Linux only knows full locale names; these are its translations.
  static const QHash<QString, QString> locales{
      {"en", "en_US"}, {"de", "de_DE"}, {"it", "it_IT"}, {"eu", "eu_ES"}, {"bg", "bg_BG"}, {"ca", "ca_ES"},
      {"zh", "zh_CN"}, {"cs", "cs_CZ"}, {"nl", "nl_NL"}, {"fr", "fr_FR"}, {"ja", "ja_JP"}, {"ko", "ko_KR"},
      {"lt", "lt_LT"}, {"pl", "pl_PL"}, {"pt", "pt_PT"}, {"ro", "ro_RO"}, {"ru", "ru_RU"}, {"es", "es_ES"},
      {"sv", "sv_SE"}, {"tr", "tr_TR"}, {"uk", "uk_UA"},
  };
  // The keys are lower case, hence the conversion: "DE" gives "de_DE". A code that is not in the
  // table gives "en_US".
  return locales.value(language.toLower(), QStringLiteral("en_US"));
}

// Returns 1 for video, 2 for subtitles and 0 for anything else. The extension comes without its
// dot, in any case: "SRT" gives 2, ".srt" gives 0.
int TrackTypeOfExtension(const QString &extension) {
  static const QStringList video{"vc1", "m2v", "h264"};
  static const QStringList subtitles{"sup", "srt", "idx"};
  const QString ext = extension.toLower();
  if (video.contains(ext))
    return 1;
  if (subtitles.contains(ext))
    return 2;
  return 0;
}

// ---- Running ---------------------------------------------------------------------------------------

namespace {
// MKVToolNix reads its command line in the locale's character set: under a locale that is not
// UTF-8 (C, POSIX) it loses every file name with a non-ASCII character. Such a locale is
// replaced by C.UTF-8 for its runs; a UTF-8 locale, and so the user's language, stays.
QProcessEnvironment mkvToolNixEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  QString locale;
  // This is the order in which the system itself decides on the character set: the first of the
  // three that is not empty wins, so a UTF-8 LANG does not count under LC_ALL=C.
  for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    locale = environment.value(QString::fromLatin1(name));
    if (!locale.isEmpty())
      break;
  }
  // Accepts "de_DE.UTF-8", "en_US.utf8" and a modifier after it, as in "ca_ES.UTF-8@valencia".
  // "de_DE.ISO-8859-1" does not match, nor does an empty locale, which the system treats as C.
  // LC_ALL is the variable replaced because it overrides the other two.
  static const QRegularExpression utf8(QStringLiteral("\\.utf-?8(@|$)"),
                                       QRegularExpression::CaseInsensitiveOption);
  if (!utf8.match(locale).hasMatch())
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  return environment;
}

// The program an operation runs, for messages.
QString programName(int operation) {
  // Operations that run mkvmerge fall to the default; a new operation that runs another program
  // needs a case here, or messages name the wrong one.
  switch (operation) {
    case TMTX::OpExtractChapters:
    case TMTX::OpExtractTags:
      return QStringLiteral("mkvextract");
    case TMTX::OpPropEdit:
    case TMTX::OpRunPropEdit:
    case TMTX::OpAddStatistics:
      return QStringLiteral("mkvpropedit");
    default:
      return QStringLiteral("mkvmerge");
  }
}
}  // namespace

// The environment is taken when the object is made; later changes to this process's locale
// variables do not reach its runs.
TMTX::TMTX() {
  m_process.SetEnvironment(mkvToolNixEnvironment());
}

// Always returns false, so that callers can leave with `return fail(...)`. Without a text,
// ErrorText keeps what it had, which after run() can be the program's own output.
bool TMTX::fail(int code, const QString &text) {
  ErrorCode = code;
  if (!text.isEmpty())
    ErrorText = text;
  return false;
}

// True means only that the program ran and exited by itself, whatever its exit code; the callers
// judge that, as the programs' codes are not judged alike.
bool TMTX::run() {
  const ChildProcess::Outcome outcome = m_process.RunToEnd(ProgramPath, Arguments);
  OutputText = QString::fromUtf8(m_process.Output());
  if (outcome != ChildProcess::Outcome::Exited) {
    QString text = m_process.OutcomeText(programName(Operation));
    if (!OutputText.isEmpty())
      text += QStringLiteral("\n\n") + OutputText;
    return fail(ErrException, text);
  }
  // Also the case for exit code 1, which mkvmerge uses for mere warnings: a filled ErrorText does
  // not by itself mean that the operation failed.
  if (m_process.ExitCode() > 0)
    ErrorText = OutputText;
  return true;
}

// Returns once mkvmerge has been started, without waiting for its end, so true says nothing about
// the mux itself. The leading "@" makes mkvmerge read its options from the file.
bool TMTX::MuxOptionFile(const QString &optionFile) {
  Arguments << QStringLiteral("@") + absolute(optionFile);
  Operation = OpMux;
  ProgramPath = MKVmergePath();
  if (!m_process.Start(ProgramPath, Arguments))
    return fail(ErrException, m_process.OutcomeText(QStringLiteral("mkvmerge")));
  return true;
}

// Keeps just the first millisecond of the source, without its chapters, global tags and
// attachments. Exit code 1 (warnings) still counts as done; from 2 on the result is false, with
// mkvmerge's output in ErrorText.
bool TMTX::CreateStubFile(const QString &source, const QString &output, const QString &segmentUID) {
  Arguments << "--split"
            << "parts:00:00:00.000-00:00:00.001"
            << "--output" << absolute(output) << "--no-chapters"
            << "--no-global-tags"
            << "--no-attachments"
            << "--disable-track-statistics-tags";
  if (!segmentUID.isEmpty())
    Arguments << "--segment-uid" << segmentUID;
  if (MKVToolNixNoLanguageIETF())
    Arguments << "--disable-language-ietf";
  // The source must come last: options such as --no-chapters apply to the input file named after
  // them.
  Arguments << absolute(source);
  Operation = OpStubFile;
  ProgramPath = MKVmergePath();
  return run() && m_process.ExitCode() < 2;
}

bool TMTX::CreateChaptersOnlyFile(const QString &source, const QString &output) {
  if (!MKVmergeExists())
    return fail(ErrMKVmergeMissing);
  Arguments << "--output" << absolute(output);
  if (MKVToolNixNoLanguageIETF())
    Arguments << "--disable-language-ietf";
  // Dropping the tracks, tags and attachments leaves the chapters of the source. These options too
  // must stand before the file they apply to.
  Arguments << "--no-video"
            << "--no-audio"
            << "--no-subtitles"
            << "--no-global-tags"
            << "--no-attachments"
            << "--disable-track-statistics-tags" << absolute(source);
  Operation = OpChaptersOnlyFile;
  ProgramPath = MKVmergePath();
  return run() && m_process.ExitCode() < 2;
}

namespace {
// A parsed XML file, or null when it is missing or not well-formed.
std::unique_ptr<TXmlTree> readXmlTree(const QString &path) {
  // The parser's error text is dropped; callers learn of a failure by the null pointer alone.
  auto tree = std::make_unique<TXmlTree>();
  QString error;
  if (!tree->ParseFile(path, error))
    return nullptr;
  return tree;
}

std::unique_ptr<QDomDocument> readXmlFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return nullptr;
  auto document = std::make_unique<QDomDocument>();
  if (!document->setContent(&file))
    return nullptr;
  return document;
}
}  // namespace

// Extracts into a temporary folder and parses the files into ChaptersXML and TagsXML. The folder
// is deleted with `workFolder` on return, so both files must be read before that.
bool TMTX::ExtractChaptersTags(const QString &file, const QString &folder, bool tags, bool chapters) {
  FileName = file;
  if (!MKVextractExists())
    return fail(ErrMKVextractMissing);
  // mkvextract writes fixed names; a private folder keeps them from replacing a user's files.
  const QTemporaryDir workFolder(folder.isEmpty() ? PrivateTempFolderTemplate(QStringLiteral("extract"))
                                                  : QDir(folder).filePath(QStringLiteral("quillon-XXXXXX")));
  if (!workFolder.isValid())
    return fail(ErrException, GetMdlText(Mdl::NoTemporaryFolderForMkvextract).arg(workFolder.errorString()));
  const QString chaptersFile = workFolder.filePath(QStringLiteral("chapters.xml"));
  const QString tagsFile = workFolder.filePath(QStringLiteral("tags.xml"));
  // When both are asked for, the run is labelled as the chapters' one; either label names
  // mkvextract in messages.
  Operation = chapters ? OpExtractChapters : OpExtractTags;
  ProgramPath = MKVextractPath();
  Arguments << absolute(file);
  if (chapters)
    Arguments << "chapters" << chaptersFile;
  if (tags)
    Arguments << "tags" << tagsFile;
  // The exit code is not judged: what counts is whether the files can be read.
  if (!run())
    return false;
  if (chapters) {
    ChaptersXML = readXmlTree(chaptersFile);
    if (!ChaptersXML)
      ErrorCode = ErrExtractedUnreadable;
  }
  if (tags) {
    TagsXML = readXmlFile(tagsFile);
    if (!TagsXML)
      ErrorCode = ErrExtractedUnreadable;
  }
  // With both asked for, the chapters alone decide the result. Tags that could not be read then
  // show only as a null TagsXML and in ErrorCode.
  return chapters ? ChaptersXML != nullptr : TagsXML != nullptr;
}

// Unlike ExtractChaptersTags, this leaves the XML files where the caller wants them and does not
// parse them, so the exit code has to decide: 0 and 1 (warnings) pass, anything above fails.
bool TMTX::ExtractChaptersTagsTo(const QString &file, const QString &chaptersFile, const QString &tagsFile) {
  FileName = file;
  if (!MKVextractExists())
    return fail(ErrMKVextractMissing);
  Operation = OpExtractChapters;
  ProgramPath = MKVextractPath();
  Arguments << absolute(file) << "chapters" << absolute(chaptersFile) << "tags" << absolute(tagsFile);
  if (!run())
    return false;
  if (m_process.ExitCode() > 1)
    return fail(ErrMKVextractFailed, OutputText);
  return true;
}

namespace {
// mkvpropedit takes an empty file name as the order to remove the element, so the MTXRemoveElement
// marker becomes an empty string instead of a path.
QString removableFile(const QString &file) {
  return file == MTXRemoveElement ? QString() : absolute(file);
}

// mkvpropedit reads "\c" as a colon inside an attachment name selector.
QString escapeSelector(QString name) {
  // Without this a colon in the name would end the selector early: "a:b.ttf" becomes "a\cb.ttf".
  return name.replace(QLatin1Char(':'), QLatin1String("\\c"));
}
}  // namespace

// For chapters and tags an empty name leaves them as they are, MTXRemoveElement removes them, and
// anything else is the XML file that replaces them. All edits go into a single run of mkvpropedit.
bool TMTX::PropEdit(const QString &file, const QString &chaptersFile, const TMTXAttachments &attachments,
                    const QString &tagsFile) {
  FileName = file;
  if (!MKVpropeditExists())
    return fail(ErrMKVpropeditMissing);
  Operation = OpPropEdit;
  ProgramPath = MKVpropeditPath();
  Arguments << absolute(file);
  if (MKVToolNixNoLanguageIETF())
    Arguments << "--disable-language-ietf";
  if (!chaptersFile.isEmpty())
    Arguments << "--chapters" << removableFile(chaptersFile);
  // "all:" selects the tags of the whole file, so "all:/tmp/t.xml" replaces them and a bare "all:"
  // removes them.
  if (!tagsFile.isEmpty())
    Arguments << "--tags" << QStringLiteral("all:") + removableFile(tagsFile);
  for (const TMTXAttachment &edit : attachments) {
    switch (edit.Kind) {
      case TMTXAttachment::Add:
        // The description must come first: mkvpropedit applies it to the attachment added next.
        Arguments << "--attachment-description" << edit.Description << "--add-attachment"
                  << absolute(edit.FileName);
        break;
      case TMTXAttachment::ReplaceByName:
        // Here FileName is the attachment's name inside the Matroska file and NewFileName the file
        // on disk: "a:b.ttf" and "/tmp/n.ttf" give "name:a\cb.ttf:/tmp/n.ttf". Both are filled in
        // by one arg call, so a "%2" within the name is not taken for a placeholder.
        Arguments
            << "--replace-attachment"
            << QStringLiteral("name:%1:%2").arg(escapeSelector(edit.FileName), absolute(edit.NewFileName));
        break;
      case TMTXAttachment::ReplaceByUID:
        // "=" selects by UID: 42 and "/tmp/n.ttf" give "=42:/tmp/n.ttf". FileName is the file on
        // disk in this case.
        Arguments << "--replace-attachment"
                  << QStringLiteral("=%1:%2").arg(QString::number(edit.UID), absolute(edit.FileName));
        break;
      default:
        break;
    }
  }
  if (!run())
    return false;
  // Stricter than the mkvmerge operations: exit code 1, a warning, fails as well.
  if (m_process.ExitCode() != 0)
    return fail(ErrMKVpropeditFailed, OutputText);
  return true;
}

bool TMTX::PropEditWithAttachment(const QString &file, const QString &chaptersFile,
                                  const TMTXAttachment &attachment, const QString &tagsFile) {
  return PropEdit(file, chaptersFile, TMTXAttachments{attachment}, tagsFile);
}

// Runs mkvpropedit with one statistics option and nothing else; the --disable-language-ietf
// setting is not consulted. Any exit code but 0 is a failure, as in PropEdit.
bool TMTX::ChangeTrackStatisticsTags(const QString &file, bool deleteTags) {
  FileName = file;
  if (!MKVpropeditExists())
    return fail(ErrMKVpropeditMissing);
  ProgramPath = MKVpropeditPath();
  Arguments << absolute(file);
  if (deleteTags) {
    Operation = OpPropEdit;
    Arguments << "--delete-track-statistics-tags";
  } else {
    // Adding reads the whole file; it is waited for and judged like every other edit.
    Operation = OpAddStatistics;
    Arguments << "--add-track-statistics-tags";
  }
  if (!run())
    return false;
  if (m_process.ExitCode() != 0)
    return fail(ErrMKVpropeditFailed, OutputText);
  return true;
}

bool TMTX::RunPropEdit() {
  // run() writes ErrorText only when something went wrong, so an older message would otherwise
  // outlast a good run.
  ErrorText.clear();
  ProgramPath = MKVpropeditPath();
  Operation = OpRunPropEdit;
  if (!run())
    return false;
  if (m_process.ExitCode() != 0)
    return fail(ErrMKVpropeditFailed, OutputText);
  return true;
}

// ---- Identification ----------------------------------------------------------------------------------

namespace {

// The member at a dotted path of objects, or null.
const json *find(const json &root, std::initializer_list<const char *> path) {
  // The pointer leads into `root` and is valid only as long as that is neither changed nor
  // destroyed. A member that is present with the value null is found too: the result is then a
  // pointer to a JSON null, not a null pointer.
  const json *node = &root;
  for (const char *key : path) {
    if (!node->is_object())
      return nullptr;
    const auto it = node->find(key);
    if (it == node->end())
      return nullptr;
    node = &*it;
  }
  return node;
}

// A JSON value as text; numbers keep every digit (UIDs are unsigned 64-bit).
QString text(const json &value) {
  // The parser stores whole numbers without a sign as unsigned, so a UID such as
  // 18446744073709551615 comes out digit for digit. Other kinds are given as JSON writes them, for
  // example "true".
  switch (value.type()) {
    case json::value_t::string:
      return QString::fromStdString(value.get<std::string>());
    case json::value_t::number_unsigned:
      return QString::number(value.get<uint64_t>());
    case json::value_t::number_integer:
      return QString::number(value.get<int64_t>());
    case json::value_t::null:
      return {};
    default:
      return QString::fromStdString(value.dump());
  }
}

// Anything but an array gives an empty list.
QStringList texts(const json &value) {
  QStringList list;
  if (value.is_array())
    for (const json &item : value) list << text(item);
  return list;
}

// Readers of optional members: the target keeps its value when the member is absent.
// A member of the wrong kind throws, which the caller reports.
void get(const json &root, std::initializer_list<const char *> path, QString &target) {
  // The text reader takes any kind of value, since text() converts them all; a JSON null empties
  // the target.
  if (const json *v = find(root, path))
    target = text(*v);
}
// Numbers are converted to the target's type; a string or a null throws.
void get(const json &root, std::initializer_list<const char *> path, int64_t &target) {
  if (const json *v = find(root, path))
    target = v->get<int64_t>();
}
void get(const json &root, std::initializer_list<const char *> path, int &target) {
  if (const json *v = find(root, path))
    target = v->get<int>();
}
void get(const json &root, std::initializer_list<const char *> path, bool &target) {
  if (const json *v = find(root, path))
    target = v->get<bool>();
}

// Unlike get, this does not throw: a member that is absent or not a boolean counts as false.
bool flag(const json &root, std::initializer_list<const char *> path) {
  const json *v = find(root, path);
  return v && v->is_boolean() && v->get<bool>();
}

// The exception ends in readIdentification, which turns it into ErrException with this message.
// The reference leads into `root`.
const json &required(const json &root, std::initializer_list<const char *> path, const char *name) {
  const json *v = find(root, path);
  if (!v)
    throw std::runtime_error(GetMdlText(Mdl::MemberIsMissing).arg(QLatin1String(name)).toStdString());
  return *v;
}

// How many characters of an output that is not JSON are quoted in the error message.
constexpr int kExcerptLength = 2000;

}  // namespace

// Mode 1 reads the duration, 2 the segment UID and duration, 3 each track's UID, type and codec,
// and any other value everything. The old results are cleared before the first check that can
// fail, so a failure does not leave those of an earlier file.
bool TMTX::IdentifyWithMode(const QString &file, int mode) {
  FileName = file;
  ErrorText.clear();
  ErrorCode = ErrNone;
  Identification = {};
  FirstVideo = {};
  if (!MKVmergeExists())
    return fail(ErrMKVmergeMissing);
  Arguments.clear();
  Arguments << "-J" << absolute(file);
  Operation = OpIdentify;
  ProgramPath = MKVmergePath();
  if (!run())
    return false;
  // The raw bytes are parsed, not OutputText: the JSON parser expects UTF-8 itself.
  return readIdentification(m_process.Output(), mode);
}

// The checks go from the most telling to the least: valid JSON, errors listed in it, a recognized
// and supported container, and only then the exit code. A file of unknown type is thus reported as
// ErrNotRecognised even when mkvmerge also exits with an error.
bool TMTX::readIdentification(const QByteArray &output, int mode) {
  json root;
  try {
    root = json::parse(output.constBegin(), output.constEnd());
  } catch (const json::exception &e) {
    // Not JSON: an mkvmerge that failed before identifying, or not mkvmerge at all.
    if (m_process.ExitCode() >= 2)
      return fail(ErrMKVmergeFailed, OutputText);
    return fail(ErrException, GetMdlText(Mdl::IdentificationNotValidJson).arg(QString::fromUtf8(e.what())) +
                                  QStringLiteral("\n\n") + OutputText.left(kExcerptLength));
  }
  try {
    // The first listed error becomes ErrorText; ErrorCode stays at the ErrNone set by
    // IdentifyWithMode, so the returned false and the text carry the failure.
    if (const json *errors = find(root, {"errors"}); errors && errors->is_array() && !errors->empty()) {
      ErrorText = text(errors->front());
      return false;
    }
    if (!flag(root, {"container", "recognized"}) || !flag(root, {"container", "supported"}))
      return fail(ErrNotRecognised);
    switch (m_process.ExitCode()) {
      case 0:
      case 1:  // warnings
        break;
      case 2:
        Identification.Duration = 0;
        // No text is passed, so ErrorText keeps the output that run() stored for the nonzero exit
        // code.
        return fail(ErrMKVmergeFailed);
      default:
        return false;
    }
    switch (mode) {
      case 1:
        get(root, {"container", "properties", "duration"}, Identification.Duration);
        break;
      case 2:
        get(root, {"container", "properties", "segment_uid"}, Identification.Container.SegmentUID);
        get(root, {"container", "properties", "duration"}, Identification.Duration);
        break;
      case 3:
        // An empty list is an error, while a missing "tracks" member leaves Tracks empty and still
        // succeeds.
        if (const json *tracks = find(root, {"tracks"})) {
          if (tracks->is_array() && tracks->empty())
            return fail(ErrNoTracks);
          for (const json &entry : *tracks) {
            TIdentifyTrack track;
            get(entry, {"properties", "uid"}, track.UID);
            get(entry, {"type"}, track.Type);
            get(entry, {"codec"}, track.Codec);
            Identification.Tracks.push_back(std::move(track));
          }
        }
        break;
      default:
        readFullIdentification(root);
        break;
    }
  } catch (const std::exception &e) {
    // Reached for members of the wrong kind and for missing required ones. Identification may then
    // be partly filled with what was read before.
    return fail(ErrException, GetMdlText(Mdl::IdentificationNotRead).arg(QString::fromUtf8(e.what())));
  }
  return true;
}

// Only container_type and the list of tracks must be there; the other members keep their defaults
// when absent. Throws on a failure, so it has to be called within the caller's try block.
void TMTX::readFullIdentification(const json &root) {
  TIdentifyJSONContent &id = Identification;
  get(root, {"file_name"}, id.FileName);
  get(root, {"container", "type"}, id.Container.Type);
  id.Container.ContainerType =
      required(root, {"container", "properties", "container_type"}, "container_type").get<int>();
  get(root, {"container", "properties", "is_providing_timecodes"}, id.Container.IsProvidingTimecodes);
  get(root, {"container", "properties", "is_providing_timestamps"}, id.Container.IsProvidingTimestamps);
  if (const json *other = find(root, {"container", "properties", "other_file"}))
    id.Container.OtherFiles = texts(*other);
  get(root, {"container", "properties", "segment_uid"}, id.Container.SegmentUID);
  get(root, {"container", "properties", "duration"}, id.Duration);
  const json &tracks = required(root, {"tracks"}, "tracks");
  if (!tracks.is_array())
    throw std::runtime_error(GetMdlText(Mdl::MemberIsNotAList).arg(QStringLiteral("tracks")).toStdString());
  for (const json &entry : tracks) {
    TIdentifyTrack track;
    readTrack(entry, track);
    // Takes the first video track that is both default and enabled. A filled UID marks the search
    // as done, so a matching track without a UID does not end it and a later one replaces its
    // values.
    if (track.Type == QLatin1String("video") && track.DefaultTrack && track.EnabledTrack &&
        FirstVideo.UID.isEmpty()) {
      FirstVideo.UID = track.UID;
      FirstVideo.Number = track.Number;
      FirstVideo.MinimumTimestamp = track.MinimumTimestamp;
    }
    // Moved only after FirstVideo has copied from it: the strings of a moved-from track can no
    // longer be relied on.
    id.Tracks.push_back(std::move(track));
  }
}

// Type must be read before the branches below, which use it to choose the members to read. Tracks
// of other types get the common members alone.
void TMTX::readTrack(const json &entry, TIdentifyTrack &track) {
  get(entry, {"codec"}, track.Codec);
  get(entry, {"id"}, track.ID);
  get(entry, {"type"}, track.Type);
  get(entry, {"properties", "default_track"}, track.DefaultTrack);
  get(entry, {"properties", "enabled_track"}, track.EnabledTrack);
  get(entry, {"properties", "minimum_timestamp"}, track.MinimumTimestamp);
  get(entry, {"properties", "uid"}, track.UID);
  get(entry, {"properties", "number"}, track.Number);
  get(entry, {"properties", "stream_id"}, track.StreamID);
  get(entry, {"properties", "sub_stream_id"}, track.SubStreamID);
  if (track.Type == QLatin1String("video")) {
    get(entry, {"properties", "display_dimensions"}, track.DisplayDimensions);
    get(entry, {"properties", "pixel_dimensions"}, track.PixelDimensions);
  } else if (track.Type == QLatin1String("subtitles")) {
    get(entry, {"properties", "language"}, track.Language);
    get(entry, {"properties", "text_subtitles"}, track.TextSubtitles);
  } else if (track.Type == QLatin1String("audio")) {
    get(entry, {"properties", "audio_bits_per_sample"}, track.AudioBitsPerSample);
    get(entry, {"properties", "audio_channels"}, track.AudioChannels);
    get(entry, {"properties", "audio_sampling_frequency"}, track.AudioSamplingFrequency);
    get(entry, {"properties", "language"}, track.Language);
    // Looked up with find rather than get, as the value is a list; without the member
    // MultiplexedTracks stays as it was.
    if (const json *multiplexed = find(entry, {"properties", "multiplexed_tracks"}))
      track.MultiplexedTracks = texts(*multiplexed);
  }
}

}  // namespace quillon
