#include "base/SupportedExtensions.h"

#include "base/TextBuffer.h"

#include <cstring>
#include <string>

const char SupportedExtensions[] = ".gif;.bmp;.fpx;.jpg;.jpeg;.pcd;.pcl;.pcx;.psd;.pict;.png;.tif;.tiff;.tga;.sgi;";

bool IsSupportedExtension(const char* ext)
{
    if (!ext || !*ext)
        return false;
    std::string lower = ext;
    LowerCaseInPlace(&lower[0]);
    // Only the first occurrence counts: ".jpe" is found as the start of ".jpeg;" and is refused.
    const char* found = std::strstr(SupportedExtensions, lower.c_str());
    return found && found[lower.size()] == ';';
}
