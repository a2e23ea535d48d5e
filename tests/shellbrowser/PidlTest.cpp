// Item-list arithmetic on hand-built byte lists, with a counting allocator in place of the shell's.
#include "tests/support/Gtest.h"
#include "tests/shellbrowser/ShellSupport.h"

#include "shellbrowser/Pidl.h"

#include <cstring>
#include <optional>

using namespace shelltest;

namespace {

using Bytes = std::vector<BYTE>;

// A 20-byte item followed by an element whose count is 1, then bytes that must never be read.
Bytes MalformedAfterFirst()
{
    // ListBytes({20}) is 22 bytes. Writing 1 at offset 20 turns the terminator's low byte into a
    // count of 1, and the four appended bytes make 26 bytes in all, of which the tests expect only
    // the first 22 to count.
    Bytes bytes = ListBytes({20});
    bytes[20] = 1;
    bytes.insert(bytes.end(), {0x30, 0x00, 0x55, 0x55});
    return bytes;
}

// a's items followed by the whole of b.
Bytes Joined(const Bytes& a, const Bytes& b)
{
    // Drops a's two-byte terminator and keeps b's terminator, so {20, 14} joined with {14} gives
    // 34 + 16 = 50 bytes. Sizes come from GetPidlSize, so a malformed a is cut where its walk
    // ends.
    Bytes joined(a.begin(), a.begin() + (GetPidlSize(AsList(a)) - 2));
    joined.insert(joined.end(), b.begin(), b.begin() + GetPidlSize(AsList(b)));
    return joined;
}

// A count of 1 in the very first element. The tests expect this to read as an empty list, with
// size 2 and no items, and the three bytes after it are ignored.
Bytes MalformedAtStart()
{
    return Bytes{1, 0, 0x30, 0x00, 0x55};
}

// A list placed at the very end of its own block, so a read past the terminator leaves the block.
struct TightList {
    // The block is exactly as long as the bytes, unlike a vector that may have spare capacity, so
    // any read past the last byte falls outside the allocation.
    explicit TightList(const Bytes& bytes) : storage(new BYTE[bytes.size()])
    {
        std::memcpy(storage.get(), bytes.data(), bytes.size());
    }
    LPCITEMIDLIST get() const { return reinterpret_cast<LPCITEMIDLIST>(storage.get()); }
    std::unique_ptr<BYTE[]> storage;
};

// Members are built in order, so the counting allocator exists before it is installed in
// g_shellMalloc, and the previous allocator is put back before the counter is destroyed.
struct Allocations : ::testing::Test {
    CountingMalloc malloc;
    ScopedShellMalloc scope{&malloc};

    // Every block handed out was freed exactly once, no block was freed twice, and nothing from
    // outside the counter was freed through it.
    void ExpectAllFreedOnce()
    {
        EXPECT_EQ(0u, malloc.Live());
        EXPECT_EQ(malloc.allocs, malloc.frees);
        EXPECT_EQ(0, malloc.doubleFrees);
        EXPECT_EQ(0, malloc.foreignFrees);
    }
};

} // namespace

TEST(PidlLayout, SizesCountsAndTheWalk)
{
    struct Case {
        const char* name;
        std::optional<Bytes> list;
        UINT size, count;
        std::vector<ptrdiff_t> itemOffsets; // where GetNextItemId steps, item by item
    };
    // Sizes include the two-byte terminator: {20, 14} is 20 + 14 + 2 = 36, with items at offsets 0
    // and 20. A null list has size 0, while the empty list is just its terminator, size 2.
    const Case cases[] = {
        {"none", std::nullopt, 0, 0, {}},
        {"empty", ListBytes({}), 2, 0, {}},
        {"20 and 14", ListBytes({20, 14}), 36, 2, {0, 20}},
        {"a bare count", ListBytes({2}), 4, 1, {0}},
        {"count 1 after an item", MalformedAfterFirst(), 22, 1, {0}},
        {"count 1 first", MalformedAtStart(), 2, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TightList> tight;
        // Each list is copied into its own exact block, so a walk that misreads a count runs off
        // the end of the allocation.
        if (c.list)
            tight.emplace(*c.list);
        LPCITEMIDLIST list = tight ? tight->get() : nullptr;
        EXPECT_EQ(c.size, GetPidlSize(list));
        EXPECT_EQ(c.count, CountPidlItems(list));
        LPCITEMIDLIST item = list;
        for (ptrdiff_t offset : c.itemOffsets) {
            ASSERT_NE(nullptr, item);
            EXPECT_EQ(offset, reinterpret_cast<const BYTE*>(item) - reinterpret_cast<const BYTE*>(list));
            item = GetNextItemId(item);
        }
        // Past the last item stands the terminator (or the malformed element), and nothing behind it.
        if (list) {
            // After the last listed offset, the walk sits on the terminator, or on the count-1
            // element in the malformed cases, and the next step is expected to give null rather
            // than a pointer beyond it.
            EXPECT_EQ(nullptr, GetNextItemId(item));
        }
    }
}

TEST_F(Allocations, ClonesAreExactCopiesEachFreedOnce)
{
    // The expected first-item copy of {20, 14}: the 20-byte item is kept and a fresh terminator
    // takes the place of the second item, 22 bytes in all.
    Bytes first20 = ListBytes({20, 14});
    first20.resize(20);
    first20.insert(first20.end(), {0, 0});
    Bytes malformedCopy = ListBytes({20});
    struct Case {
        const char* name;
        std::optional<Bytes> list;
        std::optional<Bytes> clone, first;
    };
    const Case cases[] = {
        {"none", std::nullopt, std::nullopt, std::nullopt},
        {"empty", ListBytes({}), ListBytes({}), ListBytes({})},
        {"one item", ListBytes({3}), ListBytes({3}), ListBytes({3})},
        {"20 and 14", ListBytes({20, 14}), ListBytes({20, 14}), first20},
        // A copy of a malformed list ends where the walk ended, with a real terminator.
        {"count 1 after an item", MalformedAfterFirst(), malformedCopy, malformedCopy},
        {"count 1 first", MalformedAtStart(), ListBytes({}), ListBytes({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TightList> tight;
        if (c.list)
            tight.emplace(*c.list);
        LPCITEMIDLIST list = tight ? tight->get() : nullptr;
        LPITEMIDLIST clone = ClonePidl(list);
        LPITEMIDLIST first = CloneFirstPidlItem(list);
        // Both copies are checked the same way. A missing expectation means the copy must be null,
        // as for a null source.
        for (auto [copy, expected] : {std::pair{clone, &c.clone}, std::pair{first, &c.first}}) {
            if (!*expected) {
                EXPECT_EQ(nullptr, copy);
                continue;
            }
            ASSERT_NE(nullptr, copy);
            EXPECT_EQ(**expected, BytesOf(copy));
            // SizeOf only knows blocks from the counting allocator, so this also shows the copies
            // were allocated through g_shellMalloc with no spare bytes.
            EXPECT_EQ((*expected)->size(), malloc.SizeOf(copy)) << "a copy is exactly the size of what it copies";
        }
        FreePidl(clone);
        FreePidl(first);
    }
    // Freeing null is expected to be harmless and to leave every count as it was.
    FreePidl(nullptr);
    ExpectAllFreedOnce();
}

TEST_F(Allocations, AFailedAllocationGivesNoneAndLeaksNothing)
{
    Bytes list = ListBytes({20, 14});
    // With failAfter at 0, every Alloc returns null, so neither clone nor the append into an empty
    // owner can get a block.
    malloc.failAfter = 0;
    EXPECT_EQ(nullptr, ClonePidl(AsList(list)));
    EXPECT_EQ(nullptr, CloneFirstPidlItem(AsList(list)));
    CPidl owner;
    owner.Append(AsList(list));
    EXPECT_FALSE(owner);

    // Holding a list, a failed append lets go of it and holds none.
    malloc.failAfter = 1;
    // A failAfter of 1 grants this clone and drops to 0, so the append's allocation below is the
    // one that fails. The final check then shows the held clone was freed: one alloc and one free.
    CPidl held(ClonePidl(AsList(list)));
    ASSERT_TRUE(held);
    held.Append(AsList(list));
    EXPECT_FALSE(held);
    ExpectAllFreedOnce();
}

TEST_F(Allocations, AppendJoinsCopiesAndFreesTheOldListOnce)
{
    struct Case {
        const char* name;
        std::optional<Bytes> held, given, result;
    };
    // Each case runs in its own scope, so the owner frees its list before ExpectAllFreedOnce
    // checks that the case left nothing live.
    const Case cases[] = {
        {"neither", std::nullopt, std::nullopt, std::nullopt},
        {"empty onto none holds the empty list, not none", std::nullopt, ListBytes({}), ListBytes({})},
        {"a list onto none is copied", std::nullopt, ListBytes({20, 14}), ListBytes({20, 14})},
        {"none onto a list changes nothing", ListBytes({20}), std::nullopt, ListBytes({20})},
        {"36 and 16 bytes make 50", ListBytes({20, 14}), ListBytes({14}), Joined(ListBytes({20, 14}), ListBytes({14}))},
        {"the empty list onto a list", ListBytes({20}), ListBytes({}), ListBytes({20})},
        {"the empty list onto the empty list", ListBytes({}), ListBytes({}), ListBytes({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            CPidl owner(c.held ? ClonePidl(AsList(*c.held)) : nullptr);
            // Kept to show that appending null leaves the very same block held rather than a copy
            // of it.
            LPITEMIDLIST before = owner.get();
            owner.Append(c.given ? AsList(*c.given) : nullptr);
            if (!c.result) {
                EXPECT_FALSE(owner);
            } else if (owner) {
                EXPECT_EQ(*c.result, BytesOf(owner.get()));
                EXPECT_EQ(c.result->size(), malloc.SizeOf(owner.get()));
                if (!c.given) {
                    EXPECT_EQ(before, owner.get());
                }
            } else {
                ADD_FAILURE() << "the owner holds none";
            }
        }
        ExpectAllFreedOnce();
    }
    // 36 + 16 - 2 = 50: the held list's 34 bytes before its terminator, plus all 16 bytes of the
    // appended list.
    const Bytes a = ListBytes({20, 14}), b = ListBytes({14});
    CPidl joined(ClonePidl(AsList(a)));
    joined.Append(AsList(b));
    EXPECT_EQ(50u, GetPidlSize(joined.get()));
}

TEST_F(Allocations, TheOwnerFreesExactlyOnce)
{
    const Bytes list = ListBytes({20});
    {
        CPidl owner(ClonePidl(AsList(list)));
        // After the assignment below frees it, the first block stays in the counter's freed set
        // and is not given back. Its address therefore cannot be reused by the next clone, and
        // DidAlloc on it stays false.
        LPITEMIDLIST first = owner.get();
        owner = ClonePidl(AsList(list)); // the first list goes here
        EXPECT_EQ(1, malloc.frees);
        owner.reset(owner.get()); // given its own list again: nothing is freed
        EXPECT_EQ(1, malloc.frees);
        EXPECT_FALSE(malloc.DidAlloc(first));
        LPITEMIDLIST handed = owner.release();
        EXPECT_FALSE(owner);
        // Takes over the released block and frees it at the end of the scope; this is the second
        // free counted below.
        CPidl next(handed);
    }
    EXPECT_EQ(2, malloc.frees);
    ExpectAllFreedOnce();
}

TEST(PidlConcat, JoinsWithTheShellAllocator)
{
    struct Case {
        const char* name;
        std::optional<Bytes> first, second;
        Bytes result;
    };
    // Unlike CPidl's Append, two null lists join to the empty list. A malformed first list is cut
    // at its 20-byte item: 20 + 6 + 2 = 28 bytes.
    const Case cases[] = {
        {"none and a list", std::nullopt, ListBytes({20}), ListBytes({20})},
        {"a list and none", ListBytes({20, 14}), std::nullopt, ListBytes({20, 14})},
        {"none and none", std::nullopt, std::nullopt, ListBytes({})},
        {"two lists", ListBytes({20, 14}), ListBytes({14}), Joined(ListBytes({20, 14}), ListBytes({14}))},
        {"a malformed list ends where its walk ends", MalformedAfterFirst(), ListBytes({6}),
         Joined(ListBytes({20}), ListBytes({6}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TightList> first, second;
        if (c.first)
            first.emplace(*c.first);
        if (c.second)
            second.emplace(*c.second);
        // Each input sits in an exact block, and the result is expected to be non-null even when
        // both inputs are null.
        LPITEMIDLIST joined = ConcatPidls(first ? first->get() : nullptr, second ? second->get() : nullptr);
        ASSERT_NE(nullptr, joined);
        EXPECT_EQ(c.result, BytesOf(joined));
        CoTaskMemFree(joined); // the allocator SHGetMalloc gives
    }
}
