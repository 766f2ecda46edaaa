#include "platform/sdl/file_store.h"

#include <cerrno>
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
  if (error != 0) std::cerr << ": " << std::strerror(error);
  std::cerr << std::endl;
}

enum class ReadResult { kAbsent, kUnreadable, kRead };

ReadResult ReadFile(const std::string& path, std::string& out, int& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return error == ENOENT ? ReadResult::kAbsent : ReadResult::kUnreadable;
  }
  char buf[16384];
  while (true) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      close(fd);
      return ReadResult::kUnreadable;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  return ReadResult::kRead;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Temporary files that a killed writer left behind; a live writer's file is left alone.
void RemoveStaleTemporaries(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  const std::string prefix = std::string(FileStore::kFileName) + std::string(kTempMark);
  while (const dirent* e = readdir(d)) {
    const std::string_view name = e->d_name;
    if (name.substr(0, prefix.size()) != prefix) continue;
    const std::string pid(name.substr(prefix.size()));
    char* end = nullptr;
    const long p = std::strtol(pid.c_str(), &end, 10);
    if (pid.empty() || *end != '\0' || p <= 0) continue;
    if (p != getpid() && kill(static_cast<pid_t>(p), 0) != 0 && errno == ESRCH) {
      unlink((dir + "/" + std::string(name)).c_str());
    }
  }
  closedir(d);
}

}  // namespace

FileStore::FileStore(std::string dir)
    : dir_(std::move(dir)),
      path_(dir_ + "/" + std::string(kFileName)),
      temp_(path_ + std::string(kTempMark) + std::to_string(getpid())) {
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
  RemoveStaleTemporaries(dir_);

  std::string bytes;
  int error = 0;
  const ReadResult r = ReadFile(path_, bytes, error);
  if (r == ReadResult::kAbsent) return SettleOnLive();
  if (r == ReadResult::kRead) {
    if (std::optional<ValueMap> values = stored::ParseJson(bytes)) {
      for (const auto& [key, value] : *values) Put(key, value);
      return SettleOnLive();
    }
    Report("the preferences are damaged (not a JSON object of integers and strings):", path_, 0);
  } else {
    Report("cannot read the preferences", path_, error);
  }
  SettleOnLive();
  // Keep the damaged file for a person to look at, under the first free name.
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

bool FileStore::WriteFile(std::string_view bytes) const {
  if (!writable_) {
    Report("not saving over the damaged preferences", path_, 0);
    return false;
  }
  const int fd = open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Report("cannot write the preferences to", temp_, errno);
    return false;
  }
  const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
  const int error = errno;
  if (close(fd) != 0 || !written) {
    Report("cannot write the preferences to", temp_, written ? errno : error);
    unlink(temp_.c_str());
    return false;
  }
  if (rename(temp_.c_str(), path_.c_str()) != 0) {
    Report("cannot replace the preferences", path_, errno);
    unlink(temp_.c_str());
    return false;
  }
  // The rename is durable only once the folder's entry is.
  const int dirFd = open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0 || fsync(dirFd) != 0) {
    Report("cannot make the preferences durable in", dir_, errno);
    if (dirFd >= 0) close(dirFd);
    return false;
  }
  close(dirFd);
  return true;
}

bool FileStore::Flush() {
  ++flushes_;
  if (!writable_) {
    Report("not saving over the damaged preferences", path_, 0);
    return false;
  }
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
