// The image formats the program decodes: the coders of its fixed set, by the library's tag names.
// The library would pick a coder from a file's content among all it knows; a source is decoded
// only when that coder belongs to this set.
#pragma once

#include <cstddef>
#include <string>

// True when tag (letters compared without regard to case) names a decoder of the set.
bool IsDecodableFormat(const char* tag);

// The tag of the coder the library would choose for these bytes, taken from their content and,
// where the content tells nothing, from the file extension (".jpg"); empty when it knows none.
std::string DetectImageFormat(const void* data, size_t size, const char* extension);
