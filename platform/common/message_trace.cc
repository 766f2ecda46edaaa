#include "platform/common/message_trace.h"

#include <iterator>

namespace model {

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

}  // namespace model
