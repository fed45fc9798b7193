#include "shell/window/PageBuilding.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>

namespace quillon {

TPanel *MakeBoxPanel(QWidget *parent, const QString &name, QBoxLayout::Direction direction, int margin,
                     int spacing) {
  auto *panel = Make<TPanel>(parent, name);
  auto *layout = new QBoxLayout(direction, panel);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(spacing);
  return panel;
}

QBoxLayout *BoxOf(QWidget *widget) {
  return qobject_cast<QBoxLayout *>(widget->layout());
}

namespace {

class TSideColumn : public QWidget {
public:
  TSideColumn(int width, int maxWidth, QWidget *parent) : QWidget(parent), m_width(width) {
    setMaximumWidth(std::max(width, maxWidth));
  }
  QSize sizeHint() const override { return {m_width, QWidget::sizeHint().height()}; }

private:
  int m_width;
};

// A scroll area that scrolls only what does not fit in height: its minimum width is the one
// its rows need (with room for the vertical scroll bar), and it tells its own layout when the
// rows change that width (a new language, a panel shown). The wheel turned over a list or
// number box that the user has not clicked into scrolls the rows: scrolling past it must not
// change the value it holds.
class TScrollColumn : public QScrollArea {
public:
  explicit TScrollColumn(QWidget *parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The rows' controls take the focus; the column itself is no stop of the Tab key.
    setFocusPolicy(Qt::NoFocus);
    viewport()->installEventFilter(this);
    // A field that takes the focus is brought into view, however it got it (the automatic focus
    // of a clicked chapter, a key that moves into a field): the user sees where typing goes. It
    // stays in view while the rows settle around it (a panel shown with it is laid out after
    // the focus moved), until the user scrolls.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { m_focused = showFocused(now) ? now : nullptr; });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { m_focused = nullptr; });
  }
  void setRows(QWidget *rows) {
    setWidget(rows);
    rows->installEventFilter(this);
    // A page control among the rows shows its sheet from the top: it is as high as the sheet
    // it shows (a short sheet after a tall one leaves no empty stretch to scroll through), and
    // choosing a sheet brings its tab row into view.
    for (TPageControl *pages : rows->findChildren<TPageControl *>()) {
      pages->setHeightFollowsShownSheet(true);
      connect(pages, &QTabWidget::currentChanged, this, [this, pages] { showTabRowOf(pages); });
    }
    for (QWidget *control : rows->findChildren<QWidget *>()) {
      if (!qobject_cast<QComboBox *>(control) && !qobject_cast<QAbstractSpinBox *>(control))
        continue;
      // Taking the focus by the wheel would hand it the wheel: it takes it by click or Tab.
      if (control->focusPolicy() == Qt::WheelFocus)
        control->setFocusPolicy(Qt::StrongFocus);
      control->installEventFilter(this);
    }
  }
  QSize minimumSizeHint() const override {
    QSize size = QScrollArea::minimumSizeHint();
    if (widget()) {
      const int needed =
          widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
      size.setWidth(std::max(size.width(), needed));
    }
    return size;
  }

protected:
  // Scrolls a focused control among the rows into view; false for one elsewhere.
  bool showFocused(QWidget *focused) {
    if (!focused || !widget() || !widget()->isAncestorOf(focused) || !focused->isVisible())
      return false;
    // The whole field, not only its text cursor (which is what ensureWidgetVisible brings in).
    const QRect place(focused->mapTo(widget(), QPoint(0, 0)), focused->size());
    ensureVisible(place.center().x(), place.center().y(), std::min(place.width(), viewport()->width()) / 2,
                  place.height() / 2 + 4);
    return true;
  }
  void showTabRowOf(QTabWidget *pages) {
    QWidget *rows = widget();
    if (!rows || !rows->isAncestorOf(pages))
      return;
    int top = pages->mapTo(rows, QPoint(0, 0)).y();
    for (const TTabRows *tabRows : rows->findChildren<TTabRows *>())
      if (tabRows->Pages() == pages && !tabRows->isHidden())
        top = std::min(top, tabRows->mapTo(rows, QPoint(0, 0)).y());
    if (verticalScrollBar()->value() > top)
      verticalScrollBar()->setValue(top);
  }

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::LayoutRequest)
      updateGeometry();
    if (watched == widget() && event->type() == QEvent::Resize && m_focused) {
      // The rows are placed once the resize is through.
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (m_focused && m_focused->hasFocus())
              showFocused(m_focused);
          },
          Qt::QueuedConnection);
    }
    if (event->type() == QEvent::Wheel) {
      m_focused = nullptr;
      auto *control = qobject_cast<QWidget *>(watched);
      if ((qobject_cast<QComboBox *>(watched) || qobject_cast<QAbstractSpinBox *>(watched)) &&
          !control->hasFocus()) {
        QCoreApplication::sendEvent(verticalScrollBar(), event);
        return true;
      }
    }
    return QScrollArea::eventFilter(watched, event);
  }

private:
  QPointer<QWidget> m_focused;  // the focused field brought into view, until the user scrolls
};

// The property that marks a row MakeScrollable keeps below the scroll area.
constexpr char kKeptInView[] = "quillonKeptInView";

}  // namespace

void KeepInView(QLayout *row) {
  if (row)
    row->setProperty(kKeptInView, true);
}

void MakeScrollable(QWidget *holder) {
  auto *old = holder ? qobject_cast<QBoxLayout *>(holder->layout()) : nullptr;
  if (!old)
    return;
  // The action row stays out of the scrolled rows.
  QLayout *kept = nullptr;
  if (old->count() > 0) {
    QLayout *last = old->itemAt(old->count() - 1)->layout();
    if (last && last->property(kKeptInView).toBool()) {
      old->takeAt(old->count() - 1);  // a layout is its own item: taken out, it is added below
      kept = last;
    }
  }
  auto *scroll = new TScrollColumn(holder);
  auto *rows = new QWidget(scroll);
  auto *layout = new QBoxLayout(old->direction(), rows);
  layout->setContentsMargins(old->contentsMargins());
  layout->setSpacing(old->spacing());
  while (old->count() > 0) {
    const int stretch = old->stretch(0);
    const Qt::Alignment alignment = old->itemAt(0)->alignment();
    QLayoutItem *item = old->takeAt(0);
    if (QWidget *widget = item->widget()) {
      delete item;
      widget->setParent(rows);
      layout->addWidget(widget, stretch, alignment);
    } else if (QLayout *inner = item->layout()) {
      // Taking it out left the inner layout without parent; adding it moves its widgets along.
      layout->addLayout(inner, stretch);
    } else {
      layout->addItem(item);
      layout->setStretch(layout->count() - 1, stretch);
    }
  }
  delete old;
  // Laid out at its own size until the scroll area is first shown and sizes it.
  rows->resize(rows->sizeHint());
  layout->activate();
  scroll->setRows(rows);
  auto *outer = new QVBoxLayout(holder);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  if (kept) {
    // Taken out, the row has no parent layout; its margins follow the rows' ones.
    const QMargins margins = layout->contentsMargins();
    auto *below = new QVBoxLayout;
    below->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
    below->addLayout(kept);
    outer->addLayout(below);
  }
}

QWidget *MakeSideColumn(QWidget *parent, int width, int maxWidth) {
  auto *column = new TSideColumn(width, maxWidth, parent);
  auto *layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return column;
}

TBar MakeBar(QWidget *parent, const QString &downName, const QString &barName, const QString &focusButton,
             QBoxLayout::Direction direction) {
  TBar result;
  result.down = MakeBoxPanel(parent, downName, direction, 2);
  result.down->setFrameShape(QFrame::StyledPanel);
  result.bar = MakeBoxPanel(result.down, barName, direction, 1, 1);
  BoxOf(result.down)->addWidget(result.bar);
  result.focus = Make<QPushButton>(result.down, focusButton);
  result.focus->setGeometry(2, 2, 8, 8);
  result.focus->setFlat(true);
  return result;
}

TSpeedButton *MakePanelButton(QWidget *parent, const QString &name) {
  auto *holder = Make<TButtonPanel>(parent, QStringLiteral("Pan_") + name);
  auto *layout = new QBoxLayout(QBoxLayout::LeftToRight, holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto *button = Make<TSpeedButton>(holder, name);
  layout->addWidget(button);
  return button;
}

TSpeedButton *AddBarButton(QWidget *bar, const QString &name, int imageSize, TBarButtonLook look) {
  TSpeedButton *button = MakePanelButton(bar, name);
  QWidget *holder = button->parentWidget();
  const bool captioned = look == TBarButtonLook::PictureAndCaption;
  button->setIconSize(QSize(imageSize, imageSize));
  button->setToolButtonStyle(captioned ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
  button->setSizePolicy(captioned ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Expanding);
  if (auto *grid = qobject_cast<QGridLayout *>(bar->layout())) {
    // Bars of several rows fill row by row.
    const int columns = std::max(1, bar->property("columns").toInt());
    const int index = grid->count();
    grid->addWidget(holder, index / columns, index % columns);
  } else {
    BoxOf(bar)->addWidget(holder);
  }
  return button;
}

TTabSheet *AddSheet(TPageStack *pages, const QString &name) {
  auto *sheet = Make<TTabSheet>(pages, name);
  pages->addSheet(sheet);
  return sheet;
}

TTabSheet *AddSheet(TPageControl *pages, const QString &name, const QString &fixedCaption) {
  auto *sheet = Make<TTabSheet>(pages, name);
  pages->addSheet(sheet, fixedCaption);
  return sheet;
}

TLabeledEdit *AddLabeledEdit(QWidget *parent, const QString &name) {
  auto *edit = Make<TLabeledEdit>(parent, name);
  if (auto *box = parent->layout())
    box->addWidget(edit);
  return edit;
}

QAction *AddMenuItem(QMenu *menu, const QString &name) {
  QAction *item = menu->addAction(QString());
  item->setObjectName(name);
  return item;
}

QAction *AddPageMenuItem(QMenu *menu, const QString &name) {
  QAction *item = AddMenuItem(menu, name);
  item->setProperty("pageMenuItem", true);
  return item;
}

bool IsPageMenuItem(const QAction *item) {
  return item && item->property("pageMenuItem").toBool();
}

QMenu *MakePopupMenu(QWidget *window, const QString &name) {
  auto *menu = new QMenu(window);
  menu->setObjectName(name);
  return menu;
}

QMenu *AddSubMenu(QMenu *menu, const QString &name) {
  QMenu *sub = menu->addMenu(QString());
  sub->menuAction()->setObjectName(name);
  return sub;
}

QAction *AddSeparator(QMenu *menu, const QString &name) {
  QAction *separator = menu->addSeparator();
  separator->setObjectName(name);
  return separator;
}

}  // namespace quillon
