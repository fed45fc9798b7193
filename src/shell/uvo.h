// The main window. Its pages, bars and menus are built in their own sources.
#pragma once

#include <QMainWindow>

namespace quillon {

class TFrm_uvo : public QMainWindow {
  Q_OBJECT
public:
  explicit TFrm_uvo(QWidget *parent = nullptr);
};

}  // namespace quillon
