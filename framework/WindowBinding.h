// Binds a window handle to the framework object that handles its messages (a table of the
// process's own, so no executable thunks are needed), and the exception barrier of every window
// procedure.
#pragma once

#include <windows.h>

namespace framework {

bool BindWindow(HWND hWnd, void* object);
void* BoundObject(HWND hWnd);
void UnbindWindow(HWND hWnd);

// The first message of a window created by the framework: takes the object that asked for the
// window off the module's create-window list and binds it. Null when there is none.
void* TakeCreatedObject(HWND hWnd);

// Creates a window for object, which its first message will find on the create-window list.
HWND CreateBoundWindow(void* object, DWORD exStyle, ATOM atom, LPCSTR name, DWORD style, const RECT* rect,
                       HWND parent, UINT_PTR idOrMenu, LPVOID createParam);

// Binds an existing window to object and puts proc in place of its procedure, which *kept receives.
// Fails for a window that is already bound.
bool SubclassBound(HWND hWnd, void* object, WNDPROC proc, WNDPROC* kept);

// Lets go of a window object is bound to (nothing happens for a window bound to another object):
// its kept procedure comes back while proc is still the one in place, and the binding goes. Returns whether the procedure was given back. When someone subclassed the
// window after us, proc stays in their chain: the window keeps the kept procedure for
// CallReleased, so messages still reach the control's own procedure.
bool ReleaseBound(HWND hWnd, void* object, WNDPROC proc, WNDPROC kept);

// What a framework procedure does with a message of a window no object is bound to: the
// procedure kept when the object let go, else the system's default.
LRESULT CallReleased(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Runs body; an exception it throws is swallowed and fallback's value is returned instead, so
// nothing thrown by a handler ever unwinds into the system's message dispatch.
template <class Body, class Fallback>
auto Guarded(Body&& body, Fallback&& fallback) noexcept -> decltype(body())
{
    try {
        return body();
    } catch (...) {
        try {
            return fallback();
        } catch (...) {
            return decltype(body())();
        }
    }
}

// Runs a message map with the message as the current one; an exception counts as not handled.
template <class Map>
BOOL CallMessageMap(Map& map, const MSG*& current, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                    LRESULT& lResult, DWORD mapId) noexcept
{
    MSG msg = {hWnd, uMsg, wParam, lParam, 0, {0, 0}};
    const MSG* outer = current;
    current = &msg;
    BOOL handled = FALSE;
    try {
        handled = map.ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, mapId);
    } catch (...) {
        handled = FALSE;
        lResult = 0;
    }
    current = outer;
    return handled;
}

} // namespace framework
