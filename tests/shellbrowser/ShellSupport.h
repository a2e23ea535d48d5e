// Shell-browser test helpers: a counting allocator that stands in for the shell's, hand-built item
// lists, and absolute lists of real folders reached from the desktop's "/" item.
#pragma once

#include "shellbrowser/Pidl.h"

#include <windows.h>
#include <shlobj.h>

#include <set>
#include <string>
#include <vector>

namespace shelltest {

// An IMalloc that counts. Its own blocks are kept (not given back) until it goes, so a second free
// of one is recognised; blocks it did not make (the shell's) are passed on to CoTaskMemFree.
class CountingMalloc : public IMalloc {
public:
    CountingMalloc() = default;
    virtual ~CountingMalloc();
    CountingMalloc(const CountingMalloc&) = delete;
    CountingMalloc& operator=(const CountingMalloc&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    void* STDMETHODCALLTYPE Alloc(SIZE_T size) override;
    void* STDMETHODCALLTYPE Realloc(void* block, SIZE_T size) override;
    void STDMETHODCALLTYPE Free(void* block) override;
    SIZE_T STDMETHODCALLTYPE GetSize(void* block) override;
    int STDMETHODCALLTYPE DidAlloc(void* block) override;
    void STDMETHODCALLTYPE HeapMinimize() override {}

    int allocs = 0;       // blocks handed out
    int frees = 0;        // own blocks freed once
    int doubleFrees = 0;  // own blocks freed again
    int foreignFrees = 0; // blocks of the shell freed through this allocator
    int failAfter = -1;   // allocations still granted before each one fails; -1: never fail

    size_t Live() const { return m_live.size(); }
    size_t SizeOf(const void* block) const;

private:
    std::vector<std::pair<void*, size_t>> m_live;
    std::set<void*> m_freed;
};

// Puts an allocator in g_shellMalloc for one scope.
class ScopedShellMalloc {
public:
    explicit ScopedShellMalloc(IMalloc* malloc) : m_previous(g_shellMalloc) { g_shellMalloc = malloc; }
    ~ScopedShellMalloc() { g_shellMalloc = m_previous; }
    ScopedShellMalloc(const ScopedShellMalloc&) = delete;
    ScopedShellMalloc& operator=(const ScopedShellMalloc&) = delete;

private:
    IMalloc* m_previous;
};

// Item lists as bytes: items of the given counts (each filled with its own byte value) and a terminator.
std::vector<BYTE> ListBytes(std::initializer_list<USHORT> counts);
inline LPCITEMIDLIST AsList(const std::vector<BYTE>& bytes)
{
    return reinterpret_cast<LPCITEMIDLIST>(bytes.data());
}
// The bytes of a list as the layout gives them (size from the counts, terminator included).
std::vector<BYTE> BytesOf(LPCITEMIDLIST list);

// The absolute list (from g_shellMalloc's point of view: the caller frees it) of a file-system folder
// or file given by its Windows path, reached through the desktop's "/" item; null when not reachable.
LPITEMIDLIST AbsoluteUnderRoot(const std::string& path);
// The one-item list of name inside folder (parsed there); null when there is no such item.
LPITEMIDLIST ChildItem(IShellFolder* folder, const std::string& name);
// A bound folder for an absolute list; null on failure.
IShellFolder* BindAbsolute(LPCITEMIDLIST absPidl);

// The parsing name of an absolute list, from the desktop; "" when there is none.
std::string ParsingName(LPCITEMIDLIST absPidl);

// The Unix path of a Windows path (for names the ANSI calls refuse to create).
std::string UnixPathOf(const std::string& windowsPath);

} // namespace shelltest
