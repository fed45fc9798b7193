// Chapter text files: encoding detection, format recognition under every extension and the
// reader of whatever format is recognised.
#include "editors/LoadSystem.h"
#include "model/SimpleChapters.h"
#include "model/TextFiles.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0)
    return 0;
  static const char *const kExtensions[] = {".txt", ".csv", ".chp", ".ini", ".chf",
                                            ".tsv", ".qpf", ".cue", ".dgi", ".json"};
  // The first byte picks the extension, the rest is the file.
  const char *ext = kExtensions[data[0] % std::size(kExtensions)];
  const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
  quillon::TLoadSystem loader;
  loader.ActiveEditor = [&] { return 1 + data[0] / 64; };
  loader.AskKeyframeKind = [&] { return data[0] & 1 ? 4 : 6; };
  quillon::TSimpleChaps list;
  nlohmann::json json;
  list.FileExt = QString::fromLatin1(ext);
  list.Text = quillon::DecodeTextBytes(bytes);
  list.Fps = (data[0] & 0x30) == 0 ? 0 : 24000.0L / 1001.0L;
  const int recognised = list.FileExt == QLatin1String(".json") ? loader.RecognizeJsonKind(list, json)
                                                                : loader.RecognizeTextFormat(list);
  if (recognised == 0)
    loader.ReadChapterText(list);
  return 0;
}
