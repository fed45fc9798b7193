#include "headless/commandline/CommandLine.h"

#include "headless/import/ChapterImport.h"
#include "headless/split/ChapterSplitter.h"
#include "model/base/FileHelpers.h"
#include "model/chapters/SimpleChapters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <vector>

namespace quillon {

namespace {

QStringList &programArguments() {
  static QStringList arguments;
  return arguments;
}

QList<int> &unreadableProgramArguments() {
  static QList<int> indexes;
  return indexes;
}

std::unique_ptr<TGUIcli> &commandLine() {
  static std::unique_ptr<TGUIcli> object;
  return object;
}

// A whole decimal number from `minimum` up to the largest int; nothing else (no sign where
// the minimum is not negative, no blanks, no overflow).
std::optional<int> toInteger(const QString &text, int minimum) {
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  if (!ok || value < minimum || (minimum >= 0 && text.startsWith(QLatin1Char('+'))))
    return std::nullopt;
  return value;
}

QString quoted(const QString &text) {
  return QLatin1Char('"') + text + QLatin1Char('"');
}

bool isOptionWord(const QString &word, const char *option) {
  return word.compare(QLatin1String(option), Qt::CaseInsensitive) == 0;
}

bool isAnyOptionWord(const QString &word) {
  return isOptionWord(word, "--new-name") || isOptionWord(word, "--edition-nr") || isOptionWord(word, "-i");
}

// The path a file name stands for once links and "." or ".." are resolved, also for a file
// that does not exist yet (its folder resolved, the name as it is).
QString canonicalPathOf(const QString &fileName) {
  const QFileInfo info(fileName);
  if (info.exists())
    return info.canonicalFilePath();
  const QString folder = info.absoluteDir().canonicalPath();
  return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

}  // namespace

void SetProgramArguments(int argc, char **argv) {
  QStringList arguments;
  QList<int> unreadable;
  for (int i = 0; i < argc; ++i) {
    const QByteArray bytes(argv[i]);
    const QString text = QFile::decodeName(bytes);
    // Bytes that are no valid text in the system's encoding turn into replacement characters;
    // the name would then point at another file, or none.
    if (QFile::encodeName(text) != bytes)
      unreadable.append(i);
    arguments.append(text);
  }
  programArguments() = arguments;
  unreadableProgramArguments() = unreadable;
}

const QStringList &ProgramArguments() {
  return programArguments();
}

const QList<int> &UnreadableProgramArguments() {
  return unreadableProgramArguments();
}

TGUIcli::TGUIcli(const QString &text) {
  if (text.isEmpty()) {
    Parameters = ProgramArguments();
    UnreadableParameters = UnreadableProgramArguments();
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

bool IsTabIdentifier(const QString &text) {
  static const QStringList identifiers = {QStringLiteral("qnOGG"), QStringLiteral("qnMatroska"),
                                          QStringLiteral("qnMTTags"), QStringLiteral("qnConverter"),
                                          QStringLiteral("qnAVCHD")};
  return identifiers.contains(text);
}

QString SplitJobUsage() {
  return QStringLiteral(
      "usage: quillon -S MODE NUMBERS [--new-name NAME] [--edition-nr K] FILE\n"
      "       quillon -S MODE NUMBERS [--new-name NAME] [--edition-nr K] -i FILE...\n"
      "  MODE NUMBERS  x-chapters X, before-x X or after-x X: X chapters a part (X at least 2);\n"
      "                individual 4,8,12: a new part before each of these chapters;\n"
      "                by-parts 1-4,5-9,10-: one part for each range of chapters\n"
      "  --new-name NAME  parts are named NAME_1, NAME_2 ... instead of after their source\n"
      "  --edition-nr K   splits edition K (1 unless given); 0 splits every edition\n"
      "The options come before the files; each part is written beside its source. Nothing is\n"
      "written when the file of any part exists already.");
}

bool TGUIcli::RunSplitJob() {
  Problems.clear();
  UsageWanted = false;
  if (Count < 4) {
    Problems.append(QStringLiteral("-S needs a split mode, its numbers and at least one chapter file"));
    UsageWanted = true;
    return false;
  }
  Splitter = std::make_unique<TSplitChapters>();
  TSplitChapters &splitter = *Splitter;
  // Every input is read and split first, and the parts are written only once none of them
  // would replace an input or another part.
  splitter.Save = false;
  int editionNumber = 1;

  // A name made of bytes that no text reproduces would be read or written as another file.
  for (int i = 2; i <= Count; ++i) {
    if (IsUnreadableParameter(i))
      Problems.append(QStringLiteral("%1: the name is not valid UTF-8 and cannot be read; rename the file")
                          .arg(quoted(Parameters[i])));
  }
  if (!Problems.isEmpty())
    return true;

  // The mode word and its numbers.
  const QString &mode = Parameters[2];
  const QString &numbers = Parameters[3];
  auto numbersProblem = [&](const QString &expected) {
    Problems.append(
        QStringLiteral("%1 is not a valid number list for %2: %3").arg(quoted(numbers), mode, expected));
  };
  if (mode == QLatin1String("x-chapters") || mode == QLatin1String("before-x") ||
      mode == QLatin1String("after-x")) {
    // All three split into X chapters a part.
    if (const std::optional<int> x = toInteger(numbers, 2))
      splitter.SetChaptersPerFile(*x);
    else
      Problems.append(
          QStringLiteral("%1 is not a whole number of chapters a part of at least 2").arg(quoted(numbers)));
  } else if (mode == QLatin1String("individual")) {
    static const QRegularExpression list(QStringLiteral("^\\d+([,; ]+\\d+)*$"));
    static const QRegularExpression number(QStringLiteral("(\\d+)"));
    splitter.Mode = TSplitChapters::smBeforeNumbers;
    if (!list.match(numbers).hasMatch()) {
      numbersProblem(QStringLiteral("chapter numbers separated by commas are expected"));
    } else {
      for (QRegularExpressionMatchIterator it = number.globalMatch(numbers); it.hasNext();) {
        const std::optional<int> value = toInteger(it.next().captured(1), 1);
        if (!value) {
          numbersProblem(QStringLiteral("every chapter number lies from 1 to %1").arg(INT_MAX));
          break;
        }
        splitter.ChapterNumbers.Add(*value);
      }
    }
  } else if (mode == QLatin1String("by-parts")) {
    static const QRegularExpression list(QStringLiteral("^\\d+-\\d*([,; ]+\\d+-\\d*)*$"));
    static const QRegularExpression range(QStringLiteral("((\\d+)\\-(\\d*))"));
    splitter.Mode = TSplitChapters::smRanges;
    if (!list.match(numbers).hasMatch()) {
      numbersProblem(QStringLiteral("chapter ranges such as 1-4,5-9,10- are expected"));
    } else {
      for (QRegularExpressionMatchIterator it = range.globalMatch(numbers); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // An open end is the last chapter; a written end is a chapter number.
        const std::optional<int> first = toInteger(match.captured(2), 1);
        const std::optional<int> last = match.captured(3).isEmpty() ? 0 : toInteger(match.captured(3), 1);
        if (!first || !last) {
          numbersProblem(QStringLiteral("every chapter number lies from 1 to %1").arg(INT_MAX));
          break;
        }
        splitter.RangeStarts.Add(*first);
        splitter.RangeEnds.Add(*last);
      }
    }
  } else {
    Problems.append(
        QStringLiteral("unknown split mode %1 (use x-chapters, before-x, after-x, individual or by-parts)")
            .arg(quoted(mode)));
  }

  // The options, each at most once and before the files, whatever their case.
  int at = 4;
  bool newNameGiven = false;
  bool editionGiven = false;
  bool withInputList = false;
  while (at <= Count && Problems.isEmpty()) {
    const QString &word = Parameters[at];
    const bool newName = isOptionWord(word, "--new-name");
    if (newName || isOptionWord(word, "--edition-nr")) {
      bool &given = newName ? newNameGiven : editionGiven;
      if (given) {
        Problems.append(QStringLiteral("%1 is given twice").arg(word));
      } else if (at == Count || isAnyOptionWord(Parameters[at + 1])) {
        Problems.append(QStringLiteral("%1 needs a value").arg(word));
      } else if (newName) {
        const QString &name = Parameters[at + 1];
        // The new name replaces a base name only: the parts stay beside their source.
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
          Problems.append(QStringLiteral("the new name %1 must be a plain file name without \"/\" or \"..\"")
                              .arg(quoted(name)));
        else
          splitter.SetNewName(name);
      } else if (const std::optional<int> k = toInteger(Parameters[at + 1], 0)) {
        editionNumber = *k;
      } else {
        Problems.append(QStringLiteral("%1 is not an edition number (1 or more, or 0 for every edition)")
                            .arg(quoted(Parameters[at + 1])));
      }
      given = true;
      at += 2;
      continue;
    }
    if (isOptionWord(word, "-i")) {
      withInputList = true;
      ++at;
      if (at > Count)
        Problems.append(QStringLiteral("-i needs at least one file"));
      break;
    }
    if (word.startsWith(QLatin1Char('-')))
      Problems.append(
          QStringLiteral("unknown option %1 (a file whose name begins with \"-\" is written as ./%2)")
              .arg(quoted(word), word));
    break;
  }
  // The files: after -i every remaining parameter, otherwise exactly one.
  QStringList files;
  for (int i = at; i <= Count && Problems.isEmpty(); ++i) {
    const QString &word = Parameters[i];
    if (isAnyOptionWord(word))
      Problems.append(
          QStringLiteral("the option %1 comes after the files; options go before them").arg(word));
    else if (word.startsWith(QLatin1Char('-')))
      Problems.append(
          QStringLiteral("unknown option %1 (a file whose name begins with \"-\" is written as ./%2)")
              .arg(quoted(word), word));
    else if (!withInputList && !files.isEmpty())
      Problems.append(QStringLiteral("%1 follows the file %2: several files need -i before them")
                          .arg(quoted(word), quoted(files.first())));
    else
      files.append(word);
  }
  if (Problems.isEmpty() && files.isEmpty())
    Problems.append(QStringLiteral("-S needs at least one chapter file"));
  // Nothing is read or written while the job itself is not sound.
  if (!Problems.isEmpty()) {
    UsageWanted = true;
    return true;
  }

  TLoadSystem loadSystem;
  struct Input {
    QString file;  // as given, for the messages
    QString canonical;
    size_t firstResult;
  };
  std::vector<Input> inputs;
  for (const QString &file : files) {
    const QString path = QFileInfo(file).absoluteFilePath();
    auto problem = [&](const QString &reason) { Problems.append(file + QStringLiteral(": ") + reason); };
    inputs.push_back({file, canonicalPathOf(path), splitter.Results.size()});
    if (!QFileInfo(path).isFile()) {
      const QString notAFile = NotAFileReason(path);
      problem(notAFile.isEmpty() ? QStringLiteral("no such file") : notAFile);
      continue;
    }
    if (QFileInfo(path).suffix().toLower() == QLatin1String("xml")) {
      const bool split = splitter.SplitFile(path, editionNumber - 1);
      // What the reading left out comes first, as the window names it: the parts lack it.
      for (const QString &note : splitter.LoadNotes) problem(note);
      if (!split) {
        if (splitter.ErrorCode == TSplitChapters::seLoad)
          problem(QStringLiteral("cannot read the chapter XML: ") + splitter.ErrorText);
        else if (splitter.ErrorCode == TSplitChapters::seNotChapterXml)
          problem(splitter.ErrorText);
        else if (splitter.ErrorCode == TSplitChapters::seNoEdition && splitter.EditionErrors.isEmpty())
          problem(splitter.ErrorText);
        else if (splitter.EditionErrors.isEmpty())
          problem(QStringLiteral("cannot split: ") + splitter.ErrorText);
      }
      for (const QString &editionError : splitter.EditionErrors) problem(editionError);
    } else {
      TSimpleChaps list;
      list.FileName = path;
      const int read = loadSystem.LoadSimpleChapterFile(list);
      for (const QString &note : list.LoadNotes) problem(note);
      if (read == 3)
        problem(QStringLiteral("cannot read: ") + list.ErrorText);
      else if (read == 2)
        // The reader names the first line it could not read, as the window does.
        problem(list.ErrorText.isEmpty() ? QStringLiteral("no chapters found")
                                         : QStringLiteral("no chapters found: ") + list.ErrorText);
      else if (read != 0 ||
               (list.FormatCode != ChapterFormat::Ogm && list.FormatCode != ChapterFormat::TabList))
        problem(QStringLiteral(
            "not an OGM chapter file or a tab list, which are the chapter texts that can be split"));
      else if (!splitter.SplitSimpleChaps(list))
        problem(QStringLiteral("cannot split: ") + splitter.ErrorText);
    }
  }

  // No part replaces an input of the job (it may not have been read yet, and it is the
  // user's source), another part of this run or any other file already there (a user's file,
  // the part of an earlier job).
  const int partCount = static_cast<int>(splitter.Results.size());
  std::map<QString, QString> written;  // canonical output path -> the input it comes from
  QStringList collisions;
  size_t source = 0;
  for (int i = 0; i < partCount; ++i) {
    while (source + 1 < inputs.size() && inputs[source + 1].firstResult <= size_t(i)) ++source;
    const QString output = splitter.PartOutputName(i);
    if (output.isEmpty())
      continue;
    const QString canonical = canonicalPathOf(output);
    const auto input = std::find_if(inputs.begin(), inputs.end(),
                                    [&](const Input &in) { return in.canonical == canonical; });
    if (input != inputs.end()) {
      collisions.append(QStringLiteral("%1: a part of %2 would replace the input file %3")
                            .arg(output, inputs[source].file, input->file));
    } else if (const auto earlier = written.find(canonical); earlier != written.end()) {
      collisions.append(QStringLiteral("%1: a part of %2 would replace a part of %3 made by the same job")
                            .arg(output, inputs[source].file, earlier->second));
    } else if (splitter.IsOutputNameTaken(i)) {
      collisions.append(QStringLiteral("%1: exists already; a part of %2 would replace it")
                            .arg(output, inputs[source].file));
    } else {
      written.emplace(canonical, inputs[source].file);
    }
  }
  if (!collisions.isEmpty()) {
    Problems.append(collisions);
    Problems.append(QStringLiteral(
        "nothing was written: choose another --new-name, or move the files in the way elsewhere"));
    return true;
  }
  for (int i = 0; i < partCount; ++i) {
    const qsizetype writeErrorsBefore = splitter.WriteErrors.size();
    if (!splitter.PartOutputName(i).isEmpty() && !splitter.SavePart(i)) {
      for (qsizetype e = writeErrorsBefore; e < splitter.WriteErrors.size(); ++e)
        Problems.append(QStringLiteral("cannot write ") + splitter.WriteErrors[e]);
    }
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
  if (cli.UsageWanted)
    std::fprintf(stderr, "%s\n", SplitJobUsage().toLocal8Bit().constData());
  std::fflush(stderr);
  exitStatus = cli.Problems.isEmpty() ? 0 : 1;
  return true;
}

}  // namespace quillon
