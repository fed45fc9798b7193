#include "shell/app/ControlRoutines.h"
#include "shell/app/ProgramComposition.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QTreeView>

#include <memory>

#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/app/AutoFocusHold.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/panels/FrameFilesPanel.h"
#include "shell/window/MainWindow.h"
#include "shell/window/WindowMenus.h"

namespace quillon {

namespace {

void setColor(QWidget *control, QPalette::ColorRole role, const QColor &color) {
  QPalette palette = control->palette();
  palette.setColor(role, color);
  control->setPalette(palette);
}

}  // namespace

void SetMainMenuImages() {
  auto *images = ImageListOf(MainWindow, kImL16);
  if (!images)
    return;
  const QList<QAction *> barItems = MainWindow->menuBar()->actions();
  ForEachMainMenuPicture(MainWindow->PageControls<TMainMenu>(), [&](QAction *item, int index) {
    item->setProperty("ImageIndex", index);
    // A menu bar would show the picture in place of the title; top-level items keep the index.
    if (!barItems.contains(item))
      item->setIcon(images->icon(index));
  });
}

QStringList FrameRateTexts() {
  QStringList texts;
  for (const StandardFrameRate &rate : StandardFrameRates) texts << QLatin1String(rate.text);
  return texts;
}

void MakeFrameRateBox(QComboBox *combo) {
  if (!combo)
    return;
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  // The editable box's own completer completes inline from the list: typing "25" would read
  // as 25000/1001 and "24" as 24000/1001.
  combo->setCompleter(nullptr);
}

void ShowFrameRateText(QComboBox *combo, const QString &text) {
  if (!combo)
    return;
  if (const int item = combo->findText(text); item >= 0)
    combo->setCurrentIndex(item);
  if (combo->currentText() != text)
    combo->setEditText(text);
  if (combo->hasFocus() && combo->lineEdit())
    combo->lineEdit()->selectAll();
}

void FillFrameRateCombo(QComboBox *combo, bool empty, const QString &first) {
  if (!combo)
    return;
  if (empty)
    combo->clear();
  if (!first.isEmpty())
    combo->addItem(first);
  combo->addItems(FrameRateTexts());
  combo->setCurrentIndex(0);
}

void FillFrameRateCombos() {
  for (TFrm_uvo *window : MainWindows()) ProgramComposition().FillFrameRateLists(*window);
  // The auxiliary window's frame-rate list.
  if (Frm_DFF)
    FillFrameRateCombo(Frm_DFF->FrameFiles()->SourceFpsBox(), true, {});
}

void FillTargetTypeCombo(QComboBox *combo, int level) {
  if (!combo)
    return;
  struct Word {
    const char *text;
    int image;
  };
  static const std::vector<Word> levels[8] = {
      {},
      {{"COLLECTION", 58}},
      {{"EDITION", 57}, {"ISSUE", 57}, {"OPUS", 57}, {"VOLUME", 58}, {"SEASON", 58}, {"SEQUEL", 58}},
      {{"ALBUM", 57}, {"OPERA", 57}, {"CONCERT", 58}, {"EPISODE", 58}, {"MOVIE", 58}},
      {{"PART", 58}, {"SESSION", 58}},
      {{"TRACK", 57}, {"SONG", 57}, {"CHAPTER", 58}},
      {{"SUBTRACK", 57}, {"MOVEMENT", 57}, {"SCENE", 58}},
      {{"SHOT", 58}},
  };
  auto *images = ImageListOf(MainWindow, kImL16);
  auto icon = [&](int index) { return images ? images->icon(index) : QIcon(); };
  const int remembered = combo->currentIndex();
  combo->clear();
  combo->addItem(icon(46), GetCmpText(Cmp::AreNotUsing));
  if (level >= 0 && level <= 7) {
    for (int l = level == 0 ? 1 : level; l <= (level == 0 ? 7 : level); ++l)
      for (const Word &word : levels[l]) combo->addItem(icon(word.image), QLatin1String(word.text));
  }
  // The first word, unless the caption row was chosen before; a level without words (a
  // negative one) leaves only the caption row, which is then the only valid choice.
  combo->setCurrentIndex(remembered == 0 || combo->count() < 2 ? 0 : 1);
}

void FitComboDropDownWidth(QComboBox *combo) {
  if (!combo || !combo->view())
    return;
  if (combo->count() == 0) {
    combo->view()->setMinimumWidth(1);
    return;
  }
  const QFontMetrics metrics(MainWindow ? MainWindow->font() : combo->font());
  int widest = 0;
  for (int i = 0; i < combo->count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
  int width = widest + 8;
  if (combo->count() > combo->maxVisibleItems())
    width += 24;
  combo->view()->setMinimumWidth(width);
}

namespace {

// What a box that raises values below its minimum keeps: what the user typed, before the box
// corrects it as it is left, and the note of the last raise with its showing once more.
class TBelowMinimum : public QObject {
public:
  static constexpr char kName[] = "quillonBelowMinimum";
  explicit TBelowMinimum(QSpinBox *box) : QObject(box) { setObjectName(QLatin1String(kName)); }
  static TBelowMinimum *of(QSpinBox *box) {
    return box ? dynamic_cast<TBelowMinimum *>(
                     box->findChild<QObject *>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
               : nullptr;
  }
  void forgetNote() {
    note.clear();
    QObject::disconnect(showAgain);
  }

  QString typed;
  QString note;
  QMetaObject::Connection showAgain;
};

}  // namespace

void SayWhenBelowMinimum(QSpinBox *box) {
  auto *edit = box ? box->findChild<QLineEdit *>() : nullptr;
  if (!edit || TBelowMinimum::of(box))
    return;
  box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  auto *state = new TBelowMinimum(box);
  QObject::connect(edit, &QLineEdit::textEdited, state, [state](const QString &text) {
    state->typed = text;
    state->forgetNote();
  });
  QObject::connect(box, &QSpinBox::editingFinished, state, [box, state] {
    bool read = false;
    const int value = state->typed.trimmed().toInt(&read);
    state->typed.clear();
    if (!read || value >= box->minimum())
      return;
    state->forgetNote();
    state->note = GetDlgText(Dlg::SmallestValueUsed).arg(box->minimum());
    const auto warn = [box, state](bool beep) {
      ShowStatus(box, WindowStateOf(box).Options.ColorWarning, state->note, beep);
    };
    warn(true);
    // Left for another control: that control's help would take the status bar at once, and the
    // user would never read why the value changed; the message outlasts that help.
    if (!box->hasFocus())
      state->showAgain = QObject::connect(
          qApp, &QApplication::focusChanged, state, [warn] { warn(false); }, Qt::SingleShotConnection);
  });
}

QString TakeBelowMinimumNote(QSpinBox *box) {
  TBelowMinimum *state = TBelowMinimum::of(box);
  if (!state)
    return {};
  const QString note = state->note;
  state->forgetNote();
  return note;
}

void AutoFocusControl(QWidget *control, QWidget *keyOwner) {
  if (!control)
    return;
  const TWindowState state = WindowStateOf(control);
  if (!state.Options.autoFocusValues)
    return;
  // A busy flag already set (files loading) stays set.
  const bool busy = state.Run.Busy;
  state.Run.Busy = true;
  if (control->isEnabled() && control->isVisible() && control->focusPolicy() != Qt::NoFocus) {
    // Entered by the program as by a key: an edit's text is selected, so that typing replaces it
    // (also when the edit had the focus already and takes no new focus event).
    control->setFocus(Qt::ShortcutFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
      edit->selectAll();
    HoldFieldForCommandKeys(control, keyOwner);
  }
  state.Run.Busy = busy;
}

void StepTreeFocus(QTreeView *tree, bool forward) {
  if (!tree || !tree->model())
    return;
  QAbstractItemModel *model = tree->model();
  const QModelIndex root = tree->rootIndex();
  if (model->rowCount(root) == 0)
    return;
  const QModelIndex current = tree->currentIndex();
  QModelIndex next;
  if (current.isValid())
    next = forward ? tree->indexBelow(current) : tree->indexAbove(current);
  if (!next.isValid() && WindowStateOf(tree).Options.Looping) {
    if (forward) {
      next = model->index(0, 0, root);
    } else {
      // The last visible row: the last child of each expanded last row, downwards.
      next = model->index(model->rowCount(root) - 1, 0, root);
      while (tree->isExpanded(next) && model->rowCount(next) > 0)
        next = model->index(model->rowCount(next) - 1, 0, next);
    }
  }
  if (next.isValid()) {
    tree->setCurrentIndex(next);
    return;
  }
  // End reached without wrapping: no focused row, the selection stays as it is.
  if (tree->selectionModel())
    tree->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void SetControlEnabled(QWidget *control, bool enabled, bool clear) {
  if (!control)
    return;
  auto *checkBox = qobject_cast<QCheckBox *>(control);
  control->setEnabled(enabled);
  if (enabled) {
    if (!checkBox)
      setColor(control, QPalette::Base, QApplication::palette().color(QPalette::Base));
    return;
  }
  if (auto *labeled = qobject_cast<TLabeledEdit *>(control); labeled && clear)
    labeled->edit()->clear();
  if (auto *combo = qobject_cast<QComboBox *>(control); combo && clear)
    combo->setCurrentIndex(-1);
  if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
    memo->clear();
  if (auto *memo = qobject_cast<QTextEdit *>(control))
    memo->clear();
  if (checkBox)
    checkBox->setChecked(false);
  else
    setColor(control, QPalette::Base, toQColor(clBtnFace));
}

void StepItemIndex(QWidget *control, bool forward, bool forceWrap) {
  int count = 0;
  int index = -1;
  std::function<void(int)> select;
  if (auto *combo = qobject_cast<QComboBox *>(control)) {
    count = combo->count();
    index = combo->currentIndex();
    select = [combo](int i) { combo->setCurrentIndex(i); };
  } else if (auto *list = qobject_cast<QListWidget *>(control)) {
    count = list->count();
    index = list->currentRow();
    select = [list](int i) { list->setCurrentRow(i); };
  } else if (auto *view = qobject_cast<QListView *>(control); view && view->model()) {
    count = view->model()->rowCount(view->rootIndex());
    index = view->currentIndex().row();
    select = [view](int i) { view->setCurrentIndex(view->model()->index(i, 0, view->rootIndex())); };
  } else {
    return;
  }
  if (count == 0)
    return;
  const int last = count - 1;
  const bool looping = WindowStateOf(control).Options.Looping;
  int next = forward ? index + 1 : index - 1;
  if (forward && next > last)
    next = looping || forceWrap ? 0 : index;
  else if (!forward && next < 0)
    next = looping ? last : index;
  if (next != index && next >= 0)
    select(next);
}

QString NearestExistingFolder(const QString &path) {
  if (path.isEmpty() || QFileInfo(path).isDir())
    return path;
  // Normalised first: "/gone/dir/" and "/gone/dir" are the same folder, so every step below
  // removes one component and the walk ends at the root at the latest.
  QString current = QDir::cleanPath(QDir::fromNativeSeparators(path));
  while (!QFileInfo(current).isDir()) {
    const int slash = current.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
      return current;  // a relative name without folders: nothing to walk up
    const QString parent = slash == 0 ? QStringLiteral("/") : current.left(slash);
    if (parent == current)
      break;
    current = parent;
  }
  return current;
}

FrameRate FPSTextToValue(const QString &text, QComboBox *combo) {
  const QStringList rates = FrameRateTexts();
  const int standard = rates.indexOf(text);
  if (standard >= 0) {
    if (combo)
      combo->setCurrentIndex(standard);
    return StandardFrameRates[std::size_t(standard)].value;
  }
  if (combo)
    combo->setCurrentIndex(-1);
  const int format = DetectFpsFormat(text);
  if (format != FpsFormat::Invalid) {
    if (combo && combo->isEditable())
      combo->setEditText(text);
    return FpsTextToValue(text, format);
  }
  if (combo && combo->isEditable())
    combo->setEditText(rates.constFirst());
  return DefaultFrameRate;
}

bool IsMouseOnCheckArea(QComboBox *combo) {
  if (!combo)
    return false;
  const QPoint corner = combo->mapToGlobal(QPoint(0, 0));
  const QPoint mouse = QCursor::pos();
  return mouse.x() >= corner.x() && mouse.x() <= corner.x() + 22;
}

void AdjustActiveEditorColumns(const TFrm_uvo *window) {
  const int code = ActiveEditorOf(window);
  if (code >= aeMatroska && code <= aeAVCHD)
    EditorsOf(window).Call(code, &TChapterViews::FitNameColumns);
}

}  // namespace quillon
