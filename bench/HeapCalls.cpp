#include "HeapCalls.h"

// Counted by replacing malloc for the whole benchmark program (glibc keeps the real one under
// __libc_*).
#if !defined(__SANITIZE_ADDRESS__)
namespace {
std::size_t g_heapCalls = 0;
} // namespace
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* malloc(size_t n)
{
    ++g_heapCalls;
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t m)
{
    ++g_heapCalls;
    return __libc_calloc(n, m);
}
void* realloc(void* p, size_t n)
{
    ++g_heapCalls;
    return __libc_realloc(p, n);
}
}
std::size_t HeapCalls()
{
    return g_heapCalls;
}
#else
std::size_t HeapCalls()
{
    return 0;
}
#endif
