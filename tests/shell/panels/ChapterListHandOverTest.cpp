// The hand-over of the lists the auxiliary panels load: only a chapter editor or the converter
// that takes lists gets one, and each list goes to the editor registered at that moment.
#include "headless/import/EditorCode.h"
#include "model/chapters/SimpleChapters.h"
#include "shell/ChapterListStandIn.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/EditorRoles.h"
#include "shell/panels/AuxiliaryPanelParts.h"

namespace quillon::test {
namespace {

std::shared_ptr<TSimpleChaps> listNamed(const QString &fileName) {
  auto list = std::make_shared<TSimpleChaps>();
  list->FileName = fileName;
  return list;
}

TEST_F(ShellTest, OnlyTheChapterEditorsAndTheConverterThatTakeListsGetAHandOver) {
  for (int code = aeNone; code <= aeSettings; ++code) {
    SCOPED_TRACE(code);
    const bool listEditor = code >= aeMatroska && code <= aeConverter;
    EXPECT_EQ(ChapterListHandOver(window().Hosts().SharedEditors(), code), nullptr) << "without the role";
    ChapterListStandIn editor{window()};
    editor.TakeListTargetRole(code);
    EXPECT_EQ(ChapterListHandOver(window().Hosts().SharedEditors(), code) != nullptr, listEditor)
        << "with the role";
  }
}

TEST_F(ShellTest, AHandOverGivesTheEditorTheListAndItsAppendAndAnswersAsTheEditorDid) {
  struct Case {
    const char *name;
    bool append;
    bool taken;
  };
  for (const Case &c : {Case{"new tab, taken", false, true}, Case{"appended, taken", true, true},
                        Case{"new tab, refused", false, false}}) {
    SCOPED_TRACE(c.name);
    ChapterListStandIn editor{window()};
    editor.TakeListTargetRole(aeOGG);
    QStringList received;
    editor.Load = [&](std::shared_ptr<TSimpleChaps> list, bool append) {
      received << list->FileName + (append ? QStringLiteral(" appended") : QString());
      return c.taken;
    };
    const std::unique_ptr<TChapterListReceiver> handOver =
        ChapterListHandOver(window().Hosts().SharedEditors(), aeOGG);
    ASSERT_NE(handOver, nullptr);
    EXPECT_EQ(handOver->TakeChapterList(listNamed(QStringLiteral("a.txt")), c.append), c.taken);
    EXPECT_EQ(received,
              QStringList{QStringLiteral("a.txt") + (c.append ? QStringLiteral(" appended") : QString())});
  }
}

// The panel keeps its hand-over for a whole load: an editor that goes meanwhile takes nothing
// more, and one registered for the code afterwards takes the rest.
TEST_F(ShellTest, AHandOverFindsTheEditorAtEachList) {
  QStringList received;
  auto recorder = [&received](const QString &who) {
    return [&received, who](std::shared_ptr<TSimpleChaps> list, bool) {
      received << who + QLatin1Char(':') + list->FileName;
      return true;
    };
  };
  std::unique_ptr<TChapterListReceiver> handOver;
  {
    ChapterListStandIn first{window()};
    first.Load = recorder(QStringLiteral("first"));
    first.TakeListTargetRole(aeAVCHD);
    handOver = ChapterListHandOver(window().Hosts().SharedEditors(), aeAVCHD);
    ASSERT_NE(handOver, nullptr);
    EXPECT_TRUE(handOver->TakeChapterList(listNamed(QStringLiteral("1.txt")), false));
  }
  EXPECT_FALSE(handOver->TakeChapterList(listNamed(QStringLiteral("2.txt")), false));
  ChapterListStandIn second{window()};
  second.Load = recorder(QStringLiteral("second"));
  second.TakeListTargetRole(aeAVCHD);
  EXPECT_TRUE(handOver->TakeChapterList(listNamed(QStringLiteral("3.txt")), false));
  EXPECT_EQ(received, (QStringList{QStringLiteral("first:1.txt"), QStringLiteral("second:3.txt")}));
}

}  // namespace
}  // namespace quillon::test
