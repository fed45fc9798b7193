#include "model/base/UnfinishedOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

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
  const QFileInfo before(file);
  if (!before.exists())
    return;
  const QString earlier = freeEarlierName(before);
  if (before.isFile() && QFile::rename(file, earlier)) {
    m_earlier = earlier;
    return;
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
  if (m_earlier.isEmpty())
    return;
  if (writtenByRun()) {
    if (QFile::remove(m_earlier))
      m_earlier.clear();
  } else {
    putEarlierBack();
  }
}

bool TUnfinishedOutput::Remove() {
  m_settled = true;
  const bool removed = writtenByRun() && QFile::remove(m_file);
  putEarlierBack();
  return removed;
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
