// A process-wide table of window and object pairs for controls that subclass their window
// themselves and must find their object again from a bare window handle.
#pragma once

#include <windows.h>

#include <algorithm>
#include <new>
#include <vector>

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

    int Count() const { return static_cast<int>(m_entries.size()); }
    // Whether any storage is held (none once the table has become empty).
    bool HoldsStorage() const { return m_entries.capacity() != 0; }

private:
    std::vector<WindowMapEntry<Object>> m_entries;
};
