#include "tests/shellbrowser/ShellSupport.h"

#include "shellbrowser/ComRef.h"

#include <algorithm>
#include <cstring>

namespace shelltest {

// Releases the blocks still live and those held back after Free; only here are the counter's own
// blocks given back to CoTaskMemFree.
CountingMalloc::~CountingMalloc()
{
    for (auto& [block, size] : m_live)
        CoTaskMemFree(block);
    for (void* block : m_freed)
        CoTaskMemFree(block);
}

HRESULT CountingMalloc::QueryInterface(REFIID riid, void** object)
{
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IMalloc)) {
        *object = static_cast<IMalloc*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

void* CountingMalloc::Alloc(SIZE_T size)
{
    // A failAfter of 0 fails each call. A positive value counts down, so 1 grants one block and
    // fails the next; -1 is never changed and never fails.
    if (failAfter == 0)
        return nullptr;
    if (failAfter > 0)
        --failAfter;
    // A zero-byte request still gets a one-byte block so that it has a distinct address, though
    // its recorded size stays 0.
    void* block = CoTaskMemAlloc(size ? size : 1);
    if (!block)
        return nullptr;
    ++allocs;
    // Not zeroed: the code under test must write every byte it relies on.
    std::memset(block, 0xCD, size);
    m_live.emplace_back(block, size);
    return block;
}

void* CountingMalloc::Realloc(void*, SIZE_T)
{
    return nullptr; // nothing here reallocates lists
}

void CountingMalloc::Free(void* block)
{
    // Null is ignored before the lookup, so FreePidl(nullptr) never shows up as a foreign free.
    if (!block)
        return;
    auto live = std::find_if(m_live.begin(), m_live.end(), [&](auto& entry) { return entry.first == block; });
    if (live != m_live.end()) {
        ++frees;
        m_live.erase(live);
        m_freed.insert(block); // kept, so its address is not handed out again
        return;
    }
    // A block freed earlier stays in m_freed and is not handed back, so a second free is counted
    // and goes no further.
    if (m_freed.count(block)) {
        ++doubleFrees;
        return;
    }
    ++foreignFrees;
    CoTaskMemFree(block);
}

SIZE_T CountingMalloc::GetSize(void* block)
{
    return SizeOf(block);
}

int CountingMalloc::DidAlloc(void* block)
{
    // Only live blocks count, so a block already freed answers 0.
    return std::any_of(m_live.begin(), m_live.end(), [&](auto& entry) { return entry.first == block; });
}

size_t CountingMalloc::SizeOf(const void* block) const
{
    for (auto& [live, size] : m_live)
        if (live == block)
            return size;
    return 0;
}

std::vector<BYTE> ListBytes(std::initializer_list<USHORT> counts)
{
    std::vector<BYTE> bytes;
    BYTE fill = 0x41;
    // Each count is written low byte first and includes its own two bytes: {20, 14} gives 2 + 18
    // and 2 + 12 bytes plus the terminator, 36 in all. Counts below 3 get no filler.
    for (USHORT cb : counts) {
        bytes.push_back(static_cast<BYTE>(cb & 0xFF));
        bytes.push_back(static_cast<BYTE>(cb >> 8));
        for (int i = 2; i < cb; ++i)
            bytes.push_back(fill);
        ++fill;
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

std::vector<BYTE> BytesOf(LPCITEMIDLIST list)
{
    const BYTE* start = reinterpret_cast<const BYTE*>(list);
    return std::vector<BYTE>(start, start + GetPidlSize(list));
}

namespace {

std::string NormalName(IShellFolder* folder, LPCITEMIDLIST item)
{
    char name[kDisplayNameCapacity];
    return GetItemDisplayName(folder, item, SHGDN_NORMAL, name) ? name : "";
}

// The desktop's "/" item (the Unix root, Z:\), as a list the shell made.
LPITEMIDLIST RootItem(IShellFolder* desktop)
{
    ComRef<IEnumIDList> items;
    if (FAILED(desktop->EnumObjects(nullptr, SHCONTF_FOLDERS, items.put())) || !items)
        return nullptr;
    LPITEMIDLIST item = nullptr;
    ULONG fetched = 0;
    // Items that are not "/" are freed with CoTaskMemFree, since the shell made them. The match is
    // handed to the caller, who frees it the same way.
    while (items->Next(1, &item, &fetched) == S_OK && fetched == 1) {
        if (NormalName(desktop, item) == "/")
            return item;
        CoTaskMemFree(item);
    }
    return nullptr;
}

std::vector<WCHAR> Wide(const std::string& text)
{
    std::vector<WCHAR> wide(text.size() + 1);
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

} // namespace

LPITEMIDLIST ChildItem(IShellFolder* folder, const std::string& name)
{
    std::vector<WCHAR> wide = Wide(name);
    LPITEMIDLIST parsed = nullptr;
    ULONG eaten = 0;
    if (FAILED(folder->ParseDisplayName(nullptr, nullptr, wide.data(), &eaten, &parsed, nullptr)))
        return nullptr;
    // The parsed list comes from the shell's allocator. The copy moves it to g_shellMalloc, so
    // callers free it like every other list here.
    LPITEMIDLIST copy = ClonePidl(parsed);
    CoTaskMemFree(parsed);
    return copy;
}

LPITEMIDLIST AbsoluteUnderRoot(const std::string& path)
{
    // Only drive Z, in either case, followed by ":\" is accepted. "Z:\tmp\x" leaves "tmp\x" to
    // parse under the root item, and "Z:\" alone gives the root item's list.
    if (path.size() < 3 || (path[0] != 'Z' && path[0] != 'z') || path.compare(1, 2, ":\\") != 0)
        return nullptr;
    ComRef<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(desktop.put())))
        return nullptr;
    LPITEMIDLIST root = RootItem(desktop.get());
    if (!root)
        return nullptr;
    CPidl absolute(ClonePidl(root));
    ComRef<IShellFolder> rootFolder;
    // The shell's root list is freed whatever the bind did; the clone held in absolute is what
    // gets returned.
    HRESULT bound = desktop->BindToObject(root, nullptr, IID_IShellFolder, rootFolder.put_void());
    CoTaskMemFree(root);
    if (FAILED(bound))
        return nullptr;
    std::string rest = path.substr(3);
    if (!rest.empty()) {
        CPidl relative(ChildItem(rootFolder.get(), rest));
        if (!relative)
            return nullptr;
        // If the append's allocation fails, absolute holds none and null is returned.
        absolute.Append(relative.get());
    }
    return absolute.release();
}

IShellFolder* BindAbsolute(LPCITEMIDLIST absPidl)
{
    ComRef<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(desktop.put())))
        return nullptr;
    IShellFolder* folder = nullptr;
    // The folder's reference passes to the caller, who must Release it.
    if (FAILED(desktop->BindToObject(absPidl, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder))))
        return nullptr;
    return folder;
}

std::string ParsingName(LPCITEMIDLIST absPidl)
{
    ComRef<IShellFolder> desktop;
    char name[kDisplayNameCapacity];
    if (FAILED(SHGetDesktopFolder(desktop.put())) || !GetItemDisplayName(desktop.get(), absPidl, SHGDN_FORPARSING, name))
        return "";
    return name;
}

std::string UnixPathOf(const std::string& windowsPath)
{
    std::vector<WCHAR> wide = Wide(windowsPath);
    char* unix = wine_get_unix_file_name(wide.data());
    if (!unix)
        return "";
    std::string result = unix;
    // The Unix name is copied first and then freed with HeapFree on the process heap.
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

} // namespace shelltest
