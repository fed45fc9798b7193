// The multi-file tool's model. In create mode the chapters of one Matroska file are taken as
// segments ("parts") of its timeline; the user combines parts into editions, and the model
// writes them as ordered editions (plus a hidden edition with the segment information) into
// the same file with mkvpropedit. In split mode it reads such a file back and prepares one
// file per ordered edition, or the file's parts, for mkvmerge (MultiMKVSplitJoin.cpp).
//
// Backups of the file's chapters and tags are kept beside the file, named after it
// ("Movie.mkv.chapters_org.xml", "Movie.mkv.tags_org.xml"), so that restoring one film can
// never write another film's chapters. Files the user did not ask for (the chapters and tags
// handed to mkvpropedit) go into a private temporary folder of the model.
//
// No widgets here: the page drives the model on the main thread; the worker thread gets a
// copy of what it needs (TMultiMKVJob) and never touches the model.
#pragma once

#include "model/base/OwnedList.h"
#include "model/mkvtoolnix/PropEditThread.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QTemporaryDir;

namespace quillon {

class TMkChapters;
class TMkTags;
class TEditionEntry;

// One part of the timeline.
class TSegmentPart {
public:
  int64_t StartTime = 0;
  QString StartText = QStringLiteral("00:00:00.000000000");
  int64_t EndTime = 0;
  QString EndText = QStringLiteral("00:00:00.000000000");
  QString Name;
  int64_t Duration = 0;  // EndTime - StartTime, kept by whoever sets the times
  int Number = 0;        // shown in split maps and used in file names
  QString FileName;      // split: the file mkvmerge writes for this part
  QString TargetName;    // split: the name the extracted part file is given

  void SetStart(int64_t ns);
  void SetEnd(int64_t ns);
};

// An edition under construction (create mode) or read from the file (split mode). Its parts
// belong to the model, except for the parts made for it (OwnedParts) in split mode.
class TMultiEdition {
public:
  QString Name;
  bool Selected = false;  // split: this edition is processed
  QString SplitMap;       // split: the part numbers as logged, e.g. "1-3+5-6"
  TOwnedList<TSegmentPart> PartFiles;
  QString Folder;          // split: the edition's output folder, ending in "/"
  int Status = 0;          // split: how the worker finishes the edition (see MultiMKVWorker.h)
  int SourceEdition = -1;  // split: the index of the file's edition it was read from
  QList<TSegmentPart *> Parts;
  TOwnedList<TSegmentPart> OwnedParts;

  int Count() const { return int(Parts.size()); }
  TSegmentPart *GetPart(int index) const {
    return index >= 0 && index < Parts.size() ? Parts[index] : nullptr;
  }
};

// What the worker needs of a prepared split, copied out of the model.
struct TMultiMKVSplitEdition {
  int Number = 0;  // position among the model's editions, from 1
  QString Folder;
  int Status = 0;
  QString SplitMap;
  struct PartFile {
    QString FileName;
    QString TargetName;
  };
  std::vector<PartFile> PartFiles;
};

class TMultiMKV {
public:
  explicit TMultiMKV(bool splitMode);
  ~TMultiMKV();
  TMultiMKV(const TMultiMKV &) = delete;
  TMultiMKV &operator=(const TMultiMKV &) = delete;

  // Chapter options: parts as hidden chapters, as visible chapters, chapters of a file.
  enum ChapterOptions { coHidden = 0, coVisible = 1, coUserChapters = 2 };
  // Split options: editions, parts without repeating one, every part of every edition.
  enum SplitOptions { soEditions = 0, soPartsOnce = 1, soAllParts = 2 };

  QString ErrorText;
  QString FileName;
  QString BaseName;  // split: the file name without folder
  QString Folder;    // the file's folder, ending in "/"
  std::unique_ptr<TMkChapters> UserChapters;
  std::unique_ptr<TMkChapters> Chapters;
  std::unique_ptr<TMkChapters> NewChapters;
  std::unique_ptr<TMkTags> Tags;
  std::unique_ptr<TMkTags> NewTags;
  int64_t Duration = 0;  // segment duration, ns
  int64_t EndTime = 0;   // end of the last part, ns
  TOwnedList<TSegmentPart> Parts;
  TOwnedList<TMultiEdition> MultiEditions;
  int DefaultEdition = 0;
  int ChapterOption = coHidden;
  const bool SplitMode;
  bool NoMultiEditions = false;
  bool HasSegmentInfo = false;
  int SplitOption = soEditions;
  // Called after mkvpropedit applied the new chapters and tags.
  std::function<void()> OnApplied;

  // Reads the file and prepares parts and editions; in create mode also writes the backups
  // when there are none yet. False with the reason in ErrorText.
  bool Load(const QString &fileName);
  TSegmentPart *GetPart(int index) const { return Parts.Get(index); }
  int PartCount() const { return Parts.Count(); }
  TMultiEdition *GetEdition(int index) const { return MultiEditions.Get(index); }
  int EditionCount() const { return MultiEditions.Count(); }
  TMultiEdition *AddMultiEdition(TSegmentPart *part = nullptr);
  void SetEndTime(int64_t ns);
  // The parts that cannot be written as they are, a line for each fault naming them by number
  // and times: parts that end before they start, and parts that start after the end of the file
  // (when its length is known). Empty when every part is sound; PrepareWrite refuses otherwise.
  QStringList BrokenParts() const;

  // The chapters and tags a file holds, as fingerprints of their XML.
  struct TPartsState {
    QByteArray chapters;
    QByteArray tags;
    bool operator==(const TPartsState &other) const = default;
  };
  // Reads the chapters and tags the file holds now (and hands them out when asked); false with
  // the reason in ErrorText.
  bool ReadPartsState(TPartsState &state, std::unique_ptr<TMkChapters> *chapters = nullptr,
                      std::unique_ptr<TMkTags> *tags = nullptr);
  // Whether the file still holds the chapters and tags this analysis read (or its last Create
  // wrote): what a Create builds on. False, with the reason in ErrorText, when another editor or
  // program changed them since, or the file cannot be read.
  bool StillAsRead();
  // What writing the backups back would replace: only what the last Create of this analysis
  // wrote (or what the backups hold anyway), or chapters and tags saved since by another editor
  // or program (ErrorText then asks whether to replace them, naming the backup's date).
  // NotBeforeCreate: the file holds what the last Create wrote, but the backups hold other
  // chapters or tags than the file held just before that Create (ErrorText asks, naming the
  // backup's date and where that state is kept).
  enum class TUndoReplaces { OwnWrite, OtherChanges, Unreadable, NotBeforeCreate };
  TUndoReplaces WhatUndoReplaces();

  // The file's own state before each Create is never lost. The backups keep the first
  // analysis's state; before a Create over a file that holds other chapters or tags, what it
  // holds is kept beside it under names of its own (StateBackupFiles), never replacing a file.
  // Reads what the file holds now: Same when the backups hold it, Differs when they do not
  // (ErrorText then says so, naming the backup's date, for the question whether to create
  // anyway), Unreadable with the reason in ErrorText.
  enum class TBeforeCreate { Same, Differs, Unreadable };
  TBeforeCreate ReadStateBeforeCreate();
  // Writes the state ReadStateBeforeCreate read into StateBackupFiles when the backups do not
  // hold it; false with the reason in ErrorText (then nothing may be written into the file).
  bool KeepStateBeforeCreate();
  // The chapters and tags files keeping the state before the Create being prepared (empty when
  // the backups hold it).
  QStringList StateBackupFiles;
  // Where the state before the last Create done is kept (empty: the backups hold it).
  const QStringList &LastCreateKept() const { return m_lastCreateKept; }
  // When the backups were made (invalid when there are none).
  QDateTime BackupTime() const;

  // Builds the chapters and tags of the editions and writes them into the file.
  bool WriteToFile(const QString &userChapterFile);
  // Writes the backups back into the file.
  bool RestoreOriginals();
  // The two writes in steps, for a run off the caller's thread: the files are prepared, the
  // write is handed to the run (it keeps copies of the XML, so the model may go meanwhile),
  // and after a good run WriteApplied finishes the creation. False with ErrorText (a
  // restore without backup: with ErrorText naming the missing backup, or none for no file).
  bool PrepareWrite(const QString &userChapterFile);
  TMatroskaWrite PreparedWrite() const;
  bool WriteApplied();
  bool PrepareRestore(TMatroskaWrite &write);

  // Split mode (MultiMKVSplitJoin.cpp): writes the job files of the selected editions.
  bool PrepareSplit();
  // The prepared split for the worker: the selected editions in order.
  std::vector<TMultiMKVSplitEdition> SplitJob() const;
  // The job files (beside the user's files) that a split of the selected editions, or a join of
  // `files`, may write; a page asks before they replace files it did not write.
  QStringList SplitWorkFiles() const;
  static QStringList JoinWorkFiles(const QStringList &files);
  // Writes the job of joining `files` into one file; needs no loaded model.
  static bool WriteJoinOptions(const QStringList &files, QString &outputFile, QString &errorText);
  // The file a join of `files` writes: the first of them by name, with "_Final" added.
  static QString JoinOutputFile(const QStringList &files);

  // Where the backups of a file are kept.
  static QString ChaptersBackupPath(const QString &fileName);
  static QString TagsBackupPath(const QString &fileName);
  // The private folder of the files handed to mkvpropedit (made on first use; empty when it
  // cannot be made), and the file written there last as chapters, tags and segment info.
  QString WorkFolder();
  QString ChaptersFile;
  QString TagsFile;
  QString SegmentsFile;

  // Steps of Load, public for the tests.
  bool ReadFile();
  bool HasMultiEditions() const;
  void BuildPartsFromChapters();
  void BuildPartsFromSegmentInfo();
  void BuildMultiEditions();
  void BuildEditionParts(TMultiEdition &edition, const TEditionEntry &source);
  bool BuildChapters();
  bool BuildTags();

private:
  int readFlags() const;
  bool writeBackups();
  // Whether writing the backups back would give the file the chapters and tags of `state`.
  bool backupsHold(const TPartsState &state) const;
  QStringList freeStateBackupNames() const;
  QString backupDate() const;
  bool prepareEdition(int index, TMultiEdition &edition, QStringList &extracted);
  bool buildPartFiles(TMultiEdition &edition, const QString &folder, QStringList *extracted,
                      QString &splitList);
  bool writeEditionChapters(const TMultiEdition &edition, const QString &folder);

  std::unique_ptr<QTemporaryDir> m_workFolder;
  TPartsState m_read;     // as read by Load, or after the last Create
  TPartsState m_written;  // after the last Create of this analysis
  bool m_hasWritten = false;
  // What the file held before the Create being prepared, and before the last one done.
  TPartsState m_before;
  std::unique_ptr<TMkChapters> m_beforeChapters;
  std::unique_ptr<TMkTags> m_beforeTags;
  bool m_beforeDiffers = false;
  QStringList m_lastCreateKept;  // where the state before the last Create is kept (empty: backups)
};

// Renames each part file of the editions to its target name (same folder, same extension).
// A target that exists already is replaced only with `replace` (the user agreed to it);
// otherwise that part keeps its name and the problem is named in `errorText`. False when a part
// could not be renamed.
bool RenameSplitPartFiles(const std::vector<TMultiMKVSplitEdition> &editions, QString &errorText,
                          bool replace = false);

// The final files a split of the editions makes (an edition's own file, or the renamed part
// files of a part extraction), whether they exist or not.
QStringList SplitOutputs(const std::vector<TMultiMKVSplitEdition> &editions, const QString &baseName);

// The final files a split of the editions makes that exist already (an earlier split's results,
// or files of the user's): an edition's own file, or the renamed part files of a part extraction.
// These are all the files a split replaces: the worker writes the part files themselves under
// names that no file has.
QStringList ExistingSplitOutputs(const std::vector<TMultiMKVSplitEdition> &editions, const QString &baseName);

// The files of a folder that a join takes: Matroska media files (.mkv, .mka, .mk3d, .webm
// that begin like a Matroska file), sorted by name, without the output of an earlier join of
// one of them ("name_Final.ext").
QStringList MatroskaFilesToJoin(const QString &folder);

}  // namespace quillon
