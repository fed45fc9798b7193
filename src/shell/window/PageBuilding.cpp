#include "shell/window/PageBuilding.h"

#include <QGridLayout>
#include <QPushButton>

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

}  // namespace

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
  auto *focus = Make<QPushButton>(result.down, focusButton);
  focus->setGeometry(2, 2, 8, 8);
  focus->setFlat(true);
  return result;
}

TSpeedButton *AddBarButton(QWidget *bar, const QString &name, int imageSize) {
  auto *holder = MakeBoxPanel(bar, QStringLiteral("Pan_") + name, QBoxLayout::LeftToRight);
  auto *button = Make<TSpeedButton>(holder, name);
  button->setText(DesignCaption(name));
  button->setIconSize(QSize(imageSize, imageSize));
  button->setToolButtonStyle(button->text().isEmpty() ? Qt::ToolButtonIconOnly
                                                      : Qt::ToolButtonTextBesideIcon);
  button->setSizePolicy(button->text().isEmpty() ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                        QSizePolicy::Expanding);
  BoxOf(holder)->addWidget(button);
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

TTabSheet *AddSheet(TPageControl *pages, const QString &name) {
  auto *sheet = Make<TTabSheet>(pages, name);
  pages->addSheet(sheet, DesignCaption(name));
  return sheet;
}

TLabeledEdit *AddLabeledEdit(QWidget *parent, const QString &name) {
  auto *edit = Make<TLabeledEdit>(parent, name);
  edit->setLabelCaption(DesignLabelCaption(name));
  if (auto *box = parent->layout())
    box->addWidget(edit);
  return edit;
}

QAction *AddMenuItem(QMenu *menu, const QString &name) {
  QAction *item = menu->addAction(DesignCaption(name));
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

QMenu *AddSubMenu(QMenu *menu, const QString &name) {
  QMenu *sub = menu->addMenu(DesignCaption(name));
  sub->menuAction()->setObjectName(name);
  return sub;
}

QAction *AddSeparator(QMenu *menu, const QString &name) {
  QAction *separator = menu->addSeparator();
  separator->setObjectName(name);
  return separator;
}

}  // namespace quillon
