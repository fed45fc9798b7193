// The settings page: the settings tree beside the page control of the settings sheets, and
// the button back to the editor.
#include "shell/language/LanguageSettingsSheet.h"
#include "shell/settings/SettingsBindings.h"
#include "shell/settings/SettingsSheets.h"
#include "shell/settings/SettingsToolFoldersSheet.h"
#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

#include "headless/texts/TextCatalogue.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QTreeWidget>

namespace quillon {

namespace {

// The control the bindings table made for the row of that control among those it added to a
// sheet; nullptr when it made none of that kind (which a TControlRef taking it refuses).
template <class T>
T *BoundControl(const std::vector<TBoundControl> &made, const char *name) {
  for (const TBoundControl &bound : made) {
    if (qstrcmp(bound.binding->control, name) == 0)
      return qobject_cast<T *>(bound.control);
  }
  return nullptr;
}

// The "Hotkeys" sheet: the global shortcuts and the component hotkeys, each on its own tab.
TSettingsHotkeysSheet BuildHotkeysSheet(TPageControl *pages, TBoundControls &bound) {
  TTabSheet *global = AddSheet(pages, QStringLiteral("TaS_Set_GUI_HKs_GlobalGUI"));
  pages->setTabText(pages->indexOf(global), GetCmpText(Cmp::GlobalProgramShortcuts));
  auto *globalLayout = new QVBoxLayout(global);
  auto *list = Make<QTreeWidget>(global, QStringLiteral("LiV_Set_GUI_HKs_GlobalGUI"));
  list->setColumnCount(2);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setHeaderLabels({GetCmpText(Cmp::Command2), GetCmpText(Cmp::Shortcut)});
  list->header()->resizeSection(0, 320);
  globalLayout->addWidget(list);

  TTabSheet *components = AddSheet(pages, QStringLiteral("TaS_Set_GUI_HKs_Comps"));
  pages->setTabText(pages->indexOf(components), GetCmpText(Cmp::ComponentsHotkeys));
  auto *componentLayout = new QVBoxLayout(components);
  AddBoundControls(components, TSettingsSheet::HotkeyComponents, bound);  // above the list
  auto *tree = Make<QTreeView>(components, QStringLiteral("VST_Set_GUI_HKs_Comps"));
  tree->setUniformRowHeights(true);
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  componentLayout->addWidget(tree, 1);
  return {.TaS_Set_GUI_HKs_GlobalGUI = global,
          .LiV_Set_GUI_HKs_GlobalGUI = list,
          .TaS_Set_GUI_HKs_Comps = components,
          .VST_Set_GUI_HKs_Comps = tree};
}

// The "Chapter database" sheet's heading over its tab choices and its download folder.
struct TDatabaseSheetParts {
  QLabel *heading;
  TFolderEditRow download;
  QLabel *server;
};

// The "Chapter database" sheet: the four tab choices under their heading, the automatic tags
// download, the download folder and where the server is set.
TDatabaseSheetParts BuildDatabaseSheet(TTabSheet *database, TBoundControls &bound) {
  auto *column = static_cast<QVBoxLayout *>(database->layout());
  auto *heading = Make<QLabel>(database, QStringLiteral("Lbl_Set_DB_TabSelect"));
  heading->setText(GetCmpText(Cmp::SwitchCorrespondingTabAfter));
  column->addWidget(heading);
  const std::vector<TBoundControl> made = AddBoundControls(database, TSettingsSheet::Database, bound);
  for (const char *name : {"ChB_Set_DB_TabSelect_ChapsDown", "ChB_Set_DB_TabSelect_ChapsNames",
                           "ChB_Set_DB_TabSelect_ChapsAppend", "ChB_Set_DB_TabSelect_TagsDown"}) {
    const TControlRef<QCheckBox> box = BoundControl<QCheckBox>(made, name);
    const int at = column->indexOf(box);
    if (at < 0)
      continue;
    delete column->takeAt(at);
    auto *indented = new QHBoxLayout;
    indented->setContentsMargins(16, 0, 0, 0);
    indented->addWidget(box);
    column->insertLayout(at, indented);
  }
  const TFolderEditRow download = AddFolderEdit(database, QStringLiteral("LaE_Set_DB_DownloadFolder"));
  // The server has no field of its own: it lives in the settings file, which the program writes
  // over at its end, so the sheet says where it is and when that file may be edited.
  auto *server = Make<QLabel>(database, QStringLiteral("Lbl_Set_DB_Server"));
  server->setWordWrap(true);
  server->setText(GetDlgText(Dlg::DbServerInSettings));
  column->addWidget(server);
  column->addStretch(1);
  return {heading, download, server};
}

// The "Disc2mkv" sheet: the options both discs share in three groups one under the other (side
// by side their long captions do not fit), then the inner sheets of the Blu-ray, DVD and
// attachment options (the last returned). The language controls come in front later; the sheet
// scrolls.
template <class Nested>
TTabSheet *BuildDisc2mkvSheet(TTabSheet *disc, const Nested &nested, TBoundControls &bound) {
  auto *columns = new QWidget(disc);
  auto *row = new QVBoxLayout(columns);
  row->setContentsMargins(0, 0, 0, 0);
  const std::pair<const char *, TSettingsSheet> groups[] = {
      {"Pan_Set_Disc2mkv_Common", TSettingsSheet::DiscCommon},
      {"Pan_Set_Disc2mkv_Files", TSettingsSheet::DiscFiles},
      {"Pan_Set_Disc2mkv_Mux", TSettingsSheet::DiscMux},
  };
  for (const auto &[name, group] : groups) {
    auto *column = new QWidget(columns);
    column->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    AddBoundControls(column, group, bound);
    row->addWidget(column);
  }
  disc->layout()->addWidget(columns);
  TPageControl *inner = nested(disc, "PgC_Set_Disc2mkv");
  const struct {
    const char *name;
    QString caption;
    TSettingsSheet options;
  } sheets[] = {
      {"TaS_Set_Disc2mkv_BD", QStringLiteral("BD2mkv"), TSettingsSheet::Bluray},
      {"TaS_Set_Disc2mkv_DVD", QStringLiteral("DVD2mkv"), TSettingsSheet::Dvd},
      {"TaS_Set_Disc2mkv_Attachments", GetCmpText(Cmp::Attachments), TSettingsSheet::DiscAttachments},
  };
  TTabSheet *page = nullptr;
  for (const auto &[name, caption, options] : sheets) {
    page = AddSheet(inner, QLatin1String(name));
    inner->setTabText(inner->indexOf(page), caption);
    auto *layout = new QVBoxLayout(page);
    AddBoundControls(page, options, bound);
    layout->addStretch(1);
  }
  return page;
}

using P = TTextProperty;

// The captions of the page's own controls and of its hotkey lists, written again on each
// language switch.
constexpr TCaptionRow<TSettingsPageControls> kPageCaptions[] = {
    {ControlOf<&TSettingsPageControls::ChB_Set_GUI_GeneralAutoFocus>, P::Caption, -1,
     "{AutomaticallyFocusInputFields}"},
    {ControlOf<&TSettingsPageControls::ChB_Set_GUI_GeneralUnique>, P::Caption, -1, "{StartQuillonOnlyOnce}"},
    {ControlOf<&TSettingsPageControls::SpB_uvo_Settings_BacktoEditor>, P::Caption, -1, "{BackToEditor}"},
    {ControlOf<&TSettingsPageControls::Lbl_Set_DB_TabSelect>, P::Caption, -1,
     "{SwitchCorrespondingTabAfter}"},
    {ControlOf<&TSettingsPageControls::TaS_Set_Disc2mkv_Attachments>, P::Caption, -1, "{Attachments}"},
};
constexpr TCaptionRow<TSettingsHotkeysSheet> kHotkeysCaptions[] = {
    {ControlOf<&TSettingsHotkeysSheet::TaS_Set_GUI_HKs_GlobalGUI>, P::Caption, -1,
     "{GlobalProgramShortcuts}"},
    {ControlOf<&TSettingsHotkeysSheet::TaS_Set_GUI_HKs_Comps>, P::Caption, -1, "{ComponentsHotkeys}"},
    {ControlOf<&TSettingsHotkeysSheet::LiV_Set_GUI_HKs_GlobalGUI>, P::Columns, 0, "{Command2}"},
    {ControlOf<&TSettingsHotkeysSheet::LiV_Set_GUI_HKs_GlobalGUI>, P::Columns, 1, "{Shortcut}"},
    {ControlOf<&TSettingsHotkeysSheet::VST_Set_GUI_HKs_Comps>, P::Columns, 0, "{ComponentsAndCommands}"},
    {ControlOf<&TSettingsHotkeysSheet::VST_Set_GUI_HKs_Comps>, P::Columns, 1, "{Hotkey}"},
    {ControlOf<&TSettingsHotkeysSheet::VST_Set_GUI_HKs_Comps>, P::Columns, 2, "{Group}"},
};

}  // namespace

void DeclareSheet(const TSettingsPageControls &sheet) {
  DeclareCaptions(sheet, TTextSection::Settings, kPageCaptions);
}

void DeclareSheet(const TSettingsHotkeysSheet &sheet) {
  DeclareCaptions(sheet, TTextSection::Settings, kHotkeysCaptions);
}

void RecaptionSettingsPageNotes(const TSettingsPageControls &page) {
  page.VST_Settings->viewport()->update();
  page.Lbl_Set_DB_Server->setText(GetDlgText(Dlg::DbServerInSettings));
}

TTabSheet *BuildPageSettings(TFrm_uvo *form) {
  auto *page = new TTabSheet;
  page->setObjectName(QString(SettingsPageKey.Name()));
  auto *row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);

  auto *left = new QWidget(page);
  auto *leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  left->setFixedWidth(220);
  auto *tree = Make<QTreeView>(left, QStringLiteral("VST_Settings"));
  tree->setHeaderHidden(true);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  leftLayout->addWidget(tree, 1);
  auto *back =
      MakeBoxPanel(left, QStringLiteral("Pan_uvo_Settings_BacktoEditor"), QBoxLayout::LeftToRight, 2);
  back->setFixedHeight(40);
  auto *backButton = Make<TSpeedButton>(back, QStringLiteral("SpB_uvo_Settings_BacktoEditor"));
  backButton->setText(GetCmpText(Cmp::BackToEditor));
  backButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  backButton->setIconSize(QSize(32, 32));
  backButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  BoxOf(back)->addWidget(backButton);
  leftLayout->addWidget(back);
  row->addWidget(left);

  auto *pages = Make<TPageStack>(page, QStringLiteral("PgC_Settings"));
  row->addWidget(pages, 1);
  const auto sheet = [&](const char *name) {
    TTabSheet *created = AddSheet(pages, QLatin1String(name));
    auto *layout = new QVBoxLayout(created);
    layout->setContentsMargins(8, 8, 8, 8);
    return created;
  };
  const auto nested = [&](TTabSheet *holder, const char *name) {
    auto *control = Make<TPageControl>(holder, QLatin1String(name));
    holder->layout()->addWidget(control);
    return control;
  };
  // The option controls of the binding table come first, before the stretch.
  TBoundControls bound;
  const auto stretch = [&bound](TTabSheet *holder, TSettingsSheet options) {
    AddBoundControls(holder, options, bound);
    static_cast<QVBoxLayout *>(holder->layout())->addStretch(1);
  };

  TTabSheet *gui = sheet("TaS_Set_GUI");
  const std::vector<TBoundControl> guiControls = AddBoundControls(gui, TSettingsSheet::Gui, bound);
  auto *unique = Make<QCheckBox>(gui, QStringLiteral("ChB_Set_GUI_GeneralUnique"));
  unique->setText(GetCmpText(Cmp::StartQuillonOnlyOnce));
  gui->layout()->addWidget(unique);
  static_cast<QVBoxLayout *>(gui->layout())->addStretch(1);
  // Sheets of single controls keep them at the top; the controls that other units put there
  // come before the stretch.
  TTabSheet *bars = sheet("TaS_Set_GUI_XBars");
  stretch(bars, TSettingsSheet::Bars);
  TTabSheet *oftenUsed = sheet("TaS_Set_GUI_OftenSelections");
  TPageControl *oftenUsedPages = nested(oftenUsed, "PgC_Set_GUI_OftSelect");
  TTabSheet *hotkeys = sheet("TaS_Set_GUI_Hotkeys");
  form->PublishControls(Declared(BuildHotkeysSheet(nested(hotkeys, "PgC_Set_GUI_Hotkeys"), bound)));
  TTabSheet *chapEdits = sheet("TaS_Set_ChapEdits");
  stretch(chapEdits, TSettingsSheet::ChapterEditors);
  TTabSheet *matroska = sheet("TaS_Set_ChapMatroska");
  stretch(matroska, TSettingsSheet::Matroska);
  TTabSheet *ogg = sheet("TaS_Set_ChapOGG");
  stretch(ogg, TSettingsSheet::Ogg);
  TTabSheet *avchd = sheet("TaS_Set_ChapAVCHD");
  stretch(avchd, TSettingsSheet::Avchd);
  TTabSheet *database = sheet("TaS_Set_Database");
  const TDatabaseSheetParts databaseParts = BuildDatabaseSheet(database, bound);
  TTabSheet *disc = sheet("TaS_Set_Disc2mkv");
  TTabSheet *attachments = BuildDisc2mkvSheet(disc, nested, bound);
  TTabSheet *tags = sheet("TaS_Set_MkT_Tags");
  const TFolderEditRow profiles = AddFolderEdit(tags, QStringLiteral("LaE_Set_MkT_Tags_ProfilesFolder"));
  stretch(tags, TSettingsSheet::Tags);
  TTabSheet *menu = sheet("TaS_Set_MkT_Menu");
  stretch(menu, TSettingsSheet::Menu);
  TTabSheet *multiMkv = sheet("TaS_Set_MkT_MultiMKV");
  stretch(multiMkv, TSettingsSheet::MultiMkv);
  TTabSheet *tools = sheet("TaS_Set_ExternTools");
  const TToolFoldersSheet toolFolders = BuildToolFoldersSheet(tools);
  stretch(tools, TSettingsSheet::ExternalTools);  // the sheet's option right under the folders
  form->PublishControls(Declared(std::move(bound)));
  form->PublishControls(Declared(FolderControlsOf(toolFolders, databaseParts.download, profiles)));

  const TSettingsPageControls controls{
      .TaS_uvo_Settings = page,
      .VST_Settings = tree,
      .PgC_Settings = pages,
      .Pan_uvo_Settings_BacktoEditor = back,
      .SpB_uvo_Settings_BacktoEditor = backButton,
      .ChB_Set_GUI_GeneralUnique = unique,
      .ChB_Set_GUI_GeneralAutoFocus = BoundControl<QCheckBox>(guiControls, "ChB_Set_GUI_GeneralAutoFocus"),
      .TaS_Set_GUI = gui,
      .TaS_Set_GUI_XBars = bars,
      .TaS_Set_GUI_OftenSelections = oftenUsed,
      .TaS_Set_GUI_Hotkeys = hotkeys,
      .TaS_Set_ChapEdits = chapEdits,
      .TaS_Set_ChapMatroska = matroska,
      .TaS_Set_ChapOGG = ogg,
      .TaS_Set_ChapAVCHD = avchd,
      .TaS_Set_Database = database,
      .TaS_Set_Disc2mkv = disc,
      .TaS_Set_MkT_Tags = tags,
      .TaS_Set_MkT_Menu = menu,
      .TaS_Set_MkT_MultiMKV = multiMkv,
      .TaS_Set_ExternTools = tools,
      .Lbl_Set_DB_TabSelect = databaseParts.heading,
      .TaS_Set_Disc2mkv_Attachments = attachments,
      .Lbl_Set_DB_Server = databaseParts.server,
  };
  form->PublishControls(Declared(BuildLanguageSettingsControls(controls, oftenUsedPages)));
  form->PublishControls(Declared(controls));
  // Sheets of option lists taller than the page (many options, long captions) scroll; the two
  // sheets of lists fill the page with their own page controls.
  for (int i = 0; i < pages->count(); ++i) {
    QWidget *held = pages->widget(i);
    if (held != oftenUsed && held != hotkeys)
      MakeScrollable(held);
  }
  return page;
}

}  // namespace quillon
