// Shared set-up of the chain tests: a hidden main dialog whose option controls hold the lists and
// ranges the main window gives them, generated images and a scratch folder.
#pragma once

#include "tests/support/Gtest.h"

#include "app/MainDialog.h"
#include "testkit/BareMainDialog.h"
#include "tests/support/TempTree.h"
#include "tests/support/TestImages.h"

#include <Magick++.h>

#include <string>

namespace chaintest {

using testimages::AlphaAt;
using testimages::kBottomLeft;
using testimages::kBottomRight;
using testimages::kTopLeft;
using testimages::kTopRight;
using testimages::PixelAt;
using testimages::PlainImage;
using testimages::QuadrantImage;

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

    BareMainDialog dlg;
    HWND hwnd = nullptr;
    TempTree scratch;
};

} // namespace chaintest
