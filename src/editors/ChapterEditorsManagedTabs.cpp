/*
 * Turns each chapter editor into a TManagedTabs record: fixed titles first, then callbacks that
 * read a tab's row text, differences, changes, content and file path on demand. The OGG and
 * multiAVCHD editors share one template, while Matroska fills its own record because its rows also
 * show edition counts and languages. A callback takes a page index and looks the tab up afresh at
 * the call, so it holds no tab pointer between calls. It does hold plain pointers to the editor
 * and its page control, so both must outlive the record.
 */
#include "editors/ChapterEditorsManagedTabs.h"

#include "editors/avchd/AvchdEditor.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/ogg/OggEditor.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/window/Controls.h"

namespace quillon {

namespace {

// The list editors (OGG/OGM, multiAVCHD): each page's sheet leads to its tab and chapter list.
template <class Editor>
TManagedTabs listEditorTabs(int code, const QString &title, const QString &switchName, Editor *editor) {
  TManagedTabs tabs;
  tabs.Code = code;
  tabs.Title = title + u' ' + GetCmpText(Cmp::Chapters);
  tabs.Legend = GetCmpText(Cmp::Tab) + kManagedTabsSeparator + GetCmpText(Cmp::Chapters);
  tabs.SwitchName = switchName;
  // Without an editor the record ends here: Pages and the callbacks keep their defaults, so they
  // must be checked before use.
  if (!editor)
    return tabs;
  TPageControl *pages = editor->Pages();
  tabs.Pages = pages;
  tabs.RowText = [editor, pages](int page) {
    const auto *tab = editor->TabOfSheet(pages->widget(page));
    // A page with no tab, or a tab with no chapter list, is shown with a count of 0 instead of
    // being left out.
    return pages->tabText(page) + kManagedTabsSeparator +
           QString::number(tab && tab->Chapters ? tab->Chapters->Count() : 0);
  };
  tabs.Compare = [editor, pages](int reference, int page) {
    const auto *first = editor->TabOfSheet(pages->widget(reference));
    const auto *second = editor->TabOfSheet(pages->widget(page));
    // 4 | 8 is 12, the two bits listed in MarkBits, so a page whose tab can't be found counts as
    // different in both respects.
    return first && second ? first->CompareTo(*second) : 4 | 8;
  };
  tabs.MarkBits = {4, 8};
  tabs.Changes = [editor, pages](int page) -> TTabChanges * {
    auto *tab = editor->TabOfSheet(pages->widget(page));
    return tab ? &tab->Changes : nullptr;
  };
  tabs.Content = [editor, pages](int page) {
    const auto *tab = editor->TabOfSheet(pages->widget(page));
    return tab ? tab->Content() : QByteArray();
  };
  tabs.FilePath = [editor, pages](int page) {
    const auto *tab = editor->TabOfSheet(pages->widget(page));
    return tab ? tab->FilePath() : QString();
  };
  return tabs;
}

}  // namespace

TManagedTabs MatroskaManagedTabs(TMatroska *editor) {
  TManagedTabs tabs;
  tabs.Code = aeMatroska;
  tabs.Title = GetCmpText(Cmp::Matroska) + u' ' + GetCmpText(Cmp::Chapters);
  // The three parts of the legend follow the order in which RowText joins its own: tab caption,
  // editions/chapters, languages.
  tabs.Legend = GetCmpText(Cmp::Tab) + kManagedTabsSeparator + GetCmpText(Cmp::Edition) + u'/' +
                GetCmpText(Cmp::Chapters) + kManagedTabsSeparator + GetCmpText(Cmp::Languages);
  tabs.SwitchName = QStringLiteral("qnMatroska");
  if (!editor)
    return tabs;
  TPageControl *pages = editor->Pages();
  tabs.Pages = pages;
  tabs.RowText = [editor, pages](int page) {
    QString text = pages->tabText(page);
    const TMatroskaTab *tab = TabOfPage(editor->MatroskaTabs, pages, page);
    // Such a row is the bare caption, without the separators, so it has fewer parts than the
    // legend.
    if (!tab || !tab->Chapters)
      return text;
    const QPair<int, int> counts = tab->Chapters->GetCounts(true);
    return text + kManagedTabsSeparator + QString::number(counts.first) + u'/' +
           QString::number(counts.second) + kManagedTabsSeparator + tab->Chapters->GetFirstDisplayLanguages();
  };
  tabs.Compare = [editor, pages](int reference, int page) {
    const TMatroskaTab *first = TabOfPage(editor->MatroskaTabs, pages, reference);
    const TMatroskaTab *second = TabOfPage(editor->MatroskaTabs, pages, page);
    // If nothing can be compared, the result has the same four bits as MarkBits, so the page is
    // marked as different throughout.
    if (!first || !second || !first->Chapters)
      return int(ccEditionCount | ccChapterCount | ccDisplayNames | ccDisplayLanguages);
    return first->Chapters->CompareWith(second->Chapters.get());
  };
  tabs.MarkBits = {ccEditionCount, ccChapterCount, ccDisplayNames, ccDisplayLanguages};
  tabs.Changes = [editor, pages](int page) -> TTabChanges * {
    TMatroskaTab *tab = TabOfPage(editor->MatroskaTabs, pages, page);
    return tab ? &tab->Changes : nullptr;
  };
  tabs.Content = [editor, pages](int page) {
    const TMatroskaTab *tab = TabOfPage(editor->MatroskaTabs, pages, page);
    return tab ? tab->Content() : QByteArray();
  };
  tabs.FilePath = [editor, pages](int page) {
    const TMatroskaTab *tab = TabOfPage(editor->MatroskaTabs, pages, page);
    return tab ? tab->FilePath() : QString();
  };
  return tabs;
}

TManagedTabs OggManagedTabs(TOGG *editor) {
  return listEditorTabs(aeOGG, GetCmpText(Cmp::OggOgm), QStringLiteral("qnOGG"), editor);
}

TManagedTabs AvchdManagedTabs(TAVCHD *editor) {
  return listEditorTabs(aeAVCHD, GetCmpText(Cmp::MultiAVCHD), QStringLiteral("qnAVCHD"), editor);
}

}  // namespace quillon
