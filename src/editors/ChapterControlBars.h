// The control bars above the chapter editors' tabs, as the page's builder hands them to the
// window: the Matroska editor's, and the one the OGG/OGM and multiAVCHD editors share.
#pragma once

#include "shell/window/PageControls.h"

namespace quillon {

class TSpeedButton;

struct TMatroskaControlBar {
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_XML_new;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_XML_Edition_addFirst;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_XML_Edition_addLast;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_XML_Edition_addBefore;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_XML_Edition_addAfter;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_XML_up;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_XML_down;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_XML_Duplicate;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_XML_del;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_XML_Tags;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_XML_Chap_addFirst;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_XML_Chap_addLast;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_XML_Chap_addBefor;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_XML_Chap_addAfter;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_XML_Chap_addSubFirst;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_XML_Chap_addSubLast;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_XML_Copy;
};

struct TListControlBar {
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_AVCHD_OGG_new;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_AVCHD_OGG_addFirst;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_AVCHD_OGG_addLast;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_AVCHD_OGG_addBefore;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_AVCHD_OGG_addAfter;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_AVCHD_OGG_up;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_AVCHD_OGG_down;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_AVCHD_OGG_copy;
  TControlRef<TSpeedButton> SpB_qN_CtrlBa_AVCHD_OGG_del;
};

// Declare the bars' commands, help and pictures (PageCommands.h); called as the bars are built.
void DeclareSheet(const TMatroskaControlBar &bar);
void DeclareSheet(const TListControlBar &bar);

}  // namespace quillon
