// The text favourites store: short texts the user keeps for fields filled again and again, one
// list per category, in "Favorites.qnf" in the writable home. The favourites panel shows and
// edits the list of one category and leaves the chosen favourite here for the field that opened it.
#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "model/base/ListChanges.h"

#include <array>
#include <optional>

namespace quillon {

inline const QString kFavoritesFileName = QStringLiteral("Favorites.qnf");

// Number of favourite categories; category codes run from 1 to this number (0 = none).
constexpr int kFavoriteCategoryCount = 11;

class TFavorites {
public:
  // Stores the file name and writes the default file when there is none; the file is read only
  // by FillFavoritesList().
  explicit TFavorites(const QString &fileName);

  // Writes an empty favourites file of the current version.
  bool CreateDefaultFavorites();
  // Reads the file into the category lists, upgrading an older file. False with the error text
  // when the file cannot be read or is not a favourites file; the lists then stay empty.
  bool FillFavoritesList();
  bool LoadFavoriteLists() { return FillFavoritesList(); }

  // Takes the favourite the user chose: its text before "||" and the language tags after it.
  void SelectFavorite(const QString &text);
  void SetFavoriteResult(const QString &text) { SelectFavorite(text); }

  // Changes of the current category's list; with no current category they change nothing.
  // AddFavorite returns the new entry's index, or -1 when nothing was added.
  int AddFavorite(const QString &text);
  bool EditFavorite(const QString &text, int index);
  bool DeleteFavorite(int index);
  void MoveFavorite(int from, int to);

  // Writes this copy's changes of every list into the file as it is now: another copy of the
  // program may have saved its own favourites since. True when nothing had to be written.
  bool SaveFavoritesList();

  // The category (1 to 11) whose list the panel shows, 0 for none.
  int CurrentCategory() const { return m_currentCategory; }
  void SetCurrentCategory(int category);
  // The list of a category (1 to 11); an empty list for any other code.
  const QStringList &Favorites(int category) const;
  // The document path of a category, e.g. "Matroska Tags.TagName"; empty for other codes.
  static QString CategoryPath(int category);

  const QString &ChosenText() const { return m_chosenText; }
  const QStringList &ChosenLanguages() const { return m_chosenLanguages; }
  bool Append() const { return m_append; }
  void SetAppend(bool append) { m_append = append; }
  bool Changed() const { return m_changed; }
  const QString &ErrorText() const { return m_errorText; }
  const QString &FileName() const { return m_fileName; }

private:
  QStringList *currentList();
  TListChanges<QString> &currentChanges() { return m_listChanges[m_currentCategory - 1]; }
  bool writeDocument();
  bool readStoredDocument(nlohmann::ordered_json &document);

  QString m_fileName;
  QString m_errorText;
  std::optional<nlohmann::ordered_json> m_document;
  std::array<QStringList, kFavoriteCategoryCount> m_lists;
  // What the user did to each list since it was last saved, made again on the stored list.
  std::array<TListChanges<QString>, kFavoriteCategoryCount> m_listChanges;
  int m_currentCategory = 0;
  bool m_changed = false;
  QString m_chosenText;
  QStringList m_chosenLanguages;
  bool m_append = false;
};

}  // namespace quillon
