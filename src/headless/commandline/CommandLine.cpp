#include "headless/commandline/CommandLine.h"

#include "headless/import/ChapterImport.h"
#include "headless/split/ChapterSplitter.h"
#include "model/chapters/SimpleChapters.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <exception>
#include <optional>

namespace quillon {

namespace {

QStringList &programArguments() {
  static QStringList arguments;
  return arguments;
}

std::unique_ptr<TGUIcli> &commandLine() {
  static std::unique_ptr<TGUIcli> object;
  return object;
}

std::optional<int> toInteger(const QString &text) {
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  return ok ? std::optional<int>(value) : std::nullopt;
}

QString quoted(const QString &text) {
  return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace

void SetProgramArguments(int argc, char **argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QFile::decodeName(argv[i]));
  programArguments() = arguments;
}

const QStringList &ProgramArguments() {
  return programArguments();
}

TGUIcli::TGUIcli(const QString &text) {
  if (text.isEmpty()) {
    Parameters = ProgramArguments();
    if (Parameters.isEmpty())
      Parameters.append(QString());
  } else {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    Parameters = text.split(lineBreak);
  }
  Count = static_cast<int>(Parameters.size()) - 1;
}

TGUIcli::~TGUIcli() {
  Count = 0;
}

TGUIcli *CommandLine() {
  return commandLine().get();
}

TGUIcli &MakeCommandLine() {
  if (!commandLine())
    commandLine() = std::make_unique<TGUIcli>();
  return *commandLine();
}

void FreeCommandLine() {
  commandLine().reset();
}

bool IsTabIdentifier(const QString &text) {
  static const QStringList identifiers = {QStringLiteral("qnOGG"), QStringLiteral("qnMatroska"),
                                          QStringLiteral("qnMTTags"), QStringLiteral("qnConverter"),
                                          QStringLiteral("qnAVCHD")};
  return identifiers.contains(text);
}

bool TGUIcli::RunSplitJob() {
  Problems.clear();
  if (Count < 4) {
    Problems.append(QStringLiteral("-S needs a split mode, its numbers and at least one chapter file"));
    return false;
  }
  Splitter = std::make_unique<TSplitChapters>();
  TSplitChapters &splitter = *Splitter;
  splitter.Save = true;
  int editionNumber = 1;

  // The mode word and its numbers.
  const QString &mode = Parameters[2];
  const QString &numbers = Parameters[3];
  auto numbersProblem = [&] {
    Problems.append(QStringLiteral("%1 is not a valid number list for %2").arg(quoted(numbers), mode));
  };
  if (mode == QLatin1String("x-chapters") || mode == QLatin1String("before-x") ||
      mode == QLatin1String("after-x")) {
    // All three split into X chapters a part.
    if (const std::optional<int> x = toInteger(numbers))
      splitter.SetChaptersPerFile(*x);
    else
      Problems.append(QStringLiteral("%1 is not an integer number of chapters").arg(quoted(numbers)));
  } else if (mode == QLatin1String("individual")) {
    static const QRegularExpression number(QStringLiteral("(\\d+)"));
    splitter.Mode = TSplitChapters::smBeforeNumbers;
    for (QRegularExpressionMatchIterator it = number.globalMatch(numbers); it.hasNext();) {
      const std::optional<int> value = toInteger(it.next().captured(1));
      if (!value) {
        numbersProblem();
        break;
      }
      splitter.ChapterNumbers.Add(*value);
    }
  } else if (mode == QLatin1String("by-parts")) {
    static const QRegularExpression range(QStringLiteral("((\\d+)\\-(\\d*))"));
    splitter.Mode = TSplitChapters::smRanges;
    for (QRegularExpressionMatchIterator it = range.globalMatch(numbers); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      const std::optional<int> first = toInteger(match.captured(2));
      const std::optional<int> last = match.captured(3).isEmpty() ? 0 : toInteger(match.captured(3));
      if (!first || !last) {
        numbersProblem();
        break;
      }
      splitter.RangeStarts.Add(*first);
      splitter.RangeEnds.Add(*last);
    }
  } else {
    Problems.append(
        QStringLiteral("unknown split mode %1 (use x-chapters, before-x, after-x, individual or by-parts)")
            .arg(quoted(mode)));
  }

  // Options, each found by its first occurrence, whatever its case.
  auto indexOf = [this](const char *option) {
    for (int i = 0; i <= Count; ++i)
      if (Parameters[i].compare(QLatin1String(option), Qt::CaseInsensitive) == 0)
        return i;
    return -1;
  };
  auto valueMissing = [&](int index, const char *option) {
    if (index < Count)
      return false;
    Problems.append(QStringLiteral("%1 needs a value").arg(QLatin1String(option)));
    return true;
  };
  if (const int at = indexOf("--new-name"); at >= 0 && !valueMissing(at, "--new-name")) {
    const QString &name = Parameters[at + 1];
    // The new name replaces a base name only: the parts stay beside their source.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
      Problems.append(QStringLiteral("the new name %1 must be a plain file name without \"/\" or \"..\"")
                          .arg(quoted(name)));
    else
      splitter.SetNewName(name);
  }
  if (const int at = indexOf("--edition-nr"); at >= 0 && !valueMissing(at, "--edition-nr")) {
    if (const std::optional<int> k = toInteger(Parameters[at + 1]))
      editionNumber = *k;
    else
      Problems.append(QStringLiteral("%1 is not an integer edition number").arg(quoted(Parameters[at + 1])));
  }
  QStringList files;
  if (const int at = indexOf("-i"); at >= 0) {
    if (!valueMissing(at, "-i"))
      files = Parameters.mid(at + 1);
  } else {
    files.append(Parameters[Count]);
  }
  // Nothing is written while the job itself is not sound.
  if (!Problems.isEmpty())
    return true;

  TLoadSystem loadSystem;
  for (const QString &file : files) {
    const QString path = QFileInfo(file).absoluteFilePath();
    const qsizetype writeErrorsBefore = splitter.WriteErrors.size();
    auto problem = [&](const QString &reason) { Problems.append(file + QStringLiteral(": ") + reason); };
    if (!QFileInfo(path).isFile()) {
      problem(QStringLiteral("no such file"));
      continue;
    }
    if (QFileInfo(path).suffix().toLower() == QLatin1String("xml")) {
      if (!splitter.SplitFile(path, editionNumber - 1)) {
        if (splitter.ErrorCode == TSplitChapters::seLoad)
          problem(QStringLiteral("cannot read the chapter XML: ") + splitter.ErrorText);
        else if (splitter.ErrorCode == TSplitChapters::seNoEdition)
          problem(splitter.ErrorText);
        else
          problem(QStringLiteral("cannot split: ") + splitter.ErrorText);
      }
      for (const QString &editionError : splitter.EditionErrors) problem(editionError);
    } else {
      TSimpleChaps list;
      list.FileName = path;
      const int read = loadSystem.LoadSimpleChapterFile(list);
      if (read == 3)
        problem(QStringLiteral("cannot read: ") + list.ErrorText);
      else if (read == 2)
        problem(QStringLiteral("no chapters found"));
      else if (read != 0 ||
               (list.FormatCode != ChapterFormat::Ogm && list.FormatCode != ChapterFormat::TabList))
        problem(QStringLiteral(
            "not an OGM chapter file or a tab list, which are the chapter texts that can be split"));
      else if (!splitter.SplitSimpleChaps(list))
        problem(QStringLiteral("cannot split: ") + splitter.ErrorText);
    }
    for (qsizetype i = writeErrorsBefore; i < splitter.WriteErrors.size(); ++i)
      Problems.append(QStringLiteral("cannot write ") + splitter.WriteErrors[i]);
  }
  return true;
}

bool RunCommandLineOnly(int argc, char **argv, int &exitStatus) {
  exitStatus = 0;
  if (argc < 2)
    return false;
  SetProgramArguments(argc, argv);
  TGUIcli &cli = MakeCommandLine();
  if (cli.Parameters[1] != QLatin1String("-S"))
    return false;
  try {
    cli.RunSplitJob();
  } catch (const std::exception &error) {
    cli.Problems.append(QString::fromUtf8(error.what()));
  }
  for (const QString &line : cli.Problems)
    std::fprintf(stderr, "quillon: %s\n", line.toLocal8Bit().constData());
  std::fflush(stderr);
  exitStatus = cli.Problems.isEmpty() ? 0 : 1;
  return true;
}

}  // namespace quillon
