// Reader of gettext .po translation files.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace quillon {

// One message of a .po file, converted to Unicode.
struct PoEntry {
  QString context;  // msgctxt; empty when the entry has none
  QString msgid;
  QString msgstr;
  QStringList references;  // the file parts of the "#:" reference comments ("qn_rs.rscmp1")
  bool fuzzy = false;

  // Fuzzy entries and empty translations do not count as translations.
  bool isTranslated() const { return !fuzzy && !msgstr.isEmpty(); }
};

struct PoFile {
  std::vector<PoEntry> entries;  // in file order; without the header, obsolete and plural entries
};

// Reads a .po file. Returns false with a readable error text when the file cannot be opened,
// is not valid .po syntax or names a character set that cannot be converted; `file` is then
// left empty.
bool ReadPoFile(const QString &path, PoFile &file, QString &errorText);

}  // namespace quillon
