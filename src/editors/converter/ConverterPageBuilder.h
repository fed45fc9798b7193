// The controls of the converter page: the preview sheet on the editor side and the options
// sheet beside the other editors' settings.
#pragma once

#include "editors/converter/ConverterSheets.h"

#include <QTableView>

namespace quillon {

class TTabSheet;

// The preview grid: a table view that tells when its size changed, so that the page can fit
// the name columns.
class TConverterGrid : public QTableView {
  Q_OBJECT
public:
  using QTableView::QTableView;
signals:
  void resized();

protected:
  void resizeEvent(QResizeEvent *event) override {
    QTableView::resizeEvent(event);
    emit resized();
  }
};

// The file label and the preview grid on the converter's own sheet (TaS_qN_Converter).
TConverterPreviewSheet BuildConverterPreviewSheet(TTabSheet *sheet);
// The output, frame-rate, edition and CUE options (TaS_ChapSet_Converter).
TConverterOptionsSheet BuildConverterOptionsSheet(TTabSheet *sheet);

}  // namespace quillon
