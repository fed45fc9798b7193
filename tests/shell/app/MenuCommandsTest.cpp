// The menu rows pages declare for the items of their typed menus structs: the menu dispatch finds
// them by the item itself while the item exists, runs a row only for the editor codes it serves,
// and every item of the built window that runs through the dispatch has its row.
#include <QAction>
#include <QMenu>

#include <set>

#include "headless/import/EditorCode.h"
#include "shell/NamedControls.h"
#include "shell/RoutineRecorder.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/MenuCommands.h"
#include "shell/app/ShellDispatch.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

namespace quillon::test {
namespace {

// A page's menus struct as a builder hands it over.
struct TStandInMenus {
  TControlRef<QAction> Start;
  TControlRef<QAction> Logs;
};

constexpr TMenuCommandRow<TStandInMenus> kStandInRows[] = {
    {ActionOf<&TStandInMenus::Start>, EditorCodeSet(aeBD2mkv) | EditorCodeSet(aeDVD2mkv),
     [](const TFrm_uvo *window, int code) {
       return BindRole(window, code, &TDiscEditor::OpenDiscSource, QStringLiteral("disc"));
     }},
    {ActionOf<&TStandInMenus::Logs>, EditorCodeSet(aeDatabase),
     [](const TFrm_uvo *window, int code) { return BindRole(window, code, &TDatabaseMenu::ShowLogs); }},
};

// The items of a built stand-in menu of `window`, named as the members that hold them.
struct StandInMenu {
  explicit StandInMenu(QWidget &window) : menu(&window) {
    QAction *start = menu.addAction(QStringLiteral("Start"));
    start->setObjectName(QStringLiteral("StandIn_Start"));
    QAction *logs = menu.addAction(QStringLiteral("Logs"));
    logs->setObjectName(QStringLiteral("StandIn_Logs"));
    DeclareMenuCommands(TStandInMenus{start, logs}, kStandInRows);
  }
  QMenu menu;
};

struct DeclaredCase {
  const char *item;
  int code;
  const char *expected;  // "" when nothing may run
};

void PrintTo(const DeclaredCase &c, std::ostream *os) {
  *os << c.item << " code " << c.code;
}

const DeclaredCase kDeclaredCases[] = {
    // Each code the row serves reaches its own editor's role.
    {"StandIn_Start", aeBD2mkv, "6:OpenDiscSource(disc)"},
    {"StandIn_Start", aeDVD2mkv, "7:OpenDiscSource(disc)"},
    {"StandIn_Logs", aeDatabase, "5:ShowLogs"},
    // A code with the role that the row does not serve reaches nothing.
    {"StandIn_Start", aeDatabase, ""},
    {"StandIn_Logs", aeBD2mkv, ""},
    // A name no page declared.
    {"StandIn_Elsewhere", aeBD2mkv, ""},
};

class DeclaredMenuCommandTest : public ShellTest, public ::testing::WithParamInterface<DeclaredCase> {};

TEST_P(DeclaredMenuCommandTest, RowReachesItsRoleOnlyForTheCodesItServes) {
  const DeclaredCase &c = GetParam();
  QStringList calls;
  RecordingEditor bd(calls, QStringLiteral("6")), dvd(calls, QStringLiteral("7")),
      database(calls, QStringLiteral("5"));
  window().Hosts().Editors().RegisterRoles(aeBD2mkv, {.Disc = &bd, .DatabaseMenu = &bd});
  window().Hosts().Editors().RegisterRoles(aeDVD2mkv, {.Disc = &dvd});
  window().Hosts().Editors().RegisterRoles(aeDatabase, {.Disc = &database, .DatabaseMenu = &database});
  const StandInMenu menu(window());
  SetActiveEditor(&window(), c.code);

  const QString expected = QLatin1String(c.expected);
  EXPECT_EQ(MenuItemConnected(MenuItemNamed(c.item), c.code), !expected.isEmpty());
  EXPECT_EQ(DispatchMenuItem(MenuItemNamed(c.item)), !expected.isEmpty());
  EXPECT_EQ(calls, expected.isEmpty() ? QStringList() : QStringList{expected});
  for (int code : {aeBD2mkv, aeDVD2mkv, aeDatabase}) window().Hosts().Editors().UnregisterRoles(code);
}

INSTANTIATE_TEST_SUITE_P(Table, DeclaredMenuCommandTest, ::testing::ValuesIn(kDeclaredCases));

TEST_F(ShellTest, RowsOfItemsThatAreGoneReachNothing) {
  QStringList calls;
  RecordingEditor bd(calls, QStringLiteral("6"));
  window().Hosts().Editors().RegisterRoles(aeBD2mkv, {.Disc = &bd});
  SetActiveEditor(&window(), aeBD2mkv);
  {
    const StandInMenu menu(window());
    EXPECT_TRUE(MenuItemConnected(MenuItemNamed("StandIn_Start"), aeBD2mkv));
  }
  EXPECT_FALSE(MenuItemConnected(MenuItemNamed("StandIn_Start"), aeBD2mkv));
  EXPECT_FALSE(DispatchMenuItem(MenuItemNamed("StandIn_Start")));
  EXPECT_TRUE(calls.isEmpty());
  window().Hosts().Editors().UnregisterRoles(aeBD2mkv);
}

// Items the window runs itself, and the recent-files items, which run the file of their place.
bool IsWindowsOwnItem(const QString &name) {
  return name == QLatin1String("Mit_uvo_qNExit") || name == QLatin1String("Act_AutoFocusOnOff") ||
         name.startsWith(QLatin1String("Mit_uvo_Editors_OpenFileRecent"));
}

// The items of the built window that run through the menu dispatch: named, neither separators
// nor submenus, not wired by their page, not the window's own.
std::set<QAction *> DispatchedItems(const TFrm_uvo &form) {
  std::set<QAction *> items;
  for (QObject *object : form.components()) {
    auto *action = qobject_cast<QAction *>(object);
    if (action && !action->objectName().isEmpty() && !action->isSeparator() && !action->menu() &&
        !IsPageMenuItem(action) && !IsWindowsOwnItem(action->objectName()))
      items.insert(action);
  }
  return items;
}

TEST_F(ShellTest, EveryDeclaredMenuRowNamesAnItemOfTheBuiltWindowAndEveryItemHasItsRow) {
  const TFrm_uvo &form = window();
  std::set<QAction *> declared;
  ForEachDeclaredMenuCommand(&form, [&](const TDeclaredMenuCommand &command) {
    QAction *item = command.item;
    SCOPED_TRACE(item->objectName().toStdString());
    EXPECT_TRUE(declared.insert(item).second) << "declared twice";
    // The item is the window's item of its name, in a menu or the window's action list.
    EXPECT_EQ(form.component(item->objectName()), item);
    EXPECT_FALSE(item->associatedObjects().isEmpty());
  });
  const std::set<QAction *> dispatched = DispatchedItems(form);
  for (QAction *item : declared)
    EXPECT_TRUE(dispatched.count(item)) << item->objectName().toStdString() << " is not dispatched";
  EXPECT_EQ(declared.size(), dispatched.size());
  for (QAction *item : dispatched) {
    const auto row = DeclaredMenuCommand(item);
    ASSERT_TRUE(row.has_value()) << item->objectName().toStdString();
    EXPECT_EQ(row->item, item);
  }
}

}  // namespace
}  // namespace quillon::test
