// ninefold-script FILE...: runs scenario scripts on the headless host ("-" reads stdin).
#include <fstream>
#include <iostream>

#include "platform/headless/script_runner.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: ninefold-script FILE...  (FILE may be - for standard input)\n";
    return 2;
  }
  headless::ScriptTotals totals;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "-") {
      headless::RunScript(name, std::cin, std::cout, totals);
      continue;
    }
    std::ifstream file(name);
    if (!file) {
      std::cout << "error: " << name << ":0: cannot open the file\n";
      totals.malformed = true;
      continue;
    }
    headless::RunScript(name, file, std::cout, totals);
  }
  std::cout << totals.passed << " passed, " << totals.failed << " failed" << std::endl;
  return headless::ExitStatus(totals);
}
