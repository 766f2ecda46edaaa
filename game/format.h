// Number texts of the game, built in a caller's buffer so that play never allocates.
#pragma once

#include <cstdint>
#include <string_view>

// Room for any int32 as a score or a clock, with a prefix word of up to 40 bytes.
struct TextBuffer {
  char data[96];
  int size = 0;
  std::string_view view() const { return {data, static_cast<size_t>(size)}; }
  TextBuffer& Append(std::string_view s);
  TextBuffer& Score(int32_t score);    // "0000000": at least seven digits
  TextBuffer& Clock(int32_t seconds);  // hh:mm:ss, hours not wrapped
  TextBuffer& Decimal(int32_t value);  // plain, no leading zeros
};
