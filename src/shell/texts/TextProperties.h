// What of a control a declared caption sets, and the groups in which the re-captioning writes
// the captions the pages declare (PageCaptions.h).
#pragma once

namespace quillon {

// What of a component a row sets.
enum class TTextProperty {
  Caption,           // text of a label, button, check box, menu item, tab sheet, window; the
                     // edit's own text for a labelled edit
  EditLabelCaption,  // the label of a labelled edit
  Items,             // line `index` of a combo box
  ItemsEx,           // item `index` of an extended combo box
  Columns,           // header of column `index` of a tree or list view
  TextHint,          // grey hint of an empty edit
  Hint,              // the hint shown when the pointer rests on a control
};

// The groups of the declared captions, in the order the re-captioning writes them.
enum class TTextSection {
  MainMenu,
  Bars,
  MultiChaps,
  Naming,
  TimeEdit,
  Split,
  TabMenu,
  MatroskaEditor,
  OggEditor,
  AvchdEditor,
  Converter,
  Database,
  Disc,
  MkTools,
  Settings,
  Auxiliary,
};
inline constexpr int kTextSectionCount = 16;

}  // namespace quillon
