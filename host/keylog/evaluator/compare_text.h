#pragma once
// Answers (type 10) and status records (type 12) against the expected
// ".ans" and ".other" files of the running script.
#include <cstdint>
#include <cstdio>
#include <string>

class KeyLogPlayer;

void compare_answer(const uint8_t* record, KeyLogPlayer& runner);
void compare_other(const uint8_t* record, KeyLogPlayer& runner);

// Looks in `expected` for the line that starts with `key`, from the file's
// position on and then once from its start up to that position. True with
// the line (without its line end) in `found`.
bool eval_search_line(FILE* expected, const std::string& key, std::string* found);
