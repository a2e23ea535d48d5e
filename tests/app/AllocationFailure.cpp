/*
 * Replaces the global operator new with a countdown. FailAllocationAfter arms it. Each allocation
 * made while it is armed lowers it by one. The allocation that finds it at zero disarms it, sets
 * the flag that AllocationFailed reports, and throws std::bad_alloc.
 */
#include "tests/app/AllocationFailure.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace chaintest {
namespace {

std::atomic<long> g_countdown{-1};
std::atomic<bool> g_failed{false};

} // namespace

void FailAllocationAfter(long count)
{
    g_failed = false;
    g_countdown = count;
}

bool AllocationFailed()
{
    return g_failed;
}

bool AllocationFailureAvailable()
{
#ifdef __SANITIZE_ADDRESS__
    return false;
#else
    return true;
#endif
}

} // namespace chaintest

#ifndef __SANITIZE_ADDRESS__

void* operator new(std::size_t size)
{
    long left = chaintest::g_countdown.load();
    if (left >= 0) {
        if (left == 0) {
            chaintest::g_countdown = -1;
            chaintest::g_failed = true;
            throw std::bad_alloc();
        }
        chaintest::g_countdown = left - 1;
    }
    // A zero-byte request is still given a block of its own, since operator new must return a
    // distinct non-null pointer.
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#endif
