#include "shell/settings/SettingsBindings.h"
#include "shell/settings/SettingRowBuilders.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <optional>

#include "headless/import/LoadingSettings.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/time/TimeTexts.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/ProgramComposition.h"
#include "shell/app/StatusDialogs.h"
#include "shell/settings/SettingsPage.h"
#include "shell/settings/SettingsSheets.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

using namespace settingrows;

// The control the window's page made for the row; the page is built first.
QWidget *controlOf(const TSettingBinding &b, TFrm_uvo &window) {
  return SettingsPageControls<TBoundControls>(window).of(&b);
}

// Runs `apply` for every main window: a program-wide option shows the same in each.
template <class Apply>
void forEveryWindow(Apply apply) {
  for (TFrm_uvo *window : MainWindows()) apply(*window);
}

// The bar holders of every main window that has one.
template <class Apply>
void forEveryBarHolder(Apply apply) {
  forEveryWindow([&apply](TFrm_uvo &window) {
    if (TXBar *bars = BarHolderOf(&window))
      apply(*bars);
  });
}

// The interface languages in the order of their list.
const QStringList &InterfaceLanguages() {
  static const QStringList languages = {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("it")};
  return languages;
}

// Switches the interface language; a translation file that cannot be used is reported.
void ChooseInterfaceLanguage(int item) {
  const QString word = InterfaceLanguages().value(item, QStringLiteral("en"));
  QString errorText;
  if (!SetLanguage(word, &errorText) && !errorText.isEmpty())
    ShowErrorText(nullptr, errorText);
}

// A status bar colour: the shown status follows when it was painted in the old colour.
TSettingBinding statusColorRow(const char *control, Cmp caption, TColor &color, TRunState &run) {
  return colorRow(
      TSettingsSheet::Gui, control, caption, [&color] { return color; },
      [&color, &run](TColor value) {
        if (run.StatusColor == color)
          run.StatusColor = value;
        color = value;
        forEveryWindow([](TFrm_uvo &window) { window.update(); });
      });
}

// A bar colour of the button bars: the four with setters paint every window's bars at once, the
// others are used from the next painting on. A font colour's sample is drawn on its button colour.
TSettingBinding barColorRow(const char *control, Cmp caption, TColor TXBarColors::*member,
                            void (TXBar::*setter)(TColor), TColor TXBarColors::*drawnOn = nullptr) {
  TSettingBinding b = colorRow(
      TSettingsSheet::Bars, control, caption, [member] { return XBarColors().*member; },
      [member, setter](TColor value) {
        // The colours are the program's: each holder stores the same value and paints its bars.
        XBarColors().*member = value;
        forEveryBarHolder([&](TXBar &bars) {
          if (setter)
            (bars.*setter)(value);
          bars.RefreshActiveColors();
        });
      });
  if (drawnOn)
    b.sampleBackground = [drawnOn] { return XBarColors().*drawnOn; };
  return b;
}

const TSettingKey tabNaming{};

// The kit's own rows ahead of the features' sheets: the program's look, bars and hotkeys, bound
// to the options they store and the run state the status colours repaint.
std::vector<TSettingBinding> kitRows(TWindowOptions &options, TRunState &run) {
  std::vector<TSettingBinding> t;
  // ---- Quillon GUI
  const TSettingsSheet gui = TSettingsSheet::Gui;
  {
    TSettingBinding b{gui, "CBE_Set_GUI_GeneralLng", B::Choice, Cmp::InterfaceLanguage};
    b.itemPatterns = {"{English} (English)", "{German} (Deutsch)", "{Italian} (Italiano)"};
    b.get = [] { return QVariant(std::max(0, int(InterfaceLanguages().indexOf(InterfaceLanguage())))); };
    b.set = [](const QVariant &v, TFrm_uvo &) { ChooseInterfaceLanguage(v.toInt()); };
    t.push_back(b);
  }
  {
    TSettingBinding b{gui, "LaE_Set_GUI_GeneralFont", B::Font, Cmp::Font};
    b.get = [&options] { return QVariant(options.FontName); };
    b.set = [&options](const QVariant &v, TFrm_uvo &) { SetFontNameOfEveryWindow(options, v.toString()); };
    t.push_back(b);
  }
  t.push_back(withHelp(row(gui, "ChB_Set_GUI_GeneralLooping", B::Check, Cmp::UseLoopMode, options.Looping),
                       Hlp::LoopModeLastElementsPlaced));
  t.push_back(withHelp(
      row(gui, "ChB_Set_GUI_GeneralShowHelp", B::Check, Cmp::DisplayHelpStatusBar, options.ShowHelpStB),
      Hlp::IfSettingDeactivatedOnlyImportant));
  t.push_back(withHelp(row(gui, "ChB_Set_GUI_GeneralAutoFocus", B::Check, Cmp::AutomaticallyFocusInputFields,
                           options.autoFocusValues),
                       Hlp::AfterSelectingElementInput));
  t.push_back(withHelp(row(gui, "ChB_Set_GUI_GeneralSaveInMatroskaFile", B::Check,
                           Cmp::AllowImmediateSavingMatroska, options.SaveInMatroskaFiles),
                       Hlp::WhenMatroskaFilesLoadedSave));
  t.push_back(row(gui, "ChB_Set_GUI_GeneralqNMatroskaParser", B::Check, Cmp::UseInternalMatroskaParser,
                  options.qNMatroskaParser));
  t.push_back(choice(row(gui, "CBE_Set_GUI_GeneralLoadOption_dgi", B::Choice,
                         Cmp::LoadOptionKeyframesDGIndexNV, LoadingSettings().DGI_AVCKeyFrameOption),
                     {Cmp::AlwaysAsk, Cmp::OnlyIdrFrames, Cmp::AllIdrFrames}, {1, 6, 4}));
  t.push_back(withHelp(
      keyed(row(gui, "ChB_Set_GUI_TabsUserNaming", B::Check, Cmp::CustomTabName, options.UserTabNaming),
            tabNaming),
      Hlp::UseOwnNameOtherwiseDefault));
  t.push_back(
      withHelp(enabledBy(row(gui, "LaE_Set_GUI_TabsUserName", B::Text, Cmp::TabName, options.UserTabName),
                         {&tabNaming}),
               Hlp::TabNameAlwaysExpandedRunning));
  t.push_back(withHelp(enabledBy(row(gui, "ChB_Set_GUI_TabsUserNameFirst", B::Check,
                                     Cmp::TabNameBeforeTabNumber, options.UserTabNameFirst),
                                 {&tabNaming}),
                       Hlp::TabNameFirstTab1));
  t.push_back(choice(
      row(gui, "CBE_Set_GUI_TabsNewTabPos", B::Choice, Cmp::PositionForNewTabs, options.NewTabInsertType),
      {Cmp::AsFirstTab, Cmp::BeforeSelectedTab, Cmp::AfterSelectedTab, Cmp::AsLastTab}, {0, 2, 3, 1}));
  t.push_back(row(gui, "ChB_Set_GUI_WarnOverrideFile", B::Check, Cmp::WarnBeforeOverwritingFiles,
                  options.WarningOverrideFile));
  // The colours of doubtful and wrong input: each sample reads as a field in that colour does.
  t.push_back(withHelp(colorRow(
                           gui, "LaE_Set_GUI_WarnColorWarning", Cmp::InputIsNotExact,
                           [&options] { return options.ColorTimeWarning; },
                           [&options](TColor color) { SetColorTimeWarning(options, color); }),
                       Hlp::ClickTextFieldChangeColor));
  t.push_back(withHelp(colorRow(
                           gui, "LaE_Set_GUI_WarnColorError", Cmp::InputIsIncorrect,
                           [&options] { return options.ColorTimeError; },
                           [&options](TColor color) { SetColorTimeError(options, color); }),
                       Hlp::ClickTextFieldChangeColor));
  t.push_back(statusColorRow("Pan_Set_GUI_StBColorDef", Cmp::StandardColor, options.ColorDefault, run));
  t.push_back(statusColorRow("Pan_Set_GUI_StBColorOK", Cmp::OkColor, options.ColorOK, run));
  t.push_back(statusColorRow("Pan_Set_GUI_StBColorWarning", Cmp::WarningColor, options.ColorWarning, run));
  t.push_back(statusColorRow("Pan_Set_GUI_StBColorError", Cmp::ErrorColor, options.ColorError, run));
  t.push_back(statusColorRow("Pan_Set_GUI_StBColorHelp", Cmp::HelpColor, options.ColorHelp, run));

  // ---- XBars: the bars show or hide at once
  const TSettingsSheet bars = TSettingsSheet::Bars;
  const auto barRow = [&](const char *control, Cmp caption, bool &shown,
                          void (*apply)(TWindowOptions &, bool, TFrm_uvo *)) {
    TSettingBinding b{bars, control, B::Check, caption};
    b.get = read(shown);
    b.set = [apply, &options](const QVariant &v, TFrm_uvo &) {
      ApplyShowToEveryWindow(apply, options, v.toBool());
    };
    return b;
  };
  t.push_back(withHelp(
      barRow("ChB_Set_GUI_XBarsShowSidebar", Cmp::ShowSidebar, options.ShowSidebar, ApplyShowSidebar),
      Hlp::SidebarLeftSideAllFunctions));
  t.push_back(
      barRow("ChB_Set_GUI_XBarsShowFilebar", Cmp::ShowFileBars, options.ShowFilebar, ApplyShowFilebar));
  t.push_back(withHelp(barRow("ChB_Set_GUI_XBarsShowFeaturebar", Cmp::ShowSpecialToolsBar,
                              options.ShowFeaturebar, ApplyShowFeaturebar),
                       Hlp::SpecialToolsOnlyFoundChapter));
  t.push_back(withHelp(barRow("ChB_Set_GUI_XBarsShowCtrlBar", Cmp::ShowOperationBars, options.ShowControllbar,
                              ApplyShowControllbar),
                       Hlp::MostImportantOperationsBar));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_PanelBar", Cmp::BarColor, &TXBarColors::PanelBar,
                          &TXBar::SetColorPanelBar));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_PanelFrame", Cmp::BarFrameColor, &TXBarColors::PanelDown,
                          &TXBar::SetColorPanelDown));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_PanelFrameFocus", Cmp::BarFrameColorFocussed,
                          &TXBarColors::PanelDownFocused, nullptr));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_PanelSpB", Cmp::ButtonColor, &TXBarColors::PanelSpB,
                          &TXBar::SetColorPanelSpB));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_PanelSpBActive", Cmp::ButtonColorActivated,
                          &TXBarColors::PanelSpBActive, nullptr));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_PanelSpBMouseEnter", Cmp::ButtonColorMouseOver,
                          &TXBarColors::PanelSpBMouseEnter, nullptr));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_SpBFont", Cmp::ButtonFontColor, &TXBarColors::SpBFont,
                          &TXBar::SetColorSpBFont, &TXBarColors::PanelSpB));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_SpBFontActive", Cmp::ButtonFontColorActivated,
                          &TXBarColors::SpBFontActive, nullptr, &TXBarColors::PanelSpBActive));
  t.push_back(barColorRow("Pan_Set_GUI_XBarsColors_SpBFontMouseEnter", Cmp::ButtonFontColorMouseOver,
                          &TXBarColors::SpBFontMouseEnter, nullptr, &TXBarColors::PanelSpBMouseEnter));
  {
    // Back to the bar manager's default colours; the bars and the samples are painted again.
    TSettingBinding b = fixed(TSettingBinding{bars, "SpB_Set_GUI_XBarsColors_Reset", B::Action}, "");
    b.set = [](const QVariant &, TFrm_uvo &) {
      XBarColors() = XBarDefaultColors(VisualThemesOn());
      forEveryBarHolder([](TXBar &bars) { bars.ResetBarColors(); });
      forEveryWindow([](TFrm_uvo &window) { window.update(); });
    };
    t.push_back(named(withHelp(b, Hlp::RestoreDefaultColors), Hlp::RestoreDefaultColors));
  }

  // ---- Hotkeys: the box above the component hotkeys
  t.push_back(row(TSettingsSheet::HotkeyComponents, "ChB_Set_GUI_HKs_CompsMultiChanging", B::Check,
                  Cmp::ChangeHotkeysAllCommandsSame, options.HotkeyCompGroupChange));
  return t;
}

// The kit's own rows after the features' sheets: the outside programs.
std::vector<TSettingBinding> externalToolRows() {
  std::vector<TSettingBinding> t;
  {
    TSettingBinding b =
        fixed(TSettingBinding{TSettingsSheet::ExternalTools, "ChB_Set_ExT_MTX_NoLanguageIETF", B::Check},
              "MKVToolNix: --disable-language-ietf");
    b.get = [] { return QVariant(MKVToolNixNoLanguageIETF()); };
    b.set = [](const QVariant &v, TFrm_uvo &) { SetMKVToolNixNoLanguageIETF(v.toBool()); };
    t.push_back(withHelp(b, Hlp::CheckedMKVToolNixNoLonger));
  }

  return t;
}

// The widget to enable or disable: the row holding the control and its label, else the control.
QWidget *rowOf(QWidget *control) {
  QWidget *parent = control->parentWidget();
  return parent && parent->property("settingsRow").toBool() ? parent : control;
}

QString captionOf(const TSettingBinding &b) {
  if (b.caption)
    return GetCmpText(*b.caption);
  return b.composedCaption ? ComposeInterfaceText(*b.composedCaption) : QString::fromUtf8(b.fixedCaption);
}

// The captions of a box's items, after which its fixed texts follow.
QStringList itemCaptionsOf(const TSettingBinding &b) {
  QStringList captions;
  for (Cmp caption : b.itemCaptions) captions << GetCmpText(caption);
  for (CaptionPattern pattern : b.itemPatterns) captions << ComposeInterfaceText(pattern);
  return captions;
}

// A colour sample: the button in the colour with its caption in black or white, whichever reads
// on it; a font colour is shown as the caption in that colour on the background it is drawn on.
void paintColor(QPushButton *button, TColor color, const std::function<TColor()> &background) {
  const QColor sample = toQColor(color);
  QColor face = sample;
  QColor text = qGray(sample.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
  if (background) {
    face = toQColor(background());
    text = sample;
  }
  button->setStyleSheet(QStringLiteral("background-color: %1; color: %2").arg(face.name(), text.name()));
}

// Dependent controls follow the stored value of their boxes; a disabled edit shows the button
// face.
void updateEnabled(TFrm_uvo &window) {
  for (const TSettingBinding &b : SettingBindings()) {
    if (b.enabledBy.empty() && !b.enabledIf)
      continue;
    QWidget *control = controlOf(b, window);
    if (!control)
      continue;
    bool on = !b.enabledIf || b.enabledIf();
    for (const TSettingKey *box : b.enabledBy) {
      const TSettingBinding *owner = FindSettingBinding(*box);
      on = on && owner && owner->get().toBool();
    }
    rowOf(control)->setEnabled(on);
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
      QPalette palette = edit->palette();
      palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Active, QPalette::Button));
      edit->setPalette(palette);
    }
  }
  for (const TSettingBinding &b : SettingBindings()) {
    if (!b.follow)
      continue;
    if (QWidget *control = controlOf(b, window))
      b.follow(control);
  }
}

// A whole number of at least 0, or nothing.
std::optional<int> numberOf(const QString &text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok || value < 0)
    return std::nullopt;
  return value;
}

void showFont(QLineEdit *edit, const QString &name) {
  edit->setText(name);
  QFont font = edit->font();
  font.setFamily(name);
  edit->setFont(font);
}

// A text the option did not take (a refused or invalid one) shows the error colour.
void markRefusedText(const TSettingBinding &b, QLineEdit *edit) {
  const bool taken = b.get().toString() == edit->text();
  const TColor error = WindowStateOf(edit).Options.ColorTimeError;
  edit->setStyleSheet(taken ? QString() : QStringLiteral("background-color: %1").arg(toQColor(error).name()));
}

void fillControl(const TSettingBinding &b, QWidget *control) {
  if (!b.get)
    return;
  const QVariant value = b.get();
  switch (b.kind) {
    case B::Check:
      static_cast<QAbstractButton *>(control)->setChecked(value.toBool());
      if (auto *partner = control->property("settingsPartner").value<QAbstractButton *>())
        partner->setChecked(!value.toBool());
      break;
    case B::TriState: {
      const int state = value.toInt();
      static_cast<QCheckBox *>(control)->setCheckState(state == 1   ? Qt::Checked
                                                       : state == 2 ? Qt::PartiallyChecked
                                                                    : Qt::Unchecked);
      break;
    }
    case B::Spin:
      static_cast<QSpinBox *>(control)->setValue(
          int(std::clamp<qlonglong>(value.toLongLong(), b.min, b.max)));
      break;
    case B::Text:
      static_cast<QLineEdit *>(control)->setText(value.toString());
      break;
    case B::TextList:
      static_cast<QComboBox *>(control)->setCurrentText(value.toString());
      break;
    case B::Time:
      static_cast<QLineEdit *>(control)->setText(NsToTime(2, value.toLongLong()));
      break;
    case B::Choice: {
      auto *box = static_cast<QComboBox *>(control);
      if (value.typeId() == QMetaType::QString) {  // a list of words: the stored word, else the first row
        box->setCurrentIndex(std::max(0, box->findText(value.toString())));
        break;
      }
      const int code = value.toInt();
      for (int i = 0; i < box->count(); ++i) {
        const int itemCode = b.itemCodes.empty() ? i : b.itemCodes[size_t(i)];
        if (itemCode == code)
          box->setCurrentIndex(i);
      }
      break;
    }
    case B::Color:
      paintColor(static_cast<QPushButton *>(control), TColor(value.toUInt()), b.sampleBackground);
      break;
    case B::Number:
      static_cast<QComboBox *>(control)->setCurrentText(QString::number(value.toInt()));
      break;
    case B::Font:
      showFont(static_cast<QLineEdit *>(control), value.toString());
      break;
    case B::Action:
      break;
  }
  if (b.kind == B::Text)
    static_cast<QLineEdit *>(control)->setStyleSheet(QString());
}

// Shows the row's help text in the status bar (also with the help option off); a row without
// help shows nothing.
void showHelp(const TSettingBinding &b, TFrm_uvo &page) {
  if (b.help)
    ShowStatusHelp(controlOf(b, page), GetHlpText(b.help()), true);
}

// The shared change handler of the controls on the settings page of `page`: stores the control's
// value through its row, then shows again what the options hold now in every other control
// (coupled ranges, dependent boxes) and in every control of the other windows' built pages,
// since the options are the program's. Click handlers that open a dialog or run an action act
// also while the page is filled (`always`).
void controlChanged(const TSettingBinding &b, const QVariant &value, TFrm_uvo &page, bool always = false) {
  if (SettingsUpdating(&page) && !always)
    return;
  b.set(value, page);
  TSettingsUpdatingScope updating;
  for (TFrm_uvo *window : MainWindows()) {
    const TBoundControls *bound = BuiltSettingsPageControls<TBoundControls>(*window);
    if (!bound)
      continue;
    for (const TSettingBinding &other : SettingBindings()) {
      // The edit being typed in keeps its text as typed.
      const bool typedIn =
          window == &page && (&other == &b || other.kind == B::Text || other.kind == B::Time);
      if (QWidget *control = bound->of(&other); control && !typedIn)
        fillControl(other, control);
    }
    updateEnabled(*window);
  }
  QWidget *control = controlOf(b, page);
  if (b.kind == B::Text && control)
    markRefusedText(b, static_cast<QLineEdit *>(control));
  if (b.helpAfterChange && control)
    showHelp(b, page);
}

void chooseFont(const TSettingBinding &b, QLineEdit *edit, TFrm_uvo &page) {
  QFontDialog dialog(edit);
  if (Dialogs().showModalDialog(dialog) != QDialog::Accepted)
    return;
  controlChanged(b, dialog.currentFont().family(), page, true);
  showFont(edit, b.get().toString());
}

// The button beside a file edit: the chosen file goes into the edit, whose handler stores it.
void browseFile(const TSettingBinding &b, QLineEdit *edit) {
  if (SettingsUpdating(MainWindowOf(edit)))
    return;
  PrepareOpenDialog(edit, b.browsePurpose, QString());
  const QStringList chosen = ExecuteOpenDialog(edit);
  if (!chosen.isEmpty())
    edit->setText(chosen.first());
}

// Shows the help of its row's control when the pointer or the focus enters it, and opens the
// font dialog when the font edit is clicked.
class TBoundControlEvents : public QObject {
public:
  TBoundControlEvents(const TSettingBinding &row, QWidget *control, TFrm_uvo &page)
      : QObject(control), m_row(row), m_page(page) {}

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control)
      return false;
    if (event->type() == QEvent::Enter || event->type() == QEvent::FocusIn) {
      showHelp(m_row, m_page);
    } else if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyPress) {
      // The font edit opens its dialog on a click, or on Enter or Space from the keyboard.
      if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
          return false;
      }
      if (m_row.kind == B::Font && control->isEnabled()) {
        chooseFont(m_row, static_cast<QLineEdit *>(control), m_page);
        return true;
      }
    }
    return false;
  }

private:
  const TSettingBinding &m_row;
  TFrm_uvo &m_page;
};

void chooseColor(const TSettingBinding &b, QPushButton *button, TFrm_uvo &page) {
  if (SettingsUpdating(&page))
    return;
  QColorDialog dialog(toQColor(TColor(b.get().toUInt())), button);
  if (Dialogs().showModalDialog(dialog) != QDialog::Accepted)
    return;
  const QColor chosen = dialog.currentColor();
  const TColor color = TColor(chosen.red()) | TColor(chosen.green()) << 8 | TColor(chosen.blue()) << 16;
  controlChanged(b, QVariant::fromValue(uint(color)), page);
  paintColor(button, TColor(b.get().toUInt()), b.sampleBackground);
}

// A row's caption: on one line while the row has room, on more lines (the row growing taller)
// rather than cut when the row is short of room.
class TRowLabel : public QLabel {
public:
  TRowLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent) { setWordWrap(true); }
  QSize sizeHint() const override {
    const QMargins m = contentsMargins();
    const QSize line = fontMetrics().size(Qt::TextSingleLine, text());
    return {line.width() + 2 * margin() + m.left() + m.right() + 1, QLabel::heightForWidth(line.width() + 1)};
  }
};

// The label of a row's control carries the control's name with "Lbl_" for its kind prefix.
QString labelNameOf(const QString &control) {
  const int prefix = control.indexOf(QLatin1Char('_'));
  return QStringLiteral("Lbl") + control.mid(prefix);
}

QWidget *makeControl(const TSettingBinding &b, QWidget *parent) {
  const QString name = QLatin1String(b.control);
  const QString caption = captionOf(b);
  if (name.startsWith(QLatin1String("RaB_"))) {
    // A pair of radio buttons: the bound one holds true, its partner false.
    auto *holder = new QWidget(parent);
    holder->setProperty("settingsRow", true);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *on = new QRadioButton(caption, holder);
    on->setObjectName(name);
    auto *off = new QRadioButton(QString::fromUtf8(b.partnerCaption), holder);
    off->setObjectName(QLatin1String(b.partner));
    on->setProperty("settingsPartner", QVariant::fromValue<QAbstractButton *>(off));
    layout->addWidget(on);
    layout->addWidget(off);
    layout->addStretch(1);
    return on;
  }
  switch (b.kind) {
    case B::Check:
    case B::TriState: {
      auto *box = new QCheckBox(caption, parent);
      box->setTristate(b.kind == B::TriState);
      box->setObjectName(name);
      return box;
    }
    case B::Color: {
      auto *button = new QPushButton(caption, parent);
      button->setObjectName(name);
      return button;
    }
    case B::Action: {
      auto *button = new TSpeedButton(parent);
      button->setObjectName(name);
      button->setText(b.help ? GetHlpText(b.help()) : caption);
      button->setToolButtonStyle(Qt::ToolButtonTextOnly);
      return button;
    }
    default:
      break;
  }
  auto *holder = new QWidget(parent);
  holder->setProperty("settingsRow", true);
  auto *layout = new QHBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *label = new TRowLabel(caption, holder);
  label->setObjectName(labelNameOf(name));
  layout->addWidget(label);
  QWidget *control = nullptr;
  if (b.kind == B::Spin) {
    auto *spin = new QSpinBox(holder);
    spin->setRange(b.min, b.max);
    control = spin;
  } else if (b.kind == B::Text || b.kind == B::Time || b.kind == B::Font) {
    auto *edit = new QLineEdit(holder);
    edit->setReadOnly(b.kind == B::Font);
    if (b.textHint)
      edit->setPlaceholderText(GetCmpText(*b.textHint));
    edit->setMinimumWidth(120);  // stays usable beside a long caption in a narrow column
    control = edit;
  } else {
    auto *box = new QComboBox(holder);
    box->setEditable(b.kind == B::TextList || b.kind == B::Number);
    box->setInsertPolicy(QComboBox::NoInsert);  // a typed text is the option, not a new item
    box->addItems(itemCaptionsOf(b));
    for (const QString &text : b.itemTexts) box->addItem(text);
    control = box;
  }
  control->setObjectName(name);
  label->setBuddy(control);
  control->setProperty("settingsLabel", QVariant::fromValue<QLabel *>(label));
  layout->addWidget(control, 1);
  if (b.browse) {
    auto *button = new TSpeedButton(holder);
    button->setObjectName(QLatin1String(b.browse));
    button->setText(QStringLiteral("..."));
    control->setProperty("settingsBrowse", QVariant::fromValue<QAbstractButton *>(button));
    layout->addWidget(button);
  }
  return control;
}

// The kit's rows around those the features hand over, in the order of the page's sheets.
std::vector<TSettingBinding> makeBindings() {
  // One table for the program: the settings file is read and written with or without a window.
  std::vector<TSettingBinding> t = kitRows(WindowOptions(), RunState());
  for (TSettingBinding &b : ProgramComposition().SettingBindingRows()) t.push_back(std::move(b));
  for (TSettingBinding &b : externalToolRows()) t.push_back(std::move(b));
  return t;
}

}  // namespace

const std::vector<TSettingBinding> &SettingBindings() {
  static const std::vector<TSettingBinding> bindings = makeBindings();
  return bindings;
}

const TSettingBinding *FindSettingBinding(const QString &control) {
  for (const TSettingBinding &b : SettingBindings()) {
    if (control == QLatin1String(b.control))
      return &b;
  }
  return nullptr;
}

const TSettingBinding *FindSettingBinding(const TSettingKey &key) {
  for (const TSettingBinding &b : SettingBindings()) {
    if (b.key == &key)
      return &b;
  }
  return nullptr;
}

QWidget *BoundControl(const TSettingKey &key, TFrm_uvo &page) {
  const TSettingBinding *b = FindSettingBinding(key);
  return b ? controlOf(*b, page) : nullptr;
}

QWidget *BoundControl(const TSettingKey &key, const QWidget *control) {
  TFrm_uvo *page = MutableMainWindowOf(control);
  return page ? BoundControl(key, *page) : nullptr;
}

QStringList SettingKeyFaults(const std::vector<TSettingBinding> &rows) {
  QStringList faults;
  const auto carriers = [&rows](const TSettingKey *key) {
    std::vector<const TSettingBinding *> found;
    for (const TSettingBinding &b : rows)
      if (b.key == key)
        found.push_back(&b);
    return found;
  };
  for (const TSettingBinding &b : rows) {
    const QString control = QLatin1String(b.control);
    if (b.key && carriers(b.key).size() > 1)
      faults << QStringLiteral("%1: its key is carried by another row too").arg(control);
    for (const TSettingKey *box : b.enabledBy) {
      const std::vector<const TSettingBinding *> owners = carriers(box);
      if (owners.empty())
        faults << QStringLiteral("%1: enabled by a key no row carries").arg(control);
      else if (owners.front()->kind != B::Check)
        faults << QStringLiteral("%1: enabled by %2, which is no check box")
                      .arg(control, owners.front()->control);
    }
  }
  return faults;
}

void TBoundControls::add(const std::vector<TBoundControl> &made) {
  m_made.insert(m_made.end(), made.begin(), made.end());
}

QWidget *TBoundControls::of(const TSettingBinding *row) const {
  for (const TBoundControl &bound : m_made) {
    if (bound.binding == row)
      return bound.control;
  }
  return nullptr;
}

const TSettingBinding *TBoundControls::rowOf(const QWidget *control) const {
  for (const TBoundControl &bound : m_made) {
    if (bound.control == control)
      return bound.binding;
  }
  return nullptr;
}

void DeclareSheet(const TBoundControls &bound) {
  std::vector<TDeclaredName> names;
  for (const TBoundControl &made : bound.made())
    if (made.binding->name)
      names.push_back({made.control, *made.binding->name});
  DeclareAccessibleNames(std::type_index(typeid(TBoundControls)), std::move(names));
}

std::vector<TBoundControl> AddBoundControls(QWidget *holder, TSettingsSheet sheet, TBoundControls &kept) {
  std::vector<TBoundControl> made;
  auto *layout = qobject_cast<QBoxLayout *>(holder->layout());
  if (!layout)
    return made;
  for (const TSettingBinding &b : SettingBindings()) {
    if (b.sheet == sheet) {
      QWidget *control = makeControl(b, holder);
      layout->addWidget(rowOf(control));
      made.push_back({&b, control});
    }
  }
  kept.add(made);
  return made;
}

void WireBoundControls(TFrm_uvo &window) {
  TFrm_uvo *page = &window;  // the page's controls go with their window
  for (const TSettingBinding &row : SettingBindings()) {
    const TSettingBinding *b = &row;
    QWidget *control = controlOf(row, window);
    if (!control)
      continue;
    switch (row.kind) {
      case B::Check:
        QObject::connect(static_cast<QAbstractButton *>(control), &QAbstractButton::toggled, control,
                         [b, page](bool on) { controlChanged(*b, on, *page); });
        break;
      case B::TriState:
        QObject::connect(
            static_cast<QCheckBox *>(control), &QCheckBox::stateChanged, control, [b, page](int state) {
              controlChanged(*b, state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0, *page);
            });
        break;
      case B::Spin:
        QObject::connect(
            static_cast<QSpinBox *>(control), &QSpinBox::valueChanged, control,
            [b, page](int value) { controlChanged(*b, std::clamp(value, b->min, b->max), *page); });
        break;
      case B::Text:
        QObject::connect(static_cast<QLineEdit *>(control), &QLineEdit::textChanged, control,
                         [b, page](const QString &text) { controlChanged(*b, text, *page); });
        break;
      case B::TextList:
        QObject::connect(static_cast<QComboBox *>(control), &QComboBox::currentTextChanged, control,
                         [b, page](const QString &text) { controlChanged(*b, text, *page); });
        break;
      case B::Time: {
        auto *edit = static_cast<QLineEdit *>(control);
        // A text that is no time keeps the stored duration and shows the error colour; leaving
        // the field shows the stored duration again.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [b, edit, page](const QString &text) {
          if (SettingsUpdating(page))
            return;
          const std::optional<int64_t> ns = ParseTimeText(text.trimmed());
          edit->setStyleSheet(ns && *ns >= 0
                                  ? QString()
                                  : QStringLiteral("background-color: %1")
                                        .arg(toQColor(WindowStateOf(edit).Options.ColorTimeError).name()));
          if (ns && *ns >= 0)
            controlChanged(*b, QVariant::fromValue(qlonglong(*ns)), *page);
        });
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [b, edit] {
          TSettingsUpdatingScope updating;
          edit->setStyleSheet(QString());
          fillControl(*b, edit);
        });
        break;
      }
      case B::Choice:
        QObject::connect(static_cast<QComboBox *>(control), &QComboBox::currentIndexChanged, control,
                         [b, page](int index) {
                           if (index < 0)
                             return;
                           controlChanged(*b, b->itemCodes.empty() ? index : b->itemCodes[size_t(index)],
                                          *page);
                         });
        break;
      case B::Color: {
        auto *button = static_cast<QPushButton *>(control);
        QObject::connect(button, &QPushButton::clicked, button,
                         [b, button, page] { chooseColor(*b, button, *page); });
        break;
      }
      case B::Number: {
        // A text that is no number is not stored; leaving the box shows the stored number again.
        auto *box = static_cast<QComboBox *>(control);
        QObject::connect(box, &QComboBox::currentTextChanged, box, [b, page](const QString &text) {
          if (const std::optional<int> value = numberOf(text))
            controlChanged(*b, *value, *page);
        });
        QObject::connect(box->lineEdit(), &QLineEdit::editingFinished, box, [b, box] {
          if (numberOf(box->currentText()))
            return;
          TSettingsUpdatingScope updating;
          fillControl(*b, box);
        });
        break;
      }
      case B::Font:
        break;  // the click goes through the event filter
      case B::Action: {
        auto *button = static_cast<TSpeedButton *>(control);
        QObject::connect(button, &TSpeedButton::clicked, button,
                         [b, page] { controlChanged(*b, QVariant(), *page, true); });
        break;
      }
    }
    if (row.browse) {
      auto *edit = static_cast<QLineEdit *>(control);
      if (auto *button = control->property("settingsBrowse").value<QAbstractButton *>())
        QObject::connect(button, &QAbstractButton::clicked, edit, [b, edit] { browseFile(*b, edit); });
    }
    control->installEventFilter(new TBoundControlEvents(row, control, window));
  }
}

void ShowSettingsHelp(QWidget *control) {
  TFrm_uvo *window = MutableMainWindowOf(control);
  const TBoundControls *bound = window ? BuiltSettingsPageControls<TBoundControls>(*window) : nullptr;
  if (const TSettingBinding *b = bound ? bound->rowOf(control) : nullptr)
    showHelp(*b, *window);
}

void FillBoundControls(TFrm_uvo &window) {
  TSettingsUpdatingScope updating;
  for (const TSettingBinding &b : SettingBindings()) {
    if (QWidget *control = controlOf(b, window))
      fillControl(b, control);
  }
  updateEnabled(window);
}

namespace {

// The captions of the bound controls of one page.
void recaptionBoundControls(const TBoundControls &bound) {
  for (const TSettingBinding &b : SettingBindings()) {
    QWidget *control = bound.of(&b);
    if (!control)
      continue;
    const QString caption = captionOf(b);
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
      button->setText(caption);
      if (auto *partner = control->property("settingsPartner").value<QAbstractButton *>())
        partner->setText(QString::fromUtf8(b.partnerCaption));
      continue;
    }
    if (auto *label = control->property("settingsLabel").value<QLabel *>()) {
      label->setText(caption);
      if (b.labelTip)
        label->setToolTip(b.labelTip());
    }
    if (auto *box = qobject_cast<QComboBox *>(control)) {
      const QStringList items = itemCaptionsOf(b);
      for (int i = 0; i < items.size() && i < box->count(); ++i) box->setItemText(i, items[i]);
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control); edit && b.textHint)
      edit->setPlaceholderText(GetCmpText(*b.textHint));
  }
}

}  // namespace

void RecaptionBoundControls() {
  forEveryWindow([](TFrm_uvo &window) {
    if (const TBoundControls *bound = BuiltSettingsPageControls<TBoundControls>(window))
      recaptionBoundControls(*bound);
  });
}

}  // namespace quillon
