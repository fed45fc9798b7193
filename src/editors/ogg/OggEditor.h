// The OGG/OGM chapter editor: one object for the program's life that keeps the tabs (each a
// flat chapter list), the chapter clipboard shared by the tabs and the column layout of the
// lists; it edits, loads and saves the lists as OGM chapter text. Every operation acts on the
// current tab and does nothing, silently, when there is none or when the focused chapter or
// filled clipboard it needs is missing.
//
// Tabs live in an array of slots that only grows while tabs are open: a new tab always takes
// the next index, a closed tab leaves an empty slot, and closing the last tab empties the array.
// A tab's page remembers its slot in the property "Tag", so that the page's position (which the
// user and NewTabInsertType choose) and the slot are independent.
#pragma once

#include "services/editors/lists/ChapterListCore.h"
#include "shell/app/AppCore.h"
#include "shell/tabs/TabChanges.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;

namespace quillon {

class TChapterListModel;
class TChapterListView;
class TFrm_uvo;
class TLabeledEdit;
class TPageControl;
class TSimpleChaps;
class TTabSheet;
class TOGG;

// One tab: its page, the file labels, the chapter list with its model and view, and what it was
// filled from.
class TOGGTab {
public:
  TOGGTab(TOGG &editor, int index);
  ~TOGGTab();
  TOGGTab(const TOGGTab &) = delete;
  TOGGTab &operator=(const TOGGTab &) = delete;

  int Index;  // the slot in the tab array, also the page's "Tag"
  QPointer<TTabSheet> TabSheet;
  QPointer<QLabel> PathCaption;
  QPointer<QLabel> FileLabel;
  QPointer<TChapterListView> List;
  std::unique_ptr<TChapterList> Chapters;
  std::unique_ptr<TChapterListModel> Model;
  bool HasFile = false;   // filled from or saved to an OGM chapter file
  int EditionIndex = -1;  // the Matroska edition the tab was filled from, -1 for none
  // What the tab held when it was last loaded or saved, and the state of its file then.
  TTabChanges Changes;

  // The file label's text: the file name, or "New OGG/OGM file".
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
  // 1 alike, 4 other counts, 8 a differing name (12 both); see TChapterList::CompareTo.
  int CompareTo(const TOGGTab &other) const;
  // The tab as an OGM list (format 5) with millisecond times; the caller owns it.
  std::unique_ptr<TSimpleChaps> ExportToSimpleChaps() const;

private:
  void CreateControls(TOGG &editor);
  QString m_filePath;
};

class TOGG : public QObject, public TQuillon {
  Q_OBJECT
public:
  // Finds its components in the main window and connects its routines.
  explicit TOGG(TFrm_uvo *window);
  ~TOGG() override;

  // ---- State
  std::vector<std::unique_ptr<TOGGTab>> Tabs;  // slots; a closed tab leaves nullptr
  int CurrentIndex = -1;
  bool Filling = false;        // the editor writes its own controls or switches pages
  bool ColumnFitting = false;  // the program sets column widths and positions
  TListClipboard Clipboard;

  int LastIndex() const { return int(Tabs.size()) - 1; }
  TOGGTab *Tab(int index) const;
  TOGGTab *CurrentTab() const { return Tab(CurrentIndex); }
  TOGGTab *TabOfSheet(const QWidget *sheet) const;
  // The page index of a tab, -1 for none.
  int PageOf(const TOGGTab *tab) const;
  int TabCount() const;
  TPageControl *Pages() const;
  TFrm_uvo *Window() const;

  // ---- Tabs
  TOGGTab *NewTab(bool noAutoChapter);
  void CloseTab(int index, int pageCountBefore);
  void CloseTabs(bool rightOnly, bool all);
  void DuplicateTab(int index);
  void ClearTab();
  // The page now shown (nullptr: none) becomes the current tab.
  void TabSheetShow(QWidget *sheet);
  void ResizeNameColumns();

  // ---- Chapters of the current tab (rows returned: -1 for nothing done)
  int AddChapter(int position);
  int DuplicateChapter();
  int DeleteChapter();
  void CopyChapter(bool cut);
  void PasteChapter();
  void MoveChapter(bool up);
  void DragDrop(TOGGTab &tab, int target, TListDropMode mode);
  bool MouseWheel(TOGGTab &tab, bool awayFromUser);
  // The list's own focus changed (click, keys).
  void ListFocusChanged(TOGGTab &tab, int row);
  // Puts the list's focused row into its view (selected, scrolled to the middle) and shows it.
  void ShowListFocus(TOGGTab &tab);

  // ---- Settings panel
  void ShowFocusedChapter(TOGGTab &tab);
  void ChapSettingsChange(bool timeChanged);
  void ChapTimeExit();
  void ChapNameFavorites();
  // Before the list's pop-up menu opens: Paste only with a chapter in the clipboard.
  void VSTPopup();

  // ---- Columns
  void ApplyColumns(TOGGTab &tab);
  void ColumnResize(TOGGTab &tab, int column, int width);
  void HeaderDragged(TOGGTab &tab);
  void ResetColumns();
  void ToggleColChapNum();

  // ---- Loading and saving
  // Writes a tab as OGM chapter text: the current tab to `fileName` (index -1) or that tab to
  // its file label. Returns the error text, empty on success.
  QString SaveOGGChapterFile(const QString &fileName, int index);
  void SaveAs();
  void Save();
  void SaveAll(bool quiet);
  // Adds the list's chapters to a tab: a new tab unless `append` (or without a current tab);
  // with `append` the given tab or else the current one. The caller keeps the list.
  bool LoadFromSimpleChaps(const TSimpleChaps &list, bool append, TOGGTab *tab = nullptr);
  void ReloadFile();
  // The name Save as proposes for a tab: its caption as a ".txt" file name.
  static QString DefaultSaveName(const QString &caption);

  // ---- Chapter tools
  void DeleteChaptersByDuplicateTimes(bool allTabs);
  void GenerateChapters(int count, bool append, int64_t interval, bool moveTimes, bool allTabs,
                        bool deleteExisting, int position);
  // Names the chapters of a range; `names` is the naming page's list, drawn from line by line.
  void NameChapters(const QString &firstName, bool numbering, QStringList &names, int count, bool keepName,
                    bool stopWhenListEmpty, bool globalList, bool allTabs, int range, bool nameFirst,
                    int minDigits);
  void StretchTimes(int range, int count, long double factor, int64_t offset);
  void MoveTimes(int range, int count, int64_t shift);
  void CutTimes(int range, int count, int64_t cutStart, int64_t cutEnd);

  // ---- Keys and help
  bool HandleHotKey(QObject *sender, int &key, Qt::KeyboardModifiers shift);
  static void ShowComponentHelp(QObject *control);

  // The rules of a new chapter: the automatic time and name from the settings.
  TNewChapterRules NewChapterRules() const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  friend class TOGGTab;
  void FillRoutineSlots(bool fill);
  void WireControls();
  void AfterEdit(TOGGTab &tab);
  bool ChapterPanelActive() const;
  // The caption of the panel's tab as a pattern of catalogue texts ("3. {17}"), so that it
  // follows a language switch.
  void SetSettingsCaption(const QString &pattern);
  void SetPageImage(TOGGTab &tab, bool hasFile);
  QString NewTabCaption(int index) const;
  TChapterListView *CurrentList() const;
  void GenerateInto(TOGGTab &tab, int count, int64_t interval, bool moveTimes, bool deleteExisting,
                    int position);

  TFrm_uvo *m_window;  // the editor is a child of the window or lives shorter
  QPointer<TPageControl> m_pages;
  QPointer<TPageControl> m_settings;
  QPointer<QWidget> m_settingsSheet;
  QPointer<QWidget> m_chapterPanel;
  QPointer<TLabeledEdit> m_timeEdit;
  QPointer<TLabeledEdit> m_nameEdit;
};

// The automatic name of a new chapter at a 0-based index, by the settings.
QString OGGAutoChapName(int index);

// The one editor object (nullptr before start-up made it and after it was freed).
extern TOGG *OGG;

// Start-up makes the editor object on the main window, which owns it from then on.
void CreateOggEditor();

}  // namespace quillon
