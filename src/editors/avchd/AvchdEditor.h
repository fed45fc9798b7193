// The multiAVCHD chapter editor: a flat chapter-list editor whose rows carry four names and a
// thumbnail time, loaded and saved as multiAVCHD chapter text; it adds the chapter panel, the
// seven list columns with their header menu, the thumbnail time generator and the editor's keys.
#pragma once

#include "editors/avchd/AvchdSheet.h"
#include "editors/flatlist/FlatListEditor.h"
#include "services/editors/avchd/AvchdChapters.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QRadioButton;

namespace quillon {

class TFrm_uvo;
class TLabeledEdit;
class TSimpleChaps;
class TSpeedButton;
struct TMediaDuration;
class TAVCHD;

// Column indexes of a tab's list.
enum AvchdColumn : int {
  acNumber = 0,
  acTime = 1,
  acName1 = 2,
  acName2 = 3,
  acName3 = 4,
  acName4 = 5,
  acThumbnail = 6,
  acColumnCount = 7
};

// One tab: its page, the file labels and the chapter list of seven columns.
class TAVCHDTab : public TFlatListTab {
public:
  TAVCHDTab(TAVCHD &editor, int index);

  // 1 alike, 4 other counts, 8 a differing name line (12 both); times are not compared.
  int CompareTo(const TAVCHDTab &other) const;
  // The tab as a multiAVCHD list (format 8) with millisecond times; the caller owns it.
  std::unique_ptr<TSimpleChaps> ExportToSimpleChaps() const override;
};

class TAVCHD : public TFlatListEditorOf<TAVCHDTab>, public TDurationTarget {
  Q_OBJECT
public:
  TAVCHD(TFrm_uvo *window, const TWindowState &state);
  ~TAVCHD() override;

  // Reads the playing time of a media file into `result`; false when the file is no duration
  // source (it is then ignored). The load system's probe unless a test replaces it.
  std::function<bool(const QString &fileName, TMediaDuration &result)> ProbeDuration;

  // ---- Chapters of the current tab
  // Copying without a focused chapter empties the clipboard; the status says "Copied" either way.
  void CopyChapter(bool cut) override;

  // ---- Chapter panel
  void ShowFocusedChapter(TFlatListTab &tab) override;
  // A panel edit changed: 0 time, 1 thumbnail, 2 to 5 name lines 1 to 4.
  void ChapSettingsChange(int field);
  // A time edit was left: the time (true) or the thumbnail (false).
  void ChapTimesExit(bool isTime);
  // Name line 1 to 4 from the text favourites.
  void ChapNameFavorites(int line);

  // ---- Columns
  void ApplyColumns(TFlatListTab &tab) override;
  void ResizeNameColumns() override;
  void ResetColumns() override;
  // Shows or hides an optional column (Number, Name 2 to 4, Thumbnail) in every tab.
  void ToggleColumn(int column) override;

  // ---- Thumbnail time generator
  void OpenThumbnailGenerator();
  void CloseThumbnailGenerator();
  void GenerateThumbnailTimes();
  void ThumbnailRuleChange(int rule, bool checked);
  void ThumbnailStartFirstChange();
  // A duration edit changed or was left: the movie duration (true) or the variable one.
  void ThumbnailDurationChange(bool movie);
  void ThumbnailDurationExit(bool movie);
  void LoadMovieDuration();
  void SetMovieDurationFromFile(const QString &fileName);
  bool ThumbnailGeneratorShown() const;

  // ---- Chapter tools
  // Names the chapters of the naming range; `names` is the naming page's list.
  void NameChapters(const TAvchdNaming &naming, QStringList &names);

  TNewChapterRules NewChapterRules() const override;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  std::unique_ptr<TFlatListTab> CreateTab(int index) override;
  bool AutoFirstChapter() const override;
  QString &LastDir() const override;
  QString ChapterFileText(const TFlatListTab &tab) const override;
  std::vector<TChapData> ChaptersFromList(const TSimpleChaps &list) const override;
  void ChapterAdded(TFlatListTab &tab, int row) override;
  void ChaptersGenerated(TFlatListTab &tab, int count, int last, int64_t interval) override;
  void HidePanels() override;
  int *ColumnWidthSetting(int column) const override;
  bool ResizeAllTabs() const override;
  void StoreColumnPositions(const QHeaderView &header) override;
  void PlaceHeaderColumns(QHeaderView &header) const override;
  TPanelEditKey PanelEditOf(const QObject *sender) const override;
  TLabeledEdit *TimeEdit() const override { return m_ui.LaE_qN_AVCHD_ChapTime; }
  TLabeledEdit *NameEdit() const override { return m_ui.LaE_qN_AVCHD_ChapName1; }
  void NameFavorites(int line) override { ChapNameFavorites(line); }
  // A time typed but not yet accepted is judged before the focus moves on.
  void LeavingTimeEdit(TLabeledEdit *edit) override { ChapTimesExit(edit == m_ui.LaE_qN_AVCHD_ChapTime); }
  bool RunEditorCommand(const QString &command) override;

private:
  // Name line `line` (1 to 4) and its favourites button; the radio button of thumbnail rule
  // `rule` (0 to 2); nullptr outside those.
  TLabeledEdit *NameLineEdit(int line) const;
  TSpeedButton *NameFavoritesButton(int line) const;
  QRadioButton *RuleRadio(int rule) const;
  // The naming page's values; NameChapters refuses a single tab without the focused chapter its
  // range needs.
  bool ApplyChapterNaming(const TChapNamingValues &values, QStringList &names) override;
  void SetDurationFromFile(const QString &fileName) override;
  void RegisterRoles(bool fill);
  void WireControls();
  void WireThumbnailGenerator();
  void RepaintFocused(TFlatListTab &tab);
  int NameColumnWidth(bool reset) const;
  void UpdateHeaderMenu();
  TLabeledEdit *DurationEdit(bool movie) const;
  void ShowDuration(bool movie);

  const TAvchdSheet m_ui;
  bool m_generatorSetUp = false;
};

// The load system's playing-time probe for the files it reads a duration from, with the
// Matroska reader the options choose; false for any other file.
bool ProbeMovieDuration(const QString &fileName, const TWindowOptions &options, TMediaDuration &result);

}  // namespace quillon
