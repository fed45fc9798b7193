// The small widget classes the main window is built from. Each mirrors one kind of component
// of the window (panels, speed buttons, labelled edits, page controls, ...): the page objects
// work them through their pages' typed control structs, and the handlers receive the mouse
// button and modifiers.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

#include <cstdint>

namespace quillon {

// Colours keep the stored form of the settings file: $00BBGGRR, or a system colour with the
// high byte 0x80 (for instance clBtnFace = $8000000F). They become QColor only when painted.
using TColor = std::uint32_t;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clBlack = 0x00000000;
QColor toQColor(TColor color);

// Mouse button codes the handlers pass on: 0 left, 1 right, 2 middle.
int mouseButtonCode(Qt::MouseButton button);

// A plain container that can be coloured and reports the pointer entering and leaving it.
class TPanel : public QFrame {
  Q_OBJECT
public:
  explicit TPanel(QWidget *parent = nullptr);
  void setColor(TColor color);
  TColor color() const { return m_color; }
signals:
  void mouseEnter(QObject *sender);
  void mouseLeave(QObject *sender);

protected:
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  TColor m_color = clBtnFace;
};

// The panel a small button sits on alone, named "Pan_" + the button's name: the bars colour it
// as the pointer passes and mark a chosen button by it.
class TButtonPanel : public TPanel {
  Q_OBJECT
public:
  using TPanel::TPanel;
};

// A flat bar button. Besides the click it reports which mouse button was released with which
// modifiers, the pointer entering and leaving, and wheel turns (once per 120 units of delta).
class TSpeedButton : public QToolButton {
  Q_OBJECT
public:
  explicit TSpeedButton(QWidget *parent = nullptr);
  // A caption of several words (or a word with a hyphen) beside a tall icon or under an icon
  // may go on two lines when the button gets less than its one-line width (a bar short of room
  // in a language with long words): the minimum size is then that of the two lines. A button
  // without caption may lose the room around its picture.
  QSize minimumSizeHint() const override;
  // The caption as drawn at the current width: one line, or broken at the space (or after the
  // hyphen) nearest its middle.
  QString shownCaption() const;
signals:
  void mouseUp(QObject *sender, int button, Qt::KeyboardModifiers modifiers);
  void mouseEnter(QObject *sender);
  void mouseLeave(QObject *sender);
  void mouseWheel(QObject *sender, int wheelDelta, Qt::KeyboardModifiers modifiers);

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  // The caption on two lines, or empty when it has one word or no room beside the icon.
  QString twoLineCaption() const;
  QSize sizeFor(const QString &caption) const;
  int m_wheelRest = 0;
};

// A single-line edit with its own label above it; the label is reachable for its caption.
class TLabeledEdit : public QWidget {
  Q_OBJECT
public:
  explicit TLabeledEdit(QWidget *parent = nullptr);
  QLineEdit *edit() const { return m_edit; }
  QLabel *editLabel() const { return m_label; }
  void setLabelCaption(const QString &caption) { m_label->setText(caption); }

private:
  QLabel *m_label;
  QLineEdit *m_edit;
};

// One page of a page control. `caption` is the tab text where the page control shows tabs.
class TTabSheet : public QWidget {
  Q_OBJECT
public:
  explicit TTabSheet(QWidget *parent = nullptr);
  // A sheet that does not count asks for no height: in a page control as high as the sheet it
  // shows, the sheets it does not show.
  void setCountsForHeight(bool counts);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  int heightForWidth(int width) const override;

private:
  bool m_countsForHeight = true;
};

// A page control whose tabs are never shown: the bars and menus switch its pages.
class TPageStack : public QStackedWidget {
  Q_OBJECT
public:
  explicit TPageStack(QWidget *parent = nullptr);
  void addSheet(TTabSheet *sheet) { addWidget(sheet); }
};

// A page control with tabs. Editor page controls move their tabs within themselves only
// (a tab can never be dropped on another page control), and report mouse-down, mouse-up and
// wheel turns on the tab row for the tab routines.
// A one-level list without a header whose rows the user moves by dragging them within it (the
// drop itself is the list's own): whole rows selected, a drop indicator, moving as the default.
void SetUpRowDraggingList(QTreeView &view);

class TPageControl : public QTabWidget {
  Q_OBJECT
public:
  explicit TPageControl(QWidget *parent = nullptr);
  void addSheet(TTabSheet *sheet, const QString &caption) { addTab(sheet, caption); }
  // Tabs can be dragged to another position inside this page control.
  void setTabsMovable(bool movable);
  // The pop-up menu shown on a right click on the tab row.
  void setTabMenu(QMenu *menu);
  // A strip whose sheets may all leave it (each shows only while it has something to show)
  // hides its tab row while no tab is shown, rather than showing an empty row.
  void setHidesEmptyTabRow(bool hides);
  // QTabWidget's, followed by the tab row's visibility (see setHidesEmptyTabRow). Callers reach
  // the strip through this class, so the row always follows.
  void setTabVisible(int index, bool visible);
  // The page control is as high as the sheet it shows rather than as its tallest sheet: a short
  // sheet chosen after a tall one leaves no empty stretch below it (in a scrolled column, say).
  void setHeightFollowsShownSheet(bool follows);
signals:
  void tabMouseDown(QObject *sender, int button, Qt::KeyboardModifiers modifiers, QPoint pos);
  void tabMouseUp(QObject *sender, int button, Qt::KeyboardModifiers modifiers, QPoint pos);
  void tabMouseWheel(QObject *sender, int wheelDelta, Qt::KeyboardModifiers modifiers);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void tabInserted(int index) override;
  void tabRemoved(int index) override;

private:
  void showTabRowIfAnyTab();
  void fitHeightToShownSheet();
  QMenu *m_tabMenu = nullptr;
  int m_wheelRest = 0;
  bool m_hidesEmptyTabRow = false;
  bool m_heightFollowsShownSheet = false;
};

// The tabs of a page control in as many rows as its width needs, in place of the page
// control's own one-line tab row (which would scroll tabs out of sight when their captions are
// long). Placed above the page control; clicking a tab shows its page. The captions, icons and
// visibility are read from the page control whenever it or the rows are painted or shown; the
// rows are shown and hidden with the page control.
class TTabRows : public QWidget {
  Q_OBJECT
public:
  explicit TTabRows(QTabWidget *pages, QWidget *parent = nullptr);
  QTabWidget *Pages() const { return m_pages; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The place of each visible tab at the current width (an empty rectangle for hidden tabs).
  QList<QRect> TabRects() const { return rectsFor(width()); }
  // Reads the tabs again; true when anything shown changed.
  bool Refresh();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  struct Tab {
    QString text;
    QIcon icon;
    bool visible = true;
    bool enabled = true;
    bool operator==(const Tab &other) const {
      return text == other.text && icon.cacheKey() == other.icon.cacheKey() && visible == other.visible &&
             enabled == other.enabled;
    }
  };
  QSize tabSize(const Tab &tab) const;
  QList<QRect> rectsFor(int width) const;
  QTabWidget *m_pages;
  QList<Tab> m_tabs;
};

// A draggable divider beside a side area of fixed size: either a client area on the left and
// the side area on its right (a vertical divider), or the side area above and a client area
// below (a horizontal divider). Its position is its x (or y) coordinate in the parent, as the
// layout rules use it; moving it gives the side area the remaining width (or the height).
class TSplitter : public QFrame {
  Q_OBJECT
public:
  enum class Side { Right, Top };
  TSplitter(QWidget *sideArea, Side side, QWidget *parent = nullptr);
  void setPosition(int position);
  int position() const { return m_side == Side::Right ? x() : y(); }
signals:
  void moved(QObject *sender);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  int along(const QPoint &point) const { return m_side == Side::Right ? point.x() : point.y(); }
  QWidget *m_sideArea;
  Side m_side;
  bool m_dragging = false;
  int m_grabOffset = 0;
};

// The status bar with its one owner-drawn panel. The panel holds a text; its drawing is left
// to whoever connects to drawPanel (the status routines paint it in the status colour).
class TStatusBar : public QStatusBar {
  Q_OBJECT
public:
  explicit TStatusBar(QWidget *parent = nullptr);
  QString panelText() const { return m_text; }
  void setPanelText(const QString &text);
  QWidget *panel() const { return m_panel; }
signals:
  void drawPanel(QObject *statusBar, int panel, QPainter *painter, const QRect &rect);

private:
  friend class TStatusPanelWidget;
  QWidget *m_panel;
  QString m_text;
};

// A list of images of one size, addressed by index as the bars and menus use them.
class TImageList : public QObject {
  Q_OBJECT
public:
  TImageList(int size, QObject *parent = nullptr);
  int size() const { return m_size; }
  QIcon icon(int index) const;
  void setIcon(int index, const QIcon &icon);

private:
  int m_size;
  QList<QIcon> m_icons;
};

// The holder of the window's actions; the actions are its children.
class TActionList : public QObject {
  Q_OBJECT
public:
  explicit TActionList(QObject *parent = nullptr);
};

// Non-visual dialog components shared by every page. They keep their settings between uses;
// the routines that open files and folders prepare and execute them.
class TOpenDialog : public QObject {
  Q_OBJECT
public:
  explicit TOpenDialog(QObject *parent = nullptr);
  QString title, filter, initialDir;
  bool multiSelect = false;
  QStringList files;  // the chosen files after a confirmed Execute
  bool execute(const QWidget *owner);
};

// What a save dialog writes into a Matroska file the user chooses: nothing (the file is
// replaced as a whole), or only its chapters or its tags.
enum class TSaveIntoMatroska { Nothing, Chapters, Tags };

class TSaveDialog : public QObject {
  Q_OBJECT
public:
  explicit TSaveDialog(QObject *parent = nullptr);
  QString title, filter, initialDir, fileName, defaultExt;
  bool overwritePrompt = true;  // ask before an existing file is chosen
  TSaveIntoMatroska intoMatroska = TSaveIntoMatroska::Nothing;
  bool execute(const QWidget *owner);

private:
  // Asks before an existing file is used: replacing it, or only its chapters or tags.
  bool confirmReplace(const QWidget *owner, const QString &chosen) const;
};

class TSelectDirectoryDialog : public QObject {
  Q_OBJECT
public:
  explicit TSelectDirectoryDialog(QObject *parent = nullptr);
  QString title, initialDir, fileName;
  bool execute(const QWidget *owner);
};

class TFontDialog : public QObject {
  Q_OBJECT
public:
  explicit TFontDialog(QObject *parent = nullptr);
  QFont font;
  bool execute(QWidget *owner);
};

class TColorDialog : public QObject {
  Q_OBJECT
public:
  explicit TColorDialog(QObject *parent = nullptr);
  QColor color;
  bool execute(QWidget *owner);
};

}  // namespace quillon
