/*
 * Holds the texts in two layers: constant English tables, and a current copy of each that starts
 * out English and is swapped whole by ReplaceCatalogueTexts. Lookups by name become lookups by
 * number and end in currentText, which checks the range and reads under the shared lock. Entry
 * numbers start at 1 and list elements at 0, hence the n - 1 at each access. Replaced messages are
 * also passed on to the model.
 */
#include "headless/texts/TextCatalogue.h"

#include "model/base/ModelTexts.h"

#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>

#include <span>

namespace quillon {

namespace {

std::span<const std::string_view> englishTable(TextCatalogue catalogue) {
  switch (catalogue) {
    case TextCatalogue::Cmp:
      return text_tables::EnglishCmp;
    case TextCatalogue::Dlg:
      return text_tables::EnglishDlg;
    case TextCatalogue::Hlp:
      return text_tables::EnglishHlp;
  }
  return {};
}

QStringList englishValues(TextCatalogue catalogue) {
  QStringList values;
  const std::span<const std::string_view> table = englishTable(catalogue);
  values.reserve(static_cast<qsizetype>(table.size()));
  for (std::string_view text : table)
    values.append(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  return values;
}

// The current values, made on first use so that lookups during static initialisation of
// other units find them too.
struct CurrentTexts {
  QReadWriteLock lock;
  QStringList cmp = englishValues(TextCatalogue::Cmp);
  QStringList dlg = englishValues(TextCatalogue::Dlg);
  QStringList hlp = englishValues(TextCatalogue::Hlp);

  // The caller must hold the lock for as long as it uses the reference. Hlp leaves the switch so
  // that the function ends in a return on every path.
  QStringList &of(TextCatalogue catalogue) {
    switch (catalogue) {
      case TextCatalogue::Cmp:
        return cmp;
      case TextCatalogue::Dlg:
        return dlg;
      case TextCatalogue::Hlp:
        break;
    }
    return hlp;
  }
};

CurrentTexts &currentTexts() {
  static CurrentTexts texts;
  return texts;
}

const char *prefixOf(TextCatalogue catalogue) {
  switch (catalogue) {
    case TextCatalogue::Cmp:
      return "rscmp";
    case TextCatalogue::Dlg:
      return "rsdlg";
    case TextCatalogue::Hlp:
      break;
  }
  return "rshlp";
}

// The model's texts are messages of this catalogue under the same names (model/base/ModelTexts.h).
constexpr Dlg kModelTextMessages[] = {
#define QUILLON_MODEL_TEXT(name, english) Dlg::name,
#include "model/base/ModelTexts.def"
#undef QUILLON_MODEL_TEXT
};
// Ties the list to the model's own count; a mismatch would otherwise hand SetMdlTexts a list of
// the wrong length.
static_assert(std::size(kModelTextMessages) == size_t(MdlTextCount));

// Hands the model the current values of its texts.
void handDownModelTexts(const QStringList &messages) {
  QStringList texts;
  texts.reserve(MdlTextCount);
  // The enum value is the entry number, so a message with value 16 is element 15.
  for (Dlg message : kModelTextMessages) texts.append(messages.at(static_cast<int>(message) - 1));
  SetMdlTexts(texts);
}

bool inCatalogue(TextCatalogue catalogue, int n) {
  return n >= 1 && n <= CatalogueSize(catalogue);
}

QString currentText(TextCatalogue catalogue, int n) {
  // The assertion is gone in release builds, so the test after it still has to keep at() inside
  // the list.
  Q_ASSERT_X(inCatalogue(catalogue, n), "text catalogue", "entry number outside the catalogue");
  if (!inCatalogue(catalogue, n))
    return {};
  CurrentTexts &texts = currentTexts();
  // The result is copied before the locker lets go, so a later replacement cannot alter it.
  QReadLocker locker(&texts.lock);
  return texts.of(catalogue).at(n - 1);
}

}  // namespace

QString GetCmpText(int n) {
  return currentText(TextCatalogue::Cmp, n);
}
QString GetDlgText(int n) {
  return currentText(TextCatalogue::Dlg, n);
}
QString GetHlpText(int n) {
  return currentText(TextCatalogue::Hlp, n);
}

QString GetCmpText(Cmp text) {
  return GetCmpText(static_cast<int>(text));
}
QString GetDlgText(Dlg text) {
  return GetDlgText(static_cast<int>(text));
}
QString GetHlpText(Hlp text) {
  return GetHlpText(static_cast<int>(text));
}

QString FollowLanguage(Cmp caption, const QString &stored) {
  const int n = static_cast<int>(caption);
  // Compared with the built-in English, since the current caption may already be translated.
  return stored == EnglishText(TextCatalogue::Cmp, n) ? GetCmpText(n) : stored;
}

QString PrefixMaskHelpText() {
  QString text;
  // Walks the numbers between the two names, so these help texts must stay adjacent and in display
  // order in the catalogue.
  for (int n = static_cast<int>(Hlp::WildcardCharacterSourceFile); n <= static_cast<int>(Hlp::PrefixMask);
       ++n)
    text += GetHlpText(n) + QStringLiteral("\r\n");
  return text + GetHlpText(Hlp::MainPlayFileFullName);
}

int CatalogueSize(TextCatalogue catalogue) {
  return static_cast<int>(englishTable(catalogue).size());
}

QString TextIdentifier(TextCatalogue catalogue, int n) {
  return QLatin1String(prefixOf(catalogue)) + QString::number(n);
}

QString EnglishText(TextCatalogue catalogue, int n) {
  if (!inCatalogue(catalogue, n))
    return {};
  const std::string_view text = englishTable(catalogue)[static_cast<size_t>(n - 1)];
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool ReplaceCatalogueTexts(TextCatalogue catalogue, const QStringList &values) {
  if (values.size() != CatalogueSize(catalogue))
    return false;
  {
    // The inner block releases the write lock before the model is informed: a lookup made during
    // that call would otherwise wait on a lock its own thread holds. The lock covers one catalogue
    // at a time, so during a switch a reader can meet new captions beside old messages.
    CurrentTexts &texts = currentTexts();
    QWriteLocker locker(&texts.lock);
    texts.of(catalogue) = values;
  }
  if (catalogue == TextCatalogue::Dlg)
    handDownModelTexts(values);
  return true;
}

void ResetTextsToEnglish() {
  // Goes through the normal replacement so that the model gets its English texts back too.
  for (TextCatalogue catalogue : {TextCatalogue::Cmp, TextCatalogue::Dlg, TextCatalogue::Hlp})
    ReplaceCatalogueTexts(catalogue, englishValues(catalogue));
}

}  // namespace quillon
