// Enter (the keypad's too) and Escape leave input fields and close windows. Caught in the
// "Catch Shortcut" box for a command, such a key becomes its shortcut only after a question whose
// Enter and Escape keep the old key; in the editors, the Escape that leaves a name field then
// still changes no chapter.
#include "editors/lists/ChapterListView.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "editors/ogg/OggEditor.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/settings/SettingsHotkeyLists.h"
#include "shell/settings/SettingsPage.h"
#include "shell/stores/HotKeys.h"
#include "shell/window/Controls.h"
#include "support/ChapterSetBuilder.h"
#include "support/FixturePage.h"
#include "support/InterfaceLanguageScope.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <nlohmann/json.hpp>

#include <optional>
#include <tuple>

namespace quillon::test {
namespace {

using nlohmann::ordered_json;

// A key as the user presses it in the capture box, and the name the question gives it.
struct LeavingKey {
  const char *what;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  Cmp name;
};
const LeavingKey kLeavingKeys[] = {
    {"Escape", Qt::Key_Escape, Qt::NoModifier, Cmp::Escape},
    {"Return", Qt::Key_Return, Qt::NoModifier, Cmp::Enter},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, Cmp::Enter},
};

// How the question is answered: its keys keep the old key, its other button takes the new one.
struct Answer {
  const char *what;
  int answer;
  bool takes;
};
const Answer kAnswers[] = {
    {"Enter", ScriptedDialogs::kEnter, false},
    {"Escape", ScriptedDialogs::kEscape, false},
    {"use the new key", mrYes, true},
};

class LeavingKeysTest : public StartedWindowTest {
protected:
  void SetUp() override {
    StartedWindowTest::SetUp();
    auto owned = std::make_unique<CaptureThroughTheDialog>();
    dialogs = owned.get();
    SetDialogService(std::move(owned));
    m_language.emplace();
  }
  void TearDown() override {
    m_language.reset();
    StartedWindowTest::TearDown();
  }

  // The hotkeys sheet of the settings page, as the user gets there; `components` its second tab.
  void showHotkeys(bool components) {
    ShowSettingsPage(window());
    auto *navigation = comp<QTreeView>("VST_Settings");
    QAbstractItemModel *model = navigation->model();
    navigation->setCurrentIndex(model->index(2, 0, model->index(0, 0)));
    comp<TPageControl>("PgC_Set_GUI_Hotkeys")
        ->setCurrentWidget(comp(components ? "TaS_Set_GUI_HKs_Comps" : "TaS_Set_GUI_HKs_GlobalGUI"));
  }
  // Presses `key` in the capture box when it comes, and Enter on the list's chosen command.
  void catchFor(QAbstractItemView *list, const LeavingKey &key) {
    dialogs->modalAnswers.push_back([key](QDialog &box) {
      QTest::keyPress(&box, key.key, key.modifiers);
      QTest::keyRelease(&box, key.key, key.modifiers);
      return box.result();
    });
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
  }
  // The question asked since `before` questions were shown: one, over the key and the command,
  // whose Enter keeps the old key.
  void expectQuestion(qsizetype before, const LeavingKey &key, const QString &command) {
    ASSERT_EQ(dialogs->shown.size(), before + 1);
    const TMessageDialog &asked = dialogs->shown.back();
    EXPECT_EQ(asked.caption, GetCmpText(Cmp::CatchShortcut));
    EXPECT_EQ(asked.text, GetDlgText(Dlg::LeavingKeyForCommand).arg(GetCmpText(key.name), command));
    EXPECT_EQ(ScriptedDialogs::keyResult(asked, ScriptedDialogs::kEnter), mrCancel);
    bool keepsOnEnter = false;
    for (const TDialogButton &button : asked.buttons)
      keepsOnEnter |= button.result == mrCancel && button.label == GetDlgText(Dlg::KeepOldKey);
    EXPECT_TRUE(keepsOnEnter);
  }
  // The component entry of the store as the hotkeys file holds it once saved.
  static ordered_json storedEntry(const std::string &group, const std::string &component,
                                  const std::string &command) {
    EXPECT_TRUE(HotKeys->SaveHotkeys());
    QFile in(HotKeys->FileName());
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    return ordered_json::parse(in.readAll().toStdString())
        .at("Component Hotkeys")
        .at(group)
        .at(component)
        .at(command);
  }
  // An entry's key with its three modifiers.
  using StoredKey = std::tuple<int, bool, bool, bool>;
  static StoredKey keyOf(const ordered_json &entry) {
    return {entry.at("KEY").get<int>(), entry.at("SHIFT").get<bool>(), entry.at("CTRL").get<bool>(),
            entry.at("ALT").get<bool>()};
  }
  static StoredKey alone(const LeavingKey &key) {
    return {key.key == Qt::Key_Escape ? 27 : 13, false, false, false};
  }
  static void putBack(ordered_json &entry, const StoredKey &key) {
    const auto [code, shift, ctrl, alt] = key;
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, shift);
    modifiers.setFlag(Qt::ControlModifier, ctrl);
    modifiers.setFlag(Qt::AltModifier, alt);
    SetComponentHotkey(HotKeys->Data(), entry, quint16(code), modifiers, false);
  }
  // The node of a command entry in the component tree.
  QModelIndex nodeOf(const ordered_json *entry) {
    auto *model = qobject_cast<THotkeyTreeModel *>(comp<QTreeView>("VST_Set_GUI_HKs_Comps")->model());
    for (int g = 0; model && g < model->rowCount(); ++g)
      for (int c = 0; c < model->rowCount(model->index(g, 0)); ++c) {
        const QModelIndex component = model->index(c, 0, model->index(g, 0));
        for (int k = 0; k < model->rowCount(component); ++k)
          if (model->CommandEntry(model->index(k, 0, component)) == entry)
            return model->index(k, 0, component);
      }
    return {};
  }

  std::optional<InterfaceLanguageScope> m_language;
};

// Every list of the program with hotkeys (its "VST" component) x each key x each answer: the
// stored key is the old one unless the user chose the new one; a command that holds the key
// already is asked nothing. In English and German.
TEST_F(LeavingKeysTest, AKeyThatLeavesFieldsIsTakenOnlyAfterTheQuestion) {
  showHotkeys(true);
  // One command at a time: the option that spreads a key over the commands of one sign is off.
  comp<QCheckBox>("ChB_Set_GUI_HKs_CompsMultiChanging")->setChecked(false);
  ASSERT_FALSE(WindowOptions().HotkeyCompGroupChange);
  auto *tree = comp<QTreeView>("VST_Set_GUI_HKs_Comps");
  QStringList lists;
  for (const char *language : {"en", "de"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(m_language->Switch(QString::fromLatin1(language)));
    for (auto &[group, components] : HotKeys->Data().at("Component Hotkeys").items()) {
      for (auto &[component, commands] : components.items()) {
        if (component.rfind("VST - ", 0) != 0 || commands.empty())
          continue;
        lists << QString::fromStdString(group + " / " + component);
        const std::string command = commands.begin().key();
        ordered_json &entry = commands.begin().value();
        SCOPED_TRACE(group + " / " + component + " / " + command);
        const QModelIndex node = nodeOf(&entry);
        ASSERT_TRUE(node.isValid());
        const StoredKey old = keyOf(storedEntry(group, component, command));
        for (const LeavingKey &key : kLeavingKeys) {
          for (const Answer &answer : kAnswers) {
            SCOPED_TRACE(std::string(key.what) + ", answered with " + answer.what);
            const bool held = old == alone(key);
            tree->scrollTo(node);
            tree->setCurrentIndex(node);
            const qsizetype before = dialogs->shown.size();
            if (!held)
              dialogs->answers.push_back(answer.answer);
            catchFor(tree, key);
            if (held) {
              EXPECT_EQ(dialogs->shown.size(), before);
            } else {
              expectQuestion(before, key, node.data().toString());
            }
            EXPECT_EQ(keyOf(storedEntry(group, component, command)), answer.takes ? alone(key) : old);
            putBack(entry, old);  // the next case starts from the old key
          }
        }
      }
    }
  }
  EXPECT_TRUE(dialogs->answers.empty());
  for (const char *list : {"Matroska Chapters / VST - Chapters", "OGG-OGM Chapters / VST - Chapters",
                           "multiAVCHD Chapters / VST - Chapters", "Matroska Tags / VST - Tags",
                           "Bluray To mkv / VST - BD2mkv", "DVD To mkv / VST - DVD2mkv"})
    EXPECT_TRUE(lists.contains(QLatin1String(list))) << list;

  // A key with a modifier asks nothing.
  ordered_json &back =
      HotKeys
          ->Data()["Component Hotkeys"]["Matroska Chapters"]["Edit - Chapter Name"]["Back To Main Component"];
  tree->setCurrentIndex(nodeOf(&back));
  const qsizetype before = dialogs->shown.size();
  catchFor(tree, {"Shift+Escape", Qt::Key_Escape, Qt::ShiftModifier, Cmp::Escape});
  EXPECT_EQ(dialogs->shown.size(), before);
  EXPECT_EQ(keyOf(storedEntry("Matroska Chapters", "Edit - Chapter Name", "Back To Main Component")),
            (StoredKey{27, true, false, false}));
}

// The global shortcuts too: Escape for "Chapter editors" would take Escape from every field of
// the window; Enter keeps the key it had.
TEST_F(LeavingKeysTest, AGlobalShortcutTakesALeavingKeyOnlyAfterTheQuestion) {
  showHotkeys(false);
  auto *list = comp<QTreeWidget>("LiV_Set_GUI_HKs_GlobalGUI");
  const int row = 2;  // "Chapter Editors", Alt+C
  ASSERT_EQ(HotKeys->GetGlobalCaptionID(row), 1);
  const QKeySequence old = HotKeys->GetGlobalShortcut(QStringLiteral("Chapter Editors"));
  for (const LeavingKey &key : kLeavingKeys) {
    for (const Answer &answer : kAnswers) {
      SCOPED_TRACE(std::string(key.what) + ", answered with " + answer.what);
      list->setCurrentItem(list->topLevelItem(row));
      const qsizetype before = dialogs->shown.size();
      dialogs->answers.push_back(answer.answer);
      catchFor(list, key);
      expectQuestion(before, key, list->topLevelItem(row)->text(0));
      const QKeySequence now = HotKeys->GetGlobalShortcut(QStringLiteral("Chapter Editors"));
      EXPECT_EQ(now, answer.takes ? QKeySequence(key.key == Qt::Key_Escape ? Qt::Key_Escape : Qt::Key_Return)
                                  : old);
      HotKeys->SetGlobalHotkey(row, 'C', Qt::AltModifier);
    }
  }
}

// The way back from a name field to the chapters, Escape, changes no chapter when Escape was
// caught for the command that adds one and the question kept the old key; the user who takes it
// gets the command on the next Escape in the list.
TEST_F(LeavingKeysTest, TheEditorsEscapeChangesNoChapterAfterTheOldKeyWasKept) {
  struct Editor {
    const char *name;
    const char *group;
    const char *command;
    const char *file;
    const char *content;
  };
  const Editor editors[] = {
      {"qnMatroska", "Matroska Chapters", "Add Edition last", "film%1.xml", nullptr},
      {"qnOGG", "OGG-OGM Chapters", "Add Chapter last", "film%1.txt",
       "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=A\r\nCHAPTER02=00:01:00.000\r\nCHAPTER02NAME=B\r\n"},
  };
  int loads = 0;
  for (const Editor &editor : editors) {
    SCOPED_TRACE(editor.name);
    const bool matroska = QLatin1String(editor.name) == QLatin1String("qnMatroska");
    for (const Answer &answer : kAnswers) {
      SCOPED_TRACE(answer.what);
      ordered_json &entry =
          HotKeys->Data()["Component Hotkeys"][editor.group]["VST - Chapters"][editor.command];
      const StoredKey old = keyOf(entry);
      showHotkeys(true);
      auto *tree = comp<QTreeView>("VST_Set_GUI_HKs_Comps");
      tree->setCurrentIndex(nodeOf(&entry));
      dialogs->answers.push_back(answer.answer);
      catchFor(tree, kLeavingKeys[0]);
      ASSERT_EQ(keyOf(entry) == alone(kLeavingKeys[0]), answer.takes);

      // The settings menu again leaves the page for the editor of before.
      comp<QAction>("Mit_uvo_qNSettings")->trigger();
      ASSERT_NE(ActiveEditorOf(MainWindow), aeSettings);
      SwitchToEditor(MainWindow, QLatin1String(editor.name));
      const QString file = homeFile(QString::fromLatin1(editor.file).arg(++loads));
      if (matroska)
        ASSERT_TRUE(buildSet(QStringLiteral("E A@0 B@60"))->SaveToXML(file, false).isEmpty());
      else
        writeFile(file, editor.content);
      HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
      auto count = [matroska] {
        if (matroska) {
          const TMatroskaTab *tab = WindowPage<TMatroska>()->CurrentTab();
          return tab->Chapters->Count() * 100 + tab->Chapters->Editions[0]->Chapters.Count();
        }
        return WindowPage<TOGG>()->CurrentTab()->Chapters->Count();
      };
      const int loaded = count();
      ASSERT_GT(loaded, 1);
      QAbstractItemView *chapters = nullptr;
      QModelIndex first;
      if (matroska) {
        TMatroskaTab *tab = WindowPage<TMatroska>()->CurrentTab();
        chapters = tab->Tree;
        first = tab->Model->IndexOfPath({0, 0});
      } else {
        chapters = WindowPage<TOGG>()->CurrentTab()->List;
        first = chapters->model()->index(0, 0);
      }
      // A rename as the README tells it: Enter into the name, the new name, Escape twice.
      chapters->setFocus();
      chapters->setCurrentIndex(first);
      press(Qt::Key_Return);  // "Focus - Chapter Name"
      ASSERT_NE(QApplication::focusWidget(), chapters);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Hochzeit"));
      press(Qt::Key_Escape);  // "Back To Main Component"
      ASSERT_EQ(QApplication::focusWidget(), chapters);
      press(Qt::Key_Escape);
      EXPECT_EQ(count() != loaded, answer.takes);
      putBack(entry, old);
    }
  }
  EXPECT_TRUE(dialogs->answers.empty());
}

}  // namespace
}  // namespace quillon::test
