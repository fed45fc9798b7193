#include "shell/stores/StoreFiles.h"

#include "model/base/TextFiles.h"

namespace quillon {

bool ReadStoreDocument(const QString &fileName, nlohmann::ordered_json &document, QString &errorText) {
  const QString text = ReadTextFile(fileName, errorText);
  if (!errorText.isEmpty())
    return false;
  try {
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

}  // namespace quillon
