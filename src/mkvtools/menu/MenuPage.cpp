/*
 * Runs the Matroska menu builder: a worker thread analyses a folder or a list of files, and the
 * user then writes hard links or a main play file from the result. Start makes m_linking and the
 * worker, AnalysisDone gives the linking to the tree models, and Reset drops it and opens the
 * source controls again. A null m_linking means no analysis; while a worker exists beside it, the
 * data is still being read. Updating marks changes made by code, which the handlers must not store
 * as the user's. CurrentEdition and CurrentEntry follow the menu tree's focus and point into the
 * linking.
 */
#include "mkvtools/menu/MenuPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeView>

#include <algorithm>
#include <optional>

#include "headless/texts/TextCatalogue.h"
#include "mkvtools/MatroskaToolsPage.h"
#include "mkvtools/menu/MenuTrees.h"
#include "model/base/FileHelpers.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/tags/MatroskaTags.h"
#include "services/mkvtools/menu/MatroskaLinking.h"
#include "services/mkvtools/menu/MenuSettings.h"
#include "services/mkvtools/menu/MenuWorker.h"
#include "shell/app/ChapterSetHost.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/FileRunsReport.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/app/RoutineTrace.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/app/TagSetHost.h"
#include "shell/app/WorkFileQuestions.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/stores/Favorites.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageHelp.h"
#include "shell/window/PageNavigation.h"
#include "shell/window/WindowImages.h"

namespace quillon {

namespace {

// The favourites category of menu edition names.
constexpr int kFavoritesMenuEditionName = 11;

// Writes the texts of a list and selects a row. A list that already has the right number of rows
// is relabelled in place, so a language switch does not empty it. The items must not be empty,
// because the clamp needs an upper bound of at least 0. Both ways can fire the combo's change
// signal, so the caller holds Updating.
void setItems(QComboBox *combo, const QStringList &items, int index) {
  if (combo->count() != items.size()) {
    combo->clear();
    combo->addItems(items);
  } else {
    for (int i = 0; i < items.size(); ++i) combo->setItemText(i, items[i]);
  }
  // An index out of range is pulled to the nearest row: with 3 items, -1 selects row 0 and 7
  // selects row 2.
  combo->setCurrentIndex(std::clamp(index, 0, int(items.size()) - 1));
}

}  // namespace

// ---- Life ---------------------------------------------------------------------------------------

TMT_Menu::TMT_Menu(TFrm_uvo *window, const TWindowOptions &options)
    : TMkToolsTool(aeMTMenu, MkToolsMenuPartKey, window, options) {
  // Only registers InitGUI to run once the settings have been read; no control is touched here, as
  // the page may not be built for a long time yet.
  SetUpAfterSettingsKeys(this, &TMT_Menu::InitGUI, QStringLiteral("Matroska_Menu"),
                         QStringLiteral("menu page"));
}

// Takes the tool apart in the order of who could still call whom: first the worker, then the
// registered roles, then the models. The base class and its members are still alive here, so
// forgetRoles can work.
TMT_Menu::~TMT_Menu() {
  if (m_worker) {
    // Cut before the delete, so that no signal of the ending thread is delivered to a page that is
    // being destroyed.
    m_worker->disconnect(this);
    delete m_worker.data();  // stops the reading and waits for the thread's end
  }
  forgetRoles();
  // The window's controls may be gone already: nothing may reach them from here on.
  m_bound = false;
  // The models are children of this object and are deleted by the QObject destructor, which runs
  // after the members of this class are gone. Their signals are cut first, so that clearing them
  // below does not run the focus handlers on controls that may no longer exist.
  for (QAbstractItemModel *model : std::initializer_list<QAbstractItemModel *>{m_sourceModel, m_menuModel})
    if (model)
      model->disconnect(this);
  // The models hold a plain pointer to the linking, which goes with this object's members; cleared
  // here, they do not keep a dangling one until their own deletion.
  if (m_sourceModel)
    m_sourceModel->SetLinking(nullptr);
  if (m_menuModel)
    m_menuModel->SetLinking(nullptr);
}

// Asks the stored setting, not the linking. The two agree during an analysis because Start
// disables the linking mode combo and it stays disabled until Reset.
bool TMT_Menu::mode(int linkingMode) const {
  return MenuSettings().LinkingMode == linkingMode;
}

// Keeps a pointer to the control struct that the window holds. It is set once, before
// connectControls, and BarButtonEnabled uses its being null as the sign that the page has no
// controls yet.
void TMT_Menu::takeControls() {
  m_ui = &m_window->PageControls<TMkToolsMenuControls>();
}

// Brings the controls in line with the settings. It runs after connectControls, which makes the
// models used here, and can run again on a later InitGUI, so it must not disturb an analysis that
// exists.
void TMT_Menu::putSettings() {
  // Setting the source text and the lists fires their change signals; with Updating on,
  // SourceChange and the other handlers do not write these values back.
  Updating = true;
  // The linking mode combo chooses the page, so the tabs would be a second switch that does not
  // store the mode.
  m_ui->PgC_MT_MenuLinkings->tabBar()->hide();
  m_ui->CoB_MT_MenuSource->setEditText(MenuSettings().SrcFolder);
  recaption();
  m_ui->SpB_MT_MenuSourceFolder->setIcon(WindowImage(kImL32, 1));
  m_ui->SpB_MT_MenuSourceFiles->setIcon(WindowImage(kImL32, 0));
  m_ui->SpB_MT_MenuHard_OK->setIcon(WindowImage(kImL32, 68));
  m_ui->SpB_MT_MenuHard_Del->setIcon(WindowImage(kImL24, 8));
  m_ui->SpB_MT_MenuMedSimple_OK->setIcon(WindowImage(kImL32, 68));
  m_ui->SpB_MT_MenuMedMenuSave->setIcon(WindowImage(kImL32, 68));
  m_ui->SpB_MT_MenuMedMenuEditionName_Edit->setIcon(WindowImage(kImL32, 21));
  m_ui->SpB_MT_MenuMedMenuEditionName_Favs->setIcon(WindowImage(kImL24, 28));
  m_ui->SpB_MT_MenuMedMenuEditionDef->setIcon(WindowImage(kImL24, 36));
  m_ui->SpB_MT_MenuMedMenuFileEditionAll->setIcon(WindowImage(kImL32, 26));
  m_ui->SpB_MT_MenuMedMenu_Del->setIcon(WindowImage(kImL24, 8));
  m_ui->SpB_MT_MenuMedMenu_Clear->setIcon(WindowImage(kImL24, 9));
  m_menuModel->DefaultImage = WindowImage(kImL16, 5);
  Updating = false;
  Updating = true;
  // Run by hand because a stored mode equal to the combo's current row fires no signal. With
  // Updating on it shows the right page and bar buttons but neither stores the mode nor puts its
  // help in the status line.
  LinkingModeChange();
  Updating = false;
  // Without an analysis this puts the controls into their idle state. With one it is left out, as
  // Reset would throw the analysis away.
  if (!m_linking)
    Reset();
}

// Wires the page once, when its controls are taken. The models come first: setModel gives a view a
// new selection model, and the focus connections further down must be made on that one.
void TMT_Menu::connectControls() {
  m_sourceModel = new TMenuSourceModel(this);
  m_menuModel = new TMenuTreeModel(this);
  m_ui->VST_MT_MenuSource->setModel(m_sourceModel);
  m_ui->VST_MT_MenuMedMenu->setModel(m_menuModel);
  m_ui->VST_MT_MenuSource->header()->setStretchLastSection(true);
  m_ui->VST_MT_MenuSource->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  m_ui->VST_MT_MenuMedMenu->header()->setStretchLastSection(false);
  m_ui->VST_MT_MenuMedMenu->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  for (int column : {0, 2, 3})
    m_ui->VST_MT_MenuMedMenu->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  // After a move within the source list the focus follows the file to its new row, so that the
  // details and the next command concern the file just moved.
  m_sourceModel->Moved = [this](int to) {
    m_ui->VST_MT_MenuSource->setCurrentIndex(m_sourceModel->index(to, 0));
  };
  // A drop from the source list is turned into the same two commands the bar has. They work on the
  // focused source file, so the dropped row is focused first.
  m_menuModel->SourceDropped = [this](int sourceRow, const QModelIndex &target) {
    m_ui->VST_MT_MenuSource->setCurrentIndex(m_sourceModel->index(sourceRow, 0));
    // Dropped on a node, the file joins that node's edition: focusing the node makes
    // menuFocusChanged set CurrentEdition, which AddFileToEdition needs. Dropped on the empty
    // area, it starts a new edition.
    if (target.isValid()) {
      m_ui->VST_MT_MenuMedMenu->setCurrentIndex(target.siblingAtColumn(0));
      AddFileToEdition();
    } else {
      AddEdition();
    }
  };

  m_menuModel->Moved = [this](int edition, int entry) { focusMenuNode(edition, entry); };
  m_ui->VST_MT_MenuMedMenu->setDragEnabled(true);
  m_ui->VST_MT_MenuMedMenu->setDragDropMode(QAbstractItemView::DragDrop);
  m_ui->VST_MT_MenuMedMenu->setDefaultDropAction(Qt::MoveAction);

  // Typed text comes through editTextChanged and a row picked from the list through activated; one
  // pick can bring both, and SourceChange copes with being called twice.
  connect(m_ui->CoB_MT_MenuSource, &QComboBox::editTextChanged, this, [this] { SourceChange(); });
  connect(m_ui->CoB_MT_MenuSource, &QComboBox::activated, this, [this] { SourceChange(); });
  connect(m_ui->SpB_MT_MenuSourceFolder, &QToolButton::clicked, this, [this] { SourceFolderClick(); });
  connect(m_ui->SpB_MT_MenuSourceFiles, &QToolButton::clicked, this, [this] { SourceFilesClick(); });
  connect(m_ui->CBE_MT_MenuLinkingMode, &QComboBox::currentIndexChanged, this,
          [this] { LinkingModeChange(); });
  connect(m_ui->CBE_MT_MenuHard_LinkOption, &QComboBox::currentIndexChanged, this,
          [this] { HardLinkOptionChange(); });
  connect(m_ui->SpB_MT_MenuHard_OK, &QToolButton::clicked, this, [this] { SetHardLinking(); });
  connect(m_ui->SpB_MT_MenuHard_Del, &QToolButton::clicked, this, [this] { DeleteHardLinking(); });
  connect(m_ui->CBE_MT_MenuMedSimple_Chapters, &QComboBox::currentIndexChanged, this,
          [this] { SimpleChaptersChange(); });
  connect(m_ui->SpB_MT_MenuMedSimple_OK, &QToolButton::clicked, this,
          [this] { CreateSimpleMediumLinking(); });
  connect(m_ui->LaE_MT_MenuMedMenuEditionName->edit(), &QLineEdit::textChanged, this,
          [this] { EditionNameChange(); });
  // The mouse-up signal is used instead of clicked because it tells the button: button 1 loads the
  // name of the focused edition into the field, the others save the field's text to the edition.
  connect(m_ui->SpB_MT_MenuMedMenuEditionName_Edit, &TSpeedButton::mouseUp, this,
          [this](QObject *, int button, Qt::KeyboardModifiers) { EditionNameEdit(button == 1); });
  connect(m_ui->SpB_MT_MenuMedMenuEditionName_Favs, &QToolButton::clicked, this,
          [this] { EditionNameFavorites(); });
  connect(m_ui->SpB_MT_MenuMedMenuEditionDef, &QToolButton::clicked, this, [this] { SetDefaultEdition(); });
  connect(m_ui->SpE_MT_MenuMedMenuEditionRepeat, &QSpinBox::valueChanged, this,
          [this] { EditionRepeatChange(); });
  connect(m_ui->CoB_MT_MenuMedMenuFileEdition, &QComboBox::currentIndexChanged, this,
          [this] { FileEditionChange(); });
  // Button 0 changes every file of the edition, the others just those after the focused one.
  connect(m_ui->SpB_MT_MenuMedMenuFileEditionAll, &TSpeedButton::mouseUp, this,
          [this](QObject *, int button, Qt::KeyboardModifiers) { FileEditionAll(button == 0); });
  connect(m_ui->SpB_MT_MenuMedMenu_Del, &QToolButton::clicked, this, [this] { DeleteMenuElement(); });
  connect(m_ui->SpB_MT_MenuMedMenu_Clear, &QToolButton::clicked, this, [this] { ClearMenu(); });
  connect(m_ui->SpB_MT_MenuMedMenuSave, &QToolButton::clicked, this, [this] { SaveMenu(); });
  connect(m_ui->CoB_MT_MenuMedMenuAutoTasks, &QComboBox::currentIndexChanged, this,
          [this] { AutoTasksChange(); });
  // Button 0 runs the task over all source files, the others from the focused file on.
  connect(m_ui->SpB_MT_MenuMedMenuAutoTasksOK, &TSpeedButton::mouseUp, this,
          [this](QObject *, int button, Qt::KeyboardModifiers) { AutoTasksRun(button == 0); });
  connect(m_ui->VST_MT_MenuSource->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { sourceFocusChanged(); });
  connect(m_ui->VST_MT_MenuMedMenu->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { menuFocusChanged(); });
  // On a model reset the selection model drops its current index without a signal. Without these
  // two connections the details, CurrentEdition and CurrentEntry would stay on nodes that are
  // gone.
  connect(m_sourceModel, &QAbstractItemModel::modelReset, this, [this] { sourceFocusChanged(); });
  connect(m_menuModel, &QAbstractItemModel::modelReset, this, [this] { menuFocusChanged(); });

  using C = TMkToolsMenuControls;
  // Rows with a fixed text name it directly. Two rows take a function instead, as their help
  // depends on the state of the page: the linking mode chosen, and whether the edition list stands
  // on its first row.
  static constexpr THelpRow<C, TMT_Menu> help[] = {
      {ControlOf<&C::SpB_MT_MenuSourceFolder>, Hlp::SelectFolderMatroskaFiles},
      {ControlOf<&C::SpB_MT_MenuSourceFiles>, Hlp::LoadLeast2MatroskaFiles},
      {ControlOf<&C::CBE_MT_MenuLinkingMode>, [](const TMT_Menu &page) { return page.LinkingModeHelp(); }},
      {ControlOf<&C::CoB_MT_MenuMedMenuAutoTasks>, Hlp::Task12FileEdition},
      {ControlOf<&C::Lbl_MT_MenuMedMenuAutoTasksEdition>, Hlp::ChooseFileEditionUsedAll},
      {ControlOf<&C::CoB_MT_MenuMedMenuAutoTasksEdition>,
       [](const TMT_Menu &page) {
         // Row 0 of this list is the automatic default added by fillFileEditionCombo; the rows
         // after it are editions of the focused file.
         return GetHlpText(page.m_ui->CoB_MT_MenuMedMenuAutoTasksEdition->currentIndex() == 0
                               ? Hlp::DefaultEditionDefaultEdition
                               : Hlp::ChooseFileEditionUsedAll);
       }},
      {ControlOf<&C::SpB_MT_MenuMedMenuAutoTasksOK>, Hlp::ExecuteAutomaticTaskUseFiles},
      {[](const C &ui) -> QWidget * { return ui.LaE_MT_MenuMedMenuEditionName->edit(); },
       Hlp::NameUsedNewMenuVersion},
      {ControlOf<&C::SpB_MT_MenuMedMenuEditionName_Edit>, Hlp::EditNameSelectedMenuEdition},
      {ControlOf<&C::SpB_MT_MenuMedMenuEditionName_Favs>, Cmp::OpenTextFavorites},
      {ControlOf<&C::SpB_MT_MenuMedMenuEditionDef>, Hlp::UseSelectedMenuEditionDefault},
      {ControlOf<&C::SpE_MT_MenuMedMenuEditionRepeat>, Hlp::NumberRepetitionsMenuEdition},
      {ControlOf<&C::SpB_MT_MenuMedMenuFileEditionAll>, Hlp::ChangeUsedFileEditionFiles},
      {ControlOf<&C::SpB_MT_MenuMedMenu_Del>, Hlp::DeleteMenuEditionFile},
      {ControlOf<&C::SpB_MT_MenuMedMenu_Clear>, Cmp::ClearMatroskaMenu},
  };
  DeclareStatusHelp(*m_ui, *this, help);
}

// A running analysis is stopped by Reset, which waits for the worker.
void TMT_Menu::StopRuns() {
  // Just a running analysis is dropped. A finished one has no worker any more and stays as it is.
  if (m_worker)
    Reset();
}

// Names the roles particular to this tool. The base class adds its own two, the long runs and the
// player, after this call.
TEditorRoles TMT_Menu::editorRoles() {
  return {.MatroskaTool = this, .MenuBuilder = this, .FilesDrop = this};
}

// This and the five role methods after it may be called before the page was ever shown, so each
// builds it first. Start, for example, returns at once while m_bound is false and the click would
// be lost.
void TMT_Menu::StartTool() {
  needPage();
  Start();
}

void TMT_Menu::ResetTool() {
  needPage();
  Reset();
}

void TMT_Menu::AddToolEdition() {
  needPage();
  AddEdition();
}

void TMT_Menu::AddToolPart() {
  needPage();
  AddFileToEdition();
}

void TMT_Menu::UseMainPlayFile(bool open) {
  needPage();
  MainPlayFile(open);
}

void TMT_Menu::TakeDroppedFiles(const QStringList &fileNames) {
  needPage();
  DropFiles(fileNames);
}

// Finds the action of a key in two steps: the sender gives a component name, and the hotkey store
// gives the command for that component, key and modifiers. Returns true with the key set to 0 when
// a command was run, and false with the key untouched otherwise, so that it can go on to its
// normal use.
bool TMT_Menu::HandleHotKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) {
  if (!m_bound || !HotKeys || !sender)
    return false;
  QString component;
  if (sender == m_ui->CoB_MT_MenuSource)
    component = QStringLiteral("ComboBox - Source");
  else if (sender == m_ui->CBE_MT_MenuLinkingMode)
    component = QStringLiteral("ComboBox - Matroska-Linking Mode");
  else if (sender == m_ui->VST_MT_MenuSource)
    component = QStringLiteral("VST - Source Files");
  else if (sender == m_ui->LaE_MT_MenuMedMenuEditionName ||
           sender == m_ui->LaE_MT_MenuMedMenuEditionName->edit())
    component = QStringLiteral("Edit - Edition Name");
  else if (sender == m_ui->CoB_MT_MenuMedMenuFileEdition)
    component = QStringLiteral("ComboBox - File Editions");
  else if (sender == m_ui->VST_MT_MenuMedMenu)
    component = QStringLiteral("VST - Menu Editions");
  else
    return false;
  // The lookup goes by the exact names of the tool and the component, so changing either text here
  // without the store would leave its keys without a command.
  const QString command =
      HotKeys->FindHotkeyCommand(QStringLiteral("Matroska Menu"), component, QtKeyToVirtualKey(key), shift);
  if (command.isEmpty())
    return false;
  auto is = [&command](const char *name) { return command == QLatin1String(name); };
  auto focus = [](QWidget *widget) {
    // A hidden or disabled control is passed over, but the key still counts as used.
    if (widget->isVisible() && widget->isEnabled())
      widget->setFocus();
  };
  // Steps through a list and wraps at the end: with 3 rows, row 2 goes to row 0, and -1 (nothing
  // selected) also goes to row 0.
  auto next = [](QComboBox *combo) {
    if (combo->count() > 0)
      combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
  };
  // Commands that carry a mode test fall through to the last branch in another mode, so their key
  // is not taken. The others take the key even when the method they call finds nothing to do, as
  // Start does with an analysis present.
  const bool menuMode = mode(lmMediumMenu);
  if (is("Open Matroska Folder"))
    SourceFolderClick();
  else if (is("Open Matroska Files"))
    SourceFilesClick();
  else if (is("Start Matroska Menu"))
    Start();
  else if (is("Video Play"))
    VideoPlay();
  else if (is("Setup Hard-Linking"))
    SetHardLinking();
  else if (is("Delete Hard-Linking"))
    DeleteHardLinking();
  else if (is("Menu Auto Task Start Selected"))
    AutoTasksRun(false);
  else if (is("Menu Auto Task Start All"))
    AutoTasksRun(true);
  else if (is("Menu Auto Task File Edition") && menuMode)
    next(m_ui->CoB_MT_MenuMedMenuAutoTasksEdition);
  else if (is("Menu Auto Task") && menuMode)
    next(m_ui->CoB_MT_MenuMedMenuAutoTasks);
  else if (is("Medium-Linking Chapter Option") && mode(lmMediumSimple))
    next(m_ui->CBE_MT_MenuMedSimple_Chapters);
  else if (is("Main Video Play"))
    MainPlayFile(true);
  else if (is("Create Main Play File"))
    MainPlayFile(false);
  else if (is("Exit Matroska Menu"))
    Reset();
  else if (is("Create Medium-Linking: Simple"))
    CreateSimpleMediumLinking();
  else if (is("Add Menu Edition"))
    AddEdition();
  else if (is("Add File To Menu Edition"))
    AddFileToEdition();
  else if (is("Focus VST menu") && (menuMode || sender != m_ui->VST_MT_MenuSource))
    focus(m_ui->VST_MT_MenuMedMenu);
  else if (is("Focus Menu-Editon Name"))
    focus(m_ui->LaE_MT_MenuMedMenuEditionName->edit());
  else if (is("Focus VST Source"))
    focus(m_ui->VST_MT_MenuSource);
  else if (is("Set Default Menu Edition"))
    SetDefaultEdition();
  else if (is("Save Menu Edition Name"))
    EditionNameEdit(false);
  else if (is("Load Menu Edition Name"))
    EditionNameEdit(true);
  else if (is("Open Text Favorites"))
    EditionNameFavorites();
  else if (is("New Edition From The Selected Files"))
    FileEditionAll(false);
  else if (is("New Edition For All Files"))
    FileEditionAll(true);
  else if (is("Save Matroska Menu"))
    SaveMenu();
  else if (is("Expand Nodes"))
    m_ui->VST_MT_MenuMedMenu->expandAll();
  else if (is("Collapse Nodes"))
    m_ui->VST_MT_MenuMedMenu->collapseAll();
  else if (is("Delete Element"))
    DeleteMenuElement();
  else if (is("Clear"))
    ClearMenu();
  else
    return false;
  key = 0;
  return true;
}

// The captions the page declares (the source labels, the save button, the file edition label)
// are the re-captioning's alone: set here too, they showed other texts after a start than after
// a language switch.
void TMT_Menu::recaption() {
  // The old value is put back at the end instead of false, since putSettings calls this with
  // Updating already on and goes on setting controls afterwards.
  const bool wasUpdating = Updating;
  Updating = true;
  const TMenuSettings &s = MenuSettings();
  m_ui->Lbl_MT_MenuLinkingMode->setText(GetCmpText(Cmp::MatroskaLinkingMode));
  // The rows chosen come from the settings, so a list refilled from empty still shows the stored
  // choice. The automatic tasks list below has no setting: its current row is read before the call
  // and so outlives a refill.
  setItems(m_ui->CBE_MT_MenuLinkingMode,
           {GetCmpText(Cmp::HardLinking), GetCmpText(Cmp::MediumLinkingSimple),
            GetCmpText(Cmp::MediumLinkingMenu)},
           s.LinkingMode);
  setItems(m_ui->CBE_MT_MenuHard_LinkOption,
           {GetCmpText(Cmp::FullHardLinkingNextUIDPrevUID), GetCmpText(Cmp::LinkingWithNextUIDOnly),
            GetCmpText(Cmp::LinkingWithPrevUIDOnly), GetCmpText(Cmp::SeriesEpisodesWithIntro),
            GetCmpText(Cmp::SeriesEpisodesWithCredits), GetCmpText(Cmp::SeriesEpisodesIntroCredits)},
           s.HardLinkingOption);
  setItems(m_ui->CBE_MT_MenuMedSimple_Chapters,
           {GetCmpText(Cmp::NoChaptersInvisible), GetCmpText(Cmp::OneChapterPerFile),
            GetCmpText(Cmp::TakeOverOriginalChapters), GetCmpText(Cmp::OriginalChaptersSeparateEdition)},
           s.SimpleChapOption);
  setItems(m_ui->CoB_MT_MenuMedMenuAutoTasks,
           {GetCmpText(Cmp::CreateMenuEditionAllFiles), GetCmpText(Cmp::CreateEachFileMenuEdition),
            GetCmpText(Cmp::CreateEachFileMenuEditionAll)},
           m_ui->CoB_MT_MenuMedMenuAutoTasks->currentIndex());
  m_ui->ChB_MT_MenuMedMenuAutoTasksEditionDESC->setText(GetCmpText(Cmp::InsertFileEditionsDescending));
  m_ui->Lbl_MT_MenuMedMenuAutoTasksEdition->setText(GetCmpText(Cmp::FileEdition));
  m_ui->SpB_MT_MenuHard_OK->setText(GetCmpText(Cmp::SetUpHardLinking));
  m_ui->SpB_MT_MenuHard_Del->setText(GetCmpText(Cmp::DeleteHardLinking));
  m_ui->SpB_MT_MenuMedSimple_OK->setText(GetCmpText(Cmp::CreateSimpleMediumLinking));
  m_ui->LaE_MT_MenuMedMenuEditionName->setLabelCaption(GetCmpText(Cmp::MenuEditionName));
  m_ui->SpB_MT_MenuSourceFolder->setToolTip(GetCmpText(Cmp::SelectFolderMatroskaFiles));
  m_ui->SpB_MT_MenuSourceFiles->setToolTip(GetCmpText(Cmp::SelectMatroskaFiles));
  m_ui->Lbl_MT_MenuMedMenuEditionRepeat->setText(GetCmpText(Cmp::Repeats));
  // The headers are texts of the models, not of controls, which is why the models must exist
  // before the first call.
  m_sourceModel->SetHeaders({QStringLiteral("#"), GetCmpText(Cmp::MatroskaFile)});
  m_menuModel->SetHeaders({QStringLiteral("#"), GetCmpText(Cmp::MenuEditionFile),
                           GetCmpText(Cmp::FileEdition), GetCmpText(Cmp::Chapters)});
  Updating = wasUpdating;
}

// Answers for the six bar buttons; for a button not among them it returns true. Start needs no
// analysis to exist, Reset needs one even while it is still running, and the rest need a finished
// analysis with a focused file.
bool TMT_Menu::BarButtonEnabled(const TSpeedButton *button) const {
  // Before the tool holds its controls no button is one of its own.
  if (!m_ui)
    return true;
  const TMkToolsMenuControls &ui = *m_ui;
  const bool analysed = m_linking && !m_worker;
  const bool focused = analysed && FocusedSourceIndex() >= 0;
  if (button == ui.SpB_MT_MenuStart)
    return !m_linking;
  if (button == ui.SpB_MT_MenuReset)
    return m_linking != nullptr;
  if (button == ui.SpB_MT_MenuPlay)
    return focused;
  if (button == ui.SpB_MT_MenuMainMkFile)
    return focused && !mode(lmHard);
  if (button == ui.SpB_MT_MenuAddEdition || button == ui.SpB_MT_MenuAddFile)
    return focused && mode(lmMediumMenu);
  return true;
}

void TMT_Menu::applyBarButtons() {
  if (!m_bound)
    return;
  const TMkToolsMenuControls &ui = *m_ui;
  for (TSpeedButton *button : {ui.SpB_MT_MenuStart, ui.SpB_MT_MenuReset, ui.SpB_MT_MenuPlay,
                               ui.SpB_MT_MenuMainMkFile, ui.SpB_MT_MenuAddEdition, ui.SpB_MT_MenuAddFile})
    button->setEnabled(BarButtonEnabled(button));
}

bool TMT_Menu::Analysing() const {
  return !m_worker.isNull();
}

// The focused row of the source tree, which is also the file's index in the linking. It gives -1
// without a page, an analysis or a focused row, and callers test for that before they use it.
int TMT_Menu::FocusedSourceIndex() const {
  if (!m_bound || !m_linking)
    return -1;
  const QModelIndex current = m_ui->VST_MT_MenuSource->currentIndex();
  return current.isValid() ? current.row() : -1;
}

// ---- Source -------------------------------------------------------------------------------------

void TMT_Menu::SourceChange() {
  NoteRoutine("TMT_Menu.SourceChange");
  if (Updating || !m_bound)
    return;
  const QString text = m_ui->CoB_MT_MenuSource->currentText();
  // In list mode row 0 holds the folder and the file names begin at row 1. Going back to row 0
  // fires the signals again, hence Updating.
  if (SourceIsFileList && m_ui->CoB_MT_MenuSource->currentIndex() > 0) {
    // A file name of the list was picked: the line keeps showing the folder.
    Updating = true;
    m_ui->CoB_MT_MenuSource->setCurrentIndex(0);
    Updating = false;
    return;
  }
  // The line still shows the folder of the list, so nothing was edited and the list stays.
  if (SourceIsFileList && m_ui->CoB_MT_MenuSource->currentIndex() == 0 &&
      text == m_ui->CoB_MT_MenuSource->itemText(0))
    return;
  // Any other text means the user typed over the line: the file list is given up and the text
  // counts as a folder.
  if (SourceIsFileList) {
    Updating = true;
    SourceFiles.clear();
    m_ui->CoB_MT_MenuSource->clear();
    // Clearing the combo empties its line as well, so the text read at the start is put back for
    // the user to go on typing.
    m_ui->CoB_MT_MenuSource->setEditText(text);
    Updating = false;
  }
  SourceIsFileList = false;
  // A path that is not an existing folder is stored as empty. While a path is half typed, Start
  // therefore finds no folder and returns.
  MenuSettings().SrcFolder = !text.isEmpty() && QFileInfo(text).isDir() ? text : QString();
}

void TMT_Menu::SourceFolderClick() {
  NoteRoutine("TMT_Menu.SourceFolderClick");
  PrepareFolderDialog(m_window, TFolderPurpose::AlternativeOutputFolder, MenuSettings().SrcFolder);
  const QString folder = ExecuteFolderDialog(m_window);
  // An empty answer from the dialog leaves the source as it was.
  if (folder.isEmpty())
    return;
  DropFiles({folder});
}

void TMT_Menu::SourceFilesClick() {
  NoteRoutine("TMT_Menu.SourceFilesClick");
  PrepareOpenDialog(m_window, TOpenPurpose::MatroskaFilesToJoin, MenuSettings().SrcFolder);
  const QStringList files = ExecuteOpenDialog(m_window);
  if (!files.isEmpty())
    DropFiles(files);
}

// Takes a new source, be it dropped or chosen in a dialog. The first path decides: if it is a
// folder, that folder is the source and further paths are ignored, otherwise all paths are taken
// as files. Nothing is changed while an analysis exists, since the controls must go on showing
// what was analysed.
void TMT_Menu::DropFiles(const QStringList &paths) {
  if (!m_bound || m_linking || paths.isEmpty())
    return;
  Updating = true;
  SourceFiles.clear();
  m_ui->CoB_MT_MenuSource->clear();
  if (QFileInfo(paths.first()).isDir()) {
    SourceIsFileList = false;
    MenuSettings().SrcFolder = QDir::cleanPath(paths.first());
    m_ui->CoB_MT_MenuSource->setEditText(MenuSettings().SrcFolder);
  } else {
    SourceIsFileList = true;
    QStringList names;
    for (const QString &path : paths) {
      SourceFiles << QFileInfo(path).absoluteFilePath();
      names << QFileInfo(path).fileName();
    }
    // Only the displayed names are sorted; SourceFiles keeps the order given, and that is what the
    // worker gets. For b.mkv and A.mkv the list shows the folder, A.mkv, b.mkv, while the job has
    // b.mkv first.
    names.sort(Qt::CaseInsensitive);
    // The folder of the first file stands for the whole list and is where the next file dialog
    // starts.
    MenuSettings().SrcFolder = QFileInfo(SourceFiles.first()).absolutePath();
    m_ui->CoB_MT_MenuSource->addItem(MenuSettings().SrcFolder);
    m_ui->CoB_MT_MenuSource->addItems(names);
    m_ui->CoB_MT_MenuSource->setCurrentIndex(0);
    FitComboDropDownWidth(m_ui->CoB_MT_MenuSource);
  }
  Updating = false;
}

void TMT_Menu::LinkingModeChange() {
  NoteRoutine("TMT_Menu.LinkingModeChange");
  if (!m_bound)
    return;
  // The row number is used as the linking mode and as the index of the page, so the list, the
  // pages and the lm constants must keep one order. No row counts as row 0.
  const int linkingMode = std::max(m_ui->CBE_MT_MenuLinkingMode->currentIndex(), 0);
  m_ui->PgC_MT_MenuLinkings->setCurrentIndex(linkingMode);
  m_ui->SpB_MT_MenuMainMkFile->setVisible(linkingMode != lmHard);
  m_ui->SpB_MT_MenuAddEdition->setVisible(linkingMode == lmMediumMenu);
  m_ui->SpB_MT_MenuAddFile->setVisible(linkingMode == lmMediumMenu);
  // Up to here the mode is just shown. A change made by code ends here and does not write the
  // setting.
  if (Updating)
    return;
  MenuSettings().LinkingMode = linkingMode;
  ShowStatusHelp(m_window, LinkingModeHelp(), false);
  applyBarButtons();
}

// ---- Analysis -----------------------------------------------------------------------------------

void TMT_Menu::setSourceControls(bool enabled) {
  for (QWidget *widget : std::initializer_list<QWidget *>{
           m_ui->Lbl_MT_MenuSourceAll, m_ui->CoB_MT_MenuSource, m_ui->SpB_MT_MenuSourceFolder,
           m_ui->SpB_MT_MenuSourceFiles, m_ui->CBE_MT_MenuLinkingMode, m_ui->Lbl_MT_MenuLinkingMode,
           m_ui->Lbl_MT_MenuSource})
    widget->setEnabled(enabled);
}

// Begins an analysis from the source set by DropFiles or SourceChange. It returns without a word
// when one exists already or when there is no source.
void TMT_Menu::Start() {
  if (!m_bound || m_linking)
    return;
  SourceIsMenuConfig = false;
  TMenuJob job;
  if (SourceIsFileList) {
    if (SourceFiles.isEmpty())
      return;
    // A single file in menu mode is taken as a saved menu to load again, not as a film: one file
    // gives true, two give false, and in the other modes one file is just a list of one.
    SourceIsMenuConfig = mode(lmMediumMenu) && SourceFiles.size() == 1;
  } else if (MenuSettings().SrcFolder.isEmpty()) {
    return;
  }
  // The worker gets copies of the source values, so it does not read members or settings that the
  // page may change meanwhile.
  job.SourceIsMenuConfig = SourceIsMenuConfig;
  job.SourceIsFileList = SourceIsFileList;
  job.SourceFiles = SourceFiles;
  job.SourceFolder = MenuSettings().SrcFolder;
  job.OwnReader = m_options.qNMatroskaParser;
  // Made before the thread starts and shared with it. From here on the page counts as analysing:
  // DropFiles refuses new files and a second Start returns.
  m_linking = std::make_shared<TMatroskaLinking>(MenuSettings().LinkingMode);
  auto *worker = new TMenuThread(m_linking, job, this);
  m_worker = worker;
  // Queued, so that AnalysisDone runs in the page's own thread, where it can touch controls and
  // wait for the worker to end.
  connect(
      worker, &TMenuThread::JobEnded, this,
      [this](TJobOutcome outcome) {
        // A stopped analysis has no result to show: the page that stopped it has moved on.
        if (outcome != TJobOutcome::Stopped)
          AnalysisDone(outcome == TJobOutcome::Done);
      },
      Qt::QueuedConnection);
  // Queued progress may be delivered after the worker was told to stop or was let go; the test
  // inside keeps such a late message from covering a newer status.
  connect(
      worker, &TMenuThread::fileStarted, this,
      [this](const QString &name) {
        if (m_worker && !m_worker->StopRequested())
          ShowStatus(m_window, m_options.ColorWarning,
                     GetDlgText(Dlg::ClusterAnalysis) + QStringLiteral(": ") + name, false);
      },
      Qt::QueuedConnection);
  // Clusters are counted from 0 and shown from 1, so cluster 0 appears as 1.
  connect(
      worker, &TMenuThread::clusterIndexed, this,
      [this](const QString &name, int cluster) {
        if (m_worker && !m_worker->StopRequested())
          ShowStatus(m_window, m_options.ColorWarning,
                     GetDlgText(Dlg::ClusterAnalysis) + QStringLiteral(": ") + name +
                         QStringLiteral(" -> Cluster: ") + QString::number(cluster + 1),
                     false);
      },
      Qt::QueuedConnection);
  // The source and the linking mode stay locked until Reset, as the linking was made for just this
  // mode and these files.
  setSourceControls(false);
  applyBarButtons();
  ShowStatus(m_window, m_options.ColorWarning, GetDlgText(Dlg::MatroskaMenuStartAnalyzeAll), false);
  worker->start();
}

// Ends the worker and waits for it. Harmless without a worker, so Reset can call it at any time.
void TMT_Menu::finishWorker() {
  if (!m_worker)
    return;
  TMenuThread *worker = m_worker.data();
  // Cleared before the waiting delete, so that the page already counts as not analysing and late
  // progress messages find no worker.
  m_worker = nullptr;
  worker->disconnect(this);
  delete worker;  // asks for the stop (a no-op after the end) and waits for the thread
}

// Takes over the result in the page's thread. A late call after Reset finds no linking and
// returns.
void TMT_Menu::AnalysisDone(bool success) {
  if (!m_linking)
    return;
  // Comes first because the details, the bar buttons and the commands treat the analysis as
  // unfinished while m_worker is set.
  finishWorker();
  emit analysisEnded(success);
  // The error text belongs to the linking, so it must be shown before Reset drops that. Without a
  // text, fewer than 2 files is the reason given.
  if (!success) {
    if (!m_linking->ErrorText.isEmpty())
      ShowLinkingResult(m_window, m_linking->ErrorText, true);
    else if (m_linking->Files.Count() < 2)
      ShowLinkingResult(m_window, GetDlgText(Dlg::NotEnoughMatroskaFiles2), true);
    Reset();
    return;
  }
  m_ui->PgC_MT_MenuLinkings->setEnabled(true);
  // The model gets a plain pointer and m_linking stays the owner; Reset and the destructor take it
  // back before the linking goes.
  m_sourceModel->SetLinking(m_linking.get());
  m_ui->VST_MT_MenuSource->setEnabled(true);
  if (m_sourceModel->rowCount() > 0) {
    m_ui->VST_MT_MenuSource->setCurrentIndex(m_sourceModel->index(0, 0));
    AutoFocusControl(m_ui->VST_MT_MenuSource);
  }
  if (mode(lmMediumMenu)) {
    setMenuControls(true);
    m_menuModel->SetLinking(m_linking.get());
    // A loaded menu puts its own message in the status line, so the general success message is
    // left out.
    if (SourceIsMenuConfig) {
      RestoreMenuTree();
      applyBarButtons();
      return;
    }
  }
  applyBarButtons();
  ShowStatus(m_window, m_options.ColorOK, GetDlgText(Dlg::AllMatroskaFilesAnalyzedSuccessfully), true);
}

// Returns the page to its idle state, from a running or a finished analysis alike. A write already
// handed to StartMatroskaWrite is not stopped here; its end handler notices that the linking is no
// longer the same.
void TMT_Menu::Reset() {
  if (!m_bound)
    return;
  // The worker holds the analysis too: stopping it and waiting is quick (every loop of the
  // reading looks at the stop flag and a running MKVToolNix program is ended), and afterwards
  // nothing reads the analysis any more.
  finishWorker();
  setSourceControls(true);
  m_ui->CoB_MT_MenuSource->setVisible(true);
  m_ui->PgC_MT_MenuLinkings->setEnabled(false);
  // Both models let go of the linking before it is released below, and so do CurrentEdition and
  // CurrentEntry, which point to objects inside it.
  m_sourceModel->SetLinking(nullptr);
  m_menuModel->SetLinking(nullptr);
  m_ui->VST_MT_MenuSource->setEnabled(false);
  setMenuControls(false);
  CurrentEdition = nullptr;
  CurrentEntry = nullptr;
  m_linking.reset();
  Busy = false;
  applyBarButtons();
}

// Opens or closes the menu editor's controls, then lets AutoTasksChange and menuFocusChanged set
// those that depend on the task and the focus.
void TMT_Menu::setMenuControls(bool open) {
  m_ui->Pan_MT_MenuMedMenuAuto_Tasks->setVisible(open);
  m_ui->VST_MT_MenuMedMenu->setEnabled(open);
  SetControlEnabled(m_ui->LaE_MT_MenuMedMenuEditionName, open, !open);
  m_ui->SpB_MT_MenuMedMenuEditionName_Favs->setEnabled(
      open && HostOf<TAuxiliaryPanelsHost>(m_window.data()) != nullptr);
  // Only closing empties the edition lists. On opening, the focus on the first source file has
  // already filled the automatic tasks list, and clearing it would lose that.
  if (!open) {
    Updating = true;
    m_ui->CoB_MT_MenuMedMenuAutoTasksEdition->clear();
    m_ui->CoB_MT_MenuMedMenuFileEdition->clear();
    Updating = false;
  }
  AutoTasksChange();
  menuFocusChanged();
}

// Plays the focused source file; while the worker still reads, nothing is played.
void TMT_Menu::VideoPlay() {
  const int index = FocusedSourceIndex();
  if (index < 0 || m_worker)
    return;
  const QString path = m_linking->GetFileData(index)->Path;
  if (!OpenDocumentChecked(path))
    ShowOpenFailure(m_window, path);
}

// Opens the main play file, or creates it from the focused source file. Creating needs a mode
// other than hard linking and no main play file so far; the test for a running save stands last,
// so it is made only when all else allows the write.
void TMT_Menu::MainPlayFile(bool open) {
  if (!m_linking || m_worker)
    return;
  if (open) {
    if (m_linking->MainFile && QFileInfo::exists(m_linking->MainFile->Path) &&
        !OpenDocumentChecked(m_linking->MainFile->Path))
      ShowOpenFailure(m_window, m_linking->MainFile->Path);
    return;
  }
  const int index = FocusedSourceIndex();
  if (m_linking->MainFile || index < 0 || mode(lmHard) || RefuseWhileMatroskaSaveRuns())
    return;
  TMatroskaWrite write;
  std::unique_ptr<TMKFileData> made;
  std::shared_ptr<TNewMainPlayFile> guard;
  // Fills three things used at different times: the write to run now, the file data to keep if it
  // succeeds, and the guard that removes the new file if it does not.
  if (!m_linking->PrepareMainPlayFile(index, write, made, guard)) {
    ShowLinkingResult(m_window, m_linking->ErrorText, true);
    return;
  }
  // Shared, as the end handler must be copyable; taken from it once.
  auto file = std::make_shared<std::unique_ptr<TMKFileData>>(std::move(made));
  runLinkingWrite({std::move(write)}, guard, [this, file](bool done, const QString &failure) {
    if (!done) {
      ShowLinkingResult(m_window, failure, true);
      return;
    }
    // The linking gets its main play file only after the write has succeeded; after a failure
    // MainFile stays empty and another attempt is possible.
    m_linking->MainFile = std::move(*file);
    ShowLinkingResult(m_window, GetDlgText(Dlg::MatroskaMainPlayFileCreated), false);
  });
}

namespace {

const QString TwoBreaks = QStringLiteral("\r\n\r\n");

// What a hard linking that did not end well for every file left: each file done, put back, not
// put back or not reached, and, when some files were changed and others not, that their links no
// longer agree.
QString hardLinkingReport(const QStringList &files, const std::vector<TFileRun> &runs) {
  // A worked case: of three files two succeed and one fails, so the note on disagreeing links is
  // added. If all three fail, no file counts as done and the note is left out.
  QString report = FileByFileReport(files, runs);
  const bool someDone = std::any_of(runs.begin(), runs.end(),
                                    [](const TFileRun &run) { return run.errorCode == TMTX::ErrNone; });
  if (someDone)
    report += TwoBreaks + GetDlgText(Dlg::LinksOfFilesDisagree);
  return report;
}

// What a save into the main play file left: its failure and, for a main play file the run made,
// that the file was removed again or could not be.
QString mainPlayFileReport(const std::vector<TFileRun> &runs, const QString &file,
                           std::optional<TNewMainPlayFile::TEnd> made) {
  // The first failed write is enough here; the loop ends with it and later runs are not listed.
  QString report;
  for (const TFileRun &run : runs) {
    if (run.errorCode != TMTX::ErrNone) {
      report = run.fileName + QStringLiteral("\r\n") + run.errorText;
      break;
    }
  }
  if (made == TNewMainPlayFile::TEnd::Removed)
    report += TwoBreaks + GetDlgText(Dlg::FileMadeByRunRemoved) + QStringLiteral("\r\n") + file;
  else if (made == TNewMainPlayFile::TEnd::Left)
    report += TwoBreaks + GetDlgText(Dlg::FileMadeByRunLeft) + QStringLiteral("\r\n") + file;
  // If no run carries an error, the report begins with the two breaks of the line about the file;
  // trimming takes them off.
  return report.trimmed();
}

}  // namespace

// Starts a write and brings its outcome back to the page. Control returns before the files are
// written, so whatever depends on success belongs in onEnd. That handler is called only while this
// page lives and still holds the same linking, so it may use both without testing them.
void TMT_Menu::runLinkingWrite(std::vector<TMatroskaWrite> writes, std::shared_ptr<TNewMainPlayFile> made,
                               std::function<void(bool done, const QString &failure)> onEnd) {
  TPropEditJob job;
  const bool hardLinks = writes.size() > 1 && !made;
  // The names are collected before the writes are moved into the job, as the end handler needs
  // them for its count and its reports.
  QStringList files;
  for (const TMatroskaWrite &write : writes) files << write.File;
  job.Writes = std::move(writes);
  // Every file of a hard linking is tried; the writes into a main play file build on each other.
  job.ContinueAfterFailure = hardLinks;
  job.Writer = GetCmpText(Cmp::MatroskaMenu);
  // A start after a kill names the linked files beside the one it finds cut off.
  if (hardLinks)
    job.RunNote = GetDlgText(Dlg::LinksOfFilesDisagree);
  // The linking may be replaced while the run goes: only the one it was made for hears of its end.
  const TMatroskaLinking *linking = m_linking.get();
  // The page and the window are captured as guarded pointers because either may be closed during
  // the run.
  StartMatroskaWrite(std::move(job), nullptr,
                     [page = QPointer<TMT_Menu>(this), window = m_window, linking, files, hardLinks, made,
                      onEnd = std::move(onEnd)](const TPropEditThread &run) {
                       const std::vector<TFileRun> runs = FileRunsOf(run);
                       // A run that stopped early may hold no error at all, so the count is
                       // compared too: 3 files with 2 runs, both without error, is not done.
                       const bool done = runs.size() == size_t(files.size()) &&
                                         std::all_of(runs.begin(), runs.end(), [](const TFileRun &each) {
                                           return each.errorCode == TMTX::ErrNone;
                                         });
                       std::optional<TNewMainPlayFile::TEnd> madeEnd;
                       // The new file is kept or removed even when the page is gone or shows
                       // another analysis, as it must not be left behind half written.
                       if (made && done)
                         made->Keep();
                       else if (made)
                         madeEnd = made->Remove();
                       const QString failure = done ? QString()
                                               : hardLinks
                                                   ? hardLinkingReport(files, runs)
                                                   : mainPlayFileReport(runs, files.value(0), madeEnd);
                       // When the linking was replaced, a failure is still shown on the window, as
                       // files on disk are concerned; a success then passes without a message.
                       const bool ours = page && page->m_linking.get() == linking;
                       if (ours)
                         page->m_linking->NewMainPlayFileEnded(done);
                       if (ours)
                         onEnd(done, failure);
                       else if (!done)
                         ShowLinkingResult(window, failure, true);
                     });
}

// Shows the details of the focused source file, or empties them without one. It runs on each focus
// change and after a model reset, and it also brings the bar buttons up to date, since most of
// them need a focused file.
void TMT_Menu::sourceFocusChanged() {
  if (!m_bound)
    return;
  const int index = FocusedSourceIndex();
  const TMKFileData *file = m_linking && !m_worker ? m_linking->GetFileData(index) : nullptr;
  m_ui->Mem_MT_MenuSourceDetails->setEnabled(file != nullptr);
  applyBarButtons();
  if (!file) {
    m_ui->Mem_MT_MenuSourceDetails->clear();
    return;
  }
  QStringList lines{QStringLiteral("SegmentUID: ") + file->SegmentUID};
  if (!mode(lmHard)) {
    lines << GetCmpText(Cmp::PlayingDuration) + QStringLiteral(": ") + file->Duration;
    if (file->VideoTimesKnown)
      lines << GetCmpText(Cmp::VideoStartTime) + QStringLiteral(": ") + file->VideoStart
            << GetCmpText(Cmp::VideoEndTime) + QStringLiteral(": ") + file->VideoEnd;
    const QString editions = FileEditionsText(index);
    if (!editions.isEmpty())
      lines << editions;
  }
  m_ui->Mem_MT_MenuSourceDetails->setPlainText(lines.join(u'\n'));
  // The automatic tasks offer the editions of the focused file, with the default as an extra first
  // row.
  if (mode(lmMediumMenu))
    fillFileEditionCombo(m_ui->CoB_MT_MenuMedMenuAutoTasksEdition, index, true);
}

// One line for each edition, in the order of EditionInfo. fillFileEditionCombo splits the text at
// the line breaks and uses the row as the edition's index, so an edition must stay on a single
// line.
QString TMT_Menu::FileEditionsText(int fileIndex) const {
  const TMKFileData *file = m_linking ? m_linking->GetFileData(fileIndex) : nullptr;
  if (!file)
    return {};
  QStringList lines;
  for (size_t i = 0; i < file->EditionInfo.size(); ++i) {
    const TEditionInfo &info = file->EditionInfo[i];
    QString line = info.Number + u'.' + GetCmpText(Cmp::EditionEntry) + QStringLiteral(": ") + info.Title +
                   QStringLiteral(" - ") + info.ChapterCount + u' ' + GetCmpText(Cmp::Chapters);
    if (int(i) == file->DefaultEdition)
      line += QStringLiteral(" (") + GetCmpText(Cmp::Default2) + u')';
    lines << line;
  }
  return lines.join(u'\n');
}

// Fills a list with a file's editions. For a file with two editions it has rows 0 and 1, equal to
// the edition index, or with the default in front rows 0 to 2, where the edition index is the row
// less 1.
void TMT_Menu::fillFileEditionCombo(QComboBox *combo, int fileIndex, bool withDefault) {
  // menuFocusChanged calls this with Updating on and selects a row afterwards, so the earlier
  // value is restored instead of false.
  const bool wasUpdating = Updating;
  Updating = true;
  combo->clear();
  if (withDefault)
    combo->addItem(GetCmpText(Cmp::DefaultEditionAutomatic));
  const QString text = FileEditionsText(fileIndex);
  if (!text.isEmpty())
    combo->addItems(text.split(u'\n'));
  combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
  Updating = wasUpdating;
}

// ---- Linking ------------------------------------------------------------------------------------

void TMT_Menu::HardLinkOptionChange() {
  NoteRoutine("TMT_Menu.HardLinkOptionChange");
  if (Updating || !m_linking)
    return;
  // The row is stored as the option, so the order of the six entries in recaption is part of the
  // setting's meaning.
  MenuSettings().HardLinkingOption = std::max(m_ui->CBE_MT_MenuHard_LinkOption->currentIndex(), 0);
}

void TMT_Menu::SetHardLinking() {
  NoteRoutine("TMT_Menu.SetHardLinking");
  setHardLinks(false);
}

void TMT_Menu::DeleteHardLinking() {
  NoteRoutine("TMT_Menu.DeleteHardLinking");
  setHardLinks(true);
}

// Sets or removes the links of all files in one run. No guard is passed, since the run changes
// existing files and has no new one to take back.
void TMT_Menu::setHardLinks(bool deleteLinks) {
  if (!m_linking || m_worker || !mode(lmHard) || Busy || RefuseWhileMatroskaSaveRuns())
    return;
  runLinkingWrite(m_linking->HardLinkWrites(deleteLinks), nullptr,
                  [this, deleteLinks](bool done, const QString &failure) {
                    if (!done)
                      ShowLinkingResult(m_window, failure, true);
                    else
                      ShowLinkingResult(m_window,
                                        GetDlgText(deleteLinks ? Dlg::MatroskaHardLinkingSuccessfullyRemoved
                                                               : Dlg::MatroskaHardLinkingSuccessfully),
                                        false);
                  });
}

void TMT_Menu::SimpleChaptersChange() {
  NoteRoutine("TMT_Menu.SimpleChaptersChange");
  if (Updating || Busy)
    return;
  MenuSettings().SimpleChapOption = std::max(m_ui->CBE_MT_MenuMedSimple_Chapters->currentIndex(), 0);
}

void TMT_Menu::CreateSimpleMediumLinking() {
  NoteRoutine("TMT_Menu.CreateSimpleMediumLinking");
  if (!m_linking || m_worker || !mode(lmMediumSimple) || Busy)
    return;
  // The question about replacing files comes before the linking is built, so a refusal leaves the
  // linking as it was.
  if (RefuseWhileMatroskaSaveRuns() || !AskReplaceForeignFiles(m_window, m_linking->ApplyWorkFiles()))
    return;
  if (!m_linking->BuildSimpleLinking())
    return showLinkingError();
  applyMainPlayFile(GetDlgText(Dlg::SimpleMatroskaMediumLinking));
}

void TMT_Menu::showLinkingError() {
  if (!m_linking->ErrorText.isEmpty())
    ShowLinkingResult(m_window, m_linking->ErrorText, true);
}

// The common end of simple medium linking and the menu: it turns what was built into writes and
// runs them. If they cannot be prepared, the error is shown and nothing is started. The results go
// to the editors only after the run has succeeded.
void TMT_Menu::applyMainPlayFile(const QString &doneText) {
  std::vector<TMatroskaWrite> writes;
  std::shared_ptr<TNewMainPlayFile> made;
  if (!m_linking->PrepareApplyWrites(writes, made))
    return showLinkingError();
  // A menu configuration that could not be written is reported with the run's outcome.
  const QString configError = m_linking->ErrorText;
  runLinkingWrite(std::move(writes), made, [this, doneText, configError](bool done, const QString &failure) {
    if (!done) {
      ShowLinkingResult(m_window, configError + failure, true);
      return;
    }
    ShowLinkingResult(m_window, doneText, false);
    LoadResultsIntoEditors();
  });
}

// Hands the written chapters and tags to the window's other editors, if the setting asks for it
// and the window has them. They get copies, so editing there does not change the linking.
void TMT_Menu::LoadResultsIntoEditors() {
  if (!MenuSettings().LoadChapTagsFiles || !m_linking || !m_linking->MainFile)
    return;
  const TMKFileData &main = *m_linking->MainFile;
  // The folder and the name are joined without a separator, so Folder has to end with one:
  // D:/Films/ and the name Main give D:/Films/Main_chapters.xml.
  const QString base = main.Name + u'_';
  if (TChapterSetHost *sets = chapterSets(); main.Chapters && sets)
    sets->OpenChapterSet(main.Chapters->Copy(), m_linking->Folder + base + QStringLiteral("chapters.xml"),
                         base + QStringLiteral("chapters.xml"));
  if (TTagSetHost *sets = tagSets(); main.Tags && sets)
    sets->OpenTagSet(main.Tags->Clone(), m_linking->Folder + base + QStringLiteral("tags.xml"),
                     base + QStringLiteral("tags.xml"));
}

// ---- Menu editor --------------------------------------------------------------------------------

void TMT_Menu::focusMenuNode(int edition, int entry) {
  const QModelIndex node =
      entry < 0 ? m_menuModel->EditionIndex(edition) : m_menuModel->EntryIndex(edition, entry);
  m_ui->VST_MT_MenuMedMenu->expandAll();
  m_ui->VST_MT_MenuMedMenu->setCurrentIndex(node);
}

void TMT_Menu::menuFocusChanged() {
  if (!m_bound)
    return;
  // Dropped before anything else, so that no handler called on the way meets a pointer to a
  // deleted edition or file.
  CurrentEdition = nullptr;
  CurrentEntry = nullptr;
  const QModelIndex current = m_linking ? m_ui->VST_MT_MenuMedMenu->currentIndex() : QModelIndex();
  TMenuEdition *edition = m_menuModel->EditionOf(current);
  TMenuFile *entry = m_menuModel->EntryOf(current);
  m_ui->SpB_MT_MenuMedMenu_Del->setEnabled(edition != nullptr);
  m_ui->SpB_MT_MenuMedMenu_Clear->setEnabled(edition != nullptr);
  m_ui->SpB_MT_MenuMedMenuSave->setEnabled(m_linking && !m_linking->MenuEditions.IsEmpty());
  // A focused file gives both an edition and an entry, so these controls open only on the
  // edition's own node, while deleting and adding a file work from either.
  const bool editionControls = edition && !entry;
  for (QWidget *widget : std::initializer_list<QWidget *>{
           m_ui->SpB_MT_MenuMedMenuEditionName_Edit, m_ui->SpB_MT_MenuMedMenuEditionDef,
           m_ui->Lbl_MT_MenuMedMenuEditionRepeat, m_ui->SpE_MT_MenuMedMenuEditionRepeat})
    widget->setEnabled(editionControls);
  for (QWidget *widget : std::initializer_list<QWidget *>{m_ui->SpB_MT_MenuMedMenuFileEditionAll,
                                                          m_ui->Lbl_MT_MenuMedMenuFileEdition,
                                                          m_ui->CoB_MT_MenuMedMenuFileEdition})
    widget->setEnabled(entry != nullptr);
  // Filling the list selects row 0 and the spin box gets a new value; without Updating,
  // FileEditionChange would write 0 over the entry's own edition before it is shown.
  Updating = true;
  CurrentEdition = edition;
  CurrentEntry = entry;
  if (entry) {
    fillFileEditionCombo(m_ui->CoB_MT_MenuMedMenuFileEdition, m_linking->IndexOfFile(entry->FileData), false);
    m_ui->CoB_MT_MenuMedMenuFileEdition->setCurrentIndex(entry->EditionIndex);
  } else {
    m_ui->CoB_MT_MenuMedMenuFileEdition->clear();
  }
  if (edition) {
    m_ui->SpE_MT_MenuMedMenuEditionRepeat->setValue(edition->RepeatCount);
    const bool isDefault = m_linking->MenuEditions.IndexOf(edition) == m_linking->DefaultEditionIndex;
    m_ui->SpB_MT_MenuMedMenuEditionDef->setIcon(WindowImage(kImL24, isDefault ? 21 : 36));
  }
  Updating = false;
}

// Makes a new edition from the focused source file, with the file's first edition. It is appended,
// so with 3 editions now present the focus goes to index 2.
void TMT_Menu::AddEdition() {
  const int source = FocusedSourceIndex();
  if (!m_linking || m_worker || !mode(lmMediumMenu) || source < 0)
    return;
  if (!m_linking->AddMenuEdition(source, 0))
    return;
  m_menuModel->Refresh();
  focusMenuNode(m_linking->MenuEditions.Count() - 1, -1);
}

void TMT_Menu::AddFileToEdition() {
  const int source = FocusedSourceIndex();
  if (!m_linking || m_worker || !mode(lmMediumMenu) || source < 0 || !CurrentEdition)
    return;
  // A reset of the model runs menuFocusChanged, which clears CurrentEdition; the local pointer and
  // the index taken before the refresh are still there to focus the new entry.
  TMenuEdition *edition = CurrentEdition;
  edition->AddFile(m_linking->GetFileData(source), 0);
  const int k = m_linking->MenuEditions.IndexOf(edition);
  m_menuModel->Refresh();
  focusMenuNode(k, edition->Count() - 1);
}

void TMT_Menu::EditionNameFavorites() {
  NoteRoutine("TMT_Menu.EditionNameFavorites");
  if (!m_bound)
    return;
  QLineEdit *edit = m_ui->LaE_MT_MenuMedMenuEditionName->edit();
  TAuxiliaryPanelsHost *panels = HostOf<TAuxiliaryPanelsHost>(m_window.data());
  // The panel is opened only if the field can take the text. The chosen text replaces the field's
  // content or is added to its end, as the favourites' append option says.
  if (edit->isEnabled() && panels && Favorites && panels->ShowFavorites(kFavoritesMenuEditionName)) {
    const QString picked = Favorites->ChosenText();
    if (!picked.isEmpty())
      edit->setText(Favorites->Append() ? edit->text() + picked : picked);
  }
  edit->setFocus();
}

void TMT_Menu::EditionNameChange() {
  NoteRoutine("TMT_Menu.EditionNameChange");
  if (Updating || !m_linking)
    return;
  // Kept in the linking for editions made later; those in the tree change only through
  // EditionNameEdit.
  m_linking->EditionName = m_ui->LaE_MT_MenuMedMenuEditionName->edit()->text();
}

void TMT_Menu::EditionNameEdit(bool load) {
  NoteRoutine("TMT_Menu.EditionNameEdit", load);
  if (!CurrentEdition)
    return;
  if (load) {
    // Setting the text is not marked with Updating, so EditionNameChange runs and the loaded name
    // also becomes the one kept for new editions.
    m_ui->LaE_MT_MenuMedMenuEditionName->edit()->setText(CurrentEdition->Name);
    return;
  }
  const QString text = m_ui->LaE_MT_MenuMedMenuEditionName->edit()->text();
  // An empty field does not wipe the name of an edition.
  if (text.isEmpty())
    return;
  CurrentEdition->Name = text;
  // The name was changed behind the model's back, so all edition rows are reported as changed,
  // over the four columns 0 to 3. This repaints them without a reset, which would lose the focus.
  emit m_menuModel->dataChanged(m_menuModel->index(0, 0), m_menuModel->index(m_menuModel->rowCount() - 1, 3));
}

void TMT_Menu::SetDefaultEdition() {
  NoteRoutine("TMT_Menu.SetDefaultEdition");
  if (!CurrentEdition || !m_linking)
    return;
  const int index = m_linking->MenuEditions.IndexOf(CurrentEdition);
  // An edition that is the default already needs no change, and one not found must not make the
  // index -1.
  if (index < 0 || index == m_linking->DefaultEditionIndex)
    return;
  m_linking->DefaultEditionIndex = index;
  m_ui->SpB_MT_MenuMedMenuEditionDef->setIcon(WindowImage(kImL24, 21));
  m_ui->VST_MT_MenuMedMenu->viewport()->update();
}

void TMT_Menu::EditionRepeatChange() {
  NoteRoutine("TMT_Menu.EditionRepeatChange");
  if (Updating || !CurrentEdition)
    return;
  const int value = m_ui->SpE_MT_MenuMedMenuEditionRepeat->value();
  // Both ends count as valid: 1 and 255 are stored, while 0 and 256 bring the warning and the
  // edition's last value back.
  if (value < 1 || value > 255) {
    // An edition repeated 0 times would have no chapters, and the save would fail.
    ShowStatus(m_window, m_options.ColorWarning,
               QStringLiteral("A menu edition is played at least once (1 to 255 times)."), true);
    Updating = true;
    m_ui->SpE_MT_MenuMedMenuEditionRepeat->setValue(CurrentEdition->RepeatCount);
    Updating = false;
    return;
  }
  CurrentEdition->RepeatCount = value;
}

void TMT_Menu::FileEditionChange() {
  NoteRoutine("TMT_Menu.FileEditionChange");
  if (Updating || !CurrentEntry)
    return;
  // This list has no extra default row, so the row is the edition index itself; an empty list
  // gives 0.
  CurrentEntry->EditionIndex = std::max(m_ui->CoB_MT_MenuMedMenuFileEdition->currentIndex(), 0);
  m_ui->VST_MT_MenuMedMenu->viewport()->update();
}

void TMT_Menu::FileEditionAll(bool all) {
  NoteRoutine("TMT_Menu.FileEditionAll", all);
  if (!CurrentEntry || !CurrentEdition)
    return;
  const int a = std::max(m_ui->CoB_MT_MenuMedMenuFileEdition->currentIndex(), 0);
  // The focused file itself already has the chosen edition. In a menu edition with 4 files and the
  // focus on index 1, the loop covers 2 and 3, or 0 to 3 when all are asked for.
  const int from = all ? 0 : CurrentEdition->IndexOf(CurrentEntry) + 1;
  for (int i = from; i < CurrentEdition->Count(); ++i) {
    TMenuFile *entry = (*CurrentEdition)[i];
    // Files without the chosen edition keep theirs: index 2 needs a file with at least 3 editions.
    // The first edition, index 0, is set without asking.
    if (a == 0 || (entry->FileData && entry->FileData->EditionCount() > a))
      entry->EditionIndex = a;
  }
  m_ui->VST_MT_MenuMedMenu->viewport()->update();
}

// Deletes the focused file from its edition, or the whole edition when its own node is focused. An
// edition keeps at least one file; deleting the last edition clears the menu instead.
void TMT_Menu::DeleteMenuElement() {
  NoteRoutine("TMT_Menu.DeleteMenuElement");
  if (!CurrentEdition || !m_linking)
    return;
  const int k = m_linking->MenuEditions.IndexOf(CurrentEdition);
  if (CurrentEntry) {
    if (CurrentEdition->Count() <= 1) {
      ShowStatus(m_window, m_options.ColorWarning, GetDlgText(Dlg::LastRemainingMatroskaFileNot), true);
      return;
    }
    const int m = CurrentEdition->IndexOf(CurrentEntry);
    TMenuEdition *edition = CurrentEdition;
    edition->Delete(m);
    m_menuModel->Refresh();
    // The focus goes to the file that moved up into the place, or to the new last one: after
    // deleting index 2 of 3 files it is min(2, 1), so 1.
    focusMenuNode(k, std::min(m, edition->Count() - 1));
    return;
  }
  if (m_linking->MenuEditions.Count() <= 1) {
    ClearMenu();
    return;
  }
  m_linking->DeleteMenuEdition(k);
  m_menuModel->Refresh();
  focusMenuNode(std::min(k, m_linking->MenuEditions.Count() - 1), -1);
}

void TMT_Menu::ClearMenu() {
  NoteRoutine("TMT_Menu.ClearMenu");
  if (!m_linking)
    return;
  m_linking->ClearMenu();
  m_menuModel->Refresh();
}

void TMT_Menu::AutoTasksChange() {
  NoteRoutine("TMT_Menu.AutoTasksChange");
  if (!m_bound)
    return;
  const int task = m_ui->CoB_MT_MenuMedMenuAutoTasks->currentIndex();
  // Task 2 uses all editions of each file, so it offers their order instead of the choice of one
  // edition. This runs during code changes too, as it only shows and hides controls.
  m_ui->Lbl_MT_MenuMedMenuAutoTasksEdition->setVisible(task != 2);
  m_ui->CoB_MT_MenuMedMenuAutoTasksEdition->setVisible(task != 2);
  m_ui->ChB_MT_MenuMedMenuAutoTasksEditionDESC->setVisible(task == 2);
}

// Adds menu editions by the chosen task, from the first source file or from the focused one.
void TMT_Menu::AutoTasksRun(bool allFiles) {
  NoteRoutine("TMT_Menu.AutoTasksRun", allFiles);
  if (!m_linking || m_worker || !mode(lmMediumMenu))
    return;
  int first = 0;
  if (!allFiles) {
    // Without a focused source file there is nothing to start from.
    first = FocusedSourceIndex();
    if (first < 0)
      return;
  }
  const int task = std::max(m_ui->CoB_MT_MenuMedMenuAutoTasks->currentIndex(), 0);
  // The list has the automatic default in row 0, so 1 is taken off: row 0 passes -1 and row 1
  // passes edition 0.
  const int added = m_linking->RunAutoTask(task, m_ui->CoB_MT_MenuMedMenuAutoTasksEdition->currentIndex() - 1,
                                           m_ui->ChB_MT_MenuMedMenuAutoTasksEditionDESC->isChecked(), first);
  m_menuModel->Refresh();
  if (added > 0)
    focusMenuNode(m_linking->MenuEditions.Count() - 1, -1);
}

// Builds the chapters and tags of the menu and writes them, in the same order as simple medium
// linking: first the questions, then the build, then the write.
void TMT_Menu::SaveMenu() {
  NoteRoutine("TMT_Menu.SaveMenu");
  if (!m_linking || m_worker || !mode(lmMediumMenu) || Busy)
    return;
  if (RefuseWhileMatroskaSaveRuns() || !AskReplaceForeignFiles(m_window, m_linking->ApplyWorkFiles()))
    return;
  if (!m_linking->BuildMenu())
    return showLinkingError();
  applyMainPlayFile(GetDlgText(Dlg::MatroskaMediumLinkingMenuSuccessfully));
}

void TMT_Menu::RestoreMenuTree() {
  if (!m_linking)
    return;
  m_menuModel->Refresh();
  // The file was read without finding a menu in it; the page stays open with an empty tree, and
  // new editions can be added.
  if (m_linking->MenuEditions.IsEmpty()) {
    ShowStatus(m_window, m_options.ColorOK, GetDlgText(Dlg::MatroskaMediumMenuStructure), true);
    return;
  }
  focusMenuNode(0, -1);
  ShowStatus(m_window, m_options.ColorOK, GetDlgText(Dlg::MatroskaMediumMenuStructureSuccessfully), true);
}

QString TMT_Menu::LinkingModeHelp() const {
  const Hlp texts[] = {Hlp::HardLinkingMatroskaFilesPlayed, Hlp::SimpleMediumLinkingSimilar,
                       Hlp::MediumLinkingMenuModeSeveral};
  // The texts stand in the order of the linking modes, and a combo without a current row (-1) gets
  // the text of the first.
  return GetHlpText(texts[std::clamp(m_ui->CBE_MT_MenuLinkingMode->currentIndex(), 0, 2)]);
}

}  // namespace quillon
