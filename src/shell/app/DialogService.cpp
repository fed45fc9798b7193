#include "shell/app/DialogService.h"

#include "headless/texts/TextCatalogue.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

#include <cstdio>

#include "shell/app/Startup.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

QMessageBox::Icon iconFor(TMsgDlgType kind) {
  switch (kind) {
    case TMsgDlgType::Warning:
      return QMessageBox::Warning;
    case TMsgDlgType::Error:
      return QMessageBox::Critical;
    case TMsgDlgType::Confirmation:
      return QMessageBox::Question;
    case TMsgDlgType::Information:
      break;
  }
  return QMessageBox::Information;
}

// The result a button gives is kept on the button; the window keeps the result of the one that
// closed it.
constexpr char kResultProperty[] = "quillonModalResult";

QRect AvailableArea(const QWidget *owner) {
  const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

QStringList TextLines(const QString &text) {
  QString plain = text;
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return plain.split(QLatin1Char('\n'));
}

// Whether a message box holds the text within half the screen's height: lines are counted as
// they wrap at the box's width, and a word too long to wrap (a path) does not fit at all.
bool FitsMessageBox(const QStringList &lines, const QFontMetrics &metrics, const QRect &area) {
  const int wrapWidth = std::max(200, area.width() / 2);
  qint64 rows = 0;
  for (const QString &line : lines) {
    const int width = metrics.horizontalAdvance(line);
    if (width > wrapWidth && !line.contains(QLatin1Char(' ')))
      return false;
    rows += 1 + width / wrapWidth;
    if (rows * metrics.lineSpacing() > area.height() / 2)
      return false;
  }
  return true;
}

// A message box closes itself when one of its buttons is clicked; the scrolling window is told to.
QPushButton *AddResultButton(QDialog *window, QPushButton *button, int result, bool closes) {
  QObject::connect(button, &QPushButton::clicked, window, [window, result, closes] {
    window->setProperty(kResultProperty, result);
    if (closes)
      window->done(QDialog::Accepted);
  });
  return button;
}

std::unique_ptr<QDialog> BuildMessageBox(const TMessageDialog &dialog, QWidget *owner) {
  auto box = std::make_unique<QMessageBox>(iconFor(dialog.kind), dialog.caption, dialog.text,
                                           QMessageBox::NoButton, owner);
  for (const TDialogButton &button : dialog.buttons) {
    QPushButton *added = box->addButton(button.label, QMessageBox::ActionRole);
    AddResultButton(box.get(), added, button.result, false);
    if (button.result == mrCancel)
      box->setEscapeButton(added);
    if (dialog.defaultResult != mrNone && button.result == dialog.defaultResult)
      box->setDefaultButton(added);
  }
  return box;
}

QStyle::StandardPixmap PixmapFor(TMsgDlgType kind) {
  switch (kind) {
    case TMsgDlgType::Warning:
      return QStyle::SP_MessageBoxWarning;
    case TMsgDlgType::Error:
      return QStyle::SP_MessageBoxCritical;
    case TMsgDlgType::Confirmation:
      return QStyle::SP_MessageBoxQuestion;
    case TMsgDlgType::Information:
      break;
  }
  return QStyle::SP_MessageBoxInformation;
}

// A long text: its first paragraph (the heading, when short) above a read-only text that
// scrolls, the buttons below; the window never outgrows the screen.
std::unique_ptr<QDialog> BuildScrollingMessage(const TMessageDialog &dialog, const QStringList &lines,
                                               QWidget *owner, const QRect &area) {
  auto window = std::make_unique<QDialog>(owner);
  window->setWindowTitle(dialog.caption);
  auto *grid = new QGridLayout(window.get());
  const int iconSize = window->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, window.get());
  auto *icon = new QLabel(window.get());
  icon->setPixmap(
      window->style()->standardIcon(PixmapFor(dialog.kind), nullptr, window.get()).pixmap(iconSize));
  icon->setAlignment(Qt::AlignTop);
  grid->addWidget(icon, 0, 0, 2, 1);

  const qsizetype blank = lines.indexOf(QString());
  const bool heading = blank > 0 && blank <= 3;
  if (heading) {
    auto *label = new QLabel(lines.mid(0, blank).join(QLatin1Char('\n')), window.get());
    label->setObjectName(QStringLiteral("messageHeading"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(label, 0, 1);
  }
  auto *body = new QPlainTextEdit(window.get());
  body->setObjectName(QStringLiteral("messageText"));
  body->setReadOnly(true);
  body->setPlainText((heading ? lines.mid(blank + 1) : lines).join(QLatin1Char('\n')));
  // As wide as the longest line and as high as the text, each within the screen.
  const QFontMetrics metrics = body->fontMetrics();
  int widest = 0;
  for (const QString &line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  const int frame = 2 * body->frameWidth() + 2 * int(body->document()->documentMargin()) +
                    body->verticalScrollBar()->sizeHint().width();
  const int width = std::clamp(widest + frame, 360, area.width() * 3 / 5);
  const int height = std::clamp(int(std::min<qint64>(lines.size(), 1000)) * metrics.lineSpacing() + frame,
                                120, area.height() / 2);
  body->setMinimumSize(std::min(width, 360), 120);
  body->resize(width, height);
  grid->addWidget(body, 1, 1);
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(1, 1);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (const TDialogButton &button : dialog.buttons) {
    auto *added = new QPushButton(button.label, window.get());
    added->setDefault(dialog.defaultResult != mrNone && button.result == dialog.defaultResult);
    buttons->addWidget(AddResultButton(window.get(), added, button.result, true));
  }
  grid->addLayout(buttons, 2, 0, 1, 2);

  const QSize hint = window->sizeHint();
  const QSize most = area.size() * 9 / 10;
  window->setMaximumSize(most);
  window->resize(std::min(std::max(hint.width(), width + iconSize + 40), most.width()),
                 std::min(std::max(hint.height(), height + 100), most.height()));
  return window;
}

class WidgetDialogService : public DialogService {
public:
  int showMessage(const TMessageDialog &dialog) override {
    const std::unique_ptr<QDialog> window = BuildMessageWindow(dialog, DialogOwner(dialog.window));
    window->exec();
    return MessageWindowResult(*window);
  }

  QStringList showFileDialog(const TFileDialogRequest &request) override {
    const std::unique_ptr<QFileDialog> dialog = BuildFileDialog(request, DialogOwner(request.window));
    if (dialog->exec() != QDialog::Accepted)
      return {};
    QStringList chosen = ChosenFiles(*dialog);
    return request.kind == TFileDialogRequest::Kind::Folder ? chosen.mid(0, 1) : chosen;
  }

  int showModalDialog(QDialog &dialog) override { return dialog.exec(); }
};

// While the program ends on a termination request nothing may wait for a user who is gone:
// every message goes to standard error and is answered as closed without a button.
class ShutdownDialogService : public DialogService {
public:
  int showMessage(const TMessageDialog &dialog) override {
    std::fprintf(stderr, "Quillon: %s\n%s\n", qUtf8Printable(dialog.caption), qUtf8Printable(dialog.text));
    return mrNone;
  }
  std::optional<TCapturedKey> captureShortcut(const QString &) override { return std::nullopt; }
};

std::unique_ptr<DialogService> &installed() {
  static std::unique_ptr<DialogService> service = std::make_unique<WidgetDialogService>();
  return service;
}

}  // namespace

QWidget *DialogOwner(const QWidget *window) {
  QWidget *active = QApplication::activeWindow();
  if (!window || (active && MainWindowOf(active) == MainWindowOf(window)))
    return active;
  return const_cast<QWidget *>(window);  // the parent of the dialog, never changed through it
}

std::unique_ptr<QDialog> BuildMessageWindow(const TMessageDialog &dialog, QWidget *owner) {
  const QRect area = AvailableArea(owner);
  const QStringList lines = TextLines(dialog.text);
  std::unique_ptr<QDialog> window =
      FitsMessageBox(lines, QFontMetrics(QApplication::font("QMessageBox")), area)
          ? BuildMessageBox(dialog, owner)
          : BuildScrollingMessage(dialog, lines, owner, area);
  // Escape (and the window's close button) answers as the "Cancel" button does.
  const bool cancels = std::any_of(dialog.buttons.begin(), dialog.buttons.end(),
                                   [](const TDialogButton &button) { return button.result == mrCancel; });
  if (cancels)
    window->setProperty(kResultProperty, mrCancel);
  return window;
}

QStringList ChosenFiles(const QFileDialog &dialog) {
  QStringList chosen = dialog.selectedFiles();
  chosen.removeAll(QString());
  if (dialog.fileMode() != QFileDialog::ExistingFiles)
    return chosen;
  const auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
  const QString typed = field ? field->text() : QString();
  if (!typed.contains(QLatin1Char('"')))
    return chosen;
  // Several names stand in quotes; what lies between them separates them.
  const QStringList parts = typed.split(QLatin1Char('"'));
  for (qsizetype i = 1; i < parts.size(); i += 2) {
    const QString name = parts.at(i).trimmed();
    if (name.isEmpty())
      continue;
    const QFileInfo file(dialog.directory(), name);
    const QString path = file.absoluteFilePath();
    if (file.isFile() && !chosen.contains(path))
      chosen.append(path);
  }
  return chosen;
}

std::unique_ptr<QFileDialog> BuildFileDialog(const TFileDialogRequest &request, QWidget *owner) {
  using Kind = TFileDialogRequest::Kind;
  auto dialog = std::make_unique<QFileDialog>(owner, QString(), request.initialDir, request.filter);
  // The program's own dialog on every desktop, so that it holds the hint of what it is for.
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setViewMode(QFileDialog::Detail);
  if (request.kind == Kind::Folder) {
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    dialog->setWindowTitle(GetDlgText(Dlg::ChooseFolder));
  } else if (request.kind == Kind::Save) {
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(request.defaultExt);
    // Whether to ask before overwriting is the program's own option, asked by its own dialog.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.fileName.isEmpty())
      dialog->selectFile(request.fileName);
    dialog->setWindowTitle(GetDlgText(Dlg::SaveFile));
  } else {
    dialog->setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog->setWindowTitle(request.multiSelect ? GetDlgText(Dlg::OpenFiles) : GetDlgText(Dlg::OpenFile));
  }
  // The feature's sentence of what to choose stands below the file list; the title stays short.
  if (auto *grid = qobject_cast<QGridLayout *>(dialog->layout()); grid && !request.title.isEmpty()) {
    auto *hint = new QLabel(request.title, dialog.get());
    hint->setObjectName(QStringLiteral("fileDialogHint"));
    hint->setWordWrap(true);
    grid->addWidget(hint, grid->rowCount(), 0, 1, -1);
  }
  // The name takes the room the other columns leave; those show their texts whole.
  if (auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
    QHeaderView *header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  const QRect area = AvailableArea(owner);
  dialog->resize(std::min(area.width() * 3 / 4, 960), std::min(area.height() * 3 / 4, 600));
  return dialog;
}

int MessageWindowResult(const QDialog &window) {
  const QVariant result = window.property(kResultProperty);
  return result.isValid() ? result.toInt() : mrNone;
}

std::optional<TCapturedKey> DialogService::captureShortcut(const QString &command) {
  const auto &routine = ShortcutCaptureRoutine();
  return routine ? routine(command) : std::nullopt;
}

std::function<std::optional<TCapturedKey>(const QString &command)> &ShortcutCaptureRoutine() {
  static std::function<std::optional<TCapturedKey>(const QString &command)> routine;
  return routine;
}

DialogService &Dialogs() {
  if (TerminationRequested()) {
    static ShutdownDialogService shutdown;
    return shutdown;
  }
  return *installed();
}

std::unique_ptr<DialogService> SetDialogService(std::unique_ptr<DialogService> service) {
  if (!service)
    service = std::make_unique<WidgetDialogService>();
  std::swap(installed(), service);
  return service;
}

}  // namespace quillon
