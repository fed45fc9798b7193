// The shared file, folder, font and colour dialogs and the four image lists.
#include "shell/uvo.h"

#include <QApplication>
#include <QStyle>

namespace quillon {

namespace {

TImageList *MakeImageList(TFrm_uvo *form, const QString &name, int size) {
  auto *list = new TImageList(size, form);
  list->setObjectName(name);
  return list;
}

// The window's pictures: the platform style's standard icons stand in where one fits.
void FillStandardImages(TImageList *small, TImageList *large) {
  QStyle *style = QApplication::style();
  const auto put = [&](TImageList *list, int index, QStyle::StandardPixmap pixmap) {
    list->setIcon(index, style->standardIcon(pixmap));
  };
  put(large, 0, QStyle::SP_DialogOpenButton);     // open files
  put(large, 1, QStyle::SP_DirOpenIcon);          // open disc or folder
  for (int i = 2; i <= 5; ++i)
    put(large, i, QStyle::SP_DialogSaveButton);   // save, by editor
  put(large, 14, QStyle::SP_FileDialogDetailedView);  // frame-rate files
  put(large, 21, QStyle::SP_FileIcon);            // new
  put(large, 24, QStyle::SP_ArrowUp);
  put(large, 25, QStyle::SP_ArrowDown);
  put(large, 27, QStyle::SP_TrashIcon);           // delete
  put(large, 46, QStyle::SP_FileDialogInfoView);  // settings
  put(large, 47, QStyle::SP_DirOpenIcon);
  put(large, 58, QStyle::SP_MediaPlay);           // play or open
  put(small, 51, QStyle::SP_DriveDVDIcon);        // Blu-ray
  put(small, 40, QStyle::SP_DriveCDIcon);         // DVD
  put(small, 82, QStyle::SP_DirOpenIcon);
}

}  // namespace

void BuildDialogsAndImages(TFrm_uvo *form) {
  (new TOpenDialog(form))->setObjectName(QStringLiteral("OpD_uvo"));
  (new TSaveDialog(form))->setObjectName(QStringLiteral("SvD_uvo"));
  (new TSelectDirectoryDialog(form))->setObjectName(QStringLiteral("DiD_uvo"));
  (new TFontDialog(form))->setObjectName(QStringLiteral("FoD_uvo"));
  (new TColorDialog(form))->setObjectName(QStringLiteral("ClD_uvo"));
  TImageList *small = MakeImageList(form, QStringLiteral("ImL_16"), 16);
  MakeImageList(form, QStringLiteral("ImL_24"), 24);
  TImageList *large = MakeImageList(form, QStringLiteral("ImL_32"), 32);
  MakeImageList(form, QStringLiteral("ImL_48"), 48);
  FillStandardImages(small, large);
}

}  // namespace quillon
