#pragma once
// The command line of orvantis-headless (and of `orvantis-probe scene`).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"

struct ScriptItem {
  // Key and Char go in at the firmware's key waits; Post goes in while the
  // firmware runs (the driver thread posts it, see HeadlessSink).
  enum Kind { Key, Char, Wait, Post } kind;
  int32_t column = 0, row = 0;  // Key, Post
  uint32_t ch = 0;              // Char: a Unicode value
  uint32_t ms = 0;              // Wait
};

struct HeadlessOptions {
  std::string documents;  // empty: the usual Documents folder
  ClockMode clock = ClockMode::Real;
  double timeout = 30.0;  // seconds allowed for each key wait
  std::vector<ScriptItem> items;
  std::string shot;
  std::string trace;
  std::vector<std::string> program_args;  // switches such as /exam
  std::vector<std::string> drops;         // --drop: files dropped on the window at start
};

// Parses argv[first..argc). Returns true, or false with a message in `error`.
bool headless_parse(int argc, char** argv, int first, HeadlessOptions& out, std::string& error);
// Splits a UTF-8 text into Unicode values; false when it is not valid UTF-8.
bool utf8_decode(const std::string& text, std::vector<uint32_t>& out);
std::string utf8_encode(uint32_t cp);
extern const char kHeadlessUsage[];
