#include "face/guarded.h"
#include "face/modal_watch.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Whatever a handler throws ends in one box (the reason, a blank line, the
// message), and the program goes on to the next handler.
TEST(GuardedHandler, AnEscapingExceptionEndsInOneBoxAndTheProgramGoesOn) {
  const struct {
    std::function<void()> handler;
    const char* box;
  } rows[] = {
      {[] { throw std::runtime_error("disk on fire"); }, "Unexpected error\n\ndisk on fire"},
      {[] { throw 7; }, "Unexpected error\n\nUnknown exception"},
  };
  for (const auto& row : rows) {
    const auto seen = SeenWhileOpen([&row] { Guarded(row.handler); });
    ASSERT_TRUE(seen) << row.box;
    EXPECT_EQ(seen->text, row.box);
  }
  bool after = false;
  Guarded([&after] { after = true; });
  EXPECT_TRUE(after);
}

} // namespace
