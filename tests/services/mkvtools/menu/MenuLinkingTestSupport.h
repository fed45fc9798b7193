// Shared pieces of the segment linking tests: a fixture that starts every test from the menu
// builder's default options with the real MKVToolNix programs, and what mkvmerge -J says of a
// file's links and attachments.
#pragma once

#include "services/mkvtools/multimkv/MultiMKVTestSupport.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace quillon::test {

class MenuLinkingTest : public QuillonHomeTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // Three films A.mkv, B.mkv, C.mkv in a folder "films" of the home folder; returns the folder.
  QString makeThreeFilms(const QString &chaptersA = {}, const QString &chaptersB = {},
                         const QString &chaptersC = {});
};

// mkvmerge -J of a file.
nlohmann::json identify(const QString &file);
// A container property of mkvmerge -J as lower-case text (empty when absent).
QString containerProperty(const QString &file, const char *name);
// The descriptions of a file's attachments.
QStringList attachmentDescriptions(const QString &file);

}  // namespace quillon::test
