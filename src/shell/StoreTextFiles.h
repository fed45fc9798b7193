// File access shared by the favourites and hotkeys stores: where their files live and how the
// whole file is read and written as UTF-8 text.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <string>

namespace quillon {

// The writable home of the program: QUILLON_HOME when set, else the executable's folder when it
// is writable, else the per-user configuration folder.
// Interim: the application core will provide this folder; this function goes once it does.
QString InterimWritableHome();

// Reads the whole file as UTF-8 (a UTF-8 byte-order mark is dropped, UTF-16 text with its mark
// is converted). A missing file gives an empty text and no error. Returns false with a readable
// error text when the file cannot be read.
// Interim: stands in for the shared whole-file text reader until it exists.
bool ReadStoreTextFile(const QString &fileName, std::string &text, QString &errorText);

// Replaces the file with the given bytes (no byte-order mark, no conversion). The old file stays
// intact when the write fails. Returns false with a readable error text on failure.
// Interim: stands in for the shared whole-file text writer until it exists.
bool WriteStoreTextFile(const QString &fileName, const std::string &text, QString &errorText);

// The stores' file layout: pretty-printed with two spaces of indentation, UTF-8 as is.
std::string DumpStoreJson(const nlohmann::ordered_json &document);

}  // namespace quillon
