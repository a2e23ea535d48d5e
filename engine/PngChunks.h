// Screening of PNG and MNG chunk streams before they reach the decoder: the decoder trusts a
// chunk's length and inflates compressed text without bound, so neither gets that far.
#pragma once

#include <cstddef>

// For bytes that start with the PNG or MNG signature: false when a chunk claims more bytes than
// follow it (or a length above 2^31 - 1), else true with every compressed text chunk (zTXt, and
// iTXt with its compression flag set) removed; a GIF carries no such text. Other bytes are left
// as they are and pass. The chunks kept move up in place and size becomes their end; after false
// the bytes are no longer whole.
bool ScreenPngChunks(char* bytes, size_t& size);
