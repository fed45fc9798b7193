/*
 * Builds the entry lists behind the language-tag dialog's drop-downs and implements the model that
 * serves them to the views. Each builder filters a table, turns the admitted rows into display
 * texts and sorts them behind an empty first entry; the language and region builders then put the
 * favourites in front. A finished list goes into the model through setEntries, after which one
 * extra entry can be added or taken out at position 1. Entries hold bare pointers to table rows,
 * so the tables must outlive the lists and the model.
 */
#include "shell/language/LanguageTagLists.h"

#include <QCollator>

#include <algorithm>

namespace quillon {

namespace {

// Sorts the entries after the empty first one by their text, case-insensitively and the same on
// every system locale. Sort keys are made once per entry: the language list has thousands.
void sortByText(TLanguageListEntries &entries) {
  // The empty entry plus at most one row is already in order.
  if (entries.size() < 3)
    return;
  QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  struct Keyed {
    QCollatorSortKey key;
    TLanguageListEntry entry;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(size_t(entries.size()));
  // The key must be made before the entry is moved away; the braces guarantee that, as their parts
  // are evaluated from left to right.
  for (qsizetype i = 1; i < entries.size(); ++i)
    keyed.push_back({collator.sortKey(entries[i].text), std::move(entries[i])});
  // Stable, so texts with equal keys, such as two that differ in case alone, keep their table
  // order.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const Keyed &a, const Keyed &b) { return a.key.compare(b.key) < 0; });
  for (size_t i = 0; i < keyed.size(); ++i) entries[qsizetype(i) + 1] = std::move(keyed[i].entry);
}

TLanguageListEntries withEmptyEntry() {
  TLanguageListEntries entries;
  entries.append(TLanguageListEntry{});
  return entries;
}

// Every row of a table that `admit` lets through, with its display text, sorted.
template <class Row, class Admit, class Text>
TLanguageListEntries sortedRows(std::span<const Row> table, Admit admit, Text text) {
  TLanguageListEntries entries = withEmptyEntry();
  entries.reserve(qsizetype(table.size()) + 1);
  // The loop variable has to stay a reference: its address is stored in the entry, and a copy
  // would leave a dangling pointer.
  for (const Row &row : table) {
    if (admit(row))
      entries.append({text(&row), &row});
  }
  sortByText(entries);
  return entries;
}

}  // namespace

TLanguageListEntries LanguageListEntries(const TLanguageListOptions &options,
                                         const QList<const TLanguage *> &favourites) {
  const auto text = [&](const TLanguage *row) { return LanguageDisplayText(row, options.codesFirst, false); };
  TLanguageListEntries entries = withEmptyEntry();
  // Without favourites, oftenOnly has no effect; otherwise the user would face a list with nothing
  // but the empty entry.
  if (!options.oftenOnly || favourites.isEmpty()) {
    entries = sortedRows(
        LanguageTable,
        [&](const TLanguage &row) {
          // The two conditions are independent: a deprecated row outside ISO 639-2 needs both
          // options.
          return (options.oldCodes || !row.Deprecated) && (options.iso639_3_and_5 || row.InISO639_2);
        },
        text);
    if (!options.codesFirst) {
      // Names that begin with a mark ('Are'are, !Xóõ) would head the list: they go to its end.
      qsizetype firstA = 1;
      // With the sorted texts "", "'Are'are", "!Xóõ", "Abkhazian", firstA stops at 3, and the two
      // entries before it are cut out and appended in the same order. If no text begins with A,
      // nothing moves.
      while (firstA < entries.size() &&
             !entries[firstA].text.startsWith(QLatin1Char('A'), Qt::CaseInsensitive))
        ++firstA;
      if (firstA < entries.size() && firstA > 1) {
        TLanguageListEntries leading = entries.mid(1, firstA - 1);
        entries.remove(1, firstA - 1);
        entries.append(leading);
      }
    }
  }
  TLanguageListEntries top;
  for (const TLanguage *row : favourites) top.append({text(row), row});
  // Blank entries open a gap first, then the favourites are moved into it: three favourites take
  // positions 1 to 3. A favourite that the table pass also admitted appears twice, on top and in
  // its sorted place.
  entries.insert(1, top.size(), TLanguageListEntry{});
  std::move(top.begin(), top.end(), entries.begin() + 1);
  return entries;
}

TLanguageListEntries RegionListEntries(const TLanguageListOptions &options,
                                       const QList<const TRegion *> &favourites) {
  const auto text = [&](const TRegion *row) { return RegionDisplayText(row, options.codesFirst); };
  TLanguageListEntries entries = withEmptyEntry();
  if (!options.oftenOnly || favourites.isEmpty())
    entries = sortedRows(
        RegionTable, [&](const TRegion &row) { return options.oldCodes || !row.Deprecated; }, text);
  TLanguageListEntries top;
  for (const TRegion *row : favourites) top.append({text(row), row});
  // Done after sorting, because favourites added earlier would be sorted in among the other
  // regions.
  entries.insert(1, top.size(), TLanguageListEntry{});
  std::move(top.begin(), top.end(), entries.begin() + 1);
  return entries;
}

TLanguageListEntries ExtLangListEntries(const TLanguageListOptions &options) {
  return sortedRows(
      ExtLangTable, [&](const TExtLang &row) { return options.oldCodes || !row.Deprecated; },
      [&](const TExtLang *row) { return ExtLangDisplayText(row, options.codesFirst); });
}

TLanguageListEntries VariantListEntries(const TLanguageListOptions &options) {
  return sortedRows(
      VariantTable, [&](const TVariant &row) { return options.oldCodes || !row.Deprecated; },
      [&](const TVariant *row) { return VariantDisplayText(row, options.codesFirst); });
}

TLanguageListEntries GrandfatheredListEntries(const TLanguageListOptions &options) {
  return sortedRows(
      GrandfatheredTable, [&](const TGrandfathered &row) { return options.oldCodes || !row.Deprecated; },
      [&](const TGrandfathered *row) { return GrandfatheredDisplayText(row, options.codesFirst); });
}

TLanguageListEntries ScriptListEntries(const TLanguageListOptions &options) {
  return sortedRows(
      ScriptTable, [](const TScript &) { return true; },
      [&](const TScript *row) { return ScriptDisplayText(row, options.codesFirst); });
}

TLanguageListEntries ExtensionListEntries(const TLanguageListOptions &options) {
  return sortedRows(
      ExtensionTable, [](const TExtensions &) { return true; },
      [&](const TExtensions *row) { return ExtensionDisplayText(row, options.codesFirst); });
}

// ---- the model

TLanguageListModel::TLanguageListModel(QObject *parent) : QAbstractListModel(parent) {}

// The reset invalidates persistent indexes, so a selection has to be made again afterwards. The
// extra entry went with the old list; if its flag stayed set, setExtra would overwrite a real
// entry.
void TLanguageListModel::setEntries(TLanguageListEntries entries) {
  beginResetModel();
  m_entries = std::move(entries);
  m_hasExtra = false;
  endResetModel();
}

// Needs the empty entry at position 0, so a builder's list must have been set before. An existing
// extra is overwritten in place, which leaves the other row numbers as they are.
void TLanguageListModel::setExtra(const QString &text, const void *row) {
  if (m_hasExtra) {
    m_entries[1] = {text, row};
    emit dataChanged(index(1), index(1));
    return;
  }
  beginInsertRows(QModelIndex(), 1, 1);
  m_entries.insert(1, {text, row});
  m_hasExtra = true;
  endInsertRows();
}

// The entries behind the extra move up by one, so a row number read before the call is stale: 5
// becomes 4.
void TLanguageListModel::removeExtra() {
  if (!m_hasExtra)
    return;
  beginRemoveRows(QModelIndex(), 1, 1);
  m_entries.remove(1);
  m_hasExtra = false;
  endRemoveRows();
}

void TLanguageListModel::setTextOfRow(const void *row, const QString &text) {
  // The search goes on after a match, since one row can be present as the extra, as a favourite
  // and in its sorted place. The renamed entry keeps its position; the list is not sorted again.
  for (qsizetype i = 1; i < m_entries.size(); ++i) {
    if (m_entries[i].row == row) {
      m_entries[i].text = text;
      emit dataChanged(index(int(i)), index(int(i)));
    }
  }
}

int TLanguageListModel::rowCount(const QModelIndex &parent) const {
  // A flat list has no children, so a valid parent gets zero rows.
  return parent.isValid() ? 0 : count();
}

QVariant TLanguageListModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= count())
    return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole)
    return m_entries.at(index.row()).text;
  return {};
}

}  // namespace quillon
