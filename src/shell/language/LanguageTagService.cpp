/*
 * Holds the state of the language-tag service and lets the rest of the program ask for a tag, set
 * options and get display texts without knowing the dialog's class. Options live in the stored
 * settings or in one state object; setters that affect the dialog write the value first and notify
 * it afterwards, if it exists. The dialog is made on first use and reused until the service is
 * reset or its object destroyed. Favourite codes are resolved to table rows when they are set, and
 * translations are replaced as a whole.
 */
#include "shell/language/LanguageTagService.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/PoFile.h"
#include "headless/texts/TextCatalogue.h"
#include "services/language/LanguageTagSettings.h"
#include "services/settings/SettingsValues.h"
#include "shell/language/LanguageNames.h"

namespace quillon {

namespace {

// The options that are not stored, the dialog's working lists and the dialog itself.
struct ServiceState {
  bool IETFOldCodes = false;
  int NormalizationOnce = 0;
  QString lastResult;  // kept when the dialog is freed, so a late reader still gets it
  QList<const TLanguage *> languageRows;
  QList<const TRegion *> regionRows;
  QHash<QString, QString> translationByName;     // identifier (lower case) -> text
  QHash<QString, QString> translationByEnglish;  // English text -> text
  // Owned here; null before the first showing and again after a reset.
  std::unique_ptr<TLanguageTagDialogView> dialog;
};

ServiceState &state() {
  // Made on the first call, so it does not depend on the order in which statics of other files are
  // initialized.
  static ServiceState instance;
  return instance;
}

// The module name under which the .po file names these texts ("bcp_47_rs.rsundetermined").
const QString &catalogueModule() {
  static const QString name = QStringLiteral("bcp_47_rs");
  return name;
}

void notifyDialog(TBcp47Change change) {
  if (state().dialog)
    state().dialog->Changed(change);
}

// Stores a Boolean option and refreshes the dialog when it changed.
void setOption(bool &option, bool value, TBcp47Change change) {
  // An unchanged value ends here and spares the dialog a needless refresh.
  if (option == value)
    return;
  option = value;
  notifyDialog(change);
}

void refreshLanguageRows() {
  QList<const TLanguage *> &rows = state().languageRows;
  rows.clear();
  // A code without a table row is skipped but stays in the settings, so the row list can be
  // shorter than the code list and their positions need not match.
  for (const QString &code : LanguageTagSettings().LanguageFavs) {
    if (const TLanguage *row = FindISO639Language(code))
      rows.append(row);
  }
}

void refreshRegionRows() {
  QList<const TRegion *> &rows = state().regionRows;
  rows.clear();
  for (const QString &code : LanguageTagSettings().RegionFavs) {
    if (const TRegion *row = FindRegion(code))
      rows.append(row);
  }
}

TLanguageTagDialogView &dialog() {
  ServiceState &current = state();
  if (!current.dialog) {
    // The view is stored before the translation runs: TranslateBCP47Form looks for it in the state
    // and would otherwise load the texts but leave the new dialog untranslated.
    current.dialog = CreateBCP47Dialog();
    TranslateBCP47Form();
  }
  return *current.dialog;
}

void loadTranslations(const QString &language) {
  ServiceState &current = state();
  // Emptied before anything can fail, so that no text of the previous language survives a missing
  // file.
  current.translationByName.clear();
  current.translationByEnglish.clear();
  // For the language "de" the file is "bcp_47_rs.de.po" in the translation folder.
  const QString path =
      QDir(TranslationFolder()).filePath(QStringLiteral("%1.%2.po").arg(catalogueModule(), language));
  PoFile file;
  QString errorText;
  // A missing or unreadable file leaves the texts English, as the main catalogue does.
  if (language.isEmpty() || !QFileInfo::exists(path) || !ReadPoFile(path, file, errorText)) {
    SetBcp47Translations({});
    return;
  }
  const QString prefix = catalogueModule() + QLatin1Char('.');
  for (const PoEntry &entry : file.entries) {
    if (!entry.isTranslated())
      continue;
    // The identifier can stand in the references or in the context, so both are tried.
    // "bcp_47_rs.rsundetermined" is stored as "rsundetermined"; names of other modules are passed
    // over, and the first entry for a name wins.
    QStringList names = entry.references;
    if (!entry.context.isEmpty())
      names.append(entry.context);
    for (const QString &name : std::as_const(names)) {
      const QString key = name.toLower();
      if (key.startsWith(prefix) && !current.translationByName.contains(key.mid(prefix.size())))
        current.translationByName.insert(key.mid(prefix.size()), entry.msgstr);
    }
    // The fallback for texts not found by identifier. When several entries share an English text,
    // the first translated one counts.
    if (!current.translationByEnglish.contains(entry.msgid))
      current.translationByEnglish.insert(entry.msgid, entry.msgstr);
  }
  QHash<QString, QString> parserTexts;
  for (Bcp47Text id : Bcp47Texts()) {
    const QString name = Bcp47TextName(id);
    // Must run after both maps are filled, because Bcp47DialogText searches them. A text without a
    // translation is passed on in English, so each identifier gets a value.
    parserTexts.insert(name, Bcp47DialogText(name, Bcp47EnglishText(id)));
  }
  SetBcp47Translations(parserTexts);
}

}  // namespace

// ---- The object

TqN_BCP47::TqN_BCP47() {
  // Starts from the defaults, so settings loaded before this object is made are lost.
  ResetLanguageTagService();
}

TqN_BCP47::~TqN_BCP47() {
  // The state object is static and lives until the program exits, but a widget has to be destroyed
  // while the application object still exists.
  state().dialog.reset();
}

void ResetLanguageTagService() {
  ServiceState &current = state();
  // The dialog goes first, so it does not see the half-reset state that follows.
  current.dialog.reset();
  current.IETFOldCodes = false;
  current.NormalizationOnce = 0;
  current.lastResult.clear();
  current.translationByName.clear();
  current.translationByEnglish.clear();
  SetBcp47Translations({});
  LanguageTagSettings() = TLanguageTagSettings{};
  // The row lists are derived from the favourite codes and have to be rebuilt once the settings
  // are back at their defaults.
  refreshLanguageRows();
  refreshRegionRows();
}

// ---- Asking the user for a tag

void ShowBCP47Dialog(const QString &startTag) {
  TLanguageTagDialogView &view = dialog();
  view.ShowWithTag(startTag);
  // The result is read as soon as ShowWithTag returns, so a view must not return from it before
  // the user's choice is final.
  state().lastResult = view.Result();
}

QString GetBCP47DialogResult() {
  return state().dialog ? state().dialog->Result() : state().lastResult;
}

const TLanguage *PickLanguageFromDialog() {
  ShowBCP47Dialog(QString());
  const QString tag = GetBCP47DialogResult();
  if (tag.isEmpty())
    return nullptr;
  const auto parsed = ParseLanguageTag(tag);
  // Null has three causes: an empty result, an invalid tag, or a valid tag without a language row.
  return parsed->Valid ? parsed->LanguageRow : nullptr;
}

void TranslateBCP47Form() {
  const QString language = InterfaceLanguage();
  // The maps are reloaded before the dialog is told, so that it finds the new texts when it
  // captions itself again.
  loadTranslations(language);
  if (state().dialog)
    state().dialog->Translate(language);
}

QString Bcp47DialogText(const QString &name, const QString &english) {
  const ServiceState &current = state();
  // The identifier goes first because two texts can share their English wording and still need
  // different translations. It is lower-cased to match the stored keys; if both maps fail, the
  // English text comes back.
  const auto named = current.translationByName.constFind(name.toLower());
  if (named != current.translationByName.cend())
    return *named;
  return current.translationByEnglish.value(english, english);
}

int GetBCP47FormTop() {
  // A living dialog knows its current place, which the stored value may not reflect yet. The other
  // three bounds getters work the same way.
  return state().dialog ? state().dialog->Bounds().y() : LanguageTagSettings().FormTop;
}

int GetBCP47FormLeft() {
  return state().dialog ? state().dialog->Bounds().x() : LanguageTagSettings().FormLeft;
}

int GetBCP47FormHeight() {
  return state().dialog ? state().dialog->Bounds().height() : LanguageTagSettings().FormHeight;
}

int GetBCP47FormWidth() {
  return state().dialog ? state().dialog->Bounds().width() : LanguageTagSettings().FormWidth;
}

TLanguageTagDialogView *BCP47Dialog() {
  // The service keeps ownership, and a reset destroys the dialog, so the pointer should not be
  // stored.
  return state().dialog.get();
}

// ---- Options

void SetCodesAtFirstPlace(bool value) {
  setOption(LanguageTagSettings().CodesAtFirstPlace, value, TBcp47Change::CodesAtFirstPlace);
}

bool GetCodesAtFirstPlace() {
  return LanguageTagSettings().CodesAtFirstPlace;
}

void SetIETFOldCodes(bool value) {
  // Kept in the state instead of the settings, so it begins as false with each new service object.
  setOption(state().IETFOldCodes, value, TBcp47Change::IETFOldCodes);
}

bool GetIETFOldCodes() {
  return state().IETFOldCodes;
}

void SetLanguagesOftenOnly(bool value) {
  setOption(LanguageTagSettings().LanguagesOftenOnly, value, TBcp47Change::LanguagesOftenOnly);
}

bool GetLanguagesOftenOnly() {
  return LanguageTagSettings().LanguagesOftenOnly;
}

void SetUseISO639_3_and_5(bool value) {
  setOption(LanguageTagSettings().Use_ISO639_3_and_5, value, TBcp47Change::UseISO639_3_and_5);
}

bool GetUseISO639_3_and_5() {
  return LanguageTagSettings().Use_ISO639_3_and_5;
}

void SetRegionsOftenOnly(bool value) {
  setOption(LanguageTagSettings().RegionsOftenOnly, value, TBcp47Change::RegionsOftenOnly);
}

bool GetRegionsOftenOnly() {
  return LanguageTagSettings().RegionsOftenOnly;
}

void SetNormalizationAuto(int value) {
  // A value no menu item stands for would leave the menu without a checked item while OK
  // returns the plain tag: it is the plain tag, 0.
  if (value < 0 || value > 2)
    value = 0;
  int &option = LanguageTagSettings().NormalizationAuto;
  if (option == value)
    return;
  option = value;
  notifyDialog(TBcp47Change::NormalizationAuto);
}

int GetNormalizationAuto() {
  return LanguageTagSettings().NormalizationAuto;
}

void SetNormalizationOnce(int value) {
  state().NormalizationOnce = value;
}

int GetNormalizationOnce() {
  return state().NormalizationOnce;
}

QString NormalizedDialogResult(int once, int automatic, const QString &tag, const QString &canonical,
                               const QString &extLang) {
  // A one-time choice other than 0 overrides the automatic one. Once 2 with automatic 1 gives
  // extLang, once 0 with automatic 1 gives canonical, and a choice other than 1 or 2 gives the
  // plain tag.
  const int choice = once != 0 ? once : automatic;
  if (choice == 1)
    return canonical;
  if (choice == 2)
    return extLang;
  return tag;
}

// ---- Favourites

QStringList &LangIETFFavs() {
  // This is the stored list itself: a change through the reference alters the settings without
  // notifying the dialog.
  return LanguageTagSettings().LangIETFFavs;
}

bool IsLangIETFFavorite(const QString &tag) {
  return LangIETFFavs().contains(tag, Qt::CaseInsensitive);
}

void SetLanguageFavs(const QString &commaText) {
  // A lone comma keeps the stored codes and just resolves them again, which suits a caller that
  // has filled the settings list directly.
  if (commaText != QLatin1String(","))
    LanguageTagSettings().LanguageFavs = CommaTextToList(commaText);
  refreshLanguageRows();
  notifyDialog(TBcp47Change::LanguageFavs);
}

void SetRegionFavs(const QString &commaText) {
  if (commaText != QLatin1String(","))
    LanguageTagSettings().RegionFavs = CommaTextToList(commaText);
  // The rows must be new before the notice goes out, since FavouriteRegionRows hands out this
  // list.
  refreshRegionRows();
  notifyDialog(TBcp47Change::RegionFavs);
}

const QStringList &LanguageFavs() {
  return LanguageTagSettings().LanguageFavs;
}

const QStringList &RegionFavs() {
  return LanguageTagSettings().RegionFavs;
}

const QList<const TLanguage *> &FavouriteLanguageRows() {
  // A reference to the live list: SetLanguageFavs and a reset change its contents, so copy it to
  // keep it.
  return state().languageRows;
}

const QList<const TRegion *> &FavouriteRegionRows() {
  return state().regionRows;
}

// ---- Display texts

QString LanguageTagDisplayText(const QString &tag) {
  // The tag "de" with the name "German" gives "de German" or "German (de)". The tag is shown as it
  // was passed in, and an invalid one gives an empty text.
  const auto parsed = ParseLanguageTag(tag);
  if (!parsed->Valid)
    return {};
  QString name;
  if (parsed->GrandfatheredRow)
    name = QString::fromUtf8(parsed->GrandfatheredRow->Name);
  else if (parsed->LanguageRow)
    name = InterfaceLanguageName(parsed->LanguageRow);
  else
    name = GetCmpText(Cmp::PrivateUse);
  return GetCodesAtFirstPlace() ? tag + QLatin1Char(' ') + name
                                : name + QStringLiteral(" (") + tag + QLatin1Char(')');
}

QString LanguageCodeDisplayText(const QString &code, bool subtagOnly) {
  // An unknown code is returned unchanged, so there is still something to display.
  const TLanguage *row = FindISO639Language(code);
  return row ? LanguageDisplayText(row, GetCodesAtFirstPlace(), subtagOnly, InterfaceLanguageName(row))
             : code;
}

QString LanguageNameOf(const QString &text, bool isTag) {
  const TLanguage *row = nullptr;
  if (isTag) {
    const auto parsed = ParseLanguageTag(text);
    if (parsed->Valid)
      row = parsed->LanguageRow;
  } else {
    row = FindISO639Language(text);
  }
  // Takes the name from the table, not the InterfaceLanguageName that the display texts use. No
  // matching row gives an empty string.
  return row ? QString::fromUtf8(row->Name) : QString();
}

}  // namespace quillon
