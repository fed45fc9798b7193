// Uploading chapters from an editor tab and editing own entries in the information panel.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include <QLayout>
#include <QPushButton>

#include "database/page/ChapterDB.h"
#include "database/page/DatabaseModels.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/disc/BlurayPlaylist.h"
#include "model/disc/DvdIfo.h"
#include "model/tags/MatroskaTags.h"
#include "model/time/FrameRates.h"
#include "model/time/TimeTexts.h"
#include "shell/app/ChapterSetHost.h"
#include "shell/app/DialogService.h"
#include "shell/app/RoutineTrace.h"
#include "shell/app/StatusDialogs.h"
#include "shell/app/TagSetHost.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

namespace quillon {

// Fills the information panel from one entry. Updating stays raised meanwhile, so InfoTabChanged
// returns at once when the tab lists jump back and does not rebuild the preview or overwrite the
// duration halfway through.
void TChapterDB::ShowMovieInfo(const TMovieData &movie) {
  const TDatabaseInfoPanel &info = *m_ui;
  Updating = true;
  // Position 0 stands for the entry's own chapters and tags in edit mode, so a tab chosen for the
  // previous entry does not carry over to this one.
  for (QComboBox *box : {info.CoB_DB_Main_TopInfo_ChapsTabs.get(), info.CoB_DB_Main_TopInfo_TagsTabs.get()})
    if (box->count() > 0)
      box->setCurrentIndex(0);
  info.LaE_DB_Main_TopInfo_Title->edit()->setText(movie.Title);
  info.LaE_DB_Main_TopInfo_Episode->edit()->setText(movie.Episode);
  info.LaE_DB_Main_TopInfo_Notes->edit()->setText(movie.Notes);
  info.LaE_DB_Main_TopInfo_Duration->edit()->setText(movie.Duration);
  QComboBox *language = info.CBE_DB_Main_TopInfo_LangIETF;
  if (LanguageTagOfEntry(language, language->currentIndex()) != movie.LangIETF)
    SelectLanguageTagInComboBox(language, movie.LangIETF, true);
  // Matches by disc code, not by position. A code that none of the seven positions has leaves the
  // earlier choice standing.
  for (int i = 0; i < 7; ++i)
    if (DiscCode(i, false) == movie.Disc)
      info.CBE_DB_Main_TopInfo_Disc->setCurrentIndex(i);
  info.CoB_DB_Main_TopInfo_FPS->setEditText(movie.FPS);
  info.ChB_DB_Main_TopInfo_ChapNames->setChecked(movie.ChapNaming);
  Updating = false;
}

}  // namespace quillon

namespace quillon {

namespace {

// The disc type (its code) and frame rate that the source of a chapter tab tells: a DVD title set
// by its video standard, a Blu-ray playlist by its first video stream (HEVC only on UHD discs).
// Other sources tell nothing; so does a rate the source does not state.
struct TSourceDisc {
  // Empty when the source tells no type; SuggestDiscOfSource then leaves the disc box as it is.
  // The same holds for an empty fps and the rate box.
  QString discCode;
  QString fps;
};

// The extension alone picks the parser, in any case of letters: VTS_01_0.IFO gives "ifo". A file
// that fails to parse still yields the disc type of its extension, just without a rate.
TSourceDisc DiscOfSource(const QString &fileName) {
  const QString extension = QFileInfo(fileName).suffix().toLower();
  if (extension == QLatin1String("ifo")) {
    TIFOvtsParser titleSet(fileName);
    if (!titleSet.Parse(true))
      return {QStringLiteral("1"), {}};
    // Standard 1 gives 25 frames; every other value gives 30000/1001.
    return {QStringLiteral("1"),
            titleSet.TitleVideo.Standard == 1 ? QStringLiteral("25") : QStringLiteral("30000/1001")};
  }
  if (extension == QLatin1String("mpls")) {
    TmplsParser playlist(fileName);
    // The tests run from left to right, so PlayItems[0] and front() below are reached only when
    // both lists have an element.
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
  // Emptied before the source is written out, so both must be different objects. If writing fails,
  // the target stays empty, because && skips the loading.
  target.Clear();
  return source.SaveToText(text) && target.LoadFromText(text, false, error);
}

}  // namespace

// Arranges the page for searching (0), uploading (1) or editing (2). The visibility and text
// settings are applied on each call; the height changes run only when the mode differs from
// m_layoutMode, so a repeated call cannot overwrite the remembered height with the fixed 150.
void TChapterDB::SetTopLayout(int mode) {
  const TDatabaseSheet &ui = *m_ui;
  ui.Pan_DB_Main_Chaps_Load->setVisible(mode == 0);
  ui.Pan_DB_Main_Movies->setVisible(mode != 1);
  ui.Spl_DB_Main->setVisible(mode != 1);
  ui.Pan_DB_MoviesEdit_Search->setVisible(mode == 2);
  // Column 8 is the uploader, hidden while editing. Column 2 is the chapter names box, hidden
  // outside edit mode when the search asks for NamesOnly.
  SetMovieColumnsHidden({{8, mode == 2}, {2, mode != 2 && Db().NamesOnly}});
  ui.PgC_DB_Main_Top->setFixedHeight(mode == 0 ? 90 : 150);
  ui.PgC_DB_Main_Top->setCurrentWidget(mode == 0 ? ui.TaS_DB_Main_TopSearch.get()
                                                 : ui.TaS_DB_Main_TopInfo.get());
  ui.BiB_DB_Main_TopInfo_UpEdit->setText(mode == 1 ? GetCmpText(Cmp::Upload) : GetCmpText(Cmp::Change));
  if (mode != m_layoutMode) {
    TPanel *upper = ui.Pan_DB_Main_Upper;
    if (mode == 1) {
      // Only the information panel stays above the chapters.
      const bool fixed = upper->minimumHeight() == upper->maximumHeight();
      // Equal minimum and maximum mean the panel had a fixed height, which is kept for the way
      // back; -1 records that it was free to resize.
      m_upperHeightBeforeUpload = fixed ? upper->height() : -1;
      upper->setFixedHeight(150);
    } else if (m_layoutMode == 1) {
      // Runs when leaving upload mode for search or for edit. A remembered 240 is fixed again,
      // while -1 lifts the fixed height and lets the panel range from 200 upwards.
      if (m_upperHeightBeforeUpload >= 0) {
        upper->setFixedHeight(m_upperHeightBeforeUpload);
      } else {
        upper->setMinimumHeight(200);
        upper->setMaximumHeight(QWIDGETSIZE_MAX);
      }
    }
    m_layoutMode = mode;
    // Activating the layout applies the new limits right away, so that the height compared with
    // 284 below is the current one.
    if (QLayout *layout = upper->parentWidget() ? upper->parentWidget()->layout() : nullptr)
      layout->activate();
    // The edit panel needs room for the own-entries search above the result list.
    if (mode == 2 && upper->height() < 284)
      ui.Spl_DB_Main->setPosition(284);
    Resize();
  }
}

// A single tab counts only if it holds at least one edition. Two or more tabs pass unchecked, even
// if all are empty; ContinueSubmit then looks at the chapters of the chosen one.
bool TChapterDB::UploadSourceUsable() const {
  const TChapterSetHost *sets = chapterSets();
  if (!sets || sets->ChapterSetCount() == 0)
    return false;
  return sets->ChapterSetCount() > 1 || sets->ChapterSetAt(0)->Count() > 0;
}

// Opens the upload panel. TopMode and the layout are set before the lists are filled, and
// InfoTabChanged comes last because it reads both TopMode and the position in the filled list.
void TChapterDB::StartUpload() {
  if (!LoggedIn || Running() || (TopMode == 1 && AccountMode == 0))
    return;
  if (!UploadSourceUsable()) {
    ShowStatus(m_window, m_state.Options.ColorError, GetDlgText(Dlg::NoNotEnoughChaptersUpload), true);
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
  // A user level of 3 or lower may edit without uploads of their own; level 4 needs at least one.
  if (!(db.UserLevel <= 3 || db.UserUploads > 0)) {
    ShowStatus(m_window, m_state.Options.ColorWarning, GetDlgText(Dlg::NotUploadedAnyChaptersNothing), true);
    return;
  }
  // Drops the old search title from the box and from the database object together, so that the two
  // agree. Updating marks the change as made by the code.
  if (m_moviesModel->rowCount() > 0 || MovieIndex >= 0) {
    Updating = true;
    m_ui->LaE_DB_Main_TopSearch_Title->edit()->clear();
    db.SearchTitle.clear();
    Updating = false;
  }
  if (TopMode == 1)
    CloseTopInfo(false);
  TopMode = 2;
  SetTopLayout(2);
  FillTabLists();
}

// With restore it returns to search mode and shows the focused entry again, or empties the preview
// if there is none. Without it TopMode keeps its old value until the caller sets the new one.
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

// Rebuilds the preview for the chosen chapter tab. In upload mode the position is the tab's index;
// in edit mode it is one higher, because position 0 is the entry's own chapter set.
void TChapterDB::InfoTabChanged() {
  NoteRoutine("TChapterDB.InfoTabChanged");
  if (Updating)
    return;
  const int position = m_ui->CoB_DB_Main_TopInfo_ChapsTabs->currentIndex();
  QLineEdit *duration = m_ui->LaE_DB_Main_TopInfo_Duration->edit();
  auto showTab = [&](int tabIndex) {
    const TChapterSetHost *sets = chapterSets();
    TMkChapters *set = sets ? sets->ChapterSetAt(tabIndex) : nullptr;
    if (!set)
      return;
    // The preview gets a copy, so it does not depend on the editor tab afterwards. Its first
    // edition supplies the duration; without an edition the text in the box stays.
    CopyChapters(*set, *Preview);
    if (Preview->Count() > 0)
      duration->setText(Preview->GetEdition(0)->DurationText);
    // Only an upload takes disc and rate from the source file. While editing, the values of the
    // stored entry stay in place.
    if (TopMode == 1)
      SuggestDiscOfSource(sets->ChapterSetFile(tabIndex));
  };
  if (TopMode == 1) {
    if (!UploadSourceUsable()) {
      CloseTopInfo(true);
      return;
    }
    // The reset must begin before Clear, since the model's indexes lead to the editions and
    // chapters that the preview holds.
    m_previewModel->BeginReset();
    Preview->Clear();
    showTab(position);
    m_previewModel->EndReset();
    FillPreview();
  } else if (TopMode == 2) {
    m_previewModel->BeginReset();
    Preview->Clear();
    // Covers -1 as well, the position of an empty list.
    if (position <= 0) {
      if (const TMovieData *movie = FocusedMovie()) {
        QString error;
        Preview->LoadFromText(movie->ChapsXML, false, error);
        duration->setText(movie->Duration);
      }
    } else {
      // Position 3 shows tab 2.
      showTab(position - 1);
    }
    m_previewModel->EndReset();
    FillPreview();
  }
}

void TChapterDB::SuggestDiscOfSource(const QString &fileName) {
  const TSourceDisc source = DiscOfSource(fileName);
  QComboBox *discs = m_ui->CBE_DB_Main_TopInfo_Disc;
  if (!source.discCode.isEmpty()) {
    for (int i = 0; i < discs->count(); ++i)
      if (DiscCode(i, false) == source.discCode)
        discs->setCurrentIndex(i);
  }
  QComboBox *fps = m_ui->CoB_DB_Main_TopInfo_FPS;
  if (!source.fps.isEmpty()) {
    // A rate found in the list is selected there; another one is written into the box as free
    // text.
    const int item = fps->findText(source.fps);
    if (item >= 0)
      fps->setCurrentIndex(item);
    else
      fps->setEditText(source.fps);
  }
}

// Asks for confirmation, then requires a title. An upload goes through a search for the same title
// and episode on the database thread before ContinueSubmit; an edit goes there directly, as its
// title is expected to exist already.
void TChapterDB::SubmitUploadEdit() {
  NoteRoutine("TChapterDB.SubmitUploadEdit");
  if (Updating || Running() || TopMode == 0)
    return;
  if (TopMode == 2 && !FocusedMovie()) {
    ShowStatus(m_window, m_state.Options.ColorError, GetDlgText(Dlg::NoMovieSelectedEditing), true);
    return;
  }
  ShowStatus(m_window, clBtnFace, QString(), false);
  const int answer =
      Dialogs().showMessage({TMsgDlgType::Confirmation,
                             GetCmpText(Cmp::ChapterDatabase),
                             GetDlgText(Dlg::AllDetailsCorrect),
                             {{mrOk, GetCmpText(Cmp::Upload)}, {mrCancel, GetCmpText(Cmp::Cancel)}},
                             m_window});
  if (answer == mrCancel)
    return;
  m_state.Run.KeepStatusOnce = true;
  QLineEdit *titleEdit = m_ui->LaE_DB_Main_TopInfo_Title->edit();
  if (titleEdit->text().isEmpty()) {
    ShowStatus(m_window, m_state.Options.ColorError, GetDlgText(Dlg::NoTitleWasEntered), false);
    titleEdit->setFocus();
    return;
  }
  const QString title = titleEdit->text();
  const QString episode = m_ui->LaE_DB_Main_TopInfo_Episode->edit()->text();
  if (TopMode != 1) {
    ContinueSubmit();
    return;
  }
  // Shared by both callbacks: the job writes it on the database thread, and the outcome reads it
  // after this method has long returned. Title and episode are copied for the same reason, and so
  // that the job touches no widget.
  auto exists = std::make_shared<bool>(false);
  StartJob(
      [title, episode, exists](TChapterDataBase &db) {
        *exists = db.TitleExists(title, episode);
        // The answer of TitleExists is no sign of success, so LastError decides whether the query
        // worked.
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
                                      {mrCancel, GetCmpText(Cmp::Cancel)}},
                                     m_window});
          // Gives up the upload and switches to editing, where the search lets the user pick the
          // existing entry.
          if (choice == editOwn) {
            ClearPreview();
            StartEdit();
            RunSearch(true, true, 0);
            return;
          }
          // Whatever else the dialog returns ends the upload here, so nothing is sent without an
          // explicit choice.
          if (choice != uploadAnyway)
            return;
        }
        ContinueSubmit();
      });
}

// Collects the panel into a new TMovieData and checks it field by field. The first failure shows
// its message and returns, so the job starts only with a complete entry.
void TChapterDB::ContinueSubmit() {
  const TDatabaseInfoPanel &info = *m_ui;
  TMovieData movie;
  movie.Title = info.LaE_DB_Main_TopInfo_Title->edit()->text();
  movie.Episode = info.LaE_DB_Main_TopInfo_Episode->edit()->text();
  QComboBox *fps = info.CoB_DB_Main_TopInfo_FPS;
  movie.FPS = fps->currentText();
  if (DetectFpsFormat(movie.FPS) == 0) {
    ShowStatus(m_window, m_state.Options.ColorError, GetDlgText(Dlg::InvalidFpsFormat), false);
    fps->setFocus();
    return;
  }
  QLineEdit *duration = info.LaE_DB_Main_TopInfo_Duration->edit();
  movie.Duration = duration->text();
  // An empty duration is accepted and sent as zero; only text that is present has to be a valid
  // time.
  if (movie.Duration.isEmpty()) {
    movie.Duration = QStringLiteral("00:00:00.000000000");
  } else if (DetectTimeFormat(movie.Duration) == 0) {
    ShowTimeFormatError(m_window);
    duration->setFocus();
    return;
  }
  // Chapters: the chosen Matroska tab (edit mode: position 0 keeps the entry's own).
  const int chapsPosition = info.CoB_DB_Main_TopInfo_ChapsTabs->currentIndex();
  const int chapsTab = TopMode == 1 ? chapsPosition : chapsPosition - 1;
  // Skipped when an edit keeps its chapters: ChapsXML, Editions and Chapters then stay as a new
  // TMovieData has them.
  if (TopMode == 1 || chapsPosition > 0) {
    const TChapterSetHost *sets = chapterSets();
    TMkChapters *set = sets ? sets->ChapterSetAt(chapsTab) : nullptr;
    int topLevel = 0;
    // Adds up the top level of all editions, without nested chapters. Two editions with 2 and 1
    // chapters reach the required three; one edition with 2 chapters and ten nested ones does not.
    // A missing set counts 0 and returns below, so set is not null after the check.
    if (set)
      for (int i = 0; i < set->Count(); ++i) topLevel += set->GetEdition(i)->Chapters.Count();
    if (topLevel < 3) {
      ShowStatus(m_window, m_state.Options.ColorError, GetDlgText(Dlg::NotEnoughChaptersFoundLeast), false);
      return;
    }
    movie.Editions = QString::number(set->Count());
    movie.Chapters = QString::number(topLevel);
    if (!set->SaveToText(movie.ChapsXML)) {
      // On failure the text that SaveToText left in ChapsXML is shown as the error.
      ShowErrorText(m_window, movie.ChapsXML);
      return;
    }
  }
  // Tags: position 0 uses none (or keeps them); edit mode's last position deletes them.
  QComboBox *tagsTabs = info.CoB_DB_Main_TopInfo_TagsTabs;
  const int tagsPosition = tagsTabs->currentIndex();
  // With four positions in edit mode, 0 keeps the tags, 1 and 2 take tag tabs 0 and 1, and 3
  // deletes. The test for > 0 stops a list with a single position from meaning deletion.
  if (TopMode == 2 && tagsPosition == tagsTabs->count() - 1 && tagsPosition > 0) {
    movie.TagsXML = QLatin1String(TChapterDataBase::DeleteTagsMark);
  } else if (tagsPosition > 0) {
    const TTagSetHost *sets = tagSets();
    TMkTags *tags = sets ? sets->TagSetAt(tagsPosition - 1) : nullptr;
    bool hasSimpleTag = false;
    if (tags)
      for (int g = 0; g < tags->Count() && !hasSimpleTag; ++g)
        for (int t = 0; t < tags->GetTags(g)->Count() && !hasSimpleTag; ++t)
          hasSimpleTag = tags->GetTags(g)->GetTag(t)->Count() > 1;
    // One tag whose Count() is 2 or more is enough, and the loops stop there. Without a tag set
    // the flag stays false, so tags is not null below.
    if (!hasSimpleTag) {
      ShowStatus(m_window, m_state.Options.ColorError, GetDlgText(Dlg::NotEnoughSimpleTagsFoundLeast), false);
      return;
    }
    if (!tags->SaveToXMLString(movie.TagsXML)) {
      ShowErrorText(m_window, tags->ErrorText);
      return;
    }
  }
  movie.Notes = info.LaE_DB_Main_TopInfo_Notes->edit()->text();
  QComboBox *language = info.CBE_DB_Main_TopInfo_LangIETF;
  movie.LangIETF = LanguageTagOfEntry(language, language->currentIndex());
  movie.Disc = DiscCode(info.CBE_DB_Main_TopInfo_Disc->currentIndex(), false);
  movie.ChapNaming = info.ChB_DB_Main_TopInfo_ChapNames->isChecked();

  // Mode and row are fixed now, because the user may move to another entry while the job runs.
  const bool edit = TopMode == 2;
  const int index = MovieIndex;
  auto edited = std::make_shared<TMovieData>();
  StartJob(
      [edit, index, movie, edited](TChapterDataBase &db) {
        const bool ok = edit ? db.EditMovie(movie, index) : db.Upload(movie);
        // Copies the stored row while the job still owns the database object; the outcome then
        // refreshes the list from this copy.
        if (ok && edit && index >= 0 && index < db.Movies.size())
          *edited = db.Movies.at(index);
        return ok;
      },
      [this, edit, index, edited](bool ok, const QString &error) {
        if (!ok) {
          if (!error.isEmpty())
            ShowErrorText(m_window, error);
          return;
        }
        if (edit) {
          m_moviesModel->UpdateMovie(index, *edited);
          ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::AllChangesSuccessfullySaved), true);
        } else {
          ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::ChaptersMovieInformationSuccessfully),
                     true);
        }
      });
}

}  // namespace quillon
