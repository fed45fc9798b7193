// The rows of the settings page name the boxes that enable them by key: every key resolves to
// one check box row, and every dependent control on the built page follows each of its boxes as
// the user checks and clears it.
#include <QCheckBox>
#include <QStackedWidget>
#include <QTest>

#include <optional>

#include "shell/OptionsAsFound.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/settings/SettingsBindings.h"
#include "shell/settings/SettingsPage.h"
#include "shell/settings/SettingsSheets.h"

namespace quillon::test {
namespace {

TEST(SettingKeys, EveryEnablingKeyOfTheTableResolvesToOneCheckBoxRow) {
  EXPECT_EQ(SettingKeyFaults(SettingBindings()), QStringList());
  size_t links = 0;
  for (const TSettingBinding &b : SettingBindings()) links += b.enabledBy.size();
  EXPECT_GE(links, 37u);  // the links of the table as it stands: none got lost on the way
}

TEST(SettingKeys, FaultsOfKeysAreFound) {
  const TSettingKey box{};
  const TSettingKey list{};
  const TSettingKey stray{};
  const auto made = [](const char *control, TBindKind kind, const TSettingKey *key,
                       std::vector<const TSettingKey *> enabledBy) {
    TSettingBinding b{TSettingsSheet::Gui, control, kind};
    b.key = key;
    b.enabledBy = std::move(enabledBy);
    return b;
  };
  struct Case {
    const char *what;
    std::vector<TSettingBinding> rows;
    QStringList faults;
  };
  const Case cases[] = {
      {"resolved",
       {made("ChB_Box", TBindKind::Check, &box, {}), made("LaE_Name", TBindKind::Text, nullptr, {&box})},
       {}},
      {"a key no row carries",
       {made("ChB_Box", TBindKind::Check, &box, {}),
        made("LaE_Name", TBindKind::Text, nullptr, {&box, &stray})},
       {QStringLiteral("LaE_Name: enabled by a key no row carries")}},
      {"a key on two rows",
       {made("ChB_Box", TBindKind::Check, &box, {}), made("ChB_Other", TBindKind::Check, &box, {})},
       {QStringLiteral("ChB_Box: its key is carried by another row too"),
        QStringLiteral("ChB_Other: its key is carried by another row too")}},
      {"enabled by a list",
       {made("CBE_List", TBindKind::Choice, &list, {}), made("LaE_Name", TBindKind::Text, nullptr, {&list})},
       {QStringLiteral("LaE_Name: enabled by CBE_List, which is no check box")}},
  };
  for (const Case &c : cases) EXPECT_EQ(SettingKeyFaults(c.rows), c.faults) << c.what;
}

class SettingKeysPageTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    core = TQuillon::Create();
    scriptDialogs();
    ASSERT_TRUE(window().FormCreate());
    options.emplace();
  }
  void TearDown() override {
    if (options)
      options->restore(window());
    ShellTest::TearDown();
    core.reset();
  }
  // Shows the sheet, and the inner sheet, that hold the control.
  static void showSheetOf(QWidget *control) {
    for (QWidget *w = control; w && w->parentWidget(); w = w->parentWidget())
      if (auto *pages = qobject_cast<QStackedWidget *>(w->parentWidget()))
        pages->setCurrentWidget(w);
  }
  // Checks or clears the box with a click, as the user does.
  static void setBox(QCheckBox *box, bool on) {
    showSheetOf(box);
    if (box->isChecked() != on)
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    ASSERT_EQ(box->isChecked(), on) << box->objectName().toStdString();
  }

  std::unique_ptr<TQuillon> core;
  std::optional<OptionsAsFound> options;  // recorded once the window has read its settings
};

TEST_F(SettingKeysPageTest, EachDependentControlFollowsEachOfItsBoxes) {
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  ShowSettingsPage(window());
  const TBoundControls &bound = SettingsPageControls<TBoundControls>(window());
  int followed = 0;
  for (const TSettingBinding &row : SettingBindings()) {
    if (row.enabledBy.empty() || row.enabledIf)
      continue;
    QWidget *control = bound.of(&row);
    ASSERT_NE(control, nullptr) << row.control;
    // What is enabled and disabled: the row holding the control and its label, or the control.
    QWidget *shown =
        control->parentWidget()->property("settingsRow").toBool() ? control->parentWidget() : control;
    std::vector<QCheckBox *> boxes;
    for (const TSettingKey *key : row.enabledBy) {
      boxes.push_back(qobject_cast<QCheckBox *>(BoundControl(*key, window())));
      ASSERT_NE(boxes.back(), nullptr) << row.control;
    }
    // A box enabled by another is checked after it: the boxes are listed in that order.
    for (QCheckBox *box : boxes) setBox(box, true);
    EXPECT_TRUE(shown->isEnabled()) << row.control;
    for (QCheckBox *box : boxes) {
      setBox(box, false);
      EXPECT_FALSE(shown->isEnabled())
          << row.control << " with " << box->objectName().toStdString() << " cleared";
      setBox(box, true);
      EXPECT_TRUE(shown->isEnabled()) << row.control;
    }
    ++followed;
  }
  EXPECT_GE(followed, 30);
}

}  // namespace
}  // namespace quillon::test
