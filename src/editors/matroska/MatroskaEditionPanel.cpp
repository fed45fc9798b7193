// The edition panel of the Matroska editor: the focused edition's flags, UID, playing time,
// comment and displays, and the two clean-up buttons (end times, chapters with identical
// times). Also the display name and language steps that the chapter panel shares.
#include "editors/matroska/MatroskaEditor.h"

#include "editors/matroska/MatroskaOptions.h"
#include "editors/matroska/PanelControls.h"
#include "editors/matroska/PanelValues.h"
#include "headless/import/ChapterFormats.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/TextFiles.h"
#include "model/chapters/DuplicateTimeRemover.h"
#include "model/chapters/SimpleChapters.h"
#include "model/disc/BlurayPlaylist.h"
#include "model/matroska/MatroskaReader.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/time/DiscClocks.h"
#include "model/time/TimeTexts.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/stores/Favorites.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>

namespace quillon {

using namespace panel;

namespace {

constexpr int kFavoritesChapterName = 3;
constexpr int kFavoritesEditionName = 4;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Guards

bool TMatroska::PanelHandlerAllowed(bool needsNoUpdatingMark) const {
  // Handlers call this before they use CurrentTab(), so a true result also means that the tab
  // pointer they fetched is not null. While PanelFilling is set, every change signal counts as
  // filling and not as an edit.
  if (PanelFilling || !CurrentTab())
    return false;
  // A settings page that is not shown inside the window takes no edits. Without a window this test
  // is skipped.
  if (m_window && !m_page.PgC_ChapSettings->isVisibleTo(m_window))
    return false;
  // Callers that write into their own fields pass true, so the signals raised by that writing are
  // dropped while the mark is set.
  return !needsNoUpdatingMark || !UpdatingMark();
}

// The mark lives in the page's "Tag" property as 1 or 0. It is a plain switch and not a counter:
// one call with false clears it, however often it was set.
void TMatroska::SetUpdatingMark(bool on) {
  m_page.PgC_ChapSettings->setProperty("Tag", on ? 1 : 0);
}

// A property that has not been set yet reads as 0, so a fresh page counts as not updating.
bool TMatroska::UpdatingMark() const {
  return m_page.PgC_ChapSettings->property("Tag").toInt() != 0;
}

// ---------------------------------------------------------------------------------------------
// Filling

void TMatroska::FillEditionFields(TMatroskaTab &tab) {
  // A reason shown for a refused value of the element shown before no longer applies.
  if (m_state.Run.StatusColor == m_state.Options.ColorError)
    ShowStatus(m_window, clBtnFace, QString(), false);
  const TEditionEntry *edition = tab.FocusedEdition;
  // The fields show the element's values as they stand: no edit is going on in them.
  m_beforeEdit.Clear();
  // With no focused edition the fields keep their old contents; the status line and the remembered
  // edit have already been reset by then.
  if (!edition)
    return;
  // EditionFlagsChange ignores a toggled signal from these boxes only while PanelFilling is set,
  // and this method does not set it itself.
  m_ui.ChB_qN_XML_Edition_default->setChecked(edition->EditionFlagDefault);
  m_ui.ChB_qN_XML_Edition_hidden->setChecked(edition->EditionFlagHidden);
  m_ui.ChB_qN_XML_Edition_ordered->setChecked(edition->EditionFlagOrdered);
  // This is the baseline for the UID field: EditionFieldsChange compares the text with it on
  // leaving and goes back to it when a typed UID is refused.
  m_editionUIDShown = edition->EditionUID;
  // The pairs hold copies of the texts, so whatever writing one field sets off cannot change a
  // text still waiting to be shown.
  for (const auto &[field, text] : {std::pair{m_ui.LaE_qN_XML_Edition_UID.get(), edition->EditionUID},
                                    std::pair{m_ui.LaE_qN_XML_Edition_Duration.get(), edition->DurationText},
                                    std::pair{m_ui.LaE_qN_XML_Edition_Comment.get(), edition->Comment}}) {
    SetEditText(field, text);
    SetFieldState(m_state, field, FieldState::Valid);
  }
  // The button's present state is part of the condition, so this line can switch it off but not
  // on. It goes off when the window offers no panel host for the favourites.
  TSpeedButton *favorites = m_ui.SpB_qN_XML_EditionDisplay_NameFavs;
  favorites->setEnabled(favorites->isEnabled() && HostOf<TAuxiliaryPanelsHost>(Window()) != nullptr);
}

// ---------------------------------------------------------------------------------------------
// Flags and fields

void TMatroska::EditionFlagsChange(QObject *box) {
  // The tab may be null here; PanelHandlerAllowed rejects that case before the pointer is used.
  TMatroskaTab *tab = CurrentTab();
  if (!PanelHandlerAllowed(false) || !tab->FocusedEdition)
    return;
  auto *check = qobject_cast<QCheckBox *>(box);
  const int index = tab->Chapters->Editions.IndexOf(tab->FocusedEdition);
  if (!check || index < 0)
    return;
  // Default and ordered are set through the chapter set by index because they can touch more than
  // this one flag: other editions' default flags, or the end times. Hidden concerns this edition
  // alone and is written directly.
  if (isControl(box, m_ui.ChB_qN_XML_Edition_default))
    tab->Chapters->SetEditionDefault(index, check->isChecked());
  else if (isControl(box, m_ui.ChB_qN_XML_Edition_ordered))
    tab->Chapters->SetEditionOrdered(index, check->isChecked());
  else if (isControl(box, m_ui.ChB_qN_XML_Edition_hidden))
    tab->FocusedEdition->EditionFlagHidden = check->isChecked();
  // The Flags cells (of every edition with "DefaultEdition_Only1") and, after ordering, the
  // End time cells are read from the set again.
  tab->Model->RefreshCells();
}

// Runs in two modes. While typing, a sound value is stored at once, and a refused one marks the
// field invalid and puts the earlier value back into the edition, leaving the text alone. On
// leaving, a refused text is replaced in the field as well. The comment takes any text in both
// modes.
void TMatroska::EditionFieldsChange(QObject *field, bool leaving) {
  TMatroskaTab *tab = CurrentTab();
  if (!PanelHandlerAllowed(true) || !tab->FocusedEdition)
    return;
  TEditionEntry *edition = tab->FocusedEdition;
  QLineEdit *edit = lineEditOf(field);
  if (!edit)
    return;
  const QString text = edit->text();
  if (isControl(field, m_ui.LaE_qN_XML_Edition_UID)) {
    if (leaving) {
      // Leaving starts from the UID the edition had before the typing; an unchanged text is
      // no new choice and is not judged again.
      edition->EditionUID = m_editionUIDShown;
      // Setting the field's text below can raise its change signal. The mark makes such a nested
      // call return at the guard, so the replacement is not judged as typing. It has to be cleared
      // again at the end of the branch.
      SetUpdatingMark(true);
      const TTypedValue uid =
          text == m_editionUIDShown
              ? TTypedValue::Valid(text)
              : JudgeUniqueUID(text, true, TUIDScope::Editions(*tab->Chapters), edition->EditionUID);
      if (!uid.valid) {
        // Tags and links that point at the stored UID keep matching: a refused text puts it
        // back; only an edition without a sound UID of its own gets a new one.
        const QString back =
            RefusedUIDReplacement(edition->EditionUID, true, TUIDScope::Editions(*tab->Chapters));
        ShowUIDError(m_window, IsUIDSet(text),
                     back == edition->EditionUID ? TUIDRefusal::ValueKept : TUIDRefusal::NewUID);
        // The replacement goes into the field before the text is read back below, so that the
        // stored UID, the visible text and the baseline end up the same.
        edit->setText(back);
        AutoFocusControl(edit);
      }
      edition->EditionUID = edit->text();
      // From here on the accepted or replaced UID is the baseline for the next edit.
      m_editionUIDShown = edition->EditionUID;
      SetFieldState(m_state, field, FieldState::Valid);
      SetUpdatingMark(false);
    } else {
      const TTypedValue uid =
          JudgeUniqueUID(text, true, TUIDScope::Editions(*tab->Chapters), edition->EditionUID);
      if (uid.valid) {
        // The baseline stays as it was while typing goes on. With a stored UID of 100, an accepted
        // 1005 makes EditionUID 1005 and leaves m_editionUIDShown at 100; if the next keystroke is
        // refused, EditionUID goes back to 100, not to 1005.
        edition->EditionUID = uid.value;
        SetFieldState(m_state, field, FieldState::Valid);
      } else {
        // Tags and links keep pointing at the UID from before the edit while the text is refused.
        edition->EditionUID = m_editionUIDShown;
        SetFieldState(m_state, field, FieldState::Invalid);
        ShowStatus(m_window, m_state.Options.ColorError, uid.reason, false);
      }
    }
  } else if (isControl(field, m_ui.LaE_qN_XML_Edition_Duration)) {
    const QString *stored = &edition->DurationText;
    if (leaving) {
      // A refused text gives back the playing time from before the edit, not one typed on the way.
      const QString before = m_beforeEdit.Before(field, stored, *stored);
      // The earlier value is fetched first, because End closes the remembered edit of this field.
      m_beforeEdit.End(field);
      SetUpdatingMark(true);
      // The state left by the last typing call decides here; the text is not judged a second time
      // on leaving.
      if (FieldStateOf(field) == FieldState::Invalid) {
        ShowTimeFormatError(m_window);
        edition->SetDurationText(before);
        edit->setText(before);
        SetFieldState(m_state, field, FieldState::Valid);
        // The hint about the last valid time appears only if there was one. Going back to an empty
        // or zero playing time shows the format error alone.
        if (edition->DurationNs > 0)
          ShowStatus(m_window, m_state.Options.ColorHelp, GetDlgText(Dlg::LastValidEditionPlayingTime), true);
      }
      SetUpdatingMark(false);
    } else {
      // This has to come before the stored text is changed below, otherwise the value from before
      // the edit would be lost.
      m_beforeEdit.Begin(field, stored, *stored);
      // An empty text is valid and clears the playing time, so it bypasses the time check.
      const TTypedValue time = text.isEmpty() ? TTypedValue::Valid(text) : JudgeTimeText(text);
      if (!time.valid) {
        // The edition gets its earlier playing time back while the field keeps the refused text,
        // so the user can go on correcting it.
        edition->SetDurationText(m_beforeEdit.Before(field, stored, *stored));
        SetFieldState(m_state, field, FieldState::Invalid);
        ShowStatus(m_window, m_state.Options.ColorError, time.reason, false);
      } else {
        // A text that gives the time exactly is stored as typed. For any other valid text the
        // judged nanoseconds are stored, and the field is not rewritten in the middle of typing.
        if (text.isEmpty() || time.exact)
          edition->SetDurationText(text);
        else
          edition->SetDurationNs(time.ns);
        SetFieldState(m_state, field, FieldState::Valid);
      }
    }
  } else if (isControl(field, m_ui.LaE_qN_XML_Edition_Comment)) {
    edition->Comment = text;
  }
  tab->Model->RefreshCells();
}

// ---------------------------------------------------------------------------------------------
// Edition displays

void TMatroska::AddEditionDisplay() {
  TMatroskaTab *tab = CurrentTab();
  TNodeTreeView *list = EditionDisplaysList();
  TPanelListModel *model = ListModel(TPanelListKind::EditionDisplays);
  // The list must be showing the focused edition. If its model still holds another one, the reload
  // and the row computed below would belong to the wrong edition.
  if (!tab || !tab->FocusedEdition || !list || model->Edition() != tab->FocusedEdition)
    return;
  TEditionEntry *edition = tab->FocusedEdition;
  const QString language = InterfaceLanguage().isEmpty() ? QStringLiteral("en") : InterfaceLanguage();
  edition->AddDisplay(QStringLiteral("%1 %2").arg(GetCmpText(Cmp::EditionEntry), edition->NumberText),
                      language);
  model->Reload();
  // The tree's cells depend on the first display only, so a second or later one needs no refresh.
  // Deleting and renaming follow the same rule with row 0.
  if (edition->Displays.Count() == 1)
    tab->Model->RefreshCells();
  // The new display is the last one, and its row exists in the model only after the reload.
  const QModelIndex row = model->index(edition->Displays.Count() - 1, 0);
  list->selectionModel()->setCurrentIndex(row,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  list->scrollTo(row);
  QLineEdit *name = m_ui.Edt_qN_XML_EditionDisplay_Name;
  if (name->isEnabled() && name->isVisible())
    name->setFocus();
  // With the whole default name selected, the first typed character replaces it.
  name->selectAll();
}

void TMatroska::DeleteEditionDisplay() {
  TMatroskaTab *tab = CurrentTab();
  TNodeTreeView *list = EditionDisplaysList();
  TPanelListModel *model = ListModel(TPanelListKind::EditionDisplays);
  if (!tab || !tab->FocusedEdition || !list || model->Edition() != tab->FocusedEdition)
    return;
  // Without a current row this is -1, which the index check below turns away.
  const int row = list->currentIndex().isValid() ? list->currentIndex().row() : -1;
  TEditionEntry *edition = tab->FocusedEdition;
  if (!edition->Displays.IsValidIndex(row))
    return;
  // The count is taken before the delete. With 3 displays, deleting row 1 gives next 1, the former
  // row 2; deleting row 2 gives next 1, the row before it; deleting the only display gives -1.
  const int count = edition->Displays.Count();
  // The next row to focus: the next sibling, else the previous one (indexes after the delete).
  const int next = count < 2 ? -1 : (row + 1 < count ? row : row - 1);
  edition->DeleteDisplay(row);
  model->Reload();
  // With no row left there is nothing to select, so the focus handler is called directly with an
  // invalid index to bring the fields up to date.
  if (next < 0)
    EditionDisplaysFocusChanged({});
  else
    list->selectionModel()->setCurrentIndex(model->index(next, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  if (row == 0)
    tab->Model->RefreshCells();
}

void TMatroska::EditionDisplayNameChange() {
  TMatroskaTab *tab = CurrentTab();
  TNodeTreeView *list = EditionDisplaysList();
  // A nonzero "Tag" on the list also blocks the handler, so that a name written into the field by
  // the program is not stored as an edit.
  if (!PanelHandlerAllowed(false) || !tab->FocusedEdition || !list || list->property("Tag").toInt() != 0)
    return;
  const int row = list->currentIndex().isValid() ? list->currentIndex().row() : -1;
  TEditionDisplay *display = tab->FocusedEdition->GetDisplay(row);
  QLineEdit *name = m_ui.Edt_qN_XML_EditionDisplay_Name;
  if (!display)
    return;
  display->EditionString = name->text();
  if (row == 0)
    tab->Model->RefreshCells();
  // The model is not reloaded for a changed name; repainting is enough, and the current row stays
  // where it is.
  list->viewport()->update();
}

void TMatroska::EditionDisplayNameFavorites() {
  PickNameFavorite(false);
}

void TMatroska::EditionDisplayLanguageClick(int button) {
  ShowDisplayLanguageDialog(false, button);
}

// With apply set, the selected tag is toggled at once. Without it, the toggle happens only if the
// mouse is on the check area of the box.
void TMatroska::EditionDisplayLanguageChange(bool apply) {
  ToggleDisplayLanguage(false, apply);
}

// ---- Shared by the edition's and the chapter's displays

namespace {

// The pointers are borrowed and meant for use within one call. A null tags pointer means that no
// display is focused, so callers test it before anything else; the other members are filled in
// even then.
struct TDisplayControls {
  TNodeTreeView *list = nullptr;
  QLineEdit *name = nullptr;
  QComboBox *languages = nullptr;
  QStringList *tags = nullptr;  // the focused display's IETF tags
  QString *shown = nullptr;     // the tags last marked in the box
};

}  // namespace

// The two strings come in by reference because this is a free function and they are fields of the
// editor; the chapter flag decides which one the result points to.
static TDisplayControls DisplayControls(TMatroska &editor, bool chapter, QString &editionShown,
                                        QString &namesShown) {
  TDisplayControls c;
  TMatroskaTab *tab = editor.CurrentTab();
  c.list = chapter ? editor.ChapterNamesList() : editor.EditionDisplaysList();
  const TMatroskaSheet &ui = editor.Sheet();
  c.name = chapter ? ui.Edt_ChapSet_Matroska_ChapterNamesName : ui.Edt_qN_XML_EditionDisplay_Name;
  c.languages =
      chapter ? ui.CBE_ChapSet_Matroska_ChapterNamesLangIETF : ui.CBE_qN_XML_EditionDisplay_LangIETF;
  c.shown = chapter ? &namesShown : &editionShown;
  // Returning early leaves tags null, which tells the callers that there is no display to work on.
  if (!tab || !c.list || !c.list->currentIndex().isValid())
    return c;
  const int row = c.list->currentIndex().row();
  // The flag must match the kind of the focused element. Asking for chapter displays without a
  // focused chapter leaves tags null, even if an edition is focused.
  if (chapter && tab->FocusedChapter) {
    if (TChapterDisplay *display = tab->FocusedChapter->GetDisplay(row))
      c.tags = &display->LanguagesIETF;
  } else if (!chapter && tab->FocusedEdition) {
    if (TEditionDisplay *display = tab->FocusedEdition->GetDisplay(row))
      c.tags = &display->LanguagesIETF;
  }
  return c;
}

void TMatroska::PickNameFavorite(bool chapter) {
  TDisplayControls c = DisplayControls(*this, chapter, m_editionLanguagesShown, m_namesLanguagesShown);
  TAuxiliaryPanelsHost *panels = HostOf<TAuxiliaryPanelsHost>(Window());
  if (!c.tags || !panels || !Favorites)
    return;
  if (!panels->ShowFavorites(chapter ? kFavoritesChapterName : kFavoritesEditionName))
    return;
  const QString picked = Favorites->ChosenText();
  if (picked.isEmpty())
    return;
  // A favourite with languages replaces the display's whole tag list and is not merged into it.
  // One without languages leaves the tags alone. The marks in the box and the remembered text must
  // follow the new list.
  if (!Favorites->ChosenLanguages().isEmpty()) {
    *c.tags = Favorites->ChosenLanguages();
    MarkDisplayLanguages(c.languages, *c.tags);
    *c.shown = LanguagesCommaText(*c.tags);
    c.list->viewport()->update();
  }
  // Appending adds no separator: "Part" and a picked "One" give "PartOne".
  c.name->setText(Favorites->Append() ? c.name->text() + picked : picked);
  c.name->setFocus();
}

// Adds the selected tag to the focused display or takes it off if it is there already. The
// favourites do not pass through here, but the language dialog does, with apply set.
void TMatroska::ToggleDisplayLanguage(bool chapter, bool apply) {
  if (!PanelHandlerAllowed(false))
    return;
  TDisplayControls c = DisplayControls(*this, chapter, m_editionLanguagesShown, m_namesLanguagesShown);
  if (!c.tags || (!apply && !IsMouseOnCheckArea(c.languages)))
    return;
  const QString tag = LanguageTagAt(c.languages, c.languages->currentIndex());
  if (tag.isEmpty())
    return;
  bool used = false;
  for (const QString &t : *c.tags) used = used || t.compare(tag, Qt::CaseInsensitive) == 0;
  // Tags are compared without regard to case, and all matches go: toggling "en" on en, EN, de
  // leaves de. The loop runs backwards so that a removal does not shift entries still to be
  // checked.
  if (used) {
    for (qsizetype i = c.tags->size() - 1; i >= 0; --i) {
      if (c.tags->at(i).compare(tag, Qt::CaseInsensitive) == 0)
        c.tags->removeAt(i);
    }
  } else {
    // A new tag goes to the end, so the order of the existing ones is kept.
    c.tags->append(tag);
  }
  MarkDisplayLanguages(c.languages, *c.tags);
  // The toggled tag is selected again after the marking, so the box still stands on the entry the
  // user worked with.
  SelectLanguageTag(c.languages, tag);
  *c.shown = LanguagesCommaText(*c.tags);
  if (!apply)
    c.languages->showPopup();  // several languages can be ticked in a row
  c.list->viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Clean-up buttons

void TMatroska::DeleteChapterEndTimes(bool allEditions) {
  TMatroskaTab *tab = CurrentTab();
  if (!tab)
    return;
  // Ordered editions need end times, so the work is done by making the editions unordered, either
  // all of them or just the one in focus.
  if (allEditions) {
    if (tab->Chapters->Count() == 0)
      return;
    tab->Chapters->MakeEditionsUnordered();
  } else {
    // The first element of the path is the edition's index, so a focused chapter at any depth
    // leads to the edition that contains it.
    const ChapterPath path = tab->FocusedPath();
    TEditionEntry *edition = path.empty() ? nullptr : tab->Chapters->GetEdition(path[0]);
    if (!edition)
      return;
    edition->MakeUnordered();
  }
  RefreshPanels(tab);
  tab->Model->RefreshCells();
  if (tab->Tree && tab->Tree->isVisible())
    tab->Tree->setFocus();
}

void TMatroska::DeleteChaptersByDuplicateTimes(bool allEditions, bool allTabs) {
  TMatroskaTab *current = CurrentTab();
  if (!current)
    return;
  std::vector<TMatroskaTab *> tabs;
  if (allTabs)
    for (const auto &tab : MatroskaTabs) tabs.push_back(tab.get());
  else
    tabs.push_back(current);
  const TDelChapsByDuplicateTimes remover;
  bool changed = false;
  for (TMatroskaTab *tab : tabs) {
    if (tab->Chapters->Count() == 0)
      continue;
    // The path is read before the clean-up, because refilling the tree below loses the focus.
    const ChapterPath path = tab->FocusedPath();
    // Without a focused node a tab takes part only when every edition is cleaned.
    if (path.empty() && !allEditions)
      continue;
    // Without a focused node the index falls back to 0. That happens only when all editions are
    // cleaned, and it then serves just to choose the focus afterwards.
    const int edition = path.empty() ? 0 : path[0];
    // An index of -1 stands for all editions. If nothing was removed, the tab's tree and focus are
    // left untouched.
    if (!remover.RunOnChapters(tab->Chapters.get(), allEditions ? -1 : edition))
      continue;
    changed = true;
    // The clipboard may refer to elements of this tab that have just been removed, so it is
    // emptied before the tree is rebuilt.
    if (ElementClipboard.Tab == tab)
      ElementClipboard = {};
    tab->FillTree(false);
    // The focus goes to the edition itself, as the chapter focused before may be gone. The index
    // is held to the last edition: 2 with two editions left becomes 1.
    tab->FocusPath({std::min(edition, tab->Chapters->Count() - 1)});
  }
  if (!changed)
    return;
  ElementClipboard = {};
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::ChaptersIdenticalTimesSuccessfully), true);
}

}  // namespace quillon

// ---------------------------------------------------------------------------------------------
// Playing time from a file

namespace quillon {

namespace {

// The playing time of a duration source: 0 read; 1 failed (own Matroska reader); mkvmerge's
// exit status; 101 mkvmerge missing; 200 another source failed.
struct TDurationProbe {
  int64_t Duration = 0;
  int Status = 0;
  QString ErrorText;
};

bool IsDurationSource(const QString &fileName) {
  return CheckExtension(FileExtensionOf(fileName), fegDurationSources);
}

// `ownReader`: the program's own Matroska reader reads the duration, else mkvmerge does.
TDurationProbe ProbeDuration(const QString &fileName, bool ownReader) {
  TDurationProbe result;
  const QString ext = QFileInfo(fileName).suffix().toLower();
  if (ext == u"mkv" || ext == u"mks" || ext == u"mka" || ext == u"mk3d") {
    if (ownReader) {
      TMatroska_Parser reader(fileName, mpDuration);
      // Failure is assumed first; the last branch below replaces the whole result, status
      // included, once a positive duration has been read.
      result.Status = 1;
      if (!reader.SegmentFound)
        result.ErrorText = reader.ErrorText.isEmpty() ? GetDlgText(Dlg::InternalMatroskaParserNotDetermine)
                                                      : reader.ErrorText;
      else if (!reader.InfoFound)
        result.ErrorText = GetDlgText(Dlg::MatroskaFileContainsNoInfo);
      else if (reader.Duration <= 0)
        result.ErrorText = GetDlgText(Dlg::InternalMatroskaParserNotDetermine);
      else
        result = {reader.Duration, 0, {}};
      return result;
    }
    TMTX mtx;
    const bool identified = mtx.IdentifyDuration(fileName);
    // A missing mkvmerge is reported before the exit code is looked at, because the caller answers
    // 101 by opening the settings and not with an error message.
    if (mtx.ErrorCode == TMTX::ErrMKVmergeMissing)
      return {0, 101, mtx.ErrorText};
    result.Duration = identified ? mtx.Identification.Duration : 0;
    // A negative exit code becomes 1.
    result.Status = mtx.ExitCode() >= 0 ? mtx.ExitCode() : 1;
    // Exit code 0 without an identification also becomes 1, so status 0 is left for files that
    // were identified. An identified file with exit code 1 keeps its duration, which the caller
    // treats as a success with a warning.
    if (!identified && result.Status == 0)
      result.Status = 1;
    result.ErrorText = mtx.ErrorText;
    return result;
  }
  TLoadSystem loader;
  TSimpleChaps list;
  list.FileName = fileName;
  list.FileExt = u'.' + ext;
  // The nonzero start value stands for failure, so an extension without a branch below or a text
  // that cannot be read ends as status 200.
  int code = 3;
  if (ext == u"xspf") {
    code = loader.LoadXspfPlaylist(list, true);
  } else if (ext == u"mpls") {
    TmplsParser playlist(fileName);
    if (playlist.ParsePlayItems()) {
      // The playlist counts in ticks of 45 kHz, so 90000 ticks are 2 seconds, or 2000000000 ns.
      list.DurationNs = Ticks45kToNs(playlist.TotalTicks);
      code = 0;
    } else {
      list.ErrorText = playlist.ErrorText;
    }
  } else if (ext == u"m3u8" || ext == u"m3u") {
    code = loader.LoadM3uPlaylist(list, true);
  } else if (ext == u"dgi") {
    list.Text = ReadTextFile(fileName, list.ErrorText);
    // The loader works on list.Text, so it runs only if reading the file reported no error; that
    // error text is then passed on.
    if (list.ErrorText.isEmpty())
      code = loader.LoadDGIndexNVFile(list, true);
  } else if (ext == u"chapters") {
    code = loader.LoadChapterInfoXml(list, true);
  }
  // A source that loads but gives a duration of zero counts as failed too.
  if (code == 0 && list.DurationNs > 0)
    return {list.DurationNs, 0, {}};
  return {0, 200, list.ErrorText};
}

}  // namespace

void TMatroska::EditionDurationFromFile() {
  if (!CurrentTab() || !CurrentTab()->FocusedEdition)
    return;
  ShowStatus(m_window, clBtnFace, QString(), false);
  PrepareOpenDialog(m_window, TOpenPurpose::PlayingTimeSource, MatroskaOptions().LastDir);
  // A cancelled dialog returns an empty list and changes nothing but the cleared status line.
  const QStringList files = ExecuteOpenDialog(m_window);
  if (!files.isEmpty())
    SetEditionDurationFromFile(files.first());
}

void TMatroska::SetEditionDurationFromFile(const QString &fileName) {
  TMatroskaTab *tab = CurrentTab();
  TLabeledEdit *field = m_ui.LaE_qN_XML_Edition_Duration;
  if (!tab || !tab->FocusedEdition || !IsDurationSource(fileName))
    return;
  const TDurationProbe probe = ProbeDuration(fileName, m_state.Options.qNMatroskaParser);
  // The order of these checks matters: the special cases return first, so that the general success
  // and error paths below do not have to tell them apart.
  if (!m_state.Options.qNMatroskaParser && probe.Status == 101) {
    OpenSettingsSheet(m_window, TSettingsTarget::OutsidePrograms);
    return;
  }
  // This covers mkvmerge runs with status 0 or 1 that gave no time. Status 1 with a duration
  // passes on to the warning below, and 2 or higher to the general error.
  if (!m_state.Options.qNMatroskaParser && probe.Duration == 0 && probe.Status < 2) {
    ShowStatus(m_window, m_state.Options.ColorError, GetDlgText(Dlg::MkvmergeNotDetermineDuration), true);
    return;
  }
  if (m_state.Options.qNMatroskaParser && probe.Status == 1) {
    ShowErrorText(m_window, probe.ErrorText);
    return;
  }
  // Status 1 can reach this point only from mkvmerge, since the own reader's failures have already
  // returned.
  if (probe.Status == 0 || (probe.Status == 1 && probe.Duration > 0)) {
    SetEditText(field, NsToTime(TimeFormat::Nanos, probe.Duration));
    if (probe.Status == 0)
      ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::PlayingTimeSuccessfullyDetermined), true);
    else
      ShowStatus(
          this, m_state.Options.ColorWarning,
          GetDlgText(Dlg::PlayingTimeSuccessfullyDetermined) + QStringLiteral(" -> ") + probe.ErrorText,
          true);
    return;
  }
  // A source that could not be read (or mkvmerge failing) is said, not swallowed.
  QString text =
      QStringLiteral("The playing time of \"%1\" could not be read.").arg(QFileInfo(fileName).fileName());
  if (!probe.ErrorText.isEmpty())
    text += u' ' + probe.ErrorText;
  ShowStatus(m_window, m_state.Options.ColorError, text, true);
}

}  // namespace quillon
