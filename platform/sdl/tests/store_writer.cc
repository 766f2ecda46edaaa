// store_writer DIR: rewrites the store in DIR in a loop until it is killed. Every store it
// flushes is one generation g, recognisable as complete: all its values follow from g; the
// store's writer writes the latest of them whenever it is free.
#include <iostream>
#include <string>

#include "platform/sdl/file_store.h"
#include "platform/sdl/tests/store_generation.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: store_writer DIR\n";
    return 2;
  }
  sdl::FileStore store(argv[1]);
  for (int32_t g = store.GetInt("Generation", 0) + 1;; ++g) {
    for (const auto& [key, value] : sdltest::Generation(g)) {
      if (const int32_t* i = std::get_if<int32_t>(&value)) {
        store.SetInt(key, *i);
      } else {
        store.SetString(key, std::get<std::string>(value));
      }
    }
    if (!store.Flush()) return 1;
  }
}
