// What the chapter database page declares about its controls: their captions.
#include "database/DatabaseSheet.h"

#include "shell/texts/PageCaptions.h"
#include "shell/window/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

namespace quillon {

namespace {

using P = TTextProperty;

// A control of the page, whichever of its parts holds it.
template <auto Member>
QWidget *PageControl(const TDatabaseSheet &sheet) {
  // Member is a pointer to a member, taken as auto because each control has its own type and may
  // be declared in any part of the sheet. Each use makes a separate function with one common
  // signature, so its address fits the first column of the constant table below, whatever the
  // control's class. Returning QWidget * needs the full class definitions, since a forward
  // declaration does not show that QLabel is a widget; a control of a new class therefore needs
  // its header included above.
  return ControlOf<Member>(sheet);
}

// The captions of the page's controls, written again on each language switch.
constexpr TCaptionRow<TDatabaseSheet> kDatabaseSheetCaptions[] = {
    {PageControl<&TDatabaseSheet::Lbl_DB_Login_Hint>, P::Caption, -1, "{DbSignInHint}"},
    {PageControl<&TDatabaseSheet::Lbl_DB_Main_TopSearch>, P::Caption, -1, "{Search}"},
    {PageControl<&TDatabaseSheet::Lbl_DB_Main_TopSearch_Disc>, P::Caption, -1, "{DiscType}"},
    {PageControl<&TDatabaseSheet::Lbl_DB_Main_TopSearch_User>, P::Caption, -1, "{User}"},
    {PageControl<&TDatabaseSheet::Lbl_DB_Main_Movies>, P::Caption, -1, "{Movies}"},
    {PageControl<&TDatabaseSheet::Lbl_DB_Main_Chaps>, P::Caption, -1, "{Chapters}"},
    {PageControl<&TDatabaseSheet::Lbl_DB_Main_Chaps_LoadTabs>, P::Caption, -1, "{MatroskaChaptersTabs}"},
    {PageControl<&TDatabaseSheet::Lbl_DB_Main_TopInfo>, P::Caption, -1, "{MovieInformation}"},
    {PageControl<&TDatabaseSheet::Lbl_DB_Main_TopInfo_ChapsTabs>, P::Caption, -1, "{MatroskaChaptersTabs}"},
    {PageControl<&TDatabaseSheet::Lbl_DB_Main_TopInfo_TagsTabs>, P::Caption, -1, "{MatroskaTagsTabs}"},
    {PageControl<&TDatabaseSheet::Lbl_DB_Main_TopInfo_Disc>, P::Caption, -1, "{DiscType}"},
    {PageControl<&TDatabaseSheet::Lbl_DB_MoviesEdit_Search>, P::Caption, -1, "{Search}"},
    {PageControl<&TDatabaseSheet::Lbl_DB_Logs>, P::Caption, -1, "{Logs}"},
    {PageControl<&TDatabaseSheet::Lbl_DB_Logs_from>, P::Caption, -1, "{DateFrom}"},
    {PageControl<&TDatabaseSheet::Lbl_DB_Logs_to>, P::Caption, -1, "{DateTo}"},
    {PageControl<&TDatabaseSheet::LaE_DB_Login_UserName>, P::EditLabelCaption, -1, "{UserName}"},
    {PageControl<&TDatabaseSheet::LaE_DB_Login_UserPass>, P::EditLabelCaption, -1, "{Password}"},
    {PageControl<&TDatabaseSheet::ChB_DB_Login_Remember>, P::Caption, -1, "{RememberUserNamePassword}"},
    {PageControl<&TDatabaseSheet::ChB_DB_Login_AutoLogin>, P::Caption, -1, "{AutomaticLogin}"},
    {PageControl<&TDatabaseSheet::BiB_DB_Login>, P::Caption, -1, "{Login}"},
    {PageControl<&TDatabaseSheet::BiB_DB_Login_NewAccount>, P::Caption, -1, "{CreateNewAccount}"},
    {PageControl<&TDatabaseSheet::LaE_DB_Acc_Name>, P::EditLabelCaption, -1, "{UserName}"},
    {PageControl<&TDatabaseSheet::LaE_DB_Acc_Pass>, P::EditLabelCaption, -1, "{Password}"},
    {PageControl<&TDatabaseSheet::LaE_DB_Acc_PassRepeat>, P::EditLabelCaption, -1, "{PasswordConfirmation}"},
    {PageControl<&TDatabaseSheet::BiB_DB_Acc_Exit>, P::Caption, -1, "{Exit}"},
    {PageControl<&TDatabaseSheet::ChB_DB_Main_TopSearch_WithNamesOnly>, P::Caption, -1,
     "{ShowMoviesProperChapterNames}"},
    {PageControl<&TDatabaseSheet::ChB_DB_Main_TopSearch_Direct>, P::Caption, -1, "{SearchImmediately}"},
    {PageControl<&TDatabaseSheet::LaE_DB_Main_TopSearch_Title>, P::EditLabelCaption, -1, "{Title}"},
    {PageControl<&TDatabaseSheet::Lbl_DB_Main_TopSearch_Language>, P::Caption, -1, "{Language}"},
    {PageControl<&TDatabaseSheet::CBE_DB_Main_TopSearch_LangIETF>, P::ItemsEx, 0, "{All}"},
    {PageControl<&TDatabaseSheet::CBE_DB_Main_TopSearch_Disc>, P::ItemsEx, 0, "{All}"},
    {PageControl<&TDatabaseSheet::CBE_DB_Main_TopSearch_Disc>, P::ItemsEx, 6, "{SelfMade}"},
    {PageControl<&TDatabaseSheet::CBE_DB_Main_TopSearch_Disc>, P::ItemsEx, 7, "{Unknown}"},
    {PageControl<&TDatabaseSheet::CoB_DB_Main_TopSearch_FPS>, P::Items, 0, "{All}"},
    {PageControl<&TDatabaseSheet::CoB_DB_Main_TopSearch_User>, P::Items, 0, "{All}"},
    {PageControl<&TDatabaseSheet::VST_DB_Main_Movies>, P::Columns, 1, "{Title} / {Episode}"},
    {PageControl<&TDatabaseSheet::VST_DB_Main_Movies>, P::Columns, 4, "{Duration}"},
    {PageControl<&TDatabaseSheet::VST_DB_Main_Movies>, P::Columns, 8, "{User}"},
    {PageControl<&TDatabaseSheet::VST_DB_Main_Movies>, P::Columns, 9, "{Notes}"},
    {PageControl<&TDatabaseSheet::VST_DB_Main_Chaps>, P::Columns, 0, "{XmlIndex}"},
    {PageControl<&TDatabaseSheet::VST_DB_Main_Chaps>, P::Columns, 1, "{Name}"},
    {PageControl<&TDatabaseSheet::VST_DB_Main_Chaps>, P::Columns, 2, "{StartTime}"},
    {PageControl<&TDatabaseSheet::VST_DB_Main_Chaps>, P::Columns, 3, "{EndTime}"},
    {PageControl<&TDatabaseSheet::VST_DB_Main_Chaps>, P::Columns, 4, "{Flags}"},
    {PageControl<&TDatabaseSheet::ChB_DB_Main_Chaps_LoadDownToFolder>, P::Caption, -1, "{DownloadToFolder}"},
    {PageControl<&TDatabaseSheet::BiB_DB_Main_Chaps_LoadDown>, P::Caption, -1, "{DownloadChapterFile}"},
    {PageControl<&TDatabaseSheet::BiB_DB_Main_Chaps_LoadNames>, P::Caption, -1, "{UseChapterNamesOnly}"},
    {PageControl<&TDatabaseSheet::BiB_DB_Main_Chaps_LoadAppend>, P::Caption, -1, "{AppendChapters}"},
    {PageControl<&TDatabaseSheet::BiB_DB_Main_Chaps_LoadTags>, P::Caption, -1, "{DownloadTagsFile}"},
    {PageControl<&TDatabaseSheet::CBE_DB_Main_TopInfo_Disc>, P::ItemsEx, 5, "{SelfMade}"},
    {PageControl<&TDatabaseSheet::CBE_DB_Main_TopInfo_Disc>, P::ItemsEx, 6, "{Unknown}"},
    {PageControl<&TDatabaseSheet::LaE_DB_Main_TopInfo_Title>, P::EditLabelCaption, -1, "{Title}"},
    {PageControl<&TDatabaseSheet::LaE_DB_Main_TopInfo_Episode>, P::EditLabelCaption, -1, "{Episode}"},
    {PageControl<&TDatabaseSheet::LaE_DB_Main_TopInfo_Notes>, P::EditLabelCaption, -1, "{Notes}"},
    {PageControl<&TDatabaseSheet::Lbl_DB_Main_TopInfo_Language>, P::Caption, -1, "{Language}"},
    {PageControl<&TDatabaseSheet::LaE_DB_Main_TopInfo_Duration>, P::EditLabelCaption, -1,
     "{MoviePlayingTime}"},
    {PageControl<&TDatabaseSheet::ChB_DB_Main_TopInfo_ChapNames>, P::Caption, -1, "{ChapterNames}"},
    {PageControl<&TDatabaseSheet::BiB_DB_Main_TopInfo_Exit>, P::Caption, -1, "{Cancel}"},
    {PageControl<&TDatabaseSheet::BiB_DB_Main_Chaps_LoadDownOGG>, P::Caption, -1,
     "{DownloadChapterFile} (OGG)"},
    {PageControl<&TDatabaseSheet::BiB_DB_Logs_Exit>, P::Caption, -1, "{Exit}"},
    {PageControl<&TDatabaseSheet::ChB_DB_MoviesEdit_IDSearch>, P::Caption, -1, "{WithId}"},
    {PageControl<&TDatabaseSheet::LaE_DB_MoviesEdit_SearchTitle>, P::EditLabelCaption, -1, "{Title}"},
    {PageControl<&TDatabaseSheet::Lbl_DB_MoviesEdit_SearchUser>, P::Caption, -1, "{User}"},
    {PageControl<&TDatabaseSheet::BiB_DB_Logs_Show>, P::Caption, -1, "{ShowLogs}"},
    {PageControl<&TDatabaseSheet::LiV_DB_Logs>, P::Columns, 0, "{User}"},
    {PageControl<&TDatabaseSheet::LiV_DB_Logs>, P::Columns, 1, "{MovieId}"},
    {PageControl<&TDatabaseSheet::LiV_DB_Logs>, P::Columns, 2, "{User} ID"},
    {PageControl<&TDatabaseSheet::LiV_DB_Logs>, P::Columns, 3, "{Date}"},
    {PageControl<&TDatabaseSheet::LiV_DB_Logs>, P::Columns, 4, "{TimeOfDay}"},
    {PageControl<&TDatabaseSheet::LiV_DB_Logs>, P::Columns, 5, "{Action}"},
    {PageControl<&TDatabaseSheet::LiV_DB_Logs>, P::Columns, 6, "{Text}"},
};

}  // namespace

// Ties a filled sheet to the caption table. A row gives the control, the kind of text, a position
// and the text pattern. The position is -1 where the control has a single text, and otherwise
// counts items or columns from 0. Names in braces are catalogue texts, and what stands outside
// them is kept: "{User} ID" becomes the word for user followed by " ID", just as BuildLogsSheet
// first composes it. The labelled edits use EditLabelCaption, because their caption is a label
// beside the field and not the field's own text.
void DeclareSheet(const TDatabaseSheet &sheet) {
  // The table addresses items and columns by number, so it must agree with the code that fills
  // them. The disc boxes show how: the search box starts with an "all" entry and has self-made at
  // 6 and unknown at 7, while the information box lacks that entry and has them at 5 and 6. The
  // OGG button and the "User ID" column repeat suffixes from the page builder, which have to stay
  // equal. A control with a fixed literal caption, such as the e-mail field, has no row and keeps
  // its text when the language changes.
  DeclareCaptions(sheet, TTextSection::Database, kDatabaseSheetCaptions);
}

}  // namespace quillon
