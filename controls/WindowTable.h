// A process-wide table of window and object pairs for controls that subclass their window
// themselves and must find their object again from a bare window handle: the pairs, the
// subclassing in and out, and the guarded procedure that leads each message to its object.
#pragma once

#include "framework/WindowBinding.h"

#include <windows.h>

#include <algorithm>
#include <new>
#include <vector>

// The registered "WM_CHECK_MOUSE_POS" message, registered on the first call: a control looks
// again where the mouse is. Every table control shares the number.
UINT CheckMousePosMessage();

template <class Object>
struct WindowMapEntry {
    HWND window;
    Object* object;
};

template <class Object>
class WindowTable {
public:
    // Appends the pair; no duplicate check (a window attached twice has two entries, the first wins).
    // False when there is no memory for it.
    bool Add(HWND window, Object* object) noexcept
    {
        try {
            m_entries.push_back(WindowMapEntry<Object>{window, object});
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    // Removes every entry of the object; the storage goes when the last entry does.
    void Remove(const Object* object)
    {
        // No allocation here: removal runs from destructors and WM_DESTROY.
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                       [object](const WindowMapEntry<Object>& entry) { return entry.object == object; }),
                        m_entries.end());
        if (m_entries.empty())
            std::vector<WindowMapEntry<Object>>().swap(m_entries);
    }

    // The object of the first entry with that window, or null.
    Object* Find(HWND window) const
    {
        for (const auto& entry : m_entries)
            if (entry.window == window)
                return entry.object;
        return nullptr;
    }

    // Whether the object has any entry.
    bool Holds(const Object* object) const
    {
        for (const auto& entry : m_entries)
            if (entry.object == object)
                return true;
        return false;
    }

    // Enters the pair, then gives the window proc; *oldProc receives the window's own procedure.
    // Refused (false, nothing changed) for no window, a window that is in the table or already runs
    // proc, an object that is already attached, or no memory: the saved procedure would otherwise
    // be proc itself (endless recursion) or the first window would lose its object.
    bool Subclass(HWND window, Object* object, WNDPROC proc, WNDPROC* oldProc)
    {
        if (!window || Find(window) || Holds(object) ||
            GetWindowLongPtrA(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(proc))
            return false;
        // In the table first, so the window's first message after the switch finds its object.
        if (!Add(window, object))
            return false;
        *oldProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
        return true;
    }

    // Takes the object out and, when the window still runs proc, gives it oldProc back.
    void Unsubclass(HWND window, Object* object, WNDPROC proc, WNDPROC oldProc)
    {
        Remove(object);
        if (window && IsWindow(window) &&
            GetWindowLongPtrA(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(proc))
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldProc));
    }

    // The message to its window's object; a window without one, or a throw, gets the default.
    LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const noexcept
    {
        return framework::Guarded(
            [&]() -> LRESULT {
                if (Object* object = Find(window))
                    return object->WindowProc(window, message, wParam, lParam);
                return DefWindowProcA(window, message, wParam, lParam);
            },
            [&] { return DefWindowProcA(window, message, wParam, lParam); });
    }

    int Count() const { return static_cast<int>(m_entries.size()); }
    // Whether any storage is held (none once the table has become empty).
    bool HoldsStorage() const { return m_entries.capacity() != 0; }

private:
    std::vector<WindowMapEntry<Object>> m_entries;
};
