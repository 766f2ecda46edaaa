// The store of generation g, as the crash test's writer writes it: sizes and values vary
// with g, so a torn or mixed file cannot pass for a complete one.
#pragma once

#include <string>

#include "platform/sdl/file_store.h"

namespace sdltest {

inline sdl::ValueMap Generation(int32_t g) {
  sdl::ValueMap m;
  m["Generation"] = g;
  m["Check"] = g * 7 + 3;
  m["Text"] =
      std::string(static_cast<size_t>(50 + (g * 37) % 3000), static_cast<char>('a' + g % 26));
  for (int i = 0; i < 40; ++i) m["Slot" + std::to_string(i)] = g + i;
  return m;
}

}  // namespace sdltest
