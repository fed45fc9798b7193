// Small text forms of chapter sets for tests: a builder from a one-line description and a
// compact dump of a tree (numbers, times, names, flags), so that each case reads as
// "set, operation, path -> tree".
#pragma once

#include "model/chapters/MatroskaChapters.h"

#include <QString>

#include <memory>

namespace quillon::test {

// Editions are separated by ";". An edition starts with "E" plus optional flags (o ordered,
// h hidden, d default) and an optional duration "=100". Then atoms "Name@start" or
// "Name@start-end" in seconds (fractions allowed), "!h" hidden, "!x" disabled; "[" opens the
// nested atoms of the atom before it and "]" closes them. Example: "Eo=400 A@0-100 [A1@10] B@100-400".
std::unique_ptr<TMkChapters> buildSet(const QString &description);

// One line per edition ("E1 o h d =400") and per atom ("  1.1 0-100 A h x"), nested atoms
// indented by two more blanks. Times in seconds, ends only when the atom has one.
QString dumpSet(const TMkChapters &set);

// Seconds as nanoseconds, e.g. sec(1.5).
constexpr int64_t sec(double seconds) {
  return static_cast<int64_t>(seconds * 1e9 + (seconds >= 0 ? 0.5 : -0.5));
}

}  // namespace quillon::test
