// The multiAVCHD chapter editor: one object for the program's life that keeps the tabs (each a
// flat chapter list of the shared core whose rows carry four names and a thumbnail time), the
// chapter clipboard shared by the tabs, the column layout of the lists and the thumbnail time
// generator; it edits, loads and saves the lists as multiAVCHD chapter text. Every operation
// acts on the current tab and does nothing, silently, when there is none or when the focused
// chapter or filled clipboard it needs is missing.
//
// Tabs live in an array of slots that only grows while tabs are open: a new tab always takes
// the next index, a closed tab leaves an empty slot, and closing the last tab empties the array.
// A tab's page remembers its slot in the property "Tag".
#pragma once

#include "editors/avchd/AvchdChapters.h"
#include "shell/app/AppCore.h"
#include "shell/tabs/TabChanges.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QRadioButton;

namespace quillon {

class TChapterListModel;
class TChapterListView;
class TFrm_uvo;
class TLabeledEdit;
class TPageControl;
class TSimpleChaps;
class TSpeedButton;
struct TMediaDuration;
class TTabSheet;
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

class TAVCHDTab {
public:
  TAVCHDTab(TAVCHD &editor, int index);
  ~TAVCHDTab();
  TAVCHDTab(const TAVCHDTab &) = delete;
  TAVCHDTab &operator=(const TAVCHDTab &) = delete;

  int Index;  // the slot in the tab array, also the page's "Tag"
  QPointer<TTabSheet> TabSheet;
  QPointer<QLabel> PathLabel;
  QPointer<QLabel> FileLabel;
  QPointer<TChapterListView> List;
  std::unique_ptr<TChapterList> Chapters;
  std::unique_ptr<TChapterListModel> Model;
  bool HasFile = false;    // filled from or saved to a multiAVCHD chapter file
  int SourceEdition = -1;  // the Matroska edition the tab was filled from, -1 for none
  // What the tab held when it was last loaded or saved, and the state of its file then.
  TTabChanges Changes;

  // The file label's text: the file name, or "New multiAVCHD file".
  QString FileName() const;
  // The file the tab was filled from or saved to; empty for none. Kept apart from the label,
  // whose placeholder is in the language of the moment it was written.
  QString FilePath() const { return m_filePath; }
  // Shows `fileName` on the label, or the placeholder when it is empty.
  void SetFileName(const QString &fileName);
  // The list as it would be saved: what is compared with what was loaded or saved.
  QByteArray Content() const { return Chapters ? Chapters->ContentText() : QByteArray(); }
  // What the tab holds now was just loaded into it (from its file, when it has one).
  void MarkLoaded() { Changes.MarkClean(Content(), HasFile ? FilePath() : QString()); }
  // Whether the tab holds changes that were not saved.
  bool Modified() const { return Changes.Differs(Content()); }
  // 1 alike, 4 other counts, 8 a differing name line (12 both); times are not compared.
  int CompareTo(const TAVCHDTab &other) const;
  // The tab as a multiAVCHD list (format 8) with millisecond times; the caller owns it.
  std::unique_ptr<TSimpleChaps> ExportToSimpleChaps() const;

private:
  void CreateControls(TAVCHD &editor);
  QString m_filePath;
};

class TAVCHD : public QObject, public TQuillon {
  Q_OBJECT
public:
  explicit TAVCHD(TFrm_uvo *window);
  ~TAVCHD() override;

  // ---- State
  std::vector<std::unique_ptr<TAVCHDTab>> Tabs;  // slots; a closed tab leaves nullptr
  int CurrentIndex = -1;
  bool Filling = false;        // the editor writes its own controls or switches pages
  bool ColumnFitting = false;  // the program sets column widths and positions
  TListClipboard Clipboard;
  // Reads the playing time of a media file into `result`; false when the file is no duration
  // source (it is then ignored). The load system's probe unless a test replaces it.
  std::function<bool(const QString &fileName, TMediaDuration &result)> ProbeDuration;

  int LastIndex() const { return int(Tabs.size()) - 1; }
  TAVCHDTab *Tab(int index) const;
  TAVCHDTab *CurrentTab() const { return Tab(CurrentIndex); }
  TAVCHDTab *TabOfSheet(const QWidget *sheet) const;
  int PageOf(const TAVCHDTab *tab) const;
  int TabCount() const;
  TPageControl *Pages() const;
  TFrm_uvo *Window() const;

  // ---- Tabs
  TAVCHDTab *NewTab(bool noAutoChapter);
  void CloseTab(int index, int pageCountBefore);
  void CloseTabs(bool rightOnly, bool all);
  void DuplicateTab(int index);
  void ClearTab();
  void TabSheetShow(QWidget *sheet);

  // ---- Chapters of the current tab (rows returned: -1 for nothing done)
  int AddChapter(int position);
  int DuplicateChapter();
  int DeleteChapter();
  void CopyChapter(bool cut);
  void PasteChapter();
  void MoveChapter(bool up);
  void DragDrop(TAVCHDTab &tab, int target, TListDropMode mode);
  bool MouseWheel(TAVCHDTab &tab, bool awayFromUser);
  void ListFocusChanged(TAVCHDTab &tab, int row);
  // Puts the list's focused row into its view (selected, scrolled to the middle) and shows it.
  void ShowListFocus(TAVCHDTab &tab);

  // ---- Chapter panel
  void ShowFocusedChapter(TAVCHDTab &tab);
  // A panel edit changed: 0 time, 1 thumbnail, 2 to 5 name lines 1 to 4.
  void ChapSettingsChange(int field);
  // A time edit was left: the time (true) or the thumbnail (false).
  void ChapTimesExit(bool isTime);
  // Name line 1 to 4 from the text favourites.
  void ChapNameFavorites(int line);
  void VSTPopup();

  // ---- Columns
  void ApplyColumns(TAVCHDTab &tab);
  void ResizeNameColumns();
  void ColumnResize(TAVCHDTab &tab, int column, int width);
  void HeaderDragged(TAVCHDTab &tab);
  void ResetColumns();
  // Shows or hides an optional column (Number, Name 2 to 4, Thumbnail) in every tab.
  void ToggleColumn(int column);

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

  // ---- Loading and saving
  // Writes a tab as multiAVCHD chapter text: the current tab to `fileName` (index -1) or that
  // tab to its file label. Returns the error text, empty on success.
  QString SaveAVCHDChapterFile(const QString &fileName, int index);
  void SaveAs();
  void Save();
  void SaveAll(bool quiet);
  bool LoadFromSimpleChaps(const TSimpleChaps &list, bool append, TAVCHDTab *tab = nullptr);
  void ReloadFile();
  static QString DefaultSaveName(const QString &caption);

  // ---- Chapter tools
  void DeleteChaptersByDuplicateTimes(bool allTabs);
  void GenerateChapters(int count, bool append, int64_t interval, bool moveTimes, bool allTabs,
                        bool deleteExisting, int position);
  // Names the chapters of the naming range; `names` is the naming page's list.
  void NameChapters(const TAvchdNaming &naming, QStringList &names);
  void StretchTimes(int range, int count, long double factor, int64_t offset);
  void MoveTimes(int range, int count, int64_t shift);
  void CutTimes(int range, int count, int64_t cutStart, int64_t cutEnd);

  // ---- Keys and help
  bool HandleHotKey(QObject *sender, int &key, Qt::KeyboardModifiers shift);
  static void ShowComponentHelp(QObject *control);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  friend class TAVCHDTab;
  void FindControls();
  void FillRoutineSlots(bool fill);
  void WireControls();
  void WireThumbnailGenerator();
  bool ChapterPanelActive() const;
  // The caption of the panel's tab as a pattern of catalogue texts ("3. {17}"), so that it
  // follows a language switch.
  void SetSettingsCaption(const QString &pattern);
  void SetPageImage(TAVCHDTab &tab, bool hasFile);
  QString NewTabCaption(int index) const;
  TChapterListView *CurrentList() const;
  void GenerateInto(TAVCHDTab &tab, int count, int64_t interval, bool moveTimes, bool deleteExisting,
                    int position);
  void RepaintFocused(TAVCHDTab &tab);
  int NameColumnWidth(bool reset) const;
  void UpdateHeaderMenu();
  TLabeledEdit *DurationEdit(bool movie) const;
  void ShowDuration(bool movie);

  TFrm_uvo *m_window;  // the editor is a child of the window or lives shorter
  QPointer<TPageControl> m_pages;
  QPointer<TPageControl> m_settings;
  QPointer<QWidget> m_settingsSheet;
  QPointer<QWidget> m_chapterPanel;
  QPointer<QWidget> m_generatorButtonPanel;
  QPointer<QWidget> m_generatorPanel;
  QPointer<TLabeledEdit> m_timeEdit;
  QPointer<TLabeledEdit> m_thumbnailEdit;
  std::array<QPointer<TLabeledEdit>, 4> m_nameEdits;
  std::array<QPointer<QRadioButton>, 3> m_ruleRadios;
  QPointer<QRadioButton> m_startFirst;
  QPointer<QRadioButton> m_startSelected;
  QPointer<TLabeledEdit> m_movieEdit;
  QPointer<TLabeledEdit> m_variableEdit;
  QPointer<TSpeedButton> m_movieButton;
  bool m_generatorSetUp = false;
};

// The load system's playing-time probe for the files it reads a duration from; false for any
// other file.
bool ProbeMovieDuration(const QString &fileName, TMediaDuration &result);

// The one editor object (nullptr before start-up made it and after it was freed).
extern TAVCHD *AVCHD;

// Start-up makes the editor object on the main window, which owns it from then on.
void CreateAvchdEditor();

}  // namespace quillon
