// The interface texts of every page and window: which caption text each named component shows,
// as one table of (component, property, text). The pages are built with English texts; the
// table lets a language switch set them all again from the translated catalogues.
#pragma once

#include <QString>

#include <span>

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

// The groups of the table, in the order the re-captioning writes them.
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

struct TInterfaceText {
  const char *component;
  TTextProperty property;
  int index;  // item or column number; -1 where the property has none
  // The text: caption numbers in braces ("{62} 2" is caption 62 followed by " 2").
  const char *text;
  // Written only when the combo box already holds items (the page fills them at run time).
  bool onlyWhenFilled = false;
};

// The rows of one group, in table order.
std::span<const TInterfaceText> InterfaceTexts(TTextSection section);

// The text of a row's pattern in the current language: every "{N}" becomes caption N.
QString ComposeInterfaceText(const char *pattern);
QString ComposeInterfaceText(const QString &pattern);

}  // namespace quillon
