// The tags editor object: its tabs, the trees' columns and menus, and the routine slots the
// shell calls. The edit panels are in TagsEditPanels.cpp, loading and saving in
// TagsLoadSave.cpp.
#include "mkvtools/tags/TagsEditor.h"

#include "editors/matroska/MatroskaEditor.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsColumns.h"
#include "mkvtools/tags/TagsProfilesPanel.h"
#include "mkvtools/tags/TagsSettings.h"
#include "model/chapters/SimpleChapters.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/RoutineTrace.h"
#include "shell/app/StatusDialogs.h"
#include "shell/texts/Recaption.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace quillon {

TMT_Tags *MT_Tags = nullptr;

namespace {

// Resizes of the tabs' page control re-fit the TagString column.
class TPageResizeWatch : public QObject {
public:
  TPageResizeWatch(QObject *parent, std::function<void()> resized)
      : QObject(parent), m_resized(std::move(resized)) {}

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Resize)
      m_resized();
    return false;
  }

private:
  std::function<void()> m_resized;
};

// A released mouse button over a label: 0 left, 1 right, 2 any other.
class TMouseUpWatch : public QObject {
public:
  TMouseUpWatch(QObject *parent, std::function<void(int)> released)
      : QObject(parent), m_released(std::move(released)) {}

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
      m_released(button == Qt::LeftButton ? 0 : button == Qt::RightButton ? 1 : 2);
    }
    return false;
  }

private:
  std::function<void(int)> m_released;
};

const char *const kHeaderFixItems[] = {
    "Mit_MT_Tags_VSTHeader_ColFixDefault", "Mit_MT_Tags_VSTHeader_ColFixXMLElement",
    "Mit_MT_Tags_VSTHeader_ColFixTagName", "Mit_MT_Tags_VSTHeader_ColFixTagString"};

}  // namespace

// ---- Construction

TMT_Tags::TMT_Tags(TFrm_uvo *window) : m_window(window) {
  MT_Tags = this;
  NormalizeTagsColumns(TagsSettings());
  TagsMainColumn = TagsMainColumnOf(TagsSettings());
  TTagsTreeModel::IconSource() = [](int kind) { return TagsKindIcon(kind); };
  findComponents();
  wireComponents();
  buildMenus();
  HidePanels();
  FillRoutineSlots(true);
}

TMT_Tags::~TMT_Tags() {
  FillRoutineSlots(false);
  TagsTabs.clear();
  if (MT_Tags == this)
    MT_Tags = nullptr;
}

void CreateTagsEditor() {
  if (!MainWindow || MT_Tags)
    return;
  auto *editor = new TMT_Tags(MainWindow);
  editor->setParent(MainWindow);
}

void TMT_Tags::findComponents() {
  if (!m_window)
    return;
  m_pages = m_window->comp<TPageControl>(QStringLiteral("PgC_MT_Edit_Tags"));
  m_treeMenu = m_window->findChild<QMenu *>(QStringLiteral("PoM_MT_Tags_VST"));
  m_headerMenu = m_window->findChild<QMenu *>(QStringLiteral("PoM_MT_Tags_VSTHeader"));
  m_editSheet = m_window->comp<QWidget>(QStringLiteral("TaS_MT_Edit_MkTags"));
  m_consolidationPanel = m_window->comp<TPanel>(QStringLiteral("Pan_MT_Edit_Tags"));
  m_targetsPanel = m_window->comp<TPanel>(QStringLiteral("Pan_MT_Edit_TagTarget"));
  m_simpleTagPanel = m_window->comp<TPanel>(QStringLiteral("Pan_MT_Edit_TagSimpleTag"));
  m_targetTypeValue = m_window->comp<QComboBox>(QStringLiteral("CoB_MT_Edit_TagTargetTypeValue"));
  m_targetType = m_window->comp<QComboBox>(QStringLiteral("CBE_MT_Edit_TagTargetType"));
  m_uidType = m_window->comp<QComboBox>(QStringLiteral("CBE_MT_Edit_TagTargetUIDType"));
  m_uidEdit = m_window->comp<TLabeledEdit>(QStringLiteral("LaE_MT_Edit_TagTargetUID"));
  m_uidList = m_window->comp<QTreeWidget>(QStringLiteral("LiV_MT_Edit_TagTargetUIDs"));
  m_name = m_window->comp<QComboBox>(QStringLiteral("CoB_MT_Edit_TagSimpleTag_Name"));
  m_string = m_window->comp<QRadioButton>(QStringLiteral("RaB_MT_Edit_TagSimpleTag_String"));
  m_binary = m_window->comp<QRadioButton>(QStringLiteral("RaB_MT_Edit_TagSimpleTag_Binary"));
  m_value = m_window->comp<TLabeledEdit>(QStringLiteral("LaE_MT_Edit_TagSimpleTag_StringBinary"));
  m_defaultLanguage = m_window->comp<QCheckBox>(QStringLiteral("ChB_MT_Edit_TagSimpleTag_LngDef"));
  m_language = m_window->comp<QComboBox>(QStringLiteral("CBE_MT_Edit_TagSimpleTag_LngIETF"));
  m_languageLabel = m_window->comp<QWidget>(QStringLiteral("Lbl_MT_Edit_TagSimpleTag_Lng"));
  m_nameFavs = m_window->comp<TSpeedButton>(QStringLiteral("SpB_MT_Edit_TagSimpleTag_NameFavs"));
  m_valueFavs = m_window->comp<TSpeedButton>(QStringLiteral("SpB_MT_Edit_TagSimpleTag_StringBinaryFavs"));
  m_uidAdd = m_window->comp<TSpeedButton>(QStringLiteral("SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add"));
  m_uidEditButton = m_window->comp<TSpeedButton>(QStringLiteral("SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit"));
  m_uidDelete = m_window->comp<TSpeedButton>(QStringLiteral("SpB_Pan_MT_Edit_TagTargetUIDsXBar_Del"));
  m_uidClear = m_window->comp<TSpeedButton>(QStringLiteral("SpB_Pan_MT_Edit_TagTargetUIDsXBar_Clear"));
  m_targetsRange = m_window->comp<QComboBox>(QStringLiteral("CBE_MT_Edit_TagTargets_ActRngOptions"));
  m_simpleTagRange = m_window->comp<QComboBox>(QStringLiteral("CBE_MT_Edit_TagSimpleTag_ActRngOptions"));
  m_targetsCount = m_window->comp<QSpinBox>(QStringLiteral("SpE_MT_Edit_TagTargets_RangeCountFix"));
  m_simpleTagCount = m_window->comp<QSpinBox>(QStringLiteral("SpE_MT_Edit_TagSimpleTag_RangeCountFix"));
  m_consolidateMax = m_window->comp<QSpinBox>(QStringLiteral("SpE_MT_Edit_Tags_TagCountMax"));
}

void TMT_Tags::FillRoutineSlots(bool fill) {
  TEditorRoutines &r = EditorRoutines(aeMTTags);
  TLoadSystemRoutines &load = LoadSystemRoutines();
  if (!fill) {
    MatroskaHooks().openTagsTab = nullptr;
    r = TEditorRoutines{};
    load.LoadTagsFile = nullptr;
    load.LoadTagsFiles = nullptr;
    load.LoadTagsFromMatroska = nullptr;
    load.LoadTagsXML = nullptr;
    load.OpenFiles = m_openFiles;
    load.OpenDiscFolder = m_openFolder;
    return;
  }
  r.ActivateEditor = [this] { ShowTagsTool(); };
  r.CurrentTab = [this] { return CurrentTab() ? CurrentTab()->PageIndex() : -1; };
  r.TabHasChapters = [this] { return CurrentTab() && CurrentTab()->HasNodes(); };
  r.NewTab = [this](bool) { NewTagsTab(true); };
  r.ClearTab = [this] { ClearTagsTab(); };
  r.DuplicateTab = [this] { DuplicateTagsTab(); };
  r.CloseTab = [this](int index, int count) { CloseTagsTab(index, count); };
  r.CloseTabs = [this](bool rightOnly, bool all) { CloseTagsTabs(rightOnly, all); };
  r.MoveTab = [this](int from, int to) { MoveTagsTab(from, to); };
  r.TabChange = [this](int index) { TabSheetShow(index); };
  r.StoreTabFocus = [this](int index) { TagsPageChanging(index); };
  r.OpenTagSet = [this](std::shared_ptr<TMkTags> tags, const QString &filePath, const QString &caption) {
    return tags && OpenTagSet(*tags, filePath, caption);
  };
  r.ReloadFile = [this] { ReloadTagsTab(); };
  r.VideoPlay = [this] { VideoPlay(); };
  r.Save = [this](bool forceKeepXML) { SaveTags(forceKeepXML); };
  r.SaveAs = [this](bool forceKeepXML) { SaveTagsAs(forceKeepXML); };
  r.SaveAll = [this](bool) { SaveAllTags(); };
  r.LastFolder = [] { return TagsSettings().LastDir; };
  r.AddElement = [this](int position, int kind) { AddTagsElement(position, kind); };
  r.MoveElement = [this](bool up) { MoveTagsElement(up); };
  r.DuplicateElement = [this] { DuplicateTagsElement(); };
  r.DeleteElement = [this] { DeleteTagsElement(); };
  r.CopyElement = [this](bool cut) { CopyTagsElement(cut); };
  r.PasteElement = [this](bool asSubElement) { PasteTagsElement(asSubElement); };
  r.HandleHotKey = [this](QObject *sender, int &key, Qt::KeyboardModifiers shift) {
    return HotKeys(sender, key, shift);
  };
  MatroskaHooks().openTagsTab = [this](std::unique_ptr<TMkTags> tags) { OpenTagsTab(std::move(tags)); };
  load.LoadTagsFile = [this](const QString &fileName) { LoadTagsFiles({fileName}, false); };
  load.LoadTagsFromMatroska = [this](TMatroska_Parser &reader, bool append) {
    return LoadTagsFromMatroska(reader, append);
  };
  load.LoadTagsXML = [this](const QString &fileName, bool append, const QDomDocument *document) {
    return LoadTagsXML(fileName, append, document);
  };
  load.LoadTagsFiles = [this](const QStringList &fileNames, bool append) {
    LoadTagsFiles(fileNames, append);
  };

  // The open commands of the file bar and the menu: with the tags editor active they choose
  // tags sources; for every other editor they stay what the file import made them.
  m_openFiles = load.OpenFiles;
  load.OpenFiles = [this](bool append) {
    if (ActiveEditor() != aeMTTags) {
      if (m_openFiles)
        m_openFiles(append);
      return;
    }
    PrepareOpenDialog(7, TagsSettings().LastDir);
    const QStringList names = ExecuteOpenDialog();
    if (!names.isEmpty())
      LoadTagsFiles(names, append);
  };
  m_openFolder = load.OpenDiscFolder;
  load.OpenDiscFolder = [this](bool append) {
    if (ActiveEditor() != aeMTTags) {
      if (m_openFolder)
        m_openFolder(append);
      return;
    }
    PrepareFolderDialog(2, TagsSettings().LastDir);
    const QString folder = ExecuteFolderDialog();
    TLoadSystem scan;
    if (!folder.isEmpty() && scan.ScanDiscFolder(folder))
      LoadTagsFiles(scan.FileNames, append);
  };
}

void TMT_Tags::wireComponents() {
  if (m_pages)
    m_pages->installEventFilter(new TPageResizeWatch(this, [this] { ApplyTagStringColWidth(); }));
  auto changed = [this](QComboBox *box, void (TMT_Tags::*handler)()) {
    if (box)
      connect(box, &QComboBox::currentIndexChanged, this, [this, handler] { (this->*handler)(); });
  };
  if (m_targetTypeValue) {
    m_targetTypeValue->clear();
    m_targetTypeValue->addItem(GetCmpText<126>());
    m_targetTypeValue->addItems({QStringLiteral("70"), QStringLiteral("60"), QStringLiteral("50"),
                                 QStringLiteral("40"), QStringLiteral("30"), QStringLiteral("20"),
                                 QStringLiteral("10")});
    m_targetTypeValue->setCurrentIndex(-1);
  }
  if (m_targetType)
    FillTargetTypeCombo(m_targetType, 0);
  if (m_uidType) {
    m_uidType->clear();
    for (int kind = tkTrackUID; kind <= tkAttachmentUID; ++kind) m_uidType->addItem(TargetKindText(kind));
    m_uidType->setCurrentIndex(TargetUIDKind);
    if (m_uidEdit)
      m_uidEdit->setLabelCaption(TargetKindText(TargetUIDKind));
  }
  if (m_name) {
    m_name->clear();
    m_name->addItems(TagNameListItems());
    m_name->setCurrentIndex(-1);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    FitComboDropDownWidth(m_name);
  }
  if (m_uidList)
    m_uidList->setHeaderLabels({GetCmpText<357>(), QStringLiteral("UID")});

  changed(m_targetTypeValue, &TMT_Tags::TargetTypeValueChange);
  changed(m_targetType, &TMT_Tags::TargetTypeChange);
  changed(m_uidType, &TMT_Tags::TargetUIDTypeChange);
  if (m_uidEdit)
    connect(m_uidEdit->edit(), &QLineEdit::textChanged, this, [this] { TargetUIDChange(); });
  if (m_uidList)
    connect(m_uidList, &QTreeWidget::currentItemChanged, this, [this] { TargetUIDsSelectItem(); });
  // A name chosen from the list or typed: both change the box's text.
  if (m_name)
    connect(m_name, &QComboBox::currentTextChanged, this, [this] { SimpleTagNameChange(); });
  if (m_string)
    connect(m_string, &QRadioButton::toggled, this, [this] { SimpleTagStringChange(); });
  if (m_value)
    connect(m_value->edit(), &QLineEdit::textChanged, this, [this] { SimpleTagValueChange(); });
  if (m_defaultLanguage)
    connect(m_defaultLanguage, &QCheckBox::toggled, this, [this] { SimpleTagDefaultLanguageChange(); });
  if (m_language) {
    m_language->setInsertPolicy(QComboBox::NoInsert);
    connect(m_language, &QComboBox::activated, this, [this] { SimpleTagLanguageIETFChange(); });
    if (m_language->lineEdit())
      connect(m_language->lineEdit(), &QLineEdit::editingFinished, this,
              [this] { SimpleTagLanguageIETFChange(); });
  }

  wireActionRanges();

  if (m_languageLabel)
    m_languageLabel->installEventFilter(
        new TMouseUpWatch(this, [this](int button) { SimpleTagLanguageLabelMouseUp(button); }));
  for (TSpeedButton *favorites : {m_nameFavs.data(), m_valueFavs.data()})
    if (favorites) {
      if (auto *images = m_window ? m_window->comp<TImageList>(QStringLiteral("ImL_24")) : nullptr)
        favorites->setIcon(images->icon(28));
      SetCatalogueText(favorites, TTextProperty::Hint, QStringLiteral("{448}"));
      connect(favorites, &QToolButton::clicked, this, [this, favorites] { TextFavoritesOpen(favorites); });
    }

  if (m_window) {
    if (auto *start = m_window->comp<TSpeedButton>(QStringLiteral("SpB_MkTagsProfilesStart")))
      connect(start, &QToolButton::clicked, this, [] { OpenTagsProfiles(); });
  }
  // The target UID bar.
  for (TSpeedButton *button :
       {m_uidAdd.data(), m_uidEditButton.data(), m_uidDelete.data(), m_uidClear.data()})
    if (button)
      connect(button, &TSpeedButton::mouseEnter, this,
              [this](QObject *sender) { TargetsBarMouseEnter(sender); });
  if (m_uidAdd)
    connect(m_uidAdd, &TSpeedButton::mouseUp, this,
            [this](QObject *, int button, Qt::KeyboardModifiers) { TargetsBarMouseUp(button); });
  for (TSpeedButton *button : {m_uidEditButton.data(), m_uidDelete.data(), m_uidClear.data()})
    if (button)
      connect(button, &QToolButton::clicked, this, [this, button] { TargetsBarClick(button); });
}

void TMT_Tags::buildMenus() {
  if (m_treeMenu) {
    connect(m_treeMenu, &QMenu::aboutToShow, this, [this] { TagsTreePopup(); });
    for (QAction *item : m_treeMenu->findChildren<QAction *>())
      if (!item->objectName().isEmpty() && !item->isSeparator() && !item->menu())
        connect(item, &QAction::triggered, this, [this, item] { TagsTreeMenuClick(item); });
    if (auto *all = m_treeMenu->findChild<QMenu *>())
      for (QAction *item : all->actions())
        if (!item->objectName().isEmpty())
          connect(item, &QAction::triggered, this, [this, item] { TagsTreeMenuClick(item); });
  }
  if (m_headerMenu && m_window) {
    const std::pair<const char *, void (TMT_Tags::*)()> fixes[] = {
        {kHeaderFixItems[0], &TMT_Tags::TagsColFixDefault},
        {kHeaderFixItems[1], &TMT_Tags::TagsColFixXMLElement},
        {kHeaderFixItems[2], &TMT_Tags::TagsColFixTagName},
        {kHeaderFixItems[3], &TMT_Tags::TagsColFixTagString}};
    for (const auto &[name, handler] : fixes)
      if (auto *item = m_window->comp<QAction>(QLatin1String(name)))
        connect(item, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
    if (auto *reset = m_window->comp<QAction>(QStringLiteral("Mit_MT_Tags_VSTHeader_ResetCols")))
      connect(reset, &QAction::triggered, this, [this] { TagsResetColumns(); });
    for (const char *name :
         {"Mit_MT_Tags_VSTHeader_ShowColXMLIndex", "Mit_MT_Tags_VSTHeader_ShowColXMLElement",
          "Mit_MT_Tags_VSTHeader_ShowColLanguage"})
      if (auto *item = m_window->comp<QAction>(QLatin1String(name)))
        connect(item, &QAction::triggered, this, [this, item] { TagsShowColumn(item); });
    // The items show the current options whenever the menu opens.
    connect(m_headerMenu, &QMenu::aboutToShow, this, [this] {
      const TTagsSettings &s = TagsSettings();
      for (int type = 0; type < 4; ++type)
        if (auto *item = m_window->comp<QAction>(QLatin1String(kHeaderFixItems[type]))) {
          item->setEnabled(true);
          item->setChecked(s.ColFixMainType == type);
        }
      const std::pair<const char *, bool> shown[] = {
          {"Mit_MT_Tags_VSTHeader_ShowColXMLIndex", s.ColShowXMLIndex},
          {"Mit_MT_Tags_VSTHeader_ShowColXMLElement", s.ColShowElements},
          {"Mit_MT_Tags_VSTHeader_ShowColLanguage", s.ColShowLanguage}};
      for (const auto &[name, on] : shown)
        if (auto *item = m_window->comp<QAction>(QLatin1String(name))) {
          item->setEnabled(true);
          item->setChecked(on);
        }
      if (auto *reset = m_window->comp<QAction>(QStringLiteral("Mit_MT_Tags_VSTHeader_ResetCols")))
        reset->setEnabled(true);
    });
  }
}

// ---- Tabs

TMT_TagsTab *TMT_Tags::GetTagsTab(int index) const {
  return index >= 0 && index < TabCount() ? TagsTabs[size_t(index)].get() : nullptr;
}

int TMT_Tags::IndexOfTab(const TMT_TagsTab *tab) const {
  for (int i = 0; i < TabCount(); ++i)
    if (TagsTabs[size_t(i)].get() == tab)
      return i;
  return -1;
}

TMT_TagsTab *TMT_Tags::TabOfSheet(const QWidget *sheet) const {
  for (const auto &tab : TagsTabs)
    if (tab->TabSheet == sheet)
      return tab.get();
  return nullptr;
}

void TMT_Tags::SyncTabOrder() {
  if (!m_pages)
    return;
  std::vector<std::unique_ptr<TMT_TagsTab>> ordered;
  for (int page = 0; page < m_pages->count(); ++page) {
    QWidget *sheet = m_pages->widget(page);
    for (auto &tab : TagsTabs)
      if (tab && tab->TabSheet == sheet) {
        ordered.push_back(std::move(tab));
        break;
      }
  }
  // Tabs without a page (none in practice) keep their place at the end.
  for (auto &tab : TagsTabs)
    if (tab)
      ordered.push_back(std::move(tab));
  TagsTabs = std::move(ordered);
}

TMT_TagsTab *TMT_Tags::NewTagsTab(bool addFirstTags) {
  if (!m_pages)
    return nullptr;
  ++TagsTabCounter;
  const int number = TagsTabCounter + 1;
  QString caption = GetCmpText<78>();
  if (UserTabNaming)
    caption = UserTabNameFirst ? UserTabName + QLatin1Char(' ') + QString::number(number)
                               : QString::number(number) + QLatin1Char(' ') + UserTabName;

  auto tab = std::make_unique<TMT_TagsTab>(*this, TagsTabCounter);
  TMT_TagsTab *made = tab.get();
  int index = -1;
  {
    TFlagScope building(m_tabBuilding);
    index = made->CreateControls(m_pages, m_pages->currentIndex(), caption);
    TagsTabs.insert(TagsTabs.begin() + std::clamp(index, 0, TabCount()), std::move(tab));
    SyncTabOrder();
    ApplyColumns(made);

    TTagsTreeView *tree = made->Tree;
    tree->dragStarted = [this, made](const QModelIndex &node) {
      m_dragTab = made;
      m_dragPath = made->Model->PathOf(node);
    };
    tree->dragOver = [this, made](QObject *source, const QModelIndex &target) {
      return made->Tree &&
             TagsTreeDragOver(made, source, made->Model->PathOf(target), made->Tree->DropMode());
    };
    tree->dropped = [this, made](const QModelIndex &target, TDropMode mode) {
      TagsTreeDragDrop(made, made->Model->PathOf(target), mode);
    };
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, made] {
      if (CurrentTab() == made)
        ShowFocusedElement(made);
    });
    connect(tree->header(), &QHeaderView::sectionResized, this,
            [this, made](int column, int, int width) { TreeColumnResize(made, column, width); });
    connect(tree->header(), &QHeaderView::sectionMoved, this, [this, made] { TreeHeaderDragged(made); });
    if (m_treeMenu) {
      tree->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint &pos) {
        // A right click focuses the node under the pointer first.
        const QModelIndex node = tree->indexAt(pos);
        if (node.isValid())
          tree->setCurrentIndex(node);
        if (m_treeMenu)
          m_treeMenu->popup(tree->viewport()->mapToGlobal(pos));
      });
    }
    if (m_headerMenu) {
      tree->header()->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(tree->header(), &QWidget::customContextMenuRequested, this, [this, tree](const QPoint &pos) {
        if (m_headerMenu)
          m_headerMenu->popup(tree->header()->mapToGlobal(pos));
      });
    }
    // Keys pressed in the tree reach the shared hotkey handler as "VST - Tags".
    if (m_window) {
      tree->setProperty("hotkeyComponent", QVariant::fromValue<QObject *>(tree));
      tree->installEventFilter(m_window);
    }
    m_pages->setCurrentIndex(index);
  }
  CurrentTagsTab = IndexOfTab(made);
  if (addFirstTags)
    AddFirstTagsGroup(*made);
  ShowFocusedElement(made);
  // A new tab holds nothing that could be lost.
  made->MarkLoaded();
  return made;
}

void TMT_Tags::AddFirstTagsGroup(TMT_TagsTab &tab) {
  const TTagsSettings &s = TagsSettings();
  const int row = tab.Tags->Count();
  tab.Model->InsertNodes({}, row, 1, [&] {
    TTagsClass *group = tab.Tags->InsertTags(row);
    TTagClass *tag = group->InsertTag(0);
    if (s.autoTargetsValues) {
      tag->GetTargets()->TargetTypeValue = s.autoTarTargetTypeValue;
      tag->GetTargets()->TargetType = s.autoTarTargetType;
    }
    TSimpleTagClass *simple = tag->InsertSimpleTag(1);
    if (s.autoSimpleTagValues) {
      simple->Name = s.autoSimTagName;
      simple->IsString = s.autoSimTagStrOrBin;
      simple->DefaultLanguage = s.autoSimTagDefLanguage;
      simple->LanguageIETF = s.autoSimTagLangIETF;
    }
  });
  if (tab.Tree)
    tab.Tree->expandRecursively(tab.Model->IndexOfPath({row}));
  tab.FocusPath({row, 0, 1});
}

TMT_TagsTab *TMT_Tags::OpenTagsTab(std::unique_ptr<TMkTags> tags) {
  if (ActiveEditor() != aeMTTags) {
    SideBarSelectGroup(QStringLiteral("SpB_Sidebar_Matroska"));
    MkEditsBarSelectTool(QStringLiteral("SpB_MToolBar_Tags"));
  }
  TMT_TagsTab *tab = NewTagsTab(false);
  if (!tab || !tags)
    return tab;
  while (tags->Count() > 0) tab->Tags->Add(tags->Extract(0));
  tab->FillTree(false);
  ShowFocusedElement(tab);
  // Made from another page's data, as a load would bring it: nothing of the user's yet.
  tab->MarkLoaded();
  return tab;
}

void TMT_Tags::DuplicateTagsTab() {
  TMT_TagsTab *source = CurrentTab();
  if (!source)
    return;
  const QString fileName = source->FilePath();
  const QString caption = source->Caption();
  const bool bound = source->BoundToFile;
  TMT_TagsTab *copy = NewTagsTab(false);
  if (!copy)
    return;
  source->Tags->Clone(*copy->Tags);
  copy->FillTree(false);
  copy->SetBound(bound);
  copy->SetFileName(fileName);
  copy->SetCaption(caption);
  // The copy differs from the file (or from nothing) exactly as the original does.
  copy->Changes = source->Changes;
  ShowFocusedElement(copy);
  ShowStatus(ColorOK, GetDlgText<14>(), false);
}

void TMT_Tags::ClearTagsTab() {
  TMT_TagsTab *tab = CurrentTab();
  if (!tab)
    return;
  HidePanels();
  tab->Tags->Clear();
  tab->Model->Rebuild();
  tab->SetFileName(QString());
  if (!UserTabNaming)
    tab->SetCaption(GetCmpText<78>());
  tab->SetBound(false);
  tab->MarkLoaded();
}

void TMT_Tags::CloseTagsTab(int index, int countBefore) {
  TMT_TagsTab *tab = GetTagsTab(index);
  if (!tab)
    return;
  {
    // The tab leaves the list before it is freed: freeing its page moves the shown page, and
    // what runs then sees only tabs that still exist.
    TFlagScope building(m_tabBuilding);
    std::unique_ptr<TMT_TagsTab> closing = std::move(TagsTabs[size_t(index)]);
    if (m_dragTab == closing.get())
      m_dragTab = nullptr;
    TagsTabs.erase(TagsTabs.begin() + index);
    closing.reset();
  }
  if (countBefore <= 1 || TagsTabs.empty()) {
    CurrentTagsTab = -1;
    TagsTabCounter = -1;
    HidePanels();
    return;
  }
  CurrentTagsTab = m_pages ? IndexOfTab(TabOfSheet(m_pages->currentWidget())) : -1;
  ShowFocusedElement(CurrentTab());
}

void TMT_Tags::CloseTagsTabs(bool after, bool all) {
  const int current = CurrentTagsTab;
  for (int index = TabCount() - 1; index >= 0; --index) {
    const bool close = all || (after ? index > current : index < current);
    if (close)
      CloseTagsTab(index, TabCount());
  }
}

void TMT_Tags::MoveTagsTab(int oldIndex, int newIndex) {
  if (oldIndex < 0 || oldIndex >= TabCount() || newIndex < 0 || newIndex >= TabCount())
    return;
  SyncTabOrder();
  CurrentTagsTab = newIndex;
}

void TMT_Tags::TagsPageChanging(int index) {
  NoteRoutine("TMT_Tags.TagsPageChanging");
  TMT_TagsTab *tab = m_pages ? TabOfSheet(m_pages->widget(index)) : GetTagsTab(index);
  if (!tab || !m_uidList)
    return;
  QTreeWidgetItem *row = m_uidList->currentItem();
  tab->SelectedUIDRow = row ? m_uidList->indexOfTopLevelItem(row) : -1;
}

void TMT_Tags::TabSheetShow(int index) {
  if (m_tabBuilding || Busy)
    return;
  TMT_TagsTab *tab = m_pages ? TabOfSheet(m_pages->widget(index)) : GetTagsTab(index);
  CurrentTagsTab = IndexOfTab(tab);
  if (!tab) {
    HidePanels();
    return;
  }
  ShowFocusedElement(tab);
  const TagsPath path = tab->FocusedPath();
  if (path.size() > 1 && path.last() == 0 && m_uidList && tab->SelectedUIDRow >= 0 &&
      tab->SelectedUIDRow < m_uidList->topLevelItemCount())
    m_uidList->setCurrentItem(m_uidList->topLevelItem(tab->SelectedUIDRow));
}

void TMT_Tags::ShowTagsTool() {
  if (auto *settings =
          m_window ? m_window->comp<TPageControl>(QStringLiteral("PgC_MT_Edit_Settings")) : nullptr) {
    if (m_editSheet && !m_editSheet->isVisible()) {
      for (int i = 0; i < settings->count(); ++i) {
        const QString name = settings->widget(i)->objectName();
        settings->setTabVisible(i, name == QLatin1String("TaS_MT_Edit_MkTags") ||
                                       name == QLatin1String("TaS_MT_Edit_MTProfiles"));
      }
      settings->setCurrentWidget(m_editSheet);
    }
  }
  TabSheetShow(m_pages ? m_pages->currentIndex() : -1);
  ShowStatus(clBtnFace, QString(), false);
  if (TagsSettings().autoStartProfiles && !TagsProfilesPanel()) {
    OpenTagsProfiles();
    if (auto *settings =
            m_window ? m_window->comp<TPageControl>(QStringLiteral("PgC_MT_Edit_Settings")) : nullptr)
      if (m_editSheet)
        settings->setCurrentWidget(m_editSheet);
  }
}

// ---- Tree

void TMT_Tags::ExpandTagsNodes(bool expand) {
  TMT_TagsTab *tab = CurrentTab();
  if (!tab || !tab->Tree)
    return;
  if (expand)
    tab->Tree->expandAll();
  else
    tab->Tree->collapseAll();
}

void TMT_Tags::ClearTagsTree() {
  TMT_TagsTab *tab = CurrentTab();
  if (!tab || !tab->HasNodes())
    return;
  HidePanels();
  // Clearing the model empties a copy buffer that points into it.
  tab->Tags->Clear();
  tab->Model->Rebuild();
}

void TMT_Tags::TagsTreePopup() {
  NoteRoutine("TMT_Tags.TagsTreePopup");
  if (!m_window)
    return;
  const TEditorRoutines &r = EditorRoutines(aeMTTags);
  const std::pair<const char *, bool> items[] = {
      {"Mit_MT_Tags_VST_TagsAddLast", bool(r.AddElement)},
      {"Mit_MT_Tags_VST_TagAddLast", bool(r.AddElement)},
      {"Mit_MT_Tags_VST_SimpleTagAddLast", bool(r.AddElement)},
      {"Mit_MT_Tags_VST_SubSimpleTagAddLast", bool(r.AddElement)},
      {"Mit_MT_Tags_VST_Duplicate", bool(r.DuplicateElement)},
      {"Mit_MT_Tags_VST_MoveUp", bool(r.MoveElement)},
      {"Mit_MT_Tags_VST_MoveDown", bool(r.MoveElement)},
      {"Mit_MT_Tags_VST_Delete", bool(r.DeleteElement)},
      {"Mit_MT_Tags_VST_Copy", bool(r.CopyElement)},
      {"Mit_MT_Tags_VST_Cut", bool(r.CopyElement)},
      {"Mit_MT_Tags_VST_AllNodes_Expand", true},
      {"Mit_MT_Tags_VST_AllNodes_Collapse", true},
      {"Mit_MT_Tags_VST_AllNodes_Clear", true},
  };
  for (const auto &[name, connected] : items)
    if (auto *item = m_window->comp<QAction>(QLatin1String(name)))
      item->setEnabled(connected);
  // Paste waits for something copied (and for the paste routine).
  auto *paste = m_window->comp<QAction>(QStringLiteral("Mit_MT_Tags_VST_Paste"));
  auto *pasteSub = m_window->comp<QAction>(QStringLiteral("Mit_MT_Tags_VST_PasteSub"));
  if (paste) {
    paste->setEnabled(false);
    paste->setText(GetCmpText<375>());
  }
  if (pasteSub)
    pasteSub->setVisible(false);
  if (!r.PasteElement || !TagsClipboard.Model.load() || !TagsClipboard.Element || !CurrentTab())
    return;
  const int copied = TagsNodeKindOf(TagsClipboard.Path);
  const int focused = TagsNodeKindOf(CurrentTab()->FocusedPath());
  if (copied == tnTargets && paste)
    paste->setText(GetCmpText<254>());
  bool enabled = false;
  switch (copied) {
    case tnTags:
      enabled = focused == tnNone || focused == tnTags;
      break;
    case tnTag:
      enabled = focused == tnTags || focused == tnTag;
      break;
    case tnSimpleTag:
    case tnNestedSimpleTag:
      enabled = focused >= tnTag;
      if (pasteSub)
        pasteSub->setVisible(focused == tnSimpleTag || focused == tnNestedSimpleTag);
      break;
    case tnTargets:
      enabled = focused == tnTargets;
      break;
    default:
      break;
  }
  if (paste)
    paste->setEnabled(enabled);
}

void TMT_Tags::TagsTreeMenuClick(QAction *item) {
  NoteRoutine("TMT_Tags.TagsTreeMenuClick");
  if (!item)
    return;
  const QString name = item->objectName();
  TEditorRoutines &r = EditorRoutines(aeMTTags);
  if (name == QLatin1String("Mit_MT_Tags_VST_TagsAddLast"))
    CallRoutine(r.AddElement, int(epLast), int(ekTags));
  else if (name == QLatin1String("Mit_MT_Tags_VST_TagAddLast"))
    CallRoutine(r.AddElement, int(epLast), int(ekTag));
  else if (name == QLatin1String("Mit_MT_Tags_VST_SimpleTagAddLast"))
    CallRoutine(r.AddElement, int(epLast), int(ekSimpleTag));
  else if (name == QLatin1String("Mit_MT_Tags_VST_SubSimpleTagAddLast"))
    CallRoutine(r.AddElement, int(epLastSub), int(ekSubSimpleTag));
  else if (name == QLatin1String("Mit_MT_Tags_VST_Duplicate"))
    CallRoutine(r.DuplicateElement);
  else if (name == QLatin1String("Mit_MT_Tags_VST_MoveUp"))
    CallRoutine(r.MoveElement, true);
  else if (name == QLatin1String("Mit_MT_Tags_VST_MoveDown"))
    CallRoutine(r.MoveElement, false);
  else if (name == QLatin1String("Mit_MT_Tags_VST_Delete"))
    CallRoutine(r.DeleteElement);
  else if (name == QLatin1String("Mit_MT_Tags_VST_Copy"))
    CallRoutine(r.CopyElement, false);
  else if (name == QLatin1String("Mit_MT_Tags_VST_Cut"))
    CallRoutine(r.CopyElement, true);
  else if (name == QLatin1String("Mit_MT_Tags_VST_Paste"))
    CallRoutine(r.PasteElement, false);
  else if (name == QLatin1String("Mit_MT_Tags_VST_PasteSub"))
    CallRoutine(r.PasteElement, true);
  else if (name == QLatin1String("Mit_MT_Tags_VST_AllNodes_Expand"))
    ExpandTagsNodes(true);
  else if (name == QLatin1String("Mit_MT_Tags_VST_AllNodes_Collapse"))
    ExpandTagsNodes(false);
  else if (name == QLatin1String("Mit_MT_Tags_VST_AllNodes_Clear"))
    ClearTagsTree();
}

// ---- Columns

void TMT_Tags::ApplyColumns(TMT_TagsTab *tab) {
  if (!tab || !tab->Tree || !tab->Model)
    return;
  TFlagScope updating(TagsColumnsUpdating);
  const TTagsSettings &s = TagsSettings();
  TagsMainColumn = TagsMainColumnOf(s);
  if (m_pages)
    TagsSettings().ColWidthStringBinary = TagStringColumnWidth(m_pages->width(), s);
  QHeaderView *header = tab->Tree->header();
  for (int column = 0; column < TTagsTreeModel::ColumnCount; ++column) {
    header->setSectionHidden(column, !TagsColumnShown(s, column));
    header->resizeSection(column, TagsColumnWidth(s, column));
  }
  header->setSectionResizeMode(TTagsTreeModel::colLanguage, QHeaderView::Fixed);
  const std::array<int, 5> positions = TagsColumnPositions(s);
  // Place the columns by their visual position, from the first place on.
  for (int place = 0; place < 5; ++place)
    for (int column = 0; column < 5; ++column)
      if (positions[size_t(column)] == place)
        header->moveSection(header->visualIndex(column), place);
  tab->Tree->setTreePosition(TagsMainColumn);
  tab->Model->SetDisplay({TagsMainColumn, s.ColShowElements, s.useNodeIcons});
}

void TMT_Tags::applyColumnsToAll(bool) {
  for (const auto &tab : TagsTabs) ApplyColumns(tab.get());
}

void TMT_Tags::fixMainColumn(int type) {
  static const char *const routines[] = {"TMT_Tags.TagsColFixDefault", "TMT_Tags.TagsColFixXMLElement",
                                         "TMT_Tags.TagsColFixTagName", "TMT_Tags.TagsColFixTagString"};
  if (type >= 0 && type < 4)
    NoteRoutine(routines[type]);
  if (!FixTagsMainColumn(TagsSettings(), type))
    return;
  applyColumnsToAll(true);
}

void TMT_Tags::TagsResetColumns() {
  NoteRoutine("TMT_Tags.TagsResetColumns");
  ResetTagsColumns(TagsSettings());
  applyColumnsToAll(true);
}

void TMT_Tags::TagsShowColumn(QAction *item) {
  NoteRoutine("TMT_Tags.TagsShowColumn");
  if (!item)
    return;
  const QString name = item->objectName();
  int column = -1;
  if (name == QLatin1String("Mit_MT_Tags_VSTHeader_ShowColXMLIndex"))
    column = TTagsTreeModel::colXMLIndex;
  else if (name == QLatin1String("Mit_MT_Tags_VSTHeader_ShowColXMLElement"))
    column = TTagsTreeModel::colElement;
  else if (name == QLatin1String("Mit_MT_Tags_VSTHeader_ShowColLanguage"))
    column = TTagsTreeModel::colLanguage;
  if (column < 0 || !ToggleTagsColumn(TagsSettings(), column))
    return;
  applyColumnsToAll(true);
}

void TMT_Tags::ApplyTagStringColWidth() {
  if (!m_pages)
    return;
  TTagsSettings &s = TagsSettings();
  s.ColWidthStringBinary = TagStringColumnWidth(m_pages->width(), s);
  TFlagScope updating(TagsColumnsUpdating);
  for (const auto &tab : TagsTabs)
    if (tab->Tree)
      tab->Tree->header()->resizeSection(TTagsTreeModel::colValue, s.ColWidthStringBinary);
}

void TMT_Tags::TreeColumnResize(TMT_TagsTab *tab, int column, int newWidth) {
  if (TagsColumnsUpdating || column == TTagsTreeModel::colLanguage || newWidth <= 0)
    return;
  // A hidden column reports a width of 0; only widths the user gives count.
  if (tab && tab->Tree && tab->Tree->header()->isSectionHidden(column))
    return;
  StoreTagsColumnWidth(TagsSettings(), column, newWidth);
  if (!TagsSettings().ColResizeAll)
    return;
  TFlagScope updating(TagsColumnsUpdating);
  for (const auto &other : TagsTabs)
    if (other.get() != tab && other->Tree)
      other->Tree->header()->resizeSection(column, newWidth);
}

void TMT_Tags::TreeHeaderDragged(TMT_TagsTab *tab) {
  if (TagsColumnsUpdating || !tab || !tab->Tree)
    return;
  QHeaderView *header = tab->Tree->header();
  std::array<int, 5> positions{};
  for (int column = 0; column < 5; ++column) positions[size_t(column)] = header->visualIndex(column);
  StoreTagsColumnPositions(TagsSettings(), positions);
  TFlagScope updating(TagsColumnsUpdating);
  for (const auto &other : TagsTabs)
    if (other.get() != tab)
      ApplyColumns(other.get());
}

void TMT_Tags::repaintCurrentTree() {
  if (TMT_TagsTab *tab = CurrentTab(); tab && tab->Model)
    tab->Model->RefreshCells();
}

QStringList TagNameListItems() {
  static const char *const groupTitles[] = {
      "__________Nesting Information__________", "__________Organizational Information____",
      "__________Titles_____________________",   "__________Nested Information__________",
      "__________Entities____________________",  "__________Search / Classification_________",
      "__________Temporal Information_________", "__________Spatial Information___________",
      "__________Personal___________________",   "__________Technical Information_________",
      "__________Identifiers__________________", "__________Commercial_________________",
      "__________Legal______________________"};
  QStringList items;
  const QList<QStringList> &groups = OfficialTagNameGroups();
  for (int g = 0; g < groups.size(); ++g) {
    if (g < int(std::size(groupTitles)))
      items << QLatin1String(groupTitles[g]);
    items << groups[g];
  }
  return items;
}

}  // namespace quillon
