// The thumbnail time generator of the multiAVCHD editor: a panel that takes the chapter panel's
// place, with the three rules, the two durations (the movie's playing time may come from a
// media file) and the start choice, which are the editor's settings.
#include "editors/avchd/AvchdEditor.h"
#include "editors/lists/ChapterListView.h"
#include "headless/import/ChapterFormats.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeShift.h"
#include "model/time/TimeTexts.h"
#include "services/editors/avchd/AvchdSettings.h"
#include "services/editors/typing/RetimeVerdict.h"
#include "services/editors/typing/TypedTimes.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageHelp.h"
#include "shell/window/PageNavigation.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace quillon {

namespace {}  // namespace

// Returns false, with result untouched, for a file whose extension is not among the duration
// sources. True says no more than that the file was probed: whether a duration was found has to be
// read from result, as SetMovieDurationFromFile does with its Status.
bool ProbeMovieDuration(const QString &fileName, const TWindowOptions &options, TMediaDuration &result) {
  if (!CheckExtension(FileExtensionOf(fileName), fegDurationSources))
    return false;
  TLoadSystem probe;
  probe.OwnMatroskaReader = options.qNMatroskaParser;
  probe.GetMediaDuration(fileName, result);
  return true;
}

// Asks isHidden rather than isVisible: the panel still counts as shown while the page around it is
// out of sight, because Qt reports here the panel's own hiding and not that of its parents.
bool TAVCHD::ThumbnailGeneratorShown() const {
  return !m_ui.Pan_ChapSet_AVCHD_Thumbnail->isHidden();
}

TLabeledEdit *TAVCHD::DurationEdit(bool movie) const {
  return movie ? m_ui.LaE_AVCHD_Thumbnail_Movie : m_ui.LaE_AVCHD_Thumbnail_Variable;
}

// Puts the stored duration back into its edit, which also replaces a refused text and its error
// colour.
void TAVCHD::ShowDuration(bool movie) {
  TLabeledEdit *edit = DurationEdit(movie);
  const TAvchdSettings &s = AvchdSettings();
  // setText fires textChanged, and ThumbnailDurationChange would judge the text as if it were
  // typed. It returns while Filling is set; the rollback restores the earlier value, so nested
  // fills stay marked.
  QScopedValueRollback<bool> filling(Filling, true);
  edit->edit()->setText(
      NsToTime(TimeFormat::Nanos, movie ? s.ThumbnailMovieDuration : s.ThumbnailVariableDuration));
  SetEditColor(edit, edit->isEnabled() ? clWhite : clBtnFace);
}

namespace {

constexpr THelpRow<TAvchdSheet, TAVCHD> kThumbnailGeneratorHelp[] = {
    {ControlOf<&TAvchdSheet::SpB_AVCHD_ThumbnailGenerator>, Hlp::OpenThumbnailTimeGenerator},
    {ControlOf<&TAvchdSheet::SpB_AVCHD_Thumbnail_Movie>, Hlp::LoadDurationFilesQuillonExtract},
    {ControlOf<&TAvchdSheet::RaB_AVCHD_Thumbnail_Middle>, Hlp::ThumbnailTimeMiddleCurrent},
    {ControlOf<&TAvchdSheet::RaB_AVCHD_Thumbnail_MiddleMovie>, Hlp::ThumbnailTimeMiddleCurrentChapter},
    {ControlOf<&TAvchdSheet::RaB_AVCHD_Thumbnail_Variable>, Hlp::ThumbnailTimeCurrentChapter},
};

}  // namespace

// Connects the panel's controls once. The settings reach the controls later, in
// OpenThumbnailGenerator, so the handlers wired here have to cope with signals that come from
// filling and not from the user.
void TAVCHD::WireThumbnailGenerator() {
  auto *images = ImageListOf(m_window, kImL16);
  TSpeedButton *open = m_ui.SpB_AVCHD_ThumbnailGenerator;
  if (images)
    open->setIcon(images->icon(10));
  connect(open, &QToolButton::clicked, this, [this] { OpenThumbnailGenerator(); });
  connect(m_ui.BiB_AVCHD_Thumbnail_OK, &QPushButton::clicked, this, [this] { GenerateThumbnailTimes(); });
  connect(m_ui.BiB_AVCHD_Thumbnail_OKExit, &QPushButton::clicked, this, [this] {
    // Generating comes first, so that the ShowFocusedChapter call at the end of closing runs on
    // chapters that already have their new thumbnail times.
    GenerateThumbnailTimes();
    CloseThumbnailGenerator();
  });
  connect(m_ui.BiB_AVCHD_Thumbnail_Exit, &QPushButton::clicked, this, [this] { CloseThumbnailGenerator(); });
  // Choosing another rule fires toggled twice, once for the button going off and once for the one
  // going on. ThumbnailRuleChange needs both: the first closes the old rule's duration, the second
  // opens the new one's.
  for (int rule = 0; rule < 3; ++rule) {
    QRadioButton *radio = RuleRadio(rule);
    connect(radio, &QRadioButton::toggled, this,
            [this, rule](bool checked) { ThumbnailRuleChange(rule, checked); });
  }
  connect(m_ui.RaB_AVCHD_ThumbnailStartFirst, &QRadioButton::toggled, this,
          [this] { ThumbnailStartFirstChange(); });
  for (bool movie : {true, false}) {
    TLabeledEdit *edit = DurationEdit(movie);
    connect(edit->edit(), &QLineEdit::textChanged, this, [this, movie] { ThumbnailDurationChange(movie); });
    edit->edit()->installEventFilter(this);
  }
  if (images)
    m_ui.SpB_AVCHD_Thumbnail_Movie->setIcon(images->icon(10));
  // Without an image list, or without a picture in it, the button would be blank; the ellipsis
  // stands in.
  if (m_ui.SpB_AVCHD_Thumbnail_Movie->icon().isNull())
    m_ui.SpB_AVCHD_Thumbnail_Movie->setText(QStringLiteral("\u2026"));
  connect(m_ui.SpB_AVCHD_Thumbnail_Movie, &QToolButton::clicked, this, [this] { LoadMovieDuration(); });
  DeclareStatusHelp(m_ui, *this, kThumbnailGeneratorHelp);
}

void TAVCHD::OpenThumbnailGenerator() {
  if (!m_generatorSetUp) {
    // Once per run: the panel shows the settings; later openings show it as it was left.
    m_generatorSetUp = true;
    const TAvchdSettings &s = AvchdSettings();
    // Comes before ShowDuration below: a child of a disabled panel reports isEnabled as false, and
    // its edit would be coloured as closed.
    m_ui.Pan_ChapSet_AVCHD_Thumbnail->setEnabled(true);
    (s.ThumbnailStartFirst ? m_ui.RaB_AVCHD_ThumbnailStartFirst : m_ui.RaB_AVCHD_ThumbnailStartSelected)
        ->setChecked(true);
    // A stored mode outside 0 to 2 selects rule 0: both -1 and 7 give 0, so RuleRadio is asked for
    // an existing button.
    const int rule = s.ThumbnailMode >= 0 && s.ThumbnailMode <= 2 ? s.ThumbnailMode : 0;
    RuleRadio(rule)->setChecked(true);
    // setChecked sends no signal when the button already has that state, so the enabling is done
    // here by hand for all three rules.
    for (int other = 0; other < 3; ++other) ThumbnailRuleChange(other, other == rule);
    // Runs after the rules, since the colour follows from whether the edit is enabled by then.
    ShowDuration(true);
    ShowDuration(false);
  }
  m_controls.ChapterPanel->hide();
  m_ui.Pan_AVCHD_ThumbnailGenerator->hide();
  m_ui.Pan_ChapSet_AVCHD_Thumbnail->show();
  if (m_ui.RaB_AVCHD_ThumbnailStartFirst->isVisible())
    m_ui.RaB_AVCHD_ThumbnailStartFirst->setFocus(Qt::OtherFocusReason);
}

void TAVCHD::CloseThumbnailGenerator() {
  // The focus moves before the panel is hidden: ThumbnailDurationExit ignores an edit that is left
  // once the panel no longer counts as shown, and a typed duration would be lost.
  if (TChapterListView *list = CurrentList(); list && list->isVisible())
    list->setFocus(Qt::OtherFocusReason);
  m_ui.Pan_ChapSet_AVCHD_Thumbnail->hide();
  m_ui.Pan_AVCHD_ThumbnailGenerator->show();
  if (TAVCHDTab *tab = CurrentTab())
    ShowFocusedChapter(*tab);
}

// Works from the settings and not from the edits, so a text still refused in an edit has no part
// in it. Without a tab or chapters nothing happens and no message appears.
void TAVCHD::GenerateThumbnailTimes() {
  TAVCHDTab *tab = CurrentTab();
  if (!tab || tab->Chapters->IsEmpty())
    return;
  const TAvchdSettings &s = AvchdSettings();
  const int focused = tab->Chapters->Focused();
  // Row 0 is the start when the setting says so or when no chapter has the focus. With chapter 4
  // focused and the other start choice, start is 4.
  const int start = s.ThumbnailStartFirst || focused < 0 ? 0 : focused;
  // A duration after each chapter that would put a thumbnail past the largest time is refused:
  // no thumbnail stops at the largest time instead.
  if (s.ThumbnailMode == tmVariableDuration)
    for (int row = start; row < tab->Chapters->Count(); ++row)
      if (!ShiftedTime(tab->Chapters->At(row)->TimeNs, s.ThumbnailVariableDuration)) {
        SetEditColor(m_ui.LaE_AVCHD_Thumbnail_Variable, m_state.Options.ColorTimeError);
        ShowStatus(
            m_window, m_state.Options.ColorError,
            RetimeRefusal(TRetimeVerdict::BeyondLargest, m_ui.LaE_AVCHD_Thumbnail_Variable->edit()->text()),
            true);
        // The loop tests the chapters from start on before any is changed, so a refusal leaves the
        // list as it was.
        return;
      }
  // The namespace has to be written out: the bare name would find this member, which hides the
  // free function that does the work.
  quillon::GenerateThumbnailTimes(*tab->Chapters, start, s.ThumbnailMode, s.ThumbnailMovieDuration,
                                  s.ThumbnailVariableDuration);
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::ThumbnailTimesSuccessfully), true);
}

// Called for the button that goes off as well as for the one that comes on. Just the latter stores
// its rule, and only with the panel shown and set up.
void TAVCHD::ThumbnailRuleChange(int rule, bool checked) {
  if (checked && ThumbnailGeneratorShown() && m_generatorSetUp)
    AvchdSettings().ThumbnailMode = rule;
  // The durations are open only with the rule that uses them, also while the panel is hidden.
  if (rule == tmTimeMiddleMovieDuration) {
    m_ui.LaE_AVCHD_Thumbnail_Movie->setEnabled(checked);
    // The file button also needs a ProbeDuration to call. Without one a duration can still be
    // typed.
    m_ui.SpB_AVCHD_Thumbnail_Movie->setEnabled(checked && bool(ProbeDuration));
    SetEditColor(m_ui.LaE_AVCHD_Thumbnail_Movie, checked ? clWhite : clBtnFace);
  } else if (rule == tmVariableDuration) {
    m_ui.LaE_AVCHD_Thumbnail_Variable->setEnabled(checked);
    SetEditColor(m_ui.LaE_AVCHD_Thumbnail_Variable, checked ? clWhite : clBtnFace);
  }
}

// One connected button is enough for the pair: choosing the other start switches this one off,
// which fires toggled too, and isChecked then gives false.
void TAVCHD::ThumbnailStartFirstChange() {
  if (ThumbnailGeneratorShown() && m_generatorSetUp)
    AvchdSettings().ThumbnailStartFirst = m_ui.RaB_AVCHD_ThumbnailStartFirst->isChecked();
}

void TAVCHD::ThumbnailDurationChange(bool movie) {
  TLabeledEdit *edit = DurationEdit(movie);
  if (Filling || !ThumbnailGeneratorShown())
    return;
  // Taken only when the edit is left; a refused text says why at once.
  const TTypedTime time = ReadTypedTime(edit->edit()->text());
  // Colours and explains the text while it is typed, but stores nothing; half-typed times would
  // otherwise become the duration. ThumbnailDurationExit does the storing.
  SetEditColor(edit, time.ns ? clWhite : m_state.Options.ColorTimeError);
  if (!time.ns)
    ShowStatus(m_window, m_state.Options.ColorError, time.reason, false);
  else
    ClearStatusStartingWith(m_window, TypedTimeRefusalStart());
}

// Takes over the typed duration when the edit is left. A text that cannot be read is replaced by
// the stored duration, which stays unchanged, and the focus returns to the edit.
void TAVCHD::ThumbnailDurationExit(bool movie) {
  TLabeledEdit *edit = DurationEdit(movie);
  if (Filling || !ThumbnailGeneratorShown())
    return;
  const QString text = edit->edit()->text();
  // One reading for the check and the store: a time past the largest one is refused, not 0.
  const std::optional<int64_t> ns = ParseTypedTime(text);
  if (!ns) {
    ShowTimeFormatError(m_window);
    ShowDuration(movie);
    if (edit->isVisible() && edit->isEnabled())
      edit->edit()->setFocus(Qt::OtherFocusReason);
    return;
  }
  TAvchdSettings &s = AvchdSettings();
  (movie ? s.ThumbnailMovieDuration : s.ThumbnailVariableDuration) = *ns;
  // A time typed in another format is rewritten in the nanosecond form. A text already in that
  // form stays as typed and just loses its error colour.
  if (DetectTimeFormat(text) != TimeFormat::Nanos)
    ShowDuration(movie);
  else
    SetEditColor(edit, clWhite);
}

void TAVCHD::LoadMovieDuration() {
  ShowStatus(m_window, clBtnFace, QString(), false);
  PrepareOpenDialog(m_window, TOpenPurpose::PlayingTimeSource, AvchdSettings().LastDir);
  const QStringList chosen = ExecuteOpenDialog(m_window);
  if (!chosen.isEmpty())
    SetMovieDurationFromFile(chosen.first());
}

void TAVCHD::SetMovieDurationFromFile(const QString &fileName) {
  TMediaDuration result;
  // The first test keeps an unset ProbeDuration from being called; a false result means the file
  // was not probed, and the old duration stays.
  if (!ProbeDuration || !ProbeDuration(fileName, result))
    return;
  // Status 1 still counts when a duration came with it: 5000000000 ns is stored and shown with a
  // warning, while 0 ns leaves the old duration and shows the error text.
  const bool taken = result.Status == 0 || (result.Status == 1 && result.Duration > 0);
  if (taken) {
    AvchdSettings().ThumbnailMovieDuration = result.Duration;
    ShowDuration(true);
    if (result.Status == 0)
      ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::PlayingTimeSuccessfullyDetermined), true);
    else
      ShowStatus(
          this, m_state.Options.ColorWarning,
          GetDlgText(Dlg::PlayingTimeSuccessfullyDetermined) + QStringLiteral(" -> ") + result.ErrorText,
          true);
  } else if (result.Status == 1) {
    ShowErrorText(m_window, result.ErrorText);
  } else if (result.Status == 101) {
    OpenSettingsSheet(m_window, TSettingsTarget::OutsidePrograms);
  } else if (!result.ErrorText.isEmpty()) {
    // A failed read that would otherwise pass without a word.
    ShowErrorText(m_window, result.ErrorText);
  }
}

}  // namespace quillon
