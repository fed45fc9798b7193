// The menu configuration file of medium linking with a menu: one JSON object naming the menu
// editions, their files (by segment UID) and the file editions they play. Keys may repeat (two
// menu editions of one name, one file entered twice), so the document is written by hand and
// read through nlohmann's SAX interface into members kept in order, never into a JSON object.
#include "services/mkvtools/menu/MatroskaLinking.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/OwnWrittenFiles.h"
#include "model/base/TextFiles.h"

#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillon {

namespace {

struct TConfigMember;

// A JSON value with the members of an object in document order, repeated keys kept.
struct TConfigValue {
  // Tells which of the fields below holds the value; the others keep their defaults.
  enum Kind { Null, Boolean, Integer, Unsigned, Float, String, Object, Array } kind = Null;
  bool boolean = false;
  int64_t integer = 0;
  uint64_t unsignedValue = 0;
  double number = 0;
  std::string text;
  // A vector may hold a type that is still incomplete here (std::pair may not), so a member is
  // a struct of its own, completed below.
  std::vector<TConfigMember> members;
  std::vector<TConfigValue> items;

  // Gives the first member of that name, or null when there is none. A value that is not an object
  // has no members and so gives null too. The pointer leads into this tree and must not outlive
  // it.
  const TConfigValue *member(const char *key) const;
  // The parser reports whole numbers without a minus sign as Unsigned and those with one as
  // Integer, so both kinds are accepted here. A Float such as 1.0 gives nothing, nor does a number
  // written as a string.
  std::optional<int64_t> asInteger() const {
    if (kind == Integer)
      return integer;
    // The bound is tested before the cast: 9223372036854775808 fits the unsigned type but has no
    // int64_t counterpart.
    if (kind == Unsigned && unsignedValue <= uint64_t(INT64_MAX))
      return int64_t(unsignedValue);
    return std::nullopt;
  }
};

struct TConfigMember {
  std::string name;
  TConfigValue value;
};

// Defined outside the struct because walking the members needs the complete TConfigMember.
const TConfigValue *TConfigValue::member(const char *key) const {
  for (const TConfigMember &entry : members)
    if (entry.name == key)
      return &entry.value;
  return nullptr;
}

// Builds a TConfigValue tree; nesting is bounded so that a hostile file cannot exhaust the stack.
class TConfigSax : public nlohmann::json_sax<nlohmann::json> {
public:
  TConfigValue root;
  // Stays empty when the text is valid JSON of the wrong shape; parseConfig then falls back to a
  // general message.
  std::string error;

  // As with every callback here, true lets the parser go on and false ends the parse, which makes
  // sax_parse return false.
  bool null() override { return put(TConfigValue{}); }
  bool boolean(bool value) override {
    TConfigValue v;
    v.kind = TConfigValue::Boolean;
    v.boolean = value;
    return put(std::move(v));
  }
  bool number_integer(number_integer_t value) override {
    TConfigValue v;
    v.kind = TConfigValue::Integer;
    v.integer = value;
    return put(std::move(v));
  }
  bool number_unsigned(number_unsigned_t value) override {
    TConfigValue v;
    v.kind = TConfigValue::Unsigned;
    v.unsignedValue = value;
    return put(std::move(v));
  }
  bool number_float(number_float_t value, const string_t &) override {
    TConfigValue v;
    v.kind = TConfigValue::Float;
    v.number = value;
    return put(std::move(v));
  }
  bool string(string_t &value) override {
    TConfigValue v;
    v.kind = TConfigValue::String;
    v.text = value;
    return put(std::move(v));
  }
  // The interface demands this method, but JSON text has no binary values.
  bool binary(binary_t &) override { return put(TConfigValue{}); }
  bool start_object(std::size_t) override {
    TConfigValue v;
    v.kind = TConfigValue::Object;
    return open(std::move(v));
  }
  // Kept until the value arrives as the next event. Keys of a nested object may overwrite it
  // without harm, because open() has by then stored that object under its own name.
  bool key(string_t &value) override {
    m_key = value;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override {
    TConfigValue v;
    v.kind = TConfigValue::Array;
    return open(std::move(v));
  }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &e) override {
    error = e.what();
    return false;
  }

private:
  // Counts the containers open at one time: the 64th nested one is still accepted, the 65th ends
  // the parse.
  static constexpr size_t kMaxDepth = 64;

  // Places a finished value into its container (or as the root).
  TConfigValue *place(TConfigValue &&value) {
    // With no container open, the value is the document's top level.
    if (m_stack.empty()) {
      root = std::move(value);
      return &root;
    }
    TConfigValue *parent = m_stack.back();
    // Only objects and arrays are ever pushed on the stack, so a parent that is not an object is
    // an array.
    if (parent->kind == TConfigValue::Object) {
      parent->members.push_back(TConfigMember{m_key, std::move(value)});
      return &parent->members.back().value;
    }
    parent->items.push_back(std::move(value));
    return &parent->items.back();
  }
  bool put(TConfigValue &&value) {
    place(std::move(value));
    return true;
  }
  bool open(TConfigValue &&value) {
    if (m_stack.size() >= kMaxDepth) {
      error = GetDlgText(Dlg::DocumentNestedTooDeeply).toStdString();
      return false;
    }
    // A container is stored before its content arrives, so its children go straight to their final
    // place. For {"a":{"b":1}} the object "a" enters the root's members and is pushed, then 1 is
    // added to the members of "a" under "b".
    m_stack.push_back(place(std::move(value)));
    return true;
  }
  bool close() {
    if (!m_stack.empty())
      m_stack.pop_back();
    return true;
  }

  std::string m_key;
  // Pointers stay valid: a container only grows while it is the innermost open one.
  std::vector<TConfigValue *> m_stack;
};

// Fills root only on success and sets errorText on each failure. Success also promises that "Menu
// Editions" exists and is an object, which ApplyMenuConfig relies on when it follows that pointer
// unchecked.
bool parseConfig(const QByteArray &document, TConfigValue &root, QString &errorText) {
  TConfigSax sax;
  bool parsed = false;
  // Syntax errors arrive through parse_error; the catch turns anything else thrown on the way,
  // such as a failed allocation, into an ordinary failure.
  try {
    // Text left over after the closing brace counts as a syntax error too.
    parsed = nlohmann::json::sax_parse(document.constData(), document.constData() + document.size(), &sax);
  } catch (const std::exception &e) {
    sax.error = e.what();
  }
  // A document such as [1] parses well but is refused here, with sax.error still empty.
  if (!parsed || sax.root.kind != TConfigValue::Object) {
    errorText = sax.error.empty()
                    ? GetDlgText(Dlg::MenuConfigNotValidJson)
                    : GetDlgText(Dlg::MenuConfigNotValidJsonBecause).arg(QString::fromStdString(sax.error));
    return false;
  }
  const TConfigValue *editions = sax.root.member("Menu Editions");
  if (!editions || editions->kind != TConfigValue::Object) {
    errorText = GetDlgText(Dlg::NoMenuConfigNoMenuEditions);
    return false;
  }
  root = std::move(sax.root);
  return true;
}

// One JSON string literal.
std::string quoted(const QString &text) {
  // Adds the surrounding quotes and escapes quotes, backslashes and control characters, so any
  // edition name can serve as a key. dump() demands UTF-8, which toStdString() delivers.
  return nlohmann::json(text.toStdString()).dump();
}

}  // namespace

// Writes the editions and their files in list order, which is the order ApplyMenuConfig restores.
QByteArray TMatroskaLinking::MenuConfigText() const {
  std::string out;
  out += "{\n";
  // Neither parseConfig nor ApplyMenuConfig looks at this block.
  out += "  \"Matroska Medium Menu Config\": {\n    \"version\": 0\n  },\n";
  out += "  \"Default Edition Index\": " + std::to_string(DefaultEditionIndex) + ",\n";
  out += "  \"Menu Editions\": {";
  for (int k = 0; k < MenuEditions.Count(); ++k) {
    const TMenuEdition *edition = MenuEditions[k];
    // The comma goes before each entry but the first, so none is left trailing, which JSON
    // forbids.
    out += k == 0 ? "\n" : ",\n";
    out += "    " + quoted(edition->Name) + ": {\n";
    out += "      \"Repeat\": " + std::to_string(edition->RepeatCount) + ",\n";
    out += "      \"Edition Files\": {";
    for (int m = 0; m < edition->Count(); ++m) {
      const TMenuFile *entry = (*edition)[m];
      out += m == 0 ? "\n" : ",\n";
      // An entry without FileData keeps its place under an empty key rather than following a null
      // pointer.
      out += "        " + quoted(entry->FileData ? entry->FileData->SegmentUID : QString()) + ": {\n";
      out += "          \"File Edition Index\": " + std::to_string(entry->EditionIndex) + "\n";
      out += "        }";
    }
    // An edition without files closes on the same line as {}; otherwise the brace gets a line of
    // its own.
    out += edition->IsEmpty() ? "}\n" : "\n      }\n";
    out += "    }";
  }
  out += MenuEditions.IsEmpty() ? "},\n" : "\n  },\n";
  out += "  \"Main Menu File\": " + quoted(MainFile ? MainFile->SegmentUID : QString()) + "\n";
  out += "}";
  return QByteArray::fromStdString(out);
}

// Needs a main file, whose Name gives the configuration its file name; without one it returns
// false and leaves ErrorText as it was.
bool TMatroskaLinking::WriteMenuConfig() {
  if (!MainFile)
    return false;
  QString error;
  // Folder is joined without a separator, so it must already end with one.
  const QString path = Folder + MainFile->Name + MenuConfigExtension;
  if (!WriteTextFile(path, MenuConfigText(), error)) {
    ErrorText = error;
    return false;
  }
  NoteOwnWrittenFile(path);
  return true;
}

// Rebuilds MenuEditions from the document against the entries now in Files, so the folder must
// have been read before. A document that does not parse leaves the present editions untouched.
// Success does not mean that an edition was found: the list may end up empty.
bool TMatroskaLinking::ApplyMenuConfig(const QByteArray &document) {
  TConfigValue root;
  if (!parseConfig(document, root, ErrorText))
    return false;
  MenuEditions.Clear();
  // Remembers the last file found, across editions too, so that a run of entries for one file
  // searches Files just once.
  const TMKFileData *lastHit = nullptr;
  QString lastKey;
  for (const auto &[name, value] : root.member("Menu Editions")->members) {
    if (value.kind != TConfigValue::Object)
      continue;
    auto edition = std::make_unique<TMenuEdition>();
    edition->Name = QString::fromStdString(name);
    // A hand-edited repeat outside 1..255 plays the edition once rather than never.
    const TConfigValue *repeat = value.member("Repeat");
    // A missing member, a string such as "3" or a float such as 2.0 also counts as 1.
    const int64_t count = repeat ? repeat->asInteger().value_or(1) : 1;
    edition->RepeatCount = count >= 1 && count <= 255 ? int(count) : 1;
    const TConfigValue *files = value.member("Edition Files");
    if (files && files->kind == TConfigValue::Object) {
      for (const auto &[uidText, entry] : files->members) {
        const QString uid = QString::fromStdString(uidText);
        TMKFileData *file = nullptr;
        if (lastHit && SameSegmentUID(lastKey, uid)) {
          // The pointer came from the non-const entries of Files, so the cast only gives back what
          // was there.
          file = const_cast<TMKFileData *>(lastHit);
        } else {
          for (TMKFileData *candidate : Files)
            if (SameSegmentUID(candidate->SegmentUID, uid)) {
              file = candidate;
              break;
            }
          if (file) {
            lastHit = file;
            lastKey = uid;
          }
        }
        // A segment UID that no entry of Files carries is skipped, and the rest of the edition is
        // still read.
        if (!file)
          continue;
        const TConfigValue *index =
            entry.kind == TConfigValue::Object ? entry.member("File Edition Index") : nullptr;
        // Without a whole number the entry is dropped. A file with no editions still accepts index
        // 0, because the limit below is at least 1.
        const std::optional<int64_t> editionIndex = index ? index->asInteger() : std::nullopt;
        // An edition the file does not have can build no chapters: such an entry is left out.
        if (!editionIndex || *editionIndex < 0 || *editionIndex >= std::max(file->EditionCount(), 1))
          continue;
        edition->AddFile(file, int(*editionIndex));
      }
    }
    // An edition left without a usable file is not added.
    if (!edition->IsEmpty())
      MenuEditions.Add(std::move(edition));
  }
  const TConfigValue *defaultIndex = root.member("Default Edition Index");
  const int64_t index = defaultIndex ? defaultIndex->asInteger().value_or(0) : 0;
  // Checked against the editions kept: with two of them, a stored 2 becomes 0.
  DefaultEditionIndex = index >= 0 && index < MenuEditions.Count() ? int(index) : 0;
  return true;
}

// Takes the document from a configuration file or from an attachment of the file at path, then
// reads the folder around it, sets the main file aside and applies the document to the remaining
// files.
bool TMatroskaLinking::ReadMenuConfig(const QString &path) {
  ErrorText.clear();
  QByteArray document;
  uint64_t uid = 0;
  const QFileInfo info(path);
  if (path.endsWith(MenuConfigExtension, Qt::CaseSensitive)) {
    // Tested before reading, so that an oversized file is never loaded into memory.
    if (info.size() > kMaxMenuConfigBytes) {
      ErrorText = GetDlgText(Dlg::TooLargeForMenuConfig).arg(path);
      return false;
    }
    QString error;
    const QString text = ReadTextFile(path, error);
    if (!error.isEmpty()) {
      ErrorText = error;
      return false;
    }
    document = text.toUtf8();
  } else if (!findConfigAttachment(path, uid, &document)) {
    if (ErrorText.isEmpty())
      ErrorText = GetDlgText(Dlg::HoldsNoMenuConfig).arg(path);
    return false;
  }
  // Stays 0 for a configuration file, which has no attachment.
  AttachmentEdit.UID = uid;
  TConfigValue root;
  // Parsed before the folder is read, so that a bad document fails early. This tree serves only to
  // find the main file; ApplyMenuConfig parses the document again.
  if (document.isEmpty() || !parseConfig(document, root, ErrorText)) {
    if (ErrorText.isEmpty())
      ErrorText = GetDlgText(Dlg::HoldsNoMenuConfig).arg(path);
    return false;
  }
  if (!ReadFolder(info.absolutePath(), true))
    return false;
  const TConfigValue *main = root.member("Main Menu File");
  const QString mainUID =
      main && main->kind == TConfigValue::String ? QString::fromStdString(main->text) : QString();
  for (int i = 0; i < Files.Count(); ++i) {
    if (!SameSegmentUID(Files[i]->SegmentUID, mainUID))
      continue;
    // The main file leaves Files, so entries of the document can no longer match it. The list is
    // shorter from here on, and the loop must end with this hit.
    MainFile = Files.Extract(i);
    MainFile->Name = MainFile->BaseName();
    uint64_t found = 0;
    // Asks just for the UID, hence the null document. An attachment in the main file takes
    // precedence over the one the document came from.
    if (findConfigAttachment(MainFile->Path, found, nullptr))
      AttachmentEdit.UID = found;
    break;
  }
  return ApplyMenuConfig(document);
}

}  // namespace quillon
