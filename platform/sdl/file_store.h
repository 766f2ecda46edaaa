// The stored preferences on disk: one JSON object {"KEY": integer or string, ...} in the
// user's data folder. The file is written by a thread of the store's own, so that the
// caller's frame never waits for the disk: Flush hands over the values written since the
// last flush and returns; the writer writes the latest state it was handed (a state that a
// newer one replaces before its write begins is never written), one write at a time, in
// order. Each write replaces the file atomically (temporary file, fsync, rename, fsync of
// the folder), so after a crash the file holds one complete earlier or later store.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/system.h"
#include "platform/common/stored_values.h"

namespace sdl {

using stored::Value;
using stored::ValueMap;

class FileStore final : public stored::LivePreferences {
 public:
  static constexpr std::string_view kFileName = "preferences.json";
  // A store is a few kilobytes; a larger file is not read.
  static constexpr int64_t kMaxBytes = 16 << 20;
  // Names a write tries for its temporary file before it gives up: the first is
  // kFileName.tmp-PID, the others add -1, -2 ...
  static constexpr int kTempNames = 100;

  // Reads the store of folder `dir`, creating the folder when it is missing. A file that
  // cannot be read or parsed, or is not a regular file, or is larger than kMaxBytes, is
  // renamed aside, kept, and reported on standard error; the store then starts empty. A
  // file whose values are partly of a kind the store does not hold is copied aside, and its
  // good values stay. A link at the file's name is followed to the regular file it names,
  // and that file is the one replaced at each save.
  explicit FileStore(std::string dir);
  // Waits until the last state handed over is written.
  ~FileStore() override;
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;

  // Hands the writer what changed and returns without touching the disk. The writer reports
  // a failed write on standard error as it meets it, and the file keeps the last durable
  // store; Flush returns false when the store cannot be made durable: a damaged file is
  // kept and will not be written over, or a write has failed since the last Flush, whose
  // failure this Flush reports (each failure once). A flush with nothing changed since the
  // last write that succeeded writes nothing; after a failed one it writes again.
  bool Flush() override;
  // Waits until the last state handed over is written; true when that write succeeded (or
  // there was nothing to write).
  bool Wait() const;

  // Writes as an earlier run left it: live and durable at once, not counted as a flush.
  // Writes on the calling thread, once the writer is done.
  bool Preset(std::string_view key, const Value& v);
  // Drops what was not flushed and reads the file again, as a new run would.
  void Reload();

  // What the file holds, once every state handed over is written.
  stored::View durable() const;
  int flushes() const { return flushes_; }
  // Writes the writer has ended, whether they succeeded or not.
  int64_t writes() const;
  // The file written: the target of a link at the store's name.
  const std::string& path() const { return path_; }
  // Where a damaged file was moved or copied at the last read; empty when none was.
  const std::string& movedAside() const { return movedAside_; }

  // For tests: while held, the writer begins no write (Wait would wait for ever).
  void HoldWriter(bool held);

 private:
  void Load();
  void KeepCopy(std::string_view bytes);
  // Replaces the file with `bytes`; on failure reports on standard error.
  bool WriteFile(std::string_view bytes) const;
  // Reports a failure of kind `error` (an errno, or kKeptDamaged) unless one of its kind
  // was reported since the last write that succeeded; false.
  bool Failed(std::string_view what, const std::string& path, int error) const;
  static constexpr int kKeptDamaged = -1;
  void Writer();
  // The writer's state and what was handed to it are the live values, as after a read.
  void SettleOnLive();

  std::string dir_;
  std::string link_;    // the store's name in dir_
  std::string path_;    // the file written, link_ resolved
  std::string folder_;  // path_'s folder, where its temporary files go
  std::string temp_;    // the first temporary name tried
  int flushes_ = 0;
  // False when a damaged file could not be moved aside: it must not be overwritten.
  bool writable_ = true;
  std::string movedAside_;
  mutable std::mutex reportMutex_;
  mutable std::set<int> reported_;  // failures reported since the last write succeeded

  // Shared with the writer, under mutex_: the latest state handed over (names by entry, as
  // names_ numbers them, and cells), the entries changed since the writer took a state, and
  // how far handing and writing have come.
  mutable std::mutex mutex_;
  mutable std::condition_variable wake_;      // the writer: a state, a release, the end
  mutable std::condition_variable finished_;  // Wait: a write ended
  std::vector<std::string> handedNames_;
  stored::Cells handed_;
  std::vector<uint32_t> handedChanged_;
  std::vector<uint8_t> handedMarked_;
  uint64_t generation_ = 0;  // states handed over
  uint64_t taken_ = 0;       // the latest the writer took
  uint64_t written_ = 0;     // the latest whose write ended
  int64_t writes_ = 0;
  int64_t fileVersion_ = 0;  // writes and reads of the file, by either thread
  bool lastOk_ = true;
  bool unreported_ = false;  // a failure no Flush has returned yet
  bool held_ = false;
  bool stop_ = false;

  // The writer's own: the state it writes, and its text.
  stored::Names writerNames_;
  stored::Cells writing_;
  std::string text_;
  std::thread writer_;  // started by the first flush that hands a state over

  // What durable() read from the file, and at which write.
  mutable stored::Names durableNames_;
  mutable stored::Cells durableCells_;
  mutable int64_t durableAt_ = -1;  // the fileVersion_ they are of
};

}  // namespace sdl
