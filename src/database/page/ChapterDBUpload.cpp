// Uploading chapters from an editor tab and editing own entries in the information panel.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include <QLayout>
#include <QPushButton>

#include "database/page/ChapterDB.h"
#include "database/page/DatabaseModels.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsEditor.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/disc/BlurayPlaylist.h"
#include "model/disc/DvdIfo.h"
#include "model/tags/MatroskaTags.h"
#include "model/time/FrameRates.h"
#include "model/time/TimeTexts.h"
#include "shell/app/DialogService.h"
#include "shell/app/RoutineTrace.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/window/Controls.h"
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
  if (auto *language = w.comp<QComboBox>(QStringLiteral("CBE_DB_Main_TopInfo_LangIETF"));
      language && LanguageTagOfEntry(language, language->currentIndex()) != movie.LangIETF)
    SelectLanguageTagInComboBox(language, movie.LangIETF, true);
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

namespace quillon {

namespace {

// The disc type (its code) and frame rate that the source of a chapter tab tells: a DVD title set
// by its video standard, a Blu-ray playlist by its first video stream (HEVC only on UHD discs).
// Other sources tell nothing; so does a rate the source does not state.
struct TSourceDisc {
  QString discCode;
  QString fps;
};

TSourceDisc DiscOfSource(const QString &fileName) {
  const QString extension = QFileInfo(fileName).suffix().toLower();
  if (extension == QLatin1String("ifo")) {
    TIFOvtsParser titleSet(fileName);
    if (!titleSet.Parse(true))
      return {QStringLiteral("1"), {}};
    return {QStringLiteral("1"),
            titleSet.TitleVideo.Standard == 1 ? QStringLiteral("25") : QStringLiteral("30000/1001")};
  }
  if (extension == QLatin1String("mpls")) {
    TmplsParser playlist(fileName);
    if (!playlist.ParseAll() || playlist.PlayItems.empty() || playlist.PlayItems[0].STN.PrimaryVideo.empty())
      return {QStringLiteral("0"), {}};
    const TStream_attributes &video = playlist.PlayItems[0].STN.PrimaryVideo.front().Attributes;
    return {video.CodingType == 0x24 ? QStringLiteral("6") : QStringLiteral("0"), video.FrameRateText};
  }
  return {};
}

// A copy of a chapter set through its XML (the sets have no copy of their own that keeps UIDs).
bool CopyChapters(TMkChapters &source, TMkChapters &target) {
  QString text;
  QString error;
  target.Clear();
  return source.SaveToText(text) && target.LoadFromText(text, false, error);
}

}  // namespace

void TChapterDB::SetTopLayout(int mode) {
  if (!m_window)
    return;
  TFrm_uvo &w = *m_window;
  auto show = [&](const char *name, bool visible) {
    if (auto *widget = w.comp<QWidget>(QLatin1String(name)))
      widget->setVisible(visible);
  };
  show("Pan_DB_Main_Chaps_Load", mode == 0);
  show("Pan_DB_Main_Movies", mode != 1);
  show("Spl_DB_Main", mode != 1);
  if (m_editSearchPanel)
    m_editSearchPanel->setVisible(mode == 2);
  SetMovieColumnsHidden({{8, mode == 2}, {2, mode != 2 && Db().NamesOnly}});
  if (m_top) {
    m_top->setFixedHeight(mode == 0 ? 90 : 150);
    m_top->setCurrentWidget(
        w.comp<QWidget>(QLatin1String(mode == 0 ? "TaS_DB_Main_TopSearch" : "TaS_DB_Main_TopInfo")));
  }
  if (auto *upEdit = w.comp<QPushButton>(QStringLiteral("BiB_DB_Main_TopInfo_UpEdit")))
    upEdit->setText(mode == 1 ? GetCmpText(Cmp::Upload) : GetCmpText(Cmp::Change));
  if (m_upper && m_splitter && mode != m_layoutMode) {
    if (mode == 1) {
      // Only the information panel stays above the chapters.
      const bool fixed = m_upper->minimumHeight() == m_upper->maximumHeight();
      m_upperHeightBeforeUpload = fixed ? m_upper->height() : -1;
      m_upper->setFixedHeight(150);
    } else if (m_layoutMode == 1) {
      if (m_upperHeightBeforeUpload >= 0) {
        m_upper->setFixedHeight(m_upperHeightBeforeUpload);
      } else {
        m_upper->setMinimumHeight(200);
        m_upper->setMaximumHeight(QWIDGETSIZE_MAX);
      }
    }
    m_layoutMode = mode;
    if (QLayout *layout = m_upper->parentWidget() ? m_upper->parentWidget()->layout() : nullptr)
      layout->activate();
    // The edit panel needs room for the own-entries search above the result list.
    if (mode == 2 && m_upper->height() < 284)
      m_splitter->setPosition(284);
    Resize();
  }
}

bool TChapterDB::UploadSourceUsable() const {
  if (!Matroska || Matroska->TabCount() == 0)
    return false;
  return Matroska->TabCount() > 1 || Matroska->GetMatroskaTab(0)->Chapters->Count() > 0;
}

void TChapterDB::StartUpload() {
  if (!LoggedIn || Running() || (TopMode == 1 && AccountMode == 0))
    return;
  if (!UploadSourceUsable()) {
    ShowStatus(ColorError, GetDlgText(Dlg::NoNotEnoughChaptersUpload), true);
    return;
  }
  if (TopMode == 2)
    CloseTopInfo(false);
  TopMode = 1;
  SetTopLayout(1);
  FillTabLists();
  InfoTabChanged();
}

void TChapterDB::StartEdit() {
  if (!LoggedIn || Running() || (TopMode == 2 && AccountMode == 0))
    return;
  TChapterDataBase &db = Db();
  if (!(db.UserLevel <= 3 || db.UserUploads > 0)) {
    ShowStatus(ColorWarning, GetDlgText(Dlg::NotUploadedAnyChaptersNothing), true);
    return;
  }
  if (m_searchTitle && (m_moviesModel->rowCount() > 0 || MovieIndex >= 0)) {
    Updating = true;
    m_searchTitle->edit()->clear();
    db.SearchTitle.clear();
    Updating = false;
  }
  if (TopMode == 1)
    CloseTopInfo(false);
  TopMode = 2;
  SetTopLayout(2);
  FillTabLists();
}

void TChapterDB::CloseTopInfo(bool restore) {
  NoteRoutine("TChapterDB.CloseTopInfo");
  if (!restore)
    return;  // the caller switches to the other mode and sets the layout itself
  TopMode = 0;
  SetTopLayout(0);
  if (MovieIndex >= 0)
    ShowMovie(MovieIndex);
  else
    ClearPreview();
}

void TChapterDB::InfoTabChanged() {
  NoteRoutine("TChapterDB.InfoTabChanged");
  if (Updating || !m_window)
    return;
  auto *source = m_window->comp<QComboBox>(QStringLiteral("CoB_DB_Main_TopInfo_ChapsTabs"));
  const int position = source ? source->currentIndex() : -1;
  auto *duration = m_window->comp<TLabeledEdit>(QStringLiteral("LaE_DB_Main_TopInfo_Duration"));
  auto showTab = [&](int tabIndex) {
    TMatroskaTab *tab = Matroska ? Matroska->GetMatroskaTab(tabIndex) : nullptr;
    if (!tab)
      return;
    CopyChapters(*tab->Chapters, *Preview);
    if (duration && Preview->Count() > 0)
      duration->edit()->setText(Preview->GetEdition(0)->DurationText);
    if (TopMode == 1)
      SuggestDiscOfSource(tab->FilePath());
  };
  if (TopMode == 1) {
    if (!UploadSourceUsable()) {
      CloseTopInfo(true);
      return;
    }
    m_previewModel->BeginReset();
    Preview->Clear();
    showTab(position);
    m_previewModel->EndReset();
    FillPreview();
  } else if (TopMode == 2) {
    m_previewModel->BeginReset();
    Preview->Clear();
    if (position <= 0) {
      if (const TMovieData *movie = FocusedMovie()) {
        QString error;
        Preview->LoadFromText(movie->ChapsXML, false, error);
        if (duration)
          duration->edit()->setText(movie->Duration);
      }
    } else {
      showTab(position - 1);
    }
    m_previewModel->EndReset();
    FillPreview();
  }
}

void TChapterDB::SuggestDiscOfSource(const QString &fileName) {
  const TSourceDisc source = DiscOfSource(fileName);
  if (m_infoDisc && !source.discCode.isEmpty()) {
    for (int i = 0; i < m_infoDisc->count(); ++i)
      if (DiscCode(i, false) == source.discCode)
        m_infoDisc->setCurrentIndex(i);
  }
  auto *fps = m_window ? m_window->comp<QComboBox>(QStringLiteral("CoB_DB_Main_TopInfo_FPS")) : nullptr;
  if (fps && !source.fps.isEmpty()) {
    const int item = fps->findText(source.fps);
    if (item >= 0)
      fps->setCurrentIndex(item);
    else
      fps->setEditText(source.fps);
  }
}

void TChapterDB::SubmitUploadEdit() {
  NoteRoutine("TChapterDB.SubmitUploadEdit");
  if (Updating || Running() || !m_window || TopMode == 0)
    return;
  if (TopMode == 2 && !FocusedMovie()) {
    ShowStatus(ColorError, GetDlgText(Dlg::NoMovieSelectedEditing), true);
    return;
  }
  ShowStatus(clBtnFace, QString(), false);
  const int answer =
      Dialogs().showMessage({TMsgDlgType::Confirmation,
                             GetCmpText(Cmp::ChapterDatabase),
                             GetDlgText(Dlg::AllDetailsCorrect),
                             {{mrOk, GetCmpText(Cmp::Upload)}, {mrCancel, GetCmpText(Cmp::Cancel)}}});
  if (answer == mrCancel)
    return;
  KeepStatusOnce = true;
  auto *titleEdit = m_window->comp<TLabeledEdit>(QStringLiteral("LaE_DB_Main_TopInfo_Title"));
  auto *episodeEdit = m_window->comp<TLabeledEdit>(QStringLiteral("LaE_DB_Main_TopInfo_Episode"));
  if (!titleEdit || titleEdit->edit()->text().isEmpty()) {
    ShowStatus(ColorError, GetDlgText(Dlg::NoTitleWasEntered), false);
    if (titleEdit)
      titleEdit->edit()->setFocus();
    return;
  }
  const QString title = titleEdit->edit()->text();
  const QString episode = episodeEdit ? episodeEdit->edit()->text() : QString();
  if (TopMode != 1) {
    ContinueSubmit();
    return;
  }
  auto exists = std::make_shared<bool>(false);
  StartJob(
      [title, episode, exists](TChapterDataBase &db) {
        *exists = db.TitleExists(title, episode);
        return db.LastError.isEmpty();
      },
      [this, exists](bool ok, const QString &error) {
        if (!ok) {
          ReportDbError(error);
          return;
        }
        if (*exists) {
          constexpr int editOwn = mrYes, uploadAnyway = mrIgnore;
          const int choice =
              Dialogs().showMessage({TMsgDlgType::Warning,
                                     GetCmpText(Cmp::ChapterDatabase),
                                     GetDlgText(Dlg::TitleNameUploadedAvoidDouble),
                                     {{editOwn, GetDlgText(Dlg::EditUploadedTitlesChapters)},
                                      {uploadAnyway, GetDlgText(Dlg::StillUploadBecauseDifferences)},
                                      {mrCancel, GetCmpText(Cmp::Cancel)}}});
          if (choice == editOwn) {
            ClearPreview();
            StartEdit();
            RunSearch(true, true, 0);
            return;
          }
          if (choice != uploadAnyway)
            return;
        }
        ContinueSubmit();
      });
}

void TChapterDB::ContinueSubmit() {
  TFrm_uvo &w = *m_window;
  TMovieData movie;
  auto text = [&](const char *name) {
    auto *edit = w.comp<TLabeledEdit>(QLatin1String(name));
    return edit ? edit->edit()->text() : QString();
  };
  movie.Title = text("LaE_DB_Main_TopInfo_Title");
  movie.Episode = text("LaE_DB_Main_TopInfo_Episode");
  auto *fps = w.comp<QComboBox>(QStringLiteral("CoB_DB_Main_TopInfo_FPS"));
  movie.FPS = fps ? fps->currentText() : QString();
  if (DetectFpsFormat(movie.FPS) == 0) {
    ShowStatus(ColorError, GetDlgText(Dlg::InvalidFpsFormat), false);
    if (fps)
      fps->setFocus();
    return;
  }
  movie.Duration = text("LaE_DB_Main_TopInfo_Duration");
  if (movie.Duration.isEmpty()) {
    movie.Duration = QStringLiteral("00:00:00.000000000");
  } else if (DetectTimeFormat(movie.Duration) == 0) {
    ShowTimeFormatError();
    if (auto *edit = w.comp<TLabeledEdit>(QStringLiteral("LaE_DB_Main_TopInfo_Duration")))
      edit->edit()->setFocus();
    return;
  }
  // Chapters: the chosen Matroska tab (edit mode: position 0 keeps the entry's own).
  auto *chapsTabs = w.comp<QComboBox>(QStringLiteral("CoB_DB_Main_TopInfo_ChapsTabs"));
  const int chapsPosition = chapsTabs ? chapsTabs->currentIndex() : -1;
  const int chapsTab = TopMode == 1 ? chapsPosition : chapsPosition - 1;
  if (TopMode == 1 || chapsPosition > 0) {
    TMatroskaTab *tab = Matroska ? Matroska->GetMatroskaTab(chapsTab) : nullptr;
    int topLevel = 0;
    if (tab)
      for (int i = 0; i < tab->Chapters->Count(); ++i)
        topLevel += tab->Chapters->GetEdition(i)->Chapters.Count();
    if (topLevel < 3) {
      ShowStatus(ColorError, GetDlgText(Dlg::NotEnoughChaptersFoundLeast), false);
      return;
    }
    movie.Editions = QString::number(tab->Chapters->Count());
    movie.Chapters = QString::number(topLevel);
    if (!tab->Chapters->SaveToText(movie.ChapsXML)) {
      ShowErrorText(movie.ChapsXML);
      return;
    }
  }
  // Tags: position 0 uses none (or keeps them); edit mode's last position deletes them.
  auto *tagsTabs = w.comp<QComboBox>(QStringLiteral("CoB_DB_Main_TopInfo_TagsTabs"));
  const int tagsPosition = tagsTabs ? tagsTabs->currentIndex() : 0;
  if (TopMode == 2 && tagsTabs && tagsPosition == tagsTabs->count() - 1 && tagsPosition > 0) {
    movie.TagsXML = QLatin1String(TChapterDataBase::DeleteTagsMark);
  } else if (tagsPosition > 0) {
    TMT_TagsTab *tab = MT_Tags ? MT_Tags->GetTagsTab(tagsPosition - 1) : nullptr;
    bool hasSimpleTag = false;
    if (tab)
      for (int g = 0; g < tab->Tags->Count() && !hasSimpleTag; ++g)
        for (int t = 0; t < tab->Tags->GetTags(g)->Count() && !hasSimpleTag; ++t)
          hasSimpleTag = tab->Tags->GetTags(g)->GetTag(t)->Count() > 1;
    if (!hasSimpleTag) {
      ShowStatus(ColorError, GetDlgText(Dlg::NotEnoughSimpleTagsFoundLeast), false);
      return;
    }
    if (!tab->Tags->SaveToXMLString(movie.TagsXML)) {
      ShowErrorText(tab->Tags->ErrorText);
      return;
    }
  }
  movie.Notes = text("LaE_DB_Main_TopInfo_Notes");
  if (auto *language = w.comp<QComboBox>(QStringLiteral("CBE_DB_Main_TopInfo_LangIETF")))
    movie.LangIETF = LanguageTagOfEntry(language, language->currentIndex());
  movie.Disc = m_infoDisc ? DiscCode(m_infoDisc->currentIndex(), false) : QStringLiteral("5");
  if (auto *names = w.comp<QCheckBox>(QStringLiteral("ChB_DB_Main_TopInfo_ChapNames")))
    movie.ChapNaming = names->isChecked();

  const bool edit = TopMode == 2;
  const int index = MovieIndex;
  auto edited = std::make_shared<TMovieData>();
  StartJob(
      [edit, index, movie, edited](TChapterDataBase &db) {
        const bool ok = edit ? db.EditMovie(movie, index) : db.Upload(movie);
        if (ok && edit && index >= 0 && index < db.Movies.size())
          *edited = db.Movies.at(index);
        return ok;
      },
      [this, edit, index, edited](bool ok, const QString &error) {
        if (!ok) {
          if (!error.isEmpty())
            ShowErrorText(error);
          return;
        }
        if (edit) {
          m_moviesModel->UpdateMovie(index, *edited);
          ShowStatus(ColorOK, GetDlgText(Dlg::AllChangesSuccessfullySaved), true);
        } else {
          ShowStatus(ColorOK, GetDlgText(Dlg::ChaptersMovieInformationSuccessfully), true);
        }
      });
}

}  // namespace quillon
