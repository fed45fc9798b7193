// The controls of the Matroska editor's settings sheet: the edition panel and the chapter
// panel's pages (main fields and names, tracks, processes, comment), each list with the controls
// below it.
#pragma once

#include "shell/window/PageControls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace quillon {

class TLabeledEdit;
class TNodeTreeView;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;

struct TMatroskaSheet {
  // The edition panel: flags, fields, displays and the two clean-up buttons.
  TControlRef<TPanel> Pan_ChapSet_Matroska_Edition;
  TControlRef<QLabel> Lbl_qN_XML_Edition_Flags;
  TControlRef<QCheckBox> ChB_qN_XML_Edition_default;
  TControlRef<QCheckBox> ChB_qN_XML_Edition_hidden;
  TControlRef<QCheckBox> ChB_qN_XML_Edition_ordered;
  TControlRef<TLabeledEdit> LaE_qN_XML_Edition_UID;
  TControlRef<TLabeledEdit> LaE_qN_XML_Edition_Duration;
  TControlRef<TSpeedButton> SpB_qN_XML_Edition_Duration;
  TControlRef<TLabeledEdit> LaE_qN_XML_Edition_Comment;
  TControlRef<QLabel> DvB_qN_XML_EditionDisplays;
  TControlRef<TSpeedButton> SpB_qN_XML_EditionDisplays_Add;
  TControlRef<TSpeedButton> SpB_qN_XML_EditionDisplays_Del;
  TControlRef<TNodeTreeView> VST_qN_XML_EditionDisplays;
  TControlRef<QLabel> Lbl_qN_XML_EditionDisplay_Name;
  TControlRef<QLineEdit> Edt_qN_XML_EditionDisplay_Name;
  TControlRef<TSpeedButton> SpB_qN_XML_EditionDisplay_NameFavs;
  TControlRef<QLabel> Lbl_qN_XML_EditionDisplay_LangIETF;
  TControlRef<QComboBox> CBE_qN_XML_EditionDisplay_LangIETF;
  TControlRef<QLabel> DvB_qN_XML_Edition;
  TControlRef<TSpeedButton> SpB_qN_XML_Edition_DelChapEndTimes;
  TControlRef<TSpeedButton> SpB_qN_XML_Edition_DelChapsByDupTimes;

  // The chapter panel's pages.
  TControlRef<TPageControl> PgC_ChapSet_Matroska_Chapter;
  TControlRef<TTabSheet> TaS_ChapSet_Matroska_ChapterMain;
  TControlRef<TTabSheet> TaS_ChapSet_Matroska_ChapterTrackUIDs;
  TControlRef<TTabSheet> TaS_ChapSet_Matroska_ChapterProcess;
  TControlRef<TTabSheet> TaS_ChapSet_Matroska_ChapterComments;

  // The main page: times, flags, UIDs, segment linking, physical equivalent, skip type, names.
  TControlRef<TLabeledEdit> LaE_ChapSet_Matroska_Chapter_Start;
  TControlRef<TLabeledEdit> LaE_ChapSet_Matroska_Chapter_End;
  TControlRef<QLabel> Lbl_ChapSet_Matroska_Chapter_Flags;
  TControlRef<QCheckBox> ChB_ChapSet_Matroska_Chapter_Enabled;
  TControlRef<QCheckBox> ChB_ChapSet_Matroska_Chapter_Hidden;
  TControlRef<TLabeledEdit> LaE_ChapSet_Matroska_Chapter_UID;
  TControlRef<TLabeledEdit> LaE_ChapSet_Matroska_Chapter_UIDString;
  TControlRef<TLabeledEdit> LaE_ChapSet_Matroska_Chapter_SegmentUID;
  TControlRef<TSpeedButton> SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad;
  TControlRef<TSpeedButton> SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen;
  TControlRef<TLabeledEdit> LaE_ChapSet_Matroska_Chapter_SegmentEditionUID;
  TControlRef<QLabel> Lbl_ChapSet_Matroska_Chapter_PhysicalEquiv;
  TControlRef<QComboBox> CoB_ChapSet_Matroska_Chapter_PhysicalEquiv;
  TControlRef<QLabel> Lbl_ChapSet_Matroska_Chapter_SkipType;
  TControlRef<QComboBox> CoB_ChapSet_Matroska_Chapter_SkipType;
  TControlRef<QLabel> DvB_ChapSet_Matroska_ChapterNames;
  TControlRef<TSpeedButton> SpB_ChapSet_Matroska_ChapterNamesAddLast;
  TControlRef<TSpeedButton> SpB_ChapSet_Matroska_ChapterNamesDelete;
  TControlRef<TNodeTreeView> VST_ChapSet_Matroska_ChapterNames;
  TControlRef<QLabel> Lbl_ChapSet_Matroska_ChapterNamesName;
  TControlRef<QLineEdit> Edt_ChapSet_Matroska_ChapterNamesName;
  TControlRef<TSpeedButton> SpB_ChapSet_Matroska_ChapterNamesNameFavs;
  TControlRef<QLabel> Lbl_ChapSet_Matroska_ChapterNamesLanguage;
  TControlRef<QComboBox> CBE_ChapSet_Matroska_ChapterNamesLangIETF;

  // The tracks page.
  TControlRef<TSpeedButton> SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast;
  TControlRef<TSpeedButton> SpB_ChapSet_Matroska_ChapterTrackUIDsLoad;
  TControlRef<TSpeedButton> SpB_ChapSet_Matroska_ChapterTrackUIDsDelete;
  TControlRef<TNodeTreeView> VST_ChapSet_Matroska_ChapterTrackUIDs;
  TControlRef<TLabeledEdit> LaE_ChapSet_Matroska_ChapterTrackUID;
  TControlRef<TLabeledEdit> LaE_ChapSet_Matroska_ChapterTrackComment;

  // The processes page.
  TControlRef<TSpeedButton> SpB_ChapSet_Matroska_ChapterProcessAddLast;
  TControlRef<TSpeedButton> SpB_ChapSet_Matroska_ChapterProcessAddLastCMD;
  TControlRef<TSpeedButton> SpB_ChapSet_Matroska_ChapterProcessDelete;
  TControlRef<TNodeTreeView> VST_ChapSet_Matroska_ChapterProcess;
  TControlRef<QLabel> Lbl_ChapSet_Matroska_ChapterProcessCodecID_Time;
  TControlRef<QComboBox> CBE_ChapSet_Matroska_ChapterProcessCodecID_Time;
  TControlRef<TSpeedButton> SpB_ChapSet_Matroska_Commands;
  TControlRef<TLabeledEdit> LaE_ChapSet_Matroska_ChapterProcessPrivate_Data;
  TControlRef<TLabeledEdit> LaE_ChapSet_Matroska_ChapterProcessCommandComment;

  // The comment page.
  TControlRef<TLabeledEdit> LaE_ChapSet_Matroska_Chapter_Comment;
};

// Declares the names of the sheet's buttons that show no caption (PageDeclarations.h) and its
// hotkey components and drop targets (PageKeys.h); called as the sheet is built.
void DeclareSheet(const TMatroskaSheet &sheet);

}  // namespace quillon
