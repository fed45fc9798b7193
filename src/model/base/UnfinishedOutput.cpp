#include "model/base/UnfinishedOutput.h"

#include "model/base/UnfinishedRuns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <utility>

namespace quillon {

namespace {

// A free hidden name beside the file: ".NAME.earlier", then ".NAME.earlier2", ...
QString freeEarlierName(const QFileInfo &file) {
  const QString base = QStringLiteral(".") + file.fileName() + QStringLiteral(".earlier");
  auto taken = [&](const QString &name) {
    const QFileInfo info(file.dir().filePath(name));
    return info.exists() || info.isSymLink();
  };
  QString name = base;
  for (int n = 2; taken(name); ++n) name = base + QString::number(n);
  return file.dir().filePath(name);
}

}  // namespace

TUnfinishedOutput::TUnfinishedOutput(const QString &file) : m_file(file) {
  if (file.isEmpty())
    return;
  // A start after a kill in the middle of the run settles it from this record.
  const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
  const QFileInfo before(file);
  if (!before.exists()) {
    if (NoteUnfinishedRun(key, {file, {}, {}, {}}))
      m_record = key;
    return;
  }
  const QString earlier = freeEarlierName(before);
  if (before.isFile()) {
    const bool noted = NoteUnfinishedRun(key, {file, earlier, {}, {}});
    if (QFile::rename(file, earlier)) {
      m_earlier = earlier;
      if (noted)
        m_record = key;
      return;
    }
    if (noted)
      DropUnfinishedRun(key);
  }
  // It cannot be moved: it stays in place, and only a change by the run lets it be removed.
  m_existed = true;
  m_modified = before.lastModified();
  m_size = before.size();
}

TUnfinishedOutput::~TUnfinishedOutput() {
  if (!m_settled)
    Remove();
}

bool TUnfinishedOutput::writtenByRun() const {
  const QFileInfo after(m_file);
  if (m_file.isEmpty() || !after.exists())
    return false;
  return !m_existed || after.lastModified() != m_modified || after.size() != m_size;
}

void TUnfinishedOutput::putEarlierBack() {
  if (m_earlier.isEmpty())
    return;
  if (!QFileInfo::exists(m_file) && QFile::rename(m_earlier, m_file))
    m_earlier.clear();
}

void TUnfinishedOutput::Keep() {
  m_settled = true;
  if (!m_earlier.isEmpty()) {
    if (writtenByRun()) {
      if (QFile::remove(m_earlier))
        m_earlier.clear();
    } else {
      putEarlierBack();
    }
  }
  // The run's result stands, even beside an earlier file that could not be removed.
  dropRecord();
}

bool TUnfinishedOutput::Remove() {
  m_settled = true;
  const bool removed = writtenByRun() && QFile::remove(m_file);
  putEarlierBack();
  // An earlier file that could not be put back keeps its record: the next start tries again.
  if (m_earlier.isEmpty())
    dropRecord();
  return removed;
}

void TUnfinishedOutput::dropRecord() {
  if (!m_record.isEmpty())
    DropUnfinishedRun(std::exchange(m_record, QString()));
}

void TUnfinishedOutputs::Add(const QStringList &files) {
  for (const QString &file : files) {
    const bool guarded = std::any_of(m_outputs.begin(), m_outputs.end(),
                                     [&file](const auto &output) { return output->File() == file; });
    if (!guarded && !file.isEmpty())
      m_outputs.push_back(std::make_unique<TUnfinishedOutput>(file));
  }
}

void TUnfinishedOutputs::Keep() {
  for (const auto &output : m_outputs) output->Keep();
}

bool TUnfinishedOutputs::Remove() {
  bool removed = false;
  for (const auto &output : m_outputs) removed = output->Remove() || removed;
  return removed;
}

}  // namespace quillon
