// What the favourites and hotkeys stores share about their files: where they live, and how a
// document is turned into file text and back.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace quillon {

// The writable home of the program: QUILLON_HOME when set, else the executable's folder when it
// is writable, else the per-user configuration folder.
// Interim: the application core will provide this folder; this function goes once it does.
QString InterimWritableHome();

// Reads the whole file through the shared text reader and parses it. False with the reader's
// or the parser's message in errorText when the file cannot be read or is no JSON.
bool ReadStoreDocument(const QString &fileName, nlohmann::ordered_json &document, QString &errorText);

// Writes the document pretty-printed with two spaces of indentation, as UTF-8, through the
// shared text writer. False with the message in errorText.
bool WriteStoreDocument(const QString &fileName, const nlohmann::ordered_json &document, QString &errorText);

}  // namespace quillon
