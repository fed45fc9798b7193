/*
 * Runs one panel of the window in two modes: it writes new editions into a Matroska file, or
 * splits a file that already has several. Start builds the model in m_model, the two trees show
 * it, the edit routines change it, and CreateClick passes the result to an mkvpropedit write or a
 * worker thread; Reset drops it again. FocusedEdition, FocusedPart and the sources of the trees
 * point into the model, so Reset clears them before it frees the model. Updating is set while the
 * page changes its own controls, so that their handlers do not take the change for typed input.
 */
#include "mkvtools/multimkv/MultiMKVPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTreeView>

#include "headless/texts/TextCatalogue.h"
#include "mkvtools/MatroskaToolsPage.h"
#include "mkvtools/multimkv/MultiMKVTrees.h"
#include "model/base/FileHelpers.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/time/TimeTexts.h"
#include "services/editors/typing/TypedTimes.h"
#include "services/mkvtools/multimkv/MultiMKV.h"
#include "services/mkvtools/multimkv/MultiMKVWorker.h"
#include "services/mkvtools/multimkv/MultiMkvSettings.h"
#include "shell/app/ChapterSetHost.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/DialogService.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/app/RoutineTrace.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/app/TagSetHost.h"
#include "shell/app/WorkFileQuestions.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/stores/Favorites.h"
#include "shell/texts/Recaption.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageHelp.h"
#include "shell/window/PageNavigation.h"
#include "shell/window/WindowImages.h"

namespace quillon {

namespace {

// The page object; it belongs to the main window once bound, to this holder before.
// The favourites category of edition names.
constexpr int kFavoritesEditionName = 4;

// Mouse releases of the editions tree: the right button toggles an edition in split mode.
class EditionsMouseFilter : public QObject {
public:
  // The filter is a child of the tree, so it lives as long as the tree it points to.
  EditionsMouseFilter(QTreeView *tree, std::function<void(const QModelIndex &)> rightClick)
      : QObject(tree), m_tree(tree), m_rightClick(std::move(rightClick)) {}

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto *mouse = static_cast<QMouseEvent *>(event);
      // The event's position counts from the widget the filter is installed on. That has to be the
      // viewport, as connectControls does it, because indexAt expects viewport coordinates. A
      // release beside the rows gives an invalid index, which the callback must sort out.
      if (mouse->button() == Qt::RightButton)
        m_rightClick(m_tree->indexAt(mouse->position().toPoint()));
    }
    // The event is passed on, so the tree still handles the release in its own way.
    return false;
  }

private:
  QTreeView *m_tree;
  std::function<void(const QModelIndex &)> m_rightClick;
};

// Calls back when the watched edit loses the focus to another control of the window.
class FocusOutFilter : public QObject {
public:
  FocusOutFilter(QObject *parent, std::function<void()> left) : QObject(parent), m_left(std::move(left)) {}

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
      // Switching to another window or opening a popup menu takes the focus too, but the user
      // comes back to the same half-typed text. Counting these as leaving would let leaveEndTime
      // replace that text in the meantime.
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        m_left();
    }
    return false;
  }

private:
  std::function<void()> m_left;
};

// Whether the MKVToolNix program the page is about to run is there; when not, the user is told
// which one is missing, as for any failure of it.
bool programFound(const QObject *owner, bool exists, int missingCode) {
  if (exists)
    return true;
  TMTX missing;
  missing.ErrorCode = missingCode;
  ReportMTXError(owner, missing);
  return false;
}

}  // namespace

// ---- Life ---------------------------------------------------------------------------------------

TMT_MultiMKV::TMT_MultiMKV(TFrm_uvo *window, const TWindowOptions &options)
    : TMkToolsTool(aeMTMultiMKV, MkToolsMultiMKVPartKey, window, options) {
  SetUpAfterSettingsKeys(this, &TMT_MultiMKV::InitGUI, QStringLiteral("Matroska_MultiMKV"),
                         QStringLiteral("multi-file page"));
  // The destructor takes the object off this list again; the two calls must stay paired.
  AddRecaptioned(this);
}

TMT_MultiMKV::~TMT_MultiMKV() {
  RemoveRecaptioned(this);
  if (m_worker) {
    // The slots are cut off before the delete, so that the ending job cannot call into a page that
    // is being taken apart.
    m_worker->disconnect(this);
    delete m_worker.data();  // stops the job and waits for the thread's end
  }
  forgetRoles();
  // Both tree models are children of this object. Qt deletes children in the QObject destructor,
  // after the members and with them m_model are gone, so without these calls the models would hold
  // a dangling source for a while.
  if (m_parts)
    m_parts->SetSource(nullptr);
  if (m_editions)
    m_editions->SetSource(nullptr);
}

// The setting, not the edit field, is the page's path. Typing reaches it through PathMKVChange, so
// code that sets the field while Updating is on does not change what this returns.
QString TMT_MultiMKV::PathMKV() const {
  return MultiMkvSettings().PathMkFile;
}

// m_ui stays null until this has run, which BarButtonEnabled uses as its test for a tool without
// controls.
void TMT_MultiMKV::takeControls() {
  m_ui = &m_window->PageControls<TMkToolsMultiMKVControls>();
}

void TMT_MultiMKV::putSettings() {
  // Without the flag, filling the path field would run PathMKVChange and write the setting back
  // while it is being read.
  Updating = true;
  m_ui->LaE_MT_MultiMKV_PathMKV->edit()->setText(PathMKV());
  recaption();
  m_ui->SpB_MT_MultiMKV_Create->setIcon(WindowImage(kImL32, 68));
  m_ui->SpB_MT_MultiMKV_PathMKV->setIcon(WindowImage(kImL32, 0));
  m_ui->SpB_MT_MultiMKV_ChapterXML->setIcon(WindowImage(kImL32, 21));
  m_ui->SpB_MT_MultiMKV_EditionNameFavs->setIcon(WindowImage(kImL24, 28));
  m_ui->SpB_MT_MultiMKV_Del->setIcon(WindowImage(kImL24, 8));
  m_ui->SpB_MT_MultiMKV_Clear->setIcon(WindowImage(kImL24, 9));
  setDefaultButton();
  setJoinButton(m_joinRunning);
  Updating = false;
  // With no analysis the page is put into its idle state. An analysis that is already there keeps
  // its controls as they are.
  if (!m_model)
    Reset();
  // Called after Updating is off again, because SplitChange takes over SplitMode from the check
  // box just then.
  SplitChange(m_ui->ChB_MT_MultiMKV_Split->isChecked());
}

namespace {

// The status-bar help of the tool's controls: the edits and their labels tell different things.
using TMultiMKVHelp = THelpRow<TMkToolsMultiMKVControls, TMT_MultiMKV>;
// ControlOf names a whole control. A labelled edit is made of a label and an edit, so the lambdas
// pick the one that the help text belongs to; the chapter file has a row for both.
constexpr TMultiMKVHelp kMultiMKVHelp[] = {
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_PathMKV>, Hlp::LoadMatroskaFileRightClick},
    {[](const TMkToolsMultiMKVControls &ui) -> QWidget * { return ui.LaE_MT_MultiMKV_PathMKV->edit(); },
     Hlp::MatroskaFileChaptersUsedSegments, true},
    {ControlOf<&TMkToolsMultiMKVControls::ChB_MT_MultiMKV_Split>, Hlp::SplitMultiMkvFileEach},
    {[](const TMkToolsMultiMKVControls &ui) -> QWidget * {
       return ui.LaE_MT_MultiMKV_EndTimeMKV->editLabel();
     },
     Hlp::LastEndTimeStampEnd, true},
    {[](const TMkToolsMultiMKVControls &ui) -> QWidget * {
       return ui.LaE_MT_MultiMKV_ChapterXML->editLabel();
     },
     Hlp::ManyEditionsExternalXmlChapter, true},
    {[](const TMkToolsMultiMKVControls &ui) -> QWidget * { return ui.LaE_MT_MultiMKV_ChapterXML->edit(); },
     Hlp::IfNoValidXmlChapters, true},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_ChapterXML>, Dlg::LoadXmlMatroskaChapterFile},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_EditionNameFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_EditionDef>, Hlp::UseSelectedEditionDefaultEdition,
     true},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_Del>, Hlp::DeleteEditionSegment},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_Clear>, Hlp::DeleteAll},
};

}  // namespace

void TMT_MultiMKV::connectControls() {
  m_parts = new TMultiMKVPartsModel(this);
  m_editions = new TMultiMKVEditionsModel(this);
  // The models are set before anything else touches the trees. A header has no sections to size
  // without a model, and setModel gives the tree a new selection model, so a currentChanged
  // connection made earlier would hang on the old one.
  m_ui->VST_MT_MultiMKV_Parts->setModel(m_parts);
  m_ui->VST_MT_MultiMKV_Editions->setModel(m_editions);
  m_ui->VST_MT_MultiMKV_Parts->header()->setStretchLastSection(false);
  m_ui->VST_MT_MultiMKV_Parts->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  m_ui->VST_MT_MultiMKV_Parts->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  m_ui->VST_MT_MultiMKV_Parts->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  m_ui->VST_MT_MultiMKV_Editions->header()->setStretchLastSection(true);
  m_ui->VST_MT_MultiMKV_Editions->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  // The tree model leaves the decision about a drop and its execution to the page, since both
  // depend on the mode and a drop also moves the focus.
  m_editions->CanDrop = [this](const QMimeData *data, int row, const QModelIndex &parent) {
    return CanDrop(data, row, parent);
  };
  m_editions->Drop = [this](const QMimeData *data, int row, const QModelIndex &parent) {
    return Drop(data, row, parent);
  };

  connect(m_ui->LaE_MT_MultiMKV_PathMKV->edit(), &QLineEdit::textChanged, this, [this] { PathMKVChange(); });
  // Button 1 is the right button here; PathMKVMouseUp uses it to choose the split mode along with
  // the file.
  connect(m_ui->SpB_MT_MultiMKV_PathMKV, &TSpeedButton::mouseUp, this,
          [this](QObject *, int button, Qt::KeyboardModifiers) { PathMKVMouseUp(button == 1); });
  connect(m_ui->ChB_MT_MultiMKV_Split, &QCheckBox::toggled, this, [this](bool on) { SplitChange(on); });
  connect(m_ui->LaE_MT_MultiMKV_EndTimeMKV->edit(), &QLineEdit::textChanged, this,
          [this] { EndTimeMKVChange(); });
  m_ui->LaE_MT_MultiMKV_EndTimeMKV->edit()->installEventFilter(
      new FocusOutFilter(m_ui->LaE_MT_MultiMKV_EndTimeMKV->edit(), [this] { leaveEndTime(); }));
  connect(m_ui->LaE_MT_MultiMKV_EditionName->edit(), &QLineEdit::textChanged, this,
          [this] { EditionNameChange(); });
  connect(m_ui->SpB_MT_MultiMKV_EditionNameFavs, &QToolButton::clicked, this,
          [this] { EditionNameFavorites(); });
  connect(m_ui->SpB_MT_MultiMKV_EditionDef, &QToolButton::clicked, this, [this] { SetDefaultEdition(); });
  connect(m_ui->SpB_MT_MultiMKV_Del, &QToolButton::clicked, this, [this] { DeleteElement(); });
  connect(m_ui->SpB_MT_MultiMKV_Clear, &QToolButton::clicked, this, [this] { ClearEditions(); });
  connect(m_ui->CBE_MT_MultiMKV_ChapOptions, &QComboBox::currentIndexChanged, this,
          [this] { ChapOptionsChange(); });
  connect(m_ui->LaE_MT_MultiMKV_ChapterXML->edit(), &QLineEdit::textChanged, this,
          [this] { ChapterXMLChange(); });
  connect(m_ui->SpB_MT_MultiMKV_ChapterXML, &QToolButton::clicked, this, [this] { ChapterXMLClick(); });
  connect(m_ui->CBE_MT_MultiMKV_SpliOptions, &QComboBox::currentIndexChanged, this,
          [this] { SplitOptionsChange(); });
  connect(m_ui->SpB_MT_MultiMKV_Create, &QToolButton::clicked, this, [this] { CreateClick(); });
  // This connection keeps FocusedEdition and FocusedPart in step with the tree, whether the user
  // or focusEditionNode moves the current row.
  connect(m_ui->VST_MT_MultiMKV_Editions->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex &current) { editionsFocusChanged(current); });
  m_ui->VST_MT_MultiMKV_Editions->viewport()->installEventFilter(
      new EditionsMouseFilter(m_ui->VST_MT_MultiMKV_Editions, [this](const QModelIndex &at) {
        // The toggle works in split mode and on edition rows; a click on a part of an edition or
        // beside the rows does nothing.
        if (!m_model || !m_model->SplitMode || !m_editions->IsEditionNode(at))
          return;
        // The check box sits in column 1, whichever column was clicked. Setting it through the
        // model's setData keeps the change in one place, the model.
        const QModelIndex check = at.siblingAtColumn(1);
        const bool selected = m_editions->data(check, Qt::CheckStateRole).toInt() == Qt::Checked;
        m_editions->setData(check, selected ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
      }));

  DeclareStatusHelp(*m_ui, *this, kMultiMKVHelp);
}

// The object offers itself in three roles, so the window can reach it through these interfaces
// without knowing its class.
TEditorRoles TMT_MultiMKV::editorRoles() {
  return {.MatroskaTool = this, .MultiMKV = this, .FilesDrop = this};
}

// This and the entry points after it call needPage before they do their work, because routines
// such as Start and Reset return at once while m_bound is false.
void TMT_MultiMKV::StartTool() {
  needPage();
  Start();
}

void TMT_MultiMKV::ResetTool() {
  needPage();
  Reset();
}

void TMT_MultiMKV::AddToolEdition() {
  needPage();
  AddEdition();
}

void TMT_MultiMKV::AddToolPart() {
  needPage();
  AddPart();
}

void TMT_MultiMKV::RestoreBackups(bool analyseAgain) {
  needPage();
  Undo(analyseAgain);
}

void TMT_MultiMKV::JoinFiles() {
  needPage();
  Join();
}

void TMT_MultiMKV::TakeDroppedFiles(const QStringList &fileNames) {
  needPage();
  // The panel works on a single file, so the first one dropped counts and the rest are ignored.
  if (!fileNames.isEmpty())
    DropFile(fileNames.first());
}

void TMT_MultiMKV::recaption() {
  m_ui->LaE_MT_MultiMKV_PathMKV->setLabelCaption(GetCmpText(Cmp::MatroskaFilePath));
  m_ui->ChB_MT_MultiMKV_Split->setText(GetCmpText(Cmp::SplitMultiMkv));
  m_ui->LaE_MT_MultiMKV_EndTimeMKV->setLabelCaption(GetCmpText(Cmp::LastEndTimeStamp));
  m_ui->LaE_MT_MultiMKV_EditionName->setLabelCaption(GetCmpText(Cmp::EditionName));
  m_ui->Lbl_MT_MultiMKV_ChapOptions->setText(GetCmpText(Cmp::ChapterOptions));
  m_ui->LaE_MT_MultiMKV_ChapterXML->setLabelCaption(GetCmpText(Cmp::XmlMatroskaChaptersFile));
  m_ui->SpB_MT_MultiMKV_Create->setText(m_ui->ChB_MT_MultiMKV_Split->isChecked()
                                            ? GetCmpText(Cmp::SplitMultiMkv)
                                            : GetCmpText(Cmp::CreateMultiMkv));
  m_parts->SetHeaders(
      {QStringLiteral("#"), GetCmpText(Cmp::ChapterSegment), GetCmpText(Cmp::StartTimeEndTime)});
  m_editions->SetHeaders({QStringLiteral("#"), GetCmpText(Cmp::EditionSegment)});
  // putSettings calls this with Updating already on, so the former value is restored at the end
  // instead of a plain false, which would switch off the caller's guard too early.
  const bool wasUpdating = Updating;
  Updating = true;
  auto setItems = [](QComboBox *combo, const QStringList &items) {
    // The choice must survive a change of language. When the number of entries is the same they
    // are renamed in place; otherwise the list is rebuilt, which loses the index, and it is set
    // again below. A first fill starts from index -1 and ends on entry 0.
    const int index = combo->currentIndex();
    if (combo->count() != items.size()) {
      combo->clear();
      combo->addItems(items);
    } else {
      for (int i = 0; i < items.size(); ++i) combo->setItemText(i, items[i]);
    }
    combo->setCurrentIndex(index < 0 ? 0 : index);
  };
  setItems(m_ui->CBE_MT_MultiMKV_ChapOptions,
           {GetCmpText(Cmp::NoChaptersInvisible), GetCmpText(Cmp::OneChapterPerSegment),
            GetCmpText(Cmp::TakeOverExternalChapters)});
  setItems(m_ui->CBE_MT_MultiMKV_SpliOptions,
           {GetCmpText(Cmp::ExtractEditions), GetCmpText(Cmp::ExtractSegmentsButNoDouble),
            GetCmpText(Cmp::AlwaysExtractAllSegments)});
  Updating = wasUpdating;
}

// Works out the state from the analysis and the running job alone, so applyBarButtons can be
// called after any change of either. Start and Join need the page to be without an analysis, while
// Reset, adding and undoing need one.
bool TMT_MultiMKV::BarButtonEnabled(const TSpeedButton *button) const {
  // Before the tool holds its controls no button is one of its own.
  if (!m_ui)
    return true;
  const TMkToolsMultiMKVControls &ui = *m_ui;
  const bool analysed = m_model != nullptr;
  // One member holds the worker of both kinds of job; m_joinRunning tells them apart. After a
  // Reset during a split this stays true until the stopped worker has ended, which keeps Start and
  // Join off until then.
  const bool splitRunning = m_worker && !m_joinRunning;
  if (button == ui.SpB_MT_MultiMKVStart)
    return !analysed && !splitRunning;
  if (button == ui.SpB_MT_MultiMKVReset)
    return analysed;
  if (button == ui.SpB_MT_MultiMKVPlay)
    return !PathMKV().isEmpty();
  if (button == ui.SpB_MT_MultiMKVAddEdition || button == ui.SpB_MT_MultiMKVAddPart ||
      button == ui.SpB_MT_MultiMKV_Undo)
    return analysed && !m_model->SplitMode;
  // While a join runs its button is the stop button and has to stay enabled.
  if (button == ui.SpB_MT_MultiMKV_Join)
    return m_joinRunning || (!analysed && !splitRunning);
  return true;
}

void TMT_MultiMKV::applyBarButtons() {
  if (!m_bound || ActiveEditorOf(m_window) != aeMTMultiMKV)
    return;
  const TMkToolsMultiMKVControls &ui = *m_ui;
  for (TSpeedButton *button : {ui.SpB_MT_MultiMKVStart, ui.SpB_MT_MultiMKVReset, ui.SpB_MT_MultiMKVPlay,
                               ui.SpB_MT_MultiMKVAddEdition, ui.SpB_MT_MultiMKVAddPart,
                               ui.SpB_MT_MultiMKV_Undo, ui.SpB_MT_MultiMKV_Join})
    button->setEnabled(BarButtonEnabled(button));
}

// ---- Analysis -----------------------------------------------------------------------------------

void TMT_MultiMKV::setSourceControls(bool enabled) {
  // The model is built for one path and one mode. Locking path and check box during an analysis
  // keeps them in agreement with it until Reset unlocks them.
  SetControlEnabled(m_ui->LaE_MT_MultiMKV_PathMKV, enabled, false);
  m_ui->SpB_MT_MultiMKV_PathMKV->setEnabled(enabled);
  m_ui->ChB_MT_MultiMKV_Split->setEnabled(enabled);
}

// Reads the file into a new model and opens the controls that fit the mode. A missing path or a
// path that is no file ends it without a message. Each failure after that goes through Reset, so
// the page falls back to its idle state and the status bar tells why.
void TMT_MultiMKV::Start() {
  if (!m_bound || (m_worker && !m_joinRunning))
    return;
  const QString path = PathMKV();
  if (path.isEmpty() || !QFileInfo(path).isFile())
    return;
  // A file analysed before is read again: another editor may have saved into it since.
  if (m_model)
    Reset();
  // This comes after the Reset above, which would enable the source controls again.
  setSourceControls(false);
  SetControlEnabled(m_ui->VST_MT_MultiMKV_Parts, true, false);
  if (!SplitMode)
    SetControlEnabled(m_ui->LaE_MT_MultiMKV_EndTimeMKV, true, false);

  m_model = std::make_unique<TMultiMKV>(SplitMode);
  if (!m_model->Load(path)) {
    // The text is copied because Reset destroys the model that holds it.
    const QString error = m_model->ErrorText;
    Reset();
    ShowStatus(m_window, m_options.ColorError, error, true);
    return;
  }
  m_ui->Pan_MT_MultiMKV_Editions->setEnabled(true);
  m_ui->SpB_MT_MultiMKV_Create->setEnabled(true);
  SetControlEnabled(m_ui->VST_MT_MultiMKV_Editions, true, false);
  if (SplitMode) {
    // Splitting needs a file that has several editions; one without them is refused here, before
    // the trees get their source.
    if (m_model->NoMultiEditions) {
      Reset();
      ShowStatus(m_window, m_options.ColorError, GetDlgText(Dlg::NotEnoughMultiEditionsFound), true);
      return;
    }
    m_parts->SetSource(m_model.get());
    m_editions->SetSource(m_model.get());
    fillEditionsTree();
    SetControlEnabled(m_ui->CBE_MT_MultiMKV_SpliOptions, true, false);
    // The end time belongs to writing editions. Updating keeps the change to its field from being
    // read as a typed end time.
    Updating = true;
    SetControlEnabled(m_ui->LaE_MT_MultiMKV_EndTimeMKV, false, true);
    Updating = false;
    // The combo box reports -1 when nothing is chosen, which becomes option 0.
    m_model->SplitOption = std::max(0, m_ui->CBE_MT_MultiMKV_SpliOptions->currentIndex());
  } else {
    if (m_model->PartCount() == 0) {
      Reset();
      ShowStatus(m_window, m_options.ColorError, GetDlgText(Dlg::NoChaptersPresent), true);
      return;
    }
    m_ui->Lbl_MT_MultiMKV_ChapOptions->setEnabled(true);
    SetControlEnabled(m_ui->CBE_MT_MultiMKV_ChapOptions, true, false);
    m_model->ChapterOption = std::max(0, m_ui->CBE_MT_MultiMKV_ChapOptions->currentIndex());
    // The combo box did not change its index, so no signal comes; the call sets the chapter file's
    // controls by hand. The combo box must be enabled by now, since ChapOptionsChange asks for
    // that.
    ChapOptionsChange();
    Updating = true;
    m_ui->LaE_MT_MultiMKV_EndTimeMKV->edit()->setText(NsToTime(TimeFormat::Nanos, m_model->EndTime));
    Updating = false;
    // An end time remembered from an earlier edit has no meaning for the file just read.
    m_endTimeBeforeEdit.reset();
    // Gives the model the callback that opens the new chapters and tags in editor tabs.
    m_model->OnApplied = [this] { ChaptersApplied(); };
    m_parts->SetSource(m_model.get());
    m_editions->SetSource(m_model.get());
    warnBrokenParts();
  }
  // The first part is selected so that AddEdition and AddPart, which fall back to the selection,
  // have something to work on at once. In split mode the focus stays with the editions tree, where
  // fillEditionsTree has put it.
  if (m_model->PartCount() > 0) {
    const QModelIndex first = m_parts->index(0, 0);
    m_ui->VST_MT_MultiMKV_Parts->setCurrentIndex(first);
    m_ui->VST_MT_MultiMKV_Parts->selectionModel()->select(
        first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (!SplitMode)
      m_ui->VST_MT_MultiMKV_Parts->setFocus();
  } else {
    SetControlEnabled(m_ui->VST_MT_MultiMKV_Parts, false, false);
  }
  applyBarButtons();
}

void TMT_MultiMKV::fillEditionsTree() {
  m_editions->BeginReset();
  m_editions->EndReset();
  SetControlEnabled(m_ui->VST_MT_MultiMKV_Editions, true, false);
  // A tree view forgets which nodes were open when its model is reset, so expanding has to follow
  // the reset.
  m_ui->VST_MT_MultiMKV_Editions->expandAll();
  focusEditionNode(m_editions->EditionIndex(0));
  m_ui->VST_MT_MultiMKV_Editions->setFocus();
}

void TMT_MultiMKV::focusEditionNode(const QModelIndex &index) {
  // With no node to go to, the focus members are cleared directly; an invalid index would
  // otherwise leave them on the former edition.
  if (!index.isValid()) {
    editionsFocusChanged({});
    return;
  }
  m_ui->VST_MT_MultiMKV_Editions->setCurrentIndex(index);
  m_ui->VST_MT_MultiMKV_Editions->selectionModel()->select(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  m_ui->VST_MT_MultiMKV_Editions->scrollTo(index);
}

// Brings the page back to the state before Start. It may be called without an analysis, as
// putSettings does. A running join is left alone, since it does not depend on the model.
void TMT_MultiMKV::Reset() {
  if (!m_bound)
    return;
  // A split of this analysis ends; its further lines no longer belong on the page.
  if (m_worker && !m_joinRunning) {
    // The log lines alone are disconnected. JobEnded must still arrive, because onJobEnded is what
    // frees the worker and lets a new job start.
    disconnect(m_worker, &TMT_MultiMKVThread::logLine, this, nullptr);
    m_worker->RequestStop();
  }
  // These members and the sources of the two trees point into the model, so they are cleared
  // before m_model.reset() at the end destroys it.
  FocusedEdition = nullptr;
  FocusedEditionNode = QPersistentModelIndex();
  FocusedPart = nullptr;
  Updating = true;
  setSourceControls(true);
  m_parts->SetSource(nullptr);
  m_editions->SetSource(nullptr);
  SetControlEnabled(m_ui->VST_MT_MultiMKV_Parts, false, false);
  if (!SplitMode)
    SetControlEnabled(m_ui->LaE_MT_MultiMKV_EndTimeMKV, false, true);
  setTimeEditColor(false);
  m_ui->Pan_MT_MultiMKV_Editions->setEnabled(false);
  m_ui->SpB_MT_MultiMKV_Create->setEnabled(false);
  SetControlEnabled(m_ui->VST_MT_MultiMKV_Editions, false, false);
  if (!SplitMode) {
    m_ui->Lbl_MT_MultiMKV_ChapOptions->setEnabled(false);
    SetControlEnabled(m_ui->CBE_MT_MultiMKV_ChapOptions, false, false);
  }
  SetControlEnabled(m_ui->LaE_MT_MultiMKV_ChapterXML, false, true);
  // ChapterXMLChange leaves the member alone while Updating is on, so it is emptied here by hand.
  ChapterXML.clear();
  m_ui->SpB_MT_MultiMKV_ChapterXML->setEnabled(false);
  SetControlEnabled(m_ui->LaE_MT_MultiMKV_EditionName, false, true);
  for (TSpeedButton *button : {m_ui->SpB_MT_MultiMKV_EditionNameFavs, m_ui->SpB_MT_MultiMKV_EditionDef,
                               m_ui->SpB_MT_MultiMKV_Del, m_ui->SpB_MT_MultiMKV_Clear})
    button->setEnabled(false);
  SetControlEnabled(m_ui->CBE_MT_MultiMKV_SpliOptions, false, false);
  SetControlEnabled(m_ui->Mem_MT_MultiMKV_EditionsSplit, false, false);
  Updating = false;
  // The buttons are worked out after the model is gone, because BarButtonEnabled takes a null
  // m_model as "not analysed".
  m_model.reset();
  applyBarButtons();
}

// Shows the controls of one mode and hides those of the other. It changes no model: the check box
// is locked during an analysis, so the mode counts for the next Start.
void TMT_MultiMKV::SplitChange(bool split) {
  NoteRoutine("TMT_MultiMKV.SplitChange");
  if (!m_bound)
    return;
  m_ui->SpB_MT_MultiMKV_Create->setText(split ? GetCmpText(Cmp::SplitMultiMkv)
                                              : GetCmpText(Cmp::CreateMultiMkv));
  for (TPanel *panel : {m_ui->Pan_SpB_MT_MultiMKV_Undo, m_ui->Pan_SpB_MT_MultiMKV_Join,
                        m_ui->Pan_SpB_MT_MultiMKVAddEdition, m_ui->Pan_SpB_MT_MultiMKVAddPart})
    panel->setVisible(!split);
  m_ui->Pan_MT_MultiMKV_EditionsSplit->setVisible(split);
  m_ui->Lbl_MT_MultiMKV_ChapOptions->setVisible(!split);
  m_ui->CBE_MT_MultiMKV_ChapOptions->setVisible(!split);
  m_ui->LaE_MT_MultiMKV_ChapterXML->setVisible(!split);
  for (TSpeedButton *button :
       {m_ui->SpB_MT_MultiMKV_ChapterXML, m_ui->SpB_MT_MultiMKV_EditionNameFavs,
        m_ui->SpB_MT_MultiMKV_EditionDef, m_ui->SpB_MT_MultiMKV_Del, m_ui->SpB_MT_MultiMKV_Clear})
    button->setVisible(!split);
  m_ui->LaE_MT_MultiMKV_EditionName->setVisible(!split);
  m_ui->LaE_MT_MultiMKV_EndTimeMKV->setVisible(!split);
  if (!Updating)
    SplitMode = split;
}

void TMT_MultiMKV::PathMKVChange() {
  NoteRoutine("TMT_MultiMKV.PathMKVChange");
  if (Updating)
    return;
  // The path is stored at each change of the text, without checking it; Start does the check.
  MultiMkvSettings().PathMkFile = m_ui->LaE_MT_MultiMKV_PathMKV->edit()->text();
  applyBarButtons();
}

void TMT_MultiMKV::PathMKVMouseUp(bool rightButton) {
  NoteRoutine("TMT_MultiMKV.PathMKVMouseUp", rightButton);
  PrepareOpenDialog(m_window, TOpenPurpose::MultiMkvSource, QFileInfo(PathMKV()).absolutePath());
  const QStringList files = ExecuteOpenDialog(m_window);
  if (files.isEmpty())
    return;
  // Setting the text runs PathMKVChange, which stores the path. The left button clears the split
  // mode and the right one sets it, so the click decides the mode each time.
  m_ui->LaE_MT_MultiMKV_PathMKV->edit()->setText(files.first());
  m_ui->ChB_MT_MultiMKV_Split->setChecked(rightButton);
}

void TMT_MultiMKV::setTimeEditColor(bool error) {
  QPalette palette = m_ui->LaE_MT_MultiMKV_EndTimeMKV->edit()->palette();
  // Base is the background of the text. The normal colour comes from the application's palette,
  // since the edit's own one may still hold the error colour.
  palette.setColor(QPalette::Base, error ? toQColor(m_options.ColorTimeError)
                                         : QApplication::palette().color(QPalette::Base));
  m_ui->LaE_MT_MultiMKV_EndTimeMKV->edit()->setPalette(palette);
}

void TMT_MultiMKV::EndTimeMKVChange() {
  NoteRoutine("TMT_MultiMKV.EndTimeMKVChange");
  if (Updating || !m_model)
    return;
  // The end time in use is remembered at the first change of an edit, together with its model, so
  // that a value kept for an earlier analysis is not used for this one.
  if (!m_endTimeBeforeEdit || m_endTimeBeforeEdit->model != m_model.get())
    m_endTimeBeforeEdit = TEndTimeBeforeEdit{m_model.get(), m_model->EndTime};
  const QString text = m_ui->LaE_MT_MultiMKV_EndTimeMKV->edit()->text().trimmed();
  // One reading for the check and the value; a text that is no time or a time past the largest
  // one is refused, and nothing typed on the way to it stays in use.
  const TTypedTime time = text.isEmpty() ? TTypedTime{} : ReadTypedTime(text);
  // Say 100 seconds are in use and the typed text first reads as 10 seconds, then becomes
  // unreadable with the next key. The model went to 10 on the way, but the fallback is the
  // remembered 100. An empty field falls back in the same way, without the error colour.
  const int64_t end = time.ns.value_or(m_endTimeBeforeEdit->ns);
  setTimeEditColor(!text.isEmpty() && !time.ns);
  if (!time.reason.isEmpty())
    ShowStatus(m_window, m_options.ColorError, time.reason, false);
  else
    ClearStatusStartingWith(m_window, TypedTimeRefusalStart());
  // The parts are recalculated and redrawn just when the end really moves.
  if (end == m_model->EndTime)
    return;
  m_model->SetEndTime(end);
  m_parts->Refresh();
  // After a refused text the status bar shows the reason, and a warning about parts would cover
  // it.
  if (time.ns)
    warnBrokenParts();
}

void TMT_MultiMKV::leaveEndTime() {
  const bool refused = !endTimeRefusal().isEmpty();
  // The next change starts a new edit and remembers the end time that is in use by then.
  m_endTimeBeforeEdit.reset();
  if (!refused || !m_model)
    return;
  // The field shows the end time in use again.
  Updating = true;
  m_ui->LaE_MT_MultiMKV_EndTimeMKV->edit()->setText(NsToTime(TimeFormat::Nanos, m_model->EndTime));
  Updating = false;
  setTimeEditColor(false);
}

// Reads the field afresh and gives the reason why its text is no usable time. The result is empty
// when there is nothing to refuse: no analysis, split mode, a disabled field or an empty one.
// leaveEndTime and CreateClick both rely on that.
QString TMT_MultiMKV::endTimeRefusal() const {
  const QLineEdit *edit = m_ui->LaE_MT_MultiMKV_EndTimeMKV->edit();
  const QString text = edit->text().trimmed();
  if (!m_model || m_model->SplitMode || !edit->isEnabled() || text.isEmpty())
    return {};
  return ReadTypedTime(text).reason;
}

void TMT_MultiMKV::warnBrokenParts() {
  // A part that ends before it starts (a chapter past the end of the file, an end time typed too
  // small) or starts after the end of the file would make an edition that plays nothing of it:
  // the parts are named now, and Create refuses while they are there.
  if (const QStringList broken = m_model->BrokenParts(); !broken.isEmpty())
    ShowStatus(m_window, m_options.ColorWarning, broken.join(u' '), true);
}

// ---- Editions -----------------------------------------------------------------------------------

QList<int> TMT_MultiMKV::selectedPartRows() const {
  QList<int> rows;
  for (const QModelIndex &index : m_ui->VST_MT_MultiMKV_Parts->selectionModel()->selectedRows())
    rows.append(index.row());
  // The selection comes in no promised order, while the parts of a new edition should follow the
  // order of the list. Rows picked as 4, 1, 2 become 1, 2, 4.
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Makes an edition from the given rows or, when none are given, from the selected ones. With
// neither, no empty edition is made.
void TMT_MultiMKV::AddEdition(QList<int> partRows) {
  if (!m_model || m_model->SplitMode)
    return;
  if (partRows.isEmpty())
    partRows = selectedPartRows();
  if (partRows.isEmpty())
    return;
  const int index = m_model->EditionCount();
  // The tree model has to announce the row before the list grows and close the insertion
  // afterwards; the other changes to editions and parts keep to the same pairing.
  m_editions->BeginInsertEdition(index);
  TMultiEdition *edition = m_model->AddMultiEdition();
  // The number shown counts from 1: with two editions present the index is 2 and the name ends in
  // 3.
  edition->Name = GetCmpText(Cmp::EditionEntry) + QLatin1Char(' ') + QString::number(index + 1);
  // The edition keeps pointers to the model's parts, not copies, so several editions can use the
  // same part. Rows without a part are passed over.
  for (int row : partRows)
    if (TSegmentPart *part = m_model->GetPart(row))
      edition->Parts.append(part);
  m_editions->EndInsert();
  SetControlEnabled(m_ui->VST_MT_MultiMKV_Editions, true, false);
  const QModelIndex node = m_editions->EditionIndex(index);
  m_ui->VST_MT_MultiMKV_Editions->expand(node);
  focusEditionNode(node);
}

void TMT_MultiMKV::AddPart(QList<int> partRows) {
  if (!m_model || m_model->SplitMode)
    return;
  // Without an edition to add to, the parts start a new one.
  if (!FocusedEdition) {
    AddEdition(partRows);
    return;
  }
  if (partRows.isEmpty())
    partRows = selectedPartRows();
  // The parts are collected first because the range announced to the tree needs their exact
  // number. Two parts added to an edition of three take rows 3 to 4.
  QList<TSegmentPart *> parts;
  for (int row : partRows)
    if (TSegmentPart *part = m_model->GetPart(row))
      parts.append(part);
  if (parts.isEmpty())
    return;
  const int edition = m_model->MultiEditions.IndexOf(FocusedEdition);
  const int first = FocusedEdition->Count();
  m_editions->BeginInsertParts(edition, first, first + int(parts.size()) - 1);
  FocusedEdition->Parts.append(parts);
  m_editions->EndInsert();
  m_ui->VST_MT_MultiMKV_Editions->expand(m_editions->EditionIndex(edition));
  focusEditionNode(m_editions->PartIndex(edition, FocusedEdition->Count() - 1));
}

// Follows the current row of the editions tree: takes over the edition and part it stands for,
// shows the name and switches the buttons. An invalid index clears the focus.
void TMT_MultiMKV::editionsFocusChanged(const QModelIndex &current) {
  const bool editable = current.isValid() && m_model && !m_model->SplitMode;
  for (TSpeedButton *button :
       {m_ui->SpB_MT_MultiMKV_EditionDef, m_ui->SpB_MT_MultiMKV_Del, m_ui->SpB_MT_MultiMKV_Clear})
    button->setEnabled(editable);
  m_ui->SpB_MT_MultiMKV_EditionNameFavs->setEnabled(editable &&
                                                    HostOf<TAuxiliaryPanelsHost>(m_window.data()) != nullptr);
  // FocusedEdition still names the former edition at this point. Without the flag, a change of the
  // field would make EditionNameChange write into that one's name.
  Updating = true;
  SetControlEnabled(m_ui->LaE_MT_MultiMKV_EditionName, editable, true);
  Updating = false;
  if (!current.isValid() || !m_model) {
    FocusedEdition = nullptr;
    FocusedEditionNode = QPersistentModelIndex();
    FocusedPart = nullptr;
    return;
  }
  FocusedEdition = m_editions->EditionOf(current);
  FocusedPart = m_editions->PartOf(current);
  // For a part its parent is the edition's node. The node is kept as a persistent index, so it
  // follows its row when others are inserted or removed.
  FocusedEditionNode = m_editions->IsEditionNode(current) ? current.siblingAtColumn(0) : current.parent();
  // The field is left alone when it already shows the name, because setText would move the cursor
  // to the end while the user types.
  if (FocusedEdition && m_ui->LaE_MT_MultiMKV_EditionName->edit()->text() != FocusedEdition->Name) {
    Updating = true;
    m_ui->LaE_MT_MultiMKV_EditionName->edit()->setText(FocusedEdition->Name);
    Updating = false;
  }
  setDefaultButton();
}

void TMT_MultiMKV::setDefaultButton() {
  const bool isDefault =
      m_model && FocusedEdition && m_model->MultiEditions.IndexOf(FocusedEdition) == m_model->DefaultEdition;
  m_ui->SpB_MT_MultiMKV_EditionDef->setCheckable(true);
  // A checkable button flips by itself when clicked. Setting the state here again keeps it pressed
  // when the user clicks on the edition that is the default already.
  m_ui->SpB_MT_MultiMKV_EditionDef->setChecked(isDefault);
  m_ui->SpB_MT_MultiMKV_EditionDef->setIcon(WindowImage(kImL24, isDefault ? 21 : 36));
}

void TMT_MultiMKV::EditionNameChange() {
  NoteRoutine("TMT_MultiMKV.EditionNameChange");
  if (Updating || !FocusedEdition)
    return;
  // The name goes straight into the model at each change, so there is nothing left to take over
  // before Create.
  FocusedEdition->Name = m_ui->LaE_MT_MultiMKV_EditionName->edit()->text();
  m_editions->Refresh();
}

void TMT_MultiMKV::EditionNameFavorites() {
  NoteRoutine("TMT_MultiMKV.EditionNameFavorites");
  if (!m_bound)
    return;
  QLineEdit *edit = m_ui->LaE_MT_MultiMKV_EditionName->edit();
  TAuxiliaryPanelsHost *panels = HostOf<TAuxiliaryPanelsHost>(m_window.data());
  if (FocusedEdition && edit->isEnabled() && panels && Favorites &&
      panels->ShowFavorites(kFavoritesEditionName)) {
    // An empty choice changes nothing. Setting the text runs EditionNameChange, which carries the
    // name into the edition. The focus goes back to the field whether or not something was picked.
    const QString picked = Favorites->ChosenText();
    if (!picked.isEmpty())
      edit->setText(Favorites->Append() ? edit->text() + picked : picked);
  }
  edit->setFocus();
}

void TMT_MultiMKV::SetDefaultEdition() {
  NoteRoutine("TMT_MultiMKV.SetDefaultEdition");
  if (!m_model || !FocusedEdition)
    return;
  const int index = m_model->MultiEditions.IndexOf(FocusedEdition);
  if (index >= 0)
    m_model->DefaultEdition = index;
  setDefaultButton();
}

// Removes the focused part, or the whole edition when an edition's row has the focus, and then
// focuses the row that took its place.
void TMT_MultiMKV::DeleteElement() {
  NoteRoutine("TMT_MultiMKV.DeleteElement");
  if (!m_model || !FocusedEdition || m_model->SplitMode)
    return;
  // The position is taken before the removal, because removing the current row can move the tree's
  // focus and so change FocusedEdition on the way.
  const int edition = m_model->MultiEditions.IndexOf(FocusedEdition);
  QModelIndex next;
  if (FocusedPart) {
    // An edition keeps at least one part; to get rid of the last one, the edition itself has to be
    // deleted.
    if (FocusedEdition->Count() <= 1) {
      ShowStatus(m_window, m_options.ColorWarning, GetDlgText(Dlg::LastRemainingChapterSegment), true);
      return;
    }
    const int part = FocusedEdition->Parts.indexOf(FocusedPart);
    Updating = true;
    m_editions->BeginRemovePart(edition, part);
    FocusedEdition->Parts.removeAt(part);
    m_editions->EndRemove();
    Updating = false;
    // The row that moved up gets the focus. When the last of three parts goes, row 2 no longer
    // exists and the limit gives row 1.
    next = m_editions->PartIndex(edition, std::min(part, FocusedEdition->Count() - 1));
  } else {
    // Deleting the last edition is the same as clearing the list, which also disables the tree and
    // resets the default.
    if (m_model->EditionCount() <= 1) {
      ClearEditions();
      return;
    }
    Updating = true;
    m_editions->BeginRemoveEdition(edition);
    m_model->MultiEditions.Delete(edition);
    m_editions->EndRemove();
    Updating = false;
    // DefaultEdition is a position, so it has to follow the removal. With default 3, deleting
    // edition 1 makes it 2, deleting edition 5 leaves it at 3, and deleting edition 3 itself makes
    // the first edition the default.
    if (edition == m_model->DefaultEdition)
      m_model->DefaultEdition = 0;
    else if (edition < m_model->DefaultEdition)
      --m_model->DefaultEdition;
    next = m_editions->EditionIndex(std::min(edition, m_model->EditionCount() - 1));
  }
  m_editions->Refresh();
  focusEditionNode(next);
}

void TMT_MultiMKV::ClearEditions() {
  NoteRoutine("TMT_MultiMKV.ClearEditions");
  if (!m_model || m_model->SplitMode)
    return;
  m_editions->BeginReset();
  m_model->MultiEditions.Clear();
  m_model->DefaultEdition = 0;
  m_editions->EndReset();
  SetControlEnabled(m_ui->VST_MT_MultiMKV_Editions, false, false);
  // FocusedEdition would otherwise still point to an edition that has left the list.
  editionsFocusChanged({});
}

// Here to is the position the edition has after the move, not the gap it is dropped into; Drop
// converts the gap with FinalRow. Equal or invalid positions are ignored.
void TMT_MultiMKV::MoveEdition(int from, int to) {
  if (!m_model || from == to || !m_model->MultiEditions.IsValidIndex(from) ||
      !m_model->MultiEditions.IsValidIndex(to))
    return;
  // The default edition stays the same edition wherever it moves.
  const TMultiEdition *defaultEdition = m_model->GetEdition(m_model->DefaultEdition);
  // The default edition is looked up before the move and found again by its pointer afterwards.
  // With default 2, moving edition 2 to position 0 makes the default 0.
  m_editions->BeginMoveEdition(from, to);
  m_model->MultiEditions.Move(from, to);
  m_editions->EndMove();
  if (defaultEdition)
    m_model->DefaultEdition = m_model->MultiEditions.IndexOf(defaultEdition);
  m_editions->Refresh();
  focusEditionNode(m_editions->EditionIndex(to));
}

// Moves a part within its own edition; to is again the final position. The limits are checked
// before the tree is told, since an announced move has to take place.
void TMT_MultiMKV::MovePart(int edition, int from, int to) {
  TMultiEdition *multi = m_model ? m_model->GetEdition(edition) : nullptr;
  if (!multi || from == to || from < 0 || to < 0 || from >= multi->Count() || to >= multi->Count())
    return;
  m_editions->BeginMovePart(edition, from, to);
  multi->Parts.move(from, to);
  m_editions->EndMove();
  m_editions->Refresh();
  focusEditionNode(m_editions->PartIndex(edition, to));
}

namespace {
// Where an item at `from` ends up when it is inserted before row `row` of its own list.
int FinalRow(int from, int row) {
  // Taking the item out shifts the rows behind it up by one. From 1 to the gap before row 3 it
  // ends at 2; from 3 to the gap before row 1 it ends at 1. The gaps just before and just after
  // the item both give its old position.
  return row > from ? row - 1 : row;
}
}  // namespace

bool TMT_MultiMKV::CanDrop(const QMimeData *data, int row, const QModelIndex &parent) const {
  if (!m_model || m_model->SplitMode)
    return false;
  if (!DraggedPartRows(data).isEmpty())
    return true;  // parts go anywhere: into the edition under them, or into a new edition
  // A dragged node is named by its edition and part; a part below 0 means the edition itself.
  int edition = -1, part = -1;
  if (!DraggedEditionNode(data, edition, part))
    return false;
  const TMultiEdition *source = m_model->GetEdition(edition);
  if (!source)
    return false;
  const QModelIndex target = parent.siblingAtColumn(0);
  if (part < 0) {
    // In Qt's terms an invalid target is the top level, a row of 0 or more is a gap between rows,
    // and -1 means dropped on the target itself. An edition may go into a gap that changes its
    // position or onto another edition.
    if (!target.isValid())
      return row >= 0 && FinalRow(edition, row) != edition;
    return m_editions->IsEditionNode(target) && row < 0 && target.row() != edition;
  }
  // The positions in the dragged data are checked against the list as it is now.
  if (part >= source->Count())
    return false;
  if (!target.isValid())
    return row == edition && part != 0;  // above its own edition: becomes the first part
  // A part stays within its own edition. Dropped on the edition's row it goes to the end, which is
  // refused when it is there already; dropped into a gap it must end up somewhere new.
  if (m_editions->IsEditionNode(target)) {
    if (target.row() != edition)
      return false;
    return row < 0 ? part != source->Count() - 1 : FinalRow(part, row) != part;
  }
  return target.parent().row() == edition && row < 0 && target.row() != part;
}

bool TMT_MultiMKV::Drop(const QMimeData *data, int row, const QModelIndex &parent) {
  // The test is repeated here because the code below uses its results without checking them again,
  // such as the edition looked up for the number of its parts.
  if (!CanDrop(data, row, parent))
    return false;
  const QModelIndex target = parent.siblingAtColumn(0);
  const QList<int> rows = DraggedPartRows(data);
  if (!rows.isEmpty()) {
    int edition = -1;
    // Parts dropped into a gap between editions go to the edition below the gap, and after the
    // last one to that last one: with three editions, row 3 gives 2. With no editions the limit is
    // -1, which leads to a new edition, as does a drop on the empty area.
    if (target.isValid())
      edition = m_editions->IsEditionNode(target) ? target.row() : target.parent().row();
    else if (row >= 0)
      edition = std::min(row, m_model->EditionCount() - 1);
    if (edition < 0) {
      AddEdition(rows);
    } else {
      // AddPart works on FocusedEdition, so the edition under the drop has to get the focus first.
      focusEditionNode(m_editions->EditionIndex(edition));
      AddPart(rows);
    }
    return true;
  }
  int edition = -1, part = -1;
  DraggedEditionNode(data, edition, part);
  if (part < 0) {
    // Dropped on another edition, the moved one takes over that edition's position.
    MoveEdition(edition, target.isValid() ? target.row() : FinalRow(edition, row));
    return true;
  }
  const int count = m_model->GetEdition(edition)->Count();
  if (!target.isValid())
    MovePart(edition, part, 0);
  else if (m_editions->IsEditionNode(target))
    MovePart(edition, part, row < 0 ? count - 1 : FinalRow(part, row));
  else
    MovePart(edition, part, target.row());
  return true;
}

// ---- Chapter and split options --------------------------------------------------------------------

void TMT_MultiMKV::ChapOptionsChange() {
  NoteRoutine("TMT_MultiMKV.ChapOptionsChange");
  // The chapter file's controls are set even while Updating is on, since they just mirror the
  // combo box. The model's option changes when Updating is off.
  const bool external = m_ui->CBE_MT_MultiMKV_ChapOptions->currentIndex() == TMultiMKV::coUserChapters &&
                        m_ui->CBE_MT_MultiMKV_ChapOptions->isEnabled();
  SetControlEnabled(m_ui->LaE_MT_MultiMKV_ChapterXML, external, false);
  m_ui->SpB_MT_MultiMKV_ChapterXML->setEnabled(external);
  if (!Updating && m_model)
    m_model->ChapterOption = std::max(0, m_ui->CBE_MT_MultiMKV_ChapOptions->currentIndex());
}

void TMT_MultiMKV::ChapterXMLChange() {
  NoteRoutine("TMT_MultiMKV.ChapterXMLChange");
  if (!Updating)
    ChapterXML = m_ui->LaE_MT_MultiMKV_ChapterXML->edit()->text();
}

void TMT_MultiMKV::ChapterXMLClick() {
  NoteRoutine("TMT_MultiMKV.ChapterXMLClick");
  PrepareOpenDialog(m_window, TOpenPurpose::MatroskaChapterXml, QFileInfo(PathMKV()).absolutePath());
  const QStringList files = ExecuteOpenDialog(m_window);
  if (!files.isEmpty())
    m_ui->LaE_MT_MultiMKV_ChapterXML->edit()->setText(files.first());
}

void TMT_MultiMKV::SplitOptionsChange() {
  NoteRoutine("TMT_MultiMKV.SplitOptionsChange");
  // Limited to 0 to 2, the range of the three entries that recaption puts into the list.
  if (!Updating && m_model)
    m_model->SplitOption = std::clamp(m_ui->CBE_MT_MultiMKV_SpliOptions->currentIndex(), 0, 2);
}

// ---- Writing, splitting, restoring ----------------------------------------------------------------

bool TMT_MultiMKV::canStartJob() const {
  // Split and join share one worker. The pointer becomes null in finishWorker, so a job that was
  // asked to stop but still runs blocks a new one.
  return m_worker == nullptr;
}

// The branch follows the model's own mode. Splitting prepares job files and starts the worker,
// while the other branch writes the editions into the file with mkvpropedit. The checks and
// questions run before the step they guard, so a refusal leaves the file as it was.
void TMT_MultiMKV::CreateClick() {
  NoteRoutine("TMT_MultiMKV.CreateClick");
  if (!m_model)
    return;
  if (m_model->SplitMode) {
    if (!canStartJob())
      return;
    // The job files of an earlier split are replaced; files of the user's of those names are
    // asked about first.
    if (!AskReplaceForeignFiles(m_window, m_model->SplitWorkFiles()))
      return;
    SetControlEnabled(m_ui->Mem_MT_MultiMKV_EditionsSplit, true, false);
    m_ui->Mem_MT_MultiMKV_EditionsSplit->setPlainText(GetDlgText(Dlg::SplitStartMKVToolNixFilesChapters));
    if (!m_model->PrepareSplit()) {
      ShowMultiMKVResult(m_window, m_model->ErrorText, true);
      SetControlEnabled(m_ui->Mem_MT_MultiMKV_EditionsSplit, false, false);
      return;
    }
    // With this setting the job ends at the prepared files and the user runs them. mkvmerge is
    // therefore looked for after this point.
    if (MultiMkvSettings().ManuallySplitMux) {
      m_ui->Mem_MT_MultiMKV_EditionsSplit->appendPlainText(GetDlgText(Dlg::AllNeededMKVToolNixFilesManual));
      return;
    }
    if (!programFound(m_window, MKVmergeExists(), TMTX::ErrMKVmergeMissing))
      return;
    TMultiMKVJob job;
    job.Split = true;
    job.BaseName = m_model->BaseName;
    job.SplitOption = m_model->SplitOption;
    job.Editions = m_model->SplitJob();
    // An earlier split's results are not replaced without asking, as a join's is not.
    const QStringList present = ExistingSplitOutputs(job.Editions, job.BaseName);
    if (!present.isEmpty() && !AskOverwriteFile(m_window, present)) {
      SetControlEnabled(m_ui->Mem_MT_MultiMKV_EditionsSplit, false, false);
      return;
    }
    // Set when there were files to replace and the user agreed; with no such files the worker gets
    // no leave to replace any.
    job.ReplaceOutputs = !present.isEmpty();
    // The list is made before the job is moved into startWorker, as the job must not be read after
    // that.
    const QStringList outputs = SplitOutputs(job.Editions, job.BaseName);
    startWorker(std::move(job), outputs, GetCmpText(Cmp::SplitMultiMkv));
    return;
  }
  if (m_model->EditionCount() == 0 || RefuseWhileMatroskaSaveRuns())
    return;
  // A refused end time writes nothing, not even the end it replaced: the field says why.
  if (const QString refusal = endTimeRefusal(); !refusal.isEmpty()) {
    ShowStatus(m_window, m_options.ColorError, refusal, true);
    return;
  }
  if (!programFound(m_window, MKVpropeditExists(), TMTX::ErrMKVpropeditMissing))
    return;
  // The editions replace the file's chapters and tags and keep some of its tags: built on what
  // the analysis read, they would undo a save made since. The file is analysed again instead.
  if (!m_model->StillAsRead()) {
    // Start replaces the model, so its text is copied first. The message comes last, when the page
    // already shows the file as it is now.
    const QString reason = m_model->ErrorText;
    Start();
    ShowMultiMKVResult(m_window, reason, true);
    return;
  }
  // The file's state before this Create is kept; when the backups the undo puts back hold
  // another one, the user is asked first.
  switch (m_model->ReadStateBeforeCreate()) {
    case TMultiMKV::TBeforeCreate::Same:
      break;
    case TMultiMKV::TBeforeCreate::Unreadable:
      ShowMultiMKVResult(m_window, m_model->ErrorText, true);
      return;
    case TMultiMKV::TBeforeCreate::Differs:
      if (!askOverBackup(m_model->ErrorText, GetCmpText(Cmp::CreateMultiMkv)))
        return;
      break;
  }
  // The order matters: the old state is kept before the write is prepared, and when keeping it
  // fails nothing is prepared or written.
  if (!m_model->KeepStateBeforeCreate() || !m_model->PrepareWrite(ChapterXML)) {
    ShowMultiMKVResult(m_window, m_model->ErrorText, true);
    return;
  }
  // The model may be replaced while mkvpropedit runs: only the one that was written is
  // finished.
  const TMultiMKV *written = m_model.get();
  TPropEditJob job = SingleWriteJob(m_model->PreparedWrite());
  job.Writer = GetCmpText(Cmp::CreateMultiMkv);
  // The write ends later, when the page may be closed. The callback holds the page through a
  // QPointer and the window apart from it, so the result is reported even when the page is gone.
  StartMatroskaWrite(
      std::move(job), nullptr,
      [page = QPointer<TMT_MultiMKV>(this), window = m_window, written](const TPropEditThread &run) {
        const TPropEditResult &result = run.Result();
        // There are three endings: the write failed; it was done but the model could not take it
        // over; or it was done. The model is asked just when it is still the written one.
        if (!result.Done) {
          ShowMultiMKVResult(window, WriteFailureText(result), true);
        } else if (page && page->m_model.get() == written && !page->m_model->WriteApplied()) {
          ShowMultiMKVResult(window, page->m_model->ErrorText, true);
        } else {
          // Where what the file held before this Create is kept, when the backups do not hold it.
          QString text = GetDlgText(Dlg::MultiMkvFileCreatedSuccessfully);
          if (page && page->m_model.get() == written && !page->m_model->LastCreateKept().isEmpty())
            text += QStringLiteral("\n\n") + GetDlgText(Dlg::KeptWhatTheFileHeldIn) + u'\n' +
                    page->m_model->LastCreateKept().join(u'\n');
          ShowMultiMKVResult(window, text, false);
        }
      });
}

void TMT_MultiMKV::ChaptersApplied() {
  // The tabs get copies of the chapters and tags, so editing there does not change what the model
  // holds.
  if (!MultiMkvSettings().LoadChapTagsToEditor || !m_model)
    return;
  // The files handed to mkvpropedit were written into a private folder, never beside the film:
  // a "chapters.xml" or "tags.xml" there is the user's own. So the tabs are captioned with those
  // names but bound to no file, and saving one asks for a name (and before replacing a file).
  if (TChapterSetHost *sets = chapterSets(); sets && m_model->NewChapters)
    sets->OpenChapterSet(m_model->NewChapters->Copy(), QString(), QStringLiteral("chapters.xml"));
  if (TTagSetHost *sets = tagSets(); sets && m_model->NewTags)
    sets->OpenTagSet(m_model->NewTags->Clone(), QString(), QStringLiteral("tags.xml"));
}

// Asks before a Create or an undo goes on over a state the backups do not hold; "Cancel" for Enter.
bool TMT_MultiMKV::askOverBackup(const QString &text, const QString &goOn) const {
  TMessageDialog question;
  question.kind = TMsgDlgType::Warning;
  question.caption = GetCmpText(Cmp::MultiMkv);
  question.text = text;
  question.buttons = {{mrYes, goOn}, {mrCancel, GetCmpText(Cmp::Cancel)}};
  question.defaultResult = mrCancel;
  question.window = m_window;
  // Whatever else the dialog returns counts as a refusal.
  return Dialogs().showMessage(question) == mrYes;
}

// Puts the kept chapters and tags back into the file. The model says first what would be lost by
// it; changes that did not come from the page's own write are replaced after a question. With
// restart set, the file is analysed again at the end.
void TMT_MultiMKV::Undo(bool restart) {
  if (!m_model || m_model->SplitMode || RefuseWhileMatroskaSaveRuns())
    return;
  if (!programFound(m_window, MKVpropeditExists(), TMTX::ErrMKVpropeditMissing))
    return;
  switch (m_model->WhatUndoReplaces()) {
    case TMultiMKV::TUndoReplaces::OwnWrite:
      break;
    case TMultiMKV::TUndoReplaces::Unreadable:
      ShowMultiMKVResult(m_window, m_model->ErrorText, true);
      return;
    case TMultiMKV::TUndoReplaces::OtherChanges:
    case TMultiMKV::TUndoReplaces::NotBeforeCreate:
      if (!askOverBackup(m_model->ErrorText, GetDlgText(Dlg::PutBack)))
        return;
      break;
  }
  TMatroskaWrite write;
  if (!m_model->PrepareRestore(write)) {
    // A restore can fail without a text; then the undo ends quietly.
    if (!m_model->ErrorText.isEmpty())
      ShowMultiMKVResult(m_window, m_model->ErrorText, true);
    return;
  }
  const TMultiMKV *restored = m_model.get();
  TPropEditJob job = SingleWriteJob(std::move(write));
  job.Writer = GetCmpText(Cmp::MatroskaMultiMkv);
  StartMatroskaWrite(std::move(job), nullptr,
                     [page = QPointer<TMT_MultiMKV>(this), window = m_window, restored,
                      restart](const TPropEditThread &run) {
                       const TPropEditResult &result = run.Result();
                       if (!result.Done) {
                         ShowMultiMKVResult(window, WriteFailureText(result), true);
                         return;
                       }
                       // The analysis no longer describes the restored file, so it is dropped. If
                       // another analysis has taken its place in the meantime, that one is left
                       // alone and the success is just reported.
                       if (page && page->m_model.get() == restored) {
                         page->Reset();
                         ShowMultiMKVResult(window, GetDlgText(Dlg::OriginalChaptersTagsSuccessfully), false);
                         if (restart)
                           page->Start();
                       } else {
                         ShowMultiMKVResult(window, GetDlgText(Dlg::OriginalChaptersTagsSuccessfully), false);
                       }
                     });
}

void TMT_MultiMKV::VideoPlay() {
  const QString path = PathMKV();
  if (path.isEmpty())
    return;
  // Opening uses the system's program for the file; a failure is shown with the path.
  if (!OpenDocumentChecked(path))
    ShowOpenFailure(m_window, path);
}

// The button serves for starting and stopping. The second click asks the worker to stop, and the
// page stays in its running state until onJoinEnded has been called.
void TMT_MultiMKV::Join() {
  if (m_joinRunning) {
    if (m_worker)
      m_worker->RequestStop();
    return;
  }
  if (!canStartJob())
    return;
  PrepareFolderDialog(m_window, TFolderPurpose::OtherFolder, QFileInfo(PathMKV()).absolutePath());
  const QString folder = ExecuteFolderDialog(m_window);
  if (folder.isEmpty())
    return;
  const QStringList files = MatroskaFilesToJoin(folder);
  // One file alone leaves nothing to join.
  if (files.size() < 2) {
    ShowMultiMKVResult(m_window, GetDlgText(Dlg::NotEnoughMatroskaFiles2), true);
    return;
  }
  if (!programFound(m_window, MKVmergeExists(), TMTX::ErrMKVmergeMissing))
    return;
  // An earlier join's result is not replaced without asking.
  if (QFileInfo::exists(TMultiMKV::JoinOutputFile(files)) && !AskOverwriteFile(m_window))
    return;
  if (!AskReplaceForeignFiles(m_window, TMultiMKV::JoinWorkFiles(files)))
    return;
  QString output;
  QString errorText;
  // The first step that writes something; the questions above come earlier, so cancelling one of
  // them leaves the folder untouched.
  if (!TMultiMKV::WriteJoinOptions(files, output, errorText)) {
    ShowMultiMKVResult(m_window, errorText, true);
    return;
  }
  TMultiMKVJob job;
  job.JoinFolder = QFileInfo(output).absolutePath() + QLatin1Char('/');
  // The flag must be on before startWorker, which works out the bar buttons. With it off, the new
  // worker would count as a split and the button that stops the join would be disabled.
  m_joinRunning = true;
  startWorker(std::move(job), {output}, GetCmpText(Cmp::MultiMkv));
  // PathMKVChange stores the output as the page's path, and OpenJoinedFile reads it from there
  // after the join.
  m_ui->LaE_MT_MultiMKV_PathMKV->edit()->setText(output);
  setJoinButton(true);
  applyBarButtons();
}

void TMT_MultiMKV::StopRuns() {
  // The join button's stop, which a split gets from Reset; the worker removes a cut-off output.
  if (!m_worker)
    return;
  // This blocks the caller until the thread has ended. The worker is not freed here, which is left
  // to finishWorker or the destructor.
  m_worker->RequestStop();
  m_worker->wait();
}

void TMT_MultiMKV::setJoinButton(bool running) {
  m_ui->SpB_MT_MultiMKV_Join->setIcon(WindowImage(kImL32, running ? 55 : 52));
  // The property is 1 while the button means "stop" and 0 while it means "join".
  m_ui->SpB_MT_MultiMKV_Join->setProperty("tag", running ? 1 : 0);
}

// Starts the job for both split and join. The outputs are the files it may write, and writer is
// the name under which open tabs are later told about them.
void TMT_MultiMKV::startWorker(TMultiMKVJob job, const QStringList &outputs, const QString &writer) {
  OutputLines.clear();
  m_outputsBefore.clear();
  // The stamps are taken before the thread starts, as they are the measure by which
  // noteWrittenOutputs finds the files that changed.
  for (const QString &output : outputs) m_outputsBefore.emplace_back(output, FileStampOf(output));
  m_outputsWriter = writer;
  m_worker = new TMT_MultiMKVThread(std::move(job), this);
  // The slots change widgets and page members, which may be done in the window's thread alone;
  // queued connections carry the worker's signals over there.
  connect(m_worker, &TMT_MultiMKVThread::logLine, this, &TMT_MultiMKV::onLogLine, Qt::QueuedConnection);
  connect(m_worker, &TMT_MultiMKVThread::outputReceived, this, &TMT_MultiMKV::onOutput, Qt::QueuedConnection);
  connect(m_worker, &TMT_MultiMKVThread::JobEnded, this, &TMT_MultiMKV::onJobEnded, Qt::QueuedConnection);
  m_worker->start();
  applyBarButtons();
}

void TMT_MultiMKV::finishWorker() {
  if (m_worker) {
    // The member is cleared first, so that a late signal from this worker no longer matches in
    // onJobEnded and a new job counts as allowed.
    TMT_MultiMKVThread *worker = m_worker;
    m_worker = nullptr;
    worker->disconnect(this);
    // A QThread object must not be destroyed while its thread runs. It is deleted later and not at
    // once, because this runs inside a slot called by the worker's own signal.
    worker->wait();
    worker->deleteLater();
  }
  // Done after the wait, when the job can no longer touch its outputs and the stamps are final.
  noteWrittenOutputs();
  applyBarButtons();
}

void TMT_MultiMKV::noteWrittenOutputs() {
  // A stopped or failed job put back what was there: only a file that changed was written. The
  // open tabs of it follow it as a write of this page, not of another program's.
  for (const auto &[file, before] : std::exchange(m_outputsBefore, {}))
    if (FileStampOf(file) != before)
      TTabChanges::NoteProgramWrite(file, before, true, true, m_outputsWriter);
}

// With replaceLast the text takes the place of the last line, so that progress counts up in one
// line. An empty log has no line to replace and gets a new one.
void TMT_MultiMKV::onLogLine(const QString &text, bool replaceLast) {
  if (!m_bound)
    return;
  if (replaceLast && !m_ui->Mem_MT_MultiMKV_EditionsSplit->document()->isEmpty()) {
    QTextCursor cursor(m_ui->Mem_MT_MultiMKV_EditionsSplit->document()->lastBlock());
    // The cursor starts at the beginning of the line. Keeping the anchor there selects the line up
    // to its end, and the insertion replaces that selection.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
  } else {
    m_ui->Mem_MT_MultiMKV_EditionsSplit->appendPlainText(text);
  }
}

// Collects the program's output and takes the progress from the collected text, so that a progress
// text cut in two by the delivery can still be found.
void TMT_MultiMKV::onOutput(const QString &text) {
  constexpr qsizetype kKept = 64 * 1024;
  OutputLines += text;
  // Cutting starts above 131072 characters and keeps the last 65536. The gap between the two saves
  // a cut at each new piece once the limit is reached.
  if (OutputLines.size() > 2 * kKept)
    OutputLines = OutputLines.right(kKept);
  const QString progress = MkvmergeProgress(OutputLines);
  if (progress.isEmpty())
    return;
  // A join has no log on this panel, so its progress goes to the status bar, and just while this
  // tool is the active one, to leave another tool's messages alone.
  if (m_joinRunning) {
    if (ActiveEditorOf(m_window) == aeMTMultiMKV)
      ShowStatus(m_window, clBtnFace, progress, false);
  } else {
    onLogLine(progress, true);
  }
}

void TMT_MultiMKV::onJobEnded(TJobOutcome outcome) {
  auto *worker = qobject_cast<TMT_MultiMKVThread *>(sender());
  // A signal still queued from a worker that was already replaced or freed is ignored here;
  // without the test it would end the wrong job.
  if (!worker || worker != m_worker)
    return;
  const bool stopped = outcome == TJobOutcome::Stopped;
  if (worker->Job().Split)
    onSplitEnded(stopped);
  else
    onJoinEnded(worker->ExitCode(), stopped, worker->ErrorText());
}

void TMT_MultiMKV::onJoinEnded(int exitCode, bool stopped, const QString &errorText) {
  // Cleared before finishWorker, because that works out the bar buttons and should find the join
  // ended.
  m_joinRunning = false;
  finishWorker();
  setJoinButton(false);
  if (stopped) {
    // The worker removed the cut-off file and put back a file that was there before.
    ShowStatus(m_window, clBtnFace, QString(), false);
  } else if (exitCode == 0) {
    ShowStatus(m_window, m_options.ColorOK, GetDlgText(Dlg::MkvFileSuccessfullyCreated), true);
  } else if (exitCode == 1) {
    // mkvmerge ends with 0 for success, 1 for success with warnings and a higher number for an
    // error. A result of 1 therefore counts as a created file, and the text adds the warnings.
    ShowStatus(m_window, m_options.ColorWarning,
               GetDlgText(Dlg::MkvFileSuccessfullyCreated) + QLatin1Char(' ') +
                   GetDlgText(Dlg::HoweverMkvmergeIssuedLeast),
               true);
  } else {
    ShowStatus(m_window, m_options.ColorError, GetDlgText(Dlg::MkvFileNotCreated), true);
    if (!errorText.isEmpty())
      ShowErrorText(m_window, errorText);
  }
  if (!stopped && (exitCode == 0 || exitCode == 1))
    OpenJoinedFile(exitCode == 1);
  // Sent last, when the worker is gone and the page can take a new job.
  emit jobEnded();
}

void TMT_MultiMKV::OpenJoinedFile(bool warnings) {
  const QString path = PathMKV();
  // The test itself opens the file; the code goes on just when that failed.
  if (path.isEmpty() || OpenDocumentChecked(path))
    return;
  // The join did its work; only the step after it failed. The box says both, apart, and leaves
  // the status bar with the join's result.
  QString done = GetDlgText(Dlg::MkvFileSuccessfullyCreated);
  if (warnings)
    done += QLatin1Char(' ') + GetDlgText(Dlg::HoweverMkvmergeIssuedLeast);
  Dialogs().showMessage(
      {TMsgDlgType::Warning,
       GetCmpText(Cmp::MultiMkv),
       done + QStringLiteral(":\r\n") + path + QStringLiteral("\r\n\r\n") + OpenFailureReason(path),
       {{mrOk, QStringLiteral("OK")}},
       m_window});
}

void TMT_MultiMKV::onSplitEnded(bool) {
  // The page gets ready for a new job. If the analysis was reset while the split was stopping,
  // this is also the moment when Start becomes available again.
  finishWorker();
  emit jobEnded();
}

// ---- Dropped files and help -------------------------------------------------------------------------

void TMT_MultiMKV::DropFile(const QString &fileName) {
  if (!m_bound)
    return;
  // The suffix is compared in small letters, so "MKV" and "mkv" count the same. Files of other
  // kinds are ignored without a message.
  const QString extension = QFileInfo(fileName).suffix().toLower();
  if (extension == QLatin1String("xml")) {
    // The field is enabled when external chapters are chosen; at other times a dropped chapter
    // file has no use and is ignored.
    if (m_ui->LaE_MT_MultiMKV_ChapterXML->isEnabled())
      m_ui->LaE_MT_MultiMKV_ChapterXML->edit()->setText(fileName);
  } else if (extension == QLatin1String("mkv") || extension == QLatin1String("mka") ||
             extension == QLatin1String("mk3d")) {
    // During an analysis the path is locked, and a dropped film must not change it behind the
    // model's back.
    if (m_ui->LaE_MT_MultiMKV_PathMKV->isEnabled())
      m_ui->LaE_MT_MultiMKV_PathMKV->edit()->setText(fileName);
  }
}

// ---- Captions

void TMT_MultiMKV::RecaptionStates() {
  // The part's controls, also before the tool has taken them.
  if (!m_window || !m_window->PageBuilt(MkToolsMultiMKVPartKey))
    return;
  const TMkToolsMultiMKVControls &ui = m_window->PageControls<TMkToolsMultiMKVControls>();
  // The button's caption depends on the check box, so it is chosen from the box's present state
  // and not from a fixed text.
  SetInterfaceText(ui.SpB_MT_MultiMKV_Create, TTextProperty::Caption, -1,
                   ui.ChB_MT_MultiMKV_Split->isChecked() ? GetCmpText(Cmp::SplitMultiMkv)
                                                         : GetCmpText(Cmp::CreateMultiMkv));
}

}  // namespace quillon
