// The stored options of the language-tag service and its dialog (section "BCP47" of the
// settings file): the dialog's place, the favourite tags, languages and regions, and how the
// language lists show their entries. They live for the whole program; the service
// (LanguageTagService.h) is the only one that changes them, so that an open dialog follows.
#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

struct TLanguageTagSettings {
  int FormLeft = 200;  // bounds of the language-tag dialog
  int FormTop = 200;
  int FormHeight = 510;
  int FormWidth = 600;
  bool CodesAtFirstPlace = false;  // language lists show the code before the name
  // Favourite tags: they fill the language boxes of the main window. Kept as stored.
  QStringList LangIETFFavs{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("it")};
  // Favourite languages and regions of the dialog's lists, as given (unknown codes included).
  QStringList LanguageFavs{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr"),
                           QStringLiteral("it"), QStringLiteral("es"), QStringLiteral("zh")};
  bool LanguagesOftenOnly = false;  // offer only the often used languages
  bool Use_ISO639_3_and_5 = false;  // offer ISO 639-3 and ISO 639-5 codes too
  QStringList RegionFavs{QStringLiteral("us"), QStringLiteral("de")};
  bool RegionsOftenOnly = false;
  int NormalizationAuto = 0;  // what OK returns: 0 the tag, 1 canonical form, 2 extlang form
};

// The options; read them freely, change them through the service's setters.
TLanguageTagSettings &LanguageTagSettings();

}  // namespace quillon
