// The chapter naming page: one object for the program's life that shows the naming sheet beside
// the active chapter editor, keeps what the sheet's controls set (the kept options live in
// ChapNamingSettings(), the values of one opening here) and hands the naming to the editor
// through its NameChapters routine. The Matroska editor walks its chapter sets with
// TChapterNamingWalk; the list editors apply their own numbering.
#pragma once

#include "editors/converter/ConverterSheets.h"
#include "editors/naming/ChapNamingSheet.h"
#include "headless/texts/TextNames.h"
#include "services/editors/naming/ChapterNamingWalk.h"
#include "shell/app/AppCore.h"
#include "shell/app/ChapterToolHosts.h"
#include "shell/app/WindowState.h"
#include "shell/texts/Recaptioned.h"
#include "shell/window/ChapterEditorsPage.h"
#include "shell/window/WindowHosts.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace quillon {

class TFrm_uvo;
class TMatroska;
class TPageControl;
class TSpeedButton;
class TTabSheet;

class TChapNaming : public QObject, public TRecaptioned, public TChapterNamingTool {
  Q_OBJECT
public:
  // Shares the window's `state`.
  TChapNaming(TFrm_uvo *window, const TWindowState &state);
  ~TChapNaming() override;

  // The captions that follow its state, set again on a language switch.
  TTextSection RecaptionedSection() const override { return TTextSection::Naming; }
  void RecaptionStates() override;

  // ---- The tool as the shell reaches it
  void ShowToolSheet(int editor) override;
  void CloseToolSheet() override { ClosePage(); }
  void ApplyNames(bool save, bool leave, bool tabManagement, bool silent) override;
  bool NamingKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift) override {
    return HotKeyDown(sender, key, shift);
  }

  // The window's Matroska editor, whose tree gets the focus back when the page closes; the
  // composition hands it over when it makes the editor, after this page.
  void SetMatroskaEditor(TMatroska *editor);

  // ---- State of one opening
  bool Updating = false;  // ShowPage fills the controls
  int OpenFor = 0;        // editor code the page is open for, 0 closed
  int ActionRange = nrAll;
  int FixedCount = 1;
  int StartNumber = 1;
  QStringList NameList;

  // The values the editors name with.
  TChapNamingValues Values() const;

  // ---- Operations
  void ShowPage(int editor);
  void ClosePage();
  void Execute(bool save, bool leave, bool quiet, bool tabManagement);
  void SetLanguagesOK(bool save, bool leave, bool tabManagement);
  void SetAllOK(bool save, bool leave, bool quiet, bool tabManagement);
  // Reads a name list from a .txt file, a Matroska chapter XML file or a Blu-ray chapter-name
  // file; other extensions are ignored. Errors are shown and leave the list empty.
  void LoadNameList(const QString &fileName) override;
  bool HotKeyDown(QObject *control, int &key, Qt::KeyboardModifiers shift);

  // ---- Handlers of the sheet's controls (buttons: 0 left, 1 right, 2 middle)
  void NumberingChange();
  void NumberTypeChange();
  void ActionRangeChange();
  void ThumbnailUseChange();
  void ThumbnailLineChange();
  void NewDisplayChange(bool click);
  void OpenTextFavorites(int line);
  void NameListMouseUp(int button);
  void LangIETFReplaceChange();
  void LanguageReplaceMouseUp(int button);
  void SetLanguageMouseUp(int button);
  void ToggleSetLanguage(bool force);

private:
  void WireControls();
  void arrangeSheetFor(int editor);
  bool Storing() const { return !Updating && OpenFor != 0; }
  bool LanguagesActive() const;
  void SetNumberingControls(bool enabled);
  void SetThumbnailLineControls(int line, bool enabled);
  // Saves after naming; a Save All of the tabs sets `allSaved` once it has ended.
  void SaveAfterNaming(int editor, bool allTabs, const std::shared_ptr<bool> &allSaved);
  // After naming: saves when asked (a save into a Matroska file is waited for), then leaves the
  // page, reports `done` and shows the tab management, as asked.
  // Has the editor name its chapters from the name list; false when it cannot name (yet) or
  // refused the range.
  bool NameChaptersOf(int editor, const TChapNamingValues &values);
  void FinishNaming(int editor, bool save, bool allTabs, bool leave, std::optional<Dlg> done,
                    bool tabManagement);
  void MarkLanguages();

  // The controls of one name line (1 to 4) and its favourites button, and the box that lets
  // the multiAVCHD naming change the line.
  QLineEdit *NameLineEdit(int line) const;
  QWidget *NameLineControl(int line) const;
  TSpeedButton *FavoritesButton(int line) const;
  QCheckBox *UseLineBox(int line) const;

  QPointer<TFrm_uvo> m_window;
  const TWindowState m_state;
  QPointer<TMatroska> m_matroska;
  const TChapterEditorsPage m_page;
  const TConverterPreviewSheet m_converter;
  const TChapNamingSheet m_ui;
  // The tool serves its window's pages while it lives.
  TServedHost<TChapterNamingTool> m_servedTool;
};

// Builds the controls of the naming sheet (the chapter editors page builder calls it).
TChapNamingSheet BuildChapNamingSheet(TTabSheet *sheet);

}  // namespace quillon
