// Caption patterns: which patterns compile, and what a pattern shows in the current language.
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/texts/CaptionPattern.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

// A pattern that would not compile: a name that is no caption, or a brace without its partner.
static_assert(IsCaptionPattern("{ChapterEditors}"));
static_assert(IsCaptionPattern("--- {AllChapters} ---"));
static_assert(IsCaptionPattern("{Title} / {Episode}"));
// Braces are optional: a pattern without them is plain text and still passes.
static_assert(IsCaptionPattern("no caption at all"));
static_assert(!IsCaptionPattern("{NoSuchCaption}"));
static_assert(!IsCaptionPattern("{UnsavedChanges}"));  // a message, not a caption
static_assert(!IsCaptionPattern("{12}"));
static_assert(!IsCaptionPattern("{}"));
static_assert(!IsCaptionPattern("{ChapterEditors"));
static_assert(!IsCaptionPattern("ChapterEditors}"));
// Caption numbers start at 1, which leaves 0 free to mean that no caption has the name. The match
// is case-sensitive, so "Chapter" is found and "chapter" gives 0.
static_assert(CaptionNumberNamed("ChapterEditors") == 1);
static_assert(CaptionNumberNamed("Discard") == static_cast<int>(Cmp::Discard));
static_assert(CaptionNumberNamed("Chapter") == static_cast<int>(Cmp::Chapter));
static_assert(CaptionNumberNamed("chapter") == 0);

// The test replaces catalogue texts that outlive it, so the language state is reset before and
// after; otherwise the marked captions could reach the next test.
class CaptionPatterns : public ::testing::Test {
protected:
  void SetUp() override { ResetLanguageState(); }
  void TearDown() override { ResetLanguageState(); }
};

TEST_F(CaptionPatterns, ComposeTheCurrentCaptionsWithTheTextAroundThem) {
  // Caption n lands at list index n - 1, and the prefix shows which parts of a result came from
  // the catalogue.
  QStringList texts;
  for (int n = 1; n <= CmpTextCount; ++n) texts << QStringLiteral("DE·") + EnglishText(TextCatalogue::Cmp, n);
  struct Case {
    CaptionPattern pattern;
    const char *english;
    const char *translated;
  };
  // Only the braced parts change with the language: "VobID {Process}" keeps "VobID " and becomes
  // "VobID DE·Process".
  const Case cases[] = {
      {"{ChapterEditors}", "Chapter editors", "DE·Chapter editors"},
      {"{ChapterNameLine} 2", "Chapter name: line 2", "DE·Chapter name: line 2"},
      {"VobID {Process}", "VobID Process", "VobID DE·Process"},
      {"{Title} / {Episode}", "Title / Episode", "DE·Title / DE·Episode"},
      {"{Process}/{Command}", "Process/Command", "DE·Process/DE·Command"},
      {"(0) {NoSkipping}", "(0) No Skipping", "(0) DE·No Skipping"},
      {"", "", ""},
  };
  for (const Case &c : cases) EXPECT_EQ(ComposeInterfaceText(c.pattern), QString::fromUtf8(c.english));
  ASSERT_TRUE(ReplaceCatalogueTexts(TextCatalogue::Cmp, texts));
  // The same pattern objects are composed again, so a pattern must look its captions up at each
  // call and not keep the English ones.
  for (const Case &c : cases) EXPECT_EQ(ComposeInterfaceText(c.pattern), QString::fromUtf8(c.translated));
}

}  // namespace
}  // namespace quillon
