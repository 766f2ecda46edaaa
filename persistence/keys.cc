/*
 * Builds a slot key's name in a fixed buffer without a terminator, so size_ marks its end.
 */
#include "persistence/keys.h"

#include <cassert>

SlotKey::SlotKey(std::string_view prefix, std::initializer_list<int32_t> digits) {
  assert(prefix.size() + digits.size() <= sizeof text_);
  for (char c : prefix) text_[size_++] = c;
  for (int32_t d : digits) {
    assert(d >= 0 && d <= 9);
    text_[size_++] = static_cast<char>('0' + d);
  }
}
