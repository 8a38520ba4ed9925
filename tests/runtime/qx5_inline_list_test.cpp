// The list reads back exactly what was last assigned, whether it sits inline or on the heap,
// whatever it held before; copies do not share storage.
#include "runtime/qx5_inline_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using List = QX5_InlineList<int, 3>;

std::vector<int> Read(const List& list)
{
    auto view = list.View();
    EXPECT_EQ(view.size(), list.size());
    return { view.begin(), view.end() };
}

TEST(QX5_InlineList, ReadsBackTheLastAssignmentAcrossInlineAndHeap)
{
    struct Case {
        const char* name;
        std::vector<int> values;
    };
    // Assigned in this order to one list, so each case follows a list of another length.
    const Case cases[] = {
        { "empty", {} },
        { "long from empty", { 1, 2, 3, 4, 5 } },
        { "short after long", { 7 } },
        { "full inline", { 4, 5, 6 } },
        { "one past inline", { 8, 9, 10, 11 } },
        { "empty after long", {} },
    };
    List bySpan, byVector;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bySpan.Assign(std::span<const int>(c.values));
        byVector.Assign(std::vector<int>(c.values));
        EXPECT_EQ(Read(bySpan), c.values);
        EXPECT_EQ(Read(byVector), c.values);
    }
}

TEST(QX5_InlineList, CopiesAreZerosOrIndependent)
{
    List list;
    list.AssignCopies(5, 0);
    EXPECT_EQ(Read(list), std::vector<int>(5, 0));
    list.AssignCopies(2, 0);
    EXPECT_EQ(Read(list), std::vector<int>(2, 0));

    for (std::size_t length : { 2u, 6u }) {
        SCOPED_TRACE(length);
        List original;
        original.AssignCopies(length, 1);
        List copy = original;
        original.AssignCopies(length, 9);
        EXPECT_EQ(Read(copy), std::vector<int>(length, 1));
    }
}

} // namespace
