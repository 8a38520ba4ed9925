/*
 * Checks the array helpers on small vectors of integers, strings and pointers. Resize, Add and
 * Remove change the vector they are given, whereas AddReturn, FindAll and Find leave it alone and
 * hand back a result. Pointer vectors are used where a missing element has to show as null.
 */
#include "model/qx5_array_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ints = std::vector<int>;

TEST(QX5_ArrayUtils, ResizeKeepsThePrefixAndPadsWithNone)
{
    int a = 1, b = 2, c = 3;
    std::vector<int*> array { &a, &b, &c };
    QX5_ArrayUtils::Resize(array, 2);
    EXPECT_EQ(array, (std::vector<int*> { &a, &b }));
    // Growing from 2 to 4 fills the new places with null; the pointer to c, cut off before, does
    // not come back.
    QX5_ArrayUtils::Resize(array, 4);
    EXPECT_EQ(array, (std::vector<int*> { &a, &b, nullptr, nullptr }));
    QX5_ArrayUtils::Resize(array, 0);
    EXPECT_TRUE(array.empty());
}

TEST(QX5_ArrayUtils, AddAppendsWithoutDuplicateTestAndAddReturnLeavesTheArgument)
{
    Ints array { 1 };
    QX5_ArrayUtils::Add(array, 1);
    EXPECT_EQ(array, (Ints { 1, 1 }));

    const Ints original { 1, 2 };
    const Ints added = QX5_ArrayUtils::AddReturn(original, 3);
    EXPECT_EQ(added, (Ints { 1, 2, 3 }));
    EXPECT_EQ(original, (Ints { 1, 2 }));
}

TEST(QX5_ArrayUtils, RemoveTakesOnlyTheFirstOccurrence)
{
    struct Case {
        const char* name;
        Ints array;
        int value;
        Ints expected;
    };
    // Removing 1 from { 1, 2, 1, 3 } takes only the leading 1 and closes the gap, leaving { 2, 1,
    // 3 }.
    const Case cases[] = {
        { "first of two", { 1, 2, 1, 3 }, 1, { 2, 1, 3 } },
        { "last element", { 1, 2, 3 }, 3, { 1, 2 } },
        { "missing value leaves an equal copy", { 1, 2, 3 }, 9, { 1, 2, 3 } },
        { "empty array", {}, 1, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ints array = c.array;
        QX5_ArrayUtils::Remove(array, c.value);
        EXPECT_EQ(array, c.expected);
    }
}

TEST(QX5_ArrayUtils, FindAllKeepsOrderAndFindGivesTheFirstOrNone)
{
    const std::vector<std::string> words { "cat", "horse", "dog", "mouse" };
    auto longWord = [](const std::string& word) { return word.size() > 3; };
    EXPECT_EQ(QX5_ArrayUtils::FindAll(words, longWord), (std::vector<std::string> { "horse", "mouse" }));
    EXPECT_EQ(QX5_ArrayUtils::Find(words, longWord), "horse");

    int a = 1;
    const std::vector<int*> pointers { &a };
    // Without a match the result is a default value, which for a pointer is null.
    EXPECT_EQ(QX5_ArrayUtils::Find(pointers, [](int* p) { return *p == 2; }), nullptr);
    EXPECT_TRUE(QX5_ArrayUtils::FindAll(pointers, [](int*) { return false; }).empty());
}

} // namespace
