// Window implementation classes: windows created from a registered class or subclassed from an
// existing window, whose messages go through the derived class's message map.
#pragma once

#include "framework/MessageMap.h"
#include "framework/Module.h"
#include "framework/Window.h"
#include "framework/WindowBinding.h"

// Default styles of a window class.
template <DWORD t_dwStyle = 0, DWORD t_dwExStyle = 0>
class CWinTraits {
public:
    static DWORD GetWndStyle(DWORD dwStyle) { return dwStyle == 0 ? t_dwStyle : dwStyle; }
    static DWORD GetWndExStyle(DWORD dwExStyle) { return dwExStyle == 0 ? t_dwExStyle : dwExStyle; }
};

using CControlWinTraits = CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0>;
using CFrameWinTraits =
    CWinTraits<WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE>;
using CNullTraits = CWinTraits<0, 0>;

// A window class registered once, on the first Create of a window of that class.
struct CWndClassInfo {
    WNDCLASSEXA m_wc;
    LPCSTR m_lpszOrigName; // superclass: the class whose procedure is kept
    WNDPROC pWndProc;      // superclass: that procedure
    LPCSTR m_lpszCursorID;
    BOOL m_bSystemCursor;
    ATOM m_atom;
    char m_szAutoName[40];

    // Registers the class if it is not yet; a superclass stores the original procedure in *superProc.
    ATOM Register(WNDPROC* superProc);
};

#define DECLARE_WND_CLASS_EX(WndClassName, style, bkgnd)                                                     \
    static CWndClassInfo& GetWndClassInfo()                                                                  \
    {                                                                                                        \
        static CWndClassInfo wc = {{sizeof(WNDCLASSEXA), static_cast<UINT>(style), StartWindowProc, 0, 0,    \
                                    nullptr, nullptr, nullptr, reinterpret_cast<HBRUSH>((bkgnd) + 1),        \
                                    nullptr, WndClassName, nullptr},                                         \
                                   nullptr, nullptr, IDC_ARROW, TRUE, 0, ""};                               \
        return wc;                                                                                           \
    }

#define DECLARE_WND_CLASS(WndClassName) DECLARE_WND_CLASS_EX(WndClassName, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, COLOR_WINDOW)

#define DECLARE_WND_SUPERCLASS(WndClassName, OrigWndClassName)                                               \
    static CWndClassInfo& GetWndClassInfo()                                                                  \
    {                                                                                                        \
        static CWndClassInfo wc = {{sizeof(WNDCLASSEXA), 0, StartWindowProc, 0, 0, nullptr, nullptr,         \
                                    nullptr, nullptr, nullptr, WndClassName, nullptr},                       \
                                   OrigWndClassName, nullptr, nullptr, TRUE, 0, ""};                        \
        return wc;                                                                                           \
    }

// The part shared by windows and dialogs: the handle, the message being handled and the end of life.
template <class TBase = CWindow>
class CWindowImplRoot : public TBase, public CMessageMap {
public:
    const MSG* m_pCurrentMsg = nullptr;
    bool m_destroyed = false; // WM_NCDESTROY was seen; the object lets go once the message unwinds

    CWindowImplRoot() = default;
    CWindowImplRoot(const CWindowImplRoot&) = delete;
    CWindowImplRoot& operator=(const CWindowImplRoot&) = delete;
    virtual ~CWindowImplRoot() = default;

    const MSG* GetCurrentMessage() const { return m_pCurrentMsg; }

    LRESULT ReflectNotifications(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
    {
        return AtlReflectNotifications(this->m_hWnd, uMsg, wParam, lParam, bHandled);
    }
    LRESULT ForwardNotifications(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
    {
        return AtlForwardNotifications(this->m_hWnd, uMsg, wParam, lParam, bHandled);
    }
    static BOOL DefaultReflectionHandler(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
    {
        return AtlDefaultReflectionHandler(hWnd, uMsg, wParam, lParam, lResult);
    }

protected:
    // Called after the window's last message; the object may delete itself here.
    virtual void OnFinalMessage(HWND /*hWnd*/) {}

    // Once WM_NCDESTROY has been handled and no message of this window is still on the stack,
    // the handle is dropped and the object told.
    void FinishIfDestroyed()
    {
        if (!m_destroyed || m_pCurrentMsg)
            return;
        HWND hWnd = this->m_hWnd;
        this->m_hWnd = nullptr;
        m_destroyed = false;
        framework::UnbindWindow(hWnd);
        OnFinalMessage(hWnd);
    }
};

template <class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImplBaseT : public CWindowImplRoot<TBase> {
public:
    WNDPROC m_pfnSuperWindowProc = ::DefWindowProcA;

    CWindowImplBaseT() = default;
    // An object that goes before its window lets go of it, so later messages cannot reach a dead object.
    ~CWindowImplBaseT() override
    {
        framework::ReleaseBound(this->m_hWnd, this, WindowProc, m_pfnSuperWindowProc);
    }

    static DWORD GetWndStyle(DWORD dwStyle) { return TWinTraits::GetWndStyle(dwStyle); }
    static DWORD GetWndExStyle(DWORD dwExStyle) { return TWinTraits::GetWndExStyle(dwExStyle); }

    virtual WNDPROC GetWindowProc() { return WindowProc; }

    // The class procedure of our window classes: binds the object that Create put on the
    // module's create-window list, then hands over to WindowProc.
    static LRESULT CALLBACK StartWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        return framework::Guarded(
            [&]() -> LRESULT {
                auto* self = static_cast<CWindowImplBaseT*>(framework::TakeCreatedObject(hWnd));
                if (!self)
                    return ::DefWindowProcA(hWnd, uMsg, wParam, lParam);
                self->m_hWnd = hWnd;
                WNDPROC proc = self->GetWindowProc();
                ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
                return proc(hWnd, uMsg, wParam, lParam);
            },
            [] { return LRESULT(0); });
    }

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        auto* self = static_cast<CWindowImplBaseT*>(framework::BoundObject(hWnd));
        if (!self)
            return framework::CallReleased(hWnd, uMsg, wParam, lParam);
        return framework::Guarded([&] { return self->RouteMessage(hWnd, uMsg, wParam, lParam); },
                                  [] { return LRESULT(0); });
    }

    HWND Create(HWND hWndParent, const RECT* rect, LPCSTR szWindowName, DWORD dwStyle, DWORD dwExStyle,
                UINT_PTR idOrMenu, ATOM atom, LPVOID lpCreateParam = nullptr)
    {
        if (this->m_hWnd)
            return nullptr;
        return framework::CreateBoundWindow(this, dwExStyle, atom, szWindowName, dwStyle, rect, hWndParent, idOrMenu,
                                            lpCreateParam);
    }

    // Takes over an existing window: its procedure is kept and receives what the map does not handle.
    BOOL SubclassWindow(HWND hWnd)
    {
        if (this->m_hWnd || !framework::SubclassBound(hWnd, this, GetWindowProc(), &m_pfnSuperWindowProc))
            return FALSE;
        this->m_hWnd = hWnd;
        return TRUE;
    }

    // Gives the window its kept procedure back; fails when someone subclassed it after us.
    HWND UnsubclassWindow()
    {
        HWND hWnd = this->m_hWnd;
        if (!hWnd || !framework::ReleaseBound(hWnd, this, GetWindowProc(), m_pfnSuperWindowProc))
            return nullptr;
        m_pfnSuperWindowProc = ::DefWindowProcA;
        this->m_hWnd = nullptr;
        return hWnd;
    }

    // Passes the message being handled on to the kept procedure; 0 when none is being handled.
    LRESULT DefWindowProc()
    {
        const MSG* msg = this->m_pCurrentMsg;
        return msg ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
    }
    LRESULT DefWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        return ::CallWindowProcA(m_pfnSuperWindowProc, this->m_hWnd, uMsg, wParam, lParam);
    }

protected:
    LRESULT RouteMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        LRESULT lResult = 0;
        // A failed handler counts as not handled: the window gets its default processing.
        BOOL handled =
            framework::CallMessageMap(*this, this->m_pCurrentMsg, hWnd, uMsg, wParam, lParam, lResult, 0);
        if (!handled)
            lResult = ::CallWindowProcA(m_pfnSuperWindowProc, hWnd, uMsg, wParam, lParam);
        if (uMsg == WM_NCDESTROY) {
            // The window is going: the kept procedure comes back and the object lets go.
            framework::ReleaseBound(hWnd, this, GetWindowProc(), m_pfnSuperWindowProc);
            m_pfnSuperWindowProc = ::DefWindowProcA;
            this->m_destroyed = true;
        }
        this->FinishIfDestroyed();
        return lResult;
    }
};

template <class T, class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImpl : public CWindowImplBaseT<TBase, TWinTraits> {
public:
    // The default class: a generated name, the arrow cursor and the window colour.
    static CWndClassInfo& GetWndClassInfo()
    {
        static CWndClassInfo wc = {{sizeof(WNDCLASSEXA), CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS,
                                    CWindowImplBaseT<TBase, TWinTraits>::StartWindowProc, 0, 0, nullptr, nullptr,
                                    nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr, nullptr, nullptr},
                                   nullptr, nullptr, IDC_ARROW, TRUE, 0, ""};
        return wc;
    }

    HWND Create(HWND hWndParent, const RECT* rect = nullptr, LPCSTR szWindowName = nullptr, DWORD dwStyle = 0,
                DWORD dwExStyle = 0, UINT_PTR idOrMenu = 0, LPVOID lpCreateParam = nullptr)
    {
        CWndClassInfo& info = T::GetWndClassInfo();
        if (!info.m_lpszOrigName)
            this->m_pfnSuperWindowProc = ::DefWindowProcA;
        ATOM atom = info.Register(&this->m_pfnSuperWindowProc);
        dwStyle = T::GetWndStyle(dwStyle);
        dwExStyle = T::GetWndExStyle(dwExStyle);
        return CWindowImplBaseT<TBase, TWinTraits>::Create(hWndParent, rect, szWindowName, dwStyle, dwExStyle,
                                                           idOrMenu, atom, lpCreateParam);
    }
    HWND Create(HWND hWndParent, const RECT& rect, LPCSTR szWindowName = nullptr, DWORD dwStyle = 0,
                DWORD dwExStyle = 0, UINT_PTR idOrMenu = 0, LPVOID lpCreateParam = nullptr)
    {
        return Create(hWndParent, &rect, szWindowName, dwStyle, dwExStyle, idOrMenu, lpCreateParam);
    }
};
