#pragma once
// The texts a test's screens draw, as "x,y text" lines (bytes above 0x7F
// as '?'), taken from the host's text records.
#include <cstdint>
#include <string>
#include <vector>

#include "host/core/host_message.h"

struct PlacedTextSink : HostSink {
  std::vector<std::string> lines;
  intptr_t on_message(uint32_t, uintptr_t, intptr_t) override { return 0; }
  void on_text(int x, int y, const char*, const std::vector<uint32_t>& units) override {
    std::string t;
    for (uint32_t u : units) t += u < 0x80 ? static_cast<char>(u) : '?';
    lines.push_back(std::to_string(x) + "," + std::to_string(y) + " " + t);
  }
  bool drew(const std::string& line) const {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }
  // Every line in brackets, for failure messages.
  std::string all() const {
    std::string t;
    for (const std::string& l : lines) t += "[" + l + "] ";
    return t;
  }
};
