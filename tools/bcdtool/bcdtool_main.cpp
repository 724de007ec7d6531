// bcdtool [--bytes] OP ARG...   one operation
// bcdtool [--bytes] -           "OP ARG..." lines on standard input
// Exit status 2 when any line was unreadable (it prints BADARG).
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/bcdtool/bcdtool.h"

int main(int argc, char** argv) {
  int i = 1;
  bool bytes = false;
  if (i < argc && std::strcmp(argv[i], "--bytes") == 0) { bytes = true; ++i; }
  if (i >= argc) {
    std::fprintf(stderr, "usage: bcdtool [--bytes] OP ARG... | bcdtool [--bytes] -\n");
    return 2;
  }
  bool all_ok = true;
  if (std::strcmp(argv[i], "-") == 0 && i + 1 == argc) {
    std::string line;
    std::string out;
    while (std::getline(std::cin, line)) {
      bool ok;
      out += bcdtool_run_line(line, bytes, &ok);
      out += '\n';
      all_ok = all_ok && ok;
      if (out.size() > 65536) { std::fputs(out.c_str(), stdout); out.clear(); }
    }
    std::fputs(out.c_str(), stdout);
  } else {
    std::string line;
    for (int k = i; k < argc; ++k) {
      if (k > i) line += ' ';
      line += argv[k];
    }
    bool ok;
    std::puts(bcdtool_run_line(line, bytes, &ok).c_str());
    all_ok = ok;
  }
  return all_ok ? 0 : 2;
}
