#pragma once
#include <cstddef>

/// Heap calls (malloc, calloc, realloc, and operator new through them) made by the benchmark
/// program since it started. The count is program-wide: read it before and after the timed loop.
/// Sanitizer builds keep their own allocator, and there it stays 0.
std::size_t HeapCalls();
