// Uploading chapters from an editor tab and editing own entries in the information panel.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "database/page/ChapterDB.h"
#include "shell/window/MainWindow.h"

namespace quillon {

void TChapterDB::ShowMovieInfo(const TMovieData &movie) {
  if (!m_window)
    return;
  TFrm_uvo &w = *m_window;
  Updating = true;
  for (const char *name : {"CoB_DB_Main_TopInfo_ChapsTabs", "CoB_DB_Main_TopInfo_TagsTabs"})
    if (auto *box = w.comp<QComboBox>(QLatin1String(name)); box && box->count() > 0)
      box->setCurrentIndex(0);
  auto setText = [&](const char *name, const QString &text) {
    if (auto *edit = w.comp<TLabeledEdit>(QLatin1String(name)))
      edit->edit()->setText(text);
  };
  setText("LaE_DB_Main_TopInfo_Title", movie.Title);
  setText("LaE_DB_Main_TopInfo_Episode", movie.Episode);
  setText("LaE_DB_Main_TopInfo_Notes", movie.Notes);
  setText("LaE_DB_Main_TopInfo_Duration", movie.Duration);
  if (auto *language = w.comp<QComboBox>(QStringLiteral("CBE_DB_Main_TopInfo_LangIETF"))) {
    int item = language->findData(movie.LangIETF);
    if (item < 0 && !movie.LangIETF.isEmpty()) {
      language->addItem(movie.LangIETF, movie.LangIETF);
      item = language->count() - 1;
    }
    language->setCurrentIndex(item);
  }
  if (m_infoDisc) {
    for (int i = 0; i < 7; ++i)
      if (DiscCode(i, false) == movie.Disc)
        m_infoDisc->setCurrentIndex(i);
  }
  if (auto *fps = w.comp<QComboBox>(QStringLiteral("CoB_DB_Main_TopInfo_FPS")))
    fps->setEditText(movie.FPS);
  if (auto *names = w.comp<QCheckBox>(QStringLiteral("ChB_DB_Main_TopInfo_ChapNames")))
    names->setChecked(movie.ChapNaming);
  Updating = false;
}

}  // namespace quillon
