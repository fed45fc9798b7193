// Chapter names of a Blu-ray playlist: BDMV/META/TN/tnmt_LLL_NNNNN.xml, one file per language
// (LLL the ISO 639-2 code, NNNNN the playlist's name), each listing the names in chapter order.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace quillon {

struct TnmtLanguage {
  QString Tag;        // BCP 47 tag of the file's language
  QStringList Names;  // chapter names in file order (index 0 is the first chapter)
};

class Ttnmt_Parser {
public:
  // Every language found, in the order of the files (a language found twice appears twice).
  std::vector<TnmtLanguage> Languages;

  // The names of every language for the playlist file, or nullptr when the disc has none.
  static std::unique_ptr<Ttnmt_Parser> ReadForPlaylist(const QString &playlistFileName);
  // Reads one name file into the list. False when the file is not a chapter-name file; when it
  // cannot be parsed, the list holds the parser's message as its only line.
  static bool ReadNameFile(const QString &fileName, QStringList &names);
  // The BCP 47 tag of a name file's language (characters 6 to 8 of its name).
  static QString LanguageOfFile(const QString &fileName);

  // All names of a chapter on one line: "Name(en) Name(de)", then " [extra]".
  QString GetNamesText(int chapterIndex, const QString &extra = {}) const;
  // The names spread over four texts: one in each of the first three, the rest in the fourth.
  void GetNamesSplit(int chapterIndex, QString &name1, QString &name2, QString &name3, QString &name4,
                     const QString &extra = {}) const;
};

}  // namespace quillon
