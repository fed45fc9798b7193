// The registry of the editors' roles: each code holds the roles its editor registered, a stray
// code holds none, and a call to a role the code lacks runs nothing.
#include "shell/RoutineRecorder.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"

namespace quillon::test {
namespace {

TEST_F(ShellTest, RolesBelongToTheirCodeUntilUnregistered) {
  QStringList calls;
  RecordingEditor editor(calls, QStringLiteral("2"));
  RegisterEditorRoles(aeOGG, {&editor, &editor, nullptr});
  EXPECT_EQ(EditorRole<TTabbedEditor>(aeOGG), &editor);
  EXPECT_EQ(EditorRole<TElementEditor>(aeOGG), &editor);
  EXPECT_FALSE(HasEditorRole<TSavingEditor>(aeOGG));
  EXPECT_FALSE(HasEditorRole<TTabbedEditor>(aeAVCHD));

  EXPECT_TRUE(CallRole(aeOGG, &TElementEditor::AddElementAt, int(epAfter), int(ekChapter)));
  EXPECT_FALSE(CallRole(aeOGG, &TSavingEditor::SaveFile, false));
  EXPECT_FALSE(CallRole(aeAVCHD, &TTabbedEditor::OpenNewTab, false));
  EXPECT_EQ(calls, QStringList{QStringLiteral("2:AddElement(3,1)")});

  UnregisterEditorRoles(aeOGG);
  EXPECT_FALSE(HasEditorRole<TTabbedEditor>(aeOGG));
  EXPECT_FALSE(CallRole(aeOGG, &TElementEditor::DeleteFocusedElement));
  EXPECT_EQ(calls.size(), 1);
}

// A page and the tool around it register their roles for one code apart: each keeps the
// other's, and each takes back only its own.
TEST_F(ShellTest, RolesRegisteredApartForOneCodeComposeAndGoApart) {
  QStringList calls, stops;
  RecordingEditor page(calls, QStringLiteral("page"));
  class Runs : public TLongRuns {
  public:
    explicit Runs(QStringList &stops) : m_stops(stops) {}
    void StopRuns() override { m_stops << QStringLiteral("tool"); }

  private:
    QStringList &m_stops;
  } tool(stops);
  RegisterEditorRoles(aeMTMenu, {.Runs = &tool});
  RegisterEditorRoles(aeMTMenu, {.Disc = &page});
  EXPECT_EQ(EditorRole<TLongRuns>(aeMTMenu), &tool);
  EXPECT_EQ(EditorRole<TDiscEditor>(aeMTMenu), &page);

  UnregisterEditorRoles(aeMTMenu, {.Disc = &page});
  EXPECT_FALSE(HasEditorRole<TDiscEditor>(aeMTMenu));
  StopAllRuns();
  EXPECT_EQ(stops, QStringList{QStringLiteral("tool")});

  // The tool taking back its roles leaves the page's.
  RegisterEditorRoles(aeMTMenu, {.Disc = &page});
  UnregisterEditorRoles(aeMTMenu, {.Runs = &tool});
  EXPECT_EQ(EditorRole<TDiscEditor>(aeMTMenu), &page);
  EXPECT_FALSE(HasEditorRole<TLongRuns>(aeMTMenu));
  ResetEditorRoles();
}

TEST_F(ShellTest, StrayCodesHoldNoRolesAndTakeNone) {
  QStringList calls;
  RecordingEditor editor(calls, QStringLiteral("stray"));
  for (int code : {-1, 12, 99}) {
    RegisterEditorRoles(code, {&editor, &editor, &editor});
    EXPECT_FALSE(HasEditorRole<TTabbedEditor>(code)) << code;
    EXPECT_FALSE(CallRole(code, &TSavingEditor::SaveFile, true)) << code;
    UnregisterEditorRoles(code);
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
  QStringList stops;
  RunsStandIn multi(stops, QStringLiteral("10")), dvd(stops, QStringLiteral("7")),
      bluray(stops, QStringLiteral("6")), stray(stops, QStringLiteral("stray"));
  RegisterEditorRoles(aeMTMultiMKV, {.Runs = &multi});
  RegisterEditorRoles(aeDVD2mkv, {.Runs = &dvd});
  RegisterEditorRoles(aeBD2mkv, {.Runs = &bluray});
  RegisterEditorRoles(12, {.Runs = &stray});
  StopAllRuns();
  EXPECT_EQ(stops, (QStringList{QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("10")}));

  stops.clear();
  UnregisterEditorRoles(aeDVD2mkv);
  StopAllRuns();
  EXPECT_EQ(stops, (QStringList{QStringLiteral("6"), QStringLiteral("10")}));
  ResetEditorRoles();
}

TEST_F(ShellTest, ResettingTheRoutinesForgetsTheRoles) {
  QStringList calls;
  RecordingEditor editor(calls, QStringLiteral("9"));
  RegisterEditorRoles(aeMTTags, {&editor, &editor, &editor});
  ResetEditorRoutines();
  EXPECT_FALSE(HasEditorRole<TTabbedEditor>(aeMTTags));
  EXPECT_FALSE(HasEditorRole<TElementEditor>(aeMTTags));
  EXPECT_FALSE(HasEditorRole<TSavingEditor>(aeMTTags));
}

// A page is registered apart from the roles: registering or withdrawing the one leaves the other,
// a stray code holds no page, and resetting the routines forgets the pages too.
TEST_F(ShellTest, PagesAreKeptApartFromTheRoles) {
  QStringList calls;
  RecordingEditor editor(calls, QStringLiteral("2"));
  RegisterEditorPage(aeOGG, &editor);
  RegisterEditorRoles(aeOGG, {.Tabs = &editor});
  UnregisterEditorRoles(aeOGG);
  EXPECT_EQ(EditorPage(aeOGG), &editor);
  RegisterEditorRoles(aeOGG, {.Saving = &editor});
  UnregisterEditorPage(aeOGG);
  EXPECT_EQ(EditorPage(aeOGG), nullptr);
  EXPECT_TRUE(HasEditorRole<TSavingEditor>(aeOGG));
  for (int code : {-1, 12, 99}) {
    RegisterEditorPage(code, &editor);
    EXPECT_EQ(EditorPage(code), nullptr) << code;
  }
  RegisterEditorPage(aeOGG, &editor);
  ResetEditorRoutines();
  EXPECT_EQ(EditorPage(aeOGG), nullptr);
  EXPECT_TRUE(calls.isEmpty());
}

}  // namespace
}  // namespace quillon::test
