// The settings file's key tables and the one loop each that reads and writes them.
#include "app/SettingsFile.h"

#include "base/TextBuffer.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr char kMissing[] = "Default";
// Room for a whole text value and the quotes around it: a reader cuts a quoted value that fills its
// buffer by one character.
constexpr size_t kValueCapacity = kPathCapacity + 2;

// One key: an integer member or a text member of the values struct.
template <class Values>
struct Key {
    const char* section;
    const char* name;
    int Values::*number;
    std::string Values::*text;
};

using MainKey = Key<SettingsValues>;
using GifKey = Key<GifSettingsValues>;

// Write order, which is also the order of keys in a file written from nothing.
const MainKey kMainKeys[] = {
    {"Resize", "EnableResize", &SettingsValues::enableResize, nullptr},
    {"Resize", "EnableWidth", &SettingsValues::enableWidth, nullptr},
    {"Resize", "Width", &SettingsValues::width, nullptr},
    {"Resize", "EnableHeight", &SettingsValues::enableHeight, nullptr},
    {"Resize", "Height", &SettingsValues::height, nullptr},
    {"Resize", "DoNothing", &SettingsValues::doNothing, nullptr},
    {"Resize", "DoCrop", &SettingsValues::doCrop, nullptr},
    {"Resize", "DoStretch", &SettingsValues::doStretch, nullptr},
    {"Border", "EnableBorder", &SettingsValues::enableBorder, nullptr},
    {"Border", "Width", &SettingsValues::borderWidth, nullptr},
    {"Border", "ColorR", &SettingsValues::colorR, nullptr},
    {"Border", "ColorG", &SettingsValues::colorG, nullptr},
    {"Border", "ColorB", &SettingsValues::colorB, nullptr},
    {"Border", "3d", &SettingsValues::border3d, nullptr},
    {"Image", "Hue", &SettingsValues::hue, nullptr},
    {"Image", "Saturation", &SettingsValues::saturation, nullptr},
    {"Image", "Lightness", &SettingsValues::lightness, nullptr},
    {"Rotate", "Rotate", &SettingsValues::rotate, nullptr},
    {"File Names", "Prefix", nullptr, &SettingsValues::prefix},
    {"File Names", "Name", &SettingsValues::name, nullptr},
    {"File Names", "Suffix", nullptr, &SettingsValues::suffix},
    {"File Names", "Folder", nullptr, &SettingsValues::folder},
    {"File Names", "ExploreFiles", &SettingsValues::exploreFiles, nullptr},
};

const GifKey kGifKeys[] = {
    {"GIF", "NoneTR", &GifSettingsValues::noTransparency, nullptr},
    {"GIF", "ColorTR", &GifSettingsValues::colorTransparency, nullptr},
    {"GIF", "ColorR", &GifSettingsValues::colorR, nullptr},
    {"GIF", "ColorG", &GifSettingsValues::colorG, nullptr},
    {"GIF", "ColorB", &GifSettingsValues::colorB, nullptr},
    {"GIF", "Interlace", &GifSettingsValues::interlace, nullptr},
    {"GIF", "Color256", &GifSettingsValues::reduceColors, nullptr},
};

void ReadValue(const char* path, const char* section, const char* name, char* out, size_t capacity)
{
    GetPrivateProfileStringA(section, name, kMissing, out, static_cast<DWORD>(capacity), path);
}

// Reads every key after checking the first: a file whose first key is missing holds no such
// settings, and nothing is taken from it.
template <class Values, size_t N>
bool ReadKeys(const char* path, const Key<Values> (&keys)[N], Values& values)
{
    if (!path)
        return false;
    char text[kValueCapacity];
    ReadValue(path, keys[0].section, keys[0].name, text, sizeof(text));
    if (std::strcmp(text, kMissing) == 0)
        return false;
    Values read;
    for (const Key<Values>& key : keys) {
        ReadValue(path, key.section, key.name, text, sizeof(text));
        if (key.number) {
            read.*key.number = ParseProfileInt(text);
        } else {
            // A text holds what a control's text buffer holds.
            text[kPathCapacity - 1] = '\0';
            read.*key.text = text;
        }
    }
    values = read;
    return true;
}

template <class Values, size_t N>
void WriteKeys(const char* path, const Key<Values> (&keys)[N], const Values& values)
{
    if (!path)
        return;
    char text[kValueCapacity];
    for (const Key<Values>& key : keys) {
        if (key.number) {
            FormatBounded(text, sizeof(text), "%i", values.*key.number);
        } else {
            // Quoted, so that leading and trailing blanks survive: the reader strips one pair of
            // quotes, and an unquoted value written by an older copy reads as before.
            const std::string& value = values.*key.text;
            FormatBounded(text, sizeof(text), "\"%.*s\"", static_cast<int>(kPathCapacity - 1), value.c_str());
        }
        WritePrivateProfileStringA(key.section, key.name, text, path);
    }
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

bool ReadMainSettings(const char* path, SettingsValues& values)
{
    return ReadKeys(path, kMainKeys, values);
}

void WriteMainSettings(const char* path, const SettingsValues& values)
{
    WriteKeys(path, kMainKeys, values);
}

bool ReadGifSettings(const char* path, GifSettingsValues& values)
{
    return ReadKeys(path, kGifKeys, values);
}

void WriteGifSettings(const char* path, const GifSettingsValues& values)
{
    WriteKeys(path, kGifKeys, values);
}

int ParseProfileInt(const char* text)
{
    if (!text)
        return 0;
    while (IsBlank(*text))
        ++text;
    bool negative = false;
    if (*text == '-' || *text == '+')
        negative = *text++ == '-';
    uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10u + static_cast<uint32_t>(*text - '0');
    if (negative)
        value = 0u - value;
    return static_cast<int>(value);
}

unsigned ParseLeadingUnsigned(const char* text)
{
    if (!text)
        return 0;
    while (IsBlank(*text))
        ++text;
    uint64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10u + static_cast<uint64_t>(*text - '0');
        if (value > UINT32_MAX)
            return 0;
    }
    return static_cast<unsigned>(value);
}
