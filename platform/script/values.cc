/*
 * Parses script tokens into numbers and texts, and writes values back as text for comparison. Two
 * parsers report bad input as an empty optional: Int, Float and Index turn that into a thrown
 * ScriptError through Malformed, while SameValue treats it as a mismatch. Nothing is kept between
 * calls.
 */
#include "platform/script/values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace script {

namespace {

// The whole token must be consumed, so "12x" is refused, as are a leading plus and a space.
std::optional<long long> ParseInt(std::string_view s) {
  long long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// strtod needs a terminated string, hence the copy. It also reads "inf" and "nan", which Float
// refuses afterwards.
std::optional<double> ParseNumber(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::string copy(s);
  char* end = nullptr;
  const double v = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  return v;
}

bool HasPointOrExponent(std::string_view s) {
  return s.find_first_of(".eE") != std::string_view::npos;
}

}  // namespace

void Malformed(std::string message) { throw ScriptError{std::move(message)}; }

std::vector<std::string> Split(std::string_view s, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = s.find(separator, start);
    // At the last part the count wraps to a huge value, which substr cuts to the end. An empty
    // text gives one empty part, so element 0 exists.
    parts.emplace_back(s.substr(start, at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

std::string RestAfter(const std::string& line, int fixed) {
  size_t pos = 0;
  for (int i = 0; i < fixed; ++i) {
    pos = line.find(' ', pos);
    if (pos == std::string::npos) return {};
    ++pos;
  }
  std::string out;
  for (size_t i = pos; i < line.size(); ++i) {
    // Other backslashes stay as written. Both characters of a pair are consumed, so \\n gives a
    // backslash and an n, not a line break.
    if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == 'n' || line[i + 1] == '\\')) {
      out += line[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += line[i];
    }
  }
  return out;
}

std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

int32_t Int(const std::string& s) {
  const auto v = ParseInt(s);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) Malformed("not an integer: '" + s + "'");
  return static_cast<int32_t>(*v);
}

float Float(const std::string& s) {
  const auto v = ParseNumber(s);
  if (!v) Malformed("not a number: '" + s + "'");
  // No field of the game holds an infinity or a NaN, and a double beyond the float range
  // has no float to become.
  if (!(std::fabs(*v) <= std::numeric_limits<float>::max())) {
    // The negated test brings NaN here too, since it compares false with everything.
    Malformed("not a finite number: '" + s + "'");
  }
  return static_cast<float>(*v);
}

int32_t Index(const std::string& s, int32_t limit) {
  const int32_t v = Int(s);
  if (v < 0 || v >= limit) Malformed("index out of range: " + s);
  return v;
}

bool SameValue(std::string_view expected, std::string_view got) {
  const auto e = Split(expected, ',');
  const auto g = Split(got, ',');
  if (e.size() != g.size()) return false;
  for (size_t i = 0; i < e.size(); ++i) {
    if (e[i] == g[i]) continue;
    const auto a = ParseNumber(e[i]);
    const auto b = ParseNumber(g[i]);
    // Two differing integers never match: "1" and "2" fail here, but "1" and "1.00005" go on and
    // pass, being 0.00005 apart.
    if (!a || !b || !(HasPointOrExponent(e[i]) || HasPointOrExponent(g[i]))) return false;
    if (std::fabs(*a - *b) > 1e-4 * std::max(1.0, std::fabs(*a))) return false;
  }
  return true;
}

std::string Num(double v) {
  char buf[32];
  // Nine significant digits tell any two floats apart.
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

std::string Vec(host::Vec3 v) { return Num(v.x) + "," + Num(v.y) + "," + Num(v.z); }

std::string Bool(bool b) { return b ? "1" : "0"; }

}  // namespace script
