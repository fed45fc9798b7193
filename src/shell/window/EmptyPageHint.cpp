/*
 * Lays a panel over a tab control while that control has no tabs. The panel is a child of the tab
 * control but not one of its pages, so it has to place itself: follow() sets its geometry,
 * stacking and visibility after each change of the current tab, and the event filter keeps it as
 * large as the control in between. The buttons only run the two callbacks handed to the
 * constructor.
 */
#include "shell/window/EmptyPageHint.h"

#include "shell/texts/Recaption.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quillon {

TEmptyPageHint::TEmptyPageHint(QTabWidget *pages, const QString &name, std::function<void()> open,
                               std::function<void()> create)
    : QWidget(pages), m_pages(pages) {
  setObjectName(QStringLiteral("Pan_") + name);
  // A child widget paints no background of its own by default, so the empty tab control would show
  // through.
  setAutoFillBackground(true);
  auto *column = new QVBoxLayout(this);
  // With the stretch of 2 at the end, spare height splits 1 to 2: of 300 spare pixels 100 lie
  // above the texts and 200 below the buttons.
  column->addStretch(1);
  m_title = new QLabel(this);
  m_title->setObjectName(QStringLiteral("Lbl_") + name + QStringLiteral("Title"));
  QFont bold = m_title->font();
  bold.setBold(true);
  m_title->setFont(bold);
  m_hint = new QLabel(this);
  m_hint->setObjectName(QStringLiteral("Lbl_") + name + QStringLiteral("Hint"));
  m_hint->setWordWrap(true);
  for (QLabel *label : {m_title, m_hint}) {
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label);
  }
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_open = new QPushButton(this);
  m_open->setObjectName(QStringLiteral("Btn_") + name + QStringLiteral("Open"));
  m_new = new QPushButton(this);
  m_new->setObjectName(QStringLiteral("Btn_") + name + QStringLiteral("New"));
  buttons->addWidget(m_open);
  buttons->addWidget(m_new);
  buttons->addStretch(1);
  column->addLayout(buttons);
  column->addStretch(2);
  connect(m_open, &QPushButton::clicked, this, [open = std::move(open)] {
    // Calling an empty std::function throws, so a missing callback leaves the button without
    // effect.
    if (open)
      open();
  });
  connect(m_new, &QPushButton::clicked, this, [create = std::move(create)] {
    if (create)
      create();
  });
  // The tab control reports each change of its current page; the last tab going, or the first
  // coming, is one of them.
  connect(pages, &QTabWidget::currentChanged, this, [this] { follow(); });
  pages->installEventFilter(this);
  // The texts follow every change of language.
  SetCatalogueText(m_title, TTextProperty::Caption, QStringLiteral("{NoFileOpenYet}"));
  SetCatalogueText(m_hint, TTextProperty::Caption, QStringLiteral("{EmptyEditorHint}"));
  SetCatalogueText(m_open, TTextProperty::Caption, QStringLiteral("{OpenFiles}"));
  SetCatalogueText(m_new, TTextProperty::Caption, QStringLiteral("{New}"));
  // No signal reports the state the tab control is already in, so it is read once here.
  follow();
}

bool TEmptyPageHint::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_pages && event->type() == QEvent::Resize)
    setGeometry(m_pages->rect());
  // The event is only observed; the tab control still has to handle its own resize.
  return QWidget::eventFilter(watched, event);
}

void TEmptyPageHint::follow() {
  const bool empty = m_pages->count() == 0;
  if (empty) {
    setGeometry(m_pages->rect());
    raise();
  }
  setVisible(empty);
}

}  // namespace quillon
