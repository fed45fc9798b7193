// What the tools of the Matroska tools page (the menu builder, the multi-file tool) share in
// their life: the tool's object is made at start-up on the window being created, whose list of
// pages owns it, and binds to that window when its settings have been read (InitGUI): its
// routines and its long-runs role are registered then. Its controls, a part of the window's page
// built on its own, are taken on the tool's first showing, or sooner when a routine that works
// them builds the part.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/window/WindowSheet.h"

namespace quillon {

struct TEditorRoles;
class TChapterSetHost;
class TFrm_uvo;
class TTagSetHost;

class TMkToolsTool : public QObject, public TLongRuns, public TEditorPage, public TVideoPlayer {
  Q_OBJECT
public:
  // Binds the tool to its window (once) and puts the settings on its controls: now when
  // the page is built, else when it gets built.
  void InitGUI();
  bool Bound() const { return m_bound; }
  // Becoming the shown page builds it.
  void ActivatePage() override;
  bool PageButtonEnabled(const TSpeedButton *button) override { return BarButtonEnabled(button); }
  void PlayVideo() override {
    needPage();
    VideoPlay();
  }

  // Whether a control-bar button of the tool can act now.
  virtual bool BarButtonEnabled(const TSpeedButton *button) const = 0;
  // Plays the tool's current video; the page is built by then.
  virtual void VideoPlay() = 0;

protected:
  // `editor`: the tool's editor code, under which its routines are registered; `part`: the
  // part of the page that holds the tool's controls, built on the tool's first showing;
  // `window`: the window whose part the tool works, with the `options` it reads.
  TMkToolsTool(int editor, TWindowSheet part, TFrm_uvo *window, const TWindowOptions &options);

  // Clears the routines and roles registered (nothing reaches the tool through them from then on).
  void forgetRoles();

  // Builds the page when its controls are not taken yet (a routine that works them).
  void needPage();
  // The chapter and tags editors of the tool's window, which take the sets the tool made
  // (nullptr: none).
  TChapterSetHost *chapterSets() const;
  TTagSetHost *tagSets() const;
  // A routine that works the page: it builds the page first.
  std::function<void()> withPage(std::function<void()> action);

  // The roles the tool takes towards the kit's bars; registered once, when it binds to the
  // window.
  virtual TEditorRoles editorRoles() = 0;
  // Puts the captions of the current language on the controls.
  virtual void recaption() = 0;
  // Enables the control-bar buttons of the tool that can act now.
  virtual void applyBarButtons() = 0;
  // Takes the page's controls and wires them; once, when the page is built.
  virtual void takeControls() = 0;
  virtual void connectControls() = 0;
  // Shows the settings read on the controls.
  virtual void putSettings() = 0;

  // The window the tool was made on, whose part it works.
  const QPointer<TFrm_uvo> m_window;
  const TWindowOptions &m_options;
  // The window's editors once its routines are registered there (from its set-up on).
  std::shared_ptr<TEditorTable> m_editors;
  // The page's controls are taken (the page is built).
  bool m_bound = false;

private:
  void showSettings();
  const int m_editor;
  const TWindowSheet m_part;
  // It waits for the page to be built.
  bool m_waitsForPage = false;
};

}  // namespace quillon
