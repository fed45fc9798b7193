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
  void ActivatePage() override {}
  bool HandlePageKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) override {
    if (!HandleSettingsKey(sender, key, shift))
      return false;
    key = 0;
    return true;
  }
  bool PageButtonEnabled(const TSpeedButton *) override { return true; }
};

// Drops that reach the window's load system while the page is shown (the page takes the drops on
// itself first).
class TSettingsDropTarget : public TFilesDropTarget {
public:
  void TakeDroppedFiles(const QStringList &fileNames) override {
    DetectToolFolder(fileNames, MainWindow ? MainWindow->DropTarget.data() : nullptr);
  }
};

struct TSettingsPageState {
  TSettingsKeysPage page;
  TSettingsDropTarget dropTarget;
  bool updating = true;
  bool filled = false;
  bool built = false;
  int previousEditor = aeNone;
};

TSettingsPageState &pageState() {
  static TSettingsPageState state;
  return state;
}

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

// The page's controls on the main window (the callers check that there is one); the page is
// built first when it was not.
const TSettingsPageControls &ui() {
  return SettingsPageControls<TSettingsPageControls>(*MainWindow);
}

QTreeView *settingsTree() {
  return ui().VST_Settings;
}

// The tree's model, nullptr until the page is wired.
QStandardItemModel *treeModel() {
  return qobject_cast<QStandardItemModel *>(settingsTree()->model());
}

void showNodeSheet(const QModelIndex &index) {
  TPageStack *pages = ui().PgC_Settings;
  if (!index.isValid())
    return;
  const int page = index.data(SheetRole).toInt();
  if (page >= 0 && page < pages->count())
    pages->setCurrentIndex(page);
}

// The node of a caption on a level, found by walking the tree from its first root.
QModelIndex findNode(Cmp caption, int level) {
  const int captionId = int(caption);
  QStandardItemModel *model = treeModel();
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

QModelIndex sheetTarget(TSettingsTarget sheet, int previousEditor) {
  if (sheet == TSettingsTarget::OutsidePrograms)
    return findNode(Cmp::ExternalPrograms, 0);
  if (sheet != TSettingsTarget::OfPreviousEditor)
    return {};
  switch (previousEditor) {
    case aeMatroska:
      return findNode(Cmp::Matroska, 1);
    case aeOGG:
      return findNode(Cmp::OggOgm, 1);
    case aeAVCHD:
      return findNode(Cmp::MultiAVCHD, 1);
    case aeConverter:
      return findNode(Cmp::ChapterEditors, 0);
    case aeDatabase:
      return findNode(Cmp::ChapterDatabase, 0);
    case aeMTTags:
      return findNode(Cmp::Tags, 1);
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

void wirePage() {
  TSpeedButton *back = ui().SpB_uvo_Settings_BacktoEditor;
  QObject::connect(back, &QToolButton::clicked, back, [] { BackToEditor(); });
  QTreeView *tree = settingsTree();
  auto *model = new QStandardItemModel(tree);
  tree->setModel(model);
  QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, tree,
                   [](const QModelIndex &current) { showNodeSheet(current); });
  QCheckBox *unique = ui().ChB_Set_GUI_GeneralUnique;
  QObject::connect(unique, &QCheckBox::toggled, unique, [unique](bool on) {
    if (SettingsUpdating())
      return;
    QString errorText;
    if (!SetUniqueInstance(on, errorText)) {
      ShowErrorText(unique, errorText);
      TSettingsUpdatingScope updating;
      unique->setChecked(linkActive());
    }
  });
  WireHotkeyLists();
  WireToolFolders();
  WireBoundControls();
}

}  // namespace

// ---- Filling flag

bool SettingsUpdating() {
  return pageState().updating;
}

void SetSettingsUpdating(bool updating) {
  pageState().updating = updating;
}

// ---- The page object

namespace {

// The page as the kit and the other pages of one window reach it, for the window's life.
class TSettingsPageOpener final : public QObject, public TSettingsPageHost {
public:
  explicit TSettingsPageOpener(TFrm_uvo &window) : QObject(&window), m_served(window.SharedHosts(), this) {}
  void ShowSettingsPage() override { quillon::ShowSettingsPage(); }
  void ShowSettingsSheet(TSettingsTarget sheet) override { quillon::ShowSettingsSheet(sheet); }

private:
  TServedHost<TSettingsPageHost> m_served;
};

}  // namespace

void CreateSettings(TFrm_uvo &window) {
  pageState() = TSettingsPageState{};
  new TSettingsPageOpener(window);
  TEditorTable &editors = window.Hosts().Editors();
  editors.RegisterPage(aeSettings, &pageState().page);
  editors.RegisterRoles(aeSettings, {.FilesDrop = &pageState().dropTarget});
  // The hotkey lists ask the program's capture dialog through the dialog service.
  ShortcutCaptureRoutine() = [](const QString &command) -> std::optional<TCapturedKey> {
    TFrm_Shortcut &dialog = ShortcutDialog();
    dialog.SetCommand(command);
    if (!dialog.Execute())
      return std::nullopt;
    return TCapturedKey{dialog.Key,
                        dialog.ShiftState & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)};
  };
  if (!MainWindow)
    return;
  // The page's controls are built on its first showing; they are wired and captioned then.
  static QMetaObject::Connection built;
  QObject::disconnect(built);
  built = MainWindow->WhenPageBuilt(SettingsPageKey, MainWindow, [](bool later) {
    wirePage();
    if (later)
      RecaptionSettingsPage();
  });
}

bool SettingsPageBuilt() {
  return pageState().built;
}

int SettingsPreviousEditor() {
  return pageState().previousEditor;
}

namespace {

// Shows the page, first selecting the sheet of a request (see sheetTarget) when there is one: the
// page appears with that sheet, so the control under the pointer, which shows its help as the
// page appears, belongs to the sheet on screen.
void openPage(std::optional<TSettingsTarget> sheet) {
  MainWindow->BuildPage(SettingsPageKey);
  pageState().previousEditor = ActiveEditorOf(MainWindow);
  SetActiveEditor(MainWindow, aeSettings);
  if (!pageState().built) {
    FillSettingsControls();
    BuildSettingsTree();
    SetSettingsImages();
  }
  ShowBackButtonImage();
  QTreeView *tree = settingsTree();
  if (sheet) {
    const QModelIndex target = sheetTarget(*sheet, pageState().previousEditor);
    if (target.isValid() && target != tree->currentIndex())
      tree->setCurrentIndex(target);
  }
  MainWindow->PageControls<TWindowFrame>().PgC_uvo->setCurrentWidget(ui().TaS_uvo_Settings);
  SideBarClearSelection(MainWindow);
  tree->setFocus();
}

}  // namespace

void ShowSettingsPage() {
  if (!MainWindow)
    return;
  if (ActiveEditorOf(MainWindow) == aeSettings) {
    BackToEditor();
    return;
  }
  openPage(std::nullopt);
}

void ShowSettingsSheet(TSettingsTarget sheet) {
  if (!MainWindow)
    return;
  // A request for a sheet while the page is shown selects the sheet; it never leaves the page.
  if (ActiveEditorOf(MainWindow) != aeSettings) {
    openPage(sheet);
    return;
  }
  QTreeView *tree = settingsTree();
  const QModelIndex target = sheetTarget(sheet, pageState().previousEditor);
  if (!target.isValid() || target == tree->currentIndex())
    return;
  tree->setCurrentIndex(target);
  tree->setFocus();
}

void BackToEditor() {
  TPageGroup group = TPageGroup::Chapters;
  switch (pageState().previousEditor) {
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
  SideBarSelectGroup(MainWindow, group);
}

void FillSettingsControls() {
  SetSettingsUpdating(true);
  if (MainWindow) {
    FillLanguageSettingsControls(MainWindow);
    ui().ChB_Set_GUI_GeneralUnique->setChecked(linkActive());
    FillBoundControls();
    FillToolFolders();
    BuildHotkeyList(true);
    pageState().filled = true;
  }
  SetSettingsUpdating(false);
}

void FillSettingsControlsOnce() {
  if (!pageState().filled)
    FillSettingsControls();
}

void BuildSettingsTree() {
  if (!MainWindow)
    return;
  QTreeView *tree = settingsTree();
  QStandardItemModel *model = treeModel();
  TPageStack *pages = ui().PgC_Settings;
  if (!model)
    return;
  tree->setUpdatesEnabled(false);
  model->clear();
  QStandardItem *root = nullptr;
  for (const TSettingsTreeNode &node : SettingsTree) {
    auto *item = new QStandardItem(WindowImage(kImL16, node.icon), GetCmpText(node.caption));
    item->setEditable(false);
    item->setData(int(node.caption), CaptionRole);
    item->setData(pages->indexOf(ui().*node.sheet), SheetRole);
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
  showNodeSheet(first);
  tree->setFocus();
  pageState().built = true;
}

void SetSettingsImages() {
  ShortcutDialog().setWindowIcon(WindowImage(kImL16, 85));
}

void ShowBackButtonImage() {
  if (!MainWindow)
    return;
  TSpeedButton *back = ui().SpB_uvo_Settings_BacktoEditor;
  static const std::pair<int, int> images[] = {{1, 2},  {2, 3},  {3, 4},  {4, 5},  {5, 36},
                                               {6, 61}, {7, 37}, {8, 63}, {9, 35}, {10, 68}};
  int image = 0;
  for (const auto &[editor, index] : images) {
    if (editor == pageState().previousEditor)
      image = index;
  }
  back->setIcon(WindowImage(kImL32, image));
}

void RebuildSettingsHotkeyList() {
  if (pageState().built)
    BuildHotkeyList(false);
}

void RecaptionSettingsTree() {
  if (!MainWindow || !pageState().built)
    return;
  QStandardItemModel *model = treeModel();
  if (!model)
    return;
  for (int root = 0; root < model->rowCount(); ++root) {
    QStandardItem *top = model->item(root);
    top->setText(GetCmpText(Cmp(top->data(CaptionRole).toInt())));
    for (int child = 0; child < top->rowCount(); ++child)
      top->child(child)->setText(GetCmpText(Cmp(top->child(child)->data(CaptionRole).toInt())));
  }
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
