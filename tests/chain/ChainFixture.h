// Shared set-up of the chain tests: a hidden main dialog whose option controls hold the lists and
// ranges the main window gives them, generated images and a scratch folder.
#pragma once

#include "tests/support/Gtest.h"

#include "app/MainDialog.h"
#include "tests/support/TempTree.h"

#include <Magick++.h>

#include <string>

namespace chaintest {

// Colours of the four quadrants of QuadrantImage.
extern const COLORREF kTopLeft, kTopRight, kBottomLeft, kBottomRight;

// An image whose quadrants are kTopLeft, kTopRight, kBottomLeft and kBottomRight.
Magick::Image QuadrantImage(size_t width, size_t height);
// An image of one colour.
Magick::Image PlainImage(size_t width, size_t height, COLORREF color);
// The pixel at (x, y) at 8 bits per channel.
COLORREF PixelAt(const Magick::Image& image, size_t x, size_t y);
// Alpha of the pixel at 8 bits (255 opaque).
int AlphaAt(const Magick::Image& image, size_t x, size_t y);

// Encodes image with the coder tag and stores it as a file.
void WriteImage(Magick::Image image, const char* tag, const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
bool FileExists(const std::string& path);

class ChainTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Check(int id, bool on);
    void SetInt(int id, int value);
    void SetText(int id, const char* text);
    void Select(int comboId, int index);
    void SetTrackbar(int id, int position);
    // Resize on with the given sides checked and the fit mode radio (1012, 1013 or 1014).
    void SetResize(bool widthOn, int width, bool heightOn, int height, int fitId = IDC_FIT_NOTHING);

    // Stores image as a PNG in the scratch folder and loads it through the chain.
    int LoadImage(const Magick::Image& image, const char* name = "source.png");

    CMainDialog dlg;
    HWND hwnd = nullptr;
    TempTree scratch;
};

} // namespace chaintest
