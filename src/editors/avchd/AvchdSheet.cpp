// The names on the accessibility bus of the buttons of the multiAVCHD editor's sheet that show no caption:
// the caption they would have or the first line of their help.
// Also which of its controls report their keys to the component hotkeys and which take dropped
// files, and what for.
#include "editors/avchd/AvchdSheet.h"

#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace quillon {

namespace {

// The four favourites buttons share one text, so a screen reader announces them alike. The movie
// button takes its name from a help text instead. Since ControlOf names the struct member itself,
// renaming a control without changing its row stops the build.
constexpr TAccessibleNameRow<TAvchdSheet> kAvchdSheetNames[] = {
    {ControlOf<&TAvchdSheet::SpE_qN_AVCHD_ChapName1Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TAvchdSheet::SpE_qN_AVCHD_ChapName2Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TAvchdSheet::SpE_qN_AVCHD_ChapName3Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TAvchdSheet::SpE_qN_AVCHD_ChapName4Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TAvchdSheet::SpB_AVCHD_Thumbnail_Movie>, Hlp::LoadDurationFilesQuillonExtract},
};

// These are the six edits that TAVCHD::PanelEditOf recognises as a sender. An edit added to the
// chapter panel belongs in both places, or its keys reach the hotkeys without being matched to a
// field. The generator's two edits aren't listed.
constexpr THotkeyComponentRow<TAvchdSheet> kAvchdSheetHotkeyComponents[] = {
    {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapTime>},  {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapThumbnail>},
    {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapName1>}, {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapName2>},
    {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapName3>}, {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapName4>},
};

// The edit and the button beside it have the same target, so a file dropped on either one is
// handled as the movie for the thumbnail times.
constexpr TDropTargetRow<TAvchdSheet> kAvchdSheetDropTargets[] = {
    {ControlOf<&TAvchdSheet::LaE_AVCHD_Thumbnail_Movie>, TDropTarget::ThumbnailMovie},
    {ControlOf<&TAvchdSheet::SpB_AVCHD_Thumbnail_Movie>, TDropTarget::ThumbnailMovie},
};

using P = TTextProperty;

// The captions of the sheet's controls, written again on each language switch.
constexpr TCaptionRow<TAvchdSheet> kAvchdSheetCaptions[] = {
    {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapTime>, P::EditLabelCaption, -1, "{TimeStamp}"},
    {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapThumbnail>, P::EditLabelCaption, -1, "{ThumbnailTime}"},
    {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapName1>, P::EditLabelCaption, -1, "{NameLine} 1"},
    {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapName2>, P::EditLabelCaption, -1, "{NameLine} 2"},
    {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapName3>, P::EditLabelCaption, -1, "{NameLine} 3"},
    {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapName4>, P::EditLabelCaption, -1, "{NameLine} 4"},
    {ControlOf<&TAvchdSheet::SpB_qN_AVCHD_DelChapsByDupTimes>, P::Caption, -1,
     "{DeleteChaptersIdenticalTimes}"},
    {ControlOf<&TAvchdSheet::SpB_AVCHD_ThumbnailGenerator>, P::Caption, -1, "{OpenThumbnailTimeGenerator}"},
    {ControlOf<&TAvchdSheet::LaE_AVCHD_Thumbnail_Movie>, P::EditLabelCaption, -1, "{MoviePlayingTime}"},
    {ControlOf<&TAvchdSheet::LaE_AVCHD_Thumbnail_Variable>, P::EditLabelCaption, -1, "{Duration}"},
    {ControlOf<&TAvchdSheet::Lbl_AVCHD_ThumbnailStart>, P::Caption, -1, "{StartOption}"},
    {ControlOf<&TAvchdSheet::RaB_AVCHD_ThumbnailStartFirst>, P::Caption, -1, "{FirstChapter}"},
    {ControlOf<&TAvchdSheet::RaB_AVCHD_ThumbnailStartSelected>, P::Caption, -1, "{SelectedChapter}"},
    {ControlOf<&TAvchdSheet::RaB_AVCHD_Thumbnail_Middle>, P::Caption, -1, "{TimeMiddleBetweenTwoChapters}"},
    {ControlOf<&TAvchdSheet::RaB_AVCHD_Thumbnail_MiddleMovie>, P::Caption, -1,
     "{TimeMiddleMoviePlayingTime}"},
    {ControlOf<&TAvchdSheet::RaB_AVCHD_Thumbnail_Variable>, P::Caption, -1, "{VariableThumbnailTime}"},
    {ControlOf<&TAvchdSheet::BiB_AVCHD_Thumbnail_OKExit>, P::Caption, -1, "{GenerateThumbnailTimesExit}"},
    {ControlOf<&TAvchdSheet::BiB_AVCHD_Thumbnail_OK>, P::Caption, -1, "{GenerateThumbnailTimes}"},
    {ControlOf<&TAvchdSheet::BiB_AVCHD_Thumbnail_Exit>, P::Caption, -1, "{Exit}"},
};

}  // namespace

// Hands the four tables above to the shared page code. The references in the sheet must already
// point to their controls, as the rows are resolved through this object. A control missing from a
// table simply lacks that one feature, so a new control has to be considered for each of them.
void DeclareSheet(const TAvchdSheet &sheet) {
  DeclareAccessibleNames(sheet, kAvchdSheetNames);
  DeclareHotkeyComponents(sheet, kAvchdSheetHotkeyComponents);
  DeclareDropTargets(sheet, kAvchdSheetDropTargets);
  // The braces in the rows mark text keys, looked up for the AvchdEditor section, while the rest
  // is taken literally: "{NameLine} 2" becomes the translated word followed by 2.
  DeclareCaptions(sheet, TTextSection::AvchdEditor, kAvchdSheetCaptions);
}

}  // namespace quillon
