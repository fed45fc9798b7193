/*
 * Holds settings text as ordered lines, so that single values can change while the rest is written
 * out again in place. fromText sorts the lines into a preamble and sections and marks those that
 * hold a key; toText joins them in the same order, and load and save connect both to a file.
 * Lookups walk m_sections in file order and compare names without regard to case. The typed
 * readers and writers go through value and setValue, with the conversions of SettingsValues
 * between them and the caller.
 */
#include "services/settings/IniDocument.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/TextFiles.h"
#include "services/settings/SettingsValues.h"

#include <QFile>
#include <QFileDevice>
#include <QStringDecoder>

namespace quillon {

namespace {

bool sameName(const QString &a, const QString &b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString decodeText(const QByteArray &bytes) {
  // Byte-order marks (some editors stack them) are no text of the file.
  QByteArrayView view(bytes);
  while (view.startsWith("\xEF\xBB\xBF")) view = view.sliced(3);
  // Stateless makes a character cut off at the end of the bytes count as an error, instead of
  // being held back for a next call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The conversion runs when the result becomes a QString, so hasError has a meaning only after
  // this line.
  QString text = utf8.decode(view);
  if (!utf8.hasError())
    return text;
  QStringDecoder fallback("windows-1252");
  if (fallback.isValid())
    return fallback.decode(view);
  // Latin-1 gives each byte one character, so this last resort cannot fail.
  return QString::fromLatin1(view.data(), view.size());
}

QStringList splitLines(const QString &text) {
  QString normalised = text;
  // CR LF goes first; otherwise its CR would become a line end of its own and each line of such a
  // file would be followed by an empty one.
  normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = normalised.split(QLatin1Char('\n'));
  // "a\r\nb\r\n" splits into "a", "b" and an empty piece, which is dropped here; empty text gives
  // no lines.
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();  // the line end of the last line
  return lines;
}

// "[name]" with optional blanks around; the name is what stands between the brackets.
std::optional<QString> sectionNameOf(const QString &line) {
  const QString trimmed = line.trimmed();
  if (!trimmed.startsWith(QLatin1Char('[')))
    return std::nullopt;
  // The first "]" ends the name, so "[ A ] x" gives "A". A line without one is no section line,
  // and fromText goes on to look for "=" in it.
  const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
  if (close < 0)
    return std::nullopt;
  return trimmed.mid(1, close - 1).trimmed();
}

bool isComment(const QString &line) {
  const QString trimmed = line.trimmed();
  return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

}  // namespace

IniDocument IniDocument::fromText(const QByteArray &bytes) {
  IniDocument document;
  for (const QString &text : splitLines(decodeText(bytes))) {
    if (const std::optional<QString> name = sectionNameOf(text)) {
      // A name that occurs again opens a second entry rather than joining the first, which keeps
      // the file order for toText.
      document.m_sections.push_back({*name, text, {}});
      continue;
    }
    Line line;
    line.raw = text;
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    // Lines before the first section are never keys, nor is "=x" or a line with only blanks before
    // its "=". Such lines stay raw and are written back as read.
    if (!document.m_sections.empty() && !isComment(text) && equals > 0 &&
        !text.left(equals).trimmed().isEmpty()) {
      line.isKey = true;
      line.key = text.left(equals).trimmed();
      // Only the first "=" parts the line: "a = b=c" gives the key "a" and the value " b=c".
      line.value = text.mid(equals + 1);
    }
    (document.m_sections.empty() ? document.m_preamble : document.m_sections.back().lines).push_back(line);
  }
  return document;
}

QByteArray IniDocument::toText() const {
  QString text;
  const auto appendLine = [&text](const Line &line) {
    // A key line is rebuilt from its key and value, not from raw, so setValue has only the value
    // to change; "a = b" comes out as "a= b".
    text += line.isKey ? line.key + QLatin1Char('=') + line.value : line.raw;
    text += QStringLiteral("\r\n");
  };
  for (const Line &line : m_preamble) appendLine(line);
  for (const Section &section : m_sections) {
    text += section.header + QStringLiteral("\r\n");
    for (const Line &line : section.lines) appendLine(line);
  }
  return text.toUtf8();
}

bool IniDocument::load(const QString &path, QString &errorText) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    errorText = GetDlgText(Dlg::CannotOpenBecause).arg(path, file.errorString());
    return false;
  }
  const QByteArray bytes = file.readAll();
  // readAll returns what it got even when reading breaks off, so only the error state tells a
  // short read. Returning here leaves the document as it was before the call.
  if (file.error() != QFileDevice::NoError) {
    errorText = GetDlgText(Dlg::CannotReadBecause).arg(path, file.errorString());
    return false;
  }
  *this = fromText(bytes);
  return true;
}

bool IniDocument::save(const QString &path, QString &errorText) const {
  // The writer's message names the file.
  return WriteTextFile(path, toText(), errorText, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

const IniDocument::Section *IniDocument::findSection(const QString &name) const {
  for (const Section &section : m_sections) {
    if (sameName(section.name, name))
      return &section;
  }
  return nullptr;
}

IniDocument::Section *IniDocument::findSection(const QString &name) {
  // as_const picks the const overload; without it this function would call itself without end.
  // Casting const away is allowed because the object is not const here.
  return const_cast<Section *>(std::as_const(*this).findSection(name));
}

bool IniDocument::valueExists(const QString &section, const QString &key) const {
  return value(section, key).has_value();
}

// A key with nothing after "=" is found and gives an empty text; nullopt means that no section of
// that name has the key.
std::optional<QString> IniDocument::value(const QString &sectionName, const QString &key) const {
  for (const Section &section : m_sections) {
    if (!sameName(section.name, sectionName))
      continue;
    for (const Line &line : section.lines) {
      if (line.isKey && sameName(line.key, key))
        return line.value;
    }
  }
  return std::nullopt;
}

void IniDocument::setValue(const QString &sectionName, const QString &key, const QString &rawValue) {
  // A value is one line: a line break inside it would end the value early and could smuggle
  // further keys or sections into the file, so each one becomes a blank.
  QString value = rawValue;
  // The pair is replaced first, so that a CR LF becomes one blank and not two.
  value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  value.replace(QLatin1Char('\r'), QLatin1Char(' '));
  value.replace(QLatin1Char('\n'), QLatin1Char(' '));
  Section *section = findSection(sectionName);
  if (!section) {
    // A blank line keeps an appended section apart from the one before it.
    if (!m_sections.empty() || !m_preamble.empty()) {
      std::vector<Line> &last = m_sections.empty() ? m_preamble : m_sections.back().lines;
      // An empty line list means that the section's header comes last, so it needs the blank line
      // too. A blank line already at the end is not doubled.
      if (last.empty() || last.back().isKey || !last.back().raw.trimmed().isEmpty())
        last.push_back(Line{});
    }
    m_sections.push_back({sectionName, QLatin1Char('[') + sectionName + QLatin1Char(']'), {}});
    // Taken after push_back, which can move the sections and leave older pointers to them invalid.
    section = &m_sections.back();
  }
  // Same-named sections are searched in the order value uses, so the line changed is the one read
  // back. Only when none has the key does it go into the first of them.
  for (Section &candidate : m_sections) {
    if (!sameName(candidate.name, sectionName))
      continue;
    for (Line &line : candidate.lines) {
      if (line.isKey && sameName(line.key, key)) {
        line.value = value;
        return;
      }
    }
  }
  // New keys go after the section's last non-blank line, before the blank lines that part it
  // from the next section.
  auto position = section->lines.end();
  // With the lines "a=1" and "" the walk stops at index 1, and the new key lands between them. A
  // section of blank lines only takes the key right under its header.
  while (position != section->lines.begin()) {
    const Line &previous = *(position - 1);
    if (previous.isKey || !previous.raw.trimmed().isEmpty())
      break;
    --position;
  }
  Line line;
  line.isKey = true;
  line.key = key;
  line.value = value;
  section->lines.insert(position, line);
}

QStringList IniDocument::sectionNames() const {
  QStringList names;
  for (const Section &section : m_sections) names.append(section.name);
  return names;
}

// A key that occurs twice, in one section or in two of the same name, is listed twice.
QStringList IniDocument::keyNames(const QString &sectionName) const {
  QStringList names;
  for (const Section &section : m_sections) {
    if (!sameName(section.name, sectionName))
      continue;
    for (const Line &line : section.lines) {
      if (line.isKey)
        names.append(line.key);
    }
  }
  return names;
}

QString IniDocument::readString(const QString &section, const QString &key,
                                const QString &defaultValue) const {
  // The default stands in for a missing key only; an empty value is returned empty.
  return value(section, key).value_or(defaultValue);
}

int IniDocument::readInteger(const QString &section, const QString &key, int defaultValue) const {
  return IntegerFromValue(value(section, key), defaultValue);
}

int64_t IniDocument::readInt64(const QString &section, const QString &key, int64_t defaultValue) const {
  return Int64FromValue(value(section, key), defaultValue);
}

bool IniDocument::readBool(const QString &section, const QString &key, bool defaultValue) const {
  return BoolFromValue(value(section, key), defaultValue);
}

void IniDocument::writeString(const QString &section, const QString &key, const QString &value) {
  setValue(section, key, value);
}

void IniDocument::writeInteger(const QString &section, const QString &key, int value) {
  setValue(section, key, QString::number(value));
}

void IniDocument::writeInt64(const QString &section, const QString &key, int64_t value) {
  setValue(section, key, QString::number(value));
}

void IniDocument::writeBool(const QString &section, const QString &key, bool value) {
  setValue(section, key, BoolToValue(value));
}

}  // namespace quillon
