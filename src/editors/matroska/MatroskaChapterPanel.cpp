// The chapter panel of the Matroska editor: the focused chapter's times, flags, UIDs, segment
// linking, physical equivalent, skip type, comment and displays.
#include "editors/matroska/MatroskaEditor.h"

#include "editors/matroska/MatroskaOptions.h"
#include "editors/matroska/PanelControls.h"
#include "editors/matroska/PanelValues.h"
#include "headless/texts/TextCatalogue.h"
#include "model/matroska/MatroskaReader.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/time/TimeTexts.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>

namespace quillon {

using namespace panel;

namespace {

// Start of a chapter that stands for a whole linked file, written out to nanoseconds.
const QString kZeroTime = QStringLiteral("00:00:00.000000000");

bool IsMatroskaFileName(const QString &fileName) {
  // Judged by the last extension in any letter case, so "Part.1.MKV" passes; the file itself is
  // not opened.
  const QString ext = QFileInfo(fileName).suffix().toLower();
  return ext == u"mkv" || ext == u"mks" || ext == u"mka" || ext == u"mk3d";
}

void Refocus(QObject *field) {
  if (QLineEdit *edit = lineEditOf(field); edit && edit->isEnabled() && edit->isVisible())
    edit->setFocus();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Filling

void TMatroska::FillChapterFields(TMatroskaTab &tab) {
  // A reason shown for a refused value of the element shown before no longer applies.
  if (m_state.Run.StatusColor == m_state.Options.ColorError)
    ShowStatus(m_window, clBtnFace, QString(), false);
  const TChapterAtom *atom = tab.FocusedChapter;
  // Needed besides the chapter, because the edition's ordered flag decides which fields are open
  // and how the end time is judged.
  const TEditionEntry *edition = tab.Chapters->EditionOfPath(tab.FocusedPath());
  // The fields show the element's values as they stand: no edit is going on in them.
  m_beforeEdit.Clear();
  if (!atom || !edition)
    return;
  const bool ordered = edition->EditionFlagOrdered;
  // The end time and the segment links belong to ordered editions; the option opens them for other
  // editions too.
  const bool editable = ordered || MatroskaOptions().AllowNonOrderedEditionOptions;

  TLabeledEdit *start = m_ui.LaE_ChapSet_Matroska_Chapter_Start;
  SetEditText(start, atom->StartText);
  SetFieldState(m_state, start, FieldState::Valid);
  TLabeledEdit *end = m_ui.LaE_ChapSet_Matroska_Chapter_End;
  SetControlEnabled(end, editable, !editable);
  if (editable) {
    SetEditText(end, atom->EndText);
    // An ordered chapter needs an end, so an empty one is invalid, while an end before the start,
    // such as 8 s against 10 s, is a warning. In other editions neither is checked.
    FieldState state = FieldState::Valid;
    if (ordered && atom->EndText.isEmpty())
      state = FieldState::Invalid;
    else if (ordered && atom->EndNs < atom->StartNs)
      state = FieldState::Warning;
    SetFieldState(m_state, end, state);
  }
  m_ui.ChB_ChapSet_Matroska_Chapter_Enabled->setChecked(atom->ChapterFlagEnabled);
  // Kept as the UID to go back to: ChapterUIDCommentChange restores it while a typed UID is
  // refused, so it has to follow the focused chapter.
  m_chapterUIDShown = atom->ChapterUID;
  m_ui.ChB_ChapSet_Matroska_Chapter_Hidden->setChecked(atom->ChapterFlagHidden);
  // Types 0 to 6 sit one place lower in the box because item 0 means no type: 6 selects item 7,
  // while -1 or an unknown 9 selects item 0. SkipTypeChange does the reverse.
  m_ui.CoB_ChapSet_Matroska_Chapter_SkipType->setCurrentIndex(
      atom->ChapterSkipType >= 0 && atom->ChapterSkipType <= 6 ? atom->ChapterSkipType + 1 : 0);
  for (const auto &[field, text] :
       {std::pair{m_ui.LaE_ChapSet_Matroska_Chapter_UID.get(), atom->ChapterUID},
        std::pair{m_ui.LaE_ChapSet_Matroska_Chapter_UIDString.get(), atom->ChapterStringUID},
        std::pair{m_ui.LaE_ChapSet_Matroska_Chapter_Comment.get(), atom->Comment}}) {
    SetEditText(field, text);
    SetFieldState(m_state, field, FieldState::Valid);
  }
  for (const auto &[field, text] :
       {std::pair{m_ui.LaE_ChapSet_Matroska_Chapter_SegmentUID.get(), atom->ChapterSegmentUID},
        std::pair{m_ui.LaE_ChapSet_Matroska_Chapter_SegmentEditionUID.get(),
                  atom->ChapterSegmentEditionUID}}) {
    SetControlEnabled(field, editable, !editable);
    if (editable) {
      SetEditText(field, text);
      SetFieldState(m_state, field, FieldState::Valid);
    }
  }
  m_ui.SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad->setEnabled(editable);
  const TSegmentLinkPicker *picker = segmentLinkPicker();
  // Opening a link again needs a picker that still holds one, besides an editable chapter.
  m_ui.SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen->setEnabled(editable && picker &&
                                                                   picker->HeldSegmentLink().has_value());
  QComboBox *physical = m_ui.CoB_ChapSet_Matroska_Chapter_PhysicalEquiv;
  // findText gives -1 for a value the box does not offer, and item 0 is then selected instead.
  const int item = atom->ChapterPhysicalEquiv.isEmpty() ? 0 : physical->findText(atom->ChapterPhysicalEquiv);
  physical->setCurrentIndex(std::max(item, 0));
  TSpeedButton *favorites = m_ui.SpB_ChapSet_Matroska_ChapterNamesNameFavs;
  // The present state is part of the condition, so this can switch the button off but not on.
  favorites->setEnabled(favorites->isEnabled() && HostOf<TAuxiliaryPanelsHost>(Window()) != nullptr);
}

// ---------------------------------------------------------------------------------------------
// Times

void TMatroska::ChapterTimesChange(QObject *field, bool leaving) {
  // Serves typing and leaving. While typing, a text is judged, stored or refused, and the verdict
  // is kept as the state of the field. On leaving, that state alone decides: Valid needs nothing,
  // Invalid brings back the time from before the edit, and Warning, an end before its start, makes
  // both times equal.
  TMatroskaTab *tab = CurrentTab();
  // This check comes first because tab is dereferenced right after it without a null test.
  if (!PanelHandlerAllowed(true) || !tab->FocusedChapter)
    return;
  TChapterAtom *atom = tab->FocusedChapter;
  const TEditionEntry *edition = tab->Chapters->EditionOfPath(tab->FocusedPath());
  const bool ordered = edition && edition->EditionFlagOrdered;
  QLineEdit *edit = lineEditOf(field);
  TLabeledEdit *startField = m_ui.LaE_ChapSet_Matroska_Chapter_Start;
  TLabeledEdit *endField = m_ui.LaE_ChapSet_Matroska_Chapter_End;
  if (!edit)
    return;
  const QString text = edit->text();
  const bool isStart = isControl(field, m_ui.LaE_ChapSet_Matroska_Chapter_Start);
  if (!isStart && !isControl(field, m_ui.LaE_ChapSet_Matroska_Chapter_End))
    return;

  // The address of this string goes with the field to m_beforeEdit, so Begin and Before have to be
  // given the same one.
  QString &stored = isStart ? atom->StartText : atom->EndText;
  // The time the field held before this edit began: what a refused text gives back.
  const auto restoreStored = [&](const QString &time) {
    // Goes through the setters instead of writing to stored, because the atom holds each time as
    // nanoseconds too and both forms must agree.
    if (isStart)
      atom->SetStartText(time);
    else
      atom->SetEndText(time);
  };
  if (leaving) {
    const FieldState state = FieldStateOf(field);
    // Fetched before End closes the edit, as the invalid case below needs it.
    const QString before = m_beforeEdit.Before(field, &stored, stored);
    m_beforeEdit.End(field);
    if (state == FieldState::Valid)
      return;
    // The mark spans the message, the program's own writes to the fields and the refocusing. A
    // return added in between would have to take it off as well.
    SetUpdatingMark(true);
    if (state == FieldState::Invalid) {
      ShowTimeFormatError(m_window);
      // The field is about to get a stored time back, so the refused state is lifted along with
      // the text.
      SetFieldState(m_state, field, FieldState::Valid);
      // An ordered chapter keeps an end: one without an end before becomes its start.
      const QString back = !isStart && ordered && before.isEmpty() ? atom->StartText : before;
      restoreStored(back);
      edit->setText(back);
    } else if (isStart) {
      ShowChapterTimesError(m_window, true);
      // The time just typed wins and the other one follows: a start of 10 s with an end of 8 s
      // leaves both at 10 s.
      atom->SetEndNs(atom->StartNs);
      SetEditText(endField, atom->EndText);
      SetFieldState(m_state, endField, FieldState::Valid);
      SetFieldState(m_state, field, FieldState::Valid);
    } else {
      ShowChapterTimesError(m_window, false);
      // Here the typed end wins: an end of 8 s with a start of 10 s leaves both at 8 s.
      atom->SetStartNs(atom->EndNs);
      SetEditText(startField, atom->StartText);
      SetFieldState(m_state, startField, FieldState::Valid);
      SetFieldState(m_state, field, FieldState::Valid);
    }
    Refocus(field);
    SetUpdatingMark(false);
    tab->Model->RefreshCells();
    return;
  }

  // Has to come before anything is stored below, or the time to go back to would already be
  // overwritten.
  m_beforeEdit.Begin(field, &stored, stored);
  // A refused text stores nothing and gives the chapter back the time from before the edit.
  const auto refuse = [&](const QString &reason) {
    // The chapter goes back to its earlier time, but the field keeps the typed text so that typing
    // can go on. The Invalid state set next is what makes the leaving step repair the field.
    restoreStored(m_beforeEdit.Before(field, &stored, stored));
    SetFieldState(m_state, field, FieldState::Invalid);
    ShowStatus(m_window, m_state.Options.ColorError, reason, false);
  };
  if (isStart) {
    const TTypedValue time = JudgeTimeText(text);
    if (!time.valid) {
      // An empty field gets a message of its own, since a start is required in any edition; other
      // refusals carry the reason found by the judgement.
      refuse(text.isEmpty() ? GetDlgText(Dlg::ChapterNeedsStartTime) + QLatin1Char(' ') +
                                  GetDlgText(Dlg::LastValidValueKept)
                            : time.reason);
    } else {
      atom->SetStartNs(time.ns);
      // Without an end there is nothing to compare, and outside ordered editions the order of the
      // times is not checked.
      const bool wrongOrder = ordered && !atom->EndText.isEmpty() && atom->EndNs < atom->StartNs;
      SetFieldState(m_state, field, wrongOrder ? FieldState::Warning : FieldState::Valid);
      // The warning may sit on the other field from an earlier edit. With an end of 8 s marked
      // against a start of 10 s, typing a start of 5 s settles it, so the mark there must go too.
      if (!wrongOrder && FieldStateOf(endField) == FieldState::Warning)
        SetFieldState(m_state, endField, FieldState::Valid);
    }
  } else if (text.isEmpty()) {
    // An empty end is a legal value outside ordered editions and is stored as such; an ordered
    // chapter cannot do without it.
    if (ordered) {
      refuse(GetDlgText(Dlg::OrderedChapterNeedsEndTime) + QLatin1Char(' ') +
             GetDlgText(Dlg::LastValidValueKept));
    } else {
      atom->SetEndText(QString());
      SetFieldState(m_state, field, FieldState::Valid);
    }
  } else {
    const TTypedValue time = JudgeTimeText(text);
    if (!time.valid) {
      refuse(time.reason);
    } else {
      // An exact text is kept as typed; otherwise the chapter takes the time in nanoseconds.
      if (time.exact)
        atom->SetEndText(text);
      else
        atom->SetEndNs(time.ns);
      const bool wrongOrder = ordered && atom->EndNs < atom->StartNs;
      SetFieldState(m_state, field, wrongOrder ? FieldState::Warning : FieldState::Valid);
      // The counterpart of the start branch: a corrected end also settles a warning left on the
      // start field.
      if (!wrongOrder && FieldStateOf(startField) == FieldState::Warning)
        SetFieldState(m_state, startField, FieldState::Valid);
    }
  }
  tab->Model->RefreshCells();
}

void TMatroska::ChapterFlagsChange(QObject *box) {
  TMatroskaTab *tab = CurrentTab();
  auto *check = qobject_cast<QCheckBox *>(box);
  if (!PanelHandlerAllowed(false) || !tab->FocusedChapter || !check)
    return;
  if (isControl(box, m_ui.ChB_ChapSet_Matroska_Chapter_Enabled))
    tab->FocusedChapter->ChapterFlagEnabled = check->isChecked();
  else if (isControl(box, m_ui.ChB_ChapSet_Matroska_Chapter_Hidden))
    tab->FocusedChapter->ChapterFlagHidden = check->isChecked();
  // The tree's flags column is built from these two values.
  tab->Model->RefreshCells();
}

// ---------------------------------------------------------------------------------------------
// UIDs and comment

void TMatroska::ChapterUIDCommentChange(QObject *field, bool leaving) {
  // The chapter UID has rules of its own, as it must be unique and may not get lost. The two
  // segment fields share the helpers below: judged while typing, left on leaving. The string UID
  // and the comment take any text and are stored alike in both modes.
  TMatroskaTab *tab = CurrentTab();
  if (!PanelHandlerAllowed(true) || !tab->FocusedChapter)
    return;
  TChapterAtom *atom = tab->FocusedChapter;
  QLineEdit *edit = lineEditOf(field);
  if (!edit)
    return;
  const QString text = edit->text();
  // Leaving a field whose text was refused: the box, then a valid value in its place.
  auto restore = [&](auto showBox, const QString &value) {
    // As with the times, the mark covers the message, the write and the refocusing.
    SetUpdatingMark(true);
    showBox();
    edit->setText(value);
    SetFieldState(m_state, field, FieldState::Valid);
    Refocus(field);
    SetUpdatingMark(false);
  };
  // While typing: a valid text is stored; a refused one gives back the value from before the edit.
  auto judged = [&](const TTypedValue &value, QString &target) {
    // Begin precedes the assignment because target is overwritten in both branches. It is a
    // reference into the chapter, and its address also identifies the edit.
    m_beforeEdit.Begin(field, &target, target);
    if (value.valid) {
      target = value.value;
      SetFieldState(m_state, field, FieldState::Valid);
    } else {
      target = m_beforeEdit.Before(field, &target, target);
      SetFieldState(m_state, field, FieldState::Invalid);
      ShowStatus(m_window, m_state.Options.ColorError, value.reason, false);
    }
  };
  // Leaving: a refused text gives back the value from before the edit, in the field and the model.
  auto left = [&](QString &target, auto showBox) {
    const QString before = m_beforeEdit.Before(field, &target, target);
    m_beforeEdit.End(field);
    // The Invalid state was set by judged while typing; without it the chapter already holds the
    // accepted text.
    if (FieldStateOf(field) != FieldState::Invalid)
      return;
    target = before;
    restore(showBox, before);
  };

  if (isControl(field, m_ui.LaE_ChapSet_Matroska_Chapter_UID)) {
    // A chapter UID stands once in its edition, as a file is read.
    const ChapterPath path = tab->Chapters->PathOfAtom(atom);
    // The first number of the path is the edition, so uniqueness is judged among that edition's
    // chapters. A chapter that is not found in the set gives an empty path and a null edition.
    const TUIDScope scope = TUIDScope::ChaptersOf(
        *tab->Chapters, path.empty() ? nullptr : tab->Chapters->EditionOfPath({path.front()}));
    if (!leaving) {
      const TTypedValue uid = JudgeUniqueUID(text, false, scope, atom->ChapterUID);
      // On a refusal this writes the value from before the edit, which the next statement replaces
      // with the remembered UID.
      judged(uid, atom->ChapterUID);
      // Tags and links keep pointing at the UID from before the edit while the text is refused.
      if (!uid.valid)
        atom->ChapterUID = m_chapterUIDShown;
    } else {
      // Leaving starts from the UID the chapter had before the typing; an unchanged text is no
      // new choice and is not judged again.
      m_beforeEdit.End(field);
      atom->ChapterUID = m_chapterUIDShown;
      // An unchanged text passes without judgement, so leaving the field untouched cannot replace
      // a UID that was read from a file.
      const TTypedValue uid = text == m_chapterUIDShown
                                  ? TTypedValue::Valid(text)
                                  : JudgeUniqueUID(text, false, scope, atom->ChapterUID);
      if (uid.valid) {
        atom->ChapterUID = uid.value;
      } else {
        // A chapter always keeps a valid, unique UID: a refused text puts back the one it has,
        // so that tags and links pointing at it keep matching; only a chapter without a sound
        // UID of its own gets a new one.
        const QString back = RefusedUIDReplacement(atom->ChapterUID, false, scope);
        // The replacement is either the chapter's own UID or a fresh one, and comparing the two
        // tells the message which of them happened.
        const TUIDRefusal outcome = back == atom->ChapterUID ? TUIDRefusal::ValueKept : TUIDRefusal::NewUID;
        restore([&] { ShowUIDError(m_window, IsUIDSet(text), outcome); }, back);
        atom->ChapterUID = back;
      }
      // Must follow the stored UID, or the next edit would fall back to an outdated one.
      m_chapterUIDShown = atom->ChapterUID;
    }
  } else if (isControl(field, m_ui.LaE_ChapSet_Matroska_Chapter_SegmentUID)) {
    if (!leaving)
      judged(JudgeSegmentUID(text), atom->ChapterSegmentUID);
    else
      left(atom->ChapterSegmentUID, [this] { ShowHexError(m_window, false); });
  } else if (isControl(field, m_ui.LaE_ChapSet_Matroska_Chapter_SegmentEditionUID)) {
    if (!leaving)
      judged(JudgeUIDText(text, true), atom->ChapterSegmentEditionUID);
    else
      left(atom->ChapterSegmentEditionUID, [this] { ShowUIDError(m_window, false, TUIDRefusal::ValueKept); });
  } else if (isControl(field, m_ui.LaE_ChapSet_Matroska_Chapter_UIDString)) {
    // Stored without judgement, so there is no refused state to undo on leaving.
    atom->ChapterStringUID = text;
  } else if (isControl(field, m_ui.LaE_ChapSet_Matroska_Chapter_Comment)) {
    atom->Comment = text;
  }
  tab->Model->RefreshCells();
}

void TMatroska::PhysicalEquivChange() {
  TMatroskaTab *tab = CurrentTab();
  QComboBox *combo = m_ui.CoB_ChapSet_Matroska_Chapter_PhysicalEquiv;
  if (!PanelHandlerAllowed(false) || !tab->FocusedChapter)
    return;
  // Item 0 means no value and is stored as an empty text, which FillChapterFields turns back into
  // item 0.
  tab->FocusedChapter->ChapterPhysicalEquiv = combo->currentIndex() > 0 ? combo->currentText() : QString();
}

void TMatroska::SkipTypeChange() {
  TMatroskaTab *tab = CurrentTab();
  QComboBox *combo = m_ui.CoB_ChapSet_Matroska_Chapter_SkipType;
  if (!PanelHandlerAllowed(false) || !tab->FocusedChapter)
    return;
  // Undoes the shift made when filling: item 0 gives -1 and item 7 gives 6. A box without a
  // selection has index -1, and the resulting -2 is clamped to -1.
  tab->FocusedChapter->ChapterSkipType = std::clamp(combo->currentIndex() - 1, -1, 6);
}

// ---------------------------------------------------------------------------------------------
// Segment UID from a file and segment linking

void TMatroska::LoadSegmentUID() {
  PrepareOpenDialog(m_window, TOpenPurpose::MatroskaFile, MatroskaOptions().LastDir);
  const QStringList files = ExecuteOpenDialog(m_window);
  // An empty list means that the dialog was cancelled.
  if (!files.isEmpty())
    SetSegmentUIDFromFile(files.first());
}

void TMatroska::SetSegmentUIDFromFile(const QString &fileName) {
  // Reads the UID with the built-in parser or, if that option is off, through the mkvmerge
  // identification. Both ways keep one order: the UID must exist and must not be refused, then the
  // field is filled, the duration remembered, the times linked and the result reported. A failure
  // returns before the field is touched.
  TMatroskaTab *tab = CurrentTab();
  TLabeledEdit *segment = m_ui.LaE_ChapSet_Matroska_Chapter_SegmentUID;
  // The field is disabled for chapters that may not link segments, so a file must not fill it
  // either.
  if (!tab || !tab->FocusedChapter || !segment->isEnabled())
    return;
  ShowStatus(m_window, clBtnFace, QString(), false);
  // Other file types are passed over without a message, but the previous status has already been
  // cleared.
  if (!IsMatroskaFileName(fileName))
    return;
  QString linkText;
  if (m_state.Options.qNMatroskaParser) {
    TMatroska_Parser reader(fileName, mpSegmentUID | mpDuration);
    if (!reader.SegmentFound) {
      // Said, not swallowed: the user asked for this file.
      ShowStatus(m_window, m_state.Options.ColorError,
                 reader.ErrorText.isEmpty() ? GetDlgText(Dlg::NoSegmentUidFoundFile) : reader.ErrorText,
                 true);
      return;
    }
    if (reader.SegmentUID.isEmpty()) {
      ShowStatus(m_window, m_state.Options.ColorError, GetDlgText(Dlg::NoSegmentUidFoundFile), true);
      return;
    }
    // An empty answer means the UID may be used; otherwise it is the reason to show.
    if (const QString refused = SegmentUidOfFileRefused(fileName, reader.SegmentUID); !refused.isEmpty()) {
      ShowStatus(m_window, m_state.Options.ColorError, refused, true);
      return;
    }
    SetEditText(segment, reader.SegmentUID);
    // A negative duration is raised to 0, because it may become the chapter's end time.
    m_segmentFileDuration = std::max<int64_t>(reader.Duration, 0);
    // Fills linkText when times were set as well. It stays empty otherwise, so it can be appended
    // to the message without a test.
    ApplySegmentLinking(MatroskaOptions().SegmentLinkingTimes, fileName, m_segmentFileDuration, linkText);
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::SegmentUidSuccessfullyEntered) + linkText,
               true);
    return;
  }
  TMTX mtx;
  if (!mtx.IdentifySegmentUID(fileName)) {
    // A failure with an error code has its own report; without one there is just the text to show.
    if (mtx.ErrorCode != TMTX::ErrNone)
      ReportMTXError(m_window, mtx);
    else
      ShowErrorText(m_window, mtx.ErrorText);
    return;
  }
  if (mtx.Identification.Container.SegmentUID.isEmpty()) {
    ShowStatus(m_window, m_state.Options.ColorError, GetDlgText(Dlg::NoSegmentUidFoundFile), true);
    return;
  }
  if (const QString refused = SegmentUidOfFileRefused(fileName, mtx.Identification.Container.SegmentUID);
      !refused.isEmpty()) {
    ShowStatus(m_window, m_state.Options.ColorError, refused, true);
    return;
  }
  SetEditText(segment, mtx.Identification.Container.SegmentUID);
  m_segmentFileDuration = mtx.Identification.Duration;
  ApplySegmentLinking(MatroskaOptions().SegmentLinkingTimes, fileName, m_segmentFileDuration, linkText);
  // mkvmerge ends with 1 when it finished with warnings. The UID is usable then, so it is entered
  // as usual and the warning is added to the message.
  if (mtx.ExitCode() == 1)
    ShowStatus(m_window, m_state.Options.ColorWarning,
               GetDlgText(Dlg::SegmentUidSuccessfullyEntered) + linkText + QStringLiteral(" -> ") +
                   (mtx.ErrorText.isEmpty() ? QStringLiteral("mkvmerge reported warnings.") : mtx.ErrorText),
               true);
  else
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::SegmentUidSuccessfullyEntered) + linkText,
               true);
}

void TMatroska::ApplySegmentLinking(int kind, const QString &fileName, int64_t duration, QString &linkText) {
  TLabeledEdit *start = m_ui.LaE_ChapSet_Matroska_Chapter_Start;
  TLabeledEdit *end = m_ui.LaE_ChapSet_Matroska_Chapter_End;
  switch (kind) {
    case 1: {
      // The user chooses the kind, and the method calls itself once with 7 or 8, neither of which
      // asks again. Any other answer leaves the times as they are.
      const int answer = AskSegmentLinkingKind(m_window);
      if (answer == 7 || answer == 8)
        ApplySegmentLinking(answer, fileName, duration, linkText);
      return;
    }
    case 7: {
      TSegmentLinkPicker *picker = segmentLinkPicker();
      if (!picker)
        return;
      // Takes the times from a chapter of the linked file. The UID is read from the field, so the
      // caller has to fill that first.
      const TSegmentLinkPick pick =
          picker->PickSegmentLink({.FileName = fileName,
                                   .Duration = duration,
                                   .SegmentUID = m_ui.LaE_ChapSet_Matroska_Chapter_SegmentUID->edit()->text(),
                                   .Reopen = m_ui.SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen});
      // An empty start means that nothing was picked; the UID already entered stays and the times
      // are not touched.
      if (pick.StartText.isEmpty())
        return;
      SetEditText(start, pick.StartText);
      SetEditText(end, pick.EndText);
      // The fields may still show a warning or a refusal from earlier typing, which does not apply
      // to the picked times.
      SetFieldState(m_state, start, FieldState::Valid);
      SetFieldState(m_state, end, FieldState::Valid);
      linkText = pick.Message.isEmpty() ? u' ' + GetDlgText(Dlg::AdditionallyChapterSegment) : pick.Message;
      return;
    }
    case 8:
      // Links the file as a whole: with a duration of 90000000000 ns the chapter runs from zero to
      // one minute and thirty seconds.
      SetEditText(start, kZeroTime);
      SetEditText(end, NsToTime(TimeFormat::Nanos, duration));
      linkText = u' ' + GetDlgText(Dlg::AdditionallySegmentLinking);
      return;
    // Any other kind enters the UID alone and leaves linkText empty.
    default:
      return;
  }
}

// Uses the link the picker still holds, without reading the file again. Button 0 shows the picker
// once more and takes times and UID from the new choice, button 1 enters just the UID, and other
// buttons link the whole segment from zero to its duration.
void TMatroska::OpenSegmentLinking(int button) {
  TMatroskaTab *tab = CurrentTab();
  TSegmentLinkPicker *picker = segmentLinkPicker();
  if (!tab || !tab->FocusedChapter || !m_ui.SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen->isEnabled() ||
      !picker)
    return;
  // Asked again here, since the enabled button reflects the moment the panel was filled.
  const std::optional<TSegmentLinkPick> held = picker->HeldSegmentLink();
  if (!held)
    return;
  TLabeledEdit *start = m_ui.LaE_ChapSet_Matroska_Chapter_Start;
  TLabeledEdit *end = m_ui.LaE_ChapSet_Matroska_Chapter_End;
  TLabeledEdit *segment = m_ui.LaE_ChapSet_Matroska_Chapter_SegmentUID;
  QString message =
      GetDlgText(Dlg::SegmentUidSuccessfullyEntered) + u' ' + GetDlgText(Dlg::AdditionallyChapterSegment);
  if (button == 0) {
    ShowStatus(m_window, clBtnFace, QString(), false);
    const TSegmentLinkPick pick = picker->PickSegmentLink({.ShowOnly = true});
    // Leaving the picker without a choice changes no field, though the status has been cleared by
    // then.
    if (pick.StartText.isEmpty())
      return;
    SetEditText(end, pick.EndText);
    SetEditText(start, pick.StartText);
    SetFieldState(m_state, start, FieldState::Valid);
    SetFieldState(m_state, end, FieldState::Valid);
    SetEditText(segment, pick.SegmentUID);
    // Runs the leaving step by hand: it closes the edit and, if the field is in the Invalid state,
    // puts the former UID back.
    ChapterUIDCommentChange(lineEditOf(segment), true);
  } else if (button == 1) {
    SetEditText(segment, held->SegmentUID);
    message = GetDlgText(Dlg::SegmentUidSuccessfullyEntered);
  } else {
    SetEditText(start, kZeroTime);
    SetEditText(end, held->DurationText);
    SetEditText(segment, held->SegmentUID);
  }
  ShowStatus(m_window, m_state.Options.ColorOK, message, true);
}

// ---------------------------------------------------------------------------------------------
// Chapter displays

void TMatroska::AddChapterDisplay() {
  TMatroskaTab *tab = CurrentTab();
  TNodeTreeView *list = ChapterNamesList();
  TPanelListModel *model = ListModel(TPanelListKind::ChapterNames);
  // The list has to show the displays of the focused chapter, or the row worked out below would
  // belong to another chapter.
  if (!tab || !tab->FocusedChapter || !list || model->Chapter() != tab->FocusedChapter)
    return;
  TChapterAtom *atom = tab->FocusedChapter;
  const TMatroskaOptions &o = MatroskaOptions();
  // The count before the insertion is the row of the new display: with two present, it becomes row
  // 2.
  const int row = atom->Displays.Count();
  if (o.autoChapNamed)
    atom->InsertDisplay(row, FollowLanguage(Cmp::Chapter, o.autoChapName), o.autoChapLangIETF,
                        o.autoChapNumbering, o.autoChapNameFirst, o.autoChapNumLenght);
  else
    atom->InsertDisplay(row, GetCmpText(Cmp::Chapter), o.autoChapLangIETF, 0, true, 1);
  // The list model must know the new row before an index for it is requested below.
  model->Reload();
  // The first display gives the chapter its name, so the tree needs a refresh just in that case.
  if (atom->Displays.Count() == 1)
    tab->Model->RefreshCells();
  const QModelIndex index = model->index(row, 0);
  list->selectionModel()->setCurrentIndex(index,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  list->scrollTo(index);
  QLineEdit *name = m_ui.Edt_ChapSet_Matroska_ChapterNamesName;
  if (name->isEnabled() && name->isVisible())
    name->setFocus();
  // Selecting the text lets the first key press replace the suggested name.
  name->selectAll();
}

void TMatroska::DeleteChapterDisplay() {
  TMatroskaTab *tab = CurrentTab();
  TNodeTreeView *list = ChapterNamesList();
  TPanelListModel *model = ListModel(TPanelListKind::ChapterNames);
  if (!tab || !tab->FocusedChapter || !list || model->Chapter() != tab->FocusedChapter)
    return;
  TChapterAtom *atom = tab->FocusedChapter;
  // -1 stands for no current row and is turned away by the index check that follows.
  const int row = list->currentIndex().isValid() ? list->currentIndex().row() : -1;
  if (!atom->Displays.IsValidIndex(row))
    return;
  const int count = atom->Displays.Count();
  // Picks the row to select after the deletion, in the new numbering. Of three displays, deleting
  // row 1 selects row 1, the one that moved up; deleting the last, row 2, selects row 1. Deleting
  // a sole display gives -1.
  const int next = count < 2 ? -1 : (row + 1 < count ? row : row - 1);
  atom->DeleteDisplay(row);  // renames the chapter from its new first display
  // Row 0 names the chapter, so its removal changes the name shown in the tree.
  if (row == 0)
    tab->Model->RefreshCells();
  model->Reload();
  // With no row left to select, the handler is called directly with an invalid index.
  if (next < 0)
    ChapterNamesFocusChanged({});
  else
    list->selectionModel()->setCurrentIndex(model->index(next, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TMatroska::ChapterDisplayNameChange() {
  TMatroskaTab *tab = CurrentTab();
  TNodeTreeView *list = ChapterNamesList();
  // A Tag other than 0 on the list blocks this handler, so the name is not written back to the
  // display.
  if (!PanelHandlerAllowed(false) || !tab->FocusedChapter || !list || list->property("Tag").toInt() != 0)
    return;
  const int row = list->currentIndex().isValid() ? list->currentIndex().row() : -1;
  TChapterDisplay *display = tab->FocusedChapter->GetDisplay(row);
  QLineEdit *name = m_ui.Edt_ChapSet_Matroska_ChapterNamesName;
  // GetDisplay is given -1 when no row is current, so the result is tested before use.
  if (!display)
    return;
  display->ChapterString = name->text();
  // The tree reads the chapter's own Name, so the text of the first display is copied there; other
  // displays do not show in the tree.
  if (row == 0) {
    tab->FocusedChapter->Name = display->ChapterString;
    tab->Model->RefreshCells();
  }
  // A repaint is enough, because the number of rows has not changed.
  list->viewport()->update();
}

void TMatroska::ChapterDisplayNameFavorites() {
  PickNameFavorite(true);
}

void TMatroska::ChapterDisplayLanguageClick(int button) {
  ShowDisplayLanguageDialog(true, button);
}

void TMatroska::ChapterDisplayLanguageChange(bool apply) {
  ToggleDisplayLanguage(true, apply);
}

}  // namespace quillon
