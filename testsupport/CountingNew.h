#pragma once
// Counts every heap allocation of a test program, so a test can show that a
// per-point path never touches the heap.  Include it in exactly ONE source
// file of the program: it replaces the global allocation functions.
//
// Every form is replaced (plain, array, nothrow, sized and aligned deletes),
// and all of them go through malloc/free, so memory allocated by one form and
// released by another (as the standard library's temporary buffers do) always
// meets the allocator that made it.
//
// A sanitizer build (ZOLT_SANITIZER_BUILD) keeps the sanitizer's own
// allocation functions: the thread checker cannot link beside replaced ones,
// and the address checker would lose its new/delete pairing.  There the
// count stays at zero: a test still runs its path but compares the count only
// where CountsAllocations holds.
#include <atomic>
#include <cstdlib>
#include <new>

namespace zolt::test {
inline std::atomic<long> HeapAllocations{0};
#if defined(ZOLT_SANITIZER_BUILD)
inline constexpr bool CountsAllocations = false;
#else
inline constexpr bool CountsAllocations = true;
#endif
} // namespace zolt::test

#if !defined(ZOLT_SANITIZER_BUILD)
namespace zolt::test::detail {
inline void* CountedAlloc(std::size_t n) noexcept
{
    ++HeapAllocations;
    return std::malloc(n ? n : 1);
}
} // namespace zolt::test::detail

void* operator new(std::size_t n)
{
    if (void* p = zolt::test::detail::CountedAlloc(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n)
{
    if (void* p = zolt::test::detail::CountedAlloc(n))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return zolt::test::detail::CountedAlloc(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return zolt::test::detail::CountedAlloc(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif
