/*
 * Turns stored values into JSON text and back by two routes: reading goes through the library's
 * parsed tree, while writing appends straight to a string. Both writers hand AppendObject a
 * callback that feeds it entries already in key order, and AppendObject adds the punctuation
 * between them. A flush rewrites the whole record from the live values, and lets go of the list of
 * changes only once Write has succeeded.
 */
#include "platform/common/stored_json.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

namespace stored {

using nlohmann::json;

std::optional<ValueMap> ParseJson(std::string_view bytes, int* dropped) {
  // The last argument turns exceptions off: malformed bytes give a discarded value, and `dropped`
  // then stays as it was.
  const json j = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  ValueMap values;
  int others = 0;
  for (const auto& [key, v] : j.items()) {
    if (v.is_string()) {
      values.insert_or_assign(key, v.get<std::string>());
    } else if (v.is_number_unsigned() &&
               v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      // The library keeps an integer parsed without a minus sign as unsigned, so 7 lands here;
      // 3000000000 fails the bound and is counted below.
      values.insert_or_assign(key, static_cast<int32_t>(v.get<uint64_t>()));
    } else if (v.is_number_integer() && !v.is_number_unsigned() &&
               v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
               v.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
      // Negative integers land here. is_number_integer also holds for unsigned values, so without
      // excluding them 18446744073709551615 would convert to -1 and pass the range test.
      values.insert_or_assign(key, static_cast<int32_t>(v.get<int64_t>()));
    } else {
      ++others;
    }
  }
  if (dropped != nullptr) *dropped = others;
  return values;
}

namespace {

// Decodes one UTF-8 sequence at `s[i]`: its length, or 0 when it is not well formed
// (overlong forms, surrogates and code points past U+10FFFF are not).
size_t SequenceAt(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char c = b(0);
  if (c < 0x80) return 1;
  size_t n;
  // Bounds of the second byte alone; four lead bytes narrow them, and later bytes take the full
  // range.
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    // E0 80 would start an overlong form of a code point below U+0800, and ED A0 the first
    // surrogate, U+D800.
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // The length is tested first, so a sequence cut off by the end of the text is refused before
  // b(1) is read.
  if (i + n > s.size() || b(1) < lo || b(1) > hi) return 0;
  for (size_t k = 2; k < n; ++k) {
    if (b(k) < 0x80 || b(k) > 0xBF) return 0;
  }
  return n;
}

bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = SequenceAt(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// As nlohmann-json writes a string, escapes and all, so that files read and written by
// earlier versions stay byte for byte alike.
void AppendString(std::string_view s, std::string& out) {
  if (!IsUtf8(s)) {
    // Rare enough for the library to spell out where each replacement goes.
    out += json(std::string(s)).dump(-1, ' ', false, json::error_handler_t::replace);
    return;
  }
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        // The cast matters where char is signed: the bytes of a multibyte character would be
        // negative and pass for control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
          constexpr char kHex[] = "0123456789abcdef";
          const auto u = static_cast<unsigned char>(c);
          const char escaped[] = {'\\', 'u', '0', '0', kHex[u >> 4], kHex[u & 15]};
          out.append(escaped, sizeof escaped);
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendInt(int32_t v, std::string& out) {
  // Room for -2147483648, which takes 11 characters; to_chars writes no terminator, so the length
  // comes from `end`.
  char digits[12];
  const char* end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  out.append(digits, static_cast<size_t>(end - digits));
}

// One entry a line, tab-indented, as json::dump(1, '\t') writes an object.
template <class Each>
void AppendObject(std::string& out, bool empty, Each each) {
  if (empty) {
    out += "{}\n";
    return;
  }
  out += "{\n";
  bool first = true;
  each([&](std::string_view key, const int32_t* number, std::string_view text) {
    // The comma goes before each entry but the first, so the end of the run need not be known.
    if (!first) out += ",\n";
    first = false;
    out += '\t';
    AppendString(key, out);
    out += ": ";
    if (number != nullptr) {
      AppendInt(*number, out);
    } else {
      AppendString(text, out);
    }
  });
  out += "\n}\n";
}

}  // namespace

void WriteJson(View values, std::string& out) {
  out.clear();
  bool empty = true;
  // A name outlives its value, so a store with names can still be empty: an entry may lie past the
  // cells or be marked absent.
  for (uint32_t e : values.names.sorted()) {
    empty = empty && (e >= values.cells.size() || values.cells[e].kind == Cell::kAbsent);
  }
  AppendObject(out, empty, [&](auto emit) {
    for (uint32_t e : values.names.sorted()) {
      if (e >= values.cells.size()) continue;
      const Cell& c = values.cells[e];
      if (c.kind == Cell::kInt) emit(values.names.name(e), &c.number, {});
      if (c.kind == Cell::kString) emit(values.names.name(e), nullptr, c.text);
    }
  });
}

std::string ToJson(const ValueMap& values) {
  std::string out;
  AppendObject(out, values.empty(), [&](auto emit) {
    for (const auto& [key, v] : values) {
      const int32_t* i = std::get_if<int32_t>(&v);
      emit(key, i, i != nullptr ? std::string_view() : std::get<std::string>(v));
    }
  });
  return out;
}

// ---- JsonRecordStore ----

bool JsonRecordStore::Flush() {
  if (changed().empty() && !failed_) return true;
  WriteJson(live(), text_);
  failed_ = !Write(text_);
  if (!failed_) ForgetChanges();
  return !failed_;
}

}  // namespace stored
