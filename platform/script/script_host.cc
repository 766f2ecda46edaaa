#include "platform/script/script_host.h"

namespace script {

int32_t ScriptedRandom::Range(int32_t min, int32_t max) {
  ++draws_;
  if (!queue_.empty()) {
    const int32_t v = queue_.front();
    queue_.pop_front();
    if (v >= min && v < max) return v;
    failures_.push_back(std::to_string(v) + " outside [" + std::to_string(min) + "," +
                        std::to_string(max) + ")");
    return min;
  }
  if (max <= min) return min;
  return std::uniform_int_distribution<int32_t>(min, max - 1)(generator_);
}

void MessageTrace::Add(std::string_view name, bool hasArg, int32_t arg) {
  if (count_ == static_cast<int>(std::size(messages_))) {
    overflow_ = true;
    return;
  }
  messages_[count_++] = {name, hasArg, arg};
}

std::string MessageTrace::Text() const {
  std::string s;
  for (int i = 0; i < count_; ++i) {
    if (!s.empty()) s += ' ';
    s += messages_[i].name;
    // Appended piece by piece: "(" + std::to_string(...) trips g++ 12's -Wrestrict at -O3.
    if (messages_[i].hasArg) {
      s += '(';
      s += std::to_string(messages_[i].arg);
      s += ')';
    }
  }
  if (overflow_) s += " ...";
  return s;
}

}  // namespace script
