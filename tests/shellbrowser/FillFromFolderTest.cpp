// FillFromFolder over a real folder seen through a wrapper that counts references and can change the
// attributes the folder reports: overlays, failed attribute queries and the records' folder references.
#include "tests/shellbrowser/FileListFixture.h"

#include "shellbrowser/ComRef.h"

#include <map>

using namespace shelltest;

namespace {

// Wraps a real shell folder and forwards every call to it, except GetAttributesOf, which can fail
// for one name or add bits for chosen names. AddRef and Release only move a counter and never
// delete anything, so the wrapper can live on the test's stack. Each returns the counter plus one
// so that no caller sees zero: from 0, AddRef makes references 1 and returns 2.
class CountingFolder : public IShellFolder {
public:
    explicit CountingFolder(IShellFolder* real) : m_real(ComRef<IShellFolder>::Share(real)) {}

    int references = 0;                    // taken by others and not yet given back
    std::map<std::string, ULONG> extra;    // attribute bits added for a file name
    std::string failAttributesOf;          // the attribute query fails for this name

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        // Returns the wrapper itself for IUnknown and IShellFolder and counts that reference too;
        // any other interface gets null and E_NOINTERFACE.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IShellFolder)) {
            *object = static_cast<IShellFolder*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references + 1); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references + 1); }
    HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND w, LPBC b, LPOLESTR n, ULONG* e, LPITEMIDLIST* p, ULONG* a) override
    {
        return m_real->ParseDisplayName(w, b, n, e, p, a);
    }
    HRESULT STDMETHODCALLTYPE EnumObjects(HWND w, SHCONTF flags, IEnumIDList** items) override
    {
        return m_real->EnumObjects(w, flags, items);
    }
    HRESULT STDMETHODCALLTYPE BindToObject(LPCITEMIDLIST p, LPBC b, REFIID r, void** o) override
    {
        return m_real->BindToObject(p, b, r, o);
    }
    HRESULT STDMETHODCALLTYPE BindToStorage(LPCITEMIDLIST p, LPBC b, REFIID r, void** o) override
    {
        return m_real->BindToStorage(p, b, r, o);
    }
    HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM l, LPCITEMIDLIST a, LPCITEMIDLIST b) override
    {
        return m_real->CompareIDs(l, a, b);
    }
    HRESULT STDMETHODCALLTYPE CreateViewObject(HWND w, REFIID r, void** o) override
    {
        return m_real->CreateViewObject(w, r, o);
    }
    HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT count, LPCITEMIDLIST* items, SFGAOF* attributes) override
    {
        // Only a query for a single item gets a name. Queries for several items get "", so the
        // failure and the extra bits apply to neither.
        const std::string name = count == 1 ? NameOf(items[0]) : "";
        // Fails before the real folder is asked, so the caller's attributes stay as they were
        // passed in.
        if (!failAttributesOf.empty() && name == failAttributesOf)
            return E_FAIL;
        HRESULT result = m_real->GetAttributesOf(count, items, attributes);
        // Extra bits are OR-ed in only after the real query succeeds, for example SFGAO_SHARE |
        // SFGAO_LINK for "both.png".
        auto added = extra.find(name);
        if (SUCCEEDED(result) && added != extra.end())
            *attributes |= added->second;
        return result;
    }
    HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND w, UINT c, LPCITEMIDLIST* p, REFIID r, UINT* f, void** o) override
    {
        return m_real->GetUIObjectOf(w, c, p, r, f, o);
    }
    HRESULT STDMETHODCALLTYPE GetDisplayNameOf(LPCITEMIDLIST p, SHGDNF flags, STRRET* name) override
    {
        return m_real->GetDisplayNameOf(p, flags, name);
    }
    HRESULT STDMETHODCALLTYPE SetNameOf(HWND w, LPCITEMIDLIST p, LPCOLESTR n, SHGDNF f, LPITEMIDLIST* o) override
    {
        return m_real->SetNameOf(w, p, n, f, o);
    }

private:
    std::string NameOf(LPCITEMIDLIST item)
    {
        char name[kDisplayNameCapacity];
        // Uses the real folder's normal display name, or "" when it cannot be had, to match
        // against extra and failAttributesOf.
        return GetItemDisplayName(m_real.get(), item, SHGDN_NORMAL, name) ? name : "";
    }

    ComRef<IShellFolder> m_real;
};

} // namespace

TEST_F(FileListTest, OverlaysAttributesAndFolderReferences)
{
    for (const char* name : {"plain.png", "shared.png", "link.png", "both.png", "unknown.png"})
        tree.MakeFile(name);
    CPidl absolute(AbsoluteUnderRoot(tree.root()));
    ComRef<IShellFolder> real(BindAbsolute(absolute.get()));
    ASSERT_TRUE(real);
    CountingFolder folder(real.get());
    folder.extra = {{"shared.png", SFGAO_SHARE}, {"link.png", SFGAO_LINK}, {"both.png", SFGAO_SHARE | SFGAO_LINK}};
    folder.failAttributesOf = "unknown.png";

    // Fills from the wrapper, so each record's folder pointer and reference are the wrapper's.
    EXPECT_EQ(1, list.FillFromFolder(&folder, absolute.get()));
    ASSERT_EQ(5, ItemCount());
    EXPECT_EQ(5, folder.references) << "one reference per record";
    // Overlay 1 marks a share and 2 a link. "both.png" expects 2, so the link overlay wins when
    // both bits are set. A failed query leaves no overlay.
    const std::map<std::string, UINT> overlays = {
        {"plain.png", 0}, {"shared.png", 1}, {"link.png", 2}, {"both.png", 2}, {"unknown.png", 0}};
    for (int i = 0; i < ItemCount(); ++i) {
        const ListItemData* record = Record(i);
        ASSERT_NE(nullptr, record);
        // Drops the root and its separator, leaving the bare file name.
        const std::string name = ParsingName(record->m_absPidl.get()).substr(tree.root().size() + 1);
        SCOPED_TRACE(name);
        EXPECT_EQ(static_cast<IShellFolder*>(&folder), record->m_parentFolder);
        // Masking with LVIS_OVERLAYMASK returns only the overlay bits, where INDEXTOOVERLAYMASK
        // puts the index: index 2 is 0x200.
        const UINT state = static_cast<UINT>(list.SendMessage(LVM_GETITEMSTATE, i, LVIS_OVERLAYMASK));
        EXPECT_EQ(INDEXTOOVERLAYMASK(overlays.at(name)), state);
        if (name == "unknown.png")
            EXPECT_EQ(0u, record->m_attributes) << "a failed query gives no attributes, the file is listed all the same";
        else
            EXPECT_TRUE(record->m_attributes & SFGAO_FILESYSTEM);
    }

    // Deleting the items releases every record's reference while the stack-held wrapper still
    // exists. Records left for TearDown would call Release on it after it is gone.
    list.SendMessage(LVM_DELETEALLITEMS);
    EXPECT_EQ(0, folder.references) << "every record gave its folder back";
}
