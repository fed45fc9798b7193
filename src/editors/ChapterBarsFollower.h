// The chapter editors page's bars as they follow the active chapter editor: the control bar
// shows the Matroska editor's strip or the list editors' (none for the converter), the file
// bar's save buttons and the list editors' New button show the editor's picture.
#pragma once

#include <QObject>
#include <QPointer>

#include "shell/app/EditorBarsHost.h"
#include "shell/window/WindowHosts.h"

class QWidget;

namespace quillon {

class TFrm_uvo;

// The control bar's parts, as the page's builder made them.
struct TChapterControlStrip {
  QPointer<QWidget> strip;     // the lower strip both editors' bars share
  QPointer<QWidget> matroska;  // the Matroska editor's bar
  QPointer<QWidget> list;      // the OGG/OGM and multiAVCHD editors' bar
};

// Serves the window's bars while it lives (made by the page's builder, owned by the page).
class TChapterBarsFollower final : public QObject, public TEditorBarsHost {
public:
  TChapterBarsFollower(TFrm_uvo *form, TChapterControlStrip control, QObject *parent);

  void LayOutControlBar(int code) override;
  void ShowEditorPictures(int code) override;

private:
  TFrm_uvo *m_form;
  TChapterControlStrip m_control;
  TServedHost<TEditorBarsHost> m_served;
};

}  // namespace quillon
