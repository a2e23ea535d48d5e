// The window table on made-up handles: first entry wins, removal takes every entry of an object.
#include "tests/support/Gtest.h"

#include "controls/WindowTable.h"

namespace {

HWND Fake(int n)
{
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1000 + n));
}

TEST(WindowTable, FindsTheFirstEntryOfAWindow)
{
    WindowTable<int> table;
    int a = 1, b = 2;
    EXPECT_EQ(nullptr, table.Find(Fake(1)));
    table.Add(Fake(1), &a);
    table.Add(Fake(2), &b);
    table.Add(Fake(1), &b); // no duplicate check: the earlier pair keeps winning
    EXPECT_EQ(3, table.Count());
    EXPECT_EQ(&a, table.Find(Fake(1)));
    EXPECT_EQ(&b, table.Find(Fake(2)));
    EXPECT_EQ(nullptr, table.Find(Fake(3)));
}

TEST(WindowTable, RemovesEveryEntryOfAnObjectAndLetsGoOfItsStorage)
{
    WindowTable<int> table;
    int a = 1, b = 2;
    table.Add(Fake(1), &a);
    table.Add(Fake(2), &b);
    table.Add(Fake(3), &a);
    table.Remove(&a);
    EXPECT_EQ(1, table.Count());
    EXPECT_EQ(nullptr, table.Find(Fake(1)));
    EXPECT_EQ(nullptr, table.Find(Fake(3)));
    EXPECT_EQ(&b, table.Find(Fake(2)));
    table.Remove(&a); // nothing left of it: no change
    EXPECT_EQ(1, table.Count());
    EXPECT_TRUE(table.HoldsStorage());
    table.Remove(&b);
    EXPECT_EQ(0, table.Count());
    EXPECT_FALSE(table.HoldsStorage());
    table.Add(Fake(4), &b); // usable again after becoming empty
    EXPECT_EQ(&b, table.Find(Fake(4)));
}

} // namespace
