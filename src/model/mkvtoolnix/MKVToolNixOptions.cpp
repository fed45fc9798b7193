// mkvmerge JSON option files and the shell scripts that repeat a run by hand.
#include "model/mkvtoolnix/MKVToolNix.h"

#include "model/base/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillon {

TMTXOptionsFile::TMTXOptionsFile(const QString &programLanguage) {
  AddOption(QStringLiteral("--ui-language"), MKVToolNixUILocale(MKVToolNixUILanguage(programLanguage)));
}

void TMTXOptionsFile::add(const QString &text) {
  m_array.push_back(text.toStdString());
}

void TMTXOptionsFile::AddOption(const QString &option, const QString &value) {
  add(option);
  if (!value.isEmpty())
    add(value);
}

void TMTXOptionsFile::AddInputFiles(const QString &file, bool append, const QStringList &furtherFiles) {
  if (append)
    add(QStringLiteral("+"));
  add(QStringLiteral("("));
  add(file);
  for (const QString &further : furtherFiles) add(further);
  add(QStringLiteral(")"));
}

void TMTXOptionsFile::AddAttachment(const QString &file, const QString &description, bool flag) {
  if (!description.isEmpty())
    AddOption(QStringLiteral("--attachment-description"), description);
  AddOption(flag ? QStringLiteral("--attach-file") : QStringLiteral("--attach-file-once"), file);
}

QStringList TMTXOptionsFile::Items() const {
  QStringList items;
  for (const auto &item : m_array) items << QString::fromStdString(item.get<std::string>());
  return items;
}

QByteArray TMTXOptionsFile::FormatJSON() const {
  // Text that is not valid UTF-8 cannot come from QString; replace rather than throw anyway.
  const std::string text = m_array.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return QByteArray::fromStdString(text);
}

bool TMTXOptionsFile::SaveToFile(const QString &path, QString *errorText) const {
  QString reason;
  if (!WriteTextFile(path, FormatJSON(), reason)) {
    if (errorText)
      *errorText = reason;  // it names the file
    return false;
  }
  return true;
}

QString MuxOptionFileOutput(const QString &optionFile) {
  QFile file(optionFile);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const nlohmann::json items = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
  if (!items.is_array())
    return {};
  // File names between "(" and ")" are input files, whatever they look like.
  int inputDepth = 0;
  for (size_t i = 0; i + 1 < items.size(); ++i) {
    if (!items[i].is_string())
      continue;
    const std::string &item = items[i].get_ref<const std::string &>();
    if (item == "(")
      ++inputDepth;
    else if (item == ")" && inputDepth > 0)
      --inputDepth;
    else if (inputDepth == 0 && (item == "--output" || item == "-o") && items[i + 1].is_string())
      return QString::fromStdString(items[i + 1].get<std::string>());
  }
  return {};
}

QByteArray ShellQuote(const QString &text) {
  QByteArray quoted = "'";
  for (const char c : text.toUtf8()) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

namespace {
// A relative name that begins like an option gets "./" in front.
QString asFileArgument(const QString &name) {
  if (QDir::isRelativePath(name) && (name.startsWith('-') || name.startsWith('@')))
    return QStringLiteral("./") + name;
  return name;
}

QString programOrName(const QString &path, const QString &name) {
  return path.isEmpty() ? name : path;
}
}  // namespace

bool WriteMKVmergeBatchFile(const QString &folder, bool join, const QString &targetFile,
                            const QString &chaptersFile, QString *errorText) {
  const QDir dir(folder);
  const QString scriptPath = dir.absoluteFilePath(join ? MTXScriptJoinFileName : MTXScriptFileName);
  const QString optionsName = join ? MTXOptionsJoinFileName : MTXOptionsFileName;

  QByteArray script = "#!/bin/sh\n";
  // The option file and the chapters file are named relative to the script's own folder.
  script += "cd -- \"$(dirname -- \"$0\")\" || exit 1\n";
  script += ShellQuote(programOrName(MKVmergePath(), QStringLiteral("mkvmerge"))) + ' ' +
            ShellQuote(QStringLiteral("@") + optionsName) + '\n';
  // Without a chapters file mkvpropedit would remove the target's chapters.
  if (!targetFile.isEmpty() && !chaptersFile.isEmpty()) {
    script += ShellQuote(programOrName(MKVpropeditPath(), QStringLiteral("mkvpropedit"))) + ' ' +
              ShellQuote(dir.absoluteFilePath(targetFile)) + ' ' + ShellQuote(QStringLiteral("--chapters")) +
              ' ' + ShellQuote(asFileArgument(chaptersFile)) + '\n';
  }
  // The pause of a console window: only when someone is there to press a key.
  script += "if [ -t 0 ]; then printf '%s' 'Press Enter to continue . . . '; read -r _; fi\n";

  QString reason;
  const QFileDevice::Permissions executable =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
      QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
  if (!WriteTextFile(scriptPath, script, reason, executable)) {
    if (errorText)
      *errorText = reason;  // it names the file
    return false;
  }
  return true;
}

}  // namespace quillon
