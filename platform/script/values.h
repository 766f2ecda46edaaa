// How scripts write values: tokens, integers and numbers, texts with \n and \\, and the
// comparison of an expected value with what a fact reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/scene.h"

namespace script {

// A malformed line: the script stops there, printing the message.
struct ScriptError {
  std::string message;
};

[[noreturn]] void Malformed(std::string message);

// The parts between separators; empty parts are kept, so that they can be reported.
std::vector<std::string> Split(std::string_view s, char separator = ' ');

// The rest of the line after `fixed` tokens, with \n and \\ read as a line break and a
// backslash.
std::string RestAfter(const std::string& line, int fixed);

// A text written the way facts are: line breaks as \n, backslashes as \\.
std::string Escape(std::string_view text);

// Malformed unless `s` is a 32-bit integer, a finite number a float holds, or an integer in
// [0, limit).
int32_t Int(const std::string& s);
float Float(const std::string& s);
int32_t Index(const std::string& s, int32_t limit);

// Part by part, the parts separated by commas: equal as text, or as numbers when one of
// them is written with a point or an exponent and they differ by at most
// 1e-4 x max(1, |expected|).
bool SameValue(std::string_view expected, std::string_view got);

// How facts write numbers, positions and truth values.
std::string Num(double v);
std::string Vec(host::Vec3 v);
std::string Bool(bool b);

}  // namespace script
