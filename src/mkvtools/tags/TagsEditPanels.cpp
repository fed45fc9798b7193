// The edit page beside the tags trees: showing the focused element in the Targets or SimpleTag
// panel, and the field edits that change it (or, with all tabs or an action range, the
// elements the tags model's apply operations choose).
#include "mkvtools/tags/TagsEditor.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/BitHexTexts.h"
#include "model/language/LanguageCodes.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FlagScope.h"
#include "shell/app/RoutineTrace.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageTagService.h"
#include "shell/stores/Favorites.h"
#include "shell/window/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace quillon {

namespace {

void SetEditColor(QLineEdit *edit, TColor color) {
  if (!edit)
    return;
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, toQColor(color));
  edit->setPalette(palette);
}

void SetEditNormal(QLineEdit *edit) {
  if (!edit)
    return;
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
  edit->setPalette(palette);
}

// The level of the target-type list for a TargetTypeValue: 1 for "70" .. 7 for "10", 0 (all
// levels) for an empty or other value.
int TargetLevelOf(const QString &targetTypeValue) {
  bool ok = false;
  const int value = targetTypeValue.toInt(&ok);
  if (!ok || value < 10 || value > 70 || value % 10 != 0)
    return 0;
  return (80 - value) / 10;
}

// The names that take binary data; every other official name takes a string.
bool IsBinaryTagName(const QString &name) {
  return name == QLatin1String("REPLAYGAIN_PEAK") || name == QLatin1String("REPLAYGAIN_GAIN") ||
         name == QLatin1String("MCDI") || name == QLatin1String("ICRA");
}

}  // namespace

// ---- Showing the focused element

void TMT_Tags::HidePanels() {
  for (TPanel *panel :
       {m_edit->Pan_MT_Edit_Tags, m_edit->Pan_MT_Edit_TagTarget, m_edit->Pan_MT_Edit_TagSimpleTag})
    panel->hide();
  // With no element the sheet would be an empty tab: it leaves the strip until one is shown.
  TPageControl *settings = m_ui->PgC_MT_Edit_Settings;
  const int sheet = settings->indexOf(m_edit->TaS_MT_Edit_MkTags);
  settings->setTabText(sheet, QString());
  settings->setTabVisible(sheet, false);
}

void TMT_Tags::ShowTagsEditPanels(int kind, const QString &caption) {
  m_edit->Pan_MT_Edit_Tags->setVisible(kind == tnTags);
  m_edit->Pan_MT_Edit_TagTarget->setVisible(kind == tnTargets);
  m_edit->Pan_MT_Edit_TagSimpleTag->setVisible(kind == tnSimpleTag || kind == tnNestedSimpleTag);
  TPageControl *settings = m_ui->PgC_MT_Edit_Settings;
  const int sheet = settings->indexOf(m_edit->TaS_MT_Edit_MkTags);
  settings->setTabText(sheet, caption);
  // The sheet comes back to the front with the first element it shows.
  if (!settings->isTabVisible(sheet)) {
    settings->setTabVisible(sheet, true);
    settings->setCurrentIndex(sheet);
  }
}

void TMT_Tags::BringElementSheetForward() {
  TPageControl *settings = m_ui->PgC_MT_Edit_Settings;
  const int sheet = settings->indexOf(m_edit->TaS_MT_Edit_MkTags);
  if (sheet >= 0 && settings->isTabVisible(sheet))
    settings->setCurrentIndex(sheet);
}

void TMT_Tags::ShowNewElement(TMT_TagsTab *tab) {
  BringElementSheetForward();
  ShowFocusedElement(tab);
}

bool TMT_Tags::FocusedElement(TagsPath &path, int &kind) const {
  TMT_TagsTab *tab = CurrentTab();
  if (!tab)
    return false;
  path = tab->FocusedPath();
  kind = TagsNodeKindOf(path);
  return kind != tnNone && tab->Tags->FindElement(path);
}

void TMT_Tags::ShowFocusedElement(TMT_TagsTab *tab) {
  if (TagsUpdating)
    return;
  TFlagScope updating(TagsUpdating);
  if (!tab) {
    HidePanels();
    return;
  }
  const TagsPath path = tab->FocusedPath();
  const int kind = TagsNodeKindOf(path);
  const QString index = XMLIndexText(path);
  if (kind == tnNone || !tab->Tags->FindElement(path)) {
    HidePanels();
    return;
  }
  switch (kind) {
    case tnTags:
      ShowTagsEditPanels(kind, QStringLiteral("Tags ") + index);
      break;
    case tnTag:
      ShowTagsEditPanels(kind, QStringLiteral("Tag ") + index);
      break;
    case tnTargets:
      ShowTargets(*tab->Tags, path);
      ShowTagsEditPanels(kind, QStringLiteral("Targets ") + index);
      AutoFocusControl(m_edit->LaE_MT_Edit_TagTargetUID->edit(), tab->Tree);
      break;
    default:
      ShowSimpleTag(*tab->Tags, path);
      ShowTagsEditPanels(kind, QStringLiteral("SimpleTag ") + index);
      AutoFocusControl(m_edit->LaE_MT_Edit_TagSimpleTag_StringBinary->edit(), tab->Tree);
      break;
  }
}

void TMT_Tags::ShowTargets(TMkTags &tags, const TagsPath &path) {
  auto *targets = dynamic_cast<TTargetsClass *>(tags.FindElement(path));
  if (!targets)
    return;
  QComboBox *typeValue = m_edit->CoB_MT_Edit_TagTargetTypeValue;
  QComboBox *type = m_edit->CBE_MT_Edit_TagTargetType;
  const QString shown = typeValue->currentIndex() == 0 ? QString() : typeValue->currentText();
  if (typeValue->currentIndex() < 0 || shown != targets->TargetTypeValue) {
    int item = 0;
    if (!targets->TargetTypeValue.isEmpty()) {
      item = typeValue->findText(targets->TargetTypeValue);
      if (item < 0) {
        // A value outside the Matroska levels is shown as it stands.
        typeValue->addItem(targets->TargetTypeValue);
        item = typeValue->count() - 1;
      }
    }
    typeValue->setCurrentIndex(item);
    FillTargetTypeCombo(type, TargetLevelOf(targets->TargetTypeValue));
  }
  int item = 0;
  if (!targets->TargetType.isEmpty()) {
    item = -1;
    for (int i = 1; i < type->count() && item < 0; ++i)
      if (type->itemText(i) == targets->TargetType)
        item = i;
    if (item < 0) {
      // A type that is not a word of this level is shown as it stands; the model keeps it.
      type->addItem(targets->TargetType);
      item = type->count() - 1;
    }
  }
  type->setCurrentIndex(item);
  FillUIDList(*targets);
}

void TMT_Tags::FillUIDList(const TTargetsClass &targets) {
  QTreeWidget *uids = m_edit->LiV_MT_Edit_TagTargetUIDs;
  uids->clear();
  for (int i = 0; i < targets.Count(); ++i) {
    const TTargetClass *target = targets.GetTarget(i);
    auto *row = new QTreeWidgetItem(uids, {TargetKindText(target->Kind), target->UID});
    row->setData(0, Qt::UserRole, target->Kind);
  }
  if (uids->topLevelItemCount() > 0)
    uids->setCurrentItem(uids->topLevelItem(0));
}

void TMT_Tags::SelectLanguage(const QString &tag) {
  QComboBox *language = m_edit->CBE_MT_Edit_TagSimpleTag_LngIETF;
  if (tag.isEmpty()) {
    language->setCurrentIndex(-1);
    if (language->isEditable())
      language->setEditText(QString());
    return;
  }
  int item = language->findData(tag);
  if (item < 0) {
    language->addItem(tag, tag);
    item = language->count() - 1;
  }
  language->setCurrentIndex(item);
}

void TMT_Tags::SetRadioRule(const QString &name) {
  QRadioButton *string = m_edit->RaB_MT_Edit_TagSimpleTag_String;
  QRadioButton *binary = m_edit->RaB_MT_Edit_TagSimpleTag_Binary;
  if (!IsOfficialTagName(name)) {
    string->setEnabled(true);
    binary->setEnabled(true);
    return;
  }
  const bool isBinary = IsBinaryTagName(name);
  binary->setEnabled(isBinary);
  string->setEnabled(!isBinary);
  (isBinary ? binary : string)->setChecked(true);
}

void TMT_Tags::ShowSimpleTag(TMkTags &tags, const TagsPath &path) {
  auto *simple = dynamic_cast<TSimpleTagClass *>(tags.FindElement(path));
  if (!simple)
    return;
  for (TSpeedButton *favorites :
       {m_edit->SpB_MT_Edit_TagSimpleTag_NameFavs, m_edit->SpB_MT_Edit_TagSimpleTag_StringBinaryFavs})
    favorites->setEnabled(HostOf<TAuxiliaryPanelsHost>(m_window.data()) != nullptr);
  QComboBox *name = m_edit->CoB_MT_Edit_TagSimpleTag_Name;
  QRadioButton *string = m_edit->RaB_MT_Edit_TagSimpleTag_String;
  QRadioButton *binary = m_edit->RaB_MT_Edit_TagSimpleTag_Binary;
  const int item = name->findText(simple->Name, Qt::MatchExactly);
  name->setCurrentIndex(item);
  if (name->isEditable())
    name->setEditText(simple->Name);
  const bool listed = item >= 0;
  string->setEnabled(!listed || simple->IsString);
  binary->setEnabled(!listed || !simple->IsString);
  (simple->IsString ? string : binary)->setChecked(true);
  QLineEdit *value = m_edit->LaE_MT_Edit_TagSimpleTag_StringBinary->edit();
  value->setText(simple->Value);
  SetEditNormal(value);
  m_edit->ChB_MT_Edit_TagSimpleTag_LngDef->setChecked(simple->DefaultLanguage);
  if (simple->LanguageIETF != LastShownLanguage ||
      m_edit->CBE_MT_Edit_TagSimpleTag_LngIETF->currentData() != simple->LanguageIETF) {
    SelectLanguage(simple->LanguageIETF);
    LastShownLanguage = simple->LanguageIETF;
  }
}

// ---- Field edits

void TMT_Tags::ApplyFieldEdit(bool targets, const std::function<void(TMkTags &, const TagsPath &)> &direct,
                              const std::function<bool(TMkTags &, const TagsPath &)> &apply,
                              const QString &furtherMessage) {
  TagsPath path;
  int kind = tnNone;
  if (TagsUpdating || !FocusedElement(path, kind))
    return;
  if (targets ? kind != tnTargets : (kind != tnSimpleTag && kind != tnNestedSimpleTag))
    return;
  const bool allTabs = (targets ? TargetsAllTabs : SimpleTagAllTabs) && TabCount() > 1;
  const int range = (targets ? TargetsReach : SimpleTagsReach).range;
  const QString prefix = targets ? QStringLiteral("Targets: ") : QStringLiteral("SimpleTag: ");
  QString report;
  bool throughModel = false;
  auto applyTo = [&](TMT_TagsTab &tab) {
    if (!apply(*tab.Tags, path))
      report += prefix + XMLIndexText(path) + QStringLiteral("\r\n") + tab.Tags->ErrorText +
                QStringLiteral("\r\n\r\n");
  };
  if (allTabs) {
    throughModel = true;
    for (const auto &tab : TagsTabs) applyTo(*tab);
  } else if (range != 0) {
    throughModel = true;
    applyTo(*CurrentTab());
  } else {
    direct(*CurrentTab()->Tags, path);
  }
  if (allTabs) {
    for (const auto &tab : TagsTabs)
      if (tab->Model)
        tab->Model->RefreshCells();
  } else {
    repaintCurrentTree();
  }
  if (!report.isEmpty())
    ShowErrorText(m_window, report);
  else if (throughModel)
    ShowStatus(m_window, m_state.Options.ColorOK, furtherMessage, false);
}

namespace {

TTargetsClass *TargetsAt(TMkTags &tags, const TagsPath &path) {
  return dynamic_cast<TTargetsClass *>(tags.FindElement(path));
}

TSimpleTagClass *SimpleTagAt(TMkTags &tags, const TagsPath &path) {
  return dynamic_cast<TSimpleTagClass *>(tags.FindElement(path));
}

// Why a typed target UID is not taken (the text cut short, the range a UID has), said alike
// by adding and editing: the UID list stays as it was.
QString RefusedUidText(const QString &typed) {
  return GetDlgText(Dlg::InvalidUid) + QStringLiteral(": \"") + typed.left(40) + QStringLiteral("\" ") +
         GetDlgText(Dlg::UidRange) + u' ' + GetDlgText(Dlg::LastValidValueKept);
}

}  // namespace

void TMT_Tags::TargetTypeValueChange() {
  NoteRoutine("TMT_Tags.TargetTypeValueChange");
  if (TagsUpdating)
    return;
  QComboBox *typeValue = m_edit->CoB_MT_Edit_TagTargetTypeValue;
  QComboBox *typeBox = m_edit->CBE_MT_Edit_TagTargetType;
  const QString value = typeValue->currentIndex() <= 0 ? QString() : typeValue->currentText();
  QString type;
  {
    TFlagScope updating(TagsUpdating);
    FillTargetTypeCombo(typeBox, TargetLevelOf(value));
    type = typeBox->currentIndex() <= 0 ? QString() : typeBox->currentText();
  }
  ApplyFieldEdit(
      true,
      [&](TMkTags &tags, const TagsPath &path) {
        if (TTargetsClass *targets = TargetsAt(tags, path)) {
          targets->TargetTypeValue = value;
          targets->TargetType = type;
        }
      },
      [&](TMkTags &tags, const TagsPath &path) {
        return tags.ApplyTargetsValue(0, value, {}, 0, 0, type, path, TargetsReach);
      },
      GetDlgText(Dlg::FurtherTargetTypeValueValues));
}

void TMT_Tags::TargetTypeChange() {
  NoteRoutine("TMT_Tags.TargetTypeChange");
  if (TagsUpdating)
    return;
  QComboBox *typeValue = m_edit->CoB_MT_Edit_TagTargetTypeValue;
  QComboBox *typeBox = m_edit->CBE_MT_Edit_TagTargetType;
  const QString type = typeBox->currentIndex() <= 0 ? QString() : typeBox->currentText();
  const QString value = typeValue->currentIndex() <= 0 ? QString() : typeValue->currentText();
  ApplyFieldEdit(
      true,
      [&](TMkTags &tags, const TagsPath &path) {
        if (TTargetsClass *targets = TargetsAt(tags, path))
          targets->TargetType = type;
      },
      [&](TMkTags &tags, const TagsPath &path) {
        return tags.ApplyTargetsValue(1, value, {}, 0, 0, type, path, TargetsReach);
      },
      GetDlgText(Dlg::FurtherTargetTypeValuesSuccessfully));
}

void TMT_Tags::TargetUIDTypeChange() {
  NoteRoutine("TMT_Tags.TargetUIDTypeChange");
  QComboBox *uidType = m_edit->CBE_MT_Edit_TagTargetUIDType;
  TargetUIDKind = std::clamp(uidType->currentIndex(), int(tkTrackUID), int(tkAttachmentUID));
  m_edit->LaE_MT_Edit_TagTargetUID->setLabelCaption(uidType->itemText(TargetUIDKind));
}

void TMT_Tags::TargetUIDChange() {
  NoteRoutine("TMT_Tags.TargetUIDChange");
  if (TagsUpdating)
    return;
  QLineEdit *uid = m_edit->LaE_MT_Edit_TagTargetUID->edit();
  const QString text = uid->text();
  if (text.isEmpty())
    SetEditNormal(uid);
  else
    SetEditColor(uid, IsValidUIDText(text) ? clWhite : m_state.Options.ColorTimeError);
}

void TMT_Tags::AddTargetUID(int position) {
  if (TagsUpdating)
    return;
  TagsPath path;
  int kind = tnNone;
  if (!FocusedElement(path, kind) || kind != tnTargets)
    return;
  const QString typed = m_edit->LaE_MT_Edit_TagTargetUID->edit()->text();
  // An empty edit adds "0" (all editions, tracks, ...); a refused text adds nothing, since
  // turning it into "0" would make the Tag apply to everything.
  if (!typed.isEmpty() && !IsValidUIDText(typed)) {
    ShowStatus(m_window, m_state.Options.ColorError, RefusedUidText(typed), true);
    return;
  }
  const QString uid = typed.isEmpty() ? QStringLiteral("0") : typed;
  const int uidKind = TargetUIDKind;
  ApplyFieldEdit(
      true,
      [&](TMkTags &tags, const TagsPath &at) {
        if (TTargetsClass *targets = TargetsAt(tags, at))
          targets->InsertTarget(std::clamp(position, 0, targets->Count()), uidKind, uid);
      },
      [&](TMkTags &tags, const TagsPath &at) {
        return tags.ApplyTargetsValue(2, {}, uid, uidKind, position, {}, at, TargetsReach);
      },
      GetDlgText(Dlg::FurtherTargetUidsSuccessfully));
  TFlagScope updating(TagsUpdating);
  QTreeWidget *uids = m_edit->LiV_MT_Edit_TagTargetUIDs;
  const int row = std::clamp(position, 0, uids->topLevelItemCount());
  auto *item = new QTreeWidgetItem({TargetKindText(uidKind), uid});
  item->setData(0, Qt::UserRole, uidKind);
  uids->insertTopLevelItem(row, item);
  uids->setCurrentItem(item);
  if (uid != QLatin1String("0")) {
    m_edit->LaE_MT_Edit_TagTargetUID->edit()->setText(uid);
    SetEditColor(m_edit->LaE_MT_Edit_TagTargetUID->edit(), clWhite);
  }
}

void TMT_Tags::EditTargetUID() {
  QTreeWidget *uids = m_edit->LiV_MT_Edit_TagTargetUIDs;
  if (TagsUpdating || !uids->currentItem())
    return;
  const QString uid = m_edit->LaE_MT_Edit_TagTargetUID->edit()->text();
  if (uid.isEmpty())
    return;
  if (!IsValidUIDText(uid)) {
    // The row keeps its UID; the user is told why the typed one was not taken.
    ShowStatus(m_window, m_state.Options.ColorError, RefusedUidText(uid), true);
    return;
  }
  const int row = uids->indexOfTopLevelItem(uids->currentItem());
  const int uidKind = TargetUIDKind;
  {
    TFlagScope updating(TagsUpdating);
    uids->currentItem()->setText(0, TargetKindText(uidKind));
    uids->currentItem()->setText(1, uid);
    uids->currentItem()->setData(0, Qt::UserRole, uidKind);
  }
  bool direct = false;
  ApplyFieldEdit(
      true,
      [&](TMkTags &tags, const TagsPath &path) {
        if (TTargetsClass *targets = TargetsAt(tags, path))
          if (TTargetClass *target = targets->GetTarget(row)) {
            target->Kind = uidKind;
            target->UID = uid;
            direct = true;
          }
      },
      [&](TMkTags &tags, const TagsPath &path) {
        return tags.ApplyTargetsValue(3, {}, uid, uidKind, row, {}, path, TargetsReach);
      },
      GetDlgText(Dlg::FurtherTargetUidsTypesSuccessfully));
  if (direct)
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::TargetUidUidTypeSuccessfully), true);
}

void TMT_Tags::DeleteTargetUID() {
  QTreeWidget *uids = m_edit->LiV_MT_Edit_TagTargetUIDs;
  if (TagsUpdating || !uids->currentItem())
    return;
  const int row = uids->indexOfTopLevelItem(uids->currentItem());
  {
    TFlagScope updating(TagsUpdating);
    const int rows = uids->topLevelItemCount();
    if (rows < 2) {
      uids->clear();
    } else {
      uids->setCurrentItem(uids->topLevelItem(row + 1 < rows ? row + 1 : row - 1));
      delete uids->takeTopLevelItem(row);
    }
  }
  ApplyFieldEdit(
      true,
      [&](TMkTags &tags, const TagsPath &path) {
        if (TTargetsClass *targets = TargetsAt(tags, path))
          targets->Delete(row);
      },
      [&](TMkTags &tags, const TagsPath &path) {
        return tags.ApplyTargetsValue(4, {}, {}, 0, row, {}, path, TargetsReach);
      },
      GetDlgText(Dlg::FurtherTargetUidsSuccessfullyDeleted));
}

void TMT_Tags::ClearTargetUIDs() {
  if (TagsUpdating || m_edit->LiV_MT_Edit_TagTargetUIDs->topLevelItemCount() == 0)
    return;
  {
    TFlagScope updating(TagsUpdating);
    m_edit->LiV_MT_Edit_TagTargetUIDs->clear();
  }
  ApplyFieldEdit(
      true,
      [&](TMkTags &tags, const TagsPath &path) {
        if (TTargetsClass *targets = TargetsAt(tags, path))
          targets->Clear();
      },
      [&](TMkTags &tags, const TagsPath &path) {
        return tags.ApplyTargetsValue(5, {}, {}, 0, 0, {}, path, TargetsReach);
      },
      GetDlgText(Dlg::FurtherTargetsAllTargetUids));
}

void TMT_Tags::TargetUIDsSelectItem() {
  NoteRoutine("TMT_Tags.TargetUIDsSelectItem");
  if (TagsUpdating || !m_edit->LiV_MT_Edit_TagTargetUIDs->currentItem())
    return;
  QTreeWidgetItem *row = m_edit->LiV_MT_Edit_TagTargetUIDs->currentItem();
  {
    TFlagScope updating(TagsUpdating);
    m_edit->LaE_MT_Edit_TagTargetUID->edit()->setText(row->text(1));
    SetEditColor(m_edit->LaE_MT_Edit_TagTargetUID->edit(), clWhite);
  }
  m_edit->CBE_MT_Edit_TagTargetUIDType->setCurrentIndex(std::clamp(row->data(0, Qt::UserRole).toInt(), 0, 3));
  TargetUIDTypeChange();
}

void TMT_Tags::SimpleTagNameChange() {
  NoteRoutine("TMT_Tags.SimpleTagNameChange");
  if (TagsUpdating)
    return;
  const QString name = m_edit->CoB_MT_Edit_TagSimpleTag_Name->currentText();
  if (name.startsWith(QLatin1String("__________")))
    return;
  {
    TFlagScope updating(TagsUpdating);
    SetRadioRule(name);
  }
  const bool isString = m_edit->RaB_MT_Edit_TagSimpleTag_String->isChecked();
  ApplyFieldEdit(
      false,
      [&](TMkTags &tags, const TagsPath &path) {
        if (TSimpleTagClass *simple = SimpleTagAt(tags, path)) {
          simple->Name = name;
          simple->IsString = isString;
        }
      },
      [&](TMkTags &tags, const TagsPath &path) {
        return tags.ApplySimpleTagValue(0, name, isString, path, SimpleTagsReach);
      },
      GetDlgText(Dlg::FurtherTagNamesOtherSimpleTags));
}

void TMT_Tags::SimpleTagStringChange() {
  NoteRoutine("TMT_Tags.SimpleTagStringChange");
  if (TagsUpdating)
    return;
  const bool isString = m_edit->RaB_MT_Edit_TagSimpleTag_String->isChecked();
  ApplyFieldEdit(
      false,
      [&](TMkTags &tags, const TagsPath &path) {
        if (TSimpleTagClass *simple = SimpleTagAt(tags, path))
          simple->IsString = isString;
      },
      [&](TMkTags &tags, const TagsPath &path) {
        return tags.ApplySimpleTagValue(2, {}, isString, path, SimpleTagsReach);
      },
      GetDlgText(Dlg::FutherTagStringBinaryValues));
  // A Binary value must be hex digits: the value edit shows whether it is.
  SimpleTagValueChange();
}

void TMT_Tags::SimpleTagValueChange() {
  NoteRoutine("TMT_Tags.SimpleTagValueChange");
  if (TagsUpdating)
    return;
  QLineEdit *valueEdit = m_edit->LaE_MT_Edit_TagSimpleTag_StringBinary->edit();
  const QString value = valueEdit->text();
  const bool isString = m_edit->RaB_MT_Edit_TagSimpleTag_String->isChecked();
  if (!isString && HexTextFormat(value, false) == 0) {
    SetEditColor(valueEdit, m_state.Options.ColorTimeError);
    return;
  }
  SetEditColor(valueEdit, clWhite);
  ApplyFieldEdit(
      false,
      [&](TMkTags &tags, const TagsPath &path) {
        if (TSimpleTagClass *simple = SimpleTagAt(tags, path))
          simple->Value = value;
      },
      [&](TMkTags &tags, const TagsPath &path) {
        return tags.ApplySimpleTagValue(1, value, isString, path, SimpleTagsReach);
      },
      GetDlgText(Dlg::FutherTagStringBinaryValuesSuccessfully));
}

void TMT_Tags::SimpleTagDefaultLanguageChange() {
  NoteRoutine("TMT_Tags.SimpleTagDefaultLanguageChange");
  if (TagsUpdating)
    return;
  const bool on = m_edit->ChB_MT_Edit_TagSimpleTag_LngDef->isChecked();
  ApplyFieldEdit(
      false,
      [&](TMkTags &tags, const TagsPath &path) {
        if (TSimpleTagClass *simple = SimpleTagAt(tags, path))
          simple->DefaultLanguage = on;
      },
      [&](TMkTags &tags, const TagsPath &path) {
        return tags.ApplySimpleTagValue(3, {}, on, path, SimpleTagsReach);
      },
      GetDlgText(Dlg::FutherDefaultLanguageValues));
}

void TMT_Tags::SimpleTagLanguageIETFChange() {
  NoteRoutine("TMT_Tags.SimpleTagLanguageIETFChange");
  if (TagsUpdating)
    return;
  // A chosen entry carries its tag; a typed text counts when it is a valid language tag.
  QComboBox *language = m_edit->CBE_MT_Edit_TagSimpleTag_LngIETF;
  QString tag = language->currentData().toString();
  const QString typed = language->currentText().trimmed();
  if (language->isEditable() && typed != language->itemText(language->currentIndex())) {
    tag = typed.isEmpty() ? QString() : NormalizeLanguageTag(typed);
    if (!typed.isEmpty() && tag.isEmpty()) {
      if (language->lineEdit())
        SetEditColor(language->lineEdit(), m_state.Options.ColorTimeError);
      return;
    }
    TFlagScope updating(TagsUpdating);
    SelectLanguage(tag);
  }
  if (language->lineEdit())
    SetEditNormal(language->lineEdit());
  if (tag == LastShownLanguage) {
    // Nothing new unless the focused element holds another language.
    TagsPath path;
    int kind = tnNone;
    if (!FocusedElement(path, kind))
      return;
    auto *simple = SimpleTagAt(*CurrentTab()->Tags, path);
    if (!simple || simple->LanguageIETF == tag)
      return;
  }
  LastShownLanguage = tag;
  ApplyFieldEdit(
      false,
      [&](TMkTags &tags, const TagsPath &path) {
        if (TSimpleTagClass *simple = SimpleTagAt(tags, path))
          simple->LanguageIETF = tag;
      },
      [&](TMkTags &tags, const TagsPath &path) {
        return tags.ApplySimpleTagValue(4, tag, false, path, SimpleTagsReach);
      },
      GetDlgText(Dlg::FurtherLanguagesOtherSimpleTags));
}

}  // namespace quillon

namespace quillon {

// ---- Action ranges

namespace {

// Range codes of the items of the two range lists.
constexpr int kTargetsRangeCodes[] = {0, 1, 6, 3, 5};
constexpr int kSimpleTagRangeCodes[] = {0, 1, 6, 7, 3, 5};

// The fixed-number item narrows its list and shows the count beside it.
void ShowRangeCount(QComboBox *list, QSpinBox *count, bool fixed) {
  list->setFixedWidth(fixed ? 310 : 380);
  count->setVisible(fixed);
}

}  // namespace

void TMT_Tags::wireActionRanges() {
  const TTagsEditSheet &edit = *m_edit;
  QComboBox *targetsRange = edit.CBE_MT_Edit_TagTargets_ActRngOptions;
  targetsRange->clear();
  targetsRange->addItems({GetCmpText(Cmp::Disabled), GetCmpText(Cmp::AllTargets),
                          GetCmpText(Cmp::AllTargetsTags), GetCmpText(Cmp::TargetsTagsSelectedOne),
                          GetCmpText(Cmp::FixedNumberTargets)});
  targetsRange->setCurrentIndex(0);
  connect(targetsRange, &QComboBox::currentIndexChanged, this, [this] { TargetsActionRangeChange(); });
  QComboBox *simpleTagRange = edit.CBE_MT_Edit_TagSimpleTag_ActRngOptions;
  simpleTagRange->clear();
  simpleTagRange->addItems({GetCmpText(Cmp::Disabled), GetCmpText(Cmp::AllSimpleTags),
                            GetCmpText(Cmp::AllSimpleTagsTags), GetCmpText(Cmp::AllSimpleTagsTag),
                            GetCmpText(Cmp::SimpleTagsSelectedSameHigher),
                            GetCmpText(Cmp::FixedNumberSimpleTags)});
  simpleTagRange->setCurrentIndex(0);
  connect(simpleTagRange, &QComboBox::currentIndexChanged, this, [this] { SimpleTagActionRangeChange(); });
  // Each count has its own handler: the SimpleTag count must not overwrite the Targets count,
  // and the consolidation count (read when consolidating) neither.
  connect(edit.SpE_MT_Edit_TagTargets_RangeCountFix, &QSpinBox::valueChanged, this,
          [this] { TargetsRangeCountChange(); });
  connect(edit.SpE_MT_Edit_TagSimpleTag_RangeCountFix, &QSpinBox::valueChanged, this,
          [this] { SimpleTagRangeCountChange(); });
  // The consolidation count shares the Targets count's handler, which reads only its own box.
  connect(edit.SpE_MT_Edit_Tags_TagCountMax, &QSpinBox::valueChanged, this,
          [this] { TargetsRangeCountChange(); });
  // The model's shared state starts from what the controls show.
  TargetsActionRangeChange();
  SimpleTagActionRangeChange();
  TargetsRangeCountChange();
  SimpleTagRangeCountChange();
  const std::pair<QCheckBox *, void (TMT_Tags::*)()> boxes[] = {
      {edit.ChB_MT_Edit_TagTargets_ActRngALL, &TMT_Tags::TargetsActionRangeAllChange},
      {edit.ChB_MT_Edit_TagSimpleTag_ActRngALL, &TMT_Tags::SimpleTagActionRangeAllChange},
      {edit.ChB_MT_Edit_Tags_ActRng, &TMT_Tags::ActionRangeChange},
      {edit.ChB_MT_Edit_Tags_ActRngALL, &TMT_Tags::ActionRangeAllChange}};
  for (const auto &[box, handler] : boxes)
    connect(box, &QCheckBox::toggled, this, [this, handler = handler] { (this->*handler)(); });
  connect(edit.BiB_MT_Edit_Tags_ConsolidateSimpleTag, &QPushButton::clicked, this,
          [this] { ConsolidateSimpleTags(); });
}

void TMT_Tags::SimpleTagLanguageLabelMouseUp(int button) {
  NoteRoutine("TMT_Tags.SimpleTagLanguageLabelMouseUp", button);
  QComboBox *language = m_edit->CBE_MT_Edit_TagSimpleTag_LngIETF;
  if (TagsUpdating || !language->isEnabled())
    return;
  if (button == 2) {
    const int index = language->currentIndex();
    if (index < 0 || IsLangIETFFavorite(language->itemData(index).toString()))
      return;
    {
      TFlagScope updating(TagsUpdating);
      language->removeItem(index);
      language->setCurrentIndex(std::min(index, language->count() - 1));
    }
    SimpleTagLanguageIETFChange();
    return;
  }
  ShowBCP47Dialog(button == 1 ? language->currentData().toString() : QString());
  const QString tag = GetBCP47DialogResult();
  if (tag.isEmpty())
    return;
  {
    TFlagScope updating(TagsUpdating);
    SelectLanguage(tag);
  }
  SimpleTagLanguageIETFChange();
}

void TMT_Tags::TextFavoritesOpen(QObject *button) {
  NoteRoutine("TMT_Tags.TextFavoritesOpen");
  QComboBox *nameBox = m_edit->CoB_MT_Edit_TagSimpleTag_Name;
  QLineEdit *valueEdit = m_edit->LaE_MT_Edit_TagSimpleTag_StringBinary->edit();
  const bool name = button && button == m_edit->SpB_MT_Edit_TagSimpleTag_NameFavs.get();
  if (!name && (!button || button != m_edit->SpB_MT_Edit_TagSimpleTag_StringBinaryFavs.get()))
    return;
  QWidget *target = name ? static_cast<QWidget *>(nameBox) : valueEdit;
  TAuxiliaryPanelsHost *panels = HostOf<TAuxiliaryPanelsHost>(m_window.data());
  if (target->isEnabled() && panels && Favorites && panels->ShowFavorites(name ? 1 : 2)) {
    const QString picked = Favorites->ChosenText();
    if (!picked.isEmpty() && name) {
      {
        TFlagScope updating(TagsUpdating);
        nameBox->setEditText(Favorites->Append() ? nameBox->currentText() + picked : picked);
      }
      SimpleTagNameChange();
    } else if (!picked.isEmpty()) {
      // The value edit's change handler applies the text.
      valueEdit->setText(Favorites->Append() ? valueEdit->text() + picked : picked);
    }
  }
  target->setFocus();
}

void TMT_Tags::TargetsBarMouseUp(int button) {
  NoteRoutine("TMT_Tags.TargetsBarMouseUp", button);
  QTreeWidget *uids = m_edit->LiV_MT_Edit_TagTargetUIDs;
  int position = uids->topLevelItemCount();
  if (button == 1)
    position = 0;
  else if (button != 0 && uids->currentItem())
    position = uids->indexOfTopLevelItem(uids->currentItem()) + 1;
  AddTargetUID(position);
}

void TMT_Tags::TargetsBarClick(QObject *button) {
  NoteRoutine("TMT_Tags.TargetsBarClick");
  if (!button)
    return;
  if (button == m_edit->SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit.get())
    EditTargetUID();
  else if (button == m_edit->SpB_Pan_MT_Edit_TagTargetUIDsXBar_Del.get())
    DeleteTargetUID();
  else if (button == m_edit->SpB_Pan_MT_Edit_TagTargetUIDsXBar_Clear.get())
    ClearTargetUIDs();
}

void TMT_Tags::TargetsActionRangeChange() {
  NoteRoutine("TMT_Tags.TargetsActionRangeChange");
  QComboBox *range = m_edit->CBE_MT_Edit_TagTargets_ActRngOptions;
  const int item = std::clamp(range->currentIndex(), 0, 4);
  TargetsReach.range = kTargetsRangeCodes[item];
  ShowRangeCount(range, m_edit->SpE_MT_Edit_TagTargets_RangeCountFix, item == 4);
}

void TMT_Tags::SimpleTagActionRangeChange() {
  NoteRoutine("TMT_Tags.SimpleTagActionRangeChange");
  QComboBox *range = m_edit->CBE_MT_Edit_TagSimpleTag_ActRngOptions;
  const int item = std::clamp(range->currentIndex(), 0, 5);
  SimpleTagsReach.range = kSimpleTagRangeCodes[item];
  ShowRangeCount(range, m_edit->SpE_MT_Edit_TagSimpleTag_RangeCountFix, item == 5);
}

void TMT_Tags::TargetsRangeCountChange() {
  NoteRoutine("TMT_Tags.TargetsRangeCountChange");
  TargetsReach.count = m_edit->SpE_MT_Edit_TagTargets_RangeCountFix->value();
}

void TMT_Tags::SimpleTagRangeCountChange() {
  NoteRoutine("TMT_Tags.SimpleTagRangeCountChange");
  SimpleTagsReach.count = m_edit->SpE_MT_Edit_TagSimpleTag_RangeCountFix->value();
}

void TMT_Tags::TargetsActionRangeAllChange() {
  NoteRoutine("TMT_Tags.TargetsActionRangeAllChange");
  if (!TagsUpdating)
    TargetsAllTabs = m_edit->ChB_MT_Edit_TagTargets_ActRngALL->isChecked();
}

void TMT_Tags::SimpleTagActionRangeAllChange() {
  NoteRoutine("TMT_Tags.SimpleTagActionRangeAllChange");
  if (!TagsUpdating)
    SimpleTagAllTabs = m_edit->ChB_MT_Edit_TagSimpleTag_ActRngALL->isChecked();
}

void TMT_Tags::ActionRangeChange() {
  NoteRoutine("TMT_Tags.ActionRangeChange");
  if (!TagsUpdating)
    ConsolidateAllGroups = m_edit->ChB_MT_Edit_Tags_ActRng->isChecked();
}

void TMT_Tags::ActionRangeAllChange() {
  NoteRoutine("TMT_Tags.ActionRangeAllChange");
  if (!TagsUpdating)
    ConsolidateAllTabs = m_edit->ChB_MT_Edit_Tags_ActRngALL->isChecked();
}

// ---- Consolidation

void TMT_Tags::ConsolidateSimpleTags() {
  NoteRoutine("TMT_Tags.ConsolidateSimpleTags");
  TMT_TagsTab *tab = CurrentTab();
  if (TagsUpdating || !tab)
    return;
  const TagsPath focused = tab->FocusedPath();
  if (focused.isEmpty())
    return;
  const int group = focused[0];
  const int max = m_edit->SpE_MT_Edit_Tags_TagCountMax->value();
  const bool allTabs = ConsolidateAllTabs && TabCount() > 1;
  QString error;
  {
    TFlagScope updating(TagsUpdating);
    try {
      if (allTabs) {
        for (const auto &other : TagsTabs) {
          other->Tags->ConsolidateSimpleTags(group, max);
          if (other.get() != tab)
            other->FillTree(false);
        }
      } else {
        tab->Tags->ConsolidateSimpleTags(ConsolidateAllGroups ? -1 : group, max);
      }
    } catch (const std::exception &e) {
      error = QString::fromLocal8Bit(e.what());
    }
    tab->FillTree(false);
  }
  tab->FocusPath({group});
  ShowFocusedElement(tab);
  if (!error.isEmpty())
    ShowErrorText(m_window, error);
  else if (allTabs || ConsolidateAllGroups)
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::FurtherSimpleTagsSuccessfully), false);
}

}  // namespace quillon
