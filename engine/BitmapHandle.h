// Owns a GDI bitmap and deletes it when replaced or destroyed.
#pragma once

#include <windows.h>

// Owns one GDI bitmap handle, deleting it on Reset or destruction unless Release hands it out
// first; copying is disabled so that no handle gets deleted twice.
class CBitmapHandle {
public:
    CBitmapHandle() = default;
    explicit CBitmapHandle(HBITMAP bitmap) : m_bitmap(bitmap) {}
    ~CBitmapHandle() { Reset(); }
    CBitmapHandle(const CBitmapHandle&) = delete;
    CBitmapHandle& operator=(const CBitmapHandle&) = delete;

    HBITMAP Get() const { return m_bitmap; }
    explicit operator bool() const { return m_bitmap != nullptr; }
    // Resetting to the handle already held keeps it instead of deleting it and then storing a dead
    // handle.
    void Reset(HBITMAP bitmap = nullptr)
    {
        if (m_bitmap && m_bitmap != bitmap)
            DeleteObject(m_bitmap);
        m_bitmap = bitmap;
    }
    HBITMAP Release()
    {
        HBITMAP bitmap = m_bitmap;
        m_bitmap = nullptr;
        return bitmap;
    }

private:
    HBITMAP m_bitmap = nullptr;
};
