// Linked into a program, replaces its global allocation functions with ones that count the
// allocations made between Start and Stop, so that a test or a benchmark can show that a
// piece of work allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace counting_new {

struct Counted {
  int64_t allocations = 0;
  size_t firstSize = 0;  // bytes of the first one counted, for the report
};

// Counts from zero.
void Start();
Counted Stop();

}  // namespace counting_new
