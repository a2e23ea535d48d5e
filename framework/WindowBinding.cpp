#include "framework/WindowBinding.h"

#include "framework/Module.h"

#include <mutex>
#include <unordered_map>

namespace framework {
namespace {

// Every message looks its object up. A window property is a round trip to the window server under
// Wine, so the lookups go to a table of the process's own; the property stays as the window's own
// mark, which dies with it, so that a handle value used again is never taken for a bound window.
class BindingTable {
public:
    void Set(HWND hWnd, void* object)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_objects[hWnd] = object;
    }
    void* Get(HWND hWnd) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_objects.find(hWnd);
        return found == m_objects.end() ? nullptr : found->second;
    }
    void Erase(HWND hWnd)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_objects.erase(hWnd);
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<HWND, void*> m_objects;
};

BindingTable& Table()
{
    static BindingTable* table = new BindingTable; // outlives every window, also at process exit
    return *table;
}

const char* PropertyName()
{
    static ATOM atom = ::GlobalAddAtomA("Ombrix.FrameworkObject");
    return reinterpret_cast<const char*>(static_cast<ULONG_PTR>(atom));
}

const char* KeptProcName()
{
    static ATOM atom = ::GlobalAddAtomA("Ombrix.KeptProcedure");
    return reinterpret_cast<const char*>(static_cast<ULONG_PTR>(atom));
}

} // namespace

bool BindWindow(HWND hWnd, void* object)
{
    if (!::SetPropA(hWnd, PropertyName(), object))
        return false;
    Table().Set(hWnd, object);
    return true;
}

void* BoundObject(HWND hWnd)
{
    return Table().Get(hWnd);
}

void UnbindWindow(HWND hWnd)
{
    Table().Erase(hWnd);
    if (::IsWindow(hWnd))
        ::RemovePropA(hWnd, PropertyName());
}

void* TakeCreatedObject(HWND hWnd)
{
    void* object = g_module.ExtractCreateWndData();
    if (object)
        BindWindow(hWnd, object);
    return object;
}

HWND CreateBoundWindow(void* object, DWORD exStyle, ATOM atom, LPCSTR name, DWORD style, const RECT* rect,
                       HWND parent, UINT_PTR idOrMenu, LPVOID createParam)
{
    if (!atom)
        return nullptr;
    RECT r = rect ? *rect : RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    int width = rect ? r.right - r.left : CW_USEDEFAULT;
    int height = rect ? r.bottom - r.top : CW_USEDEFAULT;
    g_module.AddCreateWndData(object);
    HWND hWnd = ::CreateWindowExA(exStyle, MAKEINTATOM(atom), name, style, r.left, r.top, width, height, parent,
                                  reinterpret_cast<HMENU>(idOrMenu), g_module.GetModuleInstance(), createParam);
    if (!hWnd)
        g_module.RemoveCreateWndData(object); // no message took it
    return hWnd;
}

bool SubclassBound(HWND hWnd, void* object, WNDPROC proc, WNDPROC* kept)
{
    // A window that still carries a released procedure would route our messages back to us.
    if (!::IsWindow(hWnd) || ::GetPropA(hWnd, PropertyName()) || ::GetPropA(hWnd, KeptProcName()) ||
        !BindWindow(hWnd, object))
        return false;
    *kept = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
    return true;
}

bool ReleaseBound(HWND hWnd, void* object, WNDPROC proc, WNDPROC kept)
{
    if (!hWnd || !object || Table().Get(hWnd) != object)
        return false; // another object's binding, or none
    if (!::IsWindow(hWnd)) {
        Table().Erase(hWnd); // the window went without telling us
        return false;
    }
    bool restored = false;
    // Someone who subclassed the window after us would lose their procedure: leave it then.
    if (kept && kept != ::DefWindowProcA &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC)) == proc) {
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(kept));
        restored = true;
    } else if (kept && kept != ::DefWindowProcA && proc) {
        ::SetPropA(hWnd, KeptProcName(), reinterpret_cast<HANDLE>(kept));
    }
    UnbindWindow(hWnd);
    return restored;
}

LRESULT CallReleased(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC kept = reinterpret_cast<WNDPROC>(::GetPropA(hWnd, KeptProcName()));
    if (!kept)
        return ::DefWindowProcA(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_NCDESTROY)
        ::RemovePropA(hWnd, KeptProcName());
    return ::CallWindowProcA(kept, hWnd, uMsg, wParam, lParam);
}

} // namespace framework
