// Reading a script file whole before any of it runs, so that a script cut short by a read
// error is never taken for a complete one.
#pragma once

#include <string>

namespace script {

struct ScriptFile {
  std::string text;
  // Empty when the file was read to its end; else the line to print for it, as
  // "error: NAME:0: why" (line 0: the file as a whole).
  std::string error;
};

// The text of script `name`, or "-" for standard input. A directory, a file that cannot be
// opened and a read that fails at any point are errors.
ScriptFile ReadScriptFile(const std::string& name);

}  // namespace script
