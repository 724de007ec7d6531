#pragma once
// The script list of an evaluation run (".lst"): one script path a line,
// relative to the list's folder unless absolute; empty lines are skipped.
#include <string>
#include <vector>

// Every derived file name ("_replay.other" the longest) must stay within
// 260 characters.
constexpr size_t kPlayerMaxPath = 260;
constexpr size_t kPlayerLongestSuffix = 13;
bool player_path_fits(const std::u16string& path);

enum class PlayerListResult {
  kRead,           // `scripts` and `too_long` hold the list's entries
  kUnreadable,     // the list cannot be read
  kMissingScript,  // an entry names no existing file: nothing starts
};

// Reads the list at `list`: entries too long for their derived names go to
// `too_long`, the others to `scripts`, in order. Unless kRead, `why` (when
// given) names the list or the missing script and the system's reason.
PlayerListResult player_read_list(const std::u16string& list, std::vector<std::u16string>* scripts,
                                  std::vector<std::u16string>* too_long, std::string* why = nullptr);
