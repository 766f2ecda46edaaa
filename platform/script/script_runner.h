// Runs scenario scripts against a host: one command a line, facts checked with
// expect. See the README for the format.
#pragma once

#include <istream>
#include <ostream>
#include <string>

namespace script {

class ScriptHost;

struct ScriptTotals {
  int passed = 0;
  int failed = 0;
  bool malformed = false;
};

// Runs one script on `host`, which must be a fresh world, printing failures and errors to
// `out`, and adds its counts to `totals`.
void RunScript(const std::string& name, std::istream& in, std::ostream& out, ScriptTotals& totals,
               ScriptHost& host);

// 0 when every expect held, 1 when one failed, 2 when a script was malformed.
int ExitStatus(const ScriptTotals& totals);

}  // namespace script
