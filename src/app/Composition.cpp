#include "app/Composition.h"
#include "app/OwnedPages.h"
#include "disc/bd/BdSheet.h"
#include "disc/dvd/DvdSheet.h"
#include "editors/converter/ConverterSheets.h"
#include "editors/timeedit/TimeEditSheet.h"
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsEditorControls.h"
#include "shell/app/ControlRoutines.h"
#include "shell/window/ChapterEditorsPage.h"

#include <QComboBox>
#include <QHash>
#include <QSignalBlocker>

#include <type_traits>
#include <utility>

#include "database/ChapterDatabaseSettings.h"
#include "database/DatabaseSettingRows.h"
#include "database/DatabaseSheet.h"
#include "database/page/ChapterDB.h"
#include "disc/DiscPage.h"
#include "disc/DiscPageSettingsSections.h"
#include "disc/DiscSettingRows.h"
#include "disc/DiscSettingsSections.h"
#include "disc/bd/BdPage.h"
#include "disc/dvd/DvdPage.h"
#include "disc/profiles/DiscTitleProfilesPanel.h"
#include "editors/ChapterEditorsManagedTabs.h"
#include "editors/ChapterEditorsPageBuilder.h"
#include "editors/EditorsSettingRows.h"
#include "editors/avchd/AvchdEditor.h"
#include "editors/avchd/AvchdSettingsSection.h"
#include "editors/converter/ConverterPage.h"
#include "editors/converter/ConverterSettingsSection.h"
#include "editors/import/FileImport.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaOptions.h"
#include "editors/multichaps/MultiChapsPage.h"
#include "editors/multichaps/MultiChapsSettingsSection.h"
#include "editors/naming/ChapNamingPage.h"
#include "editors/naming/ChapNamingSettingsSection.h"
#include "editors/ogg/OggEditor.h"
#include "editors/ogg/OggSettingsSection.h"
#include "editors/split/SplitChaptersPanel.h"
#include "editors/timeedit/TimeEdit.h"
#include "headless/import/EditorCode.h"
#include "mkvtools/MatroskaToolsPage.h"
#include "mkvtools/MkToolsSettingRows.h"
#include "mkvtools/menu/MenuPage.h"
#include "mkvtools/menu/MenuSettingsSection.h"
#include "mkvtools/multimkv/MultiMKVPage.h"
#include "mkvtools/multimkv/MultiMkvSettingsSection.h"
#include "mkvtools/tags/TagsEditor.h"
#include "mkvtools/tags/TagsManagedTabs.h"
#include "mkvtools/tags/TagsSettingsSection.h"
#include "shell/app/AppCore.h"
#include "shell/app/ProgramComposition.h"
#include "shell/app/WindowState.h"
#include "shell/language/LanguageTagSettingsSection.h"
#include "shell/panels/AuxiliaryPanelSettingsSection.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/settings/LoadingSettingsSection.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/settings/SettingsPage.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

void setUpFixedLayout(TFrm_uvo *form) {
  // The page controls PgC_uvo, PgC_DataBase, PgC_DB_Main_Top and PgC_Disc2mkv are built as
  // stacks without tabs, so there is nothing to hide here.
  // The Matroska tools page built on its first showing has its file and control bars follow
  // the options, as the bars built with the window do.
  form->WhenPageBuilt(MkToolsPageKey, form, [form](bool later) {
    if (!later)
      return;
    ShowFileAndControlBars(*form);
  });
}

// Start-up makes a page object on the window it creates; the window's list of pages owns it.
template <class Page>
void MakePage(TFrm_uvo &window) {
  if constexpr (std::is_constructible_v<Page, TFrm_uvo *, const TWindowState &>)
    MakeOwnedPage<Page>(window, window.State());
  else if constexpr (std::is_constructible_v<Page, TFrm_uvo *, const TWindowOptions &>)
    MakeOwnedPage<Page>(window, window.State().Options);
  else
    MakeOwnedPage<Page>(window);
}

// The same for a page made only once however often start-up asks for it: the window's list has
// at most one of it.
template <class Page>
void MakePageOnce(TFrm_uvo &window) {
  if (!TOwnedPages::Of(window).Find<Page>())
    MakePage<Page>(window);
}

// The DVD and Blu-ray pages share the title profiles panel: it is made with the first of them and
// handed to both.
template <class Page>
void MakeDiscPage(TFrm_uvo &window) {
  TOwnedPages &pages = TOwnedPages::Of(window);
  if (!pages.Find<TSharedTitleProfiles>())
    pages.Add(std::make_unique<TSharedTitleProfiles>());
  MakeOwnedPage<Page>(window, window.State().Options, *pages.Find<TSharedTitleProfiles>());
}

// The Matroska editor is made after the file import that loads into it and the chapter tools that
// work on its trees; each is handed it as it is made.
void MakeMatroskaEditor(TFrm_uvo &window) {
  TMatroska *editor = MakeOwnedPage<TMatroska>(window, window.State());
  const TOwnedPages &pages = TOwnedPages::Of(window);
  if (auto *fileImport = pages.Find<TFileImport>())
    fileImport->SetMatroskaEditor(editor);
  if (auto *timeEdit = pages.Find<TTimeEdit>())
    timeEdit->SetMatroskaEditor(editor);
  if (auto *naming = pages.Find<TChapNaming>())
    naming->SetMatroskaEditor(editor);
  if (auto *multiChaps = pages.Find<TMultiChaps>())
    multiChaps->SetMatroskaEditor(editor);
}

class TQuillonComposition final : public TProgramComposition {
public:
  std::vector<TAppObject> AppObjects() const override {
    return {
        {3, "TFrm_DFF", [](TFrm_uvo &window) { CreateAuxiliaryWindow(&window); }},
        {7, "TDVD2mkvEditor", MakeDiscPage<TDVD2mkvEditor>},
        {8, "TBD2mkvEditor", MakeDiscPage<TBD2mkvEditor>},
        {10, "TMT_Menu", MakePage<TMT_Menu>},
        {11, "TMT_MultiMKV", MakePage<TMT_MultiMKV>},
        {12, "TXBar", [](TFrm_uvo &window) { CreateXBar(&window); }},
        {13, "TConverter", MakePageOnce<TConverter>},
        {14, "TChapNaming", MakePageOnce<TChapNaming>},
        {15, "TMultiChaps", MakePageOnce<TMultiChaps>},
        {16, "TTimeEdit", MakePageOnce<TTimeEdit>},
        {17, "TLoadSystem", MakePageOnce<TFileImport>},
        {19, "TSettings", [](TFrm_uvo &window) { CreateSettings(window); }},
        {20, "TMatroska", MakeMatroskaEditor},
        {21, "TOGG", MakePage<TOGG>},
        {22, "TAVCHD", MakePage<TAVCHD>},
        {23, "TMT_Tags", MakePageOnce<TMT_Tags>},
    };
  }

  void SetUpWindowLayout(TFrm_uvo *form) const override { setUpFixedLayout(form); }

  // The database page object takes and wires the controls of its page when that is built.
  void CreateWindowBoundObjects(TFrm_uvo *form) const override { MakePageOnce<TChapterDB>(*form); }

  // The split panel's object is made on its first opening, with the pages it works with.
  void InstallDeferredObjectCommands(TFrm_uvo *form) const override {
    InstallSplitChapters(*form, [](TFrm_uvo &window) {
      const TOwnedPages &pages = TOwnedPages::Of(window);
      return MakeOwnedPage<TSplit_Chaps>(window, window.State(),
                                         TSplitPages{.Matroska = pages.Find<TMatroska>(),
                                                     .Ogg = pages.Find<TOGG>(),
                                                     .Avchd = pages.Find<TAVCHD>(),
                                                     .Naming = pages.Find<TChapNaming>()});
    });
  }

  TChapEditsPageBuilt BuildFirstPage(TFrm_uvo *form) const override { return BuildPageChapEdits(form); }

  // The settings page is seldom opened and holds a good part of all controls; so are the
  // chapter database page, which only some users ever open, the disc page and the Matroska
  // tools page.
  std::vector<TDeferredPageEntry> DeferredPages() const override {
    return {
        {SettingsPageKey, BuildPageSettings},
        {DatabasePageKey, BuildPageDatabase},
        {DiscPageKey, BuildPageDisc2mkv},
        {MkToolsPageKey, BuildPageMkTools},
    };
  }
  std::vector<TDeferredPartEntry> DeferredParts() const override {
    return {
        {MkToolsMenuPartKey, MkToolsPageKey, BuildMkToolsMenuPart},
        {MkToolsMultiMKVPartKey, MkToolsPageKey, BuildMkToolsMultiMKVPart},
    };
  }

  void RegisterSettingsSections() const override {
    RegisterGeneralSettings();
    RegisterLanguageTagSettings();
    RegisterBarColorSettings();
    RegisterRecentFilesSettings();
    RegisterChapterModelSettings();
    RegisterMatroskaEditorSettings();
    RegisterOggSettings();
    RegisterAvchdSettings();
    RegisterConverterSettings();
    RegisterMultiChapsSettings();
    RegisterChapNamingSettings();
    RegisterChapterDatabaseSettings();
    RegisterDiscSettings();
    RegisterDiscPipelineSettings();
    RegisterTagsSettings();
    RegisterMenuSettings();
    RegisterMultiMkvSettings();
    RegisterLoadingSettings();
    RegisterStatusbarSettings();
    RegisterAuxiliaryPanelSettings();
    RegisterMKVToolNixSettings();
  }

  std::vector<TSettingBinding> SettingBindingRows() const override {
    std::vector<TSettingBinding> rows = EditorsSettingRows(WindowOptions());
    for (std::vector<TSettingBinding> (*feature)() :
         {DatabaseSettingRows, DiscSettingRows, MkToolsSettingRows})
      for (TSettingBinding &row : feature()) rows.push_back(std::move(row));
    return rows;
  }

  // The tabs of the window's editor of that code, among the pages it owns.
  TManagedTabs ManagedTabsOf(const TFrm_uvo &window, int code) const override {
    // The window's list of pages, whoever reached the window (controls hand it out const).
    const TOwnedPages &pages = TOwnedPages::Of(const_cast<TFrm_uvo &>(window));
    switch (code) {
      case aeMatroska:
        return MatroskaManagedTabs(pages.Find<TMatroska>());
      case aeOGG:
        return OggManagedTabs(pages.Find<TOGG>());
      case aeAVCHD:
        return AvchdManagedTabs(pages.Find<TAVCHD>());
      case aeMTTags:
        return TagsManagedTabs(pages.Find<TMT_Tags>());
      default:
        return {};
    }
  }

  void ShowEditorPage(TFrm_uvo &window, int code) const override {
    // The pages are built on their first showing.
    switch (code) {
      case aeBD2mkv:
      case aeDVD2mkv: {
        window.BuildPage(DiscPageKey);
        QWidget *sheet = code == aeBD2mkv ? static_cast<QWidget *>(window.PageControls<TBdSheet>().TaS_D2m_BD)
                                          : window.PageControls<TDvdSheet>().TaS_D2m_DVD;
        window.PageControls<TDiscPage>().PgC_Disc2mkv->setCurrentWidget(sheet);
        break;
      }
      case aeMTMenu:
      case aeMTTags:
      case aeMTMultiMKV: {
        window.BuildPage(MkToolsPageKey);
        if (code == aeMTMenu)
          window.BuildPage(MkToolsMenuPartKey);
        else if (code == aeMTMultiMKV)
          window.BuildPage(MkToolsMultiMKVPartKey);
        const TMkToolsPage &page = window.PageControls<TMkToolsPage>();
        const std::pair<int, TPanel *> panels[] = {{aeMTMenu, page.Pan_MT_Menu},
                                                   {aeMTTags, page.Pan_MT_Editors},
                                                   {aeMTMultiMKV, page.Pan_MT_MultiMKV}};
        for (const auto &[panelCode, panel] : panels) panel->setVisible(panelCode == code);
        break;
      }
      default:
        break;
    }
  }

  TPageControl *EditorPageControl(const TFrm_uvo &window, int code) const override {
    switch (code) {
      case aeMatroska:
        return window.PageControls<TChapterEditorsPage>().PgC_ChapsMatroska;
      case aeOGG:
        return window.PageControls<TChapterEditorsPage>().PgC_ChapsOGG;
      case aeAVCHD:
        return window.PageControls<TChapterEditorsPage>().PgC_ChapsAVCHD;
      case aeMTTags:
        // Its page is built on its first showing; until then the editor holds no tabs.
        return window.PageBuilt(MkToolsPageKey)
                   ? window.PageControls<TMkToolsTagsControls>().PgC_MT_Edit_Tags.get()
                   : nullptr;
      default:
        return nullptr;
    }
  }

  void FillFrameRateLists(TFrm_uvo &window) const override {
    // One wait for the database page per window, however often the lists are filled before it
    // is built.
    static QHash<const TFrm_uvo *, QMetaObject::Connection> databaseBuilt;
    QObject::disconnect(databaseBuilt.take(&window));
    const TTimeEditSheet &timeEdit = window.PageControls<TTimeEditSheet>();
    FillFrameRateCombo(timeEdit.CoB_TimeEdit_FPS_Source, true, {});
    FillFrameRateCombo(timeEdit.CoB_TimeEdit_FPS_Target, true, {});
    const TConverterOptionsSheet &converter = window.PageControls<TConverterOptionsSheet>();
    FillFrameRateCombo(converter.CoB_qN_Convert_OutFPS, true, {});
    FillFrameRateCombo(converter.CoB_qN_Convert_InFPS, true, {});
    // The database page's lists are filled when that page is built, if it is not yet; filled
    // then, they do not tell the page object (nothing was chosen in them yet).
    auto fillDatabase = [&window](bool quiet) {
      const TDatabaseSheet &database = window.PageControls<TDatabaseSheet>();
      QComboBox *search = database.CoB_DB_Main_TopSearch_FPS;
      QComboBox *info = database.CoB_DB_Main_TopInfo_FPS;
      const QSignalBlocker quietSearch(quiet ? search : nullptr);
      const QSignalBlocker quietInfo(quiet ? info : nullptr);
      FillFrameRateCombo(search, true, GetCmpText(Cmp::All));
      FillFrameRateCombo(info, false, {});
    };
    if (const QMetaObject::Connection waiting = window.WhenPageBuilt(DatabasePageKey, &window, fillDatabase))
      databaseBuilt.insert(&window, waiting);
  }

  // The files go to the program's main window (the one start-up made), through its file import.
  void LoadCommandLineFiles(const QStringList &parameters, const QStringList &unreadable) const override {
    if (TFileImport *fileImport = MainWindow ? TOwnedPages::Of(*MainWindow).Find<TFileImport>() : nullptr)
      fileImport->LoadCommandLineFiles(parameters, unreadable);
  }
};

}  // namespace

void ComposeProgram() {
  static const TQuillonComposition composition;
  SetProgramComposition(composition);
}

}  // namespace quillon
