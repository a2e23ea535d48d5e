// Binds a window handle to the framework object that handles its messages (a window property,
// so no executable thunks are needed), and the exception barrier of every window procedure.
#pragma once

#include <windows.h>

namespace framework {

bool BindWindow(HWND hWnd, void* object);
void* BoundObject(HWND hWnd);
void UnbindWindow(HWND hWnd);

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

} // namespace framework
