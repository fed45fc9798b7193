// The language settings of the settings page: the sheet "Often used" (favourite tags, favourite
// languages and regions, the options of the language lists), the five language selectors of
// the feature sheets (chapter editor, tags, menu, multi-MKV, disc pipelines), each with a label
// that opens the language-tag dialog, and the track-language preselection of the disc
// pipelines. Every change is stored at once in the variable that owns it.
#pragma once

#include <QLabel>
#include <QString>
#include <QTreeWidget>

#include <array>
#include <functional>

#include "headless/texts/TextNames.h"
#include "shell/settings/SettingsSheets.h"

class QCheckBox;
class QComboBox;

namespace quillon {

class TFrm_uvo;
class TLabeledEdit;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;

// A label drawn as a link that reports which mouse button was released over it
// (0 left, 1 right, 2 middle).
class TLinkLabel : public QLabel {
  Q_OBJECT
public:
  explicit TLinkLabel(QWidget *parent = nullptr);
signals:
  void mouseUp(QObject *sender, int button);

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
};

// A one-column list of codes or tags (item data: the code) that the user reorders by dragging
// and may delete from with a right click where the owner allows it.
class TLanguageListView : public QTreeWidget {
  Q_OBJECT
public:
  explicit TLanguageListView(QWidget *parent = nullptr);
  // Appends a row; returns it.
  QTreeWidgetItem *addRow(const QString &caption, const QString &code);
  QString codeAt(int row) const;
  QStringList codes() const;
  int selectedRow() const;
  void selectRow(int row);
signals:
  void reordered();
  void rightReleasedOnRow(int row);

protected:
  void dropEvent(QDropEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
};

// The language controls of the settings page, as the page builder hands them to the window.
struct TLanguageSettingsControls {
  // "Often used": the favourite tags and the options of the tag lists.
  TControlRef<TLanguageListView> LiV_Set_GUI_OftSelect_LangIETF_Favs;
  TControlRef<TSpeedButton> SpB_Set_GUI_OftSelect_LangIETF_FavsAdd;
  TControlRef<TSpeedButton> SpB_Set_GUI_OftSelect_LangIETF_FavsDel;
  TControlRef<QCheckBox> ChB_Set_GUI_OftSelect_IETFCodesFirst;
  TControlRef<QCheckBox> ChB_Set_GUI_OftSelect_IETFOldCodes;
  TControlRef<TPageControl> PgC_Set_GUI_OftSelect;
  // Its sheet of favourite languages.
  TControlRef<TTabSheet> TaS_Set_GUI_OftSelect_Languages;
  TControlRef<QCheckBox> ChB_Set_GUI_OftSelect_LngOftenOnly;
  TControlRef<QCheckBox> ChB_Set_GUI_OftSelect_LngISO3_5;
  TControlRef<TLanguageListView> LiV_Set_GUI_OftSelect_LngOften;
  TControlRef<TLabeledEdit> LaE_Set_GUI_OftSelect_LngCode;
  TControlRef<TSpeedButton> SpB_Set_GUI_OftSelect_LngCodeAdd;
  // Its sheet of favourite regions.
  TControlRef<TTabSheet> TaS_Set_GUI_OftSelect_Regions;
  TControlRef<QCheckBox> ChB_Set_GUI_OftSelect_RegionsOftenOnly;
  TControlRef<TLanguageListView> LiV_Set_GUI_OftSelect_RegionsOften;
  TControlRef<TLabeledEdit> LaE_Set_GUI_OftSelect_RegionCode;
  TControlRef<TSpeedButton> SpB_Set_GUI_OftSelect_RegionCodeAdd;
  // The five selectors of the feature sheets, each under its label.
  TControlRef<TLinkLabel> Lbl_Set_QNs_MatroskaAutoChapLng;
  TControlRef<QComboBox> CBE_Set_QNs_MatroskaAutoChapLngIETF;
  TControlRef<TLinkLabel> Lbl_Set_MkT_TagsAutoSimpleTagLng;
  TControlRef<QComboBox> CBE_Set_MkT_TagsAutoSimpleTagLngIETF;
  TControlRef<TLinkLabel> Lbl_Set_MkT_Menu_Lng;
  TControlRef<QComboBox> CBE_Set_MkT_Menu_LngIETF;
  TControlRef<TLinkLabel> Lbl_Set_MkT_MultiMKV_Lng;
  TControlRef<QComboBox> CBE_Set_MkT_MultiMKV_LngIETF;
  TControlRef<TLinkLabel> Lbl_Set_Disc2mkv_Lng;
  TControlRef<QComboBox> CBE_Set_Disc2mkv_LngIETF;
  // The track-language preselection of the disc pipelines.
  TControlRef<QCheckBox> ChB_Set_Disc2mkv_PreSelLangs;
  TControlRef<TPanel> Pan_Set_Disc2mkv_PreSelLangs;
  TControlRef<TLanguageListView> LiV_Set_Disc2mkv_PreSelLangs;
  TControlRef<TSpeedButton> SpB_Set_Disc2mkv_PreSelLangs_Add;
  TControlRef<TSpeedButton> SpB_Set_Disc2mkv_PreSelLangs_Del;
};

// One language selector of a feature sheet and the setting (of the feature's options) it holds.
struct TLanguageSelectorBinding {
  const char *label;
  const char *selector;
  TControlRef<TTabSheet> TSettingsPageControls::*sheet;  // the settings sheet it is placed on
  Cmp caption;                                           // caption of the label
  std::function<QString()> get;
  std::function<void(const QString &)> set;
  // The label and the selector among the controls.
  TControlRef<TLinkLabel> TLanguageSettingsControls::*labelControl;
  TControlRef<QComboBox> TLanguageSettingsControls::*selectorControl;
  bool selectsFirstFavourite = false;  // the first favourite is chosen when the box is filled
};
// The five selectors: chapter editor, tags, menu, multi-MKV, disc pipelines.
std::array<TLanguageSelectorBinding, 5> &LanguageSelectorBindings();
QString SelectorSetting(const TLanguageSelectorBinding &binding);
void StoreSelectorSetting(TLanguageSelectorBinding &binding, const QString &tag);

// ---- Building (the settings page builder calls this once). The controls' handlers call the
// routines below for the main window that holds them.

// Puts the language controls on their sheets of the settings page: the "Often used" sheet's
// controls (into its page control `oftenUsedPages`), each selector at the top of its sheet and
// the preselection controls on the disc sheet.
TLanguageSettingsControls BuildLanguageSettingsControls(const TSettingsPageControls &page,
                                                        TPageControl *oftenUsedPages);
// Declares the captions of the language settings' controls (PageCaptions.h); called as it is built.
void DeclareSheet(const TLanguageSettingsControls &sheet);

// ---- Filling and wiring (the window's components exist)

// Copies the favourites, options, selector settings and the preselection into the controls;
// the handlers store nothing meanwhile.
void FillLanguageSettingsControls(TFrm_uvo *window);
// Sets the captions from the catalogue (after a change of the interface language); nothing
// before the settings page of the window is built.
void RecaptionLanguageSettings(QWidget *window);

// ---- The routines behind the controls

// Mouse-up on a selector's label: left opens the dialog empty, right with the selected tag as
// template, middle deletes the selected entry unless it is a favourite.
void PickSettingsLanguageTag(TFrm_uvo *window, TLanguageSelectorBinding &binding, int button);
// Stores the tag of the selector's selected entry (empty without one).
void StoreSettingsLanguageTag(TFrm_uvo *window, TLanguageSelectorBinding &binding);
void SetIETFCodesFirst(TFrm_uvo *window, bool codesFirst);
void AddIETFFavourite(TFrm_uvo *window);
void DeleteIETFFavourite(TFrm_uvo *window);
void LanguageCodeEdited(TFrm_uvo *window);
void AddFavouriteLanguage(TFrm_uvo *window);
void RegionCodeEdited(TFrm_uvo *window);
void AddFavouriteRegion(TFrm_uvo *window);
void SetPreSelection(TFrm_uvo *window, bool on);
void AddPreSelectedLanguage(TFrm_uvo *window);
void DeletePreSelectedLanguage(TFrm_uvo *window);

}  // namespace quillon
