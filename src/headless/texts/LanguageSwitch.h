// Choice of the interface language and translation of the text catalogues from the .po file
// "languages/Quillon.<language>.po" under the program folder.
#pragma once

#include "headless/texts/PoFile.h"

#include <QString>

#include <functional>

namespace quillon {

// The interface language: empty until the first SetLanguage, then "en", "de" or "it".
QString InterfaceLanguage();

// The language a language word selects: "ita"/"it" -> "it", "ger_def"/"ger"/"deu"/"de" -> "de",
// everything else (also "eng_def", "eng", "en" and the empty word) -> "en". Exact,
// case-sensitive comparisons.
QString LanguageOfWord(const QString &word);

// Selects the language of `word`, translates the catalogues and re-captions the windows.
// When `word` equals the current language (exactly) nothing happens, except for the very first
// call, which always selects and translates. Returns false with `errorText` when the language's
// translation file exists but cannot be used; the language is switched all the same and the
// windows are re-captioned, while the texts stay as they were.
bool SetLanguage(const QString &word, QString *errorText = nullptr);

// Translates every text of the module into InterfaceLanguage(). A missing translation file
// gives the English texts. Returns false with `errorText` when the file exists but cannot be
// used; the texts are then left as they are.
bool TranslateCatalogues(QString *errorText = nullptr);

// Reads the translation file of a language on a thread of its own while the caller goes on (a
// start builds its window meanwhile). `languageWord`, run on that thread too, gives the language
// word (see LanguageOfWord). The next TranslateCatalogues takes the file so read when it needs
// that very file, else reads its own; either way it waits for the reading to end first.
void PrefetchTranslation(std::function<QString()> languageWord);

// Sets every text from a parsed .po file: the translation of the entry that names the text's
// identifier (module + "." + identifier, in a reference comment or the msgctxt), else that of
// an entry whose msgid equals the English text, else the English text.
void ApplyTranslation(const PoFile &file);

// Full path of the translation file of a language, under the program folder.
QString TranslationFilePath(const QString &language);

// The folder that holds the translation files: "languages" in the program's folder. Tests
// point it elsewhere; an empty folder restores the default.
QString TranslationFolder();
void SetTranslationFolder(const QString &folder);

// Called by SetLanguage after the catalogues were translated, to set every language-dependent
// text of the windows again. The main window installs its re-captioning routine here; an
// empty function removes it.
void SetRecaptionHandler(std::function<void()> handler);

// Back to the start state: no language chosen, English texts. For tests.
void ResetLanguageState();

}  // namespace quillon
