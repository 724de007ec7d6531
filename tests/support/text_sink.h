#pragma once
// A host sink that keeps every drawn text (ASCII only, '?' for the rest,
// trailing blanks cut) with the y it was drawn at, and answers messages 0.
#include <cstdint>
#include <string>
#include <vector>

#include "host/core/host_message.h"

class TextSink : public HostSink {
 public:
  intptr_t on_message(uint32_t, uintptr_t, intptr_t) override { return 0; }
  void on_text(int, int y, const char*, const std::vector<uint32_t>& units) override {
    std::string s;
    for (uint32_t u : units) s += u < 128 ? static_cast<char>(u) : '?';
    while (!s.empty() && s.back() == ' ') s.pop_back();
    texts.push_back(s);
    ys.push_back(y);
  }
  bool saw(const std::string& text) const {
    for (const auto& t : texts)
      if (t == text) return true;
    return false;
  }
  bool saw_part(const std::string& text) const {
    for (const auto& t : texts)
      if (t.find(text) != std::string::npos) return true;
    return false;
  }
  void clear() {
    texts.clear();
    ys.clear();
  }
  std::vector<std::string> texts;
  std::vector<int> ys;
};
