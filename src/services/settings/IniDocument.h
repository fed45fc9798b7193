// The settings file format: a small INI document of our own.
//
// What it keeps: sections and keys in file order, comments, blank lines and any other line
// as they were, so that rewriting the file changes only the values that were set. Section
// and key names are matched without regard to case; a value is the rest of its line after
// "=", taken as it is (nothing is quoted, escaped or trimmed, so a text with edge blanks
// survives a round trip). Blanks around names are ignored. Text is UTF-8; reading accepts a
// byte-order mark and LF, CR LF or CR line ends; writing uses CR LF.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace quillon {

class IniDocument {
public:
  IniDocument() = default;

  // Parses the text of a file. Bytes that are not valid UTF-8 are read as windows-1252, so
  // that a file saved by another editor loses nothing.
  static IniDocument fromText(const QByteArray &text);
  // The file's text: UTF-8, CR LF after every line.
  QByteArray toText() const;

  // Reads a file. A missing file is an error here; callers decide whether to create it.
  bool load(const QString &path, QString &errorText);
  // Writes the file in one step (a temporary file renamed over the old one), readable and
  // writable by the owner only, since the settings may hold an account.
  bool save(const QString &path, QString &errorText) const;

  bool valueExists(const QString &section, const QString &key) const;
  // The value of the first key of that name; a section that occurs twice (a hand-merged
  // file) is searched in both places, in file order.
  std::optional<QString> value(const QString &section, const QString &key) const;
  // Replaces the value in place, or appends the key at the end of its section, or appends
  // the section at the end of the document. Line breaks in the value become blanks.
  void setValue(const QString &section, const QString &key, const QString &value);

  QStringList sectionNames() const;
  QStringList keyNames(const QString &section) const;

  // Typed access with a default for a missing key (the value kinds of the settings file).
  QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
  int readInteger(const QString &section, const QString &key, int defaultValue) const;
  int64_t readInt64(const QString &section, const QString &key, int64_t defaultValue) const;
  bool readBool(const QString &section, const QString &key, bool defaultValue) const;
  void writeString(const QString &section, const QString &key, const QString &value);
  void writeInteger(const QString &section, const QString &key, int value);
  void writeInt64(const QString &section, const QString &key, int64_t value);
  void writeBool(const QString &section, const QString &key, bool value);

private:
  struct Line {
    QString raw;  // the line as read, for lines that are not key lines
    QString key;  // empty for other lines
    QString value;
    bool isKey = false;
  };
  struct Section {
    QString name;
    QString header;  // the section line as read
    std::vector<Line> lines;
  };

  const Section *findSection(const QString &name) const;
  Section *findSection(const QString &name);

  std::vector<Line> m_preamble;  // lines before the first section
  std::vector<Section> m_sections;
};

}  // namespace quillon
