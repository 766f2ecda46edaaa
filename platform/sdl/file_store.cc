#include "platform/sdl/file_store.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/common/stored_json.h"

namespace sdl {

namespace {

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::string_view kAsideMark = ".damaged-";

void Report(std::string_view what, const std::string& path, int error) {
  std::cerr << "ninefold: " << what << " " << path;
  if (error > 0) std::cerr << ": " << std::strerror(error);
  std::cerr << std::endl;
}

enum class ReadResult { kAbsent, kUnreadable, kNotAFile, kTooLarge, kRead };

// Opens without blocking (a FIFO with no writer would hold start-up for ever) and reads only
// a regular file, and only up to kMaxBytes: a device or a link to one would give bytes
// without end.
ReadResult ReadFile(const std::string& path, std::string& out, int& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return error == ENOENT ? ReadResult::kAbsent : ReadResult::kUnreadable;
  }
  struct stat st;
  ReadResult result = ReadResult::kRead;
  if (fstat(fd, &st) != 0) {
    error = errno;
    result = ReadResult::kUnreadable;
  } else if (!S_ISREG(st.st_mode)) {
    result = ReadResult::kNotAFile;
  } else if (st.st_size > FileStore::kMaxBytes) {
    result = ReadResult::kTooLarge;
  } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = errno;
    result = ReadResult::kUnreadable;
  }
  char buf[16384];
  while (result == ReadResult::kRead) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      result = ReadResult::kUnreadable;
    } else if (n == 0) {
      break;
    } else if (out.size() + static_cast<size_t>(n) > static_cast<size_t>(FileStore::kMaxBytes)) {
      result = ReadResult::kTooLarge;  // it grew while being read
    } else {
      out.append(buf, static_cast<size_t>(n));
    }
  }
  close(fd);
  if (result != ReadResult::kRead) out.clear();
  return result;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A new file that did not exist, never through a link planted at its name: the descriptor,
// or -1 with errno.
int CreateNew(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// The process a temporary name belongs to: "PID" or "PID-N" after the mark, else 0.
long TemporaryOwner(std::string_view rest) {
  const std::string digits(rest.substr(0, rest.find('-')));
  const std::string_view tail = rest.substr(digits.size());
  char* end = nullptr;
  const long p = std::strtol(digits.c_str(), &end, 10);
  if (digits.empty() || *end != '\0' || p <= 0) return 0;
  if (!tail.empty()) {
    const std::string n(tail.substr(1));
    const long k = std::strtol(n.c_str(), &end, 10);
    if (n.empty() || *end != '\0' || k <= 0) return 0;
  }
  return p;
}

// Temporary files that a killed writer left behind; a live writer's file is left alone.
void RemoveStaleTemporaries(const std::string& dir, std::string_view file) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  const std::string prefix = std::string(file) + std::string(kTempMark);
  while (const dirent* e = readdir(d)) {
    const std::string_view name = e->d_name;
    if (name.substr(0, prefix.size()) != prefix) continue;
    const long p = TemporaryOwner(name.substr(prefix.size()));
    if (p > 0 && p != getpid() && kill(static_cast<pid_t>(p), 0) != 0 && errno == ESRCH) {
      unlink((dir + "/" + std::string(name)).c_str());
    }
  }
  closedir(d);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where the store of `path` lives: a link to a regular file (as dotfile managers make) is
// followed once, so that saves replace its target in the target's folder; a link to
// anything else, or one that cannot be resolved, is the store's own damaged file.
std::string Resolve(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  const std::string target = real;
  std::free(real);
  if (stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return path;
  return target;
}

}  // namespace

FileStore::FileStore(std::string dir)
    : dir_(std::move(dir)), link_(dir_ + "/" + std::string(kFileName)) {
  Load();
}

FileStore::~FileStore() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    held_ = false;
  }
  wake_.notify_one();
  if (writer_.joinable()) writer_.join();
}

void FileStore::Load() {
  ClearValues();
  ForgetChanges();
  movedAside_.clear();
  writable_ = true;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  path_ = Resolve(link_);
  folder_ = FolderOf(path_);
  temp_ = path_ + std::string(kTempMark) + std::to_string(getpid());
  const std::string base = path_.substr(folder_.size() + 1);
  RemoveStaleTemporaries(folder_, base);

  std::string bytes;
  int error = 0;
  const ReadResult r = ReadFile(path_, bytes, error);
  if (r == ReadResult::kAbsent) return SettleOnLive();
  if (r == ReadResult::kRead) {
    int dropped = 0;
    if (std::optional<ValueMap> values = stored::ParseJson(bytes, &dropped)) {
      for (const auto& [key, value] : *values) Put(key, value);
      SettleOnLive();
      if (dropped > 0) {
        Report("some preferences hold values of a kind the game does not store, read as unset:",
               path_, 0);
        KeepCopy(bytes);
      }
      return;
    }
    Report("the preferences are damaged (not a JSON object):", path_, 0);
  } else if (r == ReadResult::kNotAFile) {
    Report("the preferences are damaged (not a regular file, not read):", path_, 0);
  } else if (r == ReadResult::kTooLarge) {
    Report("the preferences are damaged (larger than a store can be, not read):", path_, 0);
  } else {
    Report("cannot read the preferences", path_, error);
  }
  SettleOnLive();
  // Keep the damaged file for a person to look at, under the first free name. Only the
  // name moves: a FIFO or a device under it is never opened for reading, and a new
  // regular file takes its place at the next save.
  for (int n = 1;; ++n) {
    const std::string aside = path_ + std::string(kAsideMark) + std::to_string(n);
    struct stat st;
    if (lstat(aside.c_str(), &st) == 0) continue;
    if (rename(path_.c_str(), aside.c_str()) == 0) {
      movedAside_ = aside;
      Report("starting from the default settings; the old file is kept as", aside, 0);
    } else {
      writable_ = false;
      Report("cannot move aside, so it will not be overwritten:", path_, errno);
    }
    return;
  }
}

// The file as it was read, kept byte for byte beside it: its good values stay in play,
// and the next save rewrites the file without the others.
void FileStore::KeepCopy(std::string_view bytes) {
  for (int n = 1; n < 1000000; ++n) {
    const std::string aside = path_ + std::string(kAsideMark) + std::to_string(n);
    const int fd = CreateNew(aside);
    if (fd < 0 && errno == EEXIST) continue;
    bool kept = fd >= 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    int error = errno;
    if (fd >= 0 && close(fd) != 0 && kept) {
      kept = false;
      error = errno;
    }
    if (kept) {
      movedAside_ = aside;
      Report("the file as it was is kept as", aside, 0);
      return;
    }
    if (fd >= 0) unlink(aside.c_str());
    writable_ = false;
    Report("cannot keep a copy, so it will not be overwritten:", path_, error);
    return;
  }
  writable_ = false;
  Report("cannot keep a copy, so it will not be overwritten:", path_, 0);
}

void FileStore::SettleOnLive() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (size_t e = handedNames_.size(); e < names_.size(); ++e) {
    handedNames_.push_back(names_.name(static_cast<uint32_t>(e)));
  }
  for (const std::string& name : handedNames_) writerNames_.Add(name);
  handed_ = live_;
  writing_ = live_;
  for (uint32_t e : handedChanged_) handedMarked_[e] = 0;
  handedChanged_.clear();
  ForgetChanges();
  lastOk_ = true;
  unreported_ = false;
  ++fileVersion_;
}

bool FileStore::Failed(std::string_view what, const std::string& path, int error) const {
  {
    std::lock_guard<std::mutex> lock(reportMutex_);
    // Each kind of failure once, until a write succeeds: a full or read-only disk would
    // otherwise say the same at every turn.
    if (!reported_.insert(error).second) return false;
  }
  Report(what, path, error);
  return false;
}

bool FileStore::WriteFile(std::string_view bytes) const {
  if (!writable_) return Failed("not saving over the damaged preferences", path_, kKeptDamaged);
  // The first free name: a name taken, by a file or by a planted link, is never written.
  // A save allocates nothing unless its first name is taken.
  std::string other;
  const std::string* name = &temp_;
  int fd = CreateNew(temp_);
  for (int n = 1; fd < 0 && errno == EEXIST && n < kTempNames; ++n) {
    other = temp_ + "-" + std::to_string(n);
    name = &other;
    fd = CreateNew(other);
  }
  const std::string& temp = *name;
  if (fd < 0) return Failed("cannot write the preferences to", temp, errno);
  const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
  const int error = errno;
  if (close(fd) != 0 || !written) {
    const int why = written ? errno : error;
    unlink(temp.c_str());
    return Failed("cannot write the preferences to", temp, why);
  }
  if (rename(temp.c_str(), path_.c_str()) != 0) {
    const int why = errno;
    unlink(temp.c_str());
    return Failed("cannot replace the preferences", path_, why);
  }
  // The rename is durable only once the folder's entry is.
  const int dirFd = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0 || fsync(dirFd) != 0) {
    const int why = errno;
    if (dirFd >= 0) close(dirFd);
    return Failed("cannot make the preferences durable in", folder_, why);
  }
  close(dirFd);
  std::lock_guard<std::mutex> lock(reportMutex_);
  reported_.clear();
  return true;
}

bool FileStore::Flush() {
  ++flushes_;
  if (!writable_) return Failed("not saving over the damaged preferences", path_, kKeptDamaged);
  bool failed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    failed = std::exchange(unreported_, false);
    // After a failed write the file lags behind: write again, changed or not.
    if (changed().empty() && lastOk_) return !failed;
    for (size_t e = handedNames_.size(); e < names_.size(); ++e) {
      handedNames_.push_back(names_.name(static_cast<uint32_t>(e)));
    }
    if (handed_.size() < live_.size()) handed_.resize(live_.size());
    if (handedMarked_.size() < live_.size()) handedMarked_.resize(live_.size(), 0);
    for (uint32_t e : changed()) {
      handed_[e].CopyFrom(live_[e]);
      if (handedMarked_[e] == 0) {
        handedMarked_[e] = 1;
        handedChanged_.push_back(e);
      }
    }
    ++generation_;
    if (!writer_.joinable()) writer_ = std::thread(&FileStore::Writer, this);
  }
  ForgetChanges();
  wake_.notify_one();
  return !failed;
}

void FileStore::Writer() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || (!held_ && generation_ > taken_); });
    if (generation_ == taken_) return;  // stopped, with nothing left to write
    // Take the latest state: the names it brought, and the entries changed since the last.
    for (size_t e = writerNames_.size(); e < handedNames_.size(); ++e) {
      writerNames_.Add(handedNames_[e]);
    }
    if (writing_.size() < handed_.size()) writing_.resize(handed_.size());
    for (uint32_t e : handedChanged_) {
      writing_[e].CopyFrom(handed_[e]);
      handedMarked_[e] = 0;
    }
    handedChanged_.clear();
    taken_ = generation_;
    lock.unlock();

    stored::WriteJson({writerNames_, writing_}, text_);
    const bool ok = WriteFile(text_);

    lock.lock();
    written_ = taken_;
    ++writes_;
    ++fileVersion_;
    lastOk_ = ok;
    unreported_ = unreported_ || !ok;
    finished_.notify_all();
  }
}

bool FileStore::Wait() const {
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [&] { return written_ == generation_; });
  return lastOk_;
}

int64_t FileStore::writes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return writes_;
}

void FileStore::HoldWriter(bool held) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = held;
  }
  wake_.notify_one();
}

bool FileStore::Preset(std::string_view key, const Value& v) {
  Put(key, v);  // the next flush carries it too
  Wait();
  ValueMap next = stored::ToMap(durable());
  next.insert_or_assign(std::string(key), v);
  const bool ok = WriteFile(stored::ToJson(next));
  std::lock_guard<std::mutex> lock(mutex_);
  ++fileVersion_;
  return ok;
}

stored::View FileStore::durable() const {
  Wait();
  std::lock_guard<std::mutex> lock(mutex_);
  if (durableAt_ != fileVersion_) {
    durableAt_ = fileVersion_;
    for (stored::Cell& c : durableCells_) c.kind = stored::Cell::kAbsent;
    std::string bytes;
    int error = 0;
    if (ReadFile(path_, bytes, error) == ReadResult::kRead) {
      if (std::optional<ValueMap> values = stored::ParseJson(bytes)) {
        for (const auto& [key, value] : *values) {
          const uint32_t e = durableNames_.Add(key);
          if (durableCells_.size() <= e) durableCells_.resize(e + 1);
          durableCells_[e].Set(value);
        }
      }
    }
  }
  return {durableNames_, durableCells_};
}

void FileStore::Reload() {
  Wait();
  Load();
}

}  // namespace sdl
