// The stored values as a file or record: one JSON object {"KEY": integer or string, ...}.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/common/stored_values.h"

namespace stored {

// The values that `bytes` hold, or nothing when they are not a JSON object whose values are
// all 32-bit integers or strings. Any bytes at all may be given.
std::optional<ValueMap> ParseJson(std::string_view bytes);
// Keys in order, one a line. Text that is not valid UTF-8 becomes U+FFFD rather than
// losing the whole store.
std::string ToJson(const ValueMap& values);

}  // namespace stored
