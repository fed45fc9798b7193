#include "shell/texts/Recaption.h"

#include "shell/texts/AccessibleNames.h"

#include "database/DatabaseSheet.h"
#include "database/page/ChapterDB.h"
#include "disc/DiscPage.h"
#include "editors/converter/ConverterGridModel.h"
#include "editors/converter/ConverterPage.h"
#include "editors/naming/ChapNamingPage.h"
#include "editors/timeedit/TimeEdit.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/MatroskaToolsPage.h"
#include "services/editors/converter/ConverterCore.h"
#include "shell/app/AppCore.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageSettingsSheet.h"
#include "shell/language/LanguageTagService.h"
#include "shell/settings/SettingsBindings.h"
#include "shell/settings/SettingsPage.h"
#include "shell/tabs/TabManagement.h"
#include "shell/window/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMetaProperty>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>

namespace quillon {

namespace {

// The page control that shows a sheet as one of its tabs (the sheet sits on its inner stack).
QTabWidget *tabHolder(QWidget *sheet) {
  for (QWidget *parent = sheet->parentWidget(); parent; parent = parent->parentWidget()) {
    if (auto *tabs = qobject_cast<QTabWidget *>(parent))
      return tabs->indexOf(sheet) >= 0 ? tabs : nullptr;
    if (!qobject_cast<QStackedWidget *>(parent))
      return nullptr;
  }
  return nullptr;
}

QAbstractItemModel *headerModel(QObject *component) {
  if (auto *view = qobject_cast<QAbstractItemView *>(component))
    return view->model();
  return nullptr;
}

bool setCaption(QObject *component, const QString &text) {
  if (auto *item = qobject_cast<QAction *>(component)) {
    item->setText(text);
    return true;
  }
  if (auto *labeled = qobject_cast<TLabeledEdit *>(component)) {
    labeled->edit()->setText(text);
    return true;
  }
  if (auto *button = qobject_cast<QAbstractButton *>(component)) {
    button->setText(text);
    return true;
  }
  if (auto *label = qobject_cast<QLabel *>(component)) {
    label->setText(text);
    return true;
  }
  if (auto *group = qobject_cast<QGroupBox *>(component)) {
    group->setTitle(text);
    return true;
  }
  auto *widget = qobject_cast<QWidget *>(component);
  if (!widget)
    return false;
  if (QTabWidget *tabs = tabHolder(widget)) {
    tabs->setTabText(tabs->indexOf(widget), text);
    return true;
  }
  // Sheets of tab-less page controls and windows keep it as their title.
  widget->setWindowTitle(text);
  return true;
}

QString captionOf(QObject *component) {
  if (auto *item = qobject_cast<QAction *>(component))
    return item->text();
  if (auto *labeled = qobject_cast<TLabeledEdit *>(component))
    return labeled->edit()->text();
  if (auto *button = qobject_cast<QAbstractButton *>(component))
    return button->text();
  if (auto *label = qobject_cast<QLabel *>(component))
    return label->text();
  if (auto *group = qobject_cast<QGroupBox *>(component))
    return group->title();
  auto *widget = qobject_cast<QWidget *>(component);
  if (!widget)
    return {};
  if (QTabWidget *tabs = tabHolder(widget))
    return tabs->tabText(tabs->indexOf(widget));
  return widget->windowTitle();
}

bool setColumn(QObject *component, int index, const QString &text) {
  if (auto *tree = qobject_cast<QTreeWidget *>(component)) {
    if (index >= tree->columnCount())
      return false;
    tree->headerItem()->setText(index, text);
    return true;
  }
  QAbstractItemModel *model = headerModel(component);
  if (!model || index >= model->columnCount())
    return false;
  if (model->setHeaderData(index, Qt::Horizontal, text, Qt::DisplayRole))
    return true;
  // Models that take their headers from the catalogues themselves only need a repaint.
  emit model->headerDataChanged(Qt::Horizontal, index, index);
  return model->headerData(index, Qt::Horizontal, Qt::DisplayRole).toString() == text;
}

QString columnOf(QObject *component, int index) {
  if (auto *tree = qobject_cast<QTreeWidget *>(component))
    return index < tree->columnCount() ? tree->headerItem()->text(index) : QString();
  QAbstractItemModel *model = headerModel(component);
  if (!model || index >= model->columnCount())
    return {};
  return model->headerData(index, Qt::Horizontal, Qt::DisplayRole).toString();
}

// The label of a labelled edit, or the label that names a plain control as its buddy.
QLabel *editLabelOf(QObject *component) {
  if (auto *labeled = qobject_cast<TLabeledEdit *>(component))
    return labeled->editLabel();
  auto *widget = qobject_cast<QWidget *>(component);
  if (!widget || !widget->parentWidget())
    return nullptr;
  for (QLabel *label : widget->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
    if (label->buddy() == widget)
      return label;
  }
  return nullptr;
}

QLineEdit *lineEditOf(QObject *component) {
  if (auto *labeled = qobject_cast<TLabeledEdit *>(component))
    return labeled->edit();
  return qobject_cast<QLineEdit *>(component);
}

// The components of every window by name, the main window's first.
QHash<QString, QObject *> collectComponents() {
  QHash<QString, QObject *> found;
  const auto take = [&](QObject *object) {
    const QString name = object->objectName();
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && !found.contains(name))
      found.insert(name, object);
  };
  const auto walk = [&](QWidget *top) {
    take(top);
    for (QObject *child : top->findChildren<QObject *>()) take(child);
    for (QMenu *menu : top->findChildren<QMenu *>()) {
      for (QAction *item : menu->actions()) take(item);
    }
  };
  if (MainWindow)
    walk(MainWindow);
  for (QWidget *top : QApplication::topLevelWidgets()) {
    if (top != MainWindow)
      walk(top);
  }
  return found;
}

// The names found by the walk of the current re-captioning (a walk per lookup would be slow).
QHash<QString, QObject *> *&currentComponents() {
  static QHash<QString, QObject *> *components = nullptr;
  return components;
}

template <class T>
T *find(const QString &name) {
  return qobject_cast<T *>(FindInterfaceComponent(name));
}

void setCaptionOf(const char *name, const QString &text) {
  if (QObject *component = FindInterfaceComponent(QLatin1String(name)))
    setCaption(component, text);
}

// Items of an extended combo box that the page fills: only those it already holds.
void setFilledItems(const char *name, std::initializer_list<Cmp> captions) {
  auto *combo = find<QComboBox>(QLatin1String(name));
  if (!combo)
    return;
  int index = 0;
  for (Cmp caption : captions) {
    if (index < combo->count())
      combo->setItemText(index, GetCmpText(caption));
    ++index;
  }
}

// The property that keeps the pattern of a text set by SetCatalogueText.
QByteArray catalogueTextKey(TTextProperty property) {
  return "quillonCatalogueText" + QByteArray::number(int(property));
}

// ---- The steps that depend on a page's state

void windowCaption() {
  if (MainWindow && ActiveEditor() == aeSettings)
    MainWindow->setWindowTitle(TitlePrefix() + GetCmpText(Cmp::Preferences));
}

void discFolderItems() {
  const bool tags = ActiveEditor() == aeMTTags;
  setCaptionOf("Mit_uvo_Editors_OpenDiscFolder",
               tags ? GetCmpText(Cmp::OpenFolder) : GetCmpText(Cmp::OpenDiscOrFolder));
  setCaptionOf("Mit_uvo_Editors_AppendDiscFolder",
               tags ? GetCmpText(Cmp::AppendFolder) : GetCmpText(Cmp::AppendDiscOrFolder));
}

// The range items of the naming and time-edit sheets: the Matroska editor names editions and
// chapters, the list editors only lists.
void rangeItems(const char *name, int kind) {
  if (kind == 1)
    setFilledItems(name, {Cmp::AllChapters, Cmp::AllChaptersEdition, Cmp::AllChaptersSelectedChapterSame,
                          Cmp::FixedNumberSelectedChapter});
  else if (kind == 2 || kind == 3)
    setFilledItems(name,
                   {Cmp::AllChapters, Cmp::AllChaptersSelectedChapter, Cmp::FixedNumberSelectedChapter});
}

void sheetCaption(const char *sheet, Cmp caption, int kind) {
  const QString editor = ChapterEditorKindName(kind);
  if (!editor.isEmpty())
    setCaptionOf(sheet, GetCmpText(caption) + QStringLiteral(": ") + editor);
}

void multiChapsSheet() {
  // The insert types keep their items while the sheet is closed (and while the box is
  // disabled), so they follow every switch.
  setFilledItems("CBE_MultiChaps_Append_InsertTypes",
                 {Cmp::InsertChaptersBeginning, Cmp::InsertChaptersBeforeSelected,
                  Cmp::InsertChaptersAfterSelected, Cmp::InsertChaptersEnd});
  if (OpenFeatureSheet != 1)
    return;
  // The sheet opens beside the active chapter editor and works for it.
  sheetCaption("TaS_ChapSet_MultiChaps", Cmp::MultiChapters, ActiveEditor());
}

void namingSheet() {
  if (OpenFeatureSheet != 2)
    return;
  const int kind = ChapNaming ? ChapNaming->OpenFor : 0;
  sheetCaption("TaS_ChapSet_Naming", Cmp::ChapterNaming, kind);
  rangeItems("CBE_ChapNaming_ActionRange", kind);
}

// The first name line offers the chapter word in German, English and Italian first: a chosen
// word follows the interface language.
void namingNameLanguage() {
  auto *name = find<QComboBox>(QStringLiteral("CoB_ChapNaming_Name1"));
  if (!name || name->currentIndex() < 0)
    return;
  const QString language = InterfaceLanguage();
  const int index = language == QLatin1String("de")   ? 0
                    : language == QLatin1String("en") ? 1
                    : language == QLatin1String("it") ? 3
                                                      : -1;
  if (index >= 0 && index < name->count())
    name->setCurrentIndex(index);
}

void timeEditSheet() {
  if (OpenFeatureSheet != 3)
    return;
  const int kind = TimeEdit ? TimeEdit->EditorKind : 0;
  sheetCaption("TaS_ChapSet_TimeEdit", Cmp::TimeAdjustments, kind);
  rangeItems("CBE_TimeEdit_ActionRange", kind);
}

void splitSheet() {
  if (OpenFeatureSheet != 4)
    return;
  int kind = 0;
  const char *pages[] = {"PgC_ChapsMatroska", "PgC_ChapsOGG", "PgC_ChapsAVCHD"};
  for (int i = 0; i < 3 && kind == 0; ++i) {
    if (auto *page = find<QWidget>(QLatin1String(pages[i])); page && page->isVisibleTo(MainWindow))
      kind = i + 1;
  }
  sheetCaption("TaS_ChapSet_SplitChaps", Cmp::SplitChapters, kind);
}

// One combo serves the codec IDs (Tag 0) and the process times (Tag 1) of a process.
void processCodecTimeItems() {
  auto *combo = find<QComboBox>(QStringLiteral("CBE_ChapSet_Matroska_ChapterProcessCodecID_Time"));
  if (!combo || combo->count() == 0)
    return;
  const int tag = combo->property("Tag").toInt();
  if (tag == 0)
    setFilledItems("CBE_ChapSet_Matroska_ChapterProcessCodecID_Time",
                   {Cmp::N0NativeMatroskaProcessing, Cmp::N1DvdCommandSet});
  else if (tag == 1)
    setFilledItems("CBE_ChapSet_Matroska_ChapterProcessCodecID_Time",
                   {Cmp::N0DuringWholeChapter, Cmp::N1BeforeStartingPlayback, Cmp::N2AfterPlaybackChapter});
}

void converterGrid() {
  auto *grid = find<QTableView>(QStringLiteral("StG_qN_Converter"));
  auto *model = grid ? qobject_cast<TConverterGridModel *>(grid->model()) : nullptr;
  if (model && Converter) {
    QStringList captions;
    for (int column = 0; column < 3; ++column)
      captions.append(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    for (const TConverterOutputFormat &format : ConverterOutputFormats()) {
      if (format.code != Converter->FormatCode)
        continue;
      captions[0] = GetCmpText(format.timeCaption);
      captions[1] = format.nameCaption ? GetCmpText(*format.nameCaption) : QString();
    }
    captions[2] = GetCmpText(Cmp::TrackPerformer);
    model->SetCaptions(captions);
  }
  // The editions of the shown Matroska source name their chapter counts in words.
  auto *editions = find<QComboBox>(QStringLiteral("CoB_qN_Convert_XML_Editions"));
  if (editions && Converter && editions->count() == int(Converter->LoadedLists.size()))
    for (int i = 0; i < editions->count(); ++i)
      editions->setItemText(i, TConverterCore::EditionItemText(*Converter->LoadedLists[size_t(i)]));
  // The path follows the translated label.
  auto *label = find<QLabel>(QStringLiteral("Lbl_qN_Converter_File"));
  auto *path = find<QWidget>(QStringLiteral("Lbl_qN_Converter_FilePath"));
  if (label && path && path->parentWidget() == label->parentWidget() && !path->parentWidget()->layout())
    path->move(label->sizeHint().width() + 10, path->y());
}

void accountButton() {
  if (!ChapterDB)
    return;
  if (ChapterDB->AccountMode == 1)
    setCaptionOf("BiB_DB_Acc_Edit", GetCmpText(Cmp::CreateAccount));
  else if (ChapterDB->AccountMode == 2)
    setCaptionOf("BiB_DB_Acc_Edit", GetCmpText(Cmp::EditAccount));
}

// The upload and edit panel's button says what it does in the panel's mode.
void upEditButton() {
  if (!ChapterDB)
    return;
  if (ChapterDB->TopMode == 1)
    setCaptionOf("BiB_DB_Main_TopInfo_UpEdit", GetCmpText(Cmp::Upload));
  else if (ChapterDB->TopMode == 2)
    setCaptionOf("BiB_DB_Main_TopInfo_UpEdit", GetCmpText(Cmp::Change));
}

void multiMkvCreateButton() {
  auto *split = find<QCheckBox>(QStringLiteral("ChB_MT_MultiMKV_Split"));
  if (split)
    setCaptionOf("SpB_MT_MultiMKV_Create",
                 split->isChecked() ? GetCmpText(Cmp::SplitMultiMkv) : GetCmpText(Cmp::CreateMultiMkv));
}

void tagTargetsRange() {
  auto *combo = find<QComboBox>(QStringLiteral("CBE_MT_Edit_TagTargets_ActRngOptions"));
  if (combo && combo->count() > 0)
    combo->setCurrentIndex(0);
}

// The texts of the controls made at run time and those the table does not name, and the
// column heads of every list (lists whose model reads its heads from the catalogues repaint).
void catalogueTexts() {
  const TTextProperty properties[] = {TTextProperty::Caption, TTextProperty::EditLabelCaption,
                                      TTextProperty::Hint};
  QList<QObject *> objects;
  for (QWidget *top : QApplication::topLevelWidgets()) {
    objects << top;
    objects << top->findChildren<QObject *>();
  }
  for (QObject *object : objects) {
    if (!object->dynamicPropertyNames().isEmpty()) {
      for (TTextProperty property : properties) {
        const QVariant pattern = object->property(catalogueTextKey(property));
        if (pattern.isValid())
          SetInterfaceText(object, property, -1, ComposeInterfaceText(pattern.toString()));
      }
    }
    if (auto *view = qobject_cast<QAbstractItemView *>(object);
        view && view->model() && view->model()->columnCount() > 0)
      emit view->model()->headerDataChanged(Qt::Horizontal, 0, view->model()->columnCount() - 1);
  }
}

void settingsTexts() {
  RecaptionSettingsTree();
  if (auto *tree = find<QTreeView>(QStringLiteral("VST_Settings")))
    tree->viewport()->update();
  RebuildSettingsHotkeyList();
  if (QLabel *mask = editLabelOf(FindInterfaceComponent(QStringLiteral("LaE_Set_MkT_MenuMainFile_NameMask"))))
    mask->setToolTip(PrefixMaskHelpText());
  setCaptionOf("Lbl_Set_DB_Server", GetDlgText(Dlg::DbServerInSettings));
  if (MainWindow)
    RecaptionLanguageSettings(MainWindow);
}

// The settings page, once built (a page built later is captioned at its building).
void settingsPageTexts() {
  if (!MainWindow || !MainWindow->PageBuilt(QString(SettingsPageName)))
    return;
  // The settings controls built from the binding table first, so the table's composed texts win.
  RecaptionBoundControls();
  ApplyInterfaceTexts(TTextSection::Settings);
  settingsTexts();
}

}  // namespace

QString ChapterEditorKindName(int kind) {
  switch (kind) {
    case 1:
      return GetCmpText(Cmp::Matroska);
    case 2:
      return GetCmpText(Cmp::OggOgm);
    case 3:
      return GetCmpText(Cmp::MultiAVCHD);
    default:
      return {};
  }
}

QObject *FindInterfaceComponent(const QString &name) {
  if (QHash<QString, QObject *> *components = currentComponents())
    return components->value(name);
  if (MainWindow) {
    if (QObject *component = MainWindow->component(name))
      return component;
  }
  return collectComponents().value(name);
}

bool SetInterfaceText(QObject *component, TTextProperty property, int index, const QString &text,
                      bool onlyWhenFilled) {
  if (!component)
    return false;
  switch (property) {
    case TTextProperty::Caption:
      return setCaption(component, text);
    case TTextProperty::EditLabelCaption:
      if (QLabel *label = editLabelOf(component)) {
        label->setText(text);
        return true;
      }
      return false;
    case TTextProperty::Items:
    case TTextProperty::ItemsEx: {
      auto *combo = qobject_cast<QComboBox *>(component);
      if (!combo)
        return false;
      if (onlyWhenFilled && combo->count() == 0)
        return true;
      if (index < 0 || index >= combo->count())
        return false;
      combo->setItemText(index, text);
      return true;
    }
    case TTextProperty::Columns:
      return setColumn(component, index, text);
    case TTextProperty::TextHint:
      if (QLineEdit *edit = lineEditOf(component)) {
        edit->setPlaceholderText(text);
        return true;
      }
      return false;
    case TTextProperty::Hint:
      if (auto *item = qobject_cast<QAction *>(component)) {
        item->setToolTip(text);
        return true;
      }
      if (auto *widget = qobject_cast<QWidget *>(component)) {
        widget->setToolTip(text);
        return true;
      }
      return false;
  }
  return false;
}

QString InterfaceTextOf(QObject *component, TTextProperty property, int index) {
  if (!component)
    return {};
  switch (property) {
    case TTextProperty::Caption:
      return captionOf(component);
    case TTextProperty::EditLabelCaption:
      if (QLabel *label = editLabelOf(component))
        return label->text();
      return {};
    case TTextProperty::Items:
    case TTextProperty::ItemsEx:
      if (auto *combo = qobject_cast<QComboBox *>(component))
        return combo->itemText(index);
      return {};
    case TTextProperty::Columns:
      return columnOf(component, index);
    case TTextProperty::TextHint:
      if (QLineEdit *edit = lineEditOf(component))
        return edit->placeholderText();
      return {};
    case TTextProperty::Hint:
      if (auto *item = qobject_cast<QAction *>(component))
        return item->toolTip();
      if (auto *widget = qobject_cast<QWidget *>(component))
        return widget->toolTip();
      return {};
  }
  return {};
}

void SetCatalogueText(QObject *component, TTextProperty property, const QString &pattern) {
  if (!component)
    return;
  component->setProperty(catalogueTextKey(property), pattern);
  SetInterfaceText(component, property, -1, ComposeInterfaceText(pattern));
}

void ForgetCatalogueText(QObject *component, TTextProperty property) {
  if (component)
    component->setProperty(catalogueTextKey(property), QVariant());
}

void ApplyInterfaceTexts(TTextSection section) {
  for (const TInterfaceText &row : InterfaceTexts(section)) {
    if (QObject *component = FindInterfaceComponent(QLatin1String(row.component)))
      SetInterfaceText(component, row.property, row.index, ComposeInterfaceText(row.text),
                       row.onlyWhenFilled);
  }
}

void RecaptionMainWindow() {
  if (!MainWindow)
    return;
  QHash<QString, QObject *> components = collectComponents();
  currentComponents() = &components;
  using S = TTextSection;

  RecaptionTabManagementMenu();
  TranslateBCP47Form();
  windowCaption();
  ApplyInterfaceTexts(S::MainMenu);
  discFolderItems();
  ApplyInterfaceTexts(S::Bars);
  multiChapsSheet();
  ApplyInterfaceTexts(S::MultiChaps);
  namingSheet();
  ApplyInterfaceTexts(S::Naming);
  namingNameLanguage();
  timeEditSheet();
  ApplyInterfaceTexts(S::TimeEdit);
  splitSheet();
  ApplyInterfaceTexts(S::Split);
  ApplyInterfaceTexts(S::TabMenu);
  ApplyInterfaceTexts(S::MatroskaEditor);
  processCodecTimeItems();
  ApplyInterfaceTexts(S::OggEditor);
  ApplyInterfaceTexts(S::AvchdEditor);
  ApplyInterfaceTexts(S::Converter);
  converterGrid();
  ApplyInterfaceTexts(S::Database);
  accountButton();
  upEditButton();
  ApplyInterfaceTexts(S::Disc);
  ApplyInterfaceTexts(S::MkTools);
  multiMkvCreateButton();
  tagTargetsRange();
  settingsPageTexts();
  ApplyInterfaceTexts(S::Auxiliary);
  catalogueTexts();
  NameImageButtons();
  // A help text on the status bar is in the language of before; the next control the pointer
  // rests on shows its help in the new one.
  if (StatusColor == ColorHelp)
    ShowStatus(clBtnFace, QString(), false);

  currentComponents() = nullptr;
}

void RecaptionSettingsPage() {
  if (!MainWindow || !MainWindow->PageBuilt(QString(SettingsPageName)))
    return;
  QHash<QString, QObject *> components = collectComponents();
  QHash<QString, QObject *> *outer = currentComponents();
  currentComponents() = &components;
  settingsPageTexts();
  currentComponents() = outer;
  // Its buttons that show no caption are named for screen readers, as the window's were.
  NameImageButtons(qobject_cast<QWidget *>(MainWindow->builtComponent(QString(SettingsPageName))));
}

void RecaptionDatabasePage() {
  if (!MainWindow || !MainWindow->PageBuilt(QString(DatabasePageName)))
    return;
  QHash<QString, QObject *> components = collectComponents();
  QHash<QString, QObject *> *outer = currentComponents();
  currentComponents() = &components;
  ApplyInterfaceTexts(TTextSection::Database);
  accountButton();
  upEditButton();
  currentComponents() = outer;
  NameImageButtons(qobject_cast<QWidget *>(MainWindow->builtComponent(QString(DatabasePageName))));
}

namespace {

// The texts of a page built on its first showing: those of its bars and of the other tables
// `shared` that name its controls beside other pages' ones (taken for its controls only), those
// of its own section with what `more` sets, and the names of its image buttons.
void recaptionBuiltPage(const QString &pageName, std::initializer_list<TTextSection> shared,
                        TTextSection section, void (*more)()) {
  if (!MainWindow || !MainWindow->PageBuilt(pageName))
    return;
  auto *page = qobject_cast<QWidget *>(MainWindow->builtComponent(pageName));
  QHash<QString, QObject *> components = collectComponents();
  QHash<QString, QObject *> onPage;
  for (auto it = components.cbegin(); it != components.cend(); ++it) {
    auto *widget = qobject_cast<QWidget *>(it.value());
    if (widget && (widget == page || page->isAncestorOf(widget)))
      onPage.insert(it.key(), widget);
  }
  QHash<QString, QObject *> *outer = currentComponents();
  currentComponents() = &onPage;
  for (TTextSection table : shared) ApplyInterfaceTexts(table);
  currentComponents() = &components;
  ApplyInterfaceTexts(section);
  if (more)
    more();
  currentComponents() = outer;
  NameImageButtons(page);
}

}  // namespace

void RecaptionDiscPage() {
  // Its Blu-ray sheet's audio conversion button is captioned with the converter's texts.
  recaptionBuiltPage(QString(DiscPageName), {TTextSection::Bars, TTextSection::Converter}, TTextSection::Disc,
                     nullptr);
}

void RecaptionMkToolsPage() {
  recaptionBuiltPage(QString(MkToolsPageName), {TTextSection::Bars}, TTextSection::MkTools, [] {
    multiMkvCreateButton();
    tagTargetsRange();
  });
}

void InstallRecaptionHandler() {
  SetRecaptionHandler(RecaptionMainWindow);
}

}  // namespace quillon
