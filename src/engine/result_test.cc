/*
 * Exercises the result type with a value and with void, along both success and failure. Where a
 * case goes on to read an error it first asserts that ok() is false, because error() on a success
 * throws from std::get or, for void, dereferences an empty optional.
 */
#include "engine/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

// The two numbers tell whether the object behind a Base pointer is still a Derived; the virtual
// destructor lets unique_ptr<Base> delete it.
struct Base {
  virtual ~Base() = default;
  virtual int number() const { return 1; }
};
struct Derived : Base {
  int number() const override { return 2; }
};

Result<int> halved(int value) {
  if (value % 2 != 0) return Failure{"odd: " + std::to_string(value)};
  return value / 2;
}

TEST(Result, HoldsTheValueOrTheError) {
  Result<int> even = halved(8);
  ASSERT_TRUE(even.ok());
  EXPECT_TRUE(static_cast<bool>(even));
  EXPECT_EQ(*even, 4);
  Result<int> odd = halved(7);
  ASSERT_FALSE(odd.ok());
  EXPECT_FALSE(static_cast<bool>(odd));
  EXPECT_EQ(odd.error(), "odd: 7");
}

// A file of a derived class is returned as the base class's, and a move-only
// value moves out whole.
TEST(Result, TakesWhatConvertsAndMovesItOut) {
  Result<std::unique_ptr<Base>> made = std::make_unique<Derived>();
  ASSERT_TRUE(made.ok());
  EXPECT_EQ(made.value()->number(), 2);
  // value_or can be called on an rvalue only, hence the std::move. Afterwards made still reports
  // ok(), but its pointer is null.
  std::unique_ptr<Base> taken = std::move(made).value_or(nullptr);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->number(), 2);
  Result<std::unique_ptr<Base>> none = Failure{"gone"};
  EXPECT_EQ(std::move(none).value_or(nullptr), nullptr);
}

// An error of its own kind, with more than words.
struct Refusal {
  int code = 0;
  std::string reason;
};

TEST(Result, CarriesAStructuredError) {
  Result<std::string, Refusal> refused = Failure{Refusal{3, "busy"}};
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().code, 3);
  EXPECT_EQ(refused.error().reason, "busy");
  Result<std::string, Refusal> given = std::string("ok");
  ASSERT_TRUE(given.ok());
  EXPECT_EQ(*given, "ok");
}

TEST(Result, StepsThatMakeNothing) {
  Result<void> done;
  EXPECT_TRUE(done.ok());
  Result<void, Refusal> failed = Failure{Refusal{1, "no"}};
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().reason, "no");
  // Empty braces build a default Result, which holds no error, so the assignment turns a failure
  // into a success.
  failed = {};
  EXPECT_TRUE(failed.ok());
}

}  // namespace
}  // namespace engine
