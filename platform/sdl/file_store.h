// The stored preferences on disk: one JSON object {"KEY": integer or string, ...} in the
// user's data folder. A flush replaces the file atomically (temporary file, fsync, rename,
// fsync of the folder), so after a crash the file holds one complete earlier or later store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/system.h"
#include "platform/common/stored_values.h"

namespace sdl {

using stored::Value;
using stored::ValueMap;

class FileStore final : public stored::LivePreferences {
 public:
  static constexpr std::string_view kFileName = "preferences.json";

  // Reads the store of folder `dir`, creating the folder when it is missing. A file that
  // cannot be read or parsed is renamed aside, kept, and reported on standard error; the
  // store then starts empty.
  explicit FileStore(std::string dir);

  // On failure reports on standard error; the file keeps the last durable store.
  bool Flush() override;

  // Writes as an earlier run left it: live and durable at once, not counted as a flush.
  bool Preset(std::string_view key, Value v);
  // Drops what was not flushed and reads the file again, as a new run would.
  void Reload();

  const ValueMap& durable() const { return durable_; }
  int flushes() const { return flushes_; }
  const std::string& path() const { return path_; }
  // Where a damaged file was moved at the last read; empty when none was.
  const std::string& movedAside() const { return movedAside_; }

 private:
  void Load();
  bool Write(const ValueMap& values);

  std::string dir_;
  std::string path_;
  ValueMap durable_;
  int flushes_ = 0;
  // False when a damaged file could not be moved aside: it must not be overwritten.
  bool writable_ = true;
  std::string movedAside_;
};

}  // namespace sdl
