// The waiting list of frame-based chapter files (their marks are frame numbers or frame-based
// timecodes) and the three ways of loading them once the user has chosen the frame rate of the
// source video. The file import fills the list; the frame-files panel shows it and runs the loads.
// Headless: the panel supplies the rows' check marks, the editors' hand-over and row removal.
#pragma once

#include <QString>

#include "model/time/FrameRates.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace quillon {

class TSimpleChaps;

// The list owns every waiting file. Each entry has its file name, format code and raw text;
// its chapters are parsed only when it is loaded with a rate. An entry has exactly one owner at
// any time: this list, or (after Extract) whoever took it.
class TSourceFPS {
public:
  // Hand the loaded lists to the editor's current tab instead of a new one (the load batch's
  // append flag, or the feature bar's button).
  bool Append = false;

  int Count() const { return static_cast<int>(m_entries.size()); }
  bool IsEmpty() const { return m_entries.empty(); }
  // The entry at `index`, nullptr when the index is negative or not below Count().
  TSimpleChaps *GetEntry(int index) const;

  // The import's side: a load batch with frame-based files first empties the list (the files of
  // an earlier batch are dropped), then adds each file; `entry` may not be null.
  void Clear();
  void Add(std::unique_ptr<TSimpleChaps> entry);

  // Takes an entry out and frees it / hands it to the caller; nothing for an invalid index.
  void Remove(int index);
  std::unique_ptr<TSimpleChaps> Extract(int index);

  // Changes with every Clear and Add, so that a view can tell that its rows are stale.
  uint64_t Generation() const { return m_generation; }

private:
  std::vector<std::unique_ptr<TSimpleChaps>> m_entries;
  uint64_t m_generation = 0;
};

// The one waiting list of the program.
TSourceFPS &SourceFPS();

// The options the loads follow (the panel's rate box and toggles, kept with the settings).
struct TFrameFilesOptions {
  FrameRate Rate = DefaultFrameRate;
  QString RateText = QStringLiteral("24000/1001");
  bool DelAfterLoad = true;  // a loaded file leaves the list
  bool AutoExit = true;      // the panel closes after loading
};

// What the loads need of the program around them.
struct TFrameFilesContext {
  int Editor = 0;           // the active editor code: 1-3 chapter editors, 4 the converter
  bool DirectSave = false;  // the converter converts and saves each list as it comes
};

// What the loads ask of the panel that shows the list: its rows and the active editor.
class TFrameFilesTarget {
public:
  virtual ~TFrameFilesTarget() = default;

  // Whether a row is checked (Load-checked only).
  virtual bool Checked(int row) const = 0;
  // Takes the entry at a row out of the list (the panel deletes the row in step).
  virtual std::unique_ptr<TSimpleChaps> TakeOut(int row) = 0;
  // Whether the active editor takes lists; HandOver is called only then.
  virtual bool HasEditor() const = 0;
  // Hands a parsed list to the active editor (`append`: into its current tab); an error goes
  // into the list's ErrorText.
  virtual bool HandOver(std::shared_ptr<TSimpleChaps> list, bool append) = 0;
};

// The outcome of one load, for the panel's messages.
struct TFrameFilesResult {
  bool Acted = false;    // false: nothing to load (empty list, no checked row, no selected row)
  int Loaded = 0;        // entries parsed and handed over
  bool Several = false;  // the success message speaks of several files
  QString ErrorText;     // the collected errors; not empty: shown instead of a success message
  bool Close = false;    // the panel closes afterwards
};

// The three loads. Each walks the waiting list from the last entry to the first, gives every
// entry it loads the options' rate, parses it and hands it to the active editor. A file that
// leaves the list goes to the editor itself; one that stays gives the editor a copy, so that the
// list and the editor never hold the same list.
class TFrameFilesLoader {
public:
  // Entries are parsed with TLoadSystem::LoadFrameBasedChapters; `target` outlives the loader.
  TFrameFilesLoader(TSourceFPS &files, TFrameFilesOptions options, TFrameFilesContext context,
                    TFrameFilesTarget &target);

  TFrameFilesResult LoadSelected(int row);
  TFrameFilesResult LoadChecked();
  TFrameFilesResult LoadAll();

  // The converter holds one source at a time: without its direct save a walk ends after the
  // first file.
  bool SingleFileRule() const;

private:
  struct EntryLoad {
    bool parsed = false;
    bool takenOut = false;  // the entry went to the editor and is no longer in the list
    QString error;          // file name, line break, error text; empty without error
  };
  EntryLoad loadEntry(int row, bool leavesList);
  std::unique_ptr<TSimpleChaps> takeOut(int row);

  TSourceFPS &m_files;
  TFrameFilesOptions m_options;
  TFrameFilesContext m_context;
  TFrameFilesTarget &m_target;
};

// A copy of a chapter list with all its chapters (the lists themselves are not copyable).
std::unique_ptr<TSimpleChaps> CopySimpleChaps(const TSimpleChaps &list);

}  // namespace quillon
