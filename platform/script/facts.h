// The facts a script reads with expect and dump, and the ones it sets with set: one table,
// a row per fact name or name pattern, in the order a dump lists them.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace script {

class ScriptHost;

// What facts are read from: the host, and what the runner's last `call` returned.
struct FactSource {
  ScriptHost& host;
  const std::string& result;
};

// The value of fact `name`, as text with line breaks written \n. Malformed for a name no
// fact has, and for a fact of the scene before start.
std::string ReadFact(const FactSource& source, std::string_view name);

// `set NAME VALUE`: VALUE (already unescaped) written to the settable fact NAME, with no
// other effect. Requires a started scene.
void SetFact(const FactSource& source, std::string_view name, const std::string& value);

// Every fact as `NAME VALUE`, one a line: the world's, then, once started, the scene's.
void DumpFacts(const FactSource& source, std::ostream& out);

}  // namespace script
