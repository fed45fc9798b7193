// The chapter database page: sign-in and accounts, searching with a chapter preview, downloads
// into the editors or files, uploads, edits of own entries and the activity log.
//
// One object for the program's life, made at the start; it registers the database menu's role
// then. The window builds the page on its first showing: the object takes the page's
// controls as the page's builder handed them to the window, and wires them, at that moment.
// Every statement runs as a job on a thread of its own (TDatabaseJobs); while a job runs the
// page's sheets are disabled, so the window keeps painting and answering but no second
// statement can start.
//
// Access levels (blocked accounts, administrators, log readers, edit rights) are checked here
// in the client only: the server's tables are shared with other clients, and nothing on the
// server stops an account from sending any statement its database account allows.
#pragma once

#include <QObject>
#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "database/ChapterDatabaseSettings.h"
#include "database/DatabaseSheet.h"
#include "headless/texts/TextNames.h"
#include "services/database/client/DatabaseJobs.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/WindowState.h"
#include "shell/texts/Recaptioned.h"

class QComboBox;

namespace quillon {

class TChapterSetHost;
class TFrm_uvo;
class TMkChapters;
class TMoviesModel;
class TPreviewModel;
class TTagSetHost;

class TChapterDB : public QObject, public TRecaptioned, public TEditorPage, public TDatabaseMenu {
  Q_OBJECT
public:
  // Works the database page of `window`, whose `state` it shares.
  TChapterDB(TFrm_uvo *window, const TWindowState &state);
  ~TChapterDB() override;

  // The captions that follow its state, set again on a language switch.
  TTextSection RecaptionedSection() const override { return TTextSection::Database; }
  void RecaptionStates() override;

  // ---- Page state
  bool Updating = false;
  bool Activated = false;
  bool LoggedIn = false;
  int AccountMode = 0;  // 0 not shown, 1 new account, 2 own account
  int TopMode = 0;      // 0 search, 1 upload, 2 edit
  int MovieIndex = -1;
  std::unique_ptr<TMkChapters> Preview;
  int LoadTabIndex = -1;
  int MoviesTreeWidth = 862;
  int ChapsTreeWidth = 616;

  TChapterDatabaseSettings &Settings() const { return ChapterDatabaseSettings(); }
  // The database object; read or change it only while no job runs (Running()).
  TChapterDataBase &Db() { return m_jobs->db(); }
  bool Running() const { return m_jobs->Running(); }

  // ---- Sign-in and accounts
  void ApplySettings();
  void Activate();
  void ShowNewAccount();
  void ShowAccountEdit() override;
  void SubmitAccount();
  void CloseAccount();
  void LoginDataChanged(QObject *sender);
  void LoginOptionsChanged(QObject *sender);
  void Login();
  void Logout() override;
  // Keeps the splitter between result list and chapter panel in range: at least 200 pixels
  // from the top (270 while the upload or edit panel is shown) and 222 above the bottom.
  void Resize();

  // ---- Search and results
  void RunSearch(bool own, bool all, int sortCode, bool lockPage = true);
  void NamesOnlyChanged();
  void SearchTitleChanged();
  void DirectSearchChanged();
  // Language labels: left button a new tag, right button one from the chosen entry, middle
  // button removes the chosen entry unless it is a favourite.
  void PickSearchLanguage(int button);
  void PickInfoLanguage(int button);
  void SearchLanguageChanged();
  void SearchDiscChanged();
  void SearchFPSChanged();
  void SearchUserChanged();
  void EditSearchTitleChanged();
  void EditSearchIDChanged();
  void EditSearchAll();
  void EditSearchUserChanged();
  void MovieFocusChanged();
  void MoviesHeaderClick(int column, bool leftPlain);
  // The title column (1) of each tree takes up the change of the tree's width; with `fit` it
  // is set so that the visible columns fill the tree.
  void MoviesResize(bool fit = false);
  void ChapsResize(bool fit = false);
  void ShowMovie(int index);
  void ClearPreview();
  bool FillPreview();

  // ---- Downloads
  void DownToFolderChanged();
  void LoadDown();
  void DownloadToEditor();
  void DownloadToFolderFiles();
  void LoadDownOGG();
  void LoadTabsChanged();
  void LoadNames();
  void LoadAppend();
  void LoadTags();
  void FillTabLists();

  // ---- Upload and edit
  void StartUpload() override;
  void StartEdit() override;
  void CloseTopInfo(bool restore);
  void InfoTabChanged();
  void SubmitUploadEdit();

  // ---- Activity log
  void ShowLogs() override;
  void LoadLogs();
  void CloseLogs();

  // Disc type code of a disc list position (the search list has "all" first), and back.
  static QString DiscCode(int position, bool searchList);
  static QString DiscName(const QString &code);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // Takes the page's controls and wires them.
  void TakeControls(const TDatabaseSheet &controls);
  // The result and chapter trees take their models and starting column widths.
  void SetUpTrees();
  void wireComponents();
  // The controls with a help text show it when the pointer or the focus enters them.
  void WireHelp();
  void RegisterRoles(bool fill);
  // ---- The page; the kit sends it no keys.
  void ActivatePage() override { Activate(); }
  bool HandlePageKey(QObject *, int &, Qt::KeyboardModifiers) override { return false; }
  bool PageButtonEnabled(const TSpeedButton *) override { return true; }
  void ShowSheet(QWidget *sheet);
  void SetUserMenu(bool loggedIn);
  void ReportDbError(const QString &error, std::optional<Dlg> fallbackText = std::nullopt);
  // Runs a statement as a database job. With `lockPage` the page takes no input meanwhile;
  // without it (the searches of direct search, run while the user types) it stays usable.
  bool StartJob(std::function<bool(TChapterDataBase &)> job, TDatabaseJobs::TDone done, bool lockPage = true);
  void FinishLogin(bool ok, const QString &error);
  // Edit mode: the information panel takes the focused entry.
  void ShowMovieInfo(const TMovieData &movie);
  // The focused entry of the result list, nullptr without one.
  const TMovieData *FocusedMovie() const;
  // Counts a download of the focused entry on the server (a failure leaves the count).
  void CountDownload(bool onlyNames, bool onlyTags, bool withTags);
  // A new tags tab with the entry's tags; false (and the tab closed) when they cannot be read.
  bool LoadTagsTab(const TMovieData &movie);
  // Shows the controls of a top mode (0 search, 1 upload, 2 edit).
  void SetTopLayout(int mode);
  // The Matroska editor has a tab to upload from (one empty tab alone is none).
  bool UploadSourceUsable() const;
  // Fills the upload form's disc type and frame rate from the source of the chosen chapter tab
  // (a DVD title set, a Blu-ray playlist); other sources leave them as they are.
  void SuggestDiscOfSource(const QString &fileName);
  // The checks and the statement of SubmitUploadEdit after the title.
  void ContinueSubmit();
  bool PickLanguage(QComboBox *box, int button, bool templateFromItem0);
  // Shows or hides result columns; the title column gives or takes the width difference.
  void SetMovieColumnsHidden(std::initializer_list<std::pair<int, bool>> columns);
  void SubmitNewAccount(const QString &name, const QString &email, const QString &pass);

  // The chapter and tags editors of its window that downloads go into and uploads are read from
  // (nullptr: none).
  TChapterSetHost *chapterSets() const;
  TTagSetHost *tagSets() const;

  TFrm_uvo *m_window;
  const TWindowState m_state;
  // The window's editors, where it registers its roles and page.
  const std::shared_ptr<TEditorTable> m_editors;
  TDatabaseJobs *m_jobs;
  bool m_lockPage = true;
  bool m_searchAgain = false;  // the search title changed while a statement ran
  TMoviesModel *m_moviesModel = nullptr;
  TPreviewModel *m_previewModel = nullptr;

  // The page's controls. A copy: the window lets go of its own before it destroys the controls.
  std::optional<TDatabaseSheet> m_ui;
  // Upload mode shows only the information panel above the chapters: the height the part above
  // the splitter had before (-1: it followed the layout), given back when the mode ends.
  int m_upperHeightBeforeUpload = -1;
  int m_layoutMode = 0;  // the top mode whose controls are shown
  // The trees' viewports, whose resizes move the title columns.
  QObject *m_moviesViewport = nullptr;
  QObject *m_chapsViewport = nullptr;
};

}  // namespace quillon
