// Owners of GDI handles: each frees (or gives back) its handle when it goes out of scope.
#pragma once

#include <windows.h>

#include <utility>

// A bitmap that is deleted unless it is released to a caller.
class UniqueBitmap {
public:
    UniqueBitmap() = default;
    explicit UniqueBitmap(HBITMAP bitmap) : m_bitmap(bitmap) {}
    UniqueBitmap(UniqueBitmap&& other) noexcept : m_bitmap(other.release()) {}
    UniqueBitmap& operator=(UniqueBitmap&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    UniqueBitmap(const UniqueBitmap&) = delete;
    UniqueBitmap& operator=(const UniqueBitmap&) = delete;
    ~UniqueBitmap() { reset(); }

    HBITMAP get() const { return m_bitmap; }
    explicit operator bool() const { return m_bitmap != nullptr; }
    HBITMAP release() { return std::exchange(m_bitmap, nullptr); }
    void reset(HBITMAP bitmap = nullptr)
    {
        if (m_bitmap)
            DeleteObject(m_bitmap);
        m_bitmap = bitmap;
    }

private:
    HBITMAP m_bitmap = nullptr;
};

// The device context of a window (null: the screen), released at the end of the scope.
class WindowDc {
public:
    explicit WindowDc(HWND window) : m_window(window), m_dc(GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc()
    {
        if (m_dc)
            ReleaseDC(m_window, m_dc);
    }
    HDC get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

// A memory device context, deleted at the end of the scope.
class MemoryDc {
public:
    explicit MemoryDc(HDC compatibleWith) : m_dc(CreateCompatibleDC(compatibleWith)) {}
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    ~MemoryDc()
    {
        if (m_dc)
            DeleteDC(m_dc);
    }
    HDC get() const { return m_dc; }

private:
    HDC m_dc;
};

// An object selected into a device context for the scope; the previous one is put back.
class ScopedSelection {
public:
    ScopedSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(dc ? SelectObject(dc, object) : nullptr) {}
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;
    ~ScopedSelection()
    {
        if (m_previous)
            SelectObject(m_dc, m_previous);
    }
    // False when the object could not be selected.
    bool ok() const { return m_previous != nullptr; }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};
