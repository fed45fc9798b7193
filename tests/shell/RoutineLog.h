// Collects the routine notes of the page routines while it lives (see shell/app/RoutineTrace).
#pragma once

#include <QStringList>

#include "shell/app/RoutineTrace.h"

namespace quillon::test {

class RoutineLog {
public:
  RoutineLog() {
    RoutineListener() = [this](const QString &routine) { calls << routine; };
  }
  ~RoutineLog() { RoutineListener() = nullptr; }
  RoutineLog(const RoutineLog &) = delete;
  RoutineLog &operator=(const RoutineLog &) = delete;

  QStringList calls;
};

}  // namespace quillon::test
