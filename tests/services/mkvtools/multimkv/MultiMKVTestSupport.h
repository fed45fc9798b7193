// Real Matroska files for the multi-file tool's tests: films made by mkvmerge with chapters
// (and tags) written from the chapter builder's short descriptions, and what mkvextract and
// the reader find in a file afterwards.
#pragma once

#include "support/ChapterSetBuilder.h"
#include "support/TestSupport.h"

#include <QString>

#include <memory>

namespace quillon {
class TMkTags;
}

namespace quillon::test {

struct FilmOptions {
  QString chapters;    // builder description, e.g. "E One@0 Two@10 Three@20"; empty: none
  QString globalTags;  // a global TITLE tag with this value; empty: none
  int seconds = 30;    // one subtitle a second
  bool audio = false;  // also a silent PCM audio track of that length
};

FilmOptions withChapters(const QString &chapters, const QString &globalTitle = {});
FilmOptions lasting(int seconds, bool audio = false);

// Makes `folder/name` with mkvmerge.
QString makeFilm(const QString &folder, const QString &name, const FilmOptions &options);

// The chapters and tags mkvextract finds in a file (an empty set when it finds none).
std::unique_ptr<TMkChapters> extractChapters(const QString &file);
std::unique_ptr<TMkTags> extractTags(const QString &file);
// The TITLE values of the tags, in order.
QStringList titleValues(const TMkTags &tags);
// The segment duration the file declares, in seconds.
double durationSeconds(const QString &file);

// Every multi-file test starts from the default options of the tool.
class MultiMKVTest : public QuillonHomeTest {
protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace quillon::test
