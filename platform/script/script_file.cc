/*
 * Reads a whole script through POSIX descriptors, from a named file or standard input, and returns
 * either its text or one error line.
 */
#include "platform/script/script_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace script {

namespace {

ScriptFile Unread(const std::string& name, const std::string& why) {
  return {{}, "error: " + name + ":0: " + why};
}

ScriptFile ReadAll(const std::string& name, int fd) {
  struct stat st {};
  // Opening a directory for reading can succeed, so it is caught here.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    return Unread(name, "cannot read the file: it is a directory");
  }
  ScriptFile file;
  char buffer[16384];
  while (true) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) return file;
    if (n > 0) {
      // Read may return fewer bytes than asked; only 0 ends the file.
      file.text.append(buffer, static_cast<size_t>(n));
    } else if (errno != EINTR) {
      return Unread(name, std::string("cannot read the file: ") + std::strerror(errno));
    }
  }
}

}  // namespace

ScriptFile ReadScriptFile(const std::string& name) {
  if (name == "-") return ReadAll(name, STDIN_FILENO);
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Unread(name, "cannot open the file");
  ScriptFile file = ReadAll(name, fd);
  // Standard input never gets here and stays open.
  close(fd);
  return file;
}

}  // namespace script
