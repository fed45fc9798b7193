// The interface texts of the program: three numbered catalogues (captions, messages, help
// texts) of the text module "qn_rs". Every text has an identifier ("rscmp1".."rscmp972",
// "rsdlg1".."rsdlg858", "rshlp1".."rshlp273"), a built-in English value and a current value
// that a translation replaces. Lookups always return the current value.
//
// Lookups may come from worker threads; a language switch (user-interface thread) replaces
// the values under a lock, so a reader sees either the old or the new text, never a torn one.
#pragma once

#include "headless/texts/TextCatalogueTables.h"
#include "headless/texts/TextNames.h"

#include <QString>
#include <QStringList>

namespace quillon {

// Name of the text module; a .po file names a text as module + "." + identifier.
inline constexpr char TextModuleName[] = "qn_rs";

enum class TextCatalogue { Cmp, Dlg, Hlp };

// Current value of a text by its name (generated from catalogue/Texts.tsv): GetDlgText(Dlg::Error).
// Each catalogue has its own name type, so a message name cannot ask for a caption.
QString GetCmpText(Cmp text);
QString GetDlgText(Dlg text);
QString GetHlpText(Hlp text);

// Current value of entry n (1-based), for numbers that come from data. A number outside the
// catalogue is a programming error: it asserts in debug builds and yields an empty text
// otherwise.
QString GetCmpText(int n);
QString GetDlgText(int n);
QString GetHlpText(int n);

// A name the settings hold that is still the English text of `caption` (the default written
// before the user chose a name of their own) reads as that caption in the interface language;
// any other text is the user's and stays as it is.
QString FollowLanguage(Cmp caption, const QString &stored);

// Help for the prefix mask of file names: the help texts from WildcardCharacterSourceFile to
// PrefixMask, each followed by CR LF, then MainPlayFileFullName.
QString PrefixMaskHelpText();

// Whole-module access for the translation step.
int CatalogueSize(TextCatalogue catalogue);
// Identifier of entry n, e.g. "rsdlg16".
QString TextIdentifier(TextCatalogue catalogue, int n);
// Built-in English value of entry n; empty outside the catalogue.
QString EnglishText(TextCatalogue catalogue, int n);

// Replaces the current values of a whole catalogue in one step. `texts` must hold exactly
// CatalogueSize(catalogue) values (element n - 1 for entry n); otherwise nothing changes.
// New messages also reach the model, whose texts for the user are messages of the same names
// (model/base/ModelTexts.h).
bool ReplaceCatalogueTexts(TextCatalogue catalogue, const QStringList &texts);
// Sets every text of the module back to its English value.
void ResetTextsToEnglish();

}  // namespace quillon
