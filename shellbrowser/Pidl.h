// Shell item identifier lists: measuring, walking, copying, joining and freeing them, the owner
// CPidl, and the icon and display name of an item.
//
// Layout: items back to back, each a 16-bit little-endian count of its bytes (the count included)
// and the folder's data; a count of 0 ends the list. The empty list is that terminator alone and is
// not the same as no list (null). A count of 1 is malformed and ends the list like a terminator,
// so no walk can loop or run past a broken list.
#pragma once

#include <windows.h>
#include <shlobj.h>

// The shell's allocator, fetched once at start-up (null before): every list this subsystem makes
// comes from it and every list it frees goes back to it.
extern IMalloc* g_shellMalloc;

// Display names are written into buffers of this many bytes, terminator included.
constexpr size_t kDisplayNameCapacity = MAX_PATH;

// The item behind item (item's address plus its count); null when item is the terminator or malformed.
LPCITEMIDLIST GetNextItemId(LPCITEMIDLIST item);
// Size in bytes with the 2-byte terminator; 0 for no list.
UINT GetPidlSize(LPCITEMIDLIST list);
// Number of items, terminator not counted; 0 for no list.
UINT CountPidlItems(LPCITEMIDLIST list);

// A zero-filled block from the allocator the shell gives for this call (SHGetMalloc); null on failure.
void* AllocShellMemory(UINT size);
// first's items, then second's, then a terminator (AllocShellMemory); either may be null. Null on failure.
LPITEMIDLIST ConcatPidls(LPCITEMIDLIST first, LPCITEMIDLIST second);
// A copy of the whole list from g_shellMalloc; null for null or on failure.
LPITEMIDLIST ClonePidl(LPCITEMIDLIST list);
// A one-item list holding a copy of list's first item (an empty list for the empty list); null for null or on failure.
LPITEMIDLIST CloneFirstPidlItem(LPCITEMIDLIST list);
// The same from the given allocator.
LPITEMIDLIST CloneFirstPidlItem(IMalloc* malloc, LPCITEMIDLIST list);
// Frees a list with g_shellMalloc; null is ignored.
void FreePidl(LPITEMIDLIST list);

// The index in the system image list of the item named by an absolute list; flags go to
// SHGetFileInfoA as they are (callers pass SHGFI_PIDL | SHGFI_SYSICONINDEX among them). 0 when the
// shell gives nothing.
int GetIconIndex(LPCITEMIDLIST absPidl, UINT flags);

// Writes the display name of item (relative to folder) into text, which holds kDisplayNameCapacity
// bytes, always terminated. A parsing name (SHGDN_FORPARSING) that does not fit is refused, since a
// shortened path names another file; any other name is cut at a whole character. Returns false, with
// text not written, when the folder gives no name, the name cannot be converted or is refused.
bool GetItemDisplayName(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags, char* text);

// Owns one list, or none, and frees it with g_shellMalloc exactly once. Not copyable: copies of
// lists are made explicitly with ClonePidl.
class CPidl {
public:
    CPidl() = default;
    explicit CPidl(LPITEMIDLIST owned) : m_pidl(owned) {}
    virtual ~CPidl();
    CPidl(const CPidl&) = delete;
    CPidl& operator=(const CPidl&) = delete;

    // Takes over owned; the list held before is freed first.
    CPidl& operator=(LPITEMIDLIST owned)
    {
        reset(owned);
        return *this;
    }

    LPITEMIDLIST get() const { return m_pidl; }
    explicit operator bool() const { return m_pidl != nullptr; }
    LPITEMIDLIST release();
    void reset(LPITEMIDLIST owned = nullptr);

    // Appends list's items (list is not taken over). Holding none, the owner takes a copy of list;
    // given none, nothing changes. When the joined list cannot be allocated the owner holds none.
    void Append(LPCITEMIDLIST list);

private:
    LPITEMIDLIST m_pidl = nullptr;
};
