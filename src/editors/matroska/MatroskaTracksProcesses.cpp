// The track and process sheets of the Matroska editor's chapter panel: the focused chapter's
// ChapterTrack entries (typed or read from a Matroska file's tracks) and its ChapterProcess
// entries with their commands.
#include "editors/matroska/MatroskaEditor.h"

#include "editors/matroska/MatroskaOptions.h"
#include "editors/matroska/PanelControls.h"
#include "editors/matroska/PanelValues.h"
#include "headless/texts/TextCatalogue.h"
#include "model/matroska/MatroskaReader.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/StatusDialogs.h"

#include <QComboBox>
#include <QFileInfo>

namespace quillon {

using namespace panel;

namespace {

// Goes by the suffix alone, in upper or lower case: "A.MKV" passes, "a.webm" does not.
bool IsMatroskaFileName(const QString &fileName) {
  const QString ext = QFileInfo(fileName).suffix().toLower();
  return ext == u"mkv" || ext == u"mks" || ext == u"mka" || ext == u"mk3d";
}

// Makes `row` the current row and the only selected one, then scrolls to it. The callers here ask
// the model for the index after Reload, so that it belongs to the rows the list now has.
void FocusRow(TNodeTreeView *list, const QModelIndex &row) {
  list->selectionModel()->setCurrentIndex(row,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  list->scrollTo(row);
}

// A disabled or hidden edit is passed over, and the keyboard focus stays where it was.
void FocusEdit(TLabeledEdit *field) {
  if (QLineEdit *edit = field->edit(); edit->isEnabled() && edit->isVisible())
    edit->setFocus();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tracks

void TMatroska::AddChapterTrack() {
  TMatroskaTab *tab = CurrentTab();
  TNodeTreeView *list = TracksList();
  TPanelListModel *model = ListModel(TPanelListKind::ChapterTracks);
  // The model must show the very chapter that is about to change, because the row numbers used
  // below are positions in that chapter's list. The other add and delete methods for tracks and
  // processes keep the same guard.
  if (!tab || !tab->FocusedChapter || !list || model->Chapter() != tab->FocusedChapter)
    return;
  // The entry starts without a UID. Reload comes before the new row is asked for, and that row is
  // the last one, Count() - 1.
  tab->FocusedChapter->AddTrack(QString());
  model->Reload();
  FocusRow(list, model->index(tab->FocusedChapter->Tracks.Count() - 1, 0));
  // An entry without a track UID is not written; the field says so until one is typed.
  SetFieldState(m_state, m_ui.LaE_ChapSet_Matroska_ChapterTrackUID, FieldState::Invalid);
  FocusEdit(m_ui.LaE_ChapSet_Matroska_ChapterTrackUID);
  tab->Model->RefreshCells();
}

void TMatroska::DeleteChapterTrack() {
  TMatroskaTab *tab = CurrentTab();
  TNodeTreeView *list = TracksList();
  TPanelListModel *model = ListModel(TPanelListKind::ChapterTracks);
  if (!tab || !tab->FocusedChapter || !list || model->Chapter() != tab->FocusedChapter)
    return;
  TChapterAtom *atom = tab->FocusedChapter;
  // -1 stands for no current row; IsValidIndex then decides whether there is anything to delete.
  const int row = list->currentIndex().isValid() ? list->currentIndex().row() : -1;
  if (!atom->Tracks.IsValidIndex(row))
    return;
  const int count = atom->Tracks.Count();
  // The row to focus afterwards, worked out while the old count still holds. The follower moves up
  // into the freed row, and the last row hands over to the one before it: of 3 rows, deleting row
  // 1 gives 1, deleting row 2 also gives 1, and deleting an only row gives -1.
  const int next = count < 2 ? -1 : (row + 1 < count ? row : row - 1);
  atom->DeleteTrack(row);
  model->Reload();
  // With no row left there is nothing to make current, so the focus handler is called directly
  // with an empty index.
  if (next < 0)
    TracksFocusChanged({});
  else
    FocusRow(list, model->index(next, 0));
  tab->Model->RefreshCells();
}

// Serves the UID and comment edits of the track sheet, both while typing and when the field is
// left (`leaving`). While typing, a valid UID is stored at once and a refused one puts back the
// UID from before the edit, with the typed text left standing. On leaving, a refused text is
// replaced in the field too. The comment is stored as it stands.
void TMatroska::ChapterTrackUIDCommentChange(QObject *field, bool leaving) {
  TMatroskaTab *tab = CurrentTab();
  TNodeTreeView *list = TracksList();
  // PanelHandlerAllowed has to stay the first test: `tab` is used right after it without a null
  // check of its own. A list whose Tag is not 0 turns the change away.
  if (!PanelHandlerAllowed(true) || !tab->FocusedChapter || !list || list->property("Tag").toInt() != 0)
    return;
  const int row = list->currentIndex().isValid() ? list->currentIndex().row() : -1;
  TChapterTrackNumber *track = tab->FocusedChapter->Tracks.Get(row);
  QLineEdit *edit = lineEditOf(field);
  if (!track || !edit)
    return;
  const QString text = edit->text();
  if (isControl(field, m_ui.LaE_ChapSet_Matroska_ChapterTrackUID)) {
    QString *stored = &track->ChapterTrackNumber;
    if (leaving) {
      // The earlier UID is fetched before End closes the edit it belongs to.
      const QString before = m_beforeEdit.Before(field, stored, *stored);
      m_beforeEdit.End(field);
      if (!text.isEmpty() && !IsUIDSet(text)) {
        // A refused text gives back the UID from before the edit, not one typed on the way.
        track->ChapterTrackNumber = before;
        // setText and setFocus raise signals of their own; the mark stands around them so that
        // they can be told from the user's input, and it must come off again at the end.
        SetUpdatingMark(true);
        ShowUIDError(m_window, false, TUIDRefusal::ValueKept);
        edit->setText(track->ChapterTrackNumber);
        // The UID given back can itself be empty, as for an entry just added, and the field then
        // stays marked as invalid.
        SetFieldState(m_state, field,
                      track->ChapterTrackNumber.isEmpty() ? FieldState::Invalid : FieldState::Valid);
        if (edit->isVisible())
          edit->setFocus();
        SetUpdatingMark(false);
      }
    } else if (m_beforeEdit.Begin(field, stored, *stored); text.isEmpty()) {
      // Emptying the field clears the UID at once instead of bringing back the earlier one: an
      // entry without a UID may stand in the list, it is just not saved.
      track->ChapterTrackNumber.clear();
      SetFieldState(m_state, field, FieldState::Invalid);
      ShowStatus(m_window, m_state.Options.ColorError,
                 QStringLiteral("A track entry without a track UID is not saved."), false);
    } else {
      const TTypedValue uid = JudgeUIDText(text, false);
      if (uid.valid) {
        track->ChapterTrackNumber = uid.value;
        SetFieldState(m_state, field, FieldState::Valid);
      } else {
        // Values stored on the way do not survive a refusal. With 12 before the edit, 123 is
        // stored once it is judged valid; if 123x is then refused, 12 comes back, not 123.
        track->ChapterTrackNumber = m_beforeEdit.Before(field, stored, *stored);
        SetFieldState(m_state, field, FieldState::Invalid);
        ShowStatus(m_window, m_state.Options.ColorError, uid.reason, false);
      }
    }
  } else if (isControl(field, m_ui.LaE_ChapSet_Matroska_ChapterTrackComment)) {
    track->Comment = text;
  }
  // A repaint is enough: no row is added or removed, and without a Reload the current row stays as
  // it is.
  list->viewport()->update();
}

void TMatroska::LoadChapterTracks() {
  if (!CurrentTab() || !CurrentTab()->FocusedChapter)
    return;
  PrepareOpenDialog(m_window, TOpenPurpose::MatroskaFile, MatroskaOptions().LastDir);
  const QStringList files = ExecuteOpenDialog(m_window);
  if (!files.isEmpty())
    AddChapterTracksFromFile(files.first());
}

// Appends entries for the file's tracks to the focused chapter, read by the parser or through
// mkvmerge as qNMatroskaParser says. Both ways only add to the chapter; list, tree and status are
// brought up to date once, after them. A failed read returns before the first entry is added.
void TMatroska::AddChapterTracksFromFile(const QString &fileName) {
  TMatroskaTab *tab = CurrentTab();
  if (!tab || !tab->FocusedChapter || !IsMatroskaFileName(fileName))
    return;
  TChapterAtom *atom = tab->FocusedChapter;
  // This count is also the row of the first new entry: with 2 entries there already, the new ones
  // begin at row 2, which gets the focus below.
  const int before = atom->Tracks.Count();
  TColor color = m_state.Options.ColorOK;
  QString message = GetDlgText(Dlg::AllTracksTheirUidsSuccessfully);
  if (m_state.Options.qNMatroskaParser) {
    TMatroska_Parser reader(fileName, mpTracks);
    if (!reader.SegmentFound || reader.TrackCount() == 0) {
      ShowStatus(m_window, m_state.Options.ColorError,
                 reader.ErrorText.isEmpty() ? GetDlgText(Dlg::MkvmergeNotFoundAnyTracks) : reader.ErrorText,
                 true);
      return;
    }
    for (int i = 0; i < reader.TrackCount(); ++i) {
      const TTrackEntry *entry = reader.GetTrack(i);
      // Matroska's track types 1 (video), 2 (audio) and 17 (subtitles) become the kinds 0, 1 and
      // 2; tracks of other types are left out.
      const int kind = entry->TrackType == 1    ? 0
                       : entry->TrackType == 2  ? 1
                       : entry->TrackType == 17 ? 2
                                                : -1;
      if (kind < 0)
        continue;
      TChapterTrackNumber *track = atom->AddTrack(QString::number(entry->TrackUID));
      track->TrackKind = uint8_t(kind);
      track->Comment = entry->CodecID;
    }
  } else {
    TMTX mtx;
    const bool identified = mtx.IdentifyTracks(fileName);
    // mkvmerge exits with 1 when it only has warnings and with 2 on an error, so a result above 1
    // ends here while 1 goes on to the checks below.
    if (!identified || mtx.ExitCode() > 1) {
      if (mtx.ErrorCode != TMTX::ErrNone)
        ReportMTXError(m_window, mtx);
      else
        ShowErrorText(m_window,
                      mtx.ErrorText.isEmpty() ? GetDlgText(Dlg::MkvmergeNotFoundAnyTracks) : mtx.ErrorText);
      return;
    }
    const QString warning =
        mtx.ErrorText.isEmpty() ? QStringLiteral("mkvmerge reported warnings.") : mtx.ErrorText;
    // Warnings without a single track count as a failure. With tracks, the entries are kept and
    // the warning is added to the closing message.
    if (mtx.ExitCode() == 1 && mtx.Identification.Tracks.empty()) {
      ShowErrorText(m_window, warning);
      return;
    }
    for (const TIdentifyTrack &entry : mtx.Identification.Tracks) {
      TChapterTrackNumber *track = atom->AddTrack(entry.UID);
      // The same kinds chosen by name: subtitles give 2, audio gives 1 and the rest 0. No entry is
      // left out in this branch.
      track->TrackKind = entry.Type == u"subtitles" ? 2 : entry.Type == u"audio" ? 1 : 0;
      track->Comment = entry.Codec;
    }
    if (mtx.ExitCode() == 1) {
      color = m_state.Options.ColorWarning;
      message += QStringLiteral(" -> ") + warning;
    }
  }
  // Nothing was appended, for example because the parser met only other track types, so there is
  // nothing to refresh or focus.
  if (atom->Tracks.Count() == before)
    return;
  TPanelListModel *model = ListModel(TPanelListKind::ChapterTracks);
  // The list may show another chapter than the one that was extended; its rows and the UID field
  // are then left alone.
  if (model->Chapter() == atom) {
    model->Reload();
    if (TNodeTreeView *list = TracksList())
      FocusRow(list, model->index(before, 0));
    SetFieldState(m_state, m_ui.LaE_ChapSet_Matroska_ChapterTrackUID, FieldState::Valid);
  }
  tab->Model->RefreshCells();
  ShowStatus(m_window, color, message, true);
}

// ---------------------------------------------------------------------------------------------
// Processes and commands

void TMatroska::AddChapterProcess() {
  TMatroskaTab *tab = CurrentTab();
  TNodeTreeView *list = ProcessList();
  TPanelListModel *model = ListModel(TPanelListKind::Processes);
  if (!tab || !tab->FocusedChapter || !list || model->Chapter() != tab->FocusedChapter)
    return;
  // "0" matches the first entry of the codec combo, since ProcessCommandCodecTimeChange stores the
  // combo's index as the value.
  tab->FocusedChapter->AddProcess(QStringLiteral("0"), QString());
  model->Reload();
  list->expandAll();
  FocusRow(list, model->IndexOfPath({tab->FocusedChapter->Processes.Count() - 1}));
  FocusEdit(m_ui.LaE_ChapSet_Matroska_ChapterProcessPrivate_Data);
  tab->Model->RefreshCells();
}

void TMatroska::AddChapterProcessCommand() {
  TMatroskaTab *tab = CurrentTab();
  TNodeTreeView *list = ProcessList();
  TPanelListModel *model = ListModel(TPanelListKind::Processes);
  if (!tab || !tab->FocusedChapter || !list || model->Chapter() != tab->FocusedChapter)
    return;
  // Without a current row a process is made first. AddChapterProcess focuses it, so the path must
  // be read after this call to lead to the new process.
  if (!list->currentIndex().isValid())
    AddChapterProcess();
  // path[0] is the process and path[1], if there is one, a command below it. Both kinds of row
  // therefore lead to the same process, and the new command goes to its end.
  const std::vector<int> path = model->PathOf(list->currentIndex());
  TChapterProcess *process = path.empty() ? nullptr : tab->FocusedChapter->GetProcess(path[0]);
  if (!process)
    return;
  process->AddCommand(QStringLiteral("2"), QString());
  model->Reload();
  list->expandAll();
  FocusRow(list, model->IndexOfPath({path[0], process->Commands.Count() - 1}));
  FocusEdit(m_ui.LaE_ChapSet_Matroska_ChapterProcessPrivate_Data);
}

void TMatroska::DeleteChapterProcessCommand() {
  TMatroskaTab *tab = CurrentTab();
  TNodeTreeView *list = ProcessList();
  TPanelListModel *model = ListModel(TPanelListKind::Processes);
  if (!tab || !tab->FocusedChapter || !list || model->Chapter() != tab->FocusedChapter)
    return;
  TChapterAtom *atom = tab->FocusedChapter;
  const std::vector<int> path = model->PathOf(list->currentIndex());
  TChapterProcess *process = path.empty() ? nullptr : atom->GetProcess(path[0]);
  if (!process)
    return;
  // The path to focus after the delete, built while the counts still include the entry. Of 3
  // commands, deleting 0 focuses 0 and deleting 2 focuses 1; an only command hands over to its
  // process. The path stays empty when the last process goes.
  std::vector<int> next;
  if (path.size() == 2) {
    const int count = process->Commands.Count();
    if (!process->Commands.IsValidIndex(path[1]))
      return;
    if (count < 2)
      next = {path[0]};
    else
      next = {path[0], path[1] + 1 < count ? path[1] : path[1] - 1};
    process->DeleteCommand(path[1]);
  } else {
    const int count = atom->Processes.Count();
    if (count >= 2)
      next = {path[0] + 1 < count ? path[0] : path[0] - 1};
    atom->Processes.Delete(path[0]);
    // The chapter tree is refreshed when a process goes, but not for a deleted command.
    tab->Model->RefreshCells();
  }
  model->Reload();
  list->expandAll();
  if (next.empty())
    ProcessesFocusChanged({});
  else
    FocusRow(list, model->IndexOfPath(next));
}

// One combo serves two values: on a command's row its index becomes the command's time, on a
// process's row the codec ID. The index itself is stored, the third entry as "2", so the order of
// the entries carries meaning. An index of -1, no entry chosen, is not stored.
void TMatroska::ProcessCommandCodecTimeChange() {
  TMatroskaTab *tab = CurrentTab();
  TNodeTreeView *list = ProcessList();
  QComboBox *combo = m_ui.CBE_ChapSet_Matroska_ChapterProcessCodecID_Time;
  if (!PanelHandlerAllowed(false) || !tab->FocusedChapter || !list || list->property("Tag").toInt() == 1 ||
      combo->currentIndex() < 0)
    return;
  const std::vector<int> path = ListModel(TPanelListKind::Processes)->PathOf(list->currentIndex());
  TChapterProcess *process = path.empty() ? nullptr : tab->FocusedChapter->GetProcess(path[0]);
  if (!process)
    return;
  const QString value = QString::number(combo->currentIndex());
  if (path.size() == 2) {
    if (TChapterProcessCommand *command = process->GetCommand(path[1]))
      command->ChapterProcessTime = value;
  } else {
    process->ChapterProcessCodecID = value;
  }
  list->viewport()->update();
}

// Serves the data and comment edits for the current row, a process or one of its commands. It
// works like ChapterTrackUIDCommentChange, with hex data in place of the UID, but an empty text
// has no branch of its own here: JudgeHexData decides on it.
void TMatroska::ProcessCommandDataChange(QObject *field, bool leaving) {
  TMatroskaTab *tab = CurrentTab();
  TNodeTreeView *list = ProcessList();
  if (!PanelHandlerAllowed(false) || !tab->FocusedChapter || !list || list->property("Tag").toInt() == 1)
    return;
  const std::vector<int> path = ListModel(TPanelListKind::Processes)->PathOf(list->currentIndex());
  TChapterProcess *process = path.empty() ? nullptr : tab->FocusedChapter->GetProcess(path[0]);
  // A path of two parts has to lead to a command. If it does not, the method returns below, as the
  // text would otherwise end up in the process.
  TChapterProcessCommand *command = path.size() == 2 && process ? process->GetCommand(path[1]) : nullptr;
  QLineEdit *edit = lineEditOf(field);
  if (!process || !edit || (path.size() == 2 && !command))
    return;
  const QString text = edit->text();
  if (isControl(field, m_ui.LaE_ChapSet_Matroska_ChapterProcessPrivate_Data)) {
    QString &data = command ? command->ChapterProcessData : process->ChapterProcessPrivate;
    const TTypedValue hex = JudgeHexData(text);
    if (leaving) {
      const QString before = m_beforeEdit.Before(field, &data, data);
      m_beforeEdit.End(field);
      if (!hex.valid) {
        // The data from before the edit comes back; the refused text is never stored.
        data = before;
        ShowHexError(m_window, true);
        // setText raises the change signal again. Tag 1 makes this handler and
        // ProcessCommandCodecTimeChange return at once, so the restored data is not taken for a
        // new edit; it must go back to 0, or later edits would be ignored too.
        list->setProperty("Tag", 1);
        edit->setText(data);
        list->setProperty("Tag", 0);
        SetFieldState(m_state, field, FieldState::Valid);
        if (edit->isVisible())
          edit->setFocus();
      }
    } else if (m_beforeEdit.Begin(field, &data, data); hex.valid) {
      data = hex.value;
      SetFieldState(m_state, field, FieldState::Valid);
    } else {
      // The stored data falls back to its state before the edit, while the field keeps the refused
      // text so that typing can go on.
      data = m_beforeEdit.Before(field, &data, data);
      SetFieldState(m_state, field, FieldState::Invalid);
      ShowStatus(m_window, m_state.Options.ColorError, hex.reason, false);
    }
  } else if (isControl(field, m_ui.LaE_ChapSet_Matroska_ChapterProcessCommandComment)) {
    (command ? command->Comment : process->Comment) = text;
  }
  list->viewport()->update();
}

void TMatroska::InsertGotoAndPlayCommand() {
  QLineEdit *data = m_ui.LaE_ChapSet_Matroska_ChapterProcessPrivate_Data->edit();
  if (!m_ui.SpB_ChapSet_Matroska_Commands->isEnabled())
    return;
  const QString text = data->text();
  // Digits only: a sign or blanks make it no chapter UID.
  bool digits = !text.isEmpty();
  for (const QChar c : text) digits = digits && c >= u'0' && c <= u'9';
  bool ok = false;
  // `ok` stays false for text that is not all digits, which is never converted, and for numbers
  // beyond 64 bits such as 18446744073709551616. Zero converts well and so needs its own test.
  const qulonglong uid = digits ? text.toULongLong(&ok) : 0;
  if (!ok || uid == 0) {
    // Said, not swallowed: the field keeps what was typed.
    ShowStatus(m_window, m_state.Options.ColorError,
               GetDlgText(Dlg::InvalidUid) + QStringLiteral(": ") + GetDlgText(Dlg::UidRange), true);
    return;
  }
  // The command data takes the place of the UID in the same field. Only the field is written here,
  // not the process or command behind it.
  data->setText(GotoAndPlayCommandData(text));
  ShowStatus(m_window, m_state.Options.ColorOK,
             QStringLiteral("GotoAndPlay command was successfully inserted."), true);
}

}  // namespace quillon
