// Start-up of the image library for the process.
#pragma once

// Initialises the library once. Its work runs on the calling thread: the program has one thread,
// and for its images the library's worker threads cost more than they gain.
void StartImageLibrary();
