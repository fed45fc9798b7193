#include "shell/stores/Favorites.h"

#include "shell/stores/StoreFiles.h"

#include "model/base/FileUpdateLock.h"
#include "model/language/LanguageCodes.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <vector>

namespace quillon {

namespace {

using nlohmann::ordered_json;

constexpr int kFavoritesVersion = 1;
constexpr int kMaxLanguageListLength = 1000;
const char *const kVersionBlock = "Quillon Text Favorites";

// Where each category's list lives in the document, by category code 1 to 11.
const std::vector<std::vector<std::string>> &categoryPaths() {
  static const std::vector<std::vector<std::string>> paths = {
      {"Matroska Tags", "TagName"},
      {"Matroska Tags", "TagString_Binary"},
      {"Chapter Name"},
      {"Chapters Edition Name"},
      {"Converter", "Album Title"},
      {"Converter", "Performer"},
      {"eac3to Option"},
      {"Audio"},
      {"Subtitle"},
      {"Video"},
      {"Matroska Menu", "Edition"},
  };
  return paths;
}

bool isCategory(int category) {
  return category >= 1 && category <= kFavoriteCategoryCount;
}

ordered_json defaultDocument() {
  const ordered_json empty = ordered_json::object();
  ordered_json document = ordered_json::object();
  document[kVersionBlock] = ordered_json{{"version", kFavoritesVersion}};
  document["Matroska Tags"] = ordered_json{{"TagName", empty}, {"TagString_Binary", empty}};
  document["Chapters Edition Name"] = empty;
  document["Chapter Name"] = empty;
  document["Converter"] = ordered_json{{"Album Title", empty}, {"Performer", empty}};
  document["eac3to Option"] = empty;
  document["Audio"] = empty;
  document["Subtitle"] = empty;
  document["Video"] = empty;
  document["Matroska Menu"] = ordered_json{{"Edition", empty}};
  return document;
}

// The node at a category's path, or null when a step is missing.
ordered_json *categoryNode(ordered_json &document, int category) {
  return MemberAtPath(document, categoryPaths()[category - 1]);
}

// The "version" member: the first member of the first root member. Null when the document
// does not have that shape or the version is no number.
ordered_json *versionMember(ordered_json &document) {
  if (!document.is_object() || document.empty() || !document.begin()->is_object())
    return nullptr;
  ordered_json &block = *document.begin();
  if (block.empty() || block.begin().key() != "version" || !block.begin()->is_number())
    return nullptr;
  return &*block.begin();
}

// Values are taken in member order whatever the members are called, and as text whatever
// their type.
QStringList listFromNode(const ordered_json &node) {
  QStringList list;
  if (!node.is_object() && !node.is_array())
    return list;
  for (const ordered_json &value : node)
    list.append(QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump()));
  return list;
}

ordered_json nodeFromList(const QStringList &list) {
  ordered_json node = ordered_json::object();
  for (qsizetype i = 0; i < list.size(); ++i) node[std::to_string(i)] = list[i].toStdString();
  return node;
}

}  // namespace

TFavorites::TFavorites(const QString &fileName) : m_fileName(fileName) {
  if (QFileInfo::exists(m_fileName))
    return;
  // Another copy starting at the same moment may have written the file meanwhile.
  const TFileUpdateLock lock(m_fileName);
  if (!QFileInfo::exists(m_fileName))
    CreateDefaultFavorites();
}

QString TFavorites::CategoryPath(int category) {
  if (!isCategory(category))
    return {};
  QStringList steps;
  for (const std::string &step : categoryPaths()[category - 1]) steps.append(QString::fromStdString(step));
  return steps.join(u'.');
}

bool TFavorites::CreateDefaultFavorites() {
  return WriteStoreDocument(m_fileName, defaultDocument(), m_errorText);
}

bool TFavorites::readStoredDocument(ordered_json &document) {
  if (!ReadStoreDocument(m_fileName, document, m_errorText))
    return false;
  if (versionMember(document) == nullptr) {
    m_errorText = QStringLiteral("\"%1\" is not a text favourites file: its version number is missing.")
                      .arg(m_fileName);
    return false;
  }
  return true;
}

bool TFavorites::FillFavoritesList() {
  m_chosenLanguages.clear();
  m_errorText.clear();
  m_document.reset();
  for (QStringList &list : m_lists) list.clear();
  for (TListChanges<QString> &changes : m_listChanges) changes.Clear();

  // An older file is rewritten below: no other copy may save between the read and that write.
  const TFileUpdateLock lock(m_fileName);
  ordered_json document;
  if (!readStoredDocument(document))
    return false;
  const double fileVersion = versionMember(document)->get<double>();
  m_document = std::move(document);

  // Version 0 files had no edition names yet.
  if (fileVersion < kFavoritesVersion) {
    if (!m_document->contains("Chapters Edition Name"))
      (*m_document)["Chapters Edition Name"] = ordered_json::object();
    *versionMember(*m_document) = kFavoritesVersion;
    writeDocument();
  }

  for (int category = 1; category <= kFavoriteCategoryCount; ++category)
    if (const ordered_json *node = categoryNode(*m_document, category))
      m_lists[category - 1] = listFromNode(*node);
  return true;
}

void TFavorites::SelectFavorite(const QString &text) {
  const qsizetype separator = text.indexOf(QStringLiteral("||"));
  if (separator < 0) {
    m_chosenText = text;
    m_chosenLanguages.clear();
    return;
  }
  m_chosenText = text.left(separator);
  NormalizeLanguageTagList(text.mid(separator + 2, kMaxLanguageListLength), m_chosenLanguages);
}

void TFavorites::SetCurrentCategory(int category) {
  m_currentCategory = isCategory(category) ? category : 0;
}

const QStringList &TFavorites::Favorites(int category) const {
  static const QStringList none;
  return isCategory(category) ? m_lists[category - 1] : none;
}

QStringList *TFavorites::currentList() {
  return isCategory(m_currentCategory) ? &m_lists[m_currentCategory - 1] : nullptr;
}

int TFavorites::AddFavorite(const QString &text) {
  QStringList *list = currentList();
  if (list == nullptr)
    return -1;
  list->append(text);
  currentChanges().Record(InsertEntry(text, -1));
  m_changed = true;
  return static_cast<int>(list->size() - 1);
}

bool TFavorites::EditFavorite(const QString &text, int index) {
  QStringList *list = currentList();
  if (list == nullptr || index < 0 || index >= list->size())
    return false;
  currentChanges().Record(ReplaceEntry(list->at(index), text));
  (*list)[index] = text;
  m_changed = true;
  return true;
}

bool TFavorites::DeleteFavorite(int index) {
  QStringList *list = currentList();
  if (list == nullptr || index < 0 || index >= list->size())
    return false;
  currentChanges().Record(RemoveEntry(list->at(index)));
  list->removeAt(index);
  m_changed = true;
  return true;
}

void TFavorites::MoveFavorite(int from, int to) {
  QStringList *list = currentList();
  if (list == nullptr || from < 0 || to < 0 || from >= list->size() || to >= list->size())
    return;
  currentChanges().Record(MoveEntry(list->at(from), qsizetype(to)));
  list->move(from, to);
  m_changed = true;
}

bool TFavorites::SaveFavoritesList() {
  if (!m_changed)
    return true;
  m_errorText.clear();
  if (!isCategory(m_currentCategory)) {
    m_errorText = QStringLiteral("No favourites category is selected.");
    return false;
  }
  // Without a document read from the file there is nothing to merge the lists into; writing
  // the lists alone would throw away a file that could not be read.
  if (!m_document) {
    m_errorText = QStringLiteral("The text favourites file \"%1\" has not been read; nothing was saved.")
                      .arg(m_fileName);
    return false;
  }
  // Another copy of the program may have saved its own favourites since this one read the
  // file: this copy's changes are made again on the lists as the file holds them now. A file
  // that is gone is written anew from this copy's document; one that cannot be read is left as
  // it is.
  const TFileUpdateLock lock(m_fileName);
  ordered_json document = *m_document;
  if (QFileInfo::exists(m_fileName) && !readStoredDocument(document))
    return false;
  // Every changed list goes back, not only the current one, so that a change whose save failed
  // earlier is not lost when the program ends. Unchanged lists keep their members as stored.
  for (int category = 1; category <= kFavoriteCategoryCount; ++category) {
    const TListChanges<QString> &changes = m_listChanges[category - 1];
    if (changes.IsEmpty() && category != m_currentCategory)
      continue;
    ordered_json *node = categoryNode(document, category);
    if (node == nullptr) {
      m_errorText = QStringLiteral("The text favourites file \"%1\" has no list \"%2\".")
                        .arg(m_fileName, CategoryPath(category));
      return false;
    }
    if (!changes.IsEmpty())
      *node = nodeFromList(changes.AppliedTo(listFromNode(*node)));
  }
  if (std::all_of(m_listChanges.begin(), m_listChanges.end(),
                  [](const TListChanges<QString> &changes) { return changes.IsEmpty(); }))
    return true;
  if (!WriteStoreDocument(m_fileName, document, m_errorText))
    return false;
  m_document = std::move(document);
  for (TListChanges<QString> &changes : m_listChanges) changes.Clear();
  return true;
}

bool TFavorites::writeDocument() {
  return WriteStoreDocument(m_fileName, *m_document, m_errorText);
}

}  // namespace quillon
