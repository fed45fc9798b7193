// Shared set-up of the disc tests: a fresh home with a tool folder, and the class-wide
// settings of the disc tools and pipelines back at their start values afterwards.
#pragma once

#include "services/disc/DiscSettingsReset.h"
#include "support/DiscFakes.h"
#include "support/TestSupport.h"

#include <QDir>

namespace quillon::test {

class DiscToolTest : public QuillonHomeTest {
protected:
  void SetUp() override {
    QuillonHomeTest::SetUp();
    ResetDiscSettings();
    QDir().mkpath(tools());
  }
  void TearDown() override {
    ResetDiscSettings();
    QuillonHomeTest::TearDown();
  }
  QString tools() const { return homeFile(QStringLiteral("tools")); }
  QString work() const { return homeFile(QStringLiteral("work")); }
  QString install(const QString &fake, const QString &name = {}) {
    return installDiscFake(tools(), fake, name);
  }
};

}  // namespace quillon::test
