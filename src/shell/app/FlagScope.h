// A guard the pages' handlers use against their own re-entry: a handler that changes a control
// sets a flag for as long as it runs, so the change signal that comes back finds it set and
// does nothing.
#pragma once

namespace quillon {

// Sets a flag for the length of a scope and puts its old value back afterwards.
class TFlagScope {
public:
  explicit TFlagScope(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
  ~TFlagScope() { m_flag = m_old; }
  TFlagScope(const TFlagScope &) = delete;
  TFlagScope &operator=(const TFlagScope &) = delete;

private:
  bool &m_flag;
  bool m_old;
};

}  // namespace quillon
