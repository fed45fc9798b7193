// What the favourites and hotkeys stores share about their files: how a document is turned
// into file text and back, and how a member is found in it. Where the files live is the
// application core's home folder rule (FindWritableHome); the core hands each store its file name.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace quillon {

// Reads the whole file through the shared text reader and parses it. False with the reader's
// or the parser's message in errorText when the file cannot be read or is no JSON.
bool ReadStoreDocument(const QString &fileName, nlohmann::ordered_json &document, QString &errorText);

// Writes the document pretty-printed with two spaces of indentation, as UTF-8, through the
// shared text writer. False with the message in errorText.
bool WriteStoreDocument(const QString &fileName, const nlohmann::ordered_json &document, QString &errorText);

// The member reached from `root` by the member names of `path` in turn; null where a step is
// missing or not an object.
const nlohmann::ordered_json *MemberAtPath(const nlohmann::ordered_json &root,
                                           const std::vector<std::string> &path);
nlohmann::ordered_json *MemberAtPath(nlohmann::ordered_json &root, const std::vector<std::string> &path);

}  // namespace quillon
