#include "shell/tabs/ManagedTabs.h"

#include "editors/avchd/AvchdEditor.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/ogg/OggEditor.h"
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsEditor.h"
#include "shell/app/AppCore.h"
#include "shell/window/Controls.h"

namespace quillon {

namespace {

const QString kSeparator = QStringLiteral(" | ");

// The tab of a page, found by its sheet so that it holds whatever order the list is in.
template <class Tab>
Tab *tabOfPage(const std::vector<std::unique_ptr<Tab>> &tabs, TPageControl *pages, int page) {
  QWidget *sheet = pages ? pages->widget(page) : nullptr;
  if (!sheet)
    return nullptr;
  for (const std::unique_ptr<Tab> &tab : tabs)
    if (tab && tab->TabSheet == sheet)
      return tab.get();
  return nullptr;
}

TManagedTabs matroskaTabs() {
  TManagedTabs tabs;
  tabs.Code = aeMatroska;
  tabs.Title = GetCmpText(Cmp::Matroska) + u' ' + GetCmpText(Cmp::Chapters);
  tabs.Legend = GetCmpText(Cmp::Tab) + kSeparator + GetCmpText(Cmp::Edition) + u'/' +
                GetCmpText(Cmp::Chapters) + kSeparator + GetCmpText(Cmp::Languages);
  tabs.SwitchName = QStringLiteral("qnMatroska");
  if (!Matroska)
    return tabs;
  TPageControl *pages = Matroska->Pages();
  tabs.Pages = pages;
  tabs.RowText = [pages](int page) {
    QString text = pages->tabText(page);
    const TMatroskaTab *tab = tabOfPage(Matroska->MatroskaTabs, pages, page);
    if (!tab || !tab->Chapters)
      return text;
    const QPair<int, int> counts = tab->Chapters->GetCounts(true);
    return text + kSeparator + QString::number(counts.first) + u'/' + QString::number(counts.second) +
           kSeparator + tab->Chapters->GetFirstDisplayLanguages();
  };
  tabs.Compare = [pages](int reference, int page) {
    const TMatroskaTab *first = tabOfPage(Matroska->MatroskaTabs, pages, reference);
    const TMatroskaTab *second = tabOfPage(Matroska->MatroskaTabs, pages, page);
    if (!first || !second || !first->Chapters)
      return int(ccEditionCount | ccChapterCount | ccDisplayNames | ccDisplayLanguages);
    return first->Chapters->CompareWith(second->Chapters.get());
  };
  tabs.MarkBits = {ccEditionCount, ccChapterCount, ccDisplayNames, ccDisplayLanguages};
  tabs.Changes = [pages](int page) -> TTabChanges * {
    TMatroskaTab *tab = tabOfPage(Matroska->MatroskaTabs, pages, page);
    return tab ? &tab->Changes : nullptr;
  };
  tabs.Content = [pages](int page) {
    const TMatroskaTab *tab = tabOfPage(Matroska->MatroskaTabs, pages, page);
    return tab ? tab->Content() : QByteArray();
  };
  tabs.FilePath = [pages](int page) {
    const TMatroskaTab *tab = tabOfPage(Matroska->MatroskaTabs, pages, page);
    return tab ? tab->FilePath() : QString();
  };
  return tabs;
}

// The list editors (OGG/OGM, multiAVCHD): each page's sheet leads to its tab and chapter list.
template <class Editor>
TManagedTabs listEditorTabs(int code, const QString &title, const QString &switchName, Editor *editor) {
  TManagedTabs tabs;
  tabs.Code = code;
  tabs.Title = title + u' ' + GetCmpText(Cmp::Chapters);
  tabs.Legend = GetCmpText(Cmp::Tab) + kSeparator + GetCmpText(Cmp::Chapters);
  tabs.SwitchName = switchName;
  if (!editor)
    return tabs;
  TPageControl *pages = editor->Pages();
  tabs.Pages = pages;
  tabs.RowText = [editor, pages](int page) {
    const auto *tab = editor->TabOfSheet(pages->widget(page));
    return pages->tabText(page) + kSeparator +
           QString::number(tab && tab->Chapters ? tab->Chapters->Count() : 0);
  };
  tabs.Compare = [editor, pages](int reference, int page) {
    const auto *first = editor->TabOfSheet(pages->widget(reference));
    const auto *second = editor->TabOfSheet(pages->widget(page));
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

TManagedTabs tagsTabs() {
  TManagedTabs tabs;
  tabs.Code = aeMTTags;
  tabs.Title = GetCmpText(Cmp::MatroskaTags);
  tabs.Legend = GetCmpText(Cmp::Tab);
  tabs.SwitchName = QStringLiteral("qnMTTags");
  // Without its page (built on its first showing) the editor holds no tabs.
  TPageControl *pages = MT_Tags ? MT_Tags->Pages() : nullptr;
  if (!pages)
    return tabs;
  tabs.Pages = pages;
  tabs.RowText = [pages](int page) { return pages->tabText(page); };
  tabs.Changes = [pages](int page) -> TTabChanges * {
    TMT_TagsTab *tab = tabOfPage(MT_Tags->TagsTabs, pages, page);
    return tab ? &tab->Changes : nullptr;
  };
  tabs.Content = [pages](int page) {
    const TMT_TagsTab *tab = tabOfPage(MT_Tags->TagsTabs, pages, page);
    return tab ? tab->Content() : QByteArray();
  };
  tabs.FilePath = [pages](int page) {
    const TMT_TagsTab *tab = tabOfPage(MT_Tags->TagsTabs, pages, page);
    return tab ? tab->FilePath() : QString();
  };
  return tabs;
}

}  // namespace

TManagedTabs ManagedTabsOf(int code) {
  switch (code) {
    case aeMatroska:
      return matroskaTabs();
    case aeOGG:
      return listEditorTabs(aeOGG, GetCmpText(Cmp::OggOgm), QStringLiteral("qnOGG"), OGG);
    case aeAVCHD:
      return listEditorTabs(aeAVCHD, GetCmpText(Cmp::MultiAVCHD), QStringLiteral("qnAVCHD"), AVCHD);
    case aeMTTags:
      return tagsTabs();
    default:
      return {};
  }
}

}  // namespace quillon
