// The language label of the edition's and the chapter's displays: a new language tag from the
// language-tag dialog (left button), one started from the selected tag (right button), or the
// selected tag taken off the display and, unless it is a favourite, out of the box (middle
// button).
#include "editors/matroska/MatroskaEditor.h"

#include "editors/matroska/PanelControls.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/language/LanguageTagService.h"

#include <QComboBox>

namespace quillon {

using namespace panel;

namespace {

QComboBox *LanguageBox(const TMatroska &editor, bool chapter) {
  const TMatroskaSheet &ui = editor.Sheet();
  return chapter ? ui.CBE_ChapSet_Matroska_ChapterNamesLangIETF : ui.CBE_qN_XML_EditionDisplay_LangIETF;
}

QStringList *FocusedDisplayTags(TMatroska &editor, bool chapter) {
  TMatroskaTab *tab = editor.CurrentTab();
  TNodeTreeView *list = chapter ? editor.ChapterNamesList() : editor.EditionDisplaysList();
  if (!tab || !list || !list->currentIndex().isValid())
    return nullptr;
  const int row = list->currentIndex().row();
  if (chapter && tab->FocusedChapter) {
    TChapterDisplay *display = tab->FocusedChapter->GetDisplay(row);
    return display ? &display->LanguagesIETF : nullptr;
  }
  if (!chapter && tab->FocusedEdition) {
    TEditionDisplay *display = tab->FocusedEdition->GetDisplay(row);
    return display ? &display->LanguagesIETF : nullptr;
  }
  return nullptr;
}

bool HasTag(const QStringList &tags, const QString &tag) {
  return tags.contains(tag, Qt::CaseInsensitive);
}

}  // namespace

void TMatroska::ShowDisplayLanguageDialog(bool chapter, int button) {
  QComboBox *box = LanguageBox(*this, chapter);
  QStringList *tags = FocusedDisplayTags(*this, chapter);
  if (!tags || !PanelHandlerAllowed(false))
    return;
  if (button == 2) {
    if (box->count() == 0 || box->currentIndex() < 0)
      return;
    const int index = box->currentIndex();
    const QString tag = LanguageTagAt(box, index);
    if (HasTag(*tags, tag))
      ToggleDisplayLanguage(chapter, true);
    if (IsLangIETFFavorite(tag))
      return;
    for (int i = 0; i < box->count(); ++i) {
      if (LanguageTagAt(box, i).compare(tag, Qt::CaseInsensitive) == 0) {
        box->removeItem(i);
        break;
      }
    }
    box->setCurrentIndex(std::min(index, box->count() - 1));
    return;
  }
  const QString start = button == 1 ? LanguageTagAt(box, box->currentIndex()) : QString();
  ShowBCP47Dialog(start);
  const QString chosen = GetBCP47DialogResult();
  if (chosen.isEmpty())
    return;
  SelectLanguageTagInComboBox(box, chosen, true);  // a new entry shows the language's name
  // The display may have been left while the dialog was open.
  tags = FocusedDisplayTags(*this, chapter);
  if (tags && !HasTag(*tags, chosen))
    ToggleDisplayLanguage(chapter, true);
}

}  // namespace quillon
