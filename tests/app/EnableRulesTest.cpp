// The enable rules of the main dialog: the resize and border dependants follow their check boxes,
// the image options follow the last image load.
#include "tests/app/ChainFixture.h"

#include <set>

namespace chaintest {
namespace {

// Every control the dependent rules switch.
const int kDependants[] = {IDC_BORDER_WIDTH_LABEL, IDC_BORDER_WIDTH, IDC_BORDER_COLOR_LABEL, IDC_BORDER_COLOR,
                           IDC_BORDER_3D, IDC_WIDTH_ON, IDC_HEIGHT_ON, IDC_WIDTH, IDC_HEIGHT, IDC_FIT_NOTHING,
                           IDC_FIT_CROP, IDC_FIT_STRETCH, IDC_CROP_ANCHOR};
// These controls are switched by image loads, not by the check box rules, so they are kept apart
// from the dependants.
const int kImageOptions[] = {IDC_ROTATION, IDC_ROTATE_GROUP, IDC_RESIZE, IDC_BORDER, IDC_HUE, IDC_SATURATION,
                             IDC_LIGHTNESS, IDC_HUE_VALUE, IDC_SATURATION_VALUE, IDC_LIGHTNESS_VALUE,
                             IDC_HUE_LABEL, IDC_SATURATION_LABEL, IDC_LIGHTNESS_LABEL};
// The border dependants, which the rules turn on together whenever the border box is checked.
const std::set<int> kBorderSet = {IDC_BORDER_WIDTH_LABEL, IDC_BORDER_WIDTH, IDC_BORDER_COLOR_LABEL, IDC_BORDER_COLOR,
                                  IDC_BORDER_3D};

class EnableRules : public ChainTest {
protected:
    // IsWindowEnabled returns a BOOL; the comparison turns it into a bool.
    bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(hwnd, id)) != FALSE; }
    // A set makes the comparison ignore order and lets a failure name exactly which controls
    // differ.
    std::set<int> EnabledDependants()
    {
        std::set<int> on;
        for (int id : kDependants)
            if (Enabled(id))
                on.insert(id);
        return on;
    }
    // CheckDlgButton and CheckRadioButton send no click notifications, so nothing is re-enabled
    // until UpdateOptionStates runs.
    void SetChecks(bool resize, bool width, bool height, int fitId, bool border)
    {
        Check(IDC_RESIZE, resize);
        Check(IDC_WIDTH_ON, width);
        Check(IDC_HEIGHT_ON, height);
        CheckRadioButton(hwnd, IDC_FIT_NOTHING, IDC_FIT_STRETCH, fitId);
        Check(IDC_BORDER, border);
    }
    // The file starts with the PNG signature but holds no picture after it, so decoding fails and
    // LoadSourceImage returns 0.
    int LoadBrokenFile()
    {
        std::string path = scratch.Path("broken.png");
        WriteBytes(path, "\x89PNG\r\n\x1a\nthis is no picture");
        return dlg.LoadSourceImage(path.c_str());
    }
};

// The table sets out the rules: the side boxes follow resize; each size edit needs resize and its
// own side box; the fit radios need both sides; the crop anchor also needs the crop fit; the
// border set follows the border box alone, and nothing follows the sides without resize.
TEST_F(EnableRules, DependantsFollowTheirCheckBoxes)
{
    const std::set<int> sides = {IDC_WIDTH_ON, IDC_HEIGHT_ON};
    const std::set<int> fits = {IDC_WIDTH_ON, IDC_HEIGHT_ON, IDC_WIDTH, IDC_HEIGHT,
                                IDC_FIT_NOTHING, IDC_FIT_CROP, IDC_FIT_STRETCH};
    std::set<int> everything = fits;
    everything.insert(IDC_CROP_ANCHOR);
    everything.insert(kBorderSet.begin(), kBorderSet.end());
    const struct {
        const char* name;
        bool resize, width, height;
        int fitId;
        bool border;
        std::set<int> enabled;
    } cases[] = {
        {"nothing checked", false, false, false, IDC_FIT_NOTHING, false, {}},
        {"border", false, false, false, IDC_FIT_NOTHING, true, kBorderSet},
        {"resize alone", true, false, false, IDC_FIT_NOTHING, false, sides},
        {"resize and width", true, true, false, IDC_FIT_CROP, false, {IDC_WIDTH_ON, IDC_HEIGHT_ON, IDC_WIDTH}},
        {"resize and height", true, false, true, IDC_FIT_CROP, false, {IDC_WIDTH_ON, IDC_HEIGHT_ON, IDC_HEIGHT}},
        {"both sides, stretch", true, true, true, IDC_FIT_STRETCH, false, fits},
        {"both sides, nothing", true, true, true, IDC_FIT_NOTHING, false, fits},
        {"both sides, crop", true, true, true, IDC_FIT_CROP, true, everything},
        {"sides and crop without resize", false, true, true, IDC_FIT_CROP, false, {}},
    };
    // SetChecks sets all five boxes on every pass, so no case depends on the one before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetChecks(c.resize, c.width, c.height, c.fitId, c.border);
        dlg.UpdateOptionStates();
        EXPECT_EQ(c.enabled, EnabledDependants());
        // Only enable states change: checks stay as they were.
        EXPECT_EQ(c.width, IsDlgButtonChecked(hwnd, IDC_WIDTH_ON) == BST_CHECKED);
        // The chosen radio must still be checked, so UpdateOptionStates touches enable states
        // only.
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(hwnd, c.fitId));
    }
}

TEST_F(EnableRules, FailedAndSuccessfulLoadsSwitchTheImageOptionsOnly)
{
    // With resize and width checked, the baseline is the two side boxes and the width edit.
    SetChecks(true, true, false, IDC_FIT_NOTHING, false);
    dlg.UpdateOptionStates();
    const std::set<int> before = EnabledDependants();

    // A failed load returns 0 and disables every image option.
    EXPECT_EQ(0, LoadBrokenFile());
    for (int id : kImageOptions) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(id));
    }
    // The dependants keep their states: "Width :" stays enabled beside a disabled "Resize images".
    EXPECT_EQ(before, EnabledDependants());
    EXPECT_TRUE(Enabled(IDC_WIDTH_ON));
    // Controls in neither list stay enabled after a failed load.
    EXPECT_TRUE(Enabled(IDC_OUTPUT_FOLDER));
    EXPECT_TRUE(Enabled(IDC_PREFIX));

    // A settings reset after the failed load applies the dependent rules; the image options stay off.
    dlg.ResetSettings();
    EXPECT_FALSE(Enabled(IDC_RESIZE));
    EXPECT_FALSE(Enabled(IDC_BORDER));
    EXPECT_TRUE(EnabledDependants().empty());

    // UpdateOptionStates is not called after these checks, so an empty set after the load shows
    // the load itself does not apply the dependent rules.
    SetChecks(true, true, false, IDC_FIT_NOTHING, false);
    EXPECT_EQ(1, LoadImage(PlainImage(8, 8, RGB(10, 20, 30))));
    for (int id : kImageOptions) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Enabled(id));
    }
    // The load does not re-evaluate the dependants.
    EXPECT_TRUE(EnabledDependants().empty());
}

} // namespace
} // namespace chaintest
