// Counts the heap allocations of the program that links it, for the tests and benchmarks
// that hold a frame to allocating nothing. It stands in front of the C library's allocator,
// which every operator new reaches too, so the allocations of SDL and of the libraries it
// loads count as well as the program's own. Link it into a test or benchmark only.
#pragma once

#include <cstdint>
#include <optional>

namespace sdl {

// Allocations since the program started; none under the address sanitizer, whose own
// allocator this cannot stand in front of.
std::optional<int64_t> HeapAllocations();

}  // namespace sdl
