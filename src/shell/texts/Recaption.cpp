#include "shell/texts/Recaption.h"

#include "shell/language/LanguageBoxes.h"
#include "shell/texts/AccessibleNames.h"
#include "shell/texts/PageCaptions.h"

#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageSettingsSheet.h"
#include "shell/language/LanguageTagService.h"
#include "shell/settings/SettingsBindings.h"
#include "shell/settings/SettingsPage.h"
#include "shell/settings/SettingsSheets.h"
#include "shell/tabs/TabManagement.h"
#include "shell/texts/Recaptioned.h"
#include "shell/window/MainWindow.h"
#include "shell/window/WindowMenus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMetaProperty>
#include <QTreeView>
#include <QTreeWidget>

#include <vector>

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

// The page or part the current re-captioning is limited to; none: every window.
QObject *&captionScope() {
  static QObject *scope = nullptr;
  return scope;
}

// Whether a declared control is written by the current re-captioning: it lies in its scope.
bool inCaptionScope(const QObject *control) {
  const QObject *scope = captionScope();
  if (!scope)
    return true;
  for (const QObject *at = control; at; at = at->parent())
    if (at == scope)
      return true;
  return false;
}

// Limits the re-captioning to a page or part (nullptr: every window) while it lives.
class TCaptionScope {
public:
  explicit TCaptionScope(QObject *scope) : m_outer(captionScope()) { captionScope() = scope; }
  ~TCaptionScope() { captionScope() = m_outer; }
  TCaptionScope(const TCaptionScope &) = delete;
  TCaptionScope &operator=(const TCaptionScope &) = delete;

private:
  QObject *m_outer;
};

// The property that keeps the pattern of a text set by SetCatalogueText.
QByteArray catalogueTextKey(TTextProperty property) {
  return "quillonCatalogueText" + QByteArray::number(int(property));
}

// ---- The steps that depend on a page's state

// Each window's caption names its own active editor.
void windowCaptions() {
  for (TFrm_uvo *window : MainWindows()) CaptionWindow(window);
}

// Each window's disc-folder items of the editors menu say what its own active editor opens.
void discFolderItems() {
  for (const TFrm_uvo *window : MainWindows())
    CaptionDiscFolderItems(window->PageControls<TMainMenu>(), ActiveEditorOf(window) == aeMTTags);
}

// The texts of the controls made at run time and those no page declares a caption for, and the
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

// The settings page, once built (a page built later is captioned at its building).
void settingsPageTexts() {
  std::vector<TFrm_uvo *> built = MainWindows();
  std::erase_if(built, [](const TFrm_uvo *window) { return !window->PageBuilt(SettingsPageKey); });
  if (built.empty())
    return;
  // The option controls from their binding rows, then the captions the page and the shortcut
  // capture window declare.
  RecaptionBoundControls();
  ApplyInterfaceTexts(TTextSection::Settings);
  RecaptionSettingsTree();
  RebuildSettingsHotkeyList();
  // The notes and language lists of every window that built its settings page.
  for (TFrm_uvo *window : built) {
    RecaptionSettingsPageNotes(window->PageControls<TSettingsPageControls>());
    RecaptionLanguageSettings(window);
  }
}

// The rows of one group, then the captions its page objects set after them.
void groupTexts(TTextSection section) {
  ApplyInterfaceTexts(section);
  RecaptionStatesOf(section);
}

}  // namespace

void SetFilledItems(QComboBox *combo, std::initializer_list<Cmp> captions) {
  if (!combo)
    return;
  int index = 0;
  for (Cmp caption : captions) {
    if (index < combo->count())
      combo->setItemText(index, GetCmpText(caption));
    ++index;
  }
}

QObject *FindInterfaceComponent(const QString &name) {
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
  // A recaption limited to a page or part leaves the controls outside it alone.
  ForEachDeclaredCaption(section, [](QObject *control, const TDeclaredCaption &row) {
    if (inCaptionScope(control))
      SetInterfaceText(control, row.property, row.index, ComposeInterfaceText(row.text), row.onlyWhenFilled);
  });
}

void RecaptionMainWindow() {
  if (!MainWindow)
    return;
  const TCaptionScope everyWindow(nullptr);
  using S = TTextSection;

  RecaptionTabManagementMenu();
  TranslateBCP47Form();
  // The language boxes name their languages in the new language.
  for (TFrm_uvo *window : MainWindows()) RecaptionLanguageBoxes(window);
  windowCaptions();
  groupTexts(S::MainMenu);
  discFolderItems();
  for (S section : {S::Bars, S::MultiChaps, S::Naming, S::TimeEdit, S::Split, S::TabMenu, S::MatroskaEditor,
                    S::OggEditor, S::AvchdEditor, S::Converter, S::Database, S::Disc, S::MkTools})
    groupTexts(section);
  settingsPageTexts();
  groupTexts(S::Auxiliary);
  catalogueTexts();
  NameImageButtons();
  // A help text on the status bar is in the language of before; the next control the pointer
  // rests on shows its help in the new one.
  if (const TWindowState state = WindowStateOf(MainWindow); state.Run.StatusColor == state.Options.ColorHelp)
    ShowStatus(nullptr, clBtnFace, QString(), false);
}

void RecaptionSettingsPage() {
  QWidget *page = MainWindow ? MainWindow->BuiltSheet(SettingsPageKey) : nullptr;
  if (!page)
    return;
  {
    const TCaptionScope everyWindow(nullptr);
    settingsPageTexts();
  }
  // Its buttons that show no caption are named for screen readers, as the window's were.
  NameImageButtons(page);
}

void RecaptionBuiltPage(const TFrm_uvo *window, TWindowSheet built,
                        std::initializer_list<TTextSection> shared, TTextSection section) {
  QWidget *page = window ? window->BuiltSheet(built) : nullptr;
  if (!page)
    return;
  {
    const TCaptionScope onPage(page);
    for (TTextSection group : shared) ApplyInterfaceTexts(group);
  }
  {
    const TCaptionScope everyWindow(nullptr);
    groupTexts(section);
  }
  NameImageButtons(page);
}

void RecaptionBuiltPart(const TFrm_uvo *window, TWindowSheet built,
                        std::initializer_list<TTextSection> sections) {
  QWidget *part = window ? window->BuiltSheet(built) : nullptr;
  if (!part)
    return;
  {
    const TCaptionScope onPart(part);
    for (TTextSection section : sections) ApplyInterfaceTexts(section);
  }
  NameImageButtons(part);
}

void InstallRecaptionHandler() {
  SetRecaptionHandler(RecaptionMainWindow);
}

}  // namespace quillon
