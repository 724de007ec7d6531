#pragma once
// The command line of orvantis-headless (and of `orvantis-probe scene`).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"

struct ScriptItem {
  // Key and Char go in at the firmware's key waits; Post goes in while the
  // firmware runs (at its next poll or key wait, see HeadlessSink). Code (a
  // scene's CODE:N) delivers control code N at a key wait, as a function
  // key's menu entry does.
  enum Kind { Key, Char, Wait, Post, Code } kind;
  int32_t column = 0, row = 0;  // Key, Post
  uint32_t ch = 0;              // Char: a Unicode value
  uint32_t ms = 0;              // Wait
  uint16_t code = 0;            // Code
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
  size_t drop_at = 0;                     // items before the first --drop: they go in before its keys
};

// Whether `--keys` takes CODE:N items: only the probe's scenes turn it on,
// for menus their screens cannot open by keys.
void headless_allow_code_items(bool allow);

// Parses argv[first..argc). Returns true, or false with a message in `error`.
bool headless_parse(int argc, char** argv, int first, HeadlessOptions& out, std::string& error);
// Splits a UTF-8 text into Unicode values; false when it is not valid UTF-8.
bool utf8_decode(const std::string& text, std::vector<uint32_t>& out);
std::string utf8_encode(uint32_t cp);
extern const char kHeadlessUsage[];
