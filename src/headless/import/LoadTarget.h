// What a chapter loader needs from the program around it: which editor is active, the list
// editors that take parsed lists, the Matroska and tags editors, the panels and the key-frame
// question. The window supplies its own target; without a window the loader takes a
// TNoWindowLoadTarget. Headless.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QDomDocument;

namespace quillon {

class TSimpleChaps;
class TXmlTree;
class TMatroska_Parser;

class TLoadTarget {
public:
  virtual ~TLoadTarget() = default;

  // The active editor's code; some readers name chapters differently per editor.
  virtual int ActiveEditor() const = 0;
  // Asks which AVC key frames become chapters: 4 all I and IDR frames, 6 only IDR frames,
  // anything else cancels.
  virtual int AskKeyframeKind() = 0;
  // Where parsed lists go: the active list editor (OGG/OGM or multiAVCHD) or the converter.
  // `firstOfSeveral` is set for the first list of a source's editions, `selectLast` for the last.
  // Returns why a converter that saves every list it takes saved nothing; empty otherwise.
  virtual QString HandOverList(std::unique_ptr<TSimpleChaps> list, bool append, bool firstOfSeveral,
                               bool selectLast) = 0;
  // Whether the converter saves every list it takes at once; without it a run into the converter
  // stops after the first list. False when there is no converter.
  virtual bool ConverterSavesEveryList() const = 0;

  // Whether the Matroska chapter editor is there; the three routines below are called only then.
  virtual bool HasMatroskaEditor() const = 0;
  // Chapter XML already parsed into `document`, which the load uses up: into a new tab, or with
  // `append` into the current one; `editionDuration` as the editor's loader takes it. Returns an
  // error text, empty on success, "invalid" when the editor cannot take chapters.
  virtual QString LoadChapterXML(const QString &fileName, bool append, TXmlTree &document,
                                 int64_t editionDuration) = 0;
  // The chapters a Matroska reader found; `sourceName` is the file shown when the reader read a
  // chapters-only copy of it (the tab is then not bound to a file). False on a read failure.
  virtual bool LoadFromMatroskaFile(TMatroska_Parser &reader, bool append, int64_t editionDuration,
                                    const QString &sourceName) = 0;
  // An empty tab bound to a Matroska file without chapters.
  virtual void NewFileTab(const QString &fileName) = 0;
  // What the last of the two loads above changed in the chapters as it read them (the notes of
  // TMkChapters::LoadNotes), for the load message; taken once.
  virtual QStringList TakeChapterLoadNotes() { return {}; }

  // Whether the tags editor is there to take the tags of a Matroska file loaded into the Matroska
  // editor; the two routines below are called only then.
  virtual bool HasTagsEditor() const = 0;
  // The tags a reader found, into a new tags tab; false on a read failure.
  virtual bool LoadTagsFromMatroska(TMatroska_Parser &reader, bool append) = 0;
  // The tags XML document mkvextract wrote.
  virtual void LoadTagsXML(const QString &fileName, bool append, const QDomDocument *document) = 0;

  // Frame-based files and disc items are collected for their panels; when a panel is missing the
  // frame-based files count as unsupported and the disc items are loaded title by title.
  virtual bool HasFrameFilesPanel() const = 0;
  virtual bool HasDiscPanel() const = 0;
};

// Loading without a window: the editor code it was given, a key-frame question answered as it
// was told (0: cancelled), lists that go nowhere, and no editor or panel of the window.
class TNoWindowLoadTarget final : public TLoadTarget {
public:
  explicit TNoWindowLoadTarget(int editor = 0, int keyframeAnswer = 0)
      : m_editor(editor), m_keyframeAnswer(keyframeAnswer) {}

  int ActiveEditor() const override { return m_editor; }
  int AskKeyframeKind() override { return m_keyframeAnswer; }
  QString HandOverList(std::unique_ptr<TSimpleChaps>, bool, bool, bool) override { return {}; }
  bool ConverterSavesEveryList() const override { return false; }
  bool HasMatroskaEditor() const override { return false; }
  QString LoadChapterXML(const QString &, bool, TXmlTree &, int64_t) override {
    return QStringLiteral("invalid");
  }
  bool LoadFromMatroskaFile(TMatroska_Parser &, bool, int64_t, const QString &) override { return false; }
  void NewFileTab(const QString &) override {}
  bool HasTagsEditor() const override { return false; }
  bool LoadTagsFromMatroska(TMatroska_Parser &, bool) override { return false; }
  void LoadTagsXML(const QString &, bool, const QDomDocument *) override {}
  bool HasFrameFilesPanel() const override { return false; }
  bool HasDiscPanel() const override { return false; }

private:
  const int m_editor;
  const int m_keyframeAnswer;
};

}  // namespace quillon
