/*
 * Builds the folder edits of the settings page, fills them from the settings and carries changes
 * back to them. For the outside programs, typing, a chosen folder and a drop meet in the text of
 * the edit: its textChanged signal stores the folder, and the state label then shows what
 * RecognizeToolProgram finds there. Building comes first, then the struct of controls is
 * published, and wiring and filling work through that struct. Filling runs under the shared
 * updating flag, so it stores nothing. For mkvmerge a timer per window delays a background run
 * that adds the version to the label, while key presses and drops are routed by the sheet in
 * front.
 */
#include "shell/settings/SettingsToolFoldersSheet.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QVBoxLayout>

#include <iterator>
#include <map>
#include <type_traits>

#include "headless/texts/TextCatalogue.h"
#include "services/database/ChapterDatabaseSettings.h"
#include "services/mkvtools/tags/TagsSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/StatusDialogs.h"
#include "shell/app/TagsProfilesHost.h"
#include "shell/settings/SettingsPage.h"
#include "shell/settings/ToolFolders.h"
#include "shell/texts/PageCaptions.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"
#include "shell/window/PageKeys.h"

namespace quillon {

namespace {

// The folder controls and the page's frame of the window; the page is built first when it was
// not.
const TSettingsFolderControls &folders(TFrm_uvo &window) {
  return SettingsPageControls<TSettingsFolderControls>(window);
}

const TSettingsPageControls &page(TFrm_uvo &window) {
  return SettingsPageControls<TSettingsPageControls>(window);
}

// The index goes unchecked into ToolFolderMembers, so callers must rule out -1 and values past the
// table first.
TLabeledEdit *toolEdit(TFrm_uvo &window, int index) {
  return folders(window).*ToolFolderMembers(index).edit;
}

// HandleSettingsKey and DetectToolFolder compare this sheet with the page's sheets to decide which
// folder a key or a drop is meant for.
QWidget *shownSheet(TFrm_uvo &window) {
  return page(window).PgC_Settings->currentWidget();
}

// The program whose folder edit (or, with `buttons`, folder button) the component is; -1 for none.
int toolIndexOf(TFrm_uvo &window, const QObject *component, bool buttons) {
  // Compares pointers, so the component must have gone through componentOf first: the line edit
  // inside a labelled edit would match nothing here.
  for (int i = 0; i < int(ToolFolderTable().size()); ++i) {
    if (component == toolEdit(window, i) ||
        (buttons && component == folders(window).*ToolFolderMembers(i).button))
      return i;
  }
  return -1;
}

TSpeedButton *folderButton(QWidget *parent, const QString &name) {
  auto *button = Make<TSpeedButton>(parent, name);
  button->setText(QStringLiteral("..."));
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setMinimumSize(28, 24);
  return button;
}

// The named component a widget belongs to: itself, or the labelled edit around its line edit.
QObject *componentOf(QObject *object) {
  // Climbs the parents until a name starts with one of the two prefixes, so the line edit inside
  // LaE_Set_ExT_PathJava yields that labelled edit. A sheet's name ends the climb, and the object
  // itself is then returned, as is null for null. A component already found is returned unchanged,
  // so applying this twice does no harm.
  for (QObject *walk = object; walk; walk = walk->parent()) {
    const QString name = walk->objectName();
    if (name.startsWith(QLatin1String("LaE_")) || name.startsWith(QLatin1String("SpB_")))
      return walk;
    if (name.startsWith(QLatin1String("TaS_")))
      break;
  }
  return object;
}

// Green text stands for a program that was found, dark red for one that was not. Only the text
// colour is changed, on a copy of the label's own palette. The tooltip repeats the whole text for
// a path too long for the label.
void setStateText(QLabel *label, const QString &text, bool found) {
  label->setText(text);
  label->setToolTip(text);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, found ? QColor(0x1b, 0x6e, 0x20) : QColor(0xb0, 0x1c, 0x1c));
  label->setPalette(palette);
}

// One run of "mkvmerge --version" that describes the program in its state label. The run belongs
// to the label: when the label goes (the window closes), the run is stopped without a word.
class TVersionRun : public QObject {
public:
  // The process is connected before it is started, so that even a failure reported from within
  // start() reaches the handler. The path is captured by value, because the folder setting may
  // change while the program runs.
  TVersionRun(QLabel *label, const QString &path) : QObject(label) {
    connect(&m_process, &QProcess::finished, this, [this, label, path] {
      // An empty version line leaves the label as ShowToolFolderState wrote it, with the path
      // alone.
      const QString version = MKVmergeVersionLine(m_process.readAllStandardOutput());
      // Another folder may have been chosen meanwhile: only the program still in use is described.
      if (!version.isEmpty() && RecognizeToolProgram(toolMKVToolNix).path == path)
        setStateText(label, path + QStringLiteral("  \u2013  ") + version, true);
      deleteLater();
    });
    // QProcess emits no finished signal when the program could not be started, so the run has to
    // remove itself here. After other errors, such as a crash, finished still comes and does it.
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
      if (error == QProcess::FailedToStart)
        deleteLater();
    });
    m_process.start(path, {QStringLiteral("--version")});
  }
  ~TVersionRun() override {
    // Disconnecting comes before the kill: waitForFinished would otherwise deliver finished to the
    // handler above, which writes to a label that may itself be in the middle of its destruction.
    m_process.disconnect();
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      // Waits at most one second for the killed process to end, which blocks the calling thread
      // for that time.
      m_process.waitForFinished(1000);
    }
  }

private:
  QProcess m_process;
};

// The version check of mkvmerge: one run at a time, started a moment after the folder last
// changed so that typing a path does not start a run per key.
struct TVersionCheck {
  // Null until WireToolFolders has run for the window, which ShowToolFolderState tests before
  // starting it.
  QPointer<QTimer> timer;
  // Becomes null by itself when the run deletes itself or goes with its label, so startVersionRun
  // can delete it without asking whether it is still there.
  QPointer<TVersionRun> run;
};
// Each window's page has its own check.
TVersionCheck &versionCheck(const TFrm_uvo &window) {
  // The first request for a window adds an empty entry. References into a std::map stay valid when
  // other windows add theirs, so callers may hold on to the result.
  static std::map<const TFrm_uvo *, TVersionCheck> checks;
  return checks[&window];
}

void startVersionRun(TFrm_uvo &window) {
  QLabel *label = folders(window).Lbl_Set_ExT_PathMTX_State;
  const TToolProgram program = RecognizeToolProgram(toolMKVToolNix);
  TVersionCheck &check = versionCheck(window);
  // The former run is ended before the program is looked at, so a run for the previous folder also
  // stops when the new folder holds no mkvmerge.
  delete check.run;
  if (!program.exists)
    return;
  check.run = new TVersionRun(label, program.path);
}

// Drops on the settings page: a folder or file dragged from a file manager.
class TSettingsDropFilter : public QObject {
public:
  // The filter keeps a reference to the window, so its parent must not outlive that window;
  // WireToolFolders gives it the settings page as parent.
  TSettingsDropFilter(TFrm_uvo &window, QObject *parent) : QObject(parent), m_window(window) {}

protected:
  // Returning true keeps the event from the watched widget, and false lets it through. That is how
  // a line edit still takes dragged plain text while file names go to DetectToolFolder.
  bool eventFilter(QObject *watched, QEvent *event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!drag->mimeData()->hasUrls())
          return false;
        drag->acceptProposedAction();
        return true;
      }
      case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        QStringList names;
        // Links that are not local files are left out; when nothing remains, the drop is passed on
        // to the widget.
        for (const QUrl &url : drop->mimeData()->urls()) {
          if (url.isLocalFile())
            names << url.toLocalFile();
        }
        if (names.isEmpty())
          return false;
        drop->acceptProposedAction();
        QObject *target = watched;
        // When the page itself is watched, the widget under the pointer is looked up from the drop
        // position. On a watched line edit without a child at that point, the edit remains the
        // target.
        if (auto *widget = qobject_cast<QWidget *>(watched)) {
          if (QWidget *child = widget->childAt(drop->position().toPoint()))
            target = child;
        }
        DetectToolFolder(m_window, names, componentOf(target));
        return true;
      }
      default:
        return false;
    }
  }

private:
  TFrm_uvo &m_window;
};

}  // namespace

// ---- Building

TToolFoldersSheet BuildToolFoldersSheet(QWidget *sheet) {
  // A sheet that already has a vertical layout keeps it and gets the rows appended, so the caller
  // decides by its order of calls what stands above and below them.
  auto *column = qobject_cast<QVBoxLayout *>(sheet->layout());
  if (!column)
    column = new QVBoxLayout(sheet);
  auto *title = Make<QLabel>(sheet, QStringLiteral("Lbl_Set_ExT_Path"));
  title->setText(GetCmpText(Cmp::Paths));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  column->addWidget(title);
  auto *grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  // The rows keep the order of ToolFolderTable, since FolderControlsOf later picks them by the
  // tool constants.
  std::array<TToolFolderRow, 7> rows{};
  for (int i = 0; i < int(rows.size()); ++i) {
    const TToolFolderEntry &entry = ToolFolderTable()[i];
    auto *edit = Make<TLabeledEdit>(sheet, QLatin1String(entry.edit));
    edit->setLabelCaption(QLatin1String(entry.caption));
    // Each program takes two grid rows: the edit and its button in row 2 * i, the state label
    // across both columns in the next. For i = 2 these are rows 4 and 5.
    grid->addWidget(edit, 2 * i, 0);
    auto *button = folderButton(sheet, QLatin1String(entry.button));
    grid->addWidget(button, 2 * i, 1, Qt::AlignBottom);
    auto *state = Make<QLabel>(sheet, QLatin1String(entry.stateLabel));
    state->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(state, 2 * i + 1, 0, 1, 2);
    rows[i] = {edit, button, state};
  }
  // The edits take all spare width, and the buttons keep theirs.
  grid->setColumnStretch(0, 1);
  column->addLayout(grid);
  return {title, rows};
}

// The sheet needs a box layout beforehand, or the row is not placed in any. The edit gets no
// caption here; DeclareSheet supplies it from kFolderCaptions.
TFolderEditRow AddFolderEdit(QWidget *sheet, const QString &editName) {
  auto *row = new QHBoxLayout;
  auto *edit = Make<TLabeledEdit>(sheet, editName);
  row->addWidget(edit, 1);
  // The button's name is the edit's with its first four characters exchanged:
  // LaE_Set_DB_DownloadFolder gives SpB_Set_DB_DownloadFolder. The edit's name must therefore
  // start with a prefix of that length.
  auto *button = folderButton(sheet, QStringLiteral("SpB_") + editName.mid(4));
  row->addWidget(button, 0, Qt::AlignBottom);
  if (auto *column = qobject_cast<QBoxLayout *>(sheet->layout()))
    column->addLayout(row);
  return {edit, button};
}

// Turns the rows, which are reached by index, into named members. The tool constants serve as
// array indexes, so they must agree with the order of ToolFolderTable.
TSettingsFolderControls FolderControlsOf(const TToolFoldersSheet &sheet, TFolderEditRow download,
                                         TFolderEditRow profiles) {
  const std::array<TToolFolderRow, 7> &tools = sheet.rows;
  return TSettingsFolderControls{
      .Lbl_Set_ExT_Path = sheet.title,
      .LaE_Set_ExT_PathMTX = tools[toolMKVToolNix].edit,
      .SpB_Set_ExT_PathMTX = tools[toolMKVToolNix].button,
      .Lbl_Set_ExT_PathMTX_State = tools[toolMKVToolNix].state,
      .LaE_Set_ExT_Patheac3to = tools[toolEac3to].edit,
      .SpB_Set_ExT_Patheac3to = tools[toolEac3to].button,
      .Lbl_Set_ExT_Patheac3to_State = tools[toolEac3to].state,
      .LaE_Set_ExT_PathPgcDemuxMod = tools[toolPgcDemux].edit,
      .SpB_Set_ExT_PathPgcDemuxMod = tools[toolPgcDemux].button,
      .Lbl_Set_ExT_PathPgcDemuxMod_State = tools[toolPgcDemux].state,
      .LaE_Set_ExT_PathDGIndexNV = tools[toolDGIndexNV].edit,
      .SpB_Set_ExT_PathDGIndexNV = tools[toolDGIndexNV].button,
      .Lbl_Set_ExT_PathDGIndexNV_State = tools[toolDGIndexNV].state,
      .LaE_Set_ExT_PathBDSup2Sub = tools[toolBDSup2Sub].edit,
      .SpB_Set_ExT_PathBDSup2Sub = tools[toolBDSup2Sub].button,
      .Lbl_Set_ExT_PathBDSup2Sub_State = tools[toolBDSup2Sub].state,
      .LaE_Set_ExT_PathJava = tools[toolJava].edit,
      .SpB_Set_ExT_PathJava = tools[toolJava].button,
      .Lbl_Set_ExT_PathJava_State = tools[toolJava].state,
      .LaE_Set_ExT_PathtsMuxeR = tools[toolTsMuxeR].edit,
      .SpB_Set_ExT_PathtsMuxeR = tools[toolTsMuxeR].button,
      .Lbl_Set_ExT_PathtsMuxeR_State = tools[toolTsMuxeR].state,
      .LaE_Set_DB_DownloadFolder = download.edit,
      .SpB_Set_DB_DownloadFolder = download.button,
      .LaE_Set_MkT_Tags_ProfilesFolder = profiles.edit,
      .SpB_Set_MkT_Tags_ProfilesFolder = profiles.button,
  };
}

using P = TTextProperty;

// The captions of the folder edits and of the programs' heading, written again on each language
// switch.
constexpr TCaptionRow<TSettingsFolderControls> kFolderCaptions[] = {
    {ControlOf<&TSettingsFolderControls::Lbl_Set_ExT_Path>, P::Caption, -1, "{Paths}"},
    {ControlOf<&TSettingsFolderControls::LaE_Set_DB_DownloadFolder>, P::EditLabelCaption, -1,
     "{DownloadFolder}"},
    {ControlOf<&TSettingsFolderControls::LaE_Set_MkT_Tags_ProfilesFolder>, P::EditLabelCaption, -1,
     "{ProfilesFolder}"},
};

// The programs' path edits have no row in kFolderCaptions because BuildToolFoldersSheet takes
// their captions from ToolFolderTable; the download and profile folders are captioned here.
void DeclareSheet(const TSettingsFolderControls &controls) {
  using T = TSettingsFolderControls;
  static constexpr THotkeyComponentRow<T> kFolderEdits[] = {
      {ControlOf<&T::LaE_Set_ExT_PathMTX>},
      {ControlOf<&T::LaE_Set_ExT_Patheac3to>},
      {ControlOf<&T::LaE_Set_ExT_PathPgcDemuxMod>},
      {ControlOf<&T::LaE_Set_ExT_PathDGIndexNV>},
      {ControlOf<&T::LaE_Set_ExT_PathBDSup2Sub>},
      {ControlOf<&T::LaE_Set_ExT_PathJava>},
      {ControlOf<&T::LaE_Set_ExT_PathtsMuxeR>},
      {ControlOf<&T::LaE_Set_DB_DownloadFolder>},
      {ControlOf<&T::LaE_Set_MkT_Tags_ProfilesFolder>},
  };
  // The programs' folder buttons show a picture only.
  static constexpr TAccessibleNameRow<T> kFolderButtonNames[] = {
      {ControlOf<&T::SpB_Set_ExT_PathMTX>, Dlg::SelectFolderExternalProgram},
      {ControlOf<&T::SpB_Set_ExT_Patheac3to>, Dlg::SelectFolderExternalProgram},
      {ControlOf<&T::SpB_Set_ExT_PathPgcDemuxMod>, Dlg::SelectFolderExternalProgram},
      {ControlOf<&T::SpB_Set_ExT_PathDGIndexNV>, Dlg::SelectFolderExternalProgram},
      {ControlOf<&T::SpB_Set_ExT_PathBDSup2Sub>, Dlg::SelectFolderExternalProgram},
      {ControlOf<&T::SpB_Set_ExT_PathJava>, Dlg::SelectFolderExternalProgram},
      {ControlOf<&T::SpB_Set_ExT_PathtsMuxeR>, Dlg::SelectFolderExternalProgram},
  };
  DeclareHotkeyComponents(controls, kFolderEdits);
  DeclareCaptions(controls, TTextSection::Settings, kFolderCaptions);
  DeclareAccessibleNames(controls, kFolderButtonNames);
}

// Leads from a table index back to the named members, so that loops can treat the programs alike.
// Index 5, for example, gives the edit, button and state label of PathJava. The index is not
// checked.
const TToolFolderMembers &ToolFolderMembers(int index) {
  using T = TSettingsFolderControls;
  static constexpr TToolFolderMembers members[] = {
      {&T::LaE_Set_ExT_PathMTX, &T::SpB_Set_ExT_PathMTX, &T::Lbl_Set_ExT_PathMTX_State},
      {&T::LaE_Set_ExT_Patheac3to, &T::SpB_Set_ExT_Patheac3to, &T::Lbl_Set_ExT_Patheac3to_State},
      {&T::LaE_Set_ExT_PathPgcDemuxMod, &T::SpB_Set_ExT_PathPgcDemuxMod,
       &T::Lbl_Set_ExT_PathPgcDemuxMod_State},
      {&T::LaE_Set_ExT_PathDGIndexNV, &T::SpB_Set_ExT_PathDGIndexNV, &T::Lbl_Set_ExT_PathDGIndexNV_State},
      {&T::LaE_Set_ExT_PathBDSup2Sub, &T::SpB_Set_ExT_PathBDSup2Sub, &T::Lbl_Set_ExT_PathBDSup2Sub_State},
      {&T::LaE_Set_ExT_PathJava, &T::SpB_Set_ExT_PathJava, &T::Lbl_Set_ExT_PathJava_State},
      {&T::LaE_Set_ExT_PathtsMuxeR, &T::SpB_Set_ExT_PathtsMuxeR, &T::Lbl_Set_ExT_PathtsMuxeR_State},
  };
  // Catches a program added to only one of the two tables. It compares the counts, not the order,
  // which has to be kept equal by hand.
  static_assert(std::size(members) == std::tuple_size_v<std::decay_t<decltype(ToolFolderTable())>>);
  return members[index];
}

// ---- Wiring and filling

void WireToolFolders(TFrm_uvo &window) {
  // Meant to run once per window: a second call would connect the handlers again, and one click
  // would open the folder dialog twice.
  const TSettingsFolderControls &ui = folders(window);
  TFrm_uvo *on = &window;  // the page's controls go with their window
  for (int i = 0; i < int(ToolFolderTable().size()); ++i) {
    TLabeledEdit *edit = ui.*ToolFolderMembers(i).edit;
    // textChanged also fires when the program sets the text, so BrowseToolFolder and
    // DetectToolFolder need only fill the edit to have the folder stored and its state shown.
    QObject::connect(edit->edit(), &QLineEdit::textChanged, edit, [on, i] { StoreToolFolder(*on, i); });
    TSpeedButton *button = ui.*ToolFolderMembers(i).button;
    QObject::connect(button, &QToolButton::clicked, button, [on, i] { BrowseToolFolder(*on, i); });
  }
  QObject::connect(ui.LaE_Set_DB_DownloadFolder->edit(), &QLineEdit::textChanged,
                   ui.LaE_Set_DB_DownloadFolder, [on](const QString &text) {
                     if (!SettingsUpdating(on))
                       ChapterDatabaseSettings().DownloadFolder = text;
                   });
  QObject::connect(ui.SpB_Set_DB_DownloadFolder, &QToolButton::clicked, ui.SpB_Set_DB_DownloadFolder,
                   [on] { BrowseDownloadFolder(*on); });
  QObject::connect(ui.SpB_Set_MkT_Tags_ProfilesFolder, &QToolButton::clicked,
                   ui.SpB_Set_MkT_Tags_ProfilesFolder, [on] { BrowseProfilesFolder(*on); });

  // Drops: the page and the edits on it (a line edit would otherwise take a dropped name as text).
  TTabSheet *settings = page(window).TaS_uvo_Settings;
  auto *filter = new TSettingsDropFilter(window, settings);
  settings->setAcceptDrops(true);
  settings->installEventFilter(filter);
  // Covers the line edits that exist at this moment, at any depth; one added to the page later
  // would not have the filter.
  for (QLineEdit *edit : settings->findChildren<QLineEdit *>()) edit->installEventFilter(filter);
  auto *timer = new QTimer(&window);
  timer->setSingleShot(true);
  // Starting a running timer begins the 250 ms anew. With keys 100 ms apart, the check runs once,
  // 250 ms after the last key that still left a program found.
  timer->setInterval(250);
  QObject::connect(timer, &QTimer::timeout, timer, [on] { startVersionRun(*on); });
  versionCheck(window).timer = timer;
}

void FillToolFolders(TFrm_uvo &window) {
  // Without this scope, setText would make the handlers store the values just read from the
  // settings.
  TSettingsUpdatingScope updating;
  for (int i = 0; i < int(ToolFolderTable().size()); ++i) {
    toolEdit(window, i)->edit()->setText(ToolFolder(i));
    // Needed here because StoreToolFolder, which otherwise refreshes the state, returns early
    // while the flag is set.
    ShowToolFolderState(window, i);
  }
  folders(window).LaE_Set_DB_DownloadFolder->edit()->setText(ChapterDatabaseSettings().DownloadFolder);
  folders(window).LaE_Set_MkT_Tags_ProfilesFolder->edit()->setText(TagsProfilesSettings().Folder);
}

void ShowToolFolderState(TFrm_uvo &window, int index) {
  if (index < 0 || index >= int(ToolFolderTable().size()))
    return;
  QLabel *label = folders(window).*ToolFolderMembers(index).state;
  // Looks the program up by index and not from the edit's text, so a new folder must be stored
  // before this is called.
  const TToolProgram program = RecognizeToolProgram(index);
  if (!program.exists) {
    setStateText(
        label,
        GetDlgText(Dlg::ExternalProgramNotFound) + QStringLiteral(" (") + program.path + QLatin1Char(')'),
        false);
    return;
  }
  // The path appears at once; for mkvmerge the version follows when the delayed run has ended.
  setStateText(label, program.path, true);
  if (index == toolMKVToolNix && versionCheck(window).timer)
    versionCheck(window).timer->start();
}

// ---- Handlers

void StoreToolFolder(TFrm_uvo &window, int index) {
  if (SettingsUpdating(&window) || index < 0 || index >= int(ToolFolderTable().size()))
    return;
  // Storing comes first, since the state shown next is worked out from the stored folder.
  SetToolFolder(index, toolEdit(window, index)->edit()->text());
  ShowToolFolderState(window, index);
}

void BrowseToolFolder(TFrm_uvo &window, int index) {
  if (index < 0 || index >= int(ToolFolderTable().size()))
    return;
  PrepareFolderDialog(&window, ToolFolderTable()[index].dialogPurpose, ToolFolder(index));
  const QString folder = ExecuteFolderDialog(&window);
  // An empty result leaves the edit and the stored folder as they were.
  if (folder.isEmpty())
    return;
  toolEdit(window, index)->edit()->setText(folder);
}

void BrowseDownloadFolder(TFrm_uvo &window) {
  PrepareFolderDialog(&window, TFolderPurpose::DownloadFolder, QString());
  const QString folder = ExecuteFolderDialog(&window);
  if (folder.isEmpty())
    return;
  // The textChanged handler from WireToolFolders puts the folder into the settings.
  folders(window).LaE_Set_DB_DownloadFolder->edit()->setText(folder);
}

void BrowseProfilesFolder(TFrm_uvo &window) {
  PrepareFolderDialog(&window, TFolderPurpose::TagsProfilesFolder, TagsProfilesSettings().Folder);
  const QString folder = ExecuteFolderDialog(&window);
  if (folder.isEmpty())
    return;
  // WireToolFolders connects no textChanged handler to this edit, so the folder is also handed
  // over explicitly below.
  folders(window).LaE_Set_MkT_Tags_ProfilesFolder->edit()->setText(folder);
  // Through the panel's host, so that an open tag-profiles panel shows the new folder's profiles.
  SetTagsProfilesFolder(folder, window.Hosts().Find<TTagsProfilesHost>());
}

// Lets Enter in a folder edit open its folder dialog. The result is true when the key was used,
// even if no folder was then chosen.
bool HandleSettingsKey(TFrm_uvo &window, QObject *control, int key, Qt::KeyboardModifiers shift) {
  // Both Enter keys count. The keypad modifier is left out of the mask, because Qt sets it for the
  // Enter key of the number pad.
  if ((key != Qt::Key_Return && key != Qt::Key_Enter) ||
      (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) || !control)
    return false;
  const QWidget *sheet = shownSheet(window);
  const QObject *component = componentOf(control);
  if (sheet == page(window).TaS_Set_ExternTools) {
    // Folder buttons are not matched, so Enter on one of them is reported as unused.
    const int index = toolIndexOf(window, component, false);
    if (index < 0)
      return false;
    BrowseToolFolder(window, index);
    return true;
  }
  if (sheet == page(window).TaS_Set_MkT_Tags &&
      component == folders(window).LaE_Set_MkT_Tags_ProfilesFolder) {
    BrowseProfilesFolder(window);
    return true;
  }
  if (sheet == page(window).TaS_Set_Database && component == folders(window).LaE_Set_DB_DownloadFolder) {
    BrowseDownloadFolder(window);
    return true;
  }
  return false;
}

void DetectToolFolder(TFrm_uvo &window, const QStringList &names, QObject *control) {
  // What is found is told on the page's window's status line.
  if (names.isEmpty())
    return;
  // When several files or folders are dropped together, the first one alone counts.
  const QString dropped = names.constFirst();
  const QWidget *sheet = shownSheet(window);
  if (sheet == page(window).TaS_Set_ExternTools) {
    // A drop on an edit or its button names the program outright, so the folder is entered without
    // a search and the state label tells whether the program is there. Anywhere else on the sheet,
    // the folder's content decides which program is meant.
    const int onControl = control ? toolIndexOf(window, componentOf(control), true) : -1;
    if (onControl >= 0) {
      toolEdit(window, onControl)->edit()->setText(dropped);
      return;
    }
    const int found = DetectToolInFolder(dropped);
    if (found < 0) {
      ShowStatus(&window, window.State().Options.ColorWarning, GetDlgText(Dlg::NoExternalProgramFound), true);
      return;
    }
    toolEdit(window, found)->edit()->setText(dropped);
    ShowStatus(&window, window.State().Options.ColorOK,
               GetDlgText(Dlg::ExternalProgramFound) + QLatin1Char(' ') +
                   QLatin1String(ToolFolderTable()[found].detectedName),
               true);
    return;
  }
  // The place of the drop does not matter here, as the sheet has a single folder edit. Other
  // sheets leave the names unused.
  if (sheet == page(window).TaS_Set_Database)
    folders(window).LaE_Set_DB_DownloadFolder->edit()->setText(dropped);
}

}  // namespace quillon
