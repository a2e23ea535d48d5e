// The process-wide table of attached link windows and their objects, searched by window handle.
#pragma once

#include <windows.h>

#include <new>
#include <vector>

template <class Object>
class LinkWindowTable {
public:
    struct Entry {
        HWND window;
        Object* object;
    };

    // Appends the pair (no duplicate check); false when there is no memory for it.
    bool Add(HWND window, Object* object) noexcept
    {
        try {
            m_entries.push_back({window, object});
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    // The object of the first entry with that window, or null.
    Object* Find(HWND window) const noexcept
    {
        for (const Entry& entry : m_entries)
            if (entry.window == window)
                return entry.object;
        return nullptr;
    }

    // Removes every entry of that window, keeping the order of the rest; the storage goes with
    // the last entry.
    void Remove(HWND window) noexcept
    {
        auto kept = m_entries.begin();
        for (const Entry& entry : m_entries)
            if (entry.window != window)
                *kept++ = entry;
        m_entries.erase(kept, m_entries.end());
        if (m_entries.empty())
            std::vector<Entry>().swap(m_entries);
    }

    size_t size() const noexcept { return m_entries.size(); }
    // Whether the table holds storage at all (none once it became empty).
    bool HasStorage() const noexcept { return m_entries.capacity() != 0; }

private:
    std::vector<Entry> m_entries;
};
