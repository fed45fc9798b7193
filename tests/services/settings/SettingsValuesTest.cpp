// The value kinds of the settings file, each read and written through its table of cases.
#include "services/settings/SettingsValues.h"

#include <gtest/gtest.h>

using namespace quillon;

namespace {
// Each test passes stored texts to the conversions of one value kind and, where there is one,
// checks the way back to text. The argument is optional because a missing key and an empty text
// can differ. Booleans, integers and frame rates take the default for both; plain text stays empty
// when stored empty; an enumeration gives its fallback and a colour an error for the empty text.
std::optional<QString> missing = std::nullopt;
std::optional<QString> text(const char *value) {
  return QString::fromUtf8(value);
}
}  // namespace

TEST(SettingsValues, BooleansOnlyTrustAFirstOne) {
  // The first character alone decides: "1abc" is true, while " 1" begins with a blank and is
  // false. Any other text is false even when the default is true; the default counts only for an
  // empty or missing value.
  const struct {
    std::optional<QString> value;
    bool defaultValue;
    bool expected;
  } cases[] = {
      {text("1"), false, true},    {text("1abc"), false, true}, {text("0"), true, false},
      {text("true"), true, false}, {text(" 1"), true, false},   {text("2"), true, false},
      {text(""), true, true},      {text(""), false, false},    {missing, true, true},
  };
  for (const auto &c : cases)
    EXPECT_EQ(BoolFromValue(c.value, c.defaultValue), c.expected)
        << c.value.value_or("<missing>").toStdString();
  EXPECT_EQ(BoolToValue(true), QStringLiteral("1"));
  EXPECT_EQ(BoolToValue(false), QStringLiteral("0"));
}

TEST(SettingsValues, IntegersFallBackToTheDefault) {
  // Blanks at the ends and a plus sign are accepted, but a number with anything left over gives
  // the default, not its leading digits. 2147483648 is one more than an int holds and gives 99 as
  // well, rather than wrapping to a negative number.
  const struct {
    std::optional<QString> value;
    int expected;
  } cases[] = {
      {text("620"), 620},
      {text("-20"), -20},
      {text(" 5 "), 5},
      {text("+7"), 7},
      {text(""), 99},
      {text("12px"), 99},
      {text("1.5"), 99},
      {text("$10"), 99},
      {missing, 99},
      {text("2147483647"), 2147483647},
      {text("2147483648"), 99},
  };
  for (const auto &c : cases)
    EXPECT_EQ(IntegerFromValue(c.value, 99), c.expected) << c.value.value_or("<missing>").toStdString();
  EXPECT_EQ(Int64FromValue(text("9223372036854775807"), 0), INT64_MAX);
  EXPECT_EQ(Int64FromValue(text("-9223372036854775808"), 0), INT64_MIN);
  // One above the largest 64-bit value, so the default comes back and not the nearest limit.
  EXPECT_EQ(Int64FromValue(text("9223372036854775808"), 3), 3);
  EXPECT_EQ(Int64FromValue(missing, 4), 4);
  EXPECT_EQ(TextFromValue(text(""), QStringLiteral("Chapter")), QString());
  EXPECT_EQ(TextFromValue(missing, QStringLiteral("Chapter")), QStringLiteral("Chapter"));
}

TEST(SettingsValues, CommaListsRoundTripAndSplitAsTheFileExpects) {
  // No items, one empty item and two empty items must stay distinct. Since an empty text reads as
  // no items, a single empty item needs a written form of its own.
  const QStringList roundTrips[] = {
      {}, {"en", "de", "it"}, {"a b", "c,d", "say \"hi\"", "tab\there", ""}, {""}, {"", ""}, {"ü", "x"},
  };
  for (const QStringList &items : roundTrips)
    EXPECT_EQ(CommaTextToList(ListToCommaText(items)), items) << ListToCommaText(items).toStdString();

  EXPECT_EQ(ListToCommaText({"en", "de", "it"}), QStringLiteral("en,de,it"));
  // An item with a blank or a quote is put in quotes, and a quote inside it is doubled: c"d
  // becomes "c""d".
  EXPECT_EQ(ListToCommaText({"a b", "c\"d"}), QStringLiteral("\"a b\",\"c\"\"d\""));

  // A comma always parts two items, so "a," gives a second, empty one and "," gives two. Blanks
  // around an unquoted item are dropped, and a quote that is never closed runs to the end of the
  // text.
  const struct {
    const char *text;
    QStringList items;
  } reads[] = {
      {"en,de,fr,it,es,zh", {"en", "de", "fr", "it", "es", "zh"}},
      {"a b", {"a", "b"}},  // unquoted blanks split too
      {" a , b ", {"a", "b"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {",", {"", ""}},
      {"\"x, y\",z", {"x, y", "z"}},
      {"\"unclosed", {"unclosed"}},
      {"", {}},
  };
  for (const auto &c : reads) EXPECT_EQ(CommaTextToList(QString::fromUtf8(c.text)), c.items) << c.text;
}

TEST(SettingsValues, EnumerationsReadNamesInAnyCaseWithDefaultAndFallback) {
  using namespace SettingsEnums;
  EXPECT_EQ(EnumFromValue(text("itFirst"), InsertPosition, 1, 1), 0);
  EXPECT_EQ(EnumFromValue(text("itlast"), InsertPosition, 0, 0), 1);  // case does not matter
  EXPECT_EQ(EnumFromValue(text("qnoNo"), Choice, 1, 7), 3);           // the other spelling of qnoNO
  EXPECT_EQ(EnumToValue(Choice, 3), QStringLiteral("qnoNO"));
  EXPECT_EQ(EnumFromValue(text("itAfter"), InsertPosition, 1, 1), 3);
  // The third argument answers for a missing key, the fourth for a text that is not in the table.
  // An empty text counts as the latter and gives 1 here, not 2.
  EXPECT_EQ(EnumFromValue(missing, DiscAutoLoad, 2, 1), 2);
  EXPECT_EQ(EnumFromValue(text("bogus"), DiscAutoLoad, 2, 1), 1);
  EXPECT_EQ(EnumFromValue(text(""), DiscAutoLoad, 2, 1), 1);
  EXPECT_EQ(EnumFromValue(text("qnoPlayTime"), Choice, 1, 1), 8);
  // The table has eleven entries, yet this code is 39: codes are kept in the entries and are not
  // positions in the table.
  EXPECT_EQ(EnumFromValue(text("cfScenaristSD_csv"), ConverterOutput, 5, 5), 39);
  EXPECT_EQ(EnumToValue(EditorPage, 10), QStringLiteral("qnMTMultiMKV"));
  EXPECT_EQ(EnumToValue(EditorPage, 11), QString());  // the settings page has no name
  EXPECT_EQ(EnumToValue(Choice, 2), QString());

  // Every table: names are unique and read back to their own code.
  for (EnumNames names :
       {InsertPosition, DuplicatePosition, ThreeStateFlag, ChapterNumbering, Choice, ThumbnailMode,
        ConverterOutput, CuePreGap, MultipleChapterMode, DiscMode, TrackEditTool, MainFileName,
        SimpleChapters, HardLinking, ChapterStructure, LinkingMode, DiscAutoLoad, EditorPage}) {
    for (const EnumValueName &entry : names) {
      // Two different values that are no entry's code show a failed lookup and which way it
      // failed. A name used twice with different codes would fail here too, as one of the two
      // would read back the other's code.
      EXPECT_EQ(EnumFromValue(QString::fromLatin1(entry.name), names, -1, -2), entry.code) << entry.name;
      EXPECT_EQ(EnumToValue(names, entry.code), QLatin1String(entry.name));
    }
  }
  EXPECT_EQ(SettingsEnums::ConverterOutput.size(), 11u);
  EXPECT_EQ(SettingsEnums::EditorPage.size(), 10u);
}

TEST(SettingsValues, ColoursReadIdentifiersAndNumbersAndWriteTheToolkitForm) {
  // The lowest byte is red, so 255 is written as clRed and clYellow is 0x00FFFF. Decimal text may
  // be negative: -2147483633 has the same 32 bits as 0x8000000F. A colour with a known name is
  // written by name, any other as a dollar sign and eight hex digits.
  const struct {
    const char *stored;
    uint32_t value;
    const char *written;
  } cases[] = {
      {"$507FFF", 0x507FFF, "$00507FFF"},
      {"$00FACE87", 0xFACE87, "$00FACE87"},
      {"$8000000F", 0x8000000F, "clBtnFace"},
      {"clBtnFace", 0x8000000F, "clBtnFace"},
      {"clbtnface", 0x8000000F, "clBtnFace"},
      {"clBlack", 0x000000, "clBlack"},
      {"clWhite", 0xFFFFFF, "clWhite"},
      {"clSilver", 0xC0C0C0, "clSilver"},
      {"clYellow", 0x00FFFF, "clYellow"},
      {"$000045FF", 0x0045FF, "$000045FF"},
      {"255", 0x0000FF, "clRed"},
      {"-2147483633", 0x8000000F, "clBtnFace"},
      {"0x00AAE8EE", 0xAAE8EE, "$00AAE8EE"},
  };
  for (const auto &c : cases) {
    TColor color = 0;
    QString error;
    ASSERT_TRUE(ColorFromText(QString::fromLatin1(c.stored), color, error)) << c.stored;
    EXPECT_EQ(color, c.value) << c.stored;
    EXPECT_EQ(ColorToText(color), QString::fromLatin1(c.written)) << c.stored;
  }

  // Nine hex digits do not fit into 32 bits, and names need their exact identifier, so "green"
  // fails.
  for (const char *bad : {"green", "", "$", "$123456789", "12 34", "#FF0000"}) {
    // The start value shows that a failed read leaves the caller's colour alone.
    TColor color = 5;
    QString error;
    EXPECT_FALSE(ColorFromText(QString::fromLatin1(bad), color, error)) << bad;
    EXPECT_EQ(color, 5u);
    EXPECT_EQ(error, QStringLiteral("\"%1\" is an invalid integer").arg(QString::fromLatin1(bad)));
  }

  TColor color = 0;
  QString error;
  EXPECT_TRUE(ColorFromValue(missing, 0x8FBC8F, color, error));
  EXPECT_EQ(color, 0x8FBC8Fu);
  EXPECT_FALSE(ColorFromValue(text(""), 0x8FBC8F, color, error));  // present but empty is an error

  // White loses one step of red, FF to FE, so it is also written as a number and no longer as
  // clWhite.
  EXPECT_EQ(ColorToText(AvoidPureWhite(0xFFFFFFu)), QStringLiteral("$00FFFFFE"));
  EXPECT_EQ(AvoidPureWhite(0x507FFFu), 0x507FFFu);
}

TEST(SettingsValues, FrameRatesOutsideTheKnownShapesBecomeTheDefaultRate) {
  // An accepted text is returned as stored, so "23,976" keeps its comma. "25fps" is replaced as a
  // whole and not cut down to 25.
  const struct {
    std::optional<QString> value;
    const char *expected;
  } cases[] = {
      {text("25"), "25"},         {text("24000/1001"), "24000/1001"}, {text("23,976"), "23,976"},
      {text("23.976"), "23.976"}, {text("25fps"), "24000/1001"},      {text(""), "24000/1001"},
      {missing, "24000/1001"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FrameRateTextFromValue(c.value, QStringLiteral("24000/1001")), QString::fromLatin1(c.expected));
}
