// The special-tools submenu of the chapter editors' tree and list menus: the chapter tools that
// work on the tab and the file panels. Each editor adds it to its own menu and keeps its items
// in its own typed menus struct.
#pragma once

#include "shell/app/MenuCommands.h"
#include "shell/texts/PageCaptions.h"

class QAction;
class QMenu;
class QString;

namespace quillon {

// The submenu's item and its items, in the order the submenu holds them.
struct TChapterToolItems {
  QAction *features;
  QAction *multiChapters;
  QAction *chapterNaming;
  QAction *timeEdit;
  QAction *splitChapters;
  QAction *sourceFps;
  QAction *diskFiles;
};

// Appends the submenu Mit_<editor>_VST_Features and its items to an editor's menu.
TChapterToolItems AddChapterToolsMenu(QMenu *menu, const QString &editor);

// Declares the captions of an editor's chapter-tool items, each in its tool's group of texts;
// the submenu and the file panels' items are captioned with the editor's own texts.
template <auto MultiChaps, auto ChapNaming, auto TimeEdit, auto SplitChaps, class Menus>
void DeclareChapterToolCaptions(const Menus &menus) {
  static constexpr TActionCaptionRow<Menus> multiChapters[] = {{ActionOf<MultiChaps>, "{MultiChapters}"}};
  static constexpr TActionCaptionRow<Menus> naming[] = {{ActionOf<ChapNaming>, "{ChapterNaming}"}};
  static constexpr TActionCaptionRow<Menus> timeEdit[] = {{ActionOf<TimeEdit>, "{TimeAdjustments}"}};
  static constexpr TActionCaptionRow<Menus> split[] = {{ActionOf<SplitChaps>, "{SplitChapters}"}};
  DeclareCaptions(menus, TTextSection::MultiChaps, multiChapters);
  DeclareCaptions(menus, TTextSection::Naming, naming);
  DeclareCaptions(menus, TTextSection::TimeEdit, timeEdit);
  DeclareCaptions(menus, TTextSection::Split, split);
}

}  // namespace quillon
