/*
 * Finds which control a notification message came from and moves notifications between windows.
 * Reflection sends a notification back to that control with OCM_BASE added, forwarding passes it
 * unchanged to the parent, and the default reflection handler strips the base and gives the
 * original message DefWindowProcA processing. The two helpers in the anonymous namespace hold the
 * set of notification messages that all three functions test against.
 */
#include "framework/MessageMap.h"

namespace {

bool IsControlColorMessage(UINT uMsg)
{
    // The seven WM_CTLCOLOR* messages are numbered consecutively from WM_CTLCOLORMSGBOX to
    // WM_CTLCOLORSTATIC, so one range test covers them all.
    return uMsg >= WM_CTLCOLORMSGBOX && uMsg <= WM_CTLCOLORSTATIC;
}

// The control a notification message came from, or none.
HWND NotifyingChild(HWND parent, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_COMMAND:
        return reinterpret_cast<HWND>(lParam); // none for menus and accelerators
    case WM_NOTIFY:
        return reinterpret_cast<LPNMHDR>(lParam)->hwndFrom;
    case WM_PARENTNOTIFY:
        // For WM_CREATE and WM_DESTROY events lParam is the child's handle; for every other event
        // the child is looked up by the identifier in HIWORD(wParam).
        switch (LOWORD(wParam)) {
        case WM_CREATE:
        case WM_DESTROY:
            return reinterpret_cast<HWND>(lParam);
        default:
            return ::GetDlgItem(parent, HIWORD(wParam));
        }
    case WM_DRAWITEM:
        // A zero wParam marks a menu item rather than a control, so there is nothing to reflect
        // to.
        return wParam ? reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->hwndItem : nullptr;
    case WM_MEASUREITEM:
        return wParam ? ::GetDlgItem(parent, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->CtlID) : nullptr;
    case WM_COMPAREITEM:
        return wParam ? reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)->hwndItem : nullptr;
    case WM_DELETEITEM:
        return wParam ? reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)->hwndItem : nullptr;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
        return reinterpret_cast<HWND>(lParam);
    default:
        return IsControlColorMessage(uMsg) ? reinterpret_cast<HWND>(lParam) : nullptr;
    }
}

bool IsNotification(UINT uMsg)
{
    switch (uMsg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
        return true;
    default:
        return IsControlColorMessage(uMsg);
    }
}

} // namespace

LRESULT AtlReflectNotifications(HWND parent, UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    HWND child = NotifyingChild(parent, uMsg, wParam, lParam);
    // With no child the map search goes on past this entry; the returned 1 is only used if nothing
    // else handles the message.
    if (!child) {
        bHandled = FALSE;
        return 1;
    }
    // The control gets the same number plus OCM_BASE, e.g. WM_COMMAND 0x0111 arrives as 0x2111,
    // OCM_COMMAND. The control's return value becomes the parent's result.
    return ::SendMessageA(child, OCM_BASE + uMsg, wParam, lParam);
}

LRESULT AtlForwardNotifications(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // Messages other than notifications are left for the rest of the map.
    if (!IsNotification(uMsg)) {
        bHandled = FALSE;
        return 0;
    }
    return ::SendMessageA(::GetParent(hWnd), uMsg, wParam, lParam);
}

BOOL AtlDefaultReflectionHandler(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // The OCM_BASE test comes first, so the subtraction below never wraps. For example, OCM_NOTIFY
    // 0x204E becomes WM_NOTIFY 0x004E.
    if (uMsg < OCM_BASE || !IsNotification(uMsg - OCM_BASE))
        return FALSE;
    lResult = ::DefWindowProcA(hWnd, uMsg - OCM_BASE, wParam, lParam);
    return TRUE;
}
