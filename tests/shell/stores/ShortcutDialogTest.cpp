// The shortcut capture dialog and the names of stored keys.
#include "shell/ShellTestSupport.h"
#include "shell/stores/ShortcutDialog.h"
#include "shell/stores/VirtualKeys.h"

#include "headless/texts/TextCatalogue.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTest>

namespace quillon::test {
namespace {

class ShortcutDialogTest : public ShellTest {};

// The table mixes fixed words with catalogue texts: Ctrl, Delete and the keypad prefix go through
// GetCmpText, so they must be looked up here too instead of being spelled out.
TEST_F(ShortcutDialogTest, DisplayNamesOfKeysWithTheirModifiers) {
  const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                              alt = Qt::AltModifier;
  const QString numpad = GetCmpText(Cmp::Numpad);
  struct Case {
    quint16 key;
    Qt::KeyboardModifiers shift;
    QString name;
  };
  // Key 0 has no name even with modifiers held. Modifiers come in the order Shift, Ctrl, Alt,
  // whatever the order of the flags. Two ranges are counted from their first code: 96 to 105 are
  // keypad digits 0 to 9, and 112 to 135 are F1 to F24 (135 - 112 + 1 = 24). A code without a name
  // shows as a question mark and its decimal number.
  const Case cases[] = {
      {0, ctrl | alt, QString()},
      {'S', shift | ctrl, QStringLiteral("Shift + ") + GetCmpText(Cmp::Ctrl) + QStringLiteral(" + S")},
      {13, alt, QStringLiteral("Alt + Enter")},
      {38, ctrl, GetCmpText(Cmp::Ctrl) + QStringLiteral(" + Arrow key: up")},
      {'7', shift | ctrl | alt,
       QStringLiteral("Shift + ") + GetCmpText(Cmp::Ctrl) + QStringLiteral(" + Alt + 7")},
      {'A', Qt::MetaModifier, QStringLiteral("A")},  // only Shift, Ctrl and Alt are named
      {8, none, QStringLiteral("Back")},
      {27, none, QStringLiteral("Escape")},
      {32, none, QStringLiteral("Space")},
      {36, none, QStringLiteral("Pos1")},
      {46, none, GetCmpText(Cmp::Delete)},
      {96, none, numpad + QStringLiteral(" 0")},
      {105, none, numpad + QStringLiteral(" 9")},
      {107, none, numpad + QStringLiteral(" +")},
      {111, none, numpad + QStringLiteral(" /")},
      {112, none, QStringLiteral("F1")},
      {135, none, QStringLiteral("F24")},
      {144, none, QStringLiteral("Num-lock")},
      {186, none, QStringLiteral("ü")},
      {187, none, QStringLiteral("+")},
      {192, none, QStringLiteral("ö")},
      {221, none, QStringLiteral("´")},
      {222, none, QStringLiteral("ä")},
      {226, none, QStringLiteral("|")},
      {108, none, QStringLiteral("?108")},
      {110, none, QStringLiteral("?110")},
      {255, shift, QStringLiteral("Shift + ?255")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(KeyToDisplayName(c.key, c.shift), c.name);
  }
  // The modifiers sit in the high bits above the key byte: Shift and Ctrl together give 0x6000,
  // and 'S' is 0x53, so the value is 0x6053.
  EXPECT_EQ(ShortcutValueOf('S', Qt::ShiftModifier | Qt::ControlModifier), 0x6000 + 'S');
  // Meta adds a bit to the stored value although the display name leaves it out.
  EXPECT_EQ(ShortcutValueOf(13, Qt::AltModifier | Qt::MetaModifier), 0x9000 + 13);
  // 300 does not fit into one byte, so it gives 0 instead of spilling into the modifier bits.
  EXPECT_EQ(ShortcutValueOf(300, Qt::NoModifier), 0);
}

TEST_F(ShortcutDialogTest, CatchesAKeyAfterItsModifiersAndClosesOnRelease) {
  ScriptedDialogs *dialogs = scriptDialogs();
  TFrm_Shortcut dialog(&window());
  EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("Lbl_Shortcut"))->text(),
            GetCmpText(Cmp::EnterShortcut));
  EXPECT_EQ(dialog.windowTitle(), GetCmpText(Cmp::CatchShortcut));

  // Ctrl alone, Shift+Tab and Caps Lock catch nothing and keep the dialog open; Ctrl+M is caught
  // and its release closes the dialog.
  dialogs->modalAnswers.push_back([](QDialog &shown) {
    // The scripted answer takes the place of the modal loop, so it has to show the dialog itself;
    // otherwise the visibility checks would prove nothing.
    shown.show();
    QTest::keyPress(&shown, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyRelease(&shown, Qt::Key_Control);
    QTest::keyClick(&shown, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(&shown, Qt::Key_CapsLock);
    EXPECT_TRUE(shown.isVisible());
    QTest::keyPress(&shown, Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(shown.isVisible());
    QTest::keyRelease(&shown, Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(shown.isVisible());
    // The dialog's own result is handed back as the modal result, from which Execute decides
    // between caught and cancelled.
    return shown.result();
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.Key, 'M');
  EXPECT_EQ(dialog.ShiftState, Qt::ControlModifier);
  // 'M' is 0x4D, so with the Ctrl bit the value is 0x404D.
  EXPECT_EQ(dialog.Shortcut, 0x4000 + 'M');
  EXPECT_EQ(dialog.DisplayText, GetCmpText(Cmp::Ctrl) + QStringLiteral(" + M"));

  // Escape is a key like any other; a second key before the release wins.
  dialogs->modalAnswers.push_back([](QDialog &shown) {
    shown.show();
    QTest::keyPress(&shown, Qt::Key_Escape);
    EXPECT_TRUE(shown.isVisible());
    // Escape is still waiting for its release here, so this press replaces it.
    QTest::keyPress(&shown, Qt::Key_F5, Qt::ShiftModifier);
    QTest::keyRelease(&shown, Qt::Key_F5, Qt::ShiftModifier);
    return shown.result();
  });
  ASSERT_TRUE(dialog.Execute());
  // F1 is 112, so F5 is 112 + 4 = 116.
  EXPECT_EQ(dialog.Key, 116);
  EXPECT_EQ(dialog.DisplayText, QStringLiteral("Shift + F5"));

  // Closed without a key: nothing caught.
  dialogs->modalAnswers.push_back([](QDialog &shown) {
    shown.show();
    shown.reject();
    return shown.result();
  });
  // The same dialog object caught Shift+F5 just before; that earlier catch must not make a
  // cancelled run succeed.
  EXPECT_FALSE(dialog.Execute());
}

}  // namespace
}  // namespace quillon::test
