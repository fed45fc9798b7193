// Checks a page's typed controls against the controls' names: a member filled with the wrong
// widget works the wrong control without any lookup failing, so only the names catch it.
#pragma once

#include "shell/window/PageControls.h"

#include <QLatin1String>
#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace quillon::test {

struct NamedMember {
  const char *member;
  QObject *control;
};

// The member's name with the control it holds.
#define MEMBER(sheet, name)      \
  ::quillon::test::NamedMember { \
#name, (sheet).name.get()    \
  }

// Every member is the control named as the member, inside `holder` (or `holder` itself), and the
// list covers the whole struct (each member is one control pointer).
template <class Sheet>
void expectNamedAsMembers(const std::vector<NamedMember> &members, const QWidget *holder) {
  EXPECT_EQ(members.size() * sizeof(TControlRef<QObject>), sizeof(Sheet))
      << "a member is missing from the list";
  for (const NamedMember &row : members) {
    SCOPED_TRACE(row.member);
    EXPECT_EQ(row.control->objectName(), QLatin1String(row.member));
    EXPECT_TRUE(holder == row.control || holder->isAncestorOf(qobject_cast<QWidget *>(row.control)));
  }
}

// The list of a struct's members as it is, after checking that it covers the whole struct.
template <class Sheet>
std::vector<NamedMember> coveringWhole(const Sheet &, std::vector<NamedMember> members) {
  EXPECT_EQ(members.size() * sizeof(TControlRef<QObject>), sizeof(Sheet))
      << "a member of " << typeid(Sheet).name() << " is missing from the list";
  return members;
}

}  // namespace quillon::test
