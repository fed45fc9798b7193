// The entries of the language-tag dialog's lists (languages, extended languages, scripts,
// regions, variants, extension identifiers, grandfathered tags) and the list model the dialog's
// drop-down lists view them through. Each list starts with an empty entry that means "none";
// every other entry is a table row with its display text. The thousands of languages are
// sorted once per fill and shown by the model without copying them into widgets.
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

#include "model/language/LanguageTags.h"

namespace quillon {

struct TLanguageListEntry {
  QString text;
  const void *row = nullptr;  // the table row; nullptr for the empty entry
};
using TLanguageListEntries = QList<TLanguageListEntry>;

struct TLanguageListOptions {
  bool codesFirst = false;      // display texts with the codes before the name
  bool oldCodes = false;        // deprecated rows too
  bool oftenOnly = false;       // only the favourites, when there are any
  bool iso639_3_and_5 = false;  // languages outside ISO 639-2 too
};

// Languages: every row that the options admit, sorted by text (with the names first, the rows
// that sort before "A" such as 'Are'are go to the end), then the favourites inserted at the top,
// in their order, unfiltered.
TLanguageListEntries LanguageListEntries(const TLanguageListOptions &options,
                                         const QList<const TLanguage *> &favourites);
// Regions: the same with the region table, without moving leading entries.
TLanguageListEntries RegionListEntries(const TLanguageListOptions &options,
                                       const QList<const TRegion *> &favourites);
// Every row (deprecated ones only with oldCodes), sorted by text.
TLanguageListEntries ExtLangListEntries(const TLanguageListOptions &options);
TLanguageListEntries VariantListEntries(const TLanguageListOptions &options);
TLanguageListEntries GrandfatheredListEntries(const TLanguageListOptions &options);
// Every row, sorted by text.
TLanguageListEntries ScriptListEntries(const TLanguageListOptions &options);
TLanguageListEntries ExtensionListEntries(const TLanguageListOptions &options);

// A list of entries with at most one extra entry at position 1: a value the list does not offer
// (filtered out, deprecated, not a favourite) shown so that it can still be selected.
class TLanguageListModel : public QAbstractListModel {
  Q_OBJECT
public:
  explicit TLanguageListModel(QObject *parent = nullptr);

  void setEntries(TLanguageListEntries entries);
  const TLanguageListEntries &entries() const { return m_entries; }
  const TLanguageListEntry &entry(int index) const { return m_entries.at(index); }
  int count() const { return int(m_entries.size()); }
  template <class Row>
  const Row *rowAt(int index) const {
    return index >= 0 && index < count() ? static_cast<const Row *>(m_entries.at(index).row) : nullptr;
  }

  // The extra entry at position 1: added, or its text and row replaced.
  void setExtra(const QString &text, const void *row);
  void removeExtra();
  bool hasExtra() const { return m_hasExtra; }
  // Renames the entries of one row (the display text of "und" follows the translation).
  void setTextOfRow(const void *row, const QString &text);
  // The width a drop-down needs for its widest text, measured with the given function. Only the
  // longest texts are measured: measuring thousands of texts would cost every refill.
  template <class Measure>
  int widestText(Measure measure) const {
    std::vector<qsizetype> lengths;
    lengths.reserve(m_entries.size());
    for (const TLanguageListEntry &entry : m_entries) lengths.push_back(entry.text.size());
    const size_t measured = std::min<size_t>(lengths.size(), 64);
    qsizetype shortest = 0;
    if (measured > 0) {
      std::nth_element(lengths.begin(), lengths.begin() + (measured - 1), lengths.end(), std::greater<>());
      shortest = lengths[measured - 1];
    }
    int widest = 0;
    for (const TLanguageListEntry &entry : m_entries) {
      if (entry.text.size() >= shortest)
        widest = std::max(widest, measure(entry.text));
    }
    return widest;
  }

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
  TLanguageListEntries m_entries;
  bool m_hasExtra = false;
};

}  // namespace quillon
