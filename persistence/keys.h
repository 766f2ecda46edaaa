// Names of the slot keys: a prefix, then the slot, then a cell's x and y or a coming
// ball's index, each one decimal digit ("GA407", "TriSharac12"). Part of the stored format.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

class SlotKey {
 public:
  SlotKey(std::string_view prefix, std::initializer_list<int32_t> digits);
  operator std::string_view() const { return {text_, static_cast<size_t>(size_)}; }

 private:
  char text_[24];
  int size_ = 0;
};
