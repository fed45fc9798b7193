#include "services/disc/cutjoin/CutTimeCheck.h"

#include "model/time/TimeTexts.h"
#include "services/disc/jobs/CuttingJoin.h"

#include <optional>

namespace quillon {

namespace {
constexpr int64_t kOneSecondNs = 1000000000;
}

TCutTimeCheck CheckCutTime(const TCutting_Join &plan, const QString &text) {
  TCutTimeCheck check;
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() || DetectTimeFormat(trimmed) == TimeFormat::None)
    return check;
  // A time too large for 64 bits is no time at all (it must not turn into 0).
  const std::optional<int64_t> ns = ParseTimeText(trimmed);
  if (!ns || *ns < 0)
    return check;
  // Always the canonical form, so that two spellings of one time are one cut time.
  check.timeText = NsToTime(TimeFormat::Nanos, *ns);
  if (plan.CutTimes.contains(check.timeText))
    check.result = TCutTimeCheck::Duplicate;
  else if (*ns > plan.MaxTime - kOneSecondNs)
    check.result = TCutTimeCheck::TooLate;
  else
    check.result = TCutTimeCheck::Accepted;
  return check;
}

}  // namespace quillon
