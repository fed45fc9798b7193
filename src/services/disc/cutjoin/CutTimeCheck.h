// Whether a time the user typed (or took from a key frame) may become a cut time of a plan.
#pragma once

#include <QString>

namespace quillon {

class TCutting_Join;

struct TCutTimeCheck {
  enum Result {
    Ignored,    // empty, or no time text the program reads
    Duplicate,  // the plan holds that cut time already
    TooLate,    // less than one second before the plan's maximum time (or beyond it)
    Accepted,
  };
  Result result = Ignored;
  QString timeText;  // the time in the nine-digit form HH:MM:SS.nnnnnnnnn (not for Ignored)
};

// Reads `text` in any time form the program knows and checks it against the plan.
TCutTimeCheck CheckCutTime(const TCutting_Join &plan, const QString &text);

}  // namespace quillon
