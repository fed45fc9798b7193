// The text helpers of the SQL connection: quoting for SQL literals and the two date forms.
#include <gtest/gtest.h>

#include "services/database/client/SqlConnection.h"
#include "support/TestSupport.h"

namespace quillon::test {
namespace {

struct TextCase {
  const char *input;
  const char *expected;
};

TEST(SqlTexts, QuoteTextDoublesBackslashesBeforeQuotes) {
  const TextCase cases[] = {
      {"O'Neil\\Part", "O''Neil\\\\Part"},
      {"", ""},
      {"\\'", "\\\\''"},  // a backslash before a quote: two of each
      {"Rock 'n' Roll", "Rock ''n'' Roll"},
      {"plain", "plain"},
  };
  for (const TextCase &c : cases)
    EXPECT_EQ(TSQL_DB::QuoteText(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(SqlTexts, SwapDateFormatTurnsBetweenTheTwoFormsAndLeavesOthers) {
  const TextCase cases[] = {
      {"24.12.2023", "2023-12-24"},       {"2023-12-24", "24.12.2023"},
      {"24/12/2023", "24/12/2023"},       {"", ""},
      {"1.2.2023", "1.2.2023"},           {"ab.cd.efgh", "efgh-cd-ab"},  // characters are moved, not checked
      {"24.12.2023 10:00", "2023-12-24"},  // only the first ten characters count
  };
  for (const TextCase &c : cases)
    EXPECT_EQ(TSQL_DB::SwapDateFormat(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

}  // namespace
}  // namespace quillon::test
