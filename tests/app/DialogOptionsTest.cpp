// The option values as the main dialog reads them: each field from its own control of template
// 129, and the chain's members running on what the controls hold.
#include "tests/app/ChainFixture.h"

#include "app/DialogOptions.h"

#include <functional>

namespace chaintest {
namespace {

using DialogOptions = ChainTest;

TEST_F(DialogOptions, EachFieldComesFromItsControl)
{
    // One control changed at a time: exactly its field moves.
    const ChainOptions before = ReadChainOptions(hwnd, RGB(1, 2, 3), false);
    const NamingOptions namingBefore = ReadNamingOptions(hwnd);
    // These expectations pin the starting state every case relies on: each value a case sets
    // differs from it, so a width of 321 can only come from the edit and not from the 800 already
    // there.
    EXPECT_EQ(800, before.resize.width);
    EXPECT_EQ(600, before.resize.height);
    EXPECT_EQ(ResizeFit::Inside, before.resize.fit);
    EXPECT_EQ(1, before.resize.cropAnchor);
    EXPECT_EQ(100, before.adjust.hue);
    EXPECT_EQ(0, namingBefore.pattern);

    // The name is only what SCOPED_TRACE prints when a case fails; the two functions change one
    // control and then test the one field that control feeds.
    const struct {
        const char* name;
        std::function<void()> set;
        std::function<bool(const ChainOptions&, const NamingOptions&)> moved;
    } cases[] = {
        {"1007", [&] { Check(IDC_RESIZE, true); }, [](auto& o, auto&) { return o.resize.resize; }},
        {"1008", [&] { Check(IDC_WIDTH_ON, true); }, [](auto& o, auto&) { return o.resize.widthOn; }},
        {"1009", [&] { Check(IDC_HEIGHT_ON, true); }, [](auto& o, auto&) { return o.resize.heightOn; }},
        {"1010", [&] { SetInt(IDC_WIDTH, 321); }, [](auto& o, auto&) { return o.resize.width == 321; }},
        {"1011", [&] { SetInt(IDC_HEIGHT, 123); }, [](auto& o, auto&) { return o.resize.height == 123; }},
        {"1013", [&] { CheckRadioButton(hwnd, IDC_FIT_NOTHING, IDC_FIT_STRETCH, IDC_FIT_CROP); },
         [](auto& o, auto&) { return o.resize.fit == ResizeFit::Crop; }},
        {"1014", [&] { CheckRadioButton(hwnd, IDC_FIT_NOTHING, IDC_FIT_STRETCH, IDC_FIT_STRETCH); },
         [](auto& o, auto&) { return o.resize.fit == ResizeFit::Stretch; }},
        {"1015", [&] { Select(IDC_CROP_ANCHOR, 2); }, [](auto& o, auto&) { return o.resize.cropAnchor == 2; }},
        {"1016", [&] { Check(IDC_BORDER, true); }, [](auto& o, auto&) { return o.border.border; }},
        {"1019", [&] { SetInt(IDC_BORDER_WIDTH, 7); }, [](auto& o, auto&) { return o.border.width == 7; }},
        {"1017", [&] { Check(IDC_BORDER_3D, true); }, [](auto& o, auto&) { return o.border.threeD; }},
        {"1002", [&] { Select(IDC_ROTATION, 3); }, [](auto& o, auto&) { return o.adjust.rotation == 3; }},
        {"1021", [&] { SetTrackbar(IDC_HUE, 11); }, [](auto& o, auto&) { return o.adjust.hue == 11; }},
        {"1022", [&] { SetTrackbar(IDC_SATURATION, 22); }, [](auto& o, auto&) { return o.adjust.saturation == 22; }},
        {"1023", [&] { SetTrackbar(IDC_LIGHTNESS, 33); }, [](auto& o, auto&) { return o.adjust.lightness == 33; }},
        {"1027", [&] { SetText(IDC_PREFIX, "pre"); }, [](auto&, auto& n) { return n.prefix == "pre"; }},
        {"1028", [&] { Select(IDC_NAME_PATTERN, 2); }, [](auto&, auto& n) { return n.pattern == 2; }},
        {"1029", [&] { SetText(IDC_SUFFIX, "suf"); }, [](auto&, auto& n) { return n.suffix == "suf"; }},
    };
    // Cases run in order on the same dialog and earlier changes stay in place, which is harmless
    // because each predicate looks at a single field.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The predicate is asked about the snapshot taken before any change, so it must be false
        // there; a field read from the wrong control would then fail either this check or the one
        // after the change.
        EXPECT_FALSE(c.moved(before, namingBefore));
        c.set();
        // Both structs are read again after the change, with the same colour argument as the
        // snapshot.
        EXPECT_TRUE(c.moved(ReadChainOptions(hwnd, RGB(1, 2, 3), false), ReadNamingOptions(hwnd)));
    }
    // The border colour comes from the second argument of ReadChainOptions, not from a control, so
    // no case sets it.
    EXPECT_EQ(RGB(1, 2, 3), before.border.color) << "the colour the dialog keeps";
}

// The same text goes into all three size edits and the read clamps it to each edit's range: "-5"
// and "abc" give 0, "99999" gives kMaxImageSide for the sides but kMaxBorderWidth for the border,
// and "42" lies inside both ranges.
TEST_F(DialogOptions, SizesAreKeptInTheEditsRanges)
{
    const struct {
        const char* text;
        int side, border;
    } cases[] = {{"-5", 0, 0}, {"99999", kMaxImageSide, kMaxBorderWidth}, {"abc", 0, 0}, {"42", 42, 42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetText(IDC_WIDTH, c.text);
        SetText(IDC_HEIGHT, c.text);
        SetText(IDC_BORDER_WIDTH, c.text);
        const ChainOptions o = ReadChainOptions(hwnd, 0, false);
        EXPECT_EQ(c.side, o.resize.width);
        EXPECT_EQ(c.side, o.resize.height);
        EXPECT_EQ(c.border, o.border.width);
    }
}

// The preview size is taken from the static at read time, so resizing it to 123 x 101 must show up
// directly; the enabled flag is the second argument, which is why the read with false leaves
// preview off.
TEST_F(DialogOptions, PreviewBoxIsTheStaticsClientSize)
{
    SetWindowPos(GetDlgItem(hwnd, IDC_PREVIEW), nullptr, 0, 0, 123, 101, SWP_NOMOVE | SWP_NOZORDER);
    const PreviewOptions preview = ReadPreviewOptions(hwnd, true);
    EXPECT_TRUE(preview.enabled);
    EXPECT_EQ(123, preview.width);
    EXPECT_EQ(101, preview.height);
    EXPECT_FALSE(ReadChainOptions(hwnd, 0, false).preview.enabled);
}

// Trace on a 100 x 50 source: stretching to 40 x 40 gives a 40-column resized image while the
// bordered stage keeps its 100 columns, so only one stage moved.
TEST_F(DialogOptions, StepMembersWorkOnTheirStage)
{
    // The step members, called alone, read their controls and change only their own stage.
    ASSERT_EQ(1, LoadImage(PlainImage(100, 50, RGB(5, 5, 5))));
    SetResize(true, 40, true, 40, IDC_FIT_STRETCH);
    dlg.StretchToSize();
    EXPECT_EQ(40u, dlg.m_resizedImage->columns());
    EXPECT_EQ(100u, dlg.m_borderedImage->columns());
    SetInt(IDC_WIDTH, 20);
    SetInt(IDC_HEIGHT, 20);
    // The crop works on the image the stages hold and gives the 20 x 20 piece that the height-only
    // resize then brings to 10 rows.
    dlg.CropToFit();
    EXPECT_EQ(20u, dlg.m_resizedImage->columns());
    SetResize(false, 0, true, 10); // height only, on the 20 x 20 piece
    dlg.ApplyResize();
    EXPECT_EQ(10u, dlg.m_resizedImage->rows());
    Check(IDC_BORDER, true);
    SetInt(IDC_BORDER_WIDTH, 3);
    dlg.ApplyBorder();
    // 106 = 100 + 2 x 3: the border goes around a 100-column image, not around the resized piece,
    // and the final image keeps its 100 columns because only the border step ran.
    EXPECT_EQ(106u, dlg.m_borderedImage->columns());
    EXPECT_EQ(100u, dlg.m_finalImage->columns());
}

} // namespace
} // namespace chaintest
