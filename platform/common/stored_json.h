// The stored values as a file or record: one JSON object {"KEY": integer or string, ...},
// keys in order, one a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/common/stored_values.h"

namespace stored {

// The values that `bytes` hold, or nothing when they are not a JSON object. The store holds
// 32-bit integers and strings only: a value of any other kind (a fraction, true, null, an
// array, an object, an integer past 32 bits) reads as absent, as a key of the other type
// does, and `dropped`, when given, counts such values. Any bytes at all may be given.
std::optional<ValueMap> ParseJson(std::string_view bytes, int* dropped = nullptr);

// Writes the values into `out`, replacing what it held; allocates only when `out` must
// grow. Text that is not valid UTF-8 becomes U+FFFD rather than losing the whole store.
void WriteJson(View values, std::string& out);
std::string ToJson(const ValueMap& values);

// A store kept as one JSON record, written whole by Write: a flush writes only when a value
// changed since the last write that succeeded, into a buffer it keeps.
class JsonRecordStore : public LivePreferences {
 public:
  bool Flush() override;

 protected:
  // Replaces the record; false when it could not.
  virtual bool Write(const std::string& json) = 0;
  // After a read from storage: the record holds the live values.
  void Written() {
    ForgetChanges();
    failed_ = false;
  }

 private:
  std::string text_;
  bool failed_ = false;  // the last write failed, so the record lags behind
};

}  // namespace stored
