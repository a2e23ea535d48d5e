// A memory device context over a 32-bit surface filled with one colour, for reading back what a
// control draws: single pixels, how many pixels have a colour, and where they lie.
#pragma once

#include "base/GdiObjects.h"
#include "bitmaps/DibSurface.h"
#include "bitmaps/DibView.h"

#include <windows.h>

class Canvas {
public:
    Canvas(int width, int height, COLORREF fill) : m_width(width), m_height(height), m_dc(nullptr)
    {
        m_bitmap.reset(CreateDib32(nullptr, width, height));
        ReadDibView(m_bitmap.get(), m_view);
        m_selection = SelectObject(m_dc.get(), m_bitmap.get());
        Fill(fill);
    }
    ~Canvas() { SelectObject(m_dc.get(), m_selection); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return m_dc.get(); }
    int width() const { return m_width; }
    int height() const { return m_height; }

    void Fill(COLORREF color)
    {
        GdiFlush();
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                BYTE* p = m_view.Pixel(x, y);
                p[0] = GetBValue(color);
                p[1] = GetGValue(color);
                p[2] = GetRValue(color);
                p[3] = 0;
            }
    }

    COLORREF At(int x, int y) const
    {
        GdiFlush();
        const BYTE* p = m_view.Pixel(x, y);
        return RGB(p[2], p[1], p[0]);
    }

    int Count(COLORREF color) const
    {
        int count = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                count += At(x, y) == color;
        return count;
    }

    // The smallest rectangle (right and bottom exclusive) around every pixel of that colour;
    // empty when there is none.
    RECT Bounds(COLORREF color) const
    {
        RECT bounds = {m_width, m_height, 0, 0};
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (At(x, y) == color) {
                    bounds.left = x < bounds.left ? x : bounds.left;
                    bounds.top = y < bounds.top ? y : bounds.top;
                    bounds.right = x + 1 > bounds.right ? x + 1 : bounds.right;
                    bounds.bottom = y + 1 > bounds.bottom ? y + 1 : bounds.bottom;
                }
        if (bounds.right == 0)
            bounds = RECT{0, 0, 0, 0};
        return bounds;
    }

private:
    int m_width;
    int m_height;
    MemoryDc m_dc;
    UniqueBitmap m_bitmap;
    DibView m_view;
    HGDIOBJ m_selection = nullptr;
};
