// Searching the chapter database and previewing the chapters of the focused entry.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeView>

#include "database/page/ChapterDB.h"
#include "database/page/DatabaseModels.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/time/FrameRates.h"
#include "services/language/LanguageTagSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/RoutineTrace.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/language/LanguageTagService.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

// Disc type codes in the order of the information panel's list (the search list has "all"
// before them).
const char *const DiscCodes[] = {"0", "6", "1", "2", "3", "4", "5"};

}  // namespace

// Position 2 of the search list is item 1, code "6"; position 2 of the information panel's list is
// code "1". The search list's first position becomes -1 and yields an empty string, as does a box
// without a selection.
QString TChapterDB::DiscCode(int position, bool searchList) {
  const int item = searchList ? position - 1 : position;
  return item >= 0 && item < 7 ? QLatin1String(DiscCodes[item]) : QString();
}

// The code itself is the index into the names, not its place in DiscCodes: "6" gives
// "UHD-Blu-ray". Text that is no number, or lies outside 0 to 6, gives an empty name.
QString TChapterDB::DiscName(const QString &code) {
  static const char *const names[] = {"Blu-ray", "DVD", "HD-DVD", "CD", nullptr, nullptr, "UHD-Blu-ray"};
  bool ok = false;
  const int n = code.toInt(&ok);
  if (!ok || n < 0 || n > 6)
    return {};
  // Codes 4 and 5 have translated names and null entries in the table, so they must be dealt with
  // before the table is read.
  if (n == 4)
    return GetCmpText(Cmp::SelfMade);
  if (n == 5)
    return GetCmpText(Cmp::Unknown);
  return QLatin1String(names[n]);
}

// Without a sign-in this does nothing. The filters are not parameters: they are taken from the
// database object, where the handlers below store them before calling.
void TChapterDB::RunSearch(bool own, bool all, int sortCode, bool lockPage) {
  if (!LoggedIn)
    return;
  // Shared by both lambdas: the job fills it on its thread, and the completion hands it to the
  // model, so the model works on a copy and never on the list a later job may change.
  auto result = std::make_shared<TMovieList>();
  StartJob(
      [own, all, sortCode, result](TChapterDataBase &db) {
        const bool ok = db.Search(own, all, sortCode);
        *result = db.Movies;
        return ok;
      },
      [this, result](bool ok, const QString &error) {
        if (ok) {
          // The old row number means nothing in the new list, so no entry counts as focused until
          // the user picks one.
          m_moviesModel->SetMovies(*result);
          MovieIndex = -1;
          return;
        }
        // A failed search leaves no old results standing, as they would not match the filters now
        // set.
        m_moviesModel->SetMovies({});
        ClearPreview();
        MovieIndex = -1;
        if (!error.isEmpty())
          ShowToolError(m_window, QStringLiteral("mysql"), error);
      },
      lockPage);
}

// ---- Filters of the search panel

void TChapterDB::NamesOnlyChanged() {
  NoteRoutine("TChapterDB.NamesOnlyChanged");
  const bool on = m_ui->ChB_DB_Main_TopSearch_WithNamesOnly->isChecked();
  // Done even while Updating is set, so that the columns also follow the box when code changes it.
  SetMovieColumnsHidden({{2, on}});
  if (Updating)
    return;
  Db().NamesOnly = on;
  Settings().MoviesWithChapNames = on;
  RunSearch(false, false, 0);
}

void TChapterDB::SearchTitleChanged() {
  NoteRoutine("TChapterDB.SearchTitleChanged");
  if (Updating)
    return;
  // The running job may be reading the filters, so the title is not stored now. Only the fact of a
  // change is noted; the text can be read from the field later, which makes one search of several
  // keystrokes.
  if (Running()) {
    m_searchAgain = true;
    return;
  }
  Db().SearchTitle = m_ui->LaE_DB_Main_TopSearch_Title->edit()->text();
  // The page stays unlocked so that the field keeps taking input. With direct search off, the
  // title is only stored and used by the next search.
  if (Settings().SearchDirect)
    RunSearch(false, false, 0, false);
}

void TChapterDB::DirectSearchChanged() {
  NoteRoutine("TChapterDB.DirectSearchChanged");
  Settings().SearchDirect = m_ui->ChB_DB_Main_TopSearch_Direct->isChecked();
}

// Button 0 is left, 1 right and 2 middle. Returns whether an entry was removed or chosen, which
// tells the caller if a new search is due.
bool TChapterDB::PickLanguage(QComboBox *box, int button, bool templateFromItem0) {
  const int item = box->currentIndex();
  if (button == 2) {
    // Middle button: removes a chosen entry that is no favourite.
    const QString tag = LanguageTagOfEntry(box, item);
    if (tag.isEmpty() || LanguageTagSettings().LangIETFFavs.contains(tag, Qt::CaseInsensitive))
      return false;
    box->removeItem(item);
    // The entry that moves into the gap is chosen: of five entries, removing item 3 selects item 3
    // again, while removing item 4, the last, selects item 3.
    if (box->count() > 0)
      box->setCurrentIndex(qMin(item, box->count() - 1));
    return true;
  }
  QString start;
  // The first item of the search box stands for no filter and has no tag to start from; the
  // information panel passes true because its first item is a language like the others.
  if (button == 1 && (templateFromItem0 || item > 0))
    start = LanguageTagOfEntry(box, item);
  ShowBCP47Dialog(start);
  const QString tag = GetBCP47DialogResult();
  // No tag from the dialog leaves the box as it was.
  if (tag.isEmpty())
    return false;
  SelectLanguageTagInComboBox(box, tag, true);
  return true;
}

void TChapterDB::PickSearchLanguage(int button) {
  NoteRoutine("TChapterDB.PickSearchLanguage", button);
  if (Running())
    return;
  // Removing and selecting entries can signal several changes. They are held back here and
  // answered by one search, and the flag must be down again by then because SearchLanguageChanged
  // returns while it is set.
  Updating = true;
  const bool changed = PickLanguage(m_ui->CBE_DB_Main_TopSearch_LangIETF, button, false);
  Updating = false;
  if (changed)
    SearchLanguageChanged();
}

void TChapterDB::PickInfoLanguage(int button) {
  NoteRoutine("TChapterDB.PickInfoLanguage", button);
  Updating = true;
  PickLanguage(m_ui->CBE_DB_Main_TopInfo_LangIETF, button, true);
  Updating = false;
}

void TChapterDB::SearchLanguageChanged() {
  NoteRoutine("TChapterDB.SearchLanguageChanged");
  if (Updating || Running())
    return;
  QComboBox *languages = m_ui->CBE_DB_Main_TopSearch_LangIETF;
  const int item = languages->currentIndex();
  Db().SearchLangIETF = item > 0 ? LanguageTagOfEntry(languages, item) : QString();
  RunSearch(false, false, 0);
}

void TChapterDB::SearchDiscChanged() {
  NoteRoutine("TChapterDB.SearchDiscChanged");
  if (Updating || Running())
    return;
  Db().SearchDisc = DiscCode(m_ui->CBE_DB_Main_TopSearch_Disc->currentIndex(), true);
  RunSearch(false, false, 0);
}

void TChapterDB::SearchFPSChanged() {
  NoteRoutine("TChapterDB.SearchFPSChanged");
  if (Updating || Running())
    return;
  QComboBox *rates = m_ui->CoB_DB_Main_TopSearch_FPS;
  const int item = rates->currentIndex();
  const QString text = rates->currentText();
  // The box accepts typed text. It counts as typed when no item is chosen or the text differs from
  // the chosen item's.
  const bool typed = item < 0 || text != rates->itemText(item);
  if (typed) {
    // A rate that is not recognised colours the field and leaves the previous filter and results
    // in place. The colour goes once a usable value is entered.
    if (DetectFpsFormat(text) == 0) {
      rates->setStyleSheet(QStringLiteral("QComboBox { background: %1; }")
                               .arg(toQColor(m_state.Options.ColorTimeError).name()));
      return;
    }
    Db().SearchFPS = text;
  } else {
    // The first item means no filter.
    Db().SearchFPS = item > 0 ? text : QString();
  }
  rates->setStyleSheet(QString());
  RunSearch(false, false, 0);
}

void TChapterDB::SearchUserChanged() {
  NoteRoutine("TChapterDB.SearchUserChanged");
  if (Updating || Running())
    return;
  // The list of IDs runs parallel to the box, so both must be filled in the same order. A position
  // without an ID, such as -1, gives a default value.
  Db().SearchUploader = Db().UploaderIDs.value(m_ui->CoB_DB_Main_TopSearch_User->currentIndex());
  RunSearch(false, false, 0);
}

void TChapterDB::EditSearchAll() {
  NoteRoutine("TChapterDB.EditSearchAll");
  // In edit mode the search is limited to own entries, in the other modes it covers the database.
  RunSearch(TopMode == 2, true, 0);
}

// ---- Filters of the own-entries search

void TChapterDB::EditSearchTitleChanged() {
  NoteRoutine("TChapterDB.EditSearchTitleChanged");
  if (Updating || Running())
    return;
  Db().EditSearchTitle = m_ui->LaE_DB_MoviesEdit_SearchTitle->edit()->text();
  RunSearch(true, false, 0);
}

void TChapterDB::EditSearchIDChanged() {
  NoteRoutine("TChapterDB.EditSearchIDChanged");
  if (Updating || Running())
    return;
  const Qt::CheckState state = m_ui->ChB_DB_MoviesEdit_IDSearch->checkState();
  Db().SearchBy = state == Qt::Checked ? 2 : state == Qt::PartiallyChecked ? 1 : 0;
  RunSearch(true, false, 0);
}

void TChapterDB::EditSearchUserChanged() {
  NoteRoutine("TChapterDB.EditSearchUserChanged");
  if (Updating || Running())
    return;
  // This box has its own ID list, separate from that of the search panel.
  Db().EditSearchUploader = Db().EditUploaderIDs.value(m_ui->CoB_DB_MoviesEdit_SearchUser->currentIndex());
  RunSearch(true, false, 0);
}

// ---- Result tree

void TChapterDB::MovieFocusChanged() {
  if (Updating)
    return;
  const QModelIndex current = m_ui->VST_DB_Main_Movies->currentIndex();
  // The row serves as the index into the movie list. Without a current row, -1 makes ShowMovie
  // empty the preview.
  MovieIndex = current.isValid() ? current.row() : -1;
  ShowMovie(MovieIndex);
}

// Sorting is done by a new search, not in the tree, and only in search mode. Each sortable column
// has a pair of codes: column 7 gives 5 for a plain left click and 6 otherwise. Clicks on other
// columns are ignored.
void TChapterDB::MoviesHeaderClick(int column, bool leftPlain) {
  if (TopMode != 0 || Running())
    return;
  int code = 0;
  switch (column) {
    case 4:
      code = 1;
      break;
    case 5:
      code = 3;
      break;
    case 7:
      code = 5;
      break;
    case 10:
      code = 7;
      break;
    default:
      return;
  }
  RunSearch(false, false, leftPlain ? code : code + 1);
}

bool TChapterDB::eventFilter(QObject *watched, QEvent *event) {
  // Only mouse releases matter; other events (also those of controls being destroyed with the
  // window) are left alone before any control is looked at.
  if (event->type() == QEvent::Resize) {
    if (watched == m_ui->TaS_DB_Main)
      Resize();
    else if (watched == m_moviesViewport)
      MoviesResize();
    else if (watched == m_chapsViewport)
      ChapsResize();
    // Resizes are passed on so that the controls still do their own layout.
    return QObject::eventFilter(watched, event);
  }
  if (event->type() != QEvent::MouseButtonRelease)
    return QObject::eventFilter(watched, event);
  auto *mouse = static_cast<QMouseEvent *>(event);
  const int button = mouseButtonCode(mouse->button());
  if (watched == m_ui->Lbl_DB_Main_TopSearch_Language) {
    PickSearchLanguage(button);
    return true;
  }
  if (watched == m_ui->Lbl_DB_Main_TopInfo_Language) {
    PickInfoLanguage(button);
    return true;
  }
  // The header reports clicks of the left button only; other buttons sort descending.
  QHeaderView *header = m_ui->VST_DB_Main_Movies->header();
  // A click beside the columns gives -1, which MoviesHeaderClick ignores. The event then goes on
  // to the header.
  if (watched == header->viewport() && mouse->button() != Qt::LeftButton)
    MoviesHeaderClick(header->logicalIndexAt(mouse->position().toPoint()), false);
  return QObject::eventFilter(watched, event);
}

// ---- Preview

void TChapterDB::ShowMovie(int index) {
  if (index < 0 || index >= m_moviesModel->Movies().size()) {
    ClearPreview();
    return;
  }
  const TMovieData &movie = m_moviesModel->Movies().at(index);
  // Chapters are fetched when an entry is first shown. Until they arrive the old preview stays,
  // and while another job runs the call ends without a change.
  if (movie.ChapsXML.isEmpty()) {
    if (Running())
      return;
    auto fetched = std::make_shared<TMovieData>();
    StartJob(
        [index, fetched](TChapterDataBase &db) {
          // The fetch fills the entry in the database object's list; the copy then carries it over
          // to the page's thread.
          if (!db.FetchChapters(index))
            return false;
          *fetched = db.Movies.at(index);
          return true;
        },
        [this, index, fetched](bool ok, const QString &error) {
          if (!ok) {
            if (!error.isEmpty())
              ShowToolError(m_window, QStringLiteral("mysql"), error);
            ClearPreview();
            return;
          }
          // The model keeps the text even if the focus has moved on, so the entry need not be
          // fetched again. Only when it is still focused does a second call show it.
          m_moviesModel->UpdateMovie(index, *fetched);
          if (index == MovieIndex)
            ShowMovie(index);
        });
    return;
  }
  // The view must not read the set while it is rebuilt, so the change stands between the two reset
  // calls. The second comes before any error dialog, during which the tree may be painted again.
  m_previewModel->BeginReset();
  Preview->Clear();
  QString error;
  const bool loaded = Preview->LoadFromText(movie.ChapsXML, false, error);
  // Drops what a failed load may have left behind.
  if (!loaded)
    Preview->Clear();
  m_previewModel->EndReset();
  if (!loaded) {
    ShowErrorText(m_window, error);
    return;
  }
  FillPreview();
  // Reached only after the chapters have loaded, so the edit form is not filled from an entry
  // whose chapters could not be read.
  if (TopMode == 2)
    ShowMovieInfo(movie);
}

void TChapterDB::ClearPreview() {
  m_previewModel->BeginReset();
  Preview->Clear();
  m_previewModel->EndReset();
}

bool TChapterDB::FillPreview() {
  m_previewModel->BeginReset();
  Preview->Renumber();
  m_previewModel->EndReset();
  // Must follow the reset, which makes the tree forget its expanded nodes.
  m_ui->VST_DB_Main_Chaps->expandAll();
  return true;
}

}  // namespace quillon
