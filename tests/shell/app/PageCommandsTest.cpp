// The bar rows a page declares for its typed controls: the bar dispatch finds them by the button
// itself while the page's controls exist, runs a row only for the events and editor codes it
// serves, and forgets the rows of controls that are gone.
#include <QPushButton>

#include <memory>

#include "headless/import/EditorCode.h"
#include "shell/NamedControls.h"
#include "shell/RoutineRecorder.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/PageCommands.h"
#include "shell/app/ShellDispatch.h"

namespace quillon::test {
namespace {

// A page's controls struct as a builder hands it over.
struct TStandInBar {
  TControlRef<QPushButton> Start;
  TControlRef<QPushButton> Profiles;
};

constexpr TBarCommandRow<TStandInBar> kStandInRows[] = {
    {ControlOf<&TStandInBar::Start>, kBarClick, EditorCodeSet(aeBD2mkv) | EditorCodeSet(aeDVD2mkv),
     [](const TBarInput &in, int code) {
       return BindRole(in.window, code, &TDiscEditor::OpenDiscSource, QStringLiteral("disc"));
     },
     [](int) { return BarHelp(Dlg::MkvFileMuxStart); }},
    {ControlOf<&TStandInBar::Profiles>, kBarMouseUp, EditorCodeSet(aeMTMenu),
     [](const TBarInput &in, int code) {
       return BindRole(in.window, code, &TDiscEditor::AddSubtitleFile, QString::number(in.button), true);
     },
     [](int code) { return BarHelp(Hlp::DiscTitleProfilesLeftClick, code == aeMTMenu); }},
};

// The widgets of a built stand-in page of `window`, named as the members that hold them.
struct StandInPage {
  explicit StandInPage(QWidget &window) : sheet(&window) {
    auto *start = new QPushButton(&sheet);
    start->setObjectName(QStringLiteral("StandIn_Start"));
    auto *profiles = new QPushButton(&sheet);
    profiles->setObjectName(QStringLiteral("StandIn_Profiles"));
    DeclareBarCommands(TStandInBar{start, profiles}, kStandInRows);
  }
  QWidget sheet;
};

struct DeclaredCase {
  const char *button;
  TBarEvent event;
  int mouse;
  int code;
  const char *expected;  // "" when nothing may run
};

void PrintTo(const DeclaredCase &c, std::ostream *os) {
  *os << c.button << " event " << int(c.event) << " mouse " << c.mouse << " code " << c.code;
}

const DeclaredCase kDeclaredCases[] = {
    // Each code the row serves reaches its own editor's role.
    {"StandIn_Start", TBarEvent::Click, 0, aeBD2mkv, "6:OpenDiscSource(disc)"},
    {"StandIn_Start", TBarEvent::Click, 0, aeDVD2mkv, "7:OpenDiscSource(disc)"},
    // A code with the role that the row does not serve reaches nothing.
    {"StandIn_Start", TBarEvent::Click, 0, aeMTMenu, ""},
    {"StandIn_Profiles", TBarEvent::MouseUp, 0, aeBD2mkv, ""},
    // Events the row does not answer run nothing.
    {"StandIn_Start", TBarEvent::MouseUp, 0, aeBD2mkv, ""},
    {"StandIn_Start", TBarEvent::Wheel, 0, aeBD2mkv, ""},
    {"StandIn_Profiles", TBarEvent::Click, 0, aeMTMenu, ""},
    // The input reaches the routine.
    {"StandIn_Profiles", TBarEvent::MouseUp, 2, aeMTMenu, "8:AddSubtitleFile(2,1)"},
    // A name no page declared.
    {"StandIn_Elsewhere", TBarEvent::Click, 0, aeBD2mkv, ""},
};

class DeclaredBarCommandTest : public ShellTest, public ::testing::WithParamInterface<DeclaredCase> {};

TEST_P(DeclaredBarCommandTest, RowReachesItsRoleOnlyForTheCodesItServes) {
  const DeclaredCase &c = GetParam();
  QStringList calls;
  RecordingEditor bd(calls, QStringLiteral("6")), dvd(calls, QStringLiteral("7")),
      menu(calls, QStringLiteral("8"));
  window().Hosts().Editors().RegisterRoles(aeBD2mkv, {.Disc = &bd});
  window().Hosts().Editors().RegisterRoles(aeDVD2mkv, {.Disc = &dvd});
  window().Hosts().Editors().RegisterRoles(aeMTMenu, {.Disc = &menu});
  const StandInPage page(window());

  const bool ran = DispatchBarButton(BarButtonNamed(c.button), {c.event, c.mouse}, c.code);
  const QString expected = QLatin1String(c.expected);
  EXPECT_EQ(ran, !expected.isEmpty());
  EXPECT_EQ(calls, expected.isEmpty() ? QStringList() : QStringList{expected});
  for (int code : {aeBD2mkv, aeDVD2mkv, aeMTMenu}) window().Hosts().Editors().UnregisterRoles(code);
}

INSTANTIATE_TEST_SUITE_P(Table, DeclaredBarCommandTest, ::testing::ValuesIn(kDeclaredCases));

TEST_F(ShellTest, DeclaredButtonIsConnectedOnlyForServedCodesWithTheRole) {
  QStringList calls;
  RecordingEditor bd(calls, QStringLiteral("6"));
  const StandInPage page(window());
  EXPECT_TRUE(BarButtonKnown(BarButtonNamed("StandIn_Start")));
  EXPECT_FALSE(BarButtonConnected(BarButtonNamed("StandIn_Start"), aeBD2mkv));
  window().Hosts().Editors().RegisterRoles(aeBD2mkv, {.Disc = &bd});
  window().Hosts().Editors().RegisterRoles(aeMTMenu, {.Disc = &bd});
  EXPECT_TRUE(BarButtonConnected(BarButtonNamed("StandIn_Start"), aeBD2mkv));
  EXPECT_FALSE(BarButtonConnected(BarButtonNamed("StandIn_Start"), aeMTMenu));
  EXPECT_FALSE(BarButtonConnected(BarButtonNamed("StandIn_Profiles"), aeBD2mkv));
  EXPECT_TRUE(BarButtonConnected(BarButtonNamed("StandIn_Profiles"), aeMTMenu));
  EXPECT_TRUE(calls.isEmpty());
  window().Hosts().Editors().UnregisterRoles(aeBD2mkv);
  window().Hosts().Editors().UnregisterRoles(aeMTMenu);
}

TEST_F(ShellTest, DeclaredHelpIsTheRowsForAnyCode) {
  const StandInPage page(window());
  for (int code : {aeBD2mkv, aeMatroska}) {
    const auto help = BarButtonHelp(BarButtonNamed("StandIn_Start"), code);
    ASSERT_TRUE(help.has_value());
    EXPECT_EQ(help->text, GetDlgText(Dlg::MkvFileMuxStart));
    EXPECT_FALSE(help->forced);
  }
  const auto forced = BarButtonHelp(BarButtonNamed("StandIn_Profiles"), aeMTMenu);
  ASSERT_TRUE(forced.has_value());
  EXPECT_EQ(forced->text, GetHlpText(Hlp::DiscTitleProfilesLeftClick));
  EXPECT_TRUE(forced->forced);
  EXPECT_FALSE(BarButtonHelp(BarButtonNamed("StandIn_Elsewhere"), aeBD2mkv).has_value());
}

TEST_F(ShellTest, RowsOfAPageWhoseControlsAreGoneAreSkipped) {
  QStringList calls;
  RecordingEditor bd(calls, QStringLiteral("6"));
  window().Hosts().Editors().RegisterRoles(aeBD2mkv, {.Disc = &bd});
  auto page = std::make_unique<StandInPage>(window());
  ASSERT_TRUE(DispatchBarButton(BarButtonNamed("StandIn_Start"), {TBarEvent::Click}, aeBD2mkv));

  page.reset();
  EXPECT_FALSE(BarButtonKnown(BarButtonNamed("StandIn_Start")));
  EXPECT_FALSE(BarButtonConnected(BarButtonNamed("StandIn_Start"), aeBD2mkv));
  EXPECT_FALSE(BarButtonHelp(BarButtonNamed("StandIn_Start"), aeBD2mkv).has_value());
  EXPECT_FALSE(DispatchBarButton(BarButtonNamed("StandIn_Start"), {TBarEvent::Click}, aeBD2mkv));

  // The page built anew declares its rows again, for its new controls.
  page = std::make_unique<StandInPage>(window());
  EXPECT_TRUE(DispatchBarButton(BarButtonNamed("StandIn_Start"), {TBarEvent::Click}, aeBD2mkv));
  EXPECT_EQ(calls, (QStringList{QStringLiteral("6:OpenDiscSource(disc)"),
                                QStringLiteral("6:OpenDiscSource(disc)")}));
  window().Hosts().Editors().UnregisterRoles(aeBD2mkv);
}

}  // namespace
}  // namespace quillon::test
