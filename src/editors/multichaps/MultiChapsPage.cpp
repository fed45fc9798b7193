#include "editors/multichaps/MultiChapsPage.h"

#include "editors/FeatureSheetClosing.h"
#include "editors/avchd/AvchdEditor.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/timeedit/TimeEditEditors.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"
#include "services/editors/multichaps/MultiChapsCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageNavigation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace quillon {

TMultiChaps *MultiChaps = nullptr;

namespace {

constexpr int kOpenDialogPlayingTime = 6;
constexpr int kOutsideProgramsSheet = 9;

// The insert-type box lists beginning, before, after, end; the stored codes are 0 first,
// 1 last, 2 before, 3 after.
constexpr int kInsertTypeOfItem[] = {0, 2, 3, 1};
constexpr int kItemOfInsertType[] = {0, 3, 1, 2};

void Paint(QWidget *control, TColor color) {
  if (!control)
    return;
  QPalette palette = control->palette();
  palette.setColor(QPalette::Base,
                   color == clWhite ? QApplication::palette().color(QPalette::Base) : toQColor(color));
  control->setPalette(palette);
}

void Enable(QWidget *control, bool on) {
  if (!control)
    return;
  control->setEnabled(on);
  Paint(control, on ? clWhite : clBtnFace);
}

}  // namespace

TMultiChaps::TMultiChaps(TFrm_uvo *window) : m_window(window) {
  MultiChaps = this;
  FindControls();
  WireControls();
  FillRoutineSlots(true);
}

TMultiChaps::~TMultiChaps() {
  if (MultiChaps == this) {
    MultiChaps = nullptr;
    FillRoutineSlots(false);
  }
}

void CreateMultiChaps() {
  if (MainWindow && !MultiChaps)
    (new TMultiChaps(MainWindow))->setParent(MainWindow);
}

void TMultiChaps::FindControls() {
  if (!m_window)
    return;
  auto find = [this](const char *name) { return m_window->comp<QWidget>(QLatin1String(name)); };
  m_settings = m_window->comp<TPageControl>(QStringLiteral("PgC_ChapSettings"));
  m_newTab = qobject_cast<QRadioButton *>(find("RaB_MultiChaps_NewTab"));
  m_append = qobject_cast<QRadioButton *>(find("RaB_MultiChaps_Append"));
  m_insertTypes = qobject_cast<QComboBox *>(find("CBE_MultiChaps_Append_InsertTypes"));
  m_moveTimes = qobject_cast<QCheckBox *>(find("ChB_MultiChaps_Append_MoveChapTimes"));
  m_newEdition = qobject_cast<QCheckBox *>(find("ChB_MultiChaps_Append_NewEdition"));
  m_nested = qobject_cast<QCheckBox *>(find("ChB_MultiChaps_Append_SubChaps"));
  m_deleteExisting = qobject_cast<QCheckBox *>(find("ChB_MultiChaps_Append_DelExistChaps"));
  m_allTabs = qobject_cast<QCheckBox *>(find("ChB_MultiChaps_Append_AllTabs"));
  m_fix = qobject_cast<QRadioButton *>(find("RaB_MultiChaps_Fix"));
  m_fixCount = qobject_cast<QSpinBox *>(find("SpE_MultiChaps_Fix_Count"));
  m_fixTime = qobject_cast<TLabeledEdit *>(find("LaE_MultiChaps_Fix_Time"));
  m_depend = qobject_cast<QRadioButton *>(find("RaB_MultiChaps_Depend"));
  m_movieTime = qobject_cast<TLabeledEdit *>(find("LaE_MultiChaps_Depend_TimeMovie"));
  m_movieButton = find("SpB_MultiChaps_Depend_TimeMovie");
  m_dependTime = qobject_cast<QRadioButton *>(find("RaB_MultiChaps_Depend_Time"));
  m_dependTimeEdit = qobject_cast<TLabeledEdit *>(find("LaE_MultiChaps_Depend_Time"));
  m_dependCountNum = qobject_cast<QLabel *>(find("Lbl_MultiChaps_Depend_CountNum"));
  m_dependCount = qobject_cast<QRadioButton *>(find("RaB_MultiChaps_Depend_Count"));
  m_dependCountSpin = qobject_cast<QSpinBox *>(find("SpE_MultiChaps_Depend_Count"));
  m_dependCountTime = qobject_cast<TLabeledEdit *>(find("LaE_MultiChaps_Depend_CountTime"));
}

void TMultiChaps::WireControls() {
  if (!m_window)
    return;
  if (m_append)
    connect(m_append, &QRadioButton::toggled, this, [this] { AppendChange(); });
  if (m_insertTypes)
    connect(m_insertTypes, &QComboBox::currentIndexChanged, this,
            [this](int item) { InsertTypeChange(item); });
  if (m_moveTimes)
    connect(m_moveTimes, &QCheckBox::toggled, this, [](bool on) { MultiChapsSettings().MoveChapTimes = on; });
  const std::pair<QCheckBox *, MultiChapsOption> exclusive[] = {
      {m_nested, MultiChapsOption::Nested},
      {m_newEdition, MultiChapsOption::NewEdition},
      {m_deleteExisting, MultiChapsOption::DeleteExisting}};
  for (const auto &[box, option] : exclusive) {
    if (!box)
      continue;
    connect(box, &QCheckBox::toggled, this, [this, option = option](bool on) {
      if (!Acting())
        return;
      MultiChapsSetOption(MultiChapsSettings(), option, on);
      SetOptionBoxes();
    });
  }
  if (m_allTabs)
    connect(m_allTabs, &QCheckBox::toggled, this, [this](bool on) {
      if (Acting())
        MultiChapsSettings().AllTabs = on;
    });
  if (m_fix)
    connect(m_fix, &QRadioButton::toggled, this, [this] { FixChange(); });
  if (m_depend)
    connect(m_depend, &QRadioButton::toggled, this, [this] { DependChange(); });
  if (m_dependTime)
    connect(m_dependTime, &QRadioButton::toggled, this, [this] { DependTimeChange(); });
  if (m_dependCount)
    connect(m_dependCount, &QRadioButton::toggled, this, [this] { DependCountChange(); });
  if (m_fixCount)
    connect(m_fixCount, &QSpinBox::valueChanged, this, [this](int value) { NumberFixChange(value); });
  if (m_dependCountSpin)
    connect(m_dependCountSpin, &QSpinBox::valueChanged, this,
            [this](int value) { NumberDependChange(value); });
  if (m_fixTime)
    connect(m_fixTime->edit(), &QLineEdit::textChanged, this, [this] { DurationFixChange(); });
  if (m_dependTimeEdit)
    connect(m_dependTimeEdit->edit(), &QLineEdit::textChanged, this, [this] { DurationDependChange(); });
  if (m_movieTime)
    connect(m_movieTime->edit(), &QLineEdit::textChanged, this, [this] { MovieDurationChange(); });
  for (int which = 0; which < 3; ++which)
    if (QLineEdit *edit = TimeEdit(which))
      edit->installEventFilter(this);
  // A click on a mode's panel checks its radio button.
  for (const char *name : {"Pan_MultiChaps_Fix", "Pan_MultiChaps_Depend", "Pan_MultiChaps_Depend_Time",
                           "Pan_MultiChaps_Depend_Count"})
    if (QWidget *panel = m_window->comp<QWidget>(QLatin1String(name)))
      panel->installEventFilter(this);
  if (auto *movie = qobject_cast<QAbstractButton *>(m_movieButton.data())) {
    connect(movie, &QAbstractButton::clicked, this, [this] { SelectMovieFile(); });
    BindStatusHelp(movie, [this](QObject *control) {
      if (control == m_movieButton)
        ShowStatusHelp(GetHlpText(Hlp::LoadDurationFilesQuillonExtract), false);
    });
  }
  auto onClick = [this](const char *name, std::function<void()> action) {
    if (auto *button = m_window->comp<QPushButton>(QLatin1String(name)))
      connect(button, &QPushButton::clicked, this, std::move(action));
  };
  onClick("BiB_MultiChaps_OKExit", [this] {
    Execute(true);
    ClosePage();
  });
  onClick("BiB_MultiChaps_OK", [this] { Execute(false); });
  onClick("BiB_MultiChaps_Exit", [this] {
    ClosePage();
    ShowStatus(clBtnFace, QString(), false);
  });
  // Pictures: the sheet's from the small list, the buttons' from the large one.
  auto *small = m_window->comp<TImageList>(QStringLiteral("ImL_16"));
  auto *large = m_window->comp<TImageList>(QStringLiteral("ImL_32"));
  if (QWidget *sheet = m_window->comp<QWidget>(QStringLiteral("TaS_ChapSet_MultiChaps"));
      sheet && m_settings && small)
    m_settings->setTabIcon(m_settings->indexOf(sheet), small->icon(13));
  if (large) {
    for (const auto &[name, image] :
         {std::pair{"BiB_MultiChaps_OKExit", 6}, {"BiB_MultiChaps_OK", 7}, {"BiB_MultiChaps_Exit", 8}})
      if (auto *button = m_window->comp<QPushButton>(QLatin1String(name)))
        button->setIcon(large->icon(image));
    if (auto *movie = qobject_cast<QAbstractButton *>(m_movieButton.data()))
      movie->setIcon(large->icon(20));
  }
}

void TMultiChaps::FillRoutineSlots(bool fill) {
  TChapterToolRoutines &tools = ChapterToolRoutines();
  if (!fill) {
    tools.MultiChapsShowPage = nullptr;
    tools.MultiChapsClosePage = nullptr;
    tools.MultiChapsExecute = nullptr;
    tools.MultiChapsSetMovieDurationFromFile = nullptr;
    return;
  }
  tools.MultiChapsShowPage = [this](int editor) { ShowPage(editor); };
  tools.MultiChapsClosePage = [this] { ClosePage(); };
  tools.MultiChapsExecute = [this](bool exit) { Execute(exit); };
  tools.MultiChapsSetMovieDurationFromFile = [this](const QString &fileName) {
    SetMovieDurationFromFile(fileName);
  };
}

bool TMultiChaps::Acting() const {
  return !m_filling && m_settings && m_window && m_settings->isVisibleTo(m_window);
}

QLineEdit *TMultiChaps::TimeEdit(int which) const {
  const TLabeledEdit *edit = which == 0   ? m_fixTime.data()
                             : which == 1 ? m_dependTimeEdit.data()
                                          : m_movieTime.data();
  return edit ? edit->edit() : nullptr;
}

void TMultiChaps::SetTimeText(QLineEdit *edit, int64_t ns) {
  if (!edit)
    return;
  const bool filling = m_filling;
  m_filling = true;
  edit->setText(NsToTime(TimeFormat::Nanos, ns));
  m_filling = filling;
}

void TMultiChaps::SetOptionBoxes() {
  const TMultiChapsSettings &s = MultiChapsSettings();
  const bool filling = m_filling;
  m_filling = true;
  if (m_nested)
    m_nested->setChecked(s.ChapsNested);
  if (m_newEdition)
    m_newEdition->setChecked(s.NewEdition);
  if (m_deleteExisting)
    m_deleteExisting->setChecked(s.DelExistChaps);
  m_filling = filling;
}

// ---------------------------------------------------------------------------------------------
// Opening and filling

void TMultiChaps::ShowPage(int editor) {
  PageEditor = editor;
  if (!Filled)
    FillControls();
}

void TMultiChaps::FillControls() {
  TMultiChapsSettings &s = MultiChapsSettings();
  m_filling = true;
  if (m_append && Append)
    m_append->setChecked(true);
  else if (m_newTab)
    m_newTab->setChecked(true);
  AppendChange();
  if (m_moveTimes)
    m_moveTimes->setChecked(s.MoveChapTimes);
  if (m_allTabs)
    m_allTabs->setChecked(s.AllTabs);
  SetOptionBoxes();
  if (m_fixCount)
    m_fixCount->setValue(s.ChapNumber);
  if (m_dependCountSpin)
    m_dependCountSpin->setValue(s.ChapNumber);
  SetTimeText(TimeEdit(0), s.ChapDuration);
  SetTimeText(TimeEdit(1), s.ChapDuration);
  SetTimeText(TimeEdit(2), s.MovieDuration);
  if (m_dependCountNum)
    m_dependCountNum->setText(QString::number(MultiChapsCountFromInterval(s.MovieDuration, s.ChapDuration)));
  if (m_dependCountTime)
    m_dependCountTime->edit()->setText(MultiChapsIntervalTextFromCount(s.MovieDuration, s.ChapNumber));
  // The radio buttons' handlers run while filling and leave the options as the page shows them.
  const int mode = s.MultiChapsType;
  if (mode == 1 || mode == 2) {
    if (mode == 1 && m_dependTime)
      m_dependTime->setChecked(true);
    else if (m_dependCount)
      m_dependCount->setChecked(true);
    if (m_depend)
      m_depend->setChecked(true);
    if (m_fix && !m_fix->isChecked())
      FixChange();
    DependChange();
  } else {
    if (m_dependTime)
      m_dependTime->setChecked(true);
    if (m_fix)
      m_fix->setChecked(true);
    DependChange();
    FixChange();
  }
  if (m_insertTypes) {
    m_insertTypes->clear();
    auto *small = m_window ? m_window->comp<TImageList>(QStringLiteral("ImL_16")) : nullptr;
    const std::pair<int, int> items[] = {{37, 14}, {38, 16}, {39, 17}, {40, 15}};
    for (const auto &[caption, image] : items) {
      if (small)
        m_insertTypes->addItem(small->icon(image), GetCmpText(caption));
      else
        m_insertTypes->addItem(GetCmpText(caption));
    }
    const int type = s.ChapsInsertType;
    m_insertTypes->setCurrentIndex(type >= 0 && type < 4 ? kItemOfInsertType[type] : 3);
  }
  m_filling = false;
  Filled = true;
}

// ---------------------------------------------------------------------------------------------
// Target and options

void TMultiChaps::AppendChange() {
  Append = m_append && m_append->isChecked();
  Enable(m_insertTypes, Append);
  for (QWidget *box :
       std::initializer_list<QWidget *>{m_moveTimes, m_newEdition, m_nested, m_deleteExisting, m_allTabs})
    if (box)
      box->setEnabled(Append);
}

void TMultiChaps::InsertTypeChange(int itemIndex) {
  if (itemIndex < 0 || itemIndex > 3 || m_filling)
    return;
  MultiChapsSettings().ChapsInsertType = kInsertTypeOfItem[itemIndex];
}

// ---------------------------------------------------------------------------------------------
// Modes

void TMultiChaps::FixChange() {
  const bool on = m_fix && m_fix->isChecked();
  Enable(m_fixCount, on);
  Enable(m_fixTime ? m_fixTime->edit() : nullptr, on);
  if (m_fixTime)
    m_fixTime->editLabel()->setEnabled(on);
  if (QWidget *label =
          m_window ? m_window->comp<QWidget>(QStringLiteral("Lbl_MultiChaps_Fix_Count")) : nullptr)
    label->setEnabled(on);
  if (!on)
    return;
  TMultiChapsSettings &s = MultiChapsSettings();
  const int count = m_fixCount ? m_fixCount->value() : s.ChapNumber;
  const QString text = TimeEdit(0) ? TimeEdit(0)->text() : QString();
  const int64_t interval =
      DetectTimeFormat(text) == TimeFormat::Nanos ? TimeToNs(text, TimeFormat::Nanos) : s.ChapDuration;
  MultiChapsFixMode(s, count, interval);
  if (m_fixCount && m_fixCount->isEnabled() && !m_filling)
    m_fixCount->setFocus();
}

void TMultiChaps::DependChange() {
  const bool on = m_depend && m_depend->isChecked();
  for (const char *name : {"Pan_MultiChaps_Depend_Time", "Pan_MultiChaps_Depend_Count"})
    if (QWidget *panel = m_window ? m_window->comp<QWidget>(QLatin1String(name)) : nullptr)
      panel->setEnabled(on);
  Enable(TimeEdit(2), on);
  if (m_movieTime)
    m_movieTime->editLabel()->setEnabled(on);
  if (m_movieButton)
    m_movieButton->setEnabled(on);
  if (m_dependTime)
    m_dependTime->setEnabled(on);
  if (m_dependCount)
    m_dependCount->setEnabled(on);
  if (!on) {
    Enable(TimeEdit(1), false);
    Enable(m_dependCountSpin, false);
    Enable(m_dependCountTime ? m_dependCountTime->edit() : nullptr, false);
    if (m_dependCountNum)
      m_dependCountNum->setEnabled(false);
    if (QWidget *label =
            m_window ? m_window->comp<QWidget>(QStringLiteral("Lbl_MultiChaps_Depend_Count")) : nullptr)
      label->setEnabled(false);
    return;
  }
  if (m_dependTime && m_dependTime->isChecked())
    DependTimeChange();
  else
    DependCountChange();
}

void TMultiChaps::DependTimeChange() {
  const bool on = m_dependTime && m_dependTime->isChecked() && m_depend && m_depend->isChecked();
  Enable(TimeEdit(1), on);
  if (m_dependCountNum)
    m_dependCountNum->setEnabled(on);
  if (QWidget *label =
          m_window ? m_window->comp<QWidget>(QStringLiteral("Lbl_MultiChaps_Depend_Count")) : nullptr)
    label->setEnabled(on);
  if (!on)
    return;
  TMultiChapsSettings &s = MultiChapsSettings();
  const QString text = TimeEdit(1) ? TimeEdit(1)->text() : QString();
  const int64_t interval =
      DetectTimeFormat(text) == TimeFormat::Nanos ? TimeToNs(text, TimeFormat::Nanos) : s.ChapDuration;
  MultiChapsDependTime(s, interval);
  if (m_dependCountNum)
    m_dependCountNum->setText(QString::number(MultiChapsCountFromInterval(s.MovieDuration, s.ChapDuration)));
  if (!m_filling && TimeEdit(1))
    TimeEdit(1)->setFocus();
}

void TMultiChaps::DependCountChange() {
  const bool on = m_dependCount && m_dependCount->isChecked() && m_depend && m_depend->isChecked();
  Enable(m_dependCountSpin, on);
  if (m_dependCountTime)
    m_dependCountTime->setEnabled(on);
  if (!on)
    return;
  TMultiChapsSettings &s = MultiChapsSettings();
  MultiChapsDependCount(s, m_dependCountSpin ? m_dependCountSpin->value() : s.ChapNumber);
  if (m_dependCountTime)
    m_dependCountTime->edit()->setText(NsToTime(TimeFormat::Nanos, s.ChapDuration));
  if (!m_filling && m_dependCountSpin)
    m_dependCountSpin->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Typed values (only while the page is shown)

void TMultiChaps::NumberFixChange(int value) {
  if (!Acting())
    return;
  SetMultiChapsNumber(value);
}

void TMultiChaps::NumberDependChange(int value) {
  if (!Acting())
    return;
  TMultiChapsSettings &s = MultiChapsSettings();
  MultiChapsDependCount(s, value);
  if (m_dependCountTime)
    m_dependCountTime->edit()->setText(NsToTime(TimeFormat::Nanos, s.ChapDuration));
}

void TMultiChaps::DurationFixChange() {
  if (!Acting() || !TimeEdit(0))
    return;
  const QString text = TimeEdit(0)->text();
  const int format = DetectTimeFormat(text);
  if (format == TimeFormat::None) {
    Paint(TimeEdit(0), ColorTimeError);
    return;
  }
  MultiChapsTypedInterval(MultiChapsSettings(), TimeToNs(text, format));
  Paint(TimeEdit(0), clWhite);
}

void TMultiChaps::DurationDependChange() {
  if (!Acting() || !TimeEdit(1))
    return;
  const QString text = TimeEdit(1)->text();
  const int format = DetectTimeFormat(text);
  if (format == TimeFormat::None) {
    Paint(TimeEdit(1), ColorTimeError);
    return;
  }
  TMultiChapsSettings &s = MultiChapsSettings();
  MultiChapsTypedInterval(s, TimeToNs(text, format));
  if (m_dependCountNum)
    m_dependCountNum->setText(QString::number(MultiChapsCountFromInterval(s.MovieDuration, s.ChapDuration)));
  Paint(TimeEdit(1), clWhite);
}

void TMultiChaps::MovieDurationChange() {
  if (!Acting() || !TimeEdit(2))
    return;
  const QString text = TimeEdit(2)->text();
  const int format = DetectTimeFormat(text);
  if (format == TimeFormat::None) {
    Paint(TimeEdit(2), ColorTimeError);
    return;
  }
  TMultiChapsSettings &s = MultiChapsSettings();
  MultiChapsTypedMovieDuration(s, TimeToNs(text, format));
  Paint(TimeEdit(2), clWhite);
  if (m_dependTime && m_dependTime->isChecked()) {
    if (m_dependCountNum)
      m_dependCountNum->setText(
          QString::number(MultiChapsCountFromInterval(s.MovieDuration, s.ChapDuration)));
    if (m_dependCountTime && m_dependCountSpin)
      m_dependCountTime->edit()->setText(
          MultiChapsIntervalTextFromCount(s.MovieDuration, m_dependCountSpin->value()));
  } else {
    if (m_dependCountTime)
      m_dependCountTime->edit()->setText(NsToTime(TimeFormat::Nanos, s.ChapDuration));
    const QString typed = TimeEdit(1) ? TimeEdit(1)->text() : QString();
    if (m_dependCountNum && DetectTimeFormat(typed) == TimeFormat::Nanos)
      m_dependCountNum->setText(
          QString::number(MultiChapsCountFromInterval(s.MovieDuration, TimeToNs(typed, TimeFormat::Nanos))));
  }
}

void TMultiChaps::DurationExit(int which) {
  QLineEdit *edit = TimeEdit(which);
  if (!edit || !Acting() || m_leaving)
    return;
  const TMultiChapsSettings &s = MultiChapsSettings();
  const int64_t stored = which == 2 ? s.MovieDuration : s.ChapDuration;
  const int format = DetectTimeFormat(edit->text());
  if (format == TimeFormat::None) {
    m_leaving = true;
    ShowTimeFormatError();
    m_leaving = false;
    SetTimeText(edit, stored);
    if (edit->isVisible())
      edit->setFocus();
  } else if (format != TimeFormat::Nanos) {
    SetTimeText(edit, stored);
  }
  Paint(edit, clWhite);
}

bool TMultiChaps::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::FocusOut) {
    // Leaving for another control checks the time; the window or a menu taking the focus does not.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      for (int which = 0; which < 3; ++which)
        if (watched == TimeEdit(which))
          DurationExit(which);
  } else if (event->type() == QEvent::MouseButtonRelease) {
    const QString name = watched->objectName();
    QRadioButton *radio = name == u"Pan_MultiChaps_Fix"            ? m_fix.data()
                          : name == u"Pan_MultiChaps_Depend"       ? m_depend.data()
                          : name == u"Pan_MultiChaps_Depend_Time"  ? m_dependTime.data()
                          : name == u"Pan_MultiChaps_Depend_Count" ? m_dependCount.data()
                                                                   : nullptr;
    if (radio && radio->isEnabled())
      radio->setChecked(true);
  }
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// The playing time from a file

void TMultiChaps::SelectMovieFile() {
  ShowStatus(clBtnFace, QString(), false);
  PrepareOpenDialog(kOpenDialogPlayingTime, QString());
  const QStringList chosen = ExecuteOpenDialog();
  if (!chosen.isEmpty())
    SetMovieDurationFromFile(chosen.first());
}

void TMultiChaps::SetMovieDurationFromFile(const QString &fileName) {
  TMediaDuration result;
  if (!ProbeMovieDuration(fileName, result))
    return;
  const bool taken = result.Status == 0 || (result.Status == 1 && result.Duration > 0);
  if (taken) {
    // The edit's own handler stores the time, as if it had been typed.
    if (TimeEdit(2))
      TimeEdit(2)->setText(NsToTime(TimeFormat::Nanos, result.Duration));
    if (result.Status == 0)
      ShowStatus(ColorOK, GetDlgText(Dlg::PlayingTimeSuccessfullyDetermined), true);
    else
      ShowStatus(
          ColorWarning,
          GetDlgText(Dlg::PlayingTimeSuccessfullyDetermined) + QStringLiteral(" -> ") + result.ErrorText,
          true);
  } else if (result.Status == 1) {
    ShowErrorText(result.ErrorText);
  } else if (result.Status == 101) {
    CallRoutine(ShellPanelRoutines().ShowSettingsSheet, kOutsideProgramsSheet);
  } else if (!result.ErrorText.isEmpty()) {
    // A failed read that would otherwise pass without a word.
    ShowErrorText(result.ErrorText);
  }
}

// ---------------------------------------------------------------------------------------------
// Inserting and closing

void TMultiChaps::Execute(bool exit) {
  const int editor = ActiveEditor();
  const TMultiChapsCall c = MultiChapsPrepareCall(MultiChapsSettings(), Append);
  if (editor == aeMatroska || editor == aeOGG || editor == aeAVCHD) {
    // The list editors have no editions or sub-chapters: those flags are not theirs.
    const bool tree = editor == aeMatroska;
    const bool called = CallRoutine(EditorRoutines(editor).GenerateChapters, c.count, c.append, c.interval,
                                    c.movieDuration, tree && c.nested, tree && c.newEdition, c.moveTimes,
                                    c.allTabs, c.deleteExisting, c.insertType);
    // The Matroska editor generates through its own object.
    if (!called && tree && Matroska)
      Matroska->GenerateChapters(c.count, c.append, c.interval, c.movieDuration, c.nested, c.newEdition,
                                 c.moveTimes, c.allTabs, c.deleteExisting, c.insertType);
  }
  if (!exit) {
    QRadioButton *focus = m_fix && m_fix->isChecked()                 ? m_fix.data()
                          : m_dependTime && m_dependTime->isChecked() ? m_dependTime.data()
                                                                      : m_dependCount.data();
    if (focus && focus->isVisible())
      focus->setFocus();
  }
  ShowStatus(ColorOK, GetDlgText(Dlg::AllChaptersSuccessfullyInserted), true);
}

void TMultiChaps::ClosePage() {
  const int editor = ActiveEditor();
  OpenFeatureSheet = 0;
  PageEditor = 0;
  ReturnToEditorSheet(m_window, m_settings, "TaS_ChapSet_MultiChaps", editor, true);
}

}  // namespace quillon
