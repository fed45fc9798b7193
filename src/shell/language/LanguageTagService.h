// The language-tag service: the one place through which the program asks the user for a
// language tag, keeps the favourite tags, languages and regions, holds the options of the
// language-tag dialog and gives language boxes their display texts. It has no widgets of its
// own: the dialog (LanguageTagDialog) implements TLanguageTagDialogView and is made on its first
// showing; the language boxes of the window are filled by LanguageBoxes.
//
// Asking for a tag:
//   ShowBCP47Dialog(startTag);                  // modal, through the dialog service
//   const QString tag = GetBCP47DialogResult(); // empty: cancelled
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

#include "model/language/LanguageTags.h"

namespace quillon {

// The one language-tag object. The application core makes it after the favourites and hotkey
// stores and frees it with them; making it puts the options and favourites at their start
// values, freeing it frees the dialog. Nothing is written.
class TqN_BCP47 {
public:
  TqN_BCP47();
  ~TqN_BCP47();
  TqN_BCP47(const TqN_BCP47 &) = delete;
  TqN_BCP47 &operator=(const TqN_BCP47 &) = delete;
};

// ---- Asking the user for a tag

// Shows the dialog modally with the start tag (may be empty) in its free input; makes the
// dialog on first use. Returns when it is closed.
void ShowBCP47Dialog(const QString &startTag);
// The tag chosen with OK in the last showing; empty when it was cancelled or never shown.
QString GetBCP47DialogResult();
// Shows the dialog without a start tag and returns the language of the chosen tag; nullptr when
// cancelled or when the tag has no language (grandfathered or private use only).
const TLanguage *PickLanguageFromDialog();
// Loads the translations of the language-tag texts ("languages/bcp_47_rs.<language>.po") for the
// interface language, the parser's messages among them, and re-captions an existing dialog.
void TranslateBCP47Form();
// A text of the dialog in the loaded translation: by identifier, else by English text, else
// the English text.
QString Bcp47DialogText(const QString &name, const QString &english);

// The dialog's bounds: the open dialog's current ones when it exists, else the stored ones.
int GetBCP47FormTop();
int GetBCP47FormLeft();
int GetBCP47FormHeight();
int GetBCP47FormWidth();

// ---- Options (each setter refreshes the dialog's lists that depend on the option)

void SetCodesAtFirstPlace(bool value);
bool GetCodesAtFirstPlace();
// Offer deprecated codes too; not stored, false at every start.
void SetIETFOldCodes(bool value);
bool GetIETFOldCodes();
void SetLanguagesOftenOnly(bool value);
bool GetLanguagesOftenOnly();
void SetUseISO639_3_and_5(bool value);
bool GetUseISO639_3_and_5();
void SetRegionsOftenOnly(bool value);
bool GetRegionsOftenOnly();
// 0 the tag as validated, 1 its canonical form, 2 its extended-language-subtags form; other
// values count as 0.
void SetNormalizationAuto(int value);
int GetNormalizationAuto();
// The same choice for the next OK only (the dialog's "once" items); every OK resets it.
void SetNormalizationOnce(int value);
int GetNormalizationOnce();

// What OK returns for the choices and the three forms of the validated tag.
QString NormalizedDialogResult(int once, int automatic, const QString &tag, const QString &canonical,
                               const QString &extLang);

// ---- Favourites

// The favourite tags, in their order; they fill the language boxes of the window.
QStringList &LangIETFFavs();
// Whether the favourite tags hold the tag (any case).
bool IsLangIETFFavorite(const QString &tag);
// Replace the favourite languages (regions) by a comma text; the text "," keeps the list and
// only refreshes the dialog.
void SetLanguageFavs(const QString &commaText);
void SetRegionFavs(const QString &commaText);
const QStringList &LanguageFavs();
const QStringList &RegionFavs();
// The favourites the dialog lists: those the tables know, in list order.
const QList<const TLanguage *> &FavouriteLanguageRows();
const QList<const TRegion *> &FavouriteRegionRows();

// ---- Display texts

// "German (de-CH)", or "de-CH German" with the codes first; the tag as given; empty for an
// invalid tag. A tag without a language is named after its grandfathered row or "Private use".
QString LanguageTagDisplayText(const QString &tag);
// The display text of the language of an ISO 639 code ("German (de,ger)", or with subtagOnly
// "German (de)"); the code itself when no language has it.
QString LanguageCodeDisplayText(const QString &code, bool subtagOnly);
// The English name of the language of a tag (isTag) or an ISO 639 code; empty when none.
QString LanguageNameOf(const QString &text, bool isTag);

// ---- The dialog as the service sees it

enum class TBcp47Change {
  CodesAtFirstPlace,
  IETFOldCodes,
  LanguagesOftenOnly,
  UseISO639_3_and_5,
  RegionsOftenOnly,
  NormalizationAuto,
  LanguageFavs,
  RegionFavs,
};

class TLanguageTagDialogView {
public:
  virtual ~TLanguageTagDialogView() = default;
  // Puts the start tag into the free input and shows the dialog modally.
  virtual void ShowWithTag(const QString &tag) = 0;
  // The tag chosen with OK in the last showing, else empty.
  virtual QString Result() const = 0;
  // The current bounds as they are stored: left/top of the frame, client width/height.
  virtual QRect Bounds() const = 0;
  virtual void Translate(const QString &language) = 0;
  // An option or favourite list changed: refill what depends on it.
  virtual void Changed(TBcp47Change change) = 0;
};

// Made by the dialog unit (LanguageTagDialog.cpp) with the stored bounds and the interface font.
std::unique_ptr<TLanguageTagDialogView> CreateBCP47Dialog();
// The dialog when it has been made, else nullptr.
TLanguageTagDialogView *BCP47Dialog();

// Back to the start: no dialog, options and favourites at their start values (for tests and
// for the service object).
void ResetLanguageTagService();

}  // namespace quillon
