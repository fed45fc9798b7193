// The OGG/OGM chapter editor: a flat chapter-list editor whose lists hold a time and a name per
// chapter, loaded and saved as OGM chapter text; it adds the settings panel of the focused
// chapter, the three list columns and the editor's keys.
#pragma once

#include "editors/flatlist/FlatListEditor.h"
#include "editors/ogg/OggSheet.h"
#include "shell/app/ChapterListHost.h"
#include "shell/window/WindowHosts.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace quillon {

class TFrm_uvo;
class TLabeledEdit;
class TSimpleChaps;
class TOGG;

// One tab: its page, the file labels and the chapter list of three columns (number, time,
// name).
class TOGGTab : public TFlatListTab {
public:
  TOGGTab(TOGG &editor, int index);

  // 1 alike, 4 other counts, 8 a differing name (12 both); see TChapterList::CompareTo.
  int CompareTo(const TOGGTab &other) const;
  // The tab as an OGM list (format 5) with millisecond times; the caller owns it.
  std::unique_ptr<TSimpleChaps> ExportToSimpleChaps() const override;
};

class TOGG : public TFlatListEditorOf<TOGGTab>, public TChapterListHost {
  Q_OBJECT
public:
  // Finds its components in the main window and connects its routines; shares the window's
  // `state`.
  TOGG(TFrm_uvo *window, const TWindowState &state);
  ~TOGG() override;

  // ---- Settings panel
  void ShowFocusedChapter(TFlatListTab &tab) override;
  void ChapSettingsChange(bool timeChanged);
  void ChapTimeExit();
  void ChapNameFavorites();

  // ---- Columns
  void ApplyColumns(TFlatListTab &tab) override;
  void ResizeNameColumns() override;
  void ResetColumns() override;
  // Only the number column can be hidden.
  void ToggleColumn(int column) override;
  void ToggleColChapNum();

  // ---- Loading and saving
  // Writes a tab as OGM chapter text: the current tab to `fileName` (index -1) or that tab to
  // its file label. Returns the error text, empty on success.
  QString SaveOGGChapterFile(const QString &fileName, int index) { return SaveChapterFile(fileName, index); }

  // ---- Chapter tools
  // Names the chapters of a range; `names` is the naming page's list, drawn from line by line.
  void NameChapters(const QString &firstName, bool numbering, QStringList &names, int count, bool keepName,
                    bool stopWhenListEmpty, bool globalList, bool allTabs, int range, bool nameFirst,
                    int minDigits);

  TNewChapterRules NewChapterRules() const override;

  // ---- The chapter lists other pages open here
  bool OpenChapterList(const TSimpleChaps &list, const QString &caption) override;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  std::unique_ptr<TFlatListTab> CreateTab(int index) override;
  bool AutoFirstChapter() const override;
  QString &LastDir() const override;
  QString ChapterFileText(const TFlatListTab &tab) const override;
  std::vector<TChapData> ChaptersFromList(const TSimpleChaps &list) const override;
  int *ColumnWidthSetting(int column) const override;
  bool ResizeAllTabs() const override;
  void StoreColumnPositions(const QHeaderView &header) override;
  void PlaceHeaderColumns(QHeaderView &header) const override;
  TPanelEditKey PanelEditOf(const QObject *sender) const override;
  TLabeledEdit *TimeEdit() const override { return m_ui.LaE_qN_OGG_ChapTime; }
  TLabeledEdit *NameEdit() const override { return m_ui.LaE_qN_OGG_ChapName; }
  void NameFavorites(int) override { ChapNameFavorites(); }

private:
  // The naming page's values; NameChapters refuses a single tab without the focused chapter its
  // range needs.
  bool ApplyChapterNaming(const TChapNamingValues &values, QStringList &names) override;
  void RegisterRoles(bool fill);
  void WireControls();

  // The focused chapter's time before the edit going on in the time field began (no chapter
  // when none is going on): a refused text gives it back, never a time typed on the way to it.
  struct TTimeBeforeEdit {
    const TChapData *chapter = nullptr;
    int64_t ns = 0;
    QString text;
  };
  // Gives the chapter back its time from before the edit.
  void RestoreTimeBeforeEdit(TChapData &chapter) const;

  const TOggSheet m_ui;
  TServedHost<TChapterListHost> m_servedLists;
  TTimeBeforeEdit m_timeBeforeEdit;
};

// The automatic name of a new chapter at a 0-based index, by the settings.
QString OGGAutoChapName(int index);

}  // namespace quillon
