// The settings page: the settings tree beside the page control of the settings sheets, and
// the button back to the editor.
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"
#include "shell/language/LanguageSettingsSheet.h"

#include <QCheckBox>
#include <QTreeView>

namespace quillon {

TTabSheet *BuildPageSettings(TFrm_uvo *) {
  auto *page = new TTabSheet;
  page->setObjectName(QStringLiteral("TaS_uvo_Settings"));
  auto *row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);

  auto *left = new QWidget(page);
  auto *leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  left->setFixedWidth(220);
  auto *back =
      MakeBoxPanel(left, QStringLiteral("Pan_uvo_Settings_BacktoEditor"), QBoxLayout::LeftToRight, 2);
  back->setFixedHeight(40);
  leftLayout->addWidget(back);
  leftLayout->addWidget(Make<QTreeView>(left, QStringLiteral("VST_Settings")), 1);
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
  };
  const auto edits = [&](TTabSheet *holder, std::initializer_list<const char *> names) {
    for (const char *name : names) AddLabeledEdit(holder, QLatin1String(name));
    static_cast<QVBoxLayout *>(holder->layout())->addStretch(1);
  };

  TTabSheet *gui = sheet("TaS_Set_GUI");
  auto *autoFocus = Make<QCheckBox>(gui, QStringLiteral("ChB_Set_GUI_GeneralAutoFocus"));
  autoFocus->setText(DesignCaption(autoFocus->objectName()));
  gui->layout()->addWidget(autoFocus);
  static_cast<QVBoxLayout *>(gui->layout())->addStretch(1);
  sheet("TaS_Set_GUI_XBars");
  nested(sheet("TaS_Set_GUI_OftenSelections"), "PgC_Set_GUI_OftSelect");
  nested(sheet("TaS_Set_GUI_Hotkeys"), "PgC_Set_GUI_Hotkeys");
  sheet("TaS_Set_ChapEdits");
  sheet("TaS_Set_ChapMatroska");
  sheet("TaS_Set_ChapOGG");
  sheet("TaS_Set_ChapAVCHD");
  edits(sheet("TaS_Set_Database"), {"LaE_Set_DB_DownloadFolder"});
  nested(sheet("TaS_Set_Disc2mkv"), "PgC_Set_Disc2mkv");
  edits(sheet("TaS_Set_MkT_Tags"), {"LaE_Set_MkT_Tags_ProfilesFolder"});
  sheet("TaS_Set_MkT_Menu");
  sheet("TaS_Set_MkT_MultiMKV");
  edits(sheet("TaS_Set_ExternTools"),
        {"LaE_Set_ExT_PathMTX", "LaE_Set_ExT_Patheac3to", "LaE_Set_ExT_PathPgcDemuxMod",
         "LaE_Set_ExT_PathDGIndexNV", "LaE_Set_ExT_PathBDSup2Sub", "LaE_Set_ExT_PathJava",
         "LaE_Set_ExT_PathtsMuxeR"});
  BuildLanguageSettingsControls(page);
  return page;
}

}  // namespace quillon
