// Display names: each kind of name a folder can give, and names of real items under the "/" item.
#include "tests/support/Gtest.h"
#include "tests/support/TempTree.h"
#include "tests/shellbrowser/ShellSupport.h"

#include "shellbrowser/ComRef.h"
#include "shellbrowser/Pidl.h"

#include <cstring>
#include <fstream>

using namespace shelltest;

namespace {

// A folder that answers every name request with one prepared STRRET.
class FakeFolder : public IShellFolder {
public:
    // Settings for each case: result is what GetDisplayNameOf returns, kind selects the STRRET
    // form, and nameRequests counts calls.
    HRESULT result = S_OK;
    UINT kind = STRRET_CSTR;
    std::string text;
    UINT offset = 0;
    int nameRequests = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed counts: the fake lives on the stack and Release never frees it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND, LPBC, LPOLESTR, ULONG*, LPITEMIDLIST*, ULONG*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE EnumObjects(HWND, SHCONTF, IEnumIDList**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BindToObject(LPCITEMIDLIST, LPBC, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BindToStorage(LPCITEMIDLIST, LPBC, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM, LPCITEMIDLIST, LPCITEMIDLIST) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateViewObject(HWND, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT, LPCITEMIDLIST*, SFGAOF*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND, UINT, LPCITEMIDLIST*, REFIID, UINT*, void**) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetDisplayNameOf(LPCITEMIDLIST, SHGDNF, STRRET* name) override
    {
        ++nameRequests;
        // Zeroed first, so a cStr copy shorter than the record ends with a terminator.
        std::memset(name, 0, sizeof(*name));
        name->uType = kind;
        if (kind == STRRET_WSTR) {
            // The wide text is allocated with CoTaskMemAlloc, so the caller owns it and must free
            // it. Each byte is widened by zero-extension, terminator included.
            auto* wide = static_cast<WCHAR*>(CoTaskMemAlloc((text.size() + 1) * sizeof(WCHAR)));
            for (size_t i = 0; i <= text.size(); ++i)
                wide[i] = static_cast<unsigned char>(text.c_str()[i]);
            name->pOleStr = wide;
        } else if (kind == STRRET_OFFSET) {
            name->uOffset = offset;
        } else {
            // Copies at most the size of cStr. With 260 bytes the record is full and has no
            // terminator.
            std::memcpy(name->cStr, text.data(), std::min(text.size(), sizeof(name->cStr)));
        }
        // The prepared STRRET is filled even when the result is a failure, so the code under test
        // must check the result.
        return result;
    }
    HRESULT STDMETHODCALLTYPE SetNameOf(HWND, LPCITEMIDLIST, LPCOLESTR, SHGDNF, LPITEMIDLIST*) override
    {
        return E_NOTIMPL;
    }
};

constexpr char kMarker = '#';
constexpr size_t kGuard = 16;

// A name buffer of the documented size with guard bytes behind it, all marked.
struct NameBuffer {
    // kDisplayNameCapacity bytes of buffer, then 16 guard bytes, all starting as '#'.
    char bytes[kDisplayNameCapacity + kGuard];
    NameBuffer() { std::memset(bytes, kMarker, sizeof(bytes)); }
    // True only if not a single byte, guard included, was written.
    bool Untouched() const
    {
        for (char c : bytes)
            if (c != kMarker)
                return false;
        return true;
    }
    bool GuardIntact() const
    {
        for (size_t i = kDisplayNameCapacity; i < sizeof(bytes); ++i)
            if (bytes[i] != kMarker)
                return false;
        return true;
    }
};

// An item list of two items whose second carries text at a known place.
std::vector<BYTE> ListWithText(const std::string& text)
{
    std::vector<BYTE> list = ListBytes({8});
    // Keeps the first 8 bytes, then appends a second item. For "name.png", cb = 2 + 8 + 1 = 11,
    // and the text starts at offset 8 + 2 = 10, the offset the cases use.
    list.resize(8);
    const size_t cb = 2 + text.size() + 1;
    // The size is stored low byte first. For 300 characters, cb = 303, which gives 0x2F then 0x01.
    list.push_back(static_cast<BYTE>(cb & 0xFF));
    list.push_back(static_cast<BYTE>(cb >> 8));
    list.insert(list.end(), text.begin(), text.end());
    list.push_back(0);
    // Two zero bytes end the list.
    list.push_back(0);
    list.push_back(0);
    return list;
}

} // namespace

TEST(DisplayName, EveryKindIsCopiedBoundedAndALongParsingNameIsRefused)
{
    // The counting allocator stands in as the shell's allocator for the whole test.
    CountingMalloc malloc;
    ScopedShellMalloc scope(&malloc);
    // 259 characters fit with a terminator, 300 do not, and 260 fill the cStr record exactly.
    const std::string fits259(259, 'n'), long300(300, 'n'), cstrFull(260, 'c');
    const std::vector<BYTE> shortList = ListWithText("name.png"), longList = ListWithText(long300);
    struct Case {
        const char* name;
        HRESULT result;
        UINT kind;
        std::string text;
        const std::vector<BYTE>* item;
        UINT offset;
        DWORD flags;
        bool expected;
        std::string expectedText;
    };
    // A parsing name that does not fit is refused, while a normal name is cut to 259 characters. A
    // failing result, S_FALSE included, is refused even though the STRRET was filled.
    const Case cases[] = {
        {"wide", S_OK, STRRET_WSTR, "photo.jpg", nullptr, 0, SHGDN_FORPARSING, true, "photo.jpg"},
        {"wide, 259 bytes fit", S_OK, STRRET_WSTR, fits259, nullptr, 0, SHGDN_FORPARSING, true, fits259},
        {"wide parsing name too long", S_OK, STRRET_WSTR, long300, nullptr, 0, SHGDN_FORPARSING, false, ""},
        {"wide normal name cut", S_OK, STRRET_WSTR, long300, nullptr, 0, SHGDN_NORMAL, true, fits259},
        {"offset counts from the list passed", S_OK, STRRET_OFFSET, "", &shortList, 10, SHGDN_FORPARSING, true,
         "name.png"},
        {"offset parsing name too long", S_OK, STRRET_OFFSET, "", &longList, 10, SHGDN_FORPARSING, false, ""},
        {"offset normal name cut", S_OK, STRRET_OFFSET, "", &longList, 10, SHGDN_NORMAL, true, fits259},
        {"offset past the list", S_OK, STRRET_OFFSET, "", &shortList, 400, SHGDN_NORMAL, false, ""},
        {"plain text unchanged", S_OK, STRRET_CSTR, "C:\\x.bmp", nullptr, 0, SHGDN_FORPARSING, true, "C:\\x.bmp"},
        {"plain text filling the record, parsing", S_OK, STRRET_CSTR, cstrFull, nullptr, 0, SHGDN_FORPARSING, false,
         ""},
        {"plain text filling the record, normal", S_OK, STRRET_CSTR, cstrFull, nullptr, 0, SHGDN_NORMAL, true,
         std::string(259, 'c')},
        {"unknown kind", S_OK, 3, "x", nullptr, 0, SHGDN_NORMAL, false, ""},
        {"folder refuses", E_FAIL, STRRET_CSTR, "x", nullptr, 0, SHGDN_NORMAL, false, ""},
        {"folder answers S_FALSE", S_FALSE, STRRET_CSTR, "x", nullptr, 0, SHGDN_NORMAL, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFolder folder;
        folder.result = c.result;
        folder.kind = c.kind;
        folder.text = c.text;
        folder.offset = c.offset;
        const std::vector<BYTE> plain = ListBytes({4});
        // Cases without their own list use the plain one, whose offset is never read.
        LPCITEMIDLIST item = AsList(c.item ? *c.item : plain);
        NameBuffer buffer;
        const int freedBefore = malloc.foreignFrees;
        EXPECT_EQ(c.expected, GetItemDisplayName(&folder, item, c.flags, buffer.bytes));
        // Exactly one request per call: no retry with other flags.
        EXPECT_EQ(1, folder.nameRequests);
        if (c.expected)
            EXPECT_EQ(c.expectedText, std::string(buffer.bytes));
        else
            EXPECT_TRUE(buffer.Untouched()) << "a refused name leaves the buffer as it was";
        EXPECT_TRUE(buffer.GuardIntact());
        // The wide text belongs to the caller, which gives it back to the shell's allocator.
        EXPECT_EQ(c.kind == STRRET_WSTR ? 1 : 0, malloc.foreignFrees - freedBefore);
    }
}

// Binds the real desktop folder. TearDown requires every shell allocation to be freed exactly
// once.
struct RealNames : ::testing::Test {
    CountingMalloc malloc;
    ScopedShellMalloc scope{&malloc};
    TempTree tree;
    ComRef<IShellFolder> desktop;

    void SetUp() override { ASSERT_TRUE(SUCCEEDED(SHGetDesktopFolder(desktop.put()))); }
    void TearDown() override
    {
        EXPECT_EQ(0u, malloc.Live());
        EXPECT_EQ(0, malloc.doubleFrees);
    }
};

TEST_F(RealNames, AFileUnderTheRootItemByParsingAndNormalName)
{
    tree.MakeFile("photo.jpg");
    CPidl folder(AbsoluteUnderRoot(tree.root()));
    ASSERT_TRUE(folder);
    // The folder's item list must start at the "/" item and hold three items.
    EXPECT_EQ(3u, CountPidlItems(folder.get())) << "\"/\", tmp and the tree's folder";
    ComRef<IShellFolder> bound(BindAbsolute(folder.get()));
    ASSERT_TRUE(bound);
    CPidl file(ChildItem(bound.get(), "photo.jpg"));
    ASSERT_TRUE(file);
    // Folder plus file gives an absolute list, which the desktop can name directly.
    CPidl absolute(ClonePidl(folder.get()));
    absolute.Append(file.get());

    char name[kDisplayNameCapacity];
    ASSERT_TRUE(GetItemDisplayName(desktop.get(), absolute.get(), SHGDN_FORPARSING, name));
    EXPECT_EQ(tree.Path("photo.jpg"), name);
    // The same parsing name must come from the bound folder with just the child item.
    ASSERT_TRUE(GetItemDisplayName(bound.get(), file.get(), SHGDN_FORPARSING, name));
    EXPECT_EQ(tree.Path("photo.jpg"), name);
    ASSERT_TRUE(GetItemDisplayName(desktop.get(), absolute.get(), SHGDN_NORMAL, name));
    EXPECT_EQ("photo.jpg", std::string(name));
    ASSERT_TRUE(GetItemDisplayName(desktop.get(), folder.get(), SHGDN_FORPARSING, name));
    EXPECT_EQ(tree.root(), name);
}

TEST_F(RealNames, APathLongerThanTheBufferNeverOverrunsItsShortNameKept)
{
    const std::string deep(200, 'd'), file = std::string(100, 'f') + ".jpg";
    ASSERT_TRUE(tree.MakeFolder(deep));
    // Written through the Unix path, so the 300-plus-character path does not depend on the code
    // under test.
    std::ofstream(UnixPathOf(tree.Path(deep)) + "/" + file) << "x";

    CPidl folder(AbsoluteUnderRoot(tree.Path(deep)));
    ASSERT_TRUE(folder);
    ComRef<IShellFolder> bound(BindAbsolute(folder.get()));
    ASSERT_TRUE(bound);
    ComRef<IEnumIDList> items;
    // Enumerates the single file to get its item as the folder sees it.
    ASSERT_TRUE(SUCCEEDED(bound->EnumObjects(nullptr, SHCONTF_NONFOLDERS, items.put())) && items);
    LPITEMIDLIST next = nullptr;
    ULONG fetched = 0;
    ASSERT_EQ(S_OK, items->Next(1, &next, &fetched));
    CPidl item(next);

    const std::string full = tree.Path(deep + "\\" + file);
    NameBuffer buffer;
    // The parsing name is longer than the buffer, so it may arrive already cut or be refused.
    // Either way, the guard must stay intact.
    if (GetItemDisplayName(bound.get(), item.get(), SHGDN_FORPARSING, buffer.bytes)) {
        // Wine's file-system folder cuts parsing names at 259 characters before they reach us.
        EXPECT_EQ(full.substr(0, kDisplayNameCapacity - 1), std::string(buffer.bytes));
    } else {
        EXPECT_TRUE(buffer.Untouched());
    }
    EXPECT_TRUE(buffer.GuardIntact());
    // The normal name is just the 104-character file name, which fits.
    ASSERT_TRUE(GetItemDisplayName(bound.get(), item.get(), SHGDN_NORMAL, buffer.bytes));
    EXPECT_EQ(file, std::string(buffer.bytes));
}
