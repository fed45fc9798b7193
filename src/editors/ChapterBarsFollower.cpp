#include "editors/ChapterBarsFollower.h"

#include "editors/ChapterControlBars.h"
#include "editors/ChapterEditorsBars.h"
#include "headless/import/EditorCode.h"
#include "shell/app/AppCore.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/WindowImages.h"

namespace quillon {

namespace {

// The strip's height with the Matroska editor's bar of two rows, and with the list editors' bar.
constexpr int kMatroskaStripHeight = 90;
constexpr int kListStripHeight = 50;

// The picture of the 32-pixel list that the file bar's save buttons show for an editor.
int SavePicture(int code) {
  switch (code) {
    case aeMatroska:
      return 2;
    case aeOGG:
      return 3;
    case aeAVCHD:
      return 4;
    case aeConverter:
      return 5;
    default:
      return 0;
  }
}

}  // namespace

TChapterBarsFollower::TChapterBarsFollower(TFrm_uvo *form, TChapterControlStrip control, QObject *parent)
    : QObject(parent), m_form(form), m_control(std::move(control)), m_served(form->SharedHosts(), this) {}

void TChapterBarsFollower::LayOutControlBar(int code) {
  QWidget *strip = m_control.strip;
  QWidget *matroska = m_control.matroska;
  QWidget *list = m_control.list;
  if (!m_form->State().Options.ShowControllbar || !strip || !matroska || !list)
    return;
  // The editors' panel follows below the bar: at 24 + the bar's height, down to the bottom.
  switch (code) {
    case aeMatroska:
      list->hide();
      matroska->show();
      strip->setFixedHeight(kMatroskaStripHeight);
      strip->show();
      break;
    case aeOGG:
    case aeAVCHD:
      matroska->hide();
      list->show();
      strip->setFixedHeight(kListStripHeight);
      strip->show();
      break;
    case aeConverter:
      strip->hide();
      break;
    default:
      break;
  }
}

void TChapterBarsFollower::ShowEditorPictures(int code) {
  TImageList *images = ImageListOf(m_form, kImL32);
  if (!images)
    return;
  const TChapterFileBar &file = m_form->PageControls<TChapterFileBar>();
  for (TSpeedButton *save : {file.SpB_qN_FiBa_Files_save_as.get(), file.SpB_qN_FiBa_Files_save.get()})
    save->setIcon(images->icon(SavePicture(code)));
  if (code == aeOGG || code == aeAVCHD)
    m_form->PageControls<TListControlBar>().SpB_qN_CtrlBa_AVCHD_OGG_new->setIcon(
        images->icon(code == aeOGG ? 3 : 4));
}

}  // namespace quillon
