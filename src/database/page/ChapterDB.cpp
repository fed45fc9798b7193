/*
 * Runs the chapter database page: sign-in and sign-out, account forms, the activity log and the
 * layout of the two trees. Input arrives through the connections made in wireComponents; a handler
 * reads the controls and hands copies to StartJob, whose done callback puts the outcome back on
 * the page. The controls are there only after TakeControls has stored them in m_ui, so code that
 * can run earlier tests m_ui, builds the page or keeps off the controls. LoggedIn, AccountMode and
 * TopMode decide which sheet, panel and captions apply. Updating marks changes made to controls by
 * code, so that handlers do not take them for user input.
 */
#include "database/page/ChapterDB.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

#include "database/page/DatabaseModels.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/MatroskaChapters.h"
#include "shell/app/AppCore.h"
#include "shell/app/ChapterSetHost.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/RoutineTrace.h"
#include "shell/app/StatusDialogs.h"
#include "shell/app/TagSetHost.h"
#include "shell/texts/Recaption.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageHelp.h"
#include "shell/window/PageNavigation.h"
#include "shell/window/WindowMenus.h"

namespace quillon {

TChapterDB::TChapterDB(TFrm_uvo *window, const TWindowState &state)
    : Preview(std::make_unique<TMkChapters>()),
      m_window(window),
      m_state(state),
      m_editors(window->Hosts().SharedEditors()),
      m_jobs(new TDatabaseJobs(this)) {
  // Paired with RemoveRecaptioned in the destructor, as are the roles and the settings callback
  // set up below: each of them is given this object's address.
  AddRecaptioned(this);
  m_moviesModel = new TMoviesModel(this);
  m_previewModel = new TPreviewModel(this);
  // The model gets a plain pointer while Preview keeps ownership. The chapter set is therefore
  // emptied in place, between BeginReset and EndReset as Logout does, and not replaced by a new
  // object.
  m_previewModel->SetChapters(Preview.get());
  // The trees read the window's 16-pixel images when they paint, so images loaded later show.
  auto images = [window = QPointer<TFrm_uvo>(window)](int index) {
    // The guarded pointer turns null when the window is destroyed, so a late paint gets an empty
    // icon instead of reading a dead window.
    TImageList *list = window ? ImageListOf(window, kImL16) : nullptr;
    return list ? list->icon(index) : QIcon();
  };
  m_moviesModel->Images = images;
  m_previewModel->Images = images;
  // While a statement runs the page takes no input, but the window keeps answering.
  connect(m_jobs, &TDatabaseJobs::runningChanged, this, [this](bool running) {
    // Locking depends on what the job asked for, but unlocking does not: the end of a job enables
    // the stack whatever m_lockPage says. The m_ui test covers jobs that change state while the
    // page is not built.
    if (m_ui && (!running || m_lockPage))
      m_ui->PgC_DataBase->setEnabled(!running);
  });
  // With m_ui still unset this passes on only the names-only setting to the database; TakeControls
  // calls it again for the controls.
  ApplySettings();
  ChapterDatabaseSettingsApplied() = [this] { ApplySettings(); };
  // The page is built on its first showing: its controls are taken then, in the language and
  // with the settings of that moment.
  window->WhenPageBuilt(DatabasePageKey, this, [this](bool later) {
    TakeControls(m_window->PageControls<TDatabaseSheet>());
    if (later)
      RecaptionBuiltPage(m_window, DatabasePageKey, {}, TTextSection::Database);
  });
  // Possible before the page is built because it works on the main menu's items and not on the
  // page's controls.
  SetUserMenu(false);
  RegisterRoles(true);
}

TChapterSetHost *TChapterDB::chapterSets() const {
  return m_window->Hosts().Find<TChapterSetHost>();
}

TTagSetHost *TChapterDB::tagSets() const {
  return m_window->Hosts().Find<TTagSetHost>();
}

// Takes back what the constructor registered. The settings callback holds this object's address,
// so leaving it set would let a later settings change call into a destroyed page.
TChapterDB::~TChapterDB() {
  RemoveRecaptioned(this);
  RegisterRoles(false);
  ChapterDatabaseSettingsApplied() = nullptr;
}

// ---- Components

void TChapterDB::TakeControls(const TDatabaseSheet &controls) {
  // The order matters. The steps below read m_ui, ApplySettings needs the header sections that
  // SetUpTrees creates by attaching the models, and the signals are connected last so that the
  // initial values set no handler off. Running this twice on the same controls would connect each
  // handler twice.
  m_ui = controls;
  SetUpTrees();
  ApplySettings();
  wireComponents();
  WireHelp();
}

void TChapterDB::SetUpTrees() {
  QTreeView *movies = m_ui->VST_DB_Main_Movies;
  QTreeView *chaps = m_ui->VST_DB_Main_Chaps;
  // Attached before the widths are set, since a header has no sections until its view has a model.
  // It must also precede wireComponents: setModel installs a new selection model, and a connection
  // to the former one would no longer report the focused row.
  movies->setModel(m_moviesModel);
  chaps->setModel(m_previewModel);
  // Starting widths; the title columns follow the trees' widths from here on.
  const int movieWidths[] = {90, 260, 24, 40, 150, 30, 30, 55, 80, 105, 40, 50};
  for (int column = 0; column < int(std::size(movieWidths)); ++column)
    movies->header()->resizeSection(column, movieWidths[column]);
  // Column 1, the title, takes up the spare width through FollowTreeWidth; a stretching last
  // section would compete with it for the same pixels.
  movies->header()->setStretchLastSection(false);
  m_moviesViewport = movies->viewport();
  m_moviesViewport->installEventFilter(this);
  // The starting point for FollowTreeWidth, which adds the difference between the present width
  // and this one to the title column.
  MoviesTreeWidth = movies->viewport()->width();
  const int chapWidths[] = {70, 260, 150, 150, 90};
  for (int column = 0; column < int(std::size(chapWidths)); ++column)
    chaps->header()->resizeSection(column, chapWidths[column]);
  chaps->header()->setStretchLastSection(false);
  m_chapsViewport = chaps->viewport();
  m_chapsViewport->installEventFilter(this);
  ChapsTreeWidth = chaps->viewport()->width();
}

// Connects the controls to their handlers, and runs once per built page. The index, text and state
// signals used here also fire when code changes a control, so a block that fills controls sets
// Updating first, and a handler that should ignore such changes has to test it.
void TChapterDB::wireComponents() {
  const TDatabaseSheet &ui = *m_ui;
  auto button = [this](QPushButton *b, auto slot) { connect(b, &QPushButton::clicked, this, slot); };
  button(ui.BiB_DB_Login_NewAccount, [this] { ShowNewAccount(); });
  button(ui.BiB_DB_Acc_Edit, [this] { SubmitAccount(); });
  button(ui.BiB_DB_Acc_Exit, [this] { CloseAccount(); });
  button(ui.BiB_DB_Login, [this] { Login(); });
  button(ui.BiB_DB_MoviesEdit_SearchAll, [this] { EditSearchAll(); });
  button(ui.BiB_DB_Main_TopSearch_UserAll, [this] { EditSearchAll(); });
  button(ui.BiB_DB_Logs_Show, [this] { LoadLogs(); });
  button(ui.BiB_DB_Main_TopInfo_UpEdit, [this] { SubmitUploadEdit(); });
  button(ui.BiB_DB_Main_TopInfo_Exit, [this] { CloseTopInfo(true); });
  connect(ui.CoB_DB_Main_TopInfo_ChapsTabs, &QComboBox::currentIndexChanged, this,
          [this] { InfoTabChanged(); });
  button(ui.BiB_DB_Main_Chaps_LoadDown, [this] { LoadDown(); });
  button(ui.BiB_DB_Main_Chaps_LoadDownOGG, [this] { LoadDownOGG(); });
  button(ui.BiB_DB_Main_Chaps_LoadNames, [this] { LoadNames(); });
  button(ui.BiB_DB_Main_Chaps_LoadAppend, [this] { LoadAppend(); });
  button(ui.BiB_DB_Main_Chaps_LoadTags, [this] { LoadTags(); });
  connect(ui.ChB_DB_Main_Chaps_LoadDownToFolder, &QCheckBox::stateChanged, this,
          [this] { DownToFolderChanged(); });
  button(ui.BiB_DB_Logs_Exit, [this] { CloseLogs(); });
  for (TLabeledEdit *edit : {ui.LaE_DB_Login_UserName.get(), ui.LaE_DB_Login_UserPass.get()}) {
    // The field is passed along because LoginDataChanged compares it with the two edits to know
    // which setting to write; a null sender means that only the enabled states are refreshed.
    connect(edit->edit(), &QLineEdit::textChanged, this, [this, edit] { LoginDataChanged(edit); });
    // Enter in a field of the sign-in signs in, as the button does once both fields are filled.
    connect(edit->edit(), &QLineEdit::returnPressed, this, [this] {
      // LoginDataChanged enables the button only when both fields hold text, so testing the button
      // applies the same condition to Enter.
      if (m_ui->BiB_DB_Login->isEnabled())
        Login();
    });
  }
  for (QCheckBox *box : {ui.ChB_DB_Login_Remember.get(), ui.ChB_DB_Login_AutoLogin.get()})
    connect(box, &QCheckBox::stateChanged, this, [this, box] { LoginOptionsChanged(box); });
  connect(ui.ChB_DB_Main_TopSearch_WithNamesOnly, &QCheckBox::stateChanged, this,
          [this] { NamesOnlyChanged(); });
  connect(ui.ChB_DB_Main_TopSearch_Direct, &QCheckBox::stateChanged, this, [this] { DirectSearchChanged(); });
  QLineEdit *searchTitle = ui.LaE_DB_Main_TopSearch_Title->edit();
  connect(searchTitle, &QLineEdit::textChanged, this, [this] { SearchTitleChanged(); });
  // Enter searches while direct search is off (with it on, every change already searched).
  connect(searchTitle, &QLineEdit::returnPressed, this, [this] {
    if (!Settings().SearchDirect &&
        !(QGuiApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
      RunSearch(false, false, 0);
  });
  auto combo = [this](QComboBox *box, auto slot) {
    connect(box, &QComboBox::currentIndexChanged, this, slot);
  };
  combo(ui.CBE_DB_Main_TopSearch_LangIETF, [this] { SearchLanguageChanged(); });
  combo(ui.CBE_DB_Main_TopSearch_Disc, [this] { SearchDiscChanged(); });
  combo(ui.CoB_DB_Main_TopSearch_User, [this] { SearchUserChanged(); });
  combo(ui.CoB_DB_MoviesEdit_SearchUser, [this] { EditSearchUserChanged(); });
  combo(ui.CoB_DB_Main_Chaps_LoadTabs, [this] { LoadTabsChanged(); });
  // This box reports through two signals, one for a picked entry and one for edited text. Both
  // lead to the same handler, which can therefore run twice for one choice.
  connect(ui.CoB_DB_Main_TopSearch_FPS, &QComboBox::currentIndexChanged, this,
          [this] { SearchFPSChanged(); });
  connect(ui.CoB_DB_Main_TopSearch_FPS, &QComboBox::editTextChanged, this, [this] { SearchFPSChanged(); });
  connect(ui.LaE_DB_MoviesEdit_SearchTitle->edit(), &QLineEdit::textChanged, this,
          [this] { EditSearchTitleChanged(); });
  connect(ui.ChB_DB_MoviesEdit_IDSearch, &QCheckBox::stateChanged, this, [this] { EditSearchIDChanged(); });
  ui.TaS_DB_Main->installEventFilter(this);
  connect(ui.Spl_DB_Main, &TSplitter::moved, this, [this] { Resize(); });
  // A QLabel has no clicked signal, so mouse input on the two language labels has to be caught in
  // this object's event filter.
  for (QLabel *label : {ui.Lbl_DB_Main_TopSearch_Language.get(), ui.Lbl_DB_Main_TopInfo_Language.get()})
    label->installEventFilter(this);
  QTreeView *movies = ui.VST_DB_Main_Movies;
  connect(movies->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { MovieFocusChanged(); });
  // In Qt's scroll-area views mouse events go to the viewport, so a filter on the header itself
  // would miss them.
  movies->header()->viewport()->installEventFilter(this);
  connect(movies->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    // True when Shift, Ctrl and Alt are all up at the moment of the click; one of them held makes
    // it false, and MoviesHeaderClick gets the difference as its second argument.
    const bool plain =
        !(QGuiApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    MoviesHeaderClick(column, plain);
  });
}

// Enters this object in the shared editor registry as the database page and its menu role, or
// takes both out again. The registry is given the address of this object, so the destructor has to
// make the removing call.
void TChapterDB::RegisterRoles(bool fill) {
  if (!fill) {
    m_editors->UnregisterRoles(aeDatabase);
    m_editors->UnregisterPage(aeDatabase);
    return;
  }
  m_editors->RegisterRoles(aeDatabase, {.DatabaseMenu = this});
  m_editors->RegisterPage(aeDatabase, this);
}

void TChapterDB::ShowSheet(QWidget *sheet) {
  m_ui->PgC_DataBase->setCurrentWidget(sheet);
}

// Shows or hides the menu items that need an account. The log item has a further condition, a user
// level from 0 to 3: level 3 sees it, level 4 and the blocked level 255 do not, and signing out
// hides it at any level.
void TChapterDB::SetUserMenu(bool loggedIn) {
  // The database menu's items are the main menu's.
  const TMainMenu &menu = m_window->PageControls<TMainMenu>();
  for (QAction *item : {menu.Mit_uvo_DB_ChapUpload.get(), menu.Mit_uvo_DB_ChapEdit.get(),
                        menu.Mit_uvo_DB_Acc.get(), menu.Mit_uvo_DB_LogOut.get()})
    item->setVisible(loggedIn);
  const bool logReader = loggedIn && Db().UserLevel >= 0 && Db().UserLevel <= 3;
  menu.Mit_uvo_DB_Logs->setVisible(logReader);
  menu.Mit_uvo_DB_Logs->setEnabled(logReader);
  UpdateEditorMenus(m_window);
}

// The error text of the database wins; the fallback is used only when that text is empty. With
// neither of them nothing is shown, so a caller whose job can fail without an error text should
// pass a fallback.
void TChapterDB::ReportDbError(const QString &error, std::optional<Dlg> fallbackText) {
  if (!error.isEmpty())
    ShowToolError(m_window, QStringLiteral("mysql"), error);
  else if (fallbackText)
    ShowToolError(m_window, QStringLiteral("db"), GetDlgText(*fallbackText));
}

// Starts one job at a time. While another is running it returns false, and neither the job nor
// done is called, so work that must happen in any case cannot be left to done. The job gets the
// database object and should work on captured copies; the controls belong to the done callback.
bool TChapterDB::StartJob(std::function<bool(TChapterDataBase &)> job, TDatabaseJobs::TDone done,
                          bool lockPage) {
  if (Running())
    return false;
  // Set only after the running test, so that a refused request cannot change the page lock of the
  // job in progress.
  m_lockPage = lockPage;
  return m_jobs->Run(std::move(job), [this, done = std::move(done)](bool ok, const QString &error) {
    if (done)
      done(ok, error);
    // A title typed while a direct search ran is searched now.
    if (m_searchAgain && !Running() && LoggedIn) {
      m_searchAgain = false;
      SearchTitleChanged();
    }
  });
}

// ---- Settings and entering the page

void TChapterDB::ApplySettings() {
  // Copies the settings to the database object and, once the page is built, to its controls. It
  // ends with Updating set to false instead of restoring the former value, so a call from inside
  // another guarded block would end that block's guard early.
  const TChapterDatabaseSettings &s = Settings();
  Db().NamesOnly = s.MoviesWithChapNames;
  // A page not built yet shows the settings when it is.
  if (!m_ui)
    return;
  Updating = true;
  m_ui->ChB_DB_Main_TopSearch_WithNamesOnly->setChecked(s.MoviesWithChapNames);
  m_ui->ChB_DB_Main_TopSearch_Direct->setChecked(s.SearchDirect);
  // The check box may already show the state, so its change handler need not run.
  SetMovieColumnsHidden({{2, s.MoviesWithChapNames}});
  for (QComboBox *box : {m_ui->CBE_DB_Main_TopSearch_Disc.get(), m_ui->CBE_DB_Main_TopInfo_Disc.get()}) {
    // The search box keeps its first entry and the information box is emptied, which puts the same
    // disc type one place apart: Blu-ray is index 1 in the search box and 0 in the information
    // box. Code that carries a choice from one to the other must allow for this. The types are
    // added anew at each call because two of them are translated texts.
    const bool search = box == m_ui->CBE_DB_Main_TopSearch_Disc;
    while (box->count() > (search ? 1 : 0)) box->removeItem(box->count() - 1);
    box->addItems({QStringLiteral("Blu-ray"), QStringLiteral("UHD-Blu-ray"), QStringLiteral("DVD"),
                   QStringLiteral("HD-DVD"), QStringLiteral("CD"), GetCmpText(Cmp::SelfMade),
                   GetCmpText(Cmp::Unknown)});
    box->setCurrentIndex(0);
  }
  m_ui->ChB_DB_Main_Chaps_LoadDownToFolder->setChecked(s.DownloadToFolder);
  Updating = false;
}

// Entry point when the page is shown. A signed-in user keeps the current sheet and gets fresh tab
// lists; otherwise the sign-in sheet appears, or the automatic sign-in starts.
void TChapterDB::Activate() {
  // Entering the page shows it, so it is built by now; a caller that enters it unseen builds it.
  m_window->BuildPage(DatabasePageKey);
  // The options are copied to the boxes on the first entry only; from then on the boxes lead and
  // LoginOptionsChanged writes the settings.
  if (!Activated) {
    Updating = true;
    m_ui->ChB_DB_Login_Remember->setChecked(Settings().RememberUserData);
    m_ui->ChB_DB_Login_AutoLogin->setChecked(Settings().AutoLogin);
    m_ui->ChB_DB_Login_AutoLogin->setEnabled(Settings().RememberUserData);
    Updating = false;
    Activated = true;
  }
  if (LoggedIn) {
    FillTabLists();
    if (TopMode == 1)
      InfoTabChanged();
    ShowStatus(m_window, clBtnFace, QString(), false);
    return;
  }
  if (Settings().RememberUserData) {
    // Without the guard, filling in the name while the password is still empty would count as
    // incomplete data: LoginDataChanged would uncheck Remember, and LoginOptionsChanged would then
    // clear the stored option. The single call after the block sets the enabled states once both
    // fields are filled.
    Updating = true;
    m_ui->LaE_DB_Login_UserName->edit()->setText(Settings().UserName);
    m_ui->LaE_DB_Login_UserPass->edit()->setText(Settings().UserPass);
    Updating = false;
    LoginDataChanged(nullptr);
    if (Settings().AutoLogin) {
      // Returns without choosing a sheet, since the job's callback does that: the main sheet on
      // success, the sign-in sheet on failure.
      Login();
      return;
    }
  } else {
    LoginDataChanged(nullptr);
  }
  ShowSheet(m_ui->TaS_DB_Login);
  ShowStatus(m_window, clBtnFace, QString(), false);
}

// ---- Login data

void TChapterDB::LoginDataChanged(QObject *sender) {
  NoteRoutine("TChapterDB.LoginDataChanged");
  if (Updating)
    return;
  TLabeledEdit *name = m_ui->LaE_DB_Login_UserName;
  TLabeledEdit *pass = m_ui->LaE_DB_Login_UserPass;
  if (sender == name)
    Settings().UserName = name->edit()->text();
  else if (sender == pass)
    Settings().UserPass = pass->edit()->text();
  const bool complete = !name->edit()->text().isEmpty() && !pass->edit()->text().isEmpty();
  // Unchecking the boxes is more than display: their signals reach LoginOptionsChanged, which
  // stores both options as off. Emptying either field therefore also ends remembering and
  // automatic sign-in.
  if (!complete) {
    m_ui->ChB_DB_Login_Remember->setChecked(false);
    m_ui->ChB_DB_Login_AutoLogin->setChecked(false);
  }
  m_ui->ChB_DB_Login_Remember->setEnabled(complete);
  m_ui->BiB_DB_Login->setEnabled(complete);
}

void TChapterDB::LoginOptionsChanged(QObject *sender) {
  NoteRoutine("TChapterDB.LoginOptionsChanged");
  if (Updating)
    return;
  QCheckBox *remember = m_ui->ChB_DB_Login_Remember;
  QCheckBox *autoLogin = m_ui->ChB_DB_Login_AutoLogin;
  if (sender == remember) {
    Settings().RememberUserData = remember->isChecked();
    autoLogin->setEnabled(remember->isChecked());
    // Automatic sign-in needs remembered data, as Activate looks at AutoLogin only inside its
    // RememberUserData branch, so the stored option goes off together with it.
    if (!remember->isChecked())
      Settings().AutoLogin = false;
  } else if (sender == autoLogin) {
    Settings().AutoLogin = autoLogin->isChecked();
  }
}

// ---- Login and logout

void TChapterDB::Login() {
  NoteRoutine("TChapterDB.Login");
  const TDatabaseServer server = Settings().Server;
  const QString name = m_ui->LaE_DB_Login_UserName->edit()->text();
  const QString pass = m_ui->LaE_DB_Login_UserPass->edit()->text();
  // Step codes of the job: 1 no connection, 2 no account, 3 uploaders not read, 0 done.
  auto step = std::make_shared<int>(0);
  StartJob(
      [server, name, pass, step](TChapterDataBase &db) {
        if (!db.OpenDatabase(1, server)) {
          *step = 1;
          return false;
        }
        if (!db.CheckLogin(name, pass)) {
          *step = 2;
          return false;
        }
        // A blocked account, level 255, skips the list, and step stays 0; FinishLogin turns it
        // away before it would read the rows. A failed read of the list sets 3 but still returns
        // true, so the user is signed in.
        if (db.UserLevel != 255 && !db.LoadUploaders())
          *step = 3;
        return true;
      },
      [this, step](bool ok, const QString &error) {
        if (!ok) {
          LoggedIn = false;
          if (*step == 1)
            ShowToolError(m_window, QStringLiteral("mysql"), error);
          else
            ReportDbError(error, Dlg::NoAccountExistsUserData);
          if (!LoggedIn)
            ShowSheet(m_ui->TaS_DB_Login);
          return;
        }
        FinishLogin(*step == 0, error);
      });
}

// Completes a sign-in whose name and password were accepted. A blocked account ends here with
// LoggedIn still false. If the uploaders were not read, the user boxes and their ID lists are left
// as they were and the sign-in goes on.
void TChapterDB::FinishLogin(bool uploadersRead, const QString &) {
  TChapterDataBase &db = Db();
  if (db.UserLevel == 255) {
    ShowStatus(m_window, m_state.Options.ColorError, GetDlgText(Dlg::UserAccountBlocked), true);
    ShowSheet(m_ui->TaS_DB_Login);
    return;
  }
  if (uploadersRead) {
    Updating = true;
    // Each ID list runs parallel to its combo box, so a box index is also the index of the ID, and
    // an entry must go into both or neither. For user 7 and rows 5, 7, 9 the search list becomes
    // empty, 5, 7, 9, where the empty ID means all users. The edit list becomes 7, 5, 9, 2: own
    // entries first, the user's own row skipped, and the fixed entry last.
    db.UploaderIDs = {QString()};
    db.EditUploaderIDs = {db.UserID};
    QComboBox *searchUser = m_ui->CoB_DB_Main_TopSearch_User;
    QComboBox *editSearchUser = m_ui->CoB_DB_MoviesEdit_SearchUser;
    searchUser->clear();
    searchUser->addItem(GetCmpText(Cmp::All));
    editSearchUser->clear();
    editSearchUser->addItem(GetCmpText(Cmp::OwnMovies));
    const TSqlResult &rows = db.Query;
    for (int i = 0; i < rows.RecordCount(); ++i) {
      const QString id = rows.Text(i, QStringLiteral("u_id"));
      const QString uploader = rows.Text(i, QStringLiteral("u_name"));
      searchUser->addItem(uploader);
      db.UploaderIDs << id;
      if (id != db.UserID) {
        editSearchUser->addItem(uploader);
        db.EditUploaderIDs << id;
      }
    }
    searchUser->setCurrentIndex(0);
    editSearchUser->addItem(QStringLiteral("Zireder Edaride"));
    editSearchUser->setCurrentIndex(0);
    db.EditUploaderIDs << QStringLiteral("2");
    db.SearchUploader.clear();
    db.EditSearchUploader = db.UserID;
    Updating = false;
  }
  SetUserMenu(true);
  m_ui->PgC_DB_Main_Top->setCurrentWidget(m_ui->TaS_DB_Main_TopSearch);
  ShowSheet(m_ui->TaS_DB_Main);
  // Narrower than the range for the log: level 3 may read the log but does not get the controls
  // for searching other users' entries.
  const bool admin = db.UserLevel >= 0 && db.UserLevel <= 2;
  m_ui->ChB_DB_MoviesEdit_IDSearch->setVisible(admin);
  m_ui->CoB_DB_MoviesEdit_SearchUser->setVisible(admin);
  m_ui->Lbl_DB_MoviesEdit_SearchUser->setVisible(admin);
  // Called after the main sheet has been brought to the front. Fitting computes the title widths
  // from the viewport as it is now, without relying on the width noted earlier.
  MoviesResize(true);
  ChapsResize(true);
  LoggedIn = true;
  FillTabLists();
  ShowStatus(m_window, m_state.Options.ColorOK, db.UserLogin + GetDlgText(Dlg::HasSuccessfullyLoggedIn), false);
}

// Returns the page to its signed-out state. It does nothing while a job runs, so the results are
// not cleared under a running statement and the closing job below finds the runner free.
void TChapterDB::Logout() {
  // Without its page nobody has logged in.
  if (Running() || !m_ui)
    return;
  // Leaves upload or edit mode first, while LoggedIn is still true and the lists are still filled.
  if (TopMode != 0)
    CloseTopInfo(true);
  AccountMode = 0;
  ShowSheet(m_ui->TaS_DB_Login);
  Updating = true;
  m_ui->LaE_DB_Main_TopSearch_Title->edit()->clear();
  Db().SearchTitle.clear();
  MovieIndex = -1;
  m_moviesModel->SetMovies({});
  // The reset brackets make the view drop its indexes before the chapters behind them are deleted.
  m_previewModel->BeginReset();
  Preview->Clear();
  m_previewModel->EndReset();
  Updating = false;
  // The connection is closed by a job like every statement; the next login connects again.
  m_jobs->Run(
      [](TChapterDataBase &db) {
        db.Close();
        return true;
      },
      nullptr);
  LoggedIn = false;
  SetUserMenu(false);
}

// Keeps the splitter within limits after a move or a change of size: at least 200 pixels above it
// in search mode and 270 in edit mode, and 222 of the sheet's height left below that part. The
// lower limit is applied last and wins on a small sheet. At a height of 600 a position of 450
// becomes 378; at 400 the upper limit would be 178, so the result is 200.
void TChapterDB::Resize() {
  NoteRoutine("TChapterDB.Resize");
  // Upload mode hides the splitter; the information panel alone sits above the chapters.
  if (TopMode == 1)
    return;
  const int top = TopMode == 0 ? 200 : 270;
  const int bottom = m_ui->TaS_DB_Main->height() - 222;
  const int position = m_ui->Pan_DB_Main_Upper->height();
  const int wanted = std::max(top, std::min(position, bottom));
  if (wanted != position)
    m_ui->Spl_DB_Main->setPosition(wanted);
}

namespace {

// Gives the title column, section 1, the width that the tree gained or lost. A title of 260
// becomes 310 when the viewport grows from 800 to 850. With fit set, the title instead gets what
// the other visible columns leave over. The title never goes below 60, so after a step stopped by
// that floor the differences no longer add up to the old width; a fitting call does not depend on
// them. lastWidth belongs to one tree and is updated on each call.
void FollowTreeWidth(QTreeView *tree, int &lastWidth, bool fit) {
  QHeaderView *header = tree->header();
  const int width = tree->viewport()->width();
  int title = header->sectionSize(1) + width - lastWidth;
  if (fit) {
    int others = 0;
    for (int column = 0; column < header->count(); ++column)
      if (column != 1 && !header->isSectionHidden(column))
        others += header->sectionSize(column);
    title = width - others;
  }
  header->resizeSection(1, std::max(60, title));
  lastWidth = width;
}

}  // namespace

void TChapterDB::MoviesResize(bool fit) {
  FollowTreeWidth(m_ui->VST_DB_Main_Movies, MoviesTreeWidth, fit);
}

void TChapterDB::ChapsResize(bool fit) {
  FollowTreeWidth(m_ui->VST_DB_Main_Chaps, ChapsTreeWidth, fit);
}

// Shows or hides columns and lets the title column absorb the sum of their widths, so that the
// total stays the same. Hiding the 24-pixel column 2 takes a title of 260 to 284, and showing it
// again takes it back to 260. Columns already in the wanted state are skipped and do not count.
void TChapterDB::SetMovieColumnsHidden(std::initializer_list<std::pair<int, bool>> columns) {
  QTreeView *movies = m_ui->VST_DB_Main_Movies;
  QHeaderView *header = movies->header();
  int change = 0;
  for (const auto &[column, hidden] : columns) {
    if (header->isSectionHidden(column) == hidden)
      continue;
    // A hidden section reports no size: measure it while it is shown.
    if (hidden)
      change += header->sectionSize(column);
    movies->setColumnHidden(column, hidden);
    // Read after the column is shown, for the same reason that the hiding branch measures first.
    if (!hidden)
      change -= header->sectionSize(column);
  }
  if (change != 0)
    header->resizeSection(1, std::max(60, header->sectionSize(1) + change));
}

// ---- Accounts

void TChapterDB::ShowNewAccount() {
  NoteRoutine("TChapterDB.ShowNewAccount");
  AccountMode = 1;
  m_ui->LaE_DB_Acc_Name->show();
  m_ui->BiB_DB_Acc_Edit->setText(GetCmpText(Cmp::CreateAccount));
  ShowSheet(m_ui->TaS_DB_Account);
}

// Opens the account sheet for the signed-in user. The name field is hidden because EditAccount
// takes only an e-mail address and a password, and the password fields start empty because
// SubmitAccount reads an empty one as no change.
void TChapterDB::ShowAccountEdit() {
  if (!LoggedIn || Running())
    return;
  AccountMode = 2;
  m_ui->LaE_DB_Acc_Name->hide();
  m_ui->LaE_DB_Acc_Email->edit()->setText(Db().UserEmail);
  m_ui->LaE_DB_Acc_Pass->edit()->clear();
  m_ui->LaE_DB_Acc_PassRepeat->edit()->clear();
  m_ui->BiB_DB_Acc_Edit->setText(GetCmpText(Cmp::EditAccount));
  ShowSheet(m_ui->TaS_DB_Account);
}

// Serves both uses of the account sheet, told apart by AccountMode: 1 creates an account and needs
// all four fields, 2 changes the signed-in one and needs only what is to change. In any other mode
// it does nothing.
void TChapterDB::SubmitAccount() {
  NoteRoutine("TChapterDB.SubmitAccount");
  const TDatabaseAccountSheet &account = *m_ui;
  const QString name = account.LaE_DB_Acc_Name->edit()->text();
  const QString email = account.LaE_DB_Acc_Email->edit()->text();
  const QString pass = account.LaE_DB_Acc_Pass->edit()->text();
  const QString repeat = account.LaE_DB_Acc_PassRepeat->edit()->text();
  if (AccountMode == 1) {
    for (TLabeledEdit *edit : {account.LaE_DB_Acc_Name.get(), account.LaE_DB_Acc_Email.get(),
                               account.LaE_DB_Acc_Pass.get(), account.LaE_DB_Acc_PassRepeat.get()}) {
      if (edit->edit()->text().isEmpty()) {
        edit->edit()->setFocus();
        return;
      }
    }
    if (pass != repeat) {
      account.LaE_DB_Acc_PassRepeat->edit()->setFocus();
      ShowStatus(m_window, m_state.Options.ColorError, GetDlgText(Dlg::PasswordPasswordRepetition), true);
      return;
    }
    SubmitNewAccount(name, email, pass);
    return;
  }
  if (AccountMode != 2)
    return;
  const bool emailChanged = !email.isEmpty() && email != Db().UserEmail;
  const bool passChanged = !pass.isEmpty() && pass == repeat;
  if (!emailChanged && !passChanged)
    return;
  // An empty string stands for a value that stays as it is. With the stored e-mail address
  // untouched and a new password entered twice, the call is EditAccount with an empty address and
  // that password.
  const QString newEmail = emailChanged ? email : QString();
  const QString newPass = passChanged ? pass : QString();
  StartJob([newEmail, newPass](TChapterDataBase &db) { return db.EditAccount(newEmail, newPass); },
           [this](bool ok, const QString &error) {
             if (!ok) {
               ReportDbError(error);
               return;
             }
             ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::UserDataSuccessfullyChanged), true);
             m_ui->BiB_DB_Acc_Exit->setFocus();
           });
}

// Opens the connection itself, since an account can be created before anyone has signed in. The
// job stops at the first step that fails and notes which one, so that a name already in use gets
// its own message.
void TChapterDB::SubmitNewAccount(const QString &name, const QString &email, const QString &pass) {
  const TDatabaseServer server = Settings().Server;
  // Outcome codes: 1 no connection, 2 name taken, 3 query failed, 4 register failed, 0 done.
  auto outcome = std::make_shared<int>(0);
  StartJob(
      [server, name, email, pass, outcome](TChapterDataBase &db) {
        if (!db.OpenDatabase(1, server)) {
          *outcome = 1;
          return false;
        }
        const bool taken = db.NameTaken(name);
        // A false from NameTaken can also mean that the query failed, so LastError is checked
        // before the name counts as free; without that test a failed lookup would go on to
        // Register.
        if (taken || !db.LastError.isEmpty()) {
          *outcome = taken ? 2 : 3;
          return false;
        }
        if (!db.Register(name, pass, email)) {
          *outcome = 4;
          return false;
        }
        return true;
      },
      [this, name, pass, outcome](bool ok, const QString &error) {
        if (!ok) {
          if (*outcome == 2)
            ShowToolError(m_window, QStringLiteral("db"), GetDlgText(Dlg::UserNameUse));
          else
            ReportDbError(error);
          return;
        }
        ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::UserSuccessfullyCreated), true);
        // Both fields are filled under the guard, since a name without its password would uncheck
        // the Remember box, as in Activate. The user is not signed in yet and only has to press
        // the button.
        Updating = true;
        m_ui->LaE_DB_Login_UserName->edit()->setText(name);
        m_ui->LaE_DB_Login_UserPass->edit()->setText(pass);
        Updating = false;
        LoginDataChanged(nullptr);
        AccountMode = 0;
        ShowSheet(m_ui->TaS_DB_Login);
      });
}

void TChapterDB::CloseAccount() {
  NoteRoutine("TChapterDB.CloseAccount");
  // The mode is read before it is reset: editing began on the main sheet and goes back there,
  // creating an account goes back to the sign-in sheet.
  ShowSheet(AccountMode == 2 ? m_ui->TaS_DB_Main.get() : m_ui->TaS_DB_Login.get());
  AccountMode = 0;
}

// ---- Help

namespace {

// The help of the upload and edit panel's buttons follows the panel's mode (none in search mode).
QString TopInfoExitHelp(const TChapterDB &page) {
  return page.TopMode == 0 ? QString()
                           : GetHlpText(page.TopMode == 1 ? Hlp::CancelUpload : Hlp::CancelEditing);
}

QString TopInfoUpEditHelp(const TChapterDB &page) {
  return page.TopMode == 0 ? QString()
                           : GetHlpText(page.TopMode == 1 ? Hlp::UploadChaptersMovieInformation
                                                          : Hlp::EditChaptersMovieInformation);
}

// The help texts of the page's controls; the forced ones show even with the status-bar help
// switched off.
using TDatabaseHelp = THelpRow<TDatabaseSheet, TChapterDB>;
// The last two rows name a function instead of a fixed text, because TopMode changes while the
// page is in use and the table itself is constant.
constexpr TDatabaseHelp kDatabaseHelp[] = {
    {ControlOf<&TDatabaseSheet::ChB_DB_Main_TopSearch_Direct>, Hlp::DisabledTitleSearchOnlyStarts, true},
    {ControlOf<&TDatabaseSheet::Lbl_DB_Main_TopSearch_Language>, Hlp::LanguageOptionsLeftClickNew, true},
    {ControlOf<&TDatabaseSheet::Lbl_DB_Main_TopInfo_Language>, Hlp::LanguageOptionsLeftClickNew, true},
    {ControlOf<&TDatabaseSheet::BiB_DB_Main_Chaps_LoadNames>, Hlp::TransferChapterNamesChapters},
    {ControlOf<&TDatabaseSheet::ChB_DB_Main_Chaps_LoadDownToFolder>, Hlp::FilesStoredDirectlyPredefined},
    {ControlOf<&TDatabaseSheet::BiB_DB_Main_Chaps_LoadDownOGG>, Hlp::DownloadChapterFileOggOgm},
    {ControlOf<&TDatabaseSheet::BiB_DB_Main_Chaps_LoadAppend>, Hlp::ChaptersAppendedSelectedMatroska},
    {ControlOf<&TDatabaseSheet::ChB_DB_Main_TopInfo_ChapNames>, Hlp::ActivateCheckboxOnlyIfProper},
    {ControlOf<&TDatabaseSheet::BiB_DB_Main_TopSearch_UserAll>, Hlp::ShowAllMoviesSelectedUser},
    {ControlOf<&TDatabaseSheet::BiB_DB_MoviesEdit_SearchAll>, Hlp::ShowAllMovies},
    {ControlOf<&TDatabaseSheet::BiB_DB_Main_TopInfo_Exit>, TopInfoExitHelp},
    {ControlOf<&TDatabaseSheet::BiB_DB_Main_TopInfo_UpEdit>, TopInfoUpEditHelp},
};

}  // namespace

void TChapterDB::WireHelp() {
  // Entering one of the page's controls ends a kept result (an upload's message).
  DeclareStatusHelp(*m_ui, *this, kDatabaseHelp, THelpLeave::DropKeptResult);
}

// ---- Activity log

void TChapterDB::ShowLogs() {
  if (!LoggedIn || Db().UserLevel < 0 || Db().UserLevel > 3)
    return;
  const QDate today = QDate::currentDate();
  if (m_ui->DaE_DB_Logs_from->text().isEmpty())
    m_ui->DaE_DB_Logs_from->setText(today.addDays(-14).toString(QStringLiteral("dd.MM.yyyy")));
  if (m_ui->DaE_DB_Logs_to->text().isEmpty())
    m_ui->DaE_DB_Logs_to->setText(today.toString(QStringLiteral("dd.MM.yyyy")));
  ShowSheet(m_ui->TaS_DB_Logs);
}

void TChapterDB::LoadLogs() {
  NoteRoutine("TChapterDB.LoadLogs");
  // Emptied before the job starts, so a failed read leaves an empty list and not the rows of an
  // earlier range.
  m_ui->LiV_DB_Logs->clear();
  const QString from = TSQL_DB::SwapDateFormat(m_ui->DaE_DB_Logs_from->text());
  const QString to = TSQL_DB::SwapDateFormat(m_ui->DaE_DB_Logs_to->text());
  // The rows are copied out of db.Query inside the job, so the callback fills the list from its
  // own result and not from a query object that other statements use as well.
  auto rows = std::make_shared<TSqlResult>();
  StartJob(
      [from, to, rows](TChapterDataBase &db) {
        if (!db.ReadLogs(from, to))
          return false;
        *rows = db.Query;
        return true;
      },
      [this, rows](bool ok, const QString &error) {
        if (!ok) {
          ReportDbError(error);
          return;
        }
        for (int i = 0; i < rows->RecordCount(); ++i) {
          auto text = [&](const char *column) { return rows->Text(i, QLatin1String(column)); };
          // Passing the list as parent adds the item and makes the list its owner, which is why
          // clear() is enough to delete the old rows. The first column joins name and ID, such as
          // a name followed by (7).
          new QTreeWidgetItem(
              m_ui->LiV_DB_Logs,
              {text("u_name") + QStringLiteral(" (") + text("l_uid") + QLatin1Char(')'), text("l_mid"),
               text("l_uid_edit"), text("l_date"), text("l_time"), text("l_action"), text("l_log")});
        }
      });
}

void TChapterDB::CloseLogs() {
  NoteRoutine("TChapterDB.CloseLogs");
  ShowSheet(m_ui->TaS_DB_Main);
}

// ---- Captions

void TChapterDB::RecaptionStates() {
  if (!m_ui)
    return;
  if (AccountMode == 1)
    SetInterfaceText(m_ui->BiB_DB_Acc_Edit, TTextProperty::Caption, -1, GetCmpText(Cmp::CreateAccount));
  else if (AccountMode == 2)
    SetInterfaceText(m_ui->BiB_DB_Acc_Edit, TTextProperty::Caption, -1, GetCmpText(Cmp::EditAccount));
  // The upload and edit panel's button says what it does in the panel's mode.
  if (TopMode == 1)
    SetInterfaceText(m_ui->BiB_DB_Main_TopInfo_UpEdit, TTextProperty::Caption, -1, GetCmpText(Cmp::Upload));
  else if (TopMode == 2)
    SetInterfaceText(m_ui->BiB_DB_Main_TopInfo_UpEdit, TTextProperty::Caption, -1, GetCmpText(Cmp::Change));
}

}  // namespace quillon
