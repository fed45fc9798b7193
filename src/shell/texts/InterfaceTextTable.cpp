// The table of interface texts. Rows name the component as the page builders name it; a row
// whose component is not built (yet) is passed over by the re-captioning. The controls of a
// page's typed struct are not here: the page declares their captions (PageCaptions.h).
#include "shell/texts/InterfaceTextTable.h"

namespace quillon {

namespace {

using P = TTextProperty;

// clang-format off
// Matroska chapter editor
const TInterfaceText kMatroskaEditor[] = {
    {"Lbl_ChapSet_Matroska_Chapter_Flags", P::Caption, -1, "{Flags}"},
};

// Chapter-naming sheet
const TInterfaceText kNaming[] = {
    {"DvB_ChapNaming_Matroska_Set_Lng", P::Caption, -1, "{SetLanguagesChapterNames}"},
    {"Lbl_ChapNaming_NamesChangesFor", P::Caption, -1, "{ChangeNamesFor}"},
};
// clang-format on

}  // namespace

std::span<const TInterfaceText> InterfaceTexts(TTextSection section) {
  switch (section) {
    case TTextSection::MainMenu:
      return {};  // the menus declare all their captions themselves
    case TTextSection::Bars:
      return {};  // the bars declare all their captions themselves
    case TTextSection::MultiChaps:
      return {};  // its pages declare all their captions themselves
    case TTextSection::Naming:
      return kNaming;
    case TTextSection::TimeEdit:
      return {};  // its sheet declares all its captions itself
    case TTextSection::Split:
      return {};  // its sheet declares all its captions itself
    case TTextSection::TabMenu:
      return {};  // the tab menu declares all its captions itself
    case TTextSection::MatroskaEditor:
      return kMatroskaEditor;
    case TTextSection::OggEditor:
      return {};  // the editor's sheet and menus declare all their captions themselves
    case TTextSection::AvchdEditor:
      return {};  // the editor's sheet and menus declare all their captions themselves
    case TTextSection::Converter:
      return {};  // its sheets declare all their captions themselves
    case TTextSection::Database:
      return {};  // its page declares all its captions itself
    case TTextSection::Disc:
      return {};  // its pages declare all their captions themselves
    case TTextSection::MkTools:
      return {};  // its parts declare all their captions themselves
    case TTextSection::Settings:
      return {};  // the settings page and the shortcut capture window declare their captions themselves
    case TTextSection::Auxiliary:
      return {};  // the auxiliary panels declare all their captions themselves
  }
  return {};
}

}  // namespace quillon
