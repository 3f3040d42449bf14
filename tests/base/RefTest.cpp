/*
 * Follows reference counts through the autorelease pool and RefPtr by counting live Probe objects.
 * The pool is shared by the tests, so they clear it before relying on it.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"

namespace {

struct Probe : tin::Ref {
    static int alive;
    bool initResult = true;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    bool init(bool ok) { return ok; }
};
int Probe::alive = 0;

TEST(RefTest, AutoreleasedObjectLivesUntilThePoolDrains) {
    auto* pool = tin::AutoreleasePool::getInstance();
    pool->clear();
    Probe* p = tin::createAndInit<Probe>(true);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Probe::alive, 1);
    // The count is now 2. The drain takes the pool's reference and the release below takes the
    // last.
    p->retain();
    pool->clear();
    EXPECT_EQ(Probe::alive, 1) << "a retained object survives the drain";
    p->release();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(RefTest, FailedInitDestroysAndReturnsNull) {
    EXPECT_EQ(tin::createAndInit<Probe>(false), nullptr);
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(tin::AutoreleasePool::getInstance()->size(), 0u);
}

TEST(RefTest, RefPtrHoldsAndReleases) {
    tin::AutoreleasePool::getInstance()->clear();
    {
        tin::RefPtr<Probe> held(tin::createAndInit<Probe>(true));
        tin::AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(Probe::alive, 1);
        tin::RefPtr<Probe> copy = held;
        // The pool has already let go, so the two references are held and copy.
        EXPECT_EQ(held->getReferenceCount(), 2u);
    }
    EXPECT_EQ(Probe::alive, 0);
}

}  // namespace
