#include "platform/sdl/file_store.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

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
    : dir_(std::move(dir)), path_(dir_ + "/" + std::string(kFileName)) {
  Load();
}

void FileStore::Load() {
  live_.clear();
  durable_.clear();
  movedAside_.clear();
  writable_ = true;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  RemoveStaleTemporaries(dir_);

  std::string bytes;
  int error = 0;
  const ReadResult r = ReadFile(path_, bytes, error);
  if (r == ReadResult::kAbsent) return;
  if (r == ReadResult::kRead) {
    if (std::optional<ValueMap> values = stored::ParseJson(bytes)) {
      durable_ = *values;
      live_ = std::move(*values);
      return;
    }
    Report("the preferences are damaged (not a JSON object of integers and strings):", path_, 0);
  } else {
    Report("cannot read the preferences", path_, error);
  }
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

bool FileStore::Write(const ValueMap& values) {
  if (!writable_) {
    Report("not saving over the damaged preferences", path_, 0);
    return false;
  }
  const std::string temp = path_ + std::string(kTempMark) + std::to_string(getpid());
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Report("cannot write the preferences to", temp, errno);
    return false;
  }
  const bool written = WriteAll(fd, stored::ToJson(values)) && fsync(fd) == 0;
  const int error = errno;
  if (close(fd) != 0 || !written) {
    Report("cannot write the preferences to", temp, written ? errno : error);
    unlink(temp.c_str());
    return false;
  }
  if (rename(temp.c_str(), path_.c_str()) != 0) {
    Report("cannot replace the preferences", path_, errno);
    unlink(temp.c_str());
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
  if (!Write(live_)) return false;
  durable_ = live_;
  return true;
}

bool FileStore::Preset(std::string_view key, Value v) {
  live_.insert_or_assign(std::string(key), v);
  ValueMap next = durable_;
  next.insert_or_assign(std::string(key), std::move(v));
  if (!Write(next)) return false;
  durable_ = std::move(next);
  return true;
}

void FileStore::Reload() { Load(); }

}  // namespace sdl
