/*
 * Pins helpers around files and the desktop: free space limits, opening a document, characters
 * barred from file names, and telling a real file from a folder, pipe or device. Disk and file
 * type checks run on a temporary folder made for the test. Opening goes through a replaceable
 * callback that outlasts a test, so no desktop program is started.
 */
#include "model/base/FileHelpers.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include <limits>
#include <stdexcept>

#include <sys/stat.h>

using namespace quillon;

TEST(SystemHelpers, FreeSpaceIsComparedInWholeGiB) {
  constexpr uint64_t GiB = uint64_t(1) << 30;
  EXPECT_FALSE(HasEnoughFreeBytes(10 * GiB, 10));
  // The whole GiB must exceed the limit: one byte short of 11 GiB counts as 10, which is not more
  // than 10. By the same rule 0 bytes pass a limit of -1.
  EXPECT_FALSE(HasEnoughFreeBytes(11 * GiB - 1, 10));
  EXPECT_TRUE(HasEnoughFreeBytes(11 * GiB, 10));
  EXPECT_TRUE(HasEnoughFreeBytes(0, -1));

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_TRUE(HasEnoughDiskSpace(dir.path(), -1));
  EXPECT_FALSE(HasEnoughDiskSpace(dir.path(), std::numeric_limits<int32_t>::max()));
  // A folder that does not exist yet is judged by the volume it will be made on.
  EXPECT_TRUE(HasEnoughDiskSpace(dir.filePath("not/yet/made"), -1));
  EXPECT_FALSE(HasEnoughDiskSpace("", 0));
}

TEST(SystemHelpers, OpenDocumentUsesTheInstalledOpener) {
  QStringList opened;
  SetDocumentOpener([&](const QString &path) {
    opened << path;
    return path != "fails";
  });
  EXPECT_TRUE(OpenDocumentChecked("/tmp/a file.mkv"));
  EXPECT_FALSE(OpenDocumentChecked("fails"));
  SetDocumentOpener([](const QString &) -> bool { throw std::runtime_error("no desktop"); });
  // An exception from the opener becomes false and does not reach the caller.
  EXPECT_FALSE(OpenDocumentChecked("/tmp/x"));
  EXPECT_EQ(opened, QStringList({"/tmp/a file.mkv", "fails"}));
  // The opener stays installed after the test, so the throwing one gives way to one that captures
  // nothing local.
  SetDocumentOpener([](const QString &) { return true; });
}

TEST(FileNames, InvalidCharacters) {
  EXPECT_FALSE(HasInvalidFileNameChars(""));
  EXPECT_FALSE(HasInvalidFileNameChars("Title 01 - Chapter.mkv"));
  for (const char *bad : {"a\\b", "a/b", "a:b", "a*b", "a?b", "a<b", "a>b", "a|b", "a\"b"})
    EXPECT_TRUE(HasInvalidFileNameChars(bad)) << bad;

  QString text = "a:b*c?d\"";
  ReplaceInvalidFileNameChars(text, "");
  EXPECT_EQ(text, "abcd");
  text = "x<y>z|w/v\\u";
  ReplaceInvalidFileNameChars(text, "_");
  EXPECT_EQ(text, "x_y_z_w_v_u");
}

TEST(SystemHelpers, WhatIsNoFileIsToldBeforeItIsOpened) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath("a.xml");
  QFile(file).open(QIODevice::WriteOnly);
  const QString fifo = dir.filePath("pipe.xml");
  // Opening a pipe for reading can block until a writer comes, so its type has to be told from the
  // path alone.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString device = dir.filePath("zero.xml");
  ASSERT_TRUE(QFile::link("/dev/zero", device));
  const QString linkToFile = dir.filePath("link.xml");
  // Links are judged by their target: this one passes as a file, while the link to /dev/zero
  // counts as a device.
  ASSERT_TRUE(QFile::link(file, linkToFile));
  const struct {
    QString path;
    const char *reason;
  } cases[] = {
      {file, ""},
      {linkToFile, ""},
      {dir.filePath("missing.xml"), ""},
      {dir.path(), "this is a folder, not a file"},
      {fifo, "this is a named pipe, not a file"},
      {device, "this is a device, not a file"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(NotAFileReason(c.path), QLatin1String(c.reason)) << c.path.toStdString();
}
