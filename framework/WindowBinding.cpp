#include "framework/WindowBinding.h"

#include "framework/Module.h"

namespace framework {
namespace {

const char* PropertyName()
{
    // An atom keeps property lookups cheap on every message.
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
    return ::SetPropA(hWnd, PropertyName(), object) != FALSE;
}

void* BoundObject(HWND hWnd)
{
    return ::GetPropA(hWnd, PropertyName());
}

void UnbindWindow(HWND hWnd)
{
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
    if (!::IsWindow(hWnd) || BoundObject(hWnd) || ::GetPropA(hWnd, KeptProcName()) || !BindWindow(hWnd, object))
        return false;
    *kept = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
    return true;
}

bool ReleaseBound(HWND hWnd, WNDPROC proc, WNDPROC kept)
{
    if (!hWnd || !::IsWindow(hWnd))
        return false;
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
