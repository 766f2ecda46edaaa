/*
 * Serves draws from the queue, then the generator, counting each one.
 */
#include "platform/script/script_host.h"

namespace script {

int32_t ScriptedRandom::Range(int32_t min, int32_t max) {
  ++draws_;
  if (!queue_.empty()) {
    const int32_t v = queue_.front();
    // Removed even when out of range, so later draws stay in step.
    queue_.pop_front();
    if (v >= min && v < max) return v;
    failures_.push_back(std::to_string(v) + " outside [" + std::to_string(min) + "," +
                        std::to_string(max) + ")");
    return min;
  }
  if (max <= min) return min;
  return generator_.Range(min, max);
}

}  // namespace script
