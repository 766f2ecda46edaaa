#include "game/format.h"

#include <cstdio>

namespace {

void Put(TextBuffer& b, const char* format, long long value) {
  const int room = static_cast<int>(sizeof b.data) - b.size;
  const int n = std::snprintf(b.data + b.size, static_cast<size_t>(room), format, value);
  if (n > 0) b.size += n < room ? n : room - 1;
}

}  // namespace

TextBuffer& TextBuffer::Append(std::string_view s) {
  const size_t room = sizeof data - static_cast<size_t>(size);
  const size_t n = s.size() < room ? s.size() : room;
  for (size_t i = 0; i < n; ++i) data[size + static_cast<int>(i)] = s[i];
  size += static_cast<int>(n);
  return *this;
}

TextBuffer& TextBuffer::Score(int32_t score) {
  Put(*this, "%07lld", score);
  return *this;
}

TextBuffer& TextBuffer::Decimal(int32_t value) {
  Put(*this, "%lld", value);
  return *this;
}

// Integer division truncating toward zero, as the clock has always been computed; a
// negative span therefore shows negative parts rather than wrapping.
TextBuffer& TextBuffer::Clock(int32_t s) {
  const int32_t h = s / 3600;
  const int32_t m = s / 60 - h * 60;
  const int32_t r = s % 60;
  Put(*this, "%02lld", h);
  Append(":");
  Put(*this, "%02lld", m);
  Append(":");
  Put(*this, "%02lld", r);
  return *this;
}
