/*
 * Gives the panels of the auxiliary window their common looks and their way into the chapter
 * editors. A panel gets a receiver from ChapterListHandOver, which passes loaded lists to one
 * editor code, and afterwards reports the outcome with ShowAuxLoadOutcome. The receiver holds the
 * editor table only weakly and looks the editor up anew for each list, so it may outlive both. The
 * wording of the report depends on whether the active editor is a converter that saves at once.
 */
#include "shell/panels/AuxiliaryPanelParts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>

#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/WindowImages.h"

namespace quillon {

namespace {
// The tick (an option on, a file loaded) and the empty box of the small images.
constexpr int kImageOn = 5;
constexpr int kImageOff = 7;
}  // namespace

QIcon AuxSmallImage(int index) {
  return WindowImage(kImL16, index);
}

// Only an editable box has a line edit; any other box, like a null one, is left as it is. The
// colour goes into the edit's palette, so the rest of the box keeps its own.
void SetBoxColor(QComboBox *box, TColor color) {
  if (!box || !box->lineEdit())
    return;
  QPalette palette = box->lineEdit()->palette();
  palette.setColor(QPalette::Base, toQColor(color));
  box->lineEdit()->setPalette(palette);
}

// The button must be checkable first, since Qt ignores setChecked on a button that is not.
void ShowAuxBarToggle(TSpeedButton *button, bool on) {
  button->setCheckable(true);
  button->setChecked(on);
  button->setIcon(AuxSmallImage(on ? kImageOn : kImageOff));
}

// Changes the caller's variable in place, then draws the button from the new value, so the two
// cannot drift apart here.
void ToggleAuxBarOption(bool &option, TSpeedButton *button) {
  option = !option;
  ShowAuxBarToggle(button, option);
}

QVariant AuxLoadedMark(int role) {
  if (role == Qt::DecorationRole)
    return AuxSmallImage(kImageOn);
  if (role == Qt::ToolTipRole)
    return GetDlgText(Dlg::AlreadyLoaded);
  return {};
}

// Any code but the converter's answers false without a look into the table; so does a table that
// holds no converter.
bool ConverterSavesDirectly(const TEditorTable &editors, int editor) {
  if (editor != aeConverter)
    return false;
  TChapterListConverter *converter = editors.Find<TChapterListConverter>(aeConverter);
  return converter && converter->SavesDirectly();
}

namespace {

// Hands each list to the list-target role of one editor code.
class TEditorListHandOver final : public TChapterListReceiver {
public:
  // Keeps a weak reference, so a receiver that is still held does not keep the editors of a closed
  // window alive.
  TEditorListHandOver(const std::shared_ptr<const TEditorTable> &editors, int editor)
      : m_editors(editors), m_editor(editor) {}

  // The locked pointer keeps the table alive for the length of the call. False means that the
  // table or the editor is gone, or that the editor refused the list.
  bool TakeChapterList(std::shared_ptr<TSimpleChaps> list, bool append) override {
    const std::shared_ptr<const TEditorTable> editors = m_editors.lock();
    TChapterListTarget *target = editors ? editors->Find<TChapterListTarget>(m_editor) : nullptr;
    return target && target->LoadChapterList(std::move(list), append);
  }

private:
  const std::weak_ptr<const TEditorTable> m_editors;
  const int m_editor;
};

}  // namespace

std::unique_ptr<TChapterListReceiver> ChapterListHandOver(const std::shared_ptr<const TEditorTable> &editors,
                                                          int editor) {
  // The code must lie between aeMatroska and aeConverter, both included, and its editor must take
  // chapter lists now. The later look-up in TakeChapterList is still needed, as the editor can go
  // in between.
  if (editor < aeMatroska || editor > aeConverter || !editors || !editors->Has<TChapterListTarget>(editor))
    return nullptr;
  return std::make_unique<TEditorListHandOver>(editors, editor);
}

// An error text wins over everything else and ends the report. Otherwise two yes-or-no answers
// choose among four texts: several files with a directly saving converter active give
// AllChapterFilesSuccessfully, one file with any other editor gives FileSuccessfullyLoaded.
void ShowAuxLoadOutcome(const QObject *owner, const TEditorTable &editors, TColor okColor,
                        const QString &errorText, bool several) {
  if (!errorText.isEmpty()) {
    ShowErrorText(owner, errorText);
    return;
  }
  const bool directSave = ConverterSavesDirectly(editors, editors.Active());
  const QString text = several ? (directSave ? GetDlgText(Dlg::AllChapterFilesSuccessfully)
                                             : GetDlgText(Dlg::AllFilesSuccessfullyLoaded))
                               : (directSave ? GetDlgText(Dlg::ChapterFileSuccessfullyLoaded)
                                             : GetDlgText(Dlg::FileSuccessfullyLoaded));
  ShowStatus(owner, okColor, text, true);
}

}  // namespace quillon
