#include "editors/split/SplitChaptersPanel.h"

#include "editors/FeatureSheetClosing.h"
#include "editors/FeatureSheetParts.h"
#include "editors/avchd/AvchdEditor.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/naming/ChapNamingPage.h"
#include "editors/ogg/OggEditor.h"
#include "editors/timeedit/TimeEditEditors.h"
#include "headless/split/ChapterSplitter.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "shell/app/AppCore.h"
#include "shell/app/ChapterSetHost.h"
#include "shell/app/ChapterToolHosts.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/DialogService.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/app/StatusDialogs.h"
#include "shell/tabs/TabChanges.h"
#include "shell/window/ChapterEditorsPage.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageHelp.h"
#include "shell/window/PageNavigation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace quillon {

namespace {

bool IsSplitEditor(int editor) {
  return editor == aeMatroska || editor == aeOGG || editor == aeAVCHD;
}

bool EditorHasCurrentTab(const TSplitPages &editors, int editor) {
  switch (editor) {
    case aeMatroska:
      return editors.Matroska && editors.Matroska->CurrentTab();
    case aeOGG:
      return editors.Ogg && editors.Ogg->CurrentTab();
    case aeAVCHD:
      return editors.Avchd && editors.Avchd->CurrentTab();
    default:
      return false;
  }
}

TPageControl *EditorPages(const TSplitPages &editors, int editor) {
  switch (editor) {
    case aeMatroska:
      return editors.Matroska ? editors.Matroska->Pages() : nullptr;
    case aeOGG:
      return editors.Ogg ? editors.Ogg->Pages() : nullptr;
    case aeAVCHD:
      return editors.Avchd ? editors.Avchd->Pages() : nullptr;
    default:
      return nullptr;
  }
}

// Makes the tab on that page the editor's current tab.
void ShowEditorTab(const TSplitPages &editors, int editor, QWidget *sheet) {
  TPageControl *pages = EditorPages(editors, editor);
  if (!pages || !sheet || pages->indexOf(sheet) < 0)
    return;
  pages->setCurrentWidget(sheet);
  if (editor == aeMatroska)
    editors.Matroska->TabChange(sheet);
  else if (editor == aeOGG)
    editors.Ogg->TabSheetShow(sheet);
  else
    editors.Avchd->TabSheetShow(sheet);
}

TMatroskaTab *MatroskaTabOf(const TSplitPages &editors, const QWidget *sheet) {
  if (!editors.Matroska || !sheet)
    return nullptr;
  for (const auto &tab : editors.Matroska->MatroskaTabs)
    if (tab && tab->TabSheet == sheet)
      return tab.get();
  return nullptr;
}

// The Matroska tab that holds that set.
TMatroskaTab *MatroskaTabHolding(const TSplitPages &editors, const TMkChapters *set) {
  if (!editors.Matroska)
    return nullptr;
  for (const auto &tab : editors.Matroska->MatroskaTabs)
    if (tab && tab->Chapters.get() == set)
      return tab.get();
  return nullptr;
}

// A part opens in a new Matroska tab as every set handed to the editor (`sets`, the window's) does,
// bound to the part's name; the tab that holds it, nullptr when none could be made.
TMatroskaTab *OpenPartInNewTab(TChapterSetHost *sets, const TSplitPages &editors,
                               std::unique_ptr<TMkChapters> part, const QString &name) {
  const TMkChapters *set = part.get();
  if (!sets || !sets->OpenChapterSet(std::move(part), name, QString()))
    return nullptr;
  return MatroskaTabHolding(editors, set);
}

void CloseEditorTab(const TSplitPages &editors, int editor, QWidget *sheet) {
  if (!sheet)
    return;
  if (TMatroska *matroska = editors.Matroska; editor == aeMatroska && matroska) {
    if (TMatroskaTab *tab = MatroskaTabOf(editors, sheet))
      matroska->CloseTab(matroska->IndexOfTab(tab), matroska->TabCount());
  } else if (TOGG *ogg = editors.Ogg; editor == aeOGG && ogg) {
    if (TOGGTab *tab = ogg->TabOfSheet(sheet))
      ogg->CloseTab(tab->Index, ogg->Pages() ? ogg->Pages()->count() : ogg->TabCount());
  } else if (editor == aeAVCHD && editors.Avchd) {
    if (TAVCHDTab *tab = editors.Avchd->TabOfSheet(sheet))
      editors.Avchd->CloseTab(
          tab->Index, editors.Avchd->Pages() ? editors.Avchd->Pages()->count() : editors.Avchd->TabCount());
  }
}

}  // namespace

// A tab of the run: its page, the text of its file label and whether it has a file; a list
// editor's tab also as the list it exported.
struct TSplit_Chaps::TSplitTab {
  QPointer<QWidget> Sheet;
  QString Label;
  bool HasFile = false;
  TMkChapters *Chapters = nullptr;
  std::unique_ptr<TSimpleChaps> List;
};

TSplit_Chaps::TSplit_Chaps(TFrm_uvo *window, const TWindowState &state, TSplitPages pages)
    : m_window(window),
      m_state(state),
      m_pages(std::move(pages)),
      m_page(window->PageControls<TChapterEditorsPage>()),
      m_ui(window->PageControls<TSplitChaptersSheet>()) {
  AddRecaptioned(this);
  WireControls();
  ModeChange();
}

TSplit_Chaps::~TSplit_Chaps() {
  RemoveRecaptioned(this);
}

namespace {

// The tool as the pages of one window reach it, for the window's life: the panel object is made
// on the sheet's first showing.
class TSplitChaptersOpener final : public QObject, public TSplitChaptersTool {
public:
  TSplitChaptersOpener(TFrm_uvo &window, std::function<TSplit_Chaps *(TFrm_uvo &window)> makePanel)
      : QObject(&window),
        m_window(&window),
        m_makePanel(std::move(makePanel)),
        m_served(window.SharedHosts(), this) {}
  void ShowToolSheet(int editor) override {
    if (!m_window)
      return;
    if (!m_panel && m_makePanel)
      m_panel = m_makePanel(*m_window);
    // The sheet offers what the editor it opens for can take.
    const TSplitChaptersSheet &ui = m_window->PageControls<TSplitChaptersSheet>();
    ui.SpE_SplitChaps_EditionNr->setVisible(editor == aeMatroska);
    ui.Lbl_SplitChaps_EditionNr->setVisible(editor == aeMatroska);
    ShowToolSheetBesideList(m_window, editor);
  }
  void CloseToolSheet() override {
    if (m_panel)
      m_panel->ClosePanel();
  }
  void SplitChapters(bool closeAfter) override {
    if (m_panel)
      m_panel->Split(closeAfter);
  }

private:
  QPointer<TFrm_uvo> m_window;
  std::function<TSplit_Chaps *(TFrm_uvo &window)> m_makePanel;
  // The window's panel object once made (its maker owns it).
  QPointer<TSplit_Chaps> m_panel;
  TServedHost<TSplitChaptersTool> m_served;
};

// The status-bar help of the panel's controls.
constexpr THelpRow<TSplitChaptersSheet, TSplit_Chaps> kSplitHelp[] = {
    {ControlOf<&TSplitChaptersSheet::SpE_SplitChaps_EditionNr>, Hlp::EditionNumber0MeansSplit},
    {ControlOf<&TSplitChaptersSheet::SpE_SplitChaps_End>, Hlp::Value0AutomaticallyMeansLast},
    {ControlOf<&TSplitChaptersSheet::SpB_SplitChaps_Edit>, Hlp::EditSplit, true},
    {ControlOf<&TSplitChaptersSheet::SpB_SplitChaps_Del>, Hlp::LeftClickDeleteRightClick, true},
};
constexpr THelpRow<TSplitChaptersSheet, TSplit_Chaps> kSplitNamingHelp[] = {
    {ControlOf<&TSplitChaptersSheet::ChB_SplitChaps_ChapNaming>, Hlp::AllSettingsChapterNamingFeature},
};

}  // namespace

void InstallSplitChapters(TFrm_uvo &window, std::function<TSplit_Chaps *(TFrm_uvo &window)> makePanel) {
  new TSplitChaptersOpener(window, std::move(makePanel));
}

void TSplit_Chaps::WireControls() {
  // The controls start from the object's values.
  m_ui.ChB_SplitChaps_Load->setChecked(Load);
  m_ui.SpE_SplitChaps_XChaps->setValue(X);
  m_ui.SpE_SplitChaps_EditionNr->setValue(EditionNr);
  connect(m_ui.ChB_SplitChaps_AllTabs, &QCheckBox::toggled, this, [this] { AllTabsChange(); });
  connect(m_ui.ChB_SplitChaps_Load, &QCheckBox::toggled, this, [this] { LoadChange(); });
  connect(m_ui.ChB_SplitChaps_Save, &QCheckBox::toggled, this, [this] { SaveChange(); });
  connect(m_ui.ChB_SplitChaps_ChapNaming, &QCheckBox::toggled, this, [this] { ChapNamingChange(); });
  connect(m_ui.CoB_SplitChaps_Options, &QComboBox::currentIndexChanged, this, [this] { ModeChange(); });
  connect(m_ui.SpE_SplitChaps_XChaps, &QSpinBox::valueChanged, this, [this] { XChange(); });
  SayWhenBelowMinimum(m_ui.SpE_SplitChaps_XChaps);
  connect(m_ui.SpE_SplitChaps_EditionNr, &QSpinBox::valueChanged, this, [this] { EditionNrChange(); });
  connect(m_ui.SpE_SplitChaps_Start, &QSpinBox::valueChanged, this, [this] { StartChange(); });
  connect(m_ui.SpE_SplitChaps_End, &QSpinBox::valueChanged, this, [this] { EndChange(); });
  connect(m_ui.SpB_SplitChaps_Add, &QAbstractButton::clicked, this, [this] { AddClick(); });
  connect(m_ui.SpB_SplitChaps_Edit, &QAbstractButton::clicked, this, [this] { EditClick(); });
  connect(m_ui.SpB_SplitChaps_Del, &TSpeedButton::mouseUp, this,
          [this](QObject *, int mouseButton, Qt::KeyboardModifiers) { DeleteMouseUp(mouseButton == 1); });
  connect(m_ui.BiB_SplitChaps_Split_Exit, &QAbstractButton::clicked, this, [this] { Split(true); });
  connect(m_ui.BiB_SplitChaps_Split, &QAbstractButton::clicked, this, [this] { Split(false); });
  connect(m_ui.BiB_SplitChaps_Exit, &QAbstractButton::clicked, this, [this] { ClosePanel(); });
  DeclareStatusHelp(m_ui, *this, kSplitHelp);
  // The naming box's help stays when it is left.
  DeclareStatusHelp(m_ui, *this, kSplitNamingHelp, THelpLeave::Stay);

  // Pictures: the list buttons from the 24-pixel list, the action buttons from the 32-pixel
  // one, the sheet's from the small list.
  if (auto *medium = ImageListOf(m_window, kImL24))
    for (const auto &[button, image] : {std::pair<QAbstractButton *, int>{m_ui.SpB_SplitChaps_Add, 16},
                                        {m_ui.SpB_SplitChaps_Edit, 18},
                                        {m_ui.SpB_SplitChaps_Del, 8}})
      button->setIcon(medium->icon(image));
  if (auto *large = ImageListOf(m_window, kImL32))
    for (const auto &[button, image] : {std::pair<QAbstractButton *, int>{m_ui.BiB_SplitChaps_Split_Exit, 6},
                                        {m_ui.BiB_SplitChaps_Split, 57},
                                        {m_ui.BiB_SplitChaps_Exit, 8}})
      button->setIcon(large->icon(image));
  if (auto *small = ImageListOf(m_window, kImL16))
    m_page.PgC_ChapSettings->setTabIcon(m_page.PgC_ChapSettings->indexOf(m_page.TaS_ChapSet_SplitChaps),
                                        small->icon(127));
}

// ---------------------------------------------------------------------------------------------
// Options

void TSplit_Chaps::AllTabsChange() {
  AllTabs = m_ui.ChB_SplitChaps_AllTabs->isChecked();
}

// At least one of load and save stays on, and naming needs the parts loaded.
void TSplit_Chaps::LoadChange() {
  Load = m_ui.ChB_SplitChaps_Load->isChecked();
  if (!Load) {
    m_ui.ChB_SplitChaps_Save->setChecked(true);
    m_ui.ChB_SplitChaps_ChapNaming->setChecked(false);
  }
}

void TSplit_Chaps::SaveChange() {
  Save = m_ui.ChB_SplitChaps_Save->isChecked();
  if (!Save)
    m_ui.ChB_SplitChaps_Load->setChecked(true);
}

void TSplit_Chaps::ChapNamingChange() {
  ChapterNaming = m_ui.ChB_SplitChaps_ChapNaming->isChecked();
  if (ChapterNaming && !Load)
    m_ui.ChB_SplitChaps_Load->setChecked(true);
}

void TSplit_Chaps::ModeChange() {
  if (m_ui.CoB_SplitChaps_Options->currentIndex() < 0)
    return;
  Mode = m_ui.CoB_SplitChaps_Options->currentIndex();
  const bool byX = Mode == 0 || Mode == 1;
  m_ui.SpE_SplitChaps_XChaps->setEnabled(byX);
  for (QWidget *w : std::initializer_list<QWidget *>{m_ui.VST_SplitChaps, m_ui.Lbl_SplitChaps_List,
                                                     m_ui.SpE_SplitChaps_Start, m_ui.Lbl_SplitChaps_Start,
                                                     m_ui.SpB_SplitChaps_Add, m_ui.SpB_SplitChaps_Edit,
                                                     m_ui.SpB_SplitChaps_Del})
    w->setEnabled(!byX);
  m_ui.SpE_SplitChaps_End->setEnabled(Mode == 3);
  m_ui.Lbl_SplitChaps_End->setEnabled(Mode == 3);
  m_ui.VST_SplitChaps->setColumnHidden(1, Mode != 3);
  m_ui.SpE_SplitChaps_Start->setMinimum(Mode == 2 ? 2 : 1);
}

void TSplit_Chaps::XChange() {
  X = m_ui.SpE_SplitChaps_XChaps->value();
}

void TSplit_Chaps::EditionNrChange() {
  EditionNr = m_ui.SpE_SplitChaps_EditionNr->value();
}

void TSplit_Chaps::StartChange() {
  if (m_adjusting)
    return;
  if (m_ui.SpE_SplitChaps_End->value() > 0 &&
      m_ui.SpE_SplitChaps_End->value() < m_ui.SpE_SplitChaps_Start->value()) {
    m_adjusting = true;
    m_ui.SpE_SplitChaps_End->setValue(m_ui.SpE_SplitChaps_Start->value());
    m_adjusting = false;
  }
}

void TSplit_Chaps::EndChange() {
  if (m_adjusting)
    return;
  if (m_ui.SpE_SplitChaps_End->value() > 0 &&
      m_ui.SpE_SplitChaps_End->value() < m_ui.SpE_SplitChaps_Start->value()) {
    m_adjusting = true;
    m_ui.SpE_SplitChaps_Start->setValue(m_ui.SpE_SplitChaps_End->value());
    m_adjusting = false;
  }
}

// ---------------------------------------------------------------------------------------------
// The split list

void TSplit_Chaps::RefreshList(bool focusFirst) {
  m_ui.VST_SplitChaps->clear();
  for (int i = 0; i < List1.Count(); ++i) {
    auto *item = new QTreeWidgetItem(m_ui.VST_SplitChaps);
    item->setText(0, QString::number(List1[i]));
    if (Mode == 3 && i < List2.Count())
      item->setText(1, QString::number(List2[i]));
  }
  if (focusFirst && m_ui.VST_SplitChaps->topLevelItemCount() > 0) {
    m_ui.VST_SplitChaps->setCurrentItem(m_ui.VST_SplitChaps->topLevelItem(0));
    m_ui.VST_SplitChaps->setFocus();
  }
}

void TSplit_Chaps::AddClick() {
  const int start = m_ui.SpE_SplitChaps_Start->value();
  const int end = m_ui.SpE_SplitChaps_End->value();
  if (Mode == 2) {
    if (List1.IndexOf(start) >= 0)
      return;
    List1.Add(start);
    List2.Add(start);
    List1.Sort();
    List2.Sort();
  } else if (Mode == 3) {
    if (end > 0 && end < start)
      return;
    List1.Add(start);
    List2.Add(end);
  } else {
    return;
  }
  RefreshList(true);
}

void TSplit_Chaps::EditClick() {
  QTreeWidgetItem *focused = m_ui.VST_SplitChaps->currentItem();
  const int row = focused ? m_ui.VST_SplitChaps->indexOfTopLevelItem(focused) : -1;
  if (row < 0 || row >= List1.Count())
    return;
  const int start = m_ui.SpE_SplitChaps_Start->value();
  const int end = m_ui.SpE_SplitChaps_End->value();
  if (Mode == 2) {
    if (List1.IndexOf(start) >= 0)
      return;
    List1.Put(row, start);
    List2.Put(row, start);
    List1.Sort();
    List2.Sort();
  } else if (Mode == 3) {
    if (end > 0 && end < start)
      return;
    List1.Put(row, start);
    List2.Put(row, end);
  } else {
    return;
  }
  RefreshList(false);
  if (m_ui.VST_SplitChaps->topLevelItemCount() > row)
    m_ui.VST_SplitChaps->setCurrentItem(m_ui.VST_SplitChaps->topLevelItem(row));
}

void TSplit_Chaps::DeleteMouseUp(bool rightButton) {
  if (List1.Count() == 0)
    return;
  if (rightButton || List1.Count() == 1) {
    List1.Clear();
    List2.Clear();
    RefreshList(false);
    return;
  }
  QTreeWidgetItem *focused = m_ui.VST_SplitChaps->currentItem();
  const int row = focused ? m_ui.VST_SplitChaps->indexOfTopLevelItem(focused) : -1;
  if (row < 0 || row >= List1.Count())
    return;
  List1.Delete(row);
  if (row < List2.Count())
    List2.Delete(row);
  RefreshList(false);
  const int next = std::min(row, m_ui.VST_SplitChaps->topLevelItemCount() - 1);
  if (next >= 0)
    m_ui.VST_SplitChaps->setCurrentItem(m_ui.VST_SplitChaps->topLevelItem(next));
}

// ---------------------------------------------------------------------------------------------
// A split run

void TSplit_Chaps::Split(bool closeAfter) {
  const int editor = ActiveEditorOf(m_window);
  if (!IsSplitEditor(editor) || !EditorHasCurrentTab(m_pages, editor))
    return;
  ShowStatus(m_window, clBtnFace, QString(), false);
  FailedTabs.clear();
  m_splitSheets.clear();
  m_newSheets.clear();
  m_savedParts.clear();
  m_writeNow.clear();
  Splitter = std::make_unique<TSplitChapters>();
  Splitter->Mode = Mode;
  Splitter->KeepNamesApart = true;
  if (Mode == 0 || Mode == 1) {
    Splitter->SetChaptersPerFile(X);
  } else if (Mode == 2) {
    Splitter->ChapterNumbers = List1;
  } else {
    Splitter->RangeStarts = List1;
    Splitter->RangeEnds = List2;
  }
  // A run that failed in part, or whose writing the user declined, keeps the panel open over
  // what it said.
  const bool done = SplitTabs(editor);
  if (closeAfter && done)
    ClosePanel();
  Splitter.reset();
  if (ChapterNaming && !m_newSheets.empty())
    RunChapterNaming(editor);
}

bool TSplit_Chaps::SplitTabs(int editor) {
  std::vector<TSplitTab> tabs;
  auto addMatroska = [&tabs](TMatroskaTab *tab) {
    if (!tab || !tab->Chapters)
      return;
    TSplitTab entry;
    entry.Sheet = tab->TabSheet.data();
    entry.Label = tab->FileText();
    entry.HasFile = tab->HasFile;
    entry.Chapters = tab->Chapters.get();
    tabs.push_back(std::move(entry));
  };
  auto addList = [&tabs](QWidget *sheet, const QString &label, bool hasFile,
                         std::unique_ptr<TSimpleChaps> list) {
    TSplitTab entry;
    entry.Sheet = sheet;
    entry.Label = label;
    entry.HasFile = hasFile;
    entry.List = std::move(list);
    tabs.push_back(std::move(entry));
  };
  if (editor == aeMatroska) {
    if (AllTabs)
      for (const auto &tab : m_pages.Matroska->MatroskaTabs) addMatroska(tab.get());
    else
      addMatroska(m_pages.Matroska->CurrentTab());
  } else if (editor == aeOGG) {
    for (const auto &tab : m_pages.Ogg->Tabs)
      if (tab && (AllTabs || tab.get() == m_pages.Ogg->CurrentTab()))
        addList(tab->TabSheet, tab->FileName(), tab->HasFile, tab->ExportToSimpleChaps());
  } else {
    for (const auto &tab : m_pages.Avchd->Tabs)
      if (tab && (AllTabs || tab.get() == m_pages.Avchd->CurrentTab()))
        addList(tab->TabSheet, tab->FileName(), tab->HasFile, tab->ExportToSimpleChaps());
  }

  // A tab without a file has nothing to split into when the parts are not loaded either.
  std::erase_if(tabs, [this](const TSplitTab &tab) { return !tab.HasFile && !Load; });
  if (tabs.empty())
    return false;
  bool allTooFew = true;
  for (size_t i = 0; i < tabs.size(); ++i) {
    if (!SplitOne(editor, tabs[i], int(i) + 1, int(tabs.size())))
      allTooFew = allTooFew && Splitter->ErrorCode == TSplitChapters::seSplit;
  }
  const bool anyPart = !Splitter->Results.empty();
  // Every tab is split before any part is written, so that no part replaces a file that is
  // already there (a user's file, an earlier run's part, another tab's source) unasked. A
  // "no" ends the run: nothing is written, loaded or closed.
  if (anyPart && !MaySaveParts()) {
    ShowStatus(m_window, clBtnFace, QString(), false);
    m_splitSheets.clear();
    return false;
  }
  const bool writeFailed = anyPart && !WriteParts();
  ReportRun(anyPart && !writeFailed, allTooFew && !anyPart);
  const bool done = anyPart && !writeFailed && FailedTabs.isEmpty();
  // A run that could not write its parts stops: nothing is loaded or closed.
  if (writeFailed || !anyPart || !Load)
    return done;
  LoadResults(editor);
  return done;
}

bool TSplit_Chaps::SplitOne(int editor, TSplitTab &tab, int tabNumber, int tabCount) {
  QString newName = m_ui.LaE_SplitChaps_NewName->edit()->text();
  ReplaceInvalidFileNameChars(newName, QString());
  // One new name for several tabs gets the tab's number, so that each tab's parts have names
  // of their own.
  if (!newName.isEmpty() && tabCount > 1)
    newName += QStringLiteral("_%1").arg(tabNumber);
  Splitter->SetNewName(newName);
  // The parts are written once every tab is split and their names are checked.
  Splitter->Save = false;
  const size_t before = Splitter->Results.size();
  bool done = false;
  if (editor == aeMatroska)
    done = Splitter->SplitMkChapters(tab.Label, *tab.Chapters, EditionNr - 1);
  else
    done = tab.List && Splitter->SplitSimpleChaps(*tab.List);
  tab.List.reset();
  if (Splitter->Results.size() > before)
    m_splitSheets.push_back(tab.Sheet);
  if (Save && tab.HasFile) {
    for (size_t i = before; i < Splitter->Results.size(); ++i) {
      m_savedParts.push_back(int(i));
      m_writeNow.push_back(!ChapterNaming);
    }
  }
  if (!done) {
    FailedTabs += tab.Label + QStringLiteral(": ") + Splitter->ErrorText + QStringLiteral("\r\n");
    return false;
  }
  // Editions that made no part are told about even when others were split.
  for (const QString &error : Splitter->EditionErrors)
    FailedTabs += tab.Label + QStringLiteral(": ") + error + QStringLiteral("\r\n");
  return true;
}

bool TSplit_Chaps::MaySaveParts() {
  QStringList taken;
  for (const int part : m_savedParts)
    if (Splitter->IsOutputNameTaken(part))
      taken.append(Splitter->PartOutputName(part));
  return taken.isEmpty() || AskOverwriteFile(m_window, taken);
}

bool TSplit_Chaps::WriteParts() {
  for (size_t i = 0; i < m_savedParts.size(); ++i) {
    if (!m_writeNow[i])
      continue;
    // A part written over a file open in a tab is this panel's write, not another program's.
    const QString name = Splitter->PartOutputName(m_savedParts[i]);
    const TFileStamp before = FileStampOf(name);
    if (Splitter->SavePart(m_savedParts[i])) {
      TTabChanges::NoteProgramWrite(name, before, true, true, GetCmpText(Cmp::SplitChapters));
      continue;
    }
    FailedTabs += GetDlgText(Dlg::CannotWrite).arg(Splitter->WriteErrors.last()) + QStringLiteral("\r\n");
    return false;
  }
  return true;
}

void TSplit_Chaps::ReportRun(bool anyPart, bool allTooFew) {
  // A chapter count typed below the smallest and raised to it as the Split button took the
  // focus: its note would give way to the result at once, so the result line tells it too.
  const QString raised =
      (Mode == 0 || Mode == 1) ? TakeBelowMinimumNote(m_ui.SpE_SplitChaps_XChaps) : QString();
  const auto withRaised = [&raised](const QString &result) {
    return raised.isEmpty() ? result : result + QStringLiteral(" \u2013 ") + raised;
  };
  if (anyPart && FailedTabs.isEmpty()) {
    ShowStatus(m_window, m_state.Options.ColorOK, withRaised(GetDlgText(Dlg::ChaptersSuccessfullySplit)),
               true);
    return;
  }
  if (allTooFew) {
    ShowStatus(m_window, m_state.Options.ColorError, withRaised(GetDlgText(Dlg::TooFewChaptersSplitUp)),
               true);
    return;
  }
  ShowStatus(m_window, m_state.Options.ColorWarning, QString(), false);
  TMessageDialog box;
  box.kind = TMsgDlgType::Warning;
  box.caption = GetCmpText(Cmp::SplitChapters);
  box.text = GetDlgText(Dlg::ChapterSplittingDidNotWork) + QStringLiteral("\r\n\r\n") + FailedTabs;
  if (!raised.isEmpty())
    box.text += QStringLiteral("\r\n") + raised;
  box.buttons = {{mrOk, QStringLiteral("OK")}};
  box.window = m_window;
  Dialogs().showMessage(box);
  ShowStatus(m_window, clBtnFace, QString(), false);
}

void TSplit_Chaps::LoadResults(int editor) {
  const bool naming = ChapterNaming;
  for (size_t i = 0; i < Splitter->Results.size(); ++i) {
    TSplitResult &result = Splitter->Results[i];
    // A part without a folder has no file of its own: it stays unsaved in its tab.
    if (editor == aeMatroska) {
      if (!result.Chapters)
        continue;
      const QString name = result.Text;
      TMatroskaTab *tab = OpenPartInNewTab(m_window ? m_window->Hosts().Find<TChapterSetHost>() : nullptr,
                                           m_pages, std::move(result.Chapters), name);
      if (!tab)
        break;
      // With naming and saving, the named part is saved under its part name.
      if (naming && Save && name.contains(QLatin1Char('/'))) {
        tab->HasFile = true;
        tab->SetImageIndex(0);
      }
      m_newSheets.push_back(tab->TabSheet.data());
    } else {
      TSimpleChaps *part = result.List.get();
      if (!part)
        continue;
      const bool loaded = editor == aeOGG ? m_pages.Ogg->LoadFromSimpleChaps(*part, false)
                                          : m_pages.Avchd->LoadFromSimpleChaps(*part, false);
      if (!loaded)
        break;
      QWidget *sheet = nullptr;
      if (editor == aeOGG && !m_pages.Ogg->Tabs.empty() && m_pages.Ogg->Tabs.back()) {
        m_pages.Ogg->Tabs.back()->HasFile = part->FileName.contains(QLatin1Char('/'));
        sheet = m_pages.Ogg->Tabs.back()->TabSheet;
      } else if (editor == aeAVCHD && !m_pages.Avchd->Tabs.empty() && m_pages.Avchd->Tabs.back()) {
        sheet = m_pages.Avchd->Tabs.back()->TabSheet;
      }
      m_newSheets.push_back(sheet);
    }
  }
  if (editor == aeMatroska)
    Splitter->Results.clear();
  if (naming)
    CloseSplitTabs(editor);
}

void TSplit_Chaps::CloseSplitTabs(int editor) {
  for (auto it = m_splitSheets.rbegin(); it != m_splitSheets.rend(); ++it)
    CloseEditorTab(m_pages, editor, *it);
  m_splitSheets.clear();
}

// The naming of the tabs a split made, and what the naming page held before it.
struct TSplit_Chaps::TSplitNaming {
  int editor = 0;
  std::vector<QPointer<QWidget>> sheets;
  size_t next = 0;
  bool allTabs = false;
  int openFor = 0;
  int range = 0;
  QStringList names;
};

// Names the tabs this run made, and only those, with the naming page's settings; with save on
// each named tab that has a file of its own is saved.
void TSplit_Chaps::RunChapterNaming(int editor) {
  TChapNaming *naming = m_pages.Naming;
  if (!naming)
    return;
  TChapNamingSettings &settings = ChapNamingSettings();
  auto run = std::make_shared<TSplitNaming>();
  run->editor = editor;
  run->sheets = m_newSheets;
  run->allTabs = settings.ApplyToAllTabs;
  run->openFor = naming->OpenFor;
  run->range = naming->ActionRange;
  run->names = naming->NameList;
  settings.ApplyToAllTabs = false;
  naming->OpenFor = editor;
  naming->ActionRange = 1;
  NameSplitTabsFrom(run);
}

// A tab saved into a Matroska file is named and saved before the next one is.
void TSplit_Chaps::NameSplitTabsFrom(const std::shared_ptr<TSplitNaming> &run) {
  const int editor = run->editor;
  while (m_pages.Naming && run->next < run->sheets.size()) {
    const QPointer<QWidget> sheet = run->sheets[run->next++];
    if (!sheet)
      continue;
    ShowEditorTab(m_pages, editor, sheet);
    if (!ChapNamingSettings().NameListGlobal)
      m_pages.Naming->NameList = run->names;
    bool save = Save;
    const QPointer<TSplit_Chaps> self = this;
    SaveThen(
        [&] {
          if (editor == aeMatroska) {
            TMatroskaTab *tab = MatroskaTabOf(m_pages, sheet);
            save = save && tab && tab->HasFile;
            m_pages.Naming->SetAllOK(save, false, true, false);
          } else {
            TOGGTab *oggTab = editor == aeOGG ? m_pages.Ogg->TabOfSheet(sheet) : nullptr;
            TAVCHDTab *avchdTab = editor == aeAVCHD ? m_pages.Avchd->TabOfSheet(sheet) : nullptr;
            const QString file = oggTab ? oggTab->FileName() : (avchdTab ? avchdTab->FileName() : QString());
            save = save && file.contains(QLatin1Char('/'));
            m_pages.Naming->Execute(save, false, true, false);
          }
        },
        [self, run] {
          if (self)
            self->NameSplitTabsFrom(run);
        });
    return;
  }
  ChapNamingSettings().ApplyToAllTabs = run->allTabs;
  TChapNaming *naming = m_pages.Naming;
  if (!naming)
    return;
  naming->OpenFor = run->openFor;
  naming->ActionRange = run->range;
  naming->NameList = run->names;
}

void TSplit_Chaps::ClosePanel() {
  const int editor = ActiveEditorOf(m_window);
  m_state.Run.OpenFeatureSheet = 0;
  ReturnToEditorSheet(m_page, m_page.TaS_ChapSet_SplitChaps, editor, m_pages.Matroska, false);
}

// ---- Captions

void TSplit_Chaps::RecaptionStates() {
  if (m_state.Run.OpenFeatureSheet != 4)
    return;
  // The sheet works for the chapter editor whose pages show beside it (the language is switched
  // on the settings page, while the chapter editors' page is hidden).
  const std::pair<QWidget *, int> editors[] = {{m_page.PgC_ChapsMatroska.get(), aeMatroska},
                                               {m_page.PgC_ChapsOGG.get(), aeOGG},
                                               {m_page.PgC_ChapsAVCHD.get(), aeAVCHD}};
  for (const auto &[pages, editor] : editors) {
    if (!pages->isHidden()) {
      CaptionFeatureSheet(m_page.TaS_ChapSet_SplitChaps, Cmp::SplitChapters, editor);
      return;
    }
  }
}

}  // namespace quillon
