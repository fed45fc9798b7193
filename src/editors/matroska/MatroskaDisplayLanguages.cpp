// The language label of the edition's and the chapter's displays: a new language tag (left
// button), one started from the selected tag (right button), or the selected tag taken off the
// display and, unless it is a favourite, out of the box (middle button). A tag is typed into
// the language box and checked as BCP 47 when Enter is pressed.
#include "editors/matroska/MatroskaEditor.h"

#include "editors/matroska/PanelControls.h"
#include "model/language/LanguageTags.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageTagSettings.h"

#include <QComboBox>

namespace quillon {

using namespace panel;

namespace {

QComboBox *LanguageBox(bool chapter) {
  return control<QComboBox>(chapter ? "CBE_ChapSet_Matroska_ChapterNamesLangIETF" : "CBE_qN_XML_EditionDisplay_LangIETF");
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

// Makes a language box take typed tags: Enter checks the text and, when it is a valid tag, adds
// it to the box and to the focused display.
void panel::AcceptTypedLanguageTags(TMatroska &editor, bool chapter) {
  QComboBox *box = LanguageBox(chapter);
  if (!box || box->isEditable())
    return;
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  QObject::connect(box->lineEdit(), &QLineEdit::returnPressed, &editor, [&editor, box, chapter] {
    const QString text = box->lineEdit()->text().trimmed();
    if (text.isEmpty())
      return;
    const std::unique_ptr<TLanguageBCP47> tag = ParseLanguageTag(text);
    if (!tag->Valid) {
      SetFieldState(box, FieldState::Invalid);
      ShowStatus(ColorError,
                 QStringLiteral("\"%1\" is no BCP 47 language tag: %2").arg(text.left(40), tag->ParserError), false);
      return;
    }
    SetFieldState(box, FieldState::Valid);
    const QString normalised = tag->Tag.isEmpty() ? text : tag->Tag;
    SelectLanguageTag(box, normalised);
    QStringList *tags = FocusedDisplayTags(editor, chapter);
    if (tags && !HasTag(*tags, normalised)) {
      if (chapter)
        editor.ChapterDisplayLanguageChange(true);
      else
        editor.EditionDisplayLanguageChange(true);
    }
  });
}

void TMatroska::ShowDisplayLanguageDialog(bool chapter, int button) {
  QComboBox *box = LanguageBox(chapter);
  QStringList *tags = FocusedDisplayTags(*this, chapter);
  if (!box || !tags || !PanelHandlerAllowed(false))
    return;
  if (button == 2) {
    if (box->count() == 0 || box->currentIndex() < 0)
      return;
    const int index = box->currentIndex();
    const QString tag = LanguageTagAt(box, index);
    if (HasTag(*tags, tag))
      ToggleDisplayLanguage(chapter, true);
    if (HasTag(LanguageTagSettings().LangIETFFavs, tag))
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
  // A new tag is typed into the box: empty for the left button, the selected tag to start from
  // for the right one.
  const QString start = button == 1 ? LanguageTagAt(box, box->currentIndex()) : QString();
  box->lineEdit()->setText(start);
  box->lineEdit()->selectAll();
  box->setFocus();
}

}  // namespace quillon
