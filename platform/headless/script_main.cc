// ninefold-script FILE...: runs scenario scripts on the headless host ("-" reads stdin).
#include <fstream>
#include <iostream>

#include "platform/headless/headless_host.h"
#include "platform/script/script_runner.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: ninefold-script FILE...  (FILE may be - for standard input)\n";
    return 2;
  }
  script::ScriptTotals totals;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    headless::Session session;  // each file runs in a fresh world
    if (name == "-") {
      script::RunScript(name, std::cin, std::cout, totals, session);
      continue;
    }
    std::ifstream file(name);
    if (!file) {
      std::cout << "error: " << name << ":0: cannot open the file\n";
      totals.malformed = true;
      continue;
    }
    script::RunScript(name, file, std::cout, totals, session);
  }
  std::cout << totals.passed << " passed, " << totals.failed << " failed" << std::endl;
  return script::ExitStatus(totals);
}
