// The settings file: its sections and keys as plain values, read and written through the profile
// functions. Nothing here knows the dialogs; they turn controls into these values and back.
#pragma once

#include <string>

// The main dialog's five sections. Numbers are as read (StrToIntA rules: a missing or non-numeric
// value is 0); texts as read, "Default" when missing. What each number means to its control is the
// dialog's business.
struct SettingsValues {
    // "Resize"
    int enableResize = 0;
    int enableWidth = 0;
    int width = 0;
    int enableHeight = 0;
    int height = 0;
    int doNothing = 0;
    int doCrop = 0; // 0: no cropping; 1 to 3: cropping with anchor 0 to 2
    int doStretch = 0;
    // "Border"
    int enableBorder = 0;
    int borderWidth = 0;
    int colorR = 0;
    int colorG = 0;
    int colorB = 0;
    int border3d = 0;
    // "Image": slider positions, 100 = unchanged
    int hue = 0;
    int saturation = 0;
    int lightness = 0;
    // "Rotate"
    int rotate = 0;
    // "File Names"
    std::string prefix;
    int name = 0;
    std::string suffix;
    std::string folder;
    int exploreFiles = 0;
};

// The section "GIF" of the GIF options dialog.
struct GifSettingsValues {
    int noTransparency = 0; // "NoneTR"
    int colorTransparency = 0; // "ColorTR"
    int colorR = 0;
    int colorG = 0;
    int colorB = 0;
    int interlace = 0; // "Interlace"
    int reduceColors = 0; // "Color256"
};

// False, leaving values untouched, when the file holds no main-dialog settings ("Resize" /
// "EnableResize" missing); otherwise every key is read.
bool ReadMainSettings(const char* path, SettingsValues& values);
// Writes the five sections in their key order; other sections and keys of the file stay.
void WriteMainSettings(const char* path, const SettingsValues& values);

// False, leaving values untouched, when the file has no GIF options ("GIF" / "NoneTR" missing).
bool ReadGifSettings(const char* path, GifSettingsValues& values);
void WriteGifSettings(const char* path, const GifSettingsValues& values);

// StrToIntA's reading: optional blanks, an optional sign, then decimal digits up to the first
// other character; 0 when the text does not begin so. Overlong numbers wrap as 32-bit integers.
int ParseProfileInt(const char* text);
// GetDlgItemInt's unsigned reading without the whole-text check: the decimal digits after any
// leading blanks ("50%" gives 50); 0 when no digit comes first (a minus sign included) or the
// number does not fit 32 bits.
unsigned ParseLeadingUnsigned(const char* text);
