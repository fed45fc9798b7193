// A load target for tests: its answers are plain members to set, and every routine the loader
// calls is written down, as a line in `calls` (in call order) and, for the lists handed over, as
// the list itself in `handed`.
#pragma once

#include "headless/import/LoadTarget.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/matroska/MatroskaReader.h"

#include <QFileInfo>

#include <utility>
#include <vector>

namespace quillon::test {

class TRecordingLoadTarget final : public TLoadTarget {
public:
  struct Handed {
    std::unique_ptr<TSimpleChaps> list;
    bool append, firstOfSeveral, selectLast;
  };

  // The answers.
  int editor = 0;
  int keyframeKind = 0;
  bool savesEveryList = false;
  bool matroskaEditor = false;
  bool tagsEditor = false;
  bool frameFilesPanel = false;
  bool discPanel = false;
  QString chapterXmlError;  // LoadChapterXML's answer when the document itself reads well

  // What the loader did, one line per call:
  //   "list <format> <file> <count>[ append] <first chapter's name>"
  //   "xml <file>[ append] <duration> <editions>"
  //   "mkv <file>[ as <source>][ append] <duration> <editions>"
  //   "new tab <file>", "tags <file>", "tags xml <file> <1 with a document>"
  // where <file> is the name without its folder and <editions> the chapter names of each
  // edition, joined by "," and the editions by "|".
  QStringList calls;
  std::vector<Handed> handed;
  // The LoadNotes of the last chapter XML or Matroska file loaded, until the loader takes them.
  QStringList notes;

  int ActiveEditor() const override { return editor; }
  int AskKeyframeKind() override { return keyframeKind; }
  QString HandOverList(std::unique_ptr<TSimpleChaps> list, bool append, bool firstOfSeveral,
                       bool selectLast) override {
    calls << QStringLiteral("list %1 %2 %3%4 %5")
                 .arg(list->FormatCode)
                 .arg(name(list->FileName))
                 .arg(list->Count())
                 .arg(append ? " append" : "")
                 .arg(list->Count() ? list->GetChapter(0)->Name : QString());
    handed.push_back({std::move(list), append, firstOfSeveral, selectLast});
    return {};
  }
  bool ConverterSavesEveryList() const override { return savesEveryList; }

  bool HasMatroskaEditor() const override { return matroskaEditor; }
  QString LoadChapterXML(const QString &fileName, bool append, TXmlTree &document,
                         int64_t editionDuration) override {
    TMkChapters set;
    const QString error = set.LoadFromXML(document, false, false);
    calls << QStringLiteral("xml %1%2 %3 %4")
                 .arg(name(fileName), append ? " append" : "")
                 .arg(editionDuration)
                 .arg(shapeOf(set));
    notes = set.LoadNotes;
    return error.isEmpty() ? chapterXmlError : error;
  }
  bool LoadFromMatroskaFile(TMatroska_Parser &reader, bool append, int64_t editionDuration,
                            const QString &sourceName) override {
    TMkChapters set;
    const bool read = !reader.ChaptersFound || reader.ReadChapters(set, false);
    calls << QStringLiteral("mkv %1%2%3 %4 %5")
                 .arg(name(reader.FileName), sourceName.isEmpty() ? QString() : " as " + name(sourceName),
                      append ? " append" : "")
                 .arg(editionDuration)
                 .arg(shapeOf(set));
    notes = set.LoadNotes;
    return read;
  }
  QStringList TakeChapterLoadNotes() override { return std::exchange(notes, {}); }
  void NewFileTab(const QString &fileName) override { calls << "new tab " + name(fileName); }

  bool HasTagsEditor() const override { return tagsEditor; }
  bool LoadTagsFromMatroska(TMatroska_Parser &reader, bool) override {
    calls << "tags " + name(reader.FileName);
    return true;
  }
  void LoadTagsXML(const QString &fileName, bool, const QDomDocument *document) override {
    calls << QStringLiteral("tags xml %1 %2").arg(name(fileName)).arg(document != nullptr);
  }

  bool HasFrameFilesPanel() const override { return frameFilesPanel; }
  bool HasDiscPanel() const override { return discPanel; }

  static QString shapeOf(const TMkChapters &set) {
    QStringList editions;
    for (const TEditionEntry *edition : set.Editions) {
      QStringList names;
      for (const TChapterAtom *atom : edition->Chapters) names << atom->Name;
      editions << names.join(u',');
    }
    return editions.join(u'|');
  }

private:
  static QString name(const QString &path) { return QFileInfo(path).fileName(); }
};

}  // namespace quillon::test
