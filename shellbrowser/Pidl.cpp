// Item identifier list arithmetic and the list owner; every copy is exactly the size of what it copies.
#include "shellbrowser/Pidl.h"

#include <cstring>

IMalloc* g_shellMalloc = nullptr;

namespace {

// The count of the item at p, read bytewise: items need not be aligned.
size_t ItemSize(const void* p)
{
    USHORT cb = 0;
    std::memcpy(&cb, p, sizeof(cb));
    return cb;
}

const BYTE* Bytes(LPCITEMIDLIST list)
{
    return reinterpret_cast<const BYTE*>(list);
}

// Bytes of the items alone, without the terminator; counts below 2 end the list.
size_t ItemBytes(LPCITEMIDLIST list)
{
    if (!list)
        return 0;
    size_t total = 0;
    for (size_t cb = ItemSize(Bytes(list)); cb >= 2; cb = ItemSize(Bytes(list) + total))
        total += cb;
    return total;
}

void WriteTerminator(BYTE* at)
{
    at[0] = 0;
    at[1] = 0;
}

void* ShellAlloc(size_t size)
{
    return g_shellMalloc ? g_shellMalloc->Alloc(size) : nullptr;
}

// A new list of the given item bytes and a terminator, from malloc (none: no list).
LPITEMIDLIST CopyItems(IMalloc* malloc, const BYTE* items, size_t bytes)
{
    auto* copy = malloc ? static_cast<BYTE*>(malloc->Alloc(bytes + 2)) : nullptr;
    if (!copy)
        return nullptr;
    if (bytes)
        std::memcpy(copy, items, bytes);
    WriteTerminator(copy + bytes);
    return reinterpret_cast<LPITEMIDLIST>(copy);
}

} // namespace

LPCITEMIDLIST GetNextItemId(LPCITEMIDLIST item)
{
    if (!item)
        return nullptr;
    size_t cb = ItemSize(Bytes(item));
    return cb < 2 ? nullptr : reinterpret_cast<LPCITEMIDLIST>(Bytes(item) + cb);
}

UINT GetPidlSize(LPCITEMIDLIST list)
{
    return list ? static_cast<UINT>(ItemBytes(list) + 2) : 0;
}

UINT CountPidlItems(LPCITEMIDLIST list)
{
    UINT count = 0;
    for (LPCITEMIDLIST item = list; item && ItemSize(item) >= 2; item = GetNextItemId(item))
        ++count;
    return count;
}

void* AllocShellMemory(UINT size)
{
    IMalloc* malloc = nullptr;
    if (FAILED(SHGetMalloc(&malloc)) || !malloc)
        return nullptr;
    void* block = malloc->Alloc(size);
    if (block)
        std::memset(block, 0, size);
    malloc->Release();
    return block;
}

LPITEMIDLIST ConcatPidls(LPCITEMIDLIST first, LPCITEMIDLIST second)
{
    const size_t head = ItemBytes(first);
    const size_t tail = ItemBytes(second);
    auto* joined = static_cast<BYTE*>(AllocShellMemory(static_cast<UINT>(head + tail + 2)));
    if (!joined)
        return nullptr;
    if (head)
        std::memcpy(joined, first, head);
    if (tail)
        std::memcpy(joined + head, second, tail);
    WriteTerminator(joined + head + tail);
    return reinterpret_cast<LPITEMIDLIST>(joined);
}

LPITEMIDLIST ClonePidl(LPCITEMIDLIST list)
{
    return list ? CopyItems(g_shellMalloc, Bytes(list), ItemBytes(list)) : nullptr;
}

LPITEMIDLIST CloneFirstPidlItem(LPCITEMIDLIST list)
{
    return CloneFirstPidlItem(g_shellMalloc, list);
}

LPITEMIDLIST CloneFirstPidlItem(IMalloc* malloc, LPCITEMIDLIST list)
{
    if (!list)
        return nullptr;
    size_t cb = ItemSize(Bytes(list));
    return CopyItems(malloc, Bytes(list), cb < 2 ? 0 : cb);
}

void FreePidl(LPITEMIDLIST list)
{
    if (list && g_shellMalloc)
        g_shellMalloc->Free(list);
}

int GetIconIndex(LPCITEMIDLIST absPidl, UINT flags)
{
    SHFILEINFOA info = {};
    if (!absPidl)
        return 0; // with SHGFI_PIDL a null list is no path either
    SHGetFileInfoA(reinterpret_cast<LPCSTR>(absPidl), 0, &info, sizeof(info), flags);
    return info.iIcon;
}

CPidl::~CPidl()
{
    reset();
}

LPITEMIDLIST CPidl::release()
{
    LPITEMIDLIST list = m_pidl;
    m_pidl = nullptr;
    return list;
}

void CPidl::reset(LPITEMIDLIST owned)
{
    if (owned == m_pidl)
        return;
    FreePidl(m_pidl);
    m_pidl = owned;
}

void CPidl::Append(LPCITEMIDLIST list)
{
    if (!list)
        return;
    if (!m_pidl) {
        m_pidl = ClonePidl(list);
        return;
    }
    const size_t head = ItemBytes(m_pidl);
    const size_t tail = ItemBytes(list);
    auto* joined = static_cast<BYTE*>(ShellAlloc(head + tail + 2));
    if (joined) {
        std::memcpy(joined, m_pidl, head);
        if (tail)
            std::memcpy(joined + head, list, tail);
        WriteTerminator(joined + head + tail);
    }
    // The old list goes in every case: on failure the owner is left with none.
    reset(reinterpret_cast<LPITEMIDLIST>(joined));
}
