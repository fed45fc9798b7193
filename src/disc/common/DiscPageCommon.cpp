/*
 * Builds the widgets of a disc sheet and handles the clicks, dialogs and resizes on them, while
 * the calling page keeps the data. The functions work on widgets handed in and report back by
 * return value, reference or the widget itself; state between calls lives in the two event
 * filters. Building runs from the outside in: the control bar, then the right pane from
 * AddDiscFilePanel, which AddDiscInfoLog can fill further down, with AddDiscRow under the language
 * and flag rows. A resize goes from the sheet's filter through the event loop to
 * DiscSplitterPosition.
 */
#include "disc/common/DiscPageCommon.h"

#include "disc/common/DiscSheetControls.h"

#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/language/LanguageTagService.h"
#include "shell/stores/Favorites.h"
#include "shell/window/PageBuilding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QThread>
#include <QTreeView>

#include <algorithm>

namespace quillon {

void SetDiscControlEnabled(bool &updating, QWidget *control, bool enabled, bool clear) {
  if (!control)
    return;
  // The old value is put back rather than false, so a call made while the page is already updating
  // does not end that update early.
  const bool wasUpdating = updating;
  updating = true;
  SetControlEnabled(control, enabled, clear);
  updating = wasUpdating;
}

void BrowseFolderInto(TLabeledEdit *edit, TFolderPurpose purpose, const QString &start) {
  PrepareFolderDialog(edit, purpose, start);
  const QString folder = ExecuteFolderDialog(edit);
  // An empty result leaves the edit's text as it was.
  if (!folder.isEmpty() && edit)
    edit->edit()->setText(folder);
}

void BrowseFileInto(TLabeledEdit *edit, TOpenPurpose purpose, const QString &start) {
  PrepareOpenDialog(edit, purpose, start);
  const QStringList files = ExecuteOpenDialog(edit);
  if (!files.isEmpty() && edit)
    edit->edit()->setText(files.constFirst());
}

// Stores the callbacks but installs nothing: the creator still has to call installEventFilter on
// the watched widget.
TDiscMouseFilter::TDiscMouseFilter(QObject *parent, std::function<void(QMouseEvent *)> released,
                                   std::function<void(QMouseEvent *)> moved)
    : QObject(parent), m_released(std::move(released)), m_moved(std::move(moved)) {}

bool TDiscMouseFilter::eventFilter(QObject *, QEvent *event) {
  // The event type is tested before the cast, since just these types are known to be a QMouseEvent
  // here. An empty callback skips its event. Without mouse tracking on the watched widget, Qt
  // sends moves while a button is held down.
  if (event->type() == QEvent::MouseButtonRelease && m_released)
    m_released(static_cast<QMouseEvent *>(event));
  else if (event->type() == QEvent::MouseMove && m_moved)
    m_moved(static_cast<QMouseEvent *>(event));
  return false;
}

TDiscTreeClick DiscTreeClickAt(const QTreeView *view, const QMouseEvent *mouse, QModelIndex &index) {
  // indexAt and visualRect work in viewport coordinates, so the event has to come from the tree's
  // viewport, not from the tree itself.
  const QPoint at = mouse->position().toPoint();
  // Set before the checks below, so the caller's index is overwritten even when the answer is
  // None; it is invalid when the click lies below the last row.
  index = view->indexAt(at).siblingAtColumn(0);
  if (!index.isValid() || !view->isEnabled())
    return TDiscTreeClick::None;
  if (mouse->button() == Qt::RightButton)
    return TDiscTreeClick::ToggleUse;
  if (mouse->button() != Qt::LeftButton)
    return TDiscTreeClick::None;
  // The rectangle starts after the tree's indentation, so a click on the branch arrow is outside
  // it. With a left edge of 20 and icons 16 wide, x from 20 to 41 toggles.
  const QRect cell0 = view->visualRect(index);
  // The check image is the cell's decoration, drawn first in the cell.
  if (cell0.contains(at) && at.x() < cell0.left() + view->iconSize().width() + 6)
    return TDiscTreeClick::ToggleUse;
  // The whole cell of column 3 counts, whatever is drawn in it.
  if (!view->isColumnHidden(3) && view->visualRect(index.siblingAtColumn(3)).contains(at))
    return TDiscTreeClick::Column3;
  return TDiscTreeClick::None;
}

// A plain cast would not do: Qt numbers PartiallyChecked 1 and Checked 2, the reverse of the flags
// used here.
int DiscCheckStateToFlag(Qt::CheckState state) {
  return state == Qt::Unchecked ? 0 : state == Qt::Checked ? 1 : 2;
}

// The inverse of DiscCheckStateToFlag; a flag other than 0 or 1, such as -1, also shows as
// partially checked.
Qt::CheckState DiscFlagToCheckState(int flag) {
  return flag == 0 ? Qt::Unchecked : flag == 1 ? Qt::Checked : Qt::PartiallyChecked;
}

QString DiscSubtitleCaption(const QString &fileName) {
  struct Kind {
    const char *extension;
    const char *caption;
  };
  // Extensions must be in lower case here, because the file's suffix is lowered before the
  // comparison.
  static const Kind kinds[] = {
      {"xml", "Universal Subtitle Format-usf"},
      {"usf", "Universal Subtitle Format-usf"},
      {"sup", "PGS Bluray-sup"},
      {"ssa", "Substation Alpha-ssa"},
      {"srt", "Subtitle Ripper-srt"},
      {"ogx", "OggKate-ogx"},
      {"ogg", "OggKate-ogx"},
      {"idx", "VobSub-idx"},
      {"ass", "Advanced Substation Alpha-ass"},
  };
  // suffix() takes what follows the last dot: "film.en.SRT" gives "srt" and so "Subtitle
  // Ripper-srt".
  const QString extension = QFileInfo(fileName).suffix().toLower();
  for (const Kind &kind : kinds)
    if (extension == QLatin1String(kind.extension))
      return QLatin1String(kind.caption);
  return {};
}

bool EditDiscLanguageBox(QComboBox *box, int button) {
  if (!box)
    return false;
  if (button == 2) {
    const int index = box->currentIndex();
    if (index < 0 || IsLangIETFFavorite(LanguageTagOfEntry(box, index)))
      return false;
    box->removeItem(index);
    // The next entry moves up into the freed place and is selected. Removing index 4 of 5 leaves
    // four entries, so min(4, 3) selects the new last one; removing the sole entry gives -1, no
    // selection.
    box->setCurrentIndex(std::min(index, box->count() - 1));
    return true;
  }
  // Button 1 opens the dialog on the current entry's tag, other values on an empty one. An empty
  // result afterwards counts as no choice and leaves the box alone.
  ShowBCP47Dialog(button == 1 ? LanguageTagOfEntry(box, box->currentIndex()) : QString());
  const QString tag = GetBCP47DialogResult();
  if (tag.isEmpty())
    return false;
  SelectLanguageTagInComboBox(box, tag, true);
  return true;
}

void PickDiscFavorite(TAuxiliaryPanelsHost *panels, TLabeledEdit *edit, int category,
                      const QString &separator) {
  if (!edit || !panels || !Favorites)
    return;
  if (panels->ShowFavorites(category)) {
    // The choice and the append setting are read from Favorites after the panel has returned; an
    // empty choice leaves the edit unchanged.
    const QString picked = Favorites->ChosenText();
    if (!picked.isEmpty())
      edit->edit()->setText(Favorites->Append() ? edit->edit()->text() + separator + picked : picked);
  }
  edit->edit()->setFocus();
}

// The left minimum wins when both sides cannot fit. Width 1000 and position 600 leave 400 on the
// right, so the position becomes 574; width 800 gives max(448, 374) = 448 and the right side gets
// 352. A result passed in again with the same width comes back unchanged.
int DiscSplitterPosition(int position, int sheetWidth) {
  constexpr int kLeftMin = 448;
  constexpr int kRightMin = 425;
  position = std::max(position, kLeftMin);
  if (sheetWidth - position <= kRightMin)
    position = std::max(kLeftMin, sheetWidth - (kRightMin + 1));
  return position;
}

namespace {

// The layout gives the splitter its new width after the sheet's resize event: the limits are
// applied once that is done.
class TSheetResizeFilter : public QObject {
public:
  // The sheet owns the filter, which therefore lives as long as the sheet does; the splitter may
  // go earlier, hence the QPointer.
  TSheetResizeFilter(QWidget *sheet, QSplitter *splitter) : QObject(sheet), m_splitter(splitter) {}

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    // Several resizes before the event loop runs again share one queued apply().
    if (event->type() == QEvent::Resize && !m_pending) {
      m_pending = true;
      // With the filter as context object, Qt drops the queued call if the filter is destroyed
      // first.
      QMetaObject::invokeMethod(
          this, [this] { apply(); }, Qt::QueuedConnection);
    }
    return false;
  }

private:
  void apply() {
    // Cleared before the early return, otherwise a later resize would never queue another call.
    m_pending = false;
    if (!m_splitter || m_splitter->count() != 2)
      return;
    const QList<int> sizes = m_splitter->sizes();
    // The splitter's width includes its handle, while the sizes do not. A collapsed left pane has
    // size 0 and is opened to at least 448.
    const int position = DiscSplitterPosition(sizes.value(0), m_splitter->width());
    if (position != sizes.value(0)) {
      // The sum of both panes is kept, so what one side gains the other loses, and setSizes need
      // not rescale them.
      const int total = sizes.value(0) + sizes.value(1);
      m_splitter->setSizes({position, std::max(0, total - position)});
    }
  }

  QPointer<QSplitter> m_splitter;
  bool m_pending = false;
};

}  // namespace

// Each call adds a further filter, so one call per sheet is enough.
void BindDiscPageResize(QWidget *sheet, QSplitter *splitter) {
  if (sheet && splitter)
    sheet->installEventFilter(new TSheetResizeFilter(sheet, splitter));
}

void DetachDiscRun(QThread *run, QObject *page, QObject *log) {
  if (!run)
    return;
  // Both null checks matter: a null receiver is a wildcard to QObject::disconnect and would cut
  // the run's signals from all receivers.
  if (page)
    run->disconnect(page);
  if (log)
    run->disconnect(log);
}

QPlainTextEdit *AddDiscMemo(TTabSheet *sheet, const QString &name) {
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *memo = Make<QPlainTextEdit>(sheet, name);
  memo->setReadOnly(true);
  // Long lines run on to the right instead of wrapping, which is why ShowLogEnd also resets the
  // horizontal scroll bar.
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(memo);
  return memo;
}

void ShowLogEnd(QPlainTextEdit *memo) {
  // The order counts: End reaches the last line but may scroll far right, StartOfBlock returns to
  // that line's first column, and the scroll bar is reset last. The moves also drop a selection
  // made in the memo.
  memo->moveCursor(QTextCursor::End);
  memo->moveCursor(QTextCursor::StartOfBlock);
  memo->horizontalScrollBar()->setValue(0);
}

QTreeView *AddDiscTree(QWidget *parent, const QString &name) {
  auto *tree = Make<QTreeView>(parent, name);
  // Lets the view measure one row for all, which holds only while the rows share one height.
  tree->setUniformRowHeights(true);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setDragDropMode(QAbstractItemView::InternalMove);
  tree->setDefaultDropAction(Qt::MoveAction);
  tree->setDropIndicatorShown(true);
  tree->header()->setStretchLastSection(false);
  return tree;
}

// The parent must already have a layout, as the column is added to it unchecked.
TDiscModeChoice AddDiscModeChoice(QWidget *parent, const QString &label, const QString &list) {
  auto *column = MakeBoxPanel(parent, QString(), QBoxLayout::TopToBottom, 0, 2);
  parent->layout()->addWidget(column);
  auto *caption = Make<QLabel>(column, label);
  BoxOf(column)->addWidget(caption);
  auto *box = Make<QComboBox>(column, list);
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  BoxOf(column)->addWidget(box);
  return {caption, box};
}

std::vector<QCheckBox *> AddDiscOptionColumn(QWidget *row, std::initializer_list<const char *> checkBoxes) {
  auto *column = MakeBoxPanel(row, QString(), QBoxLayout::TopToBottom, 0, 2);
  row->layout()->addWidget(column);
  std::vector<QCheckBox *> boxes;
  for (const char *name : checkBoxes) {
    // The vector keeps the order of the names passed in, so callers can match boxes to names by
    // index.
    boxes.push_back(Make<QCheckBox>(column, QLatin1String(name)));
    BoxOf(column)->addWidget(boxes.back());
  }
  return boxes;
}

// "Pan", "D2m_DVD" and "Right" give "Pan_D2m_DVD_Right".
QString DiscControlName(const char *kind, const QString &code, const char *part) {
  return QLatin1String(kind) + u'_' + code + u'_' + QLatin1String(part);
}

TDiscControlBar AddDiscControlBar(QBoxLayout *layout, QWidget *sheet, const QString &code,
                                  const char *multiEdition) {
  auto *bar = MakeBoxPanel(sheet, DiscControlName("Pan", code, "CtrlBar"), QBoxLayout::LeftToRight, 1, 1);
  bar->setFixedHeight(50);
  auto button = [bar, &code](const char *part) {
    return AddBarButton(bar, DiscControlName("SpB", code, part), 32);
  };
  TDiscControlBar made{};
  made.mkv = button("MKV");
  made.multiEdition = button(multiEdition);
  made.runBatch = button("RunBatch");
  made.userExit = button("UserExit");
  made.playOpen = button("PlayOpen");
  made.cutting = button("Cutting");
  made.addSub = button("AddSub");
  // The stretch takes the spare width, so it must come after the other buttons and before the
  // title profiles' button.
  BoxOf(bar)->addStretch(1);
  made.titleProfiles = button("TitleProfiles");
  layout->addWidget(bar);
  return made;
}

TDiscFilePanel AddDiscFilePanel(QSplitter *split, const QString &code) {
  auto *right = MakeBoxPanel(split, DiscControlName("Pan", code, "Right"), QBoxLayout::TopToBottom, 4, 4);
  // Appended as the last pane: the tree side has to be in the splitter already to end up on the
  // left, and the resize filter acts only on exactly two panes.
  split->addWidget(right);
  auto *settings =
      MakeBoxPanel(right, DiscControlName("Pan", code, "Settings"), QBoxLayout::TopToBottom, 0, 2);
  BoxOf(right)->addWidget(settings);
  TLabeledEdit *fileName = AddLabeledEdit(settings, DiscControlName("LaE", code, "MKV_FileName"));
  TLabeledEdit *fileTitle = AddLabeledEdit(settings, DiscControlName("LaE", code, "MKV_FileTitle"));
  return {right, settings, fileName, fileTitle};
}

TDiscLanguageRow AddDiscLanguageRow(QWidget *track, const QString &code) {
  QWidget *row = AddDiscRow(track);
  // The cast relies on AddDiscRow giving its row a QHBoxLayout.
  auto *layout = static_cast<QHBoxLayout *>(row->layout());
  auto *label = Make<QLabel>(row, DiscControlName("Lbl", code, "Settings_Track_Lng"));
  layout->addWidget(label);
  auto *box = Make<QComboBox>(row, DiscControlName("CBE", code, "Track_LngIETF"));
  MakeLanguageBox(box, {.selectFirst = true});
  layout->addWidget(box, 1);
  return {label, box};
}

TDiscTrackFlags AddDiscTrackFlags(QWidget *track, const QString &code) {
  QWidget *row = AddDiscRow(track);
  auto *layout = static_cast<QHBoxLayout *>(row->layout());
  auto *defaultFlag = Make<QCheckBox>(row, DiscControlName("ChB", code, "Track_Default"));
  // The third state is flag 2 of DiscCheckStateToFlag; the forced box is left with two states and
  // so yields 0 or 1.
  defaultFlag->setTristate(true);
  layout->addWidget(defaultFlag);
  auto *forced = Make<QCheckBox>(row, DiscControlName("ChB", code, "Track_Forced"));
  layout->addWidget(forced);
  auto *compression = Make<QCheckBox>(row, DiscControlName("ChB", code, "Track_Compression"));
  compression->setTristate(true);
  layout->addWidget(compression);
  layout->addStretch(1);
  return {defaultFlag, forced, compression};
}

TDiscInfoLog AddDiscInfoLog(QWidget *right, const QString &code,
                            std::initializer_list<const char *> ownLogs) {
  auto *pages = Make<TPageControl>(right, DiscControlName("PgC", code, "InfoLog"));
  // A memo on a sheet of its own: "TaS_<code>_<part>" holding "Mem_<code>_<part>".
  auto memo = [pages, &code](const char *part, TTabSheet **sheet = nullptr) {
    TTabSheet *made = AddSheet(pages, DiscControlName("TaS", code, part));
    if (sheet)
      *sheet = made;
    return AddDiscMemo(made, DiscControlName("Mem", code, part));
  };
  TDiscInfoLog made{};
  made.pages = pages;
  made.info = memo("Info", &made.infoSheet);
  made.log = memo("Log", &made.logSheet);
  made.logMTX = memo("LogMTX", &made.logMTXSheet);
  // ownLogs and ownLogSheets grow together, so the same index in both means the same part.
  for (const char *part : ownLogs) {
    TTabSheet *sheet = nullptr;
    made.ownLogs.push_back(memo(part, &sheet));
    made.ownLogSheets.push_back(sheet);
  }
  made.logBDS2S = memo("LogBDS2S", &made.logBDS2SSheet);
  BoxOf(right)->addWidget(new TTabRows(pages, right));
  // The stretch factor gives the pages the height that the settings and the tab rows leave over.
  BoxOf(right)->addWidget(pages, 1);
  return made;
}

TPanel *BarButtonPanel(TSpeedButton *button) {
  // Null when the button's parent is not a TPanel.
  return qobject_cast<TPanel *>(button->parentWidget());
}

QWidget *AddDiscRow(QWidget *parent) {
  auto *row = new QWidget(parent);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  // Without a layout on the parent the row is still its child, but the caller has to place it.
  if (auto *box = parent->layout())
    box->addWidget(row);
  return row;
}

QWidget *TargetFolderEdit(const TDiscSheetControls &controls) {
  return controls.Target->edit();
}

}  // namespace quillon
