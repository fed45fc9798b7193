// The Matroska chapter editor with the real segment linking panel: the chapter picked in the
// panel becomes the focused chapter's segment range, and the panel's list opens again from the
// chapter panel's button without reading the file.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTreeView>

#include "editors/EditorTestSupport.h"

#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaOptions.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/MatroskaChapters.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/window/MainWindow.h"

namespace quillon::test {
namespace {

// None of these chapters states an end time, so an end the test sees must come from the start of
// the next one: "Main" runs from 1 s to 2.5 s, "Intro" from 0 s to 1 s.
constexpr const char *kLinkedChapters = R"(<?xml version="1.0" encoding="UTF-8"?>
<Chapters><EditionEntry>
  <ChapterAtom><ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>
    <ChapterDisplay><ChapterString>Intro</ChapterString></ChapterDisplay></ChapterAtom>
  <ChapterAtom><ChapterTimeStart>00:00:01.000000000</ChapterTimeStart>
    <ChapterDisplay><ChapterString>Main</ChapterString></ChapterDisplay></ChapterAtom>
  <ChapterAtom><ChapterTimeStart>00:00:02.500000000</ChapterTimeStart>
    <ChapterDisplay><ChapterString>End</ChapterString></ChapterDisplay></ChapterAtom>
</EditionEntry></Chapters>
)";

class PanelDialogs : public DialogService {
public:
  int showMessage(const TMessageDialog &dialog) override {
    messages << dialog.text;
    return mrOk;
  }
  // Shows the dialog without a modal loop and lets the script act on it while it is visible, so
  // the call returns without a user. The result is 0 whatever the script did; a choice therefore
  // has to take effect through the click itself.
  int showModalDialog(QDialog &dialog) override {
    ++shown;
    dialog.show();
    QApplication::processEvents();
    if (script)
      script(dialog);
    dialog.hide();
    return 0;
  }
  std::function<void(QDialog &)> script;
  QStringList messages;
  int shown = 0;
};

// Picks the chapter at `row` of the first edition in the shown panel.
std::function<void(QDialog &)> pick(int row) {
  // The row is copied into the lambda because the function runs after pick has returned.
  // ASSERT_TRUE needs a function returning void; when it fails it leaves the lambda alone, and the
  // test goes on.
  return [row](QDialog &dialog) {
    auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("VST_SegLink"));
    ASSERT_TRUE(tree);
    // The inner index is the first edition and serves as the parent, so rows count its chapters
    // from 0: pick(1) chooses "Main".
    tree->setCurrentIndex(tree->model()->index(row, 0, tree->model()->index(0, 0)));
    dialog.findChild<QAbstractButton *>(QStringLiteral("SpB_SegLink_Xbar_Link"))->click();
  };
}

class MatroskaSegmentLinking : public MatroskaEditorTest {
protected:
  void SetUp() override {
    MatroskaEditorTest::SetUp();
    auto service = std::make_unique<PanelDialogs>();
    // The plain pointer is taken before the move, since the unique_ptr is empty afterwards.
    dialogs = service.get();
    SetDialogService(std::move(service));
    CreateAuxiliaryWindow(&window());
  }
  void TearDown() override {
    SetDialogService(nullptr);
    // The test leaves the own reader switched off after its last round, so the option is set back
    // for the tests that follow.
    WindowOptions().qNMatroskaParser = true;
    MatroskaEditorTest::TearDown();
  }
  PanelDialogs *dialogs = nullptr;
};

}  // namespace

TEST_F(MatroskaSegmentLinking, ThePickedChapterBecomesTheSegmentRange) {
  const QString xml = homeFile(QStringLiteral("in.xml"));
  writeFile(xml, kLinkedChapters);
  const QString mkv =
      makeMatroskaFile(homeFile(QStringLiteral("linked.mkv")), {{QStringLiteral("--chapters"), xml}});
  MatroskaOptions().SegmentLinkingTimes = 7;
  for (const bool ownReader : {true, false}) {
    SCOPED_TRACE(ownReader ? "own reader" : "mkvextract");
    WindowOptions().qNMatroskaParser = ownReader;
    // The chapter starts at 7, a time the linked file does not contain, so a start of 1 s can have
    // come from the panel alone.
    TMatroskaTab *tab = tabWith(QStringLiteral("E A@7"));
    tab->FocusPath({0, 0});
    dialogs->script = pick(1);
    editor().SetSegmentUIDFromFile(mkv);
    const TChapterAtom *atom = tab->Chapters->AtomOfPath({0, 0});
    EXPECT_EQ(atom->StartText, QStringLiteral("00:00:01.000000000"));
    EXPECT_EQ(atom->EndText, QStringLiteral("00:00:02.500000000"));
    const QString uid = atom->ChapterSegmentUID;
    // A Matroska segment UID has 128 bits, which makes 32 hex digits.
    EXPECT_EQ(uid.size(), 32);
    EXPECT_TRUE(window()
                    .comp<TStatusBar>(QStringLiteral("StB_uvo"))
                    ->panelText()
                    .endsWith(GetDlgText(Dlg::AdditionallyChapterSegment)));
    EXPECT_TRUE(dialogs->messages.isEmpty());

    // The chapter panel's button shows the list again, without the file.
    const QString moved = homeFile(QStringLiteral("moved.mkv"));
    // With the file gone from its old path, a second read of it would fail, so a filled list must
    // come from what the panel kept.
    ASSERT_TRUE(QFile::rename(mkv, moved));
    auto *reopen = window().comp<QWidget>(QStringLiteral("SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen"));
    ASSERT_TRUE(reopen->isEnabled());
    const int before = dialogs->shown;
    dialogs->script = pick(0);
    editor().OpenSegmentLinking(0);
    EXPECT_EQ(dialogs->shown, before + 1);
    EXPECT_EQ(atom->StartText, QStringLiteral("00:00:00.000000000"));
    EXPECT_EQ(atom->EndText, QStringLiteral("00:00:01.000000000"));
    // Another chapter of the same file moves the times, but the segment stays the same.
    EXPECT_EQ(atom->ChapterSegmentUID, uid);
    // The next round links the file under its first name again.
    ASSERT_TRUE(QFile::rename(moved, mkv));
    editor().CloseTab(editor().CurrentMatroskaTab, editor().TabCount());
  }
}

}  // namespace quillon::test
