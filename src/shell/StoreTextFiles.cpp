/*
 * Picks a writable folder for the stores' files and moves whole text files between disk and UTF-8
 * strings. Reading looks at the leading bytes: a UTF-8 mark is cut off, a UTF-16 mark sends the
 * content through a decoder, and other content is passed on as it stands, without a check that it
 * is valid UTF-8. Reading and writing both clear the error text first and report through a bool.
 * Writing goes through a QSaveFile, so the target is replaced at commit.
 */
#include "shell/StoreTextFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

namespace quillon {

// Takes the first candidate that fits. A QUILLON_HOME path is made absolute but not created here,
// while the per-user folder is created before it is returned.
QString InterimWritableHome() {
  const QString fromEnvironment = qEnvironmentVariable("QUILLON_HOME");
  if (!fromEnvironment.isEmpty())
    return QDir(fromEnvironment).absolutePath();
  const QString programFolder = QCoreApplication::applicationDirPath();
  if (!programFolder.isEmpty() && QFileInfo(programFolder).isWritable())
    return programFolder;
  const QString configFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  QDir().mkpath(configFolder);
  return configFolder;
}

namespace {

bool startsWith(const QByteArray &bytes, std::initializer_list<unsigned char> mark) {
  // Turning shorter input away first lets the loop index without passing the end; an empty file
  // therefore matches none of the marks.
  if (bytes.size() < static_cast<qsizetype>(mark.size()))
    return false;
  qsizetype i = 0;
  // The cast matters where char is signed: the byte 0xEF would read as -17 there and not equal the
  // mark's 239.
  for (unsigned char c : mark)
    if (static_cast<unsigned char>(bytes[i++]) != c)
      return false;
  return true;
}

// UTF-16 text that announces itself with a byte-order mark is turned into UTF-8.
bool decodeUtf16(const QByteArray &bytes, QStringConverter::Encoding encoding, std::string &text,
                 QString &errorText) {
  QStringDecoder decoder(encoding,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInvalidToNull);
  // The two mark bytes have already chosen the encoding and are cut off, so they do not end up in
  // the text.
  const QString decoded = decoder.decode(bytes.mid(2));
  if (decoder.hasError()) {
    errorText = QStringLiteral("The file is not valid UTF-16 text.");
    return false;
  }
  text = decoded.toStdString();
  return true;
}

}  // namespace

bool ReadStoreTextFile(const QString &fileName, std::string &text, QString &errorText) {
  text.clear();
  errorText.clear();
  QFile file(fileName);
  if (!file.exists())
    return true;
  if (!file.open(QIODevice::ReadOnly)) {
    errorText =
        QStringLiteral("Cannot open \"%1\": %2").arg(QDir::toNativeSeparators(fileName), file.errorString());
    return false;
  }
  const QByteArray bytes = file.readAll();
  // readAll gives back a plain byte array, so a read that broke off can be told from a short file
  // only by the error state.
  if (file.error() != QFileDevice::NoError) {
    errorText =
        QStringLiteral("Cannot read \"%1\": %2").arg(QDir::toNativeSeparators(fileName), file.errorString());
    return false;
  }
  if (startsWith(bytes, {0xEF, 0xBB, 0xBF})) {
    text.assign(bytes.constData() + 3, static_cast<size_t>(bytes.size() - 3));
    return true;
  }
  if (startsWith(bytes, {0xFF, 0xFE}))
    return decodeUtf16(bytes, QStringConverter::Utf16LE, text, errorText);
  if (startsWith(bytes, {0xFE, 0xFF}))
    return decodeUtf16(bytes, QStringConverter::Utf16BE, text, errorText);
  text.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
  return true;
}

bool WriteStoreTextFile(const QString &fileName, const std::string &text, QString &errorText) {
  errorText.clear();
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) {
    errorText = QStringLiteral("Cannot create \"%1\": %2")
                    .arg(QDir::toNativeSeparators(fileName), file.errorString());
    return false;
  }
  // An unfinished QSaveFile is discarded on destruction, so a failed write leaves the old file.
  const qint64 size = static_cast<qint64>(text.size());
  // The order counts: commit runs only after every byte was accepted, so a short write never
  // replaces the old file.
  if (file.write(text.data(), size) != size || !file.commit()) {
    errorText =
        QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(fileName), file.errorString());
    return false;
  }
  return true;
}

std::string DumpStoreJson(const nlohmann::ordered_json &document) {
  // Texts come from QString or from a validated parse, so "replace" only guards against the
  // impossible; it keeps a bad byte from turning a save into an exception.
  return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace quillon
