#pragma once
// The notebook driven by keys in process: each press() starts from a fresh
// main memory, opens "TEXT1" through the Notes entry and delivers the keys
// at its key waits; when they are used up the strips' texts and the
// clipboard are read back.
#include <string>
#include <vector>

#include "tests/noterra/notr_fixture.h"

class NotrKeys : public NotrFixture {
 public:
  struct Result {
    std::vector<std::string> strips;  // every strip's text
    std::string clip;                 // the clipboard's kind byte and text; empty: none
  };
  // Keys by name as the probe's --keys takes them, CODE:N for a menu's
  // command code and T:XXXX for a typed character or token (hex).
  Result press(const std::string& keys);

 protected:
  void SetUp() override;
  void TearDown() override;
};
