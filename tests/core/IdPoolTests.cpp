// The id pool behind objects, routines, tweens and physics records: stale ids read as none, freed
// slots come back with a new generation, and generation 0 is skipped when it wraps.
#include "platform/core/IdPool.h"

#include <gtest/gtest.h>

// Each test builds its own pool, so the exact capacities and counts follow from the calls in that
// test alone. An id pairs a slot index with a generation, and is current only while both match a
// slot in use.
TEST(IdPool, IdsAreCurrentFromAllocateUntilFreeAndAZeroIdIsNone) {
    IdPool pool;
    EXPECT_FALSE(pool.IsCurrent(PoolId{}));
    EXPECT_FALSE(PoolId{});
    const PoolId a = pool.Allocate(), b = pool.Allocate();
    EXPECT_NE(a.index, 0u) << "index 0 is never handed out";
    EXPECT_NE(a.index, b.index);
    EXPECT_TRUE(a && pool.IsCurrent(a) && pool.IsCurrent(b));
    EXPECT_EQ(pool.LiveCount(), 2u);
    // Capacity counts slots, the reserved slot 0 among them: 1 + 2 allocated = 3.
    EXPECT_EQ(pool.Capacity(), 3u);
    EXPECT_EQ(pool.At(a.index), a);

    EXPECT_TRUE(pool.Free(a));
    EXPECT_FALSE(pool.IsCurrent(a));
    EXPECT_FALSE(pool.At(a.index));
    // This is the id the slot will carry next, so matching it early would accept an id before
    // Allocate gives it out.
    EXPECT_FALSE(pool.IsCurrent({a.index, a.generation + 1})) << "a free slot has no current id";
    EXPECT_FALSE(pool.Free(a)) << "freed twice";
    EXPECT_FALSE(pool.Free({b.index, b.generation + 1})) << "an id never handed out";
    EXPECT_FALSE(pool.Free({99, 1}));
    EXPECT_TRUE(pool.IsCurrent(b));
    EXPECT_EQ(pool.LiveCount(), 1u);
}

TEST(IdPool, AFreedSlotComesBackWithTheNextGenerationAndTheOldIdStaysStale) {
    IdPool pool;
    const PoolId a = pool.Allocate();
    pool.Allocate();
    pool.Free(a);
    const PoolId again = pool.Allocate();
    EXPECT_EQ(again.index, a.index);
    EXPECT_EQ(again.generation, a.generation + 1);
    EXPECT_FALSE(pool.IsCurrent(a));
    EXPECT_TRUE(pool.IsCurrent(again));
    EXPECT_EQ(pool.Capacity(), 3u) << "no new slot while one is free";
}

TEST(IdPool, TheGenerationSkipsZeroWhenItWraps) {
    static_assert(IdPool::NextGeneration(1) == 2);
    static_assert(IdPool::NextGeneration(UINT32_MAX - 1) == UINT32_MAX);
    // Plain addition would give 0 here, the generation of the none id, so the step lands on 1.
    static_assert(IdPool::NextGeneration(UINT32_MAX) == 1);
}
