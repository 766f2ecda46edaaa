/*
 * Defines the C allocation functions so that a call adds one to a shared atomic counter and then
 * goes on to glibc's allocator; HeapAllocations reads that counter. Freeing is passed on
 * uncounted, so the figure is of requests made, not of blocks alive. To judge a stretch of code,
 * read it before and after and subtract.
 */
#include "platform/sdl/heap_count.h"

#if defined(__SANITIZE_ADDRESS__)
#define NINEFOLD_HEAP_COUNT 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NINEFOLD_HEAP_COUNT 0
#endif
#endif
#ifndef NINEFOLD_HEAP_COUNT
#define NINEFOLD_HEAP_COUNT 1
#endif

#if NINEFOLD_HEAP_COUNT

#include <atomic>
#include <cerrno>
#include <cstddef>

// glibc's allocator under its own names: the functions below take the public names, so
// that every caller in the process, shared libraries included, comes through them.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<int64_t> allocations{0};

void Count() { allocations.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

extern "C" {

void* malloc(size_t size) {
  Count();
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  Count();
  return __libc_calloc(count, size);
}

// Counts one for a call even when the block shrinks or grows in place.
void* realloc(void* p, size_t size) {
  Count();
  return __libc_realloc(p, size);
}

void* memalign(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
  // A power of two shares no bit with the number below it: 32 & 31 is 0, while 24 & 23 is 16 and
  // is refused. Errors are returned, and *out is written only on success.
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  Count();
  void* p = __libc_memalign(alignment, size);
  if (p == nullptr) return ENOMEM;
  *out = p;
  return 0;
}

void free(void* p) { __libc_free(p); }

}  // extern "C"

namespace sdl {

std::optional<int64_t> HeapAllocations() { return allocations.load(std::memory_order_relaxed); }

}  // namespace sdl

#else

namespace sdl {

std::optional<int64_t> HeapAllocations() { return std::nullopt; }

}  // namespace sdl

#endif
