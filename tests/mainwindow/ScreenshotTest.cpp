// A picture of the screen for a look at the running program: written only when OMBRIX_SCREENSHOT
// names a PNG file to write (the program started beside this test, under the same display).
#include "tests/support/Gtest.h"

#include "base/GdiObjects.h"

#include <windows.h>

#include <Magick++.h>

#include <cstdlib>
#include <vector>

TEST(Screenshot, WritesTheScreenWhenAsked)
{
    const char* out = std::getenv("OMBRIX_SCREENSHOT");
    if (!out || !*out)
        GTEST_SKIP() << "OMBRIX_SCREENSHOT names no file";
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    UniqueBitmap shot(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(shot);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, shot.get());
    EXPECT_TRUE(BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY));
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    GdiFlush();

    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    memcpy(pixels.data(), bits, pixels.size());
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    Magick::Image image(width, height, "BGRA", Magick::CharPixel, pixels.data());
    image.magick("PNG");
    Magick::Blob blob;
    image.write(&blob);
    FILE* file = fopen(out, "wb");
    ASSERT_NE(file, nullptr);
    fwrite(blob.data(), 1, blob.length(), file);
    fclose(file);
}
