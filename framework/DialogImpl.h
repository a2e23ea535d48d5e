// Dialog implementation classes: modal and modeless dialogs from a template whose messages go
// through the derived class's message map.
#pragma once

#include "framework/WindowImpl.h"

template <class TBase = CWindow>
class CDialogImplBaseT : public CWindowImplRoot<TBase> {
public:
    CDialogImplBaseT() = default;
    // An object that goes before its dialog lets go of it. A modeless dialog then goes too (it
    // would stay on screen, dead); its last messages get only default processing.
    ~CDialogImplBaseT() override
    {
        HWND hWnd = this->m_hWnd;
        framework::ReleaseBound(hWnd, this, nullptr, nullptr);
        if (hWnd && !m_bModal && ::IsWindow(hWnd))
            ::DestroyWindow(hWnd);
    }

    virtual DLGPROC GetDialogProc() { return DialogProc; }

    // The first dialog procedure: binds the object that DoModal or Create put on the module's
    // create-window list, then hands over to DialogProc.
    static INT_PTR CALLBACK StartDialogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        return framework::Guarded(
            [&]() -> INT_PTR {
                auto* self = static_cast<CDialogImplBaseT*>(framework::TakeCreatedObject(hWnd));
                if (!self)
                    return FALSE;
                self->m_hWnd = hWnd;
                DLGPROC proc = self->GetDialogProc();
                ::SetWindowLongPtrA(hWnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
                return proc(hWnd, uMsg, wParam, lParam);
            },
            [] { return INT_PTR(FALSE); });
    }

    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        auto* self = static_cast<CDialogImplBaseT*>(framework::BoundObject(hWnd));
        if (!self)
            return FALSE;
        return framework::Guarded([&] { return self->RouteDialogMessage(hWnd, uMsg, wParam, lParam); },
                                  [] { return INT_PTR(FALSE); });
    }

    BOOL MapDialogRect(LPRECT rect) const { return ::MapDialogRect(this->m_hWnd, rect); }

protected:
    bool m_bModal = false;

    INT_PTR RouteDialogMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        LRESULT lResult = 0;
        // A failed handler counts as not handled: the dialog manager's default applies.
        BOOL handled =
            framework::CallMessageMap(*this, this->m_pCurrentMsg, hWnd, uMsg, wParam, lParam, lResult, 0);

        INT_PTR result = FALSE;
        if (handled) {
            switch (uMsg) {
            // These messages return their result directly rather than through DWLP_MSGRESULT.
            case WM_INITDIALOG:
            case WM_COMPAREITEM:
            case WM_VKEYTOITEM:
            case WM_CHARTOITEM:
            case WM_QUERYDRAGICON:
            case WM_CTLCOLORMSGBOX:
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORLISTBOX:
            case WM_CTLCOLORBTN:
            case WM_CTLCOLORDLG:
            case WM_CTLCOLORSCROLLBAR:
            case WM_CTLCOLORSTATIC:
                result = static_cast<INT_PTR>(lResult);
                break;
            default:
                if (uMsg != WM_NCDESTROY)
                    ::SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, lResult);
                result = TRUE;
                break;
            }
        }
        if (uMsg == WM_NCDESTROY)
            this->m_destroyed = true;
        this->FinishIfDestroyed();
        return result;
    }
};

template <class T, class TBase = CWindow>
class CDialogImpl : public CDialogImplBaseT<TBase> {
public:
    // Runs the dialog of template T::IDD modally; returns EndDialog's value, or -1 when the
    // dialog could not be created.
    INT_PTR DoModal(HWND hWndParent = ::GetActiveWindow(), LPARAM dwInitParam = 0)
    {
        if (this->m_hWnd)
            return -1;
        this->m_bModal = true;
        g_module.AddCreateWndData(static_cast<CDialogImplBaseT<TBase>*>(this));
        INT_PTR result = ::DialogBoxParamA(g_module.GetResourceInstance(), MAKEINTRESOURCEA(T::IDD), hWndParent,
                                           T::StartDialogProc, dwInitParam);
        g_module.RemoveCreateWndData(static_cast<CDialogImplBaseT<TBase>*>(this));
        this->m_bModal = false;
        return result;
    }

    // Creates the dialog modeless; it lives until DestroyWindow.
    HWND Create(HWND hWndParent, LPARAM dwInitParam = 0)
    {
        if (this->m_hWnd)
            return nullptr;
        this->m_bModal = false;
        g_module.AddCreateWndData(static_cast<CDialogImplBaseT<TBase>*>(this));
        HWND hWnd = ::CreateDialogParamA(g_module.GetResourceInstance(), MAKEINTRESOURCEA(T::IDD), hWndParent,
                                         T::StartDialogProc, dwInitParam);
        if (!hWnd)
            g_module.RemoveCreateWndData(static_cast<CDialogImplBaseT<TBase>*>(this));
        return hWnd;
    }

    BOOL EndDialog(int nRetCode) { return ::EndDialog(this->m_hWnd, nRetCode); }

    BOOL DestroyWindow()
    {
        // The handle is dropped by the window's last message.
        return ::DestroyWindow(this->m_hWnd);
    }

    bool IsModal() const { return this->m_bModal; }
};
