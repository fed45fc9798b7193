/*
 * Catches one key combination in a modal dialog and turns stored key codes into readable names and
 * packed shortcut values. A caller sets the command text, runs Execute and, if it returns true,
 * reads the result fields. In between, each accepted key press overwrites those fields and the
 * next key release closes the dialog, so the last key pressed before a release wins. One dialog
 * instance is shared, so its results last only until the next showing.
 */
#include "shell/stores/ShortcutDialog.h"

#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/texts/PageCaptions.h"
#include "shell/window/MainWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

namespace quillon {

namespace {

// The name of a key code alone.
QString KeyName(quint16 key) {
  // Keys with a fixed name come first; the ranges below handle codes whose name can be calculated.
  switch (key) {
    case 8:
      return GetCmpText(Cmp::Back);
    case 13:
      return GetCmpText(Cmp::Enter);
    case 19:
      return GetCmpText(Cmp::Pause);
    case 27:
      return GetCmpText(Cmp::Escape);
    case 32:
      return GetCmpText(Cmp::Space);
    case 33:
      return GetCmpText(Cmp::PagePrior);
    case 34:
      return GetCmpText(Cmp::PageNext);
    case 35:
      return GetCmpText(Cmp::End);
    case 36:
      return QStringLiteral("Pos1");
    case 37:
      return GetCmpText(Cmp::ArrowKeyLeft);
    case 38:
      return GetCmpText(Cmp::ArrowKeyUp);
    case 39:
      return GetCmpText(Cmp::ArrowKeyRight);
    case 40:
      return GetCmpText(Cmp::ArrowKeyDown);
    case 45:
      return GetCmpText(Cmp::Insert);
    case 46:
      return GetCmpText(Cmp::Delete);
    case 106:
      return GetCmpText(Cmp::Numpad) + QStringLiteral(" *");
    case 107:
      return GetCmpText(Cmp::Numpad) + QStringLiteral(" +");
    case 109:
      return GetCmpText(Cmp::Numpad) + QStringLiteral(" -");
    case 111:
      return GetCmpText(Cmp::Numpad) + QStringLiteral(" /");
    case 144:
      return GetCmpText(Cmp::NumLock);
    case 145:
      return GetCmpText(Cmp::Scroll);
    default:
      break;
  }
  // These codes equal the ASCII characters, so the code is its own name: 83 gives "S". Lowercase
  // letters must stay out, because their values overlap the number pad and function keys: 97 is
  // 'a' in ASCII but number pad 1 here.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
    return QString(QChar(key));
  if (key >= 96 && key <= 105)
    return GetCmpText(Cmp::Numpad) + u' ' + QString::number(key - 96);
  // 112 gives F1 and 135 gives F24.
  if (key >= 112 && key <= 135)
    return QStringLiteral("F") + QString::number(key - 111);
  // The punctuation keys are named as a German keyboard labels them.
  static const std::pair<quint16, const char16_t *> punctuation[] = {
      {186, u"ü"}, {187, u"+"}, {188, u","}, {189, u"-"}, {190, u"."}, {191, u"#"},
      {192, u"ö"}, {219, u"?"}, {220, u"^"}, {221, u"´"}, {222, u"ä"}, {226, u"|"}};
  for (const auto &[code, name] : punctuation)
    if (key == code)
      return QString::fromUtf16(name);
  // A code without a name still gets a distinct text: 200 shows as "?200".
  return QStringLiteral("?") + QString::number(key);
}

// Keys that only prepare a combination: Tab, the modifiers, Caps Lock and the Windows key.
bool IsIgnoredKey(quint16 key) {
  // If these counted as a catch, pressing Ctrl on the way to Ctrl + S would already fill the
  // result, and letting it go would close the dialog.
  return key == 9 || key == 16 || key == 17 || key == 18 || key == 20 || key == 91;
}

// The dialog's captions, written again on each language switch.
constexpr TCaptionRow<TShortcutDialogControls> kShortcutCaptions[] = {
    {ControlOf<&TShortcutDialogControls::Frm_Shortcut>, TTextProperty::Caption, -1, "{CatchShortcut}"},
    {ControlOf<&TShortcutDialogControls::Lbl_Shortcut>, TTextProperty::Caption, -1, "{EnterShortcut}"},
};

}  // namespace

QString KeyToDisplayName(quint16 key, Qt::KeyboardModifiers shift) {
  if (key == 0)
    return {};
  // The modifiers are joined in a fixed order, whatever order they were pressed in: key 112 with
  // Alt and Ctrl ends in "Alt + F1", with the Ctrl text in front.
  QString modifiers;
  if (shift.testFlag(Qt::ShiftModifier))
    modifiers = QStringLiteral("Shift");
  if (shift.testFlag(Qt::ControlModifier))
    modifiers = modifiers.isEmpty() ? GetCmpText(Cmp::Ctrl)
                                    : modifiers + QStringLiteral(" + ") + GetCmpText(Cmp::Ctrl);
  if (shift.testFlag(Qt::AltModifier))
    modifiers = modifiers.isEmpty() ? QStringLiteral("Alt") : modifiers + QStringLiteral(" + Alt");
  const QString name = KeyName(key);
  return modifiers.isEmpty() ? name : modifiers + QStringLiteral(" + ") + name;
}

quint16 ShortcutValueOf(quint16 key, Qt::KeyboardModifiers shift) {
  // The modifier flags sit above the low byte, so a larger code is dropped to keep it from
  // spilling into them. Ctrl + Shift + S is 0x53 with 0x2000 and 0x4000, giving 0x6053.
  quint16 value = key < 256 ? key : 0;
  if (shift.testFlag(Qt::ShiftModifier))
    value |= 0x2000;
  if (shift.testFlag(Qt::ControlModifier))
    value |= 0x4000;
  if (shift.testFlag(Qt::AltModifier))
    value |= 0x8000;
  if (shift.testFlag(Qt::MetaModifier))
    value |= 0x1000;
  return value;
}

TFrm_Shortcut::TFrm_Shortcut(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Frm_Shortcut"));
  setModal(true);
  setWindowTitle(GetCmpText(Cmp::CatchShortcut));
  setFixedSize(258, 70);
  const QString fontName = WindowStateOf(this).Options.FontName;
  QFont font(fontName.isEmpty() ? QStringLiteral("Arial") : fontName);
  font.setPixelSize(12);
  setFont(font);
  // The dialog itself takes the keyboard focus, since the key handlers are its own and not those
  // of the labels.
  setFocusPolicy(Qt::StrongFocus);
  m_label = new QLabel(GetCmpText(Cmp::EnterShortcut), this);
  m_label->setObjectName(QStringLiteral("Lbl_Shortcut"));
  m_label->setGeometry(40, 38, 174, 15);
  // The mouse entering the label is an event of the label, so the dialog sees it only through this
  // filter.
  m_label->installEventFilter(this);
  m_command = new QLabel(this);
  m_command->setObjectName(QStringLiteral("Lbl_ShortcutCommand"));
  m_command->setGeometry(8, 10, 242, 18);
  m_command->setAlignment(Qt::AlignCenter);
  QFont bold = font;
  bold.setBold(true);
  m_command->setFont(bold);
  DeclareCaptions(TShortcutDialogControls{.Frm_Shortcut = this, .Lbl_Shortcut = m_label},
                  TTextSection::Settings, kShortcutCaptions);
}

// The text stays on the shared dialog until the next call, so it is set before each Execute. An
// empty command leaves the plain caption as title and clears the line above the request.
void TFrm_Shortcut::SetCommand(const QString &command) {
  const QString caption = GetCmpText(Cmp::CatchShortcut);
  setWindowTitle(command.isEmpty() ? caption : caption + QStringLiteral(": ") + command);
  // The dialog keeps its small size: a long command name is cut with "…", the whole name
  // stays in the title and the tooltip.
  m_command->setText(m_command->fontMetrics().elidedText(command, Qt::ElideRight, m_command->width()));
  m_command->setToolTip(command);
}

bool TFrm_Shortcut::Execute() {
  // Clears the catch of an earlier run, so that closing the window without a key returns false.
  Captured = false;
  Dialogs().showModalDialog(*this);
  return Captured;
}

void TFrm_Shortcut::FormShow() {
  Captured = false;
  setFocus(Qt::OtherFocusReason);
}

void TFrm_Shortcut::FormKeyDown(int qtKey, Qt::KeyboardModifiers shift) {
  const quint16 key = QtKeyToVirtualKey(qtKey);
  // A key that has no stored code cannot become a hotkey; it is passed over like a modifier.
  if (key == 0 || IsIgnoredKey(key))
    return;
  // All result fields are written together before Captured is set, so they describe the same key
  // press.
  ShiftState = shift;
  Key = key;
  Shortcut = ShortcutValueOf(key, shift);
  DisplayText = KeyToDisplayName(key, shift);
  Captured = true;
}

// A release before any catch, such as that of a modifier or of the key that opened the dialog,
// leaves it open.
void TFrm_Shortcut::FormKeyUp() {
  if (Captured)
    accept();
}

void TFrm_Shortcut::Lbl_ShortcutMouseEnter() {
  setFocus(Qt::MouseFocusReason);
}

void TFrm_Shortcut::showEvent(QShowEvent *event) {
  // The base class handles the showing first; then the state is reset and the focus taken.
  QDialog::showEvent(event);
  FormShow();
}

void TFrm_Shortcut::keyPressEvent(QKeyEvent *event) {
  // Esc and Enter are keys like any other here: no default button, no closing.
  if (!event->isAutoRepeat())
    FormKeyDown(event->key(), event->modifiers());
  event->accept();
}

void TFrm_Shortcut::keyReleaseEvent(QKeyEvent *event) {
  // A held key can repeat as pairs of release and press; counting those releases would close the
  // dialog while the key is still down.
  if (!event->isAutoRepeat())
    FormKeyUp();
  event->accept();
}

bool TFrm_Shortcut::focusNextPrevChild(bool) {
  // Tab moves nowhere: it reaches the key handler, which passes it over.
  return false;
}

bool TFrm_Shortcut::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_label && event->type() == QEvent::Enter)
    Lbl_ShortcutMouseEnter();
  // The event is only observed here, and the label still receives it unless the base class filters
  // it out.
  return QDialog::eventFilter(watched, event);
}

TFrm_Shortcut &ShortcutDialog() {
  // The main window owns the dialog and deletes it along with itself. The QPointer then turns
  // null, and the next call makes a new dialog instead of returning a dangling reference.
  static QPointer<TFrm_Shortcut> dialog;
  if (!dialog)
    dialog = new TFrm_Shortcut(MainWindow);
  return *dialog;
}

}  // namespace quillon
