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
