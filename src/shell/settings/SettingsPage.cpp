#include "shell/settings/SettingsPage.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageSettingsSheet.h"
#include "shell/settings/SettingsBindings.h"
#include "shell/settings/SettingsHotkeyLists.h"
#include "shell/settings/SettingsSheets.h"
#include "shell/settings/SettingsToolFoldersSheet.h"
#include "shell/stores/ShortcutDialog.h"
#include "shell/texts/Recaption.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/MainWindow.h"
#include "shell/window/WindowFrame.h"

#include <optional>

namespace quillon {

namespace {

// The page towards the kit: it takes the keys of its hotkey lists and is otherwise passive.
class TSettingsKeysPage final : public TEditorPage {
public:
  explicit TSettingsKeysPage(TFrm_uvo &window) : m_window(window) {}
  void ActivatePage() override {}
  bool HandlePageKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) override {
    if (!HandleSettingsKey(m_window, sender, key, shift))
      return false;
    key = 0;
    return true;
  }
  bool PageButtonEnabled(const TSpeedButton *) override { return true; }

private:
  TFrm_uvo &m_window;
};

// Drops that reach the window's load system while the page is shown (the page takes the drops on
// itself first).
class TSettingsDropTarget : public TFilesDropTarget {
public:
  explicit TSettingsDropTarget(TFrm_uvo &window) : m_window(window) {}
  void TakeDroppedFiles(const QStringList &fileNames) override {
    DetectToolFolder(m_window, fileNames, m_window.DropTarget.data());
  }

private:
  TFrm_uvo &m_window;
};

// The state of one window's page, kept by the window and served to it among its hosts; its key
// handler and drop target are the window's settings editor while it lives.
class TSettingsPageState final : public QObject {
public:
  explicit TSettingsPageState(TFrm_uvo &window)
      : QObject(&window),
        page(window),
        dropTarget(window),
        m_editors(window.Hosts().SharedEditors()),
        m_served(window.SharedHosts(), this) {
    m_editors->RegisterPage(aeSettings, &page);
    m_editors->RegisterRoles(aeSettings, {.FilesDrop = &dropTarget});
  }
  ~TSettingsPageState() override {
    if (m_editors->Page(aeSettings) == &page)
      m_editors->UnregisterPage(aeSettings);
    m_editors->UnregisterRoles(aeSettings, {.FilesDrop = &dropTarget});
  }
  TSettingsPageState(const TSettingsPageState &) = delete;
  TSettingsPageState &operator=(const TSettingsPageState &) = delete;

  TSettingsKeysPage page;
  TSettingsDropTarget dropTarget;
  bool filled = false;
  bool built = false;
  int previousEditor = aeNone;

private:
  std::shared_ptr<TEditorTable> m_editors;
  TServedHost<TSettingsPageState> m_served;  // last: withdrawn before the rest goes
};

// The state of the window's page; nullptr before the page object or the page was first used.
TSettingsPageState *findState(const TFrm_uvo *window) {
  return HostOf<TSettingsPageState>(window);
}

// A fresh state for the window's page, in place of the one it had.
TSettingsPageState &freshState(TFrm_uvo &window) {
  delete findState(&window);
  return *new TSettingsPageState(window);
}

// The state of the window's page, made at its first use.
TSettingsPageState &stateOf(TFrm_uvo &window) {
  TSettingsPageState *state = findState(&window);
  return state ? *state : freshState(window);
}

// Set while a page's controls are filled: every page's change handlers store nothing.
bool quietHandlers = false;

// One node of the navigation tree: its level, caption, sheet and picture (ImL_16).
struct TSettingsTreeNode {
  int level;
  Cmp caption;
  TControlRef<TTabSheet> TSettingsPageControls::*sheet;
  int icon;
};

using Page = TSettingsPageControls;
constexpr TSettingsTreeNode SettingsTree[] = {
    {0, Cmp::QuillonGui, &Page::TaS_Set_GUI, 83},
    {1, Cmp::XBars, &Page::TaS_Set_GUI_XBars, 72},
    {1, Cmp::OftenUsed, &Page::TaS_Set_GUI_OftenSelections, 43},
    {1, Cmp::Hotkeys, &Page::TaS_Set_GUI_Hotkeys, 85},
    {0, Cmp::ChapterEditors, &Page::TaS_Set_ChapEdits, 55},
    {1, Cmp::Matroska, &Page::TaS_Set_ChapMatroska, 0},
    {1, Cmp::OggOgm, &Page::TaS_Set_ChapOGG, 1},
    {1, Cmp::MultiAVCHD, &Page::TaS_Set_ChapAVCHD, 2},
    {0, Cmp::ChapterDatabase, &Page::TaS_Set_Database, 56},
    {0, Cmp::Disc2mkv, &Page::TaS_Set_Disc2mkv, 78},
    {0, Cmp::MatroskaTools, &Page::TaS_Set_MkT_Tags, 0},
    {1, Cmp::Tags, &Page::TaS_Set_MkT_Tags, 53},
    {1, Cmp::Menu, &Page::TaS_Set_MkT_Menu, 54},
    {1, Cmp::MultiMkv, &Page::TaS_Set_MkT_MultiMKV, 118},
    {0, Cmp::ExternalPrograms, &Page::TaS_Set_ExternTools, 76},
};

constexpr int CaptionRole = Qt::UserRole + 1;
constexpr int SheetRole = Qt::UserRole + 2;

// The page's controls on the window; the page is built first when it was not.
const TSettingsPageControls &ui(TFrm_uvo &window) {
  return SettingsPageControls<TSettingsPageControls>(window);
}

QTreeView *settingsTree(TFrm_uvo &window) {
  return ui(window).VST_Settings;
}

// The tree's model, nullptr until the page is wired.
QStandardItemModel *treeModel(TFrm_uvo &window) {
  return qobject_cast<QStandardItemModel *>(settingsTree(window)->model());
}

void showNodeSheet(TFrm_uvo &window, const QModelIndex &index) {
  TPageStack *pages = ui(window).PgC_Settings;
  if (!index.isValid())
    return;
  const int page = index.data(SheetRole).toInt();
  if (page >= 0 && page < pages->count())
    pages->setCurrentIndex(page);
}

// The node of a caption on a level, found by walking the tree from its first root.
QModelIndex findNode(TFrm_uvo &window, Cmp caption, int level) {
  const int captionId = int(caption);
  QStandardItemModel *model = treeModel(window);
  if (!model)
    return {};
  for (int root = 0; root < model->rowCount(); ++root) {
    QStandardItem *top = model->item(root);
    if (level == 0 && top->data(CaptionRole).toInt() == captionId)
      return top->index();
    for (int child = 0; level == 1 && child < top->rowCount(); ++child) {
      if (top->child(child)->data(CaptionRole).toInt() == captionId)
        return top->child(child)->index();
    }
  }
  return {};
}

QModelIndex sheetTarget(TFrm_uvo &window, TSettingsTarget sheet, int previousEditor) {
  if (sheet == TSettingsTarget::OutsidePrograms)
    return findNode(window, Cmp::ExternalPrograms, 0);
  if (sheet != TSettingsTarget::OfPreviousEditor)
    return {};
  switch (previousEditor) {
    case aeMatroska:
      return findNode(window, Cmp::Matroska, 1);
    case aeOGG:
      return findNode(window, Cmp::OggOgm, 1);
    case aeAVCHD:
      return findNode(window, Cmp::MultiAVCHD, 1);
    case aeConverter:
      return findNode(window, Cmp::ChapterEditors, 0);
    case aeDatabase:
      return findNode(window, Cmp::ChapterDatabase, 0);
    case aeMTTags:
      return findNode(window, Cmp::Tags, 1);
    default:
      return {};
  }
}

bool linkActive() {
  const TSingleInstanceLinkHooks &hooks = SingleInstanceLinkHooks();
  if (hooks.active)
    return hooks.active();
  return QFile::exists(UniqueInstanceMarkerFile());
}

void wirePage(TFrm_uvo &window) {
  TFrm_uvo *on = &window;  // the page's controls go with their window
  TSpeedButton *back = ui(window).SpB_uvo_Settings_BacktoEditor;
  QObject::connect(back, &QToolButton::clicked, back, [on] { BackToEditor(*on); });
  QTreeView *tree = settingsTree(window);
  auto *model = new QStandardItemModel(tree);
  tree->setModel(model);
  QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, tree,
                   [on](const QModelIndex &current) { showNodeSheet(*on, current); });
  QCheckBox *unique = ui(window).ChB_Set_GUI_GeneralUnique;
  QObject::connect(unique, &QCheckBox::toggled, unique, [unique, on](bool checked) {
    if (SettingsUpdating(on))
      return;
    QString errorText;
    if (!SetUniqueInstance(checked, errorText)) {
      ShowErrorText(unique, errorText);
      TSettingsUpdatingScope updating;
      unique->setChecked(linkActive());
    }
  });
  WireHotkeyLists(window);
  WireToolFolders(window);
  WireBoundControls(window);
}

// The page as the kit and the other pages of one window reach it, for the window's life.
class TSettingsPageOpener final : public QObject, public TSettingsPageHost {
public:
  explicit TSettingsPageOpener(TFrm_uvo &window)
      : QObject(&window), m_window(window), m_served(window.SharedHosts(), this) {}
  void ShowSettingsPage() override { quillon::ShowSettingsPage(m_window); }
  void ShowSettingsSheet(TSettingsTarget sheet) override { quillon::ShowSettingsSheet(m_window, sheet); }

private:
  TFrm_uvo &m_window;
  TServedHost<TSettingsPageHost> m_served;
};

}  // namespace

// ---- Filling flag

bool SettingsUpdating(const TFrm_uvo *window) {
  const TSettingsPageState *state = findState(window);
  return quietHandlers || !state || !state->filled;
}

TSettingsUpdatingScope::TSettingsUpdatingScope() : m_previous(quietHandlers) {
  quietHandlers = true;
}

TSettingsUpdatingScope::~TSettingsUpdatingScope() {
  quietHandlers = m_previous;
}

// ---- The page object

void CreateSettings(TFrm_uvo &window) {
  // A page object made again for the window starts the page's state afresh.
  TSettingsPageState &state = freshState(window);
  new TSettingsPageOpener(window);
  // The hotkey lists ask the program's capture dialog through the dialog service.
  ShortcutCaptureRoutine() = [](const QString &command) -> std::optional<TCapturedKey> {
    TFrm_Shortcut &dialog = ShortcutDialog();
    dialog.SetCommand(command);
    if (!dialog.Execute())
      return std::nullopt;
    return TCapturedKey{dialog.Key,
                        dialog.ShiftState & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)};
  };
  // The page's controls are built on its first showing; they are wired and captioned then.
  TFrm_uvo *on = &window;
  window.WhenPageBuilt(SettingsPageKey, &state, [on](bool later) {
    wirePage(*on);
    if (later)
      RecaptionSettingsPage();
  });
}

bool SettingsPageBuilt(const TFrm_uvo &window) {
  const TSettingsPageState *state = findState(&window);
  return state && state->built;
}

int SettingsPreviousEditor(const TFrm_uvo &window) {
  const TSettingsPageState *state = findState(&window);
  return state ? state->previousEditor : aeNone;
}

namespace {

// Shows the page, first selecting the sheet of a request (see sheetTarget) when there is one: the
// page appears with that sheet, so the control under the pointer, which shows its help as the
// page appears, belongs to the sheet on screen.
void openPage(TFrm_uvo &window, std::optional<TSettingsTarget> sheet) {
  window.BuildPage(SettingsPageKey);
  TSettingsPageState &state = stateOf(window);
  state.previousEditor = ActiveEditorOf(&window);
  SetActiveEditor(&window, aeSettings);
  if (!state.built) {
    FillSettingsControls(window);
    BuildSettingsTree(window);
    SetSettingsImages();
  }
  ShowBackButtonImage(window);
  QTreeView *tree = settingsTree(window);
  if (sheet) {
    const QModelIndex target = sheetTarget(window, *sheet, state.previousEditor);
    if (target.isValid() && target != tree->currentIndex())
      tree->setCurrentIndex(target);
  }
  window.PageControls<TWindowFrame>().PgC_uvo->setCurrentWidget(ui(window).TaS_uvo_Settings);
  SideBarClearSelection(&window);
  tree->setFocus();
}

// Runs `recaption` for every window whose page was first shown.
template <class Routine>
void forEachShownPage(Routine recaption) {
  for (TFrm_uvo *window : MainWindows()) {
    if (SettingsPageBuilt(*window))
      recaption(*window);
  }
}

}  // namespace

void ShowSettingsPage(TFrm_uvo &window) {
  if (ActiveEditorOf(&window) == aeSettings) {
    BackToEditor(window);
    return;
  }
  openPage(window, std::nullopt);
}

void ShowSettingsSheet(TFrm_uvo &window, TSettingsTarget sheet) {
  // A request for a sheet while the page is shown selects the sheet; it never leaves the page.
  if (ActiveEditorOf(&window) != aeSettings) {
    openPage(window, sheet);
    return;
  }
  QTreeView *tree = settingsTree(window);
  const QModelIndex target = sheetTarget(window, sheet, SettingsPreviousEditor(window));
  if (!target.isValid() || target == tree->currentIndex())
    return;
  tree->setCurrentIndex(target);
  tree->setFocus();
}

void BackToEditor(TFrm_uvo &window) {
  TPageGroup group = TPageGroup::Chapters;
  switch (SettingsPreviousEditor(window)) {
    case aeMatroska:
    case aeOGG:
    case aeAVCHD:
    case aeConverter:
      group = TPageGroup::Chapters;
      break;
    case aeDatabase:
      group = TPageGroup::Database;
      break;
    case aeBD2mkv:
    case aeDVD2mkv:
      group = TPageGroup::Discs;
      break;
    case aeMTMenu:
    case aeMTTags:
    case aeMTMultiMKV:
      group = TPageGroup::MatroskaTools;
      break;
    default:
      return;
  }
  SideBarSelectGroup(&window, group);
}

void FillSettingsControls(TFrm_uvo &window) {
  {
    TSettingsUpdatingScope updating;
    FillLanguageSettingsControls(&window);
    ui(window).ChB_Set_GUI_GeneralUnique->setChecked(linkActive());
    FillBoundControls(window);
    FillToolFolders(window);
    BuildHotkeyList(window, true);
  }
  stateOf(window).filled = true;
}

void FillSettingsControlsOnce(TFrm_uvo &window) {
  // A window without the page object has no handlers to store what its controls show.
  if (const TSettingsPageState *state = findState(&window); state && !state->filled)
    FillSettingsControls(window);
}

void BuildSettingsTree(TFrm_uvo &window) {
  QTreeView *tree = settingsTree(window);
  QStandardItemModel *model = treeModel(window);
  TPageStack *pages = ui(window).PgC_Settings;
  if (!model)
    return;
  tree->setUpdatesEnabled(false);
  model->clear();
  QStandardItem *root = nullptr;
  for (const TSettingsTreeNode &node : SettingsTree) {
    auto *item = new QStandardItem(WindowImage(kImL16, node.icon), GetCmpText(node.caption));
    item->setEditable(false);
    item->setData(int(node.caption), CaptionRole);
    item->setData(pages->indexOf(ui(window).*node.sheet), SheetRole);
    if (node.level == 0 || !root) {
      model->appendRow(item);
      root = item;
    } else {
      root->appendRow(item);
    }
  }
  tree->setHeaderHidden(true);
  tree->expandAll();
  tree->setUpdatesEnabled(true);
  const QModelIndex first = model->index(0, 0);
  tree->setCurrentIndex(first);
  showNodeSheet(window, first);
  tree->setFocus();
  stateOf(window).built = true;
}

void SetSettingsImages() {
  ShortcutDialog().setWindowIcon(WindowImage(kImL16, 85));
}

void ShowBackButtonImage(TFrm_uvo &window) {
  TSpeedButton *back = ui(window).SpB_uvo_Settings_BacktoEditor;
  static const std::pair<int, int> images[] = {{1, 2},  {2, 3},  {3, 4},  {4, 5},  {5, 36},
                                               {6, 61}, {7, 37}, {8, 63}, {9, 35}, {10, 68}};
  int image = 0;
  for (const auto &[editor, index] : images) {
    if (editor == SettingsPreviousEditor(window))
      image = index;
  }
  back->setIcon(WindowImage(kImL32, image));
}

void RebuildSettingsHotkeyList() {
  forEachShownPage([](TFrm_uvo &window) { BuildHotkeyList(window, false); });
}

void RecaptionSettingsTree() {
  forEachShownPage([](TFrm_uvo &window) {
    QStandardItemModel *model = treeModel(window);
    if (!model)
      return;
    for (int root = 0; root < model->rowCount(); ++root) {
      QStandardItem *top = model->item(root);
      top->setText(GetCmpText(Cmp(top->data(CaptionRole).toInt())));
      for (int child = 0; child < top->rowCount(); ++child)
        top->child(child)->setText(GetCmpText(Cmp(top->child(child)->data(CaptionRole).toInt())));
    }
  });
}

// ---- Single instance

bool SetUniqueInstance(bool on, QString &errorText) {
  const QString marker = UniqueInstanceMarkerFile();
  TSingleInstanceLinkHooks &hooks = SingleInstanceLinkHooks();
  if (on) {
    QFile file(marker);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      errorText = QStringLiteral("\"%1\" could not be created: %2").arg(marker, file.errorString());
      return false;
    }
    file.close();
    if (hooks.start)
      hooks.start();
    return true;
  }
  if (QFile::exists(marker) && !QFile::remove(marker)) {
    errorText = QStringLiteral("\"%1\" could not be deleted.").arg(marker);
    return false;
  }
  if (hooks.stop)
    hooks.stop();
  return true;
}

TSingleInstanceLinkHooks &SingleInstanceLinkHooks() {
  static TSingleInstanceLinkHooks hooks;
  return hooks;
}

}  // namespace quillon
