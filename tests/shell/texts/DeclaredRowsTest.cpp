// The store of the rows the built pages declare: one declaration per built page, so that a page
// built in two windows keeps both windows' rows, and a page built again in its window replaces
// its rows instead of doubling them.
#include <QWidget>

#include <memory>

#include "shell/texts/DeclaredRows.h"
#include "support/TestSupport.h"

namespace quillon::test {
namespace {

struct TPageA {};
struct TPageB {};

QStringList Names(const TDeclaredRows<QPointer<QWidget>> &rows) {
  QStringList names;
  rows.forEach(
      [&](const QPointer<QWidget> &row) { names << (row ? row->objectName() : QStringLiteral("-")); });
  return names;
}

std::unique_ptr<QWidget> Named(const char *name) {
  auto widget = std::make_unique<QWidget>();
  widget->setObjectName(QLatin1String(name));
  return widget;
}

TEST(DeclaredRowsTest, KeepsEachBuiltPageAndReplacesAPageDeclaredAgainWithItsControls) {
  TDeclaredRows<QPointer<QWidget>> rows;
  const auto first = Named("first");
  const auto second = Named("second");
  const auto other = Named("other");
  const auto extra = Named("extra");
  rows.declare(typeid(TPageA), {first.get()});
  rows.declare(typeid(TPageB), {other.get()});
  // The same page in another window: beside the first.
  rows.declare(typeid(TPageA), {second.get()});
  EXPECT_EQ(Names(rows), (QStringList{"first", "other", "second"}));
  // The first window's page declared again with one of its controls: replaced in its place.
  rows.declare(typeid(TPageA), {first.get(), extra.get()});
  EXPECT_EQ(Names(rows), (QStringList{"first", "extra", "other", "second"}));
  // Another page type sharing a control is another page.
  rows.declare(typeid(TPageB), {second.get()});
  EXPECT_EQ(Names(rows), (QStringList{"first", "extra", "other", "second", "second"}));
}

TEST(DeclaredRowsTest, DropsThePagesWhoseControlsAreAllGoneAtTheNextDeclaration) {
  TDeclaredRows<QPointer<QWidget>> rows;
  auto gone = Named("gone");
  auto half = Named("half");
  const auto stays = Named("stays");
  const auto later = Named("later");
  rows.declare(typeid(TPageA), {gone.get()});
  rows.declare(typeid(TPageB), {half.get(), stays.get()});
  gone.reset();
  half.reset();
  EXPECT_EQ(Names(rows), (QStringList{"-", "-", "stays"}));
  rows.declare(typeid(TPageA), {later.get()});
  EXPECT_EQ(Names(rows), (QStringList{"-", "stays", "later"})) << "a page with a control left keeps its rows";
}

}  // namespace
}  // namespace quillon::test
