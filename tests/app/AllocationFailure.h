// Fails the global operator new on request, for tests of what runs out of memory.
#pragma once

namespace chaintest {

// The allocation after the next count ones throws std::bad_alloc (once); a negative count disarms.
void FailAllocationAfter(long count);
// Whether the armed failure has happened.
bool AllocationFailed();
// False under AddressSanitizer, whose own operator new takes the place of this one.
bool AllocationFailureAvailable();

} // namespace chaintest
