/*
 * Switches the interface language by rebuilding the three text catalogues from one .po file.
 * SetLanguage settles the language code, TranslateCatalogues obtains the parsed file, and
 * ApplyTranslation turns it into complete lists for the catalogue unit; Qt's own texts and the
 * recaption handler follow in that order. One LanguageState carries the choice between calls. A
 * file read ahead by PrefetchTranslation waits there as a future, and the next TranslateCatalogues
 * uses it up whether or not it fits.
 */
#include "headless/texts/LanguageSwitch.h"

#include "headless/texts/TextCatalogue.h"
#include "headless/texts/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <future>
#include <optional>

namespace quillon {

namespace {

// A translation file read ahead on a thread of its own.
struct TPrefetchedFile {
  QString path;
  bool read = false;
  PoFile file;
  QString errorText;
};

struct LanguageState {
  QString interfaceLanguage;
  std::future<TPrefetchedFile> prefetched;
  QString translationFolder;  // empty: "languages" under the program folder
  std::function<void()> recaption;
};

// Built on first use and shared by the functions below without a lock. The read-ahead thread
// therefore works with a folder captured beforehand instead of reading it from here.
LanguageState &state() {
  static LanguageState instance;
  return instance;
}

// Identifiers are compared without regard to case: translation tools keep them as written,
// and some tools write module names in upper case.
QString identifierKey(const QString &name) {
  return name.toLower();
}

// The translations of a .po file, looked up by text name and by English text. The first
// translated entry for a name or text wins.
struct TranslationIndex {
  QHash<QString, QString> byName;
  QHash<QString, QString> byEnglish;

  explicit TranslationIndex(const PoFile &file) {
    // Lower-cased like the keys it is compared with. The reference "QN_RS.rsCmp1" is stored as
    // "rscmp1", the form ApplyTranslation asks for; names without the module prefix are passed
    // over.
    const QString modulePrefix = identifierKey(QLatin1String(TextModuleName) + QLatin1Char('.'));
    for (const PoEntry &entry : file.entries) {
      if (!entry.isTranslated())
        continue;
      QStringList names = entry.references;
      if (!entry.context.isEmpty())
        names.append(entry.context);
      for (const QString &name : std::as_const(names)) {
        const QString key = identifierKey(name);
        if (key.startsWith(modulePrefix) && !byName.contains(key.mid(modulePrefix.size())))
          byName.insert(key.mid(modulePrefix.size()), entry.msgstr);
      }
      if (!byEnglish.contains(entry.msgid))
        byEnglish.insert(entry.msgid, entry.msgstr);
    }
  }
};

QString translationFileIn(const QString &folder, const QString &language) {
  return QDir(folder).filePath(QStringLiteral("Quillon.%1.po").arg(language));
}

// The file read ahead, once its reading has ended; nothing when none was started.
std::optional<TPrefetchedFile> takePrefetched() {
  std::future<TPrefetchedFile> &prefetched = state().prefetched;
  if (!prefetched.valid())
    return std::nullopt;
  // get() blocks until the thread's work ends and leaves the future invalid, so a second call
  // finds nothing. An exception thrown by that work comes out here.
  return prefetched.get();
}

}  // namespace

QString InterfaceLanguage() {
  return state().interfaceLanguage;
}

QString LanguageOfWord(const QString &word) {
  static const QHash<QString, QString> languages = {
      {QStringLiteral("ita"), QStringLiteral("it")},     {QStringLiteral("it"), QStringLiteral("it")},
      {QStringLiteral("ger_def"), QStringLiteral("de")}, {QStringLiteral("ger"), QStringLiteral("de")},
      {QStringLiteral("deu"), QStringLiteral("de")},     {QStringLiteral("de"), QStringLiteral("de")},
  };
  return languages.value(word, QStringLiteral("en"));
}

bool SetLanguage(const QString &word, QString *errorText) {
  LanguageState &current = state();
  // The word is compared before it is mapped: with "de" current, "de" returns at once, while "deu"
  // goes through the whole switch again. An empty word equals the start value, so the first call
  // must not return early.
  if (word == current.interfaceLanguage) {
    if (!current.interfaceLanguage.isEmpty())
      return true;
    current.interfaceLanguage = QStringLiteral("en");
  } else {
    current.interfaceLanguage = LanguageOfWord(word);
  }
  const bool translated = TranslateCatalogues(errorText);
  InstallToolkitTranslation(current.interfaceLanguage);
  // Runs even after a failed translation, because the language has already changed by then.
  if (current.recaption)
    current.recaption();
  return translated;
}

bool TranslateCatalogues(QString *errorText) {
  const QString path = TranslationFilePath(state().interfaceLanguage);
  // Taken before the file check, so that a call that finds no file also empties the future and
  // leaves no outdated result for a later one.
  std::optional<TPrefetchedFile> early = takePrefetched();
  if (!QFileInfo::exists(path)) {
    // Without a file the language is English: never leave the previous language's texts
    // on screen under the new language's name.
    ResetTextsToEnglish();
    return true;
  }
  PoFile file;
  QString reason;
  bool read = false;
  // The path holds both folder and language, so a change of either since the prefetch leads to a
  // fresh read.
  if (early && early->path == path) {
    file = std::move(early->file);
    reason = early->errorText;
    read = early->read;
  } else {
    read = ReadPoFile(path, file, reason);
  }
  if (!read) {
    if (errorText)
      *errorText = reason;
    return false;
  }
  ApplyTranslation(file);
  return true;
}

void ApplyTranslation(const PoFile &file) {
  const TranslationIndex index(file);
  for (TextCatalogue catalogue : {TextCatalogue::Cmp, TextCatalogue::Dlg, TextCatalogue::Hlp}) {
    const int size = CatalogueSize(catalogue);
    QStringList texts;
    texts.reserve(size);
    for (int n = 1; n <= size; ++n) {
      // The fallback is the built-in English, not the current text: going from German to Italian
      // would otherwise leave German wherever the Italian file has a gap.
      const QString english = EnglishText(catalogue, n);
      const auto named = index.byName.constFind(identifierKey(TextIdentifier(catalogue, n)));
      if (named != index.byName.cend())
        texts.append(*named);
      else
        texts.append(index.byEnglish.value(english, english));
    }
    ReplaceCatalogueTexts(catalogue, texts);
  }
}

QString TranslationFolder() {
  const QString &folder = state().translationFolder;
  if (!folder.isEmpty())
    return folder;
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("languages"));
}

void SetTranslationFolder(const QString &folder) {
  state().translationFolder = folder;
}

QString TranslationFilePath(const QString &language) {
  return translationFileIn(TranslationFolder(), language);
}

void SetRecaptionHandler(std::function<void()> handler) {
  state().recaption = std::move(handler);
}

void PrefetchTranslation(std::function<QString()> languageWord) {
  (void)takePrefetched();
  const QString folder = TranslationFolder();
  // The async policy forces a separate thread; the default policy could put the work off until
  // get().
  state().prefetched = std::async(std::launch::async, [folder, languageWord = std::move(languageWord)] {
    TPrefetchedFile prefetched;
    // Without a function the word is empty, which selects "en".
    const QString language = LanguageOfWord(languageWord ? languageWord() : QString());
    prefetched.path = translationFileIn(folder, language);
    if (QFileInfo::exists(prefetched.path))
      prefetched.read = ReadPoFile(prefetched.path, prefetched.file, prefetched.errorText);
    return prefetched;
  });
}

void ResetLanguageState() {
  (void)takePrefetched();
  // Empty again, so the next SetLanguage does a full switch whatever its word. The translation
  // folder and the recaption handler are kept.
  state().interfaceLanguage.clear();
  ResetTextsToEnglish();
  InstallToolkitTranslation({});
}

}  // namespace quillon
