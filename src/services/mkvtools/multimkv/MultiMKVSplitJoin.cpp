// The job files of the multi-file tool's two long operations: splitting a multi-edition file
// into one file per edition (or into its parts), and joining the Matroska files of a folder.
// mkvmerge does the work; these routines write its option files, the scripts that repeat a
// run by hand and the chapters of each edition.
#include "services/mkvtools/multimkv/MultiMKV.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/OwnWrittenFiles.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/mkvtools/multimkv/MultiMkvSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace quillon {

namespace {

// The name serves two roles: a split writes its own chapters under it into each edition's folder,
// while a join looks for a file of that name beside the files it joins and just reads it.
const QString kChaptersFile = QStringLiteral("chapters.xml");

QString numberText(const TSegmentPart *part) {
  return QString::number(part->Number);
}

// "name" and ".ext" of a file name.
QString nameWithoutExtension(const QString &fileName) {
  // Cuts at the last dot, so "Movie.part1.mkv" gives "Movie.part1" here and ".mkv" from
  // extensionOf, and a suffix such as "-001" can be put between the two.
  return QFileInfo(fileName).completeBaseName();
}
QString extensionOf(const QString &fileName) {
  const QString suffix = QFileInfo(fileName).suffix();
  return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

bool isMatroskaMedia(const QFileInfo &info) {
  static const QStringList extensions{"mkv", "mka", "mk3d", "webm"};
  // The extension is checked first, so that other files are never opened. One that cannot be
  // opened, or holds fewer than four bytes, fails the signature test below and is left out.
  if (!info.isFile() || !extensions.contains(info.suffix().toLower()))
    return false;
  QFile file(info.absoluteFilePath());
  return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray::fromHex("1A45DFA3");
}

// The join's option file was written into `folder`: its script follows.
void writeJoinScript(const QString &folder) {
  // The caller has already saved the option file, so it is noted at once. The script only repeats
  // the run by hand: if it cannot be written it is not noted, and the preparation still succeeds.
  NoteOwnWrittenFile(folder + MTXOptionsJoinFileName);
  if (WriteMKVmergeBatchFile(folder, true))
    NoteOwnWrittenFile(folder + MTXScriptJoinFileName);
}

}  // namespace

// ---- Split ------------------------------------------------------------------------------------

bool TMultiMKV::buildPartFiles(TMultiEdition &edition, const QString &folder, QStringList *extracted,
                               QString &splitList) {
  // Each distinct part becomes one key of times and number, such as
  // "00:00:00.000000000-00:05:00.000000000 1". A part played twice yields one key and so one file,
  // with or without `extracted`.
  QStringList keys;
  for (const TSegmentPart *part : edition.Parts) {
    const QString key =
        part->StartText + QLatin1Char('-') + part->EndText + QLatin1Char(' ') + numberText(part);
    if (extracted) {
      // `extracted` is shared by the editions of one PrepareSplit run, so a part goes to the first
      // selected edition that has it. With parts 1,2 in one edition and 2,3 in the next, the
      // second extracts just 3.
      if (extracted->contains(key))
        continue;
      extracted->append(key);
    }
    if (!keys.contains(key))
      keys.append(key);
  }
  // The times are zero-padded, so sorting them as text puts the parts in time order. The file
  // numbers below count in this order and must match the order in which mkvmerge writes the
  // ranges, or a FileName would point to another part's file.
  std::sort(keys.begin(), keys.end());
  const QString name = nameWithoutExtension(BaseName);
  const QString extension = extensionOf(BaseName);
  QStringList numbers;
  QStringList ranges;
  for (int i = 0; i < keys.size(); ++i) {
    auto file = std::make_unique<TSegmentPart>();
    // The key is taken apart again at its space: the last section is the part number, the first
    // the time range for mkvmerge. A change to the key's format has to be made here and in the
    // section call below as well.
    file->Number = keys[i].section(QLatin1Char(' '), -1).toInt();
    file->TargetName = QString::number(file->Number);
    // mkvmerge numbers the files of a split that makes more than one.
    file->FileName =
        keys.size() == 1
            ? folder + name + extension
            : folder + name + QStringLiteral("-%1").arg(i + 1, 3, 10, QLatin1Char('0')) + extension;
    numbers << file->TargetName;
    ranges << keys[i].section(QLatin1Char(' '), 0, 0);
    edition.PartFiles.Add(std::move(file));
  }
  // When all parts were extracted by earlier editions, both lists come out empty. The caller then
  // writes no split options, and SplitOutputs passes over the edition because of its empty
  // SplitMap.
  edition.SplitMap = numbers.join(QLatin1Char(','));
  splitList = ranges.join(QLatin1Char(','));
  return true;
}

// Writes a single edition rebuilt from the source edition onto a timeline of its own. Without a
// source the edition is saved with no chapters copied in. ErrorText takes the result of the save,
// so a success leaves it empty.
bool TMultiMKV::writeEditionChapters(const TMultiEdition &edition, const QString &folder) {
  const TEditionEntry *source = Chapters ? Chapters->GetEdition(edition.SourceEdition) : nullptr;
  TMkChapters chapters;
  TEditionEntry *timeline = chapters.AddEdition(0, false, false, false, 0);
  // Hidden chapters stay (hidden): an edition of hidden chapters only must not come out empty.
  if (source)
    source->CopyAsTimeline(timeline, true);
  ErrorText = chapters.SaveToXML(folder + kChaptersFile, true);
  if (!ErrorText.isEmpty())
    return false;
  NoteOwnWrittenFile(folder + kChaptersFile);
  return true;
}

bool TMultiMKV::prepareEdition(int index, TMultiEdition &edition, QStringList &extracted) {
  // The folder is named after the edition's position in the model, counted from 1 with unselected
  // editions included. SplitWorkFiles builds the same path on its own, so the two must change
  // together.
  const QString folder = Folder + QString::number(index + 1) + QLatin1Char('/');
  if (!QDir().mkpath(folder)) {
    ErrorText = GetDlgText(Dlg::FolderCouldNotBeCreated).arg(QDir::toNativeSeparators(folder));
    return false;
  }
  // Results of an earlier preparation are dropped first, since buildPartFiles adds to PartFiles
  // without clearing it. The new Status is stored at the very end, once all steps have succeeded.
  edition.Folder = folder;
  edition.PartFiles.Clear();
  edition.SplitMap.clear();
  edition.Status = 0;

  const QString language = MultiMkvSettings().LngIETF;
  QString splitList;
  QString splitOutput = folder + BaseName;
  // 0: one split gives the finished file, chapters included. 1: one split gives the file, but its
  // options leave the chapters out. 2: the split writes part files that a join then assembles. 3:
  // the part files themselves are the result.
  int status = 0;

  if (SplitOption != soEditions) {
    buildPartFiles(edition, folder, SplitOption == soPartsOnce ? &extracted : nullptr, splitList);
    status = 3;
  } else {
    const QList<TSegmentPart *> &parts = edition.Parts;
    // Three cases follow from comparing neighbours. Parts 0-10, 10-20 are contiguous and need one
    // range; 0-10, 20-30 are ascending with a gap; 20-30, 0-10 are neither, and nor is a part that
    // follows itself, as its start lies before its own end.
    bool contiguous = true;
    bool ascending = true;
    for (int i = 1; i < parts.size(); ++i) {
      if (parts[i]->StartTime != parts[i - 1]->EndTime)
        contiguous = false;
      if (parts[i]->StartTime < parts[i - 1]->EndTime)
        ascending = false;
    }
    if (parts.isEmpty()) {
      // Nothing to split: no option file, the worker skips the edition.
    } else if (contiguous) {
      const TSegmentPart *first = parts.first();
      const TSegmentPart *last = parts.last();
      // Neighbouring parts merge into one range from the first start to the last end, so nothing
      // is cut between them. Parts 2, 3 and 4 give the map "2-4", a single part just its number.
      splitList = first->StartText + QLatin1Char('-') + last->EndText;
      edition.SplitMap =
          parts.size() == 1 ? numberText(first) : numberText(first) + QLatin1Char('-') + numberText(last);
      // A range that starts later than 0 would get chapters on the source's timeline.
      status = first->StartTime == 0 ? 0 : 1;
    } else if (ascending) {
      // The "+" before a range tells mkvmerge to append it to the file of the previous range, so
      // the result is one file. Parts 1 (0-5), 2 (5-10), 3 (10-15), 5 (20-25) and 6 (25-30) give
      // the ranges 0-15,+20-30 and the map "1-3+5-6".
      splitList = parts.first()->StartText + QLatin1Char('-');
      edition.SplitMap = numberText(parts.first());
      // Tells whether the open run holds more than one part. At a gap, or after the loop, the
      // run's last number is added with "-" only if it does; otherwise a lone part 5 would appear
      // as "5-5".
      bool runHasSeveral = false;
      for (int i = 1; i < parts.size(); ++i) {
        const TSegmentPart *previous = parts[i - 1];
        const TSegmentPart *part = parts[i];
        if (part->StartTime > previous->EndTime) {
          splitList += previous->EndText + QStringLiteral(",+") + part->StartText + QLatin1Char('-');
          edition.SplitMap +=
              runHasSeveral ? QLatin1Char('-') + numberText(previous) + QLatin1Char('+') + numberText(part)
                            : QLatin1Char('+') + numberText(part);
          runHasSeveral = false;
        } else {
          runHasSeveral = true;
        }
      }
      splitList += parts.last()->EndText;
      if (runHasSeveral)
        edition.SplitMap += QLatin1Char('-') + numberText(parts.last());
      // Unlike a contiguous edition, this holds even when the first part starts at 0: once a gap
      // is cut out, later times in the result no longer match those of the source.
      status = 1;
    } else {
      // Parts out of order: the split writes the part files, a join puts them in order.
      buildPartFiles(edition, folder, nullptr, splitList);
      status = 2;
      // For a single range buildPartFiles expects the plain name, which is also the join's output.
      // Both the recorded file name and the split's output are moved to "-001", so that the join
      // does not read and write the same file.
      if (edition.PartFiles.Count() == 1) {
        // One part played several times: its part file must not be the edition's output.
        TSegmentPart *file = edition.PartFiles[0];
        file->FileName =
            folder + nameWithoutExtension(BaseName) + QStringLiteral("-001") + extensionOf(BaseName);
        splitOutput = file->FileName;
      }
      TMTXOptionsFile join(language);
      join.AddOption(QStringLiteral("--output"), folder + BaseName);
      bool append = false;
      // The outer loop follows the playing order, the inner one finds the file by part number.
      // Parts 3, 1, 3 give files 001 (part 1) and 002 (part 3), joined as 002, 001, 002.
      for (const TSegmentPart *part : parts) {
        for (const TSegmentPart *file : edition.PartFiles) {
          if (file->Number != part->Number)
            continue;
          // mkvmerge applies these two options to the next input file only, so they are repeated
          // before each one.
          join.AddOption(QStringLiteral("--no-chapters"));
          join.AddOption(QStringLiteral("--no-global-tags"));
          join.AddInputFiles(file->FileName, append);
          append = true;
          break;
        }
      }
      join.AddOption(QStringLiteral("--chapters"), folder + kChaptersFile);
      if (!join.SaveToFile(folder + MTXOptionsJoinFileName, &ErrorText))
        return false;
      writeJoinScript(folder);
    }
  }

  // The list is empty for an edition without parts, or when earlier editions already extracted all
  // of its parts; there is then nothing to hand to mkvmerge.
  if (!splitList.isEmpty()) {
    TMTXOptionsFile split(language);
    split.AddOption(QStringLiteral("--output"), splitOutput);
    split.AddOption(QStringLiteral("--no-chapters"));
    split.AddOption(QStringLiteral("--no-global-tags"));
    split.AddInputFiles(FileName, false);
    split.AddOption(QStringLiteral("--split"), QStringLiteral("parts:") + splitList);
    // Only status 0 can take the chapters during the split. For status 1 the script is given the
    // output and chapter file names instead, for status 2 the join options carry them, and
    // extracted parts get none.
    if (status == 0)
      split.AddOption(QStringLiteral("--chapters"), folder + kChaptersFile);
    if (!split.SaveToFile(folder + MTXOptionsFileName, &ErrorText))
      return false;
    NoteOwnWrittenFile(folder + MTXOptionsFileName);
    if (status == 1 ? WriteMKVmergeBatchFile(folder, false, BaseName, kChaptersFile)
                    : WriteMKVmergeBatchFile(folder, false))
      NoteOwnWrittenFile(folder + MTXScriptFileName);
  }
  // Runs for every edition that gets this far, even one with nothing to split. The option files
  // above already name this file, so it has to exist before mkvmerge is started.
  if (!writeEditionChapters(edition, folder))
    return false;
  edition.Status = status;
  return true;
}

bool TMultiMKV::PrepareSplit() {
  ErrorText.clear();
  QStringList extracted;  // keys of the parts earlier editions extract (split option 1)
  // Stops at the first edition that fails, with the reason in ErrorText; folders and files already
  // written for earlier editions stay.
  for (int index = 0; index < MultiEditions.Count(); ++index) {
    TMultiEdition *edition = MultiEditions[index];
    if (edition->Selected && !prepareEdition(index, *edition, extracted))
      return false;
  }
  return true;
}

// Copies what PrepareSplit stored in the editions, so it has to run after it. Numbers keep the
// model's positions: with editions 1 and 3 selected, the entries are numbered 1 and 3, matching
// their folders.
std::vector<TMultiMKVSplitEdition> TMultiMKV::SplitJob() const {
  std::vector<TMultiMKVSplitEdition> job;
  for (int index = 0; index < MultiEditions.Count(); ++index) {
    const TMultiEdition *edition = MultiEditions[index];
    if (!edition->Selected)
      continue;
    TMultiMKVSplitEdition entry;
    entry.Number = index + 1;
    entry.Folder = edition->Folder;
    entry.Status = edition->Status;
    entry.SplitMap = edition->SplitMap;
    for (const TSegmentPart *file : edition->PartFiles)
      entry.PartFiles.push_back({file->FileName, file->TargetName});
    job.push_back(std::move(entry));
  }
  return job;
}

namespace {

// The name a part file gets after the split: its target name in the folder of the edition's
// first part file, with its own extension.
QString partTargetFile(const QString &folder, const TMultiMKVSplitEdition::PartFile &part) {
  return folder + part.TargetName + extensionOf(part.FileName);
}

// Needs at least one part file, as front() on an empty vector is undefined; the callers skip such
// editions or call it from within a loop over the part files.
QString partFolder(const TMultiMKVSplitEdition &edition) {
  return QFileInfo(edition.PartFiles.front().FileName).absolutePath() + QLatin1Char('/');
}

}  // namespace

// Problems are collected and the loop goes on, so one part that cannot be renamed does not hold up
// the rest. It goes by PartFiles alone and does not look at Status.
bool RenameSplitPartFiles(const std::vector<TMultiMKVSplitEdition> &editions, QString &errorText,
                          bool replace) {
  QStringList problems;
  for (const TMultiMKVSplitEdition &edition : editions) {
    if (edition.PartFiles.empty())
      continue;
    const QString folder = partFolder(edition);
    for (const TMultiMKVSplitEdition::PartFile &part : edition.PartFiles) {
      const QString target = partTargetFile(folder, part);
      // A single extracted part keeps the source's base name, so part 3 of "3.mkv" already has its
      // final name. Without this test it would be reported as an existing target.
      if (target == part.FileName)
        continue;
      if (!QFileInfo::exists(part.FileName)) {
        problems << GetDlgText(Dlg::PartFileDoesNotExist).arg(part.FileName);
      } else if (QFileInfo::exists(target) && !replace) {
        // Never replace a file unasked: an earlier split's part or a file of the user's.
        problems << GetDlgText(Dlg::PartFileNotRenamedExists).arg(part.FileName, target);
      } else if (std::rename(QFile::encodeName(part.FileName).constData(),
                             QFile::encodeName(target).constData()) != 0) {
        // rename(2) puts the new part in the old one's place in one step.
        problems << GetDlgText(Dlg::PartFileNotRenamedTo).arg(part.FileName, target);
      }
    }
  }
  errorText = problems.join(QLatin1Char('\n'));
  return problems.isEmpty();
}

QStringList SplitOutputs(const std::vector<TMultiMKVSplitEdition> &editions, const QString &baseName) {
  QStringList outputs;
  for (const TMultiMKVSplitEdition &edition : editions) {
    if (edition.SplitMap.isEmpty())
      continue;                 // nothing is split for it
    if (edition.Status == 3) {  // a part extraction
      for (const TMultiMKVSplitEdition::PartFile &part : edition.PartFiles)
        outputs << partTargetFile(partFolder(edition), part);
    } else {
      // For status 2 the part files are left out, being just the input of the join.
      outputs << edition.Folder + baseName;
    }
  }
  outputs.removeDuplicates();
  return outputs;
}

QStringList ExistingSplitOutputs(const std::vector<TMultiMKVSplitEdition> &editions,
                                 const QString &baseName) {
  QStringList present;
  for (const QString &output : SplitOutputs(editions, baseName)) {
    // exists() follows links and is false for one whose target is gone, so isSymLink() is needed
    // to report that the name is taken.
    const QFileInfo info(output);
    if (info.exists() || info.isSymLink())
      present << output;
  }
  return present;
}

// ---- Join -------------------------------------------------------------------------------------

QStringList MatroskaFilesToJoin(const QString &folder) {
  const QDir dir(folder);
  QStringList names;
  for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden))
    if (isMatroskaMedia(info))
      names << info.fileName();
  // Plain text order, which WriteJoinOptions uses too, so it decides the playing order: "10.mkv"
  // comes before "2.mkv", while "02.mkv" comes before "10.mkv".
  std::sort(names.begin(), names.end());
  // An earlier join's output is named after its first file: "name_Final.ext" beside
  // "name.ext". Such files never go into a join again (nor "name_Final_Final.ext" ...).
  QStringList outputs;
  // Outputs are collected first and removed afterwards, so each name is tested against the full
  // list. "a_Final.mkv" is dropped only when "a.mkv" is there too; alone, or beside "a.mka", it is
  // joined like any other file.
  for (const QString &name : std::as_const(names)) {
    const QString output = nameWithoutExtension(name) + QStringLiteral("_Final") + extensionOf(name);
    if (names.contains(output))
      outputs << output;
  }
  for (const QString &output : std::as_const(outputs)) names.removeAll(output);
  QStringList files;
  for (const QString &name : std::as_const(names)) files << dir.absoluteFilePath(name);
  return files;
}

QString TMultiMKV::JoinOutputFile(const QStringList &files) {
  if (files.isEmpty())
    return {};
  // The smallest path is the one sorting would put first, so the result does not depend on the
  // order of `files`, and a page can ask for the name before the join is prepared.
  const QFileInfo first(*std::min_element(files.begin(), files.end()));
  return first.absolutePath() + QLatin1Char('/') + first.completeBaseName() + QStringLiteral("_Final") +
         extensionOf(first.fileName());
}

bool TMultiMKV::WriteJoinOptions(const QStringList &files, QString &outputFile, QString &errorText) {
  errorText.clear();
  if (files.isEmpty()) {
    errorText = GetDlgText(Dlg::NoFileToJoin);
    return false;
  }
  QStringList sorted = files;
  std::sort(sorted.begin(), sorted.end());
  // The option file and script go into the folder of the first file in sorted order; JoinWorkFiles
  // has to arrive at the same folder.
  const QString folder = QFileInfo(sorted.first()).absolutePath() + QLatin1Char('/');
  outputFile = JoinOutputFile(sorted);

  TMTXOptionsFile options(MultiMkvSettings().LngIETF);
  options.AddOption(QStringLiteral("--output"), outputFile);
  for (int i = 0; i < sorted.size(); ++i) {
    options.AddOption(QStringLiteral("--no-chapters"));
    options.AddOption(QStringLiteral("--no-global-tags"));
    options.AddInputFiles(sorted[i], i > 0);
  }
  // Chapters supplied beside the files win, the XML file before the text file. With neither,
  // mkvmerge generates chapters itself, one at the start and one for each appended file, named by
  // the template from the settings.
  if (QFileInfo(folder + kChaptersFile).isFile()) {
    options.AddOption(QStringLiteral("--chapters"), folder + kChaptersFile);
  } else if (QFileInfo(folder + QStringLiteral("chapters.txt")).isFile()) {
    options.AddOption(QStringLiteral("--chapters"), folder + QStringLiteral("chapters.txt"));
  } else {
    options.AddOption(QStringLiteral("--generate-chapters-name-template"),
                      MultiMkvSettings().MTXChapNameTemplate);
    options.AddOption(QStringLiteral("--generate-chapters"), QStringLiteral("when-appending"));
  }
  if (!options.SaveToFile(folder + MTXOptionsJoinFileName, &errorText))
    return false;
  writeJoinScript(folder);
  return true;
}

QStringList TMultiMKV::SplitWorkFiles() const {
  // Every job file an edition may get: which ones it does get depends on its parts.
  QStringList files;
  for (int index = 0; index < MultiEditions.Count(); ++index) {
    if (!MultiEditions[index]->Selected)
      continue;
    // Built from the model's folder and not from the edition's own Folder, which is empty until
    // PrepareSplit has run, so the question about replacing files can come first.
    const QString folder = Folder + QString::number(index + 1) + QLatin1Char('/');
    for (const QString &name : {kChaptersFile, MTXOptionsFileName, MTXScriptFileName, MTXOptionsJoinFileName,
                                MTXScriptJoinFileName})
      files << folder + name;
  }
  return files;
}

QStringList TMultiMKV::JoinWorkFiles(const QStringList &files) {
  if (files.isEmpty())
    return {};
  const QString folder = QFileInfo(*std::min_element(files.begin(), files.end())).absolutePath() + u'/';
  // The chapters files are not listed, because a join reads them and never writes them.
  return {folder + MTXOptionsJoinFileName, folder + MTXScriptJoinFileName};
}

}  // namespace quillon
