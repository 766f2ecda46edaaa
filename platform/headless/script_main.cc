// ninefold-script FILE...: runs scenario scripts on the headless host ("-" reads stdin).
#include <iostream>
#include <sstream>

#include "platform/headless/headless_host.h"
#include "platform/script/script_file.h"
#include "platform/script/script_runner.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: ninefold-script FILE...  (FILE may be - for standard input)\n";
    return 2;
  }
  script::ScriptTotals totals;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    const script::ScriptFile file = script::ReadScriptFile(name);
    if (!file.error.empty()) {
      std::cout << file.error << "\n";
      totals.malformed = true;
      continue;
    }
    headless::Session session;  // each file runs in a fresh world
    std::istringstream text(file.text);
    script::RunScript(name, text, std::cout, totals, session);
  }
  std::cout << totals.passed << " passed, " << totals.failed << " failed" << std::endl;
  return script::ExitStatus(totals);
}
