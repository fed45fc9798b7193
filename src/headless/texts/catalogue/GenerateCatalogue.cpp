// Build-time generator of the interface text tables.
//
// Reads catalogue/Texts.tsv (one line per text: identifier, name and English text, separated by
// tabs) and writes
//   1. a C++ source with the three English tables (captions, messages, help texts),
//   2. the translation template Quillon.pot,
//   3. the English catalogue Quillon.en.po,
//   4. a header with the names of the texts (enum classes Cmp, Dlg and Hlp, whose values are
//      the numbers), so that code asks for GetDlgText(Dlg::UnsavedChanges), not for a number,
//   5. a header with the caption names in byte order, for caption patterns such as "{Chapter} 2".
// The tab-separated file is the one place where the English texts live; everything else is
// derived from it. The generator refuses a file whose identifiers are not numbered 1..N in
// order, so that a slip in editing cannot shift every later number, and a row without a name
// or with a name that is not a C++ identifier starting with a capital letter or that is already
// taken in its catalogue. The names never reach the .po files: translations stay keyed by number.
//
// Usage: GenerateCatalogue <Texts.tsv> <out.cpp> <out.pot> <out.en.po> <names.h> <caption-index.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Catalogue {
  std::string prefix;     // identifier prefix, e.g. "rscmp"
  std::string tableName;  // name of the generated C++ table
  std::string countName;  // constant that holds the expected size
  std::string enumName;   // enum class of the names, e.g. "Cmp"
  std::vector<std::string> texts;
  std::vector<std::string> names;  // names[i] belongs to texts[i]
};

const char *const ModuleName = "qn_rs";

bool fail(const std::string &message) {
  std::cerr << "GenerateCatalogue: " << message << '\n';
  return false;
}

bool startsWith(const std::string &text, const std::string &prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Parses "<prefix><number>"; returns 0 when the identifier does not have that shape.
// A name is a C++ identifier that starts with a capital letter, so it can never be a keyword.
bool isValidName(const std::string &name) {
  if (name.empty() || name[0] < 'A' || name[0] > 'Z')
    return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

int numberOf(const std::string &identifier, const std::string &prefix) {
  if (!startsWith(identifier, prefix) || identifier.size() == prefix.size() ||
      identifier.size() > prefix.size() + 6)
    return 0;
  int number = 0;
  for (size_t i = prefix.size(); i < identifier.size(); ++i) {
    const char c = identifier[i];
    if (c < '0' || c > '9')
      return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

bool readTable(const std::string &path, std::vector<Catalogue> &catalogues) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return fail("cannot open " + path);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
    if (!line.empty() && line.back() == '\r')
      return fail(where + "carriage return in the text table (keep LF line ends)");
    if (line.empty())
      continue;
    const size_t tab = line.find('\t');
    const size_t secondTab = tab == std::string::npos ? tab : line.find('\t', tab + 1);
    if (secondTab == std::string::npos)
      return fail(where + "expected identifier, name and text separated by tabs");
    const std::string identifier = line.substr(0, tab);
    const std::string name = line.substr(tab + 1, secondTab - tab - 1);
    const std::string text = line.substr(secondTab + 1);
    if (text.find('\t') != std::string::npos)
      return fail(where + "a text must not hold a tab");
    if (!isValidName(name))
      return fail(where + "\"" + name + "\" is not a name (letters, digits and _, first a capital letter)");
    bool placed = false;
    for (Catalogue &catalogue : catalogues) {
      const int number = numberOf(identifier, catalogue.prefix);
      if (number == 0)
        continue;
      if (number != static_cast<int>(catalogue.texts.size()) + 1)
        return fail(where + identifier + " is out of order (expected " + catalogue.prefix +
                    std::to_string(catalogue.texts.size() + 1) + ")");
      for (size_t i = 0; i < catalogue.names.size(); ++i)
        if (catalogue.names[i] == name)
          return fail(where + "the name " + name + " is already given to " + catalogue.prefix +
                      std::to_string(i + 1));
      catalogue.texts.push_back(text);
      catalogue.names.push_back(name);
      placed = true;
      break;
    }
    if (!placed)
      return fail(where + "unknown identifier " + identifier);
  }
  return true;
}

// A C++ string literal that holds exactly the bytes of `text`. Octal escapes have at most
// three digits, so a following digit can never be swallowed.
std::string cppLiteral(const std::string &text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F && c != '?') {
      out += static_cast<char>(c);
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", c);
      out += escape;
    }
  }
  return out + "\"";
}

// A .po string: backslash and double quote escaped; the texts hold no line breaks or tabs.
std::string poLiteral(const std::string &text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string cppSource(const std::vector<Catalogue> &catalogues) {
  std::ostringstream out;
  out << "// Generated from catalogue/Texts.tsv at build time. Do not edit.\n"
      << "#include \"headless/texts/TextCatalogueTables.h\"\n\n"
      << "namespace quillon::text_tables {\n";
  for (const Catalogue &catalogue : catalogues) {
    out << "\nstatic_assert(" << catalogue.texts.size() << " == " << catalogue.countName << ", \""
        << catalogue.prefix << ": wrong number of texts\");\n";
    out << "const std::array<std::string_view, " << catalogue.countName << "> " << catalogue.tableName
        << " = {{\n";
    for (const std::string &text : catalogue.texts) out << "    " << cppLiteral(text) << ",\n";
    out << "}};\n";
  }
  out << "\n}  // namespace quillon::text_tables\n";
  return out.str();
}

std::string namesHeader(const std::vector<Catalogue> &catalogues) {
  std::ostringstream out;
  out << "// Generated from catalogue/Texts.tsv at build time. Do not edit.\n"
      << "// The names of the interface texts: each value is the text's number in its catalogue,\n"
      << "// and each catalogue has its own type, so that a message name cannot ask for a caption.\n"
      << "#pragma once\n\n"
      << "namespace quillon {\n";
  for (const Catalogue &catalogue : catalogues) {
    out << "\n// " << catalogue.prefix << "1.." << catalogue.prefix << catalogue.texts.size() << "\n"
        << "enum class " << catalogue.enumName << " : int {\n";
    for (size_t i = 0; i < catalogue.names.size(); ++i)
      out << "  " << catalogue.names[i] << " = " << i + 1 << ",\n";
    out << "};\n";
  }
  out << "\n}  // namespace quillon\n";
  return out.str();
}

// The caption names sorted by their bytes, for a binary search by name.
std::string captionIndexHeader(const Catalogue &captions) {
  std::vector<size_t> order(captions.names.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return captions.names[a] < captions.names[b]; });
  std::ostringstream out;
  out << "// Generated from catalogue/Texts.tsv at build time. Do not edit.\n"
      << "#pragma once\n\n"
      << "#include \"headless/texts/TextNames.h\"\n\n"
      << "#include <array>\n"
      << "#include <string_view>\n\n"
      << "namespace quillon::text_tables {\n\n"
      << "struct CaptionName {\n"
      << "  std::string_view name;\n"
      << "  " << captions.enumName << " caption;\n"
      << "};\n\n"
      << "inline constexpr std::array<CaptionName, " << order.size() << "> CaptionsByName = {{\n";
  for (size_t i : order)
    out << "    {\"" << captions.names[i] << "\", " << captions.enumName << "::" << captions.names[i]
        << "},\n";
  out << "}};\n\n"
      << "}  // namespace quillon::text_tables\n";
  return out.str();
}

const char *const PoHeader =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Project-Id-Version: Quillon\\n\"\n"
    "\"MIME-Version: 1.0\\n\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Content-Transfer-Encoding: 8bit\\n\"\n";

// Every text is named twice, by a reference comment and by its context, so that both kinds
// of translation tools keep the identifier; the context also keeps equal English texts apart.
std::string poFile(const std::vector<Catalogue> &catalogues, const std::string &firstComment,
                   const std::string &languageLine, bool englishTranslation) {
  std::ostringstream out;
  out << firstComment << PoHeader << languageLine;
  for (const Catalogue &catalogue : catalogues) {
    for (size_t i = 0; i < catalogue.texts.size(); ++i) {
      const std::string name = std::string(ModuleName) + "." + catalogue.prefix + std::to_string(i + 1);
      const std::string &text = catalogue.texts[i];
      out << "\n#: " << name << "\n"
          << "msgctxt " << poLiteral(name) << "\n"
          << "msgid " << poLiteral(text) << "\n"
          << "msgstr " << (englishTranslation ? poLiteral(text) : std::string("\"\"")) << "\n";
    }
  }
  return out.str();
}

bool writeFile(const std::string &path, const std::string &content) {
  // Unchanged output keeps its time stamp, so nothing downstream rebuilds needlessly.
  {
    std::ifstream old(path, std::ios::binary);
    if (old) {
      std::ostringstream existing;
      existing << old.rdbuf();
      if (existing.str() == content)
        return true;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  out.close();
  if (!out)
    return fail("cannot write " + path);
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 7) {
    std::cerr << "usage: GenerateCatalogue <Texts.tsv> <out.cpp> <out.pot> <out.en.po> <names.h> "
                 "<caption-index.h>\n";
    return 2;
  }
  std::vector<Catalogue> catalogues = {
      {"rscmp", "EnglishCmp", "CmpTextCount", "Cmp", {}, {}},
      {"rsdlg", "EnglishDlg", "DlgTextCount", "Dlg", {}, {}},
      {"rshlp", "EnglishHlp", "HlpTextCount", "Hlp", {}, {}},
  };
  if (!readTable(argv[1], catalogues))
    return 1;
  const bool written =
      writeFile(argv[2], cppSource(catalogues)) &&
      writeFile(argv[3], poFile(catalogues, "# Translation template of the Quillon interface texts.\n",
                                "\"Language: \\n\"\n", false)) &&
      writeFile(argv[4], poFile(catalogues, "# English interface texts of Quillon.\n",
                                "\"Language: en\\n\"\n", true)) &&
      writeFile(argv[5], namesHeader(catalogues)) && writeFile(argv[6], captionIndexHeader(catalogues[0]));
  return written ? 0 : 1;
}
