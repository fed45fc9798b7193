// The tags editor object: its tabs, the trees' columns and menus, and the roles and page the
// shell calls. The edit panels are in TagsEditPanels.cpp, loading and saving in
// TagsLoadSave.cpp.
#include "mkvtools/tags/TagsEditor.h"
#include "mkvtools/MatroskaToolsPage.h"

#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsColumns.h"
#include "mkvtools/tags/TagsProfilesPanel.h"
#include "model/chapters/SimpleChapters.h"
#include "services/mkvtools/tags/TagNameList.h"
#include "services/mkvtools/tags/TagsNodeKinds.h"
#include "services/mkvtools/tags/TagsSettings.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/FlagScope.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/MenuCommands.h"
#include "shell/app/MouseChoiceKeys.h"
#include "shell/app/RoutineTrace.h"
#include "shell/app/StatusDialogs.h"
#include "shell/texts/Recaption.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/EmptyPageHint.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageHelp.h"

#include <QApplication>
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

namespace {

// Resizes of the tabs' page control re-fit the TagString column.
class TPageResizeWatch : public QObject {
public:
  TPageResizeWatch(QObject *parent, std::function<void()> resized)
      : QObject(parent), m_resized(std::move(resized)) {}

protected:
  // Runs the callback before the page control handles the event itself. Qt sends a resize event
  // once the new geometry is set, so the callback can already read the new width.
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Resize)
      m_resized();
    // False lets the event go on to the page control, which still has to lay out its pages.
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
      // The cast holds because Qt delivers a MouseButtonRelease as a QMouseEvent; it must stay
      // behind the type check.
      const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
      m_released(button == Qt::LeftButton ? 0 : button == Qt::RightButton ? 1 : 2);
    }
    return false;
  }

private:
  std::function<void(int)> m_released;
};

// What an item of the tags trees' menus runs, keyed by the member that holds the item.
struct TTagsMenuRow {
  // Picks the action out of the menus handed in, so the tables below can be constants that exist
  // before the page and its menus do.
  QAction *(*item)(const TTagsTreeMenus &);
  // A plain function pointer: the lambdas in the tables convert to it just as long as they capture
  // nothing.
  void (*run)(TMT_Tags &page);
};

// A routine of the element role the editor's window has for the tags tool.
template <class... Params, class... Args>
void CallElementRole(const TMT_Tags &page, void (TElementEditor::*routine)(Params...), Args... args) {
  // Goes through the roles registered for the page's window under aeMTTags instead of calling the
  // page directly. RegisterRoles put the editor itself there as Elements, so the call comes back
  // to methods such as AddElementAt.
  EditorsOf(page.Window()).Call(aeMTTags, routine, args...);
}

// Position and kind are template arguments so that each pair is a function of its own, which a
// menu row can hold as a bare pointer.
template <int Position, int Kind>
void AddElement(TMT_Tags &page) {
  CallElementRole(page, &TElementEditor::AddElementAt, Position, Kind);
}

template <bool Up>
void MoveElement(TMT_Tags &page) {
  CallElementRole(page, &TElementEditor::MoveFocusedElement, Up);
}

template <bool Cut>
void CopyElement(TMT_Tags &page) {
  CallElementRole(page, &TElementEditor::CopyFocusedElement, Cut);
}

template <bool AsChild>
void PasteElement(TMT_Tags &page) {
  CallElementRole(page, &TElementEditor::PasteCopiedElement, AsChild);
}

template <bool Expand>
void ExpandNodes(TMT_Tags &page) {
  page.ExpandTagsNodes(Expand);
}

template <int Column>
void ShowColumn(TMT_Tags &page) {
  page.TagsShowColumn(Column);
}

using TMenus = TTagsTreeMenus;

// Each row is connected on its own, so the order here has no effect. A row's way in full:
// SubSimpleTagAddLast runs AddElement<epLastSub, ekSubSimpleTag>, which reaches AddElementAt
// through the element role and from there AddTagsElement.
constexpr TTagsMenuRow kTagsTreeMenuRows[] = {
    {ActionOf<&TMenus::Mit_MT_Tags_VST_TagsAddLast>, AddElement<epLast, ekTags>},
    {ActionOf<&TMenus::Mit_MT_Tags_VST_TagAddLast>, AddElement<epLast, ekTag>},
    {ActionOf<&TMenus::Mit_MT_Tags_VST_SimpleTagAddLast>, AddElement<epLast, ekSimpleTag>},
    {ActionOf<&TMenus::Mit_MT_Tags_VST_SubSimpleTagAddLast>, AddElement<epLastSub, ekSubSimpleTag>},
    {ActionOf<&TMenus::Mit_MT_Tags_VST_Duplicate>,
     [](TMT_Tags &page) { CallElementRole(page, &TElementEditor::DuplicateFocusedElement); }},
    {ActionOf<&TMenus::Mit_MT_Tags_VST_MoveUp>, MoveElement<true>},
    {ActionOf<&TMenus::Mit_MT_Tags_VST_MoveDown>, MoveElement<false>},
    {ActionOf<&TMenus::Mit_MT_Tags_VST_Delete>,
     [](TMT_Tags &page) { CallElementRole(page, &TElementEditor::DeleteFocusedElement); }},
    {ActionOf<&TMenus::Mit_MT_Tags_VST_Copy>, CopyElement<false>},
    {ActionOf<&TMenus::Mit_MT_Tags_VST_Cut>, CopyElement<true>},
    {ActionOf<&TMenus::Mit_MT_Tags_VST_Paste>, PasteElement<false>},
    {ActionOf<&TMenus::Mit_MT_Tags_VST_PasteSub>, PasteElement<true>},
    {ActionOf<&TMenus::Mit_MT_Tags_VST_AllNodes_Expand>, ExpandNodes<true>},
    {ActionOf<&TMenus::Mit_MT_Tags_VST_AllNodes_Collapse>, ExpandNodes<false>},
    {ActionOf<&TMenus::Mit_MT_Tags_VST_AllNodes_Clear>, [](TMT_Tags &page) { page.ClearTagsTree(); }},
};

// These rows work on the shared column settings and call the page directly, without the element
// role. They do not pass through TagsTreeMenuClick either, so routines such as TagsShowColumn note
// their own names.
constexpr TTagsMenuRow kTagsHeaderMenuRows[] = {
    {ActionOf<&TMenus::Mit_MT_Tags_VSTHeader_ColFixDefault>,
     [](TMT_Tags &page) { page.TagsColFixDefault(); }},
    {ActionOf<&TMenus::Mit_MT_Tags_VSTHeader_ColFixXMLElement>,
     [](TMT_Tags &page) { page.TagsColFixXMLElement(); }},
    {ActionOf<&TMenus::Mit_MT_Tags_VSTHeader_ColFixTagName>,
     [](TMT_Tags &page) { page.TagsColFixTagName(); }},
    {ActionOf<&TMenus::Mit_MT_Tags_VSTHeader_ColFixTagString>,
     [](TMT_Tags &page) { page.TagsColFixTagString(); }},
    {ActionOf<&TMenus::Mit_MT_Tags_VSTHeader_ResetCols>, [](TMT_Tags &page) { page.TagsResetColumns(); }},
    {ActionOf<&TMenus::Mit_MT_Tags_VSTHeader_ShowColXMLIndex>, ShowColumn<TTagsTreeModel::colXMLIndex>},
    {ActionOf<&TMenus::Mit_MT_Tags_VSTHeader_ShowColXMLElement>, ShowColumn<TTagsTreeModel::colElement>},
    {ActionOf<&TMenus::Mit_MT_Tags_VSTHeader_ShowColLanguage>, ShowColumn<TTagsTreeModel::colLanguage>},
};

// The status-bar help of the target UID bar's buttons.
constexpr THelpRow<TTagsEditSheet, TMT_Tags> kTargetsBarHelp[] = {
    {ControlOf<&TTagsEditSheet::SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add>, Hlp::AddTargetUidIfNo},
    {ControlOf<&TTagsEditSheet::SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit>, Hlp::EditTargetUidUidType},
    {ControlOf<&TTagsEditSheet::SpB_Pan_MT_Edit_TagTargetUIDsXBar_Del>, Hlp::DeleteTrargetUid},
    {ControlOf<&TTagsEditSheet::SpB_Pan_MT_Edit_TagTargetUIDsXBar_Clear>, Hlp::DeleteAllTargetUids},
};

}  // namespace

// ---- Construction

TMT_Tags::TMT_Tags(TFrm_uvo *window, const TWindowState &state)
    : m_window(window),
      m_state(state),
      m_editors(window ? window->Hosts().SharedEditors() : nullptr),
      m_servedSets(window ? window->SharedHosts() : nullptr, this),
      m_servedLoading(window ? window->SharedHosts() : nullptr, this) {
  // Paired with RemoveRecaptioned in the destructor. Recaptioning can thus reach this object
  // before its page is built, which RecaptionStates allows for.
  AddRecaptioned(this);
  NormalizeTagsColumns(TagsSettings());
  // Derived after the settings are normalized, since it is read from them.
  TagsMainColumn = TagsMainColumnOf(TagsSettings());
  // The icon source belongs to the model class and not to one model, so it is set once here and
  // serves the models of later tabs too.
  TTagsTreeModel::IconSource() = [](int kind) { return TagsKindIcon(kind); };
  // The page is built on its first showing: its controls are taken then, in the language and
  // with the settings of that moment.
  window->WhenPageBuilt(MkToolsPageKey, this, [this](bool later) {
    // Has to come first: it sets m_ui and m_edit, which the steps after it use.
    takeControls();
    if (later)
      RecaptionBuiltPage(m_window, MkToolsPageKey, {TTextSection::Bars}, TTextSection::MkTools);
    // Comes last because the tabs that waited need the page control, the wired panels and the
    // menus.
    OpenWaitingTabs();
  });
  // The roles are registered while m_ui may still be null. That is why the role routines that
  // touch controls start with needPage.
  RegisterRoles(true);
}

// Sets up everything that depends on built controls. A non-null m_ui is the sign of a built page
// for needPage and HandlePageKey, and m_edit points into it, so both are set before the wiring
// below reads them.
void TMT_Tags::takeControls() {
  m_ui = &m_window->PageControls<TMkToolsTagsControls>();
  m_edit = &m_ui->Edit;
  wireComponents();
  new TEmptyPageHint(
      m_ui->PgC_MT_Edit_Tags, QStringLiteral("MT_Edit_Tags_Empty"),
      [this] { CallHost(HostOf<TFileImportHost>(m_window.data()), &TFileImportHost::OpenFiles, false); },
      [this] { NewTagsTab(true); });
  buildMenus();
  HidePanels();
}

// Does nothing once m_ui is set. Callers use m_ui straight afterwards, so they rely on the
// page-built callback from the constructor having run by the time BuildPage returns.
void TMT_Tags::needPage() {
  if (!m_ui && m_window)
    m_window->BuildPage(MkToolsPageKey);
}

// The roles go before the tabs, so that no call arrives through them while the tabs are being
// freed. The tabs were made with a reference to this editor and are therefore freed here, while
// its members still exist.
TMT_Tags::~TMT_Tags() {
  RemoveRecaptioned(this);
  RegisterRoles(false);
  TagsTabs.clear();
}

const TFrm_uvo *TMT_Tags::Window() const {
  return m_window;
}

// The result is kept in m_profiles, which ShowTagsTool tests so that the automatic start does not
// open the panel again.
void TMT_Tags::OpenProfiles() {
  m_profiles = OpenTagsProfiles(m_window, this, m_state.Options);
}

// With fill true this object is entered as tabs, elements, saving, player and page under the one
// key aeMTTags; with false the same entries are removed. Without shared editors both are skipped.
void TMT_Tags::RegisterRoles(bool fill) {
  if (!m_editors)
    return;
  if (!fill) {
    m_editors->UnregisterRoles(aeMTTags);
    m_editors->UnregisterPage(aeMTTags);
    return;
  }
  m_editors->RegisterRoles(aeMTTags, {.Tabs = this, .Elements = this, .Saving = this, .Player = this});
  m_editors->RegisterPage(aeMTTags, this);
}

// ---------------------------------------------------------------------------------------------
// Loading as the file import reaches it

void TMT_Tags::LoadTagsFileToTab(const QString &fileName) {
  needPage();
  LoadTagsFiles({fileName}, false);
}

void TMT_Tags::LoadTagsFilesToTabs(const QStringList &fileNames, bool append) {
  needPage();
  LoadTagsFiles(fileNames, append);
}

// The chapter loader hands over the tags of the Matroska files it opens: they wait for the page
// when it is not built (LoadIntoTab).
bool TMT_Tags::TakeTagsOfMatroska(TMatroska_Parser &reader, bool append) {
  // The flag is set for the length of this scope. The return value is computed before the scope
  // ends, so the whole load runs with the flag on.
  TFlagScope handedOver(m_handedOver);
  return LoadTagsFromMatroska(reader, append);
}

QString TMT_Tags::TakeTagsXML(const QString &fileName, bool append, const QDomDocument *document) {
  TFlagScope handedOver(m_handedOver);
  return LoadTagsXML(fileName, append, document);
}

void TMT_Tags::OpenTagsFiles(bool append) {
  PrepareOpenDialog(m_window, TOpenPurpose::TagsSources, TagsSettings().LastDir);
  const QStringList names = ExecuteOpenDialog(m_window);
  // An empty list means that nothing was chosen, and the tabs stay as they are.
  if (!names.isEmpty())
    LoadTagsFiles(names, append);
}

void TMT_Tags::OpenTagsFolder(bool append) {
  PrepareFolderDialog(m_window, TFolderPurpose::TagsSources, TagsSettings().LastDir);
  const QString folder = ExecuteFolderDialog(m_window);
  TLoadSystem scan;
  // An empty folder name stops the test before the scan. The scan works in a local object, whose
  // FileNames are then loaded like files picked one by one.
  if (!folder.isEmpty() && scan.ScanDiscFolder(folder))
    LoadTagsFiles(scan.FileNames, append);
}

// ---------------------------------------------------------------------------------------------
// Roles

int TMT_Tags::CurrentTabPage() {
  // Gives -1 when no tab is open.
  return CurrentTab() ? CurrentTab()->PageIndex() : -1;
}

bool TMT_Tags::CurrentTabHasElements() {
  return CurrentTab() && CurrentTab()->HasNodes();
}

// A new tags tab from the kit always starts with its first Tags group.
void TMT_Tags::OpenNewTab(bool) {
  needPage();
  NewTagsTab(true);
}

void TMT_Tags::ClearCurrentTab() {
  needPage();
  ClearTagsTab();
}

void TMT_Tags::DuplicateCurrentTab() {
  needPage();
  DuplicateTagsTab();
}

// pageCount is the number of pages before the close. CloseTagsTab takes a count of 1 or less as
// the closing of the last tab.
void TMT_Tags::CloseTabAt(int pageIndex, int pageCount) {
  needPage();
  CloseTagsTab(pageIndex, pageCount);
}

// With all false, rightOnly picks the side: true closes the tabs after the current one, false
// those before it.
void TMT_Tags::CloseTabRange(bool rightOnly, bool all) {
  needPage();
  CloseTagsTabs(rightOnly, all);
}

// MoveTagsTab takes the new order from the page control, so the page must already have been moved
// there when this is called.
void TMT_Tags::TabMoved(int from, int to) {
  needPage();
  MoveTagsTab(from, to);
}

void TMT_Tags::ShowTabPage(int pageIndex) {
  needPage();
  TabSheetShow(pageIndex);
}

// The tags editor has one way of saving every tab.
void TMT_Tags::SaveAllTabs(bool) {
  needPage();
  SaveAllTags();
}

// The callback is moved on to SaveAllTags, which takes over calling it; it must not be used here
// afterwards.
void TMT_Tags::SaveAllTabsThen(bool, std::function<void(bool allSaved)> ended) {
  needPage();
  SaveAllTags(std::move(ended));
}

void TMT_Tags::AddElementAt(int position, int kind) {
  needPage();
  AddTagsElement(position, kind);
}

void TMT_Tags::MoveFocusedElement(bool up) {
  needPage();
  MoveTagsElement(up);
}

void TMT_Tags::DuplicateFocusedElement() {
  needPage();
  DuplicateTagsElement();
}

void TMT_Tags::DeleteFocusedElement() {
  needPage();
  DeleteTagsElement();
}

void TMT_Tags::CopyFocusedElement(bool cut) {
  needPage();
  CopyTagsElement(cut);
}

void TMT_Tags::PasteCopiedElement(bool asSubElement) {
  needPage();
  PasteTagsElement(asSubElement);
}

void TMT_Tags::SaveFile(bool forceKeepXML) {
  needPage();
  SaveTags(forceKeepXML);
}

void TMT_Tags::SaveFileAs(bool forceKeepXML) {
  needPage();
  SaveTagsAs(forceKeepXML);
}

QString TMT_Tags::LastFolder() {
  return TagsSettings().LastDir;
}

void TMT_Tags::ActivatePage() {
  needPage();
  ShowTagsTool();
}

// Keys reach only controls of a built page.
bool TMT_Tags::HandlePageKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) {
  return m_ui && HotKeys(sender, key, shift);
}

void TMT_Tags::PlayVideo() {
  needPage();
  VideoPlay();
}

void TMT_Tags::ReloadFile() {
  needPage();
  ReloadTagsTab();
}

// Has to run while the target UID list still shows the rows of the page being left, because its
// selected row is stored with that tab.
void TMT_Tags::LeaveTabPage(int pageIndex) {
  needPage();
  TagsPageChanging(pageIndex);
}

// Fills the boxes first and connects their signals afterwards. Clearing a box or setting its index
// changes the current index, and with the signals already connected that would run the edit
// handlers with no element behind it.
void TMT_Tags::wireComponents() {
  const TTagsEditSheet &edit = *m_edit;
  m_ui->PgC_MT_Edit_Tags->installEventFilter(
      new TPageResizeWatch(this, [this] { ApplyTagStringColWidth(); }));
  // Connects a box's index change to one of this class's methods. The method pointer is captured
  // by value, as the connection outlives this function.
  auto changed = [this](QComboBox *box, void (TMT_Tags::*handler)()) {
    connect(box, &QComboBox::currentIndexChanged, this, [this, handler] { (this->*handler)(); });
  };
  edit.CoB_MT_Edit_TagTargetTypeValue->clear();
  // The entry for an unused value takes index 0, so the numbers follow from index 1: index 1 is
  // 70, index 3 is 50 and index 7 is 10, or 80 minus ten times the index.
  edit.CoB_MT_Edit_TagTargetTypeValue->addItem(GetCmpText(Cmp::AreNotUsing));
  edit.CoB_MT_Edit_TagTargetTypeValue->addItems(
      {QStringLiteral("70"), QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("40"),
       QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("10")});
  // Nothing is chosen until an element is shown.
  edit.CoB_MT_Edit_TagTargetTypeValue->setCurrentIndex(-1);
  FillTargetTypeCombo(edit.CBE_MT_Edit_TagTargetType, 0);
  edit.CBE_MT_Edit_TagTargetUIDType->clear();
  // The entries must follow the order of the constants without a gap, because the kind itself is
  // used as the box's index just below.
  for (int kind = tkTrackUID; kind <= tkAttachmentUID; ++kind)
    edit.CBE_MT_Edit_TagTargetUIDType->addItem(TargetKindText(kind));
  edit.CBE_MT_Edit_TagTargetUIDType->setCurrentIndex(TargetUIDKind);
  edit.LaE_MT_Edit_TagTargetUID->setLabelCaption(TargetKindText(TargetUIDKind));
  edit.CoB_MT_Edit_TagSimpleTag_Name->clear();
  edit.CoB_MT_Edit_TagSimpleTag_Name->addItems(TagNameListItems());
  edit.CoB_MT_Edit_TagSimpleTag_Name->setCurrentIndex(-1);
  // Keeps a typed name from being added to the list of names when Enter is pressed.
  edit.CoB_MT_Edit_TagSimpleTag_Name->setInsertPolicy(QComboBox::NoInsert);
  FitComboDropDownWidth(edit.CoB_MT_Edit_TagSimpleTag_Name);
  edit.LiV_MT_Edit_TagTargetUIDs->setHeaderLabels({GetCmpText(Cmp::TagUIDType), QStringLiteral("UID")});

  // From here on a change in a box reaches the handlers.
  changed(edit.CoB_MT_Edit_TagTargetTypeValue, &TMT_Tags::TargetTypeValueChange);
  changed(edit.CBE_MT_Edit_TagTargetType, &TMT_Tags::TargetTypeChange);
  changed(edit.CBE_MT_Edit_TagTargetUIDType, &TMT_Tags::TargetUIDTypeChange);
  connect(edit.LaE_MT_Edit_TagTargetUID->edit(), &QLineEdit::textChanged, this,
          [this] { TargetUIDChange(); });
  connect(edit.LiV_MT_Edit_TagTargetUIDs, &QTreeWidget::currentItemChanged, this,
          [this] { TargetUIDsSelectItem(); });
  // A name chosen from the list or typed: both change the box's text.
  connect(edit.CoB_MT_Edit_TagSimpleTag_Name, &QComboBox::currentTextChanged, this,
          [this] { SimpleTagNameChange(); });
  // toggled fires when the button is switched on and when it is switched off, so this one
  // connection covers the change in both directions.
  connect(edit.RaB_MT_Edit_TagSimpleTag_String, &QRadioButton::toggled, this,
          [this] { SimpleTagStringChange(); });
  connect(edit.LaE_MT_Edit_TagSimpleTag_StringBinary->edit(), &QLineEdit::textChanged, this,
          [this] { SimpleTagValueChange(); });
  connect(edit.ChB_MT_Edit_TagSimpleTag_LngDef, &QCheckBox::toggled, this,
          [this] { SimpleTagDefaultLanguageChange(); });
  QComboBox *language = edit.CBE_MT_Edit_TagSimpleTag_LngIETF;
  language->setInsertPolicy(QComboBox::NoInsert);
  // activated fires for a choice by the user and not when code sets the index, so showing another
  // element's language does not count as an edit.
  connect(language, &QComboBox::activated, this, [this] { SimpleTagLanguageIETFChange(); });
  // A language that is typed instead of chosen arrives when the field is left or Enter is pressed.
  // The line edit exists just when the box is editable.
  if (language->lineEdit())
    connect(language->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { SimpleTagLanguageIETFChange(); });

  wireActionRanges();

  // The label has no mouse signal that tells which button was used, so an event filter supplies
  // it.
  edit.Lbl_MT_Edit_TagSimpleTag_Lng->installEventFilter(
      new TMouseUpWatch(this, [this](int button) { SimpleTagLanguageLabelMouseUp(button); }));
  for (TSpeedButton *favorites :
       {edit.SpB_MT_Edit_TagSimpleTag_NameFavs, edit.SpB_MT_Edit_TagSimpleTag_StringBinaryFavs}) {
    // Without the image list the button keeps its function and simply has no new icon.
    if (auto *images = m_window ? ImageListOf(m_window, kImL24) : nullptr)
      favorites->setIcon(images->icon(28));
    SetCatalogueText(favorites, TTextProperty::Hint, QStringLiteral("{OpenTextFavorites}"));
    // The button is captured by value, so that one handler can tell the name's favorites from
    // those of the value.
    connect(favorites, &QToolButton::clicked, this, [this, favorites] { TextFavoritesOpen(favorites); });
  }

  connect(m_ui->Profiles.SpB_MkTagsProfilesStart, &QToolButton::clicked, this, [this] { OpenProfiles(); });
  // The target UID bar. Its row clears the status bar as the pointer leaves a button.
  DeclareStatusHelp(edit, *this, kTargetsBarHelp, THelpLeave::Stay);
  // Add listens to mouseUp because that signal says which mouse button was released; clicked, used
  // for the other three, does not.
  connect(edit.SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add, &TSpeedButton::mouseUp, this,
          [this](QObject *, int button, Qt::KeyboardModifiers) { TargetsBarMouseUp(button); });
  for (TSpeedButton *button :
       {edit.SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit, edit.SpB_Pan_MT_Edit_TagTargetUIDsXBar_Del,
        edit.SpB_Pan_MT_Edit_TagTargetUIDsXBar_Clear})
    connect(button, &QToolButton::clicked, this, [this, button] { TargetsBarClick(button); });
}

// Connects the menu items once per built page. The trees of all tabs share these menus, so the
// items act on the current tab and hold no tab themselves.
void TMT_Tags::buildMenus() {
  const TTagsTreeMenus &menus = m_ui->Menus;
  // aboutToShow fires before the menu appears, in time for TagsTreePopup to set which items are
  // enabled.
  connect(menus.PoM_MT_Tags_VST, &QMenu::aboutToShow, this, [this] { TagsTreePopup(); });
  for (const TTagsMenuRow &row : kTagsTreeMenuRows)
    connect(row.item(menus), &QAction::triggered, this, [this, run = row.run] { TagsTreeMenuClick(run); });
  for (const TTagsMenuRow &row : kTagsHeaderMenuRows)
    connect(row.item(menus), &QAction::triggered, this, [this, run = row.run] { run(*this); });
  // The items show the current options whenever the menu opens.
  connect(menus.PoM_MT_Tags_VSTHeader, &QMenu::aboutToShow, this, [this] {
    // Read again from m_ui, since the lambda runs long after the reference in buildMenus is gone.
    const TTagsTreeMenus &menus = m_ui->Menus;
    const TTagsSettings &s = TagsSettings();
    // The order is the meaning: the place in this array is the value of ColFixMainType, as in the
    // routine names of fixMainColumn. With ColFixMainType 2, ColFixTagName is checked and the
    // other three are cleared.
    QAction *const fixItems[] = {
        menus.Mit_MT_Tags_VSTHeader_ColFixDefault, menus.Mit_MT_Tags_VSTHeader_ColFixXMLElement,
        menus.Mit_MT_Tags_VSTHeader_ColFixTagName, menus.Mit_MT_Tags_VSTHeader_ColFixTagString};
    for (int type = 0; type < 4; ++type) {
      fixItems[type]->setEnabled(true);
      fixItems[type]->setChecked(s.ColFixMainType == type);
    }
    const std::pair<QAction *, bool> shown[] = {
        {menus.Mit_MT_Tags_VSTHeader_ShowColXMLIndex, s.ColShowXMLIndex},
        {menus.Mit_MT_Tags_VSTHeader_ShowColXMLElement, s.ColShowElements},
        {menus.Mit_MT_Tags_VSTHeader_ShowColLanguage, s.ColShowLanguage}};
    for (const auto &[item, on] : shown) {
      item->setEnabled(true);
      item->setChecked(on);
    }
    menus.Mit_MT_Tags_VSTHeader_ResetCols->setEnabled(true);
  });
}

// ---- Tabs

TMT_TagsTab *TMT_Tags::GetTagsTab(int index) const {
  // Gives null for an index outside the list, including the -1 that CurrentTagsTab holds when no
  // tab is open.
  return index >= 0 && index < TabCount() ? TagsTabs[size_t(index)].get() : nullptr;
}

// A null tab matches no entry and gives -1, so the result of TabOfSheet can be passed in without a
// test.
int TMT_Tags::IndexOfTab(const TMT_TagsTab *tab) const {
  for (int i = 0; i < TabCount(); ++i)
    if (TagsTabs[size_t(i)].get() == tab)
      return i;
  return -1;
}

// Reads every entry without a null test, so the list must not be left holding a moved-out tab.
TMT_TagsTab *TMT_Tags::TabOfSheet(const QWidget *sheet) const {
  for (const auto &tab : TagsTabs)
    if (tab->TabSheet == sheet)
      return tab.get();
  return nullptr;
}

// Brings TagsTabs into the order of the pages, so that a page's index is also its tab's index.
// With tabs A, B, C and pages C, A, B the list becomes C, A, B.
void TMT_Tags::SyncTabOrder() {
  std::vector<std::unique_ptr<TMT_TagsTab>> ordered;
  for (int page = 0; page < m_ui->PgC_MT_Edit_Tags->count(); ++page) {
    QWidget *sheet = m_ui->PgC_MT_Edit_Tags->widget(page);
    // Tabs already taken over are null in the old list, which is why each one is tested before its
    // sheet is read.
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

// Makes the page, enters the tab in the list, connects its tree and makes it current. Callers that
// bring their own elements, such as OpenTagsTab and DuplicateTagsTab, pass false and fill the tab
// afterwards.
TMT_TagsTab *TMT_Tags::NewTagsTab(bool addFirstTags) {
  // A tab lies on the page, built on its first showing.
  needPage();
  // Counts the tabs made and not those open. After the last tab is closed the counter is -1, so
  // the next tab gets number 1; closing one of three leaves it alone, and the next is number 4.
  ++TagsTabCounter;
  const int number = TagsTabCounter + 1;
  QString caption = GetCmpText(Cmp::NewMatroskaXmlFile);
  // With the user's name "Disc" and number 3 the caption is "Disc 3" when the name comes first,
  // otherwise "3 Disc".
  if (m_state.Options.UserTabNaming)
    caption = m_state.Options.UserTabNameFirst
                  ? m_state.Options.UserTabName + QLatin1Char(' ') + QString::number(number)
                  : QString::number(number) + QLatin1Char(' ') + m_state.Options.UserTabName;

  auto tab = std::make_unique<TMT_TagsTab>(*this, TagsTabCounter);
  TMT_TagsTab *made = tab.get();
  int index = -1;
  {
    // While this flag is set TabSheetShow returns at once. Adding and choosing the page would
    // otherwise show a tab that is not fully set up.
    TFlagScope building(m_tabBuilding);
    index = made->CreateControls(m_ui->PgC_MT_Edit_Tags, m_ui->PgC_MT_Edit_Tags->currentIndex(), caption);
    // The clamp keeps the insertion inside the list whatever index came back; SyncTabOrder then
    // settles the exact place.
    TagsTabs.insert(TagsTabs.begin() + std::clamp(index, 0, TabCount()), std::move(tab));
    SyncTabOrder();
    ApplyColumns(made);

    TNodeTreeView *tree = made->Tree;
    // The dragged node is kept as a path, because a QModelIndex is not meant to be held while the
    // model may change.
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
    // All tabs share one set of edit panels, so a change of the focused element counts just for
    // the tab in front.
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, made] {
      if (CurrentTab() == made)
        ShowFocusedElement(made);
    });
    // Whatever way the mouse chose the element (the row already current, a double-click), what
    // is typed next goes to its field: the Targets' UID, a SimpleTag's value. A Tags or Tag row,
    // which has none, takes no letter for the tree's single-key commands.
    GuardTypingAfterMouseChoice(tree, [this, made](bool typing) -> QWidget * {
      // No field is offered while the panels are being updated or for a tab that is not shown,
      // since the field would belong to another element.
      if (CurrentTab() != made || TagsUpdating)
        return nullptr;
      const int kind = TagsNodeKindOf(made->FocusedPath());
      QWidget *field = nullptr;
      if (kind == tnTargets)
        field = m_edit->LaE_MT_Edit_TagTargetUID->edit();
      else if (kind == tnSimpleTag || kind == tnNestedSimpleTag)
        field = m_edit->LaE_MT_Edit_TagSimpleTag_StringBinary->edit();
      if (!field)
        return nullptr;
      if (m_ui->PgC_MT_Edit_Settings->currentWidget() != m_edit->TaS_MT_Edit_MkTags) {
        // With the profiles in front a click chooses the element a profile goes to; what is
        // typed is its value, on the element sheet.
        if (!typing)
          return nullptr;
        BringElementSheetForward();
      }
      AutoFocusControl(field, made->Tree);
      // The field is returned only if it really got the focus.
      return QApplication::focusWidget() == field ? field : nullptr;
    });
    // Also fires for widths set by code; TreeColumnResize tells those apart by
    // TagsColumnsUpdating.
    connect(tree->header(), &QHeaderView::sectionResized, this,
            [this, made](int column, int, int width) { TreeColumnResize(made, column, width); });
    connect(tree->header(), &QHeaderView::sectionMoved, this, [this, made] { TreeHeaderDragged(made); });
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint &pos) {
      // A right click focuses the node under the pointer first.
      const QModelIndex node = tree->indexAt(pos);
      // Changing the current row also updates the panels, and TagsTreePopup then judges its items
      // by the row that was clicked.
      if (node.isValid())
        tree->setCurrentIndex(node);
      // A scroll area reports this position in the coordinates of its viewport, so the viewport
      // has to map it to the screen.
      m_ui->Menus.PoM_MT_Tags_VST->popup(tree->viewport()->mapToGlobal(pos));
    });
    tree->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree->header(), &QWidget::customContextMenuRequested, this, [this, tree](const QPoint &pos) {
      m_ui->Menus.PoM_MT_Tags_VSTHeader->popup(tree->header()->mapToGlobal(pos));
    });
    // Keys pressed in the tree reach the shared hotkey handler as "VST - Tags".
    if (m_window) {
      tree->setProperty("hotkeyComponent", QVariant::fromValue<QObject *>(tree));
      tree->installEventFilter(m_window);
    }
    // The page comes to the front while m_tabBuilding still keeps TabSheetShow out; the lines
    // after this block set the current tab and the panels instead.
    m_ui->PgC_MT_Edit_Tags->setCurrentIndex(index);
  }
  // Looked up by pointer, because SyncTabOrder may have moved the tab from where it was inserted.
  CurrentTagsTab = IndexOfTab(made);
  if (addFirstTags)
    AddFirstTagsGroup(*made);
  ShowFocusedElement(made);
  // A new tab holds nothing that could be lost.
  made->MarkNew();
  return made;
}

// Adds one Tags group at the end, holding a Tag with its Targets and one SimpleTag, and focuses
// the SimpleTag. The values from the settings are filled in where their options are on; otherwise
// the elements keep their own defaults.
void TMT_Tags::AddFirstTagsGroup(TMT_TagsTab &tab) {
  const TTagsSettings &s = TagsSettings();
  const int row = tab.Tags->Count();
  // Announces one new top-level row at index row, which must match what the callback adds to the
  // data.
  tab.Model->InsertNodes({}, row, 1, [&] {
    TTagsClass *group = tab.Tags->InsertTags(row);
    TTagClass *tag = group->InsertTag(0);
    if (s.autoTargetsValues) {
      tag->GetTargets()->TargetTypeValue = s.autoTarTargetTypeValue;
      tag->GetTargets()->TargetType = s.autoTarTargetType;
    }
    // Index 1, because row 0 under a Tag is its Targets.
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
  // In an empty tab row is 0 and the path is {0, 0, 1}: the first group, its first Tag, and the
  // SimpleTag that follows the Targets.
  tab.FocusPath({row, 0, 1});
}

// Takes over the elements of the list passed in: they are moved to the new tab one by one from the
// front, which keeps their order, and the emptied list is freed on return. A null list gives an
// empty tab.
TMT_TagsTab *TMT_Tags::OpenTagsTab(std::unique_ptr<TMkTags> tags) {
  // Brings the tags tool to the front first when another editor is active, so that the new tab
  // appears on a page the user sees.
  if (ActiveEditorOf(m_window) != aeMTTags) {
    SideBarSelectGroup(m_window, TPageGroup::MatroskaTools);
    MkEditsBarSelectTool(m_window, aeMTTags);
  }
  TMT_TagsTab *tab = NewTagsTab(false);
  if (!tab || !tags)
    return tab;
  while (tags->Count() > 0) tab->Tags->Add(tags->Extract(0));
  // The elements were added to the data directly, so the tree has to be filled from it before one
  // can be shown.
  tab->FillTree(false);
  ShowFocusedElement(tab);
  // Made from another page's data: no file holds it until the user saves it.
  tab->MarkLoaded();
  return tab;
}

// Copies the current tab's elements together with its file name, caption, binding and change state
// into a new tab.
void TMT_Tags::DuplicateTagsTab() {
  // Taken before NewTagsTab, which makes the copy the current tab. The pointer stays good when the
  // list grows, since the list moves the owning pointers and not the tabs.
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
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::TabSuccessfullyDuplicated), false);
}

// Turns the tab back into a new one: unlike ClearTagsTree it also drops the file name and the
// binding to the file and resets the change state.
void TMT_Tags::ClearTagsTab() {
  TMT_TagsTab *tab = CurrentTab();
  if (!tab)
    return;
  // The panels show an element of this tab, so they are hidden before the elements are freed.
  HidePanels();
  tab->Tags->Clear();
  tab->Model->Rebuild();
  tab->SetFileName(QString());
  // With user naming the numbered caption stays; it names the tab and not the file.
  if (!m_state.Options.UserTabNaming)
    tab->SetCaption(GetCmpText(Cmp::NewMatroskaXmlFile));
  tab->SetBound(false);
  tab->MarkNew();
}

// index is a place in TagsTabs, and countBefore is the number of tabs before this one goes.
void TMT_Tags::CloseTagsTab(int index, int countBefore) {
  TMT_TagsTab *tab = GetTagsTab(index);
  if (!tab)
    return;
  {
    // The tab leaves the list before it is freed: freeing its page moves the shown page, and
    // what runs then sees only tabs that still exist.
    TFlagScope building(m_tabBuilding);
    std::unique_ptr<TMT_TagsTab> closing = std::move(TagsTabs[size_t(index)]);
    // A drag that began in this tab must not leave a pointer to it behind.
    if (m_dragTab == closing.get())
      m_dragTab = nullptr;
    // The moved-out entry is null and is erased before the tab is freed, because TabOfSheet and
    // the column routines read every entry.
    TagsTabs.erase(TagsTabs.begin() + index);
    closing.reset();
  }
  // With no tab left the numbering starts over: -1 makes the next new tab number 1.
  if (countBefore <= 1 || TagsTabs.empty()) {
    CurrentTagsTab = -1;
    TagsTabCounter = -1;
    HidePanels();
    return;
  }
  // Closing the page made the page control choose another one while TabSheetShow was kept out, so
  // the current tab and the panels are brought up to date here.
  CurrentTagsTab = IndexOfTab(TabOfSheet(m_ui->PgC_MT_Edit_Tags->currentWidget()));
  ShowFocusedElement(CurrentTab());
}

// Runs from the last tab to the first, so that a close does not shift the indexes still to come.
// With five tabs and the current one at 2, after closes 4 and 3, and its opposite closes 1 and 0.
// With all, the current tab goes too.
void TMT_Tags::CloseTagsTabs(bool after, bool all) {
  // Kept in a local because CloseTagsTab changes CurrentTagsTab on the way.
  const int current = CurrentTagsTab;
  for (int index = TabCount() - 1; index >= 0; --index) {
    const bool close = all || (after ? index > current : index < current);
    if (close)
      CloseTagsTab(index, TabCount());
  }
}

// The indexes are only checked for range; the order itself comes from the pages. The moved tab
// becomes the current one, at newIndex.
void TMT_Tags::MoveTagsTab(int oldIndex, int newIndex) {
  if (oldIndex < 0 || oldIndex >= TabCount() || newIndex < 0 || newIndex >= TabCount())
    return;
  SyncTabOrder();
  CurrentTagsTab = newIndex;
}

void TMT_Tags::TagsPageChanging(int index) {
  NoteRoutine("TMT_Tags.TagsPageChanging");
  TMT_TagsTab *tab = TabOfSheet(m_ui->PgC_MT_Edit_Tags->widget(index));
  if (!tab)
    return;
  QTreeWidgetItem *row = m_edit->LiV_MT_Edit_TagTargetUIDs->currentItem();
  // The list is shared by the tabs, so the row number is stored and not the item; -1 stands for no
  // selection.
  tab->SelectedUIDRow = row ? m_edit->LiV_MT_Edit_TagTargetUIDs->indexOfTopLevelItem(row) : -1;
}

// Makes the tab of a page current and shows its focused element in the panels. Skipped while a tab
// is being made or closed and while a run is busy.
void TMT_Tags::TabSheetShow(int index) {
  if (m_tabBuilding || m_state.Run.Busy)
    return;
  TMT_TagsTab *tab = TabOfSheet(m_ui->PgC_MT_Edit_Tags->widget(index));
  // A page without a tab gives -1, so that no earlier tab stays current.
  CurrentTagsTab = IndexOfTab(tab);
  if (!tab) {
    HidePanels();
    return;
  }
  ShowFocusedElement(tab);
  const TagsPath path = tab->FocusedPath();
  // The stored row is checked against the list as it is now, since ShowFocusedElement has just
  // changed the panels and the list may be shorter than when the page was left.
  if (path.size() > 1 && path.last() == 0 && tab->SelectedUIDRow >= 0 &&
      tab->SelectedUIDRow < m_edit->LiV_MT_Edit_TagTargetUIDs->topLevelItemCount())
    m_edit->LiV_MT_Edit_TagTargetUIDs->setCurrentItem(
        m_edit->LiV_MT_Edit_TagTargetUIDs->topLevelItem(tab->SelectedUIDRow));
}

void TMT_Tags::ShowTagsTool() {
  TPageControl *settings = m_ui->PgC_MT_Edit_Settings;
  TTabSheet *editSheet = m_edit->TaS_MT_Edit_MkTags;
  // The settings page control also holds sheets of other tools. If the element sheet is not
  // showing, just that sheet and the profiles sheet keep their tabs, and the element sheet comes
  // to the front.
  if (!editSheet->isVisible()) {
    for (int i = 0; i < settings->count(); ++i) {
      QWidget *sheet = settings->widget(i);
      settings->setTabVisible(i, sheet == editSheet || sheet == m_ui->Profiles.TaS_MT_Edit_MTProfiles);
    }
    settings->setCurrentWidget(editSheet);
  }
  // Shown anew on every activation, as the panels may not match the tab after another tool was in
  // use.
  TabSheetShow(m_ui->PgC_MT_Edit_Tags->currentIndex());
  ShowStatus(m_window, clBtnFace, QString(), false);
  if (TagsSettings().autoStartProfiles && !m_profiles) {
    OpenProfiles();
    // Puts the element sheet in front again, whichever sheet opening the profiles left there.
    settings->setCurrentWidget(editSheet);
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

// Empties the tree but keeps the tab's file name, caption and binding, and does not mark the tab
// as new.
void TMT_Tags::ClearTagsTree() {
  TMT_TagsTab *tab = CurrentTab();
  if (!tab || !tab->HasNodes())
    return;
  // Hidden first, because the panels show an element that is about to be freed.
  HidePanels();
  // Clearing the model empties a copy buffer that points into it.
  tab->Tags->Clear();
  tab->Model->Rebuild();
}

// Decides on each opening which items can be used. The paste items depend on what was copied and
// on the row in focus.
void TMT_Tags::TagsTreePopup() {
  NoteRoutine("TMT_Tags.TagsTreePopup");
  const TTagsTreeMenus &menus = m_ui->Menus;
  // The element items work while the editor is registered as an element editor.
  const bool connected = EditorsOf(m_window.data()).Has<TElementEditor>(aeMTTags);
  const std::pair<QAction *, bool> items[] = {
      {menus.Mit_MT_Tags_VST_TagsAddLast, connected},
      {menus.Mit_MT_Tags_VST_TagAddLast, connected},
      {menus.Mit_MT_Tags_VST_SimpleTagAddLast, connected},
      {menus.Mit_MT_Tags_VST_SubSimpleTagAddLast, connected},
      {menus.Mit_MT_Tags_VST_Duplicate, connected},
      {menus.Mit_MT_Tags_VST_MoveUp, connected},
      {menus.Mit_MT_Tags_VST_MoveDown, connected},
      {menus.Mit_MT_Tags_VST_Delete, connected},
      {menus.Mit_MT_Tags_VST_Copy, connected},
      {menus.Mit_MT_Tags_VST_Cut, connected},
      {menus.Mit_MT_Tags_VST_AllNodes_Expand, true},
      {menus.Mit_MT_Tags_VST_AllNodes_Collapse, true},
      {menus.Mit_MT_Tags_VST_AllNodes_Clear, true},
  };
  for (const auto &[item, enabled] : items) item->setEnabled(enabled);
  // Paste waits for something copied (and for the paste routine).
  QAction *paste = menus.Mit_MT_Tags_VST_Paste;
  QAction *pasteSub = menus.Mit_MT_Tags_VST_PasteSub;
  // Both paste items start out unusable, so the early return below leaves them that way.
  paste->setEnabled(false);
  paste->setText(GetCmpText(Cmp::PasteElement));
  pasteSub->setVisible(false);
  if (!connected || !TagsClipboard.Model.load() || !TagsClipboard.Element || !CurrentTab())
    return;
  // Paths are turned into kinds here, so the rules below compare what the two nodes are and not
  // where they lie.
  const int copied = TagsNodeKindOf(TagsClipboard.Path);
  const int focused = TagsNodeKindOf(CurrentTab()->FocusedPath());
  if (copied == tnTargets)
    paste->setText(GetCmpText(Cmp::PasteData));
  bool enabled = false;
  switch (copied) {
    case tnTags:
      // A Tags group is a top-level node, so it can be pasted with nothing focused, as in an empty
      // tree.
      enabled = focused == tnNone || focused == tnTags;
      break;
    case tnTag:
      enabled = focused == tnTags || focused == tnTag;
      break;
    case tnSimpleTag:
    case tnNestedSimpleTag:
      // Compares by the order of the kinds: tnTag and whatever is numbered above it accept a
      // SimpleTag. Renumbering the kinds changes this rule.
      enabled = focused >= tnTag;
      // Pasting as a sub-element is offered just where the focused node is itself a SimpleTag,
      // nested or not.
      pasteSub->setVisible(focused == tnSimpleTag || focused == tnNestedSimpleTag);
      break;
    case tnTargets:
      // Targets go only onto other Targets, and the item's text then speaks of pasting data
      // instead of an element.
      enabled = focused == tnTargets;
      break;
    default:
      break;
  }
  paste->setEnabled(enabled);
}

void TMT_Tags::TagsTreeMenuClick(void (*run)(TMT_Tags &page)) {
  NoteRoutine("TMT_Tags.TagsTreeMenuClick");
  run(*this);
}

// ---- Columns

void TMT_Tags::ApplyColumns(TMT_TagsTab *tab) {
  if (!tab || !tab->Tree || !tab->Model)
    return;
  // The header reports the sizes and moves made below like those of the user. The flag keeps
  // TreeColumnResize and TreeHeaderDragged from storing them as the user's choice.
  TFlagScope updating(TagsColumnsUpdating);
  const TTagsSettings &s = TagsSettings();
  TagsMainColumn = TagsMainColumnOf(s);
  // Must precede the loop: s refers to these same settings, so the loop picks up the width worked
  // out here from the width of the tabs.
  TagsSettings().ColWidthStringBinary = TagStringColumnWidth(m_ui->PgC_MT_Edit_Tags->width(), s);
  QHeaderView *header = tab->Tree->header();
  for (int column = 0; column < TTagsTreeModel::ColumnCount; ++column) {
    header->setSectionHidden(column, !TagsColumnShown(s, column));
    header->resizeSection(column, TagsColumnWidth(s, column));
  }
  header->setSectionResizeMode(TTagsTreeModel::colLanguage, QHeaderView::Fixed);
  // Each entry holds the place of the column with that index. With {1, 0, 2, 3, 4}, column 1 moves
  // to place 0 and column 0 is then already at place 1. Filling from the left means a column is
  // always fetched from further right, which leaves the places already filled alone.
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

// type runs from 0 to 3 in the order of the names below. When FixTagsMainColumn returns false the
// trees are left as they are.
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

void TMT_Tags::TagsShowColumn(int column) {
  NoteRoutine("TMT_Tags.TagsShowColumn");
  if (!ToggleTagsColumn(TagsSettings(), column))
    return;
  applyColumnsToAll(true);
}

// Fits the TagString column to the width of the tabs in all trees, since that width is one shared
// setting. Runs on each resize of the page control.
void TMT_Tags::ApplyTagStringColWidth() {
  TTagsSettings &s = TagsSettings();
  s.ColWidthStringBinary = TagStringColumnWidth(m_ui->PgC_MT_Edit_Tags->width(), s);
  // Without the flag each of these resizes would come back through TreeColumnResize as a width
  // chosen by the user.
  TFlagScope updating(TagsColumnsUpdating);
  for (const auto &tab : TagsTabs)
    if (tab->Tree)
      tab->Tree->header()->resizeSection(TTagsTreeModel::colValue, s.ColWidthStringBinary);
}

// Stores a width the user dragged and, with ColResizeAll on, gives it to the other tabs' trees.
// The language column is left out because its width is fixed.
void TMT_Tags::TreeColumnResize(TMT_TagsTab *tab, int column, int newWidth) {
  if (TagsColumnsUpdating || column == TTagsTreeModel::colLanguage || newWidth <= 0)
    return;
  // A hidden column reports a width of 0; only widths the user gives count.
  if (tab && tab->Tree && tab->Tree->header()->isSectionHidden(column))
    return;
  StoreTagsColumnWidth(TagsSettings(), column, newWidth);
  if (!TagsSettings().ColResizeAll)
    return;
  // Set after the width is stored, so that the other trees' own resize signals end at the first
  // test above.
  TFlagScope updating(TagsColumnsUpdating);
  for (const auto &other : TagsTabs)
    if (other.get() != tab && other->Tree)
      other->Tree->header()->resizeSection(column, newWidth);
}

// Stores the column order after a drag and applies it to the other tabs. Unlike widths, the order
// is carried over whatever ColResizeAll says.
void TMT_Tags::TreeHeaderDragged(TMT_TagsTab *tab) {
  if (TagsColumnsUpdating || !tab || !tab->Tree)
    return;
  QHeaderView *header = tab->Tree->header();
  std::array<int, 5> positions{};
  // The same form that ApplyColumns reads: dragging column 3 to the front gives {1, 2, 3, 0, 4}.
  for (int column = 0; column < 5; ++column) positions[size_t(column)] = header->visualIndex(column);
  StoreTagsColumnPositions(TagsSettings(), positions);
  TFlagScope updating(TagsColumnsUpdating);
  for (const auto &other : TagsTabs)
    if (other.get() != tab)
      ApplyColumns(other.get());
}

// Refreshes the cells and leaves the nodes alone.
void TMT_Tags::repaintCurrentTree() {
  if (TMT_TagsTab *tab = CurrentTab(); tab && tab->Model)
    tab->Model->RefreshCells();
}

// ---- Captions

void TMT_Tags::RecaptionStates() {
  // m_edit is null until the page is built, and a change of language can come before that. The box
  // goes back to its first entry if it has any.
  if (m_edit && m_edit->CBE_MT_Edit_TagTargets_ActRngOptions->count() > 0)
    m_edit->CBE_MT_Edit_TagTargets_ActRngOptions->setCurrentIndex(0);
}

}  // namespace quillon
