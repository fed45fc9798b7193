// What an editor's tab control shows while it holds no tab: that no file is open yet, and the
// two ways on from there (open a file, start a new one), so that a first start shows no blank
// area and a newcomer sees where to begin.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;

namespace quillon {

class TEmptyPageHint : public QWidget {
  Q_OBJECT
public:
  // Covers `pages` whenever it holds no tab. The panel is "Pan_" + `name`, its labels "Lbl_" +
  // `name` + "Title" and "Hint", its buttons "Btn_" + `name` + "Open" and "New".
  TEmptyPageHint(QTabWidget *pages, const QString &name, std::function<void()> open,
                 std::function<void()> create);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void follow();

  QTabWidget *m_pages;
  QLabel *m_title;
  QLabel *m_hint;
  QPushButton *m_open;
  QPushButton *m_new;
};

}  // namespace quillon
