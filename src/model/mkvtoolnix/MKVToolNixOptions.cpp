// mkvmerge JSON option files and the shell scripts that repeat a run by hand.
#include "model/mkvtoolnix/MKVToolNix.h"

#include "model/base/ModelTexts.h"
#include "model/base/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>
#include <utility>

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

namespace {

// The value of a top-level option (one outside the input groups) of an option file's items.
QString topLevelValue(const nlohmann::json &items, std::initializer_list<const char *> names) {
  // File names between "(" and ")" are input files, whatever they look like.
  int inputDepth = 0;
  for (size_t i = 0; i + 1 < items.size(); ++i) {
    if (!items[i].is_string())
      continue;
    const std::string &item = items[i].get_ref<const std::string &>();
    if (item == "(") {
      ++inputDepth;
    } else if (item == ")" && inputDepth > 0) {
      --inputDepth;
    } else if (inputDepth == 0 && items[i + 1].is_string() &&
               std::any_of(names.begin(), names.end(), [&item](const char *name) { return item == name; })) {
      return QString::fromStdString(items[i + 1].get<std::string>());
    }
  }
  return {};
}

// How many files a split by ranges makes: one per range that is not appended ("+") to the one
// before; 0 for every other kind of split, whose count only the run tells.
int rangeSplitFileCount(const QString &split) {
  for (const QLatin1String kind : {QLatin1String("parts:"), QLatin1String("parts-frames:")}) {
    if (!split.startsWith(kind))
      continue;
    const QStringList ranges = split.mid(kind.size()).split(u',');
    return static_cast<int>(std::count_if(ranges.begin(), ranges.end(),
                                          [](const QString &range) { return !range.startsWith(u'+'); }));
  }
  return 0;
}

// mkvmerge's name of the split file `number`: a "%d" in the name (with its width) takes the
// number, otherwise "-" and three digits go before the extension.
QString numberedSplitFile(const QString &output, int number) {
  static const QRegularExpression format(QStringLiteral("%(\\d*)d"));
  const QFileInfo info(output);
  QString name = info.fileName();
  const QRegularExpressionMatch match = format.match(name);
  if (match.hasMatch()) {
    name.replace(match.capturedStart(), match.capturedLength(),
                 QStringLiteral("%1").arg(number, match.captured(1).toInt(), 10, QLatin1Char('0')));
  } else {
    const qsizetype dot = name.lastIndexOf(u'.');
    name.insert(dot > 0 ? dot : name.size(), QStringLiteral("-%1").arg(number, 3, 10, QLatin1Char('0')));
  }
  return output.left(output.size() - info.fileName().size()) + name;
}

}  // namespace

QStringList MuxOptionFileOutputs(const QString &optionFile) {
  QFile file(optionFile);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const nlohmann::json items = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
  if (!items.is_array())
    return {};
  const QString output = topLevelValue(items, {"--output", "-o"});
  if (output.isEmpty())
    return {};
  const int count = rangeSplitFileCount(topLevelValue(items, {"--split"}));
  if (count <= 1)
    return {output};
  QStringList files;
  for (int number = 1; number <= count; ++number) files << numberedSplitFile(output, number);
  return files;
}

bool WriteMuxOptionFileCopy(const QString &optionFile, const QString &copy, const QString &output,
                            const QHash<QString, QString> &inputs, QString &errorText) {
  QFile file(optionFile);
  if (!file.open(QIODevice::ReadOnly)) {
    errorText = GetMdlText(Mdl::CannotBeReadBecause).arg(optionFile, file.errorString());
    return false;
  }
  nlohmann::ordered_json items = nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
  if (!items.is_array()) {
    errorText = GetMdlText(Mdl::NoMkvmergeOptionFile).arg(optionFile);
    return false;
  }
  // File names between "(" and ")" are input files, whatever they look like.
  int inputDepth = 0;
  bool outputNext = false;
  for (auto &item : items) {
    if (!item.is_string())
      continue;
    const QString text = QString::fromStdString(item.get<std::string>());
    if (std::exchange(outputNext, false) && !output.isEmpty())
      item = output.toStdString();
    else if (text == QLatin1String("("))
      ++inputDepth;
    else if (text == QLatin1String(")") && inputDepth > 0)
      --inputDepth;
    else if (inputDepth > 0 && inputs.contains(text))
      item = inputs.value(text).toStdString();
    else if (inputDepth == 0)
      outputNext = text == QLatin1String("--output") || text == QLatin1String("-o");
  }
  const std::string json = items.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return WriteTextFile(copy, QByteArray::fromStdString(json), errorText);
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
