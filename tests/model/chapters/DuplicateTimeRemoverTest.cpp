// The duplicate-time remover on editions, whole chapter sets and simple chapter lists.
#include "support/ChapterSetBuilder.h"
#include "model/chapters/DuplicateTimeRemover.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillon;
using quillon::test::buildSet;
using quillon::test::dumpSet;
using quillon::test::sec;

namespace {

std::unique_ptr<TMkChapters> setWithStarts(const std::vector<double> &starts) {
  QString text = "E";
  for (double s : starts) text += QStringLiteral(" c%1@%2").arg(s).arg(s);
  return buildSet(text);
}

std::vector<int64_t> startsOf(const TEditionEntry &edition) {
  std::vector<int64_t> starts;
  for (const TChapterAtom *atom : edition.Chapters) starts.push_back(atom->StartNs);
  return starts;
}

}  // namespace

TEST(DuplicateTimeRemover, ThreeModes) {
  // The sign of the tolerance decides which of two close atoms survives. With 500, starts 0 and
  // 0.4 leave 0, the earlier in the list; with -500 they leave 0.4, the later. List order counts,
  // not time order: in {1, 0.8, 1.2} the 1.2 falls to the 1 before it, while 0.8 stays.
  struct Case {
    int64_t toleranceMs;
    std::vector<double> starts;
    std::vector<double> remaining;
  } cases[] = {
      {0, {0, 0, 0, 60}, {0, 60}},
      {0, {5, 0, 5, 0}, {5, 0}},
      {500, {0, 0.4, 1, 60}, {0, 1, 60}},
      {500, {1, 0.8, 1.2}, {1, 0.8}},  // an earlier start is never removed by a later item
      {-500, {0, 0.4, 1, 60}, {0.4, 1, 60}},
      // Several removals in one backward pass: the list shrinks under the outer counter.
      {-500, {0.1, 0.2, 0.3}, {0.3}},
      {-500, {0.1, 0.2, 0.3, 5, 5.2}, {0.3, 5.2}},
      {-1000, {0, 0, 0, 0}, {0}},
      {-500, {0, 10, 20}, {0, 10, 20}},
  };
  for (const auto &c : cases) {
    auto set = setWithStarts(c.starts);
    // The tolerance belongs to the class, not to one remover, so it is set before each run and put
    // back to 0 after the loop; otherwise a later test could start with -500.
    TDelChapsByDuplicateTimes::ToleranceMs = c.toleranceMs;
    TDelChapsByDuplicateTimes remover;
    const bool changed = remover.RunOnEdition(set->Editions[0]);
    std::vector<int64_t> expected;
    for (double s : c.remaining) expected.push_back(sec(s));
    EXPECT_EQ(startsOf(*set->Editions[0]), expected)
        << c.toleranceMs << " ms, " << c.starts.size() << " starts";
    EXPECT_EQ(changed, c.remaining.size() < c.starts.size());

    // The simple list gets the same treatment.
    TSimpleChaps list;
    for (double s : c.starts) list.AddChapter()->StartNs = sec(s);
    EXPECT_EQ(remover.RunOnList(&list), changed);
    std::vector<int64_t> listStarts;
    for (int i = 0; i < list.Count(); ++i) listStarts.push_back(list.GetChapter(i)->StartNs);
    EXPECT_EQ(listStarts, expected);
  }
  TDelChapsByDuplicateTimes::ToleranceMs = 0;
}

TEST(DuplicateTimeRemover, EditionsAndClipboard) {
  TDelChapsByDuplicateTimes remover(0);
  // Equal starts stay in place in an ordered edition. A lone atom has no partner to match, and a
  // null edition is answered with false.
  auto ordered = buildSet("Eo A@0-1 B@0-1");
  EXPECT_FALSE(remover.RunOnEdition(ordered->Editions[0]));
  auto single = buildSet("E A@0");
  EXPECT_FALSE(remover.RunOnEdition(single->Editions[0]));
  EXPECT_FALSE(remover.RunOnEdition(nullptr));

  // Nothing to remove: neither renumbering nor the clipboard are touched.
  auto clean = buildSet("E A@0 B@1; E C@0 D@1");
  clean->Editions[0]->NumberText = "stale";
  ChapterClipboard().Take(clean.get(), {0, 0}, false);
  EXPECT_FALSE(remover.RunOnChapters(clean.get(), -1));
  EXPECT_EQ(clean->Editions[0]->NumberText, "stale");
  EXPECT_FALSE(ChapterClipboard().IsEmpty());

  auto set = buildSet("E A@0 B@0 [B1@1] C@5; E D@0 E@0");
  ChapterClipboard().Take(clean.get(), {0, 0}, false);  // any set: emptied after a removal
  // The index limits this run to the second edition, so A and B keep their shared start 0 in the
  // first. The run with -1 then covers both editions: B goes together with its nested B1, and C is
  // renumbered from 1.3 to 1.2.
  EXPECT_TRUE(remover.RunOnChapters(set.get(), 1));
  EXPECT_TRUE(ChapterClipboard().IsEmpty());
  EXPECT_EQ(dumpSet(*set).toStdString(),
            "E1\n  1.1 0 A\n  1.2 0 B\n    1.2.1 1 B1\n  1.3 5 C\nE2\n  2.1 0 D\n");
  EXPECT_TRUE(remover.RunOnChapters(set.get(), -1));
  EXPECT_EQ(dumpSet(*set).toStdString(), "E1\n  1.1 0 A\n  1.2 5 C\nE2\n  2.1 0 D\n");
}
