// The language-tag dialog: the user types a BCP 47 tag or builds it from its components
// (language, extended language, script, region, variants, extensions, private use, or a
// grandfathered tag), sees at once whether it is valid and why not, and confirms it. The
// service (LanguageTagService.h) makes it on first use and shows it through the dialog service.
#pragma once

#include <QDialog>
#include <QFont>

#include <functional>
#include <memory>
#include <vector>

#include "shell/language/LanguageTagLists.h"
#include "shell/language/LanguageTagService.h"

class QAction;
class QActionGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace quillon {

class TFormBCP47 : public QDialog, public TLanguageTagDialogView {
  Q_OBJECT
public:
  // The most rows a section can have.
  static constexpr int MaxVariantRows = 100;
  static constexpr int MaxExtensionRows = 2;
  static constexpr int MaxPrivateUseRows = 250;

  explicit TFormBCP47(QWidget *parent = nullptr);
  ~TFormBCP47() override;

  // TLanguageTagDialogView
  void ShowWithTag(const QString &tag) override;
  QString Result() const override { return FResult; }
  QRect Bounds() const override;
  void Translate(const QString &language) override;
  void Changed(TBcp47Change change) override;

  // What a showing does before the dialog appears: the start tag validated, the result emptied.
  void PrepareShowing(const QString &tag);

  // The working tag and the forms of the last valid validation (for tests).
  QString TagText() const { return FTagText; }

protected:
  void done(int result) override;

private:
  // One row of the variants, extensions or private-use section. Row 0 is the fixed row.
  struct TComponentRow {
    QWidget *holder = nullptr;
    QComboBox *list = nullptr;      // variants and extension identifiers
    QLineEdit *edit = nullptr;      // extension subtags and private use
    QToolButton *button = nullptr;  // add (row 0) or delete
    TLanguageListModel *model = nullptr;
    QString value;  // the row's part of the tag
  };
  enum class Section { Variants, Extensions, PrivateUse };

  void BuildForm();
  QComboBox *MakeList(QWidget *parent, const QString &name, TLanguageListModel *model);
  void FillLists(bool languages, bool regions, bool others, bool scripts);
  void FitDropDownWidth(QComboBox *list, const TLanguageListModel *model);
  void FitDropDownWidths();
  TLanguageListOptions ListOptions() const;

  // Validation
  void ValidateAndShow(bool fromFreeInput);
  void ShowTagStatus(const TLanguageBCP47 &tag);
  void AddStatusRow(const QString &caption, int image, const QString &text);
  void EnableNormalizationOnceItems();
  void SetFreeInputText(const QString &text);
  void AddToFreeInputHistory(const QString &tag);

  // The controls from the working tag
  void RefreshComponentControls();
  void SelectEntryOrExtra(QComboBox *list, TLanguageListModel *model, const void *row,
                          const QString &extraText, const std::function<bool(const void *)> &matches);
  void SelectByRow(QComboBox *list, const TLanguageListModel *model,
                   const std::function<bool(const void *)> &matches);
  void SetRowCount(Section section, int count);

  // Rows
  std::vector<TComponentRow> &RowsOf(Section section);
  void AddRow(Section section);
  void DeleteRow(Section section, QToolButton *button);
  void RenameRows(Section section);
  void UpdateAddButton(Section section);
  void ApplyRowsToTag(Section section);
  QStringList RowValues(Section section);

  // Handlers
  void CoB_FreeInputChange();
  void CoB_LanguageChange(int index);
  void CoB_ExtLangChange(int index);
  void CoB_ScriptChange(int index);
  void CoB_RegionChange(int index);
  void CoB_VariantsChange(QComboBox *list, int index);
  void ExtensionsChange(QWidget *control);
  void Edt_PrivateUseChange(QLineEdit *edit);
  void CoB_GrandfatheredChange(int index);
  void Mit_Normalization_OnceClick(int once);
  void Mit_Normalization_AutoClick(int automatic);
  void SetNormalizationMenu();
  void Act_OKExecute();
  void StoreBounds();
  void Recaption();

  std::unique_ptr<TLanguageBCP47> FLanguage;
  bool FUpdating = false;
  QFont FLayoutFont;  // the font the drop-down widths were measured in
  QString FTagText, FCanonicalText, FExtLangText, FResult;

  QLabel *Lbl_Edit, *Lbl_FreeInput, *DiB_Individual;
  QComboBox *CoB_FreeInput;
  QScrollArea *ScB_Comps;
  QLabel *Lbl_Language, *Lbl_ExtLang, *Lbl_Script, *Lbl_Region, *Lbl_Variants, *Lbl_Extensions,
      *Lbl_PrivateUse, *Lbl_Grandfathered;
  QComboBox *CoB_Language, *CoB_ExtLang, *CoB_Script, *CoB_Region, *CoB_Grandfathered;
  QWidget *Pan_Variants, *Pan_Extensions, *Pan_PrivateUse;
  QLabel *Lbl_StatusSection, *Lbl_Status, *Img_Status, *Lbl_StatusInfo;
  QWidget *Pan_Status;
  QGridLayout *FStatusLayout;
  std::vector<std::vector<QWidget *>> FStatusRows;
  QToolButton *SpB_Normalization;
  QMenu *PoM_Normalization;
  QAction *Mit_CanonicalOnce, *Mit_ExtLangOnce, *Mit_CanonicalAuto, *Mit_ExtLangAuto, *Mit_NoNormalization;
  QPushButton *SpB_OK, *SpB_Cancel;

  TLanguageListModel *FLanguageModel, *FExtLangModel, *FScriptModel, *FRegionModel, *FVariantModel,
      *FExtensionModel, *FGrandfatheredModel;
  std::vector<TComponentRow> FVariantRows, FExtensionRows, FPrivateUseRows;
};

}  // namespace quillon
