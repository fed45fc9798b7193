// The multiple-chapter generator page beside the chapter editors: it inserts many evenly
// spaced chapters into the active editor (Matroska, OGG/OGM, multiAVCHD) at once. The user
// gives a fixed number and interval, or the movie's playing time with the interval (the number
// follows) or with the number (the interval follows); the playing time can be read from a media
// file. The options live in MultiChapsSettings(); the arithmetic is in MultiChapsCore; the
// insertion is each editor's own GenerateChapters.
#pragma once

#include "editors/multichaps/MultiChapsSheet.h"
#include "services/editors/typing/TypedTimes.h"
#include "shell/app/AppCore.h"
#include "shell/app/ChapterToolHosts.h"
#include "shell/app/WindowState.h"
#include "shell/texts/Recaptioned.h"
#include "shell/window/ChapterEditorsPage.h"
#include "shell/window/WindowHosts.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace quillon {

class TFrm_uvo;
class TLabeledEdit;
class TMatroska;
class TPageControl;
class TTabSheet;

// Builds the page's controls into its sheet of the chapter settings.
TMultiChapsSheet BuildMultiChapsSheet(TTabSheet *sheet);

class TMultiChaps : public QObject, public TRecaptioned, public TMultiChaptersTool {
  Q_OBJECT
public:
  // Shares the window's `state`.
  TMultiChaps(TFrm_uvo *window, const TWindowState &state);
  ~TMultiChaps() override;

  // The captions that follow its state, set again on a language switch.
  TTextSection RecaptionedSection() const override { return TTextSection::MultiChaps; }
  void RecaptionStates() override;

  // ---- The tool as the shell reaches it
  void ShowToolSheet(int editor) override;
  void CloseToolSheet() override { ClosePage(); }
  void MakeChapters(bool exit) override { Execute(exit); }
  void TakeMovieDurationFrom(const QString &fileName) override { SetMovieDurationFromFile(fileName); }

  // The window's Matroska editor, whose trees the page works on itself; the composition hands it
  // over when it makes the editor, after this page.
  void SetMatroskaEditor(TMatroska *editor);

  // ---- State that is not stored
  bool Append = false;  // into the current tab (or every tab) instead of a new tab
  int PageEditor = 0;   // the editor the page is open for, 0 while closed
  bool Filled = false;  // the controls were filled from the options (first opening)

  // ---- Operations
  void ShowPage(int editor);
  void Execute(bool exit);
  void ClosePage();
  void SelectMovieFile();
  void SetMovieDurationFromFile(const QString &fileName);

  // ---- Handlers of the page's controls
  void AppendChange();
  void InsertTypeChange(int itemIndex);
  void FixChange();
  void DependChange();
  void DependTimeChange();
  void DependCountChange();
  void NumberFixChange(int value);
  void NumberDependChange(int value);
  void DurationFixChange();
  void DurationDependChange();
  void MovieDurationChange();
  // `which`: 0 the fixed interval, 1 the interval of mode 1, 2 the movie's playing time.
  void DurationExit(int which);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void WireControls();
  void arrangeSheetFor(int editor);
  // The guarded handlers act only while the chapter settings are shown and the page is not
  // being filled.
  bool Acting() const;
  void FillControls();
  void SetTimeText(QLineEdit *edit, int64_t ns);
  void SetOptionBoxes();
  QLineEdit *TimeEdit(int which) const;
  // Reads what is typed into time field `which`: the time, or nothing when the text is refused,
  // which gives the options back their values from before the edit, marks the field and says
  // why in the status bar.
  std::optional<int64_t> TakeTypedTime(int which);
  // The count and interval that follow from the options.
  void ShowDependentValues();
  // The first enabled time field whose text is refused, or null.
  QLineEdit *RefusedTimeEdit() const;
  // What time field `which` holds read as it is stored: the time, or the reason it is refused (a
  // text of no time shape, a time past the largest one, or an interval of 0, which would put
  // every new chapter at one time).
  TTypedTime ReadFieldTime(int which) const;

  // The options the time fields change, as they stood before the edit going on in one began.
  struct TTimesBeforeEdit {
    int64_t chapDuration = 0;
    int64_t movieDuration = 0;
    int chapNumber = 0;
  };

  QPointer<TFrm_uvo> m_window;
  const TWindowState m_state;
  QPointer<TMatroska> m_matroska;
  const TChapterEditorsPage m_page;
  const TMultiChapsSheet m_ui;
  // The tool serves its window's pages while it lives.
  TServedHost<TMultiChaptersTool> m_servedTool;
  bool m_filling = false;
  bool m_leaving = false;  // a leave check is showing its box
  std::optional<TTimesBeforeEdit> m_beforeEdit;
};

}  // namespace quillon
