// Message maps: the macros that build ProcessWindowMessage, the reflected-message numbers, and
// the reflection and forwarding of control notifications.
#pragma once

#include <windows.h>

// A reflected notification is sent back to the control with its number plus this base.
constexpr UINT OCM_BASE = 0x2000;
// Each constant is OCM_BASE plus the original message, e.g. OCM_COMMAND = 0x2000 + 0x0111 =
// 0x2111. A control's own map matches these numbers to receive the notifications its parent
// reflected back with REFLECT_NOTIFICATIONS.
constexpr UINT OCM_COMMAND = OCM_BASE + WM_COMMAND;
constexpr UINT OCM_CTLCOLORBTN = OCM_BASE + WM_CTLCOLORBTN;
constexpr UINT OCM_CTLCOLOREDIT = OCM_BASE + WM_CTLCOLOREDIT;
constexpr UINT OCM_CTLCOLORDLG = OCM_BASE + WM_CTLCOLORDLG;
constexpr UINT OCM_CTLCOLORLISTBOX = OCM_BASE + WM_CTLCOLORLISTBOX;
constexpr UINT OCM_CTLCOLORMSGBOX = OCM_BASE + WM_CTLCOLORMSGBOX;
constexpr UINT OCM_CTLCOLORSCROLLBAR = OCM_BASE + WM_CTLCOLORSCROLLBAR;
constexpr UINT OCM_CTLCOLORSTATIC = OCM_BASE + WM_CTLCOLORSTATIC;
constexpr UINT OCM_DRAWITEM = OCM_BASE + WM_DRAWITEM;
constexpr UINT OCM_MEASUREITEM = OCM_BASE + WM_MEASUREITEM;
constexpr UINT OCM_DELETEITEM = OCM_BASE + WM_DELETEITEM;
constexpr UINT OCM_VKEYTOITEM = OCM_BASE + WM_VKEYTOITEM;
constexpr UINT OCM_CHARTOITEM = OCM_BASE + WM_CHARTOITEM;
constexpr UINT OCM_COMPAREITEM = OCM_BASE + WM_COMPAREITEM;
constexpr UINT OCM_HSCROLL = OCM_BASE + WM_HSCROLL;
constexpr UINT OCM_VSCROLL = OCM_BASE + WM_VSCROLL;
constexpr UINT OCM_PARENTNOTIFY = OCM_BASE + WM_PARENTNOTIFY;
constexpr UINT OCM_NOTIFY = OCM_BASE + WM_NOTIFY;

// Anything that routes window messages through a message map.
class CMessageMap {
public:
    // Returns TRUE when some entry took the message, with its result in lResult. dwMsgMapID picks
    // the section: 0 is the main map, other values select ALT_MSG_MAP sections.
    virtual BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                                      DWORD dwMsgMapID) = 0;

protected:
    // Protected and non-virtual, so an object cannot be deleted through a CMessageMap pointer.
    ~CMessageMap() = default;
};

// Sends a control notification that reached parent back to the control that sent it, as the
// reflected message. bHandled is cleared when the message names no child.
LRESULT AtlReflectNotifications(HWND parent, UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// Passes a control notification on to the parent of hWnd unchanged.
LRESULT AtlForwardNotifications(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// A reflected message nobody handled gets the system's default processing of the original message.
BOOL AtlDefaultReflectionHandler(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);

// Opens a public ProcessWindowMessage whose body is a switch on dwMsgMapID; the entries written
// after this macro form case 0. bHandled is shared by every entry in the map. The void casts keep
// maps that use no parameter free of unused warnings. The default dwMsgMapID of 0 lets the
// chaining macros call a map with five arguments. theClass is not used in the expansion.
#define BEGIN_MSG_MAP(theClass)                                                                              \
public:                                                                                                      \
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,          \
                              DWORD dwMsgMapID = 0)                                                          \
    {                                                                                                        \
        BOOL bHandled = TRUE;                                                                                \
        (void)hWnd;                                                                                          \
        (void)uMsg;                                                                                          \
        (void)wParam;                                                                                        \
        (void)lParam;                                                                                        \
        (void)lResult;                                                                                       \
        (void)bHandled;                                                                                      \
        switch (dwMsgMapID) {                                                                                \
        case 0:

// Ends the section before it and opens case msgMapID. Each id must be a distinct constant other
// than 0, because a repeated case label does not compile.
#define ALT_MSG_MAP(msgMapID)                                                                                \
    break;                                                                                                   \
    case msgMapID:

// Closes the switch and the function, so it must pair with BEGIN_MSG_MAP. An unknown section id
// falls to default, and any message that no entry returned TRUE for ends here as not handled.
#define END_MSG_MAP()                                                                                        \
    break;                                                                                                   \
    default:                                                                                                 \
        break;                                                                                               \
        }                                                                                                    \
        return FALSE;                                                                                        \
    }

// Runs a handler with bHandled preset; a handler that clears it lets the search go on.
#define OMBRIX_RUN_HANDLER(call)                                                                             \
    {                                                                                                        \
        bHandled = TRUE;                                                                                     \
        lResult = call;                                                                                      \
        if (bHandled)                                                                                        \
            return TRUE;                                                                                     \
    }

// Every handler macro is an if followed by the OMBRIX_RUN_HANDLER block. Entries are tried in the
// order they are written, and the first handler that leaves bHandled TRUE ends the search. The
// handler has the shape LRESULT func(UINT, WPARAM, LPARAM, BOOL&).
#define MESSAGE_HANDLER(msg, func)                                                                           \
    if (uMsg == (msg))                                                                                       \
    OMBRIX_RUN_HANDLER(func(uMsg, wParam, lParam, bHandled))

// Both bounds are inclusive.
#define MESSAGE_RANGE_HANDLER(msgFirst, msgLast, func)                                                       \
    if (uMsg >= (msgFirst) && uMsg <= (msgLast))                                                             \
    OMBRIX_RUN_HANDLER(func(uMsg, wParam, lParam, bHandled))

// WM_COMMAND packs the control id in LOWORD(wParam) and the notification code in HIWORD(wParam). A
// button click on IDOK, for instance, is MAKEWPARAM(IDOK, BN_CLICKED). The handler receives code,
// id, control handle and bHandled in that order, and the handle is null for menus and
// accelerators.
#define COMMAND_HANDLER(id, code, func)                                                                      \
    if (uMsg == WM_COMMAND && LOWORD(wParam) == (id) && HIWORD(wParam) == (code))                            \
    OMBRIX_RUN_HANDLER(func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled))

// Matches every notification code from that id, including the 0 of a menu and the 1 of an
// accelerator.
#define COMMAND_ID_HANDLER(id, func)                                                                         \
    if (uMsg == WM_COMMAND && LOWORD(wParam) == (id))                                                        \
    OMBRIX_RUN_HANDLER(func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled))

// Matches that code from any id.
#define COMMAND_CODE_HANDLER(code, func)                                                                     \
    if (uMsg == WM_COMMAND && HIWORD(wParam) == (code))                                                      \
    OMBRIX_RUN_HANDLER(func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled))

// Both id bounds are inclusive, whatever the code.
#define COMMAND_RANGE_HANDLER(idFirst, idLast, func)                                                         \
    if (uMsg == WM_COMMAND && LOWORD(wParam) >= (idFirst) && LOWORD(wParam) <= (idLast))                     \
    OMBRIX_RUN_HANDLER(func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled))

// The code must match and the id must lie in the inclusive range.
#define COMMAND_RANGE_CODE_HANDLER(idFirst, idLast, code, func)                                              \
    if (uMsg == WM_COMMAND && HIWORD(wParam) == (code) && LOWORD(wParam) >= (idFirst) &&                     \
        LOWORD(wParam) <= (idLast))                                                                          \
    OMBRIX_RUN_HANDLER(func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled))

// lParam is read as an NMHDR before the test, so this entry may only be reached for WM_NOTIFY; the
// && order ensures that. The handler receives the control id from wParam, the NMHDR pointer and
// bHandled.
#define NOTIFY_HANDLER(id, cd, func)                                                                       \
    if (uMsg == WM_NOTIFY && reinterpret_cast<LPNMHDR>(lParam)->idFrom == static_cast<UINT_PTR>(id) &&       \
        reinterpret_cast<LPNMHDR>(lParam)->code == static_cast<UINT>(cd))                                  \
    OMBRIX_RUN_HANDLER(func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled))

// Matches any notification code from that control.
#define NOTIFY_ID_HANDLER(id, func)                                                                          \
    if (uMsg == WM_NOTIFY && reinterpret_cast<LPNMHDR>(lParam)->idFrom == static_cast<UINT_PTR>(id))         \
    OMBRIX_RUN_HANDLER(func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled))

// Matches that code from any control.
#define NOTIFY_CODE_HANDLER(cd, func)                                                                      \
    if (uMsg == WM_NOTIFY && reinterpret_cast<LPNMHDR>(lParam)->code == static_cast<UINT>(cd))             \
    OMBRIX_RUN_HANDLER(func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled))

// Belongs in a control's own map: it matches a WM_COMMAND that the parent reflected back as
// OCM_COMMAND.
#define REFLECTED_COMMAND_CODE_HANDLER(code, func)                                                           \
    if (uMsg == OCM_COMMAND && HIWORD(wParam) == (code))                                                     \
    OMBRIX_RUN_HANDLER(func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled))

// The reflected counterpart of NOTIFY_CODE_HANDLER, matching OCM_NOTIFY.
#define REFLECTED_NOTIFY_CODE_HANDLER(cd, func)                                                            \
    if (uMsg == OCM_NOTIFY && reinterpret_cast<LPNMHDR>(lParam)->code == static_cast<UINT>(cd))            \
    OMBRIX_RUN_HANDLER(func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled))

// The qualified call reaches theChainClass's own map with no virtual dispatch back into this
// class. It always uses section 0 and writes its result straight into lResult.
#define CHAIN_MSG_MAP(theChainClass)                                                                         \
    if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult))                            \
        return TRUE;

// Same as CHAIN_MSG_MAP, but runs section msgMapID of the chained map.
#define CHAIN_MSG_MAP_ALT(theChainClass, msgMapID)                                                           \
    if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, msgMapID))                  \
        return TRUE;

// Hands the message to a member object's main map, e.g. a contained window or helper.
#define CHAIN_MSG_MAP_MEMBER(theChainMember)                                                                 \
    if ((theChainMember).ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult))                          \
        return TRUE;

// Runs section msgMapID of the member's map.
#define CHAIN_MSG_MAP_ALT_MEMBER(theChainMember, msgMapID)                                                   \
    if ((theChainMember).ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, msgMapID))                \
        return TRUE;

// Runs for every message that reaches it. Messages with no notifying child, including all messages
// that are not notifications, clear bHandled and go on down the map. Any other message is taken
// whatever the child returned, so entries after this one never see it.
#define REFLECT_NOTIFICATIONS()                                                                              \
    OMBRIX_RUN_HANDLER(AtlReflectNotifications(hWnd, uMsg, wParam, lParam, bHandled))

// Messages that are not notifications go on down the map; notifications are sent to the parent and
// count as handled.
#define FORWARD_NOTIFICATIONS()                                                                              \
    OMBRIX_RUN_HANDLER(AtlForwardNotifications(hWnd, uMsg, wParam, lParam, bHandled))

// Goes after a control's reflected handlers: any reflected notification still unhandled gets
// default processing of the original message, and the search stops there.
#define DEFAULT_REFLECTION_HANDLER()                                                                         \
    if (AtlDefaultReflectionHandler(hWnd, uMsg, wParam, lParam, lResult))                                    \
        return TRUE;
