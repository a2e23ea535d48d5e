// A window contained in another object: its messages go first to one part of the containing
// object's message map, then to the window's own procedure.
#pragma once

#include "framework/WindowImpl.h"

#include <string>

namespace framework {
// Registers (once) a superclass of className whose class procedure is startProc; gives the
// original class procedure in *originalProc.
ATOM RegisterContainedClass(LPCSTR className, WNDPROC startProc, WNDPROC* originalProc);
} // namespace framework

// Ties a window to a message map of another object. The window's messages go to section
// m_dwMsgMapID of that map first. The superclass or subclassed procedure sees them only when the
// map leaves them unhandled.
template <class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CContainedWindowT : public TBase {
public:
    // This is the procedure that unhandled messages fall through to. It is reset to the default
    // whenever the window lets go, so later calls no longer reach the old procedure.
    WNDPROC m_pfnSuperWindowProc = ::DefWindowProcA;
    LPCSTR m_lpszClassName = nullptr;
    CMessageMap* m_pObject = nullptr;
    DWORD m_dwMsgMapID = 0;
    // This is the message being routed, as CallMessageMap records it through this pointer. The
    // argumentless DefWindowProc replays it, and gives 0 when it is null.
    const MSG* m_pCurrentMsg = nullptr;

    CContainedWindowT(LPCSTR className, CMessageMap* object, DWORD msgMapID = 0)
        : m_lpszClassName(className), m_pObject(object), m_dwMsgMapID(msgMapID)
    {
    }
    explicit CContainedWindowT(CMessageMap* object = nullptr, DWORD msgMapID = 0)
        : m_pObject(object), m_dwMsgMapID(msgMapID)
    {
    }
    // Releases any binding still held, with the same procedure pair that Create or SubclassWindow
    // set up.
    ~CContainedWindowT() { framework::ReleaseBound(this->m_hWnd, this, WindowProc, m_pfnSuperWindowProc); }
    CContainedWindowT(const CContainedWindowT&) = delete;
    CContainedWindowT& operator=(const CContainedWindowT&) = delete;

    // Only records the handle. Nothing is subclassed here, so that window's messages do not come
    // through RouteMessage.
    CContainedWindowT& operator=(HWND hWnd)
    {
        this->m_hWnd = hWnd;
        return *this;
    }

    void SwitchMessageMap(DWORD msgMapID) { m_dwMsgMapID = msgMapID; }
    const MSG* GetCurrentMessage() const { return m_pCurrentMsg; }

    static LRESULT CALLBACK StartWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        return framework::Guarded(
            [&]() -> LRESULT {
                // The first message of a window made by Create arrives here before any binding,
                // and the object comes from TakeCreatedObject. The window's procedure is then
                // switched to WindowProc, so later messages skip this step.
                auto* self = static_cast<CContainedWindowT*>(framework::TakeCreatedObject(hWnd));
                if (!self)
                    return ::DefWindowProcA(hWnd, uMsg, wParam, lParam);
                self->m_hWnd = hWnd;
                ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc));
                return WindowProc(hWnd, uMsg, wParam, lParam);
            },
            [] { return LRESULT(0); });
    }

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        auto* self = static_cast<CContainedWindowT*>(framework::BoundObject(hWnd));
        if (!self)
            return framework::CallReleased(hWnd, uMsg, wParam, lParam);
        return framework::Guarded([&] { return self->RouteMessage(hWnd, uMsg, wParam, lParam); },
                                  [] { return LRESULT(0); });
    }

    // Creates a window of m_lpszClassName (superclassed so that its messages come here).
    HWND Create(HWND hWndParent, const RECT* rect = nullptr, LPCSTR szWindowName = nullptr, DWORD dwStyle = 0,
                DWORD dwExStyle = 0, UINT_PTR idOrMenu = 0, LPVOID lpCreateParam = nullptr)
    {
        // Fails when this object already holds a window or has no class name.
        if (this->m_hWnd || !m_lpszClassName)
            return nullptr;
        // This also fills m_pfnSuperWindowProc with the base class's own procedure, which
        // RouteMessage calls for unhandled messages.
        ATOM atom = framework::RegisterContainedClass(m_lpszClassName, StartWindowProc, &m_pfnSuperWindowProc);
        if (!atom)
            return nullptr;
        return framework::CreateBoundWindow(this, TWinTraits::GetWndExStyle(dwExStyle), atom, szWindowName,
                                            TWinTraits::GetWndStyle(dwStyle), rect, hWndParent, idOrMenu,
                                            lpCreateParam);
    }
    HWND Create(CMessageMap* object, DWORD msgMapID, HWND hWndParent, const RECT* rect = nullptr,
                LPCSTR szWindowName = nullptr, DWORD dwStyle = 0, DWORD dwExStyle = 0, UINT_PTR idOrMenu = 0,
                LPVOID lpCreateParam = nullptr)
    {
        // The map is set before creating, because the window's first messages are routed while
        // CreateWindow is still running.
        m_pObject = object;
        m_dwMsgMapID = msgMapID;
        return Create(hWndParent, rect, szWindowName, dwStyle, dwExStyle, idOrMenu, lpCreateParam);
    }

    BOOL SubclassWindow(HWND hWnd)
    {
        // Refuses when this object already has a window. SubclassBound is handed
        // m_pfnSuperWindowProc's address to fill.
        if (this->m_hWnd || !framework::SubclassBound(hWnd, this, WindowProc, &m_pfnSuperWindowProc))
            return FALSE;
        this->m_hWnd = hWnd;
        return TRUE;
    }

    HWND UnsubclassWindow()
    {
        HWND hWnd = this->m_hWnd;
        // When ReleaseBound fails, nothing changes and null is returned. Only on success is the
        // handle given back.
        if (!hWnd || !framework::ReleaseBound(hWnd, this, WindowProc, m_pfnSuperWindowProc))
            return nullptr;
        m_pfnSuperWindowProc = ::DefWindowProcA;
        this->m_hWnd = nullptr;
        return hWnd;
    }

    LRESULT DefWindowProc()
    {
        const MSG* msg = m_pCurrentMsg;
        return msg ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
    }
    LRESULT DefWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        return ::CallWindowProcA(m_pfnSuperWindowProc, this->m_hWnd, uMsg, wParam, lParam);
    }

private:
    LRESULT RouteMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        LRESULT lResult = 0;
        // The map answers first. Only when it reports the message unhandled does the superclass
        // procedure see it, and lResult comes from whichever ran.
        BOOL handled = m_pObject && framework::CallMessageMap(*m_pObject, m_pCurrentMsg, hWnd, uMsg, wParam, lParam,
                                                             lResult, m_dwMsgMapID);
        if (!handled)
            lResult = ::CallWindowProcA(m_pfnSuperWindowProc, hWnd, uMsg, wParam, lParam);
        // WM_NCDESTROY is the window's last message. The binding is dropped only after that
        // message is processed, and the object is left free to take another window.
        if (uMsg == WM_NCDESTROY) {
            framework::ReleaseBound(hWnd, this, WindowProc, m_pfnSuperWindowProc);
            m_pfnSuperWindowProc = ::DefWindowProcA;
            this->m_hWnd = nullptr;
        }
        return lResult;
    }
};

using CContainedWindow = CContainedWindowT<CWindow>;
