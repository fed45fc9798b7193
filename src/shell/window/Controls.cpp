/*
 * Implements the window's basic widgets and dialog holders, and turns Qt's events into signals
 * that carry the sender, a mouse button code and the modifiers. Wheel turns on speed buttons and
 * tab rows are gathered into whole steps before they are reported. Page controls keep a mark on
 * each sheet saying whether it counts for the height, and the sheet's size hints obey it. The tab
 * rows hold a copy of another control's tabs, compare it on painting and lay it out in lines. The
 * dialog classes pass their stored settings to a dialog and take over a result only when one was
 * chosen.
 */
#include "shell/window/Controls.h"

#include "headless/import/ChapterFormats.h"
#include "shell/app/DialogService.h"
#include "shell/app/StatusDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace quillon {

// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. Any value with the top
// bit set becomes the palette's button colour, whatever its other bits say.
QColor toQColor(TColor color) {
  if (color & 0x80000000u) {
    // System colours: only the button face is used by the window itself.
    return QApplication::palette().color(QPalette::Button);
  }
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// Every button but the right and middle ones gives 0, so the extra buttons of a mouse are reported
// like the left one.
int mouseButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton:
      return 1;
    case Qt::MiddleButton:
      return 2;
    default:
      return 0;
  }
}

namespace {
// Turns wheel deltas into whole steps of 120 units, keeping the remainder for the next event.
int takeWheelSteps(int &rest, int delta) {
  // Three events of 50 give 0, 0 and 1 steps and leave 30 for the next turn. Division truncates
  // towards zero, so -150 gives one step back and leaves -30; a turn the other way first uses up
  // the remainder.
  rest += delta;
  const int steps = rest / 120;
  rest -= steps * 120;
  return steps;
}
}  // namespace

// ---- TPanel

TPanel::TPanel(QWidget *parent) : QFrame(parent) {}

void TPanel::setColor(TColor color) {
  m_color = color;
  // A plain widget does not paint its palette's window colour by itself; without this the new
  // colour would stay unseen.
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, toQColor(color));
  setPalette(pal);
}

void TPanel::enterEvent(QEnterEvent *event) {
  QFrame::enterEvent(event);
  emit mouseEnter(this);
}

void TPanel::leaveEvent(QEvent *event) {
  QFrame::leaveEvent(event);
  emit mouseLeave(this);
}

// ---- TSpeedButton

TSpeedButton::TSpeedButton(QWidget *parent) : QToolButton(parent) {
  setAutoRaise(true);
  // A click on a bar button leaves the keyboard focus where it was, for instance in the edit the
  // command is to work on.
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

// Works from the button's unbroken text and never changes it. An empty result means "draw it on
// one line", also for a caption that already holds a line break of its own.
QString TSpeedButton::twoLineCaption() const {
  const QString caption = text();
  // Room for a second line: under the picture, or beside a picture as tall as two lines.
  const bool room = !icon().isNull() && (toolButtonStyle() == Qt::ToolButtonTextUnderIcon ||
                                         (toolButtonStyle() == Qt::ToolButtonTextBesideIcon &&
                                          iconSize().height() >= 2 * fontMetrics().height()));
  if (!room || caption.contains(QLatin1Char('\n')))
    return {};
  // The break nearest the middle: at a space (dropped), or after the hyphen of a compound word
  // ("Kapitel-Editoren"; not "Blu-ray", whose halves are too short to stand alone).
  const qsizetype middle = caption.size() / 2;
  qsizetype best = -1;
  // The first and last characters are left out, so neither line can end up empty. Of two breaks
  // equally far from the middle the earlier one stays: "ab cde fg" has middle 4 and spaces at 2
  // and 6, and breaks at 2.
  for (qsizetype i = 1; i + 1 < caption.size(); ++i) {
    const bool compound = caption.at(i) == QLatin1Char('-') && i >= 4 && caption.size() - i > 4;
    const bool breakable = caption.at(i) == QLatin1Char(' ') || compound;
    if (breakable && (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
      best = i;
  }
  if (best < 0)
    return {};
  QString wrapped = caption;
  // A space is overwritten, so the length stays the same; a hyphen must remain at the end of the
  // first line, so the break is inserted after it: "Kapitel-" over "Editoren".
  if (wrapped.at(best) == QLatin1Char(' '))
    wrapped[best] = QLatin1Char('\n');
  else
    wrapped.insert(best + 1, QLatin1Char('\n'));
  return wrapped;
}

// As the tool button measures its caption (one line or two), for any caption.
QSize TSpeedButton::sizeFor(const QString &caption) const {
  QStyleOptionToolButton option;
  initStyleOption(&option);
  const QFontMetrics metrics = fontMetrics();
  // The metrics honour line breaks: a wrapped caption gives the width of its longer line and the
  // height of both.
  QSize textSize = metrics.size(Qt::TextShowMnemonic, caption);
  textSize.setWidth(textSize.width() + metrics.horizontalAdvance(QLatin1Char(' ')) * 2);
  const QSize picture = option.iconSize;
  // With a 32 by 32 picture and a text of 60 by 30 (its two spaces of margin included) the
  // contents are 60 by 66 with the text below, or 96 by 32 with it beside. The style then adds its
  // own frame.
  const QSize contents =
      option.toolButtonStyle == Qt::ToolButtonTextUnderIcon
          ? QSize(std::max(picture.width(), textSize.width()), picture.height() + 4 + textSize.height())
          : QSize(picture.width() + 4 + textSize.width(), std::max(picture.height(), textSize.height()));
  option.rect.setSize(contents);
  return style()->sizeFromContents(QStyle::CT_ToolButton, &option, contents, this);
}

QSize TSpeedButton::minimumSizeHint() const {
  const QSize oneLine = QToolButton::minimumSizeHint();
  // A picture without caption may give up the room around it, never the picture itself.
  if (toolButtonStyle() == Qt::ToolButtonIconOnly || text().isEmpty())
    return {std::min(oneLine.width(), iconSize().width() + 4), oneLine.height()};
  const QString wrapped = twoLineCaption();
  if (wrapped.isEmpty())
    return oneLine;
  const QSize twoLines = sizeFor(wrapped);
  // Under the picture the second line needs height; beside a tall picture it fits.
  const int height = toolButtonStyle() == Qt::ToolButtonTextUnderIcon
                         ? std::max(oneLine.height(), twoLines.height())
                         : oneLine.height();
  // Taking the smaller width means that wrapping can only lower the minimum, never raise it.
  return {std::min(oneLine.width(), twoLines.width()), height};
}

// The size hint is still that of the unbroken caption, so the second line appears only once the
// layout has given the button less than that; widening it brings the single line back.
QString TSpeedButton::shownCaption() const {
  const QString wrapped = twoLineCaption();
  return wrapped.isEmpty() || width() >= sizeHint().width() ? text() : wrapped;
}

void TSpeedButton::paintEvent(QPaintEvent *event) {
  const QString caption = shownCaption();
  if (caption == text()) {
    QToolButton::paintEvent(event);
    return;
  }
  // The same drawing as the base class makes, with only the text swapped in the option. Calling
  // setText here instead would change the size hints and ask for another paint.
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  option.text = caption;
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent *event) {
  // Position, button and modifiers are read before the base class handles the release, since that
  // is where clicked is emitted and its handlers run. So clicked comes before mouseUp, and a
  // release outside the button reports no mouseUp.
  const bool inside = rect().contains(event->position().toPoint());
  const Qt::MouseButton button = event->button();
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  QToolButton::mouseReleaseEvent(event);
  if (inside)
    emit mouseUp(this, mouseButtonCode(button), modifiers);
}

void TSpeedButton::enterEvent(QEnterEvent *event) {
  QToolButton::enterEvent(event);
  emit mouseEnter(this);
}

void TSpeedButton::leaveEvent(QEvent *event) {
  QToolButton::leaveEvent(event);
  emit mouseLeave(this);
}

void TSpeedButton::wheelEvent(QWheelEvent *event) {
  const int steps = takeWheelSteps(m_wheelRest, event->angleDelta().y());
  // One signal per step, each with exactly 120 or -120: a delta of 240 gives two signals, so
  // handlers need only look at the sign.
  for (int i = 0; i < std::abs(steps); ++i) emit mouseWheel(this, steps > 0 ? 120 : -120, event->modifiers());
  // Accepted even when no whole step was reached, so that a scrolled parent does not move as well.
  event->accept();
}

// ---- TLabeledEdit

TLabeledEdit::TLabeledEdit(QWidget *parent)
    : QWidget(parent), m_label(new QLabel(this)), m_edit(new QLineEdit(this)) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(m_label);
  layout->addWidget(m_edit);
  // The buddy lets a shortcut letter in the label lead to the edit; the focus proxy below does the
  // same for focus given to the whole widget.
  m_label->setBuddy(m_edit);
  setFocusProxy(m_edit);
}

// ---- TTabSheet, TPageStack, TPageControl

TTabSheet::TTabSheet(QWidget *parent) : QWidget(parent) {}

void TTabSheet::setCountsForHeight(bool counts) {
  if (m_countsForHeight == counts)
    return;
  m_countsForHeight = counts;
  // The layouts around the sheet keep the hints they have read; this makes them ask again.
  updateGeometry();
}

// Only the height is given up. The width still counts, so the page control stays wide enough for
// the sheets it does not show.
QSize TTabSheet::sizeHint() const {
  QSize size = QWidget::sizeHint();
  if (!m_countsForHeight)
    size.setHeight(0);
  return size;
}

QSize TTabSheet::minimumSizeHint() const {
  QSize size = QWidget::minimumSizeHint();
  if (!m_countsForHeight)
    size.setHeight(0);
  return size;
}

int TTabSheet::heightForWidth(int width) const {
  return m_countsForHeight ? QWidget::heightForWidth(width) : 0;
}

TPageStack::TPageStack(QWidget *parent) : QStackedWidget(parent) {}

void SetUpRowDraggingList(QTreeView &view) {
  view.setHeaderHidden(true);
  view.setRootIsDecorated(false);
  // The view measures one row and takes the others to be alike, so rows of different heights must
  // not be put into such a list.
  view.setUniformRowHeights(true);
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setDragEnabled(true);
  view.setAcceptDrops(true);
  view.setDropIndicatorShown(true);
  view.setDragDropMode(QAbstractItemView::DragDrop);
  // Without a default action Qt prefers copying where the model allows it, and a dragged row would
  // be doubled instead of moved.
  view.setDefaultDropAction(Qt::MoveAction);
}

TPageControl::TPageControl(QWidget *parent) : QTabWidget(parent) {
  // Mouse and wheel events on the tabs go to the tab bar, a widget of its own; the filter lets the
  // page control see them first.
  tabBar()->installEventFilter(this);
}

void TPageControl::setTabsMovable(bool movable) {
  setMovable(movable);
}

void TPageControl::setHidesEmptyTabRow(bool hides) {
  m_hidesEmptyTabRow = hides;
  showTabRowIfAnyTab();
}

void TPageControl::setTabVisible(int index, bool visible) {
  QTabWidget::setTabVisible(index, visible);
  showTabRowIfAnyTab();
}

void TPageControl::setHeightFollowsShownSheet(bool follows) {
  if (m_heightFollowsShownSheet == follows)
    return;
  m_heightFollowsShownSheet = follows;
  // The connection stays when the option is turned off again, because the slot reads the flag
  // itself; being unique, it is not doubled when the option is turned on once more.
  connect(this, &QTabWidget::currentChanged, this, &TPageControl::fitHeightToShownSheet,
          Qt::UniqueConnection);
  fitHeightToShownSheet();
}

// With the option off every sheet counts, which restores the height of the tallest; with it on
// only the current sheet does. Pages that are not a TTabSheet are passed over and keep their own
// hints.
void TPageControl::fitHeightToShownSheet() {
  for (int i = 0; i < count(); ++i)
    if (auto *sheet = qobject_cast<TTabSheet *>(widget(i)))
      sheet->setCountsForHeight(!m_heightFollowsShownSheet || i == currentIndex());
}

void TPageControl::tabInserted(int index) {
  QTabWidget::tabInserted(index);
  showTabRowIfAnyTab();
  // A new sheet counts for the height from the start, so one added behind the shown sheet has to
  // be marked here.
  fitHeightToShownSheet();
}

void TPageControl::tabRemoved(int index) {
  QTabWidget::tabRemoved(index);
  showTabRowIfAnyTab();
}

// Goes by each tab's own visible flag, not by what is on screen: three tabs all hidden take the
// row away, and showing one of them brings it back.
void TPageControl::showTabRowIfAnyTab() {
  if (!m_hidesEmptyTabRow)
    return;
  bool anyTab = false;
  for (int i = 0; i < count() && !anyTab; ++i) anyTab = isTabVisible(i);
  tabBar()->setVisible(anyTab);
}

void TPageControl::setTabMenu(QMenu *menu) {
  m_tabMenu = menu;
  tabBar()->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
  // Drops the connection of an earlier menu first; otherwise setting a second menu would open the
  // pop-up twice per click.
  disconnect(tabBar(), &QWidget::customContextMenuRequested, this, nullptr);
  if (menu) {
    connect(tabBar(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_tabMenu->popup(tabBar()->mapToGlobal(pos)); });
  }
}

// The filter runs before the tab bar handles the event. A tabMouseDown handler therefore still
// finds the old current tab, and the press afterwards goes on to select or drag as usual.
// Positions are in tab bar coordinates.
bool TPageControl::eventFilter(QObject *watched, QEvent *event) {
  if (watched == tabBar()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        emit tabMouseDown(this, mouseButtonCode(mouse->button()), mouse->modifiers(),
                          mouse->position().toPoint());
        break;
      }
      case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        emit tabMouseUp(this, mouseButtonCode(mouse->button()), mouse->modifiers(),
                        mouse->position().toPoint());
        break;
      }
      case QEvent::Wheel: {
        // The tab routines decide what a wheel turn does; the tab row itself does not switch.
        auto *wheel = static_cast<QWheelEvent *>(event);
        const int steps = takeWheelSteps(m_wheelRest, wheel->angleDelta().y());
        for (int i = 0; i < std::abs(steps); ++i)
          emit tabMouseWheel(this, steps > 0 ? 120 : -120, wheel->modifiers());
        return true;
      }
      default:
        break;
    }
  }
  return QTabWidget::eventFilter(watched, event);
}

// ---- TTabRows

TTabRows::TTabRows(QTabWidget *pages, QWidget *parent) : QWidget(parent), m_pages(pages) {
  // The height is fixed to what heightForWidth gives for the number of rows; only the width is
  // left to the layout.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  pages->tabBar()->hide();
  // Asks whether the page control itself is hidden, not whether it is on screen: in a window not
  // yet shown it can be invisible without being hidden.
  setVisible(!pages->isHidden());
  pages->installEventFilter(this);
  // A change of page can also reorder the rows, as the current tab's row goes last, so everything
  // is painted again.
  connect(pages, &QTabWidget::currentChanged, this, [this] { update(); });
  Refresh();
}

// Compares a fresh copy of the tabs with the one in use and asks for layout and painting only on a
// difference. That matters because painting itself calls this: an unconditional update would
// repaint without end.
bool TTabRows::Refresh() {
  QList<Tab> tabs;
  for (int i = 0; i < m_pages->count(); ++i)
    tabs.append(
        {m_pages->tabText(i), m_pages->tabIcon(i), m_pages->isTabVisible(i), m_pages->isTabEnabled(i)});
  if (tabs == m_tabs)
    return false;
  m_tabs = tabs;
  updateGeometry();
  update();
  return true;
}

bool TTabRows::eventFilter(QObject *watched, QEvent *event) {
  // The page control repaints itself when a tab's caption, icon or visibility changes; the rows
  // are shown and hidden with it.
  if (watched == m_pages) {
    if (event->type() == QEvent::Paint || event->type() == QEvent::Show)
      Refresh();
    else if (event->type() == QEvent::ShowToParent)
      show();
    else if (event->type() == QEvent::HideToParent)
      hide();
  }
  return QWidget::eventFilter(watched, event);
}

void TTabRows::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Catches changes made to the tabs while the rows were hidden and got no paint events.
  Refresh();
}

// Icons count as 16 by 16 with a gap of 4. A text of 60 by 15 with an icon and style frames of 24
// and 8 gives contents of 104 by 24. The shape and icon size must agree with those in paintEvent,
// or a tab would not fit its place.
QSize TTabRows::tabSize(const Tab &tab) const {
  QStyleOptionTab option;
  option.initFrom(this);
  option.shape = QTabBar::RoundedNorth;
  option.text = tab.text;
  option.icon = tab.icon;
  option.iconSize = QSize(16, 16);
  const QFontMetrics metrics = fontMetrics();
  const int hframe = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
  const int vframe = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
  const int icon = tab.icon.isNull() ? 0 : option.iconSize.width() + 4;
  const QSize contents(metrics.size(Qt::TextShowMnemonic, tab.text).width() + icon + hframe,
                       std::max(metrics.height(), tab.icon.isNull() ? 0 : option.iconSize.height()) + vframe);
  return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this);
}

QList<QRect> TTabRows::rectsFor(int width) const {
  QList<QRect> rects;
  int x = 0;
  int y = 0;
  int rowHeight = 0;
  for (const Tab &tab : m_tabs) {
    if (!tab.visible) {
      // Hidden tabs keep an empty entry so that the list's positions stay the tab indexes, which
      // painting and clicking rely on.
      rects.append(QRect());
      continue;
    }
    const QSize size = tabSize(tab);
    // At a width of 200, tabs of 90, 80 and 70 put the third on a new row, as 170 + 70 exceeds
    // 200. The test for x keeps a tab wider than the whole width on a row of its own instead of
    // leaving an empty row before it.
    if (x > 0 && x + size.width() > width) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    rects.append(QRect(QPoint(x, y), size));
    x += size.width();
    rowHeight = std::max(rowHeight, size.height());
  }
  // The row of the current tab goes last, next to the page, as multi-row tabs do; the rows
  // below it move up by its height.
  const QRect current = rects.value(m_pages->currentIndex());
  const int bottom = y + rowHeight;
  // Three rows of 24 start at 0, 24 and 48, with the bottom at 72. If the current tab is in the
  // first, its row moves to 48 and the other two to 0 and 24. With no current tab, or a hidden
  // one, the rectangle is empty and the order stays.
  if (!current.isEmpty() && current.bottom() + 1 < bottom) {
    const int top = current.top();
    const int height = current.height();
    for (QRect &rect : rects) {
      if (rect.isEmpty())
        continue;
      if (rect.top() == top)
        rect.moveTop(bottom - height);
      else if (rect.top() > top)
        rect.translate(0, -height);
    }
  }
  return rects;
}

// An empty rectangle has its bottom at -1 and so adds nothing; without a visible tab the height is
// 0.
int TTabRows::heightForWidth(int width) const {
  int bottom = 0;
  for (const QRect &rect : rectsFor(width)) bottom = std::max(bottom, rect.bottom() + 1);
  return bottom;
}

// The preferred size is a single row with all visible tabs side by side.
QSize TTabRows::sizeHint() const {
  int width = 0;
  int height = 0;
  for (const Tab &tab : m_tabs) {
    if (!tab.visible)
      continue;
    const QSize size = tabSize(tab);
    width += size.width();
    height = std::max(height, size.height());
  }
  return {width, height};
}

QSize TTabRows::minimumSizeHint() const {
  // One tab per row at the least.
  int width = 0;
  for (const Tab &tab : m_tabs)
    if (tab.visible)
      width = std::max(width, tabSize(tab).width());
  // The height belongs to the narrowest width: tabs of 90, 80 and 70 get a width of 90 and stand
  // in three rows.
  return {width, heightForWidth(width)};
}

void TTabRows::paintEvent(QPaintEvent *) {
  if (Refresh())
    return;  // painted again at the new size
  QStylePainter painter(this);
  // Worked out only after Refresh found no difference, so the rectangles, the copied tabs and the
  // current index belong together.
  const QList<QRect> rects = TabRects();
  const int current = m_pages->currentIndex();
  // The current tab last: its shape reaches over its neighbours.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < m_tabs.size(); ++i) {
      const QRect rect = rects.value(i);
      if (rect.isEmpty() || (pass == 1) != (i == current))
        continue;
      QStyleOptionTab option;
      option.initFrom(this);
      option.shape = QTabBar::RoundedNorth;
      option.rect = rect;
      option.text = m_tabs[i].text;
      option.icon = m_tabs[i].icon;
      option.iconSize = QSize(16, 16);
      option.position = QStyleOptionTab::Middle;
      // The option takes its state from the rows widget, so a disabled tab has to be marked one by
      // one.
      if (!m_tabs[i].enabled)
        option.state &= ~QStyle::State_Enabled;
      if (i == current)
        option.state |= QStyle::State_Selected;
      painter.drawControl(QStyle::CE_TabBarTab, option);
    }
  }
}

void TTabRows::mousePressEvent(QMouseEvent *event) {
  const QList<QRect> rects = TabRects();
  for (int i = 0; i < rects.size(); ++i) {
    // A disabled tab is passed over and the press goes to the base class, like one beside the
    // tabs.
    if (!rects[i].isEmpty() && rects[i].contains(event->position().toPoint()) && m_tabs[i].enabled) {
      m_pages->setCurrentIndex(i);
      return;
    }
  }
  QWidget::mousePressEvent(event);
}

// ---- TSplitter

TSplitter::TSplitter(QWidget *sideArea, Side side, QWidget *parent)
    : QFrame(parent), m_sideArea(sideArea), m_side(side) {
  if (side == Side::Right) {
    setCursor(Qt::SplitHCursor);
    setFixedWidth(5);
  } else {
    setCursor(Qt::SplitVCursor);
    setFixedHeight(5);
  }
}

// Does not move the divider itself: it resizes the side area and the layout places the divider. In
// a parent 800 wide, position 500 leaves the area on the right 800 - 500 - 5 = 295.
void TSplitter::setPosition(int position) {
  if (!parentWidget() || !m_sideArea)
    return;
  if (m_side == Side::Right)
    m_sideArea->setFixedWidth(std::max(0, parentWidget()->width() - position - width()));
  else
    m_sideArea->setFixedHeight(std::max(0, position));
  if (parentWidget()->layout())
    parentWidget()->layout()->activate();
}

void TSplitter::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) {
    m_dragging = true;
    // Remembers where on the divider it was taken, so that it does not jump to the pointer with
    // its edge.
    m_grabOffset = along(event->position().toPoint());
  }
  QFrame::mousePressEvent(event);
}

void TSplitter::mouseMoveEvent(QMouseEvent *event) {
  if (m_dragging && parentWidget()) {
    const int limit =
        m_side == Side::Right ? parentWidget()->width() - width() : parentWidget()->height() - height();
    // Measured in the parent, as the divider moves under the pointer. Taken at 2 while standing at
    // 500, with the pointer now at 12 within it: 512 - 2 = 510.
    const int position = along(mapToParent(event->position().toPoint())) - m_grabOffset;
    // The inner maximum keeps the upper bound from falling below 0 in a parent smaller than the
    // divider, which std::clamp does not allow.
    setPosition(std::clamp(position, 0, std::max(0, limit)));
  }
  QFrame::mouseMoveEvent(event);
}

// moved comes once, at the end of a drag; setPosition called from code does not emit it.
void TSplitter::mouseReleaseEvent(QMouseEvent *event) {
  if (m_dragging && event->button() == Qt::LeftButton) {
    m_dragging = false;
    emit moved(this);
  }
  QFrame::mouseReleaseEvent(event);
}

// ---- TStatusBar

class TStatusPanelWidget : public QWidget {
public:
  explicit TStatusPanelWidget(TStatusBar *bar) : QWidget(bar), m_bar(bar) {
    setMinimumWidth(50);
    setMinimumHeight(fontMetrics().height() + 4);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    // Once something is connected, the panel's text is no longer drawn here and the receiver
    // paints it. The painter lives only during this call, so receivers must be connected directly,
    // not queued.
    if (m_bar->receivers(SIGNAL(drawPanel(QObject *, int, QPainter *, QRect))) > 0) {
      emit m_bar->drawPanel(m_bar, 0, &painter, rect());
      return;
    }
    painter.drawText(rect().adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_bar->m_text);
  }

private:
  TStatusBar *m_bar;
};

TStatusBar::TStatusBar(QWidget *parent) : QStatusBar(parent), m_panel(new TStatusPanelWidget(this)) {
  setSizeGripEnabled(true);
  addWidget(m_panel, 1);
}

void TStatusBar::setPanelText(const QString &text) {
  m_text = text;
  // Painted at once rather than with the next events, so a text set during long work in the same
  // thread is seen before that work ends.
  m_panel->repaint();
}

// ---- TImageList, TActionList

TImageList::TImageList(int size, QObject *parent) : QObject(parent), m_size(size) {}

QIcon TImageList::icon(int index) const {
  return index >= 0 && index < m_icons.size() ? m_icons.at(index) : QIcon();
}

void TImageList::setIcon(int index, const QIcon &icon) {
  if (index < 0)
    return;
  // Setting index 5 in a list of two makes it six long; places 2 to 4 hold empty icons until they
  // are set.
  if (index >= m_icons.size())
    m_icons.resize(index + 1);
  m_icons[index] = icon;
}

TActionList::TActionList(QObject *parent) : QObject(parent) {}

// ---- Dialog components

TOpenDialog::TOpenDialog(QObject *parent) : QObject(parent) {}

bool TOpenDialog::execute(const QWidget *owner) {
  TFileDialogRequest request;
  request.window = owner;
  request.kind = TFileDialogRequest::Kind::Open;
  request.title = title;
  request.filter = filter;
  request.initialDir = initialDir;
  request.multiSelect = multiSelect;
  // The earlier files are replaced even when nothing was chosen, so the list is empty after a
  // false result.
  files = Dialogs().showFileDialog(request);
  if (!multiSelect && files.size() > 1)
    files = files.mid(0, 1);
  return !files.isEmpty();
}

TSaveDialog::TSaveDialog(QObject *parent) : QObject(parent) {}

bool TSaveDialog::confirmReplace(const QWidget *owner, const QString &chosen) const {
  // Chapters or tags saved into a Matroska file replace only those; the file itself stays.
  if (intoMatroska != TSaveIntoMatroska::Nothing && CheckExtension(FileExtensionOf(chosen), fegMatroskaWebM))
    return AskReplaceInMatroska(owner, intoMatroska == TSaveIntoMatroska::Tags);
  return AskOverwriteFile(owner);
}

bool TSaveDialog::execute(const QWidget *owner) {
  TFileDialogRequest request;
  request.window = owner;
  request.kind = TFileDialogRequest::Kind::Save;
  request.title = title;
  request.filter = filter;
  request.initialDir = initialDir;
  request.fileName = fileName;
  request.defaultExt = defaultExt;
  const QStringList chosen = Dialogs().showFileDialog(request);
  if (chosen.isEmpty())
    return false;
  // The question is asked only for a file that exists. A refusal ends with false and does not show
  // the dialog again; fileName then keeps its earlier value, as it does after a cancel.
  if (overwritePrompt && QFileInfo::exists(chosen.constFirst()) &&
      !confirmReplace(owner, chosen.constFirst()))
    return false;
  fileName = chosen.constFirst();
  return true;
}

TSelectDirectoryDialog::TSelectDirectoryDialog(QObject *parent) : QObject(parent) {}

bool TSelectDirectoryDialog::execute(const QWidget *owner) {
  TFileDialogRequest request;
  request.window = owner;
  request.kind = TFileDialogRequest::Kind::Folder;
  request.title = title;
  request.initialDir = initialDir;
  const QStringList chosen = Dialogs().showFileDialog(request);
  if (chosen.isEmpty())
    return false;
  fileName = chosen.constFirst();
  return true;
}

TFontDialog::TFontDialog(QObject *parent) : QObject(parent) {}

bool TFontDialog::execute(QWidget *owner) {
  bool ok = false;
  // The stored font is also the dialog's starting choice, so the last confirmed one is offered
  // next time.
  const QFont chosen = QFontDialog::getFont(&ok, font, owner);
  if (ok)
    font = chosen;
  return ok;
}

TColorDialog::TColorDialog(QObject *parent) : QObject(parent) {}

bool TColorDialog::execute(QWidget *owner) {
  const QColor chosen = QColorDialog::getColor(color, owner);
  // The dialog reports a cancel as an invalid colour; the stored one is then kept.
  if (!chosen.isValid())
    return false;
  color = chosen;
  return true;
}

}  // namespace quillon
