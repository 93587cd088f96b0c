/*
 * Counts live objects to show when reference-counted ones die. Instances come from an
 * autoreleasing create, and are then held by retain or RefPtr while the current pool is drained.
 * The counter is static and shared, so a test that left an object alive would shift the numbers
 * the next one expects.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
namespace {

struct Counted : Ref {
  static inline int alive = 0;
  bool ok = true;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
  // Stores and returns the same flag, so create(false) takes the failure path after the
  // constructor has already counted the object.
  bool init(bool succeed) { return ok = succeed; }
  static Counted* create(bool succeed) { return createAutoreleased<Counted>(succeed); }
};

TEST(RefTest, CreatedObjectLivesUntilThePoolDrainsUnlessRetained) {
  Counted* dropped = Counted::create(true);
  Counted* kept = Counted::create(true);
  ASSERT_NE(dropped, nullptr);
  kept->retain();
  EXPECT_EQ(Counted::alive, 2);
  AutoreleasePool::current().drain();
  EXPECT_EQ(Counted::alive, 1);
  kept->release();
  EXPECT_EQ(Counted::alive, 0);
}

TEST(RefTest, FailedInitYieldsNullAndDestroysTheObject) {
  EXPECT_EQ(Counted::create(false), nullptr);
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(AutoreleasePool::current().size(), 0u);
}

TEST(RefTest, RefPtrRetainsAndReleases) {
  RefPtr<Counted> holder = Counted::create(true);
  AutoreleasePool::current().drain();
  EXPECT_EQ(Counted::alive, 1);
  RefPtr<Counted> copy = holder;
  // The drain took the pool's reference, so 2 is holder plus copy.
  EXPECT_EQ(holder->referenceCount(), 2u);
  holder = holder.get();  // self-assignment keeps the object
  EXPECT_EQ(copy->referenceCount(), 2u);
  holder.reset();
  copy.reset();
  EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
}  // namespace engine
