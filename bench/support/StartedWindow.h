// The main window as the program starts it, for benchmarks of what the user waits for: the
// application core, the window's creation with the settings read (from an empty home of its
// own, as on a first start) and every page and editor object, then shown on the offscreen
// platform. Files are opened through the start-up service the command line uses.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace quillon {

class TFrm_uvo;
class TMatroska;
class TMT_Tags;
class TQuillon;

class TStartedWindow {
public:
  TStartedWindow();
  ~TStartedWindow();

  // False when start-up failed (the window does not exist then).
  bool IsStarted() const { return m_window != nullptr; }
  // Opens the files as `quillon FILE ...` does, and lets the window paint the result.
  void OpenFromCommandLine(const QStringList &files);
  // The window's Matroska chapter editor (nullptr without one).
  TMatroska *Matroska() const;
  // The window's tags editor (nullptr without one).
  TMT_Tags *Tags() const;
  // Closes every tab of the Matroska chapter editor and the tags editor.
  void CloseAllTabs();
  // The tabs of the Matroska chapter editor, and the editions and chapters (nested ones
  // counted) of its current tab.
  int MatroskaTabCount() const;
  int CurrentTabEditions() const;
  int CurrentTabChapters() const;
  // The tabs of the tags editor, and the Tags of the first source of its current tab.
  int TagsTabCount() const;
  int CurrentTagsTabTags() const;

private:
  QTemporaryDir m_home;
  std::unique_ptr<TQuillon> m_core;
  std::unique_ptr<TFrm_uvo> m_window;
};

// The application object of a benchmark program (offscreen unless QT_QPA_PLATFORM says
// otherwise), made on first use.
void EnsureApplication();

}  // namespace quillon
