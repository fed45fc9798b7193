// The services a window's pages serve its kit: each window reaches only the objects serving it,
// a later object takes the interface over, and an object may outlive the window's hosts (the
// window's children go after its members).
#include "shell/window/WindowHosts.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace quillon::test {
namespace {

class Greeter {
public:
  virtual int Greet() = 0;

protected:
  ~Greeter() = default;
};

class NumberedGreeter final : public Greeter {
public:
  explicit NumberedGreeter(int number) : m_number(number) {}
  int Greet() override { return m_number; }

private:
  int m_number;
};

TEST(WindowHostsTest, EachWindowReachesOnlyTheObjectsServingItWhileTheyLive) {
  auto first = std::make_shared<TWindowHosts>();
  auto second = std::make_shared<TWindowHosts>();
  NumberedGreeter one(1), two(2);
  {
    TServedHost<Greeter> served(first, &one);
    ASSERT_NE(first->Find<Greeter>(), nullptr);
    EXPECT_EQ(first->Find<Greeter>()->Greet(), 1);
    EXPECT_EQ(second->Find<Greeter>(), nullptr);

    // A later object takes the interface over; the earlier one going leaves it served.
    std::optional<TServedHost<Greeter>> later(std::in_place, first, &two);
    EXPECT_EQ(first->Find<Greeter>()->Greet(), 2);
    later.reset();
    EXPECT_EQ(first->Find<Greeter>(), nullptr);
  }
  EXPECT_EQ(first->Find<Greeter>(), nullptr);
}

TEST(WindowHostsTest, AnObjectOutlivingItsWindowsHostsGoesQuietly) {
  NumberedGreeter one(1);
  auto hosts = std::make_shared<TWindowHosts>();
  std::optional<TServedHost<Greeter>> served(std::in_place, hosts, &one);
  hosts.reset();
  served.reset();  // withdraws from nothing: the sanitizers catch a touch of the freed hosts

  // An object made without a window serves nothing.
  TServedHost<Greeter> alone(nullptr, &one);
}

}  // namespace
}  // namespace quillon::test
