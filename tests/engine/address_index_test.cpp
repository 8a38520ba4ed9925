/*
 * Runs the same random sets and erasures on an AddressIndex and on a std::map, then compares the
 * two for each address and reuses the index after clearing it.
 */
#include "engine/address_index.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <vector>

using qx5::AddressIndex;

namespace {

// Thousands of entries joining and leaving in random order, against a std::map doing the same.
TEST(AddressIndex, AgreesWithAMapThroughManySetsAndErasures)
{
    std::vector<int> objects(5000);
    AddressIndex index;
    std::map<const void*, std::size_t> expected;
    // The fixed seed repeats the same sequence of steps in every run, so a failure can be
    // reproduced.
    std::mt19937 random(7);
    for (int step = 0; step < 100000; ++step) {
        const void* address = &objects[random() % objects.size()];
        if (random() % 3 == 0) {
            // The address drawn may not be in the index at this point; erasing it must then change
            // nothing, as with the map.
            index.Erase(address);
            expected.erase(address);
        } else {
            index.Set(address, std::size_t(step));
            expected[address] = std::size_t(step);
        }
    }
    for (const int& object : objects) {
        std::optional<std::size_t> found = index.Find(&object);
        auto known = expected.find(&object);
        ASSERT_EQ(found.has_value(), known != expected.end());
        if (found)
            EXPECT_EQ(*found, known->second);
    }
    index.Clear();
    EXPECT_FALSE(index.Find(&objects[0]));
    index.Set(&objects[0], 3);
    EXPECT_EQ(index.Find(&objects[0]), std::optional<std::size_t>(3));
}

} // namespace
