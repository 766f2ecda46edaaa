/*
 * Replaces the global new and delete with versions over malloc and free that count while a flag is
 * up. Each form of new ends in Allocate, which counts a request before serving it; Start and Stop
 * raise and lower the flag. The counters are atomic and shared by the whole program, so all
 * threads are counted together and two measurements cannot overlap.
 */
#include "tests/support/counting_new.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<int64_t> allocations{0};
std::atomic<size_t> firstSize{0};

void* Allocate(std::size_t n, std::size_t align = 0) {
  if (counting.load(std::memory_order_relaxed)) {
    // An old count of 0 marks the first request, whose size is kept as asked, before any rounding.
    if (allocations.fetch_add(1, std::memory_order_relaxed) == 0) firstSize = n;
  }
  // malloc(0) may return null, which would pass for a failure below.
  if (n == 0) n = 1;
  // The size is rounded up to a multiple of the alignment: 100 bytes at 64 become 128.
  void* p =
      align == 0 ? std::malloc(n) : std::aligned_alloc(align, (n + align - 1) / align * align);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

// An exception leaving a noexcept function ends the program, so failure becomes null here.
void* AllocateOrNull(std::size_t n, std::size_t align = 0) noexcept {
  try {
    return Allocate(n, align);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

namespace counting_new {

void Start() {
  // The counters are cleared before the flag goes up, so no counted allocation is wiped.
  allocations = 0;
  firstSize = 0;
  counting = true;
}

Counted Stop() {
  counting = false;
  return {allocations.load(), firstSize.load()};
}

}  // namespace counting_new

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return AllocateOrNull(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return AllocateOrNull(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  return Allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return Allocate(n, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
