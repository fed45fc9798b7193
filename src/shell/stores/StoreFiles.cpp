/*
 * Reads and writes JSON documents as text files and finds members inside them by path. Reading and
 * writing report failure through a false result and an error text, turning JSON exceptions into
 * that form.
 */
#include "shell/stores/StoreFiles.h"

#include "model/base/TextFiles.h"

#include <utility>

namespace quillon {

bool ReadStoreDocument(const QString &fileName, nlohmann::ordered_json &document, QString &errorText) {
  // Failure shows only in errorText, so an empty file goes on to the parser, which rejects it.
  const QString text = ReadTextFile(fileName, errorText);
  if (!errorText.isEmpty())
    return false;
  try {
    // If parsing throws, the assignment never happens and the caller's document keeps its content.
    document = nlohmann::ordered_json::parse(text.toStdString());
    return true;
  } catch (const std::exception &error) {
    errorText = QString::fromUtf8(error.what());
    return false;
  }
}

bool WriteStoreDocument(const QString &fileName, const nlohmann::ordered_json &document, QString &errorText) {
  try {
    // Texts come from QString or from a parse, so "replace" only guards a save against a
    // stray byte turning into an exception.
    const std::string text = document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // The writer's message names the file.
    return WriteTextFile(fileName, QByteArray::fromStdString(text), errorText);
  } catch (const std::exception &error) {
    errorText = QString::fromUtf8(error.what());
    return false;
  }
}

// An empty path yields the root; a missing name or a step into a non-object yields null. The
// pointer refers into the document, and adding or removing members can invalidate it.
const nlohmann::ordered_json *MemberAtPath(const nlohmann::ordered_json &root,
                                           const std::vector<std::string> &path) {
  const nlohmann::ordered_json *node = &root;
  for (const std::string &step : path) {
    if (!node->is_object())
      return nullptr;
    const auto it = node->find(step);
    if (it == node->end())
      return nullptr;
    node = &*it;
  }
  return node;
}

nlohmann::ordered_json *MemberAtPath(nlohmann::ordered_json &root, const std::vector<std::string> &path) {
  // as_const selects the const overload; without it this function would call itself endlessly.
  // Casting const away is allowed because root arrived as non-const.
  return const_cast<nlohmann::ordered_json *>(MemberAtPath(std::as_const(root), path));
}

}  // namespace quillon
