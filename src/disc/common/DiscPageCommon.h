// What the DVD and the Blu-ray page do alike: the images of the main window, the source and
// target dialogs, the mouse filters of their trees, the track flag boxes, the
// language label and text favourites of the track panel, the splitter limits on a resize, the
// detaching of a run from a page that no longer waits for it, and the parts their sheet
// builders share.
#pragma once

#include "shell/app/AppCore.h"
#include "shell/app/FileDialogs.h"
#include "shell/window/MainWindow.h"

#include <QIcon>
#include <QModelIndex>
#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QMouseEvent;
class QPlainTextEdit;
class QSplitter;
class QThread;
class QTreeView;

namespace quillon {

class TAuxiliaryPanelsHost;
class TLabeledEdit;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;

// Enables or disables a control of a page (clearing it with `clear`) while the page's updating
// flag is set, so that emptying an edit never writes an empty text into the model.
void SetDiscControlEnabled(bool &updating, QWidget *control, bool enabled, bool clear);

// The shared folder dialog (purpose) from `start`; the chosen folder goes into `edit`.
void BrowseFolderInto(TLabeledEdit *edit, TFolderPurpose purpose, const QString &start);
// The shared open dialog (purpose) from `start`; the first chosen file goes into `edit`.
void BrowseFileInto(TLabeledEdit *edit, TOpenPurpose purpose, const QString &start);

// Mouse releases (and, when given, moves) over a widget, passed on; the event goes on as usual.
class TDiscMouseFilter : public QObject {
public:
  TDiscMouseFilter(QObject *parent, std::function<void(QMouseEvent *)> released,
                   std::function<void(QMouseEvent *)> moved = {});

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::function<void(QMouseEvent *)> m_released;
  std::function<void(QMouseEvent *)> m_moved;
};

// What a mouse release over a row of a disc page's tree asks for: the right button anywhere on
// a row and the left button on the row's check image toggle its use; the left button on the
// image of column 3 (when shown) is the page's own. `index` is the row's index in column 0.
enum class TDiscTreeClick { None, ToggleUse, Column3 };
TDiscTreeClick DiscTreeClickAt(const QTreeView *view, const QMouseEvent *mouse, QModelIndex &index);

// The three-state flags of the track panel (0 off, 1 on, 2 left to mkvmerge).
int DiscCheckStateToFlag(Qt::CheckState state);
Qt::CheckState DiscFlagToCheckState(int flag);
// The caption of an added subtitle file by its extension (empty for an unknown one).
QString DiscSubtitleCaption(const QString &fileName);

// A click on the language label of the track panel: left a new language, right a new language
// from the current one, middle removes the current entry unless it is a favourite. True when
// the box's choice changed (the page then stores it).
bool EditDiscLanguageBox(QComboBox *box, int button);
// The text favourites of `category` for `edit`, through `panels` (nothing without them); a chosen
// text replaces the edit's text or is appended after `separator`. The edit gets the focus either
// way.
void PickDiscFavorite(TAuxiliaryPanelsHost *panels, TLabeledEdit *edit, int category,
                      const QString &separator = {});

// Where the splitter between the tree side and the properties side goes when the sheet is
// `sheetWidth` wide: at least 448 from the left, and when the right side would be 425 or less
// it moves to leave 426 (never left of 448).
int DiscSplitterPosition(int position, int sheetWidth);
// Keeps the splitter of a sheet within those limits on every resize of the sheet.
void BindDiscPageResize(QWidget *sheet, QSplitter *splitter);

// A run the page no longer waits for: its end calls and log lines no longer reach the page or
// its log (what it sent before is dropped too); the run itself goes on to its next check.
void DetachDiscRun(QThread *run, QObject *page, QObject *log);

// ---- Sheet building

// A read-only memo filling a sheet of the information and log pages.
QPlainTextEdit *AddDiscMemo(TTabSheet *sheet, const QString &name);
// Scrolls a log memo to its last line, shown from its start: the time stamps stay in sight
// however long a line runs.
void ShowLogEnd(QPlainTextEdit *memo);
// A tree of a disc page: single selection, nodes moved by drag and drop inside it.
QTreeView *AddDiscTree(QWidget *parent, const QString &name);
// A row under `parent` (added to its layout) for controls side by side.
QWidget *AddDiscRow(QWidget *parent);
// The mode label with the mode list under it, the list as wide as its longest mode.
struct TDiscModeChoice {
  QLabel *label;
  QComboBox *list;
};
TDiscModeChoice AddDiscModeChoice(QWidget *parent, const QString &label, const QString &list);
// Check boxes one under the other, as one column of `row`; the boxes in that order.
std::vector<QCheckBox *> AddDiscOptionColumn(QWidget *row, std::initializer_list<const char *> checkBoxes);
// The panel a bar button sits on (AddBarButton).
TPanel *BarButtonPanel(TSpeedButton *button);

// The parts both disc sheets build alike. Their controls are named "<kind>_<code>_<part>", with
// the sheet's `code` ("D2m_DVD", "D2m_BD").
QString DiscControlName(const char *kind, const QString &code, const char *part);
// The control bar on top of the sheet (in `layout`): the bar buttons left to right, the title
// profiles' button at the far end; the multi-edition button is named by `multiEdition`.
struct TDiscControlBar {
  TSpeedButton *mkv;
  TSpeedButton *multiEdition;
  TSpeedButton *runBatch;
  TSpeedButton *userExit;
  TSpeedButton *playOpen;
  TSpeedButton *cutting;
  TSpeedButton *addSub;
  TSpeedButton *titleProfiles;
};
TDiscControlBar AddDiscControlBar(QBoxLayout *layout, QWidget *sheet, const QString &code,
                                  const char *multiEdition);
// The right side of the splitter with the Matroska file panel and its file-name and title edits.
struct TDiscFilePanel {
  QWidget *right;
  TPanel *settings;
  TLabeledEdit *fileName;
  TLabeledEdit *fileTitle;
};
TDiscFilePanel AddDiscFilePanel(QSplitter *split, const QString &code);
// The track panel's language label with the language box beside it, in a row of its own.
struct TDiscLanguageRow {
  QLabel *label;
  QComboBox *box;
};
TDiscLanguageRow AddDiscLanguageRow(QWidget *track, const QString &code);
// The track panel's default, forced and compression flags in a row (default and compression
// with a third state: left to mkvmerge).
struct TDiscTrackFlags {
  QCheckBox *defaultFlag;
  QCheckBox *forced;
  QCheckBox *compression;
};
TDiscTrackFlags AddDiscTrackFlags(QWidget *track, const QString &code);
// The information and log pages at the bottom of the right side: the information, the log, the
// mkvmerge log, the page's own logs (by their parts' names) and the BDSup2Sub log, each memo with
// the sheet it lies on.
struct TDiscInfoLog {
  TPageControl *pages;
  TTabSheet *infoSheet;
  QPlainTextEdit *info;
  TTabSheet *logSheet;
  QPlainTextEdit *log;
  TTabSheet *logMTXSheet;
  QPlainTextEdit *logMTX;
  std::vector<TTabSheet *> ownLogSheets;
  std::vector<QPlainTextEdit *> ownLogs;
  TTabSheet *logBDS2SSheet;
  QPlainTextEdit *logBDS2S;
};
TDiscInfoLog AddDiscInfoLog(QWidget *right, const QString &code, std::initializer_list<const char *> ownLogs);

}  // namespace quillon
