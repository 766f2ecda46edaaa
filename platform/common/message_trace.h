// The messages a cell view handled, as tests and scripts read them back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace model {

// Kept in a fixed list, so that recording never allocates.
class MessageTrace {
 public:
  void Add(std::string_view name, bool hasArg, int32_t arg);
  void Clear() { count_ = 0, overflow_ = false; }
  std::string Text() const;  // "StatUpdate(3) ClearCell ..."

 private:
  struct Message {
    std::string_view name;
    bool hasArg = false;
    int32_t arg = 0;
  };
  Message messages_[32];
  int count_ = 0;
  bool overflow_ = false;
};

}  // namespace model
