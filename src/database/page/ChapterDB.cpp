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
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

#include "database/page/DatabaseModels.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/MatroskaChapters.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/RoutineTrace.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageNavigation.h"

namespace quillon {

TChapterDB *ChapterDB = nullptr;

void CreateChapterDB() {
  if (!MainWindow || ChapterDB)
    return;
  auto *page = new TChapterDB(MainWindow);
  page->setParent(MainWindow);
}

TChapterDB::TChapterDB(TFrm_uvo *window)
    : Preview(std::make_unique<TMkChapters>()), m_window(window), m_jobs(new TDatabaseJobs(this)) {
  ChapterDB = this;
  findComponents();
  m_moviesModel = new TMoviesModel(this);
  m_previewModel = new TPreviewModel(this);
  m_previewModel->SetChapters(Preview.get());
  // The trees read the window's 16-pixel images when they paint, so images loaded later show.
  auto images = [window = QPointer<TFrm_uvo>(window)](int index) {
    TImageList *list = window ? window->comp<TImageList>(QStringLiteral("ImL_16")) : nullptr;
    return list ? list->icon(index) : QIcon();
  };
  m_moviesModel->Images = images;
  m_previewModel->Images = images;
  if (m_movies)
    m_movies->setModel(m_moviesModel);
  if (m_chaps)
    m_chaps->setModel(m_previewModel);
  // Starting widths; the title columns follow the trees' widths from here on.
  if (m_movies) {
    const int widths[] = {90, 260, 24, 40, 150, 30, 30, 55, 80, 105, 40, 50};
    for (int column = 0; column < int(std::size(widths)); ++column)
      m_movies->header()->resizeSection(column, widths[column]);
    m_movies->header()->setStretchLastSection(false);
    m_moviesViewport = m_movies->viewport();
    m_moviesViewport->installEventFilter(this);
    MoviesTreeWidth = m_movies->viewport()->width();
  }
  if (m_chaps) {
    const int widths[] = {70, 260, 150, 150, 90};
    for (int column = 0; column < int(std::size(widths)); ++column)
      m_chaps->header()->resizeSection(column, widths[column]);
    m_chaps->header()->setStretchLastSection(false);
    m_chapsViewport = m_chaps->viewport();
    m_chapsViewport->installEventFilter(this);
    ChapsTreeWidth = m_chaps->viewport()->width();
  }
  // While a statement runs the page takes no input, but the window keeps answering.
  connect(m_jobs, &TDatabaseJobs::runningChanged, this, [this](bool running) {
    if (m_pages && (!running || m_lockPage))
      m_pages->setEnabled(!running);
  });
  ApplySettings();
  ChapterDatabaseSettingsApplied() = [this] { ApplySettings(); };
  wireComponents();
  WireHelp();
  SetUserMenu(false);
  FillRoutineSlots(true);
}

TChapterDB::~TChapterDB() {
  FillRoutineSlots(false);
  ChapterDatabaseSettingsApplied() = nullptr;
  if (ChapterDB == this)
    ChapterDB = nullptr;
}

// ---- Components

void TChapterDB::findComponents() {
  if (!m_window)
    return;
  auto c = [](const char *name) { return QLatin1String(name); };
  TFrm_uvo &w = *m_window;
  m_pages = w.comp<TPageStack>(c("PgC_DataBase"));
  m_top = w.comp<TPageStack>(c("PgC_DB_Main_Top"));
  m_mainSheet = w.comp<QWidget>(c("TaS_DB_Main"));
  m_upper = w.comp<QWidget>(c("Pan_DB_Main_Upper"));
  m_splitter = w.comp<TSplitter>(c("Spl_DB_Main"));
  m_loginName = w.comp<TLabeledEdit>(c("LaE_DB_Login_UserName"));
  m_loginPass = w.comp<TLabeledEdit>(c("LaE_DB_Login_UserPass"));
  m_remember = w.comp<QCheckBox>(c("ChB_DB_Login_Remember"));
  m_autoLogin = w.comp<QCheckBox>(c("ChB_DB_Login_AutoLogin"));
  m_loginButton = w.comp<QPushButton>(c("BiB_DB_Login"));
  m_accName = w.comp<TLabeledEdit>(c("LaE_DB_Acc_Name"));
  m_accEmail = w.comp<TLabeledEdit>(c("LaE_DB_Acc_Email"));
  m_accPass = w.comp<TLabeledEdit>(c("LaE_DB_Acc_Pass"));
  m_accPassRepeat = w.comp<TLabeledEdit>(c("LaE_DB_Acc_PassRepeat"));
  m_accEdit = w.comp<QPushButton>(c("BiB_DB_Acc_Edit"));
  m_accExit = w.comp<QPushButton>(c("BiB_DB_Acc_Exit"));
  m_namesOnly = w.comp<QCheckBox>(c("ChB_DB_Main_TopSearch_WithNamesOnly"));
  m_direct = w.comp<QCheckBox>(c("ChB_DB_Main_TopSearch_Direct"));
  m_searchTitle = w.comp<TLabeledEdit>(c("LaE_DB_Main_TopSearch_Title"));
  m_searchLanguage = w.comp<QComboBox>(c("CBE_DB_Main_TopSearch_LangIETF"));
  m_searchDisc = w.comp<QComboBox>(c("CBE_DB_Main_TopSearch_Disc"));
  m_searchFPS = w.comp<QComboBox>(c("CoB_DB_Main_TopSearch_FPS"));
  m_searchUser = w.comp<QComboBox>(c("CoB_DB_Main_TopSearch_User"));
  m_editSearchPanel = w.comp<QWidget>(c("Pan_DB_MoviesEdit_Search"));
  m_editSearchTitle = w.comp<TLabeledEdit>(c("LaE_DB_MoviesEdit_SearchTitle"));
  m_editSearchUser = w.comp<QComboBox>(c("CoB_DB_MoviesEdit_SearchUser"));
  m_editSearchUserLabel = w.comp<QWidget>(c("Lbl_DB_MoviesEdit_SearchUser"));
  m_idSearch = w.comp<QCheckBox>(c("ChB_DB_MoviesEdit_IDSearch"));
  m_infoDisc = w.comp<QComboBox>(c("CBE_DB_Main_TopInfo_Disc"));
  m_loadTabs = w.comp<QComboBox>(c("CoB_DB_Main_Chaps_LoadTabs"));
  m_movies = w.comp<QTreeView>(c("VST_DB_Main_Movies"));
  m_chaps = w.comp<QTreeView>(c("VST_DB_Main_Chaps"));
  m_logsFrom = w.comp<QLineEdit>(c("DaE_DB_Logs_from"));
  m_logsTo = w.comp<QLineEdit>(c("DaE_DB_Logs_to"));
  m_logs = w.comp<QTreeWidget>(c("LiV_DB_Logs"));
}

void TChapterDB::wireComponents() {
  if (!m_window)
    return;
  TFrm_uvo &w = *m_window;
  auto button = [&](const char *name, auto slot) {
    if (auto *b = w.comp<QPushButton>(QLatin1String(name)))
      connect(b, &QPushButton::clicked, this, slot);
  };
  button("BiB_DB_Login_NewAccount", [this] { ShowNewAccount(); });
  button("BiB_DB_Acc_Edit", [this] { SubmitAccount(); });
  button("BiB_DB_Acc_Exit", [this] { CloseAccount(); });
  button("BiB_DB_Login", [this] { Login(); });
  button("BiB_DB_MoviesEdit_SearchAll", [this] { EditSearchAll(); });
  button("BiB_DB_Main_TopSearch_UserAll", [this] { EditSearchAll(); });
  button("BiB_DB_Logs_Show", [this] { LoadLogs(); });
  button("BiB_DB_Main_TopInfo_UpEdit", [this] { SubmitUploadEdit(); });
  button("BiB_DB_Main_TopInfo_Exit", [this] { CloseTopInfo(true); });
  if (auto *source = w.comp<QComboBox>(QStringLiteral("CoB_DB_Main_TopInfo_ChapsTabs")))
    connect(source, &QComboBox::currentIndexChanged, this, [this] { InfoTabChanged(); });
  button("BiB_DB_Main_Chaps_LoadDown", [this] { LoadDown(); });
  button("BiB_DB_Main_Chaps_LoadDownOGG", [this] { LoadDownOGG(); });
  button("BiB_DB_Main_Chaps_LoadNames", [this] { LoadNames(); });
  button("BiB_DB_Main_Chaps_LoadAppend", [this] { LoadAppend(); });
  button("BiB_DB_Main_Chaps_LoadTags", [this] { LoadTags(); });
  if (auto *toFolder = w.comp<QCheckBox>(QStringLiteral("ChB_DB_Main_Chaps_LoadDownToFolder")))
    connect(toFolder, &QCheckBox::stateChanged, this, [this] { DownToFolderChanged(); });
  button("BiB_DB_Logs_Exit", [this] { CloseLogs(); });
  for (TLabeledEdit *edit : {m_loginName.data(), m_loginPass.data()}) {
    if (edit)
      connect(edit->edit(), &QLineEdit::textChanged, this, [this, edit] { LoginDataChanged(edit); });
  }
  for (QCheckBox *box : {m_remember.data(), m_autoLogin.data()}) {
    if (box)
      connect(box, &QCheckBox::stateChanged, this, [this, box] { LoginOptionsChanged(box); });
  }
  if (m_namesOnly)
    connect(m_namesOnly, &QCheckBox::stateChanged, this, [this] { NamesOnlyChanged(); });
  if (m_direct)
    connect(m_direct, &QCheckBox::stateChanged, this, [this] { DirectSearchChanged(); });
  if (m_searchTitle) {
    connect(m_searchTitle->edit(), &QLineEdit::textChanged, this, [this] { SearchTitleChanged(); });
    // Enter searches while direct search is off (with it on, every change already searched).
    connect(m_searchTitle->edit(), &QLineEdit::returnPressed, this, [this] {
      if (!Settings().SearchDirect && !(QGuiApplication::keyboardModifiers() &
                                        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        RunSearch(false, false, 0);
    });
  }
  auto combo = [this](QComboBox *box, auto slot) {
    if (box)
      connect(box, &QComboBox::currentIndexChanged, this, slot);
  };
  combo(m_searchLanguage, [this] { SearchLanguageChanged(); });
  combo(m_searchDisc, [this] { SearchDiscChanged(); });
  combo(m_searchUser, [this] { SearchUserChanged(); });
  combo(m_editSearchUser, [this] { EditSearchUserChanged(); });
  combo(m_loadTabs, [this] { LoadTabsChanged(); });
  if (m_searchFPS) {
    connect(m_searchFPS, &QComboBox::currentIndexChanged, this, [this] { SearchFPSChanged(); });
    connect(m_searchFPS, &QComboBox::editTextChanged, this, [this] { SearchFPSChanged(); });
  }
  if (m_editSearchTitle)
    connect(m_editSearchTitle->edit(), &QLineEdit::textChanged, this, [this] { EditSearchTitleChanged(); });
  if (m_idSearch)
    connect(m_idSearch, &QCheckBox::stateChanged, this, [this] { EditSearchIDChanged(); });
  if (m_mainSheet)
    m_mainSheet->installEventFilter(this);
  if (m_splitter)
    connect(m_splitter, &TSplitter::moved, this, [this] { Resize(); });
  for (const char *label : {"Lbl_DB_Main_TopSearch_Language", "Lbl_DB_Main_TopInfo_Language"})
    if (auto *widget = w.comp<QWidget>(QLatin1String(label)))
      widget->installEventFilter(this);
  if (m_movies) {
    connect(m_movies->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { MovieFocusChanged(); });
    m_movies->header()->viewport()->installEventFilter(this);
    connect(m_movies->header(), &QHeaderView::sectionClicked, this, [this](int column) {
      const bool plain = !(QGuiApplication::keyboardModifiers() &
                           (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
      MoviesHeaderClick(column, plain);
    });
  }
}

void TChapterDB::FillRoutineSlots(bool fill) {
  TEditorRoutines &r = EditorRoutines(aeDatabase);
  if (!fill) {
    r = TEditorRoutines{};
    return;
  }
  r.ActivateEditor = [this] { Activate(); };
  r.ShowAccountEdit = [this] { ShowAccountEdit(); };
  r.StartUpload = [this] { StartUpload(); };
  r.StartEdit = [this] { StartEdit(); };
  r.ShowLogs = [this] { ShowLogs(); };
  r.Logout = [this] { Logout(); };
  r.ShowComponentHelp = [this](QObject *control) { ShowHelp(control); };
}

void TChapterDB::ShowSheet(const char *name) {
  if (!m_pages || !m_window)
    return;
  if (auto *sheet = m_window->comp<QWidget>(QLatin1String(name)))
    m_pages->setCurrentWidget(sheet);
}

void TChapterDB::SetUserMenu(bool loggedIn) {
  if (!m_window)
    return;
  for (const char *name :
       {"Mit_uvo_DB_ChapUpload", "Mit_uvo_DB_ChapEdit", "Mit_uvo_DB_Acc", "Mit_uvo_DB_LogOut"}) {
    if (auto *item = m_window->comp<QAction>(QLatin1String(name)))
      item->setVisible(loggedIn);
  }
  const bool logReader = loggedIn && Db().UserLevel >= 0 && Db().UserLevel <= 3;
  if (auto *logs = m_window->comp<QAction>(QStringLiteral("Mit_uvo_DB_Logs"))) {
    logs->setVisible(logReader);
    logs->setEnabled(logReader);
  }
}

void TChapterDB::ReportDbError(const QString &error, int fallbackText) {
  if (!error.isEmpty())
    ShowToolError(QStringLiteral("mysql"), error);
  else if (fallbackText > 0)
    ShowToolError(QStringLiteral("db"), GetDlgText(fallbackText));
}

bool TChapterDB::StartJob(std::function<bool(TChapterDataBase &)> job, TDatabaseJobs::TDone done,
                          bool lockPage) {
  if (Running())
    return false;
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
  const TChapterDatabaseSettings &s = Settings();
  Db().NamesOnly = s.MoviesWithChapNames;
  Updating = true;
  if (m_namesOnly)
    m_namesOnly->setChecked(s.MoviesWithChapNames);
  if (m_direct)
    m_direct->setChecked(s.SearchDirect);
  // The check box may already show the state, so its change handler need not run.
  SetMovieColumnsHidden({{2, s.MoviesWithChapNames}});
  for (QComboBox *box : {m_searchDisc.data(), m_infoDisc.data()}) {
    if (!box)
      continue;
    const bool search = box == m_searchDisc;
    while (box->count() > (search ? 1 : 0)) box->removeItem(box->count() - 1);
    box->addItems({QStringLiteral("Blu-ray"), QStringLiteral("UHD-Blu-ray"), QStringLiteral("DVD"),
                   QStringLiteral("HD-DVD"), QStringLiteral("CD"), GetCmpText(Cmp::SelfMade),
                   GetCmpText(Cmp::Unknown)});
    box->setCurrentIndex(0);
  }
  if (auto *toFolder = m_window
                           ? m_window->comp<QCheckBox>(QStringLiteral("ChB_DB_Main_Chaps_LoadDownToFolder"))
                           : nullptr)
    toFolder->setChecked(s.DownloadToFolder);
  Updating = false;
}

void TChapterDB::Activate() {
  if (!Activated) {
    Updating = true;
    if (m_remember)
      m_remember->setChecked(Settings().RememberUserData);
    if (m_autoLogin) {
      m_autoLogin->setChecked(Settings().AutoLogin);
      m_autoLogin->setEnabled(Settings().RememberUserData);
    }
    Updating = false;
    Activated = true;
  }
  if (LoggedIn) {
    FillTabLists();
    if (TopMode == 1)
      InfoTabChanged();
    ShowStatus(clBtnFace, QString(), false);
    return;
  }
  if (Settings().RememberUserData) {
    Updating = true;
    if (m_loginName)
      m_loginName->edit()->setText(Settings().UserName);
    if (m_loginPass)
      m_loginPass->edit()->setText(Settings().UserPass);
    Updating = false;
    LoginDataChanged(nullptr);
    if (Settings().AutoLogin) {
      Login();
      return;
    }
  } else {
    LoginDataChanged(nullptr);
  }
  ShowSheet("TaS_DB_Login");
  ShowStatus(clBtnFace, QString(), false);
}

// ---- Login data

void TChapterDB::LoginDataChanged(QObject *sender) {
  NoteRoutine("TChapterDB.LoginDataChanged");
  if (Updating)
    return;
  if (m_loginName && sender == m_loginName)
    Settings().UserName = m_loginName->edit()->text();
  else if (m_loginPass && sender == m_loginPass)
    Settings().UserPass = m_loginPass->edit()->text();
  const bool complete = m_loginName && m_loginPass && !m_loginName->edit()->text().isEmpty() &&
                        !m_loginPass->edit()->text().isEmpty();
  if (!complete) {
    for (QCheckBox *box : {m_remember.data(), m_autoLogin.data()})
      if (box)
        box->setChecked(false);
  }
  if (m_remember)
    m_remember->setEnabled(complete);
  if (m_loginButton)
    m_loginButton->setEnabled(complete);
}

void TChapterDB::LoginOptionsChanged(QObject *sender) {
  NoteRoutine("TChapterDB.LoginOptionsChanged");
  if (Updating)
    return;
  if (m_remember && sender == m_remember) {
    Settings().RememberUserData = m_remember->isChecked();
    if (m_autoLogin)
      m_autoLogin->setEnabled(m_remember->isChecked());
    if (!m_remember->isChecked())
      Settings().AutoLogin = false;
  } else if (m_autoLogin && sender == m_autoLogin) {
    Settings().AutoLogin = m_autoLogin->isChecked();
  }
}

// ---- Login and logout

void TChapterDB::Login() {
  NoteRoutine("TChapterDB.Login");
  const TDatabaseServer server = Settings().Server;
  const QString name = m_loginName ? m_loginName->edit()->text() : Settings().UserName;
  const QString pass = m_loginPass ? m_loginPass->edit()->text() : Settings().UserPass;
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
        if (db.UserLevel != 255 && !db.LoadUploaders())
          *step = 3;
        return true;
      },
      [this, step](bool ok, const QString &error) {
        if (!ok) {
          LoggedIn = false;
          if (*step == 1)
            ShowToolError(QStringLiteral("mysql"), error);
          else
            ReportDbError(error, 162);
          if (!LoggedIn)
            ShowSheet("TaS_DB_Login");
          return;
        }
        FinishLogin(*step == 0, error);
      });
}

void TChapterDB::FinishLogin(bool uploadersRead, const QString &) {
  TChapterDataBase &db = Db();
  if (db.UserLevel == 255) {
    ShowStatus(ColorError, GetDlgText(Dlg::UserAccountBlocked), true);
    ShowSheet("TaS_DB_Login");
    return;
  }
  if (uploadersRead) {
    Updating = true;
    db.UploaderIDs = {QString()};
    db.EditUploaderIDs = {db.UserID};
    if (m_searchUser) {
      m_searchUser->clear();
      m_searchUser->addItem(GetCmpText(Cmp::All));
    }
    if (m_editSearchUser) {
      m_editSearchUser->clear();
      m_editSearchUser->addItem(GetCmpText(Cmp::OwnMovies));
    }
    const TSqlResult &rows = db.Query;
    for (int i = 0; i < rows.RecordCount(); ++i) {
      const QString id = rows.Text(i, QStringLiteral("u_id"));
      const QString uploader = rows.Text(i, QStringLiteral("u_name"));
      if (m_searchUser)
        m_searchUser->addItem(uploader);
      db.UploaderIDs << id;
      if (id != db.UserID) {
        if (m_editSearchUser)
          m_editSearchUser->addItem(uploader);
        db.EditUploaderIDs << id;
      }
    }
    if (m_searchUser)
      m_searchUser->setCurrentIndex(0);
    if (m_editSearchUser) {
      m_editSearchUser->addItem(QStringLiteral("Zireder Edaride"));
      m_editSearchUser->setCurrentIndex(0);
    }
    db.EditUploaderIDs << QStringLiteral("2");
    db.SearchUploader.clear();
    db.EditSearchUploader = db.UserID;
    Updating = false;
  }
  SetUserMenu(true);
  if (m_top && m_window)
    m_top->setCurrentWidget(m_window->comp<QWidget>(QStringLiteral("TaS_DB_Main_TopSearch")));
  ShowSheet("TaS_DB_Main");
  const bool admin = db.UserLevel >= 0 && db.UserLevel <= 2;
  for (QWidget *control : {static_cast<QWidget *>(m_idSearch.data()),
                           static_cast<QWidget *>(m_editSearchUser.data()), m_editSearchUserLabel.data()}) {
    if (control)
      control->setVisible(admin);
  }
  MoviesResize(true);
  ChapsResize(true);
  LoggedIn = true;
  FillTabLists();
  ShowStatus(ColorOK, db.UserLogin + GetDlgText(Dlg::HasSuccessfullyLoggedIn), false);
}

void TChapterDB::Logout() {
  if (Running())
    return;
  if (TopMode != 0)
    CloseTopInfo(true);
  AccountMode = 0;
  ShowSheet("TaS_DB_Login");
  Updating = true;
  if (m_searchTitle)
    m_searchTitle->edit()->clear();
  Db().SearchTitle.clear();
  MovieIndex = -1;
  m_moviesModel->SetMovies({});
  m_previewModel->BeginReset();
  Preview->Clear();
  m_previewModel->EndReset();
  Updating = false;
  // The connection belongs to the database thread; the next login connects again.
  m_jobs->Run(
      [](TChapterDataBase &db) {
        db.Close();
        return true;
      },
      nullptr);
  LoggedIn = false;
  SetUserMenu(false);
}

void TChapterDB::Resize() {
  NoteRoutine("TChapterDB.Resize");
  // Upload mode hides the splitter; the information panel alone sits above the chapters.
  if (!m_mainSheet || !m_upper || !m_splitter || TopMode == 1)
    return;
  const int top = TopMode == 0 ? 200 : 270;
  const int bottom = m_mainSheet->height() - 222;
  const int position = m_upper->height();
  const int wanted = std::max(top, std::min(position, bottom));
  if (wanted != position)
    m_splitter->setPosition(wanted);
}

namespace {

void FollowTreeWidth(QTreeView *tree, int &lastWidth, bool fit) {
  if (!tree)
    return;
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
  FollowTreeWidth(m_movies, MoviesTreeWidth, fit);
}

void TChapterDB::ChapsResize(bool fit) {
  FollowTreeWidth(m_chaps, ChapsTreeWidth, fit);
}

void TChapterDB::SetMovieColumnsHidden(std::initializer_list<std::pair<int, bool>> columns) {
  if (!m_movies)
    return;
  QHeaderView *header = m_movies->header();
  int change = 0;
  for (const auto &[column, hidden] : columns) {
    if (header->isSectionHidden(column) == hidden)
      continue;
    // A hidden section reports no size: measure it while it is shown.
    if (hidden)
      change += header->sectionSize(column);
    m_movies->setColumnHidden(column, hidden);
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
  if (m_accName)
    m_accName->show();
  if (m_accEdit)
    m_accEdit->setText(GetCmpText(Cmp::CreateAccount));
  ShowSheet("TaS_DB_Account");
}

void TChapterDB::ShowAccountEdit() {
  if (!LoggedIn || Running())
    return;
  AccountMode = 2;
  if (m_accName)
    m_accName->hide();
  if (m_accEmail)
    m_accEmail->edit()->setText(Db().UserEmail);
  for (TLabeledEdit *edit : {m_accPass.data(), m_accPassRepeat.data()})
    if (edit)
      edit->edit()->clear();
  if (m_accEdit)
    m_accEdit->setText(GetCmpText(Cmp::EditAccount));
  ShowSheet("TaS_DB_Account");
}

void TChapterDB::SubmitAccount() {
  NoteRoutine("TChapterDB.SubmitAccount");
  if (!m_accEmail || !m_accPass || !m_accPassRepeat || !m_accName)
    return;
  const QString name = m_accName->edit()->text();
  const QString email = m_accEmail->edit()->text();
  const QString pass = m_accPass->edit()->text();
  const QString repeat = m_accPassRepeat->edit()->text();
  if (AccountMode == 1) {
    for (TLabeledEdit *edit :
         {m_accName.data(), m_accEmail.data(), m_accPass.data(), m_accPassRepeat.data()}) {
      if (edit->edit()->text().isEmpty()) {
        edit->edit()->setFocus();
        return;
      }
    }
    if (pass != repeat) {
      m_accPassRepeat->edit()->setFocus();
      ShowStatus(ColorError, GetDlgText(Dlg::PasswordPasswordRepetition), true);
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
  const QString newEmail = emailChanged ? email : QString();
  const QString newPass = passChanged ? pass : QString();
  StartJob([newEmail, newPass](TChapterDataBase &db) { return db.EditAccount(newEmail, newPass); },
           [this](bool ok, const QString &error) {
             if (!ok) {
               ReportDbError(error);
               return;
             }
             ShowStatus(ColorOK, GetDlgText(Dlg::UserDataSuccessfullyChanged), true);
             if (m_accExit)
               m_accExit->setFocus();
           });
}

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
            ShowToolError(QStringLiteral("db"), GetDlgText(Dlg::UserNameUse));
          else
            ReportDbError(error);
          return;
        }
        ShowStatus(ColorOK, GetDlgText(Dlg::UserSuccessfullyCreated), true);
        Updating = true;
        if (m_loginName)
          m_loginName->edit()->setText(name);
        if (m_loginPass)
          m_loginPass->edit()->setText(pass);
        Updating = false;
        LoginDataChanged(nullptr);
        AccountMode = 0;
        ShowSheet("TaS_DB_Login");
      });
}

void TChapterDB::CloseAccount() {
  NoteRoutine("TChapterDB.CloseAccount");
  ShowSheet(AccountMode == 2 ? "TaS_DB_Main" : "TaS_DB_Login");
  AccountMode = 0;
}

// ---- Help

namespace {

// The help texts of the page's controls; "always" shows them even with the status-bar help
// switched off.
struct THelp {
  const char *control;
  int text;
  bool always;
};
const THelp kHelps[] = {
    {"ChB_DB_Main_TopSearch_Direct", 245, true},        {"Lbl_DB_Main_TopSearch_Language", 266, true},
    {"Lbl_DB_Main_TopInfo_Language", 266, true},        {"BiB_DB_Main_Chaps_LoadNames", 119, false},
    {"ChB_DB_Main_Chaps_LoadDownToFolder", 248, false}, {"BiB_DB_Main_Chaps_LoadDownOGG", 247, false},
    {"BiB_DB_Main_Chaps_LoadAppend", 120, false},       {"ChB_DB_Main_TopInfo_ChapNames", 125, false},
    {"BiB_DB_Main_TopSearch_UserAll", 127, false},      {"BiB_DB_MoviesEdit_SearchAll", 126, false},
};
// The two buttons of the upload and edit panel, whose help follows the panel's mode.
const char *const kModeHelps[] = {"BiB_DB_Main_TopInfo_Exit", "BiB_DB_Main_TopInfo_UpEdit"};

}  // namespace

void TChapterDB::WireHelp() {
  if (!m_window)
    return;
  QStringList names;
  for (const THelp &help : kHelps) names << QLatin1String(help.control);
  for (const char *name : kModeHelps) names << QLatin1String(name);
  for (const QString &name : names)
    BindStatusHelp(m_window->comp<QWidget>(name), [this](QObject *control) { ShowHelp(control); });
}

void TChapterDB::ShowHelp(QObject *sender) {
  if (!sender)
    return;
  KeepStatusOnce = false;
  const QString name = sender->objectName();
  for (const THelp &help : kHelps) {
    if (name == QLatin1String(help.control)) {
      ShowStatusHelp(GetHlpText(help.text), help.always);
      return;
    }
  }
  if (TopMode != 0 && name == QLatin1String(kModeHelps[0]))
    ShowStatusHelp(GetHlpText(TopMode == 1 ? Hlp::CancelUpload : Hlp::CancelEditing), false);
  else if (TopMode != 0 && name == QLatin1String(kModeHelps[1]))
    ShowStatusHelp(
        GetHlpText(TopMode == 1 ? Hlp::UploadChaptersMovieInformation : Hlp::EditChaptersMovieInformation),
        false);
}

// ---- Activity log

void TChapterDB::ShowLogs() {
  if (!LoggedIn || Db().UserLevel < 0 || Db().UserLevel > 3)
    return;
  const QDate today = QDate::currentDate();
  if (m_logsFrom && m_logsFrom->text().isEmpty())
    m_logsFrom->setText(today.addDays(-14).toString(QStringLiteral("dd.MM.yyyy")));
  if (m_logsTo && m_logsTo->text().isEmpty())
    m_logsTo->setText(today.toString(QStringLiteral("dd.MM.yyyy")));
  ShowSheet("TaS_DB_Logs");
}

void TChapterDB::LoadLogs() {
  NoteRoutine("TChapterDB.LoadLogs");
  if (!m_logs || !m_logsFrom || !m_logsTo)
    return;
  m_logs->clear();
  const QString from = TSQL_DB::SwapDateFormat(m_logsFrom->text());
  const QString to = TSQL_DB::SwapDateFormat(m_logsTo->text());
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
          new QTreeWidgetItem(
              m_logs,
              {text("u_name") + QStringLiteral(" (") + text("l_uid") + QLatin1Char(')'), text("l_mid"),
               text("l_uid_edit"), text("l_date"), text("l_time"), text("l_action"), text("l_log")});
        }
      });
}

void TChapterDB::CloseLogs() {
  NoteRoutine("TChapterDB.CloseLogs");
  ShowSheet("TaS_DB_Main");
}

}  // namespace quillon
