// Chapter text files: encoding detection, format recognition under every extension and the
// reader of whatever format is recognised, including ffprobe JSON and XML output, the editions
// of chapter XML handed to the list editors, and the chapterInfo, XSPF and M3U readers, which
// read their file themselves.
#include "headless/import/ChapterImport.h"
#include "headless/import/LoadTarget.h"
#include "model/base/TextFiles.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/xml/XmlTree.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace quillon;

namespace {

void readXml(TLoadSystem &loader, const QByteArray &bytes) {
  TXmlTree document;
  QString error;
  if (!document.Parse(bytes, error))
    return;
  TSimpleChaps list;
  if (IsChapterXMLDocument(document))
    loader.LoadMatroskaEditionsAsLists(QStringLiteral("/fuzz/a.xml"), false, error, document);
  else
    loader.LoadFfprobeXml(list, document);
}

// The readers that open their file by name get the input as a file of their extension, once
// for the chapters and once for the duration only.
void readFile(TLoadSystem &loader, const char *ext, const QByteArray &bytes) {
  static QTemporaryDir folder;
  const QString fileName = folder.filePath(QStringLiteral("input") + QString::fromLatin1(ext));
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    abort();
  file.close();
  for (const bool durationOnly : {false, true}) {
    TSimpleChaps list;
    list.FileName = fileName;
    list.FileExt = QString::fromLatin1(ext);
    if (list.FileExt == QLatin1String(".chapters"))
      loader.LoadChapterInfoXml(list, durationOnly);
    else if (list.FileExt == QLatin1String(".xspf"))
      loader.LoadXspfPlaylist(list, durationOnly);
    else
      loader.LoadM3uPlaylist(list, durationOnly);
    TMkChapters chapters;
    chapters.ImportSimpleChaps(list, false);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0)
    return 0;
  static const char *const kExtensions[] = {".txt", ".csv",      ".chp",  ".ini", ".chf",
                                            ".tsv", ".qpf",      ".cue",  ".dgi", ".json",
                                            ".xml", ".chapters", ".xspf", ".m3u", ".m3u8"};
  // The first byte picks the extension, the rest is the file.
  const char *ext = kExtensions[data[0] % std::size(kExtensions)];
  const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
  // The editor and the key-frame answer are picked by the first byte too.
  TLoadSystem loader(std::make_shared<TNoWindowLoadTarget>(1 + data[0] / 64, data[0] & 1 ? 4 : 6));
  TSimpleChaps list;
  list.FileExt = QString::fromLatin1(ext);
  if (list.FileExt == QLatin1String(".xml")) {
    readXml(loader, bytes);
    return 0;
  }
  if (list.FileExt == QLatin1String(".chapters") || list.FileExt == QLatin1String(".xspf") ||
      list.FileExt.startsWith(QLatin1String(".m3u"))) {
    readFile(loader, ext, bytes);
    return 0;
  }
  list.Text = DecodeTextBytes(bytes);
  list.Fps = (data[0] & 0x30) == 0 ? 0 : 24000.0L / 1001.0L;
  if (list.FileExt == QLatin1String(".json")) {
    nlohmann::json json;
    if (loader.RecognizeJsonKind(list, json) == 0)
      loader.LoadFfprobeJson(list, json);
    return 0;
  }
  if (loader.RecognizeTextFormat(list) == 0)
    loader.ReadChapterText(list);
  // Whatever was read goes through the import into a chapter set, as the Matroska editor does.
  TMkChapters chapters;
  chapters.ImportSimpleChaps(list, false);
  return 0;
}
