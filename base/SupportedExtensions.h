// The extensions of the image files the program offers for conversion.
#pragma once

// ".gif;.bmp;...;": each supported extension, lower case, followed by ";".
extern const char SupportedExtensions[];

// True when ext (a file's extension with its ".", any case) is one of SupportedExtensions.
bool IsSupportedExtension(const char* ext);
