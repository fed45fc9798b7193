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

#include "database/ChapterDatabaseSettings.h"
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsProfilesPanel.h"
#include "mkvtools/tags/TagsSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/StatusDialogs.h"
#include "shell/settings/SettingsPage.h"
#include "shell/settings/ToolFolders.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

namespace quillon {

namespace {

const QString DownloadFolderEdit = QStringLiteral("LaE_Set_DB_DownloadFolder");
const QString ProfilesFolderEdit = QStringLiteral("LaE_Set_MkT_Tags_ProfilesFolder");

template <class T = QWidget>
T *comp(const QString &name) {
  return MainWindow ? MainWindow->comp<T>(name) : nullptr;
}

TLabeledEdit *toolEdit(int index) {
  return comp<TLabeledEdit>(QLatin1String(ToolFolderTable()[index].edit));
}

QString shownSheet() {
  auto *pages = comp<TPageStack>(QStringLiteral("PgC_Settings"));
  return pages && pages->currentWidget() ? pages->currentWidget()->objectName() : QString();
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
  for (QObject *walk = object; walk; walk = walk->parent()) {
    const QString name = walk->objectName();
    if (name.startsWith(QLatin1String("LaE_")) || name.startsWith(QLatin1String("SpB_")))
      return walk;
    if (name.startsWith(QLatin1String("TaS_")))
      break;
  }
  return object;
}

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
  TVersionRun(QLabel *label, const QString &path) : QObject(label) {
    connect(&m_process, &QProcess::finished, this, [this, label, path] {
      const QString version = MKVmergeVersionLine(m_process.readAllStandardOutput());
      // Another folder may have been chosen meanwhile: only the program still in use is described.
      if (!version.isEmpty() && RecognizeToolProgram(toolMKVToolNix).path == path)
        setStateText(label, path + QStringLiteral("  \u2013  ") + version, true);
      deleteLater();
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
      if (error == QProcess::FailedToStart)
        deleteLater();
    });
    m_process.start(path, {QStringLiteral("--version")});
  }
  ~TVersionRun() override {
    m_process.disconnect();
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished(1000);
    }
  }

private:
  QProcess m_process;
};

// The version check of mkvmerge: one run at a time, started a moment after the folder last
// changed so that typing a path does not start a run per key.
struct TVersionCheck {
  QPointer<QTimer> timer;
  QPointer<TVersionRun> run;
};
TVersionCheck &versionCheck() {
  static TVersionCheck check;
  return check;
}

void startVersionRun() {
  auto *label = comp<QLabel>(QLatin1String(ToolFolderTable()[toolMKVToolNix].stateLabel));
  const TToolProgram program = RecognizeToolProgram(toolMKVToolNix);
  TVersionCheck &check = versionCheck();
  delete check.run;
  if (!label || !program.exists)
    return;
  check.run = new TVersionRun(label, program.path);
}

// Drops on the settings page: a folder or file dragged from a file manager.
class TSettingsDropFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!drag->mimeData()->hasUrls())
          return false;
        drag->acceptProposedAction();
        return true;
      }
      case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        QStringList names;
        for (const QUrl &url : drop->mimeData()->urls()) {
          if (url.isLocalFile())
            names << url.toLocalFile();
        }
        if (names.isEmpty())
          return false;
        drop->acceptProposedAction();
        QObject *target = watched;
        if (auto *widget = qobject_cast<QWidget *>(watched)) {
          if (QWidget *child = widget->childAt(drop->position().toPoint()))
            target = child;
        }
        DetectToolFolder(names, componentOf(target));
        return true;
      }
      default:
        return false;
    }
  }
};

}  // namespace

// ---- Building

void BuildToolFoldersSheet(QWidget *sheet) {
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
  int row = 0;
  for (const TToolFolderEntry &entry : ToolFolderTable()) {
    auto *edit = Make<TLabeledEdit>(sheet, QLatin1String(entry.edit));
    edit->setLabelCaption(QLatin1String(entry.caption));
    grid->addWidget(edit, row, 0);
    grid->addWidget(folderButton(sheet, QLatin1String(entry.button)), row, 1, Qt::AlignBottom);
    auto *state = Make<QLabel>(sheet, QLatin1String(entry.stateLabel));
    state->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(state, row + 1, 0, 1, 2);
    row += 2;
  }
  grid->setColumnStretch(0, 1);
  column->addLayout(grid);
}

void AddFolderEdit(QWidget *sheet, const QString &editName) {
  auto *row = new QHBoxLayout;
  auto *edit = Make<TLabeledEdit>(sheet, editName);
  edit->setLabelCaption(DesignLabelCaption(editName));
  row->addWidget(edit, 1);
  row->addWidget(folderButton(sheet, QStringLiteral("SpB_") + editName.mid(4)), 0, Qt::AlignBottom);
  if (auto *column = qobject_cast<QBoxLayout *>(sheet->layout()))
    column->addLayout(row);
}

// ---- Wiring and filling

void WireToolFolders() {
  if (!MainWindow)
    return;
  for (int i = 0; i < int(ToolFolderTable().size()); ++i) {
    const TToolFolderEntry &entry = ToolFolderTable()[i];
    if (auto *edit = toolEdit(i))
      QObject::connect(edit->edit(), &QLineEdit::textChanged, edit, [i] { StoreToolFolder(i); });
    if (auto *button = comp<TSpeedButton>(QLatin1String(entry.button)))
      QObject::connect(button, &QToolButton::clicked, button, [i] { BrowseToolFolder(i); });
  }
  if (auto *download = comp<TLabeledEdit>(DownloadFolderEdit)) {
    QObject::connect(download->edit(), &QLineEdit::textChanged, download, [](const QString &text) {
      if (!SettingsUpdating())
        ChapterDatabaseSettings().DownloadFolder = text;
    });
  }
  if (auto *button = comp<TSpeedButton>(QStringLiteral("SpB_Set_DB_DownloadFolder")))
    QObject::connect(button, &QToolButton::clicked, button, [] { BrowseDownloadFolder(); });
  if (auto *button = comp<TSpeedButton>(QStringLiteral("SpB_Set_MkT_Tags_ProfilesFolder")))
    QObject::connect(button, &QToolButton::clicked, button, [] { BrowseProfilesFolder(); });

  // Drops: the page and the edits on it (a line edit would otherwise take a dropped name as text).
  if (auto *page = comp<QWidget>(QString(SettingsPageName))) {
    auto *filter = new TSettingsDropFilter(page);
    page->setAcceptDrops(true);
    page->installEventFilter(filter);
    for (QLineEdit *edit : page->findChildren<QLineEdit *>()) edit->installEventFilter(filter);
  }
  auto *timer = new QTimer(MainWindow);
  timer->setSingleShot(true);
  timer->setInterval(250);
  QObject::connect(timer, &QTimer::timeout, timer, [] { startVersionRun(); });
  versionCheck().timer = timer;
}

void FillToolFolders() {
  TSettingsUpdatingScope updating;
  for (int i = 0; i < int(ToolFolderTable().size()); ++i) {
    if (auto *edit = toolEdit(i))
      edit->edit()->setText(ToolFolder(i));
    ShowToolFolderState(i);
  }
  if (auto *download = comp<TLabeledEdit>(DownloadFolderEdit))
    download->edit()->setText(ChapterDatabaseSettings().DownloadFolder);
  if (auto *profiles = comp<TLabeledEdit>(ProfilesFolderEdit))
    profiles->edit()->setText(TagsProfilesSettings().Folder);
}

void ShowToolFolderState(int index) {
  if (index < 0 || index >= int(ToolFolderTable().size()))
    return;
  auto *label = comp<QLabel>(QLatin1String(ToolFolderTable()[index].stateLabel));
  if (!label)
    return;
  const TToolProgram program = RecognizeToolProgram(index);
  if (!program.exists) {
    setStateText(
        label,
        GetDlgText(Dlg::ExternalProgramNotFound) + QStringLiteral(" (") + program.path + QLatin1Char(')'),
        false);
    return;
  }
  setStateText(label, program.path, true);
  if (index == toolMKVToolNix && versionCheck().timer)
    versionCheck().timer->start();
}

// ---- Handlers

void StoreToolFolder(int index) {
  if (SettingsUpdating() || index < 0 || index >= int(ToolFolderTable().size()))
    return;
  TLabeledEdit *edit = toolEdit(index);
  if (!edit)
    return;
  SetToolFolder(index, edit->edit()->text());
  ShowToolFolderState(index);
}

void BrowseToolFolder(int index) {
  if (index < 0 || index >= int(ToolFolderTable().size()))
    return;
  PrepareFolderDialog(ToolFolderTable()[index].dialogPurpose, ToolFolder(index));
  const QString folder = ExecuteFolderDialog();
  if (folder.isEmpty())
    return;
  if (TLabeledEdit *edit = toolEdit(index))
    edit->edit()->setText(folder);
}

void BrowseDownloadFolder() {
  PrepareFolderDialog(14, QString());
  const QString folder = ExecuteFolderDialog();
  if (folder.isEmpty())
    return;
  if (auto *edit = comp<TLabeledEdit>(DownloadFolderEdit))
    edit->edit()->setText(folder);
}

void BrowseProfilesFolder() {
  PrepareFolderDialog(9, TagsProfilesSettings().Folder);
  const QString folder = ExecuteFolderDialog();
  if (folder.isEmpty())
    return;
  if (auto *edit = comp<TLabeledEdit>(ProfilesFolderEdit))
    edit->edit()->setText(folder);
  // Through the panel's setter, so that an open tag-profiles panel shows the new folder's profiles.
  TMkTagsProfiles::SetFolder(folder);
}

bool HandleSettingsKey(QObject *control, int key, Qt::KeyboardModifiers shift) {
  if ((key != Qt::Key_Return && key != Qt::Key_Enter) ||
      (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) || !control)
    return false;
  const QString sheet = shownSheet();
  const QString name = componentOf(control)->objectName();
  if (sheet == QLatin1String("TaS_Set_ExternTools")) {
    const int index = ToolIndexOfComponent(name);
    if (index < 0 || !name.startsWith(QLatin1String("LaE_")))
      return false;
    BrowseToolFolder(index);
    return true;
  }
  if (sheet == QLatin1String("TaS_Set_MkT_Tags") && name == ProfilesFolderEdit) {
    BrowseProfilesFolder();
    return true;
  }
  if (sheet == QLatin1String("TaS_Set_Database") && name == DownloadFolderEdit) {
    BrowseDownloadFolder();
    return true;
  }
  return false;
}

void DetectToolFolder(const QStringList &names, QObject *control) {
  if (names.isEmpty())
    return;
  const QString dropped = names.constFirst();
  const QString sheet = shownSheet();
  if (sheet == QLatin1String("TaS_Set_ExternTools")) {
    const int onControl = control ? ToolIndexOfComponent(componentOf(control)->objectName()) : -1;
    if (onControl >= 0) {
      if (TLabeledEdit *edit = toolEdit(onControl))
        edit->edit()->setText(dropped);
      return;
    }
    const int found = DetectToolInFolder(dropped);
    if (found < 0) {
      ShowStatus(ColorWarning, GetDlgText(Dlg::NoExternalProgramFound), true);
      return;
    }
    if (TLabeledEdit *edit = toolEdit(found))
      edit->edit()->setText(dropped);
    ShowStatus(ColorOK,
               GetDlgText(Dlg::ExternalProgramFound) + QLatin1Char(' ') +
                   QLatin1String(ToolFolderTable()[found].detectedName),
               true);
    return;
  }
  if (sheet == QLatin1String("TaS_Set_Database")) {
    if (auto *edit = comp<TLabeledEdit>(DownloadFolderEdit))
      edit->edit()->setText(dropped);
  }
}

}  // namespace quillon
