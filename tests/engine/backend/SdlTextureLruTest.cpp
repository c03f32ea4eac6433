#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlTextureLru.h"

using namespace engine;

namespace {

// The cache only counts pixels; null textures keep this test free of any renderer.
TEST(SdlTextureLruTest, DropsLeastRecentlyUsedOverBudget) {
    SdlTextureLru lru(3 * 10 * 10 * 4);  // three 10x10 textures
    lru.insert("a", nullptr, 10, 10);
    lru.insert("b", nullptr, 10, 10);
    lru.insert("c", nullptr, 10, 10);
    ASSERT_NE(lru.find("a"), nullptr);  // a is now the freshest
    lru.insert("d", nullptr, 10, 10);
    EXPECT_EQ(lru.find("b"), nullptr);
    EXPECT_NE(lru.find("a"), nullptr);
    EXPECT_NE(lru.find("c"), nullptr);
    EXPECT_NE(lru.find("d"), nullptr);
    EXPECT_EQ(lru.bytes(), 3u * 400u);

    // One entry larger than the whole budget still stays: it is being drawn right now.
    lru.insert("huge", nullptr, 100, 100);
    EXPECT_EQ(lru.size(), 1u);
    ASSERT_NE(lru.find("huge"), nullptr);
    EXPECT_EQ(lru.find("huge")->width, 100);

    const uint64_t before = lru.find("huge")->serial;
    lru.insert("huge", nullptr, 5, 5);  // same key replaces, never duplicates
    EXPECT_EQ(lru.size(), 1u);
    EXPECT_EQ(lru.bytes(), 100u);
    // A new picture under the same key (and maybe the same address) is told apart.
    EXPECT_NE(lru.find("huge")->serial, before);
}

}  // namespace
