// The edit page beside the tags trees: showing the focused element in the Targets or SimpleTag
// panel, and the field edits that change it (or, with all tabs or an action range, the
// elements the tags model's apply operations choose).
#include "mkvtools/tags/TagsEditor.h"

#include "editors/matroska/MatroskaEditor.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/BitHexTexts.h"
#include "model/language/LanguageCodes.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/RoutineTrace.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageTagService.h"
#include "shell/stores/Favorites.h"
#include "shell/window/ButtonBars.h"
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
  for (TPanel *panel : {m_consolidationPanel.data(), m_targetsPanel.data(), m_simpleTagPanel.data()})
    if (panel)
      panel->hide();
  if (auto *settings =
          m_window ? m_window->comp<TPageControl>(QStringLiteral("PgC_MT_Edit_Settings")) : nullptr)
    if (m_editSheet)
      settings->setTabText(settings->indexOf(m_editSheet), QString());
}

void TMT_Tags::ShowTagsEditPanels(int kind, const QString &caption) {
  if (m_consolidationPanel)
    m_consolidationPanel->setVisible(kind == tnTags);
  if (m_targetsPanel)
    m_targetsPanel->setVisible(kind == tnTargets);
  if (m_simpleTagPanel)
    m_simpleTagPanel->setVisible(kind == tnSimpleTag || kind == tnNestedSimpleTag);
  if (auto *settings =
          m_window ? m_window->comp<TPageControl>(QStringLiteral("PgC_MT_Edit_Settings")) : nullptr)
    if (m_editSheet)
      settings->setTabText(settings->indexOf(m_editSheet), caption);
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
      if (m_uidEdit)
        AutoFocusControl(m_uidEdit->edit(), tab->Tree);
      break;
    default:
      ShowSimpleTag(*tab->Tags, path);
      ShowTagsEditPanels(kind, QStringLiteral("SimpleTag ") + index);
      if (m_value)
        AutoFocusControl(m_value->edit(), tab->Tree);
      break;
  }
}

void TMT_Tags::ShowTargets(TMkTags &tags, const TagsPath &path) {
  auto *targets = dynamic_cast<TTargetsClass *>(tags.FindElement(path));
  if (!targets)
    return;
  if (m_targetTypeValue) {
    const QString shown =
        m_targetTypeValue->currentIndex() == 0 ? QString() : m_targetTypeValue->currentText();
    if (m_targetTypeValue->currentIndex() < 0 || shown != targets->TargetTypeValue) {
      int item = 0;
      if (!targets->TargetTypeValue.isEmpty()) {
        item = m_targetTypeValue->findText(targets->TargetTypeValue);
        if (item < 0) {
          // A value outside the Matroska levels is shown as it stands.
          m_targetTypeValue->addItem(targets->TargetTypeValue);
          item = m_targetTypeValue->count() - 1;
        }
      }
      m_targetTypeValue->setCurrentIndex(item);
      if (m_targetType)
        FillTargetTypeCombo(m_targetType, TargetLevelOf(targets->TargetTypeValue));
    }
  }
  if (m_targetType) {
    int item = 0;
    if (!targets->TargetType.isEmpty()) {
      item = -1;
      for (int i = 1; i < m_targetType->count() && item < 0; ++i)
        if (m_targetType->itemText(i) == targets->TargetType)
          item = i;
      if (item < 0) {
        // A type that is not a word of this level is shown as it stands; the model keeps it.
        m_targetType->addItem(targets->TargetType);
        item = m_targetType->count() - 1;
      }
    }
    m_targetType->setCurrentIndex(item);
  }
  FillUIDList(*targets);
}

void TMT_Tags::FillUIDList(const TTargetsClass &targets) {
  if (!m_uidList)
    return;
  m_uidList->clear();
  for (int i = 0; i < targets.Count(); ++i) {
    const TTargetClass *target = targets.GetTarget(i);
    auto *row = new QTreeWidgetItem(m_uidList, {TargetKindText(target->Kind), target->UID});
    row->setData(0, Qt::UserRole, target->Kind);
  }
  if (m_uidList->topLevelItemCount() > 0)
    m_uidList->setCurrentItem(m_uidList->topLevelItem(0));
}

void TMT_Tags::SelectLanguage(const QString &tag) {
  if (!m_language)
    return;
  if (tag.isEmpty()) {
    m_language->setCurrentIndex(-1);
    if (m_language->isEditable())
      m_language->setEditText(QString());
    return;
  }
  int item = m_language->findData(tag);
  if (item < 0) {
    m_language->addItem(tag, tag);
    item = m_language->count() - 1;
  }
  m_language->setCurrentIndex(item);
}

void TMT_Tags::SetRadioRule(const QString &name) {
  if (!m_string || !m_binary)
    return;
  if (!IsOfficialTagName(name)) {
    m_string->setEnabled(true);
    m_binary->setEnabled(true);
    return;
  }
  const bool binary = IsBinaryTagName(name);
  m_binary->setEnabled(binary);
  m_string->setEnabled(!binary);
  (binary ? m_binary : m_string)->setChecked(true);
}

void TMT_Tags::ShowSimpleTag(TMkTags &tags, const TagsPath &path) {
  auto *simple = dynamic_cast<TSimpleTagClass *>(tags.FindElement(path));
  if (!simple)
    return;
  for (TSpeedButton *favorites : {m_nameFavs.data(), m_valueFavs.data()})
    if (favorites)
      favorites->setEnabled(bool(ShellPanelRoutines().ShowFavorites));
  if (m_name) {
    const int item = m_name->findText(simple->Name, Qt::MatchExactly);
    m_name->setCurrentIndex(item);
    if (m_name->isEditable())
      m_name->setEditText(simple->Name);
    const bool listed = item >= 0;
    if (m_string && m_binary) {
      m_string->setEnabled(!listed || simple->IsString);
      m_binary->setEnabled(!listed || !simple->IsString);
    }
  }
  if (m_string && m_binary)
    (simple->IsString ? m_string : m_binary)->setChecked(true);
  if (m_value) {
    m_value->edit()->setText(simple->Value);
    SetEditNormal(m_value->edit());
  }
  if (m_defaultLanguage)
    m_defaultLanguage->setChecked(simple->DefaultLanguage);
  if (simple->LanguageIETF != LastShownLanguage ||
      (m_language && m_language->currentData() != simple->LanguageIETF)) {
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
  const int range = targets ? TargetsActionRange : SimpleTagsActionRange;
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
    ShowErrorText(report);
  else if (throughModel)
    ShowStatus(ColorOK, furtherMessage, false);
}

namespace {

TTargetsClass *TargetsAt(TMkTags &tags, const TagsPath &path) {
  return dynamic_cast<TTargetsClass *>(tags.FindElement(path));
}

TSimpleTagClass *SimpleTagAt(TMkTags &tags, const TagsPath &path) {
  return dynamic_cast<TSimpleTagClass *>(tags.FindElement(path));
}

}  // namespace

void TMT_Tags::TargetTypeValueChange() {
  NoteRoutine("TMT_Tags.TargetTypeValueChange");
  if (TagsUpdating || !m_targetTypeValue)
    return;
  const QString value = m_targetTypeValue->currentIndex() <= 0 ? QString() : m_targetTypeValue->currentText();
  QString type;
  if (m_targetType) {
    TFlagScope updating(TagsUpdating);
    FillTargetTypeCombo(m_targetType, TargetLevelOf(value));
    type = m_targetType->currentIndex() <= 0 ? QString() : m_targetType->currentText();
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
        return tags.ApplyTargetsValue(0, value, {}, 0, 0, type, path);
      },
      GetDlgText(Dlg::FurtherTargetTypeValueValues));
}

void TMT_Tags::TargetTypeChange() {
  NoteRoutine("TMT_Tags.TargetTypeChange");
  if (TagsUpdating || !m_targetType)
    return;
  const QString type = m_targetType->currentIndex() <= 0 ? QString() : m_targetType->currentText();
  const QString value = !m_targetTypeValue || m_targetTypeValue->currentIndex() <= 0
                            ? QString()
                            : m_targetTypeValue->currentText();
  ApplyFieldEdit(
      true,
      [&](TMkTags &tags, const TagsPath &path) {
        if (TTargetsClass *targets = TargetsAt(tags, path))
          targets->TargetType = type;
      },
      [&](TMkTags &tags, const TagsPath &path) {
        return tags.ApplyTargetsValue(1, value, {}, 0, 0, type, path);
      },
      GetDlgText(Dlg::FurtherTargetTypeValuesSuccessfully));
}

void TMT_Tags::TargetUIDTypeChange() {
  NoteRoutine("TMT_Tags.TargetUIDTypeChange");
  if (!m_uidType)
    return;
  TargetUIDKind = std::clamp(m_uidType->currentIndex(), int(tkTrackUID), int(tkAttachmentUID));
  if (m_uidEdit)
    m_uidEdit->setLabelCaption(m_uidType->itemText(TargetUIDKind));
}

void TMT_Tags::TargetUIDChange() {
  NoteRoutine("TMT_Tags.TargetUIDChange");
  if (TagsUpdating || !m_uidEdit)
    return;
  const QString text = m_uidEdit->edit()->text();
  if (text.isEmpty())
    SetEditNormal(m_uidEdit->edit());
  else
    SetEditColor(m_uidEdit->edit(), IsValidUIDText(text) ? clWhite : ColorTimeError);
}

void TMT_Tags::AddTargetUID(int position) {
  if (TagsUpdating)
    return;
  TagsPath path;
  int kind = tnNone;
  if (!FocusedElement(path, kind) || kind != tnTargets)
    return;
  const QString typed = m_uidEdit ? m_uidEdit->edit()->text() : QString();
  const QString uid = !typed.isEmpty() && IsValidUIDText(typed) ? typed : QStringLiteral("0");
  const int uidKind = TargetUIDKind;
  ApplyFieldEdit(
      true,
      [&](TMkTags &tags, const TagsPath &at) {
        if (TTargetsClass *targets = TargetsAt(tags, at))
          targets->InsertTarget(std::clamp(position, 0, targets->Count()), uidKind, uid);
      },
      [&](TMkTags &tags, const TagsPath &at) {
        return tags.ApplyTargetsValue(2, {}, uid, uidKind, position, {}, at);
      },
      GetDlgText(Dlg::FurtherTargetUidsSuccessfully));
  if (m_uidList) {
    TFlagScope updating(TagsUpdating);
    const int row = std::clamp(position, 0, m_uidList->topLevelItemCount());
    auto *item = new QTreeWidgetItem({TargetKindText(uidKind), uid});
    item->setData(0, Qt::UserRole, uidKind);
    m_uidList->insertTopLevelItem(row, item);
    m_uidList->setCurrentItem(item);
    if (uid != QLatin1String("0") && m_uidEdit) {
      m_uidEdit->edit()->setText(uid);
      SetEditColor(m_uidEdit->edit(), clWhite);
    }
  }
}

void TMT_Tags::EditTargetUID() {
  if (TagsUpdating || !m_uidList || !m_uidEdit || !m_uidList->currentItem())
    return;
  const QString uid = m_uidEdit->edit()->text();
  if (uid.isEmpty() || !IsValidUIDText(uid))
    return;
  const int row = m_uidList->indexOfTopLevelItem(m_uidList->currentItem());
  const int uidKind = TargetUIDKind;
  {
    TFlagScope updating(TagsUpdating);
    m_uidList->currentItem()->setText(0, TargetKindText(uidKind));
    m_uidList->currentItem()->setText(1, uid);
    m_uidList->currentItem()->setData(0, Qt::UserRole, uidKind);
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
        return tags.ApplyTargetsValue(3, {}, uid, uidKind, row, {}, path);
      },
      GetDlgText(Dlg::FurtherTargetUidsTypesSuccessfully));
  if (direct)
    ShowStatus(ColorOK, GetDlgText(Dlg::TargetUidUidTypeSuccessfully), true);
}

void TMT_Tags::DeleteTargetUID() {
  if (TagsUpdating || !m_uidList || !m_uidList->currentItem())
    return;
  const int row = m_uidList->indexOfTopLevelItem(m_uidList->currentItem());
  {
    TFlagScope updating(TagsUpdating);
    const int rows = m_uidList->topLevelItemCount();
    if (rows < 2) {
      m_uidList->clear();
    } else {
      m_uidList->setCurrentItem(m_uidList->topLevelItem(row + 1 < rows ? row + 1 : row - 1));
      delete m_uidList->takeTopLevelItem(row);
    }
  }
  ApplyFieldEdit(
      true,
      [&](TMkTags &tags, const TagsPath &path) {
        if (TTargetsClass *targets = TargetsAt(tags, path))
          targets->Delete(row);
      },
      [&](TMkTags &tags, const TagsPath &path) {
        return tags.ApplyTargetsValue(4, {}, {}, 0, row, {}, path);
      },
      GetDlgText(Dlg::FurtherTargetUidsSuccessfullyDeleted));
}

void TMT_Tags::ClearTargetUIDs() {
  if (TagsUpdating || !m_uidList || m_uidList->topLevelItemCount() == 0)
    return;
  {
    TFlagScope updating(TagsUpdating);
    m_uidList->clear();
  }
  ApplyFieldEdit(
      true,
      [&](TMkTags &tags, const TagsPath &path) {
        if (TTargetsClass *targets = TargetsAt(tags, path))
          targets->Clear();
      },
      [&](TMkTags &tags, const TagsPath &path) { return tags.ApplyTargetsValue(5, {}, {}, 0, 0, {}, path); },
      GetDlgText(Dlg::FurtherTargetsAllTargetUids));
}

void TMT_Tags::TargetUIDsSelectItem() {
  NoteRoutine("TMT_Tags.TargetUIDsSelectItem");
  if (TagsUpdating || !m_uidList || !m_uidList->currentItem())
    return;
  QTreeWidgetItem *row = m_uidList->currentItem();
  {
    TFlagScope updating(TagsUpdating);
    if (m_uidEdit) {
      m_uidEdit->edit()->setText(row->text(1));
      SetEditColor(m_uidEdit->edit(), clWhite);
    }
  }
  if (m_uidType)
    m_uidType->setCurrentIndex(std::clamp(row->data(0, Qt::UserRole).toInt(), 0, 3));
  TargetUIDTypeChange();
}

void TMT_Tags::SimpleTagNameChange() {
  NoteRoutine("TMT_Tags.SimpleTagNameChange");
  if (TagsUpdating || !m_name)
    return;
  const QString name = m_name->currentText();
  if (name.startsWith(QLatin1String("__________")))
    return;
  {
    TFlagScope updating(TagsUpdating);
    SetRadioRule(name);
  }
  const bool isString = !m_string || m_string->isChecked();
  ApplyFieldEdit(
      false,
      [&](TMkTags &tags, const TagsPath &path) {
        if (TSimpleTagClass *simple = SimpleTagAt(tags, path)) {
          simple->Name = name;
          simple->IsString = isString;
        }
      },
      [&](TMkTags &tags, const TagsPath &path) { return tags.ApplySimpleTagValue(0, name, isString, path); },
      GetDlgText(Dlg::FurtherTagNamesOtherSimpleTags));
}

void TMT_Tags::SimpleTagStringChange() {
  NoteRoutine("TMT_Tags.SimpleTagStringChange");
  if (TagsUpdating || !m_string)
    return;
  const bool isString = m_string->isChecked();
  ApplyFieldEdit(
      false,
      [&](TMkTags &tags, const TagsPath &path) {
        if (TSimpleTagClass *simple = SimpleTagAt(tags, path))
          simple->IsString = isString;
      },
      [&](TMkTags &tags, const TagsPath &path) { return tags.ApplySimpleTagValue(2, {}, isString, path); },
      GetDlgText(Dlg::FutherTagStringBinaryValues));
  // A Binary value must be hex digits: the value edit shows whether it is.
  SimpleTagValueChange();
}

void TMT_Tags::SimpleTagValueChange() {
  NoteRoutine("TMT_Tags.SimpleTagValueChange");
  if (TagsUpdating || !m_value)
    return;
  const QString value = m_value->edit()->text();
  const bool isString = !m_string || m_string->isChecked();
  if (!isString && HexTextFormat(value, false) == 0) {
    SetEditColor(m_value->edit(), ColorTimeError);
    return;
  }
  SetEditColor(m_value->edit(), clWhite);
  ApplyFieldEdit(
      false,
      [&](TMkTags &tags, const TagsPath &path) {
        if (TSimpleTagClass *simple = SimpleTagAt(tags, path))
          simple->Value = value;
      },
      [&](TMkTags &tags, const TagsPath &path) { return tags.ApplySimpleTagValue(1, value, isString, path); },
      GetDlgText(Dlg::FutherTagStringBinaryValuesSuccessfully));
}

void TMT_Tags::SimpleTagDefaultLanguageChange() {
  NoteRoutine("TMT_Tags.SimpleTagDefaultLanguageChange");
  if (TagsUpdating || !m_defaultLanguage)
    return;
  const bool on = m_defaultLanguage->isChecked();
  ApplyFieldEdit(
      false,
      [&](TMkTags &tags, const TagsPath &path) {
        if (TSimpleTagClass *simple = SimpleTagAt(tags, path))
          simple->DefaultLanguage = on;
      },
      [&](TMkTags &tags, const TagsPath &path) { return tags.ApplySimpleTagValue(3, {}, on, path); },
      GetDlgText(Dlg::FutherDefaultLanguageValues));
}

void TMT_Tags::SimpleTagLanguageIETFChange() {
  NoteRoutine("TMT_Tags.SimpleTagLanguageIETFChange");
  if (TagsUpdating || !m_language)
    return;
  // A chosen entry carries its tag; a typed text counts when it is a valid language tag.
  QString tag = m_language->currentData().toString();
  const QString typed = m_language->currentText().trimmed();
  if (m_language->isEditable() && typed != m_language->itemText(m_language->currentIndex())) {
    tag = typed.isEmpty() ? QString() : NormalizeLanguageTag(typed);
    if (!typed.isEmpty() && tag.isEmpty()) {
      if (m_language->lineEdit())
        SetEditColor(m_language->lineEdit(), ColorTimeError);
      return;
    }
    TFlagScope updating(TagsUpdating);
    SelectLanguage(tag);
  }
  if (m_language->lineEdit())
    SetEditNormal(m_language->lineEdit());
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
      [&](TMkTags &tags, const TagsPath &path) { return tags.ApplySimpleTagValue(4, tag, false, path); },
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
  if (list)
    list->setFixedWidth(fixed ? 310 : 380);
  if (count)
    count->setVisible(fixed);
}

}  // namespace

void TMT_Tags::wireActionRanges() {
  if (m_targetsRange) {
    m_targetsRange->clear();
    m_targetsRange->addItems({GetCmpText(Cmp::Disabled), GetCmpText(Cmp::AllTargets),
                              GetCmpText(Cmp::AllTargetsTags), GetCmpText(Cmp::TargetsTagsSelectedOne),
                              GetCmpText(Cmp::FixedNumberTargets)});
    m_targetsRange->setCurrentIndex(0);
    connect(m_targetsRange, &QComboBox::currentIndexChanged, this, [this] { TargetsActionRangeChange(); });
  }
  if (m_simpleTagRange) {
    m_simpleTagRange->clear();
    m_simpleTagRange->addItems({GetCmpText(Cmp::Disabled), GetCmpText(Cmp::AllSimpleTags),
                                GetCmpText(Cmp::AllSimpleTagsTags), GetCmpText(Cmp::AllSimpleTagsTag),
                                GetCmpText(Cmp::SimpleTagsSelectedSameHigher),
                                GetCmpText(Cmp::FixedNumberSimpleTags)});
    m_simpleTagRange->setCurrentIndex(0);
    connect(m_simpleTagRange, &QComboBox::currentIndexChanged, this,
            [this] { SimpleTagActionRangeChange(); });
  }
  // Each count has its own handler: the SimpleTag count must not overwrite the Targets count,
  // and the consolidation count (read when consolidating) neither.
  if (m_targetsCount)
    connect(m_targetsCount, &QSpinBox::valueChanged, this, [this] { TargetsRangeCountChange(); });
  if (m_simpleTagCount)
    connect(m_simpleTagCount, &QSpinBox::valueChanged, this, [this] { SimpleTagRangeCountChange(); });
  // The consolidation count shares the Targets count's handler, which reads only its own box.
  if (m_consolidateMax)
    connect(m_consolidateMax, &QSpinBox::valueChanged, this, [this] { TargetsRangeCountChange(); });
  // The model's shared state starts from what the controls show.
  TargetsActionRangeChange();
  SimpleTagActionRangeChange();
  TargetsRangeCountChange();
  SimpleTagRangeCountChange();
  if (!m_window)
    return;
  const std::pair<const char *, void (TMT_Tags::*)()> boxes[] = {
      {"ChB_MT_Edit_TagTargets_ActRngALL", &TMT_Tags::TargetsActionRangeAllChange},
      {"ChB_MT_Edit_TagSimpleTag_ActRngALL", &TMT_Tags::SimpleTagActionRangeAllChange},
      {"ChB_MT_Edit_Tags_ActRng", &TMT_Tags::ActionRangeChange},
      {"ChB_MT_Edit_Tags_ActRngALL", &TMT_Tags::ActionRangeAllChange}};
  for (const auto &[name, handler] : boxes)
    if (auto *box = m_window->comp<QCheckBox>(QLatin1String(name)))
      connect(box, &QCheckBox::toggled, this, [this, handler = handler] { (this->*handler)(); });
  if (auto *button = m_window->comp<QPushButton>(QStringLiteral("BiB_MT_Edit_Tags_ConsolidateSimpleTag")))
    connect(button, &QPushButton::clicked, this, [this] { ConsolidateSimpleTags(); });
}

void TMT_Tags::SimpleTagLanguageLabelMouseUp(int button) {
  NoteRoutine("TMT_Tags.SimpleTagLanguageLabelMouseUp", button);
  if (TagsUpdating || !m_language || !m_language->isEnabled())
    return;
  if (button == 2) {
    const int index = m_language->currentIndex();
    if (index < 0 || IsLangIETFFavorite(m_language->itemData(index).toString()))
      return;
    {
      TFlagScope updating(TagsUpdating);
      m_language->removeItem(index);
      m_language->setCurrentIndex(std::min(index, m_language->count() - 1));
    }
    SimpleTagLanguageIETFChange();
    return;
  }
  ShowBCP47Dialog(button == 1 ? m_language->currentData().toString() : QString());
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
  const bool name = button && button == m_nameFavs;
  if ((!name && (!button || button != m_valueFavs)) || !m_name || !m_value)
    return;
  QWidget *target = name ? static_cast<QWidget *>(m_name) : m_value->edit();
  const auto &showFavorites = ShellPanelRoutines().ShowFavorites;
  if (target->isEnabled() && showFavorites && Favorites && showFavorites(name ? 1 : 2)) {
    const QString picked = Favorites->ChosenText();
    if (!picked.isEmpty() && name) {
      {
        TFlagScope updating(TagsUpdating);
        m_name->setEditText(Favorites->Append() ? m_name->currentText() + picked : picked);
      }
      SimpleTagNameChange();
    } else if (!picked.isEmpty()) {
      // The value edit's change handler applies the text.
      m_value->edit()->setText(Favorites->Append() ? m_value->edit()->text() + picked : picked);
    }
  }
  target->setFocus();
}

void TMT_Tags::TargetsBarMouseEnter(QObject *button) {
  NoteRoutine("TMT_Tags.TargetsBarMouseEnter");
  int help = 0;
  if (button && button == m_uidAdd)
    help = 11;
  else if (button && button == m_uidEditButton)
    help = 12;
  else if (button && button == m_uidDelete)
    help = 13;
  else if (button && button == m_uidClear)
    help = 14;
  if (!help)
    return;
  if (XBar)
    XBar->ButtonMouseEnter(button);
  ShowStatusHelp(GetHlpText(help), false);
}

void TMT_Tags::TargetsBarMouseUp(int button) {
  NoteRoutine("TMT_Tags.TargetsBarMouseUp", button);
  const int rows = m_uidList ? m_uidList->topLevelItemCount() : 0;
  int position = rows;
  if (button == 1)
    position = 0;
  else if (button != 0 && m_uidList && m_uidList->currentItem())
    position = m_uidList->indexOfTopLevelItem(m_uidList->currentItem()) + 1;
  AddTargetUID(position);
}

void TMT_Tags::TargetsBarClick(QObject *button) {
  NoteRoutine("TMT_Tags.TargetsBarClick");
  if (!button)
    return;
  if (button == m_uidEditButton)
    EditTargetUID();
  else if (button == m_uidDelete)
    DeleteTargetUID();
  else if (button == m_uidClear)
    ClearTargetUIDs();
}

void TMT_Tags::TargetsActionRangeChange() {
  NoteRoutine("TMT_Tags.TargetsActionRangeChange");
  if (!m_targetsRange)
    return;
  const int item = std::clamp(m_targetsRange->currentIndex(), 0, 4);
  TargetsActionRange = kTargetsRangeCodes[item];
  ShowRangeCount(m_targetsRange, m_targetsCount, item == 4);
}

void TMT_Tags::SimpleTagActionRangeChange() {
  NoteRoutine("TMT_Tags.SimpleTagActionRangeChange");
  if (!m_simpleTagRange)
    return;
  const int item = std::clamp(m_simpleTagRange->currentIndex(), 0, 5);
  SimpleTagsActionRange = kSimpleTagRangeCodes[item];
  ShowRangeCount(m_simpleTagRange, m_simpleTagCount, item == 5);
}

void TMT_Tags::TargetsRangeCountChange() {
  NoteRoutine("TMT_Tags.TargetsRangeCountChange");
  if (m_targetsCount)
    TargetsActionCount = m_targetsCount->value();
}

void TMT_Tags::SimpleTagRangeCountChange() {
  NoteRoutine("TMT_Tags.SimpleTagRangeCountChange");
  if (m_simpleTagCount)
    SimpleTagsActionCount = m_simpleTagCount->value();
}

namespace {

bool CheckState(TFrm_uvo *window, const char *name) {
  auto *box = window ? window->comp<QCheckBox>(QLatin1String(name)) : nullptr;
  return box && box->isChecked();
}

}  // namespace

void TMT_Tags::TargetsActionRangeAllChange() {
  NoteRoutine("TMT_Tags.TargetsActionRangeAllChange");
  if (!TagsUpdating)
    TargetsAllTabs = CheckState(m_window, "ChB_MT_Edit_TagTargets_ActRngALL");
}

void TMT_Tags::SimpleTagActionRangeAllChange() {
  NoteRoutine("TMT_Tags.SimpleTagActionRangeAllChange");
  if (!TagsUpdating)
    SimpleTagAllTabs = CheckState(m_window, "ChB_MT_Edit_TagSimpleTag_ActRngALL");
}

void TMT_Tags::ActionRangeChange() {
  NoteRoutine("TMT_Tags.ActionRangeChange");
  if (!TagsUpdating)
    ConsolidateAllGroups = CheckState(m_window, "ChB_MT_Edit_Tags_ActRng");
}

void TMT_Tags::ActionRangeAllChange() {
  NoteRoutine("TMT_Tags.ActionRangeAllChange");
  if (!TagsUpdating)
    ConsolidateAllTabs = CheckState(m_window, "ChB_MT_Edit_Tags_ActRngALL");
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
  const int max = m_consolidateMax ? m_consolidateMax->value() : 0;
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
    ShowErrorText(error);
  else if (allTabs || ConsolidateAllGroups)
    ShowStatus(ColorOK, GetDlgText(Dlg::FurtherSimpleTagsSuccessfully), false);
}

}  // namespace quillon
