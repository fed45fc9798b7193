/*
 * Describes the tags editor's tabs for code that handles tabs of several kinds: some fixed texts,
 * plus callbacks that turn a page number into a tab's title, changes, content or file path. The
 * callbacks capture plain pointers, so they must not be called once the editor or its page control
 * is gone.
 */
#include "mkvtools/tags/TagsManagedTabs.h"

#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsEditor.h"
#include "shell/app/AppCore.h"
#include "shell/window/Controls.h"

namespace quillon {

TManagedTabs TagsManagedTabs(TMT_Tags *editor) {
  TManagedTabs tabs;
  tabs.Code = aeMTTags;
  tabs.Title = GetCmpText(Cmp::MatroskaTags);
  tabs.Legend = GetCmpText(Cmp::Tab);
  tabs.SwitchName = QStringLiteral("qnMTTags");
  // Without its page (built on its first showing) the editor holds no tabs.
  TPageControl *pages = editor ? editor->Pages() : nullptr;
  if (!pages)
    return tabs;
  tabs.Pages = pages;
  tabs.RowText = [pages](int page) { return pages->tabText(page); };
  // A page without a matching tab gives null here, and empty bytes or an empty path below.
  tabs.Changes = [editor, pages](int page) -> TTabChanges * {
    TMT_TagsTab *tab = TabOfPage(editor->TagsTabs, pages, page);
    return tab ? &tab->Changes : nullptr;
  };
  tabs.Content = [editor, pages](int page) {
    const TMT_TagsTab *tab = TabOfPage(editor->TagsTabs, pages, page);
    return tab ? tab->Content() : QByteArray();
  };
  tabs.FilePath = [editor, pages](int page) {
    const TMT_TagsTab *tab = TabOfPage(editor->TagsTabs, pages, page);
    return tab ? tab->FilePath() : QString();
  };
  return tabs;
}

}  // namespace quillon
