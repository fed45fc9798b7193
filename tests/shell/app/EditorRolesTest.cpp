// A window's table of the editors' roles: each code holds the roles its editor registered, a stray
// code holds none, a call to a role the code lacks runs nothing, and each window keeps its own.
#include "shell/RoutineRecorder.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/PageCommands.h"
#include "shell/app/ShellDispatch.h"
#include "support/FixturePage.h"

#include <memory>

namespace quillon::test {
namespace {

TEST_F(ShellTest, RolesBelongToTheirCodeUntilUnregistered) {
  TEditorTable editors;
  QStringList calls;
  RecordingEditor editor(calls, QStringLiteral("2"));
  editors.RegisterRoles(aeOGG, {&editor, &editor, nullptr});
  EXPECT_EQ(editors.Find<TTabbedEditor>(aeOGG), &editor);
  EXPECT_EQ(editors.Find<TElementEditor>(aeOGG), &editor);
  EXPECT_FALSE(editors.Has<TSavingEditor>(aeOGG));
  EXPECT_FALSE(editors.Has<TTabbedEditor>(aeAVCHD));

  EXPECT_TRUE(editors.Call(aeOGG, &TElementEditor::AddElementAt, int(epAfter), int(ekChapter)));
  EXPECT_FALSE(editors.Call(aeOGG, &TSavingEditor::SaveFile, false));
  EXPECT_FALSE(editors.Call(aeAVCHD, &TTabbedEditor::OpenNewTab, false));
  EXPECT_EQ(calls, QStringList{QStringLiteral("2:AddElement(3,1)")});

  editors.UnregisterRoles(aeOGG);
  EXPECT_FALSE(editors.Has<TTabbedEditor>(aeOGG));
  EXPECT_FALSE(editors.Call(aeOGG, &TElementEditor::DeleteFocusedElement));
  EXPECT_EQ(calls.size(), 1);
}

// A page and the tool around it register their roles for one code apart: each keeps the
// other's, and each takes back only its own.
TEST_F(ShellTest, RolesRegisteredApartForOneCodeComposeAndGoApart) {
  TEditorTable editors;
  QStringList calls, stops;
  RecordingEditor page(calls, QStringLiteral("page"));
  class Runs : public TLongRuns {
  public:
    explicit Runs(QStringList &stops) : m_stops(stops) {}
    void StopRuns() override { m_stops << QStringLiteral("tool"); }

  private:
    QStringList &m_stops;
  } tool(stops);
  editors.RegisterRoles(aeMTMenu, {.Runs = &tool});
  editors.RegisterRoles(aeMTMenu, {.Disc = &page});
  EXPECT_EQ(editors.Find<TLongRuns>(aeMTMenu), &tool);
  EXPECT_EQ(editors.Find<TDiscEditor>(aeMTMenu), &page);

  editors.UnregisterRoles(aeMTMenu, {.Disc = &page});
  EXPECT_FALSE(editors.Has<TDiscEditor>(aeMTMenu));
  editors.StopAllRuns();
  EXPECT_EQ(stops, QStringList{QStringLiteral("tool")});

  // The tool taking back its roles leaves the page's.
  editors.RegisterRoles(aeMTMenu, {.Disc = &page});
  editors.UnregisterRoles(aeMTMenu, {.Runs = &tool});
  EXPECT_EQ(editors.Find<TDiscEditor>(aeMTMenu), &page);
  EXPECT_FALSE(editors.Has<TLongRuns>(aeMTMenu));
}

TEST_F(ShellTest, StrayCodesHoldNoRolesAndTakeNone) {
  TEditorTable editors;
  QStringList calls;
  RecordingEditor editor(calls, QStringLiteral("stray"));
  for (int code : {-1, 12, 99}) {
    editors.RegisterRoles(code, {&editor, &editor, &editor});
    EXPECT_FALSE(editors.Has<TTabbedEditor>(code)) << code;
    EXPECT_FALSE(editors.Call(code, &TSavingEditor::SaveFile, true)) << code;
    editors.UnregisterRoles(code);
  }
  EXPECT_TRUE(calls.isEmpty());
}

// Notes each stop of its page's runs under the page's name.
class RunsStandIn : public TLongRuns {
public:
  RunsStandIn(QStringList &stops, QString page) : m_stops(stops), m_page(std::move(page)) {}
  void StopRuns() override { m_stops << m_page; }

private:
  QStringList &m_stops;
  const QString m_page;
};

TEST_F(ShellTest, StoppingAllRunsStopsEveryCodeWithRunsInCodeOrder) {
  TEditorTable editors;
  QStringList stops;
  RunsStandIn multi(stops, QStringLiteral("10")), dvd(stops, QStringLiteral("7")),
      bluray(stops, QStringLiteral("6")), stray(stops, QStringLiteral("stray"));
  editors.RegisterRoles(aeMTMultiMKV, {.Runs = &multi});
  editors.RegisterRoles(aeDVD2mkv, {.Runs = &dvd});
  editors.RegisterRoles(aeBD2mkv, {.Runs = &bluray});
  editors.RegisterRoles(12, {.Runs = &stray});
  editors.StopAllRuns();
  EXPECT_EQ(stops, (QStringList{QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("10")}));

  stops.clear();
  editors.UnregisterRoles(aeDVD2mkv);
  editors.StopAllRuns();
  EXPECT_EQ(stops, (QStringList{QStringLiteral("6"), QStringLiteral("10")}));
}

// The roles and pages go with the window whose editors registered them: a window made later
// starts without any.
TEST_F(ShellTest, AWindowsRolesAndPagesGoWithIt) {
  QStringList calls;
  RecordingEditor editor(calls, QStringLiteral("9"));
  {
    TFrm_uvo gone(ProgramWindowState());
    gone.Hosts().Editors().RegisterRoles(aeMTTags, {&editor, &editor, &editor});
    gone.Hosts().Editors().RegisterPage(aeMTTags, &editor);
  }
  TFrm_uvo later(ProgramWindowState());
  const TEditorTable &editors = later.Hosts().Editors();
  EXPECT_FALSE(editors.Has<TTabbedEditor>(aeMTTags));
  EXPECT_FALSE(editors.Has<TElementEditor>(aeMTTags));
  EXPECT_FALSE(editors.Has<TSavingEditor>(aeMTTags));
  EXPECT_EQ(editors.Page(aeMTTags), nullptr);
  EXPECT_EQ(editors.Active(), aeNone);
}

// A page is registered apart from the roles: registering or withdrawing the one leaves the other,
// and a stray code holds no page.
TEST_F(ShellTest, PagesAreKeptApartFromTheRoles) {
  TEditorTable editors;
  QStringList calls;
  RecordingEditor editor(calls, QStringLiteral("2"));
  editors.RegisterPage(aeOGG, &editor);
  editors.RegisterRoles(aeOGG, {.Tabs = &editor});
  editors.UnregisterRoles(aeOGG);
  EXPECT_EQ(editors.Page(aeOGG), &editor);
  editors.RegisterRoles(aeOGG, {.Saving = &editor});
  editors.UnregisterPage(aeOGG);
  EXPECT_EQ(editors.Page(aeOGG), nullptr);
  EXPECT_TRUE(editors.Has<TSavingEditor>(aeOGG));
  for (int code : {-1, 12, 99}) {
    editors.RegisterPage(code, &editor);
    EXPECT_EQ(editors.Page(code), nullptr) << code;
  }
  EXPECT_TRUE(calls.isEmpty());
}

// ---- Each window its own editors

// Two windows each with an editor of the same code: a command of either window reaches its own
// window's editor, before and after the other window is made, and after the other has gone.
TEST_F(ShellTest, TheEditorsOfTwoWindowsOfOneCodeKeepTheirOwnRoles) {
  SetMainWindow(&window());
  RoutineRecorder first(&window());
  first.RecordEditor(aeMatroska);
  const auto newTabIn = [](const TFrm_uvo *window) {
    return BindRole(window, aeMatroska, &TTabbedEditor::OpenNewTab, false);
  };
  newTabIn (&window())();
  EXPECT_EQ(first.calls, QStringList{QStringLiteral("1:NewTab(0)")});

  auto second = std::make_unique<TFrm_uvo>(ProgramWindowState());
  auto own = std::make_unique<RoutineRecorder>(second.get());
  own->RecordEditor(aeMatroska);
  SetActiveEditor(second.get(), aeMatroska);
  first.calls.clear();
  // The second window's bar button (its rows are the ones declared last).
  QObject *button = second->component(QStringLiteral("SpB_qN_CtrlBa_XML_Duplicate"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(DispatchBarButton(button, {TBarEvent::Click}, aeMatroska));
  MenuSaveAll(second.get());
  EXPECT_EQ(own->calls, (QStringList{QStringLiteral("1:DuplicateElement"), QStringLiteral("1:SaveAll(0)")}));
  EXPECT_EQ(first.calls, QStringList());

  own->calls.clear();
  newTabIn (&window())();
  FilebarSave(&window(), 0, aeMatroska);
  EXPECT_EQ(first.calls, (QStringList{QStringLiteral("1:NewTab(0)"), QStringLiteral("1:Save(0)")}));
  EXPECT_EQ(own->calls, QStringList());

  // The second window goes, and its editor with it.
  const TBarAction boundInSecond = newTabIn(second.get());
  second.reset();
  own.reset();
  first.calls.clear();
  boundInSecond();
  newTabIn (&window())();
  int key = Qt::Key_F5;
  QObject sender;
  SetActiveEditor(&window(), aeMatroska);
  DispatchKeyDown(&window(), &sender, key, Qt::NoModifier);
  EXPECT_EQ(first.calls, (QStringList{QStringLiteral("1:NewTab(0)"),
                                      QStringLiteral("1:HandleHotKey(%1)").arg(int(Qt::Key_F5))}));
}

// The active editor is each window's own: making one active in a window leaves the other's, and
// each window's menus and caption follow its own.
TEST_F(ShellTest, TheActiveEditorOfOneWindowLeavesTheOthers) {
  SetMainWindow(&window());
  TFrm_uvo second(ProgramWindowState());
  SetActiveEditor(&window(), aeOGG);
  EXPECT_EQ(ActiveEditorOf(&second), aeNone);
  SetActiveEditor(&second, aeMTTags);
  EXPECT_EQ(ActiveEditorOf(&window()), aeOGG);
  EXPECT_EQ(ActiveEditorOf(&second), aeMTTags);
  EXPECT_EQ(window().windowTitle(), TitlePrefix() + GetCmpText(Cmp::OggOgm));
  EXPECT_EQ(second.windowTitle(), TitlePrefix() + GetCmpText(Cmp::MatroskaTags));
  EXPECT_EQ(window().comp<QAction>(QStringLiteral("Mit_uvo_Editors"))->text(), GetCmpText(Cmp::OggOgm));
  EXPECT_EQ(second.comp<QAction>(QStringLiteral("Mit_uvo_Editors"))->text(), GetCmpText(Cmp::MatroskaTags));
  EXPECT_EQ(ActiveEditorOf(nullptr), aeNone);
}

// Closing a window ends the runs of its own pages only.
TEST_F(ShellTest, ClosingAWindowStopsOnlyItsOwnRuns) {
  SetMainWindow(&window());
  QStringList stops;
  RunsStandIn firstDvd(stops, QStringLiteral("first 7")), firstMulti(stops, QStringLiteral("first 10"));
  RunsStandIn secondDvd(stops, QStringLiteral("second 7"));
  window().Hosts().Editors().RegisterRoles(aeDVD2mkv, {.Runs = &firstDvd});
  window().Hosts().Editors().RegisterRoles(aeMTMultiMKV, {.Runs = &firstMulti});
  TFrm_uvo second(ProgramWindowState());
  second.Hosts().Editors().RegisterRoles(aeDVD2mkv, {.Runs = &secondDvd});
  second.FTabsAgreed = true;  // nothing to ask about
  second.show();
  EXPECT_TRUE(second.close());
  EXPECT_EQ(stops, QStringList{QStringLiteral("second 7")});
}

}  // namespace
}  // namespace quillon::test
