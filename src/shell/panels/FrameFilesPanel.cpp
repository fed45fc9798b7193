/*
 * Shows the waiting files of the shared SourceFPS() list in a table and hands them to the active
 * editor at a chosen source frame rate. Opening the panel rebuilds the rows when needed, then
 * either loads straight away or runs the window modally. A load first ends an edit of the rate and
 * judges the rate against the files, then asks about files loaded before, and then runs a loader
 * through a target object that picks rows and passes lists to the editor. The model keeps check
 * marks and loaded names beside the list, so row i must stay entry i. The rate and its text in the
 * settings change together.
 */
#include "shell/panels/FrameFilesPanel.h"
#include "shell/window/BarFrames.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "headless/import/SourceFpsFiles.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/ChapterFormatTable.h"
#include "model/chapters/SimpleChapters.h"
#include "services/editors/timeedit/TimeEditInputs.h"
#include "services/panels/AuxiliaryPanelSettings.h"
#include "services/panels/FrameFilesRate.h"
#include "shell/app/AppCore.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FlagScope.h"
#include "shell/app/StatusDialogs.h"
#include "shell/panels/AuxiliaryPanelParts.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/texts/AccessibleNames.h"
#include "shell/texts/PageCaptions.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

namespace quillon {

namespace {

// Image numbers for AuxSmallImage; the model also returns these two as plain numbers under
// CheckImageRole.
constexpr int kImageChecked = 5;
constexpr int kImageUnchecked = 7;
constexpr int kImagePanel = 50;
constexpr int kCheckColumnWidth = 30;  // a press left of this toggles the row's check mark

// The "Time code" column of a frame-based format.
QString timeCodeText(int32_t code) {
  // An unknown format code, or a format that is not frame-based, leaves the cell empty.
  const TChapterFormatInfo *format = FindChapterFormat(code);
  if (!format || format->kind != TChapterFormatKind::Frame)
    return {};
  // A format without a time shape of its own shows the general word for frames.
  return format->frameTimeShape ? QString::fromLatin1(format->frameTimeShape) : GetCmpText(Cmp::Frames);
}

// A timecode list takes its name from the text catalogue; other codes go through the display names
// of the frame formats.
QString formatText(int32_t code) {
  return code == ChapterFormat::FrameTimecodeList ? GetCmpText(Cmp::TimecodeList)
                                                  : FrameFormatDisplayName(code);
}

}  // namespace

// ---- Model ------------------------------------------------------------------------------------

TFrameFilesModel::TFrameFilesModel(TSourceFPS &files, QObject *parent)
    : QAbstractTableModel(parent), m_files(files) {}

// Counts the check marks, not the entries in the store. The view therefore sees a changed store
// only after Refill() or TakeOut() has announced the change, and an index below this count is
// valid for m_checked.
int TFrameFilesModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_checked.size());
}

// The table is flat: a valid parent is a row, and rows have no children.
int TFrameFilesModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : 4;
}

QVariant TFrameFilesModel::data(const QModelIndex &index, int role) const {
  // The row is tested before the store is asked, which also covers the use of m_checked below. An
  // entry the store does not return gives empty cells.
  const TSimpleChaps *entry =
      index.isValid() && index.row() < rowCount() ? m_files.GetEntry(index.row()) : nullptr;
  if (!entry)
    return {};
  const bool checked = m_checked[std::size_t(index.row())];
  switch (index.column()) {
    // The check mark is available twice: as an image number under CheckImageRole and as the
    // picture itself for the view.
    case 0:
      if (role == CheckImageRole)
        return checked ? kImageChecked : kImageUnchecked;
      if (role == Qt::DecorationRole)
        return AuxSmallImage(checked ? kImageChecked : kImageUnchecked);
      return {};
    case 1:
      if (role == Qt::DecorationRole || role == Qt::ToolTipRole) {
        // The mark hangs on the full file name, not on the row, so two entries of the same file
        // show it together and it survives the removal of other rows.
        if (!m_loaded.contains(entry->FileName))
          return {};
        return AuxLoadedMark(role);
      }
      // The cell shows the name without its folder; entry->FileName stays the key for the loaded
      // marks.
      return role == Qt::DisplayRole ? QVariant(QFileInfo(entry->FileName).fileName()) : QVariant();
    case 2:
      return role == Qt::DisplayRole ? QVariant(formatText(entry->FormatCode)) : QVariant();
    case 3:
      if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
      return role == Qt::DisplayRole ? QVariant(timeCodeText(entry->FormatCode)) : QVariant();
    default:
      return {};
  }
}

QVariant TFrameFilesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return {};
  switch (section) {
    case 1:
      return GetCmpText(Cmp::FileName);
    case 2:
      return GetCmpText(Cmp::ChapterFormat);
    case 3:
      return GetCmpText(Cmp::TimeCode);
    default:
      return QString();
  }
}

// Starts afresh for the store's present list: no row is checked and no file counts as loaded. The
// row count changes with m_checked, so that must happen between the begin and end of the reset.
// The generation noted here is what Stale() compares later.
void TFrameFilesModel::Refill() {
  beginResetModel();
  m_checked.assign(std::size_t(m_files.Count()), false);
  m_loaded.clear();
  m_generation = m_files.Generation();
  endResetModel();
}

// Either difference is enough: another generation means the rows were made for an earlier list,
// and another count means row i can no longer stand for entry i.
bool TFrameFilesModel::Stale() const {
  return m_generation != m_files.Generation() || int(m_checked.size()) != m_files.Count();
}

// A row out of range, such as -1 for no current row, counts as unchecked.
bool TFrameFilesModel::Checked(int row) const {
  return row >= 0 && row < rowCount() && m_checked[std::size_t(row)];
}

void TFrameFilesModel::ToggleChecked(int row) {
  if (row < 0 || row >= rowCount())
    return;
  m_checked[std::size_t(row)] = !m_checked[std::size_t(row)];
  // No roles are named, so the view refreshes both the image number and the picture of column 0.
  emit dataChanged(index(row, 0), index(row, 0));
}

// Removes the row and gives its entry to the caller, who then owns it; a bad row gives nullptr.
// The check mark and the entry must go together: with three rows, taking out row 1 makes the old
// row 2 the new row 1 in both lists. A caller removing several rows has to allow for that shift.
std::unique_ptr<TSimpleChaps> TFrameFilesModel::TakeOut(int row) {
  if (row < 0 || row >= rowCount())
    return nullptr;
  beginRemoveRows({}, row, row);
  m_checked.erase(m_checked.begin() + row);
  std::unique_ptr<TSimpleChaps> entry = m_files.Extract(row);
  endRemoveRows();
  return entry;
}

// The name is kept even when no row holds it, as when the entry was taken out before its
// hand-over. Every row with exactly this name is redrawn, so duplicates get the mark too.
void TFrameFilesModel::MarkLoaded(const QString &fileName) {
  m_loaded.insert(fileName);
  for (int row = 0; row < rowCount(); ++row)
    if (const TSimpleChaps *entry = m_files.GetEntry(row); entry && entry->FileName == fileName)
      emit dataChanged(index(row, 1), index(row, 1), {Qt::DecorationRole, Qt::ToolTipRole});
}

// A bad row is never loaded, so a click without a current row raises no question about loading
// again.
bool TFrameFilesModel::Loaded(int row) const {
  const TSimpleChaps *entry = row >= 0 && row < rowCount() ? m_files.GetEntry(row) : nullptr;
  return entry && m_loaded.contains(entry->FileName);
}

// ---- View ---------------------------------------------------------------------------------------

TFrameFilesView::TFrameFilesView(QWidget *parent) : QTreeView(parent) {}

void TFrameFilesView::mousePressEvent(QMouseEvent *event) {
  // The tree view handles the press first, so the pressed row is already current when the signal
  // arrives.
  QTreeView::mousePressEvent(event);
  emit mouseDown(mouseButtonCode(event->button()), event->position().toPoint());
}

// ---- Panel --------------------------------------------------------------------------------------

TFrameFilesSheet BuildFrameFilesPanel(QWidget *parent) {
  auto *panel = Make<TPanel>(parent, QStringLiteral("Pan_FrameFiles"));
  auto *layout = new QVBoxLayout(panel);
  layout->setContentsMargins(6, 6, 6, 6);

  // Made without a parent; addLayout() below hands it to the panel's layout.
  auto *rateRow = new QHBoxLayout;
  auto *rateLabel = Make<QLabel>(panel, QStringLiteral("Lbl_Frames_SourceFPS"));
  rateRow->addWidget(rateLabel);
  auto *rate = Make<QComboBox>(panel, QStringLiteral("CoB_Frames_SourceFPS"));
  MakeFrameRateBox(rate);
  rate->setMaxVisibleItems(16);
  rate->setMinimumWidth(140);
  rateRow->addWidget(rate);
  // The stretch takes the spare width, keeping the label and the box together at the left.
  rateRow->addStretch(1);
  layout->addLayout(rateRow);

  auto *files = Make<TFrameFilesView>(panel, QStringLiteral("LiV_Frames_Files"));
  files->setRootIsDecorated(false);
  files->setItemsExpandable(false);
  files->setUniformRowHeights(true);
  // Several rows can be highlighted, but loading the selected file goes by the current row alone;
  // several files are chosen with the check marks.
  files->setSelectionMode(QAbstractItemView::ExtendedSelection);
  files->setSelectionBehavior(QAbstractItemView::SelectRows);
  files->setEditTriggers(QAbstractItemView::NoEditTriggers);
  files->setAlternatingRowColors(true);
  // The stretch factor gives the file list the panel's spare height, so the bars keep their own.
  layout->addWidget(files, 1);

  auto *bar = MakeBoxPanel(panel, QStringLiteral("Pan_FrameFiles_XBar"), QBoxLayout::LeftToRight, 1, 1);
  DeclareBarFrames<TFrameFilesSheet>({{.bar = bar}});
  bar->setFrameShape(QFrame::StyledPanel);
  // The three options stand one below the other, where their captions fit whole beside their
  // marks.
  auto *options =
      MakeBoxPanel(panel, QStringLiteral("Pan_FrameFiles_XBarOptions"), QBoxLayout::TopToBottom, 1, 1);
  options->setFrameShape(QFrame::StyledPanel);
  auto button = [&](QWidget *row, const char *name) { return AddBarButton(row, QLatin1String(name), 16); };
  TSpeedButton *all = button(bar, "SpB_FrameFiles_XBar_All");
  TSpeedButton *checked = button(bar, "SpB_FrameFiles_XBar_Checked");
  TSpeedButton *selected = button(bar, "SpB_FrameFiles_XBar_Selected");
  TSpeedButton *directLoad = button(options, "SpB_FrameFiles_XBar_DirectLoad");
  TSpeedButton *delAfterLoad = button(options, "SpB_FrameFiles_XBar_DelAfterLoad");
  TSpeedButton *autoExit = button(options, "SpB_FrameFiles_XBar_AutoExit");
  TSpeedButton *exit = button(bar, "SpB_FrameFiles_XBar_Exit");
  // The order here sets the places: the options stand above the bar, although the bar was made
  // first.
  layout->addWidget(options);
  layout->addWidget(bar);

  return TFrameFilesSheet{
      .Pan_FrameFiles = panel,
      .Lbl_Frames_SourceFPS = rateLabel,
      .CoB_Frames_SourceFPS = rate,
      .LiV_Frames_Files = files,
      .SpB_FrameFiles_XBar_All = all,
      .SpB_FrameFiles_XBar_Checked = checked,
      .SpB_FrameFiles_XBar_Selected = selected,
      .SpB_FrameFiles_XBar_DirectLoad = directLoad,
      .SpB_FrameFiles_XBar_DelAfterLoad = delAfterLoad,
      .SpB_FrameFiles_XBar_AutoExit = autoExit,
      .SpB_FrameFiles_XBar_Exit = exit,
  };
}

using P = TTextProperty;

// The captions of the panel's controls, written again on each language switch.
constexpr TCaptionRow<TFrameFilesSheet> kFrameFilesSheetCaptions[] = {
    {ControlOf<&TFrameFilesSheet::Lbl_Frames_SourceFPS>, P::Caption, -1, "{SourceFps}"},
    {ControlOf<&TFrameFilesSheet::LiV_Frames_Files>, P::Columns, 1, "{FileName}"},
    {ControlOf<&TFrameFilesSheet::LiV_Frames_Files>, P::Columns, 2, "{ChapterFormat}"},
    {ControlOf<&TFrameFilesSheet::LiV_Frames_Files>, P::Columns, 3, "{TimeCode}"},
    {ControlOf<&TFrameFilesSheet::SpB_FrameFiles_XBar_All>, P::Caption, -1, "{LoadAllFiles}"},
    {ControlOf<&TFrameFilesSheet::SpB_FrameFiles_XBar_Checked>, P::Caption, -1, "{LoadCheckedFiles}"},
    {ControlOf<&TFrameFilesSheet::SpB_FrameFiles_XBar_Selected>, P::Caption, -1, "{LoadSelectedFile}"},
    {ControlOf<&TFrameFilesSheet::SpB_FrameFiles_XBar_DirectLoad>, P::Caption, -1,
     "{AlwaysImmediatelyLoadAllFiles}"},
    {ControlOf<&TFrameFilesSheet::SpB_FrameFiles_XBar_DelAfterLoad>, P::Caption, -1,
     "{RemoveFilesAfterLoading}"},
    {ControlOf<&TFrameFilesSheet::SpB_FrameFiles_XBar_AutoExit>, P::Caption, -1, "{ExitAfterLoading}"},
    {ControlOf<&TFrameFilesSheet::SpB_FrameFiles_XBar_Exit>, P::Caption, -1, "{Exit}"},
};

// The table has no row for column 0, which shows just the check image.
void DeclareSheet(const TFrameFilesSheet &sheet) {
  DeclareCaptions(sheet, TTextSection::Auxiliary, kFrameFilesSheetCaptions);
}

TFrameFilesPanel::TFrameFilesPanel(TFrm_DFF *window, const TFrameFilesSheet &ui)
    : QObject(window), m_window(window), m_ui(ui) {
  // The model works on the shared list itself, not on a copy, and is deleted with the panel
  // object.
  m_model = new TFrameFilesModel(SourceFPS(), this);
  // The model must be set before the header is arranged: the header gets its four sections from
  // it, and the calls below address them by number.
  m_ui.LiV_Frames_Files->setModel(m_model);
  m_ui.LiV_Frames_Files->header()->setStretchLastSection(false);
  m_ui.LiV_Frames_Files->header()->resizeSection(0, 26);
  m_ui.LiV_Frames_Files->header()->resizeSection(1, 300);
  m_ui.LiV_Frames_Files->header()->resizeSection(2, 140);
  // The time code column takes the width the three fixed ones leave.
  m_ui.LiV_Frames_Files->header()->setSectionResizeMode(3, QHeaderView::Stretch);
  m_ui.LiV_Frames_Files->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  auto button = [this](TSpeedButton *b, void (TFrameFilesPanel::*handler)()) {
    ConnectAuxBarButton(this, b, handler);
  };
  button(m_ui.SpB_FrameFiles_XBar_All, &TFrameFilesPanel::AllClick);
  button(m_ui.SpB_FrameFiles_XBar_Checked, &TFrameFilesPanel::CheckedClick);
  button(m_ui.SpB_FrameFiles_XBar_Selected, &TFrameFilesPanel::SelectedClick);
  button(m_ui.SpB_FrameFiles_XBar_DirectLoad, &TFrameFilesPanel::DirectLoadClick);
  button(m_ui.SpB_FrameFiles_XBar_DelAfterLoad, &TFrameFilesPanel::DelAfterLoadClick);
  button(m_ui.SpB_FrameFiles_XBar_AutoExit, &TFrameFilesPanel::AutoExitClick);
  // Exit goes straight to the window's close(), with no handler of the panel between.
  connect(m_ui.SpB_FrameFiles_XBar_Exit, &QToolButton::clicked, window, &QDialog::close);
  connect(m_ui.LiV_Frames_Files, &TFrameFilesView::mouseDown, this, &TFrameFilesPanel::FilesMouseDown);
  // Fires on each change of the text, typed or picked from the list, so half-typed rates are
  // judged too; editingFinished below marks the end of the edit.
  connect(m_ui.CoB_Frames_SourceFPS, &QComboBox::editTextChanged, this, &TFrameFilesPanel::SourceFPSChange);
  // Only an editable box has a line edit, hence the test.
  if (QLineEdit *edit = m_ui.CoB_Frames_SourceFPS->lineEdit())
    connect(edit, &QLineEdit::editingFinished, this, &TFrameFilesPanel::leaveRate);
  window->TakeKeysOf(m_ui.LiV_Frames_Files);
  window->TakeKeysOf(m_ui.CoB_Frames_SourceFPS);
  if (m_ui.CoB_Frames_SourceFPS->lineEdit())
    window->TakeKeysOf(m_ui.CoB_Frames_SourceFPS->lineEdit());
}

// Runs at each opening, so the captions are in the language in force at that time.
void TFrameFilesPanel::recaption() {
  const std::pair<TSpeedButton *, QString> captions[] = {
      {m_ui.SpB_FrameFiles_XBar_All, GetCmpText(Cmp::LoadAllFiles)},
      {m_ui.SpB_FrameFiles_XBar_Checked, GetCmpText(Cmp::LoadCheckedFiles)},
      {m_ui.SpB_FrameFiles_XBar_Selected, GetCmpText(Cmp::LoadSelectedFile)},
      {m_ui.SpB_FrameFiles_XBar_DirectLoad, GetCmpText(Cmp::AlwaysImmediatelyLoadAllFiles)},
      {m_ui.SpB_FrameFiles_XBar_DelAfterLoad, GetCmpText(Cmp::RemoveFilesAfterLoading)},
      {m_ui.SpB_FrameFiles_XBar_AutoExit, GetCmpText(Cmp::ExitAfterLoading)},
      {m_ui.SpB_FrameFiles_XBar_Exit, GetCmpText(Cmp::Exit)}};
  for (const auto &[b, text] : captions) {
    // Every button says what it does; an option's mark beside its caption tells its state.
    b->setToolTip(text);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
  m_ui.Lbl_Frames_SourceFPS->setText(GetCmpText(Cmp::SourceFps));
  NameImageButtons(m_ui.Pan_FrameFiles);
}

// Sets the panel up from the stored settings. The enabled state of Pan_FrameFiles serves as the
// flag for this: ShowFrameFiles() comes here while it is off, and the last step turns it on.
void TFrameFilesPanel::initialise() {
  const TSourceFpsSettings &s = SourceFpsSettings();
  ShowAuxBarToggle(m_ui.SpB_FrameFiles_XBar_DirectLoad, s.DirectLoad);
  ShowAuxBarToggle(m_ui.SpB_FrameFiles_XBar_DelAfterLoad, s.DelAfterLoad);
  ShowAuxBarToggle(m_ui.SpB_FrameFiles_XBar_AutoExit, s.AutoExit);
  if (m_ui.CoB_Frames_SourceFPS->count() == 0) {
    // Adding items to an empty editable box selects the first one and changes its text; with
    // signals blocked that is not taken for a choice of rate.
    const QSignalBlocker quiet(m_ui.CoB_Frames_SourceFPS);
    m_ui.CoB_Frames_SourceFPS->addItems(FrameRateTexts());
  }
  {
    const QSignalBlocker quiet(m_ui.CoB_Frames_SourceFPS);
    // The rate in force starts from the stored text, again without raising a change.
    m_rate = FPSTextToValue(s.SrcFPSStr, m_ui.CoB_Frames_SourceFPS);
  }
  SetBoxColor(m_ui.CoB_Frames_SourceFPS, clWhite);
  // Comes last, because SourceFPSChange() ignores the box until the panel is enabled.
  m_ui.Pan_FrameFiles->setEnabled(true);
}

// A row out of range, such as row 0 of an empty list, leaves the current row as it is.
void TFrameFilesPanel::selectRow(int row) {
  if (row >= 0 && row < m_model->rowCount())
    m_ui.LiV_Frames_Files->setCurrentIndex(m_model->index(row, 1));
}

// Opens the panel for the waiting files. With showOnly nothing is loaded, and rows that still fit
// the list keep their check marks, loaded marks and current row; otherwise the rows are made anew.
void TFrameFilesPanel::ShowFrameFiles(bool showOnly) {
  if (!m_ui.Pan_FrameFiles->isEnabled())
    initialise();
  recaption();
  m_window->SelectPanel(TAuxPanel::FrameFiles, kImagePanel, GetCmpText(Cmp::SourceFpsFiles));
  // Row i stands for entry i: rows made for an earlier list are never shown for a new one.
  if (showOnly && !m_model->Stale()) {
    ShowStatus(this, clBtnFace, QString(), false);
    m_window->ShowModal();
    return;
  }
  m_model->Refill();
  selectRow(0);
  // rateRefused() is asked last since it has effects: it ends an edit and shows its refusal. When
  // the rate passes, the files are loaded without the window being run. When it is refused, the
  // window opens so that another rate can be chosen.
  if (SourceFpsSettings().DirectLoad && !showOnly && !rateRefused()) {
    loadAll(false);
    return;
  }
  // Cleared for showOnly alone, because in the other case the status may hold the refusal just
  // shown.
  if (showOnly)
    ShowStatus(this, clBtnFace, QString(), false);
  m_window->ShowModal();
}

void TFrameFilesPanel::report(const TFrameFilesResult &result) {
  // A load that did nothing leaves the status and the window alone.
  if (!result.Acted)
    return;
  ShowAuxLoadOutcome(m_window, *m_window->ServedEditors(), WindowStateOf(m_window).Options.ColorOK,
                     result.ErrorText, result.Several);
  // Closing follows the outcome, which is still shown through the window and its editors.
  if (result.Close)
    m_window->close();
}

namespace {

TFrameFilesContext loadContext(const TEditorTable &editors) {
  TFrameFilesContext context;
  context.Editor = editors.Active();
  // Asked for the editor set just above, so that line must come first.
  context.DirectSave = ConverterSavesDirectly(editors, context.Editor);
  return context;
}

// The panel's side of a load: its model's rows and the active editor's hand-over.
class TPanelFrameFilesTarget final : public TFrameFilesTarget {
public:
  // Which rows a load-checked takes.
  enum class Rows { Checked, NotLoaded, CheckedNotLoaded };

  // The receiver is made for the editor number the caller also put in the loader's context, so
  // both speak of the same editor. It may be null, which HasEditor() reports.
  TPanelFrameFilesTarget(TFrameFilesModel *model, const std::shared_ptr<const TEditorTable> &editors,
                         int editor, Rows rows)
      : m_model(model), m_handOver(ChapterListHandOver(editors, editor)), m_rows(rows) {}

  // Answers the loader's question whether a row is checked by the chosen rule. Say A is checked
  // and loaded, B is checked only and C is neither: Checked takes A and B, NotLoaded takes B and
  // C, CheckedNotLoaded takes B.
  bool Checked(int row) const override {
    switch (m_rows) {
      case Rows::Checked:
        return m_model->Checked(row);
      case Rows::NotLoaded:
        return !m_model->Loaded(row);
      case Rows::CheckedNotLoaded:
        return m_model->Checked(row) && !m_model->Loaded(row);
    }
    return false;
  }
  std::unique_ptr<TSimpleChaps> TakeOut(int row) override { return m_model->TakeOut(row); }
  // HandOver() uses the receiver without testing it, so it may be called only when this is true.
  bool HasEditor() const override { return m_handOver != nullptr; }
  // A file the editor took is marked as loaded.
  bool HandOver(std::shared_ptr<TSimpleChaps> list, bool append) override {
    // Copied before the hand-over, because the receiver gets the same shared list and could change
    // it.
    const QString fileName = list->FileName;
    const bool taken = m_handOver->TakeChapterList(list, append);
    // The mark follows ErrorText as it stands after the hand-over; the returned value just goes
    // back to the loader.
    if (list->ErrorText.isEmpty())
      m_model->MarkLoaded(fileName);
    return taken;
  }

private:
  // Borrowed, not owned: the target lives for one load and the model outlives it.
  TFrameFilesModel *const m_model;
  const std::unique_ptr<TChapterListReceiver> m_handOver;
  const Rows m_rows;
};

TFrameFilesOptions loadOptions(FrameRate rate) {
  const TSourceFpsSettings &s = SourceFpsSettings();
  TFrameFilesOptions options;
  options.Rate = rate;
  // The text belongs to the same rate as the number passed in, since SourceFPSChange() stores the
  // two together.
  options.RateText = s.SrcFPSStr;
  options.DelAfterLoad = s.DelAfterLoad;
  options.AutoExit = s.AutoExit;
  return options;
}

}  // namespace

// Counts the rows a load would take and how many of them are loaded already. With four rows, three
// checked and one of those loaded, checkedOnly gives total 3 and loaded 1.
void TFrameFilesPanel::countTargets(bool checkedOnly, int &total, int &loaded) const {
  total = loaded = 0;
  for (int row = 0; row < m_model->rowCount(); ++row) {
    if (checkedOnly && !m_model->Checked(row))
      continue;
    ++total;
    loaded += m_model->Loaded(row) ? 1 : 0;
  }
}

void TFrameFilesPanel::SelectedClick() {
  if (rateRefused())
    return;
  // No current row becomes -1, which passes the question below unasked and goes on to the loader.
  const int row =
      m_ui.LiV_Frames_Files->currentIndex().isValid() ? m_ui.LiV_Frames_Files->currentIndex().row() : -1;
  if (m_model->Loaded(row)) {
    const TSimpleChaps *entry = SourceFPS().GetEntry(row);
    // Answer 0 means do not load; with a single file the other answers all go ahead.
    if (AskLoadAgain(this, 1, 1, entry ? QFileInfo(entry->FileName).fileName() : QString()) == 0)
      return;
  }
  const TFrameFilesContext context = loadContext(*m_window->ServedEditors());
  TPanelFrameFilesTarget target(m_model, m_window->ServedEditors(), context.Editor,
                                TPanelFrameFilesTarget::Rows::Checked);
  TFrameFilesLoader loader(SourceFPS(), loadOptions(m_rate), context, target);
  const TFrameFilesResult result = loader.LoadSelected(row);
  report(result);
}

void TFrameFilesPanel::CheckedClick() {
  if (rateRefused())
    return;
  int total = 0;
  int loaded = 0;
  countTargets(true, total, loaded);
  // Answer 0 gives up, 1 takes all checked files and 2 only those not loaded yet. Without a loaded
  // file among them there is nothing to ask, and 1 is assumed.
  const int answer = loaded > 0 ? AskLoadAgain(this, loaded, total, QString()) : 1;
  if (answer == 0)
    return;
  // "Only the others": the checked files not loaded yet.
  const TFrameFilesContext context = loadContext(*m_window->ServedEditors());
  TPanelFrameFilesTarget target(
      m_model, m_window->ServedEditors(), context.Editor,
      answer == 2 ? TPanelFrameFilesTarget::Rows::CheckedNotLoaded : TPanelFrameFilesTarget::Rows::Checked);
  TFrameFilesLoader loader(SourceFPS(), loadOptions(m_rate), context, target);
  report(loader.LoadChecked());
}

void TFrameFilesPanel::AllClick() {
  loadAll(true);
}

// Shared by the button, which asks about files loaded before, and by the direct load at opening,
// which does not.
void TFrameFilesPanel::loadAll(bool askFirst) {
  if (rateRefused())
    return;
  int total = 0;
  int loaded = 0;
  countTargets(false, total, loaded);
  const int answer = askFirst && loaded > 0 ? AskLoadAgain(this, loaded, total, QString()) : 1;
  if (answer == 0)
    return;
  // "Only the others": every file not loaded yet, as a load of those.
  const TFrameFilesContext context = loadContext(*m_window->ServedEditors());
  TPanelFrameFilesTarget target(
      m_model, m_window->ServedEditors(), context.Editor,
      answer == 2 ? TPanelFrameFilesTarget::Rows::NotLoaded : TPanelFrameFilesTarget::Rows::Checked);
  TFrameFilesLoader loader(SourceFPS(), loadOptions(m_rate), context, target);
  // For answer 2 the target calls a row checked when it is not loaded, so LoadChecked() takes just
  // those, whatever their check marks. Of five files with two loaded, it takes the other three.
  report(answer == 2 ? loader.LoadChecked() : loader.LoadAll());
}

// This option is read when the panel opens, so switching it on starts no load by itself.
void TFrameFilesPanel::DirectLoadClick() {
  ToggleAuxBarOption(SourceFpsSettings().DirectLoad, m_ui.SpB_FrameFiles_XBar_DirectLoad);
}

// Read by loadOptions() at the start of a load, so a change counts from the next one.
void TFrameFilesPanel::DelAfterLoadClick() {
  ToggleAuxBarOption(SourceFpsSettings().DelAfterLoad, m_ui.SpB_FrameFiles_XBar_DelAfterLoad);
}

void TFrameFilesPanel::AutoExitClick() {
  ToggleAuxBarOption(SourceFpsSettings().AutoExit, m_ui.SpB_FrameFiles_XBar_AutoExit);
}

void TFrameFilesPanel::SourceFPSChange() {
  // The window's frame-rate lists are filled before the panel is set up; that is no choice.
  if (!m_ui.Pan_FrameFiles->isEnabled() || m_restoringRate)
    return;
  QComboBox *box = m_ui.CoB_Frames_SourceFPS;
  // Kept from the first change of an edit until leaveRate(). If 25 is in force and the user types
  // "2", "29" and then a text that is refused, 25 comes back, even if "29" was accepted on the
  // way.
  if (!m_rateBeforeEdit)
    m_rateBeforeEdit = TRateBeforeEdit{m_rate, SourceFpsSettings().SrcFPSStr};
  const QString text = box->currentText();
  // A text from the list takes its value from StandardFrameRates by position, so the items of the
  // box must stand in the order of that table. An item beyond the table is read as typed text.
  const int item = box->findText(text, Qt::MatchExactly);
  FrameRate typed = 0;
  QString refusal;
  if (item >= 0 && item < int(StandardFrameRates.size()))
    typed = StandardFrameRates[std::size_t(item)].value;
  else if (ReadFrameRateText(text, typed) != TRateReading::Read)
    refusal = GetDlgText(Dlg::InvalidFpsFormat) + QStringLiteral(" (") + text + QStringLiteral(") ") +
              GetDlgText(Dlg::LastValidValueKept);
  // A rate is judged by the times it gives the waiting files.
  if (refusal.isEmpty())
    refusal = RetimeRefusal(JudgeFrameFilesRate(SourceFPS(), typed), text);
  if (!refusal.isEmpty()) {
    // The rate from before the edit stays in force, not one typed on the way to this text.
    m_rate = m_rateBeforeEdit->rate;
    SourceFpsSettings().SrcFPSStr = m_rateBeforeEdit->text;
    // The refused text stays in the box so that typing can go on; this flag tells leaveRate() to
    // put the old text back.
    m_rateRefused = true;
    SetBoxColor(box, WindowStateOf(box).Options.ColorTimeError);
    ShowStatus(this, WindowStateOf(box).Options.ColorError, refusal, false);
    return;
  }
  // Number and text are stored together, as loads pass on both.
  m_rate = typed;
  m_rateRefused = false;
  SourceFpsSettings().SrcFPSStr = text;
  SetBoxColor(box, clWhite);
  // Refusals quote the typed text and so differ each time; they are found by their beginning, and
  // other messages stay.
  ClearStatusStartingWith(this, GetDlgText(Dlg::InvalidFpsFormat) + QStringLiteral(" ("));
  for (const QString &start : RetimeRefusalStarts()) ClearStatusStartingWith(this, start);
}

// Ends an edit, on leaving the box or before a load. The next change then starts a new edit with
// its own rate to fall back on.
void TFrameFilesPanel::leaveRate() {
  m_rateBeforeEdit.reset();
  if (!m_rateRefused)
    return;
  // The box shows the rate in use again.
  TFlagScope restoring(m_restoringRate);
  // Setting the text raises SourceFPSChange() again; the flag makes it return at once, or this
  // restoring would count as a new edit.
  m_ui.CoB_Frames_SourceFPS->setEditText(SourceFpsSettings().SrcFPSStr);
  SetBoxColor(m_ui.CoB_Frames_SourceFPS, clWhite);
  m_rateRefused = false;
}

bool TFrameFilesPanel::rateRefused() {
  // A load ends the edit of the rate: it runs with the rate in force.
  leaveRate();
  // An accepted rate is judged again, because the list may have been filled with other files
  // since.
  const QString refusal =
      RetimeRefusal(JudgeFrameFilesRate(SourceFPS(), m_rate), SourceFpsSettings().SrcFPSStr);
  if (refusal.isEmpty())
    return false;
  // m_rateRefused stays false here: the box already shows the rate in force, so there is no text
  // to restore. The colour goes when another text is accepted.
  SetBoxColor(m_ui.CoB_Frames_SourceFPS, WindowStateOf(m_ui.CoB_Frames_SourceFPS).Options.ColorTimeError);
  ShowStatus(this, WindowStateOf(m_ui.CoB_Frames_SourceFPS).Options.ColorError, refusal, true);
  return true;
}

void TFrameFilesPanel::FilesMouseDown(int button, QPoint point) {
  const QModelIndex index = m_ui.LiV_Frames_Files->indexAt(point);
  // A press below the last row belongs to no file.
  if (!index.isValid())
    return;
  // Button code 1 toggles anywhere in the row, other buttons only near the left edge: x = 12
  // toggles, x = 30 does not.
  if (button == 1 || point.x() < kCheckColumnWidth)
    m_model->ToggleChecked(index.row());
}

// Commands are compared exactly, in their fixed English form. Those with a button use its handler,
// so the same questions and rate checks apply.
bool TFrameFilesPanel::RunCommand(const QString &command) {
  if (command == QLatin1String("Remove Files After Loading"))
    DelAfterLoadClick();
  else if (command == QLatin1String("Load Selected File"))
    SelectedClick();
  else if (command == QLatin1String("Load Files Immediately"))
    DirectLoadClick();
  else if (command == QLatin1String("Load Checked Files"))
    CheckedClick();
  else if (command == QLatin1String("Load All Files"))
    AllClick();
  else if (command == QLatin1String("Exit After Loading"))
    AutoExitClick();
  else if (command == QLatin1String("Check-Uncheck File"))
    m_model->ToggleChecked(
        m_ui.LiV_Frames_Files->currentIndex().isValid() ? m_ui.LiV_Frames_Files->currentIndex().row() : -1);
  else
    return false;
  // True means the command is known, even if it had no effect, as when a check mark is toggled
  // without a current row.
  return true;
}

}  // namespace quillon
