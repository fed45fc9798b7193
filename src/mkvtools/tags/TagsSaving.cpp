#include "mkvtools/tags/TagsSaving.h"

#include "model/base/FileHelpers.h"
#include "model/base/OwnWrittenFiles.h"
#include "model/base/TempFolders.h"
#include "model/matroska/MatroskaReader.h"
#include "model/mkvtoolnix/MatroskaWriteGuard.h"
#include "shell/app/WorkFileQuestions.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace quillon {

QString LowerExtension(const QString &fileName) {
  const QString suffix = QFileInfo(fileName).suffix();
  return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix.toLower();
}

bool IsTagsMatroskaExtension(const QString &extension) {
  static const QStringList extensions = {
      QStringLiteral(".webmv"), QStringLiteral(".webma"), QStringLiteral(".webm"), QStringLiteral(".mkv"),
      QStringLiteral(".mks"),   QStringLiteral(".mka"),   QStringLiteral(".mk3d")};
  return extensions.contains(extension);
}

QString SuggestedTagsFileName(const QString &caption) {
  QString name = caption;
  if (QFileInfo(name).suffix().isEmpty())
    name += QStringLiteral(".xml");
  ReplaceInvalidFileNameChars(name, QString());
  return name;
}

QString KeptTagsXmlPath(const QString &matroskaFile, const QString &xmlName) {
  if (!xmlName.isEmpty())
    return QFileInfo(matroskaFile).absoluteDir().filePath(xmlName + QStringLiteral(".xml"));
  return matroskaFile + QStringLiteral(".tags.xml");
}

namespace {

// The file's own tags, when it has any and they can be read.
std::unique_ptr<TMkTags> ReadStatisticsSource(const QString &matroskaFile) {
  TMatroska_Parser parser(matroskaFile, mpTags);
  if (!parser.SegmentFound || !parser.ErrorText.isEmpty() || !parser.TagsFound)
    return nullptr;
  auto tags = std::make_unique<TMkTags>();
  if (!parser.ReadTags(*tags, false))
    return nullptr;
  return tags;
}

}  // namespace

namespace {

// Writes the XML (or the two) the run needs; false with the reason in `result` when one could
// not be written. `xmlPath` becomes the file mkvpropedit reads.
bool writeTagsXml(TMkTags &tags, const QString &matroskaFile, const TTagsIntoMatroskaOptions &options,
                  const QTemporaryDir &temporary, QString &xmlPath, TTagsIntoMatroskaResult &result) {
  const QString temporaryXml =
      temporary.isValid() ? temporary.filePath(QStringLiteral("tags.xml")) : QString();
  // The kept file goes beside the film under a name of its own or of the settings; a file there
  // that this program did not write is the user's: it is replaced only when the user agrees,
  // otherwise the tags go into the film without a kept copy.
  const QString keptPath = KeptTagsXmlPath(matroskaFile, options.xmlName);
  const bool keep = options.keepXML && AskReplaceForeignFiles(nullptr, {keptPath});
  if (options.keepXML && !keep)
    result.notKept = keptPath;
  xmlPath = keep ? keptPath : temporaryXml;
  if (xmlPath.isEmpty()) {
    result.errorText = QStringLiteral("No temporary folder could be made: %1").arg(temporary.errorString());
    return false;
  }

  std::unique_ptr<TMkTags> statistics = options.withStatistics ? ReadStatisticsSource(matroskaFile) : nullptr;
  if (statistics) {
    if (keep) {
      // The kept file holds the tab's tags alone; mkvpropedit gets them with the statistics.
      tags.SaveToXML(xmlPath, result.errorText);
      if (!result.errorText.isEmpty())
        return false;
      NoteOwnWrittenFile(xmlPath);
      result.keptXML = xmlPath;
      xmlPath = temporaryXml;
      if (xmlPath.isEmpty()) {
        result.errorText =
            QStringLiteral("No temporary folder could be made: %1").arg(temporary.errorString());
        return false;
      }
    }
    if (!tags.SaveToXMLKeepStatistics(xmlPath, *statistics)) {
      result.errorText = tags.ErrorText;
      return false;
    }
    return true;
  }
  tags.SaveToXML(xmlPath, result.errorText);
  if (!result.errorText.isEmpty())
    return false;
  if (keep) {
    NoteOwnWrittenFile(xmlPath);
    result.keptXML = xmlPath;
  }
  return true;
}

}  // namespace

void WriteTagsIntoMatroska(TMkTags &tags, const QString &matroskaFile,
                           const TTagsIntoMatroskaOptions &options, const void *owner,
                           const TTagsIntoMatroskaEnd &onEnd) {
  auto result = std::make_shared<TTagsIntoMatroskaResult>();
  if (!QFileInfo(matroskaFile).isFile()) {
    result->fileMissing = true;
    onEnd(*result);
    return;
  }
  // mkvpropedit would refuse a language that is no tag with only the temporary file named.
  if (QString problem = tags.InvalidLanguageText(); !problem.isEmpty()) {
    result->errorText = problem;
    onEnd(*result);
    return;
  }
  // The XML handed to mkvpropedit goes into a private folder unless it is to be kept, so that
  // no file of the user's is replaced or deleted; the folder goes with the end of the run.
  PrewalkMatroskaFile(matroskaFile);  // for the copy kept before the write, made meanwhile
  auto temporary = std::make_shared<QTemporaryDir>(PrivateTempFolderTemplate(QStringLiteral("tags")));
  QString xmlPath;
  if (!writeTagsXml(tags, matroskaFile, options, *temporary, xmlPath, *result)) {
    onEnd(*result);
    return;
  }
  TPropEditJob job = SingleWriteJob(PropEditWrite(matroskaFile, QString(), xmlPath));
  job.Around = options.around;
  StartMatroskaSave(std::move(job), owner,
                    [temporary, result, onEnd](TSaveRunEnd end, std::unique_ptr<TMTX> failure) {
                      result->end = end;
                      if (end == TSaveRunEnd::Failed || end == TSaveRunEnd::Stopped)
                        result->mtx = std::move(failure);
                      onEnd(*result);
                    });
}

}  // namespace quillon
