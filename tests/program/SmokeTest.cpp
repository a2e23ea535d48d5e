/*
 * Checks that a host window can be created and that the image library can build an image.
 */
#include "tests/support/Gtest.h"
#include "tests/support/WindowTest.h"

#include <Magick++.h>

TEST(Smoke, WindowAndImageLibrary)
{
    testutil::HostWindow host;
    ASSERT_TRUE(IsWindow(host.hwnd()));
    Magick::Image image(Magick::Geometry(4, 3), Magick::ColorRGB(1, 0, 0));
    EXPECT_EQ(4u, image.columns());
}
