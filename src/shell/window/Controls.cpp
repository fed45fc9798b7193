#include "shell/window/Controls.h"

#include "shell/app/DialogService.h"
#include "shell/app/StatusDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace quillon {

QColor toQColor(TColor color) {
  if (color & 0x80000000u) {
    // System colours: only the button face is used by the window itself.
    return QApplication::palette().color(QPalette::Button);
  }
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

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
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent *event) {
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
  for (int i = 0; i < std::abs(steps); ++i) emit mouseWheel(this, steps > 0 ? 120 : -120, event->modifiers());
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
  m_label->setBuddy(m_edit);
  setFocusProxy(m_edit);
}

// ---- TTabSheet, TPageStack, TPageControl

TTabSheet::TTabSheet(QWidget *parent) : QWidget(parent) {}

TPageStack::TPageStack(QWidget *parent) : QStackedWidget(parent) {}

TPageControl::TPageControl(QWidget *parent) : QTabWidget(parent) {
  tabBar()->installEventFilter(this);
}

void TPageControl::setTabsMovable(bool movable) {
  setMovable(movable);
}

void TPageControl::setTabMenu(QMenu *menu) {
  m_tabMenu = menu;
  tabBar()->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
  disconnect(tabBar(), &QWidget::customContextMenuRequested, this, nullptr);
  if (menu) {
    connect(tabBar(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_tabMenu->popup(tabBar()->mapToGlobal(pos)); });
  }
}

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
    m_grabOffset = along(event->position().toPoint());
  }
  QFrame::mousePressEvent(event);
}

void TSplitter::mouseMoveEvent(QMouseEvent *event) {
  if (m_dragging && parentWidget()) {
    const int limit =
        m_side == Side::Right ? parentWidget()->width() - width() : parentWidget()->height() - height();
    const int position = along(mapToParent(event->position().toPoint())) - m_grabOffset;
    setPosition(std::clamp(position, 0, std::max(0, limit)));
  }
  QFrame::mouseMoveEvent(event);
}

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
  if (index >= m_icons.size())
    m_icons.resize(index + 1);
  m_icons[index] = icon;
}

TActionList::TActionList(QObject *parent) : QObject(parent) {}

// ---- Dialog components

TOpenDialog::TOpenDialog(QObject *parent) : QObject(parent) {}

bool TOpenDialog::execute(QWidget *) {
  TFileDialogRequest request;
  request.kind = TFileDialogRequest::Kind::Open;
  request.title = title;
  request.filter = filter;
  request.initialDir = initialDir;
  request.multiSelect = multiSelect;
  files = Dialogs().showFileDialog(request);
  if (!multiSelect && files.size() > 1)
    files = files.mid(0, 1);
  return !files.isEmpty();
}

TSaveDialog::TSaveDialog(QObject *parent) : QObject(parent) {}

bool TSaveDialog::execute(QWidget *) {
  TFileDialogRequest request;
  request.kind = TFileDialogRequest::Kind::Save;
  request.title = title;
  request.filter = filter;
  request.initialDir = initialDir;
  request.fileName = fileName;
  request.defaultExt = defaultExt;
  const QStringList chosen = Dialogs().showFileDialog(request);
  if (chosen.isEmpty())
    return false;
  if (overwritePrompt && QFileInfo::exists(chosen.constFirst()) && !AskOverwriteFile())
    return false;
  fileName = chosen.constFirst();
  return true;
}

TSelectDirectoryDialog::TSelectDirectoryDialog(QObject *parent) : QObject(parent) {}

bool TSelectDirectoryDialog::execute(QWidget *) {
  TFileDialogRequest request;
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
  const QFont chosen = QFontDialog::getFont(&ok, font, owner);
  if (ok)
    font = chosen;
  return ok;
}

TColorDialog::TColorDialog(QObject *parent) : QObject(parent) {}

bool TColorDialog::execute(QWidget *owner) {
  const QColor chosen = QColorDialog::getColor(color, owner);
  if (!chosen.isValid())
    return false;
  color = chosen;
  return true;
}

}  // namespace quillon
